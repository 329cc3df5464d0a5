// The scroll bar control ("ScrollBar", CScrollBar): a bar of its own, across
// (SBS_HORZ) or upright (SBS_VERT), that reports every press to its parent
// as WM_HSCROLL / WM_VSCROLL with its own window as lParam and never moves by
// itself: the parent sets the position, as with a window's own bars, whose
// range, page and position rules it shares. While the thumb is dragged it
// follows the pointer (SB_THUMBTRACK, then SB_THUMBPOSITION at the release);
// every press or key ends with SB_ENDSCROLL.
#include "Platform/Gui/detail/CommonControlHost.h"
#include "Platform/Gui/detail/WindowHost.h"

namespace qel::gui::detail {
namespace {

// Keeps a scroll bar's range, page, position and held press in one state per window, and turns
// window messages into reports to the parent. LayoutOf derives the pixel geometry, which painting,
// hit testing and dragging all share, so what is drawn and what is clicked agree. Range and
// position changes go through ApplyScrollInfo, which keeps the position inside the scrollable
// range. Reports are sent synchronously, and the parent's handler may destroy the control, so code
// that goes on after a report fetches the state again through State and stops on null.
constexpr int kMinThumb = 8;

enum class Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };

// A new control starts with range 0 to 100, no page and position 0. info.nTrackPos is kept apart
// from info.nPos: a drag changes only the former, and the parent has to set the latter.
struct ScrollBarCtlState : ControlState {
    SCROLLINFO info{sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0};
    UINT disabledArrows = ESB_ENABLE_BOTH;
    HeldPress<Part> press;
    POINT point{0, 0};       // the pointer while pressed
    int grab = 0;            // pointer minus the thumb's start at the press
    bool keyDown = false;
};

ScrollBarCtlState* State(HWND hwnd) { return StateOf<ScrollBarCtlState>(hwnd); }
DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }
bool Vertical(HWND hwnd) { return (Style(hwnd) & SBS_VERT) != 0; }

// False when the page covers the range: with 0 to 100, a page of 101 gives a last position of 0,
// while a page of 100 still leaves position 1.
bool Scrollable(const ScrollBarCtlState& s) { return ScrollMaxPos(s.info) > s.info.nMin; }

// Along: the direction of travel.
struct Layout {
    int length;       // the whole bar along
    int arrow;        // each arrow button along
    int trackStart, trackEnd;
    int thumbStart, thumbEnd;
};

// Example: an upright bar 16 wide and 200 long, range 0 to 100, page 10. The arrows take 16 each
// and the track runs from 16 to 184, 168 long. The thumb is 168 * 10 / 101 = 16, the last position
// 91. Position 45 gives offset 45 * 152 / 91 = 75, so the thumb covers 91 up to, but not
// including, 107.
Layout LayoutOf(HWND hwnd, const ScrollBarCtlState& s, int pos)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    const bool vertical = Vertical(hwnd);
    Layout l{};
    l.length = vertical ? rc.bottom - rc.top : rc.right - rc.left;
    const int across = vertical ? rc.right - rc.left : rc.bottom - rc.top;
    // On a bar shorter than two square arrows the arrows share the length: 20 long and 16 across
    // gives two arrows of 10 and no track.
    l.arrow = std::min(across, l.length / 2);
    l.trackStart = l.arrow;
    l.trackEnd = l.length - l.arrow;
    const int track = l.trackEnd - l.trackStart;
    // Equal start and end mean that there is no thumb. HitPart and Paint test for this, so the
    // early return below must leave them equal.
    l.thumbStart = l.thumbEnd = l.trackStart;
    if (!Scrollable(s) || track < kMinThumb)
        return l;
    // Computed in 64 bits, since a wide range or a large page times the track length can exceed an
    // int.
    const long long span = static_cast<long long>(s.info.nMax) - s.info.nMin + 1;
    // Without a page there is no proportion to show, so the thumb is as long as the bar is wide,
    // but at most half the track.
    int thumb = s.info.nPage > 0 ? static_cast<int>(track * static_cast<long long>(s.info.nPage) / span)
                                 : std::min(across, track / 2);
    thumb = std::clamp(thumb, kMinThumb, track);
    const int maxPos = ScrollMaxPos(s.info);
    // The divisor cannot be zero here, because Scrollable has already established that the last
    // position lies above nMin.
    const int offset = MulDiv(std::clamp(pos, s.info.nMin, maxPos) - s.info.nMin, track - thumb, maxPos - s.info.nMin);
    l.thumbStart = l.trackStart + offset;
    l.thumbEnd = l.thumbStart + thumb;
    return l;
}

