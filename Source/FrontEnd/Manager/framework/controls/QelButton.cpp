/*
 * Paints an owner-drawn push button and follows whether the pointer is over it. Mouse moves and
 * the leave message both go through TrackButtonHover, which updates m_bMouseOver; DrawItem reads
 * that flag to choose the caption colour and the hover face. DrawItem works from the outside in,
 * frame, face, then caption, and each step narrows or shifts the same rectangle for the next. With
 * classic controls, a button whose colour differs from the system face is filled by
 * FillClassicFace, whose gradient starts from LighterColour.
 */
#include "FrontEnd/Manager/framework/controls/QelButton.h"

#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/Gdiplus.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/SystemDrawing.h"
#include "Platform/Gui/UxTheme.h"

#include <algorithm>
#include <array>

void qel::skin::TrackButtonHover(CWnd& wnd, int& over, CPoint point)
{
    CRect client;
    wnd.GetClientRect(&client);
    const int inside = client.PtInRect(point) ? 1 : 0;
    SetHotPart(wnd, over, inside, inside != 0);
}

BEGIN_MESSAGE_MAP(CQelButton, CButton)
#if !defined(QEL_CLASSIC)
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, &CQelButton::OnMouseLeave)
#endif
END_MESSAGE_MAP()

CQelButton::CQelButton()
    : m_crBkgrnd(qel::skin::kClassicControls ? ::GetSysColor(COLOR_BTNFACE) : qel::skin::Face),
      m_crText(qel::skin::kClassicControls ? ::GetSysColor(COLOR_MENUTEXT) : qel::skin::Text)
{
}

int CQelButton::ColorsAtMax(int r, int g, int b) { return (r > 254) + (g > 254) + (b > 254); }

