#include "FrontEnd/Manager/chartengine/objects/TwoPointStudy.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Gdiplus.h"

#include <algorithm>
#include <cmath>

COLORREF GetContrastColor(COLORREF c)
{
    const double r = GetRValue(c) / 255.0, g = GetGValue(c) / 255.0, b = GetBValue(c) / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    const double L = (hi + lo) * 0.5;
    if (hi == lo) {
        if (L > 0.45 && L <= 0.5)
            return 0xFFFFFF;
        if (L > 0.5 && L < 0.55)
            return 0;
        return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
    }
    // The rounded constants are the study's own: 1.0472 is not pi/3.
    const double d = hi - lo;
    const double S = L > 0.5 ? d / (2 - hi - lo) : d / (hi + lo);
    double H = 0;
    if (hi == r)
        H = (g - b) * 1.0472 / d + (g < b ? 6.2832 : 0);
    else if (hi == g)
        H = (b - r) * 1.0472 / d + 2.0944;
    else
        H = (r - g) * 1.0472 / d + 4.1888;
    double deg = H / 6.2832 * 360 + 180;
    if (deg > 360)
        deg -= 360;
    const double h = deg / 360;
    const double q = L < 0.5 ? L * (1 + S) : L + S - L * S;
    const double p = 2 * L - q;
    const auto channel = [&](double t) {
        while (t < 0)
            t += 1;
        while (t > 1)
            t -= 1;
        if (t < 1.0 / 6)
            return p + (q - p) * 6 * t;
        if (t < 0.5)
            return q;
        if (t < 2.0 / 3)
            return p + (q - p) * (2.0 / 3 - t) * 6;
        return p;
    };
    const auto byte = [](double v) { return static_cast<BYTE>(std::clamp(std::floor(255 * v), 0.0, 255.0)); };
    return RGB(byte(channel(h + 1.0 / 3)), byte(channel(h)), byte(channel(h - 1.0 / 3)));
}

