// Group cancels on a fixture of open orders, with a sender that records
// each cancel request.
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// One open order as a table row. The members are filled by position, so a row that needs flags2
// has to spell out lvs and flags before it, as in {9, "IBM", "ACC1", 'B', Lmt, 10, 100, 0, 0x10};
// the rest keep their defaults.
struct OrderRow {
    int recordId;
    const char* sym;
    const char* acct;
    char side;
    int priceType;
    double price;
    int lvs = 100;
    int flags = 0;
    int flags2 = 0;
    const char* station = "TRADER1";
    char instrument = 'E';
};

class GroupCancels : public ::testing::Test {
protected:
    void SetUp() override
    {
        cache = std::make_unique<CBaseCache>();
        // Both names equal the default station of OrderRow, so a row counts as the trader's own
        // unless it gives another station. That matters once CxlAllByTrader is on.
        cache->StationId = L"TRADER1";
        cache->OriginPid = L"TRADER1";
        // Stands in for the order path. It only records, so a cancelled order stays in the open
        // map and the next group cancel of the same test can select it again.
        cache->SendOrder = [this](COrderMsg& order) {
            EXPECT_TRUE(order.IsReason(MsgReasons::Cancel));
            EXPECT_EQ(order.Source, 'M');
            // Id and tracking text go into one string, such as "4:AllSell", so a single comparison
            // checks both which order was picked and which group it was picked for.
            sent.push_back(std::to_string(order.RecordId) + ":" + order.Tracking.GetString());
            instruments.push_back(order.Instrument);
        };
    }
    // Files the order under one key in the instrument's map of orders and in its map of open ones.
    // Both maps hold the same pointer.
    void Add(const OrderRow& row)
    {
        auto* order = new COrderUpdateItem;
        order->RecordId = row.recordId;
        order->Sym = row.sym;
        order->Acct = row.acct;
        order->Side = row.side;
        order->PriceType = row.priceType;
        order->LmtPrice = row.price;
        order->LvsQty = row.lvs;
        order->OrderFlags = row.flags;
        order->OrderFlags2 = row.flags2;
        order->Station = row.station;
        order->Instrument = row.instrument;
        CString key;
        // The map's count makes the key unique even for rows that share a record id; the row with
        // id 0 in the first test, added after eight others, becomes "0-8". The cast is needed
        // because GetCount returns a pointer-sized integer while %d reads an int.
        key.Format(L"%d-%d", row.recordId, static_cast<int>(cache->GetOrderMap(row.instrument)->GetCount()));
        cache->GetOrderMap(row.instrument)->SetAt(key, order);
        cache->GetOpenOrderMap(row.instrument)->SetAt(key, order);
    }
    // The requests since the last call, sorted (a map's walk has no order).
    std::vector<std::string> Sent()
    {
        std::vector<std::string> out = sent;
        // The sort is by text, not by number: "12:All" comes before "1:All" because '2' sorts
        // below ':'. Expected lists have to be written in that order.
        std::sort(out.begin(), out.end());
        sent.clear();
        return out;
    }
    void AddSwipe(const char* sym, const char* acct, char side)
    {
        auto* swipe = new CSwipeOrder;
        swipe->Sym = sym;
        swipe->Acct = acct;
        swipe->Side = side;
        // The key is symbol, dash, account and side, for example "IBM-ACC1B". A test that looks a
        // swipe up has to build the same text.
        cache->m_mapSwipeOrders.SetAt(CString(sym) + L"-" + CString(acct) + CString(side, 1), swipe);
    }

    std::unique_ptr<CBaseCache> cache;
    std::vector<std::string> sent;
    std::vector<char> instruments;
};

constexpr int Mkt = PriceTypes::Mkt;
constexpr int Lmt = PriceTypes::Lmt;

