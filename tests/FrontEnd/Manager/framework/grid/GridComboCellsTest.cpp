/*
 * Drives grid cells that are edited through a combo box, in a plain, a price and a quantity kind,
 * with simulated clicks and keys. A helper turns cell (1, 1) into the wanted kind, others open its
 * list by code or by mouse, and the tests then compare the text in the field with the text the
 * grid holds once the edit has ended. The open list is found as the grid's child with the id
 * IDC_INPLACE_CONTROL, so a missing child means that no edit is running. Keys reach only the
 * focused window and take effect when the queue runs, so focus is awaited before typing and Pump
 * comes before the checks.
 */
#include "GridTestSupport.h"

#include "../FocusWait.h"

#include "FrontEnd/Manager/framework/grid/GridComboCells.h"
#include "FrontEnd/Manager/framework/grid/InPlaceList.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/SystemDrawing.h"
#include "Platform/Gui/UxTheme.h"

#include <algorithm>
#include <cwctype>
#include <vector>

namespace {

class GridComboCellsTest : public GridTest {
protected:
    void TearDown() override
    {
        // One test types with Shift held; this stroke keeps the modifier from reaching a later
        // test, and it is sent while the grids still exist.
        qel::gui::SimulateKeyStroke(VK_SHIFT);
        Pump();
        GridTest::TearDown();
    }

    // A grid whose cell (1, 1) is a combo of the given class and text.
    template <class Cell>
    Cell& MakeCombo(CGridCtrl*& grid, const CString& text, std::initializer_list<LPCTSTR> options,
        DWORD style = CBS_DROPDOWN)
    {
        // The grid goes back through the reference parameter, because the return value is the cell
        // in its own class, ready for calls such as SetIncAmtLR.
        grid = &MakeGrid(400, 300, 4, 3, 1, 1, 20, 120);
        EXPECT_TRUE(grid->SetCellType(1, 1, RUNTIME_CLASS(Cell)));
        // Looked up only after SetCellType, since that call is what puts an object of class Cell
        // at this place.
        auto& cell = *dynamic_cast<Cell*>(grid->GetCell(1, 1));
        CStringArray list;
        for (LPCTSTR option : options)
            list.Add(option);
        cell.SetOptions(list);
        cell.SetStyle(style);
        // The text needn't be one of the options; several tests rely on a cell that holds
        // something else.
        grid->SetItemText(1, 1, text);
        grid->SetFocus();
        Pump();
        return cell;
    }

    // Starts the edit as a click would, but without moving the mouse. Gives null if no list opened
    // or if the child with that id is of another class, so callers check the result before using
    // it.
    static CInPlaceList* Open(CGridCtrl& grid)
    {
        grid.OnEditCell(1, 1, CPoint(-1, -1), VK_LBUTTON);
        Pump();
        CWnd* wnd = grid.GetDlgItem(IDC_INPLACE_CONTROL);
        return wnd != nullptr ? dynamic_cast<CInPlaceList*>(wnd) : nullptr;
    }

    // Opens the list, closes its drop-down and types one key at the caret
    // in the edit part; gives the edit's text before Enter ends the edit.
    static CString TypeKey(CGridCtrl& grid, int caret, UINT key, LPCTSTR typed)
    {
        CInPlaceList* list = OpenField(grid, caret);
        if (list == nullptr)
            return _T("");
        qel::gui::SimulateKeyStroke(key, 0, typed);
        Pump();
        // Read before Enter, because Enter ends the edit and the list shouldn't be used after
        // that.
        const CString text = EditText(*list);
        qel::gui::SimulateKeyStroke(VK_RETURN, 0, _T("\r"));
        Pump();
        return text;
    }

