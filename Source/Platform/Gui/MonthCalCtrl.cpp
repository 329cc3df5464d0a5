// The month calendar ("SysMonthCal32") and CMonthCalCtrl over it.
#include "Platform/Gui/MonthCalCtrl.h"

#include "Platform/Gui/detail/CalendarDays.h"
#include "Platform/Gui/detail/CommonControlHost.h"

#include <optional>
#include <stdexcept>

namespace qel::gui::detail {

LRESULT MonthCalProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

namespace {

constexpr int kColumns = 7;
// Six rows hold every month: at most 6 leading days plus 31 make 37, and the grid has 42 cells.
constexpr int kRows = 6;
constexpr int kMargin = 4;

// Everything one calendar window remembers. Days are plain day numbers, so ranges are compared and
// stepped by integer arithmetic. selStart is the earlier end and selEnd the later one, both
// included, while anchor and cursor name the same two ends by role and may run backwards. The
// month shown is separate from the selection and can be moved without touching it.
struct MonthCalState : ControlState {
    int year = 2000;
    int month = 1;              // the month shown
    long long selStart = 0;
    long long selEnd = 0;
    long long anchor = 0;       // where a range selection started
    long long cursor = 0;       // the end that the keys and the mouse move
    std::optional<long long> today; // set by MCM_SETTODAY; else the clock's
    std::optional<long long> minDay;
    std::optional<long long> maxDay;
    int maxSel = 7;
    int firstDay = 6;           // 0 = Monday ... 6 = Sunday
    // Only reported back, in the high word of the first-day messages; the layout goes by firstDay
    // alone.
    bool firstDaySet = false;
    int monthDelta = 0;         // 0: one month
    // A slot left at CLR_DEFAULT is resolved by Color() when it is needed.
    COLORREF colors[6] = {CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT};
    bool dragging = false;
    bool moved = false;         // the selection changed during the press
    // When set, it redirects notifications and changes the keyboard: arrow keys no longer send
    // MCN_SELECT, Enter does, and Escape or loss of focus asks for closing.
    HWND notify = nullptr;      // the picker of a drop-down calendar

