// Where an instrument's entry sits in the cache's arrays, whose orders
// differ: the order and trade maps and the (requested, done) pairs go 'E',
// 'F', 'O', 'X', 'B'; the last record ids and more-pending flags of the list
// download go 'E', 'O', 'F', 'X', 'B'. -1 for a code without an entry.
#pragma once

#include "Platform/Core/String.h"

#include <ctime>

namespace qel::cache {

inline int MapIndex(char instrument)
{
    switch (instrument) {
    case 'E': return 0;
    case 'F': return 1;
    case 'O': return 2;
    case 'X': return 3;
    case 'B': return 4;
    default: return -1;
    }
}

// Trades have no 'B' map.
inline int TradeMapIndex(char instrument)
{
    const int i = MapIndex(instrument);
    return i > 3 ? -1 : i;
}

inline int LoadIndex(char instrument)
{
    switch (instrument) {
    case 'E': return 0;
    case 'O': return 1;
    case 'F': return 2;
    case 'X': return 3;
    case 'B': return 4;
    default: return -1;
    }
}

// Today's local date as "YYYYMMDD".
inline CStringA TodayText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return text;
}

} // namespace qel::cache
