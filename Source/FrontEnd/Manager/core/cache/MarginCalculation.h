// The margin of an account and of an order for a strategy-margined
// account: the strategy margin of every underlying it holds or trades,
// over its positions and open orders, with or without a new order.
#pragma once

class CBaseCache;
class CItemInfo;
class COrderMsg;
struct COrderCheckState;

// The account's total margin; 0 for no risk item. Its positions' margin
// (each position's accumulated requirement set afresh) and, when the
// account counts open orders (Flags 0x8), what each open order adds: the
// drop in the underlying's margin when the order is left out, written to
// the order's MarginCents (a spread's to its parent).
double CalcAccountTotalMargin(CBaseCache& cache, COrderCheckState& state, CItemInfo* item);
// The strategy margin of the account's positions, each underlying once:
// an equity position's symbol, an option's underlying by its quote record
// (a position without one is asked for and left out).
double CalcPositionsStrategyMargin(CBaseCache& cache, COrderCheckState& state, CItemInfo* item);
// The price of an order by its price type: the market types (1 to 4 and 15)
// the order's ask for a buy ('B', 'C', 'M') or its bid, a stop (7) the stop
// price, any other type the limit.
double GetOrderPriceByType(const COrderMsg& order, char side);
