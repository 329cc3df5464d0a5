// The account aliases of the global position summary: the alias dialog and
// the view's Set Account Alias and Remove Account Alias commands over the
// settings object's alias table (section "AcctAlias" of ".\$QelGlobal.ini",
// rewritten after every change; every other global window repaints).
#include "FrontEnd/Manager/trading/positions/AccountAliasDlg.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsFrame.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsView.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"

BEGIN_MESSAGE_MAP(CAccountAliasDlg, CDialog)
END_MESSAGE_MAP()

CAccountAliasDlg::CAccountAliasDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CAccountAliasDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, AccountEdit, m_accountEdit);
    DDX_Control(pDX, AliasEdit, m_aliasEdit);
    DDX_Text(pDX, AccountEdit, m_account);
    DDX_Text(pDX, AliasEdit, m_alias);
}

bool CAccountAliasDlg::Validate()
{
    const CString caption = _T("Assign Alias");
    m_account.Trim();
    if (m_account.IsEmpty()) {
        ShowAppMessageBox(this, _T("Missing account name."), caption, MB_OK | MB_ICONWARNING);
        return false;
    }
    m_alias.Trim();
    // The settings file holds the alias as one line of text: a NUL would
    // cut it and a line end would turn into a blank at the next start.
    const bool unstorable = m_alias.Find(L'\0') >= 0 || m_alias.FindOneOf(L"\r\n") >= 0;
    if (m_alias.IsEmpty() || unstorable) {
        ShowAppMessageBox(this, unstorable ? _T("An alias cannot hold line breaks or NUL characters.")
                                           : _T("Please enter an alias."),
            caption, MB_OK | MB_ICONWARNING);
        if (m_aliasEdit.GetSafeHwnd() != nullptr)
            m_aliasEdit.SetFocus();
        return false;
    }
    return true;
}

void CAccountAliasDlg::OnOK()
{
    if (!UpdateData(TRUE) || !Validate())
        return;
    EndDialog(IDOK);
}

// ----------------------------------------------------------- the commands

bool CGlobalPsView::IsAliasCommandEnabled() const { return m_rightClickItem >= 0 && m_rightClickSubItem >= 0; }

void CGlobalPsView::OnSetAccountAlias()
{
    if (m_rightClickAccount.IsEmpty())
        return;
    CGlobal& g = Global();
    CAccountAliasDlg dialog(this);
    dialog.m_account = m_rightClickAccount;
    dialog.m_alias = g.Settings.GetAccountAlias(m_rightClickAccount);
    if (RunViewDialog(dialog) != IDOK)
        return;
    CString alias = dialog.m_alias;
    alias.Trim();
    if (alias.IsEmpty())
        return;
    g.Settings.AcctAliases.SetAt(m_rightClickAccount, alias);
    RedrawRows(true, true, true);
    g.Services.BroadcastAccountAliasChanged(m_frame);
    g.Settings.SaveAccountAliases();
}

void CGlobalPsView::OnRemoveAccountAlias()
{
    if (m_rightClickAccount.IsEmpty())
        return;
    CGlobal& g = Global();
    g.Settings.AcctAliases.RemoveKey(m_rightClickAccount);
    RedrawRows(true, true, true);
    g.Services.BroadcastAccountAliasChanged(m_frame);
    g.Settings.SaveAccountAliases();
}
