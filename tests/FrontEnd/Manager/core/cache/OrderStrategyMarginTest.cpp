// What working orders add to the strategy margin: spread orders' legs
// against each other, single orders against the unpaired positions, and
// each order by itself.
#include "FrontEnd/Manager/core/cache/OrderStrategyMargin.h"

#include "MarginWorld.h"

#include <gtest/gtest.h>

namespace {

using margintest::World;

// Each test starts with XYZ at 52 and two calls on it, strikes 50 and 55, so C50 is in the money
// and C55 is not. The expected amounts all rest on these prices.
class OrderStrategyMargin : public ::testing::Test, public World {
protected:
    void SetUp() override
    {
        Stock("XYZ", 52);
        Option("C50", "XYZ", 'C', 50);
        Option("C55", "XYZ", 'C', 55);
    }
    COrderCheckState& State() { return Cache.OrderCheckState; }
    // An open spread order of batch `batch` on XYZ: its parent.
    void OpenSpreadParent(const char* batch)
    {
        OpenOrder("XYZ SPREAD", 'O', 'B', 1, 2, "XYZ", SpreadParentFlag, batch);
    }
    // The shared batch text ties a leg to its parent; the flag alone says only that it is a leg.
    void OpenLeg(const char* sym, char instrument, char side, int qty, double limit, const char* batch)
    {
        OpenOrder(sym, instrument, side, qty, limit, "XYZ", SpreadLegFlag, batch);
    }
    // Tests put "\n" in front of a text to match from the start of a line. Nothing marks the end,
    // so an expected line may leave out its amount.
    bool Has(const char* line) const { return Text().find(line) != std::string::npos; }
};

TEST_F(OrderStrategyMargin, ASpreadOrderPairsItsLegsOnlyWithItsParentAndTwoLegs)
{
    OpenSpreadParent("B1");
    OpenLeg("C50", 'O', 'B', 1, 3, "B1");
    OpenLeg("C55", 'O', 'S', 1, 1, "B1");

    MarginWithText(StrategyPass::After, nullptr, true);

    // Both legs' own requirements under the "Sum" rule: 300 + 100.
    EXPECT_TRUE(Has("\nC50-C55 CallBuyVertical (Sum $3.00/$1.00) 1 ($400.00)")) << Text();
    EXPECT_DOUBLE_EQ(OrdersMargin, 400);
    EXPECT_EQ(State().SpreadAfter, 1);
    EXPECT_EQ(State().NakedCallAfter, 0);
}

TEST_F(OrderStrategyMargin, AParentWithOneLegIsChargedLegByLeg)
{
    // With a single leg there is nothing to pair, so the sold call counts as naked.
    OpenSpreadParent("B1");
    OpenLeg("C55", 'O', 'S', 1, 1, "B1");

    MarginWithText(StrategyPass::After, nullptr, true);

    EXPECT_EQ(State().SpreadAfter, 0);
    EXPECT_EQ(State().NakedCallAfter, 1);
    EXPECT_TRUE(Has("\nC55 (Naked) 1@52.00")) << Text();
    EXPECT_FALSE(Has("XYZ SPREAD")) << "the parent is never charged";
}

TEST_F(OrderStrategyMargin, TheSellLegBeyondTheBuyLegIsNaked)
{
    OpenSpreadParent("B1");
    OpenLeg("C50", 'O', 'B', 3, 3, "B1");
    OpenLeg("C55", 'O', 'S', 5, 1, "B1");

    MarginWithText(StrategyPass::After, nullptr, true);

    EXPECT_TRUE(Has("\nC50-C55 CallBuyVertical (Sum $3.00/$1.00) 3 ($1200.00)")) << Text();
    // Premium 200; base 0.2 x 52 x 2 - 3 x 2 = 14.8 over the floor 10.4.
    EXPECT_TRUE(Has("\nC55 (Naked) 2@52.00 ($1680.00)")) << Text();
    // Three pairs cost 3 x 400 = 1200. The other two sold calls cost 200 premium plus 14.8 x 100 =
    // 1480, together 1680.
    EXPECT_DOUBLE_EQ(OrdersMargin, 1200 + 1680);
}

TEST_F(OrderStrategyMargin, AStockLegCoversTheSoldCallsOfItsSpread)
{
    OpenSpreadParent("B1");
    OpenLeg("XYZ", 'E', 'B', 100, 50, "B1");
    OpenLeg("C55", 'O', 'S', 2, 1, "B1");

    MarginWithText(StrategyPass::After, nullptr, true);

    // 100 shares cover one call; the other call is left naked.
    EXPECT_TRUE(Has("\nXYZ-C55 Covered Call (Premium $50.00/$1.00) 100 ($5100.00)")) << Text();
    // The shares are already charged in the covered call line, 100 x 50 + 100 = 5100, and must not
    // be charged again by themselves.
    EXPECT_FALSE(Has("XYZ (Premium)")) << Text();
    EXPECT_TRUE(Has("\nC55 (Naked) 1@52.00")) << Text();
    EXPECT_EQ(State().CoveredAfter, 1);
}

TEST_F(OrderStrategyMargin, ANewSellAboveHeldCallsIsChargedOnlyItsShortPortion)
{
    Position("C50", 'O', 2, 3);
    COrderMsg sell;
    NewOption(sell, "C55", 'S', 5, 1);

    MarginWithText(StrategyPass::After, &sell);

    // The held calls have the lower strike, so two of the five sold ones cost just their premium,
    // 2 x 1.00 x 100 = 200. The remaining three are naked at 300 + 2220 = 2520.
    EXPECT_TRUE(Has("\nC55 CallBuyVertical (Short portion only $1.00) 2 ($200.00)")) << Text();
    // Premium 300; base 0.2 x 52 x 3 - 3 x 3 = 22.2 over the floor 15.6.
    EXPECT_TRUE(Has("\nC55 (Naked) 3@52.00 ($2520.00)")) << Text();
    EXPECT_DOUBLE_EQ(OrdersMargin, 200 + 2520);
    EXPECT_EQ(State().SpreadAfter, 1);
    EXPECT_EQ(State().NakedCallAfter, 1);
}

TEST_F(OrderStrategyMargin, ANewSellBelowHeldCallsIsChargedTheStrikeDifference)
{
    Position("C55", 'O', 2, 1);
    COrderMsg sell;
    NewOption(sell, "C50", 'S', 2, 3);

    MarginWithText(StrategyPass::After, &sell);

    // Here the held calls have the higher strike, so the gap between the strikes is what is
    // charged: (55 - 50) x 100 x 2 = 1000.
    EXPECT_TRUE(Has("\nC55-C50 CallSellVertical (Short portion only 55.00-50.00) 2 ($1000.00)")) << Text();
    EXPECT_DOUBLE_EQ(OrdersMargin, 1000);
}

TEST_F(OrderStrategyMargin, HeldStockCoversANewSellOfCalls)
{
    Position("XYZ", 'E', 200, 50);
    COrderMsg sell;
    NewOption(sell, "C55", 'S', 3, 1);

    MarginWithText(StrategyPass::After, &sell);

    // 200 shares cover two of the three calls, charged at 2 x 100 = 200; the third is left naked.
    EXPECT_TRUE(Has("\nC55 Covered Call (Short portion only $1.00) 2 ($200.00)")) << Text();
    EXPECT_TRUE(Has("\nC55 (Naked) 1@52.00")) << Text();
    EXPECT_EQ(State().CoveredAfter, 1);
}

TEST_F(OrderStrategyMargin, ANewVerticalRaisesTheLevelFromItsOwnGroup)
{
    COrderMsg spread;
    NewOption(spread, "XYZ SPREAD", 'B', 1, 2);
    spread.OrderFlags2 = SpreadParentFlag;
    spread.BatchId = "NEW";
    AddLeg(spread, "C50", 'B', 1);
    AddLeg(spread, "C55", 'S', 1);

    // The pass without the order comes first and the one with it second, so the two sets of
    // counters can be compared.
    Margin(StrategyPass::Before);
    Margin(StrategyPass::After, &spread);

    EXPECT_EQ(State().SpreadBefore, 0);
    EXPECT_EQ(State().SpreadAfter, 0) << "its own pair is not counted";
    // Both spread counts are 0, so the level can't come from a difference between the passes; it
    // comes from the legs of the new order.
    EXPECT_EQ(State().RequiredOptionLevel, 3);
}

TEST_F(OrderStrategyMargin, ExcludedAndOtherAccountsOrdersAreNotCollected)
{
    COrderUpdateItem* mine = OpenOrder("C55", 'O', 'S', 1, 1);
    COrderUpdateItem* cached = OpenOrder("C50", 'O', 'S', 1, 1);
    COrderUpdateItem* theirs = OpenOrder("C50", 'O', 'S', 1, 1);
    // The account is changed through the returned pointer, which is the cache's own record, so the
    // collection sees B2.
    theirs->Acct = "B2";
    // The underlying is empty here, so the stock order has to be matched by its own symbol. ABC
    // matches neither way.
    OpenOrder("XYZ", 'E', 'B', 10, 50, "");
    OpenOrder("ABC", 'E', 'B', 10, 50, "");

    COrderRecords singles;
    const CExcludedOrders excluded{mine};
    // Each call adds to the same records, so the stock order comes first and the option second.
    for (char instrument : {'E', 'O'})
        CollectOpenSingleOrders(Cache, singles, "XYZ", "A1", instrument, &excluded);

    // An ASSERT, because the lines below index both records.
    ASSERT_EQ(singles.size(), 2u);
    EXPECT_EQ(singles[0].Sym, CStringA("XYZ"));
    EXPECT_EQ(singles[1].Sym, CStringA("C50"));
    singles[1].LvsQty = 0;
    EXPECT_EQ(cached->LvsQty, 1) << "the records are copies";
}

} // namespace
