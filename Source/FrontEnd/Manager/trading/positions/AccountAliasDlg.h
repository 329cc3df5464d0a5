// CAccountAliasDlg: the "Account Alias" dialog (764) of the global position
// summary's Set Account Alias command: the account (read-only) and its
// alias; OK keeps both texts trimmed and refuses an empty one, and an alias
// that the settings file could not give back (a NUL or a line end in it).
#pragma once

#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "Platform/Gui/Dialog.h"

class CAccountAliasDlg : public CDialog {
public:
    enum { IDD = 764 };
    static constexpr UINT AccountEdit = 1047, AliasEdit = 1089;
    explicit CAccountAliasDlg(CWnd* parent = nullptr);

    // Trims both texts; false (after its box) when one is empty or the
    // alias holds a NUL or a line end.
    bool Validate();

    CAcctEdit m_accountEdit;
    CQelEdit m_aliasEdit;
    CString m_account;
    CString m_alias;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()
};
