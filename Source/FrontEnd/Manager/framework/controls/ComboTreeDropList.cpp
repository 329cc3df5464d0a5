/*
 * Runs the tree view window that a combo drops down; m_pCombo has to be set before the window is
 * created or items are added. SplitPath and FindPathItem resolve path texts for both FindString
 * and AddString. Check marks live only in the items' state image bits, so there is no second list
 * to keep in step. SetCheckState writes an item, then its subtree, then its ancestors, and reports
 * last; the searches for checked items build on marks kept that way. The mouse and key handlers
 * turn input into selection or check changes and report them through the combo.
 */
#include "FrontEnd/Manager/framework/controls/ComboTreeDropList.h"

#include "FrontEnd/Manager/framework/controls/ComboTree.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinCtrl.h"

IMPLEMENT_DYNAMIC(ComboTreeDropList, CQelTreeCtrl)

BEGIN_MESSAGE_MAP(ComboTreeDropList, CQelTreeCtrl)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

ComboTreeDropList::~ComboTreeDropList()
{
    // Undoes the hook that OnCreate set, before the members and the base class go. The typed null
    // picks the handle form of the call, where OnCreate passes the window object.
    m_tip.HookWindow(static_cast<HWND>(nullptr));
    // A tree view does not own its state image list, so the list is released here.
    m_checkImages.DeleteImageList();
}

// SetCombo has to come first: the combo is tested here and again in OnCreate, which runs inside
// CreateEx.
BOOL ComboTreeDropList::CreateDropDown(CWnd* pOwner, int cx, int cy)
{
    if (m_pCombo == nullptr || pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
        return FALSE;
    InitCommonControls();
    // Never activated: the combo's edit keeps the focus and passes the keys
    // on; so the selection shows without the focus.
    const DWORD style =
        WS_POPUP | WS_BORDER | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_NOTOOLTIPS | TVS_SHOWSELALWAYS;
    // Created at 0,0 and without WS_VISIBLE, so only the size matters yet. OnCreate returning -1,
    // for instance because the check images failed to load, makes this call fail too.
    if (!CWnd::CreateEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, WC_TREEVIEW, nullptr, style, 0, 0, cx, cy,
            pOwner->m_hWnd, nullptr))
        return FALSE;
    // A popup is created without an id (its creation argument is a menu).
    SetDlgCtrlID(static_cast<int>(ComboTree::kTreeId));
    // With classic controls the tree keeps its default colours.
    if constexpr (!qel::skin::kClassicControls) {
        SetBkColor(qel::skin::Window);
        SetTextColor(qel::skin::Text);
    }
    return TRUE;
}

// ---------------------------------------------------------------- paths

void ComboTreeDropList::SplitPath(const CString& path, CString& first, CString& rest) const
{
    // Cuts at the first delimiter only: "a/b/c" gives "a" and "b/c", "a" gives "a" and an empty
    // rest. A trailing delimiter vanishes, as "a/" also leaves an empty rest.
    const int at = path.Find(m_chPathDelimiter);
    if (at < 0) {
        first = path;
        rest.Empty();
        return;
    }
    first = path.Left(at);
    rest = path.Mid(at + 1);
}

HTREEITEM ComboTreeDropList::FindSiblingItem(HTREEITEM hStart, const CString& name) const
{
    // Looks from hStart forward, never at earlier siblings or at children. The comparison is
    // exact, and the first of several equal names wins.
    for (HTREEITEM item = hStart; item != nullptr; item = GetNextSiblingItem(item)) {
        if (GetItemText(item) == name)
            return item;
    }
    return nullptr;
}

// On a miss, hParent is the deepest item of the path that exists (or
// hStart), first the first missing name and rest the names after it.
HTREEITEM ComboTreeDropList::FindPathItem(HTREEITEM hStart, const CString& path, HTREEITEM& hParent, CString& first,
    CString& rest) const
{
    // The out parameters are set from the start, so AddString can use them after a miss at any
    // depth. With only A/B in the tree, "A/C/D" ends with hParent at A, first "C" and rest "D".
    hParent = hStart;
    SplitPath(path, first, rest);
    if (first.IsEmpty())
        return nullptr;
    HTREEITEM item = FindSiblingItem(hStart != nullptr ? hStart : GetRootItem(), first);
    while (item != nullptr) {
        // An empty rest means the name just matched was the last one of the path.
        if (rest.IsEmpty())
            return item;
        hParent = item;
        // SplitPath takes its outputs by reference, so the input is copied to keep it apart from
        // them.
        const CString names = rest;
        SplitPath(names, first, rest);
        item = FindSiblingItem(GetChildItem(item), first);
    }
    return nullptr;
}

