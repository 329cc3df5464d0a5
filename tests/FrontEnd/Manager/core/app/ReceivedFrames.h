// Received frames for the dispatcher tests: a message encoded and read back
// as the socket layer hands it over (header and routing part decoded, the
// body kept raw).
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"

#include <memory>

inline std::unique_ptr<CBaseMsg> ReceiveText(const CStringA& wire)
{
    auto frame = std::make_unique<CBaseMsg>(MsgTypes::Unknown);
    int bodyLen = 0;
    int type = 0;
    if (CBaseMsg::QelDecodeHeader(wire.GetString(), wire.GetLength(), bodyLen, type) != 0)
        return nullptr;
    frame->MsgLen = bodyLen + CBaseMsg::HeaderLen;
    frame->MsgBodyLen = bodyLen;
    frame->MsgType = type;
    frame->RawMsg.Assign(wire.GetString(), frame->MsgLen);
    if (bodyLen > 0 && !frame->QelDecodeRoutingInfo())
        return nullptr;
    return frame;
}

// `msg` encoded, under another type when `type` is not 0 (the exceptions of
// the factory travel in their related class's layout).
inline std::unique_ptr<CBaseMsg> Receive(CBaseMsg& msg, int type = 0)
{
    if (type != 0)
        msg.MsgType = type;
    CStringA wire;
    if (!msg.QelEncode(wire))
        return nullptr;
    return ReceiveText(wire);
}

// A frame whose body is not the class's: "abc" where fields belong.
inline std::unique_ptr<CBaseMsg> ReceiveGarbled(int type)
{
    CStringA wire;
    const CStringA body = "7=1~12=1~abc";
    wire.Format("1=%06d~2=%04d~%s", body.GetLength(), type, body.GetString());
    return ReceiveText(wire);
}
