/*
 * Works out the margin an order needs and separately tests its estimated cost against the
 * account's available amount. ShowOrderMarginCalculation picks one of three methods, by strategy
 * for margin-flagged equity accounts, by spread, or by single order, and leaves the answer in
 * `state.OrderMargin`, where the order check reads it to tell a closing order. CheckOrderMargin
 * does not use that value; it goes by ApproxPrice alone.
 */
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/orders/OrderEstimate.h"
#include "FrontEnd/Manager/core/cache/MarginCalculation.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/core/cache/OrderStrategyMargin.h"
#include "FrontEnd/Manager/core/cache/PositionMargin.h"
#include "FrontEnd/Manager/core/cache/SpreadMargin.h"
#include "FrontEnd/Manager/core/cache/StrategyMargin.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"

#include <cmath>

namespace {

constexpr int MarginAccountFlag = 0x4000; // Flags
constexpr int OpenOrdersFlag = 0x8;       // Flags
constexpr int FuturesOpenOrdersFlag = 0x8000;

// A replace needs margin only for what is left: with Qty 1000 and LvsQty 300 this gives 300.
int OrderQty(const COrderMsg& order) { return order.IsReason(MsgReasons::Replace) ? order.LvsQty : order.Qty; }

// "$1,234.50", or "-$1,234.50" below 0.
CString SignedAmount(const CGlobal& global, double amount)
{
    return CString(amount < 0 ? L"-$" : L"$") + global.FormatAmount(std::fabs(amount), 2, 2, true);
}

// The order's margin is the strategy margin with the order less the margin without it: 5,000
// before and 6,200 after give 1,200, and the reverse gives -1,200.
void CalcStrategyOrderMargin(CGlobal& global, COrderCheckState& state, const COrderMsg& order, CItemInfo& item,
                             const CAcctItem& account)
{
    CBaseCache& cache = global.Cache;
    // An equity order's own symbol is the underlying; other instruments name it in a separate
    // field.
    const CStringA underlying = order.Instrument == 'E' ? order.Sym : order.Underlying;
    const bool openOrders = (account.Flags & (order.Instrument == 'F' ? FuturesOpenOrdersFlag : OpenOrdersFlag)) != 0;
    const CString acct(order.Acct);
    double ordersMargin = 0;
    const double before =
        CalcStrategyMargin(cache, state, underlying, acct, StrategyPass::Before, nullptr, openOrders, ordersMargin);
    // The text is collected during the After pass only, so it describes the account with the order
    // included.
    state.MarginText.Empty();
    state.BuildMarginText = true;
    const double after =
        CalcStrategyMargin(cache, state, underlying, acct, StrategyPass::After, &order, openOrders, ordersMargin);
    state.BuildMarginText = false;
    CString text = state.MarginText;
    state.OrderMargin = after - before;
    // Copied before CalcAccountTotalMargin gets the same state, so the level shown is the one the
    // After pass left.
    state.ShownOptionLevel = state.RequiredOptionLevel;
    // A closing order lowers the order's margin, never the account's total.
    state.TotalMargin = CalcAccountTotalMargin(cache, state, &item) + std::max(state.OrderMargin, 0.0);
    text.AppendFormat(L"\nOrder Margin: %s", SignedAmount(global, state.OrderMargin).GetString());
    text.AppendFormat(L"\nTotal Margin: %s", SignedAmount(global, state.TotalMargin).GetString());
    text.AppendFormat(L"\nOption Level: %d", state.ShownOptionLevel);
    // Stored and logged before the dashed line is inserted below; only the test mode's box shows
    // that line.
    state.MarginText = text;
    global.WriteActivityLog(text);
    if (!global.CmdLine.TestMode)
        return;
    const int at = text.Find(L"\nOrder Margin:");
    text.Insert(at < 0 ? 0 : at, L"\n\n------------------------------\n");
    CString caption;
    caption.Format(L"New Order Margin Calculations - %s", CString(underlying).GetString());
    ShowAppMessageBox(nullptr, text, caption, MB_OK | MB_ICONINFORMATION);
}

// A spread order without an estimate for its strategy: the sum of what each
// leg's order needs by itself.
double SumLegMargins(CGlobal& global, COrderCheckState& state, const COrderMsg& order, const CAcctItem& account)
{
    // Legs that are null, are VopChild orders, cannot be turned into an order or have no quantity
    // add nothing to the sum.
    double margin = 0;
    for (const auto& leg : order.LegList) {
        if (leg == nullptr || leg->IsReason(MsgReasons::VopChild))
            continue;
        COrderMsg legOrder;
        if (!global.FillOrderFromLeg(&legOrder, leg.get(), &order) || legOrder.Qty == 0)
            continue;
        margin += OrderMarginRequirement(global.Cache, state, legOrder, legOrder.Qty, &account);
    }
    return margin;
}

} // namespace

