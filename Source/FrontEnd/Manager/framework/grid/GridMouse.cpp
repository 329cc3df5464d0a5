// Mouse input: selection and focus, sizing rows and columns by their
// dividers, dragging a header to ask the owner to move a column, header
// clicks, in-place edits started by a click, the wheel, and the raw mouse
// commands posted to the owner (WM_COMMAND with the grid's id and the mouse
// message's code, lParam the grid's window).
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/ImageList.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Posted with WM_COMMAND after a left release over a cell.
constexpr UINT kMouseReleased = 0;
// The least size a drag can leave when hiding by drag is off; with hiding on, the limit is 0.
constexpr int kMinSizeUnhidden = 8;

} // namespace

void CGridCtrl::PostMouseCommand(UINT code)
{
    // Posted, so the owner handles it from its message queue and not inside the grid's own
    // handler.
    if (CWnd* owner = Owner())
        owner->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
}

// With the cell's origin at (100, 40), the point (112, 45) becomes (12, 5). A cell without an
// origin gives (0, 0).
CPoint CGridCtrl::RelativeToCell(const CCellID& cell, CPoint point)
{
    CPoint origin;
    if (!GetCellOrigin(cell, &origin))
        return CPoint(0, 0);
    return CPoint(point.x - origin.x, point.y - origin.y);
}

// A cell that answers no text rectangle (a check box) has no text area: a
// press on it never waits to edit it.
BOOL CGridCtrl::InTextArea(const CCellID& cell, CPoint point)
{
    CGridCellBase* pCell = GetCell(cell.row, cell.col);
    CRect rect;
    if (pCell == nullptr || !GetCellRect(cell, &rect) || !pCell->GetTextRect(&rect))
        return FALSE;
    return rect.PtInRect(point);
}

// What a pointer with the button up is over: a column or row divider that
// may be dragged, a header's drag area, or nothing of the kind.
int CGridCtrl::HoverModeAt(CPoint point)
{
    // Each test gets a fresh copy of the point, so none sees a change made by the one before. The
    // order decides overlaps: a divider wins over the header's drag area, and a column divider
    // over a row divider.
    CPoint p = point;
    if (ColumnResize && MouseOverColumnResizeArea(p))
        return MouseOverColumnDivider;
    p = point;
    if (RowResize && MouseOverRowResizeArea(p))
        return MouseOverRowDivider;
    p = point;
    if (ColumnDrag && MouseOverColumnDragArea(p))
        return MouseOverColumnHeader;
    return MouseIdle;
}

void CGridCtrl::ShowSizingCursor(int mode)
{
    if (mode == MouseOverColumnDivider)
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
    else if (mode == MouseOverRowDivider)
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
}

// Inverting the same place twice restores it. Whoever moves the marker must therefore first invert
// the old position, which is kept in MovePoint, and the release inverts the last one once more.
void CGridCtrl::InvertSizeMarker(bool rows, int at)
{
    CRect client;
    GetClientRect(&client);
    const CRect marker = rows ? CRect(client.left, at, client.right, at + 2) : CRect(at, client.top, at + 2, client.bottom);
    CClientDC dc(this);
    dc.InvertRect(&marker);
}

