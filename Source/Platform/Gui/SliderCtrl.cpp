// The track bar ("msctls_trackbar32") and CSliderCtrl over it.
#include "Platform/Gui/SliderCtrl.h"

#include "Platform/Gui/detail/CommonControlHost.h"

namespace qel::gui::detail {
namespace {

// The one timer of the control. It repeats the paging while the button is held on the channel.
constexpr UINT_PTR kPageTimer = 1;
// In milliseconds. A held button pages at the press, after 400, and then about every 100.
constexpr UINT kFirstRepeat = 400;
constexpr UINT kRepeat = 100;
// Odd, so that the thumb has a centre pixel with 5 pixels on each side.
constexpr int kThumbWidth = 11;  // across the channel's direction of travel
constexpr int kMargin = 4;
constexpr int kTickLength = 3;

// The state of one track bar. The setters and the user's moves keep pos between min and max
// through ClampPos.
struct TrackBarState : ControlState {
    int min = 0;
    int max = 100;
    int pos = 0;
    int line = 1;
    int page = 20;
    // Until a page size is set, the page follows the range as a fifth of it: the 20 above is 100 /
    // 5.
    bool pageSet = false;
    int freq = 1;
    bool autoTicks = true;     // TBS_AUTOTICKS ticks, until cleared
    std::vector<int> tics;     // set one by one, sorted
    std::vector<DWORD> ticArray; // TBM_GETPTICS' answer
    int selStart = 0;
    int selEnd = 0;
    int thumbLength = 0;       // 0: fits the control
    // The buddies are not owned and may be destroyed at any time, so they are tested with IsWindow
    // before use. On a vertical bar, left means above and right means below.
    HWND buddyLeft = nullptr;
    HWND buddyRight = nullptr;

    // What the held button is doing: dragging the thumb or paging towards the pointer.
    // OnButtonDown starts a mode and EndMode ends it.
    enum class Mode { None, Thumb, Page } mode = Mode::None;
    int grab = 0;              // pointer minus the thumb's centre at the press
    // The last pointer position while paging. Moves only store it, and the timer acts on it.
    POINT pagePoint{0, 0};
    // TB_PAGEUP or TB_PAGEDOWN, fixed at the press.
    int pageCode = -1;
};

TrackBarState* State(HWND hwnd) { return StateOf<TrackBarState>(hwnd); }
DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }
bool Vertical(HWND hwnd) { return (Style(hwnd) & TBS_VERT) != 0; }

// std::clamp needs its upper bound not to lie below the lower, so a maximum under the minimum
// counts as the minimum. With min 10 and max 5, each position becomes 10.
int ClampPos(const TrackBarState& s, int pos) { return std::clamp(pos, s.min, std::max(s.min, s.max)); }

// 0 to 100 gives 20. 0 to 3 gives 3 / 5 = 0, which is raised to 1 so that paging still moves the
// thumb.
void DefaultPage(TrackBarState& s)
{
    if (!s.pageSet)
        s.page = std::max(1, (s.max - s.min) / 5);
}

// --------------------------------------------------------------- geometry
// Along: the axis of travel; across: the other.
struct Geometry {
    int start, end;        // the channel's ends along the axis (thumb centres)
    int channelA, channelB; // the channel across
    int thumbA, thumbB;     // the thumb across
};

// Worked out from the client area at each call, so that painting, hit tests and the TBM_ answers
// agree after a change of size or style.
Geometry GeometryOf(HWND hwnd, const TrackBarState& s)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    const bool vertical = Vertical(hwnd);
    const int along = vertical ? rc.bottom - rc.top : rc.right - rc.left;
    const int across = vertical ? rc.right - rc.left : rc.bottom - rc.top;
    const DWORD style = Style(hwnd);
    Geometry g{};
    // The ends are places for the thumb's centre. A bar 200 long gets 4 + 5 = 9 and 200 - 4 - 5 -
    // 1 = 190, so the thumb covers pixels 4 to 14 at one end and 185 to 195 at the other, with 4
    // free on both sides.
    g.start = kMargin + kThumbWidth / 2;
    g.end = std::max(g.start, along - kMargin - kThumbWidth / 2 - 1);
    // The length of a tick and the gap of 2 pixels between it and the thumb.
    const int ticks = (style & TBS_NOTICKS) ? 0 : kTickLength + 2;
    // A set length wins; otherwise the thumb fills what the margins and ticks leave. A bar 30
    // across with ticks gives 30 - 8 - 5 = 17.
    int length = s.thumbLength > 0 ? s.thumbLength : std::max(6, across - 2 * kMargin - ticks);
    // Keeps a set length inside the control with a pixel to spare on each side, but does not go
    // below 6.
    length = std::min(length, std::max(6, across - 2));
    // The ticks go below (right of) the channel, above (left) with
    // TBS_TOP, on both sides with TBS_BOTH.
    int top;
    if (style & TBS_BOTH)
        top = (across - length) / 2;
    else if (style & TBS_TOP)
        top = across - kMargin - length;
    else
        top = kMargin;
    g.thumbA = std::max(0, top);
    g.thumbB = g.thumbA + length;
    // The channel is 4 pixels thick and centred on the thumb, so it moves along when the tick
    // styles shift the thumb.
    const int centre = (g.thumbA + g.thumbB) / 2;
    g.channelA = centre - 2;
    g.channelB = centre + 2;
    return g;
}

