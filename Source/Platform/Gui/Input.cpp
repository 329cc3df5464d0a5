// Keyboard and mouse: toolkit events into Win32 input messages (virtual keys,
// the lParam bits, MK_ flags, hit testing, capture, activation by click),
// key state, accelerators, cursors and mouse tracking.
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QWheelEvent>
#include <QWidget>

#include "Platform/Gui/detail/GdiHost.h"
#include "Platform/Gui/detail/WindowManagerHost.h"

#include "Platform/Core/Time.h"
#include "Platform/Gui/WinApp.h"

#include <array>
#include <mutex>

namespace qel::gui::detail {
namespace {

// Key state: 0x80 down, 0x01 toggled.
std::array<BYTE, 256> g_syncKeys{};
// The state as events arrive, ahead of the messages they turn into, while g_syncKeys follows the
// messages themselves. The bytes are atomic because GetAsyncKeyState reads them without regard to
// the calling thread.
std::array<std::atomic<BYTE>, 256> g_asyncKeys{};
// Set once keys are simulated: the modifiers' async state is then what the
// simulated keys said, not what the toolkit last saw of the real keyboard.
std::atomic<bool> g_keyboardSimulated{false};
// Set when another key goes down while Alt is held, cleared by the next press of Alt. HandleKey
// then sends the release of Alt as WM_KEYUP instead of WM_SYSKEYUP, so that Alt+X does not end by
// opening the menu.
bool g_altUsedWithKey = false;

// The event ReplayInput is handing back to a control, and that control. HandleToolkitEvent
// recognises the event by these two pointers and lets it through; g_replayDepth counts how many
// such calls are nested.
QObject* g_replayTarget = nullptr;
QEvent* g_replayEvent = nullptr;
int g_replayDepth = 0;

// Timer id of the hover wait. It shares the id space of the window's own timers, so a window must
// not use this value itself. One id is enough, since a window has one hover wait at a time.
constexpr UINT_PTR kHoverTimer = 0xFFFF0A11;

// Set 1 scan codes of the virtual keys (US layout).
const std::array<BYTE, 256>& ScanTable()
{
    // Built on the first call and constant from then on. A key that is not listed keeps 0, which
    // ScanCodeOf returns as "no scan code". Several virtual keys may share one code, so the way
    // back in MapVirtualKey has to choose between them.
    static const std::array<BYTE, 256> table = [] {
        std::array<BYTE, 256> t{};
        // The 0 stands last because the keyboard row ends with it: '1' gets 0x02, '9' gets 0x0A
        // and '0' gets 0x0B.
        const char* row1 = "1234567890";
        for (int i = 0; i < 10; ++i)
            t[static_cast<unsigned char>(row1[i])] = static_cast<BYTE>(0x02 + i);
        const char* letters = "QWERTYUIOP";
        for (int i = 0; i < 10; ++i)
            t[static_cast<unsigned char>(letters[i])] = static_cast<BYTE>(0x10 + i);
        // A gets 0x1E and L 0x26; VK_OEM_1, the next key in the row, goes on with 0x27 below.
        const char* home = "ASDFGHJKL";
        for (int i = 0; i < 9; ++i)
            t[static_cast<unsigned char>(home[i])] = static_cast<BYTE>(0x1E + i);
        // Z gets 0x2C and M 0x32, and the row goes on with the comma at 0x33.
        const char* bottom = "ZXCVBNM";
        for (int i = 0; i < 7; ++i)
            t[static_cast<unsigned char>(bottom[i])] = static_cast<BYTE>(0x2C + i);
        t[VK_ESCAPE] = 0x01;
        t[VK_OEM_MINUS] = 0x0C;
        t[VK_OEM_PLUS] = 0x0D;
        t[VK_BACK] = 0x0E;
        t[VK_TAB] = 0x0F;
        t[VK_OEM_4] = 0x1A;
        t[VK_OEM_6] = 0x1B;
        t[VK_RETURN] = 0x1C;
        // Left and right Ctrl have one scan code, as have the two Alt keys below. What tells them
        // apart in a message is the extended bit, bit 24 of lParam.
        t[VK_CONTROL] = t[VK_LCONTROL] = t[VK_RCONTROL] = 0x1D;
        t[VK_OEM_1] = 0x27;
        t[VK_OEM_7] = 0x28;
        t[VK_OEM_3] = 0x29;
        t[VK_SHIFT] = t[VK_LSHIFT] = 0x2A;
        t[VK_OEM_5] = 0x2B;
        t[VK_OEM_COMMA] = 0x33;
        t[VK_OEM_PERIOD] = 0x34;
        t[VK_OEM_2] = 0x35;
        // The same code as VK_OEM_2, the slash of the main block; TranslateQtKey marks the
        // keypad's slash as extended.
        t[VK_DIVIDE] = 0x35;
        t[VK_RSHIFT] = 0x36;
        t[VK_MULTIPLY] = 0x37;
        t[VK_SNAPSHOT] = 0x37;
        t[VK_MENU] = t[VK_LMENU] = t[VK_RMENU] = 0x38;
        t[VK_SPACE] = 0x39;
        t[VK_CAPITAL] = 0x3A;
        // F1 gets 0x3B and F10 0x44. F11 and F12 are set apart below because 0x45 and 0x46 belong
        // to NumLock and Scroll Lock.
        for (int i = 0; i < 10; ++i)
            t[VK_F1 + i] = static_cast<BYTE>(0x3B + i);
        t[VK_NUMLOCK] = 0x45;
        t[VK_PAUSE] = 0x45;
        t[VK_SCROLL] = 0x46;
        // A keypad key has one scan code for both of its meanings, so the navigation key and the
        // digit are entered together, here and in the lines that follow.
        t[VK_HOME] = t[VK_NUMPAD7] = 0x47;
        t[VK_UP] = t[VK_NUMPAD8] = 0x48;
        t[VK_PRIOR] = t[VK_NUMPAD9] = 0x49;
        t[VK_SUBTRACT] = 0x4A;
        t[VK_LEFT] = t[VK_NUMPAD4] = 0x4B;
        t[VK_CLEAR] = t[VK_NUMPAD5] = 0x4C;
        t[VK_RIGHT] = t[VK_NUMPAD6] = 0x4D;
        t[VK_ADD] = 0x4E;
        t[VK_END] = t[VK_NUMPAD1] = 0x4F;
        t[VK_DOWN] = t[VK_NUMPAD2] = 0x50;
        t[VK_NEXT] = t[VK_NUMPAD3] = 0x51;
        t[VK_INSERT] = t[VK_NUMPAD0] = 0x52;
        t[VK_DELETE] = t[VK_DECIMAL] = 0x53;
        t[VK_OEM_102] = 0x56;
        t[VK_F11] = 0x57;
        t[VK_F12] = 0x58;
        // F13 gets 0x64 and F24 0x6F.
        for (int i = 0; i < 12; ++i)
            t[VK_F13 + i] = static_cast<BYTE>(0x64 + i);
        t[VK_LWIN] = 0x5B;
        t[VK_RWIN] = 0x5C;
        t[VK_APPS] = 0x5D;
        return t;
    }();
    return table;
}

// The digit key that types a shifted character on a US keyboard, as '%' comes from '5'; 0 if the
// key is none of these. TranslateQtKey asks this only after its keypad cases, or the keypad's '*'
// would come out as '8'.
UINT ShiftedDigit(int key)
{
    switch (key) {
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: return 0;
    }
}

// Keys that must not lead to a character message even if the toolkit supplies text for them, as it
// can for Delete (0x7F). HandleKey drops their text, and with the text empty ReplayInput hands the
// key to the control at WM_KEYDOWN instead of waiting for a WM_CHAR.
bool NoCharacter(UINT vk)
{
    switch (vk) {
    case VK_DELETE:
    case VK_INSERT:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_PAUSE:
    case VK_SNAPSHOT:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
    case VK_CLEAR:
        return true;
    default:
        return vk >= VK_F1 && vk <= VK_F24;
    }
}

// Records a key as down or up. A lock key flips its toggle bit only on the step from up to down,
// so auto-repeat leaves it alone. Caps Lock from 0x00: press 0x81, repeat 0x81, release 0x01, next
// press 0x80, release 0x00.
void SetAsync(UINT vk, bool down)
{
    if (vk >= 256)
        return;
    BYTE v = g_asyncKeys[vk].load();
    const bool wasDown = (v & 0x80) != 0;
    if (down && !wasDown && (vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL))
        v ^= 0x01;
    v = static_cast<BYTE>(down ? (v | 0x80) : (v & ~0x80));
    g_asyncKeys[vk].store(v);
}

// Sets or clears bit 0 and leaves the down bit as it is.
void SetToggle(std::array<BYTE, 256>& keys, UINT vk, bool on)
{
    keys[vk] = static_cast<BYTE>(on ? (keys[vk] | 1) : (keys[vk] & ~1));
}

// The same for the async state. HandleKey uses it for what it learns of a lock key from other
// keys, so it must not make the lock key itself look pressed.
void SetAsyncToggle(UINT vk, bool on)
{
    BYTE v = g_asyncKeys[vk].load();
    g_asyncKeys[vk].store(static_cast<BYTE>(on ? (v | 1) : (v & ~1)));
}

// Sets the three general codes only; the left and right variants such as VK_LSHIFT are not touched
// here.
void SyncModifiersAsync(Qt::KeyboardModifiers m)
{
    SetAsync(VK_SHIFT, m & Qt::ShiftModifier);
    SetAsync(VK_CONTROL, m & Qt::ControlModifier);
    SetAsync(VK_MENU, m & Qt::AltModifier);
}

// The MK_ flags for the wParam of mouse messages, and for the modifiers of an InputRecord. Alt is
// not among them; HandleKey adds MK_ALT to its record itself.
UINT MkFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    UINT f = 0;
    if (buttons & Qt::LeftButton)
        f |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        f |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        f |= MK_MBUTTON;
    if (buttons & Qt::XButton1)
        f |= MK_XBUTTON1;
    if (buttons & Qt::XButton2)
        f |= MK_XBUTTON2;
    if (mods & Qt::ShiftModifier)
        f |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        f |= MK_CONTROL;
    return f;
}

// Keeps a screen position inside the clip rectangle, whose right and bottom edges lie outside it:
// left 10 and right 20 allow x from 10 to 19. The std::max covers an empty rectangle, where right
// - 1 would fall below left and std::clamp needs its low bound not above the high one.
POINT Clamp(POINT pt)
{
    const ThreadState& st = State();
    if (!st.hasClipCursor)
        return pt;
    pt.x = std::clamp<LONG>(pt.x, st.clipCursor.left, std::max(st.clipCursor.left, st.clipCursor.right - 1));
    pt.y = std::clamp<LONG>(pt.y, st.clipCursor.top, std::max(st.clipCursor.top, st.clipCursor.bottom - 1));
    return pt;
}

// Ends the mouse's stay in a window. tracked is a field of the thread state and is cleared first,
// so callers store the new window after this call, not before. The leave message goes out only if
// the window asked for it and for the same area, client or non-client. All requests then lapse,
// and the window must call TrackMouseEvent again.
void Leave(HWND& tracked, bool nonClient)
{
    const HWND h = tracked;
    tracked = nullptr;
    WindowRecord* rec = Find(h);
    if (rec == nullptr)
        return;
    // Stopped even when no leave message was asked for. In that case the hover request itself
    // stays in the flags, and the next move over the window starts the wait afresh.
    KillTimer(h, kHoverTimer);
    const DWORD flag = nonClient ? TME_NONCLIENT : 0;
    if ((rec->track.flags & TME_LEAVE) && (rec->track.flags & TME_NONCLIENT) == flag) {
        rec->track.flags = 0;
        PostMessage(h, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
    }
}

// The mouse has rested for the hover time. A request is good for one message, so both the timer
// and TME_HOVER are cleared before it is posted. WM_MOUSEHOVER takes client coordinates,
// WM_NCMOUSEHOVER screen coordinates.
void HoverTimerProc(HWND hwnd, UINT, UINT_PTR, DWORD)
{
    KillTimer(hwnd, kHoverTimer);
    WindowRecord* rec = Find(hwnd);
    if (rec == nullptr || (rec->track.flags & TME_HOVER) == 0)
        return;
    rec->track.flags &= ~TME_HOVER;
    POINT pt = State().cursorPos;
    const bool nc = (rec->track.flags & TME_NONCLIENT) != 0;
    if (!nc)
        ScreenToClient(hwnd, &pt);
    PostMessage(hwnd, nc ? WM_NCMOUSEHOVER : WM_MOUSEHOVER, MkFlags(QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers()),
        MAKELPARAM(pt.x, pt.y));
}

// Called on each mouse move that reaches a target. SetTimer with an id already running on the
// window replaces that timer, so the wait starts over and ends only after hoverTime without a
// move.
void RestartHover(WindowRecord& rec)
{
    if (rec.track.flags & TME_HOVER)
        SetTimer(rec.hwnd, kHoverTimer, rec.track.hoverTime, &HoverTimerProc);
}

// The window under a screen position, or the one whose widget received the event when no window is
// found there.
WindowRecord* TargetAt(POINT screen, WindowRecord* fallback)
{
    if (WindowRecord* rec = Find(WindowFromPoint(screen)))
        return rec;
    return fallback;
}

// A visible window that is neither topmost nor one of its own pop-ups
// (which stay above their owner) lies above the top-level window.
bool CoveredByNormalWindow(const WindowRecord& top)
{
    // Goes through the list from the front, so the windows met before top are those above it, and
    // reaching top ends the search.
    for (const WindowRecord* r : TopLevels()) {
        if (r == &top)
            return false;
        // The whole owner chain is followed, so a pop-up of a pop-up also counts as belonging to
        // top.
        bool owned = false;
        for (const WindowRecord* o = r->owner; o != nullptr && !owned; o = o->owner)
            owned = o == &top;
        if ((r->style & WS_VISIBLE) != 0 && (r->exStyle & WS_EX_TOPMOST) == 0 && !r->minimized && !owned)
            return true;
    }
    return false;
}

// Turns a toolkit mouse event into a posted message. It picks the target, asks for the hit code,
// lets the program set the cursor and answer the activation, moves the leave tracking on and
// posts. Deliver and ActivateInternal run the program's handlers, which may destroy the window, so
// the record is looked up again by its handle before it is used further. Returning true keeps the
// event from the toolkit's control, which gets a copy later through ReplayInput.
bool HandleMouse(WindowRecord* src, QObject* obj, QMouseEvent* e)
{
    ThreadState& st = State();
    const QPoint global = e->globalPosition().toPoint();
    const POINT screen = Clamp(POINT{global.x(), global.y()});
    // Stored before any handler runs, so that GetCursorPos and the hover timer work with the
    // position of this event.
    st.cursorPos = screen;
    SetAsync(VK_LBUTTON, e->buttons() & Qt::LeftButton);
    SetAsync(VK_RBUTTON, e->buttons() & Qt::RightButton);
    SetAsync(VK_MBUTTON, e->buttons() & Qt::MiddleButton);
    SyncModifiersAsync(e->modifiers());

    WindowRecord* target = nullptr;
    UINT hit = HTCLIENT;
    // On the release of the last button, buttons() is already empty. The release still counts, or
    // it would miss the window that holds the grab.
    const bool anyButton = e->buttons() != Qt::NoButton || e->type() == QEvent::MouseButtonRelease;
    // The capture window comes first, then the window whose control took the press, then the one
    // under the pointer. The first two are not hit tested: hit stays HTCLIENT, and they get client
    // messages wherever the pointer is.
    if (WindowRecord* cap = Find(st.capture))
        target = cap;
    else if (WindowRecord* grab = Find(st.toolkitGrab); grab && anyButton)
        target = grab;
    else {
        // cursorWindow is set before the handlers below run, so a SetCursor call in WM_SETCURSOR
        // or WM_NCHITTEST reaches this window.
        target = TargetAt(screen, src);
        HWND h = target->hwnd;
        st.cursorWindow = h;
        // The hit code is a signed 16-bit value. Going through short keeps HTTRANSPARENT, which is
        // -1, recognisable whatever the upper bits of the result hold.
        hit = static_cast<UINT>(static_cast<short>(Deliver(*target, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y))));
        // A child that answers HTTRANSPARENT (a static without SS_NOTIFY)
        // lets the mouse through to its parent.
        while ((target = Find(h)) != nullptr && static_cast<short>(hit) == HTTRANSPARENT && target->IsChild() && target->parent) {
            // h moves to the parent before the parent is asked, so the loop condition finds out
            // whether the parent survived its own handler. A top-level window ends the climb even
            // if it answers HTTRANSPARENT.
            h = target->parent->hwnd;
            hit = static_cast<UINT>(static_cast<short>(Deliver(*target->parent, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y))));
        }
        if (target == nullptr)
            return true;
    }
    // The grab ends with the last button. It is cleared only after the target was chosen, so that
    // this release still goes to the window that had the press.
    if (e->buttons() == Qt::NoButton && e->type() == QEvent::MouseButtonRelease)
        st.toolkitGrab = nullptr;
    // Input for a window that is disabled, itself or through a window above it, is swallowed.
    if (!IsEnabledChain(*target))
        return true;
    const bool client = hit == HTCLIENT;
    const HWND hwnd = target->hwnd;

