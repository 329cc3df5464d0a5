// The chart control's mouse and tool events: the cross-hair and its value
// boxes, scrolling and scaling by the axis strips, section borders, the
// time band, horizontal-line tools and trend lines snapped to whole bars.
#include "FrontEnd/Chart/ChartView.h"

#include "FrontEnd/Chart/ChartResource.h"
#include "Platform/Gui/Dc.h"

#include <algorithm>
#include <cmath>

namespace {

// The whole percentage of the plot's height at y, from its top.
int PercentOfPlot(const CRect& plot, int y)
{
    // A plot with no height yet has no percentages, and dividing by it would fail, so 0 is
    // returned.
    if (plot.Height() <= 0)
        return 0;
    // The 0.005 rounds to the nearest percent before the cast truncates: with the top at 0 and a
    // height of 400, y = 151 is 37.75 percent and gives 38. A y outside the plot gives values
    // under 0 or over 100, so the caller has to clamp.
    return static_cast<int>((static_cast<double>(y - plot.top) / plot.Height() + 0.005) * 100);
}

} // namespace

// The branches run in order of precedence: a line or band mode or a section drag takes the move
// and returns, then come the border hover, a held line, an axis drag and at last the cross-hair.
// The corner box is reached just by moves that no mode has taken.
void CQELChartView::OnMouseMoveTChart(int, int x, int y)
{
    if (m_chart.GetSafeHwnd() == nullptr || m_chart.GetSeriesCount() == 0)
        return;
    try {
        m_ptMouse = CPoint(x, y);
        const int axisX = m_chart.ValueAxisX(), axisY = m_chart.TimeAxisY();
        // The corner where the two strips meet belongs to neither, since each flag also asks that
        // the pointer be within the other axis' limit.
        m_bOverValueAxis = x > axisX && y < axisY && y >= 1;
        m_bOverTimeAxis = y > axisY && x < axisX;
        const CRect plot = m_chart.PlotRect();
        // A line or band mode offers no section border: one hovered before
        // the mode came on is let go.
        if ((m_bHLineMode || m_bRectMode || m_bZoomMode) && !m_bSectionDrag)
            m_nHoverSection = -1;
        // Leaving here during a section drag also keeps m_nHoverSection as it was. OnMouseUpTChart
        // reads it to learn which border was moved, so the reset further down must not run while
        // the border is held.
        if (m_bHLineMode || (m_bSectionDrag && m_bButtonDown)) {
            CClientDC dc(&m_chart);
            DrawCrossLineY(y, &dc);
            return;
        }
        if (m_bRectMode || m_bZoomMode) {
            if (m_bButtonDown) {
                CClientDC dc(&m_chart);
                // The band from the press to the pointer over the plot's
                // height, a 1-pixel drag frame that replaces the last one.
                CRect old = m_rcZoom;
                // A drag to the left stores a rectangle whose left is greater than its right, so
                // copies are normalized before they are drawn or tested. m_rcZoom itself keeps the
                // direction of the drag.
                old.NormalizeRect();
                // A left of -1 means that no band exists. The first move then makes a band of no
                // width at x and passes no old frame, because there is nothing on the screen to
                // invert back.
                const bool started = m_rcZoom.left != -1;
                const int from = started ? m_nMouseDownX : x;
                m_rcZoom = CRect(from, plot.top, x, plot.bottom);
                CRect band = m_rcZoom;
                band.NormalizeRect();
                CBrush white(RGB(255, 255, 255));
                dc.DrawDragRect(&band, CSize(1, 1), started ? &old : nullptr, CSize(1, 1), &white, &white);
                m_bRectDrag = true;
                // The band's first corner is placed: the pointer is no longer
                // inside an earlier band until it moves with the button up.
                if (m_bRectMode)
                    m_bRectFirstCorner = m_bInRect = false;
            } else if (m_bRectMode) {
                // PtInRect fails for a rectangle with left greater than right, so a band dragged
                // leftwards would not be hit without the normalized copy.
                CRect band = m_rcZoom;
                band.NormalizeRect();
                m_bInRect = band.PtInRect(CPoint(x, y));
            }
            return;
        }
        // Section borders: section 0's never, nor the overlay's, nor one
        // whose value axis is not drawn.
        m_nHoverSection = -1;
        // The panel of the series named OL, or -1 when there is no overlay. No section has the
        // index -1, so in that case the loop below leaves none out on its account.
        const int overlayPanel = [&] {
            const PlotSeries* ol = m_bOverlay ? m_chart.GetSeries(m_chart.FindSeries(L"OL")) : nullptr;
            return ol != nullptr ? ol->panel : -1;
        }();
        for (int i = 1; i < m_chart.GetPanelCount() && m_nHoverSection == -1; ++i) {
            if (!m_chart.IsAxisShown(i) || m_bSectionDrag || i == overlayPanel)
                continue;
            // A border is caught up to 3 pixels to either side: one at 200 answers from 197 to
            // 203. The loop ends at the first hit, so the upper of two close borders wins.
            if (std::abs(m_chart.PanelRect(i).top - y) < 4)
                m_nHoverSection = i;
        }
        if (m_nDragToolLine >= 0 && m_nDragToolLine < static_cast<int>(m_chart.HLines.size())) {
            // The line held follows the pointer; the paint wipes the cross
            // lines, which are drawn afresh.
            PlotHLine& line = m_chart.HLines[static_cast<std::size_t>(m_nDragToolLine)];
            // The scale is that of the line's own section, even when the pointer has left it.
            // OnMouseUpTChart puts right a line that is dropped above its section.
            const double value = m_chart.ValueAt(line.section, y);
            if (m_bButtonDown && line.value != value) {
                line.value = value;
                m_chart.Invalidate(FALSE);
                // The paint is forced now, so that the value mark below lands on the finished
                // chart and is not wiped by a paint that comes later.
                m_chart.UpdateWindow();
                // With -1, DrawCrossLineY and DrawCrossLineX skip the step that inverts the old
                // line back. The paint has already removed that line, and inverting it again would
                // leave a stray one.
                m_nCrossX = m_nCrossY = -1;
            }
            DrawLineValueMark(value, line.section);
        }
        if (m_bAxisDrag && m_bButtonDown) {
            if (y > axisY) {
                const int n = m_chart.GetPointCount(0);
                // The number of points the axis has room for, pixels times points per pixel: 800
                // pixels at 0.25 hold 200 points.
                const int w = static_cast<int>(m_chart.GetBottomAxisWidth() * m_dlgChartProp.m_dZoomPointsPerPixel);
                bool changed = false;
                // The pointer has to travel 3 pixels from the last grab point for one step, and
                // the grab point then moves along. Shaking within 2 pixels therefore does nothing,
                // and a long drag scrolls in steps of ScrollStep.
                if (x < m_nGrabX - 2) {
                    m_nGrabX = x;
                    // At the last bar, a further pull to the left turns following back on instead
                    // of moving the edge past the data.
                    if (m_dRightEdge >= n - 1)
                        m_bFollowLast = m_bAtRightEnd = true;
                    else
                        m_dRightEdge = std::min<double>(n, m_dRightEdge + ScrollStep);
                    changed = true;
                } else if (x > m_nGrabX + 2) {
                    // Following the last bar has to be off before the edge moves back, or the view
                    // would still count as being at its right end.
                    m_bFollowLast = m_bAtRightEnd = false;
                    m_nGrabX = x;
                    // Once the left edge of the window has reached the first point, the right edge
                    // stays where it is.
                    if (m_dRightEdge - w > 0)
                        m_dRightEdge = std::max(0.0, m_dRightEdge - ScrollStep);
                    changed = true;
                }
                if (changed)
                    UpdateXRange(0);
            } else if (x > axisX) {
                // A reference, so the steps below change the chart property itself and the new
                // margin outlasts the drag.
                double& margin = m_dlgChartProp.m_dTopBottomBuffer;
                bool changed = false;
                if (y < m_nGrabY - 2) {
                    margin += 0.06;
                    changed = true;
                } else if (y > m_nGrabY + 2 && margin > LeastMargin) {
                    margin -= 0.06;
                    changed = true;
                }
                if (changed) {
                    // The grab point moves just when the margin did, so each step needs a fresh 3
                    // pixels of travel.
                    m_nGrabY = y;
                    DoChartRepaint();
                }
            }
        } else if (m_bButtonDown && m_bPressInPlot && m_chart.SelectedLine < 0 && !m_chart.LineToolActive) {
            // The cross-hair read-out.
            int x0 = x;
            if (m_bSnapCrossHair) {
                // The inner max keeps the upper bound at 0 or more when there are no points, since
                // std::clamp needs its bounds in order. GetPoint then decides whether there is a
                // bar to snap to; if not, the line stays at the pointer.
                const int index = std::clamp(m_chart.IndexAtX(x), 0, std::max(0, m_chart.GetPointCount(0) - 1));
                if (const PlotPoint* point = m_chart.GetPoint(0, index))
                    x0 = m_chart.XOfIndex(point->x);
            }
            const int section = m_chart.GetSectionAt(y);
            const double value = section >= 0 ? m_chart.ValueAt(section, y) : 0;
            CString text1 = FormatPriceText(value, m_chart.UseComma), text2;
            if (m_bOverlay && m_bOverlayLeft) {
                double low = 0, high = 0;
                if (m_chart.GetAxisRange(-1, low, high)) {
                    const CRect panel = m_chart.PanelRect(0);
                    // The left axis value is interpolated by hand over the price panel. With a
                    // range of 10 to 20 and a panel 200 pixels high, 50 pixels below its top gives
                    // 20 - 10 * 50 / 200 = 17.5.
                    const double left = panel.Height() > 0 ? high - (high - low) * (y - panel.top) / panel.Height() : low;
                    text2 = FormatPriceText(left, m_chart.UseComma);
                }
            }
            CClientDC dc(&m_chart);
            const CSize size1 = dc.GetTextExtent(text1);
            // The box starts one pixel right of the vertical line and ends above the horizontal
            // one, so neither line crosses it. Repainting a box thus leaves the inverted lines
            // intact.
            const CRect box1(x0 + 1, y - size1.cy, x0 + size1.cx, y - 1);
            m_chart.InvalidateRect(&m_rcReadoutY, FALSE);
            m_chart.InvalidateRect(&m_rcReadoutX, FALSE);
            // The old boxes are painted again; the old lines (outside them)
            // are still on the screen and are inverted back below.
            m_chart.UpdateWindow();
            dc.SetBkColor(m_chart.AxisColor);
            dc.SetTextColor(m_chart.BackColor);
            dc.ExtTextOut(box1.left, box1.top, ETO_OPAQUE, &box1, text1, nullptr);
            m_rcReadoutY = box1;
            if (!text2.IsEmpty()) {
                const CSize size2 = dc.GetTextExtent(text2);
                // The left axis value goes on the other side of the vertical line. Its right edge
                // is exclusive at x0, so the line's own column stays free.
                const CRect box2(box1.left - size2.cx - 2, box1.top, box1.left - 1, box1.bottom);
                dc.SetBkColor(m_chart.GetAxisColour(CPlotChart::LeftAxis));
                dc.ExtTextOut(box2.left, box2.top, ETO_OPAQUE, &box2, text2, nullptr);
                m_rcReadoutX = box2;
            }
            // The lines are inverted after UpdateWindow, when the screen again holds the old lines
            // that the stored positions describe.
            DrawCrossLineY(y, &dc);
            DrawCrossLineX(x0, &dc);
            // The data window is given the bar under x0, which is the snapped position when
            // snapping is on, so its values belong to the bar the line stands on.
            if (m_pDataWindow != nullptr)
                SetWindowDataView(CStringA(m_chart.GetXLabel(0, m_chart.IndexAtX(x0))), m_chart.IndexAtX(x0));
        }
        DrawCornerBox(x, y, false);
    } catch (...) {
        if (m_pDebugLog != nullptr)
            AddDebugLine(L"OnMouseMoveTChart Failed!");
    }
}

