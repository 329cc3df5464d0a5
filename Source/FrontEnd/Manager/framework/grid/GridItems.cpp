// The grid's table: row and column counts, inserting and deleting, the cell
// objects, and one cell's item properties.
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"

#include "Platform/Gui/WinCtrl.h"

#include <new>

namespace {

void ReportOutOfMemory()
{
    AfxMessageBox(_T("Out of memory."), MB_OK | MB_ICONERROR);
}

// Rows from `first` to the last are about to go at once: the owner hears
// LVN_DELETEALLITEMS with the first of them, and an answer other than 0
// spares it the LVN_DELETEITEM of each (as a list view does). False when the
// grid has no window or the owner asked to be spared.
bool OwnerHearsEachRow(const CGridCtrl& grid, int first)
{
    // Without a window the rows still go in both callers, but no message is sent for them.
    return grid.GetSafeHwnd() != nullptr && grid.SendMessageToParent(first, 0, static_cast<int>(LVN_DELETEALLITEMS)) == 0;
}

} // namespace

// Cuts or extends the table to nRows. In stored mode RowArray.size() and RowCount stay equal at
// the end of each step, because the other methods index RowArray up to RowCount. An unchanged
// count returns TRUE without a repaint. FALSE means a negative count or no memory; in the latter
// case the rows finished so far stay in the grid.
BOOL CGridCtrl::SetRowCount(int nRows)
{
    if (nRows == RowCount)
        return TRUE;
    if (nRows < 0)
        return FALSE;
    MarkTopLeftStale();
    // Fixed rows count as part of the total, so a grid with 3 fixed rows cut to 2 rows is left
    // with 2 fixed rows.
    if (nRows < FixedRowCount)
        FixedRowCount = nRows;
    // The focus is dropped while its row still exists, before any cell is destroyed.
    if (FocusCell.row >= nRows)
        SetFocusCell(-1, -1);

    BOOL result = TRUE;
    const int oldRows = RowCount;
    if (nRows < oldRows && !VirtualMode) {
        // Ascending, each row still there while its owner hears of it,
        // unless the owner answered the word of them all.
        const bool eachRow = OwnerHearsEachRow(*this, nRows);
        for (int row = nRows; row < oldRows; ++row) {
            if (eachRow)
                SendMessageToParent(row, 0, static_cast<int>(LVN_DELETEITEM));
            for (int col = 0; col < ColumnCount; ++col)
                DestroyCell(row, col);
        }
        // The array holds raw pointers, so the resize frees no cells; DestroyCell above has to
        // come first.
        RowArray.resize(static_cast<std::size_t>(nRows));
        RowCount = nRows;
    }
    try {
        RowHeights.Resize(nRows);
        if (VirtualMode) {
            for (int row = oldRows; row < nRows; ++row)
                RowHeights.Set(row, DefaultCell.GetHeight());
            RowCount = nRows;
        } else {
            // Room for all the rows is taken up front, so a lack of memory for the row table shows
            // before the first new row is added. After a cut RowCount already equals nRows and the
            // loop below does nothing.
            RowArray.reserve(static_cast<std::size_t>(nRows));
            for (int row = RowCount; row < nRows; ++row) {
                RowHeights.Set(row, DefaultCell.GetHeight());
                RowArray.emplace_back(static_cast<std::size_t>(ColumnCount), nullptr);
                // The count grows row by row, so it is right up to a failure.
                RowCount = row + 1;
                for (int col = 0; col < ColumnCount; ++col)
                    RowArray.back()[static_cast<std::size_t>(col)] = CreateCell(row, col);
            }
        }
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        // Heights were sized for the full request and must match the rows really made. Growing
        // from 10 to 20 and failing to add row 14 leaves RowCount at 14, so the heights are
        // trimmed to 14.
        RowHeights.Resize(RowCount);
        result = FALSE;
    }
    Modified = TRUE;
    ResetScrollBars();
    Refresh();
    return result;
}

