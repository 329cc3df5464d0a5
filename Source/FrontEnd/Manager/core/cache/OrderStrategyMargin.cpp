/*
 * Works out the margin of an account's working orders on one underlying by matching them into
 * option strategies and charging what is left singly. Open orders are copied into single orders
 * and spread groups; the legs of a group are paired among themselves first, then the remaining
 * legs join the singles and are set against the positions held, and the rest is charged as premium
 * or naked. The working quantity of the copied records is the shared state: a pairing lowers it on
 * both sides, so no contract is charged twice. The order of these stages decides which strategy a
 * contract ends up in.
 */
#include "FrontEnd/Manager/core/cache/OrderStrategyMargin.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MarginPrices.h"
#include "FrontEnd/Manager/core/cache/PositionMargin.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace {

// Strikes closer than this count as equal, so rounding in a stored strike cannot move a leg to the
// other side of a comparison.
constexpr double Tolerance = 1e-10;
// Starting bound of the searches for the lowest strike; those for the highest start from 0.
constexpr double LowestStart = 9999999;
// Expiries are compared as text, and no text of eight digits sorts after this one.
constexpr const char* NoExpiry = "99999999";

double StrikeOf(const CQuoteInfo& quote) { return qel::quote::StrikePrice(quote); }
bool IsPut(const CQuoteInfo& quote) { return qel::quote::PutCall(quote) == 'P'; }
bool IsCall(const CQuoteInfo& quote) { return qel::quote::PutCall(quote) == 'C'; }
// The sign carries the side: a sell order with 5 working gives -5.
int SignedQty(const COrderUpdateItem& order) { return IsBuyOrderSide(order.Side) ? order.LvsQty : -order.LvsQty; }

enum class Sides { Buy, Sell, Both };

// The walk every selection of order records shares: option orders of the
// side with a working quantity, no spread parent, a quote record of the
// kind that `admit` lets in; the best by `choice`.
template <class Choice, class Admit>
COrderPick Select(CStrategyCall& call, COrderRecords& orders, Sides sides, bool puts, Choice choice, Admit admit)
{
    // The choice object remembers the best offer so far, so a record must pass the filters before
    // it is offered; otherwise a rejected one could beat a valid one. The result stays empty when
    // nothing qualifies, which callers test before using it.
    COrderPick best;
    for (COrderUpdateItem& order : orders) {
        // Dropping records with nothing left to work is what lets the pairing loops end: a used-up
        // order is not picked again.
        if (order.Instrument != 'O' || order.LvsQty < 1 || IsSpreadParent(order))
            continue;
        const bool buy = IsBuyOrderSide(order.Side);
        if ((sides == Sides::Buy && !buy) || (sides == Sides::Sell && buy))
            continue;
        const CQuoteInfo* quote = call.OptionQuote(order.Sym);
        if (quote == nullptr || (puts ? !IsPut(*quote) : !IsCall(*quote)) || !admit(order, *quote))
            continue;
        bool better = false;
        if constexpr (std::is_same_v<Choice, CStrikeChoice>)
            better = choice.Offer(StrikeOf(*quote), ExpiryOf(*quote), SignedQty(order));
        else
            better = choice.Offer(StrikeOf(*quote), ExpiryOf(*quote));
        if (better) {
            // Points into the caller's container, not to a copy, so callers can lower the quantity
            // through it. The pointer holds only until records are added to or removed from that
            // container.
            best.Order = &order;
            best.Quote = quote;
            best.Qty = SignedQty(order);
        }
    }
    return best;
}

// The quantity is passed separately from the order, so that the matched part of an order can be
// charged alone.
double Requirement(CStrategyCall& call, const COrderUpdateItem& order, int qty)
{
    return OrderItemMarginRequirement(call.Cache, call.State, order, qty, call.Record, nullptr);
}

double Price(CStrategyCall& call, const COrderUpdateItem& order) { return GetOrderItemMarginPrice(call.Cache, order); }

// A pair found in the new order's own spread raises the level it needs at
// once; any other pair is counted.
void CountPair(CStrategyCall& call, bool ownGroup, StrategyKind kind)
{
    // Taking the larger value keeps a lower strategy found later from reducing the level already
    // needed.
    if (ownGroup)
        call.State.RequiredOptionLevel = std::max(call.State.RequiredOptionLevel, static_cast<int>(kind));
    else
        call.Count(kind);
}

