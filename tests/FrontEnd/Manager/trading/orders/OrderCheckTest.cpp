// The pre-trade order check: each row's refusal box or, in the check-only
// mode, its fragment; the soft share limit's question; the normalisations
// an order leaves with.
#include "FrontEnd/Manager/trading/orders/OrderCheck.h"

#include "../../core/app/OrderWire.h"
#include "../TradingFixture.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/PriceRounding.h"
#include "FrontEnd/Manager/core/app/dialogs/ExeReportDlg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Gui/WinCtrl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The std::string copies the characters before the temporary CStringA is destroyed at the end of
// the statement, so the pointer from GetString never outlives its buffer.
std::string Text(const CString& text)
{
    return CStringA(text).GetString();
}

// Fixture for the check: a desk with one account, one IBM quote and the rights the rows ask for,
// so a test takes away or breaks just what it is about. Boxes are captured on two paths: plain
// refusals land in Alerts, questions in the message box records.
class OrderCheck : public COrderDeskTest {
protected:
    void SetUp() override
    {
        COrderDeskTest::SetUp();
        Global->ProductTitle = _T("Manager");
        RecordAlerts(*Global, Alerts);
        // The pointer stays on the account the desk holds, so a test can change its status or
        // threshold after set-up and the next check sees it.
        Account = &AddTestAccount(*Global, "ACC1");
        Account->Flags4 = 0x20; // every options level
        Global->Settings.PriceWarnConfirm = false;
        GrantAllRights();
        AddQuote("IBM", 10.00, 9.80);
        // Queued answers and box records live outside the fixture object, so both are emptied here
        // and again in TearDown to keep one test's leftovers out of the next one's counts.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        COrderDeskTest::TearDown();
    }
    // Assigns whole words rather than or-ing bits in, so calling it again also undoes whatever a
    // previous case set or cleared.
    void GrantAllRights()
    {
        CStationCfg& station = Global->StationCfg;
        // The cases below show what most bits open by clearing them: 0x20 GTC/GTX, 0x100 server
        // stops, 0x1000 futures, 0x10000 trailing stops, 0x80000 buy to cover, 0x100000 options.
        station.Features = 0x20 | 0x100 | 0x1000 | 0x10000 | 0x20000 | 0x80000 | 0x100000;
        // This word works the other way round: its bits 0x2000 and 0x200000 switch on the refusals
        // for a missing last/close and a missing quote, so zero keeps those two rows quiet.
        station.Features2 = 0;
        station.Features3 = 0x40000;
        station.Features4 = 0x20000000 | OrderChangeRight;
        station.Features5 = 0x80 | 0x100000;
    }
    // The cache owns its quotes: one the key already holds is deleted.
    CQuoteInfo& AddQuote(const CString& key, double last, double close)
    {
        // SetAt would merely overwrite the stored pointer and leak the old quote, so the key is
        // emptied first. The returned reference is good until the same key is added or dropped
        // again.
        DropQuote(key);
        auto* quote = new CQuoteInfo;
        quote->LastPrice = last;
        quote->ClosePrice = close;
        // Bid and ask are fixed whatever the caller passes, so a quote added with zero last and
        // close still has a market.
        quote->BidPrice = 9.99;
        quote->AskPrice = 10.00;
        Global->Cache.m_mapQuoteInfo.SetAt(key, quote);
        return *quote;
    }
    void DropQuote(const CString& key)
    {
        CQuoteInfo* quote = nullptr;
        // A key that is not in the map is left alone, so dropping twice is harmless. The entry
        // goes before the quote is deleted, so the map never holds a dead pointer.
        if (Global->Cache.m_mapQuoteInfo.Lookup(key, quote)) {
            Global->Cache.m_mapQuoteInfo.RemoveKey(key);
            delete quote;
        }
    }
    static void Fill(COrderMsg& order) { FillTestOrder(order, "ACC1"); }
    // The check over the window, sent when `send`.
    CString Check(COrderMsg& order, bool send = true)
    {
        // The state is the one kept in the cache, not a local, which is why tests can read Reasons
        // from there once the call is over. The result is the temporary id of a sent order, and
        // empty after a refusal.
        return CheckOrder(*Global, Global->Cache.OrderCheckState, order, nullptr, &Window, send, nullptr);
    }
    CString CheckOnly(COrderMsg& order)
    {
        COrderCheckState& state = Global->Cache.OrderCheckState;
        // The mode is a flag on the shared state rather than an argument. It must be switched off
        // again before returning, or the next plain Check would list fragments in place of showing
        // boxes.
        state.CheckOnly = true;
        // The result is taken before the flag goes back; Reasons is not touched here, so the
        // caller can still compare it.
        const CString result = Check(order, false);
        state.CheckOnly = false;
        return result;
    }

