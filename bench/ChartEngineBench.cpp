// The chart control at scale, each figure a ratio to a hand-written baseline
// measured in the same run on the same device context:
//   Redraw500      PaintChart and its blit with the last 500 of 100,000
//                  1-minute bars of the peers' walk visible: candles with a
//                  20-bar average line, volume below, a 14-bar oscillator in
//                  a third panel; against a loop issuing the same fills,
//                  lines and texts: target at most 2 (and one 60 Hz frame,
//                  16.7 ms, on its own)
//   RedrawAll      the same with all 100,000 visible: at most 2
//   UpdateBar      a bar appended to the price series and both lines,
//                  Update and the redraw with 500 visible, against appending
//                  to plain vectors, scanning the visible range and the same
//                  drawing: at most 3
//   MouseMoves     1,000 moves with the left button held over the chart with
//                  500 visible, the value box and the cross-hairs following
//                  (no paint pass), against a loop blitting the same unions
//                  of the old and new box with the same box text and the
//                  same inverted lines: at most 2
//   RenkoRedraw    the Renko style over all 100,000 bars with 500 visible,
//                  against a hand-written walk drawing the same bricks on
//                  the same device context: at most 2
// The average and the oscillator on the chart are the indicator classes SMA
// 20 and RSI 14; the hand-written side draws lines computed once here.
#include "Offscreen.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/indicators/Indicator.h"
#include "Platform/Gui/WinApp.h"
#include "peers/MarketData.h"
#include "peers/QuoteWalk.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using qel::bench::Clock;
using qel::bench::Seconds;

// Each benchmark builds its own Chart, a host window with the chart control filled from one shared
// set of bars, and inside every iteration times the control first and the hand-written work
// second. The two sums of seconds go to ReportTurns with the highest ratio aimed for. Taking turns
// in one iteration exposes both sides to the same state of the machine. PaintByHand draws into the
// control's own back buffer and blits through the same device context, so it depends on the
// control having painted once before.
constexpr int kBars = 100000;
constexpr int kWidth = 1000;
constexpr int kHeight = 600;

// Parallel vectors: index i is the same bar in all of them, so whoever appends must append to
// every one.
struct Data {
    std::vector<double> jd, open, high, low, close, volume, sma, osc;
};

// Fills both lines from bar from to the end out of the closes, reading earlier closes as needed;
// the closes must be complete before the call.
void Indicators(Data& d, std::size_t from)
{
    d.sma.resize(d.close.size());
    d.osc.resize(d.close.size());
    for (std::size_t i = from; i < d.close.size(); ++i) {
        double sum = 0;
        // The first bars average what there is: bar 0 only itself, bar 4 five closes, and from bar
        // 19 on the full 20.
        const std::size_t n = std::min<std::size_t>(20, i + 1);
        for (std::size_t k = 0; k < n; ++k)
            sum += d.close[i - k];
        d.sma[i] = sum / n;
        double up = 0, down = 0;
        // Adds up the rises and the falls of the last 14 changes, fewer near the start. Rises of 3
        // against falls of 1 give 75; with no change at all, as at bar 0, the middle value 50 is
        // used instead of dividing by zero.
        for (std::size_t k = 1; k <= 14 && k <= i; ++k) {
            const double change = d.close[i - k + 1] - d.close[i - k];
            (change > 0 ? up : down) += std::abs(change);
        }
        d.osc[i] = up + down > 0 ? 100 * up / (up + down) : 50;
    }
}

Data WalkBars()
{
    Data d;
    const CQuoteWalk walk(CMarketData::Default(), 7);
    const std::vector<CWalkBar> bars = walk.Bars("IBM", 1, kBars, 1735822800);
    for (const CWalkBar& b : bars) {
        std::tm t{};
        const std::time_t at = static_cast<std::time_t>(b.Time);
        // Broken down in UTC, so no daylight saving shift disturbs the minute spacing. tm counts
        // years from 1900 and months from 0, hence the additions in the next line.
        gmtime_r(&at, &t);
        d.jd.push_back(ToJDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, 0));
        d.open.push_back(b.Open);
        d.high.push_back(b.High);
        d.low.push_back(b.Low);
        d.close.push_back(b.Close);
        d.volume.push_back(b.Volume);
    }
    Indicators(d, 0);
    return d;
}

