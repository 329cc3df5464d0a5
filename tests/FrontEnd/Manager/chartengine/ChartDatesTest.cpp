// The chart engine's dates: day numbers, the calendar split against a
// standard Julian-day formula, month names and the date and time text.
#include "FrontEnd/Manager/chartengine/ChartDates.h"
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <set>
#include <string>

namespace {

// Names the time locale for the test's length (LC_ALL and LANG unset), and
// puts the three variables back after it.
class TimeLocale {
public:
    explicit TimeLocale(const char* name)
    {
        for (int i = 0; i < 3; ++i) {
            const char* v = std::getenv(kNames[i]);
            m_had[i] = v != nullptr;
            m_kept[i] = v != nullptr ? v : "";
        }
        unsetenv("LC_ALL");
        unsetenv("LANG");
        setenv("LC_TIME", name, 1);
    }
    ~TimeLocale()
    {
        for (int i = 0; i < 3; ++i) {
            if (m_had[i])
                setenv(kNames[i], m_kept[i].c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }
    static bool Exists(const char* name)
    {
        locale_t l = newlocale(LC_TIME_MASK, name, static_cast<locale_t>(nullptr));
        if (l == nullptr)
            return false;
        freelocale(l);
        return true;
    }

private:
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_TIME", "LANG"};
    bool m_had[3] = {};
    std::string m_kept[3];
};

// The Fliegel and Van Flandern formula of the Gregorian Julian day number.
int StandardJdn(int y, int m, int d)
{
    return (1461 * (y + 4800 + (m - 14) / 12)) / 4 + (367 * (m - 2 - 12 * ((m - 14) / 12))) / 12
        - (3 * ((y + 4900 + (m - 14) / 12) / 100)) / 4 + d - 32075;
}

TEST(ChartDates, DayNumbersAndLeapYears)
{
    EXPECT_EQ(DayNumber(2000, 1, 1), 2451545);
    EXPECT_EQ(DayNumber(1583, 1, 1), 2299239);
    EXPECT_EQ(DayNumber(2024, 3, 1), 2460371);
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(CDate().IsValid());
}

TEST(ChartDates, TheSplitOfAJDate)
{
    const JDateFields f = JDateToDateTime(2451544.5);
    EXPECT_EQ(f.year, 2000);
    EXPECT_EQ(f.month, 1);
    EXPECT_EQ(f.day, 1);
    EXPECT_EQ(f.hour, 0);
    EXPECT_EQ(f.minute, 0);
    EXPECT_EQ(f.second, 0);
    EXPECT_EQ(f.millisecond, 0);
    const JDateFields first = JDateToDateTime(2299238.5);
    EXPECT_EQ(first.year, 1583);
    EXPECT_EQ(first.month, 1);
    EXPECT_EQ(first.day, 1);
    const CDate noon = JDateToCDate(CPriceChartCtrl::ToJDate(2024, 3, 5, 12, 30, 0));
    EXPECT_EQ(noon.hour, 12);
    EXPECT_EQ(noon.minute, 30);
    EXPECT_EQ(noon.second, 0);
    // Before the calendar, NaN and infinity: no valid date, no crash.
    for (double bad : {0.0, 1000.0, std::nan(""), double(INFINITY), double(-INFINITY), -987654321.0})
        EXPECT_FALSE(JDateToCDate(bad).IsValid()) << bad;
}

TEST(ChartDates, ASweepAgreesWithTheStandardFormula)
{
    // Every day from 1583 to 2400 and back through the split; the split's
    // shortcut over whole 400-year cycles must agree with the year walk.
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int y = 1583; y <= 2400; y += (y < 1610 || (y > 1970 && y < 2030) || y > 2390) ? 1 : 7) {
        for (int m = 1; m <= 12; ++m) {
            const int days = kDays[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0);
            for (int d = 1; d <= days; ++d) {
                ASSERT_EQ(DayNumber(y, m, d), StandardJdn(y, m, d)) << y << "-" << m << "-" << d;
                const JDateFields f = JDateToDateTime(CPriceChartCtrl::ToJDate(y, m, d, 9, 30, 0));
                ASSERT_EQ(f.year * 10000 + f.month * 100 + f.day, y * 10000 + m * 100 + d);
                ASSERT_EQ(f.hour * 100 + f.minute, 930);
            }
        }
    }
}

TEST(ChartDates, EveryMinuteOfTheDayGivesTheFormulasOwnDate)
{
    // Whole minutes come from a table: the same bits as the formula, and
    // the times off the table (seconds, out of range) still by the formula.
    const int day = DayNumber(2025, 1, 10);
    for (int hour = -1; hour <= 24; ++hour) {
        for (int minute = -1; minute <= 60; ++minute) {
            for (const int second : {0, 17}) {
                const double formula = day + (((second + 0.0005) / 60 + minute) / 60 + hour) / 24 - 0.5;
                ASSERT_EQ(DayNumberToJDate(day, hour, minute, second), formula) << hour << ":" << minute << ":" << second;
            }
        }
    }
    EXPECT_EQ(DayNumberToJDate(day, 9, 30, 0), CPriceChartCtrl::ToJDate(2025, 1, 10, 9, 30, 0));
}

TEST(ChartDates, MonthNamesByWidth)
{
    EXPECT_EQ(MonthName(6, 3), CString(L"Jun"));
    EXPECT_EQ(MonthName(6, 9), CString(L"June"));
    EXPECT_EQ(MonthName(6, 2), CString());
    EXPECT_EQ(MonthName(13, 4), CString());
    EXPECT_EQ(MonthName(9, 1), CString(L"S"));
    EXPECT_EQ(MonthName(0, 3), CString());
}

TEST(ChartDates, DateTimeTextsCarryOverflows)
{
    struct Case {
        int mo, d, y, h, mi, s;
        const wchar_t* want;
    };
    const Case cases[] = {
        {1, 31, 2024, 24, 0, 0, L"2/1/2024 12:00:00 AM"},
        {12, 31, 2023, 24, 0, 0, L"1/1/2024 12:00:00 AM"},
        {1, 30, 2024, 23, 60, 0, L"1/31/2024 12:00:00 AM"},
        {1, 30, 2024, 10, 59, 60, L"1/30/2024 11:00:00 AM"},
        {3, 5, 2024, 13, 5, 9, L"3/5/2024 1:05:09 PM"},
        {1, 32, 2024, 10, 0, 0, L"No Date Time"},
        {2, 30, 2024, 10, 0, 0, L"No Date Time"},
        {0, 5, 2024, 10, 0, 0, L"No Date Time"},
    };
    TimeLocale c("C");
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(c.mo, c.d, c.y, c.h, c.mi, c.s, 0), CString(c.want)) << c.mo << "/" << c.d;
    EXPECT_EQ(CPriceChartCtrl::FormatJDate(0), CString());
}

// The date and the time follow the user's locale: its date order and its
// time format (24-hour in German).
TEST(ChartDates, DateTimeTextsFollowTheUsersLocale)
{
    struct Case {
        const wchar_t* picture;
        int h, mi, s;
        const wchar_t* want;
    };
    const Case pictures[] = {
        {L"h:mm:ss tt", 0, 5, 9, L"12:05:09 AM"},
        {L"hh:mm tt", 13, 5, 9, L"01:05 PM"},
        {L"HH:mm:ss", 0, 5, 9, L"00:05:09"},
        {L"H'h'mm", 9, 30, 0, L"9h30"},
        {L"H.m.s t", 21, 7, 3, L"21.7.3 P"},
    };
    for (const Case& c : pictures)
        EXPECT_EQ(TimeText(c.picture, c.h, c.mi, c.s), CString(c.want)) << c.picture;
    EXPECT_EQ(DateText(0, 3, 5, 2024), CString(L"3/5/2024"));
    EXPECT_EQ(DateText(1, 3, 5, 2024), CString(L"5/3/2024"));
    EXPECT_EQ(DateText(2, 3, 5, 2024), CString(L"2024/3/5"));
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"}) {
        if (!TimeLocale::Exists(name))
            continue;
        TimeLocale german(name);
        EXPECT_EQ(FormatDateTime(3, 5, 2024, 13, 5, 9, 0), CString(L"5/3/2024 13:05:09")) << name;
        EXPECT_EQ(CPriceChartCtrl::FormatJDate(CPriceChartCtrl::ToJDate(2024, 1, 30, 0, 0, 0)),
            CString(L"30/1/2024 00:00:00"));
        break;
    }
}

TEST(ChartDates, ObjectKeysAreNewBracedGuids)
{
    std::set<CString> keys;
    for (int i = 0; i < 1000; ++i) {
        const CString key = CPriceChartCtrl::NewObjectKey();
        ASSERT_EQ(key.GetLength(), 38);
        EXPECT_EQ(key[0], L'{');
        EXPECT_EQ(key[37], L'}');
        EXPECT_EQ(key[15], L'4'); // version 4
        EXPECT_TRUE(key[20] == L'8' || key[20] == L'9' || key[20] == L'A' || key[20] == L'B');
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 1000u);
}

} // namespace