// Inverting the same pixels twice restores them, so the line moves without a repaint: the old one
// is inverted back, the new one drawn and its place kept in m_nCrossY. This holds as long as the
// screen and m_nCrossY agree; whoever repaints the chart under the line must set it to -1.
void CQELChartView::DrawCrossLineY(int y, CDC* dc)
{
    // OnAfterDrawTChart sets m_rcChart, which also takes in the area left of the plot. Until the
    // first paint it is empty and the plot's own rectangle serves.
    const CRect plot = m_rcChart.IsRectEmpty() ? m_chart.PlotRect() : m_rcChart;
    if (dc == nullptr || y < plot.top || y > plot.bottom)
        return;
    if (m_nCrossY >= 0)
        dc->PatBlt(plot.left, m_nCrossY, plot.Width(), 1, DSTINVERT);
    dc->PatBlt(plot.left, y, plot.Width(), 1, DSTINVERT);
    m_nCrossY = y;
}

// Works as DrawCrossLineY does, with its own position in m_nCrossX. An x outside the limits
// returns before the old line is touched, so that line and its stored position still match.
void CQELChartView::DrawCrossLineX(int x, CDC* dc)
{
    const CRect plot = m_rcChart.IsRectEmpty() ? m_chart.PlotRect() : m_rcChart;
    if (dc == nullptr || x < plot.left || x > plot.right)
        return;
    if (m_nCrossX >= 0)
        dc->PatBlt(m_nCrossX, plot.top, 1, plot.Height(), DSTINVERT);
    dc->PatBlt(x, plot.top, 1, plot.Height(), DSTINVERT);
    m_nCrossX = x;
}

