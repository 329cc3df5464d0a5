// COoeHistoryDlg: the symbol history pop-up (template 102) of the options
// order entry window: the view's recent symbols in a one-column list below
// the history button; a chosen row switches the window to it. Modeless; it
// deletes itself when its window goes. The rows are a one-column list view
// without a header, its row under the mouse tracked.
#pragma once

#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/ListCtrl.h"

class COptionsOeView;

// The pop-up's place: below the button, moved left to end at the screen's
// right edge, above the button when its bottom would pass the screen's.
CRect PlaceOptionsOeHistory(const CRect& button, CSize size, const CRect& screen);

class COoeHistoryDlg : public CDialog {
public:
    explicit COoeHistoryDlg(COptionsOeView* view);

    // Creates and shows it; null when it could not be made.
    static COoeHistoryDlg* Open(COptionsOeView* view);

    // A row chosen (its text): the window switches unless it is the current
    // symbol; the pop-up closes.
    void Choose(const CString& text);

    CListCtrl m_List;
    COptionsOeView* View = nullptr;
    bool FocusBack = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnListClick(NMHDR* pNMHDR, LRESULT* pResult);
    // The selection mark's row chosen.
    void ChooseMarked();
    DECLARE_MESSAGE_MAP()

private:
    CFont m_Font;
};
