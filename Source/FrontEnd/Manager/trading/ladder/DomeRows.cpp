// The ladder's price rows, depth levels and columns: rows are created,
// sorted and centred on the market; depth messages change the levels only,
// and the frame's refresh lays them onto the rows with their totals.
#include "FrontEnd/Manager/trading/ladder/DomeView.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/marketdata/FuturesSymbols.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/trading/ladder/DomeCells.h"
#include "FrontEnd/Manager/trading/ladder/DomeFrame.h"
#include "FrontEnd/Manager/trading/ladder/DomeIds.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

namespace {

constexpr UINT Single = DT_VCENTER | DT_SINGLELINE;
// Indexed by column kind, not by grid position, so the order must follow the kind values.
// SetupLadderColumns checks the kind against LadderKinds before it reads here.
constexpr UINT LadderTitles[CDomeView::LadderKinds] = {IDS_DOME_BIDTOT, IDS_DOME_BID,    IDS_DOME_PRICE, IDS_DOME_ASK,
                                                       IDS_DOME_ASKTOT, IDS_DOME_OPEN, IDS_DOME_LAST};
constexpr UINT BookTitles[CDomeView::BookKinds] = {IDS_DOME_PRICE, IDS_DOME_SIZE, IDS_DOME_TOTAL, IDS_DOME_CODE,
                                                   IDS_DOME_BROKER_NAME};

template <int N>
int KindAt(const int (&positions)[N], int col)
{
    // Absent kinds hold position -1, so searching for a negative column would wrongly match the
    // first kind that is not shown.
    if (col < 0)
        return -1;
    for (int kind = 0; kind < N; ++kind)
        if (positions[kind] == col)
            return kind;
    return -1;
}

template <int N>
int PositionOf(const int (&positions)[N], int kind)
{
    return kind >= 0 && kind < N ? positions[kind] : -1;
}

// Kinds and widths in grid order; a kind beyond the grid's columns gives
// width -1.
template <int N>
void ColumnsInOrder(const CGridCtrl& grid, const int (&positions)[N], CDomeView::ColumnArray& out)
{
    out.RemoveAll();
    for (int col = 0; col < N; ++col) {
        const int kind = KindAt(positions, col);
        // No kind stands at this position, so the list is simply shorter than N.
        if (kind < 0)
            continue;
        CQelColumn column;
        column.Set(kind, grid.GetSafeHwnd() != nullptr && col < grid.GetColumnCount() ? grid.GetColumnWidth(col) : -1);
        out.Add(column);
    }
}

} // namespace

// ------------------------------------------------------------- price rows

int CDomeView::PriceToRow(DomePrice price) const
{
    // Tells reliably whether a price has a row, but the row number is right only while the map is
    // in step with the grid. After an insertion above other rows, or a sort, RebuildRowMap must
    // run before the number is used.
    const auto found = m_RowByPrice.find(price);
    return found != m_RowByPrice.end() ? found->second : -1;
}

DomePrice CDomeView::RowPrice(int row) const
{
    // The header row and rows outside the grid give 0. That is also the key of a real zero price,
    // so callers check the row range themselves rather than test the result.
    if (row < 1 || row >= m_LadderGrid.GetRowCount() || m_LadderGrid.GetColumnCount() < 1)
        return 0;
    return static_cast<DomePrice>(m_LadderGrid.GetItemData(row, 0));
}

int CDomeView::InsertPriceRow(double price, int position)
{
    return InsertPriceKeyRow(PriceKey(price), position);
}

// Adds one row for a key and returns its number, or -1 when the grid is not ready, the key already
// has a row or the insertion fails. Position -1 appends, whatever the key, so the caller sorts if
// the row does not belong last. Only the new row is entered in the map: inserting at 1 pushes the
// others down, and their entries stay one too low until RebuildRowMap runs.
int CDomeView::InsertPriceKeyRow(DomePrice key, int position)
{
    if (m_LadderGrid.GetSafeHwnd() == nullptr || m_LadderGrid.GetColumnCount() < 1 || PriceToRow(key) != -1)
        return -1;
    // A position past the end is treated as an append.
    if (position >= m_LadderGrid.GetRowCount())
        position = -1;
    const int row = m_LadderGrid.InsertRow(_T(""), position, false, false);
    if (row < 0)
        return -1;
    m_RowByPrice[key] = row;
    SetPriceRowCells(row, key);
    // The new row may be the price of a working order that had no row to show it until now.
    if (m_Frame != nullptr)
        m_Frame->m_OrdersDirty = true;
    return row;
}

// Gives each cell of a new row its class, its owner, its price key and its colours by column kind.
// Depth sizes are not stored here: the cells get the view as owner, and the levels are found by
// row through BidLevelOfRow and AskLevelOfRow.
void CDomeView::SetPriceRowCells(int row, DomePrice key)
{
    for (int col = 0; col < m_LadderGrid.GetColumnCount(); ++col) {
        const int kind = LadderColumnKind(col);
        CRuntimeClass* cls = kind == KindPrice ? RUNTIME_CLASS(CDomePriceCell)
                             : kind == KindOpen ? RUNTIME_CLASS(CDomeMineCell)
                                                : RUNTIME_CLASS(CDomeQtyCell);
        m_LadderGrid.SetCellType(row, col, cls);
        // Fetched after SetCellType, which can replace the cell object; a pointer taken before it
        // could dangle.
        CGridCellBase* cell = m_LadderGrid.GetCell(row, col);
        if (auto* price = dynamic_cast<CDomePriceCell*>(cell))
            price->m_Owner = this;
        else if (auto* mine = dynamic_cast<CDomeMineCell*>(cell))
            mine->m_Owner = this;
        else if (auto* qty = dynamic_cast<CDomeQtyCell*>(cell))
            qty->m_Owner = this;
        // Every cell of the row carries its integer price: the sort and the
        // last-trade highlight read it from whichever column they look at.
        m_LadderGrid.SetItemData(row, col, static_cast<LPARAM>(key));
        switch (kind) {
        case KindPrice:
            // The text comes from the key, not from the price first given, so it shows the price
            // as rounded to m_PriceDecimals.
            m_LadderGrid.SetItemText(row, col, Global() != nullptr
                                                   ? Global()->FormatFixed(DomeKeyPrice(key, m_PriceDecimals), m_PriceDecimals)
                                                   : CString());
            break;
        case KindLast: m_LadderGrid.SetItemFormat(row, col, DT_CENTER | Single | DT_NOPREFIX | DT_END_ELLIPSIS); break;
        case KindBid:
        case KindBidTot:
            m_LadderGrid.SetItemFgColour(row, col, m_SkinGridBidText);
            m_LadderGrid.SetItemBkColour(row, col, m_SkinGridBidBack);
            break;
        case KindAsk:
        case KindAskTot:
            m_LadderGrid.SetItemFgColour(row, col, m_SkinGridAskText);
            m_LadderGrid.SetItemBkColour(row, col, m_SkinGridAskBack);
            break;
        default: break;
        }
    }
}

