/*
 * Paints a price series as Renko, Kagi, three-line break, point and figure, EquiVolume or
 * Heikin-Ashi. MakePriceStyle picks a style object by code, and Init must bind it to a control and
 * a series before a derived Paint runs. Paint reads the visible range, colours and parameters from
 * the control and writes back m_XTable, the x position of each visible record it plots. The column
 * styles run one walk twice, first to count columns, then to draw them at the width that count
 * allows. A completed paint finally calls the base Paint, which extends m_XTable to the right.
 */
#include "FrontEnd/Manager/chartengine/PriceStyles.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"

#include <algorithm>
#include <cmath>

using qel::chart::IsDrawable;

namespace {

// A colour of -1 on the series means it has none of its own, so the control's colour applies.
COLORREF Or(COLORREF own, COLORREF control) { return own == static_cast<COLORREF>(-1) ? control : own; }

int PlotWidth(const CPriceChartCtrl& c) { return c.m_Width - c.m_ScaleWidth - c.m_RightMargin; }

// Grows the control's parameter list on demand. A new entry is 0, which falls outside the range
// the styles accept, so the caller replaces it with a default. As the result is a reference, that
// default is stored in the control and not just used for one paint.
double& Param(CPriceChartCtrl& c, size_t i)
{
    if (c.m_StyleParams.size() <= i)
        c.m_StyleParams.resize(i + 1, 0.0);
    return c.m_StyleParams[i];
}

void GradientFill(CDC* dc, const CRect& r, COLORREF from, COLORREF to)
{
    // The rectangle's last row is its bottom - 1 here.
    DrawVerticalGradient(dc, from, to, CRect(r.left, r.top, r.right, r.bottom - 1), -1, -1);
}

} // namespace

// Doubles the table by extrapolation, using the average step between distinct values and the
// average number of entries that share a value. For example {10, 10, 20, 20, 30} has step 10 and
// run length 2, and gains 40, 50, 50, 60, 60. Tables with fewer than two entries, or with no
// change in them, stay as they are.
void ExtendXTable(std::vector<double>& table)
{
    const size_t n = table.size();
    if (n < 2)
        return;
    int changes = 0, run = 0;
    double sumSteps = 0, sumRuns = 0;
    for (size_t i = 1; i < n; ++i) {
        ++run;
        if (table[i] != table[i - 1]) {
            ++changes;
            sumSteps += table[i] - table[i - 1];
            // The run is counted up to and including the entry that changes, so two equal entries
            // followed by a new value count as a run of 2. The unfinished run at the end of the
            // table is left out of the average.
            sumRuns += run;
            run = 0;
        }
    }
    if (changes == 0)
        return; // flat: no step to extrapolate
    const double step = sumSteps / changes, runLength = sumRuns / changes;
    double x = table.back() + step;
    int counter = 0;
    // n was taken before the loop, so the entries pushed here do not lengthen it.
    for (size_t k = 0; k < n; ++k) {
        ++counter;
        if (runLength <= counter) {
            x += step;
            counter = 0;
        }
        table.push_back(x);
    }
}

// Returns null for a code outside 1 to 8, so the caller has to check the result. Codes 5, 6 and 7
// share one class, which tells them apart through variant while it paints.
std::unique_ptr<CPriceStyle> MakePriceStyle(int code)
{
    std::unique_ptr<CPriceStyle> s;
    switch (code) {
    case 1: s = std::make_unique<CPriceStylePointAndFigure>(); break;
    case 2: s = std::make_unique<CPriceStyleRenko>(); break;
    case 3: s = std::make_unique<CPriceStyleKagi>(); break;
    case 4: s = std::make_unique<CPriceStyleThreeLineBreak>(); break;
    case 5:
    case 6:
    case 7: s = std::make_unique<CPriceStyleEquiVolume>(); s->variant = code; break;
    case 8: s = std::make_unique<CPriceStyleHeikinAshi>(); break;
    default: break;
    }
    return s;
}

// Keeps plain pointers and takes no ownership, so the control and the series must outlive their
// use here. The derived Paint methods dereference both without a check.
void CPriceStyle::Init(CPriceChartCtrl* control, CSeries* series)
{
    owner = control;
    priceSeries = series;
    bound = true;
}

void CPriceStyle::Paint(CDC* dc)
{
    (void)dc;
    // Derived styles call this last, once their own entries are in m_XTable, because the
    // extrapolation works from those entries.
    if (owner != nullptr)
        ExtendXTable(owner->m_XTable);
}

// Runs the walk with a null dc to learn the number of columns, then again with the real dc and the
// width that follows from it. The walk must take the same decisions in both passes, so it has to
// reset its state at the start. With no columns the method stops before drawing, and m_XTable is
// not extended.
void CPriceStyle::CountThenDraw(CDC* dc, const std::function<int(CDC*, int)>& walk)
{
    const int columns = walk(nullptr, 0);
    owner->m_XTableCount = columns;
    if (columns == 0)
        return;
    walk(dc, ColumnWidth(columns));
    CPriceStyle::Paint(dc);
}

