// The painters of the line, volume, bar and candle series and their mouse
// operations.
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/PriceStyles.h"

#include "Platform/Gui/Gdiplus.h"

#include <algorithm>
#include <cmath>
#include <memory>

using qel::chart::IsDrawable;

// Works out how wide a volume bar is and how far apart the records lie. The slot per record is an
// integer of at most 40 pixels; from 4 pixels up the bar takes 76 percent of it, forced to an odd
// width so that it has a centre pixel. With 800 pixels and 100 records the slot is 8, 6.08 becomes
// 6 and then 5, and halfSpacing is 4.0. halfSpacing ignores the 40 pixel cap. With no visible
// records the width stays lineWidth.
BarMeasure MeasureBars(int plotWidth, int visible, int lineWidth)
{
    BarMeasure m;
    m.width = lineWidth;
    if (visible > 0) {
        int e = plotWidth / std::max(visible, 2);
        if (e > 40)
            e = 40;
        if (e < 4) {
            m.width = std::max(e, 1);
        } else {
            m.width = static_cast<int>(e * 0.76);
            if (m.width % 2 == 0)
                m.width -= 1;
        }
        m.halfSpacing = (static_cast<double>(plotWidth) / visible) * 0.5;
    }
    return m;
}

// Narrows a half width by one when its parity differs from that of the gap, but leaves 3 and below
// alone and returns at least 2. With gap 1, 6 becomes 5 and 5 stays; with gap 2, 5 becomes 4 and 3
// stays 3.
int CandleHalfWidth(int halfWidth, int gap)
{
    if (((halfWidth % 2) != (gap % 2) || (halfWidth % 2 == 0 && gap == 1)) && halfWidth > 3)
        halfWidth -= 1;
    return std::max(halfWidth, 2);
}

namespace {

int PlotWidth(const CPriceChartCtrl& c) { return c.m_Width - c.m_ScaleWidth - c.m_RightMargin; }

// Offset that the painters add to x when a series holds a single record, to bring it to the middle
// of the plot. With a width of 600, a scale of 60 and a right margin of 40 the shift is 250; when
// m_ScaleAlignment is 1 the scale lies on the left, and the shift grows by its width plus 5, to
// 315.
double SingleRecordShift(const CPriceChartCtrl& c)
{
    double shift = PlotWidth(c) / 2.0;
    if (c.m_ScaleAlignment == 1)
        shift += c.m_ScaleWidth + 5;
    return shift;
}

// The smooth (anti-aliased) drawing of the painters: GDI+ paths filled and
// stroked at the end of a series' paint, on the same DC.
ARGB Opaque(COLORREF c) { return 0xFF000000u | (GetRValue8(c) << 16) | (GetGValue8(c) << 8) | GetBValue8(c); }

// Collects shapes in one GDI+ path per tone and puts nothing on the DC until Stroke or Fill is
// called. A painter therefore decides by the order of those calls what lies on top, whatever the
// order of the records. The object owns the paths and the graphics object.
class CSmoothPaths {
public:
    CSmoothPaths(CDC* dc, const CRect& clip)
    {
        // If GDI+ cannot attach to the DC, m_graphics stays null: shapes can still be added, but
        // Stroke and Fill then return without drawing.
        if (GdipCreateFromHDC(dc->GetSafeHdc(), &m_graphics) != Ok)
            m_graphics = nullptr;
        if (m_graphics != nullptr) {
            GdipSetSmoothingMode(m_graphics, SmoothingModeHighQuality);
            GdipSetClipRectI(m_graphics, clip.left, clip.top, clip.Width(), clip.Height(), CombineModeReplace);
        }
        for (GpPath*& path : paths)
            GdipCreatePath(FillModeWinding, &path);
    }
    ~CSmoothPaths()
    {
        for (GpPath* path : paths)
            GdipDeletePath(path);
        if (m_graphics != nullptr)
            GdipDeleteGraphics(m_graphics);
    }
    // Copying is barred because the destructor deletes raw GDI+ handles, and a copy would delete
    // them a second time.
    CSmoothPaths(const CSmoothPaths&) = delete;
    CSmoothPaths& operator=(const CSmoothPaths&) = delete;
    // The values index the paths array, and Count gives its size, so Count has to stay last when a
    // tone is added.
    enum Which { Down, Up, Neutral, Outline, Wick, Count };
    void Rect(Which w, double x, double y, double width, double height)
    {
        GdipAddPathRectangle(paths[w], static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
            static_cast<REAL>(height));
    }
    // Adds the segment as a figure of its own. Without the start and close calls GDI+ would join
    // it to the segment before it. A figure of two points encloses no area, so a later Fill of the
    // same path leaves it as stroked.
    void Line(Which w, double x1, double y1, double x2, double y2)
    {
        GdipStartPathFigure(paths[w]);
        GdipAddPathLine(paths[w], static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2),
            static_cast<REAL>(y2));
        GdipClosePathFigure(paths[w]);
    }
    // Outlines everything gathered in one path with a single pen. The width is in device pixels,
    // and the path is kept, so the same path can be filled or stroked again afterwards.
    void Stroke(Which w, COLORREF colour, double width)
    {
        GpPen* pen = nullptr;
        if (m_graphics == nullptr || GdipCreatePen1(Opaque(colour), static_cast<REAL>(width), UnitPixel, &pen) != Ok)
            return;
        GdipDrawPath(m_graphics, pen, paths[w]);
        GdipDeletePen(pen);
    }
    void Fill(Which w, COLORREF colour)
    {
        GpSolidFill* brush = nullptr;
        if (m_graphics == nullptr || GdipCreateSolidFill(Opaque(colour), &brush) != Ok)
            return;
        GdipFillPath(m_graphics, brush, paths[w]);
        GdipDeleteBrush(brush);
    }
    GpPath* paths[Count] = {};

private:
    GpGraphics* m_graphics = nullptr;
};

