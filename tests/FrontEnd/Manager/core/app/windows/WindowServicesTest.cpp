/*
 * Exercises the window operations of Global.Services against a real main window, real frames and
 * satellites that are data sockets. A satellite is reached by a numbered code, which a test reads
 * back with Codes, while a frame is called directly and shows the effect in its own state or by
 * coming to the foreground. Most tests therefore check two things for a call: which satellites got
 * a code, and which window is in front. Codes uses up what it returns, so each check sees only
 * what arrived since the one before.
 */
#include "../ServicesFixture.h"

#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "../ReceivedFrames.h"

namespace {

class WindowServices : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // A fatal assertion in SetUp makes gtest skip the test body, so no test runs without a
        // main window.
        ASSERT_TRUE(Main.Create(nullptr, _T("main")));
        Main.ShowWindow(SW_SHOW);
        Global.MainWnd = Main.GetSafeHwnd();
    }
    void TearDown() override
    {
        // The base cleans up while the main window still exists. The global handle is then cleared
        // before the window goes, so it never names a destroyed window.
        ServicesTest::TearDown();
        Global.MainWnd = nullptr;
        Main.DestroyWindow();
    }
    // This is the foreground window of the whole desktop, so a window of another program that
    // comes to the front changes the result.
    HWND Foreground() const { return ::GetForegroundWindow(); }
    TestMainWindow Main;
};

