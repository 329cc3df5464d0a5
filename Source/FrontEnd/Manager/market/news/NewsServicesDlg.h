// CNewsServicesDlg: "Services" (dialog 676): the news services to show or
// to hide, a sorted list the user adds to (a name is listed once, whatever
// its case), deletes from and empties. The caller hands in the list and the
// hide value and takes both back after OK.
#pragma once

#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "Platform/Gui/Dialog.h"

#include <vector>

class CCmdUI;

class CNewsServicesDlg : public CDialog {
public:
    static constexpr UINT FormId = 676, ShowId = 2319, HideId = 2320, EditId = 2062, AddId = 1090, ListId = 2063,
                          DeleteId = 1092, DeleteAllId = 1105;

    explicit CNewsServicesDlg(CWnd* parent);

    // 0 show the listed services, 1 hide them; -1 neither chosen.
    int HideServices = -1;
    std::vector<CString> Services;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnUpdateDelete(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDeleteAll(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CFilterEdit m_edit;
    CQelListBox m_list;
};
