// The up-down control ("msctls_updown32") and CSpinButtonCtrl over it.
#include "Platform/Gui/SpinButtonCtrl.h"

#include "Platform/Gui/detail/CommonControlHost.h"
#include "Platform/Gui/detail/WindowHost.h"

#include <cwctype>
#include <unordered_map>

namespace qel::gui::detail {
namespace {


enum class Part { None, Up, Down };

// The state of one control. Lower may exceed upper: the pair gives the direction, while RangeMin
// and RangeMax give the numeric bounds. Code that changes pos keeps it inside those bounds; base
// is 10 or 16, and accel is never empty.
struct UpDownState : ControlState {
    // The Windows default range runs from 100 down to 0.
    int lower = 100;
    int upper = 0;
    int pos = 0;
    int base = 10;
    HWND buddy = nullptr;
    // Seconds held and the increment from then on: by 1 at first, by 5 after two seconds, by 20
    // after five.
    std::vector<UDACCEL> accel{{0, 1}, {2, 5}, {5, 20}};
    HeldPress<Part> press;
    // The tick count when the button went down; the timer measures from it how long the press has
    // lasted.
    DWORD pressTick = 0;
};

UpDownState* State(HWND hwnd) { return StateOf<UpDownState>(hwnd); }

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }
bool Horizontal(HWND hwnd) { return (Style(hwnd) & UDS_HORZ) != 0; }

int RangeMin(const UpDownState& s) { return std::min(s.lower, s.upper); }
int RangeMax(const UpDownState& s) { return std::max(s.lower, s.upper); }
// std::clamp needs the smaller bound first, which lower and upper do not promise. With the default
// 100 and 0, 120 becomes 100.
int ClampPos(const UpDownState& s, int pos) { return std::clamp(pos, RangeMin(s), RangeMax(s)); }

// ------------------------------------------------------------ buddy text
CString FormatPos(HWND hwnd, const UpDownState& s, int pos)
{
    CString text;
    // Padded to at least four digits, so 255 becomes 0x00FF. This form gets no thousands
    // separators, whatever the style.
    if (s.base == 16) {
        text.Format(L"0x%04X", static_cast<unsigned>(pos));
        return text;
    }
    text.Format(L"%d", pos);
    if (Style(hwnd) & UDS_NOTHOUSANDS)
        return text;
    // Commas go in from the right, so the indexes still to come stay valid. The sign counts as a
    // place: -123456 has length 7, gets a comma at 4 and stops at 1, giving -123,456 rather than
    // -,123,456.
    const int sign = pos < 0 ? 1 : 0;
    for (int i = text.GetLength() - 3; i > sign; i -= 3)
        text.Insert(i, L',');
    return text;
}

// A number in the buddy's text: thousands separators and white space are
// skipped; the base-16 form may start with 0x.
bool ParsePos(const UpDownState& s, const CString& raw, int* out)
{
    // Separators are dropped first so that what FormatPos wrote can be read back: 1,234 becomes
    // 1234.
    CString text;
    for (int i = 0; i < raw.GetLength(); ++i) {
        const wchar_t c = raw[i];
        if (c != L',' && !std::iswspace(static_cast<wint_t>(c)))
            text += c;
    }
    if (text.IsEmpty())
        return false;
    int i = 0;
    bool negative = false;
    if (text[0] == L'-' || text[0] == L'+') {
        negative = text[0] == L'-';
        ++i;
    }
    if (s.base == 16 && text.GetLength() > i + 1 && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X'))
        i += 2;
    // A lone sign, or 0x with nothing after it, leaves no digits and is not a number.
    if (i >= text.GetLength())
        return false;
    long long value = 0;
    for (; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        int digit;
        if (c >= L'0' && c <= L'9')
            digit = c - L'0';
        else if (s.base == 16 && c >= L'a' && c <= L'f')
            digit = c - L'a' + 10;
        else if (s.base == 16 && c >= L'A' && c <= L'F')
            digit = c - L'A' + 10;
        else
            return false;
        value = value * s.base + digit;
        // Tested after each digit, so value stays far below the limit of long long however long
        // the text is, and the cast to int loses nothing.
        if (value > 0x7fffffffLL)
            return false;
    }
    *out = static_cast<int>(negative ? -value : value);
    return true;
}

bool HasBuddyInt(HWND hwnd, const UpDownState& s) { return (Style(hwnd) & UDS_SETBUDDYINT) && IsWindow(s.buddy); }

void WriteBuddy(HWND hwnd, const UpDownState& s)
{
    if (HasBuddyInt(hwnd, s))
        SetWindowText(s.buddy, FormatPos(hwnd, s, s.pos).GetString());
}

// Takes the buddy's number as the position; false when it is not a number
// within the range (the position then stays).
bool ReadBuddy(HWND hwnd, UpDownState& s)
{
    // With no linked text there is nothing to read: the stored position stands and counts as
    // valid.
    if (!HasBuddyInt(hwnd, s))
        return true;
    const int length = GetWindowTextLength(s.buddy);
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
    GetWindowText(s.buddy, buffer.data(), length + 1);
    int value = 0;
    // A number that clamping would change lies outside the range. With 0 to 100, a typed 150 is
    // refused and pos keeps its last value.
    if (!ParsePos(s, CString(buffer.data()), &value) || value != ClampPos(s, value))
        return false;
    s.pos = value;
    return true;
}

// --------------------------------------------------------- buddy keys
// UDS_ARROWKEYS: the buddy's Up and Down keys step the control. The buddy
// is subclassed; when the control goes first, its procedure is put back
// unless someone subclassed it after us, in which case ours stays in the
// chain and passes everything on.
struct BuddyHook {
    WNDPROC previous = nullptr;
    // Null once the control has gone but BuddyProc had to stay in the chain; it then just
    // forwards.
    HWND updown = nullptr;
};

// One entry per hooked buddy, keyed by window id: BuddyProc serves all buddies and has only the
// window handle to find the previous procedure by. The map is never deleted, so it still exists if
// a window is destroyed during program exit.
std::unordered_map<std::uint32_t, BuddyHook>& Hooks()
{
    static auto* hooks = new std::unordered_map<std::uint32_t, BuddyHook>;
    return *hooks;
}

void Step(HWND hwnd, Part part, int increment);

LRESULT BuddyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto& hooks = Hooks();
    const auto it = hooks.find(IdOf(hwnd));
    if (it == hooks.end())
        return DefWindowProc(hwnd, msg, wParam, lParam);
    // Both are copied out before any call: Step and the previous procedure can run code that hooks
    // or unhooks windows, after which the iterator may no longer be valid.
    const WNDPROC previous = it->second.previous;
    const HWND updown = it->second.updown;
    // The style and the enabled state are tested at each key press, because Hook subclasses the
    // buddy whether or not UDS_ARROWKEYS is set.
    if (msg == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) && updown && IsWindow(updown)
        && (Style(updown) & UDS_ARROWKEYS) && IsWindowEnabled(updown)) {
        Step(updown, wParam == VK_UP ? Part::Up : Part::Down, 1);
        return 0;
    }
    // The last message a window gets. The previous procedure must see it first, then the entry
    // goes, so that a later window with the same id cannot find it. Erasing by key avoids the
    // iterator, which the call may have invalidated.
    if (msg == WM_NCDESTROY) {
        const LRESULT r = CallWindowProc(previous, hwnd, msg, wParam, lParam);
        Hooks().erase(IdOf(hwnd));
        return r;
    }
    return CallWindowProc(previous, hwnd, msg, wParam, lParam);
}