// The ring here is dde, chart, entry, first, second, last and then the main frame. Kind 119 is
// passed over in both directions.
TEST_F(WindowServices, FocusRingWalksSatellitesThenFramesAndWraps)
{
    CDataSocket* dde = AddSatellite(119, true);
    CDataSocket* chart = AddSatellite(162);
    CDataSocket* entry = AddSatellite(101, true);
    TestFrame& first = AddFrame(106, true);
    TestFrame& second = AddFrame(101, true);
    second.TabStop = true;
    TestFrame& last = AddFrame(111, true);
    // Reading the codes and dropping them keeps the setup or an earlier case from counting in the
    // next check.
    auto drain = [&] {
        for (CDataSocket* c : {dde, chart, entry})
            Codes(c);
    };

    // One of originConn and originFrame is set in each case, the other is null. Kind 0 accepts
    // windows of any kind.
    struct Case {
        const char* what;
        CDataSocket* originConn;
        TestFrame* originFrame;
        int kind;
        bool tabOnly;
        CDataSocket* wantSatellite; // gets code 15
        // Null where a satellite is the goal: the foreground is then not checked, only the code.
        HWND wantForeground;
    };
    // In the case for kind 106 the walk starts at second, passes last (111), wraps and goes on
    // beyond the main frame until it meets first, the one window of kind 106.
    const Case cases[] = {
        {"next after a satellite skips the DDE server's kind 119", chart, nullptr, 0, false, entry, nullptr},
        {"past the last satellite the first frame", entry, nullptr, 0, false, nullptr, first.GetSafeHwnd()},
        {"next frame after a frame", nullptr, &first, 0, false, nullptr, second.GetSafeHwnd()},
        {"the last frame wraps to the main frame", nullptr, &last, 0, false, nullptr, Main.GetSafeHwnd()},
        {"a kind wraps through the first window of that kind", nullptr, &second, 106, false, nullptr,
         first.GetSafeHwnd()},
        {"tab stops only: the first tab-stop window, not the DDE server", nullptr, &last, 0, true, entry, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drain();
        // With the main frame in front at the start, a frame found in front afterwards was put
        // there by the call.
        Main.SetForegroundWindow();
        Global.Services.FocusNextWindow(c.originConn, c.originFrame, c.kind, c.tabOnly);
        // All three satellites are checked, so a code sent to a wrong one fails the case just as a
        // missing code does.
        for (CDataSocket* s : {dde, chart, entry}) {
            const std::vector<int> got = CodeNumbers(Codes(s));
            EXPECT_EQ(got, s == c.wantSatellite ? std::vector<int>{15} : std::vector<int>{});
        }
        if (c.wantForeground != nullptr) {
            EXPECT_EQ(c.wantForeground, Foreground());
        }
    }

    // Previous: from the first frame back to the last satellite that is not
    // the DDE server, from a satellite to the one before it.
    drain();
    Global.Services.FocusPrevWindow(nullptr, &first);
    EXPECT_EQ(CodeNumbers(Codes(entry)), std::vector<int>{15});
    Global.Services.FocusPrevWindow(entry, nullptr);
    EXPECT_EQ(CodeNumbers(Codes(chart)), std::vector<int>{15});
    // Only dde lies before chart, and it is skipped, so the walk backwards ends at the main frame.
    Global.Services.FocusPrevWindow(chart, nullptr);
    EXPECT_TRUE(Codes(dde).empty());
    EXPECT_EQ(Main.GetSafeHwnd(), Foreground());
}

TEST_F(WindowServices, OnlyADdeServerAndNoFramesAlwaysLandsOnTheMainFrame)
{
    CDataSocket* dde = AddSatellite(119, true);
    TestFrame other(150);
    // With Frames empty, other is a visible window that the walk does not count as a frame.
    Frames.clear();
    ASSERT_TRUE(other.Create(nullptr, _T("other")));
    other.ShowWindow(SW_SHOW);
    other.SetForegroundWindow();
    Global.Services.FocusNextWindow(dde, nullptr, 0, false);
    EXPECT_EQ(Main.GetSafeHwnd(), Foreground());
    EXPECT_TRUE(Codes(dde).empty());
    // With the tab-stop filter and no tab-stop window nothing is activated.
    other.SetForegroundWindow();
    Global.Services.FocusNextWindow(dde, nullptr, 0, true);
    EXPECT_EQ(other.GetSafeHwnd(), Foreground());
    other.DestroyWindow();
}

TEST_F(WindowServices, TokensActivateTheirWindowAndUnknownTokensTheMainFrame)
{
    CDataSocket* satellite = AddSatellite(162);
    TestFrame& frame = AddFrame(101, true);
    // SendActivateCode gets a bare number, so satellites and frames must draw their tokens from
    // one range without overlap.
    EXPECT_NE(CGlobal::FrameIdOf(satellite), CGlobal::FrameIdOf(&frame));
    EXPECT_GT(CGlobal::FrameIdOf(satellite), 0);

    Global.Services.SendActivateCode(CGlobal::FrameIdOf(satellite));
    EXPECT_EQ(CodeNumbers(Codes(satellite)), std::vector<int>{15});
    Global.Services.SendActivateCode(frame.GetFrameId());
    EXPECT_EQ(frame.GetSafeHwnd(), Foreground());
    Global.Services.SendActivateCode(12345);
    EXPECT_EQ(Main.GetSafeHwnd(), Foreground());
    // A closed frame's token names nothing any more, never a newer window.
    const int gone = frame.GetFrameId();
    CloseFrame(frame);
    TestFrame& later = AddFrame(101, true);
    EXPECT_NE(gone, later.GetFrameId());
    Global.Services.SendActivateCode(gone);
    EXPECT_EQ(Main.GetSafeHwnd(), Foreground());
}

TEST_F(WindowServices, RestoreAllTellsSatellitesOnceAndIgnoresARestoreFromInsideIt)
{
    CDataSocket* satellite = AddSatellite(162);
    TestFrame& frame = AddFrame(101, true);
    TestFrame& requester = AddFrame(101, true);
    Global.Services.MinimizeAllWindows(&requester);
    EXPECT_TRUE(frame.IsIconic());
    EXPECT_FALSE(requester.IsIconic());
    EXPECT_EQ(CodeNumbers(Codes(satellite)), std::vector<int>{11});
    // A restore that a frame's activation starts while restoring does nothing.
    Global.Services.RestoreAllGuard = true;
    Global.Services.RestoreAllWindows(nullptr);
    EXPECT_TRUE(frame.IsIconic());
    EXPECT_TRUE(Codes(satellite).empty());
    Global.Services.RestoreAllGuard = false;
    // The window that asks is passed along, yet the others are restored and the satellite gets a
    // single 12.
    Global.Services.RestoreAllWindows(&requester);
    EXPECT_FALSE(frame.IsIconic());
    // The guard has to be off again after a finished restore, or every later one would be ignored.
    EXPECT_FALSE(Global.Services.RestoreAllGuard);
    EXPECT_EQ(CodeNumbers(Codes(satellite)), std::vector<int>{12});
}

TEST_F(WindowServices, FocusWindowCodes45And46SkipTheOrigin)
{
    CDataSocket* origin = AddSatellite(162);
    CDataSocket* other = AddSatellite(101);
    TestFrame& a = AddFrame();
    TestFrame& b = AddFrame();
    Global.Services.SendSymbolToFocusWindows(origin, nullptr, _T("IBM"));
    EXPECT_TRUE(Codes(origin).empty());
    const std::vector<ReceivedCode> got = Codes(other);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 45);
    // Satellites get the origin's token before the symbol: with token 7 the text would be "7,
    // IBM". Frames are handed the bare symbol.
    EXPECT_EQ(got[0].text, std::to_string(CGlobal::FrameIdOf(origin)) + ", IBM");
    EXPECT_EQ(a.Picked, std::vector<std::string>{"IBM"});
    EXPECT_EQ(b.Picked, std::vector<std::string>{"IBM"});

    // Now a frame is the origin, so both satellites are told and only a is left out.
    Global.Services.SendGeneralCode46(nullptr, &a);
    EXPECT_EQ(a.FocusCleared, 0);
    EXPECT_EQ(b.FocusCleared, 1);
    EXPECT_EQ(CodeNumbers(Codes(origin)), std::vector<int>{46});
    EXPECT_EQ(CodeNumbers(Codes(other)), std::vector<int>{46});
}

