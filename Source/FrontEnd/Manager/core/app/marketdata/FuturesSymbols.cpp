#include "FrontEnd/Manager/core/app/marketdata/FuturesSymbols.h"

#include <cwctype>

namespace {

bool IsDigit(TCHAR c)
{
    return c >= _T('0') && c <= _T('9');
}

bool IsCurrency(const CString& code)
{
    static const LPCTSTR Currencies[] = {_T("USD"), _T("EUR"), _T("JPY"), _T("GBP"), _T("CHF"), _T("CAD"),
                                         _T("AUD"), _T("NZD"), _T("HKD"), _T("SGD"), _T("SEK"), _T("NOK"),
                                         _T("DKK"), _T("MXN"), _T("BRL"), _T("ZAR"), _T("CNH"), _T("CNY"),
                                         _T("PLN"), _T("TRY"), _T("INR"), _T("KRW")};
    for (LPCTSTR c : Currencies)
        if (code == c)
            return true;
    return false;
}

} // namespace

bool IsFuturesMonth(TCHAR c)
{
    for (const TCHAR* m = FuturesMonths; *m; ++m)
        if (*m == c)
            return true;
    return false;
}

bool HasRegionSuffix(const CString& symbol)
{
    const int n = symbol.GetLength();
    return n > 3 && symbol[n - 3] == _T('.') && std::iswupper(static_cast<wint_t>(symbol[n - 2])) &&
           std::iswupper(static_cast<wint_t>(symbol[n - 1]));
}

void JoinExchangeInPlace(CString& symbol, TCHAR exchange)
{
    if (symbol.IsEmpty() || exchange == 0 || exchange == _T('*'))
        return;
    const TCHAR mark[2] = {_T('.'), exchange};
    if (HasRegionSuffix(symbol))
        symbol.Std().insert(static_cast<std::size_t>(symbol.ReverseFind(_T('.'))), mark, 2);
    else
        symbol.Std().append(mark, 2);
}

bool IsFuturesSpreadSymbol(const CString& symbol)
{
    const int dot = symbol.Find(_T('.'));
    const CString base = dot < 0 ? symbol : symbol.Left(dot);
    const int n = base.GetLength();
    if (n < 7)
        return false;
    for (int i : {n - 6, n - 3})
        if (!IsFuturesMonth(base[i]) || !IsDigit(base[i + 1]) || !IsDigit(base[i + 2]))
            return false;
    return true;
}

bool IsForexPair(const CString& symbol)
{
    const int at = symbol.Find(_T('@'));
    const CString pair = at < 0 ? symbol : symbol.Left(at);
    return pair.GetLength() == 7 && pair[3] == _T('/') && IsCurrency(pair.Left(3)) && IsCurrency(pair.Mid(4));
}