HTREEITEM ComboTreeDropList::FindString(LPCTSTR lpszPath, HTREEITEM hStart) const
{
    if (lpszPath == nullptr || GetSafeHwnd() == nullptr)
        return nullptr;
    HTREEITEM parent = nullptr;
    CString first, rest;
    return FindPathItem(hStart, lpszPath, parent, first, rest);
}

HTREEITEM ComboTreeDropList::InsertPathItem(const CString& name, HTREEITEM hParent)
{
    const bool checks = CheckBoxesInEffect();
    // Without TVIF_IMAGE and TVIF_PARAM in the mask, the zeros passed for the images and the item
    // data are ignored. With check boxes an item starts as CheckOff, because index 0 would show no
    // box. The ancestors' marks are not recomputed here.
    const UINT mask = TVIF_TEXT | (checks ? TVIF_STATE : 0u);
    return InsertItem(mask, name, 0, 0, checks ? INDEXTOSTATEIMAGEMASK(CheckOff) : 0u,
        checks ? TVIS_STATEIMAGEMASK : 0u, 0, hParent != nullptr ? hParent : TVI_ROOT, TVI_LAST);
}

HTREEITEM ComboTreeDropList::AddString(LPCTSTR lpszPath)
{
    if (lpszPath == nullptr || *lpszPath == 0 || m_pCombo == nullptr || GetSafeHwnd() == nullptr)
        return nullptr;
    HTREEITEM parent = nullptr;
    CString first, rest;
    const HTREEITEM found = FindPathItem(nullptr, lpszPath, parent, first, rest);
    // Creates the missing parents, each under the one before. For "A/C/D" with A present, C goes
    // under A here and D is left in first for the insertion at the end. When the path was found,
    // rest is empty and the loop does not run.
    while (!rest.IsEmpty()) {
        parent = InsertPathItem(first, parent);
        // Parents inserted before a failure stay in the tree.
        if (parent == nullptr)
            return nullptr;
        const CString names = rest;
        SplitPath(names, first, rest);
    }
    if (found != nullptr)
        return nullptr;
    return InsertPathItem(first, parent);
}

CString ComboTreeDropList::GetTreePath(HTREEITEM hItem) const
{
    if (hItem == nullptr || GetSafeHwnd() == nullptr)
        return CString();
    // Built from the item upwards with the delimiter in force now, so changing the delimiter
    // changes the paths of existing items too.
    CString path = GetItemText(hItem);
    for (HTREEITEM up = GetParentItem(hItem); up != nullptr; up = GetParentItem(up))
        path = GetItemText(up) + m_chPathDelimiter + path;
    return path;
}

namespace {

// The first child of hParent (of the root when null) that matches.
template <typename Match> HTREEITEM FindChild(const CTreeCtrl& tree, HTREEITEM hParent, Match matches)
{
    // Direct children only; deeper levels are not searched.
    for (HTREEITEM item = hParent != nullptr ? tree.GetChildItem(hParent) : tree.GetRootItem(); item != nullptr;
         item = tree.GetNextSiblingItem(item)) {
        if (matches(item))
            return item;
    }
    return nullptr;
}

} // namespace

HTREEITEM ComboTreeDropList::FindChildItem(LPCTSTR lpszText, HTREEITEM hParent) const
{
    // A null text counts as empty and so finds a child with an empty name.
    const CString text = lpszText != nullptr ? lpszText : L"";
    return FindChild(*this, hParent, [&](HTREEITEM item) { return GetItemText(item) == text; });
}

HTREEITEM ComboTreeDropList::FindChildItemData(DWORD dwData, HTREEITEM hParent) const
{
    // Compares the low 32 bits of the item data, since DWORD is narrower than the stored value in
    // a 64-bit build.
    return FindChild(
        *this, hParent, [&](HTREEITEM item) { return static_cast<DWORD>(GetItemData(item)) == dwData; });
}

// ----------------------------------------------------------- navigation