    UINT message = 0;
    const Qt::MouseButton button = e->button();
    // Each button's messages follow one another as down, up and double click, so the release is
    // base + 1 and the double click base + 2: WM_LBUTTONDOWN 0x0201, then 0x0202 and 0x0203.
    const int base = button == Qt::RightButton ? WM_RBUTTONDOWN : button == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
    switch (e->type()) {
    case QEvent::MouseMove: message = WM_MOUSEMOVE; break;
    case QEvent::MouseButtonPress: message = base; break;
    case QEvent::MouseButtonRelease: message = base + 1; break;
    case QEvent::MouseButtonDblClick:
        // A window class without CS_DBLCLKS sees the second press as an ordinary button-down.
        // Outside the client area the double click is sent whatever the class says.
        message = (target->wndClass->style & CS_DBLCLKS) || !client ? base + 2 : base;
        break;
    default: return false;
    }
    // Presses and releases of the extra buttons produce no message; while held they do appear in
    // the flags MkFlags builds for other mouse messages.
    if (button == Qt::XButton1 || button == Qt::XButton2) {
        if (e->type() == QEvent::MouseMove)
            message = WM_MOUSEMOVE;
        else
            return true;
    }
    // The non-client messages lie in the same order as the client ones, a fixed distance away:
    // WM_LBUTTONDOWN 0x0201 becomes 0x00A1, WM_NCLBUTTONDOWN. The distance is negative, but the
    // unsigned sum wraps round to the right value.
    if (!client)
        message += WM_NCMOUSEMOVE - WM_MOUSEMOVE;

