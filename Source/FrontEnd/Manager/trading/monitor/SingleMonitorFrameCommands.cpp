// The messenger pane's double click, the system menu's items and the
// follow-up of quotes answered from the quote records.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Gui/CmdTarget.h"

void CSingleMonitorFrame::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CPoint at = point;
    if (StatusBar.GetSafeHwnd() != nullptr && StatusBar.GetPaneAtPoint(at) == IndicatorPane && m_global != nullptr
        && m_global->MainFrame != nullptr)
        m_global->MainFrame->SendMessage(WM_COMMAND, CMainFrame::MessengerCommand, 0);
    CBaseFrame::OnLButtonDblClk(nFlags, point);
}

void CSingleMonitorFrame::OnUpdateSizeMove(CCmdUI* pCmdUI) { pCmdUI->Enable(!IsIconic() && !IsZoomed()); }

void CSingleMonitorFrame::OnUpdateMinimize(CCmdUI* pCmdUI) { pCmdUI->Enable(!IsIconic()); }

void CSingleMonitorFrame::OnUpdateMaximize(CCmdUI* pCmdUI) { pCmdUI->Enable(!IsZoomed()); }

void CSingleMonitorFrame::OnUpdateRestore(CCmdUI* pCmdUI) { pCmdUI->Enable(IsIconic() || IsZoomed()); }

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
