/*
 * Prices an order from its own fields, without a quote lookup; EstimateOrderValue multiplies the
 * price from GetOrderEstimatePrice by the quantity.
 */
#include "FrontEnd/Manager/trading/orders/OrderEstimate.h"

#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"

double GetOrderEstimatePrice(const COrderMsg& order, char side)
{
    switch (order.PriceType) {
    case PriceTypes::Mkt:
    case PriceTypes::MktClo:
    case PriceTypes::MktOb:
    case PriceTypes::MktWow:
    case PriceTypes::Mtl:
        return side == 'B' || side == 'C' || side == 'M' ? order.AskPrice : order.BidPrice;
    case PriceTypes::LmtStp: return order.StpPrice;
    default: return order.LmtPrice;
    }
}

bool EstimateOrderValue(CGlobal&, COrderMsg& order, int quantity)
{
    if (quantity < 1)
        quantity = order.IsReason(MsgReasons::Replace) ? order.LvsQty : order.Qty;
    const double price = GetOrderEstimatePrice(order, order.Side);
    order.ApproxPrice = price * quantity;
    // ApproxPrice is written even without a positive price; only the return value tells the two
    // cases apart.
    return price > 0;
}
