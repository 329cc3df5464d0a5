// The client-side data cache of orders, trades, positions, quotes, accounts
// and reference data, owned by the global object.
//
// The class holds nothing yet: the global object owns one, and no message
// fills it.
#pragma once

#include "FrontEnd/Manager/core/app/MdxInfo.h"
#include "FrontEnd/Manager/core/app/PositionItemEx.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"
#include "Platform/Core/String.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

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

    // Opening imbalance records and positions, as the price keywords read
    // them (PriceKeywords.cpp).
    std::map<CString, CMdxInfo> MdxInfos;
    std::vector<std::unique_ptr<CPositionItemEx>> Positions;
    const CPositionItemEx* FindPosition(const CStringA& account, const CStringA& symbol, char instrument) const
    {
        for (const auto& p : Positions)
            if (p->Acct == account && p->Sym == symbol && p->Instrument == instrument)
                return p.get();
        return nullptr;
    }
};
