// Sorting rows by a compare function the owner supplies (the grid knows no
// column types). A header click only records the column and direction and
// tells the owner (LVN_COLUMNCLICK), which sorts with its own function.
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"

#include <algorithm>
#include <utility>
#include <vector>

BOOL CGridCtrl::SortItems(int nCol, BOOL bAscending, LPARAM)
{
    SetSortColumn(nCol);
    SortAscending = bAscending;
    ResetSelectedRange();
    SetFocusCell(-1, -1);
    if (CompareFunction == nullptr)
        return FALSE;
    SendMessageToParent(0, nCol, static_cast<int>(LVN_COLUMNCLICK));
    return TRUE;
}

BOOL CGridCtrl::SortItems(PFNLVCOMPARE pfnCompare, int nCol, BOOL bAscending, LPARAM)
{
    return SortItems(pfnCompare, SortColumn, bAscending, static_cast<LPARAM>(nCol), FixedRowCount, -1);
}

BOOL CGridCtrl::SortItems(PFNLVCOMPARE pfnCompare, int nCol, BOOL bAscending, LPARAM data, int low, int high)
{
    if (pfnCompare == nullptr || nCol < 0 || nCol >= ColumnCount)
        return FALSE;
    if (high == -1)
        high = RowCount - 1;
    low = std::max(low, 0);
    high = std::min(high, RowCount - 1);
    if (low >= high)
        return FALSE;

    // The focus follows its cell; in virtual mode no cell moves.
    CGridCellBase* focused = !VirtualMode && IsValid(FocusCell) && FocusCell.row >= low && FocusCell.row <= high
        ? RowArray[static_cast<std::size_t>(FocusCell.row)][static_cast<std::size_t>(FocusCell.col)]
        : nullptr;
    SortRows(pfnCompare, nCol, bAscending != FALSE, data, low, high);
    if (!VirtualMode)
        RebuildSelectionAfterSort(low, high, focused);
    return TRUE;
}

namespace {

// Quicksort of the places low to high by the cells cellAt(place) gives, the
// pivot being the middle place's cell object itself (it keeps being the
// pivot when it moves). Places that compare equal are never exchanged. The
// smaller part recurses and the larger is looped over, so the depth stays
// below log2 of the places.
template <class CellAt, class Exchange>
void QuickSortPlaces(PFNLVCOMPARE compare, int sign, LPARAM data, int low, int high, const CellAt& cellAt,
                     const Exchange& exchange)
{
    while (low < high) {
        const LPARAM pivot = cellAt((low + high) / 2);
        int lo = low;
        int hi = high;
        while (lo <= hi) {
            while (lo < high && sign * compare(cellAt(lo), pivot, data) < 0)
                ++lo;
            while (hi > low && sign * compare(cellAt(hi), pivot, data) > 0)
                --hi;
            if (lo <= hi) {
                if (compare(cellAt(lo), cellAt(hi), data) != 0)
                    exchange(lo, hi);
                ++lo;
                --hi;
            }
        }
        if (hi - low < high - lo) {
            if (low < hi)
                QuickSortPlaces(compare, sign, data, low, hi, cellAt, exchange);
            low = lo;
        } else {
            if (lo < high)
                QuickSortPlaces(compare, sign, data, lo, high, cellAt, exchange);
            high = hi;
        }
    }
}

} // namespace

// The rows sorted on the cell of column col. In virtual mode the rows (their
// heights) are exchanged as the sort goes; otherwise the column's cells are
// sorted in a vector of their own, with the rows they came from, and the
// rows then moved once: the same steps, so the same order.
void CGridCtrl::SortRows(PFNLVCOMPARE compare, int col, bool ascending, LPARAM data, int low, int high)
{
    const int sign = ascending ? 1 : -1;
    if (VirtualMode) {
        QuickSortPlaces(
            compare, sign, data, low, high, [this, col](int row) { return reinterpret_cast<LPARAM>(GetCell(row, col)); },
            [this](int a, int b) { SwapRows(a, b); });
        return;
    }
    const auto count = static_cast<std::size_t>(high - low + 1);
    std::vector<LPARAM> cells(count);
    std::vector<int> order(count);
    for (std::size_t i = 0; i < count; ++i) {
        order[i] = low + static_cast<int>(i);
        cells[i] = reinterpret_cast<LPARAM>(RowArray[static_cast<std::size_t>(order[i])][static_cast<std::size_t>(col)]);
    }
    // The partitions walk the places from both ends: the cells a few places
    // on either side are asked for early (they lie anywhere in memory).
    const int last = high - low;
    QuickSortPlaces(
        compare, sign, data, 0, last,
        [&cells, last](int i) {
            constexpr int Ahead = 6;
            if (i + Ahead <= last)
                __builtin_prefetch(reinterpret_cast<const void*>(cells[static_cast<std::size_t>(i + Ahead)]));
            if (i >= Ahead)
                __builtin_prefetch(reinterpret_cast<const void*>(cells[static_cast<std::size_t>(i - Ahead)]));
            return cells[static_cast<std::size_t>(i)];
        },
        [&cells, &order](int a, int b) {
            std::swap(cells[static_cast<std::size_t>(a)], cells[static_cast<std::size_t>(b)]);
            std::swap(order[static_cast<std::size_t>(a)], order[static_cast<std::size_t>(b)]);
        });
    // The rows move once. The selection and the focus are the sort's to put
    // back after (from the cells' own bits); a focus on no cell stays.
    const CCellID focus = FocusCell;
    ReorderRows(low, order);
    FocusCell = focus;
}