    CBaseFrame Window;
    CAcctItem* Account = nullptr;
    std::vector<std::string> Alerts;
};

// Each row over a fixture that fails it alone: in the normal mode its box and
// an empty result with nothing sent; in the check-only mode its fragment
// alone, no box, nothing sent.
TEST_F(OrderCheck, EachRowRefusesWithItsBoxOrListsItsFragment)
{
    struct Case {
        const char* row;
        // Held as std::function because many set-ups capture the fixture to change rights, quotes
        // or the account, while others need just the order.
        std::function<void(COrderMsg&)> setUp;
        std::string alert; // "caption / text", or "" for a question
        std::string fragment;
    };
    // Boxes without a caption of their own carry the product title, which SetUp made "Manager";
    // the other rows spell out their full caption.
    const std::string title = "Manager / ";
    // The set-up of a case runs twice, once per mode, so it must bear repeating. Order matters in
    // one place: row 7 leaves a quote for 600000.SH behind, which row 7a has to remove.
    const Case cases[] = {
        {"1 soft share limit", [](COrderMsg& o) { o.Qty = 12000; }, "", "Soft share limit, "},
        {"3 no last or close",
         [this](COrderMsg&) {
             Global->StationCfg.Features2 |= 0x2000;
             // Last and close must both be zero for this row; a close alone is enough to pass, as
             // a later test shows.
             AddQuote("IBM", 0, 0);
         },
         "Quote Missing Last/Close Prices / Quote for this symbol does not have a Last or Close price.",
         "No last/close (MKT), "},
        {"4 no quote",
         [this](COrderMsg&) {
             Global->StationCfg.Features2 |= 0x200000;
             // The drop lasts for this pass only, since the loop adds the IBM quote again before
             // the next set-up.
             DropQuote("IBM");
         },
         "Quote Unavailable / Quote for this symbol is unavailable.", "Quote unavailable (MKT), "},
        {"5 account threshold",
         [this](COrderMsg& o) {
             // The limit is 10.00 from the quote plus the account's 0.10, giving the 10.1000 in
             // the text; a bid of 10.50 lies above it.
             Account->AwayValue = 0.10;
             o.PriceType = PriceTypes::Lmt;
             o.LmtPrice = 10.50;
         },
         "Order Not Sent (Threshold) / You are bidding above your account's threshold of $10.1000.",
         "Price threshhold, "},
        {"6 price tick",
         [this](COrderMsg& o) {
             // With a tick of 0.05 the neighbouring valid prices are 10.00 and 10.05, so 10.03
             // falls between them. The symbol gets its own quote so that a missing one is not what
             // refuses the order.
             Global->Settings.PriceInc = 0.05;
             o.Sym = "7203.JP";
             AddQuote("7203.JP", 10.00, 9.80);
             o.PriceType = PriceTypes::Lmt;
             o.LmtPrice = 10.03;
         },
         "Invalid Order Price / Order price is not a multiple of the symbol's price tick", "Price tick, "},
        {"7 board lot",
         [this](COrderMsg& o) {
             o.Sym = "600000.SH";
             // The lot size comes from the quote: 150 shares are one and a half lots of 100.
             AddQuote("600000.SH", 10.00, 9.80).LotSize = 100;
             o.Qty = 150;
         },
         "Invalid Order Quantity / Order quantity is not a multiple of the symbol's board lot (100).", "Lot size, "},
        {"7a board lot without a quote",
         [this](COrderMsg& o) {
             // Without a quote there is no lot size to check against, and the order is refused
             // rather than let through unchecked.
             DropQuote("600000.SH");
             o.Sym = "600000.SH";
         },
         "Quote Unavailable / Unable to enforce board lot.", "Quote unavailable (lot size), "},
        {"10 futures",
         [this](COrderMsg& o) {
             Global->StationCfg.Features &= ~0x1000u;
             o.Instrument = 'F';
             // The first mode's run has already added the setting when the second one comes, so it
             // is looked up first to avoid a duplicate.
             if (!Global->Cache.FindAcctSymbolSettingForOrder(o, false))
                 AddSymbolSetting(*Global, CStringA(o.Acct), "*", 'F');
         },
         title + "Trader is not enabled for futures trading.", "Futures disabled, "},
        {"11 options",
         [this](COrderMsg& o) {
             Global->StationCfg.Features &= ~0x100000u;
             o.Instrument = 'O';
         },
         title + "Trader is not enabled for options trading.", "Options disabled, "},
        {"12 no account", [](COrderMsg& o) { o.Acct = "NOPE"; }, title + "Invalid Account",
         "Invalid account, "},
        {"13 one digit", [](COrderMsg& o) { o.Sym = "7"; }, title + "Invalid Symbol",
         "Invalid symbol, "},
        {"14 buy to cover",
         [this](COrderMsg& o) {
             // With this right in place the same side is accepted and leaves as a plain buy, see
             // AnOrderLeavesNormalised.
             Global->StationCfg.Features &= ~0x80000u;
             o.Side = 'C';
         },
         title + "Trader Not Enabled For 'Buy To Cover'", "Buy to cover disabled, "},
        {"15 buy minus",
         [this](COrderMsg& o) {
             Global->StationCfg.Features5 &= ~0x100000u;
             o.Side = 'M';
         },
         title + "Trader Not Enabled For BUY-/SELL+", "Buy+/Sell- disabled, "},
        {"16 quantity 0", [](COrderMsg& o) { o.Qty = 0; }, title + "Invalid Quantity", "Invalid qty, "},
        {"17 server stop",
         [this](COrderMsg& o) {
             Global->StationCfg.Features &= ~0x100u;
             // The order says it is a server stop through flag 0x4, not through its price type;
             // the trailing stop below does the same with 0x20000.
             o.OrderFlags |= 0x4;
         },
         title + "Trader not enabled for Server Stop orders", "Server stop disabled, "},
        {"18 trailing stop",
         [this](COrderMsg& o) {
             Global->StationCfg.Features &= ~0x10000u;
             o.OrderFlags |= 0x20000;
         },
         title + "Trader not enabled for Trail Stop orders", "Trailing stop disabled, "},
        {"19 CLO",
         [this](COrderMsg& o) {
             // Clearing the whole word is enough, as the CLO right is the one bit GrantAllRights
             // puts in it.
             Global->StationCfg.Features3 = 0;
             o.PriceType = PriceTypes::MktClo;
         },
         title + "Trader Not Enabled For CLO Orders", "CLO disabled, "},
        {"20 STP",
         [this](COrderMsg& o) {
             Global->StationCfg.Features5 &= ~0x80u;
             o.PriceType = PriceTypes::LmtStp;
             // A stop price is supplied so that the missing right is left as the reason to refuse.
             o.StpPrice = 9.50;
         },
         title + "Trader Not Enabled For STP Orders", "STP disabled, "},
        {"21 FUNARI", [](COrderMsg& o) { o.PriceType = PriceTypes::Funari; },
         title + "FUNARI orders valid for Japanese symbols only", "FUNARI Japenese only, "},
        {"22 no time in force", [](COrderMsg& o) { o.Tif = 0; }, title + "Invalid Tif", "Invalid Tif, "},
        {"22 GTC",
         [this](COrderMsg& o) {
             Global->StationCfg.Features &= ~0x20u;
             o.Tif = 'G';
         },
         title + "Trader Not Enabled For GTC/GTX Orders", "GTC/GTX disabled, "},
        {"22 OPG",
         [this](COrderMsg& o) {
             Global->StationCfg.Features4 &= ~0x20000000u;
             o.Tif = 'O';
         },
         title + "Trader Not Enabled For OPG Orders", "OPG disabled, "},
        {"24 disabled account", [this](COrderMsg&) { Account->AcctStatus = 1; },
         "Account Status Violation / This account is disabled.", "Account disabled, "},
        {"25 close and cancel only", [this](COrderMsg&) { Account->AcctStatus = 2; },
         "Account Status Violation / This account is allowed to close positions and cancel orders only.",
         "Close/cancel only, "},
        {"order change",
         [this](COrderMsg& o) {
             // The right is asked for because the order is a replace of an existing record; the
             // new orders of the other rows do not exercise it.
             Global->StationCfg.Features4 &= ~OrderChangeRight;
             o.SetReason(MsgReasons::Replace);
             o.RecordId = 42;
             o.LvsQty = 100;
         },
         title + "Trader not enabled for Order Change", "Order change disabled, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Both modes start from the same restored state, so a difference between them comes from
        // the mode and not from what the first run left behind.
        for (const bool checkOnly : {false, true}) {
            SCOPED_TRACE(checkOnly ? "check-only" : "normal");
            // Everything the set-ups alter and a later row could trip over is put back here:
            // rights, account status and threshold, price tick and the IBM quote. A new set-up
            // that changes something else needs its reset added here.
            GrantAllRights();
            Account->AcctStatus = 0;
            Account->AwayValue = 0;
            Global->Settings.PriceInc = 0.01;
            AddQuote("IBM", 10.00, 9.80);
            Alerts.clear();
            // Seeds old text to prove the check clears Reasons itself: after a refusal in a box it
            // must be empty, and in the check-only mode it must hold the fragment with nothing in
            // front.
            Global->Cache.OrderCheckState.Reasons = _T("stale");
            COrderMsg order;
            Fill(order);
            c.setUp(order);
            // Answers No to the question of row 1, which makes that row a refusal too. The other
            // rows ask nothing, so the unused answer is cleared right after the check.
            qel::gui::QueueMessageBoxAnswer(IDNO);
            const CString result = checkOnly ? CheckOnly(order) : Check(order);
            qel::gui::ClearMessageBoxAnswers();
            const auto questions = qel::gui::TakeMessageBoxRecords();
            EXPECT_EQ(result, CString());
            EXPECT_TRUE(Server.Orders().empty());
            if (checkOnly) {
                EXPECT_EQ(Text(Global->Cache.OrderCheckState.Reasons), c.fragment);
                EXPECT_TRUE(Alerts.empty());
                EXPECT_TRUE(questions.empty());
            } else if (c.alert.empty()) {
                EXPECT_TRUE(Alerts.empty());
                EXPECT_EQ(questions.size(), 1u);
            } else {
                // Alerts[0] is read next, so a wrong count has to end the test here instead of
                // indexing an empty vector.
                ASSERT_EQ(Alerts.size(), 1u);
                // A substring match, so the expected text may be just a part of the box, and the
                // full text is printed when it is not found.
                EXPECT_NE(Alerts[0].find(c.alert), std::string::npos) << Alerts[0];
                EXPECT_TRUE(Global->Cache.OrderCheckState.Reasons.IsEmpty());
            }
        }
    }
}

// The fragments come in the order of the rows, not in the order the fields were set: row 3, then
// 16, then 19. An unknown account ends the walk, so what follows it is not listed.
TEST_F(OrderCheck, TheCheckOnlyModeListsEveryReasonInOrderUntilAStop)
{
    Global->StationCfg.Features2 |= 0x2000;
    Global->StationCfg.Features3 = 0;
    AddQuote("IBM", 0, 0);
    COrderMsg order;
    Fill(order);
    order.Qty = 0;
    order.PriceType = PriceTypes::MktClo;
    EXPECT_EQ(CheckOnly(order), CString());
    EXPECT_EQ(Text(Global->Cache.OrderCheckState.Reasons), "No last/close (MKT), Invalid qty, CLO disabled, ");

    COrderMsg stranger;
    Fill(stranger);
    stranger.Acct = "NOPE";
    // Quantity and time in force are both bad as well, yet neither shows up below because the
    // invalid account stops the check first. The missing last/close does, since its row comes
    // earlier.
    stranger.Qty = 0;
    stranger.Tif = 0;
    EXPECT_EQ(CheckOnly(stranger), CString());
    EXPECT_EQ(Text(Global->Cache.OrderCheckState.Reasons), "No last/close (MKT), Invalid account, ");
    EXPECT_TRUE(Alerts.empty());
    EXPECT_TRUE(Server.Orders().empty());
}

TEST_F(OrderCheck, TheSoftShareLimitAsksOnlyWhenTheQuantityGrowsPastIt)
{
    struct Case {
        const char* what;
        bool replace;
        // The question depends on both: 12000 replacing 13000 is over the limit but shrinking and
        // goes through unasked, while 12000 replacing 11000 is asked about. A new order has an old
        // quantity of 0.
        int qty, oldQty;
        int answer;
        bool asked, sent;
    };
    const Case cases[] = {
        {"a new order over the limit, No", false, 12000, 0, IDNO, true, false},
        {"a new order over the limit, Yes", false, 12000, 0, IDYES, true, true},
        {"a replace lowering a quantity over it", true, 12000, 13000, IDNO, false, true},
        {"a replace raising it", true, 12000, 11000, IDNO, true, false},
        {"at the limit", false, 10000, 0, IDNO, false, true},
    };
    int recordId = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderMsg order;
        Fill(order);
        order.Qty = c.qty;
        order.OldQty = c.oldQty;
        if (c.replace) {
            order.SetReason(MsgReasons::Replace);
            // Gives each replace a record id of its own, 101 and then 102, so neither counts as a
            // repeated action on one order.
            order.RecordId = ++recordId;
            order.LvsQty = c.qty;
        }
        // An answer is queued even where no question is expected. It then stays unused and is
        // cleared, so it cannot answer a later case.
        qel::gui::QueueMessageBoxAnswer(c.answer);
        Check(order);
        qel::gui::ClearMessageBoxAnswers();
        const auto asked = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(asked.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(Text(asked[0].caption), "Order Quantity Confirmation");
            EXPECT_EQ(Text(asked[0].text), "Order quantity exceeds soft share limit of 10000.\n\nContinue with order?");
        }
        // The counts hold because Orders() hands over what arrived since the previous call: the
        // replace that is sent gives 1, and the refused one after it gives 0.
        EXPECT_EQ(Server.Orders().size(), c.sent ? 1u : 0u);
    }
}