// Reads the keys back from the cells, which makes the grid the authority on row numbers. Row 0 is
// the header and is left out.
void CDomeView::RebuildRowMap()
{
    m_RowByPrice.clear();
    for (int row = 1; row < m_LadderGrid.GetRowCount(); ++row)
        m_RowByPrice[RowPrice(row)] = row;
}

// Puts the highest price in row 1 and the lowest in the last row. The scrolling, centring and
// level code depends on this order, because it takes RowPrice(1) as the top and the last row as
// the bottom of the ladder.
void CDomeView::SortLadderRows()
{
    if (m_LadderGrid.GetRowCount() > 2 && m_LadderGrid.GetColumnCount() > 0) {
        // A ladder without a price column sorts on column 0, which works because every cell
        // carries the row's key.
        const int col = LadderColumnPos(KindPrice) >= 0 ? LadderColumnPos(KindPrice) : 0;
        m_LadderGrid.SortItems(ComparePriceCells, col, FALSE, 0, 1, -1);
    }
    // The sort moved the rows, so the map is rebuilt even when there were too few rows to sort.
    RebuildRowMap();
    UpdateLadderScrollRange();
    InvalidateLadder();
}

// Rows are inserted without the grid recomputing its scroll range (one
// recomputation per batch is enough); the range must cover them before
// the ladder scrolls, or it cannot scroll at all behind its hidden bars.
void CDomeView::UpdateLadderScrollRange()
{
    if (m_LadderGrid.GetSafeHwnd() != nullptr)
        m_LadderGrid.ResetScrollBars();
}

// Counts whole rows in the client area, with no deduction for the header, and returns at least 1
// so that callers can compute with it. A client height of 410 with rows of 20 gives 20.
int CDomeView::VisibleRowCount() const
{
    if (m_LadderGrid.GetSafeHwnd() == nullptr)
        return 1;
    CRect client;
    m_LadderGrid.GetClientRect(&client);
    const int height = m_LadderGrid.GetRowCount() > 1 ? m_LadderGrid.GetRowHeight(1) : m_LadderGrid.GetDefCellHeight();
    return height > 0 ? std::max(1, static_cast<int>(client.Height()) / height) : 1;
}

// Sorts the ladder, picks the row to centre on, adds step rows above and below until the window
// can be filled, then scrolls. The centre is the row of the last price, else that of the middle of
// the best bid and ask, else row 1. It needs at least one price row to count from, so
// AddFirstPriceRow runs before it on an empty ladder.
void CDomeView::CentreLadder()
{
    if (m_LadderGrid.GetSafeHwnd() == nullptr || m_LadderGrid.GetRowCount() < 2)
        return;
    SortLadderRows();
    int centre = -1;
    if (m_Quote != nullptr)
        centre = PriceToRow(PriceKey(m_Quote->LastPrice));
    if (centre < 0)
        centre = MidPriceRow();
    if (centre < 1)
        centre = 1;
    const int c = VisibleRowCount();
    int a = CentredTopRow(centre, c);
    const DomePrice step = StepKey();
    // Too few rows above the centre. With the centre at row 3 and 20 visible rows, a is -6, so
    // seven rows are added; the centre then stands at row 10, for which the top row is exactly 1.
    if (a < 1) {
        // Rows above the first, on the step: an off-step first price counts
        // from the step below it.
        const DomePrice p = StepFloor(RowPrice(1), step);
        // Each row goes in at position 1 with a higher price than the one before, so the
        // descending order holds without another sort. With a step of 0 the key repeats that of
        // row 1 and is refused.
        for (int i = 1; i <= 1 - a; ++i)
            InsertPriceKeyRow(p + i * step, 1);
        a = 1;
    }
    // A step of 0 or less would give no new prices, so nothing is added below.
    if (step > 0 && c + a >= m_LadderGrid.GetRowCount()) {
        // Rows below the last, counted from the step above an off-step price.
        DomePrice q = StepCeil(RowPrice(m_LadderGrid.GetRowCount() - 1), step);
        // The guard ends the loop if insertions fail and the row count stops growing. With a last
        // price of 1003 and a step of 5, q starts at 1005 and the first row added is 1000.
        for (int guard = c + a + 1; c + a >= m_LadderGrid.GetRowCount() && guard > 0; --guard) {
            q -= step;
            InsertPriceKeyRow(q, -1);
        }
    }
    UpdateLadderScrollRange();
    const int last = m_LadderGrid.GetRowCount() - 1;
    // EnsureVisible scrolls no further than it must. Going to the last row first and then back up
    // to row a leaves a at the top of the window; asking for a alone could leave it at the bottom.
    m_LadderGrid.EnsureVisible(last, 0);
    m_LadderGrid.EnsureVisible(std::min(a, last), 0);
    // Rows added at position 1 shifted the others, so their map entries are out of date.
    RebuildRowMap();
    InvalidateLadder();
}

// Gives an empty ladder the one price from which CentreLadder counts its steps: the last price, or
// the close when there is no last. It may run again on a filled ladder, since a price that already
// has a row is refused.
void CDomeView::AddFirstPriceRow()
{
    if (m_Quote == nullptr)
        return;
    // A calendar spread trades below zero too: its last price counts
    // whenever the record holds one.
    const bool spread = m_Frame != nullptr && IsFuturesSpreadSymbol(m_Frame->m_Symbol);
    // For a spread the valid flag decides instead of the sign, so a last price of 0 or -0.25 can
    // start the ladder.
    if (m_Quote->LastPrice > 0 || (spread && (m_Quote->Valid1 & CQuoteItem::LastValid) != 0))
        InsertPriceRow(m_Quote->LastPrice, -1);
    else if (m_Quote->ClosePrice > 0)
        InsertPriceRow(m_Quote->ClosePrice, -1);
}

