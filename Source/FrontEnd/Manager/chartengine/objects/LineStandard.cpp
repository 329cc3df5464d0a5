/*
 * Paints a line from anchor 1 through anchor 2 to the right edge, with a value box there if the
 * control shows indicator values. PlaceAnchors orders the anchors left to right, and Paint derives
 * the slope from them.
 */
#include "FrontEnd/Manager/chartengine/objects/LineStandard.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Gui/Dc.h"

#include <utility>

using qel::chart::kNullValue;

CLineStandard::CLineStandard(COLORREF colour, const CString& name, CChartPanel* panel)
    : CTwoPointStudy(colour, name, panel, 2, L"TrendLine")
{
}

void CLineStandard::PlaceAnchors(CPoint point)
{
    x1 = startX, y1 = startY;
    x2 = point.x, y2 = point.y;
    // Both coordinates are swapped, so each y stays with its x and the slope is unchanged.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
}

void CLineStandard::Paint(CDC* dc)
{
    if (creating || dc == nullptr || owner == nullptr || panel == nullptr)
        return;
    const CPriceChartCtrl& c = *owner;
    if (x1 > c.m_Width - c.m_ScaleWidth)
        return;
    CPen pen(penStyle, penWidth, color);
    CPen* oldPen = dc->SelectObject(&pen);
    // Without a first value the line spans the full height of the panels, and the anchors' y
    // values are overwritten to match.
    if (value1 == kNullValue) {
        y1 = 0;
        y2 = c.m_PanelsHeight;
    }
    const int right = c.m_ScaleAlignment == 1 ? c.m_Width : c.m_Width - c.m_ScaleWidth;
    if (x1 == x2) {
        // No slope: the segment between the anchors, without a value box.
        StudyDraw::Line(dc, owner, x1, y1, x2, y2, color, penWidth);
    } else {
        const double m = static_cast<double>(y2 - y1) / (x2 - x1);
        // Anchors (100,200) and (200,150) give m = -0.5, so at right = 400 the line is at y = 50.
        const double yEnd = right * m + (y1 - x1 * m);
        StudyDraw::Line(dc, owner, x1, y1, right, ToPixel(yEnd), color, penWidth);
        if (c.m_ShowIndicatorValue)
            StudyDraw::ScaleValueBox(dc, c, *panel, yEnd, color);
    }
    dc->SelectObject(oldPen);
    if (selected) {
        StudyDraw::Handle(dc, CRect(x1 - 3, y1 - 3, x1 + 3, y1 + 3), color);
        if (x2 < StudyDraw::PlotRight(c))
            StudyDraw::Handle(dc, CRect(x2 - 3, y2 - 3, x2 + 3, y2 + 3), color);
    }
}
