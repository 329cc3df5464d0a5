// The options risk view's row commands: moves, blank rows, hiding, Set
// Link Symbol, Details, Switch to Focus Window, Add/Replace Filter, the
// keys, the automatic column width and the row menu.
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskView.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskFrame.h"
#include "FrontEnd/Manager/trading/listkit/ListMenus.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

// Turns menu commands, keys and mouse messages into actions on a list control whose item data are
// CPosRow pointers. Menu commands arrive through OnRowCommand and are greyed through
// IsCommandEnabled, while the keys and the double click call the methods directly, so the methods
// repeat the checks they depend on. A right click stores the item, the column and the row's text
// before the menu opens, and the filter command reads them afterwards. Inserting, deleting and
// hiding are followed by ReindexRows, restoring by Resort. The drag handlers give the drag code
// each mouse message before the base class sees it.
bool COptionsRiskView::IsDataRow(const CPosRow* row)
{
    return row != nullptr && row->ItemInfo != nullptr && !row->ItemInfo->Underlying.IsEmpty();
}

// Needs both the underlying and the account to be empty. A row with an account but no underlying
// is therefore neither a data row nor a blank one, and DeleteBlankRow leaves it alone.
bool COptionsRiskView::IsBlankRow(const CPosRow* row)
{
    return row != nullptr && row->ItemInfo != nullptr && row->ItemInfo->Underlying.IsEmpty()
        && row->ItemInfo->Acct.IsEmpty();
}

// Gives null unless exactly one item is selected, so callers need only a null test to rule out an
// empty or multiple selection. The row itself is taken from the selection mark.
CPosRow* COptionsRiskView::SingleSelectedRow() const
{
    if (GetSafeHwnd() == nullptr || GetListCtrl().GetSelectedCount() != 1)
        return nullptr;
    return RowAt(GetListCtrl().GetSelectionMark());
}