// Position to pixel. MulDiv rounds to the nearest and does not overflow in between. With ends 9
// and 190 and a range of 0 to 100, position 50 gives 9 + 91 = 100. An empty range puts everything
// at the start.
int Offset(const Geometry& g, const TrackBarState& s, int pos)
{
    if (s.max <= s.min)
        return g.start;
    return g.start + MulDiv(pos - s.min, g.end - g.start, s.max - s.min);
}

// Pixel to position, the reverse of Offset: 100 gives MulDiv(91, 100, 181) = 50 again. A pointer
// past an end gives that end's position. The test in front keeps a zero divisor away from MulDiv,
// which would answer -1.
int PosAt(const Geometry& g, const TrackBarState& s, int offset)
{
    if (g.end <= g.start || s.max <= s.min)
        return s.min;
    return ClampPos(s, s.min + MulDiv(offset - g.start, s.max - s.min, g.end - g.start));
}

// The one place where the two axes are turned into x and y for rectangles. Callers think along and
// across the bar and need no case for vertical.
RECT MakeRect(HWND hwnd, int alongA, int alongB, int acrossA, int acrossB)
{
    return Vertical(hwnd) ? RECT{acrossA, alongA, acrossB, alongB} : RECT{alongA, acrossA, alongB, acrossB};
}

RECT ThumbRect(HWND hwnd, const TrackBarState& s)
{
    const Geometry g = GeometryOf(hwnd, s);
    const int c = Offset(g, s, s.pos);
    // The right edge of a RECT is exclusive, hence the + 1: a centre at 100 gives 95 to 106, which
    // is 11 pixels.
    return MakeRect(hwnd, c - kThumbWidth / 2, c + kThumbWidth / 2 + 1, g.thumbA, g.thumbB);
}

// Reaches half a thumb past the outermost centres, so the thumb at an end is flush with the
// channel. For a bar 200 long that is 4 to 196.
RECT ChannelRect(HWND hwnd, const TrackBarState& s)
{
    const Geometry g = GeometryOf(hwnd, s);
    return MakeRect(hwnd, g.start - kThumbWidth / 2, g.end + kThumbWidth / 2 + 1, g.channelA, g.channelB);
}

int AlongOf(HWND hwnd, POINT pt) { return Vertical(hwnd) ? pt.y : pt.x; }

