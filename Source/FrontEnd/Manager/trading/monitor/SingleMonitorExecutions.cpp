// The execution commands: an execution entered by hand (Quick Fill), the
// maintenance windows of one order or execution, the selected executions
// changed at once (Maintain Selected), orders closed by maintenance (Close
// Selected) and the selected orders' executions handed to the allocation
// dialog. Each request goes straight to the connect server, stamped so that
// its answer comes back to the frame.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/InstrumentIndex.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Manager/trading/monitor/TmChgSelectedTradesDlg.h"
#include "FrontEnd/Manager/trading/monitor/TmOco.h"
#include "FrontEnd/Manager/trading/monitor/TmQuickFillDlg.h"
#include "FrontEnd/Manager/trading/allocation/NewAllocationDlg.h"
#include "FrontEnd/Messages/OrderMaintMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeMaintMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Gui/CmdTarget.h"

#include <vector>

namespace {

// HasRight tests each of these two bits against the Features word; every command in this file
// except the two frame openers asks for one of them before it acts.
constexpr unsigned MaintenanceRight = 0x08; // the station rights word
constexpr unsigned AllocationRight = 0x4000;
constexpr int TradeEntryFlag = 0x1000;      // CTradeMaintRqstMsg Flags
constexpr int PrimeFlag = 0x01;             // TradeFlags, and the request's Flags
constexpr int StatusAdjusted = 16;
// Close Selected leaves an order alone when either of these bits is set.
constexpr int LegBit = 0x10, HeldBit = 0x800000; // OrderFlags2

// Only an option order counts: the same 0x08 bit on an equity order is ignored. Quick Fill refuses
// such orders, both in the command and in its menu state.
bool IsSpreadPriceOption(const COrderUpdateItem& o) { return o.Instrument == 'O' && (o.OrderFlags2 & 0x08) != 0; }

} // namespace

// Either of two OrderFlags bits, 0x04 or 0x20000, makes the order count, and bit 0x08 cancels
// both. So 0x04 and 0x20000 give true, while 0x0C and 0x20008 give false. Maintain and Close
// Selected pass over such orders.
bool TmIsHeldStop(const COrderUpdateItem& o)
{
    return ((o.OrderFlags & 0x04) != 0 && (o.OrderFlags & 0x08) == 0) ||
           ((o.OrderFlags & 0x20000) != 0 && (o.OrderFlags & 0x08) == 0);
}

// A null row goes on as a null record, so the helper decides the answer for it.
bool CSingleMonitorView::IsOrderUpdateTenSecondsOld(const CTmOrderRow* row) const
{
    return TmIsUpdateTenSecondsOld(row != nullptr ? row->Record : nullptr, ServerNow());
}

// Without a global there are no rights, and the command is refused. A mask of several bits would
// pass with any one of them set, so callers pass one bit at a time.
bool CSingleMonitorView::HasRight(unsigned bit) const
{
    return m_global != nullptr && (m_global->StationCfg.Features & bit) != 0;
}

// The last step of the commands that send a maintenance request. The message is stamped here even
// when the caller has stamped it already; a caller that copies the source fields into the origin
// fields has to stamp earlier itself, because it reads them before this call.
void CSingleMonitorView::SendMaintenance(CBaseMsg& msg)
{
    StampRequest(msg);
    // SendRequest, when set, takes the place of the socket and nothing else goes out. Without it,
    // a request made while there is no server socket is dropped and the user is not told.
    if (SendRequest) {
        SendRequest(msg);
        return;
    }
    if (m_global != nullptr && m_global->ServerSocket != nullptr)
        m_global->SendToServer(&msg);
}

CWnd* CSingleMonitorView::BoxOwner() { return Frame != nullptr ? static_cast<CWnd*>(Frame) : this; }

// Runs a modal dialog and tells whether this view's window survived it. On false the caller must
// return at once without touching a member. With a registration, the frame holds a pointer to the
// dialog while it runs, which is how EndOpenDialogs can cancel it. The global must not be null.
bool CSingleMonitorView::RunCommandDialog(CDialog& dialog, INT_PTR& result,
                                          CDialog* CSingleMonitorFrame::*registration)
{
    CSingleMonitorFrame* frame = registration != nullptr ? Frame : nullptr;
    if (frame != nullptr)
        frame->*registration = &dialog;
    // The handle is kept in a local because this object may be gone after the dialog; the test
    // below reads nothing but locals. A view that had no window to begin with counts as surviving.
    const HWND self = GetSafeHwnd();
    result = m_global->DoModalDialog(&dialog, true);
    if (self != nullptr && !::IsWindow(self))
        return false;
    // The dialog is a local of the caller, so the frame must not keep its address. When the window
    // is gone this is skipped, since the frame may have gone with it.
    if (frame != nullptr)
        frame->*registration = nullptr;
    return true;
}