namespace {

// Exchanges the rows of list items `from` and `to` (neighbours): the
// selection, the focus and the mark go to `to`, and only the two rows are
// painted again, at once.
void SwapItems(CListCtrl& list, int from, int to)
{
    // Only the item data change places. The selected and focused states belong to the list
    // positions, so they have to be moved separately below for the highlight to follow the row.
    const DWORD_PTR a = list.GetItemData(from), b = list.GetItemData(to);
    list.SetItemData(from, b);
    list.SetItemData(to, a);
    list.SetItemState(from, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(to, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(to);
    // Each row keeps its own list position, which must agree with the item data after the
    // exchange. With from 4 and to 3, the moved row gets 3 and its neighbour 4.
    if (auto* row = reinterpret_cast<CPosRow*>(a))
        row->ListIndex = to;
    if (auto* row = reinterpret_cast<CPosRow*>(b))
        row->ListIndex = from;
    for (const int item : {std::min(from, to), std::max(from, to)}) {
        CRect rect;
        if (list.GetItemRect(item, &rect, LVIR_BOUNDS))
            list.InvalidateRect(&rect, FALSE);
    }
    // Paints now instead of waiting for the next WM_PAINT, so a quick series of moves shows each
    // step.
    list.UpdateWindow();
}

} // namespace

void COptionsRiskView::MoveRowUp()
{
    CListCtrl& list = GetListCtrl();
    const int mark = list.GetSelectionMark();
    // A mark of 0 is the first row and -1 means no mark; neither has a row above it.
    if (list.GetSelectedCount() != 1 || mark <= 0 || RowAt(mark - 1) == nullptr || RowAt(mark) == nullptr)
        return;
    SwapItems(list, mark, mark - 1);
}

void COptionsRiskView::MoveRowDown()
{
    CListCtrl& list = GetListCtrl();
    const int mark = list.GetSelectionMark();
    // The item count is not tested here: on the last row it is the null result of RowAt(mark + 1)
    // that stops the move.
    if (list.GetSelectedCount() != 1 || mark < 0 || RowAt(mark) == nullptr || RowAt(mark + 1) == nullptr)
        return;
    SwapItems(list, mark, mark + 1);
}

void COptionsRiskView::InsertBlankRow()
{
    CListCtrl& list = GetListCtrl();
    const int mark = list.GetSelectionMark();
    if (list.GetSelectedCount() != 1 || RowAt(mark) == nullptr)
        return;
    // The blank row owns its empty item; both go with the list item.
    auto* row = new CPosRow;
    row->ItemInfo = new CItemInfo;
    row->Visible = true;
    // The new item takes the marked position and pushes the marked row down by one. When the
    // insert fails no list item holds the pointers, so they are freed here, the item before the
    // row that points to it.
    if (list.InsertItem(LVIF_PARAM, mark, nullptr, 0, 0, 0, reinterpret_cast<LPARAM>(row)) < 0) {
        delete row->ItemInfo;
        delete row;
        return;
    }
    ReindexRows();
}

void COptionsRiskView::DeleteBlankRow()
{
    CListCtrl& list = GetListCtrl();
    const int mark = list.GetSelectionMark();
    if (list.GetSelectedCount() != 1 || !IsBlankRow(RowAt(mark)))
        return;
    // Only a row that passed IsBlankRow gets here, so Delete never removes a position; those leave
    // the list through HideRows.
    list.DeleteItem(mark);
    ReindexRows();
    Invalidate(FALSE);
    UpdateWindow();
}

void COptionsRiskView::HideRows()
{
    CListCtrl& list = GetListCtrl();
    std::vector<int> selected;
    // The indices are collected first because deleting while walking the selection would shift the
    // items still to be visited.
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
        selected.push_back(i);
    // Sorted from high to low, so a deletion never moves an index still waiting. With 2 and 5
    // selected, 5 goes first and 2 still names the same row; the other way round, the row at 5
    // would have slipped to 4.
    std::sort(selected.rbegin(), selected.rend());
    for (const int index : selected) {
        CPosRow* row = RowAt(index);
        // Only data rows are remembered for RestoreHiddenRows. A selected blank row is simply
        // deleted and does not come back.
        if (IsDataRow(row)) {
            row->Hidden = true;
            m_hiddenRows.push_back(row);
        }
        list.DeleteItem(index);
    }
    ReindexRows();
    RecalcTotals(false);
    Repaint(true, true);
}

void COptionsRiskView::RestoreHiddenRows()
{
    for (CPosRow* row : m_hiddenRows) {
        row->Hidden = false;
        InsertRowIfVisible(row);
    }
    // Emptied only after the loop that walks it. This also disables the restore command until
    // something is hidden again.
    m_hiddenRows.clear();
    RecalcTotals(false);
    // The rows do not remember where they stood before hiding, so the order is made anew by
    // sorting.
    Resort();
    Repaint(true, true);
}

void COptionsRiskView::SetLinkSymbol()
{
    CGlobal* global = CGlobal::Instance();
    const CPosRow* row = SingleSelectedRow();
    // The quote record is dereferenced below, so a row whose record has not been looked up yet
    // sends nothing. A link group below 1 also stops the broadcast.
    if (global == nullptr || m_frame == nullptr || m_frame->LinkGroup < 1 || row == nullptr || row->QuoteRecord == nullptr
        || row->SymbolKey.IsEmpty() || !IsDataRow(row))
        return;
    global->Services.BroadcastLinkSymbol(row->SymbolKey, CString(qel::quote::Underlying(*row->QuoteRecord)),
                                         m_frame->LinkGroup, nullptr, m_frame);
}

void COptionsRiskView::ShowDetails()
{
    CGlobal* global = CGlobal::Instance();
    const CPosRow* row = SingleSelectedRow();
    // Enter and the double click come here without passing IsCommandEnabled, so this test is what
    // makes them do nothing on a blank row or a multiple selection.
    if (global == nullptr || !IsDataRow(row))
        return;
    CStringList accounts, underlyings;
    accounts.AddTail(row->ItemInfo->Acct);
    underlyings.AddTail(row->ItemInfo->Underlying);
    global->OpenPositionSummary(&accounts, &underlyings);
}

void COptionsRiskView::SwitchToFocusWindow()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    const CPosRow* row = SingleSelectedRow();
    // An empty symbol is sent when there is no single data row. The call is made even then, which
    // fits the command being enabled at all times.
    global->Services.SendSymbolToFocusWindows(nullptr, m_frame, IsDataRow(row) ? row->ItemInfo->Underlying : CString());
}

CPosRow* COptionsRiskView::RightClickedRow() const
{
    // Looked up by text at each call and not kept as a pointer, so a row that was sorted elsewhere
    // or removed since the click leaves nothing dangling.
    return m_rightClickRow.IsEmpty() ? nullptr : FindRow(m_rightClickRow);
}

void COptionsRiskView::AddReplaceFilter()
{
    // The row clicked, wherever it lies now; nothing when it is gone.
    const CPosRow* row = RightClickedRow();
    const int column = m_rightClickColumn;
    if (row == nullptr || column < 0 || column >= DataColumns)
        return;
    // A number condition asks for the row's own value, not the rounded
    // text: a row whose value only shows the same text does not pass.
    if (AddCellCondition(Filter, column, GetCellText(row, column), GetCellValue(row, column)))
        ReapplyFilter();
}

int COptionsRiskView::GetAutoColumnWidth(int column)
{
    const int items = GetListCtrl().GetItemCount();
    // With a totals row the count is one higher, and the extra index stands for it: for 12 items
    // the callback also gets 12, which selects m_totalsRow instead of calling RowAt past the end.
    return WidestTextWidth(m_memDC, m_font.get(), items + (m_totalRowPos >= 0 ? 1 : 0), [&](int i) {
        return GetCellText(i < items ? RowAt(i) : &m_totalsRow, column);
    });
}

bool COptionsRiskView::IsCommandEnabled(UINT id) const
{
    CListCtrl& list = GetListCtrl();
    const int count = list.GetItemCount();
    const int mark = list.GetSelectionMark();
    const bool one = list.GetSelectedCount() == 1;
    switch (id) {
    case IdMoveUp: return one && count >= 2 && mark > 0;
    case IdMoveDown: return one && count >= 2 && mark >= 0 && mark < count - 1;
    // The menu asks for a mark above 0, while InsertBlankRow itself accepts 0.
    case IdInsertBlank: return one && mark > 0;
    case IdDeleteRow: return one && IsBlankRow(RowAt(mark));
    case IdHideRows: return list.GetSelectedCount() > 0;
    case IdRestoreHidden: return !m_hiddenRows.empty();
    case IdSetLinkSymbol: return m_frame != nullptr && m_frame->LinkGroup > 0 && one && IsDataRow(RowAt(mark));
    // Looks only at the click position. AddReplaceFilter checks again that the row still exists
    // and that the column holds data.
    case IdAddReplaceFilter: return m_rightClickItem >= 0 && m_rightClickColumn >= 0;
    case IdDetails: return one && IsDataRow(RowAt(mark));
    case IdSwitchToFocus: return true;
    default: return false;
    }
}

bool COptionsRiskView::IsQuietCommandEnabled(UINT id) const
{
    CListCtrl& list = GetListCtrl();
    // May be null; the cases below pass it through IsDataRow before they read its item.
    const CPosRow* single = SingleSelectedRow();
    const auto anySelectedDataRow = [&] {
        for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
            if (IsDataRow(RowAt(i)))
                return true;
        return false;
    };
    switch (id) {
    case 33188:
    case 33189:
    case 33190: {
        const CGlobal* global = CGlobal::Instance();
        // With ListOe set any selection is enough, even several rows or a blank one; otherwise
        // exactly one data row is required.
        if (global != nullptr && global->CmdLine.ListOe)
            return list.GetSelectedCount() > 0;
        return IsDataRow(single);
    }
    case 33191:
    case 33121: return IsDataRow(single) && single->ItemInfo->NetPosition != 0;
    case 33196:
    case 33197:
    case 33198:
    case 33199:
    case 33200:
    case 33122:
    case 33124:
    case 33126:
    // One data row anywhere in the selection enables these commands, so blank rows selected along
    // with it do not matter.
    case 33128: return anySelectedDataRow();
    default: return false; // 33173 "&Fees..." stays disabled
    }
}

void COptionsRiskView::OnRowCommand(UINT id)
{
    switch (id) {
    case IdMoveUp: MoveRowUp(); break;
    case IdMoveDown: MoveRowDown(); break;
    case IdInsertBlank: InsertBlankRow(); break;
    case IdDeleteRow: DeleteBlankRow(); break;
    case IdHideRows: HideRows(); break;
    case IdRestoreHidden: RestoreHiddenRows(); break;
    case IdSetLinkSymbol: SetLinkSymbol(); break;
    case IdAddReplaceFilter: AddReplaceFilter(); break;
    case IdDetails: ShowDetails(); break;
    case IdSwitchToFocus: SwitchToFocusWindow(); break;
    default: break;
    }
}

void COptionsRiskView::OnUpdateRowCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(IsCommandEnabled(pCmdUI->m_nID)); }

