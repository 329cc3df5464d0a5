// The account's total strategy margin: its positions', each underlying
// once, and what each open order adds; and an order's price by its type.
#include "FrontEnd/Manager/core/cache/MarginCalculation.h"

#include "FrontEnd/Manager/core/cache/OrderStrategyMargin.h"
#include "MarginWorld.h"

#include <gtest/gtest.h>

namespace {

using margintest::World;

// World's constructor has built the account before SetUp runs, so SetUp can add to it: XYZ closing
// at 52 and two calls on it, struck at 50 and 55.
class AccountTotalMargin : public ::testing::Test, public World {
protected:
    void SetUp() override
    {
        // Open orders add nothing to the total without this flag;
        // OpenOrdersCountOnlyWhenTheAccountSaysSo clears it again.
        Account->Flags |= margintest::OpenOrdersCount;
        Stock("XYZ", 52);
        Option("C50", "XYZ", 'C', 50);
        Option("C55", "XYZ", 'C', 55);
    }
    double Total() { return CalcAccountTotalMargin(Cache, Cache.OrderCheckState, Item); }
};

TEST_F(AccountTotalMargin, AnOpenOrderKeepsWhatItAddsInCents)
{
    COrderUpdateItem* order = OpenOrder("XYZ", 'E', 'B', 1, 12.345, "");
    // 77 is a stale value: the pass has to overwrite it, not add to it.
    order->MarginCents = 77;

    EXPECT_DOUBLE_EQ(Total(), 12.345);
    // 12.345 is 1,234.5 cents; the half cent is dropped here, while the total keeps it.
    EXPECT_EQ(order->MarginCents, 1234);
}

TEST_F(AccountTotalMargin, AnOrderThatLowersTheMarginKeepsNoCents)
{
    Position("XYZ", 'E', 100, 50);
    Position("C55", 'O', -1, 1);
    // Buying the call back would leave the bare stock at 5,000, less than the 5,100 of the covered
    // position. Such an order takes nothing off the total, and its cents become 0 instead of a
    // negative amount.
    COrderUpdateItem* buyBack = OpenOrder("C55", 'O', 'B', 1, 1);
    buyBack->MarginCents = 77;

    // The positions: covered, 100 + 5,000.
    EXPECT_DOUBLE_EQ(Total(), 5100);
    EXPECT_EQ(buyBack->MarginCents, 0);
}

TEST_F(AccountTotalMargin, ASpreadsMarginGoesToItsParent)
{
    // Batch B1 ties the parent to its two legs. Their 400 equals the legs at their own limits, 3 x
    // 100 + 1 x 100, not the parent's 2 x 100. The single order has no batch, so its 2 x 3 x 100 =
    // 600 stays its own although it is in C50 too.
    COrderUpdateItem* parent = OpenOrder("XYZ SPREAD", 'O', 'B', 1, 2, "XYZ", SpreadParentFlag, "B1");
    COrderUpdateItem* buy = OpenOrder("C50", 'O', 'B', 1, 3, "XYZ", SpreadLegFlag, "B1");
    COrderUpdateItem* sell = OpenOrder("C55", 'O', 'S', 1, 1, "XYZ", SpreadLegFlag, "B1");
    COrderUpdateItem* single = OpenOrder("C50", 'O', 'B', 2, 3);

    EXPECT_DOUBLE_EQ(Total(), 400 + 600);
    EXPECT_EQ(parent->MarginCents, 40000);
    EXPECT_EQ(buy->MarginCents, 0);
    EXPECT_EQ(sell->MarginCents, 0);
    EXPECT_EQ(single->MarginCents, 60000);
}

TEST_F(AccountTotalMargin, OpenOrdersCountOnlyWhenTheAccountSaysSo)
{
    Account->Flags &= ~margintest::OpenOrdersCount;
    COrderUpdateItem* order = OpenOrder("XYZ", 'E', 'B', 10, 50, "");

    EXPECT_DOUBLE_EQ(Total(), 0);
    EXPECT_EQ(order->MarginCents, 0);
}

TEST_F(AccountTotalMargin, PositionsAccumulateTheirRequirementsAfresh)
{
    CPositionItemEx* stock = Position("XYZ", 'E', 100, 50);
    CPositionItemEx* call = Position("C55", 'O', -3, 1);
    CPositionItemEx* other = Position("ABC", 'E', 10, 20);
    // What an earlier pass left, here 999, must vanish, or each recalculation would pile up on the
    // last.
    stock->AccumMarginReq = call->AccumMarginReq = other->AccumMarginReq = 999;

    const double total = Total();

    // Covered 1 (5,000 + 100); 2 naked: premium 200, base 0.2 x 52 x 2 - 6
    // = 14.8, so 1,480 + 200; ABC 200.
    EXPECT_DOUBLE_EQ(total, 5100 + 1680 + 200);
    EXPECT_DOUBLE_EQ(stock->AccumMarginReq, 5000);
    // The short call carries both parts: 100 for the contract covered by the 100 shares and 1,680
    // for the two naked ones.
    EXPECT_DOUBLE_EQ(call->AccumMarginReq, 100 + 1680);
    EXPECT_DOUBLE_EQ(other->AccumMarginReq, 200);
    EXPECT_FALSE(Cache.OrderCheckState.AccumulatePositionMargin);
    EXPECT_DOUBLE_EQ(CalcAccountTotalMargin(Cache, Cache.OrderCheckState, nullptr), 0);
}

TEST(OrderPriceByType, MarketTypesTakeTheSidesQuoteStopsTheStopOthersTheLimit)
{
    struct Case {
        const char* what;
        int priceType;
        char side;
        double want;
    };
    // The four prices differ, so a result tells which field it came from. The side comes from the
    // argument; the order's own is not set here.
    const Case cases[] = {
        {"market buy: the ask", PriceTypes::Mkt, 'B', 10.2},
        {"market on close cover: the ask", PriceTypes::MktClo, 'C', 10.2},
        {"market-to-limit sell: the bid", PriceTypes::Mtl, 'S', 10.1},
        {"stop: the stop price", PriceTypes::LmtStp, 'B', 9.5},
        {"limit: the limit", PriceTypes::Lmt, 'S', 10.0},
        {"pegged: the limit", PriceTypes::Pegged, 'B', 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderMsg order;
        order.PriceType = c.priceType;
        order.AskPrice = 10.2;
        order.BidPrice = 10.1;
        order.StpPrice = 9.5;
        order.LmtPrice = 10.0;
        EXPECT_DOUBLE_EQ(GetOrderPriceByType(order, c.side), c.want);
    }
}

} // namespace
