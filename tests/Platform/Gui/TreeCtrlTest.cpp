/*
 * Drives a real tree control through messages, simulated mouse and keyboard input and screen
 * grabs, and checks what it does against what it tells its parent. The fixture owns a recording
 * parent window and the tree inside it, and a test creates both by calling Make before it touches
 * the tree. Notifications land in the parent's list in the order sent, and an optional answer
 * function then decides the reply, which is how a test refuses or permits a change. Since the list
 * grows until cleared, tests clear it after their setup so that exact sequences can be compared.
 * Colours and images are checked on pixels of the grabbed window.
 */
#include "GuiTest.h"

#include "Platform/Gui/Skin.h"
#include "Platform/Gui/TreeCtrl.h"

#include <functional>

namespace {

// One recorded notification, copied out because the structure behind lParam belongs to the sender
// and need not outlive the call. Fields a notification does not carry stay null, zero or empty.
struct TreeNote {
    UINT code;
    HTREEITEM oldItem;
    HTREEITEM newItem;
    UINT action;
    CString text; // of the item the notification is about, read while it is sent
    POINT pt;
};

// Asks by raw message, so it works with just a window handle, also while the tree is being
// destroyed. A failed query yields "<gone>", which lets a test tell a dead handle from an item
// with empty text. Text is limited to 127 characters and the terminator.
CString ItemText(HWND tree, HTREEITEM item)
{
    TCHAR buffer[128] = {};
    TVITEM tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = buffer;
    tv.cchTextMax = 128;
    if (!SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&tv)))
        return L"<gone>";
    return buffer;
}

// A parent that records the tree's notifications (through the window that
// sent them, so that it can read items while the tree goes) and answers
// them as a test says.
class CTreeParent : public CWnd {
public:
    std::vector<TreeNote> notes;
    // Reply to WM_NOTIFY; when empty, the reply is 0, which lets every change go ahead. What a
    // nonzero value means depends on the code: it refuses TVN_SELCHANGING, for instance, but
    // accepts the text at TVN_ENDLABELEDIT.
    std::function<LRESULT(NMHDR*)> answer;
    int contextMenus = 0;

    // Reduces the notes to their codes, so that one comparison checks the order, the number and
    // the absence of anything unexpected.
    std::vector<UINT> Codes() const
    {
        std::vector<UINT> out;
        for (const TreeNote& n : notes)
            out.push_back(n.code);
        return out;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only counted here; the message still goes on to CWnd below.
        if (message == WM_CONTEXTMENU)
            ++contextMenus;
        if (message != WM_NOTIFY)
            return CWnd::WindowProc(message, wParam, lParam);
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        // Drawing and text callbacks depend on when the window paints, so recording them would
        // make the exact sequences vary. They still reach the answer function.
        if (hdr->code != NM_CUSTOMDRAW && hdr->code != TVN_GETDISPINFO)
            Record(hdr);
        // The note is stored before the answer runs. Refused requests therefore appear in the list
        // too, and if the answer changes the tree, the notifications that causes come after the
        // one that triggered them.
        return answer ? answer(hdr) : 0;
    }

private:
    void Record(NMHDR* hdr)
    {
        // For a code without a case below, such as NM_CLICK, nothing but the code is kept, since
        // its structure need not be an NMTREEVIEW.
        TreeNote note{hdr->code, nullptr, nullptr, 0, CString(), POINT{0, 0}};
        switch (hdr->code) {
        case TVN_SELCHANGING:
        case TVN_SELCHANGED:
        case TVN_DELETEITEM:
        case TVN_ITEMEXPANDING:
        case TVN_ITEMEXPANDED:
        case TVN_BEGINDRAG:
        case TVN_BEGINRDRAG: {
            const auto* nm = reinterpret_cast<NMTREEVIEW*>(hdr);
            note.oldItem = nm->itemOld.hItem;
            note.newItem = nm->itemNew.hItem;
            note.action = nm->action;
            note.pt = nm->ptDrag;
            // A deletion describes its item in itemOld, while the other codes of this group name
            // theirs in itemNew. The text must be read now, because after the deletion the handle
            // no longer answers.
            note.text = ItemText(hdr->hwndFrom, hdr->code == TVN_DELETEITEM ? note.oldItem : note.newItem);
            break;
        }
        case TVN_BEGINLABELEDIT:
        case TVN_ENDLABELEDIT: {
            const auto* di = reinterpret_cast<NMTVDISPINFO*>(hdr);
            note.newItem = di->item.hItem;
            // A null pointer is how the tree reports a cancelled edit. The marker keeps that apart
            // from an edit that ended with empty text.
            note.text = di->item.pszText ? CString(di->item.pszText) : CString(L"<null>");
            break;
        }
        default: break;
        }
        notes.push_back(note);
    }
};

// Simulated mouse input takes screen positions, while the tree reports its rectangles in client
// coordinates.
CPoint ScreenOf(const CWnd& wnd, CPoint p)
{
    wnd.ClientToScreen(&p);
    return p;
}

class TreeCtrlTest : public GuiTest {
protected:
    // Declared before the tree, so that on destruction the tree object goes first and its parent
    // object is still there.
    CTreeParent parent;
    CTreeCtrl tree;

    // Creates the parent and then the tree as its child, with the parent slightly larger. Tests
    // that rely on pixel positions count on the tree's client area being 220 wide and, by default,
    // 200 high.
    void Make(DWORD style = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, int height = 200)
    {
        ASSERT_TRUE(CreateTop(parent, 0, 0, 260, height + 20));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, 220, height), &parent, 1200));
    }

    // A left click in the middle of an item's label.
    void ClickLabel(HTREEITEM item, UINT message = WM_LBUTTONDOWN)
    {
        CRect rc;
        // TRUE asks for the rectangle of the text alone. The call fails for an item hidden under a
        // collapsed parent, so the item must be showing.
        ASSERT_TRUE(tree.GetItemRect(item, &rc, TRUE));
        const CPoint at = ScreenOf(tree, rc.CenterPoint());
        // The release has to match the pressed button: WM_RBUTTONDOWN turns this into a right
        // click, with MK_RBUTTON as the key state while it is down.
        const UINT up = message == WM_LBUTTONDOWN ? WM_LBUTTONUP : WM_RBUTTONUP;
        qel::gui::SimulateMouse(message, at, message == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON);
        qel::gui::SimulateMouse(up, at, 0);
        Pump();
    }

    void ClickButton(HTREEITEM item)
    {
        CRect rc;
        // Fails for an item without children, which has no button to click.
        ASSERT_TRUE(tree.GetItemPartRect(item, TVGIPR_BUTTON, &rc));
        qel::gui::SimulateClick(ScreenOf(tree, rc.CenterPoint()));
        Pump();
    }
};

} // namespace

