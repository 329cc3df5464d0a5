/*
 * Draws and hit-tests three studies built on two corner anchors: horizontal price levels, nested
 * circles and vertical zones. Each Paint selects a pen, passes the anchors' rectangle to the
 * study's own draw method and adds the handles when selected. DrawShape uses the same draw
 * methods. These also record the geometry in member arrays, which HitTest reads after trying the
 * box, so hit results follow the last draw.
 */
#include "FrontEnd/Manager/chartengine/objects/LineStudyFibonacci.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Gdiplus.h"

#include <algorithm>
#include <cstdlib>

using qel::chart::kNullValue;

// ------------------------------------------------------------------ retracements

CLineStudyFibonacciRetracements::CLineStudyFibonacciRetracements(COLORREF colour, const CString& name, CChartPanel* panel)
    : CCornerStudy(colour, name, panel, 7, L"FibonacciRetracements")
{
}

// Walks the chain from the start on each call, because an unset level depends on the one before
// it. With nothing set, the levels are about 1, 0.618, 0.382, 0.236 and so on. A set value
// restarts the chain: 0.5 at level 0 makes an unset level 1 equal to 0.309.
double CLineStudyFibonacciRetracements::Ratio(int i) const
{
    double r = 1.618;
    for (int k = 0; k <= i; ++k) {
        // Levels past the end of levelValues count as unset, so a short or empty vector is fine.
        const double v = k < static_cast<int>(levelValues.size()) ? levelValues[k] : kNullValue;
        r = v != kNullValue ? v : r * 0.618;
    }
    return r;
}

bool CLineStudyFibonacciRetracements::CountsFromSecond() const
{
    // Only the first two stored values decide: 0 then 0.236 rises and gives true, 1 then 0.618
    // falls and gives false. With fewer than two values the answer is false.
    return levelValues.size() > 1 && levelValues[1] > levelValues[0];
}

CString CLineStudyFibonacciRetracements::LevelPercent(double ratio, bool fromSecond)
{
    // A ratio outside 0 to 1 still places its line outside the anchors, but its label stops at 0%
    // or 100%. Within the range, 0.382 reads "38.2%" counted from the second anchor and "61.8%"
    // otherwise.
    const double m = std::clamp(ratio, 0.0, 1.0);
    CString text;
    text.Format(L"%.1f%%", fromSecond ? 100 * m : 100 * (1 - m));
    return text;
}

// Converts the anchors from pixels to records and values, then back to pixels, so that x1 lands on
// its record's position. The second record must be read from x2 before the last step replaces x2
// with the line end.
void CLineStudyFibonacciRetracements::MoveAnchor(bool force)
{
    if (owner == nullptr || panel == nullptr)
        return;
    const CPriceChartCtrl& c = *owner;
    const int first = c.m_FirstVisible;
    // Stored indexes count from the start of the data, not from the visible part: a result of 4
    // with first = 100 is stored as 105, and 5 is passed back to RecordToX below.
    recIndex1 = panel->XToRecord(x1) + 1 + first;
    recIndex2 = panel->XToRecord(x2) + 1 + first;
    value1 = panel->YToValue(y1);
    value2 = panel->YToValue(y2);
    StoreAnchorDates(force);
    x1 = ToPixel(panel->RecordToX(ToPixel(recIndex1 - first)));
    y1 = ToPixel(panel->ValueToY(value1));
    y2 = ToPixel(panel->ValueToY(value2));
    // The lines end near the plot's right edge, not at the second anchor.
    x2 = c.m_ScaleAlignment == 1 ? c.m_Width : c.m_Width - c.m_ScaleWidth - 35;
}

