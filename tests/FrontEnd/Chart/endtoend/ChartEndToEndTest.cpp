// The chart program against Manager and the peers: after the demo login
// "Classic Chart" starts Chart from Manager's folder with its switches and
// the hub's secret in its environment; the program's window (here in the
// test's process, started with those switches) proves the secret to the
// hub, takes a symbol typed into its symbol entry, and draws the bars the
// peers send, the last bar following their trades (chart.png beside the
// tests). Without the secret or with a wrong one the hub refuses it and
// the window stays empty.
#include "../../Manager/core/app/session/ConnectFlood.h"
#include "../../Manager/core/app/session/PeerLogin.h"
#include "ChartProgramFixture.h"

#include "FrontEnd/Chart/ChartApp.h"
#include "FrontEnd/Chart/ChartCommandDialogs.h"
#include "FrontEnd/Chart/ChartResource.h"
#include "FrontEnd/Chart/ChartView.h"
#include "FrontEnd/Chart/HubLogin.h"
#include "FrontEnd/Chart/MainFrame.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/net/HubProof.h"
#include "FrontEnd/Manager/net/SpreadRow.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerMarket.h"
#include "peers/QuoteWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ctime>
#include <string>
#include <vector>

namespace {

class ChartProgram : public CChartProgramTest {
protected:
    // The symbol typed on the chart as a one-minute bar chart whose history
    // the quote peer keeps back: the test's own replies stand for it.
    void TypeSymbolWithoutPeerHistory(const wchar_t* symbol)
    {
        if (CPeerServer* quote = Peers.QuoteServer("NA"))
            quote->SetWithholdCharts(true);
        TypeSymbol(symbol);
    }
    // The quote peer keeps back its quote snapshots of the "ZQ" symbols:
    // the test's own, handed on by the hub, stand for them. The peer, or
    // null when there is none.
    CPeerServer* HoldZqQuotes()
    {
        CPeerServer* quote = Peers.QuoteServer("NA");
        if (quote != nullptr)
            quote->HoldRequests([](const CPeerFrame& f) {
                return f.Type == MsgTypes::QuoteRqstMsg && f.Field("Syms").find("ZQ") != std::string::npos;
            });
        return quote;
    }
    // The overlay command with `symbol` confirmed in its symbol entry.
    void AddOverlay(const wchar_t* symbol)
    {
        CQELChartView* view = Frame->View();
        view->RunCommandDialog = [symbol](CDialog& dialog) {
            dynamic_cast<CQELDlgAddSymbol&>(dialog).m_strSymbol = symbol;
            return static_cast<INT_PTR>(IDOK);
        };
        view->SendMessage(WM_COMMAND, ID_CHART_OVERLAY);
    }
    // The local minutes ("%Y%m%d%H%M") from the one before `from` to `to`.
    static std::vector<CStringA> MinutesBetween(std::time_t from, std::time_t to)
    {
        std::vector<CStringA> minutes;
        for (std::time_t t = from - 60; t <= to; t += 60) {
            std::tm local{};
            localtime_r(&t, &local);
            char text[16];
            std::strftime(text, sizeof text, "%Y%m%d%H%M", &local);
            minutes.emplace_back(text);
        }
        return minutes;
    }
    // The labels of the main series' points, oldest first.
    std::vector<CStringA> Labels(int series = 0) const
    {
        std::vector<CStringA> labels;
        const CQELTChart& chart = Frame->View()->Chart();
        for (int i = 0; i < chart.GetPointCount(series); ++i)
            labels.push_back(CStringA(chart.GetXLabel(series, i)));
        return labels;
    }
};

TEST_F(ChartProgram, ClassicChartStartsTheProgramBesideManagerWithItsSwitches)
{
    H.Frame->SendMessage(WM_COMMAND, ClassicChartCommand);
    ASSERT_FALSE(StartedArguments.empty());
    // Beside the running program, named as the system names it.
    const std::string module = qel::ToNativePath(qel::GetModulePath());
    EXPECT_EQ(qel::WideToUtf8(StartedPath), module.substr(0, module.rfind('/')) + "/Chart");
    CString joined;
    for (const CString& a : StartedArguments)
        joined += a + L" ";
    CString port;
    port.Format(L"/ServerPort:%u ", H.Global->ClientPort);
    EXPECT_GE(joined.Find(L"/ServerIp:127.0.0.1 "), 0) << CStringA(joined).GetString();
    EXPECT_GE(joined.Find(port), 0);
    EXPECT_GE(joined.Find(L"/MGR "), 0);
    // The secret never stands on the command line.
    EXPECT_LT(joined.Find(CString(H.Global->HubSecret)), 0);
}

TEST_F(ChartProgram, TheProgramItselfStartsFromManagersFolderAsksForItsSymbolAndEndsOnNoSave)
{
    H.Global->StartSatelliteHook = nullptr;
    H.Global->ProgramFolder = CString(QEL_CHART_PROGRAM_DIR);
    const auto before = H.Global->ClientSockets.GetCount();
    ASSERT_TRUE(H.Global->LaunchChart(CString(L"IBM")));
    CDataSocket* chart = nullptr;
    ASSERT_TRUE(H.PumpUntil(
        [&] {
            for (POSITION pos = H.Global->ClientSockets.GetHeadPosition(); pos != nullptr;)
                if (CDataSocket* s = H.Global->ClientSockets.GetNext(pos);
                    s != nullptr && s->State == LinkStates::Ok && s->ProcessType == 118)
                    chart = s;
            return chart != nullptr;
        },
        30000));
    // The symbol of its command line, asked for once the hub took it.
    CPeerServer* quote = Peers.QuoteServer("NA");
    ASSERT_NE(quote, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] {
        for (const CPeerFrame& f : quote->FramesOfType(MsgTypes::ChartRqstMsg))
            if (f.Field("Sym").rfind("IBM", 0) == 0)
                return true;
        return false;
    }));
    // Manager's "NoSave" ends it without questions.
    CGeneralMsg noSave;
    noSave.Action = 1;
    noSave.Value = "NoSave";
    chart->Send(&noSave, false);
    EXPECT_TRUE(H.PumpUntil([&] { return H.Global->ClientSockets.GetCount() == before; }, 20000));
}

