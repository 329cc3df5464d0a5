/*
 * Checks the contents and structure of the grid: row and column counts, fixed cells, focus,
 * virtual cells, fonts, formatted texts, column order and the notifications that go with them.
 * Grids mostly come from MakeGrid, with Owner as the window that hears from them. Owner.notes
 * keeps the notifications in the order they came, so tests empty it after their setup and then
 * compare what one operation sent. Owner.answer lets a test reply to a notification or look at the
 * grid while it is being sent. The format helpers are also tested on their own, without a window.
 */
#include "GridTestSupport.h"

#include "FrontEnd/Manager/framework/grid/GridFormat.h"

// Both ids must have a string in the resources the test program loads. The cases in
// FormattedTextsTakeTheirFormatFromTheProgramOnly depend on the conversions in those strings.
#define IDS_GRID_VOLUME 61001
#define IDS_GRID_SHARES 61002

namespace {

// Keeps the order of the notes, since some tests check the order in which rows are reported and
// not just which ones.
std::vector<int> Rows(const std::vector<OwnerNote>& notes)
{
    std::vector<int> rows;
    for (const OwnerNote& note : notes)
        rows.push_back(note.row);
    return rows;
}

// A cell's text from its row and column through a format such as "%d.%d".
CString Numbered(LPCTSTR format, int row, int col)
{
    CString text;
    text.Format(format, row, col);
    return text;
}

// Fills fixed cells too, as it starts from row 0 and column 0. Each text names the place where the
// cell began, so a cell can be recognised after it has moved.
void NumberCells(CGridCtrl& grid, int rows, int cols, LPCTSTR format)
{
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            grid.SetItemText(row, col, Numbered(format, row, col));
}

} // namespace

TEST_F(GridTest, NewGridIsEmpty)
{
    // The object never gets a window here, so these values come from construction alone.
    CGridCtrl grid;
    EXPECT_EQ(0, grid.GetRowCount());
    EXPECT_EQ(0, grid.GetColumnCount());
    EXPECT_EQ(CCellID(-1, -1), grid.GetFocusCell());
    EXPECT_EQ(3, grid.GetGridLines());
    // A position outside the grid gives null, which callers have to expect.
    EXPECT_EQ(nullptr, grid.GetCell(0, 0));
    EXPECT_EQ(0x1E1E1Eu, grid.GetGridBkColor());
}

