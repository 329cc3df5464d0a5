// The stock watch's maps and marks: the row index and the symbol maps
// rebuilt after every change of the rows, the dirty positions painted at the
// refresh tick, the highlight counters counted down once a second, and the
// icons that exchange alerts, headlines and custom alerts set.
#include "FrontEnd/Manager/market/stockwatch/StockWatchView.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/core/cache/SymbolPositions.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/SymbolTabs.h"
#include "FrontEnd/Manager/market/stockwatch/StockWatchFrame.h"
#include "FrontEnd/Manager/net/SpreadInfo.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/NewsMsgs.h"
#include "Platform/Gui/CommCtrl.h"

namespace {


// Labels, spreads and rows whose record is not linked yet fail this test. After DropRecordLinks
// every row fails it until a quote reply links its record again.
bool IsQuotedRow(const CSwRow& row)
{
    return !(row.IsText || row.IsSpread) && row.Quote != nullptr;
}

} // namespace

// Writes each row's current position back into ListIndex. The push handlers pass that number to
// MarkDirty, so after an insert, a removal or a sort a stale index would repaint the wrong line.
void CStockWatchView::RebuildRowIndex()
{
    m_rowIndex.clear();
    if (GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    const int count = list.GetItemCount();
    for (int i = 0; i < count; ++i) {
        auto* row = reinterpret_cast<CSwRow*>(list.GetItemData(i));
        if (row == nullptr)
            continue;
        row->ListIndex = i;
        m_rowIndex.emplace(i, row);
    }
}

void CStockWatchView::ClearSymbolMaps()
{
    m_symbolRows.clear();
    m_statusRows.clear();
}

// Builds two lookups over the same rows. m_symbolRows goes by the full QuoteKey and also holds
// spreads; m_statusRows goes by the symbol without its exchange, for alerts and news. Rows that
// share a key gather in one vector. The maps keep plain row pointers, so they must be rebuilt
// before use once a row is deleted.
void CStockWatchView::RebuildSymbolMaps()
{
    ClearSymbolMaps();
    const int count = RowCount();
    for (int i = 0; i < count; ++i) {
        CSwRow* row = RowAt(i);
        if (row == nullptr || row->QuoteKey.IsEmpty())
            continue;
        const bool spread = row->IsSpread;
        // A row without its record stays out of both maps, so no push reaches it until
        // OnQuoteReply links the record and rebuilds them.
        if (!spread && (row->Quote == nullptr || row->IsText))
            continue;
        m_symbolRows[row->QuoteKey].push_back(row);
        if (!spread)
            m_statusRows[row->BaseSymbol.IsEmpty() ? row->QuoteKey : row->BaseSymbol].push_back(row);
    }
}

void CStockWatchView::RepaintDirtyRows()
{
    // m_dirtyElsewhere stands for a change that has no position in m_dirty: with it set, an empty
    // list still goes on to UpdateWindow below.
    const bool none = m_dirty.empty() && !m_dirtyElsewhere;
    m_dirtyElsewhere = false;
    if (none || GetSafeHwnd() == nullptr) {
        // The marks are reset one by one from the list, so m_dirty may be emptied only after its
        // marks are cleared. A mark left behind would no longer match the list.
        for (const int position : m_dirty)
            m_dirtyMarks[static_cast<std::size_t>(position)] = 0;
        m_dirty.clear();
        return;
    }
    CListCtrl& list = GetListCtrl();
    // Only the rows on the page (the last one partly shown among them) have
    // anything to repaint: the others are neither measured nor invalidated.
    const int top = list.GetTopIndex();
    // GetCountPerPage counts only whole rows. With top 10 and 20 rows per page, rows 10 to 29 are
    // whole and row 30 is the cut one, hence the inclusive test on last.
    const int last = top + list.GetCountPerPage();
    for (const int position : m_dirty) {
        m_dirtyMarks[static_cast<std::size_t>(position)] = 0;
        CRect rect;
        if (position >= top && position <= last && list.GetItemRect(position, &rect, LVIR_BOUNDS))
            list.InvalidateRect(&rect, FALSE);
    }
    m_dirty.clear();
    // Paints at once what was just invalidated, instead of waiting for the message queue to run
    // empty.
    list.UpdateWindow();
}

void CStockWatchView::TickHighlights()
{
    // The price counters are armed only when HiliteType is not 1 and FiniteHilite or HiliteHiLow
    // is on, the alert counter only with HiliteAlerts. With none of these the pass over the rows
    // is skipped.
    if (!Settings.HiliteAlerts
        && (Settings.HiliteType == 1 || (!Settings.FiniteHilite && !Settings.HiliteHiLow)))
        return;
    // Each row stands exactly once in m_symbolRows, so it is counted down once per call. A row
    // entered twice would lose its highlight in half the time.
    for (auto& [key, rows] : m_symbolRows)
        for (CSwRow* row : rows) {
            if (row == nullptr || row->IsText)
                continue;
            if (row->CountDown())
                MarkDirty(row->ListIndex);
        }
}

void CStockWatchView::OnCustomAlert(const CString& text)
{
    // The text must equal a row's QuoteKey in full, exchange included; any other text is ignored.
    const auto found = m_symbolRows.find(text);
    if (found == m_symbolRows.end())
        return;
    for (CSwRow* row : found->second) {
        if (row == nullptr || row->IsText)
            continue;
        row->CustomAlert = 1;
        // The mark above is set in any case; only the highlight depends on the setting. A duration
        // of 0 means that it does not run out by itself.
        if (Settings.HiliteAlerts)
            row->AlertHilite = Settings.AlertDuration == 0 ? CSwRow::UntilCleared : Settings.AlertDuration;
        MarkDirty(row->ListIndex);
    }
}

void CStockWatchView::OnExchangeAlertMsg(CBaseMsg* msg)
{
    const auto* alert = dynamic_cast<CAlert2Msg*>(msg);
    if (alert == nullptr)
        return;
    CGlobal& g = Global();
    if (!ExchangePasses(g, alert->SourceCode))
        return;
    // The alert names its exchange beside the symbol (the exchange text that
    // keys the cache's market status record); a symbol with an exchange
    // suffix names it too.
    CString base, exchange;
    const CString symbol(alert->Sym);
    // A symbol that does not split is used whole, because m_statusRows is keyed by the bare
    // symbol.
    if (!g.SplitSymbolExchange(symbol, base, exchange) || base.IsEmpty())
        base = symbol;
    if (const CString named(alert->ExchangeCode()); !named.IsEmpty())
        exchange = named;
    const auto found = m_statusRows.find(base);
    if (found == m_statusRows.end())
        return;
    for (CSwRow* row : found->second) {
        if (row == nullptr || !IsQuotedRow(*row))
            continue;
        const CString rowExchange = g.GetRecordExchange(row->Quote, false);
        // The map found the symbol's rows on every exchange; this keeps those of the alert's own.
        // An alert that names no exchange reaches them all.
        if (!exchange.IsEmpty() && rowExchange != exchange)
            continue;
        // The status record is looked up once and then kept on the row. Symbol ABC with exchange
        // text Q gives the key "ABC_Q". If nothing is found the link stays null, the next alert
        // tries again, and the indicators are still set from the message.
        if (row->Mdx == nullptr) {
            CString key;
            key.Format(_T("%s_%s"), CString(row->Quote->Sym).GetString(), rowExchange.GetString());
            row->Mdx = const_cast<CMdxInfo*>(g.Cache.FindMdxInfo(key));
        }
        row->SetIndicatorsFromMsg(*alert);
        MarkDirty(row->ListIndex);
    }
}

void CStockWatchView::OnNewsHeadline(CBaseMsg* msg)
{
    const auto* news = dynamic_cast<CNewsHeadlineMsg*>(msg);
    if (news == nullptr || !ExchangePasses(Global(), news->QuoteEntitlement0))
        return;
    // One headline can name several symbols. Only the bare symbol is compared, so its rows on
    // every exchange get the mark, which OnAlertsCellClick clears.
    for (const CStringA& key : news->Keys) {
        const auto found = m_statusRows.find(CString(key));
        if (found == m_statusRows.end())
            continue;
        for (CSwRow* row : found->second)
            if (row != nullptr && IsQuotedRow(*row)) {
                row->News = 1;
                MarkDirty(row->ListIndex);
            }
    }
}

void CStockWatchView::OnSpreadUpdate(CSpreadInfo* spread)
{
    if (spread == nullptr)
        return;
    const auto found = m_symbolRows.find(CString(spread->Name));
    if (found == m_symbolRows.end())
        return;
    for (CSwRow* row : found->second) {
        if (row == nullptr || !row->IsSpread)
            continue;
        row->Spread = spread;
        // A spread has one direction, against its close: it serves as both
        // the change mark and the open-change mark.
        row->DirChg = row->DirOpnChg = spread->Tick;
        row->SetText(CSwRow::TextLast, Global().FormatPriceEx(spread->Value, Precision));
        row->SetText(CSwRow::TextChg, FormatChange(spread->Change));
        MarkDirty(row->ListIndex);
    }
}

void CStockWatchView::RelinkPositions()
{
    CGlobal& g = Global();
    const int count = RowCount();
    for (int i = 0; i < count; ++i) {
        CSwRow* row = RowAt(i);
        if (row == nullptr || (row->IsText || row->IsSpread))
            continue;
        // Only rows without a link are searched. A row that has one keeps it, so DropPositionLinks
        // must run first when the position records are replaced.
        if (row->Position == nullptr && row->Quote != nullptr) {
            const std::vector<CPositionItemEx*> found =
                FindPositionsForSymbol(g.Cache, row->Quote->Sym, row->Quote->Instrument);
            if (!found.empty()) {
                // The first match becomes Position and the second AcctPosition; further matches
                // are not used.
                row->Position = found.front();
                row->AcctPosition = found.size() > 1 ? found[1] : nullptr;
            }
        }
        if (row->Position != nullptr)
            MarkDirty(i);
    }
}

void CStockWatchView::MarkOptionRowsDirty()
{
    const int count = RowCount();
    for (int i = 0; i < count; ++i)
        if (const CSwRow* row = RowAt(i); row != nullptr && row->Quote != nullptr && row->Quote->Instrument == 'O')
            MarkDirty(i);
}

void CStockWatchView::DropPositionLinks()
{
    const int count = RowCount();
    for (int i = 0; i < count; ++i)
        if (CSwRow* row = RowAt(i)) {
            row->Position = nullptr;
            row->AcctPosition = nullptr;
        }
}

// The cache frees its records: every link the rows keep into it goes.
void CStockWatchView::DropRecordLinks()
{
    const int count = RowCount();
    for (int i = 0; i < count; ++i)
        if (CSwRow* row = RowAt(i)) {
            row->Quote = nullptr;
            row->Position = row->AcctPosition = nullptr;
            row->Mdx = nullptr;
            row->Spread = nullptr;
            row->SymbolItem = nullptr;
        }
    // With the quote links gone, only spread rows get back into the maps. Pushed quotes, alerts
    // and news then find no row until OnQuoteReply has linked the new records.
    RebuildSymbolMaps();
}

void CStockWatchView::LoadHiliteSyms(const CString& text)
{
    m_hiliteSyms.clear();
    if (Settings.HiliteAll)
        return;
    // Each symbol is followed by ","; a last part without it is not read,
    // and an empty part ends the list.
    for (const CString& symbol : symboltabs::ParseSymbolList(text))
        m_hiliteSyms.insert(symbol);
}

CString CStockWatchView::SaveHiliteSyms() const
{
    CString text;
    if (Settings.HiliteAll)
        return text;
    for (const CString& symbol : m_hiliteSyms)
        text += symbol + _T(",");
    return text;
}

void CStockWatchView::ApplyHighlightSettings()
{
    const int count = RowCount();
    for (int i = 0; i < count; ++i) {
        CSwRow* row = RowAt(i);
        if (row == nullptr || !IsQuotedRow(*row) || row->Symbol.IsEmpty())
            continue;
        // The same rule as in OnQuoteReply; the two must agree, or a row's highlighting would
        // change with the next reply.
        const bool on = Settings.HiliteType != 1 && Settings.FiniteHilite
                        && (Settings.HiliteAll || m_hiliteSyms.count(row->QuoteKey) != 0);
        row->Hilite = on;
        // Ends highlights still running under the old settings. The loop relies on the counters
        // from LastCounter to LowCounter being numbered without a gap.
        for (int c = CSwRow::LastCounter; c <= CSwRow::LowCounter; ++c)
            row->Countdown(c) = 0;
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

// Restarts the alert highlights that are still counting: one with 3 seconds left starts again at
// 10 when AlertDuration is 10. Rows at 0 stay unlit.
void CStockWatchView::ResetAlertHighlights()
{
    const int count = RowCount();
    for (int i = 0; i < count; ++i)
        if (CSwRow* row = RowAt(i); row != nullptr && row->AlertHilite > 0)
            row->AlertHilite = Settings.AlertDuration == 0 ? CSwRow::UntilCleared : Settings.AlertDuration;
}

void CStockWatchView::ToggleSpecificHighlight()
{
    const CSwRow* row = GetSingleSelectedRow();
    // The symbol set is consulted only when highlights are finite and not for all symbols, so in
    // the other modes a toggle would have no effect.
    if (row == nullptr || !IsQuotedRow(*row) || Settings.HiliteType == 1 || !Settings.FiniteHilite
        || Settings.HiliteAll)
        return;
    const CString key = row->QuoteKey;
    const bool on = !row->Hilite;
    if (on)
        m_hiliteSyms.insert(key);
    else
        m_hiliteSyms.erase(key);
    // Goes by key and not by row, so a symbol listed twice changes on both of its rows.
    SetSymbolHighlight(key, on);
}

void CStockWatchView::SetSymbolHighlight(const CString& key, bool on)
{
    const int count = RowCount();
    for (int i = 0; i < count; ++i) {
        CSwRow* row = RowAt(i);
        if (row == nullptr || !IsQuotedRow(*row) || row->QuoteKey != key)
            continue;
        row->Hilite = on;
        for (int c = CSwRow::LastCounter; c <= CSwRow::LowCounter; ++c)
            row->Countdown(c) = 0;
        MarkDirty(i);
    }
    RepaintDirtyRows();
}

void CStockWatchView::RemoveAlertHighlight()
{
    CListCtrl& list = GetListCtrl();
    for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = list.GetNextItem(item, LVNI_SELECTED))
        if (CSwRow* row = RowAt(item)) {
            row->AlertHilite = 0;
            MarkDirty(item);
        }
    // Deselecting must wait until the loop is done, because the loop finds its rows by their
    // selected state. The News and CustomAlert marks stay.
    DeselectAllRows();
}

void CStockWatchView::RemoveAllAlertHighlights()
{
    CListCtrl& list = GetListCtrl();
    const int count = RowCount();
    for (int i = 0; i < count; ++i) {
        if (CSwRow* row = RowAt(i))
            row->AlertHilite = 0;
        list.SetItemState(i, 0, LVIS_SELECTED);
    }
    // The range is inclusive: five rows redraw 0 to 4, and an empty list falls back to 0 to 0
    // instead of passing -1.
    list.RedrawItems(0, count > 0 ? count - 1 : 0);
}

void CStockWatchView::OnAlertsCellClick(int position, CPoint point)
{
    CSwRow* row = RowAt(position);
    if (row == nullptr || (row->Quote == nullptr && !row->IsSpread))
        return;
    CRect cell;
    if (!GetListCtrl().GetSubItemRect(position, 12, LVIR_BOUNDS, cell))
        return;
    // Icons stand at a fixed step from the cell's left edge, so a click one and a half steps in
    // gives slot 1.
    int slot = (point.x - cell.left) / SwAlertIconStep;
    CGlobal& g = Global();
    if (row->News) {
        // The news icon, when shown, comes first. The decrement also removes it from the count: a
        // click on the second icon arrives as 1 and goes on as 0, as if there were no news icon.
        if (slot-- == 0) {
            row->News = 0;
            if (row->Quote != nullptr)
                g.OpenNews(CString(row->Quote->Sym));
            MarkDirty(position);
            RepaintDirtyRows();
            return;
        }
    }
    // The custom alert's icon is next in line and opens nothing.
    if (row->CustomAlert && slot == 0)
        return;
    if (!row->MarkIndicatorsViewed())
        return;
    g.OpenExchangeAlerts(row->Symbol);
    MarkDirty(position);
    RepaintDirtyRows();
}