TEST_F(TreeCtrlTest, SelectionAsksFirstAndARefusalKeepsTheOldOne)
{
    Make();
    const HTREEITEM a = tree.InsertItem(L"Alpha");
    const HTREEITEM b = tree.InsertItem(L"Beta");
    ASSERT_TRUE(a && b);

    ASSERT_TRUE(tree.SelectItem(a));
    // A change made by the program is asked and then told, just like one made by the user; only
    // the action differs, TVC_UNKNOWN here against TVC_BYMOUSE or TVC_BYKEYBOARD.
    ASSERT_EQ(parent.Codes(), (std::vector<UINT>{TVN_SELCHANGING, TVN_SELCHANGED}));
    EXPECT_EQ(parent.notes[0].oldItem, nullptr);
    EXPECT_EQ(parent.notes[0].newItem, a);
    EXPECT_EQ(parent.notes[0].action, static_cast<UINT>(TVC_UNKNOWN));
    EXPECT_EQ(tree.GetSelectedItem(), a);
    EXPECT_EQ(tree.GetItemState(a, TVIS_SELECTED), static_cast<UINT>(TVIS_SELECTED));

    // Selecting the selection again says nothing.
    parent.notes.clear();
    EXPECT_TRUE(tree.SelectItem(a));
    EXPECT_TRUE(parent.notes.empty());

    // A nonzero reply to TVN_SELCHANGING refuses the change. SelectItem then returns FALSE and no
    // TVN_SELCHANGED follows.
    parent.answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == TVN_SELCHANGING; };
    EXPECT_FALSE(tree.SelectItem(b));
    EXPECT_EQ(tree.GetSelectedItem(), a);
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{TVN_SELCHANGING}));

    // The same by mouse: the click is told first, then the change is asked.
    parent.notes.clear();
    ClickLabel(b);
    EXPECT_EQ(tree.GetSelectedItem(), a);
    // NM_SETFOCUS comes first because this is the first click and the tree did not have the focus
    // yet. The second click below lacks it, as the refusal of the selection did not undo the
    // focus.
    ASSERT_EQ(parent.Codes(), (std::vector<UINT>{NM_SETFOCUS, NM_CLICK, TVN_SELCHANGING}));
    EXPECT_EQ(parent.notes[2].action, static_cast<UINT>(TVC_BYMOUSE));

    parent.answer = nullptr;
    parent.notes.clear();
    ClickLabel(b);
    EXPECT_EQ(tree.GetSelectedItem(), b);
    ASSERT_EQ(parent.Codes(), (std::vector<UINT>{NM_CLICK, TVN_SELCHANGING, TVN_SELCHANGED}));
    EXPECT_EQ(parent.notes[2].oldItem, a);
    EXPECT_EQ(parent.notes[2].newItem, b);
    // The state bit moves along with the caret: the item that lost the selection must not stay
    // marked.
    EXPECT_EQ(tree.GetItemState(a, TVIS_SELECTED), 0u);
}

TEST_F(TreeCtrlTest, DeletionTellsOfEveryItemChildrenFirstAndLeavesNoLiveHandle)
{
    Make();
    // The tree is A with children A1 and A2, A11 under A1, and B beside A. Walking it children
    // first gives A11, A1, A2, A.
    const HTREEITEM a = tree.InsertItem(L"A");
    const HTREEITEM a1 = tree.InsertItem(L"A1", a);
    const HTREEITEM a11 = tree.InsertItem(L"A11", a1);
    const HTREEITEM a2 = tree.InsertItem(L"A2", a);
    const HTREEITEM b = tree.InsertItem(L"B");
    ASSERT_EQ(tree.GetCount(), 5u);
    ASSERT_TRUE(tree.SelectItem(a11));
    parent.notes.clear();

    ASSERT_TRUE(tree.DeleteItem(a));
    std::vector<CString> deleted;
    // The caret sits on A11, so deleting the branch also produces selection notifications. They
    // are filtered out here, as only the order of the deletions matters.
    for (const TreeNote& n : parent.notes)
        if (n.code == TVN_DELETEITEM)
            deleted.push_back(n.text);
    // Each item can still be read while its deletion is told.
    EXPECT_EQ(deleted, (std::vector<CString>{L"A11", L"A1", L"A2", L"A"}));
    EXPECT_EQ(tree.GetCount(), 1u);
    // The caret was in the deleted branch: it moves to the next sibling.
    EXPECT_EQ(tree.GetSelectedItem(), b);

    // The handles are dead, whatever is asked of them.
    for (HTREEITEM gone : {a, a1, a11, a2}) {
        EXPECT_EQ(ItemText(tree.m_hWnd, gone), L"<gone>");
        EXPECT_FALSE(tree.SetItemText(gone, L"x"));
        EXPECT_FALSE(tree.DeleteItem(gone));
        EXPECT_FALSE(tree.SelectItem(gone));
        EXPECT_FALSE(tree.Expand(gone, TVE_EXPAND));
        EXPECT_EQ(tree.GetParentItem(gone), nullptr);
        EXPECT_EQ(tree.GetNextSiblingItem(gone), nullptr);
        // A dead parent must be refused, not replaced by the root; otherwise the count at the end
        // would be 3 instead of 2.
        EXPECT_EQ(tree.InsertItem(L"orphan", gone), nullptr);
        CRect rc;
        EXPECT_FALSE(tree.GetItemRect(gone, &rc, FALSE));
    }
    // New items never take an old handle.
    const HTREEITEM c = tree.InsertItem(L"C");
    for (HTREEITEM gone : {a, a1, a11, a2})
        EXPECT_NE(c, gone);
    EXPECT_EQ(tree.GetCount(), 2u);
}

