// The date-time picker ("SysDateTimePick32") and CDateTimeCtrl over it.
#include "Platform/Gui/DateTimeCtrl.h"

#include "Platform/Gui/detail/CalendarDays.h"
#include "Platform/Gui/detail/CommonControlHost.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/GdiObject.h"

#include <cwctype>
#include <optional>

namespace qel::gui::detail {
namespace {

// ------------------------------------------------------------- the value
struct Value {
    // The defaults alone are a valid date. A DateTimeState replaces them with the local time by
    // way of Now, so they show only where a Value is made without arguments.
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Puts date and time on one line of seconds so that limits can be compared as plain numbers.
    // The result is negative for days that DaysFromCivil counts below zero, and FromSeconds is the
    // inverse.
    long long Seconds() const
    {
        return DaysFromCivil(year, month, day) * 86400LL + hour * 3600LL + minute * 60LL + second;
    }
    static Value FromSeconds(long long total)
    {
        long long days = total / 86400;
        long long rest = total % 86400;
        // Division in C++ rounds toward zero, so a negative total leaves a negative remainder. For
        // total -1, days is 0 and rest is -1; the correction gives rest 86399 and days -1, which
        // is 23:59:59 of the day before day zero.
        if (rest < 0) {
            rest += 86400;
            --days;
        }
        const CivilDate date = CivilFromDays(days);
        return Value{date.year, date.month, date.day, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60)};
    }
    // Compares field by field. UserSet and OnCalendarNotify rely on it to keep an unchanged value
    // from being reported to the parent.
    bool operator==(const Value&) const = default;
};

// Gate for times that come from outside: DTM_SETSYSTEMTIME and SetRange test with it before they
// call ValueOf, which converts without checking. Milliseconds are checked here although Value has
// no place for them.
bool IsValid(const SYSTEMTIME& st)
{
    return IsValidDate(st) && st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60 && st.wMilliseconds < 1000;
}

Value ValueOf(const SYSTEMTIME& st)
{
    return Value{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
}

// Takes the date part from SystemTimeOfDay and then adds the time of day. A time that goes through
// Value and back is therefore cut to whole seconds.
SYSTEMTIME SystemTimeOf(const Value& v)
{
    SYSTEMTIME st = SystemTimeOfDay(DaysFromCivil(v.year, v.month, v.day));
    st.wHour = static_cast<WORD>(v.hour);
    st.wMinute = static_cast<WORD>(v.minute);
    st.wSecond = static_cast<WORD>(v.second);
    return st;
}

Value Now()
{
    SYSTEMTIME st{};
    GetLocalTime(&st);
    return ValueOf(st);
}

// ------------------------------------------------------------ the format
enum class Field { Literal, Day, DayName, Month, MonthName, Year, Hour12, Hour24, Minute, Second, AmPm };

// One piece of the parsed picture. The width is the number of repeated letters and picks the form
// in FieldText; it stays 0 for a literal, whose characters are gathered in text.
struct Token {
    Field field = Field::Literal;
    int width = 0;
    CString text; // of a literal
};

// Picture letters repeat to choose the form (d, dd, ddd, dddd ...); text in
// single quotes stands as it is, '' being a quote; other characters too.
std::vector<Token> ParseFormat(const CString& format)
{
    std::vector<Token> tokens;
    // Appends to the literal at the end of the list, or starts one. Neighbouring literal
    // characters thus share one token: "M/d/yyyy" becomes Month, "/", Day, "/", Year, five tokens
    // in all.
    auto literal = [&](wchar_t c) {
        if (tokens.empty() || tokens.back().field != Field::Literal)
            tokens.push_back(Token{});
        tokens.back().text += c;
    };
    const int n = format.GetLength();
    for (int i = 0; i < n;) {
        const wchar_t c = format[i];
        if (c == L'\'') {
            ++i;
            // An opening quote followed at once by another is a quote character and opens no
            // quoted text. This has to be tested before the loop below, which would otherwise take
            // the second quote as the closing one.
            if (i < n && format[i] == L'\'') {
                literal(L'\'');
                ++i;
                continue;
            }
            // Copies up to the closing quote, where a doubled quote inside stands for one. Without
            // a closing quote the rest of the picture is taken as literal text.
            while (i < n) {
                if (format[i] == L'\'') {
                    if (i + 1 < n && format[i + 1] == L'\'') {
                        literal(L'\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                literal(format[i++]);
            }
            continue;
        }
        int run = 1;
        // Counts equal letters so that one token covers the whole run, for example "MMMM" as a
        // single MonthName of width 4.
        while (i + run < n && format[i + run] == c)
            ++run;
        Token t;
        t.width = run;
        switch (c) {
        case L'd': t.field = run >= 3 ? Field::DayName : Field::Day; break;
        case L'M': t.field = run >= 3 ? Field::MonthName : Field::Month; break;
        case L'y': t.field = Field::Year; break;
        case L'h': t.field = Field::Hour12; break;
        case L'H': t.field = Field::Hour24; break;
        case L'm': t.field = Field::Minute; break;
        case L's': t.field = Field::Second; break;
        case L't': t.field = Field::AmPm; break;
        // Characters with no meaning in a picture go through literal one by one, so they join a
        // literal before them. The continue belongs to the outer loop and skips the push_back
        // below the switch.
        default:
            for (int k = 0; k < run; ++k)
                literal(c);
            i += run;
            continue;
        }
        tokens.push_back(t);
        i += run;
    }
    return tokens;
}

// Renders one token from the value. Painting, hit testing and the window text all come through
// here, so the widths measured in Pieces match what is drawn and what WM_GETTEXT returns.
CString FieldText(const Token& t, const Value& v)
{
    CString text;
    switch (t.field) {
    case Field::Literal: return t.text;
    case Field::Day: text.Format(t.width >= 2 ? L"%02d" : L"%d", v.day); break;
    case Field::DayName: {
        text = DayName(DayOfWeek(DaysFromCivil(v.year, v.month, v.day)));
        if (t.width == 3)
            text = text.Left(3);
        break;
    }
    case Field::Month: text.Format(t.width >= 2 ? L"%02d" : L"%d", v.month); break;
    case Field::MonthName:
        text = MonthName(v.month);
        if (t.width == 3)
            text = text.Left(3);
        break;
    // Width 1 shows the last digit, width 2 the last two digits, and any other width the full
    // year: 2007 gives "7", "07" and "2007".
    case Field::Year:
        if (t.width == 1)
            text.Format(L"%d", v.year % 10);
        else if (t.width == 2)
            text.Format(L"%02d", v.year % 100);
        else
            text.Format(L"%d", v.year);
        break;
    // Hours 0 and 12 both show as 12, the rest as the remainder: 0 gives 12, 13 gives 1, 23 gives
    // 11.
    case Field::Hour12: text.Format(t.width >= 2 ? L"%02d" : L"%d", v.hour % 12 == 0 ? 12 : v.hour % 12); break;
    case Field::Hour24: text.Format(t.width >= 2 ? L"%02d" : L"%d", v.hour); break;
    case Field::Minute: text.Format(t.width >= 2 ? L"%02d" : L"%d", v.minute); break;
    case Field::Second: text.Format(t.width >= 2 ? L"%02d" : L"%d", v.second); break;
    case Field::AmPm:
        text = v.hour < 12 ? L"AM" : L"PM";
        if (t.width == 1)
            text = text.Left(1);
        break;
    }
    return text;
}

// Brings a value back into low..high, both ends included. The added span makes up for the negative
// remainder of C++: for days 1 to 31, 32 gives 1, and 0 gives (-1 + 31) % 31 = 30, so 31.
int Wrap(int value, int low, int high)
{
    const int span = high - low + 1;
    return low + ((value - low) % span + span) % span;
}

// Must follow each change of month or year, because the day may not exist in the new month: 31
// January moved to February becomes the 28th, or the 29th in a leap year.
void ClampDay(Value& v) { v.day = std::min(v.day, DaysInMonth(v.year, v.month)); }

// Up and Down: the field steps and wraps within itself, the others stay.
Value StepField(Field field, Value v, int delta)
{
    // Returns a changed copy and leaves range and notification to UserSet. A day name steps the
    // day of the month, as the day number does, and wraps inside that month.
    switch (field) {
    case Field::Day:
    case Field::DayName: v.day = Wrap(v.day + delta, 1, DaysInMonth(v.year, v.month)); break;
    case Field::Month:
    case Field::MonthName:
        // The year does not follow the wrap: December plus one is January of the same year.
        v.month = Wrap(v.month + delta, 1, 12);
        ClampDay(v);
        break;
    case Field::Year:
        // The year is the one field that stops at its ends instead of wrapping.
        v.year = std::clamp(v.year + delta, kFirstYear, kLastYear);
        ClampDay(v);
        break;
    // Keeps the half of the day and wraps the hour within it: 23 plus one is 12 + Wrap(12, 0, 11)
    // = 12, so 11 PM is followed by 12 PM and not by midnight.
    case Field::Hour12: v.hour = v.hour / 12 * 12 + Wrap(v.hour % 12 + delta, 0, 11); break;
    case Field::Hour24: v.hour = Wrap(v.hour + delta, 0, 23); break;
    case Field::Minute: v.minute = Wrap(v.minute + delta, 0, 59); break;
    case Field::Second: v.second = Wrap(v.second + delta, 0, 59); break;
    // There are just two values, so the direction does not matter: twelve hours are added and the
    // day wraps, 9 to 21 and 21 to 9.
    case Field::AmPm: v.hour = (v.hour + 12) % 24; break;
    case Field::Literal: break;
    }
    return v;
}

// Home and End: the field's first or last value.
Value EndOfField(Field field, Value v, bool last)
{
    switch (field) {
    case Field::Day:
    case Field::DayName: v.day = last ? DaysInMonth(v.year, v.month) : 1; break;
    case Field::Month:
    case Field::MonthName:
        v.month = last ? 12 : 1;
        ClampDay(v);
        break;
    // The first hour of a half is the one shown as 12 and the last is 11, so Home goes to 0 or 12
    // and End to 11 or 23.
    case Field::Hour12: v.hour = v.hour / 12 * 12 + (last ? 11 : 0); break;
    case Field::Hour24: v.hour = last ? 23 : 0; break;
    case Field::Minute: v.minute = last ? 59 : 0; break;
    case Field::Second: v.second = last ? 59 : 0; break;
    case Field::AmPm: v.hour = v.hour % 12 + (last ? 12 : 0); break;
    // Home and End leave a year as it is, and UserSet then sees no change and reports nothing.
    case Field::Year:
    case Field::Literal: break;
    }
    return v;
}

// The typed digits hold at most four.
int DigitsValue(const CString& digits)
{
    int value = 0;
    for (int i = 0; i < digits.GetLength(); ++i)
        value = value * 10 + (digits[i] - L'0');
    return value;
}

// The fields that TypeDigit accepts. Names and the AM/PM mark are changed by the arrow keys, and
// the latter by letters in OnChar as well.
bool TakesDigits(Field field)
{
    return field != Field::Literal && field != Field::DayName && field != Field::MonthName && field != Field::AmPm;
}

// ------------------------------------------------------------- the state
struct DateTimeState : ControlState {
    // Stays set while hasValue is false, so that ticking the check box again brings back the date
    // and time shown before.
    Value value = Now();
    bool hasValue = true;      // the check box of DTS_SHOWNONE
    CString format;            // SetFormat's; empty: the style's
    // Rebuilt by ApplyFormat. The index in selected refers to this list, so both have to change
    // together.
    std::vector<Token> tokens;
    // It is -1 when the format has no editable field. Code that indexes tokens with it asks
    // IsEditable first.
    int selected = -1;         // token with the selection
    // May be left filled after a field is complete; the next digit then joins it or starts anew in
    // TypeDigit. It has to be emptied when the value changes by other means, or a later digit
    // would join old ones.
    CString typed;             // digits typed into the selected field
    // The limits are in the scale of Value::Seconds and include the time of day. An empty limit
    // leaves that side open.
    std::optional<long long> minimum;
    std::optional<long long> maximum;
    // Non-null only while the calendar is dropped down. The picker creates and destroys this
    // window.
    HWND calendar = nullptr;
    // Colours and font are kept here because the calendar window is made anew for each drop-down.
    // CLR_DEFAULT means that nothing is sent to it for that entry.
    COLORREF mcColors[6] = {CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT};
    HFONT mcFont = nullptr;
    bool focused = false;
};

DateTimeState* State(HWND hwnd) { return StateOf<DateTimeState>(hwnd); }
DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }

CString StyleFormat(DWORD style)
{
    // The mask of the century format shares its bits with the time and long date formats, so it
    // must be compared as a whole and come first; a test of single bits would take it for a time
    // format.
    if ((style & DTS_SHORTDATECENTURYFORMAT) == DTS_SHORTDATECENTURYFORMAT)
        return L"M/d/yyyy";
    if (style & 0x0008) // the bit of DTS_TIMEFORMAT that is not DTS_UPDOWN
        return L"h:mm:ss tt";
    if (style & DTS_LONGDATEFORMAT)
        return L"dddd, MMMM d, yyyy";
    return L"M/d/yyyy";
}

// The common guard for field indexes: it accepts any integer, -1 and past the end included, and is
// true only for a token that is not literal text.
bool IsEditable(const DateTimeState& s, int index)
{
    return index >= 0 && index < static_cast<int>(s.tokens.size()) && s.tokens[static_cast<std::size_t>(index)].field != Field::Literal;
}

int FirstField(const DateTimeState& s)
{
    for (int i = 0; i < static_cast<int>(s.tokens.size()); ++i)
        if (IsEditable(s, i))
            return i;
    return -1;
}

void ApplyFormat(HWND hwnd, DateTimeState& s)
{
    // The kind of field is noted before the tokens are replaced, since the old index means nothing
    // in the new list. At WM_CREATE the list is empty, so Literal stands for no earlier selection.
    const Field old = IsEditable(s, s.selected) ? s.tokens[static_cast<std::size_t>(s.selected)].field : Field::Literal;
    s.tokens = ParseFormat(s.format.IsEmpty() ? StyleFormat(Style(hwnd)) : s.format);
    s.typed.Empty();
    // Keep the same kind of field selected when the new format has it.
    s.selected = FirstField(s);
    for (int i = 0; i < static_cast<int>(s.tokens.size()); ++i)
        if (s.tokens[static_cast<std::size_t>(i)].field == old && old != Field::Literal) {
            s.selected = i;
            break;
        }
    InvalidateRect(hwnd, nullptr, FALSE);
}

CString Text(const DateTimeState& s)
{
    CString text;
    for (const Token& t : s.tokens)
        text += FieldText(t, s.value);
    return text;
}

// Limits are compared to the second, so a value pulled to a limit takes over its time of day too.
// With a minimum of 10 May 08:00, 10 May 07:30 becomes 10 May 08:00. A value inside the range
// comes back as it was.
Value Clamp(const DateTimeState& s, Value v)
{
    long long seconds = v.Seconds();
    if (s.minimum && seconds < *s.minimum)
        seconds = *s.minimum;
    if (s.maximum && seconds > *s.maximum)
        seconds = *s.maximum;
    return seconds == v.Seconds() ? v : Value::FromSeconds(seconds);
}

void NotifyChange(HWND hwnd)
{
    // Looks the state up from the window, so a picker whose state has gone sends nothing.
    DateTimeState* s = State(hwnd);
    if (s == nullptr)
        return;
    NMDATETIMECHANGE nm{};
    // Without a value the notification carries GDT_NONE and a zeroed time, though the state still
    // remembers its last date.
    nm.dwFlags = s->hasValue ? GDT_VALID : GDT_NONE;
    if (s->hasValue)
        nm.st = SystemTimeOf(s->value);
    SendNotify(hwnd, DTN_DATETIMECHANGE, &nm.nmhdr);
}

// A change made by the user: kept within the range, shown and reported.
void UserSet(HWND hwnd, DateTimeState& s, Value v)
{
    // Clamping comes before the comparison, so pressing a key against a limit changes nothing and
    // sends nothing.
    v = Clamp(s, v);
    if (v == s.value)
        return;
    s.value = v;
    InvalidateRect(hwnd, nullptr, FALSE);
    // Must stay last: the parent may destroy the picker while it handles the notification, and s
    // would then refer to freed state. Callers that go on afterwards have to look the state up
    // again.
    NotifyChange(hwnd);
}

// A year typed with one or two digits means 1930 to 2029.
void CommitTyped(HWND hwnd, DateTimeState& s)
{
    // Ends typing in the selected field. TypeDigit has already applied the other fields digit by
    // digit, so here they just drop their digits; a year is applied only when one or two digits
    // were typed.
    if (s.typed.IsEmpty() || !IsEditable(s, s.selected))
        return;
    const Token& t = s.tokens[static_cast<std::size_t>(s.selected)];
    const int digits = s.typed.GetLength();
    const int typed = DigitsValue(s.typed);
    // Emptied before UserSet notifies the parent, so that a nested call finds no digits left to
    // commit a second time.
    s.typed.Empty();
    if (t.field != Field::Year || digits > 2)
        return;
    Value v = s.value;
    // For example 24 gives 2024 and 85 gives 1985. Three digits were turned away above and leave
    // the year as it was.
    v.year = typed < 30 ? 2000 + typed : 1900 + typed;
    ClampDay(v);
    UserSet(hwnd, s, v);
}

void TypeDigit(HWND hwnd, DateTimeState& s, wchar_t digit)
{
    if (!IsEditable(s, s.selected))
        return;
    const Token& t = s.tokens[static_cast<std::size_t>(s.selected)];
    if (!TakesDigits(t.field))
        return;
    const int maxDigits = t.field == Field::Year ? 4 : 2;
    // A digit beyond the field's length begins a new number: after "31" in a day field, 5 gives
    // "5" and not "315".
    s.typed += digit;
    if (s.typed.GetLength() > maxDigits)
        s.typed = CString(digit);
    int typed = DigitsValue(s.typed);
    Value v = s.value;
    // Tests the digits against the field's range. In a month field 1 and then 5 make 15, over 12,
    // so the entry restarts as 5 and May is set. A leading 0 fails the low bound of 1 but stays in
    // typed, so 0 and then 7 still give 7.
    auto fits = [&](int low, int high) {
        if (typed > high) {
            // Too big with the digit before it: the digit starts anew.
            s.typed = CString(digit);
            typed = digit - L'0';
        }
        return typed >= low && typed <= high;
    };
    switch (t.field) {
    case Field::Day:
        if (!fits(1, DaysInMonth(v.year, v.month)))
            return;
        v.day = typed;
        break;
    case Field::Month:
        if (!fits(1, 12))
            return;
        v.month = typed;
        ClampDay(v);
        break;
    case Field::Hour12:
        if (!fits(1, 12))
            return;
        // The remainder turns 12 into hour 0 of the current half: typing 12 in the morning sets 0,
        // in the afternoon 12. The half itself is left to the AM/PM field.
        v.hour = v.hour / 12 * 12 + typed % 12;
        break;
    case Field::Hour24:
        if (!fits(0, 23))
            return;
        v.hour = typed;
        break;
    case Field::Minute:
        if (!fits(0, 59))
            return;
        v.minute = typed;
        break;
    case Field::Second:
        if (!fits(0, 59))
            return;
        v.second = typed;
        break;
    case Field::Year:
        // A year takes effect at its fourth digit; until then the value and the display keep the
        // old one. CommitTyped deals with a shorter entry when the field or the focus is left.
        if (s.typed.GetLength() < 4 || typed < kFirstYear)
            return;
        v.year = typed;
        ClampDay(v);
        s.typed.Empty();
        break;
    default: return;
    }
    UserSet(hwnd, s, v);
}

void SelectField(HWND hwnd, DateTimeState& s, int index)
{
    // Turns away the -1 that FieldAt gives for a format without fields. Choosing the current field
    // again returns too, so digits typed so far are kept.
    if (!IsEditable(s, index) || index == s.selected)
        return;
    CommitTyped(hwnd, s);
    // The parent, told of a committed year, may have destroyed the picker.
    if (State(hwnd) != &s)
        return;
    s.selected = index;
    InvalidateRect(hwnd, nullptr, FALSE);
}

void MoveField(HWND hwnd, DateTimeState& s, int direction)
{
    // Steps over literal tokens and stops at either end without wrapping. Nothing may use s after
    // SelectField, which can end with the picker destroyed, hence the return straight after it.
    for (int i = s.selected + direction; i >= 0 && i < static_cast<int>(s.tokens.size()); i += direction)
        if (IsEditable(s, i)) {
            SelectField(hwnd, s, i);
            return;
        }
}

// ---------------------------------------------------------------- layout
bool HasCheckBox(HWND hwnd) { return (Style(hwnd) & DTS_SHOWNONE) != 0; }

// The area at the right for the drop-down button or the two spin buttons, as wide as a scroll bar
// less one pixel. In a very narrow picker it covers the whole client area and does not start left
// of it.
RECT StripRect(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    rc.left = std::max(rc.left, rc.right - GetSystemMetrics(SM_CXVSCROLL) + 1);
    return rc;
}

RECT CheckRect(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    const int top = (rc.bottom - rc.top - kCheckBoxSize) / 2;
    return RECT{2, top, 2 + kCheckBoxSize, top + kCheckBoxSize};
}

// Where the first token starts: past the check box with a gap of four pixels, or three pixels in
// when there is none.
int TextLeft(HWND hwnd) { return HasCheckBox(hwnd) ? 2 + kCheckBoxSize + 4 : 3; }

struct Piece {
    int left;
    int right;
};

// Gives one horizontal span per token, literals included, in the order of s.tokens, so that the
// two lists share an index. The font must already be selected into hdc, since widths are measured
// with it.
std::vector<Piece> Pieces(HWND hwnd, const DateTimeState& s, HDC hdc)
{
    std::vector<Piece> pieces;
    int x = TextLeft(hwnd);
    for (const Token& t : s.tokens) {
        const int w = TextWidth(hdc, FieldText(t, s.value));
        pieces.push_back(Piece{x, x + w});
        x += w;
    }
    return pieces;
}

// Picks the last editable field that begins at or left of x, so a click on a separator goes to the
// field before it. Left of all fields the first one is taken; -1 means the format has none.
int FieldAt(HWND hwnd, const DateTimeState& s, int x)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    // No paint is under way here, so a memory device context with the control's font does the
    // measuring. The old font is selected back before the context is deleted.
    const HGDIOBJ old = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(ControlFont(hwnd)));
    const std::vector<Piece> pieces = Pieces(hwnd, s, hdc);
    SelectObject(hdc, old);
    DeleteDC(hdc);
    int best = -1;
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        if (!IsEditable(s, i))
            continue;
        best = best < 0 ? i : best;
        if (x >= pieces[static_cast<std::size_t>(i)].left)
            best = i;
    }
    return best;
}

void Paint(HWND hwnd, DateTimeState& s)
{
    const ControlPaint paint(hwnd);
    const HDC hdc = paint.hdc;
    const RECT& client = paint.client;
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    FillSolid(hdc, client, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    if (HasCheckBox(hwnd)) {
        const RECT box = CheckRect(hwnd);
        DrawCheckBox(hdc, box.left, box.top, s.hasValue, enabled);
    }
    // A picker that is disabled or has its box unticked draws its text grey and shows no selected
    // field, even with the focus.
    const bool live = enabled && s.hasValue;
    const COLORREF ink = GetSysColor(live ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    const std::vector<Piece> pieces = Pieces(hwnd, s, hdc);
    const RECT strip = StripRect(hwnd);
    for (std::size_t i = 0; i < s.tokens.size(); ++i) {
        // Text is cut off where the button strip begins, so a long date in a narrow picker does
        // not run under the buttons.
        const RECT rc{pieces[i].left, client.top, std::min(pieces[i].right, static_cast<int>(strip.left)), client.bottom};
        const bool highlight = live && s.focused && static_cast<int>(i) == s.selected;
        if (highlight) {
            const SIZE cell = FontCellSize(ControlFont(hwnd));
            // The highlight is as high as the font's cell and centred, in line with the vertical
            // centring of the text.
            const int top = (client.bottom - client.top - cell.cy) / 2;
            FillSolid(hdc, RECT{rc.left, top, rc.right, top + cell.cy}, GetSysColor(COLOR_HIGHLIGHT));
        }
        DrawTextIn(hdc, FieldText(s.tokens[i], s.value), rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
            highlight ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ink, CLR_NONE);
    }
    const COLORREF arrow = GetSysColor(live ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    if (Style(hwnd) & DTS_UPDOWN) {
        RECT up = strip, down = strip;
        up.bottom = down.top = (strip.top + strip.bottom) / 2;
        DrawButtonFace(hdc, up, false);
        DrawButtonFace(hdc, down, false);
        DrawArrowGlyph(hdc, up, Arrow::Up, arrow, 3);
        DrawArrowGlyph(hdc, down, Arrow::Down, arrow, 3);
    } else {
        DrawButtonFace(hdc, strip, s.calendar != nullptr);
        DrawArrowGlyph(hdc, strip, Arrow::Down, arrow, 4);
    }
}

// ----------------------------------------------------- drop-down calendar
void CloseUp(HWND hwnd, DateTimeState& s)
{
    const HWND calendar = s.calendar;
    if (calendar == nullptr)
        return;
    // Cleared before the window is destroyed, so a nested CloseUp returns at its first test
    // instead of destroying the calendar again.
    s.calendar = nullptr;
    // Has to be asked while the calendar still exists. The focus returns to the picker only if the
    // calendar held it, so closing does not take it from another control.
    const bool hadFocus = GetFocus() == calendar;
    DestroyWindow(calendar);
    InvalidateRect(hwnd, nullptr, FALSE);
    SendSimpleNotify(hwnd, DTN_CLOSEUP);
    // The DTN_CLOSEUP handler may have destroyed the picker, so from here on the window handle is
    // checked and s is not used.
    if (hadFocus && IsWindow(hwnd))
        SetFocus(hwnd);
}

void DropDown(HWND hwnd, DateTimeState& s)
{
    // Does nothing while a calendar is open, or for a picker with spin buttons, which has no
    // drop-down.
    if (s.calendar || (Style(hwnd) & DTS_UPDOWN))
        return;
    EnsureMonthCalClass();
    RECT rc;
    GetWindowRect(hwnd, &rc);
    // Created hidden and with a token size, because the size it needs is known only after it has
    // its font. The picker is its owner window.
    const HWND calendar = CreateWindowEx(0, MONTHCAL_CLASS, L"", WS_POPUP | WS_BORDER, rc.left, rc.bottom, 10, 10, hwnd,
        nullptr, nullptr, nullptr);
    if (calendar == nullptr)
        return;
    SendMessage(calendar, kMcmSetNotifyWindow, reinterpret_cast<WPARAM>(hwnd), 0);
    SendMessage(calendar, WM_SETFONT, reinterpret_cast<WPARAM>(s.mcFont ? s.mcFont : ControlFont(hwnd)), FALSE);
    for (int i = 0; i < 6; ++i)
        if (s.mcColors[i] != CLR_DEFAULT)
            SendMessage(calendar, MCM_SETCOLOR, static_cast<WPARAM>(i), static_cast<LPARAM>(s.mcColors[i]));
    SYSTEMTIME range[2] = {};
    // Asks its own window procedure for the limits in SYSTEMTIME form. The returned GDTR_ flags
    // tell the calendar which of the two entries count.
    const LRESULT flags = SendMessage(hwnd, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range));
    SendMessage(calendar, MCM_SETRANGE, static_cast<WPARAM>(flags), reinterpret_cast<LPARAM>(range));
    SYSTEMTIME current = SystemTimeOf(s.value);
    SendMessage(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&current));
    RECT size{};
    SendMessage(calendar, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&size));
    // The two extra pixels leave room for the thin border around the calendar's client area.
    const int w = size.right - size.left + 2;
    const int h = size.bottom - size.top + 2;
    const int x = (Style(hwnd) & DTS_RIGHTALIGN) ? rc.right - w : rc.left;
    SetWindowPos(calendar, nullptr, x, rc.bottom, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    // Stored before DTN_DROPDOWN is sent, so that a handler asking for the calendar with
    // DTM_GETMONTHCAL gets it before it is visible.
    s.calendar = calendar;
    InvalidateRect(hwnd, nullptr, FALSE);
    // The handler may look at the calendar, or close it at once.
    SendSimpleNotify(hwnd, DTN_DROPDOWN);
    // The calendar is shown only if the picker still exists and this very calendar is still open.
    DateTimeState* again = State(hwnd);
    if (again == nullptr || again->calendar != calendar)
        return;
    ShowWindow(calendar, SW_SHOWNA);
    SetFocus(calendar);
}

void OnCalendarNotify(HWND hwnd, DateTimeState& s, const NMHDR* hdr)
{
    if (hdr == nullptr || hdr->hwndFrom != s.calendar || hdr->code != MCN_SELECT)
        return;
    const auto* sel = reinterpret_cast<const NMSELCHANGE*>(hdr);
    // Starts from the present value, so picking a day changes the date and keeps hour, minute and
    // second.
    Value v = s.value;
    v.year = sel->stSelStart.wYear;
    v.month = sel->stSelStart.wMonth;
    v.day = sel->stSelStart.wDay;
    const bool hadValue = s.hasValue;
    s.hasValue = true;
    const Value clamped = Clamp(s, v);
    // Picking the day already shown counts as a change when the box was unticked, because the
    // picker then goes from no value to one.
    if (!(clamped == s.value) || !hadValue) {
        s.value = clamped;
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyChange(hwnd);
    }
    // The change was reported first, and the parent may have closed or destroyed the picker, so
    // the state is looked up before the calendar is closed.
    if (DateTimeState* again = State(hwnd))
        CloseUp(hwnd, *again);
}

void ToggleCheck(HWND hwnd, DateTimeState& s)
{
    s.hasValue = !s.hasValue;
    InvalidateRect(hwnd, nullptr, FALSE);
    NotifyChange(hwnd);
}

LRESULT OnKeyDown(HWND hwnd, DateTimeState& s, WPARAM key)
{
    // F4 and the space bar come before the test of hasValue, so a picker without a value can still
    // open its calendar or be ticked again.
    if (key == VK_F4 && !(Style(hwnd) & DTS_UPDOWN)) {
        DropDown(hwnd, s);
        return 0;
    }
    if (key == VK_SPACE && HasCheckBox(hwnd)) {
        ToggleCheck(hwnd, s);
        return 0;
    }
    if (!s.hasValue)
        return 0;
    switch (key) {
    case VK_LEFT: MoveField(hwnd, s, -1); break;
    case VK_RIGHT: MoveField(hwnd, s, 1); break;
    case VK_UP:
    case VK_DOWN:
    case VK_ADD:
    case VK_SUBTRACT:
        if (IsEditable(s, s.selected)) {
            // Digits typed so far are dropped, not committed: the step starts from the value on
            // display.
            s.typed.Empty();
            UserSet(hwnd, s,
                StepField(s.tokens[static_cast<std::size_t>(s.selected)].field, s.value,
                    key == VK_UP || key == VK_ADD ? 1 : -1));
        }
        break;
    case VK_HOME:
    case VK_END:
        if (IsEditable(s, s.selected)) {
            s.typed.Empty();
            UserSet(hwnd, s, EndOfField(s.tokens[static_cast<std::size_t>(s.selected)].field, s.value, key == VK_END));
        }
        break;
    default: break;
    }
    return 0;
}

void OnChar(HWND hwnd, DateTimeState& s, wchar_t c)
{
    if (!s.hasValue || !IsEditable(s, s.selected))
        return;
    const Field field = s.tokens[static_cast<std::size_t>(s.selected)].field;
    if (c >= L'0' && c <= L'9') {
        TypeDigit(hwnd, s, c);
        return;
    }
    if (field == Field::AmPm) {
        // A or P in either case picks the half and keeps the hour within it: P at 9 gives 21. If
        // the half is already right, or for any other letter, v is unchanged and UserSet returns
        // without a notification.
        const wchar_t lower = static_cast<wchar_t>(std::towlower(c));
        Value v = s.value;
        if (lower == L'a' && v.hour >= 12)
            v.hour -= 12;
        else if (lower == L'p' && v.hour < 12)
            v.hour += 12;
        UserSet(hwnd, s, v);
    }
}

void SetRange(DateTimeState& s, DWORD flags, const SYSTEMTIME* range)
{
    // Old limits go first, so a null range or a missing flag leaves that side open. A limit with
    // an invalid time is skipped in the same way.
    s.minimum.reset();
    s.maximum.reset();
    if (range == nullptr)
        return;
    if ((flags & GDTR_MIN) && IsValid(range[0]))
        s.minimum = ValueOf(range[0]).Seconds();
    if ((flags & GDTR_MAX) && IsValid(range[1]))
        s.maximum = ValueOf(range[1]).Seconds();
    // Limits given in reverse order are exchanged, which keeps minimum at or below maximum as
    // Clamp needs it.
    if (s.minimum && s.maximum && *s.maximum < *s.minimum)
        std::swap(*s.minimum, *s.maximum);
}

} // namespace

LRESULT DateTimeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    DateTimeState* s = EnterControlProc<DateTimeState>(hwnd, msg, wParam, lParam, &result);
    // When there is no state or the shared handler has dealt with the message, the result they
    // left is the answer. Below this line s is not null.
    if (s == nullptr || HandleSelfPaintedMessage(hwnd, msg, wParam, lParam, &result))
        return result;
    switch (msg) {
    case WM_CREATE:
        EnsureMonthCalClass();
        ApplyFormat(hwnd, *s);
        return 0;
    case WM_STYLECHANGED:
        // The style decides the format only while none was set with DTM_SETFORMAT.
        if (s->format.IsEmpty())
            ApplyFormat(hwnd, *s);
        return 0;
    case WM_DESTROY:
        if (s->calendar) {
            // Closes the calendar without CloseUp, so no DTN_CLOSEUP is sent and the focus is not
            // moved back to a window that is going away.
            const HWND calendar = s->calendar;
            s->calendar = nullptr;
            DestroyWindow(calendar);
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        s->focused = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_KILLFOCUS:
        // Commits a short year when the focus leaves, which can notify the parent; the state is
        // therefore fetched again before focused is changed.
        CommitTyped(hwnd, *s);
        if ((s = State(hwnd)) != nullptr) {
            s->focused = false;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    // The text is the value as the format shows it; it is not set from outside.
    case WM_GETTEXT: return CopyTextOut(Text(*s), reinterpret_cast<LPTSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH: return Text(*s).GetLength();
    case WM_SETTEXT: return FALSE;

    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (!IsWindowEnabled(hwnd))
            return 0;
        // Taking the focus can run other handlers, so s is replaced by what the call returns, and
        // null ends the click.
        if ((s = TakeFocusOnPress<DateTimeState>(hwnd)) == nullptr)
            return 0;
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const RECT strip = StripRect(hwnd);
        if (HasCheckBox(hwnd)) {
            const RECT box = CheckRect(hwnd);
            if (pt.x < box.right + 2) {
                ToggleCheck(hwnd, *s);
                return 0;
            }
        }
        if (PtInRect(&strip, pt)) {
            if (Style(hwnd) & DTS_UPDOWN)
                OnKeyDown(hwnd, *s, pt.y < (strip.top + strip.bottom) / 2 ? VK_UP : VK_DOWN);
            else if (s->calendar)
                CloseUp(hwnd, *s);
            else
                DropDown(hwnd, *s);
            return 0;
        }
        if (s->hasValue)
            SelectField(hwnd, *s, FieldAt(hwnd, *s, pt.x));
        return 0;
    }
    case WM_KEYDOWN: return OnKeyDown(hwnd, *s, wParam);
    case WM_SYSKEYDOWN:
        if (wParam == VK_DOWN && !(Style(hwnd) & DTS_UPDOWN)) {
            DropDown(hwnd, *s);
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_CHAR: OnChar(hwnd, *s, static_cast<wchar_t>(wParam)); return 0;
    case WM_NOTIFY: OnCalendarNotify(hwnd, *s, reinterpret_cast<const NMHDR*>(lParam)); return 0;

    case DTM_GETSYSTEMTIME: {
        auto* st = reinterpret_cast<SYSTEMTIME*>(lParam);
        if (st == nullptr)
            return GDT_ERROR;
        if (!s->hasValue)
            return GDT_NONE;
        *st = SystemTimeOf(s->value);
        return GDT_VALID;
    }
    case DTM_SETSYSTEMTIME: {
        if (wParam == GDT_NONE) {
            // Having no value is a state only for a picker with the check box, so otherwise the
            // request fails and nothing changes.
            if (!HasCheckBox(hwnd))
                return FALSE;
            s->hasValue = false;
            InvalidateRect(hwnd, nullptr, FALSE);
            return TRUE;
        }
        const auto* st = reinterpret_cast<const SYSTEMTIME*>(lParam);
        if (wParam != GDT_VALID || st == nullptr || !IsValid(*st))
            return FALSE;
        s->hasValue = true;
        // Set by the program, the time is clamped like one entered by the user, but no
        // DTN_DATETIMECHANGE is sent.
        s->value = Clamp(*s, ValueOf(*st));
        s->typed.Empty();
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    }
    case DTM_GETRANGE: {
        auto* st = reinterpret_cast<SYSTEMTIME*>(lParam);
        DWORD flags = 0;
        // Both entries are zeroed first, so one whose flag is missing holds no leftover data. A
        // null pointer is allowed and returns the flags alone.
        if (st)
            st[0] = st[1] = SYSTEMTIME{};
        if (s->minimum) {
            flags |= GDTR_MIN;
            if (st)
                st[0] = SystemTimeOf(Value::FromSeconds(*s->minimum));
        }
        if (s->maximum) {
            flags |= GDTR_MAX;
            if (st)
                st[1] = SystemTimeOf(Value::FromSeconds(*s->maximum));
        }
        return flags;
    }
    case DTM_SETRANGE:
        SetRange(*s, static_cast<DWORD>(wParam), reinterpret_cast<const SYSTEMTIME*>(lParam));
        // Brings the present value into the new range at once, without a notification.
        s->value = Clamp(*s, s->value);
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    case DTM_SETFORMATW:
        s->format = TextOrEmpty(reinterpret_cast<LPCTSTR>(lParam));
        ApplyFormat(hwnd, *s);
        return TRUE;
    case DTM_SETMCCOLOR: {
        const int index = static_cast<int>(wParam);
        if (index < 0 || index >= 6)
            return static_cast<LRESULT>(CLR_INVALID);
        const COLORREF old = s->mcColors[index];
        s->mcColors[index] = static_cast<COLORREF>(lParam);
        // Passed on to a calendar that is open now; DropDown sends the stored colours to later
        // ones.
        if (s->calendar)
            SendMessage(s->calendar, MCM_SETCOLOR, wParam, lParam);
        return static_cast<LRESULT>(old);
    }
    case DTM_GETMCCOLOR: {
        const int index = static_cast<int>(wParam);
        if (index < 0 || index >= 6)
            return static_cast<LRESULT>(CLR_INVALID);
        return static_cast<LRESULT>(s->mcColors[index]);
    }
    case DTM_GETMONTHCAL: return reinterpret_cast<LRESULT>(s->calendar);
    case DTM_SETMCFONT:
        s->mcFont = reinterpret_cast<HFONT>(wParam);
        if (s->calendar)
            SendMessage(s->calendar, WM_SETFONT, wParam, lParam);
        return 0;
    case DTM_GETMCFONT: return reinterpret_cast<LRESULT>(s->mcFont);
    case DTM_CLOSEMONTHCAL:
        // Posted by the calendar itself names it; a stale request is ignored.
        if (wParam == 0 || reinterpret_cast<HWND>(wParam) == s->calendar)
            CloseUp(hwnd, *s);
        return 0;
    default: break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace qel::gui::detail

// -------------------------------------------------------------- CDateTimeCtrl
using qel::gui::detail::FromSystemTime;
using qel::gui::detail::ReadDay;
using qel::gui::detail::ReadRange;
using qel::gui::detail::SendDay;
using qel::gui::detail::SendRange;
using qel::gui::detail::ToSystemTime;

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CDateTimeCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    qel::gui::EnsureCommonControls();
    return CWnd::CreateEx(dwExStyle, DATETIMEPICK_CLASS, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

COLORREF CDateTimeCtrl::GetMonthCalColor(int iColor) const
{
    return static_cast<COLORREF>(SendMessage(DTM_GETMCCOLOR, static_cast<WPARAM>(iColor)));
}

COLORREF CDateTimeCtrl::SetMonthCalColor(int iColor, COLORREF ref)
{
    return static_cast<COLORREF>(SendMessage(DTM_SETMCCOLOR, static_cast<WPARAM>(iColor), static_cast<LPARAM>(ref)));
}

BOOL CDateTimeCtrl::SetFormat(LPCTSTR pstrFormat)
{
    return static_cast<BOOL>(SendMessage(DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(pstrFormat)));
}

// m_calendar merely borrows a handle, because the picker's window owns the calendar. Clearing it
// leaves the base class destructor no window to act on.
CDateTimeCtrl::~CDateTimeCtrl() { m_calendar.m_hWnd = nullptr; }

CMonthCalCtrl* CDateTimeCtrl::GetMonthCalCtrl() const
{
    const HWND calendar = reinterpret_cast<HWND>(SendMessage(DTM_GETMONTHCAL));
    if (calendar == nullptr)
        return nullptr;
    // A CMonthCalCtrl that the program attached to this calendar is preferred. Otherwise the
    // shared m_calendar is pointed at it, so the result serves only while this drop-down is open,
    // and the next call reuses the same object.
    CWnd* permanent = CWnd::FromHandlePermanent(calendar);
    if (permanent != nullptr && permanent->IsKindOf(RUNTIME_CLASS(CMonthCalCtrl)))
        return static_cast<CMonthCalCtrl*>(permanent);
    m_calendar.m_hWnd = calendar;
    return &m_calendar;
}

CFont* CDateTimeCtrl::GetMonthCalFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(DTM_GETMCFONT)));
}

void CDateTimeCtrl::SetMonthCalFont(HFONT hFont, BOOL bRedraw)
{
    SendMessage(DTM_SETMCFONT, reinterpret_cast<WPARAM>(hFont), bRedraw);
}

void CDateTimeCtrl::CloseMonthCal() const { SendMessage(DTM_CLOSEMONTHCAL); }

BOOL CDateTimeCtrl::SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange)
{
    return SendRange(m_hWnd, DTM_SETRANGE, pMinRange, pMaxRange);
}

BOOL CDateTimeCtrl::SetRange(const CTime* pMinRange, const CTime* pMaxRange)
{
    return SendRange(m_hWnd, DTM_SETRANGE, pMinRange, pMaxRange);
}

DWORD CDateTimeCtrl::GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const
{
    return ReadRange(m_hWnd, DTM_GETRANGE, pMinRange, pMaxRange);
}

DWORD CDateTimeCtrl::GetRange(CTime* pMinRange, CTime* pMaxRange) const
{
    return ReadRange(m_hWnd, DTM_GETRANGE, pMinRange, pMaxRange);
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew)
{
    SYSTEMTIME st{};
    // A null date asks for no value, which the picker accepts only with its check box. The cast
    // selects the SYSTEMTIME overload, as a bare nullptr would fit the CTime pointer equally well.
    if (timeNew.GetStatus() == COleDateTime::null)
        return SetTime(static_cast<LPSYSTEMTIME>(nullptr));
    if (!ToSystemTime(timeNew, st))
        return FALSE;
    return SetTime(&st);
}

BOOL CDateTimeCtrl::SetTime(const CTime& timeNew) { return SetTime(&timeNew); }

BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew)
{
    if (pTimeNew == nullptr)
        return SetTime(static_cast<LPSYSTEMTIME>(nullptr));
    SYSTEMTIME st{};
    if (!ToSystemTime(*pTimeNew, st))
        return FALSE;
    return SetTime(&st);
}

BOOL CDateTimeCtrl::SetTime(LPSYSTEMTIME pTimeNew)
{
    return static_cast<BOOL>(
        SendMessage(DTM_SETSYSTEMTIME, pTimeNew ? GDT_VALID : GDT_NONE, reinterpret_cast<LPARAM>(pTimeNew)));
}

DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const
{
    SYSTEMTIME st{};
    const DWORD result = GetTime(&st);
    // The picker may hold a time that does not convert to a CTime; the caller then gets GDT_ERROR
    // instead of GDT_VALID.
    if (result == GDT_VALID && !FromSystemTime(st, timeDest))
        return static_cast<DWORD>(GDT_ERROR);
    return result;
}

DWORD CDateTimeCtrl::GetTime(LPSYSTEMTIME pTimeDest) const
{
    return static_cast<DWORD>(SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(pTimeDest)));
}

BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const
{
    SYSTEMTIME st{};
    const DWORD result = GetTime(&st);
    // No value and an error look the same to the caller: FALSE and a null date.
    if (result != GDT_VALID) {
        timeDest = COleDateTime();
        timeDest.SetStatus(COleDateTime::null);
        return FALSE;
    }
    timeDest = COleDateTime(st);
    return TRUE;
}

// ------------------------------------------------------------------- DDX
// Through the messages, so that any window of the classes will do. A picker
// without a value gives a null COleDateTime and leaves a CTime as it was.
namespace {

// These overloads let one template serve both types. A CTime has no null state here, so it never
// counts as none and MakeNone leaves it alone.
bool HoldsNone(const CTime&) { return false; }
bool HoldsNone(const COleDateTime& t) { return t.GetStatus() == COleDateTime::null; }
void MakeNone(CTime&) {}
void MakeNone(COleDateTime& t)
{
    t = COleDateTime();
    t.SetStatus(COleDateTime::null);
}

template <typename T> void ExchangePickerTime(HWND hwnd, bool save, T& value)
{
    SYSTEMTIME st{};
    if (save) {
        // A time that does not convert is treated like no value. Neither case calls Fail, so the
        // exchange goes on.
        if (::SendMessage(hwnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID
            || !FromSystemTime(st, value))
            MakeNone(value);
    } else if (HoldsNone(value)) {
        ::SendMessage(hwnd, DTM_SETSYSTEMTIME, GDT_NONE, 0);
    } else if (ToSystemTime(value, st)) {
        ::SendMessage(hwnd, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    }
}

template <typename T> void ExchangeCalendarDay(HWND hwnd, bool save, T& value)
{
    if (save)
        ReadDay(hwnd, MCM_GETCURSEL, value);
    else
        SendDay(hwnd, MCM_SETCURSEL, value);
}

// Joins the steps common to the date controls: find the control, then run the given function in
// the right direction. If PrepareCtrl returns null, neither the control nor the value is touched.
template <typename T> void Exchange(CDataExchange* pDX, int nIDC, T& value, void (*exchange)(HWND, bool, T&))
{
    if (const HWND hwnd = pDX->PrepareCtrl(nIDC))
        exchange(hwnd, pDX->m_bSaveAndValidate != FALSE, value);
}

} // namespace

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value) { Exchange(pDX, nIDC, value, &ExchangePickerTime<CTime>); }

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value)
{
    Exchange(pDX, nIDC, value, &ExchangePickerTime<COleDateTime>);
}

// The text as the picker shows it; a text read back as a date and time sets it.
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CString& value)
{
    const HWND hwnd = pDX->PrepareCtrl(nIDC);
    if (hwnd == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        const int length = ::GetWindowTextLength(hwnd);
        // The extra element holds the terminating zero, which GetWindowTextLength does not count.
        std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
        ::GetWindowText(hwnd, buffer.data(), length + 1);
        value = buffer.data();
        return;
    }
    COleDateTime parsed;
    // A text that does not parse leaves the picker as it is and raises no message.
    if (parsed.ParseDateTime(value.GetString()))
        ExchangePickerTime(hwnd, false, parsed);
}

void DDX_MonthCalCtrl(CDataExchange* pDX, int nIDC, CTime& value) { Exchange(pDX, nIDC, value, &ExchangeCalendarDay<CTime>); }

void DDX_MonthCalCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value)
{
    Exchange(pDX, nIDC, value, &ExchangeCalendarDay<COleDateTime>);
}
