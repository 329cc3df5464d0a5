/*
 * Works out the margin an account needs for its stock, options and orders in one underlying, by
 * pairing them into covered stock and vertical spreads and charging the unpaired rest.
 * CalcStrategyMargin hands an Engine a CStrategyCall, which remembers quotes and positions for one
 * calculation. The steps consume shared signed quantity maps, so their order matters: gather,
 * cover stock, pair calls, pair puts, charge remainders, then orders. Quantities are split into
 * today's change and the day-opening part, and the position steps charge today's change alone. The
 * before and after passes count strategies in COrderCheckState; the after pass compares both, so
 * the before pass must run first.
 */
#include "FrontEnd/Manager/core/cache/StrategyMargin.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/OrderStrategyMargin.h"
#include "FrontEnd/Manager/core/cache/PositionMargin.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"

#include <algorithm>
#include <cstdlib>
#include <climits>
#include <cstring>
#include <memory>
#include <type_traits>

namespace {

// Strikes are doubles, so two of them count as equal when they differ by less than this.
constexpr double Tolerance = 1e-10;
constexpr int NetDebitFlag = 0x20000; // Flags4
// The starting strike of the searches for a lowest strike: a candidate has to lie below it to be
// picked.
constexpr double LowestStart = 9999999;
// Stands in for a missing expiry date. No eight-digit date compares after it in strcmp, so an
// option without a date ranks as the latest to expire.
constexpr const char* NoExpiry = "99999999";

// Zero counts as positive. In TakeQuantity the magnitude multiplied by it is then zero as well, so
// the choice does not show.
int Sign(int v) { return v < 0 ? -1 : 1; }

double StrikeOf(const CQuoteInfo& quote) { return qel::quote::StrikePrice(quote); }

// Today's part of a quantity: limited to today's change `c`.
int LimitToToday(int c, int qty)
{
    // With both values of one sign the result is the one nearer to zero: a change of 3 and a
    // quantity of 5 give 3, a change of -2 and a quantity of -5 give -2.
    if (c > 0)
        return std::min(c, qty);
    if (c < 0)
        return std::max(c, qty);
    // Without a change today the whole quantity stems from the day's opening, and nothing of it is
    // charged.
    return 0;
}

// AccumulatePositionMargin switched off for a scope, restored after.
class AccumulationAside {
public:
    explicit AccumulationAside(COrderCheckState& state) : m_state(state), m_saved(state.AccumulatePositionMargin)
    {
        state.AccumulatePositionMargin = false;
    }
    // Puts back the saved value rather than true, so a scope opened while accumulation is already
    // off leaves it off. As a destructor it also runs on an early return or an exception.
    ~AccumulationAside() { m_state.AccumulatePositionMargin = m_saved; }
    // A copy would write the saved value back a second time, at the end of its own scope.
    AccumulationAside(const AccumulationAside&) = delete;
    AccumulationAside& operator=(const AccumulationAside&) = delete;

private:
    COrderCheckState& m_state;
    bool m_saved;
};

// The walk every selection of a quantity map shares: the candidates that
// `admit` lets in, the best by `choice`.
template <class Choice, class Admit>
COptionPick Select(CStrategyCall& call, const CQtyMap& map, Choice choice, Admit admit,
                   const CSymbolSet* skip = nullptr)
{
    // Stays at its default when no candidate gets through, which callers test before they use the
    // pick.
    COptionPick best;
    for (const auto& [sym, qty] : map) {
        // Quantities used up by pairing stay in the maps as zeros; passing them over here is what
        // lets the pairing loops come to an end.
        if (qty == 0 || (skip != nullptr && skip->count(sym) != 0))
            continue;
        const CQuoteInfo* quote = call.OptionQuote(sym);
        // An option without a quote has no strike or expiry to compare, so it cannot be picked.
        if (quote == nullptr || !admit(*quote, qty))
            continue;
        bool better = false;
        // A strike choice may break a tie by long against short and so needs the quantity; an
        // expiry choice looks at expiry and strike alone.
        if constexpr (std::is_same_v<Choice, CStrikeChoice>)
            better = choice.Offer(StrikeOf(*quote), ExpiryOf(*quote), qty);
        else
            better = choice.Offer(StrikeOf(*quote), ExpiryOf(*quote));
        if (better) {
            best.Sym = sym;
            best.Quote = quote;
            best.Qty = qty;
        }
    }
    return best;
}

bool IsCall(const CQuoteInfo& quote) { return qel::quote::PutCall(quote) == 'C'; }
bool IsPut(const CQuoteInfo& quote) { return qel::quote::PutCall(quote) == 'P'; }

CPositionItemEx* PositionOf(CStrategyCall& call, const CStringA& symbol) { return call.Position(symbol); }

double AverageCost(CStrategyCall& call, const CStringA& symbol)
{
    // The cost serves the margin text only; a symbol without a position shows 0.
    const CPositionItemEx* position = PositionOf(call, symbol);
    return position != nullptr ? position->PosAvgPrice : 0;
}

// The pairing of one kind of option (calls or puts) into vertical spreads;
// what stays unpaired goes to the remainders.
struct VerticalForms {
    bool calls;
    // The two texts take different arguments and must match the Line calls in PairVerticals:
    // credit takes two strikes and one average cost, debit takes a word and two average costs.
    const wchar_t* credit;
    const wchar_t* debit;
};

// Serves a single Run: the maps start empty, the steps use them up, and the order records are
// moved out at the end. The CStrategyCall it refers to must outlive it.
class Engine {
public:
    explicit Engine(CStrategyCall& call) : m_call(call) {}

    double Run(const COrderMsg* newOrder, bool includeOpenOrders, double& ordersMargin,
               const CExcludedOrders* excluded, const CHeldOptions* held);

private:
    void Gather(const COrderMsg* newOrder, bool includeOpenOrders, const CExcludedOrders* excluded,
                const CHeldOptions* held);
    void CoverStock();
    void PairVerticals(const VerticalForms& forms);
    void ChargeRemainders();

