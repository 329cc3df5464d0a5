// The cache's open order of an instrument with the given quantity and limit
// price that the server has accepted, or null. An end-to-end test of a
// cancel waits for its own order itself, not for a count another order (a
// hot key's, before its fill) could make, and for the server's answer: the
// group cancels pass over an order the server has not numbered yet, so a
// cancel made before the acknowledgement would find nothing to cancel.
#pragma once

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

inline const COrderUpdateItem* FindAcceptedOpenOrder(CGlobal& global, char instrument, int qty, double lmtPrice)
{
    auto* open = global.Cache.GetOpenOrderMap(instrument);
    if (open == nullptr)
        return nullptr;
    for (POSITION pos = open->GetStartPosition(); pos != nullptr;) {
        CString key;
        COrderUpdateItem* order = nullptr;
        open->GetNextAssoc(pos, key, order);
        if (order != nullptr && order->RecordId > 0 && order->Qty == qty && order->LmtPrice == lmtPrice)
            return order;
    }
    return nullptr;
}