// The ticks between the ends, in order.
std::vector<int> InnerTics(HWND hwnd, const TrackBarState& s)
{
    // Joins the ticks set by hand with the automatic ones and leaves out both ends. Those from
    // TBM_SETTIC were inside the range when set, and a later range change does not remove them.
    std::vector<int> tics = s.tics;
    // Counts in long long, so that adding freq near the largest int does not overflow. A range of
    // 0 to 10 with freq 3 gives 3, 6 and 9.
    if ((Style(hwnd) & TBS_AUTOTICKS) && s.autoTicks && s.freq > 0)
        for (long long p = static_cast<long long>(s.min) + s.freq; p < s.max; p += s.freq)
            tics.push_back(static_cast<int>(p));
    // std::unique drops only equal neighbours, so the sort comes first. A tick set by hand on an
    // automatic one then counts once.
    std::sort(tics.begin(), tics.end());
    tics.erase(std::unique(tics.begin(), tics.end()), tics.end());
    return tics;
}

// Paints from back to front: face, channel, selection, ticks, thumb. The thumb comes last so that
// it covers the channel and the selection.
void Paint(HWND hwnd, TrackBarState& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillSolid(hdc, client, GetSysColor(COLOR_BTNFACE));
    const DWORD style = Style(hwnd);
    const Geometry g = GeometryOf(hwnd, s);
    RECT channel = ChannelRect(hwnd, s);
    FillSolid(hdc, channel, GetSysColor(COLOR_WINDOW));
    DrawEdge(hdc, &channel, EDGE_SUNKEN, BF_RECT);
    if ((style & TBS_ENABLESELRANGE) && s.selEnd > s.selStart) {
        // Inset by one pixel across, to leave the channel's sunken edge visible. The + 1 takes in
        // the pixel of the selection's end.
        const RECT sel = MakeRect(hwnd, Offset(g, s, s.selStart), Offset(g, s, s.selEnd) + 1, g.channelA + 1, g.channelB - 1);
        FillSolid(hdc, sel, GetSysColor(COLOR_HIGHLIGHT));
    }
    if (!(style & TBS_NOTICKS)) {
        const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
        std::vector<int> tics = InnerTics(hwnd, s);
        // InnerTics leaves out the ends of the range, so they are added here.
        tics.insert(tics.begin(), s.min);
        tics.push_back(s.max);
        for (int tic : tics) {
            const int at = Offset(g, s, tic);
            auto mark = [&](int a, int b) { FillSolid(hdc, MakeRect(hwnd, at, at + 1, a, b), ink); };
            // Without TBS_TOP or TBS_BOTH only the second mark is drawn, with TBS_TOP only the
            // first, and with TBS_BOTH both, even if TBS_TOP is set as well.
            if (style & (TBS_TOP | TBS_BOTH))
                mark(g.thumbA - 2 - kTickLength, g.thumbA - 2);
            if (!(style & TBS_TOP) || (style & TBS_BOTH))
                mark(g.thumbB + 2, g.thumbB + 2 + kTickLength);
        }
    }
    if (!(style & TBS_NOTHUMB)) {
        const RECT thumb = ThumbRect(hwnd, s);
        DrawButtonFace(hdc, thumb, s.mode == TrackBarState::Mode::Thumb);
    }
    EndPaint(hwnd, &ps);
}

// ------------------------------------------------------------- movement
void Report(HWND hwnd, int code, int pos)
{
    // Tells the parent as a scroll bar would, with the control's handle in lParam. SendMessage
    // returns only after the parent has handled it, and the parent may destroy the control
    // meanwhile, so callers must look the state up again before they use it.
    const HWND parent = GetParent(hwnd);
    if (parent == nullptr)
        return;
    // Only the two thumb codes carry the position, and only its low 16 bits fit. For other codes,
    // or a larger position, the parent has to ask with TBM_GETPOS.
    const bool withPos = code == TB_THUMBTRACK || code == TB_THUMBPOSITION;
    SendMessage(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL,
        MAKEWPARAM(static_cast<WORD>(code), withPos ? static_cast<WORD>(pos) : 0), reinterpret_cast<LPARAM>(hwnd));
}

// Answers whether the clamped position differs from the old one. The caller decides about the
// report, so TBM_SETPOS can move the thumb without telling the parent.
bool SetPos(HWND hwnd, TrackBarState& s, int pos)
{
    pos = ClampPos(s, pos);
    if (pos == s.pos)
        return false;
    s.pos = pos;
    InvalidateRect(hwnd, nullptr, FALSE);
    return true;
}