// Column counterpart of SetRowCount. Its cost grows with the number of rows, as every stored row
// gains or loses slots. No LVN_DELETEITEM is sent here, since the rows themselves remain.
BOOL CGridCtrl::SetColumnCount(int nCols)
{
    if (nCols == ColumnCount)
        return TRUE;
    if (nCols < 0)
        return FALSE;
    MarkTopLeftStale();
    if (nCols < FixedColumnCount)
        FixedColumnCount = nCols;
    if (FocusCell.col >= nCols)
        SetFocusCell(-1, -1);
    const int oldCols = ColumnCount;
    // The cells are deleted while their slots still exist; the later resize of each row only drops
    // pointers.
    if (nCols < oldCols && !VirtualMode)
        for (int row = 0; row < RowCount; ++row)
            for (int col = nCols; col < oldCols; ++col)
                DestroyCell(row, col);
    BOOL result = TRUE;
    try {
        ColumnWidths.Resize(nCols);
        // New slots start as nullptr and are filled further down, so a failure in between leaves
        // empty slots, which the item methods treat as having no cell.
        for (Row& row : RowArray)
            row.resize(static_cast<std::size_t>(nCols), nullptr);
        for (int col = oldCols; col < nCols; ++col)
            ColumnWidths.Set(col, DefaultFixedColCell.GetWidth());
        ColumnCount = nCols;
        if (!VirtualMode)
            for (int row = 0; row < RowCount; ++row)
                for (int col = oldCols; col < nCols; ++col)
                    RowArray[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = CreateCell(row, col);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        result = FALSE;
    }
    Modified = TRUE;
    ResetScrollBars();
    Refresh();
    return result;
}

// Moves the border between fixed and ordinary rows and re-marks only the cells that change sides.
// The table grows first if it has too few rows; if that fails, the fixed count stays as it was.
BOOL CGridCtrl::SetFixedRowCount(int nFixedRows)
{
    if (nFixedRows == FixedRowCount)
        return TRUE;
    if (nFixedRows < 0)
        return FALSE;
    ResetSelectedRange();
    MarkTopLeftStale();
    // CreateCell marks by the current FixedRowCount, so rows added here start as ordinary ones.
    // With 2 rows, 1 of them fixed, a request for 4 creates rows 2 and 3 unmarked, and the loop
    // below then marks rows 1 to 3.
    if (RowCount < nFixedRows && !SetRowCount(nFixedRows))
        return FALSE;
    // The focus may not rest on a fixed row.
    if (FocusCell.row < nFixedRows)
        SetFocusCell(-1, -1);
    if (!VirtualMode) {
        // The rows between the two counts are the ones that change: going from 3 fixed rows to 1,
        // or from 1 to 3, touches rows 1 and 2.
        const int from = std::min(FixedRowCount, nFixedRows), to = std::max(FixedRowCount, nFixedRows);
        const bool growing = nFixedRows > FixedRowCount;
        for (int row = from; row < to; ++row)
            for (int col = 0; col < ColumnCount; ++col) {
                CGridCellBase* cell = GetCell(row, col);
                if (cell == nullptr)
                    continue;
                if (growing) {
                    cell->SetState(cell->GetState() | CellFixed | CellFixedRow);
                } else if (col < FixedColumnCount) {
                    // A cell in a fixed column remains fixed through its column, so it loses only
                    // the row mark and keeps its colours.
                    cell->SetState(cell->GetState() & ~CellFixedRow);
                    continue;
                } else {
                    cell->SetState(cell->GetState() & ~(CellFixed | CellFixedRow));
                }
                // A cell that changes between fixed and ordinary drops its own colours and goes
                // back to CLR_DEFAULT.
                cell->SetBackClr(CLR_DEFAULT);
                cell->SetTextClr(CLR_DEFAULT);
            }
    }
    FixedRowCount = nFixedRows;
    Refresh();
    return TRUE;
}

// Mirror of SetFixedRowCount with rows and columns exchanged; a change to one usually belongs in
// the other too.
BOOL CGridCtrl::SetFixedColumnCount(int nFixedCols)
{
    if (nFixedCols == FixedColumnCount)
        return TRUE;
    if (nFixedCols < 0)
        return FALSE;
    // As with rows, columns added here are created as ordinary ones and are marked by the loop
    // below.
    if (ColumnCount < nFixedCols && !SetColumnCount(nFixedCols))
        return FALSE;
    if (FocusCell.col < nFixedCols)
        SetFocusCell(-1, -1);
    ResetSelectedRange();
    MarkTopLeftStale();
    if (!VirtualMode) {
        const int from = std::min(FixedColumnCount, nFixedCols), to = std::max(FixedColumnCount, nFixedCols);
        const bool growing = nFixedCols > FixedColumnCount;
        for (int row = 0; row < RowCount; ++row)
            for (int col = from; col < to; ++col) {
                CGridCellBase* cell = GetCell(row, col);
                if (cell == nullptr)
                    continue;
                if (growing) {
                    cell->SetState(cell->GetState() | CellFixed | CellFixedCol);
                } else if (row < FixedRowCount) {
                    // Still fixed through its row, so CellFixed and the colours stay.
                    cell->SetState(cell->GetState() & ~CellFixedCol);
                    continue;
                } else {
                    cell->SetState(cell->GetState() & ~(CellFixed | CellFixedCol));
                }
                cell->SetBackClr(CLR_DEFAULT);
                cell->SetTextClr(CLR_DEFAULT);
            }
    }
    FixedColumnCount = nFixedCols;
    Refresh();
    return TRUE;
}

// Inserts a column and returns its index, or -1 if the place is refused. A negative nColumn
// appends. With 2 fixed columns out of 5, places 2 to 5 are accepted, where 5 also appends; 0 and
// 1 are refused because they lie among the fixed columns.
int CGridCtrl::InsertColumn(LPCTSTR strHeading, UINT nFormat, int nColumn)
{
    if (nColumn >= 0 && (nColumn < FixedColumnCount || nColumn > ColumnCount))
        return -1;
    MarkTopLeftStale();
    // The selection goes; the focus stays on its cell.
    CCellID focus = FocusCell;
    ResetSelectedRange();
    // The heading is the text of row 0, so an empty grid first gets that row.
    if (RowCount == 0)
        SetRowCount(1);
    const bool append = nColumn < 0 || nColumn == ColumnCount;
    if (append)
        nColumn = ColumnCount;
    // Width 0 is a placeholder; the real width is measured below, once the header cell exists.
    ColumnWidths.Insert(nColumn, 0);
    if (!VirtualMode)
        for (int row = 0; row < RowCount; ++row) {
            Row& cells = RowArray[static_cast<std::size_t>(row)];
            cells.insert(cells.begin() + nColumn, nullptr);
        }
    ++ColumnCount;
    if (!VirtualMode)
        for (int row = 0; row < RowCount; ++row)
            RowArray[static_cast<std::size_t>(row)][static_cast<std::size_t>(nColumn)] = CreateCell(row, nColumn);
    SetItemText(0, nColumn, strHeading);
    for (int row = 0; row < RowCount; ++row)
        SetItemFormat(row, nColumn, nFormat);
    CGridCellBase* header = GetCell(0, nColumn);
    // The column becomes as wide as its heading text; without a header cell it gets width 0, which
    // GetNextVisibleCol takes as hidden.
    ColumnWidths.Set(nColumn, header != nullptr ? static_cast<int>(header->GetTextExtent(strHeading).cx) : 0);
    // The focused cell moves right with its column: a focus on column 3 becomes 4 after an
    // insertion at 3 or before it, and stays 3 after an insertion at 4.
    if (focus.col != -1 && nColumn <= focus.col)
        focus.col++;
    SetFocusCell(focus);
    ResetScrollBars();
    Modified = TRUE;
    return nColumn;
}

// Inserts a row and returns its index, or -1. Unlike InsertColumn it refuses an nRow equal to
// RowCount; appending takes a negative nRow. A caller that adds many rows can pass false for
// bResetScroll and call ResetScrollBars once at the end.
int CGridCtrl::InsertRow(LPCTSTR strHeading, int nRow, bool bResetSelection, bool bResetScroll)
{
    if (nRow >= 0 && (nRow < FixedRowCount || nRow >= RowCount))
        return -1;
    MarkTopLeftStale();
    if (bResetSelection)
        ResetSelectedRange();
    // The heading goes into column 0, so that column has to exist.
    if (ColumnCount == 0)
        SetColumnCount(1);
    if (nRow < 0)
        nRow = RowCount;
    try {
        RowHeights.Insert(nRow, 0);
        if (!VirtualMode)
            RowArray.insert(RowArray.begin() + nRow, Row(static_cast<std::size_t>(ColumnCount), nullptr));
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        return -1;
    }
    ++RowCount;
    if (!VirtualMode)
        for (int col = 0; col < ColumnCount; ++col)
            RowArray[static_cast<std::size_t>(nRow)][static_cast<std::size_t>(col)] = CreateCell(nRow, col);
    SetItemText(nRow, 0, strHeading);
    CGridCellBase* first = GetCell(nRow, 0);
    const bool heading = strHeading != nullptr && strHeading[0] != 0;
    // A null or empty heading has no text to measure, so the row takes the height of the default
    // fixed row cell.
    RowHeights.Set(nRow, heading && first != nullptr ? static_cast<int>(first->GetTextExtent(strHeading).cy)
                                                     : DefaultFixedRowCell.GetHeight());
    // The index is shifted in place, without SetFocusCell, as the focus remains on the same cell.
    if (FocusCell.row != -1 && nRow <= FocusCell.row)
        FocusCell.row++;
    if (bResetScroll)
        ResetScrollBars();
    Modified = TRUE;
    return nRow;
}

// Removes a column with its cells and width. The focus follows its cell: on column 4 it becomes 3
// when column 2 goes, and is cleared when column 4 itself goes.
BOOL CGridCtrl::DeleteColumn(int nColumn)
{
    if (nColumn < 0 || nColumn >= ColumnCount)
        return FALSE;
    CCellID focus = FocusCell;
    ResetSelectedRange();
    if (!VirtualMode)
        for (int row = 0; row < RowCount; ++row) {
            // The cell must be deleted before its slot is erased, or its only pointer in the table
            // would be lost.
            DestroyCell(row, nColumn);
            Row& cells = RowArray[static_cast<std::size_t>(row)];
            cells.erase(cells.begin() + nColumn);
        }
    ColumnWidths.Erase(nColumn);
    --ColumnCount;
    if (nColumn < FixedColumnCount)
        --FixedColumnCount;
    if (nColumn == focus.col)
        focus = CCellID(-1, -1);
    else if (nColumn < focus.col)
        focus.col--;
    MarkTopLeftStale();
    SetFocusCell(focus);
    ResetScrollBars();
    Modified = TRUE;
    return TRUE;
}

// Reorders the columns, where order[i] is the old index of the column that ends up at i. Cells are
// moved as pointers, so none is created or destroyed. With {2, 0, 1} old column 2 comes first, and
// `to` becomes {1, 2, 0}: old column 0 is now at 1. Nothing is changed if the order is refused.
BOOL CGridCtrl::ArrangeColumns(const std::vector<int>& order)
{
    if (static_cast<int>(order.size()) != ColumnCount)
        return FALSE;
    // The right length, no index out of range and no repeat together mean that each column occurs
    // exactly once. A repeat would put one cell pointer in two slots and lose another.
    std::vector<bool> seen(order.size(), false);
    for (int from : order) {
        if (from < 0 || from >= ColumnCount || seen[static_cast<std::size_t>(from)])
            return FALSE;
        seen[static_cast<std::size_t>(from)] = true;
    }
    // Where each old column goes, for the focus, the sort column and the marks.
    std::vector<int> to(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        to[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    CCellID focus = FocusCell;
    ResetSelectedRange();
    if (!VirtualMode) {
        Row moved(order.size());
        for (Row& cells : RowArray) {
            for (std::size_t i = 0; i < order.size(); ++i)
                moved[i] = cells[static_cast<std::size_t>(order[i])];
            // After the swap `moved` holds the old arrangement, which the next row overwrites. It
            // owns nothing, so dropping it at the end deletes no cell.
            cells.swap(moved);
        }
    }
    // Taken as a copy, because the loop overwrites widths that later columns still have to read.
    CGridSizes widths = ColumnWidths;
    for (std::size_t i = 0; i < order.size(); ++i)
        ColumnWidths.Set(static_cast<int>(i), widths[order[i]]);
    std::array<bool, 100> marks = Filtered;
    // Only the first 100 columns have marks. A column that comes from index 100 or above arrives
    // unmarked, and one that moves there loses its mark.
    for (std::size_t i = 0; i < order.size() && i < marks.size(); ++i)
        Filtered[i] = static_cast<std::size_t>(order[i]) < marks.size() && marks[static_cast<std::size_t>(order[i])];
    if (SortColumn >= 0 && SortColumn < ColumnCount)
        SortColumn = to[static_cast<std::size_t>(SortColumn)];
    if (focus.col >= 0 && focus.col < ColumnCount)
        focus.col = to[static_cast<std::size_t>(focus.col)];
    MarkTopLeftStale();
    SetFocusCell(focus);
    ResetScrollBars();
    Modified = TRUE;
    return TRUE;
}

// Removes a row, its cells and its height. In virtual mode there are no stored cells and the owner
// is sent no LVN_DELETEITEM. bResetScroll is false for callers that delete several rows and reset
// the scroll bars themselves.
BOOL CGridCtrl::DeleteRow(int nRow, bool bResetScroll)
{
    if (nRow < 0 || nRow >= RowCount)
        return FALSE;
    CCellID focus = FocusCell;
    ResetSelectedRange();
    if (!VirtualMode) {
        // Sent while the row is intact, so that the owner can still read its cells and item data.
        SendMessageToParent(nRow, 0, static_cast<int>(LVN_DELETEITEM));
        for (int col = 0; col < ColumnCount; ++col)
            DestroyCell(nRow, col);
        RowArray.erase(RowArray.begin() + nRow);
    }
    RowHeights.Erase(nRow);
    --RowCount;
    if (nRow < FixedRowCount)
        --FixedRowCount;
    if (nRow == focus.row)
        focus = CCellID(-1, -1);
    else if (nRow < focus.row)
        focus.row--;
    MarkTopLeftStale();
    SetFocusCell(focus);
    if (bResetScroll)
        ResetScrollBars();
    Modified = TRUE;
    return TRUE;
}

// Every row goes through DeleteRow, so in stored mode the owner gets LVN_DELETEITEM for each and
// is not asked with LVN_DELETEALLITEMS.
BOOL CGridCtrl::DeleteNonFixedRows()
{
    ResetSelectedRange();
    // Going from the last row up keeps the indexes of the rows still to be deleted unchanged.
    for (int row = RowCount - 1; row >= FixedRowCount; --row)
        DeleteRow(row, false);
    ResetScrollBars();
    return TRUE;
}

// Empties the grid completely, columns and fixed rows included. An already empty grid sends the
// owner nothing.
BOOL CGridCtrl::DeleteAllItems()
{
    ResetSelectedRange();
    ColumnWidths.Clear();
    RowHeights.Clear();
    if (!VirtualMode) {
        const bool eachRow = RowCount > 0 && OwnerHearsEachRow(*this, 0);
        for (int row = 0; row < RowCount; ++row) {
            if (eachRow)
                SendMessageToParent(row, 0, static_cast<int>(LVN_DELETEITEM));
            for (int col = 0; col < ColumnCount; ++col)
                DestroyCell(row, col);
        }
        RowArray.clear();
    }
    // The counts are reset only now because the loops above run on them.
    FocusCell = CCellID(-1, -1);
    ColumnCount = FixedColumnCount = 0;
    RowCount = FixedRowCount = 0;
    MarkTopLeftStale();
    ResetScrollBars();
    Modified = TRUE;
    return TRUE;
}

void CGridCtrl::AutoFill()
{
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // The division rounds down, so one more is added to cover the rest: a client width of 250 with
    // cells 60 wide gives 4 + 1 = 5 columns.
    SetColumnCount(client.Width() / DefaultCell.GetWidth() + 1);
    SetRowCount(client.Height() / DefaultCell.GetHeight() + 1);
    SetFixedRowCount(1);
    SetFixedColumnCount(1);
    ExpandToFit();
    Refresh();
}

// Makes a cell of the current default type, marked by the fixed counts in force at the time. The
// caller must put it into RowArray, from where DestroyCell deletes it. The result is nullptr if no
// suitable type is set or the object can't be created, so callers have to accept empty slots.
CGridCellBase* CGridCtrl::CreateCell(int nRow, int nCol)
{
    // The cast below is valid only for classes derived from CGridCellBase.
    if (DefaultCellType == nullptr || !DefaultCellType->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase)))
        return nullptr;
    auto* cell = static_cast<CGridCellBase*>(DefaultCellType->CreateObject());
    if (cell == nullptr)
        return nullptr;
    cell->SetGrid(this);
    cell->SetCoords(nRow, nCol);
    // Both tests can apply: a cell in the fixed corner carries CellFixedCol and CellFixedRow as
    // well as CellFixed.
    if (nCol < FixedColumnCount)
        cell->SetState(cell->GetState() | CellFixed | CellFixedCol);
    if (nRow < FixedRowCount)
        cell->SetState(cell->GetState() | CellFixed | CellFixedRow);
    if (CGridCellBase* def = cell->GetDefaultCell())
        cell->SetFormat(def->GetFormat());
    return cell;
}

// Deletes the cell but keeps its slot, set to nullptr; removing the slot is up to the caller. A
// second call for the same place is harmless, since deleting a null pointer does nothing.
void CGridCtrl::DestroyCell(int nRow, int nCol)
{
    // The state goes first, so that the cell leaves the selection map.
    SetItemState(nRow, nCol, 0);
    if (VirtualMode || nRow < 0 || nRow >= static_cast<int>(RowArray.size()))
        return;
    Row& cells = RowArray[static_cast<std::size_t>(nRow)];
    if (nCol < 0 || nCol >= static_cast<int>(cells.size()))
        return;
    delete cells[static_cast<std::size_t>(nCol)];
    cells[static_cast<std::size_t>(nCol)] = nullptr;
}

// Replaces a stored cell with one of another class that takes over the old cell's content through
// CopyFrom. The old cell is deleted last, because CopyFrom reads from it.
BOOL CGridCtrl::SetCellType(int nRow, int nCol, CRuntimeClass* pRuntimeClass)
{
    if (VirtualMode || !IsValid(nRow, nCol) || pRuntimeClass == nullptr
        || !pRuntimeClass->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase)))
        return FALSE;
    auto* cell = static_cast<CGridCellBase*>(pRuntimeClass->CreateObject());
    if (cell == nullptr)
        return FALSE;
    CGridCellBase* old = GetCell(nRow, nCol);
    if (old != nullptr)
        cell->CopyFrom(*old);
    else
        cell->SetGrid(this);
    SetCell(nRow, nCol, cell);
    delete old;
    return TRUE;
}

