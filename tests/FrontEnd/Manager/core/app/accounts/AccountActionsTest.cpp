/*
 * Drives the account side of CGlobal with one cached account and checks what comes out: the
 * maintenance requests on a test connection, the log lines and the alerts. Each fixture test sets
 * fields on the shared account or its item, calls Global, then reads the requests back, which also
 * empties the queue for the next check. The letter stored for a limit decides the new account
 * status, and the current status decides whether a request is needed at all. The later tests cover
 * the state and profit lines in the log, the session permission, the free helper functions and the
 * timed report of new maximum values.
 */
#include "FrontEnd/Manager/core/app/accounts/AccountActions.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/accounts/SessionHelpers.h"

#include "../ConnectServerLink.h"
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds a fresh CGlobal for each test, with account ACC1 and its item already in the cache. Tests
// change both records in place through Acct and Item, so the code under test sees the change
// without a new cache entry.
class AccountActions : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        // The hooks copy the text into plain vectors, so a test can compare whole lines. Both
        // vectors only grow during a test; the later checks therefore look at the last entry or
        // search the list.
        Global.ActivityLogHook = [this](const CString& line) { Log.push_back(CStringA(line).GetString()); };
        Global.LimitAlertHook = [this](const CString& text, const CString&, int code) {
            Alerts.push_back({CStringA(text).GetString(), code});
        };
        // This login name is what a request carries as OriginPid as long as m_strOriginPid is not
        // set; the last test sets that one and expects it instead.
        Global.CmdLine.m_strPid = _T("TRADER9");
        Acct = new CAcctItem;
        Acct->Acct = "ACC1";
        Global.Cache.m_mapAccounts.SetAt(_T("ACC1"), Acct);
        Item = new CItemInfo;
        Item->Acct = _T("ACC1");
        // The item must point to the same account object that the account map holds, or a change
        // through Acct would not reach code that starts from the item.
        Item->Account = Acct;
        Global.Cache.m_mapItemInfo.SetAt(_T("ACC1"), Item);
    }
    // Members are destroyed in reverse order, so Log is gone before Link and Global. Without the
    // reset, a line logged while those two shut down would be pushed into a destroyed vector.
    void TearDown() override { Global.ActivityLogHook = nullptr; }

    // Takes the messages off the link, so a second call returns only what was sent in between.
    // Tests rely on this to show that a step sent nothing.
    std::vector<std::unique_ptr<CAcctMaintRqstMsg>> Requests()
    {
        return Link.TakeOf<CAcctMaintRqstMsg>(MsgTypes::AcctMaintRqstMsg);
    }

    struct AlertRecord {
        std::string text;
        int code;
    };
    CGlobal Global;
    // Declared after Global because it is built on it, and so destroyed before it.
    ConnectServerLink Link{Global};
    CAcctItem* Acct = nullptr;   // the cache's
    CItemInfo* Item = nullptr;   // the cache's
    std::vector<std::string> Log;
    std::vector<AlertRecord> Alerts;
};

