// The monitor's row stores: rows made from the cache's records and from the
// list pages, offered to the list, repainted, re-checked and removed, and
// the status counts.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/InstrumentIndex.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeListMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <vector>

namespace {

constexpr int SpreadLeg = 0x10;        // OrderFlags2
// The instrument kinds in the order in which the loads walk the cache.
constexpr char Kinds[] = {'E', 'F', 'O', 'X'};

bool IsLeg(const COrderUpdateItem& record)
{
    return (record.OrderFlags2 & SpreadLeg) != 0;
}

// The list item's row pointer as the list keeps it.
LPARAM ItemData(const void* row)
{
    return reinterpret_cast<LPARAM>(row);
}

} // namespace

// A settlement amount above 0 is used as it is. Otherwise the value is quantity times price, so
// 200 at 12.5 gives 2500.
double TmTradeValue(const CTradeUpdateItem& record)
{
    return record.SettCurrAmt > 0 ? record.SettCurrAmt : record.Qty * record.ExecPrice;
}

CString TmRecordKey(int recordId)
{
    return CString(TmRecordDigits(recordId).View());
}

// The temporary id takes part because an order can be listed before it has a record id.
// TodayOrders is also searched with TmRecordKey, so for a record id above 0 both functions must
// give the same text.
CString TmOrderKey(int recordId, const CStringA& tempId)
{
    return CString(TmOrderKeyText(recordId, tempId).View());
}

// ------------------------------------------------------------ making rows

CAcctItem* CSingleMonitorView::FindAccount(const CStringA& account) const
{
    // Null means an unknown account, or no global. The loads make no row for such a record.
    return m_global != nullptr ? m_global->Cache.FindAccount(CString(account)) : nullptr;
}

// A back office account passed in wins over the one held by the account.
void CSingleMonitorView::SetOrderRowAccount(CTmOrderRow& row, const CAcctItem& account, const CStringA& boAcct) const
{
    row.Group = CString(account.GroupId);
    row.BoGroup = CString(account.BoGroupId);
    row.BoAcct = CString(!boAcct.IsEmpty() ? boAcct : account.BoAcct);
}

void CSingleMonitorView::SetTradeRowAccount(CTmTradeRow& row, const CAcctItem& account) const
{
    row.Group = CString(account.GroupId);
    row.BoGroup = CString(account.BoGroupId);
    row.BoAcct = CString(account.BoAcct);
}

// The row points at the record and makes no copy. Who frees it depends on the store: today's
// records stay with the cache, those of a prior date belong to their row. The back office account
// is the argument, else the record's, else the account's.
std::unique_ptr<CTmOrderRow> CSingleMonitorView::MakeOrderRow(COrderUpdateItem* record, const CAcctItem& account,
                                                              const CStringA& boAcct) const
{
    auto row = std::make_unique<CTmOrderRow>();
    row->Record = record;
    SetOrderRowAccount(*row, account, boAcct.IsEmpty() ? record->BoAcct : boAcct);
    if (m_global != nullptr)
        row->CodeText = m_global->Cache.GetCodeText(record->RecordId);
    return row;
}

std::unique_ptr<CTmTradeRow> CSingleMonitorView::MakeTradeRow(CTradeUpdateItem* record, const CAcctItem& account) const
{
    auto row = std::make_unique<CTmTradeRow>();
    row->Record = record;
    // Worked out once and kept in the row, so a later change to the record does not reach it by
    // itself.
    row->Value = TmTradeValue(*record);
    SetTradeRowAccount(*row, account);
    return row;
}

// Takes the row out of its batch by address, without reading it, and drops a batch left with no
// legs. An unknown batch is no error.
void CSingleMonitorView::UnlinkLeg(LegStore& legs, const CStringA& batch, const CTmOrderRow* row)
{
    const auto found = legs.find(CString(batch));
    if (found == legs.end())
        return;
    std::erase(found->second, row);
    if (found->second.empty())
        legs.erase(found);
}