TEST_F(GroupCancels, SideGroupsAndTheOrderFilter)
{
    // Rows 1 to 7 carry the seven side letters on one symbol. The cases below show how they group:
    // B, C and M as buys, S and P as sells, T and E as shorts.
    Add({1, "IBM", "ACC1", 'B', Lmt, 10});
    Add({2, "IBM", "ACC1", 'C', Lmt, 10});
    Add({3, "IBM", "ACC2", 'M', Lmt, 10});
    Add({4, "IBM", "ACC1", 'S', Lmt, 11});
    Add({5, "IBM", "ACC1", 'P', Lmt, 11});
    Add({6, "IBM", "ACC1", 'T', Lmt, 11});
    Add({7, "IBM", "ACC1", 'E', Lmt, 11});
    Add({8, "MSFT", "ACC1", 'B', Lmt, 20});
    Add({0, "IBM", "ACC1", 'B', Lmt, 10});                       // not accepted yet
    Add({9, "IBM", "ACC1", 'B', Lmt, 10, 100, 0, 0x10});         // OrderFlags2 0x10
    Add({10, "IBM", "ACC1", 'B', Lmt, 10, 100, 0, 0x800000});    // OrderFlags2 0x800000
    Add({11, "IBM", "ACC1", 'B', Lmt, 10, 0});                   // nothing left
    // Another station's order, which the side groups do select as long as CxlAllByTrader is off.
    // This is why 12 turns up among the buys.
    Add({12, "IBM", "ACC1", 'B', Lmt, 10, 100, 0, 0, "TRADER2"});
    struct Case {
        const char* what;
        const wchar_t* sym;
        char code;
        const wchar_t* acct;
        const wchar_t* text;
        std::vector<std::string> want;
    };
    // The code picks the group: ';' takes all sides, '<' buys, '=' sells, '>' shorts and '?' sells
    // with shorts. An empty symbol or account does not filter, and an empty text lets the group
    // supply the tracking text. Rows 0, 9, 10 and 11 appear in no list.
    const Case cases[] = {
        {"everything cancelable, tracked All", L"", ';', L"", L"",
         {"12:All", "1:All", "2:All", "3:All", "4:All", "5:All", "6:All", "7:All", "8:All"}},
        {"the buys of a symbol", L"IBM", '<', L"", L"", {"12:AllBuy", "1:AllBuy", "2:AllBuy", "3:AllBuy"}},
        {"the buys of one account", L"IBM", '<', L"ACC1", L"", {"12:AllBuy", "1:AllBuy", "2:AllBuy"}},
        {"sells", L"IBM", '=', L"", L"", {"4:AllSell", "5:AllSell"}},
        {"shorts", L"IBM", '>', L"", L"", {"6:AllShort", "7:AllShort"}},
        {"sells and shorts", L"IBM", '?', L"", L"",
         {"4:AllSellAndShort", "5:AllSellAndShort", "6:AllSellAndShort", "7:AllSellAndShort"}},
        {"the caller's own text", L"MSFT", ';', L"", L"CxlIfLong", {"8:CxlIfLong"}},
        {"an unknown code selects nothing", L"IBM", 'x', L"", L"", {}},
        {"symbols compare case by case", L"ibm", ';', L"", L"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cache->CancelOrdersBySide(c.sym, c.code, c.acct, 'E', nullptr, nullptr, c.text);
        EXPECT_EQ(Sent(), c.want);
    }
    // Sent() does not clear instruments, so this covers the requests of all the cases above.
    EXPECT_TRUE(std::all_of(instruments.begin(), instruments.end(), [](char i) { return i == 'E'; }));

    // Only the trader's own orders while group cancels are restricted.
    cache->CxlAllByTrader = true;
    cache->CancelOrdersBySide(L"IBM", '<', L"", 'E', nullptr, nullptr, L"");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"1:AllBuy", "2:AllBuy", "3:AllBuy"}));
    // Has to be off again before the next step, which expects order 12 of the other station.
    cache->CxlAllByTrader = false;

    // The order being replaced stays.
    COrderMsg replace;
    replace.SetReason(MsgReasons::Replace);
    replace.RecordId = 2;
    // Order 2 is left out as the one being replaced and order 3 by the account filter, which
    // leaves 1 and 12 of the four buys.
    cache->CancelOrdersBySide(L"IBM", '<', L"ACC1", 'E', &replace, nullptr, L"");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"12:AllBuy", "1:AllBuy"}));

    // LvsQty is not tested when every order goes.
    cache->CancelAllOrdersOfInstrument('E');
    const std::vector<std::string> all = Sent();
    EXPECT_NE(std::find(all.begin(), all.end(), "11:AllOrders"), all.end());
    EXPECT_EQ(std::find(all.begin(), all.end(), "9:AllOrders"), all.end());
    // Ten are rows 1 to 8 plus 11, which has nothing left, and 12 from the other station. The
    // unaccepted row 0 and the flagged rows 9 and 10 make up the thirteen.
    EXPECT_EQ(all.size(), 10u);

    // An instrument without orders, or without a map, is a no-operation.
    cache->CancelOrdersBySide(L"", ';', L"", 'O', nullptr, nullptr, L"");
    cache->CancelOrdersBySide(L"", ';', L"", 'Z', nullptr, nullptr, L"");
    cache->CancelAllOrdersOfInstrument('Z');
    EXPECT_TRUE(Sent().empty());
}