// Drops every price row and builds the ladder again from the quote, the own orders and the depth
// levels. The order of the calls matters, because levels get rows only inside the price range that
// the first centring creates.
void CDomeView::RebuildLadder()
{
    m_RowByPrice.clear();
    if (m_LadderGrid.GetSafeHwnd() == nullptr)
        return;
    m_LadderGrid.DeleteNonFixedRows();
    AddFirstPriceRow();
    CentreLadder();
    ReloadOwnOrders();
    RebuildLevelRows();
    // Levels at prices between the steps were appended at the end; this centring sorts them into
    // place and restores the map.
    CentreLadder();
}

// Moves the ladder one row up. At the top it first adds a price one step above row 1, so the
// ladder has no fixed upper end; with a step of 0 the key exists already and nothing is added.
void CDomeView::OnScrollUp()
{
    if (m_LadderGrid.GetRowCount() < 2)
        return;
    SortLadderRows();
    const CCellID top = m_LadderGrid.GetTopleftNonFixedCell();
    if (top.row <= 1) {
        const int row = InsertPriceKeyRow(RowPrice(1) + StepKey(), 1);
        if (row > 0) {
            // The insertion at row 1 moved every other row down by one, and the scroll range must
            // include the new row before EnsureVisible can reach it.
            RebuildRowMap();
            UpdateLadderScrollRange();
            m_LadderGrid.EnsureVisible(row, 0);
        }
    } else {
        m_LadderGrid.EnsureVisible(top.row - 1, 0);
    }
    InvalidateLadder();
}

void CDomeView::OnScrollDown()
{
    const int count = m_LadderGrid.GetRowCount();
    if (count < 2)
        return;
    SortLadderRows();
    const CCellRange visible = m_LadderGrid.GetVisibleNonFixedCellRange();
    if (visible.GetMaxRow() >= count - 1) {
        // One step below the lowest price belongs at the end, so neither a sort nor a new map is
        // needed: InsertPriceKeyRow has entered the row itself.
        const int row = InsertPriceKeyRow(RowPrice(count - 1) - StepKey(), -1);
        UpdateLadderScrollRange();
        if (row > 0)
            m_LadderGrid.EnsureVisible(row, 0);
    } else {
        m_LadderGrid.EnsureVisible(visible.GetMaxRow() + 1, 0);
    }
    const CCellID top = m_LadderGrid.GetTopleftNonFixedCell();
    if (top.row + 1 < m_LadderGrid.GetRowCount())
        m_LadderGrid.EnsureVisible(top.row + 1, 0);
    InvalidateLadder();
}

// Fills the window downward without moving the centre, by adding rows one step apart below the
// last price. The rows are sorted first so that the last one really is the lowest.
void CDomeView::ExtendLadderDown()
{
    if (m_LadderGrid.GetRowCount() < 2)
        return;
    SortLadderRows();
    const DomePrice step = StepKey();
    if (step <= 0)
        return;
    const int c = VisibleRowCount();
    // GetRowCount includes the header. With 20 visible rows and a count of 15, six rows are added,
    // which makes 20 prices and the header; with the header hidden one more is added.
    int more = c - m_LadderGrid.GetRowCount() + 1 + (m_ShowHeader ? 0 : 1);
    DomePrice q = RowPrice(m_LadderGrid.GetRowCount() - 1);
    for (; more > 0; --more) {
        q -= step;
        InsertPriceKeyRow(q, -1);
    }
    UpdateLadderScrollRange();
}

void CDomeView::InvalidateLadder()
{
    if (m_LadderGrid.GetSafeHwnd() != nullptr && m_PriceLadderMode)
        m_LadderGrid.Invalidate();
}

// ------------------------------------------------------------ depth levels

bool CDomeView::Entitled(int exchange) const
{
    // This exchange id passes without a look at the station's configuration, even when there is no
    // global object.
    if (exchange == 127)
        return true;
    const CGlobal* global = Global();
    return global != nullptr && global->StationCfg.GetExchangeAccess(exchange);
}

void CDomeView::TakeQuoteAccess()
{
    // Both flags follow the same exchange right, and both are false without a quote. The header
    // labels and the depth code read them, so this runs as soon as m_Quote is set.
    m_HasL1Access = m_HasL2Access = m_Quote != nullptr && Entitled(m_Quote->ExchangeId);
}

// Forgets the levels and their rows but leaves the price rows in the grid. The row indexes must go
// together with the levels, as they hold level indexes.
void CDomeView::ClearLevels()
{
    m_BidLevels.clear();
    m_AskLevels.clear();
    m_BidLevelByRow.clear();
    m_AskLevelByRow.clear();
    m_BestBidRow = m_BestAskRow = -1;
}

// Writes into the record m_Quote points to, so other readers of that record see the filled price
// too. A price above 0 is kept. If the side has no best level, the price stays as it is.
void CDomeView::FillQuoteFromBook()
{
    if (m_Quote == nullptr)
        return;
    // A quote without a bid or ask takes the best level's (the book
    // layout: the first row's of the side).
    const auto best = [this](bool bid, double& price) {
        if (price > 0)
            return;
        if (m_PriceLadderMode) {
            if (const CDomeInfo* level = bid ? FindBestBidLevel() : FindBestAskLevel())
                price = DomeKeyPrice(level->m_Price, m_PriceDecimals);
            return;
        }
        const auto& rows = (bid ? m_BidDepth : m_AskDepth).Rows();
        if (!rows.empty())
            price = DomeKeyPrice(static_cast<DomePrice>(rows.front()->Price), m_PriceDecimals);
    };
    best(true, m_Quote->BidPrice);
    best(false, m_Quote->AskPrice);
}

