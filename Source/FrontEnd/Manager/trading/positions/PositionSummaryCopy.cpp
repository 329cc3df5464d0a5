// The position summary's Copy and Select All: the header, the totals row
// and the selected rows as tab-separated text on the clipboard.
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"

#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"

CString CPositionSummaryView::CopyText() const
{
    std::function<CString(int)> totals;
    if (m_totalRowPos >= 0)
        totals = [this](int position) { return GetCellText(&m_totalsRow, position); };
    return ListCopyText(
        GetListCtrl(), ListColumns, [this](int position) { return m_header.GetItemText(position); }, totals,
        [this](int item, int position) { return GetItemText(item, position); });
}

void CPositionSummaryView::OnEditCopy()
{
    if (GetSafeHwnd() != nullptr && GetListCtrl().GetSelectedCount() > 0)
        CopyTextToClipboard(CopyText());
}

void CPositionSummaryView::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetSafeHwnd() != nullptr && GetListCtrl().GetSelectedCount() > 0);
}

void CPositionSummaryView::OnEditSelectAll() { SelectAllRows(); }
