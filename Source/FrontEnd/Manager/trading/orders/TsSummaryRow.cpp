/*
 * Holds one summary line and derives its commission and net amount from the trades attached to it.
 * AttachTrade records a trade and its order, and CalcCommission later looks the trades up in the
 * cache, totals them per order and finishes with CalcNetAmount. Until it runs, a newly attached
 * order counts as 0, so it has to follow the attaching.
 */
#include "FrontEnd/Manager/trading/orders/TsSummaryRow.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/Commissions.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <unordered_map>

namespace {

constexpr UINT OrderBuckets = 127;
constexpr UINT IdsBuySide = 3752;

// The per-order terms of an order's last trade.
struct OrderTerms {
    double minimum = 0, maximum = 0, addition = 0, perOrder = 0;
};

} // namespace

CTsSummaryRow::CTsSummaryRow() { OrderCommissions.InitHashTable(OrderBuckets, FALSE); }

CTsSummaryRow::CTsSummaryRow(const CTsSummaryRow& other)
    : Position(other.Position), Shares(other.Shares), Shown(other.Shown), DropTarget(other.DropTarget),
      DropBelow(other.DropBelow), TtlCost(other.TtlCost), AvgPrice(other.AvgPrice), Commission(other.Commission),
      SecFee(other.SecFee), NetAmt(other.NetAmt), Acct(other.Acct), Side(other.Side), Sym(other.Sym),
      Cusip(other.Cusip), BoAcct(other.BoAcct), AcctDesc(other.AcctDesc), Currency(other.Currency),
      SettleDate(other.SettleDate), TradeDate(other.TradeDate), Destination(other.Destination),
      Instrument(other.Instrument), OpenClose(other.OpenClose)
{
    for (POSITION pos = other.TradeIds.GetHeadPosition(); pos != nullptr;)
        TradeIds.AddTail(other.TradeIds.GetNext(pos));
    for (POSITION pos = other.OrderCommissions.GetStartPosition(); pos != nullptr;) {
        int order = 0;
        double value = 0;
        other.OrderCommissions.GetNextAssoc(pos, order, value);
        OrderCommissions.SetAt(order, value);
    }
}

void CTsSummaryRow::AttachTrade(int recordId, int orderRecordId)
{
    TradeIds.AddTail(recordId);
    // A further trade of the same order keeps one map entry but resets its amount to 0, so the map
    // is out of date until the next calculation.
    OrderCommissions.SetAt(orderRecordId, 0.0);
}

void CTsSummaryRow::CalcCommission(CBaseCache& cache)
{
    Commission = 0;
    for (POSITION pos = OrderCommissions.GetStartPosition(); pos != nullptr;) {
        int order = 0;
        double value = 0;
        OrderCommissions.GetNextAssoc(pos, order, value);
        // The keys stay and only the amounts are cleared; otherwise a second calculation would add
        // to the final amounts left by the first.
        OrderCommissions.SetAt(order, 0.0);
    }
    std::unordered_map<int, OrderTerms> terms;
    for (POSITION pos = TradeIds.GetHeadPosition(); pos != nullptr;) {
        const CTradeUpdateItem* trade = cache.FindTradeById(TradeIds.GetNext(pos));
        // A trade no longer in the cache adds nothing. An order with no cached trade left keeps
        // its key, gets empty terms below and ends at 0.
        if (trade == nullptr)
            continue;
        OrderTerms t;
        const double commission = CalcTradeCommission(cache, trade, t.minimum, t.maximum, t.addition, t.perOrder);
        OrderCommissions[trade->OrderRecordId] += commission;
        // Each trade overwrites the terms, so those of the last cached trade in list order apply
        // to the whole order.
        terms[trade->OrderRecordId] = t;
    }
    for (POSITION pos = OrderCommissions.GetStartPosition(); pos != nullptr;) {
        int order = 0;
        double sum = 0;
        OrderCommissions.GetNextAssoc(pos, order, sum);
        const auto found = terms.find(order);
        const OrderTerms t = found != terms.end() ? found->second : OrderTerms{};
        // Trades summing to 3.20 with a minimum of 5 and an addition of 0.50 give 5.50. The
        // maximum is applied after the minimum and wins if they conflict; the addition comes last
        // and may exceed it. Terms of 0 are ignored.
        double amount = t.perOrder > 0 ? t.perOrder : sum;
        if (t.minimum > 0 && amount <= t.minimum)
            amount = t.minimum;
        if (t.maximum > 0 && amount >= t.maximum)
            amount = t.maximum;
        amount += t.addition;
        OrderCommissions.SetAt(order, amount);
        Commission += amount;
    }
    CalcNetAmount();
}

void CTsSummaryRow::CalcNetAmount()
{
    // With a cost of 1000, commission 5 and fee 0.02, a buy nets 1005.02 and any other side
    // 994.98. The side must equal the loaded resource text exactly.
    if (Side == LoadResString(IdsBuySide))
        NetAmt = TtlCost + (Commission + SecFee);
    else
        NetAmt = TtlCost - (Commission + SecFee);
}
