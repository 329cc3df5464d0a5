// The chart program's view at scale, each figure a ratio to a hand-written
// baseline measured in the same run:
//   Reply5000     a reply of 5,000 one-minute bars through ProcessChartReply
//                 (x ordering off while adding, one sort), against appending
//                 the same candles to a plain vector and one sort: at most 2
//   Quotes10000   10,000 trades of one minute folded into the active bar
//                 through UpdateChartWithQuote, against a loop folding their
//                 prices into high, low and close: at most 3
//   Redraw100000  the plotting control with 100,000 points, 500 visible,
//                 drawn on a memory DC, against a loop of the same fills and
//                 lines on the same DC: at most 2 (and 16.7 ms on its own)
//   Repaint100000Lines200  the stored trend lines (200 of this chart) placed
//                 on the line tool again and the chart of 100,000 points drawn,
//                 against the same hand-drawn points and 200 lines: at most 2
//   Axes100000    SetLeftAxisMinMax and UpdateSeriesDisplay on the view's
//                 chart of 100,000 points, 500 visible, against a loop of
//                 the min and max over the same 500 points: at most 2
//   MouseMoves1000  1,000 moves of the pressed mouse over the plot through
//                 OnMouseMoveTChart (the cross-hair: two inverted lines and
//                 the value box, no repaint), against a loop drawing the same
//                 inverted lines and value texts: at most 2
#include "Offscreen.h"
#include "SideBySide.h"

#include "FrontEnd/Chart/ChartView.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/Wnd.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Times the chart program's view and its plotting control against hand-written loops over the same
// data. Windows, bars and candles are built before the clock starts; a turn then times the
// program's own path first and the loop second, adding the seconds to two sums. ReportTurns
// receives both sums and the allowed ratio once the turns are over. In the drawing benchmarks the
// two halves share one chart, and the loop reads points, panels and lines back from it, so the
// chart has to be filled and its lines placed before the loop runs.
void QelLinkResources_Chart();

namespace {

using qel::bench::Clock;
using qel::bench::Seconds;

struct Candle {
    double x, open, high, low, close;
};

// Holds a chart view inside a popup parent that is created without WS_VISIBLE. Symbol, granularity
// 3 and interval 1 are the values that the replies in Reply5000 and Quotes10000 carry; if one side
// changes, the other has to follow.
struct ViewHost {
    ViewHost()
    {
        QelLinkResources_Chart();
        qel::gui::EnsureToolkit();
        parent.CreateEx(0, AfxRegisterWndClass(0), L"bench", WS_POPUP, 0, 0, 1000, 600, nullptr, 0);
        view = new CQELChartView;
        view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 600), &parent, 0xE900);
        // Both date sources are pinned to the day of the newest bar that Bars makes, so a run does
        // not depend on the day it is started.
        view->m_strToday = "20261217";
        view->QuoteDate = [] { return CStringA("20261217"); };
        view->m_nChartType = CQELChartView::ChartIntraday;
        view->m_chartRqst.Sym = "IBM";
        view->m_chartRqst.Exch = '*';
        view->m_chartRqst.Granularity = 3;
        view->m_chartRqst.Interval = 1;
    }
    ~ViewHost()
    {
        // Destroying a parent window destroys its children too, so the view goes first, while its
        // pointer still stands for a live window.
        view->DestroyWindow();
        parent.DestroyWindow();
    }
    CWnd parent;
    CQELChartView* view = nullptr;
};

// Bars newest first, minute by minute back from 2026-12-17 15:59.
std::vector<CChartItem> Bars(int count)
{
    std::vector<CChartItem> items(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        CChartItem& item = items[static_cast<std::size_t>(i)];
        // A day holds 960 bars, from 15:59 back to 00:00: i = 959 gives 00:00 on the 17th, i = 960
        // gives 15:59 on the 16th. The day stops at 1, so stamps would repeat beyond 16,320 bars.
        const int minutes = 15 * 60 + 59 - i % (16 * 60);
        const int day = 17 - i / (16 * 60);
        char time[16];
        std::snprintf(time, sizeof time, "202612%02d%02d%02d", std::max(day, 1), minutes / 60, minutes % 60);
        item.DateTime = time;
        item.OpenPrice = 100 + std::sin(i * 0.01);
        item.ClosePrice = item.OpenPrice + 0.05;
        item.HighPrice = item.ClosePrice + 0.1;
        item.LowPrice = item.OpenPrice - 0.1;
        item.Volume = 100 + i % 50;
    }
    return items;
}

