/*
 * Works out what trades cost along two separate paths. One finds a trade's schedule by name or
 * inline terms and applies its unit; EstimateCommissions sums that per order and then applies the
 * order's minimum, maximum and addition. The other charges the flat rates of the fee settings, and
 * RecalcPositionFromTrades adds the charges and rebates of each destination to write the
 * position's fees and net profit. Schedule amounts are added up as positive costs, while a
 * position's fees hold costs as negative amounts. Both totals look the trades up in the cache by
 * the ids in TradeIds.
 */
#include "FrontEnd/Manager/core/cache/Commissions.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/InstrumentIndex.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/cache/MarginPrices.h"
#include "FrontEnd/Manager/core/cache/PsFee.h"
#include "FrontEnd/Manager/core/cache/WideKey.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

// Keeps a price that rounding left a hair under 1 in the group of 1 or more.
constexpr double Tolerance = 1e-10;

bool IsBuy(char side) { return side == 'B' || side == 'C' || side == 'M'; }

CFeeSettings FeeSettingsOf(const CBaseCache& cache) { return cache.FeeSettings ? cache.FeeSettings() : CFeeSettings{}; }

// A commission schedule, named in the cache's map or inline.
struct Schedule {
    char unit = 0;
    double rate = 0, minimum = 0, maximum = 0, addition = 0;
};

// The record a wide-keyed map files under an ANSI text, looked up by the
// text widened on the stack (a trade's account and schedule names are
// short): no string is made for the look-up.
template <class Record> Record* FindByText(const CBaseCache::CStringMap<Record>& map, const CStringA& text)
{
    Record* record = nullptr;
    return map.Lookup(qel::cache::CWideKey(text), record) ? record : nullptr;
}

// The named schedule; false for a name the map does not hold.
bool Named(const CBaseCache& cache, const CStringA& name, Schedule& schedule)
{
    const CCommItem* item = FindByText(cache.m_mapCommItems, name);
    if (item == nullptr)
        return false;
    schedule = {item->Unit, item->Rate, item->Min, item->Max, item->Addition};
    return true;
}

// The schedule that charges the trade: its own name, its own unit and rate,
// its order's name, then its account's (options or stock) name or inline
// schedule. False when none applies or a name is not known.
bool ScheduleOf(const CBaseCache& cache, const CTradeUpdateItem& trade, Schedule& schedule)
{
    // A name ends the search even when it is unknown: the result is then false, not the next
    // source's terms.
    if (!trade.CommName.IsEmpty())
        return Named(cache, trade.CommName, schedule);
    if (trade.CommType != 0) {
        schedule = {trade.CommType, trade.CommRate, 0, 0, 0};
        return true;
    }
    if (const COrderUpdateItem* order = cache.FindOrderByNumber(trade.OrderRecordId);
        order != nullptr && !order->CommName.IsEmpty())
        return Named(cache, order->CommName, schedule);
    const CAcctItem* account = FindByText(cache.m_mapAccounts, trade.Acct);
    if (account == nullptr)
        return false;
    // An option trade uses the account's option terms alone and does not fall back to the stock
    // ones.
    if (trade.Instrument == 'O') {
        if (!account->OptionsCommName.IsEmpty())
            return Named(cache, account->OptionsCommName, schedule);
        schedule = {account->OptionsUnit, account->OptionsRate, account->OptionsMin, account->OptionsMax,
                    account->OptionsAddition};
        return true;
    }
    if (!account->CommName.IsEmpty())
        return Named(cache, account->CommName, schedule);
    schedule = {account->Unit, account->Rate, account->Min, account->Max, account->Addition};
    return true;
}

// What a position's trades add up to at one destination.
struct DestinationSums {
    double billable = 0, nonBillable = 0;
    double added = 0, removed = 0, routed = 0;
    double notionalUnderOne = 0, notionalOneOrMore = 0;
};

// The destination's charges less its rebates, as a negative amount.
double DestinationFees(const DestinationSums& sums, const CPsFee& fee)
{
    // With positive rates only added liquidity is a plus: 1000 added at 0.002 and 500 removed at
    // 0.003 give 2 - 1.5 = 0.5, a net rebate. The two notional rates are percentages, hence the
    // division by 100.
    return -sums.billable * fee.Billable - sums.nonBillable * fee.NonBillable + sums.added * fee.AddLiq
         - sums.removed * fee.RemoveLiq - sums.routed * fee.RoutedOut
         - fee.PctNotionalUnder * sums.notionalUnderOne / 100 - fee.PctNotionalOver * sums.notionalOneOrMore / 100;
}

} // namespace