// Counts, fixed counts and the focus after each structural operation on a
// grid of 5 rows and 4 columns, one of each fixed, the focus on (3, 2).
TEST_F(GridTest, StructureFollowsEveryCountInsertAndDelete)
{
    // result is an int because some operations return TRUE or FALSE and others the new index, with
    // -1 for a refused insert. deleted lists the rows named by LVN_DELETEITEM, in the order they
    // were sent.
    struct Case {
        const char* what;
        std::function<int(CGridCtrl&)> op;
        int result;
        int rows, fixedRows, cols, fixedCols;
        CCellID focus;
        std::vector<int> deleted;
    };
    // Cutting to 3 rows keeps rows 0 to 2, so the focus on row 3 is lost and rows 3 and 4 are
    // reported; cutting to 4 keeps it. Seven fixed rows raise the row count from 5 to 7 and leave
    // no cell that is not fixed, so the focus goes as well. Operations on columns alone report no
    // deleted row.
    const Case cases[] = {
        {"row count 0 takes every row and the focus", [](CGridCtrl& g) { return g.SetRowCount(0); }, TRUE, 0, 0, 4, 1,
            CCellID(-1, -1), {0, 1, 2, 3, 4}},
        {"the same row count changes nothing", [](CGridCtrl& g) { return g.SetRowCount(5); }, TRUE, 5, 1, 4, 1,
            CCellID(3, 2), {}},
        {"shrinking past the focus row clears it", [](CGridCtrl& g) { return g.SetRowCount(3); }, TRUE, 3, 1, 4, 1,
            CCellID(-1, -1), {3, 4}},
        {"shrinking below the focus row keeps it", [](CGridCtrl& g) { return g.SetRowCount(4); }, TRUE, 4, 1, 4, 1,
            CCellID(3, 2), {4}},
        {"more fixed rows than rows adds rows", [](CGridCtrl& g) { return g.SetFixedRowCount(7); }, TRUE, 7, 7, 4, 1,
            CCellID(-1, -1), {}},
        {"more fixed columns than columns adds columns", [](CGridCtrl& g) { return g.SetFixedColumnCount(6); }, TRUE,
            5, 1, 6, 6, CCellID(-1, -1), {}},
        {"column count 0 lowers the fixed columns", [](CGridCtrl& g) { return g.SetColumnCount(0); }, TRUE, 5, 1, 0,
            0, CCellID(-1, -1), {}},
        {"a row cannot be inserted at the end by index", [](CGridCtrl& g) { return g.InsertRow(_T("x"), 5); }, -1,
            5, 1, 4, 1, CCellID(3, 2), {}},
        {"a row cannot be inserted among the fixed rows", [](CGridCtrl& g) { return g.InsertRow(_T("x"), 0); }, -1,
            5, 1, 4, 1, CCellID(3, 2), {}},
        {"-1 appends a row", [](CGridCtrl& g) { return g.InsertRow(_T("x"), -1, false, false); }, 5, 6, 1, 4, 1,
            CCellID(3, 2), {}},
        {"a row inserted above the focus moves it down",
            [](CGridCtrl& g) { return g.InsertRow(_T("x"), 1, false, false); }, 1, 6, 1, 4, 1, CCellID(4, 2), {}},
        {"a column cannot be inserted among the fixed columns",
            [](CGridCtrl& g) { return g.InsertColumn(_T("x"), DT_LEFT, 0); }, -1, 5, 1, 4, 1, CCellID(3, 2), {}},
        {"a column at the count appends",
            [](CGridCtrl& g) { return g.InsertColumn(_T("x"), DT_LEFT, 4); }, 4, 5, 1, 5, 1, CCellID(3, 2), {}},
        {"a column inserted left of the focus moves it right",
            [](CGridCtrl& g) { return g.InsertColumn(_T("x"), DT_LEFT, 1); }, 1, 5, 1, 5, 1, CCellID(3, 3), {}},
        {"deleting the focus row clears the focus", [](CGridCtrl& g) { return g.DeleteRow(3); }, TRUE, 4, 1, 4, 1,
            CCellID(-1, -1), {3}},
        {"deleting a row above the focus moves it up", [](CGridCtrl& g) { return g.DeleteRow(1); }, TRUE, 4, 1, 4,
            1, CCellID(2, 2), {1}},
        {"deleting a fixed row lowers the fixed rows", [](CGridCtrl& g) { return g.DeleteRow(0); }, TRUE, 4, 0, 4,
            1, CCellID(2, 2), {0}},
        {"a row out of range is refused", [](CGridCtrl& g) { return g.DeleteRow(5); }, FALSE, 5, 1, 4, 1,
            CCellID(3, 2), {}},
        {"deleting the focus column clears the focus", [](CGridCtrl& g) { return g.DeleteColumn(2); }, TRUE, 5, 1, 3,
            1, CCellID(-1, -1), {}},
        {"deleting a column left of the focus moves it left", [](CGridCtrl& g) { return g.DeleteColumn(1); }, TRUE,
            5, 1, 3, 1, CCellID(3, 1), {}},
        {"the non-fixed rows go from the last one up", [](CGridCtrl& g) { return g.DeleteNonFixedRows(); }, TRUE, 1,
            1, 4, 1, CCellID(-1, -1), {4, 3, 2, 1}},
        {"everything goes in ascending order", [](CGridCtrl& g) { return g.DeleteAllItems(); }, TRUE, 0, 0, 0, 0,
            CCellID(-1, -1), {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl& grid = MakeGrid(300, 200, 5, 4, 1, 1);
        grid.SetFocusCell(3, 2);
        // Only what the operation itself sends may count, not what building the grid and setting
        // the focus sent.
        Owner.notes.clear();
        EXPECT_EQ(c.result, c.op(grid));
        EXPECT_EQ(c.rows, grid.GetRowCount());
        EXPECT_EQ(c.fixedRows, grid.GetFixedRowCount());
        EXPECT_EQ(c.cols, grid.GetColumnCount());
        EXPECT_EQ(c.fixedCols, grid.GetFixedColumnCount());
        EXPECT_EQ(c.focus, grid.GetFocusCell());
        // This compares order as well as content: DeleteNonFixedRows must report 4, 3, 2, 1, but
        // DeleteAllItems 0, 1, 2, 3, 4.
        EXPECT_EQ(c.deleted, Rows(Owner.Only(LVN_DELETEITEM)));
        // Each row still holds one cell per column, and fixed cells know it.
        for (int row = 0; row < grid.GetRowCount(); ++row)
            for (int col = 0; col < grid.GetColumnCount(); ++col) {
                // A failed ASSERT leaves the test here, before a null cell is used by the checks
                // below.
                CGridCellBase* cell = grid.GetCell(row, col);
                ASSERT_NE(nullptr, cell);
                EXPECT_EQ(row < grid.GetFixedRowCount(), cell->IsFixedRow() != FALSE) << row << "," << col;
                EXPECT_EQ(col < grid.GetFixedColumnCount(), cell->IsFixedCol() != FALSE) << row << "," << col;
            }
        // The focus is kept in two places, as a position in the grid and as a flag on the cell,
        // and an insert or delete must move both together. After the focus is cleared there is no
        // cell to ask.
        if (grid.IsValid(c.focus)) {
            EXPECT_TRUE(grid.GetItemState(c.focus.row, c.focus.col) & CellFocused);
        }
        // The next case needs the 5 by 4 grid again, not what this operation left of it.
        Grids.clear();
    }
}

TEST_F(GridTest, OwnersReadEachRowsDataWhileItIsDeleted)
{
    CGridCtrl& grid = MakeGrid(300, 200, 5, 2, 1, 0);
    // The data is set in column 0 alone, so the numbers below come out only if the notification
    // names that column.
    for (int row = 0; row < 5; ++row)
        grid.SetItemData(row, 0, 100 + row);
    std::vector<LPARAM> seen;
    Owner.answer = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code == LVN_DELETEITEM) {
            const auto* cell = reinterpret_cast<GV_CELLNOTIFY*>(hdr);
            // Owners keep pointers or keys in the item data and release them at this point, so the
            // row must still be readable while the notification is sent.
            seen.push_back(grid.GetItemData(cell->row, cell->column));
        }
        return 0;
    };
    // Rows 2, 3 and 4 go, with the data 102, 103 and 104. Rows 0 and 1 are left for
    // DeleteAllItems.
    grid.SetRowCount(2);
    EXPECT_EQ((std::vector<LPARAM>{102, 103, 104}), seen);
    seen.clear();
    grid.DeleteAllItems();
    EXPECT_EQ((std::vector<LPARAM>{100, 101}), seen);
}

