// Order times for the tests of orders that count their age.
#pragma once

#include "Platform/Core/Time.h"

#include <ctime>
#include <string>

// A server time `seconds` before `now` as an order's OrderTime (local).
inline std::string OrderTimeBefore(__time64_t now, int seconds)
{
    const std::time_t t = static_cast<std::time_t>(now - seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return text;
}
