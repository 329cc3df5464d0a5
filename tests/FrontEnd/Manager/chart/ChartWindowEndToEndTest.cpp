// The chart window after the demo login against the peers: "Chart" on
// "&Windows" opens it, "Edit Symbol..." takes GLDX, the quote and chart
// requests reach the quote peer, the bars show and the market's trades move
// the newest candle; the grabs are kept as PNG beside the tests.
#include "ChartTestFixture.h"

#include "FrontEnd/Manager/chartengine/ChartDates.h"
#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudies.h"
#include "FrontEnd/Manager/trading/listkit/SwListFrame.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {
using namespace chart_test;

// The window framework's "Title Bar" command.
constexpr UINT TitleBarCommand = 32920;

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
    m_app.OnIdle(0); // the bars' states, as after any message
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
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;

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

TEST_F(ChartWindowEndToEnd, TradesOpenBarsOnThePeriodsBoundariesAndKeepTheViewWhereItIs)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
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
    // Outside the regular hours a trade counts for no period, daily ones
    // included; with "TimeRange" off it does.
    view.Period = 500;
    trade = Trade("170500", 32, 10);
    frame->OnUpdateMsg(&trade, 0);
    EXPECT_EQ(view.Chart.GetRecordCount(), records + 2);
    view.Settings.TimeRange = false;
    frame->OnUpdateMsg(&trade, 0);
    EXPECT_EQ(view.Chart.GetRecordCount(), records + 3);
    EXPECT_DOUBLE_EQ(view.Chart.GetValue(L"GLDX.close", records + 3), 32);
}

// A month's bar runs by the calendar, whether it came with the history or
// a trade started it: the 31st of January still belongs to the bar of
// 1 January, and February's first trade opens the bar of 1 February.
TEST_F(ChartWindowEndToEnd, AMonthlyBarTakesEveryTradeOfItsCalendarMonth)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    const int replies = frame->RepliesReceived;
    view.SendMessage(WM_COMMAND, 40619); // Monthly
    ASSERT_TRUE(H.PumpUntil([&] { return frame->RepliesReceived > replies; })) << H.LogText();
    ASSERT_EQ(view.Period, 502);
    Peers.QuoteServer("NA")->SetSilent(true);
    const int records = view.Chart.GetRecordCount();
    ASSERT_GT(records, 1);
    ASSERT_EQ(TimeToDateTimeString(view.LiveBar.StartTime), CStringA("20250101000000"));
    const auto dayOf = [&](int record) { return JDateToCDate(view.Chart.GetJDate(L"GLDX.close", record, false)); };
    const double high = view.Chart.GetValue(L"GLDX.high", records);
    const double volume = view.Chart.GetValue(L"GLDX.volume", records);
    const auto tradeOn = [&](int day, int month, double price, int size) {
        std::tm t{};
        t.tm_year = 2025 - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = 11;
        t.tm_isdst = -1;
        const __time64_t now = std::mktime(&t);
        H.Global->NowFn = [now] { return now; };
        CQuoteMsg trade = Trade("120000", price, size);
        frame->OnUpdateMsg(&trade, 0);
    };

    tradeOn(31, 1, high + 2, 40);
    ASSERT_EQ(view.Chart.GetRecordCount(), records);
    EXPECT_DOUBLE_EQ(view.Chart.GetValue(L"GLDX.high", records), high + 2);
    EXPECT_DOUBLE_EQ(view.Chart.GetValue(L"GLDX.close", records), high + 2);
    EXPECT_DOUBLE_EQ(view.Chart.GetValue(L"GLDX.volume", records), volume + 40);
    // A later trade of the month edits the same bar.
    tradeOn(31, 1, high + 1, 10);
    ASSERT_EQ(view.Chart.GetRecordCount(), records);
    EXPECT_DOUBLE_EQ(view.Chart.GetValue(L"GLDX.close", records), high + 1);
    EXPECT_DOUBLE_EQ(view.Chart.GetValue(L"GLDX.volume", records), volume + 50);

    tradeOn(3, 2, high, 5);
    ASSERT_EQ(view.Chart.GetRecordCount(), records + 1);
    EXPECT_EQ(dayOf(records + 1).month, 2);
    EXPECT_EQ(dayOf(records + 1).day, 1);
    EXPECT_EQ(TimeToDateTimeString(view.LiveBar.EndTime), CStringA("20250301000000"));
    EXPECT_DOUBLE_EQ(view.Chart.GetValue(L"GLDX.volume", records + 1), 5);
}

// "BreakOpgHourBar" (on unless the settings file says otherwise) splits the
// 09:00 hour of an hourly chart: the history's first bar of the day is
// 09:30, and a late trade at 09:45 belongs to it.
TEST_F(ChartWindowEndToEnd, OnAnHourlyChartTheOpeningHourComesAsTwoHalves)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    ASSERT_TRUE(H.Global->Settings.BreakOpgHourBar);
    const int replies = frame->RepliesReceived;
    view.SendMessage(WM_COMMAND, 40616); // 60 Minute
    ASSERT_TRUE(H.PumpUntil([&] { return frame->RepliesReceived > replies; })) << H.LogText();
    ASSERT_EQ(view.Period, 60);
    Peers.QuoteServer("NA")->SetSilent(true);
    const int records = view.Chart.GetRecordCount();
    const int half = view.Chart.GetRecordByJDate(CChartView::TimeToJDate(DateTimeStringToTime("20250110093000")));
    ASSERT_GT(half, 0);
    ASSERT_LT(view.Chart.GetRecordByJDate(CChartView::TimeToJDate(DateTimeStringToTime("20250110090000"))), 0);
    const double below = view.Chart.GetValue(L"GLDX.low", half) - 1;
    const double volume = view.Chart.GetValue(L"GLDX.volume", half);

    CQuoteMsg trade = Trade("094500", below, 10);
    frame->OnUpdateMsg(&trade, 0);
    EXPECT_EQ(view.Chart.GetRecordCount(), records);
    EXPECT_DOUBLE_EQ(view.Chart.GetValue(L"GLDX.low", half), below);
    EXPECT_DOUBLE_EQ(view.Chart.GetValue(L"GLDX.volume", half), volume + 10);
}

// A full history whose newest bar falls outside the regular hours: the
// series leave that bar out, the live bar is that bar all the same, and a
// trade inside it changes no record.
TEST_F(ChartWindowEndToEnd, TheLiveBarIsTheNewestBarOfTheHistoryEvenWhenLeftOut)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    Peers.QuoteServer("NA")->SetSilent(true);
    view.Settings.RangeEnd = _T("105000");
    const int replies = frame->RepliesReceived;
    view.SendMessage(WM_COMMAND, 40609); // 5 Minute
    ASSERT_TRUE(H.PumpUntil([&] { return frame->RepliesReceived > replies; })) << H.LogText();
    const int records = view.Chart.GetRecordCount();
    ASSERT_GT(records, 0);
    const double lastShown = view.Chart.GetJDate(L"GLDX.close", records, false);
    EXPECT_GT(view.LiveStart, lastShown);
    EXPECT_GE(TimeToTimeString(view.LiveBar.StartTime), CStringA("105000"));
    const double close = view.Chart.GetValue(L"GLDX.close", records);
    view.Settings.TimeRange = false;
    CQuoteMsg trade = Trade(TimeToTimeString(view.LiveBar.StartTime).GetString(), close + 5, 10);
    frame->OnUpdateMsg(&trade, 0);
    EXPECT_EQ(view.Chart.GetRecordCount(), records);
    EXPECT_DOUBLE_EQ(view.Chart.GetValue(L"GLDX.close", records), close);
}

