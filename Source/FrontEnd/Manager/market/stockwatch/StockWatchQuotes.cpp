// The stock watch rows' quote data: a quote reply links the rows of its
// symbols to the cache's quote records and fills their texts; a pushed
// quote reaches its rows through the symbol map (one lookup) and rewrites
// only the texts its flags name, then marks the rows for the next refresh
// tick. The cache has applied the message to the record already, so every
// value comes from the record.
#include "FrontEnd/Manager/market/stockwatch/StockWatchView.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/marketdata/FuturesSymbols.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/listkit/SwListTexts.h"
#include "FrontEnd/Manager/net/SpreadInfo.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"

#include <cwchar>

namespace {

using qel::swlist::DirectionOf;
using qel::swlist::SetPercent;

// Where the last price stands between the low (0) and the high (100): low 10, high 14 and last 13
// give 3 / 4 * 100 = 75.
double PercentRange(const CQuoteInfo& q)
{
    const double span = q.HighPrice - q.LowPrice;
    // High and low are equal within the tolerance, as when both are still 0; dividing by that span
    // would give a meaningless or infinite value.
    if (span > -CQuoteInfo::Tolerance && span < CQuoteInfo::Tolerance)
        return 0;
    return (q.LastPrice - q.LowPrice) / span * 100.0;
}

} // namespace

bool CStockWatchView::ExchangePasses(const CGlobal& global, int exchangeId)
{
    return qel::swlist::ExchangePasses(global, exchangeId);
}

CString CStockWatchView::FormatLast(const CSwRow& row) const
{
    return row.Quote != nullptr ? qel::swlist::FormatLast(Global(), *row.Quote, Precision) : CString();
}

CString CStockWatchView::FormatChange(double value) const
{
    return qel::swlist::FormatChange(Global(), value, Precision);
}

// Rewrites all the stored texts of a row from its record, where OnQuoteMsg rewrites only some. A
// spread has just two texts here. A quoted row must have Quote and QuotesPermitted set before the
// call.
void CStockWatchView::FillRowTexts(CSwRow& row)
{
    const CGlobal& g = Global();
    if (row.IsSpread) {
        if (row.Spread != nullptr) {
            row.SetText(CSwRow::TextLast, g.FormatPriceEx(row.Spread->Value, Precision));
            row.SetText(CSwRow::TextChg, FormatChange(row.Spread->Change));
        }
        return;
    }
    const CQuoteInfo* q = row.Quote;
    if (q == nullptr)
        return;
    row.ClearTexts();
    // The texts are cleared before this test, so a row that loses its permission goes blank
    // instead of keeping old prices.
    if (!row.QuotesPermitted)
        return;
    row.SetText(CSwRow::TextLast, FormatLast(row));
    row.SetText(CSwRow::TextChg, FormatChange(q->Change));
    SetPercent(row, CSwRow::TextPctChg, q->PctChange);
    // A negative volume is shown as 0; cast to UINT, -1 would become 4294967295.
    row.SetText(CSwRow::TextVol, g.FormatVolume(static_cast<UINT>(q->CumVolume > 0 ? q->CumVolume : 0)));
    row.SetText(CSwRow::TextHigh, g.FormatPriceEx(q->HighPrice, Precision));
    row.SetText(CSwRow::TextLow, g.FormatPriceEx(q->LowPrice, Precision));
    row.SetText(CSwRow::TextOpen, g.FormatPriceEx(q->OpenPrice, Precision));
    row.SetText(CSwRow::TextLastSize, ConvertSize(q->LastSize, g.Settings.SizeHundreds, false));
    row.SetText(CSwRow::TextClose, g.FormatPriceEx(q->ClosePrice, Precision));
    row.SetText(CSwRow::TextAvgVol, FormatCurrency(q->AvgVolume, false, false) + _T("k"));
    row.SetText(CSwRow::TextOpnChg, FormatChange(q->OpenChange));
    SetPercent(row, CSwRow::TextPctOpnChg, q->OpenPctChange);
    // Up, down and unchanged come from Value2, Value4 and Value3, in that order. OnQuoteMsg uses
    // the same pairing, and the two must stay alike.
    row.SetText(CSwRow::TextUp, FormatCurrency(q->Value2, false, true));
    row.SetText(CSwRow::TextDown, FormatCurrency(q->Value4, false, true));
    row.SetText(CSwRow::TextUnchanged, FormatCurrency(q->Value3, false, true));
    row.SetText(CSwRow::TextHiChg, FormatChange(q->HighChange));
    SetPercent(row, CSwRow::TextPctHiChg, q->HighPctChange);
    row.SetText(CSwRow::TextLoChg, FormatChange(q->LowChange));
    SetPercent(row, CSwRow::TextPctLoChg, q->LowPctChange);
    row.SetText(CSwRow::TextOpnGap, FormatChange(q->GapChange));
    SetPercent(row, CSwRow::TextPctOpnGap, q->GapPctChange);
    row.SetText(CSwRow::TextTodayClose, g.FormatPriceEx(q->RefPrice, Precision));
    row.SetText(CSwRow::TextTodayChg, FormatChange(q->RefChange));
    SetPercent(row, CSwRow::TextPctTodayChg, q->RefPctChange);
    row.RangePct = PercentRange(*q);
}

