/*
 * Drives the typed grid cells the way a user does, with simulated strokes in the cell's editor,
 * pasted texts and mouse messages, and compares pictures of the painted check boxes. A test gets a
 * grid from MakeGrid and gives a cell its class with SetCellType before it sets precision, sign or
 * text, since those go to the cell of the new class. Type() then opens the editor, sends the
 * strokes one by one and returns the text the cell holds after Enter. Messages are pumped between
 * steps so that one step is finished before the next begins.
 */
#include "GridTestSupport.h"

#include "../controls/ControlsTestSupport.h"

#include "FrontEnd/Manager/framework/grid/GridTypedCells.h"

namespace {

// A key code with the text it types; the text is null for keys such as Home and End, which only
// move the caret.
struct Stroke {
    UINT key;
    LPCTSTR typed;
};

class GridTypedCellsTest : public GridTest {
protected:
    void TearDown() override
    {
        qel::gui::SimulateKeyStroke(VK_SHIFT);
        Pump();
        GridTest::TearDown();
    }

    // Opens the cell's editor from the mouse (the text kept), types the
    // strokes, ends with Enter and gives the cell's text.
    CString Type(CGridCtrl& grid, int row, int col, const std::vector<Stroke>& strokes)
    {
        grid.SetFocus();
        Pump();
        grid.OnEditCell(row, col, CPoint(-1, -1), VK_LBUTTON);
        Pump();
        // EXPECT and not ASSERT, because a fatal check returns without a value and cannot stand in
        // a function that returns one.
        EXPECT_TRUE(grid.IsItemEditing(row, col));
        for (const Stroke& s : strokes) {
            qel::gui::SimulateKeyStroke(s.key, 0, s.typed);
            // Pumped after every stroke, so that a key meets the text and caret the previous one
            // left: End must have moved the caret before "K" arrives.
            Pump();
        }
        qel::gui::SimulateKeyStroke(VK_RETURN, 0, _T("\r"));
        // Enter has to be handled before the text is read, or the cell could still give the text
        // from before the edit.
        Pump();
        return grid.GetItemText(row, col);
    }
};

} // namespace

