/*
 * Decides whether a set of spread legs has the form its strategy command asks for, and works out
 * the price range the legs' quotes imply. A command id is looked up in one table that pairs each
 * strategy's buy and sell ids; `LegsMatchStrategy` then sends the legs to that strategy's check.
 * Most checks first sort the legs into roles by side word and compare the roles afterwards, so the
 * spread's direction decides which leg is measured against which. Pricing is separate from the
 * checks and reads the legs directly. Nothing is kept between calls, so the result depends on the
 * arguments alone.
 */
#include "FrontEnd/Manager/trading/orders/SpreadShapes.h"

#include <cmath>
#include <cwchar>
#include <utility>

namespace {

// Strikes and price totals are doubles, so the checks that use this treat a difference below it as
// equal.
constexpr double Epsilon = 1e-10;

struct StrategyEntry {
    int buy;
    int sell;
    const TCHAR* name;
};

// The ids follow no fixed offset (40902 pairs with 40916, 40904 with 40914), so a sell id cannot
// be computed from its buy id. A strategy added here also needs its case in `LegsMatchStrategy`,
// which accepts any legs for an id it has no case for.
constexpr StrategyEntry Strategies[] = {
    {40902, 40916, _T("CALENDAR")},     {40904, 40914, _T("BACKSPREAD/RATIO")},
    {40905, 40915, _T("BUTTERFLY")},    {40906, 40917, _T("COLLAR/COMBINATION")},
    {40907, 40918, _T("CONDOR")},       {40908, 40919, _T("COVERED CALL")},
    {40909, 40920, _T("DIAGONAL")},     {40910, 40921, _T("IRON CONDOR")},
    {40911, 40922, _T("STRADDLE")},     {40912, 40923, _T("STRANGLE")},
    {40913, 40924, _T("VERTICAL")},     {spread::CustomBuy, spread::CustomSell, _T("CUSTOM")},
};

const StrategyEntry* FindStrategy(int commandId)
{
    for (const StrategyEntry& s : Strategies)
        if (commandId == s.buy || commandId == s.sell)
            return &s;
    return nullptr;
}

// One role of a check: what a leg put into it.
struct Role {
    CString side;
    CString maturity;
    TCHAR putCall = 0;
    double strike = 0;
    int ratio = 0;
    bool included = false;
    bool present = false;
    // Hangs on the quote's put/call alone. A leg without a quote sets `present` but leaves the
    // role unfilled, so a later leg can still take it.
    bool Filled() const { return putCall != 0; }
};

// Side, ratio and inclusion come from the grid texts and are overwritten each time; maturity, type
// and strike change only when the leg has a quote.
void Fill(Role& role, const CSpreadLeg& leg)
{
    role.side = FirstSideWord(leg.Side);
    role.ratio = LeadingInteger(leg.Ratio);
    role.included = leg.Included;
    role.present = true;
    if (leg.HasQuote) {
        role.maturity = leg.Maturity;
        role.putCall = leg.PutCall;
        role.strike = leg.Strike;
    }
}

// Looks for the word anywhere in the side text, while the roles are later compared by first word
// only. An empty word matches no leg.
bool Has(const CSpreadLeg& leg, const CString& word)
{
    return !word.IsEmpty() && leg.Side.Find(word) >= 0;
}

// The side word S: with `same` the spread's own side, else the other one.
CString SideWord(bool buy, bool same, const CSideWords& words)
{
    // For a sell spread the two words trade places, which lets one check serve a strategy and its
    // mirror: own side is "SELL" there and the other side "BUY".
    return buy == same ? words.Buy : words.Sell;
}

// A: the first leg that has S while A is unfilled; B: every other leg.
std::pair<Role, Role> PairRoles(const CSpreadLegs& legs, const CString& s, bool optionsOnly)
{
    // B is refilled by each further leg, so with more than two legs the last one stays in it. If
    // no leg has S, A keeps its empty side and ratio 0.
    Role a, b;
    for (const CSpreadLeg& leg : legs) {
        if (optionsOnly && leg.Equity)
            continue;
        if (Has(leg, s) && !a.Filled())
            Fill(a, leg);
        else
            Fill(b, leg);
    }
    return {a, b};
}

// Calls must rise from A to B, any other type must fall. With A the spread's own side, a bought
// 100 call against a sold 105 call passes, and so does a bought 105 put against a sold 100 put.
bool StrikesInOrder(const Role& a, const Role& b)
{
    return a.putCall == 'C' ? a.strike < b.strike - Epsilon : a.strike > b.strike + Epsilon;
}

bool Same(double x, double y)
{
    return std::fabs(x - y) < Epsilon;
}

Role EquityRole(const CSpreadLegs& legs)
{
    Role e;
    for (const CSpreadLeg& leg : legs)
        if (leg.Equity) {
            Fill(e, leg);
            e.included = leg.Included;
        }
    return e;
}

} // namespace

