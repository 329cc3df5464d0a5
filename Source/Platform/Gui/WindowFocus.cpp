// Focus, activation and capture: which window takes the keys, which
// top-level window is active, and which window has the mouse. On a real
// display the window system is asked too (WindowSystem.cpp).
#include <QApplication>
#include <QWidget>

#include "Platform/Gui/detail/WindowManagerHost.h"

namespace qel::gui::detail {

WindowRecord* NextToActivate(WindowRecord* leaving)
{
    if (leaving->owner && (leaving->owner->style & WS_VISIBLE) && (leaving->owner->style & WS_DISABLED) == 0 &&
        !leaving->owner->destroying)
        return leaving->owner;
    for (WindowRecord* r : TopLevels()) {
        if (r != leaving && !r->destroying && (r->style & WS_VISIBLE) && (r->style & WS_DISABLED) == 0 &&
            (r->exStyle & WS_EX_NOACTIVATE) == 0 && !r->minimized)
            return r;
    }
    return nullptr;
}

WindowRecord* EnabledOwnedPopup(const WindowRecord& owner)
{
    for (WindowRecord* r : TopLevels()) // topmost first
        if (r->owner == &owner && !r->destroying && (r->style & WS_VISIBLE) && (r->style & WS_DISABLED) == 0)
            return r;
    return nullptr;
}

void OnToolkitActivation(WindowRecord& rec, bool active)
{
    ThreadState& st = State();
    if (!FollowToolkitActivation(rec, active))
        return;
    if (active) {
        // A disabled window is not activated: a modal dialog over it is, and
        // the display is asked again for it (a late answer to an older
        // request named the owner the dialog has disabled).
        if ((rec.style & WS_DISABLED) != 0) {
            if (WindowRecord* dialog = EnabledOwnedPopup(rec)) {
                if (st.active != dialog->hwnd)
                    ActivateInternal(dialog, WA_ACTIVE, true);
                else
                    ActivateOnDisplay(*dialog);
            }
            return;
        }
        if (st.active != rec.hwnd)
            ActivateInternal(&rec, WA_ACTIVE, false);
        return;
    }
    if (st.active != rec.hwnd)
        return;
    // The toolkit names the new active window before it says the old one lost it.
    QWidget* now = QApplication::activeWindow();
    // A hidden window named active is a late answer to a request for a window
    // hidden or destroyed since; the window that took over keeps the activation.
    if (now != nullptr && !now->isVisible())
        return;
    // The toolkit hiding a window it has taken active says at once that no
    // window is: a window the program is hiding or destroying hands the
    // activation on as its own hide would (a message box's to its owner),
    // without asking the display, which picks its own window as it did.
    if (now == nullptr && ((rec.style & WS_VISIBLE) == 0 || rec.destroying)) {
        ActivateInternal(NextToActivate(&rec), WA_ACTIVE, false);
        return;
    }
    WindowRecord* next = now ? FromWidget(now) : nullptr;
    if (next == &rec)
        return;
    // Nor does a window a modal dialog has disabled take it (its own report
    // turns the activation to the dialog).
    if (next != nullptr && (RootOf(next)->style & WS_DISABLED) != 0 && EnabledOwnedPopup(*RootOf(next)) != nullptr)
        return;
    ActivateInternal(next, WA_ACTIVE, false);
}

void SetFocusInternal(WindowRecord* rec)
{
    ThreadState& st = State();
    const HWND newFocus = rec ? rec->hwnd : nullptr;
    if (st.focus == newFocus)
        return;
    const HWND old = st.focus;
    st.focus = newFocus;
    if (WindowRecord* oldRec = Find(old))
        Deliver(*oldRec, WM_KILLFOCUS, reinterpret_cast<WPARAM>(newFocus), 0);
    if (st.focus != newFocus)
        return; // the handler moved the focus elsewhere
    if (WindowRecord* r = Find(newFocus)) {
        if (WindowRecord* top = RootOf(r))
            top->lastFocus = newFocus;
        if (r->client)
            r->client->setFocus(Qt::OtherFocusReason);
        Deliver(*r, WM_SETFOCUS, reinterpret_cast<WPARAM>(Find(old) ? old : nullptr), 0);
    }
}

void ActivateInternal(WindowRecord* rec, UINT how, bool askDisplay)
{
    ThreadState& st = State();
    rec = RootOf(rec);
    const HWND newActive = rec ? rec->hwnd : nullptr;
    if (st.active == newActive)
        return;
    const HWND old = st.active;
    st.active = newActive;
    if (WindowRecord* oldRec = Find(old)) {
        Deliver(*oldRec, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(newActive));
        if ((oldRec = Find(old)) != nullptr)
            Deliver(*oldRec, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, oldRec->minimized ? 1 : 0),
                reinterpret_cast<LPARAM>(newActive));
    }
    const bool appActive = newActive != nullptr;
    if (appActive != st.appActive) {
        st.appActive = appActive;
        std::vector<HWND> tops;
        for (WindowRecord* r : TopLevels())
            tops.push_back(r->hwnd);
        for (HWND h : tops) {
            if (WindowRecord* r = Find(h))
                Deliver(*r, WM_ACTIVATEAPP, appActive, 0);
        }
    }
    if (newActive == nullptr) {
        // Leaving the program takes the keyboard focus away.
        SetFocusInternal(nullptr);
        return;
    }
    WindowRecord* r = Find(newActive);
    if (r == nullptr || st.active != newActive)
        return;
    if (!r->minimized)
        PlaceTopLevel(r, HWND_TOP);
    for (WindowRecord* o = r->owner; o; o = o->owner)
        o->lastActivePopup = r;
    if (askDisplay)
        ActivateOnDisplay(*r);
    Deliver(*r, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(old));
    if ((r = Find(newActive)) == nullptr || st.active != newActive)
        return;
    Deliver(*r, WM_ACTIVATE, MAKEWPARAM(how, r->minimized ? 1 : 0), reinterpret_cast<LPARAM>(Find(old) ? old : nullptr));
}

