/*
 * Works out how much margin an order or a position requires. The entry points gather price, quote,
 * account and symbol setting into one Charge, and a single chain of rules turns it into an amount:
 * the symbol setting, then the equity lists, then a margin tier, and the full value when none
 * applies. Orders that sell an option to open can leave this path early for a separate
 * calculation. The cache supplies the lists, tiers and rates, and a position's result can also be
 * added to its own record. A separate helper decides whether an order closes a holding or how much
 * of it opens a new one.
 */
#include "FrontEnd/Manager/core/cache/PositionMargin.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MarginPrices.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"

#include <cstdlib>

namespace {

constexpr int SymbolMarginLists = 0x10;      // Flags3: the plain and BO group lists
constexpr int ThirdMarginList = 0x10000000;  // Flags3: the third list
constexpr double LongFactor = 0.25;
constexpr double ShortFactor = 0.3;

// Every other letter counts as the sell side, both for the choice of long or short factor and in
// IsClosingOrder.
bool IsBuySide(char side) { return side == 'B' || side == 'C' || side == 'M'; }

// A missing quote or a multiplier of 0 or less counts as 1, so the value is not wiped out or
// turned negative by it.
double MultiplierOf(const CQuoteInfo* quote) { return quote != nullptr && quote->Multiplier > 0 ? quote->Multiplier : 1.0; }

double RateOf(CBaseCache& cache, const CStringA& symbol, char instrument, const CStringA& account,
              const CStringA& currency)
{
    // Without the hook amounts are taken as already in the account's currency.
    return cache.SymbolFxRate ? cache.SymbolFxRate(symbol, instrument, account, currency) : 1.0;
}

const CSymItem* Find(const CBaseCache::CStringMap<CSymItem>& list, const CString& key)
{
    // An entry stored as null looks the same to callers as a symbol that is not listed, so the
    // next rule is tried.
    CSymItem* entry = nullptr;
    return list.Lookup(key, entry) ? entry : nullptr;
}

// What one requirement is worked out from, whatever it is of.
struct Charge {
    CStringA Sym;
    char Instrument = 'E';
    CStringA Acct;
    const CAcctItem* Account = nullptr;
    const CRiskItem* Setting = nullptr;
    double Value = 0;       // V
    bool Long = true;       // the factor of the symbol lists
    int Qty = 0;            // for the tier
    double Price = 0;       // for the tier's look-up and its percent
    char TierSide = 'B';
    const CQuoteInfo* Quote = nullptr;
    CStringA Currency;      // the tier's
};

// A list entry's charge: its percent when 1 or more, else its multiplier
// times the long or short factor.
double ListCharge(const Charge& c, int percent, double multiplier)
{
    // A percent of 50 on a value of 10,000 gives 5,000. The long or short side plays no part in
    // this case.
    if (percent >= 1)
        return c.Value * percent / 100.0;
    // A multiplier of 2 on a value of 10,000 gives 5,000 long (10,000 x 2 x 0.25) and 6,000 short
    // (10,000 x 2 x 0.3).
    return c.Value * multiplier * (c.Long ? LongFactor : ShortFactor);
}

// The first rule that applies settles the amount; later ones are neither added nor compared.
// Changing the order therefore changes requirements, even with the same settings.
double PlainRequirement(CBaseCache& cache, const Charge& c)
{
    // An adjustment below 1 counts as not set. It may exceed 100: 150 on a value of 10,000
    // requires 15,000.
    if (c.Setting != nullptr && c.Setting->MarginAdj >= 1)
        return c.Value * c.Setting->MarginAdj / 100.0;
    // The lists are for equities and need the account, whose flags say which lists apply. Without
    // an account the tier look-up comes next.
    if (c.Instrument == 'E' && c.Account != nullptr) {
        const CString sym(c.Sym);
        if (const CSymItem* entry = FindSymbolMarginEntry(cache, *c.Account, sym))
            return ListCharge(c, entry->MarginPct, entry->MarginMulti);
        if (const CSymItem* entry = FindThirdMarginEntry(cache, *c.Account, sym))
            return ListCharge(c, entry->MarginPctPm, entry->MarginMultiPm);
    }
    if (const CMarginTierItem* tier = cache.FindMarginTier(c.Instrument, CString(c.Acct), c.Price, c.TierSide))
        return MarginTierRequirement(cache, *tier, c.Qty, c.Price, c.Quote, c.Currency);
    // With no rule to reduce it, the whole value is required.
    return c.Value;
}

// The order and the open order alike: the price, the rate, the uncovered
// short option, then the rules.
template <class Order>
double OrderRequirement(CBaseCache& cache, const Order& order, int quantity, const CAcctItem* account,
                        const CRiskItem* setting, double price)
{
    // Still null if the cache does not know the account; the equity lists are then passed over.
    if (account == nullptr)
        account = cache.FindAccount(CString(order.Acct));
    const CQuoteInfo* quote = cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(order.Sym, order.Instrument));
    const double rate = RateOf(cache, order.Sym, order.Instrument, order.Acct, order.Currency);
    // An option sold to open skips the symbol setting and the tiers altogether, unless the account
    // is a margin-flagged equity account.
    if (order.Instrument == 'O' && order.Side == 'S' && order.OpenClose == 'O' && !IsMarginFlaggedEquityAccount(account))
        return CalcPlainNakedOptionMargin(cache, quantity, price, quote, rate);
    Charge c;
    c.Sym = order.Sym;
    c.Instrument = order.Instrument;
    c.Acct = order.Acct;
    c.Account = account;
    c.Setting = setting;
    // At a rate of 1, 10 contracts at 2.50 with a multiplier of 100 are worth 2,500.
    c.Value = rate * price * quantity * MultiplierOf(quote);
    c.Long = IsBuySide(order.Side);
    c.Qty = quantity;
    c.Price = price;
    c.TierSide = order.Side;
    c.Quote = quote;
    // The tier starts from quantity and price and not from Value, so it needs the currency to
    // apply the rate itself.
    c.Currency = order.Currency;
    return PlainRequirement(cache, c);
}

} // namespace