TEST_F(OrderCheck, AMarketOrderPassesOnTheCloseAndACancelPassesNoRow)
{
    Global->StationCfg.Features2 |= 0x2000 | 0x200000;
    // Last is zero and close is 1.50, so with both quote refusals switched on the close alone must
    // carry the order through.
    AddQuote("IBM", 0, 1.50);
    COrderMsg order;
    Fill(order);
    // A known id set beforehand lets the result be compared exactly; the check hands back the
    // order's own id.
    order.TempId = "T-1";
    EXPECT_EQ(Check(order), CString(_T("T-1")));

    // A cancel that every row would refuse: no rights, no quote, no
    // quantity, no time in force, no account.
    CStationCfg& station = Global->StationCfg;
    // Rights are removed and, in the next line, the two quote refusals are kept on, so any row
    // still applied to a cancel would show up as an alert.
    station.Features = station.Features3 = station.Features4 = station.Features5 = 0;
    station.Features2 = 0x2000 | 0x200000;
    DropQuote("IBM");
    COrderMsg cancel;
    cancel.AddReason(MsgReasons::Cancel);
    cancel.RecordId = 42;
    cancel.Acct = "NOPE";
    cancel.Side = 'X';
    Check(cancel);
    EXPECT_TRUE(Alerts.empty());
    const auto sent = Server.Orders();
    // Both orders are fetched by one call, the market order first, so the cancel is at index 1.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]->RecordId, 42);
    EXPECT_EQ(sent[1]->Side, 0) << "a cancel's side X is cleared";
}