// Virtual mode is not refused here, unlike in the setters that use QEL_STORED_CELL, and the
// modified mark is not set.
BOOL CGridCtrl::SetItemText(int nRow, int nCol, LPCTSTR str)
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (cell == nullptr)
        return FALSE;
    cell->SetText(str);
    return TRUE;
}

CString CGridCtrl::GetItemText(int nRow, int nCol) const
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell != nullptr ? CString(cell->GetText()) : CString();
}

// The setters of stored cells: FALSE in virtual mode or without a cell.
#define QEL_STORED_CELL(cell)                                                                      \
    CGridCellBase* cell = VirtualMode ? nullptr : GetCell(nRow, nCol);                             \
    if (cell == nullptr)                                                                           \
        return FALSE;

BOOL CGridCtrl::SetItemData(int nRow, int nCol, LPARAM lParam)
{
    QEL_STORED_CELL(cell)
    cell->SetData(lParam);
    SetModified(TRUE, nRow, nCol);
    return TRUE;
}

LPARAM CGridCtrl::GetItemData(int nRow, int nCol) const
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell != nullptr ? cell->GetData() : 0;
}

BOOL CGridCtrl::SetItemImage(int nRow, int nCol, int iImage)
{
    QEL_STORED_CELL(cell)
    cell->SetImage(iImage);
    SetModified(TRUE, nRow, nCol);
    return TRUE;
}

