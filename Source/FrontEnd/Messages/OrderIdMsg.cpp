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

static constexpr CBodyOptions OrderIdCodec{.areaReserve = 1024, .fromFrameStart = true};

bool COrderIdMsg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = Acct;
    return EncodeMessage(frame, *this, OrderIdCodec);
}

bool COrderIdMsg::QelDecode(const char*)
{
    return DecodeMessage(*this, OrderIdCodec);
}