void CLineStudyFibonacciRetracements::DrawLevels(CDC* dc, const StudyBand& r)
{
    if (dc == nullptr || owner == nullptr || panel == nullptr)
        return;
    CPriceChartCtrl& c = *owner;
    const int left = r.x1, top = r.y1, bottom = r.y2;
    CPen pen(PS_DOT, penWidth, color);
    CPen* oldPen = dc->SelectObject(&pen);
    CFont* oldFont = dc->SelectObject(c.GetScaleFont());
    const COLORREF oldText = dc->SetTextColor(color);
    // An inverted pass also joins the two anchors by a diagonal, except in drag mode 1.
    if (dc->GetROP2() == R2_NOT && dragMode != 1) {
        dc->MoveTo(r.x2, bottom);
        dc->LineTo(left, top);
    }
    const int plotRight = StudyDraw::PlotRight(c);
    TEXTMETRIC tm{};
    // The metrics are those of the font selected in the DC, so the scale font has to be selected
    // before this.
    dc->GetTextMetrics(&tm);
    const int w = static_cast<int>(tm.tmAveCharWidth * 1.2 + 1);
    CString topText;
    topText.Format(L"%.*f", 2, panel->YToValue(top));
    // Leaves room for the labels on the right. With an average character width of 6, w is 8; a
    // six-character price and plotRight = 800 then end the lines at 800 - 35 - 8 * 11 = 677.
    const int lineEnd = plotRight - 35 - w * (topText.GetLength() + 5);
    // Changes the study's own x2, not the rectangle passed in, so the second anchor's x follows
    // the label width after each draw.
    x2 = lineEnd;
    // DrawText ignores the raster operation, so a second inverted pass would not erase a label.
    // Labels are therefore left out during dragging and placement.
    const bool labels = dragMode == 0 && !creating;
    const bool fromSecond = CountsFromSecond();
    // Bounds the precision handed to Format.
    const int decimals = std::clamp(c.m_Decimals, 0, 6);
    for (int i = 0; i < 7; ++i) {
        const double ratio = Ratio(i);
        // Ratio 1 lies on the first anchor and ratio 0 on the second. With top = 100 and bottom =
        // 300, ratio 0.618 gives y = 176.4. If bottom is above top, the same formula works
        // upwards.
        const double y = top + (1 - ratio) * (bottom - top);
        const int iy = ToPixel(y);
        dc->MoveTo(left, iy);
        dc->LineTo(lineEnd, iy);
        levelLines[i] = {y, y, left, lineEnd};
        if (labels) {
            // The text starts six pixels above its line; adding the 6 back below reads the price
            // at the line itself.
            const int row = ToPixel(y - 6);
            CString text;
            text.Format(L"%.*f (", decimals, panel->YToValue(row + 6));
            text += LevelPercent(ratio, fromSecond) + L")";
            CRect box(lineEnd + 5, row, lineEnd + 100, row + 20);
            dc->DrawText(text, &box, DT_WORDBREAK);
        }
    }
    if (labels) {
        CString text;
        text.Format(L"%.*f", decimals, panel->YToValue(bottom));
        // The closing line is ratio 0, so these fixed texts agree with what LevelPercent gives for
        // 0.
        text += fromSecond ? L" (0%)" : L" (100%)";
        CRect box(lineEnd + 5, bottom - 6, lineEnd + 100, bottom + 14);
        dc->DrawText(text, &box, DT_WORDBREAK);
    }
    dc->MoveTo(left, bottom);
    dc->LineTo(lineEnd, bottom);
    // The DC's former objects go back before the local pen is destroyed, since GDI does not delete
    // a pen that is still selected.
    dc->SetTextColor(oldText);
    dc->SelectObject(oldFont);
    dc->SelectObject(oldPen);
}

void CLineStudyFibonacciRetracements::Paint(CDC* dc)
{
    if (creating || dc == nullptr || owner == nullptr)
        return;
    BeginClip(dc);
    SetBoxRegions(false);
    CPen pen(penStyle, penWidth, color);
    CPen* oldPen = dc->SelectObject(&pen);
    DrawLevels(dc, StudyBand{x1, y1, x2, y2});
    dc->SelectObject(oldPen);
    if (selected)
        PaintCornerHandles(dc);
    EndClip(dc);
}

