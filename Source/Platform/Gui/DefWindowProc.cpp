// DefWindowProc: what a window does with a message its procedure passes on.
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include "Platform/Gui/detail/GdiHost.h"
#include "Platform/Gui/detail/ToolkitText.h"

#include "Platform/Gui/WinApp.h"

#include <algorithm>
#include <cwchar>

using namespace qel::gui::detail;

namespace {

// Gives window messages their default result and turns raw events into higher ones. The handle
// leads to a WindowRecord, and one switch case reads or changes it, often sending a further
// message through the window's own procedure: a release on the close button becomes WM_SYSCOMMAND,
// then WM_CLOSE, then DestroyWindow. Such a send can destroy the window, so the print and position
// cases look the record up again. Context menu and wheel messages climb from child to parent, and
// records with toolkitClient set have their input handed to ReplayInput.
UINT SizeType(const WindowRecord& rec)
{
    return rec.minimized ? SIZE_MINIMIZED : rec.maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

// Sets the colours a control is about to draw with and returns its background brush. Edit and list
// boxes take COLOR_WINDOW, the other messages COLOR_3DFACE. The background colour and the brush
// come from one index, so opaque text matches the fill around it.
HBRUSH CtlColorDefault(HDC hdc, UINT msg)
{
    const bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
    const int back = window ? COLOR_WINDOW : COLOR_3DFACE;
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(back));
    return GetSysColorBrush(back);
}

// Children and windows without a frame are left alone, and a handle with no image behind it leaves
// the frame the icon it had.
void SetWindowIconFromHandle(WindowRecord& rec, HICON icon)
{
    if (!rec.frame || rec.IsChild())
        return;
    if (GdiIcon* i = IconOf(icon); i && !i->image.isNull())
        rec.frame->setWindowIcon(QIcon(QPixmap::fromImage(i->image)));
}

// The parent's own default handling may send the message on again, so it climbs until a window
// handles it or a top-level window ends it with 0. Coordinates go up unchanged, which works
// because the messages sent this way carry screen coordinates.
LRESULT PassToParent(WindowRecord* rec, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (rec->IsChild() && rec->parent)
        return SendMessage(rec->parent->hwnd, msg, wParam, lParam);
    return 0;
}

} // namespace

