/*
 * Translates between price text in the user's separators and doubles, and splits a price
 * expression into keyword and offset. Parsing and formatting both work with a plain point and swap
 * separators around it.
 */
#include "FrontEnd/Manager/framework/PriceText.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"
#include "Platform/Core/LocaleInfo.h"

namespace {

struct CSeparators {
    CString Decimal = _T(".");
    CString Thousands = _T(",");
};

// The user's locale, read once.
const CSeparators& UserSeparators()
{
    static const CSeparators separators = [] {
        CSeparators s;
        TCHAR text[5] = {};
        if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, 5) > 0)
            s.Decimal = text;
        if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, text, 5) > 0)
            s.Thousands = text;
        return s;
    }();
    return separators;
}

} // namespace

void ParsePriceStr(const CString& text, CString& keyword, double& offset)
{
    // These results stand for every early return below, except that the keyword is shortened once
    // a first blank is found.
    keyword = text;
    offset = 0;
    const int first = text.Find(_T(' '));
    if (text.IsEmpty() || text[0] != _T('(') || first < 0)
        return;
    keyword = text.Left(first);
    const int second = text.Find(_T(' '), first + 1);
    if (second < 0)
        return;
    offset = StringToDouble(text.Mid(second + 1));
    // In "(Bid) - 0.05" the second blank is at 7 and the '-' at 6, giving -0.05.
    if (text[second - 1] == _T('-'))
        offset = -offset;
}

double StringToDouble(const CString& text)
{
    const CSeparators& s = UserSeparators();
    CString plain = text;
    // Thousands go first: with '.' for thousands and ',' for decimals, "1.234,5" becomes "1234,5"
    // and then "1234.5". The other order would strip the new decimal point too.
    if (!s.Thousands.IsEmpty() && s.Thousands != s.Decimal)
        plain.Replace(s.Thousands, _T(""));
    if (s.Decimal != _T("."))
        plain.Replace(s.Decimal, _T("."));
    return ParseDouble(CStringA(plain).GetString());
}

CString DoubleToString(double value)
{
    char digits[40];
    FormatDouble(digits, value, 10, 'g');
    CString text(digits);
    const CSeparators& s = UserSeparators();
    if (s.Decimal != _T("."))
        text.Replace(_T("."), s.Decimal);
    return text;
}
