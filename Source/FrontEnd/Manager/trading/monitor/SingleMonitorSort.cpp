// Sorting the list: header clicks, whole sorts and the ordered placing of
// one updated row.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Manager/trading/monitor/TmColumns.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/ListOrder.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace {

// The list's own sort (stable) compares the items by the ranks the view
// worked out: it hands over the indexes the items had when the sort began
// (for ranks that are not dense).
int CALLBACK CompareByRank(LPARAM a, LPARAM b, LPARAM ranks)
{
    const auto& rank = *reinterpret_cast<const std::vector<int>*>(ranks);
    const int ra = rank[static_cast<std::size_t>(a)], rb = rank[static_cast<std::size_t>(b)];
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
}

// The hint of a listed row (an order row on the order tabs).
CTmItemHint* HintOf(const void* row, bool orderTab)
{
    return orderTab ? &static_cast<const CTmOrderRow*>(row)->ItemHint : &static_cast<const CTmTradeRow*>(row)->ItemHint;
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
    if (position < 0 || position == FillerPosition || id <= 0 || IsTmMarkColumn(id))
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
    TmSortContext context = SortContext();
    context.ColumnId = id;
    context.Ascending = ascending;
    context.Cells = &cells;
    const std::vector<LPARAM> data = ListItemsData(list);
    if (static_cast<int>(data.size()) != count)
        return;
    std::vector<const void*> rows(data.size());
    for (std::size_t i = 0; i < data.size(); ++i)
        rows[i] = reinterpret_cast<const void*>(data[i]);
    const std::vector<int> ranks = TmSortRanks(rows, context);
    EraseDone = false;
    // The ranks are dense (from 0, none above the count of rows): the
    // stable sort by them places each row after the rows ranked before it
    // and its equals before it, counted.
    const auto [lowest, highest] = std::minmax_element(ranks.begin(), ranks.end());
    if (*lowest < 0 || *highest > count) {
        list.SortItemsEx(&CompareByRank, reinterpret_cast<DWORD_PTR>(&ranks));
        list.Invalidate(TRUE);
        return;
    }
    std::vector<int> next(static_cast<std::size_t>(*highest) + 2, 0);
    for (const int rank : ranks)
        ++next[static_cast<std::size_t>(rank) + 1];
    for (std::size_t r = 1; r < next.size(); ++r)
        next[r] += next[r - 1];
    std::vector<int> order(rows.size());
    const bool orderTab = IsOrderTab();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int place = next[static_cast<std::size_t>(ranks[i])]++;
        order[static_cast<std::size_t>(place)] = static_cast<int>(i);
        if (rows[i] != nullptr)
            *HintOf(rows[i], orderTab) = CTmItemHint{.Item = place};
    }
    ReorderListItems(list, order);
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
    const TmCellContext cells = CellContext();
    const bool orderTab = IsOrderTab();
    const TmSortKey key = KeyOf(reinterpret_cast<LPARAM>(row), orderTab, id, cells);
    const auto keyAt = [&](int index) {
        return KeyOf(static_cast<LPARAM>(list.GetItemData(index)), orderTab, id, cells);
    };
    // Most updates leave the key as it was: the row's item, found through
    // its hint, then sorts between its neighbours and stays where it is
    // (the three items read at once).
    const auto dataVsKey = [&](LPARAM data) {
        if (orderTab && data != 0)
            return CompareOrderRowWithKey(*reinterpret_cast<const CTmOrderRow*>(data), id, cells, key, SortAscending);
        return CompareSortKeys(KeyOf(data, orderTab, id, cells), key, SortAscending);
    };
    if (const int hint = HintOf(row, orderTab)->Item; hint >= 0) {
        std::array<LPARAM, 3> near{};
        const auto read = static_cast<std::size_t>(
            ListItemsData(list, hint > 0 ? hint - 1 : 0, std::span(near).first(hint > 0 ? 3 : 2)));
        const std::size_t self = hint > 0 ? 1 : 0;
        if (read > self && near[self] == reinterpret_cast<LPARAM>(row)
            && (self == 0 || dataVsKey(near[0]) <= 0) && (read == self + 1 || dataVsKey(near[self + 1]) >= 0))
            return;
    }
    const int count = list.GetItemCount();
    const int from = FindItem(row, false, HintOf(row, orderTab));
    if (from < 0)
        return;
    const auto neighbourVsKey = [&](int index) { return dataVsKey(static_cast<LPARAM>(list.GetItemData(index))); };
    if ((from == 0 || neighbourVsKey(from - 1) <= 0) && (from == count - 1 || neighbourVsKey(from + 1) >= 0))
        return;
    // The other items are in order: the first one that sorts after the row
    // (by a binary search that skips the row's own item).
    int low = 0, high = count - 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const int probe = middle < from ? middle : middle + 1;
        if (CompareSortKeys(key, keyAt(probe), SortAscending) < 0)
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
    *HintOf(row, orderTab) = CTmItemHint{.Item = placed};
    if (placed >= 0) {
        list.SetItemState(placed, state, LVIS_SELECTED | LVIS_FOCUSED);
        if (marked)
            list.SetSelectionMark(placed);
    }
    list.Invalidate(FALSE);
}