    CStrategyCall& m_call;
    const CStringA& U() const { return m_call.Underlying; }
    // Signed quantities by symbol, long above zero. m_current is today's change, m_opening the
    // day-opening part, and m_net their sum once closing orders are netted. m_remainder is what
    // found no partner, and m_covering holds the short options that may stand against the stock,
    // reduced as they are used.
    CQtyMap m_current, m_opening, m_net, m_remainder, m_covering;
    // Orders outside a spread; those of a spread are kept together in m_groups under their batch
    // id, so that they can be charged as a group.
    COrderRecords m_singles;
    CSpreadGroups m_groups;
    double m_total = 0;
};

void AddNew(COrderRecords& records, const COrderMsg& order, int qty)
{
    records.emplace_back();
    COrderUpdateItem& record = records.back();
    record.Instrument = order.Instrument;
    record.Acct = order.Acct;
    record.Side = order.Side;
    // Both quantities get the same value, because NetClosingOrders later lowers LvsQty by what the
    // order closes and so leaves the part that opens a position.
    record.Qty = qty;
    record.LvsQty = qty;
    record.Sym = order.Sym;
    record.Underlying = order.Underlying;
    record.BatchId = order.BatchId;
    record.OrderFlags2 = order.OrderFlags2;
    record.LmtPrice = order.LmtPrice;
    record.StpPrice = order.StpPrice;
    record.PriceType = order.PriceType;
    record.LastPrice = order.LastPrice;
    record.BidPrice = order.BidPrice;
    record.AskPrice = order.AskPrice;
    record.Currency = order.Currency;
    record.OpenClose = order.OpenClose;
    record.PutCall = order.PutCall;
    record.StrikePrice = order.StrikePrice;
    record.Maturity = order.Maturity;
}

// A leg of a new spread order as an order record of its group: the leg's
// instrument, symbol and side, the order's account, a quantity of the
// order's times the leg's ratio; false when that does not fit an int.
bool AddLeg(COrderRecords& records, const COrderMsg& order, const COrderLegItem& leg, int orderQty)
{
    // The product is formed in 64 bits, since 2,000,000,000 spreads at a ratio of 2 would overflow
    // an int. The check comes before the record is added, so a refusal leaves the group as it was.
    // An order of 2 with a leg ratio of 3 gives 6.
    const long long qty = static_cast<long long>(orderQty) * leg.LegRatioQty;
    if (qty > INT_MAX || qty < INT_MIN)
        return false;
    records.emplace_back();
    COrderUpdateItem& record = records.back();
    // A leg that names no instrument is taken as an option.
    record.Instrument = leg.LegInstrument != 0 ? leg.LegInstrument : 'O';
    record.Acct = order.Acct;
    record.Side = leg.LegSide;
    record.Qty = static_cast<int>(qty);
    record.LvsQty = static_cast<int>(qty);
    record.Sym = leg.LegSym;
    record.Underlying = leg.Underlying.IsEmpty() ? order.Underlying : leg.Underlying;
    record.BatchId = order.BatchId;
    // Replaces the order's own OrderFlags2, which AddNew copies for the parent record. The order's
    // limit, stop and price type are left out as well: they price the spread, not a leg.
    record.OrderFlags2 = SpreadLegFlag;
    record.LastPrice = leg.LastPrice;
    record.BidPrice = leg.BidPrice;
    record.AskPrice = leg.AskPrice;
    record.Currency = order.Currency;
    record.OpenClose = leg.LegOpenClose;
    record.PutCall = leg.LegPutCall;
    record.StrikePrice = leg.LegStrikePrice;
    record.Maturity = leg.LegMaturity;
    return true;
}

void Engine::Gather(const COrderMsg* newOrder, bool includeOpenOrders, const CExcludedOrders* excluded,
                    const CHeldOptions* held)
{
    CBaseCache& cache = m_call.Cache;
    CPositionItemEx* stock = cache.FindPosition(m_call.Account, U(), 'E');
    // Handing over what is found here, even a null, spares the later steps another lookup in the
    // cache.
    m_call.KnowPosition(U(), stock);
    if (stock != nullptr) {
        if (stock->Position != 0)
            m_current[U()] = stock->Position;
        if (stock->DayOpeningPos != 0)
            m_opening[U()] = stock->DayOpeningPos;
    }
    std::unique_ptr<CHeldOptions> own;
    // A caller that works through several underlyings can pass one scan of the account; without it
    // the positions are scanned here. The local scan may end with this method, because the call
    // keeps the position and quote pointers and not the entries.
    if (held == nullptr) {
        own = std::make_unique<CHeldOptions>(cache, m_call.Account);
        held = own.get();
    }
    if (const auto* options = held->Of(U())) {
        for (const CHeldOptions::Entry& option : *options) {
            const CPositionItemEx& position = *option.Position;
            m_call.KnowQuote(position.Sym, option.Quote);
            m_call.KnowPosition(position.Sym, option.Position);
            if (position.Position != 0)
                m_current[position.Sym] += position.Position;
            if (position.DayOpeningPos != 0)
                m_opening[position.Sym] += position.DayOpeningPos;
        }
    }
    const CStringA account(m_call.Account);
    if (includeOpenOrders) {
        for (char instrument : {'E', 'O'})
            CollectOpenOrders(cache, m_singles, m_groups, U(), account, instrument, excluded);
    }
    if (newOrder != nullptr) {
        // A replacement counts with the quantity still open, another order with its full quantity.
        const int qty = newOrder->IsReason(MsgReasons::Replace) ? newOrder->LvsQty : newOrder->Qty;
        if (IsSpreadOrder(*newOrder)) {
            // The parent goes into the group first, then its legs with their quantities multiplied
            // by their ratios. Legs marked VopChild are passed over.
            COrderRecords& group = m_groups[newOrder->BatchId];
            AddNew(group, *newOrder, qty);
            for (const auto& leg : newOrder->LegList)
                if (leg != nullptr && !leg->IsReason(MsgReasons::VopChild))
                    AddLeg(group, *newOrder, *leg, qty);
        } else {
            AddNew(m_singles, *newOrder, qty);
        }
    }
    // Turns the positions into today's change. A position of 5 that opened the day at 3 leaves 2
    // here; one that opened at 3 and is now flat leaves -3, so the sum with the opening part is
    // still the position held.
    for (const auto& [sym, qty] : m_opening)
        m_current[sym] -= qty;
    // Has to follow the split above, as it works on both parts, and precede the sum below, so that
    // quantities which orders will close are no longer there to be paired.
    NetClosingOrders(m_current, m_opening, m_singles, m_groups);
    m_net = m_current;
    for (const auto& [sym, qty] : m_opening)
        m_net[sym] += qty;
}

void Engine::CoverStock()
{
    const int s = QtyOf(m_net, U());
    if (s == 0)
        return;
    const bool longStock = s > 0;
    // Long stock is covered by short calls and short stock by short puts; long options are left
    // for the spreads.
    FilterOptions(m_call, m_covering, m_net, longStock, true);
    int stockLeft = std::abs(s);
    while (stockLeft > 0) {
        // The option that expires last is used first. Of equal expiries the lowest strike goes
        // first against long stock and the highest against short stock.
        const COptionPick option = PickLatestExpiryOption(m_call, m_covering, !longStock);
        if (!option)
            break;
        const int perContract = SharesPerContractOf(option.Quote);
        const int shares = perContract * std::abs(option.Qty);
        // 500 shares against 2 short calls of 100 take 200 and leave 300 for the next option. 300
        // shares against 5 such calls take 300, which is 3 contracts, and end the loop. Each round
        // thus uses up either the stock or the option.
        const int taken = std::min(shares, stockLeft);
        const int contracts = taken / perContract;
        stockLeft -= taken;
        // The full amount leaves the quantity maps, but what comes back is the part that was
        // today's change, and the requirement below is worked out on that part alone.
        const int stockPart = TakeQuantity(m_current, m_opening, U(), longStock ? taken : -taken);
        const int optionPart = TakeQuantity(m_current, m_opening, option.Sym, -contracts);
        const double requirement =
            m_call.PositionRequirement(option.Sym, optionPart, 'O') + m_call.PositionRequirement(U(), stockPart, 'E');
        m_total += requirement;
        m_call.Count(StrategyKind::Covered);
        // What is still short after covering: 3 contracts used of -5 leave -2. PairVerticals takes
        // this value in place of the net quantity, so covered contracts are not paired again.
        m_covering[option.Sym] = contracts - std::abs(option.Qty);
        // The positions are looked up for the text alone; the totals above do not depend on it.
        const CPositionItemEx* stock = m_call.State.BuildMarginText ? PositionOf(m_call, U()) : nullptr;
        const CPositionItemEx* held = stock != nullptr ? PositionOf(m_call, option.Sym) : nullptr;
        if (stock != nullptr && held != nullptr)
            m_call.Line(L"\n%s-%s %s (Premium %.2lf/%.2lf) %d(%d,%d) ($%.2lf)", U(), option.Sym,
                        longStock ? L"Covered Call" : L"Protective Put", stock->PosAvgPrice, held->PosAvgPrice,
                        contracts, stockPart, optionPart, requirement);
    }
    // Stock that no option covered, but no more than today's change of it: 300 left over with a
    // change of 100 gives 100. The sign is that of the net stock.
    m_remainder[U()] = std::min(std::abs(QtyOf(m_current, U())), stockLeft) * Sign(s);
}

void Engine::PairVerticals(const VerticalForms& forms)
{
    CQtyMap legs;
    FilterOptions(m_call, legs, m_net, forms.calls, false);
    // What covered stock left short of each option stands.
    for (const auto& [sym, qty] : m_covering) {
        const CQuoteInfo* quote = m_call.OptionQuote(sym);
        if (quote != nullptr && (forms.calls ? IsCall(*quote) : IsPut(*quote)))
            legs[sym] = qty;
    }
    const bool up = forms.calls; // calls pair upwards from the lowest strike, puts downwards from the highest
    // A single leg has nothing to pair with and goes straight to the last loop.
    if (legs.size() >= 2) {
        // Ends because each round either removes the first leg or brings one of the two legs to
        // zero, and the selections pass over zeros.
        for (;;) {
            const COptionPick leg1 = up ? PickLowestStrikeOption(m_call, legs, true)
                                        : PickHighestStrikeOption(m_call, legs, true);
            if (!leg1)
                break;
            const int t = leg1.Qty;
            if (t < 0) {
                // A short first leg needs a long one further out of the money, above it for calls
                // and below it for puts, which expires no earlier. The pair is a credit spread.
                const COptionPick leg2 =
                    up ? FindLongLegAbove(m_call, legs, leg1) : FindLongLegBelow(m_call, legs, leg1);
                if (leg2) {
                    const int v = leg2.Qty;
                    const int n = std::min(-t, v);
                    const int shortPart = TakeQuantity(m_current, m_opening, leg1.Sym, -n);
                    const int longPart = TakeQuantity(m_current, m_opening, leg2.Sym, n);
                    const double requirement = CalcCreditVerticalMargin(m_call, leg1, leg2, shortPart, longPart);
                    m_total += requirement;
                    m_call.Count(StrategyKind::Spread);
                    // With -5 short and 3 long, 3 pairs are formed: the short leg keeps -2 and the
                    // long one 0. The next round may pick the same short leg again and look for
                    // another long one.
                    legs[leg1.Sym] = n + t;
                    legs[leg2.Sym] = v - n;
                    if (m_call.State.BuildMarginText && PositionOf(m_call, leg2.Sym) != nullptr)
                        m_call.Line(forms.credit, leg1.Sym, leg2.Sym, StrikeOf(*leg1.Quote), StrikeOf(*leg2.Quote),
                                    AverageCost(m_call, leg2.Sym), n, shortPart, longPart, requirement);
                    continue;
                }
                legs.erase(leg1.Sym);
                // For two short quantities the maximum is the one nearer to zero: -5 unpaired with
                // a change today of -2 leaves -2 to charge. The rest stays in the opening map.
                m_remainder[leg1.Sym] = std::max(t, QtyOf(m_current, leg1.Sym));
                continue;
            }
            // A long first leg pairs with a short one at the same strike or further out of the
            // money that expires no later. The pair is a debit spread.
            const COptionPick leg2 = up ? FindShortLegAbove(m_call, legs, leg1) : FindShortLegBelow(m_call, legs, leg1);
            if (leg2) {
                const int r = leg2.Qty;
                const int n = std::min(t, -r);
                const int longPart = TakeQuantity(m_current, m_opening, leg1.Sym, n);
                const int shortPart = TakeQuantity(m_current, m_opening, leg2.Sym, -n);
                const double requirement = CalcDebitVerticalMargin(m_call, leg1, leg2, longPart, shortPart);
                m_total += requirement;
                m_call.Count(StrategyKind::Spread);
                legs[leg1.Sym] = t - n;
                legs[leg2.Sym] = n + r;
                if (m_call.State.BuildMarginText && PositionOf(m_call, leg1.Sym) != nullptr
                    && PositionOf(m_call, leg2.Sym) != nullptr)
                    m_call.Line(forms.debit, leg1.Sym, leg2.Sym, m_call.NetDebitRule() ? L"Net" : L"Sum",
                                AverageCost(m_call, leg1.Sym), AverageCost(m_call, leg2.Sym), n, longPart, shortPart,
                                requirement);
                continue;
            }
            legs.erase(leg1.Sym);
            // The mirror of the short case: 5 unpaired with a change today of 2 leaves 2.
            m_remainder[leg1.Sym] = std::min(QtyOf(m_current, leg1.Sym), t);
        }
    }
    // Reached by a lone leg and by legs paired down to zero; a zero quantity stays zero here. Legs
    // removed in the loop above already have their remainder.
    for (const auto& [sym, qty] : legs)
        m_remainder[sym] = LimitToToday(QtyOf(m_current, sym), qty);
}

void Engine::ChargeRemainders()
{
    // The stock is charged first, and the loop below passes it over, since it shares the map with
    // the options.
    if (const int w = QtyOf(m_remainder, U()); w != 0) {
        const double requirement = m_call.PositionRequirement(U(), w, 'E');
        m_total += requirement;
        if (const CPositionItemEx* stock = m_call.State.BuildMarginText ? PositionOf(m_call, U()) : nullptr)
            m_call.Line(L"\n%s (Premium) %d@%.2lf ($%.2lf)", U(), w, stock->PosAvgPrice, requirement);
    }
    for (const auto& [sym, d] : m_remainder) {
        if (sym == U() || d == 0)
            continue;
        if (d > 0) {
            const double requirement = m_call.PositionRequirement(sym, d, 'O');
            m_total += requirement;
            if (const CPositionItemEx* held = m_call.State.BuildMarginText ? PositionOf(m_call, sym) : nullptr)
                m_call.Line(L"\n%s (Premium) %d@%.2lf ($%.2lf)", sym, d, held->PosAvgPrice, requirement);
            m_call.Count(StrategyKind::LongOption);
            continue;
        }
        // The premium is worked out with accumulation off, because CalcNakedOptionMargin adds its
        // whole result, premium included, to the position. Otherwise the premium could be booked
        // twice.
        const double premium = m_call.PositionRequirementAside(sym, d);
        const double requirement = CalcNakedOptionMargin(m_call, sym, d, premium);
        m_total += requirement;
        if (const CQuoteInfo* underlying = m_call.UnderlyingQuote())
            m_call.Line(L"\n%s (Naked) %d@%.2lf ($%.2lf)", sym, d, underlying->ClosePrice, requirement);
        m_call.Count(m_call.ShortOptionKind(sym));
    }
    // What is left of the day-opening options counts, without a requirement.
    for (const auto& [sym, qty] : m_opening) {
        if (sym == U() || qty == 0)
            continue;
        m_call.Count(qty > 0 ? StrategyKind::LongOption : m_call.ShortOptionKind(sym));
    }
}

double Engine::Run(const COrderMsg* newOrder, bool includeOpenOrders, double& ordersMargin,
                   const CExcludedOrders* excluded, const CHeldOptions* held)
{
    // The stock takes its options before the verticals do, so a short call that could serve either
    // way covers stock first.
    Gather(newOrder, includeOpenOrders, excluded, held);
    CoverStock();
    PairVerticals({true, L"\n%s-%s CallSellVertical (Diff + Premium %.2lf-%.2lf/%.2lf) %d(%d,%d) ($%.2lf)",
                   L"\n%s-%s CallBuyVertical (%s %.2lf/%.2lf) %d(%d,%d) ($%.2lf)"});
    PairVerticals({false, L"\n%s-%s PutSellVertical (Diff + Premium %.2lf-%.2lf/%.2lf) %d(%d,%d) ($%.2lf)",
                   L"\n%s-%s PutBuyVertical (%s $%.2lf/$%.2lf) %d(%d,%d) ($%.2lf)"});
    ChargeRemainders();
    if (!m_singles.empty() || !m_groups.empty()) {
        // The remaining day-opening quantities join the unpaired ones.
        for (const auto& [sym, qty] : m_opening)
            m_remainder[sym] += qty;
        // The opening quantities were added just above and not earlier, because ChargeRemainders
        // would have charged them. The order records are moved away, which leaves the engine
        // spent. The result is reported on its own and is also part of the total.
        ordersMargin = CalcOrdersMargin(m_call, m_remainder, std::move(m_singles), std::move(m_groups), newOrder);
        m_total += ordersMargin;
    }
    return m_total;
}

// The highest options level whose count grew from the before pass to the after pass.
int GrownLevel(const COrderCheckState& s)
{
    // Tested from the highest level down, so the first growth found decides: one more spread
    // together with one more long option gives 3, not 2.
    if (s.NakedIndexAfter > s.NakedIndexBefore)
        return 6;
    if (s.NakedCallAfter > s.NakedCallBefore)
        return 5;
    if (s.ShortPutAfter > s.ShortPutBefore)
        return 4;
    if (s.SpreadAfter > s.SpreadBefore)
        return 3;
    if (s.LongOptionAfter > s.LongOptionBefore)
        return 2;
    if (s.CoveredAfter > s.CoveredBefore)
        return 1;
    return 0;
}

// Clears the counters of the given pass alone, so that the after pass still finds those of the
// before pass to compare with. The required level is cleared by the before pass only; a pass of
// None touches nothing.
void ResetCounters(COrderCheckState& s, StrategyPass pass)
{
    if (pass == StrategyPass::Before) {
        s.CoveredBefore = s.LongOptionBefore = s.SpreadBefore = s.ShortPutBefore = s.NakedCallBefore =
            s.NakedIndexBefore = 0;
        s.RequiredOptionLevel = 0;
    } else if (pass == StrategyPass::After) {
        s.CoveredAfter = s.LongOptionAfter = s.SpreadAfter = s.ShortPutAfter = s.NakedCallAfter = s.NakedIndexAfter =
            0;
    }
}

} // namespace

