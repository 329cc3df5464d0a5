// The cache's orders: the update table of StoreOrderUpdate, the marks that
// cancel and release, the lookups and counts.
#include "CacheTestSupport.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fixture that gives each test a fresh cache and replaces three of its callbacks with lambdas.
// What the cache sends is written to `sent` as text, so a test can compare the exact sequence of
// cancels and releases.
class OrderCache : public cachetest::WorkingFolder {
protected:
    void SetUp() override
    {
        // The cache lives strictly inside the base fixture's span: the base is set up before the
        // cache is made and torn down after the cache is gone.
        WorkingFolder::SetUp();
        cache = std::make_unique<CBaseCache>();
        // Written as tracking text, record number and symbol. A cancel of order 11 without a
        // symbol reads "CxlIfLong:11:", with nothing after the last colon.
        cache->SendOrder = [this](COrderMsg& order) {
            sent.push_back(std::string(order.Tracking.GetString()) + ":" + std::to_string(order.RecordId) + ":"
                           + order.Sym.GetString());
        };
        // The "released " prefix tells a queued order from a cancel. Both go to the same vector,
        // so their relative order can be checked too.
        cache->SendQueuedOrder = [this](COrderMsg& order) {
            sent.push_back("released " + std::string(order.Tracking.GetString()) + ":" + order.Sym.GetString());
        };
        // Copies just these five fields. The Status 13 and the LvsQty 100 that a test expects of a
        // sent order are not set here.
        cache->CopyOrderToItem = [](COrderUpdateItem* item, const COrderMsg* order) {
            item->Acct = order->Acct;
            item->Sym = order->Sym;
            item->Side = order->Side;
            item->Qty = order->Qty;
            item->TempId = order->TempId;
        };
    }
    void TearDown() override
    {
        // `sent` is declared after `cache`, so plain member destruction would end the vector
        // first. Resetting the cache here means its callbacks can't reach a vector that no longer
        // exists.
        cache.reset();
        WorkingFolder::TearDown();
    }

    // Builds an update for account A1, symbol IBM, side 'S'; tests overwrite what should differ.
    // It doesn't set the instrument, which goes to StoreOrderUpdate as a separate argument.
    COrderUpdateMsg Update(int recordId, int lvs, const char* tempId = "", char action = 'C', int status = 2)
    {
        COrderUpdateMsg u;
        u.RecordId = recordId;
        u.LvsQty = lvs;
        u.TempId = tempId;
        u.Action = action;
        u.Status = status;
        u.Acct = "A1";
        u.Sym = "IBM";
        u.Side = 'S';
        return u;
    }
    // `map` 0 asks the map of all orders, any other value the map of open ones. The key is a
    // TempId or a record number as decimal text. The map pointer is used directly, so the
    // instrument must be one the cache has maps for.
    bool Has(int map, char instrument, const wchar_t* key)
    {
        COrderUpdateItem* record = nullptr;
        auto* m = map == 0 ? cache->GetOrderMap(instrument) : cache->GetOpenOrderMap(instrument);
        return m->Lookup(key, record) != FALSE;
    }

    std::unique_ptr<CBaseCache> cache;
    std::vector<std::string> sent;
};