// The texts are stored already formatted, so a new Precision shows only after they are rewritten.
// Nothing is marked dirty here; the repaint is left to the caller.
void CStockWatchView::RefreshRowTexts()
{
    const int count = RowCount();
    for (int i = 0; i < count; ++i) {
        CSwRow* row = reinterpret_cast<CSwRow*>(GetListCtrl().GetItemData(i));
        if (row != nullptr && !row->IsText)
            FillRowTexts(*row);
    }
}

void CStockWatchView::LinkRowStatusItem(CSwRow& row)
{
    if ((row.IsText || row.IsSpread))
        return;
    qel::swlist::LinkStatusItem(Global(), row);
}

void CStockWatchView::OnQuoteReply(CQuoteRplyMsg* reply)
{
    if (reply == nullptr || GetSafeHwnd() == nullptr)
        return;
    CGlobal& g = Global();
    const int count = RowCount();
    // For each item all rows are tried, so a symbol listed more than once is linked on each of its
    // rows.
    for (const CQuoteItem* item = reply->GetFirstQuoteItem(); item != nullptr; item = reply->GetNextQuoteItem()) {
        // An item with an empty symbol ends the reply; nothing after it is read.
        if (item->Sym.IsEmpty())
            break;
        const CString itemSymbol(item->Sym);
        for (int position = 0; position < count; ++position) {
            CSwRow* row = RowAt(position);
            if (row == nullptr || (row->IsText || row->IsSpread))
                continue;
            // QuoteKey identifies the data and Symbol is what the row shows. They are split
            // separately because their exchanges may differ; only the key decides the match.
            CString keyBase, keyExchange, shownBase, shownExchange;
            g.SplitSymbolExchange(row->QuoteKey, keyBase, keyExchange);
            g.SplitSymbolExchange(row->Symbol, shownBase, shownExchange);
            if (keyBase.IsEmpty())
                keyBase = row->QuoteKey;
            if (shownBase.IsEmpty())
                shownBase = row->Symbol;
            // A key without an exchange counts as "*", so it matches only an item whose
            // QuoteSource is that character.
            if (keyExchange.IsEmpty())
                keyExchange = _T("*");
            if (shownExchange.IsEmpty())
                shownExchange = _T("*");
            // The cast through unsigned char keeps a source byte above 127 from being
            // sign-extended, which would make the comparison fail.
            if (keyBase != itemSymbol || keyExchange.GetLength() != 1
                || keyExchange[0] != static_cast<TCHAR>(static_cast<unsigned char>(item->QuoteSource)))
                continue;
            const bool access = ExchangePasses(g, item->ExchangeId);
            row->QuotesPermitted = access;
            row->BidAskPermitted = access;
            row->Symbol = g.JoinSymbolExchange(shownBase, shownExchange[0]);
            // The key is put into the joined form before the lookup below. The highlight set and
            // the symbol map are searched by this same form.
            row->QuoteKey = g.JoinSymbolExchange(keyBase, keyExchange[0]);
            row->BaseSymbol = keyBase;
            CQuoteInfo* record = nullptr;
            // Leaves the row loop, not the reply. Any further row matching this item would build
            // the same key and miss as well, so the next item is taken.
            if (!g.Cache.m_mapQuoteInfo.Lookup(row->QuoteKey, record) || record == nullptr)
                break;
            row->Quote = record;
            const bool highlight = Settings.HiliteType != 1 && Settings.FiniteHilite
                                   && (Settings.HiliteAll || m_hiliteSyms.count(row->QuoteKey) != 0);
            row->Hilite = highlight;
            row->DirChg = DirectionOf(record->Change);
            row->DirOpnChg = DirectionOf(record->OpenChange);
            row->DirTodayChg = DirectionOf(record->RefChange);
            // Must follow the permission and record assignments above, since the texts are built
            // from both.
            FillRowTexts(*row);
            LinkRowStatusItem(*row);
            MarkDirty(position);
        }
    }
    // Keys, base symbols and record links have changed, so the maps are rebuilt once after the
    // last item. Without this, pushed quotes would not find newly linked rows.
    RebuildSymbolMaps();
}