// `count` candles into series 0 and their volumes into series 1.
// A 1000 x 600 memory DC compatible with the chart's window.
struct MemoryCanvas {
    explicit MemoryCanvas(CWnd& chart) : window(&chart)
    {
        mem.CreateCompatibleDC(&window);
        // Made compatible with the window DC and not with mem: a fresh memory DC holds a one-pixel
        // monochrome bitmap, and a bitmap compatible with that would be monochrome as well.
        bitmap.CreateCompatibleBitmap(&window, 1000, 600);
        old = mem.SelectObject(&bitmap);
    }
    // The bitmap has to leave the DC before the members are destroyed, since GDI does not delete a
    // bitmap that is still selected.
    ~MemoryCanvas() { mem.SelectObject(old); }
    CClientDC window;
    CDC mem;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

// Series 0 and 1 have to exist already. The x of a point equals its index here, which is why
// callers can use count - 500 both as a range limit and as an index. No candle is flat and no
// volume is below 100, and the divisions in DrawByHand rely on that.
void FillCandles(CQELTChart& chart, int count)
{
    for (int i = 0; i < count; ++i) {
        const double open = 100 + std::sin(i * 0.01);
        chart.AddCandle(0, i, open, open + 0.15, open - 0.1, open + 0.05);
        chart.AddPoint(1, i, 100 + i % 50, CStringA(), RGB(90, 90, 200));
    }
}

void Reply5000(benchmark::State& state)
{
    ViewHost host;
    const std::vector<CChartItem> bars = Bars(5000);
    double measured = 0, byHand = 0;
    for (auto _ : state) {
        CChartRplyMsg reply;
        reply.Sym = "IBM";
        reply.Granularity = 3;
        reply.Interval = 1;
        for (const CChartItem& bar : bars)
            reply.AddChartItem(new CChartItem(bar));
        auto start = Clock::now();
        host.view->ProcessChartReply(reply);
        measured += Seconds(start);
        start = Clock::now();
        std::vector<Candle> candles;
        std::vector<double> volumes;
        int x = 0;
        for (const CChartItem& bar : bars) {
            // The bars come newest first, so x falls from -1 to -5000 and the sort below has to
            // reverse the whole vector.
            candles.push_back({static_cast<double>(--x), bar.OpenPrice, bar.HighPrice, bar.LowPrice, bar.ClosePrice});
            volumes.push_back(bar.Volume);
        }
        std::sort(candles.begin(), candles.end(), [](const Candle& a, const Candle& b) { return a.x < b.x; });
        benchmark::DoNotOptimize(candles.data());
        benchmark::DoNotOptimize(volumes.data());
        byHand += Seconds(start);
    }
    qel::bench::ReportTurns(state, measured, byHand, 2.0);
}
BENCHMARK(Reply5000)->Unit(benchmark::kMillisecond);

void Quotes10000(benchmark::State& state)
{
    ViewHost host;
    CChartRplyMsg reply;
    reply.Sym = "IBM";
    reply.Granularity = 3;
    reply.Interval = 1;
    for (const CChartItem& bar : Bars(500))
        reply.AddChartItem(new CChartItem(bar));
    // Gives the view its 500 bars before the clock starts, so that the trades find an active bar
    // to be folded into.
    host.view->ProcessChartReply(reply);
    std::vector<CQuoteMsg> quotes(10000);
    for (std::size_t i = 0; i < quotes.size(); ++i) {
        CQuoteMsg& q = quotes[i];
        q.Sym = "IBM";
        q.QuoteSource = '*';
        // 15:59:30 lies in the minute of the newest bar, so the trades change that bar and do not
        // start a new one.
        q.UpdateTime = "155930";
        q.LastPrice = 100 + std::sin(static_cast<double>(i) * 0.1);
        q.LastSize = 100;
        q.Valid1 = CQuoteMsg::LastValid;
    }
    double measured = 0, byHand = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (const CQuoteMsg& q : quotes)
            host.view->UpdateChartWithQuote(q);
        measured += Seconds(start);
        start = Clock::now();
        double high = quotes.front().LastPrice, low = high, close = high;
        long volume = 0;
        for (const CQuoteMsg& q : quotes) {
            if (q.Sym != "IBM" || (q.Valid1 & CQuoteMsg::LastValid) == 0)
                continue;
            high = std::max(high, q.LastPrice);
            low = std::min(low, q.LastPrice);
            close = q.LastPrice;
            volume += q.LastSize;
        }
        benchmark::DoNotOptimize(high + low + close + static_cast<double>(volume));
        byHand += Seconds(start);
    }
    qel::bench::ReportTurns(state, measured, byHand, 3.0);
}
BENCHMARK(Quotes10000)->Unit(benchmark::kMillisecond);