// A move of the user's: the thumb moves first, then the parent hears of it.
void Move(HWND hwnd, TrackBarState& s, int code, int pos)
{
    // The report goes out even if the thumb was already at the end, and it carries the clamped
    // position, not the one asked for.
    SetPos(hwnd, s, pos);
    Report(hwnd, code, s.pos);
}

// Takes one page towards the pointer without passing it. From 30 with a page of 20 and the pointer
// at 75, the calls give 50, 70 and 75, and further ones do nothing. The direction stays that of
// the press, so a pointer moved behind the thumb does not bring it back.
void PageTowards(HWND hwnd, TrackBarState& s)
{
    const Geometry g = GeometryOf(hwnd, s);
    const int target = PosAt(g, s, AlongOf(hwnd, s.pagePoint));
    if (s.pageCode == TB_PAGEUP && s.pos > target)
        Move(hwnd, s, TB_PAGEUP, std::max(target, s.pos - s.page));
    else if (s.pageCode == TB_PAGEDOWN && s.pos < target)
        Move(hwnd, s, TB_PAGEDOWN, std::min(target, s.pos + s.page));
}

// Ends a drag or paging once, however many messages report it. The mode is cleared before anything
// is sent, so a nested or second call finds None and returns.
void EndMode(HWND hwnd, TrackBarState& s, bool notify)
{
    const TrackBarState::Mode mode = s.mode;
    if (mode == TrackBarState::Mode::None)
        return;
    s.mode = TrackBarState::Mode::None;
    KillTimer(hwnd, kPageTimer);
    InvalidateRect(hwnd, nullptr, FALSE);
    if (!notify)
        return;
    // After a drag the parent first gets the final position and then TB_ENDTRACK. After paging it
    // gets TB_ENDTRACK alone.
    if (mode == TrackBarState::Mode::Thumb)
        Report(hwnd, TB_THUMBPOSITION, s.pos);
    // The first report may have led the parent to destroy the control, so the state is fetched
    // anew.
    if (TrackBarState* again = State(hwnd))
        Report(hwnd, TB_ENDTRACK, again->pos);
}

void OnButtonDown(HWND hwnd, TrackBarState& s, POINT pt)
{
    // Taking the focus sends messages that can run other code. If the state is no longer the same
    // one, s must not be touched.
    TrackBarState* again = TakeFocusOnPress<TrackBarState>(hwnd);
    if (again != &s)
        return;
    const RECT thumb = ThumbRect(hwnd, s);
    const int along = AlongOf(hwnd, pt);
    // With the capture, moves and the release arrive even when the pointer has left the control.
    SetCapture(hwnd);
    if (PtInRect(&thumb, pt) && !(Style(hwnd) & TBS_NOTHUMB)) {
        const Geometry g = GeometryOf(hwnd, s);
        s.mode = TrackBarState::Mode::Thumb;
        // Keeps the thumb from jumping to the pointer. Pressed at 103 with the centre at 100, grab
        // is 3, and a pointer at 113 then puts the centre at 110.
        s.grab = along - Offset(g, s, s.pos);
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    }
    s.mode = TrackBarState::Mode::Page;
    s.pagePoint = pt;
    const int thumbCentre = Vertical(hwnd) ? (thumb.top + thumb.bottom) / 2 : (thumb.left + thumb.right) / 2;
    s.pageCode = along < thumbCentre ? TB_PAGEUP : TB_PAGEDOWN;
    // The first page moves at once, and the timer only does the repeats.
    PageTowards(hwnd, s);
    // The parent heard of that page and may have ended the paging or destroyed the control, so the
    // timer starts only if the mode still holds.
    if ((again = State(hwnd)) != nullptr && again->mode == TrackBarState::Mode::Page)
        SetTimer(hwnd, kPageTimer, kFirstRepeat, nullptr);
}

