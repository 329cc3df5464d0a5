// The tree combo as the futures ladder's form meets it: opened, accepted and
// cancelled by keys, clicks and its parent; where the tree opens; the edit
// that only shows; the form's combo box it replaces.
#include "ComboTreeTestSupport.h"
#include "ControlsTestSupport.h"

#include "FrontEnd/Manager/framework/controls/CtSubclassWnd.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/SystemDrawing.h"
#include "Platform/Gui/UxTheme.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Codes = std::vector<UINT>;

std::wstring EditText(ComboTree& combo) { return combo.GetWindowText().GetString(); }

// Fills A|B|C, A|B|D, F, shows C and opens nothing.
void Fill(ComboFixture& f)
{
    // The delimiter has to be set before the paths are added, or they would not be split at the
    // bars.
    f.combo.SetPathDelimiter(L'|');
    for (const wchar_t* path : {L"A|B|C", L"A|B|D", L"F"})
        f.combo.AddString(path);
    // The arrow keys step through visible rows. With A's branch open these are A, B, C, D, F,
    // which is why one Down from C reaches D in the tests.
    f.combo.ExpandBranch(f.combo.FindString(L"A"));
    f.combo.SelectString(L"A|B|C");
    // Selecting by path notifies the parent, so that code is removed here and the tests see only
    // what they cause themselves.
    f.parent.Take();
}

// A key as the message loop hands it to the combo, from its edit.
BOOL Key(ComboTree& combo, UINT message, UINT vk)
{
    // Only the fields set here carry meaning; the rest are zero. The result is what
    // PreTranslateMessage returns: TRUE means the key was eaten and would not be dispatched
    // further.
    MSG msg{};
    msg.hwnd = combo.GetEdit().m_hWnd;
    msg.message = message;
    msg.wParam = vk;
    return combo.PreTranslateMessage(&msg);
}

void ClickButton(ComboTree& combo)
{
    // This is the command a button sends its parent when it is clicked, so the combo reacts
    // without any mouse input or pumping.
    combo.SendMessage(WM_COMMAND, MAKEWPARAM(ComboTree::kButtonId, BN_CLICKED),
        reinterpret_cast<LPARAM>(combo.GetDropDownButton().m_hWnd));
}

TEST(ComboTree, OpensAcceptsAndCancels)
{
    ComboFixture f;
    Fill(f);
    ComboTree& combo = f.combo;
    EXPECT_EQ(EditText(combo), L"C");

    // The arrow opens the tree under the control; the edit keeps the focus.
    ClickButton(combo);
    EXPECT_TRUE(combo.GetDroppedState());
    EXPECT_TRUE(combo.GetTree().IsWindowVisible());
    EXPECT_EQ(::GetFocus(), combo.GetEdit().m_hWnd);
    EXPECT_EQ(f.parent.Take(), Codes{CBN_DROPDOWN});
    CRect face, tree;
    combo.GetWindowRect(&face);
    combo.GetTree().GetWindowRect(&tree);
    // The tree's top left corner meets the bottom left corner of the face, which holds while there
    // is room on the screen below and to the right.
    EXPECT_EQ(tree.TopLeft(), CPoint(face.left, face.bottom));

    // Keys go to the tree; Enter accepts.
    EXPECT_FALSE(Key(combo, WM_KEYDOWN, VK_DOWN));
    EXPECT_EQ(combo.GetCurrentTreePath(), L"A|B|D");
    EXPECT_EQ(f.parent.Take(), Codes{CBN_SELCHANGE});
    EXPECT_FALSE(Key(combo, WM_KEYDOWN, VK_RETURN));
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_FALSE(combo.GetTree().IsWindowVisible());
    EXPECT_EQ(EditText(combo), L"D");
    EXPECT_EQ(f.parent.Take(), Codes{CBN_SELENDOK});

    // Alt+Down opens; Escape puts back the opening selection, not the text.
    EXPECT_FALSE(Key(combo, WM_SYSKEYDOWN, VK_DOWN));
    EXPECT_TRUE(combo.GetDroppedState());
    // From D the first Up goes to C and the second to their parent B. The edit does not follow
    // these moves, so after Escape it still reads D.
    Key(combo, WM_KEYDOWN, VK_UP);
    Key(combo, WM_KEYDOWN, VK_UP);
    EXPECT_EQ(combo.GetCurrentTreePath(), L"A|B");
    f.parent.Take();
    EXPECT_TRUE(Key(combo, WM_KEYDOWN, VK_ESCAPE));  // eaten: the form does not close
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurrentTreePath(), L"A|B|D");
    EXPECT_EQ(EditText(combo), L"D");
    // Putting the old selection back is not reported as a selection change; the parent hears only
    // of the cancel.
    EXPECT_EQ(f.parent.Take(), Codes{CBN_SELENDCANCEL});

    // A click in the edit opens, another accepts; Alt+Up accepts.
    combo.GetEdit().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_TRUE(combo.GetDroppedState());
    // The same message opens a closed tree and accepts in an open one, so the state before the
    // click decides what it does.
    combo.GetEdit().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(f.parent.Take(), (Codes{CBN_DROPDOWN, CBN_SELENDOK}));
    combo.ShowDropDown(TRUE);
    EXPECT_FALSE(Key(combo, WM_SYSKEYDOWN, VK_UP));
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(f.parent.Take(), (Codes{CBN_DROPDOWN, CBN_SELENDOK}));

    // Closed by its owner: no notification.
    combo.ShowDropDown(TRUE);
    f.parent.Take();
    // The owner asked for this closing itself, so it is neither an acceptance nor a cancel.
    combo.ShowDropDown(FALSE);
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_TRUE(f.parent.Take().empty());
}