const Data& Bars()
{
    static const Data data = WalkBars();
    return data;
}

// Holds the windows, the device context and a private copy of the bars. The constructor leaves a
// chart that has painted once, which the hand-written drawing relies on.
class Chart {
public:
    Chart()
    {
        qel::gui::EnsureToolkit();
        host.CreateEx(0, nullptr, L"Bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr);
        chart.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &host, 1);
        chart.m_IgnoreLengthMismatch = 1;
        chart.m_RightMargin = 10;
        chart.m_UpColor = RGB(0, 200, 0), chart.m_DownColor = RGB(220, 0, 0), chart.m_AxisColor = RGB(200, 200, 200);
        chart.AddPanel();
        // Open, high and low are series of their own but hidden, so they are not drawn as lines;
        // the close, added next, is the candle series.
        for (const wchar_t* s : {L"IBM.open", L"IBM.high", L"IBM.low"}) {
            chart.AddSeriesToPanel(s, kSeriesLine, 0, false, 0);
            chart.FindSeriesByName(s)->visible = false;
        }
        chart.AddSeriesToPanel(L"IBM.close", kSeriesCandle, 0, false, 0);
        chart.AddSeriesToPanel(L"IBM.volume", kSeriesVolume, 0, false, 0);
        chart.AddPanel();
        chart.AddPanel();
        // The average and the oscillator are indicators of the close, as a
        // chart file loads them: they calculate on every pass.
        AddIndicator(0, L"SMA20", 0, 20);
        AddIndicator(54, L"OSC14", 2, 14);
        // A copy and not a reference, because UpdateBar appends to it. Append reads from this
        // copy, so it has to be filled before the loop below.
        data = Bars();
        // Recalculation is held back over the 500,000 appended values, and a single Update follows
        // once all are in.
        chart.SetSuspendRecalc(true);
        for (std::size_t i = 0; i < data.jd.size(); ++i)
            Append(i);
        chart.SetSuspendRecalc(false);
        chart.Update();
        // Needs the chart's window to exist, and is kept for the life of the chart so that both
        // sides draw on the same context.
        dc = std::make_unique<CClientDC>(&chart);
        Redraw(); // makes the back buffer
    }
    ~Chart()
    {
        // The context goes before the window it belongs to, and the child before its host;
        // messages still queued are handled last.
        dc.reset();
        chart.DestroyWindow();
        host.DestroyWindow();
        qel::gui::PumpPending();
    }
    // Gives the chart bar i of data, all five values under one time, so the bar must already be in
    // data.
    void Append(std::size_t i)
    {
        chart.AppendValue(L"IBM.open", data.jd[i], data.open[i]);
        chart.AppendValue(L"IBM.high", data.jd[i], data.high[i]);
        chart.AppendValue(L"IBM.low", data.jd[i], data.low[i]);
        chart.AppendValue(L"IBM.close", data.jd[i], data.close[i]);
        chart.AppendValue(L"IBM.volume", data.jd[i], data.volume[i]);
    }
    void AddIndicator(int code, const wchar_t* name, int panel, int periods)
    {
        chart.AddIndicator(code, name, panel, false);
        CIndicator* ind = chart.FindIndicator(name);
        // Parameter 0 names the source series and parameter 1 the number of periods, which is
        // stored in 16 bits.
        ind->paramTexts[0] = L"IBM.close";
        ind->paramKindList[1] = static_cast<int16_t>(periods);
    }
    void Show(int visible)
    {
        // The visible range ends one past the last bar: with 100,000 bars and 500 visible it runs
        // from 99,500 up to, but not including, 100,000. visible must not exceed the record count.
        chart.m_LastVisible = chart.RecordCount();
        chart.m_FirstVisible = chart.m_LastVisible - visible;
        chart.Update();
        Redraw();
    }
    void Redraw()
    {
        chart.m_Painting = true;
        chart.PaintChart(dc.get());
        chart.m_Painting = false;
    }
    // The same fills, lines and texts by hand on the same buffer, and the blit.
    void PaintByHand(const Data& d, int first, int last)
    {
        // The control's back buffer, so the hand drawing replaces what the control last painted
        // there.
        CDC& mem = *chart.GetMemDC();
        const CRect client(0, 0, kWidth, kHeight);
        mem.FillSolidRect(&client, RGB(255, 255, 255));
        const int plot = kWidth - 10 - chart.m_ScaleWidth;
        const int n = last - first;
        // Kept as a fraction, because 100,000 bars share fewer than 1,000 pixels and a whole
        // number of pixels per bar would be 0.
        const double spacing = static_cast<double>(plot) / n;
        double hi = -1e9, lo = 1e9, vmax = 0;
        for (int i = first; i < last; ++i) {
            hi = std::max(hi, d.high[i]), lo = std::min(lo, d.low[i]), vmax = std::max(vmax, d.volume[i]);
        }
        // Top and bottom of the price, volume and oscillator panels. They end at 580, which leaves
        // the last 20 pixels for the date labels.
        const int panels[3][2] = {{0, 146}, {146, 290}, {290, 580}};
        for (const auto& p : panels) {
            mem.FillSolidRect(0, p[0], kWidth, p[1] - p[0], RGB(0, 0, 0));
            // Eight labels with a grid line each, 16 pixels apart; the last label ends 126 pixels
            // down, inside even the lowest panel height of 144.
            for (int k = 0; k < 8; ++k) {
                CRect r(kWidth - chart.m_ScaleWidth, p[0] + k * 16, kWidth, p[0] + k * 16 + 14);
                mem.DrawText(L"123.45", &r, DT_CENTER | DT_SINGLELINE);
                mem.MoveTo(0, p[0] + k * 16 + 7);
                mem.LineTo(plot, p[0] + k * 16 + 7);
            }
            CRect title(2, p[0] + 1, plot, p[0] + 15);
            mem.DrawText(L"IBM = 123.45", &title, DT_LEFT | DT_SINGLELINE);
        }
        CPen up, down, line;
        up.CreatePen(PS_SOLID, 1, RGB(0, 200, 0));
        down.CreatePen(PS_SOLID, 1, RGB(220, 0, 0));
        line.CreatePen(PS_SOLID, 1, RGB(64, 255, 64));
        // The pen that was selected is kept so it can be put back before the three pens here are
        // destroyed.
        CPen* old = mem.SelectObject(&line);
        const double h0 = 146 - 2, h2 = 290;
        // The highest price maps to y 0 and the lowest to 144: with a range of 100 to 110, a price
        // of 105 lands on 72.
        auto yPrice = [&](double v) { return static_cast<int>(h0 - (v - lo) / (hi - lo) * h0); };
        // Runs from 580 for 0 up to 290 for 100, so 50 lies at 435.
        auto yOsc = [&](double v) { return static_cast<int>(h2 + 290 - v / 100 * 290); };
        // Half the body's width. With 500 bars the spacing is below 2 pixels, a quarter of it
        // truncates to 0, and the minimum of 1 makes bodies 3 pixels wide.
        const int b = std::max(1, static_cast<int>(spacing * 0.25));
        for (int i = first, p = 0; i < last; ++i, ++p) {
            const int x = static_cast<int>(p * spacing);
            const bool isUp = d.open[i] < d.close[i];
            mem.SelectObject(isUp ? &up : &down);
            mem.MoveTo(x, yPrice(d.high[i]));
            mem.LineTo(x, yPrice(d.low[i]));
            // y grows downwards, so the smaller y is the top of the body. A bar whose open equals
            // its close has no height and is still drawn one pixel high.
            const int t = std::min(yPrice(d.open[i]), yPrice(d.close[i]));
            const int bt = std::max(yPrice(d.open[i]), yPrice(d.close[i]));
            mem.FillSolidRect(x - b, t, 2 * b + 1, std::max(1, bt - t), isUp ? RGB(0, 200, 0) : RGB(220, 0, 0));
            mem.SelectObject(&line);
            // The first visible bar has no neighbour to join to. With all bars visible it is also
            // bar 0, where i - 1 would lie outside the vectors.
            if (p > 0) {
                const int px = static_cast<int>((p - 1) * spacing);
                mem.MoveTo(x, yPrice(d.sma[i]));
                mem.LineTo(px, yPrice(d.sma[i - 1]));
                mem.MoveTo(x, yOsc(d.osc[i]));
                mem.LineTo(px, yOsc(d.osc[i - 1]));
            }
            // The largest volume in view reaches 144 pixels up from the panel's bottom at 290,
            // which is its top edge at 146.
            mem.MoveTo(x, static_cast<int>(290 - d.volume[i] / vmax * 144));
            mem.LineTo(x, 290);
        }
        // A GDI pen must not be destroyed while it is selected, and the three pens end with this
        // function.
        mem.SelectObject(old);
        for (int k = 0; k < 10; ++k) {
            CRect r(k * 100, 582, k * 100 + 60, 598);
            mem.DrawText(L"Jan 05", &r, DT_CENTER | DT_SINGLELINE);
        }
        dc->BitBlt(0, 0, kWidth, kHeight, &mem, 0, 0, SRCCOPY);
    }