HWND RememberedFocus(HWND top)
{
    const WindowRecord* rec = Find(top);
    if (rec == nullptr || rec->lastFocus == nullptr)
        return nullptr;
    const HWND focus = rec->lastFocus;
    const WindowRecord* f = Find(focus);
    if (f == nullptr || (focus != top && !IsChild(top, focus)) || !IsWindowVisible(focus) || !IsEnabledChain(*f))
        return nullptr;
    return focus;
}

void SetCaptureInternal(WindowRecord* rec)
{
    ThreadState& st = State();
    const HWND newCapture = rec ? rec->hwnd : nullptr;
    if (st.capture == newCapture)
        return;
    const HWND old = st.capture;
    st.capture = newCapture;
    if (WindowRecord* oldRec = Find(old))
        Deliver(*oldRec, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(newCapture));
}

} // namespace qel::gui::detail

using namespace qel::gui::detail;

// ------------------------------------------------------ activation and focus
HWND SetActiveWindow(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    const HWND old = State().active;
    if (rec == nullptr)
        return nullptr;
    ActivateInternal(rec, WA_ACTIVE);
    return Find(old) ? old : nullptr;
}

HWND GetActiveWindow()
{
    const HWND h = State().active;
    return Find(h) ? h : nullptr;
}

BOOL SetForegroundWindow(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return FALSE;
    rec = RootOf(rec);
    RaiseOnDisplay(*rec);
    if (State().active == rec->hwnd)
        ActivateOnDisplay(*rec);
    ActivateInternal(rec, WA_ACTIVE);
    return TRUE;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

BOOL FlashWindow(HWND hWnd, BOOL)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return FALSE;
    if (rec->frame)
        QApplication::alert(rec->frame);
    return State().active == hWnd;
}

HWND SetFocus(HWND hWnd)
{
    ThreadState& st = State();
    const HWND old = Find(st.focus) ? st.focus : nullptr;
    if (hWnd == nullptr) {
        SetFocusInternal(nullptr);
        return old;
    }
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return nullptr;
    if (rec->minimized)
        return old;
    WindowRecord* root = RootOf(rec);
    if (st.active != root->hwnd) {
        ActivateInternal(root, WA_ACTIVE);
        if ((rec = Find(hWnd)) == nullptr)
            return old;
    }
    SetFocusInternal(rec);
    return old;
}

HWND GetFocus()
{
    const HWND h = State().focus;
    return Find(h) ? h : nullptr;
}

HWND SetCapture(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    const HWND old = Find(State().capture) ? State().capture : nullptr;
    if (rec == nullptr)
        return old;
    SetCaptureInternal(rec);
    GrabPointerOnDisplay(*rec);
    return old;
}

BOOL ReleaseCapture()
{
    WindowRecord* rec = Find(State().capture);
    if (rec && rec->client && QWidget::mouseGrabber() == rec->client)
        rec->client->releaseMouse();
    SetCaptureInternal(nullptr);
    return TRUE;
}

HWND GetCapture()
{
    const HWND h = State().capture;
    return Find(h) ? h : nullptr;
}
