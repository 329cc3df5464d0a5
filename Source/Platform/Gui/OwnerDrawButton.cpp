// Owner-drawn buttons (BS_OWNERDRAW): the platform's own windows, which the
// parent draws (WM_DRAWITEM) in every state; the button does the pressing
// and clicking.
#include "Platform/Gui/detail/StandardControlHost.h"

namespace qel::gui::detail {
namespace {

// down is just the look the parent is asked to draw; tracking and spaceDown record which input
// began the press, so that a release clicks only when its press started on this button.
struct OwnerButtonState : ControlState {
    bool down = false;      // drawn pressed
    bool tracking = false;  // the mouse button went down on it
    bool spaceDown = false;
};

// The state is made by the first message that needs it and lives until WM_NCDESTROY.
OwnerButtonState& OwnerButtonOf(HWND hwnd)
{
    if (OwnerButtonState* st = StateOf<OwnerButtonState>(hwnd))
        return *st;
    return CreateState<OwnerButtonState>(hwnd);
}

// Repaints on a change alone, so a mouse moving about inside a pressed button causes no redraw.
void SetOwnerButtonDown(HWND hwnd, bool down)
{
    OwnerButtonState& st = OwnerButtonOf(hwnd);
    if (st.down == down)
        return;
    st.down = down;
    InvalidateRect(hwnd, nullptr, FALSE);
}

} // namespace

LRESULT OwnerButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* rec = Find(hwnd);
    if (rec == nullptr)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT: {
        const WindowFontPaint paint(hwnd, rec->font);
        UINT state = 0;
        if (OwnerButtonOf(hwnd).down)
            state |= ODS_SELECTED;
        if (GetFocus() == hwnd)
            state |= ODS_FOCUS;
        if (!IsWindowEnabled(hwnd))
            state |= ODS_DISABLED;
        SendDrawWhole(*rec, ODT_BUTTON, paint.hdc, paint.client, state);
        return 0;
    }
    // Claims the background as erased; the WM_PAINT branch has the parent draw the whole client
    // area.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case WM_LBUTTONDBLCLK:
        // A double click is one notification of its own, not a second click.
        NotifyParent(hwnd, BN_DOUBLECLICKED);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        // The focus change runs other handlers, which may destroy this button, so it is looked up
        // again before the capture is taken.
        if (!Find(hwnd))
            return 0;
        SetCapture(hwnd);
        OwnerButtonOf(hwnd).tracking = true;
        SetOwnerButtonDown(hwnd, true);
        return 0;
    case WM_MOUSEMOVE:
        if (OwnerButtonOf(hwnd).tracking) {
            RECT client;
            GetClientRect(hwnd, &client);
            // With the capture held the mouse may be left of or above the client area: an x of -5
            // arrives as 0xFFFB, and the cast to short makes it -5 again.
            const POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            // Leaving the button lifts it and coming back presses it again; WM_LBUTTONUP reads the
            // same flag to decide whether this was a click.
            SetOwnerButtonDown(hwnd, PtInRect(&client, pt) != FALSE);
        }
        return 0;
    case WM_LBUTTONUP: {
        OwnerButtonState& st = OwnerButtonOf(hwnd);
        // The release after a double click ends here, since WM_LBUTTONDBLCLK sets no tracking; no
        // BN_CLICKED follows it.
        if (!st.tracking)
            return 0;
        // Kept before the state is reset. tracking is cleared ahead of ReleaseCapture, so the
        // WM_CAPTURECHANGED that this causes finds nothing to cancel.
        const bool click = st.down;
        st.tracking = false;
        SetOwnerButtonDown(hwnd, false);
        if (GetCapture() == hwnd)
            ReleaseCapture();
        // The notification comes last, because the parent's handler may destroy the button.
        if (click && Find(hwnd))
            NotifyParent(hwnd, BN_CLICKED);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Losing the capture in mid-press cancels it without a click. StateOf is used here so that
        // this message creates no state.
        if (OwnerButtonState* st = StateOf<OwnerButtonState>(hwnd); st && st->tracking) {
            st->tracking = false;
            SetOwnerButtonDown(hwnd, false);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            OwnerButtonOf(hwnd).spaceDown = true;
            SetOwnerButtonDown(hwnd, true);
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_KEYUP:
        // A space released here but pressed while another window had the focus is not a click.
        if (wParam == VK_SPACE && OwnerButtonOf(hwnd).spaceDown) {
            OwnerButtonOf(hwnd).spaceDown = false;
            SetOwnerButtonDown(hwnd, false);
            NotifyParent(hwnd, BN_CLICKED);
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (msg == WM_KILLFOCUS) {
            // Forgets a held space key, so its release after the focus has returned does not
            // click.
            OwnerButtonOf(hwnd).spaceDown = false;
            SetOwnerButtonDown(hwnd, false);
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyIfAsked(hwnd, msg == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_ENABLE:
    case WM_SETTEXT: {
        // The default handling runs first, so the repaint shows the new text or enabled state.
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return r;
    }
    case BM_GETSTATE: return (OwnerButtonOf(hwnd).down ? BST_PUSHED : 0) | (GetFocus() == hwnd ? BST_FOCUS : 0);
    case BM_SETSTATE: SetOwnerButtonDown(hwnd, wParam != 0); return 0;
    case BM_GETCHECK: return BST_UNCHECKED;
    case BM_SETCHECK: return 0;
    case BM_CLICK:
        if (IsWindowEnabled(hwnd))
            NotifyParent(hwnd, BN_CLICKED);
        return 0;
    case BM_SETSTYLE: {
        // Replaces just the button type bits; the window's other style bits stay as they are.
        const DWORD style = (rec->style & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
        SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
        if (lParam)
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case WM_NCDESTROY:
        ReleaseState(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace qel::gui::detail
