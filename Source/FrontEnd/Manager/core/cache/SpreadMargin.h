// The margin estimate of a multi-leg option order by its strategy: each
// strategy's formula over its legs' prices and naked requirements.
#pragma once

class CBaseCache;
class COrderLegItem;
class COrderMsg;

// The margin of the spread order: 0 when every leg closes a position, -1
// when the strategy has no formula or a needed leg is missing. `put`
// chooses the put form of a strategy that has two.
double EstimateSpreadOrderMargin(CBaseCache& cache, const COrderMsg& order, int strategyCommand, bool put);
// The leg's price.
double GetSpreadLegPrice(CBaseCache& cache, const COrderLegItem& leg);
// True when every leg closes a position, or the account is not cached.
bool AreAllSpreadLegsClosing(CBaseCache& cache, const COrderMsg& order);
// The naked requirement of `n` contracts of a sell leg at `price`.
double CalcSpreadLegNakedMargin(CBaseCache& cache, const COrderLegItem& leg, int n, double price,
                                const COrderMsg& order);