int CGridCtrl::GetItemImage(int nRow, int nCol) const
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell != nullptr ? cell->GetImage() : -1;
}

// Replaces the whole state, so a caller that wants to change one flag must read the state first,
// as SelectRow does. SelectionMap is updated along with it. In virtual mode the map is the only
// record of the selection; it is updated there too, although the return value is FALSE.
BOOL CGridCtrl::SetItemState(int nRow, int nCol, UINT state)
{
    // Asked before the state is written, since in stored mode the answer comes from the cell's own
    // state.
    const bool selected = IsCellSelected(nRow, nCol);
    const std::uint64_t key = SelectionKey(nRow, nCol);
    if (selected && (state & CellSelected) == 0)
        SelectionMap.erase(key);
    else if (!selected && (state & CellSelected) != 0)
        SelectionMap[key] = CCellID(nRow, nCol);
    QEL_STORED_CELL(cell)
    cell->SetState(state);
    return TRUE;
}

UINT CGridCtrl::GetItemState(int nRow, int nCol) const
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell != nullptr ? cell->GetState() : 0;
}

BOOL CGridCtrl::SetItemFormat(int nRow, int nCol, UINT nFormat)
{
    QEL_STORED_CELL(cell)
    cell->SetFormat(nFormat);
    return TRUE;
}

