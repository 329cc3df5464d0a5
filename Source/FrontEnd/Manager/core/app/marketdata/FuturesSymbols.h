// The month letters of futures symbols, the region suffix, and a symbol
// joined with its exchange.
#pragma once

#include "FrontEnd/Manager/core/app/text/SymbolForms.h" // IsFuturesSpreadSymbol
#include "FrontEnd/Manager/protocol/SymbolKeys.h"
#include "Platform/Core/String.h"

// The month letters of futures contracts, January to December.
inline constexpr TCHAR FuturesMonths[] = _T("FGHJKMNQUVXZ");

bool IsFuturesMonth(TCHAR c);
// At least 4 characters and ending in '.' and two capitals A to Z (".BR").
bool HasRegionSuffix(const CString& symbol);
// A base symbol joined with its one-character exchange in place, its
// storage kept: "IBM" with N is "IBM.N", a region suffix stays last ("VOD.LN"
// with L is "VOD.L.LN"); an empty symbol, no exchange and '*' leave it.
using qel::symbols::JoinExchangeInPlace;