// A history whose every bar falls outside the hours leaves the chart without
// records but with its live bar: a trade inside that bar starts the bar
// afresh, and the chart shows it as its one record.
TEST_F(ChartWindowEndToEnd, ATradeInTheLiveBarOfAnEmptyChartStartsItsFirstRecord)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    Peers.QuoteServer("NA")->SetSilent(true);
    view.Settings.RangeStart = _T("235800");
    view.Settings.RangeEnd = _T("235900");
    const int replies = frame->RepliesReceived;
    view.SendMessage(WM_COMMAND, 40609); // 5 Minute
    ASSERT_TRUE(H.PumpUntil([&] { return frame->RepliesReceived > replies; })) << H.LogText();
    ASSERT_EQ(view.Chart.GetRecordCount(), 0);
    ASSERT_NE(view.LiveBar.StartTime, 0);
    view.Settings.TimeRange = false;
    const CStringA inside = TimeToTimeString(view.LiveBar.StartTime + 60);
    CQuoteMsg trade = Trade(inside.GetString(), 41.5, 20);
    frame->OnUpdateMsg(&trade, 0);
    ASSERT_EQ(view.Chart.GetRecordCount(), 1);
    EXPECT_EQ(view.Chart.GetFirstVisibleRecord(), 1);
    EXPECT_EQ(view.Chart.GetLastVisibleRecord(), 1);
    for (const wchar_t* series : {L"GLDX.open", L"GLDX.high", L"GLDX.low", L"GLDX.close"})
        EXPECT_DOUBLE_EQ(view.Chart.GetValue(series, 1), 41.5) << qel::WideToUtf8(series);
    EXPECT_DOUBLE_EQ(view.Chart.GetValue(L"GLDX.volume", 1), 20);
    EXPECT_DOUBLE_EQ(view.Chart.GetJDate(L"GLDX.close", 1, false), view.LiveStart);
    EXPECT_TRUE(frame->RepaintPending);
}

TEST_F(ChartWindowEndToEnd, TradesTakeTheSymbolAndTheDayAsTheyAreAtEachTrade)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    Peers.QuoteServer("NA")->SetSilent(true);
    const int records = view.Chart.GetRecordCount();
    const auto close = [&](int record) { return view.Chart.GetValue(L"GLDX.close", record); };
    const auto volume = [&](int record) { return view.Chart.GetValue(L"GLDX.volume", record); };

    // 12:07:45 opens a bar; the next trade of the minute moves it.
    CQuoteMsg trade = Trade("120745", 30.5, 100);
    view.OnQuoteUpdate(&trade);
    ASSERT_EQ(view.Chart.GetRecordCount(), records + 1);
    trade = Trade("120750", 30.75, 5);
    view.OnQuoteUpdate(&trade);
    EXPECT_DOUBLE_EQ(close(records + 1), 30.75);
    EXPECT_DOUBLE_EQ(volume(records + 1), 105);

    // The symbol set straight on the view: trades of GLDX, or of a symbol
    // one letter shorter or longer, change nothing, until it is GLDX again.
    for (const wchar_t* other : {L"GLDY", L"GLD", L"GLDXX"}) {
        view.Symbol = other;
        trade = Trade("120752", 35, 7);
        view.OnQuoteUpdate(&trade);
        EXPECT_DOUBLE_EQ(close(records + 1), 30.75) << qel::WideToUtf8(other);
    }
    for (const char* other : {"GLD", "GLDXX", "GLDx"}) {
        view.Symbol = L"GLDX";
        trade = Trade("120753", 36, 7);
        trade.Sym = other;
        view.OnQuoteUpdate(&trade);
        EXPECT_DOUBLE_EQ(close(records + 1), 30.75) << other;
    }
    trade = Trade("120755", 31, 5);
    view.OnQuoteUpdate(&trade);
    EXPECT_DOUBLE_EQ(close(records + 1), 31);
    EXPECT_DOUBLE_EQ(volume(records + 1), 110);

    // Past midnight the same minute is the next day's: a new bar of
    // 11 January, the old one as it was.
    const __time64_t tomorrow = H.Global->Now() + 86400;
    H.Global->NowFn = [tomorrow] { return tomorrow; };
    trade = Trade("120758", 32, 1);
    view.OnQuoteUpdate(&trade);
    ASSERT_EQ(view.Chart.GetRecordCount(), records + 2);
    EXPECT_EQ(JDateToCDate(view.Chart.GetJDate(L"GLDX.close", records + 2, false)).day, 11);
    EXPECT_DOUBLE_EQ(close(records + 2), 32);
    EXPECT_DOUBLE_EQ(close(records + 1), 31);
    EXPECT_DOUBLE_EQ(volume(records + 1), 110);
}

TEST_F(ChartWindowEndToEnd, WithoutAReplyLiveQuotesGoOnWithoutAnotherRequest)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
        if (CPeerServer* server = Peers.QuoteServer(region))
            server->SetWithholdCharts(true);
    view.ChangeSymbol(L"SLVX", false);
    EXPECT_FALSE(view.DataReceived);
    const int sent = frame->RequestsSent;
    frame->OnRequestTimeout();
    EXPECT_EQ(frame->RequestsSent, sent); // not asked again
    EXPECT_TRUE(view.DataReceived);       // live quotes from now on
    EXPECT_EQ(frame->Timeouts, 1);
}

// The open-windows menu names the chart by its symbol and period, and
// follows a symbol or period change.
TEST_F(ChartWindowEndToEnd, TheOpenWindowsEntryFollowsTheSymbolAndPeriod)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    auto entry = [&] {
        CMenu* windows = H.Frame->GetMenu()->GetSubMenu(H.Frame->FindOpenWindowsMenu());
        for (UINT i = 0; windows != nullptr && i < windows->GetMenuItemCount(); ++i) {
            CString text;
            windows->GetMenuString(i, text, MF_BYPOSITION);
            if (text.Find(_T("Chart - ")) == 0)
                return text;
        }
        return CString();
    };
    EXPECT_EQ(entry(), frame->GetWindowListText());
    EXPECT_GE(entry().Find(_T("GLDX")), 0);
    frame->View->ChangeSymbol(L"MAPL", false);
    ASSERT_TRUE(H.PumpUntil([&] { return frame->LastReplySymbol == CString(L"MAPL"); })) << H.LogText();
    EXPECT_GE(entry().Find(_T("MAPL")), 0) << CStringA(entry()).GetString();
    frame->View->SendMessage(WM_COMMAND, 40609); // "5 Minute"
    EXPECT_EQ(entry(), CString(L"Chart - MAPL / 5min"));
}


// Periods, styles and tools: states without data and with it, what the
// commands hand the control, the period box, the toolbar's tips and the
// hints.

// The states an update handler gives a command.
struct CStateProbe : CCmdUI {
    bool Enabled = true;
    int Checked = -1;
    void Enable(BOOL on) override
    {
        Enabled = on != FALSE;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int check) override { Checked = check; }
};

CStateProbe StateOf(CCmdTarget& target, UINT id)
{
    CStateProbe probe;
    probe.m_nID = id;
    probe.DoUpdate(&target, FALSE);
    return probe;
}