TEST(ComboTree, EnterWithNothingSelectedOnlyCloses)
{
    ComboFixture f;
    f.combo.AddString(L"A");
    f.parent.Take();
    f.combo.ShowTree();
    EXPECT_EQ(f.parent.Take(), Codes{CBN_DROPDOWN});
    // The item was added but never selected, so Enter has nothing to accept: the tree closes
    // without CBN_SELENDOK and the text stays empty.
    Key(f.combo, WM_KEYDOWN, VK_RETURN);
    EXPECT_FALSE(f.combo.GetDroppedState());
    EXPECT_TRUE(f.parent.Take().empty());
    EXPECT_EQ(EditText(f.combo), L"");
}

TEST(ComboTree, TabAcceptsAndMovesOn)
{
    ComboFixture f;
    Fill(f);
    CEdit next;
    // WS_TABSTOP makes this edit a place where Tab can go; the focus check at the end relies on
    // it.
    ASSERT_TRUE(next.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, 60, 120, 80), &f.parent, 77));
    f.combo.ShowTree();
    Key(f.combo, WM_KEYDOWN, VK_DOWN);
    f.parent.Take();
    // No dialog loop runs in this test, so when the focus is found in the next edit, the combo's
    // own handling of the key has moved it there.
    EXPECT_FALSE(Key(f.combo, WM_KEYDOWN, VK_TAB));
    EXPECT_FALSE(f.combo.GetDroppedState());
    EXPECT_EQ(EditText(f.combo), L"D");
    EXPECT_EQ(f.parent.Take(), Codes{CBN_SELENDOK});
    EXPECT_EQ(::GetFocus(), next.m_hWnd);
}

