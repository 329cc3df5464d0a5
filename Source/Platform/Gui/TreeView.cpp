// The tree view control ("SysTreeView32"): its window procedure, items in a
// hierarchy, their notifications, and the changes of items (inserting,
// expanding, selecting, deleting, sorting). Layout and painting are in
// TreeViewDraw.cpp, input, scrolling and label editing in TreeViewInput.cpp.
//
// Every item lives in a table keyed by its handle; handles count up and are
// never reused, so a handle kept after its item went finds nothing. The
// control never holds a pointer to an item across a notification: a parent
// may insert, delete or destroy anything while it handles one, so every
// step after a SendNotify looks its state and items up again.
#include "Platform/Gui/detail/TreeViewHost.h"

#include <cstdlib>
#include <cstring>

namespace qel::gui::detail::tree {
namespace {

// Handles are unique in the process, so that a handle of one tree is not an
// item of another.
ItemId g_nextItem = 1;

// ----------------------------------------------------------- notifications
void FillItem(TreeState& s, TVITEM& item, ItemId id)
{
    // An id of 0 leaves the item blank apart from mask, null handle and stateMask. The mask names
    // only handle, state and param, which tells a receiver that text and images are not filled in
    // here.
    item = TVITEM{};
    item.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    item.hItem = ToHandle(id);
    item.stateMask = 0xFFFF;
    if (Node* n = id ? s.Get(id) : nullptr) {
        item.state = n->state;
        item.lParam = n->lParam;
    }
}

// Asks the parent for what an item left to it (LPSTR_TEXTCALLBACK,
// I_IMAGECALLBACK, I_CHILDRENCALLBACK); what it answers with TVIF_DI_SETITEM
// the item keeps.
NMTVDISPINFO AskDispInfo(HWND hwnd, TreeState& s, ItemId id, UINT mask, TCHAR* buffer, int cch)
{
    // The caller must already have found id, because the node is read without a check. buffer may
    // be null when only an image or the child count is asked for.
    NMTVDISPINFO di{};
    Node* n = s.Get(id);
    di.item.mask = mask;
    di.item.hItem = ToHandle(id);
    di.item.state = n->state;
    di.item.lParam = n->lParam;
    di.item.pszText = buffer;
    di.item.cchTextMax = cch;
    // The buffer starts as an empty string, so a parent that does not answer leaves empty text and
    // not stray characters.
    if (buffer && cch > 0)
        buffer[0] = 0;
    SendNotify(hwnd, TVN_GETDISPINFO, &di.hdr);
    // The handler may have deleted the item or destroyed the control, so both are looked up again
    // before an answer is stored. The node pointer taken above is not used past this point.
    TreeState* again = State(hwnd);
    if (again && (di.item.mask & TVIF_DI_SETITEM)) {
        if (Node* keep = again->Get(id)) {
            // An answer that is null or is itself the callback marker is not stored; the item then
            // goes on asking. Real text ends the asking and drops the measured width, which
            // belonged to other text.
            if ((mask & TVIF_TEXT) && di.item.pszText && !IsCallbackText(di.item.pszText)) {
                keep->text = di.item.pszText;
                keep->textCallback = false;
                keep->width = -1;
            }
            if (mask & TVIF_IMAGE)
                keep->image = di.item.iImage;
            if (mask & TVIF_SELECTEDIMAGE)
                keep->selectedImage = di.item.iSelectedImage;
            if (mask & TVIF_CHILDREN)
                keep->cChildren = di.item.cChildren;
        }
    }
    return di;
}

// --------------------------------------------------------------- changes

// Opens the closed ancestors of an item, outermost first, each as
// TVM_EXPAND does. The notifications may change or destroy the tree: the
// caller looks its state up again.
void OpenAncestors(HWND hwnd, TreeState& s, ItemId id)
{
    // Ids are collected first and opened afterwards, since Expand can run parent code that would
    // invalidate a walk over nodes. For root > A > B > item with A and B closed, the list is B, A,
    // and the reverse walk opens A and then B.
    std::vector<ItemId> closed;
    for (Node* n = s.Get(id); n && n->parent != kRoot; n = s.Get(n->parent))
        if (Node* p = s.Get(n->parent); p && (p->state & TVIS_EXPANDED) == 0)
            closed.push_back(n->parent);
    for (auto it = closed.rbegin(); it != closed.rend(); ++it)
        Expand(hwnd, *it, TVE_EXPAND, false);
}

bool DeleteSubtree(HWND hwnd, ItemId id, bool reselect);

// Appends the ids below an item before the item itself. For A with children B (which has a child
// C) and D the result is C, B, D, A. An unknown id adds nothing.
void CollectPostOrder(TreeState& s, ItemId id, std::vector<ItemId>& out)
{
    Node* n = s.Get(id);
    if (n == nullptr)
        return;
    for (ItemId c : n->children)
        CollectPostOrder(s, c, out);
    out.push_back(id);
}

// Deletes an item and its descendants, children before their parent, each
// after its TVN_DELETEITEM. reselect: a deleted caret moves to the next
// sibling, else the previous one, else the parent.
bool DeleteSubtree(HWND hwnd, ItemId id, bool reselect)
{
    TreeState* s = State(hwnd);
    Node* n = s ? s->Item(ToHandle(id)) : nullptr;
    // An item already marked dying is being deleted further up the call stack, for instance when a
    // TVN_DELETEITEM handler deletes the same item again. Refusing here keeps it from being
    // announced twice.
    if (n == nullptr || n->dying)
        return false;
    // The successor is chosen while the sibling list is still whole. Among A, B, C, deleting B
    // gives C, deleting C gives B, and deleting an only child gives its parent.
    ItemId successor = 0;
    {
        Node* parent = s->Get(n->parent);
        const auto& siblings = parent->children;
        const auto it = std::find(siblings.begin(), siblings.end(), id);
        if (it != siblings.end() && it + 1 != siblings.end())
            successor = *(it + 1);
        else if (it != siblings.begin() && it != siblings.end())
            successor = *(it - 1);
        else
            successor = n->parent;
    }
    std::vector<ItemId> doomed;
    CollectPostOrder(*s, id, doomed);
    // The marks are set on the whole subtree before the first notification goes out, so a handler
    // can neither insert under one of these items nor start a second deletion of it.
    for (ItemId d : doomed)
        s->Get(d)->dying = true;
    // Worked out now because the loop clears the selection when it reaches the caret's item, and
    // because the ancestor test needs the nodes to exist.
    const bool caretInside = s->selected == id || (s->selected && s->IsAncestor(id, s->selected));
    for (ItemId d : doomed) {
        if ((s = State(hwnd)) == nullptr)
            return true;
        // A handler run for an earlier item may have led to this one being removed already.
        if (s->Get(d) == nullptr)
            continue;
        // A label edit open on this item has to go first. Its fields are cleared before the window
        // is destroyed, so that code run by the destruction no longer finds an edit in progress.
        if (s->editItem == d && s->edit) {
            const HWND edit = s->edit;
            s->edit = nullptr;
            s->editItem = 0;
            DestroyInPlaceEdit(edit);
            if ((s = State(hwnd)) == nullptr)
                return true;
        }
        // The item goes out as itemOld, and itemNew stays blank. The node is still in the table,
        // so the handler can read its text and data through the handle.
        NotifyTree(hwnd, *s, TVN_DELETEITEM, 0, d, 0);
        if ((s = State(hwnd)) == nullptr)
            return true;
        Node* gone = s->Get(d);
        if (gone == nullptr)
            continue;
        // Children a handler added under a dying item go with it.
        const std::vector<ItemId> late = gone->children;
        for (ItemId c : late) {
            std::vector<ItemId> more;
            CollectPostOrder(*s, c, more);
            for (ItemId m : more)
                s->nodes.erase(m);
        }
        // The id leaves the parent's child list before the node leaves the table, so the list does
        // not keep an id that finds nothing.
        if (Node* parent = s->Get(gone->parent)) {
            auto& siblings = parent->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), d), siblings.end());
        }
        if (s->selected == d)
            s->selected = 0;
        // These fields remember items between messages. Clearing the ones that name this item
        // stops a later drag, hover, paint or edit timer from working with an id that is gone.
        for (ItemId* ref : {&s->dropHilite, &s->hot, &s->insertMark, &s->pressed, &s->editCandidate})
            if (*ref == d)
                *ref = 0;
        s->nodes.erase(d);
    }
    if ((s = State(hwnd)) == nullptr)
        return true;
    Changed(hwnd, *s);
    // The caret moves only if it was inside the subtree and no handler has picked another in the
    // meantime. Since the selection is 0 by now, SelectCaret reports the change with a blank old
    // item. The successor is checked again because a handler could have deleted it too.
    if (reselect && caretInside && s->selected == 0 && successor != 0 && s->Get(successor))
        SelectCaret(hwnd, successor, TVC_UNKNOWN);
    return true;
}