TEST_F(TreeCtrlTest, AParentMayChangeTheTreeWhileItemsAreDeleted)
{
    Make();
    const HTREEITEM a = tree.InsertItem(L"A");
    tree.InsertItem(L"A1", a);
    const HTREEITEM b = tree.InsertItem(L"B");
    const HTREEITEM c = tree.InsertItem(L"C");
    // Deleting A also deletes C from inside the notification, and tries to
    // hang a new child on the dying A.
    HWND hwnd = tree.m_hWnd;
    // Deleting C inside the answer sends another TVN_DELETEITEM into the same answer. The flag is
    // set before that call, so the nested round falls through and returns 0 instead of repeating
    // the deletion.
    bool once = false;
    parent.answer = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code == TVN_DELETEITEM && !once) {
            once = true;
            SendMessage(hwnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(c));
            TVINSERTSTRUCT is{};
            is.hParent = a;
            is.hInsertAfter = TVI_LAST;
            is.item.mask = TVIF_TEXT;
            is.item.pszText = const_cast<LPTSTR>(L"late");
            // Children are told of first, so this already runs for A1, before A's own turn. The
            // tree must refuse new children for A from the start of its deletion, or the late item
            // would be left under a parent that is gone.
            EXPECT_EQ(SendMessage(hwnd, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&is)), 0);
        }
        return 0;
    };
    ASSERT_TRUE(tree.DeleteItem(a));
    // Of the four items, A and A1 go by the outer call and C by the nested one, which leaves B.
    EXPECT_EQ(tree.GetCount(), 1u);
    EXPECT_EQ(tree.GetRootItem(), b);

    // Everything left is told of when all go, and when the window goes.
    parent.answer = nullptr;
    tree.InsertItem(L"B1", b);
    parent.notes.clear();
    tree.DeleteAllItems();
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{TVN_DELETEITEM, TVN_DELETEITEM}));
    EXPECT_EQ(tree.GetCount(), 0u);
    tree.InsertItem(L"D");
    parent.notes.clear();
    tree.DestroyWindow();
    // Nothing is selected, so destroying the window yields the single deletion. Its text can be
    // read, which shows that the tree still answers messages at that point.
    ASSERT_EQ(parent.Codes(), (std::vector<UINT>{TVN_DELETEITEM}));
    EXPECT_EQ(parent.notes[0].text, L"D");
}

TEST_F(TreeCtrlTest, InsertsWhereAsked)
{
    Make();
    struct Case {
        const char* what;
        std::vector<const wchar_t*> texts;
        int after; // -1 first, -2 last, -3 sort, else after that index of the list
        const wchar_t* item;
        std::vector<const wchar_t*> want;
    };
    const Case cases[] = {
        {"first", {L"b", L"c"}, -1, L"a", {L"a", L"b", L"c"}},
        {"last", {L"b", L"c"}, -2, L"a", {L"b", L"c", L"a"}},
        {"sorted, case-blind", {L"Apple", L"cherry"}, -3, L"banana", {L"Apple", L"banana", L"cherry"}},
        {"sorted after equals", {L"a", L"b"}, -3, L"A", {L"a", L"A", L"b"}},
        {"after an item", {L"x", L"y", L"z"}, 0, L"m", {L"x", L"m", L"y", L"z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty tree, since the items of the case before would otherwise
        // show up in the list read back.
        tree.DeleteAllItems();
        std::vector<HTREEITEM> items;
        for (const wchar_t* t : c.texts)
            items.push_back(tree.InsertItem(t));
        // The negative codes stand for the special insertion positions, and any other value picks
        // the handle of an item already inserted. In the last case 0 picks "x", so "m" lands
        // between "x" and "y".
        const HTREEITEM after = c.after == -1 ? TVI_FIRST : c.after == -2 ? TVI_LAST : c.after == -3 ? TVI_SORT
                                                                                                      : items[static_cast<std::size_t>(c.after)];
        ASSERT_NE(tree.InsertItem(c.item, TVI_ROOT, after), nullptr);
        std::vector<CString> got;
        for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h))
            got.push_back(tree.GetItemText(h));
        // The wanted texts are converted to CString so that contents are compared and not
        // pointers.
        EXPECT_EQ(got, std::vector<CString>(c.want.begin(), c.want.end()));
    }
}

namespace {
// Compares instead of returning a - b, because a difference of two LPARAMs may not fit into the
// int result and could come out with the wrong sign.
int CALLBACK ByData(LPARAM a, LPARAM b, LPARAM) { return a < b ? -1 : a > b ? 1 : 0; }
// Claims that the first item comes first whichever way round the two are passed, which contradicts
// itself as soon as a pair is swapped.
int CALLBACK AlwaysLess(LPARAM, LPARAM, LPARAM) { return -1; }
// Answers at random, so that a < b and b < a may both hold.
int CALLBACK Flaky(LPARAM, LPARAM, LPARAM state)
{
    // The state lives in the caller's variable, which must outlast the sort, and moves on with
    // each call. Starting at 7, the first call stores 3429651764; its upper 16 bits are 52332,
    // which divides by 3 without remainder, so the result is 0 - 1 = -1.
    auto* n = reinterpret_cast<unsigned*>(state);
    *n = *n * 1103515245u + 12345u;
    return static_cast<int>((*n >> 16) % 3) - 1;
}
} // namespace

