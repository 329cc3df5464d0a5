// The orders pane's list: columns, cell texts by callback, colours and
// grid lines, sorting, the filter's rows, menus, copy and the filter keys.
#include "FrontEnd/Manager/trading/tradesummary/TradeSumView.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/tradesummary/TradeSumFrame.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>
#include <cwchar>

QEL_USE_RESOURCES(TradeSummary);

namespace {

using namespace tradesummary;

constexpr unsigned BackOfficeRight = 0x1000000;

// The position in this table is the column number that CellText, CompareRows and SortColumn use. A
// column that is moved or inserted here must change in both switches too.
constexpr CTsColumn ColumnDefs[CTradeSumView::Columns] = {
    {2729, _T("Acct"), false, 60},       {2723, _T("Side"), false, 60},     {2619, _T("Sym"), false, 60},
    {3756, _T("Shares"), true, 60},      {3757, _T("Avg Price"), true, 60}, {3751, _T("Ttl Cost"), true, 60},
    {3758, _T("Cusip"), true, 0},        {3759, _T("Trade Date"), false, 0}, {0, _T("Settle T+2"), false, 0},
    {3761, _T("Bo Acct"), false, 0},     {3562, _T("Commission"), true, 0}, {6071, _T("Sec Fee"), true, 0},
    {6072, _T("Net Amt"), true, 0},      {6073, _T("Acct Desc"), false, 0}, {6074, _T("Cur"), false, 0},
    {2769, _T("Orders"), true, 0},
};

// Reduces the result to -1, 0 or 1, so CompareRows can negate it freely. The order is by character
// code and case-sensitive: "Z" comes before "a".
int Compare(const CString& a, const CString& b)
{
    const int c = std::wcscmp(a.GetString(), b.GetString());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Compares instead of subtracting, so large values of opposite sign cannot overflow. For two
// CString arguments the overload above is chosen.
template <class T> int Compare(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

struct SortArgs {
    int column;
    bool ascending;
};

// The list passes the items' stored row pointers, not their indexes.
int CALLBACK CompareItems(LPARAM first, LPARAM second, LPARAM args)
{
    const auto& sort = *reinterpret_cast<const SortArgs*>(args);
    return CTradeSumView::CompareRows(reinterpret_cast<const CTsSummaryRow*>(first),
                                      reinterpret_cast<const CTsSummaryRow*>(second), sort.column, sort.ascending);
}

} // namespace

IMPLEMENT_DYNCREATE(CTradeSumView, CTsPane)

BEGIN_MESSAGE_MAP(CTradeSumView, CTsPane)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CTradeSumView::OnCustomDraw)
    ON_NOTIFY_REFLECT(LVN_DELETEITEM, &CTradeSumView::OnDeleteItem)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CTradeSumView::OnColumnClick)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, &CTradeSumView::OnBeginDrag)
    ON_NOTIFY(HDN_ITEMCHANGED, 0, &CTradeSumView::OnHeaderItemChanged)
END_MESSAGE_MAP()

CTradeSumView::CTradeSumView()
{
    VisibleColumns = Columns;
    Widths.fill(-1);
    Order.fill(-1);
    // These sizes only save regrowth while rows and trades are added; they are not limits.
    m_rows.reserve(1201);
    m_pendingCusip.reserve(10007);
    m_attached.reserve(100007);
}

CTradeSumView::~CTradeSumView()
{
    // Leaves the frame's pointer alone if another pane has taken the place since.
    if (Frame != nullptr && Frame->Orders == this)
        Frame->Orders = nullptr;
}

CGlobal* CTradeSumView::Global() const { return CGlobal::Instance(); }

void CTradeSumView::OnInitialUpdate()
{
    CTsPane::OnInitialUpdate();
    if (CDocument* document = GetDocument())
        document->SetTitle(CString());
    Frame = dynamic_cast<CTradeSumFrame*>(GetParentFrame());
    // Under another kind of parent the pane stays without columns, and the later steps that need
    // the frame are skipped.
    if (Frame == nullptr)
        return;
    Frame->Orders = this;
    if (CGlobal* global = Global())
        Frame->SetWindowTitle(global->CmdLine.m_strPid);
    // Set before InitColumns, which ends with a call into the filter.
    Filter.Frame = Frame;
    if (!Frame->ShowStatus && Frame->StatusBar.GetSafeHwnd() != nullptr) {
        Frame->StatusBar.ShowWindow(SW_HIDE);
        // The layout is computed again so that the panes can take up the space of the hidden
        // status bar.
        Frame->RecalcLayout();
    }
    SetListStyle();
    InitColumns();
    Frame->ApplyColors();
}