TEST_F(GridTypedCellsTest, EditorsTakeOnlyTheCharactersOfTheirType)
{
    // Double2 and DoubleNegative use the same cell class with the same precision; they differ only
    // in the SetNegative flag.
    enum Kind { Qty, Double2, DoubleNegative, Numeric, Upper };
    struct Case {
        const char* what;
        Kind kind;
        // The text in the cell before the editor opens. Opening by mouse keeps it, so the strokes
        // work on this text.
        CString start;
        std::vector<Stroke> strokes;
        CString want;
    };
    // Whether a character is taken depends on where the caret stands: "9" at the start of "12.34"
    // gives "912.34", while "5" at its end would be a third decimal and is refused.
    const Stroke end{VK_END, nullptr};
    const Stroke home{VK_HOME, nullptr};
    // In a quantity "F" puts 500 in place of 123, while "K" and "H" multiply what is there: 25
    // becomes 25000 and 3 becomes 300, but 0 stays 0. In the grouped case three Backspaces turn
    // "1,000" into "1,", and "500" then completes "1,500".
    const Case cases[] = {
        {"F gives 500", Qty, _T("123"), {{'F', _T("f")}}, _T("500")},
        {"M gives 1000", Qty, _T(""), {{'M', _T("m")}}, _T("1000")},
        {"K after 25 gives thousands", Qty, _T("25"), {end, {'K', _T("k")}}, _T("25000")},
        {"H after 3 gives hundreds", Qty, _T("3"), {end, {'H', _T("h")}}, _T("300")},
        {"K after 0 does nothing", Qty, _T("0"), {end, {'K', _T("k")}}, _T("0")},
        {"a letter in a quantity is dropped", Qty, _T("12"), {end, {'X', _T("x")}}, _T("12")},
        {"a third decimal at the end is refused", Double2, _T("12.34"), {end, {'5', _T("5")}}, _T("12.34")},
        {"a digit before the point is taken", Double2, _T("12.34"), {home, {'9', _T("9")}}, _T("912.34")},
        {"a second point is refused", Double2, _T("12"), {end, {VK_OEM_PERIOD, _T(".")}, {VK_OEM_PERIOD, _T(".")}},
            _T("12.")},
        {"a minus is refused without Negative", Double2, _T("5"), {home, {VK_OEM_MINUS, _T("-")}}, _T("5")},
        {"a minus first with Negative", DoubleNegative, _T("5"), {home, {VK_OEM_MINUS, _T("-")}}, _T("-5")},
        {"a minus after the first place is refused", DoubleNegative, _T("5"), {end, {VK_OEM_MINUS, _T("-")}},
            _T("5")},
        {"a point in a whole number is refused", Numeric, _T("7"), {end, {VK_OEM_PERIOD, _T(".")}}, _T("7")},
        {"Backspace still works", Numeric, _T("78"), {end, {VK_BACK, _T("\b")}}, _T("7")},
        // The owner shows its numbers grouped; an edit of one keeps them.
        {"a grouped quantity takes an edit", Qty, _T("1,000"),
            {end, {VK_BACK, _T("\b")}, {VK_BACK, _T("\b")}, {VK_BACK, _T("\b")}, {'5', _T("5")}, {'0', _T("0")},
                {'0', _T("0")}},
            _T("1,500")},
        {"letters become capitals in an upper-case cell", Upper, _T("A"),
            {end, {'B', _T("b")}, {'1', _T("1")}, {VK_OEM_MINUS, _T("-")}}, _T("AB1-")},
        {"a grouped decimal takes an edit", Double2, _T("1,234.50"), {end, {VK_BACK, _T("\b")}, {'5', _T("5")}},
            _T("1,234.55")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl& grid = MakeGrid(300, 200, 5, 3, 1, 1);
        // The last branch serves both decimal kinds.
        CRuntimeClass* type = c.kind == Qty ? RUNTIME_CLASS(CGridCellQty)
            : c.kind == Numeric             ? RUNTIME_CLASS(CGridCellNumeric)
            : c.kind == Upper               ? RUNTIME_CLASS(CGridCellUpper)
                                            : RUNTIME_CLASS(CGridCellDouble);
        ASSERT_TRUE(grid.SetCellType(2, 1, type));
        // The cast gives null for a cell that is no CGridCellDouble, so the other kinds skip these
        // settings. They come before the start text, so the editor opens with them in force.
        if (auto* d = dynamic_cast<CGridCellDouble*>(grid.GetCell(2, 1))) {
            d->SetPrecision(2);
            d->SetNegative(c.kind == DoubleNegative);
        }
        grid.SetItemText(2, 1, c.start);
        EXPECT_EQ(c.want, Type(grid, 2, 1, c.strokes));
        // Gives the next case a grid of its own, with no editor or focus left over. The reference
        // taken above must not be used after this.
        Grids.clear();
    }
}

TEST_F(GridTypedCellsTest, TypedCellsRefuseTextsThatAreNotTheirType)
{
    // One grid serves all the cases, so their order matters: the refused "-4" expects the 42
    // pasted just before it, and "1.255" expects the earlier "1.25".
    CGridCtrl& grid = MakeGrid(300, 200, 5, 4, 1, 1);
    grid.SetCellType(1, 1, RUNTIME_CLASS(CGridCellNumeric));
    grid.SetCellType(1, 2, RUNTIME_CLASS(CGridCellDouble));
    grid.SetCellType(1, 3, RUNTIME_CLASS(CGridCellQty));
    // The cast relies on SetCellType having just made this cell a CGridCellDouble.
    static_cast<CGridCellDouble*>(grid.GetCell(1, 2))->SetPrecision(2);
    struct Case {
        const char* what;
        int col;
        CString text;
        CString want;
    };
    const Case cases[] = {
        {"a word into a whole number", 1, _T("abc"), _T("")},
        {"digits into a whole number", 1, _T("42"), _T("42")},
        {"a minus without Negative", 1, _T("-4"), _T("42")},
        {"decimals within the precision", 2, _T("1.25"), _T("1.25")},
        {"one decimal too many", 2, _T("1.255"), _T("1.25")},
        {"a quantity with a point", 3, _T("1.5"), _T("")},
        {"a quantity", 3, _T("300"), _T("300")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pasting hands over a whole text with no editor open, so this checks the cell's own test
        // of a text and not the filter on typed characters.
        grid.PasteText(CCellID(1, c.col), c.text, FALSE);
        EXPECT_EQ(c.want, grid.GetItemText(1, c.col));
    }
}

// Where "." groups thousands, a whole number or a quantity the owner shows
// as "1.000" takes an edit that keeps the grouping; in a decimal cell the
// "." stays the decimal point.
TEST_F(GridTypedCellsTest, DotGroupedWholeNumbersTakeAnEdit)
{
    // A named local, so it lasts through the loop below; an unnamed object would be gone at the
    // end of its own line.
    ScopedSeparators separators(L",", L".");
    const Stroke end{VK_END, nullptr};
    // Three Backspaces turn "1.000" into "1.", and "500" then makes "1.500". The point already
    // there has to survive both the editing and the final test of the text.
    const std::vector<Stroke> fiveHundred{end, {VK_BACK, _T("\b")}, {VK_BACK, _T("\b")}, {VK_BACK, _T("\b")},
        {'5', _T("5")}, {'0', _T("0")}, {'0', _T("0")}};
    struct Case {
        const char* what;
        CRuntimeClass* type;
        CString start;
        std::vector<Stroke> strokes;
        CString want;
    };
    // In the decimal case one Backspace leaves "1.2" and the "7" makes "1.27"; the point is not
    // taken for a grouping mark.
    const Case cases[] = {
        {"a quantity", RUNTIME_CLASS(CGridCellQty), _T("1.000"), fiveHundred, _T("1.500")},
        {"a whole number", RUNTIME_CLASS(CGridCellNumeric), _T("2.000"), fiveHundred, _T("2.500")},
        {"a decimal keeps its point", RUNTIME_CLASS(CGridCellDouble), _T("1.25"), {end, {VK_BACK, _T("\b")}, {'7', _T("7")}},
            _T("1.27")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl& grid = MakeGrid(300, 200, 5, 3, 1, 1);
        ASSERT_TRUE(grid.SetCellType(2, 1, c.type));
        if (auto* d = dynamic_cast<CGridCellDouble*>(grid.GetCell(2, 1)))
            d->SetPrecision(2);
        grid.SetItemText(2, 1, c.start);
        EXPECT_EQ(c.want, Type(grid, 2, 1, c.strokes));
        Grids.clear();
    }
}

TEST_F(GridTypedCellsTest, ASecondCharacterWhileEditingOpensNoSecondEditor)
{
    CGridCtrl& grid = MakeGrid(300, 200, 5, 3, 1, 1);
    grid.SetCellType(2, 1, RUNTIME_CLASS(CGridCellNumeric));
    grid.SetItemText(2, 1, _T("1"));
    grid.SetFocusCell(2, 1);
    grid.SetFocus();
    Pump();
    grid.OnEditCell(2, 1, CPoint(-1, -1), VK_LBUTTON);
    Pump();
    CWnd* first = grid.GetCell(2, 1)->GetEditWnd();
    ASSERT_NE(nullptr, first);
    // The same call as above, now with a character as its cause, while the first editor is still
    // open.
    grid.OnEditCell(2, 1, CPoint(-1, -1), '7');
    Pump();
    // The window pointer shows that the first editor is still the one in use; IsItemEditing alone
    // could not tell it from a second one.
    EXPECT_EQ(first, grid.GetCell(2, 1)->GetEditWnd());
    grid.EndEditing();
    Pump();
    EXPECT_FALSE(grid.IsItemEditing(2, 1));
}

TEST_F(GridTypedCellsTest, AFillerCellOpensNothing)
{
    CGridCtrl& grid = MakeGrid(300, 200, 5, 3, 1, 1);
    grid.SetCellType(2, 1, RUNTIME_CLASS(CGridCellFiller));
    // The call that opens an editor on a numeric cell in the test above, so the missing editor
    // here comes from the cell's class.
    grid.OnEditCell(2, 1, CPoint(-1, -1), VK_LBUTTON);
    Pump();
    EXPECT_EQ(nullptr, grid.GetCell(2, 1)->GetEditWnd());
}

TEST_F(GridTypedCellsTest, ACheckCellFlipsOnAClickWhereItMayChange)
{
    struct Case {
        const char* what;
        BOOL editable;
        bool readOnly;
        // The state after one click on an unchecked box: TRUE where the click may flip it, FALSE
        // where it is refused.
        int want;
    };
    const Case cases[] = {
        {"a click flips it", TRUE, false, TRUE},
        {"a grid that is not editable", FALSE, false, FALSE},
        {"a read-only cell", TRUE, true, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl& grid = MakeGrid(300, 200, 5, 3, 1, 1);
        grid.SetCellType(2, 1, RUNTIME_CLASS(CGridCellCheck));
        auto* check = static_cast<CGridCellCheck*>(grid.GetCell(2, 1));
        grid.SetEditable(c.editable);
        // The flag is added to the present state, so the cell's other state bits are kept.
        if (c.readOnly)
            grid.SetItemState(2, 1, grid.GetItemState(2, 1) | CellReadOnly);
        grid.Invalidate();
        // Paints at once. The check box gets its place while it is drawn, so before this the
        // placement checked below would not be set.
        grid.UpdateWindow();
        CRect cell;
        grid.GetCellRect(2, 1, &cell);
        EXPECT_TRUE(cell.PtInRect(check->GetCheckPlacement().CenterPoint())) << "placed when drawn";
        const CPoint at = cell.CenterPoint();
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        EXPECT_EQ(c.want, check->GetCheck());
        EXPECT_EQ(nullptr, grid.GetCell(2, 1)->GetEditWnd()) << "no text editor";
        // SetCheck returns the state from before the call, so it must agree with GetCheck even
        // though it clears the box.
        EXPECT_EQ(c.want, check->SetCheck(FALSE));
        Grids.clear();
    }
}

TEST_F(GridTypedCellsTest, ACheckBoxTheUserCannotChangeIsPaintedDisabled)
{
    struct Case {
        const char* what;
        BOOL editable;
        BOOL enabled;
        // Whether the picture has to differ from the normal one with the same check state.
        bool differs;
    };
    // The first case changes nothing, which shows that two pictures of the same state are equal;
    // without it a difference in the later cases would prove little. Each case sets both values,
    // so none depends on the one before.
    const Case cases[] = {
        {"an editable cell looks as before", TRUE, TRUE, false},
        {"a grid that is not editable", FALSE, TRUE, true},
        {"a read-only cell", TRUE, FALSE, true},
    };
    for (BOOL checked : {FALSE, TRUE}) {
        CGridCtrl& grid = MakeGrid(300, 200, 5, 3, 1, 1);
        grid.SetCellType(2, 1, RUNTIME_CLASS(CGridCellCheck));
        static_cast<CGridCellCheck*>(grid.GetCell(2, 1))->SetCheck(checked);
        grid.Invalidate();
        Pump();
        // The reference for the cases below, taken afresh for each check state, as a tick by
        // itself already changes the picture.
        const auto normal = qel::gui::GrabWindow(grid.GetSafeHwnd(), TRUE);
        if (checked) {
            ASSERT_TRUE(qel::gui::GrabWindowToPng(grid.GetSafeHwnd(),
                qel::Utf8ToWide(PicturePath("grid-check-normal.png").c_str()), TRUE));
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(checked ? "checked" : "unchecked");
            grid.SetEditable(c.editable);
            grid.SetItemEnable(2, 1, c.enabled);
            grid.Invalidate();
            Pump();
            const auto picture = qel::gui::GrabWindow(grid.GetSafeHwnd(), TRUE);
            // A single differing pixel is enough, and for the first case a single one is too many.
            EXPECT_EQ(c.differs, picture.CountDifferences(normal) > 0);
            if (checked && !c.editable) {
                ASSERT_TRUE(qel::gui::GrabWindowToPng(grid.GetSafeHwnd(),
                    qel::Utf8ToWide(PicturePath("grid-check-disabled.png").c_str()), TRUE));
            }
        }
        Grids.clear();
    }
}

// The first click makes the cell the focus cell; a click on the focus cell
// would otherwise wait to edit it.
TEST_F(GridTypedCellsTest, EveryClickOnACheckCellFlipsIt)
{
    CGridCtrl& grid = MakeGrid(300, 200, 5, 3, 1, 1);
    grid.SetCellType(2, 1, RUNTIME_CLASS(CGridCellCheck));
    auto* check = static_cast<CGridCellCheck*>(grid.GetCell(2, 1));
    grid.Invalidate();
    grid.UpdateWindow();
    CRect cell;
    grid.GetCellRect(2, 1, &cell);
    const CPoint at = cell.CenterPoint();
    // Three clicks from an unchecked box. The second is the first to land on a cell that already
    // has the focus, so it is the one that could be taken for a wish to edit.
    for (int want : {TRUE, FALSE, TRUE}) {
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        // Work the click has posted gets its turn here, so a late change would show in the checks
        // below.
        Pump();
        EXPECT_EQ(want, check->GetCheck());
        EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 1));
    }
}
