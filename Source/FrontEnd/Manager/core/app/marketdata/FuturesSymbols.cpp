/*
 * Tests a symbol's letters for a futures month and its ending for a region.
 */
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

