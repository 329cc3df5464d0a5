// A slow connect server: a login is answered only after the options' delay,
// as the frame it was; a connection that ends meanwhile gets nothing.
#include "peers/PeerServers.h"

bool CConnectPeer::HoldLogin(CPeerLink& link, const CBaseMsg& request)
{
    const int delayMs = Options().LoginReplyDelayMs;
    if (delayMs <= 0)
        return false;
    // The frame as received, read again when its time has come.
    Later(delayMs, [this, linkId = link.Id, frame = CBaseMsg(request)]() mutable {
        CPeerLink* target = FindLink(linkId);
        if (target == nullptr)
            return;
        CLoginMsg login(&frame);
        if (login.QelDecode())
            HandleLogin(*target, login);
    });
    return true;
}