// Deletes one root subtree after the other without choosing a new caret, so the selection does not
// wander over items that are about to go. It serves both TVM_DELETEITEM with a root handle and
// WM_DESTROY.
void DeleteAll(HWND hwnd)
{
    TreeState* s = State(hwnd);
    if (s == nullptr)
        return;
    // A copy, because each DeleteSubtree call takes its id out of the root's own child list.
    const std::vector<ItemId> roots = s->root.children;
    for (ItemId r : roots)
        DeleteSubtree(hwnd, r, false);
    if ((s = State(hwnd)) == nullptr)
        return;
    // With the items gone, an old scroll position would point past the rows, so the view goes back
    // to its origin.
    s->selected = 0;
    s->top = 0;
    s->xOffset = 0;
    Changed(hwnd, *s);
}

// Copies only the fields named in the mask and leaves the rest of the node alone. Insert and
// TVM_SETITEM share it; neither announces the change to the parent. The caller must call Changed
// afterwards.
void ApplyItem(Node& n, const TVITEM& item)
{
    // State counts as well as text here, because a state such as bold can change how wide the
    // label is.
    if (item.mask & (TVIF_TEXT | TVIF_STATE))
        n.width = -1;
    if (item.mask & TVIF_TEXT)
        StoreItemText(n, item.pszText);
    if (item.mask & TVIF_IMAGE)
        n.image = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE)
        n.selectedImage = item.iSelectedImage;
    if (item.mask & TVIF_CHILDREN)
        n.cChildren = item.cChildren;
    if (item.mask & TVIF_PARAM)
        n.lParam = item.lParam;
    // TVIS_SELECTED set here only shows the item selected; the caret moves
    // by TVM_SELECTITEM alone.
    if (item.mask & TVIF_STATE)
        n.state = (n.state & ~item.stateMask) | (item.state & item.stateMask);
}