TEST_F(TreeCtrlTest, SortsChildrenByTextOrByTheCallerAndSurvivesABadComparison)
{
    Make();
    const HTREEITEM root = tree.InsertItem(L"root");
    const int data[] = {5, 3, 9, 1, 7, 2, 8, 6, 4, 0};
    for (int d : data) {
        CString t;
        // The letter runs against the data: 9 gives "item a", 5 gives "item e" and 0 gives "item
        // j". Sorting by text must therefore yield the exact reverse of sorting by data, so the
        // two cannot be confused.
        t.Format(L"item %c", L'a' + (9 - d));
        const HTREEITEM h = tree.InsertItem(t, root);
        tree.SetItemData(h, static_cast<DWORD_PTR>(d));
    }
    // Reads the children's data in their current order by following the sibling links, so it also
    // notices a chain that a sort has cut short.
    auto dataOrder = [&] {
        std::vector<int> out;
        for (HTREEITEM h = tree.GetChildItem(root); h; h = tree.GetNextSiblingItem(h))
            out.push_back(static_cast<int>(tree.GetItemData(h)));
        return out;
    };
    TVSORTCB sort{root, &ByData, 0};
    ASSERT_TRUE(tree.SortChildrenCB(&sort));
    EXPECT_EQ(dataOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // By text: "item a" has data 9.
    ASSERT_TRUE(tree.SortChildren(root));
    EXPECT_EQ(dataOrder(), (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));

    // Comparisons that are no order at all still leave the same ten items.
    unsigned seed = 7;
    for (TVSORTCB bad : {TVSORTCB{root, &AlwaysLess, 0}, TVSORTCB{root, &Flaky, reinterpret_cast<LPARAM>(&seed)}}) {
        ASSERT_TRUE(tree.SortChildrenCB(&bad));
        std::vector<int> got = dataOrder();
        // No order can be expected from such comparisons, so the values are sorted before
        // comparing. An item that was lost or linked twice would still show.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
    // Ten children and the root; a sort must not change the count.
    EXPECT_EQ(tree.GetCount(), 11u);
}

TEST_F(TreeCtrlTest, ExpandsAndCollapsesWithTheParentsConsent)
{
    Make();
    const HTREEITEM a = tree.InsertItem(L"A");
    const HTREEITEM a1 = tree.InsertItem(L"A1", a);
    const HTREEITEM leaf = tree.InsertItem(L"Leaf");
    CRect rc;
    EXPECT_FALSE(tree.GetItemRect(a1, &rc, FALSE)) << "hidden under a collapsed parent";
    EXPECT_FALSE(tree.Expand(leaf, TVE_EXPAND)) << "nothing to expand";
    EXPECT_FALSE(tree.GetItemPartRect(leaf, TVGIPR_BUTTON, &rc)) << "a leaf has no button";

    // The user's click on the button: refused, then allowed.
    parent.answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == TVN_ITEMEXPANDING; };
    ClickButton(a);
    EXPECT_EQ(tree.GetItemState(a, TVIS_EXPANDED), 0u);
    parent.answer = nullptr;
    parent.notes.clear();
    ClickButton(a);
    EXPECT_EQ(tree.GetItemState(a, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));
    // The button works as it is pressed; the click is told as it is released.
    ASSERT_EQ(parent.Codes(), (std::vector<UINT>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED, NM_CLICK}));
    EXPECT_EQ(parent.notes[0].action, static_cast<UINT>(TVE_EXPAND));
    EXPECT_EQ(parent.notes[0].newItem, a);
    EXPECT_TRUE(tree.GetItemRect(a1, &rc, FALSE));
    EXPECT_EQ(tree.GetNextVisibleItem(a), a1);

    // Collapsing over the caret moves it to the collapsed item.
    ASSERT_TRUE(tree.SelectItem(a1));
    parent.notes.clear();
    ClickButton(a);
    EXPECT_EQ(tree.GetItemState(a, TVIS_EXPANDED), 0u);
    EXPECT_EQ(tree.GetSelectedItem(), a);
    // A hidden item cannot keep the caret, so the selection moves to A in the middle of the
    // collapse: after the parent has agreed, but before it is told that the item is collapsed.
    EXPECT_EQ(parent.Codes(),
        (std::vector<UINT>{TVN_ITEMEXPANDING, TVN_SELCHANGING, TVN_SELCHANGED, TVN_ITEMEXPANDED, NM_CLICK}));

    // A program's expansion is told only until the item was expanded once.
    const HTREEITEM b = tree.InsertItem(L"B");
    tree.InsertItem(L"B1", b);
    parent.notes.clear();
    ASSERT_TRUE(tree.Expand(b, TVE_EXPAND));
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));
    EXPECT_NE(tree.GetItemState(b, TVIS_EXPANDEDONCE), 0u);
    parent.notes.clear();
    ASSERT_TRUE(tree.Expand(b, TVE_COLLAPSE));
    // The item was just collapsed, so the toggle opens it again. Both calls stay silent because
    // TVIS_EXPANDEDONCE is already set.
    ASSERT_TRUE(tree.Expand(b, TVE_TOGGLE));
    EXPECT_TRUE(parent.notes.empty());
    EXPECT_NE(tree.GetItemState(b, TVIS_EXPANDED), 0u);

    // Collapse-reset drops the children, each told of.
    parent.notes.clear();
    ASSERT_TRUE(tree.Expand(b, TVE_COLLAPSE | TVE_COLLAPSERESET));
    // The caret is on A, outside this branch, so no selection change joins the one deletion.
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{TVN_DELETEITEM}));
    EXPECT_EQ(tree.GetChildItem(b), nullptr);
    // With its children dropped the item counts as never expanded, which suits parents that fill a
    // branch when it is first opened.
    EXPECT_EQ(tree.GetItemState(b, TVIS_EXPANDEDONCE), 0u);
}

TEST_F(TreeCtrlTest, KeysMoveTheCaretAfterTellingTheKey)
{
    Make();
    const HTREEITEM a = tree.InsertItem(L"Apple");
    const HTREEITEM a1 = tree.InsertItem(L"Apricot", a);
    const HTREEITEM b = tree.InsertItem(L"Banana");
    const HTREEITEM c = tree.InsertItem(L"Cherry");
    // Keystrokes go to the window with the focus. Taking it and selecting both send notifications,
    // which are cleared before the first key.
    tree.SetFocus();
    ASSERT_TRUE(tree.SelectItem(a));
    parent.notes.clear();

    qel::gui::SimulateKeyStroke(VK_DOWN);
    Pump();
    // Down moves by visible rows: Apple is collapsed, so Apricot is skipped and Banana is next.
    EXPECT_EQ(tree.GetSelectedItem(), b);
    ASSERT_EQ(parent.Codes(), (std::vector<UINT>{TVN_KEYDOWN, TVN_SELCHANGING, TVN_SELCHANGED}));
    EXPECT_EQ(parent.notes[1].action, static_cast<UINT>(TVC_BYKEYBOARD));

    struct Step {
        const char* what;
        UINT vk;
        const wchar_t* text;
        HTREEITEM want;
        bool expanded; // of "Apple" afterwards
    };
    // The steps build on each other and cannot be reordered. They start with the caret on Banana;
    // the first Left goes from Apricot to Apple and leaves it open, and only the second Left
    // closes it.
    const Step steps[] = {
        {"up", VK_UP, nullptr, a, false},
        {"right expands", VK_RIGHT, nullptr, a, true},
        {"right again enters", VK_RIGHT, nullptr, a1, true},
        {"left goes to the parent", VK_LEFT, nullptr, a, true},
        {"left collapses", VK_LEFT, nullptr, a, false},
        {"end", VK_END, nullptr, c, false},
        {"home", VK_HOME, nullptr, a, false},
        {"typing finds by prefix", 'B', L"b", b, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        qel::gui::SimulateKeyStroke(s.vk, 0, s.text);
        Pump();
        EXPECT_EQ(tree.GetSelectedItem(), s.want);
        EXPECT_EQ(tree.GetItemState(a, TVIS_EXPANDED) != 0, s.expanded);
    }
}

TEST_F(TreeCtrlTest, CheckBoxesAreStateImagesToggledBySpaceAndClick)
{
    Make(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_CHECKBOXES);
    const HTREEITEM a = tree.InsertItem(L"A");
    const HTREEITEM b = tree.InsertItem(L"B");
    // The state image index is kept in bits 12 to 15 of the item state, so index 1, the unchecked
    // box, reads as 0x1000.
    EXPECT_EQ(tree.GetItemState(a, TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1u)) << "unchecked box";
    EXPECT_FALSE(tree.GetCheck(a));
    ASSERT_TRUE(tree.SetCheck(a));
    EXPECT_TRUE(tree.GetCheck(a));
    ASSERT_TRUE(tree.SetCheck(a, FALSE));
    EXPECT_FALSE(tree.GetCheck(a));

    tree.SetFocus();
    ASSERT_TRUE(tree.SelectItem(a));
    qel::gui::SimulateKeyStroke(VK_SPACE, 0, L" ");
    Pump();
    EXPECT_TRUE(tree.GetCheck(a));

    // A click on B's box ticks it and leaves the caret where it was.
    TVHITTESTINFO hit{};
    CRect row;
    ASSERT_TRUE(tree.GetItemRect(b, &row, FALSE));
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(b, &label, TRUE));
    // No image list is set, so the check box lies directly left of the label and 8 pixels to the
    // left falls on it. The hit test below confirms this before the click, so a shifted layout
    // fails there and not at the check state.
    hit.pt = CPoint(label.left - 8, row.CenterPoint().y);
    ASSERT_EQ(tree.HitTest(&hit), b);
    ASSERT_EQ(hit.flags, static_cast<UINT>(TVHT_ONITEMSTATEICON));
    qel::gui::SimulateClick(ScreenOf(tree, hit.pt));
    Pump();
    EXPECT_TRUE(tree.GetCheck(b));
    EXPECT_EQ(tree.GetSelectedItem(), a);
}

