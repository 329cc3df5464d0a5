// The two clocks at a fixed time: the digital texts of each mode, the server
// offset shown once however often the clocks repaint, and the analogue
// hands moved by a tick leaving exactly what a full paint shows.
#include "FrontEnd/Manager/framework/controls/ClockCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelDigitalClock.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

namespace {

// The time both clocks read while the hook is set; a test moves it by hand. It is global because
// the hook is a plain function without state.
__time64_t g_now = 0;
__time64_t Now() { return g_now; }
// Built from local fields, so the expected local texts do not depend on the machine's time zone.
__time64_t LocalAt(int hour, int minute, int second) { return CTime(2024, 3, 5, hour, minute, second).GetTime(); }

class ClocksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        g_now = LocalAt(10, 11, 0);
        SetTime64Hook(&Now);
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Clock", WS_POPUP | WS_VISIBLE, 40, 40, 300, 200, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The window goes and its pending messages are handled while the time is still fixed; the
        // hook is removed last.
        parent.DestroyWindow();
        qel::gui::PumpPending();
        SetTime64Hook(nullptr);
    }
    // Puts a clock on a plain STATIC child by subclassing, so it starts working on an existing
    // window. A failed ASSERT here leaves this helper, not the calling test.
    void Make(CStatic& clock, const CRect& rect)
    {
        HWND hwnd = ::CreateWindowEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.Width(),
            rect.Height(), parent.m_hWnd, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_TRUE(clock.SubclassWindow(hwnd));
    }
    // Invalidates the whole client area first, so the image owes nothing to earlier partial
    // drawing; the tick images are compared with it.
    static qel::gui::CWindowImage FullPaint(CWnd& wnd)
    {
        wnd.Invalidate(TRUE);
        return qel::gui::GrabWindow(wnd.m_hWnd, TRUE);
    }
    CWnd parent;
};

TEST_F(ClocksTest, DigitalTextsByMode)
{
    struct Case {
        const char* what;
        int h, m, s;
        bool b24, seconds;
        const wchar_t* want;
    };
    // Hours 0 and 12 both read 12 and differ in am or pm. Hour 13 becomes a blank and a 1, which
    // keeps two places; the 24-hour form pads with a zero instead.
    const Case cases[] = {
        {"midnight, 12-hour", 0, 5, 0, false, false, L"12:05 am"},
        {"morning with seconds", 9, 3, 7, false, true, L"9:03:07 am"},
        {"noon", 12, 5, 0, false, false, L"12:05 pm"},
        {"afternoon pads the hour", 13, 5, 0, false, false, L" 1:05 pm"},
        {"afternoon with seconds", 23, 59, 59, false, true, L"11:59:59 pm"},
        {"24-hour with seconds", 13, 5, 9, true, true, L"13:05:09"},
        {"24-hour midnight", 0, 5, 0, true, false, L"00:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CQelDigitalClock::FormatClockText(LocalAt(c.h, c.m, c.s), c.b24, c.seconds), CString(c.want));
    }
}

TEST_F(ClocksTest, TheServerOffsetIsShownOnceHoweverOftenTheClocksRepaint)
{
    CQelDigitalClock digital;
    Make(digital, CRect(0, 0, 120, 30));
    digital.Set24Hours(true);
    digital.SetServerTime(true);
    digital.SetTimeDelta(CTimeSpan(3600));
    ASSERT_TRUE(digital.Start());
    EXPECT_EQ(digital.GetTimeText(), CString(L"11:11:00"));
    // An offset added again by RedrawTime would show 14:11:00 after the three rounds.
    for (int i = 0; i < 3; ++i) {
        digital.RedrawTime();
        FullPaint(digital);
    }
    EXPECT_EQ(digital.GetTimeText(), CString(L"11:11:00"));
    g_now += 1;
    // The timer message is sent directly, so the second passes without waiting.
    digital.SendMessage(WM_TIMER, CQelDigitalClock::kTimer, 0);
    EXPECT_EQ(digital.GetTimeText(), CString(L"11:11:01"));

    CClockCtrl analogue;
    analogue.SetServerTime(TRUE);
    // Set before subclassing, which starts this clock.
    analogue.SetTimeDelta(CTimeSpan(3600));
    Make(analogue, CRect(130, 0, 250, 120));
    CRect face;
    analogue.GetClientRect(&face);
    EXPECT_GT(qel::gui::GrabWindow(analogue.m_hWnd, TRUE).CountPixels(face, analogue.GetHourMinutesHandColor()), 100)
        << "a clock running from subclassing paints its hands without being asked";
    for (int i = 0; i < 3; ++i) {
        FullPaint(analogue);
        analogue.SendMessage(WM_TIMER, CClockCtrl::kTimer, 0);
    }
    EXPECT_EQ(analogue.GetHour(), 11);
    EXPECT_EQ(analogue.GetMinute(), 11);
    EXPECT_TRUE(analogue.GetRealTime());
}

TEST_F(ClocksTest, TicksMoveOnlyTheHandsAndLeaveNoTrace)
{
    CClockCtrl clock;
    // Keeps the clock on the times set below rather than the system's.
    clock.SetRealTime(FALSE);
    clock.SetHourMinutesHandColor(RGB(0, 114, 198));
    Make(clock, CRect(0, 0, 160, 120));
    clock.SetTime(10, 11, 20);
    CRect client;
    clock.GetClientRect(&client);
    EXPECT_GT(FullPaint(clock).CountPixels(client, RGB(0, 114, 198)), 100) << "the hour and minute hands";
    struct Step {
        const char* what;
        int h, m, s;
    };
    // The hour hand stands on a dial of 60 steps: 10 * 5 = 50, plus one step per 12 minutes, so
    // 10:12 and 10:13 both give 51.
    const Step steps[] = {
        {"hour hand 50 to 51", 10, 12, 25},
        {"hour hand stays at 51", 10, 13, 30},
        {"only the second hand", 10, 13, 31},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        clock.SetTime(st.h, st.m, st.s);
        // Grabbed before the full paint, which would wipe any trace the tick left.
        const auto ticked = qel::gui::GrabWindow(clock.m_hWnd, TRUE);
        EXPECT_EQ(ticked.CountDifferences(FullPaint(clock)), 0);
    }

    // Seconds off and on: one second hand, as a full paint draws it.
    clock.SetShowSeconds(FALSE);
    const auto without = qel::gui::GrabWindow(clock.m_hWnd, TRUE);
    clock.SetShowSeconds(TRUE);
    const auto with = qel::gui::GrabWindow(clock.m_hWnd, TRUE);
    EXPECT_GT(with.CountDifferences(without), 0);
    EXPECT_EQ(with.CountDifferences(FullPaint(clock)), 0);
    clock.SetTime(10, 13, 32);
    // The left image is taken first: since C++17 the object of a member call is evaluated before
    // its arguments.
    EXPECT_EQ(qel::gui::GrabWindow(clock.m_hWnd, TRUE).CountDifferences(FullPaint(clock)), 0);
}

} // namespace