    // Opens the list, closes its drop-down and puts the caret in the edit part.
    static CInPlaceList* OpenField(CGridCtrl& grid, int caret)
    {
        CInPlaceList* list = Open(grid);
        // EXPECT with a return, not ASSERT, because the fatal googletest macros work only in
        // functions that return void.
        EXPECT_NE(list, nullptr);
        if (list == nullptr)
            return nullptr;
        // With the drop-down closed, the keys that follow act on the field and not on the dropped
        // list.
        list->ShowDropDown(FALSE);
        // Needs the CBS_DROPDOWN style: a list-only combo has no edit part, and GetEdit gives null
        // there.
        EXPECT_TRUE(FocusAndWait(list->GetEdit()->GetSafeHwnd()));
        // Equal start and end set the caret without a selection, so a typed character is inserted
        // and doesn't replace anything.
        list->GetEdit()->SetSel(caret, caret);
        return list;
    }

    // Where a click on a cell lands on the screen.
    static CPoint CentreOf(CGridCtrl& grid, int row, int col)
    {
        CRect cell;
        grid.GetCellRect(row, col, &cell);
        // GetCellRect answers in client coordinates while the simulated click takes screen
        // coordinates.
        grid.ClientToScreen(&cell);
        return cell.CenterPoint();
    }

    // Clicks the cell twice, the second click opening its list.
    static CInPlaceList* ClickOpen(CGridCtrl& grid)
    {
        qel::gui::SimulateClick(CentreOf(grid, 1, 1));
        Pump();
        qel::gui::SimulateClick(CentreOf(grid, 1, 1));
        Pump();
        // Null if the second click opened nothing; callers assert on it.
        return dynamic_cast<CInPlaceList*>(grid.GetDlgItem(IDC_INPLACE_CONTROL));
    }

    static CString EditText(CInPlaceList& list)
    {
        // The window text of a combo is that of its edit part, or the chosen item when it is
        // list-only, so this serves both styles.
        CString text;
        list.GetWindowText(text);
        return text;
    }
};

} // namespace

