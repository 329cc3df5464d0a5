// OCO groups: the connect server ties open orders of one account into a
// group or dissolves one, and tells the stations through order updates.
#include "peers/PeerMarket.h"

#include "FrontEnd/Messages/OcoMsgs.h"

#include <vector>

// Forms an OCO group from listed orders (action 'C') or dissolves one (action 'D'), returning 0 on
// success or a reject reason with its explanation in text. Both branches only check and collect
// orders; the shared loop at the end changes them, so a rejected request leaves every order as it
// was and ocoId at 0. On success ocoId holds the group formed or dissolved.
int CPeerMarket::MaintainOco(const COcoMaintRqstMsg& request, std::vector<CMarketOut>& out, int& ocoId,
                             std::string& text)
{
    ocoId = 0;
    std::vector<COrderUpdateItem*> orders;
    if (request.Action == 'C') {
        for (const auto& item : request.Items) {
            const int id = item->OrderRecordId;
            if (id <= 0 || id > static_cast<int>(m_orders.size())) {
                text = "Unknown order " + std::to_string(id);
                return MsgRejectReasons::OrderClosed;
            }
            // Record ids count from one: id 3 is element 2, which is why the check above refuses 0
            // and accepts an id equal to the size.
            COrderUpdateItem& order = m_orders[static_cast<std::size_t>(id - 1)];
            if (order.LvsQty <= 0) {
                text = "Order " + std::to_string(id) + " is closed";
                return MsgRejectReasons::OrderClosed;
            }
            if (order.Acct != request.Acct) {
                text = "Order " + std::to_string(id) + " is not of account " + std::string(request.Acct.GetString());
                return MsgRejectReasons::InvalidAcct;
            }
            orders.push_back(&order);
        }
        if (orders.size() < 2) {
            text = "Two or more orders required for OCO";
            return MsgRejectReasons::Error;
        }
        // Taken only after all checks, so a rejected request uses up no group number.
        ocoId = ++m_ocoGroups;
    } else if (request.Action == 'D') {
        // Only the first item is read, for its group id; the orders are then found by searching
        // the market.
        const COcoItem* group = request.Items.IsEmpty() ? nullptr : request.Items.At(0);
        if (group == nullptr || group->OcoId <= 0) {
            text = "No OCO group given";
            return MsgRejectReasons::Error;
        }
        // Closed orders are passed over and keep their old group id.
        for (COrderUpdateItem& order : m_orders)
            if (order.OcoId == group->OcoId && order.Acct == request.Acct && order.LvsQty > 0)
                orders.push_back(&order);
        if (orders.empty()) {
            text = "OCO group " + std::to_string(group->OcoId) + " has no open order";
            return MsgRejectReasons::OrderClosed;
        }
        ocoId = group->OcoId;
    } else {
        text = "Unknown OCO action";
        return MsgRejectReasons::Error;
    }
    for (COrderUpdateItem* order : orders) {
        // On a dissolve the orders get 0, while the caller still receives the old group's number
        // in ocoId.
        order->OcoId = request.Action == 'C' ? ocoId : 0;
        PushOrder(*order, order->Status, 'O', out);
    }
    return 0;
}