void COptionsRiskView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_RETURN)
        ShowDetails();
    else if (nChar == VK_INSERT)
        InsertBlankRow(); // the key inserts on the first row too
    else if (nChar == VK_DELETE)
        DeleteBlankRow();
    // The base class gets every key, including the three handled above.
    CQelListView::OnKeyDown(nChar, nRepCnt, nFlags);
    PostMessage(WM_RELAYOUT, 0, 0);
}

void COptionsRiskView::OnRowRightClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* click = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    LVHITTESTINFO hit{};
    hit.pt = click->ptAction;
    GetListCtrl().SubItemHitTest(&hit);
    // These three members must be set before ShowRowMenu, because the menu's update handlers and
    // the filter command read them. A click beside the rows stores -1 for both item and column.
    m_rightClickItem = hit.iItem;
    m_rightClickColumn = hit.iItem >= 0 ? hit.iSubItem : -1;
    const CPosRow* row = RowAt(hit.iItem);
    // The text is kept only if looking it up leads back to this very row. Otherwise it stays
    // empty, and AddReplaceFilter does nothing instead of taking a different row.
    m_rightClickRow = row != nullptr && FindRow(row->Text) == row ? row->Text : CString();
    CPoint screen = click->ptAction;
    ClientToScreen(&screen);
    ShowRowMenu(screen);
}

