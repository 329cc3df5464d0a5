#include "FrontEnd/Manager/core/app/marketdata/FuturesSymbols.h"

bool IsFuturesMonth(TCHAR c)
{
    for (const TCHAR* m = FuturesMonths; *m; ++m)
        if (*m == c)
            return true;
    return false;
}

bool HasRegionSuffix(const CString& symbol)
{
    return qel::forms::HasTwoLetterSuffix(symbol);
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