TEST(ComboTree, TheParentCancelsByClicksMovesAndCommandsNotByControls)
{
    ComboFixture f;
    Fill(f);
    CWnd& parent = f.parent;
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*send)(CWnd& parent);
        bool cancels;
    };
    // The cancelling cases come first. Each of them puts the selection back on C, so the next one
    // again starts from there; the two that do not cancel are not checked for the path.
    const Case cases[] = {
        {"a click in the client area", [](CWnd& p) { p.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); },
            true},
        {"a click on the caption", [](CWnd& p) { p.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, 0); }, true},
        {"a right click", [](CWnd& p) { p.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5)); }, true},
        {"moving the window", [](CWnd& p) { p.SetWindowPos(nullptr, 130, 110, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
            true},
        {"a menu command", [](CWnd& p) { p.SendMessage(WM_COMMAND, MAKEWPARAM(32771, 0), 0); }, true},
        {"a system command", [](CWnd& p) { p.SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 0); }, true},
        {"another control's notification",
            [](CWnd& p) { p.SendMessage(WM_COMMAND, MAKEWPARAM(77, EN_CHANGE), reinterpret_cast<LPARAM>(p.m_hWnd)); },
            false},
        {"a paint", [](CWnd& p) { p.Invalidate(); p.UpdateWindow(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.combo.ShowTree();
        // Moves the selection off C, so that the cancel has something to undo.
        Key(f.combo, WM_KEYDOWN, VK_DOWN);
        f.parent.Take();
        c.send(parent);
        EXPECT_EQ(f.combo.GetDroppedState(), !c.cancels);
        if (c.cancels) {
            // The loss of focus is told before the cancel.
            EXPECT_EQ(f.parent.Take(), (Codes{CBN_KILLFOCUS, CBN_SELENDCANCEL}));
            EXPECT_EQ(f.combo.GetCurrentTreePath(), L"A|B|C");  // the opening selection again
            // The parent is in the hook map only while the tree is open. This entry is how the
            // combo gets to see its parent's messages, and it is gone once the tree has closed.
            EXPECT_EQ(GetHookMap().Lookup(parent.m_hWnd), nullptr);
        } else {
            EXPECT_TRUE(f.parent.Take().empty());
            EXPECT_NE(GetHookMap().Lookup(parent.m_hWnd), nullptr);
        }
        // After a case that did not cancel the tree is still open and has to be closed before the
        // next round; after the others it is closed already.
        f.combo.HideTree();
    }
    // Closed: the parent is not hooked and its clicks do nothing.
    parent.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(f.parent.Take().empty());
}

TEST(ComboTree, OpensUpwardAndRightAlignedAtTheScreensEdges)
{
    const int cx = ::GetSystemMetrics(SM_CXSCREEN);
    const int cy = ::GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        const char* what;
        bool nearRight, nearBottom;
    };
    const Case cases[] = {
        {"room below and to the right", false, false},
        {"near the bottom: above", false, true},
        {"near the right: right edges aligned", true, false},
        {"near both", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComboFixture f(false, CRect(0, 0, 120, 22));
        Fill(f);
        f.combo.SetDroppedHeight(150);
        // Placed in screen coordinates through the parent.
        CRect face;
        f.combo.GetWindowRect(&face);
        // Starting 60 pixels from the right edge leaves no room for a tree 200 wide, and starting
        // 60 from the bottom leaves none for one 150 high. At 40 from the top left corner both
        // fit.
        const int x = c.nearRight ? cx - 60 : 40;
        const int y = c.nearBottom ? cy - 60 : 40;
        f.combo.SetDroppedWidth(200);
        CRect parentRect;
        f.parent.GetWindowRect(&parentRect);
        // The combo moves with its parent, so the parent is shifted by the distance between where
        // the face is and where it should be: for a face at 130 that belongs at 40, by -90.
        f.parent.SetWindowPos(nullptr, parentRect.left + x - face.left, parentRect.top + y - face.top, 0, 0,
            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        f.combo.GetWindowRect(&face);
        // Checked first because the expected rectangles follow from the face; had the system put
        // the window elsewhere, the case would no longer test its edge.
        ASSERT_EQ(face.TopLeft(), CPoint(x, y));
        f.combo.ShowTree();
        CRect tree, computed;
        f.combo.GetTree().GetWindowRect(&tree);
        f.combo.GetDroppedControlRect(&computed);
        // The rectangle the combo computes and the one its window really has must agree, so
        // callers can rely on GetDroppedControlRect.
        EXPECT_EQ(tree, computed);
        EXPECT_EQ(tree.Size(), CSize(200, 150));
        EXPECT_EQ(tree.top, c.nearBottom ? face.top - 150 : face.bottom);
        EXPECT_EQ(tree.left, c.nearRight ? face.right - 200 : face.left);
        // A new width moves and resizes the open tree at once.
        f.combo.SetDroppedWidth(260);
        f.combo.GetTree().GetWindowRect(&tree);
        EXPECT_EQ(tree.Width(), 260);
        // Near the right edge the right sides stay aligned, so 60 pixels more width move the left
        // side 60 to the left; otherwise the left side stays where it was.
        EXPECT_EQ(tree.left, c.nearRight ? face.right - 260 : face.left);
        f.combo.HideTree();
    }
}

TEST(ComboTree, TheEditOnlyShows)
{
    ComboFixture f;
    Fill(f);
    ComboTreeEdit& edit = f.combo.GetEdit();
    CEdit source;  // puts "zz" on the clipboard
    ASSERT_TRUE(source.Create(WS_CHILD | WS_VISIBLE, CRect(20, 60, 120, 80), &f.parent, 78));
    source.SetWindowText(L"zz");
    source.SetSel(0, -1);
    source.Copy();
    // With the whole text selected, a character, paste, cut or clear that got through would
    // replace or remove it, so the unchanged "C" proves that none did.
    edit.SetSel(0, -1);
    edit.SendMessage(WM_CHAR, L'x', 0);
    edit.SendMessage(WM_PASTE);
    edit.SendMessage(WM_CUT);
    edit.SendMessage(WM_CLEAR);
    EXPECT_EQ(EditText(f.combo), L"C");
    // Typed and pasted through the keyboard, as a person would.
    edit.SetFocus();
    // These strokes pass through the input queue and the message loop, unlike the messages sent
    // above, and so also cover what is done with a key before it is dispatched.
    qel::gui::SimulateKeyStroke('X', 0, L"x");
    qel::gui::SimulateKeyStroke('V', qel::gui::kInputControl);
    qel::gui::SimulateKeyStroke(VK_DELETE);
    qel::gui::SimulateKeyStroke(VK_BACK);
    qel::gui::PumpPending();
    EXPECT_EQ(EditText(f.combo), L"C");
    // The keys must not reach the tree's selection either, although the tree is closed.
    EXPECT_EQ(f.combo.GetCurrentTreePath(), L"A|B|C");
    EXPECT_EQ(edit.SendMessage(WM_MOUSEACTIVATE), MA_ACTIVATE);
    // 0x85 is DLGC_WANTCHARS (0x80), DLGC_WANTALLKEYS (0x04) and DLGC_WANTARROWS (0x01). The mask
    // lets the edit answer with other bits as well.
    EXPECT_EQ(edit.SendMessage(WM_GETDLGCODE) & 0x85, 0x85);
}

TEST(ComboTree, TheFaceIsHighlightedWhileTheFocusIsOnIt)
{
    ComboFixture f;
    Fill(f);
    CEdit other;
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, 60, 120, 80), &f.parent, 77));
    ComboTreeEdit& edit = f.combo.GetEdit();
    CRect client;
    edit.GetClientRect(&client);
    const CPoint inside(client.right - 4, client.Height() / 2);  // right of the text, inside the focus rectangle
    // The expected colours depend on this setting: system colours for the classic controls, the
    // skin's own otherwise.
    const bool classic = qel::skin::kClassicControls;
    struct Case {
        const char* what;
        CWnd* focus;
        COLORREF back;
    };
    // The arrow comes after the case with the focus elsewhere, so its highlight has to appear anew
    // and cannot be left over from the edit.
    const Case cases[] = {
        {"focus in the edit", &edit, classic ? ::GetSysColor(COLOR_HIGHLIGHT) : qel::skin::Hot},
        {"focus elsewhere", &other, classic ? ::GetSysColor(COLOR_WINDOW) : qel::skin::Window},
        {"focus on the arrow", &f.combo.GetDropDownButton(), classic ? ::GetSysColor(COLOR_HIGHLIGHT) : qel::skin::Hot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.focus->SetFocus();
        ASSERT_EQ(::GetFocus(), c.focus->m_hWnd);
        qel::gui::PumpPending();  // the edit asks for its colours once it has painted
        const qel::gui::CWindowImage picture = qel::gui::GrabWindow(edit.m_hWnd, TRUE);
        EXPECT_EQ(picture.GetPixel(inside.x, inside.y), c.back);
    }
}

// Without visual styles the arrow is the classic scroll bar's down arrow,
// sunk while the mouse holds it.
TEST(ComboTree, TheClassicArrowIsTheScrollBarsDownArrow)
{
    // Remembered and put back at the end, because the setting outlives this test and would change
    // how later ones are drawn.
    const BOOL themed = ::IsThemeActive();
    qel::gui::SetThemeActive(false);
    {
        // Made inside its own block, after the themes are off, and destroyed at the block's end
        // before they come back on, so the control lives wholly without visual styles.
        ComboFixture f;
        Fill(f);
        CWnd& button = f.combo.GetDropDownButton();
        CRect client;
        button.GetClientRect(&client);
        CPoint centre = client.CenterPoint();
        // The simulated mouse needs screen coordinates.
        button.ClientToScreen(&centre);
        // The normal state has to come first: the pressed round leaves the mouse button down, and
        // it is released only after the loop.
        for (const bool pressed : {false, true}) {
            SCOPED_TRACE(pressed ? "pressed" : "normal");
            if (pressed)
                qel::gui::SimulateMouse(WM_LBUTTONDOWN, centre, MK_LBUTTON);
            button.Invalidate();
            button.UpdateWindow();
            qel::gui::PumpPending();
            const qel::gui::CWindowImage picture = qel::gui::GrabWindow(button.m_hWnd, TRUE);
            ASSERT_FALSE(picture.IsNull());
            EXPECT_TRUE(picture.SavePng(GalleryPath(pressed ? L"combo-tree-arrow-classic-pressed.png"
                                                            : L"combo-tree-arrow-classic.png")));

            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            CBitmap bitmap;
            // The memory DC is made from no other DC and begins with a monochrome bitmap, so a
            // 32-bit one is selected to keep the reference drawing's exact colours.
            bitmap.CreateBitmap(client.Width(), client.Height(), 1, 32, nullptr);
            CBitmap* old = dc.SelectObject(&bitmap);
            CRect r = client;
            // The system draws the reference arrow into a rectangle as large as the button's
            // client area, so the two pictures can be compared pixel by pixel with no tolerance.
            ASSERT_TRUE(::DrawFrameControl(dc.GetSafeHdc(), &r, DFC_SCROLL, DFCS_SCROLLDOWN | (pressed ? DFCS_PUSHED : 0)));
            int differing = 0;
            for (int y = 0; y < client.Height(); ++y)
                for (int x = 0; x < client.Width(); ++x)
                    differing += picture.GetPixel(x, y) != dc.GetPixel(x, y);
            // The bitmap is taken out of the DC before its object is destroyed at the end of the
            // round.
            dc.SelectObject(old);
            EXPECT_EQ(differing, 0);
        }
        qel::gui::SimulateMouse(WM_LBUTTONUP, centre, 0);
        qel::gui::PumpPending();
    }
    qel::gui::SetThemeActive(themed != FALSE);
}

TEST(ComboTree, KeysFromTheMessageLoopReachTheTree)
{
    ComboFixture f;
    Fill(f);
    f.combo.GetEdit().SetFocus();
    qel::gui::SimulateKeyStroke(VK_DOWN, qel::gui::kInputAlt);
    // A simulated stroke only queues input, so each one is pumped before the state it should cause
    // is read.
    qel::gui::PumpPending();
    ASSERT_TRUE(f.combo.GetDroppedState());
    qel::gui::SimulateKeyStroke(VK_DOWN);
    qel::gui::PumpPending();
    EXPECT_EQ(f.combo.GetCurrentTreePath(), L"A|B|D");
    qel::gui::SimulateKeyStroke(VK_RETURN);
    qel::gui::PumpPending();
    EXPECT_FALSE(f.combo.GetDroppedState());
    EXPECT_EQ(EditText(f.combo), L"D");
    // The codes were not taken in between, so this checks the whole sequence and its order, and
    // that accepting sends no second selection change.
    EXPECT_EQ(f.parent.Take(), (Codes{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK}));
}

TEST(ComboTree, AClickInTheOpenTreeLeavesTheFocusInTheEdit)
{
    ComboFixture f;
    Fill(f);
    f.combo.ShowTree();
    qel::gui::PumpPending();
    ComboTreeDropList& tree = f.combo.GetTree();
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(tree.FindString(L"F"), &label, TRUE));
    // GetItemRect answers in the tree's client coordinates, while the simulated click wants screen
    // coordinates; both corners are converted.
    tree.ClientToScreen(&label);
    f.parent.Take();
    qel::gui::SimulateClick(label.CenterPoint());
    qel::gui::PumpPending();
    EXPECT_EQ(f.combo.GetCurrentTreePath(), L"F");
    // The tree is a window of its own, yet the click must not take the focus, because the Enter
    // key below has to arrive at the edit to be handled by the combo.
    EXPECT_EQ(::GetFocus(), f.combo.GetEdit().m_hWnd);
    // A single click on a label only selects; the tree stays open until it is accepted or
    // cancelled.
    EXPECT_TRUE(f.combo.GetDroppedState());
    qel::gui::SimulateKeyStroke(VK_RETURN);
    qel::gui::PumpPending();
    EXPECT_FALSE(f.combo.GetDroppedState());
    EXPECT_EQ(EditText(f.combo), L"F");
    EXPECT_EQ(f.parent.Take(), (Codes{CBN_SELCHANGE, CBN_SELENDOK}));
}

