// The two halves of CBaseCache::GetFxRate, for callers that price many
// symbols of few currencies: the currency a symbol's amounts are in, and the
// rate from a currency into an account's base currency. A check over many
// symbols works the rate out once per currency.
#pragma once

#include "Platform/Core/String.h"

class CAcctItem;
class CBaseCache;
class CQuoteInfo;
class CQuoteRqstMsg;

// The quote's currency, else the symbol's own, else `defaultCurrency`, else
// "USD". A null `quote` is looked up by the symbol's key (and set).
CString FxSymbolCurrency(const CBaseCache& cache, const CString& symbol, char instrument, CQuoteInfo*& quote,
                         const CString& defaultCurrency);
// The rate from `symbolCurrency` into the account's base currency (an empty
// base becomes "USD"), as GetFxRate gives it.
double FxRateFromCurrency(CBaseCache& cache, const CString& symbolCurrency, CAcctItem& account,
                          CQuoteRqstMsg* request, bool* ok);
