// The main frame's clock: tick classes by frame mask, the refresh and its
// forced runs, the rate's refresh period, and the automatic shutdown.
#include "../LocalToday.h"
#include "../ServicesFixture.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/mainframe/RefreshPeriod.h"
#include "FrontEnd/Manager/core/app/dialogs/StatsDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/WindowToolDialogIds.h"
#include "FrontEnd/Manager/core/app/station/UsageStats.h"
#include "FrontEnd/Messages/SessionMsgs.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records the tick handlers the main frame calls, in call order, so a test can check both which
// classes ran and their sequence. Blinks are counted apart because the refresh reaches a frame
// through another list than the ticks do.
class TickFrame : public TestFrame {
public:
    void OnTick1s() override { Ticks.push_back("1s"); }
    void OnTick2s() override { Ticks.push_back("2s"); }
    void OnTick5s() override { Ticks.push_back("5s"); }
    void OnTick300s() override { Ticks.push_back("300s"); }
    void OnBlinkTimer() override { ++Blinks; }
    std::vector<std::string> Ticks;
    int Blinks = 0;
};

class MainFrameTimers : public ServicesTest {
protected:
    // Message box answers and records are kept outside the fixture, so leftovers from an earlier
    // test would be taken for this one's; both are emptied here.
    void SetUp() override
    {
        ServicesTest::SetUp();
        Main = std::make_unique<CMainFrame>(Global);
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    // The lists hold plain pointers to frames that are locals of the test body and are already
    // destroyed by now. They are emptied before the main frame and the base fixture go, so that
    // nothing there can reach a dead frame.
    void TearDown() override
    {
        Global.Frames.RemoveAll();
        Global.BlinkFrames.RemoveAll();
        Main.reset();
        ServicesTest::TearDown();
    }
    std::unique_ptr<CMainFrame> Main;
};

TEST_F(MainFrameTimers, TickClassesFollowTheCountAndEachFramesMask)
{
    struct Case {
        int tick;
        int due;
    };
    // Each class is one bit and a tick's mask is the sum of the classes that divide it. Tick 15
    // gives 0x002 for 1 s, 0x008 for 5 s and 0x020 for 15 s, together 0x02A; tick 300 adds 0x200
    // to the mask of tick 60.
    const Case cases[] = {{1, 0x002}, {2, 0x006}, {5, 0x00A}, {10, 0x01E}, {15, 0x02A}, {60, 0x1FE}, {300, 0x3FE}};
    for (const Case& c : cases)
        EXPECT_EQ(TickClassesDue(c.tick), c.due) << c.tick;

    // 0x00C is 0x004 plus 0x008, so this frame wants the 2 s and 5 s classes and must not see the
    // 1 s one.
    TickFrame twoAndFive;
    twoAndFive.TickMask = 0x00C;
    TickFrame all;
    all.TickMask = 0x3FE;
    Global.Frames.AddTail(&twoAndFive);
    Global.Frames.AddTail(&all);
    for (int i = 0; i < 10; ++i)
        Main->OnSecondTick();
    // Ticks 2 and 4, then 5, then 6, 8 and 10; on tick 10 both classes are due and the shorter one
    // runs first.
    EXPECT_EQ(twoAndFive.Ticks, (std::vector<std::string>{"2s", "2s", "5s", "2s", "2s", "2s", "5s"}));
    EXPECT_EQ(all.Ticks.size(), 10u + 5u + 2u);
    // Tick 300 runs every class; the next is 1 again.
    all.Ticks.clear();
    // The count is raised before the classes are chosen, so starting from 299 makes this call tick
    // 300.
    Main->SecondTicks = 299;
    Main->OnSecondTick();
    EXPECT_EQ(all.Ticks, (std::vector<std::string>{"1s", "2s", "5s", "300s"}));
    all.Ticks.clear();
    Main->OnSecondTick();
    EXPECT_EQ(Main->SecondTicks, 1);
    EXPECT_EQ(all.Ticks, std::vector<std::string>{"1s"});
}

TEST_F(MainFrameTimers, EveryFiveMinutesTheFirstCpuSampleIsTaken)
{
    int samples = 0;
    Global.UsageSampler = [&] {
        ++samples;
        return CUsageSample{};
    };
    // The next calls are ticks 299, 300 and, after the wrap, 1; only the middle one may take a
    // sample.
    Main->SecondTicks = 298;
    Main->OnSecondTick();
    EXPECT_EQ(samples, 0);
    Main->OnSecondTick();
    EXPECT_EQ(samples, 1) << "tick 300";
    EXPECT_FALSE(Global.IsRouteTraceRunning()) << "no trace before a login";
    Main->OnSecondTick();
    EXPECT_EQ(samples, 1);
}

TEST_F(MainFrameTimers, EveryFifthTickShowsTheUsageOfTheLastFiveSecondsInTheOpenStatisticsWindow)
{
    // The system's counters: a quarter of each five seconds idle.
    CUsageSample now;
    // The totals only grow, so usage comes from the difference between two samples: 100 more in
    // total with 25 of it idle is 75% busy. The memory load is a level and is shown as it stands.
    Global.UsageSampler = [&] {
        now.SystemTotal += 100, now.SystemIdle += 25, now.MemoryLoad = 40;
        return now;
    };
    ShowStatisticsDialog(Global);
    CWnd* stats = Global.StatsDlg;
    ASSERT_NE(stats, nullptr);
    const auto text = [&](int id) {
        CString shown;
        stats->GetDlgItemText(id, shown);
        return shown;
    };
    for (int i = 0; i < 4; ++i)
        Main->OnSecondTick();
    EXPECT_EQ(text(IDC_STATS_SYSTEM_CPU), CString()) << "until the next sample";
    Main->OnSecondTick();
    EXPECT_EQ(text(IDC_STATS_SYSTEM_CPU), CString(_T("75%")));
    EXPECT_EQ(text(IDC_STATS_SYSTEM_RAM), CString(_T("40%")));
    for (int i = 0; i < 5; ++i)
        Main->OnSecondTick();
    EXPECT_EQ(text(IDC_STATS_SYSTEM_CPU), CString(_T("75%"))) << "each interval on its own";
    // Closing the window must also clear the shared pointer, or later ticks would write to a
    // window that is gone.
    stats->DestroyWindow();
    EXPECT_EQ(Global.StatsDlg, nullptr);
}

TEST_F(MainFrameTimers, ABurstOfPostsPastThePeriodsLimitForcesARefresh)
{
    TickFrame frame;
    Global.Frames.AddTail(&frame);
    Global.BlinkFrames.AddTail(&frame);
    // A period of 310 allows 1250 posts. The comparison is strict: the 1250th post only raises the
    // count, while the 1251st runs the refresh and sets the count back to zero.
    Global.RefreshPeriod = 310;
    for (int i = 0; i < 1250; ++i)
        Main->NoteQueuedPost();
    EXPECT_EQ(frame.Blinks, 0);
    EXPECT_EQ(Main->PostsSinceRefresh, 1250);
    Main->NoteQueuedPost();
    EXPECT_EQ(frame.Blinks, 1);
    EXPECT_EQ(Main->PostsSinceRefresh, 0);
    // Read after the forced refresh, so the comparison below covers the timer's run alone.
    const bool blink = Main->BlinkOn;
    Main->OnRefreshTimer();
    EXPECT_EQ(frame.Blinks, 2);
    EXPECT_NE(Main->BlinkOn, blink);
}

TEST_F(MainFrameTimers, TheMessageRateSetsTheRefreshPeriodEveryTenthTick)
{
    // Tick 5 closes a first interval with no messages, so the burst below falls wholly into the
    // interval that ends at tick 10.
    for (int i = 0; i < 5; ++i)
        Main->OnSecondTick();
    EXPECT_EQ(Global.MsgsPerSecond, 0u);
    // 25,010 messages in the next five seconds count as 12,505, above
    // 10,000: the tenth tick chooses 500 ms.
    for (int i = 0; i < 25010; ++i)
        Global.InboundQueue.QueueInboundMsg(std::make_unique<CPingMsg>(), 1);
    for (int i = 0; i < 4; ++i)
        Main->OnSecondTick();
    EXPECT_EQ(Global.RefreshPeriod, 250u);
    // Tick 10 both measures the rate and picks the period. The measuring has to come first, or the
    // period would still follow the zero rate of tick 5.
    Main->OnSecondTick();
    EXPECT_EQ(Global.MsgsPerSecond, 12505u);
    EXPECT_EQ(Global.RefreshPeriod, 500u);
    // A quiet ten seconds bring it back.
    for (int i = 0; i < 10; ++i)
        Main->OnSecondTick();
    EXPECT_EQ(Global.RefreshPeriod, 250u);
    Global.InboundQueue.Clear();
}

TEST_F(MainFrameTimers, TheAutomaticShutdownAsksOnceNearTheExitTimeAndYesDisarmsIt)
{
    Global.Settings.AutoExit = true;
    Global.Settings.ExitTime = CTime(LocalToday(17, 0, 0));
    // Two minutes early: nothing.
    Main->CheckAutoShutdown(LocalToday(16, 58, 0));
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    // Within the minute: asked once, answered No: the program closes itself
    // without saving.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    // The time is passed in, so the test can stand at any moment without waiting. The answer has
    // to be queued before this call, because the box is answered while it runs.
    Main->CheckAutoShutdown(LocalToday(16, 59, 30));
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString(L"Auto Shutdown"));
    // The mask keeps the button set and the default button, here 0x004 and 0x100, and drops the
    // icon bits on both sides.
    EXPECT_EQ(boxes[0].type & 0xF0Fu, static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING) & 0xF0Fu);
    EXPECT_TRUE(Main->AutoShutdownStarted);
    EXPECT_FALSE(Global.SaveOnExit);
    Main->CheckAutoShutdown(LocalToday(17, 0, 0));
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty()) << "once in one window";

    // Next day's window (the clock's day decides): Yes keeps the program
    // open and disarms the shutdown for the run.
    Main->AutoShutdownStarted = false;
    Main->CheckAutoShutdown(LocalToday(18, 0, 0));
    qel::gui::QueueMessageBoxAnswer(IDYES);
    Main->CheckAutoShutdown(LocalToday(17, 0, 45));
    // One record covers both calls above: 18:00 lies outside the window and asks nothing, while 45
    // seconds past the exit time still asks.
    EXPECT_EQ(qel::gui::TakeMessageBoxRecords().size(), 1u);
    EXPECT_FALSE(Main->AutoShutdownStarted);
    EXPECT_FALSE(Main->AutoShutdownArmed);
    // The same time a day later. The started flag is false again after Yes, so only the cleared
    // armed flag holds the question back.
    Main->CheckAutoShutdown(LocalToday(17, 0, 0) + 24 * 3600);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
}

TEST_F(MainFrameTimers, WithoutTheSettingThereIsNoShutdown)
{
    // Only the exit time is set here; even at that exact moment it has no effect while the setting
    // is off.
    Global.Settings.ExitTime = CTime(LocalToday(17, 0, 0));
    Main->CheckAutoShutdown(LocalToday(17, 0, 0));
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    EXPECT_FALSE(Main->AutoShutdownStarted);
}

} // namespace