    CWnd host;
    CPriceChartCtrl chart;
    std::unique_ptr<CClientDC> dc;
    Data data;
};

// Shared by Redraw500 and RedrawAll. Show runs before the loop, so updating the range is not
// timed, only painting.
void Redraw(benchmark::State& state, int visible)
{
    Chart c;
    c.Show(visible);
    const int last = c.chart.RecordCount();
    double chart = 0, byHand = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        c.Redraw();
        chart += Seconds(start);
        start = Clock::now();
        c.PaintByHand(c.data, last - visible, last);
        byHand += Seconds(start);
    }
    qel::bench::ReportTurns(state, chart, byHand, 2.0);
    // Average milliseconds of one redraw by the control: 0.5 seconds over 50 iterations shows as
    // 10.
    state.counters["frame_ms"] = chart / static_cast<double>(state.iterations()) * 1e3;
}

void Redraw500(benchmark::State& state) { Redraw(state, 500); }
BENCHMARK(Redraw500)->Unit(benchmark::kMillisecond);

void RedrawAll(benchmark::State& state) { Redraw(state, kBars); }
BENCHMARK(RedrawAll)->Unit(benchmark::kMillisecond);

// Both sides grow by one bar in each iteration and so stay equally long; plain is a separate copy,
// so that each side pays for its own appends.
void UpdateBar(benchmark::State& state)
{
    Chart c;
    c.Show(500);
    Data plain = c.data;
    double chart = 0, byHand = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        // The next bar: the walk's bars again, a minute later each.
        const std::size_t from = next++ % c.data.jd.size();
        // Times are counted in days, and a minute is 1/1440 of one.
        const double jd = c.data.jd.back() + 1.0 / 1440;
        auto start = Clock::now();
        c.data.jd.push_back(jd);
        // Pushing an element of the same vector is allowed: std::vector keeps the value intact
        // even when it has to move its storage.
        c.data.open.push_back(c.data.open[from]);
        c.data.high.push_back(c.data.high[from]);
        c.data.low.push_back(c.data.low[from]);
        c.data.close.push_back(c.data.close[from]);
        c.data.volume.push_back(c.data.volume[from]);
        // The control works out its own indicators from the close; these two are repeated only to
        // keep the vectors equally long.
        c.data.sma.push_back(c.data.sma[from]);
        c.data.osc.push_back(c.data.osc[from]);
        c.Append(c.data.jd.size() - 1);
        // Taken from m_LastVisible as it stands after the append, so 500 bars stay in view.
        c.chart.m_FirstVisible = c.chart.m_LastVisible - 500;
        c.chart.Update();
        c.Redraw();
        chart += Seconds(start);
        start = Clock::now();
        plain.jd.push_back(jd);
        for (auto* v : {&plain.open, &plain.high, &plain.low, &plain.close, &plain.volume, &plain.sma, &plain.osc})
            v->push_back(v->at(from));
        const int last = static_cast<int>(plain.jd.size());
        double hi = -1e9, lo = 1e9;
        for (int i = last - 500; i < last; ++i)
            hi = std::max(hi, plain.high[i]), lo = std::min(lo, plain.low[i]);
        // PaintByHand finds the range again for itself, so without this use the scan above could
        // be dropped by the compiler.
        benchmark::DoNotOptimize(hi + lo);
        c.PaintByHand(plain, last - 500, last);
        byHand += Seconds(start);
    }
    qel::bench::ReportTurns(state, chart, byHand, 3.0);
}
BENCHMARK(UpdateBar)->Unit(benchmark::kMillisecond);