HTREEITEM ComboTreeDropList::GetNextItem(HTREEITEM hItem) const
{
    if (hItem == nullptr)
        return nullptr;
    if (const HTREEITEM child = GetChildItem(hItem))
        return child;
    // Without a child, climbs until some level has a next sibling. For A with children A1 and A2,
    // followed by B, the order is A, A1, A2, B, then null.
    for (HTREEITEM up = hItem; up != nullptr; up = GetParentItem(up)) {
        if (const HTREEITEM next = GetNextSiblingItem(up))
            return next;
    }
    return nullptr;
}

HTREEITEM ComboTreeDropList::GetPrevItem(HTREEITEM hItem) const
{
    if (hItem == nullptr)
        return nullptr;
    // The reverse of GetNextItem: the item before B is the deepest last descendant of A, not A
    // itself. A first child is preceded by its parent.
    if (const HTREEITEM prev = GetPrevSiblingItem(hItem))
        return GetLastItem(prev);
    return GetParentItem(hItem);
}

HTREEITEM ComboTreeDropList::GetLastItem(HTREEITEM hItem) const
{
    // Null asks for the last item of the whole tree. An item without children is its own last
    // item.
    HTREEITEM item = hItem != nullptr ? hItem : GetLastSibling(GetRootItem());
    while (item != nullptr && ItemHasChildren(item))
        item = GetLastSibling(GetChildItem(item));
    return item;
}

HTREEITEM ComboTreeDropList::GetLastSibling(HTREEITEM hItem) const
{
    HTREEITEM item = hItem;
    while (item != nullptr) {
        const HTREEITEM next = GetNextSiblingItem(item);
        if (next == nullptr)
            break;
        item = next;
    }
    return item;
}

void ComboTreeDropList::ExpandBranch(HTREEITEM hItem)
{
    if (hItem == nullptr || !ItemHasChildren(hItem))
        return;
    Expand(hItem, TVE_EXPAND);
    for (HTREEITEM child = GetChildItem(hItem); child != nullptr; child = GetNextSiblingItem(child))
        ExpandBranch(child);
    // Opening branches shifts the rows, so the selection is scrolled back into view.
    EnsureVisible(GetSelectedItem());
}

void ComboTreeDropList::CollapseBranch(HTREEITEM hItem)
{
    if (hItem == nullptr || !ItemHasChildren(hItem))
        return;
    Expand(hItem, TVE_COLLAPSE);
    // The inner branches are closed as well, so opening the item again shows just its direct
    // children.
    for (HTREEITEM child = GetChildItem(hItem); child != nullptr; child = GetNextSiblingItem(child))
        CollapseBranch(child);
}

void ComboTreeDropList::CollapseAllSiblings(HTREEITEM hItem)
{
    if (hItem == nullptr)
        return;
    // Closes the siblings on both sides but not hItem. Branches inside a sibling keep their own
    // state and reappear as they were when it is opened again.
    for (HTREEITEM next = GetNextSiblingItem(hItem); next != nullptr; next = GetNextSiblingItem(next))
        Expand(next, TVE_COLLAPSE);
    for (HTREEITEM prev = GetPrevSiblingItem(hItem); prev != nullptr; prev = GetPrevSiblingItem(prev))
        Expand(prev, TVE_COLLAPSE);
}

// ----------------------------------------------------------- check boxes

bool ComboTreeDropList::CheckBoxesInEffect() const { return m_pCombo != nullptr && m_pCombo->GetHasCheckboxes(); }

int ComboTreeDropList::GetItemCheckState(HTREEITEM hItem) const
{
    if (hItem == nullptr)
        return CheckNone;
    // The state image index sits in bits 12 to 15: CheckOn is stored as 0x2000, and shifting by 12
    // gives 2 back.
    return static_cast<int>(GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12);
}

void ComboTreeDropList::SetItemCheckState(HTREEITEM hItem, int nState)
{
    // The mask limits the change to the state image bits, so selection and expansion stay
    // untouched.
    SetItemState(hItem, INDEXTOSTATEIMAGEMASK(static_cast<UINT>(nState)), TVIS_STATEIMAGEMASK);
}

void ComboTreeDropList::SetSubtreeCheckState(HTREEITEM hItem, int nState)
{
    SetItemCheckState(hItem, nState);
    for (HTREEITEM child = GetChildItem(hItem); child != nullptr; child = GetNextSiblingItem(child))
        SetSubtreeCheckState(child, nState);
}

