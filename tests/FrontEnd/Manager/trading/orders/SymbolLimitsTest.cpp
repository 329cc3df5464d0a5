// The account's symbol admission limits and the desk order limits: each
// predicate over a small cache, then where the order check asks them.
#include "FrontEnd/Manager/trading/orders/SymbolLimits.h"

#include "../../core/app/OrderWire.h"
#include "../TradingFixture.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/OrderCheck.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/WinCtrl.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Alerts are recorded as caption, slash and text in one string, so these constants pin both the
// title and the wording.
constexpr const char* PriceRange = "Symbol Price Enforcement / Symbol violates the account's min/max price settings.";
// A limit that is set but can't be checked refuses the order, with its own wording so the user can
// tell it from a real violation.
constexpr const char* PriceNoQuote =
    "Symbol Price Enforcement / Quote unavailable - Unable to enforce the account's min/max price settings.";
constexpr const char* AdvLow = "Minimum Average Daily Volume Enforcement / Symbol violates the account's minimum "
                               "average daily volume setting.";
constexpr const char* AdvNoQuote = "Minimum Average Daily Volume Enforcement / Quote unavailable - Unable to "
                                   "enforce the account's minimum average daily volume setting.";

// Gives each test one account, one order and a small cache of IBM quotes and orders. Tests set
// limits on the account or add orders to the cache and then call a predicate; alerts land in
// Alerts.
class SymbolLimits : public COrderDeskTest {
protected:
    void SetUp() override
    {
        // The base comes first because the lines below use Global.
        COrderDeskTest::SetUp();
        RecordAlerts(*Global, Alerts);
        // Points at the account held by the cache, so a limit set through it is also seen by the
        // full order check, which gets no account from the test.
        Account = &AddTestAccount(*Global, "ACC1");
        FillTestOrder(Order, "ACC1");
    }
    void TearDown() override
    {
        // Queued answers and box records live outside the fixture. Clearing both keeps a leftover
        // from one test out of the next.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        COrderDeskTest::TearDown();
    }
    // Replaces the cached quote for IBM, or leaves none when close is empty. A close of 0 means a
    // quote that exists without a close.
    void Quote(std::optional<double> close, int avgVolume = 0)
    {
        // The map holds plain pointers, so the old quote is taken out and deleted here;
        // overwriting the entry would leak it.
        CQuoteInfo* old = nullptr;
        if (Global->Cache.m_mapQuoteInfo.Lookup(L"IBM", old)) {
            Global->Cache.m_mapQuoteInfo.RemoveKey(L"IBM");
            delete old;
        }
        if (!close)
            return;
        auto* quote = new CQuoteInfo;
        quote->ClosePrice = *close;
        // With a close of 0 the other prices are still 10, so a check that looked at them instead
        // of the close would give a different answer and be noticed.
        quote->LastPrice = quote->BidPrice = quote->AskPrice = *close > 0 ? *close : 10;
        quote->AvgVolume = avgVolume;
        Global->Cache.m_mapQuoteInfo.SetAt(L"IBM", quote);
    }
    // A cached equity order: the desk order (no parent) or a child of 7000.
    COrderUpdateItem& Cached(int recordId, int qty, int leaves, int filled, int parent = 0, bool open = true)
    {
        auto* order = new COrderUpdateItem;
        order->Acct = "ACC1";
        order->Sym = "IBM";
        order->Instrument = 'E';
        order->Side = 'B';
        order->RecordId = recordId;
        order->ParentRecordId = parent;
        order->Qty = qty;
        order->LvsQty = leaves;
        order->CumExecQty = filled;
        // Orders are keyed by the record id as decimal text, so 7000 is found under "7000".
        // Reusing an id overwrites the earlier entry.
        CString key;
        key.Format(L"%d", recordId);
        // One object may sit in both maps; it must not be deleted once for each. A finished order
        // goes into the first map only.
        Global->Cache.GetOrderMap('E')->SetAt(key, order);
        if (open)
            Global->Cache.GetOpenOrderMap('E')->SetAt(key, order);
        return *order;
    }
    // A desk of 1000 (7000) with 600 open in two children and 300 filled.
    void DeskWithChildren()
    {
        // The desk has 1000 - (300 + 300 open) - (100 + 200 filled) = 100 left. The tests below
        // use 100 and 101 as the edge.
        Cached(7000, 1000, 1000, 0);
        Cached(7001, 300, 300, 0, 7000);
        Cached(7002, 400, 300, 100, 7000);
        // Filled and no longer open, so it is missing from the open map; its 200 must be counted
        // all the same.
        Cached(7003, 200, 0, 200, 7000, false);
        Order.ParentRecordId = 7000;
        // The desk predicates don't depend on this flag: the replace order and the price test
        // below go without it and are still compared.
        Order.OrderFlags |= 0x1000000;
    }

