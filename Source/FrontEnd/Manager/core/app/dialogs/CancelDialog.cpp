/*
 * Builds the cancel progress box modeless on its owner, places it over the main window, shows it
 * and lets the owner change its one line of text.
 */
#include "FrontEnd/Manager/core/app/dialogs/CancelDialog.h"

#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

QEL_USE_RESOURCES(OrderRuleDialogs);

BOOL CCancelDialog::Create(CWnd* owner)
{
    if (!CDialog::Create(IDD, owner))
        return FALSE;
    // The main window can be missing or have no handle yet, so the owner is the second choice;
    // with neither, the box stays where Create put it.
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr && main->GetSafeHwnd() != nullptr)
        CenterWindow(main);
    else if (owner != nullptr)
        CenterWindow(owner);
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CCancelDialog::SetLine(const CString& line) { SetDlgItemText(IDC_RULE_HEADER, line); }
