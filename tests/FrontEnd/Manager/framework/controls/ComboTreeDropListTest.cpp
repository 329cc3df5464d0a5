// The drop-down tree as the futures ladder fills it: path texts, display
// order walks, three-state checks carried down and up, and what a click, a
// double click and the space key do in it.
#include "ComboTreeTestSupport.h"

#include "FrontEnd/Manager/framework/controls/PopupText.h"
#include "Platform/Gui/ImageList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Drop = ComboTreeDropList;

// Copied into a std::wstring so that the expectations compare text with the literals and can print
// it on failure.
std::wstring Path(Drop& tree, HTREEITEM item) { return tree.GetTreePath(item).GetString(); }

// A(B(C, D), E), F
struct Items {
    // The members stand in display order, parents before their children, and the tests list their
    // expected states in the same order.
    HTREEITEM a, b, c, d, e, f;
};

Items Fill(Drop& tree)
{
    // The delimiter comes first because the paths below are split by it. AddString returns only
    // the item for the last name, so the handles of A and B, made on the way to C, are looked up
    // afterwards.
    tree.SetPathDelimiter(L'|');
    Items i{};
    i.c = tree.AddString(L"A|B|C");
    i.d = tree.AddString(L"A|B|D");
    i.e = tree.AddString(L"A|E");
    i.f = tree.AddString(L"F");
    i.a = tree.FindString(L"A");
    i.b = tree.FindString(L"A|B");
    return i;
}

