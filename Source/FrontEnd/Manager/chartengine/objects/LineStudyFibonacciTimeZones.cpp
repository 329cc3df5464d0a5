/*
 * Draws vertical lines at both anchors and at seven fractions of the distance between them,
 * recording the seven in zoneLines so that HitTest can check the mouse against what was last
 * drawn.
 */
#include "FrontEnd/Manager/chartengine/objects/LineStudyFibonacciTimeZones.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Gui/Dc.h"

#include <algorithm>

CLineStudyFibonacciTimeZones::CLineStudyFibonacciTimeZones(COLORREF colour, const CString& name, CChartPanel* panel)
    : CCornerStudy(colour, name, panel, 8, L"FibonacciTimeZones")
{
}

void CLineStudyFibonacciTimeZones::DrawZones(CDC* dc, const StudyBand& r)
{
    if (dc == nullptr)
        return;
    // These two lines use the pen already selected in the DC, so they must come before the dotted
    // pen is selected.
    dc->MoveTo(r.x1, r.y1);
    dc->LineTo(r.x1, r.y2);
    dc->MoveTo(r.x2, r.y1);
    dc->LineTo(r.x2, r.y2);
    CPen pen(PS_DOT, penWidth, color);
    CPen* oldPen = dc->SelectObject(&pen);
    for (size_t i = 0; i < kRatios.size(); ++i) {
        // With anchors at 100 and 300, ratio 0.618 gives 223.6; a second anchor left of the first
        // puts the zones to the left as well.
        const int x = ToPixel(static_cast<double>(r.x2 - r.x1) * kRatios[i] + r.x1);
        dc->MoveTo(x, r.y1);
        dc->LineTo(x, r.y2);
        zoneLines[i] = {static_cast<double>(r.y1), static_cast<double>(r.y2), x, x};
    }
    dc->SelectObject(oldPen);
}

void CLineStudyFibonacciTimeZones::Paint(CDC* dc) { PaintClipped(dc); }

bool CLineStudyFibonacciTimeZones::HitTest() const
{
    if (HitTestBox())
        return true;
    const CPoint m = MousePoint();
    return std::any_of(zoneLines.begin(), zoneLines.end(), [&](const StudyLineRecord& z) {
        return HitSegment(m.x, m.y, z.xStart, z.yStart, z.xEnd, z.yEnd);
    });
}
