// The drawing objects on a chart panel with 200 studies (60 trend lines, 50
// horizontal and 40 vertical lines, 50 Fibonacci retracements), each figure
// a ratio to a hand-written baseline measured in the same run:
//   StudyMouseMoves  1,000 mouse moves through every study's OnMouseMove
//                    (hit tests and hover, no repaint), against a loop of the
//                    same HitTestLine arithmetic over the same segments:
//                    target at most 2, and no allocation per move
//   StudyPaint       every study's Paint on the back buffer, against
//                    hand-written MoveTo/LineTo of the same segments and the
//                    same label texts on the same DC: target at most 1.5
//   RaffDragStep     one drag step of a Raff regression channel over a span of
//                    5,000 records (regression, width, the band erased and
//                    drawn inverted on a window DC), against a hand-written
//                    loop of the same sums and lines on the same DC: target 2
//   FreehandPaint    a freehand line of 10,000 points painted on the back
//                    buffer, against a hand-written polyline: target 1.5
//   NoteKeystroke    two keystrokes (a letter, then Backspace) typed into a
//                    note of three lines through the control's WM_CHAR,
//                    against the same copies by hand: the note's saved
//                    background put back, its text drawn on the back buffer
//                    and its rectangle grown by 5 px copied to the window, on
//                    the same DCs: target 2 (a keystroke that copied more than
//                    that rectangle would miss it)
#include "AllocationCount.h"
#include "Offscreen.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudies.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyFibonacciRetracements.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyFreehand.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyRaffRegression.h"
#include "FrontEnd/Manager/chartengine/objects/TextArea.h"
#include "Platform/Gui/WinApp.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using qel::bench::Clock;
using qel::bench::Seconds;

// Both fixtures give the host window and the chart this same size, and the pixel positions used by
// the benchmarks are chosen to fall inside it.
constexpr int kWidth = 1000;
constexpr int kHeight = 600;

// One straight line in chart pixels, its ends kept in the study's own order. The fields are
// doubles so that the slope in HitByHand is a real division, not an integer one.
struct Segment {
    double x1, y1, x2, y2;
};

// The fixture for the mouse, paint, freehand and note benchmarks: one panel, one series and 200
// studies, already laid out and painted once. Each benchmark builds its own, so what one does to
// the studies or the back buffer can't reach another.
class Chart {
public:
    Chart()
    {
        qel::gui::EnsureToolkit();
        host.CreateEx(0, nullptr, L"Bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr);
        chart.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &host, 1);
        chart.m_RightMargin = 10;
        chart.AddPanel();
        chart.AddSeriesToPanel(L"IBM.close", kSeriesLine, 0, false, RGB(0, 200, 0));
        double jd = ToJDate(2024, 1, 2, 0, 0, 0);
        // 300 records one day apart on a sine between 90 and 110, which gives the price scale a
        // range; the view set below leaves the first 100 out of sight.
        for (int i = 0; i < 300; ++i, jd += 1)
            chart.AppendValue(L"IBM.close", jd, 100 + 10 * std::sin(i / 9.0));
        chart.m_FirstVisible = 100;
        chart.m_LastVisible = 300;
        chart.Update();
        dc = std::make_unique<CClientDC>(&chart);
        // PaintChart is called directly and not through a paint message, so the painting flag is
        // raised and lowered by hand around it.
        chart.m_Painting = true;
        chart.PaintChart(dc.get());
        chart.m_Painting = false;
        CChartPanel* p = chart.m_Panels[0];
        const int bottom = static_cast<int>(p->bottom);
        for (int i = 0; i < 200; ++i) {
            // The study mix by index: 0 to 59 are trend lines, 60 to 109 horizontal, 110 to 149
            // vertical, 150 to 199 Fibonacci retracements. So i = 120 gets code 15. StudyPaint
            // tests the same codes.
            const int code = i < 60 ? 2 : i < 110 ? 14 : i < 150 ? 15 : 7;
            CString name;
            name.Format(L"S%d", i);
            auto s = CreateLineStudy(code, RGB(40 + i, 80, 200), name, p);
            p->lineStudies.push_back(s);
            s->SetOwner(&chart);
            // The multipliers scatter the studies while keeping each run identical. For i = 1 the
            // corners are (57, 73) and (118, 103). x2 can't pass 819 + 60 + 89 = 968, and y + 30
            // ends at least 11 px above the panel's bottom, which must itself be greater than 60
            // for the modulus to work.
            const int x = 20 + (i * 37) % 800, y = 20 + (i * 53) % (bottom - 60);
            s->x1 = x, s->y1 = y, s->x2 = x + 60 + i % 90, s->y2 = y + 30;
            // A horizontal line needs equal y values: HitByHand takes its slope as 0 on exact
            // equality.
            if (code == 14)
                s->y2 = y;
            // A vertical line has one x and runs the height of all panels, not just of its own.
            if (code == 15)
                s->x2 = x, s->y1 = 0, s->y2 = chart.m_PanelsHeight;
            // Called only once the corners are final, after the horizontal and vertical
            // adjustments above.
            s->MoveAnchor(true);
        }
        CDC* back = chart.GetMemDC();
        // All studies are painted before their lines are collected, so levelLines is read in the
        // state a paint leaves it in.
        for (const auto& s : p->lineStudies)
            s->Paint(back);
        // The segments the studies test and draw, as the baselines read them.
        for (const auto& s : p->lineStudies) {
            // A retracement gives one segment per level line, any other study exactly one. The
            // list follows the order of lineStudies, and StudyPaint depends on that when it walks
            // both with a running index.
            if (auto* r = dynamic_cast<CLineStudyFibonacciRetracements*>(s.get())) {
                for (const auto& l : r->levelLines)
                    segments.push_back({double(l.xStart), l.yStart, double(l.xEnd), l.yEnd});
            } else {
                segments.push_back({double(s->x1), double(s->y1), double(s->x2), double(s->y2)});
            }
        }
    }
    ~Chart()
    {
        // The DC goes first because its destructor releases it against the chart window, which
        // must still exist. Left to member destruction, it would be released after DestroyWindow.
        // The child is destroyed before its host, then the messages this leaves are drained.
        dc.reset();
        chart.DestroyWindow();
        host.DestroyWindow();
        qel::gui::PumpPending();
    }