double OrderMarginRequirement(CBaseCache& cache, COrderCheckState&, const COrderMsg& order, int quantity,
                              const CAcctItem* account)
{
    double price = GetOrderMarginPrice(cache, order);
    if (price <= 0) {
        // An order without a price of its own is valued as the cached order
        // of its symbol.
        if (const COrderUpdateItem* cached = cache.FindFirstOrderForSymbol(order.Sym, order.Instrument))
            price = GetOrderItemMarginPrice(cache, *cached);
    }
    const CRiskItem* setting = cache.FindAcctSymbolSetting(order.Sym, CString(order.Acct), order.Instrument, false);
    return OrderRequirement(cache, order, quantity, account, setting, price);
}

double OrderItemMarginRequirement(CBaseCache& cache, COrderCheckState&, const COrderUpdateItem& order, int quantity,
                                  const CAcctItem* account, const CRiskItem* setting)
{
    // A caller that already has the setting passes it in and saves the look-up; null means look it
    // up here, not that there is none.
    if (setting == nullptr)
        setting = cache.FindAcctSymbolSetting(order.Sym, CString(order.Acct), order.Instrument, false);
    return OrderRequirement(cache, order, quantity, account, setting, GetOrderItemMarginPrice(cache, order));
}

// Looks up what the other overload needs. An unknown account or a position that is not held
// requires 0, even when a quantity is given.
double PositionMarginRequirement(CBaseCache& cache, COrderCheckState& state, const CStringA& symbol,
                                 const CString& account, int quantity, char instrument)
{
    CPositionItemEx* position = cache.FindPosition(account, symbol, instrument);
    const CAcctItem* record = cache.FindAccount(account);
    if (position == nullptr || record == nullptr)
        return 0;
    const CString key = CBaseCache::MakeSymbolKey(symbol, instrument);
    const CQuoteInfo* quote = cache.FindQuoteInfo(key);
    // The subscription is for later calls: this one goes on without a quote, so the multiplier
    // counts as 1.
    if (quote == nullptr && cache.EnsureQuoteSubscription)
        cache.EnsureQuoteSubscription(key);
    return PositionMarginRequirement(cache, state, *position, *record, quote, quantity, instrument);
}

