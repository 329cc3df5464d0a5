/*
 * Fills one shared layout, caption, message and order line, for two notices that differ in their
 * template. The base class does the filling; the confirming variant then moves the focus to its
 * cancel button.
 */
#include "FrontEnd/Manager/core/app/dialogs/PosRulesDlg.h"

#include "FrontEnd/Manager/core/app/dialogs/OrderRuleDlgSupport.h"
#include "Platform/Gui/WinUser.h"

QEL_USE_RESOURCES(OrderRuleDialogs);

CPosRulesDlg::CPosRulesDlg(UINT templateId, const CString& caption, const CString& message, const CString& orderLine,
                           CWnd* parent)
    : CDialog(templateId, parent), m_caption(caption), m_message(message), m_orderLine(orderLine)
{
}

BOOL CPosRulesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_caption);
    SetDlgItemText(IDC_RULE_HEADER, m_message);
    ShowRuleIconAndOrderLine(*this, IDI_WARNING, m_orderLine, m_bold);
    return TRUE;
}

BOOL CPosRulesConfirmDlg::OnInitDialog()
{
    CPosRulesDlg::OnInitDialog();
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->SetFocus();
    // TRUE would let Windows move the focus to the first control in tab order.
    return FALSE; // the focus is set
}