TEST_F(OrderCache, StoresUpdatesAsTheTableSays)
{
    cache->OrderListState('E')[1] = true; // the list is loaded: sent orders are filed
    COrderMsg order;
    order.TempId = "T1";
    order.Acct = "A1";
    order.Sym = "IBM";
    order.Side = 'S';
    order.Qty = 100;
    // The order has only its TempId so far, so "T1" is its key until an update brings the record
    // number.
    COrderUpdateItem* sentRecord = cache->StoreSentOrder(order);
    ASSERT_NE(sentRecord, nullptr);
    EXPECT_EQ(sentRecord->Status, 13);
    EXPECT_EQ(sentRecord->LvsQty, 100);
    EXPECT_TRUE(Has(1, 'E', L"T1"));

    struct Case {
        const char* what;
        COrderUpdateMsg update;
        int wantStatus;
        bool inAll, inOpen;
    };
    // The rows run in sequence on one record, so each starts from the result of the row before and
    // can't be reordered. Row 2 sends status 17 and still wants the 0 that row 1 stored; the last
    // row sends 4 and still wants 2.
    std::vector<Case> cases = {
        {"the first update moves TempId to \"%d\" in both maps", Update(7, 100, "T1", 'C', 0), 0, true, true},
        {"Statused keeps the status", Update(7, 60, "", 'C', 17), 0, true, true},
        {"LvsQty 0 leaves the open map", Update(7, 0, "", 'C', 2), 2, true, false},
        {"LvsQty 0 again leaves it out", Update(7, 0, "", 'C', 2), 2, true, false},
        {"LvsQty above 0 files it there again", Update(7, 40, "", 'C', 2), 2, true, true},
        {"LvsQty above 0 again keeps it there", Update(7, 30, "", 'C', 2), 2, true, true},
        {"'D' leaves both maps", Update(7, 0, "", 'D', 4), 2, false, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderUpdateItem* record = cache->StoreOrderUpdate(c.update, 'E');
        ASSERT_EQ(record, sentRecord); // the same record throughout: windows keep their pointer
        EXPECT_EQ(record->Status, c.wantStatus);
        EXPECT_EQ(Has(0, 'E', L"7"), c.inAll);
        EXPECT_EQ(Has(1, 'E', L"7"), c.inOpen);
        if (c.inOpen) {
            COrderUpdateItem* open = nullptr;
            cache->GetOpenOrderMap('E')->Lookup(L"7", open);
            EXPECT_EQ(open, sentRecord) << "the open map names the record itself";
        }
        // The old key has to be gone from the first update on. If "T1" stayed beside "7", one
        // order would be listed twice.
        EXPECT_FALSE(Has(0, 'E', L"T1"));
        EXPECT_FALSE(Has(1, 'E', L"T1"));
    }
    // Deleted, and alive in the deleted list until shut-down.
    ASSERT_EQ(cache->m_listDeletedOrders.GetCount(), 1);
    EXPECT_EQ(cache->m_listDeletedOrders.GetHead(), sentRecord);
    EXPECT_EQ(sentRecord->RecordId, 7);
    // The deletion takes back the one that the order had added to its account's counter.
    EXPECT_EQ(cache->GetAccountOrderCount(L"A1"), 0);
    // 'Z' has no order maps, so the update is refused with a null result.
    EXPECT_EQ(cache->StoreOrderUpdate(Update(8, 1), 'Z'), nullptr);
}

TEST_F(OrderCache, AMarkedOrderIsCancelledAndTheQueueWaitsForTheLastMark)
{
    cache->OrderListState('E')[1] = true;
    for (const char* temp : {"T1", "T2"}) {
        COrderMsg order;
        order.TempId = temp;
        order.Acct = "A1";
        order.Sym = "IBM";
        order.Side = 'S';
        order.Qty = 100;
        cache->StoreSentOrder(order);
    }
    // The pre-trade checks mark both sells for cancelling.
    EXPECT_EQ(cache->MarkOpenOrdersBySide("IBM", "A1", '>'), 0);
    // The result is the number of orders marked. Both orders have side 'S', which '=' selects here
    // and '>' above does not.
    EXPECT_EQ(cache->MarkOpenOrdersBySide("IBM", "A1", '='), 2);
    auto* queued = new COrderMsg;
    queued->Acct = "A1";
    queued->Sym = "IBM";
    queued->Tracking = "Queued";
    // The list owns its messages, which is why the order is made with new and not deleted by the
    // test.
    cache->m_listSwipeOrderMsgs.AddTail(queued);

    // The first acknowledged order is cancelled at once; the second still
    // holds its mark, so the queue waits.
    cache->StoreOrderUpdate(Update(11, 100, "T1", 'C', 0), 'E');
    // Marking alone sent nothing. The cancel names the order by record number, which first becomes
    // known with this update, so 11 appears here and not T1.
    EXPECT_EQ(sent, (std::vector<std::string>{"CxlIfLong:11:"}));
    // The second's cancel leaves no mark: the queued order goes.
    cache->StoreOrderUpdate(Update(12, 100, "T2", 'C', 0), 'E');
    // The second cancel stands before the release: the queued order must not go out ahead of the
    // cancels it waited for.
    EXPECT_EQ(sent, (std::vector<std::string>{"CxlIfLong:11:", "CxlIfLong:12:", "released Queued:IBM"}));
    EXPECT_TRUE(cache->m_listSwipeOrderMsgs.IsEmpty());
}

TEST_F(OrderCache, QueuedOrdersWaitWhileAnotherMarkedOrderIsOpen)
{
    COrderUpdateItem* open = cache->StoreOrderUpdate(Update(20, 100), 'E');
    ASSERT_NE(open, nullptr);
    // An entry of 0 is not yet a mark, so the next call still finds order 20 and marks it.
    cache->m_mapIntA.SetAt(L"20", 0);
    EXPECT_EQ(cache->MarkOpenOrdersBySide("IBM", "A1", '='), 1);
    EXPECT_EQ(cache->MarkOpenOrdersBySide("IBM", "A1", '<'), 0); // no such group for marks
    EXPECT_TRUE(cache->HasMarkedOpenOrder("IBM", "A1"));
    cache->OrderListState('E')[1] = true;
    COrderMsg order;
    order.TempId = "T9";
    order.Acct = "A1";
    order.Sym = "IBM";
    cache->StoreSentOrder(order);
    // The mark is written by hand under the temporary key, because T9 was filed after the marking
    // call and was given no side to be selected by.
    cache->m_mapIntA.SetAt(L"T9", 1);
    auto* queued = new COrderMsg;
    queued->Acct = "A1";
    queued->Sym = "IBM";
    queued->Tracking = "Queued";
    cache->m_listSwipeOrderMsgs.AddTail(queued);
    // The update moves T9 to record number 21, and the mark set under the temporary key still
    // leads to the cancel.
    cache->StoreOrderUpdate(Update(21, 100, "T9", 'C', 0), 'E');
    // Order 20 is still marked and open: the queue waits.
    EXPECT_EQ(sent, (std::vector<std::string>{"CxlIfLong:21:"}));
    EXPECT_EQ(cache->m_listSwipeOrderMsgs.GetCount(), 1);
}

TEST_F(OrderCache, LooksUpCountsAndSumsOrders)
{
    // The instrument is given once on the list, not on the items, yet order 6 is later found with
    // instrument 'F'.
    COrderListRplyMsg list;
    list.Instrument = 'F';
    for (int id : {5, 6}) {
        auto* item = new COrderUpdateItem;
        item->RecordId = id;
        item->Acct = "A1";
        item->Sym = "ESH4";
        // Order 5 has 3 left and order 6 has none, so the sums below can tell what counts finished
        // children from what counts open quantity.
        item->LvsQty = id == 5 ? 3 : 0;
        item->ParentRecordId = 7;
        item->CumExecQty = 10;
        item->Qty = 20;
        list.AddOrderUpdateItem(item);
    }
    // The result is a record number, not a count: the list has two items, and 6 is both the last
    // and the highest number in it.
    EXPECT_EQ(cache->StoreOrderList(list), 6);
    cache->StoreOrderUpdate(Update(5, 1), 'E'); // an equity order under the same number
    // A record number can occur under more than one instrument. For 5 the equity order is
    // preferred to the future; 6 exists only as a future, so the search has to go on to that map.
    EXPECT_EQ(cache->FindOrderByNumber(5)->Instrument, 'E');
    EXPECT_EQ(cache->FindOrderByNumber(6)->Instrument, 'F');
    // Executed and ordered quantity include the finished child: 10 + 10 = 20 and 20 + 20 = 40.
    EXPECT_EQ(cache->SumChildExecQty(7, 'F'), 20);
    EXPECT_EQ(cache->SumChildOrderQty(7, 'F'), 40);
    // The second argument names a child to leave out. Without order 5 only the 0 of order 6
    // remains; with 0 nothing is left out and the sum is 3 + 0 = 3.
    EXPECT_EQ(cache->SumChildLeavesQty(7, 5, 'F'), 0);
    EXPECT_EQ(cache->SumChildLeavesQty(7, 0, 'F'), 3);
    // An instrument without maps gives a sum of 0 instead of failing.
    EXPECT_EQ(cache->SumChildExecQty(7, 'Z'), 0);
    // The counter runs across instruments: two futures from the list and one equity order from the
    // update.
    EXPECT_EQ(cache->GetAccountOrderCount(L"A1"), 3);
    EXPECT_TRUE(cache->HasOpenOrderForAccount("A1"));

    // A reject keeps its text up to the colon; the next update clears it.
    COrderUpdateMsg reject = Update(9, 0);
    reject.Type = 'O';
    reject.SubType = 'J';
    reject.LogMsg = "Rejected: no shares";
    cache->StoreOrderUpdate(reject, 'E');
    EXPECT_EQ(cache->GetCodeText(9), L"Rejected");
    cache->StoreOrderUpdate(Update(9, 0), 'E');
    EXPECT_EQ(cache->GetCodeText(9), L"");
}

TEST_F(OrderCache, LiquidationWaitsOnlyForAccountsInItsBookkeeping)
{
    // A fixed tick value lets the stamp written for the ready account be compared exactly.
    cache->TickCount = [] { return DWORD{4242}; };
    cache->StoreOrderUpdate(Update(30, 100), 'E');
    cache->LiquidationWaiting.insert(L"A1");
    // Order 30 still has 100 left, so this call must change nothing. After the update to LvsQty 0
    // the same call moves A1 from the waiting set to the ready map.
    cache->NoteLiquidationOrdersDone("A1");
    EXPECT_TRUE(cache->LiquidationReady.empty()); // an order is still open
    cache->StoreOrderUpdate(Update(30, 0), 'E');
    cache->NoteLiquidationOrdersDone("A1");
    EXPECT_TRUE(cache->LiquidationWaiting.empty());
    // operator[] adds a 0 for a missing key, so an account that never became ready would show up
    // as 0 against 4242.
    EXPECT_EQ(cache->LiquidationReady[L"A1"], 4242u);
}

// Open orders of several instruments, accounts and sides, and the queries
// over them.
TEST_F(OrderCache, OpenOrderQueriesSelectByInstrumentAccountAndSide)
{
    struct Order {
        int id;
        char instrument;
        const char* acct;
        const char* sym;
        const char* underlying;
        char side;
        int lvs;
    };
    // The rows differ so that each query has something to reject: a filled order, another account,
    // another symbol, and the same underlying reached through an option.
    const Order orders[] = {
        {1, 'E', "A1", "IBM", "", 'B', 100},   {2, 'E', "A1", "IBM", "", 'C', 100},
        {3, 'E', "A1", "IBM", "", 'T', 100},   {4, 'E', "A1", "MSFT", "", 'S', 100},
        {5, 'E', "A2", "IBM", "", 'S', 100},   {6, 'E', "A1", "IBM", "", 'S', 0}, // filled: not open
        {7, 'O', "A1", "IBM 240119C150", "IBM", 'P', 5}, {8, 'O', "A1", "AAPL 240119P180", "AAPL", 'B', 5},
        {9, 'F', "A1", "ESH4", "", 'S', 1},    {10, 'B', "A4", "IBM", "", 'B', 100}, // a locate
        {11, 'X', "A5", "EUR/USD", "", 'B', 1000},
    };
    for (const Order& o : orders) {
        COrderUpdateMsg u = Update(o.id, o.lvs);
        u.Instrument = o.instrument;
        u.Acct = o.acct;
        u.Sym = o.sym;
        u.Underlying = o.underlying;
        u.Side = o.side;
        cache->StoreOrderUpdate(u, o.instrument);
    }

    // An account's open orders keep its liquidation waiting; a locate's do not.
    EXPECT_FALSE(cache->HasOpenOrderForAccount("A4"));
    EXPECT_TRUE(cache->HasOpenOrderForAccount("A5"));

    // Buy sides are B, C and M; everything else counts as not buying.
    EXPECT_EQ(cache->CountOpenEquityOrders("IBM", "A1", true), 2);
    EXPECT_EQ(cache->CountOpenEquityOrders("IBM", "A1", false), 1); // the short; the filled sell is gone
    // An account without orders gives 0.
    EXPECT_EQ(cache->CountOpenEquityOrders("IBM", "A3", true), 0);

    struct Case {
        const char* what;
        char instrument;
        const char* acct;
        const char* sym;
        bool want;
    };
    // Sides 'S' and 'P' count as sells here, 'T' does not. A1 holds an open 'T' and a filled 'S'
    // in IBM, so the first row is false. The sell of A2 in IBM must not answer for A3.
    const Case sells[] = {
        {"a short is no sell", 'E', "A1", "IBM", false},
        {"a sell of the symbol", 'E', "A1", "MSFT", true},
        {"another account's sell", 'E', "A3", "IBM", false},
        {"a sell plus of an option", 'O', "A1", "IBM 240119C150", true},
        {"a future's sell", 'F', "A1", "ESH4", true},
        {"no map for the instrument", 'Z', "A1", "IBM", false},
    };
    for (const Case& c : sells) {
        SCOPED_TRACE(c.what);
        COrderMsg order;
        // The order's side is left unset, so the answer has to come from instrument, account and
        // symbol.
        order.Instrument = c.instrument;
        order.Acct = c.acct;
        order.Sym = c.sym;
        EXPECT_EQ(cache->HasOpenSellOrder(order), c.want);
    }

    // Equity orders give their symbols, option orders their underlyings;
    // the map keeps what the caller put there.
    CMap<CString, LPCWSTR, int, int> symbols;
    symbols.SetAt(L"KEEP", 7);
    // IBM comes from the equity orders and again as an option's underlying, and still gives one
    // key. The futures call adds nothing: ESH4 is not among the keys expected below. New keys get
    // the value 0.
    cache->CollectOpenOrderSymbols(symbols, "A1", 'E');
    cache->CollectOpenOrderSymbols(symbols, "A1", 'O');
    cache->CollectOpenOrderSymbols(symbols, "A1", 'F');
    std::vector<std::string> keys;
    // CMap gives its entries in no defined order, so they are collected as text and sorted before
    // the comparison.
    for (POSITION pos = symbols.GetStartPosition(); pos != nullptr;) {
        CString key;
        int value = 0;
        symbols.GetNextAssoc(pos, key, value);
        keys.push_back(CStringA(key).GetString() + std::string("=") + std::to_string(value));
    }
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"AAPL=0", "IBM=0", "KEEP=7", "MSFT=0"}));
}