// Given a list, the cancel puts the selected orders in it instead of sending requests. The swipes
// are removed in either mode, so a caller that only wants to collect still changes the cache.
TEST_F(GroupCancels, CollectingSendsNothingButStillRemovesSwipes)
{
    Add({1, "IBM", "ACC1", 'B', Lmt, 10});
    Add({2, "IBM", "ACC1", 'S', Lmt, 11});
    AddSwipe("IBM", "ACC1", 'B');
    AddSwipe("IBM", "ACC1", 'S');
    AddSwipe("MSFT", "ACC1", 'B');
    CList<COrderUpdateItem*> collected;
    cache->CancelOrdersBySide(L"IBM", '<', L"", 'E', nullptr, &collected, L"");
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(collected.GetCount(), 1);
    EXPECT_EQ(collected.GetHead()->RecordId, 1);
    EXPECT_EQ(cache->m_mapSwipeOrders.GetCount(), 2);
    CSwipeOrder* left = nullptr;
    // The count alone would not tell which swipe went. The key shows it was the IBM buy, matched
    // by side as well as symbol.
    EXPECT_FALSE(cache->m_mapSwipeOrders.Lookup(L"IBM-ACC1B", left));

    // Both orders are still open here, since collecting order 1 did not take it out of the maps.
    cache->CancelAllOrders();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"1:AllOrders", "2:AllOrders"}));
    EXPECT_EQ(cache->m_mapSwipeOrders.GetCount(), 0);
}

// The best buy is the highest and the best sell the lowest price; outside is the reverse on each
// side. Orders that tie at that price are cancelled together. Code '6' works on both sides, '7' on
// buys and '8' on sells.
TEST_F(GroupCancels, BestAndOutsideOrdersWithMarketOrdersAndTies)
{
    Add({1, "IBM", "A", 'B', Lmt, 10.00});
    Add({2, "IBM", "A", 'B', Lmt, 10.00000000001});   // within 1e-10 of 10.00
    Add({3, "IBM", "A", 'B', Lmt, 9.50});
    Add({4, "IBM", "A", 'S', Lmt, 11.00});
    Add({5, "IBM", "A", 'T', Lmt, 12.00});
    // The next three rows would change the answers if they were counted: 6 at price 0 would become
    // the lowest buy and so the outside one, 7 would beat the limits as a market buy, and 8 at
    // 10.5 would be the highest buy.
    Add({6, "IBM", "A", 'B', Lmt, 0});                // no price: skipped
    Add({7, "IBM", "A", 'B', Mkt, 0, 100, 0x20000});  // a trailing stop: skipped
    Add({8, "IBM", "A", 'B', 7, 10.5});               // another price type: skipped
    Add({9, "", "A", 'B', Lmt, 5});

    cache->CancelBestOrders(L"IBM", 'E', '6');
    EXPECT_EQ(Sent(), (std::vector<std::string>{"1:AllBest", "2:AllBest", "4:AllBest"}));
    cache->CancelBestOrders(L"IBM", 'E', '7');
    EXPECT_EQ(Sent(), (std::vector<std::string>{"1:AllBest", "2:AllBest"}));
    cache->CancelBestOrders(L"IBM", 'E', '8');
    EXPECT_EQ(Sent(), (std::vector<std::string>{"4:AllBest"}));
    // Buys run from 9.50 to 10.00 and sells from 11.00 to 12.00, so 3 and 5 are furthest out. The
    // 'T' order competes with the 'S' order as a sell.
    cache->CancelOutsideOrders(L"IBM", 'E');
    EXPECT_EQ(Sent(), (std::vector<std::string>{"3:AllOutside", "5:AllOutside"}));
    // An empty symbol selects only the orders without one.
    cache->CancelBestOrders(L"", 'E', '6');
    EXPECT_EQ(Sent(), (std::vector<std::string>{"9:AllBest"}));

    // A buy market order beats every buy limit for the best and loses for
    // the outside; a sell market order counts as 0.
    Add({10, "IBM", "A", 'B', Mkt, 0});
    Add({11, "IBM", "A", 'S', Mkt, 0});
    cache->CancelBestOrders(L"IBM", 'E', '6');
    EXPECT_EQ(Sent(), (std::vector<std::string>{"10:AllBest", "11:AllBest"}));
    cache->CancelOutsideOrders(L"IBM", 'E');
    // Unchanged by the two market orders: the sell at 0 cannot exceed 12.00, and the market buy
    // ranks above the limits, so 9.50 is still the lowest buy.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"3:AllOutside", "5:AllOutside"}));
}

