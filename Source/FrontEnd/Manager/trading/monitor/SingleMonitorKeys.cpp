// The hot keys that reach the monitor view as commands: the table's
// special actions on the selected order, the cancel groups, the link
// symbol, the quick change and the filter toggle; any other row goes to the
// program's frame command.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Manager/trading/monitor/TmHotKeys.h"
#include "FrontEnd/Manager/trading/monitor/TradeMonitorIds.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Menu.h"

#include <algorithm>
#include <iterator>
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

namespace {

// Routes hot key command ids to the monitor's order actions and serves the column header's mouse,
// menu and tooltip. A key message enters through OfferKeyToHotKeys and comes back as a command;
// OnCommand sorts it by id range and gives ExecuteHotKey a primary id, whose table row names the
// action. Header mouse events share OnCommand and are told apart by control id and the high word
// of wParam. A list item's data is a CTmOrderRow or a CTmTradeRow depending on the tab, so
// IsOrderTab has to be asked before the cast.
constexpr int LegBit = 0x10, HeldBit = 0x800000; // OrderFlags2
constexpr int StatusPendingCancel = 1, StatusPendingReplace = 2;
constexpr WORD HeaderMouseMove = 0x0200, HeaderRightDown = 0x0204, HeaderRightUp = 0x8204;
constexpr UINT AddEditFilterCommand = 32845, RemoveFilterCommand = 32846, RemoveAllFiltersCommand = 32841;

} // namespace

// Looks the action up without running it. The table is searched by primary id, so a secondary id
// is first shifted down by SecondaryOffset. The answer is -1 without a table, for an id outside
// both ranges, for an id with no row and for a row that is not of the special kind.
int TmSpecialHotKeyAction(int id)
{
    const CHotKeyTable* table = CHotKeyTable::Instance();
    if (table == nullptr)
        return -1;
    if (table->InSecondaryRange(id))
        id -= CHotKeyTable::SecondaryOffset;
    else if (!table->InPrimaryRange(id))
        return -1;
    const CHotKeyRow* row = table->GetRowById(id);
    return row != nullptr && row->Kind == CHotKeyRow::SpecialKind ? row->Action : -1;
}

bool OfferKeyToHotKeys(CWnd& target, MSG& msg)
{
    const bool key = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN || msg.message == WM_CHAR ||
                     msg.message == WM_SYSCHAR;
    const CHotKeyTable* table = CHotKeyTable::Instance();
    // Bit 30 of lParam is set when the key was already down, so the auto-repeat of a held key is
    // refused and one press cannot fire a cancel or change repeatedly.
    if (!key || (msg.lParam & (1 << 30)) != 0 || target.GetSafeHwnd() == nullptr || table == nullptr ||
        table->Accelerators() == nullptr)
        return false;
    // TranslateAccelerator sends the command and waits for it, so the action has run by the time
    // this returns. True tells the caller that the message is used up.
    return TranslateAccelerator(target.GetSafeHwnd(), table->Accelerators(), &msg) != 0;
}

BOOL CSingleMonitorView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = static_cast<int>(LOWORD(wParam));
    const WORD event = HIWORD(wParam);
    // Leaving early matters for a header event at point (0, 0): its lParam is 0 and would pass the
    // test for hot keys below.
    if (Header.GetSafeHwnd() != nullptr && id == Header.GetDlgCtrlID() &&
        (event == HeaderMouseMove || event == HeaderRightDown || event == HeaderRightUp)) {
        // The casts to short keep the sign of a point dragged outside the header: a low word of
        // 0xFFFB becomes -5, not 65531.
        OnHeaderMouse(event, CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return TRUE;
    }
    // Accelerators and menus send lParam 0 while a control sends its window handle, so a control
    // whose id falls in a hot key range is not taken for a key.
    if (CHotKeyTable* table = CHotKeyTable::Instance(); table != nullptr && lParam == 0) {
        if (table->InPrimaryRange(id))
            ExecuteHotKey(id);
        else if (table->InSecondaryRange(id))
            ExecuteHotKey(id - CHotKeyTable::SecondaryOffset);
    }
    return CQelListView::OnCommand(wParam, lParam);
}

