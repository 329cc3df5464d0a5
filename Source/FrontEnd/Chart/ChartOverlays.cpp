// What the view draws on the chart after the control painted it: the time
// axis' period separators and date labels, the Fibonacci levels, the zoom
// band, the previous-close and trade-point lines, and the last-tick box.
#include "FrontEnd/Chart/ChartView.h"

#include "FrontEnd/Chart/ChartResource.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Resource.h"

#include <algorithm>
#include <cmath>

namespace {

COLORREF Inverse(COLORREF colour)
{
    return RGB(255 - GetRValue(colour), 255 - GetGValue(colour), 255 - GetBValue(colour));
}

// Reads two characters as a number and trusts them to be digits. The labels start with year, month
// and day, so in 20240315 position 2 gives 24, position 4 gives 3 and position 6 gives 15. A text
// too short for both characters gives -1.
int Digits(const CString& text, int at)
{
    if (text.GetLength() < at + 2)
        return -1;
    return (text[at] - L'0') * 10 + (text[at + 1] - L'0');
}

} // namespace

// Gives the visible bars as a range whose end is exclusive. With 500 points, a right edge of 480
// and room for 200, it is 280 to 480, so bar 479 is the last.
void CQELChartView::VisiblePoints(int& start, int& end) const
{
    const int n = m_chart.GetPointCount(0);
    end = std::min(n, static_cast<int>(m_dRightEdge));
    const int w = static_cast<int>(m_chart.GetBottomAxisWidth() * m_dlgChartProp.m_dZoomPointsPerPixel);
    // The latest of three limits wins: the first point, the width of the window and the axis' own
    // minimum, rounded up to a whole bar.
    start = std::max({0, end - w, static_cast<int>(std::ceil(m_chart.GetBottomMin()))});
    // Keeps the range empty and not reversed when the axis minimum lies past the end.
    start = std::min(start, std::max(0, end));
}

// Names the period at the plot's left edge, which PeriodMarks leaves unmarked. For 20240315 it is
// the month's name with 2024 above granularity 4, and with 15 otherwise.
CString CQELChartView::FirstDateLabel(int start) const
{
    const CString label = m_chart.GetXLabel(0, start);
    if (!m_bDateLabel || label.GetLength() < 8)
        return CString();
    const CString month = GetMonthName(Digits(label, 4));
    return m_chartRqst.Granularity > 4 ? month + label.Left(4) : month + label.Mid(6, 2);
}

// Walks the visible labels and marks each bar where the watched pair of digits differs from that
// of the last label kept. The first usable label just sets the start of the comparison.
std::vector<CQELChartView::PeriodMark> CQELChartView::PeriodMarks(int start, int end) const
{
    std::vector<PeriodMark> marks;
    const int g = m_chartRqst.Granularity;
    const bool dense = g >= 6 || m_bDense;
    const double zoom = m_dlgChartProp.m_dZoomPointsPerPixel;
    // More points per pixel means narrower bars: over 0.4 a bar has less than 2.5 pixels, over 0.1
    // less than 10. Year labels would then crowd, so they are thinned to every fifth year.
    const bool thin = (g == 6 && zoom > 0.4) || (g >= 7 && zoom > 0.1);
    // The position in the label that decides a new period: 2 for the year, 4 for the month, 6 for
    // the day.
    const int at = g >= 6 ? 2 : g == 5 ? (dense ? 2 : 4) : 6;
    const int n = m_chart.GetPointCount(0);
    CString previous;
    for (int i = start; i < n && i < end; ++i) {
        const CString label = m_chart.GetXLabel(0, i);
        if (label.GetLength() < 8)
            continue;
        if (previous.IsEmpty()) {
            previous = label;
            continue;
        }
        if (Digits(label, at) == Digits(previous, at))
            continue;
        CString text;
        if (g >= 6) {
            // A skipped year doesn't become the previous label. Starting in 2018, the bars of 2019
            // are passed over and the first one of 2020 still differs and gets the mark.
            if (thin && std::wcstol(label.Left(4).GetString(), nullptr, 10) % 5 != 0)
                continue;
            text = label.Left(4);
        } else if (g == 5) {
            const int month = Digits(label, 4);
            // January carries the year as well, so the turn of the year can be read among the
            // month names.
            text = dense ? label.Left(4) : month == 1 ? GetMonthName(1) + label.Left(4) : GetMonthName(month);
        } else {
            text = GetMonthName(Digits(label, 4)) + label.Mid(6, 2);
        }
        // With labels off the mark is still made, with an empty text, so that the separator line
        // is drawn without one.
        marks.push_back({i, m_bDateLabel ? text : CString()});
        previous = label;
    }
    return marks;
}