// "BUY OPEN" gives "BUY"; a text without a blank is returned whole, and one that starts with a
// blank gives an empty word.
CString FirstSideWord(const CString& side)
{
    const int blank = side.Find(_T(' '));
    return blank < 0 ? side : side.Left(blank);
}

int LeadingInteger(const CString& text)
{
    // `wcstol` skips leading white space and stops at the first character that is no digit: "2x"
    // gives 2, "1.5" gives 1, and an empty text gives 0.
    return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
}

CString GetStrategyName(int commandId)
{
    const StrategyEntry* s = FindStrategy(commandId);
    return s != nullptr ? CString(s->name) : CString();
}

CString GetStrategySide(int commandId, const CSideWords& words)
{
    const StrategyEntry* s = FindStrategy(commandId);
    if (s == nullptr)
        return CString();
    return commandId == s->buy ? words.Buy : words.Sell;
}

bool IsBuyStrategy(int commandId)
{
    const StrategyEntry* s = FindStrategy(commandId);
    return s != nullptr && commandId == s->buy;
}

bool IsCustomStrategy(int commandId)
{
    return commandId == spread::CustomBuy || commandId == spread::CustomSell;
}

bool IsCoveredCallStrategy(int commandId)
{
    return commandId == 40908 || commandId == 40919;
}

// A is the leg on the spread's own side. Both legs share type, expiry and ratio, and
// `StrikesInOrder` sets the direction.
bool IsVerticalShape(bool buy, const CSpreadLegs& legs, const CSideWords& words)
{
    const auto [a, b] = PairRoles(legs, SideWord(buy, true, words), false);
    return a.side != b.side && a.putCall == b.putCall && a.maturity == b.maturity && a.ratio == b.ratio
        && StrikesInOrder(a, b);
}

bool IsCalendarShape(bool buy, const CSpreadLegs& legs, const CSideWords& words)
{
    // A is the leg on the other side, so a bought calendar sells the nearer expiry. Comparing the
    // texts orders them by date because they are "YYYYMMDD": "20240119" comes before "20240216".
    const auto [a, b] = PairRoles(legs, SideWord(buy, false, words), false);
    return a.side != b.side && a.putCall == b.putCall && a.maturity.Compare(b.maturity) < 0 && a.ratio == b.ratio
        && Same(a.strike, b.strike);
}

bool IsStraddleShape(bool buy, const CSpreadLegs& legs, const CSideWords& words)
{
    // Both legs carry the spread's own side: the first fills A and the second falls to B. If
    // neither has that side, A's side stays empty and the comparison with B fails.
    const auto [a, b] = PairRoles(legs, SideWord(buy, true, words), false);
    return a.side == b.side && a.putCall != b.putCall && a.maturity == b.maturity && a.ratio == b.ratio
        && Same(a.strike, b.strike);
}

bool IsStrangleShape(bool buy, const CSpreadLegs& legs, const CSideWords& words)
{
    const auto [a, b] = PairRoles(legs, SideWord(buy, true, words), false);
    return a.side == b.side && a.putCall != b.putCall && a.maturity == b.maturity && a.ratio == b.ratio
        && a.strike != b.strike;
}

// A is the single leg on the other side and B the doubled leg on the spread's own side: sell 1
// call at 100, buy 2 at 105. For puts the doubled leg has the lower strike.
bool IsBackspreadShape(bool buy, const CSpreadLegs& legs, const CSideWords& words)
{
    const auto [a, b] = PairRoles(legs, SideWord(buy, false, words), false);
    return a.side != b.side && a.putCall == b.putCall && a.maturity == b.maturity && b.ratio == 2 * a.ratio
        && StrikesInOrder(a, b);
}

bool IsDiagonalShape(bool buy, const CSpreadLegs& legs, const CSideWords& words)
{
    // Unlike the calendar, A is the leg on the spread's own side. It has to expire first and have
    // the lower strike, for calls and puts alike.
    const auto [a, b] = PairRoles(legs, SideWord(buy, true, words), false);
    return a.side != b.side && a.putCall == b.putCall && a.maturity.Compare(b.maturity) < 0 && a.ratio == b.ratio
        && a.strike < b.strike - Epsilon;
}

