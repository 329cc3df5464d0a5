/*
 * Follows an edit in a grid cell from the key or call that opens it to the text stored at the end,
 * and the title tips that show cut-off texts. The owner window takes part in an edit through two
 * notifications: it may refuse the start, and at the end it may refuse the text. The in-place
 * editor is also run without a grid, reporting its text and closing key to the owner. Two helper
 * classes record button presses and window hides, which the final state alone would not reveal.
 */
#include "GridTestSupport.h"

#include "FrontEnd/Manager/framework/controls/CtSubclassWnd.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "FrontEnd/Manager/framework/grid/InPlaceEdit.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"

namespace {

// Gives null for a cell that does not exist as well as for one that is not being edited.
CWnd* EditorOf(CGridCtrl& grid, int row, int col)
{
    CGridCellBase* cell = grid.GetCell(row, col);
    return cell != nullptr ? cell->GetEditWnd() : nullptr;
}

// The window must exist; a null pointer is not handled here.
CString TextOf(CWnd* wnd)
{
    CString text;
    wnd->GetWindowText(text);
    return text;
}

} // namespace

TEST_F(GridTest, OwnersMayRefuseAnEditOrItsText)
{
    CGridCtrl& grid = MakeGrid(300, 200, 50, 4, 1, 1);
    grid.SetItemText(40, 2, _T("old"));
    // -1 refuses and 0 accepts, for both notifications. The test changes these variables between
    // the steps and the handler, which captures them by reference, picks the change up.
    LRESULT beginAnswer = -1, endAnswer = 0;
    CString seenAtEnd;
    Owner.answer = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code == LVN_BEGINLABELEDITW)
            return beginAnswer;
        if (hdr->code == LVN_ENDLABELEDITW) {
            const auto* cell = reinterpret_cast<GV_CELLNOTIFY*>(hdr);
            // Reads the cell while the notification is being handled, to learn whether the owner
            // sees the old text or the new one in the grid.
            seenAtEnd = grid.GetItemText(cell->row, cell->column);
            return endAnswer;
        }
        return 0;
    };

    // Refused at the start: no editor, but the cell was scrolled into view.
    grid.OnEditCell(40, 2, CPoint(-1, -1), VK_LBUTTON);
    EXPECT_EQ(1, Owner.Count(LVN_BEGINLABELEDITW));
    EXPECT_EQ(nullptr, EditorOf(grid, 40, 2));
    // Row 40 starts far below the 200 pixels of the window, so it is visible only if the attempt
    // scrolled to it before asking the owner.
    EXPECT_TRUE(grid.IsCellVisible(40, 2));

    // Read-only cells and a grid that is not editable never ask.
    grid.SetItemEnable(40, 1, FALSE);
    grid.OnEditCell(40, 1, CPoint(-1, -1), VK_LBUTTON);
    grid.SetEditable(FALSE);
    grid.OnEditCell(40, 2, CPoint(-1, -1), VK_LBUTTON);
    // Made editable again for the steps below; the count is still the 1 from the refused attempt.
    grid.SetEditable(TRUE);
    EXPECT_EQ(1, Owner.Count(LVN_BEGINLABELEDITW));

    // The same text back sends nothing and marks nothing.
    const BOOL modifiedBefore = grid.GetModified();
    grid.OnEndEditCell(40, 2, _T("old"));
    EXPECT_EQ(0, Owner.Count(LVN_ENDLABELEDITW));

    // A refused text: the owner saw the new one, the old one comes back.
    endAnswer = -1;
    grid.OnEndEditCell(40, 2, _T("new"));
    // The new text is in the cell while the owner decides, so a refusal has to put the old one
    // back, not merely skip the write.
    EXPECT_EQ(CString(_T("new")), seenAtEnd);
    EXPECT_EQ(CString(_T("old")), grid.GetItemText(40, 2));
    EXPECT_FALSE(grid.GetModified(40, 2));
    // Compared with the value taken before the edit, so the check holds whatever the setup left in
    // the grid's flag.
    EXPECT_EQ(modifiedBefore, grid.GetModified());

    // An accepted one stays and marks the cell.
    endAnswer = 0;
    grid.OnEndEditCell(40, 2, _T("new"));
    EXPECT_EQ(CString(_T("new")), grid.GetItemText(40, 2));
    // The only difference from the refused call is the owner's answer.
    EXPECT_TRUE(grid.GetModified(40, 2));
}

