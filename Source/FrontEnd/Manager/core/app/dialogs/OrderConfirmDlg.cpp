/*
 * Shows an order with its estimated cost and, for some accounts, its margin before the caller
 * sends it. Everything is worked out once in OnInitDialog, through the global object and the
 * order, which are held by reference and must outlive the dialog. The margin is only read here, so
 * its calculation has to run for this order beforehand.
 */
#include "FrontEnd/Manager/core/app/dialogs/OrderConfirmDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dialogs/OrderRuleDlgSupport.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Gui/WinUser.h"

QEL_USE_RESOURCES(OrderRuleDialogs);

namespace {
constexpr int MarginAccountFlag = 0x4000; // Flags
}

COrderConfirmDlg::COrderConfirmDlg(CGlobal& global, COrderMsg& order, CWnd* parent, const CString& note)
    : CDialog(IDD, parent), m_global(global), m_order(order), m_note(note)
{
}

BOOL COrderConfirmDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowRuleIconAndOrderLine(*this, IDI_INFORMATION, m_global.OrderConfirmationLine(m_order, m_note), m_bold);
    // The estimate prices the order into its ApproxPrice, which the order
    // keeps as it was.
    const double approx = m_order.ApproxPrice;
    // Must come before the cost is formatted, as the result is picked up from ApproxPrice.
    m_global.EstimateOrderAmount(m_order, m_order.Qty);
    SetDlgItemText(IDC_ORDER_COST, FormatCurrency(m_order.ApproxPrice, true, true));
    m_order.ApproxPrice = approx;
    const CAcctItem* account = m_global.Cache.FindAccount(CString(m_order.Acct));
    // An account missing from the cache is treated like one without the flag: label and amount are
    // both hidden.
    if (account != nullptr && (account->Flags & MarginAccountFlag) != 0) {
        SetDlgItemText(IDC_ORDER_MARGIN,
                       m_global.FormatSignedDollars(_T("$%s"), m_global.Cache.OrderCheckState.OrderMargin));
    } else {
        for (int id : {IDC_ORDER_MARGIN_LABEL, IDC_ORDER_MARGIN}) {
            if (CWnd* control = GetDlgItem(id))
                control->ShowWindow(SW_HIDE);
        }
    }
    return TRUE;
}
