// The trader list's texts on demand, sorting, type-ahead, copy, drag and
// printing.
#include "FrontEnd/Manager/admin/traders/TraderListFrame.h"
#include "FrontEnd/Manager/admin/traders/TraderListView.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/station/StationRights.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

// Without a context the defaults of CViewer stand and just Today is set. The result is built anew
// on request, so a later fill sees the current rights and date.
traderlist::CViewer CTraderListView::Viewer() const
{
    traderlist::CViewer viewer;
    if (const CFamilyContext* global = CFamilyContext::Instance()) {
        viewer.Super = global->StationType == _T('S');
        viewer.ServerStop = global->ServerStop;
    }
    viewer.Today = TodayDateText();
    return viewer;
}

// m_cache runs parallel to m_visible: entry i holds the texts of row i. A filled entry is left
// alone, so a record changed in place shows its old texts until Filled is cleared.
void CTraderListView::FillRowCache(int row)
{
    if (row < 0 || row >= VisibleCount() || m_cache[static_cast<std::size_t>(row)].Filled)
        return;
    CacheEntry& entry = m_cache[static_cast<std::size_t>(row)];
    // The buffer is allocated at the entry's first use and outlives a cleared Filled, so refilling
    // after a sort reuses it.
    if (entry.Texts == nullptr)
        entry.Texts = std::make_unique<traderlist::RowTexts>();
    traderlist::FillTexts(*m_visible[static_cast<std::size_t>(row)], Viewer(), *entry.Texts);
    entry.Filled = true;
}

// The reference points into the cache, or to one shared empty string when an index is out of
// range. It is good until the row is refilled or the cache is resized; a caller that needs the
// text longer must copy it.
const CString& CTraderListView::CachedText(int row, int column)
{
    static const CString none;
    if (row < 0 || row >= VisibleCount() || column < 0 || column >= traderlist::DataColumns)
        return none;
    FillRowCache(row);
    return (*m_cache[static_cast<std::size_t>(row)].Texts)[static_cast<std::size_t>(column)];
}

void CTraderListView::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    *pResult = 0;
    LVITEM& item = info->item;
    if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0)
        return;
    item.pszText[0] = 0;
    if (item.iSubItem < 0 || item.iSubItem >= traderlist::DataColumns)
        return;
    const CString& text = CachedText(item.iItem, item.iSubItem);
    // cchTextMax counts the terminator: with room for 4, TRADER is cut to TRA and the zero goes to
    // index 3.
    const int n = std::min(text.GetLength(), item.cchTextMax - 1);
    std::wmemcpy(item.pszText, text.GetString(), static_cast<std::size_t>(n));
    item.pszText[n] = 0;
}

void CTraderListView::OnCacheHint(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* hint = reinterpret_cast<NMLVCACHEHINT*>(pNMHDR);
    // iTo is inclusive, and both ends are clamped to the present rows. The hint just fills early:
    // CachedText fills a row that was not hinted.
    for (int row = std::max(0, hint->iFrom); row <= hint->iTo && row < VisibleCount(); ++row)
        FillRowCache(row);
    *pResult = 0;
}

// An owner-data list holds no texts to search, so the control asks here while the user types. The
// match is a case-blind prefix of Station, whatever column is sorted; -1 means no match.
void CTraderListView::OnFindItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* find = reinterpret_cast<NMLVFINDITEM*>(pNMHDR);
    *pResult = -1;
    if (ShowQuickSearch || (find->lvfi.flags & LVFI_STRING) == 0 || find->lvfi.psz == nullptr)
        return;
    const int count = VisibleCount();
    if (count == 0)
        return;
    const CString wanted(find->lvfi.psz);
    const int start = find->iStart >= 0 && find->iStart < count ? find->iStart : 0;
    for (int i = 0; i < count; ++i) {
        // The search wraps round: from row 3 of 5 it tries 3, 4, 0, 1, 2.
        const int row = (start + i) % count;
        const CString station(m_visible[static_cast<std::size_t>(row)]->Station);
        if (station.GetLength() >= wanted.GetLength()
            && station.Left(wanted.GetLength()).CompareNoCase(wanted) == 0) {
            *pResult = row;
            return;
        }
    }
}

void CTraderListView::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* click = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    if (traderlist::IsSortable(click->iSubItem))
        SortByColumn(click->iSubItem);
    *pResult = 0;
}

void CTraderListView::SortByColumn(int column)
{
    // A new column starts ascending, the same one flips: with column 2 ascending, a click on 2
    // gives descending, then a click on 4 gives ascending.
    m_ascending = column != m_sortColumn ? true : !m_ascending;
    m_sortColumn = column;
    Header.SetSortCol(column);
    Header.SetSortUp(m_ascending);
    SortRows(m_sortColumn, m_ascending);
    // SortRows only invalidates; this paints the new order before returning.
    if (GetSafeHwnd() != nullptr)
        UpdateWindow();
}

void CTraderListView::Resort()
{
    // SortByColumn flips the direction of an unchanged column, so flipping it here first cancels
    // out: ascending becomes descending, then ascending again. The sort keeps its column and
    // direction.
    m_ascending = !m_ascending;
    SortByColumn(m_sortColumn);
}

