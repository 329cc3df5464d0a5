#include "FrontEnd/Manager/chartengine/objects/LineStudyGannFan.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Gui/Dc.h"

#include <algorithm>
#include <optional>

namespace {
// How far past the box the lines reach.
constexpr double kReach = 5000;
} // namespace

CLineStudyGannFan::CLineStudyGannFan(COLORREF colour, const CString& name_, CChartPanel* panel_)
    : CCornerStudy(colour, name_, panel_, 4, L"GannFan")
{
}

bool CLineStudyGannFan::DecideUpward() const
{
    if (panel == nullptr)
        return opensUpward;
    const int y = creating || buttonState == -1 ? MousePoint().y : y1;
    if (y > panel->bottom - 30)
        return true;
    if (y < panel->top + 30)
        return false;
    return opensUpward;
}

void CLineStudyGannFan::DrawFan(CDC* dc, const StudyBand& r)
{
    if (dc == nullptr || owner == nullptr || (r.x1 == 0 && r.y1 == 0 && r.x2 == 0 && r.y2 == 0))
        return;
    const int left = r.x1, top = r.y1, right = r.x2, bottom = r.y2;
    // The ends' x are counted from the control's left edge: the reach grows
    // with the box's x.
    const double w = right + kReach;
    std::optional<StudyDraw::SmoothPath> path;
    if (StudyDraw::Smooth(dc, owner))
        path.emplace(dc, color, penWidth, false);
    for (size_t i = 0; i < fanLines.size(); ++i) {
        const double endX = static_cast<int>(left + (static_cast<double>(i) + 3) * 0.125 * w);
        double x = endX, y0 = top, y = bottom + kReach;
        if (opensUpward) {
            // Upward: no line 4; line 5 runs at the box's diagonal.
            if (i == 4) {
                fanLines[i] = {};
                continue;
            }
            x = i == 5 ? right + kReach : endX;
            y0 = bottom;
            y = top - kReach;
        }
        StudyDraw::Segment(dc, path ? &*path : nullptr, left, y0, x, y);
        fanLines[i] = {y0, y, left, ToPixel(x)};
    }
}

void CLineStudyGannFan::Paint(CDC* dc)
{
    if (creating)
        return;
    // The box keeps the size a re-layout gives it (it follows the scale)
    // until the next MoveAnchor makes it 10 x 10 px again.
    opensUpward = DecideUpward();
    PaintClipped(dc);
}

bool CLineStudyGannFan::HitTest() const
{
    if (HitTestBox())
        return true;
    const CPoint m = MousePoint();
    return std::any_of(fanLines.begin(), fanLines.end(), [&](const StudyLineRecord& l) {
        return l.xStart != l.xEnd && HitSegment(m.x, m.y, l.xStart, l.yStart, l.xEnd, l.yEnd);
    });
}

void CLineStudyGannFan::ChooseDragMode(CPoint point)
{
    // Any press on the study moves it as a whole.
    (void)point;
    dragMode = 1;
    if (owner != nullptr)
        owner->m_Cursor = 4216;
}

void CLineStudyGannFan::OnCreateStep(int step, CPoint point)
{
    if (step == 1) {
        startX = point.x;
        startY = point.y;
        creating = true;
    } else if (step == 2) {
        ShowBand([&] { newLine = {point.x, point.y - 10, point.x + 10, point.y}; });
    } else if (step == 3) {
        x1 = point.x, x2 = point.x + 10;
        y1 = point.y - 10, y2 = point.y;
        FinishPlacement();
    }
}

void CLineStudyGannFan::MoveAnchor(bool force)
{
    if (owner == nullptr || panel == nullptr)
        return;
    CCornerStudy::MoveAnchor(force);
    x2 = x1 + 10;
    y2 = y1 + 10;
}