UINT CGridCtrl::GetItemFormat(int nRow, int nCol) const
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell != nullptr ? cell->GetFormat() : 0;
}

BOOL CGridCtrl::SetItemBkColour(int nRow, int nCol, COLORREF cr)
{
    QEL_STORED_CELL(cell)
    cell->SetBackClr(cr);
    return TRUE;
}

// Without a cell the answer is 0, which as a COLORREF is black and not CLR_DEFAULT.
COLORREF CGridCtrl::GetItemBkColour(int nRow, int nCol) const
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell != nullptr ? cell->GetBackClr() : 0;
}

BOOL CGridCtrl::SetItemFgColour(int nRow, int nCol, COLORREF cr)
{
    QEL_STORED_CELL(cell)
    cell->SetTextClr(cr);
    return TRUE;
}

COLORREF CGridCtrl::GetItemFgColour(int nRow, int nCol) const
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell != nullptr ? cell->GetTextClr() : 0;
}

BOOL CGridCtrl::SetItemFont(int nRow, int nCol, const LOGFONT* lf)
{
    QEL_STORED_CELL(cell)
    cell->SetFont(lf);
    return TRUE;
}

// A place without a cell answers with the font of the default cell for its area, fixed or
// ordinary.
const LOGFONT* CGridCtrl::GetItemFont(int nRow, int nCol)
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (cell == nullptr)
        return GetDefaultCell(nRow < FixedRowCount, nCol < FixedColumnCount)->GetFont();
    return cell->GetFont();
}

