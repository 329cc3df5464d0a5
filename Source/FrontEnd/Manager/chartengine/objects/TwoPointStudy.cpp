/*
 * Handles the placing, dragging and hovering of a study defined by two anchors. While it is placed
 * or dragged, a provisional line follows the pointer: PlacementBand or DragBand works out newLine,
 * and ShowBand replaces drawnLine with it on the screen. ChooseDragMode decides whether a drag
 * takes one anchor or the whole line, and DragBand keeps anchor 1 at or left of anchor 2 while an
 * anchor is dragged. OnMouseMove sends each move to placing first, and otherwise to the hover
 * label and the drag.
 */
#include "FrontEnd/Manager/chartengine/objects/TwoPointStudy.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Gdiplus.h"

#include <algorithm>
#include <cmath>

// ------------------------------------------------------------------ the protocol

CTwoPointStudy::CTwoPointStudy(COLORREF colour, const CString& name_, CChartPanel* panel_, int code, const wchar_t* text)
    : CStudyProtocol(colour, name_, panel_, code, text)
{
}

CTwoPointStudy::CTwoPointStudy(std::shared_ptr<CCOL> source) : CStudyProtocol(std::move(source)) {}

void CTwoPointStudy::DrawBand(CDC* dc, const StudyBand& band)
{
    dc->MoveTo(band.x1, band.y1);
    dc->LineTo(band.x2, band.y2);
}

// drawnLine is replaced only after the call, so the first callback still has the line of the
// previous step while update writes newLine. Without a window bandShown stays false, and the next
// step has no old line to take away.
void CTwoPointStudy::ShowBand(bool copyBack, const std::function<void()>& update)
{
    InvertStudyBand(
        *this, copyBack,
        [&](CDC* dc) {
            if (bandShown)
                DrawBand(dc, drawnLine);
        },
        [&] {
            update();
            // This must follow update, since it reads the new heights.
            RefreshNeighbourPanels(*this, newLine.y2, newLine.y1);
        },
        [&](CDC* dc) { DrawBand(dc, newLine); }, &newLine);
    drawnLine = newLine;
    bandShown = owner != nullptr && owner->m_hWnd != nullptr;
}

void CTwoPointStudy::ShowLabelBox(const CString& text, int left, int leftNearTop)
{
    CPriceChartCtrl* c = owner;
    if (c == nullptr || c->m_hWnd == nullptr)
        return;
    const CPoint m = MousePoint();
    int h = 0, w = 0;
    {
        CClientDC dc(c);
        CFont* oldFont = dc.SelectObject(c->GetTitleFont());
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        h = tm.tmHeight;
        w = dc.GetTextExtent(text).cx + 17;
        dc.SelectObject(oldFont);
    }
    // The box sits 4 pixels above the pointer. With h 16 and the pointer at y 100 it spans 68 to
    // 96; at y 20 the top would be -12, so it goes below instead, from 24 to 52, at the other left
    // edge given.
    int top = m.y - (h + 12) - 4;
    if (top < 0) {
        left = leftNearTop;
        top = m.y + 4;
    }
    valueView.labelText = text;
    BindValueView();
    valueView.ownerPlaced = true;
    valueView.fixedPlace = true;
    valueView.boxRect = CRect(left, top, left + w, top + h + 12);
    valueView.DrawBox();
}

void CTwoPointStudy::OnCreateStep(int step, CPoint point)
{
    if (step == 1) {
        RecordPress(point);
        creating = true;
    } else if (step == 2) {
        // Moves before a press, or before PlacementStarted agrees, draw nothing.
        if (!creating || !PlacementStarted())
            return;
        BeforePlacementBand();
        ShowBand(true, [&] { newLine = PlacementBand(point); });
        AfterBand();
    } else if (step == 3) {
        PlaceAnchors(point);
        FinishPlacement();
    }
}