void ComboTreeDropList::UpdateParentCheckStates(HTREEITEM hItem)
{
    // Works from the bottom up, because each level reads the marks just written below it. Children
    // On and Off give Partial; a Partial child makes its parent Partial even when the others are
    // Off. There is at least one child at each level, so "all" is never true for want of children.
    for (HTREEITEM up = GetParentItem(hItem); up != nullptr; up = GetParentItem(up)) {
        bool all = true;
        bool any = false;
        for (HTREEITEM child = GetChildItem(up); child != nullptr; child = GetNextSiblingItem(child)) {
            const int state = GetItemCheckState(child);
            all = all && state == CheckOn;
            any = any || state == CheckOn || state == CheckPartial;
        }
        SetItemCheckState(up, all ? CheckOn : any ? CheckPartial : CheckOff);
    }
}

BOOL ComboTreeDropList::SetCheckState(HTREEITEM hItem, int nMode)
{
    if (!CheckBoxesInEffect() || hItem == nullptr || GetSafeHwnd() == nullptr)
        return FALSE;
    const int state = GetItemCheckState(hItem);
    const bool children = ItemHasChildren(hItem) != FALSE;
    const bool parent = GetParentItem(hItem) != nullptr;
    // A refresh keeps the item's own mark and brings its surroundings into line: On or Off is
    // pushed down, while Partial leaves the subtree's mixture alone.
    if (nMode == CheckModeRefresh) {
        if ((state == CheckOff || state == CheckOn) && children)
            SetSubtreeCheckState(hItem, state);
        if (parent)
            UpdateParentCheckStates(hItem);
    }
    int next = state;
    bool notify = false;
    switch (nMode) {
    case CheckModeCheck: next = CheckOn; notify = true; break;
    case CheckModeUncheck: next = CheckOff; notify = true; break;
    case CheckModeToggle:
        // A partly checked item toggles to Off, not On; an item without a box stays without one.
        next = state == CheckOff ? CheckOn : (state == CheckOn || state == CheckPartial) ? CheckOff : state;
        notify = true;
        break;
    default: break;
    }
    // Has to precede the update of the ancestors, which read this mark. If x is On and y goes from
    // Off to On, their parent then changes from Partial to On.
    SetItemCheckState(hItem, next);
    if (next == CheckOn || (nMode == CheckModeRefresh && next == CheckPartial)) {
        if (next == CheckOn && children)
            SetSubtreeCheckState(hItem, CheckOn);
        if (parent)
            UpdateParentCheckStates(hItem);
    } else if (next == CheckOff) {
        if (children)
            SetSubtreeCheckState(hItem, CheckOff);
        if (parent)
            UpdateParentCheckStates(hItem);
    }
    // Sent once, after all marks are final, so a handler in the parent reads a consistent tree. A
    // refresh is silent, but checking an item that is already checked still reports.
    if (notify && m_pCombo != nullptr)
        m_pCombo->SendParentComboMessage(ComboTree::kCheckChanged);
    return TRUE;
}

BOOL ComboTreeDropList::IsItemChecked(HTREEITEM hItem) const
{
    return CheckBoxesInEffect() && hItem != nullptr && GetSafeHwnd() != nullptr && GetItemCheckState(hItem) == CheckOn;
}

// A checked item is found before its descendants; an unchecked item's
// subtree is stepped over, a partly checked one's is searched.
HTREEITEM ComboTreeDropList::CheckedFrom(HTREEITEM hItem) const
{
    HTREEITEM item = hItem;
    while (item != nullptr) {
        const int state = GetItemCheckState(item);
        if (state == CheckOn)
            return item;
        // A partial mark promises a checked item further down, so the walk goes into the children.
        if (state == CheckPartial) {
            item = GetNextItem(item);
        } else if (const HTREEITEM sibling = GetNextSiblingItem(item)) {
            item = sibling;
        } else {
            // The last sibling has nothing beside it; the pre-order step leads on to the next
            // sibling of an ancestor.
            item = GetNextItem(item);
        }
    }
    return nullptr;
}

HTREEITEM ComboTreeDropList::GetFirstCheckedItem() const
{
    if (!CheckBoxesInEffect() || GetSafeHwnd() == nullptr)
        return nullptr;
    return CheckedFrom(GetRootItem());
}

HTREEITEM ComboTreeDropList::GetNextCheckedItem(HTREEITEM hItem) const
{
    if (!CheckBoxesInEffect() || GetSafeHwnd() == nullptr)
        return nullptr;
    // Descendants of a checked item are checked too and are returned one by one after it. A null
    // item gives null, so a loop starts with GetFirstCheckedItem.
    return CheckedFrom(GetNextItem(hItem));
}