template <class Collect>
void WalkOpenOrders(CBaseCache& cache, const CStringA& underlying, const CStringA& account, char instrument,
                       const CExcludedOrders* excluded, Collect collect)
{
    const auto* open = cache.GetOpenOrderMap(instrument);
    // No map for this instrument means there are no orders to collect.
    if (open == nullptr)
        return;
    for (POSITION pos = open->GetStartPosition(); pos != nullptr;) {
        CString key;
        COrderUpdateItem* record = nullptr;
        open->GetNextAssoc(pos, key, record);
        // Exclusion goes by the address of the cached record, not by its contents, so the set must
        // hold pointers from this same cache.
        if (record == nullptr || record->Acct != account || (excluded != nullptr && excluded->count(record) != 0))
            continue;
        // The second test also takes orders in the underlying itself, whatever their own
        // underlying field says.
        if (record->Underlying == underlying || record->Sym == underlying)
            collect(*record);
    }
}

// The vertical spreads among a spread order's legs, of calls or of puts.
struct LegForms {
    bool puts;
    const wchar_t* credit;
    const wchar_t* debit;
};

double PairLegVerticals(CStrategyCall& call, COrderRecords& legs, bool ownGroup, const LegForms& forms)
{
    double margin = 0;
    CSymbolSet unpaired;
    for (;;) {
        // Starts from the lowest call or the highest put, so the partner is looked for in one
        // direction only: above for calls, below for puts. A turn either sets a symbol aside or
        // lowers two quantities by at least 1, so the loop ends.
        const COrderPick leg1 = forms.puts ? PickHighestStrikePutOrder(call, legs, unpaired)
                                           : PickLowestStrikeCallOrder(call, legs, unpaired);
        if (!leg1)
            break;
        const int t = leg1.Order->LvsQty;
        if (leg1.Qty < 0) {
            const COrderPick leg2 = forms.puts ? FindBuyOrderBelow(call, legs, *leg1.Quote)
                                               : FindBuyOrderAbove(call, legs, *leg1.Quote);
            if (!leg2) {
                // The symbol is barred only as a first leg; it can still be found as the second
                // leg of another. Selling and buying calls at the same strike 50 shows this: the
                // sell finds no buy strictly above and is set aside, then the buy takes it as its
                // partner if the sell expires no later.
                unpaired.insert(leg1.Order->Sym);
                continue;
            }
            // With 3 contracts sold and 5 bought, 3 are paired and the bought leg keeps 2 for a
            // later turn.
            const int n = std::min(t, leg2.Order->LvsQty);
            const double requirement = CalcOrderCreditVerticalMargin(call, *leg1.Quote, *leg2.Quote, *leg2.Order, n);
            margin += requirement;
            call.Line(forms.credit, leg1.Order->Sym, leg2.Order->Sym, StrikeOf(*leg1.Quote), StrikeOf(*leg2.Quote),
                      Price(call, *leg2.Order), n, requirement);
            leg1.Order->LvsQty -= n;
            leg2.Order->LvsQty -= n;
        } else {
            // Unlike the search for a bought leg, this one accepts an equal strike, so a pair that
            // differs only in expiry is charged as a debit spread.
            const COrderPick leg2 = forms.puts ? FindSellOrderBelow(call, legs, *leg1.Quote, true)
                                               : FindSellOrderAbove(call, legs, *leg1.Quote, false);
            if (!leg2) {
                unpaired.insert(leg1.Order->Sym);
                continue;
            }
            const int n = std::min(t, leg2.Order->LvsQty);
            const double requirement = CalcOrderDebitVerticalMargin(call, *leg1.Order, *leg2.Order, n);
            margin += requirement;
            call.Line(forms.debit, leg1.Order->Sym, leg2.Order->Sym, call.NetDebitRule() ? L"Net" : L"Sum",
                      Price(call, *leg1.Order), Price(call, *leg2.Order), n, requirement);
            leg1.Order->LvsQty -= n;
            leg2.Order->LvsQty -= n;
        }
        // Counts the pair once, however many contracts it holds.
        CountPair(call, ownGroup, StrategyKind::Spread);
    }
    return margin;
}

// Long option positions left unpaired against the single sell orders of
// the same kind: an order on the far side of the position's strike is a
// debit spread whose long leg is held (its own requirement), one on the
// near side a credit spread (the strike difference).
struct PositionForms {
    bool puts;
    const wchar_t* debit;
    const wchar_t* credit;
};

