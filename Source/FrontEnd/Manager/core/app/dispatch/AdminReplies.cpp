// Administration replies and pushed changes: each reply goes to its dialog
// while that is open (and is dropped otherwise); the commission items and
// the newsletter participations of the cache stay current; order events
// set an order's trigger price.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ClearPattern.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/TradePointMsgs.h"
#include "FrontEnd/Messages/VopMsgs.h"
#include "Platform/Gui/WinCtrl.h"

namespace {

// The open dialog of `slot`, or null.
CAdminReplyDlg* OpenDialog(CGlobal& global, CAdminReplyDlg* CMainFrame::*slot)
{
    return global.MainFrame != nullptr ? global.MainFrame->*slot : nullptr;
}

void PassToDialog(CGlobal& global, CAdminReplyDlg* CMainFrame::*slot, CBaseMsg& reply)
{
    if (CAdminReplyDlg* dialog = OpenDialog(global, slot))
        dialog->TakeReply(reply);
}

} // namespace

void CMsgHandler::HandleCommListRply(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* reply = static_cast<CCommListRplyMsg*>(msg);
    if (CString(reply->Station) != m_global.CmdLine.m_strPid)
        return;
    CBaseCache& cache = m_global.Cache;
    cache.ClearCommItems();
    // The cache keeps copies: a name the reply repeats replaces the earlier
    // copy, while the dialog still shows every record of the reply.
    for (const auto& item : reply->CommItems) {
        CCommItem* old = nullptr;
        const CString key(item->CommName);
        if (cache.m_mapCommItems.Lookup(key, old))
            delete old;
        cache.m_mapCommItems.SetAt(key, new CCommItem(*item));
    }
    PassToDialog(m_global, &CMainFrame::CommissionDlg, *reply);
}

void CMsgHandler::HandleCommMaintRply(CBaseMsg* msg, const CMsgOrigin&)
{
    PassToDialog(m_global, &CMainFrame::CommissionDlg, *msg);
}

void CMsgHandler::HandleAcctAllocListRply(CBaseMsg* msg, const CMsgOrigin&)
{
    PassToDialog(m_global, &CMainFrame::AcctAllocDlg, *msg);
}

void CMsgHandler::HandleEpListRply(CBaseMsg* msg, const CMsgOrigin&)
{
    PassToDialog(m_global, &CMainFrame::TradePointListDlg, *msg);
}

void CMsgHandler::HandleEpUpdate(CBaseMsg* msg, const CMsgOrigin&)
{
    PassToDialog(m_global, &CMainFrame::TradePointListDlg, *msg);
    m_global.ForwardToRegistered(msg, 0);
}

void CMsgHandler::HandleEpMaintRply(CBaseMsg* msg, const CMsgOrigin&)
{
    const auto* reply = static_cast<CSorlMaintRplyMsg*>(msg);
    // The reply's first byte is the result: 0 for success.
    if (reply->PriceDisplay == 0)
        return;
    LPCTSTR verb = _T("???");
    switch (reply->Action) {
    case 'A': verb = _T("add"); break;
    case 'C': verb = _T("edit"); break;
    case 'D': verb = _T("delete"); break;
    case 'X': verb = _T("delete all"); break;
    default: break;
    }
    CString text;
    text.Format(_T("Unable to %s trade point(s)."), verb);
    ShowAppMessageBox(m_global.MainFrame, text, m_global.ProductTitle, MB_ICONWARNING);
}

void CMsgHandler::HandleHtbMaintRply(CBaseMsg* msg, const CMsgOrigin&)
{
    PassToDialog(m_global, &CMainFrame::HtbListMaintDlg, *msg);
    PassToDialog(m_global, &CMainFrame::EtbReloadDlg, *msg);
}

void CMsgHandler::HandleVopNewsUpdate(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* update = static_cast<CVopNewsMaintRqstMsg*>(msg);
    m_global.Cache.UpdateVopPartList(*update);
    m_global.BroadcastRawToClients(update, 0, 0);
    if (m_global.MainFrame != nullptr)
        m_global.MainFrame->OnNewsletterUpdate(*update);
    PassToDialog(m_global, &CMainFrame::VopNewsDlg, *update);
}

// The answer to the main frame's newsletter request is its own; another
// sender's goes on to it.
void CMsgHandler::HandleVopNewsMaintRply(CBaseMsg* msg, const CMsgOrigin& origin)
{
    CMainFrame* frame = m_global.MainFrame;
    if (frame != nullptr && msg->DestThreadId == frame->GetFrameId())
        frame->OnNewsletterReply(*static_cast<CVopNewsMaintRplyMsg*>(msg));
    else
        PassOnUntilHandled(msg, origin);
}

void CMsgHandler::HandleGeneralEvent(CBaseMsg* msg, const CMsgOrigin&)
{
    const auto* event = static_cast<CGeneralEventMsg*>(msg);
    if (event->Event == 1)
        m_global.Cache.ApplyOrderEvent(*event);
    m_global.ForwardToRegistered(msg, 0);
}