// Before rows go at once the owner hears of them all, with the first that
// goes; answering non-zero spares it each row's word, answering 0 does not.
TEST_F(GridTest, AnOwnerMayBeSparedTheWordOfEachRowThatGoes)
{
    // The same steps run with both answers: 0 leaves the row notifications on, 1 turns them off.
    for (const LRESULT spare : {LRESULT{0}, LRESULT{1}}) {
        SCOPED_TRACE(spare != 0 ? "spared" : "not spared");
        CGridCtrl& grid = MakeGrid(300, 200, 5, 2, 1, 0);
        Owner.answer = [&](NMHDR* hdr) -> LRESULT { return hdr->code == LVN_DELETEALLITEMS ? spare : 0; };
        Owner.notes.clear();
        grid.SetRowCount(2);
        // Three rows go but the announcement comes once, and its row is 2, the first to be
        // removed.
        EXPECT_EQ((std::vector<int>{2}), Rows(Owner.Only(LVN_DELETEALLITEMS)));
        EXPECT_EQ(spare != 0 ? std::vector<int>() : (std::vector<int>{2, 3, 4}), Rows(Owner.Only(LVN_DELETEITEM)));
        Owner.notes.clear();
        grid.SetRowCount(4);
        EXPECT_EQ(0, Owner.Count(LVN_DELETEALLITEMS)) << "rows added: no word";
        // Four rows exist by now, so the announcement names row 0 and an owner that is not spared
        // hears of rows 0 to 3.
        grid.DeleteAllItems();
        EXPECT_EQ((std::vector<int>{0}), Rows(Owner.Only(LVN_DELETEALLITEMS)));
        EXPECT_EQ(spare != 0 ? std::vector<int>() : (std::vector<int>{0, 1, 2, 3}), Rows(Owner.Only(LVN_DELETEITEM)));
        EXPECT_EQ(0, grid.GetRowCount());
        Owner.notes.clear();
        grid.DeleteAllItems();
        EXPECT_TRUE(Owner.notes.empty()) << "no rows, no word";
        // The answer refers to the loop's own variable, so it must not outlast this pass.
        Owner.answer = nullptr;
        Grids.clear();
    }
}

