/*
 * Carves a push button out of an edit's non-client area and turns a mouse press on it into a call
 * of OnBrowse. A change of mode or image forces a frame recalculation, which stores the button's
 * rectangle; painting, hit testing and the release test then read that one rectangle. A pressed
 * flag and the mouse capture span the time from button down to release or cancel, and are dropped
 * together.
 */
#include "Platform/Gui/EditBrowseCtrl.h"

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CMFCEditBrowseCtrl, CEdit)

BEGIN_MESSAGE_MAP(CMFCEditBrowseCtrl, CEdit)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_NCLBUTTONUP()
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

CMFCEditBrowseCtrl::~CMFCEditBrowseCtrl()
{
    FreeIcon();
}

void CMFCEditBrowseCtrl::EnableBrowseButton(BOOL bEnable, LPCTSTR szLabel)
{
    m_mode = bEnable ? BrowseMode_Default : BrowseMode_None;
    m_label = szLabel ? szLabel : L"";
    // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE, where the button's rectangle is worked
    // out. Before the window exists, mode and label are just stored.
    if (GetSafeHwnd())
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMFCEditBrowseCtrl::SetBrowseButtonImage(HICON hIcon, BOOL bAutoDestroy)
{
    // Giving the same handle again keeps the icon alive and only updates its ownership; freeing it
    // here would leave m_icon naming a destroyed icon.
    if (hIcon != m_icon)
        FreeIcon();
    m_icon = hIcon;
    m_ownsIcon = hIcon && bAutoDestroy;
    if (GetSafeHwnd())
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMFCEditBrowseCtrl::FreeIcon()
{
    if (m_icon && m_ownsIcon)
        DestroyIcon(m_icon);
    m_icon = nullptr;
    m_ownsIcon = false;
}

CRect CMFCEditBrowseCtrl::GetButtonRect() const
{
    return m_mode == BrowseMode_None ? CRect() : m_button;
}

int CMFCEditBrowseCtrl::ButtonWidth() const
{
    if (m_icon)
        return GetSystemMetrics(SM_CXSMICON) + 6;
    return GetSystemMetrics(SM_CXVSCROLL) + 4;
}

void CMFCEditBrowseCtrl::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // rgrc[0] is the window's rectangle on the way in (in either form of
    // the message), the client's on the way out.
    const RECT outer = lpncsp->rgrc[0];
    Default();
    m_button.SetRectEmpty();
    if (m_mode == BrowseMode_None)
        return;
    RECT& client = lpncsp->rgrc[0];
    // Capped at the client's width, so a very narrow edit gets an empty text area and not a
    // negative one. With a 21 pixel button, a window from x 100 to 300 and a default client from
    // 102 to 298, the client's right becomes 277 and the button spans 177 to 198 from the window's
    // left.
    const int width = std::min<int>(ButtonWidth(), client.right - client.left);
    client.right -= width;
    m_button = CRect(client.right - outer.left, client.top - outer.top, client.right + width - outer.left,
        client.bottom - outer.top);
    (void)bCalcValidRects;
}

void CMFCEditBrowseCtrl::OnNcPaint()
{
    Default();
    if (m_mode == BrowseMode_None || m_button.IsRectEmpty())
        return;
    // A window DC has its origin at the window's corner, so m_button is used unshifted.
    CWindowDC dc(this);
    CRect box = m_button;
    dc.FillSolidRect(&box, GetSysColor(COLOR_BTNFACE));
    dc.DrawEdge(&box, m_pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    const int shift = m_pressed ? 1 : 0;
    if (m_icon) {
        const int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
        DrawIconEx(dc.GetSafeHdc(), box.left + (box.Width() - cx) / 2 + shift, box.top + (box.Height() - cy) / 2 + shift,
            m_icon, cx, cy, 0, nullptr, DI_NORMAL);
    } else {
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
        box.OffsetRect(shift, shift);
        dc.DrawText(m_label, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

// Reports the button as HTCAPTION, the code by which the press handlers recognise it.
LRESULT CMFCEditBrowseCtrl::OnNcHitTest(CPoint point)
{
    if (m_mode != BrowseMode_None) {
        CRect window;
        GetWindowRect(&window);
        if (m_button.PtInRect(CPoint(point.x - window.left, point.y - window.top)))
            return HTCAPTION;
    }
    return Default();
}

void CMFCEditBrowseCtrl::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    if (m_mode == BrowseMode_None || nHitTest != HTCAPTION) {
        Default();
        return;
    }
    // Default is not called on this path: for HTCAPTION it would start moving the window.
    SetFocus();
    m_pressed = true;
    // With the capture, the release arrives as WM_LBUTTONUP even when the mouse has left the
    // button.
    SetCapture();
    SendMessage(WM_NCPAINT, 1, 0);
    (void)point;
}

void CMFCEditBrowseCtrl::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    // A quick second click is a second press.
    if (m_mode != BrowseMode_None && nHitTest == HTCAPTION)
        OnNcLButtonDown(nHitTest, point);
    else
        Default();
}

void CMFCEditBrowseCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_pressed) {
        Default();
        return;
    }
    ClientToScreen(&point);
    EndPress(point);
    (void)nFlags;
}

void CMFCEditBrowseCtrl::OnNcLButtonUp(UINT nHitTest, CPoint point)
{
    // A release queued before the press took the capture comes here.
    if (!m_pressed) {
        Default();
        return;
    }
    EndPress(point);
    (void)nHitTest;
}

void CMFCEditBrowseCtrl::EndPress(CPoint screen)
{
    // Flag, capture and raised look are settled before OnBrowse, so an override may open a dialog.
    // A release off the button ends the press without a click.
    m_pressed = false;
    ReleaseCapture();
    SendMessage(WM_NCPAINT, 1, 0);
    CRect window;
    GetWindowRect(&window);
    if (m_button.PtInRect(CPoint(screen.x - window.left, screen.y - window.top)))
        OnBrowse();
}

void CMFCEditBrowseCtrl::OnCancelMode()
{
    Default();
    // A cancelled press is undone like a released one, but never calls OnBrowse.
    if (m_pressed) {
        m_pressed = false;
        ReleaseCapture();
        SendMessage(WM_NCPAINT, 1, 0);
    }
}