// The open quantity the position and short-sale limits count: the
// account's open orders in the symbol, by side, less the order a replace
// modifies; a future with `byRoot` counts every month of its root.
TEST_F(OrderCache, NetOpenOrderQtyAddsBuysAndTakesOffSellsAndShorts)
{
    // Gives a four-character symbol its first two characters as root: "ESH4" becomes "ES". Other
    // symbols return false but leave the whole symbol in `root`, so "ES" yields the text "ES"
    // without having a root. A caller that ignored the result would wrongly match order 12.
    cache->FuturesRoot = [](const CString& symbol, CString& root) {
        root = symbol;
        if (symbol.GetLength() != 4)
            return false;
        root = symbol.Left(2);
        return true;
    };
    struct Order {
        int id;
        char instrument;
        const char* acct;
        const char* sym;
        char side;
        int lvs;
    };
    // The 1000-share orders belong to another account, another symbol or a side outside the three
    // groups. Counting one by mistake would shift a result far from the wanted value.
    const Order orders[] = {
        {1, 'E', "A1", "IBM", 'B', 200},  {2, 'E', "A1", "IBM", 'M', 100}, {3, 'E', "A1", "IBM", 'S', 100},
        {4, 'E', "A1", "IBM", 'T', 50},   {5, 'E', "A2", "IBM", 'B', 1000}, {6, 'E', "A1", "MSFT", 'B', 1000},
        {7, 'E', "A1", "IBM", 'X', 1000}, {8, 'E', "A1", "IBM", 'B', 0}, // filled: no longer open
        {9, 'F', "A1", "ESH4", 'B', 3},   {10, 'F', "A1", "ESM4", 'B', 4}, {11, 'F', "A1", "NQH4", 'B', 5},
        {12, 'F', "A1", "ES", 'B', 6}, // no root of its own
    };
    for (const Order& o : orders) {
        COrderUpdateMsg u = Update(o.id, o.lvs);
        u.Instrument = o.instrument;
        u.Acct = o.acct;
        u.Sym = o.sym;
        u.Side = o.side;
        cache->StoreOrderUpdate(u, o.instrument);
    }
    struct Case {
        const char* what;
        char instrument;
        const char* sym;
        bool buys, sells, shorts, byRoot;
        int replaces; // the record a replace modifies, 0 for a new order
        int want;
    };
    // Buys add 200 + 100 = 300, sells take off 100 and shorts 50, which leaves 150. Without order
    // 1 that is 150 - 200 = -50. By root, ESH4 and ESM4 give 3 + 4 = 7; NQH4 has another root and
    // "ES" has none.
    const Case cases[] = {
        {"buys only", 'E', "IBM", true, false, false, false, 0, 300},
        {"sells only", 'E', "IBM", false, true, false, false, 0, -100},
        {"shorts only", 'E', "IBM", false, false, true, false, 0, -50},
        {"all three", 'E', "IBM", true, true, true, false, 0, 150},
        {"the replaced order is left out", 'E', "IBM", true, true, true, false, 1, -50},
        {"no side asked", 'E', "IBM", false, false, false, false, 0, 0},
        {"one month of a future", 'F', "ESH4", true, false, false, false, 0, 3},
        {"every month of the root", 'F', "ESH4", true, false, false, true, 0, 7},
        {"no map for the instrument", 'Z', "IBM", true, true, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderMsg order;
        order.Instrument = c.instrument;
        order.Acct = "A1";
        order.Sym = c.sym;
        // A replace is known by its reason together with the record number of the order it
        // modifies. Counting that order as well would count the same shares twice.
        if (c.replaces != 0) {
            order.SetReason(MsgReasons::Replace);
            order.RecordId = c.replaces;
        }
        EXPECT_EQ(cache->NetOpenOrderQty(order, c.buys, c.sells, c.shorts, c.byRoot), c.want);
    }
}

// The per-account order counter the account list shows: which updates
// count, and a deletion never counts below 0 nor makes an entry.
TEST_F(OrderCache, TheAccountOrderCounterSkipsUncountedAndStaleSpreadLegOrders)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Local time is used, so the text names the day of the local calendar.
    localtime_r(&now, &local);
    char today[16];
    // Eight date digits and a fixed 093000 make 14 characters, which fit the buffer of 16 with the
    // terminator.
    std::strftime(today, sizeof today, "%Y%m%d093000", &local);
    struct Case {
        const char* what;
        char instrument;
        int flags2;
        const char* orderTime;
        const char* updateTime;
        int lvs;
        int want;
    };
    // A spread leg goes uncounted when it is from an earlier day, was not updated today and has
    // nothing left. The last three rows each change one condition, the update day, the open
    // quantity or the flag, and the order counts again.
    const Case cases[] = {
        {"a plain order counts", 'E', 0, today, today, 100, 1},
        {"bit 0x10 is never counted", 'E', 0x10, today, today, 100, 0},
        {"an earlier day's done spread leg", 'O', 0x08, "20200102093000", "20200102100000", 0, 0},
        {"an earlier day's spread leg updated today", 'O', 0x08, "20200102093000", today, 0, 1},
        {"an earlier day's spread leg still open", 'O', 0x08, "20200102093000", "20200102100000", 5, 1},
        {"an earlier day's done order that is no spread leg", 'O', 0, "20200102093000", "20200102100000", 0, 1},
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row takes a new record number, 101 to 106, so its update makes a new order instead
        // of changing the one before.
        COrderUpdateMsg u = Update(++id, c.lvs);
        u.Acct = "C1";
        u.Instrument = c.instrument;
        u.OrderFlags2 = c.flags2;
        u.OrderTime = c.orderTime;
        u.UpdateTime = c.updateTime;
        cache->StoreOrderUpdate(u, c.instrument);
        // All rows share account C1. The deletion at the end of each row brings the counter back
        // to 0, so `want` is the whole count and not a difference.
        EXPECT_EQ(cache->GetAccountOrderCount(L"C1"), c.want);
        COrderUpdateMsg gone = Update(id, 0, "", 'D', 4);
        // Update fills in A1, so the account has to be set again for the deletion to reach the
        // counter of C1.
        gone.Acct = "C1";
        gone.Instrument = c.instrument;
        gone.OrderFlags2 = c.flags2;
        cache->StoreOrderUpdate(gone, c.instrument);
        EXPECT_EQ(cache->GetAccountOrderCount(L"C1"), 0);
    }
    // The uncounted orders' deletions counted down at 0, which stays 0; an
    // account never counted gets no entry from a deletion.
    int count = -1;
    // The map is asked directly because a count of 0 would not show whether an entry exists.
    // `count` starts at -1, so the 0 must come from the entry.
    EXPECT_TRUE(cache->m_mapIntB.Lookup(L"C1", count));
    EXPECT_EQ(count, 0);
    COrderUpdateMsg stale = Update(200, 0);
    stale.Acct = "C2";
    stale.Instrument = 'O';
    stale.OrderFlags2 = 0x08;
    stale.OrderTime = stale.UpdateTime = "20200102093000";
    cache->StoreOrderUpdate(stale, 'O');
    stale.Action = 'D';
    cache->StoreOrderUpdate(stale, 'O');
    EXPECT_FALSE(cache->m_mapIntB.Lookup(L"C2", count));
}