TEST_F(GridTest, VirtualCellsComeFromTheOwner)
{
    auto& grid = MakeGrid(300, 200, 0, 0, 0, 0);
    // Virtual mode is set while the grid has no rows or columns, so no stored cells exist
    // beforehand.
    grid.SetVirtualMode(TRUE);
    grid.SetRowCount(4);
    grid.SetColumnCount(3);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    // A focus cell and a different selected cell give the cases below distinct states to look for.
    grid.SetFocusCell(1, 1);
    grid.SetSelectedRange(2, 2, 2, 2);

    std::vector<UINT> statesSeen;
    Owner.answer = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code == LVN_GETDISPINFOW) {
            auto* info = reinterpret_cast<tagGV_DISPINFO*>(hdr);
            // The grid fills in the state before it asks, so the owner can choose text or colours
            // by it.
            statesSeen.push_back(info->item.state);
            info->item.text.Format(_T("r%d c%d"), info->item.row, info->item.col);
            info->item.backColor = 0x123456;
        }
        return 0;
    };
    struct Case { const char* what; int row, col; UINT state; };
    // The corner's 0x70 is the 0x50 of a cell in the fixed column plus 0x20 for the fixed row.
    // Focus and selection have the low bits 0x01 and 0x02.
    const Case cases[] = {
        {"corner: fixed in both", 0, 0, 0x70},
        {"focus cell", 1, 1, 0x01},
        {"selected cell", 2, 2, 0x02},
        {"fixed column", 3, 0, 0x50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        statesSeen.clear();
        CGridCellBase* cell = grid.GetCell(c.row, c.col);
        ASSERT_NE(nullptr, cell);
        // One GetCell is exactly one question to the owner; the checks on the cell afterwards use
        // what that answer left in it.
        ASSERT_EQ(1u, statesSeen.size());
        EXPECT_EQ(c.state, statesSeen[0]);
        EXPECT_EQ(c.state, cell->GetState());
        CString want;
        want.Format(_T("r%d c%d"), c.row, c.col);
        EXPECT_EQ(want, CString(cell->GetText()));
        EXPECT_EQ(0x123456u, cell->GetBackClr());
    }

    // One object for every call on a grid, holding the last call's contents.
    CGridCellBase* first = grid.GetCell(1, 1);
    CGridCellBase* second = grid.GetCell(2, 2);
    // A pointer from GetCell is therefore good only until the next GetCell on the same grid: first
    // was fetched for (1, 1) but now reads as (2, 2).
    EXPECT_EQ(first, second);
    EXPECT_EQ(CString(_T("r2 c2")), CString(first->GetText()));

    // Another grid has its own.
    auto& other = MakeGrid(300, 200, 0, 0, 0, 0);
    other.SetVirtualMode(TRUE);
    other.SetRowCount(2);
    other.SetColumnCount(2);
    CGridCellBase* theirs = other.GetCell(1, 1);
    // The call on grid comes after theirs was fetched, so a cell object shared between the two
    // grids would show up here.
    EXPECT_NE(theirs, grid.GetCell(1, 1));
    EXPECT_EQ(CString(_T("r1 c1")), CString(grid.GetCell(1, 1)->GetText()));

    // Cells are not stored.
    CGridCell stray;
    // With no storage behind the cells, setters report failure instead of dropping the value
    // silently.
    EXPECT_FALSE(grid.SetCell(1, 1, &stray));
    EXPECT_FALSE(grid.SetItemData(1, 1, 5));

    // A callback takes the owner's place.
    grid.SetCallbackFunc(
        [](tagGV_DISPINFO* info, LPARAM lParam) -> BOOL {
            info->item.text = reinterpret_cast<LPCTSTR>(lParam);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(_T("from the callback")));
    Owner.notes.clear();
    EXPECT_EQ(CString(_T("from the callback")), grid.GetItemText(3, 2));
    // The callback replaces the notification rather than running beside it.
    EXPECT_EQ(0, Owner.Count(LVN_GETDISPINFOW));
}

// Asking for a row's cells ahead is a hint: any row index is safe, the
// cells keep their texts, and a virtual grid asks its owner for nothing.
TEST_F(GridTest, AskingForARowsCellsChangesNothing)
{
    auto& grid = MakeGrid(300, 200, 4, 3, 1, 1);
    NumberCells(grid, 4, 3, _T("r%d c%d"));
    // The rows cover one before the grid, the fixed row, an ordinary one, the last, the first past
    // the end and one far outside.
    for (int row : {-1, 0, 1, 3, 4, 1000}) {
        SCOPED_TRACE(row);
        grid.AskForRowCells(row);
        // The whole grid is read again after each call, so a change to some other row would be
        // caught as well.
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 3; ++col)
                EXPECT_EQ(Numbered(_T("r%d c%d"), r, col), grid.GetItemText(r, col));
    }

    auto& virtualGrid = MakeGrid(300, 200, 0, 0, 0, 0);
    virtualGrid.SetVirtualMode(TRUE);
    virtualGrid.SetRowCount(4);
    virtualGrid.SetColumnCount(3);
    // Setting up the virtual grid may have asked the owner for cells, which must not count.
    Owner.notes.clear();
    for (int row : {-1, 0, 2, 4})
        virtualGrid.AskForRowCells(row);
    EXPECT_EQ(0, Owner.Count(LVN_GETDISPINFOW));
}