void CTradeSumView::InitColumns()
{
    InsertColumns(ColumnDefs, Columns, Widths.data(), Order.data());
    // The filler column lies after the 16 data columns, at index 16, and has no entry in
    // ColumnDefs. Its width is set after InsertColumns and replaces whatever the slot held.
    Widths[FillerColumn] = 70;
    // New columns carry no sort mark, so the current sort state is put back into the header.
    if (Header.GetSafeHwnd() != nullptr) {
        Header.SetSortCol(SortColumn);
        Header.SetSortUp(Ascending);
    }
    Filter.ShowInHeader();
}

// The pointer is borrowed: m_rows holds the row, and the result must not be kept past the row's
// removal there.
CTsSummaryRow* CTradeSumView::RowAt(int item) const
{
    if (GetSafeHwnd() == nullptr || item < 0 || item >= List().GetItemCount())
        return nullptr;
    return reinterpret_cast<CTsSummaryRow*>(List().GetItemData(item));
}

// Appends at the end whatever the sort order is, so a caller that needs sorted rows must sort
// afterwards. The item stores the bare row pointer and therefore has to go before the row does.
void CTradeSumView::AddRowIfVisible(CTsSummaryRow* row)
{
    if (row == nullptr || !Filter.MatchRow(*row) || GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = List();
    const int item = list.InsertItem(LVIF_TEXT | LVIF_PARAM, list.GetItemCount(), LPSTR_TEXTCALLBACK, 0, 0, 0,
                                     reinterpret_cast<LPARAM>(row));
    (void)item;
}

void CTradeSumView::RefillList()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Removes only the items; the rows stay in m_rows and are filtered afresh below.
    List().DeleteAllItems();
    for (auto& [key, row] : m_rows)
        AddRowIfVisible(row.get());
    ComputeTotals();
    // SetSort flips the direction when it is given the current column. Flipping it here first
    // cancels that: true becomes false, then true again, and the list is sorted as before.
    Ascending = !Ascending;
    SetSort(SortColumn);
}

bool CTradeSumView::ApplyFilterToRow(CTsSummaryRow* row)
{
    if (row == nullptr)
        return false;
    if (!row->Shown) {
        AddRowIfVisible(row);
        return true;
    }
    if (Filter.MatchRow(*row))
        return true;
    if (GetSafeHwnd() != nullptr) {
        CListCtrl& list = List();
        for (int i = 0; i < list.GetItemCount(); ++i) {
            // Items are matched by the row's address, since sorting changes their indexes. The
            // loop ends after the deletion, which shifts the indexes of the items behind it.
            if (reinterpret_cast<CTsSummaryRow*>(list.GetItemData(i)) == row) {
                list.DeleteItem(i);
                list.UpdateWindow();
                break;
            }
        }
    }
    // Only the item has gone. The row is still in m_rows, so RefillList can show it again under
    // another filter.
    return false;
}

// Returns false when there is no row or when the row has been removed here. After a removal the
// caller must not use its pointer again. The key has to be the one under which m_rows holds this
// row.
bool CTradeSumView::RefreshRowInView(CTsSummaryRow* row, const CString& key)
{
    if (row == nullptr)
        return false;
    // Only the items in view are searched: the top one up to one past the
    // last wholly visible one.
    int item = -1;
    if (GetSafeHwnd() != nullptr) {
        CListCtrl& list = List();
        const int top = std::max(0, list.GetTopIndex());
        // The extra 1 takes in a partly visible last item. With top 10 and 20 items per page,
        // indexes 10 to 30 are searched; in a list of 25 items the search ends at 24.
        const int end = std::min(list.GetItemCount(), top + list.GetCountPerPage() + 1);
        for (int i = top; i < end; ++i) {
            if (reinterpret_cast<CTsSummaryRow*>(list.GetItemData(i)) == row) {
                item = i;
                break;
            }
        }
    }
    if (row->Shares > 0) {
        CRect rect;
        // The cell texts are callbacks, so repainting this one rectangle is enough to show the new
        // values.
        if (item >= 0 && List().GetItemRect(item, &rect, LVIR_BOUNDS))
            List().InvalidateRect(&rect, FALSE);
        return true;
    }
    // A row without shares goes when it is in view, and its trades with it;
    // out of view it stays, at its 0 shares.
    if (item < 0)
        return true;
    // The order matters: the item, the waiting lists and the attached trade ids are cleared while
    // the row still exists, because they point to it or are read from it. Erasing it from m_rows
    // comes last.
    List().DeleteItem(item);
    List().UpdateWindow();
    // The row may wait under more than one key, so each list is swept. A list that becomes empty
    // keeps its key.
    for (auto& [pendingKey, waiting] : m_pendingCusip)
        waiting.erase(std::remove(waiting.begin(), waiting.end(), row), waiting.end());
    for (POSITION pos = row->TradeIds.GetHeadPosition(); pos != nullptr;)
        m_attached.erase(row->TradeIds.GetNext(pos));
    m_rows.erase(key);
    return false;
}

