// The commission and fee estimates: of one trade by the fee settings and
// its schedule, of an order before it goes, and of a position's trades
// (its fees and its net P&L after them).
#pragma once

class CBaseCache;
class COrderMsg;
class CTradeUpdateItem;

// Commission and SEC fee of one trade; 0 for none.
double EstimateFillCommission(CBaseCache& cache, const CTradeUpdateItem* trade);
// Commission of one trade by its schedule, with the schedule's minimum,
// maximum, addition and its per-order and per-account amounts.
double GetScheduleCommission(CBaseCache& cache, const CTradeUpdateItem& trade, double& minimum, double& maximum,
                             double& addition, double& perOrder, double& perAccount);
// Commission of one trade by its schedule (the trade's name, its unit, its
// order's name, then its account's terms) with the per-order terms that
// apply to it; a per-day schedule charges nothing here. 0, and every term
// 0, for a null trade or a schedule the cache does not know.
double CalcTradeCommission(CBaseCache& cache, const CTradeUpdateItem* trade, double& minimum, double& maximum,
                           double& addition, double& perOrder);
// The commission an order would pay, as a trade of its quantity at its
// margin price.
double EstimateOrderCommission(CBaseCache& cache, const COrderMsg& order);