TEST_F(GridTest, VirtualPaintIsFramedByCacheHints)
{
    auto& grid = MakeGrid(300, 200, 0, 0, 0, 0);
    grid.SetVirtualMode(TRUE);
    grid.SetRowCount(100);
    grid.SetColumnCount(4);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    Owner.notes.clear();
    grid.Invalidate();
    // Nothing is pumped here, so grabbing the window has to bring the paint about.
    qel::gui::GrabWindow(grid.GetSafeHwnd(), TRUE);
    // The least possible paint is a hint, one cell and a closing hint. The check also keeps
    // front() and back() from being called on an empty list.
    ASSERT_GE(Owner.notes.size(), 3u);
    EXPECT_EQ(LVN_ODCACHEHINT, Owner.notes.front().code);
    EXPECT_EQ(1, Owner.notes.front().row);  // the first visible row
    EXPECT_EQ(9, Owner.notes.front().col); // and the last: 200 pixels of 20-pixel rows, the header's first
    EXPECT_EQ(LVN_ODCACHEHINT, Owner.notes.back().code);
    // Row -1 marks the closing hint, after which an owner may let go of what it cached.
    EXPECT_EQ(-1, Owner.notes.back().row);
    // Between the hints the cells are asked for, and nothing else is said.
    EXPECT_EQ(Owner.notes.size(),
        static_cast<std::size_t>(Owner.Count(LVN_ODCACHEHINT) + Owner.Count(LVN_GETDISPINFOW)));
    // Ten rows show, the header among them, so more than 30 requests means more than three cells a
    // row on average, out of four columns.
    EXPECT_GT(Owner.Count(LVN_GETDISPINFOW), 30);
}

TEST_F(GridTest, FilterMarksExistForColumnsBelow100Only)
{
    // The grid has two columns, yet column 99 can be marked: the limit is the fixed range 0 to 99
    // and not the column count. Marks outside it are ignored without an error.
    CGridCtrl& grid = MakeGrid(300, 200, 2, 2, 1, 0);
    grid.SetFiltered(99, true);
    grid.SetFiltered(100, true);
    grid.SetFiltered(-1, true);
    EXPECT_TRUE(grid.GetFiltered(99));
    EXPECT_FALSE(grid.GetFiltered(100));
    EXPECT_FALSE(grid.GetFiltered(-1));
    grid.ClearFiltered();
    EXPECT_FALSE(grid.GetFiltered(99));
}

TEST_F(GridTest, CellsWithTheSameOwnFontShareOneLastingFontObject)
{
    CGridCtrl& grid = MakeGrid(300, 200, 3, 3, 0, 0);
    LOGFONT bold = *grid.GetItemFont(0, 0);
    bold.lfWeight = FW_BOLD;
    // Copied after the weight was set, so this font is bold and italic and differs from the first
    // in one field only.
    LOGFONT italic = bold;
    italic.lfItalic = TRUE;
    grid.SetItemFont(0, 0, &bold);
    grid.SetItemFont(1, 1, &bold);
    grid.SetItemFont(2, 2, &italic);
    CFont* a = grid.GetCell(0, 0)->GetFontObject();
    ASSERT_NE(nullptr, a);
    // Equal font descriptions lead to the same CFont, although each cell was given its font in a
    // separate call.
    EXPECT_EQ(a, grid.GetCell(1, 1)->GetFontObject());
    CFont* c = grid.GetCell(2, 2)->GetFontObject();
    EXPECT_NE(a, c);
    // Asking for another cell's font leaves the first one as it was.
    LOGFONT got{};
    // Read after the italic font was fetched. A single object refilled for each request would now
    // report italic.
    ASSERT_NE(0, a->GetLogFont(&got));
    EXPECT_EQ(FW_BOLD, got.lfWeight);
    EXPECT_FALSE(got.lfItalic);
    // A cell without its own font draws with its default cell's.
    EXPECT_EQ(grid.GetDefaultCell(FALSE, FALSE)->GetFontObject(), grid.GetCell(1, 2)->GetFontObject());
}

