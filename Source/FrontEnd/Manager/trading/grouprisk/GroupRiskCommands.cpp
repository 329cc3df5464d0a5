// The group risk view's row commands: Details (a position summary of the
// group's accounts), Switch to Focus Window, moves of a row, blank rows,
// Select All, the keys of the list, and Copy.
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskView.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskFrame.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/trading/listkit/PsListView.h"
#include "FrontEnd/Messages/AcctMsgs.h"

#include <algorithm>
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/ImageList.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/Resource.h"

// The row menu 319 is one of the shared list menus.
QEL_USE_RESOURCES(ListMenus);

// Answers -1 unless exactly one row is selected: no window, no selection and a multiple selection
// all give the same result. The row commands below rely on this, so each of them acts on a single
// row or does nothing.
int CGroupRiskView::SelectedItem() const
{
    if (GetSafeHwnd() == nullptr || GetListCtrl().GetSelectedCount() != 1)
        return -1;
    return GetListCtrl().GetNextItem(-1, LVNI_SELECTED);
}

// Decides the enabled state for the menu and toolbar updates. With no single selection `item` is
// -1, so both moves and the blank row insertion fail their range tests. In a list of 5 rows, row 0
// can only move down, row 4 only up, and row 2 both ways.
bool CGroupRiskView::IsCommandEnabled(UINT id) const
{
    if (GetSafeHwnd() == nullptr)
        return false;
    const int count = GetListCtrl().GetItemCount();
    const int item = SelectedItem();
    const CMasterGroup* group = GroupOf(RowAt(item));
    switch (id) {
    case IdDetails: return group != nullptr && !group->Name.IsEmpty();
    case IdMoveRowUp: return count > 1 && item > 0;
    case IdMoveRowDown: return count >= 2 && item >= 0 && item < count - 1;
    case IdInsertBlankRow: return item > 0;
    case IdDeleteBlankRow: return IsBlankRow(RowAt(item));
    case ID_EDIT_SELECT_ALL: return count > 0;
    case ID_EDIT_COPY: return GetListCtrl().GetSelectedCount() > 0;
    // Uses the cell remembered by OnRowRightClick, not the selection. A click outside the rows
    // leaves an item of -1 and disables the command.
    case IdAddReplaceFilter: return m_clickedItem >= 0 && m_clickedColumn >= 0;
    default: return true;
    }
}

void CGroupRiskView::OnUpdateRowCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(IsCommandEnabled(pCmdUI->m_nID)); }

// Collects the account names of the selected group's members and opens a position summary on them.
// Members whose item or account is null are skipped. The list is a local, so it exists only until
// this method returns.
void CGroupRiskView::ShowDetails()
{
    const CMasterGroup* group = GroupOf(RowAt(SelectedItem()));
    CGlobal* global = CGlobal::Instance();
    // A blank row also has a group, an empty one made by InsertBlankRow, so a null test alone
    // would let it through. The name tells the two apart.
    if (group == nullptr || group->Name.IsEmpty() || global == nullptr)
        return;
    CStringList accounts;
    for (POSITION at = group->MemberItems.GetHeadPosition(); at != nullptr;) {
        const CItemInfo* item = group->MemberItems.GetNext(at);
        if (item != nullptr && item->Account != nullptr)
            accounts.AddTail(CString(item->Account->Acct));
    }
    global->OpenPositionSummary(&accounts);
}

void CGroupRiskView::SwitchToFocusWindow()
{
    // Group rows carry no symbol.
    if (CGlobal* global = CGlobal::Instance())
        global->Services.SendSymbolToFocusWindows(nullptr, m_frame, CString());
}