// The panel's rectangle without the price scale, which lies left when m_ScaleAlignment is 1 and
// right otherwise. The right margin stays inside the clip, unlike in PlotWidth.
CRect PlotClip(const CPriceChartCtrl& c, const CChartPanel& panel)
{
    const int left = c.m_ScaleAlignment == 1 ? c.m_ScaleWidth : 0;
    const int right = c.m_ScaleAlignment == 1 ? c.m_Width : c.m_Width - c.m_ScaleWidth;
    return CRect(left, static_cast<int>(panel.top), right, static_cast<int>(panel.bottom));
}

// A colour of -1, all bits set, means that the series has none of its own and takes the chart's.
COLORREF OrControl(COLORREF own, COLORREF control) { return own == static_cast<COLORREF>(-1) ? control : own; }

} // namespace

// ------------------------------------------------------------------ lines, volume

void DrawColumnLine(CDC* dc, const std::vector<PixelColumn>& columns, COLORREF colour, int width, bool smooth,
    GpPen* smoothPen)
{
    if (columns.empty())
        return;
    GpGraphics* graphics = nullptr;
    GpPath* path = nullptr;
    // When smoothing is off or GDI+ cannot attach to the DC, path stays null, and the loop below
    // draws plain GDI lines with the pen the caller has selected.
    if (smooth && GdipCreateFromHDC(dc->GetSafeHdc(), &graphics) == Ok) {
        GdipSetSmoothingMode(graphics, SmoothingModeHighQuality);
        GdipCreatePath(FillModeWinding, &path);
    }
    // Joins the mean values of neighbouring pixel columns, so many records falling on one pixel
    // give one point: a sum of 300 over a count of 3 is drawn at y 100. Each count must be above
    // zero. The loop bound is written as j + 1 because size() - 1 would wrap on an unsigned zero.
    for (size_t j = 0; j + 1 < columns.size(); ++j) {
        const double y1 = columns[j].sum / columns[j].count;
        const double y2 = columns[j + 1].sum / columns[j + 1].count;
        if (path != nullptr) {
            GdipStartPathFigure(path);
            GdipAddPathLine(path, static_cast<REAL>(columns[j].x), static_cast<REAL>(y1),
                static_cast<REAL>(columns[j + 1].x), static_cast<REAL>(y2));
        } else {
            dc->MoveTo(columns[j].x, static_cast<int>(y1));
            dc->LineTo(columns[j + 1].x, static_cast<int>(y2));
        }
    }
    // One column gives no segment to draw, so in the plain GDI case its mean is set as a single
    // pixel.
    if (columns.size() == 1 && path == nullptr)
        dc->SetPixel(columns[0].x, static_cast<int>(columns[0].sum / columns[0].count), colour);
    // A pen passed in belongs to the caller and is not deleted here. Otherwise a pen 1.75 times
    // the given width is made for this one call.
    if (path != nullptr && smoothPen != nullptr) {
        GdipDrawPath(graphics, smoothPen, path);
        GdipDeletePath(path);
    } else if (path != nullptr) {
        GpPen* pen = nullptr;
        if (GdipCreatePen1(Opaque(colour), static_cast<REAL>(width * 1.75), UnitPixel, &pen) == Ok) {
            GdipDrawPath(graphics, pen, path);
            GdipDeletePen(pen);
        }
        GdipDeletePath(path);
    }
    if (graphics != nullptr)
        GdipDeleteGraphics(graphics);
}

// Draws the small squares that show a selected series. The selection flag and the panel come from
// s, the heights from valueSeries, which lets a stock series place its marks on the closes.
void SelectionMarks(CDC* dc, const CSeries& s, const CPriceChartCtrl& c, const CSeries& valueSeries)
{
    if (!s.selected || s.panel == nullptr)
        return;
    const int n = static_cast<int>(valueSeries.displayRecords.size());
    const int visible = c.GetVisibleSpan();
    // R2_NOT inverts the pixels under the marks, so they show on any background without a colour
    // of their own. The old mode must be put back, or later GDI drawing would invert as well.
    const int oldRop = dc->SetROP2(R2_NOT);
    double lastMark = s.panel->RecordToX(visible - n, true);
    int p = 1;
    for (int i = c.m_FirstVisible; i < n && i < c.m_LastVisible; ++i, ++p) {
        const double v = valueSeries.displayRecords[i].value;
        const double x = s.panel->RecordToX(p);
        // Keeps the marks apart. After a mark at x 100, lastMark is 105, and the next one needs x
        // - 3 to reach 150, that is x of at least 153. Records without a drawable value are passed
        // over without moving lastMark.
        if (!IsDrawable(v) || x - 3 < lastMark + 45)
            continue;
        const double y = valueSeries.ValueToY(v);
        // The lower edge is held at the panel's bottom so that a mark does not run into the panel
        // below.
        dc->Rectangle(static_cast<int>(x - 3), static_cast<int>(y - 3), static_cast<int>(x + 5),
            static_cast<int>(std::min(y + 5, s.panel->bottom)));
        lastMark = x + 5;
    }
    dc->SetROP2(oldRop);
}


// The chart is taken from the panel's owner once, here. Without a panel it is null, which is why
// the painter and the mouse handlers test it before use.
CSeriesStandard::CSeriesStandard(const CString& name_, int type, CChartPanel* panel_)
    : CSeries(name_, type, 1, panel_), chart(panel_ != nullptr ? panel_->owner : nullptr)
{
}

