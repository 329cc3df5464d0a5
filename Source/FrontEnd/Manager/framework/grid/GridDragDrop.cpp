// Drag and drop of cell text: the drag of the selection, and the drop side
// with its two modes, the highlighted drop row and the owner's own drop.
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"

#include "Platform/Gui/View.h"

void CGridCtrl::OnBeginDrag()
{
    if (!DragAndDrop && !QelDragAndDrop)
        return;
    COleDataSource* source = CopyTextFromGrid(false);
    if (source == nullptr)
        return;
    const CCellRange selected = GetSelectedCellRange();
    SendMessageToParent(selected.GetMinRow(), selected.GetMinCol(), static_cast<int>(LVN_BEGINDRAG));
    MouseMode = MouseDragging;
    LeftButtonDown = FALSE;
    if (DragAndDrop) {
        // The dragged cells, not the selection at the drop's end: a drop
        // here changes the selection before the move is known.
        DragSourceCells = SelectionMap;
        DragRunning = true;
        DragMovedByOwnDrop = false;
        const DROPEFFECT effect = source->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
        if ((effect & DROPEFFECT_MOVE) != 0 && !DragMovedByOwnDrop)
            ClearDragSource();
        DragRunning = false;
        DragSourceCells.clear();
    }
    delete source;
    if (MouseMode == MouseDragging)
        MouseMode = MouseIdle;
}

void CGridCtrl::ClearDragSource()
{
    const auto cells = DragSourceCells;
    for (const auto& [key, cell] : cells)
        if (IsValid(cell))
            ValidateAndModifyCellContents(cell.row, cell.col, _T(""));
}

DROPEFFECT CGridCtrl::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return DropEffectAt(pDataObject, dwKeyState, point, true);
}

DROPEFFECT CGridCtrl::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return DropEffectAt(pDataObject, dwKeyState, point, false);
}

DROPEFFECT CGridCtrl::DropEffectAt(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point, bool entering)
{
    const bool text = pDataObject != nullptr && pDataObject->IsDataAvailable(CF_UNICODETEXT);
    if (!HighlightDropRow) {
        // The owner takes the text: as a move, or as a copy from a source
        // that only copies (a symbol record dragged from another window).
        if (QelDragAndDrop)
            return text ? (DROPEFFECT_MOVE | DROPEFFECT_COPY) : DROPEFFECT_NONE;
        if (!DragAndDrop || !Editable || !text)
            return DROPEFFECT_NONE;
        const CCellID cell = GetCellFromPt(point, FALSE);
        const CGridCellBase* target = IsValid(cell) ? GetCell(cell.row, cell.col) : nullptr;
        if (!IsValid(cell) || (target != nullptr && target->IsReadOnly())) {
            DragOverCell = CCellID(-1, -1);
            return DROPEFFECT_NONE;
        }
        DragOverCell = cell;
        return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }
    const CCellID cell = GetCellFromPt(point, FALSE);
    if (!entering && cell == DragOverCell && IsValid(cell))
        return DROPEFFECT_MOVE;
    if (IsValid(cell)) {
        DragOverCell = cell;
        ShowDropRow(cell);
        return DROPEFFECT_MOVE;
    }
    if (!entering)
        OnDragLeave();
    DragOverCell = CCellID(-1, -1);
    return DROPEFFECT_NONE;
}

void CGridCtrl::ShowDropRow(const CCellID& cell)
{
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColumnCount; ++col) {
            const UINT state = GetItemState(row, col);
            const UINT want = row == cell.row ? (state | CellSelected) : (state & ~CellSelected);
            if (want != state)
                SetItemState(row, col, want);
        }
    if (DrawEnabled && m_hWnd != nullptr)
        Invalidate();
}

void CGridCtrl::OnDragLeave()
{
    // No row is the drop row any more: nothing stays selected.
    if (HighlightDropRow)
        ShowDropRow(CCellID(-1, -1));
}

BOOL CGridCtrl::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    MouseMode = MouseIdle;
    if (QelDragAndDrop) {
        // The window the grid sits in loads the record; a drop sends
        // nothing.
        CWnd* parent = GetParent();
        auto* view = dynamic_cast<CView*>(parent);
        if (view == nullptr && parent != nullptr)
            view = dynamic_cast<CView*>(parent->GetParent());
        if (view != nullptr)
            view->OnDrop(pDataObject, dropEffect, point);
    }
    if (!HighlightDropRow)
        DragOverCell = GetCellFromPt(point, FALSE);
    const CCellID target = DragOverCell;
    const CGridCellBase* cell = IsValid(target) ? GetCell(target.row, target.col) : nullptr;
    if (!DragAndDrop || !Editable || !IsValid(target) || (cell != nullptr && cell->IsReadOnly())) {
        OnDragLeave();
        return FALSE;
    }
    // A move within this grid empties the dragged cells first, so a drop
    // that overlaps them keeps what it wrote.
    if (DragRunning && (dropEffect & DROPEFFECT_MOVE) != 0) {
        ClearDragSource();
        DragMovedByOwnDrop = true;
    }
    OnDragLeave();
    return PasteTextToGrid(target, pDataObject, FALSE);
}