TEST(ComboTree, TheOpenTreeGoesWithTheControlsWindow)
{
    ComboFixture f;
    Fill(f);
    f.combo.ShowTree();
    // The handle is kept because the tree object no longer offers it once its window is gone.
    const HWND tree = f.combo.GetTree().m_hWnd;
    ASSERT_TRUE(::IsWindowVisible(tree));
    f.combo.DestroyWindow();
    EXPECT_FALSE(::IsWindow(tree));
    EXPECT_FALSE(f.combo.GetDroppedState());
    // An entry left in the map would still refer to a control that no longer has a window.
    EXPECT_EQ(GetHookMap().Lookup(f.parent.m_hWnd), nullptr);
    // And the control can be made again.
    EXPECT_TRUE(f.combo.Create(CRect(20, 20, 220, 42), 200, 200, &f.parent, kComboId));
    EXPECT_NE(f.combo.AddString(L"G"), nullptr);
}

TEST(ComboTree, SelectsAndDeletesByPath)
{
    ComboFixture f;
    Fill(f);
    ComboTree& combo = f.combo;
    // A path that does not exist: nothing selected anew, the text emptied,
    // the parent told all the same.
    EXPECT_EQ(combo.SelectString(L"A|X"), nullptr);
    EXPECT_EQ(combo.GetCurrentTreePath(), L"A|B|C");
    EXPECT_EQ(EditText(combo), L"");
    EXPECT_EQ(f.parent.Take(), Codes{CBN_SELCHANGE});

    CString text;
    EXPECT_EQ(combo.GetLBText(combo.FindString(L"F"), text), 0);
    EXPECT_EQ(text, L"F");
    // Null takes the part of an invalid index: the calls that return a status give -1 for it and 0
    // on success.
    EXPECT_EQ(combo.GetLBText(nullptr, text), -1);
    EXPECT_EQ(combo.SetItemData(combo.FindString(L"F"), 42), 0);
    EXPECT_EQ(combo.GetItemData(combo.FindString(L"F")), 42u);
    EXPECT_EQ(combo.SetItemData(nullptr, 1), -1);

    // Deleting an item whose subtree holds the selection: the tree selects
    // the next item, whose text shows.
    combo.SelectString(L"A|B|C");
    f.parent.Take();
    // Deleting A takes B, C and D with it. C was selected, and the only item left to select is F.
    EXPECT_EQ(combo.DeleteString(combo.FindString(L"A")), 0);
    EXPECT_EQ(combo.GetCurSel(), combo.FindString(L"F"));
    EXPECT_EQ(EditText(combo), L"F");
    EXPECT_EQ(f.parent.Take(), Codes{CBN_SELCHANGE});
    // The last item, selected: nothing left selected, the text cleared
    // without a notification.
    combo.SelectString(L"F");
    f.parent.Take();
    // No item remains to take over the selection, so unlike the deletion above this one sends no
    // CBN_SELCHANGE.
    EXPECT_EQ(combo.DeleteString(combo.FindString(L"F")), 0);
    EXPECT_EQ(combo.GetCurSel(), nullptr);
    EXPECT_EQ(EditText(combo), L"");
    EXPECT_TRUE(f.parent.Take().empty());
    EXPECT_EQ(combo.DeleteString(nullptr), -1);
}