double PairPositionVerticals(CStrategyCall& call, CQtyMap& remainder, COrderRecords& singles,
                             const PositionForms& forms)
{
    double margin = 0;
    // The map also holds the stock quantity under the underlying's symbol, which must not be taken
    // for an option.
    CSymbolSet skip{call.Underlying};
    for (;;) {
        const COptionPick position = forms.puts ? PickHighestStrikeOption(call, remainder, true, &skip)
                                                : PickLowestStrikeOption(call, remainder, true, &skip);
        if (!position)
            break;
        const int t = position.Qty;
        if (t <= 0) {
            skip.insert(position.Sym);
            continue;
        }
        // Calls: at or above first; puts: at or below first.
        bool debit = true;
        // The two searches split the strikes without overlap: an equal strike belongs to the debit
        // search, and the fallback is strict. In both, the order may not expire after the position
        // that covers it.
        COrderPick order = forms.puts ? FindSellOrderBelow(call, singles, *position.Quote, true)
                                      : FindSellOrderAbove(call, singles, *position.Quote, false);
        if (!order) {
            debit = false;
            order = forms.puts ? FindSellOrderAbove(call, singles, *position.Quote, true)
                               : FindSellOrderBelow(call, singles, *position.Quote, false);
        }
        if (!order) {
            skip.insert(position.Sym);
            continue;
        }
        const int n = std::min(t, order.Order->LvsQty);
        double requirement = 0;
        if (debit) {
            requirement = Requirement(call, *order.Order, n);
            call.Line(forms.debit, order.Order->Sym, Price(call, *order.Order), n, requirement);
        } else {
            // A held call at 55 against 3 sold at 50, with a multiplier of 100, requires 3 * 5 *
            // 100 = 1500. No premium is added for the long leg, since it is already held.
            requirement = n * std::abs(StrikeOf(*order.Quote) - StrikeOf(*position.Quote)) *
                          OptionMultiplierOf(order.Quote);
            call.Line(forms.credit, position.Sym, order.Order->Sym, StrikeOf(*position.Quote), StrikeOf(*order.Quote),
                      n, requirement);
        }
        margin += requirement;
        // Written back to the caller's map, so the next pick sees only the contracts still free.
        remainder[position.Sym] = t - n;
        order.Order->LvsQty -= n;
        call.Count(StrategyKind::Spread);
    }
    return margin;
}

} // namespace

bool IsSpreadParent(const COrderUpdateItem& order)
{
    // Both the instrument and the flag are needed here, while IsSpreadLeg tests its flag alone, so
    // a stock leg of a spread counts as a leg too.
    return order.Instrument == 'O' && (order.OrderFlags2 & SpreadParentFlag) != 0;
}

bool IsSpreadLeg(const COrderUpdateItem& order) { return (order.OrderFlags2 & SpreadLegFlag) != 0; }

bool IsSpreadOrder(const COrderMsg& order)
{
    return order.Instrument == 'O' && (order.OrderFlags2 & SpreadParentFlag) != 0;
}

namespace {

void AddSingle(COrderRecords& singles, const COrderUpdateItem& order)
{
    // Stores a copy, so the later pairing uses up quantities without touching the cached order.
    if (!IsSpreadParent(order) && !IsSpreadLeg(order))
        singles.push_back(order);
}

void AddToGroup(CSpreadGroups& groups, const COrderUpdateItem& order)
{
    if (IsSpreadParent(order)) {
        COrderRecords& group = groups[order.BatchId];
        // The parent goes to the front whenever it arrives, while legs keep the order in which
        // they were met.
        group.insert(group.begin(), order);
    } else if (IsSpreadLeg(order)) {
        groups[order.BatchId].push_back(order);
    }
}

} // namespace

void CollectOpenSingleOrders(CBaseCache& cache, COrderRecords& singles, const CStringA& underlying,
                             const CStringA& account, char instrument, const CExcludedOrders* excluded)
{
    WalkOpenOrders(cache, underlying, account, instrument, excluded,
                   [&](const COrderUpdateItem& order) { AddSingle(singles, order); });
}

void CollectOpenSpreadOrders(CBaseCache& cache, CSpreadGroups& groups, const CStringA& underlying,
                             const CStringA& account, char instrument, const CExcludedOrders* excluded)
{
    WalkOpenOrders(cache, underlying, account, instrument, excluded,
                   [&](const COrderUpdateItem& order) { AddToGroup(groups, order); });
}

