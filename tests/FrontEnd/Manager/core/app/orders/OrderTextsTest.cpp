// The order texts of the refusal boxes and the order log line with the
// account state that travels in Tracking.
#include "FrontEnd/Manager/core/app/orders/OrderTexts.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Bit of CAcctItem::Flags that makes the log line show BP and BPUsed. When MarginMode is set as
// well, this bit decides.
constexpr int BuyingPowerMode = 0x40000000;
// Bit of CAcctItem::Flags that makes the log line show Mrgn and MrgnReq, provided BuyingPowerMode
// is clear. With neither bit set both figures read N/A.
constexpr int MarginMode = 0x4000;

// Each case starts from the same cache: account ACC1 with its risk item, four positions, and one
// cached order under record id 77. The hook on Global collects log lines in Log, so a case can
// compare the text handed to the log with what the call left in the order's Tracking.
class OrderTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each logged line is narrowed and appended, so Log.size() also tells how many lines one
        // call wrote.
        Global.ActivityLogHook = [this](const CString& line) { Log.push_back(CStringA(line).GetString()); };
        // Futures roots: the letters before the month code.
        Global.Cache.FuturesRoot = [](const CString& symbol, CString& root) {
            // Only four-character symbols starting with ES have a root here: ESH5 and ESM5 both
            // give ES. NQH5 returns false and leaves root untouched, which keeps its 7 contracts
            // out of the ES sum.
            if (symbol.GetLength() != 4 || symbol.Left(2) != _T("ES"))
                return false;
            root = symbol.Left(2);
            return true;
        };
        // The pointer stays owned by the cache. The cases write flags and amounts through it, and
        // the logging code sees them because the risk item points to the same object.
        Acct = AddAccount(_T("ACC1"));
        // IBM's 300 is the Pos figure of the equity cases. For the ES contracts below, 2 and -5
        // give the Pos=-3 expected of a future.
        AddPosition(_T("ACC1"), "IBM", 'E', 300);
        AddPosition(_T("ACC1"), "ESH5", 'F', 2);
        AddPosition(_T("ACC1"), "ESM5", 'F', -5);
        AddPosition(_T("ACC1"), "NQH5", 'F', 7);
        // Side, quantity, price and destination all differ from what NewOrder sets, so the text of
        // a cancel shows whether it was built from this cached order or from the message itself.
        auto* cached = new COrderUpdateItem;
        cached->RecordId = 77;
        cached->Acct = "ACC1";
        cached->Sym = "IBM";
        cached->Side = 'S';
        cached->Qty = 200;
        cached->PriceType = PriceTypes::Lmt;
        cached->LmtPrice = 11.25;
        cached->Dest = "ARCA";
        cached->Instrument = 'E';
        // The order map is chosen by instrument, and its key is the record id written as text.
        Global.Cache.GetOrderMap('E')->SetAt(L"77", cached);
    }
    void TearDown() override
    {
        // The risk items go first because each holds a raw pointer to an account that the second
        // call clears.
        Global.Cache.ClearItemInfo();
        Global.Cache.ClearAccounts();
    }
    // Enters one account object in two maps: m_mapAccounts directly, and m_mapItemInfo through the
    // risk item that will also hold its positions. AddPosition needs the second entry, so the
    // account must be added before its positions.
    CAcctItem* AddAccount(LPCTSTR name)
    {
        auto* account = new CAcctItem;
        account->Acct = CStringA(name);
        Global.Cache.m_mapAccounts.SetAt(name, account);
        auto* item = new CItemInfo;
        item->Acct = name;
        item->Account = account;
        Global.Cache.m_mapItemInfo.SetAt(name, item);
        return account;
    }
    void AddPosition(LPCTSTR account, const char* symbol, char instrument, int quantity)
    {
        CItemInfo* item = nullptr;
        // A failed ASSERT returns from this helper only and needs a void function, so the running
        // test goes on without the position.
        ASSERT_TRUE(Global.Cache.m_mapItemInfo.Lookup(account, item));
        auto* position = new CPositionItemEx;
        position->Acct = CStringA(account);
        position->Sym = symbol;
        position->Instrument = instrument;
        position->Position = quantity;
        item->Positions.AddTail(position);
    }
    // Leaves RecordId unset and fills every field that the alert text prints: "BUY 100 IBM 10.5
    // NSDQ ACC1". The Tracking value is what later stands between the parentheses of the log head.
    static void NewOrder(COrderMsg& order, MsgReasons reason = MsgReasons::Create)
    {
        order.AddReason(reason);
        order.Acct = "ACC1";
        order.Sym = "IBM";
        order.Side = 'B';
        order.Qty = 100;
        order.PriceType = PriceTypes::Lmt;
        order.LmtPrice = 10.5;
        order.Dest = "NSDQ";
        order.Tracking = "L1OE";
    }
    static void Replace(COrderMsg& order) { NewOrder(order, MsgReasons::Replace); }
    // Sets only the record id and the account. Symbol, side, quantity and price stay unset, so a
    // readable text for a cancel has to come from the cached order of that id.
    static void Cancel(COrderMsg& order, int recordId)
    {
        order.AddReason(MsgReasons::Cancel);
        order.RecordId = recordId;
        order.Acct = "ACC1";
    }
    static void CancelCached(COrderMsg& order) { Cancel(order, 77); }
    // Record id 4242 is in no order map, so the alert text falls back to the number itself.
    static void CancelUncached(COrderMsg& order) { Cancel(order, 4242); }
    // Symbol and instrument are overwritten after NewOrder. With 'F' the position is summed over
    // all contracts of the root instead of being read for the one symbol.
    static void NewFuture(COrderMsg& order)
    {
        NewOrder(order);
        order.Sym = "ESH5";
        order.Instrument = 'F';
    }
    static void New(COrderMsg& order) { NewOrder(order); }
    using Make = void (*)(COrderMsg&);

    // Declared per fixture, so caches, hooks and settings don't carry over from one test to the
    // next.
    CGlobal Global;
    CAcctItem* Acct = nullptr;
    std::vector<std::string> Log;
};