TEST(ComboTree, CheckBoxesAreSetBeforeTheTreeExists)
{
    ComboFixture f(true);
    // The fixture has already created the tree, so the setting is refused and keeps its value.
    EXPECT_FALSE(f.combo.SetHasCheckboxes(FALSE));
    EXPECT_TRUE(f.combo.GetHasCheckboxes());
    f.combo.SetPathDelimiter(L'|');
    const HTREEITEM b = f.combo.AddString(L"A|B");
    f.combo.AddString(L"A|C");
    const HTREEITEM a = f.combo.FindString(L"A");
    f.parent.Take();
    EXPECT_TRUE(f.combo.SetCheck(b, TRUE));
    // C under the same parent is still unchecked, so A is neither fully on nor off.
    EXPECT_EQ(f.combo.GetTree().GetItemCheckState(a), ComboTreeDropList::CheckPartial);
    EXPECT_EQ(f.parent.Take(), Codes{ComboTree::kCheckChanged});
    // Unchecking a partly checked item leaves it partly checked, quietly.
    EXPECT_TRUE(f.combo.SetCheck(a, FALSE));
    EXPECT_EQ(f.combo.GetTree().GetItemCheckState(a), ComboTreeDropList::CheckPartial);
    EXPECT_TRUE(f.parent.Take().empty());
    EXPECT_TRUE(f.combo.SetCheck(b, FALSE));
    EXPECT_EQ(f.combo.GetTree().GetItemCheckState(a), ComboTreeDropList::CheckOff);
    EXPECT_EQ(f.parent.Take(), Codes{ComboTree::kCheckChanged});

    ComboTree plain;
    EXPECT_TRUE(plain.SetHasCheckboxes(TRUE));  // no tree yet
    // Creating the control without a parent fails.
    EXPECT_FALSE(plain.Create(CRect(0, 0, 50, 20), 100, 100, nullptr, 5));
}

