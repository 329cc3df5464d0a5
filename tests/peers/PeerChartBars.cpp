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
