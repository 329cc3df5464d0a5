/*
 * Runs the mouse gestures of chart studies and holds the drawing helpers they share. A press on a
 * study selects it and starts a drag, moves are shown as an inverted band, and the release copies
 * the band into the anchors, recomputes their positions and redraws. The gesture's state is split
 * between the study (selected, buttonState, bandShown, newLine, drawnLine) and its owner
 * (m_PlacingObject, m_LineStudyDragging), so each way out of a gesture has to reset both. The
 * helpers choose between GDI+ and GDI by the owner's smoothing setting and the DC's raster mode.
 */
#include "FrontEnd/Manager/chartengine/objects/StudyProtocol.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Gdiplus.h"

#include <algorithm>
#include <cmath>

// Turns the hue by half a circle and keeps saturation and lightness, so red becomes roughly cyan.
// Greys have no hue and are inverted instead.
COLORREF GetContrastColor(COLORREF c)
{
    const double r = GetRValue(c) / 255.0, g = GetGValue(c) / 255.0, b = GetBValue(c) / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    const double L = (hi + lo) * 0.5;
    // Inverting a middle grey would give nearly the same grey, so those go to an extreme: 120 (L
    // about 0.47) gives white and 130 (about 0.51) gives black. Outside that range 200 gives 55.
    // Returning here also keeps d from being zero below.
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
    // H is in radians, measured from the sector of the strongest channel. When red leads and green
    // is below blue the angle would be negative, so a full turn is added.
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
    // Rebuilds one channel from its hue position. The thirds added and subtracted by the callers
    // can leave 0 to 1, so t is wrapped first; it then rises from p to q, stays at q, falls back
    // and stays at p.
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
    // The clamp guards the cast to a byte, because rounding in the steps above can push a value
    // slightly out of range.
    const auto byte = [](double v) { return static_cast<BYTE>(std::clamp(std::floor(255 * v), 0.0, 255.0)); };
    return RGB(byte(channel(h + 1.0 / 3)), byte(channel(h)), byte(channel(h - 1.0 / 3)));
}