// With no limit sell present the highest sell price is 0, and both market orders tie at it.
TEST_F(GroupCancels, ASellMarketOrderIsOutsideOnlyWhenEverySellIsOne)
{
    Add({1, "IBM", "A", 'S', Mkt, 0});
    Add({2, "IBM", "A", 'S', Mkt, 0});
    cache->CancelOutsideOrders(L"IBM", 'E');
    EXPECT_EQ(Sent(), (std::vector<std::string>{"1:AllOutside", "2:AllOutside"}));
}

TEST_F(GroupCancels, SatelliteTextsAndTheFirstOrLastOrder)
{
    struct Case {
        const wchar_t* text;
        bool ok;
        const wchar_t* sym;
        const wchar_t* acct;
        char instrument;
    };
    // The piece after the last underscore is the instrument, the first piece the symbol and a
    // middle piece, if there is one, the account. "IBM_E" therefore succeeds with an empty
    // account.
    const Case cases[] = {
        {L"IBM_ACC1_E", true, L"IBM", L"ACC1", 'E'},
        {L"IBM_E", true, L"IBM", L"", 'E'},
        {L"IBM_AB_O", true, L"IBM", L"AB", 'O'},
        {L"IBME", false, L"", L"", 0},
        {L"I_E", false, L"", L"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.text).GetString());
        CString sym, acct;
        char instrument = 0;
        EXPECT_EQ(CBaseCache::ParseCancelRequestText(c.text, sym, acct, instrument), c.ok);
        // The outputs are compared only after a successful parse; what a refused text leaves in
        // them is not part of the contract tested here.
        if (c.ok) {
            EXPECT_EQ(sym, CString(c.sym));
            EXPECT_EQ(acct, CString(c.acct));
            EXPECT_EQ(instrument, c.instrument);
        }
    }

}

// True picks the highest record id and false the lowest among the eligible orders 7, 3 and 9. The
// other rows have ids that would win at one end if their filter failed: 11, 12 and 15 at the top,
// 0, 1 and 2 at the bottom.
TEST_F(GroupCancels, FirstOrLastCancelsOneOpenOrderOfTheSymbol)
{
    Add({7, "IBM", "A", 'B', Lmt, 10});
    Add({3, "IBM", "B", 'S', Lmt, 11});
    Add({9, "IBM", "A", 'T', Mkt, 0});
    Add({12, "IBM", "A", 'B', Lmt, 10, 0});              // nothing left
    Add({11, "IBM", "A", 'B', Lmt, 10, 100, 0, 0x10});   // flagged
    Add({2, "IBM", "A", 'B', Lmt, 10, 100, 0, 0, "T2"}); // another trader's, with the setting on
    Add({0, "IBM", "A", 'B', Lmt, 10});                  // not accepted yet
    Add({1, "MSFT", "A", 'B', Lmt, 10});
    Add({15, "IBM", "A", 'B', Lmt, 10, 100, 0, 0, "TRADER1", 'F'});
    cache->CxlAllByTrader = true;
    std::vector<CString> logged;
    cache->WriteLog = [&](const CString& line) { logged.push_back(line); };
    EXPECT_TRUE(cache->CancelFirstLastOrder(L"IBM", 'E', true));
    // Nothing follows the colon because this cancel carries no tracking text, unlike the group
    // cancels.
    EXPECT_EQ(Sent(), std::vector<std::string>{"9:"});
    EXPECT_TRUE(cache->CancelFirstLastOrder(L"IBM", 'E', false));
    EXPECT_EQ(Sent(), std::vector<std::string>{"3:"});
    EXPECT_TRUE(logged.empty());
    // None of the symbol open: nothing sent, and the log says so.
    EXPECT_FALSE(cache->CancelFirstLastOrder(L"AAPL", 'E', true));
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].Find(L"AAPL"), -1);
}

} // namespace