// The same background, grid, candles and volume bars as the control draws
// for the newest 500 points, by hand.
void DrawByHand(CQELTChart& chart, CDC& mem, const CRect& rect, int count)
{
    // Needs at least 500 points in both series, because the loops below index from count - 500.
    mem.FillSolidRect(&rect, RGB(255, 255, 255));
    const CRect price = chart.PanelRect(0), volume = chart.PanelRect(1);
    CPen grid(PS_SOLID, 1, RGB(224, 224, 224));
    for (const CRect* area : {&price, &volume}) {
        CPen* was = mem.SelectObject(&grid);
        for (int line = 1; line < 4; ++line) {
            mem.MoveTo(area->left, area->top + area->Height() * line / 4);
            mem.LineTo(area->right, area->top + area->Height() * line / 4);
        }
        mem.SelectObject(was);
    }
    double low = 1e300, high = -1e300, vmax = 0;
    for (int i = count - 500; i < count; ++i) {
        const PlotPoint* p = chart.GetPoint(0, i);
        low = std::min(low, p->low);
        high = std::max(high, p->high);
        vmax = std::max(vmax, chart.GetPoint(1, i)->close);
    }
    const double step = price.Width() / 500.0;
    // Maps a price to a pixel row, the highest at the top. With low 99, high 101 and a height of
    // 400, a value of 100.5 lands 0.5 / 2 * 400 = 100 rows down.
    const auto y = [&](double v) { return price.top + static_cast<int>((high - v) / (high - low) * price.Height()); };
    CPen up(PS_SOLID, 1, RGB(0, 160, 0));
    for (int i = count - 500; i < count; ++i) {
        const PlotPoint* p = chart.GetPoint(0, i);
        // The 0.5 centres a candle in its slot. With a width of 1000 the step is 2, so the first
        // candle sits 1 pixel and the last 999 pixels from the left edge.
        const int x = price.left + static_cast<int>((i - (count - 500) + 0.5) * step);
        CPen* was = mem.SelectObject(&up);
        mem.MoveTo(x, y(p->high));
        // LineTo leaves out its end pixel, so one more row is needed to reach the low.
        mem.LineTo(x, y(p->low) + 1);
        mem.SelectObject(was);
        // FillCandles sets the close above the open, so the body hangs down from the close and one
        // colour is enough. The minimum of 1 keeps a body visible when it rounds to no height.
        mem.FillSolidRect(x - 1, y(p->close), 3, std::max(1, y(p->open) - y(p->close)), RGB(0, 160, 0));
        const int top = volume.top + static_cast<int>((vmax - chart.GetPoint(1, i)->close) / vmax * volume.Height());
        mem.FillSolidRect(x - 1, top, 3, std::max(1, volume.bottom - top), RGB(90, 90, 200));
    }
}