TEST_F(WindowServices, LinkingReachesTheGroupAndTheTarget)
{
    CDataSocket* entrySatellite = AddSatellite(101);
    CDataSocket* chartSatellite = AddSatellite(162);
    TestFrame& origin = AddFrame(101);
    TestFrame& entry = AddFrame(102);
    TestFrame& chart = AddFrame(162);
    TestFrame& target = AddFrame(150);
    // The target is a frame of kind 150 that also belongs to the linked windows, so one broadcast
    // can reach it twice: once with the group and once with -1.
    Global.LinkTarget = &target;

    struct Case {
        const char* what;
        bool disableSim;
        int group;
        std::vector<int> entrySatellite, chartSatellite;
        std::vector<int> entry, chart, target;
    };
    // The origin is of kind 101. With DisableSimLinking on, the satellite of kind 101 and the
    // frame of kind 102 hear nothing, while the windows of kind 162 still get the symbol. The
    // target's {3, -1} also fixes the order, group first.
    const Case cases[] = {
        {"linked: every satellite and frame but the origin, the target with -1", false, 3, {21}, {21}, {3}, {3},
         {3, -1}},
        {"without simultaneous linking order entry skips order entry", true, 3, {}, {21}, {}, {3}, {3, -1}},
        {"group 0 reaches only the link target", false, 0, {}, {}, {}, {}, {-1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Links grows with each broadcast and must be emptied per case. The satellites need no
        // such step, because Codes empties theirs.
        for (TestFrame* f : {&origin, &entry, &chart, &target})
            f->Links.clear();
        Global.Settings.DisableSimLinking = c.disableSim;
        Global.Services.BroadcastLinkSymbol(_T("IBM"), _T("x"), c.group, nullptr, &origin);
        EXPECT_EQ(CodeNumbers(Codes(entrySatellite)), c.entrySatellite);
        EXPECT_EQ(CodeNumbers(Codes(chartSatellite)), c.chartSatellite);
        EXPECT_TRUE(origin.Links.empty());
        EXPECT_EQ(entry.Links, c.entry);
        EXPECT_EQ(chart.Links, c.chart);
        EXPECT_EQ(target.Links, c.target);
    }
    // The global pointer is reset before the frame it names goes away with the test.
    Global.LinkTarget = nullptr;
}

TEST_F(WindowServices, Code50ActivatesTheNextOrderEntryWindowOfTheGroup)
{
    TestFrame& a = AddFrame(101, true);
    a.LinkGroup = 2;
    TestFrame& other = AddFrame(101, true);
    other.LinkGroup = 3;
    TestFrame& b = AddFrame(102, true);
    b.LinkGroup = 2;
    // From a the search passes other, which is in group 3, and takes b: kinds 101 and 102 both
    // count as order entry. From b it wraps round to a.
    Global.Services.SendGeneralCode50(2, nullptr, &a);
    EXPECT_EQ(b.GetSafeHwnd(), Foreground());
    Global.Services.SendGeneralCode50(2, nullptr, &b);
    EXPECT_EQ(a.GetSafeHwnd(), Foreground());
    // The only member of its group activates itself again.
    Global.Services.SendGeneralCode50(3, nullptr, &other);
    EXPECT_EQ(other.GetSafeHwnd(), Foreground());
    // Group 0 does nothing.
    Global.Services.SendGeneralCode50(0, nullptr, &a);
    EXPECT_EQ(other.GetSafeHwnd(), Foreground());
}

// Feeds messages to the handler as if a satellite had sent them, and checks the effect on frames,
// on the satellite's own data and on the clock fields.
TEST_F(WindowServices, SatellitesCodesReachTheServicesButServerClockCodesDoNot)
{
    CDataSocket* satellite = AddSatellite(101);
    TestFrame& frame = AddFrame(101, true);
    CGeneralMsg focus;
    focus.Action = 45;
    focus.Value = "MSFT";
    auto wire = Receive(focus);
    Global.MsgHandler->HandleMsg(wire.get(), satellite);
    EXPECT_EQ(frame.Picked, std::vector<std::string>{"MSFT"});

    // 74 sets the satellite's tab stop.
    CGeneralMsg tab;
    tab.Action = 74;
    tab.Value = "1";
    wire = Receive(tab);
    Global.MsgHandler->HandleMsg(wire.get(), satellite);
    EXPECT_TRUE(dynamic_cast<CSocketData*>(satellite->GetUserData())->TabStop);

    // The clock codes drive the daily timers: a satellite's are refused.
    for (int code : {90000, 90016}) {
        // Both values differ from zero, so an accepted code would show in the fields checked
        // below, which have to stay 0.
        CGeneralMsg clock;
        clock.Action = code;
        clock.Value = code == 90000 ? "235959" : "5";
        wire = Receive(clock);
        Global.MsgHandler->HandleMsg(wire.get(), satellite);
    }
    EXPECT_EQ(Global.ServerTimeDelta, 0);
    EXPECT_EQ(Global.TimeZoneOffset, 0);
}

} // namespace