// Paints the visible records in one pass, as bars for a volume series and as joined segments for
// the others. Plain GDI draws at once with the pen chosen for the record; in smooth mode the
// shapes go into tone paths that are put on the DC after the loop.
void CSeriesStandard::Paint(CDC* dc)
{
    if (!visible || displayRecords.empty() || chart == nullptr || panel == nullptr)
        return;
    CPriceChartCtrl& c = *chart;
    const int n = static_cast<int>(displayRecords.size());
    const int visibleCount = c.GetVisibleSpan();
    const BarMeasure bars = MeasureBars(PlotWidth(c), visibleCount, lineWidth);
    // The chart keeps the widest bar of its series, so the value is raised here and not simply
    // set.
    c.m_MaxBarWidth = std::max(c.m_MaxBarWidth, bars.width);
    const COLORREF up = OrControl(upColor, c.m_UpColor);
    const COLORREF down = OrControl(downColor, c.m_DownColor);
    CPen linePen, axisPen, upPen, downPen, wideUp, wideDown, wideLine;
    linePen.CreatePen(lineStyle, lineWidth, lineColor);
    axisPen.CreatePen(lineStyle, lineWidth, c.m_AxisColor);
    upPen.CreatePen(lineStyle, lineWidth, up);
    downPen.CreatePen(lineStyle, lineWidth, down);
    LOGBRUSH lb{BS_SOLID, up, 0};
    // A plain volume bar is one vertical line as thick as the bar. The flat end cap matters: a
    // round or square cap would carry the thick line past its value and past its base.
    wideUp.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, bars.width, &lb);
    lb.lbColor = down;
    wideDown.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, bars.width, &lb);
    lb.lbColor = lineColor;
    wideLine.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, bars.width, &lb);
    const bool volumeNamed = name.Find(L".vol") >= 0;
    CSeries* closeSib = nullptr;
    CSeries* openSib = nullptr;
    // Colouring volume by price needs both a close and an open sibling. If either is missing, the
    // loop falls back to comparing the series' own values.
    bool priceColouring = c.m_VolumeByPrice != 0 && volumeNamed;
    if (priceColouring) {
        closeSib = FindSiblingSeries(L"close");
        openSib = FindSiblingSeries(L"open");
        priceColouring = closeSib != nullptr && openSib != nullptr;
    }
    CPen* oldPen = dc->SelectObject(volumeNamed ? &wideLine : &linePen);
    // This leaves before BeginClip, so only the pen has to be restored. The pens are locals and
    // must not be destroyed while one of them is still selected into the DC.
    if (c.m_FirstVisible > n) {
        dc->SelectObject(oldPen);
        return;
    }
    const int end = std::min(n, c.m_LastVisible);
    // One negative value among the visible records moves the base of all bars from the scale
    // minimum to the zero line, so this has to be known before the first bar is drawn.
    bool negative = false;
    for (int i = std::max(0, c.m_FirstVisible); i < end; ++i) {
        const double v = displayRecords[i].value;
        if (IsDrawable(v) && v < 0)
            negative = true;
    }
    BeginClip(dc);
    const bool smooth = c.m_SmoothLines && c.m_AntiAliasedLines;
    std::unique_ptr<CSmoothPaths> paths;
    if (smooth)
        paths = std::make_unique<CSmoothPaths>(dc, PlotClip(c, *panel));
    CSmoothPaths::Which state = CSmoothPaths::Neutral;
    const CSeries* priceSeries = nullptr;
    if (priceColouring && !c.m_Panels.empty()) {
        // The first series of the top panel with a negative indicatorType is taken as the price
        // series; its type decides below how an unchanged close is coloured.
        for (CSeries* s : c.m_Panels[0]->seriesList) {
            if (s->indicatorType < 0) {
                priceSeries = s;
                break;
            }
        }
    }
    double prevX = panel->RecordToX(visibleCount - n, true);
    double prevY = IsDrawable(displayRecords[0].value) ? ValueToY(displayRecords[0].value) : qel::chart::kNullValue;
    const double zeroY = ValueToY(0);
    const double minY = ValueToY(scaleMin);
    int p = 1;
    for (int i = std::max(0, c.m_FirstVisible); i < c.m_LastVisible && i < n; ++i, ++p) {
        double x = panel->RecordToX(p);
        if (n == 1)
            x += SingleRecordShift(c);
        const double v = displayRecords[i].value;
        const double y = IsDrawable(v) ? ValueToY(v) : qel::chart::kNullValue;
        // When the view starts inside the data, prevY still holds the height of record 0. Taking
        // the current height makes the first segment flat instead of sloping from a record that is
        // out of view.
        if (i == c.m_FirstVisible && i != 0)
            prevY = y;
        const double prevValue = i > 0 ? displayRecords[i - 1].value : v;
        if (priceColouring && closeSib != nullptr) {
            const double close = closeSib->GetValueAt(i);
            // For i = 0 this asks for index -1, so both branches below test i before they rely on
            // the previous close.
            const double prevClose = closeSib->GetValueAt(i - 1);
            // Beside a price line or overlay an unchanged close gives a neutral bar. Beside other
            // price types there are two tones, and an unchanged close, like the first record,
            // counts as up.
            if (priceSeries != nullptr
                && (priceSeries->seriesType == kSeriesLine || priceSeries->seriesType == kSeriesOverlay)) {
                if (i == 0) {
                    dc->SelectObject(&wideLine);
                } else if (close > prevClose) {
                    dc->SelectObject(&wideUp);
                    state = CSmoothPaths::Up;
                } else if (close < prevClose) {
                    dc->SelectObject(&wideDown);
                    state = CSmoothPaths::Down;
                } else {
                    dc->SelectObject(&wideLine);
                    state = CSmoothPaths::Neutral;
                }
            } else {
                const bool down = i > 0 && close < prevClose;
                dc->SelectObject(down ? &wideDown : &wideUp);
                state = down ? CSmoothPaths::Down : CSmoothPaths::Up;
            }
        } else if (c.m_LineUpDown != 0 || upColor != static_cast<COLORREF>(-1)) {
            if (i == 0 || !IsDrawable(prevValue) || v == prevValue) {
                dc->SelectObject(volumeNamed ? &wideLine : &linePen);
                state = CSmoothPaths::Neutral;
            } else if (v > prevValue) {
                dc->SelectObject(volumeNamed ? &wideUp : &upPen);
                state = CSmoothPaths::Up;
            } else {
                dc->SelectObject(volumeNamed ? &wideDown : &downPen);
                state = CSmoothPaths::Down;
            }
        }
        if (seriesType == kSeriesVolume) {
            if (IsDrawable(v)) {
                const double barEnd = negative ? zeroY : minY;
                if (paths) {
                    // The bar is half a slot wide and centred on x: with halfSpacing 4 it runs
                    // from x - 2 to x + 2. The minimum and the absolute difference keep the height
                    // positive for negative values too, whose y lies below the zero line.
                    paths->Rect(state, x - bars.halfSpacing / 2, std::min(y, barEnd), bars.halfSpacing,
                        std::fabs(barEnd - y));
                    // The continue skips the end of the loop body, so the previous point has to be
                    // updated here as well.
                    prevX = x;
                    prevY = y;
                    continue;
                }
                dc->MoveTo(static_cast<int>(x), static_cast<int>(y));
                dc->LineTo(static_cast<int>(x), static_cast<int>(barEnd));
                if (!negative && c.m_DrawCandleBoxes) {
                    CPen* bar = dc->SelectObject(&axisPen);
                    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
                    const int w = bars.width;
                    // The right edge of a GDI rectangle is exclusive, and w % 2 makes up for the
                    // integer halving: for w = 5 the box runs from x - 2 to x + 3 and covers 5
                    // pixels.
                    dc->Rectangle(static_cast<int>(x) - w / 2, static_cast<int>(y),
                        static_cast<int>(x) + w / 2 + w % 2, static_cast<int>(barEnd));
                    dc->SelectObject(oldBrush);
                    dc->SelectObject(bar);
                }
            }
        } else {
            // With the scale on the left, a segment starting under it is shrunk to the current
            // point so that the line does not cross the scale.
            if (c.m_ScaleAlignment == 1 && prevX < c.m_ScaleWidth + 5) {
                prevX = x;
                prevY = y;
            }
            // After a record without a drawable value prevY is kNullValue, so the line breaks
            // there and starts again from the next record that has one.
            if (IsDrawable(v) && prevY != qel::chart::kNullValue) {
                if (paths) {
                    paths->Line(CSmoothPaths::Neutral, x, y, prevX, prevY);
                } else {
                    dc->MoveTo(static_cast<int>(x), static_cast<int>(y));
                    dc->LineTo(static_cast<int>(prevX), static_cast<int>(prevY));
                }
            }
        }
        prevX = x;
        prevY = y;
    }
    // The gathered shapes are drawn now, while the clip is still set. The box outlines come after
    // the fills, which would otherwise cover their inner half.
    if (paths) {
        paths->Stroke(CSmoothPaths::Neutral, lineColor, lineWidth);
        paths->Fill(CSmoothPaths::Down, down);
        paths->Fill(CSmoothPaths::Up, up);
        paths->Fill(CSmoothPaths::Neutral, lineColor);
        if (c.m_DrawCandleBoxes) {
            for (CSmoothPaths::Which w : {CSmoothPaths::Down, CSmoothPaths::Up, CSmoothPaths::Neutral})
                paths->Stroke(w, c.m_AxisColor, lineWidth);
        }
    }
    EndClip(dc);
    dc->SelectObject(oldPen);
}

