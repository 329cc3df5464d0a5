#include "FrontEnd/Manager/framework/controls/QelTheme.h"

HBRUSH QelCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (qel::skin::kClassicControls) {
        // Fields on the window colour, the rest on the dialog face.
        const int back = nCtlColor == CTLCOLOR_EDIT || nCtlColor == CTLCOLOR_LISTBOX ? COLOR_WINDOW : COLOR_BTNFACE;
        if (pDC != nullptr) {
            pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
            pDC->SetBkColor(::GetSysColor(back));
        }
        return ::GetSysColorBrush(back);
    }
    // One brush for the program's life: the handler answers it for every
    // control of every dialog.
    static const HBRUSH background = CreateSolidBrush(qel::theme::Background);
    if (pDC != nullptr) {
        pDC->SetTextColor(qel::theme::Text);
        pDC->SetBkColor(qel::theme::Background);
    }
    return background;
}

COLORREF GetSkinColor(int index)
{
    switch (index) {
    case COLOR_WINDOW: return RGB(24, 24, 24);
    case COLOR_MENUTEXT:
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT: return RGB(230, 230, 230);
    case COLOR_HIGHLIGHT: return RGB(0, 114, 198);
    case COLOR_BTNFACE: return RGB(45, 45, 45);
    case COLOR_BTNSHADOW: return RGB(30, 30, 30);
    case COLOR_GRAYTEXT: return RGB(128, 128, 128);
    case COLOR_BTNHIGHLIGHT:
    case COLOR_3DLIGHT: return RGB(60, 60, 60);
    default: return RGB(255, 255, 255);
    }
}

namespace qel::skin {

bool SetHotPart(CWnd& wnd, int& stored, int part, bool track)
{
    if (part == stored)
        return false;
    stored = part;
    wnd.Invalidate(FALSE);
    if (track) {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = wnd.m_hWnd;
        tme.dwHoverTime = HOVER_DEFAULT;
        TrackMouseEvent(&tme);
    }
    return true;
}

void FrameSolid(CDC& dc, const CRect& rect, COLORREF colour)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    dc.FillSolidRect(rect.left, rect.top, rect.Width(), 1, colour);
    dc.FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, colour);
    dc.FillSolidRect(rect.left, rect.top, 1, rect.Height(), colour);
    dc.FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), colour);
}

CRect PaintFieldRing(CDC& dc, CRect bounds, COLORREF back, bool rightLine, bool frame, bool sunken, bool always)
{
    if (rightLine) {
        dc.FillSolidRect(bounds.right - 1, bounds.top, 1, bounds.Height(), Shadow);
        bounds.right -= 1;
    } else {
        if (frame)
            FrameSolid(dc, bounds, Border);
        else if (always && sunken)
            dc.Draw3dRect(&bounds, Shadow, Light);
        if (frame || always)
            bounds.DeflateRect(1, 1);
    }
    FrameSolid(dc, bounds, back);
    return bounds;
}

void HLine(CDC& dc, int x0, int x1, int y, COLORREF colour)
{
    if (x1 > x0)
        dc.FillSolidRect(x0, y, x1 - x0, 1, colour);
}

void DrawSkinBorder(CWnd& wnd, COLORREF inner)
{
    CWindowDC dc(&wnd);
    CRect rc;
    wnd.GetWindowRect(&rc);
    rc.OffsetRect(-rc.left, -rc.top);
    rc.DeflateRect(1, 1);
    FrameSolid(dc, rc, inner);
    rc.InflateRect(1, 1);
    FrameSolid(dc, rc, Border);
}

} // namespace qel::skin
