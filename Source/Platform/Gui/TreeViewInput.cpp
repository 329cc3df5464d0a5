// The tree view's input: clicks, drags and their notifications, check boxes,
// keyboard navigation and type-ahead, scrolling, and label editing.
#include "Platform/Core/Time.h"
#include "Platform/Gui/detail/TreeViewHost.h"

#include <cstdlib>

namespace qel::gui::detail::tree {
namespace {

// ---------------------------------------------------------------- check box
void ToggleCheck(HWND hwnd, TreeState& s, ItemId id)
{
    Node* n = s.Get(id);
    if (n == nullptr || (Style(hwnd) & TVS_CHECKBOXES) == 0)
        return;
    // Index 2 goes back to 1, and anything else, including 0, becomes 2. The other state bits are
    // kept, and no notification is sent from here.
    const UINT index = StateImageIndex(n->state);
    const UINT next = index == 2 ? 1 : 2;
    n->state = (n->state & ~TVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(next);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// ------------------------------------------------------------------ input
bool DragStarted(POINT from, POINT to)
{
    // Either axis is enough, and the distance must exceed the system's threshold: at a setting of
    // 4, moving 4 pixels is still a click and 5 starts a drag.
    return std::abs(to.x - from.x) > GetSystemMetrics(SM_CXDRAG) || std::abs(to.y - from.y) > GetSystemMetrics(SM_CYDRAG);
}

} // namespace

void ScrollTo(HWND hwnd, TreeState& s, int top)
{
    // Pending changes are applied first, so top and the bar's range match the current rows before
    // the new position is compared with them.
    Refresh(hwnd, s);
    const int count = static_cast<int>(s.Rows().size());
    // With 3 rows and a page of 10 the upper limit is 0, so a short list never scrolls.
    top = std::clamp(top, 0, std::max(0, count - PageRows(hwnd, s)));
    if (top == s.top)
        return;
    s.top = top;
    if ((Style(hwnd) & TVS_NOSCROLL) == 0)
        SetScrollPos(hwnd, SB_VERT, top, TRUE);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void ScrollRowIntoView(HWND hwnd, TreeState& s, int row)
{
    // RowOf yields a negative row for an item that isn't shown, for instance inside a collapsed
    // branch; then nothing moves.
    if (row < 0)
        return;
    const int page = PageRows(hwnd, s);
    // Scrolls no further than needed: a row above becomes the first, one below the last whole row.
    // With top 5 and page 10, row 17 sets top to 8.
    if (row < s.top)
        ScrollTo(hwnd, s, row);
    else if (row >= s.top + page)
        ScrollTo(hwnd, s, row - page + 1);
}

void OnScroll(HWND hwnd, TreeState& s, int bar, WPARAM wParam)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    // The position is read from the bar because the message itself carries only 16 bits of it, too
    // few for long lists.
    GetScrollInfo(hwnd, bar, &si);
    if (bar == SB_VERT) {
        const int page = PageRows(hwnd, s);
        int top = s.top;
        switch (LOWORD(wParam)) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= page; break;
        case SB_PAGEDOWN: top += page; break;
        case SB_TOP: top = 0; break;
        // One past the last row on purpose; ScrollTo clamps it to the last full page, as it does
        // for the steps that overshoot.
        case SB_BOTTOM: top = static_cast<int>(s.Rows().size()); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: top = si.nTrackPos; break;
        default: return;
        }
        ScrollTo(hwnd, s, top);
        return;
    }
    const RECT client = Client(hwnd);
    int x = s.xOffset;
    const int step = std::max(1, s.indent);
    switch (LOWORD(wParam)) {
    case SB_LINELEFT: x -= step; break;
    case SB_LINERIGHT: x += step; break;
    case SB_PAGELEFT: x -= client.right - client.left; break;
    case SB_PAGERIGHT: x += client.right - client.left; break;
    case SB_LEFT: x = 0; break;
    case SB_RIGHT: x = si.nMax; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: x = si.nTrackPos; break;
    default: return;
    }
    // This is the largest thumb position of an inclusive range: nMax 499 with a page of 200 allows
    // 300, matching the limit in UpdateScroll. SB_RIGHT relies on it too.
    x = std::clamp(x, 0, std::max(0, si.nMax - static_cast<int>(si.nPage) + 1));
    if (x != s.xOffset) {
        s.xOffset = x;
        SetScrollPos(hwnd, SB_HORZ, x, TRUE);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

// ----------------------------------------------------------- label editing
HWND BeginEdit(HWND hwnd, ItemId id)
{
    // Takes the window, not the state, because several steps below call out to the parent. After
    // each of them the state and the item are looked up again, and the edit is given up if either
    // has gone.
    TreeState* s = State(hwnd);
    if (s == nullptr || s->Get(id) == nullptr || id == kRoot)
        return nullptr;
    // Only one label is edited at a time. Ending the old edit can run EndEdit and its
    // notification, in which the parent may even delete the item wanted now.
    if (s->edit) {
        EndInPlaceEdit(s->edit, false);
        if ((s = State(hwnd)) == nullptr || s->Get(id) == nullptr)
            return nullptr;
    }
    CString text = TextOf(hwnd, *s, id);
    if ((s = State(hwnd)) == nullptr || s->Get(id) == nullptr)
        return nullptr;
    // The notification carries a writable pointer, so it gets a terminated copy. The editor is
    // opened with text, so changes the parent makes in this buffer don't reach it.
    std::vector<TCHAR> buffer(static_cast<std::size_t>(text.GetLength()) + 1, 0);
    std::copy(text.GetString(), text.GetString() + text.GetLength(), buffer.begin());
    NMTVDISPINFO di{};
    di.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_TEXT;
    di.item.hItem = ToHandle(id);
    di.item.state = s->Get(id)->state;
    di.item.lParam = s->Get(id)->lParam;
    di.item.pszText = buffer.data();
    di.item.cchTextMax = static_cast<int>(buffer.size());
    // A nonzero answer from the parent forbids the edit.
    if (SendNotify(hwnd, TVN_BEGINLABELEDIT, &di.hdr))
        return nullptr;
    if ((s = State(hwnd)) == nullptr || s->Get(id) == nullptr)
        return nullptr;
    // Scrolling comes before the layout, since the edit window is placed at the label's position
    // on screen.
    ScrollRowIntoView(hwnd, *s, s->RowOf(id));
    const int row = s->RowOf(id);
    if (row < 0)
        return nullptr;
    const ItemLayout l = LayoutOf(hwnd, *s, id, row);
    if ((s = State(hwnd)) == nullptr || s->Get(id) == nullptr)
        return nullptr;
    const RECT client = Client(hwnd);
    RECT rc = l.label;
    // Leaves room for two more average characters, at least 60 pixels, and stops at the client
    // edge. A label from 50 to 100 with 7 pixel characters gives a right edge of 114.
    rc.right = std::min<LONG>(std::max<LONG>(rc.right + 2 * FontCellSize(ControlFont(hwnd)).cx, rc.left + 60), client.right);
    HWND edit = CreateInPlaceEdit(hwnd, rc, text, ControlFont(hwnd),
        [hwnd, id](HWND e, bool cancelled) { EndEdit(hwnd, id, e, cancelled); });
    if (edit == nullptr)
        return nullptr;
    // Recorded before the focus moves, so that Paint already treats the tree as focused and
    // EndEdit can recognise this edit.
    s->edit = edit;
    s->editItem = id;
    ShowWindow(edit, SW_SHOW);
    SetFocus(edit);
    InvalidateRect(hwnd, nullptr, TRUE);
    return edit;
}

void EndEdit(HWND hwnd, ItemId id, HWND edit, bool cancelled)
{
    // The text and the focus are read first, while the edit window still exists.
    const int length = GetWindowTextLength(edit);
    std::vector<TCHAR> buffer(static_cast<std::size_t>(std::max(0, length)) + 1, 0);
    GetWindowText(edit, buffer.data(), static_cast<int>(buffer.size()));
    const bool hadFocus = GetFocus() == edit;
    TreeState* s = State(hwnd);
    // Cleared before the parent is told, so a handler that repaints or starts another edit finds
    // none running. The comparison keeps a newer edit from being wiped.
    if (s && s->edit == edit) {
        s->edit = nullptr;
        s->editItem = 0;
    }
    if (s && s->Get(id) && id != kRoot) {
        NMTVDISPINFO di{};
        di.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_TEXT;
        di.item.hItem = ToHandle(id);
        di.item.state = s->Get(id)->state;
        di.item.lParam = s->Get(id)->lParam;
        // A null text tells the parent that the edit was cancelled; the notification is sent in
        // both cases.
        di.item.pszText = cancelled ? nullptr : buffer.data();
        di.item.cchTextMax = cancelled ? 0 : static_cast<int>(buffer.size());
        const LRESULT accept = SendNotify(hwnd, TVN_ENDLABELEDIT, &di.hdr);
        // The new text is taken only if the edit wasn't cancelled and the parent answered nonzero.
        // The item is looked up once more, as the handler may have deleted it.
        if ((s = State(hwnd)) != nullptr && !cancelled && accept) {
            if (Node* n = s->Get(id)) {
                n->text = buffer.data();
                // The typed text now belongs to the item, so the parent is no longer asked for it,
                // and the width of -1 makes LabelWidth measure again.
                n->textCallback = false;
                n->width = -1;
                Changed(hwnd, *s);
            }
        }
    }
    // Reached on every path, even when the tree's state or the item is gone, so the edit window
    // isn't left behind.
    DestroyInPlaceEdit(edit);
    // Focus returns to the tree only if the editor still had it; after a click into another window
    // it stays there. Setting it runs handlers, hence the second IsWindow test.
    if (hadFocus && IsWindow(hwnd))
        SetFocus(hwnd);
    if (IsWindow(hwnd))
        InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT OnMouse(HWND hwnd, TreeState& s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The coordinates are signed: with the mouse captured, they can lie left of or above the
    // client area.
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const DWORD style = Style(hwnd);
    const bool fullRow = (style & TVS_FULLROWSELECT) != 0;
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        // A new press calls off the label edit that an earlier click may have scheduled.
        KillTimer(hwnd, kEditTimer);
        s.editCandidate = 0;
        if (s.edit)
            EndInPlaceEdit(s.edit, false);
        // Ending the edit and taking the focus both run other code, so from here on the fresh
        // pointer is used instead of s.
        TreeState* again = TakeFocusOnPress<TreeState>(hwnd);
        if (again == nullptr)
            return 0;
        ItemId id = 0;
        const UINT hit = HitTest(hwnd, *again, pt, &id);
        if ((again = State(hwnd)) == nullptr)
            return 0;
        // The expand button acts on the press itself, without capture or a recorded item.
        if (msg == WM_LBUTTONDOWN && (hit & TVHT_ONITEMBUTTON)) {
            Expand(hwnd, id, TVE_TOGGLE, true);
            return 0;
        }
        // With full-row selection the indent and the space right of the label count as the item
        // too.
        const bool onItem = (hit & TVHT_ONITEM) || (fullRow && (hit & (TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT)));
        again->pressed = onItem ? id : 0;
        again->pressedRight = msg == WM_RBUTTONDOWN;
        again->pressPoint = pt;
        again->pressHit = hit;
        // Must be noted now, before the release selects the item: only a click on an item that was
        // already selected may open the label editor.
        again->pressedWasSelected = onItem && again->selected == id;
        if (msg == WM_RBUTTONDOWN && onItem) {
            // A right press marks the item as if it were a drop target, leaving the selection
            // alone; the release or the start of a drag removes the mark.
            again->dropHilite = id;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        // Capture makes sure the release is delivered here even when the mouse has left the
        // window.
        SetCapture(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE: {
        // Hot tracking pauses while a press holds the capture, and a repaint is requested only
        // when the hot item changes.
        if ((style & TVS_TRACKSELECT) && GetCapture() != hwnd) {
            ItemId id = 0;
            const UINT hit = HitTest(hwnd, s, pt, &id);
            TreeState* again = State(hwnd);
            if (again == nullptr)
                return 0;
            const ItemId hot = (hit & TVHT_ONITEM) ? id : 0;
            if (hot != again->hot) {
                again->hot = hot;
                InvalidateRect(hwnd, nullptr, FALSE);
            }
        }
        if (s.pressed == 0 || GetCapture() != hwnd || !DragStarted(s.pressPoint, pt))
            return 0;
        const ItemId id = s.pressed;
        const bool right = s.pressedRight;
        const POINT from = s.pressPoint;
        // Clearing the pressed item lets a press start one drag at most, and the later release
        // then selects nothing.
        s.pressed = 0;
        if (right) {
            s.dropHilite = 0;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        // The capture is given up before the notification, which leaves it free for the parent's
        // own drag handling.
        ReleaseCapture();
        TreeState* again = State(hwnd);
        // With drag and drop disabled the press still ends here, without a notification, so moving
        // too far cancels the click.
        if (again == nullptr || again->Get(id) == nullptr || (style & TVS_DISABLEDRAGDROP))
            return 0;
        NotifyTree(hwnd, *again, right ? TVN_BEGINRDRAG : TVN_BEGINDRAG, 0, 0, id, from);
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        const bool right = msg == WM_RBUTTONUP;
        // Releasing the other button while an item is held is ignored; the press goes on.
        if (right != s.pressedRight && s.pressed)
            return 0;
        // The press data is copied and reset before anything that can call out, so a nested
        // message doesn't see a press that is already over.
        const ItemId id = s.pressed;
        const UINT pressHit = s.pressHit;
        const bool wasSelected = s.pressedWasSelected;
        s.pressed = 0;
        s.pressHit = 0;
        if (right && s.dropHilite) {
            s.dropHilite = 0;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        if (GetCapture() == hwnd)
            ReleaseCapture();
        TreeState* again = State(hwnd);
        if (again == nullptr)
            return 0;
        // The parent hears of the click before the selection moves, as on Windows.
        if (SendSimpleNotify(hwnd, right ? NM_RCLICK : NM_CLICK)) {
            // A nonzero answer means the parent has dealt with the click: no context menu, no
            // check box and no selection.
            return 0;
        }
        if ((again = State(hwnd)) == nullptr)
            return 0;
        if (right) {
            POINT screen = pt;
            ClientToScreen(hwnd, &screen);
            // Sent for a right click on empty space as well, with the position in screen
            // coordinates as that message expects.
            SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(screen.x, screen.y));
            return 0;
        }
        if (id == 0 || again->Get(id) == nullptr)
            return 0;
        // Judged by where the press began, not where the button came up. The box toggles without
        // moving the selection.
        if ((pressHit & TVHT_ONITEMSTATEICON) && (style & TVS_CHECKBOXES)) {
            ToggleCheck(hwnd, *again, id);
            return 0;
        }
        if (!SelectCaret(hwnd, id, TVC_BYMOUSE))
            return 0;
        if ((again = State(hwnd)) == nullptr)
            return 0;
        // The edit waits for the double-click time, so that a second click can still turn into a
        // double click, which stops the timer.
        if (wasSelected && (style & TVS_EDITLABELS) && (pressHit & TVHT_ONITEMLABEL)) {
            again->editCandidate = id;
            SetTimer(hwnd, kEditTimer, GetDoubleClickTime(), nullptr);
        }
        return 0;
    }
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: {
        KillTimer(hwnd, kEditTimer);
        s.editCandidate = 0;
        const bool right = msg == WM_RBUTTONDBLCLK;
        // Right double clicks end here in any case; for the left button a nonzero answer keeps the
        // item from being toggled.
        if (SendSimpleNotify(hwnd, right ? NM_RDBLCLK : NM_DBLCLK) || right)
            return 0;
        TreeState* again = State(hwnd);
        if (again == nullptr)
            return 0;
        ItemId id = 0;
        const UINT hit = HitTest(hwnd, *again, pt, &id);
        if (State(hwnd) == nullptr)
            return 0;
        // The second press of a quick pair arrives as a double click instead of a button-down, so
        // the button must be handled here as well or fast clicking would lose every other toggle.
        if (hit & TVHT_ONITEMBUTTON)
            Expand(hwnd, id, TVE_TOGGLE, true);
        else if ((hit & TVHT_ONITEM) || (fullRow && (hit & (TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT))))
            Expand(hwnd, id, TVE_TOGGLE, true);
        return 0;
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

ItemId LastDescendantShown(TreeState& s)
{
    // Gives the last row of the whole view, or 0 when nothing is shown.
    const auto& rows = s.Rows();
    return rows.empty() ? 0 : rows.back();
}

void OnKeyDown(HWND hwnd, WPARAM key)
{
    TreeState* s = State(hwnd);
    if (s == nullptr)
        return;
    NMTVKEYDOWN kd{};
    kd.wVKey = static_cast<WORD>(key);
    // The parent hears of the key first and its answer isn't used. Everything about the tree is
    // read afterwards, so changes made by the handler are taken into account.
    SendNotify(hwnd, TVN_KEYDOWN, &kd.hdr);
    if ((s = State(hwnd)) == nullptr)
        return;
    const DWORD style = Style(hwnd);
    const std::vector<ItemId> rows = s->Rows();
    const ItemId caret = s->selected;
    // Without a caret the row is -1, so Down lands on row 0 without a special case, while Up and
    // Page Up need one.
    const int row = caret ? s->RowOf(caret) : -1;
    const int count = static_cast<int>(rows.size());
    auto select = [&](int r) {
        if (count == 0)
            return;
        // Moves beyond either end stop at the first or last row instead of wrapping.
        r = std::clamp(r, 0, count - 1);
        SelectCaret(hwnd, rows[static_cast<std::size_t>(r)], TVC_BYKEYBOARD);
    };
    switch (key) {
    case VK_UP: select(row < 0 ? 0 : row - 1); break;
    case VK_DOWN: select(row + 1); break;
    case VK_HOME: select(0); break;
    case VK_END: select(count - 1); break;
    // A page moves one row less than it shows, keeping a row in common: with 10 rows per page, row
    // 20 goes to 11.
    case VK_PRIOR: select(row < 0 ? 0 : row - (PageRows(hwnd, *s) - 1)); break;
    case VK_NEXT: select(row + (PageRows(hwnd, *s) - 1)); break;
    case VK_LEFT: {
        Node* n = caret ? s->Get(caret) : nullptr;
        if (n == nullptr)
            break;
        // Left first collapses an open item; on a closed or childless one it goes to the parent,
        // and at the top level it does nothing.
        if ((n->state & TVIS_EXPANDED) && HasChildren(hwnd, *s, caret))
            Expand(hwnd, caret, TVE_COLLAPSE, true);
        else if ((s = State(hwnd)) && (n = s->Get(caret)) && n->parent != kRoot)
            SelectCaret(hwnd, n->parent, TVC_BYKEYBOARD);
        break;
    }
    case VK_RIGHT: {
        Node* n = caret ? s->Get(caret) : nullptr;
        if (n == nullptr || !HasChildren(hwnd, *s, caret))
            break;
        if ((s = State(hwnd)) == nullptr || (n = s->Get(caret)) == nullptr)
            break;
        // The first Right opens the item, the next one enters it. The list is tested for emptiness
        // because HasChildren may hold for an item whose children haven't been added.
        if ((n->state & TVIS_EXPANDED) == 0)
            Expand(hwnd, caret, TVE_EXPAND, true);
        else if (!n->children.empty())
            SelectCaret(hwnd, n->children.front(), TVC_BYKEYBOARD);
        break;
    }
    case VK_ADD:
        if (caret)
            Expand(hwnd, caret, TVE_EXPAND, true);
        break;
    case VK_SUBTRACT:
        if (caret)
            Expand(hwnd, caret, TVE_COLLAPSE, true);
        break;
    case VK_MULTIPLY: {
        if (caret == 0)
            break;
        // Opens the whole branch with a list instead of recursion. Children are read after Expand,
        // so those the parent adds during expansion are included.
        std::vector<ItemId> pending{caret};
        while (!pending.empty()) {
            const ItemId id = pending.back();
            pending.pop_back();
            Expand(hwnd, id, TVE_EXPAND, true);
            if ((s = State(hwnd)) == nullptr)
                return;
            // Pushed in reverse, so that with children A and B, A is taken next and its branch is
            // finished before B. An item deleted meanwhile adds nothing.
            if (Node* n = s->Get(id))
                pending.insert(pending.end(), n->children.rbegin(), n->children.rend());
        }
        break;
    }
    case VK_SPACE:
        // OnChar leaves the space out of the search under the same style, so one key press doesn't
        // both toggle and search.
        if (caret && (style & TVS_CHECKBOXES))
            ToggleCheck(hwnd, *s, caret);
        break;
    case VK_F2:
        if (caret && (style & TVS_EDITLABELS))
            BeginEdit(hwnd, caret);
        break;
    case VK_RETURN: SendSimpleNotify(hwnd, NM_RETURN); break;
    default: break;
    }
}

// Typing selects the next shown item whose text starts with what was typed.
void OnChar(HWND hwnd, TCHAR ch)
{
    TreeState* s = State(hwnd);
    // Control characters such as Backspace, Enter and Escape also arrive as characters and must
    // not enter the search text.
    if (s == nullptr || ch < 0x20 || (ch == L' ' && (Style(hwnd) & TVS_CHECKBOXES)))
        return;
    const DWORD now = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms. Each character restarts the pause.
    if (now - s->searchTime > kSearchPause)
        s->search.Empty();
    s->searchTime = now;
    s->search += ch;
    const CString prefix = s->search;
    const std::vector<ItemId> rows = s->Rows();
    const int count = static_cast<int>(rows.size());
    if (count == 0)
        return;
    const int current = s->selected ? s->RowOf(s->selected) : -1;
    // A new search starts after the caret; a longer prefix may stay on it.
    const int start = prefix.GetLength() == 1 ? current + 1 : std::max(0, current);
    // Visits each row once, wrapping at the end. With 5 rows and the caret on 3, a first letter
    // tries 4, 0, 1, 2 and then 3, so the caret's own item comes last.
    for (int k = 0; k < count; ++k) {
        const int r = (start + k) % count;
        const ItemId id = rows[static_cast<std::size_t>(r)];
        const CString text = TextOf(hwnd, *s, id);
        if ((s = State(hwnd)) == nullptr)
            return;
        // The comparison ignores case, and a text shorter than the prefix is ruled out first.
        if (text.GetLength() >= prefix.GetLength() && text.Left(prefix.GetLength()).CompareNoCase(prefix) == 0) {
            SelectCaret(hwnd, id, TVC_BYKEYBOARD);
            return;
        }
    }
}

} // namespace qel::gui::detail::tree
