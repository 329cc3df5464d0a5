/*
 * Checks the grid's geometry: scroll bars and positions, hit testing, column fitting, page counts,
 * and also cell types, cursors and the window font. Expected values are worked out from the row
 * and column sizes, or come from a slower method that must end in the same place. Sizes of 0 stand
 * for hidden rows and columns and turn up throughout, because they take no space but still have an
 * index. Scroll messages reach the owner as posts, so the tests that count them pump and clear the
 * record first, then act and pump again.
 */
#include "GridTestSupport.h"

#include <random>

namespace {

// Gives the bar's highest position, or 0 when the grid has no scroll information for it. The range
// includes its end, so content of n scrollable pixels has a maximum of n - 1.
int ScrollMax(CGridCtrl& grid, int bar)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE;
    return grid.GetScrollInfo(bar, &si, SIF_RANGE) ? si.nMax : 0;
}

// Scrolling a cell into view one line message at a time, as a grid without
// the direct computation would.
void EnsureVisibleLineByLine(CGridCtrl& grid, int row, int col)
{
    // The range is read once, before anything scrolls, and the four loops count their messages
    // from it. It includes cells that are only partly shown.
    const CCellRange vr = grid.GetVisibleNonFixedCellRange();
    // A hidden column gets no message, because one line message already passes over it. Sending
    // one would scroll a column too far.
    for (int c = vr.GetMaxCol() + 1; c <= col; ++c)
        if (grid.GetColumnWidth(c) > 0)
            grid.SendMessage(WM_HSCROLL, SB_LINERIGHT);
    for (int c = vr.GetMinCol() - 1; c >= col; --c)
        if (grid.GetColumnWidth(c) > 0)
            grid.SendMessage(WM_HSCROLL, SB_LINELEFT);
    for (int r = vr.GetMaxRow() + 1; r <= row; ++r)
        if (grid.GetRowHeight(r) > 0)
            grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    for (int r = vr.GetMinRow() - 1; r >= row; --r)
        if (grid.GetRowHeight(r) > 0)
            grid.SendMessage(WM_VSCROLL, SB_LINEUP);
    CRect client, rect;
    grid.GetClientRect(&client);
    // Scrolls one line forward and tells whether the position changed. SB_LINEDOWN and
    // SB_LINERIGHT have the same value, so the one code serves both bars.
    auto more = [&](int bar) {
        const int before = grid.GetScrollPos32(bar);
        grid.SendMessage(bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, SB_LINEDOWN);
        return grid.GetScrollPos32(bar) != before;
    };
    // The loops above bring the cell into sight but may leave it cut off at the far edge. This
    // goes on until it fits, until its near edge has reached the fixed cells, or until the bar
    // cannot move. The scrolling call comes last in the condition, so it runs only when the other
    // tests ask for a move, and its result ends the loop at the end of the range.
    while (grid.GetCellRect(row, col, &rect) && rect.right > client.right && rect.left > grid.GetFixedColumnWidth()
        && grid.IsVisibleHScroll() && more(SB_HORZ)) {
    }
    while (grid.GetCellRect(row, col, &rect) && rect.bottom > client.bottom && rect.top > grid.GetFixedRowHeight()
        && grid.IsVisibleVScroll() && more(SB_VERT)) {
    }
}

} // namespace