// The same 1,000 positions are sent to the control as messages and then drawn by the hand loop,
// with the button pressed before the first iteration and released after the last.
void MouseMoves(benchmark::State& state)
{
    Chart c;
    c.Show(500);
    c.chart.m_ValueBoxMode = 2;
    c.chart.m_CrossHairs = 1;
    c.chart.m_ValueBoxColor = RGB(255, 255, 210);
    HWND hwnd = c.chart.m_hWnd;
    ::SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 60));
    ::SendMessage(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(301, 61));
    // Read after the press and one move, so the hand loop draws a box of the control's own size
    // and text.
    const CRect box = c.chart.m_pValueView->lastRect;
    const CString text = c.chart.m_pValueView->shownText;
    double chart = 0, byHand = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (int k = 0; k < 1000; ++k) {
            // x runs from 100 to 699 and y from 40 to 239 in steps of 7 that wrap round, so the
            // box moves every time and jumps now and then. The hand loop repeats the same formula.
            const int x = 100 + k % 600, y = 40 + (k * 7) % 200;
            ::SendMessage(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        }
        chart += Seconds(start);
        start = Clock::now();
        // A left edge of -1 means no box drawn yet; a real box starts at 115 or more, so the two
        // cannot be confused.
        CRect last(-1, -1, -1, -1);
        CFont* font = c.chart.GetTitleFont();
        for (int k = 0; k < 1000; ++k) {
            const int x = 100 + k % 600, y = 40 + (k * 7) % 200;
            CRect rect(x + 15, y + 15, x + 15 + box.Width(), y + 15 + box.Height());
            // Covers the old and the new box, so one blit both clears the old place and shows the
            // new.
            CRect u = rect;
            if (last.left != -1)
                u.UnionRect(&rect, &last);
            CClientDC window(&c.chart);
            // Inverts the pixels under the line. Two lines are drawn before the blit and two after
            // it, the count needed to take an old cross away and draw a new one.
            window.SetROP2(R2_NOT);
            window.MoveTo(0, y - 1);
            window.LineTo(kWidth, y - 1);
            window.MoveTo(x - 1, 0);
            window.LineTo(x - 1, 580);
            // a collects the whole union and b only the box, so the window itself is changed by a
            // single blit.
            CDC a, b;
            CBitmap ab, bb;
            a.CreateCompatibleDC(&window);
            b.CreateCompatibleDC(&window);
            // Made compatible with the window and not with a: a new memory context holds a one-bit
            // bitmap, and bitmaps made from it would have no colour.
            ab.CreateCompatibleBitmap(&window, u.Width(), u.Height());
            bb.CreateCompatibleBitmap(&window, rect.Width(), rect.Height());
            CBitmap* oa = a.SelectObject(&ab);
            CBitmap* ob = b.SelectObject(&bb);
            CDC* mem = c.chart.GetMemDC();
            a.BitBlt(0, 0, u.Width(), u.Height(), mem, u.left, u.top, SRCCOPY);
            CFont* of = b.SelectObject(font);
            b.FillSolidRect(0, 0, rect.Width(), rect.Height(), RGB(255, 255, 210));
            CRect tr(8, 6, rect.Width(), rect.Height());
            b.DrawText(text, &tr, DT_LEFT | DT_WORDBREAK);
            b.SelectObject(of);
            // Places the box inside the union: going from (100, 40) to (101, 47), the union starts
            // at (115, 55) and the box at (116, 62), so it goes to (1, 7).
            a.BitBlt(rect.left - u.left, rect.top - u.top, rect.Width(), rect.Height(), &b, 0, 0, SRCCOPY);
            window.BitBlt(u.left, u.top, u.Width(), u.Height(), &a, 0, 0, SRCCOPY);
            window.MoveTo(0, y);
            window.LineTo(kWidth, y);
            window.MoveTo(x, 0);
            window.LineTo(x, 580);
            // The old bitmaps are put back so that ab and bb are not selected when they are
            // destroyed.
            a.SelectObject(oa);
            b.SelectObject(ob);
            last = rect;
        }
        byHand += Seconds(start);
    }
    ::SendMessage(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(300, 60));
    qel::bench::ReportTurns(state, chart, byHand, 2.0);
}
BENCHMARK(MouseMoves)->Unit(benchmark::kMillisecond);

