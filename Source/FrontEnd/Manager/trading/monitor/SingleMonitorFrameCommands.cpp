// The follow-up of quotes answered from the quote records and the attribute
// legends.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/trading/monitor/TmAttribLegendDlg.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Gui/CmdTarget.h"

void CSingleMonitorFrame::RequestQuotes(CQuoteRplyMsg* reply)
{
    // Change Selected's quotes came from the quote records: its
    // subscription ends at once.
    if (reply == nullptr || reply->RqstId != -1 || m_global == nullptr)
        return;
    CQuoteRqstMsg request;
    m_global->QuoteRequestFromReply(&request, reply);
    request.Registering = false;
    request.SnapQuote = false;
    request.FundamentalData = 1;
    request.SourceThreadId = GetFrameId();
    m_global->Services.RequestQuotes(&request, this, false);
}

void CSingleMonitorFrame::OpenLegend(bool trade)
{
    CTmAttribLegendDlg*& legend = trade ? TradeLegend : OrderLegend;
    if (legend != nullptr && legend->GetSafeHwnd() != nullptr) {
        legend->ShowWindow(SW_SHOW);
        legend->SetForegroundWindow();
        return;
    }
    auto* dialog = new CTmAttribLegendDlg(this, trade);
    if (!dialog->Create(CTmAttribLegendDlg::IDD)) {
        delete dialog;
        return;
    }
    legend = dialog;
    dialog->ShowWindow(SW_SHOW);
}

void CSingleMonitorFrame::ForgetLegend(const CTmAttribLegendDlg* legend)
{
    if (TradeLegend == legend)
        TradeLegend = nullptr;
    if (OrderLegend == legend)
        OrderLegend = nullptr;
}

void CSingleMonitorFrame::OnDestroy()
{
    // A legend left open would point at a window that is gone.
    for (CTmAttribLegendDlg* legend : {TradeLegend, OrderLegend})
        if (legend != nullptr && legend->GetSafeHwnd() != nullptr)
            legend->DestroyWindow();
    TradeLegend = OrderLegend = nullptr;
    CBaseFrame::OnDestroy();
}
