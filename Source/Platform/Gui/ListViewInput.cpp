// The list view's input: clicks and their selection rules, drags, keyboard
// navigation and type-ahead, scrolling, the header's notifications, and
// label editing.
#include "Platform/Gui/detail/ListViewHost.h"

namespace qel::gui::detail {
namespace {

constexpr DWORD kTypeAheadPause = 1000; // ms after which typing starts a new search

// GetKeyState reports a held key in the high bit of its result and the toggle state in the low
// bit, so masking with 0x8000 leaves only "held". It reflects the keyboard as of the message being
// handled, not this very instant.
bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

UINT KeyFlags()
{
    return (Down(VK_SHIFT) ? LVKF_SHIFT : 0u) | (Down(VK_CONTROL) ? LVKF_CONTROL : 0u) | (Down(VK_MENU) ? LVKF_ALT : 0u);
}

// Sends an activation notification for a client point and returns the parent's answer, which
// callers use to decide on their default action. The point is hit-tested afresh here, so rows
// changed by earlier notifications are seen as they are now. Off any item, iItem is -1, iSubItem
// is 0 and the state fields stay zero.
LRESULT NotifyActivate(HWND hwnd, UINT code, POINT pt)
{
    NMITEMACTIVATE nm{};
    ListViewState* s = ListState(hwnd);
    LVHITTESTINFO hit{};
    hit.pt = pt;
    nm.iItem = s ? HitTest(hwnd, *s, hit, true) : -1;
    nm.iSubItem = nm.iItem >= 0 ? hit.iSubItem : 0;
    nm.ptAction = pt;
    nm.uKeyFlags = KeyFlags();
    if (s && nm.iItem >= 0) {
        nm.uNewState = nm.uOldState = ItemState(hwnd, *s, nm.iItem, LVIS_SELECTED | LVIS_FOCUSED);
        // A virtual list keeps no items to read lParam from, so the field stays 0 for it.
        if (!s->ownerData)
            nm.lParam = s->items[static_cast<std::size_t>(nm.iItem)].lParam;
    }
    return SendNotify(hwnd, code, &nm.hdr);
}

bool MultiSelect(HWND hwnd) { return (Style(hwnd) & LVS_SINGLESEL) == 0; }

// Deselects every other item, then selects and focuses item.
void SelectOnly(HWND hwnd, int item)
{
    ListViewState* s = ListState(hwnd);
    if (s == nullptr)
        return;
    if (s->ownerData) {
        // The item itself does not count as another. With {3} selected and item 3, 1 > 1 is false
        // and nothing is cleared; with {3, 5}, 2 > 1 clears everything and the call at the end
        // selects 3 again.
        const bool others = SelectedCount(*s) > (s->odSelected.count(item) ? 1 : 0);
        if (others && !ChangeAllStates(hwnd, 0, LVIS_SELECTED))
            return;
    } else {
        // A state change notifies the parent, whose handler may destroy the list, so the state is
        // looked up again before the search goes on. The search resumes after the row just
        // handled, so a row that stays selected is not met twice.
        for (int other = NextItem(hwnd, *s, -1, LVNI_SELECTED); other >= 0;) {
            if (other != item)
                ChangeState(hwnd, other, 0, LVIS_SELECTED);
            if ((s = ListState(hwnd)) == nullptr)
                return;
            other = NextItem(hwnd, *s, other, LVNI_SELECTED);
        }
    }
    // An item of -1 just clears the selection. The mark, the fixed end of a later Shift selection,
    // moves only when the change is reported as made and the list still exists.
    if (item >= 0 && ChangeState(hwnd, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED))
        if ((s = ListState(hwnd)) != nullptr)
            s->mark = item;
}

// Shift selection: the items from the mark to item, no others; item focused.
void SelectRange(HWND hwnd, int item)
{
    ListViewState* s = ListState(hwnd);
    if (s == nullptr || !s->Valid(item))
        return;
    // Without a valid mark the focused item is the fixed end, and with no focus either, max turns
    // -1 into row 0. With mark 7 and item 3 the range runs from 3 to 7.
    int anchor = s->Valid(s->mark) ? s->mark : std::max(0, FocusedItem(*s));
    const int from = std::min(anchor, item);
    const int to = std::max(anchor, item);
    if (s->ownerData) {
        // One notification for the whole range.
        s->odSelected.clear();
        for (int i = from; i <= to; ++i)
            s->odSelected.insert(s->odSelected.end(), i);
        InvalidateRect(hwnd, nullptr, TRUE);
        NMLVODSTATECHANGE nm{};
        nm.iFrom = from;
        nm.iTo = to;
        nm.uNewState = LVIS_SELECTED;
        nm.uOldState = 0;
        SendNotify(hwnd, LVN_ODSTATECHANGED, &nm.hdr);
    } else {
        // Rows outside the range are let go before the range is selected; rows inside it that are
        // already selected are left alone.
        for (int other = NextItem(hwnd, *s, -1, LVNI_SELECTED); other >= 0;) {
            if (other < from || other > to)
                ChangeState(hwnd, other, 0, LVIS_SELECTED);
            if ((s = ListState(hwnd)) == nullptr)
                return;
            other = NextItem(hwnd, *s, other, LVNI_SELECTED);
        }
        for (int i = from; i <= to; ++i) {
            ChangeState(hwnd, i, LVIS_SELECTED, LVIS_SELECTED);
            // A handler may delete rows while the range is being selected; once the last index no
            // longer exists, the loop gives up and leaves focus and mark as they are.
            if ((s = ListState(hwnd)) == nullptr || to >= s->Count())
                return;
        }
    }
    ChangeState(hwnd, item, LVIS_FOCUSED, LVIS_FOCUSED);
    // The mark stays at the fixed end, not at the item just reached, so repeated Shift selections
    // pivot on the same row: from mark 3, reaching 7 selects 3 to 7, and then reaching 1 selects 1
    // to 3.
    if ((s = ListState(hwnd)) != nullptr)
        s->mark = anchor;
}

void ToggleCheck(HWND hwnd, ListViewState& s, int item)
{
    // The state image index sits in the bits from 12 up: 1 is unchecked, 2 is checked. An index of
    // 2 becomes 1; anything else, including 0 for no image yet, becomes 2.
    const UINT image = (ItemState(hwnd, s, item, LVIS_STATEIMAGEMASK) >> 12) == 2 ? 1u : 2u;
    ChangeState(hwnd, item, INDEXTOSTATEIMAGEMASK(image), LVIS_STATEIMAGEMASK);
}

// The selection a press makes (button down, or the second press of a
// double click).
void PressSelect(HWND hwnd, ListViewState& s, int item, UINT flags, WPARAM keys, bool right, bool* deferred)
{
    *deferred = false;
    const bool shift = (keys & MK_SHIFT) != 0;
    const bool ctrl = (keys & MK_CONTROL) != 0;
    // A press on empty space clears the selection, except with Shift or Ctrl held, where the user
    // is still building one.
    if (item < 0) {
        if (!shift && !ctrl)
            ChangeAllStates(hwnd, 0, LVIS_SELECTED);
        return;
    }
    // A left press on the check box toggles it and leaves selection and focus alone. A right press
    // there is treated like one anywhere else on the row.
    if (!right && (flags & LVHT_ONITEMSTATEICON) && (s.exStyle & LVS_EX_CHECKBOXES)) {
        ToggleCheck(hwnd, s, item);
        return;
    }
    const bool selected = (ItemState(hwnd, s, item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    // A right press on a selected item only moves the focus, so a context menu that follows still
    // applies to the whole selection. On an unselected item it selects that item alone.
    if (right) {
        if (!selected)
            SelectOnly(hwnd, item);
        else
            ChangeState(hwnd, item, LVIS_FOCUSED, LVIS_FOCUSED);
        return;
    }
    if (MultiSelect(hwnd) && ctrl) {
        // Ctrl flips this item's selection and focuses it in one change, leaving other rows alone.
        // The item also becomes the mark for the next Shift selection.
        ChangeState(hwnd, item, (selected ? 0u : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        if (ListViewState* again = ListState(hwnd))
            again->mark = item;
    } else if (MultiSelect(hwnd) && shift) {
        SelectRange(hwnd, item);
    } else if (selected && MultiSelect(hwnd) && SelectedCount(s) > 1) {
        // A press on one of several selected items may start a drag of them
        // all: the others let go at the release.
        ChangeState(hwnd, item, LVIS_FOCUSED, LVIS_FOCUSED);
        *deferred = true;
    } else {
        SelectOnly(hwnd, item);
    }
}

// Starts a click, drag or label edit. It settles focus and any running edit first, applies the
// selection, then records the press for OnMouseMove and OnButtonUp to finish. The state is fetched
// again after each step that can notify the parent, since a handler may destroy the list.
LRESULT OnButtonDown(HWND hwnd, ListViewState& s, UINT msg, WPARAM wParam, POINT pt)
{
    const bool right = msg == WM_RBUTTONDOWN || msg == WM_RBUTTONDBLCLK;
    const bool dbl = msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK;
    ListViewState* sp = TakeFocusOnPress<ListViewState>(hwnd);
    if (sp == nullptr)
        return 0;
    if (sp->edit) {
        // False means the edit is accepted, not dropped: clicking elsewhere in the list keeps the
        // text typed so far.
        CancelEdit(hwnd, *sp, false);
        if ((sp = ListState(hwnd)) == nullptr)
            return 0;
    }
    // Stops the edit timer an earlier click may have started. Without this, the second press of a
    // double click could be followed by a label edit.
    KillTimer(hwnd, kEditTimer);
    LVHITTESTINFO hit{};
    hit.pt = pt;
    const int item = HitTest(hwnd, *sp, hit, false);
    // A press on the label of the item that is already the only selected,
    // focused one edits it, unless a double click or a drag follows.
    const bool editable = !right && !dbl && item >= 0 && (Style(hwnd) & LVS_EDITLABELS)
        && (hit.flags & LVHT_ONITEMLABEL) && (wParam & (MK_SHIFT | MK_CONTROL)) == 0
        && ItemState(hwnd, *sp, item, LVIS_SELECTED | LVIS_FOCUSED) == (LVIS_SELECTED | LVIS_FOCUSED)
        && SelectedCount(*sp) == 1;
    // PressSelect runs after editable is worked out, because it changes the very selection that
    // test reads: after it, a first click on a row would look like a click on an already selected
    // one.
    bool deferred = false;
    PressSelect(hwnd, *sp, item, hit.flags, wParam, right, &deferred);
    if ((sp = ListState(hwnd)) == nullptr)
        return 0;
    // The second press of a double click records no press, so the release that follows is ignored
    // by OnButtonUp and sends no extra click. LVN_ITEMACTIVATE follows only a left double click on
    // an item, off its state icon, and only if the parent answered 0.
    if (dbl) {
        sp->editPending = false;
        const LRESULT answer = NotifyActivate(hwnd, right ? NM_RDBLCLK : NM_DBLCLK, pt);
        if (!right && answer == 0 && item >= 0 && ListState(hwnd) && !(hit.flags & LVHT_ONITEMSTATEICON))
            NotifyActivate(hwnd, LVN_ITEMACTIVATE, pt);
        return 0;
    }
    sp->press = right ? ListViewState::Press::Right : ListViewState::Press::Left;
    sp->pressItem = item;
    sp->pressPoint = pt;
    sp->editPending = editable;
    sp->editPendingItem = editable ? item : -1;
    sp->deferSelect = deferred;
    // Capture brings the moves and the release here even when the pointer leaves the list, so the
    // recorded press gets its end.
    SetCapture(hwnd);
    return 0;
}

LRESULT OnButtonUp(HWND hwnd, ListViewState& s, UINT msg, POINT pt)
{
    const bool right = msg == WM_RBUTTONUP;
    // A release without a press here (or after a drag) is no click, and a
    // right one brings no context menu.
    if (s.press != (right ? ListViewState::Press::Right : ListViewState::Press::Left))
        return 0;
    // The press is copied and cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back
    // into OnInput while this call is still running.
    const int item = s.pressItem;
    const POINT at = s.pressPoint;
    s.press = ListViewState::Press::None;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    ListViewState* sp = ListState(hwnd);
    if (sp == nullptr)
        return 0;
    // PressSelect put off this selection in case the press began a drag. No drag came, so the
    // click now reduces the selection to the pressed item, if that index still exists.
    if (sp->deferSelect) {
        sp->deferSelect = false;
        if (sp->Valid(item))
            SelectOnly(hwnd, item);
        if ((sp = ListState(hwnd)) == nullptr)
            return 0;
    }
    const bool edit = sp->editPending;
    // The click is reported at the point of the press, while the context menu below uses the point
    // of the release.
    const LRESULT answer = NotifyActivate(hwnd, right ? NM_RCLICK : NM_CLICK, at);
    if ((sp = ListState(hwnd)) == nullptr)
        return 0;
    if (right) {
        if (answer == 0) {
            POINT screen = pt;
            ClientToScreen(hwnd, &screen);
            // WM_CONTEXTMENU carries screen coordinates. It is sent only when the parent answered
            // 0 to NM_RCLICK, so a nonzero answer suppresses the menu.
            SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(screen.x, screen.y));
        }
        return 0;
    }
    // The edit waits for the double-click time, so a second press can still cancel it. editPending
    // is read again because a handler of the click notification may have caused it to be cleared.
    if (edit && sp->editPending)
        SetTimer(hwnd, kEditTimer, GetDoubleClickTime(), nullptr);
    return 0;
}

LRESULT OnMouseMove(HWND hwnd, ListViewState& s, POINT pt)
{
    if (s.press == ListViewState::Press::None)
        return 0;
    // Both distances must stay within the system's drag limits for the press to remain a click.
    // With limits of 4, a move of 4 pixels changes nothing and one of 5 on either axis begins the
    // drag.
    if (std::abs(pt.x - s.pressPoint.x) <= GetSystemMetrics(SM_CXDRAG)
        && std::abs(pt.y - s.pressPoint.y) <= GetSystemMetrics(SM_CYDRAG))
        return 0;
    const bool right = s.press == ListViewState::Press::Right;
    const int item = s.pressItem;
    const POINT at = s.pressPoint;
    // Clearing the press makes the coming release no click. Clearing deferSelect keeps all
    // selected items selected for the drag, and clearing editPending stops the label edit.
    s.press = ListViewState::Press::None;
    s.editPending = false;
    s.deferSelect = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    ListViewState* sp = ListState(hwnd);
    // A press on empty space has item -1 and ends here without a drag notification.
    if (sp == nullptr || !sp->Valid(item))
        return 0;
    NMLISTVIEW nm{};
    nm.iItem = item;
    nm.ptAction = at;
    if (!sp->ownerData)
        nm.lParam = sp->items[static_cast<std::size_t>(item)].lParam;
    SendNotify(hwnd, right ? LVN_BEGINRDRAG : LVN_BEGINDRAG, &nm.hdr);
    return 0;
}

// Moves the focus to target as the navigation keys do.
void MoveFocus(HWND hwnd, int target, bool shift, bool ctrl)
{
    ListViewState* s = ListState(hwnd);
    if (s == nullptr || !s->Valid(target))
        return;
    // In a multiple-selection list Ctrl moves the focus alone and Shift extends from the mark;
    // with both held, Ctrl wins. A single-selection list ignores both keys and selects the target.
    if (ctrl && MultiSelect(hwnd))
        ChangeState(hwnd, target, LVIS_FOCUSED, LVIS_FOCUSED);
    else if (shift && MultiSelect(hwnd))
        SelectRange(hwnd, target);
    else
        SelectOnly(hwnd, target);
    if ((s = ListState(hwnd)) != nullptr)
        EnsureVisible(hwnd, *s, target, false);
}

// The parent sees the key first through LVN_KEYDOWN; if its handler destroyed or replaced the
// list's state, the key is dropped. Navigation keys compute a target row for MoveFocus, the others
// act and return at once.
LRESULT OnKeyDown(HWND hwnd, ListViewState& s, WPARAM vk, LPARAM lParam)
{
    NMLVKEYDOWN nm{};
    nm.wVKey = static_cast<WORD>(vk);
    SendNotify(hwnd, LVN_KEYDOWN, &nm.hdr);
    ListViewState* sp = ListState(hwnd);
    if (sp == nullptr || sp != &s)
        return 0;
    const int n = s.Count();
    const int focus = FocusedItem(s);
    const int page = std::max(1, RowsPerPage(hwnd, s));
    const bool shift = Down(VK_SHIFT);
    const bool ctrl = Down(VK_CONTROL);
    int target = -1;
    switch (vk) {
    case VK_UP: target = focus < 0 ? 0 : std::max(0, focus - 1); break;
    case VK_DOWN: target = focus < 0 ? 0 : std::min(n - 1, focus + 1); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = n - 1; break;
    // Page Up goes to the first visible row, then a page less one row further. With top 20 and
    // pages of 10, focus 25 goes to 20, and the next press goes to 11. The shared row keeps some
    // context on screen.
    case VK_PRIOR: target = focus == s.top || focus < 0 ? std::max(0, s.top - (page - 1)) : s.top; break;
    case VK_NEXT: {
        // The mirror of Page Up, limited to the last row: with top 20, pages of 10 and 100 rows,
        // focus 25 goes to 29 and the next press to 38.
        const int bottom = std::min(n - 1, s.top + page - 1);
        target = focus == bottom ? std::min(n - 1, focus + page - 1) : bottom;
        break;
    }
    case VK_SPACE:
        if (focus >= 0 && (s.exStyle & LVS_EX_CHECKBOXES))
            ToggleCheck(hwnd, s, focus);
        else if (focus >= 0 && ctrl && MultiSelect(hwnd))
            ChangeState(hwnd, focus, (ItemState(hwnd, s, focus, LVIS_SELECTED) & LVIS_SELECTED) ? 0u : LVIS_SELECTED,
                LVIS_SELECTED);
        return 0;
    case VK_RETURN:
        // A nonzero answer to NM_RETURN suppresses the activation. State and row are checked again
        // because that handler may have removed either, and items is indexed below.
        if (SendSimpleNotify(hwnd, NM_RETURN) == 0 && ListState(hwnd) == &s && s.Valid(focus)) {
            NMITEMACTIVATE act{};
            act.iItem = focus;
            act.uKeyFlags = KeyFlags();
            act.lParam = s.ownerData ? 0 : s.items[static_cast<std::size_t>(focus)].lParam;
            SendNotify(hwnd, LVN_ITEMACTIVATE, &act.hdr);
        }
        return 0;
    case VK_F2:
        if (focus >= 0 && (Style(hwnd) & LVS_EDITLABELS))
            EditLabel(hwnd, focus);
        return 0;
    default: return DefWindowProc(hwnd, WM_KEYDOWN, vk, lParam); // the context menu keys among others
    }
    // An empty list reaches this with a target of 0 or -1, depending on the key; the test on n
    // stops both.
    if (n > 0 && target >= 0)
        MoveFocus(hwnd, target, shift, ctrl);
    return 0;
}

// Type-ahead: characters typed in quick succession build a prefix, and the next row whose text
// starts with it is selected. Control characters below 32 are ignored; Space, 32, is part of the
// search.
LRESULT OnChar(HWND hwnd, ListViewState& s, WPARAM ch)
{
    if (ch < 32 || s.Count() == 0)
        return 0;
    const DWORD now = GetTickCount();
    // The subtraction is unsigned, so it stays right when GetTickCount wraps around to 0.
    if (now - s.searchTime > kTypeAheadPause)
        s.search.Empty();
    s.searchTime = now;
    s.search += static_cast<TCHAR>(ch);
    // A first letter moves past the focused item; more letters keep it if
    // it still matches.
    const int focus = FocusedItem(s);
    // The search begins after the start index. With focus 5, the first letter starts at 5 and
    // tries 6 first; a second letter starts at 4 and tries 5 first. Below, max keeps the start at
    // -1 when nothing or row 0 has the focus.
    const int start = s.search.GetLength() == 1 ? focus : focus - 1;
    LVFINDINFO find{};
    find.flags = LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP;
    const CString search = s.search;
    find.psz = search.GetString();
    const int found = FindItem(hwnd, s, std::max(-1, start), find);
    if (found >= 0)
        MoveFocus(hwnd, found, false, false);
    return 0;
}

} // namespace

// -------------------------------------------------------------- scrolling
void ScrollTo(HWND hwnd, ListViewState& s, int top, int x)
{
    const RECT client = [&] {
        RECT rc;
        GetClientRect(hwnd, &rc);
        return rc;
    }();
    // Both offsets are limited so that the last page or the right edge is the furthest stop: 100
    // rows with 20 to a page allow a top of at most 80. When everything fits, the limit is 0.
    // Callers may therefore pass positions far out of range.
    const int page = std::max(1, RowsPerPage(hwnd, s));
    top = std::clamp(top, 0, std::max(0, s.Count() - page));
    x = std::clamp(x, 0, std::max(0, TotalWidth(s) - static_cast<int>(client.right - client.left)));
    if (top == s.top && x == s.scrollX)
        return;
    // An open label edit is accepted before the rows move, since its window would otherwise stay
    // where the row used to be. This runs only when something really scrolls.
    if (s.edit) {
        CancelEdit(hwnd, s, false);
        if (ListState(hwnd) != &s)
            return;
    }
    const bool moved = x != s.scrollX;
    s.top = top;
    s.scrollX = x;
    if (moved)
        Layout(hwnd, s);
    else
        UpdateScrollBars(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

bool EnsureVisible(HWND hwnd, ListViewState& s, int item, bool partialOk)
{
    if (!s.Valid(item))
        return false;
    const int page = std::max(1, RowsPerPage(hwnd, s));
    int top = s.top;
    // Scrolls no further than needed: a row above becomes the top row, a row below becomes the
    // last full one. With a page of 10 and top 0, item 15 gives a top of 6, showing rows 6 to 15.
    if (item < top) {
        top = item;
    } else if (item >= top + page) {
        // A row cut by the bottom edge counts as shown when partialOk.
        RECT client;
        GetClientRect(hwnd, &client);
        const int y = HeaderHeight(hwnd, s) + (item - top) * RowHeight(hwnd, s);
        if (!(partialOk && y < client.bottom))
            top = item - page + 1;
    }
    ScrollTo(hwnd, s, top, s.scrollX);
    return true;
}

LRESULT OnScroll(HWND hwnd, ListViewState& s, UINT msg, WPARAM wParam)
{
    const bool vertical = msg == WM_VSCROLL;
    const int bar = vertical ? SB_VERT : SB_HORZ;
    RECT client;
    GetClientRect(hwnd, &client);
    // Vertical positions count rows and horizontal ones count pixels, so page and line are in the
    // unit of the bar that moved.
    const int page = vertical ? std::max(1, RowsPerPage(hwnd, s)) : std::max<int>(1, client.right - client.left);
    const int line = vertical ? 1 : std::max<int>(1, FontCellSize(ControlFont(hwnd)).cx * 2);
    int pos = vertical ? s.top : s.scrollX;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_TOP: pos = 0; break;
    // A value beyond any real end; ScrollTo cuts it down to the last position.
    case SB_BOTTOM: pos = 0x3FFFFFFF; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The 32-bit position: HIWORD(wParam) stops at 65535 rows.
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_TRACKPOS;
        pos = GetScrollInfo(hwnd, bar, &si) ? si.nTrackPos : static_cast<int>(HIWORD(wParam));
        break;
    }
    default: return 0;
    }
    if (vertical)
        ScrollTo(hwnd, s, pos, s.scrollX);
    else
        ScrollTo(hwnd, s, s.top, pos);
    return 0;
}

// ------------------------------------------------------------------ input
LRESULT OnInput(HWND hwnd, ListViewState& s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The signed macros matter here: while the mouse is captured, coordinates left of or above the
    // client area are negative.
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: return OnButtonDown(hwnd, s, msg, wParam, pt);
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: return OnButtonUp(hwnd, s, msg, pt);
    case WM_MOUSEMOVE: return OnMouseMove(hwnd, s, pt);
    case WM_MOUSEWHEEL: {
        // Three rows for each full notch. Rolling towards the user is negative: a delta of -240
        // gives -2 notches and moves the top down by 6 rows.
        const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        if (notches != 0)
            ScrollTo(hwnd, s, s.top - notches * 3, s.scrollX);
        return 0;
    }
    case WM_KEYDOWN: return OnKeyDown(hwnd, s, wParam, lParam);
    case WM_CHAR: return OnChar(hwnd, s, wParam);
    case WM_SETFOCUS:
        InvalidateRect(hwnd, nullptr, TRUE);
        SendSimpleNotify(hwnd, NM_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, TRUE);
        SendSimpleNotify(hwnd, NM_KILLFOCUS);
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture. When another window takes it, the release will
        // not arrive here, so the press is forgotten.
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            s.press = ListViewState::Press::None;
        return 0;
    case WM_CANCELMODE:
        s.press = ListViewState::Press::None;
        s.editPending = false;
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_TIMER:
        if (wParam == kEditTimer) {
            // A window timer repeats until killed, while this edit should open once. The pending
            // values are also cleared before EditLabel, which notifies the parent and can lead
            // back here.
            KillTimer(hwnd, kEditTimer);
            const int item = s.editPendingItem;
            const bool pending = s.editPending;
            s.editPending = false;
            s.editPendingItem = -1;
            // By the time the timer fires the row may be gone or the focus may have moved to
            // another window; in both cases no edit opens.
            if (pending && s.Valid(item) && GetFocus() == hwnd)
                EditLabel(hwnd, item);
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

LRESULT OnHeaderNotify(HWND hwnd, ListViewState& s, NMHDR* hdr)
{
    const UINT code = hdr->code;
    // TRUE refuses the drag, so columns can be reordered only with LVS_EX_HEADERDRAGDROP set. The
    // parent is not asked in that case.
    if (code == HDN_BEGINDRAG && (s.exStyle & LVS_EX_HEADERDRAGDROP) == 0)
        return TRUE;
    // The list's parent sees the header's notifications too (from the
    // header, id 0), and may refuse what the header asks.
    LRESULT answer = 0;
    if (HWND parent = GetParent(hwnd))
        answer = SendMessage(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
    ListViewState* sp = ListState(hwnd);
    if (sp == nullptr)
        return answer;
    const auto* nmh = reinterpret_cast<const NMHEADER*>(hdr);
    if (code == HDN_ITEMCLICK) {
        NMLISTVIEW nm{};
        // A column click concerns no row, so iItem is -1 and iSubItem carries the column.
        nm.iItem = -1;
        nm.iSubItem = nmh->iItem;
        SendNotify(hwnd, LVN_COLUMNCLICK, &nm.hdr);
    } else if (code == HDN_DIVIDERDBLCLICK && answer == 0) {
        SendMessage(hwnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nmh->iItem), MAKELPARAM(LVSCW_AUTOSIZE, 0));
    }
    // The parent's answer goes back to the header, which is how a refusal reaches it.
    return answer;
}

// ----------------------------------------------------------- label editing
void CancelEdit(HWND hwnd, ListViewState& s, bool cancelled)
{
    (void)hwnd;
    if (s.edit)
        EndInPlaceEdit(s.edit, cancelled);
}

namespace {

// The end of a label edit, called by the in-place edit through the callback EditLabel gave it. It
// reads the text, asks the parent, detaches the edit from the list, destroys it and then stores an
// accepted text. If this is not the list's current edit, item is -1 and the parent is not asked.
void EndEdit(HWND list, HWND edit, bool cancelled)
{
    ListViewState* s = ListState(list);
    const int item = s && s->edit == edit ? s->editItem : -1;
    CString text;
    if (!cancelled) {
        const int length = GetWindowTextLength(edit);
        std::vector<TCHAR> buffer(static_cast<std::size_t>(length) + 1);
        GetWindowText(edit, buffer.data(), length + 1);
        text = buffer.data();
    }
    // Noted before the parent is told, because its handler may move the focus. The list takes the
    // focus back only if the edit had it.
    const bool hadFocus = GetFocus() == edit;
    LRESULT keep = 0;
    if (s && s->Valid(item)) {
        // The edit still exists while the parent looks at the result.
        std::vector<TCHAR> buffer(text.GetString(), text.GetString() + text.GetLength() + 1);
        NMLVDISPINFO di{};
        di.item.mask = LVIF_TEXT | LVIF_PARAM;
        di.item.iItem = item;
        // A null text tells the parent that the edit was cancelled. Otherwise it gets a writable
        // copy; what is stored later is text, so changes made in the buffer have no effect.
        di.item.pszText = cancelled ? nullptr : buffer.data();
        di.item.cchTextMax = static_cast<int>(buffer.size());
        di.item.lParam = s->ownerData ? 0 : s->items[static_cast<std::size_t>(item)].lParam;
        keep = SendNotify(list, LVN_ENDLABELEDIT, &di.hdr);
    }
    // The list forgets the edit before focus changes and destruction, whose messages could
    // otherwise find it and try to end it again.
    if ((s = ListState(list)) != nullptr && s->edit == edit) {
        s->edit = nullptr;
        s->editItem = -1;
    }
    if (hadFocus && IsWindow(list))
        SetFocus(list);
    DestroyInPlaceEdit(edit);
    if ((s = ListState(list)) == nullptr)
        return;
    // A callback label or a virtual row is the parent's to change.
    if (!cancelled && keep && s->Valid(item) && !s->ownerData && !s->items[static_cast<std::size_t>(item)].textCallback)
        SetItemText(list, item, 0, text.GetString());
    InvalidateItem(list, *s, item);
}

} // namespace

// Opens an edit over an item's label and returns its window, or null if it could not open or was
// refused. A negative item cancels the running edit and opens none; a valid one accepts the
// running edit first.
HWND EditLabel(HWND hwnd, int item)
{
    ListViewState* s = ListState(hwnd);
    if (s == nullptr)
        return nullptr;
    if (s->edit) {
        CancelEdit(hwnd, *s, item < 0);
        if ((s = ListState(hwnd)) == nullptr)
            return nullptr;
    }
    if (!s->Valid(item))
        return nullptr;
    if ((s = TakeFocusOnPress<ListViewState>(hwnd)) == nullptr)
        return nullptr;
    // Scrolling comes before RowLayout, so the rectangle is that of the row's final place.
    EnsureVisible(hwnd, *s, item, false);
    const LvDisplay d = ItemDisplay(hwnd, *s, item, 0, LVIF_TEXT | LVIF_PARAM);
    // Fetching the text can ask the parent for it, so list and row are checked again.
    if ((s = ListState(hwnd)) == nullptr || !s->Valid(item))
        return nullptr;
    const LvRowLayout layout = RowLayout(hwnd, *s, item);
    RECT rc = layout.label;
    {
        HDC hdc = GetDC(hwnd);
        const HGDIOBJ old = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(ControlFont(hwnd)));
        // A label narrower than its text is widened to the text plus 16 pixels: a 100-pixel text
        // gives at least 116. The control's font must be selected for the measurement to match the
        // edit.
        rc.right = std::max<int>(rc.right, rc.left + TextWidth(hdc, d.text) + 16);
        SelectObject(hdc, old);
        ReleaseDC(hwnd, hdc);
    }
    const HWND list = hwnd;
    // The edit exists (hidden) while LVN_BEGINLABELEDIT asks, so that the
    // parent can reach it (GetEditControl) to limit or change it.
    HWND edit = CreateInPlaceEdit(hwnd, rc, d.text, ControlFont(hwnd),
        [list](HWND e, bool cancelled) { EndEdit(list, e, cancelled); });
    if (edit == nullptr)
        return nullptr;
    s->edit = edit;
    s->editItem = item;
    std::vector<TCHAR> buffer(d.text.GetString(), d.text.GetString() + d.text.GetLength() + 1);
    NMLVDISPINFO di{};
    di.item.mask = LVIF_TEXT | LVIF_PARAM;
    di.item.iItem = item;
    di.item.pszText = buffer.data();
    di.item.cchTextMax = static_cast<int>(buffer.size());
    di.item.lParam = d.lParam;
    const LRESULT refused = SendNotify(hwnd, LVN_BEGINLABELEDIT, &di.hdr);
    s = ListState(hwnd);
    // Besides refusing, the parent's handler may have destroyed the list or the edit, or started
    // another one. The list's fields are cleared only if they still name this edit.
    if (refused || s == nullptr || s->edit != edit || !IsWindow(edit)) {
        if (s && s->edit == edit) {
            s->edit = nullptr;
            s->editItem = -1;
        }
        DestroyInPlaceEdit(edit);
        return nullptr;
    }
    ShowWindow(edit, SW_SHOW);
    SetFocus(edit);
    // Showing the edit and giving it the focus run handlers too, which may already have ended it.
    return IsWindow(edit) ? edit : nullptr;
}

} // namespace qel::gui::detail