TEST_F(ChartWindowEndToEnd, CommandStatesWithoutDataAndWithIt)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CChartFrame* frame = OpenWithoutSymbol();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    ASSERT_EQ(view.Chart.GetRecordCount(), 0);
    std::vector<UINT> needRecords = {chartwindow::CmdZoomIn, chartwindow::CmdZoomOut, chartwindow::CmdZoomTool,
        chartwindow::CmdScrollLeft, chartwindow::CmdPageLeft, chartwindow::CmdScrollRight, chartwindow::CmdPageRight,
        chartwindow::CmdScrollEnd, chartwindow::CmdSelectData, chartwindow::CmdInfoFixed,
        chartwindow::CmdResetYScale, chartwindow::CmdPercentChange, chartwindow::PeriodBoxId};
    for (UINT id = chartwindow::CmdPeriodFirst; id <= chartwindow::CmdPeriodLast; ++id)
        needRecords.push_back(id);
    for (UINT id : chartwindow::CmdTools)
        needRecords.push_back(id);
    for (UINT id : needRecords)
        EXPECT_FALSE(StateOf(view, id).Enabled) << id;
    for (UINT id : {chartwindow::CmdCandle, chartwindow::CmdOhlc, chartwindow::CmdLinear})
        EXPECT_TRUE(StateOf(view, id).Enabled) << id;
    for (int style = 0; style < 9; ++style)
        EXPECT_EQ(StateOf(view, chartwindow::CmdPriceStyles[style]).Enabled, style < 5 || style == 8) << style;
    // The toolbar's period box follows.
    frame->Toolbar.OnUpdateCmdUI(frame, FALSE);
    EXPECT_FALSE(frame->PeriodBox.IsWindowEnabled());

    view.ChangeSymbol(L"GLDX", true);
    ASSERT_TRUE(H.PumpUntil([&] { return view.Chart.GetRecordCount() > 0; })) << H.LogText();
    for (UINT id : needRecords)
        EXPECT_TRUE(StateOf(view, id).Enabled || id == chartwindow::CmdScrollRight || id == chartwindow::CmdPageRight
                    || id == chartwindow::CmdScrollEnd)
            << id;
    // With its volume series the EquiVolume styles are there too.
    for (int style = 5; style < 8; ++style)
        EXPECT_TRUE(StateOf(view, chartwindow::CmdPriceStyles[style]).Enabled) << style;
    frame->Toolbar.OnUpdateCmdUI(frame, FALSE);
    EXPECT_TRUE(frame->PeriodBox.IsWindowEnabled());
    EXPECT_EQ(StateOf(view, 40605).Checked, 1);
    EXPECT_EQ(StateOf(view, chartwindow::CmdPriceStyles[0]).Checked, 1);

    // "Add Alert" wants a symbol and a program outside manager mode, which
    // Manager never leaves.
    ASSERT_TRUE(H.Global->ManagerMode);
    EXPECT_FALSE(StateOf(view, chartwindow::CmdAddAlert).Enabled);
    H.Global->ManagerMode = false;
    EXPECT_TRUE(StateOf(view, chartwindow::CmdAddAlert).Enabled);
    view.Symbol.Empty();
    EXPECT_FALSE(StateOf(view, chartwindow::CmdAddAlert).Enabled);
    H.Global->ManagerMode = true;
}

TEST_F(ChartWindowEndToEnd, PriceStylesInfoPanelToolsAndThePeriodBox)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    CPriceChartCtrl& chart = view.Chart;

    // Renko: 3D on, parameter 1 = 1; point and figure: 3D off, 0 and 3.
    view.SendMessage(WM_COMMAND, 40665);
    EXPECT_EQ(chart.GetPriceStyle(), 2);
    EXPECT_TRUE(chart.m_ThreeDStyle);
    EXPECT_DOUBLE_EQ(chart.GetPriceStyleParam(1), 1);
    view.SendMessage(WM_COMMAND, 40664);
    EXPECT_EQ(chart.GetPriceStyle(), 1);
    EXPECT_FALSE(chart.m_ThreeDStyle);
    EXPECT_DOUBLE_EQ(chart.GetPriceStyleParam(1), 0);
    EXPECT_DOUBLE_EQ(chart.GetPriceStyleParam(2), 3);
    EXPECT_EQ(StateOf(view, 40664).Checked, 1);
    EXPECT_EQ(StateOf(view, 40671).Checked, 0);
    view.SendMessage(WM_COMMAND, 40671); // "Heikin Ashi"
    EXPECT_EQ(chart.GetPriceStyle(), 8);
    EXPECT_EQ(view.PriceStyle, 8);
    chart.Update();
    chart.Redraw();
    m_app.OnIdle(0);
    qel::gui::PumpPending();
    qel::gui::GrabWindow(frame->m_hWnd, TRUE).SavePng(qel::Utf8ToWide(PngPath("chart-window-heikin.png").c_str()));
    view.SendMessage(WM_COMMAND, 40659); // "Standard"
    EXPECT_EQ(chart.GetPriceStyle(), 0);

    // "Floating" and "Off".
    view.SendMessage(WM_COMMAND, chartwindow::CmdInfoFloating);
    EXPECT_EQ(view.Settings.InfoPanelMode, 2);
    EXPECT_EQ(chart.m_ValueBoxMode, 2);
    EXPECT_TRUE(chart.m_ShowValueBox);
    EXPECT_EQ(StateOf(view, chartwindow::CmdInfoFloating).Checked, 1);
    view.SendMessage(WM_COMMAND, chartwindow::CmdInfoOff);
    EXPECT_EQ(view.Settings.InfoPanelMode, 0);
    EXPECT_FALSE(chart.m_ShowValueBox);

    // A tool starts placing a study under the first free name.
    view.SendMessage(WM_COMMAND, 40676); // "Fibonacci Fan"
    EXPECT_EQ(chart.m_NewLineStudyType, 6);
    EXPECT_EQ(chart.m_NewObjectName, CString(L"Fibonacci Fan"));
    CChartPanel* panel = chart.m_Panels[0];
    for (const wchar_t* name : {L"Fibonacci Fan", L"Fibonacci Fan 2", L"Horizontal 2"})
        panel->lineStudies.push_back(CreateLineStudy(name[0] == L'F' ? 6 : 14, RGB(1, 2, 3), name, panel));
    view.SendMessage(WM_COMMAND, 40676);
    EXPECT_EQ(chart.m_NewObjectName, CString(L"Fibonacci Fan 3"));
    view.SendMessage(WM_COMMAND, 40696); // "Horizontal": the first is gone
    EXPECT_EQ(chart.m_NewLineStudyType, 14);
    EXPECT_EQ(chart.m_NewObjectName, CString(L"Horizontal"));
    panel->lineStudies.clear();

    // The period box's confirmed choice asks for 15-minute bars.
    CQelCombo& box = frame->PeriodBox;
    int fifteen = -1;
    for (int i = 0; i < box.GetCount(); ++i)
        if (box.GetItemData(i) == 15)
            fifteen = i;
    ASSERT_GE(fifteen, 0);
    box.SetCurSel(fifteen);
    const int sent = frame->RequestsSent;
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(chartwindow::PeriodBoxId, CBN_SELENDOK),
                       reinterpret_cast<LPARAM>(box.m_hWnd));
    EXPECT_EQ(view.Period, 15);
    EXPECT_EQ(frame->RequestsSent, sent + 1);
    ASSERT_TRUE(H.PumpUntil([&] { return view.Chart.GetRecordCount() > 0; })) << H.LogText();
    // The box lists all fifteen periods: a menu's period finds its entry.
    view.SendMessage(WM_COMMAND, 40608); // "4 Minute"
    EXPECT_EQ(static_cast<int>(box.GetItemData(box.GetCurSel())), 4);
    ASSERT_TRUE(H.PumpUntil([&] { return view.Chart.GetRecordCount() > 0; })) << H.LogText();

    // "Percent Change" toggles the mode and asks again.
    const int before = frame->RequestsSent;
    view.SendMessage(WM_COMMAND, chartwindow::CmdPercentChange);
    EXPECT_TRUE(view.Settings.PctChange);
    EXPECT_EQ(frame->RequestsSent, before + 1);
    EXPECT_EQ(StateOf(view, chartwindow::CmdPercentChange).Checked, 1);
}