// ------------------------------------------------------------- Quick Fill

void CSingleMonitorView::QuickFillOrder()
{
    // The command enters an execution by hand, so it needs the
    // maintenance right like the other maintenance commands.
    if (!IsOrderTab() || !HasRight(MaintenanceRight) || m_global == nullptr)
        return;
    // The record is dereferenced only after IsOpenOrderRow has passed, so the order of the two
    // tests matters.
    const CTmOrderRow* row = MarkedOrderRow();
    if (!IsOpenOrderRow(row) || IsSpreadPriceOption(*row->Record))
        return;
    // The id and a copy of the record are taken now because the row may be deleted while the
    // dialog is open; the dialog is given the copy.
    const int recordId = row->Record->RecordId;
    const COrderUpdateItem shown = *row->Record;
    CTmQuickFillDlg dialog(shown, m_global, Frame);
    if (m_global->DoModalDialog(&dialog, true) != IDOK)
        return;
    // The dialog ran the message loop: the order is looked up again.
    const CTmOrderRow* again = FindOrderRow(recordId);
    // An order that was closed or removed in the meantime ends the command, with nothing sent.
    if (!IsOpenOrderRow(again))
        return;
    // The request is filled from the order as it stands now, not from the copy the dialog was
    // given.
    const COrderUpdateItem& o = *again->Record;
    CTradeMaintRqstMsg request;
    request.Action = 'A';
    request.Acct = o.Acct;
    request.SeqNo = o.SeqNo;
    request.ClOrdId = o.ClOrdId;
    request.ExchClOrdId = o.ExchClOrdId;
    request.ExchOrderId = o.ExchOrderId;
    request.ExchOrderId2 = o.ExchOrderId2;
    request.Side = o.Side;
    request.Sym = o.Sym;
    request.LmtPrice = o.LmtPrice;
    request.StpPrice = o.StpPrice;
    request.PriceType = o.PriceType;
    request.Tif = o.Tif;
    request.TifSeconds = o.TifSeconds;
    request.ExecInst = o.ExecInst;
    request.Dest = o.Dest;
    request.ExecBroker = o.ExecBroker;
    request.OrderTime = o.OrderTime;
    request.Qty = dialog.Qty;
    // The quantity left is the current one less the entered fill: 500 open and 200 entered give
    // 300. An execution that came in while the dialog was open is already counted in o.LvsQty.
    request.LvsQty = o.LvsQty - dialog.Qty;
    request.ExecPrice = StringToDouble(dialog.PriceText);
    request.Contra = CStringA(dialog.Contra);
    request.TradeTime = CTmQuickFillDlg::TodayAt(dialog.TradeTime, m_global->Now());
    request.PossDupe = false;
    // The order is named by OrderRecordId, while the request carries 0 as the execution's own
    // record id.
    request.OrderRecordId = o.RecordId;
    request.RecordId = 0;
    request.Source = 'T';
    request.Instrument = o.Instrument;
    request.ClearFlag = dialog.Clearable != 0;
    request.Flags |= TradeEntryFlag;
    // The stamp cannot wait for SendMaintenance, because the origin host and address below are
    // copied from the request's source fields.
    StampRequest(request);
    request.OriginPid = CStringA(m_global->EffectiveTraderId());
    request.OriginHostName = request.SourceHostName;
    request.OriginIp = request.SourceIp;
    SendMaintenance(request);
}

// ------------------------------------------------------------- Maintain

