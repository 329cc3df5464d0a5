/*
 * Checks two services of CGlobal: the usage statistics and the return of windows that lie off the
 * screen. Counters parsed from the Linux proc files form a sample, two samples give percentages
 * for the interval between them, and SampleUsage keeps the base sample and logs or stores the
 * result. Apart from one live reading, the usage tests feed fixed texts and samples. The window
 * tests place frames relative to the virtual screen and queue the answer to the question box in
 * advance.
 */
#include "FrontEnd/Manager/core/app/station/UsageStats.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The cpu line adds up to 100 + 10 + 50 + 800 + 40 = 1000, with 800 + 40 = 840 of it idle. The 20
// near the end is guest time and would be counted twice if added.
const char* const Stat = "cpu  100 10 50 800 40 0 0 0 20 0\ncpu0 50 5 25 400 20 0 0 0 10 0\nintr 1\n";
// The name itself holds a blank and parentheses, so the fields can be counted reliably only after
// the last closing parenthesis. The two times are 30 and 20.
const char* const SelfStat = "4242 (Manager (x)) S 1 4242 4242 0 -1 4194560 500 0 0 0 30 20 0 0 20 0 8 0 100\n";
const char* const MemInfo = "MemTotal:       16000000 kB\nMemFree:  1000 kB\nMemAvailable:    4000000 kB\n";

TEST(UsageFiles, ReadsTheTimesAndTheMemoryLoad)
{
    std::uint64_t idle = 0, total = 0, process = 0;
    ASSERT_TRUE(ParseProcStat(Stat, idle, total));
    EXPECT_EQ(idle, 840u) << "idle and iowait";
    EXPECT_EQ(total, 1000u) << "guest times are in the user times already";
    ASSERT_TRUE(ParseProcSelfStat(SelfStat, process));
    EXPECT_EQ(process, 50u) << "utime and stime after a name with blanks and parentheses";
    int load = 0;
    ASSERT_TRUE(ParseMemInfo(MemInfo, load));
    // (16000000 - 4000000) / 16000000 is 75 percent. MemFree is far smaller, so using it in place
    // of MemAvailable would show as a wrong load.
    EXPECT_EQ(load, 75);

    EXPECT_FALSE(ParseProcStat("intr 1\n", idle, total));
    EXPECT_FALSE(ParseProcStat("cpu 1 2\n", idle, total));
    EXPECT_FALSE(ParseProcSelfStat("4242 no name", process));
    EXPECT_FALSE(ParseMemInfo("MemTotal: 0 kB\nMemAvailable: 0 kB\n", load));
    EXPECT_FALSE(ParseMemInfo("MemTotal: 100 kB\n", load));

    const CUsageSample live = ReadUsageSample();
    EXPECT_GT(live.SystemTotal, 0u);
    EXPECT_GT(live.MemoryLoad, 0);
}

TEST(UsageFiles, IntervalsBetweenSamples)
{
    // The fields are idle, total, process and memory load. In the first interval 1000 ticks pass,
    // 300 of them idle and 250 spent in the process, which gives 70 and 25 percent; the memory
    // load is taken from the newer sample as it is.
    const CUsageSample base{800, 1000, 50, 40};
    const CUsage usage = ComputeUsage(base, CUsageSample{1100, 2000, 300, 60});
    EXPECT_EQ(usage.Cpu, 70);
    EXPECT_EQ(usage.Process, 25);
    EXPECT_EQ(usage.MemoryLoad, 60);
    const CUsage none = ComputeUsage(base, CUsageSample{800, 1000, 90, 60});
    EXPECT_EQ(none.Cpu, 0);
    EXPECT_EQ(none.Process, 0);
    EXPECT_EQ(none.MemoryLoad, 0) << "no time passed: nothing is computed";
    // A counter that went back (the idle time after a suspend) counts as none.
    const CUsage back = ComputeUsage(base, CUsageSample{700, 2000, 10, 60});
    EXPECT_EQ(back.Cpu, 100);
    EXPECT_EQ(back.Process, 0);
    EXPECT_EQ(CompareFileTimes(700, 800), -100);
    EXPECT_EQ(CompareFileTimes(2000, 1000), 1000);
}

class UsageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        // Samples are handed out in order; at() throws if more are taken than the test supplied.
        global.UsageSampler = [this] { return samples.at(next++); };
        global.ActivityLogHook = [this](const CString& line) { log.push_back(line); };
    }
    CGlobal global;
    std::vector<CUsageSample> samples;
    std::size_t next = 0;
    std::vector<CString> log;
};

TEST_F(UsageTest, WithoutTheDialogEverySampleSpansFromTheStart)
{
    // The base stays at the first sample: (100 - 50) / 100 is 50 percent, then (400 - 100) / 400
    // is 75 percent. The process has 10 / 100 and 40 / 400, both 10 percent.
    samples = {{0, 0, 0, 10}, {50, 100, 10, 20}, {100, 400, 40, 30}};
    global.SampleUsage(true, true);
    EXPECT_TRUE(log.empty());
    global.SampleUsage(false, true);
    global.SampleUsage(false, true);
    EXPECT_EQ(log, (std::vector<CString>{L"CPU/RAM/Process usage: 50%/20%/10%", L"CPU/RAM/Process usage: 75%/30%/10%"}));
}