void CTradeSumView::InvalidateRows()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    if (CHeaderCtrl* header = List().GetHeaderCtrl(); header != nullptr && header->GetSafeHwnd() != nullptr) {
        CRect rect;
        header->GetWindowRect(&rect);
        // Leaves the header out of the repaint to avoid flicker: with a header 24 pixels high, the
        // area starts at 24 instead of 0.
        client.top += rect.Height();
    }
    InvalidateRect(&client, FALSE);
}

CString CTradeSumView::CellText(const CTsSummaryRow& row, int column) const
{
    // A row without a symbol shows blank in every column.
    if (row.Sym.IsEmpty())
        return CString();
    const bool cents = Frame == nullptr || Frame->TotalDecimals;
    // Without a frame, average prices get 4 decimals.
    const int decimals = Frame != nullptr ? Frame->AvgDecimals : 4;
    switch (column) {
    case 0: return row.Acct;
    case 1: return row.Side;
    case 2: return row.Sym;
    case 3: return FormatQty(row.Shares, true, false);
    case 4: return QuoteToString(row.AvgPrice, false, decimals, 0, false, false);
    case 5: return FormatCurrency(row.TtlCost, false, cents);
    case 6: return row.Cusip;
    case 7: return ToDateDisplayGui(row.TradeDate);
    case 8: return ToDateDisplayGui(row.SettleDate);
    case 9: {
        const CGlobal* global = Global();
        // The account appears only if the station's features include this bit; without it, or
        // without the global object, the cell is blank.
        return global != nullptr && (global->StationCfg.Features & BackOfficeRight) != 0 ? row.BoAcct : CString();
    }
    case 10: return FormatCurrency(row.Commission, false, cents);
    case 11: return FormatCurrency(row.SecFee, false, cents);
    case 12: return FormatCurrency(row.NetAmt, false, cents);
    case 13: return row.AcctDesc;
    case 14: return row.Currency;
    case 15: return FormatQty(row.OrderCount(), true, false);
    default: return CString();
    }
}

void CTradeSumView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    if (Frame == nullptr)
        return;
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *pResult = CDRF_NOTIFYITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT: {
        const int item = static_cast<int>(draw->nmcd.dwItemSpec);
        // The stripes follow the item's position, not the row, so they still alternate after a
        // sort.
        draw->clrTextBk = (item % 2) != 0 ? Frame->SecondColor : Frame->FirstColor;
        // A side that matches none of the three texts keeps the list's default text colour.
        if (const auto* row = reinterpret_cast<const CTsSummaryRow*>(draw->nmcd.lItemlParam)) {
            if (row->Side == LoadResString(IdsBuy))
                draw->clrText = Frame->BuyTextColor;
            else if (row->Side == LoadResString(IdsSell))
                draw->clrText = Frame->SellTextColor;
            else if (row->Side == LoadResString(IdsShort))
                draw->clrText = Frame->ShortTextColor;
        }
        *pResult = CDRF_NOTIFYPOSTPAINT;
        return;
    }
    // The lines are drawn after the item, since the item's own painting would cover them.
    case CDDS_ITEMPOSTPAINT:
        if (Frame->GridLines != 0) {
            CDC* dc = CDC::FromHandle(draw->nmcd.hdc);
            CRect bounds;
            if (dc != nullptr && List().GetItemRect(static_cast<int>(draw->nmcd.dwItemSpec), &bounds, LVIR_BOUNDS))
                DrawGridLines(*dc, bounds);
        }
        return;
    default: return;
    }
}