    // While the mouse is captured, the cursor stays as the capturing window set it, so nobody is
    // asked.
    if (!Find(st.capture)) {
        Deliver(*target, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(hit, message));
        if ((target = Find(hwnd)) == nullptr)
            return true;
    }
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
        WindowRecord* top = RootOf(target);
        // A click in a window that is not active offers activation first. A disabled top-level
        // window is left out and so cannot be activated by a click.
        if (top && st.active != top->hwnd && (top->style & WS_DISABLED) == 0) {
            const LRESULT r = Deliver(*target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->hwnd), MAKELPARAM(hit, message));
            if ((target = Find(hwnd)) == nullptr)
                return true;
            // MA_ACTIVATE is 1, but a handler that simply returns 0 is also taken to agree.
            if (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT || r == 0)
                ActivateInternal(RootOf(target), WA_CLICKACTIVE);
            // The two EAT answers drop the click itself: no button message is posted. With
            // MA_ACTIVATEANDEAT the window has been activated by now.
            if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT)
                return true;
            if ((target = Find(hwnd)) == nullptr)
                return true;
        } else if (top && st.active == top->hwnd && !top->minimized && CoveredByNormalWindow(*top)) {
            // The active window under another one comes to the front, as a
            // window manager would bring it; without one nothing else does.
            PlaceTopLevel(top, HWND_TOP);
        }
    }
    if (client) {
        // Leave clears the field it is given, so the new window is stored after the call. Coming
        // into a client area also ends any non-client stay, be it in this window or another.
        if (st.mouseWindow != hwnd)
            Leave(st.mouseWindow, false);
        st.mouseWindow = hwnd;
        if (st.ncMouseWindow)
            Leave(st.ncMouseWindow, true);
    } else {
        // Going from a window's client area to its own border is a leave of the client area,
        // although the window under the pointer is the same.
        if (st.mouseWindow == hwnd)
            Leave(st.mouseWindow, false);
        if (st.ncMouseWindow != hwnd)
            Leave(st.ncMouseWindow, true);
        st.ncMouseWindow = hwnd;
    }
    // Only movement restarts the hover wait; a click does not.
    if (e->type() == QEvent::MouseMove)
        RestartHover(*target);

    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.time = GetTickCount();
    msg.pt = screen;
    // Client messages carry the held buttons and a position relative to the client area: screen
    // (105, 220) with the origin at (100, 200) gives (5, 20). Under capture the result may be
    // negative, so receivers must read both halves of lParam as signed. Non-client messages carry
    // the hit code and the screen position.
    if (client) {
        const POINT origin = ClientOriginOnScreen(*target);
        msg.wParam = MkFlags(e->buttons(), e->modifiers());
        msg.lParam = MAKELPARAM(screen.x - origin.x, screen.y - origin.y);
    } else {
        msg.wParam = hit;
        msg.lParam = MAKELPARAM(screen.x, screen.y);
    }
    // The toolkit's event dies when this function returns, so a copy travels with the message and
    // lPrivate leads ReplayInput to it. The copy is meant for the very widget that got the event
    // if that lies inside the target window, else for the window's client widget. The frame is
    // never chosen.
    if (target->toolkitClient) {
        InputRecord record;
        record.event.reset(e->clone());
        QWidget* w = qobject_cast<QWidget*>(obj);
        record.target = (w && FromWidget(w) == target && w != target->frame) ? w : target->client.data();
        msg.lPrivate = StoreInput(std::move(record));
    }
    PostInput(msg, message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE);
    return true;
}