TEST_F(UsageTest, WithTheDialogEachSampleStartsTheNextInterval)
{
    samples = {{0, 0, 0, 10}, {50, 100, 10, 20}, {100, 400, 40, 30}};
    CWnd dialog;
    global.StatsDlg = &dialog;
    global.SampleUsage(true, false);
    global.SampleUsage(false, false);
    EXPECT_EQ(global.LastUsage.Cpu, 50);
    global.SampleUsage(false, false);
    // The interval now starts at the second sample: 300 ticks with 50 idle is 250 / 300, cut to
    // 83. From the first sample it would be 75.
    EXPECT_EQ(global.LastUsage.Cpu, 83);
    EXPECT_EQ(global.LastUsage.Process, 10);
    global.StatsDlg = nullptr;
    EXPECT_TRUE(log.empty());
}

TEST_F(UsageTest, SubscriptionsCountedByTheirStreamCode)
{
    // One character after the @ names the stream. The last three keys have none, an uncounted one,
    // or two characters, and add to no total.
    for (const wchar_t* key : {L"IBM@*", L"IBM@2", L"MSFT@t", L"MSFT@&", L"AAPL 270115C00150000@O", L"SPX@^",
                               L"IBM", L"IBM@N", L"IBM@**"})
        global.RegTable->AddDest(key, 1, 77);
    global.UpdateUsageStats(true);
    EXPECT_EQ(log, (std::vector<CString>{L"Windows: 0", L"Equity L1/L2/T&S: 1/1/2", L"Options L1/L2: 1/1"}));
}

class OffScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        // The virtual screen need not begin at 0,0, so positions are built from its origin.
        x = GetSystemMetrics(SM_XVIRTUALSCREEN);
        y = GetSystemMetrics(SM_YVIRTUALSCREEN);
        w = GetSystemMetrics(SM_CXVIRTUALSCREEN);
        h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    }
    void TearDown() override
    {
        // The list holds plain pointers, so it is emptied before the frames delete themselves.
        global.Frames.RemoveAll();
        qel::gui::ClearMessageBoxAnswers();
        // A frame deletes itself when its window is destroyed.
        for (CBaseFrame* frame : frames)
            frame->DestroyWindow();
    }
    CBaseFrame& Frame(int left, int top, int group = 0)
    {
        frames.push_back(new CBaseFrame);
        CBaseFrame& frame = *frames.back();
        frame.CreateEx(0, nullptr, L"Frame", WS_POPUP, left, top, 200, 100, nullptr, nullptr);
        frame.LinkGroup = group;
        global.Frames.AddTail(&frame);
        return frame;
    }
    static CRect RectOf(CWnd& wnd)
    {
        CRect r;
        wnd.GetWindowRect(&r);
        return r;
    }
    CGlobal global;
    std::vector<CBaseFrame*> frames;
    int x = 0, y = 0, w = 0, h = 0;
};

TEST_F(OffScreenTest, TheFiftyPixelLimitAndTheQuestion)
{
    Frame(x + w - 51, y + 10);
    EXPECT_FALSE(global.RelocateOffScreenWindows()) << "one pixel inside the limit";
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    EXPECT_TRUE(global.OffScreenChecked);
    Frame(x + 10, y + 10).ShowWindow(SW_MINIMIZE);
    EXPECT_FALSE(global.RelocateOffScreenWindows()) << "a minimised window is not off the screen";
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());

    // Exactly 50 visible pixels count as off the screen, on the right here and at the top for the
    // next frame, whose 100 pixels start 50 above the edge.
    CBaseFrame& right = Frame(x + w - 50, y + 10);
    CBaseFrame& above = Frame(x + 10, y + 50 - 100);
    qel::gui::QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(global.RelocateOffScreenWindows());
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"2 windows opened off-screen.  Relocate on-screen?");
    EXPECT_EQ(boxes[0].caption, L"Off-screen Windows");
    EXPECT_EQ(RectOf(right).left, x + w - 50) << "No moves nothing";

    qel::gui::QueueMessageBoxAnswer(IDYES);
    EXPECT_TRUE(global.RelocateOffScreenWindows());
    // The frames move just far enough to be fully visible: one changes its left edge, the other
    // its top, and the size stays 200 by 100.
    EXPECT_EQ(RectOf(right), CRect(x + w - 200, y + 10, x + w, y + 110));
    EXPECT_EQ(RectOf(above), CRect(x + 10, y, x + 210, y + 100));
}

TEST_F(OffScreenTest, LinkGroupsInListOrder)
{
    Frame(x + 10, y + 10, 2);
    Frame(x + 10, y + 10, 0);
    Frame(x + 10, y + 10, 2);
    Frame(x + 10, y + 10, 5);
    // Group 0 is left out, duplicates stay, and a blank follows each number.
    EXPECT_EQ(global.GetLinkGroupsInUse(), L"2 2 5 ");
    EXPECT_EQ(GetOpenLinkGroups(), L"2 2 5 ") << "what the Add To Link Group dialog lists";
}

} // namespace
