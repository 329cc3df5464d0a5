// Immediate-or-cancel orders: a fill at once (scripted or against the
// walk), then the cancel of whatever is left.
#include "peers/PeerMarket.h"

#include <algorithm>

void CPeerMarket::FinishImmediateOrder(COrderUpdateItem& order, std::vector<CMarketOut>& out)
{
    if (!IocFills.empty()) {
        const int qty = std::min(IocFills.front(), order.LvsQty);
        IocFills.pop_front();
        if (qty > 0)
            Fill(order, qty, order.LmtPrice, out);
    } else {
        Match(order, out);
    }
    if (order.LvsQty <= 0)
        return;
    order.Status = OrderStatus::Canceled;
    order.LvsQty = 0;
    order.UpdateTime = Now().c_str();
    PushOrder(order, OrderStatus::Canceled, 'C', out);
}