TEST_F(ChartProgram, TheChartDrawsThePeersBarsAndFollowsTheirTrades)
{
    ASSERT_NE(StartLoggedInChart(), nullptr) << Trace();
    CDataSocket* hubEnd = HubEndOf(Frame->m_nThreadId);
    ASSERT_NE(hubEnd, nullptr);
    EXPECT_EQ(hubEnd->ProcessType, 118);
    CQELChartView* view = Frame->View();
    TypeSymbol(L"IBM");
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) > 10; })) << Trace();
    // The request reached the quote peer for the chart object.
    bool asked = false;
    if (CPeerServer* quote = Peers.QuoteServer("NA"))
        for (const CPeerFrame& f : quote->FramesOfType(MsgTypes::ChartRqstMsg))
            asked = asked || f.Field("Sym").rfind("IBM", 0) == 0;
    EXPECT_TRUE(asked);
    EXPECT_GE(view->m_sentRqsts.front().MinItems, 402);

    // The same bars drawn by a chart of the test's own: the same picture.
    // The program's chart is grabbed first, so that on a real display the
    // test's own window cannot cover it.
    CQELTChart& shown = view->Chart();
    // The labels remember the last one drawn: each picture starts afresh.
    view->m_strLastAxisLabel.Empty();
    shown.Repaint();
    qel::gui::PumpPending();
    const qel::gui::CWindowImage got = qel::gui::GrabWindow(shown.GetSafeHwnd(), TRUE);
    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0), L"expected", WS_POPUP, 0, 0, 900, 560, nullptr, 0);
    host.ShowWindow(SW_SHOWNOACTIVATE);
    CQELTChart expected;
    CRect rect;
    shown.GetClientRect(&rect);
    ASSERT_TRUE(expected.Create(&host, CQELTChart::ControlId, rect));
    // The look the settings gave the program's chart, and its labels.
    for (int s = 0; s < shown.GetSeriesCount(); ++s) {
        const PlotSeries* from = shown.GetSeries(s);
        PlotSeries* to = expected.GetSeries(expected.AddSeries(from->title, from->kind, from->panel));
        to->colour = from->colour;
        to->penWidth = from->penWidth;
        to->barWidth = from->barWidth;
        to->style = from->style;
        to->oneColour = from->oneColour;
        to->outline = from->outline;
    }
    expected.BackColor = shown.BackColor;
    expected.AxisColor = shown.AxisColor;
    expected.TimeAxisColor = shown.TimeAxisColor;
    expected.GridColor = shown.GridColor;
    expected.ShowGrid = shown.ShowGrid;
    expected.ShowVertGrid = shown.ShowVertGrid;
    expected.BarUpColor = shown.BarUpColor;
    expected.BarDownColor = shown.BarDownColor;
    expected.BarEvenColor = shown.BarEvenColor;
    expected.DrawBorders = shown.DrawBorders;
    expected.UseVolumeColor = shown.UseVolumeColor;
    expected.OnAxisLabel = [view](int axis, int series, int index, CString& label) {
        view->OnGetAxisLabelTChart(axis, series, index, label);
    };
    // What the view draws over its chart (same size, so the same places).
    expected.OnAfterDraw = [view](CDC& dc) { view->OnAfterDrawTChart(dc); };
    for (int panel = 0; panel < shown.GetPanelCount(); ++panel)
        if (double low = 0, high = 0; shown.GetAxisRange(panel, low, high))
            expected.SetAxisRange(panel, low, high);
    // The bars the peer sent end with the minute of the newest point; that
    // last bar is the live one, already moved by the trades since.
    const int count = shown.GetPointCount(0);
    const CStringA newest(shown.GetXLabel(0, count - 1));
    std::tm newestTime{};
    ASSERT_EQ(std::sscanf(newest.GetString(), "%4d%2d%2d%2d%2d", &newestTime.tm_year, &newestTime.tm_mon,
                          &newestTime.tm_mday, &newestTime.tm_hour, &newestTime.tm_min), 5);
    newestTime.tm_year -= 1900;
    newestTime.tm_mon -= 1;
    newestTime.tm_isdst = -1;
    std::vector<CWalkBar> bars = Peers.Market().Walk().Bars("IBM", 1, count, std::mktime(&newestTime) + 60);
    ASSERT_EQ(static_cast<int>(bars.size()), count);
    const PlotPoint* live = shown.GetPoint(0, count - 1);
    bars.back().Open = live->open;
    bars.back().High = live->high;
    bars.back().Low = live->low;
    bars.back().Close = live->close;
    bars.back().Volume = static_cast<int>(shown.GetPoint(1, count - 1)->close);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const CWalkBar& bar = bars[i];
        const int at = expected.AddCandle(0, static_cast<double>(i), bar.Open, bar.High, bar.Low, bar.Close);
        char label[16];
        std::tm local{};
        const std::time_t t = static_cast<std::time_t>(bar.Time);
        localtime_r(&t, &local);
        std::strftime(label, sizeof label, "%Y%m%d%H%M", &local);
        expected.SetPointLabel(0, at, CString(label));
        if (bar.Open == bar.Close)
            expected.SetPointColour(0, at, expected.BarEvenColor);
        expected.AddPoint(1, static_cast<double>(i), bar.Volume, CStringA(), shown.GetPoint(1, static_cast<int>(i))->colour);
    }
    expected.FitLabelMargin(shown.GetPoint(0, shown.GetPointCount(0) - 1)->close, 2);
    // The price scale's labels carry the quote's decimals.
    expected.SetAxisDecimals(0, 4);
    for (int m = shown.GetLabelMargin(); expected.GetLabelMargin() < m;)
        expected.FitLabelMargin(1e12, 8);
    expected.SetBottomRange(shown.GetBottomMin(), shown.GetBottomMax());
    view->m_strLastAxisLabel.Empty();
    expected.Repaint();
    qel::gui::PumpPending();
    const qel::gui::CWindowImage want = qel::gui::GrabWindow(expected.GetSafeHwnd(), TRUE);
    got.SavePng(L"" QEL_CHART_PNG_DIR "/chart-bars.png");
    EXPECT_EQ(got.CountDifferences(want), 0);
    if (got.CountDifferences(want) != 0)
        want.SavePng(L"" QEL_CHART_PNG_DIR "/chart-bars-expected.png");
    host.DestroyWindow();

    // The last bar follows the trades.
    const int before = shown.GetPointCount(0);
    const double close = shown.GetPoint(0, before - 1)->close;
    const int ticks = view->m_nMainTicks;
    ASSERT_TRUE(H.PumpUntil([&] {
        return view->m_nMainTicks > ticks || shown.GetPointCount(0) > before;
    }));
    qel::gui::PumpFor(300);
    const int now = shown.GetPointCount(0);
    EXPECT_TRUE(now > before || shown.GetPoint(0, now - 1)->close != close || view->m_nMainTicks > ticks);
    EXPECT_DOUBLE_EQ(shown.GetPoint(0, now - 1)->close, view->m_activeBar.ClosePrice);
    qel::gui::GrabWindowToPng(Frame->GetSafeHwnd(), L"" QEL_CHART_PNG_DIR "/chart.png", TRUE);
    // The frame's toolbar shows the chart's kind.
    EXPECT_EQ(Frame->SelectedChartKind(), 1);

    // A press on the newest bar opens the data window (dialog 177) there
    // with that bar's values; the release closes it.
    view->m_nDataView = 1;
    const CPoint press(shown.XOfIndex(now - 1), shown.PanelRect(0).CenterPoint().y);
    view->OnMouseDownTChart(1, 0, press.x, press.y);
    ASSERT_NE(view->m_pDataWindow, nullptr);
    ASSERT_NE(view->m_pDataWindow->GetSafeHwnd(), nullptr);
    qel::gui::PumpPending();
    CString closeText;
    view->m_pDataWindow->GetDlgItemText(CQELDataWindow::CloseText, closeText);
    CString expectedClose;
    expectedClose.Format(L"%.*f", view->m_nPriceDecimals > 0 ? view->m_nPriceDecimals : 2, shown.GetPoint(0, now - 1)->close);
    EXPECT_EQ(closeText, expectedClose);
    qel::gui::GrabWindowToPng(view->m_pDataWindow->GetSafeHwnd(), L"" QEL_CHART_PNG_DIR "/chart-data.png", FALSE);
    view->OnMouseUpTChart(1, 0, press.x, press.y);
    EXPECT_EQ(view->m_pDataWindow, nullptr);

    // The data view of the last three bars, as a band's press shows it.
    view->ShowDataView(now - 3, now - 1);
    ASSERT_NE(view->m_dataView, nullptr);
    ASSERT_NE(view->m_dataView->GetSafeHwnd(), nullptr);
    qel::gui::PumpPending();
    qel::gui::GrabWindowToPng(view->m_dataView->GetSafeHwnd(), L"" QEL_CHART_PNG_DIR "/chart-dataview.png", FALSE);
    view->m_dataView.reset();
}

// While the program waits for the hub the pointer over the chart is the
// wait cursor; the peers' bars end the wait with the arrow.
TEST_F(ChartProgram, TheWaitCursorEndsWithThePeersBars)
{
    ASSERT_NE(StartChart(H.Global->HubSecret), nullptr);
    CQELChartView* view = Frame->View();
    ASSERT_TRUE(Frame->IsBusy());
    CRect client;
    view->GetClientRect(&client);
    CPoint middle = client.CenterPoint();
    view->ClientToScreen(&middle);
    qel::gui::SimulateMouse(WM_MOUSEMOVE, middle);
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_WAIT));
    ASSERT_TRUE(H.PumpUntil([&] { return Frame->IsIdentified(); }));
    TypeSymbol(L"IBM");
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) > 10; })) << Trace();
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));
}

TEST_F(ChartProgram, ATrendLineDrawnInOneChartReachesAnotherAndTheNextTakesOwnership)
{
    std::error_code ignored;
    std::filesystem::remove("$TrendData.dat", ignored);
    CQELMainFrame* first = StartChart(H.Global->HubSecret);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] { return first->IsIdentified(); }));
    // The first program's window stays while the second starts.
    std::unique_ptr<CSingleDocTemplate> firstTemplate = std::move(Template);
    Frame = nullptr;
    CQELMainFrame* second = StartChart(H.Global->HubSecret);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] { return second->IsIdentified(); }));
    CQELChartView* owner = first->View();
    CQELChartView* other = second->View();
    ASSERT_TRUE(owner->m_bChartMutexOwner);
    ASSERT_FALSE(other->m_bChartMutexOwner);

    // A line added in the first reaches the second through Manager.
    owner->Chart().AddLine({1, 10, 2, 11});
    owner->NotifyTrendLineChange('A', owner->Chart().GetLineCount() - 1);
    ASSERT_EQ(owner->m_trendLines.size(), 1u);
    const int id = owner->m_trendLines.begin()->first;
    ASSERT_TRUE(H.PumpUntil([&] { return other->m_trendLines.count(id) == 1; })) << Trace();
    EXPECT_DOUBLE_EQ(other->m_trendLines.at(id)->m_dEndValue, 11);

    // Its removal goes too.
    owner->m_toolLines[0] = owner->m_trendLines.at(id).get();
    owner->NotifyTrendLineChange('R', 0);
    ASSERT_TRUE(H.PumpUntil([&] { return other->m_trendLines.empty(); })) << Trace();

    // The owner ends: it writes the file and the other takes ownership.
    owner->m_trendLines[0] = std::make_unique<CQELTrendLineData>();
    owner->m_trendLines[0]->m_strKey = L"IBM";
    owner->m_trendLines[0]->m_dEndValue = 1;
    first->DestroyWindow();
    qel::gui::PumpPending();
    ASSERT_TRUE(H.PumpUntil([&] { return other->m_bChartMutexOwner; })) << Trace();
    std::vector<CString> lines;
    ASSERT_TRUE(ReadUnicodeTextLines(L"$TrendData.dat", lines));
    EXPECT_EQ(lines.size(), 1u);
    firstTemplate.reset();
    std::filesystem::remove("$TrendData.dat", ignored);
}

