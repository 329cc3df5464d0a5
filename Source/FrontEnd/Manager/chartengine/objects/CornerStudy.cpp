/*
 * Runs the mouse protocol of a study that spans a rectangle: placing it in three steps, then
 * moving it or dragging a corner while an inverted band follows the pointer. Drag moves go through
 * DragStep and CornerBand to ShowBand, which erases drawnLine and draws newLine. PaintClipped
 * draws the settled shape and rebuilds the hit regions from the anchors, so those regions are as
 * current as the last paint.
 */
#include "FrontEnd/Manager/chartengine/objects/CornerStudy.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Gui/Dc.h"

#include <cmath>
#include <cstdlib>

CCornerStudy::CCornerStudy(COLORREF colour, const CString& name_, CChartPanel* panel_, int code, const wchar_t* text)
    : CStudyProtocol(colour, name_, panel_, code, text)
{
    newLine = drawnLine = StudyBand{0, 0, 0, 0};
}

CCornerStudy::CCornerStudy(std::shared_ptr<CCOL> source) : CStudyProtocol(std::move(source))
{
    newLine = drawnLine = StudyBand{0, 0, 0, 0};
}

void CCornerStudy::ChooseDragMode(CPoint point)
{
    if (const int mode = CornerMode(point); mode != 0)
        dragMode = mode;
    if (owner != nullptr)
        owner->m_Cursor = 4216;
}

void CCornerStudy::PaintClipped(CDC* dc)
{
    if (creating || dc == nullptr || owner == nullptr)
        return;
    BeginClip(dc);
    SetBoxRegions(EllipticInnerRegion());
    CPen pen(penStyle, penWidth, color);
    CPen* oldPen = dc->SelectObject(&pen);
    // A copy, because DrawShape may square the rectangle in place and the anchors must not change
    // with it.
    StudyBand rect{x1, y1, x2, y2};
    DrawShape(dc, rect);
    dc->SelectObject(oldPen);
    if (selected)
        PaintCornerHandles(dc);
    EndClip(dc);
}

std::array<StudyHandle, 4> CCornerStudy::Handles() const
{
    return {{{double(x1), double(y1), 2}, {double(x2), double(y1), 3}, {double(x2), double(y2), 5}, {double(x1), double(y2), 4}}};
}

void CCornerStudy::PaintCornerHandles(CDC* dc) const
{
    for (const StudyHandle& h : Handles()) {
        const int x = ToPixel(h.x);
        StudyDraw::Handle(dc, CRect(x - 3, ToPixel(h.y - 3), x + 3, ToPixel(h.y + 3)), color);
    }
}

bool CCornerStudy::OnHandleCursorZone(CPoint point) const
{
    const auto near = [&](int cx, int cy, int d) { return std::abs(point.x - cx) < d && std::abs(point.y - cy) < d; };
    // These zones are smaller than the 15 px of HandleAt: 10 px beside (x1, y1) a press already
    // takes the corner while the handle cursor is not shown.
    return near(x1, y1, 8) || near(x2, y1, 8) || near(x2, y2, 8) || near(x1, y2, 5);
}

void CCornerStudy::SetBoxRegions(bool ellipticInner)
{
    CRect outer(x1, y1, x2, y2);
    outer.NormalizeRect();
    outerRegion.DeleteObject();
    innerRegion.DeleteObject();
    outerRegion.CreateRectRgnIndirect(&outer);
    outerBox = outer;
    if (ellipticInner)
        innerRegion.CreateEllipticRgnIndirect(&outer);
    else
        innerRegion.CreateRectRgn(outer.left + 5, outer.top + 5, outer.right - 5, outer.bottom - 5);
}

void CCornerStudy::ShowBand(const std::function<void()>& update)
{
    // The band is drawn on a copy: a study that squares its rectangle
    // squares the copy drawn and keeps it as the band.
    const auto draw = [&](CDC* dc, StudyBand& band) {
        if (ClipsBand())
            BeginClip(dc);
        DrawShape(dc, band);
        if (ClipsBand())
            EndClip(dc);
    };
    CPriceChartCtrl* c = owner;
    // Without a window the band and anchors still advance, but nothing is drawn and drawnLine
    // stays.
    if (c == nullptr || c->m_hWnd == nullptr) {
        update();
        AfterBandUpdate();
        return;
    }
    CClientDC dc(c);
    dc.SetROP2(R2_NOT);
    // R2_NOT inverts pixels, so drawing the same band again restores them. This has to come before
    // update, which may move anchors that a DrawShape reads.
    if (bandShown)
        draw(&dc, drawnLine);
    update();
    AfterBandUpdate();
    draw(&dc, newLine);
    dc.SetROP2(R2_COPYPEN);
    c->m_WindowClean = false;
    // Taken after the draw: DrawShape may have squared newLine, and the next erase must repeat
    // exactly what is on the window.
    drawnLine = newLine;
    bandShown = true;
}

