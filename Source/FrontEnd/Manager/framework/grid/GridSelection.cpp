// The selection (each cell's selected bit and the selection map, kept in
// step by SetItemState) and the focus cell.
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"

#include "Platform/Gui/Dc.h"

#include <algorithm>

// With a DC the cell is drawn at once, otherwise its area waits for the next paint. An invalid
// visible range, as passed when there is no window, means nothing is redrawn.
void CGridCtrl::RedrawIfVisible(int row, int col, CDC* pDC, const CCellRange& visible)
{
    if (!visible.IsValid() || !visible.Contains(row, col))
        return;
    if (pDC != nullptr)
        RedrawCell(row, col, pDC);
    else
        InvalidateCellRect(row, col);
}

// Selecting works in three steps: clear the old selection, bring back the kept cells, select the
// new range. With bSelectCells FALSE just the cells of the range are deselected. A negative bound
// stands for no range, so selecting with one leaves nothing selected.
void CGridCtrl::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL bForceRepaint,
    BOOL bSelectCells)
{
    if (!SelectionEnabled)
        return;
    CDC* dc = bForceRepaint && m_hWnd != nullptr ? GetDC() : nullptr;
    const CCellRange visible = m_hWnd != nullptr ? GetVisibleNonFixedCellRange() : CCellRange(-1, -1, -1, -1);

    // Moves a bound off the fixed cells but leaves a negative one alone: with one fixed row, 0
    // becomes 1 and -1 stays -1.
    auto raise = [](int bound, int edge) { return bound >= 0 ? std::max(bound, edge) : bound; };
    nMinRow = raise(nMinRow, FixedRowCount);
    nMaxRow = raise(nMaxRow, FixedRowCount);
    nMinCol = raise(nMinCol, FixedColumnCount);
    nMaxCol = raise(nMaxCol, FixedColumnCount);
    const CCellRange range(nMinRow, nMinCol, nMaxRow, nMaxCol);
    const bool negative = nMinRow < 0 || nMinCol < 0 || nMaxRow < 0 || nMaxCol < 0;

    bool done = false;
    if (bSelectCells) {
        // Everything selected now goes; cells inside the new range are
        // selected again below.
        std::vector<CCellID> previous;
        // SetItemState changes SelectionMap, so the loop below works on a copy of its cells.
        previous.reserve(SelectionMap.size());
        for (const auto& [key, cell] : SelectionMap)
            previous.push_back(cell);
        for (const CCellID& cell : previous) {
            // A cell no longer in the grid has no state to clear, so its entry is removed
            // directly.
            if (!IsValid(cell)) {
                SelectionMap.erase(SelectionKey(cell.row, cell.col));
                continue;
            }
            SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) & ~CellSelected);
            // Cells inside the new range are redrawn once, when they are selected again.
            if (!range.Contains(cell))
                RedrawIfVisible(cell.row, cell.col, dc, visible);
        }
        if (!(ListMode && SingleRowSelection)) {
            if (negative) {
                done = true;
            } else {
                // Adds the cells stored by KeepSelection, so the result is those plus the new
                // range. A negative range skips this, or clearing would bring them back.
                for (const auto& [key, cell] : KeptSelectionMap) {
                    if (!IsValid(cell))
                        continue;
                    SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | CellSelected);
                    RedrawIfVisible(cell.row, cell.col, dc, visible);
                }
            }
        }
    }

    // A range reaching past the last row or column is ignored, not clipped.
    if (!done && !negative && nMaxRow < RowCount && nMaxCol < ColumnCount && nMinRow <= nMaxRow
        && nMinCol <= nMaxCol) {
        for (int row = nMinRow; row <= nMaxRow; ++row)
            for (int col = nMinCol; col <= nMaxCol; ++col) {
                const bool selected = IsCellSelected(row, col);
                if (bSelectCells && !selected) {
                    SetItemState(row, col, GetItemState(row, col) | CellSelected);
                    RedrawIfVisible(row, col, dc, visible);
                } else if (!bSelectCells && selected) {
                    SetItemState(row, col, GetItemState(row, col) & ~CellSelected);
                    RedrawIfVisible(row, col, dc, visible);
                }
            }
    }
    if (dc != nullptr)
        ReleaseDC(dc);
}

void CGridCtrl::SetSelectedRange(const CCellRange& range, BOOL bForceRepaint, BOOL bSelectCells)
{
    SetSelectedRange(range.GetMinRow(), range.GetMinCol(), range.GetMaxRow(), range.GetMaxCol(), bForceRepaint,
        bSelectCells);
}

void CGridCtrl::SelectAllCells()
{
    if (SelectionEnabled && !SingleRowSelection)
        SetSelectedRange(FixedRowCount, FixedColumnCount, RowCount - 1, ColumnCount - 1, FALSE, TRUE);
}

// Takes whole columns between SelectionStartCell and the given cell in either direction: a start
// at 5 and a current column of 2 select 2 to 5. Single column selection ignores the start.
void CGridCtrl::SelectColumns(CCellID currentCell, BOOL bForceRedraw, BOOL bSelectCells)
{
    if (!SelectionEnabled || currentCell.col < FixedColumnCount || !IsValid(currentCell))
        return;
    const int first = SingleColSelection ? currentCell.col : std::min(SelectionStartCell.col, currentCell.col);
    const int last = SingleColSelection ? currentCell.col : std::max(SelectionStartCell.col, currentCell.col);
    SetSelectedRange(FixedRowCount, first, RowCount - 1, last, bForceRedraw, bSelectCells);
}

