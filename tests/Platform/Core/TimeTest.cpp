/*
 * Checks the Windows-style time types: SYSTEMTIME and FILETIME, tick counts, CTime and
 * COleDateTime with their spans. Tables of cases pair an input with its exact result, and small
 * helpers turn the calendar fields of the different types into one comparable value. Tests that
 * depend on local time run in a fixture that sets TZ to fixed New York rules. TZ, the tick hook
 * and the time hook are shared by the whole process, so each has to be put back before another
 * test runs.
 */
#include "Platform/Core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

// New York's rules written out, so that no time zone database is needed:
// EST, and EDT from the second Sunday of March to the first Sunday of November.
const char kNewYork[] = "EST5EDT,M3.2.0,M11.1.0";

// Runs each test in a known zone and puts the caller's TZ back afterwards.
class LocalTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        // getenv returns a pointer into the environment, which setenv may change, so the text is
        // copied first. An empty optional means that TZ was not set, which differs from set but
        // empty.
        if (const char* tz = std::getenv("TZ")) m_saved = tz;
        UseZone(kNewYork);
    }
    void TearDown() override
    {
        if (m_saved) setenv("TZ", m_saved->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    static void UseZone(const char* tz)
    {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    std::optional<std::string> m_saved;
};

// Values are stored without a range check, so that month 13 or hour 24 reaches the code under
// test. wDayOfWeek stays 0; conversions back have to work it out.
SYSTEMTIME MakeSystemTime(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    st.wMilliseconds = static_cast<WORD>(ms);
    return st;
}

std::uint64_t Ticks(const FILETIME& ft)
{
    // The high half is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined. The result counts units of 100 ns.
    return (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

constexpr double kSecond = 1.0 / 86400;

// Calendar fields, compared as one value so that a failure shows them all.
struct Ymdhms {
    int y, mo, d, h, mi, s;
    bool operator==(const Ymdhms&) const = default;
    friend void PrintTo(const Ymdhms& f, std::ostream* os)
    {
        *os << f.y << '-' << f.mo << '-' << f.d << ' ' << f.h << ':' << f.mi << ':' << f.s;
    }
};

template <typename T> Ymdhms FieldsOf(const T& t)
{
    return {t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond()};
}

// The plain overload is preferred to the template for a SYSTEMTIME, which has fields and no
// getters.
Ymdhms FieldsOf(const SYSTEMTIME& st)
{
    return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
}

} // namespace

// ---------------------------------------------------------------------------
// SYSTEMTIME and FILETIME

TEST(FileTime, ConvertsCalendarFieldsBothWays)
{
    // `ticks` counts 100 ns steps from 1601: the 1.25 s of the milliseconds row add 12500000 to
    // the 1970 value. `dayOfWeek` starts at 0 for Sunday, so Monday 1 January 1601 gives 1. The
    // input carries no weekday, which is why it is checked apart from the other fields.
    struct Case { const char* what; SYSTEMTIME st; std::uint64_t ticks; int dayOfWeek; };
    const Case cases[] = {
        {"the origin",                 MakeSystemTime(1601, 1, 1),                  0ull,                   1},
        {"1970 epoch",                 MakeSystemTime(1970, 1, 1),                  116444736000000000ull,  4},
        {"milliseconds are kept",      MakeSystemTime(1970, 1, 1, 0, 0, 1, 250),    116444736012500000ull,  4},
        {"leap day of a 400th year",   MakeSystemTime(2000, 2, 29, 12),             125962992000000000ull,  2},
        {"day after a leap day",       MakeSystemTime(2024, 3, 1),                  133537248000000000ull,  5},
        {"last second of 1999",        MakeSystemTime(1999, 12, 31, 23, 59, 59),    125911583990000000ull,  5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FILETIME ft{};
        ASSERT_TRUE(SystemTimeToFileTime(&c.st, &ft));
        EXPECT_EQ(Ticks(ft), c.ticks);
        SYSTEMTIME back{};
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
        EXPECT_EQ(FieldsOf(back), FieldsOf(c.st));
        EXPECT_EQ(back.wMilliseconds, c.st.wMilliseconds);
        EXPECT_EQ(back.wDayOfWeek, c.dayOfWeek);
    }
}

TEST(FileTime, RefusesFieldsOutOfRange)
{
    struct Case { const char* what; SYSTEMTIME st; };
    const Case cases[] = {
        {"29 February of a common year",       MakeSystemTime(2023, 2, 29)},
        {"29 February of a century year",      MakeSystemTime(1900, 2, 29)},
        {"31 April",                           MakeSystemTime(2024, 4, 31)},
        {"month 13",                           MakeSystemTime(2024, 13, 1)},
        {"day 0",                              MakeSystemTime(2024, 1, 0)},
        {"hour 24",                            MakeSystemTime(2024, 1, 1, 24)},
        {"second 60",                          MakeSystemTime(2024, 1, 1, 0, 0, 60)},
        {"millisecond 1000",                   MakeSystemTime(2024, 1, 1, 0, 0, 0, 1000)},
        {"before the origin",                  MakeSystemTime(1600, 12, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FILETIME ft{};
        EXPECT_FALSE(SystemTimeToFileTime(&c.st, &ft));
    }
    // The low half comes first in the initializer, so this is the value 2 to the power 63. A count
    // with its top bit set is refused.
    const FILETIME topBit{0, 0x80000000u};
    SYSTEMTIME st{};
    EXPECT_FALSE(FileTimeToSystemTime(&topBit, &st));
}

TEST_F(LocalTime, LocalAndSystemTimeDifferByTheZone)
{
    SYSTEMTIME local{}, utc{};
    GetSystemTime(&utc);
    GetLocalTime(&local);
    FILETIME lf{}, uf{};
    ASSERT_TRUE(SystemTimeToFileTime(&local, &lf));
    ASSERT_TRUE(SystemTimeToFileTime(&utc, &uf));
    // An hour has 3600 * 10000000 = 36e9 ticks. The values become double before the subtraction,
    // since the unsigned difference could not go below zero. New York is 5 hours behind in winter
    // and 4 in summer, and the test may run in either season; the tolerance of 0.01 hours, 36 s,
    // covers the time between the two clock reads.
    const double hoursBehind = (static_cast<double>(Ticks(uf)) - static_cast<double>(Ticks(lf))) / 36e9;
    EXPECT_TRUE(std::fabs(hoursBehind - 5) < 0.01 || std::fabs(hoursBehind - 4) < 0.01) << hoursBehind;
}

// ---------------------------------------------------------------------------
// Tick count and Sleep

TEST(TickCount, AdvancesAcrossASleep)
{
    const ULONGLONG start64 = GetTickCount64();
    const DWORD start32 = GetTickCount();
    Sleep(30);
    const ULONGLONG elapsed64 = GetTickCount64() - start64;
    const DWORD elapsed32 = GetTickCount() - start32;
    EXPECT_GE(elapsed64, 29u);
    EXPECT_LT(elapsed64, 5000u);
    EXPECT_GE(elapsed32, 29u);
    EXPECT_LT(elapsed32, 5000u);
    // The 32-bit count is the low half of the 64-bit one.
    const DWORD low = GetTickCount();
    // `low` has to be read first. The subtraction is unsigned, so a 64-bit count taken earlier
    // could make the difference wrap to a huge number and fail the check.
    EXPECT_LE(static_cast<DWORD>(GetTickCount64()) - low, 1000u);
}

static DWORD g_fakeTicks = 0;
static DWORD FakeTicks() { return g_fakeTicks; }

TEST(TickCount, AnswersTheTestHookUntilItIsTakenAway)
{
    g_fakeTicks = 0xFFFFFF00u; // just before the 32-bit count wraps
    SetTickCountHook(&FakeTicks);
    EXPECT_EQ(GetTickCount(), 0xFFFFFF00u);
    // 0xFFFFFF00 + 0x200 does not fit in 32 bits and leaves 0x100. The unsigned difference 0x100 -
    // 0xFFFFFF00 wraps back to 0x200, the time that really passed.
    g_fakeTicks += 0x200;
    EXPECT_EQ(GetTickCount(), 0x100u);
    EXPECT_EQ(GetTickCount() - 0xFFFFFF00u, 0x200u); // callers compare by difference
    SetTickCountHook(nullptr);
    EXPECT_LE(GetTickCount() - static_cast<DWORD>(GetTickCount64()), 1000u);
}

// ---------------------------------------------------------------------------
// CTimeSpan

TEST(TimeSpan, SplitsIntoParts)
{
    // The span is one count of seconds and the parts are split from it. 25 h, 61 min and 61 s make
    // 93721 s, which gives 1 day, 2 h, 2 min and 1 s. -90061 s is minus a day, an hour, a minute
    // and a second, so each part carries the sign.
    struct Case { const char* what; CTimeSpan span; LONGLONG days; LONG hours, minutes, seconds; LONGLONG totalMinutes; };
    const Case cases[] = {
        {"from parts",                     CTimeSpan(1, 2, 3, 4),   1,  2,  3,  4, 1563},
        {"parts beyond their range carry", CTimeSpan(0, 25, 61, 61), 1, 2,  2,  1, 1562},
        {"negative spans split toward zero", CTimeSpan(-90061),     -1, -1, -1, -1, -1501},
        {"zero",                           CTimeSpan(),              0,  0,  0,  0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.span.GetDays(), c.days);
        EXPECT_EQ(c.span.GetHours(), c.hours);
        EXPECT_EQ(c.span.GetMinutes(), c.minutes);
        EXPECT_EQ(c.span.GetSeconds(), c.seconds);
        EXPECT_EQ(c.span.GetTotalMinutes(), c.totalMinutes);
        EXPECT_EQ(c.span.GetTotalHours(), c.totalMinutes / 60);
    }
    EXPECT_EQ((CTimeSpan(100) + CTimeSpan(20) - CTimeSpan(5)).GetTotalSeconds(), 115);
    EXPECT_LT(CTimeSpan(-1), CTimeSpan(0));
    EXPECT_EQ(CTimeSpan(0, 1, 0, 0), CTimeSpan(3600));
}

TEST(TimeSpan, Formats)
{
    struct Case { const char* what; CTimeSpan span; const wchar_t* format; const wchar_t* want; };
    const Case cases[] = {
        {"the server delta line", CTimeSpan(1, 2, 3, 4), L"%Dd, %Hh, %Mm, %Ss", L"1d, 02h, 03m, 04s"},
        {"days are not padded",   CTimeSpan(400, 0, 0, 0), L"%D", L"400"},
        {"percent",               CTimeSpan(59), L"100%% %S", L"100% 59"},
        {"other codes stay",      CTimeSpan(59), L"%X %", L"%X %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(c.span.Format(c.format).GetString(), c.want);
    }
}

// ---------------------------------------------------------------------------
// CTime

TEST_F(LocalTime, CTimeFromLocalFields)
{
    // `dst` is -1 to let the zone rules decide, 1 for summer time and 0 for standard time. It
    // matters for the hour that occurs twice: 01:30 on 3 November gives 1730611800 or 1730615400,
    // 3600 s apart. The skipped 02:30 on 10 March is read with the winter offset and so becomes
    // 03:30 EDT. 31 February 2023 is three days past the 28th, 3 March.
    struct Case { const char* what; int y, mo, d, h, mi, s, dst; __time64_t want; };
    const Case cases[] = {
        {"winter, EST",                          2024, 1, 15, 9, 30, 0, -1, 1705329000},
        {"summer, EDT",                          2024, 7, 4, 12, 0, 0, -1, 1720108800},
        {"midnight before spring forward",       2024, 3, 10, 0, 0, 0, -1, 1710046800},
        {"a time the clocks skip moves forward", 2024, 3, 10, 2, 30, 0, -1, 1710055800},
        {"the repeated hour, first pass",        2024, 11, 3, 1, 30, 0, 1, 1730611800},
        {"the repeated hour, second pass",       2024, 11, 3, 1, 30, 0, 0, 1730615400},
        {"31 February rolls into March",         2023, 2, 31, 0, 0, 0, -1, 1677819600},
        {"the epoch in local time",              1969, 12, 31, 19, 0, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.dst).GetTime(), c.want);
    }
}

TEST_F(LocalTime, CTimeRefusesWhatTheRuntimeCannotHold)
{
    EXPECT_THROW(CTime(1899, 12, 31, 0, 0, 0), std::invalid_argument);
    EXPECT_THROW(CTime(2024, 13, 1, 0, 0, 0), std::invalid_argument);
    // Day 32 is out of range for a month of any length and throws, unlike 31 February above, which
    // passes the range check and rolls over.
    EXPECT_THROW(CTime(2024, 1, 32, 0, 0, 0), std::invalid_argument);
    EXPECT_THROW(CTime(2024, 1, 1, 24, 0, 0), std::invalid_argument);
    EXPECT_THROW(CTime(2024, 1, 1, 0, 60, 0), std::invalid_argument);
    // In New York the epoch is 19:00 on 31 December 1969, so this is one second before it, time
    // -1.
    EXPECT_THROW(CTime(1969, 12, 31, 18, 59, 59), std::invalid_argument);
    EXPECT_THROW(CTime(3001, 1, 1, 0, 0, 0), std::invalid_argument);
    // The upper limit lies in UTC too: 18:59:59 EST is 23:59:59 UTC, the last second of the year
    // 3000.
    EXPECT_NO_THROW(CTime(3000, 12, 31, 18, 59, 59));
    // A SYSTEMTIME before 1900 is the zero time rather than an error.
    EXPECT_EQ(CTime(MakeSystemTime(1601, 1, 1)).GetTime(), 0);
}

TEST_F(LocalTime, CTimeFieldsFollowSummerTime)
{
    // 1710054000 is the instant at which 01:59:59 EST is followed by 03:00:00 EDT, so the two rows
    // around it differ by one second in `t` and by an hour more on the clock.
    struct Case { const char* what; __time64_t t; Ymdhms want; int dayOfWeek; };
    const Case cases[] = {
        {"the epoch is New Year's Eve in New York", 0,          {1969, 12, 31, 19, 0, 0}, 4},
        {"last second of EST",                      1710054000 - 1, {2024, 3, 10, 1, 59, 59}, 1},
        {"first second of EDT",                     1710054000, {2024, 3, 10, 3, 0, 0}, 1},
        {"leap day",                                1709226000, {2024, 2, 29, 12, 0, 0}, 5},
        {"fall back, second 1:00",                  1730613600, {2024, 11, 3, 1, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CTime t(c.t);
        EXPECT_EQ(FieldsOf(t), c.want);
        EXPECT_EQ(t.GetDayOfWeek(), c.dayOfWeek);
        SYSTEMTIME st{};
        ASSERT_TRUE(t.GetAsSystemTime(st));
        EXPECT_EQ(FieldsOf(st), c.want);
        // CTime counts weekdays from 1 for Sunday, SYSTEMTIME from 0.
        EXPECT_EQ(st.wDayOfWeek, c.dayOfWeek - 1);
    }
}

TEST_F(LocalTime, CTimeArithmeticCountsRealSeconds)
{
    const CTime springDay(2024, 3, 10, 0, 0, 0);
    // Subtraction works on the stored instants, not on calendar days, so the day of the spring
    // change has 23 hours and that of the autumn change 25. For the same reason midnight plus
    // three hours shows 4 o'clock on 10 March.
    EXPECT_EQ((CTime(2024, 3, 11, 0, 0, 0) - springDay).GetTotalHours(), 23);
    EXPECT_EQ((CTime(2024, 11, 4, 0, 0, 0) - CTime(2024, 11, 3, 0, 0, 0)).GetTotalHours(), 25);
    EXPECT_EQ((springDay + CTimeSpan(0, 3, 0, 0)).GetHour(), 4);
    EXPECT_EQ((CTime(2024, 2, 28, 12, 0, 0) + CTimeSpan(1, 0, 0, 0)).GetDay(), 29);
    EXPECT_EQ((CTime(2023, 2, 28, 12, 0, 0) + CTimeSpan(1, 0, 0, 0)).GetMonth(), 3);
    CTime t = springDay;
    t += CTimeSpan(60);
    t -= CTimeSpan(30);
    EXPECT_EQ(t.GetTime(), springDay.GetTime() + 30);
    EXPECT_LT(springDay, t);
    EXPECT_NE(springDay, t);
}

TEST_F(LocalTime, CTimeFollowsAChangedZone)
{
    // The object holds an instant without a zone, and the fields are worked out when they are
    // asked for. The same `t` therefore shows hour 12 in New York and 16 in UTC.
    const CTime t(1720108800); // 2024-07-04 16:00 UTC
    EXPECT_EQ(t.GetHour(), 12);
    UseZone("UTC0");
    EXPECT_EQ(t.GetHour(), 16);
    // Setting TZ is enough; the caller need not call tzset.
    setenv("TZ", "JST-9", 1);
    // In a TZ string the sign is reversed: JST-9 is nine hours ahead of UTC. 16:00 UTC plus 9
    // hours is 01:00 on the next day, the 5th.
    EXPECT_EQ(t.GetDay(), 5);
    EXPECT_EQ(t.GetHour(), 1);
    EXPECT_STREQ(t.Format(L"%H %Z").GetString(), L"01 JST");
}

TEST_F(LocalTime, CTimeFromFileTimeIsTheSameInstant)
{
    // 2024-01-15 14:30:00.9 UTC; the fraction of a second is dropped.
    FILETIME ft{};
    const SYSTEMTIME utc = MakeSystemTime(2024, 1, 15, 14, 30, 0, 900);
    ASSERT_TRUE(SystemTimeToFileTime(&utc, &ft));
    EXPECT_EQ(CTime(ft).GetTime(), 1705329000);
    // A summer instant keeps its own offset, whatever the season today.
    const SYSTEMTIME summer = MakeSystemTime(2024, 7, 4, 16);
    ASSERT_TRUE(SystemTimeToFileTime(&summer, &ft));
    EXPECT_EQ(CTime(ft).GetHour(), 12);
    // A FILETIME is read as UTC but a SYSTEMTIME as local time: 12:00 here and 16:00 UTC above are
    // the same instant, 1720108800.
    EXPECT_EQ(CTime(MakeSystemTime(2024, 7, 4, 12)).GetTime(), 1720108800);
}

TEST_F(LocalTime, CTimeFormatsWithWindowsCodes)
{
    const CTime t(2024, 3, 5, 7, 8, 9);
    // In the Windows codes a '#' after the percent sign changes the form: it drops leading zeros
    // from numbers and turns %x into the long date. In %%#d the pair %% is used up first, so the
    // rest is plain text.
    struct Case { const char* what; const wchar_t* format; const wchar_t* want; };
    const Case cases[] = {
        {"the order time",                  L"%H%M%S",             L"070809"},
        {"the date stamp",                  L"%Y%m%d",             L"20240305"},
        {"'#' drops leading zeros",         L"%#m/%#d/%Y %#H:%M",  L"3/5/2024 7:08"},
        {"the expiry text",                 L"%b %d, %y",          L"Mar 05, 24"},
        {"locale date and time are C",      L"%x %X",              L"03/05/24 07:08:09"},
        {"%c is the Windows short form",    L"%c",                 L"03/05/24 07:08:09"},
        {"long date",                       L"%#x",                L"Tuesday, March 05, 2024"},
        {"12-hour clock",                   L"%I:%M %p",           L"07:08 AM"},
        {"zone name",                       L"%Z",                 L"EST"},
        {"day of year, without zeros",      L"%j %#j",             L"065 65"},
        {"percent before '#'",              L"%%#d",               L"%#d"},
        {"wide literal text",               L"\u00e9t\u00e9 %Y \u20ac", L"\u00e9t\u00e9 2024 \u20ac"},
        {"empty format",                    L"",                   L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(t.Format(c.format).GetString(), c.want);
    }
    EXPECT_STREQ(t.FormatGmt(L"%H:%M %Z").GetString(), L"12:08 GMT");
    EXPECT_STREQ(CTime(2024, 7, 4, 12, 0, 0).Format(L"%H %Z").GetString(), L"12 EDT");
    EXPECT_EQ(t.Format(L"%Y").GetLength(), 4);
    // A long result is not cut off.
    CString longFormat;
    for (int i = 0; i < 200; ++i) longFormat += L"%Y-";
    EXPECT_EQ(t.Format(longFormat).GetLength(), 1000);
}

// ---------------------------------------------------------------------------
// COleDateTime

TEST(OleDateTime, FieldsToAutomationDate)
{
    // The whole part counts days from 30 December 1899 and the fraction is the time of day, which
    // runs forward even when the number is negative. 29 December at 06:00 is day -1 with a
    // fraction of 0.25, written -1.25, not -0.75. 1 March 1900 is 61: day 2 is 1 January, day 60
    // is 28 February, and no 29th lies between.
    struct Case { const char* what; int y, mo, d, h, mi, s; double want; };
    const Case cases[] = {
        {"day zero",                      1899, 12, 30, 0, 0, 0, 0.0},
        {"the next day",                  1899, 12, 31, 0, 0, 0, 1.0},
        {"1900 is not a leap year",       1900, 3, 1, 0, 0, 0, 61.0},
        {"2000",                          2000, 1, 1, 0, 0, 0, 36526.0},
        {"leap day at noon",              2024, 2, 29, 12, 0, 0, 45351.5},
        {"before day zero, 06:00",        1899, 12, 29, 6, 0, 0, -1.25},
        {"two days before, 18:00",        1899, 12, 28, 18, 0, 0, -2.75},
        {"earliest date",                 100, 1, 1, 0, 0, 0, -657434.0},
        {"latest date",                   9999, 12, 31, 0, 0, 0, 2958465.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COleDateTime dt(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_EQ(dt.GetStatus(), COleDateTime::valid);
        EXPECT_DOUBLE_EQ(static_cast<DATE>(dt), c.want);
        EXPECT_EQ(FieldsOf(dt), (Ymdhms{c.y, c.mo, c.d, c.h, c.mi, c.s}));
    }
}

TEST(OleDateTime, AutomationDateToFieldsRoundsToTheSecond)
{
    // Rounding to the nearest second happens before the fields are split, so it can carry into the
    // next day or year; exactly half a second goes up. The row at -1.0 - (1 - 0.4 * kSecond) is
    // 23:59:59.6 on 29 December, which becomes midnight of the 30th.
    struct Case { const char* what; double date; Ymdhms want; };
    const Case cases[] = {
        {"negative: the fraction counts forward", -1.25,                   {1899, 12, 29, 6, 0, 0}},
        {"between -1 and 0 is day zero",          -0.25,                   {1899, 12, 30, 6, 0, 0}},
        {"half a second before midnight",         1.0 - 0.5 * kSecond,     {1899, 12, 31, 0, 0, 0}},
        {"just over half a second before",        1.0 - 0.51 * kSecond,    {1899, 12, 30, 23, 59, 59}},
        {"negative day, half a second to go",     -1.0 - (1 - 0.4 * kSecond), {1899, 12, 30, 0, 0, 0}},
        {"rounding carries into a new year",      45658.0 - 0.5 * kSecond, {2025, 1, 1, 0, 0, 0}},
        {"0.4 s rounds down",                     45351.5 + 0.4 * kSecond, {2024, 2, 29, 12, 0, 0}},
        {"0.6 s rounds up",                       45351.5 + 0.6 * kSecond, {2024, 2, 29, 12, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const COleDateTime dt(c.date);
        ASSERT_EQ(dt.GetStatus(), COleDateTime::valid);
        EXPECT_EQ(FieldsOf(dt), c.want);
        SYSTEMTIME st{};
        ASSERT_TRUE(dt.GetAsSystemTime(st));
        EXPECT_EQ(FieldsOf(st), c.want);
    }
}

TEST(OleDateTime, DayOfWeekAndOfYear)
{
    // Weekdays run from 1 for Sunday to 7 for Saturday, and days of the year start at 1. 10 March
    // 2024 is 31 + 29 + 10 = 70.
    struct Case { const char* what; int y, mo, d; int dayOfWeek, dayOfYear; };
    const Case cases[] = {
        {"day zero was a Saturday",        1899, 12, 30, 7, 364},
        {"a Sunday",                       2024, 3, 10, 1, 70},
        {"after a leap day",               2024, 3, 1, 6, 61},
        {"last day of a leap year",        2024, 12, 31, 3, 366},
        {"last day of a common year",      2023, 12, 31, 1, 365},
        {"first day",                      2025, 1, 1, 4, 1},
        {"1600 was a leap year",           1600, 12, 31, 1, 366},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const COleDateTime dt(c.y, c.mo, c.d, 0, 0, 0);
        EXPECT_EQ(dt.GetDayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(dt.GetDayOfYear(), c.dayOfYear);
    }
}

TEST(OleDateTime, BadValuesLeaveItInvalid)
{
    // Unlike the CTime constructor, these fields are not rolled over: 29 February of a common year
    // is an error. No exception is thrown either; the object turns invalid, and its getters answer
    // -1.
    struct Case { const char* what; int y, mo, d, h, mi, s; };
    const Case cases[] = {
        {"29 February 2023",  2023, 2, 29, 0, 0, 0},
        {"29 February 1900",  1900, 2, 29, 0, 0, 0},
        {"month 0",           2024, 0, 1, 0, 0, 0},
        {"day 32",            2024, 1, 32, 0, 0, 0},
        {"hour 24",           2024, 1, 1, 24, 0, 0},
        {"minute 60",         2024, 1, 1, 0, 60, 0},
        {"second -1",         2024, 1, 1, 0, 0, -1},
        {"year 99",           99, 12, 31, 0, 0, 0},
        {"year 10000",        10000, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COleDateTime dt;
        EXPECT_EQ(dt.SetDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s), COleDateTime::invalid);
        EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(dt.GetYear(), -1);
        EXPECT_EQ(dt.GetDayOfWeek(), -1);
        SYSTEMTIME st{};
        EXPECT_FALSE(dt.GetAsSystemTime(st));
        EXPECT_STREQ(dt.Format().GetString(), L"Invalid DateTime");
    }
    COleDateTime dt;
    EXPECT_EQ(dt.SetDate(2000, 2, 29), 0);
    EXPECT_EQ(dt.GetStatus(), COleDateTime::valid);
    // The limits follow the calendar day, not the size of the number. -657434.0 is 1 January of
    // year 100, so -657434.5 is noon of that same day and still valid, while -657435.0 is the day
    // before. 2958466.0 is the day after 31 December 9999.
    EXPECT_EQ(COleDateTime(-657435.0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(-657434.5).GetStatus(), COleDateTime::valid);
    EXPECT_EQ(COleDateTime(2958466.0).GetStatus(), COleDateTime::invalid);
    // NaN compares false with both limits, so a check that asks whether a value lies outside them
    // would let it through.
    EXPECT_EQ(COleDateTime(std::nan("")).GetStatus(), COleDateTime::invalid);
}

TEST(OleDateTime, SetDateAndSetTime)
{
    COleDateTime dt;
    // A time alone belongs to day zero, hence the year 1899. 13:30 is 13.5 / 24 = 0.5625 of a day.
    // The SetDate that follows replaces the whole value and drops this time.
    EXPECT_EQ(dt.SetTime(13, 30, 0), 0);
    EXPECT_DOUBLE_EQ(static_cast<DATE>(dt), 0.5625);
    EXPECT_EQ(dt.GetYear(), 1899);
    EXPECT_EQ(dt.SetDate(2024, 3, 5), 0);
    EXPECT_DOUBLE_EQ(static_cast<DATE>(dt), 45356.0);
    EXPECT_EQ(dt.GetHour(), 0);
    EXPECT_EQ(COleDateTime(MakeSystemTime(2024, 3, 5, 6, 0, 0, 999)).GetSecond(), 0);
}

TEST_F(LocalTime, OleDateTimeFromCalendarTimeIsLocal)
{
    // The cast selects the constructor for calendar time in seconds, not the one that takes a
    // number of days.
    const COleDateTime winter(static_cast<__time64_t>(1710046800));
    EXPECT_DOUBLE_EQ(static_cast<DATE>(winter), 45361.0); // 2024-03-10 00:00 EST
    const COleDateTime summer(static_cast<__time64_t>(1720108800));
    EXPECT_EQ(summer.GetHour(), 12);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    EXPECT_EQ(now.GetStatus(), COleDateTime::valid);
    EXPECT_GE(now.GetYear(), 2024);
}

TEST(OleDateTime, ArithmeticAndOrderFollowTheTimeLine)
{
    // Raw values cannot simply be added below zero, because the fraction runs forward there. -1.25
    // stands at -1 + 0.25 = -0.75 on a straight time line; adding 0.5 gives -0.25, which is day -1
    // with a fraction of 0.75 and is written -1.75.
    struct Case { const char* what; double from; double spanDays; double want; };
    const Case cases[] = {
        {"within a negative day",     -1.25, 0.5,  -1.75},
        {"from negative to positive", -1.25, 1.5,   0.75},
        {"back across day zero",       0.25, -0.5, -1.75},
        {"a whole day back",           1.5,  -2.0, -1.5},
        {"plain positive",         45351.5,   1.25, 45352.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const COleDateTime r = COleDateTime(c.from) + COleDateTimeSpan(c.spanDays);
        EXPECT_NEAR(static_cast<DATE>(r), c.want, 1e-9);
        // The difference has to use the same straight line: in the first row the raw numbers,
        // -1.75 minus -1.25, would give -0.5 although the time moved forward by 0.5.
        EXPECT_NEAR((r - COleDateTime(c.from)).GetTotalDays(), c.spanDays, 1e-9);
        EXPECT_NEAR(static_cast<DATE>(r - COleDateTimeSpan(c.spanDays)), c.from, 1e-9);
    }
    // -1.25 is 06:00 of the day before day zero: after its midnight (-1.0),
    // before its noon (-1.5).
    EXPECT_LT(COleDateTime(-1.0), COleDateTime(-1.25));
    EXPECT_LT(COleDateTime(-1.25), COleDateTime(-1.5));
    EXPECT_LT(COleDateTime(-1.5), COleDateTime(0.0));
    // Day zero has two spellings for the same time, since a whole part of 0 has no sign: both
    // values are 06:00 on 30 December 1899.
    EXPECT_EQ(COleDateTime(-0.25), COleDateTime(0.25));
    COleDateTime dt(2024, 2, 28, 12, 0, 0);
    dt += COleDateTimeSpan(1, 0, 0, 0);
    EXPECT_EQ(dt.GetDay(), 29);
    dt -= COleDateTimeSpan(0, 12, 0, 1);
    EXPECT_EQ(dt.GetDay(), 28);
    EXPECT_EQ(dt.GetSecond(), 59);
    COleDateTime bad;
    bad.SetStatus(COleDateTime::invalid);
    EXPECT_EQ((bad + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((bad - dt).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ((COleDateTime(2958465.5) + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
}

TEST(OleDateTimeSpan, SplitsRoundedToTheSecond)
{
    // A span is a plain signed number of days, without the special reading of negative dates. It
    // is rounded to whole seconds before it is split, so 0.2 s short of a day gives 1, 0, 0, 0 and
    // not 23:59:59.
    struct Case { const char* what; COleDateTimeSpan span; LONG days, hours, minutes, seconds; };
    const Case cases[] = {
        {"from parts",                        COleDateTimeSpan(1, 2, 3, 4),       1, 2, 3, 4},
        {"a hair under a day is a day",       COleDateTimeSpan(1.0 - 0.2 * kSecond), 1, 0, 0, 0},
        {"half a day",                        COleDateTimeSpan(0.5),              0, 12, 0, 0},
        {"negative",                          COleDateTimeSpan(-1.5 - 61 * kSecond), -1, -12, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.span.GetDays(), c.days);
        EXPECT_EQ(c.span.GetHours(), c.hours);
        EXPECT_EQ(c.span.GetMinutes(), c.minutes);
        EXPECT_EQ(c.span.GetSeconds(), c.seconds);
    }
    const COleDateTimeSpan span(0, 6, 0, 0);
    EXPECT_DOUBLE_EQ(span.GetTotalDays(), 0.25);
    EXPECT_DOUBLE_EQ(span.GetTotalHours(), 6.0);
    EXPECT_DOUBLE_EQ(span.GetTotalMinutes(), 360.0);
    EXPECT_DOUBLE_EQ(span.GetTotalSeconds(), 21600.0);
    EXPECT_DOUBLE_EQ((span + span - COleDateTimeSpan(0.125)).GetTotalDays(), 0.375);
    EXPECT_DOUBLE_EQ((-span).GetTotalDays(), -0.25);
    EXPECT_LT(-span, span);
}

TEST(OleDateTime, DefaultFormat)
{
    // With no flags, the date is left out on day zero and the time is left out at midnight, except
    // that 0.0 still shows its time so that the text is not empty. Rounding comes first: half a
    // second before 1.0 is midnight of 31 December 1899, and so shows a date alone.
    struct Case { const char* what; COleDateTime dt; DWORD flags; const wchar_t* want; };
    const Case cases[] = {
        {"date and time",             COleDateTime(2024, 3, 5, 7, 8, 9),    0, L"3/5/2024 7:08:09 AM"},
        {"afternoon",                 COleDateTime(2024, 12, 25, 13, 0, 0), 0, L"12/25/2024 1:00:00 PM"},
        {"midnight shows the date",   COleDateTime(2024, 3, 5, 0, 0, 0),    0, L"3/5/2024"},
        {"day zero shows the time",   COleDateTime(0.5),                    0, L"12:00:00 PM"},
        {"zero is midnight",          COleDateTime(0.0),                    0, L"12:00:00 AM"},
        {"date only asked",           COleDateTime(2024, 3, 5, 7, 8, 9),    VAR_DATEVALUEONLY, L"3/5/2024"},
        {"time only asked",           COleDateTime(2024, 3, 5, 7, 8, 9),    VAR_TIMEVALUEONLY, L"7:08:09 AM"},
        {"rounded to the second",     COleDateTime(1.0 - 0.5 * kSecond),    0, L"12/31/1899"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(c.dt.Format(c.flags).GetString(), c.want);
    }
    // Null is a status of its own: it formats as empty text, with or without codes, where an
    // invalid value gives a message.
    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    EXPECT_STREQ(nullDate.Format().GetString(), L"");
    EXPECT_STREQ(nullDate.Format(L"%Y").GetString(), L"");
}

TEST(OleDateTime, FormatWithCodes)
{
    struct Case { const char* what; COleDateTime dt; const wchar_t* format; const wchar_t* want; };
    const Case cases[] = {
        {"names and numbers", COleDateTime(2024, 2, 29, 15, 4, 5), L"%A %#d %B %Y %H:%M:%S", L"Thursday 29 February 2024 15:04:05"},
        {"day of year",       COleDateTime(2024, 12, 31, 0, 0, 0), L"%j",                   L"366"},
        {"rounding applies",  COleDateTime(45658.0 - 0.5 * kSecond), L"%Y-%m-%d %H:%M:%S %a", L"2025-01-01 00:00:00 Wed"},
        {"before day zero",   COleDateTime(-1.25),                 L"%m/%d/%Y %I %p",       L"12/29/1899 06 AM"},
        {"no zone",           COleDateTime(2024, 7, 4, 12, 0, 0),  L"[%Z%z]",               L"[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(c.dt.Format(c.format).GetString(), c.want);
    }
}

TEST(OleDateTime, ParsesTheCommonForms)
{
    // A text without a date is placed on day zero, and one without a time at midnight. With PM, 7
    // becomes 19 while 12 stays 12; with AM, 12 becomes 0. The flags keep one half of a text that
    // holds both.
    struct Case { const char* what; const wchar_t* text; DWORD flags; Ymdhms want; };
    const Case cases[] = {
        {"US date",                       L"3/5/2024",               0, {2024, 3, 5, 0, 0, 0}},
        {"US date, two-digit parts",      L"12/31/1999",             0, {1999, 12, 31, 0, 0, 0}},
        {"US date and time",              L"3/5/2024 7:08",          0, {2024, 3, 5, 7, 8, 0}},
        {"with seconds and PM",           L"3/5/2024 7:08:09 PM",    0, {2024, 3, 5, 19, 8, 9}},
        {"12 AM is midnight",             L"3/5/2024 12:30 am",      0, {2024, 3, 5, 0, 30, 0}},
        {"12 PM is noon",                 L"3/5/2024 12:30PM",       0, {2024, 3, 5, 12, 30, 0}},
        {"ISO date",                      L"2024-02-29",             0, {2024, 2, 29, 0, 0, 0}},
        {"ISO date and time",             L"2024-02-29 23:59:59",    0, {2024, 2, 29, 23, 59, 59}},
        {"time alone is on day zero",     L"9:30",                   0, {1899, 12, 30, 9, 30, 0}},
        {"time with seconds",             L"  17:45:01  ",           0, {1899, 12, 30, 17, 45, 1}},
        {"date only asked",               L"3/5/2024 7:08", VAR_DATEVALUEONLY, {2024, 3, 5, 0, 0, 0}},
        {"time only asked",               L"3/5/2024 7:08", VAR_TIMEVALUEONLY, {1899, 12, 30, 7, 8, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COleDateTime dt;
        ASSERT_TRUE(dt.ParseDateTime(c.text, c.flags));
        EXPECT_EQ(dt.GetStatus(), COleDateTime::valid);
        EXPECT_EQ(FieldsOf(dt), c.want);
    }
}

TEST(OleDateTime, RefusesOtherText)
{
    // These fix how strict the parser is: years and minutes need their full digits, a space must
    // part date from time, an hour with AM or PM must be 1 to 12, and nothing may follow the end
    // of a valid text.
    const wchar_t* const texts[] = {
        L"",
        L"   ",
        L"tomorrow",
        L"3/5/24",             // two-digit year
        L"2/29/2023",          // no such day
        L"13/1/2024",
        L"2024-2-30",
        L"3/5/2024T07:08",
        L"3/5/20247:08",
        L"25:00",
        L"13:00 PM",
        L"0:30 AM",
        L"9:5",
        L"9:30:",
        L"9:30 XM",
        L"3/5/2024 7:08 PM extra",
        L"2024/03/05",
    };
    for (const wchar_t* text : texts) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(text)));
        // Starts out valid, so the check below shows that a failed parse replaces the old status
        // instead of leaving the old date in place.
        COleDateTime dt(2024, 1, 1, 0, 0, 0);
        EXPECT_FALSE(dt.ParseDateTime(text));
        EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid);
    }
    COleDateTime dt;
    EXPECT_FALSE(dt.ParseDateTime(nullptr));
}

TEST(Time64Hook, TheHookAnswersUntilRemoved)
{
    // The hook must serve both ways of returning the time, the result and the pointer, and
    // CTime::GetCurrentTime has to go through it as well.
    SetTime64Hook([]() -> __time64_t { return 1700000000; });
    __time64_t out = 0;
    EXPECT_EQ(_time64(&out), 1700000000);
    EXPECT_EQ(out, 1700000000);
    EXPECT_EQ(CTime::GetCurrentTime().GetTime(), 1700000000);
    // Without this, later tests in the same process would still see the fixed time.
    SetTime64Hook(nullptr);
    EXPECT_GT(_time64(nullptr), 1700000000);
}