// The arrow keys go down (towards the lower end) with Left and Up; with
// TBS_DOWNISLEFT a horizontal bar swaps Up and Down.
int KeyCode(HWND hwnd, WPARAM key)
{
    // Translates a key to the code the parent will receive, or -1 for a key the track bar does not
    // use.
    const bool swap = !Vertical(hwnd) && (Style(hwnd) & TBS_DOWNISLEFT);
    switch (key) {
    case VK_LEFT: return TB_LINEUP;
    case VK_RIGHT: return TB_LINEDOWN;
    case VK_UP: return swap ? TB_LINEDOWN : TB_LINEUP;
    case VK_DOWN: return swap ? TB_LINEUP : TB_LINEDOWN;
    case VK_PRIOR: return TB_PAGEUP;
    case VK_NEXT: return TB_PAGEDOWN;
    case VK_HOME: return TB_TOP;
    case VK_END: return TB_BOTTOM;
    default: return -1;
    }
}

// Puts a buddy against one end of the bar, centred across it. With the bar from 50 to 250, a buddy
// 30 wide goes to x = 20 before it, or to x = 250 after it.
void PlaceBuddy(HWND hwnd, HWND buddy, bool before)
{
    if (buddy == nullptr || !IsWindow(buddy))
        return;
    const HWND parent = GetParent(hwnd);
    RECT own;
    GetWindowRect(hwnd, &own);
    // GetWindowRect answers in screen coordinates, while a child window is placed in those of its
    // parent. The buddy is taken to have the same parent as the bar.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&own), 2);
    RECT rc;
    GetWindowRect(buddy, &rc);
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    int x, y;
    if (Vertical(hwnd)) {
        x = (own.left + own.right - w) / 2;
        y = before ? own.top - h : own.bottom;
    } else {
        x = before ? own.left - w : own.right;
        y = (own.top + own.bottom - h) / 2;
    }
    // Only the place changes. The zero size is ignored because of SWP_NOSIZE.
    SetWindowPos(buddy, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

LRESULT TrackBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // A null state means that the message is already dealt with, and result holds the answer.
    TrackBarState* s = EnterControlProc<TrackBarState>(hwnd, msg, wParam, lParam, &result);
    if (s == nullptr || HandleSelfPaintedMessage(hwnd, msg, wParam, lParam, &result))
        return result;
    // Read for each message but meaningful only for the mouse ones. The macros keep the sign,
    // since a captured pointer can lie left of or above the control.
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_DESTROY:
        KillTimer(hwnd, kPageTimer);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT: Paint(hwnd, *s); return 0;
    // Without this answer a dialog would use the arrow keys to move the focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click and has to page like the first.
    case WM_LBUTTONDBLCLK:
        if (IsWindowEnabled(hwnd) && s->mode == TrackBarState::Mode::None)
            OnButtonDown(hwnd, *s, pt);
        return 0;
    case WM_MOUSEMOVE:
        if (s->mode == TrackBarState::Mode::Thumb) {
            const Geometry g = GeometryOf(hwnd, *s);
            // The parent hears of a drag only when the position changes, not at each pixel the
            // pointer moves.
            if (SetPos(hwnd, *s, PosAt(g, *s, AlongOf(hwnd, pt) - s->grab)))
                Report(hwnd, TB_THUMBTRACK, s->pos);
        } else if (s->mode == TrackBarState::Mode::Page) {
            s->pagePoint = pt;
        }
        return 0;
    case WM_LBUTTONUP:
        if (s->mode != TrackBarState::Mode::None) {
            // ReleaseCapture sends WM_CAPTURECHANGED, whose case already ends the mode and
            // notifies the parent. The state is therefore looked up again, and the EndMode below
            // acts only if the mode is still on.
            if (GetCapture() == hwnd)
                ReleaseCapture();
            if ((s = State(hwnd)) != nullptr)
                EndMode(hwnd, *s, true);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // A change that names this same window as the new holder is no loss of the capture.
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            EndMode(hwnd, *s, true);
        return 0;
    case WM_CANCELMODE:
        // Ends the mode without notice before the capture is released, so the WM_CAPTURECHANGED
        // that follows finds nothing to report.
        EndMode(hwnd, *s, false);
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_TIMER:
        if (wParam == kPageTimer) {
            // A timer message can still arrive after the mode has ended.
            if (s->mode != TrackBarState::Mode::Page) {
                KillTimer(hwnd, kPageTimer);
                return 0;
            }
            // Setting the same timer again replaces the 400 of the first wait by 100. It comes
            // before PageTowards, because the parent may destroy the control in the report.
            SetTimer(hwnd, kPageTimer, kRepeat, nullptr);
            PageTowards(hwnd, *s);
        }
        return 0;
    case WM_KEYDOWN: {
        const int code = KeyCode(hwnd, wParam);
        if (code < 0)
            return DefWindowProc(hwnd, msg, wParam, lParam);
        // The sum may leave the range; Move clamps it.
        int pos = s->pos;
        switch (code) {
        case TB_LINEUP: pos -= s->line; break;
        case TB_LINEDOWN: pos += s->line; break;
        case TB_PAGEUP: pos -= s->page; break;
        case TB_PAGEDOWN: pos += s->page; break;
        case TB_TOP: pos = s->min; break;
        case TB_BOTTOM: pos = s->max; break;
        default: break;
        }
        Move(hwnd, *s, code, pos);
        return 0;
    }
    case WM_KEYUP:
        // Releasing a key closes the run of reports that its presses began.
        if (KeyCode(hwnd, wParam) >= 0) {
            Report(hwnd, TB_ENDTRACK, s->pos);
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);

    case TBM_GETPOS: return s->pos;
    case TBM_SETPOS: SetPos(hwnd, *s, static_cast<int>(lParam)); return 0;
    case TBM_GETRANGEMIN: return s->min;
    case TBM_GETRANGEMAX: return s->max;
    case TBM_SETRANGE:
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
        if (msg == TBM_SETRANGE) {
            // Each half of lParam is a signed 16-bit number, and the cast to short keeps a minimum
            // such as -50 negative. The two messages for one end take a full int.
            s->min = static_cast<short>(LOWORD(lParam));
            s->max = static_cast<short>(HIWORD(lParam));
        } else if (msg == TBM_SETRANGEMIN) {
            s->min = static_cast<int>(lParam);
        } else {
            s->max = static_cast<int>(lParam);
        }
        // The page follows the new range unless it was set, and the position is drawn into it. The
        // parent is not told.
        DefaultPage(*s);
        s->pos = ClampPos(*s, s->pos);
        if (wParam)
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case TBM_SETLINESIZE: {
        const int old = s->line;
        s->line = static_cast<int>(lParam);
        return old;
    }
    case TBM_GETLINESIZE: return s->line;
    case TBM_SETPAGESIZE: {
        const int old = s->page;
        s->page = static_cast<int>(lParam);
        // From here on a change of the range leaves the page alone.
        s->pageSet = true;
        return old;
    }
    case TBM_GETPAGESIZE: return s->page;
    case TBM_SETTICFREQ:
        // A frequency of 0 becomes 1. Automatic ticks come back after TBM_CLEARTICS, though they
        // show only with TBS_AUTOTICKS.
        s->freq = std::max(1, static_cast<int>(wParam));
        s->autoTicks = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case TBM_SETTIC: {
        const int tic = static_cast<int>(lParam);
        // The ends always have their own ticks, so only a position strictly between them is taken.
        if (tic <= s->min || tic >= s->max || (Style(hwnd) & TBS_NOTICKS))
            return FALSE;
        // Inserting at the lower bound keeps the list sorted. A position set twice is stored twice
        // and merged in InnerTics.
        s->tics.insert(std::lower_bound(s->tics.begin(), s->tics.end(), tic), tic);
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    }
    case TBM_CLEARTICS:
        s->tics.clear();
        s->autoTicks = false;
        if (wParam)
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case TBM_GETNUMTICS:
        if (Style(hwnd) & TBS_NOTICKS)
            return 0;
        // Plus the two ends: a range of 0 to 10 with frequency 3 has 3 + 2 = 5 ticks.
        return static_cast<LRESULT>(InnerTics(hwnd, *s).size() + 2);
    case TBM_GETPTICS: {
        const std::vector<int> tics = InnerTics(hwnd, *s);
        // The caller gets a pointer into the control's state, so the array must outlive this
        // message. It holds until the next TBM_GETPTICS or the control's end.
        s->ticArray.assign(tics.begin(), tics.end());
        return s->ticArray.empty() ? 0 : reinterpret_cast<LRESULT>(s->ticArray.data());
    }
    case TBM_GETTIC: {
        const std::vector<int> tics = InnerTics(hwnd, *s);
        const auto index = static_cast<std::size_t>(wParam);
        // Index 0 is the first tick after the minimum, not the minimum itself.
        return index < tics.size() ? tics[index] : -1;
    }
    case TBM_GETTICPOS: {
        const std::vector<int> tics = InnerTics(hwnd, *s);
        const auto index = static_cast<std::size_t>(wParam);
        if (index >= tics.size())
            return -1;
        return Offset(GeometryOf(hwnd, *s), *s, tics[index]);
    }
    case TBM_SETSEL:
        s->selStart = static_cast<short>(LOWORD(lParam));
        s->selEnd = static_cast<short>(HIWORD(lParam));
        if (wParam)
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case TBM_SETSELSTART:
        s->selStart = static_cast<int>(lParam);
        if (wParam)
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case TBM_SETSELEND:
        s->selEnd = static_cast<int>(lParam);
        if (wParam)
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case TBM_GETSELSTART: return s->selStart;
    case TBM_GETSELEND: return s->selEnd;
    case TBM_CLEARSEL:
        s->selStart = s->selEnd = 0;
        if (wParam)
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case TBM_GETTHUMBRECT:
        if (auto* rc = reinterpret_cast<RECT*>(lParam))
            *rc = ThumbRect(hwnd, *s);
        return 0;
    case TBM_GETCHANNELRECT:
        // Always as if the bar were horizontal, as Windows answers.
        if (auto* rc = reinterpret_cast<RECT*>(lParam)) {
            const RECT channel = ChannelRect(hwnd, *s);
            *rc = Vertical(hwnd) ? RECT{channel.top, channel.left, channel.bottom, channel.right} : channel;
        }
        return 0;
    case TBM_SETTHUMBLENGTH:
        // 0 goes back to the length that fits the control, and a negative one counts as 0.
        s->thumbLength = std::max(0, static_cast<int>(wParam));
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case TBM_GETTHUMBLENGTH: {
        // Answers the length in use after fitting, which can differ from the one that was set.
        const Geometry g = GeometryOf(hwnd, *s);
        return g.thumbB - g.thumbA;
    }
    case TBM_SETBUDDY: {
        // A reference, so that the old buddy can be read and the new one stored in the same slot.
        // A null buddy clears the slot, and PlaceBuddy then does nothing.
        HWND& slot = wParam ? s->buddyLeft : s->buddyRight;
        const HWND old = slot;
        slot = reinterpret_cast<HWND>(lParam);
        PlaceBuddy(hwnd, slot, wParam != 0);
        return reinterpret_cast<LRESULT>(old);
    }
    case TBM_GETBUDDY: {
        const HWND buddy = wParam ? s->buddyLeft : s->buddyRight;
        // A buddy that has been destroyed since is answered as null.
        return reinterpret_cast<LRESULT>(IsWindow(buddy) ? buddy : nullptr);
    }
    case WM_WINDOWPOSCHANGED: {
        // The default may send further messages and so run other code, hence the new look-up
        // before the buddies follow the bar.
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        if ((s = State(hwnd)) != nullptr) {
            PlaceBuddy(hwnd, s->buddyLeft, true);
            PlaceBuddy(hwnd, s->buddyRight, false);
        }
        return r;
    }
    default: break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace qel::gui::detail

// ----------------------------------------------------------------- CSliderCtrl
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CSliderCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Has to come before the creation, which needs the track bar's window class to exist.
    qel::gui::EnsureCommonControls();
    return CWnd::CreateEx(dwExStyle, TRACKBAR_CLASS, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

int CSliderCtrl::GetLineSize() const { return static_cast<int>(SendMessage(TBM_GETLINESIZE)); }
int CSliderCtrl::SetLineSize(int nSize) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, nSize)); }
int CSliderCtrl::GetPageSize() const { return static_cast<int>(SendMessage(TBM_GETPAGESIZE)); }
int CSliderCtrl::SetPageSize(int nSize) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, nSize)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
int CSliderCtrl::GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }

