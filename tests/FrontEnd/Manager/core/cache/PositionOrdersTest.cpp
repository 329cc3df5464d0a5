/*
 * Checks how the cache turns held positions into closing orders. Each test replaces the callbacks
 * of PositionOrders with lambdas, so an order ends in a local list or counter, where its side,
 * size and price type can be read. A request flows from ClosePosition, or from
 * ForEachAccountPosition with an action code, through the quantity and price callbacks to
 * CheckAndSend. The first test covers the size calculation alone, the next the fields of a single
 * order, and the last two the walk over the accounts' positions, including a change to the map in
 * the middle of that walk.
 */
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The result is a size without a sign: a short of -1000 gives 300 just as a long would, since the
// side of the order is decided elsewhere. With round lots the odd part of the position goes on top
// of the rounded share, and the whole position is the upper limit.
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

// The order reaches CheckAndSend by reference, so the fields wanted after the call are copied out
// here.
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
    // Captured by reference below, so setting it to false between two calls changes the size of
    // the second order: 200 with round lots, then 100 without.
    bool roundLots = true;
    cache.PositionOrders.PercentOfQuantity = [&roundLots](int qty, int percent) {
        return CBaseCache::PercentOfQty(qty, percent, roundLots);
    };
    // Counts the calls of the pricing callback. Just one of the four requests asks for the default
    // price, so the end value must be 1.
    int priced = 0;
    cache.PositionOrders.DefaultPrice = [&priced](COrderMsg& order, const CQuoteInfo*) {
        ++priced;
        order.PriceType = PriceTypes::Lmt;
    };
    cache.PositionOrders.CheckAndSend = [&sent](COrderMsg& order, CBaseFrame*, const CQuoteInfo*) {
        EXPECT_TRUE(order.IsReason(MsgReasons::Create));
        sent.push_back({order.Side, order.Qty, order.PriceType, order.Tif, order.OpenClose, order.Tracking.GetString()});
    };
    // Returns an owning pointer. In the calls below the temporary lives until the full expression
    // ends, so the dereferenced record stays valid throughout ClosePosition.
    auto position = [](char instrument, int qty) {
        auto record = std::make_unique<CPositionItemEx>();
        record->Instrument = instrument;
        record->Acct = "A1";
        record->Sym = "IBM";
        record->Position = qty;
        return record;
    };
    CClosePosParams request;
    request.Percent = 40;
    request.Tif = L"DAY";
    cache.ClosePosition(*position('E', 250), request, nullptr, L"Close 40%");
    roundLots = false;
    cache.ClosePosition(*position('E', 250), request, nullptr, L"Close 40%");
    // The same request is reused, so settings add up. AtClose is still true in the fourth call,
    // where DefaultPrice is set as well; that order ends as Lmt, which shows that the default
    // price overrides the market-on-close type.
    request.Percent = 100;
    request.AtClose = true;
    cache.ClosePosition(*position('E', -300), request, nullptr, L"Close all");
    request.DefaultPrice = true;
    cache.ClosePosition(*position('O', -3), request, nullptr, L"Close all");
    // ASSERT rather than EXPECT, because the indexing below would run past the end of a shorter
    // list.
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

