// The quote servers' registrations: once every quote-server connection has
// said what it serves, the windows and the satellites ask for their data
// again.
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"

#include "FrontEnd/Manager/core/app/Global.h"

void CMsgHandler::CountQuoteRegistration()
{
    ++RegisterCount;
    // After a quote server's reconnect each registration refreshes at once.
    // While a login waits for its quote servers (RestartLoginPending) the
    // refresh also moves the login on to the connect server, so there it
    // waits for all of them: the reconnect flag of an earlier session must
    // not switch before the others are in. Timer 2 switches when some never
    // register.
    const bool allRegistered = RegisterCount == static_cast<int>(m_global.SocketThreads.GetCount());
    if (allRegistered || (m_global.ReconnectPending && !m_global.RestartLoginPending))
        m_global.BroadcastRefreshData();
}
