// CLinkColorDlg: the borderless pop-up in which the user picks the link
// colour of one window: one column of 37 swatches, the first meaning not
// linked. Every frame owns one, made hidden with the frame; the frame places
// and shows it (under the cursor or under the caption's link box) and calls
// SelectCurrentColour. A click on a swatch sets the frame's link colour,
// hides the pop-up and tells the frame (OnLinkColorChanged); a click below
// the last swatch unlinks as the first does. Losing the activation hides it
// without a choice; Enter and Alt+F4 do nothing.
#pragma once

#include "FrontEnd/Manager/framework/LinkColorDlgIds.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "Platform/Gui/Dialog.h"

class CBaseFrame;

class CLinkColorDlg : public CDialog {
public:
    enum { IDD = IDD_LINK_COLOR };
    static constexpr int SwatchCount = 37;
    static constexpr COLORREF NotLinkedColour = 0x181818;
    // The swatches in list order (red in the low byte); the first is "not
    // linked".
    static const COLORREF Swatches[SwatchCount];

    explicit CLinkColorDlg(CBaseFrame* frame);
    ~CLinkColorDlg() override = default;

    // Makes the hidden pop-up; the frame calls it while it is being made.
    BOOL CreateHidden();
    // Selects the swatch of the frame's link colour (the first when not
    // linked); a colour in no swatch leaves the selection as it is.
    void SelectCurrentColour();

    CQelListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    afx_msg void OnClose() {}
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnListClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CBaseFrame* m_frame;   // not owned; the frame owns the dialog
};
