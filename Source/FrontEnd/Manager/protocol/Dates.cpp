/*
 * Converts between calendar times, digit texts and display forms, and fills date placeholders in
 * text. Most conversions meet in the Fields struct: LocalFields breaks a time into local fields,
 * DateText and TimeText write them out, and MakeTime goes the other way after the Fix functions
 * have replaced values out of range. Placeholders are handled by templates over the character
 * type, so narrow and wide strings share one implementation. The single state kept between calls
 * is a per-thread cache of today's midnight, used for times of day.
 */
#include "FrontEnd/Manager/protocol/Dates.h"

#include "Platform/Core/Locale.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr __time64_t kDay = 86400;

const char* const kMonths[] = {"January", "February", "March", "April", "May", "June", "July",
                               "August", "September", "October", "November", "December"};
const char* const kMonthsShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The order of the members matters, since the struct is filled by position from the tm fields and
// from COleDateTime.
struct Fields {
    int year, month, day, hour, minute, second, weekday;  // weekday 0 = Sunday
};

// On false, f is left as it was, so callers either test the result or start from zeroed fields.
bool LocalFields(__time64_t time, Fields& f)
{
    struct tm t{};
    if (!CTime(time).GetLocalTm(&t))
        return false;
    // tm counts years from 1900 and months from 0; Fields holds both as they are written, so March
    // 2024 comes in as 124 and 2 and becomes 2024 and 3.
    f = {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday};
    return true;
}

Fields Now(__time64_t now)
{
    // Zeroed first because the result of LocalFields is not tested: a clock reading that cannot be
    // converted gives all zeros.
    Fields f{};
    LocalFields(now, f);
    return f;
}

__time64_t Clock() { return CTime::GetCurrentTime().GetTime(); }

// Zero-padded decimal digits of the given width.
std::string Pad(int value, int width)
{
    char buf[24];
    // The width is a minimum: Pad(5, 2) gives "05", but Pad(12345, 4) keeps all five digits and
    // would lengthen a fixed-width text.
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}

std::string DateText(const Fields& f) { return Pad(f.year, 4) + Pad(f.month, 2) + Pad(f.day, 2); }
std::string TimeText(const Fields& f) { return Pad(f.hour, 2) + Pad(f.minute, 2) + Pad(f.second, 2); }

// A field as atoi reads it from at most `n` characters; 0 when there are none.
int FieldAt(const char* s, std::size_t n) { return ParseInt(std::string_view(s, n)); }

std::size_t Length(const char* s) { return s ? std::strlen(s) : 0; }

// The local time of these fields, 0 when the calendar cannot hold it.
__time64_t MakeTime(int year, int month, int day, int hour, int minute, int second)
{
    try {
        return CTime(year, month, day, hour, minute, second).GetTime();
    } catch (const std::invalid_argument&) {
        return 0;
    }
}

// A field without digits reads as 0 and therefore also becomes the current year.
int FixYear(int year) { return year < 1970 || year > 2037 ? Now(Clock()).year : year; }
int FixMonth(int month) { return month < 1 || month > 12 ? 1 : month; }
// Checked against 31 whatever the month, so a date like 31 February passes here and is left to
// MakeTime.
int FixDay(int day) { return day < 1 || day > 31 ? 1 : day; }
int FixHour(int hour) { return hour >= 24 ? 0 : hour; }
int FixMinuteOrSecond(int value) { return value >= 60 ? 0 : value; }

// --- templates and tokens, for both widths -------------------------------

template <typename CharT> std::basic_string<CharT> Widen(const std::string& s)
{
    // Copies character by character without a conversion, which suits the ASCII names and digits
    // passed here and nothing beyond them.
    return std::basic_string<CharT>(s.begin(), s.end());
}

