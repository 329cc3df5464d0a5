// The global position summary's printing and its close-out commands over its position rows
// (account and subtotal rows take no part), through the close-outs the two
// position views share; unlike the position summary, this window closes a
// position whose Flags bit 0 is set and cancels its orders. The row commands
// the two views share reach this view's rows through its hooks.
#include "FrontEnd/Manager/trading/positions/GlobalPsView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "Platform/Gui/CmdTarget.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsFrame.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/trading/positions/PsCloseOuts.h"
#include "Platform/Gui/CommCtrl.h"


namespace {

// Accepts null, so a RowAt result can be passed straight in. A row qualifies only if it is a plain
// position row with an item and a symbol.
bool IsClosable(const CPosRow* row)
{
    return row != nullptr && !row->IsAccountRow && !row->IsSubtotalA && !row->IsSubtotalB && row->Item != nullptr
        && !row->Item->Sym.IsEmpty();
}

} // namespace

// Tests the enabled state again, so a command that arrives while it is disabled does nothing. TRUE
// is returned in every case, which marks the command as handled and stops further routing.
BOOL CGlobalPsView::OnCloseOut(UINT id)
{
    const CPsCloseOut* command = FindPsCloseOut(id);
    if (command == nullptr || !IsCloseOutEnabled(id))
        return TRUE;
    // CloseOutRows is given no list of rows, so an all-rows command makes its selection first.
    // That selection stays in place afterwards.
    if (command->AllRows)
        SelectAllRows();
    CloseOutRows(command->Kind, command->Percent, command->AtClose, command->DefaultPrice);
    return TRUE;
}

// The hook by which the shared close-out code leaves a row out. It must stay the exact opposite of
// IsClosable, because a selection of all rows takes in account and subtotal rows too.
bool CGlobalPsView::BarsCloseOut(const CPosRow* row) const { return !IsClosable(row); }

bool CGlobalPsView::IsCloseOutEnabled(UINT id) const
{
    const CPsCloseOut* command = FindPsCloseOut(id);
    const CGlobal* global = CGlobal::Instance();
    if (command == nullptr || global == nullptr || GetSafeHwnd() == nullptr)
        return false;
    // The all-rows commands depend on the station type alone; the current selection does not
    // matter to them.
    if (command->AllRows)
        return !global->IsStationTypeS();
    CListCtrl& list = const_cast<CGlobalPsView*>(this)->GetListCtrl();
    // One closable row is enough: an account row selected together with one position row keeps the
    // command enabled. GetNextItem returns -1 at the end, which stops the loop.
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
        if (IsClosable(RowAt(i)))
            return true;
    return false;
}

void CGlobalPsView::OnUpdateCloseOut(CCmdUI* pCmdUI) { pCmdUI->Enable(IsCloseOutEnabled(pCmdUI->m_nID)); }

// ----------------------------------------------------------------- printing

CPsPrintLayout CGlobalPsView::PrintLayout()
{
    // The callbacks capture this view, so the layout must not be used after the view is gone.
    CPsPrintLayout layout;
    layout.List = &GetListCtrl();
    layout.Columns = ListColumns;
    // Counting only up to the filler keeps that empty column off the page.
    layout.PrintedPositions = FillerPosition;
    layout.Totals = m_totalRowPos >= 0;
    // A negative item stands for the totals row, which has no index in the list; other items are
    // looked up by RowAt.
    layout.CellText = [this](int item, int position) {
        return item < 0 ? GetTotalsCellText(&m_totalsRow, position) : GetCellText(RowAt(item), position);
    };
    layout.Align = [](int position) { return ColumnAlignment(position); };
    return layout;
}

// ------------------------------------------------------ Copy, Select All

CString CGlobalPsView::CopyText() const
{
    // Left empty when no totals row is shown, which tells ListCopyText that there is no totals
    // line to add.
    std::function<CString(int)> totals;
    if (m_totalRowPos >= 0)
        totals = [this](int position) { return GetTotalsCellText(&m_totalsRow, position); };
    return ListCopyText(
        GetListCtrl(), ListColumns, [this](int position) { return m_header.GetItemText(position); }, totals,
        [this](int item, int position) { return GetItemText(item, position); });
}

CString CGlobalPsView::GetItemText(int item, int listPosition) const
{
    // An item without a row gives an empty text, not an error.
    const CPosRow* row = RowAt(item);
    return row != nullptr ? GetCellText(row, listPosition) : CString();
}