TEST_F(GridTest, FormattedTextsTakeTheirFormatFromTheProgramOnly)
{
    CGridCtrl& grid = MakeGrid(300, 200, 3, 3, 0, 0);
    // Used as a format, this text would read arguments that were never passed, and %n would even
    // write through one.
    const CString outside = _T("%s%s%s%n");
    ASSERT_TRUE(grid.SetItemTextFmt(0, 0, _T("%d of %s"), 5, _T("ten")));
    EXPECT_EQ(CString(_T("5 of ten")), grid.GetItemText(0, 0));
    // Outside text is a value, never a format.
    grid.SetItemTextFmt(0, 1, _T("%s"), outside);
    EXPECT_EQ(outside, grid.GetItemText(0, 1));

    struct Case { const char* what; UINT id; CString want; };
    // A translated string is used only if it reads the same kinds of argument as the format in the
    // call. The volume string does and gives its own wording. The shares string does not, and id
    // 61999 has no string, so both fall back to "%d shares".
    const Case cases[] = {
        {"a translation with the same conversions", IDS_GRID_VOLUME, _T("Volume 7 de AB")},
        {"a translation reading other types", IDS_GRID_SHARES, _T("7 shares")},
        {"no translation", 61999, _T("7 shares")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The arguments must suit the format given in the call, so the two formats need separate
        // calls.
        if (c.id == IDS_GRID_VOLUME)
            grid.SetItemTextFmtID(1, 0, c.id, _T("Volume %d of %s"), 7, _T("AB"));
        else
            grid.SetItemTextFmtID(1, 0, c.id, _T("%d shares"), 7);
        EXPECT_EQ(c.want, grid.GetItemText(1, 0));
    }
}

TEST(GridFormat, SignaturesNameTheKindsOfArgument)
{
    using qel::grid::FormatArgKind;
    using qel::grid::SameConversions;
    // same tells whether one argument list fits both formats, whatever the text around the
    // conversions.
    struct Case { const char* what; const wchar_t* a; const wchar_t* b; bool same; };
    // In "%*d" the star takes an int for the width and d takes another, which makes it equal to
    // "%d%d". "%n" and a trailing "%" do not even match themselves, because such a format is
    // refused before any comparison.
    const Case cases[] = {
        {"flags, widths and precisions do not matter", L"%-08.3f|%5d", L"%g|%x", true},
        {"a star reads an int", L"%*d", L"%d%d", true},
        {"64-bit integers are their own kind", L"%I64d", L"%d", false},
        {"%S is the other width", L"%S", L"%hs", true},
        {"%s is not %S", L"%s", L"%S", false},
        {"percent signs read nothing", L"100%% %d", L"%d", true},
        {"%n is refused", L"%n", L"%n", false},
        {"a format ending in % is refused", L"%d %", L"%d %", false},
        {"more arguments", L"%d %d", L"%d", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.same, SameConversions(c.a, c.b));
    }
    // Evaluated by the compiler, so FormatSignature must stay usable in constant expressions. It
    // returns the number of arguments read, 3 here, with room for 4.
    static_assert([] {
        FormatArgKind kinds[4]{};
        return qel::grid::FormatSignature(L"%d %s %f", kinds, 4);
    }() == 3);
    // These kinds are worked out from argument types, so that they can be held against the kinds
    // read from a format.
    EXPECT_EQ(qel::grid::ArgKindOf<long long>(), FormatArgKind::Int64);
    EXPECT_EQ(qel::grid::ArgKindOf<CString>(), FormatArgKind::WideString);
}

TEST_F(GridTest, NotificationsOfChild100GoOnToTheOwner)
{
    CGridCtrl& grid = MakeGrid(300, 200, 3, 3, 1, 1);
    CWnd child;
    // For a child window the menu parameter carries the control id, here 100.
    ASSERT_TRUE(child.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 10, 10, grid.GetSafeHwnd(),
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(100))));
    for (UINT code : {NM_CLICK, NM_RCLICK, HDN_ENDTRACKW, LVN_ENDLABELEDITW}) {
        // The cast shows the codes as the small negative numbers they are defined by.
        SCOPED_TRACE(static_cast<int>(code));
        Owner.notes.clear();
        GV_CELLNOTIFY notify{};
        notify.hdr.hwndFrom = child.GetSafeHwnd();
        notify.hdr.idFrom = 100;
        notify.hdr.code = code;
        notify.row = 2;
        notify.column = 1;
        // The message is sent to the grid and not to the owner, so whatever the owner records was
        // passed on by the grid.
        EXPECT_EQ(0, grid.SendMessage(WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&notify)));
        ASSERT_EQ(1u, Owner.notes.size());
        EXPECT_EQ(code, Owner.notes[0].code);
        EXPECT_EQ(2, Owner.notes[0].row);
        EXPECT_EQ(1, Owner.notes[0].col);
        // The owner finds the child's window handle in idFrom, where the grid received the id 100.
        // Row and column come through unchanged.
        EXPECT_EQ(reinterpret_cast<UINT_PTR>(child.GetSafeHwnd()), Owner.notes[0].idFrom);
    }
    // Without an owner window nothing is sent.
    CGridCtrl orphan;
    EXPECT_EQ(0, orphan.SendMessageToParent(1, 1, static_cast<int>(NM_CLICK)));
}

