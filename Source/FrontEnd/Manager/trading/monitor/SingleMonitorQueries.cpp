// The commands that ask about orders (status and history), the change of
// the selected orders' prices through the change selected dialog, and the
// indication of interest an order-id message brings.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Manager/trading/monitor/TmChangeSelectedDlg.h"
#include "FrontEnd/Manager/trading/monitor/TmOco.h"
#include "FrontEnd/Manager/trading/monitor/TmStagecoachDlg.h"
#include "FrontEnd/Messages/OrderIdMsg.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Gui/CmdTarget.h"

#include <vector>

// The controls' side word; GuiCodes.h cannot sit beside the protocol's
// price type names.
CString QelGuiOrderSideCodeToString(TCHAR code);

namespace {

// The wire value of the reason an indication of interest carries.
constexpr auto IoiReason = static_cast<MsgReasons>(35);
constexpr int StatusPendingCancel = 1, StatusPendingReplace = 2;

} // namespace

// ------------------------------------------------------------- status

void CSingleMonitorView::SendStatusRequest(const COrderUpdateItem& o, const char* tracking)
{
    // The request names the order by instrument, record id and account and carries no price or
    // quantity. The tracking text tells a single question from one of several.
    COrderMsg request;
    request.AddReason(MsgReasons::Status);
    request.Instrument = o.Instrument;
    request.RecordId = o.RecordId;
    request.Acct = o.Acct;
    request.Tracking = tracking;
    SubmitOrder(request);
}

// Asks about the marked order only, after a confirmation if the settings want one. A refusal sends
// nothing.
void CSingleMonitorView::RequestMarkedOrderStatus()
{
    const CTmOrderRow* row = MarkedOrderRow();
    if (!IsOrderTab() || row == nullptr || row->Record == nullptr)
        return;
    // The id is kept in place of the row, whose pointer may be dead once the question has been
    // answered.
    const int recordId = row->Record->RecordId;
    if (m_global != nullptr && m_global->Settings.StatusConfirm) {
        const COrderUpdateItem& o = *row->Record;
        CString text;
        text.Format(LoadResString(3907), static_cast<LPCTSTR>(QelGuiOrderSideCodeToString(static_cast<TCHAR>(o.Side))), o.Qty,
                    static_cast<LPCTSTR>(CString(o.Sym)), static_cast<LPCTSTR>(TmOrderOptionText(o)),
                    static_cast<LPCTSTR>(FormatOrderPriceText(o)), static_cast<LPCTSTR>(CString(o.Dest)),
                    static_cast<LPCTSTR>(CString(o.ExecBroker)));
        if (!AskCancel(text, LoadResString(3908), false))
            return;
    }
    // The question ran the message loop: the order is looked up again.
    if (const CTmOrderRow* again = FindOrderRow(recordId); again != nullptr && again->Record != nullptr)
        SendStatusRequest(*again->Record, "TradingMon-Single");
}

