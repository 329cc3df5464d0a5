// The monitor's printing: the current tab's rows, all or the selected ones,
// through the report the list windows share. The headings leave out the
// trailing filler column; the "Cxl" cell prints "x" for an order that may
// be cancelled.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"

#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/WinGdi.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int CancelColumn = 28;
constexpr int LegBit = 0x10, HeldBit = 0x800000; // OrderFlags2

} // namespace

// Looks the column id up in the two lists, and an id in neither prints to the left. Id 3 gives
// right, 28 gives centre and 4 gives left. A new numeric column has to be added to the first list
// to line up.
int TmPrintAlignment(int id)
{
    static constexpr int right[] = {3,  6,  7,  9,  10, 18, 19, 21, 29, 30, 36, 37, 38, 39, 40, 41,  43,  44,
                                    45, 46, 48, 49, 53, 54, 58, 60, 61, 72, 73, 85, 91, 114, 115, 200};
    static constexpr int centre[] = {28, 96, 98, 99, 110, 206, 208, 209, 226};
    if (std::find(std::begin(right), std::end(right), id) != std::end(right))
        return DT_RIGHT;
    if (std::find(std::begin(centre), std::end(centre), id) != std::end(centre))
        return DT_CENTER;
    return DT_LEFT;
}

// Tabs 0 and 4 both come out as plain "orders".
CString TmPrintedRowsName(int tab)
{
    switch (tab) {
    case 1: return _T("open orders");
    case 2: return _T("executions");
    case 3: return _T("prior date executions");
    default: return _T("orders");
    }
}

// The two functions in the layout hold this view and its list by reference, so a layout must not
// outlive the view.
CPsPrintLayout CSingleMonitorView::PrintLayout()
{
    CPsPrintLayout layout;
    CListCtrl& list = List();
    layout.List = &list;
    layout.Columns = Header.GetSafeHwnd() != nullptr ? Header.GetItemCount() : 0;
    // The filler is the last position: 12 columns print 11, and the lower bound keeps a list
    // without a header at 0 instead of -1.
    layout.PrintedPositions = std::max(layout.Columns - 1, 0);
    layout.RowPositions = layout.Columns;
    layout.Window = _T("Trading Monitor");
    layout.Rows = TmPrintedRowsName(CurrentTab);
    // Taken once and captured by value, so that all cells of this layout are written under the
    // same context.
    const TmCellContext cells = CellContext();
    const bool orders = IsOrderTab();
    layout.CellText = [this, &list, cells, orders](int item, int position) -> CString {
        // A negative item or one without a row prints as an empty cell.
        const DWORD_PTR data = item >= 0 ? list.GetItemData(item) : 0;
        if (data == 0)
            return CString();
        const int id = GetColumnId(position);
        // The item data is a bare pointer whose type follows from the tab, so the cast is right
        // only while the list still shows the kind of tab the layout was made for.
        if (!orders)
            return TradeCellText(reinterpret_cast<const CTmTradeRow*>(data), id, cells);
        const auto* row = reinterpret_cast<const CTmOrderRow*>(data);
        if (id != CancelColumn)
            return OrderCellText(row, id, cells);
        // IsOpenOrderRow comes first because it also makes sure that the record is there before
        // its flags are read. Either flag alone, leg or held, keeps the cell blank.
        const bool cancellable =
            IsOpenOrderRow(row) && (row->Record->OrderFlags2 & (LegBit | HeldBit)) == 0;
        return cancellable ? CString(_T("x")) : CString();
    };
    layout.Align = [this](int position) { return TmPrintAlignment(GetColumnId(position)); };
    return layout;
}

BOOL CSingleMonitorView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // DoPreparePrinting brings up the print dialog from pInfo, so Prepare has to have its turn
    // first.
    Printer.Prepare(pInfo, List());
    return DoPreparePrinting(pInfo);
}

void CSingleMonitorView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    SaveColumnLayout();
    Printer.Begin(pDC, pInfo, PrintLayout());
}

// The layout is built again for each page, so it never holds on to a row or a column count from an
// earlier one.
void CSingleMonitorView::OnPrint(CDC* pDC, CPrintInfo* pInfo) { Printer.PrintPage(pDC, pInfo, PrintLayout()); }

void CSingleMonitorView::OnUpdatePrint(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetSafeHwnd() != nullptr && List().GetItemCount() > 0);
}