int QtyOf(const CQtyMap& map, const CStringA& symbol)
{
    const auto it = map.find(symbol);
    return it != map.end() ? it->second : 0;
}

const char* ExpiryOf(const CQuoteInfo& quote)
{
    // Returns a pointer and not a copy, so the result must not be used longer than the date text
    // it points to.
    const CStringA& date = qel::quote::ExpireDate(quote);
    return date.IsEmpty() ? NoExpiry : date.GetString();
}

int SharesPerContractOf(const CQuoteInfo* quote)
{
    const int shares = quote != nullptr ? qel::quote::SharesPerContract(*quote) : 0;
    // A missing quote or a size that is not positive counts as 100 shares, which also keeps
    // CoverStock from dividing by zero.
    return shares > 0 ? shares : 100;
}

double OptionMultiplierOf(const CQuoteInfo* quote)
{
    return quote != nullptr && quote->Multiplier > 0 ? quote->Multiplier : 100.0;
}

// ------------------------------------------------------------- the call

CHeldOptions::CHeldOptions(CBaseCache& cache, const CString& account)
{
    CItemInfo* item = nullptr;
    // An unknown account leaves the object empty, and Of then finds nothing.
    if (!cache.m_mapItemInfo.Lookup(account, item) || item == nullptr)
        return;
    for (POSITION pos = item->Positions.GetHeadPosition(); pos != nullptr;) {
        CPositionItemEx* position = item->Positions.GetNext(pos);
        if (position == nullptr)
            continue;
        // Stock enters its symbol with an empty list, so that an underlying held without options
        // is listed too. m_order takes a symbol once, when it is first seen.
        if (position->Instrument == 'E') {
            if (m_byUnderlying.try_emplace(position->Sym).second)
                m_order.push_back(position->Sym);
            continue;
        }
        const CString key = CBaseCache::MakeSymbolKey(position->Sym, position->Instrument);
        const CQuoteInfo* quote = cache.FindQuoteInfo(key);
        // Without a quote the option's underlying is unknown, so the option is left out of this
        // scan. Its quote is requested where a subscription callback is set.
        if (quote == nullptr) {
            if (cache.EnsureQuoteSubscription)
                cache.EnsureQuoteSubscription(key);
            continue;
        }
        const CStringA& underlying = qel::quote::Underlying(*quote);
        if (underlying.IsEmpty())
            continue;
        auto [at, added] = m_byUnderlying.try_emplace(underlying);
        if (added)
            m_order.push_back(underlying);
        // The entry keeps pointers to the position and the quote, so the scan is usable only as
        // long as both stay in place.
        if (position->Instrument == 'O')
            at->second.push_back({position, quote});
    }
}

