// The progress bar ("msctls_progress32") and CProgressCtrl over it.
#include "Platform/Gui/ProgressCtrl.h"

#include "Platform/Gui/detail/CommonControlHost.h"

namespace qel::gui::detail {
namespace {

constexpr UINT_PTR kMarqueeTimer = 1;
constexpr int kBorder = 1;

// The state of one bar window. The position is kept within the range by the message handler, not
// by this type; the range itself may be empty or reversed.
struct ProgressState : ControlState {
    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
    // CLR_DEFAULT is kept as it is and turned into a system colour only when painting, so the
    // getters return it unchanged.
    COLORREF bar = CLR_DEFAULT;
    COLORREF background = CLR_DEFAULT;
    int state = PBST_NORMAL;
    bool marquee = false;
    int marqueeOffset = 0;  // pixels the block has run
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }

// std::clamp needs its limits in order, so an empty or reversed range gives the lower limit
// instead.
int Clamp(const ProgressState& s, int pos) { return s.high > s.low ? std::clamp(pos, s.low, s.high) : s.low; }

// The position after a step: past either end it goes round and starts again
// from the other, by what was left over.
int Wrap(const ProgressState& s, long long pos)
{
    // Taken in 64 bits, because a range such as -2000000000 to 2000000000 has a span too large for
    // an int. With 0 to 100, a step of 10 from 95 makes 105 and lands on 5; a step of -10 from 5
    // makes -5 and lands on 95. Exactly 100 stays 100.
    const long long span = static_cast<long long>(s.high) - s.low;
    if (span <= 0)
        return s.low;
    if (pos > s.high)
        return static_cast<int>(s.low + (pos - s.high) % span);
    if (pos < s.low)
        return static_cast<int>(s.high - (s.low - pos) % span);
    return static_cast<int>(pos);
}

// The error and paused states override a colour set by the program, which shows again once the
// state is normal.
COLORREF BarColor(const ProgressState& s)
{
    switch (s.state) {
    case PBST_ERROR: return RGB(0xD0, 0x30, 0x30);
    case PBST_PAUSED: return RGB(0xD8, 0xB0, 0x20);
    default: return s.bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : s.bar;
    }
}

// Draws frame, background and bar over the whole client area, which is why the changes elsewhere
// invalidate without erasing.
void Paint(HWND hwnd, ProgressState& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FrameSolid(hdc, client, GetSysColor(COLOR_BTNSHADOW));
    RECT area = client;
    InflateRect(&area, -kBorder, -kBorder);
    FillSolid(hdc, area, s.background == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : s.background);
    const DWORD style = Style(hwnd);
    const bool vertical = (style & PBS_VERTICAL) != 0;
    const int length = vertical ? area.bottom - area.top : area.right - area.left;
    const int thickness = vertical ? area.right - area.left : area.bottom - area.top;
    // A window too small for its border has no room for a bar, but BeginPaint still needs its
    // EndPaint.
    if (length <= 0 || thickness <= 0) {
        EndPaint(hwnd, &ps);
        return;
    }
    const COLORREF color = BarColor(s);
    // The bar runs from `from` to `to` pixels along the length.
    int from = 0;
    int to = 0;
    // Both are needed: the mode switched on by message and the window style. Otherwise the
    // position is drawn.
    if (s.marquee && (style & PBS_MARQUEE)) {
        // The block starts just outside one end, leaves at the other and enters again from the
        // first. With a length of 200 it is 40 long and repeats after 240 pixels: offset 0 gives
        // -40 to 0, offset 50 gives 10 to 50.
        const int block = std::max(4, length / 5);
        from = s.marqueeOffset % (length + block) - block;
        to = from + block;
    } else if (s.high > s.low) {
        // MulDiv multiplies in 64 bits and rounds: position 25 in 0 to 50 on a length of 200 fills
        // 100 pixels. An empty or reversed range fills nothing.
        to = MulDiv(length, s.pos - s.low, s.high - s.low);
    }
    // Cuts off the part of a marquee block that is still outside the bar.
    from = std::clamp(from, 0, length);
    to = std::clamp(to, 0, length);
    auto fill = [&](int a, int b) {
        if (b <= a)
            return;
        RECT rc = area;
        // A vertical bar grows upwards, so distances are taken from the bottom edge.
        if (vertical) {
            rc.bottom = area.bottom - a;
            rc.top = area.bottom - b;
        } else {
            rc.left = area.left + a;
            rc.right = area.left + b;
        }
        FillSolid(hdc, rc, color);
    };
    if (style & (PBS_SMOOTH | PBS_MARQUEE)) {
        fill(from, to);
    } else {
        // Blocks two thirds as long as the bar is thick, two pixels apart.
        const int block = std::max(2, thickness * 2 / 3);
        // The last block is cut at the end of the bar. With a thickness of 18 the blocks are 12
        // long, and a bar of 30 pixels is drawn as 0 to 12, 14 to 26 and 28 to 30.
        for (int a = from; a < to; a += block + 2)
            fill(a, std::min(a + block, to));
    }
    EndPaint(hwnd, &ps);
}

// Expects a position already clamped or wrapped by the caller. Repaints only on a change and
// returns the old position, as the messages must.
int SetPos(HWND hwnd, ProgressState& s, int pos)
{
    const int old = s.pos;
    s.pos = pos;
    if (s.pos != old)
        InvalidateRect(hwnd, nullptr, FALSE);
    return old;
}

} // namespace

// The window procedure of the bar. Shared control code sees each message first; what it has dealt
// with returns at once with its result.
LRESULT ProgressProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    ProgressState* s = EnterControlProc<ProgressState>(hwnd, msg, wParam, lParam, &result);
    if (s == nullptr || HandleSelfPaintedMessage(hwnd, msg, wParam, lParam, &result))
        return result;
    switch (msg) {
    case WM_DESTROY:
        KillTimer(hwnd, kMarqueeTimer);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_TIMER:
        if (wParam == kMarqueeTimer) {
            // Four pixels for each tick; Paint takes the remainder, so the offset need not be
            // reset at the end of a run.
            s->marqueeOffset += 4;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;

    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
        // The old limits are packed into 16 bits each, so larger ones lose their upper bits here;
        // PBM_GETRANGE gives them in full.
        const LRESULT old = MAKELONG(static_cast<WORD>(s->low), static_cast<WORD>(s->high));
        if (msg == PBM_SETRANGE) {
            // The cast to short brings back the sign: the word 0xFFF6 is -10 and not 65526.
            s->low = static_cast<short>(LOWORD(lParam));
            s->high = static_cast<short>(HIWORD(lParam));
        } else {
            s->low = static_cast<int>(wParam);
            s->high = static_cast<int>(lParam);
        }
        // Keeps the position inside the new range: 80 becomes 50 when the range changes to 0 to
        // 50.
        s->pos = Clamp(*s, s->pos);
        InvalidateRect(hwnd, nullptr, FALSE);
        return old;
    }
    case PBM_GETRANGE: {
        // The structure is optional; the return value carries one limit either way, the lower one
        // for a nonzero wParam.
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) {
            range->iLow = s->low;
            range->iHigh = s->high;
        }
        return wParam ? s->low : s->high;
    }
    // Setting and moving the position stop at the ends, while PBM_STEPIT goes round: from 95 in 0
    // to 100, a move by 10 gives 100 and a step of 10 gives 5.
    case PBM_SETPOS: return SetPos(hwnd, *s, Clamp(*s, static_cast<int>(wParam)));
    case PBM_GETPOS: return s->pos;
    case PBM_DELTAPOS:
        return SetPos(hwnd, *s, Clamp(*s, static_cast<int>(static_cast<long long>(s->pos) + static_cast<int>(wParam))));
    case PBM_SETSTEP: {
        const int old = s->step;
        // Taken without a check; a negative step makes PBM_STEPIT run downwards.
        s->step = static_cast<int>(wParam);
        return old;
    }
    case PBM_GETSTEP: return s->step;
    case PBM_STEPIT: return SetPos(hwnd, *s, Wrap(*s, static_cast<long long>(s->pos) + s->step));
    case PBM_SETBARCOLOR: {
        const COLORREF old = s->bar;
        s->bar = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return static_cast<LRESULT>(old);
    }
    case PBM_GETBARCOLOR: return static_cast<LRESULT>(s->bar);
    case PBM_SETBKCOLOR: {
        const COLORREF old = s->background;
        s->background = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return static_cast<LRESULT>(old);
    }
    case PBM_GETBKCOLOR: return static_cast<LRESULT>(s->background);
    case PBM_SETSTATE: {
        const int state = static_cast<int>(wParam);
        // An unknown state changes nothing and answers 0, which is none of the three valid states.
        if (state != PBST_NORMAL && state != PBST_ERROR && state != PBST_PAUSED)
            return 0;
        const int old = s->state;
        s->state = state;
        InvalidateRect(hwnd, nullptr, FALSE);
        return old;
    }
    case PBM_GETSTATE: return s->state;
    case PBM_SETMARQUEE:
        // The offset is kept, so a marquee that is switched on again goes on from where it
        // stopped. Setting the timer again under the same id replaces it, so a repeated call just
        // changes the interval.
        s->marquee = wParam != 0;
        if (s->marquee)
            SetTimer(hwnd, kMarqueeTimer, lParam > 0 ? static_cast<UINT>(lParam) : 30, nullptr);
        else
            KillTimer(hwnd, kMarqueeTimer);
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    default: break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace qel::gui::detail

// --------------------------------------------------------------- CProgressCtrl
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CProgressCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The window class has to be there before a window of it can be created.
    qel::gui::EnsureCommonControls();
    // WS_CHILD is added here, so callers may leave it out.
    return CWnd::CreateEx(dwExStyle, PROGRESS_CLASS, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CProgressCtrl::SetRange(short nLower, short nUpper)
{
    // Each limit goes through WORD so that the sign bits of a negative lower limit do not spill
    // into the upper one.
    SendMessage(PBM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(nLower), static_cast<WORD>(nUpper)));
}

void CProgressCtrl::SetRange32(int nLower, int nUpper) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper); }

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    // Zeroed first, so both limits read 0 if the message is not answered. The limits come from the
    // structure, and the return value is ignored.
    PBRANGE range{};
    SendMessage(PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    nLower = range.iLow;
    nUpper = range.iHigh;
}

