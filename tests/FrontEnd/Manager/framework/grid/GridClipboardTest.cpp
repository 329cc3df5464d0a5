/*
 * Exercises the grid's copy, cut, paste and clear, partly by calling the control directly and
 * partly by simulated keys that travel through the message queue. The tests start from the same
 * small lettered grid, put it into a state, act, and then compare cell texts, clipboard text,
 * selection or command states. Table-driven tests build a new grid for each case, so that one
 * case's edits can't leak into the next. The clipboard is state shared between tests and cases, so
 * a test sets its text itself wherever the result depends on it.
 */
#include "GridTestSupport.h"

#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/Clipboard.h"

namespace {

class GridClipboardTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // The clipboard outlives a single test, so its text is reset here; otherwise a test could
        // read what an earlier one copied.
        qel::gui::SetClipboardText(L"");
    }

    // 5 by 5, one of each fixed; rows 1 and 2 hold a b c / d e f in
    // columns 1 to 3.
    CGridCtrl& Grid()
    {
        CGridCtrl& grid = MakeGrid(300, 200, 5, 5, 1, 1);
        const TCHAR* texts[] = {_T("a"), _T("b"), _T("c"), _T("d"), _T("e"), _T("f")};
        // With i = 4 the row is 1 + 4 / 3 = 2 and the column 1 + 4 % 3 = 2, so "e" lands at (2,
        // 2). Column 4 and rows 3 and 4 get no text.
        for (int i = 0; i < 6; ++i)
            grid.SetItemText(1 + i / 3, 1 + i % 3, texts[i]);
        return grid;
    }

    static void MakeReadOnly(CGridCtrl& grid, int row, int col)
    {
        // The flag is added to the state the cell already has, so its other state bits stay set.
        grid.SetItemState(row, col, grid.GetItemState(row, col) | CellReadOnly);
    }
};

} // namespace