void CSliderCtrl::GetRange(int& nMin, int& nMax) const
{
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}

void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) { SendMessage(TBM_SETRANGEMIN, static_cast<WPARAM>(bRedraw), nMin); }
void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) { SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), nMax); }

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw)
{
    // Two messages instead of TBM_SETRANGE, which would cut both ends to 16 bits. Only the second
    // may redraw. The position is clamped after each: from 0 to 100 at 50, a change to 200 to 300
    // leaves it at 200.
    SetRangeMin(nMin, FALSE);
    SetRangeMax(nMax, bRedraw);
}

void CSliderCtrl::GetSelection(int& nMin, int& nMax) const
{
    nMin = static_cast<int>(SendMessage(TBM_GETSELSTART));
    nMax = static_cast<int>(SendMessage(TBM_GETSELEND));
}

void CSliderCtrl::SetSelection(int nMin, int nMax)
{
    // Sent end by end to keep the full int, with one redraw at the second.
    SendMessage(TBM_SETSELSTART, FALSE, nMin);
    SendMessage(TBM_SETSELEND, TRUE, nMax);
}

void CSliderCtrl::ClearSel(BOOL bRedraw) { SendMessage(TBM_CLEARSEL, static_cast<WPARAM>(bRedraw)); }
void CSliderCtrl::GetChannelRect(LPRECT lprc) const { SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(lprc)); }
void CSliderCtrl::GetThumbRect(LPRECT lprc) const { SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(lprc)); }
int CSliderCtrl::GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
void CSliderCtrl::SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
UINT CSliderCtrl::GetNumTics() const { return static_cast<UINT>(SendMessage(TBM_GETNUMTICS)); }
// The array belongs to the control and must not be freed. It has GetNumTics() - 2 entries, as the
// ends are left out, and is null if there are none.
DWORD* CSliderCtrl::GetTicArray() const { return reinterpret_cast<DWORD*>(SendMessage(TBM_GETPTICS)); }
int CSliderCtrl::GetTic(int nTic) const { return static_cast<int>(SendMessage(TBM_GETTIC, static_cast<WPARAM>(nTic))); }
int CSliderCtrl::GetTicPos(int nTic) const { return static_cast<int>(SendMessage(TBM_GETTICPOS, static_cast<WPARAM>(nTic))); }
BOOL CSliderCtrl::SetTic(int nTic) { return static_cast<BOOL>(SendMessage(TBM_SETTIC, 0, nTic)); }
void CSliderCtrl::SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(nFreq)); }
void CSliderCtrl::ClearTics(BOOL bRedraw) { SendMessage(TBM_CLEARTICS, static_cast<WPARAM>(bRedraw)); }

CWnd* CSliderCtrl::SetBuddy(CWnd* pWndBuddy, BOOL fLocation)
{
    // Returns the buddy that was there before. A null pWndBuddy removes the present one from that
    // side without moving it.
    return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(
        TBM_SETBUDDY, static_cast<WPARAM>(fLocation), reinterpret_cast<LPARAM>(pWndBuddy ? pWndBuddy->GetSafeHwnd() : nullptr))));
}

CWnd* CSliderCtrl::GetBuddy(BOOL fLocation) const
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(TBM_GETBUDDY, static_cast<WPARAM>(fLocation))));
}

void CSliderCtrl::SetThumbLength(int nLength) { SendMessage(TBM_SETTHUMBLENGTH, static_cast<WPARAM>(nLength)); }
int CSliderCtrl::GetThumbLength() const { return static_cast<int>(SendMessage(TBM_GETTHUMBLENGTH)); }
