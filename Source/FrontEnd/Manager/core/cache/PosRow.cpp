/*
 * Rebuilds the figures of a position row from what the row stands for and manages the lifetime of
 * the record holding them. A recomputation first zeroes the record, then takes one of two paths: a
 * spread row adds up its member rows' finished records, while any other row replays its trades and
 * then applies quote, currency rate and a share of the cached position's P&L. The spread path
 * reads members as they stand, so member rows must be summed before their spread row.
 */
#include "FrontEnd/Manager/core/cache/PosRow.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <cstdlib>

// The ownership flags and `Item` are copied together, so a copy of an owning row would leave two
// destructors deleting one record.
CPosRow::CPosRow(const CPosRow& other)
    : ListIndex(other.ListIndex), BaseCurValue(other.BaseCurValue), BaseCurDailyPnl(other.BaseCurDailyPnl),
      Visible(other.Visible), Hidden(other.Hidden), IsSpread(other.IsSpread), IsAccountRow(other.IsAccountRow),
      FilterExempt(other.FilterExempt), IsSubtotalB(other.IsSubtotalB), IsSubtotalA(other.IsSubtotalA),
      Expanded(other.Expanded), DropMark(other.DropMark), DropMarkBelow(other.DropMarkBelow),
      SymbolKey(other.SymbolKey), AcctGroup(other.AcctGroup), BoGroup(other.BoGroup), Text(other.Text),
      Currency(other.Currency), AcctDesc(other.AcctDesc), SpreadKey(other.SpreadKey),
      SubtotalLabel(other.SubtotalLabel), QuoteRecord(other.QuoteRecord), Item(other.Item),
      ItemInfo(other.ItemInfo), Extra(other.Extra)
{
    // Head-to-tail order is kept because SumMembers finds a spread's order through the first
    // trade.
    for (POSITION pos = other.Trades.GetHeadPosition(); pos != nullptr;)
        Trades.AddTail(other.Trades.GetNext(pos));
}

CPosRow::~CPosRow()
{
    Trades.RemoveAll();
    // Decided by the flags as they are now, not as they were when `Item` was set.
    if (OwnsItem())
        delete Item;
}

// With both ownership flags cleared and `Item` kept, OwnsItem() is false afterwards and the
// destructor leaves that record alone.
void CPosRow::Clear()
{
    ListIndex = -1;
    BaseCurValue = BaseCurDailyPnl = 0;
    Visible = Hidden = IsSpread = IsAccountRow = FilterExempt = false;
    IsSubtotalB = IsSubtotalA = Expanded = DropMark = DropMarkBelow = false;
    SymbolKey.Empty();
    AcctGroup.Empty();
    BoGroup.Empty();
    Text.Empty();
    Currency.Empty();
    AcctDesc.Empty();
    SpreadKey.Empty();
    SubtotalLabel.Empty();
    Trades.RemoveAll();
}