    CBaseFrame Window;
    CAcctItem* Account = nullptr;
    COrderMsg Order;
    std::vector<std::string> Alerts;
};

// Calls the price predicate directly and expects it to return true exactly when it raised no
// alert.
TEST_F(SymbolLimits, TheSymbolsCloseMustLieWithinTheAccountsRange)
{
    struct Case {
        const char* name;
        double min, max;
        std::optional<double> close;
        std::string alert;
    };
    // A limit of 0 or below is off, which is why a maximum of 0 does not refuse a close near 5.
    // With both limits off a missing quote is no obstacle, but one set limit makes it a refusal.
    // Each edge allows 1e-10 for rounding, while 0.01 beyond it fails.
    const Case cases[] = {
        {"no range set, no quote", 0, -1, std::nullopt, ""},
        {"within 1e-10 of the minimum", 5, 0, 4.9999999999, ""},
        {"below the minimum", 5, 0, 4.99, PriceRange},
        {"at the maximum", 0, 20, 20.0000000001, ""},
        {"above the maximum", 0, 20, 20.01, PriceRange},
        {"a maximum and no quote", 0, 20, std::nullopt, PriceNoQuote},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Alerts gather across calls, so they are emptied for each row.
        Alerts.clear();
        Account->MinSymPrice = c.min;
        Account->MaxSymPrice = c.max;
        Quote(c.close);
        EXPECT_EQ(CheckSymbolPriceRange(*Global, Order, *Account, nullptr, &Window), c.alert.empty());
        EXPECT_EQ(Alerts, c.alert.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.alert});
    }
}

// Separates no quote, which refuses, from a quote that has neither close nor volume, which passes.
TEST_F(SymbolLimits, TheAverageDailyVolumeMustReachTheMinimumWhenTheQuoteHasData)
{
    struct Case {
        const char* name;
        int min;
        std::optional<double> close;
        int volume;
        std::string alert;
    };
    // The close tells whether the quote has data. A volume of 0 with a close of 0 is unknown and
    // passes; the same volume with a close of 10 is a real 0 and fails the minimum of 100. A
    // volume equal to the minimum passes.
    const Case cases[] = {
        {"no minimum", 0, std::nullopt, 0, ""},
        {"no quote", 100000, std::nullopt, 0, AdvNoQuote},
        {"a quote without data", 100000, 0, 0, ""},
        {"at the minimum", 100, 10, 100, ""},
        {"below it", 100, 10, 99, AdvLow},
        {"a close but no volume", 100, 10, 0, AdvLow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Alerts.clear();
        Account->MinAvgDailyVol = c.min;
        Quote(c.close, c.volume);
        EXPECT_EQ(CheckMinAvgDailyVolume(*Global, Order, *Account, nullptr, &Window), c.alert.empty());
        EXPECT_EQ(Alerts, c.alert.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.alert});
    }
}

