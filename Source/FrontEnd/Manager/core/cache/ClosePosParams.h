// CClosePosParams: one close-out request, which the position windows, the
// account view and the futures ladder hand to the cache
// (CBaseCache::SendPositionOrder, CBaseCache::ForEachAccountPosition): the
// part of a position to close, how it is priced, and which positions.
#pragma once

#include "Platform/Core/String.h"

struct CClosePosParams {
    // Which positions: the instrument, the option type ('P' put, 'C' call)
    // that the put and call selections test, the symbol and the account
    // (empty: every account).
    char Instrument = 0;
    char PutCall = 0;
    int Percent = 100;          // of each position; 100 closes it whole
    bool AtClose = false;       // market on close instead of market
    bool DefaultPrice = false;  // priced by the order-entry default prices
    CStringA Symbol;
    CStringA Account;
    CString Dest;
    CString Tif;                // time-in-force text ("DAY")
};
