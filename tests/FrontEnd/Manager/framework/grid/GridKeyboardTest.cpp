/*
 * Sends simulated key strokes to a real grid window and checks where the focus cell, the
 * selection, the scroll position and the in-place editor end up. Grid() makes the window and gives
 * it the keyboard focus, a test usually sets a starting focus cell, and Press() sends a stroke and
 * pumps messages before the state is read back. Owner stands for the window that receives the
 * grid's notifications: it records them in notes, and a test can set answer to reply to them.
 * Tests that loop over cases empty Grids after each pass, so a case never inherits focus, hidden
 * lines or selection from the one before.
 */
#include "GridTestSupport.h"

#include <algorithm>

namespace {

using qel::gui::kInputControl;
using qel::gui::kInputShift;

class GridKeysTest : public GridTest {
protected:
    void TearDown() override
    {
        // A stroke with modifiers leaves them as its last event had them.
        for (UINT vk : {VK_CONTROL, VK_SHIFT})
            qel::gui::SimulateKeyStroke(vk);
        // The strokes above have to be handled before the base fixture takes its own part down.
        Pump();
        GridTest::TearDown();
    }

    // 20 rows by 6 columns, one of each fixed, 200 by 200 pixels: rows 1
    // to 9 and columns 1 to 3 show.
    CGridCtrl& Grid()
    {
        // The arguments are width, height, rows, columns, fixed rows and fixed columns.
        CGridCtrl& grid = MakeGrid(200, 200, 20, 6, 1, 1);
        // A simulated stroke names no window, so the grid must hold the keyboard focus before the
        // first one is sent.
        grid.SetFocus();
        Pump();
        return grid;
    }

    // Sends one stroke without typed text. The messages are pumped before returning, so the caller
    // can check the result on its next line.
    static void Press(UINT vk, UINT modifiers = 0)
    {
        qel::gui::SimulateKeyStroke(vk, modifiers);
        Pump();
    }
};

// A pair can be ordered by std::sort and shows both numbers when a check fails.
std::pair<int, int> At(const CCellID& cell)
{
    return {cell.row, cell.col};
}

} // namespace