BOOL CGridCtrl::ReorderRows(int low, const std::vector<int>& order)
{
    const int count = static_cast<int>(order.size());
    if (VirtualMode || low < 0 || low + count > RowCount)
        return FALSE;
    // Where each row of the span goes.
    std::vector<int> target(static_cast<std::size_t>(count), -1);
    for (int i = 0; i < count; ++i) {
        const int from = order[static_cast<std::size_t>(i)] - low;
        if (from < 0 || from >= count || target[static_cast<std::size_t>(from)] >= 0)
            return FALSE;
        target[static_cast<std::size_t>(from)] = low + i;
    }
    std::vector<Row> rows(static_cast<std::size_t>(count));
    std::vector<int> heights(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int from = order[static_cast<std::size_t>(i)];
        rows[static_cast<std::size_t>(i)] = std::move(RowArray[static_cast<std::size_t>(from)]);
        heights[static_cast<std::size_t>(i)] = RowHeights[from];
    }
    for (int i = 0; i < count; ++i) {
        const int row = low + i;
        RowArray[static_cast<std::size_t>(row)] = std::move(rows[static_cast<std::size_t>(i)]);
        if (RowHeights[row] != heights[static_cast<std::size_t>(i)])
            RowHeights.Set(row, heights[static_cast<std::size_t>(i)]);
    }
    // The cells are not visited: a cell is told its place when it draws.
    // The selected cells carried their bits; the map and the focus follow.
    if (!SelectionMap.empty()) {
        decltype(SelectionMap) moved;
        for (const auto& [key, cell] : SelectionMap) {
            CCellID at = cell;
            if (at.row >= low && at.row < low + count)
                at.row = target[static_cast<std::size_t>(at.row - low)];
            moved.emplace(SelectionKey(at.row, at.col), at);
        }
        SelectionMap.swap(moved);
    }
    if (IsValid(FocusCell) && FocusCell.row >= low && FocusCell.row < low + count)
        FocusCell.row = target[static_cast<std::size_t>(FocusCell.row - low)];
    return TRUE;
}

void CGridCtrl::SwapRows(int a, int b)
{
    const int height = RowHeights[a];
    RowHeights.Set(a, RowHeights[b]);
    RowHeights.Set(b, height);
    if (VirtualMode)
        return;
    Row& rowA = RowArray[static_cast<std::size_t>(a)];
    Row& rowB = RowArray[static_cast<std::size_t>(b)];
    std::swap(rowA, rowB);
    for (int col = 0; col < ColumnCount; ++col) {
        if (CGridCellBase* cell = rowA[static_cast<std::size_t>(col)])
            cell->SetCoords(a, col);
        if (CGridCellBase* cell = rowB[static_cast<std::size_t>(col)])
            cell->SetCoords(b, col);
    }
}

// The cells carried their selected and focused bits to their new rows; the
// selection map and the focus cell follow them.
void CGridCtrl::RebuildSelectionAfterSort(int low, int high, CGridCellBase* focused)
{
    for (auto it = SelectionMap.begin(); it != SelectionMap.end();)
        it = it->second.row >= low && it->second.row <= high ? SelectionMap.erase(it) : std::next(it);
    for (int row = low; row <= high; ++row) {
        const Row& cells = RowArray[static_cast<std::size_t>(row)];
        for (int col = 0; col < ColumnCount; ++col) {
            const CGridCellBase* cell = cells[static_cast<std::size_t>(col)];
            if (cell == nullptr)
                continue;
            if (cell->GetState() & CellSelected)
                SelectionMap.emplace(SelectionKey(row, col), CCellID(row, col));
            if (cell == focused)
                FocusCell = CCellID(row, col);
        }
    }
}
