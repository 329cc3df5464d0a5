/*
 * Estimates what a multi-leg option order ties up, by strategy. EstimateSpreadOrderMargin first
 * runs the closing test for the strategies that take it, and a spread that only closes positions
 * costs 0 before any formula is looked at. Otherwise the legs are sorted by kind once, and the
 * strategy's case picks the ones it needs, checks that they are there and combines their prices,
 * strikes and naked requirements. Prices and requirements are looked up in the cache on each use,
 * so nothing is kept between calls.
 */
#include "FrontEnd/Manager/core/cache/SpreadMargin.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MarginPrices.h"
#include "FrontEnd/Manager/core/cache/PositionMargin.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"

#include <algorithm>
#include <vector>

namespace {

// Only the short straddle and strangle use this, to treat two nearly equal requirements as a tie.
constexpr double Tolerance = 1e-10;
constexpr int CountsOpenOrders = 0x8;       // account Flags
constexpr int ClosingMarkIsTrusted = 0x200; // account Flags2

// The strategy commands of the option chain's BUY Spread and SELL Spread menus.
enum Strategy : int {
    BuyCalendar = 40902,
    BuyBackspread = 40904,
    BuyButterfly = 40905,
    BuyCollar = 40906,
    BuyCondor = 40907,
    BuyCoveredCall = 40908,
    BuyIronCondor = 40910,
    BuyStraddle = 40911,
    BuyStrangle = 40912,
    BuyVertical = 40913,
    SellBackspread = 40914,
    SellButterfly = 40915,
    SellCalendar = 40916,
    SellStraddle = 40922,
    SellStrangle = 40923,
    SellVertical = 40924,
};

// Any side letter outside these three makes the leg a sell: it is priced from the bid and sorted
// among the sells.
bool IsBuyLeg(const COrderLegItem& leg) { return leg.LegSide == 'B' || leg.LegSide == 'C' || leg.LegSide == 'M'; }

// The order's legs by kind, in list order. A stock leg is only ever a stock
// leg; the option legs go by side and by put or call.
struct Legs {
    // The pointers are borrowed from the order's own legs, so a Legs object must not outlive the
    // order or a change to its LegList.
    explicit Legs(const COrderMsg& order)
    {
        for (const auto& leg : order.LegList) {
            // The closing test skips the same legs; the two loops must agree on what counts as a
            // leg of the spread.
            if (leg == nullptr || leg->IsReason(MsgReasons::VopChild))
                continue;
            // Tested before the side, so that a bought stock leg never lands in `buys`. In a
            // collar it could otherwise be taken for the bought option.
            if (leg->LegInstrument == 'E') {
                stocks.push_back(leg.get());
                continue;
            }
            const bool buy = IsBuyLeg(*leg);
            // A leg whose letter is not 'C' goes with the puts.
            const bool call = leg->LegPutCall == 'C';
            options.push_back(leg.get());
            (buy ? buys : sells).push_back(leg.get());
            (call ? calls : puts).push_back(leg.get());
            // The iron condor's four corners: what is no buy put, sell put
            // or sell call counts as the buy call.
            if (buy && leg->LegPutCall == 'P')
                buyPut = leg.get();
            else if (!buy && leg->LegPutCall == 'P')
                sellPut = leg.get();
            else if (!buy && call)
                sellCall = leg.get();
            else
                buyCall = leg.get();
        }
    }
    // When a kind holds several legs the latest in the order's list wins, as with the four corners
    // above.
    static const COrderLegItem* Last(const std::vector<const COrderLegItem*>& kind)
    {
        return kind.empty() ? nullptr : kind.back();
    }
    // The first and the last of a kind that a strategy takes two of; both
    // null unless there are two.
    static bool Pair(const std::vector<const COrderLegItem*>& kind, const COrderLegItem*& first,
                     const COrderLegItem*& last)
    {
        first = last = nullptr;
        if (kind.size() < 2)
            return false;
        // With three or more legs of a kind those in the middle are ignored. Front and back are
        // list positions, not strike order; a formula that depends on strikes has to compare them
        // itself.
        first = kind.front();
        last = kind.back();
        return true;
    }