// Measures the control on its own, without the view. The series are added before the points that
// go into them, and the range 99,500 to 99,999 includes both ends, which makes 500 visible points.
void Redraw100000(benchmark::State& state)
{
    QelLinkResources_Chart();
    qel::gui::EnsureToolkit();
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), L"bench", WS_POPUP, 0, 0, 1000, 600, nullptr, 0);
    CQELTChart chart;
    chart.Create(&parent, CQELTChart::ControlId, CRect(0, 0, 1000, 600));
    chart.AddSeries(L"IBM", PlotKind::Candle, 0);
    chart.AddSeries(L"IBM.volume", PlotKind::Bar, 1);
    chart.SetAutoRepaint(false);
    constexpr int count = 100000;
    FillCandles(chart, count);
    chart.SetBottomRange(count - 500, count - 1);
    MemoryCanvas canvas(chart);
    CDC& mem = canvas.mem;
    const CRect rect(0, 0, 1000, 600);
    double measured = 0, byHand = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        chart.Draw(mem, rect);
        measured += Seconds(start);
        start = Clock::now();
        DrawByHand(chart, mem, rect, count);
        byHand += Seconds(start);
    }
    qel::bench::ReportTurns(state, measured, byHand, 2.0);
    // Mean time of one Draw in milliseconds: 0.5 s over 50 turns gives 10.
    state.counters["frame_ms"] = measured / static_cast<double>(state.iterations()) * 1e3;
    parent.DestroyWindow();
}
BENCHMARK(Redraw100000)->Unit(benchmark::kMillisecond);

// The view's chart with `count` candles and volumes, the newest 500 shown.
CQELTChart& ViewCandles(ViewHost& host, int count)
{
    CQELTChart& chart = host.view->Chart();
    // Candles first and volumes second, to match the series numbers 0 and 1 that FillCandles and
    // the baselines use.
    chart.AddSeries(L"IBM", PlotKind::Candle, 0);
    chart.AddSeries(L"VOL", PlotKind::Bar, 1);
    chart.SetAutoRepaint(false);
    FillCandles(chart, count);
    chart.SetBottomRange(count - 500, count - 1);
    return chart;
}

void Axes100000(benchmark::State& state)
{
    ViewHost host;
    constexpr int count = 100000;
    CQELTChart& chart = ViewCandles(host, count);
    // The view keeps a right edge of its own, set here to agree with the bottom range on the
    // chart.
    host.view->m_dRightEdge = count - 1;
    double measured = 0, byHand = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        host.view->SetLeftAxisMinMax();
        host.view->UpdateSeriesDisplay();
        measured += Seconds(start);
        start = Clock::now();
        double low = 1e300, high = -1e300, vmax = 0;
        const PlotSeries& price = *chart.GetSeries(0);
        const PlotSeries& volume = *chart.GetSeries(1);
        for (int i = count - 500; i < count; ++i) {
            const PlotPoint& p = price.points[static_cast<std::size_t>(i)];
            low = std::min(low, p.low);
            high = std::max(high, p.high);
            vmax = std::max(vmax, volume.points[static_cast<std::size_t>(i)].close);
        }
        benchmark::DoNotOptimize(low + high + vmax);
        byHand += Seconds(start);
    }
    qel::bench::ReportTurns(state, measured, byHand, 2.0);
}
BENCHMARK(Axes100000)->Unit(benchmark::kMicrosecond);

// The stored lines name their ends by point label, so placing them means finding those labels
// among 100,000 points.
void Repaint100000Lines200(benchmark::State& state)
{
    ViewHost host;
    constexpr int count = 100000, lines = 200;
    CQELTChart& chart = ViewCandles(host, count);
    for (int i = 0; i < count; ++i) {
        CString label;
        // Gives every point its own label, counted in days of 1,440 minutes: index 1441 becomes
        // 202601010001. The labels have to be unique but need not be real dates, and index 99,999
        // gives 202601690639.
        label.Format(L"2026%04d%04d", 100 + i / 1440, i % 1440);
        chart.SetPointLabel(0, i, label);
    }
    host.view->m_strTrendSymbol = L"IBM";
    for (int i = 0; i < lines; ++i) {
        auto record = std::make_unique<CQELTrendLineData>();
        record->m_strKey = L"IBM";
        record->m_nChartKind = host.view->m_nChartKind;
        record->m_nUnits = host.view->m_nChartKindUnits;
        record->m_nPercent = host.view->m_nChartKindPercent;
        // Starts run from index 99,600 to 99,799 and share the end at 99,900, so all 200 lines lie
        // inside the visible range.
        record->m_strStartTime = chart.GetXLabel(0, count - 400 + i);
        record->m_strEndTime = chart.GetXLabel(0, count - 100);
        record->m_dStartValue = 100;
        record->m_dEndValue = 100.5;
        host.view->m_trendLines[i] = std::move(record);
    }
    chart.SetShown(true);
    host.view->ReplaceTrendLines(); // the label index, built once
    MemoryCanvas canvas(chart);
    CDC& mem = canvas.mem;
    CRect rect;
    chart.GetClientRect(&rect);
    double measured = 0, byHand = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        host.view->ReplaceTrendLines();
        chart.Draw(mem, rect);
        measured += Seconds(start);
        start = Clock::now();
        DrawByHand(chart, mem, rect, count);
        CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
        CPen* was = mem.SelectObject(&pen);
        for (int i = 0; i < lines; ++i) {
            // End points are read back from the line tool, so ReplaceTrendLines must have run
            // before this loop.
            const PlotLine* line = chart.GetLine(i);
            mem.MoveTo(chart.XOfIndex(line->x1), chart.YOf(0, line->v1));
            mem.LineTo(chart.XOfIndex(line->x2), chart.YOf(0, line->v2));
        }
        mem.SelectObject(was);
        byHand += Seconds(start);
    }
    qel::bench::ReportTurns(state, measured, byHand, 2.0);
}
BENCHMARK(Repaint100000Lines200)->Unit(benchmark::kMillisecond);