bool CLineStudyFibonacciRetracements::HitTest() const
{
    if (HitTestBox())
        return true;
    const CPoint m = MousePoint();
    return std::any_of(levelLines.begin(), levelLines.end(), [&](const StudyLineRecord& l) {
        return HitSegment(m.x, m.y, l.xStart, l.yStart, l.xEnd, l.yEnd);
    });
}

// ------------------------------------------------------------------ arcs

CLineStudyFibonacciArcs::CLineStudyFibonacciArcs(COLORREF colour, const CString& name, CChartPanel* panel)
    : CCornerStudy(colour, name, panel, 5, L"FibonacciArcs")
{
}

// Squares the rectangle, draws the outer circle and two inner ones, and writes the square back to
// rect. It returns early, leaving rect and arcRects as they were, when the second corner has a
// zero coordinate.
void CLineStudyFibonacciArcs::DrawArcs(CDC* dc, StudyBand& rect, const CPoint* ends, bool band)
{
    if (dc == nullptr || rect.y2 == 0 || rect.x2 == 0)
        return;
    BeginClip(dc);
    // GDI+ does not honour the DC's raster operation, so a band has to be drawn with GDI.
    const bool smooth = owner != nullptr && owner->m_SmoothLines && !band;
    GpGraphics* graphics = nullptr;
    GpPen* pen = nullptr;
    GpPath* path = nullptr;
    // If no graphics object can be made, path stays null and the circles are drawn by dc->Arc
    // instead.
    if (smooth && GdipCreateFromHDC(dc->GetSafeHdc(), &graphics) == Ok) {
        GdipSetSmoothingMode(graphics, SmoothingModeHighQuality);
        const ARGB argb = 0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
        GdipCreatePen1(argb, static_cast<REAL>(penWidth * 1.75), UnitPixel, &pen);
        GdipCreatePath(FillModeAlternate, &path);
    }
    // Squared on the sizes, so a study drawn upwards gets the circles of one
    // drawn downwards.
    int left = std::min(rect.x1, rect.x2), right = std::max(rect.x1, rect.x2);
    int top = std::min(rect.y1, rect.y2), bottom = std::max(rect.y1, rect.y2);
    const int w = right - left, h = bottom - top;
    // The shorter side grows equally both ways: a 100 by 60 box has d = 20 and becomes 100 by 100.
    // An odd difference leaves the sides one pixel apart, since d is a whole number.
    if (w < h) {
        const int d = (h - w) / 2;
        right += d;
        left -= d;
    } else if (h < w) {
        const int d = (w - h) / 2;
        bottom += d;
        top -= d;
    }
    const auto circle = [&](int l, int t, int r, int b, const CPoint* startEnd) {
        if (path != nullptr) {
            GdipAddPathArcI(path, l, t, r - l, b - t, 0, 360);
        } else {
            const CPoint s = startEnd != nullptr ? startEnd[0] : CPoint(r, b);
            const CPoint e = startEnd != nullptr ? startEnd[1] : CPoint(r, b);
            dc->Arc(l, t, r, b, s.x, s.y, e.x, e.y);
        }
    };
    circle(left, top, right, bottom, ends);
    int l = left, t = top, r = right, b = bottom;
    // Each edge is moved using the edges already updated, so the insets differ slightly. From 0 to
    // 100 the first inner circle runs from 10 to 91 and the second from 18 to 83.
    for (int i = 0; i < 2; ++i) {
        l = static_cast<int>(l + (r - l) * 0.1);
        r = static_cast<int>(r - (r - l) * 0.1);
        t = static_cast<int>(t + (b - t) * 0.1);
        b = static_cast<int>(b - (b - t) * 0.1);
        circle(l, t, r, b, nullptr);
        arcRects[i] = {static_cast<double>(t), static_cast<double>(b), l, r};
    }
    // All three circles are stroked in one call, which must come before EndClip.
    if (path != nullptr)
        GdipDrawPath(graphics, pen, path);
    rect = {left, top, right, bottom};
    EndClip(dc);
    // The path and pen are released before the graphics object; each is tested because the GDI
    // route creates none of them.
    if (path != nullptr)
        GdipDeletePath(path);
    if (pen != nullptr)
        GdipDeletePen(pen);
    if (graphics != nullptr)
        GdipDeleteGraphics(graphics);
}