const std::vector<CHeldOptions::Entry>* CHeldOptions::Of(const CStringA& underlying) const
{
    // A symbol entered for its stock alone has an empty list and is answered with null, like an
    // unknown one.
    const auto it = m_byUnderlying.find(underlying);
    return it != m_byUnderlying.end() && !it->second.empty() ? &it->second : nullptr;
}

CStrategyCall::CStrategyCall(CBaseCache& cache, COrderCheckState& state, const CStringA& underlying,
                             const CString& account, StrategyPass pass)
    : Cache(cache), State(state), Underlying(underlying), Account(account), Record(cache.FindAccount(account)),
      Pass(pass)
{
}

const CQuoteInfo* CStrategyCall::Lookup(const CStringA& symbol, char instrument)
{
    const auto it = m_quotes.find(symbol);
    if (it != m_quotes.end())
        return it->second;
    const CString key = CBaseCache::MakeSymbolKey(symbol, instrument);
    const CQuoteInfo* quote = Cache.FindQuoteInfo(key);
    if (quote == nullptr && Cache.EnsureQuoteSubscription)
        Cache.EnsureQuoteSubscription(key);
    // A missing quote is remembered too. It is requested once per calculation, and later steps see
    // the same answer even if the quote arrives in between.
    m_quotes.emplace(symbol, quote);
    return quote;
}