// Does nothing unless the series is a CSeriesStock. Callers fill m_XTable first, since the boxes
// are placed by it.
void CPriceStyle::PaintDarvas(CDC* dc) const
{
    if (auto* stock = dynamic_cast<CSeriesStock*>(priceSeries))
        stock->PaintDarvasBoxes(dc);
}

// Dividing by columns + 1 keeps one column in reserve: 400 usable pixels and 7 columns give 50
// pixels each. Renko and three-line break can need the reserve, because a block begun before the
// first visible record is drawn but not counted. The division truncates, so more columns than
// pixels gives a width of 0.
int CPriceStyle::ColumnWidth(int columns) const { return (PlotWidth(*owner) - owner->m_RightMargin) / (columns + 1); }

// With alignment 1 the scale takes up the left side, so the columns start after it.
int CPriceStyle::FirstColumnX() const { return owner->m_ScaleAlignment == 1 ? owner->m_ScaleWidth : 0; }

int CPriceStyle::Y(double v) const { return static_cast<int>(priceSeries->ValueToY(v)); }

void CPriceStyle::ClearTables() const
{
    owner->m_StyleTops.clear();
    owner->m_StyleBottoms.clear();
    owner->m_StyleDirections.clear();
}

// Adds one entry to each of the three tables, which keeps them index-aligned under the same date.
// Direction is 1 for up and -1 for down.
void CPriceStyle::AppendTables(double jdate, double top, double bottom, int direction) const
{
    owner->m_StyleTops.push_back({jdate, top});
    owner->m_StyleBottoms.push_back({jdate, bottom});
    owner->m_StyleDirections.push_back({jdate, static_cast<double>(direction)});
}

void CPriceStyle::DrawBlock(CDC* dc, const CRect& rect, bool up) const
{
    const COLORREF colour = up ? Or(priceSeries->upColor, owner->m_UpColor) : Or(priceSeries->downColor, owner->m_DownColor);
    CRect r = rect;
    // The callers pass the y of the top and bottom prices as they come, so the rectangle is put in
    // order before filling and framing.
    r.NormalizeRect();
    if (owner->m_ThreeDStyle) {
        GradientFill(dc, r, colour, 0);
        CPen framePen, gridPen;
        framePen.CreatePen(PS_SOLID, 1, colour);
        gridPen.CreatePen(PS_SOLID, 1, owner->m_GridColor);
        CPen* old = dc->SelectObject(&framePen);
        dc->MoveTo(r.left, r.bottom);
        dc->LineTo(r.left, r.top);
        dc->LineTo(r.right, r.top);
        // The current position survives the change of pen, so the outline carries on from the top
        // right corner. The left and top edges get the block's colour, the right and bottom edges
        // the grid colour.
        dc->SelectObject(&gridPen);
        dc->LineTo(r.right, r.bottom);
        dc->LineTo(r.left, r.bottom);
        // The pens are locals, so the previous pen goes back into the dc before they are
        // destroyed.
        dc->SelectObject(old);
    } else {
        dc->FillSolidRect(&r, colour);
        CBrush frame(colour);
        dc->FrameRect(&r, &frame);
    }
}

// ---- EquiVolume (5, 6, 7) ----