// Enabling also restores the permission to be enabled, while disabling leaves that permission
// alone. The state is written directly, past SetItemState, because the selection flag doesn't
// change.
BOOL CGridCtrl::SetItemEnable(int nRow, int nCol, BOOL bEnable)
{
    QEL_STORED_CELL(cell)
    if (bEnable) {
        cell->SetState(cell->GetState() & ~CellReadOnly);
        cell->SetCanBeEnabled(TRUE);
    } else {
        cell->SetState(cell->GetState() | CellReadOnly);
    }
    return TRUE;
}

// Only withdraws the permission; SetItemEnable with TRUE gives it back.
BOOL CGridCtrl::SetItemCanBeEnabled(int nRow, int nCol)
{
    QEL_STORED_CELL(cell)
    cell->SetCanBeEnabled(FALSE);
    return TRUE;
}

#undef QEL_STORED_CELL

BOOL CGridCtrl::CanCellBeEnabled(int nRow, int nCol) const
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell != nullptr && cell->GetCanBeEnabled();
}

BOOL CGridCtrl::IsItemEditing(int nRow, int nCol)
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell != nullptr && cell->IsEditing();
}

// Applies just the fields named in the mask.
BOOL CGridCtrl::SetItem(const GV_ITEM* pItem)
{
    if (pItem == nullptr || VirtualMode)
        return FALSE;
    CGridCellBase* cell = GetCell(pItem->row, pItem->col);
    if (cell == nullptr)
        return FALSE;
    SetModified(TRUE, pItem->row, pItem->col);
    if (pItem->mask & GVIF_TEXT)
        SetItemText(pItem->row, pItem->col, pItem->text);
    if (pItem->mask & GVIF_PARAM)
        SetItemData(pItem->row, pItem->col, pItem->data);
    if (pItem->mask & GVIF_IMAGE)
        SetItemImage(pItem->row, pItem->col, pItem->image);
    // Goes through SetItemState and not the cell, so that SelectionMap follows a change of
    // CellSelected.
    if (pItem->mask & GVIF_STATE)
        SetItemState(pItem->row, pItem->col, pItem->state);
    if (pItem->mask & GVIF_FORMAT)
        cell->SetFormat(pItem->format);
    if (pItem->mask & GVIF_BKCLR)
        cell->SetBackClr(pItem->backColor);
    if (pItem->mask & GVIF_FGCLR)
        cell->SetTextClr(pItem->textColor);
    if (pItem->mask & GVIF_FONT)
        cell->SetFont(&pItem->font);
    if (pItem->mask & GVIF_MARGIN)
        cell->SetMargin(pItem->margin);
    return TRUE;
}