const CQuoteInfo* CStrategyCall::OptionQuote(const CStringA& symbol)
{
    // The underlying is refused because quotes are remembered by symbol alone. It also keeps the
    // stock out of the option filters and selections, which pass over a null quote.
    return symbol == Underlying ? nullptr : Lookup(symbol, 'O');
}

const CQuoteInfo* CStrategyCall::UnderlyingQuote() { return Lookup(Underlying, 'E'); }

CPositionItemEx* CStrategyCall::Position(const CStringA& symbol)
{
    const auto it = m_positions.find(symbol);
    if (it != m_positions.end())
        return it->second;
    CPositionItemEx* position = Cache.FindPosition(Account, symbol, symbol == Underlying ? 'E' : 'O');
    m_positions.emplace(symbol, position);
    return position;
}

double CStrategyCall::PositionRequirement(const CStringA& symbol, int qty, char instrument)
{
    // The remembered position and quote fit only the symbol's own instrument; another one goes
    // through the general lookup.
    if (instrument != (symbol == Underlying ? 'E' : 'O'))
        return PositionMarginRequirement(Cache, State, symbol, Account, qty, instrument);
    CPositionItemEx* position = Position(symbol);
    // Without a position or an account record there is nothing to charge.
    if (position == nullptr || Record == nullptr)
        return 0;
    const CQuoteInfo* quote = symbol == Underlying ? UnderlyingQuote() : OptionQuote(symbol);
    return PositionMarginRequirement(Cache, State, *position, *Record, quote, qty, instrument);
}