// A 200 x 200 client, 20-pixel rows and 50-pixel columns, one fixed row and
// column unless the case says more.
TEST_F(GridTest, ScrollBarsShowWhatTheContentNeeds)
{
    struct Case {
        const char* what;
        int height, rows, cols, fixedCols;
        BOOL showBars;
        bool horizontal, vertical;
        bool styleH, styleV;
        bool posted;
    };
    // Ten rows of 20 and four columns of 50 fill the 200 x 200 client exactly. With a fifth column
    // the horizontal bar takes height from the ten rows, and then they no longer fit either. With
    // five fixed columns, 250 pixels, nothing is left to scroll, and no reset is posted.
    const Case cases[] = {
        {"content that fits exactly", 200, 10, 4, 1, TRUE, false, false, false, false, true},
        {"rows only too many", 200, 20, 3, 1, TRUE, false, true, false, true, true},
        {"the horizontal bar's height makes the vertical one needed", 200, 10, 5, 1, TRUE, true, true, true, true,
            true},
        {"the vertical bar's width makes the horizontal one needed", 200, 20, 4, 1, TRUE, true, true, true, true,
            true},
        {"fixed columns wider than the client", 200, 20, 6, 5, TRUE, false, false, false, false, false},
        {"an empty client", 0, 20, 10, 1, TRUE, false, false, false, false, false},
        {"bars switched off keep their ranges", 200, 20, 10, 1, FALSE, true, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl& grid = MakeGrid(200, c.height, 1, 1, 0, 0);
        grid.SetShowScrollBars(c.showBars);
        grid.SetRowCount(c.rows);
        grid.SetColumnCount(c.cols);
        grid.SetFixedRowCount(1);
        grid.SetFixedColumnCount(c.fixedCols);
        Pump();
        // Setting the counts may already have told the owner something, so only the explicit reset
        // that follows is counted.
        Owner.posts.clear();
        grid.ResetScrollBars();
        Pump();
        // Whether a bar is needed and whether the window has its style are separate answers: with
        // the bars switched off the first stays true and the second is false.
        EXPECT_EQ(c.horizontal, grid.IsVisibleHScroll() != FALSE);
        EXPECT_EQ(c.vertical, grid.IsVisibleVScroll() != FALSE);
        EXPECT_EQ(c.styleH, (grid.GetStyle() & WS_HSCROLL) != 0);
        EXPECT_EQ(c.styleV, (grid.GetStyle() & WS_VSCROLL) != 0);
        // The range covers the non-fixed part alone. For 20 rows it ends at 20 * 20 - 20 - 1 =
        // 379, and for 10 columns with one fixed at 10 * 50 - 50 - 1 = 449.
        if (c.posted) {
            EXPECT_EQ(c.vertical ? c.rows * 20 - 20 - 1 : 0, ScrollMax(grid, SB_VERT));
            EXPECT_EQ(c.horizontal ? c.cols * 50 - c.fixedCols * 50 - 1 : 0, ScrollMax(grid, SB_HORZ));
        }
        // This has to stop the test on a mismatch, since the record may be empty and its last
        // entry is read next.
        ASSERT_EQ(c.posted ? 1 : 0, Owner.CountPosts(WM_GRID_SCROLLRESET));
        if (c.posted) {
            EXPECT_EQ(kGridId, Owner.posts.back().wParam);
        }
        if (c.styleV) {
            // The client area is what is left beside the bar.
            CRect client;
            grid.GetClientRect(&client);
            EXPECT_EQ(200 - GetSystemMetrics(SM_CXVSCROLL), client.Width());
        }
        Grids.clear();
    }
}

TEST_F(GridTest, LineScrollsMoveByTheFirstShownRowAndTellTheOwner)
{
    // Three columns take 150 of the 200 pixels, so only the vertical bar has anywhere to go.
    CGridCtrl& grid = MakeGrid(200, 200, 40, 3, 1, 1);
    // With heights of 30, 0 and 25, row 1 starts at position 0, rows 2 and 3 at 30 and row 4 at
    // 55. These are the positions the line scrolls below must stop at.
    grid.SetRowHeight(1, 30);
    grid.SetRowHeight(2, 0);
    grid.SetRowHeight(3, 25);
    Pump();
    Owner.posts.clear();

    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(30, grid.GetScrollPos32(SB_VERT));
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN); // past the hidden row 2
    EXPECT_EQ(55, grid.GetScrollPos32(SB_VERT));
    EXPECT_EQ(4, grid.GetTopleftNonFixedCell().row);
    grid.SendMessage(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(0, grid.GetScrollPos32(SB_VERT));
    grid.SendMessage(WM_VSCROLL, SB_LINEUP); // nothing to do, still reported
    EXPECT_EQ(0, grid.GetScrollPos32(SB_VERT));
    grid.SendMessage(WM_HSCROLL, SB_LINERIGHT); // everything fits: no move
    EXPECT_EQ(0, grid.GetScrollPos32(SB_HORZ));
    Pump();

    // The owner gets one post for each message, including the two that moved nothing. The grid's
    // id is in wParam and the scroll code in the low word of lParam.
    const UINT codes[] = {SB_LINEDOWN, SB_LINEDOWN, SB_TOP, SB_LINEUP, SB_LINERIGHT};
    ASSERT_EQ(5u, Owner.posts.size());
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(i == 4 ? WM_HSCROLL : WM_VSCROLL, Owner.posts[i].message);
        EXPECT_EQ(kGridId, Owner.posts[i].wParam);
        EXPECT_EQ(codes[i], LOWORD(Owner.posts[i].lParam));
        EXPECT_EQ(0, HIWORD(Owner.posts[i].lParam));
    }
}