// Fills only the fields named in the mask and leaves the others as the caller set them. It also
// works in virtual mode, where SetItem refuses.
BOOL CGridCtrl::GetItem(GV_ITEM* pItem)
{
    if (pItem == nullptr)
        return FALSE;
    CGridCellBase* cell = GetCell(pItem->row, pItem->col);
    if (cell == nullptr)
        return FALSE;
    if (pItem->mask & GVIF_TEXT)
        pItem->text = GetItemText(pItem->row, pItem->col);
    if (pItem->mask & GVIF_PARAM)
        pItem->data = cell->GetData();
    if (pItem->mask & GVIF_IMAGE)
        pItem->image = cell->GetImage();
    if (pItem->mask & GVIF_STATE)
        pItem->state = cell->GetState();
    if (pItem->mask & GVIF_FORMAT)
        pItem->format = cell->GetFormat();
    if (pItem->mask & GVIF_BKCLR)
        pItem->backColor = cell->GetBackClr();
    if (pItem->mask & GVIF_FGCLR)
        pItem->textColor = cell->GetTextClr();
    // If the cell has no font, the caller's font field stays untouched even though it was asked
    // for.
    if ((pItem->mask & GVIF_FONT) && cell->GetFont() != nullptr)
        pItem->font = *cell->GetFont();
    if (pItem->mask & GVIF_MARGIN)
        pItem->margin = cell->GetMargin();
    return TRUE;
}

// In virtual mode, or where there is no cell, the grid's Editable setting alone decides.
BOOL CGridCtrl::IsCellEditable(int nRow, int nCol) const
{
    if (!Editable)
        return FALSE;
    CGridCellBase* cell = VirtualMode ? nullptr : GetCell(nRow, nCol);
    return cell == nullptr || !cell->IsReadOnly();
}

// With selection switched off the answer is FALSE, whatever the cell or the map holds.
BOOL CGridCtrl::IsCellSelected(int nRow, int nCol) const
{
    if (!SelectionEnabled)
        return FALSE;
    if (VirtualMode)
        return SelectionMap.count(SelectionKey(nRow, nCol)) != 0;
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell != nullptr && cell->IsSelected();
}

// With both indexes at 0 or above the cell is marked as well; a negative index leaves the cells
// alone. The grid's own flag takes the new value either way.
void CGridCtrl::SetModified(BOOL bModified, int nRow, int nCol)
{
    if (nRow >= 0 && nCol >= 0) {
        CGridCellBase* cell = VirtualMode ? nullptr : GetCell(nRow, nCol);
        if (cell != nullptr)
            cell->SetState(bModified ? cell->GetState() | CellModified : cell->GetState() & ~CellModified);
    }
    Modified = bModified;
}

