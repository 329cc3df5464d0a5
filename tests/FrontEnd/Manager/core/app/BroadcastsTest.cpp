/*
 * Runs the broadcast calls of the global object's services and compares two records of each: the
 * general codes read off a satellite's socket and the names that the test frames append to the
 * shared Calls list. Further tests hold list replies back during loading, destroy frames in the
 * middle of a broadcast, and feed the clock and zone setters with texts. The fixture supplies the
 * frames, the satellite and the log, so a test only sets state, makes the call and compares.
 */
#include "ServicesFixture.h"

#include <ctime>
#include <functional>

namespace {

class Broadcasts : public ServicesTest {};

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
    // Two frames are open, so a call that reaches the frames shows its name twice. An empty code
    // list means that the satellite must get no general message at all.
    const Case cases[] = {
        {"refresh: code 4, every frame", [&] { s.BroadcastRefreshData(); }, {4}, {"refresh", "refresh"}},
        {"login time-out: code 5", [&] { s.BroadcastLoginTimeout(); }, {5}, {}},
        {"general event 9", [&] { s.BroadcastGeneralEvent9(); }, {}, {"event9", "event9"}},
        {"logged in", [&] { s.BroadcastLoggedIn(); }, {}, {"loggedin", "loggedin"}},
        {"order list reply", [&] { s.BroadcastOrderListReply('E'); }, {}, {"orderlist", "orderlist"}},
        {"logout", [&] { s.BroadcastLogout(); }, {}, {"logout", "logout"}},
        {"zone: code 90016", [&] { s.SetTimeZoneOffset(_T("2")); }, {90016}, {"zone", "zone"}},
        {"clock: code 90000", [&] { s.SetServerTimeDelta(_T("120000")); }, {90000}, {"delta", "delta"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Calls.clear();
        c.call();
        // Codes drains the socket, so a case sees only what its own call sent.
        EXPECT_EQ(CodeNumbers(Codes(satellite)), c.codes);
        EXPECT_EQ(Calls, c.calls);
    }
}

TEST_F(Broadcasts, ListRepliesReachNoFrameWhileLoading)
{
    AddFrame(156);
    Global.ShowLoginProgress(_T("Logging in"));
    ASSERT_NE(Global.LoginProgressDlg, nullptr);
    Global.Services.BroadcastOrderListReply('E');
    Global.Services.BroadcastTradeListReply('E');
    EXPECT_TRUE(Calls.empty());

    // The start-up closes the progress window, then tells the frames.
    Global.LoginComplete = true;
    // The hook below notes the window kinds asked for, and with this feature value the start-up
    // must ask for kind 119 once.
    Global.StationCfg.Features = 0x4;
    std::vector<int> opened;
    Global.Services.OpenAppHook = [&](int kind) { opened.push_back(kind); };
    Global.Services.RunPostLoginStartup();
    EXPECT_EQ(Global.LoginProgressDlg, nullptr);
    // The whole list is compared: the two replies held back during loading must not be delivered
    // late.
    EXPECT_EQ(Calls, std::vector<std::string>{"loggedin"});
    EXPECT_EQ(opened, std::vector<int>{119});
    Global.Services.BroadcastOrderListReply('E');
    EXPECT_EQ(Calls.back(), "orderlist");
}

TEST_F(Broadcasts, AFrameClosingItselfOrAnotherInsideACallBreaksNoWalk)
{
    TestFrame& first = AddFrame();
    TestFrame& second = AddFrame();
    TestFrame& third = AddFrame();
    // The first frame destroys itself inside its own call, and the second destroys one that the
    // walk has not reached. That leaves two logout notes, and the third frame adds none.
    first.OnEvent = [&] { CloseFrame(first); };
    second.OnEvent = [&] { CloseFrame(third); };
    Global.Services.BroadcastLogout();
    EXPECT_EQ(Calls, (std::vector<std::string>{"logout", "logout"}));
    // CloseFrame does not touch Global.Frames, so this count relies on a frame unlinking itself
    // when it is destroyed.
    EXPECT_EQ(Global.Frames.GetCount(), 1);
    EXPECT_EQ(Global.Frames.GetHead(), &second);
}

TEST_F(Broadcasts, TheServerClockIsKeptWithinHalfADay)
{
    std::tm local{};
    local.tm_year = 124;
    local.tm_mon = 2;
    local.tm_mday = 12;
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 50;
    // A negative value lets mktime work out whether summer time applies.
    local.tm_isdst = -1;
    const __time64_t now = std::mktime(&local);
    Global.NowFn = [now] { return now; };
    struct Case {
        const char* what;
        const wchar_t* server;
        __int64 delta;
    };
    // The clock stands at 23:59:50. For 00:00:10 the plain difference is -86380 s, and a day added
    // gives 20. For 11:59:50 it is -43200, which becomes +43200, while -43199 stays: the lower
    // limit is excluded and the upper one included.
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
    // -4.5 * 3600 = -16200; the log line shows the whole hours only.
    EXPECT_EQ(Global.TimeZoneOffset, -16200);
    EXPECT_EQ(LogLines.back(), "Time zone offset updated (-4h)");
}

} // namespace