// Builds the node, finds its place among the siblings and only then gives it an id. Returns 0,
// which reaches the sender as a null handle, when the parent is unknown or is being deleted.
ItemId Insert(HWND hwnd, TreeState& s, const TVINSERTSTRUCT& is)
{
    const ItemId parentId = IsRootHandle(is.hParent) ? kRoot : ToId(is.hParent);
    Node* parent = s.Get(parentId);
    if (parent == nullptr || parent->dying)
        return 0;
    Node n;
    n.parent = parentId;
    ApplyItem(n, is.item);
    // The test looks at stateMask and not at the state itself. A caller that names the state image
    // bits with a value of 0 therefore gets an item without a box, while one that does not mention
    // them gets image 1, unchecked.
    const bool stateImageGiven = (is.item.mask & TVIF_STATE) && (is.item.stateMask & TVIS_STATEIMAGEMASK);
    if ((Style(hwnd) & TVS_CHECKBOXES) && !stateImageGiven)
        n.state = (n.state & ~TVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(1);
    auto& siblings = parent->children;
    // The end of the list is the default. It also serves TVI_LAST, a root handle, and an
    // hInsertAfter that is not a child of this parent.
    std::size_t at = siblings.size();
    if (is.hInsertAfter == TVI_FIRST) {
        at = 0;
    } else if (is.hInsertAfter == TVI_SORT) {
        // After the last sibling whose text does not sort after the new one.
        at = 0;
        // The scan stops at the first sibling that sorts after the new text, so it relies on the
        // siblings being in order already. With a, c, e and a new d it stops at e with at = 2,
        // giving a, c, d, e. Equal texts keep the order of their insertion.
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            const Node& sib = s.nodes.at(siblings[i]);
            if (sib.text.CompareNoCase(n.text) <= 0)
                at = i + 1;
            else
                break;
        }
    } else if (!IsRootHandle(is.hInsertAfter) && is.hInsertAfter != TVI_LAST) {
        const auto it = std::find(siblings.begin(), siblings.end(), ToId(is.hInsertAfter));
        if (it != siblings.end())
            at = static_cast<std::size_t>(it - siblings.begin()) + 1;
    }
    const ItemId id = g_nextItem++;
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), id);
    s.nodes.emplace(id, std::move(n));
    Changed(hwnd, s);
    return id;
}

// Sorts the children of id (and theirs, when recursive) by compare(a, b).
template <typename Compare> bool SortChildren(HWND hwnd, ItemId id, bool recurse, Compare compare)
{
    TreeState* s = State(hwnd);
    if (s == nullptr || s->Get(id) == nullptr)
        return false;
    // Sorting works on a copy of the ids, because the comparison may run parent code that changes
    // the real child list meanwhile.
    std::vector<ItemId> children = s->Get(id)->children;
    RobustSort(children, compare);
    // The comparison may have run the parent's code; take only what is still there.
    if ((s = State(hwnd)) == nullptr || s->Get(id) == nullptr)
        return false;
    Node* n = s->Get(id);
    // The sorted copy is merged with the list as it is now: ids that have left are dropped and new
    // ones go to the end. If the sort gave c, a, b while a was deleted and d added, the result is
    // c, b, d.
    std::vector<ItemId> now;
    for (ItemId c : children)
        if (std::find(n->children.begin(), n->children.end(), c) != n->children.end())
            now.push_back(c);
    for (ItemId c : n->children)
        if (std::find(now.begin(), now.end(), c) == now.end())
            now.push_back(c);
    n->children = std::move(now);
    if (recurse) {
        // Another copy, since the nested sorts can run the same parent code and alter n->children
        // under the loop. A child that disappears makes its own nested call return false, and the
        // others are still sorted.
        const std::vector<ItemId> sorted = n->children;
        for (ItemId c : sorted)
            SortChildren(hwnd, c, true, compare);
        if ((s = State(hwnd)) == nullptr)
            return true;
    }
    Changed(hwnd, *s);
    return true;
}

// The first switch answers the codes that ignore h or accept a root handle; the second needs a
// real item. A null result means there is no such item.
HTREEITEM NextItem(TreeState& s, UINT code, HTREEITEM h)
{
    switch (code) {
    case TVGN_ROOT: return s.root.children.empty() ? nullptr : ToHandle(s.root.children.front());
    case TVGN_CARET: return ToHandle(s.selected);
    case TVGN_DROPHILITE: return ToHandle(s.dropHilite);
    case TVGN_FIRSTVISIBLE: {
        const auto& rows = s.Rows();
        return s.top < static_cast<int>(rows.size()) ? ToHandle(rows[static_cast<std::size_t>(s.top)]) : nullptr;
    }
    case TVGN_LASTVISIBLE: return ToHandle(LastDescendantShown(s));
    case TVGN_CHILD: {
        Node* n = IsRootHandle(h) ? &s.root : s.Item(h);
        if (n == nullptr || n->children.empty())
            return nullptr;
        return ToHandle(n->children.front());
    }
    default: break;
    }
    Node* n = s.Item(h);
    if (n == nullptr)
        return nullptr;
    const ItemId id = ToId(h);
    switch (code) {
    case TVGN_PARENT: return ToHandle(n->parent);
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
        const auto& siblings = s.Get(n->parent)->children;
        const auto it = std::find(siblings.begin(), siblings.end(), id);
        if (it == siblings.end())
            return nullptr;
        if (code == TVGN_NEXT)
            return it + 1 == siblings.end() ? nullptr : ToHandle(*(it + 1));
        return it == siblings.begin() ? nullptr : ToHandle(*(it - 1));
    }
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
        // Next and previous visible are neighbours in the list of rows, whether or not those rows
        // are scrolled into the window. An item without a row has no such neighbours.
        const int row = s.RowOf(id);
        if (row < 0)
            return nullptr;
        const int next = row + (code == TVGN_NEXTVISIBLE ? 1 : -1);
        const auto& rows = s.Rows();
        if (next < 0 || next >= static_cast<int>(rows.size()))
            return nullptr;
        return ToHandle(rows[static_cast<std::size_t>(next)]);
    }
    default: return nullptr;
    }
}

