// CClosePosParams: one close-out request, which the position windows, the
// account view and the futures ladder hand to the cache
// (CBaseCache::ClosePosition, CBaseCache::ForEachAccountPosition): the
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

// The close-out selections: which of the positions that match a request
// CBaseCache::ForEachAccountPosition closes (q: the signed quantity). Other
// windows pass the same values.
enum CloseOutSelection : int {
    CloseAll = 19,    // q not 0
    CloseLongs = 20,  // q above 0
    CloseShorts = 21, // q below 0
    ClosePuts = 58,   // q not 0 and the request's PutCall 'P'
    CloseCalls = 59,  // q not 0 and the request's PutCall 'C'
};