TEST_F(TreeCtrlTest, LabelEditingAsksBeforeAndTakesTheTextOnlyWhenAccepted)
{
    Make(TVS_HASBUTTONS | TVS_EDITLABELS);
    const HTREEITEM a = tree.InsertItem(L"Old");

    // A nonzero reply to TVN_BEGINLABELEDIT forbids the edit, so no edit control is made and
    // EditLabel returns null.
    parent.answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == TVN_BEGINLABELEDIT; };
    EXPECT_EQ(tree.EditLabel(a), nullptr);
    EXPECT_EQ(tree.GetEditControl(), nullptr);

    struct Case {
        const char* what;
        bool cancel;
        LRESULT accept;
        // What the parent is told, whatever becomes of it: the rejected edit still reports
        // "Newer". A cancelled one reports the marker that Record stores for a null text.
        const wchar_t* toldText;
        const wchar_t* after;
    };
    // The item is shared, so the label carries over: the first case makes it "New" and the other
    // two must leave it so. The cancelled case has an accepting parent on purpose, to show that
    // its consent does not bring the text back.
    const Case cases[] = {
        {"accepted", false, TRUE, L"New", L"New"},
        {"rejected by the parent", false, FALSE, L"Newer", L"New"},
        {"cancelled", true, TRUE, L"<null>", L"New"},
    };
    const wchar_t* typed[] = {L"New", L"Newer", L"Never"};
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        parent.answer = [&](NMHDR* hdr) -> LRESULT { return hdr->code == TVN_ENDLABELEDIT ? c.accept : 0; };
        parent.notes.clear();
        CEdit* edit = tree.EditLabel(a);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(tree.GetEditControl(), edit);
        // The typed texts run in step with the cases, so a new case needs an entry in both lists.
        edit->SetWindowText(typed[k++]);
        ASSERT_TRUE(tree.EndEditLabelNow(c.cancel));
        std::vector<TreeNote> edits;
        for (const TreeNote& n : parent.notes)
            if (n.code == TVN_BEGINLABELEDIT || n.code == TVN_ENDLABELEDIT)
                edits.push_back(n);
        ASSERT_EQ(edits.size(), 2u);
        EXPECT_EQ(edits[0].code, TVN_BEGINLABELEDIT);
        EXPECT_EQ(edits[1].code, TVN_ENDLABELEDIT);
        EXPECT_EQ(edits[1].text, c.toldText);
        EXPECT_EQ(tree.GetItemText(a), c.after);
        EXPECT_EQ(tree.GetEditControl(), nullptr);
    }
}

TEST_F(TreeCtrlTest, DraggingAnItemAsksTheParentToDragIt)
{
    Make();
    const HTREEITEM a = tree.InsertItem(L"Drag me");
    CRect rc;
    ASSERT_TRUE(tree.GetItemRect(a, &rc, TRUE));
    const CPoint from = rc.CenterPoint();
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, ScreenOf(tree, from), MK_LBUTTON);
    // The move has to exceed the system's drag distance, normally a few pixels, while the button
    // is held; a smaller one would count as a plain click.
    qel::gui::SimulateMouse(WM_MOUSEMOVE, ScreenOf(tree, from + CPoint(20, 30)), MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, ScreenOf(tree, from + CPoint(20, 30)), 0);
    Pump();
    std::vector<TreeNote> drags;
    for (const TreeNote& n : parent.notes)
        if (n.code == TVN_BEGINDRAG)
            drags.push_back(n);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].newItem, a);
    // The parent is given the point where the button went down, not the one the pointer had
    // reached when the drag was recognised.
    EXPECT_EQ(CPoint(drags[0].pt), from);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr) << "a drag is no selection";
}

TEST_F(TreeCtrlTest, ScrollsToShowWhatIsSelectedAndHitTestsWhatIsShown)
{
    Make(TVS_HASBUTTONS | TVS_LINESATROOT, 100);
    std::vector<HTREEITEM> items;
    for (int i = 0; i < 40; ++i) {
        CString t;
        t.Format(L"Row %d", i);
        items.push_back(tree.InsertItem(t));
    }
    const int h = tree.GetItemHeight();
    ASSERT_GT(h, 0);
    // Only rows that fit completely are counted. With rows 16 pixels high, for example, 100 / 16
    // gives 6.
    EXPECT_EQ(static_cast<int>(tree.GetVisibleCount()), 100 / h);
    EXPECT_EQ(tree.GetFirstVisibleItem(), items[0]);

    ASSERT_TRUE(tree.SelectItem(items[30]));
    CRect rc;
    ASSERT_TRUE(tree.GetItemRect(items[30], &rc, FALSE));
    EXPECT_GE(rc.top, 0);
    EXPECT_LE(rc.bottom, 100);
    EXPECT_NE(tree.GetFirstVisibleItem(), items[0]);
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(rc.CenterPoint(), &flags), items[30]);

    ASSERT_TRUE(tree.EnsureVisible(items[2]));
    // The view was further down, so it scrolls up just far enough to make the item the top row.
    EXPECT_EQ(tree.GetFirstVisibleItem(), items[2]);
    // This is the last item not hidden by a collapsed parent, even if it lies outside the window:
    // row 39, although row 2 is at the top.
    EXPECT_EQ(tree.GetLastVisibleItem(), items[39]);

    // The wheel scrolls three rows a notch.
    tree.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(tree.GetFirstVisibleItem(), items[5]);
    tree.SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(tree.GetFirstVisibleItem(), items[0]);
    // The point lies 300 pixels down in a tree 100 pixels high, so it is below the client area and
    // hits no item.
    EXPECT_EQ(tree.HitTest(CPoint(5, 300), &flags), nullptr);
    EXPECT_EQ(flags, static_cast<UINT>(TVHT_BELOW));
}

