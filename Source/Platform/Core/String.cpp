/*
 * Supplies the wide string's case mapping beyond ASCII through towupper and towlower.
 */
#include "Platform/Core/String.h"

#include <cwctype>

template <> wchar_t CStringT<wchar_t>::UpperWide(wchar_t c)
{
    // ToUpper has already mapped a to z, so ASCII returns unchanged.
    if (c < 0x80) return c;
    return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
}

template <> wchar_t CStringT<wchar_t>::LowerWide(wchar_t c)
{
    if (c < 0x80) return c;
    return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}