    // Today selected and shown.
    MonthCalState()
    {
        // The clock is read once, so the selection and the month shown come from the same day.
        const long long today = Today();
        selStart = selEnd = anchor = cursor = today;
        const CivilDate date = CivilFromDays(today);
        year = date.year;
        month = date.month;
    }
};

// Gives null once the window's state is gone, which is how callers find out that a notification
// destroyed the control.
MonthCalState* State(HWND hwnd) { return StateOf<MonthCalState>(hwnd); }
DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }
bool Multi(HWND hwnd) { return (Style(hwnd) & MCS_MULTISELECT) != 0; }

long long TodayOf(const MonthCalState& s) { return s.today ? *s.today : Today(); }

// The colour in effect for a region: the one set by MCM_SETCOLOR, or else the matching system
// colour, looked up on each call. The bounds check guards the array, since the message handlers
// pass a caller's number straight in; a bad one gives CLR_INVALID.
COLORREF Color(const MonthCalState& s, int region)
{
    if (region < 0 || region >= 6)
        return CLR_INVALID;
    if (s.colors[region] != CLR_DEFAULT)
        return s.colors[region];
    switch (region) {
    case MCSC_TEXT: return GetSysColor(COLOR_WINDOWTEXT);
    case MCSC_TITLEBK: return GetSysColor(COLOR_HIGHLIGHT);
    case MCSC_TITLETEXT: return GetSysColor(COLOR_HIGHLIGHTTEXT);
    case MCSC_TRAILINGTEXT: return GetSysColor(COLOR_GRAYTEXT);
    // The background and the month's background both fall back to the window colour.
    default: return GetSysColor(COLOR_WINDOW);
    }
}

// Brings a day into the selectable range. The optional bounds come first and the calendar's own
// year limits last, so the result stays within the supported years even when no range is set.
long long ClampDay(const MonthCalState& s, long long day)
{
    if (s.minDay && day < *s.minDay)
        day = *s.minDay;
    if (s.maxDay && day > *s.maxDay)
        day = *s.maxDay;
    return std::clamp(day, DaysFromCivil(kFirstYear, 1, 1), DaysFromCivil(kLastYear, 12, 31));
}

// A day is in range exactly when clamping leaves it alone, so this test and the clamping of
// selections cannot disagree.
bool InRange(const MonthCalState& s, long long day) { return ClampDay(s, day) == day; }

// Repaints only when the month changes; callers that changed the selection invalidate the window
// themselves.
void ShowMonthOf(HWND hwnd, MonthCalState& s, long long day)
{
    const CivilDate date = CivilFromDays(day);
    if (date.year != s.year || date.month != s.month) {
        s.year = date.year;
        s.month = date.month;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

// Moves the month shown and leaves the selection where it is. Counting months from zero carries
// over year ends: December 2024 plus 1 is 2024 * 12 + 11 + 1 = 24300, which gives year 2025 and
// month 1. Steps beyond the supported years stop at the first or last month.
void StepMonths(HWND hwnd, MonthCalState& s, int months)
{
    int index = s.year * 12 + (s.month - 1) + months;
    index = std::clamp(index, kFirstYear * 12, kLastYear * 12 + 11);
    s.year = index / 12;
    s.month = index % 12 + 1;
    InvalidateRect(hwnd, nullptr, FALSE);
}

// ---------------------------------------------------------------- layout
struct Layout {
    // titleH is also the width of the two arrow buttons, which are squares at the ends of the
    // title; todayH is 0 when there is no today line.
    int cellW, cellH, titleH, namesH, todayH;
    int x0;          // left of the grid
    int gridTop;
};

// Works out the geometry from the font, the style and the client size on each call. Paint, HitTest
// and MinimumSize share it, so what is drawn and what is clicked stay in step and nothing needs
// refreshing after a resize or font change.
Layout LayoutOf(HWND hwnd)
{
    const SIZE cell = FontCellSize(ControlFont(hwnd));
    Layout l{};
    // A font cell of 7 by 15 gives max(25, 19) = 25 wide and 19 high; the title is then 25, the
    // names 20, and the grid starts at 45.
    l.cellW = std::max<int>(cell.cx * 3 + 4, cell.cy + 4);
    l.cellH = cell.cy + 4;
    l.titleH = cell.cy + 10;
    l.namesH = cell.cy + 5;
    l.todayH = (Style(hwnd) & MCS_NOTODAY) ? 0 : cell.cy + 8;
    RECT rc;
    GetClientRect(hwnd, &rc);
    // Centres the grid: a client 200 wide with cells of 25 leaves (200 - 175) / 2 = 12 on the
    // left. In a narrow window the margin wins and the grid runs past the right edge.
    l.x0 = std::max(kMargin, static_cast<int>(rc.right - rc.left - kColumns * l.cellW) / 2);
    l.gridTop = l.titleH + l.namesH;
    return l;
}

// The size that shows the whole calendar. It uses no part of the layout that depends on the client
// width, so it can be asked of a window that has not got its real size yet. Cells of 25 by 19 with
// a today line of 23 give 7 * 25 + 8 = 183 by 45 + 114 + 23 + 4 = 186.
SIZE MinimumSize(HWND hwnd)
{
    const Layout l = LayoutOf(hwnd);
    return SIZE{kColumns * l.cellW + 2 * kMargin, l.gridTop + kRows * l.cellH + l.todayH + kMargin};
}

// Sunday-based weekday of the first column.
int FirstColumnDay(const MonthCalState& s) { return (s.firstDay + 1) % 7; }

// The day in the top left cell, on or before the first of the month. Adding 7 keeps the remainder
// from going negative: with Monday first (column day 1) and a month that begins on Sunday (0), the
// offset is (0 - 1 + 7) % 7 = 6, so six days of the month before lead the grid.
long long GridStart(const MonthCalState& s)
{
    const long long first = DaysFromCivil(s.year, s.month, 1);
    const int offset = (DayOfWeek(first) - FirstColumnDay(s) + 7) % 7;
    return first - offset;
}

enum class Hit { None, Prev, Next, Day, Today };

// Finds the part under a client point, using the same rectangles as Paint. *day is written only
// for Hit::Day, and that day may belong to a neighbouring month or lie outside the selectable
// range, so callers that select must check it with InRange.
Hit HitTest(HWND hwnd, const MonthCalState& s, POINT pt, long long* day)
{
    const Layout l = LayoutOf(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    if (pt.y < 0 || pt.x < 0 || pt.x >= rc.right || pt.y >= rc.bottom)
        return Hit::None;
    // The title is settled completely here; between the arrows it counts as no hit.
    if (pt.y < l.titleH) {
        if (pt.x < l.titleH)
            return Hit::Prev;
        if (pt.x >= rc.right - l.titleH)
            return Hit::Next;
        return Hit::None;
    }
    const int gridBottom = l.gridTop + kRows * l.cellH;
    if (pt.y >= l.gridTop && pt.y < gridBottom && pt.x >= l.x0 && pt.x < l.x0 + kColumns * l.cellW) {
        // With x0 = 12, cells of 25 by 19 and the grid at 45, the point (90, 70) falls in column
        // 78 / 25 = 3 and row 25 / 19 = 1, so it means the day 10 after the grid's start.
        const int column = (pt.x - l.x0) / l.cellW;
        const int row = (pt.y - l.gridTop) / l.cellH;
        *day = GridStart(s) + row * kColumns + column;
        return Hit::Day;
    }
    // The today line reacts over the full client width, not just over its text.
    if (l.todayH > 0 && pt.y >= gridBottom && pt.y < gridBottom + l.todayH)
        return Hit::Today;
    return Hit::None;
}

// The order is fixed as month, day, year and does not follow the user's locale.
CString ShortDate(long long day)
{
    const CivilDate d = CivilFromDays(day);
    CString text;
    text.Format(L"%d/%d/%d", d.month, d.day, d.year);
    return text;
}

// Draws from back to front: background, title, month area, weekday names, then the 42 day cells
// and the today line. Later steps paint over earlier ones, so the order matters.
void Paint(HWND hwnd, MonthCalState& s)
{
    const ControlPaint paint(hwnd);
    const HDC hdc = paint.hdc;
    const RECT& client = paint.client;
    const Layout l = LayoutOf(hwnd);
    FillSolid(hdc, client, Color(s, MCSC_BACKGROUND));

    // The title: arrows to the neighbours and the month with its year.
    const RECT title{0, 0, client.right, l.titleH};
    FillSolid(hdc, title, Color(s, MCSC_TITLEBK));
    const COLORREF titleText = Color(s, MCSC_TITLETEXT);
    DrawArrowGlyph(hdc, RECT{0, 0, l.titleH, l.titleH}, Arrow::Left, titleText, 5);
    DrawArrowGlyph(hdc, RECT{client.right - l.titleH, 0, client.right, l.titleH}, Arrow::Right, titleText, 5);
    CString caption;
    caption.Format(L"%s %d", MonthName(s.month), s.year);
    DrawTextIn(hdc, caption, title, DT_CENTER | DT_VCENTER | DT_SINGLELINE, titleText, CLR_NONE);

    // Spans the weekday names as well as the grid, so both get the month's background.
    const RECT month{l.x0, l.titleH, l.x0 + kColumns * l.cellW, l.gridTop + kRows * l.cellH};
    FillSolid(hdc, month, Color(s, MCSC_MONTHBK));
    const COLORREF text = Color(s, MCSC_TEXT);
    for (int c = 0; c < kColumns; ++c) {
        const RECT rc{l.x0 + c * l.cellW, l.titleH, l.x0 + (c + 1) * l.cellW, l.gridTop - 1};
        // The index is Sunday-based: with Monday first, column 0 is day 1 and column 6 wraps round
        // to (1 + 6) % 7 = 0, Sunday. Two letters are kept to fit the narrow cell.
        CString name(DayName((FirstColumnDay(s) + c) % 7));
        DrawTextIn(hdc, name.Left(2), rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE, text, CLR_NONE);
    }
    DrawHLine(hdc, l.x0, l.x0 + kColumns * l.cellW, l.gridTop - 2, GetSysColor(COLOR_BTNSHADOW));

    const long long start = GridStart(s);
    const long long today = TodayOf(s);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    for (int i = 0; i < kRows * kColumns; ++i) {
        const long long day = start + i;
        const CivilDate date = CivilFromDays(day);
        const RECT rc{l.x0 + (i % kColumns) * l.cellW, l.gridTop + (i / kColumns) * l.cellH,
            l.x0 + (i % kColumns + 1) * l.cellW, l.gridTop + (i / kColumns + 1) * l.cellH};
        const bool selected = day >= s.selStart && day <= s.selEnd;
        // Days of the neighbouring months, days outside the range and all days of a disabled
        // control share the trailing colour. A selected day replaces it below, whatever the reason
        // was.
        COLORREF ink = date.month == s.month && InRange(s, day) && enabled ? text : Color(s, MCSC_TRAILINGTEXT);
        if (selected) {
            FillSolid(hdc, rc, GetSysColor(COLOR_HIGHLIGHT));
            ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        // Framed after the selection's fill, which would otherwise cover the mark when today is
        // selected.
        if (day == today && !(Style(hwnd) & MCS_NOTODAYCIRCLE))
            FrameSolid(hdc, rc, RGB(0xC0, 0x40, 0x40));
        CString number;
        number.Format(L"%d", date.day);
        DrawTextIn(hdc, number, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE, ink, CLR_NONE);
    }
    if (l.todayH > 0) {
        const int top = l.gridTop + kRows * l.cellH;
        const RECT rc{l.x0, top, l.x0 + kColumns * l.cellW, top + l.todayH};
        DrawTextIn(hdc, L"Today: " + ShortDate(today), rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE, text, CLR_NONE);
    }
}

// ------------------------------------------------------------- selection
void FillSel(const MonthCalState& s, NMSELCHANGE& nm)
{
    nm.stSelStart = SystemTimeOfDay(s.selStart);
    nm.stSelEnd = SystemTimeOfDay(s.selEnd);
}

// Falls back to the parent when the picker's window no longer exists.
HWND NotifyTarget(HWND hwnd, const MonthCalState& s)
{
    return s.notify && IsWindow(s.notify) ? s.notify : GetParent(hwnd);
}

// Sends the current selection with the given code. The receiver runs before this returns and may
// destroy the calendar, so callers must look up the state again before using it. For the same
// reason the state is fetched here instead of being passed in.
void Notify(HWND hwnd, UINT code)
{
    MonthCalState* s = State(hwnd);
    if (s == nullptr)
        return;
    NMSELCHANGE nm{};
    FillSel(*s, nm);
    if (!s->notify) {
        SendNotify(hwnd, code, &nm.nmhdr);
        return;
    }
    // With a picker set, the receiver need not be the parent, so the header is filled in by hand
    // and sent directly.
    nm.nmhdr.hwndFrom = hwnd;
    nm.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    nm.nmhdr.code = code;
    if (HWND target = NotifyTarget(hwnd, *s))
        SendMessage(target, WM_NOTIFY, nm.nmhdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// Selects from the anchor to `to` (one day without MCS_MULTISELECT), at most
// the maximum count of days and within the range; MCN_SELCHANGE when it
// changed. False when the state went away meanwhile.
bool SelectTo(HWND hwnd, MonthCalState& s, long long to, bool extend)
{
    // Clamped before it may become the anchor, so that a plain selection cannot start outside the
    // range.
    to = ClampDay(s, to);
    // Moving the anchor along reduces the selection to one day. Without MCS_MULTISELECT this
    // happens even when the caller asks to extend.
    if (!extend || !Multi(hwnd))
        s.anchor = to;
    // The anchor itself counts as a day: with maxSel 7 and the anchor at 100, the other end may
    // lie from 94 to 106, so a request for 110 stops at 106.
    const long long span = s.maxSel - 1;
    if (to > s.anchor + span)
        to = s.anchor + span;
    if (to < s.anchor - span)
        to = s.anchor - span;
    s.cursor = to;
    const long long start = std::min(s.anchor, to);
    const long long end = std::max(s.anchor, to);
    // Nothing is sent when the range stays the same, so moving the mouse within one cell causes no
    // stream of notifications.
    if (start == s.selStart && end == s.selEnd)
        return true;
    s.selStart = start;
    s.selEnd = end;
    s.moved = true;
    InvalidateRect(hwnd, nullptr, FALSE);
    // The new range is stored first, because the receiver may ask for it. After this call s may be
    // gone, hence the return value compares addresses without reading through the reference.
    Notify(hwnd, MCN_SELCHANGE);
    return State(hwnd) == &s;
}

// Takes a day from a message's SYSTEMTIME; a null pointer or an invalid date gives false and
// leaves *day as it was. The three-argument ReadDay called by the CMonthCalCtrl members is a
// different overload.
bool ReadDay(const SYSTEMTIME* st, long long* day)
{
    if (st == nullptr || !IsValidDate(*st))
        return false;
    *day = DayOf(*st);
    return true;
}

// Moves the cursor end of the selection; with Shift the anchor stays and the range grows or
// shrinks, otherwise one day is selected. The target may overshoot the range, since SelectTo
// clamps it.
void OnKey(HWND hwnd, MonthCalState& s, WPARAM key)
{
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    long long to = s.cursor;
    const CivilDate date = CivilFromDays(to);
    // Keeps the day of the month where it can: 31 March 2023 minus one month has index 2023 * 12 +
    // 2 - 1 = 24277, which is February, and min(31, 28) gives the 28th.
    auto monthStep = [&](int months) {
        int index = date.year * 12 + (date.month - 1) + months;
        index = std::clamp(index, kFirstYear * 12, kLastYear * 12 + 11);
        const int year = index / 12;
        const int month = index % 12 + 1;
        return DaysFromCivil(year, month, std::min(date.day, DaysInMonth(year, month)));
    };
    switch (key) {
    case VK_LEFT: to -= 1; break;
    case VK_RIGHT: to += 1; break;
    case VK_UP: to -= 7; break;
    case VK_DOWN: to += 7; break;
    case VK_PRIOR: to = monthStep(-1); break;
    case VK_NEXT: to = monthStep(1); break;
    case VK_HOME: to = DaysFromCivil(date.year, date.month, 1); break;
    case VK_END: to = DaysFromCivil(date.year, date.month, DaysInMonth(date.year, date.month)); break;
    // Keys with no meaning here leave before anything is sent.
    default: return;
    }
    s.moved = false;
    // True also when the selection stayed the same, so in a calendar without a picker a key
    // stopped at the range's end still sends MCN_SELECT.
    if (!SelectTo(hwnd, s, to, shift))
        return;
    // Follows the cursor and not the requested day, because SelectTo may have stopped short of it.
    ShowMonthOf(hwnd, s, s.cursor);
    // A drop-down calendar is chosen from with Enter; the keys only move.
    if (!s.notify)
        Notify(hwnd, MCN_SELECT);
}

// A drop-down calendar asks its picker to close it (wParam: which one, so
// that a late request does not close the next).
void CloseIfDropDown(HWND hwnd, const MonthCalState& s)
{
    // Posted, not sent, so the calendar finishes the message it is handling before the picker acts
    // on the request.
    if (s.notify && IsWindow(s.notify))
        PostMessage(s.notify, DTM_CLOSEMONTHCAL, reinterpret_cast<WPARAM>(hwnd), 0);
}

} // namespace

// The window procedure. EnterControlProc supplies the state, or null with the result to return,
// and HandleSelfPaintedMessage gets the first chance at the message; what is left is handled here
// or goes to DefWindowProc. Whenever a call can run other code, such as a focus change, a capture
// change or a notification, s is fetched again or no longer used.
LRESULT MonthCalProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    MonthCalState* s = EnterControlProc<MonthCalState>(hwnd, msg, wParam, lParam, &result);
    if (s == nullptr || HandleSelfPaintedMessage(hwnd, msg, wParam, lParam, &result))
        return result;
    switch (msg) {
    case WM_PAINT: Paint(hwnd, *s); return 0;
    // Without this a dialog would take the arrow keys to move between its controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click; treating it as a press keeps
    // fast clicks on the arrows from being lost.
    case WM_LBUTTONDBLCLK: {
        if (!IsWindowEnabled(hwnd))
            return 0;
        // Taking the focus notifies other windows, so the state is handed back anew and may be
        // null.
        if ((s = TakeFocusOnPress<MonthCalState>(hwnd)) == nullptr)
            return 0;
        long long day = 0;
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        switch (HitTest(hwnd, *s, pt, &day)) {
        // Browsing changes only the month shown, so no notification is sent.
        case Hit::Prev: StepMonths(hwnd, *s, -(s->monthDelta > 0 ? s->monthDelta : 1)); break;
        case Hit::Next: StepMonths(hwnd, *s, s->monthDelta > 0 ? s->monthDelta : 1); break;
        case Hit::Today: {
            const long long today = TodayOf(*s);
            // A today outside the selectable range is ignored instead of being clamped to some
            // other day.
            if (!InRange(*s, today))
                break;
            if (!SelectTo(hwnd, *s, today, false))
                return 0;
            ShowMonthOf(hwnd, *s, today);
            // Comes last because the receiver may destroy the calendar. Here the choice is
            // complete on the press; no drag is started.
            Notify(hwnd, MCN_SELECT);
            break;
        }
        case Hit::Day:
            if (!InRange(*s, day))
                break;
            s->moved = false;
            // From here the button-up finishes the choice. The capture brings that message here
            // even when the button is released outside the window.
            s->dragging = true;
            SetCapture(hwnd);
            if ((s = State(hwnd)) != nullptr)
                SelectTo(hwnd, *s, day, (wParam & MK_SHIFT) != 0);
            break;
        case Hit::None: break;
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        // Extends from the day pressed; without MCS_MULTISELECT the single selected day follows
        // the mouse instead. Points off the grid leave the selection as it is.
        if (s->dragging) {
            long long day = 0;
            const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // Past the range's end the selection stops at it.
            if (HitTest(hwnd, *s, pt, &day) == Hit::Day)
                SelectTo(hwnd, *s, day, true);
        }
        return 0;
    case WM_LBUTTONUP:
        if (s->dragging) {
            // Cleared before the capture is released, so the WM_CAPTURECHANGED that follows finds
            // the drag already over.
            s->dragging = false;
            if (GetCapture() == hwnd)
                ReleaseCapture();
            if ((s = State(hwnd)) == nullptr)
                return 0;
            // A click on a neighbour's day brings up its month.
            ShowMonthOf(hwnd, *s, s->cursor);
            // MCN_SELCHANGE reported the steps during the drag; this reports the finished choice,
            // once for each press on a day.
            Notify(hwnd, MCN_SELECT);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // When another window takes the capture the drag is dropped, and a later button-up sends
        // no MCN_SELECT. The days selected so far stay selected.
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            s->dragging = false;
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            CloseIfDropDown(hwnd, *s);
            return 0;
        }
        // In a calendar without a picker, Enter goes on to OnKey, which ignores it.
        if (wParam == VK_RETURN && s->notify) {
            Notify(hwnd, MCN_SELECT);
            return 0;
        }
        OnKey(hwnd, *s, wParam);
        return 0;
    // A click elsewhere takes the focus away and so closes a drop-down calendar; without a picker
    // nothing happens.
    case WM_KILLFOCUS:
        CloseIfDropDown(hwnd, *s);
        return 0;
    case kMcmSetNotifyWindow: s->notify = reinterpret_cast<HWND>(wParam); return 0;

    case MCM_GETMINREQRECT: {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        if (rc == nullptr)
            return FALSE;
        const SIZE size = MinimumSize(hwnd);
        *rc = RECT{0, 0, size.cx, size.cy};
        return TRUE;
    }
    // For single selection only; with MCS_MULTISELECT the caller gets FALSE and has to use
    // MCM_GETSELRANGE.
    case MCM_GETCURSEL: {
        auto* st = reinterpret_cast<SYSTEMTIME*>(lParam);
        if (st == nullptr || Multi(hwnd))
            return FALSE;
        *st = SystemTimeOfDay(s->selStart);
        return TRUE;
    }
    case MCM_SETCURSEL: {
        long long day = 0;
        // A day outside the range is refused, unlike one chosen by mouse or keys, which is
        // clamped.
        if (Multi(hwnd) || !ReadDay(reinterpret_cast<const SYSTEMTIME*>(lParam), &day) || !InRange(*s, day))
            return FALSE;
        // All four move together, so the next key or Shift-click starts from the new day. A
        // selection set by message sends no notification.
        s->selStart = s->selEnd = s->anchor = s->cursor = day;
        ShowMonthOf(hwnd, *s, day);
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    }
    case MCM_GETMAXSELCOUNT: return s->maxSel;
    case MCM_SETMAXSELCOUNT: {
        const int count = static_cast<int>(wParam);
        if (!Multi(hwnd) || count < 1)
            return FALSE;
        s->maxSel = count;
        // Too long a selection keeps its start and loses days at the end: days 10 to 16 with a new
        // maximum of 3 become 10 to 12. Anchor and cursor follow, so they still match the ends.
        if (s->selEnd - s->selStart + 1 > count) {
            s->selEnd = s->selStart + count - 1;
            s->anchor = s->selStart;
            s->cursor = s->selEnd;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return TRUE;
    }
    case MCM_GETSELRANGE: {
        auto* st = reinterpret_cast<SYSTEMTIME*>(lParam);
        if (st == nullptr || !Multi(hwnd))
            return FALSE;
        st[0] = SystemTimeOfDay(s->selStart);
        st[1] = SystemTimeOfDay(s->selEnd);
        return TRUE;
    }
    case MCM_SETSELRANGE: {
        const auto* st = reinterpret_cast<const SYSTEMTIME*>(lParam);
        long long first = 0, last = 0;
        // The null test has to come before st[0] and st[1] are read. Both ends count, so 10 to 16
        // is 16 - 10 + 1 = 7 days, and any failed check leaves the old selection in place.
        if (!Multi(hwnd) || st == nullptr || !ReadDay(&st[0], &first) || !ReadDay(&st[1], &last) || last < first
            || last - first + 1 > s->maxSel || !InRange(*s, first) || !InRange(*s, last))
            return FALSE;
        s->selStart = s->anchor = first;
        s->selEnd = s->cursor = last;
        // A range across several months is shown from its first day on.
        ShowMonthOf(hwnd, *s, first);
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    }
    // Gives the limits of the month shown, or with GMR_DAYSTATE those of the whole grid including
    // the neighbours' days. The count is returned even when there is no buffer.
    case MCM_GETMONTHRANGE: {
        auto* st = reinterpret_cast<SYSTEMTIME*>(lParam);
        const long long first = DaysFromCivil(s->year, s->month, 1);
        const long long last = DaysFromCivil(s->year, s->month, DaysInMonth(s->year, s->month));
        if (wParam == GMR_DAYSTATE) {
            const long long start = GridStart(*s);
            const long long end = start + kRows * kColumns - 1;
            if (st) {
                st[0] = SystemTimeOfDay(start);
                st[1] = SystemTimeOfDay(end);
            }
            // Counts the months the grid touches. A 31-day month with three leading days gives 3,
            // since the grid ends 38 days after the first; a month that begins in the first column
            // gives 2.
            return 1 + (start < first ? 1 : 0) + (end > last ? 1 : 0);
        }
        if (st) {
            st[0] = SystemTimeOfDay(first);
            st[1] = SystemTimeOfDay(last);
        }
        return 1;
    }
    case MCM_SETCOLOR: {
        const int region = static_cast<int>(wParam);
        if (region < 0 || region >= 6)
            return static_cast<LRESULT>(CLR_INVALID);
        // The previous colour is the one in effect, so a region that was never set reports its
        // system colour and not CLR_DEFAULT. Storing CLR_DEFAULT returns the region to the system
        // colour.
        const COLORREF old = Color(*s, region);
        s->colors[region] = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return static_cast<LRESULT>(old);
    }
    case MCM_GETCOLOR: return static_cast<LRESULT>(Color(*s, static_cast<int>(wParam)));
    // A null or invalid date is not an error here: it removes the fixed day and goes back to the
    // clock.
    case MCM_SETTODAY: {
        long long day = 0;
        if (ReadDay(reinterpret_cast<const SYSTEMTIME*>(lParam), &day))
            s->today = day;
        else
            s->today.reset();
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case MCM_GETTODAY: {
        auto* st = reinterpret_cast<SYSTEMTIME*>(lParam);
        if (st == nullptr)
            return FALSE;
        *st = SystemTimeOfDay(TodayOf(*s));
        return TRUE;
    }
    // Answers with the previous setting, day in the low word and flag in the high word, so it is
    // packed before the change. A day outside 0 to 6 restores Sunday and clears the flag.
    case MCM_SETFIRSTDAYOFWEEK: {
        const LRESULT old = MAKELONG(static_cast<WORD>(s->firstDay), s->firstDaySet ? 1 : 0);
        const int day = static_cast<int>(lParam);
        if (day >= 0 && day < 7) {
            s->firstDay = day;
            s->firstDaySet = true;
        } else {
            s->firstDay = 6;
            s->firstDaySet = false;
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        return old;
    }
    case MCM_GETFIRSTDAYOFWEEK: return MAKELONG(static_cast<WORD>(s->firstDay), s->firstDaySet ? 1 : 0);
    // Replaces both bounds at once: a bound whose flag is missing is removed, not kept. The checks
    // all come before the first assignment, so a refused call leaves the old range intact. Equal
    // bounds are allowed and leave one selectable day.
    case MCM_SETRANGE: {
        const auto* st = reinterpret_cast<const SYSTEMTIME*>(lParam);
        long long first = 0, last = 0;
        const bool hasMin = (wParam & GDTR_MIN) != 0;
        const bool hasMax = (wParam & GDTR_MAX) != 0;
        if ((hasMin || hasMax) && st == nullptr)
            return FALSE;
        if ((hasMin && !ReadDay(&st[0], &first)) || (hasMax && !ReadDay(&st[1], &last))
            || (hasMin && hasMax && last < first))
            return FALSE;
        s->minDay = hasMin ? std::optional<long long>(first) : std::nullopt;
        s->maxDay = hasMax ? std::optional<long long>(last) : std::nullopt;
        // A selection outside the new range is brought into it.
        const long long length = s->selEnd - s->selStart;
        // The selection is shifted with its length and then cut at the far end: days 10 to 14 with
        // a new minimum of 12 become 12 to 16, or 12 to 15 if the maximum is 15. The length has to
        // be taken before selStart changes. No notification is sent.
        s->selStart = ClampDay(*s, s->selStart);
        s->selEnd = ClampDay(*s, s->selStart + length);
        s->anchor = s->selStart;
        s->cursor = s->selEnd;
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    }
    case MCM_GETRANGE: {
        auto* st = reinterpret_cast<SYSTEMTIME*>(lParam);
        DWORD flags = 0;
        // Cleared first, so the slot of a bound that is not set reads as zeros; the returned flags
        // say which slots count. Without a buffer the flags are still returned.
        if (st)
            st[0] = st[1] = SYSTEMTIME{};
        if (s->minDay) {
            flags |= GDTR_MIN;
            if (st)
                st[0] = SystemTimeOfDay(*s->minDay);
        }
        if (s->maxDay) {
            flags |= GDTR_MAX;
            if (st)
                st[1] = SystemTimeOfDay(*s->maxDay);
        }
        return flags;
    }
    case MCM_SETMONTHDELTA: {
        const int old = s->monthDelta;
        // Negative values become 0, which stands for the default step of one month.
        s->monthDelta = std::max(0, static_cast<int>(wParam));
        return old;
    }
    case MCM_GETMONTHDELTA: return s->monthDelta > 0 ? s->monthDelta : 1;
    case MCM_HITTEST: {
        auto* info = reinterpret_cast<MCHITTESTINFO*>(lParam);
        if (info == nullptr)
            return static_cast<LRESULT>(-1);
        long long day = 0;
        // Cleared beforehand because only a hit on a day fills in a date.
        info->st = SYSTEMTIME{};
        switch (HitTest(hwnd, *s, info->pt, &day)) {
        case Hit::Prev: info->uHit = MCHT_TITLEBTNPREV; break;
        case Hit::Next: info->uHit = MCHT_TITLEBTNNEXT; break;
        case Hit::Today: info->uHit = MCHT_TODAYLINK; break;
        case Hit::Day: {
            info->st = SystemTimeOfDay(day);
            const CivilDate date = CivilFromDays(day);
            // Year and month make one number that compares across year ends: with January 2024
            // shown (24289), a cell of December 2023 has 24288 and counts as the previous month.
            const int shown = s->year * 12 + s->month;
            const int at = date.year * 12 + date.month;
            info->uHit = at < shown ? MCHT_CALENDARDATEPREV : at > shown ? MCHT_CALENDARDATENEXT : MCHT_CALENDARDATE;
            break;
        }
        case Hit::None: {
            const Layout l = LayoutOf(hwnd);
            // HitTest gives None for the space between the arrows too; the height tells that title
            // area from the rest.
            info->uHit = info->pt.y >= 0 && info->pt.y < l.titleH ? MCHT_TITLEBK : MCHT_NOWHERE;
            break;
        }
        }
        return static_cast<LRESULT>(info->uHit);
    }
    default: break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace qel::gui::detail

namespace qel::gui {
// Registers the window class on the first call and returns at once on later ones. Creation depends
// on it, so Create calls it first.
void EnsureMonthCalClass()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    EnsureCommonControls();
    WNDCLASSEX wc{};
    wc.cbSize = sizeof(wc);
    // CS_DBLCLKS makes the window receive WM_LBUTTONDBLCLK, which the window procedure handles as
    // another press.
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = &detail::MonthCalProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A class may name a system colour in place of a brush; Windows expects the colour's index
    // plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = MONTHCAL_CLASS;
    RegisterClassEx(&wc);
}
} // namespace qel::gui

// -------------------------------------------------------------- CMonthCalCtrl
using namespace qel::gui::detail;

IMPLEMENT_DYNAMIC(CMonthCalCtrl, CWnd)

BOOL CMonthCalCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    qel::gui::EnsureMonthCalClass();
    // A popup calendar must not also be a child window, as the two styles exclude each other.
    if (!(dwStyle & WS_POPUP))
        dwStyle |= WS_CHILD;
    return CWnd::CreateEx(0, MONTHCAL_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

// Creates a calendar of just the size it needs. That size depends on the window's own font and
// style, so the window is first made 1 by 1, then asked for its minimum, and then resized without
// moving it.
BOOL CMonthCalCtrl::Create(DWORD dwStyle, const POINT& pt, CWnd* pParentWnd, UINT nID)
{
    if (!Create(dwStyle, RECT{pt.x, pt.y, pt.x + 1, pt.y + 1}, pParentWnd, nID))
        return FALSE;
    RECT rc{};
    GetMinReqRect(&rc);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

BOOL CMonthCalCtrl::GetMinReqRect(RECT* pRect) const
{
    return static_cast<BOOL>(SendMessage(MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(pRect)));
}

// The old value comes back as stored, 0 for the default, while GetMonthDelta reports that default
// as 1.
int CMonthCalCtrl::SetMonthDelta(int iDelta) { return static_cast<int>(SendMessage(MCM_SETMONTHDELTA, static_cast<WPARAM>(iDelta))); }
int CMonthCalCtrl::GetMonthDelta() const { return static_cast<int>(SendMessage(MCM_GETMONTHDELTA)); }

// Reports TRUE for every day number; one outside 0 to 6 goes back to Sunday. *lpnOld receives the
// day alone, without the flag in the high word.
BOOL CMonthCalCtrl::SetFirstDayOfWeek(int iDay, int* lpnOld)
{
    const LRESULT old = SendMessage(MCM_SETFIRSTDAYOFWEEK, 0, iDay);
    if (lpnOld)
        *lpnOld = LOWORD(old);
    return TRUE;
}

int CMonthCalCtrl::GetFirstDayOfWeek(BOOL* pbLocal) const
{
    const LRESULT value = SendMessage(MCM_GETFIRSTDAYOFWEEK);
    // The high word is 0 as long as no first day has been set explicitly.
    if (pbLocal)
        *pbLocal = HIWORD(value) == 0;
    return LOWORD(value);
}

COLORREF CMonthCalCtrl::GetColor(int nRegion) const { return static_cast<COLORREF>(SendMessage(MCM_GETCOLOR, static_cast<WPARAM>(nRegion))); }

COLORREF CMonthCalCtrl::SetColor(int nRegion, COLORREF ref)
{
    return static_cast<COLORREF>(SendMessage(MCM_SETCOLOR, static_cast<WPARAM>(nRegion), static_cast<LPARAM>(ref)));
}

BOOL CMonthCalCtrl::SetToday(const COleDateTime& refDateTime)
{
    // The answer is not passed on, so the caller gets TRUE whatever date was given.
    SendDay(m_hWnd, MCM_SETTODAY, refDateTime);
    return TRUE;
}

BOOL CMonthCalCtrl::SetToday(const CTime* pDateTime)
{
    // The cast chooses the SYSTEMTIME overload; a bare nullptr would fit both pointer overloads
    // and not compile.
    if (pDateTime == nullptr)
        return SetToday(static_cast<LPSYSTEMTIME>(nullptr));
    SendDay(m_hWnd, MCM_SETTODAY, *pDateTime);
    return TRUE;
}

// A null pointer goes back to the clock's today.
BOOL CMonthCalCtrl::SetToday(const LPSYSTEMTIME pDateTime)
{
    SendMessage(MCM_SETTODAY, 0, reinterpret_cast<LPARAM>(pDateTime));
    return TRUE;
}

BOOL CMonthCalCtrl::GetToday(COleDateTime& refDateTime) const { return ReadDay(m_hWnd, MCM_GETTODAY, refDateTime); }
BOOL CMonthCalCtrl::GetToday(CTime& refDateTime) const { return ReadDay(m_hWnd, MCM_GETTODAY, refDateTime); }
// The pointer is tested before it is dereferenced, so null gives FALSE and no message is sent.
BOOL CMonthCalCtrl::GetToday(LPSYSTEMTIME pDateTime) const { return pDateTime && ReadDay(m_hWnd, MCM_GETTODAY, *pDateTime); }
BOOL CMonthCalCtrl::GetCurSel(COleDateTime& refDateTime) const { return ReadDay(m_hWnd, MCM_GETCURSEL, refDateTime); }
BOOL CMonthCalCtrl::GetCurSel(CTime& refDateTime) const { return ReadDay(m_hWnd, MCM_GETCURSEL, refDateTime); }
BOOL CMonthCalCtrl::GetCurSel(LPSYSTEMTIME pDateTime) const { return pDateTime && ReadDay(m_hWnd, MCM_GETCURSEL, *pDateTime); }
BOOL CMonthCalCtrl::SetCurSel(const COleDateTime& refDateTime) { return SendDay(m_hWnd, MCM_SETCURSEL, refDateTime); }
BOOL CMonthCalCtrl::SetCurSel(const CTime& refDateTime) { return SendDay(m_hWnd, MCM_SETCURSEL, refDateTime); }
// Null is refused here, whereas SetToday gives it a meaning.
BOOL CMonthCalCtrl::SetCurSel(const LPSYSTEMTIME pDateTime) { return pDateTime && SendDay(m_hWnd, MCM_SETCURSEL, *pDateTime); }

// FALSE without MCS_MULTISELECT or for a count below 1. Lowering the count may shorten the current
// selection.
BOOL CMonthCalCtrl::SetMaxSelCount(int nMax) { return static_cast<BOOL>(SendMessage(MCM_SETMAXSELCOUNT, static_cast<WPARAM>(nMax))); }
int CMonthCalCtrl::GetMaxSelCount() const { return static_cast<int>(SendMessage(MCM_GETMAXSELCOUNT)); }

// The three overloads differ only in the date type; the message refuses a calendar without
// MCS_MULTISELECT.
BOOL CMonthCalCtrl::GetSelRange(COleDateTime& refMinRange, COleDateTime& refMaxRange) const
{
    return ReadDays(m_hWnd, MCM_GETSELRANGE, refMinRange, refMaxRange);
}

BOOL CMonthCalCtrl::GetSelRange(CTime& refMinRange, CTime& refMaxRange) const
{
    return ReadDays(m_hWnd, MCM_GETSELRANGE, refMinRange, refMaxRange);
}

BOOL CMonthCalCtrl::GetSelRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const
{
    return pMinRange && pMaxRange && ReadDays(m_hWnd, MCM_GETSELRANGE, *pMinRange, *pMaxRange);
}

// The earlier date goes first: the message refuses a reversed range, one longer than the maximum
// count and one reaching outside the selectable range.
BOOL CMonthCalCtrl::SetSelRange(const COleDateTime& pMinRange, const COleDateTime& pMaxRange)
{
    return SendDays(m_hWnd, MCM_SETSELRANGE, pMinRange, pMaxRange);
}

BOOL CMonthCalCtrl::SetSelRange(const CTime& pMinRange, const CTime& pMaxRange)
{
    return SendDays(m_hWnd, MCM_SETSELRANGE, pMinRange, pMaxRange);
}

BOOL CMonthCalCtrl::SetSelRange(const LPSYSTEMTIME pMinRange, const LPSYSTEMTIME pMaxRange)
{
    return pMinRange && pMaxRange && SendDays(m_hWnd, MCM_SETSELRANGE, *pMinRange, *pMaxRange);
}

// A change of range can also move the current selection, as the message brings it inside the new
// bounds.
BOOL CMonthCalCtrl::SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange)
{
    return SendRange(m_hWnd, MCM_SETRANGE, pMinRange, pMaxRange);
}

BOOL CMonthCalCtrl::SetRange(const CTime* pMinRange, const CTime* pMaxRange)
{
    return SendRange(m_hWnd, MCM_SETRANGE, pMinRange, pMaxRange);
}

BOOL CMonthCalCtrl::SetRange(const LPSYSTEMTIME pMinRange, const LPSYSTEMTIME pMaxRange)
{
    return SendRange<SYSTEMTIME>(m_hWnd, MCM_SETRANGE, pMinRange, pMaxRange);
}

// The message reports by flags which bounds are set, and a missing bound has a zeroed date.
DWORD CMonthCalCtrl::GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const
{
    return ReadRange(m_hWnd, MCM_GETRANGE, pMinRange, pMaxRange);
}

DWORD CMonthCalCtrl::GetRange(CTime* pMinRange, CTime* pMaxRange) const
{
    return ReadRange(m_hWnd, MCM_GETRANGE, pMinRange, pMaxRange);
}

DWORD CMonthCalCtrl::GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const
{
    return ReadRange<SYSTEMTIME>(m_hWnd, MCM_GETRANGE, pMinRange, pMaxRange);
}

int CMonthCalCtrl::GetMonthRange(COleDateTime& refMinRange, COleDateTime& refMaxRange, DWORD dwFlags) const
{
    SYSTEMTIME st[2] = {};
    // The SYSTEMTIME pointers select the other overload, which sends the message; this one only
    // converts the two dates.
    const int months = GetMonthRange(&st[0], &st[1], dwFlags);
    FromSystemTime(st[0], refMinRange);
    FromSystemTime(st[1], refMaxRange);
    return months;
}

DWORD CMonthCalCtrl::HitTest(PMCHITTESTINFO pMCHitTest)
{
    if (pMCHitTest == nullptr)
        return static_cast<DWORD>(-1);
    // Filled in here, so callers need to set only the point. The message writes the part and the
    // date into the same structure and also returns the part.
    pMCHitTest->cbSize = sizeof(MCHITTESTINFO);
    return static_cast<DWORD>(SendMessage(MCM_HITTEST, 0, reinterpret_cast<LPARAM>(pMCHitTest)));
}

int CMonthCalCtrl::GetMonthRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange, DWORD dwFlags) const
{
    // The message writes two adjacent SYSTEMTIMEs, while the caller's pointers may be unrelated or
    // null. The dates therefore go through a local pair and are copied out singly.
    SYSTEMTIME st[2] = {};
    const int months = static_cast<int>(SendMessage(MCM_GETMONTHRANGE, dwFlags, reinterpret_cast<LPARAM>(st)));
    if (pMinRange)
        *pMinRange = st[0];
    if (pMaxRange)
        *pMaxRange = st[1];
    return months;
}
