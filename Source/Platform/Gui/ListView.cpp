// The list view control ("SysListView32"): its window procedure, items and
// sub-items, states and their notifications, columns (kept with the header
// control that shows them), sorting and searching.
#include "Platform/Gui/detail/ListViewHost.h"
#include "Platform/Gui/ListOrder.h"

#include <iterator>
#include <numeric>

namespace qel::gui::detail {

// Gives the window's own state, or null when it has none, as after WM_NCDESTROY released it. Code
// that sends a notification calls this again afterwards and compares the answer with the state it
// holds, since the parent's handler may have destroyed the list.
ListViewState* ListState(HWND hwnd) { return StateOf<ListViewState>(hwnd); }
// Read from the window on each call, not cached, so that a style changed while the list lives
// (LVM_SETVIEW does so) counts at once.
DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }
bool IsReport(HWND hwnd) { return (Style(hwnd) & LVS_TYPEMASK) == LVS_REPORT; }

namespace {

// Characters in the buffer that ItemDisplay lends the parent for LVN_GETDISPINFO, the terminator
// included. A parent that answers with a pointer of its own is not bound by it.
constexpr int kDispTextMax = 1024;

// ------------------------------------------------------------- notifications
LRESULT NotifyListView(HWND hwnd, UINT code, int item, int subItem, UINT changed, UINT newState, UINT oldState,
    LPARAM lParam)
{
    // The answer is the parent's, which matters for LVN_ITEMCHANGING and LVN_DELETEALLITEMS. The
    // handler runs before this returns and may change rows or destroy the list, so callers must
    // not go on with references to items they took before the call.
    NMLISTVIEW nm{};
    nm.iItem = item;
    nm.iSubItem = subItem;
    nm.uChanged = changed;
    nm.uNewState = newState;
    nm.uOldState = oldState;
    nm.lParam = lParam;
    return SendNotify(hwnd, code, &nm.hdr);
}

LPARAM ItemParam(const ListViewState& s, int item)
{
    // An owner-data list holds no item data, so its notifications carry 0, as do those for an
    // index that is not a row.
    return !s.ownerData && s.Valid(item) ? s.items[static_cast<std::size_t>(item)].lParam : 0;
}

// The state the control stores for an item.
UINT StoredState(const ListViewState& s, int item)
{
    // Owner data has no items to hold bits, so the state is put together from the set of selected
    // indexes and the single focus index. In the other case the index must be valid, as nothing
    // checks it here.
    if (s.ownerData)
        return (s.odSelected.count(item) ? LVIS_SELECTED : 0u) | (s.odFocus == item ? LVIS_FOCUSED : 0u);
    return s.items[static_cast<std::size_t>(item)].state;
}

// The bare write beneath ChangeState: it sends no notification and repaints nothing. The state
// given replaces the whole of the old one, so callers merge in the bits they mean to keep.
void StoreState(ListViewState& s, int item, UINT state)
{
    if (s.ownerData) {
        if (state & LVIS_SELECTED)
            s.odSelected.insert(item);
        else
            s.odSelected.erase(item);
        // Clearing the focus bit of a row that does not have the focus must leave the focus where
        // it is, hence the comparison before odFocus is reset.
        if (state & LVIS_FOCUSED)
            s.odFocus = item;
        else if (s.odFocus == item)
            s.odFocus = -1;
        return;
    }
    s.items[static_cast<std::size_t>(item)].state = state;
}

// The bits of a state change the control keeps (owner data: selection and
// focus; otherwise all but those the parent keeps through the callback mask).
UINT KeptBits(const ListViewState& s)
{
    // With a callback mask of LVIS_CUT, for example, a change keeps every bit but the cut one,
    // which stays the parent's to answer for.
    return s.ownerData ? (LVIS_SELECTED | LVIS_FOCUSED) : ~s.callbackMask;
}

void ShiftIndexesAfterInsert(ListViewState& s, int index)
{
    // An insertion at 2 turns an index of 2 into 3 and leaves 1 alone. An unset index (-1) is
    // below any insertion point and so stays unset.
    for (int* i : {&s.mark, &s.hot, &s.pressItem, &s.editItem, &s.editPendingItem})
        if (*i >= index)
            ++*i;
}

void ShiftIndexesAfterDelete(ListViewState& s, int index)
{
    // A deletion at 2 turns 3 into 2 and unsets an index of 2 itself, since the row it named is
    // gone. A further index kept in the state must join this list and the one in
    // ShiftIndexesAfterInsert, or it will name the wrong row.
    for (int* i : {&s.mark, &s.hot, &s.pressItem, &s.editItem, &s.editPendingItem}) {
        if (*i == index)
            *i = -1;
        else if (*i > index)
            --*i;
    }
}

void AfterCountChange(HWND hwnd, ListViewState& s)
{
    // The last page stays full where it can: 100 rows at 10 a page allow a top of 90 at most, so a
    // top of 95 comes back to 90. A page counts as one row at least, so that in a very low window
    // the top still names a row.
    const int maxTop = std::max(0, s.Count() - std::max(1, RowsPerPage(hwnd, s)));
    s.top = std::clamp(s.top, 0, maxTop);
    UpdateScrollBars(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// An inserted row moves only the rows from it down, so only they are
// repainted (nothing when they are below the window); a row count never
// grows past the first row shown, so the top stays. The scroll bars wait for
// the end of the batch (FlushPendingScrollBars).
void AfterInsert(HWND hwnd, ListViewState& s, int index)
{
    RECT client;
    GetClientRect(hwnd, &client);
    // A row is at least a pixel high: rows further down than the window is
    // high are off it, without measuring the font.
    if (index >= s.top && index - s.top <= client.bottom - client.top) {
        const int page = RowsPerPage(hwnd, s);
        // The row at top + page is the one cut off by the lower edge, so it counts as shown. With
        // top 10 and a page of 5, an insertion at 15 repaints that strip and one at 16 repaints
        // nothing.
        if (index <= s.top + page) {
            const int y = HeaderHeight(hwnd, s) + (index - s.top) * RowHeight(hwnd, s);
            const RECT below{client.left, y, client.right, client.bottom};
            InvalidateRect(hwnd, &below, TRUE);
        }
    } else if (index < s.top) {
        // The top keeps its number while the rows from the insertion down move by one, so each row
        // shown now holds another item.
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    // The flag lets one posted message stand for a whole batch of inserts. ListViewProc does the
    // pending work when that message comes, or sooner if a message arrives that is not about
    // single rows.
    if (!s.barsPending) {
        s.barsPending = true;
        PostMessage(hwnd, PendingScrollBarsMessage(), 0, 0);
    }
}

// ------------------------------------------------------------------ items
int InsertItem(HWND hwnd, ListViewState& s, const LVITEM* in)
{
    // Rows are made by their label alone; sub-items are filled in afterwards through SetItem. An
    // owner-data list changes its count through LVM_SETITEMCOUNT instead.
    if (in == nullptr || s.ownerData || in->iSubItem != 0)
        return -1;
    LvItem item;
    if (in->mask & LVIF_TEXT)
        StoreItemText(item, in->pszText);
    if (in->mask & LVIF_IMAGE)
        item.image = in->iImage;
    if (in->mask & LVIF_PARAM)
        item.lParam = in->lParam;
    // Bits in the callback mask are the parent's to keep, so they are not stored even when given
    // here.
    if (in->mask & LVIF_STATE)
        item.state = in->state & in->stateMask & ~s.callbackMask;
    if (in->mask & LVIF_INDENT)
        item.indent = in->iIndent;
    // A row of a check-box list needs a state image to show a box: 1 is the unchecked one. A row
    // that came with a state image keeps it.
    if ((s.exStyle & LVS_EX_CHECKBOXES) && (item.state & LVIS_STATEIMAGEMASK) == 0)
        item.state |= INDEXTOSTATEIMAGEMASK(1);
    // An index past the end appends and a negative one inserts at the start: with 5 rows, 100
    // becomes 5. A sorted list replaces the result below.
    int index = std::clamp(in->iItem, 0, s.Count());
    const DWORD style = Style(hwnd);
    if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
        // Sorted lists place the item by its text, after its equals.
        const bool descending = (style & LVS_SORTDESCENDING) != 0;
        index = 0;
        // In ascending order, "b" put into "a", "b", "b", "c" passes both equals and stops at "c",
        // so it lands at 3. The scan is linear and takes the present rows to be in order already.
        while (index < s.Count()) {
            const int c = s.items[static_cast<std::size_t>(index)].text.CompareNoCase(item.text);
            if (descending ? c < 0 : c > 0)
                break;
            ++index;
        }
    }
    // The focus belongs to one row, so the others lose it before the new one goes in. They are
    // changed directly, with no LVN_ITEMCHANGING or LVN_ITEMCHANGED.
    if (item.state & LVIS_FOCUSED)
        for (LvItem& other : s.items)
            other.state &= ~LVIS_FOCUSED;
    if ((item.state & LVIS_SELECTED) && (style & LVS_SINGLESEL))
        for (LvItem& other : s.items)
            other.state &= ~LVIS_SELECTED;
    // Copied first because the item is moved into the list on the next line, while the
    // notification still needs its data.
    const LPARAM lParam = item.lParam;
    s.items.insert(s.items.begin() + index, std::move(item));
    ShiftIndexesAfterInsert(s, index);
    AfterInsert(hwnd, s, index);
    // Sent once the row is in place and the kept indexes are shifted, so that a handler sees a
    // consistent list. The state is not touched after it, as the handler may destroy the window.
    NotifyListView(hwnd, LVN_INSERTITEM, index, 0, 0, 0, 0, lParam);
    return index;
}

BOOL DeleteItem(HWND hwnd, ListViewState& s, int index)
{
    // While DeleteAllItems announces the rows one by one, a handler that deletes a row gets FALSE;
    // otherwise the indexes still to be announced would shift under that loop.
    if (!s.Valid(index) || s.deletingAll)
        return FALSE;
    // A label edit must not outlive its row. Ending it can reach the parent, hence the second look
    // at the window's state and at the index.
    if (s.edit && s.editItem == index) {
        CancelEdit(hwnd, s, true);
        if (ListState(hwnd) != &s || !s.Valid(index))
            return FALSE;
    }
    // The row is still there during the notification, so its handler can read the item and free
    // what its data points to.
    NotifyListView(hwnd, LVN_DELETEITEM, index, 0, 0, 0, 0, ItemParam(s, index));
    // The handler may have destroyed the list or deleted rows itself, in which case this index no
    // longer names a row to erase.
    if (ListState(hwnd) != &s || !s.Valid(index))
        return FALSE;
    if (s.ownerData) {
        // The parent holds the rows; only the count and kept states move.
        --s.odCount;
        // The set is rebuilt, as its elements cannot be changed in place: after deleting row 5,
        // {2, 5, 7} becomes {2, 6}.
        std::set<int> selected;
        for (int i : s.odSelected)
            if (i != index)
                selected.insert(i > index ? i - 1 : i);
        s.odSelected = std::move(selected);
        if (s.odFocus == index)
            s.odFocus = -1;
        else if (s.odFocus > index)
            --s.odFocus;
    } else {
        s.items.erase(s.items.begin() + index);
    }
    // Runs after the erase and before AfterCountChange, so that the marks and the scroll range
    // both fit the new count when the window is next drawn.
    ShiftIndexesAfterDelete(s, index);
    AfterCountChange(hwnd, s);
    return TRUE;
}

BOOL DeleteAllItems(HWND hwnd, ListViewState& s)
{
    // A handler of LVN_DELETEITEM that asks to clear the list again is refused, as the outer call
    // is already doing it.
    if (s.deletingAll)
        return FALSE;
    if (s.edit) {
        CancelEdit(hwnd, s, true);
        if (ListState(hwnd) != &s)
            return FALSE;
    }
    if (s.Count() > 0) {
        // A non-zero answer asks for no LVN_DELETEITEM per row; owner data
        // has no rows to announce.
        const LRESULT quiet = NotifyListView(hwnd, LVN_DELETEALLITEMS, -1, 0, 0, 0, 0, 0);
        if (ListState(hwnd) != &s)
            return FALSE;
        if (!quiet && !s.ownerData) {
            // Makes DeleteItem and DeleteAllItems refuse while the loop runs, so that neither can
            // shift or remove the rows being announced.
            s.deletingAll = true;
            // The rows stay while they are announced, so that handlers may
            // read them (GetItemData of the row being deleted).
            for (int i = 0; ListState(hwnd) == &s && i < s.Count(); ++i)
                NotifyListView(hwnd, LVN_DELETEITEM, i, 0, 0, 0, 0, ItemParam(s, i));
            // When the state went away during the loop there is no flag left to reset, so this
            // check has to come before the write below it.
            if (ListState(hwnd) != &s)
                return FALSE;
            s.deletingAll = false;
        }
    }
    // From here on nothing is announced. Both ways of keeping rows are reset, whichever the list
    // uses, and each index that named a row is unset before the scroll bars are worked out again.
    s.items.clear();
    s.odCount = 0;
    s.odSelected.clear();
    s.odFocus = -1;
    s.top = 0;
    s.mark = s.hot = s.pressItem = s.editItem = s.editPendingItem = -1;
    s.press = ListViewState::Press::None;
    AfterCountChange(hwnd, s);
    return TRUE;
}

// Sub-item fields (text and image) of LVM_SETITEM.
BOOL SetSubItem(HWND hwnd, ListViewState& s, const LVITEM& in)
{
    LvItem& item = s.items[static_cast<std::size_t>(in.iItem)];
    // The label is sub-item 0 and is kept in the item itself, so sub-item 1 is subs[0]. A row's
    // subs grow only as far as needed: setting sub-item 3 of a bare row makes three entries, the
    // first two unset.
    const std::size_t k = static_cast<std::size_t>(in.iSubItem - 1);
    if (item.subs.size() <= k)
        item.subs.resize(k + 1);
    LvSubItem& sub = item.subs[k];
    if (in.mask & LVIF_TEXT) {
        StoreItemText(sub, in.pszText);
        // Sets an empty text apart from one never given: for the latter ItemDisplay asks the
        // parent.
        sub.textSet = true;
    }
    if (in.mask & LVIF_IMAGE)
        sub.image = in.iImage;
    InvalidateItem(hwnd, s, in.iItem);
    return TRUE;
}

BOOL SetItem(HWND hwnd, ListViewState& s, const LVITEM* in)
{
    // A list without columns still has labels, so sub-item 0 is accepted even when the column
    // count is 0. With three columns the sub-items run from 0 to 2.
    if (in == nullptr || !s.Valid(in->iItem) || in->iSubItem < 0 || in->iSubItem >= std::max(1, s.ColumnCount()))
        return FALSE;
    const int index = in->iItem;
    if (s.ownerData) {
        // The parent holds everything but the kept states.
        if (in->mask & LVIF_STATE)
            return ChangeState(hwnd, index, in->state, in->stateMask) ? TRUE : FALSE;
        // Text and images belong to the parent here, so setting them stores nothing. The row is
        // repainted, which makes the control ask for them again.
        InvalidateItem(hwnd, s, index);
        return TRUE;
    }
    // Sub-items take a path of their own without LVN_ITEMCHANGING or LVN_ITEMCHANGED, and only
    // their text and image are set; a state given along with them is not applied.
    if (in->iSubItem > 0)
        return SetSubItem(hwnd, s, *in);
    LvItem& item = s.items[static_cast<std::size_t>(index)];
    UINT changed = 0;
    // Text counts as changed when its characters differ or when it turns from stored text into
    // callback text or back. Fields set to the value they already have send no notification.
    if ((in->mask & LVIF_TEXT)
        && (item.textCallback != IsCallbackText(in->pszText) || item.text != TextOrEmpty(in->pszText)))
        changed |= LVIF_TEXT;
    if ((in->mask & LVIF_IMAGE) && item.image != in->iImage)
        changed |= LVIF_IMAGE;
    if ((in->mask & LVIF_PARAM) && item.lParam != in->lParam)
        changed |= LVIF_PARAM;
    if ((in->mask & LVIF_INDENT) && item.indent != in->iIndent)
        changed |= LVIF_INDENT;
    if (changed) {
        const LPARAM lParam = item.lParam;
        // A refusal ends the whole call: a state given in the same LVITEM is not applied either.
        if (NotifyListView(hwnd, LVN_ITEMCHANGING, index, 0, changed, 0, 0, lParam))
            return FALSE;
        if (ListState(hwnd) != &s || !s.Valid(index))
            return FALSE;
        // Fetched anew because the handler may have inserted or deleted rows. That can move the
        // vector's contents, which would leave the earlier reference pointing at freed memory.
        LvItem& again = s.items[static_cast<std::size_t>(index)];
        if (changed & LVIF_TEXT)
            StoreItemText(again, in->pszText);
        if (changed & LVIF_IMAGE)
            again.image = in->iImage;
        if (changed & LVIF_PARAM)
            again.lParam = in->lParam;
        if (changed & LVIF_INDENT)
            again.indent = in->iIndent;
        InvalidateItem(hwnd, s, index);
        // Carries the item data as it is after the change, whereas LVN_ITEMCHANGING above carried
        // the old data.
        NotifyListView(hwnd, LVN_ITEMCHANGED, index, 0, changed, 0, 0, again.lParam);
        if (ListState(hwnd) != &s)
            return FALSE;
    }
    // State comes last and goes through ChangeState, which sends its own pair of notifications. A
    // call that sets both text and state can thus send two pairs.
    if (in->mask & LVIF_STATE)
        return ChangeState(hwnd, index, in->state, in->stateMask) ? TRUE : FALSE;
    return TRUE;
}

BOOL GetItem(HWND hwnd, ListViewState& s, LVITEM* out)
{
    if (out == nullptr || !s.Valid(out->iItem) || out->iSubItem < 0)
        return FALSE;
    // State is left out here and read by ItemState below, since its callback rule differs: it
    // depends on a mask for the whole list, not on a marker in the item.
    const UINT wanted = out->mask & (LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_INDENT);
    if (wanted) {
        const LvDisplay d = ItemDisplay(hwnd, s, out->iItem, out->iSubItem, wanted);
        // ItemDisplay may have asked the parent, whose handler can delete the row or the list. The
        // values in d are a copy and would outlast that, but the row they describe would not.
        if (ListState(hwnd) != &s || !s.Valid(out->iItem))
            return FALSE;
        if (wanted & LVIF_TEXT)
            CopyTextOut(d.text, out->pszText, out->cchTextMax);
        if (wanted & LVIF_IMAGE)
            out->iImage = d.image;
        if (wanted & LVIF_PARAM)
            out->lParam = d.lParam;
        if (wanted & LVIF_INDENT)
            out->iIndent = d.indent;
    }
    if (out->mask & LVIF_STATE)
        out->state = ItemState(hwnd, s, out->iItem, out->stateMask);
    return TRUE;
}

// ------------------------------------------------------------------ sorting
// The items moved into `order` (the index of the item that comes first,
// then second ...), which names every item once; the indexes the control
// keeps follow their items. Each cycle of the order is walked once, every
// item moved once within the list's own room.
void PlaceInOrder(HWND hwnd, ListViewState& s, const int* order)
{
    // For items A B C D and the order {2, 0, 1, 3} the result is C A B D. A is held aside, slot 0
    // takes C, slot 2 takes B and slot 1 takes the held A; D already stands in its place. The
    // order must have been checked by the caller: an index named twice or out of range would break
    // the walk.
    const int n = s.Count();
    int* const kept[] = {&s.mark, &s.hot, &s.editPendingItem};
    int placedAt[] = {-1, -1, -1};
    // The new places are worked out while the kept indexes still have their old values. If the
    // mark is 2 and order[0] is 2, the mark's item comes to stand at 0.
    for (int i = 0; i < n; ++i)
        for (std::size_t k = 0; k < std::size(kept); ++k)
            if (*kept[k] == order[i])
                placedAt[k] = i;
    std::vector<bool> placed(static_cast<std::size_t>(n), false);
    for (int start = 0; start < n; ++start) {
        if (placed[static_cast<std::size_t>(start)])
            continue;
        placed[static_cast<std::size_t>(start)] = true;
        if (order[start] == start)
            continue;
        // Lifting the first item out frees one slot. Each step fills the free slot and frees the
        // next, until the cycle comes back to its start and the held item closes it.
        LvItem held = std::move(s.items[static_cast<std::size_t>(start)]);
        for (int at = start;;) {
            placed[static_cast<std::size_t>(at)] = true;
            const int from = order[at];
            if (from == start) {
                s.items[static_cast<std::size_t>(at)] = std::move(held);
                break;
            }
            s.items[static_cast<std::size_t>(at)] = std::move(s.items[static_cast<std::size_t>(from)]);
            at = from;
        }
    }
    // An unset index stays -1, and a mark or hot item set to something past the last row is left
    // as it is, since no item moved for it.
    for (std::size_t k = 0; k < std::size(kept); ++k)
        if (*kept[k] >= 0 && *kept[k] < n)
            *kept[k] = placedAt[k];
    // The pressed row is dropped rather than followed to its new place, unlike the three indexes
    // above.
    s.pressItem = -1;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Whether the list's items may be put in another order now (an edit in
// progress is cancelled first).
bool MayReorder(HWND hwnd, ListViewState& s)
{
    // The sorting flag is set while a comparison runs, so a comparison that asks for another sort
    // or reorder is turned down instead of moving rows under the first one.
    if (s.ownerData || s.sorting)
        return false;
    if (s.edit) {
        CancelEdit(hwnd, s, true);
        if (ListState(hwnd) != &s)
            return false;
    }
    return true;
}

BOOL SortItems(HWND hwnd, ListViewState& s, PFNLVCOMPARE compare, LPARAM sortParam, bool byIndex)
{
    // The comparison is tested first, so a call without one fails before MayReorder can cancel the
    // user's label edit.
    if (compare == nullptr || !MayReorder(hwnd, s))
        return FALSE;
    const int n = s.Count();
    // The keys are copied out before the first comparison. The caller's function may send messages
    // to the list while it runs, and the keys it is given must not change with the items.
    std::vector<LPARAM> keys(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        keys[static_cast<std::size_t>(i)] = byIndex ? static_cast<LPARAM>(i) : s.items[static_cast<std::size_t>(i)].lParam;
    // Only positions are sorted: with data {30, 10, 20} and a comparison by value the order
    // becomes {1, 2, 0}, which PlaceInOrder then applies to the items.
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    s.sorting = true;
    // Indexes given to SortItemsEx comparators name the rows as they were
    // when the sort began: the rows move only once it is over.
    RobustSort(order, [&](int a, int b) {
        return compare(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)], sortParam);
    });
    // The comparison is the caller's code and may have destroyed the list, so the state is looked
    // up before the sorting flag in it is reset.
    if (ListState(hwnd) != &s)
        return FALSE;
    s.sorting = false;
    if (s.Count() != n)
        return FALSE; // the comparison changed the rows: leave them
    PlaceInOrder(hwnd, s, order.data());
    return TRUE;
}

int CopyItemData(const ListViewState& s, const LVQELITEMSDATA* read)
{
    if (read == nullptr || s.ownerData || read->first < 0 || read->count <= 0 || read->data == nullptr)
        return 0;
    // With 98 items, reading 10 from 95 gives 3. When the first one asked for lies past the end, n
    // is zero or negative: the loop does not run and the answer becomes 0.
    const int n = std::min(read->count, s.Count() - read->first);
    for (int i = 0; i < n; ++i)
        read->data[i] = s.items[static_cast<std::size_t>(read->first + i)].lParam;
    return std::max(n, 0);
}

BOOL ReorderItems(HWND hwnd, ListViewState& s, int count, const int* given)
{
    // MayReorder comes last because it cancels an edit in progress, which a wrong count or a
    // missing array should not cost the user. An empty list accepts a null array.
    if (count != s.Count() || (count > 0 && given == nullptr) || !MayReorder(hwnd, s))
        return FALSE;
    // There are as many entries as rows, so when each is in range and none repeats, each row is
    // named exactly once: {0, 2, 2} fails at its third entry. The whole array is checked before
    // the first item moves, so a refusal leaves the order as it was.
    std::vector<bool> named(static_cast<std::size_t>(count), false);
    for (int i = 0; i < count; ++i) {
        const int from = given[i];
        if (from < 0 || from >= count || named[static_cast<std::size_t>(from)])
            return FALSE;
        named[static_cast<std::size_t>(from)] = true;
    }
    PlaceInOrder(hwnd, s, given);
    return TRUE;
}

// ------------------------------------------------------------------ columns
// A column made or set at index 0 is left-aligned, whatever it asked for;
// a column that becomes the first because the one before it was deleted
// keeps its alignment, as in Windows.
int FirstColumnFormat(int column, int fmt) { return column == 0 ? fmt & ~LVCFMT_JUSTIFYMASK : fmt; }

UINT HeaderFormat(int fmt)
{
    // Left alignment needs no case of its own, as HDF_LEFT is zero. The flags not translated here
    // stay in the column's own format, which GetColumn gives back.
    UINT hdf = HDF_STRING;
    switch (fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: hdf |= HDF_RIGHT; break;
    case LVCFMT_CENTER: hdf |= HDF_CENTER; break;
    default: break;
    }
    if (fmt & LVCFMT_IMAGE)
        hdf |= HDF_IMAGE;
    if (fmt & LVCFMT_BITMAP_ON_RIGHT)
        hdf |= HDF_BITMAP_ON_RIGHT;
    if (fmt & LVCFMT_FIXED_WIDTH)
        hdf |= HDF_FIXEDWIDTH;
    return hdf;
}

void ColumnToHeader(int column, const LVCOLUMN& in, int fmt, HDITEM& hdi)
{
    // The format is put in for both callers. SetColumn takes it out again when its caller gave
    // none, while a new column needs one in any case.
    hdi.mask = HDI_FORMAT;
    hdi.fmt = static_cast<int>(HeaderFormat(fmt));
    if (in.mask & LVCF_TEXT) {
        hdi.mask |= HDI_TEXT;
        hdi.pszText = in.pszText;
    }
    if (in.mask & LVCF_WIDTH) {
        hdi.mask |= HDI_WIDTH;
        // A negative width becomes 0, so the LVSCW_ values are not understood here, only in
        // SetColumnWidth.
        hdi.cxy = std::max(0, in.cx);
    }
    if (in.mask & LVCF_IMAGE) {
        hdi.mask |= HDI_IMAGE;
        hdi.iImage = in.iImage;
    }
    if (in.mask & LVCF_ORDER) {
        hdi.mask |= HDI_ORDER;
        hdi.iOrder = in.iOrder;
    }
}

int InsertColumn(HWND hwnd, ListViewState& s, int index, const LVCOLUMN* in)
{
    if (in == nullptr || s.header == nullptr)
        return -1;
    // An index past the last column appends. The clamped value is used from here on, for the
    // alignment rule, the default sub-item and the rows' data alike, and it is the one returned.
    index = std::clamp(index, 0, s.ColumnCount());
    LvColumn column;
    column.fmt = FirstColumnFormat(index, (in->mask & LVCF_FMT) ? in->fmt : LVCFMT_LEFT);
    column.subItem = (in->mask & LVCF_SUBITEM) ? in->iSubItem : index;
    column.image = (in->mask & LVCF_IMAGE) ? in->iImage : 0;
    column.cxMin = (in->mask & LVCF_MINWIDTH) ? in->cxMin : 0;
    HDITEM hdi{};
    ColumnToHeader(index, *in, column.fmt, hdi);
    if ((in->mask & LVCF_WIDTH) == 0) {
        // No width given: wide enough for the title.
        HDC hdc = GetDC(hwnd);
        const HGDIOBJ old = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(ControlFont(hwnd)));
        hdi.mask |= HDI_WIDTH;
        hdi.cxy = TextWidth(hdc, TextOrEmpty(in->pszText)) + 12;
        // The font must leave the device context before that is released, so the previous one is
        // selected back first.
        SelectObject(hdc, old);
        ReleaseDC(hwnd, hdc);
    }
    if ((hdi.mask & HDI_TEXT) == 0) {
        hdi.mask |= HDI_TEXT;
        hdi.pszText = const_cast<LPTSTR>(_T(""));
    }
    s.columns.insert(s.columns.begin() + index, column);
    // Sub-item data stays with its column.
    for (LvItem& item : s.items) {
        // The new column is already counted, so more than one means that there was a column
        // before. In that case the old label moves to sub-item 1: label "A" with subs {"x"}
        // becomes an empty label with {"A", "x"}. The first column of a list that already has rows
        // takes their labels as they are.
        if (index == 0 && s.ColumnCount() > 1) {
            item.subs.insert(item.subs.begin(), LvSubItem{item.text, item.textCallback, true, I_IMAGENONE});
            item.text.Empty();
            item.textCallback = false;
        } else if (index > 0 && item.subs.size() >= static_cast<std::size_t>(index)) {
            // For a column at 2, an empty entry goes in at subs[1] and the later ones move up. A
            // row with fewer entries needs nothing, as an entry it lacks reads as unset.
            item.subs.insert(item.subs.begin() + (index - 1), LvSubItem{});
        }
    }
    // The header holds the width, order and title, and the list holds the rest, so both must get
    // the column at the same index or later messages would address different columns.
    SendMessage(s.header, HDM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hdi));
    if (ListState(hwnd) != &s)
        return -1;
    UpdateScrollBars(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return index;
}

BOOL DeleteColumn(HWND hwnd, ListViewState& s, int index)
{
    if (index < 0 || index >= s.ColumnCount())
        return FALSE;
    s.columns.erase(s.columns.begin() + index);
    for (LvItem& item : s.items) {
        if (index == 0) {
            // The next column's data becomes the items' labels.
            if (!item.subs.empty()) {
                // With label "A" and subs {"x", "y"}, deleting column 0 leaves label "x" and subs
                // {"y"}. The callback marker moves with the text, so a text the parent supplies is
                // still asked for.
                item.text = item.subs.front().text;
                item.textCallback = item.subs.front().textCallback;
                item.subs.erase(item.subs.begin());
            } else {
                item.text.Empty();
                item.textCallback = false;
            }
        } else if (item.subs.size() >= static_cast<std::size_t>(index)) {
            // Column 2 has its data in subs[1]. A row that was never filled that far has nothing
            // to take out.
            item.subs.erase(item.subs.begin() + (index - 1));
        }
    }
    SendMessage(s.header, HDM_DELETEITEM, static_cast<WPARAM>(index), 0);
    // The column was deleted even if the list went away meanwhile, so the answer stays TRUE; only
    // the redrawing is skipped.
    if (ListState(hwnd) != &s)
        return TRUE;
    UpdateScrollBars(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

BOOL SetColumn(HWND hwnd, ListViewState& s, int index, const LVCOLUMN* in)
{
    if (in == nullptr || index < 0 || index >= s.ColumnCount())
        return FALSE;
    LvColumn& column = s.columns[static_cast<std::size_t>(index)];
    if (in->mask & LVCF_FMT)
        column.fmt = FirstColumnFormat(index, in->fmt);
    if (in->mask & LVCF_SUBITEM)
        column.subItem = in->iSubItem;
    if (in->mask & LVCF_IMAGE)
        column.image = in->iImage;
    if (in->mask & LVCF_MINWIDTH)
        column.cxMin = in->cxMin;
    HDITEM hdi{};
    ColumnToHeader(index, *in, column.fmt, hdi);
    // Without this, a call that sets just the title or the width would also push a format to the
    // header that its caller never gave.
    if ((in->mask & LVCF_FMT) == 0)
        hdi.mask &= ~HDI_FORMAT;
    const BOOL ok = static_cast<BOOL>(SendMessage(s.header, HDM_SETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hdi)));
    if (ListState(hwnd) == &s)
        InvalidateRect(hwnd, nullptr, TRUE);
    return ok;
}

BOOL GetColumn(HWND hwnd, ListViewState& s, int index, LVCOLUMN* out)
{
    if (out == nullptr || index < 0 || index >= s.ColumnCount())
        return FALSE;
    const LvColumn& column = s.columns[static_cast<std::size_t>(index)];
    HDITEM hdi{};
    // Width and display order live in the header, where the user can change them by dragging, so
    // they are asked for each time rather than kept a second time here. A wanted title is written
    // by the header straight into the caller's buffer.
    hdi.mask = HDI_WIDTH | HDI_ORDER;
    if (out->mask & LVCF_TEXT) {
        hdi.mask |= HDI_TEXT;
        hdi.pszText = out->pszText;
        hdi.cchTextMax = out->cchTextMax;
    }
    if (!SendMessage(s.header, HDM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hdi)))
        return FALSE;
    if (out->mask & LVCF_FMT)
        out->fmt = column.fmt;
    if (out->mask & LVCF_WIDTH)
        out->cx = hdi.cxy;
    if (out->mask & LVCF_SUBITEM)
        out->iSubItem = column.subItem;
    if (out->mask & LVCF_IMAGE)
        out->iImage = column.image;
    if (out->mask & LVCF_ORDER)
        out->iOrder = hdi.iOrder;
    if (out->mask & LVCF_MINWIDTH)
        out->cxMin = column.cxMin;
    (void)hwnd;
    return TRUE;
}

BOOL SetColumnWidth(HWND hwnd, ListViewState& s, int index, int cx)
{
    if (index < 0 || index >= s.ColumnCount())
        return FALSE;
    // The automatic widths are negative values with a meaning, so they must be turned into pixels
    // before the lower bound of 0 is applied below.
    if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER)
        cx = AutoColumnWidth(hwnd, s, index, cx == LVSCW_AUTOSIZE_USEHEADER);
    HDITEM hdi{};
    hdi.mask = HDI_WIDTH;
    hdi.cxy = std::max(0, cx);
    return static_cast<BOOL>(SendMessage(s.header, HDM_SETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hdi)));
}