double CStrategyCall::PositionRequirementAside(const CStringA& symbol, int qty)
{
    // For callers that add their own share to the position's accumulated margin; the flag is
    // restored when this returns.
    AccumulationAside aside(State);
    return PositionRequirement(symbol, qty);
}

bool CStrategyCall::NetDebitRule() const { return Record != nullptr && (Record->Flags4 & NetDebitFlag) != 0; }

void CStrategyCall::Count(StrategyKind kind)
{
    if (Pass == StrategyPass::None)
        return;
    const bool before = Pass == StrategyPass::Before;
    COrderCheckState& s = State;
    switch (kind) {
    case StrategyKind::Covered: ++(before ? s.CoveredBefore : s.CoveredAfter); break;
    case StrategyKind::LongOption: ++(before ? s.LongOptionBefore : s.LongOptionAfter); break;
    case StrategyKind::Spread: ++(before ? s.SpreadBefore : s.SpreadAfter); break;
    case StrategyKind::ShortPut: ++(before ? s.ShortPutBefore : s.ShortPutAfter); break;
    case StrategyKind::NakedCall: ++(before ? s.NakedCallBefore : s.NakedCallAfter); break;
    case StrategyKind::NakedIndex: ++(before ? s.NakedIndexBefore : s.NakedIndexAfter); break;
    }
}

StrategyKind CStrategyCall::ShortOptionKind(const CStringA& option)
{
    // An underlying that starts with "$" decides before the option itself is looked at, for puts
    // and calls alike.
    if (!Underlying.IsEmpty() && Underlying[0] == '$')
        return StrategyKind::NakedIndex;
    const CQuoteInfo* quote = OptionQuote(option);
    // Without a quote the option counts as a naked call, the stricter of the two: GrownLevel ranks
    // it 5 and a short put 4.
    return quote != nullptr && !IsCall(*quote) ? StrategyKind::ShortPut : StrategyKind::NakedCall;
}

// ------------------------------------------------------------- the engine

double CalcStrategyMargin(CBaseCache& cache, COrderCheckState& state, const CStringA& underlying,
                          const CString& account, StrategyPass pass, const COrderMsg* newOrder,
                          bool includeOpenOrders, double& ordersMargin, const CExcludedOrders* excluded,
                          const CHeldOptions* held)
{
    // The text and the orders part are cleared up front, so nothing of an earlier calculation
    // remains when there are no orders.
    state.MarginText.Empty();
    ordersMargin = 0;
    ResetCounters(state, pass);
    CStrategyCall call(cache, state, underlying, account, pass);
    Engine engine(call);
    const double total = engine.Run(newOrder, includeOpenOrders, ordersMargin, excluded, held);
    // Keeps the higher of the level already found and this one, so several after passes following
    // one before pass end with the highest.
    if (pass == StrategyPass::After)
        state.RequiredOptionLevel = std::max(state.RequiredOptionLevel, GrownLevel(state));
    return total;
}

void FilterOptions(CStrategyCall& call, CQtyMap& out, const CQtyMap& in, bool calls, bool shortsOnly)
{
    for (const auto& [sym, qty] : in) {
        if (qty == 0 || (shortsOnly && qty > 0))
            continue;
        const CQuoteInfo* quote = call.OptionQuote(sym);
        // The symbols arrive in the order of a map of the same type, so the end is the fitting
        // place to insert; the hint affects speed only.
        if (quote != nullptr && (calls ? IsCall(*quote) : IsPut(*quote)))
            out.emplace_hint(out.end(), sym, qty);
    }
}

// Takes a signed quantity out of today's change first and the rest out of the opening part, and
// returns the share taken from today. With a change of 3 and an opening of 4, taking 5 leaves 0
// and 2 and returns 3.
int TakeQuantity(CQtyMap& current, CQtyMap& opening, const CStringA& symbol, int qty)
{
    int& today = current[symbol];
    const int before = std::abs(today);
    const int take = std::min(before, std::abs(qty)) * Sign(qty);
    today -= take;
    const int rest = std::abs(qty) - before;
    if (rest > 0)
        opening[symbol] -= rest * Sign(qty);
    return take;
}