// Takes over the row and files it by key. The result says whether it was offered to the list,
// which is not the same as being listed, since InsertOrderItem may still filter it out. The row
// must have a record.
bool CSingleMonitorView::StoreTodayOrder(const CString& key, std::unique_ptr<CTmOrderRow> row, bool open, bool bulk)
{
    CTmOrderRow* stored = row.get();
    // A row already under this key would be destroyed while an item or a leg list might still
    // point at it, so callers test for the key first.
    TodayOrders[key] = std::move(row);
    // A leg is filed under its batch and is not offered as an item of its own.
    if (IsLeg(*stored->Record)) {
        TodayLegs[CString(stored->Record->BatchId)].push_back(stored);
        return false;
    }
    if (CurrentTab == 0 || (CurrentTab == 1 && open)) {
        InsertOrderItem(stored, bulk);
        return true;
    }
    return false;
}

// ------------------------------------------------------------------ loads

void CSingleMonitorView::BeginBulk()
{
    // Stops the list from painting at every insert. Each call needs its EndBulk, or the list stays
    // frozen.
    if (GetSafeHwnd() != nullptr)
        List().SetRedraw(FALSE);
}

// Painting starts again with one repaint of the whole list. Full loads ask for the background as
// well, added pages do not.
void CSingleMonitorView::EndBulk(bool erase)
{
    if (GetSafeHwnd() == nullptr)
        return;
    List().SetRedraw(TRUE);
    List().Invalidate(erase ? TRUE : FALSE);
}

// Called with the running count of rows offered. The list is painted once, at 100, so that a first
// screenful shows early, and the status bar follows at every thousand: a load of 2500 paints at
// 100 and counts at 1000 and 2000.
void CSingleMonitorView::ProgressStep(int offered)
{
    if (offered == 100 && GetSafeHwnd() != nullptr) {
        CListCtrl& list = List();
        // UpdateWindow paints nothing while redraw is off, so it is turned on just for this one
        // paint.
        list.SetRedraw(TRUE);
        list.Invalidate(TRUE);
        list.UpdateWindow();
        list.SetRedraw(FALSE);
    }
    if (offered % 1000 == 0)
        RefreshItemCount();
}

CString CSingleMonitorView::ItemCountText(int items) const
{
    CString text;
    const LPCTSTR pattern = CurrentTab == 1 ? _T("%s Open Orders") : IsOrderTab() ? _T("%s Orders") : _T("%s Exes");
    text.Format(pattern, FormatQty(items, true, false).GetString());
    return text;
}

void CSingleMonitorView::RefreshItemCount()
{
    // Counted even when there is no status bar to write to.
    ++StatusRefreshes;
    if (Frame == nullptr || Frame->StatusBar.GetSafeHwnd() == nullptr || GetSafeHwnd() == nullptr)
        return;
    Frame->StatusBar.SetPaneText(1, ItemCountText(List().GetItemCount()));
}

// Makes rows for the cached records of tabs 0, 1 and 2, passing over those already stored, which
// are not offered again. On the prior date tabs it adds nothing and only repaints and sorts.
void CSingleMonitorView::LoadTodayRows()
{
    if (m_global == nullptr)
        return;
    CBaseCache& cache = m_global->Cache;
    BeginBulk();
    int offered = 0;
    if (CurrentTab == 0 || CurrentTab == 1) {
        // Lazily: a tab that lists nothing costs no buckets.
        for (char kind : Kinds) {
            CBaseCache::CStringMap<COrderUpdateItem>* orders = cache.GetOrderMap(kind);
            if (orders == nullptr)
                continue;
            // Reserved only while the store is empty, so the first kind with records sets the size
            // and the later ones grow it.
            if (TodayOrders.empty())
                TodayOrders.reserve(static_cast<std::size_t>(orders->GetCount()));
            for (POSITION pos = orders->GetStartPosition(); pos != nullptr;) {
                CString cacheKey;
                COrderUpdateItem* record = nullptr;
                orders->GetNextAssoc(pos, cacheKey, record);
                const CAcctItem* account = record != nullptr ? FindAccount(record->Acct) : nullptr;
                if (account == nullptr)
                    continue;
                const CString key = TmOrderKey(record->RecordId, record->TempId);
                if (TodayOrders.count(key) != 0)
                    continue;
                // Only rows offered to the list count as progress; legs, and closed orders on the
                // open orders tab, do not.
                if (StoreTodayOrder(key, MakeOrderRow(record, *account, record->BoAcct), record->LvsQty > 0, true))
                    ProgressStep(++offered);
            }
        }
    } else if (CurrentTab == 2) {
        for (char kind : Kinds) {
            auto& trades = cache.m_mapTrades[qel::cache::TradeMapIndex(kind)];
            if (TodayTrades.empty())
                TodayTrades.reserve(static_cast<std::size_t>(trades.GetCount()));
            for (POSITION pos = trades.GetStartPosition(); pos != nullptr;) {
                int id = 0;
                CTradeUpdateItem* record = nullptr;
                trades.GetNextAssoc(pos, id, record);
                const CAcctItem* account = record != nullptr ? FindAccount(record->Acct) : nullptr;
                if (account == nullptr)
                    continue;
                const CString key = TmRecordKey(record->RecordId);
                if (TodayTrades.count(key) != 0)
                    continue;
                // The store owns the row through a pointer, so growth of the map leaves the row's
                // address valid for the list item.
                CTmTradeRow* row = (TodayTrades[key] = MakeTradeRow(record, *account)).get();
                InsertTradeItem(row, true);
                ProgressStep(++offered);
            }
        }
    }
    EndBulk(true);
    // Bulk rows were appended in the order of the cache's map, so the saved sort has to follow.
    ApplySavedSort();
}