    CWnd host;
    CPriceChartCtrl chart;
    // A client DC on the chart window, valid only while that window exists; the destructor resets
    // it explicitly.
    std::unique_ptr<CClientDC> dc;
    std::vector<Segment> segments;
};

// The hit test's arithmetic written out: the bands, then the slope test.
bool HitByHand(const Segment& s, double mx, double my)
{
    // The ends may come in any order, so the bands are taken from the smaller and larger
    // coordinate.
    const double top = std::min(s.y1, s.y2), bottom = std::max(s.y1, s.y2);
    const double left = std::min(s.x1, s.x2), right = std::max(s.x1, s.x2);
    const bool inRows = top <= my && my <= bottom, inColumns = left <= mx && mx <= right;
    // Being within the rows or the columns is enough to go on; only a point outside both is
    // rejected early.
    if (!inRows && !inColumns)
        return false;
    // Vertical segments are settled here, before the slope, where x1 - x2 would be a division by
    // zero. The tolerance is strict: 10 px away is a miss.
    if (s.x1 == s.x2)
        return s.x1 > mx - 10 && s.x1 < mx + 10 && top < my && my < bottom;
    const bool band = s.y1 == s.y2 && s.y1 > my - 10 && s.y1 < my + 10 && left < mx && mx < right;
    const double m = s.y1 == s.y2 ? 0 : (s.y1 - s.y2) / (s.x1 - s.x2);
    // The distance is measured vertically to the line through both ends, not at right angles. For
    // (57, 73) to (118, 103) and the mouse at (80, 90), m is 30/61, the line is at y = 84.3 and d
    // is 5.7, a hit.
    const double d = my - (s.y1 - m * s.x1 + m * mx);
    return (d > -10 && d < 10) || band;
}