// Takes a raw price and converts it to the plotted scale first. A value that is already on that
// scale goes to IsPlottedValueInView, or it would be converted twice.
bool CQELChartView::IsValueInView(double value) const { return IsPlottedValueInView(PercentOf(value, false)); }

bool CQELChartView::IsPlottedValueInView(double value) const
{
    if (m_chart.GetSafeHwnd() == nullptr || !m_chart.IsShown())
        return false;
    double low = 0, high = 0;
    // Without an axis range, the values at the price panel's two edges serve as the limits.
    if (!m_chart.GetAxisRange(0, low, high)) {
        const CRect panel = m_chart.PanelRect(0);
        high = m_chart.ValueAt(0, panel.top);
        low = m_chart.ValueAt(0, panel.bottom);
    }
    // A value exactly on a limit counts as out of view.
    return value > low && value < high;
}

// Finds the highest high and lowest low from m_nFiboStart through m_nFiboEnd and sets five levels
// between them. OnAfterDrawTChart draws them under the same chart-type test, so the two conditions
// have to stay alike.
void CQELChartView::ComputeFibonacci()
{
    const bool plainTicks = m_chartRqst.Granularity == 1 && m_chartRqst.Interval <= 1;
    if (!plainTicks && !m_bBarLine) {
        const int n = m_chart.GetPointCount(0);
        if (const PlotPoint* first = m_chart.GetPoint(0, m_nFiboStart)) {
            double high = first->high, low = first->low;
            // The end bar is included, but bars past the last point are not asked for, which keeps
            // p from being null.
            for (int i = m_nFiboStart + 1; i <= m_nFiboEnd && i < n; ++i) {
                const PlotPoint* p = m_chart.GetPoint(0, i);
                high = std::max(high, p->high);
                low = std::min(low, p->low);
            }
            const double d = high - low;
            const double levels[5] = {0.0, 0.382, 0.5, 0.618, 1.0};
            // With a high of 110 and a low of 100, counting from the high gives 110, 106.18, 105,
            // 103.82 and 100.
            const double fromHigh[5] = {high, high - 0.382 * d, high - 0.5 * d, high - 0.618 * d, low};
            // Here the levels climb from the low: 100, 103.82, 105, 106.18 and 110. The 38.2
            // percent level is written as high - 0.618 * d, which equals low + 0.382 * d.
            const double fromLow[5] = {low, high - 0.618 * d, high - 0.5 * d, high - 0.382 * d, high};
            for (int i = 0; i < 5; ++i) {
                m_dFiboLevels[i] = levels[i];
                m_dFiboPrices[i] = m_bFiboFromHigh ? fromHigh[i] : fromLow[i];
            }
        }
    }
    m_bFibo = true;
}

