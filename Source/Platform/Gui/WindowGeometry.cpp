// Window geometry: window and client rectangles, moving and sizing,
// showing and hiding, minimized and maximized placement, window regions.
#include <QGuiApplication>
#include <QScreen>

#include "Platform/Gui/detail/WindowManagerHost.h"

#include "Platform/Gui/detail/GdiHost.h"
#include "Platform/Gui/SystemDrawing.h"
#include "Platform/Gui/WinApp.h"

#include <algorithm>

namespace qel::gui::detail {

// Keeps window rectangles and shown states in the WindowRecord and carries them over to the
// toolkit's widgets. Moves, sizings, shows and hides from the program meet in SetWindowPos, which
// updates the record, has RecalcNonClient ask for the client area, and lets ApplyGeometry push the
// result to the widgets. Moves made by the toolkit enter through OnToolkitGeometry, and
// geometryGuard keeps the two directions from echoing each other. rcWindow is in parent client
// coordinates for a child and in screen coordinates otherwise, while rcClient is relative to the
// window's own corner. Delivered messages may destroy the window, so a record is looked up again
// by handle before it is used after one.
RECT WorkArea()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen a fixed area stands in, so callers need not handle failure.
    if (screen == nullptr)
        return RECT{0, 0, 1024, 768};
    const QRect r = screen->availableGeometry();
    // QRect::right() is one less than left plus width, but a RECT's right edge is exclusive, so
    // the edge is computed: left 0 and width 1920 give 1920, not 1919.
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

RECT KeptInside(const RECT& window, const RECT& area)
{
    const int w = window.right - window.left, h = window.bottom - window.top;
    // The min pulls the window back from the far edge and the max, applied last, lets the near
    // edge win. In an area from 0 to 1000 a window at 900 to 1200 moves to 700; one 1200 wide gets
    // min(0, -200), then 0, so its left side stays in view.
    const int x = std::max<int>(area.left, std::min<int>(window.left, area.right - w));
    const int y = std::max<int>(area.top, std::min<int>(window.top, area.bottom - h));
    return RECT{x, y, x + w, y + h};
}

RECT WindowRectOnScreen(const WindowRecord& rec)
{
    RECT r = rec.rcWindow;
    // ClientOriginOnScreen calls back into this function for the parent, so the two climb together
    // until a top-level window ends the recursion. A child at 10,10 in a top-level window at
    // 100,100 whose client starts at 4,24 comes out at 114,134.
    if (rec.IsChild() && rec.parent) {
        const POINT origin = ClientOriginOnScreen(*rec.parent);
        OffsetRect(&r, origin.x, origin.y);
    }
    return r;
}

POINT ClientOriginOnScreen(const WindowRecord& rec)
{
    const RECT w = WindowRectOnScreen(rec);
    return POINT{w.left + rec.rcClient.left, w.top + rec.rcClient.top};
}

bool IsVisibleChain(const WindowRecord& rec)
{
    // The climb goes through child links only and stops at the first window that is not a child,
    // so a hidden owner does not make its popup count as hidden.
    for (const WindowRecord* p = &rec; p; p = p->IsChild() ? p->parent : nullptr) {
        if ((p->style & WS_VISIBLE) == 0)
            return false;
    }
    return true;
}

void RecalcNonClient(WindowRecord& rec)
{
    NCCALCSIZE_PARAMS params{};
    WINDOWPOS pos{rec.hwnd, nullptr, rec.rcWindow.left, rec.rcWindow.top, rec.Width(), rec.Height(), 0};
    // The handler gets the whole window rectangle in the first entry and shrinks it in place to
    // the client area. The caller must have stored the new rcWindow already.
    params.rgrc[0] = rec.rcWindow;
    params.rgrc[1] = rec.rcWindow;
    params.rgrc[2] = RECT{rec.rcWindow.left + rec.rcClient.left, rec.rcWindow.top + rec.rcClient.top,
        rec.rcWindow.left + rec.rcClient.right, rec.rcWindow.top + rec.rcClient.bottom};
    params.lppos = &pos;
    const HWND h = rec.hwnd;
    Deliver(rec, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    // The handler may have destroyed the window, so the answer, held in a local, is stored only if
    // the handle still resolves.
    WindowRecord* again = Find(h);
    if (again == nullptr)
        return;
    RECT c = params.rgrc[0];
    // The handler's answer is forced into the window, left before right because the right edge is
    // then bounded by the clamped left. For a window from 100 to 300, an answer of 350 to 320
    // becomes 300 to 300: an empty client, never a negative width.
    c.left = std::clamp<LONG>(c.left, again->rcWindow.left, again->rcWindow.right);
    c.right = std::clamp<LONG>(c.right, c.left, again->rcWindow.right);
    c.top = std::clamp<LONG>(c.top, again->rcWindow.top, again->rcWindow.bottom);
    c.bottom = std::clamp<LONG>(c.bottom, c.top, again->rcWindow.bottom);
    // Stored relative to the window's corner, so a plain move leaves rcClient valid and
    // SetWindowPos can skip this step for one.
    again->rcClient = RECT{c.left - again->rcWindow.left, c.top - again->rcWindow.top, c.right - again->rcWindow.left,
        c.bottom - again->rcWindow.top};
}

void ApplyGeometry(WindowRecord& rec)
{
    if (!rec.frame)
        return;
    // Setting widget geometry can report back at once; the guard makes OnToolkitGeometry ignore
    // that instead of starting another SetWindowPos halfway through this one.
    rec.geometryGuard = true;
    // A minimized record holds a parking place far off screen, which must not reach the frame.
    if (!rec.minimized) {
        const QRect frameRect(rec.rcWindow.left, rec.rcWindow.top, std::max(0, rec.Width()), std::max(0, rec.Height()));
        if (rec.frame->geometry() != frameRect)
            rec.frame->setGeometry(frameRect);
    }
    if (rec.client) {
        const QRect clientRect(rec.rcClient.left, rec.rcClient.top, std::max(0, rec.rcClient.right - rec.rcClient.left),
            std::max(0, rec.rcClient.bottom - rec.rcClient.top));
        if (rec.client->geometry() != clientRect)
            rec.client->setGeometry(clientRect);
    }
    LayoutScrollBars(rec);
    if (rec.hasWindowRgn)
        rec.frame->setMask(rec.windowRgn);
    rec.geometryGuard = false;
}

void OnToolkitGeometry(WindowRecord& rec)
{
    // Changes made under the guard are our own, a child's place is decided by the program, and a
    // minimized frame's geometry would overwrite the parking rectangle.
    if (rec.geometryGuard || !rec.frame || rec.IsChild() || rec.minimized)
        return;
    const QRect g = rec.frame->geometry();
    const RECT r{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    if (EqualRect(&r, &rec.rcWindow))
        return;
    // Going through SetWindowPos gives the program the same messages as a move of its own. If its
    // handlers leave the rectangle alone, ApplyGeometry finds the frame already there and does not
    // set it again.
    SetWindowPos(rec.hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace qel::gui::detail

using namespace qel::gui::detail;

BOOL IsIconic(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    return rec != nullptr && rec->minimized;
}

BOOL IsZoomed(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    return rec != nullptr && rec->maximized;
}

// ---------------------------------------------------------------- placement
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || IsDesktop(rec))
        return FALSE;
    const RECT oldRect = rec->rcWindow;
    WINDOWPOS wp{hWnd, hWndInsertAfter, X, Y, cx, cy, uFlags};
    // With these flags the caller's numbers are meaningless, so the current ones are filled in for
    // the handler of WM_WINDOWPOSCHANGING to see.
    if (uFlags & SWP_NOMOVE) {
        wp.x = oldRect.left;
        wp.y = oldRect.top;
    }
    if (uFlags & SWP_NOSIZE) {
        wp.cx = oldRect.right - oldRect.left;
        wp.cy = oldRect.bottom - oldRect.top;
    }
    // The handler may rewrite position, size, order and flags. From here on wp.flags counts, not
    // uFlags.
    if ((uFlags & SWP_NOSENDCHANGING) == 0) {
        Deliver(*rec, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
        if ((rec = Find(hWnd)) == nullptr)
            return FALSE;
    }
    // Done after the handler so that a negative size from either source becomes zero.
    wp.cx = std::max(0, wp.cx);
    wp.cy = std::max(0, wp.cy);
    RECT newRect{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
    // Tested again because the handler may have written a position while the flag was still set;
    // the flag wins.
    if (wp.flags & SWP_NOMOVE) {
        newRect.left = oldRect.left;
        newRect.top = oldRect.top;
    }
    // The far edges follow from the new corner, so a move keeps the size: 10 to 110 moved to 50
    // gives 50 to 150.
    if (wp.flags & SWP_NOSIZE) {
        newRect.right = newRect.left + (oldRect.right - oldRect.left);
        newRect.bottom = newRect.top + (oldRect.bottom - oldRect.top);
    } else {
        newRect.right = newRect.left + wp.cx;
        newRect.bottom = newRect.top + wp.cy;
    }
    const bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
    const bool sized = (newRect.right - newRect.left) != (oldRect.right - oldRect.left) ||
        (newRect.bottom - newRect.top) != (oldRect.bottom - oldRect.top);
    const bool frameChanged = (wp.flags & SWP_FRAMECHANGED) != 0;
    // RecalcNonClient overwrites rcClient; the old one is needed below for the repaint and for the
    // final flags.
    const RECT oldClient = rec->rcClient;

    rec->rcWindow = newRect;
    // rcNormal follows the window only in its normal state. ShowWindow therefore sets the
    // minimized and maximized fields before it calls here, or the place to restore to would be
    // lost.
    if (!rec->minimized && !rec->maximized && !rec->IsChild())
        rec->rcNormal = newRect;
    if (rec->IsChild() && !rec->minimized && !rec->maximized)
        rec->rcNormal = newRect;
    if (sized || frameChanged) {
        RecalcNonClient(*rec);
        if ((rec = Find(hWnd)) == nullptr)
            return FALSE;
    }

    if ((wp.flags & SWP_NOZORDER) == 0) {
        HWND after = wp.hwndInsertAfter;
        if (!rec->IsChild()) {
            if (after == HWND_TOPMOST)
                rec->exStyle |= WS_EX_TOPMOST;
            else if (after == HWND_NOTOPMOST)
                rec->exStyle &= ~WS_EX_TOPMOST;
            if (rec->frame && (after == HWND_TOPMOST || after == HWND_NOTOPMOST)) {
                const bool topmost = (rec->exStyle & WS_EX_TOPMOST) != 0;
                // Changing a window flag makes Qt hide the widget, so this is done only on a real
                // difference, and visibility is read beforehand to show the frame again.
                if (rec->frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != topmost) {
                    const bool visible = rec->frame->isVisible();
                    rec->geometryGuard = true;
                    rec->frame->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
                    if (visible)
                        rec->frame->show();
                    rec->geometryGuard = false;
                }
            }
            PlaceTopLevel(rec, after);
        } else
            PlaceChild(rec, after);
    }

    // Only real changes count: showing a visible window or hiding a hidden one leaves both false.
    // They are taken before the style bit is altered below.
    const bool showing = (wp.flags & SWP_SHOWWINDOW) && (rec->style & WS_VISIBLE) == 0;
    const bool hiding = (wp.flags & SWP_HIDEWINDOW) && (rec->style & WS_VISIBLE) != 0;
    if (sized || frameChanged) {
        ResizeSurface(*rec);
        const bool hRedraw = (rec->wndClass->style & CS_HREDRAW) && (newRect.right - newRect.left) != (oldRect.right - oldRect.left);
        const bool vRedraw = (rec->wndClass->style & CS_VREDRAW) && (newRect.bottom - newRect.top) != (oldRect.bottom - oldRect.top);
        const int ow = oldClient.right - oldClient.left, oh = oldClient.bottom - oldClient.top;
        const int nw = rec->rcClient.right - rec->rcClient.left, nh = rec->rcClient.bottom - rec->rcClient.top;
        // Everything is repainted when the class asks for it, the frame changed, or the client
        // area shifted inside the window, since the old picture would then be out of place.
        if (hRedraw || vRedraw || frameChanged || oldClient.left != rec->rcClient.left || oldClient.top != rec->rcClient.top)
            Invalidate(*rec, nullptr, true, false);
        else {
            // Otherwise only the uncovered part is repainted. Growing from 100x50 to 120x50 leaves
            // a strip 20 wide at x 100; shrinking leaves nothing.
            QRegion grown = QRegion(0, 0, nw, nh).subtracted(QRegion(0, 0, ow, oh));
            if (!grown.isEmpty())
                Invalidate(*rec, &grown, true, false);
        }
        ScheduleNcPaint(*rec);
    }
    if (showing) {
        rec->style |= WS_VISIBLE;
        rec->hiddenByRedraw = false;
        Invalidate(*rec, nullptr, true, false);
        ScheduleNcPaint(*rec);
    } else if (hiding)
        rec->style &= ~WS_VISIBLE;
    // The widgets get their geometry before the frame is shown, so that it appears in its final
    // place.
    ApplyGeometry(*rec);
    if (rec->frame) {
        if (showing) {
            if (rec->minimized && !rec->IsChild())
                rec->frame->showMinimized();
            else
                rec->frame->show();
            // Once shown, the child is put back after the sibling above it, or on top if there is
            // none.
            if (rec->IsChild())
                PlaceChild(rec, GetWindow(hWnd, GW_HWNDPREV) ? GetWindow(hWnd, GW_HWNDPREV) : HWND_TOP);
        } else if (hiding)
            rec->frame->hide();
    }
    // Only a visible, enabled top-level window is activated, and only when it is being shown or
    // its stacking was part of the call. BringWindowToTop thus activates, while MoveWindow does
    // not.
    if (!rec->IsChild() && (wp.flags & SWP_NOACTIVATE) == 0 && (rec->style & WS_VISIBLE) &&
        ((wp.flags & SWP_NOZORDER) == 0 || showing) && (rec->style & WS_DISABLED) == 0) {
        ActivateInternal(rec, WA_ACTIVE);
        // The change itself is done, so a window destroyed by its activation still counts as
        // success, unlike the earlier exits.
        if ((rec = Find(hWnd)) == nullptr)
            return TRUE;
    }
    // This does not look at SWP_NOACTIVATE: a hidden window cannot stay active, and SW_HIDE, which
    // passes that flag, relies on the activation being handed on here.
    if (hiding && State().active == hWnd) {
        ActivateInternal(NextToActivate(rec), WA_ACTIVE);
        if ((rec = Find(hWnd)) == nullptr)
            return TRUE;
    }

    wp.x = newRect.left;
    wp.y = newRect.top;
    wp.cx = newRect.right - newRect.left;
    wp.cy = newRect.bottom - newRect.top;
    // The flags are rebuilt to tell what happened rather than what was asked: a call that names
    // the size the window already has is reported with SWP_NOSIZE.
    wp.flags &= ~(SWP_NOMOVE | SWP_NOSIZE | SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE);
    if (!moved)
        wp.flags |= SWP_NOMOVE;
    if (!sized)
        wp.flags |= SWP_NOSIZE;
    const bool clientSized = (rec->rcClient.right - rec->rcClient.left) != (oldClient.right - oldClient.left) ||
        (rec->rcClient.bottom - rec->rcClient.top) != (oldClient.bottom - oldClient.top);
    // rcClient is relative to the window, so a move of the whole window does not show in it and
    // has to be counted separately.
    const bool clientMoved = moved || rec->rcClient.left != oldClient.left || rec->rcClient.top != oldClient.top;
    if (!clientSized)
        wp.flags |= SWP_NOCLIENTSIZE;
    if (!clientMoved)
        wp.flags |= SWP_NOCLIENTMOVE;
    // Sent last, when record and widgets agree, so a handler that asks for rectangles gets the new
    // ones. The record is not touched afterwards and needs no new lookup.
    Deliver(*rec, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    return TRUE;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint)
{
    return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

// SWP_NOACTIVATE is left out on purpose of the stacking change: a visible, enabled top-level
// window becomes active too.
BOOL BringWindowToTop(HWND hWnd) { return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || lpRect == nullptr)
        return FALSE;
    *lpRect = WindowRectOnScreen(*rec);
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || lpRect == nullptr)
        return FALSE;
    // A minimized top-level window reports an empty client area whatever rcClient holds; a
    // minimized child still reports its own.
    if (rec->minimized && !rec->IsChild())
        *lpRect = RECT{0, 0, 0, 0};
    else
        *lpRect = RECT{0, 0, rec->rcClient.right - rec->rcClient.left, rec->rcClient.bottom - rec->rcClient.top};
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || lpPoint == nullptr)
        return FALSE;
    const POINT origin = ClientOriginOnScreen(*rec);
    lpPoint->x += origin.x;
    lpPoint->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || lpPoint == nullptr)
        return FALSE;
    const POINT origin = ClientOriginOnScreen(*rec);
    lpPoint->x -= origin.x;
    lpPoint->y -= origin.y;
    return TRUE;
}

int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints)
{
    // Null and the desktop both stand for screen coordinates, whose origin is 0,0.
    POINT from{0, 0}, to{0, 0};
    if (hWndFrom && hWndFrom != GetDesktopWindow()) {
        WindowRecord* rec = Find(hWndFrom);
        if (rec == nullptr)
            return 0;
        from = ClientOriginOnScreen(*rec);
    }
    if (hWndTo && hWndTo != GetDesktopWindow()) {
        WindowRecord* rec = Find(hWndTo);
        if (rec == nullptr)
            return 0;
        to = ClientOriginOnScreen(*rec);
    }
    // Both origins are on the screen, so one difference serves for every point. From a client at
    // 114,134 to one at 100,100 the shift is 14,34.
    const int dx = from.x - to.x, dy = from.y - to.y;
    for (UINT i = 0; lpPoints && i < cPoints; ++i) {
        lpPoints[i].x += dx;
        lpPoints[i].y += dy;
    }
    // The shift is returned even without points, horizontal in the low word. A negative shift
    // wraps, so -14 is stored as 65522 and must be read back as a signed short. An unknown handle
    // also yields 0, the same as no shift.
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || IsDesktop(rec))
        return FALSE;
    // The result of this function is the visibility before the call, so it is read before any
    // handler can change it.
    const BOOL wasVisible = (rec->style & WS_VISIBLE) != 0;
    // rec is captured by reference, so the lookup in here also refreshes the outer one. False
    // means the window is gone and rec is null.
    auto becomeVisible = [&](bool activate) -> bool {
        if ((rec->style & WS_VISIBLE) == 0) {
            Deliver(*rec, WM_SHOWWINDOW, TRUE, 0);
            if ((rec = Find(hWnd)) == nullptr)
                return false;
        }
        UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW;
        // Without these flags the window goes to the top and is activated, even if it was visible
        // already.
        if (!activate || rec->IsChild())
            flags |= SWP_NOACTIVATE | SWP_NOZORDER;
        SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, flags);
        return (rec = Find(hWnd)) != nullptr;
    };
    // Leaves rec null if the window was destroyed on the way; callers must test it before going
    // on.
    auto setState = [&](bool minimize, bool maximize) {
        // Saved only when leaving the normal state. Going from minimized to maximized keeps the
        // older rectangle, not the parking place.
        if (!rec->minimized && !rec->maximized)
            rec->rcNormal = rec->rcWindow;
        // Remembers what the window was before it was minimized, which SW_RESTORE reads later.
        if (minimize)
            rec->restoreToMaximized = rec->maximized;
        RECT target = rec->rcNormal;
        if (maximize) {
            target = rec->IsChild() && rec->parent
                ? RECT{0, 0, rec->parent->rcClient.right - rec->parent->rcClient.left,
                      rec->parent->rcClient.bottom - rec->parent->rcClient.top}
                : WorkArea();
            rec->ptMaxPosition = POINT{target.left, target.top};
        }
        if (minimize) {
            // The parking place exists in the record only; the display is told through
            // showMinimized below.
            target = RECT{-32000, -32000, -32000 + 160, -32000 + 28};
            rec->ptMinPosition = POINT{-32000, -32000};
        }
        rec->minimized = minimize;
        rec->maximized = maximize;
        rec->style = (rec->style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | (minimize ? WS_MINIMIZE : 0) | (maximize ? WS_MAXIMIZE : 0);
        if (rec->frame && !rec->IsChild()) {
            rec->geometryGuard = true;
            if (minimize)
                rec->frame->showMinimized();
            else if (rec->frame->isMinimized())
                rec->frame->showNormal();
            rec->geometryGuard = false;
        }
        // SWP_FRAMECHANGED has the client area worked out again even if the size is unchanged,
        // since the state and style have changed.
        SetWindowPos(hWnd, nullptr, target.left, target.top, target.right - target.left, target.bottom - target.top,
            SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        rec = Find(hWnd);
    };

    switch (nCmdShow) {
    case SW_HIDE:
        // Hiding a hidden window sends no message at all.
        if (!wasVisible)
            return FALSE;
        Deliver(*rec, WM_SHOWWINDOW, FALSE, 0);
        if (Find(hWnd))
            SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return wasVisible;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        if (!rec->minimized) {
            setState(true, false);
            if (rec == nullptr)
                return wasVisible;
        }
        if (!becomeVisible(nCmdShow == SW_SHOWMINIMIZED))
            return wasVisible;
        // Only SW_SHOWMINIMIZED leaves the minimized window active; the other three commands pass
        // the activation on.
        if (nCmdShow != SW_SHOWMINIMIZED && State().active == hWnd)
            ActivateInternal(NextToActivate(rec), WA_ACTIVE);
        return wasVisible;
    case SW_SHOWMAXIMIZED:
        if (!rec->maximized) {
            setState(false, true);
            if (rec == nullptr)
                return wasVisible;
        }
        becomeVisible(true);
        return wasVisible;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
        // Only SW_RESTORE goes back to maximized. After maximizing and minimizing, the first
        // SW_RESTORE maximizes and a second one returns to rcNormal, while SW_SHOWNORMAL goes
        // there directly.
        if (rec->minimized && rec->restoreToMaximized && nCmdShow == SW_RESTORE)
            setState(false, true);
        else if (rec->minimized || rec->maximized)
            setState(false, false);
        if (rec == nullptr)
            return wasVisible;
        becomeVisible(true);
        return wasVisible;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        becomeVisible(false);
        return wasVisible;
    case SW_SHOW:
    default:
        becomeVisible(true);
        return wasVisible;
    }
}

BOOL ShowOwnedPopups(HWND hWnd, BOOL fShow)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return FALSE;
    // Handles are gathered first because ShowWindow runs handlers that may create, destroy or
    // restack windows during the walk. A handle that has died meanwhile just makes ShowWindow
    // return FALSE.
    std::vector<HWND> owned;
    for (WindowRecord* r : TopLevels()) {
        if (r->owner == rec && (r->style & WS_POPUP))
            owned.push_back(r->hwnd);
    }
    for (HWND h : owned)
        ShowWindow(h, fShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    return TRUE;
}

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || lpwndpl == nullptr)
        return FALSE;
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    lpwndpl->flags = (rec->minimized && rec->restoreToMaximized) ? WPF_RESTORETOMAXIMIZED : 0;
    if (rec->minimized)
        lpwndpl->showCmd = SW_SHOWMINIMIZED;
    else if (rec->maximized)
        lpwndpl->showCmd = SW_SHOWMAXIMIZED;
    else
        lpwndpl->showCmd = (rec->style & WS_VISIBLE) ? SW_SHOWNORMAL : SW_HIDE;
    lpwndpl->ptMinPosition = rec->ptMinPosition;
    lpwndpl->ptMaxPosition = rec->ptMaxPosition;
    // While minimized or maximized, rcWindow holds the parking place or the filled area, so the
    // remembered rectangle is reported instead.
    RECT normal = (rec->minimized || rec->maximized) ? rec->rcNormal : rec->rcWindow;
    if (!rec->IsChild()) {
        // Top-level placements are in work-area coordinates.
        const RECT work = WorkArea();
        // With a work area starting at 0,40, a window at 100,140 is reported at 100,100.
        // SetWindowPlacement adds the same offset back.
        OffsetRect(&normal, -work.left, -work.top);
    }
    lpwndpl->rcNormalPosition = normal;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || lpwndpl == nullptr)
        return FALSE;
    RECT normal = lpwndpl->rcNormalPosition;
    if (!rec->IsChild()) {
        const RECT work = WorkArea();
        OffsetRect(&normal, work.left, work.top);
    }
    rec->ptMinPosition = lpwndpl->ptMinPosition;
    rec->ptMaxPosition = lpwndpl->ptMaxPosition;
    // A minimized or maximized window does not move now; only the place it will return to changes.
    if (rec->minimized || rec->maximized)
        rec->rcNormal = normal;
    else
        SetWindowPos(hWnd, nullptr, normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top,
            SWP_NOZORDER | SWP_NOACTIVATE);
    if ((rec = Find(hWnd)) == nullptr)
        return FALSE;
    // Set again because SetWindowPos stores the rectangle its handler settled on, which may differ
    // from the one asked for.
    rec->rcNormal = normal;
    UINT show = lpwndpl->showCmd;
    if (show == SW_SHOWMINIMIZED || show == SW_MINIMIZE || show == SW_SHOWMINNOACTIVE) {
        ShowWindow(hWnd, show);
        // Written after ShowWindow, which sets this field itself from the window's previous state
        // when it minimizes.
        if ((rec = Find(hWnd)) != nullptr)
            rec->restoreToMaximized = (lpwndpl->flags & WPF_RESTORETOMAXIMIZED) != 0;
    } else if (show == SW_SHOWMAXIMIZED)
        ShowWindow(hWnd, SW_SHOWMAXIMIZED);
    else if (show == SW_HIDE) {
        if (rec->minimized || rec->maximized)
            ShowWindow(hWnd, SW_RESTORE);
        ShowWindow(hWnd, SW_HIDE);
    } else
        ShowWindow(hWnd, static_cast<int>(show));
    return TRUE;
}

BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle)
{
    if (lpRect == nullptr)
        return FALSE;
    // The first matching border style decides the base width; the two edge styles then add to it.
    int frame = 0;
    if (dwStyle & WS_THICKFRAME)
        frame = GetSystemMetrics(SM_CXFRAME);
    else if ((dwStyle & WS_DLGFRAME) || (dwExStyle & WS_EX_DLGMODALFRAME))
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if (dwStyle & WS_BORDER)
        frame = GetSystemMetrics(SM_CXBORDER);
    if (dwExStyle & WS_EX_CLIENTEDGE)
        frame += GetSystemMetrics(SM_CXEDGE);
    if (dwExStyle & WS_EX_STATICEDGE)
        frame += GetSystemMetrics(SM_CXBORDER);
    InflateRect(lpRect, frame, frame);
    // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, so both must be set; a plain
    // border has no caption. With a frame of 4, a caption of 23 and a menu of 20, a client of
    // 0,0,200,100 becomes -4,-47,204,104.
    if ((dwStyle & WS_CAPTION) == WS_CAPTION)
        lpRect->top -= (dwExStyle & WS_EX_TOOLWINDOW) ? GetSystemMetrics(SM_CYSMCAPTION) : GetSystemMetrics(SM_CYCAPTION);
    if (bMenu)
        lpRect->top -= GetSystemMetrics(SM_CYMENU);
    return TRUE;
}