// Kind 0 reads MaxLossAction, kind 1 MinBalAction, and kind 2 one of the three Lmp letters picked
// by sub-kind 1 to 3. 'C' leads to status 2 and 'D' to status 1, and a request goes out only if
// the account is not in that status yet.
TEST_F(AccountActions, EachLimitKindActsWithItsOwnLetter)
{
    // The last two fields are compared only when sent is true; in the other rows they are fillers.
    struct Case {
        const char* what;
        int kind, subKind;
        char maxLoss, minBal, lmp1, lmp2, lmp3;
        int status;
        bool sent;
        int newStatus;
        bool pnlFlag;
    };
    // In most rows that send, the letter under test differs from its neighbours, so reading the
    // wrong field would show. For example kind 2, sub-kind 3 finds 'D' in lmp3 while lmp1 and lmp2
    // hold 'C'; the account goes from status 2 to 1, which also shows that a close-only account
    // can still be disabled.
    const Case cases[] = {
        {"max loss C: close only, P&L flag set", 0, 0, 'C', 'D', 'D', 'D', 'D', 0, true, 2, true},
        {"min balance C: close only, flag cleared", 1, 0, 'D', 'C', 'D', 'D', 'D', 0, true, 2, false},
        {"max loss D disables", 0, 0, 'D', 'C', 'C', 'C', 'C', 0, true, 1, false},
        {"loss from max profit 1", 2, 1, 'N', 'N', 'D', 'C', 'C', 0, true, 1, false},
        {"loss from max profit 2", 2, 2, 'N', 'N', 'D', 'C', 'D', 0, true, 2, false},
        {"loss from max profit 3", 2, 3, 'N', 'N', 'C', 'C', 'D', 2, true, 1, false},
        {"an unknown sub-kind reads no action", 2, 4, 'D', 'D', 'D', 'D', 'D', 0, false, 0, false},
        {"an unknown kind reads no action", 3, 0, 'D', 'D', 'D', 'D', 'D', 0, false, 0, false},
        {"D on a disabled account sends nothing", 0, 0, 'D', 'D', 'D', 'D', 'D', 1, false, 0, false},
        {"C on a close-only account sends nothing", 0, 0, 'C', 'D', 'D', 'D', 'D', 2, false, 0, false},
        {"an unknown letter sends nothing", 0, 0, 'N', 'D', 'D', 'D', 'D', 0, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Acct->MaxLossAction = c.maxLoss;
        Acct->MinBalAction = c.minBal;
        Acct->LmpAction = c.lmp1;
        Acct->LmpAction2 = c.lmp2;
        Acct->LmpAction3 = c.lmp3;
        Acct->AcctStatus = c.status;
        // Bit 0x1000 is the P&L flag and 0x4 an unrelated bit that has to survive. Only max loss
        // with 'C' sends 0x1004; the other requests send 0x4.
        Acct->Flags4 = 0x1000 | 0x4;
        Global.CheckAccountLossLimits(Item, *Acct, c.kind, c.subKind);
        auto sent = Requests();
        // Stops the test on a wrong count, since sent[0] is read next.
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(sent[0]->AcctStatus, c.newStatus);
            EXPECT_EQ(sent[0]->Flags4, c.pnlFlag ? 0x1004 : 0x4);
        }
    }
}

TEST_F(AccountActions, StatusChangeRequestCarriesSourceOriginAndTheStateLine)
{
    Acct->Instrument = 'F';
    // Bit 0x8 is the delete mark; 0x1 is there to show that the other bits are kept.
    Acct->Flags3 = 0x8 | 0x1;
    Acct->MaxLossAction = 'C';
    Global.CheckAccountLossLimits(Item, *Acct, 0, 0);
    auto sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    const CAcctMaintRqstMsg& r = *sent[0];
    EXPECT_EQ(r.MsgVersion, 502);
    EXPECT_EQ(r.Action, 'C');
    EXPECT_EQ(r.Acct, "ACC1");
    EXPECT_EQ(r.Instrument, 'F');
    EXPECT_EQ(r.Text, "Max Loss");
    EXPECT_EQ(r.Flags3, 0x1); // the delete mark cleared
    // This is 0x82, the mask expected below when just the P&L flag is cleared, plus 0x8.
    EXPECT_EQ(r.UpdateFields, 0x8A);
    EXPECT_EQ(r.OriginPid, "TRADER9");
    EXPECT_EQ(r.OriginHostName, "desk7");
    EXPECT_EQ(r.OriginIp, "10.1.2.3");
    // The first 30 characters end inside the account name, after "ACC"; the figures that follow in
    // the state line have their own test.
    EXPECT_EQ(r.Tracking.Left(30), "AcctMaintRqstMsg(Max Loss),ACC");
    EXPECT_NE(std::find(Log.begin(), Log.end(), "(ChangeAccountStatus-Max Loss)"), Log.end());
}

// Without a login the call returns false, yet the attempt still leaves a trace: the usual line in
// parentheses with " not sent" after it.
TEST_F(AccountActions, DroppedStatusChangeKeepsItsLogLineAndSaysSo)
{
    Global.LoggedIn = false;
    EXPECT_FALSE(Global.ChangeAccountStatus(*Acct, 2, false, _T("Min Balance"), CString(), false));
    EXPECT_EQ(Log.back(), "(ChangeAccountStatus-Min Balance) not sent");
}