BOOL CGridCtrl::GetModified(int nRow, int nCol) const
{
    if (nRow < 0 || nCol < 0)
        return Modified;
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell != nullptr && cell->IsModified();
}

void CGridCtrl::SelectRow(int nRow, BOOL bSelect)
{
    for (int col = 0; col < ColumnCount; ++col) {
        const UINT state = GetItemState(nRow, col);
        SetItemState(nRow, col, bSelect ? state | CellSelected : state & ~CellSelected);
    }
}

// Selects the saved rows again after row nRow was inserted or deleted, and empties the list. Saved
// rows 2, 5 and 7 become 2 and 6 after row 5 is deleted, and 2, 6 and 8 after an insertion at 5.
// Call it once the table has changed, as the rows are checked against the new RowCount.
void CGridCtrl::RestoreSelectedRows(std::list<int>& rows, int nRow, BOOL bDeleted)
{
    for (int saved : rows) {
        int row = saved;
        if (bDeleted) {
            if (row == nRow)
                continue;
            if (row > nRow)
                --row;
        } else if (row >= nRow) {
            ++row;
        }
        if (row >= 0 && row < RowCount && ColumnCount > 0)
            for (int col = 0; col < ColumnCount; ++col)
                SetItemState(row, col, GetItemState(row, col) | CellSelected);
    }
    rows.clear();
}

// Finds the next cell that has at least one of the wanted state flags, without testing the start
// cell itself. The result is (-1, -1) if there is none, which is also the case when nFlags names
// no state. Fixed cells are left out in each direction, provided the start lies outside them.
CCellID CGridCtrl::GetNextItem(CCellID& cell, int nFlags) const
{
    // The low five bits of nFlags are compared with the cell state as they are, so flags passed
    // there must have the same values as the state bits.
    const UINT stateMask = (nFlags & 0x1F) | ((nFlags & GVNI_MODIFIED) ? CellModified : 0);
    auto matches = [&](int row, int col) {
        CGridCellBase* c = GetCell(row, col);
        return c != nullptr && (c->GetState() & stateMask) != 0;
    };
    // A start of (-1, -1) leads to the first cell that isn't fixed.
    const int firstRow = cell.row <= 0 ? FixedRowCount : cell.row;
    const int firstCol = cell.col + 1 <= 0 ? FixedColumnCount : cell.col + 1;
    // Both this test and the one for GVNI_AREA want the full bit pattern; a partial match falls
    // through to the single directions. The search runs in reading order: from (4, 2) with 6
    // columns, 1 of them fixed, it tries (4, 3) to (4, 5) and then goes on at (5, 1).
    if ((nFlags & GVNI_ALL) == GVNI_ALL) {
        for (int row = firstRow; row < RowCount; ++row)
            for (int col = row == firstRow ? firstCol : FixedColumnCount; col < ColumnCount; ++col)
                if (matches(row, col))
                    return CCellID(row, col);
        return CCellID(-1, -1);
    }
    // Here each row starts at the same column, so the search covers the block to the right and
    // below: after (4, 5) it goes on at (5, 3), not (5, 1).
    if ((nFlags & GVNI_AREA) == GVNI_AREA) {
        for (int row = firstRow; row < RowCount; ++row)
            for (int col = firstCol; col < ColumnCount; ++col)
                if (matches(row, col))
                    return CCellID(row, col);
        return CCellID(-1, -1);
    }
    // Only one direction is followed; if several are given, above goes before below, then left,
    // then right.
    if (nFlags & GVNI_ABOVE) {
        for (int row = cell.row - 1; row >= FixedRowCount; --row)
            if (matches(row, cell.col))
                return CCellID(row, cell.col);
    } else if (nFlags & GVNI_BELOW) {
        for (int row = cell.row + 1; row < RowCount; ++row)
            if (matches(row, cell.col))
                return CCellID(row, cell.col);
    } else if (nFlags & GVNI_TOLEFT) {
        for (int col = cell.col - 1; col >= FixedColumnCount; --col)
            if (matches(cell.row, col))
                return CCellID(cell.row, col);
    } else if (nFlags & GVNI_TORIGHT) {
        for (int col = cell.col + 1; col < ColumnCount; ++col)
            if (matches(cell.row, col))
                return CCellID(cell.row, col);
    }
    return CCellID(-1, -1);
}

// A column of width 0 counts as hidden. With widths 60, 0, 0, 40 the column after 0 is 3. Passing
// -1 finds the first visible column, and -1 comes back when none is left.
int CGridCtrl::GetNextVisibleCol(int nCol) const
{
    for (int col = nCol + 1; col < ColumnCount; ++col)
        if (ColumnWidths[col] > 0)
            return col;
    return -1;
}