// Posts wheel messages to the focus window, and to the window under the pointer only when nothing
// has the focus. The position in lParam is in screen coordinates, unlike that of the client mouse
// messages.
bool HandleWheel(WindowRecord* src, QWheelEvent* e)
{
    ThreadState& st = State();
    const QPoint global = e->globalPosition().toPoint();
    const POINT screen = Clamp(POINT{global.x(), global.y()});
    st.cursorPos = screen;
    const QPoint delta = e->angleDelta();
    WindowRecord* target = Find(st.focus);
    if (target == nullptr)
        target = TargetAt(screen, src);
    if (target == nullptr || !IsEnabledChain(*target))
        return true;
    const UINT mk = MkFlags(e->buttons(), e->modifiers());
    // The high word of wParam holds the signed turn: one notch is 120 one way and -120 (0xFF88)
    // the other. Each message gets its own copy of the event, as a diagonal turn posts two.
    auto post = [&](UINT message, int amount) {
        MSG msg{target->hwnd, message, MAKEWPARAM(mk, static_cast<WORD>(static_cast<short>(amount))), MAKELPARAM(screen.x, screen.y),
            GetTickCount(), screen, 0};
        if (target->toolkitClient) {
            InputRecord record;
            record.event.reset(e->clone());
            record.target = target->client;
            msg.lPrivate = StoreInput(std::move(record));
        }
        PostInput(msg, false);
    };
    if (delta.y() != 0)
        post(WM_MOUSEWHEEL, delta.y());
    // The two systems count sideways turns in opposite directions, hence the changed sign.
    if (delta.x() != 0)
        post(WM_MOUSEHWHEEL, -delta.x());
    return true;
}

// Turns a toolkit key event into a posted key message. The text it typed, the modifiers and, for a
// toolkit control, a copy of the event go along in an InputRecord. The async state changes here at
// once; the state GetKeyState reports waits for ApplySyncKeyState.
bool HandleKey(WindowRecord* src, QKeyEvent* e)
{
    ThreadState& st = State();
    const bool down = e->type() == QEvent::KeyPress;
    if (!down && e->isAutoRepeat())
        return true; // Windows repeats only the key-down message
    WindowRecord* target = Find(st.focus);
    const bool noFocus = target == nullptr;
    // Without a focus window the key goes to the active window, or to the top-level window the
    // event came from, and is sent as a system key (see sys below).
    if (noFocus)
        target = Find(st.active) ? Find(st.active) : RootOf(src);
    if (target == nullptr)
        return true;
    bool extended = false, keypad = false;
    UINT vk = TranslateQtKey(e->key(), e->modifiers(), e->nativeScanCode(), extended, keypad);
    QString text = e->text();
    // A key without a virtual key code still counts if it typed something, as an accented letter
    // may. VK_PACKET stands for it and the text goes along in the record. With neither code nor
    // text there is nothing to send.
    if (vk == 0) {
        if (text.isEmpty())
            return true;
        vk = VK_PACKET;
    }
    // What the keys tell of the lock keys. Shift turns a keypad key to its
    // other meaning: with NumLock on, X sends the navigation key for a digit,
    // with NumLock off the digit.
    const bool shifted = (e->modifiers() & Qt::ShiftModifier) != 0;
    // Example: a keypad 7 without Shift means NumLock is on, with Shift that it is off. The
    // navigation keys further down mean the reverse.
    const bool keypadDigit = keypad && ((vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) || vk == VK_DECIMAL);
    if (keypadDigit)
        SetAsyncToggle(VK_NUMLOCK, !shifted);
    else if (keypad && vk >= VK_MULTIPLY && vk <= VK_DIVIDE)
        SetAsyncToggle(VK_NUMLOCK, true);
    else if (keypad && (vk == VK_HOME || vk == VK_END || vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP ||
                           vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT || vk == VK_INSERT || vk == VK_CLEAR))
        SetAsyncToggle(VK_NUMLOCK, shifted);
    // Caps Lock shows in the case of a typed letter: it is on when the case does not match Shift.
    // "A" without Shift or "a" with Shift means on, "A" with Shift means off. The test for a
    // single letter leaves out the control characters that Ctrl combinations give.
    if (down && vk >= 'A' && vk <= 'Z' && text.size() == 1 && text[0].isLetter()) {
        const bool shift = e->modifiers() & Qt::ShiftModifier;
        SetAsyncToggle(VK_CAPITAL, text[0].isUpper() != shift);
    }
    // Read before SetAsync changes it: it tells whether the key was down already, which becomes
    // bit 30 of lParam.
    const BYTE before = g_asyncKeys[vk].load();
    SetAsync(vk, down);
    // A modifier's own press or release was just recorded from the event type. The flags carried
    // by that same event need not agree with it yet, so they are not applied over it.
    if (vk != VK_SHIFT && vk != VK_CONTROL && vk != VK_MENU)
        SyncModifiersAsync(e->modifiers());

    const bool alt = (e->modifiers() & Qt::AltModifier) || vk == VK_MENU;
    const bool ctrl = (e->modifiers() & Qt::ControlModifier) != 0;
    if (vk == VK_MENU && down)
        g_altUsedWithKey = false;
    else if (alt && down && vk != VK_MENU)
        g_altUsedWithKey = true;
    // System keys are those with Alt but without Ctrl, F10, and any key pressed while no window
    // has the focus. Ctrl with Alt is left out because that pair types characters on many layouts,
    // as AltGr does.
    bool sys = (alt && !ctrl) || vk == VK_F10 || noFocus;
    if (vk == VK_MENU && !down && g_altUsedWithKey)
        sys = false;
    // Bit 30, "the key was down before", always holds for a release. For a press it comes from
    // auto-repeat or from the state read above.
    const bool previous = down ? (e->isAutoRepeat() || (before & 0x80) != 0) : true;
    const UINT repeat = static_cast<UINT>(std::max(1, e->count()));
    const UINT scan = ScanCodeOf(vk);
    // The low word is the repeat count, bits 16 to 23 the scan code. For A (scan 0x1E) the first
    // press gives 0x001E0001 and the release 0xC01E0001.
    LPARAM lParam = static_cast<LPARAM>(repeat & 0xFFFF) | (static_cast<LPARAM>(scan & 0xFF) << 16);
    if (extended)
        lParam |= 1 << 24;
    // Bit 29 says that Alt was held. F10 alone, or a key sent as a system key for want of focus,
    // does not have it.
    if (alt && sys)
        lParam |= 1 << 29;
    if (previous)
        lParam |= 1 << 30;
    if (!down)
        lParam |= static_cast<LPARAM>(1u << 31);

    // Text stays only with a key press that types. Whether it is empty decides in ReplayInput if
    // the control gets the key with the key-down message or with its character.
    if (!down || NoCharacter(vk))
        text.clear();
    InputRecord record;
    record.vk = vk;
    record.lParam = lParam;
    record.sysKey = sys;
    record.fromKeypad = keypad;
    // Alt is added here because ApplySyncKeyState reads all three modifiers from this field when
    // the message gets there.
    record.modifiers = MkFlags(Qt::NoButton, e->modifiers()) | ((e->modifiers() & Qt::AltModifier) ? MK_ALT : 0);
    record.text = text.toStdU16String();
    // Every key has a record, but only a toolkit control's carries an event; without one
    // ReplayInput declines.
    if (target->toolkitClient) {
        record.event.reset(e->clone());
        record.target = target->client;
    }
    const UINT message = sys ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    MSG msg{target->hwnd, message,
        static_cast<WPARAM>(vk), lParam, GetTickCount(), st.cursorPos, 0};
    // The record is moved away here, so all its fields must be filled in before this line.
    msg.lPrivate = StoreInput(std::move(record));
    PostInput(msg, false);
    return true;
}

// The event types HandleToolkitEvent holds back while a replayed event is being handled, unless
// they come from the display.
bool IsInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

// Nothing clears the flag again: from this call on, GetAsyncKeyState takes Shift, Ctrl and Alt
// from the recorded state alone.
void NoteSimulatedKeyboard() { g_keyboardSimulated.store(true); }