TEST_F(GridTest, AWindowOfClassQelGridCtrlBecomesAGridWhenSubclassed)
{
    // What a dialog template's control does: the class by name, then the
    // dialog's member takes the window over.
    CGridCtrl grid;
    // The id 7 is looked for later, as the idFrom of the grid's notifications. The extended style
    // is 0, so the client edge checked below can only come from attaching.
    const HWND h = ::CreateWindowEx(0, _T("QelGridCtrl"), _T(""), WS_CHILD | WS_VISIBLE, 10, 10, 200, 120,
        Owner.GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(7)), AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(nullptr, h);
    ASSERT_TRUE(grid.SubclassWindow(h));
    EXPECT_TRUE(grid.GetExStyle() & WS_EX_CLIENTEDGE) << "the client edge is added on attaching";
    grid.SetRowCount(3);
    grid.SetColumnCount(2);
    grid.SetItemText(1, 1, _T("x"));
    EXPECT_EQ(CString(_T("x")), grid.GetItemText(1, 1));
    Owner.notes.clear();
    grid.DeleteAllItems();
    EXPECT_EQ(3, Owner.Count(LVN_DELETEITEM));
    // Notifications from a subclassed window carry the control id it was created with.
    EXPECT_EQ(7u, Owner.notes.front().idFrom);
    // The grid is a local object, so its window is destroyed while the object is still there to
    // handle the last messages.
    grid.DestroyWindow();
}

// A new order of the columns moves every row's cells with their widths, the
// sort column and the focus; anything but a permutation changes nothing.
TEST_F(GridTest, ArrangeColumnsMovesCellsWidthsSortAndFocus)
{
    CGridCtrl& grid = MakeGrid(400, 200, 3, 4, 1, 0);
    NumberCells(grid, 3, 4, _T("%d.%d"));
    // The widths 10, 11, 12 and 13 all differ, so each one tells which column it came from.
    for (int col = 0; col < 4; ++col)
        grid.SetColumnWidth(col, 10 + col);
    grid.SetItemData(2, 1, 77);
    grid.SetSortColumn(1);
    grid.SetFocusCell(2, 3);

    // Each refused order breaks one condition for four columns: the length, no index twice, and
    // indexes from 0 to 3.
    EXPECT_FALSE(grid.ArrangeColumns({0, 1, 2})) << "too short";
    EXPECT_FALSE(grid.ArrangeColumns({0, 1, 1, 3})) << "a repeat";
    EXPECT_FALSE(grid.ArrangeColumns({0, 1, 2, 4})) << "outside";
    EXPECT_EQ(grid.GetItemText(1, 1), _T("1.1")) << "a refused order changes nothing";

    // Entry i names the old column that goes to place i. Old column 3 comes first, so (0, 0) reads
    // "0.3", column 0 is 13 wide and the focus moves from (2, 3) to (2, 0). Old column 0 goes to
    // place 2 and takes its width of 10 along. Column 1 keeps its place, and with it the sort mark
    // and the data 77.
    ASSERT_TRUE(grid.ArrangeColumns({3, 1, 0, 2}));
    EXPECT_EQ(grid.GetItemText(0, 0), _T("0.3")) << "the heading row too";
    EXPECT_EQ(grid.GetItemText(2, 0), _T("2.3"));
    EXPECT_EQ(grid.GetItemText(2, 2), _T("2.0"));
    EXPECT_EQ(grid.GetItemText(2, 3), _T("2.2"));
    EXPECT_EQ(grid.GetItemData(2, 1), 77);
    EXPECT_EQ(grid.GetColumnWidth(0), 13);
    EXPECT_EQ(grid.GetColumnWidth(2), 10);
    EXPECT_EQ(grid.GetSortColumn(), 1);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 0));
}