void StudyMouseMoves(benchmark::State& state)
{
    Chart c;
    CChartPanel* p = c.chart.m_Panels[0];
    double studies = 0, byHand = 0;
    int hits = 0;
    {
        // The counter lives in this inner block so that its lifetime covers the timed loop but
        // neither the building of the chart nor the report.
        CAllocationCount count(state);
        for (auto _ : state) {
            auto start = Clock::now();
            for (int k = 0; k < 1000; ++k) {
                // The points run over x 20 to 919 and y 20 to 319; k = 1 gives (33, 27). The
                // baseline repeats the formula, so both sides test the same positions.
                const CPoint point(20 + (k * 13) % 900, 20 + (k * 7) % 300);
                // The studies are called directly, without the control's own mouse handling, so
                // its last point is set here before they run.
                c.chart.m_LastPoint = point;
                for (const auto& s : p->lineStudies)
                    s->OnMouseMove(point);
            }
            studies += Seconds(start);
            start = Clock::now();
            for (int k = 0; k < 1000; ++k) {
                const double mx = 20 + (k * 13) % 900, my = 20 + (k * 7) % 300;
                for (const Segment& s : c.segments)
                    hits += HitByHand(s, mx, my) ? 1 : 0;
            }
            byHand += Seconds(start);
        }
    }
    // Using the hit count keeps the optimizer from dropping the hand-written loop, whose result
    // nothing else reads.
    benchmark::DoNotOptimize(hits);
    qel::bench::ReportTurns(state, studies, byHand, 2.0);
}
BENCHMARK(StudyMouseMoves)->Unit(benchmark::kMillisecond);

void StudyPaint(benchmark::State& state)
{
    Chart c;
    CChartPanel* p = c.chart.m_Panels[0];
    CDC* back = c.chart.GetMemDC();
    // The label texts the studies draw, formatted once for the baseline.
    std::vector<CString> texts;
    // One text per label drawn: eight for each of the 50 retracements and one for each of the 50
    // horizontal lines, 450 in all. Formatting them here keeps that cost out of the baseline.
    for (int i = 0; i < 50 * 8 + 50; ++i) {
        CString t;
        t.Format(L"%.2f (%.1f%%)", 100 + i * 0.01, 38.2);
        texts.push_back(t);
    }
    double studies = 0, byHand = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (const auto& s : p->lineStudies)
            s->Paint(back);
        studies += Seconds(start);
        start = Clock::now();
        std::size_t t = 0;
        std::size_t seg = 0;
        for (const auto& s : p->lineStudies) {
            CPen pen(s->typeCode == 7 ? PS_DOT : PS_SOLID, 1, s->color);
            CPen* old = back->SelectObject(&pen);
            // Seven must equal the number of level lines each retracement put into the segment
            // list. With another count, seg would drift and every later study would draw some
            // other study's segment or read past the end.
            const int lines = s->typeCode == 7 ? 7 : 1;
            for (int k = 0; k < lines; ++k, ++seg) {
                const Segment& g = c.segments[seg];
                back->MoveTo(static_cast<int>(g.x1), static_cast<int>(g.y1));
                back->LineTo(static_cast<int>(g.x2), static_cast<int>(g.y2));
                if (s->typeCode == 7) {
                    CRect box(static_cast<int>(g.x2) + 5, static_cast<int>(g.y1) - 6, static_cast<int>(g.x2) + 100,
                        static_cast<int>(g.y1) + 14);
                    back->DrawText(texts[t++ % texts.size()], &box, DT_WORDBREAK);
                }
            }
            if (s->typeCode == 7) {
                // The retracement's eighth label and its closing line at y2, which are drawn from
                // the study's corners and not from the segment list, so seg does not move.
                CRect box(s->x2 + 5, s->y2 - 6, s->x2 + 100, s->y2 + 14);
                back->DrawText(texts[t++ % texts.size()], &box, DT_WORDBREAK);
                back->MoveTo(s->x1, s->y2);
                back->LineTo(s->x2, s->y2);
            }
            if (s->typeCode == 14) {
                // A horizontal line also gets a filled box with its value in the scale at the
                // right edge, 13 px high and clipped to the box.
                CRect box(c.chart.m_Width - c.chart.m_ScaleWidth + 1, s->y1 - 6, c.chart.m_Width, s->y1 + 7);
                CBrush brush(s->color);
                CBrush* oldBrush = back->SelectObject(&brush);
                back->Rectangle(&box);
                back->SelectObject(oldBrush);
                back->ExtTextOut(box.left + 2, box.top + 1, ETO_CLIPPED, &box, texts[t++ % texts.size()], nullptr);
            }
            // The pen is selected out before it goes out of scope, because a GDI object must not
            // be deleted while a DC still holds it. The brush above is treated the same way.
            back->SelectObject(old);
        }
        byHand += Seconds(start);
    }
    qel::bench::ReportTurns(state, studies, byHand, 1.5);
}
BENCHMARK(StudyPaint)->Unit(benchmark::kMillisecond);

