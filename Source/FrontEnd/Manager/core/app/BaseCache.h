// The client-side data cache of orders, trades, positions, quotes, accounts
// and reference data, owned by the global object.
//
// The class holds nothing yet: the global object owns one, and no message
// fills it.
#pragma once

class CBaseCache {
public:
    CBaseCache() = default;
    CBaseCache(const CBaseCache&) = delete;
    CBaseCache& operator=(const CBaseCache&) = delete;
    virtual ~CBaseCache() = default;
};