// Only the ids in the reply are used. The records come from the cache, so that today's rows never
// point into a page that is about to go. An id the cache does not know adds no row.
void CSingleMonitorView::AddOrderListRows(const COrderListRplyMsg& reply)
{
    if ((CurrentTab != 0 && CurrentTab != 1) || m_global == nullptr)
        return;
    BeginBulk();
    for (const auto& entry : reply.OrderUpdateList) {
        if (entry == nullptr || entry->RecordId <= 0)
            continue;
        COrderUpdateItem* record = m_global->Cache.FindOrderByNumber(entry->RecordId);
        const CAcctItem* account = record != nullptr ? FindAccount(record->Acct) : nullptr;
        if (account == nullptr)
            continue;
        const CString key = TmRecordKey(entry->RecordId);
        // A row already stored is left as it is and not offered again.
        if (TodayOrders.count(key) == 0)
            StoreTodayOrder(key, MakeOrderRow(record, *account, record->BoAcct), record->LvsQty > 0, true);
    }
    EndBulk(false);
    UpdateStatusCounts();
}

void CSingleMonitorView::AddTradeListRows(const CTradeListRplyMsg& reply)
{
    if (CurrentTab != 2 || m_global == nullptr)
        return;
    BeginBulk();
    for (const auto& entry : reply.TradeUpdateList) {
        if (entry == nullptr)
            continue;
        // As with the orders, the row must point at the cache's own trade and not at the page's
        // entry.
        CTradeUpdateItem* record = m_global->Cache.FindTradeById(entry->RecordId);
        const CAcctItem* account = record != nullptr ? FindAccount(record->Acct) : nullptr;
        if (account == nullptr)
            continue;
        const CString key = TmRecordKey(entry->RecordId);
        if (TodayTrades.count(key) != 0)
            continue;
        CTmTradeRow* row = (TodayTrades[key] = MakeTradeRow(record, *account)).get();
        InsertTradeItem(row, true);
    }
    EndBulk(false);
    UpdateStatusCounts();
}