void CDomeView::ResetDepthForSnapshot()
{
    const CGlobal* global = Global();
    // Grids grown past their 50 lines (the full Brazilian book) start over.
    const bool fresh = !m_PriceLadderMode
                       && ((global != nullptr && global->Settings.LevelTwoFullBrazil && IsBrazilContract())
                           || m_BidGrid.GetRowCount() > DepthLines + 1 || m_AskGrid.GetRowCount() > DepthLines + 1);
    if (fresh) {
        ResetDepthGrids(true);
        return;
    }
    // Order of the two calls: the depth rows are emptied, then the grid lines that still refer to
    // them are set to null. Without the second step the cells would go on using rows of the old
    // book.
    ClearDepth(false);
    DetachDepthRows();
}

void CDomeView::ClearDepth(bool all)
{
    m_BidDepth.Clear(all);
    m_AskDepth.Clear(all);
}

void CDomeView::DetachDepthRows()
{
    for (auto* lines : {&m_BidGridLines, &m_AskGridLines})
        for (CL2Row& line : *lines)
            line.Row = nullptr;
}

// Enters one snapshot item in the level maps, each side only if its flag is set. It removes
// nothing, so OnQuoteReply calls ClearLevels first. m_CumQty stays 0 until SumDomeLevels runs in
// LayLevels.
void CDomeView::SetSnapshotLevel(const CQuoteItem& item)
{
    if (item.Int4 < 0 || item.Int4 >= MaxDepthIndex)
        return;
    if ((item.Valid1 & CQuoteItem::BidValid) != 0)
        m_BidLevels[item.Int4] = CDomeInfo{PriceKey(item.BidPrice), item.BidSize, 0};
    if ((item.Valid1 & CQuoteItem::AskValid) != 0)
        m_AskLevels[item.Int4] = CDomeInfo{PriceKey(item.AskPrice), item.AskSize, 0};
}

// Sets or removes one bid level. Unlike in a snapshot, a message without a valid bid means the
// level is gone. The other indexes do not move up, and m_CumQty keeps its old value until
// LayLevels sums the side again.
void CDomeView::SetBidLevel(const CQuoteMsg& msg, int index)
{
    if ((msg.Valid1 & CQuoteMsg::BidValid) != 0) {
        CDomeInfo& level = m_BidLevels[index];
        level.m_Price = PriceKey(msg.BidPrice);
        level.m_Qty = msg.BidSize;
    } else {
        m_BidLevels.erase(index);
    }
}

void CDomeView::SetAskLevel(const CQuoteMsg& msg, int index)
{
    if ((msg.Valid1 & CQuoteMsg::AskValid) != 0) {
        CDomeInfo& level = m_AskLevels[index];
        level.m_Price = PriceKey(msg.AskPrice);
        level.m_Qty = msg.AskSize;
    } else {
        m_AskLevels.erase(index);
    }
}

// Takes a live quote message. Depth for the ladder's symbol changes the level maps, or the depth
// rows in the book layout, without touching the price rows; any other message for the subscribed
// symbol just marks the frame's book as dirty.
void CDomeView::OnQuoteUpdate(const CQuoteMsg& msg)
{
    if (m_Frame == nullptr || !Entitled(msg.ExchangeId))
        return;
    const CString symbol(msg.Sym);
    if (msg.Level == 2 && symbol == m_Frame->m_Symbol) {
        // A depth index is a level of the side; one far past any real depth
        // is dropped rather than kept.
        if (msg.Int4 < 0 || msg.Int4 >= MaxDepthIndex)
            return;
        if (!m_PriceLadderMode) {
            if (m_HasL2Access) {
                OnL2QuoteBid(msg);
                OnL2QuoteAsk(msg);
            }
            return;
        }
        // Both sides are applied from every message, so one that carries only a bid also removes
        // the ask level of the same index.
        SetBidLevel(msg, msg.Int4);
        SetAskLevel(msg, msg.Int4);
    } else if (symbol == m_Frame->m_SubscribedSymbol) {
        m_Frame->m_BookDirty = true;
    }
}

// Handles the two replies that load a symbol. The level 1 reply sets m_Quote and the access flags,
// starts the ladder and then subscribes to the book; the level 2 reply brings the depth snapshot
// that replaces all levels. A reply for another symbol is ignored, which covers one that arrives
// after the user has changed symbol.
void CDomeView::OnQuoteReply(const CQuoteRplyMsg& reply, bool asUpdate)
{
    if (m_Frame == nullptr)
        return;
    const CQuoteItem* first = reply.GetFirstQuoteItem();
    if (reply.Level == 1) {
        if (reply.RqstId == -3 || first == nullptr || CString(first->Sym) != m_Frame->m_SubscribedSymbol)
            return;
        CGlobal* global = Global();
        // The view keeps the cache's record, not the item in the reply. When the cache has none,
        // m_Quote becomes null and the ladder and labels are left as they are.
        m_Quote = global != nullptr ? global->Cache.FindQuoteInfo(m_Frame->m_SubscribedSymbol) : nullptr;
        if (m_Quote != nullptr) {
            // Must come before UpdateHeaderLabels, which shows prices only for the flags set here.
            TakeQuoteAccess();
            AddFirstPriceRow();
            CentreLadder();
            UpdateHeaderLabels();
            const CString symbol(m_Quote->Sym);
            ShowLoadedSymbol(symbol);
            const CString description = qel::AnsiToWide(qel::quote::CompanyName(*m_Quote));
            const bool symbolFirst = global->Settings.SymOnLeft;
            m_Frame->SetWindowTitle(symbolFirst ? _T("[") + symbol + _T("] ") + description
                                                : description + _T(" [") + symbol + _T("]"));
        }
        m_Frame->SubscribeBook(m_Frame->m_Symbol, true);
        // Without depth for the exchange no depth reply comes: a waiting
        // hot key runs on the level 1 data.
        if (m_Quote != nullptr && !m_HasL2Access)
            RunPendingHotKey();
        return;
    }
    if (reply.Level != 2 || first == nullptr || CString(first->Sym) != m_Frame->m_Symbol)
        return;
    if (m_PriceLadderMode) {
        // Cleared even without depth access, so levels of an earlier symbol cannot remain.
        ClearLevels();
        if (m_HasL2Access)
            for (const CQuoteItem* item = first; item != nullptr; item = reply.GetNextQuoteItem())
                SetSnapshotLevel(*item);
        ReloadOwnOrders();
        FillQuoteFromBook();
        // As an update the reply changes the data only. The rows are neither laid out nor centred
        // here, so the scroll position stays where it is.
        if (!asUpdate) {
            RebuildLevelRows();
            CentreLadder();
            AfterDepthReply();
        }
        return;
    }
    // The book layout: a snapshot replaces every level row.
    ResetDepthForSnapshot();
    if (m_HasL2Access)
        for (const CQuoteItem* item = first; item != nullptr; item = reply.GetNextQuoteItem()) {
            // A bad index skips this item alone; the rest of the snapshot is still taken.
            if (item->Int4 < 0 || item->Int4 >= MaxDepthIndex)
                continue;
            AddQuoteBidRow(*item);
            AddQuoteAskRow(*item);
        }
    FillQuoteFromBook();
    if (!asUpdate) {
        RefreshDepthGrids();
        AutoSizeBookColumns(false);
        AfterDepthReply();
    }
}