TEST_F(ChartProgram, ALineDrawnOnAShownChartShowsMovesAndGoesOnTheOthers)
{
    std::error_code ignored;
    std::filesystem::remove("$TrendData.dat", ignored);
    std::vector<std::unique_ptr<CSingleDocTemplate>> templates;
    // A program showing IBM's one-minute bars; its template kept.
    const auto start = [&]() -> CQELChartView* {
        CQELMainFrame* frame = StartChart(H.Global->HubSecret);
        if (frame == nullptr || !H.PumpUntil([&] { return frame->IsIdentified(); }))
            return nullptr;
        TypeSymbol(L"IBM");
        CQELChartView* view = frame->View();
        if (!H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) > 10; }))
            return nullptr;
        templates.push_back(std::move(Template));
        Frame = nullptr;
        return view;
    };
    CQELChartView* first = start();
    ASSERT_NE(first, nullptr) << Trace();
    CQELChartView* second = start();
    ASSERT_NE(second, nullptr) << Trace();
    ASSERT_TRUE(first->m_bChartMutexOwner);
    const int n = first->Chart().GetPointCount(0);

    // Drawn in the first between two bars' fractions: snapped to whole bars.
    first->OnTrendDraw();
    const double low = first->Chart().GetPoint(0, n - 8)->low, high = first->Chart().GetPoint(0, n - 3)->high;
    first->Chart().AddLine({n - 8.4, low, n - 3.6, high});
    first->OnToolNewLineTChart();
    ASSERT_EQ(first->m_trendLines.size(), 1u);
    const int id = first->m_trendLines.begin()->first;
    EXPECT_DOUBLE_EQ(first->m_trendLines.at(id)->m_dStartX, n - 8);
    EXPECT_DOUBLE_EQ(first->m_trendLines.at(id)->m_dEndX, n - 4);
    ASSERT_TRUE(H.PumpUntil([&] { return second->Chart().GetLineCount() == 1; })) << Trace();
    // The same bars there (by their times: the second may hold one more).
    const auto labelOf = [](CQELChartView* view, double x) { return view->Chart().GetXLabel(0, static_cast<int>(x)); };
    const PlotLine* shown = second->Chart().GetLine(0);
    EXPECT_EQ(labelOf(second, shown->x1), labelOf(first, n - 8));
    EXPECT_EQ(labelOf(second, shown->x2), labelOf(first, n - 4));
    EXPECT_DOUBLE_EQ(shown->v2, high);
    second->m_strLastAxisLabel.Empty();
    second->Chart().Repaint();
    qel::gui::PumpPending();
    qel::gui::GrabWindowToPng(second->GetParentFrame()->GetSafeHwnd(), L"" QEL_CHART_PNG_DIR "/chart-trendline.png", TRUE);

    // Dragged in the first: it moves in the second.
    first->Chart().SelectedLine = 0;
    first->OnToolDragStartTChart();
    PlotLine* dragged = first->Chart().GetLine(0);
    dragged->x1 -= 2.2;
    dragged->v1 -= 0.5;
    first->OnToolDragEndTChart();
    ASSERT_TRUE(H.PumpUntil([&] {
        return second->Chart().GetLineCount() == 1 && labelOf(second, second->Chart().GetLine(0)->x1) == labelOf(first, n - 10);
    })) << Trace();
    EXPECT_DOUBLE_EQ(second->Chart().GetLine(0)->v1, low - 0.5);

    // A third started later asks for the list and gets the line.
    CQELChartView* third = start();
    ASSERT_NE(third, nullptr) << Trace();
    ASSERT_TRUE(H.PumpUntil([&] { return third->m_trendLines.count(id) == 1 && third->Chart().GetLineCount() == 1; }))
        << Trace();
    EXPECT_EQ(labelOf(third, third->Chart().GetLine(0)->x1), labelOf(first, n - 10));

    // Removed in the first: it goes in the others.
    first->Chart().SelectedLine = 0;
    first->OnTrendDelete();
    ASSERT_TRUE(H.PumpUntil([&] {
        return second->m_trendLines.empty() && third->m_trendLines.empty() && second->Chart().GetLineCount() == 0;
    })) << Trace();

    for (CQELChartView* view : {third, second, first})
        view->GetParentFrame()->DestroyWindow();
    qel::gui::PumpPending();
    templates.clear();
    std::filesystem::remove("$TrendData.dat", ignored);
}

// With the mouse on the shown chart: "Draw trend line", then a press, a move
// and a release draw the line; a press on it and a drag move it; the file
// written at the close holds it where it was dropped.
TEST_F(ChartProgram, ATrendLineDrawnAndDraggedWithTheMouseIsSavedAtTheClose)
{
    std::error_code ignored;
    std::filesystem::remove("$TrendData.dat", ignored);
    CQELMainFrame* frame = StartChart(H.Global->HubSecret);
    ASSERT_NE(frame, nullptr) << Trace();
    ASSERT_TRUE(H.PumpUntil([&] { return frame->IsIdentified(); })) << Trace();
    TypeSymbol(L"IBM");
    CQELChartView* view = frame->View();
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) > 10; })) << Trace();
    ASSERT_TRUE(view->m_bChartMutexOwner);
    qel::gui::PumpPending();
    CQELTChart& chart = view->Chart();
    const auto screen = [&](CPoint client) {
        chart.ClientToScreen(&client);
        return client;
    };
    const auto drag = [&](CPoint from, CPoint to) {
        qel::gui::SimulateMouse(WM_LBUTTONDOWN, screen(from), MK_LBUTTON);
        qel::gui::SimulateMouse(WM_MOUSEMOVE, screen(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2)), MK_LBUTTON);
        qel::gui::SimulateMouse(WM_MOUSEMOVE, screen(to), MK_LBUTTON);
        qel::gui::SimulateMouse(WM_LBUTTONUP, screen(to), 0);
        qel::gui::PumpPending();
    };
    // Across the middle of the price panel, rising.
    const CRect price = chart.PanelRect(0);
    const int step = std::max(1, chart.XOfIndex(1) - chart.XOfIndex(0));
    const CPoint from(price.left + price.Width() / 3, price.top + price.Height() * 2 / 3);
    const CPoint to(price.left + price.Width() * 2 / 3, price.top + price.Height() / 3);

    frame->SendMessage(WM_COMMAND, ID_TREND_DRAW);
    ASSERT_TRUE(chart.LineToolActive);
    drag(from, to);
    ASSERT_EQ(view->m_trendLines.size(), 1u) << Trace();
    EXPECT_FALSE(chart.LineToolActive);
    const CQELTrendLineData& record = *view->m_trendLines.begin()->second;
    const CString drawnStart = record.m_strStartTime;
    const double drawnStartX = record.m_dStartX, drawnValue = record.m_dStartValue;
    EXPECT_LT(record.m_dStartX, record.m_dEndX);
    EXPECT_LT(record.m_dStartValue, record.m_dEndValue);

    // Its middle taken and dragged four bars to the left and down.
    const PlotLine* shown = chart.GetLine(0);
    ASSERT_NE(shown, nullptr);
    const CPoint middle((chart.XOfIndex(shown->x1) + chart.XOfIndex(shown->x2)) / 2,
                        (chart.YOf(0, shown->v1) + chart.YOf(0, shown->v2)) / 2);
    drag(middle, middle + CPoint(-4 * step, 30));
    EXPECT_FALSE(view->m_bToolDragging);
    EXPECT_NE(record.m_strStartTime, drawnStart);
    EXPECT_LT(record.m_dStartX, drawnStartX);
    EXPECT_LT(record.m_dStartValue, drawnValue);
    const CQELTrendLineData dropped = record;

    // The close writes it as dropped.
    frame->DestroyWindow();
    Frame = nullptr;
    qel::gui::PumpPending();
    std::vector<CString> lines;
    ASSERT_TRUE(ReadUnicodeTextLines(L"$TrendData.dat", lines));
    ASSERT_EQ(lines.size(), 1u);
    CQELTrendLineData saved;
    ASSERT_TRUE(saved.FromText(lines[0]));
    EXPECT_EQ(saved.m_strStartTime, dropped.m_strStartTime);
    EXPECT_EQ(saved.m_strEndTime, dropped.m_strEndTime);
    // Written with six decimals.
    EXPECT_NEAR(saved.m_dStartValue, dropped.m_dStartValue, 1e-6);
    EXPECT_NEAR(saved.m_dEndValue, dropped.m_dEndValue, 1e-6);
    std::filesystem::remove("$TrendData.dat", ignored);
}

TEST_F(ChartProgram, TheCommandsDialogsOpenFromTheirCommandsWithTheChartsValues)
{
    ASSERT_NE(StartLoggedInChart(), nullptr) << Trace();
    CQELChartView* view = Frame->View();
    TypeSymbol(L"IBM");
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) > 10; })) << Trace();
    // Each modal dialog shown as a window of its own, grabbed and closed.
    std::vector<CString> captions;
    view->RunCommandDialog = [&](CDialog& dialog) {
        const UINT id = dynamic_cast<CQELChartPropDlg*>(&dialog) != nullptr ? CQELChartPropDlg::IDD : CQELChartSettingsPage::IDD;
        if (!dialog.Create(id, Frame))
            return static_cast<INT_PTR>(IDCANCEL);
        dialog.ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
        CString caption;
        dialog.GetWindowText(caption);
        captions.push_back(caption);
        CString path;
        path.Format(L"" QEL_CHART_PNG_DIR "/chart-dialog-%u.png", id);
        qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), path);
        dialog.DestroyWindow();
        return static_cast<INT_PTR>(IDCANCEL);
    };
    view->SendMessage(WM_COMMAND, ID_CHART_PROPERTIES);
    view->SendMessage(WM_COMMAND, ID_CHART_SETTINGS);
    EXPECT_EQ(captions, (std::vector<CString>{L"Chart Properties", L"Chart Settings"}));
    // The pivot window is modeless; an intraday chart gives it no values.
    view->SendMessage(WM_COMMAND, ID_CHART_PIVOT);
    ASSERT_NE(view->m_pivot, nullptr);
    ASSERT_NE(view->m_pivot->GetSafeHwnd(), nullptr);
    EXPECT_FALSE(view->m_pivot->m_bHasValues);
    qel::gui::PumpPending();
    qel::gui::GrabWindowToPng(view->m_pivot->GetSafeHwnd(), L"" QEL_CHART_PNG_DIR "/chart-dialog-231.png");
    view->m_pivot->DestroyWindow();
}

