/*
 * Provides Windows clock functions, file times, CTime and automation dates on top of the C
 * library. Calendar arithmetic goes through counts of days or seconds since 1970 and the Fields
 * struct, while conversions to local time go through LocalTm, which follows changes of TZ.
 * Automation dates are turned into a linear day count before they are added or compared, and into
 * whole seconds before they are shown. The current time of CTime and COleDateTime comes from
 * _time64, so its hook moves both; GetTickCount has a hook of its own.
 */
#include "Platform/Core/Time.h"

#include "Platform/Core/Calendar.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <wchar.h>

static_assert(sizeof(time_t) == 8, "the C library's time_t must be 64 bits");

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// 1601-01-01 (FILETIME's origin) to 1970-01-01, in seconds.
constexpr std::int64_t kFileTimeToUnix = 11644473600;
constexpr std::int64_t kTicksPerSecond = 10000000;
// 1899-12-30 (the automation date's day 0) to 1970-01-01, in days.
constexpr std::int64_t kOleToUnixDays = 25569;
// The last second the Windows C runtime's 64-bit time functions accept.
constexpr __time64_t kMaxTime64 = 32535215999; // 3000-12-31 23:59:59 UTC

// Rounds toward minus infinity, where plain division rounds toward zero. Second -1 must belong to
// day -1, not day 0: -1 / 86400 gives 0 with a remainder and differing signs, so the result
// becomes -1.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

using qel::CivilDate;
using qel::CivilFromDays;
using qel::DaysFromCivil;
using qel::DaysInMonth;

// These checks tie the two origin constants to the calendar functions, so neither can change
// without the other.
static_assert(DaysFromCivil(1899, 12, 30) == -kOleToUnixDays);
static_assert(DaysFromCivil(1601, 1, 1) * kSecondsPerDay == -kFileTimeToUnix);

// A zone-free count of seconds since 1970 broken into calendar fields.
struct Fields {
    std::int64_t year;
    int month, day, hour, minute, second;
    int dayOfWeek; // 0 = Sunday
    int dayOfYear; // 1 = 1 January
};

Fields FieldsFromSeconds(std::int64_t seconds)
{
    // Flooring keeps ofDay within 0 to 86399 for times before 1970 too: second -1 gives day -1 and
    // ofDay 86399, which is 1969-12-31 23:59:59.
    const std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
    const int ofDay = static_cast<int>(seconds - days * kSecondsPerDay);
    const CivilDate date = CivilFromDays(days);
    Fields f{};
    f.year = date.year;
    f.month = date.month;
    f.day = date.day;
    f.hour = ofDay / 3600;
    f.minute = ofDay / 60 % 60;
    f.second = ofDay % 60;
    f.dayOfWeek = qel::DayOfWeek(days);
    f.dayOfYear = static_cast<int>(days - DaysFromCivil(date.year, 1, 1) + 1);
    return f;
}

// The fields are narrowed to WORD without a check, so the year must already lie in the range of a
// WORD.
SYSTEMTIME SystemTimeFromFields(const Fields& f, int milliseconds)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(f.year);
    st.wMonth = static_cast<WORD>(f.month);
    st.wDayOfWeek = static_cast<WORD>(f.dayOfWeek);
    st.wDay = static_cast<WORD>(f.day);
    st.wHour = static_cast<WORD>(f.hour);
    st.wMinute = static_cast<WORD>(f.minute);
    st.wSecond = static_cast<WORD>(f.second);
    st.wMilliseconds = static_cast<WORD>(milliseconds);
    return st;
}

SYSTEMTIME SystemTimeFromTm(const struct tm& t, int milliseconds)
{
    const Fields f{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday, t.tm_yday + 1};
    return SystemTimeFromFields(f, milliseconds);
}

