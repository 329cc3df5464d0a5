// The position summary's sort: a header click, the re-sort after a load and
// the periodic re-sort of the frame's tick, over ComparePosRows.
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"

#include "FrontEnd/Manager/trading/positions/PositionRowOrder.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "Platform/Gui/FrameWnd.h"

void CPositionSummaryView::SortByColumn(int position)
{
    ChooseSortColumn(m_header, position, m_sortInterval, m_sortColumn, m_sortAscending);
    SortRows(position, m_sortAscending);
}

void CPositionSummaryView::ShowSortMark()
{
    if (m_sortColumn >= 0)
        m_header.SetAutoSort(m_sortColumn, m_sortInterval >= 0);
}

void CPositionSummaryView::ApplySort()
{
    ShowSortMark();
    if (m_sortColumn < 0) {
        ReindexRows();
        return;
    }
    m_sortAscending = !m_sortAscending;
    SortByColumn(m_sortColumn);
}

void CPositionSummaryView::Resort()
{
    if (m_sortColumn >= 0)
        SortRows(m_sortColumn, m_sortAscending);
}

void CPositionSummaryView::RemoveBlankRows()
{
    CListCtrl& list = GetListCtrl();
    for (int i = list.GetItemCount() - 1; i >= 0; --i) {
        const CPosRow* row = RowAt(i);
        if (row != nullptr && row->Item != nullptr && row->Item->Sym.IsEmpty() && !row->IsSpread)
            list.DeleteItem(i);
    }
    ReindexRows();
}

void CPositionSummaryView::SortRows(int position, bool ascending)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    if (m_tab == 1)
        RemoveMemberRows();
    m_backgroundErased = false;
    RemoveBlankRows();
    const CPsSortParams params{position - 1, ascending, m_exposureAbsolute};
    GetListCtrl().SortItems(&ComparePosRowItems, reinterpret_cast<DWORD_PTR>(&params));
    // The members of an expanded spread come back under it.
    if (m_tab == 1) {
        ReindexRows();
        ExpandAllSpreads();
    }
    ReindexRows();
}