// A handle with no record returns 0 at once, so a message for a window that is already gone does
// nothing. Elsewhere the result follows each message's own contract, and callers act on it.
LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return 0;
    switch (Msg) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // The name may be an integer resource id carried in a pointer, which must not be read as
        // text.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) {
            rec->text = cs->lpszName;
            if (rec->frame && !rec->IsChild())
                rec->frame->setWindowTitle(ToQString(rec->text));
        }
        // TRUE lets the creation go on; FALSE would end it.
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        // With wParam set, lParam points to NCCALCSIZE_PARAMS, whose first rectangle is the
        // proposed window; otherwise lParam points to the rectangle itself.
        RECT* rc = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
        if (rc)
            DefaultCalcSize(*rec, *rc);
        return 0;
    }
    case WM_NCHITTEST: return DefaultHitTest(*rec, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT:
        DefaultNcPaint(*rec, reinterpret_cast<HRGN>(wParam));
        return 0;
    case WM_NCACTIVATE:
        rec->ncActive = wParam != 0;
        ScheduleNcPaint(*rec);
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // The pair clears the update region even though nothing is drawn between the calls;
        // without it WM_PAINT would keep coming back.
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH brush = rec->wndClass->hbrBackground;
        // The 0 reports that the background was not erased, which leaves it to the paint code.
        if (brush == nullptr)
            return 0;
        RECT box;
        HDC hdc = reinterpret_cast<HDC>(wParam);
        // The clip box limits the fill to what can show and is in the DC's logical units, as
        // FillRect expects.
        GetClipBox(hdc, &box);
        FillRect(hdc, &box, brush);
        return 1;
    }
    case WM_PRINTCLIENT:
    case WM_PRINT: {
        // The window's picture as it is: its backing image after any pending paint.
        PaintNow(*rec);
        // Painting runs the window's own code, which may destroy the window, so the old pointer
        // cannot be relied on.
        if ((rec = Find(hWnd)) == nullptr)
            return 0;
        HDC target = reinterpret_cast<HDC>(wParam);
        // WM_PRINTCLIENT means the client area; WM_PRINT means the whole window when PRF_NONCLIENT
        // is asked for. The source DC and the size follow the same choice, so source point (0, 0)
        // is the right corner in both cases.
        const bool client = Msg == WM_PRINTCLIENT || (lParam & PRF_NONCLIENT) == 0;
        HDC source = NewWindowDc(*rec, client ? DcState::KindClient : DcState::KindWindow, nullptr);
        const int w = client ? rec->rcClient.right - rec->rcClient.left : rec->Width();
        const int h = client ? rec->rcClient.bottom - rec->rcClient.top : rec->Height();
        BitBlt(target, 0, 0, w, h, source, 0, 0, SRCCOPY);
        FreeDc(source);
        return 0;
    }
    case WM_SETREDRAW:
        if (wParam) {
            // The visible bit comes back only if this message took it away. A window that was
            // already hidden gets 0 and then 1 with hiddenByRedraw still false, and so stays
            // hidden.
            if (rec->hiddenByRedraw) {
                rec->style |= WS_VISIBLE;
                rec->hiddenByRedraw = false;
            }
            if (rec->frame)
                rec->frame->setUpdatesEnabled(true);
        } else if (rec->style & WS_VISIBLE) {
            // Windows takes the visible bit away without hiding the window.
            rec->style &= ~WS_VISIBLE;
            rec->hiddenByRedraw = true;
            if (rec->frame)
                rec->frame->setUpdatesEnabled(false);
        }
        return 0;
    case WM_SETTEXT: {
        const auto* text = reinterpret_cast<LPCTSTR>(lParam);
        // A null lParam empties the text.
        rec->text = text ? text : L"";
        if (rec->frame && !rec->IsChild())
            rec->frame->setWindowTitle(ToQString(rec->text));
        // WS_CAPTION is made of two bits, one of which is WS_BORDER, so the whole mask has to
        // match; a test for non-zero would also pass for a merely bordered window.
        if ((rec->style & WS_CAPTION) == WS_CAPTION)
            ScheduleNcPaint(*rec);
        return TRUE;
    }
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPTSTR>(lParam);
        const int size = static_cast<int>(wParam);
        // A size of 0 has no room even for the terminator, so nothing is written.
        if (buffer == nullptr || size <= 0)
            return 0;
        // The size counts the terminator. With a buffer of 5 and the text Toolbar, n is min(7, 4)
        // = 4: Tool is copied, buffer[4] becomes 0 and 4 is returned.
        const int n = std::min(rec->text.GetLength(), size - 1);
        std::wmemcpy(buffer, rec->text.GetString(), static_cast<std::size_t>(n));
        buffer[n] = 0;
        return n;
    }
    case WM_GETTEXTLENGTH: return rec->text.GetLength();
    case WM_SETFONT:
        // Just the handle is stored; the font stays with the sender and has to outlive its use
        // here.
        rec->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(rec->font);
    case WM_SETICON: {
        // Read before the assignment below, because the old handle is the result.
        HICON old = wParam == ICON_BIG ? rec->iconBig : rec->iconSmall;
        (wParam == ICON_BIG ? rec->iconBig : rec->iconSmall) = reinterpret_cast<HICON>(lParam);
        // The frame shows one icon: the big one if there is one, otherwise the small one,
        // whichever of the two was just set.
        SetWindowIconFromHandle(*rec, rec->iconBig ? rec->iconBig : rec->iconSmall);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON: return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? rec->iconBig : rec->iconSmall);
    case WM_WINDOWPOSCHANGING: {
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        // Only a caption or a sizing frame holds the window to its tracking
        // sizes; a merely bordered pop-up (a drop-down) takes the size asked.
        if (wp && !rec->IsChild() && (wp->flags & SWP_NOSIZE) == 0 &&
            ((rec->style & WS_THICKFRAME) != 0 || (rec->style & WS_CAPTION) == WS_CAPTION) &&
            !rec->minimized) {
            // The limits start from the work area and the system metrics, and the window can
            // change them in WM_GETMINMAXINFO before they are applied.
            MINMAXINFO mmi{};
            RECT work;
            SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
            mmi.ptMaxSize = POINT{work.right - work.left, work.bottom - work.top};
            mmi.ptMaxPosition = POINT{work.left, work.top};
            mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
            mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
            SendMessage(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
            if (rec->maximized) {
                wp->cx = std::min<int>(wp->cx, mmi.ptMaxSize.x);
                wp->cy = std::min<int>(wp->cy, mmi.ptMaxSize.y);
            } else {
                // std::clamp needs its lower bound not to exceed the upper, so a maximum below the
                // minimum is raised to it: with a minimum of 300 and a maximum of 200 the width
                // becomes 300.
                wp->cx = std::clamp<int>(wp->cx, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
                wp->cy = std::clamp<int>(wp->cy, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
            }
        }
        return 0;
    }
    // WM_MOVE and WM_SIZE come from this default. A procedure that handles WM_WINDOWPOSCHANGED
    // without passing it on does not get them from here.
    case WM_WINDOWPOSCHANGED: {
        const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (wp == nullptr)
            return 0;
        if ((wp->flags & SWP_NOCLIENTMOVE) == 0) {
            // rcClient is relative to the window's corner, so the two are added.
            const POINT origin{rec->rcWindow.left + rec->rcClient.left, rec->rcWindow.top + rec->rcClient.top};
            SendMessage(hWnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
            // A WM_MOVE handler may have destroyed the window.
            if ((rec = Find(hWnd)) == nullptr)
                return 0;
        }
        if ((wp->flags & SWP_NOCLIENTSIZE) == 0) {
            // A minimized window reports a client size of 0 by 0 together with SIZE_MINIMIZED.
            const int cw = rec->minimized ? 0 : rec->rcClient.right - rec->rcClient.left;
            const int ch = rec->minimized ? 0 : rec->rcClient.bottom - rec->rcClient.top;
            SendMessage(hWnd, WM_SIZE, SizeType(*rec), MAKELPARAM(cw, ch));
        }
        return 0;
    }
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
        return TRUE;
    case WM_SYSCOMMAND:
        // The low four bits carry detail such as the edge being dragged and are masked off: 0xF008
        // becomes 0xF000, which is SC_SIZE.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            // WM_CLOSE is sent rather than DestroyWindow called, so the window's procedure can ask
            // first or refuse.
            if ((rec->wndClass->style & CS_NOCLOSE) == 0)
                SendMessage(hWnd, WM_CLOSE, 0, 0);
            return 0;
        case SC_MINIMIZE: ShowWindow(hWnd, SW_MINIMIZE); return 0;
        case SC_MAXIMIZE: ShowWindow(hWnd, SW_MAXIMIZE); return 0;
        case SC_RESTORE: ShowWindow(hWnd, SW_RESTORE); return 0;
        case SC_MOVE:
        case SC_SIZE: {
            POINT start;
            GetCursorPos(&start);
            // A drag begun with the mouse brings its screen point in lParam; otherwise the cursor
            // position is the start.
            if (lParam)
                start = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            TrackMoveSize(hWnd, static_cast<UINT>(wParam), start);
            return 0;
        }
        // SC_KEYMENU, which WM_SYSCHAR sends, ends here unless the window's procedure takes it
        // first.
        default: return 0;
        }
    case WM_NCLBUTTONDOWN: {
        const UINT hit = static_cast<UINT>(wParam);
        switch (hit) {
        case HTCAPTION:
            SendMessage(hWnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
            return 0;
        case HTLEFT:
        case HTRIGHT:
        case HTTOP:
        case HTTOPLEFT:
        case HTTOPRIGHT:
        case HTBOTTOM:
        case HTBOTTOMLEFT:
        case HTBOTTOMRIGHT:
            // The hit codes and the WMSZ_ edges run in the same order, so one subtraction converts
            // them. HTBOTTOMRIGHT is 17: 17 - 10 + 1 = 8, which is WMSZ_BOTTOMRIGHT, and wParam is
            // SC_SIZE + 8.
            SendMessage(hWnd, WM_SYSCOMMAND, SC_SIZE + (hit - HTLEFT + WMSZ_LEFT), lParam);
            return 0;
        case HTCLOSE:
        case HTMINBUTTON:
        case HTMAXBUTTON:
            // The press is just remembered and the frame repainted; the command waits for the
            // release.
            rec->ncPressed = static_cast<int>(hit);
            ScheduleNcPaint(*rec);
            return 0;
        default: return 0;
        }
    }
    case WM_NCLBUTTONUP: {
        const int pressed = rec->ncPressed;
        // Cleared before the tests below, so the button does not stay pressed when the release
        // falls elsewhere.
        rec->ncPressed = HTNOWHERE;
        if (pressed == HTNOWHERE)
            return 0;
        ScheduleNcPaint(*rec);
        // A release over another part cancels: a press on HTCLOSE let go over HTCAPTION sends
        // nothing.
        if (pressed != static_cast<int>(wParam))
            return 0;
        const WPARAM command = pressed == HTCLOSE ? SC_CLOSE : pressed == HTMINBUTTON ? SC_MINIMIZE
            : rec->maximized                     ? SC_RESTORE
                                                 : SC_MAXIMIZE;
        SendMessage(hWnd, WM_SYSCOMMAND, command, lParam);
        return 0;
    }
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTCAPTION && (rec->style & WS_MAXIMIZEBOX))
            SendMessage(hWnd, WM_SYSCOMMAND, rec->maximized ? SC_RESTORE : SC_MAXIMIZE, lParam);
        else if (wParam == HTSYSMENU)
            SendMessage(hWnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        return 0;
    case WM_NCRBUTTONUP:
        SendMessage(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), lParam);
        return 0;
    case WM_RBUTTONUP: {
        if (rec->toolkitClient)
            ReplayInput(*rec, Msg, wParam);
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // WM_RBUTTONUP carries client coordinates, while WM_CONTEXTMENU takes screen coordinates.
        ClientToScreen(hWnd, &pt);
        SendMessage(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(pt.x, pt.y));
        return 0;
    }
    case WM_CONTEXTMENU:
        return PassToParent(rec, Msg, wParam, lParam);
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        // A non-zero answer from ReplayInput ends the message here; otherwise the parent gets its
        // chance to scroll.
        if (rec->toolkitClient && ReplayInput(*rec, Msg, wParam))
            return 0;
        return PassToParent(rec, Msg, wParam, lParam);
    case WM_SETCURSOR: {
        // The parent is asked first and can fix the cursor for its children by returning non-zero;
        // the code below runs when it declines.
        if (rec->IsChild() && rec->parent && SendMessage(rec->parent->hwnd, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        const UINT hit = LOWORD(lParam);
        // LOWORD is unsigned while HTERROR is -2. Without the cast to short the value would be
        // 65534 and that case would not match.
        switch (static_cast<short>(hit)) {
        case HTCLIENT:
            if (rec->wndClass->hCursor) {
                SetCursor(rec->wndClass->hCursor);
                return TRUE;
            }
            return FALSE;
        case HTLEFT:
        case HTRIGHT: SetCursor(LoadCursor(nullptr, IDC_SIZEWE)); return TRUE;
        case HTTOP:
        case HTBOTTOM: SetCursor(LoadCursor(nullptr, IDC_SIZENS)); return TRUE;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT:
        case HTGROWBOX: SetCursor(LoadCursor(nullptr, IDC_SIZENWSE)); return TRUE;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT: SetCursor(LoadCursor(nullptr, IDC_SIZENESW)); return TRUE;
        case HTERROR:
            if (HIWORD(lParam) == WM_LBUTTONDOWN)
                MessageBeep(0);
            return FALSE;
        default: SetCursor(LoadCursor(nullptr, IDC_ARROW)); return TRUE;
        }
    }
    case WM_MOUSEACTIVATE:
        if (rec->IsChild() && rec->parent) {
            // The parent can decide for its children, for example with MA_NOACTIVATE; 0 means that
            // it left the choice open.
            const LRESULT r = SendMessage(rec->parent->hwnd, WM_MOUSEACTIVATE, wParam, lParam);
            if (r)
                return r;
        }
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        // The window takes the focus, or gives it back to the control of it
        // that last had the focus.
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
            // The high word tested above is non-zero for a minimized window, which is given no
            // focus.
            const HWND remembered = RememberedFocus(hWnd);
            SetFocus(remembered != nullptr ? remembered : hWnd);
        }
        return 0;
    case WM_CANCELMODE:
        // The test keeps this message from ending a capture that another window holds.
        if (GetCapture() == hWnd)
            ReleaseCapture();
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(CtlColorDefault(reinterpret_cast<HDC>(wParam), Msg));
    case WM_SYSKEYDOWN:
        if (rec->toolkitClient)
            ReplayInput(*rec, Msg, wParam);
        // Alt+F4 closes the top-level window even when a child has the focus. The command is
        // posted, so it runs after this key message is finished.
        if (wParam == VK_F4 && (HIWORD(lParam) & KF_ALTDOWN)) {
            WindowRecord* root = RootOf(rec);
            PostMessage(root->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else if (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0)
            SendMessage(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(-1, -1));
        return 0;
    case WM_KEYUP:
        if (rec->toolkitClient)
            ReplayInput(*rec, Msg, wParam);
        // The position (-1, -1) tells the WM_CONTEXTMENU handler that the keyboard asked, so it
        // has to choose a place for the menu itself.
        if (wParam == VK_APPS)
            SendMessage(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(-1, -1));
        return 0;
    case WM_SYSCHAR:
        if (rec->toolkitClient)
            ReplayInput(*rec, Msg, wParam);
        // The menus take Alt+letter through SC_KEYMENU.
        if (wParam != VK_SPACE)
            SendMessage(RootOf(rec)->hwnd, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
        return 0;
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_SYSKEYUP:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        // These messages have no other default action: without toolkitClient they end here.
        if (rec->toolkitClient)
            ReplayInput(*rec, Msg, wParam);
        return 0;
    default:
        return 0;
    }
}

// Hands the message unchanged to a procedure that a subclass replaced. A null procedure gives 0
// and does not fall back on DefWindowProc.
LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (lpPrevWndFunc == nullptr)
        return 0;
    return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}
