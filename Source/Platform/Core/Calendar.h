// Dates as day numbers: days since 1970-01-01 in the Gregorian calendar
// carried back before 1582, as SYSTEMTIME, FILETIME and the automation date
// count them. The arithmetic is <chrono>'s; years run from -32767 to 32767,
// which holds every date the Windows time types can express.
#pragma once

#include <chrono>

namespace qel {

struct CivilDate {
    int year;
    int month; // 1 = January
    int day;
};

// A day past the month's end counts on into the next months, as day 0 counts
// back to the previous month's last day.
constexpr long long DaysFromCivil(int year, int month, int day)
{
    using namespace std::chrono;
    const sys_days first{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} / 1};
    return first.time_since_epoch().count() + day - 1;
}

constexpr CivilDate CivilFromDays(long long days)
{
    using namespace std::chrono;
    const year_month_day date{sys_days{std::chrono::days{days}}};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
        static_cast<int>(static_cast<unsigned>(date.day()))};
}

constexpr bool IsLeapYear(int year) { return std::chrono::year{year}.is_leap(); }

// 0 for a month outside 1 to 12.
constexpr int DaysInMonth(int year, int month)
{
    using namespace std::chrono;
    if (month < 1 || month > 12)
        return 0;
    const year_month_day_last last{std::chrono::year{year}, month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

// 0 = Sunday.
constexpr int DayOfWeek(long long days)
{
    return static_cast<int>(std::chrono::weekday{std::chrono::sys_days{std::chrono::days{days}}}.c_encoding());
}

static_assert(DaysFromCivil(1970, 1, 1) == 0);
static_assert(DaysFromCivil(1601, 1, 1) == -134774);
static_assert(DaysFromCivil(2024, 2, 30) == DaysFromCivil(2024, 3, 1));
static_assert(CivilFromDays(-1).year == 1969 && CivilFromDays(-1).day == 31);
static_assert(DaysInMonth(1900, 2) == 28 && DaysInMonth(2000, 2) == 29);
static_assert(DayOfWeek(0) == 4); // a Thursday

} // namespace qel
