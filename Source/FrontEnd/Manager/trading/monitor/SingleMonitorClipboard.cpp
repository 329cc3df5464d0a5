// The rows handed to other places: Copy's tab-separated text on the
// clipboard, the drag record of the selected rows, Select All, Set Link
// Symbol, the double click's history, and the hover over the cancel cells.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/CmdTarget.h"

#include <vector>

namespace {

// Turns the selected rows into text for the clipboard and for a drag, passes one row's symbol to a
// link group, and tracks the mouse over the cancel cells. Copy takes the texts the list displays,
// while the drag and the link read the records behind the rows through FactsOf, which picks the
// row type from the current tab. The hover code paints nothing: it stores HoverItem and
// HoverInCancel and invalidates cells, and the custom draw reads both when it paints the button.
constexpr int CancelColumnId = 28;

// What Copy, the drag and the link read of a row, order or execution.
struct RowFacts {
    CStringA Sym, Underlying;
    char Instrument = 0;
    int RecordId = 0;
    // Stays false for an index outside the list, a row without a record, or a tab that is neither
    // order nor trade. Check it before using the other fields.
    bool Valid = false;
};

} // namespace

// ------------------------------------------------------------- Copy

std::vector<int> CSingleMonitorView::CopyColumns() const
{
    // Every column in display order; the header line leaves out those
    // without a width, the data lines keep them.
    std::vector<int> columns;
    CListCtrl& list = const_cast<CSingleMonitorView*>(this)->List();
    // The header reports -1 on failure, which the test below treats like an empty header.
    const int count = std::min(Header.GetItemCount(), ColumnSlots);
    if (count <= 0)
        return columns;
    // GetColumnOrderArray writes count integers into this buffer, so it must have its full size
    // before the call.
    columns.resize(static_cast<std::size_t>(count));
    if (!list.GetColumnOrderArray(columns.data(), count))
        columns.clear();
    return columns;
}

CString CSingleMonitorView::BuildCopyText() const
{
    const std::vector<int> items = SelectedItems();
    if (items.empty())
        return CString();
    CListCtrl& list = const_cast<CSingleMonitorView*>(this)->List();
    const std::vector<int> columns = CopyColumns();
    CString text;
    CString header;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (list.GetColumnWidth(columns[i]) <= 0)
            continue;
        // No tab before the first column in display order.
        if (i > 0)
            header += _T('\t');
        // Only the titles are cut to 255 characters; the cell texts below are copied whole.
        header += const_cast<CQelHeaderCtrl&>(Header).GetItemText(columns[i]).Left(255);
    }
    if (!header.IsEmpty())
        text = header + _T("\r\n");
    for (std::size_t row = 0; row < items.size(); ++row) {
        // The break goes before each row but the first, so the text ends without one. Two rows
        // under columns A and B give "A\tB\r\n1\t2\r\n3\t4".
        if (row > 0)
            text += _T("\r\n");
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                text += _T('\t');
            text += list.GetItemText(items[row], columns[i]);
        }
    }
    return text;
}

void CSingleMonitorView::OnCopyRows()
{
    const CString text = BuildCopyText();
    // With nothing selected the clipboard keeps what it already held.
    if (!text.IsEmpty())
        qel::gui::SetClipboardText(text, GetSafeHwnd());
}

void CSingleMonitorView::OnUpdateCopyRows(CCmdUI* pCmdUI) { pCmdUI->Enable(!SelectedItems().empty()); }

void CSingleMonitorView::OnSelectAllRows()
{
    CListCtrl& list = List();
    // LVIS_SELECTED is both the state and the mask, so the focus and the other item states stay as
    // they are.
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}

void CSingleMonitorView::OnUpdateSelectAllRows(CCmdUI* pCmdUI)
{
    // The handle is tested first because counting the items needs an existing window.
    pCmdUI->Enable(GetSafeHwnd() != nullptr && List().GetItemCount() > 0);
}

// ------------------------------------------------------------- rows' facts

static RowFacts FactsOf(const CSingleMonitorView& view, int item)
{
    RowFacts facts;
    CListCtrl& list = const_cast<CSingleMonitorView&>(view).List();
    // Callers may pass -1, for example a selection mark that is not set, and get the invalid
    // default back.
    if (item < 0 || item >= list.GetItemCount())
        return facts;
    // The item data is a bare pointer whose type only the tab tells. The rows in the list must
    // therefore belong to the current tab, or the casts below read the wrong structure.
    const DWORD_PTR data = list.GetItemData(item);
    if (view.IsOrderTab()) {
        const auto* row = reinterpret_cast<const CTmOrderRow*>(data);
        if (row != nullptr && row->Record != nullptr)
            facts = {row->Record->Sym, row->Record->Underlying, row->Record->Instrument, row->Record->RecordId, true};
    } else if (view.IsTradeTab()) {
        const auto* row = reinterpret_cast<const CTmTradeRow*>(data);
        if (row != nullptr && row->Record != nullptr)
            facts = {row->Record->Sym, row->Record->Underlying, row->Record->Instrument, row->Record->RecordId, true};
    }
    return facts;
}

