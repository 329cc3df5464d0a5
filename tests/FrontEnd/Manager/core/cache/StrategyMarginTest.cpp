// The strategy margin engine over positions: covered stock, call and put
// spreads, the remainders, the counters, and the pieces it is made of.
#include "FrontEnd/Manager/core/cache/StrategyMargin.h"

#include "MarginWorld.h"

#include <gtest/gtest.h>

namespace {

using margintest::World;

// The fixture is itself a World, so a test adds quotes and positions to its own cache and reads
// the counters through State(). The table-driven tests that run the engine build a new World for
// each case instead, so that positions and counters of one case cannot reach the next.
class StrategyMargin : public ::testing::Test, public World {
protected:
    COrderCheckState& State() { return Cache.OrderCheckState; }
};

TEST_F(StrategyMargin, StockCoversWhatItCanAndTheRestOfTheShortCallsIsNaked)
{
    Stock("XYZ", 50);
    Option("C55", "XYZ", 'C', 55);
    Position("XYZ", 'E', 300, 50);
    Position("C55", 'O', -5, 1.5);

    const double margin = MarginWithText();

    // Covered: 3 contracts at 1.50 (450) and 300 shares at 50 (15,000).
    // Naked 2: base 0.2 x 50 x 2 - 5 x 2 = 10, floor 10; 100 x 10 + premium 300.
    EXPECT_DOUBLE_EQ(margin, 450 + 15000 + 1300);
    EXPECT_NE(Text().find("\nXYZ-C55 Covered Call (Premium 50.00/1.50) 3(300,-3) ($15450.00)"), std::string::npos)
        << Text();
    EXPECT_NE(Text().find("\nC55 (Naked) -2@50.00 ($1300.00)"), std::string::npos) << Text();
    EXPECT_EQ(Text().find("XYZ (Premium)"), std::string::npos) << "no stock is left unpaired";
    // The counters count findings, not contracts: three covered contracts add one here, and the
    // two left over add one naked call.
    EXPECT_EQ(State().CoveredAfter, 1);
    EXPECT_EQ(State().NakedCallAfter, 1);
    EXPECT_EQ(State().SpreadAfter, 0);
}

TEST_F(StrategyMargin, ShortStockIsProtectedByShortPutsOfTheLatestExpiry)
{
    Stock("XYZ", 50);
    Option("P45A", "XYZ", 'P', 45, "20250117");
    // Both puts have the strike 45, so the strike cannot decide between them. The 100 short shares
    // need one contract only, and the put of March is taken before the one of January.
    Option("P45B", "XYZ", 'P', 45, "20250321");
    Position("XYZ", 'E', -100, 50);
    Position("P45A", 'O', -1, 1);
    Position("P45B", 'O', -1, 2);

    MarginWithText();

    EXPECT_NE(Text().find("\nXYZ-P45B Protective Put (Premium 50.00/2.00) 1(-100,-1)"), std::string::npos)
        << Text();
    EXPECT_EQ(State().CoveredAfter, 1);
    EXPECT_EQ(State().ShortPutAfter, 1) << "the earlier put stays unpaired";
}

TEST_F(StrategyMargin, PairsCallsOfEqualStrikeOnlyWhenTheShortOneExpiresFirst)
{
    // Both legs have the strike 50 in each case, which leaves the order of the expirations as the
    // only thing that decides whether they pair.
    struct Case {
        const char* what;
        const char* longExpiry;
        const char* shortExpiry;
        int spreads;
    };
    const Case cases[] = {
        {"the short expires earlier: a debit spread", "20250117", "20241220", 1},
        {"the long expires earlier: no pair", "20241220", "20250117", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        w.Stock("XYZ", 50);
        w.Option("CL", "XYZ", 'C', 50, c.longExpiry);
        w.Option("CS", "XYZ", 'C', 50, c.shortExpiry);
        w.Position("CL", 'O', 1, 3);
        w.Position("CS", 'O', -1, 2);
        w.MarginWithText();
        EXPECT_EQ(w.Cache.OrderCheckState.SpreadAfter, c.spreads);
        // The text is compared with the expected count in both directions: the line must be there
        // when a pair is made and must be missing when none is.
        EXPECT_EQ(w.Text().find("\nCL-CS CallBuyVertical (Sum 3.00/2.00) 1(1,-1)") != std::string::npos,
                  c.spreads == 1)
            << w.Text();
        // A short call that finds no partner falls through to the naked calls, so this count is
        // the complement of the spreads: 1 - 1 = 0 for the pair, 1 - 0 = 1 without it.
        EXPECT_EQ(w.Cache.OrderCheckState.NakedCallAfter, 1 - c.spreads);
    }
}

TEST_F(StrategyMargin, ACreditCallSpreadIsChargedTheStrikeDifferenceAndTheLongCalls)
{
    Stock("XYZ", 52);
    Option("C50", "XYZ", 'C', 50);
    Option("C55", "XYZ", 'C', 55);
    Position("C50", 'O', -2, 3);
    Position("C55", 'O', 2, 1);

    const double margin = MarginWithText();

    // 2 x 5 x 100, plus the long calls' own 2 x 1.00 x 100.
    EXPECT_DOUBLE_EQ(margin, 1000 + 200);
    EXPECT_NE(Text().find("\nC50-C55 CallSellVertical (Diff + Premium 50.00-55.00/1.00) 2(-2,2) ($1200.00)"),
              std::string::npos)
        << Text();
    EXPECT_EQ(State().SpreadAfter, 1);
    // The pair uses up both contracts of both legs, so nothing is left to be counted again as a
    // naked call or a long option.
    EXPECT_EQ(State().NakedCallAfter + State().LongOptionAfter, 0);
}

TEST_F(StrategyMargin, PutSpreadsPairDownwardsWithTheirOwnForms)
{
    Stock("XYZ", 50);
    Option("P50", "XYZ", 'P', 50);
    Option("P45", "XYZ", 'P', 45);
    Position("P50", 'O', 1, 4);
    Position("P45", 'O', -1, 2);

    const double margin = MarginWithText();

    EXPECT_DOUBLE_EQ(margin, 400 + 200); // the "Sum" rule: both premiums
    // The put form writes a dollar sign before each premium, "Sum $4.00/$2.00", where the call
    // form writes "Sum 3.00/2.00". Code that reads these texts has to expect both.
    EXPECT_NE(Text().find("\nP50-P45 PutBuyVertical (Sum $4.00/$2.00) 1(1,-1) ($600.00)"), std::string::npos)
        << Text();
}

TEST_F(StrategyMargin, TheNetRuleChargesTheDifferenceAndAccumulatesItOnTheDearerLeg)
{
    // The rule is chosen by a flag of the account. Without it a debit spread is charged the sum of
    // both premiums, which would be 300 + 100 = 400 here instead of 200.
    Account->Flags4 |= margintest::NetRule;
    Stock("XYZ", 50);
    Option("C50", "XYZ", 'C', 50);
    Option("C55", "XYZ", 'C', 55);
    CPositionItemEx* held = Position("C50", 'O', 1, 3);
    CPositionItemEx* sold = Position("C55", 'O', -1, 1);
    // With this set, the pass also writes each leg's share into its position item. The flag is
    // taken back right after the pass, and the shares stay on the items to be checked below.
    State().AccumulatePositionMargin = true;

    const double margin = MarginWithText();
    State().AccumulatePositionMargin = false;

    EXPECT_DOUBLE_EQ(margin, 200); // |300 - 100|
    EXPECT_NE(Text().find("CallBuyVertical (Net 3.00/1.00)"), std::string::npos) << Text();
    // The long leg carries its full premium and the short leg its own as a credit, so that the
    // shares add up to the charge: 300 - 100 = 200.
    EXPECT_DOUBLE_EQ(held->AccumMarginReq, 300);
    EXPECT_DOUBLE_EQ(sold->AccumMarginReq, -100);
}

TEST_F(StrategyMargin, UnpairedShortOptionsCountByTheirKind)
{
    struct Case {
        const char* what;
        const char* underlying;
        char putCall;
        // A pointer to member lets each row name the counter that it expects to grow, so one loop
        // body serves all three kinds.
        int COrderCheckState::*counter;
        int level;
    };
    const Case cases[] = {
        {"a put", "XYZ", 'P', &COrderCheckState::ShortPutAfter, 4},
        {"a call", "XYZ", 'C', &COrderCheckState::NakedCallAfter, 5},
        {"a put on an index", "$SPX", 'P', &COrderCheckState::NakedIndexAfter, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        w.Stock(c.underlying, 100);
        w.Option("OPT", c.underlying, c.putCall, 90);
        w.Position("OPT", 'O', -1, 2);
        double orders = 0;
        COrderCheckState& s = w.Cache.OrderCheckState;
        CalcStrategyMargin(w.Cache, s, c.underlying, L"A1", StrategyPass::After, nullptr, false, orders);
        EXPECT_EQ(s.*c.counter, 1);
        // The sum over the three kinds shows that the option was counted once: a put on an index
        // must not also appear as a plain short put.
        EXPECT_EQ(s.ShortPutAfter + s.NakedCallAfter + s.NakedIndexAfter, 1);
        EXPECT_EQ(s.RequiredOptionLevel, c.level) << "grown from no before count";
        // Held before as well: nothing grew, so nothing more is required.
        CalcStrategyMargin(w.Cache, s, c.underlying, L"A1", StrategyPass::Before, nullptr, false, orders);
        // The before pass has set the level back to 0 and counted the same option once. This pass
        // again finds one, and 1 against 1 is no growth, so the level stays at 0.
        CalcStrategyMargin(w.Cache, s, c.underlying, L"A1", StrategyPass::After, nullptr, false, orders);
        EXPECT_EQ(s.RequiredOptionLevel, 0);
    }
}

TEST_F(StrategyMargin, DayOpeningPositionsPairButLeaveNoRemainder)
{
    Stock("XYZ", 50);
    Option("C55", "XYZ", 'C', 55);
    Position("XYZ", 'E', 400, 50, 400);
    Position("C55", 'O', -3, 1.5, -3);

    const double margin = MarginWithText();

    // The pair's parts of today's change are 0, which stands for the whole
    // positions; the 100 shares left were not traded today.
    EXPECT_DOUBLE_EQ(margin, 20000 + 450);
    // The 3 is the number of contracts paired, while the brackets hold what was taken from today's
    // change. That is 0 for both legs, as TakeQuantity gives when the whole quantity comes from
    // the opening.
    EXPECT_NE(Text().find("Covered Call (Premium 50.00/1.50) 3(0,0)"), std::string::npos) << Text();
    EXPECT_EQ(Text().find("(Premium) "), std::string::npos) << Text();
    EXPECT_EQ(Text().find("(Naked)"), std::string::npos) << Text();
    EXPECT_EQ(State().CoveredAfter, 1);
}

TEST_F(StrategyMargin, ClosingOrdersNetAgainstThePositionsFirst)
{
    Stock("XYZ", 50);
    Option("C55", "XYZ", 'C', 55);
    Position("XYZ", 'E', 100, 50);
    Position("C55", 'O', -1, 1.5);
    COrderMsg buyBack;
    NewOption(buyBack, "C55", 'B', 1, 1.5);

    // This pass runs without the order and sees the covered call whole: 1 x 1.50 x 100 for the
    // call and 100 x 50 for the stock.
    const double before = Margin(StrategyPass::Before);
    const double after = MarginWithText(StrategyPass::After, &buyBack);

    EXPECT_DOUBLE_EQ(before, 150 + 5000);
    EXPECT_DOUBLE_EQ(after, 5000) << "the call is bought back: the stock stands alone";
    // The order only closes a position, so it brings no margin of its own; its whole effect is in
    // the figure for the positions.
    EXPECT_DOUBLE_EQ(OrdersMargin, 0);
    EXPECT_EQ(State().CoveredAfter, 0);
}

TEST_F(StrategyMargin, AnOptionWithoutAQuoteIsLeftOutAndAskedFor)
{
    Stock("XYZ", 50);
    Position("XYZ", 'E', 100, 50);
    // No Option() call goes with this position, so the cache has no quote for its symbol. The pass
    // goes on with the stock alone, 100 x 50 = 5,000, and subscribes to the option's key.
    Position("NOQUOTE", 'O', -1, 2);

    EXPECT_DOUBLE_EQ(Margin(StrategyPass::After), 5000);
    EXPECT_EQ(State().NakedCallAfter, 0);
    ASSERT_FALSE(Subscribed.empty());
    EXPECT_EQ(Subscribed.front(), CBaseCache::MakeSymbolKey(CStringA("NOQUOTE"), 'O'));
}

TEST_F(StrategyMargin, TakeQuantityTakesTodaysChangeFirst)
{
    struct Case {
        const char* what;
        int current, opening, qty;
        int take, currentAfter, openingAfter;
    };
    // The returned value is only the part taken from today's change; what comes from the opening
    // shows in the map alone. In the second case -5 takes the whole -2, the remaining -3 turns the
    // opening from -4 into -1, and the result is -2. In the last case only the sizes are compared,
    // so taking -2 from 3 leaves 3 + 2 = 5.
    const Case cases[] = {
        {"within today's change", -5, 0, -3, -3, -2, 0},
        {"beyond it: the rest from the opening", -2, -4, -5, -2, 0, -1},
        {"nothing today", 0, -3, -2, 0, 0, -1},
        {"signs are not compared", 3, 0, -2, -2, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQtyMap current{{"S", c.current}}, opening{{"S", c.opening}};
        // The call has to come before the two checks below, because it changes both maps in place.
        EXPECT_EQ(TakeQuantity(current, opening, "S", c.qty), c.take);
        EXPECT_EQ(QtyOf(current, "S"), c.currentAfter);
        EXPECT_EQ(QtyOf(opening, "S"), c.openingAfter);
    }
}

TEST_F(StrategyMargin, SelectionsBreakTiesAsTheirRulesSay)
{
    // The short one comes first in the map.
    Option("B_LONG", "XYZ", 'C', 50, "20250321");
    Option("A_SHORT", "XYZ", 'C', 50, "20250117");
    Option("UNDATED", "XYZ", 'C', 55, "");
    Option("DATED", "XYZ", 'C', 55, "20251219");
    CStrategyCall call(Cache, State(), "XYZ", L"A1", StrategyPass::None);

    const COptionPick lowest = PickLowestStrikeOption(call, {{"A_SHORT", -1}, {"B_LONG", 1}}, false);
    EXPECT_EQ(lowest.Sym, CStringA("B_LONG")) << "the long of two equal strikes first";
    EXPECT_EQ(lowest.Qty, 1);

    const COptionPick latest = PickLatestExpiryOption(call, {{"DATED", -1}, {"UNDATED", -1}}, false);
    EXPECT_EQ(latest.Sym, CStringA("UNDATED")) << "no expiration is the latest";

    // Both short candidates have the strike 55, above the long's 50, so the expiration alone
    // refuses them. A missing date counts as the latest one, hence later than the long's March.
    const COptionPick noShortLeg = FindShortLegAbove(call, {{"B_LONG", 1}, {"UNDATED", -1}}, lowest);
    EXPECT_FALSE(noShortLeg) << "an undated short never pairs against a dated long";
    const COptionPick shortLeg = FindShortLegAbove(call, {{"B_LONG", 1}, {"UNDATED", -1}, {"DATED", -1}}, lowest);
    EXPECT_FALSE(shortLeg) << "DATED expires after B_LONG";
    const COptionPick partner = FindShortLegAbove(call, {{"B_LONG", 1}, {"A_SHORT", -1}}, lowest);
    EXPECT_EQ(partner.Sym, CStringA("A_SHORT")) << "an equal strike expiring earlier";
}

TEST_F(StrategyMargin, NakedOptionRequirement)
{
    struct Case {
        const char* what;
        char putCall;
        double strike, close, last, premium;
        int settingPercent; // the underlying's symbol setting; 0: none
        bool underlyingQuote;
        double want;
    };
    // The base is 20% of the underlying's price less the amount out of the money, with a floor of
    // 10% of that price, times 100, plus the premium in dollars. The call at 110 gives 20 - 10 =
    // 10, just the floor. The put at 85 gives 20 - 15 = 5 and is raised to 10, which is 10% of the
    // price 100 and not of the strike.
    const Case cases[] = {
        {"out-of-the-money call at its floor", 'C', 110, 100, 0, 150, 0, true, 100 * 10 + 150},
        {"in-the-money call", 'C', 90, 100, 0, 150, 0, true, 100 * 20 + 150},
        {"out-of-the-money put", 'P', 85, 100, 0, 150, 0, true, 100 * 10 + 150},
        {"the last price without a close", 'C', 50, 0, 50, 0, 0, true, 100 * 10},
        {"a setting of 60% on the underlying", 'C', 100, 100, 0, 0, 60, true, 100 * 60},
        {"a setting of 50% is not enough", 'C', 100, 100, 0, 0, 50, true, 100 * 20},
        {"no quote for the underlying: the premium", 'C', 110, 0, 0, 150, 0, false, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        if (c.underlyingQuote)
            w.Stock("XYZ", c.close, c.last);
        w.Option("OPT", "XYZ", c.putCall, c.strike);
        if (c.settingPercent != 0) {
            // The setting is filed under the account and names the product XYZ with type 'E', so
            // it belongs to the underlying and not to the option being charged. A setting of 60
            // replaces the usual 20%, while 50 leaves it in force.
            auto* list = new CBaseCache::CPtrList<CRiskItem>;
            auto* setting = new CRiskItem;
            setting->Acct = "A1";
            setting->Product = "XYZ";
            setting->Type = 'E';
            setting->MarginAdj = c.settingPercent;
            list->AddTail(setting);
            w.Cache.m_mapRiskItemLists.SetAt(L"A1", list);
        }
        CStrategyCall call(w.Cache, w.Cache.OrderCheckState, "XYZ", L"A1", StrategyPass::None);
        EXPECT_DOUBLE_EQ(CalcNakedOptionMargin(call, "OPT", -1, c.premium), c.want);
    }
}

TEST_F(StrategyMargin, TheBeforePassResetsTheLevelAndTheAfterPassOnlyRaisesIt)
{
    State().RequiredOptionLevel = 5;
    State().SpreadAfter = 7;
    // There are no positions in this test, so whatever changes is the work of the pass's own
    // resetting and not of anything it counted.
    Margin(StrategyPass::Before);
    EXPECT_EQ(State().RequiredOptionLevel, 0);
    EXPECT_EQ(State().SpreadAfter, 7) << "the before pass leaves the after counters";

    State().RequiredOptionLevel = 4;
    Margin(StrategyPass::After);
    // The after pass clears its own counters before counting but does not touch the level, so a
    // level found earlier survives a pass in which nothing grew. A new check therefore has to
    // start with the before pass.
    EXPECT_EQ(State().SpreadAfter, 0);
    EXPECT_EQ(State().RequiredOptionLevel, 4);
}

} // namespace