// A chart of 6,000 daily bars, all visible.
class LongChart {
public:
    LongChart()
    {
        qel::gui::EnsureToolkit();
        host.CreateEx(0, nullptr, L"Bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr);
        chart.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &host, 1);
        chart.AddPanel();
        for (const wchar_t* f : {L"IBM.high", L"IBM.low", L"IBM.close"})
            chart.AddSeriesToPanel(f, kSeriesLine, 0, false, RGB(0, 200, 0));
        double jd = ToJDate(2000, 1, 3, 0, 0, 0);
        for (int i = 0; i < 6000; ++i, jd += 1) {
            // A slow wave on a gentle rise. The high is at least 1 above the close and the low at
            // least 1 below, so a channel fitted to the closes has a width above zero.
            const double close = 100 + 10 * std::sin(i / 90.0) + i * 0.01;
            chart.AppendValue(L"IBM.high", jd, close + 1 + (i % 7) * 0.1);
            chart.AppendValue(L"IBM.low", jd, close - 1 - (i % 5) * 0.1);
            chart.AppendValue(L"IBM.close", jd, close);
        }
        // With 6,000 records across at most 1,000 px, several records share each pixel column.
        chart.m_FirstVisible = 0;
        chart.m_LastVisible = 6000;
        chart.Update();
        dc = std::make_unique<CClientDC>(&chart);
        chart.m_Painting = true;
        chart.PaintChart(dc.get());
        chart.m_Painting = false;
        // Released as soon as the first paint is done; RaffDragStep opens its own window DC for
        // each step.
        dc.reset();
    }
    ~LongChart()
    {
        chart.DestroyWindow();
        host.DestroyWindow();
        qel::gui::PumpPending();
    }
    CWnd host;
    CPriceChartCtrl chart;
    std::unique_ptr<CClientDC> dc;
};