bool LocalTm(__time64_t time, struct tm& out)
{
    // localtime_r need not look at TZ again; tzset makes a changed TZ count.
    // It runs when the TZ text changed (or was set or unset) since this
    // thread last looked, not for every conversion: a tzset reads the zone
    // file's state from the disk each time.
    thread_local std::string lastZone;
    thread_local bool zoneSeen = false;
    const char* zone = getenv("TZ");
    // An unset TZ is recorded as the single character \x01, so that it counts as different from a
    // TZ set to empty text.
    const std::string_view now = zone != nullptr ? std::string_view(zone) : std::string_view("\x01", 1);
    // zoneSeen forces the first look on each thread, even when TZ is empty and so equals the fresh
    // lastZone.
    if (!zoneSeen || lastZone != now) {
        tzset();
        // The view points into the environment, so its text is copied to outlast a later change of
        // TZ.
        lastZone.assign(now);
        zoneSeen = true;
    }
    const time_t t = static_cast<time_t>(time);
    return localtime_r(&t, &out) != nullptr;
}

bool GmtTm(__time64_t time, struct tm& out)
{
    const time_t t = static_cast<time_t>(time);
    return gmtime_r(&t, &out) != nullptr;
}

// Windows strftime codes in terms of the C library's: the '#' flag drops
// leading zeros from numbers and makes %c and %x the long forms; %c of the
// Windows C locale is the short numeric form.
std::wstring TranslateFormat(const wchar_t* format)
{
    std::wstring out;
    for (const wchar_t* p = format; *p; ++p) {
        if (*p != L'%') {
            out += *p;
            continue;
        }
        const wchar_t code = p[1];
        // A lone percent sign at the end is doubled, so that it prints as itself rather than
        // reaching the C library as an unfinished code.
        if (code == 0) {
            out += L"%%";
            break;
        }
        ++p;
        if (code == L'c') {
            out += L"%m/%d/%y %H:%M:%S";
        } else if (code == L'#') {
            const wchar_t flagged = p[1];
            if (flagged == 0) {
                out += L"%%#";
                break;
            }
            ++p;
            // The '-' flag of the C library leaves out the padding: "%#d" becomes "%-d" and prints
            // 5 instead of 05.
            if (std::wstring_view(L"dHIjmMSUwWyY").find(flagged) != std::wstring_view::npos) {
                out += L"%-";
                out += flagged;
            } else if (flagged == L'c') {
                out += L"%A, %B %d, %Y, %H:%M:%S";
            } else if (flagged == L'x') {
                out += L"%A, %B %d, %Y";
            } else {
                // For other codes the '#' has no counterpart here and is dropped.
                out += L'%';
                out += flagged;
            }
        } else {
            // This also passes "%%" through whole. p already stands on the second sign, so that
            // sign cannot start another code.
            out += L'%';
            out += code;
        }
    }
    return out;
}