// The virtual key for a toolkit key, or 0 if there is none. extended and keypad are results and
// are set on every path. The order of the tests matters: the toolkit uses one key code for a
// character wherever it is typed, so the keypad cases must come before those of the main block.
UINT TranslateQtKey(int key, unsigned modifiers, quint32 nativeScanCode, bool& extended, bool& keypad)
{
    keypad = (modifiers & Qt::KeypadModifier) != 0;
    extended = false;
    // Right Ctrl and right Alt on X11 keycodes.
    if (nativeScanCode == 105 || nativeScanCode == 108)
        extended = true;
    // The toolkit's codes for letters and digits equal their ASCII values, and so do the virtual
    // keys, so they pass unchanged. Keypad digits are moved to their own range: a keypad 5 becomes
    // VK_NUMPAD5.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<UINT>(key);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? static_cast<UINT>(VK_NUMPAD0 + (key - Qt::Key_0)) : static_cast<UINT>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<UINT>(VK_F1 + (key - Qt::Key_F1));
    // The navigation keys exist twice. Those of the separate block are extended, those of the
    // keypad are not, while the virtual key is the same for both.
    auto gray = [&](UINT vk) {
        extended = !keypad;
        return vk;
    };
    switch (key) {
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    // The toolkit reports Shift+Tab as a key of its own; in Win32 it is VK_TAB with Shift held.
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Return: return VK_RETURN;
    case Qt::Key_Enter:
        extended = true; // the keypad's Enter
        return VK_RETURN;
    case Qt::Key_Insert: return gray(VK_INSERT);
    case Qt::Key_Delete: return gray(VK_DELETE);
    case Qt::Key_Home: return gray(VK_HOME);
    case Qt::Key_End: return gray(VK_END);
    case Qt::Key_Left: return gray(VK_LEFT);
    case Qt::Key_Up: return gray(VK_UP);
    case Qt::Key_Right: return gray(VK_RIGHT);
    case Qt::Key_Down: return gray(VK_DOWN);
    case Qt::Key_PageUp: return gray(VK_PRIOR);
    case Qt::Key_PageDown: return gray(VK_NEXT);
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_Print:
    case Qt::Key_SysReq: extended = true; return VK_SNAPSHOT;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_AltGr: extended = true; return VK_MENU;
    case Qt::Key_Meta:
    case Qt::Key_Super_L: extended = true; return VK_LWIN;
    case Qt::Key_Super_R: extended = true; return VK_RWIN;
    case Qt::Key_Menu: extended = true; return VK_APPS;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_NumLock: extended = true; return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_VolumeMute: extended = true; return VK_VOLUME_MUTE;
    case Qt::Key_VolumeDown: extended = true; return VK_VOLUME_DOWN;
    case Qt::Key_VolumeUp: extended = true; return VK_VOLUME_UP;
    default: break;
    }
    // Without this block the keypad's '*' would become the digit key 8, and its '+' VK_OEM_PLUS.
    if (keypad) {
        switch (key) {
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Plus: return VK_ADD;
        case Qt::Key_Minus: return VK_SUBTRACT;
        case Qt::Key_Period:
        case Qt::Key_Comma: return VK_DECIMAL;
        case Qt::Key_Slash: extended = true; return VK_DIVIDE;
        default: break;
        }
    }
    if (UINT digit = ShiftedDigit(key))
        return digit;
    // Both characters of a US key lead to the same virtual key, as ';' and ':' do to VK_OEM_1; the
    // Shift state tells them apart. On 0, HandleKey falls back on the text of the event.
    switch (key) {
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return VK_OEM_7;
    default: return 0;
    }
}

// Returns 0 for a value past the table as well as for a key without a code.
UINT ScanCodeOf(UINT vk) { return vk < 256 ? ScanTable()[vk] : 0; }

// Brings g_syncKeys up to the given message. GetKeyState thus answers for the moment of the
// message being handled, even if the user has pressed or released other keys since.
void ApplySyncKeyState(const MSG& msg)
{
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        const UINT vk = static_cast<UINT>(msg.wParam) & 0xFF;
        const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
        const bool wasDown = (g_syncKeys[vk] & 0x80) != 0;
        // Flips on the step from up to down, as in SetAsync. For NumLock and Caps Lock the copy
        // from g_asyncKeys below has the last word; within this function Scroll Lock relies on
        // this flip alone.
        if (down && !wasDown && (vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL))
            g_syncKeys[vk] ^= 0x01;
        g_syncKeys[vk] = static_cast<BYTE>(down ? (g_syncKeys[vk] | 0x80) : (g_syncKeys[vk] & ~0x80));
        if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) {
            // Key messages name only the general modifier, so the sided code is worked out here.
            // For Ctrl and Alt the extended bit means the right key, whose code is the left one
            // plus 1: VK_LCONTROL 0xA2, VK_RCONTROL 0xA3. Shift is kept under VK_LSHIFT.
            const UINT left = vk == VK_SHIFT ? VK_LSHIFT : vk == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
            const UINT side = (msg.lParam & (1 << 24)) && vk != VK_SHIFT ? left + 1 : left;
            g_syncKeys[side] = static_cast<BYTE>(down ? (g_syncKeys[side] | 0x80) : (g_syncKeys[side] & ~0x80));
        }
        // Lock states learnt from the keys themselves.
        SetToggle(g_syncKeys, VK_NUMLOCK, (g_asyncKeys[VK_NUMLOCK].load() & 1) != 0);
        SetToggle(g_syncKeys, VK_CAPITAL, (g_asyncKeys[VK_CAPITAL].load() & 1) != 0);
        // The modifiers held with the key, whatever became of their own key
        // messages (they may have gone to another program).
        if (const InputRecord* input = FindInput(msg.lPrivate)) {
            auto set = [](UINT key, bool down) {
                g_syncKeys[key] = static_cast<BYTE>(down ? (g_syncKeys[key] | 0x80) : (g_syncKeys[key] & ~0x80));
            };
            // The key the message is about is passed over in these three tests: its state was just
            // set from the message, and the modifiers recorded with it may say otherwise.
            if (vk != VK_SHIFT)
                set(VK_SHIFT, input->modifiers & MK_SHIFT);
            if (vk != VK_CONTROL)
                set(VK_CONTROL, input->modifiers & MK_CONTROL);
            if (vk != VK_MENU)
                set(VK_MENU, input->modifiers & MK_ALT);
        }
        break;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: {
        // The wParam of these messages holds the buttons, Shift and Ctrl but not Alt, so VK_MENU
        // keeps its value. Non-client mouse messages are not listed above because their wParam is
        // a hit code.
        const UINT mk = LOWORD(msg.wParam);
        auto set = [](UINT vk, bool down) {
            g_syncKeys[vk] = static_cast<BYTE>(down ? (g_syncKeys[vk] | 0x80) : (g_syncKeys[vk] & ~0x80));
        };
        set(VK_LBUTTON, mk & MK_LBUTTON);
        set(VK_RBUTTON, mk & MK_RBUTTON);
        set(VK_MBUTTON, mk & MK_MBUTTON);
        set(VK_SHIFT, mk & MK_SHIFT);
        set(VK_CONTROL, mk & MK_CONTROL);
        break;
    }
    default: break;
    }
}