// During a drag the thumb is drawn where the pointer has taken it, even if the parent has not yet
// set that position.
int ShownPos(const ScrollBarCtlState& s) { return s.press.part == Part::Thumb ? s.info.nTrackPos : s.info.nPos; }

RECT Span(HWND hwnd, int a, int b)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    if (Vertical(hwnd))
        return RECT{rc.left, a, rc.right, b};
    return RECT{a, rc.top, b, rc.bottom};
}

int AlongOf(HWND hwnd, POINT pt) { return Vertical(hwnd) ? pt.y : pt.x; }

// Ends are exclusive. In the example at LayoutOf, 0 to 15 is LineUp, 16 to 90 PageUp, 91 to 106
// Thumb, 107 to 183 PageDown, and from 184 on LineDown. The tests rely on this order: each one
// assumes the earlier parts are ruled out.
Part HitPart(HWND hwnd, const ScrollBarCtlState& s, POINT pt)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    if (!PtInRect(&rc, pt))
        return Part::None;
    const Layout l = LayoutOf(hwnd, s, s.info.nPos);
    const int at = AlongOf(hwnd, pt);
    if (at < l.trackStart)
        return Part::LineUp;
    if (at >= l.trackEnd)
        return Part::LineDown;
    if (l.thumbEnd <= l.thumbStart)
        return Part::None;
    if (at < l.thumbStart)
        return Part::PageUp;
    if (at >= l.thumbEnd)
        return Part::PageDown;
    return Part::Thumb;
}