// The action codes over every account's positions in one symbol: which
// accounts get a closing order.
TEST(PositionOrders, EachAccountPositionTheActionSelectsIsClosed)
{
    CBaseCache cache;
    struct Held {
        const char* acct;
        const char* sym;
        char instrument;
        int qty;
    };
    // A3 is flat and must never get an order. A4 holds an option and A5 another symbol, so equity
    // requests for IBM leave both out.
    const Held held[] = {
        {"A1", "IBM", 'E', 300}, {"A2", "IBM", 'E', -200}, {"A3", "IBM", 'E', 0},
        {"A4", "IBM", 'O', 10},  {"A5", "MSFT", 'E', 50},
    };
    for (const Held& h : held) {
        auto* item = new CItemInfo;
        item->Acct = h.acct;
        auto* position = new CPositionItemEx;
        position->Acct = h.acct;
        position->Sym = h.sym;
        position->Instrument = h.instrument;
        position->Position = h.qty;
        item->Positions.AddTail(position);
        cache.m_mapItemInfo.SetAt(CString(h.acct), item);
    }
    std::vector<std::string> closed;
    cache.PositionOrders.CheckAndSend = [&closed](COrderMsg& order, CBaseFrame*, const CQuoteInfo*) {
        // Packs account, side and size into one string, such as "A1:S300" for selling the 300
        // shares that A1 is long.
        closed.push_back(std::string(order.Acct.GetString()) + ":" + order.Side + std::to_string(order.Qty));
    };

    struct Case {
        const char* what;
        char instrument;
        char optionType;
        const char* account;
        int code;
        std::vector<std::string> want;
    };
    // An empty account means all accounts. Codes 58 and 59 depend on the option type too: 58 acts
    // with 'P' and 59 with 'C', while 58 with 'C' selects nothing even though A4 holds a matching
    // option.
    const Case cases[] = {
        {"19 every open position", 'E', 0, "", 19, {"A1:S300", "A2:B200"}},
        {"20 the longs", 'E', 0, "", 20, {"A1:S300"}},
        {"21 the shorts", 'E', 0, "", 21, {"A2:B200"}},
        {"one account", 'E', 0, "A2", 19, {"A2:B200"}},
        {"58 with a put selector", 'O', 'P', "", 58, {"A4:S10"}},
        {"58 with a call selector acts on nothing", 'O', 'C', "", 58, {}},
        {"59 with a call selector", 'O', 'C', "", 59, {"A4:S10"}},
        {"any other code acts on nothing", 'E', 0, "", 22, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        closed.clear();
        CClosePosParams selector;
        selector.Instrument = c.instrument;
        selector.PutCall = c.optionType;
        selector.Symbol = "IBM";
        selector.Account = c.account;
        cache.ForEachAccountPosition(selector, c.code, nullptr, L"PosSum");
        // Orders arrive in the iteration order of the account map, which is not defined, so both
        // sides are compared sorted.
        std::sort(closed.begin(), closed.end());
        EXPECT_EQ(closed, c.want);
    }
}

// A check that prompts may let the cache change meanwhile: a position that
// went away before its turn gets no order.
TEST(PositionOrders, APositionGoneDuringAnEarlierCheckIsSkipped)
{
    CBaseCache cache;
    for (const char* acct : {"A1", "A2"}) {
        auto* item = new CItemInfo;
        item->Acct = acct;
        auto* position = new CPositionItemEx;
        position->Acct = acct;
        position->Sym = "IBM";
        position->Instrument = 'E';
        position->Position = 100;
        item->Positions.AddTail(position);
        cache.m_mapItemInfo.SetAt(CString(acct), item);
    }
    int sent = 0;
    cache.PositionOrders.CheckAndSend = [&](COrderMsg& order, CBaseFrame*, const CQuoteInfo*) {
        // Whichever account comes first removes the other, so the test holds for either iteration
        // order of the map.
        ++sent;
        // The other account's risk item goes while this order is checked.
        const CString other = order.Acct == "A1" ? L"A2" : L"A1";
        CItemInfo* item = nullptr;
        if (cache.m_mapItemInfo.Lookup(other, item)) {
            // The key goes before the object is deleted, so the map never holds a dangling
            // pointer. The walk that called this lambda is still running and must not use a
            // position pointer it took earlier without looking it up again.
            cache.m_mapItemInfo.RemoveKey(other);
            delete item;
        }
    };
    CClosePosParams selector;
    selector.Symbol = "IBM";
    selector.Instrument = 'E'; // a request names its instrument (none by default)
    cache.ForEachAccountPosition(selector, 19, nullptr, L"PosSum");
    EXPECT_EQ(sent, 1);
}

} // namespace