// Ends whatever the press began, in a fixed order: the held line, the data window, the band's
// direction, the section border, then the zoom. Flags are read before they are cleared, so steps
// can't be swapped freely.
void CQELChartView::OnMouseUpTChart(int button, int, int x, int y)
{
    if (m_nDragToolLine >= 0 && m_nDragToolLine < static_cast<int>(m_chart.HLines.size())) {
        PlotHLine& line = m_chart.HLines[static_cast<std::size_t>(m_nDragToolLine)];
        const int top = m_chart.PanelRect(line.section).top;
        // Dropped above its section: it stays just inside.
        if (top >= y - 2)
            line.value = m_chart.ValueAt(line.section, top + 5);
        m_bModified = true;
        UpdateWindowTitle();
    }
    // Cleared even when the index no longer fits HLines, so a line removed during the drag can't
    // leave the view holding a stale index.
    m_nDragToolLine = -1;
    if (m_chart.GetSeriesCount() == 0)
        return;
    if (m_pDataWindow != nullptr && m_nDataView != 0) {
        // The owner is released first and the plain pointer cleared with it, so that the next
        // move's null test doesn't let a destroyed window through.
        m_dataWindow.reset();
        m_pDataWindow = nullptr;
    } else if (m_pDataWindow != nullptr) {
        // The floating kind is only hidden.
        m_pDataWindow->shown = false;
        m_pDataWindow->Refresh();
    }
    // A drag from left to right measures the Fibonacci levels from the high. The flag is taken
    // here because m_bRectDrag is cleared just below; ComputeFibonacci uses it later.
    if (m_bRectDrag)
        m_bFiboFromHigh = m_nMouseDownX < x;
    m_bButtonDown = false;
    if (button == 1)
        m_bPressInPlot = false;
    m_bRectDrag = false;
    if (m_bSectionDrag) {
        const CRect plot = m_chart.PlotRect();
        const int d = PercentOfPlot(plot, y);
        std::vector<std::pair<int, int>> positions = m_chart.GetPanelPositions();
        const int below = m_nHoverSection, above = m_nHoverSection - 1;
        // Both sections must exist, as each border is stored twice: as the end of one section and
        // the start of the next.
        if (above >= 0 && below < static_cast<int>(positions.size())) {
            // Kept within the neighbours: the section above ends two
            // percent before the one below starts.
            const int start = std::clamp(d, positions[above].first + 2, positions[below].second);
            positions[above].second = start - 2;
            positions[below].first = start;
            m_chart.SetPanelPositions(positions);
            m_bModified = true;
        }
        m_nHoverSection = -1;
        m_bSectionDrag = false;
    }
    // OnToolDragEndTChart clears this flag, snaps the line and repaints, so the repaint here is
    // left to it.
    if (m_bToolDragging)
        return;
    if (m_bZoomMode && m_rcZoom.left != -1) {
        CRect band = m_rcZoom;
        band.NormalizeRect();
        int l = m_chart.IndexAtX(band.left);
        // When the bar found lies left of the band's edge, the next one is taken, so that the zoom
        // begins with a bar inside the band.
        if (const PlotPoint* point = m_chart.GetPoint(0, l); point != nullptr && m_chart.XOfIndex(point->x) < band.left)
            ++l;
        const int r = m_chart.IndexAtX(band.right);
        const int width = m_chart.GetBottomAxisWidth();
        // A band that covers less than one step between bars leaves the scale alone; the mode is
        // still ended below.
        if (r > l && width > 0) {
            // Points per pixel is what makes the chosen bars fill the axis: 40 bars over 800
            // pixels give 0.05, held within the zoom limits.
            m_dlgChartProp.m_dZoomPointsPerPixel = std::clamp(static_cast<double>(r - l) / width, m_dZoomMin, m_dZoomMax);
            // The view must stop following the last bar, as the right edge is now the band's.
            m_bFollowLast = m_bAtRightEnd = false;
            m_dRightEdge = r;
            UpdateXRange(0);
        }
        CancelMouseModes();
    }
    DoChartRepaint();
}