TEST(ComboTreeDropList, IsMadeOnlyForACombo)
{
    ComboFixture f;
    Drop alone;
    // Without a combo behind it the tree gets no window, and adding to it then fails with null
    // instead of an item.
    EXPECT_FALSE(alone.CreateDropDown(&f.parent, 100, 100));
    EXPECT_EQ(alone.AddString(L"A"), nullptr);
    // Its window is a hidden top-level tool window owned by the combo's form.
    const HWND tree = f.Tree().m_hWnd;
    EXPECT_FALSE(::IsWindowVisible(tree));
    EXPECT_EQ(::GetWindowLongPtr(tree, GWL_STYLE) & WS_CHILD, 0);
    EXPECT_TRUE(::GetWindowLongPtr(tree, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    // For an owned popup window GetParent returns the owner, which is how the form shows up here
    // although the tree is not its child.
    EXPECT_EQ(::GetParent(tree), f.parent.m_hWnd);
    EXPECT_EQ(::GetWindowLongPtr(tree, GWLP_ID), 4319) << "the tree part's id, as the button and edit have theirs";
}

TEST(ComboTreeDropList, AddsAndFindsPaths)
{
    ComboFixture f;
    Drop& tree = f.Tree();
    tree.SetPathDelimiter(L'|');
    struct Case {
        const wchar_t* path;
        bool adds;
        const wchar_t* addedPath;  // the returned item's path when it adds
        UINT count;                // items afterwards
    };
    // The cases share one tree and build on each other, so their order matters. The first makes A,
    // B and C (3 items), the second only D (4), and the last makes two more, an empty name and E
    // under it (6).
    const Case cases[] = {
        {L"A|B|C", true, L"A|B|C", 3},
        {L"A|B|D", true, L"A|B|D", 4},  // only D, under the existing B
        {L"A|B", false, nullptr, 4},     // the whole path exists
        {L"A|", false, nullptr, 4},      // a trailing delimiter: the same as "A"
        {L"", false, nullptr, 4},
        {nullptr, false, nullptr, 4},
        {L"|E", true, L"|E", 6},         // a leading delimiter makes an item with an empty name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path ? c.path : L"(null)");
        const HTREEITEM added = tree.AddString(c.path);
        EXPECT_EQ(added != nullptr, c.adds);
        if (added != nullptr) {
            EXPECT_EQ(Path(tree, added), c.addedPath);
        }
        EXPECT_EQ(tree.GetCount(), c.count);
    }
    EXPECT_EQ(tree.GetParentItem(tree.FindString(L"A|B|D")), tree.FindString(L"A|B"));

    struct Find {
        const wchar_t* path;
        const wchar_t* found;  // null: not found
    };
    // Looked up in the tree the cases above left behind. "|E" was added there, yet the lookup does
    // not find it, so adding and finding differ for an empty first name.
    const Find finds[] = {
        {L"A|B|C", L"A|B|C"},
        {L"A|X", nullptr},  // B exists, X does not
        {L"A|B|C|X", nullptr},
        {L"", nullptr},
        {L"|E", nullptr},   // a leading delimiter finds nothing
        {L"A|", L"A"},
        {L"a|B", nullptr},  // names are compared case by case
    };
    for (const Find& c : finds) {
        SCOPED_TRACE(c.path);
        const HTREEITEM item = tree.FindString(c.path);
        if (c.found == nullptr) {
            EXPECT_EQ(item, nullptr);
        } else {
            EXPECT_EQ(Path(tree, item), c.found);
        }
    }
    // A start item is not a parent: the first name is looked for from it on.
    const HTREEITEM b = tree.FindString(L"A|B");
    // The search begins at B itself and goes along its level, then descends for the rest of the
    // path. In the next line C is not on that level but one below it, so it is missed.
    EXPECT_EQ(tree.FindString(L"B|D", b), tree.FindString(L"A|B|D"));
    EXPECT_EQ(tree.FindString(L"C", b), nullptr);

    const HTREEITEM c = tree.FindString(L"A|B|C");
    EXPECT_EQ(Path(tree, c), L"A|B|C");
    tree.SetPathDelimiter(L'/');
    // The path is put together when it is asked for, with the delimiter of that moment, so the
    // same item changes from A|B|C to A/B/C and its handle stays valid.
    EXPECT_EQ(Path(tree, c), L"A/B/C");
    EXPECT_EQ(tree.FindString(L"A/B/C"), c);
    EXPECT_EQ(Path(tree, nullptr), L"");
    tree.SelectItem(c);
    EXPECT_EQ(std::wstring(tree.GetCurrentTreePath().GetString()), L"A/B/C");
}

TEST(ComboTreeDropList, WalksInDisplayOrderAndFindsChildren)
{
    ComboFixture f;
    Drop& tree = f.Tree();
    const Items i = Fill(tree);
    const std::vector<HTREEITEM> order = {i.a, i.b, i.c, i.d, i.e, i.f};
    for (size_t k = 0; k < order.size(); ++k) {
        SCOPED_TRACE(k);
        // The next item is the first child, else the next sibling, else the next sibling of the
        // nearest ancestor that has one: from D the walk climbs past B to E, and from E past A to
        // F. Nothing has been expanded, so the walk does not depend on what is visible.
        EXPECT_EQ(tree.GetNextItem(order[k]), k + 1 < order.size() ? order[k + 1] : nullptr);
        // Backwards the walk enters a previous sibling at its deepest last item: before E comes D,
        // not B, and before F comes E, not A.
        EXPECT_EQ(tree.GetPrevItem(order[k]), k > 0 ? order[k - 1] : nullptr);
    }
    // Null stands for the whole tree. For an item the result is the last one in its subtree, so B
    // gives D and A gives E.
    EXPECT_EQ(tree.GetLastItem(nullptr), i.f);
    EXPECT_EQ(tree.GetLastItem(i.b), i.d);
    EXPECT_EQ(tree.GetLastItem(i.a), i.e);
    EXPECT_EQ(tree.GetLastSibling(i.b), i.e);
    EXPECT_EQ(tree.GetLastSibling(i.e), i.e);

    EXPECT_EQ(tree.FindChildItem(L"E", i.a), i.e);
    EXPECT_EQ(tree.FindChildItem(L"F", nullptr), i.f);
    EXPECT_EQ(tree.FindChildItem(L"C", i.a), nullptr);  // a grandchild, not a child
    EXPECT_EQ(tree.FindChildItem(L"X", i.c), nullptr);  // no children
    // The low 32 bits of 0x1'0000'0007 are 7, so the search for 7 below matches although the
    // stored 64-bit value is larger.
    tree.SetItemData(i.d, 0x1'0000'0007ull);
    EXPECT_EQ(tree.FindChildItemData(7, i.b), i.d);  // compared as 32 bits

    tree.ExpandBranch(i.a);
    EXPECT_TRUE(tree.GetItemState(i.a, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_TRUE(tree.GetItemState(i.b, TVIS_EXPANDED) & TVIS_EXPANDED);
    tree.CollapseBranch(i.a);
    // B is checked as well as A's own state, because a collapsed parent alone could still hide an
    // expanded child.
    EXPECT_FALSE(tree.GetItemState(i.b, TVIS_EXPANDED) & TVIS_EXPANDED);
    // F needs a child before it can be expanded at all; G gives it one, so that its collapse below
    // can be seen.
    tree.AddString(L"F|G");
    tree.Expand(i.a, TVE_EXPAND);
    tree.Expand(i.f, TVE_EXPAND);
    tree.CollapseAllSiblings(i.a);
    EXPECT_TRUE(tree.GetItemState(i.a, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_FALSE(tree.GetItemState(i.f, TVIS_EXPANDED) & TVIS_EXPANDED);
}

TEST(ComboTreeDropList, CarriesChecksDownAndUp)
{
    ComboFixture f(true);
    Drop& tree = f.Tree();
    const CImageList* states = tree.GetImageList(TVSIL_STATE);
    ASSERT_NE(states, nullptr);
    // A tree view takes state image index 0 to mean no image, so the four images leave three
    // usable ones for off, on and partial.
    EXPECT_EQ(states->GetImageCount(), 4);
    const Items i = Fill(tree);
    for (const HTREEITEM item : {i.a, i.b, i.c, i.d, i.e, i.f})
        EXPECT_EQ(tree.GetItemCheckState(item), Drop::CheckOff);
    // Take hands over the codes collected so far and empties the list, so the steps below start
    // from nothing.
    f.parent.Take();

    struct Step {
        const char* what;
        HTREEITEM item;
        int mode;
        std::vector<int> want;  // a, b, c, d, e, f afterwards
    };
    constexpr int O = Drop::CheckOff, X = Drop::CheckOn, P = Drop::CheckPartial;
    // Each step starts from the state the one before it left. In the fourth, for example, checking
    // B sets C and D again while E is still on from the first step, so A has no unchecked child
    // left and turns from partial to on.
    const Step steps[] = {
        {"checking a parent checks its subtree", i.a, Drop::CheckModeCheck, {X, X, X, X, X, O}},
        {"one child unchecked: its ancestors partial", i.c, Drop::CheckModeUncheck, {P, P, O, X, X, O}},
        {"no child left checked: the parent off", i.d, Drop::CheckModeUncheck, {P, O, O, O, X, O}},
        {"checking the last children: all on again", i.b, Drop::CheckModeCheck, {X, X, X, X, X, O}},
        {"unchecking E", i.e, Drop::CheckModeUncheck, {P, X, X, X, O, O}},
        {"toggling a partial item unchecks its subtree", i.a, Drop::CheckModeToggle, {O, O, O, O, O, O}},
        {"toggling an unchecked leaf", i.c, Drop::CheckModeToggle, {P, P, X, O, O, O}},
        {"an unknown mode changes nothing", i.c, 7, {P, P, X, O, O, O}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_TRUE(tree.SetCheckState(s.item, s.mode));
        const std::vector<int> got = {tree.GetItemCheckState(i.a), tree.GetItemCheckState(i.b),
            tree.GetItemCheckState(i.c), tree.GetItemCheckState(i.d), tree.GetItemCheckState(i.e),
            tree.GetItemCheckState(i.f)};
        EXPECT_EQ(got, s.want);
        // One call gives one notification, however many items it changes. The unknown mode 7 still
        // returns TRUE but sends nothing.
        EXPECT_EQ(f.parent.Take(), s.mode <= Drop::CheckModeToggle ? std::vector<UINT>{ComboTree::kCheckChanged}
                                                                   : std::vector<UINT>{});
    }
    EXPECT_FALSE(tree.SetCheckState(nullptr, Drop::CheckModeCheck));

    // A refresh carries an item's own on or off to its subtree and its
    // ancestors without telling the parent.
    tree.SetItemState(i.b, INDEXTOSTATEIMAGEMASK(Drop::CheckOn), TVIS_STATEIMAGEMASK);
    EXPECT_TRUE(tree.SetCheckState(i.b, Drop::CheckModeRefresh));
    EXPECT_EQ(tree.GetItemCheckState(i.d), Drop::CheckOn);
    EXPECT_EQ(tree.GetItemCheckState(i.a), Drop::CheckPartial);
    EXPECT_TRUE(f.parent.Take().empty());
}

TEST(ComboTreeDropList, WalksTheCheckedItems)
{
    ComboFixture f(true);
    Drop& tree = f.Tree();
    const Items i = Fill(tree);
    EXPECT_EQ(tree.GetFirstCheckedItem(), nullptr);
    tree.SetCheckState(i.b, Drop::CheckModeCheck);
    tree.SetCheckState(i.f, Drop::CheckModeCheck);
    // A is partial: searched; B is checked: found before its children.
    const std::vector<HTREEITEM> forward = {i.b, i.c, i.d, i.f};
    std::vector<HTREEITEM> got;
    // From D the walk passes over E, which is unchecked, and goes on to F.
    for (HTREEITEM item = tree.GetFirstCheckedItem(); item != nullptr; item = tree.GetNextCheckedItem(item))
        got.push_back(item);
    EXPECT_EQ(got, forward);
    got.clear();
    // The starting item is not part of the result. Going back, B comes after its children, and the
    // partial A is left out.
    for (HTREEITEM item = tree.GetPrevCheckedItem(i.f); item != nullptr; item = tree.GetPrevCheckedItem(item))
        got.push_back(item);
    EXPECT_EQ(got, (std::vector<HTREEITEM>{i.d, i.c, i.b}));
    EXPECT_TRUE(tree.IsItemChecked(i.c));
    EXPECT_FALSE(tree.IsItemChecked(i.a));  // partial is not checked
}

TEST(ComboTreeDropList, WithoutCheckBoxesChecksChangeNothing)
{
    ComboFixture f(false);
    Drop& tree = f.Tree();
    EXPECT_EQ(tree.GetImageList(TVSIL_STATE), nullptr);
    const Items i = Fill(tree);
    f.parent.Take();
    for (const int mode : {Drop::CheckModeCheck, Drop::CheckModeUncheck, Drop::CheckModeToggle,
             Drop::CheckModeRefresh}) {
        SCOPED_TRACE(mode);
        // Without check boxes the call reports failure, and the state reads CheckNone, which is
        // distinct from CheckOff.
        EXPECT_FALSE(tree.SetCheckState(i.a, mode));
        EXPECT_EQ(tree.GetItemCheckState(i.a), Drop::CheckNone);
        EXPECT_EQ(tree.GetItemCheckState(i.c), Drop::CheckNone);
    }
    // The state bits are forced to on by hand, yet the item does not count as checked: the answer
    // depends on the tree having check boxes and not on the bits alone.
    tree.SetItemState(i.c, INDEXTOSTATEIMAGEMASK(Drop::CheckOn), TVIS_STATEIMAGEMASK);
    EXPECT_FALSE(tree.IsItemChecked(i.c));
    EXPECT_EQ(tree.GetFirstCheckedItem(), nullptr);
    EXPECT_EQ(tree.GetNextCheckedItem(i.a), nullptr);
    EXPECT_EQ(tree.GetPrevCheckedItem(i.f), nullptr);
    EXPECT_TRUE(f.parent.Take().empty());
}

// Mouse messages carry x in the low word and y in the high word, in client coordinates of the
// window that gets them.
LPARAM At(CPoint p) { return MAKELPARAM(p.x, p.y); }

TEST(ComboTreeDropList, ClicksKeysAndDoubleClicks)
{
    ComboFixture f(true);
    Drop& tree = f.Tree();
    const Items i = Fill(tree);
    // A tree view gives no rectangle for an item under a collapsed parent, so the branch is opened
    // before C, B and E are measured.
    tree.ExpandBranch(i.a);
    // The selection starts on E, away from C, so a click that moved it would show.
    tree.SelectItem(i.e);
    f.parent.Take();

    // The check box toggles; the selection stays.
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(i.c, &label, TRUE));
    // The state image stands directly left of the label, so half its width back from the label's
    // edge is the middle of the box. The hit test below confirms the point before it is clicked.
    const CPoint box(label.left - Drop::kCheckImageWidth / 2, label.CenterPoint().y);
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(box, &flags), i.c);
    EXPECT_TRUE(flags & TVHT_ONITEMSTATEICON);
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(box));
    tree.SendMessage(WM_LBUTTONUP, 0, At(box));
    EXPECT_EQ(tree.GetItemCheckState(i.c), Drop::CheckOn);
    EXPECT_EQ(tree.GetSelectedItem(), i.e);
    EXPECT_EQ(f.parent.Take(), std::vector<UINT>{ComboTree::kCheckChanged});

    // A click on another item's label: the selection change is told first.
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(label.CenterPoint()));
    tree.SendMessage(WM_LBUTTONUP, 0, At(label.CenterPoint()));
    EXPECT_EQ(tree.GetSelectedItem(), i.c);
    EXPECT_EQ(f.parent.Take(), std::vector<UINT>{CBN_SELCHANGE});

    // Space toggles the selected item; an arrow moves the selection.
    tree.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(tree.GetItemCheckState(i.c), Drop::CheckOff);
    EXPECT_EQ(f.parent.Take(), std::vector<UINT>{ComboTree::kCheckChanged});
    tree.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(tree.GetSelectedItem(), i.d);
    EXPECT_EQ(f.parent.Take(), std::vector<UINT>{CBN_SELCHANGE});
    const LRESULT wanted = DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
    EXPECT_EQ(tree.SendMessage(WM_GETDLGCODE), wanted);  // replaced, not added to

    // A double click on an item with children only opens or closes it.
    CRect bRect;
    ASSERT_TRUE(tree.GetItemRect(i.b, &bRect, TRUE));
    // B is selected beforehand and its notification taken, so that the double click cannot add a
    // selection change to the codes.
    tree.SelectItem(i.b);
    f.parent.Take();
    // The messages so far went to a hidden window. It is shown, without being activated, so that
    // the visibility checks after each double click mean something.
    tree.ShowWindow(SW_SHOWNA);
    tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(bRect.CenterPoint()));
    EXPECT_TRUE(f.parent.Take().empty());
    EXPECT_TRUE(tree.IsWindowVisible());
    // On a leaf it picks the leaf and closes the tree.
    tree.ExpandBranch(i.a);
    // Measured again because opening or closing B moves the rows below it, E among them.
    ASSERT_TRUE(tree.GetItemRect(i.e, &label, TRUE));
    tree.SelectItem(i.e);
    f.parent.Take();
    tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(label.CenterPoint()));
    // The double click is told before the acceptance, and both arrive by the time the message
    // returns.
    EXPECT_EQ(f.parent.Take(), (std::vector<UINT>{CBN_DBLCLK, CBN_SELENDOK}));
    EXPECT_FALSE(tree.IsWindowVisible());
}

TEST(ComboTreeDropList, AClickHidesTheSharedPopupText)
{
    ComboFixture f;
    Drop& tree = f.Tree();
    const Items i = Fill(tree);
    // The popup is reached through a static function and not through this tree, so the test puts
    // it up itself, as if a tip were showing.
    CPopupText& popup = ComboTreeTip::SharedPopup();
    ASSERT_NE(popup.GetSafeHwnd(), nullptr);
    popup.SetWindowText(L"F");
    popup.ShowDelayed(0);
    ASSERT_TRUE(popup.IsWindowVisible());
    CRect label;
    // The branch of A is still closed here, but F is a top-level item and has a rectangle all the
    // same.
    ASSERT_TRUE(tree.GetItemRect(i.f, &label, TRUE));
    RECT need{};
    CString text;
    EXPECT_EQ(tree.GetTip().GetTipItem(label.CenterPoint(), &need, text), i.f);
    EXPECT_EQ(text, L"F");
    EXPECT_EQ(need.left, label.left);
    // Off the items the function returns null and also empties the text, so the "F" of the call
    // before does not linger.
    EXPECT_EQ(tree.GetTip().GetTipItem(CPoint(label.left, 190), &need, text), nullptr);  // below the items
    EXPECT_TRUE(text.IsEmpty());
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(label.CenterPoint()));
    tree.SendMessage(WM_LBUTTONUP, 0, At(label.CenterPoint()));
    EXPECT_FALSE(popup.IsWindowVisible());
    EXPECT_EQ(tree.GetSelectedItem(), i.f);
}

} // namespace
