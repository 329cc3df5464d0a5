/*
 * Checks what a grid does as a drop target and as a drag source. No system drag loop runs: a drag
 * driver installed by the test receives the dragged data and either drops it on a window at once
 * or refuses it, and its effect goes back to the grid, which decides whether the source cells are
 * emptied. Drops from outside are simulated on the grid's window in client coordinates. The driver
 * is shared by the whole process side of a test, so it has to be taken out again after use.
 */
#include "GridTestSupport.h"

#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/ImageList.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/View.h"

namespace {

// The centre of a cell of MakeGrid's 50 x 20 cells.
CPoint CellPoint(int row, int col)
{
    // Cell (3, 2) gives (125, 70). Row and column 0 are counted, fixed or not, and the result
    // holds only while the grid is not scrolled.
    return CPoint(col * 50 + 25, row * 20 + 10);
}

// Removes the drag driver after each test and supplies a small filled grid, a scripted drag and a
// way to read a row.
class GridDragDropTest : public GridTest {
protected:
    void TearDown() override
    {
        // The drivers capture locals of the test by reference, so one left installed after the
        // test returned would refer to dead variables. It is cleared before the base class tears
        // down the windows.
        qel::gui::SetDragDriver(nullptr);
        GridTest::TearDown();
    }

    // 6 by 5, one of each fixed; row 1 holds a b c in columns 1 to 3.
    CGridCtrl& Grid()
    {
        CGridCtrl& grid = MakeGrid(300, 200, 6, 5, 1, 1);
        grid.SetItemText(1, 1, _T("a"));
        grid.SetItemText(1, 2, _T("b"));
        grid.SetItemText(1, 3, _T("c"));
        return grid;
    }

    // Drags the cells (1, 1) and (1, 2) onto the cell, Ctrl held or not.
    static DROPEFFECT DragRowStart(CGridCtrl& grid, int row, int col, DWORD keyState)
    {
        // The selection is what gets dragged, so it must be set before OnBeginDrag. The driver
        // then runs inside that call: it drops the data on the same grid and records the effect,
        // which is why the result can be read as soon as the call returns.
        grid.SetSelectedRange(1, 1, 1, 2);
        DROPEFFECT result = DROPEFFECT_NONE;
        const HWND target = grid.GetSafeHwnd();
        // Returning the effect matters as much as recording it, since this is how the grid learns
        // whether it was a move or a copy.
        qel::gui::SetDragDriver([&](const QMimeData& data, DROPEFFECT allowed) {
            result = qel::gui::DropOnWindow(target, CellPoint(row, col), data, allowed, keyState);
            return result;
        });
        grid.OnBeginDrag();
        qel::gui::SetDragDriver(nullptr);
        return result;
    }

    static std::vector<CString> Row(CGridCtrl& grid, int row)
    {
        // Starts at 1 to leave out the fixed column, so index 0 of the result is column 1.
        std::vector<CString> texts;
        for (int col = 1; col <= 4; ++col)
            texts.push_back(grid.GetItemText(row, col));
        return texts;
    }
};

} // namespace