void CPriceStyleEquiVolume::Paint(CDC* dc)
{
    // Gives each drawable record a width in proportion to its volume, so that the visible ones
    // together fill the plot. Variant 5 draws a box from high to low, 6 a box between the close
    // and one extreme, and 7 a body from open to close over a high-low line.
    CPriceChartCtrl& c = *owner;
    CSeries* open = priceSeries->FindSiblingSeries(L"open");
    CSeries* high = priceSeries->FindSiblingSeries(L"high");
    CSeries* low = priceSeries->FindSiblingSeries(L"low");
    CSeries* volume = priceSeries->FindSiblingSeries(L"volume");
    if (open == nullptr || high == nullptr || low == nullptr || volume == nullptr)
        return;
    const COLORREF up = Or(priceSeries->upColor, c.m_UpColor), down = Or(priceSeries->downColor, c.m_DownColor);
    const int first = std::max(0, c.m_FirstVisible), last = c.m_LastVisible;
    c.m_XTable.assign(std::max(0, last - first), 0.0);
    const int n = priceSeries->GetCount();
    auto ok = [&](int i) {
        return IsDrawable(open->GetValueAt(i)) && IsDrawable(high->GetValueAt(i)) && IsDrawable(low->GetValueAt(i))
            && IsDrawable(priceSeries->GetValueAt(i)) && IsDrawable(volume->GetValueAt(i));
    };
    // The normalised volume: against the largest volume so far.
    std::vector<double> norm(std::max(0, n), 0.0);
    // The running maximum starts at record 0 and not at the first visible one, so scrolling does
    // not change a record's share. Volumes 50, 100, 25 become 1, 1, 0.25: the first two are each
    // the largest so far.
    double largest = 0;
    for (int i = 0; i < n && i < volume->GetCount(); ++i) {
        const double v = volume->GetValueAt(i);
        if (IsDrawable(v))
            largest = std::max(largest, v);
        norm[i] = largest > 0 && IsDrawable(v) ? v / largest : 0;
    }
    // Widths are shares of this sum. Normalised volumes 1, 1 and 0.5 on a 500 pixel plot give 200,
    // 200 and 100 pixels. The sum must skip the same records as the drawing loop, or the boxes
    // would not fill the plot.
    double total = 0;
    for (int i = first; i < last && i < n; ++i) {
        if (ok(i))
            total += norm[i];
    }
    if (total <= 0)
        return; // volumeless data: no widths to give
    const double plot = PlotWidth(c);
    const double left = c.m_ScaleAlignment == 1 ? c.m_ScaleWidth : 0;
    // Painted before the price boxes, so those end up on top. The drawing loop below computes the
    // same edges again.
    if (c.m_DarvasBoxes != 0) {
        // The boxes stand on the records' right edges, laid out first.
        double edge = left;
        for (int i = first; i < last && i < n; ++i) {
            if (!ok(i))
                continue;
            edge += norm[i] / total * plot;
            c.m_XTable[i - first] = edge;
        }
        PaintDarvas(dc);
    }
    // x stays a double and is cut to whole pixels just for drawing, so rounding errors do not add
    // up from box to box.
    double x = left;
    CPen upPen, downPen;
    upPen.CreatePen(priceSeries->lineStyle, priceSeries->lineWidth, up);
    downPen.CreatePen(priceSeries->lineStyle, priceSeries->lineWidth, down);
    CPen* oldPen = dc->SelectObject(&upPen);
    for (int i = first; i < last && i < n; ++i) {
        if (!ok(i))
            continue;
        const double o = open->GetValueAt(i), h = high->GetValueAt(i), l = low->GetValueAt(i);
        const double cl = priceSeries->GetValueAt(i);
        const double right = x + norm[i] / total * plot;
        c.m_XTable[i - first] = right;
        // Up or down is judged against the close of the record just before, even if that one lies
        // left of the visible range. If there is none, or it is not drawable, the record's own
        // open stands in.
        const double prev = i > 0 && IsDrawable(priceSeries->GetValueAt(i - 1)) ? priceSeries->GetValueAt(i - 1) : o;
        const bool isUp = cl > (i == 0 ? o : prev);
        int top = Y(h), bottom = Y(l);
        // An up box reaches from the close down to the low, a down box from the high down to the
        // close.
        if (variant == 6) {
            top = isUp ? Y(cl) : Y(h);
            bottom = isUp ? Y(l) : Y(cl);
        } else if (variant == 7) {
            // The line goes down first at the middle of the box, and the body painted afterwards
            // covers its inner part.
            dc->SelectObject(isUp ? &upPen : &downPen);
            const int mid = static_cast<int>((x + right) / 2);
            dc->MoveTo(mid, Y(h));
            dc->LineTo(mid, Y(l));
            top = Y(std::max(o, cl));
            bottom = Y(std::min(o, cl));
        }
        // A record without height, such as one with equal high and low, still gets a box 2 pixels
        // high.
        if (bottom <= top)
            bottom = top + 2;
        const CRect box(static_cast<int>(x), top, static_cast<int>(right), bottom);
        if (c.m_ThreeDStyle) {
            // Up boxes fade from their colour at the top to black, down boxes from black to their
            // colour at the bottom.
            if (isUp)
                GradientFill(dc, box, up, 0);
            else
                GradientFill(dc, box, 0, down);
            dc->Draw3dRect(&box, up, down);
        } else {
            dc->FillSolidRect(&box, isUp ? up : down);
            CBrush frame(isUp ? up : down);
            dc->FrameRect(&box, &frame);
        }
        x = right;
    }
    dc->SelectObject(oldPen);
    CPriceStyle::Paint(dc);
}

// ---- Heikin-Ashi (8) ----