TEST_F(SymbolLimits, AChildFitsInWhatItsDeskOrderHasLeft)
{
    EXPECT_TRUE(CheckDeskOrderQuantity(*Global, Order)); // no desk order cached
    DeskWithChildren();
    Order.Qty = 100;
    EXPECT_TRUE(CheckDeskOrderQuantity(*Global, Order));
    // One share over: 600 open, 300 filled and 101 new make 1001 against a desk of 1000.
    Order.Qty = 101;
    EXPECT_FALSE(CheckDeskOrderQuantity(*Global, Order));

    // A replace of the child with 300 open counts its new leaves instead.
    COrderMsg replace;
    FillTestOrder(replace, "ACC1");
    replace.SetReason(MsgReasons::Replace);
    replace.ParentRecordId = 7000;
    replace.RecordId = 7001;
    // Qty is 1 to show that a replace is measured by LvsQty. Without the 300 of the order being
    // replaced, the desk has 1000 - 300 open - 300 filled = 400 left, so 400 passes and 401 fails.
    replace.Qty = 1;
    replace.LvsQty = 400;
    EXPECT_TRUE(CheckDeskOrderQuantity(*Global, replace));
    replace.LvsQty = 401;
    EXPECT_FALSE(CheckDeskOrderQuantity(*Global, replace));

    // A child just sent, still pending under no record id, counts too.
    Cached(0, 50, 50, 0, 7000).TempId = "T1";
    // The pending 50 cut the room from 100 to 50, so 51 is refused; it would fit if the pending
    // child were missed.
    Order.Qty = 51;
    EXPECT_FALSE(CheckDeskOrderQuantity(*Global, Order));
}

// A buy may not go above the desk order's limit, and a sale, S or T, may not go below it.
TEST_F(SymbolLimits, AChildsPriceStaysOnItsSideOfTheDeskOrdersLimit)
{
    COrderUpdateItem& desk = Cached(7000, 1000, 1000, 0);
    desk.LmtPrice = 10.00;
    desk.PriceType = PriceTypes::Lmt;
    Order.ParentRecordId = 7000;
    Order.PriceType = PriceTypes::Lmt;
    struct Case {
        char side;
        double price;
        int type;
        bool passes;
    };
    // Only a plain limit child is compared: the same 10.01 that fails as a limit passes as a limit
    // stop, and a market order has no price to compare. The tolerance lies between 5e-11, taken as
    // equal, and 1e-9, taken as beyond the limit.
    const Case cases[] = {
        {'B', 10.00, PriceTypes::Lmt, true},  {'B', 10.01, PriceTypes::Lmt, false},
        {'S', 9.99, PriceTypes::Lmt, false},  {'T', 9.99, PriceTypes::Lmt, false},
        {'S', 10.01, PriceTypes::Lmt, true},  {'B', 10.01, PriceTypes::LmtStp, true},
        {'B', 0, PriceTypes::Mkt, true},
        // Within 1e-10 of the desk order's limit (a price worked out in
        // floating point) is at it.
        {'B', 10.00 + 5e-11, PriceTypes::Lmt, true}, {'S', 10.00 - 5e-11, PriceTypes::Lmt, true},
        {'B', 10.00 + 1e-9, PriceTypes::Lmt, false}, {'S', 10.00 - 1e-9, PriceTypes::Lmt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.price << " type " << c.type);
        Order.Side = c.side;
        Order.LmtPrice = c.price;
        Order.PriceType = c.type;
        EXPECT_EQ(CheckDeskOrderPrice(*Global, Order), c.passes);
    }
    desk.PriceType = PriceTypes::LmtStpLmt; // a stop desk order is never compared
    Order.Side = 'B';
    // This buy at 10.01 was refused in the table, so passing now can only come from the desk
    // order's changed type.
    Order.LmtPrice = 10.01;
    Order.PriceType = PriceTypes::Lmt;
    EXPECT_TRUE(CheckDeskOrderPrice(*Global, Order));
}

