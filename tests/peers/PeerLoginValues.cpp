// The session values of the connect server's login reply: the session
// switches of Flags (0x01 server stop, 0x02 echo mode, 0x20 demo system), the ini data
// exchange switch and the entitlement status, as the station sets them.
#include "peers/PeerServers.h"

void FillSessionValues(CLoginMsg& reply, const CPeerStation& station)
{
    constexpr int SessionBits = 0x01 | 0x02 | 0x20;
    reply.Flags = (reply.Flags & ~SessionBits) | (station.SessionFlags & SessionBits);
    reply.IniDataXch = station.IniDataXch;
    reply.EntitlementStatus = station.EntitlementStatus;
}
