/*
 * Sorts small and large grids through SortItems and header clicks, and checks that each row moves
 * as a whole. Grid marks every text row with its original number and a height of its own, so any
 * reordering can be read back with Column. CompareText counts its calls in g_compares, which Grid
 * resets, so a test can also tell whether a sort compared anything. Where texts are equal, the
 * resulting order is checked against a model quicksort.
 */
#include "GridTestSupport.h"

#include <algorithm>
#include <cwchar>
#include <random>
#include <utility>

namespace {

int g_compares = 0;

// The first two arguments arrive as pointers to cells, not as item data. The result is negative,
// zero or positive for ascending order, and the third argument is ignored.
int CompareText(LPARAM a, LPARAM b, LPARAM)
{
    ++g_compares;
    const auto* x = reinterpret_cast<CGridCellBase*>(a);
    const auto* y = reinterpret_cast<CGridCellBase*>(b);
    return CString(x->GetText()).Compare(y->GetText());
}

class GridSortTest : public GridTest {
protected:
    // One fixed row; column 1 holds the given texts, column 2 each row's
    // original row number, and each row its own height.
    CGridCtrl& Grid(const std::vector<const TCHAR*>& texts)
    {
        CGridCtrl& grid = MakeGrid(300, 300, static_cast<int>(texts.size()) + 1, 3, 1, 0);
        for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
            grid.SetItemText(i + 1, 1, texts[static_cast<std::size_t>(i)]);
            grid.SetItemTextFmt(i + 1, 2, _T("%d"), i + 1);
            // Row r gets height 9 + r, which no other text row shares, so a height that failed to
            // follow its row is noticed.
            grid.SetRowHeight(i + 1, 10 + i);
        }
        // Reset last, so that only comparisons made by the test itself are counted.
        g_compares = 0;
        return grid;
    }

    // Starts at row 1 because row 0 is the fixed header, which must not take part in the sort.
    static std::vector<CString> Column(CGridCtrl& grid, int col)
    {
        std::vector<CString> out;
        for (int row = 1; row < grid.GetRowCount(); ++row)
            out.push_back(grid.GetItemText(row, col));
        return out;
    }
};

} // namespace