TEST_F(GridClipboardTest, CopyWritesTheSelectedBlockInItsShape)
{
    struct Case {
        const char* what;
        std::function<void(CGridCtrl&)> setup;
        CString want;
    };
    // The TAB of an unselected cell is still written, which keeps the later fields in their
    // columns; a hidden row or column leaves neither field nor separator. In the last case the TAB
    // becomes one blank and CR and LF one each, so "y" and "z" end up two blanks apart. No line
    // end follows the last row.
    const Case cases[] = {
        {"a cell of the block not selected", [](CGridCtrl&) {}, _T("a\t\tc\r\nd\te\tf")},
        {"a hidden column left out", [](CGridCtrl& g) { g.SetColumnWidth(3, 0); }, _T("a\t\r\nd\te")},
        {"a hidden row left out", [](CGridCtrl& g) { g.SetRowHeight(1, 0); }, _T("d\te\tf")},
        {"separators inside a cell written as blanks", [](CGridCtrl& g) { g.SetItemText(2, 1, _T("x\ty\r\nz")); },
            _T("a\t\tc\r\nx y  z\te\tf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl& grid = Grid();
        c.setup(grid);
        grid.SetSelectedRange(1, 1, 2, 3);
        // The trailing FALSE arguments make this call take (1, 2) out of the selection again,
        // which leaves a hole inside the selected block.
        grid.SetSelectedRange(1, 2, 1, 2, FALSE, FALSE);
        grid.OnEditCopy();
        EXPECT_EQ(c.want, qel::gui::GetClipboardText());
        Grids.clear();
    }
}

TEST_F(GridClipboardTest, PasteSplitsAtTabsAndCommasAndKeepsWhatItMayNotChange)
{
    // Longer than the 4,096 characters a field may have; the last case uses it to show that such a
    // field is skipped while the next one is still written.
    const CString huge(_T('z'), 5000);
    struct Case {
        const char* what;
        CString text;
        // The cell that takes the first field; the rest of the text spreads right and down from
        // it.
        std::pair<int, int> at;
        std::vector<std::pair<int, int>> readOnly;
        BOOL result;
        // Only the cells named here are checked, often including a neighbour that must keep its
        // old letter.
        std::vector<std::pair<std::pair<int, int>, CString>> want;
    };
    // In the case that starts at (2, 3), "1", "2", "3" would go to columns 3, 4 and 5, but 4 is
    // the last column, so "3" is dropped; "4" and "5" fill rows 3 and 4, and "6" and "7" fall
    // below the grid. A separator at the very end adds no field, so "b" survives, whereas an empty
    // field between two TABs does overwrite its cell. Read-only matters in two ways: at the target
    // cell it refuses the whole paste, further in it only skips that cell.
    const Case cases[] = {
        {"lines at LF, CR trimmed", _T("x\r\ny"), {1, 1}, {}, TRUE, {{{1, 1}, _T("x")}, {{2, 1}, _T("y")}}},
        {"fields at TAB, blanks trimmed", _T(" p \tq"), {1, 1}, {}, TRUE, {{{1, 1}, _T("p")}, {{1, 2}, _T("q")}}},
        {"a comma splits fields as a TAB does", _T("1,5\t7,000"), {1, 1}, {}, TRUE,
            {{{1, 1}, _T("1")}, {{1, 2}, _T("5")}, {{1, 3}, _T("7")}, {{1, 4}, _T("000")}}},
        {"a comma that ends the text adds no field", _T("p,"), {1, 1}, {}, TRUE,
            {{{1, 1}, _T("p")}, {{1, 2}, _T("b")}}},
        {"fields past the last column and row ignored", _T("1\t2\t3\r\n4\r\n5\r\n6\r\n7"), {2, 3}, {}, TRUE,
            {{{2, 3}, _T("1")}, {{2, 4}, _T("2")}, {{4, 3}, _T("5")}}},
        {"a line end after the last line adds no line", _T("x\r\n"), {1, 1}, {}, TRUE,
            {{{1, 1}, _T("x")}, {{2, 1}, _T("d")}}},
        {"a TAB that ends the text adds no field", _T("p\t"), {1, 1}, {}, TRUE,
            {{{1, 1}, _T("p")}, {{1, 2}, _T("b")}}},
        {"an empty field between TABs empties its cell", _T("p\t\tq"), {1, 1}, {}, TRUE,
            {{{1, 1}, _T("p")}, {{1, 2}, _T("")}, {{1, 3}, _T("q")}}},
        {"a read-only target refuses all", _T("p\tq"), {1, 1}, {{1, 1}}, FALSE,
            {{{1, 1}, _T("a")}, {{1, 2}, _T("b")}}},
        {"a read-only inner cell is kept", _T("p\tq\tr"), {1, 1}, {{1, 2}}, TRUE,
            {{{1, 1}, _T("p")}, {{1, 2}, _T("b")}, {{1, 3}, _T("r")}}},
        {"a field over 4,096 characters refused", huge + _T("\tok"), {1, 1}, {}, TRUE,
            {{{1, 1}, _T("a")}, {{1, 2}, _T("ok")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl& grid = Grid();
        for (const auto& [row, col] : c.readOnly)
            MakeReadOnly(grid, row, col);
        EXPECT_EQ(c.result, grid.PasteText(CCellID(c.at.first, c.at.second), c.text, TRUE));
        for (const auto& [cell, text] : c.want)
            EXPECT_EQ(text, grid.GetItemText(cell.first, cell.second)) << cell.first << "," << cell.second;
        Grids.clear();
    }
}

TEST_F(GridClipboardTest, PasteCommandWritesAtTheFocusAndSelectsWhatItWrote)
{
    CGridCtrl& grid = Grid();
    grid.SetFocusCell(2, 2);
    // Sits right below the two pasted rows, so it would be emptied if the final line end counted
    // as one more row.
    grid.SetItemText(4, 2, _T("kept"));
    // As another program copies it: a line end after the last row, and a
    // comma between fields as well as a TAB.
    qel::gui::SetClipboardText(L"m,n\r\no\tp\r\n");
    // Simulated keys go to the window with the focus, so the grid must have it, and the queue must
    // have run, before Ctrl+V is sent.
    grid.SetFocus();
    Pump();
    qel::gui::SimulateKeyStroke('V', qel::gui::kInputControl);
    // A stroke of Control by itself, so that the modifier isn't left down for what follows.
    qel::gui::SimulateKeyStroke(VK_CONTROL);
    Pump();
    EXPECT_EQ(CString(_T("m")), grid.GetItemText(2, 2));
    EXPECT_EQ(CString(_T("n")), grid.GetItemText(2, 3));
    EXPECT_EQ(CString(_T("p")), grid.GetItemText(3, 3));
    // Two lines of two fields make 2 * 2 = 4 cells; the selection is the pasted block, not just
    // the focus cell.
    EXPECT_EQ(4u, grid.GetSelectedCells().size());
    EXPECT_TRUE(grid.GetModified(3, 3));
    EXPECT_EQ(CString(_T("kept")), grid.GetItemText(4, 2));
}

TEST_F(GridClipboardTest, PasteIntoAnOpenEditorGoesToTheEditor)
{
    CGridCtrl& grid = Grid();
    grid.SetFocusCell(1, 1);
    grid.SetFocus();
    Pump();
    // Starts the edit the way a mouse click does, at no particular point.
    grid.OnEditCell(1, 1, CPoint(-1, -1), VK_LBUTTON);
    Pump();
    // Asked for only after the edit has started, since the test needs the window that edit
    // created.
    CWnd* editor = grid.GetCell(1, 1)->GetEditWnd();
    ASSERT_NE(nullptr, editor);
    qel::gui::SetClipboardText(L"typed");
    grid.OnEditPaste();
    CString text;
    editor->GetWindowText(text);
    // A search rather than a comparison, so it doesn't matter whether the pasted text replaced the
    // editor's text or joined it.
    EXPECT_NE(-1, text.Find(_T("typed")));
    EXPECT_EQ(CString(_T("a")), grid.GetItemText(1, 1)) << "the grid's cell waits for the edit to end";
    grid.EndEditing();
    Pump();
}

TEST_F(GridClipboardTest, ClearingARangeEmptiesOnlyTheShownCellsTheOwnerLetsChange)
{
    CGridCtrl& grid = Grid();
    grid.SetColumnWidth(2, 0);
    MakeReadOnly(grid, 1, 3);
    // The owner is asked before a cell changes; -1 refuses, and here it does so for (2, 1) alone.
    Owner.answer = [](NMHDR* hdr) -> LRESULT {
        const auto* cell = reinterpret_cast<GV_CELLNOTIFY*>(hdr);
        // The code is tested first, so row and column are read only from the notification that is
        // expected to carry a cell.
        return hdr->code == LVN_BEGINLABELEDITW && cell->row == 2 && cell->column == 1 ? -1 : 0;
    };
    // Reaching past the grid's last row and column as well.
    grid.ClearCells(CCellRange(1, 1, 9, 9));
    Owner.answer = nullptr;
    // Of the six lettered cells only (1, 1) and (2, 3) are cleared; the other four are each held
    // back for one of three reasons.
    const std::pair<std::pair<int, int>, CString> want[] = {
        {{1, 1}, _T("")},  {{1, 2}, _T("b")}, // hidden
        {{1, 3}, _T("c")}, // read-only
        {{2, 1}, _T("d")}, // the owner said no
        {{2, 2}, _T("e")}, {{2, 3}, _T("")},
    };
    for (const auto& [cell, text] : want)
        EXPECT_EQ(text, grid.GetItemText(cell.first, cell.second)) << cell.first << "," << cell.second;
    // Clearing marks a cell as modified, while a refused cell stays unmarked, even though the test
    // itself had filled it.
    EXPECT_TRUE(grid.GetModified(2, 3));
    EXPECT_FALSE(grid.GetModified(2, 1));
}

TEST_F(GridClipboardTest, CutCopiesThenClearsTheSelection)
{
    CGridCtrl& grid = Grid();
    grid.SetSelectedRange(2, 1, 2, 2);
    qel::gui::SimulateKeyStroke(VK_CONTROL); // no modifier left from before
    grid.OnEditCut();
    EXPECT_EQ(CString(_T("d\te")), qel::gui::GetClipboardText());
    EXPECT_EQ(CString(), grid.GetItemText(2, 1));
    // The neighbour just outside the selection shows that the clearing stopped at its edge.
    EXPECT_EQ(CString(_T("f")), grid.GetItemText(2, 3));
}

namespace {

// Records what an update handler says of its command.
class CRecordedCmdUI : public CCmdUI {
public:
    explicit CRecordedCmdUI(UINT id) { m_nID = id; }
    // Only stores the state, because no menu item or button is attached that could be enabled.
    void Enable(BOOL bOn) override
    {
        Enabled = bOn;
        // DoUpdate reads this flag to tell whether a handler has set the state, so an override has
        // to set it too.
        m_bEnableChanged = TRUE;
    }
    // Neither TRUE nor FALSE, so a command without an update handler fails either expectation.
    BOOL Enabled = -1;
};

BOOL CommandState(CGridCtrl& grid, UINT id)
{
    CRecordedCmdUI ui(id);
    // FALSE keeps DoUpdate from disabling a command that has no handler, which would look like a
    // handler's answer.
    ui.DoUpdate(&grid, FALSE);
    return ui.Enabled;
}

} // namespace

TEST_F(GridClipboardTest, EditCommandsAreEnabledOnlyWhereTheyCanAct)
{
    struct Case {
        const char* what;
        std::function<void(CGridCtrl&)> setup;
        bool clipboardText;
        BOOL cut, copy, paste, selectAll;
    };
    const auto select = [](CGridCtrl& grid) {
        grid.SetFocusCell(1, 1);
        grid.SetSelectedRange(1, 1, 1, 2);
    };
    // Copy needs a selection; cut also needs an editable grid. Paste needs text, an editable grid
    // and a focus cell that isn't read-only, while cut stays enabled with a read-only focus cell.
    // Select-all goes off with selection disabled or with single-row selection, in list mode or
    // not.
    const Case cases[] = {
        {"nothing selected, no focus", [](CGridCtrl&) {}, true, FALSE, FALSE, FALSE, TRUE},
        {"a selection and text", select, true, TRUE, TRUE, TRUE, TRUE},
        {"no text on the clipboard", select, false, TRUE, TRUE, FALSE, TRUE},
        {"not editable", [&](CGridCtrl& grid) { select(grid); grid.SetEditable(FALSE); }, true, FALSE, TRUE, FALSE,
            TRUE},
        {"a read-only focus cell", [&](CGridCtrl& grid) { select(grid); MakeReadOnly(grid, 1, 1); }, true, TRUE, TRUE,
            FALSE, TRUE},
        {"selection off", [&](CGridCtrl& grid) { grid.EnableSelection(FALSE); }, true, FALSE, FALSE, FALSE, FALSE},
        {"single-row list", [&](CGridCtrl& grid) { grid.SetListMode(TRUE); grid.SetSingleRowSelection(TRUE); },
            true, FALSE, FALSE, FALSE, FALSE},
        {"single-row selection outside list mode", [&](CGridCtrl& grid) { grid.SetSingleRowSelection(TRUE); }, true,
            FALSE, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl& grid = Grid();
        c.setup(grid);
        // Without text the clipboard is emptied altogether, which removes every format instead of
        // leaving an empty text behind.
        if (c.clipboardText) {
            qel::gui::SetClipboardText(L"x");
        } else if (::OpenClipboard(grid.GetSafeHwnd())) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
        EXPECT_EQ(CommandState(grid, ID_EDIT_CUT), c.cut);
        EXPECT_EQ(CommandState(grid, ID_EDIT_COPY), c.copy);
        EXPECT_EQ(CommandState(grid, ID_EDIT_PASTE), c.paste);
        EXPECT_EQ(CommandState(grid, ID_EDIT_SELECT_ALL), c.selectAll);
    }
}

TEST_F(GridClipboardTest, EditKeysReachTheEditCommands)
{
    using qel::gui::kInputControl;
    using qel::gui::kInputShift;
    struct Case {
        const char* what;
        UINT key;
        UINT modifiers;
        std::function<void(CGridCtrl&)> setup;
        CString clipboard;                              // afterwards
        std::vector<std::pair<std::pair<int, int>, CString>> texts; // afterwards
        std::size_t selected;                            // cells afterwards
    };
    const auto singleRow = [](CGridCtrl& grid) { grid.SetSingleRowSelection(TRUE); };
    // Ctrl+A gives 4 * 4 = 16 cells, as row 0 and column 0 are fixed. Shift+Insert writes one
    // field, so the selection shrinks from two cells to the one written. Under single-row
    // selection the two cells selected before the key stay as they were.
    const Case cases[] = {
        {"Ctrl+C copies", 'C', kInputControl, nullptr, _T("d\te"), {{{2, 1}, _T("d")}}, 2},
        {"Ctrl+Insert copies", VK_INSERT, kInputControl, nullptr, _T("d\te"), {{{2, 1}, _T("d")}}, 2},
        {"Ctrl+X cuts", 'X', kInputControl, nullptr, _T("d\te"), {{{2, 1}, _T("")}, {{2, 3}, _T("f")}}, 2},
        {"Shift+Insert pastes at the selection", VK_INSERT, kInputShift, nullptr, _T("v"), {{{2, 1}, _T("v")}}, 1},
        {"Ctrl+A selects every non-fixed cell", 'A', kInputControl, nullptr, _T("v"), {}, 16},
        {"Ctrl+A with single-row selection selects nothing new", 'A', kInputControl, singleRow, _T("v"), {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl& grid = Grid();
        // Most cases have no setup, and calling an empty std::function would throw.
        if (c.setup)
            c.setup(grid);
        grid.SetFocusCell(2, 1);
        grid.SetSelectedRange(2, 1, 2, 2);
        // Serves both directions: it is what Shift+Insert pastes, and it remains on the clipboard
        // if a copy didn't happen.
        qel::gui::SetClipboardText(L"v");
        grid.SetFocus();
        Pump();
        qel::gui::SimulateKeyStroke(c.key, c.modifiers);
        // Taps the modifier this case used, so that it isn't still down when the next case sends
        // its key.
        qel::gui::SimulateKeyStroke(c.modifiers & kInputShift ? VK_SHIFT : VK_CONTROL);
        Pump();
        EXPECT_EQ(c.clipboard, qel::gui::GetClipboardText());
        for (const auto& [cell, text] : c.texts)
            EXPECT_EQ(text, grid.GetItemText(cell.first, cell.second)) << cell.first << "," << cell.second;
        EXPECT_EQ(c.selected, grid.GetSelectedCells().size());
        EXPECT_EQ(CCellID(2, 1), grid.GetFocusCell()) << "no key here moves the focus";
        Grids.clear();
    }
}