// Moves the selected row by `step` places by swapping the data pointers of two items; the items
// themselves stay where they are. With item 3 and a step of -1, items 3 and 2 trade rows. A step
// past either end changes nothing.
void CGroupRiskView::MoveSelectedRow(int step)
{
    const int item = SelectedItem();
    CListCtrl& list = GetListCtrl();
    const int other = item + step;
    if (item < 0 || other < 0 || other >= list.GetItemCount())
        return;
    const DWORD_PTR a = list.GetItemData(item), b = list.GetItemData(other);
    list.SetItemData(item, b);
    list.SetItemData(other, a);
    // The selection and focus must follow the row to its new place. Otherwise a repeated move
    // would push the neighbour back instead of carrying the same row further.
    list.SetItemState(item, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(other, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(other);
    // RedrawItems wants the lower index first, and a negative step puts `other` before `item`.
    list.RedrawItems(std::min(item, other), std::max(item, other));
    Renumber();
    m_listModified = true;
}

// Puts an empty group row in the selected row's place and pushes that row down by one. Without a
// single selected row nothing is allocated.
void CGroupRiskView::InsertBlankRow()
{
    const int item = SelectedItem();
    if (item < 0)
        return;
    auto* row = NewRow(new CMasterGroup);
    row->Visible = true;
    // The list owns the row only once the insertion succeeds. On failure both objects are freed
    // here, the group first because it is reached through the row.
    if (GetListCtrl().InsertItem(LVIF_PARAM, item, nullptr, 0, 0, 0, reinterpret_cast<LPARAM>(row)) < 0) {
        delete GroupOf(row);
        delete row;
        return;
    }
    Renumber();
}

void CGroupRiskView::DeleteBlankRow()
{
    const int item = SelectedItem();
    if (!IsBlankRow(RowAt(item)))
        return;
    GetListCtrl().DeleteItem(item); // frees the row and its group
    Renumber();
    Invalidate();
    m_listModified = true;
}

void CGroupRiskView::SelectAll()
{
    if (GetSafeHwnd() != nullptr)
        SelectAllListRows(GetListCtrl());
}

// Builds the text from GetCellText, the view's own cell text, since the items are inserted with
// only a data pointer and no text. An empty result means that nothing is selected, and
// CopyToClipboard then leaves the clipboard as it was.
CString CGroupRiskView::CopyText()
{
    if (GetSafeHwnd() == nullptr || GetListCtrl().GetSelectedCount() == 0)
        return CString();
    // Stays an empty function when no totals row is shown, which tells ListCopyText that there are
    // no totals to add.
    std::function<CString(int)> totals;
    if (m_totalRowPos >= 0)
        totals = [this](int column) { return GetTotalsCellText(column); };
    return ListCopyText(GetListCtrl(), grouprisk::ListColumns, nullptr, totals,
                        [this](int item, int column) { return GetCellText(RowAt(item), column); });
}

void CGroupRiskView::CopyToClipboard()
{
    const CString text = CopyText();
    if (!text.IsEmpty())
        CopyTextToClipboard(text);
}

// Enter and Insert do their work first, then the key still goes to the base list. The relayout is
// posted rather than sent, so it runs after this key has been fully handled.
void CGroupRiskView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_RETURN)
        ShowDetails();
    else if (nChar == VK_INSERT)
        InsertBlankRow();
    CQelListView::OnKeyDown(nChar, nRepCnt, nFlags);
    PostMessage(WM_RELAYOUT, 0, 0);
}

void CGroupRiskView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CQelListView::OnLButtonDblClk(nFlags, point);
    ShowDetails();
}

void CGroupRiskView::OnRowRightClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // The right button ends a row drag before its menu opens.
    if (m_dragging)
        CancelDrag();
    // The clicked cell is kept in members because the menu command arrives later, when the
    // notification's data is gone. IsCommandEnabled reads the same members.
    const auto* info = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    m_clickedItem = info->iItem;
    m_clickedColumn = info->iSubItem;
    m_clickedRow = RowAt(info->iItem);
    // The popup opens at the press; its commands reach the view through the
    // frame's routing.
    CPoint screen = info->ptAction;
    // The notification gives the point in client coordinates, while TrackPopupMenu needs screen
    // coordinates.
    ClientToScreen(&screen);
    ShowRowMenu(screen);
}

void CGroupRiskView::ShowRowMenu(CPoint screen)
{
    CMenu menu;
    if (!menu.LoadMenu(RowMenuId))
        return;
    // The parent frame is the owner, so the chosen command is sent to it and not to this view.
    // `popup` belongs to `menu`, which must stay alive until the tracking ends.
    if (CMenu* popup = menu.GetSubMenu(RowMenuPopup))
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, GetParentFrame());
}

