/*
 * Turns a moment into a list of weekday local midnights. Each function walks back from `now`,
 * collects the newest first and reverses the list at the end. The steps are taken on calendar
 * fields, which mktime brings back into range, and not on seconds, so days of 23 or 25 hours shift
 * nothing.
 */
#include "peers/PeerChartBars.h"

#include <algorithm>

namespace {

std::time_t LocalMidnight(const std::tm& day, int daysBack)
{
    std::tm t{};
    t.tm_year = day.tm_year;
    t.tm_mon = day.tm_mon;
    t.tm_mday = day.tm_mday - daysBack;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

} // namespace

std::vector<std::time_t> DailyBarTimes(std::time_t now, int minItems)
{
    std::tm today{};
    localtime_r(&now, &today);
    std::tm yearAgo = today;
    yearAgo.tm_year -= 1;
    const std::time_t firstDay = LocalMidnight(yearAgo, 0);
    std::vector<std::time_t> times;
    for (int back = 1;; ++back) {
        const std::time_t day = LocalMidnight(today, back);
        // Both conditions must hold: a large `minItems` carries the walk past the year, and a
        // small one never cuts the year short.
        if (day < firstDay && static_cast<int>(times.size()) >= minItems)
            break;
        std::tm parts{};
        localtime_r(&day, &parts);
        if (parts.tm_wday != 0 && parts.tm_wday != 6)
            times.push_back(day);
    }
    std::reverse(times.begin(), times.end());
    return times;
}

namespace {

// The local midnight of the first weekday on or after the given date.
std::time_t FirstWeekdayFrom(int year, int month, int day)
{
    for (int i = 0;; ++i) {
        std::tm t{};
        t.tm_year = year;
        t.tm_mon = month;
        t.tm_mday = day + i;
        t.tm_isdst = -1;
        const std::time_t at = std::mktime(&t);
        // mktime has filled in tm_wday for the normalised date, so `day + i` may run past the
        // month's end.
        if (t.tm_wday != 0 && t.tm_wday != 6)
            return at;
    }
}

} // namespace

std::vector<std::time_t> WeeklyBarTimes(std::time_t now, int count)
{
    std::tm today{};
    localtime_r(&now, &today);
    // The Monday of this week, then a week back at a time.
    const int toMonday = (today.tm_wday + 6) % 7;
    std::vector<std::time_t> times;
    for (int week = 0; static_cast<int>(times.size()) < count && week < 100000; ++week) {
        // toMonday is 2 on a Wednesday (tm_wday 3) and 6 on a Sunday (tm_wday 0), so a Sunday
        // still belongs to the week begun six days earlier.
        const std::time_t at = FirstWeekdayFrom(today.tm_year, today.tm_mon, today.tm_mday - toMonday - 7 * week);
        if (at <= now)
            times.push_back(at);
    }
    std::reverse(times.begin(), times.end());
    return times;
}

std::vector<std::time_t> MonthlyBarTimes(std::time_t now, int count)
{
    std::tm today{};
    localtime_r(&now, &today);
    std::vector<std::time_t> times;
    for (int back = 0; static_cast<int>(times.size()) < count && back < 100000; ++back) {
        const std::time_t at = FirstWeekdayFrom(today.tm_year, today.tm_mon - back, 1);
        // When the 1st is a Saturday and `now` is that day, the month's first weekday is still
        // ahead; it is left out and the loop goes one month further back to reach `count`.
        if (at <= now)
            times.push_back(at);
    }
    std::reverse(times.begin(), times.end());
    return times;
}