// Pixels of the chart that shade from a body colour toward black (the
// bricks, lines and boxes of the styles) or toward the gray of the candles'
// gradient bodies: none while every body is solid.
int GradientPixels(CPriceChartCtrl& chart)
{
    chart.Update();
    chart.Redraw();
    qel::gui::PumpPending();
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(chart.m_hWnd, TRUE);
    const int right = image.Width() - chart.m_ScaleWidth;
    const int bottom = static_cast<int>(chart.m_Panels[0]->bottom);
    auto shadeOf = [](COLORREF pixel, COLORREF from, COLORREF to) {
        const int p[] = {GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)};
        const int f[] = {GetRValue(from), GetGValue(from), GetBValue(from)};
        const int t[] = {GetRValue(to), GetGValue(to), GetBValue(to)};
        int wide = 0;
        for (int i = 1; i < 3; ++i)
            wide = std::abs(t[i] - f[i]) > std::abs(t[wide] - f[wide]) ? i : wide;
        if (std::abs(t[wide] - f[wide]) < 60)
            return false;
        const double at = static_cast<double>(p[wide] - f[wide]) / (t[wide] - f[wide]);
        if (at < 0.1 || at > 0.9)
            return false;
        for (int i = 0; i < 3; ++i)
            if (std::abs(p[i] - (f[i] + at * (t[i] - f[i]))) > 3)
                return false;
        return true;
    };
    auto shaded = [&](COLORREF pixel) {
        for (const COLORREF body : {chart.m_UpColor, chart.m_DownColor})
            for (const COLORREF end : {RGB(0, 0, 0), RGB(0x50, 0x50, 0x50)})
                if (shadeOf(pixel, body, end))
                    return true;
        return false;
    };
    int shades = 0;
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < right; ++x)
            shades += shaded(image.GetPixel(x, y)) ? 1 : 0;
    return shades;
}

TEST_F(ChartWindowEndToEnd, StyleCommandsChooseGradientOrSolidBodies)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    CPriceChartCtrl& chart = view.Chart;
    // The new window's candles are solid. (The bars of this chart move less
    // than the one-point Renko brick, so Renko draws no brick here.)
    EXPECT_EQ(GradientPixels(chart), 0);
    const struct {
        const char* name;
        UINT command;
        bool gradient;
    } styles[] = {
        {"Three Line Break", 40667, true}, {"Kagi", 40660, false},       {"EquiVolume", 40661, true},
        {"Heikin Ashi", 40671, false},     {"Candle Volume", 40662, true}, {"Standard", 40659, false},
    };
    for (const auto& style : styles) {
        SCOPED_TRACE(style.name);
        view.SendMessage(WM_COMMAND, style.command);
        const int shades = GradientPixels(chart);
        if (style.gradient)
            EXPECT_GT(shades, 100);
        else
            EXPECT_EQ(shades, 0);
    }
}

TEST_F(ChartWindowEndToEnd, TheChartFileKeepsThePeriodAsItsCode)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.QuoteRecord != nullptr; })) << H.LogText();
    view.Period = 15;
    frame->SaveSettings(7);
    EXPECT_EQ(frame->SectionName, CString(L"PriceChart-7"));
    EXPECT_EQ(view.Chart.GetPeriodCode(), 1);
    // The previous close line is back after the save.
    const auto& levels = view.Chart.m_Panels[view.MainPanel]->levels;
    EXPECT_TRUE(std::any_of(levels.begin(), levels.end(), [](const ChartLevel& l) { return l.used && l.kind == 2; }));
    view.Period = 1;
    ASSERT_GT(view.Chart.LoadFile(L"PriceChart-7.scx"), 0);
    EXPECT_EQ(view.Chart.GetPeriodCode(), 9);
    view.ReloadChart(true, false);
    EXPECT_EQ(view.Period, 15);
    EXPECT_EQ(view.Chart.GetPeriodCode(), 1);
    EXPECT_EQ(view.Symbol, CString(L"GLDX"));
}

TEST_F(ChartWindowEndToEnd, AWindowComesBackFromItsSectionAndChartFile)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->View->Period = 5;
    frame->SaveAndClose(1);
    qel::gui::PumpPending();
    ASSERT_TRUE(H.Global->Frames.IsEmpty());

    // As after a restart: the window of section 1 reads its file, takes
    // GLDX and the period from it and asks for GLDX.
    *H.Global->KindCounter(chartwindow::Kind) = 1;
    H.Global->OpenChart(0, CString());
    auto* again = dynamic_cast<CChartFrame*>(H.Global->Frames.IsEmpty() ? nullptr : H.Global->Frames.GetTail());
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->View, nullptr);
    EXPECT_EQ(again->SectionName, CString(L"PriceChart-1"));
    EXPECT_EQ(again->View->Symbol, CString(L"GLDX"));
    EXPECT_EQ(again->View->Period, 5);
    EXPECT_EQ(again->LastRequestSymbol, CString(L"GLDX"));
    MSG posted{};
    EXPECT_FALSE(::PeekMessage(&posted, again->View->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)); // no symbol box
    ASSERT_TRUE(H.PumpUntil([&] { return again->View->Chart.GetRecordCount() > 0; })) << H.LogText();
    again->DestroyWindow();
    qel::gui::PumpPending();

    // The same file opened for THMS keeps its layout and asks only for THMS.
    *H.Global->KindCounter(chartwindow::Kind) = 1;
    H.Global->OpenChart(0, L"THMS");
    auto* other = dynamic_cast<CChartFrame*>(H.Global->Frames.IsEmpty() ? nullptr : H.Global->Frames.GetTail());
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other->View, nullptr);
    EXPECT_EQ(other->View->Symbol, CString(L"THMS"));
    EXPECT_EQ(other->View->Period, 5);
    EXPECT_EQ(other->RequestsSent, 1);
    EXPECT_EQ(other->LastRequestSymbol, CString(L"THMS"));
}

// The window commands are offered by the window's state: Restore only when
// minimised or maximised, Move and Size only in the normal state.
TEST_F(ChartWindowEndToEnd, TheWindowCommandsFollowTheWindowsState)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    struct Case {
        UINT id;
        int normal, maximised, minimised;
    };
    const Case cases[] = {{SC_RESTORE, 0, 1, 1}, {SC_MOVE, 1, 0, 0}, {SC_SIZE, 1, 0, 0}, {SC_MINIMIZE, 1, 1, 0},
        {SC_MAXIMIZE, 1, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(trading_test::UpdateOf(*frame, c.id).enabled, c.normal) << c.id;
    frame->ShowWindow(SW_MAXIMIZE);
    qel::gui::PumpPending();
    ASSERT_TRUE(frame->IsZoomed());
    for (const Case& c : cases)
        EXPECT_EQ(trading_test::UpdateOf(*frame, c.id).enabled, c.maximised) << c.id;
    frame->ShowWindow(SW_MINIMIZE);
    qel::gui::PumpPending();
    if (frame->IsIconic()) {
        for (const Case& c : cases)
            EXPECT_EQ(trading_test::UpdateOf(*frame, c.id).enabled, c.minimised) << c.id;
    }
    frame->ShowWindow(SW_RESTORE);
}

// A window opened from the menu keeps the template section; closing it
// leaves the defaults "Save Current as Default" stored as they were, and the
// next window opens with them.
TEST_F(ChartWindowEndToEnd, ClosingAWindowLeavesTheSavedDefaultsAsTheyWere)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_EQ(frame->SectionName, CString(L"PriceChart-0"));
    const CString ini = H.Global->LastStateIni;
    const auto stored = [&] { return GetPrivateProfileString(_T("PriceChart-0"), _T("InfoPanelMode"), _T("none"), ini); };
    frame->View->SendMessage(WM_COMMAND, chartwindow::CmdInfoOff);
    qel::gui::QueueMessageBoxAnswer(IDOK); // "Defaults saved."
    frame->View->SendMessage(WM_COMMAND, chartwindow::CmdSaveDefault);
    ASSERT_EQ(stored(), CString(L"0"));
    const CString position = GetPrivateProfileString(_T("PriceChart-0"), _T("WindowPos"), _T("none"), ini);

    frame->View->SendMessage(WM_COMMAND, chartwindow::CmdInfoFloating);
    ASSERT_NE(frame->View->Settings.InfoPanelMode, 0);
    frame->MoveWindow(40, 50, 640, 420);
    frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    qel::gui::PumpPending();
    ASSERT_TRUE(H.Global->Frames.IsEmpty());
    EXPECT_EQ(stored(), CString(L"0"));
    EXPECT_EQ(GetPrivateProfileString(_T("PriceChart-0"), _T("WindowPos"), _T("none"), ini), position);

    CChartFrame* again = OpenChartWindow();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->View->Settings.InfoPanelMode, 0);
}