// Moves the records of a page into rows that own them and returns the id of the last one, from
// which paging goes on. An empty page returns 0. The page has no records left afterwards.
int CSingleMonitorView::AddPriorOrderRows(COrderListRplyMsg& reply, bool last)
{
    BeginBulk();
    int result = 0;
    // These are freed only after the page has let go of them; freeing them inside the loop would
    // leave the page holding dead pointers.
    std::vector<COrderUpdateItem*> discarded;
    for (const auto& entry : reply.OrderUpdateList) {
        COrderUpdateItem* record = entry.get();
        // Set before the tests, so that a page whose last record is discarded still moves the
        // paging forward.
        result = record->RecordId;
        const CAcctItem* account = FindAccount(record->Acct);
        const CString key = TmOrderKey(record->RecordId, record->TempId);
        // Covers both an unknown account and a record that an earlier page has already brought.
        if (account == nullptr || PriorOrders.count(key) != 0) {
            discarded.push_back(record);
            continue;
        }
        CTmOrderRow* row = (PriorOrders[key] = MakeOrderRow(record, *account, record->BoAcct)).get();
        if (IsLeg(*record))
            PriorLegs[CString(record->BatchId)].push_back(row);
        else if (CurrentTab == 4)
            InsertOrderItem(row, true);
    }
    // The rows own what they took; the rest goes with the page.
    reply.OrderUpdateList.ReleaseAll();
    for (COrderUpdateItem* record : discarded)
        delete record;
    // Sorting waits for the page marked as last, since rows appended later would fall out of order
    // again.
    if (last && CurrentTab == 4) {
        ApplySavedSort();
        PostMessage(StretchMessage);
    }
    EndBulk(false);
    UpdateStatusCounts();
    return result;
}

// The same handover as for the orders, but keyed by the record id alone and without legs.
int CSingleMonitorView::AddPriorTradeRows(CTradeListRplyMsg& reply, bool last)
{
    BeginBulk();
    int result = 0;
    std::vector<CTradeUpdateItem*> discarded;
    for (const auto& entry : reply.TradeUpdateList) {
        CTradeUpdateItem* record = entry.get();
        result = record->RecordId;
        const CAcctItem* account = FindAccount(record->Acct);
        const CString key = TmRecordKey(record->RecordId);
        if (account == nullptr || PriorTrades.count(key) != 0) {
            discarded.push_back(record);
            continue;
        }
        CTmTradeRow* row = (PriorTrades[key] = MakeTradeRow(record, *account)).get();
        if (CurrentTab == 3)
            InsertTradeItem(row, true);
    }
    // Has to come before the deletes and before the page is destroyed, or the records now owned by
    // rows would be freed a second time.
    reply.TradeUpdateList.ReleaseAll();
    for (CTradeUpdateItem* record : discarded)
        delete record;
    if (last && CurrentTab == 3) {
        ApplySavedSort();
        PostMessage(StretchMessage);
    }
    EndBulk(false);
    UpdateStatusCounts();
    return result;
}

// Offers the rows already in the current tab's store, without asking the cache or the server. It
// does not empty the list itself. On the two tabs of today's orders it also weeds out rows that
// have no usable record id.
void CSingleMonitorView::RefillList()
{
    BeginBulk();
    int offered = 0;
    switch (CurrentTab) {
    case 0:
    case 1:
        for (auto it = TodayOrders.begin(); it != TodayOrders.end();) {
            CTmOrderRow* row = it->second.get();
            // An order that never got a record id is dropped; a leg leaves
            // its batch's list before its row goes.
            if (row->Record == nullptr || row->Record->RecordId <= 0) {
                // The batch id is read from the record, so the unlinking has to happen while both
                // row and record are at hand.
                if (row->Record != nullptr)
                    UnlinkLeg(TodayLegs, row->Record->BatchId, row);
                RemoveOrderItem(row);
                // Erasing gives the next position, which is why this path skips the increment at
                // the end of the loop.
                it = TodayOrders.erase(it);
                continue;
            }
            // Legs are passed over, and tab 1 takes open orders only.
            if (!IsLeg(*row->Record) && (CurrentTab == 0 || IsOpenOrderRow(row))) {
                InsertOrderItem(row, true);
                ProgressStep(++offered);
            }
            ++it;
        }
        break;
    case 2:
    case 3:
        // Both stores have the same type, so the choice binds to the store itself and nothing is
        // copied.
        for (auto& [key, row] : CurrentTab == 2 ? TodayTrades : PriorTrades) {
            InsertTradeItem(row.get(), true);
            ProgressStep(++offered);
        }
        break;
    case 4:
        for (auto& [key, row] : PriorOrders)
            if (row->Record != nullptr && !IsLeg(*row->Record)) {
                InsertOrderItem(row.get(), true);
                ProgressStep(++offered);
            }
        break;
    default: break;
    }
    EndBulk(true);
    ApplySavedSort();
}