namespace StudyDraw {

// A COLORREF keeps red in its lowest byte while GDI+ wants it above green and blue: RGB(255, 0, 0)
// is 0x0000FF and becomes 0xFFFF0000.
unsigned OpaqueArgb(COLORREF c) { return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

void Line(CDC* dc, const CPriceChartCtrl* control, int x1, int y1, int x2, int y2, COLORREF colour, int penWidth)
{
    if (Smooth(dc, control)) {
        GpGraphics* graphics = nullptr;
        if (GdipCreateFromHDC(dc->GetSafeHdc(), &graphics) == Ok) {
            GdipSetSmoothingMode(graphics, SmoothingModeHighQuality);
            GpPen* pen = nullptr;
            GdipCreatePen1(OpaqueArgb(colour), static_cast<REAL>(penWidth * 1.75), UnitPixel, &pen);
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
    // Reached without smoothing or when no GDI+ graphics could be made. The DC's selected pen
    // draws here; colour and penWidth count on the smooth route only, so callers select a matching
    // pen first.
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

bool SmoothDrawing(const CPriceChartCtrl* control) { return control != nullptr && control->m_AntiAliasedLines; }

// GDI+ does not follow the DC's raster mode, so a band drawn with it could not be erased by
// drawing it again. R2_NOT therefore forces GDI.
bool Smooth(CDC* dc, const CPriceChartCtrl* control) { return SmoothDrawing(control) && dc->GetROP2() != R2_NOT; }

SmoothPath::SmoothPath(CDC* dc, COLORREF colour, int penWidth, bool dotted)
{
    if (GdipCreateFromHDC(dc->GetSafeHdc(), &graphics) != Ok) {
        graphics = nullptr;
        return;
    }
    GdipSetSmoothingMode(graphics, SmoothingModeHighQuality);
    GdipCreatePen1(OpaqueArgb(colour), static_cast<REAL>(penWidth * 1.75), UnitPixel, &pen);
    if (dotted && pen != nullptr)
        GdipSetPenDashStyle(pen, DashStyleDot);
    GdipCreatePath(FillModeAlternate, &path);
}

// Nothing appears until this point: the gathered segments are stroked in one go. The DC has to
// outlive the object, and the stroke must come before its pen, path and graphics are released.
SmoothPath::~SmoothPath()
{
    if (graphics != nullptr && pen != nullptr && path != nullptr)
        GdipDrawPath(graphics, pen, path);
    if (path != nullptr)
        GdipDeletePath(path);
    if (pen != nullptr)
        GdipDeletePen(pen);
    if (graphics != nullptr)
        GdipDeleteGraphics(graphics);
}

void SmoothPath::Add(double x1, double y1, double x2, double y2)
{
    if (path == nullptr)
        return;
    // Coordinates are bounded before they are narrowed to REAL, and a non-finite one becomes 0.
    const auto f = [](double v) { return static_cast<REAL>(std::isfinite(v) ? std::clamp(v, -1e8, 1e8) : 0.0); };
    // Without a new figure GDI+ would join this segment to the end of the one before it.
    GdipStartPathFigure(path);
    GdipAddPathLine(path, f(x1), f(y1), f(x2), f(y2));
}

void SmoothPath::AddEllipseArc(int left, int top, int width, int height)
{
    if (path != nullptr)
        GdipAddPathArcI(path, left, top, width, height, 0, 360);
}

void Segment(CDC* dc, SmoothPath* path, double x1, double y1, double x2, double y2)
{
    if (path != nullptr) {
        path->Add(x1, y1, x2, y2);
        return;
    }
    dc->MoveTo(ToPixel(x1), ToPixel(y1));
    dc->LineTo(ToPixel(x2), ToPixel(y2));
}

void Handle(CDC* dc, const CRect& rect, COLORREF colour)
{
    CBrush brush(colour);
    dc->FillRect(&rect, &brush);
}

// With alignment 1 the price scale takes the left edge, otherwise the right; the plot is what
// remains of the control's width.
int PlotLeft(const CPriceChartCtrl& c) { return c.m_ScaleAlignment == 1 ? c.m_ScaleWidth : 0; }
int PlotRight(const CPriceChartCtrl& c) { return c.m_ScaleAlignment == 1 ? c.m_Width : c.m_Width - c.m_ScaleWidth; }

void ScaleValueBox(CDC* dc, const CPriceChartCtrl& c, const CChartPanel& panel, double y, COLORREF colour)
{
    const int half = c.m_ScaleTextHeight / 2;
    // For a text height of 12 and y = 100 the box runs from 95 to 108, leaving a little room
    // around the text.
    CRect box(0, ToPixel(y - half + 1), 0, ToPixel(y + half + 2));
    if (c.m_ScaleAlignment == 1) {
        box.left = 1;
        box.right = c.m_ScaleWidth;
    } else {
        box.left = c.m_Width - c.m_ScaleWidth + 1;
        box.right = c.m_Width;
    }
    if (SmoothDrawing(&c)) {
        GpGraphics* graphics = nullptr;
        if (GdipCreateFromHDC(dc->GetSafeHdc(), &graphics) == Ok) {
            GpSolidFill* fill = nullptr;
            GdipCreateSolidFill(OpaqueArgb(colour), &fill);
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
    // Centres the text across the scale: a width of 60 and a text of 40 start it 11 pixels from
    // the box's left edge. Text that is too wide is cut at the box.
    dc->ExtTextOut(box.left + 1 + (c.m_ScaleWidth - width) / 2, box.top + 1, ETO_CLIPPED, &box, text, nullptr);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
    dc->SetTextColor(oldText);
}

} // namespace StudyDraw

// Moves a band by inverting pixels: erase must repeat exactly what the last draw put on the
// window, then update changes the state and draw inverts the new place. Calling update before
// erase would leave the old band on screen.
void InvertStudyBand(CCOL& study, bool copyBack, const std::function<void(CDC*)>& erase,
    const std::function<void()>& update, const std::function<void(CDC*)>& draw, const StudyBand* shownBand)
{
    CPriceChartCtrl* c = study.owner;
    // Without a window there is nothing to invert, but the state still has to advance.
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
    // The rectangle is read after update has run, so a band changed there counts with its new
    // values. It is normalised because a band may run right to left or upwards.
    if (copyBack && shownBand != nullptr) {
        CRect r(shownBand->x1, shownBand->y1, shownBand->x2, shownBand->y2);
        r.NormalizeRect();
        c->BlitToWindow(r);
    }
    study.BeginClip(&dc);
    draw(&dc);
    study.EndClip(&dc);
    dc.SetROP2(R2_COPYPEN);
    // The window now holds band pixels that a plain draw did not put there.
    c->m_WindowClean = false;
}

void RefreshNeighbourPanels(const CCOL& study, int ySecond, int yFirst)
{
    const CPriceChartCtrl* c = study.owner;
    const CChartPanel* p = study.panel;
    if (c == nullptr || p == nullptr)
        return;
    // A row inside the study's own panel leaves i at -1 and touches nothing. A row beyond the top
    // or bottom edge invalidates the panel looked up from that edge, not from the row itself, so a
    // band reaching further still refreshes one panel per row.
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

CStudyProtocol::CStudyProtocol(COLORREF colour, const CString& name_, CChartPanel* panel_, int code, const wchar_t* text)
{
    typeName = text;
    typeCode = code;
    panel = panel_;
    owner = panel_ != nullptr ? panel_->owner : nullptr;
    color = colour;
    Reset();
    // Assigned after Reset, so the given name stands whatever Reset does to the fields.
    name = name_;
}

void CStudyProtocol::BindValueView()
{
    // Rebinds only when the owner differs, so repeated calls do not set it again.
    if (valueView.owner != owner)
        valueView.SetOwner(owner);
}

void CStudyProtocol::RecordPress(CPoint point)
{
    startX = point.x;
    startY = point.y;
}

void CStudyProtocol::CommitBand()
{
    x1 = newLine.x1, y1 = newLine.y1, x2 = newLine.x2, y2 = newLine.y2;
}

// The order matters: the owner's placing flag drops before its redraw, and creating stays set
// until MoveAnchor is done. It has to be cleared before the paints below, since some studies'
// Paint returns at once while it is set. Painting goes to the window and to the memory DC, so that
// both show the new study.
void CStudyProtocol::FinishPlacement()
{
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

void CStudyProtocol::OnLButtonDown(CPoint point)
{
    if (creating || owner == nullptr)
        return;
    valueView.Refresh();
    if (IsHit() && selectable) {
        owner->UnselectAll();
        // After the others are asked to unselect, the drag starts only if nothing remains selected
        // or this study itself does. Otherwise the press is treated as a miss and falls through to
        // the code below.
        if (owner->GetSelectedCount() == 0 || selected) {
            newLine.Clear();
            drawnLine.Clear();
            bandShown = false;
            owner->m_PlacingObject = true;
            owner->Redraw();
            // The press point is taken only if the button was not already down, so a repeated
            // press event cannot shift the drag's origin. This is why buttonState is set
            // afterwards.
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
    // The old state is kept because only a study that was selected has to end the owner's placing
    // mode and redraw.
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

void CStudyProtocol::OnLButtonUp(CPoint point)
{
    (void)point;
    if (creating || owner == nullptr)
        return;
    OnReleaseStart();
    if (selected)
        owner->NotifyObjectEvent(604, name, 0);
    BeforeReleaseHit();
    // Tested before CommitBand moves the anchors, so the answer concerns the study as it stood at
    // the release. It decides below whether the study stays selected.
    const bool hit = IsHit();
    if (selected && BandDrawn()) {
        // The band has to be copied before newLine is cleared, and MoveAnchor then derives the
        // records and values from the new pixels.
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
        // Set again because UnselectAll has just run over the owner's studies; a release off the
        // study leaves it unselected.
        if (hit)
            selected = true;
        owner->Redraw();
    } else if (selected && owner->m_LineStudyDragging) {
        // A press on the study without a drag ends the gesture too, so the
        // chart does not stay busy (and unrecalculated) while it is selected.
        owner->m_PlacingObject = false;
        if (owner->m_Cursor == 4216)
            owner->m_Cursor = 0;
    }
    // Both branches and a release with nothing selected end here, so the next press can record its
    // point and the owner no longer counts as dragging.
    buttonState = 1;
    owner->m_LineStudyDragging = false;
}

void CStudyProtocol::OnRButtonUp(CPoint point)
{
    (void)point;
    if (selected && owner != nullptr)
        owner->NotifyRightClick(604, name);
}
