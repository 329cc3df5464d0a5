// CNewPasswordDlg: the connect server demands a new password at login. It
// shows the server's reason and checks the new password; on OK the login
// reply handler sends it, on Cancel the program ends.
//
// Every entry is masked; the texts are wiped when the dialog goes.
#pragma once

#include "FrontEnd/Manager/framework/QelEdit.h"
#include "FrontEnd/Manager/core/app/login/SessionDialogIds.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

class CLoginMsg;

class CNewPasswordDlg : public CDialog {
public:
    enum { IDD = IDD_NEW_PASSWORD };

    // The reply is borrowed for the dialog's run.
    explicit CNewPasswordDlg(CLoginMsg* reply, CWnd* pParent = nullptr);
    ~CNewPasswordDlg() override;

    CString NewPassword;
    CString ReenteredPassword;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CLoginMsg* m_reply;
    CFont m_boldFont;
    CQelEdit m_newEdit;
    CQelEdit m_reenterEdit;
};