void CSeriesStandard::DrawSelection(CDC* dc)
{
    if (chart != nullptr)
        SelectionMarks(dc, *this, *chart, *this);
}

// Handles a button press and returns true if the caller should add its names to the drag list. A
// hit is noted on the chart even for an unselected series, but only a selected one starts a drag,
// so a series has to be selected by an earlier click before it can be moved.
bool CSeries::StartDrag(bool hit)
{
    CPriceChartCtrl* c = Chart();
    if (c == nullptr || !hit)
        return false;
    c->m_SeriesHit = true;
    if (!selected)
        return false;
    c->m_SeriesMouseState = 3;
    c->ShowCursorNow(4216);
    return true;
}

// Handles a button release and returns true if the selection was worked on and the chart redrawn.
// A hit makes this the sole selected series; a miss drops this series from the selection, and does
// nothing more if no object is selected.
bool CSeries::FollowRelease(bool hit, int typeCode)
{
    CPriceChartCtrl* c = Chart();
    if (c == nullptr)
        return false;
    // This must come before the selection changes, because the event goes out for a series that
    // was already selected when the button was released.
    if (selected)
        c->NotifyObjectEvent(typeCode, name, 0);
    if (hit) {
        c->UnselectAll();
        selected = true;
    } else {
        if (c->GetSelectedCount() < 1)
            return false;
        selected = false;
    }
    if (panel != nullptr)
        panel->Invalidate();
    c->Redraw();
    return true;
}

void CSeries::ReportRightClick()
{
    if (selected && Chart() != nullptr)
        Chart()->NotifyRightClick(seriesType, name);
}

void CSeriesStandard::OnLButtonDown(CPoint point)
{
    double y = 0;
    if (chart != nullptr && StartDrag(HitAt(point, &y)))
        chart->m_DragSeriesNames.push_back(name);
}