TEST_F(OrderCheck, AnOrderLeavesNormalised)
{
    struct Case {
        const char* what;
        std::function<void(COrderMsg&)> setUp;
        // The check takes the order by reference and normalises it in place, so these look at the
        // caller's own object after the call.
        std::function<void(const COrderMsg&)> expect;
    };
    const Case cases[] = {
        {"BUY CVR is a buy marked as entered so", [](COrderMsg& o) { o.Side = 'C'; },
         [](const COrderMsg& o) {
             EXPECT_EQ(o.Side, 'B');
             EXPECT_EQ(o.OrderFlags & 0x10000, 0x10000);
         }},
        {"CHX Plus is a day order", [](COrderMsg& o) { o.Tif = 'C'; },
         [](const COrderMsg& o) {
             EXPECT_EQ(o.Tif, 'D');
             EXPECT_EQ(o.OrderFlags & 0x80, 0x80);
         }},
        {"three minutes", [](COrderMsg& o) { o.Tif = '3'; }, [](const COrderMsg& o) { EXPECT_EQ(o.TifSeconds, 180); }},
        {"five minutes", [](COrderMsg& o) { o.Tif = '5'; }, [](const COrderMsg& o) { EXPECT_EQ(o.TifSeconds, 300); }},
        {"a lower-case letter", [](COrderMsg& o) { o.Sym = " b "; },
         [](const COrderMsg& o) { EXPECT_EQ(std::string(o.Sym.GetString()), "B"); }},
        {"no source is the manager's", [](COrderMsg&) {}, [](const COrderMsg& o) { EXPECT_EQ(o.Source, 'M'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderMsg order;
        Fill(order);
        c.setUp(order);
        Check(order);
        c.expect(order);
        EXPECT_TRUE(Alerts.empty());
    }
    // Orders() is not called inside the loop, so this one call sees the orders of the whole table
    // and shows that each case was really sent.
    EXPECT_EQ(Server.Orders().size(), std::size(cases));

    // NOW is immediate or cancel with one "1" in ExecInst, however often sent.
    COrderMsg now;
    Fill(now);
    now.Tif = 'N';
    Check(now);
    // The first check has already turned N into I, so N is set again to send the same object
    // through the conversion twice. ExecInst still holds its "1" then, and a plain append would
    // make it "11".
    now.Tif = 'N';
    Check(now);
    EXPECT_EQ(now.Tif, 'I');
    EXPECT_EQ(now.OrderFlags & 0x1, 0x1);
    EXPECT_EQ(std::string(now.ExecInst.GetString()), "1");
}

TEST_F(OrderCheck, AnOrderWithoutACurrencyTakesItsDestinationsElseItsQuotes)
{
    auto* london = new CPropDestItemEx;
    // LSE is the one destination added here with a currency; NSDQ gets none, which makes its
    // orders fall back to the quote's CAD.
    london->Dest = "LSE";
    london->Instrument = 'E';
    london->Currency = "GBP";
    Global->Cache.m_listPropDest.AddTail(london);
    AddQuote("IBM", 10.00, 9.80).Currency = "CAD";
    struct Case {
        const char* dest;
        const char* own;
        const char* expected;
    };
    // The order of precedence is the order's own currency, then the destination's, then the
    // quote's: LSE yields GBP although the quote says CAD, and EUR is kept against CAD.
    const Case cases[] = {
        {"LSE", "", "GBP"},
        {"NSDQ", "", "CAD"},
        {"NSDQ", "EUR", "EUR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dest + std::string(" ") + c.own);
        COrderMsg order;
        Fill(order);
        order.Dest = c.dest;
        order.Currency = c.own;
        Check(order);
        EXPECT_EQ(std::string(order.Currency.GetString()), c.expected);
    }
    // Without a quote the destination's alone, none here.
    DropQuote("IBM");
    COrderMsg bare;
    Fill(bare);
    bare.Dest = "NSDQ";
    Check(bare);
    EXPECT_TRUE(bare.Currency.IsEmpty());
}

TEST_F(OrderCheck, SubPennyPricesRoundToCentsAboveADollarAndToTenThousandthsBelow)
{
    struct Case {
        double price, rounded;
    };
    // The step depends on the size without the sign: -1.234 goes to cents, -0.5 keeps four places.
    // 0.99995 starts below a dollar and rounds up to 1.0. 30000000.125 is 3000000012.5 cents,
    // beyond a 32-bit integer, and its half rounds up to .13.
    const Case cases[] = {
        {12.34567, 12.35}, {0.123456, 0.1235}, {-0.5, -0.5}, {1.0, 1.0}, {-1.234, -1.23},
        {0.99995, 1.0},    {0, 0},             {30000000.125, 30000000.13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        EXPECT_DOUBLE_EQ(RoundPrice(c.price), c.rounded);
    }
    // With the setting on, the check applies the same rounding to the limit price of the order
    // itself: 10.004 leaves as 10.00.
    Global->Settings.SubPennyAdjust = true;
    COrderMsg order;
    Fill(order);
    order.PriceType = PriceTypes::Lmt;
    order.LmtPrice = 10.004;
    Check(order);
    EXPECT_DOUBLE_EQ(order.LmtPrice, 10.0);
}

} // namespace
