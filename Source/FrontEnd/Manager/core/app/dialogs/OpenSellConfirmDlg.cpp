/*
 * Puts the order line, and optionally a question naming symbol and account, into a confirmation
 * whose answer is the dialog's result. The constructor takes the texts it needs from the order, so
 * OnInitDialog does not go back to it. UseWording is read when the dialog opens and must be set
 * before then.
 */
#include "FrontEnd/Manager/core/app/dialogs/OpenSellConfirmDlg.h"

#include "FrontEnd/Manager/core/app/dialogs/OrderRuleDlgSupport.h"
#include "FrontEnd/Manager/core/app/orders/OrderTexts.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Gui/WinUser.h"

QEL_USE_RESOURCES(OrderRuleDialogs);

namespace {
enum : UINT {
    IDS_OPEN_SELL_CAPTION = 3682,  // "Open Sell Long Orders"
    IDS_OPEN_SELL_QUESTION = 3683, // "There are one or more open sell long orders in %s (%s).  Continue ..."
};
}

COpenSellConfirmDlg::COpenSellConfirmDlg(const COrderMsg& order, CWnd* parent)
    : CDialog(IDD, parent), m_orderLine(FormatOrderDialogLine(order, _T(" "), {order.Dest, order.ExecBroker})),
      m_sym(order.Sym), m_acct(order.Acct)
{
}

BOOL COpenSellConfirmDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowRuleIconAndOrderLine(*this, IDI_INFORMATION, m_orderLine, m_bold);
    if (UseWording) {
        SetWindowText(LoadResString(IDS_OPEN_SELL_CAPTION));
        CString question;
        // The resource text holds two %s, filled in this order: symbol, then account.
        question.Format(LoadResString(IDS_OPEN_SELL_QUESTION), m_sym.GetString(), m_acct.GetString());
        SetDlgItemText(IDC_OPEN_SELL_TEXT, question);
    }
    return TRUE;
}