// Passes the message on even when its bid flag is not set, with false as the validity. The
// snapshot counterpart, AddQuoteBidRow, leaves such an item out and passes an empty time.
void CDomeView::OnL2QuoteBid(const CQuoteMsg& quote)
{
    m_BidDepth.ApplyLevel(quote.Int4, (quote.Valid1 & CQuoteMsg::BidValid) != 0, PriceKey(quote.BidPrice),
                          quote.BidSize, CString(quote.UpdateTime));
}

void CDomeView::OnL2QuoteAsk(const CQuoteMsg& quote)
{
    m_AskDepth.ApplyLevel(quote.Int4, (quote.Valid1 & CQuoteMsg::AskValid) != 0, PriceKey(quote.AskPrice),
                          quote.AskSize, CString(quote.UpdateTime));
}

void CDomeView::AddQuoteBidRow(const CQuoteItem& item)
{
    if ((item.Valid1 & CQuoteItem::BidValid) != 0)
        m_BidDepth.ApplyLevel(item.Int4, true, PriceKey(item.BidPrice), item.BidSize, CString());
}

void CDomeView::AddQuoteAskRow(const CQuoteItem& item)
{
    if ((item.Valid1 & CQuoteItem::AskValid) != 0)
        m_AskDepth.ApplyLevel(item.Int4, true, PriceKey(item.AskPrice), item.AskSize, CString());
}

int CDomeView::SumDepthSizes(int depthIndex, bool bidSide) const
{
    return (bidSide ? m_BidDepth : m_AskDepth).SumSizes(depthIndex);
}

// Rebuilds both book grids with DepthLines empty lines below the header. With `all` the depth rows
// are cleared as well; otherwise they are kept and only the grid lines lose their link to them.
void CDomeView::ResetDepthGrids(bool all)
{
    struct Side {
        CGridCtrl& grid;
        std::vector<CL2Row>& lines;
        const int (&positions)[BookKinds];
        bool bid;
    };
    if (all)
        ClearDepth(true);
    for (Side side : {Side{m_BidGrid, m_BidGridLines, m_BidColPos, true},
                      Side{m_AskGrid, m_AskGridLines, m_AskColPos, false}}) {
        if (side.grid.GetSafeHwnd() == nullptr)
            continue;
        // The cells point at the lines: the lines go only after the rows.
        side.grid.SetRowCount(1);
        side.lines.assign(DepthLines, CL2Row{});
        side.grid.SetRowCount(DepthLines + 1);
        // The cells take the addresses of elements of `lines`, so binding comes after the vector
        // has its final size. Any later growth of the vector needs a new binding.
        BindDepthLines(side.grid, side.lines, side.positions, side.bid);
    }
    SizeHeaderRows(false);
}

// Connects grid row n + 1 with line n for every column shown. It stops at the shorter of the two,
// so a grid with fewer rows than lines, or the reverse, is not overrun.
void CDomeView::BindDepthLines(CGridCtrl& grid, std::vector<CL2Row>& lines, const int (&positions)[BookKinds], bool bid)
{
    const int count = std::min(static_cast<int>(lines.size()), grid.GetRowCount() - 1);
    for (int line = 0; line < count; ++line)
        for (int kind = 0; kind < BookKinds; ++kind) {
            const int col = positions[kind];
            if (col < 0)
                continue;
            const int row = line + 1;
            CRuntimeClass* cls = kind == 0   ? RUNTIME_CLASS(CDomePriceCell)
                                 : kind == 1 ? RUNTIME_CLASS(CDomeQtyCell)
                                 : kind == 2 ? RUNTIME_CLASS(CDomeTotalCell)
                                             : RUNTIME_CLASS(CDomeCell);
            // A cell that already has the right class is kept, so binding again only renews its
            // pointers.
            if (grid.GetCell(row, col) == nullptr || !grid.GetCell(row, col)->IsKindOf(cls))
                grid.SetCellType(row, col, cls);
            if (kind >= BookKindCode)
                grid.SetItemFormat(row, col, DT_LEFT | Single | DT_NOPREFIX | DT_END_ELLIPSIS);
            CGridCellBase* cell = grid.GetCell(row, col);
            if (auto* price = dynamic_cast<CDomePriceCell*>(cell)) {
                price->m_Owner = this;
                price->m_Line = &lines[line];
            } else if (auto* qty = dynamic_cast<CDomeQtyCell*>(cell)) {
                qty->m_Owner = this;
                qty->m_Line = &lines[line];
            } else if (auto* total = dynamic_cast<CDomeTotalCell*>(cell)) {
                total->m_Owner = this;
                total->m_Line = &lines[line];
                total->m_BidSide = bid;
            } else if (auto* other = dynamic_cast<CDomeCell*>(cell)) {
                other->m_Owner = this;
                other->m_Line = &lines[line];
            }
        }
}