TEST_F(TreeCtrlTest, PaintsInItsColoursAndThePerItemColoursOfCustomDraw)
{
    Make(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
    const COLORREF bk = RGB(24, 24, 24);
    const COLORREF ink = RGB(230, 230, 230);
    const COLORREF red = RGB(200, 0, 0);
    tree.SetBkColor(bk);
    tree.SetTextColor(ink);
    EXPECT_EQ(tree.GetBkColor(), bk);
    EXPECT_EQ(tree.GetTextColor(), ink);
    EXPECT_EQ(tree.GetLineColor(), static_cast<COLORREF>(-1)) << "the default";
    const HTREEITEM a = tree.InsertItem(L"Parent");
    tree.InsertItem(L"Child", a);
    const HTREEITEM b = tree.InsertItem(L"Marked");
    const HTREEITEM sel = tree.InsertItem(L"Selected");
    ASSERT_TRUE(tree.SelectItem(sel));

    parent.answer = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code != NM_CUSTOMDRAW)
            return 0;
        auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(hdr);
        // Without this reply the tree would not ask about single items, and the stage handled next
        // would never arrive.
        if (cd->nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        // At the item stages dwItemSpec holds the item's handle. The colour is handed back by
        // writing into the structure, which the tree reads after the call returns.
        if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && reinterpret_cast<HTREEITEM>(cd->nmcd.dwItemSpec) == b)
            cd->clrTextBk = red;
        return CDRF_DODEFAULT;
    };
    qel::gui::CWindowImage image = qel::gui::GrabWindow(tree.m_hWnd, TRUE);
    ASSERT_FALSE(image.IsNull());
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(b, &label, TRUE));
    // One pixel inside the corner of the label is background and not yet part of a letter.
    EXPECT_EQ(image.GetPixel(label.left + 1, label.top + 1), red);
    // Three rows are showing, as Child is under a collapsed parent, so this point near the bottom
    // right is empty window.
    EXPECT_EQ(image.GetPixel(200, 190), bk) << "below the last row";
    EXPECT_GT(image.CountPixels(label, ink), 0) << "the label's text";
    // The selection without the focus (TVS_SHOWSELALWAYS) in the face colour.
    ASSERT_TRUE(tree.GetItemRect(sel, &label, TRUE));
    EXPECT_EQ(image.GetPixel(label.left + 1, label.top + 1), GetSysColor(COLOR_BTNFACE));
    // The parent's button is drawn where the tree says it is.
    CRect button;
    ASSERT_TRUE(tree.GetItemPartRect(a, TVGIPR_BUTTON, &button));
    EXPECT_EQ(image.GetPixel(button.left, button.top), GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(TreeCtrlTest, ClosingTheParentTellsOfEveryItemSoThatItsDataCanBeFreed)
{
    Make();
    const HTREEITEM a = tree.InsertItem(L"A");
    tree.InsertItem(L"A1", a);
    tree.InsertItem(L"B");
    parent.notes.clear();
    // Destroying the parent takes the child window with it. The tree must still be able to reach
    // the parent at that time, since this is the last chance to release what the item data refers
    // to.
    parent.DestroyWindow();
    std::vector<CString> deleted;
    for (const TreeNote& n : parent.notes)
        if (n.code == TVN_DELETEITEM)
            deleted.push_back(n.text);
    EXPECT_EQ(deleted, (std::vector<CString>{L"A1", L"A", L"B"}));
}

TEST_F(TreeCtrlTest, FillingABigTreeStaysQuick)
{
    Make();
    const ULONGLONG start = GetTickCount64();
    for (int p = 0; p < 200; ++p) {
        CString t;
        t.Format(L"Parent %d", p);
        const HTREEITEM parentItem = tree.InsertItem(t);
        for (int c = 0; c < 100; ++c) {
            t.Format(L"Child %d.%d", p, c);
            tree.InsertItem(t, parentItem);
        }
        // Expanded only after its children are in, so in the end all 200 * 101 = 20200 rows count
        // as visible and the scroll to the last one spans the whole list.
        tree.Expand(parentItem, TVE_EXPAND);
    }
    ASSERT_EQ(tree.GetCount(), 20200u);
    ASSERT_FALSE(qel::gui::GrabWindow(tree.m_hWnd, TRUE).IsNull());
    ASSERT_TRUE(tree.EnsureVisible(tree.GetLastVisibleItem()));
    ASSERT_FALSE(qel::gui::GrabWindow(tree.m_hWnd, TRUE).IsNull());
    // Measured in milliseconds where every insertion laid out the whole tree took minutes.
    EXPECT_LT(GetTickCount64() - start, 10000u);
}

TEST_F(TreeCtrlTest, AParentCanPaintOverAnItemsButtonAfterTheItemIsDrawn)
{
    // The skinned trees draw their own expand buttons at the item post-paint stage.
    Make(TVS_HASBUTTONS | TVS_LINESATROOT);
    const HTREEITEM a = tree.InsertItem(L"Parent");
    tree.InsertItem(L"Child", a);
    const HTREEITEM leaf = tree.InsertItem(L"Leaf");
    const COLORREF mark = RGB(0, 200, 0);
    std::vector<DWORD> stages;
    parent.answer = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code != NM_CUSTOMDRAW)
            return 0;
        auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(hdr);
        stages.push_back(cd->nmcd.dwDrawStage);
        switch (cd->nmcd.dwDrawStage) {
        case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
        // The post-paint stage is sent only for items whose pre-paint reply asks for it.
        case CDDS_ITEMPREPAINT: return CDRF_NOTIFYPOSTPAINT;
        case CDDS_ITEMPOSTPAINT: {
            RECT button{};
            TVGETITEMPARTRECTINFO info{reinterpret_cast<HTREEITEM>(cd->nmcd.dwItemSpec), &button, TVGIPR_BUTTON};
            // For the leaf this call fails, so nothing is painted on its row.
            if (::SendMessage(hdr->hwndFrom, TVM_GETITEMPARTRECT, 0, reinterpret_cast<LPARAM>(&info))
                && button.bottom > button.top) {
                // The button keeps its width but takes the height of the row. The mark at the very
                // top of the row, checked below, can thus come only from this painting.
                button.top = cd->nmcd.rc.top;
                button.bottom = cd->nmcd.rc.bottom;
                HBRUSH brush = CreateSolidBrush(mark);
                FillRect(cd->nmcd.hdc, &button, brush);
                DeleteObject(brush);
            }
            return CDRF_DODEFAULT;
        }
        default: return CDRF_DODEFAULT;
        }
    };
    qel::gui::CWindowImage image = qel::gui::GrabWindow(tree.m_hWnd, TRUE);
    // One stage for the whole tree, then a pair each for Parent and Leaf. Child is hidden and gets
    // none.
    EXPECT_EQ(stages, (std::vector<DWORD>{CDDS_PREPAINT, CDDS_ITEMPREPAINT, CDDS_ITEMPOSTPAINT, CDDS_ITEMPREPAINT,
                          CDDS_ITEMPOSTPAINT}));
    CRect row, button;
    ASSERT_TRUE(tree.GetItemRect(a, &row, FALSE));
    ASSERT_TRUE(tree.GetItemPartRect(a, TVGIPR_BUTTON, &button));
    EXPECT_EQ(image.GetPixel(button.CenterPoint().x, row.top), mark) << "stretched to the row";
    ASSERT_TRUE(tree.GetItemRect(leaf, &row, FALSE));
    EXPECT_EQ(image.CountPixels(row, mark), 0);
}

