// The hot keys that reach the monitor view as commands: the table's
// special actions on the selected order, the cancel groups, the link
// symbol, the quick change and the filter toggle; any other row goes to the
// program's frame command.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/HotKeyRow.h"
#include "FrontEnd/Manager/trading/HotKeyTable.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

namespace {

constexpr int LegBit = 0x10, HeldBit = 0x800000; // OrderFlags2
constexpr int StatusPendingCancel = 1, StatusPendingReplace = 2;

} // namespace

BOOL CSingleMonitorView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = static_cast<int>(LOWORD(wParam));
    if (CHotKeyTable* table = CHotKeyTable::Instance(); table != nullptr && lParam == 0) {
        if (table->InPrimaryRange(id))
            ExecuteHotKey(id);
        else if (table->InSecondaryRange(id))
            ExecuteHotKey(id - CHotKeyTable::SecondaryOffset);
    }
    return CQelListView::OnCommand(wParam, lParam);
}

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
        if (m_global != nullptr && Frame != nullptr)
            m_global->ExecuteFrameCommand(row->Action, Frame);
        break;
    }
}