TEST_F(GridTest, PointsFindTheirCell)
{
    CGridCtrl& grid = MakeGrid(300, 200, 10, 5, 1, 1);
    struct Case { const char* what; CPoint point; BOOL fixed; CCellID want; };
    // The five columns end at x = 250 and row 2 spans y = 40 to 60. A missing row or column is
    // given as -1 by itself, so a point over a header still yields its column when fixed cells are
    // not allowed. In the corner both are fixed, and both become -1.
    const Case cases[] = {
        {"header over a column, fixed cells allowed", CPoint(60, 5), TRUE, CCellID(0, 1)},
        {"header over a column, without fixed cells", CPoint(60, 5), FALSE, CCellID(-1, 1)},
        {"the corner", CPoint(10, 5), TRUE, CCellID(0, 0)},
        {"the corner without fixed cells", CPoint(10, 5), FALSE, CCellID(-1, -1)},
        {"a cell", CPoint(120, 45), FALSE, CCellID(2, 2)},
        {"beyond the last column", CPoint(280, 45), TRUE, CCellID(2, -1)},
        {"left of the window", CPoint(-1, 45), TRUE, CCellID(2, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.want, grid.GetCellFromPt(c.point, c.fixed));
    }
    // Scrolled 30 pixels into the 50-pixel first column, the next one is
    // the first visible column.
    grid.SetColumnCount(12);
    // Column 1 starts at position 0 and column 2 at 50. A position of 30 is rounded up to the next
    // column start, not down to the column it cuts through.
    grid.SetScrollPos32(SB_HORZ, 30);
    EXPECT_EQ(2, grid.GetTopleftNonFixedCell().col);
    // Next to a header divider the resize area and the drag area meet.
    grid.SetScrollPos32(SB_HORZ, 0);
    // The divider right of column 2 is at x = 150, so this point is 2 pixels into column 3, whose
    // middle is at 175.
    CPoint nearDivider(152, 5);
    EXPECT_TRUE(grid.MouseOverColumnResizeArea(nearDivider));
    EXPECT_TRUE(grid.MouseOverColumnDragArea(nearDivider));
    CPoint middle(175, 5);
    EXPECT_FALSE(grid.MouseOverColumnResizeArea(middle));
}

TEST_F(GridTest, EnsureVisibleEndsWhereLineScrollingEnds)
{
    // Rows of mixed heights with hidden ones, columns likewise.
    auto fill = [](CGridCtrl& grid) {
        // The generator is made anew with the same seed on each call, so both grids get identical
        // sizes: heights of 12 to 31 and widths of 30 to 89, with every 11th row and every 7th
        // column hidden.
        std::mt19937 random(7);
        for (int row = 1; row < grid.GetRowCount(); ++row)
            grid.SetRowHeight(row, row % 11 == 0 ? 0 : 12 + static_cast<int>(random() % 20), false);
        for (int col = 1; col < grid.GetColumnCount(); ++col)
            grid.SetColumnWidth(col, col % 7 == 0 ? 0 : 30 + static_cast<int>(random() % 60));
        grid.ResetScrollBars();
    };
    CGridCtrl& direct = MakeGrid(400, 300, 3000, 40, 1, 1);
    CGridCtrl& stepped = MakeGrid(400, 300, 3000, 40, 1, 1);
    fill(direct);
    fill(stepped);
    struct Step { int row, col; };
    // The targets are all shown cells, some of them next to hidden ones: row 2201 follows the
    // hidden row 2200. The steps are not independent. Each starts where the last one ended, so the
    // grids must agree after every step for the next comparison to mean anything.
    const Step steps[] = {{2999, 1}, {1500, 39}, {10, 3}, {2998, 38}, {1, 1}, {2201, 20}};
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.row << "," << s.col);
        Pump();
        Owner.posts.clear();
        direct.EnsureVisible(s.row, s.col);
        // The posts are counted before the stepped grid moves, because both grids report to the
        // same owner and the stepped one sends a message per line.
        Pump();
        // One copy per axis that moved.
        EXPECT_LE(Owner.CountPosts(WM_VSCROLL), 1);
        EXPECT_LE(Owner.CountPosts(WM_HSCROLL), 1);
        EnsureVisibleLineByLine(stepped, s.row, s.col);
        EXPECT_EQ(stepped.GetScrollPos32(SB_VERT), direct.GetScrollPos32(SB_VERT));
        EXPECT_EQ(stepped.GetScrollPos32(SB_HORZ), direct.GetScrollPos32(SB_HORZ));
        EXPECT_TRUE(direct.IsCellVisible(s.row, s.col));
    }
}

