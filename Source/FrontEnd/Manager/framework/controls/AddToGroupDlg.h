// CAddToGroupDlg: asks which link group a window is to join: one of the
// groups the open windows use, or "New Group". DoModal answers IDOK with the
// choice in m_strGroup (a group number as text, or "New Group"); the window
// that opened the dialog applies it.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/AddToGroupDlgIds.h"
#include "Platform/Gui/Dialog.h"

class CAddToGroupDlg : public CDialog {
public:
    enum { IDD = IDD_ADD_TO_GROUP };

    explicit CAddToGroupDlg(CWnd* pParent = nullptr);
    ~CAddToGroupDlg() override = default;

    CQelCombo m_comboGroup;
    CString m_strGroup;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()
};
