/*
 * Answers whether an order may go on, judged by the symbol's cached quote or by the cached desk
 * order above it. The two account checks show an alert themselves when they refuse, while the two
 * desk order checks only return their result and leave any message to the caller. A missing quote
 * refuses the order once a limit is set; a missing desk order lets it pass.
 */
#include "FrontEnd/Manager/trading/orders/SymbolLimits.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/OrderTexts.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(SymbolLimits);

namespace {
constexpr int WarningIcon = 199;

// Always returns false, so a check can show its alert and refuse in one statement.
bool Alert(CGlobal& global, const COrderMsg& order, CDataSocket* socket, CWnd* window, UINT caption, UINT text)
{
    global.ShowAlertBox(socket, window, LoadResString(caption), LoadResString(text), FormatOrderAlertText(global, order),
                        WarningIcon);
    return false;
}

const CQuoteInfo* SymbolQuote(CGlobal& global, const COrderMsg& order)
{
    return global.Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(order.Sym, order.Instrument));
}

// The desk order of a child: the cached order of its instrument under the
// text of its ParentRecordId.
const COrderUpdateItem* FindDeskOrder(CGlobal& global, const COrderMsg& order)
{
    CBaseCache::CStringMap<COrderUpdateItem>* orders = global.Cache.GetOrderMap(order.Instrument);
    if (orders == nullptr)
        return nullptr;
    CString key;
    // The order map is keyed by text, so the record id is written in decimal: 1234 looks up
    // "1234".
    key.Format(_T("%d"), order.ParentRecordId);
    COrderUpdateItem* desk = nullptr;
    return orders->Lookup(key, desk) ? desk : nullptr;
}

bool IsStop(int priceType)
{
    return priceType == PriceTypes::LmtStp || priceType == PriceTypes::LmtStpLmt;
}
} // namespace

bool CheckSymbolPriceRange(CGlobal& global, const COrderMsg& order, const CAcctItem& account, CDataSocket* socket,
                           CWnd* window)
{
    // Each bound counts only when above zero, so either can be set alone.
    const bool hasMin = account.MinSymPrice > 0;
    const bool hasMax = account.MaxSymPrice > 0;
    if (!hasMin && !hasMax)
        return true;
    const CQuoteInfo* quote = SymbolQuote(global, order);
    if (quote == nullptr)
        return Alert(global, order, socket, window, 3306, 3307);
    // With a minimum of 5 and no maximum, a close of 4.99 is refused and 5.00 passes; a close of 0
    // is refused by the minimum but never by the maximum.
    const double close = quote->ClosePrice;
    if ((hasMin && account.MinSymPrice - CQuoteInfo::Tolerance > close) ||
        (hasMax && close > account.MaxSymPrice + CQuoteInfo::Tolerance))
        return Alert(global, order, socket, window, 3306, 3305);
    return true;
}

bool CheckMinAvgDailyVolume(CGlobal& global, const COrderMsg& order, const CAcctItem& account, CDataSocket* socket,
                            CWnd* window)
{
    if (account.MinAvgDailyVol < 1)
        return true;
    const CQuoteInfo* quote = SymbolQuote(global, order);
    if (quote == nullptr)
        return Alert(global, order, socket, window, 7416, 7417);
    // Both figures must be missing to count as no data. A symbol that has a close but no volume
    // goes on to the comparison and is refused.
    const bool noData = quote->ClosePrice <= 0 && quote->AvgVolume < 1;
    if (noData || quote->AvgVolume >= account.MinAvgDailyVol)
        return true;
    return Alert(global, order, socket, window, 7416, 7415);
}

// A desk order of 1000 with 300 executed and 200 open in other children has room for 500: a new
// child of 500 passes, one of 501 does not.
bool CheckDeskOrderQuantity(CGlobal& global, const COrderMsg& order)
{
    const COrderUpdateItem* desk = FindDeskOrder(global, order);
    if (desk == nullptr)
        return true;
    const bool replace = order.IsReason(MsgReasons::Replace);
    // A replace counts only its remaining quantity, because what it already executed is in
    // `filled`; its full quantity would count those shares twice.
    const long long child = replace ? order.LvsQty : order.Qty;
    // A new child is not cached yet: no other child is left out (a pending
    // one has no record id either). A replace leaves out the order it
    // replaces.
    const int self = replace ? order.RecordId : -1;
    const long long open = global.Cache.SumChildLeavesQty(desk->RecordId, self, order.Instrument);
    const long long filled = global.Cache.SumChildExecQty(desk->RecordId, order.Instrument);
    return desk->Qty >= child + open + filled;
}

bool CheckDeskOrderPrice(CGlobal& global, const COrderMsg& order)
{
    const COrderUpdateItem* desk = FindDeskOrder(global, order);
    if (desk == nullptr || order.LmtPrice <= 0 || IsStop(order.PriceType) || desk->LmtPrice <= 0 ||
        IsStop(desk->PriceType))
        return true;
    // With a desk limit of 10.00, a buy at 10.01 and a sell at 9.99 both fail. The tolerance lets
    // a limit equal to the desk order's pass despite rounding.
    const bool buy = order.Side == 'B' || order.Side == 'C' || order.Side == 'M';
    return buy ? order.LmtPrice <= desk->LmtPrice + CQuoteInfo::Tolerance
               : order.LmtPrice >= desk->LmtPrice - CQuoteInfo::Tolerance;
}
