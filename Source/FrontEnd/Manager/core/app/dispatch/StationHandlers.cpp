// The station update of the connect server (type 42): a station record
// changed. For the own station it replaces the station configuration, and
// the order-entry lists follow the new bits; then every open trader list
// (kind 110) gets it. The station list replies
// (type 31): the stations of an account.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dispatch/AdminReplyDlg.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Core/Convert.h"

namespace {
constexpr int TraderListKind = 110;
} // namespace

void CMsgHandler::HandleStationUpdate(CBaseMsg* msg, const CMsgOrigin& origin)
{
    auto* update = static_cast<CStationMaintRqstMsg*>(msg);
    if (update->DestThreadId == 0 && !m_global.LoginId.IsEmpty() &&
        qel::AnsiToWide(update->Station.GetString()) == m_global.LoginId) {
        m_global.AllowAcctMaint = update->AllowAcctMaint;
        m_global.StationCfg.LoadFromStationUpdate(*update);
        TakeStationEntitlements();
        m_global.OptionQuoteSource = _T("O");
        m_global.ReopenDomesOnFlagChange();
        // The order-entry lists, the times in force among them, follow the
        // station's rights.
        m_global.Settings.LoadOrderEntryLists();
    }
    // Every open trader list follows the station changes.
    if (origin.From != CMsgOrigin::Client && update->DestThreadId == 0)
        for (POSITION pos = m_global.Frames.GetHeadPosition(); pos != nullptr;)
            if (CBaseFrame* frame = m_global.Frames.GetNext(pos); frame != nullptr && frame->WindowKind == TraderListKind)
                frame->OnUpdateMsg(msg, 0);
    PassOnUntilHandled(msg, origin);
}

void CMsgHandler::HandleStationListRply(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* reply = static_cast<CStationListRplyMsg*>(msg);
    if (reply->DestThreadId != 0) {
        m_global.RouteToClient(reply);
        return;
    }
    if (reply->Acct.IsEmpty()) {
        if (m_global.MainFrame != nullptr && m_global.MainFrame->TraderStatusDlg != nullptr)
            m_global.MainFrame->TraderStatusDlg->TakeReply(*reply);
        return;
    }
    // The first reply of an account is kept; later ones change nothing.
    auto& lists = m_global.Cache.m_mapStationLists;
    const CString account(reply->Acct);
    CStringList* stations = nullptr;
    if (lists.Lookup(account, stations) && stations != nullptr)
        return;
    stations = new CStringList(10);
    lists.SetAt(account, stations);
    for (const auto& item : reply->StationItems) {
        if (!item->Station.IsEmpty())
            stations->AddTail(CString(item->Station));
    }
}