// Switches m_SeriesMouseState between 1 and 2 as the mouse enters and leaves a selected series.
// Other states, such as the 3 set by StartDrag, are left alone, so hovering does not disturb a
// drag that is under way.
void CSeries::FollowHover(CPoint point)
{
    CPriceChartCtrl* c = Chart();
    if (c == nullptr || displayRecords.empty() || c->m_PlacingObject || c->m_PlacingLineStudy || c->m_SelectingData
        || !selected)
        return;
    double y = 0;
    if (HitAt(point, &y)) {
        if (c->m_SeriesMouseState == 1) {
            c->m_SeriesMouseState = 2;
            c->m_Cursor = 4209;
        }
    } else if (c->m_SeriesMouseState == 2) {
        c->m_SeriesMouseState = 1;
    }
}

void CSeriesStandard::OnMouseMove(CPoint point) { FollowHover(point); }

void CSeriesStandard::OnLButtonDblClk(CPoint point)
{
    if (!selected || chart == nullptr || ownerName.IsEmpty())
        return;
    // An indicator's further output line passes the double click to it.
    if (CSeries* producer = chart->FindSeriesByName(ownerName)) {
        // Selected first, because a double click handler such as this one ignores a series that is
        // not selected.
        producer->selected = true;
        producer->OnLButtonDblClk(point);
    }
}

void CSeriesStandard::OnLButtonUp(CPoint point)
{
    if (!selectable || !visible || displayRecords.empty() || chart == nullptr)
        return;
    double y = 0;
    // The event carries kSeriesLine for every series of this class, volume included, whereas
    // CSeriesStock passes its own seriesType.
    FollowRelease(HitAt(point, &y), kSeriesLine);
}

void CSeriesStandard::OnRButtonUp(CPoint) { ReportRightClick(); }

// ------------------------------------------------------------------ bars, candles

CSeriesStock::CSeriesStock(const CString& name_, int type, CChartPanel* panel_)
    : CSeries(name_, type, 4, panel_), chart(panel_ != nullptr ? panel_->owner : nullptr)
{
}

// Runs for the open, high, low and close series alike. Each stores the tick width for itself and
// the chart, then all but the ".close" series return, so the price is drawn once. The close series
// fetches its siblings in the method that draws.
void CSeriesStock::Paint(CDC* dc)
{
    if (!visible || displayRecords.empty() || chart == nullptr || panel == nullptr)
        return;
    CPriceChartCtrl& c = *chart;
    const int visibleCount = c.GetVisibleSpan();
    const int gap = c.m_PeriodCode;
    // Half the distance between the last two visible records, less half the gap, in at most 20
    // pixels. Records 12 pixels apart with a gap of 3 give 6 - 1 = 5, since gap / 2 is an integer
    // division. With no visible records the earlier width is kept.
    if (visibleCount >= 2)
        tickHalfWidth = (panel->RecordToX(visibleCount) - panel->RecordToX(visibleCount - 1)) * 0.5 - gap / 2;
    else if (visibleCount == 1)
        tickHalfWidth = PlotWidth(c) / 3;
    if (tickHalfWidth > 20)
        tickHalfWidth = 20;
    c.m_HalfBarWidth = tickHalfWidth;
    c.m_BarWidth = std::min(20.0, tickHalfWidth * 2);
    c.m_MaxBarWidth = std::max(c.m_MaxBarWidth, static_cast<int>(tickHalfWidth));
    if (name.Find(L".close") < 0)
        return;
    if (c.m_PriceStyle != 0) {
        // Every style code 1 to 8 draws itself, for this paint only.
        if (std::unique_ptr<CPriceStyle> style = MakePriceStyle(c.m_PriceStyle)) {
            style->Init(&c, this);
            style->Paint(dc);
        }
        return;
    }
    // The boxes invert the pixels they cover, so they go first and the bars or candles drawn over
    // them keep their own colours.
    if (c.m_DarvasBoxes != 0)
        PaintDarvasBoxes(dc);
    if (seriesType == kSeriesCandle)
        PaintCandles(dc);
    else
        PaintBars(dc);
}

// Draws a high-low stroke per record with the close as a tick to the right. For kSeriesStock with
// an open sibling there is also an open tick to the left and a colour by direction; other types
// use the line pen. Missing or empty high or low series mean that nothing is drawn.
void CSeriesStock::PaintBars(CDC* dc)
{
    CPriceChartCtrl& c = *chart;
    CSeries* open = FindSiblingSeries(L"open");
    CSeries* high = FindSiblingSeries(L"high");
    CSeries* low = FindSiblingSeries(L"low");
    if (high == nullptr || low == nullptr || high->displayRecords.empty() || low->displayRecords.empty())
        return;
    CPen linePen, upPen, downPen;
    linePen.CreatePen(lineStyle, lineWidth, lineColor);
    upPen.CreatePen(lineStyle, lineWidth, OrControl(upColor, c.m_UpColor));
    downPen.CreatePen(lineStyle, lineWidth, OrControl(downColor, c.m_DownColor));
    CPen* oldPen = dc->SelectObject(&linePen);
    BeginClip(dc);
    const int n = static_cast<int>(displayRecords.size());
    const bool withOpen = open != nullptr && seriesType == kSeriesStock;
    int p = 1;
    for (int i = std::max(0, c.m_FirstVisible); i < n && i < c.m_LastVisible; ++i, ++p) {
        const double h = high->GetValueAt(i) , l = low->GetValueAt(i), cl = displayRecords[i].value;
        if (!IsDrawable(h) || !IsDrawable(l) || !IsDrawable(cl))
            continue;
        const double o = withOpen ? open->GetValueAt(i) : qel::chart::kNullValue;
        if (withOpen)
            dc->SelectObject(IsDrawable(o) && o > cl ? &downPen : &upPen);
        else
            dc->SelectObject(&linePen);
        double x = panel->RecordToX(p);
        if (n == 1)
            x += SingleRecordShift(c);
        const int xi = static_cast<int>(x);
        if (h != l) {
            dc->MoveTo(xi, static_cast<int>(ValueToY(h)));
            dc->LineTo(xi, static_cast<int>(ValueToY(l)));
        }
        if (withOpen && IsDrawable(o)) {
            dc->MoveTo(xi, static_cast<int>(ValueToY(o)));
            dc->LineTo(static_cast<int>(x - tickHalfWidth), static_cast<int>(ValueToY(o)));
        }
        dc->MoveTo(xi, static_cast<int>(ValueToY(cl)));
        dc->LineTo(static_cast<int>(x + tickHalfWidth), static_cast<int>(ValueToY(cl)));
    }
    EndClip(dc);
    dc->SelectObject(oldPen);
}

