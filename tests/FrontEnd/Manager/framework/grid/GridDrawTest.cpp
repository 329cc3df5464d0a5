/*
 * Checks the grid's painting by reading pixels. Most tests build a grid of known cell sizes,
 * change one setting, grab the window into an image and compare single points or count a colour in
 * a rectangle; one paints into a memory DC instead. The points follow from the cell sizes, so
 * changing a grid's dimensions means working them out again. Setters do not all repaint by
 * themselves, hence the Refresh calls before a second picture.
 */
#include "GridTestSupport.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"

#include <string>

namespace {

// COLORREF keeps red in the lowest byte, so 0x0000FF is red, and the selection's 0xC67200 is a
// blue with red 0, green 0x72 and blue 0xC6.
constexpr COLORREF Red = 0x0000FF;
constexpr COLORREF CellBack = 0x181818;
constexpr COLORREF LineColour = 0x2D2D2D;
constexpr COLORREF Selection = 0xC67200;


qel::gui::CWindowImage Picture(CGridCtrl& grid)
{
    return qel::gui::GrabWindow(grid.GetSafeHwnd(), TRUE);
}

// Pixels in the rectangle whose three channels are all at least the level.
int CountBright(const qel::gui::CWindowImage& image, const CRect& rect, int level)
{
    // Right and bottom are left out, as usual for a CRect. Asking for all three channels finds
    // near-white text but not the selection's blue, whose red is 0.
    int n = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            const COLORREF c = image.GetPixel(x, y);
            // The condition adds 1 when it holds and 0 otherwise.
            n += GetRValue(c) >= level && GetGValue(c) >= level && GetBValue(c) >= level;
        }
    return n;
}

} // namespace