TEST_F(GridTest, EnsureVisibleOfTheLastOf100000RowsPostsOneCopy)
{
    // At 20 pixels a row the content is 2,000,000 pixels high, far beyond the 65,535 that the 16
    // bits of a scroll message can hold.
    CGridCtrl& grid = MakeGrid(400, 300, 100000, 5, 1, 1);
    Pump();
    Owner.posts.clear();
    grid.EnsureVisible(99999, 1);
    Pump();
    EXPECT_EQ(1, Owner.CountPosts(WM_VSCROLL));
    EXPECT_EQ(0, Owner.CountPosts(WM_HSCROLL));
    CRect rect, client;
    grid.GetClientRect(&client);
    ASSERT_TRUE(grid.GetCellRect(99999, 1, &rect));
    EXPECT_LE(rect.bottom, client.bottom);
    // This comes to 2,000,000 - 20 - 1 = 1,999,979.
    EXPECT_EQ(ScrollMax(grid, SB_VERT), grid.GetVirtualHeight() - grid.GetFixedRowHeight() - 1);
}

TEST_F(GridTest, PositionsAtScaleAreTheSumsOfTheSizes)
{
    CGridCtrl& grid = MakeGrid(400, 300, 100000, 4, 1, 1);
    std::mt19937 random(3);
    long total = 0;
    // About a quarter of the rows are hidden and the others are 10 to 24 pixels high. The fixed
    // row 0 is included, as the virtual height counts it too.
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        const int height = static_cast<int>(random() % 4) == 0 ? 0 : 10 + static_cast<int>(random() % 15);
        grid.SetRowHeight(row, height, false);
        total += height;
    }
    grid.ResetScrollBars();
    EXPECT_EQ(total, grid.GetVirtualHeight());
    grid.SetScrollPos32(SB_VERT, 777777);
    const CCellID top = grid.GetTopleftNonFixedCell();
    // The first row at or after the position.
    long sum = 0;
    // Adds up the heights below the fixed row until the position is reached, which gives the index
    // that the grid has to find by its own means.
    int want = grid.GetFixedRowCount();
    while (sum < 777777 && want < grid.GetRowCount() - 1)
        sum += grid.GetRowHeight(want++);
    EXPECT_EQ(want, top.row);
    CPoint origin;
    ASSERT_TRUE(grid.GetCellOrigin(top.row + 5, 1, &origin));
    // An origin is measured in the client area, so it starts below the fixed row and adds the five
    // rows from the top one on. Hidden rows among them add nothing.
    long y = grid.GetFixedRowHeight();
    for (int row = top.row; row < top.row + 5; ++row)
        y += grid.GetRowHeight(row);
    EXPECT_EQ(y, origin.y);
}