// The title bar switched off while the window is open stays off after a
// restart; the status bar the view hides is saved hidden.
TEST_F(ChartWindowEndToEnd, TheBarsAreSavedAsTheWindowShowsThem)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    const CString ini = H.Global->LastStateIni;
    ASSERT_EQ(frame->GetStyle() & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
    frame->SendMessage(WM_COMMAND, TitleBarCommand); // "Title Bar"
    ASSERT_EQ(frame->GetStyle() & WS_CAPTION, 0u);
    frame->SaveAndClose(1);
    qel::gui::PumpPending();
    EXPECT_EQ(GetPrivateProfileString(_T("PriceChart-1"), _T("ControlBars"), _T("none"), ini), CString(L"0,1,0"));

    *H.Global->KindCounter(chartwindow::Kind) = 1;
    H.Global->OpenChart(0, CString());
    auto* again = dynamic_cast<CChartFrame*>(H.Global->Frames.IsEmpty() ? nullptr : H.Global->Frames.GetTail());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetStyle() & WS_CAPTION, 0u);
    ASSERT_TRUE(H.PumpUntil([&] { return again->View != nullptr && again->View->Chart.GetRecordCount() > 0; }));
    qel::gui::GrabWindow(again->m_hWnd, TRUE).SavePng(qel::Utf8ToWide(PngPath("chart-window-no-title.png").c_str()));
    // Switched on again, the next save says so.
    again->SendMessage(WM_COMMAND, TitleBarCommand);
    again->SaveSettings(1);
    EXPECT_EQ(GetPrivateProfileString(_T("PriceChart-1"), _T("ControlBars"), _T("none"), ini), CString(L"1,1,0"));
}

TEST_F(ChartWindowEndToEnd, TheTemplateSectionKeepsNoLinkKeysAndNoFileAndTheTabBarGivesWay)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    const CString ini = H.Global->LastStateIni;
    auto key = [&](LPCTSTR section, LPCTSTR name) {
        return GetPrivateProfileString(section, name, _T("none"), ini);
    };
    for (LPCTSTR section : {_T("PriceChart-0"), _T("PriceChart-4")})
        WritePrivateProfileString(section, _T("LinkGroup"), _T("3"), ini);
    frame->LinkGroup = 0;
    frame->SectionName = L"PriceChart-0";
    view.LoadSettings();
    EXPECT_EQ(frame->LinkGroup, 0);
    frame->SectionName = L"PriceChart-4";
    view.LoadSettings();
    EXPECT_EQ(frame->LinkGroup, 3);

    // Saved under the template: the keys but no link keys and no file.
    WritePrivateProfileString(_T("PriceChart-0"), _T("LinkGroup"), nullptr, ini);
    frame->SectionName = L"PriceChart-0";
    view.SaveSettings(false);
    EXPECT_EQ(key(_T("PriceChart-0"), _T("TabBar")), CString(L"1"));
    EXPECT_EQ(key(_T("PriceChart-0"), _T("LinkGroup")), CString(L"none"));
    EXPECT_EQ(key(_T("PriceChart-0"), _T("Topmost")), CString(L"none"));
    EXPECT_FALSE(std::filesystem::exists(H.Folder + "/PriceChart-0.scx"));
    qel::gui::QueueMessageBoxAnswer(IDOK); // "Defaults saved."
    view.SendMessage(WM_COMMAND, chartwindow::CmdSaveDefault); // "Save Current as Default"
    EXPECT_TRUE(std::filesystem::exists(H.Folder + "/PriceChart-0.scx"));
    frame->SaveSettings(4);
    EXPECT_EQ(key(_T("PriceChart-4"), _T("LinkGroup")), CString(L"3"));

    // Without the tab bar the chart takes the height less one pixel.
    view.Settings.TabBar = false;
    view.RepositionControls();
    CRect client, chart;
    view.GetClientRect(&client);
    view.Chart.GetClientRect(&chart);
    EXPECT_EQ(chart.Height(), client.Height() - 1);
    EXPECT_FALSE(view.TabBar.IsWindowVisible());
}

// The window's UseAntiAliasedLines key decides whether the price lines are
// drawn smoothed; the chart itself always allows it.
TEST_F(ChartWindowEndToEnd, TheAntiAliasedLinesKeySmoothsTheLines)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    const CString ini = H.Global->LastStateIni;
    frame->SectionName = L"PriceChart-4";
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "key on" : "key off");
        WritePrivateProfileString(_T("PriceChart-4"), _T("UseAntiAliasedLines"), on ? _T("1") : _T("0"), ini);
        view.LoadSettings(); // as the window's opening does
        view.ApplySettings();
        EXPECT_TRUE(view.Chart.GetSmoothLines());
        EXPECT_EQ(view.Chart.GetSmoothLines() && view.Chart.m_AntiAliasedLines, on);
    }
    WritePrivateProfileString(_T("PriceChart-4"), _T("UseAntiAliasedLines"), nullptr, ini);
}

// A trend line drawn with the tool keeps the GDI pen (one row of pixels for a
// level line) unless the UseAntiAliasedLines key asks for smooth drawing,
// which draws it 1.75 times as wide with blended edges.
TEST_F(ChartWindowEndToEnd, TrendLinesAreSmoothedOnlyWhenTheAntiAliasedLinesKeyIsOn)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    CPriceChartCtrl& chart = view.Chart;
    const CString ini = H.Global->LastStateIni;
    frame->SectionName = L"PriceChart-4";
    CRect client;
    chart.GetClientRect(&client);
    const int y = client.Height() / 3, left = client.Width() / 4, right = client.Width() / 2;
    const CRect probe(left + 20, y - 6, left + 41, y + 7);
    const auto press = [&](UINT message, int x, int atY, WPARAM keys) {
        chart.SendMessage(message, keys, MAKELPARAM(x, atY));
    };
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "key on" : "key off");
        WritePrivateProfileString(_T("PriceChart-4"), _T("UseAntiAliasedLines"), on ? _T("1") : _T("0"), ini);
        view.LoadSettings(); // as the window's opening does
        view.ApplySettings();
        chart.ClearDrawings();
        chart.Redraw();
        qel::gui::PumpPending();
        const auto before = qel::gui::GrabWindow(chart.m_hWnd, TRUE).Part(probe);

        // "Trend Line" from the tools, then press, drag and release.
        view.Frame->SendMessage(WM_COMMAND, chartwindow::CmdTools[2]);
        press(WM_LBUTTONDOWN, left, y, MK_LBUTTON);
        press(WM_MOUSEMOVE, (left + right) / 2, y, MK_LBUTTON);
        press(WM_MOUSEMOVE, right, y, MK_LBUTTON);
        press(WM_LBUTTONUP, right, y, 0);
        press(WM_MOUSEMOVE, right, client.Height() - 40, 0); // off the line
        ASSERT_EQ(chart.GetObjectCount(604), 1);
        chart.Redraw();
        qel::gui::PumpPending();
        const auto after = qel::gui::GrabWindow(chart.m_hWnd, TRUE).Part(probe);
        const int changed = after.CountDifferences(before);
        if (on)
            EXPECT_GE(changed, 2 * probe.Width()) << "a smoothed line covers more than one row";
        else
            EXPECT_EQ(changed, probe.Width()) << "one row in the pen's colour";
    }
    WritePrivateProfileString(_T("PriceChart-4"), _T("UseAntiAliasedLines"), nullptr, ini);
}