TEST_F(GridTest, CellClassesAndFixedLooksChangeOnlyWhereAsked)
{
    CGridCtrl& grid = MakeGrid(300, 200, 5, 4, 2, 1);
    grid.SetItemText(2, 2, _T("keep"));
    grid.SetItemData(2, 2, 77);
    grid.GetCell(2, 2)->SetCopyText(_T("copy"));
    CGridCellBase* before = grid.GetCell(2, 2);
    // CObject is not a cell class, so the call fails before anything is replaced: the pointer is
    // the same as before.
    EXPECT_FALSE(grid.SetCellType(2, 2, RUNTIME_CLASS(CObject)));
    EXPECT_EQ(before, grid.GetCell(2, 2)) << "a class that is no cell leaves the old cell";
    // A change of class puts a new cell object in place. Text and item data are carried over, the
    // copy text is not.
    ASSERT_TRUE(grid.SetCellType(2, 2, RUNTIME_CLASS(CGridCell)));
    EXPECT_EQ(CString(_T("keep")), grid.GetItemText(2, 2));
    EXPECT_EQ(77, grid.GetItemData(2, 2));
    EXPECT_EQ(CString(_T("")), CString(grid.GetCell(2, 2)->GetCopyText())) << "the copy text is the new cell's";

    // Row 1 stops being fixed: its fixed-column cell stays fixed as such,
    // the others become plain cells with the default colours.
    grid.SetItemBkColour(1, 1, RGB(255, 0, 0));
    grid.SetItemFgColour(1, 0, RGB(0, 255, 0));
    // The fixed rows go from 2 to 1, so the colours set on row 1 just above meet the change from
    // fixed to plain.
    ASSERT_TRUE(grid.SetFixedRowCount(1));
    const UINT corner = grid.GetItemState(1, 0);
    // The corner loses the row flag only. CellFixed stays, since the column alone still makes the
    // cell fixed, and so its green text colour stays too.
    EXPECT_TRUE((corner & CellFixed) && (corner & CellFixedCol) && !(corner & CellFixedRow));
    EXPECT_EQ(RGB(0, 255, 0), grid.GetItemFgColour(1, 0));
    EXPECT_EQ(0u, grid.GetItemState(1, 1) & (CellFixed | CellFixedRow));
    EXPECT_EQ(CLR_DEFAULT, grid.GetItemBkColour(1, 1));

    // The first selected data cell in row order, past the fixed ones.
    grid.SetItemState(0, 2, grid.GetItemState(0, 2) | CellSelected);
    grid.SetItemState(3, 1, CellSelected);
    // Selected after (3, 1) though it lies above it, so the result below shows that the search
    // goes by position and not by the order of selection.
    grid.SetItemState(2, 3, CellSelected);
    // Starting from (-1, -1) searches from the beginning.
    CCellID from(-1, -1);
    EXPECT_EQ(CCellID(2, 3), grid.GetNextItem(from, GVNI_SELECTED | GVNI_ALL));
    CCellID after(2, 3);
    // The search begins behind the given cell and never returns that cell itself, so feeding each
    // result back in walks through the selection.
    EXPECT_EQ(CCellID(3, 1), grid.GetNextItem(after, GVNI_SELECTED | GVNI_ALL));
    // A position without a cell still enters the selection.
    const int selected = grid.GetSelectedCount();
    // The call returns FALSE because (9, 9) lies outside the 5 by 4 grid, yet the count goes up by
    // one. A selected position is thus no proof that a cell exists there.
    EXPECT_FALSE(grid.SetItemState(9, 9, CellSelected));
    EXPECT_EQ(selected + 1, grid.GetSelectedCount());
}
