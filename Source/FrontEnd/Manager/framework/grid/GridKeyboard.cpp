// The keys that move the current cell and the selection with it, the
// auto-scroll timer of a mouse selection, the end of a mouse capture, and
// the keys that end an in-place edit. A row or column of size 0 is hidden
// and skipped by every key.
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"

#include <algorithm>

namespace {

// The first index from `from` toward `to` (inclusive; downward when to <
// from) whose size is above 0, or -1. Nothing is searched when `from` is
// already past `to`, so callers give the direction by the order.
int FirstShown(const CGridSizes& sizes, int from, int to, int step)
{
    // With sizes {20, 0, 0, 25}, from 1 to 3 with step 1 passes the two zeros and gives 3. From 4
    // to 3 with step 1 never enters the loop and gives -1, so a key pressed on the last row needs
    // no check of its own.
    for (int i = from; step > 0 ? i <= to : i >= to; i += step)
        if (sizes[i] > 0)
            return i;
    return -1;
}

int FirstShownForward(const CGridSizes& sizes, int from, int to)
{
    return FirstShown(sizes, from, to, 1);
}

int FirstShownBackward(const CGridSizes& sizes, int from, int to)
{
    return FirstShown(sizes, from, to, -1);
}

} // namespace

// The key first settles `next`, the cell to go to; if that differs from FocusCell, the selection,
// the focus and the view follow in that order. Besides the keyboard, OnTimer sends arrow keys here
// during a mouse selection, and OnEndInPlaceEdit calls it with the key that closed an editor.
void CGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Named, not Default(): an editor's closing key comes here from inside
    // its notification.
    auto passOn = [&] { DefWindowProc(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags)); };
    if (!IsValid(FocusCell)) {
        passOn();
        return;
    }
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    const bool isTab = nChar == VK_TAB;
    // There is no return after these commands. The key goes on to the switches below, where a
    // letter reaches the default case and is passed on; an arrow with Ctrl moves as it does
    // without.
    if (ctrl) {
        switch (nChar) {
        case 'C':
        case VK_INSERT: OnEditCopy(); break;
        case 'A': OnEditSelectAll(); break;
        case 'V': OnEditPaste(); break;
        case 'X': OnEditCut(); break;
        default: break;
        }
    }
    if (shift && nChar == VK_INSERT) {
        OnEditPaste();
        passOn();
        return;
    }
    // Starts as the focus cell. A branch that finds nowhere to go leaves or restores that value,
    // and the comparison after the switches then ends the call.
    CCellID next = FocusCell;
    bool changeLine = false;
    bool hScrolled = false;
    bool vScrolled = false;
    // Asked before and after a page scroll to learn how many rows the view really moved.
    auto topRow = [this] { return GetTopleftNonFixedCell(TRUE).row; };

    if ((isTab && !shift) || nChar == VK_RIGHT) {
        int col = FocusCell.col + 1;
        if (isTab) {
            // Tab wraps from the last column to the next shown row. With 5 columns and the focus
            // in column 4, col becomes 5, equal to ColumnCount, so the search restarts at the
            // first column that is not fixed, one shown row down.
            const int below = col == ColumnCount && FocusCell.row < RowCount - 1
                ? FirstShownForward(RowHeights, FocusCell.row + 1, RowCount - 1)
                : -1;
            if (below >= 0) {
                next.row = below;
                col = FixedColumnCount;
                changeLine = true;
            } else {
                passOn();
            }
        }
        // Without a wrap, finding no shown column to the right cancels the move. After a wrap the
        // new row is kept even then, with the old column.
        const int found = col < ColumnCount ? FirstShownForward(ColumnWidths, col, ColumnCount - 1) : -1;
        if (found >= 0)
            next.col = found;
        else if (!changeLine)
            next = FocusCell;
    } else if (isTab || nChar == VK_LEFT) {
        int col = FocusCell.col - 1;
        if (isTab) {
            // The mirror of the wrap above: with 1 fixed column and the focus in column 1, col
            // becomes 0 and Shift+Tab goes to the last shown column of the nearest shown row
            // above.
            const int above = col == FixedColumnCount - 1 && FocusCell.row > FixedRowCount
                ? FirstShownBackward(RowHeights, FocusCell.row - 1, FixedRowCount)
                : -1;
            if (above >= 0) {
                next.row = above;
                col = ColumnCount - 1;
                changeLine = true;
            } else {
                passOn();
            }
        }
        const int found = col >= FixedColumnCount ? FirstShownBackward(ColumnWidths, col, FixedColumnCount) : -1;
        if (found >= 0)
            next.col = found;
        else if (!changeLine)
            next = FocusCell;
    } else {
        switch (nChar) {
        case VK_DELETE: CutSelectedText(); break;
        case VK_DOWN:
            if (const int row = FirstShownForward(RowHeights, FocusCell.row + 1, RowCount - 1); row >= 0)
                next.row = row;
            break;
        case VK_UP:
            // The search ends at FixedRowCount, so Up does not enter the header rows.
            if (const int row = FirstShownBackward(RowHeights, FocusCell.row - 1, FixedRowCount); row >= 0)
                next.row = row;
            break;
        case VK_NEXT:
        case VK_PRIOR: {
            const bool down = nChar == VK_NEXT;
            // The scroll is sent, not posted, so the new top row can be read right after it. The
            // focus moves by the same number of rows: if the top goes from 10 to 30, a focus on
            // row 12 goes to 32. When the view cannot move, the focus jumps to the first or last
            // scrollable row instead.
            const int before = topRow();
            SendMessage(WM_VSCROLL, down ? SB_PAGEDOWN : SB_PAGEUP, 0);
            const int moved = topRow() - before;
            if (moved == 0)
                next.row = down ? RowCount - 1 : FixedRowCount;
            else
                next.row = std::clamp(FocusCell.row + moved, FixedRowCount, RowCount - 1);
            vScrolled = true;
            break;
        }
        case VK_HOME:
        case VK_END: {
            const bool home = nChar == VK_HOME;
            // Ctrl extends Home and End to the first or last row; without it the row search below
            // starts from the focus row itself.
            if (ctrl) {
                SendMessage(WM_VSCROLL, home ? SB_TOP : SB_BOTTOM, 0);
                next.row = home ? FixedRowCount : RowCount - 1;
                vScrolled = true;
            }
            SendMessage(WM_HSCROLL, home ? SB_LEFT : SB_RIGHT, 0);
            const int col = home ? FirstShownForward(ColumnWidths, FixedColumnCount, ColumnCount - 1)
                                 : FirstShownBackward(ColumnWidths, ColumnCount - 1, FixedColumnCount);
            const int row = home ? FirstShownForward(RowHeights, next.row, RowCount - 1)
                                 : FirstShownBackward(RowHeights, next.row, FixedRowCount);
            next.col = col >= 0 ? col : (home ? ColumnCount - 1 : FixedColumnCount);
            next.row = row >= 0 ? row : (home ? RowCount - 1 : FixedRowCount);
            hScrolled = true;
            break;
        }
        case VK_F2:
        case VK_RETURN: {
            // Starting an edit leaves `next` unchanged, so neither selection nor focus moves. A
            // cell already being edited is left alone.
            CGridCellBase* cell = GetCell(FocusCell.row, FocusCell.col);
            if (cell != nullptr && !cell->IsEditing())
                OnEditCell(FocusCell.row, FocusCell.col, CPoint(-1, -1), VK_LBUTTON);
            break;
        }
        default: passOn(); return;
        }
    }
    if (next == FocusCell)
        return;

    // OnSelecting runs under a mouse selection mode, so the keys borrow one and give it back.
    // During a mouse selection the mode is not idle and this block is skipped: OnTimer then calls
    // OnSelecting itself with the cell at the view's edge.
    if (MouseMode == MouseIdle) {
        KeptSelectionMap.clear();
        MouseMode = ListMode ? MouseSelectRows : MouseSelectCells;
        // Shift keeps the old start cell, so the range grows from it. Shift+Tab is a plain move
        // backward and starts anew.
        if (!shift || nChar == VK_TAB)
            SelectionStartCell = next;
        SendMessageToParent(next.row, next.col, static_cast<int>(LVN_ITEMCHANGING));
        OnSelecting(next);
        SendMessageToParent(next.row, next.col, static_cast<int>(LVN_ITEMCHANGED));
        MouseMode = MouseIdle;
    }
    SetFocusCell(next);

    if (!IsCellVisible(next)) {
        // One step toward the new cell first, so that the view moves by
        // lines as the focus does.
        auto line = [this](UINT message, UINT code, bool& scrolled) {
            SendMessage(message, code, 0);
            scrolled = true;
        };
        if (isTab && changeLine) {
            line(WM_VSCROLL, shift ? SB_LINEUP : SB_LINEDOWN, vScrolled);
            // A wrap lands at the other end of the row, so the horizontal position goes to the
            // start for Tab and to the far end for Shift+Tab.
            SetScrollPos32(SB_HORZ, shift ? HScrollRange : 0);
        } else if (isTab || nChar == VK_LEFT || nChar == VK_RIGHT) {
            line(WM_HSCROLL, (isTab ? shift : nChar == VK_LEFT) ? SB_LINELEFT : SB_LINERIGHT, hScrolled);
        } else if (nChar == VK_UP || nChar == VK_DOWN) {
            line(WM_VSCROLL, nChar == VK_UP ? SB_LINEUP : SB_LINEDOWN, vScrolled);
        }
        // Finishes the job when the single line step was not enough, as after a jump over hidden
        // rows.
        EnsureVisible(next);
        Invalidate(TRUE);
    }
    EnsureVisible(next);
    // Closes the scroll messages sent above, once for each direction used.
    if (hScrolled)
        SendMessage(WM_HSCROLL, SB_ENDSCROLL, 0);
    if (vScrolled)
        SendMessage(WM_VSCROLL, SB_ENDSCROLL, 0);
}