namespace {

// The sums are built with +=, so a second run without this would double them. Account, symbol and
// instrument are left alone, as SumMembers still looks up the rate and the cached position by
// them.
void ResetSums(CPositionItemEx& p)
{
    p.ClosePrice = 0;
    p.Executions = p.Position = p.DayPosition = p.TotalQty = 0;
    p.TicketsBot = p.SharesBot = 0;
    p.DollarsBot = 0;
    p.TicketsSld = p.SharesSld = 0;
    p.DollarsSld = 0;
    p.TicketsSldLong = p.SharesSldLong = 0;
    p.DollarsSldLong = 0;
    p.TicketsSldShort = p.SharesSldShort = 0;
    p.DollarsSldShort = 0;
    p.AvgPriceBot = p.AvgPriceSld = p.AvgPriceSldLong = p.AvgPriceSldShort = 0;
    p.PositionUnits = p.PosDelta = p.PosGamma = p.PosTheta = 0;
    p.BuyVariance = p.SellVariance = 0;
    p.Real = p.Unreal = p.TotalPl = 0;
    p.RealNc = p.UnrealNc = p.TotalPlNc = 0;
}

// A member's figures into its spread's; the position is not added.
void AddMember(CPositionItemEx& sum, const CPositionItemEx& m)
{
    // Average prices are added like the other figures, not weighted: legs bought at 2.00 and 3.00
    // give 5.00. ClosePrice is not carried over and stays 0 on a spread.
    sum.Executions += m.Executions;
    sum.DayPosition += m.DayPosition;
    sum.TotalQty += m.TotalQty;
    sum.TicketsBot += m.TicketsBot;
    sum.SharesBot += m.SharesBot;
    sum.DollarsBot += m.DollarsBot;
    sum.TicketsSld += m.TicketsSld;
    sum.SharesSld += m.SharesSld;
    sum.DollarsSld += m.DollarsSld;
    sum.TicketsSldLong += m.TicketsSldLong;
    sum.SharesSldLong += m.SharesSldLong;
    sum.DollarsSldLong += m.DollarsSldLong;
    sum.TicketsSldShort += m.TicketsSldShort;
    sum.SharesSldShort += m.SharesSldShort;
    sum.DollarsSldShort += m.DollarsSldShort;
    sum.AvgPriceBot += m.AvgPriceBot;
    sum.AvgPriceSld += m.AvgPriceSld;
    sum.AvgPriceSldLong += m.AvgPriceSldLong;
    sum.AvgPriceSldShort += m.AvgPriceSldShort;
    sum.PositionUnits += m.PositionUnits;
    sum.PosDelta += m.PosDelta;
    sum.PosGamma += m.PosGamma;
    sum.PosTheta += m.PosTheta;
    sum.BuyVariance += m.BuyVariance;
    sum.SellVariance += m.SellVariance;
    sum.Real += m.Real;
    sum.Unreal += m.Unreal;
    sum.TotalPl += m.TotalPl;
    sum.RealNc += m.RealNc;
    sum.UnrealNc += m.UnrealNc;
    sum.TotalPlNc += m.TotalPlNc;
}

// Zero shares give 0 instead of a division by zero.
double PerUnit(double dollars, int shares) { return shares < 1 ? 0 : dollars / shares; }

// SumMembers treats every side outside these three as a sale.
bool IsBuy(char side) { return side == 'B' || side == 'C' || side == 'M'; }

} // namespace

