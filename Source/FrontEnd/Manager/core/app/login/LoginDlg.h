// CLoginDlg: asks for the trader id and the password when the session has
// none. The caller fills the trader id before the run and reads trader id,
// password and the "Disconnect any other logins" check afterwards; blanks
// around both texts are removed, and empty ones are refused.
#pragma once

#include "FrontEnd/Manager/framework/QelEdit.h"
#include "FrontEnd/Manager/framework/QelHyperLink.h"
#include "FrontEnd/Manager/core/app/login/LoginDialogIds.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

class CLoginDlg : public CDialog {
public:
    enum { IDD = IDD_LOGIN };

    CLoginDlg();
    ~CLoginDlg() override;

    CStatic m_banner;
    CQelEdit m_traderEdit;
    CQelEdit m_passwordEdit;
    CString m_strPassword;
    CString m_strTraderId;
    CQelHyperLink m_recoveryLink;
    HBITMAP m_hBanner = nullptr;
    int m_nDisconnectOthers = 0;
    CButton m_disconnectCheck;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnLogin();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
};