// Accepts exactly one selected row holding an open order with neither flag set and no cancel
// pending. A pending replace bars another change but not a cancel: status 2 passes with forChange
// false and fails with true.
bool CSingleMonitorView::IsHotKeyTarget(bool forChange) const
{
    if (!IsOrderTab() || SelectedItems().size() != 1)
        return false;
    const CTmOrderRow* row = MarkedOrderRow();
    if (!IsOpenOrderRow(row))
        return false;
    const COrderUpdateItem& o = *row->Record;
    if ((o.OrderFlags2 & (LegBit | HeldBit)) != 0 || o.Status == StatusPendingCancel)
        return false;
    return !forChange || o.Status != StatusPendingReplace;
}

// Expects a primary id; OnCommand has already taken the offset off a secondary one. Rows of
// another kind than special are ignored here.
void CSingleMonitorView::ExecuteHotKey(int id)
{
    CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* row = table != nullptr ? table->GetRowById(id) : nullptr;
    if (row == nullptr || row->Kind != CHotKeyRow::SpecialKind)
        return;
    switch (row->Action) {
    case 9:
    case 10:
        if (IsHotKeyTarget(false))
            CancelMarkedOrder();
        break;
    case 11:
    case 12:
        if (IsHotKeyTarget(true))
            ChangeOrder(false, row->Action == 12);
        break;
    case 16:
        if (m_global != nullptr && m_global->ServerSocket != nullptr) {
            CGeneralMsg msg;
            msg.Action = 14;
            m_global->SendToServer(&msg);
        }
        break;
    // These five actions differ only in the command id handed to CancelVisibleOrders.
    case 22: CancelVisibleOrders(33383); break;
    case 23: CancelVisibleOrders(33428); break;
    case 24: CancelVisibleOrders(33429); break;
    case 25: CancelVisibleOrders(33430); break;
    case 26: CancelVisibleOrders(33431); break;
    case 27: SetLinkSymbol(); break;
    case 34: QuickChangeOrder(); break;
    case 35: Filter.ToggleFilters(); break;
    case 66: CancelOrdersForSelectedSymbols(); break;
    default:
        // An action without a case above goes to the program with this frame as its context, so a
        // new table action needs a case only when the view itself must carry it out.
        if (m_global != nullptr && Frame != nullptr)
            m_global->ExecuteFrameCommand(row->Action, Frame);
        break;
    }
}

// ------------------------------------------------------------- the header

void CSingleMonitorView::OnHeaderMouse(WORD event, CPoint point)
{
    CPoint screen = point;
    Header.ClientToScreen(&screen);
    if (event == HeaderRightDown) {
        // A right click on a heading is one on the list: the header menu's
        // filter commands act on that column.
        RightClickPoint = screen;
        List().ScreenToClient(&RightClickPoint);
        HasRightClickPoint = true;
        HeaderDrag.Press(Header, GetParentFrame(), screen);
        return;
    }
    if (event == HeaderMouseMove) {
        // The pointer left the rows: a lit cancel button goes out.
        if (HoverInCancel) {
            TrackCancelHover(CPoint(-1, -1));
            HoverInCancel = false;
        }
        HeaderDrag.Move(screen);
        return;
    }
    // The right button serves both the drag and the menu, and Release's answer decides whether the
    // menu opens.
    if (HeaderDrag.Release(screen))
        ShowHeaderMenu(screen);
}

void CSingleMonitorView::ShowHeaderMenu(CPoint screen)
{
    CMenu source;
    if (!source.LoadMenu(IDR_TM_TEMPLATE))
        return;
    CMenu menu, system;
    BuildHeaderMenu(menu, system, source, AddEditFilterCommand, RemoveFilterCommand, RemoveAllFiltersCommand);
    // The owner receives the chosen command, so the frame comes first, then the parent frame, and
    // the view only when neither exists.
    CWnd* owner = Frame != nullptr ? static_cast<CWnd*>(Frame) : static_cast<CWnd*>(GetParentFrame());
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, owner != nullptr ? owner : this);
}

// ------------------------------------------------------------- Switch to Focus Window

