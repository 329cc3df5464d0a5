// Charts, news headlines and top-ten lists: a satellite's chart request goes
// to the quote server that serves its object, a chart reply remembers the
// feed of its symbol, and headlines and top-ten updates reach whoever
// registered for them.
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/ChartMsgs.h"

void CMsgHandler::HandleChartRqst(CBaseMsg* msg, const CMsgOrigin& origin)
{
    auto* request = dynamic_cast<CChartRqstMsg*>(msg);
    if (origin.From != CMsgOrigin::Client || request == nullptr || origin.Socket == nullptr)
        return PassOnUntilHandled(msg, origin);
    // The reply finds the client by the thread id it proved.
    request->SourceThreadId = static_cast<int>(origin.Socket->ThreadId);
    m_global.Services.PrepareChartRequest(*request);
    m_global.SendToQuoteServer(request, CString(request->Object), request->SourceThreadId, false);
}

void CMsgHandler::StoreChartEntitlement(const CChartRplyMsg& reply)
{
    if (reply.QuoteEntitlement0 != 127)
        m_global.Cache.m_mapChartRplyInt.SetAt(CString(reply.Sym), reply.QuoteEntitlement0);
}

void CMsgHandler::HandleNewsHeadline(CBaseMsg* msg, const CMsgOrigin&)
{
    m_global.ForwardToRegistered(msg, 0);
}

void CMsgHandler::HandleTopTen(CBaseMsg* msg, const CMsgOrigin&)
{
    m_global.ForwardToRegistered(msg, 0);
}