// Measures the texts that fit on one page and sets the column widths from them. It does nothing
// unless forced or m_AutosizeCols is on, which leaves the user's own widths alone.
void CDomeView::AutoSizeBookColumns(bool force)
{
    if (!force && !m_AutosizeCols)
        return;
    const CGlobal* global = Global();
    struct Side {
        CGridCtrl& grid;
        const CDomeDepthSide& depth;
        const int (&positions)[BookKinds];
    };
    // An aggregated Brazilian book shows its aggregated rows: those are measured.
    const bool aggregated = m_Aggregate && IsBrazilContract();
    for (Side side : {Side{m_BidGrid, m_BidDepth, m_BidColPos}, Side{m_AskGrid, m_AskDepth, m_AskColPos}}) {
        // The loops below use the position of every kind, so a grid whose columns are not all set
        // up yet is skipped.
        if (side.grid.GetSafeHwnd() == nullptr || side.grid.GetColumnCount() < BookKinds)
            continue;
        CClientDC dc(&side.grid);
        CFont* old = dc.SelectObject(side.grid.GetFont());
        const auto width = [&dc](const CString& text) { return static_cast<int>(dc.GetTextExtent(text).cx); };
        int most[BookKinds] = {};
        CRect client;
        side.grid.GetClientRect(&client);
        const int perPage = std::max(1, client.Height() / std::max(1, side.grid.GetDefCellHeight()));
        int measured = 0, total = 0;
        for (const auto& row : aggregated ? side.depth.Aggregated() : side.depth.Rows()) {
            // One row more than a full page is measured, for the row cut off at the bottom edge. A
            // client height of 400 with cells of 20 measures 21 rows.
            if (++measured > perPage + 1)
                break;
            // The total column shows a running sum, so its text tends to widen down the page and
            // has to be built up row by row.
            total = AddSizes(total, row->Size);
            const double price = DomeKeyPrice(static_cast<DomePrice>(row->Price), m_PriceDecimals);
            CString text = global != nullptr ? global->FormatPriceEx(price, m_PriceDecimals) : CString();
            most[0] = std::max(most[0], width(text));
            text.Format(_T("%d"), row->Size);
            most[1] = std::max(most[1], width(text));
            text.Format(_T("%d"), total);
            most[2] = std::max(most[2], width(text));
            most[3] = std::max(most[3], width(row->Participant));
            most[4] = std::max(most[4], width(row->BrokerName));
        }
        // The titles keep the columns readable before the first rows.
        for (int kind = 0; kind < 3; ++kind)
            most[kind] = std::max(most[kind], width(side.grid.GetItemText(0, side.positions[kind])));
        const int pad = 2 * width(_T("  "));
        // The old font goes back before the device context is destroyed; the padding above still
        // needed the grid's font.
        dc.SelectObject(old);
        std::vector<int> wanted(static_cast<std::size_t>(side.grid.GetColumnCount()), 0);
        for (int kind = 0; kind < BookKinds; ++kind) {
            const bool shown = kind < 3 || (kind == 3 && m_ShowBrokerCode) || (kind == 4 && m_ShowBrokerName);
            const int col = side.positions[kind];
            // A hidden code or broker name asks for width 0. The column itself stays in the grid,
            // so the positions do not change when it is shown again.
            if (col >= 0 && col < static_cast<int>(wanted.size()))
                wanted[static_cast<std::size_t>(col)] = shown ? most[kind] + pad : 0;
        }
        const std::vector<int> widths = FitBookColumns(wanted, client.Width());
        for (std::size_t col = 0; col < widths.size(); ++col)
            side.grid.SetColumnWidth(static_cast<int>(col), widths[col]);
    }
}

// Lays one side's levels onto the price rows: adds missing rows, sums the quantities, then notes
// which level stands in which row. New rows are appended unsorted, so `top` and `bottom` must come
// from a sorted ladder and the caller sorts afterwards if the order matters.
void CDomeView::LayLevels(DomeLevels& levels, std::map<int, int>& byRow, int& bestRow, DomePrice top,
                          DomePrice bottom)
{
    byRow.clear();
    bestRow = -1;
    for (const auto& [index, level] : levels)
        if (PriceToRow(level.m_Price) == -1 && level.m_Price > bottom && level.m_Price < top)
            InsertPriceKeyRow(level.m_Price, -1);
    // Sums all levels, including those without a row. Quantities 5, 3 and 7 give totals 5, 8 and
    // 15, even if the price of the second is not on the ladder.
    SumDomeLevels(levels);
    for (const auto& [index, level] : levels) {
        const int row = PriceToRow(level.m_Price);
        if (row < 0)
            continue;
        // If two levels have the same price, the row keeps the higher index, whose m_CumQty
        // includes both.
        byRow[row] = index;
        if (index == 0)
            bestRow = row;
    }
}

void CDomeView::RebuildLevelRows()
{
    // Runs before LayLevels, which works from the level maps.
    if (m_Frame != nullptr && Global() != nullptr && Global()->IsBrazilSymbol(m_Frame->m_Symbol))
        ConvertBookToLevels();
    const int count = m_LadderGrid.GetSafeHwnd() != nullptr ? m_LadderGrid.GetRowCount() : 0;
    // Both limits are read before any row is added. Rows appended for the bids would leave the
    // last row no longer the lowest when the asks are laid.
    const DomePrice top = count > 1 ? RowPrice(1) : 0;
    const DomePrice bottom = count > 1 ? RowPrice(count - 1) : 0;
    LayLevels(m_BidLevels, m_BidLevelByRow, m_BestBidRow, top, bottom);
    LayLevels(m_AskLevels, m_AskLevelByRow, m_BestAskRow, top, bottom);
}

// Finds the bid level to show in a row, or null. The pointer leads into m_BidLevels and holds only
// until that level is erased or the map is cleared.
const CDomeInfo* CDomeView::BidLevelOfRow(int row) const
{
    const auto at = m_BidLevelByRow.find(row);
    if (at == m_BidLevelByRow.end())
        return nullptr;
    const auto level = m_BidLevels.find(at->second);
    // A level removed or moved since the last refresh shows nowhere.
    return level != m_BidLevels.end() && level->second.m_Price == RowPrice(row) ? &level->second : nullptr;
}