// Starts sizing the row or column whose divider the press is on. The sized
// one becomes LeftClickDownCell's row or column, so that the release
// measures from its origin and names it.
void CGridCtrl::StartSizing(bool rows, CPoint point)
{
    MouseMode = rows ? MouseSizingRow : MouseSizingColumn;
    const CGridSizes& sizes = rows ? RowHeights : ColumnWidths;
    const int count = rows ? RowCount : ColumnCount;
    const BOOL unhide = rows ? HiddenRowUnhide : HiddenColUnhide;
    int index = rows ? LeftClickDownCell.row : LeftClickDownCell.col;
    auto along = [rows](CPoint p) { return rows ? p.y : p.x; };
    auto originOf = [&](int i, CPoint& origin) {
        return rows ? GetCellOrigin(i, 0, &origin) : GetCellOrigin(0, i, &origin);
    };

    CRect visible;
    GetVisibleNonFixedCellRange(&visible);
    const int visibleEnd = rows ? visible.bottom : visible.right;
    // A last row or column that is hidden has no cell to press, so a press close to the end of the
    // visible cells picks it here.
    if (unhide && sizes[count - 1] < DividerGrabWidth && std::abs(along(point) - visibleEnd) <= DividerGrabWidth)
        index = count - 1;
    CPoint origin;
    if (!originOf(index, origin))
        return;
    // A press just past a divider falls in the following cell but means the one before. With a
    // grab width of 3 and column 4 starting at 200, a press at 202 sizes column 3, while one near
    // the right end of column 4 sizes column 4. The last clause keeps the hidden last one picked
    // above.
    const bool nearStart = along(point) < along(origin) + DividerGrabWidth;
    if (nearStart && index > 0 && (index != count - 1 || sizes[count - 1] >= DividerGrabWidth))
        --index;
    // When hidden ones may not be dragged open, the divider belongs to the nearest shown row or
    // column before it.
    if (!unhide) {
        while (index >= 0 && sizes[index] == 0)
            --index;
        if (index < 0)
            return;
    }
    // Asked again because the index may have changed; the cursor limits below start from this
    // origin.
    if (!originOf(index, origin))
        return;
    (rows ? LeftClickDownCell.row : LeftClickDownCell.col) = index;
    InvertSizeMarker(rows, along(point));

    // At most as large as the scrollable area.
    CRect client;
    // For a client 600 wide, 50 of it fixed, and a column starting at 200, the pointer may run
    // from 201 up to 751. Starting one past the origin keeps it from crossing to a negative size.
    GetClientRect(&client);
    CRect clip = client;
    if (rows) {
        clip.top = origin.y + 1;
        clip.bottom = clip.top + (client.Height() - GetFixedRowHeight());
    } else {
        clip.left = origin.x + 1;
        clip.right = clip.left + (client.Width() - GetFixedColumnWidth());
    }
    // ClipCursor takes screen coordinates. The limit holds until OnLButtonUp lifts it.
    ClientToScreen(&clip);
    ::ClipCursor(&clip);
}

