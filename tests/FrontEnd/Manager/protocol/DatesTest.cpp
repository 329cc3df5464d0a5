/*
 * Checks the conversions between digit texts, calendar times, records and display forms, and two
 * ways of filling dates into file names. Each test that depends on local time holds a zone object
 * while it runs, since both the expected values and the functions under test use the local zone.
 * Fixed moments are passed in where a function accepts one; where the clock is read instead, the
 * tests compare with today's date or check only the parts that do not move. The two name expanders
 * look alike but follow different rules, one replacing a single kind of template and the other
 * skipping weekends.
 */
#include "FrontEnd/Manager/protocol/Dates.h"

#include "../../../LocalZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using InZone = CLocalZone;

// Builds the expected value in the zone in force at the time of the call, so a test has to set its
// zone first.
__time64_t Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return CTime(y, mo, d, h, mi, s).GetTime();
}

} // namespace

TEST(Dates, DigitTextsToCalendarTime)
{
    InZone zone("EST5EDT");
    const int year = CTime::GetCurrentTime().GetYear();
    const CTime now = CTime::GetCurrentTime();
    const int y = now.GetYear(), m = now.GetMonth(), d = now.GetDay();
    struct Case { const char* what; __time64_t got; __time64_t want; };
    // Bad fields are repaired, while texts that are too short give 0. In "20240230" day 30 is
    // passed on, and as February 2024 has 29 days it becomes 1 March. In "256161" hour 25, minute
    // 61 and second 61 each become 0, which leaves today's midnight. "0930xx15" takes 09 and 30
    // from the front and 15 from the end, ignoring what lies between.
    const Case cases[] = {
        {"a date", DateStringToTime("20240102"), Local(2024, 1, 2)},
        {"a year before 1970 is this year", DateStringToTime("19691231"), Local(year, 12, 31)},
        {"month 13 is January", DateStringToTime("20241301"), Local(2024, 1, 1)},
        {"day 0 is the first", DateStringToTime("20240300"), Local(2024, 3, 1)},
        {"the 30th of February rolls over", DateStringToTime("20240230"), Local(2024, 3, 1)},
        {"too short for a date", DateStringToTime("2024"), 0},
        {"absent", DateStringToTime(nullptr), 0},
        {"a time today", TimeStringToTime("093015"), Local(y, m, d, 9, 30, 15)},
        {"fields out of range are 0", TimeStringToTime("256161"), Local(y, m, d)},
        {"the second is the last two characters", TimeStringToTime("0930xx15"), Local(y, m, d, 9, 30, 15)},
        {"too short for a time", TimeStringToTime("12345"), 0},
        {"a date-time", DateTimeStringToTime("20240102093015"), Local(2024, 1, 2, 9, 30, 15)},
        {"a date-time with an hour of 24", DateTimeStringToTime("20240102243015"), Local(2024, 1, 2, 0, 30, 15)},
        {"too short for a date-time", DateTimeStringToTime("2024010209301"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(Dates, CalendarTimeAndRecordsToDigitTexts)
{
    InZone zone("EST5EDT");
    // One-digit month, day, hour, minute and second show that each field is padded to two digits.
    const __time64_t t = Local(2024, 7, 2, 9, 3, 5);
    EXPECT_STREQ(TimeToDateString(t), "20240702");
    EXPECT_STREQ(TimeToTimeString(t), "090305");
    EXPECT_STREQ(TimeToDateTimeString(t), "20240702090305");
    EXPECT_EQ(DateTimeStringToTime(TimeToDateTimeString(t)), t);
    // 0 stands for "no time" in both directions: the parsers return it for unusable text, and here
    // it gives an empty text and not a date in 1970.
    EXPECT_STREQ(TimeToDateString(0), "");
    EXPECT_STREQ(TimeToTimeString(0), "");
    EXPECT_STREQ(TimeToDateTimeString(0), "");

    const DateTimeRecord r{2024, 1, 2, 9, 3, 5};
    EXPECT_STREQ(RecordToDateString(r), "20240102");
    EXPECT_STREQ(RecordToTimeString(r), "090305");
    EXPECT_STREQ(RecordToDateTimeString(r), "20240102090305");

    // These values follow the clock, so only their lengths can be fixed: 8 digits of date, 6 of
    // time, 14 together.
    const CStringA now = GetNowDateTime();
    EXPECT_EQ(now.GetLength(), 14);
    EXPECT_EQ(GetTodayDate().GetLength(), 8);
    EXPECT_EQ(GetNowTime().GetLength(), 6);
}

TEST(Dates, DisplayForms)
{
    struct Case { const char* what; CStringA got; const char* want; };
    // The length selects how a text is read. A time display takes 6 digits, or 14 of which it uses
    // the last six, so 7 characters give an empty text. A display date must have its full eight
    // characters: "1/31/24" is refused, and "12/31/24" becomes 20241231 with the time set to
    // zeros.
    const Case cases[] = {
        {"time of a date-time", ToTimeDisplay("20240102093015"), "09:30:15"},
        {"a time", ToTimeDisplay("093015"), "09:30:15"},
        {"a time too short", ToTimeDisplay("0930"), ""},
        {"a time of 7 characters", ToTimeDisplay("0930155"), ""},
        {"a date", ToDateDisplay("20240102"), "01/02/24"},
        {"date of a date-time", ToDateDisplay("20241231093015"), "12/31/24"},
        {"a date too short", ToDateDisplay("2024010"), ""},
        {"absent", ToDateDisplay(nullptr), ""},
        {"display date back", DisplayDateToDateTime("12/31/24"), "20241231000000"},
        {"display date too short", DisplayDateToDateTime("1/31/24"), ""},
        {"display time too long", DisplayTimeToDateTime("09:30:150"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(c.got, c.want);
    }
    // The input has no date, so the leading eight characters are left unchecked and only the time
    // and the full length are compared.
    const CStringA stamp = DisplayTimeToDateTime("09:30:15");
    EXPECT_STREQ(stamp.Right(6), "093015");
    EXPECT_EQ(stamp.GetLength(), 14);
}

TEST(Dates, CentralTimeIsSixHoursBehindTheStandardOffset)
{
    {
        InZone zone("<+01>-1");  // one hour east of UTC
        // 01:00 one hour east is 00:00 UTC, and six hours less is 18:00 on the day before. POSIX
        // zone texts count offsets westwards, hence the -1 for a zone that is ahead of UTC.
        EXPECT_STREQ(GetCentralDateTime(CTime(2024, 3, 10, 1, 0, 0)), "20240309180000");
    }
    {
        InZone zone("EST5EDT");  // summer time does not count
        // The zone's standard offset of 5 hours is used even in July: 12:00 + 5 - 6 = 11:00.
        EXPECT_STREQ(GetCentralDateTime(CTime(2024, 7, 1, 12, 0, 0)), "20240701110000");
        EXPECT_STREQ(GetCentralDateTime(CTime(2024, 12, 31, 23, 30, 0)), "20241231223000");
    }
    {
        InZone zone("<-10>10");  // ten hours west: past midnight
        // 22:00 + 10 - 6 = 26:00, that is 02:00 on the next day, which also moves the month and
        // the year.
        EXPECT_STREQ(GetCentralDateTime(CTime(2024, 12, 31, 22, 0, 0)), "20250101020000");
    }
}

TEST(Dates, TemplatesReplaceOnlyTheFirstKindFound)
{
    InZone zone("UTC");
    const CTime now(2024, 3, 11, 9, 30, 15);  // a Monday
    struct Case { const char* what; const char* text; const char* want; };
    // Once one kind of template is found, the other kinds stay as they are, so <TIME> survives
    // beside <TODAY>. The day before this Monday is plainly Sunday the 10th, where
    // ExpandDateTokens would give Friday the 8th.
    const Case cases[] = {
        {"only <TODAY> of the two", "a<TIME>b<TODAY>", "a<TIME>b20240311"},
        {"every place", "<MMDD>-<MMDD>", "0311-0311"},
        {"two-digit year", "x<MMDDYY>", "x031124"},
        {"four-digit year", "<MMDDYYYY>", "03112024"},
        {"the time", "<HHMMSS>", "093015"},
        {"24 hours ago is not a weekday rule", "<YYYYMMDD-1>", "20240310"},
        {"<TODAY> does not match <TODAY-1>", "<TODAY-1>", "20240310"},
        {"none", "plain", "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The expander changes its argument and also returns the result, so it needs a variable of
        // its own and both texts are compared.
        CStringA text(c.text);
        const CStringA copy = ExpandDateTemplates(text, now);
        EXPECT_STREQ(text, c.want);
        EXPECT_STREQ(copy, c.want);
    }
    CString wide(L"R_<TODAY>.csv");
    ExpandDateTemplates(wide, now);
    EXPECT_STREQ(wide, L"R_20240311.csv");
}

TEST(Dates, TokensExpandFieldsAndSkipWeekends)
{
    InZone zone("UTC");
    const CTime monday(2024, 3, 11, 9, 30, 15);
    const CTime thursday(2024, 3, 14, 9, 30, 15);
    const CTime sunday(2023, 1, 1, 12, 0, 0);
    struct Case { const char* what; const char* text; CTime now; const char* want; };
    // A date that lands on a weekend moves on in the direction of the sign. Monday the 11th less
    // one day is Sunday, which goes back to Friday the 8th; Thursday the 14th plus two is
    // Saturday, which goes forward to Monday the 18th. Offset 0 moves back too, so Sunday 1
    // January 2023 becomes 30 December 2022 and even the year changes.
    const Case cases[] = {
        {"the day before a Monday is Friday", "Report_<YYYYMMDD-1>.csv", monday, "Report_20240308.csv"},
        {"today", "<MMDDYY>", monday, "031124"},
        {"+0 on a Sunday goes back to Friday", "x<YYYY-0>", sunday, "x2022"},
        {"-0 too", "<YYYYMMDD-0>", sunday, "20221230"},
        {"forward past a weekend", "<YYYYMMDD+2>", thursday, "20240318"},
        {"a plain forward day", "<DD+1>", thursday, "15"},
        {"time fields", "<hh:mm:ss>", monday, "09:30:15"},
        {"month names", "<Month DD, CCYY>", monday, "March 11, 2024"},
        {"short and upper month names", "<Mon|MONTH|MON>", monday, "Mar|MARCH|MAR"},
        {"every occurrence of a token", "<DD>.<DD>", monday, "11.11"},
        {"unknown letters stay", "<abc>", monday, "abc"},
        {"empty token", "<>", monday, ""},
        {"'>' only before '<'", "a>b<c", monday, "a>b<c"},
        {"no closing bracket", "a<b", monday, "a<b"},
        {"nested brackets", "<<DD>>", monday, "11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(ExpandDateTokens(c.text, c.now), c.want);
    }
    // The wide form must carry letters outside ASCII through unchanged around the token.
    EXPECT_STREQ(ExpandDateTokens(L"\u00e9t\u00e9_<YYYYMMDD-1>", monday), L"\u00e9t\u00e9_20240308");
    // A bare nullptr would fit the narrow and the wide overload alike; the cast picks the narrow
    // one.
    EXPECT_STREQ(ExpandDateTokens(static_cast<const char*>(nullptr), monday), "");
}
