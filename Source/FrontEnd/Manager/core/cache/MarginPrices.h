// The prices at which orders are valued for margin, and the naked
// requirement of a short option for an account without strategy margin.
#pragma once

class CBaseCache;
class COrderMsg;
class COrderUpdateItem;
class CQuoteInfo;

// The price of an order for margin (buy side: 'B', 'C', 'M'):
//   a limit above 0: the limit; a sell with a quote: the higher of it and the bid;
//   else a stop above 0: the stop; a buy with a quote: the higher of it and the ask;
//   else with a quote the ask (buy) or bid (sell), else its last, else its close;
//   else without one the order's own ask or bid, else its last, else 0.
// A missing quote record is asked for: for an order message each time, for
// a cached order once per symbol key.
double GetOrderMarginPrice(CBaseCache& cache, const COrderMsg& order);
double GetOrderItemMarginPrice(CBaseCache& cache, const COrderUpdateItem& order);
// The same over the quote record a caller holds (none: no quote); nothing is
// asked for.
double GetOrderMarginPrice(const COrderMsg& order, const CQuoteInfo* quote);
// The same table for a cached order whose quote record the caller already
// looked up (null: none); nothing is asked for.
double OrderItemMarginPriceWith(const COrderUpdateItem& order, const CQuoteInfo* quote);

// The requirement of |n| short options at `price` (a currency `rate`): the
// premium alone without the option's quote record; premium x multiplier
// without the underlying's (which is then asked for); else, U the
// underlying's bid and K the strike, the larger of 20% of U less the amount
// out of the money and a floor of 10% of U (call) or K (put) plus the
// premium, times the multiplier.
double CalcPlainNakedOptionMargin(CBaseCache& cache, int n, double price, const CQuoteInfo* option, double rate);
