// A risk item: one account's positions, profit and loss and limits (or, for
// the group, symbol and underlying items, a view over other accounts'
// positions). The pre-trade checks grow the totals and the recalculation.
//
// Ownership of positions: a position has exactly one owner, the risk item of
// its account (the cache's per-account map), whose destructor deletes the
// positions its list still holds. Group, symbol and underlying items only
// point to them; their owners empty the list before deleting such an item.
#pragma once

#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"

class CItemInfo {
public:
    CItemInfo() = default;
    CItemInfo(const CItemInfo&) = delete;
    CItemInfo& operator=(const CItemInfo&) = delete;
    virtual ~CItemInfo()
    {
        while (!Positions.IsEmpty())
            delete Positions.RemoveHead();
    }

    // Each of the five risk alerts may fire while its flag is set; firing
    // clears the flag, and an account update sets them all again.
    static constexpr int AlertCount = 5;
    void RearmAlerts()
    {
        for (unsigned char& armed : AlertArmed)
            armed = 1;
    }

    CString Acct;
    CString Underlying;
    CList<CPositionItemEx*, CPositionItemEx*> Positions;
    unsigned char AlertArmed[AlertCount] = {};
};