int CProgressCtrl::GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
// A negative offset travels as a WPARAM and is cast back to int by the window procedure, so the
// sign survives.
int CProgressCtrl::OffsetPos(int nPos) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(nPos))); }
int CProgressCtrl::SetPos(int nPos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos))); }
int CProgressCtrl::SetStep(int nStep) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(nStep))); }
int CProgressCtrl::GetStep() const { return static_cast<int>(SendMessage(PBM_GETSTEP)); }
int CProgressCtrl::StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
COLORREF CProgressCtrl::SetBarColor(COLORREF clrBar) { return static_cast<COLORREF>(SendMessage(PBM_SETBARCOLOR, 0, static_cast<LPARAM>(clrBar))); }
COLORREF CProgressCtrl::SetBkColor(COLORREF clrNew) { return static_cast<COLORREF>(SendMessage(PBM_SETBKCOLOR, 0, static_cast<LPARAM>(clrNew))); }
COLORREF CProgressCtrl::GetBarColor() const { return static_cast<COLORREF>(SendMessage(PBM_GETBARCOLOR)); }
COLORREF CProgressCtrl::GetBkColor() const { return static_cast<COLORREF>(SendMessage(PBM_GETBKCOLOR)); }

BOOL CProgressCtrl::SetMarquee(BOOL fMarqueeMode, int nInterval)
{
    return static_cast<BOOL>(SendMessage(PBM_SETMARQUEE, static_cast<WPARAM>(fMarqueeMode), nInterval));
}

int CProgressCtrl::SetState(int iState) { return static_cast<int>(SendMessage(PBM_SETSTATE, static_cast<WPARAM>(iState))); }
int CProgressCtrl::GetState() const { return static_cast<int>(SendMessage(PBM_GETSTATE)); }
