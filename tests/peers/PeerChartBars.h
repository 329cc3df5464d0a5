// The daily series the quote peer answers a chart request with: a year of
// weekdays, each dated at its local midnight, so that the bars stay on their
// calendar days across a change of daylight-saving time.
#pragma once

#include <ctime>
#include <vector>

// The local midnights of the weekdays before `now`'s day, oldest first:
// every weekday of the year before, and further back until there are at
// least `minItems`.
std::vector<std::time_t> DailyBarTimes(std::time_t now, int minItems);

// The local midnights of the first weekday of each calendar week (weekly)
// or month (monthly) up to `now`, oldest first, `count` of them: a weekly or
// monthly bar is dated at the first trading day of its period.
std::vector<std::time_t> WeeklyBarTimes(std::time_t now, int count);
std::vector<std::time_t> MonthlyBarTimes(std::time_t now, int count);