// A cell whose picture must lie over the grid lines: it fills its rectangle
// and the line pixels after it.
class CPostDrawTestCell : public CGridCell {
    // SetCellType is given only the runtime class, so the cell must be creatable from it.
    DECLARE_DYNCREATE(CPostDrawTestCell)
public:
    // Marks the cell as one to be painted after the grid lines.
    CPostDrawTestCell() { PostDraw = 1; }
    BOOL Draw(CDC* pDC, int, int, CRect rect, BOOL, BOOL) override
    {
        // The extra pixel in width and height reaches the line on the right and the one below.
        // Without it the cell would not show that it is painted last.
        pDC->FillSolidRect(rect.left, rect.top, rect.Width() + 1, rect.Height() + 1, Red);
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CPostDrawTestCell, CGridCell)

TEST_F(GridTest, AnEmptyGridIsAllBackground)
{
    CGridCtrl& grid = MakeGrid(200, 150, 0, 0, 0, 0);
    const auto image = Picture(grid);
    // All 30000 pixels must match, so a stray line or header pixel fails the test.
    EXPECT_EQ(200 * 150, image.CountPixels(CRect(0, 0, 200, 150), grid.GetGridBkColor()));
}

// One fixed row and column of 20 x 50; the first non-fixed cell spans
// (50, 20) to (99, 39), its lines at x 99 and y 39.
TEST_F(GridTest, GridLinesAreDrawnAsAsked)
{
    struct Case { int lines; bool vertical, horizontal; };
    // The setting acts as two bits: 1 draws the horizontal lines, 2 the vertical ones and 3 both.
    const Case cases[] = {{0, false, false}, {1, false, true}, {2, true, false}, {3, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        CGridCtrl& grid = MakeGrid(200, 150, 5, 3, 1, 1);
        grid.SetGridLines(c.lines);
        const auto image = Picture(grid);
        // Each point lies on one line only, away from the corner (99, 39) where the two would
        // meet. A line that is off leaves the cell's background there.
        EXPECT_EQ(c.vertical ? LineColour : CellBack, image.GetPixel(99, 30));
        EXPECT_EQ(c.horizontal ? LineColour : CellBack, image.GetPixel(75, 39));
        EXPECT_EQ(CellBack, image.GetPixel(75, 30));
        // Beyond the last column the grid's background.
        EXPECT_EQ(grid.GetGridBkColor(), image.GetPixel(180, 30));
        // Empties the fixture's list before the next case makes its grid; the reference is not
        // used past this point.
        Grids.clear();
    }
}

TEST_F(GridTest, CellsShowTheirStateInTheDarkLook)
{
    CGridCtrl& grid = MakeGrid(260, 150, 5, 4, 1, 1);
    grid.SetItemText(2, 1, _T("WWWW"));
    grid.SetSelectedRange(2, 1, 2, 1);
    grid.SetFiltered(2, true);
    grid.Refresh();
    const auto image = Picture(grid);
    // As an exclusive rectangle this leaves out the line pixels at x 99 and y 59.
    const CRect selected(50, 40, 99, 59);
    // Half of 49 x 19 is 465 pixels, which leaves room for the text drawn over the selection.
    EXPECT_GT(image.CountPixels(selected, Selection), selected.Width() * selected.Height() / 2);
    EXPECT_GT(CountBright(image, selected, 0xF0), 0) << "white text";
    // Headers: filtered 0xC67200, others 0x343434; a fixed column's own
    // background, not a light grey the light text would vanish on.
    EXPECT_EQ(Selection, image.GetPixel(125, 10));
    // x 75 falls in the header of column 1, and x 125 above in that of column 2, the filtered one.
    EXPECT_EQ(0x343434u, image.GetPixel(75, 10));
    EXPECT_EQ(0x2D2D2Du, image.GetPixel(25, 70));
    EXPECT_EQ(0, image.CountPixels(CRect(0, 0, 260, 150), 0xF0F0F0));
}

// A header background the grid was given replaces the dark look's; the
// filtered header keeps its own.
TEST_F(GridTest, AHeaderBackgroundSetOnTheGridIsPainted)
{
    CGridCtrl& grid = MakeGrid(260, 150, 5, 4, 1, 1);
    grid.SetFixedBkColor(RGB(230, 230, 230));
    grid.SetFiltered(2, true);
    grid.Refresh();
    const auto image = Picture(grid);
    // Column 1 takes the new colour while filtered column 2, in the same row, does not.
    EXPECT_EQ(RGB(230, 230, 230), image.GetPixel(75, 10));
    EXPECT_EQ(Selection, image.GetPixel(125, 10));
}

TEST_F(GridTest, PostDrawCellsLieOverTheLinesOrAreNotDrawn)
{
    CGridCtrl& grid = MakeGrid(200, 150, 5, 3, 1, 1);
    ASSERT_TRUE(grid.SetCellType(1, 1, RUNTIME_CLASS(CPostDrawTestCell)));
    auto image = Picture(grid);
    // Until post-drawing is switched on the cell's own Draw is not used: the plain background
    // shows and the line stays intact.
    EXPECT_EQ(CellBack, image.GetPixel(75, 30));
    EXPECT_EQ(LineColour, image.GetPixel(99, 30));
    grid.SetPostDrawCells(TRUE);
    grid.Refresh();
    image = Picture(grid);
    EXPECT_EQ(Red, image.GetPixel(75, 30));
    EXPECT_EQ(Red, image.GetPixel(99, 30)) << "over the vertical line";
    EXPECT_EQ(Red, image.GetPixel(75, 39)) << "over the horizontal line";
}

TEST_F(GridTest, TheSortArrowPointsTheSortWay)
{
    // The rows of the header cell holding arrow pixels, with how many each.
    auto arrowRows = [&](CGridCtrl& grid, int col) {
        // Goes down the header cell one pixel row at a time and skips the rows without arrow
        // pixels, so the list gives the arrow's shape from top to bottom wherever it sits.
        // GetCellRect's right and bottom belong to the cell, hence the <= and the + 1.
        const auto image = Picture(grid);
        CRect cell;
        grid.GetCellRect(0, col, &cell);
        std::vector<int> widths;
        for (int y = cell.top; y <= cell.bottom; ++y) {
            const int n = image.CountPixels(CRect(cell.left, y, cell.right + 1, y + 1), 0xE6E6E6);
            if (n > 0)
                widths.push_back(n);
        }
        return widths;
    };
    CGridCtrl& grid = MakeGrid(300, 150, 5, 4, 1, 1);
    grid.SetSortColumn(2);
    grid.SetSortAscending(TRUE);
    // Growing from 1 to 9 is a triangle with its point at the top; the descending one below is the
    // same list reversed.
    EXPECT_EQ((std::vector<int>{1, 3, 5, 7, 9}), arrowRows(grid, 2));
    grid.SetSortAscending(FALSE);
    grid.Refresh();
    EXPECT_EQ((std::vector<int>{9, 7, 5, 3, 1}), arrowRows(grid, 2));
    // The arrow's widest row alone would take up all 9 pixels of this column.
    grid.SetColumnWidth(2, 9);
    grid.Refresh();
    EXPECT_TRUE(arrowRows(grid, 2).empty()) << "no room for it";
}

TEST_F(GridTest, NothingIsDrawnWhileDrawingIsOff)
{
    CGridCtrl& grid = MakeGrid(200, 150, 5, 3, 1, 1);
    CClientDC screen(&grid);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 200, 150));
    CBitmap* old = memory.SelectObject(&bitmap);
    // Red is a colour this grid does not use, so any red left over shows where nothing was
    // painted.
    memory.FillSolidRect(0, 0, 200, 150, Red);
    grid.SetRedraw(FALSE);
    grid.OnDraw(&memory);
    EXPECT_EQ(Red, memory.GetPixel(75, 30));
    // The second point lies beyond the cells, so the background must be skipped too.
    EXPECT_EQ(Red, memory.GetPixel(180, 140));
    grid.SetRedraw(TRUE);
    grid.OnDraw(&memory);
    EXPECT_EQ(CellBack, memory.GetPixel(75, 30));
    // Puts the first bitmap back, since this one is destroyed before the DC that holds it.
    memory.SelectObject(old);
}