// Lets orders that close a position use it up, so that only their opening part is charged later.
// Today's change goes before the opening part, and single orders before spread legs. A buy of 5
// against a change of -2 and an opening of -1 brings both to 0 and keeps 2 open.
void NetClosingOrders(CQtyMap& current, CQtyMap& opening, COrderRecords& singles, CSpreadGroups& groups)
{
    auto net = [](CQtyMap& positions, COrderUpdateItem& order) {
        if (order.LvsQty <= 0)
            return;
        const auto it = positions.find(order.Sym);
        if (it == positions.end())
            return;
        int& qty = it->second;
        const bool buy = IsBuyOrderSide(order.Side);
        if ((buy && qty < 0) || (!buy && qty > 0)) {
            // Limited to the smaller of the two, so an order brings a position to zero at most and
            // never turns it round.
            const int n = std::min(std::abs(qty), order.LvsQty);
            qty += buy ? n : -n;
            order.LvsQty -= n;
        }
    };
    auto legs = [&](CQtyMap& positions) {
        for (auto& [batch, group] : groups)
            for (COrderUpdateItem& record : group)
                if (!IsSpreadParent(record))
                    net(positions, record);
    };
    for (CQtyMap* positions : {&current, &opening}) {
        for (COrderUpdateItem& order : singles)
            net(*positions, order);
        legs(*positions);
    }
}

double CalcDebitVerticalMargin(CStrategyCall& call, const COptionPick& longLeg, const COptionPick& shortLeg,
                               int longPart, int shortPart)
{
    // Without the net rule each leg is charged for itself and the two are added.
    if (!call.NetDebitRule())
        return call.PositionRequirement(longLeg.Sym, longPart, 'O') +
               call.PositionRequirement(shortLeg.Sym, shortPart, 'O');
    // The matched contracts are charged the difference of the two legs. Since n equals one of the
    // parts, at most one leg has contracts left over: 3 long against 2 short match 2 and charge 1
    // long separately.
    const int n = std::min(longPart, std::abs(shortPart));
    const double a = call.PositionRequirementAside(longLeg.Sym, n);
    const double b = call.PositionRequirementAside(shortLeg.Sym, -n);
    double requirement = std::abs(a - b);
    if (longPart - n > 0)
        requirement += call.PositionRequirement(longLeg.Sym, longPart - n, 'O');
    else if (shortPart + n < 0)
        requirement += call.PositionRequirement(shortLeg.Sym, shortPart + n, 'O');
    if (call.State.AccumulatePositionMargin) {
        // The net charge stands with the leg that costs more.
        CPositionItemEx* held = PositionOf(call, longLeg.Sym);
        CPositionItemEx* sold = PositionOf(call, shortLeg.Sym);
        // The sign makes the two shares add up to the net charge: 500 and 200 book +500 and -200,
        // while 200 and 500 book -200 and +500, each time 300 in all.
        const double sign = a <= b + Tolerance ? -1 : 1;
        if (held != nullptr)
            held->AccumMarginReq += sign * a;
        if (sold != nullptr)
            sold->AccumMarginReq -= sign * b;
    }
    return requirement;
}

double CalcCreditVerticalMargin(CStrategyCall& call, const COptionPick& shortLeg, const COptionPick& longLeg,
                                int shortPart, int longPart)
{
    // Two spreads between strikes 100 and 105 with a multiplier of 100 give 2 * 5 * 100 = 1000, to
    // which the long leg's requirement is added. The difference is booked on the short leg.
    const double difference = std::abs(shortPart) * std::abs(StrikeOf(*shortLeg.Quote) - StrikeOf(*longLeg.Quote)) *
                              OptionMultiplierOf(shortLeg.Quote);
    if (call.State.AccumulatePositionMargin)
        if (CPositionItemEx* sold = PositionOf(call, shortLeg.Sym))
            sold->AccumMarginReq += difference;
    return difference + call.PositionRequirement(longLeg.Sym, longPart, 'O');
}

namespace {

// A margin percentage of 51 or more that applies to the underlying, as a
// rate; 0 when none does.
double UnderlyingRate(CStrategyCall& call)
{
    // 60 gives 0.6, while 50 gives 0 and lets the next source be asked. The account's setting for
    // the symbol comes first, then the symbol margin entry, then the third entry.
    auto rate = [](int percent) { return percent >= 51 ? percent / 100.0 : 0.0; };
    if (const CRiskItem* setting = call.Cache.FindAcctSymbolSetting(call.Underlying, call.Account, 'E', false))
        if (const double r = rate(setting->MarginAdj); r > 0)
            return r;
    if (call.Record == nullptr)
        return 0;
    const CString sym(call.Underlying);
    if (const CSymItem* entry = FindSymbolMarginEntry(call.Cache, *call.Record, sym))
        if (const double r = rate(entry->MarginPct); r > 0)
            return r;
    if (const CSymItem* entry = FindThirdMarginEntry(call.Cache, *call.Record, sym))
        return rate(entry->MarginPctPm);
    return 0;
}

} // namespace

// Charges a share of the underlying's value less the amount the option is out of the money, but at
// least a tenth of that value, and adds the premium. For 2 calls with the underlying at 100 and a
// strike of 105, the base is 40 - 10 = 30 against a minimum of 20, so a multiplier of 100 gives
// 3000 plus premium.
double CalcNakedOptionMargin(CStrategyCall& call, const CStringA& option, int qty, double premium)
{
    const int n = std::abs(qty);
    double result = premium;
    // Without a quote of the underlying the premium alone is the requirement.
    if (const CQuoteInfo* underlying = call.UnderlyingQuote()) {
        const double p = underlying->ClosePrice > 0 ? underlying->ClosePrice : underlying->LastPrice;
        const double minimum = 0.1 * p * n;
        const double found = UnderlyingRate(call);
        double base = (found > 0 ? found : 0.2) * p * n;
        const CQuoteInfo* quote = call.OptionQuote(option);
        // Without the option's quote its strike is unknown, so nothing is deducted.
        if (quote != nullptr) {
            const double strike = StrikeOf(*quote);
            if (IsPut(*quote)) {
                if (p > strike + Tolerance)
                    base -= (p - strike) * n;
            } else if (strike > p + Tolerance) {
                base -= (strike - p) * n;
            }
        }
        result = OptionMultiplierOf(quote) * std::max(base, minimum) + premium;
    }
    if (call.State.AccumulatePositionMargin)
        if (CPositionItemEx* sold = PositionOf(call, option))
            sold->AccumMarginReq += result;
    return result;
}

