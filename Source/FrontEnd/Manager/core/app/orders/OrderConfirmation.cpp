// The question a trader answers before an order is sent: the order in one
// line, its estimated cost and, for a margin account, its estimated margin.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/OrderTexts.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"

#include <cmath>

namespace {
constexpr int MarginAccountFlag = 0x4000;
} // namespace

bool CGlobal::EstimateOrderAmount(COrderMsg& order, int qty)
{
    if (OrderAmountEstimator)
        return OrderAmountEstimator(order, qty);
    // Without the pre-trade checks: the quantity at the limit price.
    if (order.LmtPrice <= 0)
        return false;
    order.ApproxPrice = qty * order.LmtPrice;
    return true;
}

CString CGlobal::FormatSignedDollars(const CString& pattern, double amount) const
{
    // "...$%s" for 0 and more; the minus goes before the dollar sign.
    CString form = pattern;
    if (amount < 0)
        form.Replace(_T("$%s"), _T("-$%s"));
    CString text;
    text.Format(form, FormatAmount(std::fabs(amount), 2, 2, true).GetString());
    return text;
}

CString CGlobal::OrderConfirmationLine(const COrderMsg& order, const CString& note)
{
    CString afterSymbol = _T(" ");
    if (!note.IsEmpty())
        afterSymbol.Format(_T(" (%s) "), note.GetString());
    return FormatOrderDialogLine(order, afterSymbol, {order.Acct, order.Dest, order.ExecBroker});
}

CString CGlobal::OrderConfirmationText(COrderMsg* order, CString extraText, double estimatedCost, bool costGiven)
{
    const CString orderLine = order != nullptr ? OrderConfirmationLine(*order, extraText) : CString();
    double cost = estimatedCost;
    if (estimatedCost <= 0 && !costGiven && order != nullptr) {
        EstimateOrderAmount(*order, order->Qty);
        cost = order->ApproxPrice;
    }
    const CString costLine = FormatSignedDollars(_T("Estimated cost:\t\t$%s"), cost);
    CString marginLine;
    CAcctItem* account = nullptr;
    if (order != nullptr && Cache.m_mapAccounts.Lookup(CString(order->Acct), account) && account != nullptr &&
        (account->Flags & MarginAccountFlag) != 0)
        marginLine = FormatSignedDollars(_T("Estimated margin:\t$%s"), Cache.OrderCheckState.OrderMargin);
    CString text;
    text.Format(_T("Send this order?\n\n%s\n\n%s\n%s"), orderLine.GetString(), costLine.GetString(),
                marginLine.GetString());
    return text;
}

int CGlobal::ShowOrderConfirmation(COrderMsg* order, CWnd* parent, CString extraText, double estimatedCost,
                                   bool costGiven)
{
    const CString text = OrderConfirmationText(order, extraText, estimatedCost, costGiven);
    EnableAllWindows(false);
    // A window closed while the question is up sends nothing.
    const int answer = AskAboutWindow(parent, text, _T("Order Confirmation"), MB_ICONQUESTION | MB_YESNO);
    EnableAllWindows(true);
    return answer;
}
