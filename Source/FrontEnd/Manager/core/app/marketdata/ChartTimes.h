// The local-time texts and midnights of chart bars, shared by the series
// cache's serving, its upkeep and the live bars.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"

#include <ctime>

namespace qel::chart {

inline bool LocalFields(__time64_t t, std::tm& out)
{
    const std::time_t value = static_cast<std::time_t>(t);
    return localtime_r(&value, &out) != nullptr;
}

// strftime of a local time; empty for 0 or a time the system cannot convert.
inline CStringA LocalText(__time64_t t, const char* format)
{
    std::tm local{};
    if (t == 0 || !LocalFields(t, local))
        return CStringA();
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return CStringA(text);
}

// "%Y%m%d%H%M%S", the form of a bar's time and end.
inline CStringA BarTime(__time64_t t)
{
    return LocalText(t, "%Y%m%d%H%M%S");
}

// Local midnight of a calendar day (days beyond the month roll over); the
// system's conversion decides daylight saving. 0 when it cannot.
inline __time64_t LocalMidnight(int year, int month, int day)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_isdst = -1;
    const std::time_t t = std::mktime(&fields);
    return t == static_cast<std::time_t>(-1) ? 0 : t;
}

} // namespace qel::chart