void CGlobalPsView::OnEditCopy()
{
    // With nothing selected the clipboard keeps what it holds.
    if (GetSafeHwnd() != nullptr && GetListCtrl().GetSelectedCount() > 0)
        CopyTextToClipboard(CopyText());
}

void CGlobalPsView::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetSafeHwnd() != nullptr && GetListCtrl().GetSelectedCount() > 0);
}

void CGlobalPsView::OnEditSelectAll() { SelectAllRows(); }

// ------------------------------------------ Add/Replace Filter, Details


void CGlobalPsView::OnAddReplaceFilter()
{
    // Only an account row's cell; the row is found again by its account.
    const int position = m_rightClickSubItem;
    // Rows can be rebuilt between the right click and the command, so the account's name was kept
    // and not a row pointer. The lookup gives null when that account no longer has a row.
    CPosRow* row = m_rightClickOnAccount ? FindAccountRow(m_rightClickAccount) : nullptr;
    // Both text and number go along, since the condition may be on either kind of column. The rows
    // are rebuilt only when a condition was really added.
    if (row != nullptr && AddCellCondition(Filter, position, GetCellText(row, position), GetCellNumber(row, position)))
        RebuildRows();
}

void CGlobalPsView::OnUpdateAddReplaceFilter(CCmdUI* pCmdUI)
{
    // A negative sub item means that the click hit no column.
    pCmdUI->Enable(m_rightClickOnAccount && m_rightClickSubItem >= 0 && FindAccountRow(m_rightClickAccount) != nullptr);
}

void CGlobalPsView::OnDetails() { OpenPositionDetails(GetSingleSelectedRow()); }

void CGlobalPsView::OnUpdateDetails(CCmdUI* pCmdUI)
{
    const CPosRow* row = GetSingleSelectedRow();
    pCmdUI->Enable(row != nullptr && row->Item != nullptr && !row->Item->Sym.IsEmpty());
}

// ------------------------------------------------------------ row commands

CListCtrl& CGlobalPsView::CommandList() const { return GetListCtrl(); }

CBaseFrame* CGlobalPsView::CommandFrame() const { return m_frame; }

bool CGlobalPsView::GetRowKey(const CPosRow* row, CPosRowKey& key) const
{
    // Only position rows have keys; account and subtotal rows hold no
    // position to act on.
    return row != nullptr && KeyOfRow(m_rowMap, row, key);
}

CString CGlobalPsView::WindowCaption() const
{
    // The built-in caption stands in when the resource text is missing or empty.
    const CString caption = LoadResString(734);
    return caption.IsEmpty() ? CString(_T("Global Position Summary")) : caption;
}

// Searches the accounts in their display order and returns the first one holding the symbol. If
// two accounts hold it, the earlier one wins; if none does, the result is empty.
CString CGlobalPsView::PositionAccountOf(const CString& symbol) const
{
    for (const CPosRow* account : m_acctOrder) {
        CItemInfo* info = account != nullptr ? account->ItemInfo : nullptr;
        if (info == nullptr)
            continue;
        // GetNext returns the current position and moves p on, so the loop header needs no step of
        // its own.
        for (POSITION p = info->Positions.GetHeadPosition(); p != nullptr;)
            if (const CPositionItemEx* position = info->Positions.GetNext(p);
                position != nullptr && CString(position->Sym) == symbol)
                return CString(position->Acct);
    }
    return CString();
}

void CGlobalPsView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The base class handles the click first, so the action runs on the state it leaves behind.
    CQelListView::OnLButtonDblClk(nFlags, point);
    RunDoubleClickAction(point);
}

void CGlobalPsView::OnUpdateOrderCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(IsOrderCommandEnabled(pCmdUI->m_nID)); }

// TRUE ends the routing even when RunOrderCommand finds nothing to do.
BOOL CGlobalPsView::OnOrderCommand(UINT id)
{
    RunOrderCommand(id);
    return TRUE;
}

void CGlobalPsView::OnUpdateCancelOrders(CCmdUI* pCmdUI) { pCmdUI->Enable(IsCancelEnabled()); }

void CGlobalPsView::OnCancelOrders(UINT id) { CancelOrdersForRows(id); }

void CGlobalPsView::OnUpdateSetLinkSymbol(CCmdUI* pCmdUI) { pCmdUI->Enable(IsLinkEnabled()); }

void CGlobalPsView::OnUpdateCancelVisible(CCmdUI* pCmdUI) { UpdateCancelVisible(pCmdUI); }

BOOL CGlobalPsView::OnCancelVisible(UINT id)
{
    CancelVisibleOrders(id);
    return TRUE;
}
