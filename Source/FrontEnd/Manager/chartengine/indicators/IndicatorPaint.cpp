// An indicator's drawing and its answers to the panel's mouse events.
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/indicators/Indicator.h"

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Gdiplus.h"

#include <algorithm>

#include <cmath>
#include <type_traits>
#include <vector>

using qel::chart::IsDrawable;
using qel::chart::kNullValue;

namespace {

// Draws an indicator's calculated records on its panel and turns mouse events on its line into
// hover, selection, drag and dialog requests. Paint walks the visible part of displayRecords once:
// bars and up/down segments are drawn during the walk, while an ordinary line is gathered in pixel
// columns and drawn after it. The move, press and release handlers share HitAt as their test and
// do nothing while displayRecords is empty. They pass their state on through fields of the
// control, such as m_SeriesMouseState and m_DragSeriesNames.
bool IsHistogramType(int type) { return type >= 62 && type <= 64; }

} // namespace

void CIndicator::Paint(CDC* dc)
{
    CPriceChartCtrl* c = Chart();
    if (!visible || displayRecords.empty() || c == nullptr || panel == nullptr || c->GetVisibleRecordCount() <= 0)
        return;
    const int n = static_cast<int>(displayRecords.size());
    // m_FirstVisible is a zero-based start into displayRecords, so a shorter list has nothing on
    // screen. Returning before a pen is selected leaves dc as it was.
    if (n < c->m_FirstVisible)
        return;
    const COLORREF up = upColor == static_cast<COLORREF>(-1) ? c->m_UpColor : upColor;
    const COLORREF down = downColor == static_cast<COLORREF>(-1) ? c->m_DownColor : downColor;
    CPen upPen, downPen, linePen;
    upPen.CreatePen(lineStyle, lineWidth, up);
    downPen.CreatePen(lineStyle, lineWidth, down);
    linePen.CreatePen(lineStyle, lineWidth, lineColor);
    CPen* oldPen = dc->SelectObject(&linePen);
    if (SmoothPen != nullptr) {
        SetSmoothPenColor();
        GdipSetPenWidth(SmoothPen, static_cast<REAL>(lineWidth * 1.75));
        GdipSetPenDashStyle(SmoothPen, static_cast<GpDashStyle>(std::clamp(lineStyle, 0, 4)));
    }

    // These two types use a fixed scale of 0 to 100, set only when the panel has another one, with
    // guide lines at 70 and 30. Type 56 takes its levels from slots 5 and 6 of paramKindList
    // instead, with 0 for a slot the list lacks.
    if (indicatorType == 54 || indicatorType == 56) {
        if (panel->maxValue != 100 || panel->minValue != 0)
            c->SetPanelScale(panel->index, 100, 0);
        double high = 70, low = 30;
        if (indicatorType == 56) {
            high = paramKindList.size() > 5 ? paramKindList[5] : 0;
            low = paramKindList.size() > 6 ? paramKindList[6] : 0;
        }
        CPen guide;
        guide.CreatePen(PS_SOLID, lineWidth, ToneTowardGray(lineColor, 0.75));
        dc->SelectObject(&guide);
        const int left = c->m_ScaleAlignment == 1 ? c->m_ScaleWidth : 0;
        const int right = c->m_ScaleAlignment == 1 ? c->m_Width : c->m_Width - c->m_ScaleWidth;
        for (double level : {high, low}) {
            const int y = static_cast<int>(ValueToY(level));
            dc->MoveTo(left, y);
            dc->LineTo(right, y);
        }
        // The guide pen goes out of scope with this block, so it must not stay selected.
        dc->SelectObject(&linePen);
    }

    BeginClip(dc);
    const int visibleCount = c->GetVisibleRecordCount();
    // A quarter of one record's slot: a width of 1000 less a scale of 60 and a margin of 40 leaves
    // 900 pixels, so 90 records get 10 each and the offset is 2.5.
    const double offset = (c->m_Width - c->m_ScaleWidth - c->m_RightMargin) / static_cast<double>(visibleCount) * 0.25;
    const bool upDown = c->m_LineUpDown != 0 || upColor != static_cast<COLORREF>(-1);
    const bool line = seriesType == kSeriesIndicator || seriesType == kSeriesLine || seriesType == kSeriesOverlay;
    const bool histogram = IsHistogramType(indicatorType);
    double prevX = panel->RecordToX(visibleCount - n, true);
    double prevY = IsDrawable(displayRecords[0].value) ? ValueToY(displayRecords[0].value) : kNullValue;
    const double zeroY = ValueToY(0);
    // The line's pixel columns: the sum and count of the y values falling on each.
    std::vector<PixelColumn>& columns = m_Columns;
    columns.clear();
    YMap linear{};
    const bool isLinear = LinearYMap(&linear);
    CChartPanel::XMap xs{};
    const bool plainX = panel->LinearXMap(&xs);
    // The control's settings, read once: the loop's writes cannot change them.
    const int end = std::min(c->m_LastVisible, n);
    const bool scaleLeft = c->m_ScaleAlignment == 1;
    const double scaleEdge = c->m_ScaleWidth + 5;
    const bool segments = c->m_LineUpDown != 0;
    const ChartRecord* values = displayRecords.data();
    // Plain: a line of columns over linear mappings, the loop free of calls
    // but the column's.
    const auto walk = [&](auto plain) {
        // The plain walk leaves out pens, bars and segments at compile time. A new style added to
        // this loop must also be ruled out in the condition below that picks the plain walk.
        constexpr bool kPlain = decltype(plain)::value;
        int k = 1;
        // k counts places on the screen from 1, i indexes displayRecords from 0: with
        // m_FirstVisible at 100, values[100] is drawn at place 1.
        int i = std::max(0, c->m_FirstVisible);
        for (; i < end; ++i, ++k) {
            const double x = (kPlain || plainX ? xs(k) : panel->RecordToX(k)) + offset;
            const double v = values[i].value;
            const double y = IsDrawable(v) ? (kPlain || isLinear ? linear(v) : ValueToY(v)) : kNullValue;
            if (!kPlain && upDown) {
                const double before = i > 0 ? values[i - 1].value : v;
                if (i == 0 || v == before)
                    dc->SelectObject(&linePen);
                else
                    dc->SelectObject(v > before ? &upPen : &downPen);
            }
            if (!kPlain && histogram) {
                if (y != kNullValue) {
                    dc->MoveTo(static_cast<int>(x), static_cast<int>(y));
                    dc->LineTo(static_cast<int>(x), static_cast<int>(zeroY));
                }
            } else if (!kPlain && seriesType == kSeriesVolume) {
                if (y != kNullValue && prevY != kNullValue) {
                    dc->MoveTo(static_cast<int>(x), static_cast<int>(y));
                    dc->LineTo(static_cast<int>(x), static_cast<int>(prevY));
                }
            } else if (kPlain || line) {
                // With the scale on the left, a segment that would start under it shrinks to a
                // point at x instead of crossing the scale.
                if (scaleLeft && prevX < scaleEdge) {
                    prevX = x;
                    prevY = y;
                }
                if (y != kNullValue) {
                    if (!kPlain && segments) {
                        // After a gap there is no point to come from.
                        if (prevY != kNullValue) {
                            dc->MoveTo(static_cast<int>(x), static_cast<int>(y));
                            dc->LineTo(static_cast<int>(prevX), static_cast<int>(prevY));
                        }
                    } else {
                        AddToColumn(columns, ColumnOf(x), y);
                    }
                }
            }
            prevX = x;
            // A null record leaves kNullValue here, so the next segment or volume stroke does not
            // start from the gap.
            prevY = y;
        }
    };
    if (isLinear && plainX && !upDown && !histogram && seriesType != kSeriesVolume && line && !segments)
        walk(std::true_type{});
    else
        walk(std::false_type{});
    // The columns collected are drawn also when the records end early.
    if (line && c->m_LineUpDown == 0)
        DrawColumnLine(dc, columns, lineColor, lineWidth, c->m_SmoothLines && c->m_AntiAliasedLines, SmoothPen);
    EndClip(dc);
    // The local pens must not be selected any more when they are destroyed on return.
    dc->SelectObject(oldPen);
}