// The comparisons are strict, so an anchor at x 100 is caught from 96 to 104. Where both anchors
// are in reach, anchor 1 wins. Flags are only set here, not cleared.
void CTwoPointStudy::ChooseDragMode(CPoint p)
{
    if (x1 - 5 < p.x && p.x < x1 + 5 && y1 - 5 < p.y && p.y < y1 + 5)
        draggingAnchor1 = true;
    else if (x2 - 5 < p.x && p.x < x2 + 5 && y2 - 5 < p.y && p.y < y2 + 5)
        draggingAnchor2 = true;
    else if (OnStudy())
        movingLine = true;
}

// Dragging an anchor changes x1 to y2 at once, while moving the line changes only the band. With
// no drag mode set, the last band is returned as it was.
StudyBand CTwoPointStudy::DragBand(CPoint p)
{
    StudyBand band = newLine;
    if (draggingAnchor1) {
        if (p.x <= x2) {
            x1 = p.x, y1 = p.y;
            band = {p.x, p.y, x2, y2};
        } else {
            // Past anchor 2: the drag goes on as one of anchor 2.
            const int oldX2 = x2, oldY2 = y2;
            // With anchors at (50, 20) and (100, 40), dragging anchor 1 to (120, 30) makes anchor
            // 1 (100, 40) and anchor 2 (120, 30). The pointer keeps hold of the same end under its
            // new number.
            x1 = oldX2, y1 = oldY2;
            x2 = p.x, y2 = p.y;
            draggingAnchor1 = false;
            draggingAnchor2 = true;
            band = {oldX2, oldY2, p.x, p.y};
        }
    } else if (draggingAnchor2) {
        if (p.x >= x1) {
            x2 = p.x, y2 = p.y;
            band = {x1, y1, p.x, p.y};
        } else {
            const int oldX1 = x1, oldY1 = y1;
            x2 = oldX1, y2 = oldY1;
            x1 = p.x, y1 = p.y;
            draggingAnchor2 = false;
            draggingAnchor1 = true;
            band = {p.x, p.y, oldX1, oldY1};
        }
    } else if (movingLine) {
        // The anchors stay put, so the offset is the whole distance from the start point, not that
        // of the last move.
        const int dx = p.x - startX, dy = p.y - startY;
        band = {x1 + dx, y1 + dy, x2 + dx, y2 + dy};
    }
    return band;
}

void CTwoPointStudy::OnMouseMove(CPoint point)
{
    if (creating) {
        OnCreateStep(2, point);
        return;
    }
    if (owner == nullptr)
        return;
    if (owner->m_Cursor == 0) {
        const bool hit = OnStudy();
        // Arming sets m_ObjectHovered, so the next move over the study fails this test and ends
        // the hover; the one after may arm it again.
        if (!selected && hit && !owner->m_PlacingObject && !owner->m_ObjectHovered)
            StartHover();
        else if (hovering || valueView.shown || valueView.lastRect.left != -1)
            EndHover();
    }
    if (selected && (movingLine || draggingAnchor1 || draggingAnchor2) && buttonState == -1)
        DragStep(point);
}

// OnMouseMove has checked owner before calling this.
[[gnu::noinline]] void CTwoPointStudy::StartHover()
{
    hovering = true;
    owner->m_ObjectHovered = true;
    owner->SetDelayedEvent(601, HoverDelay(), key);
}

// Every move that does not arm the hover takes the label away (the event
// armed a move before may have shown it meanwhile); a move over a study
// with no hover armed and no label up has nothing to take away. The
// control's hovered flag is only this study's to clear when this study set
// it.
[[gnu::noinline]] void CTwoPointStudy::EndHover()
{
    if (hovering)
        owner->m_ObjectHovered = false;
    BindValueView();
    valueView.Refresh();
    hovering = false;
}

[[gnu::noinline]] void CTwoPointStudy::DragStep(CPoint point)
{
    // DragBand may swap the anchors inside this call; the old line is still taken away correctly
    // because it comes from drawnLine, not from the anchors.
    ShowBand(false, [&] { newLine = DragBand(point); });
    AfterBand();
}

void CTwoPointStudy::BeforeReleaseHit()
{
    if (pendingAnchorUpdate) {
        // The flag is cleared after the call, so MoveAnchor still finds it set, and a pending
        // update is applied once.
        MoveAnchor(true);
        pendingAnchorUpdate = false;
    }
}