void RenkoRedraw(benchmark::State& state)
{
    Chart c;
    // The price panel alone: the bricks are what is measured.
    for (const wchar_t* s : {L"SMA20", L"IBM.volume", L"OSC14"})
        c.chart.RemoveSeries(s);
    c.chart.SetPriceStyleParam(1, 0.25);
    c.chart.SetPriceStyle(2);
    c.Show(500);
    const Data& d = c.data;
    const int last = c.chart.RecordCount();
    const int first = last - 500;
    // Read back from the control, so the hand walk uses the brick size the control holds.
    const double brick = c.chart.GetPriceStyleParam(1);
    // Its ValueToY gives the hand-drawn bricks the control's own price scale, as set up by Show.
    CSeries* close = c.chart.FindSeriesByName(L"IBM.close");
    double chart = 0, byHand = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        c.Redraw();
        chart += Seconds(start);
        start = Clock::now();
        // The same walk: one brick a record at most, from the first record.
        CDC& mem = *c.chart.GetMemDC();
        const CRect client(0, 0, kWidth, kHeight);
        mem.FillSolidRect(&client, RGB(0, 0, 0));
        int columns = 0;
        // The first pass only counts the bricks in view, because their width depends on the count;
        // the second draws them. The added 1 keeps the divisor above zero when none is in view.
        for (int pass = 0; pass < 2; ++pass) {
            const int width = pass == 0 ? 0 : (kWidth - 2 * 10 - c.chart.m_ScaleWidth) / (columns + 1);
            int x = 0, count = 0;
            double top = 0, bottom = 0;
            bool up = true, started = false;
            // Starts at the first record although only the last 500 are drawn, since the level of
            // each brick depends on all those before it.
            for (int i = 0; i + 1 < last; ++i) {
                const double v = d.close[i];
                if (!started) {
                    // The next close decides the first brick's direction. Rising from 100 with a
                    // brick of 0.25 gives 100 to 100.25; falling to 99.5 gives 99.25 to 99.5.
                    up = v < d.close[i + 1];
                    bottom = up ? v : d.close[i + 1] - brick;
                    top = up ? v + brick : d.close[i + 1];
                    started = true;
                    count += i >= first;
                } else if (v < bottom - brick || v > top + brick) {
                    // Draws the brick being left, in its own colour, before up, top and bottom
                    // move on below; swapping the two would draw the wrong brick.
                    if (pass == 1 && i >= first) {
                        const CRect r(x, static_cast<int>(close->ValueToY(top)), x + width,
                            static_cast<int>(close->ValueToY(bottom)));
                        mem.FillSolidRect(&r, up ? RGB(0, 200, 0) : RGB(220, 0, 0));
                        CBrush frame(up ? RGB(0, 200, 0) : RGB(220, 0, 0));
                        mem.FrameRect(&r, &frame);
                        x += width;
                    }
                    // A close must pass the edge by more than a whole brick: from 100 to 100.25, a
                    // close of 100.60 moves the brick up to 100.25 to 100.50. A close of 101.50
                    // moves it just as far, one step per record.
                    up = v > top + brick;
                    top += up ? brick : -brick;
                    bottom += up ? brick : -brick;
                    count += i >= first;
                }
            }
            columns = count;
        }
        c.dc->BitBlt(0, 0, kWidth, kHeight, &mem, 0, 0, SRCCOPY);
        byHand += Seconds(start);
    }
    qel::bench::ReportTurns(state, chart, byHand, 2.0);
}
BENCHMARK(RenkoRedraw)->Unit(benchmark::kMillisecond);

} // namespace
