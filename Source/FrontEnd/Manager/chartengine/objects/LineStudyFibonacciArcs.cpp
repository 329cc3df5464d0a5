#include "FrontEnd/Manager/chartengine/objects/LineStudyFibonacciArcs.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Gdiplus.h"

#include <algorithm>

CLineStudyFibonacciArcs::CLineStudyFibonacciArcs(COLORREF colour, const CString& name, CChartPanel* panel)
    : CCornerStudy(colour, name, panel, 5, L"FibonacciArcs")
{
}

void CLineStudyFibonacciArcs::DrawArcs(CDC* dc, StudyBand& rect, const CPoint* ends, bool band)
{
    if (dc == nullptr || rect.y2 == 0 || rect.x2 == 0)
        return;
    BeginClip(dc);
    const bool smooth = owner != nullptr && owner->m_SmoothLines && !band;
    GpGraphics* graphics = nullptr;
    GpPen* pen = nullptr;
    GpPath* path = nullptr;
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
    for (int i = 0; i < 2; ++i) {
        l = static_cast<int>(l + (r - l) * 0.1);
        r = static_cast<int>(r - (r - l) * 0.1);
        t = static_cast<int>(t + (b - t) * 0.1);
        b = static_cast<int>(b - (b - t) * 0.1);
        circle(l, t, r, b, nullptr);
        arcRects[i] = {static_cast<double>(t), static_cast<double>(b), l, r};
    }
    if (path != nullptr)
        GdipDrawPath(graphics, pen, path);
    rect = {left, top, right, bottom};
    EndClip(dc);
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