// The leg lists go before the rows they point at. Today's records are not freed, as the cache owns
// them, while the two prior date calls free theirs.
void CSingleMonitorView::ClearRowStores()
{
    ClearLegsMap(TodayLegs);
    TodayOrders.clear();
    TodayTrades.clear();
    ClearPriorOrderRows();
    ClearPriorTradeRows();
}

// The rows hold bare record pointers, so clearing the map alone would leak the records. List items
// still pointing at these rows would dangle, which is why RequestPriorOrders and OnPriorDate empty
// the list first.
void CSingleMonitorView::ClearPriorOrderRows()
{
    ClearLegsMap(PriorLegs);
    for (auto& [key, row] : PriorOrders)
        delete row->Record;
    PriorOrders.clear();
}

void CSingleMonitorView::ClearPriorTradeRows()
{
    // A record already freed by DetachRecords is null here, and deleting null does nothing.
    for (auto& [key, row] : PriorTrades)
        delete row->Record;
    PriorTrades.clear();
}

// Cuts all rows off from their records but keeps the rows, so the list items stay valid. From then
// on a row's record can be null, which is why it is tested throughout before use.
void CSingleMonitorView::DetachRecords()
{
    // Prior-date rows own their records: freed here, not only forgotten.
    for (auto& [key, row] : PriorOrders) {
        delete row->Record;
        row->Record = nullptr;
    }
    for (auto& [key, row] : PriorTrades) {
        delete row->Record;
        row->Record = nullptr;
    }
    // Today's records are only forgotten, as they belong to the cache.
    for (auto& [key, row] : TodayOrders)
        row->Record = nullptr;
    for (auto& [key, row] : TodayTrades)
        row->Record = nullptr;
    if (GetSafeHwnd() != nullptr)
        List().Invalidate(FALSE);
}

// ------------------------------------------------------------ the counts

void CSingleMonitorView::UpdateStatusCounts()
{
    ++StatusRefreshes;
    if (Frame == nullptr || Frame->StatusBar.GetSafeHwnd() == nullptr || GetSafeHwnd() == nullptr)
        return;
    const int items = List().GetItemCount();
    int second = 0;
    // One walk serves two figures: the shares still open, or the number of orders with any left.
    // Two listed orders with 300 and 0 left give 300 shares or 1 order.
    const auto openOrders = [](const RowStore<CTmOrderRow>& rows, bool shares) {
        int sum = 0;
        for (const auto& [key, row] : rows) {
            // Rows held back by the filter do not count, and neither do the legs of a spread.
            if (!row->Shown || row->Record == nullptr || IsLeg(*row->Record))
                continue;
            if (shares)
                sum += row->Record->LvsQty;
            else if (row->Record->LvsQty > 0)
                ++sum;
        }
        return sum;
    };
    const auto shares = [](const RowStore<CTmTradeRow>& rows) {
        int sum = 0;
        for (const auto& [key, row] : rows)
            if (row->Shown && row->Record != nullptr)
                sum += row->Record->Qty;
        return sum;
    };
    CString other;
    const auto format = [](LPCTSTR pattern, int value) {
        CString text;
        text.Format(pattern, FormatQty(value, true, false).GetString());
        return text;
    };
    switch (CurrentTab) {
    case 0:
    case 4:
        second = openOrders(CurrentTab == 0 ? TodayOrders : PriorOrders, false);
        other = format(_T("%s Open Orders"), second);
        break;
    case 1:
        other = format(_T("%s Open Shares"), openOrders(TodayOrders, true));
        break;
    // Tabs 2 and 3, the trades, whose quantities are summed over the listed rows.
    default:
        other = format(_T("%s Shares"), shares(CurrentTab == 2 ? TodayTrades : PriorTrades));
        break;
    }
    Frame->StatusBar.SetPaneText(1, ItemCountText(items));
    Frame->StatusBar.SetPaneText(2, other);
    Frame->Invalidate(FALSE);
    // Paints at once, so the new figures show even if the message loop is not reached for a while.
    Frame->UpdateWindow();
}

// ------------------------------------------------------------- the list

bool CSingleMonitorView::IsOpenOrderRow(const CTmOrderRow* row)
{
    // True also tells the caller that the row and its record exist, so callers go on to read the
    // record without a further test.
    return row != nullptr && row->Record != nullptr && row->Record->LvsQty > 0;
}

