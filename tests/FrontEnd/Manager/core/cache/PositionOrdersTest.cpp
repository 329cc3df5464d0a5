#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"

#include <gtest/gtest.h>

namespace {

TEST(PositionOrders, PercentOfAQuantityWithAndWithoutRoundLots)
{
    struct Case {
        int qty, percent;
        bool roundLots;
        int want;
    };
    const Case cases[] = {
        {250, 40, true, 200},   // 100 is a lot, but 250 is not: 100 + 100
        {250, 40, false, 100},
        {-1000, 25, true, 300}, // 250 off the lots: 200 + 100
        {50, 50, true, 25},     // below one lot
        {300, 100, true, 300},  // never more than the position
        {-300, 100, false, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.qty << " " << c.percent << "% " << c.roundLots);
        EXPECT_EQ(CBaseCache::PercentOfQty(c.qty, c.percent, c.roundLots), c.want);
    }
}

struct Sent {
    char side;
    int qty;
    int priceType;
    char tif;
    char openClose;
    std::string tracking;
};

TEST(PositionOrders, APositionBecomesTheOrderThatReducesIt)
{
    CBaseCache cache;
    std::vector<Sent> sent;
    bool roundLots = true;
    cache.PositionOrders.PercentOfQuantity = [&roundLots](int qty, int percent) {
        return CBaseCache::PercentOfQty(qty, percent, roundLots);
    };
    int priced = 0;
    cache.PositionOrders.DefaultPrice = [&priced](COrderMsg& order, const CQuoteInfo*) {
        ++priced;
        order.PriceType = PriceTypes::Lmt;
    };
    cache.PositionOrders.CheckAndSend = [&sent](COrderMsg& order, CBaseFrame*, const CQuoteInfo*) {
        EXPECT_TRUE(order.IsReason(MsgReasons::Create));
        sent.push_back({order.Side, order.Qty, order.PriceType, order.Tif, order.OpenClose, order.Tracking.GetString()});
    };
    auto position = [](char instrument, int qty) {
        auto record = std::make_unique<CPositionItemEx>();
        record->Instrument = instrument;
        record->Acct = "A1";
        record->Sym = "IBM";
        record->Position = qty;
        return record;
    };
    CBaseCache::CPositionOrderRequest request;
    request.Percent = 40;
    request.TimeInForce = L"DAY";
    cache.SendPositionOrder(*position('E', 250), request, nullptr, L"Close 40%");
    roundLots = false;
    cache.SendPositionOrder(*position('E', 250), request, nullptr, L"Close 40%");
    request.Percent = 100;
    request.OnClose = true;
    cache.SendPositionOrder(*position('E', -300), request, nullptr, L"Close all");
    request.UseDefaultPrice = true;
    cache.SendPositionOrder(*position('O', -3), request, nullptr, L"Close all");
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].side, 'S');
    EXPECT_EQ(sent[0].qty, 200);
    EXPECT_EQ(sent[0].priceType, PriceTypes::Mkt);
    EXPECT_EQ(sent[0].tracking, "Close 40%");
    EXPECT_EQ(sent[1].qty, 100);
    EXPECT_EQ(sent[2].side, 'B');
    EXPECT_EQ(sent[2].qty, 300);
    EXPECT_EQ(sent[2].priceType, PriceTypes::MktClo);
    EXPECT_EQ(sent[3].qty, 3);
    EXPECT_EQ(sent[3].openClose, 'C') << "an option order always closes";
    EXPECT_EQ(sent[3].priceType, PriceTypes::Lmt);
    EXPECT_EQ(priced, 1);
}

} // namespace