// Runs after each paint of the control and adds the view's own marks on top. It also refreshes
// what the mouse code relies on: the limits for the cross lines in m_rcChart and the last-tick
// box's place in m_rcLastTick.
void CQELChartView::OnAfterDrawTChart(CDC& dc)
{
    if (m_chart.GetSeriesCount() == 0 || !m_chart.IsWindowVisible())
        return;
    try {
        const CRect plot = m_chart.PlotRect();
        const int axisY = m_chart.TimeAxisY();
        const COLORREF panel = m_chart.BackColor;
        // The canvas font: the title's point size in pixels of the screen.
        CFont canvasFont;
        // A device that reports no resolution is taken as 96 dots per inch, which avoids a font
        // height of 0.
        const int dpi = dc.GetDeviceCaps(LOGPIXELSY) > 0 ? dc.GetDeviceCaps(LOGPIXELSY) : 96;
        // A negative height asks for the character height without the internal leading: 9 points
        // at 96 dots per inch make 12 pixels.
        canvasFont.CreateFont(-(m_nTitlePointSize * dpi / 72), 0, 0, 0, (m_nBoldItalic & 1) != 0 ? FW_BOLD : FW_NORMAL,
                              (m_nBoldItalic & 2) != 0, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                              DEFAULT_QUALITY, DEFAULT_PITCH, m_strFaceName);
        // The former font is kept, to be selected again at the end: a font must be out of the DC
        // before its object is destroyed.
        CFont* oldFont = dc.SelectObject(&canvasFont);
        dc.SetTextColor(m_chart.TimeAxisColor);
        CPen axisPen(PS_SOLID, 1, m_chart.TimeAxisColor);
        CPen* oldPen = dc.SelectObject(&axisPen);
        dc.MoveTo(plot.left, axisY);
        dc.LineTo(plot.right, axisY);
        dc.SetBkMode(OPAQUE);
        int start = 0, end = 0;
        VisiblePoints(start, end);

        const bool plainTicks = m_chartRqst.Granularity == 1 && m_chartRqst.Interval <= 1;
        if (m_bFibo && !plainTicks && !m_bBarLine) {
            // In the time axis' colours, as its line and labels.
            const int x1 = m_chart.XOfIndex(m_nFiboStart), x2 = m_chart.XOfIndex(m_nFiboEnd);
            // The level texts have no background, so the bars show through; the opaque mode is set
            // again after the loop.
            dc.SetBkMode(TRANSPARENT);
            for (int i = 0; i < 5; ++i) {
                CString text;
                text.Format(L"%.1f%%: %.2f", m_dFiboLevels[i] * 100, m_dFiboPrices[i]);
                const int y = m_chart.YOf(0, m_dFiboPrices[i]);
                dc.TextOut(x1, y - 14, text);
                dc.MoveTo(x1, y);
                dc.LineTo(x2, y);
            }
            dc.SetBkMode(OPAQUE);
        }

        dc.SetTextColor(RGB(0, 0, 0));
        dc.SetBkColor(RGB(255, 255, 255));
        if (const CString first = FirstDateLabel(start); !first.IsEmpty()) {
            const CSize size = dc.GetTextExtent(first);
            const CRect box(plot.left, axisY - size.cy + 4, plot.left + size.cx + 3, axisY);
            dc.FillSolidRect(&box, RGB(255, 255, 255));
            dc.TextOut(plot.left + 1, axisY - size.cy + 2, first);
        }
        CPen separatorPen(PS_SOLID, 1, Inverse(panel));
        for (const PeriodMark& mark : PeriodMarks(start, end)) {
            const PlotPoint* point = m_chart.GetPoint(0, mark.index);
            // The bar's own x is used where there is one; the index stands in for it when the
            // point is missing.
            const int x = m_chart.XOfIndex(point != nullptr ? point->x : mark.index);
            if (!mark.text.IsEmpty()) {
                const CSize size = dc.GetTextExtent(mark.text);
                const CRect box(x - 5, axisY - size.cy + 4, x + size.cx - 2, axisY);
                dc.FillSolidRect(&box, RGB(255, 255, 255));
                dc.TextOut(x - 3, axisY - size.cy + 2, mark.text);
            }
            dc.SelectObject(&separatorPen);
            dc.MoveTo(x - 5, axisY);
            // The separator stands 5 pixels left of the bar that opens the period. It is as high
            // as the plot with m_bDailyLine, else a 20-pixel tick above the axis.
            dc.LineTo(x - 5, m_bDailyLine ? plot.top : axisY - 20);
        }

        DrawSectionReadouts(dc);
        dc.SelectObject(&axisPen);
        dc.SetBkColor(RGB(255, 255, 255));

        if ((m_bRectMode || m_bZoomMode) && m_rcZoom.left != -1 && m_bRectDrag) {
            // The band being dragged, hollow: the same inverted frame the
            // pointer's moves draw, so that the next move takes it away.
            CRect band = m_rcZoom;
            band.NormalizeRect();
            CBrush white(RGB(255, 255, 255));
            dc.DrawDragRect(&band, CSize(1, 1), nullptr, CSize(1, 1), &white, &white);
        } else if ((m_bRectMode || m_bZoomMode) && m_rcZoom.left != -1) {
            // The band after the button is up: hatched and part of the normal paint, so it is not
            // inverted away by later moves.
            CRect band = m_rcZoom;
            band.NormalizeRect();
            CBrush hatch(HS_BDIAGONAL, Inverse(panel));
            CPen bandPen(PS_SOLID, 1, Inverse(panel));
            dc.SelectObject(&bandPen);
            CBrush* oldBrush = dc.SelectObject(&hatch);
            dc.Rectangle(&band);
            dc.SelectObject(oldBrush);
        }

        const auto referenceLine = [&](double value, int style, COLORREF colour) {
            CPen pen(style, 1, colour);
            dc.SelectObject(&pen);
            const int y = m_chart.YOf(0, ReferenceLineValue(value));
            dc.MoveTo(plot.left, y);
            dc.LineTo(plot.right, y);
            // The pen is local to the lambda, so another one has to be selected before it is
            // destroyed on return.
            dc.SelectObject(&axisPen);
        };
        // A previous close of 0 is none known yet: no line.
        if (m_bPrevDayCloseLine && m_dPrevClose != 0 && IsValueInView(m_dPrevClose))
            referenceLine(m_dPrevClose, PS_DOT, m_chart.PrevDayColor);
        if (m_bEcho && IsValueInView(m_dTradePoint))
            referenceLine(m_dTradePoint, PS_DASH, m_chart.TradePointColor);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldFont);
        // The control painted over the last-tick box: it is part of the paint.
        if (m_bShowLastTickBox && m_nDragToolLine < 0 && m_chart.GetPointCount(0) > 0) {
            LastTickPlace place;
            if (PlaceLastTick(m_quote.LastPrice, 0, false, dc, place)) {
                PaintLastTick(dc, place);
                // DrawValueBox compares with this place and clears it, so it has to match what was
                // just painted.
                m_rcLastTick = place.box;
            }
        }
        // The cross lines stay above the time axis and left of the value axis.
        m_rcChart = CRect(0, 0, plot.right, axisY);
        DrawCornerBox(m_ptMouse.x, m_ptMouse.y, true, &dc);
    } catch (...) {
        if (m_pDebugLog != nullptr)
            AddDebugLine(L"OnAfterDrawTChart Failed!");
    }
}