TEST_F(GridTest, TheKeyThatOpensAnEditorDoesNotCloseIt)
{
    CGridCtrl& grid = MakeGrid(300, 200, 10, 4, 1, 1);
    grid.SetItemText(2, 2, _T("abc"));
    grid.SetFocusCell(2, 2);
    grid.SetFocus();
    Pump();
    // The stroke carries both the key and its "\r" character. The editor takes the focus as it
    // opens, and must not read what is left of that stroke as the Enter that ends it.
    qel::gui::SimulateKeyStroke(VK_RETURN, 0, _T("\r"));
    Pump();
    CWnd* editor = EditorOf(grid, 2, 2);
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(static_cast<int>(IDC_INPLACE_CONTROL), editor->GetDlgCtrlID());
    EXPECT_EQ(editor->GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ(CString(_T("abc")), TextOf(editor));

    // Typed over the whole text, then ended with Enter.
    qel::gui::SimulateKeyStroke('Q', 0, _T("q"));
    Pump();
    // Just "q", not "abcq": the text was selected when the editor opened, so the first letter
    // replaced it.
    EXPECT_EQ(CString(_T("q")), TextOf(editor));
    qel::gui::SimulateKeyStroke(VK_RETURN, 0, _T("\r"));
    Pump();
    EXPECT_EQ(nullptr, EditorOf(grid, 2, 2));
    EXPECT_FALSE(grid.IsItemEditing(2, 2));
    EXPECT_EQ(CString(_T("q")), grid.GetItemText(2, 2));
    // Ending the edit destroys the editor and takes the focus away, but the owner must hear of it
    // once.
    EXPECT_EQ(1, Owner.Count(LVN_ENDLABELEDITW));
}

TEST_F(GridTest, AnEditorShowsNoSkinFrame)
{
    CGridCtrl& grid = MakeGrid(300, 200, 10, 4, 1, 1);
    grid.SetItemText(2, 2, _T("abc"));
    grid.SetFocusCell(2, 2);
    grid.SetFocus();
    Pump();
    qel::gui::SimulateKeyStroke(VK_RETURN, 0, _T("\r"));
    Pump();
    CWnd* editor = EditorOf(grid, 2, 2);
    ASSERT_NE(nullptr, editor);
    // SWP_FRAMECHANGED makes the window work out its non-client area again without moving it, so a
    // skin's frame would get its chance to appear.
    editor->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(editor->GetSafeHwnd());
    // One point on each edge, 5 pixels in from a corner, so a frame on any one side is noticed.
    for (const CPoint at : {CPoint(5, 0), CPoint(0, 5), CPoint(image.Width() - 1, 5), CPoint(5, image.Height() - 1)}) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        EXPECT_NE(qel::skin::Border, image.GetPixel(at.x, at.y));
    }
    ASSERT_TRUE(qel::gui::GrabWindowToPng(grid.GetSafeHwnd(), qel::Utf8ToWide(PicturePath("cell-editor.png").c_str())));
    // Ends the edit, so that no editor is open when the test finishes.
    qel::gui::SimulateKeyStroke(VK_ESCAPE, 0, _T("\x1b"));
    Pump();
}