// Fills a candle body with a gradient and a top edge in the plain colour, or with the flat colour
// if it is at most one pixel wide. The wider case leaves linePen selected in the DC, so the caller
// must select its own pen again before further strokes, as PaintCandles does for each candle.
void CSeriesStock::GradientBody(CDC* dc, const CRect& rect, COLORREF color, CPen* linePen)
{
    if (rect.Width() <= 1) {
        dc->Rectangle(&rect);
        dc->FillSolidRect(&rect, color);
        return;
    }
    dc->SelectObject(linePen);
    DrawVerticalGradientBars(dc, color, CRect(rect.left, rect.top, rect.right - 1, rect.bottom));
    CPen top;
    top.CreatePen(PS_SOLID, 1, color);
    CPen* old = dc->SelectObject(&top);
    dc->MoveTo(rect.left, rect.top);
    dc->LineTo(rect.right, rect.top);
    dc->SelectObject(old);
}

// Draws a wick and a body per record. The four price series are read by the same index without a
// bounds check, so nothing is drawn unless all of them have the same number of records.
void CSeriesStock::PaintCandles(CDC* dc)
{
    CPriceChartCtrl& c = *chart;
    CSeries* open = FindSiblingSeries(L"open");
    CSeries* high = FindSiblingSeries(L"high");
    CSeries* low = FindSiblingSeries(L"low");
    const size_t n = displayRecords.size();
    if (open == nullptr || high == nullptr || low == nullptr || open->displayRecords.size() != n
        || high->displayRecords.size() != n || low->displayRecords.size() != n)
        return;
    const COLORREF up = OrControl(upColor, c.m_UpColor);
    const COLORREF down = OrControl(downColor, c.m_DownColor);
    CPen linePen, axisPen, upPen, downPen;
    linePen.CreatePen(lineStyle, lineWidth, lineColor);
    axisPen.CreatePen(lineStyle, lineWidth, c.m_AxisColor);
    upPen.CreatePen(lineStyle, lineWidth, up);
    downPen.CreatePen(lineStyle, lineWidth, down);
    int half = static_cast<int>(std::ceil(tickHalfWidth * 0.75));
    c.m_MaxBarWidth = std::max(c.m_MaxBarWidth, half);
    CPen* oldPen = dc->SelectObject(&linePen);
    BeginClip(dc);
    const bool smooth = c.m_SmoothLines && c.m_AntiAliasedLines;
    std::unique_ptr<CSmoothPaths> paths;
    if (smooth)
        paths = std::make_unique<CSmoothPaths>(dc, PlotClip(c, *panel));
    // Smooth bodies are used only while no down outline colour is set; otherwise bodies are drawn
    // in whole pixels, to match the frame put around them.
    const bool noDownOutline = c.m_DownOutlineColor == static_cast<COLORREF>(-1);
    const int visibleCount = std::max(1, c.GetVisibleSpan());
    const double quarter = static_cast<double>(PlotWidth(c)) / visibleCount * 0.25;
    // The body reaches a quarter of a slot to either side, at least one pixel. With 800 pixels and
    // 100 records b is 2, and the body covers xi - 2 to xi + 2, 5 pixels. The smooth body uses the
    // unrounded quarter and is 4 wide.
    const int b = std::max(static_cast<int>(static_cast<double>(PlotWidth(c)) / visibleCount * 0.25), 1);
    const int gap = c.m_PeriodCode;
    auto axisOutline = [&](const CRect& body) {
        CPen* before = dc->SelectObject(&axisPen);
        CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
        dc->Rectangle(&body);
        dc->SelectObject(oldBrush);
        dc->SelectObject(before);
    };
    int p = 1;
    for (int i = std::max(0, c.m_FirstVisible); i < c.m_LastVisible && i < static_cast<int>(n); ++i, ++p) {
        const double o = open->displayRecords[i].value, h = high->displayRecords[i].value,
                     l = low->displayRecords[i].value, cl = displayRecords[i].value;
        if (!IsDrawable(o) || !IsDrawable(h) || !IsDrawable(l) || !IsDrawable(cl))
            continue;
        half = CandleHalfWidth(half, gap);
        double x = panel->RecordToX(p);
        if (n == 1)
            x += SingleRecordShift(c);
        const double yHigh = ValueToY(h), yLow = ValueToY(l);
        if (!FitsPixel(x) || !FitsPixel(yHigh) || !FitsPixel(yLow))
            continue; // a candle the scale cannot place is not drawn
        const int xi = static_cast<int>(x);
        int yH = static_cast<int>(yHigh);
        const int yL = static_cast<int>(yLow);
        // A high and low that fall on the same pixel would give a wick without length, so it is
        // stretched two pixels upwards.
        if (yH == yL)
            yH = yL - 2;
        const CSmoothPaths::Which tone = o < cl ? CSmoothPaths::Up : (o > cl ? CSmoothPaths::Down : CSmoothPaths::Neutral);
        if (c.m_DrawCandleBoxes)
            dc->SelectObject(&axisPen);
        else
            dc->SelectObject(o < cl ? &upPen : (o > cl ? &downPen : &linePen));
        // With candle boxes on, the wicks get a path of their own because they are stroked in the
        // axis colour; otherwise they share the path and colour of their candle's tone.
        if (paths)
            paths->Line(c.m_DrawCandleBoxes ? CSmoothPaths::Wick : tone, x, yH, x, yL);
        else if (h != l) {
            dc->MoveTo(xi, yH);
            dc->LineTo(xi, yL);
        }
        int yO = static_cast<int>(ValueToY(o));
        int yC = static_cast<int>(ValueToY(cl));
        if (o != cl) {
            const bool isDown = o > cl;
            // The higher price has the smaller y, so the open is the top of a falling candle and
            // the close the top of a rising one.
            int t = isDown ? yO : yC;
            int bt = isDown ? yC : yO;
            // Keeps small bodies visible: a body from 100 to 101 becomes 100 to 103.
            if (bt - t < 3)
                bt += 2;
            const CRect body(xi - b, t, xi + b + 1, bt);
            const COLORREF colour = isDown ? down : up;
            if (c.m_ThreeDStyle) {
                GradientBody(dc, body, colour, &linePen);
            } else if (paths && noDownOutline) {
                paths->Rect(tone, x - quarter, body.top, 2 * quarter, body.Height());
                paths->Rect(CSmoothPaths::Outline, x - quarter, body.top, 2 * quarter, body.Height());
            } else {
                dc->FillSolidRect(&body, colour);
                if (c.m_DrawCandleBoxes)
                    axisOutline(body);
            }
            const COLORREF outline = isDown ? c.m_DownOutlineColor : c.m_UpOutlineColor;
            // -1 means no outline in either direction. For rising candles 0x00FF00FF also counts
            // as none, while a falling candle would be framed in it.
            if (outline != static_cast<COLORREF>(-1) && (isDown || outline != 0x00FF00FF)) {
                CBrush frame;
                frame.CreateSolidBrush(outline);
                dc->FrameRect(&body, &frame);
            }
        } else {
            // A doji: a body at least one pixel tall in the axis colour.
            const int t = std::min(yC, yO);
            const int bt = std::max(yC, yO) == t ? t + 1 : std::max(yC, yO);
            const CRect body(xi - b, t, xi + b + 1, bt);
            if (c.m_ThreeDStyle || !paths) {
                GradientBody(dc, body, c.m_AxisColor, &linePen);
            } else if (noDownOutline) {
                paths->Rect(CSmoothPaths::Neutral, x - quarter, body.top, 2 * quarter, body.Height());
                paths->Rect(CSmoothPaths::Outline, x - quarter, body.top, 2 * quarter, body.Height());
            } else {
                CBrush frame;
                frame.CreateSolidBrush(c.m_AxisColor);
                dc->FrameRect(&body, &frame);
                if (c.m_DrawCandleBoxes)
                    axisOutline(body);
            }
        }
    }
    // The order decides what shows. Wicks and edges are stroked first, the fills then hide the
    // part of the wick behind the body, and the box outlines go on top of the fills.
    if (paths) {
        paths->Stroke(CSmoothPaths::Down, down, 1);
        paths->Stroke(CSmoothPaths::Up, up, 1);
        paths->Stroke(CSmoothPaths::Neutral, c.m_AxisColor, 1);
        if (c.m_DrawCandleBoxes)
            paths->Stroke(CSmoothPaths::Wick, c.m_AxisColor, lineWidth);
        paths->Fill(CSmoothPaths::Down, down);
        paths->Fill(CSmoothPaths::Up, up);
        paths->Fill(CSmoothPaths::Neutral, lineColor);
        if (c.m_DrawCandleBoxes)
            paths->Stroke(CSmoothPaths::Outline, c.m_AxisColor, lineWidth);
    }
    EndClip(dc);
    dc->SelectObject(oldPen);
}

