// Two steps of the pre-trade order check: the price warning (the trader's
// own warning settings against the bid, ask and last price, and the
// account's price threshold set by the firm) and the price tick check on
// markets that enforce ticks.
#pragma once

class CGlobal;
class COrderMsg;
class CQuoteInfo;
class CWnd;

// True when the order may go on. Stop-limit orders, orders without a limit
// price, orders to "SWIPE" and orders flagged to skip the quote checks
// (OrderFlags2 0x8) pass at once. Without `quote` the cache's record of the
// symbol is used. The trader's warnings ask only when `window` is given (an
// order a trader typed); the account's threshold always applies and shows
// its box only with a window. Any answer but Yes refuses.
bool CheckPriceWarning(CGlobal& global, const COrderMsg& order, const CQuoteInfo* quote, CWnd* window);

// 0 when the limit and the stop price both pass CheckPriceTick with the
// symbol's tick (0 without a quote record), else the first negative result.
int CheckOrderPriceTicks(CGlobal& global, const COrderMsg& order, const CQuoteInfo* quote, CWnd* window);

// 0: passes (a price <= 0 always does); -1: not a multiple of `tick`;
// -2: no tick known, a quote record was given; -3: no tick, no quote.
// A failure is shown over `window` when one is given.
int CheckPriceTick(CGlobal& global, double price, double tick, const COrderMsg& order, const CQuoteInfo* quote,
                   CWnd* window);

// True when `price` is a positive whole multiple of `tick` within 1e-10.
bool IsPriceMultipleOfTick(double price, double tick);
