/*
 * Collects mouse points into a freehand line, keeps them aligned with the chart, and paints them.
 * OnCreateStep gathers the points and their bounding box, then makes that box the anchors when the
 * button is released. From then on MoveAnchor and Paint call AlignPoints, which translates the
 * points by the difference between the first anchor and origin. The box held in minX to maxY
 * serves hit testing and the selection handles, so any change to points must keep it current.
 */
#include "FrontEnd/Manager/chartengine/objects/LineStudyFreehand.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Gui/Dc.h"

#include <algorithm>

CLineStudyFreehand::CLineStudyFreehand(COLORREF colour, const CString& name_, CChartPanel* panel_)
    : CCornerStudy(colour, name_, panel_, 13, L"Freehand")
{
}

CLineStudyFreehand::CLineStudyFreehand(std::shared_ptr<CCOL> source) : CCornerStudy(source)
{
    // The source is copied to the base, not moved, because it is read again here. A source of
    // another type leaves the points empty.
    if (const auto* f = dynamic_cast<const CLineStudyFreehand*>(source.get())) {
        points = f->points;
        origin = f->origin;
        maxX = f->maxX, maxY = f->maxY, minX = f->minX, minY = f->minY;
    }
}

void CLineStudyFreehand::Extend(CPoint p)
{
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
}

void CLineStudyFreehand::OnCreateStep(int step, CPoint point)
{
    if (step == 1) {
        startX = point.x;
        startY = point.y;
        creating = true;
    } else if (step == 2) {
        // A point left of the first anchor (0 while placing, so a pointer
        // dragged off the control's left edge) is pulled back inside.
        if (point.x < x1)
            point.x = x1 + 5;
        CPriceChartCtrl* c = owner;
        // An x of 0 in lastPoint means no point has been taken yet, so the first segment starts
        // and ends at the same place.
        const CPoint from = lastPoint.x == 0 ? point : lastPoint;
        if (c != nullptr && c->m_hWnd != nullptr) {
            CClientDC dc(c);
            // Segments are inverted straight onto the window while drawing, since Paint skips a
            // study that is still being created.
            dc.SetROP2(R2_NOT);
            BeginClip(&dc);
            dc.MoveTo(from.x, from.y);
            dc.LineTo(point.x, point.y);
            EndClip(&dc);
            c->m_WindowClean = false;
        }
        Extend(point);
        lastPoint = point;
        points.push_back(point);
    } else if (step == 3) {
        if (points.empty()) {
            x1 = x2 = point.x;
            y1 = y2 = point.y;
        } else {
            // The anchors must hold the box before FinishPlacement runs.
            x1 = minX, y1 = minY, x2 = maxX, y2 = maxY;
        }
        FinishPlacement();
        // Without a point there is nothing to show or to hit: the study
        // leaves its panel (a press and release without a move).
        if (points.empty() && panel != nullptr) {
            auto& list = panel->lineStudies;
            // This has to stay the last step: the list may hold the last reference to the study,
            // so no member may be used after the erase.
            list.erase(std::remove_if(list.begin(), list.end(), [&](const std::shared_ptr<CCOL>& s) { return s.get() == this; }),
                list.end());
        }
    }
}

void CLineStudyFreehand::MoveAnchor(bool force)
{
    if (owner == nullptr || panel == nullptr)
        return;
    CCornerStudy::MoveAnchor(force);
    if (creating)
        origin = CPoint(x1, y1); // the points stay where they were drawn
    else
        AlignPoints();
}

void CLineStudyFreehand::AlignPoints()
{
    // Without a shift the points and box are already in line, which makes repeated calls from
    // MoveAnchor and Paint harmless.
    if (x1 == origin.x && y1 == origin.y)
        return;
    const int dx = x1 - origin.x, dy = y1 - origin.y;
    // The box is emptied and rebuilt from the shifted points. With origin (100, 50) and the anchor
    // now at (80, 50), each point moves 20 px left. With no points the minimum stays above the
    // maximum, so HitTest finds nothing.
    maxX = maxY = 0;
    minX = minY = 10000000;
    for (CPoint& p : points) {
        p.x += dx;
        p.y += dy;
        Extend(p);
    }
    // Storing the new anchor keeps the same shift from being applied twice.
    origin = CPoint(x1, y1);
}

bool CLineStudyFreehand::HitTest() const
{
    const CPoint m = MousePoint();
    return minX <= m.x && m.x <= maxX && minY <= m.y && m.y <= maxY;
}

void CLineStudyFreehand::ChooseDragMode(CPoint point)
{
    // A press on a corner only selects: only the whole study moves.
    dragMode = CornerMode(point) == 1 ? 1 : 0;
    if (owner != nullptr)
        owner->m_Cursor = 4216;
}

void CLineStudyFreehand::DrawShape(CDC* dc, StudyBand& r) { DrawHandleBox(dc, CRect(r.x1, r.y1, r.x2, r.y2)); }

void CLineStudyFreehand::Paint(CDC* dc)
{
    if (creating || dc == nullptr || owner == nullptr)
        return;
    BeginClip(dc);
    SetBoxRegions(false);
    if (tag == 1) {
        CBrush brush(color);
        const CRect box(x1, y1, x2, y2);
        dc->FillRect(&box, &brush);
    } else {
        if (selected) {
            CPen dotted(PS_DOT, penWidth, color);
            CPen* old = dc->SelectObject(&dotted);
            DrawHandleBox(dc, CRect(minX, minY, maxX, maxY));
            dc->SelectObject(old);
        }
        CPen pen(penStyle, penWidth, color);
        CPen* oldPen = dc->SelectObject(&pen);
        // The points must be aligned before the loop reads them, as the anchor may have moved
        // since the last call.
        AlignPoints();
        const bool smooth = owner->m_SmoothLines && StudyDraw::SmoothDrawing(owner) && penWidth <= 1;
        CPoint previous(0, 0);
        for (const CPoint& p : points) {
            // A previous x of 0 starts a new stroke. Points at x 10, 20, 0 and 30 give a move to
            // 10, lines to 20 and 0, then a move to 30 without a joining line.
            const CPoint from = previous.x == 0 ? p : previous;
            if (smooth)
                DrawSmoothLine(dc, from.x, from.y, p.x, p.y, color);
            else if (previous.x == 0)
                dc->MoveTo(p.x, p.y);
            else
                dc->LineTo(p.x, p.y);
            previous = p;
        }
        dc->SelectObject(oldPen);
    }
    if (selected) {
        for (const CPoint& c : {CPoint(minX, minY), CPoint(minX, maxY), CPoint(maxX, minY), CPoint(maxX, maxY)})
            StudyDraw::Handle(dc, CRect(c.x - 3, c.y - 3, c.x + 3, c.y + 3), color);
    }
    EndClip(dc);
}
