/*
 * Sends mouse and key messages to a live grid window and checks both the grid's own state and what
 * its owner hears. Most messages go straight to the window with SendMessage in client coordinates,
 * so their handlers have run when the call returns. What the grid posts to its owner is delivered
 * later, so the checks on commands and posts come after Pump. The owner keeps commands, notes and
 * posts as separate records. A test that loops over cases builds a new grid for each one, so no
 * width, selection or drag carries over.
 */
#include "GridTestSupport.h"

namespace {

// 10 rows by 10 columns of 50 by 20 pixels, one of each fixed, all showing:
// column c spans x = 50c to 50c + 50, the header row y = 0 to 20.
class GridMouseTest : public GridTest {
protected:
    CGridCtrl& Grid()
    {
        CGridCtrl& grid = MakeGrid(600, 300, 10, 10, 1, 1);
        // Whatever the owner recorded while the grid was being made must not count as a reaction
        // to the mouse.
        Owner.commands.clear();
        return grid;
    }

    static void Send(CGridCtrl& grid, UINT message, int x, int y, WPARAM flags = 0)
    {
        grid.SendMessage(message, flags, MAKELPARAM(x, y));
    }

    // Over a point with the button up, pressed there, moved to the second
    // point and released there.
    static void Drag(CGridCtrl& grid, CPoint from, CPoint to)
    {
        Send(grid, WM_MOUSEMOVE, from.x, from.y);
        Send(grid, WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
        Send(grid, WM_MOUSEMOVE, to.x, to.y, MK_LBUTTON);
        // The release carries no MK_LBUTTON, because a button message reports the buttons as they
        // are after the event.
        Send(grid, WM_LBUTTONUP, to.x, to.y);
        Pump();
    }

    // Picks out the requests to move a column, in the order they came. The low word of such an
    // lParam is the dragged column and the high word the column it should stand before, so
    // 0x00050002 asks for column 2 before column 5.
    std::vector<LPARAM> Moves() const
    {
        std::vector<LPARAM> moves;
        for (const OwnerPost& post : Owner.commands)
            if (post.message == WM_GRID_COLUMNMOVED)
                moves.push_back(post.lParam);
        return moves;
    }

    // Gives the notification codes, which a WM_COMMAND carries in the high word of its wParam; the
    // order of arrival is kept.
    std::vector<UINT> CommandCodes() const
    {
        std::vector<UINT> codes;
        for (const OwnerPost& post : Owner.commands)
            if (post.message == WM_COMMAND)
                codes.push_back(HIWORD(post.wParam));
        return codes;
    }
};

} // namespace

TEST_F(GridMouseTest, ADividerDraggedSizesTheColumnOnItsLeft)
{
    struct Case {
        const char* what;
        BOOL columnHide;
        int frozen;
        int want;
        int notes;
    };
    const Case cases[] = {
        {"3 pixels with hiding allowed", TRUE, -1, 3, 1},
        {"at least 8 pixels otherwise", FALSE, -1, 8, 1},
        {"a frozen column keeps its width, silently", TRUE, 2, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl& grid = Grid();
        grid.EnableColumnHide(c.columnHide);
        grid.SetFrozenColumn(c.frozen);
        // The focus goes to column 5, so that a note naming the focus cell's column cannot pass
        // for one naming the sized column 2.
        grid.SetFocusCell(4, 5);
        Owner.notes.clear();
        // Column 2 starts at x = 100, so a release at 103 asks for a width of 3. With hiding
        // switched off the same drag stops at 8.
        Drag(grid, CPoint(150, 10), CPoint(103, 10)); // column 2's right divider to 3 pixels
        EXPECT_EQ(c.want, grid.GetColumnWidth(2));
        EXPECT_EQ(50, grid.GetColumnWidth(3));
        const auto tracks = Owner.Only(HDN_ENDTRACKW);
        ASSERT_EQ(static_cast<size_t>(c.notes), tracks.size());
        if (!tracks.empty()) {
            EXPECT_EQ(2, tracks[0].col) << "the sized column, not the focus cell's";
        }
        // A confinement left over from the drag would be no wider than the grid's 600 pixels.
        RECT clip;
        ::GetClipCursor(&clip);
        EXPECT_GT(clip.right - clip.left, 600) << "the pointer is free again";
        // The fixture owns the grid through this list, so the reference taken above is dead from
        // here on.
        Grids.clear();
    }
}

TEST_F(GridMouseTest, AHeaderDraggedAsksTheOwnerToMoveTheColumn)
{
    struct Case {
        const char* what;
        CPoint to;
        std::vector<LPARAM> moves;
        int clicks;
    };
    // The half of the column under the release decides the place. Column 5 spans 250 to 300, so
    // 260 is in its left half and means before 5. Column 9 spans 450 to 500, so 490 is in its
    // right half and means before 10, one past the last index.
    const Case cases[] = {
        {"onto its own right half: a header click", CPoint(140, 10), {}, 1},
        {"before column 5", CPoint(260, 10), {0x00050002}, 0},
        {"after the last column", CPoint(490, 10), {0x000A0002}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl& grid = Grid();
        grid.SetColumnDrag(TRUE);
        Owner.notes.clear();
        Drag(grid, CPoint(125, 10), c.to);
        EXPECT_EQ(c.moves, Moves());
        EXPECT_EQ(c.clicks, Owner.Count(LVN_ITEMCHANGING));
        EXPECT_EQ(50, grid.GetColumnWidth(2)) << "the grid moves nothing itself";
        Grids.clear();
    }
}

TEST_F(GridMouseTest, PressesPostRawCommandsAndSelect)
{
    CGridCtrl& grid = Grid();
    // The cells end at x = 500 and y = 200, so this point lies in the client area but on no cell.
    // The press is still reported, but the mouse is not captured.
    Send(grid, WM_LBUTTONDOWN, 580, 250, MK_LBUTTON); // outside every cell
    EXPECT_NE(grid.GetSafeHwnd(), ::GetCapture());
    Send(grid, WM_LBUTTONUP, 580, 250);
    Pump();
    EXPECT_EQ((std::vector<UINT>{0x0201}), CommandCodes());

    Owner.commands.clear();
    Owner.notes.clear();
    Send(grid, WM_LBUTTONDOWN, 125, 50, MK_LBUTTON); // cell (2, 2)
    EXPECT_EQ(grid.GetSafeHwnd(), ::GetCapture());
    Send(grid, WM_MOUSEMOVE, 225, 90, MK_LBUTTON); // cell (4, 4)
    Send(grid, WM_LBUTTONUP, 225, 90);
    Pump();
    // In order: the press (WM_LBUTTONDOWN is 0x0201), the move (WM_MOUSEMOVE is 0x0200) and a
    // closing code of 0.
    EXPECT_EQ((std::vector<UINT>{0x0201, 0x0200, 0}), CommandCodes());
    // Rows 2 to 4 by columns 2 to 4 make 3 x 3 cells.
    EXPECT_EQ(9u, grid.GetSelectedCells().size());
    EXPECT_EQ(CCellID(4, 4), grid.GetFocusCell());
    EXPECT_EQ(1, Owner.Count(NM_CLICK));
    EXPECT_NE(grid.GetSafeHwnd(), ::GetCapture());
}

TEST_F(GridMouseTest, ARightClickSelectsItsRowUnlessAlreadySelected)
{
    CGridCtrl& grid = Grid();
    Send(grid, WM_RBUTTONDOWN, 125, 50);
    Send(grid, WM_RBUTTONUP, 125, 50);
    // Row 2 without its fixed cell: columns 1 to 9.
    EXPECT_EQ(9u, grid.GetSelectedCells().size());
    EXPECT_TRUE(grid.IsCellSelected(2, 1) && grid.IsCellSelected(2, 9));
    EXPECT_EQ(1, Owner.Count(NM_RCLICK));

    // On a header: the focus goes to the first data row, the selection stays.
    Send(grid, WM_RBUTTONDOWN, 225, 10);
    Send(grid, WM_RBUTTONUP, 225, 10);
    EXPECT_EQ(CCellID(1, 4), grid.GetFocusCell());
    EXPECT_TRUE(grid.IsCellSelected(2, 1));
}

TEST_F(GridMouseTest, AWheelNotchScrollsLinesOrAPage)
{
    struct Case {
        const char* what;
        int lines;
        short delta;
        UINT code;
        int count;
    };
    // One notch is a delta of 120, so -240 is two notches down. A line count of -1 stands for a
    // page per notch.
    const Case cases[] = {
        {"three lines up", 3, 120, SB_LINEUP, 3},
        {"one page up", -1, 120, SB_PAGEUP, 1},
        {"two pages down", -1, -240, SB_PAGEDOWN, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl& grid = Grid();
        grid.SetWheelLines(c.lines);
        Owner.posts.clear();
        // The cast to WORD keeps the bit pattern of a negative delta, which the high word of
        // wParam has to carry.
        grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)), 0);
        Pump();
        int seen = 0;
        // The scroll code sits in the low word of lParam here, not in wParam as in the WM_VSCROLL
        // that Windows sends.
        for (const OwnerPost& post : Owner.posts)
            seen += post.message == WM_VSCROLL && LOWORD(post.lParam) == c.code;
        EXPECT_EQ(c.count, seen);
        Grids.clear();
    }
}

TEST_F(GridMouseTest, EscapeCancelsAHeaderDragAndIsEaten)
{
    CGridCtrl& grid = Grid();
    grid.SetColumnDrag(TRUE);
    MSG escape{};
    escape.hwnd = grid.GetSafeHwnd();
    escape.message = WM_KEYDOWN;
    escape.wParam = VK_ESCAPE;
    EXPECT_FALSE(grid.PreTranslateMessage(&escape)) << "no drag: Escape goes on";

    Send(grid, WM_MOUSEMOVE, 125, 10);
    Send(grid, WM_LBUTTONDOWN, 125, 10, MK_LBUTTON);
    Send(grid, WM_MOUSEMOVE, 260, 10, MK_LBUTTON);
    EXPECT_TRUE(grid.PreTranslateMessage(&escape));
    // Without the Escape this release would ask for column 2 before column 5, as the drag to x =
    // 260 does in the test above.
    Send(grid, WM_LBUTTONUP, 260, 10);
    Pump();
    EXPECT_TRUE(Moves().empty());
}

// A double click on a divider fits the column on the divider's left to its
// texts; a frozen column stays as it is.
TEST_F(GridMouseTest, ADoubleClickOnADividerFitsTheColumnOnItsLeft)
{
    struct Case {
        const char* what;
        int x; // on the header's divider between columns 2 and 3
        int frozen;
        bool fitted;
    };
    const Case cases[] = {
        {"just left of the divider", 149, -1, true},
        {"just right of it, over column 3", 151, -1, true},
        {"a frozen column", 151, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl& grid = Grid();
        grid.SetFrozenColumn(c.frozen);
        // Both neighbours get a text too wide for 50 pixels, so fitting the wrong one of them
        // would show.
        grid.SetItemText(4, 2, _T("A text much wider than fifty pixels"));
        grid.SetItemText(4, 3, _T("Another text far wider than fifty pixels"));
        grid.SetFocus();
        Owner.notes.clear();
        CPoint at(c.x, 10);
        grid.ClientToScreen(&at);
        qel::gui::SimulateMouse(WM_MOUSEMOVE, at);
        // Windows delivers a double click as down, up, double click, up, and the simulated input
        // keeps to that order. These calls take screen points, hence the conversion above.
        qel::gui::SimulateMouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
        qel::gui::SimulateMouse(WM_LBUTTONUP, at);
        qel::gui::SimulateMouse(WM_LBUTTONDBLCLK, at, MK_LBUTTON);
        qel::gui::SimulateMouse(WM_LBUTTONUP, at);
        Pump();
        EXPECT_EQ(c.fitted, grid.GetColumnWidth(2) > 100) << grid.GetColumnWidth(2);
        EXPECT_EQ(50, grid.GetColumnWidth(3)) << "the column under the pointer keeps its width";
        const auto tracks = Owner.Only(HDN_ENDTRACKW);
        ASSERT_EQ(c.fitted ? 1u : 0u, tracks.size());
        if (!tracks.empty()) {
            EXPECT_EQ(2, tracks[0].col);
        }
        Grids.clear();
    }
}