bool CSingleMonitorView::HasLimitPrice(const CTmOrderRow* row)
{
    if (row == nullptr || row->Record == nullptr)
        return false;
    switch (row->Record->PriceType) {
    case 5: case 6: case 7: case 9: case 11: case 28: return true;
    default: return false;
    }
}

// Does nothing for a row that the filter or the tab's own settings refuse, so callers need not
// test first. In a list of 40 a bulk or live sorted row goes to index 40, a single new one to the
// top at 0, and a given position of 7 overrides both.
void CSingleMonitorView::InsertOrderItem(CTmOrderRow* row, bool bulk, int position)
{
    if (row == nullptr || GetSafeHwnd() == nullptr || !Filter.MatchOrderRow(*row) || !IsOrderRowShown(*row))
        return;
    CListCtrl& list = List();
    int index = bulk || Settings.LiveSort ? list.GetItemCount() : 0;
    if (position >= 0)
        index = position;
    // With the callback text the list asks for each cell as it needs it, and it keeps the row's
    // address, so the row must live as long as its item.
    const int item = list.InsertItem(LVIF_TEXT | LVIF_PARAM, index, LPSTR_TEXTCALLBACK, 0, 0, 0, ItemData(row));
    // The index is a starting guess for FindItem, since later inserts, deletes and sorts can move
    // the item.
    row->ItemHint = CTmItemHint{.Item = item};
}

void CSingleMonitorView::InsertTradeItem(CTmTradeRow* row, bool bulk)
{
    if (row == nullptr || GetSafeHwnd() == nullptr || !Filter.MatchTradeRow(*row) || !IsTradeRowShown(*row))
        return;
    CListCtrl& list = List();
    const int index = bulk || Settings.LiveSort ? list.GetItemCount() : 0;
    const int item = list.InsertItem(LVIF_TEXT | LVIF_PARAM, index, LPSTR_TEXTCALLBACK, 0, 0, 0, ItemData(row));
    row->ItemHint = CTmItemHint{.Item = item};
}

// Finds a row's item, or -1, trying the hint before any search. While ItemChanges still equals the
// hint's count the index is taken as it is; otherwise the item there must hold this row. If a row
// is inserted above item 12, the count differs, item 12 holds another row, and the search finds 13
// and renews the hint.
int CSingleMonitorView::FindItem(const void* row, bool visibleOnly, CTmItemHint* hint) const
{
    if (GetSafeHwnd() == nullptr)
        return -1;
    CListCtrl& list = List();
    const auto data = static_cast<DWORD_PTR>(ItemData(row));
    const std::uint64_t changes = ItemChanges;
    if (hint != nullptr && hint->Item >= 0 && row != nullptr
        && (hint->Changes == changes || list.GetItemData(hint->Item) == data)) {
        // If the count moved during the lookup itself, 0 is stored so that the index is not taken
        // as confirmed for the new state.
        hint->Changes = ItemChanges == changes ? changes : 0;
        // In view: from the top row to the one the page cuts.
        return !visibleOnly || list.IsItemVisible(hint->Item) ? hint->Item : -1;
    }
    int found = -1;
    // The full search covers the whole list, while a caller that only wants to repaint needs no
    // more than the rows on screen.
    if (!visibleOnly) {
        LVFINDINFO find{};
        find.flags = LVFI_PARAM;
        find.lParam = ItemData(row);
        found = list.FindItem(&find);
    } else {
        const int top = list.GetTopIndex();
        // One more than a page, for the row cut off at the bottom: from top row 10 with 20 to a
        // page, items 10 to 30 are looked at.
        const int last = std::min(list.GetItemCount(), top + list.GetCountPerPage() + 1);
        for (int i = std::max(top, 0); i < last && found < 0; ++i)
            if (list.GetItemData(i) == data)
                found = i;
    }
    if (hint != nullptr && found >= 0)
        *hint = CTmItemHint{found, ItemChanges == changes ? changes : 0};
    return found;
}

void CSingleMonitorView::DeleteItemAt(int index)
{
    CListCtrl& list = List();
    list.DeleteItem(index);
    list.Invalidate(FALSE);
    list.UpdateWindow();
}