void CPriceStyleHeikinAshi::Paint(CDC* dc)
{
    // Draws averaged candles at the control's regular bar spacing. The averages build on the
    // record before, so the loop must run in order, and they are seeded at the first drawable
    // record in view, not at the start of the series.
    CPriceChartCtrl& c = *owner;
    CSeries* open = priceSeries->FindSiblingSeries(L"open");
    CSeries* high = priceSeries->FindSiblingSeries(L"high");
    CSeries* low = priceSeries->FindSiblingSeries(L"low");
    if (open == nullptr || high == nullptr || low == nullptr)
        return;
    const int first = std::max(0, c.m_FirstVisible), last = c.m_LastVisible;
    const int visible = last - first;
    const int gap = c.m_PeriodCode;
    // p is the 1-based position within the visible range, so p - 1 is also the index into
    // m_XTable.
    auto xOf = [&](int p) {
        double x = (p - 1) * static_cast<double>(c.m_BarSpacing);
        if (c.m_ScaleAlignment == 1)
            x += c.m_ScaleWidth + 5;
        return x;
    };
    // d is three quarters of half the bar spacing, later lowered by one if its parity differs from
    // that of gap. With spacing 20 and gap 1, half is 10, d is 8 and then 7, and the body is 2 * 7
    // + 1 = 15 pixels wide. With fewer than two visible records d stays 0.
    int d = 0;
    if (visible >= 2) {
        const double half = std::min(20.0, (xOf(visible) - xOf(visible - 1)) * 0.5 - gap / 2);
        c.m_HalfBarWidth = half;
        c.m_MaxBarWidth = std::max(c.m_MaxBarWidth, static_cast<int>(half));
        d = static_cast<int>(std::ceil(half * 0.75));
    }
    if (((d % 2) != (gap % 2) || (d % 2 == 0 && gap == 1)) && d > 1)
        --d;
    const int bodyHalf = d + std::max(gap / 2, 0);
    c.m_XTable.assign(std::max(0, visible), 0.0);
    const COLORREF up = Or(priceSeries->upColor, c.m_UpColor), down = Or(priceSeries->downColor, c.m_DownColor);
    CPen upPen, downPen, linePen;
    upPen.CreatePen(priceSeries->lineStyle, priceSeries->lineWidth, up);
    downPen.CreatePen(priceSeries->lineStyle, priceSeries->lineWidth, down);
    linePen.CreatePen(priceSeries->lineStyle, priceSeries->lineWidth, priceSeries->lineColor);
    CPen* oldPen = dc->SelectObject(&linePen);
    bool started = false;
    double prevClose = 0, prevOpen = 0;
    const int n = priceSeries->GetCount();
    auto drawable = [&](int i) {
        return IsDrawable(open->GetValueAt(i)) && IsDrawable(high->GetValueAt(i)) && IsDrawable(low->GetValueAt(i))
            && IsDrawable(priceSeries->GetValueAt(i));
    };
    if (c.m_DarvasBoxes != 0) {
        for (int i = first, p = 1; i < last && i < n; ++i, ++p) {
            if (drawable(i))
                c.m_XTable[p - 1] = xOf(p);
        }
        PaintDarvas(dc);
    }
    for (int i = first, p = 1; i < last && i < n; ++i, ++p) {
        const double o = open->GetValueAt(i), h = high->GetValueAt(i), l = low->GetValueAt(i);
        const double cl = priceSeries->GetValueAt(i);
        if (!drawable(i))
            continue;
        // Seeds the recursion from the record itself. Open 10 and close 14 give prevOpen 12 and
        // prevClose 14, so the first averaged open is 13.
        if (!started) {
            started = true;
            prevClose = cl;
            prevOpen = (cl + o) / 2;
        }
        // If the averaged open was 13 and the close 14, a record with open 14, high 18, low 12 and
        // close 16 gets an averaged open of 13.5 and an averaged close of 15, and is drawn as an
        // up candle.
        const double haOpen = (prevOpen + prevClose) / 2;
        const double haClose = (o + h + l + cl) / 4;
        const double haHigh = std::max({h, haOpen, haClose}), haLow = std::min({l, haOpen, haClose});
        prevOpen = haOpen;
        prevClose = cl; // the previous record's own close
        const double x = xOf(p);
        c.m_XTable[p - 1] = x;
        const int xi = static_cast<int>(x);
        dc->SelectObject(haClose > haOpen ? &upPen : (haClose < haOpen ? &downPen : &linePen));
        if (haHigh != haLow) {
            int yh = Y(haHigh);
            const int yl = Y(haLow);
            // LineTo leaves out its end point, so a line between equal y values would not show.
            // The start is moved up 2 pixels.
            if (yh == yl)
                yh = yl - 2;
            dc->MoveTo(xi, yh);
            dc->LineTo(xi, yl);
        }
        // The right edge of a rectangle is exclusive, so the extra 1 makes the body symmetrical
        // about the wick at xi.
        CRect body(xi - bodyHalf, Y(std::max(haOpen, haClose)), xi + bodyHalf + 1, Y(std::min(haOpen, haClose)));
        auto* stock = dynamic_cast<CSeriesStock*>(priceSeries);
        const bool gradient = c.m_ThreeDStyle && stock != nullptr;
        // Must be called only when gradient is true, since that is what guarantees stock is not
        // null. It puts back the pen that was selected before.
        auto gradientBody = [&](COLORREF colour) {
            CPen* current = dc->SelectObject(&linePen);
            stock->GradientBody(dc, body, colour, &linePen);
            dc->SelectObject(current);
        };
        if (haClose != haOpen) {
            if (body.Height() < 3)
                body.bottom += 2;
            const COLORREF fill = haClose < haOpen ? down : up;
            if (gradient)
                gradientBody(fill);
            else
                dc->FillSolidRect(&body, fill);
            const bool isDown = haClose < haOpen;
            const COLORREF outline = isDown ? c.m_DownOutlineColor : c.m_UpOutlineColor;
            // An outline of -1 means none. For up candles 0x00FF00FF also means none, while a down
            // candle would be framed in that colour.
            if (outline != static_cast<COLORREF>(-1) && (isDown || outline != 0x00FF00FF)) {
                CBrush frame(outline);
                dc->FrameRect(&body, &frame);
            }
        } else {
            // Equal averaged open and close leave no body, so a bar one pixel high in the series'
            // line colour marks the level.
            body.bottom = body.top + 1;
            if (gradient) {
                gradientBody(priceSeries->lineColor);
            } else {
                CBrush frame(priceSeries->lineColor);
                dc->FrameRect(&body, &frame);
            }
        }
    }
    dc->SelectObject(oldPen);
    CPriceStyle::Paint(dc);
}

