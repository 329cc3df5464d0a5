// The texts of an option contract as the contract lists show them and the
// choices the lists make. Toolkit-free.
#pragma once

#include "Platform/Core/String.h"

#include <vector>

class CQuoteItem;

namespace qel::optionsoe {

// "%b %d, %y" of the maturity "YYYYMMDD"; empty for an unreadable date.
CString ExpirationText(const CString& maturity);
// The strike with two decimals, and " (root)" when the option's root
// differs from its underlying.
CString StrikeText(double strike, const CString& root, const CString& underlying);
// "CALL" for 'C', "PUT" for anything else.
CString CallPutText(char putCall);
// A strike text split at its first "(" (at an index above 0): the strike
// part before the blank and the root inside the parentheses (the root stays
// empty without one).
void ParseStrikeText(const CString& text, CString& strike, CString& root);
// Adds a maturity to the distinct maturities, kept in numeric order.
void AddMaturity(std::vector<CString>& maturities, const CString& maturity);
// The index of the strike nearest to `last` (the first on ties); -1 when
// `known` is false (the underlying is not cached).
int NearestStrike(const std::vector<CString>& strikes, bool known, double last);
// The strike to select when the remembered one is gone: the nearest, or
// the middle index when there is none; -1 for an empty list.
int DefaultStrike(const std::vector<CString>& strikes, bool known, double last);

// What the contract texts of one chain record are.
struct ContractTexts {
    CString Expiration, Strike, CallPut, Root;
};
ContractTexts TextsOf(const CQuoteItem& record);

} // namespace qel::optionsoe