// Draws in display order, so the lines stay right after the user has dragged columns about.
void CTradeSumView::DrawGridLines(CDC& dc, const CRect& bounds) const
{
    if (Frame == nullptr || Frame->GridPen.GetSafeHandle() == nullptr)
        return;
    CPen* old = dc.SelectObject(&Frame->GridPen);
    const int top = bounds.top - 1, bottom = bounds.bottom - 1;
    std::array<int, 17> order{};
    List().GetColumnOrderArray(order.data(), 17);
    int x = bounds.left;
    // The filler is included because its left line closes the last data column. With widths 60, 0
    // and 60, lines fall at left and left + 60; the column of width 0 neither draws nor moves x.
    for (int position = 0; position <= FillerColumn; ++position) {
        const int width = List().GetColumnWidth(order[position]);
        if (width > 0) {
            dc.MoveTo(x, top);
            dc.LineTo(x, bottom);
            x += width;
        }
    }
    // Only the left and bottom edges are drawn. The top line comes from the item above, whose
    // bottom - 1 equals this item's top - 1.
    dc.MoveTo(bounds.left, top);
    dc.LineTo(bounds.left, bottom);
    dc.LineTo(bounds.right, bottom);
    dc.SelectObject(old);
}

// Nothing is freed here: the item only borrowed its row from m_rows.
void CTradeSumView::OnDeleteItem(NMHDR*, LRESULT* pResult) { *pResult = 0; }

// A missing row or an unknown column, the filler included, counts as equal. Dates and amounts are
// compared as stored, not as the formatted text in the cells.
int CTradeSumView::CompareRows(const CTsSummaryRow* a, const CTsSummaryRow* b, int column, bool ascending)
{
    if (a == nullptr || b == nullptr)
        return 0;
    int c = 0;
    switch (column) {
    case 0: c = Compare(a->Acct, b->Acct); break;
    case 1: c = Compare(a->Side, b->Side); break;
    case 2: c = Compare(a->Sym, b->Sym); break;
    case 3: c = Compare(a->Shares, b->Shares); break;
    case 4: c = Compare(a->AvgPrice, b->AvgPrice); break;
    case 5: c = Compare(a->TtlCost, b->TtlCost); break;
    case 6: c = Compare(a->Cusip, b->Cusip); break;
    case 7: c = Compare(a->TradeDate, b->TradeDate); break;
    case 8: c = Compare(a->SettleDate, b->SettleDate); break;
    case 9: c = Compare(a->BoAcct, b->BoAcct); break;
    case 10: c = Compare(a->Commission, b->Commission); break;
    case 11: c = Compare(a->SecFee, b->SecFee); break;
    case 12: c = Compare(a->NetAmt, b->NetAmt); break;
    case 13: c = Compare(a->AcctDesc, b->AcctDesc); break;
    case 14: c = Compare(a->Currency, b->Currency); break;
    case 15: c = Compare(a->OrderCount(), b->OrderCount()); break;
    default: return 0;
    }
    // Negating reverses the order but leaves equal rows equal.
    return ascending ? c : -c;
}

// The current column reverses its direction, and another one starts ascending. From column 2
// ascending, a call with 2 gives descending, and a call with 3 then gives 3 ascending. A caller
// that only wants to sort again must allow for this flip, as RefillList does.
void CTradeSumView::SetSort(int column)
{
    Ascending = column != SortColumn ? true : !Ascending;
    SortColumn = column;
    // The sort state is already stored at this point, so a choice made before the window exists is
    // picked up by InitColumns.
    if (GetSafeHwnd() == nullptr)
        return;
    if (auto* header = Header.GetSafeHwnd() != nullptr ? &Header : nullptr) {
        header->SetSortCol(column);
        header->SetSortUp(Ascending);
        header->Invalidate();
    }
    SortRows(column, Ascending);
}

void CTradeSumView::SortRows(int column, bool ascending)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // The arguments may live on the stack, because SortItems returns only when the sorting is
    // done.
    SortArgs args{column, ascending};
    List().SortItems(&CompareItems, reinterpret_cast<DWORD_PTR>(&args));
}