const CDomeInfo* CDomeView::AskLevelOfRow(int row) const
{
    const auto at = m_AskLevelByRow.find(row);
    if (at == m_AskLevelByRow.end())
        return nullptr;
    const auto level = m_AskLevels.find(at->second);
    // The same test as for bids: the row map is as old as the last refresh, while the level may
    // have changed price since.
    return level != m_AskLevels.end() && level->second.m_Price == RowPrice(row) ? &level->second : nullptr;
}

const CDomeInfo* CDomeView::FindBestBidLevel() const
{
    // The best level is the one with index 0. If it was removed, the result is null even when
    // index 1 still exists.
    const auto best = m_BidLevels.find(0);
    return best != m_BidLevels.end() ? &best->second : nullptr;
}

const CDomeInfo* CDomeView::FindBestAskLevel() const
{
    const auto best = m_AskLevels.find(0);
    return best != m_AskLevels.end() ? &best->second : nullptr;
}

// Finds the row at the middle of the best bid and ask, or at the one side that exists. The middle
// is rounded down to the step: 1000 and 1005 with step 5 give 1002, then 1000. Returns -1 without
// levels or when that price has no row.
int CDomeView::MidPriceRow() const
{
    const CDomeInfo* bid = FindBestBidLevel();
    const CDomeInfo* ask = FindBestAskLevel();
    if (bid == nullptr && ask == nullptr)
        return -1;
    DomePrice mid = bid != nullptr && ask != nullptr ? (bid->m_Price + ask->m_Price) / 2
                    : bid != nullptr                  ? bid->m_Price
                                                      : ask->m_Price;
    mid = StepFloor(mid, StepKey());
    return PriceToRow(mid);
}

// ----------------------------------------------------------------- columns

void CDomeView::ResetColumnPositions()
{
    // -1 marks a kind that has no column; KindAt and PositionOf rely on it.
    std::fill(std::begin(m_LadderColPos), std::end(m_LadderColPos), -1);
    std::fill(std::begin(m_BidColPos), std::end(m_BidColPos), -1);
    std::fill(std::begin(m_AskColPos), std::end(m_AskColPos), -1);
}

int CDomeView::LadderColumnKind(int col) const { return KindAt(m_LadderColPos, col); }
int CDomeView::BidColumnKind(int col) const { return KindAt(m_BidColPos, col); }
int CDomeView::AskColumnKind(int col) const { return KindAt(m_AskColPos, col); }
int CDomeView::LadderColumnPos(int kind) const { return PositionOf(m_LadderColPos, kind); }
int CDomeView::BidColumnPos(int kind) const { return PositionOf(m_BidColPos, kind); }
int CDomeView::AskColumnPos(int kind) const { return PositionOf(m_AskColPos, kind); }

void CDomeView::GetLadderColumns(ColumnArray& columns) const { ColumnsInOrder(m_LadderGrid, m_LadderColPos, columns); }
void CDomeView::GetBidColumns(ColumnArray& columns) const { ColumnsInOrder(m_BidGrid, m_BidColPos, columns); }
void CDomeView::GetAskColumns(ColumnArray& columns) const { ColumnsInOrder(m_AskGrid, m_AskColPos, columns); }

void CDomeView::SizeHeaderRow()
{
    if (m_LadderGrid.GetSafeHwnd() == nullptr || m_LadderGrid.GetRowCount() < 1)
        return;
    const int height = m_LadderGrid.GetDefCellHeight();
    // A hidden header keeps its row at height 0, so price rows still start at row 1 in every loop.
    // A default height of 20 gives a header of 28, the fraction being dropped.
    m_LadderGrid.SetRowHeight(0, m_ShowHeader ? height * 144 / 100 : 0);
}

// Replaces the ladder's columns with the given kinds, in the order of the array. Deleting the
// items also deletes the price rows, so the map is cleared at the start and RebuildLadder fills
// the grid again at the end.
void CDomeView::SetupLadderColumns(const ColumnArray& columns)
{
    m_RowByPrice.clear();
    std::fill(std::begin(m_LadderColPos), std::end(m_LadderColPos), -1);
    if (m_LadderGrid.GetSafeHwnd() == nullptr)
        return;
    m_LadderGrid.DeleteAllItems();
    m_LadderGrid.SetRowCount(1);
    m_LadderGrid.SetFixedRowCount(1);
    SizeHeaderRow();
    for (INT_PTR i = 0; i < columns.GetSize(); ++i) {
        const int kind = columns[i].Id;
        if (kind < 0 || kind >= LadderKinds || m_LadderColPos[kind] >= 0)
            continue; // an unknown or repeated kind is skipped
        const UINT format = (kind == KindLast ? DT_CENTER : DT_RIGHT) | Single;
        const int col = m_LadderGrid.InsertColumn(LoadResString(LadderTitles[kind]), format);
        if (col < 0)
            continue;
        m_LadderColPos[kind] = col;
        // A width of -1, as ColumnsInOrder gives for a column the grid does not have, leaves the
        // default width.
        if (columns[i].Width >= 0)
            m_LadderGrid.SetColumnWidth(col, columns[i].Width);
    }
    const int priceCol = m_LadderColPos[KindPrice];
    if (priceCol >= 0) {
        m_LadderGrid.SetCellType(0, priceCol, RUNTIME_CLASS(CDomePriceCell));
        if (auto* cell = dynamic_cast<CDomePriceCell*>(m_LadderGrid.GetCell(0, priceCol)))
            cell->m_Owner = this;
        // Marks the price column as sorted downward, which agrees with the order SortLadderRows
        // produces.
        m_LadderGrid.SetSortColumn(priceCol);
        m_LadderGrid.SetSortAscending(FALSE);
    }
    RebuildLadder();
}