TEST_F(GridSortTest, RowsMoveWithTheirCellsHeightsAndSelection)
{
    CGridCtrl& grid = Grid({_T("d"), _T("b"), _T("a"), _T("c")});
    grid.SetSelectedRange(2, 0, 2, 2); // the "b" row
    grid.SetFocusCell(2, 1);
    // The high row of -1 means through to the last row. The texts d, b, a, c come from rows 1 to
    // 4, so the origins end as 3, 2, 4, 1 and the heights as 12, 11, 13, 10.
    ASSERT_TRUE(grid.SortItems(CompareText, 1, TRUE, 0, 1, -1));
    EXPECT_EQ((std::vector<CString>{_T("a"), _T("b"), _T("c"), _T("d")}), Column(grid, 1));
    EXPECT_EQ((std::vector<CString>{_T("3"), _T("2"), _T("4"), _T("1")}), Column(grid, 2));
    EXPECT_EQ((std::vector<int>{12, 11, 13, 10}),
        (std::vector<int>{grid.GetRowHeight(1), grid.GetRowHeight(2), grid.GetRowHeight(3), grid.GetRowHeight(4)}));

    // The ascending sort left "b" on row 2, where it began. Descending moves it to row 3, and that
    // is what shows the selection and focus following it.
    ASSERT_TRUE(grid.SortItems(CompareText, 1, FALSE, 0, 1, -1));
    EXPECT_EQ((std::vector<CString>{_T("d"), _T("c"), _T("b"), _T("a")}), Column(grid, 1));
    // The selection map and the focus agree with the cells that moved.
    EXPECT_EQ(CCellID(3, 1), grid.GetFocusCell());
    std::vector<CCellID> selected = grid.GetSelectedCells();
    ASSERT_EQ(3u, selected.size());
    for (const CCellID& cell : selected)
        EXPECT_EQ(3, cell.row);
    for (int row = 0; row < grid.GetRowCount(); ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(row == 3, (grid.GetItemState(row, col) & CellSelected) != 0) << row << "," << col;
}

// Not a stable sort: equal rows are never swapped with each other, but a swap with a different row
// can still change their order. For b, a, a the pivot is the middle "a"; rows 1 and 3 are
// exchanged, then the scans meet on row 2, giving origins 3, 2, 1.
TEST_F(GridSortTest, EqualRowsAreNeverExchanged)
{
    struct Case {
        const char* what;
        std::vector<const TCHAR*> texts;
        std::vector<CString> wantOrigins;
    };
    const Case cases[] = {
        {"all equal", {_T("x"), _T("x"), _T("x"), _T("x"), _T("x")}, {_T("1"), _T("2"), _T("3"), _T("4"), _T("5")}},
        {"one exchange, then the meeting row left alone", {_T("b"), _T("a"), _T("a")}, {_T("3"), _T("2"), _T("1")}},
        {"equal neighbours of a smaller row", {_T("c"), _T("c"), _T("a")}, {_T("3"), _T("2"), _T("1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl& grid = Grid(c.texts);
        ASSERT_TRUE(grid.SortItems(CompareText, 1, TRUE, 0, 1, -1));
        EXPECT_EQ(c.wantOrigins, Column(grid, 2));
        EXPECT_GT(g_compares, 0);
        Grids.clear();
    }
}

// The order of rows with equal texts is the one a quicksort that exchanges
// rows as it partitions gives (the middle row's cell the pivot, equal rows
// never exchanged): the model below does that on a vector, and the grid must
// agree with it row for row, over the whole span and a part of it, both
// ways, with few and many equal texts.
TEST_F(GridSortTest, EqualRowsEndWhereAnExchangingQuicksortPutsThem)
{
    using Entry = std::pair<CString, int>; // text, original row
    // Bounds are inclusive vector indexes, one less than the grid rows. A sign of -1 turns every
    // comparison round for descending order.
    const auto model = [](std::vector<Entry>& v, int low, int high, int sign) {
        const auto sort = [&](const auto& self, int lo0, int hi0) -> void {
            while (lo0 < hi0) {
                // A copy, because the swaps below may move the middle entry while its text is
                // still needed.
                const CString pivot = v[static_cast<std::size_t>((lo0 + hi0) / 2)].first;
                int lo = lo0, hi = hi0;
                while (lo <= hi) {
                    // Both scans stop at texts equal to the pivot, and the bounds keep them inside
                    // the current span.
                    while (lo < hi0 && sign * v[static_cast<std::size_t>(lo)].first.Compare(pivot) < 0)
                        ++lo;
                    while (hi > lo0 && sign * v[static_cast<std::size_t>(hi)].first.Compare(pivot) > 0)
                        --hi;
                    if (lo <= hi) {
                        if (v[static_cast<std::size_t>(lo)].first != v[static_cast<std::size_t>(hi)].first)
                            std::swap(v[static_cast<std::size_t>(lo)], v[static_cast<std::size_t>(hi)]);
                        // The indexes step on even when equal texts were not swapped; otherwise
                        // the loop would never end.
                        ++lo;
                        --hi;
                    }
                }
                // Recursing into the smaller part and looping on the larger keeps the recursion
                // shallow. The parts do not overlap, so their order does not affect the result.
                if (hi - lo0 < hi0 - lo) {
                    if (lo0 < hi)
                        self(self, lo0, hi);
                    lo0 = lo;
                } else {
                    if (lo < hi0)
                        self(self, lo, hi0);
                    hi0 = hi;
                }
            }
        };
        sort(sort, low, high);
    };
    // The fixed seed gives the same texts on every run.
    std::mt19937 random(5);
    for (const int distinct : {3, 40}) {
        std::vector<CString> texts;
        // Each text takes two separate draws. With 3 the texts are aa, ba and ca; with 40 the
        // first letter is a to z and the second a or b, so 300 rows hold repeats either way.
        for (int i = 0; i < 300; ++i)
            texts.push_back(CString(static_cast<TCHAR>('a' + random() % distinct % 26)) +
                            CString(static_cast<TCHAR>('a' + random() % distinct / 26)));
        for (const bool ascending : {true, false})
            for (const auto& [low, high] : {std::pair{1, 300}, std::pair{20, 250}}) {
                SCOPED_TRACE(testing::Message() << distinct << " texts, rows " << low << " to " << high
                                                << (ascending ? " ascending" : " descending"));
                // These pointers lead into texts, which must stay unchanged while they are used.
                std::vector<const TCHAR*> given;
                for (const CString& text : texts)
                    given.push_back(text.GetString());
                CGridCtrl& grid = Grid(given);
                std::vector<Entry> want;
                for (int i = 0; i < 300; ++i)
                    want.emplace_back(texts[static_cast<std::size_t>(i)], i + 1);
                model(want, low - 1, high - 1, ascending ? 1 : -1);
                ASSERT_TRUE(grid.SortItems(CompareText, 1, ascending, 0, low, high));
                // All 300 rows are checked, so for the span 20 to 250 the rows outside it must be
                // untouched.
                for (int row = 1; row <= 300; ++row) {
                    const Entry& entry = want[static_cast<std::size_t>(row - 1)];
                    ASSERT_EQ(entry.first, grid.GetItemText(row, 1)) << "row " << row;
                    ASSERT_EQ(entry.second, static_cast<int>(std::wcstol(grid.GetItemText(row, 2).GetString(), nullptr, 10))) << "row " << row;
                    ASSERT_EQ(9 + entry.second, grid.GetRowHeight(row)) << "row " << row;
                }
                Grids.clear();
            }
    }
}

TEST_F(GridSortTest, RangesTooSmallAndColumnsOutOfRangeSortNothing)
{
    CGridCtrl& grid = Grid({_T("b"), _T("a")});
    EXPECT_FALSE(grid.SortItems(CompareText, 1, TRUE, 0, 1, 1));
    // Columns run from 0 to 2, so 3 is the first one out of range.
    EXPECT_FALSE(grid.SortItems(CompareText, 3, TRUE, 0, 1, -1));
    EXPECT_EQ(0, g_compares);
    EXPECT_EQ((std::vector<CString>{_T("b"), _T("a")}), Column(grid, 1));
}

TEST_F(GridSortTest, AHeaderClickAsksTheOwnerOnlyWithACompareFunction)
{
    CGridCtrl& grid = Grid({_T("b"), _T("a")});
    grid.SetHeaderSort(TRUE);
    grid.SetSelectedRange(1, 0, 1, 2);
    // With columns 50 wide and rows 20 high, the point (75, 5) falls in column 1 of the fixed row.
    auto click = [&] {
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(75, 5));
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(75, 5));
        Pump();
    };
    click();
    EXPECT_EQ(0, Owner.Count(LVN_COLUMNCLICK));
    EXPECT_EQ(1, grid.GetSortColumn());
    EXPECT_EQ(0, g_compares);
    EXPECT_EQ((std::vector<CString>{_T("b"), _T("a")}), Column(grid, 1)) << "nothing sorted";

    grid.SetCompareFunction(CompareText);
    // Column 1 is already the sort column from the first click, so this one turns ascending into
    // descending, and the third turns it back.
    click();
    const auto clicks = Owner.Only(LVN_COLUMNCLICK);
    ASSERT_EQ(1u, clicks.size());
    EXPECT_EQ(0, clicks[0].row);
    EXPECT_EQ(1, clicks[0].col);
    EXPECT_FALSE(grid.GetSortAscending()) << "a second click on the column reverses";
    click();
    EXPECT_TRUE(grid.GetSortAscending());
}