TEST_F(GridComboCellsTest, OnlyAClickOpensTheListDroppedWithTheCellsText)
{
    CGridCtrl* grid = nullptr;
    MakeCombo<CGridCellCombo>(grid, _T("Beta"), {_T("Alpha"), _T("Beta"), _T("Gamma")});
    // The same call as for a click, but with a character as the key: a combo cell must not start
    // its edit from typing.
    grid->OnEditCell(1, 1, CPoint(-1, -1), 'g');
    Pump();
    EXPECT_FALSE(grid->IsItemEditing(1, 1));
    EXPECT_EQ(grid->GetDlgItem(IDC_INPLACE_CONTROL), nullptr);

    CInPlaceList* list = Open(*grid);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(grid->IsItemEditing(1, 1));
    EXPECT_TRUE(list->GetDroppedState());
    // "Beta" is the second option, hence index 1; the list opens with the cell's own text chosen.
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(EditText(*list), _T("Beta"));
    // The edit part is the combo's own child.
    ASSERT_NE(grid->GetCell(1, 1)->GetEditWnd(), nullptr);
    EXPECT_EQ(grid->GetCell(1, 1)->GetEditWnd()->GetDlgCtrlID(), 1001);

    // A second start while the list is open opens no second list.
    grid->OnEditCell(1, 1, CPoint(-1, -1), VK_LBUTTON);
    Pump();
    int lists = 0;
    // Walks all children, because a lookup by id would stop at the first match and hide a second
    // list. Each comparison adds 0 or 1 to the count.
    for (CWnd* child = grid->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
        lists += dynamic_cast<CInPlaceList*>(child) != nullptr;
    EXPECT_EQ(lists, 1);
}

TEST_F(GridComboCellsTest, ATextOutsideTheListStaysAndEscapeBringsItBack)
{
    CGridCtrl* grid = nullptr;
    MakeCombo<CGridCellCombo>(grid, _T("Delta"), {_T("Alpha"), _T("Beta")});
    CInPlaceList* list = Open(*grid);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(EditText(*list), _T("Delta"));
    list->ShowDropDown(FALSE);
    // Both the choice and the field are moved to "Alpha", so Escape has a real change to throw
    // away; without it the last check would pass for an edit that never changed anything.
    list->SetCurSel(0);
    list->GetEdit()->SetWindowText(_T("Alpha"));
    EXPECT_TRUE(FocusAndWait(list->GetEdit()->GetSafeHwnd()));
    qel::gui::SimulateKeyStroke(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(grid->IsItemEditing(1, 1));
    EXPECT_EQ(grid->GetItemText(1, 1), _T("Delta"));
    EXPECT_EQ(grid->GetDlgItem(IDC_INPLACE_CONTROL), nullptr);
}

TEST_F(GridComboCellsTest, EnterGivesTheGridTheChosenText)
{
    CGridCtrl* grid = nullptr;
    MakeCombo<CGridCellCombo>(grid, _T("Alpha"), {_T("Alpha"), _T("Beta")});
    CInPlaceList* list = Open(*grid);
    ASSERT_NE(list, nullptr);
    list->ShowDropDown(FALSE);
    // Sets the field alone, without choosing the item in the list, so what the grid receives has
    // to come from the field's text.
    list->GetEdit()->SetWindowText(_T("Beta"));
    EXPECT_TRUE(FocusAndWait(list->GetEdit()->GetSafeHwnd()));
    qel::gui::SimulateKeyStroke(VK_RETURN, 0, _T("\r"));
    Pump();
    EXPECT_FALSE(grid->IsItemEditing(1, 1));
    EXPECT_EQ(grid->GetItemText(1, 1), _T("Beta"));
}

TEST_F(GridComboCellsTest, TheDroppedListIsAtMost200PixelsWide)
{
    CGridCtrl* grid = nullptr;
    // The long option needs more room than the limit allows, so the width must equal the limit
    // exactly; the short options further down must stay under it, which shows that the width
    // follows the text and isn't fixed.
    MakeCombo<CGridCellCombo>(grid, _T(""), {_T("A"), _T("A very long option text that would need far more than two hundred pixels")});
    CInPlaceList* list = Open(*grid);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetDropWidth(), CInPlaceList::kMaxDropWidth);

    CGridCtrl* narrow = nullptr;
    MakeCombo<CGridCellCombo>(narrow, _T(""), {_T("A"), _T("B")});
    CInPlaceList* small = Open(*narrow);
    ASSERT_NE(small, nullptr);
    EXPECT_LT(small->GetDropWidth(), CInPlaceList::kMaxDropWidth);
}

TEST_F(GridComboCellsTest, PriceKeysStepByTheCellsIncrements)
{
    struct Case {
        const char* what;
        CString start;
        // Whether the price may be typed freely. With FALSE a plain number doesn't step, though
        // the amount in an expression still does.
        bool allowEdit;
        // The step for Left and Right; at 0 those keys just move the caret.
        double incLR;
        UINT key;
        CString want;
    };
    // Up turns 10 into 10.01, and Right with a side step of 0.5 turns it into 10.5, without a
    // padded zero. Down at 0.01 stays there and doesn't reach 0. In "(Bid) + .05" only the amount
    // moves, to .06, and it keeps its form without a leading zero. "MKT" has no number, so it
    // counts as 0 and one step gives 0.01.
    const Case cases[] = {
        {"Up adds a cent", _T("10"), true, 0, VK_UP, _T("10.01")},
        {"Down stops at the floor", _T("0.01"), true, 0, VK_DOWN, _T("0.01")},
        {"Right moves the caret without a side step", _T("10"), true, 0, VK_RIGHT, _T("10")},
        {"Right steps by the side step", _T("10"), true, 0.5, VK_RIGHT, _T("10.5")},
        {"an expression steps with editing off", _T("(Bid) + .05"), false, 0, VK_UP, _T("(Bid) + .06")},
        {"a number stays with editing off", _T("10"), false, 0, VK_UP, _T("10")},
        {"a price word steps from 0", _T("MKT"), true, 0, VK_UP, _T("0.01")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl* grid = nullptr;
        // The step settings are made on the cell before its list opens, since they have to be in
        // place when the edit starts.
        auto& cell = MakeCombo<CGridCellComboPrice>(grid, c.start, {_T("(Ask)"), _T("(Bid)"), _T("MKT")});
        cell.SetAllowEdit(c.allowEdit);
        cell.SetIncAmtLR(c.incLR);
        CInPlaceList* list = Open(*grid);
        ASSERT_NE(list, nullptr);
        list->ShowDropDown(FALSE);
        EXPECT_TRUE(FocusAndWait(list->GetEdit()->GetSafeHwnd()));
        qel::gui::SimulateKeyStroke(c.key);
        Pump();
        EXPECT_EQ(EditText(*list), c.want);
        // Ends this case's edit before the next case makes a grid and takes the focus.
        qel::gui::SimulateKeyStroke(VK_RETURN, 0, _T("\r"));
        Pump();
    }
}

TEST_F(GridComboCellsTest, LettersPickPriceWordsAndQuantityShortcuts)
{
    CGridCtrl* grid = nullptr;
    MakeCombo<CGridCellComboPrice>(grid, _T("12.5"), {_T("(Ask)"), _T("(Bid)"), _T("MKT")});
    CInPlaceList* list = Open(*grid);
    ASSERT_NE(list, nullptr);
    list->ShowDropDown(FALSE);
    EXPECT_TRUE(FocusAndWait(list->GetEdit()->GetSafeHwnd()));
    // One letter replaces the whole "12.5" with the option it stands for; nothing is inserted at
    // the caret.
    qel::gui::SimulateKeyStroke('B', 0, _T("b"));
    Pump();
    EXPECT_EQ(EditText(*list), _T("(Bid)"));
    qel::gui::SimulateKeyStroke(VK_RETURN, 0, _T("\r"));
    Pump();

    struct Case {
        const char* what;
        CString start;
        UINT key;
        LPCTSTR typed;
        CString want;
    };
    // K multiplies what is there, 3 * 1000 = 3000, while F ignores the 3 and puts 500 in its
    // place. H after 0 leaves the 0 as it is, and a letter without a meaning is swallowed instead
    // of being added to the number.
    const Case cases[] = {
        {"K after 3 gives thousands", _T("3"), 'K', _T("k"), _T("3000")},
        {"F gives 500", _T("3"), 'F', _T("f"), _T("500")},
        {"H after 0 does nothing", _T("0"), 'H', _T("h"), _T("0")},
        {"other letters are ignored", _T("3"), 'X', _T("x"), _T("3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl* qtyGrid = nullptr;
        MakeCombo<CGridCellComboQty>(qtyGrid, c.start, {_T("100"), _T("500")});
        // The length of the start text puts the caret at its end, as if the letter followed the
        // number.
        EXPECT_EQ(TypeKey(*qtyGrid, c.start.GetLength(), c.key, c.typed), c.want);
        // TypeKey has already pressed Enter, so this checks that the grid took over exactly what
        // the field showed.
        EXPECT_EQ(qtyGrid->GetItemText(1, 1), c.want);
    }
}

TEST_F(GridComboCellsTest, AListOnlyPriceComboHasNoEditPart)
{
    CGridCtrl* grid = nullptr;
    MakeCombo<CGridCellComboPrice>(grid, _T("MKT"), {_T("(Ask)"), _T("MKT")}, CBS_DROPDOWNLIST);
    CInPlaceList* list = Open(*grid);
    ASSERT_NE(list, nullptr);
    // CBS_DROPDOWNLIST creates no edit child, so both ways of asking for one must give null; code
    // that handles both styles has to allow for that.
    EXPECT_EQ(list->GetEdit(), nullptr);
    EXPECT_EQ(grid->GetCell(1, 1)->GetEditWnd(), nullptr);
    EXPECT_EQ(list->GetCurSel(), 1);
}

TEST_F(GridComboCellsTest, APriceComboTakesOnlyWhatFormsAPrice)
{
    // Marks "after the text" in the table and is swapped for the text's length below, before it is
    // used as a caret position.
    constexpr int kEnd = -1;
    struct Case {
        const char* what;
        CString start;
        int caret; // kEnd: after the text
        // Whether the cell accepts prices below zero; it only matters to the cases that type a
        // minus.
        bool negative;
        UINT key;
        LPCTSTR typed;
        CString want;
    };
    // A refused key leaves the text alone, so in those cases the wanted text equals the start. The
    // accepted keys build a fraction step by step: "12", "12 ", "12 1/", "12 1/4". Up to three
    // digits fit under the slash, so 25 can grow to 256 but a 7 after that is refused. A point and
    // a fraction exclude each other in both directions, and a minus is refused in front of a
    // fraction even where negatives are allowed.
    const Case cases[] = {
        {"a digit", _T("12"), kEnd, false, '5', _T("5"), _T("125")},
        {"a point", _T("12"), kEnd, false, VK_OEM_PERIOD, _T("."), _T("12.")},
        {"a minus without negatives", _T("12"), 0, false, VK_OEM_MINUS, _T("-"), _T("12")},
        {"a minus with negatives", _T("12"), 0, true, VK_OEM_MINUS, _T("-"), _T("-12")},
        {"a minus before a fraction", _T("12 1/4"), 0, true, VK_OEM_MINUS, _T("-"), _T("12 1/4")},
        {"a letter that starts no price word", _T("12"), kEnd, false, 'X', _T("x"), _T("12")},
        {"a digit replaces a price word", _T("MKT"), kEnd, false, '7', _T("7"), _T("7")},
        {"a blank after the whole number", _T("12"), kEnd, false, VK_SPACE, _T(" "), _T("12 ")},
        {"a slash in the fraction", _T("12 1"), kEnd, false, VK_OEM_2, _T("/"), _T("12 1/")},
        {"the fraction's last digits", _T("12 1/"), kEnd, false, '4', _T("4"), _T("12 1/4")},
        {"a third digit under the slash", _T("12 1/25"), kEnd, false, '6', _T("6"), _T("12 1/256")},
        {"a fourth digit under the slash", _T("12 1/256"), kEnd, false, '7', _T("7"), _T("12 1/256")},
        {"a blank at the start", _T("12"), 0, false, VK_SPACE, _T(" "), _T("12")},
        {"a slash at the start", _T("12"), 0, false, VK_OEM_2, _T("/"), _T("12")},
        {"a second blank", _T("12 1"), kEnd, false, VK_SPACE, _T(" "), _T("12 1")},
        {"a second slash", _T("12 1/4"), kEnd, false, VK_OEM_2, _T("/"), _T("12 1/4")},
        {"a blank after a point", _T("12.5"), kEnd, false, VK_SPACE, _T(" "), _T("12.5")},
        {"a slash after a point", _T("12.5"), kEnd, false, VK_OEM_2, _T("/"), _T("12.5")},
        {"a point in a fraction", _T("12 1/4"), kEnd, false, VK_OEM_PERIOD, _T("."), _T("12 1/4")},
        {"a second point", _T("12.5"), kEnd, false, VK_OEM_PERIOD, _T("."), _T("12.5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl* grid = nullptr;
        auto& cell = MakeCombo<CGridCellComboPrice>(grid, c.start, {_T("(Ask)"), _T("(Bid)")});
        cell.SetNegative(c.negative);
        const int caret = c.caret == kEnd ? c.start.GetLength() : c.caret;
        EXPECT_EQ(TypeKey(*grid, caret, c.key, c.typed), c.want);
        // The cell takes the text as it stands, unfinished forms such as "12." and "12 1/"
        // included.
        EXPECT_EQ(grid->GetItemText(1, 1), c.want);
    }
}

// Digits typed over a selection replace it, under the slash too.
TEST_F(GridComboCellsTest, ADigitReplacesTheSelectedDenominator)
{
    CGridCtrl* grid = nullptr;
    MakeCombo<CGridCellComboPrice>(grid, _T("12 1/256"), {_T("(Ask)"), _T("(Bid)")});
    // "12 1/256" has eight characters, so the caret stands at the end, and three Shift+Left
    // strokes from there select "256".
    CInPlaceList* list = OpenField(*grid, 8);
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 3; ++i) {
        qel::gui::SimulateKeyStroke(VK_LEFT, qel::gui::kInputShift);
        Pump();
    }
    // A fourth digit would be refused here, but the selected three are replaced by it, so the
    // length has to be judged without the selection.
    qel::gui::SimulateKeyStroke('4', 0, _T("4"));
    Pump();
    EXPECT_EQ(EditText(*list), _T("12 1/4"));
    qel::gui::SimulateKeyStroke(VK_RETURN, 0, _T("\r"));
    Pump();
    EXPECT_EQ(grid->GetItemText(1, 1), _T("12 1/4"));
}

// As the trader does it: a click on the focused cell drops the list with
// the cell's text chosen; a click on another cell ends the edit with what
// the field holds.
TEST_F(GridComboCellsTest, AClickOpensTheListAndAClickElsewhereEndsTheEdit)
{
    struct Case {
        const char* what;
        DWORD style;
        LPCTSTR typed; // into the edit field
        CString want;
    };
    // "Zeta", not "BetaZeta", is expected from the typed case: the first key replaces the text the
    // field opened with. The list-only case types nothing and must give the old text back
    // unchanged.
    const Case cases[] = {
        {"typed into the field", CBS_DROPDOWN, _T("Zeta"), _T("Zeta")},
        {"list only", CBS_DROPDOWNLIST, nullptr, _T("Beta")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl* grid = nullptr;
        MakeCombo<CGridCellCombo>(grid, _T("Beta"), {_T("Alpha"), _T("Beta"), _T("Gamma")}, c.style);
        const auto centreOf = [&](int row, int col) { return CentreOf(*grid, row, col); };
        qel::gui::SimulateClick(centreOf(1, 1));
        Pump();
        EXPECT_EQ(grid->GetDlgItem(IDC_INPLACE_CONTROL), nullptr) << "the first click only focuses the cell";
        qel::gui::SimulateClick(centreOf(1, 1));
        Pump();
        auto* list = dynamic_cast<CInPlaceList*>(grid->GetDlgItem(IDC_INPLACE_CONTROL));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->GetDroppedState());
        EXPECT_EQ(list->GetCurSel(), 1);
        EXPECT_EQ(EditText(*list), _T("Beta"));
        // Writes a picture of the open list, under a name for each style. Only the writing is
        // checked, not the picture's content.
        ASSERT_TRUE(qel::gui::GrabWindowToPng(grid->GetSafeHwnd(),
            qel::Utf8ToWide(PicturePath(c.style == CBS_DROPDOWN ? "combo-cell-open.png" : "combo-list-open.png").c_str())));
        if (c.typed != nullptr) {
            for (const TCHAR* ch = c.typed; *ch != 0; ++ch) {
                const TCHAR one[2] = {*ch, 0};
                // For letters the virtual key code is that of the capital, so "e" is sent as key
                // 'E' together with the character "e" that the field should receive.
                qel::gui::SimulateKeyStroke(static_cast<UINT>(std::towupper(static_cast<wint_t>(*ch))), 0, one);
            }
            Pump();
        }
        // A click on another cell of the same grid takes the focus from the list, and that ends
        // the edit and stores the text.
        qel::gui::SimulateClick(centreOf(2, 2));
        Pump();
        EXPECT_FALSE(grid->IsItemEditing(1, 1));
        EXPECT_EQ(grid->GetItemText(1, 1), c.want);
        EXPECT_EQ(grid->GetDlgItem(IDC_INPLACE_CONTROL), nullptr);
        // Out of the way of the next case's clicks.
        grid->DestroyWindow();
    }
}

// A list-only cell whose text is not an option keeps it unless the trader
// picks one.
TEST_F(GridComboCellsTest, AListOnlyCellKeepsATextOutsideTheListUnlessAnOptionIsPicked)
{
    struct Case {
        const char* what;
        LPCTSTR text;
        bool closeList; // close the drop-down before the keys
        std::vector<UINT> keys; // then a click on another cell when empty
        CString want;
    };
    // Neither Escape nor leaving the cell counts as a choice, so the old text has to survive even
    // though the list can't show it as selected. Down moves from no selection to the first option,
    // "Alpha". No Enter follows it, yet the checks at the end of the loop expect the edit to be
    // over.
    const Case cases[] = {
        {"unlisted, Escape", _T("Delta"), true, {VK_ESCAPE}, _T("Delta")},
        {"empty, Escape", _T(""), true, {VK_ESCAPE}, _T("")},
        {"unlisted, click elsewhere", _T("Delta"), false, {}, _T("Delta")},
        {"empty, click elsewhere", _T(""), false, {}, _T("")},
        // A step through the closed list is a choice, as on Windows.
        {"unlisted, Down in the closed list picks", _T("Delta"), true, {VK_DOWN}, _T("Alpha")},
        {"empty, Down in the closed list picks", _T(""), true, {VK_DOWN}, _T("Alpha")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl* grid = nullptr;
        MakeCombo<CGridCellCombo>(grid, c.text, {_T("Alpha"), _T("Beta")}, CBS_DROPDOWNLIST);
        CInPlaceList* list = ClickOpen(*grid);
        ASSERT_NE(list, nullptr);
        // CB_ERR means that no item is chosen. An index of 0 here would silently turn the cell's
        // text into "Alpha" when the edit ends.
        EXPECT_EQ(list->GetCurSel(), CB_ERR);
        if (c.closeList) {
            list->ShowDropDown(FALSE);
            // The focus goes to the combo itself, as a list-only combo has no edit part to take
            // it.
            EXPECT_TRUE(FocusAndWait(list->GetSafeHwnd()));
        }
        for (UINT key : c.keys) {
            qel::gui::SimulateKeyStroke(key);
            Pump();
        }
        if (c.keys.empty()) {
            qel::gui::SimulateClick(CentreOf(*grid, 2, 2));
            Pump();
        }
        EXPECT_FALSE(grid->IsItemEditing(1, 1));
        EXPECT_EQ(grid->GetItemText(1, 1), c.want);
        EXPECT_EQ(grid->GetDlgItem(IDC_INPLACE_CONTROL), nullptr);
        grid->DestroyWindow();
    }
}

namespace {

// What the edit part's combo tells the grid while the trader steps a price.
std::vector<UINT> g_comboCodes;
// The grid's own window procedure while the recorder stands in for it. It is global, like the
// recorded codes, because a window procedure gets no context of its own from the caller.
WNDPROC g_gridProc = nullptr;
// Notes the notifications of the in-place combo and passes every message on, so the grid behaves
// as it would without the recorder.
LRESULT CALLBACK RecordComboCodes(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // In WM_COMMAND from a control, the low word of wParam is the control's id and the high word
    // its notification code.
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_INPLACE_CONTROL)
        g_comboCodes.push_back(HIWORD(wParam));
    return CallWindowProc(g_gridProc, hwnd, message, wParam, lParam);
}

} // namespace

// A step that changes nothing tells the grid nothing; one that changes the
// text tells it no more than the edit's own change.
TEST_F(GridComboCellsTest, AStepInThePriceFieldPostsNoChangeOfItsOwn)
{
    struct Case {
        const char* what;
        CString start;
        bool allowEdit;
        CString want;
        // An upper limit, not an exact count: 0 where the text must not change, 1 where one step
        // changes it once.
        size_t most; // edit changes the grid hears of
    };
    const Case cases[] = {
        {"a number with editing off", _T("10"), false, _T("10"), 0},
        {"a price word with editing off", _T("MKT"), false, _T("MKT"), 0},
        {"a price word, stepped from 0", _T("MKT"), true, _T("0.01"), 1},
        {"a number stepped", _T("10"), true, _T("10.01"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl* grid = nullptr;
        auto& cell = MakeCombo<CGridCellComboPrice>(grid, c.start, {_T("(Ask)"), _T("MKT")});
        cell.SetAllowEdit(c.allowEdit);
        CInPlaceList* list = OpenField(*grid, 0);
        ASSERT_NE(list, nullptr);
        // The codes are global, so those of the previous case are dropped first. The recorder goes
        // in only after the list has opened, which keeps the notifications of opening out of the
        // count.
        g_comboCodes.clear();
        g_gridProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(grid->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordComboCodes)));
        qel::gui::SimulateKeyStroke(VK_UP);
        Pump();
        // The grid gets its own procedure back before Enter is sent, so the end of the edit isn't
        // recorded and the grid doesn't keep the test's function.
        SetWindowLongPtr(grid->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_gridProc));
        EXPECT_EQ(EditText(*list), c.want);
        EXPECT_LE(std::count(g_comboCodes.begin(), g_comboCodes.end(), static_cast<UINT>(CBN_EDITCHANGE)), c.most);
        qel::gui::SimulateKeyStroke(VK_RETURN, 0, _T("\r"));
        Pump();
        EXPECT_EQ(grid->GetItemText(1, 1), c.want);
    }
}

// The focused combo cell shows the scroll bar's down arrow at its top
// right: themed while visual styles are on, the classic arrow without.
TEST_F(GridComboCellsTest, TheFocusedCellShowsTheScrollDownArrow)
{
    for (const bool themed : {true, false}) {
        SCOPED_TRACE(themed ? "themed" : "classic");
        qel::gui::SetThemeActive(themed);
        CGridCtrl* grid = nullptr;
        MakeCombo<CGridCellCombo>(grid, _T("Beta"), {_T("Alpha"), _T("Beta")});
        CRect cell;
        grid->GetCellRect(1, 1, &cell);
        CPoint centre = cell.CenterPoint();
        grid->ClientToScreen(&centre);
        // One click gives the cell the focus without opening the list, which would cover the
        // arrow.
        qel::gui::SimulateClick(centre);
        Pump();
        ASSERT_EQ(grid->GetDlgItem(IDC_INPLACE_CONTROL), nullptr) << "the click only focuses the cell";
        // Paints what is still pending, so that the picture shows the cell with its focus.
        grid->UpdateWindow();
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(grid->GetSafeHwnd(), TRUE);
        ASSERT_TRUE(image.SavePng(qel::Utf8ToWide(PicturePath(themed ? "combo-cell-themed.png" : "combo-cell-classic.png").c_str())));

        // The same arrow drawn on its own.
        const CRect button(cell.right - ::GetSystemMetrics(SM_CXVSCROLL), cell.top, cell.right,
            cell.top + ::GetSystemMetrics(SM_CYHSCROLL));
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        // Reaches from the origin past the cell's far corner, so the arrow can be drawn at the
        // same coordinates as in the grid and pixels compare without an offset.
        bitmap.CreateBitmap(cell.right + 1, cell.bottom + 1, 1, 32, nullptr);
        CBitmap* old = dc.SelectObject(&bitmap);
        if (themed) {
            HTHEME theme = ::OpenThemeData(grid->GetSafeHwnd(), L"SCROLLBAR");
            ASSERT_NE(theme, nullptr);
            ::DrawThemeBackground(theme, dc.GetSafeHdc(), SBP_ARROWBTN, ABS_DOWNNORMAL, &button, nullptr);
            ::CloseThemeData(theme);
        } else {
            // DrawFrameControl takes a rectangle it may write to, and button is const, so it gets
            // a copy.
            CRect r = button;
            ASSERT_TRUE(::DrawFrameControl(dc.GetSafeHdc(), &r, DFC_SCROLL, DFCS_SCROLLDOWN));
        }
        // The cell's focus frame closes on the button's left column.
        int differing = 0;
        // Counts every pixel that differs, which tells more in a failure than stopping at the
        // first one.
        for (int y = button.top; y < button.bottom; ++y)
            for (int x = button.left + 1; x < button.right; ++x)
                differing += image.GetPixel(x, y) != dc.GetPixel(x, y);
        // Takes the bitmap out of the device context again, because GDI can't delete a bitmap that
        // is still selected when it goes out of scope.
        dc.SelectObject(old);
        EXPECT_EQ(differing, 0);
        grid->DestroyWindow();
    }
    // The last pass switched visual styles off; the setting outlives the grids, so it is turned on
    // again for later tests.
    qel::gui::SetThemeActive(true);
}