TEST_F(GridTest, RedrawCellShowsAtOnceOutsideAPaint)
{
    CGridCtrl& grid = MakeGrid(200, 150, 5, 3, 1, 1);
    Picture(grid);
    grid.SetItemBkColour(2, 1, Red);
    // (75, 50) is inside cell (2, 1). Grabbing the window does not bring out the new colour, so
    // the red seen below is due to RedrawCell.
    EXPECT_EQ(CellBack, Picture(grid).GetPixel(75, 50)) << "nothing asked for a paint";
    EXPECT_TRUE(grid.RedrawCell(2, 1));
    EXPECT_EQ(Red, Picture(grid).GetPixel(75, 50));
    // A cell scrolled out of view is not drawn.
    grid.SetRowCount(50);
    // Fifty rows of 20 need 1000 pixels in a window of 150, so there is something to scroll, and
    // one line down takes row 1 out of view.
    grid.ResetScrollBars();
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_FALSE(grid.RedrawCell(1, 1));
}

TEST_F(GridTest, PictureOfAGridWithEverythingShowing)
{
    CGridCtrl& grid = MakeGrid(420, 220, 12, 6, 1, 1, 20, 68);
    const TCHAR* headings[] = {_T(""), _T("Symbol"), _T("Bid"), _T("Ask"), _T("Last"), _T("Volume")};
    for (int col = 0; col < 6; ++col)
        grid.SetItemText(0, col, headings[col]);
    for (int row = 1; row < 12; ++row) {
        grid.SetItemTextFmt(row, 0, _T("%d"), row);
        grid.SetItemTextFmt(row, 1, _T("SYM%c"), static_cast<int>('A' + row));
        grid.SetItemTextFmt(row, 2, _T("%.2f"), 10.0 + row / 4.0);
        grid.SetItemTextFmt(row, 3, _T("%.2f"), 10.05 + row / 4.0);
        grid.SetItemTextFmt(row, 4, _T("%.2f"), 10.02 + row / 4.0);
        grid.SetItemTextFmt(row, 5, _T("%d"), 1000 * row);
        for (int col = 2; col < 6; ++col)
            grid.SetItemFormat(row, col, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
    // A height of 0 hides row 4. The other eleven rows then take exactly the 220 pixels of the
    // window's height.
    grid.SetRowHeight(4, 0);
    grid.SetSortColumn(2);
    grid.SetFiltered(3, true);
    grid.SetSelectedRange(6, 1, 7, 3);
    grid.SetFocusCell(2, 2);
    grid.SetFocus();
    grid.Refresh();
    const std::string path = PicturePath("grid.png");
    ASSERT_TRUE(qel::gui::GrabWindowToPng(grid.GetSafeHwnd(), qel::Utf8ToWide(path.c_str())));
    const auto image = Picture(grid);
    // The six selected cells cover 8160 pixels, so the limit is passed with plenty of room for
    // text and lines.
    EXPECT_GT(image.CountPixels(CRect(0, 0, 420, 220), Selection), 1000);
    // The comparison with the screen is made only where there is a real display to read.
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(0, qel::gui::WaitUntilScreenShows(Owner.GetSafeHwnd()));
    }
}
