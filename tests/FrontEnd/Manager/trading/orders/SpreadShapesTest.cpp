/*
 * Checks the spread code on legs built by hand: the strategy id table, the shape a strategy
 * demands of its legs, and the implied low, mid and high price. Opt, Stock and Bare make the legs,
 * LegsMatchStrategy and IsVerticalShape judge them, and ComputeImpliedPrices totals them in two
 * forms chosen by its second argument. The expected prices are worked out by hand from the bid,
 * ask, ratio and multiplier of each leg. Tests share only the constants and builders, so they can
 * run in any order. The position of a leg in its list can matter to a shape, so keep the order
 * when changing a case.
 */
#include "FrontEnd/Manager/trading/orders/SpreadShapes.h"

#include <gtest/gtest.h>

namespace {

// Maturities are year-month-day texts, so Near comes before Far whether compared as text or as
// numbers. The calendar and diagonal cases depend on that order. Near is also the default in Opt,
// so two legs share an expiry unless a case names Far.
constexpr const wchar_t* Near = L"20240119";
constexpr const wchar_t* Far = L"20240216";

// Builds a quoted option leg of ratio 1 and 100 shares per contract. Bid, Ask and Included keep
// the defaults of CSpreadLeg, so the price tests must set Bid and Ask themselves.
CSpreadLeg Opt(const wchar_t* side, TCHAR putCall, double strike, const wchar_t* ratio = L"1",
               const wchar_t* maturity = Near)
{
    CSpreadLeg leg;
    leg.Side = side;
    leg.Ratio = ratio;
    leg.HasQuote = true;
    leg.PutCall = putCall;
    leg.Strike = strike;
    leg.Maturity = maturity;
    leg.SharesPerContract = 100;
    return leg;
}

// Builds a quoted stock leg. A ratio of 100 at one share per unit weighs as much as one option
// contract: 100 x 1 equals 1 x 100. Passing included as false keeps the leg in the list but takes
// it out of the spread.
CSpreadLeg Stock(const wchar_t* side, bool included = true)
{
    CSpreadLeg leg;
    leg.Side = side;
    leg.Ratio = L"100";
    leg.Equity = true;
    leg.Included = included;
    leg.HasQuote = true;
    leg.SharesPerContract = 1;
    return leg;
}

// Pins the numeric ids to their names and sides. An id without an entry yields an empty string
// instead of an error, and callers can test for that.
TEST(SpreadStrategyTable, NamesSidesAndKinds)
{
    EXPECT_EQ(GetStrategyName(40913), _T("VERTICAL"));
    EXPECT_EQ(GetStrategyName(40919), _T("COVERED CALL"));
    EXPECT_EQ(GetStrategyName(40937), _T("CUSTOM"));
    // Three of these ids lie among used ones, which shows that the table has gaps; a range check
    // on the id would not be enough to tell whether it has a name.
    for (int none : {40903, 40925, 40935, 0})
        EXPECT_TRUE(GetStrategyName(none).IsEmpty()) << none;
    EXPECT_EQ(GetStrategySide(40902), _T("BUY"));
    EXPECT_EQ(GetStrategySide(40936), _T("BUY"));
    EXPECT_EQ(GetStrategySide(40916), _T("SELL"));
    EXPECT_EQ(GetStrategySide(40924), _T("SELL"));
    EXPECT_TRUE(GetStrategySide(40903).IsEmpty());
    // Both custom ids count, the one with the side BUY and the other that is tested by name above;
    // a vertical serves as the counterexample.
    EXPECT_TRUE(IsCustomStrategy(40936) && IsCustomStrategy(40937) && !IsCustomStrategy(40913));
    // 40906 is the collar, which also has a stock leg in the cases below but must not be taken for
    // a covered call.
    EXPECT_TRUE(IsCoveredCallStrategy(40908) && IsCoveredCallStrategy(40919) && !IsCoveredCallStrategy(40906));
}

// Runs each set of legs through LegsMatchStrategy. Many failing rows change just one property of a
// passing row, so a failure points at the rule that broke.
TEST(SpreadShapeChecks, OnePassingAndOneFailingCasePerRule)
{
    struct Case {
        const char* what;
        int strategy;
        // Passed apart from the id, so a row must keep the two in step itself: 40924 goes with
        // false and 40913 with true.
        bool buy;
        CSpreadLegs legs;
        bool valid;
    };
    // For a vertical the direction decides which strike is bought. With calls and buy set, 45
    // bought against 50 sold passes, while 50 bought against 45 sold fails; the latter passes
    // under the sell spread. Puts turn the comparison round, so buying 50 and selling 45 is the
    // buy spread. An id without a shape rule matches even an empty list, so such an id never
    // blocks an order here.
    const Case cases[] = {
        {"custom always matches", 40936, true, {Opt(L"BUY", 'C', 50), Opt(L"BUY", 'C', 50)}, true},
        {"an unknown id matches", 40903, true, {}, true},
        {"vertical: buy the lower call", 40913, true, {Opt(L"BUY", 'C', 45), Opt(L"SELL", 'C', 50)}, true},
        {"vertical: both legs bought", 40913, true, {Opt(L"BUY", 'C', 45), Opt(L"BUY", 'C', 50)}, false},
        {"vertical: calls bought at 50, sold at 45, buy spread", 40913, true,
         {Opt(L"BUY", 'C', 50), Opt(L"SELL", 'C', 45)}, false},
        {"... the same legs under a sell spread", 40924, false, {Opt(L"BUY", 'C', 50), Opt(L"SELL", 'C', 45)}, true},
        {"vertical: buy the higher put", 40913, true, {Opt(L"BUY", 'P', 50), Opt(L"SELL", 'P', 45)}, true},
        {"calendar: sell near, buy far, one strike", 40902, true,
         {Opt(L"SELL", 'C', 50, L"1", Near), Opt(L"BUY", 'C', 50, L"1", Far)}, true},
        {"calendar: strikes 0.001 apart", 40902, true,
         {Opt(L"SELL", 'C', 50, L"1", Near), Opt(L"BUY", 'C', 50.001, L"1", Far)}, false},
        {"straddle: both bought", 40911, true, {Opt(L"BUY", 'C', 50), Opt(L"BUY", 'P', 50)}, true},
        {"straddle: one bought, one sold", 40911, true, {Opt(L"BUY", 'C', 50), Opt(L"SELL", 'P', 50)}, false},
        {"strangle: two strikes", 40912, true, {Opt(L"BUY", 'P', 55), Opt(L"BUY", 'C', 45)}, true},
        {"strangle: one strike", 40912, true, {Opt(L"BUY", 'P', 50), Opt(L"BUY", 'C', 50)}, false},
        {"backspread: sell one lower call, buy two", 40904, true,
         {Opt(L"SELL", 'C', 45), Opt(L"BUY", 'C', 50, L"2")}, true},
        {"backspread: ratios 1 and 1", 40904, true, {Opt(L"SELL", 'C', 45), Opt(L"BUY", 'C', 50)}, false},
        {"diagonal: buy near low, sell far high", 40909, true,
         {Opt(L"BUY", 'C', 45, L"1", Near), Opt(L"SELL", 'C', 50, L"1", Far)}, true},
        {"diagonal: one expiry", 40909, true, {Opt(L"BUY", 'C', 45), Opt(L"SELL", 'C', 50)}, false},
        {"collar: put bought, call sold, stock bought", 40906, true,
         {Opt(L"BUY", 'P', 45), Opt(L"SELL", 'C', 50), Stock(L"BUY")}, true},
        {"collar sold: stock short sold", 40917, false,
         {Opt(L"SELL", 'P', 45), Opt(L"BUY", 'C', 50), Stock(L"SSHRT")}, true},
        {"collar sold: stock sold, not short", 40917, false,
         {Opt(L"SELL", 'P', 45), Opt(L"BUY", 'C', 50), Stock(L"SELL")}, false},
        {"collar: an excluded stock leg is no part", 40917, false,
         {Opt(L"SELL", 'P', 45), Opt(L"BUY", 'C', 50), Stock(L"SELL", false)}, true},
        {"covered call: call sold against stock bought", 40908, true, {Opt(L"SELL", 'C', 50), Stock(L"BUY")}, true},
        {"covered call: no stock leg", 40908, true, {Opt(L"SELL", 'C', 50)}, false},
        {"covered call: stock leg excluded", 40908, true, {Opt(L"SELL", 'C', 50), Stock(L"BUY", false)}, false},
        {"butterfly: ratios 1-2-1, body sold", 40905, true,
         {Opt(L"BUY", 'C', 45), Opt(L"SELL", 'C', 50, L"2"), Opt(L"BUY", 'C', 55)}, true},
        {"butterfly: ratios 1-2-2", 40905, true,
         {Opt(L"BUY", 'C', 45), Opt(L"SELL", 'C', 50, L"2"), Opt(L"BUY", 'C', 55, L"2")}, false},
        {"iron condor: calls high to low, then puts", 40910, true,
         {Opt(L"BUY", 'C', 60), Opt(L"SELL", 'C', 55), Opt(L"SELL", 'P', 45), Opt(L"BUY", 'P', 40)}, true},
        {"iron condor: the same legs in another order", 40910, true,
         {Opt(L"SELL", 'C', 55), Opt(L"BUY", 'C', 60), Opt(L"SELL", 'P', 45), Opt(L"BUY", 'P', 40)}, false},
        {"condor: wings bought, body sold", 40907, true,
         {Opt(L"BUY", 'C', 40), Opt(L"SELL", 'C', 45), Opt(L"SELL", 'C', 50), Opt(L"BUY", 'C', 55)}, true},
        {"condor: wings high strike first", 40907, true,
         {Opt(L"BUY", 'C', 55), Opt(L"SELL", 'C', 45), Opt(L"SELL", 'C', 50), Opt(L"BUY", 'C', 40)}, true},
        {"condor: a wing inside the body", 40907, true,
         {Opt(L"BUY", 'C', 47), Opt(L"SELL", 'C', 45), Opt(L"SELL", 'C', 50), Opt(L"BUY", 'C', 55)}, false},
    };
    // An excluded leg is skipped before the shape is judged, with opposite results: the sold
    // collar passes because its wrongly sided stock leg no longer counts, while the covered call
    // fails because it needs a stock leg and has none left.
    for (const Case& c : cases) {
        // Names the row in a failure message, since one assertion serves the whole table.
        SCOPED_TRACE(c.what);
        // Order matters to the iron condor, which wants calls at 60 and 55 and then puts at 45 and
        // 40; swapping the first two fails. The condor is looser about its wings: 40 and 55 may
        // come in either order, but both must lie outside the body of 45 and 50, so a wing at 47
        // fails.
        EXPECT_EQ(LegsMatchStrategy(c.strategy, c.buy, c.legs), c.valid);
    }
}

// Calls the vertical predicate directly, because the point is how roles are given to legs and not
// how an id is looked up.
TEST(SpreadShapeChecks, ALegWithoutQuoteLeavesItsRoleToALaterLeg)
{
    // Opt marks its leg as quoted and as a call, so both marks are cleared next to get a leg that
    // has only a side and a ratio.
    CSpreadLeg unbound = Opt(L"BUY", 'C', 0);
    unbound.HasQuote = false;
    unbound.PutCall = 0;
    // The unbound BUY leg fills A's side only; the 45 call then takes A.
    EXPECT_TRUE(IsVerticalShape(true, {unbound, Opt(L"BUY", 'C', 45), Opt(L"SELL", 'C', 50)}));
}

// Covers the form used when the second argument is left out. It needs an option leg to give a
// valid result, and it may return a low that is above the high.
TEST(SpreadImpliedPrices, TotalsBySideRatioAndMultiplier)
{
    struct Case {
        const char* what;
        CSpreadLegs legs;
        bool valid;
        // Low and High name the slots of the result, not an ordering: the flipped row expects
        // -0.90 as low and -1.20 as high.
        double low, high, mid;
    };
    // Low takes the bid of what is bought less the ask of what is sold, 2.00 - 1.10 = 0.90. High
    // takes the ask less the bid, 2.20 - 1.00 = 1.20, and the mid lies halfway at 1.05.
    auto bought = Opt(L"BUY", 'C', 45);
    bought.Bid = 2.00;
    bought.Ask = 2.20;
    auto sold = Opt(L"SELL", 'C', 50);
    sold.Bid = 1.00;
    sold.Ask = 1.10;
    // With the sides flipped the plain totals are 1.00 - 2.20 = -1.20 and 1.10 - 2.00 = -0.90.
    // This form swaps them when negative, so the low becomes -0.90.
    auto flippedFirst = bought;
    flippedFirst.Side = L"SELL";
    auto flippedSecond = sold;
    flippedSecond.Side = L"BUY";
    // Doubling the bought leg gives 2 x 2.00 - 1.10 = 2.90 and 2 x 2.20 - 1.00 = 3.40.
    auto twice = bought;
    twice.Ratio = L"2";
    // A ratio that is no number weighs 0, so only the bought leg is left and the result is its own
    // 2.00 / 2.20.
    auto notANumber = sold;
    notANumber.Ratio = L"x";
    // Legs of 100 and 10 shares are weighed before they are added: (2.00 x 100 - 1.10 x 10) / 100
    // = 1.89 and (2.20 x 100 - 1.00 x 10) / 100 = 2.10.
    auto mini = sold;
    mini.SharesPerContract = 10;
    auto readOnly = sold;
    readOnly.Included = false;
    // The stock leg gets real prices, so the invalid result can only come from the lack of an
    // option leg and not from missing quotes.
    auto stock = Stock(L"BUY");
    stock.Bid = 20;
    stock.Ask = 20.5;
    const Case cases[] = {
        {"a bought vertical", {bought, sold}, true, 0.90, 1.20, 1.05},
        {"flipped: totals swap, negative", {flippedFirst, flippedSecond}, true, -0.90, -1.20, -1.05},
        {"ratio 2 counts twice", {twice, sold}, true, 2.90, 3.40, 3.15},
        {"a non-number ratio counts not at all", {bought, notANumber}, true, 2.00, 2.20, 2.10},
        {"mixed shares per contract divide by 100", {bought, mini}, true, 1.89, 2.10, 1.995},
        {"a read-only leg is left out", {bought, readOnly}, true, 2.00, 2.20, 2.10},
        {"no option leg: empty cells", {stock}, false, 0, 0, 0},
        {"no leg at all", {}, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CImpliedPrices p = ComputeImpliedPrices(c.legs);
        EXPECT_EQ(p.Valid, c.valid);
        // The totals are compared for invalid rows too, so an invalid result must also carry
        // zeros. The tolerance is needed because values such as 2.20 have no exact binary form.
        EXPECT_NEAR(p.Low, c.low, 1e-9);
        EXPECT_NEAR(p.High, c.high, 1e-9);
        EXPECT_NEAR(p.Mid, c.mid, 1e-9);
    }
}

} // namespace

namespace {

// Leaves the put/call, strike and maturity unset as well, so a shape that needs option data from
// this leg has nothing to compare.
CSpreadLeg Bare(const wchar_t* side, const wchar_t* ratio = L"1")
{
    CSpreadLeg leg;
    leg.Side = side;
    leg.Ratio = ratio;
    return leg; // no quote record: a side and a ratio only
}

// A second table over the same function, with legs that lack a quote and strikes that are equal or
// nearly so. Strikes 1e-11 apart count as one strike, while the table above treats 0.001 as a
// difference; the tolerance must stay between the two.
TEST(SpreadShapeChecks, TheGroupOrderWindowsCases)
{
    struct Case {
        const char* what;
        int strategy;
        bool buy;
        CSpreadLegs legs;
        bool valid;
    } cases[] = {
        {"custom with any legs", 40936, true, {Bare(L"BUY"), Bare(L"BUY")}, true},
        {"custom without legs", 40937, false, {}, true},
        {"a call vertical of equal strikes", 40913, true, {Opt(L"BUY", 'C', 50), Opt(L"SELL", 'C', 50)}, false},
        {"a put vertical bought at the higher strike", 40913, true, {Opt(L"BUY", 'P', 55), Opt(L"SELL", 'P', 50)}, true},
        {"straddle strikes 1e-11 apart", 40911, true, {Opt(L"BUY", 'C', 50), Opt(L"BUY", 'P', 50 + 1e-11)}, true},
        {"a strangle of equal strikes", 40912, true, {Opt(L"BUY", 'C', 50), Opt(L"BUY", 'P', 50)}, false},
        {"a calendar selling the later expiry of a buy", 40902, true,
         {Opt(L"SELL", 'C', 50, L"1", Far), Opt(L"BUY", 'C', 50, L"1", Near)}, false},
        {"a vertical whose anchor leg has no quote", 40913, true, {Bare(L"BUY"), Opt(L"SELL", 'C', 55)}, false},
        {"a covered call whose option has no quote", 40908, true, {Bare(L"SELL"), Stock(L"BUY")}, false},
        {"a butterfly 1-2-1", 40905, true,
         {Opt(L"BUY", 'C', 45), Opt(L"SELL", 'C', 50, L"2"), Opt(L"BUY", 'C', 55)}, true},
        {"a butterfly 1-1-1", 40905, true, {Opt(L"BUY", 'C', 45), Opt(L"SELL", 'C', 50), Opt(L"BUY", 'C', 55)}, false},
        {"an iron condor 60, 55, 45, 40", 40910, true,
         {Opt(L"BUY", 'C', 60), Opt(L"SELL", 'C', 55), Opt(L"SELL", 'P', 45), Opt(L"BUY", 'P', 40)}, true},
        {"an iron condor 55, 60, 45, 40", 40910, true,
         {Opt(L"BUY", 'C', 55), Opt(L"SELL", 'C', 60), Opt(L"SELL", 'P', 45), Opt(L"BUY", 'P', 40)}, false},
    };
    // Option data is required where a rule reads it: a bare leg fails the vertical and the covered
    // call, yet two bare legs pass as a custom spread, which reads none.
    for (const Case& c : cases)
        EXPECT_EQ(LegsMatchStrategy(c.strategy, c.buy, c.legs), c.valid) << c.what;
}

// Covers the form chosen by passing true. It keeps the low below the high for a credit and stays
// valid without an option leg.
TEST(SpreadImpliedPrices, TheGroupOrdersFormKeepsTheTotalsAndShowsAMid)
{
    // Takes the leg by value, so it changes a copy. The weight goes into Multiplier; Opt leaves
    // SharesPerContract at 100, so the mixed case below shows that this form weighs by Multiplier.
    const auto weighed = [](CSpreadLeg leg, double bid, double ask, double multiplier) {
        leg.Bid = bid;
        leg.Ask = ask;
        leg.Multiplier = multiplier;
        return leg;
    };
    // Bought 2.10 / 2.20, sold 1.00 / 1.10: 1.00 / 1.10 / 1.20.
    CSpreadLegs vertical = {weighed(Opt(L"BUY", 'C', 50), 2.10, 2.20, 100), weighed(Opt(L"SELL", 'C', 55), 1.00, 1.10, 100)};
    CImpliedPrices p = ComputeImpliedPrices(vertical, true);
    ASSERT_TRUE(p.Valid);
    EXPECT_NEAR(p.Low, 1.00, 1e-9);
    EXPECT_NEAR(p.Mid, 1.10, 1e-9);
    EXPECT_NEAR(p.High, 1.20, 1e-9);
    // A credit keeps its order: the chain's form would swap the totals.
    CSpreadLegs credit = {weighed(Opt(L"SELL", 'C', 50), 2.10, 2.20, 100), weighed(Opt(L"BUY", 'C', 55), 1.00, 1.10, 100)};
    // Selling at 2.10 / 2.20 and buying at 1.00 / 1.10 gives 1.00 - 2.20 = -1.20 for the low and
    // 1.10 - 2.10 = -1.00 for the high.
    p = ComputeImpliedPrices(credit, true);
    EXPECT_NEAR(p.Low, -1.20, 1e-9);
    EXPECT_NEAR(p.High, -1.00, 1e-9);
    // Multipliers 100 and 10 divide by 100.
    CSpreadLegs mixed = {weighed(Opt(L"BUY", 'C', 50), 2.00, 2.00, 100), weighed(Opt(L"BUY", 'C', 55), 1.00, 1.00, 10)};
    p = ComputeImpliedPrices(mixed, true);
    EXPECT_NEAR(p.Low, (200.0 + 10.0) / 100, 1e-9);
    // Without an option leg: no division and a mid of 0.
    CSpreadLegs shares = {weighed(Stock(L"BUY"), 30.00, 30.10, 1)};
    // The stock ratio of 100 still applies, so 100 x 30.00 x 1 = 3000 is an amount of money and
    // not a price per share.
    p = ComputeImpliedPrices(shares, true);
    ASSERT_TRUE(p.Valid);
    EXPECT_NEAR(p.Low, 3000, 1e-9);
    EXPECT_NEAR(p.High, 3010, 1e-9);
    // The mid is 0 although the result is valid, so a mid of 0 can't be read as a sign of an
    // invalid result.
    EXPECT_EQ(p.Mid, 0);
    EXPECT_FALSE(ComputeImpliedPrices(shares).Valid) << "the chain's form shows nothing";
}

} // namespace