namespace StudyDraw {

namespace {
ARGB Opaque(COLORREF c) { return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
} // namespace

void Line(CDC* dc, const CPriceChartCtrl* control, int x1, int y1, int x2, int y2, COLORREF colour, int penWidth)
{
    if (control != nullptr && control->m_SmoothLines && dc->GetROP2() != R2_NOT) {
        GpGraphics* graphics = nullptr;
        if (GdipCreateFromHDC(dc->GetSafeHdc(), &graphics) == Ok) {
            GdipSetSmoothingMode(graphics, SmoothingModeHighQuality);
            GpPen* pen = nullptr;
            GdipCreatePen1(Opaque(colour), static_cast<REAL>(penWidth * 1.75), UnitPixel, &pen);
            GpPath* path = nullptr;
            GdipCreatePath(FillModeAlternate, &path);
            GdipAddPathLineI(path, x1, y1, x2, y2);
            GdipDrawPath(graphics, pen, path);
            GdipDeletePath(path);
            GdipDeletePen(pen);
            GdipDeleteGraphics(graphics);
            return;
        }
    }
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

void Handle(CDC* dc, const CRect& rect, COLORREF colour)
{
    CBrush brush(colour);
    dc->FillRect(&rect, &brush);
}

int PlotLeft(const CPriceChartCtrl& c) { return c.m_ScaleAlignment == 1 ? c.m_ScaleWidth : 0; }
int PlotRight(const CPriceChartCtrl& c) { return c.m_ScaleAlignment == 1 ? c.m_Width : c.m_Width - c.m_ScaleWidth; }

void ScaleValueBox(CDC* dc, const CPriceChartCtrl& c, const CChartPanel& panel, double y, COLORREF colour)
{
    const int half = c.m_ScaleTextHeight / 2;
    CRect box(0, ToPixel(y - half + 1), 0, ToPixel(y + half + 2));
    if (c.m_ScaleAlignment == 1) {
        box.left = 1;
        box.right = c.m_ScaleWidth;
    } else {
        box.left = c.m_Width - c.m_ScaleWidth + 1;
        box.right = c.m_Width;
    }
    if (c.m_SmoothLines) {
        GpGraphics* graphics = nullptr;
        if (GdipCreateFromHDC(dc->GetSafeHdc(), &graphics) == Ok) {
            GpSolidFill* fill = nullptr;
            GdipCreateSolidFill(Opaque(colour), &fill);
            GdipFillRectangleI(graphics, fill, box.left, box.top, box.Width(), box.Height());
            GdipDeleteBrush(fill);
            GdipDeleteGraphics(graphics);
        }
    } else {
        CBrush brush(colour);
        CBrush* oldBrush = dc->SelectObject(&brush);
        dc->Rectangle(&box);
        dc->SelectObject(oldBrush);
    }
    const COLORREF oldText = dc->SetTextColor(GetContrastColor(colour));
    CFont* oldFont = dc->SelectObject(const_cast<CPriceChartCtrl&>(c).GetScaleFont());
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const CString text = c.CrossHairPriceText(panel.YToValue(y));
    const int width = dc->GetTextExtent(text).cx;
    dc->ExtTextOut(box.left + 1 + (c.m_ScaleWidth - width) / 2, box.top + 1, ETO_CLIPPED, &box, text, nullptr);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
    dc->SetTextColor(oldText);
}

} // namespace StudyDraw

void InvertStudyBand(CCOL& study, bool copyBack, const std::function<void(CDC*)>& erase,
    const std::function<void()>& update, const std::function<void(CDC*)>& draw, const StudyBand* shownBand)
{
    CPriceChartCtrl* c = study.owner;
    if (c == nullptr || c->m_hWnd == nullptr) {
        update();
        return;
    }
    CClientDC dc(c);
    dc.SetROP2(R2_NOT);
    study.BeginClip(&dc);
    erase(&dc);
    study.EndClip(&dc);
    update();
    if (copyBack && shownBand != nullptr) {
        CRect r(shownBand->x1, shownBand->y1, shownBand->x2, shownBand->y2);
        r.NormalizeRect();
        c->BlitToWindow(r);
    }
    study.BeginClip(&dc);
    draw(&dc);
    study.EndClip(&dc);
    dc.SetROP2(R2_COPYPEN);
    c->m_WindowClean = false;
}

void RefreshNeighbourPanels(const CCOL& study, int ySecond, int yFirst)
{
    const CPriceChartCtrl* c = study.owner;
    const CChartPanel* p = study.panel;
    if (c == nullptr || p == nullptr)
        return;
    for (const int y : {ySecond, yFirst}) {
        int i = -1;
        if (y < p->top)
            i = c->GetPanelAtY(static_cast<int>(p->top));
        else if (y > p->bottom)
            i = c->GetPanelBelowY(static_cast<int>(p->bottom));
        if (i >= 0 && i < static_cast<int>(c->m_Panels.size()))
            c->m_Panels[i]->Invalidate();
    }
}

// ------------------------------------------------------------------ the protocol

CTwoPointStudy::CTwoPointStudy(COLORREF colour, const CString& name_, CChartPanel* panel_, int code, const wchar_t* text)
{
    typeName = text;
    typeCode = code;
    panel = panel_;
    owner = panel_ != nullptr ? panel_->owner : nullptr;
    color = colour;
    Reset();
    name = name_;
}

CTwoPointStudy::CTwoPointStudy(std::shared_ptr<CCOL> source) : CCOL(std::move(source)) {}

void CTwoPointStudy::DrawBand(CDC* dc, const StudyBand& band)
{
    dc->MoveTo(band.x1, band.y1);
    dc->LineTo(band.x2, band.y2);
}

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
            RefreshNeighbourPanels(*this, newLine.y2, newLine.y1);
        },
        [&](CDC* dc) { DrawBand(dc, newLine); }, &newLine);
    drawnLine = newLine;
    bandShown = owner != nullptr && owner->m_hWnd != nullptr;
}