// Every occurrence, left to right; a replacement is not searched again.
template <typename CharT>
void ReplaceAll(std::basic_string<CharT>& text, const std::basic_string<CharT>& what, const std::basic_string<CharT>& with)
{
    // `what` must not be empty: an empty text is found at every position, and the loop would not
    // end.
    for (std::size_t pos = text.find(what); pos != std::basic_string<CharT>::npos;
         pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}

template <typename CharT> void ExpandTemplates(std::basic_string<CharT>& text, __time64_t now)
{
    enum Form { YMD, MDY2, MDY4, MD, HMS };
    struct Template { const char* name; Form form; bool yesterday; };
    static const Template templates[] = {
        {"<TODAY>", YMD, false},     {"<YYYYMMDD>", YMD, false},   {"<MMDDYY>", MDY2, false},
        {"<MMDDYYYY>", MDY4, false}, {"<MMDD>", MD, false},        {"<TIME>", HMS, false},
        {"<HHMMSS>", HMS, false},    {"<TODAY-1>", YMD, true},     {"<YYYYMMDD-1>", YMD, true},
        {"<MMDDYY-1>", MDY2, true},  {"<MMDDYYYY-1>", MDY4, true}, {"<MMDD-1>", MD, true},
        {"<TIME-1>", HMS, true},     {"<HHMMSS-1>", HMS, true},
    };
    // The table order decides, not the position in the text: "<MMDD>_<TODAY>" on 5 March 2024
    // becomes "<MMDD>_20240305", because <TODAY> is tried first and the function returns after one
    // replacement.
    for (const Template& t : templates) {
        const std::basic_string<CharT> name = Widen<CharT>(t.name);
        if (text.find(name) == std::basic_string<CharT>::npos)
            continue;
        Fields f{};
        // A time that cannot be converted leaves the text as it was.
        if (!LocalFields(t.yesterday ? now - kDay : now, f))
            return;
        std::string value;
        switch (t.form) {
        case YMD: value = DateText(f); break;
        case MDY2: value = Pad(f.month, 2) + Pad(f.day, 2) + Pad(f.year % 100, 2); break;
        case MDY4: value = Pad(f.month, 2) + Pad(f.day, 2) + Pad(f.year, 4); break;
        case MD: value = Pad(f.month, 2) + Pad(f.day, 2); break;
        case HMS: value = TimeText(f); break;
        }
        ReplaceAll(text, name, Widen<CharT>(value));
        return;
    }
}

std::string Upper(std::string s)
{
    // Plain ASCII arithmetic, so the result does not depend on the locale.
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The inner text of one token with its fields filled in.
template <typename CharT> std::basic_string<CharT> ExpandToken(std::basic_string<CharT> inner, __time64_t now)
{
    __time64_t when = now;
    // Everything from the first sign onwards is taken as the day offset and cut from the token. A
    // dash therefore cannot separate fields: "<YYYY-MM-DD>" gives just the year, while dots,
    // slashes and blanks work.
    const std::size_t sign = inner.find_first_of(Widen<CharT>("-+"));
    if (sign != std::basic_string<CharT>::npos) {
        std::string number;
        // Characters outside ASCII become '?', which ends the number instead of being narrowed
        // into some other character.
        for (std::size_t i = sign; i < inner.size(); ++i)
            number += inner[i] >= 0 && inner[i] < 0x80 ? static_cast<char>(inner[i]) : '?';
        const long long days = ParseInt(number);
        when += days * kDay;
        Fields f{};
        // The offset counts calendar days, and the weekend is skipped afterwards. From Monday 11
        // March 2024, -1 reaches Sunday the 10th, steps to Saturday and stops at Friday the 8th;
        // -3 gives the same Friday. Without a sign the loop is not reached, so a plain token keeps
        // a Saturday date.
        while (LocalFields(when, f) && (f.weekday == 0 || f.weekday == 6))
            when += days <= 0 ? -kDay : kDay;
        inner.erase(sign);
    }
    Fields f{};
    if (!LocalFields(when, f))
        return inner;
    const std::string month = kMonths[f.month - 1];
    const std::string monthShort = kMonthsShort[f.month - 1];
    // Longer names must come before the shorter ones they contain. If YY ran before YYYY, the year
    // 2024 would come out as "2424"; likewise Month goes before Mon and MONTH before MON. Matching
    // is case-sensitive, which keeps mm (minutes) apart from MM (month).
    const std::pair<const char*, std::string> steps[] = {
        {"hh", Pad(f.hour, 2)},      {"mm", Pad(f.minute, 2)},    {"ss", Pad(f.second, 2)},
        {"CCYY", Pad(f.year, 4)},    {"YYYY", Pad(f.year, 4)},    {"YY", Pad(f.year % 100, 2)},
        {"MM", Pad(f.month, 2)},     {"DD", Pad(f.day, 2)},       {"Month", month},
        {"Mon", monthShort},         {"MONTH", Upper(month)},     {"MON", Upper(monthShort)},
    };
    for (const auto& [field, value] : steps)
        ReplaceAll(inner, Widen<CharT>(field), Widen<CharT>(value));
    return inner;
}

// A token runs from the first '<' to the first '>' after it. Each pass
// replaces one token (everywhere it occurs) by text without a '>', so the
// passes come to an end.
template <typename CharT> std::basic_string<CharT> ExpandTokens(std::basic_string<CharT> text, __time64_t now)
{
    using String = std::basic_string<CharT>;
    for (;;) {
        const std::size_t open = text.find(CharT('<'));
        if (open == String::npos)
            return text;
        const std::size_t close = text.find(CharT('>'), open);
        // An opening bracket that is never closed stays in the text, together with all that
        // follows it.
        if (close == String::npos)
            return text;
        const String token = text.substr(open, close - open + 1);
        // The inner text is cut out and expanded before ReplaceAll starts to change the string. An
        // empty token "<>" expands to nothing and disappears.
        ReplaceAll(text, token, ExpandToken(text.substr(open + 1, close - open - 1), now));
    }
}

} // namespace

CStringA GetTodayDate() { return DateText(Now(Clock())).c_str(); }
CStringA GetNowTime() { return TimeText(Now(Clock())).c_str(); }

CStringA GetNowDateTime()
{
    // With two readings around midnight, the old date could be joined to the new day's 000000.
    const Fields f = Now(Clock());
    return (DateText(f) + TimeText(f)).c_str();
}

CStringA GetCentralDateTime() { return GetCentralDateTime(CTime::GetCurrentTime()); }

CStringA GetCentralDateTime(CTime now)
{
    Fields f{};
    if (!LocalFields(now.GetTime(), f))
        return CStringA();
    // The standard offset, in whole hours west of UTC, whatever daylight
    // saving is in force. The local fields are shifted as fields, so the
    // result is a wall-clock reading of the fixed zone.
    tzset();
    // `timezone` is filled in by the tzset call above and counts seconds west of UTC. New York has
    // 18000, which gives 5, and the shift below is then 5 - 6 = -1 hour: 14:30 becomes 13:30. Both
    // divisions cut toward zero, so a zone at -19800 gives -5.
    const int biasHours = static_cast<int>(timezone / 60) / 60;
    COleDateTime shifted(f.year, f.month, f.day, f.hour, f.minute, f.second);
    shifted += COleDateTimeSpan(0, biasHours - 6, 0, 0);
    // The weekday is a filler 0; neither DateText nor TimeText reads it.
    Fields c{shifted.GetYear(), shifted.GetMonth(), shifted.GetDay(), shifted.GetHour(),
             shifted.GetMinute(), shifted.GetSecond(), 0};
    return (DateText(c) + TimeText(c)).c_str();
}

CStringA TimeToDateString(__time64_t time)
{
    Fields f{};
    // A time that LocalFields cannot convert gives the same empty text as time 0.
    return time != 0 && LocalFields(time, f) ? CStringA(DateText(f).c_str()) : CStringA();
}

CStringA TimeToTimeString(__time64_t time)
{
    Fields f{};
    return time != 0 && LocalFields(time, f) ? CStringA(TimeText(f).c_str()) : CStringA();
}

CStringA TimeToDateTimeString(__time64_t time)
{
    Fields f{};
    return time != 0 && LocalFields(time, f) ? CStringA((DateText(f) + TimeText(f)).c_str()) : CStringA();
}

CStringA RecordToDateString(const DateTimeRecord& r)
{
    // The fields are written as they stand without a range check, so a zeroed record gives
    // "00000000" rather than an empty text.
    return (Pad(r.Year, 4) + Pad(r.Month, 2) + Pad(r.Day, 2)).c_str();
}

CStringA RecordToTimeString(const DateTimeRecord& r)
{
    return (Pad(r.Hour, 2) + Pad(r.Minute, 2) + Pad(r.Second, 2)).c_str();
}

CStringA RecordToDateTimeString(const DateTimeRecord& r)
{
    return RecordToDateString(r) + RecordToTimeString(r);
}

__time64_t DateStringToTime(const char* text)
{
    if (Length(text) < 8)
        return 0;
    // Reads the first 8 characters and ignores the rest, so a 14-digit text works too. "20241340"
    // becomes 1 January 2024, since month 13 and day 40 are each replaced by 1.
    return MakeTime(FixYear(FieldAt(text, 4)), FixMonth(FieldAt(text + 4, 2)), FixDay(FieldAt(text + 6, 2)), 0, 0, 0);
}

namespace {

// Today's midnight, and whether today has 86,400 plain seconds (no clock
// change), kept for the day and the TZ setting it was worked out under: a
// stage of thousands of times of day then costs one calendar conversion.
struct DayStart {
    int year = 0, month = 0, day = 0;
    std::string zone;
    __time64_t midnight = 0;
    bool plain = false;
};

__time64_t TodayAt(int hour, int minute, int second)
{
    const Fields today = Now(Clock());
    const char* tz = std::getenv("TZ");
    // An unset TZ gets a marker of its own, because unset and set-but-empty are different settings
    // and must not share a cache entry.
    const std::string_view zone = tz != nullptr ? std::string_view(tz) : std::string_view("\x01", 1);
    // One cache per thread, so no lock is needed. The initial year 0 matches no real date, which
    // makes the first call fill it.
    thread_local DayStart cached;
    if (cached.year != today.year || cached.month != today.month || cached.day != today.day || cached.zone != zone) {
        cached.year = today.year;
        cached.month = today.month;
        cached.day = today.day;
        cached.zone.assign(zone);
        cached.midnight = MakeTime(today.year, today.month, today.day, 0, 0, 0);
        // On a plain day the last second lies 86399 after midnight; a day that loses an hour gives
        // 82799 and one that gains an hour 89999. Just the first may use the shortcut below.
        const __time64_t last = MakeTime(today.year, today.month, today.day, 23, 59, 59);
        cached.plain = cached.midnight != 0 && last - cached.midnight == kDay - 1;
    }
    // On a day with a clock change, seconds since midnight do not match the wall clock, so each
    // time goes through the calendar.
    if (!cached.plain)
        return MakeTime(today.year, today.month, today.day, hour, minute, second);
    // 09:30:15 adds 32400 + 1800 + 15 = 34215 seconds to midnight.
    return cached.midnight + hour * 3600 + minute * 60 + second;
}

} // namespace

__time64_t TimeStringToTime(const char* text)
{
    const std::size_t len = Length(text);
    if (len < 6)
        return 0;
    return TodayAt(FixHour(FieldAt(text, 2)), FixMinuteOrSecond(FieldAt(text + 2, 2)),
                   FixMinuteOrSecond(FieldAt(text + len - 2, 2)));
}

__time64_t DateTimeStringToTime(const char* text)
{
    const std::size_t len = Length(text);
    if (len < 14)
        return 0;
    return MakeTime(FixYear(FieldAt(text, 4)), FixMonth(FieldAt(text + 4, 2)), FixDay(FieldAt(text + 6, 2)),
                    FixHour(FieldAt(text + 8, 2)), FixMinuteOrSecond(FieldAt(text + 10, 2)),
                    FixMinuteOrSecond(FieldAt(text + len - 2, 2)));
}

CStringA ToTimeDisplay(const char* text)
{
    const std::size_t len = Length(text);
    // A 14-digit text is moved on to its time part, so that both accepted lengths leave six digits
    // to split. Null has length 0 and gives an empty text.
    if (len == 14)
        text += 8;
    else if (len != 6)
        return CStringA();
    const std::string t(text, 6);
    return (t.substr(0, 2) + ":" + t.substr(2, 2) + ":" + t.substr(4, 2)).c_str();
}

CStringA ToDateDisplay(const char* text)
{
    const std::size_t len = Length(text);
    if (len != 14 && len != 8)
        return CStringA();
    const std::string t(text, len);
    // "20240305" gives "03/05/24"; the century is dropped here, and DisplayDateToDateTime puts
    // back a fixed "20".
    return (t.substr(4, 2) + "/" + t.substr(6, 2) + "/" + t.substr(2, 2)).c_str();
}

CStringA DisplayDateToDateTime(const char* text)
{
    if (Length(text) != 8)
        return CStringA();
    const std::string t(text, 8);
    // "03/05/24" gives "20240305000000". Just the length has been checked: the separators are
    // skipped unseen and the digits are copied as they are.
    return ("20" + t.substr(6, 2) + t.substr(0, 2) + t.substr(3, 2) + "000000").c_str();
}

CStringA DisplayTimeToDateTime(const char* text)
{
    if (Length(text) != 8)
        return CStringA();
    const std::string t(text, 8);
    return (DateText(Now(Clock())) + t.substr(0, 2) + t.substr(3, 2) + t.substr(6, 2)).c_str();
}

CStringA ExpandDateTemplates(CStringA& text) { return ExpandDateTemplates(text, CTime::GetCurrentTime()); }
CString ExpandDateTemplates(CString& text) { return ExpandDateTemplates(text, CTime::GetCurrentTime()); }

CStringA ExpandDateTemplates(CStringA& text, CTime now)
{
    // Std() hands over the underlying string itself, so the caller's text changes as well as the
    // returned copy.
    ExpandTemplates(text.Std(), now.GetTime());
    return text;
}

CString ExpandDateTemplates(CString& text, CTime now)
{
    ExpandTemplates(text.Std(), now.GetTime());
    return text;
}

CStringA ExpandDateTokens(const char* text) { return ExpandDateTokens(text, CTime::GetCurrentTime()); }
CString ExpandDateTokens(const wchar_t* text) { return ExpandDateTokens(text, CTime::GetCurrentTime()); }

CStringA ExpandDateTokens(const char* text, CTime now)
{
    // Null is treated as an empty text and gives an empty result.
    return ExpandTokens(std::string(text ? text : ""), now.GetTime());
}

CString ExpandDateTokens(const wchar_t* text, CTime now)
{
    return ExpandTokens(std::wstring(text ? text : L""), now.GetTime());
}