locale_t CLocale()
{
    // Made once and kept for the life of the process. If it cannot be made, FormatTm falls back to
    // the current locale.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

CString FormatTm(LPCTSTR format, const struct tm& t)
{
    if (!format) return CString();
    // A trailing mark keeps the result from being empty, so that a zero
    // return always means the buffer was too small.
    const std::wstring fmt = TranslateFormat(format) + L'|';
    std::wstring buffer(256, L'\0');
    for (;;) {
        const locale_t c = CLocale();
        // With the C locale, names of days and months stay English whatever locale the process has
        // set.
        const std::size_t n = c ? wcsftime_l(buffer.data(), buffer.size(), fmt.c_str(), &t, c)
                                : wcsftime(buffer.data(), buffer.size(), fmt.c_str(), &t);
        if (n > 0) {
            // n counts the trailing mark, which is cut off here: "%Y" first gives "2024|" with n =
            // 5, and 4 characters remain.
            buffer.resize(n - 1);
            return CString(std::move(buffer));
        }
        // The buffer doubles from 256 characters up to 1048576; a text that does not fit even then
        // comes back empty.
        if (buffer.size() >= (1u << 20)) return CString();
        buffer.resize(buffer.size() * 2);
    }
}

// Automation dates count the fraction of a negative date forward from the
// start of its day: -1.25 is one day before day 0, at 06:00. The linear form
// is a plain count of days, -0.75 for that moment, so that it can be added to
// and compared.
double OleToLinear(DATE date)
{
    if (date >= 0) return date;
    const double day = std::trunc(date);
    // For -1.25 the day is -1 and the rest -0.25, so the result is -1 + 0.25 = -0.75.
    return day - (date - day);
}

DATE LinearToOle(double linear)
{
    const double day = std::floor(linear);
    if (day >= 0) return linear;
    // The inverse of OleToLinear: -0.75 has the floor -1 and the rest 0.25, which gives -1.25.
    // Whole negative days come through unchanged.
    return day - (linear - day);
}

// The first and last day an automation date may fall on, counted from 1899-12-30.
constexpr double kOleMinDay = static_cast<double>(DaysFromCivil(100, 1, 1) + kOleToUnixDays);
constexpr double kOleMaxDay = static_cast<double>(DaysFromCivil(9999, 12, 31) + kOleToUnixDays);

bool OleInRange(DATE date)
{
    // A time of day moves the number away from zero on both sides of day 0. The first day
    // therefore reaches down to just above kOleMinDay - 1, and the last one up to just below
    // kOleMaxDay + 1. isfinite keeps out NaN and the infinities.
    return std::isfinite(date) && date > kOleMinDay - 1 && date < kOleMaxDay + 1;
}

// The fields of an automation date rounded to the nearest second.
bool OleToFields(DATE date, Fields& out)
{
    if (!OleInRange(date)) return false;
    const double day = std::trunc(date);
    // The fraction counts forward whatever its sign, hence fabs. Rounding can give a full 86400,
    // which the sum below carries into the next day. For -1.25 ofDay is 21600, which leads to
    // 1899-12-29 06:00:00.
    const std::int64_t ofDay = std::llround(std::fabs(date - day) * kSecondsPerDay);
    const std::int64_t seconds = (static_cast<std::int64_t>(day) - kOleToUnixDays) * kSecondsPerDay + ofDay;
    out = FieldsFromSeconds(seconds);
    // Rounding up in the last half second of 9999 leads into year 10000, so the year is checked
    // again.
    return out.year >= 100 && out.year <= 9999;
}

const wchar_t kInvalidDateTime[] = L"Invalid DateTime";

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// A small cursor over the text ParseDateTime reads.
struct Reader {
    std::wstring_view text;
    std::size_t pos = 0;

    bool AtEnd() const { return pos == text.size(); }
    bool Take(wchar_t c)
    {
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    // A run of digits whose length lies in [minDigits, maxDigits].
    bool Number(std::size_t minDigits, std::size_t maxDigits, int& value)
    {
        // The whole run is measured before anything is consumed. A run that is too long fails
        // instead of being split, and on failure both pos and value stay as they were.
        std::size_t end = pos;
        while (end < text.size() && text[end] >= L'0' && text[end] <= L'9') ++end;
        const std::size_t count = end - pos;
        if (count < minDigits || count > maxDigits) return false;
        value = 0;
        for (; pos < end; ++pos) value = value * 10 + (text[pos] - L'0');
        return true;
    }
    // Returns how many blanks were passed, which lets ParseDateTime insist on at least one between
    // date and time.
    std::size_t SkipBlanks()
    {
        const std::size_t start = pos;
        while (pos < text.size() && IsBlank(text[pos])) ++pos;
        return pos - start;
    }
};

// "M/D/YYYY" or "YYYY-MM-DD".
bool ReadDate(Reader& r, int& year, int& month, int& day)
{
    const std::size_t start = r.pos;
    int first = 0;
    if (!r.Number(1, 4, first)) return false;
    // The digit count of the first number chooses the form: one or two digits need a '/', four
    // need a '-'. Ranges are not checked here but in SetDateTime. On failure the cursor may have
    // moved, so the caller has to reset it.
    const std::size_t firstDigits = r.pos - start;
    if (firstDigits <= 2 && r.Take(L'/')) {
        month = first;
        return r.Number(1, 2, day) && r.Take(L'/') && r.Number(4, 4, year);
    }
    if (firstDigits == 4 && r.Take(L'-')) {
        year = first;
        return r.Number(1, 2, month) && r.Take(L'-') && r.Number(1, 2, day);
    }
    return false;
}

// "H:MM[:SS]", optionally followed by AM or PM.
bool ReadTime(Reader& r, int& hour, int& minute, int& second)
{
    second = 0;
    if (!r.Number(1, 2, hour) || !r.Take(L':') || !r.Number(2, 2, minute)) return false;
    // A second colon commits to seconds: "1:02:" fails instead of being read as 1:02.
    if (r.Take(L':') && !r.Number(2, 2, second)) return false;
    r.SkipBlanks();
    if (r.AtEnd()) return true;
    const std::size_t rest = r.text.size() - r.pos;
    if (rest < 2) return false;
    // Setting bit 0x20 turns an ASCII capital into its small letter, so "PM", "pm" and "Pm" are
    // all accepted.
    const wchar_t half = static_cast<wchar_t>(r.text[r.pos] | 0x20);
    const wchar_t m = static_cast<wchar_t>(r.text[r.pos + 1] | 0x20);
    if ((half != L'a' && half != L'p') || m != L'm') return false;
    r.pos += 2;
    // With AM or PM only the hours 1 to 12 make sense. Without it the hour is left for SetDateTime
    // to check against 23.
    if (hour < 1 || hour > 12) return false;
    // 12 AM becomes 0, 12 PM stays 12 and 5 PM becomes 17.
    hour = hour % 12 + (half == L'p' ? 12 : 0);
    return true;
}

SYSTEMTIME Now(bool local)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const int milliseconds = static_cast<int>(now.tv_nsec / 1000000);
    struct tm t{};
    // If the local conversion fails, the fields are those of UTC. The milliseconds come from the
    // same clock reading as the seconds, so the two always belong together.
    if (local && LocalTm(now.tv_sec, t)) return SystemTimeFromTm(t, milliseconds);
    return SystemTimeFromFields(FieldsFromSeconds(now.tv_sec), milliseconds);
}

// A local field of a calendar time, 0 when it cannot be broken down.
template <typename Pick> int LocalField(__time64_t time, Pick pick)
{
    struct tm t{};
    return LocalTm(time, t) ? pick(t) : 0;
}

// A field of an automation date, -1 when the date is not valid.
template <typename Pick> int OleField(DATE date, COleDateTime::DateTimeStatus status, Pick pick)
{
    Fields f{};
    return status == COleDateTime::valid && OleToFields(date, f) ? pick(f) : -1;
}

} // namespace