// Maps a command id to a hot key table row and runs its action. An id in the secondary range is
// first reduced by SecondaryOffset, so both ranges lead to the same rows. False means that the id
// is no hot key of kind 3; true means it was recognised, even for actions 13 to 15, which do
// nothing here.
bool CGroupRiskView::RunHotKey(UINT id)
{
    const CHotKeyTable* table = CHotKeyTable::Instance();
    if (table == nullptr)
        return false;
    const int command = static_cast<int>(id);
    int rowId = -1;
    if (table->InPrimaryRange(command))
        rowId = command;
    else if (table->InSecondaryRange(command))
        rowId = command - CHotKeyTable::SecondaryOffset;
    const CHotKeyRow* row = rowId >= 0 ? table->GetRowById(rowId) : nullptr;
    if (row == nullptr || row->Kind != 3)
        return false;
    switch (row->Action) {
    case 13:
    case 14:
    case 15: break;
    case 19:
    case 20:
    case 21: SelectAll(); break;
    case 30: SwitchToFocusWindow(); break;
    case 35:
        Filter.ToggleFilters();
        UpdateTitle();
        break;
    default:
        if (CGlobal* global = CGlobal::Instance())
            global->ExecuteFrameCommand(row->Action, m_frame);
        break;
    }
    return true;
}

BOOL CGroupRiskView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The header hands on its right button and the mouse moves.
    WORD event = 0;
    if (CPoint point; HeaderMouseCommand(m_header, wParam, lParam, event, point)) {
        OnHeaderMouse(event, point);
        return TRUE;
    }
    // A zero lParam marks a menu or accelerator command. Control notifications carry a window
    // handle there and must not be looked up as hot keys.
    if (lParam == 0)
        RunHotKey(LOWORD(wParam));
    // Every command also takes the normal routing.
    return CQelListView::OnCommand(wParam, lParam);
}

// ------------------------------------------------------------- row drag

int CGroupRiskView::DropTarget(CPoint point, bool& below) const
{
    // Finds the row for the drop mark, testing 10 pixels below the cursor. DropRow uses the same
    // offset, so the mark and the real drop agree. Past the last row it answers that last row with
    // `below` set, meaning that the drop would go after it.
    LVHITTESTINFO hit{};
    hit.pt = CPoint(point.x, point.y + 10);
    const int item = GetListCtrl().HitTest(&hit);
    below = item < 0;
    return item >= 0 ? item : GetListCtrl().GetItemCount() - 1;
}

// Keeps at most one row marked: the old mark is cleared when the target changes, then the new row
// is marked and redrawn. CancelDrag passes -1 to clear the mark without setting another.
void CGroupRiskView::MarkDropTarget(int item, bool below)
{
    if (m_dropTarget >= 0 && m_dropTarget != item)
        if (CPosRow* old = RowAt(m_dropTarget)) {
            old->DropMark = old->DropMarkBelow = false;
            GetListCtrl().RedrawItems(m_dropTarget, m_dropTarget);
        }
    m_dropTarget = item;
    if (CPosRow* row = RowAt(item)) {
        row->DropMark = true;
        row->DropMarkBelow = below;
        GetListCtrl().RedrawItems(item, item);
    }
}

// Chooses between two drags. Without Alt or Ctrl, and with ClickDrag at 1, a selection band
// starts. With Alt and exactly one selected row, that row is dragged. Any other combination starts
// nothing.
void CGroupRiskView::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const bool alt = (::GetKeyState(VK_MENU) & 0x8000) != 0;
    const bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const CGlobal* global = CGlobal::Instance();
    if (!alt && !ctrl && global != nullptr && global->Settings.ClickDrag == 1) {
        BeginBand(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->ptAction);
        return;
    }
    // Alt and one selected row: the row moves where it is dropped.
    if (!alt || SelectedItem() < 0)
        return;
    const auto* info = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    m_dragItem = info->iItem;
    m_dragging = m_dragItem >= 0;
    m_dropTarget = -1;
    if (!m_dragging)
        return;
    // The row's picture follows the cursor over the desktop.
    m_dragImage.reset(BeginRowDragImage(GetListCtrl(), m_dragItem, info->ptAction));
    // With the capture, mouse moves and the button release still arrive when the cursor leaves the
    // window, so the drag can be ended there too.
    SetCapture();
}