// Builds the text for one series from its last point. Series 0 is treated as the price, 1 as the
// volume and the rest as studies; an empty series gives an empty text.
CString CQELChartView::SectionReadout(int series) const
{
    const PlotSeries* s = m_chart.GetSeries(series);
    if (s == nullptr || s->points.empty())
        return CString();
    if (!m_bShowSectionValue)
        return s->title;
    const double value = s->points.back().close;
    CString text;
    if (series == 0) {
        const CString price = FormatPriceText(value, m_chart.UseComma);
        if (m_bSpread)
            text.Format(L"%s %s - %s %s ", GetPeriodText().GetString(), m_strDescription.GetString(), s->title.GetString(),
                        price.GetString());
        else
            text.Format(qel::gui::LoadResourceString(IDS_SECTION_VALUE), GetPeriodText().GetString(),
                        m_strDescription.GetString(), s->title.GetString(), price.GetString(), m_nMainTicks);
    } else if (series == 1) {
        text.Format(L" %s %s", s->title.GetString(),
                    FormatThousands(value > 0 ? static_cast<unsigned>(value) : 0u, m_bVolThousands, m_nVolThreshold).GetString());
    } else {
        // Studies in the frame's precision, whatever the symbol's decimals.
        const int decimals = m_pHub != nullptr ? m_pHub->PriceDecimals() : m_nPriceDecimals;
        text.Format(L" %s %s", s->title.GetString(), FormatDecimal(value, false, decimals).GetString());
    }
    return text;
}

// Sets the readouts of a section side by side along its top, in the order of the series, each in
// its series' colour.
void CQELChartView::DrawSectionReadouts(CDC& dc)
{
    const CRect plot = m_chart.PlotRect();
    dc.SetBkMode(TRANSPARENT);
    CPen border(PS_SOLID, 1, Inverse(m_chart.BackColor));
    for (int section = 0; section < m_chart.GetPanelCount(); ++section) {
        const int y = m_chart.PanelRect(section).top;
        int x = plot.left;
        for (int i = 0; i < m_chart.GetSeriesCount(); ++i) {
            const PlotSeries* s = m_chart.GetSeries(i);
            if (s->panel != section || s->points.empty())
                continue;
            const CString text = SectionReadout(i);
            dc.SetTextColor(s->colour);
            dc.TextOut(x + 2, y, text);
            // The next text starts after this one's width and a gap: a text 120 pixels wide puts
            // the next one 130 pixels further right.
            x += dc.GetTextExtent(text).cx + 10;
        }
        // Section 0 starts at the top of the plot and needs no border above it.
        if (section > 0) {
            dc.SelectObject(&border);
            dc.MoveTo(plot.left, y);
            dc.LineTo(plot.right, y);
        }
    }
    dc.SetBkMode(OPAQUE);
}