// ---------------------------------------------------------------------------
// Clock functions

void GetLocalTime(LPSYSTEMTIME st)
{
    if (st) *st = Now(true);
}

void GetSystemTime(LPSYSTEMTIME st)
{
    if (st) *st = Now(false);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME ft)
{
    if (!st || !ft) return FALSE;
    // The lower limit of 1601 keeps the tick count from going negative before its cast to
    // unsigned. The month is tested before DaysInMonth receives it. wDayOfWeek is not looked at.
    if (st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 || st->wMonth > 12 || st->wDay < 1
        || st->wDay > DaysInMonth(st->wYear, st->wMonth) || st->wHour > 23 || st->wMinute > 59
        || st->wSecond > 59 || st->wMilliseconds > 999)
        return FALSE;
    const std::int64_t seconds = DaysFromCivil(st->wYear, st->wMonth, st->wDay) * kSecondsPerDay
        + st->wHour * 3600 + st->wMinute * 60 + st->wSecond;
    // A tick is 100 ns, so a millisecond has 10000 of them. 1970-01-01 00:00 gives
    // 116444736000000000.
    const auto ticks = static_cast<std::uint64_t>((seconds + kFileTimeToUnix) * kTicksPerSecond
                                                  + st->wMilliseconds * 10000);
    ft->dwLowDateTime = static_cast<DWORD>(ticks);
    ft->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* ft, LPSYSTEMTIME st)
{
    if (!ft || !st) return FALSE;
    const std::uint64_t ticks = (static_cast<std::uint64_t>(ft->dwHighDateTime) << 32) | ft->dwLowDateTime;
    // A value with the top bit set would turn negative in the signed arithmetic below, so it is
    // refused.
    if (ticks >> 63) return FALSE;
    // The count cannot be negative here, so plain division and remainder are enough. The origin is
    // subtracted only after the division.
    const auto sinceOrigin = static_cast<std::int64_t>(ticks);
    *st = SystemTimeFromFields(FieldsFromSeconds(sinceOrigin / kTicksPerSecond - kFileTimeToUnix),
                               static_cast<int>(sinceOrigin % kTicksPerSecond / 10000));
    return TRUE;
}