TEST(ComboTree, TakesTheFormsComboBoxsPlace)
{
    qel::gui::EnsureToolkit();
    ComboParent form;
    ASSERT_TRUE(form.CreateEx(0, nullptr, L"Ladder", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 400, 300, nullptr,
        nullptr));
    CComboBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(30, 40, 190, 200), &form, kComboId));
    CRect boxRect, dropped;
    // Both rectangles are read now, because the replacement destroys the box and they could not be
    // measured afterwards.
    box.GetWindowRect(&boxRect);
    box.GetDroppedControlRect(&dropped);
    const HWND old = box.m_hWnd;

    ComboTree combo;
    // No control has this id, so the call fails and leaves the box in place for the next line.
    EXPECT_FALSE(combo.SubclassDlgItem(kComboId + 1, &form));
    ASSERT_TRUE(combo.SubclassDlgItem(kComboId, &form));
    EXPECT_FALSE(::IsWindow(old));
    EXPECT_EQ(form.GetDlgItem(kComboId)->m_hWnd, combo.m_hWnd);
    CRect place;
    combo.GetWindowRect(&place);
    EXPECT_EQ(place, boxRect);
    // The dropped height of the old box is carried over to the tree.
    EXPECT_EQ(combo.GetDroppedHeight(), dropped.Height());
    EXPECT_TRUE(combo.IsWindowVisible());
    combo.AddString(L"ES/Z6");
    combo.SelectString(L"ES/Z6");
    EXPECT_EQ(form.Take(), Codes{CBN_SELCHANGE});
    // The box's window was destroyed by the replacement, so the wrapper object lets go of the
    // stale handle.
    box.Detach();
    combo.DestroyWindow();
    form.DestroyWindow();
}