// Through the order check: the symbol limits of an opening equity order,
// the desk limits of a child by the OES-Desk settings, each failure's box
// or, in the check-only mode, its fragment.
class SymbolLimitsInCheck : public SymbolLimits {
protected:
    void SetUp() override
    {
        SymbolLimits::SetUp();
        PrepareCheckedOrder(*Global, Order);
        // A close of 4 and a volume of 50 fail the limits of 5 and 100 used below, and pass once
        // those limits are back at 0.
        Quote(4.0, 50);
    }
    // Runs the full order check, so the order must be acceptable in all other ways; the set-up
    // sees to that.
    COrderCheckOutcome Check(bool checkOnly = false) { return CheckTestOrder(*Global, Order, &Window, checkOnly); }
};

// Walks one order through a normal refusal, the check-only listing and a pass.
TEST_F(SymbolLimitsInCheck, EachLimitRefusesWithItsBoxOrListsItsFragment)
{
    Account->MinSymPrice = 5;
    COrderCheckOutcome outcome = Check();
    EXPECT_TRUE(outcome.Refused);
    EXPECT_EQ(Alerts, std::vector<std::string>{PriceRange});

    // Check-only: every failure listed in order, nothing shown.
    Alerts.clear();
    // From here four rules fail at once: volume 50 under 100, price 4 under 5, quantity 101 over
    // the 100 left, and limit 10.01 over the desk's 10.00.
    Account->MinAvgDailyVol = 100;
    DeskWithChildren();
    Order.Qty = 101;
    Order.LmtPrice = 10.01;
    // DeskWithChildren sets no limit price, so the desk order is fetched from the cache and given
    // one. The assertion stops the test before a null pointer is used.
    COrderUpdateItem* desk = nullptr;
    ASSERT_TRUE(Global->Cache.GetOrderMap('E')->Lookup(L"7000", desk));
    desk->LmtPrice = 10.00;
    desk->PriceType = PriceTypes::Lmt;
    Global->Settings.DeskEnforceQty = Global->Settings.DeskEnforcePrice = true;
    outcome = Check(true);
    EXPECT_TRUE(outcome.Refused);
    // The fragments come in the order of the checks and each brings its own comma and space, the
    // last one too.
    EXPECT_EQ(Global->Cache.OrderCheckState.Reasons,
              CString(L"Min/max symbol price, Min avg daily volume, Total desk qty, Desk price, "));
    EXPECT_TRUE(Alerts.empty());

    // A child within its desk order, in range, passes.
    Account->MinSymPrice = 0;
    Account->MinAvgDailyVol = 0;
    // The desk settings stay on, so this pass shows that 100 fits exactly and that 4.00 is under
    // the desk's limit.
    Order.Qty = 100;
    Order.LmtPrice = 4.00;
    outcome = Check();
    EXPECT_FALSE(outcome.Refused) << CStringA(outcome.Refusal).GetString();
    EXPECT_TRUE(Alerts.empty());
}

// The same excess of one share is refused outright at first, and becomes a question once
// DeskQtyWarning is set as well.
TEST_F(SymbolLimitsInCheck, TheDeskQuantityWarningAsksAndGoesOnOnlyOnYes)
{
    DeskWithChildren();
    Order.Qty = 101;
    Global->Settings.DeskEnforceQty = true;
    COrderCheckOutcome outcome = Check();
    EXPECT_TRUE(outcome.Refused);
    EXPECT_EQ(Alerts, std::vector<std::string>{"Desk Order Quantity Enforcement / Total desk order quantity would "
                                               "be exceeded with this order."});

    Alerts.clear();
    Global->Settings.DeskQtyWarning = true;
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        // The box opens inside Check, so its answer must be queued beforehand.
        qel::gui::QueueMessageBoxAnswer(answer);
        outcome = Check();
        EXPECT_EQ(outcome.Refused, answer == IDNO);
        // Taking the records also empties them, which is why each pass of the loop can expect
        // exactly one.
        const auto records = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(std::string(CStringA(records[0].text).GetString()),
                  "Total desk order quantity would be exceeded with this order.\n\nDo you want to continue with "
                  "this order?");
        // The second button, No, is the default, so a stray Enter does not send the order.
        EXPECT_NE(records[0].type & MB_DEFBUTTON2, 0u);
    }
    EXPECT_TRUE(Alerts.empty());
}

} // namespace