TEST_F(GridKeysTest, KeysMoveTheFocusOverShownCells)
{
    // Cells are given as row, then column. A case where want equals from also expects that the
    // owner hears nothing.
    struct Case {
        const char* what;
        std::pair<int, int> from;
        UINT key;
        UINT modifiers;
        std::vector<int> hiddenRows;
        std::vector<int> hiddenCols;
        std::pair<int, int> want;
    };
    // Nine rows show, so Page Down from row 2 lands on 2 + 9 = 11. Tab from (3, 5) with row 4 and
    // column 1 hidden wraps to row 5, then starts at column 2. Ctrl+End with row 19 and column 5
    // hidden stops at (18, 4).
    const Case cases[] = {
        {"Down on the last row stays", {19, 2}, VK_DOWN, 0, {}, {}, {19, 2}},
        {"Up on the first non-fixed row stays", {1, 2}, VK_UP, 0, {}, {}, {1, 2}},
        {"Right on the last column stays", {3, 5}, VK_RIGHT, 0, {}, {}, {3, 5}},
        {"Left on the first non-fixed column stays", {3, 1}, VK_LEFT, 0, {}, {}, {3, 1}},
        {"Down skips a hidden row", {3, 2}, VK_DOWN, 0, {4}, {}, {5, 2}},
        {"Down with only hidden rows below stays", {17, 2}, VK_DOWN, 0, {18, 19}, {}, {17, 2}},
        {"Right skips a hidden column", {2, 2}, VK_RIGHT, 0, {}, {3}, {2, 4}},
        {"Tab moves right", {2, 2}, VK_TAB, 0, {}, {}, {2, 3}},
        {"Tab on the last column wraps to the next row", {3, 5}, VK_TAB, 0, {}, {}, {4, 1}},
        {"Tab wraps past a hidden row and column", {3, 5}, VK_TAB, 0, {4}, {1}, {5, 2}},
        {"Tab on the last cell stays", {19, 5}, VK_TAB, 0, {}, {}, {19, 5}},
        {"Shift+Tab moves left", {2, 3}, VK_TAB, kInputShift, {}, {}, {2, 2}},
        {"Shift+Tab on the first column wraps up", {4, 1}, VK_TAB, kInputShift, {}, {}, {3, 5}},
        {"Shift+Tab on the first cell stays", {1, 1}, VK_TAB, kInputShift, {}, {}, {1, 1}},
        {"Page Down moves as far as the view", {2, 2}, VK_NEXT, 0, {}, {}, {11, 2}},
        {"Page Up from the top goes to the first row", {5, 2}, VK_PRIOR, 0, {}, {}, {1, 2}},
        {"Home goes to the first column", {12, 4}, VK_HOME, 0, {}, {}, {12, 1}},
        {"Home skips a hidden first column", {12, 4}, VK_HOME, 0, {}, {1}, {12, 2}},
        {"End goes to the last column", {12, 2}, VK_END, 0, {}, {}, {12, 5}},
        {"Ctrl+Home goes to the first cell", {12, 4}, VK_HOME, kInputControl, {}, {}, {1, 1}},
        {"Ctrl+Home skips hidden first rows", {12, 4}, VK_HOME, kInputControl, {1, 2}, {}, {3, 1}},
        {"Ctrl+End goes to the last cell", {3, 2}, VK_END, kInputControl, {}, {}, {19, 5}},
        {"Ctrl+End skips a hidden last row and column", {3, 2}, VK_END, kInputControl, {19}, {5}, {18, 4}},
        {"a letter moves nothing", {3, 2}, 'A', 0, {}, {}, {3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl& grid = Grid();
        // A row or column is hidden by giving it size 0.
        for (int row : c.hiddenRows)
            grid.SetRowHeight(row, 0);
        for (int col : c.hiddenCols)
            grid.SetColumnWidth(col, 0);
        grid.SetFocusCell(c.from.first, c.from.second);
        // Placing the focus may notify the owner as well, so the notes are emptied just before the
        // stroke under test.
        Owner.notes.clear();
        Press(c.key, c.modifiers);
        EXPECT_EQ(c.want, At(grid.GetFocusCell()));
        // A move is one change however far it goes: the wrap from (3, 5) to (4, 1) gives one pair
        // of notifications, not one for each cell passed. A key that cannot move gives none.
        const int changes = c.want == c.from ? 0 : 1;
        EXPECT_EQ(changes, Owner.Count(LVN_ITEMCHANGING));
        EXPECT_EQ(changes, Owner.Count(LVN_ITEMCHANGED));
        Grids.clear();
    }
}

TEST_F(GridKeysTest, PageDownWhereTheViewCannotMoveGoesToTheLastRow)
{
    CGridCtrl& grid = Grid();
    // With the view already at its end, Page Down has nothing to scroll, so the focus jumps from
    // row 12 to row 19 instead of moving by a page.
    grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    grid.SetFocusCell(12, 2);
    Press(VK_NEXT);
    EXPECT_EQ(std::make_pair(19, 2), At(grid.GetFocusCell()));
    const int top = grid.GetTopleftNonFixedCell().row;
    Press(VK_PRIOR);
    const int moved = top - grid.GetTopleftNonFixedCell().row;
    // Without this the next check could pass on a Page Up that did nothing, as 19 - 0 is where the
    // focus already was. If the top row went from 11 to 2, moved would be 9 and the focus should
    // be on row 10.
    ASSERT_GT(moved, 0);
    EXPECT_EQ(std::make_pair(19 - moved, 2), At(grid.GetFocusCell())) << "as far as the view went up";
}

TEST_F(GridKeysTest, TabWrapsTheViewOneLineDownAndFullyLeft)
{
    CGridCtrl& grid = Grid();
    // Row 9 is the last one that shows and column 5 lies right of the view, so the grid must first
    // scroll sideways.
    grid.SetFocusCell(9, 5);
    grid.EnsureVisible(9, 5);
    ASSERT_GT(grid.GetScrollPos32(SB_HORZ), 0);
    ASSERT_TRUE(grid.IsCellVisible(9, 5));
    const int vpos = grid.GetScrollPos32(SB_VERT);
    Press(VK_TAB);
    EXPECT_EQ(std::make_pair(10, 1), At(grid.GetFocusCell()));
    // Row 10 is the one just below the view, so a scroll by one row of 20 pixels is enough to show
    // it.
    EXPECT_EQ(vpos + 20, grid.GetScrollPos32(SB_VERT));
    EXPECT_EQ(0, grid.GetScrollPos32(SB_HORZ));
    EXPECT_TRUE(grid.IsCellVisible(10, 1));

    // And back: one line up and fully right.
    Press(VK_TAB, kInputShift);
    EXPECT_EQ(std::make_pair(9, 5), At(grid.GetFocusCell()));
    EXPECT_TRUE(grid.IsCellVisible(9, 5));
    EXPECT_GT(grid.GetScrollPos32(SB_HORZ), 0);
}

TEST_F(GridKeysTest, KeysWithoutAFocusCellMoveNothing)
{
    CGridCtrl& grid = Grid();
    // No focus cell was set after Grid(). F2 is among the keys, so no request to edit may reach
    // the owner either.
    for (UINT key : {VK_DOWN, VK_RIGHT, VK_TAB, VK_END, VK_F2})
        Press(key);
    EXPECT_EQ(std::make_pair(-1, -1), At(grid.GetFocusCell()));
    EXPECT_TRUE(Owner.notes.empty());
}

TEST_F(GridKeysTest, ShiftArrowsExtendTheSelectionFromTheAnchor)
{
    // In list mode the selection takes whole rows, otherwise single cells.
    for (BOOL list : {FALSE, TRUE}) {
        SCOPED_TRACE(list ? "list mode" : "cells");
        CGridCtrl& grid = Grid();
        grid.SetListMode(list);
        grid.SetFocusCell(4, 2);
        // The selection changes between the two notifications.
        std::vector<bool> selectedAt;
        Owner.answer = [&](NMHDR* hdr) -> LRESULT {
            if (hdr->code == LVN_ITEMCHANGING || hdr->code == LVN_ITEMCHANGED) {
                const auto* cell = reinterpret_cast<GV_CELLNOTIFY*>(hdr);
                // At the first notification the cell is not yet selected, at the second it is. The
                // three strokes below therefore record false, true three times over.
                selectedAt.push_back(grid.IsCellSelected(cell->row, cell->column) != FALSE);
            }
            return 0;
        };
        // The plain Down moves from (4, 2) to (5, 2) and sets the anchor there. The two strokes
        // with Shift then stretch the selection to row 7.
        Press(VK_DOWN);
        Press(VK_DOWN, kInputShift);
        Press(VK_DOWN, kInputShift);
        // The answer refers to locals of this pass, while Owner lives on, so it must go before
        // they do.
        Owner.answer = nullptr;
        EXPECT_EQ((std::vector<bool>{false, true, false, true, false, true}), selectedAt);
        EXPECT_EQ(std::make_pair(7, 2), At(grid.GetFocusCell()));

        std::vector<std::pair<int, int>> want;
        // Cells expect (5, 2), (6, 2) and (7, 2). List mode expects columns 1 to 5 of the same
        // rows, 15 cells, without the fixed column 0.
        for (int row = 5; row <= 7; ++row)
            for (int col = list ? 1 : 2; col <= (list ? 5 : 2); ++col)
                want.emplace_back(row, col);
        std::vector<std::pair<int, int>> got;
        for (const CCellID& cell : grid.GetSelectedCells())
            got.push_back(At(cell));
        // The order in which the grid lists its selection is not part of the check; want is built
        // in ascending order.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(want, got);

        // A plain key starts again from the new cell.
        Press(VK_RIGHT);
        // What is left is (7, 3) alone, or the five non-fixed cells of row 7 in list mode.
        EXPECT_EQ(list ? 5u : 1u, grid.GetSelectedCells().size());
        EXPECT_TRUE(grid.IsCellSelected(7, 3));
        Grids.clear();
    }
}

TEST_F(GridKeysTest, OnlyF2AndEnterOpenAnEditor)
{
    CGridCtrl& grid = Grid();
    grid.SetItemText(3, 2, _T("abc"));
    grid.SetFocusCell(3, 2);
    for (UINT key : {UINT('A'), UINT('7'), UINT(VK_SPACE)}) {
        // The third argument is the text that the key types.
        qel::gui::SimulateKeyStroke(key, 0, key == VK_SPACE ? _T(" ") : key == '7' ? _T("7") : _T("a"));
        Pump();
    }
    EXPECT_FALSE(grid.IsItemEditing(3, 2));
    EXPECT_EQ(0, Owner.Count(LVN_BEGINLABELEDITW));

    for (UINT key : {UINT(VK_F2), UINT(VK_RETURN)}) {
        SCOPED_TRACE(key);
        // The editor of the pass before may have taken the keyboard focus, and the key must reach
        // the grid.
        grid.SetFocus();
        Pump();
        Press(key);
        EXPECT_TRUE(grid.IsItemEditing(3, 2));
        // The same key on the grid while the editor is open opens no second.
        grid.SendMessage(WM_KEYDOWN, key, 0);
        Pump();
        grid.EndEditing();
        Pump();
    }
    // One for each of the two keys; a second editor opened by the repeated key would raise the
    // count.
    EXPECT_EQ(2, Owner.Count(LVN_BEGINLABELEDITW));
}

TEST_F(GridKeysTest, AnEditEndedByTabOrAnArrowMovesOn)
{
    // typed is null where the key produces no character. want is the focus after the edit, which
    // starts on (3, 2).
    struct Case {
        const char* what;
        UINT key;
        UINT modifiers;
        LPCTSTR typed;
        std::pair<int, int> want;
    };
    // The editor ends on Ctrl with an arrow; a plain arrow moves its caret.
    const Case cases[] = {
        {"Tab", VK_TAB, 0, _T("\t"), {3, 3}},
        {"Ctrl+Down", VK_DOWN, kInputControl, nullptr, {4, 2}},
        {"Enter", VK_RETURN, 0, _T("\r"), {3, 2}},
        {"Escape", VK_ESCAPE, 0, _T("\x1b"), {3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl& grid = Grid();
        grid.SetFocusCell(3, 2);
        Press(VK_F2);
        // If no editor opened, the key would act on the grid itself and the case would prove
        // nothing.
        ASSERT_TRUE(grid.IsItemEditing(3, 2));
        qel::gui::SimulateKeyStroke(c.key, c.modifiers, c.typed);
        Pump();
        EXPECT_FALSE(grid.IsItemEditing(3, 2));
        EXPECT_EQ(c.want, At(grid.GetFocusCell()));
        Grids.clear();
    }
}

TEST_F(GridKeysTest, DeleteClearsTheSelectedCellsTheOwnerLets)
{
    CGridCtrl& grid = Grid();
    for (int row = 2; row <= 3; ++row)
        for (int col = 1; col <= 2; ++col)
            grid.SetItemText(row, col, _T("x"));
    // Two of the four selected cells are protected in different ways: (3, 1) by being disabled,
    // (2, 2) by the owner's answer below.
    grid.SetItemEnable(3, 1, FALSE);
    grid.SetSelectedRange(2, 1, 3, 2);
    // Setting the focus must keep the selected range, or (3, 2) would not be cleared.
    grid.SetFocusCell(2, 1);
    Owner.answer = [](NMHDR* hdr) -> LRESULT {
        const auto* cell = reinterpret_cast<GV_CELLNOTIFY*>(hdr);
        // Clearing a cell asks the owner as opening an editor does, and -1 refuses. The row and
        // column are read only once the code shows that the notification carries a cell.
        return hdr->code == LVN_BEGINLABELEDITW && cell->row == 2 && cell->column == 2 ? -1 : 0;
    };
    Press(VK_DELETE);
    Owner.answer = nullptr;
    EXPECT_EQ(CString(), grid.GetItemText(2, 1));
    EXPECT_EQ(CString(_T("x")), grid.GetItemText(2, 2)) << "the owner refused";
    EXPECT_EQ(CString(_T("x")), grid.GetItemText(3, 1)) << "read-only";
    EXPECT_EQ(CString(), grid.GetItemText(3, 2));
    EXPECT_TRUE(grid.GetModified(3, 2));
}

TEST_F(GridKeysTest, TheDialogCodeAsksForTabOnlyWithoutCtrl)
{
    CGridCtrl& grid = Grid();
    // The two values differ by 0x02, DLGC_WANTTAB. The arrow keys (0x01) and characters (0x80) are
    // wanted in both cases.
    EXPECT_EQ(0x83u, static_cast<UINT>(grid.SendMessage(WM_GETDLGCODE, 0, 0)));
    grid.SetHandleTabKey(FALSE);
    EXPECT_EQ(0x81u, static_cast<UINT>(grid.SendMessage(WM_GETDLGCODE, 0, 0)));
}

TEST_F(GridKeysTest, TheScrollTimerFollowsAPointerOutsideTheGrid)
{
    CGridCtrl& grid = Grid();
    grid.SetFocusCell(3, 2);
    CPoint outside(250, 260); // below and right of the 200 by 200 grid
    grid.ClientToScreen(&outside);
    ASSERT_TRUE(::SetCursorPos(outside.x, outside.y));
    CPoint seen;
    ::GetCursorPos(&seen);
    // Some sessions accept the call and leave the pointer where it was, and the ticks below depend
    // on its position.
    if (seen != outside)
        GTEST_SKIP() << "this display does not move the pointer";
    grid.SendMessage(WM_TIMER, 512, 0);
    EXPECT_EQ(std::make_pair(3, 2), At(grid.GetFocusCell())) << "another timer";
    // The timer message is sent by hand, so the test need not wait. The pointer is past both
    // edges, so each tick moves the focus one row down and one column right: (3, 2), (4, 3), (5,
    // 4).
    grid.SendMessage(WM_TIMER, CGridCtrl::GridScrollTimerId, 0);
    EXPECT_EQ(std::make_pair(4, 3), At(grid.GetFocusCell()));
    grid.SendMessage(WM_TIMER, CGridCtrl::GridScrollTimerId, 0);
    EXPECT_EQ(std::make_pair(5, 4), At(grid.GetFocusCell()));
}