UINT CGridCtrl::OnGetDlgCode()
{
    // A dialog keeps arrows and Tab for moving between its controls unless the control asks for
    // them. Tab is not claimed while Ctrl is down.
    UINT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (HandleTabKey && ::GetKeyState(VK_CONTROL) >= 0)
        code |= DLGC_WANTTAB;
    return code;
}

LRESULT CGridCtrl::OnImeChar(WPARAM, LPARAM)
{
    // Not passed on: the default handling would turn the character into a WM_CHAR.
    return 0;
}

// Runs from the press in OnLButtonDown until the release or the loss of the capture. While the
// pointer is beyond the scrollable area, each tick moves one cell that way and extends the
// selection; beyond a corner it does so on both axes.
void CGridCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != GridScrollTimerId)
        return;
    CPoint pt;
    if (!::GetCursorPos(&pt))
        return;
    ScreenToClient(&pt);
    CRect client;
    GetClientRect(&client);
    const int frh = GetFixedRowHeight();
    const int fcw = GetFixedColumnWidth();
    // The key is sent first, so the cell is looked up in the view as already scrolled.
    auto follow = [this](UINT key, CPoint at) {
        SendMessage(WM_KEYDOWN, key, 0);
        const CCellID cell = GetCellFromPt(at, TRUE);
        if (IsValid(cell))
            OnSelecting(cell);
    };
    // Brings the looked-up point back inside. With a header 24 high and the pointer at y = -10, Up
    // is sent and the cell at y = 25, just under the header, is selected.
    const int x = std::clamp<int>(pt.x, client.left, client.right);
    if (pt.y > client.bottom)
        follow(VK_DOWN, CPoint(x, client.bottom));
    else if (pt.y < frh)
        follow(VK_UP, CPoint(x, frh + 1));
    const int y = std::clamp<int>(pt.y, client.top, client.bottom);
    if (pt.x > client.right)
        follow(VK_RIGHT, CPoint(client.right, y));
    else if (pt.x < fcw)
        follow(VK_LEFT, CPoint(fcw + 1, y));
}

