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

} // namespace qel::symbols
