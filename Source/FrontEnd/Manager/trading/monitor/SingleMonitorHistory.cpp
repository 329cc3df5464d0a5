// The order history of the marked row (command 33379 and the frame's Enter
// key), and the order terms the change commands ask of a row.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"

#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Gui/CmdTarget.h"

bool CSingleMonitorView::HasLimitPrice(const CTmOrderRow* row)
{
    if (row == nullptr || row->Record == nullptr)
        return false;
    switch (row->Record->PriceType) {
    case 5:  // Lmt
    case 6:  // LmtClo
    case 7:  // LmtStp
    case 9:  // LmtOb
    case 11: // LmtWow
    case 28: // Funari
        return true;
    default: return false;
    }
}

bool CSingleMonitorView::MarkedHistoryTarget(int& recordId, char& instrument) const
{
    if (GetSafeHwnd() == nullptr)
        return false;
    CListCtrl& list = List();
    const int item = list.GetSelectionMark();
    if (item < 0 || item >= list.GetItemCount() || list.GetSelectedCount() != 1)
        return false;
    const DWORD_PTR data = list.GetItemData(item);
    if (IsOrderTab()) {
        const auto* row = reinterpret_cast<const CTmOrderRow*>(data);
        if (row == nullptr || row->Record == nullptr)
            return false;
        recordId = row->Record->RecordId;
        instrument = row->Record->Instrument;
        return true;
    }
    const auto* row = reinterpret_cast<const CTmTradeRow*>(data);
    if (row == nullptr || row->Record == nullptr)
        return false;
    // The history of the order the execution filled.
    recordId = row->Record->OrderRecordId;
    instrument = row->Record->Instrument;
    return true;
}

void CSingleMonitorView::ShowMarkedOrderHistory()
{
    int recordId = 0;
    char instrument = 0;
    if (MarkedHistoryTarget(recordId, instrument) && Frame != nullptr)
        Frame->ShowOrderHistory(recordId, instrument);
}

void CSingleMonitorView::OnUpdateHistory(CCmdUI* pCmdUI)
{
    CListCtrl& list = List();
    pCmdUI->Enable(GetSafeHwnd() != nullptr && list.GetSelectionMark() >= 0 && list.GetSelectedCount() == 1);
}