void RaffDragStep(benchmark::State& state)
{
    LongChart c;
    CChartPanel* p = c.chart.m_Panels[0];
    // RecordToX counts records from 1 while GetValueAt counts from 0, hence the + 1 here and in
    // the baseline's loops.
    const auto x = [&](int j) { return static_cast<int>(p->RecordToX(j + 1)); };
    auto raff = std::make_shared<CLineStudyRaffRegression>(RGB(255, 80, 80), L"R", p);
    p->lineStudies.push_back(raff);
    raff->SetOwner(&c.chart);
    raff->x1 = x(100), raff->x2 = x(5100), raff->y1 = 50, raff->y2 = 200;
    raff->MoveAnchor(true);
    // The channel is painted once before the drag state is set, so the first timed step starts
    // from a channel already on the back buffer.
    raff->Paint(c.chart.GetMemDC());
    // A drag of the whole channel under way.
    raff->selected = true;
    raff->dragMode = 1;
    raff->buttonState = -1;
    raff->startX = raff->x1 + 10, raff->startY = 100;
    const CSeries* high = p->FindSeries(L"IBM.high");
    const CSeries* low = p->FindSeries(L"IBM.low");
    const CSeries* close = p->FindSeries(L"IBM.close");
    double studies = 0, byHand = 0, sink = 0;
    int step = 0;
    for (auto _ : state) {
        const int dx = (step++ % 2) * 2; // alternately one record to the right and back
        auto start = Clock::now();
        raff->OnMouseMove(CPoint(raff->startX + dx, 100));
        studies += Seconds(start);
        start = Clock::now();
        {
            CClientDC dc(&c.chart);
            // R2_NOT inverts the pixels under the line, so drawing the same line again restores
            // them. The pen's colour has no effect in this mode, only its dot pattern.
            dc.SetROP2(R2_NOT);
            CPen dotted(PS_DOT, 1, RGB(255, 80, 80));
            // One pass stands for the old band and one for the new, a record further right: 100 to
            // 5100, then 101 to 5101. n is 5,000 both times, which makes 5,001 records.
            for (int pass = 0; pass < 2; ++pass) {
                const int first = 100 + pass, last = 5100 + pass, n = last - first;
                double sT = 0, sU = 0, sTT = 0, sTU = 0;
                for (int k = 0; k <= n; ++k) {
                    const double u = close->GetValueAt(first + k);
                    sT += k, sU += u, sTT += double(k) * k, sTU += k * u;
                }
                // Least squares with k as the abscissa. For closes 1, 3, 5 the sums are sT = 3, sU
                // = 9, sTT = 5, sTU = 13, so b = (39 - 27) / (15 - 9) = 2 and a = (9 - 6) / 3 = 1.
                const double m = n + 1, b = (m * sTU - sT * sU) / (m * sTT - sT * sT), a = (sU - b * sT) / m;
                double w = 0;
                for (int k = 0; k <= n; ++k) {
                    const double v = a + b * k;
                    // Half the channel's width is the furthest any high lies above the line or any
                    // low below it. This takes a second loop because a and b must be known first.
                    // With v = 110, high 112 and low 107, w becomes 3.
                    w = std::max({w, high->GetValueAt(first + k) - v, v - low->GetValueAt(first + k)});
                }
                CPen* old = dc.SelectObject(&dotted);
                // Lower edge, centre, upper edge. The edges use the dotted pen and the centre the
                // DC's original one; comparing with 0 is exact because the centre is the literal
                // 0.0.
                for (const double off : {-w, 0.0, w}) {
                    if (off == 0)
                        dc.SelectObject(old);
                    double xa = p->RecordToX(first + 1), ya = p->ValueToY(a + off);
                    // Each line is drawn as 5,000 short segments, one per record step, with the
                    // previous end carried over so that every position is computed once.
                    for (int k = 1; k <= n; ++k) {
                        const double xb = p->RecordToX(first + k + 1), yb = p->ValueToY(a + b * k + off);
                        dc.MoveTo(static_cast<int>(xa), static_cast<int>(ya));
                        dc.LineTo(static_cast<int>(xb), static_cast<int>(yb));
                        xa = xb, ya = yb;
                    }
                    if (off == 0)
                        dc.SelectObject(&dotted);
                }
                // The dotted pen is destroyed before the DC, being declared after it, so it has to
                // be selected out first.
                dc.SelectObject(old);
                sink += w;
            }
        }
        byHand += Seconds(start);
    }
    benchmark::DoNotOptimize(sink);
    qel::bench::ReportTurns(state, studies, byHand, 2.0);
}
BENCHMARK(RaffDragStep)->Unit(benchmark::kMillisecond);

void FreehandPaint(benchmark::State& state)
{
    Chart c;
    CChartPanel* p = c.chart.m_Panels[0];
    CDC* back = c.chart.GetMemDC();
    auto free = std::make_shared<CLineStudyFreehand>(RGB(255, 255, 0), L"F", p);
    p->lineStudies.push_back(free);
    free->SetOwner(&c.chart);
    free->OnCreateStep(1, CPoint(50, 100));
    // The points are added directly, without mouse moves. x wraps at 850, so the line sweeps the
    // chart about 106 times, jumping back to the left at each wrap; y stays between 70 and 210.
    for (int i = 0; i < 10000; ++i)
        free->points.push_back(CPoint(50 + (i * 9) % 850, 60 + static_cast<int>(80 + 70 * std::sin(i / 40.0))));
    // As the points bypassed the study's own handlers, its bounds are widened by hand, then copied
    // into the corners and the origin. Only after that is the study marked as finished, ahead of
    // its first timed paint.
    for (const CPoint& q : free->points)
        free->maxX = std::max(free->maxX, q.x), free->maxY = std::max(free->maxY, q.y),
        free->minX = std::min(free->minX, q.x), free->minY = std::min(free->minY, q.y);
    free->x1 = free->minX, free->y1 = free->minY, free->x2 = free->maxX, free->y2 = free->maxY;
    free->origin = CPoint(free->x1, free->y1);
    free->creating = false;
    double studies = 0, byHand = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        free->Paint(back);
        studies += Seconds(start);
        start = Clock::now();
        {
            CPen pen(PS_SOLID, 1, RGB(255, 255, 0));
            CPen* old = back->SelectObject(&pen);
            back->MoveTo(free->points[0].x, free->points[0].y);
            for (const CPoint& q : free->points)
                back->LineTo(q.x, q.y);
            back->SelectObject(old);
        }
        byHand += Seconds(start);
    }
    qel::bench::ReportTurns(state, studies, byHand, 1.5);
}
BENCHMARK(FreehandPaint)->Unit(benchmark::kMillisecond);