TEST_F(ChartProgram, AHotKeysCancelAllReachesManager)
{
    ASSERT_NE(StartLoggedInChart(), nullptr) << Trace();
    CQELChartView* view = Frame->View();
    // A special row "Cxl All Orders" (action 43) on F7.
    HotKeyRows rows;
    auto row = std::make_unique<CHotKeyRow>();
    row->Id = 11000;
    row->Kind = CHotKeyRow::SpecialKind;
    row->Action = 43;
    row->Key = VK_F7;
    rows.push_back(std::move(row));
    ASSERT_TRUE(WriteHotKeyFile(L".\\$QelHotKey.dat", rows));
    // Started by Manager ("Mgr") the chart has no hot keys; a chart of its own has.
    view->EnableChartHotKeys(true);
    EXPECT_EQ(view->m_hotKeys.Accelerators(), nullptr);
    ChartCommandLine().m_bMgr = false;
    view->EnableChartHotKeys(true);
    ChartCommandLine().m_bMgr = true;
    ASSERT_NE(view->m_hotKeys.Accelerators(), nullptr);

    // Manager asks before it cancels every order: the question is its proof.
    H.Global->Settings.MultiCxlConfirm = true;
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDNO);
    MSG key{view->GetSafeHwnd(), WM_KEYDOWN, VK_F7, 0, 0, {0, 0}};
    EXPECT_TRUE(view->PreTranslateMessage(&key));
    const CString question = LoadResString(2938);
    bool asked = false;
    ASSERT_TRUE(H.PumpUntil([&] {
        for (const auto& box : qel::gui::TakeMessageBoxRecords())
            asked = asked || box.text == question;
        return asked;
    })) << Trace();
    std::error_code ignored;
    std::filesystem::remove("$QelHotKey.dat", ignored);
}

TEST_F(ChartProgram, AnUnentitledSymbolIsDrawnEmpty)
{
    ASSERT_NE(StartLoggedInChart(), nullptr) << Trace();
    CQELChartView* view = Frame->View();
    TypeSymbol(L"GLDX");
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->m_bDataReceived; })) << Trace();
    EXPECT_EQ(view->Chart().GetPointCount(0), 0);
    EXPECT_DOUBLE_EQ(view->m_main.last, 0);
}

// The hub drops the program: it logs in again by itself after a short
// pause, asks for the chart it shows and registers its quote again, and
// the chart goes on following the peers' trades.
// Manager's spread list confirmed while the chart runs: a spread added
// there opens by its name at once, and a spread shown takes its new legs.
TEST_F(ChartProgram, ASpreadEditedInManagerReachesTheRunningChart)
{
    ASSERT_NE(StartLoggedInChart(), nullptr) << Trace();
    CQELChartView* view = Frame->View();
    const auto defineSpread = [&](const wchar_t* leg2) {
        CSpreadRow row;
        row.Name = L"IBMPAIR";
        row.Symbol1 = L"IBM";
        row.Symbol2 = leg2;
        row.Operator = CSpreadRow::Minus;
        row.ResultOperation = CSpreadRow::MultiplyBy;
        row.Constant = 1;
        ASSERT_TRUE(CSpreadRow::WriteDefinitions({row}));
        // What Manager does once its spread list is confirmed.
        H.Global->Cache.ReloadSpreads();
    };
    defineSpread(L"AAPL");
    ASSERT_TRUE(H.PumpUntil([&] { return view->IsKnownSpread(L"IBMPAIR"); })) << "the new name reached the chart";
    TypeSymbol(L"IBMPAIR");
    EXPECT_TRUE(view->m_bSpread);
    EXPECT_EQ(view->m_strSpreadLeg2, L"AAPL");

    defineSpread(L"GLDX");
    EXPECT_TRUE(H.PumpUntil([&] { return view->m_strSpreadLeg2 == L"GLDX"; })) << Trace();
    EXPECT_TRUE(view->m_bSpread);
    EXPECT_TRUE(view->m_bModified);
}

// A spread drawn as candles asks for no history: its first candle comes
// from its legs' quote snapshots, dated by the clock's day at the minute
// of the snapshot, and each leg's record holds its own symbol's snapshot.
TEST_F(ChartProgram, ASpreadsFirstCandleIsOfTheClocksDayFromItsLegsSnapshots)
{
    ASSERT_NE(StartLoggedInChart(), nullptr) << Trace();
    CQELChartView* view = Frame->View();
    ASSERT_TRUE(DefineSpread(L"IBMPAIR", L"IBM", L"AAPL"));
    const std::time_t before = std::time(nullptr);
    TypeSymbol(L"IBMPAIR");
    ASSERT_TRUE(view->m_bSpread);
    ASSERT_FALSE(view->m_bBarLine);
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) >= 1; })) << Trace();
    const std::time_t after = std::time(nullptr);
    EXPECT_EQ(view->m_legQuote1.Sym, "IBM");
    EXPECT_EQ(view->m_legQuote2.Sym, "AAPL");
    const CStringA first(view->Chart().GetXLabel(0, 0));
    const std::vector<CStringA> minutes = MinutesBetween(before, after);
    EXPECT_NE(std::find(minutes.begin(), minutes.end(), first), minutes.end()) << first.GetString();
    EXPECT_EQ(view->Chart().GetSeriesTitle(0), L"IBMPAIR");
}

// The legs' quote snapshot as the hub hands it on (the peers keep back
// their own for these symbols): a leg's "?" stands for the item's exchange
// character, and a leg of one exchange takes no item of another.
TEST_F(ChartProgram, ASpreadsLegsTakeTheSnapshotItemsOfTheirSymbolAndExchange)
{
    CPeerServer* quote = HoldZqQuotes();
    ASSERT_NE(quote, nullptr);
    ASSERT_NE(StartLoggedInChart(), nullptr) << Trace();
    CQELChartView* view = Frame->View();
    struct Item {
        const char* sym;
        char exchange;
        double last;
    };
    const struct {
        const char* what;
        const wchar_t *name, *leg1, *leg2;
        std::vector<Item> items;
        double last; // the spread's
        bool leg2Taken;
    } cases[] = {
        {"a ? of the symbol", L"ZQSPRA", L"ZQX?", L"ZQYX", {{"ZQXN", 'N', 30}, {"ZQYX", 'N', 20}}, 10, true},
        {"the leg's exchange", L"ZQSPRB", L"ZQXX", L"ZQYX.N", {{"ZQXX", 'N', 30}, {"ZQYX", 'N', 20}}, 10, true},
        {"another exchange", L"ZQSPRC", L"ZQXX", L"ZQYX.N", {{"ZQXX", 'N', 30}, {"ZQYX", 'A', 20}}, 31, false},
    };
    std::vector<CSpreadRow> rows;
    for (const auto& c : cases) {
        CSpreadRow row;
        row.Name = c.name;
        row.Symbol1 = c.leg1;
        row.Symbol2 = c.leg2;
        row.Operator = CSpreadRow::Minus;
        row.ResultOperation = CSpreadRow::MultiplyBy;
        row.Constant = 1;
        rows.push_back(row);
    }
    ASSERT_TRUE(CSpreadRow::WriteDefinitions(rows));
    H.Global->Cache.ReloadSpreads();
    ASSERT_TRUE(H.PumpUntil([&] { return view->IsKnownSpread(cases[2].name); }));
    view->SendMessage(WM_COMMAND, ID_CHART_DEBUG);
    const auto snapshots = [&] {
        int count = 0;
        for (const CString& line : Frame->DebugWindow().Lines())
            count += line.Find(L"Quote Reply called1:") == 0 ? 1 : 0;
        return count;
    };
    int replies = 0;
    for (const auto& c : cases) {
        TypeSymbol(c.name);
        ASSERT_TRUE(view->m_bSpread) << c.what;
        CQuoteRplyMsg reply;
        for (const Item& i : c.items) {
            auto* item = new CQuoteItem;
            item->Sym = i.sym;
            item->Exchange = i.exchange;
            item->QuoteSource = i.exchange;
            item->LastPrice = i.last;
            item->HighPrice = i.last + 1;
            item->LowPrice = i.last - 1;
            item->OpenPrice = i.last;
            item->ClosePrice = i.last - 0.5;
            item->PriceDisplay = 12;
            item->LastTime = "093000";
            // Prices travel with their validity bits.
            item->Valid1 = CQuoteItem::LastValid | CQuoteItem::OpenValid | CQuoteItem::HighValid
                           | CQuoteItem::LowValid | CQuoteItem::CloseValid;
            reply.AddQuoteItem(item);
        }
        CDataSocket* hubEnd = HubEndOf(Frame->m_nThreadId);
        ASSERT_NE(hubEnd, nullptr);
        ASSERT_TRUE(hubEnd->Send(&reply, false)) << c.what;
        ++replies;
        ASSERT_TRUE(H.PumpUntil([&] { return snapshots() == replies; })) << c.what << "\n" << Trace();
        EXPECT_DOUBLE_EQ(view->m_main.last, c.last) << c.what;
        EXPECT_EQ(!view->m_legQuote2.Sym.IsEmpty(), c.leg2Taken) << c.what;
    }
    quote->HoldRequests(nullptr);
}

