// The cost estimates of orders that a confirmation shows.
#pragma once

class CGlobal;
class COrderMsg;

// The price of a cost estimate: a market order's ask for a buy side and bid
// otherwise, a stop order's stop price, any other order's limit.
double GetOrderEstimatePrice(const COrderMsg& order, char side);
// The same price under the name the position windows' close-outs know it by.
inline double GetOrderReferencePrice(const COrderMsg& order, char side) { return GetOrderEstimatePrice(order, side); }
// Sets `ApproxPrice` to the estimate price times the quantity (below 1: the
// order's, or what a replace leaves); true when the price is positive.
bool EstimateOrderValue(CGlobal& global, COrderMsg& order, int quantity);
