/*
 * Sets the icon and the bold order line for the rule dialogs, called from their OnInitDialog once
 * the controls exist.
 */
#include "FrontEnd/Manager/core/app/dialogs/OrderRuleDlgSupport.h"

#include "FrontEnd/Manager/core/app/dialogs/OrderRuleDlgIds.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WinUser.h"

void ShowRuleIconAndOrderLine(CDialog& dialog, LPCTSTR icon, const CString& orderLine, CFont& bold)
{
    dialog.SendDlgItemMessage(IDC_RULE_ICON, STM_SETICON, reinterpret_cast<WPARAM>(::LoadIcon(nullptr, icon)), 0);
    dialog.SetDlgItemText(IDC_RULE_ORDER_LINE, orderLine);
    CWnd* line = dialog.GetDlgItem(IDC_RULE_ORDER_LINE);
    if (line == nullptr || line->GetFont() == nullptr)
        return;
    LOGFONT font{};
    // Copied before the old bold font is deleted, since on a repeated call that may be the
    // control's current font.
    line->GetFont()->GetObject(sizeof font, &font);
    font.lfWeight = FW_BOLD;
    bold.DeleteObject();
    bold.CreateFontIndirect(&font);
    // The control does not take ownership of the font, so the caller's object must stay alive.
    line->SetFont(&bold);
}