// The equity leg is kept out of the option pair and is tested only when it is included; without it
// the two options decide alone. A bought collar buys a 95 put, sells a 105 call and buys the
// stock; the sold form mirrors the options and needs the short sale word on the stock.
bool IsCollarShape(bool buy, const CSpreadLegs& legs, const CSideWords& words)
{
    const Role e = EquityRole(legs);
    const auto [a, b] = PairRoles(legs, SideWord(buy, true, words), true);
    if (e.present && e.included) {
        const bool bought = a.side == words.Buy && e.side == words.Buy;
        const bool sold = a.side == words.Sell && e.side == words.ShortSell;
        if (!bought && !sold)
            return false;
    }
    return a.side != b.side && a.putCall != b.putCall && a.maturity == b.maturity && a.ratio == b.ratio
        && a.strike < b.strike - Epsilon;
}

bool IsCoveredCallShape(bool buy, const CSpreadLegs& legs, const CSideWords& words)
{
    // Needs an included equity leg and a quoted option leg on the side opposite to the spread's,
    // with the two on different sides.
    const Role e = EquityRole(legs);
    const CString s = SideWord(buy, false, words);
    Role a;
    for (const CSpreadLeg& leg : legs)
        if (!leg.Equity && Has(leg, s) && !a.Filled())
            Fill(a, leg);
    return e.present && e.included && e.side != a.side && a.Filled();
}

// A is the body, on the other side and with twice the ratio of each wing: buy 1 at 95, sell 2 at
// 100, buy 1 at 105.
bool IsButterflyShape(bool buy, const CSpreadLegs& legs, const CSideWords& words)
{
    const CString s = SideWord(buy, false, words);
    Role a, x, y;
    for (const CSpreadLeg& leg : legs) {
        if (Has(leg, s) && !a.Filled())
            Fill(a, leg);
        else if (!x.Filled())
            Fill(x, leg);
        else
            Fill(y, leg);
    }
    // The wings may stand in the grid in either order, so the body is tested against the lower and
    // the higher strike.
    const double low = std::min(x.strike, y.strike);
    const double high = std::max(x.strike, y.strike);
    return a.side != x.side && a.side != y.side && x.putCall == a.putCall && x.maturity == a.maturity
        && a.ratio == 2 * x.ratio && a.ratio == 2 * y.ratio && a.strike > low + Epsilon && a.strike < high - Epsilon;
}

// Reads the legs by their order in the grid, so the same four legs in another order can fail.
// Outer legs share one side and inner legs the other; the first two share a type and the last two
// the other type. Either direction passes, which is why no `buy` is taken.
bool IsIronCondorShape(const CSpreadLegs& legs)
{
    Role l[4];
    for (const CSpreadLeg& leg : legs) {
        // Takes the first unfilled slot. The search stops at the last slot, which keeps the index
        // within the array whatever the number of legs.
        int k = 0;
        while (k < 3 && l[k].Filled())
            ++k;
        Fill(l[k], leg);
    }
    const bool sides = l[0].side == l[3].side && l[1].side == l[2].side && l[0].side != l[1].side;
    const bool types = l[0].putCall == l[1].putCall && l[2].putCall == l[3].putCall && l[0].putCall != l[2].putCall;
    for (int k = 1; k < 4; ++k)
        if (l[k].maturity != l[0].maturity || l[k].ratio != l[0].ratio)
            return false;
    // Starting with puts the strikes rise (90, 95, 105, 110), starting with calls they fall. The
    // tolerance leans towards accepting equal neighbours, so 90, 100, 100, 110 passes as well.
    bool strikes = true;
    for (int k = 0; k < 3; ++k)
        strikes = strikes
            && (l[0].putCall == 'C' ? l[k].strike > l[k + 1].strike - Epsilon : l[k].strike < l[k + 1].strike + Epsilon);
    return sides && types && strikes;
}

