#include "FrontEnd/Manager/framework/grid/TitleTip.h"

#include "Platform/Core/Time.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/ResourceException.h"
#include "Platform/Gui/WinApp.h"

#define TITLETIP_CLASSNAME _T("QelTitleTip")

BEGIN_MESSAGE_MAP(CTitleTip, CWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_MBUTTONDOWN()
END_MESSAGE_MAP()

CTitleTip::CTitleTip()
{
    const HINSTANCE instance = AfxGetInstanceHandle();
    WNDCLASS wc{};
    if (!::GetClassInfo(instance, TITLETIP_CLASSNAME, &wc)) {
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = &::DefWindowProc;
        wc.hInstance = instance;
        wc.hCursor = ::LoadCursor(instance, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_INFOBK + 1));
        wc.lpszClassName = TITLETIP_CLASSNAME;
        if (::RegisterClass(&wc) == 0)
            AfxThrowResourceException();
    }
    DblClickTime = ::GetDoubleClickTime();
}

CTitleTip::~CTitleTip()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CTitleTip::Create(CWnd* pParentWnd)
{
    if (Created)
        return TRUE;
    ParentWnd = pParentWnd;
    // Never activated: the window under it keeps the focus and the keys.
    Created = CreateEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, TITLETIP_CLASSNAME, nullptr, WS_POPUP | WS_BORDER, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr);
    return Created;
}

BOOL CTitleTip::DestroyWindow()
{
    Created = FALSE;
    return CWnd::DestroyWindow();
}

void CTitleTip::Show(CRect rectTitle, LPCTSTR lpszTitleText, LPRECT lpHoverRect, const LOGFONT* lpLogFont,
    COLORREF crTextClr, COLORREF crBackClr)
{
    if (ParentWnd == nullptr)
        return;
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) {
        Created = FALSE;
        Create(ParentWnd);
    }
    if (m_hWnd == nullptr || rectTitle.IsRectEmpty() || IsWindowVisible())
        return;

    HoverRect = lpHoverRect != nullptr ? CRect(*lpHoverRect) : rectTitle;
    HoverRect.right++;
    HoverRect.bottom++;
    // In the tip's client coordinates once the tip stands over the title.
    ParentWnd->ClientToScreen(&HoverRect);
    if (CWnd::GetFocus() == nullptr)
        return;

    ParentWnd->ClientToScreen(&rectTitle);
    Text = CString(_T(" ")) + (lpszTitleText != nullptr ? lpszTitleText : _T("")) + _T(" ");
    HasFont = lpLogFont != nullptr;
    if (HasFont)
        Font = *lpLogFont;
    TextClr = crTextClr;
    BackClr = crBackClr;

    CClientDC dc(this);
    CFont created;
    CFont* font = ParentWnd->GetFont();
    if (HasFont && created.CreateFontIndirect(&Font))
        font = &created;
    CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
    CSize size = dc.GetTextExtent(Text);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    size.cx += tm.tmOverhang;
    if (old != nullptr)
        dc.SelectObject(old);

    // Only a text that does not fit gets a tip.
    if (rectTitle.Width() >= size.cx)
        return;
    SetWindowPos(&wndTop, rectTitle.left, rectTitle.top, size.cx, rectTitle.Height(),
        SWP_SHOWWINDOW | SWP_NOACTIVATE);
    ScreenToClient(&HoverRect);
    UpdateWindow();
    SetCapture();
}

void CTitleTip::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, BackClr != CLR_DEFAULT ? BackClr : ::GetSysColor(COLOR_INFOBK));
    CFont created;
    CFont* font = ParentWnd != nullptr ? ParentWnd->GetFont() : nullptr;
    if (HasFont && created.CreateFontIndirect(&Font))
        font = &created;
    CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
    dc.SetTextColor(TextClr != CLR_DEFAULT ? TextClr : ::GetSysColor(COLOR_INFOTEXT));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(0, 0, Text);
    if (old != nullptr)
        dc.SelectObject(old);
}

void CTitleTip::Hide()
{
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return;
    if (CWnd::GetCapture() == this)
        ::ReleaseCapture();
    ShowWindow(SW_HIDE);
}

int CTitleTip::OnMouseActivate(CWnd*, UINT, UINT)
{
    return MA_NOACTIVATE;
}

CWnd* CTitleTip::TargetAt(CPoint screen)
{
    CWnd* wnd = CWnd::WindowFromPoint(screen);
    if (wnd == nullptr || wnd->GetSafeHwnd() == m_hWnd)
        wnd = ParentWnd;
    return wnd;
}

void CTitleTip::OnMouseMove(UINT nFlags, CPoint point)
{
    if (HoverRect.PtInRect(point))
        return;
    Hide();
    CPoint screen = point;
    ClientToScreen(&screen);
    Deliver(WM_MOUSEMOVE, WM_NCMOUSEMOVE, nFlags, screen);
}

void CTitleTip::PassPress(UINT message, UINT nFlags, CPoint screen)
{
    Hide();
    if (message == WM_LBUTTONDOWN) {
        const DWORD now = GetTickCount();
        if (LastLButtonDown != 0xFFFFFFFF && now - LastLButtonDown < DblClickTime)
            message = WM_LBUTTONDBLCLK;
        LastLButtonDown = now;
    }
    const UINT nc = message == WM_RBUTTONDOWN ? WM_NCRBUTTONDOWN
        : message == WM_MBUTTONDOWN           ? WM_NCMBUTTONDOWN
                                              : WM_NCLBUTTONDOWN;
    Deliver(message, nc, nFlags, screen);
}

void CTitleTip::Deliver(UINT message, UINT ncMessage, UINT nFlags, CPoint screen)
{
    CWnd* wnd = TargetAt(screen);
    if (wnd == nullptr)
        return;
    const LRESULT hit = wnd->SendMessage(WM_NCHITTEST, 0, MAKELONG(screen.x, screen.y));
    if (hit == HTCLIENT) {
        CPoint client = screen;
        wnd->ScreenToClient(&client);
        wnd->PostMessage(message, nFlags, MAKELONG(client.x, client.y));
    } else {
        wnd->PostMessage(ncMessage, static_cast<WPARAM>(hit), MAKELONG(screen.x, screen.y));
    }
}

void CTitleTip::OnLButtonDown(UINT nFlags, CPoint point)
{
    ClientToScreen(&point);
    PassPress(WM_LBUTTONDOWN, nFlags, point);
}

void CTitleTip::OnRButtonDown(UINT nFlags, CPoint point)
{
    ClientToScreen(&point);
    PassPress(WM_RBUTTONDOWN, nFlags, point);
}

void CTitleTip::OnMButtonDown(UINT nFlags, CPoint point)
{
    ClientToScreen(&point);
    PassPress(WM_MBUTTONDOWN, nFlags, point);
}

BOOL CTitleTip::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        Hide();
        if (ParentWnd != nullptr)
            ParentWnd->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        CPoint point(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
        if (CWnd* wnd = CWnd::FromHandle(pMsg->hwnd))
            wnd->ClientToScreen(&point);
        PassPress(pMsg->message, static_cast<UINT>(pMsg->wParam), point);
        return TRUE;
    }
    default:
        break;
    }
    if (CWnd::GetFocus() == nullptr) {
        Hide();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}