double PositionMarginRequirement(CBaseCache& cache, COrderCheckState& state, CPositionItemEx& position,
                                 const CAcctItem& account, const CQuoteInfo* quote, int quantity, char instrument)
{
    // A quantity of 0 means the whole position. The sign matters: above zero is charged as long,
    // below as short.
    const int n = quantity != 0 ? quantity : position.Position;
    if (n == 0)
        return 0;
    const CString acct(account.Acct);
    Charge c;
    c.Sym = position.Sym;
    c.Instrument = instrument;
    c.Acct = account.Acct;
    c.Account = &account;
    c.Setting = cache.FindAcctSymbolSetting(position.Sym, acct, instrument, false);
    // The size is taken without its sign, so shorts also come to a positive value: -200 at an
    // average of 15 and a multiplier of 1 give 3,000. The price is the average paid, not the
    // market's.
    c.Value = std::abs(n) * position.PosAvgPrice * MultiplierOf(quote);
    c.Long = n > 0;
    c.Qty = std::abs(n);
    c.Price = position.PosAvgPrice;
    c.TierSide = n > 0 ? 'B' : 'S';
    c.Quote = quote;
    c.Currency = account.BaseCurrency;
    const double requirement = PlainRequirement(cache, c);
    // Each call with the switch on adds again, so the sum has to be zeroed before a new round of
    // adding up.
    if (state.AccumulatePositionMargin)
        position.AccumMarginReq += requirement;
    return requirement;
}

const CSymItem* FindSymbolMarginEntry(CBaseCache& cache, const CAcctItem& account, const CString& symbol)
{
    // Either bit of the account's flags that is missing here rules out both the plain and the
    // group list.
    if ((account.Flags3 & SymbolMarginLists) == 0)
        return nullptr;
    // The plain list is the leveraged funds' list. While the BO group list
    // holds anything it stands in for the plain list, also for the symbols
    // it lacks.
    if (cache.m_mapBoGroupMarginSyms.IsEmpty())
        return Find(cache.m_mapLeveragedEtfs, symbol);
    CString key;
    // Group entries are keyed by symbol and group: ABC in group 7 is looked up as ABC_7.
    key.Format(L"%s_%s", symbol.GetString(), CString(account.BoGroupId).GetString());
    return Find(cache.m_mapBoGroupMarginSyms, key);
}

const CSymItem* FindThirdMarginEntry(CBaseCache& cache, const CAcctItem& account, const CString& symbol)
{
    return (account.Flags3 & ThirdMarginList) != 0 ? Find(cache.m_mapPmMarginSyms, symbol) : nullptr;
}

// Adds up to two parts: 'D' is an amount per unit, 'P' a percent of the price. With 'D' 2 and 'P'
// 10, 100 units at 20 need 200 + 200 = 400, before multiplier and rate.
double MarginTierRequirement(CBaseCache& cache, const CMarginTierItem& tier, int quantity, double price,
                             const CQuoteInfo* quote, const CStringA& currency)
{
    auto part = [&](char type, double value) {
        // A value of 0 or less switches its part off, and so does an unknown type letter.
        if (value <= 0)
            return 0.0;
        if (type == 'D')
            return value * quantity;
        if (type == 'P')
            return value * quantity * price / 100.0;
        return 0.0;
    };
    const double sum = part(tier.Type1, tier.Value1) + part(tier.Type2, tier.Value2);
    // The rate look-up takes its symbol from the quote, so without one the sum stays free of both
    // rate and multiplier.
    if (quote == nullptr)
        return sum;
    return sum * MultiplierOf(quote) * RateOf(cache, quote->Sym, tier.Instrument, tier.Acct, currency);
}

// Two holdings are judged: the current position sets the order's flag, the projected one decides
// the result. True means the order fits wholly within the projected holding. The flag is only ever
// set here, never cleared.
bool IsClosingOrder(COrderMsg& order, int& openingQty, int position, int projected)
{
    const bool buy = IsBuySide(order.Side);
    if ((position > 0 && !buy) || (position < 0 && buy))
        order.ClosingOrder = true;
    if ((projected > 0 && !buy) || (projected < 0 && buy)) {
        // A replacing order is measured by LvsQty, any other by its full quantity.
        const int qty = order.IsReason(MsgReasons::Replace) ? order.LvsQty : order.Qty;
        const int covered = std::abs(projected);
        if (qty <= covered)
            return true;
        // The part that goes past flat: selling 150 against a projected 100 leaves 50 to open and
        // returns false, while selling 80 returns true. In every other case openingQty is left as
        // it came in, so the caller must set it beforehand.
        openingQty = qty - covered;
    }
    return false;
}
