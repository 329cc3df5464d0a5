/*
 * Adds up an account's strategy margin underlying by underlying, with CHeldOptions supplying the
 * holdings and CalcStrategyMargin the figure for each. Positions are computed first, without
 * orders. If the account counts open orders, their share is found by difference: the calculation
 * is repeated with more and more orders excluded, and each drop belongs to the order just left
 * out. The passes share the caller's COrderCheckState, so its accumulate flag must be on for the
 * positions pass alone.
 */
#include "FrontEnd/Manager/core/cache/MarginCalculation.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/OrderStrategyMargin.h"
#include "FrontEnd/Manager/core/cache/StrategyMargin.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <set>

namespace {

constexpr int OpenOrdersCountFlag = 0x8; // Flags

// The margin of the underlying with its open orders, but for `excluded`.
double UnderlyingMargin(CBaseCache& cache, COrderCheckState& state, const CStringA& underlying,
                        const CString& account, const CExcludedOrders& excluded, const CHeldOptions& held)
{
    // Filled by the call but not used: the callers compare the returned margin of one pass with
    // that of the next.
    double ordersMargin = 0;
    return CalcStrategyMargin(cache, state, underlying, account, StrategyPass::None, nullptr, true, ordersMargin,
                              &excluded, &held);
}

// In hundredths, truncated; a hair added so that 12.345 is not 1234.4999...
int ToCents(double amount) { return static_cast<int>((amount + 1e-10) * 100); }

// What each open order of the underlying adds, in turn: the margin drops by
// it when the order joins the excluded ones.
double OpenOrdersMargin(CBaseCache& cache, COrderCheckState& state, const CStringA& underlying,
                        const CString& account, const CHeldOptions& held)
{
    const CStringA acct(account);
    CExcludedOrders excluded;
    // Nothing is excluded yet, so this is the margin with all the open orders in it.
    double base = UnderlyingMargin(cache, state, underlying, account, excluded, held);
    double total = 0;
    std::map<CStringA, std::vector<COrderUpdateItem*>> groups; // parent first
    // Must be called right after orders join `excluded`. With margins of 5000, 4200 and 4500 in
    // turn, the first removal is charged 800 and the second nothing, as the margin rose; the next
    // drop is then measured from 4500.
    auto charge = [&](COrderUpdateItem* holder) {
        const double m = UnderlyingMargin(cache, state, underlying, account, excluded, held);
        const double diff = base - m;
        base = m;
        if (diff > 0) {
            if (holder != nullptr)
                holder->MarginCents = ToCents(diff);
            total += diff;
        }
    };
    for (char instrument : {'E', 'O'}) {
        auto* open = cache.GetOpenOrderMap(instrument);
        if (open == nullptr)
            continue;
        for (POSITION pos = open->GetStartPosition(); pos != nullptr;) {
            CString key;
            COrderUpdateItem* order = nullptr;
            open->GetNextAssoc(pos, key, order);
            // An equity order is matched by its own symbol and an option order by its underlying,
            // so both are measured within the same margin.
            if (order == nullptr || order->Acct != acct || (instrument == 'E' ? order->Sym : order->Underlying) != underlying)
                continue;
            // Without this, an order whose removal lowers nothing, or a spread leg, would still
            // show the amount of an earlier run.
            order->MarginCents = 0;
            if (IsSpreadParent(*order) || IsSpreadLeg(*order)) {
                // The orders of a spread share a BatchId and are left out together after the walk,
                // since taking out one leg alone would measure a broken spread. The parent goes to
                // the front in whatever order the map yields them.
                auto& group = groups[order->BatchId];
                if (IsSpreadParent(*order))
                    group.insert(group.begin(), order);
                else
                    group.push_back(order);
                continue;
            }
            excluded.insert(order);
            charge(order);
        }
    }
    for (auto& [batch, group] : groups) {
        // By now the single orders are all excluded, so a spread is measured against the spreads
        // still remaining.
        excluded.insert(group.begin(), group.end());
        // A group whose parent was not found still counts in the total, but no order receives the
        // amount.
        charge(IsSpreadParent(*group.front()) ? group.front() : nullptr);
    }
    return total;
}

} // namespace

namespace {

double PositionsMargin(CBaseCache& cache, COrderCheckState& state, const CString& account, const CHeldOptions& held)
{
    double total = 0;
    for (const CStringA& underlying : held.Underlyings()) {
        double ordersMargin = 0;
        total += CalcStrategyMargin(cache, state, underlying, account, StrategyPass::None, nullptr, false,
                                    ordersMargin, nullptr, &held);
    }
    return total;
}

} // namespace

double CalcPositionsStrategyMargin(CBaseCache& cache, COrderCheckState& state, CItemInfo* item)
{
    if (item == nullptr)
        return 0;
    return PositionsMargin(cache, state, item->Acct, CHeldOptions(cache, item->Acct));
}

double CalcAccountTotalMargin(CBaseCache& cache, COrderCheckState& state, CItemInfo* item)
{
    if (item == nullptr)
        return 0;
    // The positions pass adds to AccumMarginReq, so it has to start from 0 or a second calculation
    // would pile onto the first.
    for (POSITION pos = item->Positions.GetHeadPosition(); pos != nullptr;)
        if (CPositionItemEx* position = item->Positions.GetNext(pos))
            position->AccumMarginReq = 0;
    // One walk of the positions serves every underlying's calculation.
    const CHeldOptions held(cache, item->Acct);
    // Off again before the order passes: they repeat the calculation many times and would add to
    // the positions' requirements each time.
    state.AccumulatePositionMargin = true;
    const double positions = PositionsMargin(cache, state, item->Acct, held);
    state.AccumulatePositionMargin = false;
    // If neither the item nor the cache knows the account, the result is the positions' margin
    // alone.
    const CAcctItem* account = item->Account != nullptr ? item->Account : cache.FindAccount(item->Acct);
    double orders = 0;
    if (account != nullptr && (account->Flags & OpenOrdersCountFlag) != 0) {
        // Both instruments fill one map, so an underlying with equity and option orders is charged
        // once.
        CMap<CString, LPCWSTR, int, int> found;
        cache.CollectOpenOrderSymbols(found, CStringA(item->Acct), 'E');
        cache.CollectOpenOrderSymbols(found, CStringA(item->Acct), 'O');
        std::set<CString> underlyings; // in a fixed order
        for (POSITION pos = found.GetStartPosition(); pos != nullptr;) {
            CString underlying;
            int unused = 0;
            found.GetNextAssoc(pos, underlying, unused);
            underlyings.insert(underlying);
        }
        for (const CString& underlying : underlyings)
            orders += OpenOrdersMargin(cache, state, CStringA(underlying), item->Acct, held);
    }
    return positions + orders;
}

double GetOrderPriceByType(const COrderMsg& order, char side)
{
    // The side comes from the argument, not from the order. With bid 10.00 and ask 10.02, a market
    // buy gives 10.02 and a market sell 10.00. The chosen field is returned unchecked, so 0 is
    // possible.
    switch (order.PriceType) {
    case PriceTypes::Mkt:
    case PriceTypes::MktClo:
    case PriceTypes::MktOb:
    case PriceTypes::MktWow:
    case PriceTypes::Mtl:
        return IsBuyOrderSide(side) ? order.AskPrice : order.BidPrice;
    case PriceTypes::LmtStp:
        return order.StpPrice;
    default:
        return order.LmtPrice;
    }
}