// Fills only the fields the mask asks for. Text comes last because fetching callback text runs the
// parent's code, after which n may no longer be valid.
LRESULT GetItem(HWND hwnd, TreeState& s, TVITEM* item)
{
    if (item == nullptr || s.Item(item->hItem) == nullptr)
        return FALSE;
    const ItemId id = ToId(item->hItem);
    Node* n = s.Get(id);
    if (item->mask & TVIF_STATE)
        item->state = n->state & item->stateMask;
    if (item->mask & TVIF_PARAM)
        item->lParam = n->lParam;
    if (item->mask & TVIF_IMAGE)
        item->iImage = n->image;
    if (item->mask & TVIF_SELECTEDIMAGE)
        item->iSelectedImage = n->selectedImage;
    // With kChildrenAuto the answer follows the real child list, 1 or 0; a count set by the
    // program is returned as it was stored.
    if (item->mask & TVIF_CHILDREN)
        item->cChildren = n->cChildren == kChildrenAuto ? (n->children.empty() ? 0 : 1) : n->cChildren;
    if (item->mask & TVIF_TEXT) {
        if (n->textCallback) {
            const CString text = TextOf(hwnd, s, id);
            CopyTextOut(text, item->pszText, item->cchTextMax);
        } else {
            CopyTextOut(n->text, item->pszText, item->cchTextMax);
        }
    }
    return TRUE;
}

LRESULT GetItemRect(HWND hwnd, TreeState& s, WPARAM textOnly, RECT* rc)
{
    if (rc == nullptr)
        return FALSE;
    // On entry the first bytes of the rectangle hold the item's handle, as TVM_GETITEMRECT
    // defines. It is copied out with memcpy before the same memory is overwritten with the result.
    HTREEITEM h = nullptr;
    std::memcpy(&h, rc, sizeof(h));
    if (s.Item(h) == nullptr)
        return FALSE;
    const int row = s.RowOf(ToId(h));
    // An item without a row has no rectangle, so the call fails and leaves the caller's memory as
    // it was.
    if (row < 0)
        return FALSE;
    const ItemLayout l = LayoutOf(hwnd, s, ToId(h), row);
    *rc = textOnly ? l.label : l.row;
    return TRUE;
}

} // namespace

// The common way to send the NMTREEVIEW notifications. An id of 0 gives a blank item on that side.
// The result is the parent's answer, which matters for the codes that can be refused. After the
// call, s and node pointers must be looked up again.
LRESULT NotifyTree(HWND hwnd, TreeState& s, UINT code, UINT action, ItemId oldItem, ItemId newItem, POINT pt)
{
    NMTREEVIEW nm{};
    nm.action = action;
    FillItem(s, nm.itemOld, oldItem);
    FillItem(s, nm.itemNew, newItem);
    nm.ptDrag = pt;
    return SendNotify(hwnd, code, &nm.hdr);
}

// Returns the item's own text, or asks the parent when the text was left to it. The second case
// runs parent code, so callers must fetch their state again afterwards. An unknown id gives an
// empty string.
CString TextOf(HWND hwnd, TreeState& s, ItemId id)
{
    Node* n = s.Get(id);
    if (n == nullptr)
        return CString();
    if (!n->textCallback)
        return n->text;
    TCHAR buffer[264] = {};
    const NMTVDISPINFO di = AskDispInfo(hwnd, s, id, TVIF_TEXT, buffer, 260);
    // The parent may have written into the buffer or pointed pszText at a string of its own.
    // Either way the CString copies it before the buffer goes out of scope.
    return di.item.pszText && !IsCallbackText(di.item.pszText) ? CString(di.item.pszText) : CString();
}

// Gives the image index for the wanted look, or -1 for an unknown item. A callback image is asked
// for on each call until the parent answers with TVIF_DI_SETITEM.
int ImageOf(HWND hwnd, TreeState& s, ItemId id, bool selected)
{
    Node* n = s.Get(id);
    if (n == nullptr)
        return -1;
    const int image = selected ? n->selectedImage : n->image;
    if (image != I_IMAGECALLBACK)
        return image;
    const NMTVDISPINFO di = AskDispInfo(hwnd, s, id, selected ? TVIF_SELECTEDIMAGE : TVIF_IMAGE, nullptr, 0);
    return selected ? di.item.iSelectedImage : di.item.iImage;
}

// Existing children decide first. Without them the count declared by the program does, so an item
// with cChildren = 1 and no children yet still counts as expandable, and its parent window can
// insert them while handling TVN_ITEMEXPANDING.
bool HasChildren(HWND hwnd, TreeState& s, ItemId id)
{
    Node* n = s.Get(id);
    if (n == nullptr)
        return false;
    if (!n->children.empty())
        return true;
    if (n->cChildren == I_CHILDRENCALLBACK) {
        const NMTVDISPINFO di = AskDispInfo(hwnd, s, id, TVIF_CHILDREN, nullptr, 0);
        return di.item.cChildren != 0;
    }
    return n->cChildren > 0;
}