TEST_F(TreeCtrlTest, WithoutColoursOfItsOwnTheTreeShowsTheSkins)
{
    Make();
    tree.InsertItem(L"Item");
    qel::gui::ApplySkin();
    tree.Invalidate();
    qel::gui::CWindowImage image = qel::gui::GrabWindow(tree.m_hWnd, TRUE);
    // Both the image and the colour are taken while the skin is on. The skin is then removed
    // before any check that could leave the test early, so it does not stay on for later tests.
    const COLORREF window = qel::gui::SkinColor(COLOR_WINDOW);
    qel::gui::RemoveSkin();
    EXPECT_EQ(image.GetPixel(200, 150), window);
    // Light text on the dark window.
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(tree.GetRootItem(), &label, TRUE));
    int light = 0;
    for (int y = label.top; y < label.bottom; ++y)
        for (int x = label.left; x < label.right; ++x)
            light += GetRValue(image.GetPixel(x, y)) > 150;
    EXPECT_GT(light, 5);
    EXPECT_EQ(image.GetPixel(label.right + 5, label.CenterPoint().y), window);
}

TEST_F(TreeCtrlTest, RightClicksAndDoubleClicksAreToldBeforeTheyAct)
{
    Make();
    const HTREEITEM a = tree.InsertItem(L"Parent");
    tree.InsertItem(L"Child", a);
    const HTREEITEM b = tree.InsertItem(L"Other");
    ASSERT_TRUE(tree.SelectItem(a));
    tree.SetFocus();
    // The selection and the focus are settled by now, so the right click is left with NM_RCLICK as
    // its only notification.
    parent.notes.clear();

    // A right click tells NM_RCLICK, then asks for the context menu; the caret stays.
    ClickLabel(b, WM_RBUTTONDOWN);
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{NM_RCLICK}));
    EXPECT_EQ(parent.contextMenus, 1);
    EXPECT_EQ(tree.GetSelectedItem(), a);
    EXPECT_EQ(tree.GetDropHilightItem(), nullptr) << "only while the button is down";
    // A nonzero reply to NM_RCLICK means the parent has dealt with the click, and the tree then
    // does not ask for a context menu.
    parent.answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == NM_RCLICK; };
    ClickLabel(b, WM_RBUTTONDOWN);
    EXPECT_EQ(parent.contextMenus, 1) << "handled: no context menu";

    // A double click on an item with children opens it, unless the parent handled it.
    CRect rc;
    ASSERT_TRUE(tree.GetItemRect(a, &rc, TRUE));
    const CPoint at = ScreenOf(tree, rc.CenterPoint());
    // A double click arrives as four messages, with WM_LBUTTONDBLCLK in place of the second press.
    // The item is the first row, so the position computed once stays valid when it opens.
    auto doubleClick = [&] {
        qel::gui::SimulateMouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
        qel::gui::SimulateMouse(WM_LBUTTONUP, at, 0);
        qel::gui::SimulateMouse(WM_LBUTTONDBLCLK, at, MK_LBUTTON);
        qel::gui::SimulateMouse(WM_LBUTTONUP, at, 0);
        Pump();
    };
    parent.answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == NM_DBLCLK; };
    doubleClick();
    EXPECT_EQ(tree.GetItemState(a, TVIS_EXPANDED), 0u);
    parent.answer = nullptr;
    parent.notes.clear();
    doubleClick();
    EXPECT_NE(tree.GetItemState(a, TVIS_EXPANDED), 0u);
    const std::vector<UINT> codes = parent.Codes();
    const auto dbl = std::find(codes.begin(), codes.end(), NM_DBLCLK);
    ASSERT_NE(dbl, codes.end());
    // The search starts at the double click, so an expansion told earlier would not count.
    EXPECT_NE(std::find(dbl, codes.end(), TVN_ITEMEXPANDING), codes.end()) << "told before it opens";
}

namespace {
// A tree view that hears of its own selection changes, as views do.
class CFeedTreeView : public CTreeView {
    // Gives the class the run-time information through which a frame, or the test below, creates
    // it without naming a constructor.
    DECLARE_DYNCREATE(CFeedTreeView)
public:
    std::vector<HTREEITEM> selected;

protected:
    // The tree sends this to its parent, and reflection brings it back to the view, so the view
    // needs no help from the frame.
    afx_msg void OnSelChanged(NMHDR* hdr, LRESULT* result)
    {
        selected.push_back(reinterpret_cast<NMTREEVIEW*>(hdr)->itemNew.hItem);
        *result = 0;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CFeedTreeView, CTreeView)
BEGIN_MESSAGE_MAP(CFeedTreeView, CTreeView)
    ON_NOTIFY_REFLECT(TVN_SELCHANGED, &CFeedTreeView::OnSelChanged)
END_MESSAGE_MAP()
} // namespace

TEST_F(TreeCtrlTest, AViewMadeFromItsClassIsATreeThatHearsItsOwnNotifications)
{
    CLogWnd frame;
    ASSERT_TRUE(CreateTop(frame, 0, 0, 300, 200));
    auto* view = static_cast<CFeedTreeView*>(RUNTIME_CLASS(CFeedTreeView)->CreateObject());
    ASSERT_NE(view, nullptr);
    // No window class is named, so the view has to choose the tree's class itself, which the check
    // of the class name confirms.
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 200, 100), &frame,
        301, nullptr));
    TCHAR cls[64];
    ::GetClassName(view->m_hWnd, cls, 64);
    EXPECT_STREQ(cls, WC_TREEVIEW);
    CTreeCtrl& control = view->GetTreeCtrl();
    // The control is the view's own window seen as a CTreeCtrl, not a child inside it.
    EXPECT_EQ(control.m_hWnd, view->m_hWnd);
    const HTREEITEM feed = control.InsertItem(L"Feed");
    ASSERT_TRUE(control.SelectItem(feed));
    EXPECT_EQ(view->selected, (std::vector<HTREEITEM>{feed}));
    EXPECT_FALSE(qel::gui::GrabWindow(view->m_hWnd, TRUE).IsNull());
    view->DestroyWindow(); // deletes the view
}