TEST_F(GridDragDropTest, ATextDropsIntoTheCellUnderThePoint)
{
    struct Case {
        const char* what;
        BOOL dragAndDrop;
        BOOL editable;
        bool readOnly;
        DROPEFFECT want;
        CString text;
    };
    // Each row after the first changes one condition, so a refusal can be traced to that condition
    // alone. A refused drop also has to leave "old" in the cell.
    const Case cases[] = {
        {"drag and drop on", TRUE, TRUE, false, DROPEFFECT_MOVE, _T("x")},
        {"drag and drop off", FALSE, TRUE, false, DROPEFFECT_NONE, _T("old")},
        {"not editable", TRUE, FALSE, false, DROPEFFECT_NONE, _T("old")},
        {"a read-only cell", TRUE, TRUE, true, DROPEFFECT_NONE, _T("old")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl& grid = Grid();
        grid.EnableDragAndDrop(c.dragAndDrop);
        grid.SetEditable(c.editable);
        grid.SetItemText(3, 2, _T("old"));
        if (c.readOnly)
            grid.SetItemState(3, 2, grid.GetItemState(3, 2) | CellReadOnly);
        // The source allows both effects and no key is given; the grid is expected to choose the
        // move.
        EXPECT_EQ(qel::gui::DropTextOnWindow(grid.GetSafeHwnd(), CellPoint(3, 2), _T("x"), DROPEFFECT_COPY | DROPEFFECT_MOVE),
            c.want);
        EXPECT_EQ(grid.GetItemText(3, 2), c.text);
    }
}

TEST_F(GridDragDropTest, ADragMovesTheSelectionOrCopiesItWithCtrl)
{
    struct Case {
        const char* what;
        int row, col;
        DWORD keys;
        DROPEFFECT effect;
        std::vector<CString> first, third;
    };
    // In the last case a and b from columns 1 and 2 land in columns 2 and 3, and b overwrites c.
    // The move then empties column 1 but not column 2, which it has just written, leaving "", a,
    // b, "". Emptying the whole source range would lose the a.
    const Case cases[] = {
        {"a move empties the dragged cells", 3, 1, 0, DROPEFFECT_MOVE, {_T(""), _T(""), _T("c"), _T("")},
            {_T("a"), _T("b"), _T(""), _T("")}},
        {"Ctrl copies", 3, 1, MK_CONTROL, DROPEFFECT_COPY, {_T("a"), _T("b"), _T("c"), _T("")},
            {_T("a"), _T("b"), _T(""), _T("")}},
        {"a move onto itself keeps what it wrote", 1, 2, 0, DROPEFFECT_MOVE, {_T(""), _T("a"), _T("b"), _T("")},
            {_T(""), _T(""), _T(""), _T("")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCtrl& grid = Grid();
        grid.EnableDragAndDrop(TRUE);
        // The owner window serves all the cases, so notes of the previous drag would add to the
        // count below.
        Owner.notes.clear();
        EXPECT_EQ(DragRowStart(grid, c.row, c.col, c.keys), c.effect);
        EXPECT_EQ(Row(grid, 1), c.first);
        EXPECT_EQ(Row(grid, 3), c.third);
        const auto begins = Owner.Only(LVN_BEGINDRAG);
        ASSERT_EQ(begins.size(), 1u);
        EXPECT_EQ(begins[0].row, 1);
        EXPECT_EQ(begins[0].col, 1);
    }
}

TEST_F(GridDragDropTest, APressOnTheSelectionAndAMoveStartTheDrag)
{
    // Sends screen positions through simulated mouse input, unlike the next test, which sends
    // client positions straight to the window.
    CGridCtrl& grid = Grid();
    grid.EnableDragAndDrop(TRUE);
    grid.SetSelectedRange(1, 1, 1, 2);
    int drags = 0;
    qel::gui::SetDragDriver([&](const QMimeData&, DROPEFFECT) {
        ++drags;
        return DROPEFFECT_NONE;
    });
    CPoint point = CellPoint(1, 1);
    grid.ClientToScreen(&point);
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, point, MK_LBUTTON);
    Pump();
    // The moves reach 4, 8 and 12 pixels from the press. From x 75 that is 87 at most, still
    // inside cell (1, 1), so leaving the cell is not what starts the drag.
    for (int step = 1; step <= 3; ++step) {
        qel::gui::SimulateMouse(WM_MOUSEMOVE, CPoint(point.x + 4 * step, point.y), MK_LBUTTON);
        Pump();
    }
    qel::gui::SimulateMouse(WM_LBUTTONUP, CPoint(point.x + 12, point.y));
    Pump();
    // Three moves but one drag: after a refused drag the later moves must not begin another.
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(grid.GetItemText(1, 1), _T("a")) << "a refused drag moves nothing";
}

// A press on the focus cell would edit it on the release; a move drags it.
TEST_F(GridDragDropTest, AMoveAfterAPressOnTheFocusCellStartsTheDragAtOnce)
{
    CGridCtrl& grid = Grid();
    grid.EnableDragAndDrop(TRUE);
    grid.SetFocusCell(1, 1);
    // With focus and selection on the same cell, the press could mean an edit or a drag until the
    // mouse moves.
    grid.SetSelectedRange(1, 1, 1, 1);
    int drags = 0;
    qel::gui::SetDragDriver([&](const QMimeData&, DROPEFFECT) {
        ++drags;
        return DROPEFFECT_NONE;
    });
    const CPoint point = CellPoint(1, 1);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    // SendMessage returns only after the grid has handled the move, so the count is checked
    // without pumping.
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(point.x + 4, point.y));
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(Owner.Count(LVN_BEGINDRAG), 1);
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x + 4, point.y));
    Pump();
    // The release is pumped through before this, to catch a second drag or a late editor.
    EXPECT_EQ(drags, 1);
    EXPECT_FALSE(grid.IsItemEditing(1, 1)) << "a drag opens no editor";
}

TEST_F(GridDragDropTest, TheHighlightedDropRowFollowsTheDragAndGoesWithIt)
{
    CGridCtrl& grid = Grid();
    grid.EnableDragAndDrop(TRUE);
    grid.EnableHighlightDropRow(TRUE);
    grid.SetSelectedRange(1, 1, 1, 1);
    // Showing the row does not look at the data.
    EXPECT_EQ(grid.OnDragEnter(nullptr, 0, CellPoint(3, 2)), DROPEFFECT_MOVE);
    // The pointer is over column 2, but column 4 is selected as well: the whole row is
    // highlighted, in place of the earlier selection.
    EXPECT_TRUE(grid.IsCellSelected(3, 4));
    EXPECT_FALSE(grid.IsCellSelected(1, 1));
    EXPECT_EQ(grid.OnDragOver(nullptr, 0, CellPoint(4, 2)), DROPEFFECT_MOVE);
    EXPECT_TRUE(grid.IsCellSelected(4, 1));
    EXPECT_FALSE(grid.IsCellSelected(3, 1));
    grid.OnDragLeave();
    EXPECT_EQ(grid.GetSelectedCount(), 0) << "leaving the grid clears the drop row and selects nothing";

    // A drop writes the text and leaves nothing selected either.
    grid.SetSelectedRange(1, 1, 1, 1);
    EXPECT_EQ(qel::gui::DropTextOnWindow(grid.GetSafeHwnd(), CellPoint(4, 2), _T("x"), DROPEFFECT_MOVE),
        DROPEFFECT_MOVE);
    EXPECT_EQ(grid.GetItemText(4, 2), _T("x"));
    EXPECT_EQ(grid.GetSelectedCount(), 0);
}

