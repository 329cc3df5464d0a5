// The position windows' drag text: the selected rows as the drag-and-drop
// record's text (both views); the position summary's drags routed to
// CListRowDrags.
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"
#include "FrontEnd/Manager/trading/positions/PsRowCommands.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "Platform/Gui/CommCtrl.h"

CString CPsRowCommands::DragText() const
{
    CDragAndDropInfo info;
    CListCtrl& list = CommandList();
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED)) {
        const CPosRow* row = RowAt(i);
        if (row == nullptr || row->QuoteRecord == nullptr || row->SymbolKey.IsEmpty())
            continue;
        info.m_SymList.AddTail(row->SymbolKey);
        const CString underlying(qel::quote::Underlying(*row->QuoteRecord));
        // Tag 2 the underlying (or the symbol), tag 3 the account: a row
        // without a position gives an empty account, so that every account
        // stays with its own symbol.
        info.m_AcctList.AddTail(underlying.IsEmpty() ? row->SymbolKey : underlying);
        info.m_ExtraList.AddTail(row->Item != nullptr ? CString(row->Item->Acct) : CString());
    }
    return info.IncodeFixString();
}

void CPositionSummaryView::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    OnDragBegin(info->iItem, info->ptAction, true);
}

void CPositionSummaryView::OnMouseMove(UINT nFlags, CPoint point)
{
    OnDragMouseMove(point);
    CQelListView::OnMouseMove(nFlags, point);
}

void CPositionSummaryView::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Dropped only on the list or its header.
    OnDragButtonUp(point, m_header.GetSafeHwnd() != nullptr ? &m_header : nullptr);
    CQelListView::OnLButtonUp(nFlags, point);
}