int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return 0;
    if (hRgn == nullptr) {
        rec->hasWindowRgn = false;
        rec->windowRgn = QRegion();
        if (rec->frame)
            rec->frame->clearMask();
    } else {
        const QRegion* region = RegionOf(hRgn);
        // Nothing has changed yet, and the handle is not deleted on this path.
        if (region == nullptr)
            return 0;
        // The record keeps its own copy of the region, from which ApplyGeometry sets the mask
        // again. The caller must not use the handle after success, as it is deleted below.
        rec->windowRgn = *region;
        rec->hasWindowRgn = true;
        if (rec->frame)
            rec->frame->setMask(rec->windowRgn);
        DeleteObject(hRgn); // the window owns the region from now on
    }
    if (bRedraw)
        RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
    return 1;
}

int GetWindowRgn(HWND hWnd, HRGN hRgn)
{
    WindowRecord* rec = Find(hWnd);
    QRegion* target = RegionOf(hRgn);
    // A window without a region gives ERROR and leaves the caller's region as it was; otherwise
    // that region, which must already exist, is overwritten.
    if (rec == nullptr || target == nullptr || !rec->hasWindowRgn)
        return ERROR;
    *target = rec->windowRgn;
    return RegionComplexity(*target);
}

BOOL SystemParametersInfo(UINT uiAction, UINT, LPVOID pvParam, UINT)
{
    switch (uiAction) {
    case SPI_GETWORKAREA:
        if (pvParam == nullptr)
            return FALSE;
        // WorkArea asks the toolkit for the primary screen, and this call may come before any
        // window has started the toolkit.
        qel::gui::EnsureToolkit();
        *static_cast<RECT*>(pvParam) = WorkArea();
        return TRUE;
    case SPI_GETWHEELSCROLLLINES:
        if (pvParam == nullptr)
            return FALSE;
        *static_cast<UINT*>(pvParam) = 3;
        return TRUE;
    case SPI_GETNONCLIENTMETRICS:
        return GetNonClientMetrics(static_cast<NONCLIENTMETRICS*>(pvParam));
    // Other actions fail and leave the caller's buffer untouched.
    default:
        return FALSE;
    }
}