TEST_F(OrderCache, RecentSendTimesExpireAfterFourSeconds)
{
    // A fixed time makes the limit exact: an entry exactly 4 seconds old stays, one of 5 seconds
    // goes.
    const __time64_t now = 1'700'000'000;
    for (int age : {0, 4, 5, 60}) {
        CString key;
        key.Format(L"age %d", age);
        // The map holds pointers it owns, so expiring an entry has to delete the CTime as well as
        // remove the key.
        cache->m_mapRecentSendTimes.SetAt(key, new CTime(now - age));
    }
    cache->ExpireRecentSendTimes(now);
    std::vector<std::string> left;
    for (POSITION pos = cache->m_mapRecentSendTimes.GetStartPosition(); pos != nullptr;) {
        CString key;
        CTime* time = nullptr;
        cache->m_mapRecentSendTimes.GetNextAssoc(pos, key, time);
        left.push_back(CStringA(key).GetString());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"age 0", "age 4"}));

    // The timer's own clock: a time a minute old goes, one of now stays.
    cache->ClearRecentSendTimes();
    const __time64_t real = CTime::GetCurrentTime().GetTime();
    // Ages of 60 and 0 seconds lie well to either side of the limit, so the little time that
    // passes before the cache reads its clock doesn't matter.
    cache->m_mapRecentSendTimes.SetAt(L"old", new CTime(real - 60));
    cache->m_mapRecentSendTimes.SetAt(L"new", new CTime(real));
    cache->ExpireRecentSendTimes();
    CTime* time = nullptr;
    EXPECT_FALSE(cache->m_mapRecentSendTimes.Lookup(L"old", time));
    EXPECT_TRUE(cache->m_mapRecentSendTimes.Lookup(L"new", time));
}