TEST_F(GridTest, ExpandingKeepsEveryShownColumnAtLeastOnePixel)
{
    struct Case {
        const char* what;
        int client;
        std::vector<int> widths;
        std::vector<int> want; // empty: only the rules below
    };
    // The difference is shared equally and the remainder goes pixel by pixel to the first shown
    // columns. Three columns of 50 in 140 pixels lose 3 each, and the first loses one more: 46,
    // 47, 47. In 170 pixels they gain 6 each and the first two one more: 57, 57, 56.
    const Case cases[] = {
        {"10 pixels too wide over 3 columns", 140, {50, 50, 50}, {46, 47, 47}},
        {"a hidden column takes no share", 170, {50, 0, 50, 50}, {57, 0, 57, 56}},
        {"a narrow column would go below zero", 20, {2, 60, 60}, {}},
        {"far too many columns for the client", 5, {40, 40, 40, 40, 40, 40, 40, 40}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl& grid = MakeGrid(c.client, 100, 2, static_cast<int>(c.widths.size()), 0, 0);
        for (std::size_t i = 0; i < c.widths.size(); ++i)
            grid.SetColumnWidth(static_cast<int>(i), c.widths[i]);
        grid.ExpandColumnsToFit();
        long total = 0;
        int shown = 0;
        for (std::size_t i = 0; i < c.widths.size(); ++i) {
            const int width = grid.GetColumnWidth(static_cast<int>(i));
            if (c.widths[i] == 0) {
                EXPECT_EQ(0, width) << i;
            } else {
                EXPECT_GE(width, 1) << i;
                ++shown;
            }
            total += width;
            if (!c.want.empty()) {
                EXPECT_EQ(c.want[i], width) << i;
            }
        }
        // The widths fill the client exactly, unless a pixel for each shown column is already more
        // than that. Eight columns in 5 pixels end up 8 wide.
        EXPECT_EQ(std::max<long>(c.client, shown), total);
        Grids.clear();
    }
}

TEST_F(GridTest, AutoSizingMeasuresCellsAndKeepsHiddenOnesHidden)
{
    CGridCtrl& grid = MakeGrid(400, 300, 4, 3, 1, 1);
    grid.SetItemText(2, 1, _T("A much longer text than the others"));
    grid.SetItemText(1, 2, _T("short"));
    grid.SetColumnWidth(2, 0);
    grid.SetRowHeight(3, 0);
    EXPECT_FALSE(grid.AutoSizeColumn(2)) << "a hidden column stays hidden";
    EXPECT_EQ(0, grid.GetColumnWidth(2));
    ASSERT_TRUE(grid.AutoSizeColumn(1));
    CClientDC dc(&grid);
    CGridCellBase* longest = grid.GetCell(2, 1);
    // A column is fitted to its widest cell, so the width must equal what that cell measures with
    // a DC of the same window.
    EXPECT_EQ(longest->GetCellExtent(&dc).cx, grid.GetColumnWidth(1));
    grid.AutoSize();
    EXPECT_EQ(0, grid.GetColumnWidth(2));
    EXPECT_EQ(0, grid.GetRowHeight(3));
    EXPECT_GT(grid.GetRowHeight(1), 0);
    // A fixed cell measures one pixel more each way than the same cell unfixed.
    grid.SetItemText(1, 0, _T("same"));
    grid.SetItemText(1, 1, _T("same"));
    const CSize fixed = grid.GetCell(1, 0)->GetCellExtent(&dc);
    const CSize normal = grid.GetCell(1, 1)->GetCellExtent(&dc);
    EXPECT_EQ(normal.cx + 1, fixed.cx);
    EXPECT_EQ(normal.cy + 1, fixed.cy);
}

TEST_F(GridTest, CellTypesChangeWithTheirContent)
{
    CGridCtrl& grid = MakeGrid(400, 300, 4, 3, 1, 1);
    grid.SetItemText(2, 2, _T("kept"));
    grid.SetItemData(2, 2, 77);
    grid.SetItemBkColour(2, 2, 0x102030);
    grid.GetCell(2, 2)->SetCopyText(_T("not carried"));
    // A class that is not a grid cell is refused, and the cell's contents must survive the
    // attempt.
    EXPECT_FALSE(grid.SetCellType(2, 2, RUNTIME_CLASS(CWnd)));
    ASSERT_TRUE(grid.SetCellType(2, 2, RUNTIME_CLASS(CGridDefaultCell)));
    // The cell is fetched after the change, since a new type means a new cell object in that
    // place.
    CGridCellBase* cell = grid.GetCell(2, 2);
    EXPECT_TRUE(cell->IsKindOf(RUNTIME_CLASS(CGridDefaultCell)));
    EXPECT_EQ(CString(_T("kept")), grid.GetItemText(2, 2));
    EXPECT_EQ(0x102030u, grid.GetItemBkColour(2, 2));
    // Text and colour move to the new cell, but the separate copy text does not.
    EXPECT_EQ(CString(), CString(cell->GetCopyText()));
    EXPECT_FALSE(grid.SetDefaultCellType(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(grid.SetDefaultCellType(RUNTIME_CLASS(CGridCell)));
}

TEST_F(GridTest, ThePointerShowsTheSizingCursorOverADivider)
{
    struct Case {
        const char* what;
        BOOL virtualMode;
        CPoint at; // client point; 50 by 20 cells, one fixed row and column
        LPCTSTR want;
    };
    // With 50 by 20 cells, x = 100 is the divider between columns 1 and 2, met in the header row,
    // and y = 40 the one between rows 1 and 2, met in the fixed column. (125, 50) is well inside
    // cell (2, 2).
    const Case cases[] = {
        {"over a column divider", FALSE, {100, 10}, IDC_SIZEWE},
        {"over a row divider", FALSE, {10, 40}, IDC_SIZENS},
        {"over a cell the cell decides", FALSE, {125, 50}, IDC_ARROW},
        {"over a column divider in virtual mode", TRUE, {100, 10}, IDC_SIZEWE},
        {"over a cell in virtual mode", TRUE, {125, 50}, IDC_ARROW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl& grid = MakeGrid(400, 300, 8, 6, 1, 1);
        if (c.virtualMode) {
            // The counts are given again in virtual mode, so that the same points meet the same
            // dividers and cells.
            grid.SetVirtualMode(TRUE);
            grid.SetRowCount(8);
            grid.SetColumnCount(6);
            grid.SetFixedRowCount(1);
            grid.SetFixedColumnCount(1);
        }
        // Start from another cursor, so that the one asked for is seen to be set.
        ::SetCursor(::LoadCursor(nullptr, IDC_IBEAM));
        CPoint screen = c.at;
        grid.ClientToScreen(&screen);
        // The first move finds what is under the pointer; the cursor is
        // asked for before each move.
        qel::gui::SimulateMouse(WM_MOUSEMOVE, CPoint(screen.x, screen.y + 1));
        qel::gui::SimulateMouse(WM_MOUSEMOVE, screen);
        Pump();
        qel::gui::SimulateMouse(WM_MOUSEMOVE, screen);
        Pump();
        // Loading a system cursor gives a shared handle, so equal handles mean the same cursor.
        EXPECT_EQ(::LoadCursor(nullptr, c.want), ::GetCursor());
        Grids.clear();
    }
}

TEST_F(GridTest, TheWindowFontBecomesTheFontOfEveryDefaultCell)
{
    CGridCtrl& grid = MakeGrid(400, 300, 4, 3, 1, 1);
    LOGFONT lf{};
    lf.lfHeight = -19;
    lf.lfWeight = FW_BOLD;
    ::wcscpy(lf.lfFaceName, L"DejaVu Sans");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    grid.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), TRUE);
    // The four pairs cover the four default cells: the corner, the fixed row, the fixed column and
    // the ordinary cells.
    for (int row : {0, 2})
        for (int col : {0, 2}) {
            const LOGFONT* cellFont = grid.GetDefaultCell(row < 1, col < 1)->GetFont();
            ASSERT_NE(nullptr, cellFont);
            EXPECT_EQ(-19, cellFont->lfHeight) << row << "," << col;
            EXPECT_EQ(FW_BOLD, cellFont->lfWeight) << row << "," << col;
        }
    // The font is compared by its attributes, because the grid may answer with a font object of
    // its own.
    const auto answered = reinterpret_cast<HFONT>(grid.SendMessage(WM_GETFONT));
    ASSERT_NE(nullptr, answered);
    LOGFONT back{};
    ASSERT_NE(0, ::GetObject(answered, sizeof(back), &back));
    EXPECT_EQ(-19, back.lfHeight);
    // Sizes stay as they were.
    EXPECT_EQ(20, grid.GetRowHeight(2));
}

TEST_F(GridTest, TheLastShownColumnTakesUpTheRestOfTheClient)
{
    struct Case {
        const char* what;
        std::vector<int> widths;
        std::vector<int> want;
    };
    // A 300-pixel client.
    const Case cases[] = {
        {"the last column widens", {50, 50, 50}, {50, 50, 200}},
        {"a hidden last column is passed over", {50, 50, 0}, {50, 250, 0}},
        {"the last shown column is column 0", {50, 0, 0}, {50, 0, 0}},
        {"no column shows", {0, 0, 0}, {0, 0, 0}},
        {"wider than the client", {150, 100, 100}, {150, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl& grid = MakeGrid(300, 200, 3, 3, 1, 0);
        for (int col = 0; col < 3; ++col)
            grid.SetColumnWidth(col, c.widths[static_cast<std::size_t>(col)]);
        grid.ExpandLastColumn();
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(c.want[static_cast<std::size_t>(col)], grid.GetColumnWidth(col)) << col;
        Grids.clear();
    }
}

TEST_F(GridTest, PagesCountTheRowsThatFitBelowTheFixedOnes)
{
    // 200 pixels high, a 20-pixel fixed row: 180 pixels for the others,
    // which are 20 pixels high after the first.
    struct Case {
        int firstHeight;
        int perPage;
        int lastVisible;
        int lastWhole;
    };
    // A page holds 180 / 40 = 4 or 180 / 50 = 3 rows, rounded down. Row 8 ends at 20 + 40 + 7 * 20
    // = 200 in the first case and at 210 in the second, where it still counts as visible but not
    // as wholly shown.
    const Case cases[] = {
        {40, 4, 8, 8}, // row 8 ends on the client's edge: wholly shown
        {50, 3, 8, 7}, // row 8 is cut off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstHeight);
        CGridCtrl& grid = MakeGrid(300, 200, 30, 3, 1, 1);
        grid.SetRowHeight(1, c.firstHeight);
        EXPECT_EQ(c.perPage, grid.GetRowCountPerPage()) << "by the first non-fixed row's height";
        EXPECT_EQ(c.lastVisible, grid.GetVisibleNonFixedCellRange().GetMaxRow());
        EXPECT_EQ(c.lastWhole, grid.GetUnobstructedNonFixedCellRange().GetMaxRow());
        Grids.clear();
    }
    // The only row is the fixed one, so there is no first data row to measure by. The result is
    // 175 / 25 = 7.
    CGridCtrl& headerOnly = MakeGrid(300, 200, 1, 3, 1, 1, 25);
    EXPECT_EQ((200 - 25) / 25, headerOnly.GetRowCountPerPage()) << "by the fixed-row default cell's height";
}
