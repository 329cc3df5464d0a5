// What working orders add to the strategy margin of an account and an
// underlying, once its positions are paired: the legs of each spread order
// against each other, then the single orders against the positions left
// unpaired (only the order's side is charged: "Short portion only"), then
// each order by itself, as premium or as a naked short option. The strategy
// kinds found are counted as the positions' are; a pair inside the new
// order's own spread raises the options level it needs directly.
//
// The records are the calculation's own copies; the working quantity
// (LvsQty) is changed on them as quantities pair, never on the cache's.
#pragma once

#include "FrontEnd/Manager/core/cache/StrategyMargin.h"

class COrderMsg;

constexpr int SpreadParentFlag = 0x08; // OrderFlags2, of an option order
constexpr int SpreadLegFlag = 0x10;    // OrderFlags2

bool IsSpreadParent(const COrderUpdateItem& order);
bool IsSpreadLeg(const COrderUpdateItem& order);
bool IsSpreadOrder(const COrderMsg& order);

// The account's open orders of the instrument whose Underlying or symbol is
// the underlying, leaving out `excluded` (may be null): the single orders,
// or the spread parents and legs by BatchId (a parent at the front).
void CollectOpenSingleOrders(CBaseCache& cache, COrderRecords& singles, const CStringA& underlying,
                             const CStringA& account, char instrument, const CExcludedOrders* excluded);
void CollectOpenSpreadOrders(CBaseCache& cache, CSpreadGroups& groups, const CStringA& underlying,
                             const CStringA& account, char instrument, const CExcludedOrders* excluded);
// Both in one walk of the open orders.
void CollectOpenOrders(CBaseCache& cache, COrderRecords& singles, CSpreadGroups& groups, const CStringA& underlying,
                       const CStringA& account, char instrument, const CExcludedOrders* excluded);

// The orders' margin; `remainder` holds the unpaired positions (today's and
// the day-opening ones left) and is decreased as orders pair with them.
// `newOrder` (may be null) names the new order's own spread group.
double CalcOrdersMargin(CStrategyCall& call, CQtyMap& remainder, COrderRecords&& singles, CSpreadGroups&& groups,
                        const COrderMsg* newOrder);
// One spread group (parent first): nothing for fewer than three records.
double CalcSpreadGroupMargin(CStrategyCall& call, COrderRecords& group, const COrderMsg* newOrder);
double CalcOrdersAgainstPositionsMargin(CStrategyCall& call, CQtyMap& remainder, COrderRecords& singles);
// |a - b| of the two legs' requirements under the account's "Net" rule, else a + b.
double CalcOrderDebitVerticalMargin(CStrategyCall& call, const COrderUpdateItem& longLeg,
                                    const COrderUpdateItem& shortLeg, int n);
// The strike difference of n contracts at the short leg's multiplier, plus
// the long leg's requirement.
double CalcOrderCreditVerticalMargin(CStrategyCall& call, const CQuoteInfo& shortQuote, const CQuoteInfo& longQuote,
                                     const COrderUpdateItem& longLeg, int n);

// An order record chosen: its quote record and its working quantity,
// positive on the buy side and negative on the sell side.
struct COrderPick {
    COrderUpdateItem* Order = nullptr;
    const CQuoteInfo* Quote = nullptr;
    int Qty = 0;
    explicit operator bool() const { return Order != nullptr; }
};

// Candidates: option orders with a working quantity of 1 or more that are
// no spread parent and have a quote record of the kind.
// Sell side, calls (puts); latest expiration, then the lowest (highest) strike.
COrderPick PickLatestExpirySellOrder(CStrategyCall& call, COrderRecords& orders, bool puts);
// Both sides, not of `skip`; lowest call (highest put) strike, then the
// earliest expiration.
COrderPick PickLowestStrikeCallOrder(CStrategyCall& call, COrderRecords& orders, const CSymbolSet& skip);
COrderPick PickHighestStrikePutOrder(CStrategyCall& call, COrderRecords& orders, const CSymbolSet& skip);
// Sell side, expiring no later than `leg1`; above: the lowest strike at or
// above leg1's for calls, strictly above for puts; below: the highest
// strictly below for calls, at or below for puts; same strike: the latest
// expiration.
COrderPick FindSellOrderAbove(CStrategyCall& call, COrderRecords& orders, const CQuoteInfo& leg1, bool puts);
COrderPick FindSellOrderBelow(CStrategyCall& call, COrderRecords& orders, const CQuoteInfo& leg1, bool puts);
// Buy side, expiring no earlier than `leg1`, strictly above (calls, the
// lowest) or below (puts, the highest); same strike: the earliest expiration.
COrderPick FindBuyOrderAbove(CStrategyCall& call, COrderRecords& orders, const CQuoteInfo& leg1);
COrderPick FindBuyOrderBelow(CStrategyCall& call, COrderRecords& orders, const CQuoteInfo& leg1);