double EstimateFillCommission(CBaseCache& cache, const CTradeUpdateItem* trade)
{
    if (trade == nullptr)
        return 0;
    const CFeeSettings fees = FeeSettingsOf(cache);
    switch (trade->Instrument) {
    case 'E': {
        // For the SEC fee, quantity times price times a rate per million, divided by 10000, gives
        // cents; adding 0.999999 before the cut rounds a part of a cent up. A sale of 100 at 50.10
        // with a rate of 20 is 10.02 cents, so 11 cents, or 0.11.
        double amount = 0;
        // The SEC fee is rounded up to the cent.
        if (fees.SecFee && !IsBuy(trade->Side))
            amount = std::trunc(trade->Qty * trade->ExecPrice * fees.SecRate / 10000 + 0.999999) / 100;
        // A per-order amount cannot be charged on each fill; RecalcPositionFromTrades sets it once
        // per order.
        if (fees.EquityCommUnit == 0)
            amount += trade->Qty * fees.EquityComm;
        return amount;
    }
    case 'F': return trade->Qty * fees.FutureComm;
    case 'O': return trade->Qty * fees.OptionsComm;
    default: return 0;
    }
}

double GetScheduleCommission(CBaseCache& cache, const CTradeUpdateItem& trade, double& minimum, double& maximum,
                             double& addition, double& perOrder, double& perAccount)
{
    // All terms are cleared first, so a caller that passes the same variables again for a trade
    // without a schedule gets zeros and not the last trade's terms.
    minimum = maximum = addition = perOrder = perAccount = 0;
    Schedule schedule;
    if (!ScheduleOf(cache, trade, schedule))
        return 0;
    minimum = schedule.minimum;
    maximum = schedule.maximum;
    addition = schedule.addition;
    // The result is only what belongs to this one trade. Units 'D' and 'Y' return 0 and hand their
    // rate over in perOrder or perAccount, because a sum over fills would charge it repeatedly.
    // Unit 'N' is a percentage: 100 at 50 with a rate of 0.1 gives 5.
    switch (schedule.unit) {
    case 'C': return trade.Qty * schedule.rate;
    case 'E': return schedule.rate;
    case 'N': return trade.Qty * trade.ExecPrice * schedule.rate / 100;
    case 'D': perOrder = schedule.rate; return 0;
    case 'Y': perAccount = schedule.rate; return 0;
    default: return 0;
    }
}

double CalcTradeCommission(CBaseCache& cache, const CTradeUpdateItem* trade, double& minimum, double& maximum,
                           double& addition, double& perOrder)
{
    minimum = maximum = addition = perOrder = 0;
    if (trade == nullptr)
        return 0;
    double perDay = 0;
    return GetScheduleCommission(cache, *trade, minimum, maximum, addition, perOrder, perDay);
}

double EstimateOrderCommission(CBaseCache& cache, const COrderMsg& order)
{
    CTradeUpdateItem trade;
    trade.Acct = order.Acct;
    trade.Sym = order.Sym;
    trade.Instrument = order.Instrument;
    // The record id lets the schedule search look up the cached order when the message names no
    // schedule.
    trade.OrderRecordId = order.RecordId;
    trade.CommName = order.CommName;
    trade.Qty = order.IsReason(MsgReasons::Replace) ? order.LvsQty : order.Qty;
    trade.ExecPrice = GetOrderMarginPrice(cache, order);
    double minimum = 0, maximum = 0, addition = 0, perOrder = 0, perAccount = 0;
    return GetScheduleCommission(cache, trade, minimum, maximum, addition, perOrder, perAccount);
}

