/*
 * Draws three nested circles on a square grown from the anchors' rectangle, either through a
 * smooth path or with plain GDI arcs. Paint selects the pen and passes a local copy of the anchors
 * to DrawArcs, which squares it and records the inner circles in arcRects. HitTest tries the box
 * first and then those records.
 */
#include "FrontEnd/Manager/chartengine/objects/LineStudyFibonacciArcs.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Gdiplus.h"

#include <algorithm>
#include <optional>

CLineStudyFibonacciArcs::CLineStudyFibonacciArcs(COLORREF colour, const CString& name, CChartPanel* panel)
    : CCornerStudy(colour, name, panel, 5, L"FibonacciArcs")
{
}

void CLineStudyFibonacciArcs::DrawArcs(CDC* dc, StudyBand& rect, const CPoint* ends, bool band)
{
    // An early return leaves both rect and the recorded circles unchanged.
    if (dc == nullptr || rect.y2 == 0 || rect.x2 == 0)
        return;
    BeginClip(dc);
    const bool smooth = !band && StudyDraw::Smooth(dc, owner);
    std::optional<StudyDraw::SmoothPath> smoothPath;
    if (smooth)
        smoothPath.emplace(dc, color, penWidth, false);
    // A path that is not ready counts as none, so the circles fall back to dc->Arc with the pen
    // selected by the caller.
    StudyDraw::SmoothPath* path = smoothPath && smoothPath->Ready() ? &*smoothPath : nullptr;
    // Squared on the sizes, so a study drawn upwards gets the circles of one
    // drawn downwards.
    int left = std::min(rect.x1, rect.x2), right = std::max(rect.x1, rect.x2);
    int top = std::min(rect.y1, rect.y2), bottom = std::max(rect.y1, rect.y2);
    const int w = right - left, h = bottom - top;
    // Widens the shorter side about its middle: x from 50 to 110 with a height of 100 gives d = 20
    // and x from 30 to 130.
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
            path->AddEllipseArc(l, t, r - l, b - t);
        } else {
            // Without given ends, both points are the box's corner; equal points make Arc draw the
            // whole circle.
            const CPoint s = startEnd != nullptr ? startEnd[0] : CPoint(r, b);
            const CPoint e = startEnd != nullptr ? startEnd[1] : CPoint(r, b);
            dc->Arc(l, t, r, b, s.x, s.y, e.x, e.y);
        }
    };
    circle(left, top, right, bottom, ends);
    int l = left, t = top, r = right, b = bottom;
    // The right edge is computed from the left edge just moved. From 30 to 130 the inner circles
    // therefore run from 40 to 121 and then from 48 to 113, with the casts dropping fractions.
    for (int i = 0; i < 2; ++i) {
        l = static_cast<int>(l + (r - l) * 0.1);
        r = static_cast<int>(r - (r - l) * 0.1);
        t = static_cast<int>(t + (b - t) * 0.1);
        b = static_cast<int>(b - (b - t) * 0.1);
        circle(l, t, r, b, nullptr);
        arcRects[i] = {static_cast<double>(t), static_cast<double>(b), l, r};
    }
    smoothPath.reset(); // drawn inside the clip
    // The caller receives the square through rect. Paint passes a local rectangle, so its anchors
    // keep their places.
    rect = {left, top, right, bottom};
    EndClip(dc);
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
    // The old pen is selected again before the local one goes out of scope.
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
