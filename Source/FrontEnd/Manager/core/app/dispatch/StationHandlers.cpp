// The station update of the connect server (type 42): a station record
// changed. For the own station it replaces the station configuration, and
// the order-entry lists follow the new bits.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Core/Convert.h"

void CMsgHandler::HandleStationUpdate(CBaseMsg* msg, const CMsgOrigin& origin)
{
    auto* update = static_cast<CStationMaintRqstMsg*>(msg);
    if (update->DestThreadId == 0 && !m_global.LoginId.IsEmpty() &&
        qel::AnsiToWide(update->Station.GetString()) == m_global.LoginId) {
        m_global.StationCfg.LoadFromStationUpdate(*update);
        m_global.ReopenDomesOnFlagChange();
        m_global.Settings.LoadOrderEntryLists();
    }
    PassOnUntilHandled(msg, origin);
}
