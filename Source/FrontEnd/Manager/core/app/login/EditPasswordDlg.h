// CEditPasswordDlg: the user changes the password of the session. It only
// checks and collects; on OK the caller sends the new password
// (CGlobal::SendLoginMsg).
//
// Every entry is masked; the texts are wiped when the dialog goes.
#pragma once

#include "FrontEnd/Manager/framework/QelEdit.h"
#include "FrontEnd/Manager/core/app/login/SessionDialogIds.h"
#include "Platform/Gui/Dialog.h"

class CEditPasswordDlg : public CDialog {
public:
    enum { IDD = IDD_EDIT_PASSWORD };

    // `sessionPassword` is the password the session logged in with; the old
    // password entered must equal it. The strong rule is read from the
    // station configuration now.
    explicit CEditPasswordDlg(const CString& sessionPassword, CWnd* pParent = nullptr);
    ~CEditPasswordDlg() override;

    CString OldPassword;
    CString NewPassword;
    CString ReenteredPassword;

    bool StrongRule() const { return m_strongRule; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CQelEdit m_oldEdit;
    CQelEdit m_newEdit;
    CQelEdit m_reenterEdit;
    CString m_sessionPassword;
    bool m_strongRule = false;
};
