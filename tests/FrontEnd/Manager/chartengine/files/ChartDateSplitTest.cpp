// The way back from a JDate: day numbers to calendar days, the calendar
// split of a JDate, and the local time of one.
#include "FrontEnd/Manager/chartengine/ChartDates.h"

#include "../../../../LocalZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

struct Ymd {
    int y, m, d;
    bool operator==(const Ymd&) const = default;
};

Ymd DateOf(int dayNumber)
{
    Ymd out{};
    DayNumberToDate(dayNumber, &out.y, &out.m, &out.d);
    return out;
}

// The civil date of a day number by the ordinal formula (day + 1721424.5
// is the Julian date of the ordinal day; days from 0001-01-01).
Ymd OrdinalDate(int dayNumber)
{
    long long ordinal = dayNumber - 1721425; // 1 January of year 1 is ordinal 1
    int y = 1;
    const auto length = [](int year) { return IsLeapYear(year) ? 366 : 365; };
    while (ordinal > 146097) {
        ordinal -= 146097;
        y += 400;
    }
    while (ordinal > length(y)) {
        ordinal -= length(y);
        ++y;
    }
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int m = 1;
    while (ordinal > kDays[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0)) {
        ordinal -= kDays[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0);
        ++m;
    }
    return {y, m, static_cast<int>(ordinal)};
}

using ScopedTimeZone = CLocalZone;

} // namespace

TEST(ChartDateSplit, DayNumbersToDates)
{
    EXPECT_EQ(DateOf(2299239), (Ymd{1583, 1, 1}));
    EXPECT_EQ(DateOf(2299238 + 365), (Ymd{1583, 12, 31}));
    EXPECT_EQ(DateOf(2299238 + 366), (Ymd{1584, 1, 1}));
    EXPECT_EQ(DateOf(2299238), (Ymd{1583, 1, 0})); // no lower bound: a day of 0
    EXPECT_EQ(DateOf(2451545), (Ymd{2000, 1, 1}));
    for (int year : {1600, 2000})
        EXPECT_TRUE(IsLeapYear(year)) << year;
    for (int year : {1700, 1800, 1900})
        EXPECT_FALSE(IsLeapYear(year)) << year;
    // A sweep against the ordinal formula, over whole 400-year cycles too.
    for (int n = 2299239; n < 2299239 + 800 * 366; n += 7)
        ASSERT_EQ(DateOf(n), OrdinalDate(n)) << n;
}

TEST(ChartDateSplit, TheTimeOfDayIsTruncated)
{
    const double i = 2460000;
    ChartDateTime midnight = JDateToDateTime(i + 0.5);
    EXPECT_EQ((Ymd{midnight.year, midnight.month, midnight.day}), DateOf(2460001));
    EXPECT_EQ(midnight.hour * 10000 + midnight.minute * 100 + midnight.second, 0);
    EXPECT_EQ(midnight.millisecond, 0);
    ChartDateTime noon = JDateToDateTime(i);
    EXPECT_EQ((Ymd{noon.year, noon.month, noon.day}), DateOf(2460000));
    EXPECT_EQ(noon.hour, 12);
    EXPECT_EQ(noon.minute, 0);
    // 59.9996 seconds past 12:34 keeps second 59 with millisecond 0.
    const ChartDateTime late = JDateToDateTime(i + (34 * 60 + 59.9996) / 86400.0);
    EXPECT_EQ(late.hour, 12);
    EXPECT_EQ(late.minute, 34);
    EXPECT_EQ(late.second, 59);
    EXPECT_EQ(late.millisecond, 0);
}

TEST(ChartDateSplit, LocalTimeAcrossDaylightSavingAndBefore1970)
{
    ScopedTimeZone zone("America/New_York");
    // 10 March 2024: 01:30 is EST (UTC-5), 03:30 is EDT (UTC-4).
    const double before = ToJDate(2024, 3, 10, 1, 30, 0);
    const double after = ToJDate(2024, 3, 10, 3, 30, 0);
    const auto t1 = JDateToTime(before);
    const auto t2 = JDateToTime(after);
    ASSERT_TRUE(t1 && t2);
    EXPECT_EQ(*t1, 1710052200); // 06:30 UTC
    EXPECT_EQ(*t2, 1710055800); // 07:30 UTC: one hour later, not two
    EXPECT_EQ(*JDateToTime(ToJDate(2024, 7, 1, 9, 30, 0)), 1719840600);
    EXPECT_FALSE(JDateToTime(ToJDate(1969, 12, 31, 12, 0, 0)).has_value());
    EXPECT_FALSE(JDateToTime(-987654321.0).has_value());
}