// Moves the caret (the selection); false when the parent refused or the
// item is gone.
bool SelectCaret(HWND hwnd, ItemId id, UINT action)
{
    TreeState* s = State(hwnd);
    if (s == nullptr || (id != 0 && s->Get(id) == nullptr))
        return false;
    // Selecting the current caret sends no notifications; it only brings the row into view.
    if (id == s->selected) {
        if (id)
            ScrollRowIntoView(hwnd, *s, s->RowOf(id));
        return true;
    }
    const ItemId old = s->selected;
    if (NotifyTree(hwnd, *s, TVN_SELCHANGING, action, old, id))
        return false;
    if ((s = State(hwnd)) == nullptr || (id != 0 && s->Get(id) == nullptr))
        return false;
    // Read again and not taken from old, because the TVN_SELCHANGING handler may have moved the
    // caret itself. Otherwise that item would keep TVIS_SELECTED beside the new one.
    const ItemId now = s->selected;
    if (Node* n = now ? s->Get(now) : nullptr)
        n->state &= ~TVIS_SELECTED;
    s->selected = id;
    if (Node* n = id ? s->Get(id) : nullptr)
        n->state |= TVIS_SELECTED;
    if (id) {
        // The new caret is shown: its ancestors open.
        OpenAncestors(hwnd, *s, id);
        if ((s = State(hwnd)) == nullptr)
            return true;
        // The row list is marked stale before the row number is asked for, so that the scroll uses
        // positions that include newly opened ancestors.
        s->rowsDirty = true;
        ScrollRowIntoView(hwnd, *s, s->RowOf(id));
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyTree(hwnd, *s, TVN_SELCHANGED, action, old, id);
    return true;
}

// Opens or closes one item. True also covers an item that was already in the wanted state; false
// means an unknown item, nothing to expand, a refusal, or an item that vanished before the change
// was made.
bool Expand(HWND hwnd, ItemId id, UINT code, bool byUser)
{
    TreeState* s = State(hwnd);
    Node* n = s ? s->Item(ToHandle(id)) : nullptr;
    if (n == nullptr)
        return false;
    // TVE_TOGGLE is the two bits of TVE_COLLAPSE (1) and TVE_EXPAND (2) together, so masking with
    // it strips TVE_COLLAPSERESET: 0x8001 becomes 1. The reset flag without an action leaves 0 and
    // fails.
    UINT action = code & TVE_TOGGLE;
    const bool expanded = (n->state & TVIS_EXPANDED) != 0;
    if (action == TVE_TOGGLE)
        action = expanded ? TVE_COLLAPSE : TVE_EXPAND;
    if (action == 0)
        return false;
    if (action == TVE_EXPAND) {
        if (expanded)
            return true;
        if (!HasChildren(hwnd, *s, id))
            return false;
    } else if (!expanded && (code & TVE_COLLAPSERESET) == 0) {
        // Closing a closed item is already done. With TVE_COLLAPSERESET the work goes on, because
        // its children still have to be deleted.
        return true;
    }
    // HasChildren may have asked the parent through TVN_GETDISPINFO, so the state and node are
    // fetched anew.
    if ((s = State(hwnd)) == nullptr || (n = s->Get(id)) == nullptr)
        return false;
    // A program's expansion tells the parent only until the item has been
    // expanded once; the user's always does.
    const bool notify = byUser || (n->state & TVIS_EXPANDEDONCE) == 0;
    if (notify) {
        if (NotifyTree(hwnd, *s, TVN_ITEMEXPANDING, action, 0, id))
            return false;
        if ((s = State(hwnd)) == nullptr || (n = s->Get(id)) == nullptr)
            return false;
    }
    if (action == TVE_EXPAND) {
        n->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    } else {
        n->state &= ~TVIS_EXPANDED;
        // A caret below the closing item would end up on a row no longer shown, so it is moved to
        // the item itself, with the usual notifications. The rows are marked stale first because
        // that move asks for a row number.
        if (s->selected && s->IsAncestor(id, s->selected)) {
            s->rowsDirty = true;
            SelectCaret(hwnd, id, TVC_UNKNOWN);
            if ((s = State(hwnd)) == nullptr || (n = s->Get(id)) == nullptr)
                return true;
        }
        if (code & TVE_COLLAPSERESET) {
            // Forgetting the earlier expansion makes a program's next TVE_EXPAND notify again,
            // which gives the parent a chance to fill in the children deleted here.
            n->state &= ~TVIS_EXPANDEDONCE;
            const std::vector<ItemId> children = n->children;
            for (ItemId c : children)
                DeleteSubtree(hwnd, c, false);
            if ((s = State(hwnd)) == nullptr || s->Get(id) == nullptr)
                return true;
        }
    }
    Changed(hwnd, *s);
    if (notify)
        NotifyTree(hwnd, *s, TVN_ITEMEXPANDED, action, 0, id);
    return true;
}

} // namespace qel::gui::detail::tree

