// Today's local time at a given hour, minute and second, for tests of the
// clock's rules.
#pragma once

#include "Platform/Core/Time.h"

#include <ctime>

inline __time64_t LocalToday(int hour, int minute, int second)
{
    const time_t now = time(nullptr);
    struct tm local = {};
    localtime_r(&now, &local);
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return static_cast<__time64_t>(mktime(&local));
}
