// The non-client area: borders, caption, menu bar room and scroll bars
// around the client rectangle, its hit testing, its default painting, and the
// move and size loop of captions and borders.
#include "Platform/Gui/detail/GdiHost.h"

#include "Platform/Gui/WinApp.h"

#include <algorithm>

namespace qel::gui::detail {
namespace {

// Works out the room between a window's outer rectangle and its client rectangle, and uses that
// geometry for sizing, hit testing, painting and dragging. DefaultCalcSize takes the frame,
// caption, menu bar, edges and scroll bars off in a fixed order; DefaultHitTest and DefaultNcPaint
// rely on the client rectangle held in the window record and on the same frame and caption
// measures, so a change to one of them has to be carried into the others. TrackMoveSize stands
// apart: it runs its own message loop and changes the window through SetWindowPos.
int FrameWidth(DWORD style, DWORD exStyle)
{
    int frame = 0;
    // The order decides, as the styles overlap: WS_CAPTION is WS_BORDER and WS_DLGFRAME together,
    // so a captioned window without WS_THICKFRAME gets the dialog frame and never reaches the
    // WS_BORDER case.
    if (style & WS_THICKFRAME)
        frame = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        frame = GetSystemMetrics(SM_CXBORDER);
    return frame;
}

int CaptionHeight(const WindowRecord& rec)
{
    // Both bits of WS_CAPTION have to be present. A plain test for non-zero would give a caption
    // to a window that has only WS_BORDER.
    if ((rec.style & WS_CAPTION) != WS_CAPTION)
        return 0;
    return (rec.exStyle & WS_EX_TOOLWINDOW) ? GetSystemMetrics(SM_CYSMCAPTION) : GetSystemMetrics(SM_CYCAPTION);
}

} // namespace

// Turns the window rectangle in rc into the client rectangle, in place. With a frame of 4, a
// caption of 19 and a client edge of 2, a window of 0,0,200,100 shrinks to 4,4,196,96, then its
// top moves to 23, and the edge leaves 6,25,194,94.
void DefaultCalcSize(const WindowRecord& rec, RECT& rc)
{
    const int frame = FrameWidth(rec.style, rec.exStyle);
    InflateRect(&rc, -frame, -frame);
    rc.top += CaptionHeight(rec);
    if (!rec.IsChild())
        rc.top += rec.menuBarHeight;
    int edge = 0;
    if (rec.exStyle & WS_EX_CLIENTEDGE)
        edge += GetSystemMetrics(SM_CXEDGE);
    if (rec.exStyle & WS_EX_STATICEDGE)
        edge += GetSystemMetrics(SM_CXBORDER);
    InflateRect(&rc, -edge, -edge);
    // A scroll bar gets room only if the rectangle is still at least as wide as the bar; otherwise
    // the style is set but no space is taken.
    if ((rec.style & WS_VSCROLL) && rc.right - rc.left >= GetSystemMetrics(SM_CXVSCROLL)) {
        if (rec.exStyle & WS_EX_LEFTSCROLLBAR)
            rc.left += GetSystemMetrics(SM_CXVSCROLL);
        else
            rc.right -= GetSystemMetrics(SM_CXVSCROLL);
    }
    if ((rec.style & WS_HSCROLL) && rc.bottom - rc.top >= GetSystemMetrics(SM_CYHSCROLL))
        rc.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // The frame and caption can take more than a small window has. An inverted rectangle is
    // collapsed to an empty one, so that width and height never come out negative.
    rc.right = std::max(rc.left, rc.right);
    rc.bottom = std::max(rc.top, rc.bottom);
}

// In window coordinates. The bottom is one less than the caption height, which leaves a separator
// row: with a frame of 4 and a height of 19 the bar covers rows 4 to 21 and row 22 is the
// separator. Without a caption the rectangle is empty, and callers test for that.
RECT CaptionRect(const WindowRecord& rec)
{
    const int frame = FrameWidth(rec.style, rec.exStyle);
    const int h = CaptionHeight(rec);
    if (h == 0)
        return RECT{0, 0, 0, 0};
    return RECT{frame, frame, rec.Width() - frame, frame + h - 1};
}

// Lays the buttons out from the right end of the caption. With a caption of 4,4,196,22 and an
// SM_CXSIZE of 18, the buttons are 16 wide and 14 high: close spans 178 to 194, maximize 160 to
// 176 and minimize 144 to 160. A button that is absent stays an empty rectangle.
void CaptionButtons(const WindowRecord& rec, RECT& close, RECT& maximize, RECT& minimize)
{
    close = maximize = minimize = RECT{0, 0, 0, 0};
    const RECT cap = CaptionRect(rec);
    if (IsRectEmpty(&cap) || (rec.style & WS_SYSMENU) == 0)
        return;
    const bool tool = (rec.exStyle & WS_EX_TOOLWINDOW) != 0;
    const int bw = (tool ? GetSystemMetrics(SM_CXSMSIZE) : GetSystemMetrics(SM_CXSIZE)) - 2;
    const int bh = (cap.bottom - cap.top) - 4;
    int right = cap.right - 2;
    close = RECT{right - bw, cap.top + 2, right, cap.top + 2 + bh};
    right = close.left - 2;
    // Either style brings both buttons; a tool window has only the close button.
    if (!tool && (rec.style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX))) {
        maximize = RECT{right - bw, cap.top + 2, right, cap.top + 2 + bh};
        minimize = RECT{maximize.left - bw, cap.top + 2, maximize.left, cap.top + 2 + bh};
    }
}

