// COoeGreekBarDlg: "Greeks Bar Setup" (template 524): which of the nine
// Greeks bar fields show, in which order (seven at most). The dialog edits
// a copy of the seven places; its opener takes them after OK. The
// displayed list is a drag list: its rows are reordered by dragging.
#pragma once

#include "FrontEnd/Manager/framework/controls/DragListBox.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

#include <array>

class COoeGreekBarDlg : public CDialog {
public:
    static constexpr int MaxShown = 7;

    explicit COoeGreekBarDlg(CWnd* owner);

    // The places: codes 1 to 9, 0 an empty place.
    std::array<int, 7> Greeks{};

    // The setup name of a code ("Delta" ... "Change"); empty for another.
    static CString NameOf(int code);

    // ">>": the selected available row to the end of the displayed list;
    // "<<": the selected displayed row back (sorted in).
    void MoveToDisplayed();
    void MoveToAvailable();

    CListBox m_Available;
    CDragListBox m_Displayed;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnAvailableDblClk() { MoveToDisplayed(); }
    afx_msg void OnDisplayedDblClk() { MoveToAvailable(); }
    afx_msg void OnUpdateAdd(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRemove(CCmdUI* pCmdUI);
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