// The editor on its own, reporting to the owner window.
TEST_F(GridTest, InPlaceEditKeys)
{
    // The first key is the one handed to the editor as it opens; the others are typed once it is
    // up. The last two fields are the text and the key the owner must be told at the end.
    struct Case {
        const char* what;
        UINT first;
        std::vector<std::pair<UINT, UINT>> keys; // key, modifiers
        CString text;
        UINT lastChar;
    };
    // Opened by the mouse, the editor keeps "abc" until a key changes it. In the last case Home
    // and Right put the caret after the a, so e makes "aebc"; there Right must not end the edit,
    // while with Ctrl it does.
    const Case cases[] = {
        {"a letter replaces the text", 'Z', {{VK_RETURN, 0}}, _T("Z"), VK_RETURN},
        {"Backspace deletes the last character", VK_BACK, {{VK_TAB, 0}}, _T("ab"), VK_TAB},
        {"Escape puts the first text back", VK_LBUTTON, {{'X', 0}, {VK_ESCAPE, 0}}, _T("abc"), VK_ESCAPE},
        {"Ctrl+Right ends with the arrow", VK_LBUTTON, {{VK_END, 0}, {'D', 0}, {VK_RIGHT, qel::gui::kInputControl}},
            _T("abcd"), VK_RIGHT},
        {"Right alone moves the caret", VK_LBUTTON,
            {{VK_HOME, 0}, {VK_RIGHT, 0}, {'E', 0}, {VK_RETURN, 0}}, _T("aebc"), VK_RETURN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString endText;
        UINT endKey = 0;
        int ends = 0;
        Owner.answer = [&](NMHDR* hdr) -> LRESULT {
            // The control ID picks out the editor's own notification, and the closing key travels
            // in the item's data field.
            if (hdr->code == LVN_ENDLABELEDITW && hdr->idFrom == IDC_INPLACE_CONTROL) {
                const auto* info = reinterpret_cast<tagGV_DISPINFO*>(hdr);
                endText = info->item.text;
                endKey = static_cast<UINT>(info->item.data);
                ++ends;
            }
            return 0;
        };
        CRect rect(10, 10, 110, 30);
        // Nothing here deletes the editor, since it deletes itself on closing. After the keys only
        // the window handle is used, because the pointer may then be stale.
        auto* editor = new CInPlaceEdit(&Owner, rect, 0, IDC_INPLACE_CONTROL, 1, 2, _T("abc"), c.first);
        const HWND hwnd = editor->GetSafeHwnd();
        ASSERT_NE(nullptr, hwnd);
        Pump();
        for (const auto& [key, modifiers] : c.keys) {
            // Builds the character that goes with a key: D gives "d" and Enter "\r". Keys such as
            // Home give an empty string.
            const TCHAR typed[2] = {key >= 'A' && key <= 'Z' ? static_cast<TCHAR>(key - 'A' + 'a')
                    : key == VK_RETURN                       ? _T('\r')
                    : key == VK_TAB                          ? _T('\t')
                    : key == VK_ESCAPE                       ? static_cast<TCHAR>(0x1B)
                                                             : _T('\0'),
                0};
            // An empty string, or a key with a modifier, is sent as a key without a character, so
            // Ctrl+Right types nothing.
            qel::gui::SimulateKeyStroke(key, modifiers, typed[0] != 0 && modifiers == 0 ? typed : nullptr);
            Pump();
        }
        // Losing the focus or the window while closing must not report the end a second time.
        EXPECT_EQ(1, ends);
        EXPECT_EQ(c.text, endText);
        EXPECT_EQ(c.lastChar, endKey);
        EXPECT_FALSE(::IsWindow(hwnd)) << "the editor closed and deleted itself";
    }
}

// A grid that notes the button presses it gets.
class CPressLogGrid : public CGridCtrl {
public:
    // In order of arrival, with the message and the point in client coordinates.
    std::vector<std::pair<UINT, CPoint>> presses;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Logged before the grid handles it, so a press counts whatever the grid does with it. The
        // halves of lParam are signed, because a client position can be negative, and the cast to
        // short keeps the sign.
        if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)
            presses.emplace_back(message, CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return CGridCtrl::WindowProc(message, wParam, lParam);
    }

    // Ten rows of four 50 x 20 cells, one fixed row and column.
    bool Make(CWnd& owner)
    {
        // The edge is removed so that cells start at the window's corner, and the default sizes
        // come before the rows and columns that use them.
        SetClientEdge(FALSE);
        SetDefCellHeight(20);
        SetDefCellWidth(50);
        if (!Create(CRect(0, 0, 300, 200), &owner, kGridId, WS_CHILD | WS_VISIBLE))
            return false;
        SetRowCount(10);
        SetColumnCount(4);
        SetFixedRowCount(1);
        SetFixedColumnCount(1);
        return true;
    }
};

