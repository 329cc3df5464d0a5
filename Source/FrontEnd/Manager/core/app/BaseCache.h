// The client-side data cache of orders, trades, positions, quotes, accounts
// and reference data, owned by the global object.
//
// The class holds nothing yet: the global object owns one, and no message
// fills it.
#pragma once

#include "FrontEnd/Messages/SymInfoMsgs.h"
#include "Platform/Core/String.h"

#include <map>
#include <memory>
#include <set>

class CBaseCache {
public:
    CBaseCache() = default;
    CBaseCache(const CBaseCache&) = delete;
    CBaseCache& operator=(const CBaseCache&) = delete;
    virtual ~CBaseCache() = default;

    // The futures tables of the quote servers' lists (FuturesRequests.cpp):
    // every listed contract, and each root with its tick and decimals.
    std::set<CString> FuturesSymbols;
    std::map<CString, std::unique_ptr<CSymItem>> FuturesRoots;
};