void CTradeSumView::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const int column = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem;
    // The filler column has no values to sort by, so a click on it is ignored.
    if (column >= 0 && column < FillerColumn)
        SetSort(column);
}

void CTradeSumView::OnHeaderItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* change = reinterpret_cast<NMHEADER*>(pNMHDR);
    // cxy holds a width only when the mask says so; other header changes must not overwrite the
    // stored one.
    if (change->pitem != nullptr && (change->pitem->mask & HDI_WIDTH) != 0 && change->iItem >= 0
        && change->iItem <= FillerColumn)
        Widths[change->iItem] = change->pitem->cxy;
    // The grid lines are painted by hand at positions summed from the widths, so one changed width
    // moves the lines to its right and the whole area is redrawn.
    Invalidate(TRUE);
}

void CTradeSumView::SaveColumns()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // The order covers all 17 columns, and a failed read keeps the previous one.
    std::array<int, 17> order{};
    if (List().GetColumnOrderArray(order.data(), 17))
        Order = order;
    // Only the 16 data columns are read back; the filler's slot keeps its value.
    for (int c = 0; c < Columns; ++c)
        Widths[c] = List().GetColumnWidth(c);
}

void CTradeSumView::WriteFilterKeys(const CString& section, const CString& ini) const
{
    CString columns;
    if (const CFilterItem* condition = Filter.Condition()) {
        WriteProfileValue(section, _T("FilterCol0"), Filter.SavedText(), ini);
        CString kind;
        kind.Format(_T("%d"), condition->Kind);
        WritePrivateProfileString(section, _T("FilterTypeCol0"), kind, ini);
        // Serves both as the saved list of filtered columns and as the sign, tested below, that a
        // condition was written.
        columns = _T("0");
    }
    WriteProfileValue(section, _T("FilterCols"), columns, ini);
    // With no condition the old text is emptied, so that a condition saved earlier does not linger
    // in the profile.
    if (columns.IsEmpty())
        WriteProfileValue(section, _T("FilterCol0"), CString(), ini);
}

// With several rows selected, the first one in list order counts. FocusSymbol is stricter and
// gives nothing unless exactly one is selected.
CString CTradeSumView::SelectedSymbol() const
{
    if (GetSafeHwnd() == nullptr)
        return CString();
    POSITION pos = List().GetFirstSelectedItemPosition();
    if (pos == nullptr)
        return CString();
    const CTsSummaryRow* row = RowAt(List().GetNextSelectedItem(pos));
    return row != nullptr ? row->Sym : CString();
}


// The value must be a row pointer as stored by AddRowIfVisible; it is dereferenced without a test
// for null.
CString CTradeSumView::ItemCellText(LPARAM row, int column) const
{
    return CellText(*reinterpret_cast<const CTsSummaryRow*>(row), column);
}

CString CTradeSumView::FocusSymbol() const
{
    if (List().GetSelectedCount() != 1)
        return CString();
    // The selection mark can be -1 even when a row is selected. RowAt turns that into null, and
    // the result is then empty.
    const CTsSummaryRow* row = RowAt(List().GetSelectionMark());
    return row != nullptr ? row->Sym : CString();
}

// Builds three parallel lists in which entry n of each belongs to the same row. The same symbol
// held in two accounts is therefore entered twice.
CString CTradeSumView::GetDragText() const
{
    CDragAndDropInfo info;
    CGlobal* global = Global();
    for (POSITION pos = List().GetFirstSelectedItemPosition(); pos != nullptr;) {
        const CTsSummaryRow* row = RowAt(List().GetNextSelectedItem(pos));
        // A row is skipped before anything is added, which keeps the three lists equally long.
        if (row == nullptr || row->Sym.IsEmpty())
            continue;
        info.m_SymList.AddTail(row->Sym);
        const COrderUpdateItem* order =
            global != nullptr ? global->Cache.FindFirstOrderForSymbol(CStringA(row->Sym), static_cast<char>(row->Instrument))
                              : nullptr;
        // The symbol itself stands in when no order is found or the order names no underlying, so
        // the entry is never left out.
        info.m_ExtraList.AddTail(order != nullptr && !order->Underlying.IsEmpty() ? CString(order->Underlying) : row->Sym);
        info.m_AcctList.AddTail(row->Acct);
    }
    return info.IncodeFixString();
}

void CTradeSumView::OnBeginDrag(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    DragUnicodeText(GetDragText());
}