LRESULT DefaultHitTest(WindowRecord& rec, POINT screen)
{
    const RECT window = WindowRectOnScreen(rec);
    if (!PtInRect(&window, screen))
        return HTNOWHERE;
    // From here on the point is relative to the window's corner, the coordinates that rcClient and
    // CaptionRect use as well.
    POINT pt{screen.x - window.left, screen.y - window.top};
    if (PtInRect(&rec.rcClient, pt))
        return HTCLIENT;
    // Scroll bars sit just outside the client rectangle.
    if (rec.style & WS_VSCROLL) {
        const int w = GetSystemMetrics(SM_CXVSCROLL);
        const RECT bar = (rec.exStyle & WS_EX_LEFTSCROLLBAR)
            ? RECT{rec.rcClient.left - w, rec.rcClient.top, rec.rcClient.left, rec.rcClient.bottom}
            : RECT{rec.rcClient.right, rec.rcClient.top, rec.rcClient.right + w, rec.rcClient.bottom};
        if (PtInRect(&bar, pt))
            return HTVSCROLL;
    }
    if (rec.style & WS_HSCROLL) {
        const RECT bar{rec.rcClient.left, rec.rcClient.bottom, rec.rcClient.right,
            rec.rcClient.bottom + GetSystemMetrics(SM_CYHSCROLL)};
        if (PtInRect(&bar, pt))
            return HTHSCROLL;
        // The square where the two bars meet belongs to neither of them.
        if ((rec.style & WS_VSCROLL) && pt.y >= rec.rcClient.bottom && pt.x >= rec.rcClient.right)
            return (rec.style & WS_THICKFRAME) && !rec.IsChild() ? HTGROWBOX : HTNOWHERE;
    }
    const RECT cap = CaptionRect(rec);
    const bool sizable = (rec.style & WS_THICKFRAME) && !rec.maximized && !rec.minimized;
    // The sizing border is tested before the caption, so the top rows of the window size it rather
    // than move it. A maximized or minimized window has no sizing border.
    if (sizable) {
        const int frame = GetSystemMetrics(SM_CXFRAME);
        // A corner reaches further along the border than the border is thick. With a frame of 4
        // and a caption of 19 it is 23 long: the point 10,2 gives HTTOPLEFT, while 2,40 in a
        // window 100 high gives HTLEFT.
        const int corner = GetSystemMetrics(SM_CYCAPTION) + frame;
        const int w = rec.Width(), h = rec.Height();
        const bool left = pt.x < frame, right = pt.x >= w - frame, top = pt.y < frame, bottom = pt.y >= h - frame;
        if (left || right || top || bottom) {
            const bool nearLeft = pt.x < corner, nearRight = pt.x >= w - corner;
            const bool nearTop = pt.y < corner, nearBottom = pt.y >= h - corner;
            if ((top && nearLeft) || (left && nearTop))
                return HTTOPLEFT;
            if ((top && nearRight) || (right && nearTop))
                return HTTOPRIGHT;
            if ((bottom && nearLeft) || (left && nearBottom))
                return HTBOTTOMLEFT;
            if ((bottom && nearRight) || (right && nearBottom))
                return HTBOTTOMRIGHT;
            if (top)
                return HTTOP;
            if (bottom)
                return HTBOTTOM;
            return left ? HTLEFT : HTRIGHT;
        }
    }
    if (!IsRectEmpty(&cap) && pt.y >= cap.top && pt.y <= cap.bottom && pt.x >= cap.left && pt.x < cap.right) {
        RECT close, maximize, minimize;
        CaptionButtons(rec, close, maximize, minimize);
        // PtInRect is false for an empty rectangle, so an absent button needs no test of its own
        // and its place counts as caption.
        if (PtInRect(&close, pt))
            return HTCLOSE;
        if (PtInRect(&maximize, pt))
            return HTMAXBUTTON;
        if (PtInRect(&minimize, pt))
            return HTMINBUTTON;
        // The system menu answers in a square at the left end, as wide as the caption is high,
        // separator row included.
        if ((rec.style & WS_SYSMENU) && pt.x < cap.left + (cap.bottom - cap.top + 1))
            return HTSYSMENU;
        return HTCAPTION;
    }
    if (!rec.IsChild() && rec.menuBarHeight > 0 && pt.y > cap.bottom && pt.y <= cap.bottom + rec.menuBarHeight)
        return HTMENU;
    return HTBORDER;
}