void CollectOpenOrders(CBaseCache& cache, COrderRecords& singles, CSpreadGroups& groups, const CStringA& underlying,
                       const CStringA& account, char instrument, const CExcludedOrders* excluded)
{
    // AddSingle refuses parents and legs and AddToGroup takes nothing else, so one walk puts a
    // record in exactly one of the two containers.
    WalkOpenOrders(cache, underlying, account, instrument, excluded, [&](const COrderUpdateItem& order) {
        AddSingle(singles, order);
        AddToGroup(groups, order);
    });
}

double CalcOrdersMargin(CStrategyCall& call, CQtyMap& remainder, COrderRecords&& singles, CSpreadGroups&& groups,
                        const COrderMsg* newOrder)
{
    double margin = 0;
    // The groups must be paired before their legs are moved out below; otherwise the legs of a
    // spread could be matched with unrelated positions first.
    for (auto& [batch, group] : groups)
        margin += CalcSpreadGroupMargin(call, group, newOrder);
    // Parents are dropped because their legs carry the quantities; charging both would count the
    // spread twice. Legs already used up move along too and are passed over by the quantity test
    // below.
    for (auto& [batch, group] : groups)
        for (COrderUpdateItem& record : group)
            if (!IsSpreadParent(record))
                singles.push_back(std::move(record));
    groups.clear();
    // Must run before the loop that follows, which charges whatever quantity this step leaves as
    // unpaired.
    margin += CalcOrdersAgainstPositionsMargin(call, remainder, singles);
    for (const COrderUpdateItem& order : singles) {
        const int q = order.LvsQty;
        if (q < 1)
            continue;
        double requirement = 0;
        // Stock and bought options cost their own requirement. A sold option left without cover
        // goes to the naked calculation instead, with its own requirement passed in as the
        // premium.
        if (order.Instrument != 'O' || IsBuyOrderSide(order.Side)) {
            requirement = Requirement(call, order, q);
            call.Line(L"\n%s (Premium) %d@%.2lf ($%.2lf)", order.Sym, q, Price(call, order), requirement);
            if (order.Instrument == 'O')
                call.Count(StrategyKind::LongOption);
        } else {
            const double premium = Requirement(call, order, q);
            requirement = CalcNakedOptionMargin(call, order.Sym, q, premium);
            // A missing underlying quote drops only the text line; the requirement is still added
            // and the strategy counted.
            if (const CQuoteInfo* underlying = call.UnderlyingQuote())
                call.Line(L"\n%s (Naked) %d@%.2lf ($%.2lf)", order.Sym, q, underlying->ClosePrice, requirement);
            call.Count(call.ShortOptionKind(order.Sym));
        }
        margin += requirement;
    }
    singles.clear();
    return margin;
}

double CalcSpreadGroupMargin(CStrategyCall& call, COrderRecords& group, const COrderMsg* newOrder)
{
    // A pair needs the parent and at least two legs. The legs of a smaller group are not lost:
    // CalcOrdersMargin moves them to the singles.
    if (group.size() < 3)
        return 0;
    // True only for the group of the order being checked, which makes its pairs raise the required
    // level instead of being counted.
    const bool ownGroup =
        newOrder != nullptr && IsSpreadOrder(*newOrder) && !group.empty() && group.front().BatchId == newOrder->BatchId;
    double margin = 0;
    // Covered: the last stock leg against the option legs sold.
    COrderUpdateItem* stock = nullptr;
    for (COrderUpdateItem& record : group)
        if (!IsSpreadParent(record) && record.Instrument == 'E')
            stock = &record;
    if (stock != nullptr && stock->LvsQty > 0) {
        const bool buyStock = IsBuyOrderSide(stock->Side);
        int s = stock->LvsQty;
        while (s >= 1) {
            // Bought stock covers sold calls, and sold stock covers sold puts.
            const COrderPick option = PickLatestExpirySellOrder(call, group, !buyStock);
            if (!option)
                break;
            const int o = option.Order->LvsQty;
            const int perContract = SharesPerContractOf(option.Quote);
            // Counted in shares. With 200 shares and 3 contracts of 100, min(300, 200) takes 200:
            // 2 contracts are covered and 1 stays for the verticals below.
            const int taken = std::min(perContract * o, s);
            s -= taken;
            const double requirement =
                Requirement(call, *stock, taken) + Requirement(call, *option.Order, taken / perContract);
            margin += requirement;
            call.Line(L"\n%s-%s %s (Premium $%.2lf/$%.2lf) %d ($%.2lf)", stock->Sym, option.Order->Sym,
                      buyStock ? L"Covered Call" : L"Protective Put", Price(call, *stock), Price(call, *option.Order),
                      taken, requirement);
            option.Order->LvsQty = o - taken / perContract;
            CountPair(call, ownGroup, StrategyKind::Covered);
        }
        // Shares left without an option stay on the record and are charged later as an order of
        // their own.
        stock->LvsQty = s;
    }
    // Runs after the covered pairs, so only contracts that no stock leg has used can form
    // verticals. Calls and puts never mix, as a search looks at one kind.
    margin += PairLegVerticals(call, group, ownGroup,
                               {false, L"\n%s-%s CallSellVertical (Diff + Premium %.2lf-%.2lf/%.2lf) %d ($%.2lf)",
                                L"\n%s-%s CallBuyVertical (%s $%.2lf/$%.2lf) %d ($%.2lf)"});
    margin += PairLegVerticals(call, group, ownGroup,
                               {true, L"\n%s-%s PutSellVertical (Diff + Premium %.2lf-%.2lf/%.2lf) %d ($%.2lf)",
                                L"\n%s-%s PutBuyVertical (%s $%.2lf/$%.2lf) %d ($%.2lf)"});
    return margin;
}