void CStockWatchView::OnQuoteMsg(const CQuoteMsg& msg)
{
    CGlobal& g = Global();
    if (!ExchangePasses(g, msg.ExchangeId))
        return;
    // The key is built in a member string whose buffer is used again for each message, as this
    // runs for every pushed quote. It must come out in the form that OnQuoteReply gives QuoteKey.
    qel::AnsiToWideInto(msg.Sym.GetString(), static_cast<std::size_t>(msg.Sym.GetLength()), m_quoteKey.Std());
    JoinExchangeInPlace(m_quoteKey, static_cast<TCHAR>(static_cast<unsigned char>(msg.QuoteSource)));
    const auto found = m_symbolRows.find(m_quoteKey);
    if (found == m_symbolRows.end())
        return;
    const bool prePost = g.Settings.PrePostTrades;
    const BYTE first = msg.Valid1, second = msg.Valid2;
    // Bit 0x40 counts as a trade only when pre- and post-market trades are switched on.
    const bool trade = (first & 0x01) != 0 || ((first & 0x40) != 0 && prePost);
    // A negative size means that the message carries none, while 0 is a real value. LastSize -1
    // with ExtLastSize 200 counts only when PrePostTrades is on.
    const bool size = msg.LastSize >= 0 || (msg.ExtLastSize >= 0 && prePost);
    for (CSwRow* row : found->second) {
        if (row == nullptr || row->IsSpread || row->Quote == nullptr)
            continue;
        const CQuoteInfo& r = *row->Quote;
        MarkDirty(row->ListIndex);
        const bool highlight = row->Hilite;
        if (trade || size) {
            CSwRow::PushTrend(row->LastTrend, CSwRow::TickColor(msg.LastTick));
            if (highlight)
                row->LastHilite = Settings.HiliteDuration;
            row->SetText(CSwRow::TextLast, FormatLast(*row));
        }
        // A size alone does not move the price, so the change texts are left as they are.
        if (trade) {
            row->DirChg = DirectionOf(r.Change);
            row->SetText(CSwRow::TextChg, FormatChange(r.Change));
            SetPercent(*row, CSwRow::TextPctChg, r.PctChange);
        }
        if (size)
            row->SetText(CSwRow::TextLastSize, ConvertSize(r.LastSize, g.Settings.SizeHundreds, false));
        // A new size without a new price also adds to the trend and restarts the highlight. The
        // ask below works the same way.
        if ((first & 0x02) != 0 || msg.BidSize >= 0) {
            CSwRow::PushTrend(row->BidTrend, CSwRow::TickColor(r.BidTick));
            if (highlight)
                row->BidHilite = Settings.HiliteDuration;
        }
        if ((first & 0x04) != 0 || msg.AskSize >= 0) {
            CSwRow::PushTrend(row->AskTrend, CSwRow::TickColor(r.AskTick));
            if (highlight)
                row->AskHilite = Settings.HiliteDuration;
        }
        // row->Hilite cannot serve here, as it is false whenever FiniteHilite is off, while highs
        // and lows may still light up then. With FiniteHilite on they are limited to the chosen
        // symbols, unless all are chosen.
        const bool armHighLow = Settings.HiliteHiLow && Settings.HiliteType != 1
                                && (!Settings.FiniteHilite || Settings.HiliteAll
                                    || m_hiliteSyms.count(row->QuoteKey) != 0);
        // A new high or low stays lit for at least 5 seconds: a duration of 3 gives 5, and 8 stays
        // 8.
        const int highLowSeconds = Settings.HiliteDuration < 6 ? 5 : Settings.HiliteDuration;
        if ((first & 0x10) != 0) {
            if (armHighLow)
                row->HighHilite = highLowSeconds;
            row->SetText(CSwRow::TextHigh, g.FormatPriceEx(r.HighPrice, Precision));
        }
        if ((first & 0x20) != 0) {
            if (armHighLow)
                row->LowHilite = highLowSeconds;
            row->SetText(CSwRow::TextLow, g.FormatPriceEx(r.LowPrice, Precision));
        }
        if ((first & 0x08) != 0) {
            row->SetText(CSwRow::TextOpen, g.FormatPriceEx(r.OpenPrice, Precision));
            row->SetText(CSwRow::TextOpnGap, FormatChange(r.GapChange));
            SetPercent(*row, CSwRow::TextPctOpnGap, r.GapPctChange);
        }
        if ((second & 0x20) != 0)
            row->SetText(CSwRow::TextTodayClose, g.FormatPriceEx(r.RefPrice, Precision));
        // The message's volume only tells whether it was sent; the value shown is the record's.
        if (msg.CumVolume >= 0)
            row->SetText(CSwRow::TextVol, g.FormatVolume(static_cast<UINT>(r.CumVolume > 0 ? r.CumVolume : 0)));
        if ((second & 0x01) != 0)
            row->SetText(CSwRow::TextUp, FormatCurrency(r.Value2, false, true));
        if ((second & 0x04) != 0)
            row->SetText(CSwRow::TextDown, FormatCurrency(r.Value4, false, true));
        if ((second & 0x02) != 0)
            row->SetText(CSwRow::TextUnchanged, FormatCurrency(r.Value3, false, true));
        // The change from the open depends on both the last price and the open, so either one
        // refreshes it. The blocks below follow the same pattern with the reference price, the
        // high and the low.
        if (trade || (first & 0x08) != 0) {
            row->DirOpnChg = DirectionOf(r.OpenChange);
            row->SetText(CSwRow::TextOpnChg, FormatChange(r.OpenChange));
            SetPercent(*row, CSwRow::TextPctOpnChg, r.OpenPctChange);
        }
        if (trade || (second & 0x20) != 0) {
            row->DirTodayChg = DirectionOf(r.RefChange);
            row->SetText(CSwRow::TextTodayChg, FormatChange(r.RefChange));
            SetPercent(*row, CSwRow::TextPctTodayChg, r.RefPctChange);
        }
        if (trade || (first & 0x10) != 0) {
            row->SetText(CSwRow::TextHiChg, FormatChange(r.HighChange));
            SetPercent(*row, CSwRow::TextPctHiChg, r.HighPctChange);
        }
        if (trade || (first & 0x20) != 0) {
            row->SetText(CSwRow::TextLoChg, FormatChange(r.LowChange));
            SetPercent(*row, CSwRow::TextPctLoChg, r.LowPctChange);
        }
        // The mask 0x30 joins the high bit 0x10 and the low bit 0x20, so the percentage is worked
        // out again when any of its three prices changes.
        if (trade || (first & 0x30) != 0)
            row->RangePct = PercentRange(r);
    }
}