HTREEITEM ComboTreeDropList::GetPrevCheckedItem(HTREEITEM hItem) const
{
    if (!CheckBoxesInEffect() || GetSafeHwnd() == nullptr)
        return nullptr;
    // Tests each item going backwards, without skipping unchecked subtrees.
    for (HTREEITEM item = GetPrevItem(hItem); item != nullptr; item = GetPrevItem(item)) {
        if (IsItemChecked(item))
            return item;
    }
    return nullptr;
}

// ------------------------------------------------------------- messages

int ComboTreeDropList::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 makes the window creation fail.
    if (CQelTreeCtrl::OnCreate(lpCreateStruct) == -1 || m_pCombo == nullptr)
        return -1;
    m_tip.HookWindow(this);
    if (m_pCombo->GetHasCheckboxes()) {
        // Drops a list left from an earlier window, so that the tree can be created again with the
        // same object.
        m_checkImages.DeleteImageList();
        if (!m_checkImages.Create(kCheckBitmap, kCheckImageWidth, 1, RGB(255, 255, 255))) {
            MessageBox(L"Can't create tree check image list! Make sure bitmap with \"COMBOTREECHECKS\" (note quotes) "
                       L"was added as resource",
                nullptr, MB_OK);
            return -1;
        }
        SetImageList(&m_checkImages, TVSIL_STATE);
    }
    return 0;
}

void ComboTreeDropList::NotifySelChange()
{
    if (m_pCombo != nullptr)
        m_pCombo->SendParentComboMessage(CBN_SELCHANGE);
}

void ComboTreeDropList::OnLButtonDown(UINT nFlags, CPoint point)
{
    UINT flags = 0;
    const HTREEITEM hit = HitTest(point, &flags);
    // A click on the check box stops here, so it changes the mark without moving the selection.
    if (hit != nullptr && (flags & TVHT_ONITEMSTATEICON) && CheckBoxesInEffect()) {
        SetCheckState(hit, CheckModeToggle);
        return;
    }
    // Clicks on the expand button, on empty space or on the item already selected send no
    // notification.
    if (hit != nullptr && (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)) && hit != GetSelectedItem())
        NotifySelChange();
    CQelTreeCtrl::OnLButtonDown(nFlags, point);
}

void ComboTreeDropList::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The base class goes first so that a double click can still open or close a branch; only a
    // leaf is accepted below.
    CQelTreeCtrl::OnLButtonDblClk(nFlags, point);
    const HTREEITEM selected = GetSelectedItem();
    if (selected == nullptr || ItemHasChildren(selected) || m_pCombo == nullptr)
        return;
    // Sent before OnSelection, so the parent hears of the double click while the tree is still
    // open.
    m_pCombo->SendParentComboMessage(CBN_DBLCLK);
    m_pCombo->OnSelection();
}

void ComboTreeDropList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_SPACE) {
        // Space is used up here even without check boxes or a selection; SetCheckState then just
        // answers FALSE.
        SetCheckState(GetSelectedItem(), CheckModeToggle);
        return;
    }
    const HTREEITEM before = GetSelectedItem();
    CQelTreeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
    // Comparing the selection before and after leaves out keys that do not move it, such as Up on
    // the first item.
    if (GetSelectedItem() != before)
        NotifySelChange();
}

// The click is still delivered to the tree; only the activation is refused, so the combo's window
// stays active.
int ComboTreeDropList::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }

// The toolkit gives a clicked window the focus; the combo's edit takes it
// back, so that the keys keep reaching the combo. (The combo posts a
// WM_SETFOCUS of its own at opening, while the edit has the focus.)
void ComboTreeDropList::OnSetFocus(CWnd* pOldWnd)
{
    CQelTreeCtrl::OnSetFocus(pOldWnd);
    if (::GetFocus() == m_hWnd && m_pCombo != nullptr && m_pCombo->GetEdit().GetSafeHwnd() != nullptr)
        m_pCombo->GetEdit().SetFocus();
}

UINT ComboTreeDropList::OnGetDlgCode()
{
    CQelTreeCtrl::OnGetDlgCode();
    // Claims the arrows, Enter, Tab and Escape, which a dialog would otherwise use for its own
    // navigation. The base class's answer is not used.
    return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
}