void CSingleMonitorView::MaintainMarkedRow()
{
    if (!HasRight(MaintenanceRight) || m_global == nullptr || Frame == nullptr || GetSafeHwnd() == nullptr)
        return;
    // The selection mark decides, and it need not be a selected row; OnUpdateMaintain asks for
    // exactly one selected row as well. The mark is -1 when there is none, and the range test also
    // covers a mark past the end.
    const int item = List().GetSelectionMark();
    if (item < 0 || item >= List().GetItemCount())
        return;
    // The item data is a bare row pointer whose type depends on the tab, so the tab must be tested
    // before the cast. A wrong cast would read one row type as the other.
    const DWORD_PTR data = List().GetItemData(item);
    if (IsOrderTab()) {
        const auto* row = reinterpret_cast<const CTmOrderRow*>(data);
        if (row != nullptr && row->Record != nullptr && !TmIsHeldStop(*row->Record))
            Frame->ShowOrderMaint(row->Record->RecordId, CString(row->Record->Acct), row->Record->Instrument);
    } else if (IsTradeTab()) {
        const auto* row = reinterpret_cast<const CTmTradeRow*>(data);
        if (row != nullptr && row->Record != nullptr)
            Frame->ShowTradeMaint(row->Record->RecordId, CString(row->Record->Acct), row->Record->Instrument);
    }
}

// The instrument letter travels as its character code in a short, so 'O' goes on as 79.
void CSingleMonitorFrame::ShowOrderMaint(int recordId, const CString& account, char instrument)
{
    if (m_global != nullptr)
        m_global->OpenOrderMaintenance(recordId, account, static_cast<short>(instrument));
}

void CSingleMonitorFrame::ShowTradeMaint(int recordId, const CString& account, char instrument)
{
    if (m_global != nullptr)
        m_global->OpenTradeMaintenance(recordId, account, static_cast<short>(instrument));
}

// ------------------------------------------------------------- Maintain Selected

void CSingleMonitorView::MaintainSelectedTrades()
{
    if (!IsTradeTab() || !HasRight(MaintenanceRight) || m_global == nullptr)
        return;
    const std::vector<int> items = SelectedItems();
    if (items.empty()) {
        ShowAppMessageBox(BoxOwner(), _T("There are no trades currently selected."), LoadResString(IDS_TM_TITLE),
                          MB_OK | MB_ICONINFORMATION);
        return;
    }
    CTmChgSelectedTradesDlg dialog(m_global, Frame);
    INT_PTR result = 0;
    // When the window is gone nothing after this may run; when it is still there, only OK goes on.
    if (!RunCommandDialog(dialog, result, &CSingleMonitorFrame::SelectedTradesDialog) || result != IDOK)
        return;
    // Counts the trades for which no request is sent because every switched-on field already has
    // the wanted value.
    NotMaintained = 0;
    // The records are copied first: the pacing dispatches updates that may
    // delete the rows.
    std::vector<CTradeUpdateItem> trades;
    for (int item : items) {
        const auto* row = reinterpret_cast<const CTmTradeRow*>(List().GetItemData(item));
        if (row != nullptr && row->Record != nullptr)
            trades.push_back(*row->Record);
    }
    CString comm = dialog.CommName;
    // A chosen name equal to this string is compared and sent as an empty name.
    if (comm == LoadResString(2861))
        comm.Empty();
    // A contra chosen from a file of pairs goes as its code; the
    // comparison uses the value that would be sent.
    const bool mapped = dialog.LoadContra && !dialog.OneField;
    const auto code = dialog.Contras.Codes.find(dialog.Contra);
    const bool known = code != dialog.Contras.Codes.end();
    for (const CTradeUpdateItem& t : trades) {
        // Without the mapping the entered contra is used for every trade. With it, a known name
        // gives its code, and an unknown one gives the trade's own contra, so that the contra then
        // counts as unchanged.
        const CString contra = !mapped ? dialog.Contra : known ? code->second : CString(t.Contra);
        // A field takes part only when its switch is on. For ClearState and PrimeState 0 means set
        // and 1 means not set: ClearState 0 differs from a trade whose ClearFlag is false, and
        // ClearState 1 from one whose flag is true.
        const bool differs =
            (dialog.AccountOn != 0 && dialog.Account != CString(t.Acct)) ||
            (dialog.ClearOn != 0 && ((dialog.ClearState == 0 && !t.ClearFlag) || (dialog.ClearState == 1 && t.ClearFlag))) ||
            (dialog.CommOn != 0 && comm != CString(t.CommName)) ||
            (dialog.PrimeOn != 0 && ((dialog.PrimeState == 0 && (t.TradeFlags & PrimeFlag) == 0) ||
                                     (dialog.PrimeState == 1 && (t.TradeFlags & PrimeFlag) != 0))) ||
            (dialog.ContraOn != 0 && contra != CString(t.Contra));
        if (!differs) {
            ++NotMaintained;
            continue;
        }
        CTradeMaintRqstMsg request;
        // The copy comes first, so a field whose switch is off keeps the value this call gave it.
        // The changes below would be overwritten if they came before it.
        CopyTradeToMaint(&request, &t);
        request.Action = 'C';
        request.Source = 'M';
        request.OriginPid = CStringA(m_global->EffectiveTraderId());
        if (dialog.AccountOn != 0)
            request.Acct = CStringA(dialog.Account);
        if (dialog.ClearOn != 0)
            request.ClearFlag = dialog.ClearState == 0;
        if (dialog.CommOn != 0)
            request.CommName = CStringA(comm);
        // Only the prime bit is changed; the other bits of Flags stay as copied.
        if (dialog.PrimeOn != 0) {
            if (dialog.PrimeState == 0)
                request.Flags |= PrimeFlag;
            else
                request.Flags &= ~PrimeFlag;
        }
        if (dialog.ContraOn != 0)
            request.Contra = CStringA(contra);
        SendMaintenance(request);
        // On false the function must return at once, because the count and the message below are
        // reached through the view.
        if (!PumpAfterSend())
            return; // the window closed during the wait
    }
    // If five trades are selected and two already carry the wanted values, three requests go out
    // and the text reports 2. With nothing passed over, no box is shown.
    if (NotMaintained > 0) {
        CString text;
        text.Format(LoadResString(3883), NotMaintained);
        ShowAppMessageBox(BoxOwner(), text, LoadResString(IDS_TM_TITLE), MB_OK | MB_ICONWARNING);
    }
}