// Records the press, closes any editor and picks the MouseMode that tells OnMouseMove and
// OnLButtonUp what the rest of the gesture means. Selection starts at once, while editing and
// header drags wait for the move or the release.
void CGridCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    PostMouseCommand(WM_LBUTTONDOWN);
    SetFocus();
    LeftButtonDown = TRUE;
    LeftDownPoint = point;
    LeftClickDownCell = GetCellFromPt(point, TRUE);
    if (!IsValid(LeftClickDownCell))
        return;
    const bool shift = (nFlags & MK_SHIFT) != 0;
    const bool ctrl = (nFlags & MK_CONTROL) != 0;
    // Without Shift the press starts a new range. With Shift the earlier start stays and the range
    // reaches from there to the pressed cell; the focus cell serves when there is no start yet.
    if (!shift)
        SelectionStartCell = LeftClickDownCell;
    else if (!IsValid(SelectionStartCell))
        SelectionStartCell = FocusCell;

    EndEditing();
    const CCellID down = LeftClickDownCell;
    const BOOL inText = InTextArea(down, point);
    if (CGridCellBase* cell = GetCell(down.row, down.col))
        cell->OnClickDown(RelativeToCell(down, point));

    const int selectMode = ListMode ? MouseSelectRows : MouseSelectCells;
    // A plain press on the text of the cell that already has the focus prepares an edit. The
    // selection is first brought to this cell under the normal mode; the release then opens the
    // editor, unless a move has turned the press into a drag.
    if (down == FocusCell && !ctrl && inText && IsCellEditable(down)) {
        KeptSelectionMap.clear();
        MouseMode = selectMode;
        OnSelecting(down);
        MouseMode = MousePrepareEdit;
        return;
    }
    if (IsCellSelected(down)) {
        SetFocusCell(down);
        if (ctrl) {
            SetFocusCell(down);
            if (ListMode)
                SelectRows(down, TRUE, FALSE);
            else
                SelectCells(down, TRUE, FALSE);
            return;
        }
        // A press on a selected cell leaves the selection as it is, so that it can be dragged as a
        // whole; the drag begins with the next move.
        if (DragAndDrop || QelDragAndDrop)
            MouseMode = MousePrepareDrag;
    } else if (MouseMode != MouseOverRowDivider && MouseMode != MouseOverColumnDivider
        && MouseMode != MouseOverColumnHeader) {
        // A press on a header cell takes the focus away from the grid's cells. Presses found over
        // a divider or a draggable header skip this and keep the focus.
        SetFocusCell(IsCellFixed(down.row, down.col) ? CCellID(-1, -1) : down);
    }
    // With the capture, the release reaches the grid even when the pointer has left the window.
    SetCapture();

    // A release leaves the mode idle, and the next press may come without a move between, so what
    // lies under the pointer is worked out here.
    if (MouseMode == MouseIdle) {
        MouseMode = HoverModeAt(point);
        ShowSizingCursor(MouseMode);
    }

    switch (MouseMode) {
    case MouseOverColumnDivider: StartSizing(false, point); break;
    case MouseOverRowDivider: StartSizing(true, point); break;
    case MouseOverColumnHeader:
        // -1 means no target yet. A release in that state counts as a click on the header.
        DragFromColumn = down.col;
        DragToColumn = -1;
        MouseMode = MouseDraggingColumn;
        break;
    case MousePrepareDrag: break;
    default:
        // Its counterpart, LVN_ITEMCHANGED, is sent by OnLButtonUp.
        SendMessageToParent(down.row, down.col, static_cast<int>(LVN_ITEMCHANGING));
        KeptSelectionMap.clear();
        if (ctrl)
            KeepSelection();
        // Rows are tested first, so the corner where fixed rows and columns meet goes to
        // OnFixedRowClick.
        if (down.row < FixedRowCount) {
            CCellID cell = down;
            OnFixedRowClick(cell);
        } else if (down.col < FixedColumnCount) {
            CCellID cell = down;
            OnFixedColumnClick(cell);
        } else {
            MouseMode = selectMode;
            OnSelecting(down);
            // The timer takes over when the pointer leaves the scrollable cells, where OnMouseMove
            // stops following it.
            ScrollTimer = SetTimer(GridScrollTimerId, static_cast<UINT>(ScrollTimerInterval), nullptr);
        }
        break;
    }
    // For sizing, this is where the first marker was drawn, and the next move inverts it there.
    MovePoint = point;
}