double CItemInfo::EstimateCommissions(CBaseCache& cache)
{
    struct OrderSum {
        double sum = 0, minimum = 0, maximum = 0, addition = 0, perOrder = 0;
    };
    // Minimum, maximum, addition and a per-order rate apply once per order, so the trades are
    // grouped by order before any of these is used.
    std::map<int, OrderSum> orders;
    double perAccount = 0;
    for (POSITION pos = TradeIds.GetStartPosition(); pos != nullptr;) {
        int id = 0;
        CTradeUpdateItem* unused = nullptr;
        TradeIds.GetNextAssoc(pos, id, unused);
        const CTradeUpdateItem* trade = cache.FindTradeById(id);
        if (trade == nullptr)
            continue;
        OrderSum& order = orders[trade->OrderRecordId];
        double accountAmount = 0;
        // The amounts add up, but the terms are written anew by each trade, so those of the last
        // trade visited stand for the order.
        order.sum += GetScheduleCommission(cache, *trade, order.minimum, order.maximum, order.addition,
                                           order.perOrder, accountAmount);
        // Taking the largest keeps a per-day rate to one charge for the whole set.
        perAccount = std::max(perAccount, accountAmount);
    }
    double total = 0;
    for (const auto& [number, order] : orders) {
        // Three fills of 100 at 0.005 per share sum to 1.50; a minimum of 2 lifts that to 2, and
        // an addition of 0.25, which the limits do not touch, makes 2.25.
        double base = order.perOrder > 0 ? order.perOrder : order.sum;
        if (order.minimum > 0 && base <= order.minimum)
            base = order.minimum;
        if (order.maximum > 0 && base >= order.maximum)
            base = order.maximum;
        total += base + order.addition;
    }
    return perAccount + total;
}

void CBaseCache::RecalcPositionFromTrades(CPositionItemEx& position)
{
    if (StationType == 'S')
        return;
    const int map = qel::cache::TradeMapIndex(position.Instrument);
    ResetPositionTradeKeys(position);
    position.CalcDerived();

    std::map<int, double> orderCommissions;
    std::map<std::string, DestinationSums> destinations;
    // A negative map index skips the walk; the position is still written below, with fees of 0.
    for (POSITION pos = position.TradeIds.GetStartPosition(); pos != nullptr && map >= 0;) {
        int id = 0;
        void* unused = nullptr;
        position.TradeIds.GetNextAssoc(pos, id, unused);
        CTradeUpdateItem* trade = nullptr;
        if (!m_mapTrades[map].Lookup(id, trade) || trade == nullptr)
            continue;
        orderCommissions[trade->OrderRecordId] += EstimateFillCommission(*this, trade);
        DestinationSums& sums = destinations[std::string(trade->Dest.GetString())];
        if (trade->BillNoBill == 'B')
            sums.billable += trade->Qty;
        else if (trade->BillNoBill == 'N')
            sums.nonBillable += trade->Qty;
        if (trade->Liquidity == 'A')
            sums.added += trade->Qty;
        else if (trade->Liquidity == 'R')
            sums.removed += trade->Qty;
        else if (trade->Liquidity == 'X')
            sums.routed += trade->Qty;
        const double notional = trade->Qty * trade->ExecPrice;
        if (trade->ExecPrice + Tolerance < 1)
            sums.notionalUnderOne += notional;
        else
            sums.notionalOneOrMore += notional;
    }

    const CFeeSettings settings = FeeSettingsOf(*this);
    double fees = 0;
    for (const auto& [number, sum] : orderCommissions) {
        double commission = sum;
        // Only an order still in the cache is known as one order.
        if (const COrderUpdateItem* order = FindOrderByNumber(number)) {
            // The flat amount takes the place of the sum, however many fills the order had; the
            // minimum is tested after it.
            if (order->Instrument == 'E' && settings.EquityCommUnit == 1 && settings.EquityComm > 0)
                commission = settings.EquityComm;
            if (settings.MinPerOrder > 0 && commission <= settings.MinPerOrder)
                commission = settings.MinPerOrder;
        }
        fees -= commission;
    }
    if (DestinationFee) {
        for (const auto& [dest, sums] : destinations) {
            if (const CPsFee* fee = DestinationFee(CString(dest.c_str())))
                fees += DestinationFees(sums, *fee);
        }
    }

    // The fees are in the position's own currency, like its trades.
    const double rate = SymbolFxRate ? SymbolFxRate(position.Sym, position.Instrument, position.Acct, CStringA()) : 1.0;
    position.Fees = fees;
    position.NetPlNc = fees + position.RealNc + position.UnrealNc;
    // Only the fees are converted here, and Real and Unreal are added as they stand: fees of -10
    // at a rate of 1.25 with Real 100 and Unreal 50 give 137.50.
    position.NetPl = fees * rate + position.Real + position.Unreal;
}
