// What the quote servers send of the market index lists, exchange alerts,
// symbol lookups and futures list requests.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/app/dialogs/SymLookupDlg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/ExchAlertMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"

// Addressed replies reach this handler too, because the list types are among the quote
// dispatcher's own types. So the choice between one client and a broadcast is made here, by
// DestThreadId.
void CMsgHandler::HandleMdxListRply2(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* reply = dynamic_cast<CMdxListRply2Msg*>(msg);
    if (reply == nullptr)
        return;
    // Stored whichever way the reply goes on, so an answer that one client asked for refreshes the
    // cache as well.
    m_global.Cache.StoreMdxList(*reply);
    if (reply->DestThreadId != 0)
        m_global.RouteToClient(reply);
    else
        m_global.Services.BroadcastMdxListReply(reply);
}

// The exchanges' lists and alerts are the same messages under their own types.
void CMsgHandler::HandleNasdaqMdxListRply(CBaseMsg* msg, const CMsgOrigin& origin) { HandleMdxListRply2(msg, origin); }
void CMsgHandler::HandleBovespaMdxListRply(CBaseMsg* msg, const CMsgOrigin& origin) { HandleMdxListRply2(msg, origin); }
void CMsgHandler::HandleTmxMdxListRply(CBaseMsg* msg, const CMsgOrigin& origin) { HandleMdxListRply2(msg, origin); }
void CMsgHandler::HandleArcaMdxListRply(CBaseMsg* msg, const CMsgOrigin& origin) { HandleMdxListRply2(msg, origin); }

// Needs no look at DestThreadId: alert types are not the dispatcher's own, so Dispatch has already
// routed an addressed alert to its client, and such an alert is not cached here.
void CMsgHandler::HandleAlert2(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* alert = dynamic_cast<CAlert2Msg*>(msg);
    if (alert == nullptr)
        return;
    m_global.Cache.StoreMdxAlert(*alert);
    m_global.ForwardToRegistered(alert, 0);
}

void CMsgHandler::HandleNasdaqAlert(CBaseMsg* msg, const CMsgOrigin& origin) { HandleAlert2(msg, origin); }
void CMsgHandler::HandleBovespaAlert(CBaseMsg* msg, const CMsgOrigin& origin) { HandleAlert2(msg, origin); }
void CMsgHandler::HandleTmxAlert(CBaseMsg* msg, const CMsgOrigin& origin) { HandleAlert2(msg, origin); }
void CMsgHandler::HandleArcaAlert(CBaseMsg* msg, const CMsgOrigin& origin) { HandleAlert2(msg, origin); }

void CMsgHandler::HandleSymLookupRply(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* reply = dynamic_cast<CSymLookupRplyMsg*>(msg);
    CSymLookupDlg* dialog = m_global.SymLookupDlg;
    if (reply == nullptr || dialog == nullptr)
        return;
    // The reply replaces the last one; a later item of the same symbol wins.
    dialog->Results.RemoveAll();
    // With a country code set, CreateMsg has already stripped its suffix from the symbols, so the
    // keys are in the user's form.
    for (const auto& item : reply->Items)
        dialog->Results.SetAt(CString(item->Sym), CString(item->CompanyName));
    dialog->RefreshList();
}

// Stands in both dispatch tables, but only a request from a quote connection is sent on. Dispatch
// lets it through only without a destination, so ReplyToSender addresses it to its SourceThreadId.
void CMsgHandler::HandleFuturesSymListRqst(CBaseMsg* msg, const CMsgOrigin& origin)
{
    if (origin.From == CMsgOrigin::Quote)
        ReplyToSender(msg);
}