// The ladder's form from its template, its combo box replaced at
// WM_INITDIALOG.
class LadderForm : public CDialog {
public:
    ComboTree combo;
    std::vector<UINT> codes;

    // The number is the id of the dialog template, the same one the test passes to Create.
    LadderForm() : CDialog(3407) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The template's controls exist by the time WM_INITDIALOG arrives, so the box can be
        // replaced here. The result is stored because a failure cannot be reported from this
        // function; the test checks it.
        replaced = combo.SubclassDlgItem(kComboId, this);
        combo.SetPathDelimiter(L'|');
        combo.AddString(L"ES|ESZ6");
        combo.AddString(L"ES|ESH7");
        combo.SelectString(L"ES|ESZ6");
        return TRUE;
    }
    BOOL replaced = FALSE;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The low word holds the control's id and the high word its notification code. The codes
        // are recorded before the base class gets the command, and other controls' commands are
        // passed on unrecorded.
        if (LOWORD(wParam) == kComboId)
            codes.push_back(HIWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
};

TEST(ComboTree, ReplacesTheComboBoxOfAFormTemplate)
{
    qel::gui::EnsureToolkit();
    LadderForm form;
    ASSERT_TRUE(form.Create(3407));
    ASSERT_TRUE(form.replaced);
    EXPECT_EQ(form.GetDlgItem(kComboId)->m_hWnd, form.combo.m_hWnd);
    // The new control has taken over the form's font and passed it on to its edit.
    EXPECT_EQ(form.combo.GetEdit().GetFont()->GetSafeHandle(), form.GetFont()->GetSafeHandle());
    EXPECT_EQ(form.combo.GetWindowText(), L"ESZ6");
    // Adding the two strings sent nothing; the one code comes from the selection made in
    // OnInitDialog.
    EXPECT_EQ(form.codes, Codes{CBN_SELCHANGE});

    // Escape in the open tree cancels it; the form stays.
    form.combo.GetEdit().SetFocus();
    qel::gui::SimulateKeyStroke(VK_DOWN, qel::gui::kInputAlt);
    qel::gui::PumpPending();
    ASSERT_TRUE(form.combo.GetDroppedState());
    // In a dialog an Escape that nobody eats becomes a cancel and would close the form, so the
    // visible form below shows that the combo kept the key.
    qel::gui::SimulateKeyStroke(VK_ESCAPE);
    qel::gui::PumpPending();
    EXPECT_FALSE(form.combo.GetDroppedState());
    EXPECT_TRUE(form.IsWindowVisible());
    // The list is not cleared between checks, so it still begins with the code from the form's
    // setup.
    EXPECT_EQ(form.codes, (Codes{CBN_SELCHANGE, CBN_DROPDOWN, CBN_SELENDCANCEL}));
    form.DestroyWindow();
}

} // namespace