void Unhook(HWND updown, HWND buddy)
{
    auto& hooks = Hooks();
    const auto it = hooks.find(IdOf(buddy));
    // Another control may have taken this buddy over since; the hook is then its own and must be
    // left alone.
    if (it == hooks.end() || it->second.updown != updown)
        return;
    // Putting the saved procedure back while a later subclass is on top would cut that one out of
    // the chain. In that case the entry stays, since BuddyProc still needs previous to forward to.
    if (IsWindow(buddy)
        && GetWindowLongPtr(buddy, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&BuddyProc)) {
        SetWindowLongPtr(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.previous));
        hooks.erase(it);
    } else {
        it->second.updown = nullptr;
    }
}

void Hook(HWND updown, HWND buddy)
{
    auto& hooks = Hooks();
    // A buddy already hooked only changes its owner. Subclassing it again could store BuddyProc as
    // its own previous procedure, and the first forwarded message would then recurse without end.
    if (auto it = hooks.find(IdOf(buddy)); it != hooks.end()) {
        it->second.updown = updown;
        return;
    }
    BuddyHook& hook = hooks[IdOf(buddy)];
    hook.updown = updown;
    hook.previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BuddyProc)));
}

// Places the control beside its buddy (UDS_ALIGNRIGHT / UDS_ALIGNLEFT): as
// high as the buddy, over its outer two pixels, the buddy made narrower.
void AlignToBuddy(HWND hwnd, UpDownState& s)
{
    const DWORD style = Style(hwnd);
    if (!(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) || !IsWindow(s.buddy))
        return;
    const HWND parent = GetParent(hwnd);
    RECT buddy;
    GetWindowRect(s.buddy, &buddy);
    // SetWindowPos takes a child's position in the parent's client coordinates, so the screen
    // rectangle is converted as two points.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&buddy), 2);
    RECT own;
    GetWindowRect(hwnd, &own);
    int width = own.right - own.left;
    // A control created without a width takes that of a vertical scroll bar.
    if (width <= 0)
        width = GetSystemMetrics(SM_CXVSCROLL);
    constexpr int kOverlap = 2;
    // The pair together keeps the buddy's old outer edges. A buddy at 10, 100 wide, with a control
    // 16 wide shrinks to 86. On the right the control then starts at 94 and ends at 110; on the
    // left it starts at 10 and the buddy at 24. A buddy narrower than the control stops at zero
    // width.
    const int buddyWidth = std::max(0, static_cast<int>(buddy.right - buddy.left) - width + kOverlap);
    const int height = buddy.bottom - buddy.top;
    int x;
    if (style & UDS_ALIGNRIGHT) {
        x = buddy.left + buddyWidth - kOverlap;
        SetWindowPos(s.buddy, nullptr, buddy.left, buddy.top, buddyWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        x = buddy.left;
        SetWindowPos(s.buddy, nullptr, buddy.left + width - kOverlap, buddy.top, buddyWidth, height,
            SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowPos(hwnd, nullptr, x, buddy.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND SetBuddy(HWND hwnd, UpDownState& s, HWND buddy)
{
    const HWND old = s.buddy;
    // The old buddy is released before the new one is hooked. Setting the same buddy again skips
    // this and keeps its hook.
    if (old && old != buddy)
        Unhook(hwnd, old);
    // A handle that is no longer a window counts as no buddy, which leaves the control on its own.
    s.buddy = buddy != nullptr && IsWindow(buddy) ? buddy : nullptr;
    if (s.buddy) {
        Hook(hwnd, s.buddy);
        AlignToBuddy(hwnd, s);
        WriteBuddy(hwnd, s);
    }
    return old;
}

// -------------------------------------------------------------- stepping
int IncrementFor(const UpDownState& s, DWORD elapsedMs)
{
    int increment = 1;
    // The last entry whose time has passed wins, so the table is expected in rising order of nSec.
    // After 3000 ms the default one matches 0 and 2 seconds but not 5, giving 5.
    for (const UDACCEL& a : s.accel)
        if (static_cast<DWORD>(a.nSec) * 1000 <= elapsedMs)
            increment = static_cast<int>(a.nInc);
    return increment;
}

// One step of the user's: UDN_DELTAPOS (a non-zero answer refuses), then the
// new position, the buddy's text and the scroll message.
void Step(HWND hwnd, Part part, int increment)
{
    UpDownState* s = State(hwnd);
    if (s == nullptr || part == Part::None)
        return;
    // A number typed since the last step is taken over first, so the step starts from what the
    // user sees. Text that cannot be used leaves the stored position as the start.
    ReadBuddy(hwnd, *s);
    // The up arrow moves towards the upper end, whichever way the range runs.
    const int towardsUpper = s->upper >= s->lower ? 1 : -1;
    // With the default range of 100 down to 0, Up gives -1 and moves 50 to 49; with 0 up to 100 it
    // gives +1 and moves 50 to 51.
    const int delta = (part == Part::Up ? 1 : -1) * towardsUpper * increment;
    NMUPDOWN nm{};
    nm.iPos = s->pos;
    nm.iDelta = delta;
    if (SendNotify(hwnd, UDN_DELTAPOS, &nm.hdr) != 0)
        return;
    // The parent's handler may have destroyed the control, so the old pointer cannot be trusted.
    // It may also have changed iDelta, which is why the sum below uses nm and not delta.
    if ((s = State(hwnd)) == nullptr)
        return;
    // Added in 64 bits, since a position near the limit of int plus the step could overflow. Past
    // an end, UDS_WRAP jumps to the opposite end without carrying the remainder: 9 plus 5 in 0 to
    // 10 gives 0, and without the style 10.
    const long long wanted = static_cast<long long>(s->pos) + nm.iDelta;
    int next;
    if (wanted > RangeMax(*s))
        next = (Style(hwnd) & UDS_WRAP) ? RangeMin(*s) : RangeMax(*s);
    else if (wanted < RangeMin(*s))
        next = (Style(hwnd) & UDS_WRAP) ? RangeMax(*s) : RangeMin(*s);
    else
        next = static_cast<int>(wanted);
    if (next != s->pos) {
        s->pos = next;
        WriteBuddy(hwnd, *s);
        // Setting the buddy's text can notify its parent, whose code may destroy this control; the
        // state is looked up again before its position is used.
        if ((s = State(hwnd)) == nullptr)
            return;
    }
    // Sent even if the position did not change, for instance at an end without UDS_WRAP. The high
    // word carries only 16 bits, so 70000 arrives as 4464; UDM_GETPOS32 gives the whole value.
    if (HWND parent = GetParent(hwnd))
        SendMessage(parent, Horizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL,
            MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(s->pos)), reinterpret_cast<LPARAM>(hwnd));
}

// Up is the right half of a horizontal control and the upper half of a vertical one. The split
// must match PartRects, or the part drawn as pressed would not be the one clicked. With a height
// of 21 the middle is 10, and y = 10 already belongs to Down.
Part HitPart(HWND hwnd, POINT pt)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    if (!PtInRect(&rc, pt))
        return Part::None;
    if (Horizontal(hwnd))
        return pt.x < (rc.left + rc.right) / 2 ? Part::Down : Part::Up;
    return pt.y < (rc.top + rc.bottom) / 2 ? Part::Up : Part::Down;
}

void PartRects(HWND hwnd, RECT* up, RECT* down)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    *up = *down = rc;
    if (Horizontal(hwnd)) {
        const int mid = (rc.left + rc.right) / 2;
        down->right = mid;
        up->left = mid;
    } else {
        const int mid = (rc.top + rc.bottom) / 2;
        up->bottom = mid;
        down->top = mid;
    }
}

void Paint(HWND hwnd, UpDownState& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT up, down;
    PartRects(hwnd, &up, &down);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const COLORREF ink = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    const bool horizontal = Horizontal(hwnd);
    // A held part looks pressed only while the pointer is over it.
    DrawButtonFace(hdc, up, s.press.part == Part::Up && s.press.over);
    DrawButtonFace(hdc, down, s.press.part == Part::Down && s.press.over);
    // The arrow grows with the shorter side of a half: 11 pixels give 3, and the size stays
    // between 2 and 4.
    const int size = std::clamp(static_cast<int>(std::min(up.right - up.left, up.bottom - up.top)) / 3, 2, 4);
    DrawArrowGlyph(hdc, up, horizontal ? Arrow::Right : Arrow::Up, ink, size);
    DrawArrowGlyph(hdc, down, horizontal ? Arrow::Left : Arrow::Down, ink, size);
    EndPaint(hwnd, &ps);
}

void EndPress(HWND hwnd, UpDownState& s, bool notify)
{
    // One release can lead here twice, from WM_LBUTTONUP and from the WM_CAPTURECHANGED that
    // ReleaseCapture causes. The answer of End decides whether SB_ENDSCROLL is sent.
    if (!s.press.End(hwnd) || !notify)
        return;
    if (HWND parent = GetParent(hwnd))
        SendMessage(parent, Horizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL,
            MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(s.pos)), reinterpret_cast<LPARAM>(hwnd));
}

// The signed macros matter: with the mouse captured, points left of or above the control have
// negative coordinates.
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

} // namespace

