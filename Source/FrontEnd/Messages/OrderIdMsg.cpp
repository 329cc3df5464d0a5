/*
 * Ties the members of the order id message to their tags and addresses the message to its account
 * when no Object is given.
 */
#include "FrontEnd/Messages/OrderIdMsg.h"

const CFieldTable& COrderIdMsg::Fields()
{
    using M = COrderIdMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &M::Acct),
        FieldString(MsgTags::ClOrdId, &M::ClOrdId),
        FieldString(MsgTags::ExchClOrdId, &M::ExchClOrdId),
        FieldString(MsgTags::ExchOrderId, &M::ExchOrderId),
        FieldString(MsgTags::ExchOrderId2, &M::ExchOrderId2),
        FieldInt(MsgTags::RecordId, &M::RecordId),
        FieldChar(MsgTags::MsgConfirm, &M::MsgConfirm),
        FieldString(MsgTags::SenderPid, &M::SenderPid),
    };
    return table;
}

void COrderIdMsg::PrepareEncode()
{
    // Acct has to be filled in by now; an Object already set wins.
    if (Object.IsEmpty())
        Object = Acct;
}