// ---- Renko (2) ----

void CPriceStyleRenko::Paint(CDC* dc)
{
    CPriceChartCtrl& c = *owner;
    double& brickParam = Param(c, 0);
    // Written as a negated range test so that NaN fails it too and is replaced by the default of
    // 1.
    if (!(brickParam >= 0.0001 && brickParam <= 50))
        brickParam = 1;
    const double brick = brickParam;
    const int first = std::max(0, c.m_FirstVisible), lastVisible = c.m_LastVisible - 1;
    c.m_XTable.assign(std::max(0, c.m_LastVisible - first) + 1, 0.0);
    ClearTables();
    const std::vector<ChartRecord>& recs = priceSeries->records;
    const int n = static_cast<int>(recs.size());
    if (n > 0) {
        owner->m_StyleTops.reserve(n);
        owner->m_StyleBottoms.reserve(n);
        owner->m_StyleDirections.reserve(n);
    }
    // One walk for counting (dc null) and one for drawing.
    auto walk = [&](CDC* draw, int width) {
        int columns = 0;
        int x = FirstColumnX();
        bool started = false, up = true;
        double top = 0, bottom = 0;
        // Starts at record 0 although only visible columns count, so the brick levels do not
        // depend on the scroll position. The i + 1 < n bound keeps the look-ahead to the next
        // record within the vector.
        for (int i = 0; i <= lastVisible && i + 1 < n; ++i) {
            const double close = recs[i].value;
            if (!IsDrawable(close))
                continue;
            const bool visible = i >= first;
            if (!started) {
                const double next = recs[i + 1].value;
                if (!IsDrawable(next))
                    continue;
                started = true;
                up = close < next;
                // The first brick takes its direction from the next close. With brick size 1,
                // closes 10 then 12 give an up brick from 10 to 11, and closes 12 then 10 a down
                // brick from 9 to 10.
                bottom = up ? close : next - brick;
                top = up ? close + brick : next;
                if (visible)
                    ++columns;
            } else if (close < bottom - brick || close > top + brick) {
                // At most one brick per record.
                if (visible && draw != nullptr) {
                    // A brick is drawn when the next one replaces it, so this uses the old levels
                    // and direction and must come before they change.
                    DrawBlock(draw, CRect(x, Y(top), x + width, Y(bottom)), up);
                    x += width;
                }
                up = close > top + brick;
                top += up ? brick : -brick;
                bottom += up ? brick : -brick;
                if (visible)
                    ++columns;
            }
            if (draw != nullptr) {
                // The x table covers the visible records and holds the centre of the column. The
                // style tables also take the records walked before the visible range.
                if (visible)
                    c.m_XTable[i - first] = x + width / 2.0;
                AppendTables(recs[i].jdate, top, bottom, up ? 1 : -1);
            }
        }
        // The last brick has no successor to trigger its drawing, so it is drawn after the loop.
        if (draw != nullptr && started)
            DrawBlock(draw, CRect(x, Y(top), x + width, Y(bottom)), up);
        return columns;
    };
    CountThenDraw(dc, walk);
}

// ---- three-line break (4) ----