void CGroupRiskView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_dragging) {
        if (m_dragImage) {
            CPoint screen = point;
            ClientToScreen(&screen);
            CImageList::DragMove(screen);
        }
        bool below = false;
        MarkDropTarget(DropTarget(point, below), below);
    }
    if (m_banding)
        ExtendBand(point);
    CQelListView::OnMouseMove(nFlags, point);
}

void CGroupRiskView::BeginBand(CPoint point)
{
    m_banding = true;
    m_bandStart = point;
}

// Selects the rows the band touches, by height only, and unselects the rest, so a shrinking band
// lets rows go. With a band from 50 to 90 and rows 20 high starting at 40, the rows at 40, 60 and
// 80 are selected.
void CGroupRiskView::ExtendBand(CPoint point)
{
    CListCtrl& list = GetListCtrl();
    const int low = std::min(m_bandStart.y, point.y), high = std::max(m_bandStart.y, point.y);
    const int under = list.HitTest(point);
    for (int i = 0; i < list.GetItemCount(); ++i) {
        CRect r;
        list.GetItemRect(i, &r, LVIR_BOUNDS);
        // A band lying wholly inside one row crosses neither of its edges; the test for the row
        // under the cursor catches that case.
        const bool inside = (r.top > low && r.top < high) || (r.bottom > low && r.bottom < high) || i == under;
        list.SetItemState(i, inside ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
}

// Ends whichever drag is running and returns true if there was one. OnLButtonUp also uses it to
// clean up before a drop, so it must not move any row itself.
bool CGroupRiskView::CancelDrag()
{
    if (m_banding) {
        // Esc ends a band with every row unselected.
        m_banding = false;
        for (int i = 0; i < GetListCtrl().GetItemCount(); ++i)
            GetListCtrl().SetItemState(i, 0, LVIS_SELECTED);
        return true;
    }
    if (!m_dragging)
        return false;
    // The flag goes down first because ReleaseCapture sends WM_CAPTURECHANGED at once, and code
    // run from there should find the drag already over.
    m_dragging = false;
    ReleaseCapture();
    EndRowDragImage(m_dragImage);
    MarkDropTarget(-1, false);
    return true;
}

void CGroupRiskView::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A normal release keeps the band's selection. The flag is cleared before CancelDrag is
    // called, because its band branch would unselect every row and return early.
    m_banding = false;
    if (m_dragging) {
        const int from = m_dragItem;
        CancelDrag();
        CPoint screen = point;
        ClientToScreen(&screen);
        CWnd* under = CWnd::WindowFromPoint(screen);
        CListCtrl& list = GetListCtrl();
        // A row released outside the list and its header stays where it was.
        if (under == this || under == list.GetHeaderCtrl())
            DropRow(from, point);
    }
    CQelListView::OnLButtonUp(nFlags, point);
}

// Moves a row by inserting a second item with the same row pointer and then deleting the old item.
// The row lands above the one that was hit, or at the end when none was. Dropping a row on itself
// changes nothing.
void CGroupRiskView::DropRow(int from, CPoint point)
{
    CListCtrl& list = GetListCtrl();
    LVHITTESTINFO hit{};
    hit.pt = CPoint(point.x, point.y + 10);
    int to = list.HitTest(&hit);
    if (to < 0)
        to = list.GetItemCount();
    auto* row = RowAt(from);
    if (row == nullptr || to == from)
        return;
    m_movingRow = true; // the old item's deletion frees nothing
    const int at = list.InsertItem(LVIF_PARAM, to, nullptr, 0, 0, 0, reinterpret_cast<LPARAM>(row));
    if (at >= 0) {
        // Inserting above the old item shifts it down by one. From 3 to 1, the old item is now at
        // 4 and the row ends at 1. From 1 to 3, the old item is still at 1, and its deletion moves
        // the new one from 3 to 2.
        list.DeleteItem(to < from ? from + 1 : from);
        const int now = to < from ? at : at - 1;
        list.SetItemState(now, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list.SetSelectionMark(now);
    }
    m_movingRow = false;
    row->Visible = true;
    Renumber();
    Invalidate();
    m_listModified = true;
}