// Each pass divides the remaining budget among the channels still below 255 and stops when the
// share falls under 1. For RGB(250, 100, 100) the first share is 64: red takes only 5 and the
// others 64, leaving 59. The next share is 29, which gives RGB(255, 193, 193) with 1 left over.
COLORREF CQelButton::LighterColour(COLORREF colour)
{
    std::array<int, 3> c{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    int budget = 192;
    while (budget >= 1) {
        const int below = 3 - ColorsAtMax(c[0], c[1], c[2]);
        if (below == 0)
            break;
        const int share = budget / below;
        if (share < 1)
            break;
        for (int& channel : c) {
            if (channel >= 255)
                continue;
            const int raise = std::min(share, 255 - channel);
            channel += raise;
            budget -= raise;
        }
    }
    return RGB(c[0], c[1], c[2]);
}

void CQelButton::OnMouseMove(UINT nFlags, CPoint point)
{
    CButton::OnMouseMove(nFlags, point);
    qel::skin::TrackButtonHover(*this, m_bMouseOver, point);
}

LRESULT CQelButton::OnMouseLeave(WPARAM, LPARAM)
{
    // The point (-1, -1) lies outside every client rectangle, since those start at (0, 0), so the
    // hover state is cleared by the same path as a move.
    qel::skin::TrackButtonHover(*this, m_bMouseOver, CPoint(-1, -1));
    return 1;
}

void CQelButton::FillClassicFace(CDC& dc, const CRect& rect, bool themed)
{
    CRgn clip;
    if (themed) {
        // The rectangle with its four corner pixels cut off.
        const POINT corners[] = {{rect.left + 1, rect.top}, {rect.right - 1, rect.top}, {rect.right, rect.top + 1},
            {rect.right, rect.bottom - 1}, {rect.right - 1, rect.bottom}, {rect.left + 1, rect.bottom},
            {rect.left, rect.bottom - 1}, {rect.left, rect.top + 1}};
        clip.CreatePolygonRgn(corners, 8, ALTERNATE);
        dc.SelectClipRgn(&clip);
    }
    dc.FillSolidRect(&rect, m_crBkgrnd);
    const COLORREF light = LighterColour(m_crBkgrnd);
    // One row past the middle: a rectangle 20 high with its top at 0 gives 11, so the gradient
    // covers rows 0 to 10 and the flat fill stays visible below. If no graphics object can be
    // made, the flat fill is all that shows.
    const int lower = rect.top + (rect.bottom - rect.top) / 2 + 1;
    GpGraphics* graphics = nullptr;
    if (lower > rect.top && GdipCreateFromHDC(dc.m_hDC, &graphics) == Ok) {
        const GpRect area{rect.left, rect.top, rect.Width(), lower - rect.top};
        GpLineGradient* brush = nullptr;
        GdipCreateLineBrushFromRectI(&area, qel::skin::Argb(light), qel::skin::Argb(m_crBkgrnd), LinearGradientModeVertical, WrapModeTile,
            &brush);
        GdipFillRectangleI(graphics, brush, area.X, area.Y, area.Width, area.Height);
        GdipDeleteBrush(brush);
        GdipDeleteGraphics(graphics);
    }
    if (themed) {
        // The clip has to go first, because the two side columns lie one pixel outside the
        // rectangle.
        dc.SelectClipRgn(nullptr);
        dc.FillSolidRect(rect.left - 1, rect.top + 1, 1, rect.Height() - 2, m_crBkgrnd);
        dc.FillSolidRect(rect.right, rect.top + 1, 1, rect.Height() - 2, m_crBkgrnd);
    }
}

void CQelButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr)
        return;
    CDC& dc = *CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rect(lpDrawItemStruct->rcItem);
    const UINT state = lpDrawItemStruct->itemState;
    const bool pressed = (state & ODS_SELECTED) != 0;
    bool themed = false;
    if (IsThemeActive()) {
        // OpenThemeData can return null even while themes are active; themed then stays false and
        // the classic frame is drawn instead.
        if (HTHEME theme = OpenThemeData(m_hWnd, L"BUTTON")) {
            themed = true;
            // Several state bits can be set at once: disabled wins over pressed, and pressed over
            // hot.
            const int part = (state & ODS_DISABLED) ? PBS_DISABLED : pressed ? PBS_PRESSED
                             : (state & ODS_HOTLIGHT)                        ? PBS_HOT
                                                                             : PBS_NORMAL;
            DrawThemeParentBackground(m_hWnd, dc.m_hDC, &rect);
            DrawThemeBackground(theme, dc.m_hDC, BP_PUSHBUTTON, part, &rect, nullptr);
            RECT content;
            GetThemeBackgroundContentRect(theme, dc.m_hDC, BP_PUSHBUTTON, part, &rect, &content);
            rect = content;
            CloseThemeData(theme);
        }
    }
    if (!themed) {
        RECT frame = rect;
        DrawFrameControl(dc.m_hDC, &frame, DFC_BUTTON,
            DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0) | ((state & ODS_DISABLED) ? DFCS_INACTIVE : 0));
    }
    if (pressed)
        rect.OffsetRect(1, 1);
    if (!themed)
        rect.DeflateRect(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
    if (qel::skin::kClassicControls) {
        if (m_crBkgrnd != ::GetSysColor(COLOR_BTNFACE))
            FillClassicFace(dc, rect, themed);
    } else if (m_bMouseOver) {
        // The whole rectangle takes the rim colour, then all but its outermost pixels are covered,
        // which leaves a rim one pixel wide.
        dc.FillSolidRect(&rect, qel::skin::HoverRim);
        rect.DeflateRect(1, 1);
        dc.FillSolidRect(&rect, qel::skin::Hot);
    } else if (m_crBkgrnd != qel::skin::Face) {
        rect.DeflateRect(1, 1);
        dc.FillSolidRect(&rect, m_crBkgrnd);
    }
    const COLORREF oldText = dc.SetTextColor(m_bMouseOver ? qel::skin::White : m_crText);
    const COLORREF oldBack = dc.SetBkColor(m_crBkgrnd);
    dc.SetBkMode(TRANSPARENT);
    CString text;
    GetWindowText(text);
    dc.DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBack);
    if ((state & ODS_FOCUS) && !themed)
        dc.DrawFocusRect(&rect);
}