// Wings are on the spread's own side, body legs on the other. A leg that has neither word, or
// comes after its two roles are filled, is ignored.
bool IsCondorShape(bool buy, const CSpreadLegs& legs, const CSideWords& words)
{
    const CString wing = SideWord(buy, true, words);
    const CString body = SideWord(buy, false, words);
    Role w1, w2, b1, b2;
    for (const CSpreadLeg& leg : legs) {
        if (Has(leg, wing) && !w1.Filled())
            Fill(w1, leg);
        else if (Has(leg, body) && !b1.Filled())
            Fill(b1, leg);
        else if (Has(leg, body) && !b2.Filled())
            Fill(b2, leg);
        else if (Has(leg, wing) && !w2.Filled())
            Fill(w2, leg);
    }
    // Puts the lower wing in `w1`, which `inside` relies on: wings at 90 and 105 hold body strikes
    // of 95 and 100 whatever the grid order.
    if (w2.strike + Epsilon < w1.strike)
        std::swap(w1, w2);
    const auto pairMatches = [](const Role& p, const Role& q) {
        return p.side == q.side && p.putCall == q.putCall && p.maturity == q.maturity && p.ratio == q.ratio
            && p.strike != q.strike;
    };
    const auto inside = [&](const Role& b) { return w1.strike + Epsilon < b.strike && b.strike < w2.strike - Epsilon; };
    return pairMatches(w1, w2) && pairMatches(b1, b2) && inside(b1) && inside(b2) && w1.ratio == b1.ratio
        && w1.putCall == b1.putCall;
}

// Several checks take different roles for a bought and a sold spread, so `buy` must agree with the
// direction of the side text. Custom strategies reach the default and accept any legs.
bool LegsMatchStrategy(int strategy, bool buy, const CSpreadLegs& legs, const CSideWords& words)
{
    switch (strategy) {
    case 40902: case 40916: return IsCalendarShape(buy, legs, words);
    case 40904: case 40914: return IsBackspreadShape(buy, legs, words);
    case 40905: case 40915: return IsButterflyShape(buy, legs, words);
    case 40906: case 40917: return IsCollarShape(buy, legs, words);
    case 40907: case 40918: return IsCondorShape(buy, legs, words);
    case 40908: case 40919: return IsCoveredCallShape(buy, legs, words);
    case 40909: case 40920: return IsDiagonalShape(buy, legs, words);
    case 40910: case 40921: return IsIronCondorShape(legs);
    case 40911: case 40922: return IsStraddleShape(buy, legs, words);
    case 40912: case 40923: return IsStrangleShape(buy, legs, words);
    case 40913: case 40924: return IsVerticalShape(buy, legs, words);
    default: return true;
    }
}

// The low total is what closing the bought legs at the bid and the sold ones at the ask would
// bring, the high total the reverse. Buy at 2.00/2.10 and sell at 1.00/1.10, ratio 1 and 100
// shares each: 200 - 110 = 90 and 210 - 100 = 110, so Low is 0.90, High 1.10 and Mid 1.00.
CImpliedPrices ComputeImpliedPrices(const CSpreadLegs& legs, bool groupForm)
{
    double bidTotal = 0, askTotal = 0;
    int multiplier = 0;
    bool allSame = true;
    for (const CSpreadLeg& leg : legs) {
        if (!leg.Included || !leg.HasQuote || leg.Side.IsEmpty())
            continue;
        const double r = LeadingInteger(leg.Ratio);
        const int weight = groupForm ? static_cast<int>(leg.Multiplier) : leg.SharesPerContract;
        const double n = weight;
        if (leg.Side.Find(_T("BUY")) >= 0) {
            bidTotal += r * leg.Bid * n;
            askTotal += r * leg.Ask * n;
        } else {
            bidTotal -= r * leg.Ask * n;
            askTotal -= r * leg.Bid * n;
        }
        // Equity legs count in the totals but have no say in the divisor.
        if (leg.Equity)
            continue;
        if (multiplier == 0)
            multiplier = weight;
        else if (weight != multiplier)
            allSame = false;
    }
    CImpliedPrices prices;
    // Option legs of one size divide by that size, mixed sizes by 100. It is 0 when no option leg
    // contributed a weight.
    const int divisor = allSame ? multiplier : 100;
    if (divisor == 0) {
        if (!groupForm)
            return prices;
        prices.Valid = true;
        prices.Low = bidTotal;
        prices.High = askTotal;
        return prices;
    }
    // A credit spread has negative totals. With the sides of the example above reversed they are
    // -110 and -90, and the swap gives Low -0.90 and High -1.10: smaller by amount, not by value.
    if (!groupForm && std::fabs(bidTotal) - Epsilon > std::fabs(askTotal))
        std::swap(bidTotal, askTotal);
    prices.Valid = true;
    prices.Low = bidTotal / divisor;
    prices.High = askTotal / divisor;
    prices.Mid = (prices.Low + prices.High) * 0.5;
    return prices;
}