TEST_F(OrderTexts, ActionNamesAndAlertTextsDescribeTheOrderOrTheOrderACancelNames)
{
    // A null name means the expected name is the message's own reasons text. A null alert means
    // the alert text isn't checked for that case.
    struct Case {
        const char* what;
        Make make;
        const char* name;
        const char* alert;
    };
    const Case cases[] = {
        {"a new order", New, "Order", "BUY 100 IBM 10.5 NSDQ ACC1"},
        {"a replace", Replace, "Replace", "BUY 100 IBM 10.5 NSDQ ACC1"},
        {"a cancel of a cached order", CancelCached, "Cancel", "SELL 200 IBM 11.25 ARCA ACC1"},
        {"a cancel of an order not cached", CancelUncached, "Cancel", "4242"},
        // A new order is a new order whatever else its reasons say.
        {"create before cancel",
         [](COrderMsg& o) {
             // Cancel is added first and Create second, so the name "Order" shows that Create
             // decides even when another reason was there before it.
             CancelCached(o);
             o.AddReason(MsgReasons::Create);
         },
         "Order", nullptr},
        // Any other message is named by its reasons text.
        {"another action", [](COrderMsg& o) { o.AddReason(MsgReasons::VopChild); }, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderMsg order;
        c.make(order);
        EXPECT_EQ(CStringA(FormatOrderActionName(order)), c.name != nullptr ? CStringA(c.name) : order.GetReasonString());
        if (c.alert != nullptr) {
            EXPECT_EQ(CStringA(FormatOrderAlertText(Global, order)), c.alert);
        }
    }
}

TEST_F(OrderTexts, TheLogLineShowsThePositionAndTheAccountsBuyingPowerOrMargin)
{
    // The figures print without decimals: 250000.4 gives 250000, 4321.49 gives 4321, and 1234.5
    // gives 1234, so a half isn't rounded up. The amounts all differ, which tells from the text
    // alone which field was read.
    Acct->DayBuyPower = 250000.4;
    Acct->NightBuyPower = 125000;
    Acct->NetLiq = 80000;
    Global.LastBuyingPowerUsed = 1234.5;
    Global.Cache.OrderCheckState.TotalMargin = 4321.49;
    // The tail starts at Pos=. What precedes it is built in the loop from the same two format
    // functions that are tested on their own above.
    struct Case {
        const char* what;
        int flags;
        bool day;
        Make make;
        const char* tail; // after the head and the order text
    };
    const Case cases[] = {
        {"buying power mode by day", BuyingPowerMode, true, New, "Pos=300, BP=250000, BPUsed=1234"},
        {"buying power mode by night", BuyingPowerMode, false, New, "Pos=300, BP=125000, BPUsed=1234"},
        {"buying power mode wins over margin", BuyingPowerMode | MarginMode, true, New,
         "Pos=300, BP=250000, BPUsed=1234"},
        {"margin mode", MarginMode, true, Replace, "Pos=300, Mrgn=80000, MrgnReq=4321"},
        {"neither mode", 0, true, New, "Pos=300, N/A, N/A"},
        {"a cancel shows no figures", BuyingPowerMode, true, CancelCached, "Pos=300, N/A, N/A"},
        // ESH5 and ESM5 share the root ES; NQH5 does not.
        {"a future sums its root", BuyingPowerMode, true, NewFuture, "Pos=-3, BP=250000, BPUsed=1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The account and Global are shared by all cases, so both switches are set anew for each
        // one.
        Acct->Flags = c.flags;
        Global.DayBuyingPower = c.day;
        COrderMsg order;
        c.make(order);
        // Head and text must be taken before the call, because logging rewrites order.Tracking and
        // the head contains it. For a new order the head is "Order(L1OE)"; a cancel has no
        // Tracking and gives "Cancel()".
        const CString head = FormatOrderActionName(order) + _T("(") + CString(order.Tracking) + _T(")");
        const CString text = FormatOrderAlertText(Global, order);
        // Lines of the previous case would otherwise count in the size check below.
        Log.clear();
        Global.LogOrderWithAccountState(order, true);
        ASSERT_EQ(Log.size(), 1u);
        // The logged line holds no snapshot; that goes into Tracking only. The six characters
        // checked after the head there are ",ACC1,".
        EXPECT_EQ(Log[0], std::string(CStringA(head + _T(", ") + text + _T(", "))) + c.tail);
        // The snapshot of the account follows the head in Tracking.
        EXPECT_EQ(order.Tracking.Left(head.GetLength() + 6), CStringA(head) + ",ACC1,");
    }
}

TEST_F(OrderTexts, WithoutDetailsTheLineIsTheHeadAlone)
{
    COrderMsg order;
    NewOrder(order);
    // The flag shortens the log line only. Tracking still receives the account snapshot: 11
    // characters of head, 6 for ",ACC1," and the first one of the next field make the 18 compared
    // below.
    Global.LogOrderWithAccountState(order, false);
    EXPECT_EQ(Log, std::vector<std::string>{"Order(L1OE)"});
    EXPECT_EQ(order.Tracking.Left(18), "Order(L1OE),ACC1,I");
}

TEST_F(OrderTexts, ACancelOfAnUncachedOrderLogsItsRecordIdAndPositionZero)
{
    COrderMsg order;
    CancelUncached(order);
    Global.LogOrderWithAccountState(order, true);
    // The message carries no symbol and no cached order supplies one, so the position is 0. ACC1
    // does have a risk item here, yet a cancel shows N/A for both figures.
    EXPECT_EQ(Log, std::vector<std::string>{"Cancel(), 4242, Pos=0, N/A, N/A"});
}

TEST_F(OrderTexts, AnAccountWithoutARiskItemLogsNoFiguresAndKeepsTheHeadAsTracking)
{
    COrderMsg order;
    NewOrder(order);
    // NOITEM has no entry in m_mapItemInfo, so there is neither a position nor an account state to
    // append. Tracking becomes the bare head, without even the comma that starts a snapshot.
    order.Acct = "NOITEM";
    Global.LogOrderWithAccountState(order, true);
    EXPECT_EQ(Log, std::vector<std::string>{"Order(L1OE), BUY 100 IBM 10.5 NSDQ NOITEM, Pos=0, N/A, N/A"});
    EXPECT_EQ(order.Tracking, "Order(L1OE)");
}

TEST_F(OrderTexts, LoggingTwiceNestsTheFirstSnapshotInTheSecondHead)
{
    Acct->Flags = BuyingPowerMode;
    COrderMsg order;
    NewOrder(order);
    Global.LogOrderWithAccountState(order, false);
    // The copy is needed because the second call replaces Tracking, and the expected head is made
    // from the old value.
    const CStringA first = order.Tracking;
    ASSERT_EQ(first.Left(12), "Order(L1OE),");
    Global.LogOrderWithAccountState(order, false);
    ASSERT_EQ(Log.size(), 2u);
    EXPECT_EQ(Log[1], "Order(" + std::string(first.GetString()) + ")");
    // The 8 extra characters are "Order(" before the first Tracking and ")," after it. Tracking
    // therefore grows with each logging of the same message.
    EXPECT_EQ(order.Tracking.Left(first.GetLength() + 8), "Order(" + first + "),");
}

// How an order window shows an order's price, by price type; a server stop
// (OrderFlags 0x4) names its type "S-STP", a limit of 0 leaves the field.
TEST(OrderPriceTexts, ThePriceWordOrPricesAndTheStopTypeOfEachPriceType)
{
    // For the stop types, price holds the stop price and second the limit: 12.5 and 12.75 for
    // LmtStpLmt. The last case has no limit price, so the caller's "kept" must survive.
    struct Case {
        int priceType;
        unsigned flags;
        double lmt, stp;
        const wchar_t *price, *type, *second;
    };
    const Case cases[] = {
        {PriceTypes::Mkt, 0, 0, 0, L"MKT", L"", L""},
        {PriceTypes::MktClo, 0, 0, 0, L"MKT CLO", L"", L""},
        {PriceTypes::Pegged, 0, 0, 0, L"PEG", L"", L""},
        {PriceTypes::LmtStp, 0, 0, 12.5, L"12.5", L"STP", L""},
        {PriceTypes::LmtStp, 0x4, 0, 12.5, L"12.5", L"S-STP", L""},
        {PriceTypes::LmtStpLmt, 0x4, 12.75, 12.5, L"12.5", L"S-STP LMT", L"12.75"},
        {PriceTypes::Lmt, 0, 9.25, 0, L"9.25", L"", L""},
        {PriceTypes::Lmt, 0, 0, 0, L"kept", L"", L""},
    };
    for (const Case& c : cases) {
        COrderMsg order;
        order.PriceType = c.priceType;
        order.OrderFlags = c.flags;
        order.LmtPrice = c.lmt;
        order.StpPrice = c.stp;
        // The starting text "kept" tells a price that was left alone from one that was set to
        // empty.
        CString price = _T("kept"), type, second;
        CGlobal::GetOrderPriceTexts(order, price, type, second);
        EXPECT_EQ(price, CString(c.price)) << c.priceType << "/" << c.flags;
        EXPECT_EQ(type, CString(c.type)) << c.priceType << "/" << c.flags;
        EXPECT_EQ(second, CString(c.second)) << c.priceType << "/" << c.flags;
    }
}

} // namespace
