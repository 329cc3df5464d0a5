/*
 * Drives the selection of a CGridCtrl through its public calls and compares the outcome with lists
 * of row and column pairs. Selected reads the selection back in sorted order, and Block and Plus
 * build the expected lists in the same order, so plain vector equality is enough.
 * ExpectMapAndBitsAgree then holds that list against the state bit of each cell. The first test
 * runs a table of operations, each on a fresh grid; the other two cover the bounding range, saved
 * rows and rows far apart.
 */
#include "GridTestSupport.h"

#include <algorithm>

namespace {

std::vector<std::pair<int, int>> Selected(const CGridCtrl& grid)
{
    std::vector<std::pair<int, int>> cells;
    for (const CCellID& cell : grid.GetSelectedCells())
        cells.emplace_back(cell.row, cell.col);
    std::sort(cells.begin(), cells.end());
    return cells;
}

// Both bounds are inclusive and the pairs come out row by row, so the list is already sorted:
// Block(5, 5, 6, 5) gives (5,5) and (6,5).
std::vector<std::pair<int, int>> Block(int minRow, int minCol, int maxRow, int maxCol)
{
    std::vector<std::pair<int, int>> cells;
    for (int row = minRow; row <= maxRow; ++row)
        for (int col = minCol; col <= maxCol; ++col)
            cells.emplace_back(row, col);
    return cells;
}

// Duplicates stay in the result, so the two lists must not overlap, or a cell would be expected
// twice.
std::vector<std::pair<int, int>> Plus(std::vector<std::pair<int, int>> a, const std::vector<std::pair<int, int>>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    return a;
}

// Every cell's selected bit says what the selection map says.
void ExpectMapAndBitsAgree(const CGridCtrl& grid)
{
    const auto cells = Selected(grid);
    for (int row = 0; row < grid.GetRowCount(); ++row)
        for (int col = 0; col < grid.GetColumnCount(); ++col) {
            const bool inMap = std::binary_search(cells.begin(), cells.end(), std::make_pair(row, col));
            EXPECT_EQ(inMap, (grid.GetItemState(row, col) & CellSelected) != 0) << row << "," << col;
        }
    EXPECT_EQ(static_cast<int>(cells.size()), grid.GetSelectedCount());
}

} // namespace