// Each clear deletes what its container owns and leaves it empty, so that
// the destructor after it deletes nothing twice (the sanitizer build sees
// a double delete or a leak).
TEST_F(OrderCache, ClearsEmptyTheHeldQueuedTimedAndRssContainers)
{
    // Two entries in each container make a clear that handles just the first one show up.
    for (int i = 0; i < 2; ++i) {
        cache->m_listLocateHeldOrders.AddTail(new COrderMsg);
        cache->m_listSwipeOrderMsgs.AddTail(new COrderMsg);
        // The keys must differ: SetAt on an existing key replaces the pointer, and the first
        // object would be lost.
        cache->m_mapRecentSendTimes.SetAt(i == 0 ? L"a" : L"b", new CTime(0));
        cache->m_mapRssChannels.SetAt(i == 0 ? L"a" : L"b", new CRssChannel);
    }
    cache->ClearLocateHeldOrders();
    cache->ClearSwipeOrderMsgs();
    cache->ClearRecentSendTimes();
    cache->ClearRssChannels();
    EXPECT_TRUE(cache->m_listLocateHeldOrders.IsEmpty());
    EXPECT_TRUE(cache->m_listSwipeOrderMsgs.IsEmpty());
    EXPECT_TRUE(cache->m_mapRecentSendTimes.IsEmpty());
    EXPECT_TRUE(cache->m_mapRssChannels.IsEmpty());
    cache->ClearRssChannels(); // on empty containers too
    cache->m_listSwipeOrderMsgs.AddTail(new COrderMsg); // the destructor's to delete
}

} // namespace
