// The forms of futures, spread and currency pair symbols, and of a symbol
// with its exchange.
#pragma once

#include "Platform/Core/String.h"

// The month letters of futures contracts, January to December.
inline constexpr TCHAR FuturesMonths[] = _T("FGHJKMNQUVXZ");

bool IsFuturesMonth(TCHAR c);
// Longer than 3 characters and ending in '.' and two capitals (".BR").
bool HasRegionSuffix(const CString& symbol);
// A base symbol joined with its one-character exchange in place, its
// storage kept: "IBM" with N is "IBM.N", a region suffix stays last ("VOD.LN"
// with L is "VOD.L.LN"); an empty symbol, no exchange and '*' leave it.
void JoinExchangeInPlace(CString& symbol, TCHAR exchange);
// The text before its first '.' ends in two contracts with two-digit years
// (a month letter, two digits, twice) and has at least 7 characters.
bool IsFuturesSpreadSymbol(const CString& symbol);
// "EUR/USD": up to its first '@', 7 characters, '/' at 3 and two known
// currency codes.
bool IsForexPair(const CString& symbol);
