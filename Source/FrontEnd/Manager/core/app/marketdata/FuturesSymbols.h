// The forms of futures, spread and currency pair symbols.
#pragma once

#include "Platform/Core/String.h"

// The month letters of futures contracts, January to December.
inline constexpr TCHAR FuturesMonths[] = _T("FGHJKMNQUVXZ");

bool IsFuturesMonth(TCHAR c);
// Longer than 3 characters and ending in '.' and two capitals (".BR").
bool HasRegionSuffix(const CString& symbol);
// The text before its first '.' ends in two contracts with two-digit years
// (a month letter, two digits, twice) and has at least 7 characters.
bool IsFuturesSpreadSymbol(const CString& symbol);
// "EUR/USD": up to its first '@', 7 characters, '/' at 3 and two known
// currency codes.
bool IsForexPair(const CString& symbol);