ULONGLONG GetTickCount64()
{
    timespec now{};
    // The monotonic clock does not jump when someone sets the system time, so differences between
    // ticks stay meaningful.
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<ULONGLONG>(now.tv_sec) * 1000u + static_cast<ULONGLONG>(now.tv_nsec) / 1000000u;
}

namespace {
// Atomic because one thread may set the hook while others read it. Relaxed order carries only the
// pointer itself, not other data written before it.
std::atomic<DWORD (*)()> g_tickCountHook{nullptr};
} // namespace

DWORD GetTickCount()
{
    if (DWORD (*hook)() = g_tickCountHook.load(std::memory_order_relaxed))
        return hook();
    // The cut to 32 bits wraps about every 49.7 days; an unsigned difference of two ticks stays
    // right across one wrap.
    return static_cast<DWORD>(GetTickCount64());
}

void Sleep(DWORD milliseconds)
{
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    if (milliseconds == INFINITE) {
        // pause returns after a signal handler has run, so the loop is what makes the wait
        // endless.
        for (;;) pause();
    }
    timespec left{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    // nanosleep stores the unslept time in left, so after a signal the loop sleeps only the rest
    // and not the full time again.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

namespace {
__time64_t (*g_time64Hook)() = nullptr;
} // namespace

// Passing null goes back to the C library's clock.
void SetTime64Hook(__time64_t (*hook)()) { g_time64Hook = hook; }

__time64_t _time64(__time64_t* t)
{
    const __time64_t now = g_time64Hook ? g_time64Hook() : static_cast<__time64_t>(time(nullptr));
    if (t) *t = now;
    return now;
}

// ---------------------------------------------------------------------------
// CTimeSpan

CString CTimeSpan::Format(LPCTSTR format) const
{
    CString out;
    if (!format) return out;
    for (const wchar_t* p = format; *p; ++p) {
        // A percent sign at the very end has no code after it and is copied as it stands.
        if (*p != L'%' || p[1] == 0) {
            out += *p;
            continue;
        }
        ++p;
        switch (*p) {
        case L'D': out.AppendFormat(L"%I64d", GetDays()); break;
        case L'H': out.AppendFormat(L"%02d", static_cast<int>(GetHours())); break;
        case L'M': out.AppendFormat(L"%02d", static_cast<int>(GetMinutes())); break;
        case L'S': out.AppendFormat(L"%02d", static_cast<int>(GetSeconds())); break;
        case L'%': out += L'%'; break;
        // Unknown codes stay in the text together with their percent sign.
        default:
            out += L'%';
            out += *p;
            break;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// CTime

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst)
{
    // The day is tested against 31 only, whatever the month; mktime carries an excess over, so 31
    // April becomes 1 May.
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0
        || minute > 59 || second < 0 || second > 59)
        throw std::invalid_argument("CTime: field out of range");
    struct tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime find out whether summer time applies; zero or a positive value
    // states it.
    t.tm_isdst = dst;
    const time_t result = mktime(&t);
    // mktime reports failure as -1, and times before 1970 are negative as well, so both throw here
    // even though the year check admits 1900 onward.
    if (result < 0 || result > kMaxTime64) throw std::invalid_argument("CTime: time out of range");
    m_time = result;
}

CTime::CTime(const SYSTEMTIME& st, int dst)
{
    // A year before 1900 is passed over without an exception, while other fields out of range
    // throw from the constructor called here.
    if (st.wYear >= 1900) *this = CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, dst);
}

// The file time is an instant, so it converts directly; the round trip
// through local file time and fields that Windows makes would apply today's
// summer-time offset to every date.
CTime::CTime(const FILETIME& ft, int dst)
{
    const std::uint64_t ticks = (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    // The part below a second is dropped before the origin is subtracted, so times before 1970
    // also round to the earlier second.
    m_time = static_cast<__time64_t>(ticks / kTicksPerSecond) - kFileTimeToUnix;
}

CTime CTime::GetCurrentTime()
{
    return CTime(_time64(nullptr));
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    // Without ptm the result lives in this thread's buffer and lasts until the next such call on
    // the same thread. GetGmtTm has a separate buffer, so the two do not overwrite each other.
    thread_local struct tm buffer;
    struct tm* out = ptm ? ptm : &buffer;
    return LocalTm(m_time, *out) ? out : nullptr;
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const
{
    thread_local struct tm buffer;
    struct tm* out = ptm ? ptm : &buffer;
    return GmtTm(m_time, *out) ? out : nullptr;
}

bool CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    struct tm t{};
    // On failure st keeps its old contents.
    if (!LocalTm(m_time, t)) return false;
    st = SystemTimeFromTm(t, 0);
    return true;
}

// These getters each convert the time anew and undo the offsets of tm, whose years count from 1900
// and whose months and weekdays count from 0. GetDayOfWeek thus gives 1 for Sunday.
int CTime::GetYear() const { return LocalField(m_time, [](const tm& t) { return t.tm_year + 1900; }); }
int CTime::GetMonth() const { return LocalField(m_time, [](const tm& t) { return t.tm_mon + 1; }); }
int CTime::GetDay() const { return LocalField(m_time, [](const tm& t) { return t.tm_mday; }); }
int CTime::GetHour() const { return LocalField(m_time, [](const tm& t) { return t.tm_hour; }); }
int CTime::GetMinute() const { return LocalField(m_time, [](const tm& t) { return t.tm_min; }); }
int CTime::GetSecond() const { return LocalField(m_time, [](const tm& t) { return t.tm_sec; }); }
int CTime::GetDayOfWeek() const { return LocalField(m_time, [](const tm& t) { return t.tm_wday + 1; }); }

CString CTime::Format(LPCTSTR format) const
{
    struct tm t{};
    return LocalTm(m_time, t) ? FormatTm(format, t) : CString();
}

CString CTime::FormatGmt(LPCTSTR format) const
{
    struct tm t{};
    return GmtTm(m_time, t) ? FormatTm(format, t) : CString();
}

// ---------------------------------------------------------------------------
// COleDateTimeSpan

void COleDateTimeSpan::SetDateTimeSpan(LONG days, int hours, int minutes, int seconds)
{
    // A span is a plain signed count of days, so unlike a date it needs no special form below
    // zero: 1 day and 6 hours give 1.25. The 60.0 factors keep the sum in floating point, out of
    // reach of int overflow.
    m_span = days + ((hours * 60.0 + minutes) * 60.0 + seconds) / kSecondsPerDay;
    m_status = valid;
}

LONG COleDateTimeSpan::GetDays() const
{
    // The getters first round to whole seconds, since a fraction such as 1/24 is not exact and
    // cutting it could lose a unit. A span of 1.25 is 108000 seconds: 1 day and 30 % 24 = 6 hours.
    // In a negative span the parts are negative or zero.
    return static_cast<LONG>(std::llround(m_span * kSecondsPerDay) / kSecondsPerDay);
}

LONG COleDateTimeSpan::GetHours() const
{
    return static_cast<LONG>(std::llround(m_span * kSecondsPerDay) / 3600 % 24);
}

LONG COleDateTimeSpan::GetMinutes() const
{
    return static_cast<LONG>(std::llround(m_span * kSecondsPerDay) / 60 % 60);
}

LONG COleDateTimeSpan::GetSeconds() const
{
    return static_cast<LONG>(std::llround(m_span * kSecondsPerDay) % 60);
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan r(m_span + other.m_span);
    if (m_status != valid || other.m_status != valid) r.m_status = invalid;
    return r;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan r(m_span - other.m_span);
    if (m_status != valid || other.m_status != valid) r.m_status = invalid;
    return r;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan r(-m_span);
    // Copying the status keeps a negated invalid span invalid, which the subtraction of a span
    // from a date relies on.
    r.m_status = m_status;
    return r;
}

// ---------------------------------------------------------------------------
// COleDateTime

COleDateTime::COleDateTime(DATE date) : m_dt(date), m_status(OleInRange(date) ? valid : invalid) {}

COleDateTime::COleDateTime(__time64_t time)
{
    struct tm t{};
    // SetDateTime sets the status on this path, so a local year outside 100 to 9999 also ends up
    // invalid.
    if (LocalTm(time, t))
        SetDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    else
        m_status = invalid;
}

COleDateTime::COleDateTime(const SYSTEMTIME& st)
{
    // Milliseconds and the day of the week are not taken over.
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

COleDateTime COleDateTime::GetCurrentTime()
{
    return COleDateTime(_time64(nullptr));
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)
        || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        // A rejected date leaves day 0 behind rather than the previous value.
        m_dt = 0;
        m_status = invalid;
        return m_status;
    }
    const auto days = static_cast<double>(DaysFromCivil(year, month, day) + kOleToUnixDays);
    const double ofDay = ((hour * 60.0 + minute) * 60.0 + second) / kSecondsPerDay;
    // Before day 0 the time of day is subtracted, as the fraction counts away from zero:
    // 1899-12-29 06:00 has days = -1 and ofDay = 0.25, giving -1.25.
    m_dt = days >= 0 ? days + ofDay : days - ofDay;
    m_status = valid;
    return m_status;
}

// These getters read the date rounded to the nearest second, so they agree with each other and
// with Format. Each gives -1 for a date that is not valid.
int COleDateTime::GetYear() const { return OleField(m_dt, m_status, [](const Fields& f) { return static_cast<int>(f.year); }); }
int COleDateTime::GetMonth() const { return OleField(m_dt, m_status, [](const Fields& f) { return f.month; }); }
int COleDateTime::GetDay() const { return OleField(m_dt, m_status, [](const Fields& f) { return f.day; }); }
int COleDateTime::GetHour() const { return OleField(m_dt, m_status, [](const Fields& f) { return f.hour; }); }
int COleDateTime::GetMinute() const { return OleField(m_dt, m_status, [](const Fields& f) { return f.minute; }); }
int COleDateTime::GetSecond() const { return OleField(m_dt, m_status, [](const Fields& f) { return f.second; }); }
int COleDateTime::GetDayOfWeek() const { return OleField(m_dt, m_status, [](const Fields& f) { return f.dayOfWeek + 1; }); }
int COleDateTime::GetDayOfYear() const { return OleField(m_dt, m_status, [](const Fields& f) { return f.dayOfYear; }); }

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    Fields f{};
    if (m_status != valid || !OleToFields(m_dt, f)) return false;
    st = SystemTimeFromFields(f, 0);
    return true;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    if (m_status != valid || span.GetStatus() != COleDateTimeSpan::valid) {
        COleDateTime r;
        r.m_status = invalid;
        return r;
    }
    // The sum has to be made in linear form. Half a day after -1.25 is -0.75 + 0.5 = -0.25, stored
    // as -1.75, 18:00 on the same day; adding to the stored number would land on day 0. The
    // constructor then checks the range of the result.
    return COleDateTime(LinearToOle(OleToLinear(m_dt) + span.GetTotalDays()));
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    return *this + -span;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    COleDateTimeSpan r(OleToLinear(m_dt) - OleToLinear(other.m_dt));
    // The difference is computed in any case; the status tells whether it means anything.
    if (m_status != valid || other.m_status != valid) r.SetStatus(COleDateTimeSpan::invalid);
    return r;
}

bool COleDateTime::operator==(const COleDateTime& other) const
{
    // Compared in linear form because -0.25 and 0.25 both mean 06:00 on day 0. The status takes no
    // part, and nothing is rounded to seconds.
    return OleToLinear(m_dt) == OleToLinear(other.m_dt);
}

bool COleDateTime::operator<(const COleDateTime& other) const
{
    return OleToLinear(m_dt) < OleToLinear(other.m_dt);
}

CString COleDateTime::Format(DWORD flags) const
{
    if (m_status == null) return CString();
    Fields f{};
    if (m_status != valid || !OleToFields(m_dt, f)) return CString(kInvalidDateTime);
    const bool zeroDate = f.year == 1899 && f.month == 12 && f.day == 30;
    const bool midnight = f.hour == 0 && f.minute == 0 && f.second == 0;
    // Day 0 stands for a time without a date, so only the time is shown, even at midnight. On
    // other days midnight stands for a date without a time.
    bool showDate = !zeroDate;
    bool showTime = zeroDate || !midnight;
    // The flags override that choice; if both are set, the date wins.
    if (flags & VAR_DATEVALUEONLY) {
        showDate = true;
        showTime = false;
    } else if (flags & VAR_TIMEVALUEONLY) {
        showDate = false;
        showTime = true;
    }
    CString out;
    if (showDate) out.Format(L"%d/%d/%d", f.month, f.day, static_cast<int>(f.year));
    if (showTime) {
        if (showDate) out += L' ';
        // Hours 0 and 12 both show as 12, so midnight is 12:00:00 AM and noon 12:00:00 PM.
        const int hour12 = f.hour % 12 == 0 ? 12 : f.hour % 12;
        out.AppendFormat(L"%d:%02d:%02d %s", hour12, f.minute, f.second, f.hour < 12 ? L"AM" : L"PM");
    }
    return out;
}

CString COleDateTime::Format(LPCTSTR format) const
{
    if (m_status == null) return CString();
    Fields f{};
    if (m_status != valid || !OleToFields(m_dt, f)) return CString(kInvalidDateTime);
    // Filled by hand rather than through mktime, so no time zone shifts the fields and years
    // before 1900 work with a negative tm_year. The weekday and the day of the year must be set
    // too, as the formatting reads them directly.
    struct tm t{};
    t.tm_year = static_cast<int>(f.year) - 1900;
    t.tm_mon = f.month - 1;
    t.tm_mday = f.day;
    t.tm_hour = f.hour;
    t.tm_min = f.minute;
    t.tm_sec = f.second;
    t.tm_wday = f.dayOfWeek;
    t.tm_yday = f.dayOfYear - 1;
    t.tm_isdst = -1; // no zone: %z and %Z give nothing
    t.tm_zone = "";
    return FormatTm(format, t);
}

bool COleDateTime::ParseDateTime(LPCTSTR text, DWORD flags)
{
    // Reset first, so that each early return below leaves an invalid date.
    m_dt = 0;
    m_status = invalid;
    if (!text) return false;
    std::wstring_view view(text);
    while (!view.empty() && IsBlank(view.front())) view.remove_prefix(1);
    while (!view.empty() && IsBlank(view.back())) view.remove_suffix(1);

    // The defaults are day 0 at midnight, which is what a text with only a time or only a date
    // keeps for its missing part.
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
    Reader r{view};
    if (ReadDate(r, year, month, day)) {
        if (!r.AtEnd()) {
            if (r.SkipBlanks() == 0 || !ReadTime(r, hour, minute, second)) return false;
        }
    } else {
        // ReadDate has moved the cursor past the first digits. A text that ReadTime accepts has a
        // colon after them, so ReadDate has not touched the default date.
        r.pos = 0;
        if (!ReadTime(r, hour, minute, second)) return false;
    }
    if (!r.AtEnd()) return false;

    // The text must parse in full before one part is discarded. If both flags are set, the time
    // wins here.
    if (flags & VAR_TIMEVALUEONLY) {
        year = 1899;
        month = 12;
        day = 30;
    } else if (flags & VAR_DATEVALUEONLY) {
        hour = minute = second = 0;
    }
    // The range check happens here, so a well-formed text such as "2/30/2024" still fails.
    return SetDateTime(year, month, day, hour, minute, second) == valid;
}

void SetTickCountHook(DWORD (*hook)())
{
    // Null makes GetTickCount use the monotonic clock again.
    g_tickCountHook.store(hook, std::memory_order_relaxed);
}