void CGridCtrl::OnCaptureChanged(CWnd* pWnd)
{
    // The capture went to the grid itself, so the mouse action goes on.
    if (pWnd != nullptr && pWnd->GetSafeHwnd() == m_hWnd)
        return;
    if (ScrollTimer != 0) {
        KillTimer(ScrollTimer);
        ScrollTimer = 0;
    }
    // Other modes must survive: ReleaseCapture in OnLButtonUp leads here before that method has
    // acted on MouseMode.
    if (MouseMode == MouseDragging)
        MouseMode = MouseIdle;
}

void CGridCtrl::OnEndInPlaceEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* info = reinterpret_cast<const tagGV_DISPINFO*>(pNMHDR);
    if (m_hWnd != nullptr) {
        // The text is stored before the key is replayed, while the edited cell is still the one
        // the notification names.
        OnEndEditCell(info->item.row, info->item.col, info->item.text);
        const UINT key = static_cast<UINT>(info->item.data);
        // VK_PRIOR to VK_DOWN covers the page keys, End, Home and the four arrows.
        if (key == VK_TAB || (key >= VK_PRIOR && key <= VK_DOWN))
            OnKeyDown(key, 0, 0);
    }
    if (pResult != nullptr)
        *pResult = 0;
}

// Empties the selected cells without copying them anywhere. Cells that are read-only or that the
// owner refuses keep their text.
void CGridCtrl::CutSelectedText()
{
    if (!Editable)
        return;
    // Cleared from a copy: a refused cell's redraw must not meet a map
    // that is changing.
    const auto cells = SelectionMap;
    for (const auto& [key, cell] : cells)
        ValidateAndModifyCellContents(cell.row, cell.col, _T(""));
}