// With the button down, a move continues the mode chosen by the press; otherwise it looks for what
// the pointer is over and sets the mode that the next press will start from.
void CGridCtrl::OnMouseMove(UINT, CPoint point)
{
    PostMouseCommand(WM_MOUSEMOVE);
    const CCellID cell = GetCellFromPt(point, TRUE);
    if (FocusHoverCell && !VirtualMode)
        SetFocusCell(cell);
    CRect client;
    GetClientRect(&client);
    // Returning before MovePoint is updated keeps it equal to the place where the size marker was
    // last drawn.
    if (!client.PtInRect(point) && MouseMode != MouseDragging)
        return;

    if (LeftButtonDown && MouseMode != MouseIdle) {
        if (!IsValid(LeftClickDownCell))
            return;
        switch (MouseMode) {
        case MouseSelectColumns:
        case MouseSelectRows:
        case MouseSelectCells:
            if (!IsValid(cell))
                return;
            if ((ListMode && SingleRowSelection) || DragAndDrop || QelDragAndDrop) {
                // No range is drawn out in these setups; the following move starts the drag.
                MouseMode = MousePrepareDrag;
            } else if (cell != FocusCell) {
                // Moves within one cell do nothing. A header cell can extend the selection but
                // takes the focus only when whole rows or columns are being selected.
                OnSelecting(cell);
                if (!IsCellFixed(cell.row, cell.col) || MouseMode == MouseSelectColumns
                    || MouseMode == MouseSelectRows)
                    SetFocusCell(cell);
            }
            break;
        case MouseSizingRow:
            InvertSizeMarker(true, MovePoint.y);
            InvertSizeMarker(true, point.y);
            break;
        case MouseSizingColumn:
            InvertSizeMarker(false, MovePoint.x);
            InvertSizeMarker(false, point.x);
            break;
        case MouseDraggingColumn: {
            CRect header;
            if (cell.col < 0 || !GetCellRect(0, cell.col, &header))
                break;
            int target = cell.col;
            bool rightSide = false;
            // The left half of a header means a drop before that column, the right half a drop
            // before the next shown one. With column 2 from 100 to 200, x = 120 targets 2 and x =
            // 170 targets 3. Past the last shown column the target stays and DragToRightSide is
            // set.
            if (point.x >= (header.left + header.right) / 2) {
                const int after = cell.col + 1 < ColumnCount && ColumnWidths[cell.col + 1] > 0
                    ? cell.col + 1
                    : (cell.col + 1 < ColumnCount ? GetNextVisibleCol(cell.col + 1) : -1);
                if (after > cell.col && after < ColumnCount)
                    target = after;
                else
                    rightSide = true;
            }
            // The header row is redrawn only when the drop position changes, not for every move.
            if (target != DragToColumn || rightSide != DragToRightSide) {
                DragToColumn = target;
                DragToRightSide = rightSide;
                RedrawRow(0);
            }
            break;
        }
        case MousePrepareEdit:
        case MousePrepareDrag:
            // The press no longer edits; the drag, when the grid offers
            // one, starts with this move.
            MouseMode = MousePrepareDrag;
            OnBeginDrag();
            break;
        default: break;
        }
    } else {
        const int hover = HoverModeAt(point);
        if (hover == MouseOverColumnDivider || hover == MouseOverRowDivider) {
            if (MouseMode != hover) {
                ShowSizingCursor(hover);
                MouseMode = hover;
            }
        } else if (hover == MouseOverColumnHeader) {
            // Returns early, so a draggable header gets neither the cell's OnMouseOver nor a title
            // tip.
            MouseMode = MouseOverColumnHeader;
            MovePoint = point;
            return;
        } else {
            if (MouseMode != MouseIdle) {
                ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
                MouseMode = MouseIdle;
            }
            CGridCellBase* pCell = IsValid(cell) ? GetCell(cell.row, cell.col) : nullptr;
            if (pCell != nullptr && !(VirtualMode && !TitleTips))
                pCell->OnMouseOver();
            // No tip appears while the right button is down or the cell is being edited, nor for
            // an empty tip text.
            if (TitleTips && !RightButtonDown && pCell != nullptr && !pCell->IsEditing()) {
                const LPCTSTR tip = pCell->GetTipText();
                if (tip != nullptr && tip[0] != 0)
                    ShowTitleTip(cell.row, cell.col);
            }
        }
    }
    MovePoint = point;
}