// ------------------------------------------------------------- selections

bool CStrikeChoice::Offer(double strike, const char* expiry, int qty)
{
    // A strike has to be better by more than the tolerance; within it the tie rules decide. Where
    // long goes first, a long option replaces a short one at the same strike, and otherwise the
    // expiry settles it. The accepted values become the mark for the next offer.
    bool better = Lower ? strike < Strike - Tolerance : strike > Strike + Tolerance;
    if (!better && std::abs(strike - Strike) < Tolerance) {
        if (LongFirstOnTie && (qty > 0) != (Qty > 0)) {
            better = qty > 0;
        } else {
            const int order = std::strcmp(expiry, Expiry);
            better = LaterOnTie ? order > 0 : order < 0;
        }
    }
    if (better) {
        Strike = strike;
        Expiry = expiry;
        Qty = qty;
    }
    return better;
}

bool CExpiryChoice::Offer(double strike, const char* expiry)
{
    // The first offer is taken whatever its values, so no starting strike or expiry is needed.
    bool better = !Any;
    if (!better) {
        const int order = std::strcmp(expiry, Expiry);
        better = order > 0
                 || (order == 0 && (HigherStrikeOnTie ? strike > Strike + Tolerance : strike < Strike - Tolerance));
    }
    if (better) {
        Any = true;
        Strike = strike;
        Expiry = expiry;
    }
    return better;
}

COptionPick PickLatestExpiryOption(CStrategyCall& call, const CQtyMap& map, bool highest)
{
    // Admits everything, as the caller passes a map already filtered to the kind it wants.
    return Select(call, map, CExpiryChoice{highest}, [](const CQuoteInfo&, int) { return true; });
}

COptionPick PickLowestStrikeOption(CStrategyCall& call, const CQtyMap& map, bool callsOnly,
                                   const CSymbolSet* skip)
{
    // With callsOnly false puts take part as well; symbols in the skip set are left out either
    // way.
    return Select(call, map, CStrikeChoice{true, false, true, LowestStart, NoExpiry},
                  [&](const CQuoteInfo& q, int) { return !callsOnly || IsCall(q); }, skip);
}

COptionPick PickHighestStrikeOption(CStrategyCall& call, const CQtyMap& map, bool putsOnly,
                                    const CSymbolSet* skip)
{
    // The search starts from strike 0, so the highest strike wins; putsOnly and the skip set
    // narrow the candidates.
    return Select(call, map, CStrikeChoice{false, false, true, 0, NoExpiry},
                  [&](const CQuoteInfo& q, int) { return !putsOnly || IsPut(q); }, skip);
}

COptionPick FindShortLegAbove(CStrategyCall& call, const CQtyMap& map, const COptionPick& leg1)
{
    const double strike = StrikeOf(*leg1.Quote);
    const char* expiry = ExpiryOf(*leg1.Quote);
    return Select(call, map, CStrikeChoice{true, true, false, LowestStart, NoExpiry}, [&](const CQuoteInfo& q, int qty) {
        // The short leg may share the long leg's strike, but must not expire after it: the long
        // option has to last as long as the short one it stands against.
        return qty < 0 && std::strcmp(ExpiryOf(q), expiry) <= 0 && StrikeOf(q) > strike - Tolerance;
    });
}

COptionPick FindShortLegBelow(CStrategyCall& call, const CQtyMap& map, const COptionPick& leg1)
{
    const double strike = StrikeOf(*leg1.Quote);
    const char* expiry = ExpiryOf(*leg1.Quote);
    return Select(call, map, CStrikeChoice{false, true, false, 0, NoExpiry}, [&](const CQuoteInfo& q, int qty) {
        return qty < 0 && std::strcmp(ExpiryOf(q), expiry) <= 0 && StrikeOf(q) < strike + Tolerance;
    });
}

COptionPick FindLongLegAbove(CStrategyCall& call, const CQtyMap& map, const COptionPick& leg1)
{
    const double strike = StrikeOf(*leg1.Quote);
    const char* expiry = ExpiryOf(*leg1.Quote);
    return Select(call, map, CStrikeChoice{true, false, false, LowestStart, NoExpiry}, [&](const CQuoteInfo& q, int qty) {
        // Here an equal strike is refused, unlike in the search for a short leg, so a credit
        // spread has a real distance between its strikes.
        return qty > 0 && std::strcmp(ExpiryOf(q), expiry) >= 0 && StrikeOf(q) > strike + Tolerance;
    });
}

COptionPick FindLongLegBelow(CStrategyCall& call, const CQtyMap& map, const COptionPick& leg1)
{
    const double strike = StrikeOf(*leg1.Quote);
    const char* expiry = ExpiryOf(*leg1.Quote);
    return Select(call, map, CStrikeChoice{false, false, false, 0, NoExpiry}, [&](const CQuoteInfo& q, int qty) {
        // The long put must last at least as long as the short one and lie strictly below it: for
        // a short strike of 50, a long 45 qualifies and another 50 does not.
        return qty > 0 && std::strcmp(ExpiryOf(q), expiry) >= 0 && StrikeOf(q) < strike - Tolerance;
    });
}