TEST_F(ChartProgram, AfterTheHubDropsItTheProgramLogsInAgainAndAsksForItsChartAgain)
{
    ASSERT_NE(StartLoggedInChart(), nullptr) << Trace();
    CQELChartView* view = Frame->View();
    TypeSymbol(L"IBM");
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) > 10; })) << Trace();
    CPeerServer* quote = Peers.QuoteServer("NA");
    ASSERT_NE(quote, nullptr);
    const auto chartRequests = [&] {
        int count = 0;
        for (const CPeerFrame& f : quote->FramesOfType(MsgTypes::ChartRqstMsg))
            count += f.Field("Sym").rfind("IBM", 0) == 0 ? 1 : 0;
        return count;
    };
    const int asked = chartRequests();
    ASSERT_NE(HubEndOf(Frame->m_nThreadId), nullptr);
    EXPECT_FALSE(HubEndOf(Frame->m_nThreadId)->Registrations.empty());
    const bool modified = view->m_bModified;

    H.Global->DropClient(HubEndOf(Frame->m_nThreadId));
    ASSERT_TRUE(H.PumpUntil([&] { return !Frame->IsIdentified(); }));
    CDataSocket* hubEnd = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] {
        hubEnd = HubEndOf(Frame->m_nThreadId);
        return Frame->IsIdentified() && hubEnd != nullptr && hubEnd->State == LinkStates::Ok;
    })) << Trace();
    EXPECT_TRUE(H.PumpUntil([&] { return chartRequests() > asked; })) << Trace();
    EXPECT_TRUE(H.PumpUntil([&] { return !hubEnd->Registrations.empty(); })) << "its quote registered again";
    EXPECT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) > 10; })) << Trace();
    EXPECT_EQ(view->m_bModified, modified) << "asking again changes nothing of the chart's settings";
}

// Each new pair of quote snapshots of an overlay chart is taken whole: the
// first overlay's, the next overlay's and the pair asked again after the hub
// dropped the program each give the previous closes again.
TEST_F(ChartProgram, AnOverlayChartTakesEachNewPairOfQuoteSnapshots)
{
    ASSERT_NE(StartLoggedInChart(), nullptr) << Trace();
    CQELChartView* view = Frame->View();
    // The debug window keeps the chart's lines from its opening on.
    view->SendMessage(WM_COMMAND, ID_CHART_DEBUG);
    TypeSymbol(L"IBM");
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) > 10; })) << Trace();
    const auto lines = [&](const wchar_t* text) {
        int count = 0;
        for (const CString& line : Frame->DebugWindow().Lines())
            count += line.Find(text) == 0 ? 1 : 0;
        return count;
    };
    const auto pairTaken = [&] { return view->m_dPrevClose != 0 && view->m_dOverlayPrevClose != 0; };
    for (const wchar_t* overlay : {L"AAPL", L"MSFT"}) {
        view->RunCommandDialog = [overlay](CDialog& dialog) {
            auto& add = dynamic_cast<CQELDlgAddSymbol&>(dialog);
            add.m_strSymbol = overlay;
            return static_cast<INT_PTR>(IDOK);
        };
        view->SendMessage(WM_COMMAND, ID_CHART_OVERLAY);
        ASSERT_EQ(view->m_strOverlaySym, overlay);
        EXPECT_TRUE(H.PumpUntil(pairTaken)) << CStringA(overlay).GetString() << "\n" << Trace();
    }
    const int replies = lines(L"Quote Reply called1"), errors = lines(L"m_nL1Replies Error.");
    H.Global->DropClient(HubEndOf(Frame->m_nThreadId));
    ASSERT_TRUE(H.PumpUntil([&] { return !Frame->IsIdentified(); }));
    ASSERT_TRUE(H.PumpUntil([&] { return lines(L"Quote Reply called1") >= replies + 2; })) << Trace();
    EXPECT_TRUE(H.PumpUntil([&] { return view->m_bReady; }));
    EXPECT_EQ(lines(L"m_nL1Replies Error."), errors) << Trace();
    EXPECT_TRUE(pairTaken());
}

// The trader's price precision (General's Precision of the settings file)
// gives the decimals of the overlay's read-out at the top of the chart; a
// change is taken when the chart reads its settings again (here a chart
// file opened).
TEST_F(ChartProgram, TheOverlaysReadoutShowsTheTradersPrecision)
{
    WritePrivateProfileString(L"General", L"Precision", L"4", L".\\$QelLast.ini");
    ASSERT_NE(StartLoggedInChart(), nullptr) << Trace();
    CQELChartView* view = Frame->View();
    TypeSymbol(L"IBM");
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) > 10; })) << Trace();
    AddOverlay(L"MSFT");
    const CQELTChart& chart = view->Chart();
    const auto overlay = [&] { return chart.GetSeries(chart.FindSeriesIndex(L"OL")); };
    const auto readout = [&] {
        EXPECT_TRUE(H.PumpUntil([&] { return overlay() != nullptr && !overlay()->points.empty(); })) << Trace();
        return overlay() != nullptr ? view->SectionReadout(chart.FindSeriesIndex(L"OL")) : CString();
    };
    ASSERT_TRUE(view->m_bShowSectionValue);
    CString expected;
    const CString four = readout();
    expected.Format(L" OL %.4f", overlay()->points.back().close);
    EXPECT_STREQ(CStringA(four).GetString(), CStringA(expected).GetString());

    WritePrivateProfileString(L"General", L"Precision", L"3", L".\\$QelLast.ini");
    std::filesystem::create_directories(H.Folder + "/Charts");
    view->RunSaveDialog = [](CString& path) {
        path = L".\\Charts\\precision.chr";
        return true;
    };
    view->SendMessage(WM_COMMAND, ID_CHART_SAVE_AS);
    view->RunOpenDialog = [](CString& chosen) {
        chosen = L".\\Charts\\precision.chr";
        return true;
    };
    view->SendMessage(WM_COMMAND, ID_CHART_OPEN_FILE);
    const CString three = readout();
    ASSERT_NE(overlay(), nullptr);
    expected.Format(L" OL %.3f", overlay()->points.back().close);
    EXPECT_STREQ(CStringA(three).GetString(), CStringA(expected).GetString());
}

// The overlay's live quotes from the peers keep its record on the
// overlay's symbol and the exchange its quotes come from.
TEST_F(ChartProgram, AnOverlaysLiveQuotesKeepItsRecordOnItsSymbolAndExchange)
{
    ASSERT_NE(StartLoggedInChart(), nullptr) << Trace();
    CQELChartView* view = Frame->View();
    TypeSymbol(L"IBM");
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) > 10; })) << Trace();
    AddOverlay(L"AAPL");
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_dOverlayPrevClose != 0; })) << Trace();
    ASSERT_TRUE(H.PumpUntil([&] { return !view->m_overlay.time.IsEmpty(); })) << Trace();
    EXPECT_EQ(view->m_overlayQuote.Sym, "AAPL");
    // The composite quote the chart registered.
    EXPECT_EQ(view->m_overlayQuote.Exchange, '*');
}

// Replies the hub hands on, through the program's time range (on in the
// window's section, 09:30 to 16:00): times of day take the date of the
// full time before them, also of one the range skips; the newest bar of
// another day than the clock's leaves the next trade to open a bar. The
// symbol has no live quotes, so nothing but the replies moves the chart.
TEST_F(ChartProgram, RepliesTheHubHandsOnAreDatedAndRangedAsTheyCome)
{
    WritePrivateProfileString(L"Chart-0", L"TimeRange", L"1", L".\\$QelLast.ini");
    ASSERT_NE(StartLoggedInChart(), nullptr) << Trace();
    CQELChartView* view = Frame->View();
    TypeSymbolWithoutPeerHistory(L"ZQXT");
    ASSERT_TRUE(H.PumpUntil([&] { return !view->m_sentRqsts.empty(); })) << Trace();
    const CStringA today = LocalDate(0), yesterday = LocalDate(1);
    const struct {
        const char* what;
        std::vector<ReplyItem> items;
        std::vector<CStringA> labels; // oldest first
        bool firstQuote;
    } cases[] = {
        {"times of day after a full time",
         {{today + "1431", 10, 11, 9, 10.5}, {"1430", 10, 11, 9, 10}, {"1429", 10, 11, 9, 9.5}},
         {today + "1429", today + "1430", today + "1431"},
         false},
        {"times of day after a full time the range skips",
         {{today + "1605", 20, 21, 19, 20}, {"1559", 11, 12, 10, 11.5}, {"0945", 8, 9, 7, 8.5}},
         {today + "0945", today + "1559"},
         false},
        {"the newest bar of the day before",
         {{yesterday + "1559", 10, 11, 9, 10.5}, {yesterday + "1558", 10, 11, 9, 10}},
         {yesterday + "1558", yesterday + "1559"},
         true},
        {"the newest bar of the clock's day",
         {{today + "0931", 11, 12, 10, 11.5}, {today + "0930", 10, 11, 9, 10}},
         {today + "0930", today + "0931"},
         false},
    };
    int replies = 0;
    const auto snaps = [&] {
        int count = 0;
        for (const CString& line : Frame->DebugWindow().Lines())
            count += line.Find(L"Snap count:") == 0 ? 1 : 0;
        return count;
    };
    view->SendMessage(WM_COMMAND, ID_CHART_DEBUG);
    for (const auto& c : cases) {
        ASSERT_TRUE(HubHandsOnReply("ZQXT", c.items)) << c.what;
        ++replies;
        ASSERT_TRUE(H.PumpUntil([&] { return snaps() >= replies && view->m_bReady; })) << c.what << "\n" << Trace();
        EXPECT_EQ(Labels(), c.labels) << c.what;
        EXPECT_EQ(view->m_activeBar.DateTime, c.labels.back()) << c.what;
        EXPECT_EQ(view->m_tActiveStart, view->BarStartTime(c.labels.back())) << c.what;
        EXPECT_EQ(view->m_bFirstQuote, c.firstQuote) << c.what;
    }
}