TEST_F(TreeCtrlTest, ItemsShowTheirImageAndTheirSelectedImageWhenSelected)
{
    Make(TVS_HASBUTTONS | TVS_LINESATROOT);
    const COLORREF red = RGB(220, 0, 0);
    const COLORREF blue = RGB(0, 0, 220);
    // Two 16 x 16 images: red, then blue.
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP strip = CreateCompatibleBitmap(screen, 32, 16);
    const HBITMAP old = SelectObject(mem, strip);
    for (const auto& [x, color] : {std::pair{0, red}, std::pair{16, blue}}) {
        HBRUSH brush = CreateSolidBrush(color);
        const RECT rc{x, 0, x + 16, 16};
        FillRect(mem, &rc, brush);
        DeleteObject(brush);
    }
    // The bitmap must be out of the device context before it is passed to the image list, which
    // cannot read one that is still selected.
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 2, 0);
    // The result is the index of the first image added. The strip is 32 pixels wide and an image
    // 16, so one call adds two: 0 is red and 1 is blue.
    ASSERT_EQ(ImageList_Add(images, strip, nullptr), 0);
    // The image list keeps its own copy of the pixels, so the strip is no longer needed.
    DeleteObject(strip);
    ASSERT_EQ(ImageList_GetImageCount(images), 2);
    tree.SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    EXPECT_GE(tree.GetItemHeight(), 16);

    const HTREEITEM a = tree.InsertItem(L"Pictured", 0, 1);
    tree.InsertItem(L"Other", 0, 1);
    int image = -1, selectedImage = -1;
    ASSERT_TRUE(tree.GetItemImage(a, image, selectedImage));
    EXPECT_EQ(image, 0);
    EXPECT_EQ(selectedImage, 1);
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(a, &label, TRUE));
    TVHITTESTINFO hit{};
    // The icon sits directly left of the label and is 16 pixels wide, so 8 pixels to the left is
    // about its middle. The same point is used for the pixel checks below.
    hit.pt = CPoint(label.left - 8, label.CenterPoint().y);
    ASSERT_EQ(tree.HitTest(&hit), a);
    EXPECT_EQ(hit.flags, static_cast<UINT>(TVHT_ONITEMICON));

    EXPECT_EQ(qel::gui::GrabWindow(tree.m_hWnd, TRUE).GetPixel(hit.pt.x, hit.pt.y), red);
    ASSERT_TRUE(tree.SelectItem(a));
    EXPECT_EQ(qel::gui::GrabWindow(tree.m_hWnd, TRUE).GetPixel(hit.pt.x, hit.pt.y), blue);
    // The test owns the image list, so it is taken from the tree before it is destroyed; otherwise
    // the tree would keep a handle to a list that is gone.
    tree.SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
    ImageList_Destroy(images);
}

TEST_F(TreeCtrlTest, ASecondSlowClickOnTheSelectedLabelStartsEditingIt)
{
    Make(TVS_HASBUTTONS | TVS_EDITLABELS);
    const HTREEITEM a = tree.InsertItem(L"Name");
    ClickLabel(a); // selects
    ASSERT_EQ(tree.GetSelectedItem(), a);
    // Here the wait is expected to run out. It also puts the two clicks further apart than the
    // default double-click time of 500 milliseconds, so that the next one counts as a new single
    // click.
    EXPECT_FALSE(qel::gui::PumpUntil([&] { return tree.GetEditControl() != nullptr; }, 700))
        << "the first click only selects";
    ClickLabel(a);
    // Editing starts only after a delay, since the click could still become a double click. The
    // long limit is for slow machines; the wait ends as soon as the edit control exists.
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return tree.GetEditControl() != nullptr; }, 30000));
    ASSERT_NE(tree.GetEditControl(), nullptr);
    EXPECT_EQ(::GetFocus(), tree.GetEditControl()->m_hWnd);
    // Escape leaves the label as it was and gives the focus back.
    qel::gui::SimulateKeyStroke(VK_ESCAPE);
    Pump();
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_EQ(tree.GetItemText(a), L"Name");
    EXPECT_EQ(::GetFocus(), tree.m_hWnd);
}

TEST_F(TreeCtrlTest, DeletingTheSelectionSelectsTheNextSiblingElseThePreviousElseTheParent)
{
    Make();
    struct Case {
        // The first row removes and selects index 1, which is C1, and expects index 2, which is
        // C2. A new row must keep to these indexes, and to index 1 at most when it wants the
        // parent.
        const char* what;
        int remove;  // index into P, C1, C2, C3
        int select;  // the same
        int want;    // -1: none
    };
    const Case cases[] = {
        {"the next sibling", 1, 1, 2},
        {"the previous one at the end", 3, 3, 2},
        {"the parent of an only child", 1, 1, 0},
        {"a deleted parent's next sibling is none", 0, 2, -1},
        {"an unselected item leaves the caret", 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tree.DeleteAllItems();
        const HTREEITEM p = tree.InsertItem(L"P");
        std::vector<HTREEITEM> items{p};
        // Wanting index 0, the parent, makes sense only when the deleted child has no siblings, so
        // that case gets one child and the others get three.
        const int children = c.want == 0 ? 1 : 3;
        for (int i = 0; i < children; ++i)
            items.push_back(tree.InsertItem(L"C", p));
        ASSERT_TRUE(tree.SelectItem(items[static_cast<std::size_t>(c.select)]));
        parent.notes.clear();
        ASSERT_TRUE(tree.DeleteItem(items[static_cast<std::size_t>(c.remove)]));
        const HTREEITEM want = c.want < 0 ? nullptr : items[static_cast<std::size_t>(c.want)];
        EXPECT_EQ(tree.GetSelectedItem(), want);
        const auto codes = parent.Codes();
        // A change is told only when the selected item itself goes and another takes its place.
        // When P is deleted over a selected C2 nothing remains to select, and the caret is dropped
        // without TVN_SELCHANGED.
        const bool moved = c.want >= 0 && c.remove == c.select;
        EXPECT_EQ(std::count(codes.begin(), codes.end(), TVN_SELCHANGED), moved ? 1 : 0);
    }
}