void CGridCtrl::SelectRows(CCellID currentCell, BOOL bForceRedraw, BOOL bSelectCells)
{
    if (!SelectionEnabled || currentCell.row < FixedRowCount || !IsValid(currentCell))
        return;
    const bool single = GetSingleRowSelection();
    const int first = single ? currentCell.row : std::min(SelectionStartCell.row, currentCell.row);
    const int last = single ? currentCell.row : std::max(SelectionStartCell.row, currentCell.row);
    SetSelectedRange(first, FixedColumnCount, last, ColumnCount - 1, bForceRedraw, bSelectCells);
}

void CGridCtrl::SelectCells(CCellID currentCell, BOOL bForceRedraw, BOOL bSelectCells)
{
    if (!SelectionEnabled || currentCell.row < FixedRowCount || currentCell.col < FixedColumnCount
        || !IsValid(currentCell))
        return;
    SetSelectedRange(std::min(SelectionStartCell.row, currentCell.row),
        std::min(SelectionStartCell.col, currentCell.col), std::max(SelectionStartCell.row, currentCell.row),
        std::max(SelectionStartCell.col, currentCell.col), bForceRedraw, bSelectCells);
}

void CGridCtrl::OnSelecting(const CCellID& currentCell)
{
    if (!SelectionEnabled)
        return;
    switch (MouseMode) {
    case MouseSelectAll: SelectAllCells(); break;
    case MouseSelectColumns: SelectColumns(currentCell, FALSE, TRUE); break;
    case MouseSelectRows: SelectRows(currentCell, FALSE, TRUE); break;
    case MouseSelectCells: SelectCells(currentCell, FALSE, TRUE); break;
    default: break;
    }
}

// The kept cells go first, since a later SetSelectedRange would otherwise select them again. The
// focus is removed as well.
void CGridCtrl::ResetSelectedRange()
{
    KeptSelectionMap.clear();
    SetSelectedRange(-1, -1, -1, -1, FALSE, TRUE);
    SetFocusCell(-1, -1);
}

// Takes a snapshot that SetSelectedRange adds to later ranges until the next call or
// ResetSelectedRange.
void CGridCtrl::KeepSelection()
{
    KeptSelectionMap = SelectionMap;
}

CCellRange CGridCtrl::GetSelectedCellRange() const
{
    // The limits start inside out, so an empty selection returns a minimum row of RowCount and a
    // maximum of -1. Cells (2, 3) and (5, 1) give rows 2 to 5 and columns 1 to 3, including cells
    // in between that are not selected.
    CCellRange range(RowCount, ColumnCount, -1, -1);
    for (const auto& [key, cell] : SelectionMap) {
        range.SetMinRow(std::min(range.GetMinRow(), cell.row));
        range.SetMinCol(std::min(range.GetMinCol(), cell.col));
        range.SetMaxRow(std::max(range.GetMaxRow(), cell.row));
        range.SetMaxCol(std::max(range.GetMaxCol(), cell.col));
    }
    return range;
}

// A row counts as selected when its cell in column 0 is. In virtual mode the selection map is
// asked, otherwise the cell's own state bit. Rows come out in ascending order, and the list is
// emptied even when selection is disabled.
void CGridCtrl::SaveSelectedRows(std::list<int>& rows) const
{
    rows.clear();
    if (!SelectionEnabled)
        return;
    for (int row = 0; row < RowCount; ++row) {
        bool selected;
        if (VirtualMode) {
            selected = SelectionMap.count(SelectionKey(row, 0)) != 0;
        } else {
            CGridCellBase* cell = GetCell(row, 0);
            selected = cell != nullptr && (cell->GetState() & CellSelected) != 0;
        }
        if (selected)
            rows.push_back(row);
    }
}

std::vector<CCellID> CGridCtrl::GetSelectedCells() const
{
    std::vector<CCellID> cells;
    for (const auto& [key, cell] : SelectionMap)
        cells.push_back(cell);
    return cells;
}

// Returns the cell that had the focus before. An index of -1 means no focus and is kept; others
// are raised past the fixed cells.
CCellID CGridCtrl::SetFocusCell(CCellID cell)
{
    if (cell == FocusCell)
        return FocusCell;
    const CCellID old = FocusCell;
    if (cell.row != -1)
        cell.row = std::max(cell.row, FixedRowCount);
    if (cell.col != -1)
        cell.col = std::max(cell.col, FixedColumnCount);
    // Set before the redraws below, so that what they run reads the new focus cell.
    FocusCell = cell;

    // The fixed cells of a row or column the focus leaves or enters show it.
    auto redrawFixed = [this](const CCellID& at, const CCellID& other) {
        if (!TrackFocusCell)
            return;
        // Going from (3, 2) to (3, 5) changes just the column, so the headings of columns 2 and 5
        // are redrawn and the row's fixed cells are not.
        if (at.col != other.col)
            for (int row = 0; row < FixedRowCount; ++row)
                RedrawCell(row, at.col);
        if (at.row != other.row)
            for (int col = 0; col < FixedColumnCount; ++col)
                RedrawCell(at.row, col);
    };
    if (IsValid(old)) {
        SetItemState(old.row, old.col, GetItemState(old.row, old.col) & ~CellFocused);
        RedrawCell(old.row, old.col);
        redrawFixed(old, cell);
    }
    if (IsValid(cell)) {
        SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | CellFocused);
        RedrawCell(cell.row, cell.col);
        redrawFixed(cell, old);
    }
    return old;
}