void MouseMoves1000(benchmark::State& state)
{
    ViewHost host;
    constexpr int count = 100000, moves = 1000;
    CQELTChart& chart = ViewCandles(host, count);
    chart.SetShown(true);
    CQELChartView& view = *host.view;
    view.m_dRightEdge = count - 1;
    view.m_bButtonDown = view.m_bPressInPlot = true;
    view.m_bSnapCrossHair = false;
    const CRect plot = chart.PlotRect();
    // Gives both halves the same positions. x moves one pixel and y seven per move, wrapping just
    // inside the edges: with a plot 902 wide, move 950 lands at left + 51. The max keeps the
    // divisor above zero for a tiny plot.
    const auto at = [&](int i, int& x, int& y) {
        x = plot.left + 1 + i % std::max(1, plot.Width() - 2);
        y = plot.top + 1 + (i * 7) % std::max(1, chart.PanelRect(0).Height() - 2);
    };
    double measured = 0, byHand = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (int i = 0; i < moves; ++i) {
            int x = 0, y = 0;
            at(i, x, y);
            view.OnMouseMoveTChart(0, x, y);
        }
        measured += Seconds(start);
        // Without a drawn cross-hair the timing would mean nothing, so the benchmark ends with an
        // error and reports no ratio.
        if (view.m_nCrossY < 0 || view.m_rcReadoutY.IsRectEmpty()) {
            state.SkipWithError("the moves drew no cross-hair");
            return;
        }
        start = Clock::now();
        {
            CClientDC dc(&chart);
            int lastX = -1, lastY = -1;
            for (int i = 0; i < moves; ++i) {
                int x = 0, y = 0;
                at(i, x, y);
                const CString text = view.FormatDecimal(chart.ValueAt(0, y), chart.UseComma, 2);
                const CSize size = dc.GetTextExtent(text);
                // The box lies right of and above the cross: a text of 40 by 14 at (100, 200)
                // gives 101 to 140 across and 186 to 199 down.
                const CRect box(x + 1, y - size.cy, x + size.cx, y - 1);
                dc.SetBkColor(chart.AxisColor);
                dc.SetTextColor(chart.BackColor);
                dc.ExtTextOut(box.left, box.top, ETO_OPAQUE, &box, text, nullptr);
                if (lastY >= 0) {
                    // Inverting the same pixels a second time restores them, so the old lines are
                    // erased by drawing them again before the new pair.
                    dc.PatBlt(plot.left, lastY, plot.Width(), 1, DSTINVERT);
                    dc.PatBlt(lastX, plot.top, 1, plot.Height(), DSTINVERT);
                }
                dc.PatBlt(plot.left, y, plot.Width(), 1, DSTINVERT);
                dc.PatBlt(x, plot.top, 1, plot.Height(), DSTINVERT);
                lastX = x;
                lastY = y;
            }
        }
        byHand += Seconds(start);
    }
    qel::bench::ReportTurns(state, measured, byHand, 2.0);
}
BENCHMARK(MouseMoves1000)->Unit(benchmark::kMillisecond);

} // namespace