void CGridCtrl::ClearCells(CCellRange range)
{
    // The range is cut to the grid: rows 3 to 12 of a 10-row grid become 3 to 9. Hidden rows and
    // columns keep their text.
    const int lastRow = std::min(range.GetMaxRow(), RowCount - 1);
    const int lastCol = std::min(range.GetMaxCol(), ColumnCount - 1);
    for (int row = std::max(range.GetMinRow(), 0); row <= lastRow; ++row) {
        if (RowHeights[row] <= 0)
            continue;
        for (int col = std::max(range.GetMinCol(), 0); col <= lastCol; ++col)
            if (ColumnWidths[col] > 0)
                ValidateAndModifyCellContents(row, col, _T(""));
    }
    Refresh();
}

void CGridCtrl::ValidateAndModifyCellContents(int nRow, int nCol, LPCTSTR strText)
{
    if (!Editable || !IsValid(nRow, nCol))
        return;
    if (CGridCellBase* cell = GetCell(nRow, nCol); cell != nullptr && cell->IsReadOnly())
        return;
    // A negative answer from the owner refuses the change before anything is touched.
    if (SendMessageToParent(nRow, nCol, static_cast<int>(LVN_BEGINLABELEDITW)) < 0)
        return;
    ReplaceCellText(nRow, nCol, strText);
}

// The new text goes in when it differs, and stays when the cell's check and
// the owner agree; else the old text goes back.
void CGridCtrl::ReplaceCellText(int nRow, int nCol, const CString& str)
{
    const CString old = GetItemText(nRow, nCol);
    if (old == str)
        return;
    // The text is in the cell before the owner is asked, so an owner that reads the cell sees the
    // new value. If the cell's own check fails, the owner is not asked.
    SetItemText(nRow, nCol, str);
    if (ValidateEdit(nRow, nCol, str) && SendMessageToParent(nRow, nCol, static_cast<int>(LVN_ENDLABELEDITW)) >= 0) {
        SetModified(TRUE, nRow, nCol);
        RedrawCell(nRow, nCol);
    } else {
        SetItemText(nRow, nCol, old);
    }
}