double CalcOrdersAgainstPositionsMargin(CStrategyCall& call, CQtyMap& remainder, COrderRecords& singles)
{
    double margin = 0;
    // A positive quantity is stock held long, a negative one is stock sold short.
    const int s = QtyOf(remainder, call.Underlying);
    if (s != 0) {
        const bool longStock = s > 0;
        int stockLeft = std::abs(s);
        while (stockLeft > 0) {
            const COrderPick option = PickLatestExpirySellOrder(call, singles, !longStock);
            if (!option)
                break;
            const int o = option.Order->LvsQty;
            const int perContract = SharesPerContractOf(option.Quote);
            const int taken = std::min(perContract * o, stockLeft);
            const int contracts = taken / perContract;
            stockLeft -= taken;
            // Only the option order is charged: the stock is a position already held, not part of
            // an order.
            const double requirement = Requirement(call, *option.Order, contracts);
            margin += requirement;
            call.Line(L"\n%s %s (Short portion only $%.2lf) %d ($%.2lf)", option.Order->Sym,
                      longStock ? L"Covered Call" : L"Protective Put", Price(call, *option.Order), contracts,
                      requirement);
            // The sign is put back: 300 shares short against 2 sold puts of 100 leaves -100 in the
            // map.
            remainder[call.Underlying] = longStock ? stockLeft : -stockLeft;
            option.Order->LvsQty = o - contracts;
            call.Count(StrategyKind::Covered);
        }
    }
    // Sold options go to stock cover first; only what remains is matched with long option
    // positions.
    margin += PairPositionVerticals(call, remainder, singles,
                                    {false, L"\n%s CallBuyVertical (Short portion only $%.2lf) %d ($%.2lf)",
                                     L"\n%s-%s CallSellVertical (Short portion only %.2lf-%.2lf) %d ($%.2lf)"});
    margin += PairPositionVerticals(call, remainder, singles,
                                    {true, L"\n%s PutBuyVertical (Short portion only $%.2lf) %d ($%.2lf)",
                                     L"\n%s-%s PutSellVertical (Short portion only %.2lf-%.2lf) %d ($%.2lf)"});
    return margin;
}

double CalcOrderDebitVerticalMargin(CStrategyCall& call, const COrderUpdateItem& longLeg,
                                    const COrderUpdateItem& shortLeg, int n)
{
    // With 500 for the long leg and 200 for the short leg, the net rule gives 300 and the sum
    // gives 700.
    const double a = Requirement(call, longLeg, n);
    const double b = Requirement(call, shortLeg, n);
    return call.NetDebitRule() ? std::abs(a - b) : a + b;
}

double CalcOrderCreditVerticalMargin(CStrategyCall& call, const CQuoteInfo& shortQuote, const CQuoteInfo& longQuote,
                                     const COrderUpdateItem& longLeg, int n)
{
    // Selling a 50 call and buying a 55 call, 2 contracts with a multiplier of 100, gives 5 * 2 *
    // 100 = 1000 plus the requirement of the bought leg. The absolute difference lets the same
    // formula serve puts, where the bought strike is the lower one.
    return std::abs(StrikeOf(shortQuote) - StrikeOf(longQuote)) * n * OptionMultiplierOf(&shortQuote) +
           Requirement(call, longLeg, n);
}