void COptionsRiskView::ShowRowMenu(CPoint screen)
{
    // "OPTIONS_RISK" of the list windows' menu 1140, its items enabled by
    // the view's update handlers through the frame.
    CMenu menu;
    if (!menu.LoadMenu(ListMenusId))
        return;
    if (CMenu* popup = FindNamedPopup(menu, _T("OPTIONS_RISK")))
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y,
                              m_frame != nullptr ? static_cast<CWnd*>(m_frame) : this);
}

void COptionsRiskView::OnDividerDoubleClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const int column = reinterpret_cast<NMHEADER*>(pNMHDR)->iItem;
    if (column < 0 || column >= ListColumns)
        return;
    GetListCtrl().SetColumnWidth(column, GetAutoColumnWidth(column));
    // Read back from the control, which may have settled on another width than the one asked for.
    // The row painting uses m_widths, so the two must agree.
    m_widths[static_cast<std::size_t>(column)] = GetListCtrl().GetColumnWidth(column);
    PostMessage(WM_RELAYOUT, 0, 0);
}

void COptionsRiskView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CQelListView::OnLButtonDblClk(nFlags, point);
    ShowDetails();
}

// ------------------------------------------------------------------ drags

CString COptionsRiskView::GetDragText() const
{
    // The marked row is added first, then the other selected rows from top to bottom. With 1, 3
    // and 5 selected and the mark on 3, the order is 3, 1, 5.
    CDragAndDropInfo info;
    CListCtrl& list = GetListCtrl();
    const auto add = [&](const CPosRow* row) {
        if (row == nullptr || !IsDataRow(row) || row->SymbolKey.IsEmpty())
            return;
        info.m_SymList.AddTail(row->ItemInfo->Underlying);
        info.m_AcctList.AddTail(row->ItemInfo->Underlying);
        info.m_ExtraList.AddTail(row->ItemInfo->Acct);
    };
    const int mark = list.GetSelectionMark();
    if (mark >= 0 && list.GetItemState(mark, LVIS_SELECTED) != 0)
        add(RowAt(mark));
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
        if (i != mark)
            add(RowAt(i));
    return info.IncodeFixString();
}

void COptionsRiskView::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    OnDragBegin(info->iItem, info->ptAction, true);
}

void COptionsRiskView::OnMouseMove(UINT nFlags, CPoint point)
{
    OnDragMouseMove(point);
    CQelListView::OnMouseMove(nFlags, point);
}

void COptionsRiskView::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A row drops when released over the list or its frame.
    OnDragButtonUp(point, m_frame);
    CQelListView::OnLButtonUp(nFlags, point);
}

void COptionsRiskView::OnRButtonDown(UINT nFlags, CPoint point)
{
    // A running row move ends before the list's own handling brings the
    // row menu (NM_RCLICK).
    CancelRowDrag();
    CQelListView::OnRButtonDown(nFlags, point);
}
