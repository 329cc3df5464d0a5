// The user's number conventions: the decimal and thousands separators that
// shown numbers carry and typed numbers are read with.
//
// They are read once, from the environment's LC_NUMERIC locale (a locale
// object of its own: the process's C locale is never switched), and kept for
// the program's life, so that formatting a number costs no locale look-up.
// Tests set the separators through SetUserNumberSeparators without needing
// installed locales.
#pragma once

#include "Platform/Core/String.h"

struct CUserNumberFormat {
    // At most four characters each, as the system reports them; the
    // thousands separator may be empty (no grouping).
    wchar_t Decimal[5] = L".";
    wchar_t Thousands[5] = L",";
    int DecimalLength = 1;
    int ThousandsLength = 1;
    // The currency symbol, at most four characters ("$" when the system has none).
    wchar_t Currency[5] = L"$";
    int CurrencyLength = 1;
};

// The separators in force; safe in every thread.
const CUserNumberFormat& UserNumberFormat();

// Replaces the separators (each cut to four characters; an empty decimal
// separator counts as "."). Returns the ones replaced, for a test to put
// back.
CUserNumberFormat SetUserNumberSeparators(const CString& decimal, const CString& thousands);
void SetUserNumberFormat(const CUserNumberFormat& format);
// The user's currency symbol (at most four characters), and its replacement
// for a test (returns the format replaced).
CString UserCurrencySymbol();
CUserNumberFormat SetUserCurrencySymbol(const CString& symbol);
