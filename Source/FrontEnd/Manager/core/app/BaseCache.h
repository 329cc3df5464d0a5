// The client-side data cache of orders, trades, positions, quotes, accounts
// and reference data, owned by the global object.
//
// For now the least the global object needs: an object it can own. The
// lists, maps and handlers come with message dispatch and the cache.
#pragma once

class CBaseCache {
public:
    CBaseCache() = default;
    CBaseCache(const CBaseCache&) = delete;
    CBaseCache& operator=(const CBaseCache&) = delete;
    virtual ~CBaseCache() = default;
};
