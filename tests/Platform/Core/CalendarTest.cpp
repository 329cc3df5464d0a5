/*
 * Checks the calendar functions against dates whose day numbers are known, then against one
 * another over the years 1601 to 9999. Days are counted from 1970-01-01 as 0 and are negative
 * before it; week days run from Sunday as 0 to Saturday as 6.
 */
#include "Platform/Core/Calendar.h"

#include <gtest/gtest.h>

namespace {

TEST(Calendar, DayNumbersOfKnownDates)
{
    struct Case { const char* what; int year, month, day; long long days; int weekday; };
    const Case cases[] = {
        {"the origin, a Thursday",           1970, 1, 1,        0, 4},
        {"FILETIME's origin, a Monday",      1601, 1, 1,  -134774, 1},
        {"the automation date's day 0",      1899, 12, 30, -25569, 6},
        {"1900 has no leap day",             1900, 3, 1,   -25508, 4},
        {"2000 has one",                     2000, 2, 29,   11016, 2},
        {"SYSTEMTIME's last year",           9999, 12, 31, 2932896, 5},
        {"FILETIME's last year",            30827, 12, 31, 10540167, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qel::DaysFromCivil(c.year, c.month, c.day), c.days);
        const qel::CivilDate back = qel::CivilFromDays(c.days);
        EXPECT_EQ(back.year, c.year);
        EXPECT_EQ(back.month, c.month);
        EXPECT_EQ(back.day, c.day);
        // Days before 1970 need a remainder that stays positive: day -25569 is a Saturday, 6,
        // where plain C++ arithmetic gives (-25569 + 4) % 7 = -1.
        EXPECT_EQ(qel::DayOfWeek(c.days), c.weekday);
    }
}

// Every day SYSTEMTIME can hold comes back as itself, one after the other,
// with the week days in turn and each month as long as it says.
TEST(Calendar, EveryDayFrom1601To9999RoundTrips)
{
    long long expected = qel::DaysFromCivil(1601, 1, 1);
    // The functions supply only this starting point. Number and week day then advance by one
    // without a reset at a month or year, so a month of the wrong length shows up at once.
    int weekday = qel::DayOfWeek(expected);
    for (int year = 1601; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const int length = qel::DaysInMonth(year, month);
            ASSERT_EQ(length == 29, month == 2 && qel::IsLeapYear(year)) << year << "-" << month;
            for (int day = 1; day <= length; ++day, ++expected, weekday = (weekday + 1) % 7) {
                ASSERT_EQ(qel::DaysFromCivil(year, month, day), expected) << year << "-" << month << "-" << day;
                const qel::CivilDate back = qel::CivilFromDays(expected);
                ASSERT_TRUE(back.year == year && back.month == month && back.day == day) << expected;
                ASSERT_EQ(qel::DayOfWeek(expected), weekday) << expected;
            }
        }
    }
}

TEST(Calendar, DaysOutsideTheMonthCountOn)
{
    EXPECT_EQ(qel::DaysFromCivil(2023, 2, 29), qel::DaysFromCivil(2023, 3, 1));
    // Day 0 is the day before the first, here 29 February of a leap year.
    EXPECT_EQ(qel::DaysFromCivil(2024, 3, 0), qel::DaysFromCivil(2024, 2, 29));
    EXPECT_EQ(qel::DaysInMonth(2024, 0), 0);
    EXPECT_EQ(qel::DaysInMonth(2024, 13), 0);
}

} // namespace