void CLineStudyFibonacciArcs::Paint(CDC* dc)
{
    if (creating || dc == nullptr || owner == nullptr)
        return;
    SetBoxRegions(true);
    CPen pen(penStyle, penWidth, color);
    CPen* oldPen = dc->SelectObject(&pen);
    StudyBand rect{x1, y1, x2, y2};
    // Equal start and end points make GDI draw the full circle, beginning in the direction of the
    // second anchor.
    const CPoint ends[2] = {{x2, y2}, {x2, y2}};
    DrawArcs(dc, rect, ends, false);
    dc->SelectObject(oldPen);
    if (selected)
        PaintCornerHandles(dc);
}

bool CLineStudyFibonacciArcs::HitTest() const
{
    if (HitTestBox())
        return true;
    const CPoint m = MousePoint();
    return std::any_of(arcRects.begin(), arcRects.end(), [&](const StudyLineRecord& a) {
        return HitSegment(m.x, m.y, a.xStart, a.yStart, a.xEnd, a.yEnd);
    });
}

// ------------------------------------------------------------------ time zones

CLineStudyFibonacciTimeZones::CLineStudyFibonacciTimeZones(COLORREF colour, const CString& name, CChartPanel* panel)
    : CCornerStudy(colour, name, panel, 8, L"FibonacciTimeZones")
{
}

// The two outer lines use whichever pen the caller selected; only the zones between them use the
// dotted pen made here.
void CLineStudyFibonacciTimeZones::DrawZones(CDC* dc, const StudyBand& r)
{
    if (dc == nullptr)
        return;
    dc->MoveTo(r.x1, r.y1);
    dc->LineTo(r.x1, r.y2);
    dc->MoveTo(r.x2, r.y1);
    dc->LineTo(r.x2, r.y2);
    CPen pen(PS_DOT, penWidth, color);
    CPen* oldPen = dc->SelectObject(&pen);
    for (size_t i = 0; i < kRatios.size(); ++i) {
        // Fractions are measured from the first anchor: for x1 = 100 and x2 = 300, 0.618 falls at
        // 223.6 before conversion to a pixel. If x2 is left of x1, the distance is negative and
        // the zones run leftwards.
        const int x = ToPixel(static_cast<double>(r.x2 - r.x1) * kRatios[i] + r.x1);
        dc->MoveTo(x, r.y1);
        dc->LineTo(x, r.y2);
        // zoneLines is indexed by the ratio's position, so it must be at least as long as kRatios.
        zoneLines[i] = {static_cast<double>(r.y1), static_cast<double>(r.y2), x, x};
    }
    dc->SelectObject(oldPen);
}

void CLineStudyFibonacciTimeZones::Paint(CDC* dc)
{
    if (creating || dc == nullptr || owner == nullptr)
        return;
    BeginClip(dc);
    SetBoxRegions(false);
    CPen pen(penStyle, penWidth, color);
    CPen* oldPen = dc->SelectObject(&pen);
    DrawZones(dc, StudyBand{x1, y1, x2, y2});
    dc->SelectObject(oldPen);
    if (selected)
        PaintCornerHandles(dc);
    EndClip(dc);
}

bool CLineStudyFibonacciTimeZones::HitTest() const
{
    if (HitTestBox())
        return true;
    const CPoint m = MousePoint();
    return std::any_of(zoneLines.begin(), zoneLines.end(), [&](const StudyLineRecord& z) {
        return HitSegment(m.x, m.y, z.xStart, z.yStart, z.xEnd, z.yEnd);
    });
}
