// Small helpers of the account windows, the risk calculation and the option
// chain: an account's base value and flags, a last trade against the quote,
// the spread menus' buy/sell flip, the strike nearest the money, and texts.
#pragma once

#include "FrontEnd/Manager/core/cache/ItemInfo.h" // GetAccountBaseValue, IsMarginFlaggedEquityAccount
#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"

class CAcctItem;
class CBaseCache;
class CQuoteInfo;

bool IsLastInsideQuote(const CQuoteInfo* quote);
// Flips a spread command between its "BUY Spread" and "SELL Spread" forms;
// other commands are left as they are.
void MapSpreadStrategyCommand(int& command);
// The strike (two decimals) of the option expiring on `expiration` nearest
// to the underlying's last price; empty without the underlying's quote or a
// strike above 0.
CString FindNearestStrike(const CBaseCache& cache, const CString& underlying, const CList<CQuoteInfo*, CQuoteInfo*>& options,
                          const CString& expiration);
// Today's local date "%Y%m%d" and the last six characters of `time`.
CString TodayWithTime(const CString& time);
// 0 to 3 from one generator per process, seeded once from the system's
// random source, so that programs started in the same second differ.
int RandomUpTo3();
bool IsAlphanumeric(const CString& text);
