// Whether the cache's open orders of an instrument hold one of the given
// quantity at the given limit price: an end-to-end test waits for its own
// order itself, not for a count another order (a hot key's, before its
// fill) could make.
#pragma once

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

inline bool HoldsOpenOrder(CGlobal& global, char instrument, int qty, double lmtPrice)
{
    auto* open = global.Cache.GetOpenOrderMap(instrument);
    if (open == nullptr)
        return false;
    for (POSITION pos = open->GetStartPosition(); pos != nullptr;) {
        CString key;
        COrderUpdateItem* order = nullptr;
        open->GetNextAssoc(pos, key, order);
        if (order != nullptr && order->Qty == qty && order->LmtPrice == lmtPrice)
            return true;
    }
    return false;
}