void CPosRow::SumMembers(const CBaseCache& cache)
{
    if (Item == nullptr)
        return;
    CPositionItemEx& p = *Item;
    ResetSums(p);

    if (IsSpread) {
        CBaseCache::CStringMap<CPosRow>* members = nullptr;
        // Without member rows the record keeps the zeros just set.
        if (!cache.m_mapPosRows.Lookup(SpreadKey, members) || members == nullptr)
            return;
        for (POSITION pos = members->GetStartPosition(); pos != nullptr;) {
            CString key;
            CPosRow* member = nullptr;
            members->GetNextAssoc(pos, key, member);
            if (member == nullptr || member->Item == nullptr)
                continue;
            AddMember(p, *member->Item);
            // The first member giving a nonzero result sets the spread's position; later ones add
            // only their sums. A member without trades is summed too, but has no order to take the
            // leg ratio from.
            if (member->Trades.IsEmpty() || p.Position != 0)
                continue;
            const CTradeUpdateItem* first = member->Trades.GetHead();
            const COrderUpdateItem* order = first != nullptr ? cache.FindOrderByNumber(first->OrderRecordId) : nullptr;
            // A leg ratio of 0 gives no spread units: the next member decides.
            if (order != nullptr && order->LegRatioQty != 0)
                p.Position = std::abs(member->Item->Position) / order->LegRatioQty;
        }
        return;
    }

    for (POSITION pos = Trades.GetHeadPosition(); pos != nullptr;) {
        const CTradeUpdateItem* trade = Trades.GetNext(pos);
        if (trade == nullptr)
            continue;
        const int qty = trade->Qty;
        const double amount = qty * trade->ExecPrice;
        ++p.Executions;
        // Quantity traded on both sides, unsigned: 300 bought and 100 sold make TotalQty 400 but
        // Position 200. It is also the weight for the P&L share below.
        p.TotalQty += qty;
        if (IsBuy(trade->Side)) {
            p.Position += qty;
            p.DayPosition += qty;
            ++p.TicketsBot;
            p.SharesBot += qty;
            p.DollarsBot += amount;
            continue;
        }
        p.Position -= qty;
        p.DayPosition -= qty;
        ++p.TicketsSld;
        p.SharesSld += qty;
        p.DollarsSld += amount;
        // Sales split in two; a side that is neither of these lands in the short figures.
        if (trade->Side == 'S' || trade->Side == 'P') {
            ++p.TicketsSldLong;
            p.SharesSldLong += qty;
            p.DollarsSldLong += amount;
        } else {
            ++p.TicketsSldShort;
            p.SharesSldShort += qty;
            p.DollarsSldShort += amount;
        }
    }
    // Must precede the multiplier step below, so that averages stay in price terms: 2 at 1.50 and
    // 3 at 2.00 give 9.00 / 5 = 1.80, even when DollarsBot later becomes 900 at multiplier 100.
    p.AvgPriceBot = PerUnit(p.DollarsBot, p.SharesBot);
    p.AvgPriceSld = PerUnit(p.DollarsSld, p.SharesSld);
    p.AvgPriceSldLong = PerUnit(p.DollarsSldLong, p.SharesSldLong);
    p.AvgPriceSldShort = PerUnit(p.DollarsSldShort, p.SharesSldShort);

    double rate = 1.0;
    if (cache.SymbolFxRate)
        rate = cache.SymbolFxRate(p.Sym, p.Instrument, p.Acct,
                                  QuoteRecord != nullptr ? QuoteRecord->Currency : CStringA());
    // Written as a negation so that NaN is caught along with zero and negatives; the rate is a
    // divisor further down.
    if (!(rate > 0))
        rate = 1.0;

    if (QuoteRecord != nullptr) {
        const CQuoteInfo& q = *QuoteRecord;
        p.PositionUnits = p.Position * q.Multiplier * rate;
        // Signed through the position: -2 contracts at multiplier 100 and rate 1 are -200 units,
        // so a delta of 0.4 gives -80.
        p.PosDelta = q.Delta * p.PositionUnits;
        p.PosGamma = q.Gamma * p.PositionUnits;
        p.PosTheta = q.Theta * p.PositionUnits;
        // Positive means better than Vwap on either side: bought below it or sold above it. With
        // no shares on a side the variance stays 0.
        if (p.SharesBot > 0)
            p.BuyVariance = q.Vwap - p.AvgPriceBot;
        if (p.SharesSld > 0)
            p.SellVariance = p.AvgPriceSld - q.Vwap;
        if (p.Instrument == 'F' || p.Instrument == 'O') {
            p.DollarsBot *= q.Multiplier;
            p.DollarsSld *= q.Multiplier;
            p.DollarsSldLong *= q.Multiplier;
            p.DollarsSldShort *= q.Multiplier;
        }
    }

    const CPositionItemEx* cached = cache.FindPosition(CString(p.Acct), p.Sym, p.Instrument);
    if (cached == nullptr)
        return;
    p.ClosePrice = cached->ClosePrice;
    // A cached position without traded quantity has no share to give: the
    // member's P&L stays 0.
    if (cached->TotalQty != 0) {
        // P&L is apportioned by traded quantity: 300 of the cached 1200 with Real 400 gives 100.
        // The cast comes first so the whole expression is computed in floating point.
        p.Real = static_cast<double>(p.TotalQty) * cached->Real / cached->TotalQty;
        p.Unreal = static_cast<double>(p.TotalQty) * cached->Unreal / cached->TotalQty;
    }
    p.TotalPl = p.Unreal + p.Real;
    p.RealNc = p.Real / rate;
    p.UnrealNc = p.Unreal / rate;
    p.TotalPlNc = p.UnrealNc + p.RealNc;
}