void CPriceStyleThreeLineBreak::Paint(CDC* dc)
{
    // Adds a line when a close goes beyond the tops or bottoms of the last few lines. The first
    // parameter sets how many lines that is, 3 by default. Records without drawable high, low and
    // close are skipped.
    CPriceChartCtrl& c = *owner;
    double& countParam = Param(c, 0);
    if (!(countParam >= 1 && countParam <= 50))
        countParam = 3;
    const int lines = static_cast<int>(countParam);
    CSeries* high = priceSeries->FindSiblingSeries(L"high");
    CSeries* low = priceSeries->FindSiblingSeries(L"low");
    if (high == nullptr || low == nullptr)
        return;
    const int first = std::max(0, c.m_FirstVisible), lastVisible = c.m_LastVisible - 1;
    c.m_XTable.assign(std::max(0, c.m_LastVisible - first) + 1, 0.0);
    ClearTables();
    const int n = priceSeries->GetCount();
    auto walk = [&](CDC* draw, int width) {
        // These are members and would keep their values from the counting pass, so each pass
        // resets them to reach the same breaks.
        lineTops.assign(lines, 0.0);
        lineBottoms.assign(lines, 0.0);
        lastWritten = -1;
        // Drops the oldest line for each one added, so the window stays at the chosen number of
        // lines.
        auto add = [&](double t, double b) {
            lineTops.erase(lineTops.begin());
            lineBottoms.erase(lineBottoms.begin());
            lineTops.push_back(t);
            lineBottoms.push_back(b);
        };
        // The comparison is strict against each line in the window, so a close equal to one of the
        // tops is no break.
        auto upBreak = [&](double v) { return std::all_of(lineTops.begin(), lineTops.end(), [&](double t) { return v > t; }); };
        auto downBreak = [&](double v) {
            return std::all_of(lineBottoms.begin(), lineBottoms.end(), [&](double b) { return v < b; });
        };
        int columns = 0, x = FirstColumnX();
        bool started = false, up = true;
        double top = 0, bottom = 0, reference = 0;
        int current = 0;
        // Writes a table entry for each record since the last one written, including skipped ones,
        // so the dates have no gaps. It draws through the dc, so it may be called in the drawing
        // pass only.
        auto drawLine = [&]() {
            for (int k = lastWritten + 1; k <= current; ++k)
                AppendTables(priceSeries->GetJDateAt(k, false), top, bottom, up ? 1 : -1);
            lastWritten = current;
            DrawBlock(draw, CRect(x, Y(top), x + width, Y(bottom)), up);
        };
        for (int i = 0; i <= lastVisible && i < n; ++i) {
            const double close = priceSeries->GetValueAt(i);
            if (!IsDrawable(close) || !IsDrawable(high->GetValueAt(i)) || !IsDrawable(low->GetValueAt(i)))
                continue;
            const bool visible = i >= first;
            if (!started) {
                if (i + 1 >= n || !IsDrawable(priceSeries->GetValueAt(i + 1)))
                    continue;
                const double next = priceSeries->GetValueAt(i + 1);
                started = true;
                up = close < next;
                top = std::max(close, next);
                bottom = std::min(close, next);
                reference = bottom;
                add(top, bottom);
                current = i;
                if (visible)
                    ++columns;
                continue;
            }
            bool broke = false, newUp = up;
            if (up) {
                if (downBreak(close))
                    broke = true, newUp = false;
                else if (upBreak(close))
                    broke = true, newUp = true;
            } else {
                if (upBreak(close))
                    broke = true, newUp = true;
                else if (downBreak(close))
                    broke = true, newUp = false;
            }
            if (broke) {
                if (visible && draw != nullptr) {
                    drawLine();
                    x += width;
                }
                // The new line runs from the close of the previous break to this close. If that
                // was 15, an up break at 17 gives a line from 15 to 17, and a down break at 9 a
                // line from 9 to 15.
                top = newUp ? close : reference;
                bottom = newUp ? reference : close;
                up = newUp;
                add(top, bottom);
                reference = close;
                if (visible)
                    ++columns;
            }
            // Set after the break handling, so a finished line's table entries stop at the record
            // before the one that broke it.
            current = i;
            if (draw != nullptr && visible)
                c.m_XTable[i - first] = x + width / 2.0;
        }
        if (draw != nullptr && started)
            drawLine();
        return columns;
    };
    CountThenDraw(dc, walk);
}

// ---- point and figure (1) ----

