// The dates of the technical-analysis library. A JDate is a day number
// whose integer part changes at noon, plus the fraction of the day
// (midnight falls on .5). The calendar arithmetic is Platform/Core/Calendar.h.
#pragma once

#include "Platform/Core/Calendar.h"

#include <cstdint>
#include <optional>

namespace analysis {

// The day number of the calendar day of a JDate (the JDate to the nearest
// whole day); nothing for a value that is no date (beyond the years -32767
// to 32767 of Calendar.h, an infinity, NaN).
inline std::optional<long long> JDateDayNumber(double jdate)
{
    if (!(jdate > -10000000 && jdate < 13000000))
        return std::nullopt;
    // floor(jdate + 0.5) without a call to the C library.
    const double v = jdate + 0.5;
    const long long t = static_cast<long long>(v);
    return static_cast<double>(t) > v ? t - 1 : t;
}
// The calendar day of a JDate; nothing for a value that is no date.
std::optional<qel::CivilDate> JDateToCivil(double jdate);
// The local time (seconds since 1970, daylight saving left to the system)
// of a JDate's date and time; nothing for a year before 1970 or a time the
// system cannot represent.
std::optional<std::int64_t> JDateToTime(double jdate);

struct DayTime {
    int day = 0;
    int hour = -1;
    int minute = -1;
};
// Day of the month, hour and minute of a JDate's local time; day 0, hour -1
// and minute -1 for a date JDateToTime rejects.
DayTime LocalDayTime(double jdate);

} // namespace analysis