TEST_F(GridTest, TitleTipsShowOnlyForCutOffTexts)
{
    CPressLogGrid grid;
    ASSERT_TRUE(grid.Make(Owner));
    grid.SetItemText(2, 1, _T("A"));
    grid.SetItemText(3, 1, _T("A text far too long for its cell"));
    grid.SetFocus();
    Pump();
    CTitleTip& tip = grid.GetTitleTip();

    grid.ShowTitleTip(2, 1);
    // The tip's window may not have been created yet, and that counts as not shown.
    EXPECT_TRUE(tip.GetSafeHwnd() == nullptr || !tip.IsWindowVisible());

    CWnd* active = CWnd::GetActiveWindow();
    grid.ShowTitleTip(3, 1);
    ASSERT_NE(nullptr, tip.GetSafeHwnd());
    ASSERT_TRUE(tip.IsWindowVisible());
    // An activation would take the focus from the grid, and the key sent below would not reach it.
    EXPECT_EQ(active, CWnd::GetActiveWindow()) << "the tip takes no activation";
    EXPECT_EQ(grid.GetSafeHwnd(), ::GetFocus());
    CRect cell, shown;
    grid.GetCellRect(3, 1, &cell);
    grid.ClientToScreen(&cell);
    tip.GetWindowRect(&shown);
    EXPECT_EQ(cell.left, shown.left);
    EXPECT_EQ(cell.top, shown.top);
    // The tip begins at the cell's corner but is wider, as it has to show the whole text.
    EXPECT_GT(shown.Width(), cell.Width());
    ASSERT_TRUE(qel::gui::GrabWindowToPng(tip.GetSafeHwnd(), qel::Utf8ToWide(PicturePath("title-tip.png").c_str())));

    // A key goes on to the grid and hides the tip.
    qel::gui::SimulateKeyStroke(VK_DOWN);
    Pump();
    EXPECT_FALSE(tip.IsWindowVisible());

    // A press on the tip reaches the cell under it, at the same place.
    grid.ShowTitleTip(3, 1);
    ASSERT_TRUE(tip.IsWindowVisible()) << ::GetFocus() << " " << grid.GetSafeHwnd();
    // Uses the place of the first showing, which is the same because the tip again belongs to cell
    // (3, 1).
    const CPoint at(shown.left + 5, shown.top + 5);
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, at, 0);
    Pump();
    EXPECT_FALSE(tip.IsWindowVisible());
    ASSERT_FALSE(grid.presses.empty());
    // The press went to the tip in screen coordinates; the grid must receive it in its own.
    CPoint client = at;
    grid.ScreenToClient(&client);
    EXPECT_EQ(static_cast<UINT>(WM_LBUTTONDOWN), grid.presses.front().first);
    EXPECT_EQ(client, grid.presses.front().second);
    grid.DestroyWindow();
}

// Counts the times a window is hidden.
class CHideCounter : public CCtSubclassWnd {
public:
    // Tells a tip that stayed up from one that was hidden and shown again, which look the same
    // afterwards.
    int hides = 0;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        // Windows sends this message with FALSE when the window is about to be hidden. It is only
        // counted and then passed on.
        if (msg == WM_SHOWWINDOW && wp == FALSE)
            ++hides;
        return CCtSubclassWnd::WindowProc(msg, wp, lp);
    }
};

