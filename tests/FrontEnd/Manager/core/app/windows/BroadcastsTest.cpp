/*
 * Checks how the application services spread an event: as a numeric code to connected satellite
 * programs, as a call to the open frames, or as both. Test frames write each call into Calls, and
 * the codes are read from the satellite's socket, so order and content can be compared. The later
 * tests follow the start-up after a login, which depends on flags in Global and on whether the
 * position list has arrived, and the server messages that end in a broadcast. Others cover the
 * clock and zone offsets, quote and trade state, and the mail notice.
 */
#include "../ServicesFixture.h"

#include "FrontEnd/Manager/core/app/station/UsageStats.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/TradeListMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/app/login/LoginProgressDlg.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"

#include "../ReceivedFrames.h"

#include <ctime>
#include <functional>

namespace {

// The reply pages stay empty because the tests look at who is told and when, not at the records
// inside.
class Broadcasts : public ServicesTest {
protected:
    COrderListRplyMsg orderPage;
    CTradeListRplyMsg tradePage;
};

TEST_F(Broadcasts, EachSendsItsCodeFirstAndReachesItsFrames)
{
    CDataSocket* satellite = AddSatellite(162);
    TestFrame& plain = AddFrame(150);
    TestFrame& monitor = AddFrame(156);
    (void)plain;
    (void)monitor;
    CAppServices& s = Global.Services;
    struct Case {
        const char* what;
        std::function<void()> call;
        std::vector<int> codes;
        std::vector<std::string> calls; // in frame order
    };
    // Two frames are open, so a broadcast that reaches frames is noted twice. The login time-out
    // goes to satellites but to no frame, while general event 9, the login, the order list and the
    // logout go to frames without a code.
    const Case cases[] = {
        {"refresh: code 4, every frame", [&] { s.BroadcastRefreshData(); }, {4}, {"refresh", "refresh"}},
        {"login time-out: code 5", [&] { s.BroadcastLoginTimeout(); }, {5}, {}},
        {"general event 9", [&] { s.BroadcastGeneralEvent9(); }, {}, {"event9", "event9"}},
        {"logged in", [&] { s.BroadcastLoggedIn(); }, {}, {"loggedin", "loggedin"}},
        {"order list reply", [&] { s.BroadcastOrderListReply(&orderPage); }, {}, {"orderlist", "orderlist"}},
        {"logout", [&] { s.BroadcastLogout(); }, {}, {"logout", "logout"}},
        {"zone: code 90016", [&] { s.SetTimeZoneOffset(_T("2")); }, {90016}, {"zone", "zone"}},
        {"clock: code 90000", [&] { s.SetServerTimeDelta(_T("120000")); }, {90000}, {"delta", "delta"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Calls.clear();
        c.call();
        // The cases share one satellite, so this read has to give just the codes sent since the
        // previous case; an older code left over would fail the comparison.
        EXPECT_EQ(CodeNumbers(Codes(satellite)), c.codes);
        EXPECT_EQ(Calls, c.calls);
    }
}

TEST_F(Broadcasts, ListRepliesReachNoFrameWhileLoading)
{
    AddFrame(156);
    // An open progress window is what marks the loading phase: while it exists, list replies are
    // held back from the frames.
    Global.ShowLoginProgress(_T("Logging in"));
    ASSERT_NE(Global.LoginProgressDlg, nullptr);
    Global.Services.BroadcastOrderListReply(&orderPage);
    Global.Services.BroadcastTradeListReply(&tradePage);
    EXPECT_TRUE(Calls.empty());

    // The start-up closes the progress window, then tells the frames.
    Global.LoginComplete = true;
    // Stands in for launching a satellite, so that no real process is started.
    Global.StartSatelliteHook = [](const CString&, const std::vector<CString>&) { return DWORD(0); };
    Global.Services.RunPostLoginStartup();
    EXPECT_EQ(Global.LoginProgressDlg, nullptr);
    EXPECT_EQ(Calls, std::vector<std::string>{"loggedin"});
    Global.Services.BroadcastOrderListReply(&orderPage);
    // The same reply that was dropped above now arrives, because the start-up has closed the
    // progress window.
    EXPECT_EQ(Calls.back(), "orderlist");
}

TEST_F(Broadcasts, TheStartUpRunsItsStepsInOrder)
{
    AddFrame();
    // The hooks write into the same list as the frames, which is how the order between progress
    // text, frame calls, usage sample and satellite start can be checked.
    Global.ProgressHook = [&](const CString& text, bool) { Calls.push_back("progress " + std::string(CStringA(text))); };
    Global.StartSatelliteHook = [&](const CString& path, const std::vector<CString>&) {
        // Keeps the file name after the last slash, so the expected text does not depend on the
        // program's folder.
        Calls.push_back("start " + std::string(CStringA(path.Mid(path.ReverseFind(_T('/')) + 1))));
        return DWORD(1);
    };
    Global.UsageSampler = [&] {
        Calls.push_back("usage");
        return CUsageSample{};
    };
    Global.StationCfg.Features = 0x4;

    struct Case {
        const char* what;
        bool complete, layoutOpening;
        std::vector<std::string> calls;
        // Kept apart from calls because the satellite start must wait for the position list; had
        // it come with the start-up, the first comparison would fail.
        std::vector<std::string> onPositions; // then, when the position list is complete
    };
    const Case cases[] = {
        {"before the login is complete nothing runs", false, false, {}, {}},
        {"the DDE server starts after the frames hear of the login, once the positions are in", true, false,
         {"progress Initial data received", "loggedin", "usage"}, {"start QelDde"}},
        {"a layout being opened keeps its own windows", true, true,
         {"progress Initial data received", "loggedin", "usage"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Calls.clear();
        Global.ShowLoginProgress(_T("Logging in"));
        // Drops whatever opening the progress window noted, so that the list compared below holds
        // the start-up's own steps.
        Calls.clear();
        // The cases run on one Global, so flags changed by the previous case are put back before
        // the next start-up.
        Global.DataReady = false;
        Global.RestoreFinished = false;
        Global.LoginComplete = c.complete;
        Global.LayoutOpening = c.layoutOpening;
        // An account of an earlier login.
        auto* stale = new CAcctItem;
        stale->Acct = "OLD";
        Global.Cache.m_mapAccounts.SetAt(_T("OLD"), stale);

        Global.Services.RunPostLoginStartup();
        EXPECT_EQ(Calls, c.calls);
        EXPECT_EQ(Global.DataReady, c.complete);
        // The start-up clears accounts left from before, but only if it really runs: with the
        // login incomplete it returns early and the old account is still there.
        EXPECT_EQ(Global.Cache.m_mapAccounts.GetCount(), c.complete ? 0 : 1);
        EXPECT_EQ(Global.LoginProgressDlg == nullptr, c.complete);
        // The last chunk of the login's position list.
        Calls.clear();
        // Set after the start-up and before the position reply, so that the handler sees a
        // logged-in station in the two cases where the start-up ran.
        Global.LoggedIn = c.complete;
        CPositionRplyMsg last;
        last.RqstRecordCnt = 1000;
        Global.MsgHandler->HandlePositionRply(&last, CMsgOrigin());
        EXPECT_EQ(Calls, c.onPositions);
        // If this stayed true, the next case's start-up would take the old account for one of its
        // own login and keep it.
        Global.Cache.m_cPositionListState[1] = false;
        Global.LoggedIn = false;
        Global.Cache.ClearAccounts();
        // The case with the incomplete login leaves its progress window open. The global pointer
        // is cleared and the dialog detached before it is destroyed, so nothing can reach it
        // through Global, and the next case opens a new one.
        if (CLoginProgressDlg* left = Global.LoginProgressDlg) {
            Global.LoginProgressDlg = nullptr;
            left->DetachFromGlobal();
            left->DestroyWindow();
        }
    }
}

TEST_F(Broadcasts, AStartUpAfterThisLoginsPositionsKeepsThem)
{
    Global.LoginComplete = true;
    Global.StartSatelliteHook = [](const CString&, const std::vector<CString>&) { return DWORD(0); };
    auto* account = new CAcctItem;
    account->Acct = "A1";
    Global.Cache.m_mapAccounts.SetAt(_T("A1"), account);
    // Marks the position list as already complete. The accounts then belong to the current login,
    // and clearing them, as the start-up does when this is false, would lose data that has already
    // been received.
    Global.Cache.m_cPositionListState[1] = true;
    Global.Services.RunPostLoginStartup();
    EXPECT_EQ(Global.Cache.m_mapAccounts.GetCount(), 1);
    EXPECT_TRUE(Global.DataReady);
}

TEST_F(Broadcasts, ARefreshAfterAQuoteServersReconnectKeepsTheLoginsData)
{
    for (bool reconnect : {false, true}) {
        SCOPED_TRACE(reconnect ? "after a quote server's reconnect" : "plain refresh");
        // The flag is tried both ways because neither kind of refresh may clear the accounts,
        // unlike a start-up that runs before the positions are in.
        Global.ReconnectPending = reconnect;
        auto* account = new CAcctItem;
        account->Acct = "A1";
        Global.Cache.m_mapAccounts.SetAt(_T("A1"), account);
        Global.Services.BroadcastRefreshData();
        EXPECT_EQ(Global.Cache.m_mapAccounts.GetCount(), 1);
        // Empties the map so that the second pass starts from zero and its count of 1 means its
        // own account.
        Global.Cache.ClearAccounts();
    }
}

TEST_F(Broadcasts, AFrameClosingItselfOrAnotherInsideACallBreaksNoWalk)
{
    TestFrame& first = AddFrame();
    TestFrame& second = AddFrame();
    TestFrame& third = AddFrame();
    // The first frame is told and closes itself; the second is told and closes the third, whose
    // turn then never comes. That makes two notes for three frames. A walk that held on to the
    // position of a removed frame would fail here.
    first.OnEvent = [&] { CloseFrame(first); };
    second.OnEvent = [&] { CloseFrame(third); };
    Global.Services.BroadcastLogout();
    EXPECT_EQ(Calls, (std::vector<std::string>{"logout", "logout"}));
    EXPECT_EQ(Global.Frames.GetCount(), 1);
    EXPECT_EQ(Global.Frames.GetHead(), &second);
}

// A frame that notes its close; a maintenance window closes at a logout.
class ClosingFrame : public TestFrame {
public:
    using TestFrame::TestFrame;
    // Notes the request instead of closing, so the frame stays in the global list and the test
    // keeps ownership of it.
    void CloseFrame() override { Note("close " + std::to_string(WindowKind)); }
};

TEST_F(Broadcasts, TheServersLogoutTellsEveryWindowAndClosesTheMaintenanceWindows)
{
    std::vector<std::unique_ptr<ClosingFrame>> frames;
    // 111 and 112 are the maintenance kinds that have to close; 150 lies between them to show that
    // another window hears of the logout but stays open.
    for (int kind : {111, 150, 112}) {
        frames.push_back(std::make_unique<ClosingFrame>(kind, &Calls));
        // The global list gets a bare pointer while the vector owns the frame, so the list must be
        // emptied before the vector goes out of scope.
        Global.Frames.AddTail(frames.back().get());
    }
    Global.ServerSocket = new CDataSocket(HWND{});
    CLogoutMsg logout;
    auto frame = Receive(logout);
    ASSERT_NE(frame, nullptr);
    Global.MsgHandler->HandleMsg(frame.get(), Global.ServerSocket);
    // All three windows are told first, and the closing comes after that, so no window misses the
    // logout because another one closed.
    EXPECT_EQ(Calls, (std::vector<std::string>{"logout", "logout", "logout", "close 111", "close 112"}));
    EXPECT_EQ(Global.ServerSocket, nullptr);
    // If a progress dialog is present after the logout, it is taken out of Global first. One with
    // a window is ended through DestroyWindow; one without a window has nothing to destroy and is
    // deleted directly.
    if (CLoginProgressDlg* dialog = Global.LoginProgressDlg) {
        Global.LoginProgressDlg = nullptr;
        dialog->DetachFromGlobal();
        if (dialog->GetSafeHwnd() != nullptr)
            dialog->DestroyWindow();
        else
            delete dialog;
    }
    Global.Frames.RemoveAll();
}

// A window that notes the interest rates' broadcast.
class RatesFrame : public TestFrame {
public:
    using TestFrame::TestFrame;
    void OnInterestRates() override { Note("rates"); }
};

// The connect server's interest rates reach every window through their
// broadcast.
TEST_F(Broadcasts, TheServersInterestRatesTellEveryWindow)
{
    RatesFrame window(150, &Calls);
    Global.Frames.AddTail(&window);
    Global.ServerSocket = new CDataSocket(HWND{});
    CInterestRateRplyMsg rates;
    auto frame = Receive(rates);
    ASSERT_NE(frame, nullptr);
    Global.MsgHandler->HandleMsg(frame.get(), Global.ServerSocket);
    EXPECT_EQ(Calls, std::vector<std::string>{"rates"});
    // The window is a local object, so it leaves the list before it goes out of scope.
    Global.Frames.RemoveAll();
    // Unlike a logout, which clears the pointer itself, the interest rates leave the connection in
    // place, so the test deletes its socket and resets the pointer.
    delete Global.ServerSocket;
    Global.ServerSocket = nullptr;
}

TEST_F(Broadcasts, TheServerClockIsKeptWithinHalfADay)
{
    // The local time is fixed at 23:59:50 on 12 March 2024; tm_year counts from 1900 and tm_mon
    // from 0. Ten seconds before midnight makes the difference to the server's time cross the day.
    std::tm local{};
    local.tm_year = 124;
    local.tm_mon = 2;
    local.tm_mday = 12;
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 50;
    // Lets mktime work out daylight saving for the date, so the local hour stays 23 in whatever
    // zone the test runs.
    local.tm_isdst = -1;
    const __time64_t now = std::mktime(&local);
    Global.NowFn = [now] { return now; };
    struct Case {
        const char* what;
        const wchar_t* server;
        __int64 delta;
    };
    // The server sends a time without a date, so the difference is brought into half a day either
    // way. 00:00:10 less 23:59:50 is -86380 seconds, and adding 86400 gives 20. 11:59:50 gives
    // exactly -43200, which is turned into +43200, while one second later gives -43199 and stays
    // negative.
    const Case cases[] = {
        {"a server just past midnight is 20 s ahead", L"000010", 20},
        {"a server behind", L"235930", -20},
        {"twelve hours ahead is the limit", L"115950", 12 * 3600},
        {"a second less is behind", L"115951", -12 * 3600 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global.Services.SetServerTimeDelta(c.server);
        EXPECT_EQ(Global.ServerTimeDelta, c.delta);
    }
    Global.NowFn = nullptr;
    Global.Services.SetTimeZoneOffset(_T("-4.5"));
    // Half hours count: -4.5 times 3600 is -16200. The log line drops the fraction and shows -4h.
    EXPECT_EQ(Global.TimeZoneOffset, -16200);
    EXPECT_EQ(LogLines.back(), "Time zone offset updated (-4h)");

    // Not a number of hours a zone can be: ignored and logged.
    for (LPCTSTR bad : {_T("inf"), _T("nan"), _T("1e300"), _T("48.5"), _T("-49")}) {
        SCOPED_TRACE(CStringA(bad).GetString());
        Global.Services.SetTimeZoneOffset(bad);
        // A refused value leaves the previous offset in force instead of falling back to zero.
        EXPECT_EQ(Global.TimeZoneOffset, -16200);
        EXPECT_EQ(LogLines.back(), "Time zone offset ignored (" + std::string(CStringA(bad).GetString()) + ")");
    }
    Global.Services.SetTimeZoneOffset(_T("48"));
    // The limit itself is accepted, 48 hours being 172800 seconds, although 48.5 was refused
    // above.
    EXPECT_EQ(Global.TimeZoneOffset, 48 * 3600);
}

} // namespace

namespace {

TEST_F(Broadcasts, ALoginTimeOutMarksEveryQuoteUnsubscribed)
{
    auto* quote = new CQuoteInfo;
    // Starts as usable, so the false below must come from the broadcast.
    quote->QuoteUsable = true;
    Global.Cache.m_mapQuoteInfo.SetAt(_T("IBM"), quote);
    Global.Services.BroadcastLoginTimeout();
    EXPECT_FALSE(quote->QuoteUsable);
}

TEST_F(Broadcasts, TheLastOfTheFourTradeListsIndexesEveryTradeInItsPosition)
{
    auto* account = new CAcctItem;
    account->Acct = "A1";
    Global.Cache.m_mapAccounts.SetAt(_T("A1"), account);
    CPositionMsg held;
    held.Acct = "A1";
    held.Sym = "IBM";
    held.Instrument = 'E';
    held.OpeningPosition = 100;
    CPositionItemEx* position = Global.Cache.StorePosition(held);
    ASSERT_NE(position, nullptr);
    CTradeUpdateMsg trade;
    trade.Acct = "A1";
    trade.Sym = "IBM";
    trade.Instrument = 'E';
    trade.RecordId = 7;
    ASSERT_NE(Global.Cache.StoreTradeUpdate(trade), nullptr);
    // Removes any link made while the trade was stored, so that finding record 7 later proves the
    // broadcast built the index.
    Global.Cache.ClearTradeLinks();

    // Lookup needs a place for the value it finds; the test uses just its return value.
    void* unused = nullptr;
    // Marks three of the four lists as complete. The first broadcast must not index yet, since
    // trades of the last list could still be on their way; 'X' completes the set below.
    for (char instrument : {'E', 'F', 'O'})
        Global.Cache.TradeListState(instrument)[1] = true;
    Global.Services.BroadcastTradeListReply(&tradePage);
    EXPECT_FALSE(position->TradeIds.Lookup(7, unused)) << "the futures list is still to come";
    Global.Cache.TradeListState('X')[1] = true;
    Global.Services.BroadcastTradeListReply(&tradePage);
    EXPECT_TRUE(position->TradeIds.Lookup(7, unused));
}

TEST_F(Broadcasts, StoppingTheMailBlinkLetsTheNextMailShowItAgain)
{
    CDataSocket* mail = AddSatellite(108);
    // Stands for a mail notice already on show; the flag has to be false again afterwards, or the
    // next mail would count as shown.
    Global.NewMailShown = true;
    Global.Services.StopMailBlink();
    EXPECT_EQ(CodeNumbers(Codes(mail)), std::vector<int>{17});
    EXPECT_FALSE(Global.NewMailShown);
}

} // namespace
