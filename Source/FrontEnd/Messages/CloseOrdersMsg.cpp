#include "FrontEnd/Messages/CloseOrdersMsg.h"

const CFieldTable& CCloseOrdersMsg::Fields()
{
    using M = CCloseOrdersMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Dest, &M::Dest),
        // One 69 per giveup; an empty one is left out, since "69=~" would make
        // the whole frame unreadable to its receiver.
        FieldStringList(MsgTags::Giveup, &M::Giveups).MaxItems(MaxGiveups),
        FieldBool(MsgTags::Gtc, &M::Gtc), // any value read means set ("581=0~" too)
        FieldString(MsgTags::OriginPid, &M::OriginPid),
        FieldString(MsgTags::OriginHostName, &M::OriginHostName),
        FieldString(MsgTags::OriginIp, &M::OriginIp),
    };
    return table;
}