void CSingleMonitorView::SwitchToFocusWindow()
{
    if (m_global == nullptr)
        return;
    CString symbol;
    const std::vector<int> selected = SelectedItems();
    // With no row or several rows selected the symbol stays empty, and the call at the end is made
    // all the same.
    if (selected.size() == 1 && List().GetSelectionMark() >= 0) {
        const DWORD_PTR data = List().GetItemData(selected.front());
        if (IsOrderTab()) {
            if (const auto* row = reinterpret_cast<const CTmOrderRow*>(data); row != nullptr && row->Record != nullptr)
                symbol = CString(row->Record->Sym);
        } else if (const auto* row = reinterpret_cast<const CTmTradeRow*>(data); row != nullptr && row->Record != nullptr) {
            symbol = CString(row->Record->Sym);
        }
    }
    m_global->Services.SendSymbolToFocusWindows(nullptr, Frame, symbol);
}

// ------------------------------------------------------------- the header's tooltip

CString CSingleMonitorView::TooltipTotals(int headerItem) const
{
    // Totals are given for two or more selected rows; otherwise, and off the headings, the text is
    // empty.
    const std::vector<int> selected = SelectedItems();
    if (selected.size() < 2 || headerItem < 0)
        return CString();
    const int column = GetColumnId(headerItem);
    CListCtrl& list = const_cast<CSingleMonitorView*>(this)->List();
    long long qty = 0, leaves = 0, executed = 0;
    double value = 0;
    for (int item : selected) {
        const DWORD_PTR data = list.GetItemData(item);
        if (IsOrderTab()) {
            const auto* row = reinterpret_cast<const CTmOrderRow*>(data);
            if (row == nullptr || row->Record == nullptr)
                continue;
            qty += row->Record->Qty;
            leaves += row->Record->LvsQty;
            executed += row->Record->CumExecQty;
            // Price times quantity is summed so that the average is weighted by shares: 100 at
            // 10.00 and 300 at 12.00 give 4600 / 400 = 11.50.
            value += row->Record->CumExecQty * row->Record->AvgExecPrice;
        } else {
            const auto* row = reinterpret_cast<const CTmTradeRow*>(data);
            if (row == nullptr || row->Record == nullptr)
                continue;
            qty += row->Record->Qty;
            leaves += row->Record->LvsQty;
            value += row->Record->Qty * row->Record->ExecPrice;
        }
    }
    const int precision = m_global != nullptr ? m_global->Settings.Precision : 2;
    const auto average = [&](long long shares) {
        // With nothing executed the average is shown as 0 instead of dividing by zero.
        return QuoteToString(shares != 0 ? value / static_cast<double>(shares) : 0.0, false, precision, 0, false, false);
    };
    CString text;
    // Trade column ids are negated so that one switch serves both tabs: column 53 on a trade tab
    // reaches case -53, and a trade column 6 would become -6 and never match the order tab's Qty.
    switch (IsOrderTab() ? column : -column) {
    case 6:   // Qty
    case -53: text.Format(_T("Total Qty:  %lld"), qty); break;
    case 7:   // Lvs Qty
    case -60: text.Format(_T("Total Lvs Qty:  %lld"), leaves); break;
    case 18: text.Format(_T("Total Exe Qty:  %lld"), executed); break; // Exe Qty
    case 19: text = _T("Avg Exe Prc:  ") + average(executed); break;   // Avg Exe Prc
    case -54: text = _T("Avg Exe Prc:  ") + average(qty); break;       // Exe Price
    default: break;
    }
    return text.Left(80);
}

BOOL CSingleMonitorView::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* info = reinterpret_cast<NMTTDISPINFO*>(pNMHDR);
    CPoint cursor;
    GetCursorPos(&cursor);
    const CString text = Header.GetSafeHwnd() != nullptr ? TooltipTotals(Header.GetItemFromPt(cursor)) : CString();
    // One place of szText is held back for the terminator, so a longer text is cut instead of
    // running past the buffer.
    const int n = std::min(text.GetLength(), static_cast<int>(std::size(info->szText)) - 1);
    std::copy_n(text.GetString(), n, info->szText);
    info->szText[n] = 0;
    // The pointer refers to the buffer inside the structure, because the local CString is gone
    // once this returns.
    info->lpszText = info->szText;
    return TRUE;
}