void NoteKeystroke(benchmark::State& state)
{
    Chart c;
    const HWND hwnd = c.chart.m_hWnd;
    // The note is started by name, and the click sent next places it at (120, 80). Messages go to
    // the window handle so that the control's real handlers run.
    c.chart.BeginTextArea(L"Note");
    ::SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(120, 80));
    ::SendMessage(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(120, 80));
    CTextArea* note = nullptr;
    for (CTextArea* t : c.chart.m_Panels[0]->textAreas)
        if (t->name == L"Note")
            note = t;
    // Without a note in editing mode the keystrokes would measure nothing, so the benchmark ends
    // with an error before the loop.
    if (note == nullptr || !note->editing) {
        state.SkipWithError("no note took typing");
        return;
    }
    // The view leaves out the literal's terminating null, which a loop over the array itself would
    // send as a character. The two carriage returns make three lines.
    for (const wchar_t ch : std::wstring_view(L"Opening range\rbreak above 105\rstop 98"))
        ::SendMessage(hwnd, WM_CHAR, ch == L'\r' ? 13 : ch, 0);
    // The hand-drawn side's own copy of the note's background.
    CDC* back = c.chart.GetMemDC();
    // Read after the typing, so the rectangle is that of the complete note.
    const CRect text = note->textRect;
    CRect grown = text;
    grown.InflateRect(5, 5);
    CDC saved;
    CBitmap savedBits;
    saved.CreateCompatibleDC(back);
    // The bitmap is made compatible with the back buffer and not with the new memory DC, which
    // starts with a monochrome bitmap and would yield another one.
    savedBits.CreateCompatibleBitmap(back, text.Width(), text.Height());
    CBitmap* oldBits = saved.SelectObject(&savedBits);
    saved.BitBlt(0, 0, text.Width(), text.Height(), back, text.left, text.top, SRCCOPY);
    // Serves twice: as the text the baseline draws, and as the reference for the check after the
    // loop.
    const CString typed = note->text;
    double keys = 0, byHand = 0;
    for (auto _ : state) {
        // The letter and the Backspace cancel out, so each iteration starts from the same text and
        // the note does not grow with the iteration count.
        auto start = Clock::now();
        ::SendMessage(hwnd, WM_CHAR, 'x', 0);
        ::SendMessage(hwnd, WM_CHAR, 8, 0);
        keys += Seconds(start);
        start = Clock::now();
        // The two states the note passes through, after the letter and after the Backspace, each
        // drawn in full: background, text, then the copy to the window.
        for (const CString& shown : {typed + L'x', typed}) {
            back->BitBlt(text.left, text.top, text.Width(), text.Height(), &saved, 0, 0, SRCCOPY);
            CFont* oldFont = back->SelectObject(c.chart.GetTitleFont());
            back->SetTextColor(note->color);
            // Transparent mode keeps the background just restored visible between the letters.
            const int oldMode = back->SetBkMode(TRANSPARENT);
            CRect drawn = text;
            back->DrawText(shown, &drawn, DT_WORDBREAK);
            back->SetBkMode(oldMode);
            back->SelectObject(oldFont);
            CClientDC window(&c.chart);
            window.BitBlt(grown.left, grown.top, grown.Width(), grown.Height(), back, grown.left, grown.top, SRCCOPY);
        }
        byHand += Seconds(start);
    }
    // The bitmap is destroyed before the memory DC, so the DC must get its original bitmap back
    // first.
    saved.SelectObject(oldBits);
    // If the text differs now, the pairs of keystrokes did not cancel out and the two sides drew
    // different texts, so the result is marked as an error.
    if (note->text != typed)
        state.SkipWithError("the keystrokes changed the note");
    qel::bench::ReportTurns(state, keys, byHand, 2.0);
}
BENCHMARK(NoteKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
