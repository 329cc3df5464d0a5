/*
 * Assigns link group colours to windows and announces changed groups to connected client programs.
 * The settings side reads and changes the frames through Host, while the global object encodes a
 * message once and sends it to the clients of one process type.
 */
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/ServiceMsgs.h"

#include <algorithm>
#include <map>

int CSettings::GetFreeWindowGroup() const
{
    // A group's number is its colour value. Without a host no colour counts as used, so the first
    // is returned; 0 means that none is free.
    const std::vector<int> used = Host ? Host->FrameLinkGroups() : std::vector<int>{};
    for (const COLORREF colour : WindowGroups) {
        if (std::find(used.begin(), used.end(), static_cast<int>(colour)) == used.end())
            return static_cast<int>(colour);
    }
    return 0;
}

void CSettings::RenumberWindowGroups()
{
    if (LinksConverted || Host == nullptr)
        return;
    const std::vector<int> groups = Host->FrameLinkGroups();
    std::map<int, int> renumbered;
    int next = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const int old = groups[i];
        if (old <= 0)
            continue;
        // Frames that shared a group still share one afterwards: groups 5, 7, 5, 0 become first
        // colour, second colour, first colour, 0. Once the colours run out, further groups are set
        // to 0, unlinked.
        if (const auto it = renumbered.find(old); it != renumbered.end()) {
            Host->SetFrameLinkGroup(i, it->second);
        } else if (next < WindowGroupCount) {
            const int colour = static_cast<int>(WindowGroups[next++]);
            renumbered[old] = colour;
            // Sent once for each old group, when it is first met, not for each frame.
            Host->SendGroupRenumber(old, colour);
            Host->SetFrameLinkGroup(i, colour);
        } else {
            Host->SetFrameLinkGroup(i, 0);
        }
    }
}

void CGlobal::SendGeneralToClients(int kind, int code, const CStringA& value)
{
    CGeneralMsg msg;
    msg.Action = code;
    msg.Value = value;
    CStringA text;
    if (!msg.QelEncode(text))
        return;
    for (POSITION pos = ClientSockets.GetHeadPosition(); pos != nullptr;) {
        CDataSocket* client = ClientSockets.GetNext(pos);
        // Clients whose link is not up are passed over; nothing is queued for them here.
        if (client != nullptr && client->State == LinkStates::Ok && client->ProcessType == kind)
            client->Send(text.GetString(), text.GetLength(), false);
    }
}

void CGlobal::SendGroupRenumber(int oldColour, int newColour)
{
    CStringA value;
    // Old group first, then new: 5 and 255 travel as "5,255".
    value.Format("%d,%d", oldColour, newColour);
    SendGeneralToClients(ChartProgramKind, 22, value);
}