void ShowOrderMarginCalculation(CGlobal& global, COrderCheckState& state, COrderMsg& order, int strategyCommand,
                                bool put)
{
    // Cleared first so that each early return below leaves 0 instead of the previous order's
    // margin.
    state.OrderMargin = 0;
    CBaseCache& cache = global.Cache;
    const CString acct(order.Acct);
    const CAcctItem* account = cache.FindAccount(acct);
    CItemInfo* item = nullptr;
    if (account == nullptr || !cache.m_mapItemInfo.Lookup(acct, item) || item == nullptr)
        return;
    if ((account->Flags & MarginAccountFlag) == 0 || (account->Instrument != 'E' && account->Instrument != 'O'))
        return;
    // Comes before the spread test, so for these accounts a spread order is also measured by the
    // strategy difference.
    if (IsMarginFlaggedEquityAccount(account)) {
        CalcStrategyOrderMargin(global, state, order, *item, *account);
        return;
    }
    // A negative estimate means that there is none for the strategy, and the legs are summed
    // instead; an estimate of 0 is kept.
    if (IsSpreadOrder(order)) {
        state.OrderMargin = EstimateSpreadOrderMargin(cache, order, strategyCommand, put);
        if (state.OrderMargin < 0)
            state.OrderMargin = SumLegMargins(global, state, order, *account);
        return;
    }
    if (const int qty = OrderQty(order); qty != 0)
        state.OrderMargin = OrderMarginRequirement(cache, state, order, qty, account);
}

bool CheckOrderMargin(CGlobal& global, COrderMsg& order, bool show)
{
    // A quantity of 0 makes the estimate use the order's own quantity, or the remainder of a
    // replace.
    EstimateOrderValue(global, order, 0);
    if (order.Instrument == 'O') {
        const CQuoteInfo* quote = global.Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(order.Sym, 'O'));
        // Option prices are per unit, so the value is scaled by the contract's multiplier, or by
        // 100 when the quote is missing or has none: 10 contracts at 2.50 give 25, then 2,500.
        const int multiplier = quote != nullptr ? qel::quote::Multiplier(*quote) : 0;
        order.ApproxPrice *= multiplier > 0 ? multiplier : 100;
    }
    const CString acct(order.Acct);
    // An unknown account, a missing risk item or a negative Available counts as allowed, so this
    // test refuses only when there is a figure to compare with.
    CItemInfo* item = nullptr;
    if (global.Cache.FindAccount(acct) == nullptr || !global.Cache.m_mapItemInfo.Lookup(acct, item) || item == nullptr
        || item->Available < 0)
        return true;
    // An exact match passes: 2,500 against 2,500 available is allowed. The absolute value makes a
    // negative price count by its size. `show` affects only the box, not the answer.
    const bool allowed = std::fabs(order.ApproxPrice) <= item->Available;
    if (!allowed && show)
        ShowAppMessageBox(nullptr, _T("The order's margin exceeds the account's available margin."), _T("Margin"),
                          MB_OK | MB_ICONWARNING);
    return allowed;
}