// Works from a list of record ids gathered before the question, because both the selection and the
// rows can change while messages are handled. With nothing selected it shows a notice and stops.
void CSingleMonitorView::RequestSelectedOrdersStatus()
{
    if (!IsOrderTab())
        return;
    const std::vector<int> items = SelectedItems();
    const int n = static_cast<int>(items.size());
    CWnd* owner = Frame != nullptr ? static_cast<CWnd*>(Frame) : this;
    if (n <= 0) {
        ShowAppMessageBox(owner, LoadResString(3887), LoadResString(3888), MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::vector<int> ids;
    for (int item : items)
        if (const CTmOrderRow* row = OrderRowOfItem(item); row != nullptr && row->Record != nullptr)
            ids.push_back(row->Record->RecordId);
    if (m_global != nullptr && m_global->Settings.StatusConfirm) {
        CString text;
        text.Format(LoadResString(3909), n);
        if (!AskCancel(text, LoadResString(3910), true))
            return;
    }
    // Each order is looked up just before its request. One that has gone in the meantime is passed
    // over and the rest still go out.
    for (int id : ids)
        if (const CTmOrderRow* row = FindOrderRow(id); row != nullptr && row->Record != nullptr) {
            SendStatusRequest(*row->Record, "TradingMon-Multi");
            // When this returns false the loop is left at once, and nothing of the view is touched
            // afterwards.
            if (!PumpAfterSend())
                return;
        }
}

// Several orders at a time need station type S. On any other station the marked order alone is
// asked about, however many are selected.
void CSingleMonitorView::OnStatus()
{
    if (m_global != nullptr && m_global->IsStationTypeS() && SelectedItems().size() > 1)
        RequestSelectedOrdersStatus();
    else
        RequestMarkedOrderStatus();
}

void CSingleMonitorView::OnUpdateStatus(CCmdUI* pCmdUI)
{
    const std::size_t n = SelectedItems().size();
    // Mirrors OnStatus: a single order is enough anywhere, more than one only on station type S.
    pCmdUI->Enable(IsOrderTab() && (n == 1 || (n > 1 && m_global != nullptr && m_global->IsStationTypeS())));
}

// ------------------------------------------------------------- history

void CSingleMonitorView::ShowMarkedOrderHistory()
{
    if (GetSafeHwnd() == nullptr || Frame == nullptr || SelectedItems().size() != 1)
        return;
    // The selection mark is kept apart from the selection itself and can lie outside the list,
    // hence the range test before the item is read.
    const int item = List().GetSelectionMark();
    if (item < 0 || item >= List().GetItemCount())
        return;
    const DWORD_PTR data = List().GetItemData(item);
    if (IsOrderTab()) {
        const auto* row = reinterpret_cast<const CTmOrderRow*>(data);
        if (row != nullptr && row->Record != nullptr)
            Frame->ShowOrderHistory(row->Record->RecordId, row->Record->Instrument);
    } else {
        const auto* row = reinterpret_cast<const CTmTradeRow*>(data);
        // The history belongs to the order, so a trade passes the id of its order and not its own.
        if (row != nullptr && row->Record != nullptr)
            Frame->ShowOrderHistory(row->Record->OrderRecordId, row->Record->Instrument);
    }
}

void CSingleMonitorView::OnUpdateHistory(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetSafeHwnd() != nullptr && List().GetSelectionMark() >= 0 && SelectedItems().size() == 1);
}

// OpenHistory, when set, takes the call in place of the global window.
void CSingleMonitorFrame::ShowOrderHistory(int recordId, char instrument)
{
    if (OpenHistory) {
        OpenHistory(recordId, instrument);
        return;
    }
    if (m_global != nullptr)
        m_global->OpenOrderHistory(recordId, 0, static_cast<short>(instrument));
}

// ------------------------------------------------------------- change selected

void CSingleMonitorView::ChangeSelectedOrders()
{
    // The right is tested here too: hot keys and posted commands skip the
    // menu's enabling.
    if (!PendingPriceChanges.empty() || !IsOrderTab() || !HasChangeRight() || m_global == nullptr)
        return;
    CWnd* owner = Frame != nullptr ? static_cast<CWnd*>(Frame) : this;
    // One open order in the selection is enough to go on. The ids gathered below cover the whole
    // selection, so closed orders reach QueueSelectedPriceChanges as well.
    if (CountSelectedOpenOrders() == 0) {
        ShowAppMessageBox(owner, LoadResString(3865), LoadResString(IDS_TM_TITLE), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The record ids first: the dialog runs the message loop.
    std::vector<int> ids;
    for (int item : SelectedItems())
        if (const CTmOrderRow* row = OrderRowOfItem(item); row != nullptr && row->Record != nullptr)
            ids.push_back(row->Record->RecordId);
    CTmChangeSelectedDlg dialog(m_global->Settings.PriceInc);
    if (m_global->DoModalDialog(&dialog, true) != IDOK)
        return;
    // The queue call receives only the ids, so the choice and the increment have to be in these
    // members before it.
    PriceAction = dialog.PriceChoice;
    PriceIncrement = dialog.Increment;
    QueueSelectedPriceChanges(ids);
}

// ------------------------------------------------------------- indication of interest

void CSingleMonitorView::RunIndicationOfInterest(const COrderIdMsg& msg)
{
    if (!msg.IsReason(IoiReason) || m_global == nullptr)
        return;
    const CTmOrderRow* row = FindOrderRow(msg.RecordId);
    // The first test also covers a missing row or record, so the status can be read after it. An
    // order already waiting for a cancel or a replace is left alone.
    if (!IsOpenOrderRow(row) || row->Record->Status == StatusPendingCancel ||
        row->Record->Status == StatusPendingReplace)
        return;
    // The dialog shows a copy: the record may go while it runs.
    const COrderUpdateItem shown = *row->Record;
    CTmStagecoachDlg dialog(shown);
    if (m_global->DoModalDialog(&dialog, true) != IDOK)
        return;
    // The order may have been filled or removed while the dialog was open, so it is found again
    // and must still be open.
    const CTmOrderRow* again = FindOrderRow(msg.RecordId);
    if (!IsOpenOrderRow(again))
        return;
    COrderMsg order;
    // The replace starts as a full copy of the record as it stands now, not of the one shown in
    // the dialog. The reasons are then cleared so that Replace is the only one, and the client
    // order id is emptied.
    CopyOrderToMsg(&order, again->Record);
    order.Reasons.clear();
    order.AddReason(MsgReasons::Replace);
    order.ClOrdId.Empty();
    order.ExecBroker = "F";
    // The margin calculation is shown only while no Submit is set, and before the order goes out.
    if (!Submit)
        ShowOrderMarginCalculation(*m_global, m_global->Cache.OrderCheckState, order, 0, false);
    order.Tracking = "TradingMon-IOI";
    SubmitOrder(order);
}