void CCornerStudy::OnCreateStep(int step, CPoint point)
{
    if (step == 1) {
        startX = point.x;
        startY = point.y;
        creating = true;
    } else if (step == 2) {
        ShowBand([&] {
            newLine = {startX, startY, point.x, point.y};
            if (AdjustsBandLeft() && point.x < x1)
                newLine.x1 = x1 + 5;
        });
    } else if (step == 3) {
        x1 = startX, y1 = startY;
        x2 = point.x, y2 = point.y;
        // Each y travels with its x, so x1 <= x2 holds but y1 may exceed y2: a drag from (200, 50)
        // to (120, 90) gives the anchors (120, 90) and (200, 50).
        if (startX > point.x) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        FinishPlacement();
    }
}

int CCornerStudy::HandleAt(CPoint p) const
{
    // The first match wins, not the nearest: with the default handles, x1 = 100 and x2 = 110, a
    // press at x = 108 on y1 gives mode 2.
    for (const StudyHandle& h : Handles()) {
        if (std::abs(p.x - h.x) < 15 && std::abs(p.y - h.y) < 15)
            return h.mode;
    }
    return 0;
}

int CCornerStudy::CornerMode(CPoint p) const
{
    // Corners go before the body, so a press near a corner that also lies on the study resizes it
    // instead of moving it.
    if (const int mode = HandleAt(p); mode != 0)
        return mode;
    return HitTest() ? 1 : 0;
}

StudyBand CCornerStudy::CornerBand(CPoint p)
{
    const int x = p.x, y = p.y;
    const int oldX1 = x1, oldX2 = x2, oldY1 = y1;
    StudyBand band = newLine;
    switch (dragMode) {
    case 1:
        // The anchors stay put and the offset counts from the start point, so steps do not add up:
        // x1 = 80, startX = 100 and a pointer at 110 give a left edge of 90.
        band = {x1 + x - startX, y1 + y - startY, x2 + x - startX, y2 + y - startY};
        break;
    case 2:
        if (x < x2) {
            x1 = x, y1 = y;
            band = {x, y, x2, y2};
        } else {
            x1 = oldX2, x2 = x;
            band = {drawnLine.x1, y1, x, y2};
        }
        break;
    case 3:
        if (x > x1) {
            x2 = x, y1 = y;
            band = {x1, y, x, y2};
        } else {
            x2 = oldX1, x1 = x;
            band = {x, y1, drawnLine.x2, y2};
        }
        break;
    case 4:
        if (x <= x2) {
            x1 = x, y2 = y;
            band = {x, y1, x2, y};
        } else {
            x1 = oldX2, x2 = x, y1 = y, y2 = oldY1;
            band = {oldX2, y, x, oldY1};
        }
        break;
    case 5:
        if (x >= x1) {
            x2 = x, y2 = y;
            band = {x1, y1, x, y};
        } else {
            x2 = oldX1, x1 = x, y1 = y, y2 = oldY1;
            band = {x, y, oldX1, oldY1};
        }
        break;
    default:
        break;
    }
    return band;
}

void CCornerStudy::OnMouseMove(CPoint point)
{
    if (creating) {
        if (startX > 0)
            OnCreateStep(2, point);
        return;
    }
    if (owner == nullptr)
        return;
    const bool hit = HitTest();
    if (hit)
        owner->NotifyObjectHover(name);
    if (selected && dragMode == 0)
        ChooseCursor(point, hit);
    // The flag belongs to the control, so while something else holds the hover this study neither
    // starts nor ends one.
    if (!owner->m_ObjectHovered)
        StartHover();
    else if (hovering)
        EndHover();
    if (selected && dragMode != 0 && buttonState == -1)
        DragStep(point);
}

[[gnu::noinline]] void CCornerStudy::ChooseCursor(CPoint point, bool hit)
{
    if (OnHandleCursorZone(point))
        owner->m_Cursor = HandleCursor();
    else
        owner->m_Cursor = hit ? 4237 : 0;
}

[[gnu::noinline]] void CCornerStudy::StartHover()
{
    owner->m_ObjectHovered = true;
    hovering = true;
    owner->SetDelayedEvent(601, 1000, key);
}

[[gnu::noinline]] void CCornerStudy::EndHover()
{
    owner->m_ObjectHovered = false;
    if (valueView.owner != owner)
        valueView.SetOwner(owner);
    valueView.Refresh();
    hovering = false;
}

[[gnu::noinline]] void CCornerStudy::DragStep(CPoint point)
{
    // CornerBand can move the anchors, so it runs as the update, once the old band is erased.
    ShowBand([&] { newLine = CornerBand(point); });
}

void CCornerStudy::OnLButtonDblClk(CPoint point)
{
    (void)point;
    if (selected && owner != nullptr)
        owner->NotifyObjectDblClick(name);
}