// An overlay chart's two replies, one listing times of day after a full
// time and one of full times, are merged by the date the short ones read:
// each pair meets, whichever of the two symbols lists the short times.
TEST_F(ChartProgram, AnOverlaysRepliesOfShortAndFullTimesPairByTheDateTheShortOnesRead)
{
    ASSERT_NE(StartLoggedInChart(), nullptr) << Trace();
    CQELChartView* view = Frame->View();
    TypeSymbolWithoutPeerHistory(L"ZQXT");
    ASSERT_TRUE(H.PumpUntil([&] { return !view->m_sentRqsts.empty(); })) << Trace();
    ASSERT_TRUE(HubHandsOnReply("ZQXT", {{LocalDate(0) + "1000", 1, 1, 1, 1}}));
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) == 1; })) << Trace();
    AddOverlay(L"ZQXU");
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_sentRqsts.size() == 2 && view->m_bOverlay; })) << Trace();
    const CStringA today = LocalDate(0);
    const std::vector<ReplyItem> shortTimes = {
        {today + "1431", 10, 11, 9, 10.5, 300}, {"1430", 10, 12, 8, 10.2, 200}, {"1429", 10, 13, 7, 10.1, 100}};
    const std::vector<ReplyItem> fullTimes = {
        {today + "1431", 50, 52, 49, 51, 1}, {today + "1430", 50, 53, 48, 50.5, 1}, {today + "1429", 50, 54, 47, 50, 1}};
    for (bool mainShort : {true, false}) {
        const std::vector<ReplyItem>& mainItems = mainShort ? shortTimes : fullTimes;
        const std::vector<ReplyItem>& overlayItems = mainShort ? fullTimes : shortTimes;
        ASSERT_TRUE(HubHandsOnReply("ZQXT", mainItems));
        ASSERT_TRUE(HubHandsOnReply("ZQXU", overlayItems));
        CQELTChart& chart = view->Chart();
        ASSERT_TRUE(H.PumpUntil([&] {
            const int ol = chart.FindSeriesIndex(L"OL");
            return view->m_bReady && ol >= 0 && chart.GetPointCount(ol) == 3 && chart.GetPointCount(0) == 3
                   && chart.GetPoint(0, 2)->high == mainItems[0].high;
        })) << mainShort << "\n" << Trace();
        const int ol = chart.FindSeriesIndex(L"OL");
        EXPECT_EQ(Labels(), (std::vector<CStringA>{today + "1429", today + "1430", today + "1431"})) << mainShort;
        for (int i = 0; i < 3; ++i) {
            const ReplyItem& m = mainItems[static_cast<std::size_t>(2 - i)];
            const ReplyItem& o = overlayItems[static_cast<std::size_t>(2 - i)];
            EXPECT_DOUBLE_EQ(chart.GetPoint(0, i)->high, m.high) << mainShort << i;
            EXPECT_DOUBLE_EQ(chart.GetPoint(1, i)->close, m.volume) << mainShort << i;
            EXPECT_DOUBLE_EQ(chart.GetPoint(ol, i)->high, o.high) << mainShort << i;
        }
    }
}

// The quote snapshot of an overlay chart, handed on by the hub (the peers
// keep back their own for these symbols) with items that carry no time:
// the overlay's bar is of the clock's day and minute.
TEST_F(ChartProgram, AnOverlaysSnapshotWithoutATimeStartsItsBarNow)
{
    CPeerServer* quote = HoldZqQuotes();
    ASSERT_NE(quote, nullptr);
    ASSERT_NE(StartLoggedInChart(), nullptr) << Trace();
    CQELChartView* view = Frame->View();
    view->SendMessage(WM_COMMAND, ID_CHART_DEBUG);
    const auto snapshots = [&] {
        int count = 0;
        for (const CString& line : Frame->DebugWindow().Lines())
            count += line.Find(L"Quote Reply called1:") == 0 ? 1 : 0;
        return count;
    };
    const auto handOnSnapshot = [&](const std::vector<const char*>& symbols, const char* time) {
        CQuoteRplyMsg reply;
        for (const char* sym : symbols) {
            auto* item = new CQuoteItem;
            item->Sym = sym;
            item->QuoteSource = '*';
            item->LastPrice = item->HighPrice = item->LowPrice = item->OpenPrice = 30;
            item->ClosePrice = 29;
            item->LastTime = time;
            item->Valid1 = CQuoteItem::LastValid | CQuoteItem::OpenValid | CQuoteItem::HighValid
                           | CQuoteItem::LowValid | CQuoteItem::CloseValid;
            reply.AddQuoteItem(item);
        }
        CDataSocket* hubEnd = HubEndOf(Frame->m_nThreadId);
        return hubEnd != nullptr && hubEnd->Send(&reply, false);
    };
    TypeSymbolWithoutPeerHistory(L"ZQXT");
    ASSERT_TRUE(H.PumpUntil([&] { return !view->m_sentRqsts.empty(); })) << Trace();
    ASSERT_TRUE(handOnSnapshot({"ZQXT"}, "100000"));
    ASSERT_TRUE(HubHandsOnReply("ZQXT", {{LocalDate(0) + "1000", 1, 1, 1, 1}}));
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) == 1; })) << Trace();
    AddOverlay(L"ZQXU");
    ASSERT_TRUE(view->m_bOverlay);
    const int before = snapshots();
    const std::time_t from = std::time(nullptr);
    ASSERT_TRUE(handOnSnapshot({"ZQXT", "ZQXU"}, ""));
    ASSERT_TRUE(H.PumpUntil([&] { return snapshots() > before; })) << Trace();
    const std::time_t to = std::time(nullptr);
    const CStringA time = view->m_overlayBar.DateTime;
    const std::vector<CStringA> minutes = MinutesBetween(from, to);
    EXPECT_NE(std::find(minutes.begin(), minutes.end(), time), minutes.end()) << time.GetString();
    EXPECT_DOUBLE_EQ(view->m_dOverlayPrevClose, 29);
    quote->HoldRequests(nullptr);
}

// Zoomed out past the days the peers sent, the chart asks for older days;
// the peers have none (an empty reply): the zoom fits the days there are.
TEST_F(ChartProgram, ADailyChartZoomedOutPastThePeersDaysFitsTheZoomToThem)
{
    ASSERT_NE(StartLoggedInChart(), nullptr) << Trace();
    CQELChartView* view = Frame->View();
    view->RunDialog = [](CQELDlgBaseData& dialog) {
        dialog.m_strSymbol = L"IBM";
        dialog.m_nChartType = CQELChartView::ChartDaily;
        dialog.m_nGranularity = 5;
        dialog.m_nInterval = 1;
        dialog.m_nDuration = -1;
        return static_cast<INT_PTR>(IDOK);
    };
    view->SendMessage(WM_USER + 1, L'I', 0);
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) > 10; })) << Trace();
    const int days = view->Chart().GetPointCount(0);
    CPeerServer* quote = Peers.QuoteServer("NA");
    ASSERT_NE(quote, nullptr);
    const int asked = quote->CountFrames(MsgTypes::ChartRqstMsg);
    // Out until the visible days pass the ones loaded.
    for (int i = 0; i < 60 && view->m_nWaitingSnap == 0; ++i)
        view->SendMessage(WM_COMMAND, ID_CHART_ZOOM_OUT);
    ASSERT_EQ(view->m_nWaitingSnap, 1);
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_nWaitingSnap == 0; })) << Trace();
    EXPECT_GT(quote->CountFrames(MsgTypes::ChartRqstMsg), asked);
    EXPECT_EQ(view->Chart().GetPointCount(0), days);
    const int width = view->Chart().GetBottomAxisWidth();
    ASSERT_GT(width, 0);
    EXPECT_DOUBLE_EQ(view->m_dlgChartProp.m_dZoomPointsPerPixel,
                     std::clamp(static_cast<double>(days) / width, view->m_dZoomMin, view->m_dZoomMax));
}

