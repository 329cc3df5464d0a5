// Symbol and time forms: the rules that turn the symbols and date-time texts
// the user sees into those the servers use, and back, and the tests that
// read a symbol's kind from its text.
//
// An installation outside the home market has a country code (CA): its users
// type local symbols bare (RY) and home-market ones with ".US" (IBM.US); on
// the wire local symbols carry the country suffix (RY.CA) and home-market
// symbols are bare. Date-time texts travel in the servers' zone and are shown
// shifted by the user's offset. With no country code and no offset every
// conversion is the identity and copies nothing.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"


namespace qel::forms {

// At least 4 characters, "." third from the end, two capital letters last.
bool HasTwoLetterSuffix(const CStringA& symbol);
bool HasTwoLetterSuffix(const CString& symbol);

// Display form to wire form, and back, under `country` (empty: identity).
CStringA ApplySuffix(const CStringA& symbol, const CStringA& country);
CString ApplySuffix(const CString& symbol, const CString& country);
CStringA StripSuffix(const CStringA& symbol, const CStringA& country);
CString StripSuffix(const CString& symbol, const CString& country);
// StripSuffix written over the symbol, without a string of its own.
void StripSuffixInPlace(CStringA& symbol, const CStringA& country);

// A 14-character date-time (YYYYMMDDHHMMSS) or a 6-character time (HHMMSS,
// "000000", no time, excepted) moved by `seconds`; a time wraps round
// midnight, and one moved to midnight exactly gives "000001". Any
// other text, a 14-character text that is no date or would leave the years
// 0000 to 9999, and a shift of more than ten thousand years, come back
// unchanged.
CStringA ShiftDateTime(const CStringA& text, __int64 seconds);
// The same shift written over `text` itself (a shifted text keeps its length).
void ShiftDateTimeInPlace(CStringA& text, __int64 seconds);

// A quote key "symbol@source" with the part before the first "@" stripped
// of the country suffix; a key without "@" is left as it is (false).
bool StripKeySymbol(CStringA& key, const CStringA& country);

} // namespace qel::forms

// True when the part before the first "." is at least 7 characters long and
// ends in month code, digit, digit, month code, digit, digit.
bool IsFuturesSpreadSymbol(CString symbol);
// The same test on a text without an exchange suffix (a contract's base):
// true when it has at least 7 characters and ends in that form.
inline bool IsCalendarSpreadSymbol(const CString& text)
{
    return text.Find(L'.') < 0 && IsFuturesSpreadSymbol(text);
}

