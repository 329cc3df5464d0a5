// Arranging the position summary's list by hand: a row moved up or down,
// blank separator rows inserted and deleted, rows hidden and restored.
// None of it in the Spreads tab.
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"

#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "Platform/Gui/CommCtrl.h"

#include <algorithm>

namespace {

bool IsBlankRow(const CPosRow* row)
{
    // InsertBlankRow gives a separator a record without symbol or account; the flags keep spread,
    // filter-exempt and account rows from passing as one when those texts are empty.
    return row != nullptr && row->Item != nullptr && row->Item->Sym.IsEmpty() && row->Item->Acct.IsEmpty()
        && !row->IsSpread && !row->FilterExempt && !row->IsAccountRow;
}

} // namespace

int CPositionSummaryView::SelectionMark() const
{
    // The mark is the list's selection anchor and need not be a selected item, so the commands on
    // a single row check OneSelected as well.
    return GetSafeHwnd() != nullptr ? GetListCtrl().GetSelectionMark() : -1;
}

bool CPositionSummaryView::OneSelected() const
{
    return GetSafeHwnd() != nullptr && GetListCtrl().GetSelectedCount() == 1;
}

bool CPositionSummaryView::IsArrangeEnabled(UINT id) const
{
    if (GetSafeHwnd() == nullptr || m_tab == 1)
        return false;
    CListCtrl& list = GetListCtrl();
    const int count = list.GetItemCount();
    const int mark = SelectionMark();
    const bool one = OneSelected();
    switch (id) {
    case IdMoveRowUp:
        // With the mark at 1 the neighbour is item 0, which may have no row to swap with; moving
        // down has the same check for the last item.
        return count > 1 && mark > 0 && one && RowAt(mark) != nullptr && (mark > 1 || RowAt(0) != nullptr);
    case IdMoveRowDown:
        return count >= 2 && mark >= 0 && mark < count - 1 && one && RowAt(mark) != nullptr
            && (mark < count - 2 || RowAt(count - 1) != nullptr);
    case IdInsertBlankRow: return mark > 0 && one && RowAt(mark) != nullptr;
    case IdDeleteRow: return one && IsBlankRow(RowAt(mark));
    case IdHideRows: return list.GetSelectedCount() > 0;
    case IdRestoreHiddenRows: return !m_hiddenRows.empty();
    default: return false;
    }
}

void CPositionSummaryView::OnUpdateArrange(CCmdUI* pCmdUI) { pCmdUI->Enable(IsArrangeEnabled(pCmdUI->m_nID)); }

void CPositionSummaryView::SwapWithNeighbour(int mark, int other)
{
    CListCtrl& list = GetListCtrl();
    CPosRow* moved = RowAt(mark);
    CPosRow* neighbour = RowAt(other);
    if (moved == nullptr || neighbour == nullptr)
        return;
    // Only the row pointers change places; no item is inserted or deleted, so neither row is
    // freed.
    list.SetItemData(other, reinterpret_cast<DWORD_PTR>(moved));
    list.SetItemData(mark, reinterpret_cast<DWORD_PTR>(neighbour));
    // Selection and focus belong to the list index, not the row, so they are moved by hand; the
    // mark follows, so that a repeated move takes the same row further.
    list.SetItemState(mark, 0, LVIS_FOCUSED | LVIS_SELECTED);
    list.SetItemState(other, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    list.SetSelectionMark(other);
    ReindexRows();
    CRect first, second;
    if (list.GetItemRect(mark, &first, LVIR_BOUNDS))
        list.InvalidateRect(&first, FALSE);
    if (list.GetItemRect(other, &second, LVIR_BOUNDS))
        list.InvalidateRect(&second, FALSE);
    list.UpdateWindow();
}

void CPositionSummaryView::MoveRowUp()
{
    if (m_tab == 1 || !OneSelected())
        return;
    const int mark = SelectionMark();
    if (mark > 0)
        SwapWithNeighbour(mark, mark - 1);
}

void CPositionSummaryView::MoveRowDown()
{
    if (m_tab == 1 || !OneSelected())
        return;
    const int mark = SelectionMark();
    if (mark >= 0 && mark < GetListCtrl().GetItemCount() - 1)
        SwapWithNeighbour(mark, mark + 1);
}

void CPositionSummaryView::InsertBlankRow()
{
    const int mark = SelectionMark();
    if (mark < 0 || !OneSelected() || RowAt(mark) == nullptr || m_tab == 1)
        return;
    auto blank = std::make_unique<CPosRow>();
    blank->Item = new CPositionItemEx;
    blank->Visible = true;
    // Inserting at the mark puts the blank above the selected row: with the mark at 3 the blank
    // becomes item 3 and the row moves to 4.
    const int at = GetListCtrl().InsertItem(LVIF_PARAM, mark, nullptr, 0, 0, 0,
                                            reinterpret_cast<LPARAM>(blank.get()));
    // On failure the record is freed by hand, and Item is cleared so that the row's destruction
    // does not meet a dead pointer.
    if (at < 0) {
        delete blank->Item;
        blank->Item = nullptr;
        return;
    }
    blank.release(); // the list item owns it now (OnDeleteItem)
    ReindexRows();
}

void CPositionSummaryView::DeleteBlankRow()
{
    const int mark = SelectionMark();
    // Only separators go, so the Delete key leaves a position in the list.
    if (mark < 0 || !OneSelected() || !IsBlankRow(RowAt(mark)))
        return;
    GetListCtrl().DeleteItem(mark);
    ReindexRows();
    Invalidate();
    UpdateWindow();
}

void CPositionSummaryView::HideRows()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    std::vector<int> positions;
    // Each position is put in front, so 2, 5, 7 is stored as 7, 5, 2; deleting from the bottom
    // keeps the remaining indexes valid, whereas removing 2 first would shift 5 to 4.
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
        if (RowAt(i) != nullptr)
            positions.insert(positions.begin(), i);
    for (int position : positions) {
        CPosRow* row = RowAt(position);
        // Rows without a symbol, such as separators, are deleted without being remembered and
        // cannot be restored.
        if (row != nullptr && row->Item != nullptr && !row->Item->Sym.IsEmpty()) {
            row->Hidden = true;
            m_hiddenRows.push_back(row);
        }
        list.DeleteItem(position);
    }
    ReindexRows();
    ComputeTotals();
    RedrawRows(true, true, true);
}

void CPositionSummaryView::RestoreHiddenRows()
{
    const std::vector<CPosRow*> hidden = std::move(m_hiddenRows);
    m_hiddenRows.clear();
    // The search compares pointer values only, so a row that is gone is skipped without being
    // read.
    for (CPosRow* row : hidden) {
        // The rows may have gone since they were hidden.
        if (std::find(m_rows.begin(), m_rows.end(), row) == m_rows.end())
            continue;
        row->Hidden = false;
        // The old place is not kept: the row goes in with -1, and ApplySort runs once after all
        // are back.
        InsertRow(row, -1);
    }
    ComputeTotals();
    ApplySort();
    RedrawRows(true, true, true);
}

// Enter shows the selected position's details, Insert and Delete put in
// and take out blank rows; every key then moves the list as usual, and the
// totals list follows it.
void CPositionSummaryView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_RETURN)
        SendMessage(WM_COMMAND, IdDetails);
    else if (nChar == VK_INSERT)
        InsertBlankRow();
    else if (nChar == VK_DELETE)
        DeleteBlankRow();
    CQelListView::OnKeyDown(nChar, nRepCnt, nFlags);
    // Posted rather than sent, so the relayout runs after this key has been handled.
    PostMessage(WM_RELAYOUT, 1, 0);
}
