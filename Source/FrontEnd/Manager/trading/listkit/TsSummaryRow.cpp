/*
 * Works out a summary row's commission and net amount from the trades attached to it. AttachTrade
 * records a trade id and opens an entry for its order. CalcCommission later sums the charges per
 * order, applies each order's terms and ends in CalcNetAmount. The order entries and the total are
 * rebuilt from zero on each run, so repeated runs do not add up. TtlCost, SecFee and Side must be
 * set beforehand, because the net amount reads them.
 */
#include "FrontEnd/Manager/trading/listkit/TsSummaryRow.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/Commissions.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <unordered_map>

namespace {

constexpr UINT OrderBuckets = 127;
constexpr UINT IdsBuySide = 3752;

} // namespace

CTsSummaryRow::CTsSummaryRow() { OrderCommissions.InitHashTable(OrderBuckets, FALSE); }

// The two collections are copied entry by entry in the body. A field added to the class must be
// added here as well, or copies silently keep its default value.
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

// An order that already has an amount goes back to 0 here, while Commission keeps its old total
// until the next CalcCommission.
void CTsSummaryRow::AttachTrade(int recordId, int orderRecordId)
{
    TradeIds.AddTail(recordId);
    OrderCommissions.SetAt(orderRecordId, 0.0);
}

CTradeCharge CTsSummaryRow::ChargeOf(CBaseCache& cache, const CTradeUpdateItem& trade)
{
    CTradeCharge charge;
    charge.Commission =
        CalcTradeCommission(cache, &trade, charge.Minimum, charge.Maximum, charge.Addition, charge.PerOrder);
    charge.OrderRecordId = trade.OrderRecordId;
    return charge;
}

CString CTsSummaryRow::BuySideText() { return LoadResString(IdsBuySide); }

CCommissionPass::CCommissionPass() : BuyText(CTsSummaryRow::BuySideText()) {}

void CTsSummaryRow::CalcCommission(CBaseCache& cache) { CalcCommission(cache, CCommissionPass()); }

void CTsSummaryRow::CalcCommission(CBaseCache& cache, const CCommissionPass& pass)
{
    Commission = 0;
    for (POSITION pos = OrderCommissions.GetStartPosition(); pos != nullptr;) {
        int order = 0;
        double value = 0;
        OrderCommissions.GetNextAssoc(pos, order, value);
        // The keys stay and their values are cleared, so an order whose trades have left the cache
        // still counts in OrderCount.
        OrderCommissions.SetAt(order, 0.0);
    }
    // The terms of each order's last trade.
    std::unordered_map<int, CTradeCharge> terms;
    for (POSITION pos = TradeIds.GetHeadPosition(); pos != nullptr;) {
        const int id = TradeIds.GetNext(pos);
        CTradeCharge charge;
        if (const CTradeCharge* found = pass.Charges.Find(id)) {
            charge = *found;
        } else {
            const CTradeUpdateItem* trade = cache.FindTradeById(id);
            if (trade == nullptr)
                continue;
            charge = ChargeOf(cache, *trade);
        }
        OrderCommissions[charge.OrderRecordId] += charge.Commission;
        terms[charge.OrderRecordId] = charge;
    }
    for (POSITION pos = OrderCommissions.GetStartPosition(); pos != nullptr;) {
        int order = 0;
        double sum = 0;
        OrderCommissions.GetNextAssoc(pos, order, sum);
        const auto found = terms.find(order);
        const CTradeCharge t = found != terms.end() ? found->second : CTradeCharge{};
        // Trades of 3 and 4 with a minimum of 10 and an addition of 1 give 7, then 10, then 11.
        // The maximum is applied after the minimum and so wins if the two conflict. An order
        // without a found trade has empty terms and comes to 0.
        double amount = t.PerOrder > 0 ? t.PerOrder : sum;
        if (t.Minimum > 0 && amount <= t.Minimum)
            amount = t.Minimum;
        if (t.Maximum > 0 && amount >= t.Maximum)
            amount = t.Maximum;
        amount += t.Addition;
        OrderCommissions.SetAt(order, amount);
        Commission += amount;
    }
    CalcNetAmount(pass.BuyText);
}

void CTsSummaryRow::CalcNetAmount() { CalcNetAmount(BuySideText()); }

void CTsSummaryRow::CalcNetAmount(const CString& buyText)
{
    // With a cost of 1000, a commission of 5 and a fee of 1, a buy nets 1006 and any other side
    // 994.
    if (Side == buyText)
        NetAmt = TtlCost + (Commission + SecFee);
    else
        NetAmt = TtlCost - (Commission + SecFee);
}