    std::vector<const COrderLegItem*> options, buys, sells, stocks, calls, puts;
    const COrderLegItem* buyPut = nullptr;
    const COrderLegItem* sellPut = nullptr;
    const COrderLegItem* sellCall = nullptr;
    const COrderLegItem* buyCall = nullptr;
};

// Of the strategies listed in the enum, only the collar and the covered call, the two with a stock
// leg, stay out. They go straight to their formula even when the legs would close positions.
bool TakesClosingTest(int strategy)
{
    switch (strategy) {
    case BuyCalendar: case BuyBackspread: case BuyButterfly: case BuyCondor: case BuyIronCondor:
    case BuyStraddle: case BuyStrangle: case BuyVertical: case SellBackspread: case SellButterfly:
    case SellCalendar: case SellStraddle: case SellStrangle: case SellVertical:
        return true;
    default:
        return false;
    }
}

} // namespace

// A buy leg is priced at the ask and a sell leg at the bid, the sides the order would trade
// against. When that side is zero or negative the last price stands in, then the close. A buy leg
// with ask 0, last 1.20 and close 1.10 gives 1.20. The result 0 means that no price was found, and
// the formulas use it as it is.
double GetSpreadLegPrice(CBaseCache& cache, const COrderLegItem& leg)
{
    const CQuoteInfo* quote = cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(leg.LegSym, leg.LegInstrument));
    if (quote == nullptr)
        return 0;
    const double side = IsBuyLeg(leg) ? quote->AskPrice : quote->BidPrice;
    if (side > 0)
        return side;
    if (quote->LastPrice > 0)
        return quote->LastPrice;
    if (quote->ClosePrice > 0)
        return quote->ClosePrice;
    return 0;
}

// One leg that does not close decides for the whole spread. If no leg is left to test the answer
// is true, so the estimate becomes 0 rather than -1.
bool AreAllSpreadLegsClosing(CBaseCache& cache, const COrderMsg& order)
{
    const CAcctItem* account = cache.FindAccount(CString(order.Acct));
    if (account == nullptr)
        return true;
    // The closing test marks the order it is given: it gets a stand-in with
    // the spread order's side and quantities.
    COrderMsg probe;
    probe.Side = order.Side;
    probe.Qty = order.Qty;
    probe.LvsQty = order.LvsQty;
    if (order.IsReason(MsgReasons::Replace))
        probe.AddReason(MsgReasons::Replace);
    for (const auto& leg : order.LegList) {
        if (leg == nullptr || leg->IsReason(MsgReasons::VopChild))
            continue;
        const int position = cache.GetPositionQty(leg->LegSym, CString(order.Acct), leg->LegInstrument);
        const bool buy = IsBuyLeg(*leg);
        // The open orders are those in the spread order's own symbol.
        const int open =
            (account->Flags & CountsOpenOrders) != 0 ? cache.NetOpenOrderQty(order, buy, !buy, !buy) : 0;
        // Required by the call but not used afterwards; only the yes or no matters here.
        int openingQty = 0;
        // A leg passes on the position test, or on its own 'C' mark if the account's flag lets the
        // mark count. Without that flag the mark changes nothing.
        const bool closes = IsClosingOrder(probe, openingQty, position, position + open)
                         || (leg->LegOpenClose == 'C' && (account->Flags2 & ClosingMarkIsTrusted) != 0);
        if (!closes)
            return false;
    }
    return true;
}