// Looks at the toolkit's events before the widgets do; true means the event goes no further. Input
// is turned into messages and held back, then comes in a second time when ReplayInput sends the
// copy, and that time it passes. Focus changes and leaves only update this side's state and go on
// to the widget.
bool HandleToolkitEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A control that ignores a handed-back event must not start a new one in
    // its parents (the toolkit passes it, or a copy, up the chain). Input from
    // the display is new input, also while a handed-back event is still being
    // handled: a dialog a button's click opens runs its loop inside it.
    if (g_replayDepth > 0 && IsInput(type) && !event->spontaneous())
        return !(watched == g_replayTarget && event == g_replayEvent);
    WindowRecord* src = FromWidget(watched);
    if (src == nullptr)
        return false;
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return HandleKey(src, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return HandleMouse(src, watched, static_cast<QMouseEvent*>(event));
    case QEvent::Wheel: return HandleWheel(src, static_cast<QWheelEvent*>(event));
    case QEvent::ContextMenu: return true; // WM_CONTEXTMENU comes from the button and key messages
    case QEvent::ShortcutOverride: return false;
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The frame is only the shell around a window, so focus arriving there sets nothing. Focus
        // that moves because of a pop-up is also left out, and so is focus already recorded for
        // this window.
        if (reason != Qt::PopupFocusReason && State().focus != src->hwnd && watched != src->frame) {
            WindowRecord* root = RootOf(src);
            // Kept as a handle because ActivateInternal runs the program's handlers, which may
            // destroy the window. It is looked up again before it gets the focus.
            const HWND h = src->hwnd;
            // A window a modal dialog has disabled takes no focus: the
            // activation stays with (or goes back to) the dialog.
            if ((root->style & WS_DISABLED) != 0 && EnabledOwnedPopup(*root) != nullptr) {
                OnToolkitActivation(*root, true);
                return false;
            }
            if (State().active != root->hwnd) {
                // The toolkit's focus follows an older activation request.
                if (!FollowToolkitActivation(*root, true))
                    return false;
                ActivateInternal(root, WA_ACTIVE);
            }
            if (WindowRecord* again = Find(h))
                SetFocusInternal(again);
        }
        return false;
    }
    case QEvent::Leave:
        // Only leaving the frame of a top-level window counts. Moves between windows of the
        // program are noticed in HandleMouse, when the next window gets the mouse.
        if (watched == src->frame && !src->IsChild()) {
            const POINT pt = State().cursorPos;
            const RECT r = WindowRectOnScreen(*src);
            // Simulated input (no real display) moves no pointer: a leave
            // counts there only when the last known position is outside.
            if (!PtInRect(&r, pt) || RealDisplay()) {
                Leave(State().mouseWindow, false);
                Leave(State().ncMouseWindow, true);
            }
        }
        return false;
    default:
        return false;
    }
}

// Hands the stored toolkit event to the control it was meant for, once its message has come
// through the program's own handling. Returns true if an event was sent, false if the message has
// none or the key is kept back.
bool ReplayInput(WindowRecord& rec, UINT msg, WPARAM wParam)
{
    const MSG* current = CurrentDispatchedMessage();
    // Only the message now being dispatched may bring its event along. One the program sent
    // itself, or passed on under another number or to another window, does not match and is not
    // replayed.
    if (current == nullptr || current->hwnd != rec.hwnd || current->message != msg || current->lPrivate == 0)
        return false;
    InputRecord* input = FindInput(current->lPrivate);
    if (input == nullptr || !input->event || !input->target)
        return false;
    QWidget* target = input->target;
    std::unique_ptr<QEvent> event;
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // A key with characters reaches the control with its WM_CHAR.
        if (!input->text.empty())
            return false;
        [[fallthrough]];
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        auto* key = static_cast<QKeyEvent*>(input->event.get());
        // Tab moves between controls only through the dialog manager.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        event.reset(key->clone());
        break;
    }
    case WM_CHAR:
    case WM_SYSCHAR: {
        // The text is made anew from wParam, which a handler may have changed on the way: typed
        // "a", passed on as 0x41, reaches the control as "A". The event is a key press because
        // toolkit controls insert the text of a press.
        auto* key = static_cast<QKeyEvent*>(input->event.get());
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        QString text = QString::fromStdU16String(input->text);
        const char32_t ch = static_cast<char32_t>(wParam);
        const QString replaced = QString::fromUcs4(&ch, 1);
        if (text != replaced)
            text = replaced; // the handler changed the character
        event = std::make_unique<QKeyEvent>(QEvent::KeyPress, key->key(), key->modifiers(), text, key->isAutoRepeat(),
            static_cast<quint16>(key->count()));
        break;
    }
    default: {
        if (auto* mouse = dynamic_cast<QMouseEvent*>(input->event.get())) {
            // Only the global position is kept from the stored event. The window may have moved
            // while the message waited, and the event may have been addressed to another widget,
            // so the other positions are worked out for the target as it lies now.
            const QPointF global = mouse->globalPosition();
            const QPointF local = target->mapFromGlobal(global);
            const QPointF scene = target->window()->mapFromGlobal(global);
            event = std::make_unique<QMouseEvent>(mouse->type(), local, scene, global, mouse->button(), mouse->buttons(),
                mouse->modifiers());
            // The control now believes a button is down and expects the moves and the release,
            // wherever the pointer goes. HandleMouse sends them to this window while the grab
            // lasts.
            if (mouse->type() == QEvent::MouseButtonPress || mouse->type() == QEvent::MouseButtonDblClick)
                State().toolkitGrab = rec.hwnd;
            // A release that arrived before its press was handed over ends the grab here.
            else if (mouse->type() == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton && State().toolkitGrab == rec.hwnd)
                State().toolkitGrab = nullptr;
        } else if (auto* wheel = dynamic_cast<QWheelEvent*>(input->event.get())) {
            const QPointF global = wheel->globalPosition();
            event = std::make_unique<QWheelEvent>(target->mapFromGlobal(global), global, wheel->pixelDelta(),
                wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted());
        } else
            return false;
        break;
    }
    }
    // A control's handler may run a message loop in which further input is replayed. The outer
    // call's values are kept here and put back afterwards, so that the outer event is still
    // recognised.
    QObject* savedTarget = g_replayTarget;
    QEvent* savedEvent = g_replayEvent;
    g_replayTarget = target;
    g_replayEvent = event.get();
    ++g_replayDepth;
    // The event passes through HandleToolkitEvent again, so the three values above must be set
    // before it is sent. The handler may run for long and handle other messages; input is not used
    // after this point.
    QCoreApplication::sendEvent(target, event.get());
    --g_replayDepth;
    g_replayTarget = savedTarget;
    g_replayEvent = savedEvent;
    return true;
}

// Makes the toolkit's cursor for a handle. A handle without an icon gives an invisible pointer, a
// stock shape is used directly, and an icon without a picture falls back on the arrow. Otherwise
// the picture is used with its hot spot.
QCursor CursorFromHandle(HCURSOR hCursor)
{
    GdiIcon* icon = IconOf(reinterpret_cast<HICON>(hCursor));
    if (icon == nullptr)
        return QCursor(Qt::BlankCursor);
    if (icon->shape >= 0)
        return QCursor(static_cast<Qt::CursorShape>(icon->shape));
    if (icon->image.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(QPixmap::fromImage(icon->image), icon->hotspot.x(), icon->hotspot.y());
}

// Frame and client are separate widgets, each with a cursor of its own, so both are set.
void UpdateCursorFor(WindowRecord& rec)
{
    const QCursor cursor = CursorFromHandle(State().cursor);
    if (rec.client)
        rec.client->setCursor(cursor);
    if (rec.frame)
        rec.frame->setCursor(cursor);
}

} // namespace qel::gui::detail

using namespace qel::gui::detail;

// State as of the last message applied. A held key gives a negative value, which callers test with
// < 0, and bit 0 is the toggle: Caps Lock held and on is 0x81 here and comes back as 0xFF81.
SHORT GetKeyState(int nVirtKey)
{
    if (nVirtKey < 0 || nVirtKey > 255)
        return 0;
    const BYTE v = g_syncKeys[static_cast<std::size_t>(nVirtKey)];
    return static_cast<SHORT>(((v & 0x80) ? 0xFF80 : 0) | (v & 0x01));
}