void CGridCtrl::OnLButtonUp(UINT, CPoint point)
{
    Default();
    // A double click's second press goes to OnLButtonDblClk, which does not set LeftButtonDown, so
    // its release sends no second NM_CLICK.
    const BOOL wasDown = LeftButtonDown;
    LeftButtonDown = FALSE;
    ::ClipCursor(nullptr);
    // Releasing the capture runs OnCaptureChanged, which may already have stopped the timer; hence
    // the test of ScrollTimer inside.
    if (::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
        if (ScrollTimer != 0)
            KillTimer(ScrollTimer);
        ScrollTimer = 0;
    }

    // A release at the pressed point is no drag, and neither is one reported at (0, 0).
    const bool moved = point != LeftDownPoint && point != CPoint(0, 0);
    switch (MouseMode) {
    case MousePrepareEdit:
        OnEditCell(FocusCell.row, FocusCell.col, RelativeToCell(FocusCell, point), VK_LBUTTON);
        break;
    case MouseSizingColumn:
    case MouseSizingRow: {
        const bool rows = MouseMode == MouseSizingRow;
        // The last inversion removes the marker, before any early exit can leave it on the screen.
        InvertSizeMarker(rows, rows ? MovePoint.y : MovePoint.x);
        const int index = rows ? LeftClickDownCell.row : LeftClickDownCell.col;
        if (!moved || (!rows && index == FrozenColumn))
            break;
        CPoint origin;
        if (!GetCellOrigin(LeftClickDownCell, &origin))
            return;
        const BOOL hide = rows ? RowHide : ColumnHide;
        // With the origin at 200 and a release at 203, the size is 3 when dragging may hide, else
        // 8.
        const int size = std::max(rows ? point.y - origin.y : point.x - origin.x, hide ? 0 : kMinSizeUnhidden);
        if (rows)
            SetRowHeight(index, size, true);
        else
            SetColumnWidth(index, size);
        ResetScrollBars();
        Invalidate();
        if (!rows)
            SendMessageToParent(LeftClickDownCell.row, index, static_cast<int>(HDN_ENDTRACKW));
        break;
    }
    case MouseDraggingColumn: {
        // From here DragToColumn is an insertion position: behind the last of 5 columns, 4 becomes
        // 5.
        if (DragToRightSide && DragToColumn >= 0)
            ++DragToColumn;
        // Dropping column 2 before 2 or before 3 would leave the order unchanged, so neither asks
        // for a move. A real move is only posted to the owner, with the source in the low word and
        // the target in the high word: 2 to 5 gives 0x00050002.
        if (DragFromColumn >= 0 && DragToColumn >= 0 && DragToColumn != DragFromColumn
            && DragToColumn != DragFromColumn + 1) {
            if (CWnd* owner = Owner())
                owner->PostMessage(WM_GRID_COLUMNMOVED, GetDlgCtrlID(),
                    static_cast<LPARAM>(static_cast<DWORD>(DragFromColumn & 0xFFFF)
                        | (static_cast<DWORD>(DragToColumn) << 16)));
        } else if (GetCellFromPt(point, TRUE) == LeftClickDownCell) {
            // With column dragging on, the press could not yet tell a click from a drag, so the
            // header click is carried out here.
            SendMessageToParent(LeftClickDownCell.row, LeftClickDownCell.col, static_cast<int>(LVN_ITEMCHANGING));
            CCellID cell = LeftClickDownCell;
            OnFixedRowClick(cell);
        }
        DragFromColumn = DragToColumn = -1;
        DragToRightSide = false;
        RedrawRow(0);
        break;
    }
    default:
        SendMessageToParent(FocusCell.row, FocusCell.col, static_cast<int>(LVN_ITEMCHANGED));
        if (wasDown) {
            if (IsValid(FocusCell))
                if (CGridCellBase* cell = GetCell(FocusCell.row, FocusCell.col))
                    cell->OnClick(RelativeToCell(FocusCell, point));
            SendMessageToParent(LeftClickDownCell.row, LeftClickDownCell.col, static_cast<int>(NM_CLICK));
        }
        break;
    }
    MouseMode = MouseIdle;
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    if (IsValid(LeftClickDownCell))
        PostMouseCommand(kMouseReleased);
}