void CQELChartView::OnToolNewLineTChart()
{
    m_chart.LineToolActive = false;
    PressToolbarButton(ID_TREND_DRAW, false);
    // The line just drawn is taken to be the last in the list.
    const int last = m_chart.GetLineCount() - 1;
    if (PlotLine* line = m_chart.GetLine(last)) {
        // XOR with white turns each colour channel of the background round, so the line on a black
        // chart is white.
        line->pen = RGB(255, 255, 255) ^ (m_chart.BackColor & 0xFFFFFF);
        // Snapping comes before the notice, so whoever is told of the line finds its final ends.
        SnapTrendLine(last);
        NotifyTrendLineChange('A', last);
    }
    DoChartRepaint();
}

// While this is set, OnMouseUpTChart stops before its zoom and repaint steps.
void CQELChartView::OnToolDragStartTChart() { m_bToolDragging = true; }

void CQELChartView::OnToolDragEndTChart()
{
    SnapTrendLine(m_chart.SelectedLine);
    NotifyTrendLineChange('C', m_chart.SelectedLine);
    m_bToolDragging = false;
    DoChartRepaint();
}

// Moves both ends to whole bars, then may carry the second end along the slope to the last bar. A
// bad index, such as -1 for no selection, is ignored.
void CQELChartView::SnapTrendLine(int index)
{
    PlotLine* line = m_chart.GetLine(index);
    if (line == nullptr)
        return;
    // Adding 0.5 and taking the floor rounds to the nearest bar, halves going up: 12.5 becomes 13.
    line->x1 = std::floor(line->x1 + 0.5);
    line->x2 = std::floor(line->x2 + 0.5);
    const int n = m_chart.GetPointCount(0);
    // A vertical line has no slope to follow: it stays where it is.
    if ((m_bExtendTrendlines || line->x2 > n - 1) && n > 0 && line->x2 != line->x1) {
        const double m = (line->v2 - line->v1) / (line->x2 - line->x1);
        // The line's value at bar n - 1. From (10, 100) to (20, 105) the slope is 0.5, so with 41
        // bars the end becomes (40, 115).
        line->v2 = (n - 1) * m + line->v1 - m * line->x1;
        line->x2 = n - 1;
    }
}