// The order supplies only the account and currency for the exchange rate, which is 1.0 when the
// cache has no SymbolFxRate function set. The quote may be null and is passed on that way.
double CalcSpreadLegNakedMargin(CBaseCache& cache, const COrderLegItem& leg, int n, double price,
                                const COrderMsg& order)
{
    const CQuoteInfo* quote = cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(leg.LegSym, leg.LegInstrument));
    const double rate =
        cache.SymbolFxRate ? cache.SymbolFxRate(leg.LegSym, leg.LegInstrument, order.Acct, order.Currency) : 1.0;
    return CalcPlainNakedOptionMargin(cache, n, price, quote, rate);
}

double EstimateSpreadOrderMargin(CBaseCache& cache, const COrderMsg& order, int strategyCommand, bool put)
{
    if (TakesClosingTest(strategyCommand) && AreAllSpreadLegsClosing(cache, order))
        return 0;
    // Built after the closing test, so a closing spread returns 0 even if a leg its formula needs
    // is absent.
    const Legs legs(order);
    // Held as a double so that the products below are not computed in int.
    const double q = order.Qty;
    // Dereferences its leg without a check, as does `naked`. Each case must therefore rule out
    // null legs before it calls either one.
    auto p = [&](const COrderLegItem* leg) { return GetSpreadLegPrice(cache, *leg); };
    auto naked = [&](const COrderLegItem* leg, int n) { return CalcSpreadLegNakedMargin(cache, *leg, n, p(leg), order); };
    const COrderLegItem* buy = Legs::Last(legs.buys);
    const COrderLegItem* sell = Legs::Last(legs.sells);
    const COrderLegItem* stock = Legs::Last(legs.stocks);
    const COrderLegItem* call = Legs::Last(legs.calls);
    const COrderLegItem* putLeg = Legs::Last(legs.puts);
    const COrderLegItem* first = nullptr;
    const COrderLegItem* last = nullptr;

    switch (strategyCommand) {
    case BuyCalendar:
    case BuyVertical:
        if (buy == nullptr || sell == nullptr)
            return -1;
        // The net debit: a buy leg at 3.00 and a sell leg at 1.20 with quantity 5 give 1.80 x 100
        // x 5 = 900. There is no floor at 0 here, unlike in the butterfly and the condors.
        return (p(buy) - p(sell)) * 100 * q;
    case BuyBackspread: {
        if (buy == nullptr || sell == nullptr)
            return -1;
        // The width is positive when the bought strike is the further out of the money: below the
        // sold one for puts, above it for calls. A call backspread that sells one 100 at 3.00 and
        // buys two 105 at 1.00 needs (5 + 2 x 1.00 - 3.00) x 100 = 400 per spread.
        const double width = put ? sell->LegStrikePrice - buy->LegStrikePrice : buy->LegStrikePrice - sell->LegStrikePrice;
        return (width + buy->LegRatioQty * p(buy) - p(sell)) * 100 * q;
    }
    case BuyButterfly: {
        if (!Legs::Pair(legs.buys, first, last) || sell == nullptr)
            return -1;
        // The put form fixes the ratio at 1-2-1 while the other form reads the legs' own ratios.
        // For a 1-2-1 order both agree: wings at 6.00 and 2.00 around a middle at 3.00 give 2.00,
        // or 200 per spread.
        const double net = put ? p(first) + p(last) - 2 * p(sell)
                               : first->LegRatioQty * p(first) + last->LegRatioQty * p(last) - sell->LegRatioQty * p(sell);
        return std::max(0.0, net * 100 * q);
    }
    case BuyCollar:
        if (stock == nullptr || buy == nullptr || sell == nullptr)
            return -1;
        // The stock leg's ratio is its number of shares per spread, so it takes no factor of 100.
        // With 100 shares at 50.00, a buy leg at 1.50 and a sell leg at 1.00, half the stock is
        // 2500 and the options add 50.
        return (stock->LegRatioQty * p(stock) * 0.5 + (p(buy) - p(sell)) * 100) * q;
    case BuyCondor: {
        const COrderLegItem* firstSell = nullptr;
        const COrderLegItem* lastSell = nullptr;
        if (!Legs::Pair(legs.buys, first, last) || !Legs::Pair(legs.sells, firstSell, lastSell))
            return -1;
        return std::max(0.0, (p(first) + p(last) - p(firstSell) - p(lastSell)) * 100 * q);
    }
    case BuyCoveredCall: {
        const COrderLegItem* option = Legs::Last(legs.options);
        if (stock == nullptr || option == nullptr)
            return -1;
        // The option's premium is taken off half the stock's value: 100 shares at 50.00 and one
        // option at 2.00 give 2500 - 200 = 2300 per spread.
        return (stock->LegRatioQty * p(stock) * 0.5 - option->LegRatioQty * p(option) * 100) * q;
    }
    case BuyIronCondor: {
        if (legs.buyPut == nullptr || legs.sellPut == nullptr || legs.sellCall == nullptr || legs.buyCall == nullptr)
            return -1;
        // The wider wing alone is charged, since the underlying cannot end beyond both sold
        // strikes at once. Strikes 90/95/105/115 give max(5, 10) = 10; with a net credit of 2.00
        // the requirement is 800 per spread.
        const double width = std::max(legs.sellPut->LegStrikePrice - legs.buyPut->LegStrikePrice,
                                      legs.buyCall->LegStrikePrice - legs.sellCall->LegStrikePrice);
        const double net = p(legs.buyCall) + p(legs.buyPut) - p(legs.sellCall) - p(legs.sellPut);
        return std::max(0.0, (width + net) * 100 * q);
    }
    case BuyStraddle:
    case BuyStrangle:
        if (call == nullptr || putLeg == nullptr)
            return -1;
        return (p(call) + p(putLeg)) * 100 * q;
    case SellBackspread:
        if (buy == nullptr || sell == nullptr)
            return -1;
        // One sold contract is set against the buy leg and the rest are naked, so a sell ratio of
        // 2 leaves 1. The naked amount is already money for its contracts and takes no factor of
        // 100.
        return q * ((p(buy) - p(sell)) * 100 + naked(sell, sell->LegRatioQty - 1));
    case SellButterfly: {
        if (buy == nullptr || !Legs::Pair(legs.sells, first, last))
            return -1;
        // List order says nothing about strikes, so the two sells are ordered here. The width then
        // uses the higher one for puts and the lower one for calls.
        const COrderLegItem* lower = first->LegStrikePrice <= last->LegStrikePrice ? first : last;
        const COrderLegItem* higher = lower == first ? last : first;
        const double width =
            put ? higher->LegStrikePrice - buy->LegStrikePrice : buy->LegStrikePrice - lower->LegStrikePrice;
        return (width + p(buy) - p(lower) - p(higher)) * 100 * q;
    }
    case SellCalendar:
        if (buy == nullptr || sell == nullptr)
            return -1;
        // The buy leg gives no cover: the whole sell ratio counts as naked and the price of the
        // buy leg comes on top.
        return q * (naked(sell, sell->LegRatioQty) + p(buy) * 100);
    case SellStraddle:
    case SellStrangle: {
        if (call == nullptr || putLeg == nullptr)
            return -1;
        const double onCall = naked(call, call->LegRatioQty);
        const double onPut = naked(putLeg, putLeg->LegRatioQty);
        // The larger requirement stands for both sides. A call figure that exceeds the put's by no
        // more than Tolerance gives the put's.
        return q * (onCall > onPut + Tolerance ? onCall : onPut);
    }
    case SellVertical: {
        if (buy == nullptr || sell == nullptr)
            return -1;
        // The most the spread can lose: selling the 100 call at 2.50 and buying the 105 at 1.00
        // gives (5 + 1.00 - 2.50) x 100 = 350 per spread.
        const double width = put ? sell->LegStrikePrice - buy->LegStrikePrice : buy->LegStrikePrice - sell->LegStrikePrice;
        return (width + p(buy) - p(sell)) * 100 * q;
    }
    default:
        return -1; // diagonals, the SELL collar, condor, covered call, iron condor and anything else
    }
}
