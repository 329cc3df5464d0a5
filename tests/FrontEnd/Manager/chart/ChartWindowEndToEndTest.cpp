// The chart window after the demo login against the peers: "Chart" on
// "&Windows" opens it, "Edit Symbol..." takes GLDX, the quote and chart
// requests reach the quote peer, the bars show and the market's trades move
// the newest candle; the grabs are kept as PNG beside the tests.
#include "../core/app/session/PeerLogin.h"
#include "ChartPeerTest.h"
#include "../trading/WindowTestSupport.h"

#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartIds.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "Platform/Gui/WinUser.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using charttest::ChartWindowCommand;

using charttest::PngPath;

class ChartWindowEndToEnd : public charttest::CChartPeerTest {
protected:
    CChartFrame* OpenFromMenu()
    {
        CMenu* windows = trading_test::Popup(H.Frame->GetMenu(), _T("&Windows"));
        EXPECT_NE(windows, nullptr);
        EXPECT_EQ(trading_test::FindCommand(windows, _T("Chart")), ChartWindowCommand);
        CChartFrame* frame = OpenChartWindow();
        if (frame == nullptr)
            return nullptr;
        // Without a symbol the window asks for one: "Edit Symbol..." is
        // posted to the view. The test answers GLDX as the dialog's OK does.
        MSG posted{};
        EXPECT_TRUE(::PeekMessage(&posted, frame->View->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
        EXPECT_EQ(posted.wParam, static_cast<WPARAM>(chartwindow::CmdEditSymbol));
        frame->View->ChangeSymbol(L"GLDX", true);
        return frame;
    }
    std::vector<CPeerFrame> QuoteFrames(int type)
    {
        std::vector<CPeerFrame> all;
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
            if (CPeerServer* server = Peers.QuoteServer(region))
                for (const CPeerFrame& f : server->FramesOfType(type))
                    all.push_back(f);
        return all;
    }
};

TEST_F(ChartWindowEndToEnd, ChartFromTheWindowsMenuShowsGldxAndTradesMoveTheLastCandle)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CChartFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_NE(frame->View, nullptr);
    CChartView& view = *frame->View;
    // The window opened without a symbol asks for one; the answer is GLDX.
    ASSERT_TRUE(H.PumpUntil([&] { return view.Symbol == L"GLDX" && view.DataReceived; })) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return view.Chart.GetRecordCount() > 0; })) << H.LogText();

    // The requests as the quote peer read them.
    bool quoteAsked = false;
    for (const CPeerFrame& f : QuoteFrames(MsgTypes::QuoteRqstMsg))
        quoteAsked = quoteAsked || f.Text.find("GLDX") != std::string::npos;
    EXPECT_TRUE(quoteAsked);
    const std::vector<CPeerFrame> charts = QuoteFrames(MsgTypes::ChartRqstMsg);
    ASSERT_FALSE(charts.empty());
    const CPeerFrame& chart = charts.back();
    EXPECT_EQ(chart.Field("Sym"), "GLDX@*");
    EXPECT_EQ(chart.Field("Exch"), "*");
    EXPECT_EQ(chart.Field("RqstFields"), "1");
    EXPECT_EQ(chart.Field("Duration"), "-1");
    EXPECT_EQ(chart.Field("EndTime"), "20250110235959");
    EXPECT_EQ(chart.Field("Granularity"), "3");
    EXPECT_EQ(chart.Field("Interval"), "1");
    EXPECT_EQ(chart.Field("MinItems"), "1500");
    EXPECT_EQ(chart.Field("RqstType"), "=");

    // The title and the window-list text name the chart.
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_NE(caption.Find(L"1 Minute Bar Chart [GLDX]"), -1) << qel::WideToUtf8(caption.GetString());
    EXPECT_EQ(frame->GetWindowListText(), CString(L"Chart - GLDX / 1min"));

    // Only bars inside the regular hours, the newest the live bar.
    const int records = view.Chart.GetRecordCount();
    EXPECT_GT(records, 50);
    const CDate last = JDateToCDate(view.Chart.GetJDate(L"GLDX.close", records, false));
    EXPECT_EQ(last.year, 2025);
    EXPECT_EQ(last.month, 1);
    EXPECT_EQ(last.day, 10);
    EXPECT_GT(view.LiveBar.StartTime, 0);

    view.Chart.Update();
    view.Chart.Redraw();
    qel::gui::PumpPending();
    const qel::gui::CWindowImage before = qel::gui::GrabWindow(frame->m_hWnd, TRUE);
    before.SavePng(qel::Utf8ToWide(PngPath("chart-window-gldx.png").c_str()));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->m_hWnd), 0) << "the screen shows the window's drawing";
    }

    // Trades of the market move the newest candle; the refresh tick paints.
    const double closeBefore = view.Chart.GetValue(L"GLDX.close", view.Chart.GetRecordCount());
    const int repaints = frame->TickRepaints;
    bool moved = false;
    for (int i = 0; i < 40 && !moved; ++i) {
        Peers.StepMarket(1);
        H.PumpUntil([&] { return frame->RepaintPending; }, 500);
        frame->OnBlinkTimer();
        moved = view.Chart.GetValue(L"GLDX.close", view.Chart.GetRecordCount()) != closeBefore
                || view.Chart.GetRecordCount() != records;
    }
    EXPECT_TRUE(moved);
    EXPECT_GT(frame->TickRepaints, repaints);
    qel::gui::GrabWindow(frame->m_hWnd, TRUE).SavePng(qel::Utf8ToWide(PngPath("chart-window-live.png").c_str()));

    // The toolbar is dark, its texts light.
    const qel::gui::CWindowImage bar = qel::gui::GrabWindow(frame->Toolbar.m_hWnd, TRUE);
    bar.SavePng(qel::Utf8ToWide(PngPath("chart-window-toolbar.png").c_str()));
    EXPECT_GT(bar.CountPixels(CRect(0, 0, 400, 20), RGB(45, 45, 45)), 200);
}