// Paints from the outside inwards: r starts as the whole window and shrinks past each part drawn,
// in the order DefaultCalcSize took them off. The region argument is ignored, so the whole ring is
// painted each time.
void DefaultNcPaint(WindowRecord& rec, HRGN)
{
    if (rec.Width() <= 0 || rec.Height() <= 0)
        return;
    QRegion ring(0, 0, rec.Width(), rec.Height());
    ring -= QRegion(rec.rcClient.left, rec.rcClient.top, rec.rcClient.right - rec.rcClient.left,
        rec.rcClient.bottom - rec.rcClient.top);
    if (ring.isEmpty())
        return;
    HDC hdc = NewWindowDc(rec, DcState::KindWindow, &ring);
    if (hdc == nullptr)
        return;
    RECT r{0, 0, rec.Width(), rec.Height()};
    auto fill = [&](const RECT& box, int colour) {
        HBRUSH brush = GetSysColorBrush(colour);
        FillRect(hdc, &box, brush);
    };
    if (rec.style & WS_THICKFRAME) {
        DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        // The raised edge has already used two pixels of the frame; the loop fills the rest one
        // ring at a time, so r ends up exactly SM_CXFRAME further in.
        const int rest = GetSystemMetrics(SM_CXFRAME) - 2;
        for (int i = 0; i < rest; ++i) {
            FrameRect(hdc, &r, GetSysColorBrush(COLOR_3DFACE));
            InflateRect(&r, -1, -1);
        }
    } else if ((rec.style & WS_DLGFRAME) || (rec.exStyle & WS_EX_DLGMODALFRAME)) {
        DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        FrameRect(hdc, &r, GetSysColorBrush(COLOR_3DFACE));
        InflateRect(&r, -1, -1);
    } else if (rec.style & WS_BORDER) {
        FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    const RECT cap = CaptionRect(rec);
    if (!IsRectEmpty(&cap)) {
        const bool active = rec.ncActive;
        RECT bar{cap.left, cap.top, cap.right, cap.bottom};
        fill(bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        RECT line{cap.left, cap.bottom, cap.right, cap.bottom + 1};
        fill(line, COLOR_3DFACE);
        RECT close, maximize, minimize;
        CaptionButtons(rec, close, maximize, minimize);
        // The title stops 4 pixels before the leftmost button, or before the end of the bar if
        // there is none; a left of 0 stands for an absent button. With minimize at 144 the text
        // may run to 140.
        RECT text{bar.left + 4, bar.top, (minimize.left ? minimize.left : close.left ? close.left : bar.right) - 4, bar.bottom};
        HFONT old = SelectObject(hdc, StockFont(DEFAULT_GUI_FONT));
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, SysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        DrawText(hdc, rec.text.GetString(), rec.text.GetLength(), &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        SelectObject(hdc, old);
        for (const RECT* b : {&close, &maximize, &minimize}) {
            if (IsRectEmpty(b))
                continue;
            RECT face = *b;
            fill(face, COLOR_3DFACE);
            DrawEdge(hdc, &face, rec.ncPressed != HTNOWHERE ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
            SetTextColor(hdc, SysColor(COLOR_BTNTEXT));
            // The loop variable points at the three rectangles themselves, so comparing addresses
            // tells which button is being drawn.
            const wchar_t* glyph = b == &close ? L"x" : b == &maximize ? (rec.maximized ? L"=" : L"\x25A1") : L"_";
            DrawText(hdc, glyph, -1, &face, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        }
        // Skips the separator row too, which puts r.top at frame plus caption height, as in
        // DefaultCalcSize.
        r.top = cap.bottom + 1;
    }
    if (!rec.IsChild() && rec.menuBarHeight > 0) {
        RECT menu{r.left, r.top, r.right, r.top + rec.menuBarHeight};
        fill(menu, COLOR_MENU);
        r.top += rec.menuBarHeight;
    }
    if (rec.exStyle & WS_EX_CLIENTEDGE)
        DrawEdge(hdc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (rec.exStyle & WS_EX_STATICEDGE)
        DrawEdge(hdc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    if ((rec.style & WS_VSCROLL) && (rec.style & WS_HSCROLL)) {
        const RECT corner{rec.rcClient.right, rec.rcClient.bottom, rec.rcClient.right + GetSystemMetrics(SM_CXVSCROLL),
            rec.rcClient.bottom + GetSystemMetrics(SM_CYHSCROLL)};
        fill(corner, COLOR_3DFACE);
    }
    FreeDc(hdc);
}

// The modal loop of moving a window by its caption or sizing it by a border,
// as Windows runs it: WM_ENTERSIZEMOVE, WM_MOVING or WM_SIZING for every step
// (the handler may change the rectangle), WM_EXITSIZEMOVE at the end. Escape
// puts the window back.
void TrackMoveSize(HWND hwnd, UINT command, POINT start)
{
    WindowRecord* rec = Find(hwnd);
    if (rec == nullptr || rec->maximized || rec->minimized)
        return;
    // The low four bits of the command hold the edge for sizing: SC_SIZE + 8 is WMSZ_BOTTOMRIGHT.
    // SC_SIZE without an edge is turned away below.
    const bool sizing = (command & 0xFFF0) == SC_SIZE;
    const UINT edge = command & 0x000F;
    if (sizing && (edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT))
        return;
    // The button may already be up (the release waits in the queue).
    const bool byMouse = (command & 0x000F) != 0;
    if (byMouse && GetAsyncKeyState(VK_LBUTTON) >= 0)
        return;
    const RECT original = WindowRectOnScreen(*rec);
    // SetWindowPos places a child relative to its parent's client area, while the loop reckons in
    // screen coordinates; this origin is subtracted at each call. The record is not read after
    // this line, because the handlers called from here on may destroy the window.
    const POINT parentOrigin = rec->IsChild() && rec->parent ? ClientOriginOnScreen(*rec->parent) : POINT{0, 0};
    SetCapture(hwnd);
    SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    MINMAXINFO mmi{};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    if (sizing)
        SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    MSG msg;
    bool cancelled = false;
    // Handlers run inside the loop, so each pass checks that the window still exists and still has
    // the capture. Losing the capture ends the loop and keeps the position reached.
    while (IsWindow(hwnd) && GetCapture() == hwnd && GetMessage(&msg, nullptr, 0, 0)) {
        if (msg.message == WM_MOUSEMOVE) {
            const int dx = msg.pt.x - start.x, dy = msg.pt.y - start.y;
            // Each step starts from the original rectangle and the total distance, not from the
            // last step, so what a handler changed or a limit cut off does not add up.
            RECT r = original;
            if (!sizing)
                OffsetRect(&r, dx, dy);
            else {
                // Only the dragged edge moves, held within the track sizes. For a window from 100
                // to 400 with widths of 120 to 1000 allowed, the left edge stays between -600 and
                // 280.
                if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT)
                    r.left = std::clamp<LONG>(original.left + dx, original.right - mmi.ptMaxTrackSize.x, original.right - mmi.ptMinTrackSize.x);
                if (edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT)
                    r.right = std::clamp<LONG>(original.right + dx, original.left + mmi.ptMinTrackSize.x, original.left + mmi.ptMaxTrackSize.x);
                if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT)
                    r.top = std::clamp<LONG>(original.top + dy, original.bottom - mmi.ptMaxTrackSize.y, original.bottom - mmi.ptMinTrackSize.y);
                if (edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT)
                    r.bottom = std::clamp<LONG>(original.bottom + dy, original.top + mmi.ptMinTrackSize.y, original.top + mmi.ptMaxTrackSize.y);
            }
            // The handler gets r itself, and what it leaves there is applied. In a move SWP_NOSIZE
            // drops any change of size.
            SendMessage(hwnd, sizing ? WM_SIZING : WM_MOVING, sizing ? edge : 0, reinterpret_cast<LPARAM>(&r));
            SetWindowPos(hwnd, nullptr, r.left - parentOrigin.x, r.top - parentOrigin.y, r.right - r.left, r.bottom - r.top,
                SWP_NOZORDER | SWP_NOACTIVATE | (sizing ? 0 : SWP_NOSIZE));
            continue;
        }
        if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP)
            break;
        // Enter ends the loop at the current place, Escape at the original one.
        if (msg.message == WM_KEYDOWN && (msg.wParam == VK_ESCAPE || msg.wParam == VK_RETURN)) {
            cancelled = msg.wParam == VK_ESCAPE;
            break;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
            (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST))
            continue; // input belongs to the loop
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (cancelled && IsWindow(hwnd))
        SetWindowPos(hwnd, nullptr, original.left - parentOrigin.x, original.top - parentOrigin.y,
            original.right - original.left, original.bottom - original.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // A handler may have given the capture to another window, which must keep it.
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (IsWindow(hwnd))
        SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

} // namespace qel::gui::detail
