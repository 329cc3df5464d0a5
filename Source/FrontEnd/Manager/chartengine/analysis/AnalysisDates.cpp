/*
 * Turns a JDate into a calendar day, then into system time, then into local clock fields; each
 * step builds on the one before and passes its rejection on as an empty result.
 */
#include "FrontEnd/Manager/chartengine/analysis/AnalysisDates.h"

#include <cmath>
#include <ctime>

namespace analysis {

namespace {

// The day number of 1 January 1970.
constexpr long long kEpochDayNumber = 2440588;

} // namespace

std::optional<qel::CivilDate> JDateToCivil(double jdate)
{
    const std::optional<long long> day = JDateDayNumber(jdate);
    if (!day)
        return std::nullopt;
    // Midnight of 1 January 1970 is 2440587.5; its day number 2440588 becomes day 0.
    return qel::CivilFromDays(*day - kEpochDayNumber);
}

std::optional<std::int64_t> JDateToTime(double jdate)
{
    const std::optional<qel::CivilDate> date = JDateToCivil(jdate);
    if (!date || date->year < 1970)
        return std::nullopt;
    // The time of day, truncated at every step (no rounding, no carry).
    const double fraction = jdate - std::floor(jdate);
    // The day starts at .5, so a fraction of .75 is 6:00 and .25 is 18:00.
    double h = (fraction < 0.5 ? fraction + 0.5 : fraction - 0.5) * 24;
    const int hour = static_cast<int>(h);
    h = (h - hour) * 60;
    const int minute = static_cast<int>(h);
    h = (h - minute) * 60;
    const int second = static_cast<int>(h);
    std::tm fields{};
    fields.tm_year = date->year - 1900;
    fields.tm_mon = date->month - 1;
    fields.tm_mday = date->day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    const std::time_t t = std::mktime(&fields);
    // mktime reports failure as -1, so the valid second just before the epoch is rejected too.
    if (t == static_cast<std::time_t>(-1))
        return std::nullopt;
    return static_cast<std::int64_t>(t);
}

// A clock time skipped by a daylight saving change comes back as the one mktime settled on.
DayTime LocalDayTime(double jdate)
{
    const std::optional<std::int64_t> t = JDateToTime(jdate);
    DayTime out;
    if (!t)
        return out;
    const std::time_t value = static_cast<std::time_t>(*t);
    std::tm fields{};
    if (!localtime_r(&value, &fields))
        return out;
    out.day = fields.tm_mday;
    out.hour = fields.tm_hour;
    out.minute = fields.tm_min;
    return out;
}

} // namespace analysis
