// The root of an option symbol: up to its first blank, or, without one, up
// to its first digit ("AAPL240119C175" is "AAPL"); the call and the put of
// one series share it. A root that differs from the option's underlying
// marks a non-standard contract.
#pragma once

#include "Platform/Core/String.h"

namespace qel::quote {

inline CString OptionRoot(const CString& symbol)
{
    const int blank = symbol.Find(_T(' '));
    if (blank > 0)
        return symbol.Left(blank);
    for (int i = 0; i < symbol.GetLength(); ++i)
        if (symbol[i] >= _T('0') && symbol[i] <= _T('9'))
            return i > 0 ? symbol.Left(i) : symbol;
    return symbol;
}

} // namespace qel::quote