// The colour comes in with the control's own choice, and returning without setting it keeps that
// choice.
void CQELChartView::OnGetPointColorTChart(int series, int index, COLORREF& colour)
{
    if (m_chart.DrawBorders || m_nChartType <= 10)
        return;
    // Only the price bars go by direction: a volume bar or a study keeps its
    // own colour (its open and close are one value).
    const PlotSeries* s = m_chart.GetSeries(series);
    const PlotPoint* point = m_chart.GetPoint(series, index);
    if (s == nullptr || point == nullptr || s->kind != PlotKind::Candle)
        return;
    // With an overlay on, the candles take their series' colour and no longer show direction.
    if (m_bOverlay) {
        colour = s->colour;
        return;
    }
    colour = point->close > point->open   ? m_chart.BarUpColor
             : point->close < point->open ? m_chart.BarDownColor
                                          : m_chart.BarEvenColor;
}

// Switches off the tool modes and the band, and tells the caller whether any was on. A section or
// axis drag and a held horizontal line are not touched here.
bool CQELChartView::CancelMouseModes()
{
    // A view not yet joined to its main frame (the frame is its hub link)
    // has no modes and no toolbar to release.
    if (m_pHub == nullptr)
        return false;
    // Worked out before the flags are cleared, as both the repaint and the return value depend on
    // the former state.
    const bool active = m_bZoomMode || m_bRectMode || m_bRectDrag || m_rcZoom.left != -1 || m_bHLineMode
                        || m_bToolDragging || m_chart.LineToolActive || m_bFiboMode || m_bRectFirstCorner;
    // The toolbar buttons of the modes that were on come up.
    if (m_bZoomMode)
        PressToolbarButton(ID_CHART_ZOOM_MODE, false);
    if (m_bRectMode || m_bRectDrag || m_rcZoom.left != -1)
        PressToolbarButton(ID_CHART_RECT_MODE, false);
    if (m_bHLineMode)
        PressToolbarButton(ID_CHART_HLINE_MODE, false);
    if (m_bToolDragging || m_chart.LineToolActive)
        PressToolbarButton(ID_TREND_DRAW, false);
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    // The -1 marks the band as absent for the mouse moves, the release and the paint alike.
    m_rcZoom = CRect(-1, -1, -1, -1);
    m_bRectMode = m_bRectFirstCorner = m_bRectDrag = m_bZoomMode = m_bHLineMode = false;
    m_bButtonDown = m_bToolDragging = false;
    m_bFiboMode = false;
    m_bTrendPress = false;
    m_chart.LineToolActive = false;
    if (active)
        DoChartRepaint();
    return active;
}

// Adds one line at y and then leaves the mode, so each further line needs the button again. The
// new line goes to the end of HLines, which keeps the indexes of the others valid.
void CQELChartView::PlaceHorizontalLine(int y)
{
    // A y outside the sections gives a negative index and counts as the price section.
    const int section = std::max(0, m_chart.GetSectionAt(y));
    double value = 0;
    bool found = false;
    for (int i = 0; i < m_chart.GetSeriesCount() && !found; ++i) {
        const PlotSeries* s = m_chart.GetSeries(i);
        if (s->panel == section && !s->points.empty()) {
            value = m_chart.ValueAt(section, y);
            found = true;
        }
    }
    if (!found) {
        const CRect panel = m_chart.PanelRect(section);
        // A section without data gets its line halfway up its scale, whatever the height of the
        // click.
        value = (m_chart.ValueAt(section, panel.top) + m_chart.ValueAt(section, panel.bottom)) / 2;
    }
    m_chart.HLines.push_back({value, section, RGB(255, 255, 0)});
    m_bModified = true;
    UpdateWindowTitle();
    DoChartRepaint();
    m_bHLineMode = false;
    PressToolbarButton(ID_CHART_HLINE_MODE, false);
}