namespace {

// Stands in for the view that owns the grid and records how often, where and with what kind of
// data a drop arrives.
class CDropView : public CView {
public:
    void OnDraw(CDC*) override {}
    // Answering TRUE accepts the drop, yet the test expects the source to be told DROPEFFECT_NONE.
    BOOL OnDrop(COleDataObject* pDataObject, DWORD, CPoint point) override
    {
        ++Drops;
        At = point;
        HasText = pDataObject != nullptr && pDataObject->IsDataAvailable(CF_UNICODETEXT);
        return TRUE;
    }
    int Drops = 0;
    CPoint At;
    bool HasText = false;
};

} // namespace

TEST_F(GridDragDropTest, TheOwnersDropGoesToTheViewAndWritesNoCell)
{
    // A view deletes itself when its window goes.
    auto* viewObject = new CDropView;
    // The object lives on the heap because of that; the reference must not be used after the
    // view's DestroyWindow.
    CDropView& view = *viewObject;
    ASSERT_TRUE(view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &Owner, 77, nullptr));
    CGridCtrl grid;
    grid.SetClientEdge(FALSE);
    // Default sizes are set before the rows and columns are made, so that the cells get the 50 x
    // 20 that CellPoint counts on.
    grid.SetDefCellHeight(20);
    grid.SetDefCellWidth(50);
    ASSERT_TRUE(grid.Create(CRect(0, 0, 300, 200), &view, kGridId, WS_CHILD | WS_VISIBLE));
    grid.SetRowCount(5);
    grid.SetColumnCount(5);
    grid.SetFixedRowCount(1);
    grid.EnableQelDragAndDrop(TRUE);
    Pump();
    EXPECT_EQ(qel::gui::DropTextOnWindow(grid.GetSafeHwnd(), CellPoint(2, 2), _T("1~IBM~"), DROPEFFECT_MOVE),
        DROPEFFECT_NONE);
    EXPECT_EQ(view.Drops, 1);
    EXPECT_TRUE(view.HasText);
    // The grid fills the view from its top-left corner, so the point is the same in either
    // window's client coordinates.
    EXPECT_EQ(view.At, CellPoint(2, 2));
    EXPECT_EQ(grid.GetItemText(2, 2), _T(""));
    // A source that only copies reaches the owner too.
    qel::gui::DropTextOnWindow(grid.GetSafeHwnd(), CellPoint(2, 2), _T("1~IBM~"), DROPEFFECT_COPY);
    EXPECT_EQ(view.Drops, 2);
    // The grid is a local object and a child of the view, so its window goes first, while both
    // objects still exist.
    grid.DestroyWindow();
    view.DestroyWindow();
}

TEST_F(GridDragDropTest, TheDragImageIsTheFocusCellsPicture)
{
    CGridCtrl& grid = Grid();
    CPoint hotSpot(-1, -1);
    EXPECT_EQ(grid.CreateDragImage(&hotSpot), nullptr) << "no focus cell";
    grid.SetItemBkColour(1, 2, RGB(255, 0, 0));
    grid.SetFocusCell(1, 2);
    // The caller owns the image list it gets, so the pointer is held to be deleted.
    std::unique_ptr<CImageList> image(grid.CreateDragImage(&hotSpot));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetImageCount(), 1);
    // Cell (1, 2) runs from x 100 to 149 and y 20 to 39, so the differences are 49 and 19, one
    // less than the cell's size.
    EXPECT_EQ(hotSpot, CPoint(49, 19)) << "the cell's inclusive rectangle's sides";
    IMAGEINFO info{};
    ASSERT_TRUE(image->GetImageInfo(0, &info));
    EXPECT_EQ(CRect(info.rcImage).Size(), CSize(49, 19));

    // Drawn on white, the cell's own background shows.
    CClientDC screen(&grid);
    CDC dc;
    CBitmap bitmap;
    dc.CreateCompatibleDC(&screen);
    bitmap.CreateCompatibleBitmap(&screen, 50, 20);
    CBitmap* old = dc.SelectObject(&bitmap);
    // White first, so that red at the centre can only come from the image.
    dc.FillSolidRect(0, 0, 50, 20, RGB(255, 255, 255));
    image->Draw(&dc, 0, CPoint(0, 0), ILD_NORMAL);
    EXPECT_EQ(dc.GetPixel(25, 10), RGB(255, 0, 0));
    // The bitmap is destroyed before the DC, being declared later, and GDI does not delete a
    // bitmap that is still selected.
    dc.SelectObject(old);
}