void CGridCtrl::OnLButtonDblClk(UINT, CPoint point)
{
    const CCellID cell = GetCellFromPt(point, TRUE);
    if (IsValid(cell)) {
        // The first click's release left the grid idle, and the pointer need
        // not have moved since: a divider under it is still what is clicked.
        int mode = MouseMode;
        if (mode == MouseIdle) {
            const int hover = HoverModeAt(point);
            if (hover == MouseOverColumnDivider || hover == MouseOverRowDivider)
                mode = hover;
        }
        CPoint origin;
        if (mode == MouseOverColumnDivider && GetCellOrigin(0, cell.col, &origin)) {
            // As in StartSizing, a click just past a divider means the column before it; columns
            // of width 0 are passed over to reach the one that is shown. The row case below does
            // the same.
            int col = point.x < origin.x + DividerGrabWidth ? cell.col - 1 : cell.col;
            while (col >= 0 && ColumnWidths[col] == 0)
                --col;
            if (col >= 0 && col != FrozenColumn) {
                AutoSizeColumn(col, AutoSizeStyle, TRUE);
                Invalidate();
                SendMessageToParent(cell.row, col, static_cast<int>(HDN_ENDTRACKW));
            }
        } else if (mode == MouseOverRowDivider && GetCellOrigin(cell.row, 0, &origin)) {
            int row = point.y < origin.y + DividerGrabWidth ? cell.row - 1 : cell.row;
            while (row >= 0 && RowHeights[row] == 0)
                --row;
            if (row >= 0) {
                AutoSizeRow(row, TRUE);
                Invalidate();
            }
        } else if (mode == MouseIdle) {
            // The text of a body cell opens for editing on a double click even if the cell did not
            // have the focus before.
            if (!IsCellFixed(cell.row, cell.col) && InTextArea(cell, point)
                && (IsValid(LeftClickDownCell) || ListMode))
                OnEditCell(cell.row, cell.col, RelativeToCell(cell, point), VK_LBUTTON);
            if (CGridCellBase* pCell = GetCell(cell.row, cell.col))
                pCell->OnDblClick(RelativeToCell(cell, point));
            SendMessageToParent(cell.row, cell.col, static_cast<int>(NM_DBLCLK));
        }
    }
    Default();
}

void CGridCtrl::OnRButtonDown(UINT, CPoint)
{
    Default();
    // Keeps OnMouseMove from showing title tips until the release.
    RightButtonDown = TRUE;
    PostMouseCommand(WM_RBUTTONDOWN);
    SetFocus();
}

void CGridCtrl::OnRButtonUp(UINT, CPoint point)
{
    Default();
    RightButtonDown = FALSE;
    const CCellID cell = GetCellFromPt(point, TRUE);
    EndEditing();
    if (!IsValid(cell)) {
        SendMessageToParent(-1, -1, static_cast<int>(NM_RCLICK));
        return;
    }
    // A click on a header moves the focus to the nearest body cell: with one fixed row and one
    // fixed column, (0, 3) gives (1, 3). The notification at the end still names the clicked cell.
    const CCellID at(std::max(cell.row, FixedRowCount), std::max(cell.col, FixedColumnCount));
    SetFocusCell(-1, -1);
    SetFocusCell(at);
    // In virtual mode the selection is looked up in SelectionMap instead of the cell's state.
    const bool selected = VirtualMode ? SelectionMap.count(SelectionKey(cell.row, cell.col)) != 0
                                      : (GetItemState(cell.row, cell.col) & CellSelected) != 0;
    // A click on an unselected body row replaces the selection with that whole row; a click on a
    // selected cell keeps the selection, so a command can act on all of it.
    if (SelectionEnabled && cell.row >= FixedRowCount && !selected) {
        ResetSelectedRange();
        SetFocusCell(at);
        SelectionStartCell = FocusCell;
        SetSelectedRange(cell.row, FixedColumnCount, cell.row, ColumnCount - 1, FALSE, TRUE);
    }
    if (CGridCellBase* pCell = GetCell(cell.row, cell.col))
        pCell->OnRClick(RelativeToCell(cell, point));
    SendMessageToParent(cell.row, cell.col, static_cast<int>(NM_RCLICK));
}