TEST_F(ChartWindowEndToEnd, PeriodsZoomAndScrollCommands)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CChartFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.Chart.GetRecordCount() > 0; })) << H.LogText();

    // "5 Minute" from the menu's period command asks again.
    const int replies = frame->RepliesReceived;
    view.SendMessage(WM_COMMAND, 40609);
    EXPECT_EQ(view.Period, 5);
    ASSERT_TRUE(H.PumpUntil([&] { return frame->RepliesReceived > replies; })) << H.LogText();
    EXPECT_EQ(view.GetPeriodText(true), CString(L"5 Minute Bar Chart"));
    EXPECT_EQ(frame->GetWindowListText(), CString(L"Chart - GLDX / 5min"));
    const CDate last = JDateToCDate(view.Chart.GetJDate(L"GLDX.close", view.Chart.GetRecordCount(), false));
    EXPECT_EQ(last.day, 10);

    // Zoom Out at first visible 10 does nothing, at 11 it zooms.
    view.Chart.SetFirstVisibleRecord(10, true);
    const int span = view.Chart.GetVisibleRecordCount();
    view.SendMessage(WM_COMMAND, chartwindow::CmdZoomOut);
    EXPECT_EQ(view.Chart.GetFirstVisibleRecord(), 10);
    view.Chart.SetFirstVisibleRecord(11, true);
    view.SendMessage(WM_COMMAND, chartwindow::CmdZoomOut);
    EXPECT_NE(view.Chart.GetVisibleRecordCount(), span - 1);

    // Weekly: the day-chart texts.
    view.SendMessage(WM_COMMAND, 40618);
    EXPECT_EQ(view.GetPeriodText(true), CString(L"Weekly Day Chart"));
    EXPECT_EQ(frame->GetWindowListText(), CString(L"Chart - GLDX / Weekly"));
    view.Period = 60;
    EXPECT_EQ(frame->GetWindowListText(), CString(L"Chart - GLDX / Hourly"));
}

CQuoteMsg Trade(const char* time, double price, int size)
{
    CQuoteMsg m;
    m.Sym = "GLDX";
    m.QuoteSource = '*';
    m.Valid1 = CQuoteMsg::LastValid;
    m.TradeFlags = 0x02;
    m.LastPrice = price;
    m.LastSize = size;
    m.UpdateTime = time;
    return m;
}