void Paint(HWND hwnd, ScrollBarCtlState& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    const DWORD style = Style(hwnd);
    // Size boxes and grips share the window class but have no arrows or thumb to draw.
    if (style & (SBS_SIZEBOX | SBS_SIZEGRIP)) {
        FillSolid(hdc, client, GetSysColor(COLOR_BTNFACE));
        EndPaint(hwnd, &ps);
        return;
    }
    const bool vertical = Vertical(hwnd);
    const Layout l = LayoutOf(hwnd, s, ShownPos(s));
    const bool enabled = IsWindowEnabled(hwnd) && Scrollable(s);
    FillSolid(hdc, Span(hwnd, l.trackStart, l.trackEnd), GetSysColor(COLOR_SCROLLBAR));
    // The shading shows only while the pointer is still over the held part, the same condition
    // under which Repeat reports.
    if (s.press.part == Part::PageUp && s.press.over)
        FillSolid(hdc, Span(hwnd, l.trackStart, l.thumbStart), GetSysColor(COLOR_BTNSHADOW));
    if (s.press.part == Part::PageDown && s.press.over)
        FillSolid(hdc, Span(hwnd, l.thumbEnd, l.trackEnd), GetSysColor(COLOR_BTNSHADOW));
    const RECT up = Span(hwnd, 0, l.arrow);
    const RECT down = Span(hwnd, l.length - l.arrow, l.length);
    DrawButtonFace(hdc, up, s.press.part == Part::LineUp && s.press.over);
    DrawButtonFace(hdc, down, s.press.part == Part::LineDown && s.press.over);
    const bool upOn = enabled && !(s.disabledArrows & ESB_DISABLE_LTUP);
    const bool downOn = enabled && !(s.disabledArrows & ESB_DISABLE_RTDN);
    DrawArrowGlyph(hdc, up, vertical ? Arrow::Up : Arrow::Left, GetSysColor(upOn ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawArrowGlyph(hdc, down, vertical ? Arrow::Down : Arrow::Right, GetSysColor(downOn ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    if (enabled && l.thumbEnd > l.thumbStart)
        DrawButtonFace(hdc, Span(hwnd, l.thumbStart, l.thumbEnd), false);
    EndPaint(hwnd, &ps);
}

// The message has room for 16 bits of position, so 70000 arrives as 4464. During a drag the parent
// can read the full value with SBM_GETSCROLLINFO and SIF_TRACKPOS.
void Report(HWND hwnd, UINT code, int pos = 0)
{
    if (HWND parent = GetParent(hwnd))
        SendMessage(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)),
            reinterpret_cast<LPARAM>(hwnd));
}

bool ArrowEnabled(const ScrollBarCtlState& s, Part part)
{
    if (part == Part::LineUp)
        return !(s.disabledArrows & ESB_DISABLE_LTUP);
    if (part == Part::LineDown)
        return !(s.disabledArrows & ESB_DISABLE_RTDN);
    return true;
}

// One step of a held press: the arrows always; the track only while the
// thumb has not reached the pointer.
void Repeat(HWND hwnd, ScrollBarCtlState& s)
{
    if (!s.press.over)
        return;
    switch (s.press.part) {
    case Part::LineUp: Report(hwnd, SB_LINEUP); break;
    case Part::LineDown: Report(hwnd, SB_LINEDOWN); break;
    // Hit-tested afresh on each step, because the parent may have moved the thumb since the last
    // mouse move while the pointer stood still.
    case Part::PageUp:
    case Part::PageDown: {
        if (HitPart(hwnd, s, s.point) == s.press.part)
            Report(hwnd, s.press.part == Part::PageUp ? SB_PAGEUP : SB_PAGEDOWN);
        break;
    }
    default: break;
    }
}

// The inverse of the thumb placement in LayoutOf. The layout at nMin serves only for the lengths,
// which do not depend on the position. In the example there, grab 5 and the pointer at 96 give
// offset 75, and 75 * 91 / 152 rounds to position 45.
int TrackPosAt(HWND hwnd, const ScrollBarCtlState& s, POINT pt)
{
    const Layout l = LayoutOf(hwnd, s, s.info.nMin);
    const int thumb = l.thumbEnd - l.thumbStart;
    const int room = l.trackEnd - l.trackStart - thumb;
    const int maxPos = ScrollMaxPos(s.info);
    if (room <= 0)
        return s.info.nMin;
    // Subtracting grab keeps the thumb from jumping to the pointer at the start of a drag. A
    // pointer beyond the track gives the first or last position.
    const int offset = std::clamp(AlongOf(hwnd, pt) - s.grab - l.trackStart, 0, room);
    return s.info.nMin + MulDiv(offset, maxPos - s.info.nMin, room);
}

void EndPress(HWND hwnd, ScrollBarCtlState& s, bool notify)
{
    const Part part = s.press.part;
    // Both WM_LBUTTONUP and WM_CAPTURECHANGED can come here for one press; nothing is reported
    // when End returns false.
    if (!s.press.End(hwnd) || !notify)
        return;
    if (part == Part::Thumb)
        Report(hwnd, SB_THUMBPOSITION, s.info.nTrackPos);
    // The SB_THUMBPOSITION handler may have destroyed the control, in which case there is nothing
    // left to report for.
    if (State(hwnd) != nullptr)
        Report(hwnd, SB_ENDSCROLL);
}

// Both arrow pairs work whatever the bar's direction. The answer for other keys is -1 because 0 is
// a valid code, SB_LINEUP.
int KeyCode(WPARAM key)
{
    switch (key) {
    case VK_UP:
    case VK_LEFT: return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    default: return -1;
    }
}

} // namespace

LRESULT ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    ScrollBarCtlState* s = EnterControlProc<ScrollBarCtlState>(hwnd, msg, wParam, lParam, &result);
    if (s == nullptr || HandleSelfPaintedMessage(hwnd, msg, wParam, lParam, &result))
        return result;
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_DESTROY:
        KillTimer(hwnd, kHeldPressTimer);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    // A double click counts as another press, so that quick clicking on an arrow does not lose
    // every second step.
    case WM_LBUTTONDBLCLK: {
        if (!IsWindowEnabled(hwnd) || !Scrollable(*s) || s->press.part != Part::None)
            return 0;
        const Part part = HitPart(hwnd, *s, pt);
        if (part == Part::None || !ArrowEnabled(*s, part))
            return 0;
        if (Style(hwnd) & WS_TABSTOP)
            SetFocus(hwnd);
        // SetFocus runs other windows' handlers, which may have destroyed this control.
        if ((s = State(hwnd)) == nullptr)
            return 0;
        s->press.Start(hwnd, part);
        s->point = pt;
        if (part == Part::Thumb) {
            // The drag starts from the current position, so a release without movement reports
            // that position unchanged.
            s->grab = AlongOf(hwnd, pt) - LayoutOf(hwnd, *s, s->info.nPos).thumbStart;
            s->info.nTrackPos = s->info.nPos;
            return 0;
        }
        // The first step is reported at once. The repeat timer starts only if the control and this
        // same press survived the parent's handler.
        Repeat(hwnd, *s);
        if ((s = State(hwnd)) != nullptr && s->press.part == part)
            HeldPress<Part>::StartRepeating(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s->press.part == Part::Thumb) {
            const int pos = TrackPosAt(hwnd, *s, pt);
            // Several pixels can map to one position, so the parent hears only of actual changes.
            if (pos != s->info.nTrackPos) {
                s->info.nTrackPos = pos;
                InvalidateRect(hwnd, nullptr, FALSE);
                Report(hwnd, SB_THUMBTRACK, pos);
            }
        } else if (s->press.part != Part::None) {
            // Stored for Repeat, which runs from the timer and has no pointer position of its own.
            s->point = pt;
            s->press.Track(hwnd, HitPart(hwnd, *s, pt));
        }
        return 0;
    case WM_LBUTTONUP:
        if (s->press.part != Part::None) {
            // Releasing the capture can bring WM_CAPTURECHANGED into this procedure before the
            // call returns, hence the fresh look-up below.
            if (GetCapture() == hwnd)
                ReleaseCapture();
            if ((s = State(hwnd)) != nullptr)
                EndPress(hwnd, *s, true);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // lParam names the window that gains the capture; when it is this one, the press goes on.
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            EndPress(hwnd, *s, true);
        return 0;
    case WM_CANCELMODE:
        // The press is ended silently before the capture is released. In the other order the
        // capture change would report an end to the parent.
        EndPress(hwnd, *s, false);
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_TIMER:
        if (wParam == kHeldPressTimer
            && HeldPress<Part>::Tick(hwnd, s->press.part != Part::None && s->press.part != Part::Thumb))
            Repeat(hwnd, *s);
        return 0;
    case WM_KEYDOWN: {
        const int code = KeyCode(wParam);
        if (code < 0 || !IsWindowEnabled(hwnd))
            return DefWindowProc(hwnd, msg, wParam, lParam);
        s->keyDown = true;
        Report(hwnd, static_cast<UINT>(code));
        return 0;
    }
    case WM_KEYUP:
        // A key released here but pressed while another window had the focus is not ours to end.
        // Auto-repeated key-downs share one SB_ENDSCROLL.
        if (KeyCode(wParam) >= 0 && s->keyDown) {
            s->keyDown = false;
            Report(hwnd, SB_ENDSCROLL);
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);

    case SBM_SETSCROLLINFO: {
        const auto* si = reinterpret_cast<const SCROLLINFO*>(lParam);
        if (si == nullptr)
            return s->info.nPos;
        // The answer is the position after clamping, which may differ from the one asked for.
        ApplyScrollInfo(s->info, *si);
        if (wParam)
            InvalidateRect(hwnd, nullptr, FALSE);
        return s->info.nPos;
    }
    case SBM_GETSCROLLINFO: {
        auto* si = reinterpret_cast<SCROLLINFO*>(lParam);
        if (si == nullptr)
            return FALSE;
        if (si->fMask & SIF_RANGE) {
            si->nMin = s->info.nMin;
            si->nMax = s->info.nMax;
        }
        if (si->fMask & SIF_PAGE)
            si->nPage = s->info.nPage;
        if (si->fMask & SIF_POS)
            si->nPos = s->info.nPos;
        // Outside a drag the stored track position may be left over from an earlier one, so the
        // current position is given instead.
        if (si->fMask & SIF_TRACKPOS)
            si->nTrackPos = s->press.part == Part::Thumb ? s->info.nTrackPos : s->info.nPos;
        return TRUE;
    }
    case SBM_SETPOS: {
        const int old = s->info.nPos;
        // With range 0 to 100 and page 10, a request for 95 ends at 91. The answer is the position
        // before the change.
        SCROLLINFO change{sizeof(change), SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
        ApplyScrollInfo(s->info, change);
        if (lParam && s->info.nPos != old)
            InvalidateRect(hwnd, nullptr, FALSE);
        return old;
    }
    case SBM_GETPOS: return s->info.nPos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        const int old = s->info.nPos;
        // A narrower range can also move the position, since ApplyScrollInfo clamps it to the new
        // limits.
        SCROLLINFO change{sizeof(change), SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
        ApplyScrollInfo(s->info, change);
        if (msg == SBM_SETRANGEREDRAW)
            InvalidateRect(hwnd, nullptr, FALSE);
        return old;
    }
    case SBM_GETRANGE:
        // Either pointer may be null when the caller wants just one limit.
        if (auto* low = reinterpret_cast<LPINT>(wParam))
            *low = s->info.nMin;
        if (auto* high = reinterpret_cast<LPINT>(lParam))
            *high = s->info.nMax;
        return 0;
    case SBM_ENABLE_ARROWS:
        s->disabledArrows = static_cast<UINT>(wParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    default: break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace qel::gui::detail
