/*
 * Tells from an order's side and the signed position whether the order reduces the position, and
 * how far it goes beyond it.
 */
#include "FrontEnd/Manager/trading/PositionMargin.h"

#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"

#include <cstdlib>

bool IsClosingOrder(COrderMsg& order, int& openingQty, int position, int projected)
{
    const bool buy = order.Side == 'B' || order.Side == 'C' || order.Side == 'M';
    if ((position > 0 && !buy) || (position < 0 && buy))
        order.ClosingOrder = true;
    if ((projected > 0 && !buy) || (projected < 0 && buy)) {
        const int qty = order.IsReason(MsgReasons::Replace) ? order.LvsQty : order.Qty;
        const int covered = std::abs(projected);
        // With 300 projected, a sell of 300 closes entirely; one of 500 stores 200 in openingQty.
        if (qty <= covered)
            return true;
        openingQty = qty - covered;
    }
    return false;
}