// Follows the visible records with a small state machine: T is the top of the current box, B its
// bottom, L the position where it began, and s the step reached. States 1 and 2 settle the top, 3
// and 4 the bottom, and 5 is a finished box waiting for a high above T or a low below B. Records
// with an undrawable high, low or close leave the state as it is.
void CSeriesStock::PaintDarvasBoxes(CDC* dc)
{
    CPriceChartCtrl& c = *chart;
    CSeries* high = FindSiblingSeries(L"high");
    CSeries* low = FindSiblingSeries(L"low");
    if (high == nullptr || low == nullptr)
        return;
    BeginClip(dc);
    CBrush breakout, openBox;
    breakout.CreateSolidBrush(0x00FF0000);
    openBox.CreateSolidBrush(0x00FF7364);
    const int n = static_cast<int>(displayRecords.size());
    int s = 0, L = 0, h = 0;
    double T = 0, B = -1;
    bool haveBottom = false; // B holds a low of the current box (lows may be negative)
    auto drawBox = [&](int fromP, int toP, CBrush* brush, int extra) {
        const CRect r(static_cast<int>(panel->RecordToX(fromP)), static_cast<int>(ValueToY(T)),
            static_cast<int>(panel->RecordToX(toP)) + extra, static_cast<int>(ValueToY(B)));
        CBrush* oldBrush = dc->SelectObject(brush);
        dc->PatBlt(r.left, r.top, r.Width(), r.Height(), DSTINVERT);
        dc->SelectObject(oldBrush);
        dc->Draw3dRect(&r, 0x00F0F0F0, 0x00969696);
        // The band under the box reaches down to B less its m_DarvasPct share: a bottom of 50 and
        // a share of 0.02 give 49. For a negative B the result lies above the bottom, and the loop
        // draws no rows.
        const int bandBottom = static_cast<int>(ValueToY(B - B * c.m_DarvasPct));
        const int rows = std::max(1, bandBottom - r.bottom);
        for (int y = r.bottom; y < bandBottom; ++y)
            dc->FillSolidRect(r.left, y, r.Width(), 1, BlendColor(0x00FFFFFF, 0x000000FF, double(y - r.bottom) / rows));
    };
    int p = 1;
    for (int i = std::max(0, c.m_FirstVisible); i < n && i < c.m_LastVisible; ++i, ++p) {
        const double hi = high->GetValueAt(i), lo = low->GetValueAt(i), cl = displayRecords[i].value;
        if (!IsDrawable(hi) || !IsDrawable(lo) || !IsDrawable(cl))
            continue;
        bool again = true;
        // A record that closes a box is run a second time, so that it also opens the next one;
        // state 0 does not ask for another run, so the loop ends.
        while (again) {
            again = false;
            const bool newHigh = hi > T;
            const bool lowerLow = haveBottom && lo < B;
            switch (s) {
            // High and low pairs of 10/8, 9/7, 9/7.5, 9/7.5 and 11/9 go as follows: the first sets
            // T to 10, the second B to 7, the third leads to state 4, the fourth to 5, and the
            // fifth breaks the top, draws the box from 1 to 5 and starts a new one with T = 11.
            case 0: L = p, T = hi, B = -1, haveBottom = false, s = 2; break;
            case 1:
                if (newHigh)
                    T = hi;
                else
                    s = 2;
                break;
            case 2:
                if (newHigh)
                    T = hi, s = 1;
                else
                    B = lo, h = i, haveBottom = true, s = 3;
                break;
            case 3:
                if (newHigh)
                    T = hi, s = 1;
                else if (lowerLow)
                    B = lo, h = i;
                else
                    s = 4;
                break;
            case 4:
                if (newHigh) {
                    T = hi, s = 1;
                    break;
                }
                // A lower low before the box is finished moves the bottom and sends the machine
                // back to state 3, so the new bottom has to hold again.
                if (lowerLow) {
                    B = lo, h = i, s = 3;
                    break;
                }
                [[fallthrough]];
            case 5:
                if (lowerLow || newHigh) {
                    drawBox(L, p, &breakout, 0);
                    s = 0;
                    again = true;
                } else {
                    s = 5;
                }
                break;
            }
        }
    }
    // The records end with a box still open. Here p is one past the last position, hence p - 1. A
    // finished box is drawn like a broken one; an unfinished one needs a known bottom and is made
    // two pixels wider.
    if (s == 5)
        drawBox(L, p - 1, &breakout, 0);
    else if (h >= 1 && haveBottom)
        drawBox(L, p - 1, &openBox, 2);
    EndClip(dc);
}