// A process of the trader's own user floods the hub with idle connections:
// the program gets in within a second all the same, and again after the
// hub dropped it (its first pause before trying again is a tenth of a
// second).
TEST_F(ChartProgram, UnderAFloodOfTheTradersOwnUserTheProgramGetsInAndAgainAfterTheHubDropsIt)
{
    constexpr DWORD LoginBoundMs = 1000;
    ConnectFlood flood(H.Global->ClientPort, 64);
    ASSERT_TRUE(H.PumpUntil([&] { return flood.ClosedByHub() >= 64; }));
    ASSERT_NE(StartChart(H.Global->HubSecret), nullptr);
    EXPECT_TRUE(H.PumpUntil([&] { return Frame->IsIdentified() && HubEndOf(Frame->m_nThreadId) != nullptr; },
                            LoginBoundMs))
        << Trace();
    ASSERT_NE(HubEndOf(Frame->m_nThreadId), nullptr);
    const long pushedOut = flood.ClosedByHub();
    H.Global->DropClient(HubEndOf(Frame->m_nThreadId));
    ASSERT_TRUE(H.PumpUntil([&] { return !Frame->IsIdentified(); }));
    EXPECT_TRUE(H.PumpUntil(
        [&] {
            const CDataSocket* end = HubEndOf(Frame->m_nThreadId);
            return Frame->IsIdentified() && end != nullptr && end->State == LinkStates::Ok;
        },
        LoginBoundMs + qel::chart::CHubRetryPause::FirstMs))
        << Trace();
    EXPECT_GT(flood.ClosedByHub(), pushedOut) << "the flood went on meanwhile";
}

// Sixteen connections of the trader's own user each send part of an
// identify once greeted and stop there, each one the hub closes made again
// at once: the program gets in within a second all the same.
TEST_F(ChartProgram, PastSixteenPartIdentifiesOfTheTradersOwnUserTheProgramGetsIn)
{
    constexpr DWORD LoginBoundMs = 1000;
    ConnectFlood flood(H.Global->ClientPort, 16, {}, PartOfAnIdentify());
    ASSERT_TRUE(H.PumpUntil([&] { return AllWaitingHaveBegun(*H.Global); }));
    ASSERT_NE(StartChart(H.Global->HubSecret), nullptr);
    EXPECT_TRUE(H.PumpUntil([&] { return Frame->IsIdentified() && HubEndOf(Frame->m_nThreadId) != nullptr; },
                            LoginBoundMs))
        << Trace();
    EXPECT_TRUE(H.PumpUntil([&] { return flood.ClosedByHub() > 0; })) << "a part identify made room";
}

TEST_F(ChartProgram, WithoutTheSecretTheHubRefusesTheProgramAndTheWindowStays)
{
    for (const CStringA& secret : {CStringA(), CStringA("not-the-secret")}) {
        H.Log.clear();
        ASSERT_NE(StartChart(secret), nullptr);
        ASSERT_TRUE(H.PumpUntil([&] { return H.CountLog("Local client refused") > 0; }));
        qel::gui::PumpFor(200);
        EXPECT_FALSE(Frame->IsIdentified());
        EXPECT_TRUE(::IsWindow(Frame->GetSafeHwnd()));
        Frame->DestroyWindow();
        Frame = nullptr;
        qel::gui::PumpPending();
        StartedArguments.clear();
        Template.reset();
    }
}

// The stored trend lines survive a first program that never reached the
// hub: it never loaded them, so its close leaves the file as it is. The next
// program loads them, and its close saves them with the line it added.
TEST_F(ChartProgram, AProgramTheHubRefusedLeavesTheTrendLineFileAndTheNextSavesItsLinesWithTheStoredOnes)
{
    std::error_code ignored;
    CQELTrendLineData a, b;
    a.m_strKey = L"IBM";
    a.m_dEndX = 3;
    a.m_dEndValue = 101.5;
    b = a;
    b.m_strKey = L"MSFT";
    a.m_nId = 0;
    b.m_nId = 1;
    std::vector<CString> stored;
    for (const CQELTrendLineData* record : {&a, &b}) {
        CString text = record->ToText();
        text.TrimRight(L"\n");
        stored.push_back(text);
    }
    ASSERT_TRUE(WriteUnicodeTextLines(L"$TrendData.dat", stored));

    ASSERT_NE(StartChart("not-the-secret"), nullptr);
    ASSERT_TRUE(H.PumpUntil([&] { return H.CountLog("Local client refused") > 0; }));
    ASSERT_TRUE(Frame->View()->m_bChartMutexOwner);
    EXPECT_FALSE(Frame->IsIdentified());
    Frame->DestroyWindow();
    Frame = nullptr;
    qel::gui::PumpPending();
    Template.reset();
    std::vector<CString> lines;
    ASSERT_TRUE(ReadUnicodeTextLines(L"$TrendData.dat", lines));
    EXPECT_EQ(lines, stored);

    CQELMainFrame* frame = StartChart(H.Global->HubSecret);
    ASSERT_NE(frame, nullptr) << Trace();
    ASSERT_TRUE(H.PumpUntil([&] { return frame->IsIdentified(); })) << Trace();
    CQELChartView* view = frame->View();
    ASSERT_TRUE(view->m_bChartMutexOwner);
    ASSERT_EQ(view->m_trendLines.size(), 2u);
    view->Chart().AddLine({1, 10, 2, 11});
    view->OnToolNewLineTChart();
    ASSERT_EQ(view->m_trendLines.size(), 3u);
    frame->DestroyWindow();
    Frame = nullptr;
    qel::gui::PumpPending();
    ASSERT_TRUE(ReadUnicodeTextLines(L"$TrendData.dat", lines));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], stored[0]);
    EXPECT_EQ(lines[1], stored[1]);
    CQELTrendLineData added;
    ASSERT_TRUE(added.FromText(lines[2]));
    EXPECT_DOUBLE_EQ(added.m_dEndValue, 11);
    std::filesystem::remove("$TrendData.dat", ignored);
}

// A chart of window "Chart-3" saved as a chart file is reopened from it at
// the next start and asks the peers for its symbol again; its caption
// names the file and the modified mark; Manager's layout save gets the
// program's answer; the default window never follows a Saved mark.
TEST_F(ChartProgram, AChartSavedAsAFileReopensFromItAtTheNextStart)
{
    const std::vector<CString> window3 = {L"/AppID:3"};
    ASSERT_NE(StartLoggedInChart(window3), nullptr) << Trace();
    EXPECT_EQ(Frame->m_strSection, L"Chart-3");
    CQELChartView* view = Frame->View();
    TypeSymbol(L"GLDX");
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->m_bDataReceived; })) << Trace();
    std::filesystem::create_directories(H.Folder + "/Charts");
    view->RunSaveDialog = [](CString& path) {
        path = L".\\Charts\\gldx.chr";
        return true;
    };
    ASSERT_EQ(view->SaveChartAs(), 0);
    EXPECT_EQ(view->m_strSettingsSection, L"Chart-X");
    EXPECT_EQ(GetPrivateProfileString(L"Chart-X", L"ChartRqstSym", L"", L".\\Charts\\gldx.chr"), L"GLDX");
    CString caption;
    Frame->GetWindowText(caption);
    EXPECT_EQ(caption.Left(7), L"(GLDX) ");
    EXPECT_NE(caption.Find(L" - [gldx.chr] - "), -1) << CStringA(caption).GetString();
    view->m_bModified = true;
    view->UpdateWindowTitle();
    Frame->GetWindowText(caption);
    EXPECT_NE(caption.Find(L"[gldx.chr*]"), -1) << CStringA(caption).GetString();
    qel::gui::GrabWindowToPng(Frame->GetSafeHwnd(), L"" QEL_CHART_PNG_DIR "/chart-file.png", TRUE);

    // Closing asks about the file (No) and leaves the mark for the next start.
    std::vector<CString> asked;
    view->AskQuestion = [&](const CString& text, UINT) {
        asked.push_back(text);
        return static_cast<int>(IDNO);
    };
    Frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    Frame = nullptr;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], L"Save changes to gldx.chr?");
    const CString section = GetPrivateProfileString(L"Chart-3", L"Saved", L"", L".\\$QelLast.ini");
    EXPECT_TRUE(section == L"2") << CStringA(section).GetString();
    StartedArguments.clear();
    Template.reset();

    // Started again as window 3: the chart file's chart is asked for.
    CPeerServer* quote = Peers.QuoteServer("NA");
    ASSERT_NE(quote, nullptr);
    const std::size_t asks = quote->FramesOfType(MsgTypes::ChartRqstMsg).size();
    ASSERT_NE(StartLoggedInChart(window3), nullptr) << Trace();
    EXPECT_EQ(Frame->View()->m_strSettingsSection, L"Chart-X");
    EXPECT_EQ(Frame->View()->m_strSettingsFile, L".\\Charts\\gldx.chr");
    EXPECT_TRUE(H.PumpUntil([&] {
        const auto frames = quote->FramesOfType(MsgTypes::ChartRqstMsg);
        for (std::size_t i = asks; i < frames.size(); ++i)
            if (frames[i].Field("Sym").rfind("GLDX", 0) == 0)
                return true;
        return false;
    })) << Trace();
    // Manager saves a layout: the program saves and answers code 28.
    Frame->View()->AskQuestion = [](const CString&, UINT) { return static_cast<int>(IDNO); };
    SuppressAppMessageBoxes(true);
    H.Global->SaveLayout(CString(H.Folder.c_str()) + L"/layout.ini", false);
    ASSERT_EQ(H.Global->LayoutSilent.size(), 1u);
    EXPECT_TRUE(H.PumpUntil([&] { return !H.Global->LayoutBusy; }));
    SuppressAppMessageBoxes(false);
    // The layout's window number is the section it saved into.
    EXPECT_EQ(Frame->m_strSection.Left(6), L"Chart-");
    EXPECT_EQ(GetPrivateProfileString(Frame->m_strSection, L"Saved", L"", L".\\$QelLast.ini"), L"2");

    Frame->DestroyWindow();
    Frame = nullptr;
    qel::gui::PumpPending();
    StartedArguments.clear();
    Template.reset();

    // The default window reads no Saved mark.
    WritePrivateProfileString(L"Chart-0", L"Saved", L"2", L".\\$QelLast.ini");
    WritePrivateProfileString(L"Chart-0", L"SavedFile", L".\\Charts\\gldx.chr", L".\\$QelLast.ini");
    ASSERT_NE(StartChart(H.Global->HubSecret, {L"/AppID:0"}), nullptr);
    EXPECT_EQ(Frame->View()->m_strSettingsSection, L"Chart-0");
    EXPECT_EQ(Frame->View()->m_strSettingsFile, L".\\$QelLast.ini");
}

