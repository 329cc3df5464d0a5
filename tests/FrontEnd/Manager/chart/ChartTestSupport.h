// What the chart window's end-to-end tests share: the market morning the
// peers' clock shows and where the grabs are written.
#pragma once

#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"

#include <ctime>
#include <string>

namespace charttest {

// A grab's file beside the test program.
inline std::string PngPath(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

// 10 January 2025 (a Friday) at 11:00 local time.
inline std::time_t MarketMorning()
{
    std::tm t{};
    t.tm_year = 2025 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 10;
    t.tm_hour = 11;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

} // namespace charttest