// 10 rows and 6 columns, one of each fixed.
TEST_F(GridTest, SelectionsAreExactlyTheirRanges)
{
    struct Case {
        const char* what;
        std::function<void(CGridCtrl&)> op;
        // Compared as it stands with what Selected returns, so it must be written in row, then
        // column order.
        std::vector<std::pair<int, int>> want;
    };
    const Case cases[] = {
        {"a range is held off the fixed cells", [](CGridCtrl& g) { g.SetSelectedRange(0, 0, 3, 3); },
            Block(1, 1, 3, 3)},
        {"a range past the last row selects nothing and clears",
            [](CGridCtrl& g) {
                g.SetSelectedRange(1, 1, 2, 2);
                // Rows end at 9, so 5 to 10 is refused whole instead of being cut to 5 to 9. The
                // selection made before it is what shows the clearing.
                g.SetSelectedRange(5, 1, 10, 2);
            },
            {}},
        {"negative bounds clear everything",
            [](CGridCtrl& g) {
                g.SetSelectedRange(1, 1, 2, 2);
                g.SetSelectedRange(-1, -1, -1, -1);
            },
            {}},
        {"deselecting takes only the range",
            [](CGridCtrl& g) {
                g.SetSelectedRange(1, 1, 4, 4);
                // The trailing FALSE pair turns the call into a deselection: 16 cells less the
                // inner 4 leave 12.
                g.SetSelectedRange(2, 2, 3, 3, FALSE, FALSE);
            },
            {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 4}, {3, 1}, {3, 4}, {4, 1}, {4, 2}, {4, 3}, {4, 4}}},
        {"a new range replaces the old",
            [](CGridCtrl& g) {
                g.SetSelectedRange(1, 1, 2, 2);
                g.SetSelectedRange(5, 5, 6, 5);
            },
            Block(5, 5, 6, 5)},
        {"select all takes every non-fixed cell", [](CGridCtrl& g) { g.SelectAllCells(); }, Block(1, 1, 9, 5)},
        {"select all does nothing with single-row selection",
            [](CGridCtrl& g) {
                g.SetSingleRowSelection(TRUE);
                g.SelectAllCells();
            },
            {}},
        {"a Ctrl-drag keeps what was selected before it",
            [](CGridCtrl& g) {
                g.SetSelectedRange(1, 1, 1, 1);
                // Called while only (1,1) is selected. The drag then runs from the anchor (3,3) to
                // (5,4), six cells, and the kept one makes seven.
                g.KeepSelection();
                g.SetSelectionStartCell(CCellID(3, 3));
                g.SelectCells(CCellID(4, 4));
                g.SelectCells(CCellID(5, 4));
            },
            Plus({{1, 1}}, Block(3, 3, 5, 4))},
        {"list mode with single-row selection keeps nothing",
            [](CGridCtrl& g) {
                g.SetListMode(TRUE);
                g.SetSingleRowSelection(TRUE);
                g.SetSelectedRange(1, 1, 1, 5);
                g.KeepSelection();
                g.SetSelectionStartCell(CCellID(1, 1));
                // Neither the kept row 1 nor row 2, between anchor and target, ends up selected.
                g.SelectRows(CCellID(3, 1));
            },
            Block(3, 1, 3, 5)},
        {"rows from the anchor", [](CGridCtrl& g) {
             g.SetSelectionStartCell(CCellID(2, 3));
             // The columns of anchor and target do not matter: rows 2 to 4 are taken over columns
             // 1 to 5.
             g.SelectRows(CCellID(4, 1));
         },
            Block(2, 1, 4, 5)},
        {"a fixed cell extends nothing", [](CGridCtrl& g) {
             g.SetSelectionStartCell(CCellID(2, 3));
             g.SelectCells(CCellID(0, 1));
         },
            {}},
        {"a virtual cell left outside the grid goes with the next selection",
            [](CGridCtrl& g) {
                g.SetVirtualMode(TRUE);
                g.SetRowCount(10);
                g.SetColumnCount(6);
                g.SetSelectedRange(8, 4, 9, 5);
                // Rows now end at 7, which leaves the selected rows 8 and 9 outside the grid.
                g.SetRowCount(8);
                g.SetColumnCount(5);
                g.SetSelectedRange(2, 2, 2, 2);
            },
            Block(2, 2, 2, 2)},
        {"selection switched off selects nothing",
            [](CGridCtrl& g) {
                g.EnableSelection(FALSE);
                g.SetSelectedRange(1, 1, 2, 2);
            },
            {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl& grid = MakeGrid(300, 200, 10, 6, 1, 1);
        c.op(grid);
        EXPECT_EQ(c.want, Selected(grid));
        ExpectMapAndBitsAgree(grid);
        // Destroys the grid, so the next case starts with no selection or mode left over. The
        // reference above is dead from here on.
        Grids.clear();
    }
}

TEST_F(GridTest, SelectionRangeAndSavedRows)
{
    CGridCtrl& grid = MakeGrid(300, 200, 10, 6, 1, 1);
    const CCellRange none = grid.GetSelectedCellRange();
    // With nothing selected the minimums are the row and column counts and the maximums are -1, so
    // each minimum exceeds its maximum.
    EXPECT_EQ(CCellRange(10, 6, -1, -1), none);
    grid.SetSelectedRange(3, 2, 5, 4);
    EXPECT_EQ(CCellRange(3, 2, 5, 4), grid.GetSelectedCellRange());

    // A row counts as selected by its column 0 cell alone.
    grid.SetSelectedRange(4, 1, 4, 5);
    // Column 0 is fixed and SetSelectedRange keeps off it, so the bit is set directly, with the
    // other state bits preserved. Row 4 has columns 1 to 5 selected but not column 0, and is not
    // saved.
    grid.SetItemState(2, 0, grid.GetItemState(2, 0) | CellSelected);
    grid.SetItemState(7, 0, grid.GetItemState(7, 0) | CellSelected);
    std::list<int> rows;
    grid.SaveSelectedRows(rows);
    EXPECT_EQ((std::list<int>{2, 7}), rows);
    // A row inserted above moves them down.
    grid.RestoreSelectedRows(rows, 1, FALSE);
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(grid.IsCellSelected(3, 5));
    EXPECT_TRUE(grid.IsCellSelected(8, 1));
    ExpectMapAndBitsAgree(grid);
}

TEST_F(GridTest, FarApartRowsAreSelectedApart)
{
    // 70,000 and 4,464 share their low 16 bits.
    CGridCtrl& grid = MakeGrid(300, 200, 0, 0, 0, 0);
    grid.SetVirtualMode(TRUE);
    grid.SetRowCount(80000);
    grid.SetColumnCount(3);
    grid.SetSelectedRange(70000, 1, 70000, 1);
    EXPECT_TRUE(grid.IsCellSelected(70000, 1));
    EXPECT_FALSE(grid.IsCellSelected(4464, 1));
    grid.SetSelectedRange(4464, 1, 4464, 1, FALSE, FALSE);
    EXPECT_TRUE(grid.IsCellSelected(70000, 1)) << "deselecting the other row leaves this one";
    grid.SetItemState(4464, 1, CellSelected);
    EXPECT_EQ(2, grid.GetSelectedCount());
    // The range is only the box around the two cells; the rows between them are not selected.
    const CCellRange range = grid.GetSelectedCellRange();
    EXPECT_EQ(4464, range.GetMinRow());
    EXPECT_EQ(70000, range.GetMaxRow());

    // The same with stored cells, where each cell also holds its bit.
    CGridCtrl& stored = MakeGrid(300, 200, 70001, 2, 0, 0);
    stored.SetSelectedRange(70000, 1, 70000, 1);
    stored.SetSelectedRange(4464, 1, 4464, 1, FALSE, FALSE);
    stored.SetItemState(4464, 1, CellSelected);
    EXPECT_EQ(2, stored.GetSelectedCount());
    stored.SetItemState(4464, 1, 0);
    EXPECT_EQ(1, stored.GetSelectedCount());
    EXPECT_TRUE(stored.IsCellSelected(70000, 1));
}