void CTwoPointStudy::BindValueView()
{
    if (valueView.owner != owner)
        valueView.SetOwner(owner);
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

void CTwoPointStudy::RecordPress(CPoint point)
{
    startX = point.x;
    startY = point.y;
}

void CTwoPointStudy::OnCreateStep(int step, CPoint point)
{
    if (step == 1) {
        RecordPress(point);
        creating = true;
    } else if (step == 2) {
        if (!creating || !PlacementStarted())
            return;
        BeforePlacementBand();
        ShowBand(true, [&] { newLine = PlacementBand(point); });
        AfterBand();
    } else if (step == 3) {
        PlaceAnchors(point);
        startX = startY = 0;
        bandShown = false;
        if (owner != nullptr) {
            owner->m_PlacingObject = false;
            owner->Redraw();
            owner->m_Changed = true;
        }
        selected = false;
        MoveAnchor(true);
        creating = false;
        if (owner != nullptr) {
            if (owner->m_hWnd != nullptr) {
                CClientDC dc(owner);
                Paint(&dc);
            }
            if (CDC* back = owner->GetMemDC())
                Paint(back);
        }
    }
}

void CTwoPointStudy::ChooseDragMode(CPoint p)
{
    if (x1 - 5 < p.x && p.x < x1 + 5 && y1 - 5 < p.y && p.y < y1 + 5)
        draggingAnchor1 = true;
    else if (x2 - 5 < p.x && p.x < x2 + 5 && y2 - 5 < p.y && p.y < y2 + 5)
        draggingAnchor2 = true;
    else if (OnStudy())
        movingLine = true;
}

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
        const int dx = p.x - startX, dy = p.y - startY;
        band = {x1 + dx, y1 + dy, x2 + dx, y2 + dy};
    }
    return band;
}

void CTwoPointStudy::CommitBand()
{
    x1 = newLine.x1, y1 = newLine.y1, x2 = newLine.x2, y2 = newLine.y2;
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
        if (!selected && hit && !owner->m_PlacingObject && !owner->m_ObjectHovered) {
            hovering = true;
            owner->m_ObjectHovered = true;
            owner->SetDelayedEvent(601, HoverDelay(), key);
        } else if (hovering) {
            owner->m_ObjectHovered = false;
            BindValueView();
            valueView.Refresh();
            hovering = false;
        }
    }
    if ((movingLine || draggingAnchor1 || draggingAnchor2) && buttonState == -1 && selected) {
        ShowBand(false, [&] { newLine = DragBand(point); });
        AfterBand();
    }
}

void CTwoPointStudy::OnLButtonDown(CPoint point)
{
    if (creating || owner == nullptr)
        return;
    valueView.Refresh();
    if (OnStudy() && selectable) {
        owner->UnselectAll();
        if (owner->GetSelectedCount() == 0 || selected) {
            newLine.Clear();
            drawnLine.Clear();
            bandShown = false;
            owner->m_PlacingObject = true;
            owner->Redraw();
            if (buttonState != -1)
                RecordPress(point);
            ChooseDragMode(point);
            owner->UnselectAll();
            selected = true;
            buttonState = -1;
            owner->m_LineStudyDragging = true;
            return;
        }
    }
    const bool was = selected;
    selected = false;
    if (panel != nullptr)
        panel->Invalidate();
    if (was) {
        owner->m_PlacingObject = false;
        owner->Redraw();
    }
    buttonState = -1;
}

void CTwoPointStudy::OnLButtonUp(CPoint point)
{
    (void)point;
    if (creating || owner == nullptr)
        return;
    if (selected)
        owner->NotifyObjectEvent(604, name, 0);
    if (pendingAnchorUpdate) {
        MoveAnchor(true);
        pendingAnchorUpdate = false;
    }
    const bool hit = OnStudy();
    if (selected && drawnLine.x2 != 0 && drawnLine.y2 != 0) {
        CommitBand();
        owner->m_MouseMode = 1;
        owner->m_PlacingObject = false;
        ClearDragModes();
        newLine.Clear();
        drawnLine.Clear();
        bandShown = false;
        MoveAnchor(true);
        if (!hit)
            selected = false;
        if (panel != nullptr)
            panel->Invalidate();
        owner->UnselectAll();
        owner->m_Changed = true;
        if (hit)
            selected = true;
        owner->Redraw();
    } else if (selected && owner->m_LineStudyDragging) {
        // A press on the line without a drag ends the gesture too, so the
        // chart does not stay busy (and unrecalculated) while it is selected.
        owner->m_PlacingObject = false;
    }
    buttonState = 1;
    owner->m_LineStudyDragging = false;
}

void CTwoPointStudy::OnRButtonUp(CPoint point)
{
    (void)point;
    if (selected && owner != nullptr)
        owner->NotifyRightClick(604, name);
}