// The return value tells whether the order may go on: true comes with alert code 170, false with
// 199. The request that follows depends on the limit kind and on the account's P&L flag.
TEST_F(AccountActions, OrderBreachAlertsAndActsOrClearsThePnlFlag)
{
    COrderMsg order;
    order.Acct = "ACC1";
    order.Sym = "IBM";

    // Unknown letter: the order goes on, with the continuing alert.
    Acct->MaxLossAction = 'N';
    // The caller's text is put in front of the fixed sentence as it is, so the spacing between the
    // two is up to the caller.
    EXPECT_TRUE(Global.ApplyOrderLimitBreach(order, *Acct, nullptr, nullptr, _T("Max loss exceeded.  "), CString(), 0, 0));
    ASSERT_EQ(Alerts.size(), 1u);
    EXPECT_EQ(Alerts[0].code, 170);
    EXPECT_EQ(Alerts[0].text, "Max loss exceeded.  The following order has continued processing:");
    EXPECT_TRUE(Requests().empty());

    // 'D' on a disabled account: the clear request for kinds other than 0.
    Acct->AcctStatus = 1;
    // The account is already disabled, so 'D' has no status left to change. What remains is the
    // P&L flag, and only a kind other than 0 asks for it to be cleared.
    Acct->Flags4 = 0x1000 | 0x2;
    Acct->MinBalAction = 'D';
    Acct->MaxLossAction = 'D';
    EXPECT_FALSE(Global.ApplyOrderLimitBreach(order, *Acct, nullptr, nullptr, _T("x"), CString(), 0, 0));
    // Kind 0 blocks the order but sends nothing, although 0x1000 is set. The queue is empty here,
    // so the request found below belongs to the kind 1 call.
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(Global.ApplyOrderLimitBreach(order, *Acct, nullptr, nullptr, _T("x "), CString(), 1, 0));
    EXPECT_EQ(Alerts.back().code, 199);
    EXPECT_EQ(Alerts.back().text, "x The following order will not be sent:");
    auto sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    // The limit's name gets a suffix that sets this request apart from a status change. It repeats
    // status 1 and takes 0x1000 out of 0x1002, leaving 0x2.
    EXPECT_EQ(sent[0]->Text, "Min Balance-ClearPnlEnableFlag");
    EXPECT_EQ(sent[0]->Flags4, 0x2);
    EXPECT_EQ(sent[0]->AcctStatus, 1);
    EXPECT_EQ(sent[0]->UpdateFields, 0x82);

    // Without the flag there is nothing to clear.
    Acct->Flags4 = 0x2;
    Global.ApplyOrderLimitBreach(order, *Acct, nullptr, nullptr, _T("x"), CString(), 1, 0);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(AccountActions, StatusTexts)
{
    struct Case {
        int status, flags3;
        const char* want;
    };
    for (const Case& c : {Case{0, 0, "Enabled"}, Case{1, 0x8, "Disabled/delete"}, Case{1, 0, "Disabled"},
                          Case{2, 0, "Close/cxl only"}, Case{7, 0, "???"}}) {
        CAcctItem acct;
        acct.AcctStatus = c.status;
        acct.Flags3 = c.flags3;
        EXPECT_EQ(CStringA(GetAccountStatusText(acct)), c.want);
    }
    // The delete and logins marks are Features2 bits 8 and 18, pending is
    // Features4 bit 20.
    struct StationCase {
        int status;
        unsigned features2, features4;
        const char* want;
    };
    // When several marks are set, delete comes before logins and logins before pending: 0x40100
    // holds bits 8 and 18 and reads "Disabled/delete", while bit 18 together with the pending bit
    // reads "Disabled/logins".
    for (const StationCase& c : {StationCase{0, 0x100, 0, "Enabled"}, StationCase{1, 0x40100, 0, "Disabled/delete"},
                                 StationCase{1, 0x40000, 0x100000, "Disabled/logins"},
                                 StationCase{1, 0, 0x100000, "Pending"}, StationCase{1, 0, 0, "Disabled"},
                                 StationCase{2, 0, 0, "Suspended"}, StationCase{3, 0, 0, "???"}}) {
        CStationItem station;
        station.Status = c.status;
        station.Features2 = c.features2;
        station.Features4 = c.features4;
        EXPECT_EQ(CStringA(GetStationStatusText(station)), c.want);
    }
}

TEST_F(AccountActions, StateLineWithoutAnOrderAndValuesClearedAfterEachLine)
{
    Item->RealPl = 1.5;
    Item->UnrealPl = -2.25;
    Item->TotalPl = -0.75;
    Item->Balance = 1000;
    Item->MaxRealPl = 3;
    Acct->DayBuyPower = 50000;
    Acct->NightBuyPower = 25000;
    Acct->NetLiq = 12345.678;
    Acct->MaxLoss = 500;
    Acct->MinBal = 100;
    Acct->LmpThreshold = 7;
    Acct->LmpPercent3 = 9;
    // A value other than zero in every slot shows which parts of the line come from this array,
    // and makes the clearing after the call visible.
    for (double& v : Global.OrderCheckValues)
        v = 4;
    // With no order the symbol prints as a blank and the instrument as "?". Figures are rounded to
    // two decimals, so NetLiq 12345.678 becomes 12345.68, while the LmpT and LmpP entries here
    // print without decimals.
    EXPECT_EQ(CStringA(Global.FormatAccountStateLog(_T("P"), Item, nullptr)),
              "P,ACC1, ,?,P/L(R:1.50/U:-2.25/T:-0.75),BP:50000.00,Multi:4.00:Exp:4.00,SBP:4.00,SExp:4.00,"
              "FBP:0.00,FExp:4.00,Src:12345.68,TotM:0.00,OrderM:0.00,MaxL:500.00$0.00,Bal:1000.00,MinB:100.00,"
              "MaxP/L(R:3.00/T:0.00/D:0.00),LmpT:7,0,0,LmpP:0,0,9");
    COrderMsg order;
    order.Sym = "IBM";
    order.Instrument = 'E';
    // Switches the BP figure from DayBuyPower, 50000, to NightBuyPower, 25000.
    Global.DayBuyingPower = false;
    const CStringA second(Global.FormatAccountStateLog(_T("P"), Item, &order));
    EXPECT_EQ(second.Left(53), "P,ACC1,IBM,E,P/L(R:1.50/U:-2.25/T:-0.75),BP:25000.00,");
    // Nothing has refilled the array since the first line, so the entries that read 4.00 there
    // read 0.00 here.
    EXPECT_NE(second.Find(",Multi:0.00:Exp:0.00,SBP:0.00,SExp:0.00,"), -1);
    // Without an item: the prefix alone, and the values cleared too.
    Global.OrderCheckValues[0] = 4;
    EXPECT_EQ(Global.FormatAccountStateLog(_T("P"), nullptr, nullptr), _T("P"));
    EXPECT_EQ(Global.OrderCheckValues[0], 0);
}

// Of the three positions just one gets a price line: IBM with 100. IBM with 0 is closed, and NOQ
// with 50 has no quote in the cache.
TEST_F(AccountActions, PnlLinesOnlyForPricedOpenPositions)
{
    Item->RealPl = 1;
    for (int qty : {100, 0, 50}) {
        auto* position = new CPositionItemEx;
        position->Sym = qty == 50 ? "NOQ" : "IBM";
        position->Position = qty;
        position->UnrealPrice = 101.256;
        Item->Positions.AddTail(position);
    }
    // The quote is left blank, so the 101.26 in the log comes from the position's UnrealPrice,
    // 101.256 rounded; the quote only has to exist.
    Global.Cache.m_mapQuoteInfo.SetAt(_T("IBM"), new CQuoteInfo);
    Global.LogAccountPnl(Item);
    EXPECT_EQ(Log, (std::vector<std::string>{"Real:1.00,Unreal:0.00,Total:0.00", "IBM=101.26"}));
}

// The day session needs bit 19 of Flags4, the night session bit 18 before noon and bit 20 from
// noon on. Hour 12 already counts as afternoon.
TEST_F(AccountActions, SessionPermissionByDayFlagAndHour)
{
    struct Case {
        const char* what;
        bool daySession;
        int hour;
        int flags4;
        int want;
    };
    const Case cases[] = {
        {"day session reads bit 19", true, 9, 0x80000, 1},
        {"day session ignores the morning bit", true, 9, 0x40000, 0},
        {"night session, morning: bit 18", false, 11, 0x40000, 1},
        {"night session, morning without it", false, 11, 0x100000, 0},
        {"night session from noon: bit 20", false, 12, 0x100000, 1},
        {"night session afternoon without it", false, 15, 0x40000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global.DayBuyingPower = c.daySession;
        Global.NowFn = [&] { return CTime(2026, 12, 18, c.hour, 30, 0).GetTime(); };
        CAcctItem acct;
        acct.Flags4 = c.flags4;
        // The day session is never a morning session, even at 9:30.
        EXPECT_EQ(Global.IsMorningSession(), !c.daySession && c.hour < 12);
        // Callers test the low byte.
        EXPECT_EQ(Global.IsAccountSessionEnabled(acct) & 0xFF, c.want);
    }
    // The server's clock decides: a delta of two hours moves 11:30 to 13:30.
    Global.DayBuyingPower = false;
    Global.NowFn = [] { return CTime(2026, 12, 18, 11, 30, 0).GetTime(); };
    Global.ServerTimeDelta = 7200;
    EXPECT_FALSE(Global.IsMorningSession());
}

TEST(SessionHelpers, AccountValuesAndQuoteTests)
{
    CAcctItem acct;
    // Three different values tell which field was returned.
    acct.NetLiq = 1;
    acct.Equity = 2;
    acct.MaintExcess = 3;
    struct Case {
        int flags3;
        double want;
    };
    // With both bits set, 0x28000000, the result is 3: MaintExcess takes precedence over Equity,
    // and NetLiq is used when neither bit is set.
    for (const Case& c : {Case{0, 1}, Case{0x20000000, 2}, Case{0x8000000, 3}, Case{0x28000000, 3}}) {
        acct.Flags3 = c.flags3;
        EXPECT_EQ(GetAccountBaseValue(acct), c.want) << c.flags3;
    }
    EXPECT_FALSE(IsMarginFlaggedEquityAccount(nullptr));
    acct.Flags = 0x4000;
    acct.Flags4 = 0x200;
    EXPECT_TRUE(IsMarginFlaggedEquityAccount(&acct));
    // Both flags are still set, so the instrument alone turns the answer to false.
    acct.Instrument = 'O';
    EXPECT_FALSE(IsMarginFlaggedEquityAccount(&acct));

    CQuoteInfo quote;
    quote.BidPrice = 10;
    quote.AskPrice = 10.05;
    struct QuoteCase {
        double tick;
        bool inside;
    };
    // Both ends belong to the quote: a last price equal to the bid or the ask is inside, one cent
    // beyond is not.
    for (const QuoteCase& c : {QuoteCase{10.05, true}, QuoteCase{10, true}, QuoteCase{10.06, false}, QuoteCase{9.99, false}}) {
        quote.TickPrice = c.tick;
        EXPECT_EQ(IsLastInsideQuote(&quote), c.inside) << c.tick;
    }
    EXPECT_FALSE(IsLastInsideQuote(nullptr));
}

TEST(SessionHelpers, SpreadCommandsStrikesAndTexts)
{
    // The mapping works in place and is its own inverse: 40902 becomes 40916, and a second call
    // brings 40902 back. A command that has no partner, such as 40903, stays as it is.
    for (int command : {40904, 40914, 40902, 40916, 40913, 40924, 40936, 40937}) {
        int flipped = command;
        MapSpreadStrategyCommand(flipped);
        EXPECT_NE(flipped, command);
        MapSpreadStrategyCommand(flipped);
        EXPECT_EQ(flipped, command);
    }
    int other = 40903;
    MapSpreadStrategyCommand(other);
    EXPECT_EQ(other, 40903);
    int calendar = 40902;
    MapSpreadStrategyCommand(calendar);
    EXPECT_EQ(calendar, 40916);

    CBaseCache cache;
    CList<CQuoteInfo*, CQuoteInfo*> options;
    // With no quote for the underlying and no options to choose from, the answer is an empty
    // string.
    EXPECT_EQ(FindNearestStrike(cache, _T("XYZ"), options, _T("20270115")), _T(""));
    auto* underlying = new CQuoteInfo;
    underlying->LastPrice = 101;
    cache.m_mapQuoteInfo.SetAt(_T("XYZ"), underlying);
    // Owns the option quotes; the list holds bare pointers and does not delete them.
    std::vector<std::unique_ptr<CQuoteInfo>> records;
    for (double strike : {95.0, 100.0, 105.0, 101.0}) {
        records.push_back(std::make_unique<CQuoteInfo>());
        qel::quote::StrikePrice(*records.back()) = strike;
        // Strike 101 equals the last price but expires on another date, so it must be passed over.
        // Of 95, 100 and 105, the nearest to 101 is 100, at a distance of 1.
        qel::quote::ExpireDate(*records.back()) = strike == 101.0 ? "20270220" : "20270115";
        options.AddTail(records.back().get());
    }
    EXPECT_EQ(FindNearestStrike(cache, _T("XYZ"), options, _T("20270115")), _T("100.00"));
    EXPECT_EQ(FindNearestStrike(cache, _T("XYZ"), options, _T("20270320")), _T(""));

    const CString today = CTime::GetCurrentTime().Format(_T("%Y%m%d"));
    EXPECT_EQ(TodayWithTime(_T("093000")), today + _T("093000"));
    // Only the last six digits of a full time stamp are used; its own date gives way to today's.
    EXPECT_EQ(TodayWithTime(_T("20260101093000")), today + _T("093000"));

    // An empty text passes, so a caller that needs content has to test for that separately.
    EXPECT_TRUE(IsAlphanumeric(_T("")));
    EXPECT_TRUE(IsAlphanumeric(_T("Ab9")));
    EXPECT_FALSE(IsAlphanumeric(_T("A-b")));

    bool seen[4] = {};
    for (int i = 0; i < 200; ++i) {
        const int value = RandomUpTo3();
        // The range is asserted before the value is used as an index, as seen has just four
        // entries.
        ASSERT_TRUE(value >= 0 && value <= 3);
        seen[value] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
}

// Maximum values are reported in two steps, queued on one timer tick and sent on a later one, and
// the same values are not reported twice.
TEST_F(AccountActions, RisenMaximumValuesGoToTheServerFromThisStation)
{
    Global.CmdLine.m_strOriginPid = _T("SUPERVISOR2");
    Item->MaxRealPl = 10.5;
    Item->MaxBpUsed = 2500;
    // Queued on the thirtieth tick of the one-second timer, sent on the next.
    CMainFrame main(Global);
    // Starting at 29 makes the next tick the thirtieth without running the first 29.
    main.SecondTicks = 29;
    main.OnSecondTick();
    main.OnSecondTick();
    auto sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    const CAcctMaintRqstMsg& request = *sent[0];
    EXPECT_EQ(request.Action, 'C');
    EXPECT_EQ(request.Acct, "ACC1");
    EXPECT_DOUBLE_EQ(request.MaxRealPl, 10.5);
    EXPECT_DOUBLE_EQ(request.MaxBpUsed, 2500);
    // The two maximums that were never set are sent as 0.00 next to the risen ones.
    EXPECT_EQ(request.Tracking, "AcctMaintRqstMsg(MaxValues update),ACC1,R:10.50,T:0.00,D:0.00,BP:2500.00");
    EXPECT_EQ(request.OriginPid, "SUPERVISOR2");
    EXPECT_EQ(request.OriginHostName, "desk7");
    EXPECT_EQ(request.OriginIp, "10.1.2.3");
    main.SecondTicks = 29;
    main.OnSecondTick(); // reported: nothing rose since
    main.OnSecondTick();
    EXPECT_TRUE(Requests().empty());
}

} // namespace