// State as of now. On the UI thread the general modifiers and the three mouse buttons are taken
// from the toolkit; other keys, and calls from other threads, rely on what the events recorded.
// Only the down bit is returned, not the toggle.
SHORT GetAsyncKeyState(int vKey)
{
    if (vKey < 0 || vKey > 255)
        return 0;
    BYTE v = g_asyncKeys[static_cast<std::size_t>(vKey)].load();
    if (QCoreApplication::instance() != nullptr && IsUiThread()) {
        // The modifiers and buttons as the toolkit sees them now (the
        // modifiers as simulated, once the keyboard is).
        const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
        const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
        const bool simulated = g_keyboardSimulated.load();
        // Changes the local copy only; asking for the state never alters g_asyncKeys.
        auto down = [&](bool d) { v = static_cast<BYTE>(d ? (v | 0x80) : (v & ~0x80)); };
        switch (vKey) {
        case VK_SHIFT: if (!simulated) down(mods & Qt::ShiftModifier); break;
        case VK_CONTROL: if (!simulated) down(mods & Qt::ControlModifier); break;
        case VK_MENU: if (!simulated) down(mods & Qt::AltModifier); break;
        case VK_LBUTTON: down(buttons & Qt::LeftButton); break;
        case VK_RBUTTON: down(buttons & Qt::RightButton); break;
        case VK_MBUTTON: down(buttons & Qt::MiddleButton); break;
        default: break;
        }
    }
    return static_cast<SHORT>((v & 0x80) ? 0x8000 : 0);
}

// Copies the state as of the last message applied, not the async one. The buffer must have room
// for 256 bytes.
BOOL GetKeyboardState(BYTE* lpKeyState)
{
    if (lpKeyState == nullptr)
        return FALSE;
    std::copy(g_syncKeys.begin(), g_syncKeys.end(), lpKeyState);
    return TRUE;
}

UINT MapVirtualKey(UINT uCode, UINT uMapType)
{
    switch (uMapType) {
    case MAPVK_VK_TO_VSC: return ScanCodeOf(uCode);
    case MAPVK_VSC_TO_VK:
    case MAPVK_VSC_TO_VK_EX:
        // The search goes upwards and the first match wins, so a shared code gives the lower
        // virtual key: 0x1D gives VK_CONTROL, and 0x47 gives VK_HOME rather than VK_NUMPAD7.
        for (UINT vk = 1; vk < 256; ++vk) {
            if (ScanTable()[vk] == uCode && vk != VK_LSHIFT && vk != VK_LCONTROL && vk != VK_LMENU)
                return vk;
        }
        return 0;
    // The unshifted character of the key on a US keyboard, letters as capitals; 0 for a key that
    // has none.
    case MAPVK_VK_TO_CHAR:
        if ((uCode >= '0' && uCode <= '9') || (uCode >= 'A' && uCode <= 'Z'))
            return uCode;
        if (uCode >= VK_NUMPAD0 && uCode <= VK_NUMPAD9)
            return '0' + (uCode - VK_NUMPAD0);
        switch (uCode) {
        case VK_OEM_1: return ';';
        case VK_OEM_PLUS: return '=';
        case VK_OEM_COMMA: return ',';
        case VK_OEM_MINUS: return '-';
        case VK_OEM_PERIOD: return '.';
        case VK_OEM_2: return '/';
        case VK_OEM_3: return '`';
        case VK_OEM_4: return '[';
        case VK_OEM_5: return '\\';
        case VK_OEM_6: return ']';
        case VK_OEM_7: return '\'';
        case VK_SPACE: return ' ';
        case VK_MULTIPLY: return '*';
        case VK_ADD: return '+';
        case VK_SUBTRACT: return '-';
        case VK_DECIMAL: return '.';
        case VK_DIVIDE: return '/';
        case VK_RETURN: return '\r';
        case VK_TAB: return '\t';
        case VK_BACK: return '\b';
        case VK_ESCAPE: return 0x1B;
        default: return 0;
        }
    default: return 0;
    }
}

void keybd_event(BYTE bVk, BYTE bScan, DWORD dwFlags, ULONG_PTR)
{
    // The keyboard state learns of the key, and the focus window gets it as
    // typed (lock keys cannot be switched on this system's keyboard).
    const bool up = (dwFlags & KEYEVENTF_KEYUP) != 0;
    // For a lock key this also flips the async toggle, which ApplySyncKeyState copies for Caps
    // Lock and NumLock when the message posted below reaches it.
    SetAsync(bVk, !up);
    HWND target = GetFocus() ? GetFocus() : GetActiveWindow();
    LPARAM lParam = 1 | (static_cast<LPARAM>(bScan ? bScan : ScanCodeOf(bVk)) << 16);
    if (dwFlags & KEYEVENTF_EXTENDEDKEY)
        lParam |= 1 << 24;
    // A release has both bit 30 (was down) and bit 31 (going up) set.
    if (up)
        lParam |= static_cast<LPARAM>(3u << 30);
    // The message carries no InputRecord, so ApplySyncKeyState changes no modifiers beyond the key
    // itself and ReplayInput finds nothing to hand on. With no window to post to, no message would
    // bring g_syncKeys up to date, so a lock key's toggle is flipped there directly.
    if (target)
        PostInput(MSG{target, up ? static_cast<UINT>(WM_KEYUP) : static_cast<UINT>(WM_KEYDOWN), bVk, lParam, GetTickCount(),
                      State().cursorPos, 0},
            false);
    else if (!up && (bVk == VK_CAPITAL || bVk == VK_NUMLOCK || bVk == VK_SCROLL))
        g_syncKeys[bVk] ^= 0x01;
}

// ------------------------------------------------------------- accelerators
namespace {
// Guards the tables and g_nextAccel; hold it around every use of AccelTables().
std::mutex g_accelMutex;
std::map<std::uintptr_t, std::vector<ACCEL>>& AccelTables()
{
    // Allocated once and not freed, so the tables can still be used while static objects are
    // destroyed at exit.
    static auto* tables = new std::map<std::uintptr_t, std::vector<ACCEL>>;
    return *tables;
}
// Handles are numbers counted upwards and not given out again, so the handle of a destroyed table
// does not come to mean a newer one.
std::uintptr_t g_nextAccel = 0x1A000;
} // namespace

// The entries are copied, so the caller keeps its array. An empty table is refused with a null
// handle.
HACCEL CreateAcceleratorTable(LPACCEL paccel, int cAccel)
{
    if (paccel == nullptr || cAccel <= 0)
        return nullptr;
    std::lock_guard lock(g_accelMutex);
    const std::uintptr_t id = g_nextAccel++;
    AccelTables()[id] = std::vector<ACCEL>(paccel, paccel + cAccel);
    return reinterpret_cast<HACCEL>(id);
}

// FALSE for a handle that is unknown or was destroyed before.
BOOL DestroyAcceleratorTable(HACCEL hAccel)
{
    std::lock_guard lock(g_accelMutex);
    return AccelTables().erase(reinterpret_cast<std::uintptr_t>(hAccel)) > 0;
}

// Without a destination it returns the number of entries, so a caller can size its buffer first.
// Otherwise it copies as many as fit: 5 entries into room for 3 gives 3.
int CopyAcceleratorTable(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries)
{
    std::lock_guard lock(g_accelMutex);
    auto it = AccelTables().find(reinterpret_cast<std::uintptr_t>(hAccelSrc));
    if (it == AccelTables().end())
        return 0;
    if (lpAccelDst == nullptr)
        return static_cast<int>(it->second.size());
    const int n = std::min<int>(cAccelEntries, static_cast<int>(it->second.size()));
    std::copy(it->second.begin(), it->second.begin() + n, lpAccelDst);
    return n;
}