LRESULT UpDownProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    UpDownState* s = EnterControlProc<UpDownState>(hwnd, msg, wParam, lParam, &result);
    // In both cases result already holds the answer, and without a state none of the cases below
    // could run.
    if (s == nullptr || HandleSelfPaintedMessage(hwnd, msg, wParam, lParam, &result))
        return result;
    switch (msg) {
    case WM_CREATE:
        // The window just above in the z-order becomes the buddy; in a dialog that is normally the
        // control created before this one.
        if (Style(hwnd) & UDS_AUTOBUDDY)
            SetBuddy(hwnd, *s, GetWindow(hwnd, GW_HWNDPREV));
        return 0;
    case WM_DESTROY:
        // The hook must let go of this window before it disappears, as the buddy may live on.
        if (s->buddy)
            Unhook(hwnd, s->buddy);
        s->buddy = nullptr;
        KillTimer(hwnd, kHeldPressTimer);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT: Paint(hwnd, *s); return 0;
    // Without this answer a dialog would use the arrow keys to move the focus.
    case WM_GETDLGCODE: return (Style(hwnd) & UDS_ARROWKEYS) ? DLGC_WANTARROWS : 0;

    // The second click of a quick pair can arrive as a double click; it counts as a press like any
    // other.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (!IsWindowEnabled(hwnd))
            return 0;
        const Part part = HitPart(hwnd, PointOf(lParam));
        if (part == Part::None)
            return 0;
        // The press is recorded before the first step, because Step runs the parent's code, which
        // may end the press or destroy the control. Repeating therefore starts only if the state
        // still exists and the part is still held.
        s->press.Start(hwnd, part);
        s->pressTick = GetTickCount();
        Step(hwnd, part, 1);
        if ((s = State(hwnd)) != nullptr && s->press.part != Part::None)
            HeldPress<Part>::StartRepeating(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s->press.part != Part::None)
            s->press.Track(hwnd, HitPart(hwnd, PointOf(lParam)));
        return 0;
    case WM_LBUTTONUP:
        if (s->press.part != Part::None) {
            EndPress(hwnd, *s, true);
            if (GetCapture() == hwnd)
                ReleaseCapture();
        }
        return 0;
    case WM_TIMER:
        // Time spent off the part counts towards the acceleration, since pressTick is set once per
        // press. The unsigned subtraction stays right when the tick count wraps round.
        if (wParam == kHeldPressTimer && HeldPress<Part>::Tick(hwnd, s->press.part != Part::None) && s->press.over)
            Step(hwnd, s->press.part, IncrementFor(*s, GetTickCount() - s->pressTick));
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture; a change to this same window does not end the
        // press.
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            EndPress(hwnd, *s, true);
        return 0;
    case WM_CANCELMODE:
        // A cancelled press sends no SB_ENDSCROLL. It has to end before ReleaseCapture, because
        // the WM_CAPTURECHANGED that follows calls EndPress with the notification on.
        EndPress(hwnd, *s, false);
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_KEYDOWN:
        if ((wParam == VK_UP || wParam == VK_DOWN) && (Style(hwnd) & UDS_ARROWKEYS)) {
            Step(hwnd, wParam == VK_UP ? Part::Up : Part::Down, 1);
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);

    case UDM_SETRANGE:
        // The upper end is in the low word and the lower end in the high word. The casts to short
        // restore the sign: 0xFFFF is -1.
        s->upper = static_cast<short>(LOWORD(lParam));
        s->lower = static_cast<short>(HIWORD(lParam));
        s->pos = ClampPos(*s, s->pos);
        return 0;
    case UDM_GETRANGE: return MAKELONG(static_cast<WORD>(s->upper), static_cast<WORD>(s->lower));
    case UDM_SETRANGE32:
        s->lower = static_cast<int>(wParam);
        s->upper = static_cast<int>(lParam);
        s->pos = ClampPos(*s, s->pos);
        return 0;
    case UDM_GETRANGE32:
        if (auto* lower = reinterpret_cast<int*>(wParam))
            *lower = s->lower;
        if (auto* upper = reinterpret_cast<int*>(lParam))
            *upper = s->upper;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        const int old = s->pos;
        const int wanted = msg == UDM_SETPOS ? static_cast<short>(LOWORD(lParam)) : static_cast<int>(lParam);
        s->pos = ClampPos(*s, wanted);
        WriteBuddy(hwnd, *s);
        return msg == UDM_SETPOS ? static_cast<LRESULT>(static_cast<short>(old)) : old;
    }
    case UDM_GETPOS: {
        const bool ok = ReadBuddy(hwnd, *s);
        // A high word of 1 says the buddy's text was not a usable number; the low word is then the
        // last valid position.
        return MAKELONG(static_cast<WORD>(s->pos), ok ? 0 : 1);
    }
    case UDM_GETPOS32: {
        const bool ok = ReadBuddy(hwnd, *s);
        if (auto* error = reinterpret_cast<BOOL*>(lParam))
            *error = ok ? FALSE : TRUE;
        return s->pos;
    }
    case UDM_SETBUDDY: return reinterpret_cast<LRESULT>(SetBuddy(hwnd, *s, reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(IsWindow(s->buddy) ? s->buddy : nullptr);
    case UDM_SETBASE: {
        const int base = static_cast<int>(wParam);
        // FormatPos and ParsePos know only these two bases. The answer 0 for others cannot be
        // confused with a previous base.
        if (base != 10 && base != 16)
            return 0;
        const int old = s->base;
        s->base = base;
        WriteBuddy(hwnd, *s);
        return old;
    }
    case UDM_GETBASE: return s->base;
    case UDM_SETACCEL: {
        const auto* accel = reinterpret_cast<const UDACCEL*>(lParam);
        const int count = static_cast<int>(wParam);
        if (accel == nullptr || count <= 0)
            return FALSE;
        // The entries are copied, so the caller's array may go afterwards. Their order is not
        // checked, though IncrementFor depends on it.
        s->accel.assign(accel, accel + count);
        return TRUE;
    }
    case UDM_GETACCEL: {
        auto* accel = reinterpret_cast<UDACCEL*>(lParam);
        const std::size_t count = std::min(static_cast<std::size_t>(wParam), s->accel.size());
        if (accel)
            std::copy_n(s->accel.begin(), count, accel);
        // The answer is the full number of entries, not the number copied, so a call with a null
        // array tells how much room is needed.
        return static_cast<LRESULT>(s->accel.size());
    }
    default: break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace qel::gui::detail

// ------------------------------------------------------------ CSpinButtonCtrl
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CSpinButtonCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    qel::gui::EnsureCommonControls();
    return CWnd::CreateEx(dwExStyle, UPDOWN_CLASS, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CSpinButtonCtrl::SetAccel(int nAccel, UDACCEL* pAccel)
{
    return static_cast<BOOL>(SendMessage(UDM_SETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
}

UINT CSpinButtonCtrl::GetAccel(int nAccel, UDACCEL* pAccel) const
{
    return static_cast<UINT>(SendMessage(UDM_GETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
}

int CSpinButtonCtrl::SetBase(int nBase) { return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(nBase))); }
UINT CSpinButtonCtrl::GetBase() const { return static_cast<UINT>(SendMessage(UDM_GETBASE)); }

// A null pWndBuddy detaches the current buddy. The result is the previous one.
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(
        SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy ? pWndBuddy->GetSafeHwnd() : nullptr))));
}

CWnd* CSpinButtonCtrl::GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }

// Only 16 bits travel in the message: 40000 would arrive as -25536 and then be clamped. SetPos32
// takes the full int.
int CSpinButtonCtrl::SetPos(int nPos)
{
    return static_cast<int>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(nPos), 0)));
}

// The packed answer of UDM_GETPOS, error flag included. A position of -5 without an error comes
// back as 65531, so the low word has to be cast to short.
int CSpinButtonCtrl::GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS)); }
int CSpinButtonCtrl::SetPos32(int nPos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, nPos)); }

int CSpinButtonCtrl::GetPos32(BOOL* lpbError) const
{
    return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
}

void CSpinButtonCtrl::SetRange(short nLower, short nUpper)
{
    // The message wants the upper end first, the reverse of the parameters here.
    SendMessage(UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(nUpper), static_cast<WORD>(nLower)));
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper); }
DWORD CSpinButtonCtrl::GetRange() const { return static_cast<DWORD>(SendMessage(UDM_GETRANGE)); }

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    const DWORD range = GetRange();
    // The words carry no sign of their own: a lower end of -10 travels as 0xFFF6 and needs the
    // cast to short to become -10 again.
    lower = static_cast<short>(HIWORD(range));
    upper = static_cast<short>(LOWORD(range));
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}