// ------------------------------------------------------------- Close Selected

void CSingleMonitorView::CloseSelectedOrders()
{
    if (!IsOrderTab() || !HasRight(MaintenanceRight) || m_global == nullptr)
        return;
    const std::vector<int> items = SelectedItems();
    if (items.empty()) {
        ShowAppMessageBox(BoxOwner(), LoadResString(3887), LoadResString(3888), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The record ids first: the question and the pacing run the message loop.
    std::vector<int> ids;
    for (int item : items)
        if (const CTmOrderRow* row = OrderRowOfItem(item); row != nullptr && row->Record != nullptr)
            ids.push_back(row->Record->RecordId);
    // The question names the number of selected rows. The loop below passes over closed and held
    // orders and legs, so fewer requests than that may go out.
    CString text;
    text.Format(LoadResString(3885), static_cast<int>(items.size()));
    if (!AskCancel(text, LoadResString(3886), true))
        return;
    for (int id : ids) {
        // Looked up by id on each turn, since the question and the earlier waits may have removed
        // or closed the order. Such an order is skipped and the rest go on.
        const CTmOrderRow* row = FindOrderRow(id);
        if (!IsOpenOrderRow(row))
            continue;
        const COrderUpdateItem& o = *row->Record;
        if ((o.OrderFlags2 & (LegBit | HeldBit)) != 0 || TmIsHeldStop(o))
            continue;
        COrderMaintRqstMsg request;
        // The request starts from the order's current state, and the lines below turn it into a
        // closed one. An order with 300 left goes out with LvsQty 0 and Open false.
        FillOrderMaintFromUpdate(&request, &o);
        request.Action = 'C';
        request.Status = StatusAdjusted;
        request.LvsQty = 0;
        request.Open = false;
        StampRequest(request);
        request.OriginPid = CStringA(m_global->EffectiveTraderId());
        request.OriginHostName = request.SourceHostName;
        request.OriginIp = request.SourceIp;
        SendMaintenance(request);
        if (!PumpAfterSend())
            return; // the window closed during the wait
    }
}

// ------------------------------------------------------------- Allocate

void CSingleMonitorView::AllocateSelectedOrders()
{
    // The same two tabs that OnUpdateAllocate enables the command for.
    if ((CurrentTab != 0 && CurrentTab != 4) || !HasRight(AllocationRight) || m_global == nullptr)
        return;
    // The equity orders' executions go first, then the option orders'.
    std::vector<std::pair<int, char>> orders, options;
    for (int item : SelectedItems()) {
        const CTmOrderRow* row = OrderRowOfItem(item);
        // An order with nothing executed has no fills to hand over. Instruments other than 'E' and
        // 'O' are passed over below without a message.
        if (row == nullptr || row->Record == nullptr || row->Record->CumExecQty <= 0)
            continue;
        if (row->Record->Instrument == 'E')
            orders.emplace_back(row->Record->RecordId, 'E');
        else if (row->Record->Instrument == 'O')
            options.emplace_back(row->Record->RecordId, 'O');
    }
    // Within each group the order of the selection is kept: rows O1, E2, O3, E4 become E2, E4, O1,
    // O3.
    orders.insert(orders.end(), options.begin(), options.end());
    if (orders.empty()) {
        ShowAppMessageBox(BoxOwner(), LoadResString(3904), LoadResString(IDS_TM_TITLE), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The pointers are those the cache map holds; nothing is copied or owned here.
    std::vector<CTradeUpdateItem*> fills;
    for (const auto& [recordId, instrument] : orders) {
        // Each order walks the whole trade map of its instrument, so the work grows with orders
        // times trades. The fills of one order come in the map's own sequence, not by time or id.
        auto& trades = m_global->Cache.m_mapTrades[qel::cache::TradeMapIndex(instrument)];
        for (POSITION pos = trades.GetStartPosition(); pos != nullptr;) {
            int key = 0;
            CTradeUpdateItem* trade = nullptr;
            trades.GetNextAssoc(pos, key, trade);
            if (trade != nullptr && trade->OrderRecordId == recordId && trade->Qty > 0)
                fills.push_back(trade);
        }
    }
    if (fills.empty()) {
        ShowAppMessageBox(BoxOwner(), LoadResString(3905), LoadResString(IDS_TM_TITLE), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // AllocateFills, when set, takes the place of the dialog.
    if (AllocateFills) {
        AllocateFills(fills);
    } else {
        CNewAllocationDlg dialog;
        dialog.m_owner = Frame;
        dialog.m_trades.assign(fills.begin(), fills.end());
        INT_PTR result = 0;
        // The result is not looked at: the settings are saved below after a cancel as well as
        // after OK, and are skipped only when the window is gone.
        if (!RunCommandDialog(dialog, result, &CSingleMonitorFrame::AllocationDialog))
            return;
    }
    SaveMonitorSettings(false);
}

// ------------------------------------------------------------- enabling

void CSingleMonitorView::OnUpdateQuickFill(CCmdUI* pCmdUI)
{
    // The row is dereferenced in the chain below, which holds only because IsOpenOrderRow stands
    // before it.
    const CTmOrderRow* row = MarkedOrderRow();
    pCmdUI->Enable(IsOrderTab() && SelectedItems().size() == 1 && IsOpenOrderRow(row) &&
                   !IsSpreadPriceOption(*row->Record) && HasRight(MaintenanceRight));
}

void CSingleMonitorView::OnUpdateMaintain(CCmdUI* pCmdUI)
{
    // The command stays off unless exactly one row is selected. On an order tab the marked row
    // must also have a record and not be a held stop; on a trade tab the row itself is not looked
    // at.
    bool on = false;
    if (SelectedItems().size() == 1 && HasRight(MaintenanceRight)) {
        if (IsOrderTab()) {
            const CTmOrderRow* row = MarkedOrderRow();
            on = row != nullptr && row->Record != nullptr && !TmIsHeldStop(*row->Record);
        } else {
            on = IsTradeTab();
        }
    }
    pCmdUI->Enable(on);
}

void CSingleMonitorView::OnUpdateMaintainSelected(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsTradeTab() && !SelectedItems().empty() && HasRight(MaintenanceRight));
}

void CSingleMonitorView::OnUpdateCloseSelected(CCmdUI* pCmdUI)
{
    // The selection is not tested here, so the command can be chosen with no row selected; it then
    // shows its own message.
    pCmdUI->Enable(IsOrderTab() && HasRight(MaintenanceRight));
}

void CSingleMonitorView::OnUpdateAllocate(CCmdUI* pCmdUI)
{
    pCmdUI->Enable((CurrentTab == 0 || CurrentTab == 4) && !SelectedItems().empty() && HasRight(AllocationRight));
}
