/*
 * Values orders for margin and computes the naked requirement of short options. The price
 * functions all end in MarginPriceOf and differ in the quote's source: some look it up in the
 * cache and ask for it when missing, the others take the caller's record. A missing quote does not
 * stop a result, so the figure can change once the quote has arrived.
 */
#include "FrontEnd/Manager/core/cache/MarginPrices.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr double Tolerance = 1e-10;

bool IsBuySide(char side) { return side == 'B' || side == 'C' || side == 'M'; }

double FirstPositive(double first, double second, double third)
{
    if (first > 0)
        return first;
    if (second > 0)
        return second;
    // Returned untested, so the result can be 0 when no candidate is positive.
    return third;
}

// One table for both kinds of order: both carry the limit, the stop and a
// last, bid and ask of their own.
template <class Order> double MarginPriceOf(const Order& order, const CQuoteInfo* quote)
{
    const bool buy = IsBuySide(order.Side);
    // A sell may fill above its limit: limit 10 with a bid of 10.50 is valued at 10.50. A buy pays
    // its limit at most.
    if (order.LmtPrice > 0)
        return !buy && quote != nullptr ? std::max(order.LmtPrice, quote->BidPrice) : order.LmtPrice;
    if (order.StpPrice > 0)
        return buy && quote != nullptr ? std::max(order.StpPrice, quote->AskPrice) : order.StpPrice;
    // With a quote record at hand the order's own bid, ask and last are not consulted, even if the
    // quote has no positive price.
    if (quote != nullptr)
        return FirstPositive(buy ? quote->AskPrice : quote->BidPrice, quote->LastPrice, quote->ClosePrice);
    return FirstPositive(buy ? order.AskPrice : order.BidPrice, order.LastPrice, 0);
}

} // namespace

double GetOrderMarginPrice(CBaseCache& cache, const COrderMsg& order)
{
    const CString key = CBaseCache::MakeSymbolKey(order.Sym, order.Instrument);
    const CQuoteInfo* quote = cache.FindQuoteInfo(key);
    if (quote == nullptr && cache.EnsureQuoteSubscription)
        cache.EnsureQuoteSubscription(key);
    return MarginPriceOf(order, quote);
}

double GetOrderMarginPrice(const COrderMsg& order, const CQuoteInfo* quote)
{
    return MarginPriceOf(order, quote);
}

double GetOrderItemMarginPrice(CBaseCache& cache, const COrderUpdateItem& order)
{
    const CQuoteInfo* quote = cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(order.Sym, order.Instrument));
    if (quote == nullptr)
        cache.RequestMissingOrderQuote(order);
    return MarginPriceOf(order, quote);
}

double OrderItemMarginPriceWith(const COrderUpdateItem& order, const CQuoteInfo* quote)
{
    return MarginPriceOf(order, quote);
}

double CalcPlainNakedOptionMargin(CBaseCache& cache, int n, double price, const CQuoteInfo* option, double rate)
{
    n = std::abs(n);
    const double premium = n * price;
    if (option == nullptr)
        return premium * rate;
    const double multiplier = option->Multiplier > 0 ? option->Multiplier : 1.0;
    const CString underlyingKey = CBaseCache::MakeSymbolKey(qel::quote::Underlying(*option), 'E');
    const CQuoteInfo* underlying = cache.FindQuoteInfo(underlyingKey);
    if (underlying == nullptr) {
        if (cache.EnsureQuoteSubscription)
            cache.EnsureQuoteSubscription(underlyingKey);
        return premium * multiplier * rate;
    }
    const double u = underlying->BidPrice;
    const double k = qel::quote::StrikePrice(*option);
    // Two calls at 1.50, bid 100, strike 105, multiplier 100, rate 1: the premium is 3, the base
    // 40 - 10 = 30, the floor 20 + 3 = 23, and the result 30 x 100 = 3000.
    double base = 0.2 * u * n;
    double floor = 0;
    if (qel::quote::PutCall(*option) == 'P') {
        if (u > k + Tolerance)
            base -= (u - k) * n;
        floor = 0.1 * k * n + premium;
    } else {
        if (k > u + Tolerance)
            base -= (k - u) * n;
        floor = 0.1 * u * n + premium;
    }
    // Far out of the money the base can go below 0; the floor then decides.
    return std::max(base, floor) * multiplier * rate;
}