namespace qel::gui::detail {

using namespace tree;

// Works in two steps: the first switch brings the layout up to date for messages that depend on
// rows or positions, the second handles the message. Cases that can run parent code must look s up
// again before using it further.
LRESULT TreeViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    TreeState* s = EnterControlProc<TreeState>(hwnd, msg, wParam, lParam, &result);
    if (s == nullptr)
        return result;
    switch (msg) {
    case WM_PAINT:
    case WM_SIZE:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_MOUSEWHEEL:
    case TVM_GETITEMRECT:
    case TVM_GETITEMPARTRECT:
    case TVM_HITTEST:
    case TVM_SELECTITEM:
    case TVM_ENSUREVISIBLE:
    case TVM_EDITLABEL:
    case TVM_GETVISIBLECOUNT:
    case TVM_GETNEXTITEM:
        // Walking the items needs no layout; only the first row shown does.
        if (msg == TVM_GETNEXTITEM && wParam != TVGN_FIRSTVISIBLE)
            break;
        // Bringing the layout up to date can lead to the control's destruction, so a missing state
        // afterwards ends in DefWindowProc.
        Refresh(hwnd, *s);
        if ((s = State(hwnd)) == nullptr)
            return DefWindowProc(hwnd, msg, wParam, lParam);
        break;
    default: break;
    }
    switch (msg) {
    case WM_DESTROY:
        // The parent frees what the items' data owns.
        DeleteAll(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT: Paint(hwnd, *s); return 0;
    // Reports the background as erased, which leaves filling it to the painting code and avoids a
    // flash between the two.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
        Changed(hwnd, *s);
        return 0;
    case WM_SETFONT:
        DefWindowProc(hwnd, msg, wParam, lParam);
        if ((s = State(hwnd)) != nullptr) {
            // Measured widths belong to the old font, so each item has to be measured again.
            for (auto& [id, n] : s->nodes)
                n.width = -1;
            Changed(hwnd, *s);
        }
        return 0;
    case WM_STYLECHANGED:
        if (wParam == static_cast<WPARAM>(GWL_STYLE)) {
            const auto* ss = reinterpret_cast<const STYLESTRUCT*>(lParam);
            // Only the step from no check boxes to check boxes matters. Items without a state
            // image become unchecked; those that already have one keep it.
            if (ss && (ss->styleNew & TVS_CHECKBOXES) && !(ss->styleOld & TVS_CHECKBOXES))
                for (auto& [id, n] : s->nodes)
                    if (StateImageIndex(n.state) == 0)
                        n.state |= INDEXTOSTATEIMAGEMASK(1);
        }
        Changed(hwnd, *s);
        return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        SendSimpleNotify(hwnd, NM_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        SendSimpleNotify(hwnd, NM_KILLFOCUS);
        return 0;
    // Inside a dialog this makes arrow keys and characters come to the tree and not to the
    // dialog's own navigation.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: OnKeyDown(hwnd, wParam); return 0;
    case WM_CHAR: OnChar(hwnd, static_cast<TCHAR>(wParam)); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: return OnMouse(hwnd, *s, msg, wParam, lParam);
    case WM_CAPTURECHANGED:
        // Losing the capture to another window ends the press. A drop highlight is removed only
        // when it goes with a right button press, so one set by a program during a left drag
        // stays.
        if (reinterpret_cast<HWND>(lParam) != hwnd && s->pressed) {
            s->pressed = 0;
            if (s->dropHilite && s->pressedRight) {
                s->dropHilite = 0;
                InvalidateRect(hwnd, nullptr, FALSE);
            }
        }
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        // ReleaseCapture sends WM_CAPTURECHANGED before it returns, so the state is looked up
        // again.
        if ((s = State(hwnd)) != nullptr)
            s->pressed = 0;
        return 0;
    case WM_TIMER:
        if (wParam == kEditTimer) {
            // The timer fires once per click. Editing starts only if the clicked item still exists
            // and is still the caret, so a selection that moved on during the delay cancels it.
            KillTimer(hwnd, kEditTimer);
            const ItemId id = s->editCandidate;
            s->editCandidate = 0;
            if (id && s->selected == id && s->Get(id))
                BeginEdit(hwnd, id);
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_VSCROLL: OnScroll(hwnd, *s, SB_VERT, wParam); return 0;
    case WM_HSCROLL: OnScroll(hwnd, *s, SB_HORZ, wParam); return 0;
    case WM_MOUSEWHEEL: {
        const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
        // Three rows per wheel notch: a delta of 120 moves top from 10 to 7, and -240 moves it
        // from 10 to 16.
        ScrollTo(hwnd, *s, s->top - delta * 3 / WHEEL_DELTA);
        return 0;
    }

    case TVM_INSERTITEM: {
        const auto* is = reinterpret_cast<const TVINSERTSTRUCT*>(lParam);
        return is ? reinterpret_cast<LRESULT>(ToHandle(Insert(hwnd, *s, *is))) : 0;
    }
    case TVM_DELETEITEM: {
        const auto h = reinterpret_cast<HTREEITEM>(lParam);
        if (IsRootHandle(h)) {
            DeleteAll(hwnd);
            return TRUE;
        }
        return DeleteSubtree(hwnd, ToId(h), true);
    }
    case TVM_EXPAND: {
        const auto h = reinterpret_cast<HTREEITEM>(lParam);
        return s->Item(h) ? Expand(hwnd, ToId(h), static_cast<UINT>(wParam), false) : FALSE;
    }
    case TVM_GETITEMRECT: return GetItemRect(hwnd, *s, wParam, reinterpret_cast<RECT*>(lParam));
    case TVM_GETITEMPARTRECT: {
        auto* info = reinterpret_cast<TVGETITEMPARTRECTINFO*>(lParam);
        if (info == nullptr || info->prc == nullptr)
            return FALSE;
        *info->prc = RECT{0, 0, 0, 0};
        // Only the expand button has a part rectangle here. The caller's rectangle was emptied
        // above, so a failure returns zeros and not old values.
        if (info->partID != TVGIPR_BUTTON || s->Item(info->hti) == nullptr)
            return FALSE;
        const int row = s->RowOf(ToId(info->hti));
        if (row < 0)
            return FALSE;
        const ItemLayout l = LayoutOf(hwnd, *s, ToId(info->hti), row);
        if (!l.hasButton)
            return FALSE;
        *info->prc = ButtonRect(l, s->indent);
        return TRUE;
    }
    case TVM_GETCOUNT: return static_cast<LRESULT>(s->nodes.size());
    case TVM_GETINDENT: return s->indent;
    case TVM_SETINDENT:
        // The lower limit keeps the expand button inside its indent column, however small the
        // requested value.
        s->indent = std::max(static_cast<int>(wParam), kButtonSize + 2);
        Changed(hwnd, *s);
        return 0;
    case TVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? s->stateImages : s->normal);
    case TVM_SETIMAGELIST: {
        // The new list takes the slot and the previous handle goes back to the sender. Nothing is
        // destroyed here, so ownership of both lists stays outside this code.
        HIMAGELIST& slot = wParam == TVSIL_STATE ? s->stateImages : s->normal;
        const HIMAGELIST old = slot;
        slot = reinterpret_cast<HIMAGELIST>(lParam);
        Changed(hwnd, *s);
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM:
        return reinterpret_cast<LRESULT>(NextItem(*s, static_cast<UINT>(wParam), reinterpret_cast<HTREEITEM>(lParam)));
    case TVM_SELECTITEM: {
        const auto h = reinterpret_cast<HTREEITEM>(lParam);
        // A root handle stands for no item: with TVGN_CARET it clears the selection, with
        // TVGN_DROPHILITE the highlight. A non-zero id must name an existing item.
        const ItemId id = IsRootHandle(h) ? 0 : ToId(h);
        if (id && s->Item(h) == nullptr)
            return FALSE;
        // TVSI_NOSINGLEEXPAND is a flag added to the code; without masking it off, none of the
        // cases would match.
        switch (wParam & ~static_cast<WPARAM>(TVSI_NOSINGLEEXPAND)) {
        case TVGN_CARET: return SelectCaret(hwnd, id, TVC_UNKNOWN);
        case TVGN_DROPHILITE:
            s->dropHilite = id;
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        case TVGN_FIRSTVISIBLE: {
            if (id == 0)
                return FALSE;
            const int row = s->RowOf(id);
            if (row < 0)
                return FALSE;
            ScrollTo(hwnd, *s, row);
            return TRUE;
        }
        default: return FALSE;
        }
    }
    case TVM_GETITEM: return GetItem(hwnd, *s, reinterpret_cast<TVITEM*>(lParam));
    case TVM_SETITEM: {
        const auto* item = reinterpret_cast<const TVITEM*>(lParam);
        if (item == nullptr || s->Item(item->hItem) == nullptr)
            return FALSE;
        ApplyItem(*s->Item(item->hItem), *item);
        Changed(hwnd, *s);
        return TRUE;
    }
    case TVM_GETITEMSTATE: {
        Node* n = s->Item(reinterpret_cast<HTREEITEM>(wParam));
        return n ? static_cast<LRESULT>(n->state & static_cast<UINT>(lParam)) : 0;
    }
    case TVM_EDITLABEL: {
        const auto h = reinterpret_cast<HTREEITEM>(lParam);
        return s->Item(h) ? reinterpret_cast<LRESULT>(BeginEdit(hwnd, ToId(h))) : 0;
    }
    case TVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(s->edit);
    case TVM_ENDEDITLABELNOW:
        if (s->edit == nullptr)
            return FALSE;
        // A non-zero wParam cancels the edit, and zero keeps the text.
        EndInPlaceEdit(s->edit, wParam != 0);
        return TRUE;
    case TVM_GETVISIBLECOUNT: return PageRows(hwnd, *s);
    case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (info == nullptr)
            return 0;
        ItemId id = 0;
        info->flags = HitTest(hwnd, *s, info->pt, &id);
        info->hItem = ToHandle(id);
        return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_SORTCHILDREN: {
        const auto h = reinterpret_cast<HTREEITEM>(lParam);
        const ItemId id = IsRootHandle(h) ? kRoot : ToId(h);
        if (id != kRoot && s->Item(h) == nullptr)
            return FALSE;
        // Text left to the parent is asked for during the sort, so each comparison looks the state
        // up afresh. ta is a copy and outlives whatever the second request changes. Once the
        // window is gone the comparisons return 0, and SortChildren then notices the missing
        // state.
        return SortChildren(hwnd, id, wParam != 0, [hwnd](ItemId a, ItemId b) {
            TreeState* st = State(hwnd);
            if (st == nullptr)
                return 0;
            const CString ta = TextOf(hwnd, *st, a);
            if ((st = State(hwnd)) == nullptr)
                return 0;
            return ta.CompareNoCase(TextOf(hwnd, *st, b));
        });
    }
    case TVM_SORTCHILDRENCB: {
        const auto* sort = reinterpret_cast<const TVSORTCB*>(lParam);
        if (sort == nullptr || sort->lpfnCompare == nullptr)
            return FALSE;
        const ItemId id = IsRootHandle(sort->hParent) ? kRoot : ToId(sort->hParent);
        if (id != kRoot && s->Item(sort->hParent) == nullptr)
            return FALSE;
        const PFNTVCOMPARE compare = sort->lpfnCompare;
        const LPARAM data = sort->lParam;
        // The callback receives the items' lParam values, not their handles. An item deleted by an
        // earlier call compares as equal, so the program's function is not called with data of an
        // item that is gone.
        return SortChildren(hwnd, id, false, [hwnd, compare, data](ItemId a, ItemId b) {
            TreeState* st = State(hwnd);
            Node* na = st ? st->Get(a) : nullptr;
            Node* nb = st ? st->Get(b) : nullptr;
            if (na == nullptr || nb == nullptr)
                return 0;
            return compare(na->lParam, nb->lParam, data);
        });
    }
    case TVM_ENSUREVISIBLE: {
        const auto h = reinterpret_cast<HTREEITEM>(lParam);
        if (s->Item(h) == nullptr)
            return FALSE;
        const ItemId id = ToId(h);
        // An item below a closed ancestor has no row to scroll to, so the ancestors are opened
        // first. Their notifications may remove the item, which is why it is checked again.
        OpenAncestors(hwnd, *s, id);
        if ((s = State(hwnd)) == nullptr || s->Get(id) == nullptr)
            return FALSE;
        ScrollRowIntoView(hwnd, *s, s->RowOf(id));
        return TRUE;
    }
    case TVM_SETITEMHEIGHT: {
        const int old = ItemHeight(hwnd, *s);
        // The height is a signed 16-bit value in the low word. The cast to SHORT makes 0xFFFF
        // arrive as -1, and zero or negative heights are stored as 0, meaning no fixed height was
        // given.
        const int h = static_cast<int>(static_cast<SHORT>(LOWORD(wParam)));
        s->itemHeight = h <= 0 ? 0 : h;
        Changed(hwnd, *s);
        return old;
    }
    case TVM_GETITEMHEIGHT: return ItemHeight(hwnd, *s);
    case TVM_SETBKCOLOR:
    case TVM_SETTEXTCOLOR:
    case TVM_SETLINECOLOR: {
        COLORREF& slot = msg == TVM_SETBKCOLOR ? s->bk : msg == TVM_SETTEXTCOLOR ? s->text : s->line;
        const COLORREF old = slot;
        slot = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        // An unset colour is reported as -1. The cast through LONG extends the sign, so a 64-bit
        // LRESULT compares equal to -1 and not to 0xFFFFFFFF.
        return static_cast<LRESULT>(static_cast<LONG>(old == CLR_DEFAULT ? static_cast<COLORREF>(-1) : old));
    }
    case TVM_GETBKCOLOR:
    case TVM_GETTEXTCOLOR:
    case TVM_GETLINECOLOR: {
        const COLORREF c = msg == TVM_GETBKCOLOR ? s->bk : msg == TVM_GETTEXTCOLOR ? s->text : s->line;
        return static_cast<LRESULT>(static_cast<LONG>(c == CLR_DEFAULT ? static_cast<COLORREF>(-1) : c));
    }
    case TVM_SETINSERTMARK: {
        const auto h = reinterpret_cast<HTREEITEM>(lParam);
        // A null or unknown handle removes the mark.
        s->insertMark = s->Item(h) ? ToId(h) : 0;
        s->insertAfter = wParam != 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case TVM_SETEXTENDEDSTYLE:
        return static_cast<LRESULT>(SetMaskedExStyle(s->exStyle, static_cast<DWORD>(wParam), static_cast<DWORD>(lParam)));
    case TVM_GETEXTENDEDSTYLE: return static_cast<LRESULT>(s->exStyle);
    case TVM_SETTOOLTIPS: {
        const HWND old = s->tooltips;
        s->tooltips = reinterpret_cast<HWND>(wParam);
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETTOOLTIPS: return reinterpret_cast<LRESULT>(s->tooltips);
    case TVM_CREATEDRAGIMAGE: {
        const auto h = reinterpret_cast<HTREEITEM>(lParam);
        if (s->Item(h) == nullptr)
            return 0;
        const ItemId id = ToId(h);
        // An item that is not shown has no row; 0 then stands in. Only sizes and distances within
        // the layout are used below, so the row's position does not matter.
        const int row = std::max(0, s->RowOf(id));
        const ItemLayout l = LayoutOf(hwnd, *s, id, row);
        if ((s = State(hwnd)) == nullptr || s->Get(id) == nullptr)
            return 0;
        const CString text = TextOf(hwnd, *s, id);
        if ((s = State(hwnd)) == nullptr)
            return 0;
        // The image runs from the item's icon to the end of its label. The minimum of 1 keeps the
        // bitmap valid even for an empty label.
        const int w = std::max<int>(1, l.label.right - l.imageLeft);
        const int hgt = std::max<int>(1, l.row.bottom - l.row.top);
        HDC screen = GetDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, w, hgt);
        const HBITMAP oldBitmap = SelectObject(mem, bitmap);
        const HFONT oldFont = SelectObject(mem, ControlFont(hwnd));
        FillSolid(mem, RECT{0, 0, w, hgt}, Resolve(s->bk, COLOR_WINDOW));
        DrawTextIn(mem, text, RECT{l.label.left - l.imageLeft + kLabelMargin, 0, w, hgt},
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, Resolve(s->text, COLOR_WINDOWTEXT), CLR_NONE);
        // The old font and bitmap go back into the DC before it is deleted. The bitmap must also
        // be out of the DC before ImageList_Add can read it.
        SelectObject(mem, oldFont);
        SelectObject(mem, oldBitmap);
        DeleteDC(mem);
        ReleaseDC(nullptr, screen);
        HIMAGELIST list = ImageList_Create(w, hgt, ILC_COLOR32, 1, 0);
        ImageList_Add(list, bitmap, nullptr);
        // ImageList_Add copies the pixels, so the bitmap can be deleted here. The list itself
        // passes to the sender, who has to destroy it.
        DeleteObject(bitmap);
        return reinterpret_cast<LRESULT>(list);
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace qel::gui::detail