// Works out the box beside the value axis without drawing it. False means the value is out of
// view, and the place is then not to be used. The plotted flag counts in the price section, where
// it says that the value is already on the chart's scale.
bool CQELChartView::PlaceLastTick(double price, int section, bool plotted, CDC& dc, LastTickPlace& place) const
{
    // A study section's value (a horizontal line dragged there) sits at its
    // height on that section's scale; the price on the price scale.
    if (section > 0 && section < m_chart.GetPanelCount()) {
        const CRect panel = m_chart.PanelRect(section);
        const double high = m_chart.ValueAt(section, panel.top), low = m_chart.ValueAt(section, panel.bottom);
        if (!m_chart.IsShown() || !(price > low && price < high))
            return false;
        place.y = m_chart.YOf(section, price);
    } else {
        const double value = plotted ? price : PercentOf(price, false);
        if (!IsPlottedValueInView(value))
            return false;
        place.y = m_chart.YOf(0, value);
    }
    place.x0 = m_chart.ValueAxisX();
    place.text = FormatPriceText(price, m_chart.UseComma);
    const CSize size = dc.GetTextExtent(place.text);
    // The box leaves 6 pixels for the tick from the axis. With text 16 pixels high at y = 200 it
    // runs from 193 to 207, a little less than the text itself covers.
    place.box = CRect(place.x0 + 6, place.y - size.cy / 2 + 1, place.x0 + 6 + size.cx, place.y + size.cy / 2 - 1);
    return true;
}

// The text is opaque and wipes what was under it, so painting the same box again needs no
// clearing.
void CQELChartView::PaintLastTick(CDC& dc, const LastTickPlace& place)
{
    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* oldPen = dc.SelectObject(&white);
    dc.MoveTo(place.x0, place.y);
    dc.LineTo(place.x0 + 6, place.y);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(255, 255, 255));
    dc.SetTextColor(RGB(0, 0, 0));
    dc.TextOut(place.x0 + 6, place.box.top - 1, place.text);
    dc.SelectObject(oldPen);
}

// The price is raw and is converted to the chart's scale.
void CQELChartView::DrawLastTickMark(double price, int section) { DrawValueBox(price, section, false); }

// The value was read off the chart by ValueAt, so it must not be converted again.
void CQELChartView::DrawLineValueMark(double value, int section) { DrawValueBox(value, section, true); }

void CQELChartView::DrawValueBox(double price, int section, bool plotted)
{
    if (!m_bShowLastTickBox || m_chart.GetSeriesCount() == 0 || m_chart.GetPointCount(0) == 0
        || m_chart.GetSafeHwnd() == nullptr)
        return;
    try {
        // A raw price under 1 is replaced by the last quote, but not while a line is held, as that
        // would take the box away from the line.
        if (!plotted && price < 1) {
            if (m_nDragToolLine >= 0)
                return;
            price = m_quote.LastPrice;
        }
        CClientDC dc(&m_chart);
        LastTickPlace place;
        if (!PlaceLastTick(price, section, plotted, dc, place))
            return;
        if (place.box != m_rcLastTick) {
            // Grown to cover all that PaintLastTick drew outside the box: the tick 6 pixels to the
            // left and the text, which starts one pixel above the box and ends below it.
            CRect old = m_rcLastTick;
            old.left -= 8;
            old.top -= 1;
            old.bottom += 2;
            m_chart.InvalidateRect(&old, TRUE);
            // The old box is painted over at once, before the new one is drawn; a later paint of
            // that area could wipe part of the new box.
            m_chart.UpdateWindow();
        }
        PaintLastTick(dc, place);
        m_rcLastTick = place.box;
    } catch (...) {
        AddDebugLine(L"TRY CATCH Called in DrawLastTickMark!");
    }
}
