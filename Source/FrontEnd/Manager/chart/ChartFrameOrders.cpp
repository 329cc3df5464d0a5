// The chart frame's side of the orders and executions on the chart: the
// order list request, the order and trade updates, the position box's
// tick, Esc during an order line's drag.
#include "FrontEnd/Manager/chart/ChartFrame.h"

#include "FrontEnd/Manager/chart/ChartOrder.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/startup/QelCmdLineInfo.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Core/Convert.h"

namespace {
constexpr int OrderListPage = 250;
}

void CChartFrame::RequestOrderList()
{
    CDataSocket* server = m_global != nullptr ? m_global->ServerSocket : nullptr;
    if (server == nullptr)
        return;
    COrderListRqstMsg request;
    request.Instrument = 'E';
    request.Station = CStringA(m_global->CmdLine.m_strPid);
    request.RecordId = 0;
    request.RecordCnt = OrderListPage;
    request.SourceHostName = server->LocalHostName;
    request.SourceIp = server->LocalAddress;
    request.SourcePort = static_cast<int>(server->LocalPort);
    request.SourceThreadId = GetFrameId();
    ++OrderListRequests;
    m_global->SendToServer(&request);
}

void CChartFrame::OnOrderUpdate(CBaseMsg* msg)
{
    if (View == nullptr || msg == nullptr)
        return;
    // Another symbol's order changes none of this chart's lines.
    if (qel::SameWidened(static_cast<COrderUpdateMsg*>(msg)->Sym, View->Symbol))
        View->OrderLinesPending = true;
}

void CChartFrame::OnTradeUpdate(CBaseMsg* msg, LPARAM record)
{
    if (View == nullptr || msg == nullptr || !View->ExecutionsShown())
        return;
    const char action = static_cast<CTradeUpdateMsg*>(msg)->Action;
    if (action == 'C' || action == 'D') {
        View->ShowExecutionsAfresh();
    } else {
        View->AddExecutionMarker(reinterpret_cast<CTradeUpdateItem*>(record));
    }
    RepaintPending = true;
}

void CChartFrame::OnLoggedIn()
{
    if (View != nullptr)
        View->ShowExecutionsAfresh();
}

void CChartFrame::OnTradeListReply(CBaseMsg* reply)
{
    // Another instrument's list brings none of this chart's executions; each
    // page of its own draws them afresh (placed on top, each would show twice).
    if (View != nullptr && (reply == nullptr || View->QuoteRecord == nullptr
                               || reply->Instrument == View->QuoteRecord->Instrument))
        View->ShowExecutionsAfresh();
}

void CChartFrame::OnTick2s()
{
    if (View == nullptr || !(View->Settings.PosInfo || View->Settings.PnlGrad))
        return;
    View->UpdatePositionBox();
    View->Chart.Update();
    View->Chart.Redraw();
}

void CChartFrame::OnCacheRecalculated()
{
    if (View != nullptr && View->PositionRecord == nullptr)
        OnTick2s();
}

void CChartFrame::CancelOrderDrags()
{
    if (View == nullptr)
        return;
    for (CChartPanel* panel : View->Chart.m_Panels) {
        // The list may change under a line's handler: a copy is walked.
        const auto lines = panel->orderLines;
        for (const auto& line : lines)
            if (auto* order = dynamic_cast<ChartOrder*>(line.get()))
                order->CancelDrag();
    }
    int current = 0;
    for (size_t i = 0; i < View->Chart.m_Panels.size(); ++i)
        if (View->Chart.m_Panels[i] == View->Chart.m_CurrentPanel)
            current = static_cast<int>(i);
    View->Chart.NotifyOwnerView(current);
}