void CIndicator::DrawSelection(CDC* dc)
{
    if (CPriceChartCtrl* c = Chart(); c != nullptr && !displayRecords.empty())
        SelectionMarks(dc, *this, *c, *this);
}

void CIndicator::OnMouseMove(CPoint point)
{
    CPriceChartCtrl* c = Chart();
    if (c == nullptr || displayRecords.empty() || c->m_PlacingObject || c->m_PlacingLineStudy || c->m_SelectingData)
        return;
    double y = 0;
    const bool hit = HitAt(point, &y);
    // An unselected line stays in state 1 and reports each move over it; a selected one goes to
    // state 2 below and reports again only after the pointer has left it.
    if (hit && c->m_SeriesMouseState == 1)
        c->NotifyObjectHover(name);
    if (!selected)
        return;
    if (hit && c->m_SeriesMouseState == 1) {
        c->m_SeriesMouseState = 2;
        c->m_Cursor = 4209;
    } else if (!hit && c->m_SeriesMouseState == 2) {
        c->m_SeriesMouseState = 1;
    }
}

void CIndicator::OnLButtonDown(CPoint point)
{
    CPriceChartCtrl* c = Chart();
    double y = 0;
    if (c == nullptr || displayRecords.empty())
        return;
    const bool hit = HitAt(point, &y);
    // A press on the line is a drag gesture for the line studies' release.
    if (hit)
        c->m_LineStudyDragging = true;
    if (StartDrag(hit))
        c->m_DragSeriesNames.push_back(name);
}

void CIndicator::OnLButtonUp(CPoint point)
{
    if (!selectable || !visible || displayRecords.empty() || Chart() == nullptr)
        return;
    double y = 0;
    const bool hit = HitAt(point, &y);
    // Comes before selected is read, so the notice goes by the selection as the release leaves it.
    FollowRelease(hit, kSeriesIndicator);
    if (hit && selected)
        Chart()->NotifyObjectSelected(name);
}

void CIndicator::OnRButtonUp(CPoint) { ReportRightClick(); }

void CIndicator::OnLButtonDblClk(CPoint)
{
    CPriceChartCtrl* c = Chart();
    if (!selected || c == nullptr)
        return;
    if (paramsConfirmed) {
        // Type 19 has two more series. Their present colours are read back into the fields from
        // which CIndicatorMACD::ApplyOutputColors sets them, before PrepareParameters runs, so a
        // colour changed on the series itself is not lost.
        if (indicatorType == 19) {
            extraColor1 = c->GetSeriesColor(name + L" Histogram");
            extraColor2 = c->GetSeriesColor(name + L" Signal");
        }
        DialogActive = false;
        dialogRequested = true;
        PrepareParameters();
    }
    c->NotifyObjectDblClick(name);
}