// Leaves the row in its store and does not clear Shown; callers that keep the row do that
// themselves.
void CSingleMonitorView::RemoveOrderItem(CTmOrderRow* row)
{
    if (!IsOrderTab())
        return;
    if (const int index = FindItem(row, false); index >= 0) {
        // An open spread takes its legs out of the list with it.
        if (row != nullptr && row->Expanded) {
            // Done while the spread still has its item. The index is used again for the delete, so
            // the collapse must not move the spread's own item.
            CollapseSpread(index);
            row->Expanded = false;
        }
        DeleteItemAt(index);
    }
}

void CSingleMonitorView::RemoveTradeItem(CTmTradeRow* row)
{
    if (!IsTradeTab())
        return;
    if (const int index = FindItem(row, false); index >= 0)
        DeleteItemAt(index);
}

// Rows out of view are ignored, since their text is asked for afresh when they scroll in.
void CSingleMonitorView::RepaintOrderRow(CTmOrderRow* row)
{
    if (!IsOrderTab())
        return;
    if (const int index = FindItem(row, true); index >= 0) {
        CRect bounds;
        if (List().GetItemRect(index, &bounds, LVIR_BOUNDS))
            List().InvalidateRect(&bounds, FALSE);
    }
}

void CSingleMonitorView::RepaintTradeRow(CTmTradeRow* row)
{
    if (!IsTradeTab())
        return;
    if (const int index = FindItem(row, true); index >= 0) {
        CRect bounds;
        if (List().GetItemRect(index, &bounds, LVIR_BOUNDS))
            List().InvalidateRect(&bounds, FALSE);
    }
}

// Brings one row in line with the filter after a change: a listed row that no longer passes is
// taken out, an unlisted one is offered. Legs are not handled here, since they come and go with
// their spread.
void CSingleMonitorView::RecheckOrderRow(CTmOrderRow* row)
{
    if (!IsOrderTab() || row == nullptr || (row->Record != nullptr && IsLeg(*row->Record)))
        return;
    if (row->Shown) {
        const bool passes = Filter.MatchOrderRow(*row) && IsOrderRowShown(*row);
        if (!passes) {
            RemoveOrderItem(row);
            // Without this the row would still be counted in the status bar and would never be
            // offered again.
            row->Shown = false;
        }
        return;
    }
    // The first eight characters of the time are the date, so an order time that starts with
    // 20240315 belongs to the date 20240315. A row of another date, or one without a record, is
    // not offered.
    if (CurrentTab == 4
        && (row->Record == nullptr || CString(row->Record->OrderTime).Left(8) != PriorOrderDate))
        return;
    // Open Orders lists open orders only; its own upkeep offers them.
    if (CurrentTab == 1 && !IsOpenOrderRow(row))
        return;
    // No filter test is needed here, as InsertOrderItem makes it.
    InsertOrderItem(row, false);
}

// The same check for a trade, with no legs or open state to consider.
void CSingleMonitorView::RecheckTradeRow(CTmTradeRow* row)
{
    if (!IsTradeTab() || row == nullptr)
        return;
    if (row->Shown) {
        if (!(Filter.MatchTradeRow(*row) && IsTradeRowShown(*row))) {
            RemoveTradeItem(row);
            row->Shown = false;
        }
        return;
    }
    // Keeps out trades whose date is not the one the tab now shows.
    if (CurrentTab == 3
        && (row->Record == nullptr || CString(row->Record->TradeTime).Left(8) != PriorTradeDate))
        return;
    InsertTradeItem(row, false);
}

// Acts only when an order crosses between open and closed while tab 1 is up. Going from 300 left
// to 0 removes the item and from 0 to 200 offers it, but a partial fill from 300 to 100 changes
// nothing here.
void CSingleMonitorView::UpdateOpenOrdersItem(CTmOrderRow* row)
{
    if (CurrentTab != 1 || row == nullptr || row->Record == nullptr || IsLeg(*row->Record))
        return;
    const bool open = IsOpenOrderRow(row);
    if (row->Shown && !open) {
        RemoveOrderItem(row);
        row->Shown = false;
    } else if (!row->Shown && open) {
        InsertOrderItem(row, false);
    }
}