TEST_F(ChartWindowEndToEnd, ToolbarTipsHintsTitlesAndDecimals)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.QuoteRecord != nullptr; })) << H.LogText();

    // The image buttons are tools with the second half of their strings.
    CChartToolbar& bar = frame->Toolbar;
    CRect zoomIn, actions;
    bar.GetItemRect(bar.IndexOf(chartwindow::CmdZoomIn), &zoomIn);
    bar.GetItemRect(bar.IndexOf(chartwindow::CmdActions), &actions);
    TOOLINFO info{};
    info.cbSize = sizeof info;
    EXPECT_EQ(bar.OnToolHitTest(zoomIn.CenterPoint(), &info), static_cast<INT_PTR>(chartwindow::CmdZoomIn));
    EXPECT_EQ(info.hwnd, bar.m_hWnd);
    EXPECT_EQ(bar.OnToolHitTest(actions.CenterPoint(), nullptr), -1);
    NMTTDISPINFO tip{};
    tip.hdr.hwndFrom = nullptr;
    tip.hdr.idFrom = chartwindow::CmdScrollEnd;
    tip.hdr.code = TTN_NEEDTEXTW;
    bar.SendMessage(WM_NOTIFY, chartwindow::CmdScrollEnd, reinterpret_cast<LPARAM>(&tip));
    const CString shown = tip.lpszText != nullptr && tip.lpszText != tip.szText ? CString(tip.lpszText)
                                                                                  : CString(tip.szText);
    EXPECT_EQ(shown, CString(L"Scroll to End"));
    EXPECT_EQ(CChartToolbar::TipText(chartwindow::CmdToolbarAddIndicator), CString(L"Add Indicator"));
    EXPECT_EQ(CChartToolbar::TipText(40609), CString());

    // The zoom tool's hint at the chart's top right corner.
    view.SendMessage(WM_COMMAND, chartwindow::CmdZoomTool);
    ASSERT_NE(view.PopupText.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(view.PopupText.IsWindowVisible());
    CString hint;
    view.PopupText.GetWindowText(hint);
    EXPECT_EQ(hint, CString(L"Select the zoom area by clicking and dragging on the chart."));
    CRect chart, popup;
    view.Chart.GetWindowRect(&chart);
    view.PopupText.GetWindowRect(&popup);
    EXPECT_EQ(popup.right, chart.right);
    EXPECT_EQ(popup.top, chart.top);
    qel::gui::PumpPending();
    qel::gui::GrabWindow(view.PopupText.m_hWnd).SavePng(qel::Utf8ToWide(PngPath("chart-window-hint.png").c_str()));

    // The symbol-first title option.
    H.Global->Settings.SymOnLeft = true;
    frame->UpdateTitle();
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_NE(caption.Find(L"[GLDX] "), -1) << qel::WideToUtf8(caption.GetString());
    EXPECT_NE(caption.Find(L" - 1 Minute Bar Chart"), -1) << qel::WideToUtf8(caption.GetString());
    H.Global->Settings.SymOnLeft = false;

    // The program's price decimals after the settings sheet.
    H.Global->Settings.Precision = 4;
    frame->OnSettingsChanged(nullptr, 0);
    EXPECT_EQ(view.Chart.GetDecimals(), 4);
}

TEST_F(ChartWindowEndToEnd, ACheckedPeriodButtonHasDarkTextOnlyOnTheNewerSystem)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    ASSERT_GT(view.Chart.GetRecordCount(), 0) << H.LogText();
    // The interval buttons as the settings command shows them; "1" is the
    // checked one of a 1-minute chart.
    view.Settings.IntervalBtns = true;
    view.ShowIntervalButtons();
    CChartToolbar& bar = frame->Toolbar;
    CRect one, five;
    bar.GetItemRect(bar.IndexOf(40605), &one);
    bar.GetItemRect(bar.IndexOf(40609), &five);
    // The text inside the buttons' frames.
    one.DeflateRect(1, 1);
    five.DeflateRect(1, 1);
    const auto grab = [&] {
        bar.Invalidate();
        m_app.OnIdle(0); // the buttons' states
        qel::gui::PumpPending();
        return qel::gui::GrabWindow(bar.m_hWnd, TRUE);
    };
    // The text's pixels, smoothed at their edges: darker than the bar's
    // fill, or light.
    const auto count = [](const qel::gui::CWindowImage& image, const CRect& r, bool dark) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const COLORREF c = image.GetPixel(x, y);
                const int most = std::max({GetRValue(c), GetGValue(c), GetBValue(c)});
                n += dark ? most < 40 : most > 150;
            }
        return n;
    };
    ASSERT_EQ(view.Period, 1);
    const qel::gui::CWindowImage older = grab();
    ASSERT_NE(bar.GetButtonStyle(bar.IndexOf(40605)) & TBBS_CHECKED, 0u);
    EXPECT_EQ(count(older, one, true), 0);
    EXPECT_GT(count(older, one, false), 0);

    H.Global->IsWindows11 = true; // what the start-up finds on the newer system
    const qel::gui::CWindowImage newer = grab();
    newer.SavePng(qel::Utf8ToWide(PngPath("chart-window-toolbar-newer.png").c_str()));
    EXPECT_GT(count(newer, one, true), 0);
    EXPECT_EQ(count(newer, one, false), 0);
    EXPECT_EQ(count(newer, five, true), 0);
    EXPECT_GT(count(newer, five, false), 0);
    H.Global->IsWindows11 = false;
}

// The buttons show their state under their text: the checked period
// button is sunken, the one under the mouse raised, the others flat on the
// bar's fill.
TEST_F(ChartWindowEndToEnd, TheToolbarMarksTheCheckedAndTheHoveredButton)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    view.Settings.IntervalBtns = true;
    view.ShowIntervalButtons();
    CChartToolbar& bar = frame->Toolbar;
    CRect one, five, ten;
    bar.GetItemRect(bar.IndexOf(40605), &one);
    bar.GetItemRect(bar.IndexOf(40609), &five);
    bar.GetItemRect(bar.IndexOf(40611), &ten);
    const auto grab = [&] {
        bar.Invalidate();
        m_app.OnIdle(0); // the buttons' states
        qel::gui::PumpPending();
        return qel::gui::GrabWindow(bar.m_hWnd, TRUE);
    };
    // The outline of a button: its top-left and bottom-right edges.
    const auto edges = [](const qel::gui::CWindowImage& image, const CRect& r) {
        return std::pair{image.GetPixel(r.left, r.top + r.Height() / 2), image.GetPixel(r.right - 1, r.top + r.Height() / 2)};
    };
    const COLORREF shadow = ::GetSysColor(COLOR_3DSHADOW), light = ::GetSysColor(COLOR_3DHILIGHT);
    ASSERT_EQ(view.Period, 1);
    const qel::gui::CWindowImage checked = grab();
    checked.SavePng(qel::Utf8ToWide(PngPath("chart-window-toolbar-checked.png").c_str()));
    EXPECT_EQ(edges(checked, one), std::pair(shadow, light));
    EXPECT_EQ(edges(checked, five), std::pair(CChartToolbar::Fill, CChartToolbar::Fill));
    EXPECT_EQ(edges(checked, ten), std::pair(CChartToolbar::Fill, CChartToolbar::Fill));

    // The mouse over "5" raises it; "1" stays sunken.
    CPoint onFive = five.CenterPoint();
    bar.ClientToScreen(&onFive);
    qel::gui::SimulateMouse(WM_MOUSEMOVE, onFive);
    const qel::gui::CWindowImage hovered = grab();
    hovered.SavePng(qel::Utf8ToWide(PngPath("chart-window-toolbar-hot.png").c_str()));
    EXPECT_EQ(edges(hovered, five), std::pair(light, shadow));
    EXPECT_EQ(edges(hovered, one), std::pair(shadow, light));
    EXPECT_EQ(edges(hovered, ten), std::pair(CChartToolbar::Fill, CChartToolbar::Fill));
    // On the newer system the hovered button's text is dark.
    H.Global->IsWindows11 = true;
    const qel::gui::CWindowImage newer = grab();
    H.Global->IsWindows11 = false;
    int dark = 0;
    for (int y = five.top + 1; y < five.bottom - 1; ++y)
        for (int x = five.left + 1; x < five.right - 1; ++x) {
            const COLORREF c = newer.GetPixel(x, y);
            dark += std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 40;
        }
    EXPECT_GT(dark, 0);

    // "5" chosen: the mark moves to it.
    qel::gui::SimulateClick(onFive);
    ASSERT_TRUE(H.PumpUntil([&] { return view.Period == 5; }));
    CPoint away(0, one.bottom + 40);
    frame->View->ClientToScreen(&away);
    qel::gui::SimulateMouse(WM_MOUSEMOVE, away);
    const qel::gui::CWindowImage moved = grab();
    EXPECT_EQ(edges(moved, five), std::pair(shadow, light));
    EXPECT_EQ(edges(moved, one), std::pair(CChartToolbar::Fill, CChartToolbar::Fill));
}