void CreateHeader(HWND hwnd, ListViewState& s)
{
    const DWORD style = Style(hwnd);
    // Created with no size and not visible; Layout, which WM_CREATE calls next, has the header to
    // work with from then on.
    DWORD headerStyle = WS_CHILD | HDS_HORZ | HDS_FULLDRAG;
    if ((style & LVS_NOSORTHEADER) == 0)
        headerStyle |= HDS_BUTTONS;
    s.header = CreateWindowEx(0, WC_HEADER, nullptr, headerStyle, 0, 0, 0, 0, hwnd, nullptr, nullptr, nullptr);
    // The list can go on without a header, which is why other code tests the handle before it
    // sends to it.
    if (s.header == nullptr)
        return;
    SendMessage(s.header, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont(hwnd)), FALSE);
    const HWND list = hwnd;
    // The handler captures the window, not the state: it may be called at a time when the state is
    // gone, and the lookup then makes it do nothing.
    SetHeaderChangeHandler(s.header, [list] {
        if (ListViewState* again = ListState(list)) {
            UpdateScrollBars(list, *again);
            InvalidateRect(list, nullptr, TRUE);
        }
    });
}

void SetExtendedStyle(HWND hwnd, ListViewState& s, DWORD mask, DWORD style)
{
    // Afterwards s.exStyle is the new style and the returned value the old one. The comparison of
    // the two below finds the moment when check boxes are turned on.
    const DWORD old = SetMaskedExStyle(s.exStyle, mask, style);
    if (s.header) {
        LONG_PTR hs = GetWindowLongPtr(s.header, GWL_STYLE);
        hs = (s.exStyle & LVS_EX_HEADERDRAGDROP) ? (hs | HDS_DRAGDROP) : (hs & ~static_cast<LONG_PTR>(HDS_DRAGDROP));
        SetWindowLongPtr(s.header, GWL_STYLE, hs);
    }
    // Rows that were there before get the unchecked image 1, as InsertItem gives later ones, while
    // a state image already set is kept. Turning the style off removes no images, so turning it on
    // again finds the earlier checks.
    if ((s.exStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES))
        for (LvItem& item : s.items)
            if ((item.state & LVIS_STATEIMAGEMASK) == 0)
                item.state |= INDEXTOSTATEIMAGEMASK(1);
    Layout(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT SetImageList(HWND hwnd, ListViewState& s, int which, HIMAGELIST list)
{
    HIMAGELIST* slot = which == LVSIL_NORMAL ? &s.imageNormal : which == LVSIL_SMALL ? &s.imageSmall
        : which == LVSIL_STATE                ? &s.imageState
                                              : nullptr;
    // An unknown kind changes nothing and answers 0, which is also the answer when no list was set
    // before.
    if (slot == nullptr)
        return 0;
    const HIMAGELIST old = *slot;
    *slot = list;
    // The header shows its images from the small list, so it has to be told as well.
    if (which == LVSIL_SMALL && s.header)
        SendMessage(s.header, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list));
    Layout(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    // The control keeps only the handle. The previous list goes back to the caller, and nothing is
    // destroyed here.
    return reinterpret_cast<LRESULT>(old);
}

LRESULT Destroy(HWND hwnd, ListViewState& s)
{
    // The edit is closed while the rows still exist. The state is then looked up again before the
    // rows are deleted, because the parent is notified in both steps.
    if (s.edit)
        CancelEdit(hwnd, s, true);
    // The parent frees what its items' data hold on LVN_DELETEITEM.
    if (ListViewState* again = ListState(hwnd))
        DeleteAllItems(hwnd, *again);
    KillTimer(hwnd, kEditTimer);
    return DefWindowProc(hwnd, WM_DESTROY, 0, 0);
}

COLORREF Resolved(COLORREF color, int sysColor)
{
    // CLR_DEFAULT is resolved when the colour is used, not when it is set, so a list left at its
    // default follows a change of the system colours.
    return color == CLR_DEFAULT ? GetSysColor(sysColor) : color;
}

} // namespace

// ------------------------------------------------------------------ states
UINT ItemState(HWND hwnd, ListViewState& s, int item, UINT mask)
{
    if (!s.Valid(item))
        return 0;
    // Stored bits that the callback mask covers are ignored, even if they were set before the mask
    // was.
    UINT state = StoredState(s, item) & ~s.callbackMask;
    if (s.ownerData)
        state &= LVIS_SELECTED | LVIS_FOCUSED;
    // With a callback mask of LVIS_CUT and a question for LVIS_SELECTED | LVIS_CUT, just LVIS_CUT
    // is asked of the parent. Selection and focus of an owner-data list are left out, as the
    // control keeps those itself.
    const UINT asked = s.callbackMask & mask & ~(s.ownerData ? (LVIS_SELECTED | LVIS_FOCUSED) : 0u);
    if (asked) {
        NMLVDISPINFO di{};
        di.item.mask = LVIF_STATE;
        di.item.iItem = item;
        di.item.stateMask = asked;
        di.item.lParam = ItemParam(s, item);
        SendNotify(hwnd, LVN_GETDISPINFO, &di.hdr);
        // Bits the parent set without being asked are dropped, so it cannot override a state that
        // the control keeps. The list state is not used after the notification, which may have
        // ended it.
        state |= di.item.state & asked;
    }
    return state & mask;
}

// The one place where a single row's state changes with its notifications: others let go first,
// then the change is offered, stored and announced. It takes the window rather than the state
// because each of these steps can run the parent's code, after which the state pointer has to be
// fetched anew. False means refused, no such row, or the list gone.
bool ChangeState(HWND hwnd, int item, UINT state, UINT mask)
{
    ListViewState* s = ListState(hwnd);
    if (s == nullptr || !s->Valid(item))
        return false;
    mask &= KeptBits(*s);
    const UINT old = StoredState(*s, item);
    // Bits outside the mask keep their value: a focused row (1) given LVIS_SELECTED (2) with a
    // mask of 2 becomes 3.
    const UINT next = (old & ~mask) | (state & mask);
    // Setting what is already there succeeds without a word to the parent. The recursive calls
    // below end through this as well.
    if (next == old)
        return true;
    // One selected item in LVS_SINGLESEL, one focused item always: the
    // others let go first.
    if ((next & LVIS_SELECTED) && !(old & LVIS_SELECTED) && (Style(hwnd) & LVS_SINGLESEL)) {
        // The search goes on from the row just handled. The state is fetched again after each one,
        // as the recursive call sends two notifications.
        for (int other = NextItem(hwnd, *s, -1, LVNI_SELECTED); other >= 0;
             other = NextItem(hwnd, *s, other, LVNI_SELECTED)) {
            if (other != item && !ChangeState(hwnd, other, 0, LVIS_SELECTED))
                break;
            if ((s = ListState(hwnd)) == nullptr || !s->Valid(item))
                return false;
        }
    }
    if ((next & LVIS_FOCUSED) && !(old & LVIS_FOCUSED)) {
        const int focused = FocusedItem(*s);
        if (focused >= 0 && focused != item) {
            ChangeState(hwnd, focused, 0, LVIS_FOCUSED);
            if ((s = ListState(hwnd)) == nullptr || !s->Valid(item))
                return false;
        }
    }
    // Read again because the handlers called for the other rows may have changed this one in the
    // meantime. If they already brought it to the wanted state, nothing is left to announce.
    const UINT before = StoredState(*s, item);
    const UINT after = (before & ~mask) | (state & mask);
    if (after == before)
        return true;
    if (NotifyListView(hwnd, LVN_ITEMCHANGING, item, 0, LVIF_STATE, after, before, ItemParam(*s, item)))
        return false;
    if ((s = ListState(hwnd)) == nullptr || !s->Valid(item))
        return false;
    // Merged with the state as it is now, not set to the value announced, so that bits outside the
    // mask which the LVN_ITEMCHANGING handler changed are not undone.
    StoreState(*s, item, (StoredState(*s, item) & ~mask) | (state & mask));
    InvalidateItem(hwnd, *s, item);
    NotifyListView(hwnd, LVN_ITEMCHANGED, item, 0, LVIF_STATE, after, before, ItemParam(*s, item));
    return ListState(hwnd) != nullptr;
}

bool ChangeAllStates(HWND hwnd, UINT state, UINT mask)
{
    ListViewState* s = ListState(hwnd);
    if (s == nullptr)
        return false;
    // Focus belongs to one item, and a single-selection list selects one.
    mask &= ~static_cast<UINT>(LVIS_FOCUSED) | ((state & LVIS_FOCUSED) ? 0u : static_cast<UINT>(LVIS_FOCUSED));
    // Selecting each row in turn would leave just the last one selected here, so that bit is taken
    // out of the mask. Clearing the selection of the whole list still works, as the state then
    // lacks the bit.
    if ((state & LVIS_SELECTED) && (Style(hwnd) & LVS_SINGLESEL))
        mask &= ~static_cast<UINT>(LVIS_SELECTED);
    // Nothing left to change counts as success, for instance a request to focus every row and
    // nothing else.
    if (mask == 0)
        return true;
    if (s->ownerData) {
        mask &= LVIS_SELECTED | LVIS_FOCUSED;
        if (mask == 0 || s->odCount == 0)
            return true;
        // An owner-data list may have a very large count, so the whole change is offered once with
        // item -1 instead of row by row, and one refusal stops all of it.
        if (NotifyListView(hwnd, LVN_ITEMCHANGING, -1, 0, LVIF_STATE, state & mask, 0, 0))
            return false;
        if ((s = ListState(hwnd)) == nullptr)
            return false;
        if (mask & LVIS_SELECTED) {
            s->odSelected.clear();
            // The indexes come in ascending order, so the end of the set is the right hint for
            // each and the insertion needs no search.
            if (state & LVIS_SELECTED)
                for (int i = 0; i < s->odCount; ++i)
                    s->odSelected.insert(s->odSelected.end(), i);
        }
        if ((mask & LVIS_FOCUSED) && !(state & LVIS_FOCUSED))
            s->odFocus = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
        NotifyListView(hwnd, LVN_ITEMCHANGED, -1, 0, LVIF_STATE, state & mask, 0, 0);
        return ListState(hwnd) != nullptr;
    }
    bool all = true;
    // The state and the count are read anew on each turn, since ChangeState runs the parent's
    // handlers. Rows that already have the wanted bits are skipped. ChangeState stands before the
    // && so that one refusal is remembered in the result but does not keep the later rows from
    // being changed.
    for (int i = 0; (s = ListState(hwnd)) != nullptr && i < s->Count(); ++i)
        if (((StoredState(*s, i) ^ state) & mask & KeptBits(*s)) != 0)
            all = ChangeState(hwnd, i, state, mask) && all;
    return all && s != nullptr;
}

int FocusedItem(const ListViewState& s)
{
    if (s.ownerData)
        return s.odFocus;
    // At most one row has the bit, so the first one found is the answer. The search goes through
    // the stored bits and does not ask the parent.
    for (int i = 0; i < s.Count(); ++i)
        if (s.items[static_cast<std::size_t>(i)].state & LVIS_FOCUSED)
            return i;
    return -1;
}

int SelectedCount(const ListViewState& s)
{
    if (s.ownerData)
        return static_cast<int>(s.odSelected.size());
    // Counted on each call rather than kept as a total, so the code that writes item states
    // directly, as InsertItem does, has no counter to keep in step.
    int n = 0;
    for (const LvItem& item : s.items)
        n += (item.state & LVIS_SELECTED) != 0;
    return n;
}

int NextItem(HWND hwnd, ListViewState& s, int start, UINT flags)
{
    const int n = s.Count();
    // The start row itself is never a match. With no state flag given, nothing is wanted and the
    // neighbouring row matches, so flags of 0 from -1 give row 0. With several flags a row must
    // have all of those states.
    UINT want = 0;
    if (flags & LVNI_SELECTED)
        want |= LVIS_SELECTED;
    if (flags & LVNI_FOCUSED)
        want |= LVIS_FOCUSED;
    if (flags & LVNI_CUT)
        want |= LVIS_CUT;
    if (flags & LVNI_DROPHILITED)
        want |= LVIS_DROPHILITED;
    if (flags & (LVNI_TOLEFT | LVNI_TORIGHT))
        return -1; // one column of rows
    const bool up = (flags & LVNI_ABOVE) != 0;
    // One row at most has the focus, so it is looked up and compared instead of searched for: with
    // the focus at 2 and a start of 4, searching down gives -1 and searching up gives 2.
    if (want == LVIS_FOCUSED) {
        const int focused = FocusedItem(s);
        return (up ? focused < start : focused > start) ? focused : -1;
    }
    if (s.ownerData && want == LVIS_SELECTED) {
        if (up) {
            // With {2, 5, 9} selected and a start of 5, going up finds 2 and going down finds 9.
            // Searching the set keeps this quick however many rows the list claims to have; a
            // negative start going up means from the end.
            auto it = s.odSelected.lower_bound(start < 0 ? n : start);
            return it == s.odSelected.begin() ? -1 : *std::prev(it);
        }
        auto it = s.odSelected.upper_bound(start);
        return it == s.odSelected.end() ? -1 : *it;
    }
    if (up) {
        // A start beyond the end is cut to the count, so the search begins at the last row.
        for (int i = std::min(start, n) - 1; i >= 0; --i)
            if ((ItemState(hwnd, s, i, want) & want) == want)
                return i;
        return -1;
    }
    for (int i = std::max(start + 1, 0); i < n; ++i)
        if ((ItemState(hwnd, s, i, want) & want) == want)
            return i;
    return -1;
}

// ---------------------------------------------------------------- display
LvDisplay ItemDisplay(HWND hwnd, ListViewState& s, int item, int subItem, UINT mask)
{
    LvDisplay d;
    if (!s.Valid(item))
        return d;
    UINT ask = 0;
    if (s.ownerData) {
        // Nothing is stored for these rows, so whatever the caller wants is asked for. Item data
        // and indent belong to the row as a whole and are not asked for a sub-item.
        ask = mask & (LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_INDENT);
        if (subItem > 0)
            ask &= LVIF_TEXT | LVIF_IMAGE;
    } else {
        // Stored values are taken first, and the parent is asked only for what is both wanted and
        // marked as its own to supply.
        const LvItem& row = s.items[static_cast<std::size_t>(item)];
        d.lParam = row.lParam;
        d.indent = row.indent;
        if (subItem == 0) {
            d.text = row.text;
            d.image = row.image;
            if ((mask & LVIF_TEXT) && row.textCallback)
                ask |= LVIF_TEXT;
            if ((mask & LVIF_IMAGE) && row.image == I_IMAGECALLBACK)
                ask |= LVIF_IMAGE;
            if ((mask & LVIF_INDENT) && row.indent == I_INDENTCALLBACK)
                ask |= LVIF_INDENT;
        } else if (static_cast<std::size_t>(subItem - 1) < row.subs.size()) {
            const LvSubItem& sub = row.subs[static_cast<std::size_t>(subItem - 1)];
            d.text = sub.text;
            d.image = sub.image;
            // A text never set is asked for just like a callback text, so a parent may fill its
            // columns on demand without marking each of them.
            if ((mask & LVIF_TEXT) && (sub.textCallback || !sub.textSet))
                ask |= LVIF_TEXT;
            if ((mask & LVIF_IMAGE) && sub.image == I_IMAGECALLBACK)
                ask |= LVIF_IMAGE;
        } else if (mask & LVIF_TEXT) {
            // The row's entries end before this sub-item, which means the same as a text never
            // set.
            ask |= LVIF_TEXT;
        }
    }
    // The usual way out for a list that stores its own texts: no notification is sent per cell.
    if (ask == 0)
        return d;
    // Zero-filled, so a parent that ignores the question leaves an empty text.
    TCHAR buffer[kDispTextMax] = {};
    NMLVDISPINFO di{};
    di.item.mask = ask;
    di.item.iItem = item;
    di.item.iSubItem = subItem;
    di.item.pszText = buffer;
    di.item.cchTextMax = kDispTextMax;
    // What is already known goes along with the question. The parent can find its record through
    // the item data, and a field it leaves alone comes back unchanged.
    di.item.iImage = d.image;
    di.item.lParam = d.lParam;
    di.item.iIndent = d.indent;
    SendNotify(hwnd, LVN_GETDISPINFO, &di.hdr);
    // The parent may answer with a pointer of its own instead of filling
    // the buffer.
    if (ask & LVIF_TEXT) {
        // A parent that filled the buffer to its last character may have left out the terminator.
        // That is put in only for this buffer, never into memory of the parent's own.
        if (di.item.pszText == buffer)
            buffer[kDispTextMax - 1] = 0;
        // The text is copied at once, because the buffer ends with this call and a pointer from
        // the parent may not stay valid. No pointer, or the callback marker itself, gives an empty
        // text instead of being read as one.
        d.text = di.item.pszText && !IsCallbackText(di.item.pszText) ? CString(di.item.pszText) : CString();
    }
    if (ask & LVIF_IMAGE)
        d.image = di.item.iImage;
    if (ask & LVIF_PARAM)
        d.lParam = di.item.lParam;
    if (ask & LVIF_INDENT)
        d.indent = di.item.iIndent;
    // LVIF_DI_SETITEM: keep the answer instead of asking again.
    if ((di.item.mask & LVIF_DI_SETITEM) && ListState(hwnd) == &s && !s.ownerData && s.Valid(item)) {
        // Looked up anew, since the handler may have added or removed rows and so moved the one
        // read above.
        LvItem& row = s.items[static_cast<std::size_t>(item)];
        if (subItem == 0) {
            if (ask & LVIF_TEXT) {
                row.text = d.text;
                row.textCallback = false;
            }
            if (ask & LVIF_IMAGE)
                row.image = d.image;
        } else if (static_cast<std::size_t>(subItem - 1) < row.subs.size()) {
            LvSubItem& sub = row.subs[static_cast<std::size_t>(subItem - 1)];
            if (ask & LVIF_TEXT) {
                sub.text = d.text;
                sub.textCallback = false;
            }
            if (ask & LVIF_IMAGE)
                sub.image = d.image;
        }
    }
    return d;
}

bool SetItemText(HWND hwnd, int item, int subItem, LPCTSTR text)
{
    // Takes the same way as LVM_SETITEM, so a label set here sends the same notifications and can
    // be refused by the parent.
    ListViewState* s = ListState(hwnd);
    if (s == nullptr)
        return false;
    LVITEM lvi{};
    lvi.mask = LVIF_TEXT;
    lvi.iItem = item;
    lvi.iSubItem = subItem;
    lvi.pszText = const_cast<LPTSTR>(text);
    return SetItem(hwnd, *s, &lvi) != FALSE;
}

int FindItem(HWND hwnd, ListViewState& s, int start, const LVFINDINFO& find)
{
    if (s.ownerData) {
        NMLVFINDITEM nm{};
        // The start is the row before the first candidate, while the notification wants the first
        // candidate itself: -1 becomes 0.
        nm.iStart = start + 1;
        nm.lvfi = find;
        const LRESULT found = SendNotify(hwnd, LVN_ODFINDITEM, &nm.hdr);
        ListViewState* again = ListState(hwnd);
        // The answer is the parent's and is used as an index, so it has to be a row: with 100
        // rows, an answer of 100 or -1 gives -1.
        return again && again->Valid(static_cast<int>(found)) ? static_cast<int>(found) : -1;
    }
    const int n = s.Count();
    const int begin = std::max(start + 1, 0);
    // Starting after the last row finds nothing, unless the search may wrap around to the top.
    if (n == 0 || (begin >= n && (find.flags & LVFI_WRAP) == 0))
        return -1;
    const CString wanted = TextOrEmpty(find.psz);
    // Both flags compare the beginning of the label: LVFI_SUBSTRING is handled as LVFI_PARTIAL and
    // does not look further into the text.
    const bool prefix = (find.flags & (LVFI_PARTIAL | LVFI_SUBSTRING)) != 0;
    // With 5 rows, a start of 3 and LVFI_WRAP, the rows are tried in the order 4, 0, 1, 2, 3, so
    // the start row comes last. Without the flag the search ends after row 4.
    for (int k = 0; k < n; ++k) {
        int i = begin + k;
        if (i >= n) {
            if ((find.flags & LVFI_WRAP) == 0)
                break;
            i -= n;
        }
        // Reading a label may ask the parent, so before each row the list and its count are
        // checked again.
        if (ListState(hwnd) != &s || i >= s.Count())
            return -1;
        // A search by item data compares nothing else; text flags given with it have no effect.
        if (find.flags & LVFI_PARAM) {
            if (s.items[static_cast<std::size_t>(i)].lParam == find.lParam)
                return i;
            continue;
        }
        if (find.flags & (LVFI_STRING | LVFI_PARTIAL | LVFI_SUBSTRING)) {
            const CString text = ItemDisplay(hwnd, s, i, 0, LVIF_TEXT).text;
            // Case is ignored in both forms: "Ap" finds "apple" as a beginning, but as a whole
            // text it finds only "ap" in any case.
            if (prefix ? text.Left(wanted.GetLength()).CompareNoCase(wanted) == 0 : text.CompareNoCase(wanted) == 0)
                return i;
        }
    }
    return -1;
}

// ------------------------------------------------------------ the procedure
// Messages about single rows, which a batch of inserts may send between its
// inserts without needing the scroll bars set.
namespace {
bool IsRowMessage(UINT msg)
{
    // A message belongs here only if its answer does not depend on the scroll bars or on the
    // layout that follows from them. Any other message, deletion included, has the pending work
    // done first.
    switch (msg) {
    case LVM_INSERTITEM:
    case LVM_GETITEMCOUNT:
    case LVM_GETITEM:
    case LVM_SETITEM:
    case LVM_GETITEMTEXT:
    case LVM_SETITEMTEXT:
    case LVM_GETITEMSTATE:
    case LVM_GETNEXTITEM:
    case LVM_GETSELECTEDCOUNT:
    case LVM_UPDATE:
    case LVM_REDRAWITEMS: return true;
    default: return false;
    }
}
} // namespace

LRESULT ListViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The state is made with the first message that needs it and lives until WM_NCDESTROY. The
    // owner-data flag is taken from the creation data at once, before any message about items can
    // come.
    if (msg == WM_NCCREATE) {
        ListViewState& s = CreateState<ListViewState>(hwnd);
        if (const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam))
            s.ownerData = (cs->style & LVS_OWNERDATA) != 0;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    ListViewState* s = ListState(hwnd);
    // Windows sends some messages before WM_NCCREATE, such as WM_GETMINMAXINFO, and this is also
    // where those that come after the state was released end up.
    if (s == nullptr)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    // Many of the messages carry a row or column in wParam. The cast makes -1 again of a -1 that
    // was passed as an unsigned value.
    const int index = static_cast<int>(wParam);
    // Done before the message is handled, so that scrolling, painting and hit tests see scroll
    // bars that fit the rows. It can resize the client area and so send messages back here, hence
    // the lookup after it.
    if (s->barsPending && !IsRowMessage(msg)) {
        FlushPendingScrollBars(hwnd, *s);
        if ((s = ListState(hwnd)) == nullptr)
            return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    // The work this message was posted for has been done just above, or earlier by another
    // message, so it has nothing left to do.
    if (msg == PendingScrollBarsMessage())
        return 0;
    switch (msg) {
    case WM_CREATE:
        s->ownerData = (Style(hwnd) & LVS_OWNERDATA) != 0;
        CreateHeader(hwnd, *s);
        // Creating the header sends notifications to this window and may have run other code, so
        // the state is looked up before the layout uses it.
        if ((s = ListState(hwnd)) != nullptr)
            Layout(hwnd, *s);
        return 0;
    case WM_DESTROY: return Destroy(hwnd, *s);
    case WM_NCDESTROY:
        // The pointer s is dead after this line, so the default handling below must use only the
        // message's own values.
        ReleaseState(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_ERASEBKGND: {
        const COLORREF bk = Resolved(s->bkColor, COLOR_WINDOW);
        // Without a background colour or a device context there is nothing to fill with, and the
        // default handling answers.
        if (bk == CLR_NONE || wParam == 0)
            return DefWindowProc(hwnd, msg, wParam, lParam);
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillSolid(reinterpret_cast<HDC>(wParam), rc, bk);
        return 1;
    }
    case WM_SETFONT:
        DefWindowProc(hwnd, msg, wParam, lParam);
        if (s->header)
            SendMessage(s->header, WM_SETFONT, wParam, lParam);
        // Row and header heights follow from the font, so the layout is redone in any case. The
        // repaint waits for the caller's wish in lParam, as WM_SETFONT defines it.
        if ((s = ListState(hwnd)) != nullptr) {
            Layout(hwnd, *s);
            if (lParam)
                InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case WM_SIZE:
    case WM_STYLECHANGED:
        Layout(hwnd, *s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        // Only the header's notifications are taken up here; those from another child window are
        // answered with 0.
        if (hdr && s->header && hdr->hwndFrom == s->header)
            return OnHeaderNotify(hwnd, *s, hdr);
        return 0;
    }
    case WM_VSCROLL:
    case WM_HSCROLL: return OnScroll(hwnd, *s, msg, wParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
    case WM_TIMER: return OnInput(hwnd, *s, msg, wParam, lParam);

    // --------------------------------------------------------- colours
    case LVM_GETBKCOLOR: return static_cast<LRESULT>(Resolved(s->bkColor, COLOR_WINDOW));
    case LVM_SETBKCOLOR:
        s->bkColor = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETTEXTCOLOR: return static_cast<LRESULT>(Resolved(s->textColor, COLOR_WINDOWTEXT));
    case LVM_SETTEXTCOLOR:
        s->textColor = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETTEXTBKCOLOR:
        // A text background left at its default follows the list's own background, not the system
        // colour directly, so setting the latter changes both.
        return static_cast<LRESULT>(s->textBkColor == CLR_DEFAULT ? Resolved(s->bkColor, COLOR_WINDOW) : s->textBkColor);
    case LVM_SETTEXTBKCOLOR:
        s->textBkColor = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;

    // --------------------------------------------------------- images
    case LVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(index == LVSIL_NORMAL ? s->imageNormal : index == LVSIL_SMALL ? s->imageSmall
                : index == LVSIL_STATE                          ? s->imageState
                                                                : nullptr);
    case LVM_SETIMAGELIST: return SetImageList(hwnd, *s, index, reinterpret_cast<HIMAGELIST>(lParam));

    // --------------------------------------------------------- styles
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return static_cast<LRESULT>(s->exStyle);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD old = s->exStyle;
        SetExtendedStyle(hwnd, *s, static_cast<DWORD>(wParam), static_cast<DWORD>(lParam));
        return static_cast<LRESULT>(old);
    }
    case LVM_GETVIEW: return static_cast<LRESULT>(Style(hwnd) & LVS_TYPEMASK);
    case LVM_SETVIEW: {
        // The views up to LV_VIEW_LIST have the same numbers as the LVS_ type bits, so the value
        // can be put into the style as it is. LV_VIEW_TILE, which comes after them, has no such
        // bits and is refused.
        if (wParam > LV_VIEW_LIST)
            return -1;
        const LONG_PTR style = (GetWindowLongPtr(hwnd, GWL_STYLE) & ~static_cast<LONG_PTR>(LVS_TYPEMASK))
            | static_cast<LONG_PTR>(wParam);
        SetWindowLongPtr(hwnd, GWL_STYLE, style);
        // Changing the style sends WM_STYLECHANGED back through this procedure, so the state is
        // fetched again before use.
        if ((s = ListState(hwnd)) != nullptr) {
            Layout(hwnd, *s);
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 1;
    }
    case LVM_GETCALLBACKMASK: return static_cast<LRESULT>(s->callbackMask);
    case LVM_SETCALLBACKMASK:
        s->callbackMask = static_cast<UINT>(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(s->header);

    // --------------------------------------------------------- items
    case LVM_GETITEMCOUNT: return s->Count();
    case LVM_SETITEMCOUNT:
        if (s->ownerData) {
            const int count = std::max(0, index);
            s->odCount = count;
            // Rows past the new end lose their selection: with {3, 8, 12} and a count of 10, {3,
            // 8} stays. Otherwise the selected count would include rows that no longer exist.
            for (auto it = s->odSelected.lower_bound(count); it != s->odSelected.end();)
                it = s->odSelected.erase(it);
            if (s->odFocus >= count)
                s->odFocus = -1;
            for (int* i : {&s->mark, &s->hot, &s->pressItem, &s->editItem, &s->editPendingItem})
                if (*i >= count)
                    *i = -1;
            AfterCountChange(hwnd, *s);
        } else if (index > 0) {
            // For a list that holds its items this is just a hint of how many will come: room is
            // reserved and the count stays the same.
            s->items.reserve(static_cast<std::size_t>(index));
        }
        return TRUE;
    case LVM_INSERTITEM: return InsertItem(hwnd, *s, reinterpret_cast<const LVITEM*>(lParam));
    case LVM_DELETEITEM: return DeleteItem(hwnd, *s, index);
    case LVM_DELETEALLITEMS: return DeleteAllItems(hwnd, *s);
    case LVM_GETITEM: return GetItem(hwnd, *s, reinterpret_cast<LVITEM*>(lParam));
    case LVM_SETITEM: return SetItem(hwnd, *s, reinterpret_cast<const LVITEM*>(lParam));
    case LVM_GETITEMTEXT: {
        auto* item = reinterpret_cast<LVITEM*>(lParam);
        if (item == nullptr || !s->Valid(index))
            return 0;
        // The row is the one in wParam; the iItem in the structure is not read, and the same holds
        // for setting the text below.
        const CString text = ItemDisplay(hwnd, *s, index, item->iSubItem, LVIF_TEXT).text;
        return CopyTextOut(text, item->pszText, item->cchTextMax);
    }
    case LVM_SETITEMTEXT: {
        auto* item = reinterpret_cast<LVITEM*>(lParam);
        if (item == nullptr)
            return FALSE;
        LVITEM lvi{};
        lvi.mask = LVIF_TEXT;
        lvi.iItem = index;
        lvi.iSubItem = item->iSubItem;
        lvi.pszText = item->pszText;
        return SetItem(hwnd, *s, &lvi);
    }
    case LVM_GETITEMSTATE: return ItemState(hwnd, *s, index, static_cast<UINT>(lParam));
    case LVM_SETITEMSTATE: {
        const auto* item = reinterpret_cast<const LVITEM*>(lParam);
        if (item == nullptr)
            return FALSE;
        if (index == -1)
            return ChangeAllStates(hwnd, item->state, item->stateMask) ? TRUE : FALSE;
        return ChangeState(hwnd, index, item->state, item->stateMask) ? TRUE : FALSE;
    }
    case LVM_GETNEXTITEM: return NextItem(hwnd, *s, index, static_cast<UINT>(LOWORD(lParam)));
    case LVM_GETSELECTEDCOUNT: return SelectedCount(*s);
    case LVM_GETSELECTIONMARK: return s->mark;
    case LVM_SETSELECTIONMARK: {
        const int old = s->mark;
        // Stored as given, without a check against the count, so code that uses the mark has to
        // cope with a value that is not a row.
        s->mark = static_cast<int>(lParam);
        return old;
    }
    case LVM_GETHOTITEM: return s->hot;
    case LVM_SETHOTITEM: {
        const int old = s->hot;
        s->hot = index;
        return old;
    }
    case LVM_GETHOVERTIME: return static_cast<LRESULT>(s->hoverTime);
    case LVM_SETHOVERTIME: {
        const DWORD old = s->hoverTime;
        s->hoverTime = static_cast<DWORD>(lParam);
        return static_cast<LRESULT>(old);
    }
    case LVM_FINDITEM: {
        const auto* find = reinterpret_cast<const LVFINDINFO*>(lParam);
        return find ? FindItem(hwnd, *s, index, *find) : -1;
    }
    case LVM_SORTITEMS:
        return SortItems(hwnd, *s, reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam), false);
    case LVM_SORTITEMSEX:
        return SortItems(hwnd, *s, reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam), true);
    case LVM_QEL_REORDERITEMS:
        return ReorderItems(hwnd, *s, static_cast<int>(wParam), reinterpret_cast<const int*>(lParam));
    case LVM_QEL_GETITEMSDATA:
        return CopyItemData(*s, reinterpret_cast<const LVQELITEMSDATA*>(lParam));
    case LVM_REDRAWITEMS: {
        const int last = static_cast<int>(lParam);
        // Rows off the window need no repaint, so the range is cut to those shown, the one cut off
        // at the bottom included. With top 10 and a page of 5, a request for 0 to 99999 touches
        // just 10 to 15.
        for (int i = std::max(index, s->top); i <= last && i < s->top + RowsPerPage(hwnd, *s) + 1; ++i)
            InvalidateItem(hwnd, *s, i);
        return TRUE;
    }
    case LVM_UPDATE: InvalidateItem(hwnd, *s, index); return TRUE;
    case LVM_ARRANGE: return TRUE;

    // --------------------------------------------------------- geometry
    case LVM_GETITEMRECT: {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        // The caller puts the wanted part (an LVIR_ code) into rc->left. It is passed by value, so
        // the function can write its result over the same rectangle.
        return rc && ItemRect(hwnd, *s, index, rc->left, rc) ? TRUE : FALSE;
    }
    case LVM_GETSUBITEMRECT: {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        // Two inputs arrive in the rectangle to be filled: the sub-item in top and the wanted area
        // in left.
        return rc && SubItemRect(hwnd, *s, index, rc->top, rc->left, rc) ? TRUE : FALSE;
    }
    case LVM_GETITEMPOSITION: {
        auto* pt = reinterpret_cast<POINT*>(lParam);
        RECT rc;
        if (pt == nullptr || !ItemRect(hwnd, *s, index, LVIR_BOUNDS, &rc))
            return FALSE;
        *pt = POINT{rc.left, rc.top};
        return TRUE;
    }
    case LVM_SETITEMPOSITION:
    case LVM_SETITEMPOSITION32: return FALSE; // rows have no positions of their own
    case LVM_GETVIEWRECT: {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        // The rectangle covers all rows and is moved by the horizontal scroll alone: 200 pixels of
        // columns scrolled by 30 give a left of -30 and a right of 170.
        if (rc == nullptr)
            return FALSE;
        *rc = RECT{-s->scrollX, 0, TotalWidth(*s) - s->scrollX, s->Count() * RowHeight(hwnd, *s)};
        return TRUE;
    }
    case LVM_GETORIGIN: {
        if (auto* pt = reinterpret_cast<POINT*>(lParam))
            *pt = POINT{0, 0};
        return FALSE; // report view has no origin
    }
    case LVM_APPROXIMATEVIEWRECT: {
        const int count = index < 0 ? s->Count() : index;
        const int width = TotalWidth(*s);
        const int height = HeaderHeight(hwnd, *s) + count * RowHeight(hwnd, *s);
        // Width and height share one 32-bit answer, 16 bits each. A larger value is cut to 65535
        // so that it does not wrap: 5000 rows of 20 pixels would be 100000.
        return MAKELONG(std::min(width, 0xFFFF), std::min(height, 0xFFFF));
    }
    case LVM_GETITEMSPACING: return MAKELONG(TotalWidth(*s), RowHeight(hwnd, *s));
    case LVM_SETICONSPACING: {
        const DWORD old = s->iconSpacing;
        s->iconSpacing = static_cast<DWORD>(lParam);
        return static_cast<LRESULT>(old);
    }
    case LVM_GETSTRINGWIDTH: {
        HDC hdc = GetDC(hwnd);
        const HGDIOBJ old = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(ControlFont(hwnd)));
        const int width = TextWidth(hdc, TextOrEmpty(reinterpret_cast<LPCTSTR>(lParam)));
        SelectObject(hdc, old);
        ReleaseDC(hwnd, hdc);
        return width;
    }
    case LVM_GETTOPINDEX: return s->Count() ? s->top : 0;
    case LVM_GETCOUNTPERPAGE: return RowsPerPage(hwnd, *s);
    case LVM_ISITEMVISIBLE: {
        if (!s->Valid(index) || index < s->top)
            return FALSE;
        // A page holds at most one row a pixel of the client's height: an
        // item further down needs no row height.
        RECT client{};
        GetClientRect(hwnd, &client);
        if (index - s->top > client.bottom - client.top)
            return FALSE;
        // The extra row is the one partly shown at the bottom, which counts as visible.
        return index < s->top + RowsPerPage(hwnd, *s) + 1;
    }
    case LVM_HITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        return info ? HitTest(hwnd, *s, *info, false) : -1;
    }
    case LVM_SUBITEMHITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        return info ? HitTest(hwnd, *s, *info, true) : -1;
    }
    case LVM_ENSUREVISIBLE: return EnsureVisible(hwnd, *s, index, LOWORD(lParam) != 0) ? TRUE : FALSE;
    case LVM_SCROLL: {
        const int dx = static_cast<int>(static_cast<INT_PTR>(wParam));
        const int dy = static_cast<int>(lParam);
        // With rows of 20 pixels, a dy of 29 scrolls one row and 30 scrolls two. Integer division
        // cuts towards zero, so a negative dy is rounded as a positive one and then negated: -30
        // gives -2.
        const int row = RowHeight(hwnd, *s);
        // Rows scroll whole: dy rounds to the nearest number of rows.
        const int rows = dy >= 0 ? (dy + row / 2) / row : -((-dy + row / 2) / row);
        ScrollTo(hwnd, *s, s->top + rows, s->scrollX + dx);
        return TRUE;
    }
    case LVM_CREATEDRAGIMAGE:
        return reinterpret_cast<LRESULT>(CreateDragImage(hwnd, *s, index, reinterpret_cast<POINT*>(lParam)));

    // --------------------------------------------------------- columns
    case LVM_INSERTCOLUMN: return InsertColumn(hwnd, *s, index, reinterpret_cast<const LVCOLUMN*>(lParam));
    case LVM_DELETECOLUMN: return DeleteColumn(hwnd, *s, index);
    case LVM_GETCOLUMN: return GetColumn(hwnd, *s, index, reinterpret_cast<LVCOLUMN*>(lParam));
    case LVM_SETCOLUMN: return SetColumn(hwnd, *s, index, reinterpret_cast<const LVCOLUMN*>(lParam));
    case LVM_GETCOLUMNWIDTH: return index >= 0 && index < s->ColumnCount() ? ColumnWidth(*s, index) : 0;
    // The width comes in the low 16 bits. Reading them as signed makes -1 again of 0xFFFF, so the
    // LVSCW_ values survive the trip.
    case LVM_SETCOLUMNWIDTH: return SetColumnWidth(hwnd, *s, index, static_cast<short>(LOWORD(lParam)));
    case LVM_GETCOLUMNORDERARRAY:
        // The display order is kept in the header alone, so both order messages are handed on to
        // it with their count and array unchanged.
        return s->header ? SendMessage(s->header, HDM_GETORDERARRAY, wParam, lParam) : FALSE;
    case LVM_SETCOLUMNORDERARRAY:
        return s->header ? SendMessage(s->header, HDM_SETORDERARRAY, wParam, lParam) : FALSE;

    // --------------------------------------------------------- editing
    case LVM_EDITLABEL: return reinterpret_cast<LRESULT>(EditLabel(hwnd, index));
    case LVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(s->edit);
    case LVM_CANCELEDITLABEL:
        // Cancelling when there is no edit is not an error: the answer is TRUE either way.
        if (s->edit)
            CancelEdit(hwnd, *s, true);
        return TRUE;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace qel::gui::detail
