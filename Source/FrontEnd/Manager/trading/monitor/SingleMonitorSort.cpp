// Sorting the list: header clicks, whole sorts and the ordered placing of
// one updated row.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Gui/CommCtrl.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Header clicks on these columns never sort.
bool IsUnsortable(int id) { return id == 28 || id == 201 || id == 202 || id == 84; }

// The list's own sort gets each item's rank, which the view worked out.
struct RankedSort {
    const std::vector<int>* Ranks;
    const std::vector<LPARAM>* Data;
};

int CALLBACK CompareByRank(LPARAM a, LPARAM b, LPARAM sort)
{
    const auto& ranked = *reinterpret_cast<const RankedSort*>(sort);
    const auto rankOf = [&](LPARAM data) {
        const auto found = std::lower_bound(ranked.Data->begin(), ranked.Data->end(), data);
        return (*ranked.Ranks)[static_cast<std::size_t>(found - ranked.Data->begin())];
    };
    const int ra = rankOf(a), rb = rankOf(b);
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
}

TmSortKey KeyOf(LPARAM data, bool orderTab, int id, const TmCellContext& cells)
{
    if (data == 0)
        return {};
    return orderTab ? OrderSortKey(*reinterpret_cast<const CTmOrderRow*>(data), id, cells)
                    : TradeSortKey(*reinterpret_cast<const CTmTradeRow*>(data), id, cells);
}

} // namespace

TmSortContext CSingleMonitorView::SortContext() const
{
    TmSortContext context;
    context.ColumnId = GetColumnId(SortColumn);
    context.Ascending = SortAscending;
    context.Tab = CurrentTab;
    context.AbbrevSide = Settings.AbbrevSide;
    return context;
}

void CSingleMonitorView::OnHeaderItemClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    SortByColumn(reinterpret_cast<NMHEADER*>(pNMHDR)->iItem);
}

void CSingleMonitorView::SortByColumn(int position)
{
    const int id = GetColumnId(position);
    if (position < 0 || position == FillerPosition || id <= 0 || IsUnsortable(id))
        return;
    SortAscending = position != SortColumn ? true : !SortAscending;
    SortColumn = position;
    if (Header.GetSafeHwnd() != nullptr) {
        Header.SetSortCol(SortColumn);
        Header.SetSortUp(SortAscending);
        Header.Invalidate(FALSE);
    }
    SaveSortState();
    SortRows(SortColumn, SortAscending);
}

void CSingleMonitorView::SortRows(int position, bool ascending)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    RemoveAllLegRows();
    CListCtrl& list = List();
    const int count = list.GetItemCount();
    const int id = GetColumnId(position);
    if (count < 2 || id <= 0)
        return;
    const TmCellContext cells = CellContext();
    const bool orderTab = IsOrderTab();
    struct Entry {
        LPARAM Data;
        TmSortKey Key;
    };
    std::vector<Entry> entries(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Entry& entry = entries[static_cast<std::size_t>(i)];
        entry.Data = static_cast<LPARAM>(list.GetItemData(i));
        entry.Key = KeyOf(entry.Data, orderTab, id, cells);
    }
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        return CompareSortKeys(a.Key, b.Key, ascending) < 0;
    });
    // The rank of each item's data, found by a binary search in the list's
    // comparisons.
    std::vector<LPARAM> data(entries.size());
    std::vector<std::size_t> byData(entries.size());
    std::iota(byData.begin(), byData.end(), std::size_t{0});
    std::sort(byData.begin(), byData.end(),
              [&](std::size_t a, std::size_t b) { return entries[a].Data < entries[b].Data; });
    std::vector<int> ranks(entries.size());
    for (std::size_t i = 0; i < byData.size(); ++i) {
        data[i] = entries[byData[i]].Data;
        ranks[i] = static_cast<int>(byData[i]);
    }
    RankedSort sort{&ranks, &data};
    list.SortItems(&CompareByRank, reinterpret_cast<DWORD_PTR>(&sort));
    list.Invalidate(TRUE);
}

void CSingleMonitorView::PlaceRowInOrder(const void* row)
{
    if (!Settings.LiveSort || SortColumn < 0 || row == nullptr || GetSafeHwnd() == nullptr)
        return;
    const int id = GetColumnId(SortColumn);
    if (id <= 0)
        return;
    if (IsOrderTab() && !(CurrentTab == 4 ? PriorLegs : TodayLegs).empty()) {
        for (int i = List().GetItemCount() - 1; i >= 0; --i) {
            const auto* listed = reinterpret_cast<const CTmOrderRow*>(List().GetItemData(i));
            if (listed != nullptr && listed->Record != nullptr && (listed->Record->OrderFlags2 & 0x10) != 0) {
                SortRows(SortColumn, SortAscending);
                return;
            }
        }
    }
    CListCtrl& list = List();
    const int from = FindItem(row, false);
    if (from < 0)
        return;
    const TmCellContext cells = CellContext();
    const bool orderTab = IsOrderTab();
    const TmSortKey key = KeyOf(reinterpret_cast<LPARAM>(row), orderTab, id, cells);
    // The other items are in order: the first one that sorts after the row
    // (by a binary search that skips the row's own item).
    const int count = list.GetItemCount();
    int low = 0, high = count - 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const int probe = middle < from ? middle : middle + 1;
        const TmSortKey other = KeyOf(static_cast<LPARAM>(list.GetItemData(probe)), orderTab, id, cells);
        if (CompareSortKeys(key, other, SortAscending) < 0)
            high = middle;
        else
            low = middle + 1;
    }
    const int to = low;
    if (to == from)
        return;
    const UINT state = list.GetItemState(from, LVIS_SELECTED | LVIS_FOCUSED);
    const bool marked = list.GetSelectionMark() == from;
    // Taking the item away must not clear the row's shown flag.
    const LPARAM data = static_cast<LPARAM>(list.GetItemData(from));
    list.SetItemData(from, 0);
    list.DeleteItem(from);
    const int placed = list.InsertItem(LVIF_TEXT | LVIF_PARAM, to, LPSTR_TEXTCALLBACK, 0, 0, 0, data);
    if (placed >= 0) {
        list.SetItemState(placed, state, LVIS_SELECTED | LVIS_FOCUSED);
        if (marked)
            list.SetSelectionMark(placed);
    }
    list.Invalidate(FALSE);
}
