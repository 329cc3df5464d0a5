// Symbol keys as the servers write them: a base symbol, its one-character
// exchange after a ".", and a two-letter region suffix (".LN") that stays
// last. One rule for the cache and the windows alike.
#pragma once

#include "Platform/Core/String.h"

#include <string_view>

namespace qel::symbols {

// At least 4 characters, "." third from the end, two capital letters last.
template <class Char> bool EndsInTwoLetterSuffix(std::basic_string_view<Char> symbol)
{
    const std::size_t n = symbol.size();
    if (n < 4 || symbol[n - 3] != '.')
        return false;
    const auto upper = [](Char c) { return c >= 'A' && c <= 'Z'; };
    return upper(symbol[n - 2]) && upper(symbol[n - 1]);
}

// The base symbol and the exchange of a key: "IBM.N" is IBM on N, and
// "VOD.L.LN" is VOD.LN on L (the exchange stands before the region suffix).
// Any other key, and one that begins with "=" (its dot is its own: "=ES.H"),
// is its own base on the composite exchange "*" and gives false.
bool SplitSymbolExchange(const CString& symbol, CString& base, CString& exchange);

// The key of a base symbol on a one-character exchange, the inverse of the
// split: "IBM" on N is "IBM.N", and a region suffix stays last ("VOD.LN" on L
// is "VOD.L.LN"). An empty symbol, no exchange (0) and '*' leave the symbol
// as it is. The in-place form keeps the symbol's storage.
void JoinExchangeInPlace(CString& symbol, wchar_t exchange);
CString JoinSymbolExchange(const CString& base, wchar_t exchange);

// The cache key of a quote request entry "symbol@exchange": the entry with
// "." for "@", split and joined again ("IBM@N" is IBM.N, "VOD.LN@L" is
// VOD.L.LN); an entry that does not split is its text up to the "@".
// `base`, when given, gets the base symbol (the dotted entry when it does
// not split).
CString QuoteEntryKey(const CStringA& entry, CString* base = nullptr);

} // namespace qel::symbols
