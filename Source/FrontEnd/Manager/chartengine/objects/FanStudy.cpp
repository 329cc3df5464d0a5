/*
 * Draws a fan of three lines from the first anchor to the plot's right edge, plus the segment
 * between the anchors. DrawShape passes its rectangle to DrawFan, which gets the edge from FanEdge
 * and the end heights from the virtual LineEnds. DrawFan also stores what it drew in fanLines, and
 * HitTest reads those records, so a hit is judged against the last drawn fan.
 */
#include "FrontEnd/Manager/chartengine/objects/FanStudy.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Gui/Dc.h"

#include <algorithm>
#include <optional>

CFanStudy::CFanStudy(COLORREF colour, const CString& name_, CChartPanel* panel_, int code, const wchar_t* text)
    : CCornerStudy(colour, name_, panel_, code, text)
{
}

// R2_NOT inverts pixels, so that raster operation marks the pass as a band, which DrawFan keeps
// off the smooth path.
void CFanStudy::DrawShape(CDC* dc, StudyBand& rect) { DrawFan(dc, rect, dc->GetROP2() == R2_NOT); }

void CFanStudy::DrawFan(CDC* dc, const StudyBand& r, bool band)
{
    if (dc == nullptr || owner == nullptr)
        return;
    if (r.x1 == r.x2) {
        // Nothing drawn, so nothing left for the hit test.
        fanLines = {};
        return;
    }
    const double edge = FanEdge();
    std::optional<StudyDraw::SmoothPath> path;
    if (!band && StudyDraw::Smooth(dc, owner))
        path.emplace(dc, color, penWidth, false);
    StudyDraw::SmoothPath* p = path ? &*path : nullptr;
    const std::array<double, 3> ends = LineEnds(r, edge);
    for (size_t k = 0; k < fanLines.size(); ++k) {
        const double end = ends[k];
        StudyDraw::Segment(dc, p, r.x1, r.y1, edge, end);
        fanLines[k] = {double(r.y1), double(ToPixel(end)), r.x1, ToPixel(edge)};
    }
    StudyDraw::Segment(dc, p, r.x1, r.y1, r.x2, r.y2);
}

std::array<double, 3> CFanStudy::LineEnds(const StudyBand& r, double edge) const
{
    const int h = (r.y2 - r.y1) / 3;
    const double low = r.y2 + 15.0;
    std::array<double, 3> ends{};
    for (int k = 0; k < 3; ++k) {
        const double start = r.y1 + k * h;
        // Needs r.x1 != r.x2, which DrawFan checks first. For (100,100) to (200,190) and edge 400,
        // h is 30 and low 205, so the ends are 415, 355 and 295.
        ends[static_cast<size_t>(k)] = start + (edge - r.x1) * ((start - low) / (r.x1 - r.x2));
    }
    return ends;
}

double CFanStudy::FanEdge() const { return owner != nullptr ? owner->m_Width - owner->m_ScaleWidth : 0; }

bool CFanStudy::HitTest() const
{
    if (HitTestBox())
        return true;
    // Anchors sharing an x draw no segment between them either.
    if (x1 != x2 && HitTestLine(x1, y1, x2, y2))
        return true;
    const CPoint m = MousePoint();
    // Cleared records have equal x values and are skipped.
    return std::any_of(fanLines.begin(), fanLines.end(), [&](const StudyLineRecord& l) {
        return l.xStart != l.xEnd && HitSegment(m.x, m.y, l.xStart, l.yStart, l.xEnd, l.yEnd);
    });
}