// ------------------------------------------------------------- drag

CString CSingleMonitorView::BuildDragText() const
{
    CDragAndDropInfo info;
    for (int item : SelectedItems()) {
        const RowFacts facts = FactsOf(*this, item);
        if (!facts.Valid || facts.Sym.IsEmpty())
            continue;
        // The three lists grow together, one entry each per row, so equal positions describe the
        // same row. A row without a symbol is skipped before any of them is touched.
        info.m_SymList.AddTail(CBaseCache::MakeSymbolKey(facts.Sym, facts.Instrument));
        // A row with no underlying sends its own symbol in that place.
        info.m_AcctList.AddTail(CString(facts.Underlying.IsEmpty() ? facts.Sym : facts.Underlying));
        info.m_QtyList.AddTail(facts.RecordId);
    }
    return info.m_SymList.IsEmpty() ? CString() : info.IncodeFixString();
}

void CSingleMonitorView::OnBeginDrag(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    DragUnicodeText(BuildDragText());
}

// ------------------------------------------------------------- link

void CSingleMonitorView::SetLinkSymbol()
{
    // Linking needs a group above zero and exactly one selected row; otherwise nothing is sent and
    // the filter stays unchanged.
    if (Frame == nullptr || m_global == nullptr || Frame->LinkGroup <= 0 || SelectedItems().size() != 1)
        return;
    const RowFacts facts = FactsOf(*this, List().GetSelectionMark());
    if (!facts.Valid || facts.Sym.IsEmpty())
        return;
    // Instrument 'O' is joined with exchange 'O', any other instrument with '*'.
    const TCHAR exchange = facts.Instrument == 'O' ? _T('O') : _T('*');
    const CString symbol = m_global->JoinSymbolExchange(CString(facts.Sym), exchange);
    const CString underlying(facts.Underlying);
    m_global->Services.BroadcastLinkSymbol(symbol, underlying, Frame->LinkGroup, nullptr, Frame);
    // This monitor's own filter follows the underlying, or the symbol itself when the underlying
    // is empty.
    Filter.SetLinkSymbolFilter(underlying.IsEmpty() ? CString(facts.Sym) : underlying);
}

void CSingleMonitorView::OnUpdateSetLinkSymbol(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Frame != nullptr && Frame->LinkGroup > 0 && GetSafeHwnd() != nullptr &&
                   List().GetSelectionMark() >= 0 && SelectedItems().size() == 1);
}

// ------------------------------------------------------------- double click, hover

void CSingleMonitorView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CQelListView::OnLButtonDblClk(nFlags, point);
    ShowMarkedOrderHistory();
}

void CSingleMonitorView::TrackCancelHover(CPoint point)
{
    CListCtrl& list = List();
    LVHITTESTINFO hit{};
    hit.pt = point;
    const int item = list.SubItemHitTest(&hit);
    // Off the order tab the column is -1, so inside stays false and the lambda below invalidates
    // nothing.
    const int column = IsOrderTab() ? GetColumnIndex(CancelColumnId) : -1;
    bool inside = false;
    CRect cell;
    if (item >= 0 && column >= 0 && list.GetSubItemRect(item, column, LVIR_LABEL, cell))
        inside = cell.PtInRect(point) != FALSE;
    const auto invalidate = [&](int row) {
        CRect r;
        if (row >= 0 && column >= 0 && list.GetSubItemRect(row, column, LVIR_LABEL, r))
            list.InvalidateRect(&r, FALSE);
    };
    // The row being left must be invalidated before HoverItem is overwritten, or its button would
    // keep the hot look.
    if (item != HoverItem)
        invalidate(HoverItem);
    // Moves that change neither the row nor the inside flag cause no repaint. Going from the
    // cancel cell of row 3 to another column of row 5 invalidates the cancel cells of both rows;
    // moving on within row 5, still outside that cell, does nothing.
    if (item != HoverItem || inside != HoverInCancel) {
        HoverItem = item;
        HoverInCancel = inside;
        invalidate(item);
        // Paints the invalidated cells at once instead of waiting for the next WM_PAINT.
        list.UpdateWindow();
    }
}

void CSingleMonitorView::OnMouseMove(UINT nFlags, CPoint point)
{
    TrackCancelHover(point);
    CQelListView::OnMouseMove(nFlags, point);
}