// The marks sit on the closes, whichever of the four series is selected. Price styles 1 to 3 show
// none.
void CSeriesStock::DrawSelection(CDC* dc)
{
    if (chart == nullptr || (chart->m_PriceStyle >= 1 && chart->m_PriceStyle <= 3))
        return;
    CSeries* close = name.Find(L".close") >= 0 ? this : FindSiblingSeries(L"close");
    if (close != nullptr)
        SelectionMarks(dc, *this, *chart, *close);
}

// Tells whether the point lies on the price bar under the mouse. The close series answers for the
// whole bar with 10 pixels to spare: with the high at y 120 and the low at 160, y from 111 to 169
// hits. The other series test their own line through HitAt.
bool CSeriesStock::HitBand(CPoint point) const
{
    if (chart == nullptr || panel == nullptr)
        return false;
    const double pos = panel->XToRecord(point.x);
    // The sign is tested before the cast, which cuts towards zero and would turn -0.5 into record
    // 0.
    const int index = pos < 0 ? -1 : static_cast<int>(pos) + chart->m_FirstVisible;
    if (index < 0 || index >= static_cast<int>(displayRecords.size()))
        return false;
    const CSeries* high = FindSiblingSeries(L"high");
    const CSeries* low = FindSiblingSeries(L"low");
    if (name.Find(L".close") >= 0 && high != nullptr && low != nullptr) {
        const double yH = ValueToY(high->GetValueAt(index)), yL = ValueToY(low->GetValueAt(index));
        return point.y > yH - 10 && point.y < yL + 10;
    }
    double y = 0;
    return HitAt(point, &y);
}

void CSeriesStock::OnLButtonDown(CPoint point)
{
    if (chart == nullptr || !StartDrag(HitBand(point)))
        return;
    // All four price series join the drag list, whichever was pressed, so that they move together.
    for (const wchar_t* w : {L"open", L"high", L"low", L"close"}) {
        if (CSeries* s = FindSiblingSeries(w))
            chart->m_DragSeriesNames.push_back(s->name);
    }
}

void CSeriesStock::OnMouseMove(CPoint point) { FollowHover(point); }

void CSeriesStock::OnLButtonUp(CPoint point)
{
    if (!selectable || !visible || displayRecords.empty() || chart == nullptr)
        return;
    const bool hit = HitBand(point);
    // A false result means the selection was left as it was, so the panel's active series must
    // stay too. After a miss it is cleared only if it is this series, which keeps another series'
    // claim intact.
    if (!FollowRelease(hit, seriesType))
        return;
    // The price series taken by the click labels the scale with its own range.
    if (hit)
        panel->activeSeries = this;
    else if (panel->activeSeries == this)
        panel->activeSeries = nullptr;
}

void CSeriesStock::OnRButtonUp(CPoint) { ReportRightClick(); }