TEST_F(ChartWindowEndToEnd, TradesOpenBarsOnThePeriodsBoundariesAndKeepTheViewWhereItIs)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CChartFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.Chart.GetRecordCount() > 0; })) << H.LogText();
    const int replies = frame->RepliesReceived;
    view.SendMessage(WM_COMMAND, 40609); // 5 Minute
    ASSERT_TRUE(H.PumpUntil([&] { return frame->RepliesReceived > replies; })) << H.LogText();
    // No more market trades: only the test's own.
    Peers.QuoteServer("NA")->SetSilent(true);
    const int records = view.Chart.GetRecordCount();
    ASSERT_GT(records, 10);
    const std::string liveStart = TimeToTimeString(view.LiveBar.StartTime).GetString();

    // 12:07:45 opens 12:05 to 12:10, one record more.
    CQuoteMsg trade = Trade("120745", 30.5, 100);
    frame->OnUpdateMsg(&trade, 0);
    EXPECT_EQ(view.Chart.GetRecordCount(), records + 1) << liveStart;
    EXPECT_EQ(TimeToDateTimeString(view.LiveBar.StartTime), CStringA("20250110120500"));
    EXPECT_EQ(TimeToDateTimeString(view.LiveBar.EndTime), CStringA("20250110121000"));
    EXPECT_TRUE(frame->RepaintPending);
    // A later trade in the bar moves its high and close; a negative size
    // adds no volume.
    trade = Trade("120812", 31.25, -1);
    frame->OnUpdateMsg(&trade, 0);
    EXPECT_DOUBLE_EQ(view.Chart.GetValue(L"GLDX.high", records + 1), 31.25);
    EXPECT_DOUBLE_EQ(view.Chart.GetValue(L"GLDX.close", records + 1), 31.25);
    EXPECT_DOUBLE_EQ(view.Chart.GetValue(L"GLDX.volume", records + 1), 100);
    // "RangeEnd" itself is outside the hours.
    trade = Trade("160000", 40, 10);
    frame->OnUpdateMsg(&trade, 0);
    EXPECT_EQ(view.Chart.GetRecordCount(), records + 1);
    EXPECT_DOUBLE_EQ(view.Chart.GetValue(L"GLDX.close", records + 1), 31.25);
    // Scrolled back, a new bar leaves the view where it is.
    view.Chart.SetFirstVisibleRecord(5, true);
    view.Chart.SetLastVisibleRecord(30);
    trade = Trade("121501", 31, 5);
    frame->OnUpdateMsg(&trade, 0);
    EXPECT_EQ(view.Chart.GetRecordCount(), records + 2);
    EXPECT_EQ(view.Chart.GetLastVisibleRecord(), 30);
    // A trade before the live bar changes its own bar and opens none.
    trade = Trade("120930", 29, 7);
    frame->OnUpdateMsg(&trade, 0);
    EXPECT_EQ(view.Chart.GetRecordCount(), records + 2);
    EXPECT_DOUBLE_EQ(view.Chart.GetValue(L"GLDX.low", records + 1), 29);
    EXPECT_DOUBLE_EQ(view.Chart.GetValue(L"GLDX.volume", records + 1), 107);
    // One repaint per tick, however many trades.
    const int ticks = frame->TickRepaints;
    frame->OnBlinkTimer();
    frame->OnBlinkTimer();
    EXPECT_EQ(frame->TickRepaints, ticks + 1);
}

TEST_F(ChartWindowEndToEnd, WithoutAReplyOneRetryThenLiveQuotes)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CChartFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.Chart.GetRecordCount() > 0; })) << H.LogText();
    for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
        if (CPeerServer* server = Peers.QuoteServer(region))
            server->SetWithholdCharts(true);
    view.ChangeSymbol(L"SLVX", false);
    EXPECT_FALSE(view.DataReceived);
    const int sent = frame->RequestsSent;
    frame->OnRequestTimeout();
    EXPECT_EQ(frame->RequestsSent, sent + 1); // asked once more
    EXPECT_FALSE(view.DataReceived);
    frame->OnRequestTimeout();
    EXPECT_EQ(frame->RequestsSent, sent + 1);
    EXPECT_TRUE(view.DataReceived); // live quotes from now on
    EXPECT_EQ(frame->Timeouts, 2);
}

} // namespace