// A study added on the peers' bars (the study command) is asked about at
// the close, saved into the chart file, and back when the window opens the
// file at its next start.
TEST_F(ChartProgram, AStudyAddedToAChartFileIsBackAfterTheCloseAndTheNextStart)
{
    const std::vector<CString> window3 = {L"/AppID:3"};
    ASSERT_NE(StartLoggedInChart(window3), nullptr) << Trace();
    CQELChartView* view = Frame->View();
    TypeSymbol(L"IBM");
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) > 10; })) << Trace();
    std::filesystem::create_directories(H.Folder + "/Charts");
    view->RunSaveDialog = [](CString& path) {
        path = L".\\Charts\\studies.chr";
        return true;
    };
    ASSERT_EQ(view->SaveChartAs(), 0);
    view->RunCommandDialog = [](CDialog& dialog) {
        dynamic_cast<CQELDlgStudy&>(dialog).m_strCode = L"RSI";
        return static_cast<INT_PTR>(IDOK);
    };
    view->SendMessage(WM_COMMAND, ID_CHART_STUDY);
    ASSERT_GE(view->Chart().FindSeriesIndex(L"RSI"), 2) << Trace();
    std::vector<CString> asked;
    view->AskQuestion = [&](const CString& text, UINT) {
        asked.push_back(text);
        return static_cast<int>(IDYES);
    };
    Frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    Frame = nullptr;
    EXPECT_EQ(asked, std::vector<CString>{L"Save changes to studies.chr?"});
    const CString saved = GetPrivateProfileString(L"Chart-X", L"Studies", L"", L".\\Charts\\studies.chr");
    EXPECT_NE(saved.Find(L"|RSI:0:2:"), -1) << CStringA(saved).GetString();
    StartedArguments.clear();
    Template.reset();

    ASSERT_NE(StartLoggedInChart(window3), nullptr) << Trace();
    view = Frame->View();
    EXPECT_EQ(view->m_strSettingsFile, L".\\Charts\\studies.chr");
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) > 10; })) << Trace();
    const int rsi = view->Chart().FindSeriesIndex(L"RSI");
    ASSERT_GE(rsi, 2);
    EXPECT_EQ(view->Chart().GetSeries(rsi)->panel, 2);
}

// The trader's chart on a symbol at a place of the trader's: Manager's end
// (its close, as the trader closes it) has the program save under its
// window number and end; Manager started again reopens it from its list of
// open windows, and the window comes back on its symbol, with its caption,
// at its place.
TEST_F(ChartProgram, ABarChartKeptAtTheCloseAsksForItsQuoteAtTheNextStartAndFollowsTheTrades)
{
    const std::vector<CString> window3 = {L"/AppID:3"};
    ASSERT_NE(StartLoggedInChart(window3), nullptr) << Trace();
    TypeSymbol(L"IBM");
    CQELChartView* view = Frame->View();
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) > 10; })) << Trace();
    view->AskQuestion = [](const CString&, UINT) { return static_cast<int>(IDNO); };
    Frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    Frame = nullptr;
    ASSERT_EQ(GetPrivateProfileString(L"Chart-3", L"Saved", L"", L".\\$QelLast.ini"), L"1");
    StartedArguments.clear();
    Template.reset();

    // Started again as window 3: the minute chart of its section asks the
    // quote peer for IBM's quote, and the peer's trades move its live bar.
    CPeerServer* quote = Peers.QuoteServer("NA");
    ASSERT_NE(quote, nullptr);
    const std::size_t asks = quote->FramesOfType(MsgTypes::QuoteRqstMsg).size();
    ASSERT_NE(StartLoggedInChart(window3), nullptr) << Trace();
    view = Frame->View();
    EXPECT_EQ(view->m_chartRqst.Granularity, 3);
    EXPECT_TRUE(H.PumpUntil([&] {
        const auto frames = quote->FramesOfType(MsgTypes::QuoteRqstMsg);
        for (std::size_t i = asks; i < frames.size(); ++i)
            if (frames[i].Field("Syms").find("IBM") != std::string::npos && frames[i].Field("Registering") == "1")
                return true;
        return false;
    })) << Trace();
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) > 10; })) << Trace();
    const int ticks = view->m_nMainTicks;
    EXPECT_TRUE(H.PumpUntil([&] { return view->m_nMainTicks > ticks; })) << Trace();
}

// An overlay with its exchange, added and taken off again through the
// overlay command: the quote peer is told to drop the very key it was asked
// to register.
TEST_F(ChartProgram, AnOverlayTakenOffReleasesTheQuoteItRegistered)
{
    ASSERT_NE(StartLoggedInChart(), nullptr) << Trace();
    TypeSymbol(L"IBM");
    CQELChartView* view = Frame->View();
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) > 10; })) << Trace();
    bool remove = false;
    view->RunCommandDialog = [&](CDialog& dialog) {
        auto& add = dynamic_cast<CQELDlgAddSymbol&>(dialog);
        add.m_strSymbol = L"MSFT.N";
        add.m_bRightAxis = true;
        add.m_bRemove = remove;
        return static_cast<INT_PTR>(IDOK);
    };
    // The keys of MSFT at N (whole or split) asked for (1) or dropped (0),
    // at whichever server the hub routes them to.
    const auto keys = [&](const char* registering) {
        std::vector<std::string> found;
        for (CPeerServer* server : Peers.Servers())
            for (const auto& frame : server->FramesOfType(MsgTypes::QuoteRqstMsg)) {
                if (frame.Field("Registering") != registering)
                    continue;
                std::string syms = frame.Field("Syms") + ",";
                for (std::size_t at = 0, comma; (comma = syms.find(',', at)) != std::string::npos; at = comma + 1) {
                    const std::string key = syms.substr(at, comma - at);
                    if (key.rfind("MSFT.N@", 0) == 0 || key == "MSFT@N")
                        found.push_back(key);
                }
            }
        return found;
    };
    view->SendMessage(WM_COMMAND, ID_CHART_OVERLAY);
    ASSERT_TRUE(view->m_bOverlay);
    ASSERT_TRUE(H.PumpUntil([&] { return !keys("1").empty(); })) << Trace();
    const std::string registered = keys("1").front();
    remove = true;
    view->SendMessage(WM_COMMAND, ID_CHART_OVERLAY);
    ASSERT_FALSE(view->m_bOverlay);
    ASSERT_TRUE(H.PumpUntil([&] { return !keys("0").empty(); })) << Trace();
    EXPECT_EQ(keys("0"), std::vector<std::string>{registered});
}

TEST_F(ChartProgram, AfterManagerEndsAndStartsAgainTheChartComesBackOnItsSymbolAtItsPlace)
{
    ASSERT_NE(StartLoggedInChart(), nullptr) << Trace();
    CQELChartView* view = Frame->View();
    TypeSymbol(L"IBM");
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) > 10; })) << Trace();
    Frame->MoveWindow(140, 90, 700, 450);
    qel::gui::PumpPending();
    CRect placed;
    Frame->GetWindowRect(&placed);
    CString caption;
    Frame->GetWindowText(caption);
    ASSERT_NE(caption.Find(L"IBM"), -1) << CStringA(caption).GetString();

    // Manager's close, then its end (the logout and "NoSave" of its
    // shut-down), and Manager again.
    const HWND chart = Frame->GetSafeHwnd();
    Frame = nullptr;
    H.Frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(GetPrivateProfileString(L"Dravon", L"OpenApps", L"", L".\\$QelLast.ini"), L"118");
    StartedArguments.clear();
    ASSERT_TRUE(RestartAndLogIn([this](CGlobal& global) { CatchStarts(global); })) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return !::IsWindow(chart); })) << "the program ended";
    Template.reset();
    // The windows of the last run open once the login's first data are in.
    ASSERT_TRUE(H.PumpUntil([&] { return !StartedArguments.empty(); })) << "the list of open windows starts the program";
    CPeerServer* quote = Peers.QuoteServer("NA");
    ASSERT_NE(quote, nullptr);
    const std::size_t asks = quote->FramesOfType(MsgTypes::ChartRqstMsg).size();
    ASSERT_NE(OpenChartProgram(H.Global->HubSecret, {}, false), nullptr);
    ASSERT_TRUE(H.PumpUntil([&] { return Frame->IsIdentified(); }));
    view = Frame->View();
    EXPECT_TRUE(H.PumpUntil([&] {
        const auto frames = quote->FramesOfType(MsgTypes::ChartRqstMsg);
        for (std::size_t i = asks; i < frames.size(); ++i)
            if (frames[i].Field("Sym").rfind("IBM", 0) == 0)
                return true;
        return false;
    })) << Trace();
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) > 10; })) << Trace();
    CString again;
    Frame->GetWindowText(again);
    EXPECT_EQ(again, caption);
    CRect back;
    Frame->GetWindowRect(&back);
    EXPECT_EQ(back, placed);
}

} // namespace