BOOL CGridCtrl::OnMouseWheel(UINT, short zDelta, CPoint)
{
    if (MouseWheel) {
        const bool pages = WheelLines == -1;
        // With 3 lines per notch, a delta of 120 gives 3 line-up messages and -120 gives 3
        // line-down; a delta of 60 gives 180 / 120, rounded toward zero to 1. A WheelLines of -1
        // turns each full notch into a page.
        const int n = pages ? zDelta / WHEEL_DELTA : WheelLines * zDelta / WHEEL_DELTA;
        const UINT code = pages ? (n > 0 ? SB_PAGEUP : SB_PAGEDOWN) : (n > 0 ? SB_LINEUP : SB_LINEDOWN);
        for (int i = 0; i < std::abs(n); ++i)
            PostMessage(WM_VSCROLL, code, 0);
    }
    return static_cast<BOOL>(Default());
}

void CGridCtrl::OnFixedRowClick(CCellID& cell)
{
    if (!IsValid(cell))
        return;
    if (HeaderSort) {
        CWaitCursor wait;
        // A second click on the sorted column flips its direction; another column starts
        // ascending.
        SortItems(cell.col, cell.col == SortColumn ? !SortAscending : TRUE);
        Invalidate();
    }
    if (FixedColumnSelection) {
        // The mode must be set before OnSelecting. A click in the corner selects everything,
        // elsewhere the column.
        MouseMode = cell.col < FixedColumnCount ? MouseSelectAll : MouseSelectColumns;
        OnSelecting(cell);
    }
}

void CGridCtrl::OnFixedColumnClick(CCellID& cell)
{
    if (!IsValid(cell) || !FixedRowSelection)
        return;
    MouseMode = cell.row < FixedRowCount ? MouseSelectAll : MouseSelectRows;
    OnSelecting(cell);
}

// Draws the focus cell into a one-image list for dragging, or returns null when there is no such
// cell or it has no area. The list is made with new, and the caller takes it over.
CImageList* CGridCtrl::CreateDragImage(CPoint* pHotSpot)
{
    CDC* pDC = GetDC();
    if (pDC == nullptr)
        return nullptr;
    CRect rect;
    CGridCellBase* cell = IsValid(FocusCell) ? GetCell(FocusCell.row, FocusCell.col) : nullptr;
    if (cell == nullptr || !GetCellRect(FocusCell, &rect)) {
        ReleaseDC(pDC);
        return nullptr;
    }
    // The cell's own coordinates, from (0, 0).
    rect = CRect(0, 0, rect.Width(), rect.Height());
    if (pHotSpot != nullptr)
        *pHotSpot = rect.BottomRight();
    auto* list = new CImageList;
    if (rect.IsRectEmpty() || !list->Create(rect.Width(), rect.Height(), ILC_MASK, 1, 1)) {
        delete list;
        ReleaseDC(pDC);
        return nullptr;
    }
    CDC memDC;
    CBitmap bitmap;
    memDC.CreateCompatibleDC(pDC);
    bitmap.CreateCompatibleBitmap(pDC, rect.Width(), rect.Height());
    CBitmap* old = memDC.SelectObject(&bitmap);
    memDC.SetWindowOrg(0, 0);
    cell->Draw(&memDC, FocusCell.row, FocusCell.col, rect, FALSE);
    // The bitmap has to be out of the memory context before the image list can take it.
    memDC.SelectObject(old);
    ReleaseDC(pDC);
    // Pixels of this colour become transparent. CLR_DEFAULT is a marker and not a real colour, so
    // the grid's default background stands in for it.
    COLORREF mask = DefaultCell.GetBackClr();
    if (mask == CLR_DEFAULT)
        mask = DefaultBkColor;
    list->Add(&bitmap, mask);
    return list;
}