// Looks for the first entry that fits the message and sends its command to hWnd. Returns 1 once
// the command was sent, whatever the handler made of it; the caller should then not process the
// message further.
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg)
{
    if (hWnd == nullptr || lpMsg == nullptr || !IsWindow(hWnd))
        return 0;
    const UINT m = lpMsg->message;
    if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN && m != WM_CHAR && m != WM_SYSCHAR)
        return 0;
    WORD command = 0;
    bool found = false;
    {
        // The lock is released at the end of this block, before the command is sent. The handler
        // may create or destroy tables itself, and would block for good on a std::mutex this
        // thread still held.
        std::lock_guard lock(g_accelMutex);
        auto it = AccelTables().find(reinterpret_cast<std::uintptr_t>(hAccTable));
        if (it == AccelTables().end())
            return 0;
        // The state as of the message, not of this moment, so a shortcut still works if Ctrl was
        // let go while the message waited.
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        const bool alt = m == WM_SYSKEYDOWN || m == WM_SYSCHAR || GetKeyState(VK_MENU) < 0;
        for (const ACCEL& a : it->second) {
            if (a.fVirt & FVIRTKEY) {
                if ((m != WM_KEYDOWN && m != WM_SYSKEYDOWN) || a.key != (lpMsg->wParam & 0xFFFF))
                    continue;
                // All three modifiers must match exactly: an entry for Ctrl+S does not answer to
                // Ctrl+Shift+S.
                if (((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FCONTROL) != 0) != ctrl ||
                    ((a.fVirt & FALT) != 0) != alt)
                    continue;
            } else {
                // An entry without FVIRTKEY is compared with the typed character. Shift and Ctrl
                // have already had their effect on that character, so only Alt is checked.
                if ((m != WM_CHAR && m != WM_SYSCHAR) || a.key != (lpMsg->wParam & 0xFFFF))
                    continue;
                if (((a.fVirt & FALT) != 0) != (m == WM_SYSCHAR))
                    continue;
            }
            command = a.cmd;
            found = true;
            break;
        }
    }
    if (!found)
        return 0;
    // The 1 in the high word marks a command from an accelerator; a menu sends 0 there. Command
    // 0x8003 arrives as wParam 0x00018003.
    SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return 1;
}

// ---------------------------------------------------------- mouse, cursors
BOOL GetCursorPos(LPPOINT lpPoint)
{
    if (lpPoint == nullptr)
        return FALSE;
    ThreadState& st = State();
    POINT onDisplay{};
    // The pointer can move without an event reaching the program, so on the UI thread a newer
    // position from the display replaces the recorded one.
    if (IsUiThread() && PointerMovedOnDisplay(onDisplay))
        st.cursorPos = onDisplay;
    *lpPoint = Clamp(st.cursorPos);
    return TRUE;
}

// The position is limited to the clip rectangle before it is recorded, and the real pointer is
// moved to that limited position. Without an application object, or off the UI thread, only the
// record changes.
BOOL SetCursorPos(int X, int Y)
{
    State().cursorPos = Clamp(POINT{X, Y});
    if (QCoreApplication::instance() != nullptr && IsUiThread())
        QCursor::setPos(State().cursorPos.x, State().cursorPos.y);
    return TRUE;
}

BOOL ClipCursor(const RECT* lpRect)
{
    ThreadState& st = State();
    if (lpRect == nullptr) {
        st.hasClipCursor = false;
        return TRUE;
    }
    // Clamped in software: the program sees positions inside the rectangle;
    // the pointer itself is not moved.
    st.clipCursor = *lpRect;
    st.hasClipCursor = true;
    // Pulls the recorded position into the new rectangle. Clamp reads both fields set above, so
    // this has to come last.
    st.cursorPos = Clamp(st.cursorPos);
    return TRUE;
}

// Without a clip rectangle the answer is the whole virtual screen. Its origin need not be (0, 0),
// so right and bottom are origin plus size.
BOOL GetClipCursor(LPRECT lpRect)
{
    if (lpRect == nullptr)
        return FALSE;
    const ThreadState& st = State();
    if (st.hasClipCursor)
        *lpRect = st.clipCursor;
    else
        *lpRect = RECT{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
            GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
            GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    return TRUE;
}

// Shows the cursor on the window that has the capture, else on the one HandleMouse last looked up
// under the pointer. Returns the cursor set before, so that a caller can put it back.
HCURSOR SetCursor(HCURSOR hCursor)
{
    ThreadState& st = State();
    const HCURSOR old = st.cursor;
    st.cursor = hCursor;
    WindowRecord* rec = Find(st.capture);
    if (rec == nullptr)
        rec = Find(st.cursorWindow);
    if (rec)
        UpdateCursorFor(*rec);
    return old;
}

HCURSOR GetCursor() { return State().cursor; }

// A counter, not a switch: the pointer shows while the count is 0 or more. The toolkit keeps
// override cursors on a stack, so one is pushed only on the step from 0 to -1 and popped only on
// the step back. Two hides need two shows, with a single push and pop between them.
int ShowCursor(BOOL bShow)
{
    ThreadState& st = State();
    const int before = st.cursorShowCount;
    st.cursorShowCount += bShow ? 1 : -1;
    if (QCoreApplication::instance() != nullptr && IsUiThread()) {
        if (before >= 0 && st.cursorShowCount < 0)
            QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
        else if (before < 0 && st.cursorShowCount >= 0)
            QGuiApplication::restoreOverrideCursor();
    }
    return st.cursorShowCount;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack)
{
    if (lpEventTrack == nullptr)
        return FALSE;
    WindowRecord* rec = Find(lpEventTrack->hwndTrack);
    // Answered before the window is checked, because hwndTrack is a result in a query and need not
    // be valid on entry.
    if (lpEventTrack->dwFlags & TME_QUERY) {
        WindowRecord* tracked = Find(State().mouseWindow);
        lpEventTrack->dwFlags = tracked ? tracked->track.flags : 0;
        lpEventTrack->hwndTrack = tracked ? tracked->hwnd : nullptr;
        lpEventTrack->dwHoverTime = tracked ? tracked->track.hoverTime : 0;
        return TRUE;
    }
    if (rec == nullptr)
        return FALSE;
    const DWORD flags = lpEventTrack->dwFlags & (TME_HOVER | TME_LEAVE | TME_NONCLIENT);
    if (lpEventTrack->dwFlags & TME_CANCEL) {
        // Only the requests named in the call are withdrawn; cancelling the hover leaves a leave
        // request in force.
        rec->track.flags &= ~(flags & (TME_HOVER | TME_LEAVE));
        if ((flags & TME_HOVER))
            KillTimer(rec->hwnd, kHoverTimer);
        return TRUE;
    }
    // A new request replaces the old one as a whole: asking for TME_HOVER alone drops an earlier
    // TME_LEAVE.
    rec->track.flags = flags;
    // HOVER_DEFAULT or 0 leaves the window's present hover time unchanged.
    if (lpEventTrack->dwHoverTime != HOVER_DEFAULT && lpEventTrack->dwHoverTime != 0)
        rec->track.hoverTime = lpEventTrack->dwHoverTime;
    const ThreadState& st = State();
    const bool over = (flags & TME_NONCLIENT) ? st.ncMouseWindow == rec->hwnd : st.mouseWindow == rec->hwnd;
    if ((flags & TME_LEAVE) && !over) {
        // Not over the window: the leave comes at once, as on Windows.
        rec->track.flags &= ~TME_LEAVE;
        // TME_LEAVE was cleared first, so Leave does not post the message a second time.
        PostMessage(rec->hwnd, (flags & TME_NONCLIENT) ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
    }
    if (flags & TME_HOVER)
        RestartHover(*rec);
    return TRUE;
}

BOOL SetKeyboardState(LPBYTE lpKeyState)
{
    if (lpKeyState == nullptr)
        return FALSE;
    // Reads 256 bytes from the caller. The held keys change only for GetKeyState; of the async
    // state just the three lock toggles follow.
    std::copy(lpKeyState, lpKeyState + g_syncKeys.size(), g_syncKeys.begin());
    // The lock toggles are learnt again from the keyboard at every key
    // message; the keyboard takes the ones set here, so that they last.
    for (UINT vk : {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL})
        SetAsyncToggle(vk, (lpKeyState[vk] & 0x01) != 0);
    return TRUE;
}