// The tip follows the mouse over cut-off cells: it stays up while the
// pointer moves over its cell, wherever the tip stood before, and goes when
// the pointer leaves the cell.
TEST_F(GridTest, ATitleTipStaysWhileTheMouseIsOverItsCell)
{
    CPressLogGrid grid;
    ASSERT_TRUE(grid.Make(Owner));
    grid.SetItemText(3, 1, _T("A text far too long for its cell"));
    grid.SetItemText(6, 2, _T("Another text far too long for its cell"));
    grid.SetFocus();
    Pump();
    CTitleTip& tip = grid.GetTitleTip();
    const auto cellOnScreen = [&](int row, int col) {
        CRect rect;
        grid.GetCellRect(row, col, &rect);
        grid.ClientToScreen(&rect);
        return rect;
    };
    const auto moveTo = [&](CPoint at) {
        qel::gui::SimulateMouse(WM_MOUSEMOVE, at);
        Pump();
    };
    // The first move makes the tip appear, and its window has to exist before the counter can hook
    // it.
    moveTo(cellOnScreen(3, 1).TopLeft() + CPoint(5, 5));
    ASSERT_NE(nullptr, tip.GetSafeHwnd());
    CHideCounter counter;
    counter.HookWindow(tip.GetSafeHwnd());

    struct Step {
        const char* what;
        int row, col;
        int dx, dy; // from the cell's top-left
        bool shown;
        int hides;
    };
    // The steps build on each other: each starts with the pointer and tip where the one before
    // left them. All offsets lie inside the 50 x 20 cell. A hide is expected only on leaving a
    // cut-off cell for one whose text fits.
    const Step steps[] = {
        {"on over the tip, inside the cell", 3, 1, 30, 12, true, 0},
        {"onto a cell whose text fits", 2, 1, 5, 5, false, 1},
        {"over a cut-off cell elsewhere", 6, 2, 5, 5, true, 0},
        {"across the tip within that cell", 6, 2, 40, 15, true, 0},
        {"back into the cell's top-left corner", 6, 2, 1, 1, true, 0},
        {"out of the cell", 8, 3, 5, 5, false, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Reset for each step, so the number is that of this move alone.
        counter.hides = 0;
        const CRect cell = cellOnScreen(s.row, s.col);
        moveTo(CPoint(cell.left + s.dx, cell.top + s.dy));
        EXPECT_EQ(s.shown, tip.IsWindowVisible() != FALSE);
        EXPECT_EQ(s.hides, counter.hides);
        if (s.shown) {
            CRect shown;
            tip.GetWindowRect(&shown);
            // Checked even when the tip was already up, so it must neither drift with the pointer
            // nor stay at the previous cell.
            EXPECT_EQ(cell.TopLeft(), shown.TopLeft());
        }
    }

    // Two quick presses on the tip reach the cell below as a double click
    // (a read-only grid, so that the first opens no editor over the cell).
    grid.SetEditable(FALSE);
    const CRect cell = cellOnScreen(6, 2);
    grid.presses.clear();
    for (int press = 0; press < 2; ++press) {
        // The second press is one pixel further right, near enough for a double click, and still
        // over the tip.
        const CPoint at(cell.left + 10 + press, cell.top + 5);
        // A press hides the tip, so the pointer has to move again to bring it back for the second
        // one.
        moveTo(at);
        ASSERT_TRUE(tip.IsWindowVisible()) << "press " << press;
        qel::gui::SimulateMouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
        Pump(); // the press the tip passed on arrives before the release
        qel::gui::SimulateMouse(WM_LBUTTONUP, at, 0);
        Pump();
    }
    ASSERT_EQ(2u, grid.presses.size());
    EXPECT_EQ(static_cast<UINT>(WM_LBUTTONDOWN), grid.presses[0].first);
    // The tip's window got two presses, but the grid must see the second as a double click, as if
    // the tip had not been there.
    EXPECT_EQ(static_cast<UINT>(WM_LBUTTONDBLCLK), grid.presses[1].first);
    // Takes the counter off the tip before the grid's window is destroyed.
    counter.HookWindow(static_cast<HWND>(nullptr));
    grid.DestroyWindow();
}

// The editor widens with what is typed, up to the grid's right edge, and
// never narrows again.
TEST_F(GridTest, AnEditorGrowsWithItsTextUpToTheGridsEdge)
{
    // Four columns of 50 need 200 pixels and the window has 180, so the cell's right side and the
    // grid's edge are far enough apart to see the editor grow in between.
    CGridCtrl& grid = MakeGrid(180, 200, 10, 4, 1, 1);
    grid.SetFocusCell(2, 1);
    grid.SetFocus();
    Pump();
    CRect cell, client;
    grid.GetCellRect(2, 1, &cell);
    grid.GetClientRect(&client);
    const int edge = client.right; // left of the vertical scroll bar
    qel::gui::SimulateKeyStroke(VK_RETURN, 0, _T("\r"));
    Pump();
    CWnd* editor = EditorOf(grid, 2, 1);
    ASSERT_NE(nullptr, editor);
    qel::gui::SimulateKeyStroke('A', 0, _T("a"));
    Pump();
    // Measured again at each call, in the grid's client coordinates, so it compares directly with
    // the cell and the edge.
    const auto editorRect = [&] {
        CRect rect;
        editor->GetWindowRect(&rect);
        grid.ScreenToClient(&rect);
        return rect;
    };
    EXPECT_EQ(cell.right, editorRect().right) << "a letter fits the cell";

    const auto typeUntil = [&](auto done) {
        // The limit of 60 letters keeps an editor that never grows from looping for ever; the
        // checks after the call then fail instead.
        for (int typed = 0; typed < 60 && !done(); ++typed) {
            qel::gui::SimulateKeyStroke('W', 0, _T("w"));
            Pump();
        }
    };
    typeUntil([&] { return editorRect().right > cell.right; });
    const CRect grown = editorRect();
    EXPECT_GT(grown.right, cell.right);
    // The first growth stops short of the edge, so the editor widens in steps and does not jump to
    // its full width.
    EXPECT_LT(grown.right, edge);
    // Only the right side moves.
    EXPECT_EQ(cell.left, grown.left);

    typeUntil([&] { return editorRect().right >= edge; });
    EXPECT_EQ(edge, editorRect().right) << "no further than the grid's client area";
    // One more letter when there is no room left: the text grows and the window does not.
    qel::gui::SimulateKeyStroke('W', 0, _T("w"));
    Pump();
    EXPECT_EQ(edge, editorRect().right);

    for (int i = 0; i < 10; ++i)
        qel::gui::SimulateKeyStroke(VK_BACK, 0, _T("\b"));
    // All ten Backspaces are handled before the width is read again.
    Pump();
    EXPECT_EQ(edge, editorRect().right) << "deleting does not narrow it";
    ASSERT_TRUE(qel::gui::GrabWindowToPng(grid.GetSafeHwnd(), qel::Utf8ToWide(PicturePath("grown-editor.png").c_str())));
    qel::gui::SimulateKeyStroke(VK_RETURN, 0, _T("\r"));
    Pump();
    // A widened editor still closes on Enter like any other.
    EXPECT_FALSE(grid.IsItemEditing(2, 1));
}