TEST(ComboTree, AClickOnACheckBoxAndTheSpaceKeyToggleChecksInTheOpenTree)
{
    ComboFixture f(true);
    Fill(f);
    f.combo.GetEdit().SetFocus();
    // Fill has left C selected and the branch of A open, so F's row is where the rectangle below
    // says and the space key will act on C.
    f.combo.ShowTree();
    qel::gui::PumpPending();
    ComboTreeDropList& tree = f.combo.GetTree();
    const HTREEITEM c = tree.FindString(L"A|B|C");
    const HTREEITEM fItem = tree.FindString(L"F");
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(fItem, &label, TRUE));
    tree.ClientToScreen(&label);
    f.parent.Take();
    // Just left of the label: the item's check box.
    qel::gui::SimulateClick(CPoint(label.left - ComboTreeDropList::kCheckImageWidth / 2, label.CenterPoint().y));
    qel::gui::PumpPending();
    EXPECT_EQ(tree.GetItemCheckState(fItem), ComboTreeDropList::CheckOn);
    // The selection must still be on C, since the space key below goes to the selected item and
    // not to the one last clicked.
    EXPECT_EQ(tree.GetSelectedItem(), c) << "the check box does not move the selection";
    EXPECT_EQ(f.parent.Take(), Codes{ComboTree::kCheckChanged});

    // The space key toggles the selected item, C; its parents show it.
    qel::gui::SimulateKeyStroke(VK_SPACE, 0, L" ");
    qel::gui::PumpPending();
    EXPECT_EQ(tree.GetItemCheckState(c), ComboTreeDropList::CheckOn);
    // D is still unchecked beside C, so B is partial, and a partial child makes A partial too.
    EXPECT_EQ(tree.GetItemCheckState(tree.FindString(L"A|B")), ComboTreeDropList::CheckPartial);
    EXPECT_EQ(tree.GetItemCheckState(tree.FindString(L"A")), ComboTreeDropList::CheckPartial);
    EXPECT_EQ(f.parent.Take(), Codes{ComboTree::kCheckChanged});
    // Toggling checks neither accepts nor cancels, so several items can be checked in one opening.
    EXPECT_TRUE(f.combo.GetDroppedState());
}