void CPriceStylePointAndFigure::Paint(CDC* dc)
{
    // Draws columns of crosses for rising and ellipses for falling prices, one mark per box. It
    // runs its two passes itself rather than through CountThenDraw, because it sets the scale
    // minimum between them and clips the drawing.
    CPriceChartCtrl& c = *owner;
    CSeries* high = priceSeries->FindSiblingSeries(L"high");
    CSeries* low = priceSeries->FindSiblingSeries(L"low");
    if (high == nullptr || low == nullptr)
        return;
    const int n = std::min(high->GetCount(), low->GetCount());
    double highest = 0, lowest = 0;
    bool any = false;
    for (int i = 0; i < n; ++i) {
        const double h = high->GetValueAt(i), l = low->GetValueAt(i);
        if (!IsDrawable(h) || !IsDrawable(l))
            continue;
        highest = any ? std::max(highest, h) : h;
        lowest = any ? std::min(lowest, l) : l;
        any = true;
    }
    // The default box is 1/25 of the range over the whole series, not just the visible part: a
    // high of 150 and a low of 100 give a box of 2.
    double& boxParam = Param(c, 0);
    if (boxParam > 50 || boxParam < 1e-23)
        boxParam = (highest - lowest) / 25;
    double& reversalParam = Param(c, 1);
    if (!(reversalParam >= 1 && reversalParam <= 50))
        reversalParam = 3;
    const double box = boxParam;
    const double reversal = reversalParam;
    ClearTables();
    const int first = std::max(0, c.m_FirstVisible), last = c.m_LastVisible;
    c.m_XTable.assign(std::max(0, last - first) + 1, 0.0);
    if (!(box > 0))
        return; // flat data: no box size
    CPen upPen, downPen;
    upPen.CreatePen(priceSeries->lineStyle, priceSeries->lineWidth, Or(priceSeries->upColor, c.m_UpColor));
    downPen.CreatePen(priceSeries->lineStyle, priceSeries->lineWidth, Or(priceSeries->downColor, c.m_DownColor));
    auto walk = [&](CDC* draw, int width) {
        // State 0 means no column yet, 1 a rising and 2 a falling one. T and B are the price
        // levels a column is measured from, and k is its number of boxes.
        int state = 0, columns = 0, x = FirstColumnX();
        double T = 0, B = 0;
        int k = 0;
        size_t columnStart = 0;
        auto drawColumn = [&]() {
            if (draw == nullptr || k <= 0)
                return;
            if (state == 1) {
                draw->SelectObject(&upPen);
                for (int j = 0; j < k; ++j) {
                    const int y0 = Y(T - j * box), y1 = Y(T - (j + 1) * box);
                    draw->MoveTo(x, y0);
                    draw->LineTo(x + width, y1);
                    draw->MoveTo(x + width, y0);
                    draw->LineTo(x, y1);
                }
            } else {
                draw->SelectObject(&downPen);
                CBrush back(c.m_BackColor);
                CBrush* oldBrush = draw->SelectObject(&back);
                for (int j = 0; j < k; ++j)
                    draw->Ellipse(x, Y(B + j * box), x + width, Y(B - box + j * box));
                draw->SelectObject(oldBrush);
            }
        };
        for (int i = first; i < last && i + 1 < n; ++i) {
            const double h = high->GetValueAt(i), l = low->GetValueAt(i);
            if (!IsDrawable(h) || !IsDrawable(l))
                continue;
            if (state == 0) {
                state = 1;
                // The first column starts as rising and gets the record's range in boxes, less the
                // reversal count, rounded. High 110, low 100, box 2 and reversal 3 give k = 2, T =
                // 110 and B = 106. A narrow range can make k zero or negative, and drawColumn then
                // draws nothing.
                k = static_cast<int>(std::floor((h - (reversal * box + l)) / box + 0.5));
                B = h - k * box;
                T = h;
                ++columns;
            } else if (state == 1) {
                // Extending the column has priority over reversing it, and one record adds at most
                // one box, however far its high goes.
                if (h >= T + box) {
                    ++k;
                    T += box;
                } else {
                    // Counts whole boxes from the top down to the low. With T = 110, low 103 and
                    // box 2 that is 3.5, cut to 3, which meets a reversal of 3 and starts a
                    // falling column with B = 104.
                    const int m = static_cast<int>((T - l) / box);
                    if (m >= reversal) {
                        drawColumn();
                        if (draw != nullptr)
                            x += width;
                        state = 2;
                        ++columns;
                        B = T - m * box;
                        k = m;
                        // Marks where the new column's entries begin, so that the loop below can
                        // rewrite them without touching earlier columns.
                        columnStart = c.m_StyleTops.size();
                    }
                }
            } else {
                if (l <= B - box) {
                    ++k;
                    B -= box;
                } else {
                    const int m = static_cast<int>((h - B) / box);
                    if (m >= reversal) {
                        drawColumn();
                        if (draw != nullptr)
                            x += width;
                        state = 1;
                        ++columns;
                        T = B + m * box;
                        k = m;
                        columnStart = c.m_StyleTops.size();
                    }
                }
            }
            if (draw != nullptr) {
                c.m_XTable[i - first] = x + width / 2.0;
                const double jd = priceSeries->GetJDateAt(i, false);
                c.m_StyleDirections.push_back({jd, state == 1 ? 1.0 : -1.0});
                c.m_StyleTops.push_back({jd, static_cast<double>(k)});
                // In this style the tops table holds box counts, not prices. When the column
                // grows, its earlier records are updated too, so they share the latest count.
                for (size_t e = columnStart; e < c.m_StyleTops.size(); ++e)
                    c.m_StyleTops[e].value = k;
            }
        }
        drawColumn();
        return columns;
    };
    const int columns = walk(nullptr, 0);
    c.m_XTableCount = columns;
    priceSeries->scaleMin = lowest - box;
    if (columns == 0)
        return;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CPen* oldPen = dc->SelectObject(&upPen);
    priceSeries->BeginClip(dc);
    walk(dc, ColumnWidth(columns));
    priceSeries->EndClip(dc);
    // The walk leaves one of the local pens selected, so the old pen is restored before they are
    // destroyed.
    dc->SelectObject(oldPen);
    dc->SetBkMode(oldMode);
    CPriceStyle::Paint(dc);
}

// ---- Kagi (3) ----