// Creates the columns of both book grids. Unlike the ladder, each grid gets every kind in kind
// order; the arrays supply widths only, and a kind missing from them keeps the default. The level
// lines are removed here and come back with ResetDepthGrids.
void CDomeView::SetupBookColumns(const ColumnArray& bid, const ColumnArray& ask)
{
    struct Side {
        CGridCtrl& grid;
        int (&positions)[BookKinds];
        const ColumnArray& columns;
    };
    for (Side side : {Side{m_BidGrid, m_BidColPos, bid}, Side{m_AskGrid, m_AskColPos, ask}}) {
        std::fill(std::begin(side.positions), std::end(side.positions), -1);
        if (side.grid.GetSafeHwnd() == nullptr)
            continue;
        side.grid.DeleteAllItems();
        side.grid.SetRowCount(1);
        side.grid.SetFixedRowCount(1);
        for (int kind = 0; kind < BookKinds; ++kind) {
            const UINT format = (kind <= 2 ? DT_RIGHT : DT_LEFT) | Single;
            const int col = side.grid.InsertColumn(LoadResString(BookTitles[kind]), format);
            side.positions[kind] = col;
            for (INT_PTR i = 0; i < side.columns.GetSize(); ++i)
                if (side.columns[i].Id == kind && side.columns[i].Width >= 0)
                    side.grid.SetColumnWidth(col, side.columns[i].Width);
        }
    }
    AutoSizeBookColumns(false);
}

// ------------------------------------------------------------ header labels

void CDomeView::UpdateHeaderLabels()
{
    CGlobal* global = Global();
    if (m_Quote == nullptr || global == nullptr)
        return;
    const auto show = [this](int label, const CString& text) {
        if (m_HeaderLabel[label].GetSafeHwnd() != nullptr)
            m_HeaderLabel[label].SetWindowText(text);
    };
    if (m_HasL1Access) {
        CString last = global->FormatPriceEx(m_Quote->LastPrice, m_PriceDecimals);
        if (global->Settings.ShowLastTick && m_Quote->LastTick == 'U')
            last = _T("+ ") + last;
        else if (global->Settings.ShowLastTick && m_Quote->LastTick == 'D')
            last = _T("- ") + last;
        show(LastLabel, last);
    }
    if (m_HasL2Access) {
        show(BidLabel, global->FormatPriceEx(m_Quote->BidPrice, m_PriceDecimals));
        show(AskLabel, global->FormatPriceEx(m_Quote->AskPrice, m_PriceDecimals));
        // Contracts, never lots of 100.
        show(BidSizeLabel, ConvertSize(m_Quote->BidSize, false, false));
        show(AskSizeLabel, ConvertSize(m_Quote->AskSize, false, false));
        // The change is taken against the size at the previous call, so it must be computed before
        // the previous size is overwritten. A bid size going from 120 to 150 gives +30; a second
        // call with the same quote gives 0 and the neutral colour.
        m_BidSizeChange = m_Quote->BidSize - m_PrevBidSize;
        m_AskSizeChange = m_Quote->AskSize - m_PrevAskSize;
        m_PrevBidSize = m_Quote->BidSize;
        m_PrevAskSize = m_Quote->AskSize;
    }
    ColourHeaderLabels();
}

// ------------------------------------------------------------ header colours

namespace {

// COLORREF values run blue, green, red from the high byte down: 0x008000 is green, 0x000080 a dark
// red and 0x00C0C0 a dark yellow.
constexpr COLORREF LabelText = 0xE6E6E6;
constexpr COLORREF UpBack = 0x008000;
constexpr COLORREF DownBack = 0x000080;
constexpr COLORREF PreOpenBack = 0x00C0C0;

} // namespace

// The label's border and text are painted into the view at once, even
// when its colours did not change: its new text shows only this way.
void CDomeView::SetLabelColours(int label, COLORREF back, COLORREF text)
{
    CQelStatic& control = m_HeaderLabel[label];
    control.SetBkgrndColor(back);
    control.SetTextColor(text);
    control.DrawSkinBorder();
}

// Chooses a label's colours from a tick sign. A label whose highlight is off, and any sign other
// than the four tested, including 0 for no quote, gets the neutral colours.
void CDomeView::ColourByTick(int label, char tick)
{
    if (!m_BboHilite[label])
        SetLabelColours(label, DefaultLabelBack, LabelText);
    else if (tick == '+' || tick == 'U')
        SetLabelColours(label, UpBack, 0xFFFFFF);
    else if (tick == '-' || tick == 'D')
        SetLabelColours(label, DownBack, 0xFFFFFF);
    else
        SetLabelColours(label, DefaultLabelBack, LabelText);
}

void CDomeView::ColourBySize(int label, int change)
{
    if (!m_BboHilite[label] || change == 0)
        SetLabelColours(label, DefaultLabelBack, LabelText);
    else
        SetLabelColours(label, change > 0 ? UpBack : DownBack, 0xFFFFFF);
}

void CDomeView::ColourLastLabel()
{
    // Without an open price the label has its own colour, whatever the tick and even if its
    // highlight is off.
    if (m_Quote != nullptr && m_Quote->OpenPrice <= 0)
        SetLabelColours(LastLabel, PreOpenBack, 0x000000);
    else
        ColourByTick(LastLabel, m_Quote != nullptr ? m_Quote->LastTick : 0);
}

void CDomeView::ColourBidLabel() { ColourByTick(BidLabel, m_Quote != nullptr ? m_Quote->BidTick : 0); }
void CDomeView::ColourAskLabel() { ColourByTick(AskLabel, m_Quote != nullptr ? m_Quote->AskTick : 0); }
void CDomeView::ColourBidSizeLabel(int change) { ColourBySize(BidSizeLabel, change); }
void CDomeView::ColourAskSizeLabel(int change) { ColourBySize(AskSizeLabel, change); }

// Repaints all five labels. The size labels use the changes stored by UpdateHeaderLabels, so a
// repaint between quotes keeps their last colour.
void CDomeView::ColourHeaderLabels()
{
    ColourLastLabel();
    ColourBidLabel();
    ColourAskLabel();
    ColourBidSizeLabel(m_BidSizeChange);
    ColourAskSizeLabel(m_AskSizeChange);
}

void CDomeView::HideHeaderLabels()
{
    for (CQelStatic& label : m_HeaderLabel)
        if (label.GetSafeHwnd() != nullptr)
            label.ShowWindow(SW_HIDE);
}

// Returns the labels whose highlight is off to the neutral colours. The others keep theirs until
// ColourHeaderLabels runs.
void CDomeView::ResetHeaderColours()
{
    for (int label = 0; label < 5; ++label)
        if (!m_BboHilite[label])
            SetLabelColours(label, DefaultLabelBack, LabelText);
}
