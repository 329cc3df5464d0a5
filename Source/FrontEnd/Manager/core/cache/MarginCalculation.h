// The margin of an account and of an order for a strategy-margined
// account: the strategy margin of every underlying it holds or trades,
// over its positions and open orders, with or without a new order.
#pragma once

class CBaseCache;
class CItemInfo;
struct COrderCheckState;

// The account's total margin; 0 for no risk item.
double CalcAccountTotalMargin(CBaseCache& cache, COrderCheckState& state, CItemInfo* item);