// "IntervalBtns" of the window's section shows or hides the eight period
// buttons; either way the indicator box sits on its placeholder.
TEST_F(ChartWindowEndToEnd, TheIntervalButtonsFollowTheirKeyAndTheIndicatorBoxItsPlace)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    CChartToolbar& bar = frame->Toolbar;
    const CString ini = H.Global->LastStateIni;
    frame->SectionName = L"PriceChart-4";
    const UINT periodButtons[] = {40605, 40606, 40609, 40611, 40615, 40616, 40617, 40618};
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "buttons on" : "buttons off");
        WritePrivateProfileString(_T("PriceChart-4"), _T("IntervalBtns"), on ? _T("1") : _T("0"), ini);
        view.LoadSettings(); // as the window's opening does
        view.ApplySettings();
        qel::gui::PumpPending();
        for (const UINT id : periodButtons) {
            const int i = bar.IndexOf(id);
            ASSERT_GE(i, 0) << id;
            EXPECT_EQ((bar.GetButtonStyle(i) & TBBS_HIDDEN) == 0, on) << id;
        }
        CRect place, box;
        bar.GetItemRect(bar.IndexOf(chartwindow::IndicatorBoxId), &place);
        frame->IndicatorBox.GetWindowRect(&box);
        bar.ScreenToClient(&box);
        EXPECT_EQ(box.left, place.left + 1);
        EXPECT_EQ(box.top, place.top + 1);
        // The image buttons follow the box, so nothing overlaps it.
        CRect add;
        bar.GetItemRect(bar.IndexOf(chartwindow::CmdToolbarAddIndicator), &add);
        EXPECT_GE(add.left, box.right - 1);
        bar.Invalidate();
        qel::gui::PumpPending();
        qel::gui::GrabWindow(bar.m_hWnd, TRUE)
            .SavePng(qel::Utf8ToWide(PngPath(on ? "chart-toolbar-interval-on.png" : "chart-toolbar-interval-off.png").c_str()));
    }
    WritePrivateProfileString(_T("PriceChart-4"), _T("IntervalBtns"), nullptr, ini);
}

// A click on "Actions" or "Chart" drops its pop-up of the frame's menu under
// the button, owned by the frame; a period button drops nothing.
TEST_F(ChartWindowEndToEnd, TheToolbarsTextButtonsDropTheirMenusUnderThem)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartToolbar& bar = frame->Toolbar;
    frame->View->Settings.IntervalBtns = true;
    frame->View->ShowIntervalButtons();
    qel::gui::TakePopupMenuRecords();
    const struct {
        UINT button;
        UINT first, last; // the pop-up's first and last commands
    } cases[] = {
        {chartwindow::CmdActions, 40649, 57665},
        {chartwindow::CmdChart, 33273, 32958},
        {40609, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        CRect r;
        bar.GetItemRect(bar.IndexOf(c.button), &r);
        qel::gui::QueuePopupMenuAnswer(0);
        const LPARAM at = MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y);
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        bar.SendMessage(WM_LBUTTONUP, 0, at);
        qel::gui::PumpPending();
        const auto menus = qel::gui::TakePopupMenuRecords();
        if (c.first == 0) {
            EXPECT_TRUE(menus.empty());
            qel::gui::ClearPopupMenuAnswers();
            continue;
        }
        ASSERT_EQ(menus.size(), 1u);
        std::vector<UINT> ids;
        for (const auto& item : menus[0].items)
            if ((item.state & MF_SEPARATOR) == 0 && item.id != 0)
                ids.push_back(item.id);
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids.front(), c.first);
        EXPECT_EQ(ids.back(), c.last);
        EXPECT_EQ(menus[0].owner, frame->m_hWnd);
        bar.ClientToScreen(&r);
        EXPECT_EQ(menus[0].pt.x, r.left);
        EXPECT_EQ(menus[0].pt.y, r.bottom);
    }
}

TEST_F(ChartWindowEndToEnd, KeysChoosePeriodsAndLettersOpenTheSymbolBox)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    auto press = [&](UINT message, WPARAM key) {
        MSG msg{};
        msg.hwnd = view.Chart.m_hWnd;
        msg.message = message;
        msg.wParam = key;
        msg.lParam = 1;
        return frame->PreTranslateMessage(&msg) != FALSE;
    };
    BYTE keys[256] = {};
    auto hold = [&](int key, bool down) {
        keys[key] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    };
    hold(VK_MENU, false);
    EXPECT_TRUE(press(WM_KEYDOWN, '8'));
    EXPECT_EQ(view.Period, 15);
    EXPECT_TRUE(press(WM_KEYDOWN, VK_NUMPAD0));
    EXPECT_EQ(view.Period, 60);
    // Alt+5 is no period key; it goes on to the hot keys.
    hold(VK_MENU, true);
    press(WM_KEYDOWN, '5');
    EXPECT_EQ(view.Period, 60);
    hold(VK_MENU, false);
    // Ctrl+Tab moves to another window and is taken.
    hold(VK_CONTROL, true);
    EXPECT_TRUE(press(WM_KEYDOWN, VK_TAB));
    hold(VK_CONTROL, false);
    // A typed letter opens "Edit Symbol..." with it in capitals.
    EXPECT_TRUE(press(WM_CHAR, 'm'));
    EXPECT_EQ(view.PendingChar, L'M');
    MSG posted{};
    EXPECT_TRUE(::PeekMessage(&posted, view.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(posted.wParam, static_cast<WPARAM>(chartwindow::CmdEditSymbol));
    view.PendingChar = 0;
    EXPECT_FALSE(press(WM_CHAR, '1'));
    EXPECT_EQ(view.PendingChar, 0);
}

// A stock watch window of a link group, as "Add to Linked Watchlist" sees
// it: it only records the rows asked for.
class CWatchlistDouble : public CSwListFrame {
public:
    CWatchlistDouble() : CSwListFrame(chartwindow::StockWatchKind, 251) {}
    void SaveWindowPos() override {}
    bool AddSymbolRow(const CString& symbol) override
    {
        Rows.push_back(symbol);
        return true;
    }
    std::vector<CString> Rows;

protected:
    CWnd* ListView() const override { return nullptr; }
};

TEST_F(ChartWindowEndToEnd, AddToLinkedWatchlistNeedsAStockWatchOfTheGroup)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CChartFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    CWatchlistDouble same, other;
    same.LinkGroup = 2;
    other.LinkGroup = 3;
    H.Global->Frames.AddTail(&same);
    H.Global->Frames.AddTail(&other);
    frame->LinkGroup = 0;
    EXPECT_FALSE(StateOf(view, chartwindow::CmdLinkedWatchlist).Enabled);
    view.SendMessage(WM_COMMAND, chartwindow::CmdLinkedWatchlist);
    EXPECT_TRUE(same.Rows.empty());
    frame->LinkGroup = 2;
    EXPECT_TRUE(StateOf(view, chartwindow::CmdLinkedWatchlist).Enabled);
    view.SendMessage(WM_COMMAND, chartwindow::CmdLinkedWatchlist);
    ASSERT_EQ(same.Rows.size(), 1u);
    EXPECT_EQ(same.Rows[0], CString(L"GLDX"));
    EXPECT_TRUE(other.Rows.empty());
    for (CBaseFrame* double_ : {static_cast<CBaseFrame*>(&same), static_cast<CBaseFrame*>(&other)})
        H.Global->Frames.RemoveAt(H.Global->Frames.Find(double_));
}