void CPriceStyleKagi::Paint(CDC* dc)
{
    // Draws one connected line that turns when the price moves back far enough, and switches
    // between thick and thin as it passes earlier turning points. The first parameter is the
    // turning amount, and mode 2 scales it by the price.
    CPriceChartCtrl& c = *owner;
    double& amountParam = Param(c, 0);
    if (!(amountParam >= 0.0001 && amountParam <= 50))
        amountParam = 1;
    double& modeParam = Param(c, 1);
    if (modeParam != 1 && modeParam != 2)
        modeParam = 1;
    const double amount = amountParam;
    const bool percent = modeParam == 2;
    const std::vector<ChartRecord>& recs = priceSeries->displayRecords;
    const int n = static_cast<int>(recs.size());
    ClearTables();
    const int first = std::max(0, c.m_FirstVisible), lastVisible = c.m_LastVisible - 1;
    c.m_XTable.assign(std::max(0, c.m_LastVisible - first) + 1, 0.0);
    if (n < 3)
        return;
    const COLORREF up = Or(priceSeries->upColor, c.m_UpColor), down = Or(priceSeries->downColor, c.m_DownColor);
    CPen upThin, upThick, downThin, downThick;
    upThin.CreatePen(priceSeries->lineStyle, 1, up);
    upThick.CreatePen(priceSeries->lineStyle, 3, up);
    downThin.CreatePen(priceSeries->lineStyle, 1, down);
    downThick.CreatePen(priceSeries->lineStyle, 3, down);
    CPen* oldPen = dc->SelectObject(&upThin);
    // A finished segment: vertical from..to, then across to the next column.
    auto segment = [&](int x, int width, double from, double to, bool isUp, int thick, bool changes, double level) {
        auto pen = [&](bool t) { return isUp ? (t ? &upThick : &upThin) : (t ? &downThick : &downThin); };
        const double hi = std::max(from, to), lo = std::min(from, to);
        // If the thickness changed on the way, the line is split at the level where that happened.
        // From 10 to 20 with level 16, the part above 16 is thick and the part below thin,
        // whichever way the price went.
        if (changes && level > lo && level < hi) {
            dc->SelectObject(pen(true));
            dc->MoveTo(x, Y(hi));
            dc->LineTo(x, Y(level));
            dc->SelectObject(pen(false));
            dc->LineTo(x, Y(lo));
        } else {
            dc->SelectObject(pen(thick == 3));
            dc->MoveTo(x, Y(from));
            dc->LineTo(x, Y(to));
        }
        dc->SelectObject(pen(thick == 3));
        const int yEnd = Y(to);
        dc->MoveTo(x, yEnd);
        dc->LineTo(x + width, yEnd);
    };
    auto walk = [&](bool drawing, int width) {
        // State 1 is rising and 2 falling. E is the current thickness, 3 or 1, and C the thickness
        // the segment began with, so E != C means it changed on the way. T and B are the segment's
        // ends, S the earlier top and W the earlier bottom that switch the thickness.
        int state = 0, E = 1, C = 1, columns = 0, x = FirstColumnX();
        double T = 0, B = 0, S = 0, W = 0;
        const int end = drawing ? lastVisible : lastVisible + 1;
        // Uses the levels of the segment that is ending, so it must run before the caller replaces
        // them. Turns outside the visible range are neither counted nor drawn.
        auto finishUp = [&](int i) {
            if (i >= first && i <= lastVisible) {
                ++columns;
                if (drawing) {
                    segment(x, width, B, T, true, E, E != C, S);
                    x += width;
                }
            }
        };
        auto finishDown = [&](int i) {
            if (i >= first && i <= lastVisible) {
                ++columns;
                if (drawing) {
                    segment(x, width, T, B, false, E, E != C, W);
                    x += width;
                }
            }
        };
        auto stateTwo = [&](double p, double r, int i) {
            if (p < B) {
                B = p;
                if (p < W)
                    E = 1;
            } else if (p > B + r) {
                // T still holds the falling segment's start here, and becomes the level a later
                // rise must pass to turn thick. B is left alone, as the new rising segment starts
                // from it. With an amount of 1 and B at 10, a price of 10.5 changes nothing and
                // 11.5 turns the line.
                finishDown(i);
                S = T;
                T = p;
                C = E;
                state = 1;
            }
        };
        int lastTaken = -1;
        for (int i = 0; i < end && i + 1 < n; ++i) {
            const double p = recs[i].value;
            if (!IsDrawable(p))
                continue;
            lastTaken = i;
            // In mode 2 the amount is a fraction of the current price: 0.05 at a price of 200
            // requires a move of more than 10.
            const double r = percent ? p * amount : amount;
            if (state == 0) {
                const double next = recs[i + 1].value;
                if (!IsDrawable(next))
                    continue;
                if (p < next) {
                    state = 1;
                    E = C = 3;
                    T = B = S = p;
                    W = next;
                } else {
                    state = 2;
                    E = C = 1;
                    T = B = S = next;
                    W = p;
                    stateTwo(p, r, i);
                }
            } else if (state == 1) {
                // A new high stretches the segment, and passing the earlier top makes it thick.
                // Otherwise a drop of more than r below the top ends it, and its start B becomes
                // the level below which a fall turns thin.
                if (p > T) {
                    T = p;
                    if (p > S)
                        E = 3;
                } else if (p < T - r) {
                    finishUp(i);
                    W = B;
                    B = p;
                    C = E;
                    state = 2;
                }
            } else {
                stateTwo(p, r, i);
            }
            if (drawing) {
                if (i >= first && i <= lastVisible)
                    c.m_XTable[i - first] = x + width / 2.0;
                AppendTables(recs[i].jdate, T, B, state == 1 ? 1 : -1);
            }
        }
        // The segment still open after the loop has not been drawn yet. It gets width 0, as there
        // is no next column to connect to.
        if (drawing && lastTaken >= 0 && state != 0) {
            const double p = recs[lastTaken].value;
            if (state == 1) {
                if (p > T) {
                    T = p;
                    if (p >= S)
                        E = 3;
                }
                segment(x, 0, B, T, true, E, E != C, S);
            } else {
                if (p <= B) {
                    B = p;
                    if (p < W)
                        E = 1;
                }
                segment(x, 0, T, B, false, E, E != C, W);
            }
            AppendTables(recs[lastTaken].jdate, T, B, state == 1 ? 1 : -1);
        }
        return columns;
    };
    const int columns = walk(false, 0);
    c.m_XTableCount = columns;
    if (columns > 0) {
        walk(true, ColumnWidth(columns));
        CPriceStyle::Paint(dc);
    }
    // Stands outside the condition because the pen was selected before the counting pass, so it
    // has to be restored even when nothing was drawn.
    dc->SelectObject(oldPen);
}