// ------------------------------------------------------------- selections

COrderPick PickLatestExpirySellOrder(CStrategyCall& call, COrderRecords& orders, bool puts)
{
    // No further condition applies: a sold option of the right kind qualifies at any strike and
    // expiry.
    return Select(call, orders, Sides::Sell, puts, CExpiryChoice{puts},
                  [](const COrderUpdateItem&, const CQuoteInfo&) { return true; });
}

COrderPick PickLowestStrikeCallOrder(CStrategyCall& call, COrderRecords& orders, const CSymbolSet& skip)
{
    // Takes both sides, so the caller must read the sign of the picked quantity to learn whether
    // the leg is bought or sold.
    return Select(call, orders, Sides::Both, false, CStrikeChoice{true, false, false, LowestStart, NoExpiry},
                  [&](const COrderUpdateItem& o, const CQuoteInfo&) { return skip.count(o.Sym) == 0; });
}

COrderPick PickHighestStrikePutOrder(CStrategyCall& call, COrderRecords& orders, const CSymbolSet& skip)
{
    // The mirror of the call search: the highest strike wins, so the partner of a put is then
    // sought below it.
    return Select(call, orders, Sides::Both, true, CStrikeChoice{false, false, false, 0, NoExpiry},
                  [&](const COrderUpdateItem& o, const CQuoteInfo&) { return skip.count(o.Sym) == 0; });
}

COrderPick FindSellOrderAbove(CStrategyCall& call, COrderRecords& orders, const CQuoteInfo& leg1, bool puts)
{
    const double strike = StrikeOf(leg1);
    const char* expiry = ExpiryOf(leg1);
    return Select(call, orders, Sides::Sell, puts, CStrikeChoice{true, true, false, LowestStart, NoExpiry},
                  [&](const COrderUpdateItem&, const CQuoteInfo& q) {
                      // From a strike of 50, a call at 50 qualifies but a put at 50 does not.
                      // FindSellOrderBelow has this the other way round, which keeps an equal
                      // strike on the debit side for both kinds.
                      const bool above = puts ? StrikeOf(q) > strike + Tolerance : StrikeOf(q) > strike - Tolerance;
                      // The sold option may not outlast the long leg, or it would be left without
                      // cover after that leg expires.
                      return above && std::strcmp(ExpiryOf(q), expiry) <= 0;
                  });
}

COrderPick FindSellOrderBelow(CStrategyCall& call, COrderRecords& orders, const CQuoteInfo& leg1, bool puts)
{
    const double strike = StrikeOf(leg1);
    const char* expiry = ExpiryOf(leg1);
    return Select(call, orders, Sides::Sell, puts, CStrikeChoice{false, true, false, 0, NoExpiry},
                  [&](const COrderUpdateItem&, const CQuoteInfo& q) {
                      // Here a put at an equal strike qualifies and a call does not.
                      const bool below = puts ? StrikeOf(q) < strike + Tolerance : StrikeOf(q) < strike - Tolerance;
                      return below && std::strcmp(ExpiryOf(q), expiry) <= 0;
                  });
}

COrderPick FindBuyOrderAbove(CStrategyCall& call, COrderRecords& orders, const CQuoteInfo& leg1)
{
    const double strike = StrikeOf(leg1);
    const char* expiry = ExpiryOf(leg1);
    return Select(call, orders, Sides::Buy, false, CStrikeChoice{true, false, false, LowestStart, NoExpiry},
                  [&](const COrderUpdateItem&, const CQuoteInfo& q) {
                      // The strike must be strictly higher, and the bought call must last at least
                      // as long as the sold one it protects.
                      return StrikeOf(q) > strike + Tolerance && std::strcmp(ExpiryOf(q), expiry) >= 0;
                  });
}

COrderPick FindBuyOrderBelow(CStrategyCall& call, COrderRecords& orders, const CQuoteInfo& leg1)
{
    const double strike = StrikeOf(leg1);
    const char* expiry = ExpiryOf(leg1);
    return Select(call, orders, Sides::Buy, true, CStrikeChoice{false, false, false, 0, NoExpiry},
                  [&](const COrderUpdateItem&, const CQuoteInfo& q) {
                      // The put counterpart: strictly lower strike, and an expiry no earlier than
                      // that of the sold put.
                      return StrikeOf(q) < strike - Tolerance && std::strcmp(ExpiryOf(q), expiry) >= 0;
                  });
}