// A line study drawn in the first panel of a chart goes, as a copy at the
// same dates and values, into the other charts of its link group; charts of
// another group, and every chart when the drawing one has no group, get
// nothing.
TEST_F(ChartWindowEndToEnd, ALineStudyDrawnInTheFirstPanelGoesToTheChartsOfItsLinkGroup)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // Charts opened in a link group (a link colour), as an order window
    // opens its chart: two of one group, one of another; then one from the
    // menu, without a group.
    std::vector<CChartFrame*> frames;
    for (const int group : {0x40FFFF, 0x40FFFF, 0x40FF40, -1}) {
        CChartFrame* frame = nullptr;
        if (group > 0) {
            H.Global->OpenChart(group, L"GLDX");
            frame = dynamic_cast<CChartFrame*>(H.Global->Frames.GetTail());
        } else {
            frame = OpenFromMenu();
        }
        ASSERT_NE(frame, nullptr) << H.LogText();
        ASSERT_NE(frame->View, nullptr);
        ASSERT_TRUE(H.PumpUntil([&] { return frame->View->Chart.GetRecordCount() > 0; })) << H.LogText();
        ASSERT_EQ(frame->LinkGroup, std::max(group, 0));
        frames.push_back(frame);
    }
    const auto studies = [](CChartFrame* f) { return f->View->Chart.m_Panels[0]->lineStudies; };
    const size_t before1 = studies(frames[1]).size(), before2 = studies(frames[2]).size();

    // "Trend Line" from the tools, pressed, dragged and released in the price panel.
    CPriceChartCtrl& chart = frames[0]->View->Chart;
    const CChartPanel& price = *chart.m_Panels[0];
    const int y1 = static_cast<int>(price.top + (price.bottom - price.top) * 0.7);
    const int y2 = static_cast<int>(price.top + (price.bottom - price.top) * 0.3);
    const int xa = chart.m_Width / 5, xb = chart.m_Width / 2;
    const auto draw = [&](CChartView& view) {
        view.SendMessage(WM_COMMAND, chartwindow::CmdTools[2]);
        CPriceChartCtrl& c = view.Chart;
        c.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(xa, y1));
        c.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((xa + xb) / 2, (y1 + y2) / 2));
        c.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(xb, y2));
        c.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(xb, y2));
    };
    draw(*frames[0]->View);
    auto drawn = chart.FindLineStudy(L"Trend Line");
    ASSERT_TRUE(drawn);
    ASSERT_FALSE(drawn->creating);

    const auto copies = studies(frames[1]);
    ASSERT_EQ(copies.size(), before1 + 1);
    const std::shared_ptr<CCOL>& copy = copies.back();
    EXPECT_EQ(copy->name, CString(L"Trend Line"));
    EXPECT_EQ(copy->typeCode, 2);
    EXPECT_EQ(copy->typeName, CString(L"TrendLine"));
    EXPECT_EQ(copy->color, drawn->color);
    EXPECT_EQ(copy->penWidth, drawn->penWidth);
    EXPECT_EQ(copy->penStyle, drawn->penStyle);
    EXPECT_EQ(copy->layer, drawn->layer);
    EXPECT_EQ(copy->symbolTag, CString(L"GLDX"));
    EXPECT_EQ(copy->jDate1, drawn->jDate1);
    EXPECT_EQ(copy->jDate2, drawn->jDate2);
    // The drawn line's release snaps it onto whole pixels after the copy.
    const double pixel = std::abs(price.YToValue(0) - price.YToValue(1));
    EXPECT_NEAR(copy->value1, drawn->value1, pixel);
    EXPECT_NEAR(copy->value2, drawn->value2, pixel);
    EXPECT_FALSE(copy->creating);
    EXPECT_EQ(copy->owner, &frames[1]->View->Chart);
    EXPECT_EQ(copy->panel, frames[1]->View->Chart.m_Panels[0]);
    EXPECT_FALSE(copy->key.IsEmpty());
    EXPECT_NE(copy->key, drawn->key);
    // Both charts show the same bars, so the copy stands where the line does.
    EXPECT_EQ(copy->x1, drawn->x1);
    EXPECT_EQ(copy->x2, drawn->x2);
    EXPECT_NEAR(copy->y1, drawn->y1, 1);
    EXPECT_NEAR(copy->y2, drawn->y2, 1);
    EXPECT_EQ(studies(frames[2]).size(), before2) << "another link group";

    // The copy is painted in the linked window.
    CChartFrame& linked = *frames[1];
    linked.View->Chart.Update();
    linked.View->Chart.Redraw();
    qel::gui::PumpPending();
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(linked.View->Chart.m_hWnd, TRUE);
    image.SavePng(qel::Utf8ToWide(PngPath("chart-window-linked-line.png").c_str()));
    const CRect plot(copy->x1, static_cast<int>(price.top), chart.m_Width - chart.m_ScaleWidth,
        static_cast<int>(price.bottom));
    EXPECT_GT(image.CountPixels(plot, copy->color), 20);

    // A chart without a group copies nothing.
    const size_t before = studies(frames[1]).size();
    CChartView& lone = *frames[3]->View;
    draw(lone);
    EXPECT_TRUE(lone.Chart.FindLineStudy(L"Trend Line"));
    EXPECT_EQ(studies(frames[1]).size(), before);
}

// The window's chart as the screen shows it after a repaint.
qel::gui::CWindowImage PaintedChart(CWinApp& app, CPriceChartCtrl& chart)
{
    chart.Update();
    chart.Redraw();
    app.OnIdle(0);
    qel::gui::PumpPending();
    return qel::gui::GrabWindow(chart.m_hWnd, TRUE);
}

TEST_F(ChartWindowEndToEnd, SectionSeparatorsAreDrawnInTheirGrey)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    CPriceChartCtrl& chart = view.Chart;
    ASSERT_TRUE(view.Settings.SectionSep);
    ASSERT_GT(chart.GetUsedPanelCount(), 1) << "the price panel and the volume panel";
    const qel::gui::CWindowImage image = PaintedChart(m_app, chart);
    // The line at the foot of the price panel, across the plot.
    const int y = static_cast<int>(chart.m_Panels[0]->bottom) - 1;
    const int plotWidth = chart.m_Width - chart.m_ScaleWidth;
    EXPECT_GT(image.CountPixels(CRect(0, y, plotWidth, y + 1), RGB(92, 92, 92)), plotWidth * 3 / 4);
}

TEST_F(ChartWindowEndToEnd, CrossHairPricesAboveThreeThousandAreWrittenAsTheApplicationAbbreviates)
{
    CChartFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr) << H.LogText();
    const CPriceChartCtrl& chart = frame->View->Chart;
    struct Case {
        double price;
        const wchar_t* text;
    } cases[] = {{2999.5, L"2999.50"}, {3000, L"3000.00"}, {4250, L"4.25k"}, {1234567, L"1.23M"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(chart.CrossHairPriceText(c.price), CString(c.text));
    }
}

} // namespace