void CTraderListView::SortRows(int column, bool ascending)
{
    CWaitCursor wait;
    m_backgroundErased = false;
    const CString today = TodayDateText();
    // The comparison is always the ascending one; descending is the reversed result, so rows that
    // compare equal also swap their order. The date is taken once before the sort, so that the
    // comparisons agree with each other even across midnight.
    std::stable_sort(m_visible.begin(), m_visible.end(), [&](const CStationItem* a, const CStationItem* b) {
        return traderlist::CompareStations(*a, *b, column, today);
    });
    if (!ascending)
        std::reverse(m_visible.begin(), m_visible.end());
    // The entries belong to row numbers, not records, and after the sort a number may stand for
    // another record.
    for (CacheEntry& entry : m_cache)
        entry.Filled = false;
    // Painted with the next paint: a sort by the user's click paints at
    // once (SortByColumn), the sort after a pushed change with the others.
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

int CTraderListView::SelectedCount() { return GetSafeHwnd() != nullptr ? GetListCtrl().GetSelectedCount() : 0; }

int CTraderListView::FirstSelected()
{
    if (GetSafeHwnd() == nullptr)
        return -1;
    POSITION pos = GetListCtrl().GetFirstSelectedItemPosition();
    return pos != nullptr ? GetListCtrl().GetNextSelectedItem(pos) : -1;
}

CString CTraderListView::GetSelectionText()
{
    CString text;
    if (GetSafeHwnd() == nullptr)
        return text;
    CListCtrl& list = GetListCtrl();
    // The natural order is filled in first, to stand should the control not supply its own.
    int order[traderlist::Columns] = {};
    for (int i = 0; i < traderlist::Columns; ++i)
        order[i] = i;
    list.GetColumnOrderArray(order, traderlist::Columns);
    bool firstRow = true;
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos != nullptr;) {
        const int row = list.GetNextSelectedItem(pos);
        if (!firstRow)
            text += _T("\r\n");
        firstRow = false;
        // Walks the positions on screen, not the column numbers, so the text follows dragged
        // headers: an order starting 2, 0, 1 puts column 2 first. Columns of zero width are hidden
        // and left out.
        for (int position = 0; position < traderlist::DataColumns; ++position) {
            const int column = order[position];
            if (column < 0 || column >= traderlist::DataColumns || list.GetColumnWidth(column) <= 0)
                continue;
            if (position != 0)
                text += _T('\t');
            text += CachedText(row, column);
        }
    }
    return text;
}

void CTraderListView::OnCopy()
{
    // With nothing selected the clipboard keeps what it holds.
    const CString text = GetSelectionText();
    if (!text.IsEmpty())
        CopyTextToClipboard(text);
}

// Dragging the selected rows out: their text, to be copied only, from the
// focused row.
void CTraderListView::OnBeginDrag(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (SelectedCount() > 0)
        DragListRowsText(GetListCtrl(), GetSelectionText());
}

void CTraderListView::OnUpdateCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(SelectedCount() > 0); }

void CTraderListView::OnSelectAll()
{
    if (GetSafeHwnd() != nullptr)
        SelectAllListRows(GetListCtrl());
}

void CTraderListView::OnUpdateSelectAll(CCmdUI* pCmdUI) { pCmdUI->Enable(VisibleCount() > 0); }

// ------------------------------------------------------------- printing

CPsPrintLayout CTraderListView::PrintLayout()
{
    CPsPrintLayout layout;
    layout.List = &GetListCtrl();
    layout.Columns = traderlist::Columns;
    layout.PrintedPositions = traderlist::DataColumns; // the filler left out
    // The callback holds this view's pointer, so a layout must not outlive the view. Begin and
    // each page get a fresh one.
    layout.CellText = [this](int item, int column) { return CachedText(item, column); };
    layout.Align = [](int column) {
        if (column < 0 || column >= traderlist::DataColumns)
            return DT_LEFT;
        switch (traderlist::Column(column).align) {
        case traderlist::Align::Centre: return DT_CENTER;
        case traderlist::Align::Right: return DT_RIGHT;
        default: return DT_LEFT;
        }
    };
    const CString caption = LoadResString(140);
    layout.Window = caption.IsEmpty() ? CString(_T("Trader List")) : caption;
    layout.Rows = _T("traders");
    return layout;
}

BOOL CTraderListView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // DoPreparePrinting brings up the print dialog from pInfo, so Prepare has to have had its turn
    // with pInfo before. A FALSE result ends the print job.
    Printer.Prepare(pInfo, GetListCtrl());
    return DoPreparePrinting(pInfo);
}

void CTraderListView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) { Printer.Begin(pDC, pInfo, PrintLayout()); }

void CTraderListView::OnPrint(CDC* pDC, CPrintInfo* pInfo) { Printer.PrintPage(pDC, pInfo, PrintLayout()); }

void CTraderListView::OnUpdatePrint(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetSafeHwnd() != nullptr && GetListCtrl().GetItemCount() > 0);
}
