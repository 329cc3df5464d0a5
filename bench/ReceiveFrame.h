// A received frame as the sockets hand it over: header (and the routing
// part or the base block) read, the body raw.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"

#include <memory>
#include <string>

inline std::unique_ptr<CBaseMsg> Receive(const std::string& wire)
{
    auto frame = std::make_unique<CBaseMsg>(MsgTypes::Unknown);
    if (!wire.empty() && wire[0] == '2') {
        const BYTE* bytes = reinterpret_cast<const BYTE*>(wire.data());
        if (frame->QelDecodeHeader2(bytes, static_cast<int>(wire.size())) != 0)
            return nullptr;
        frame->RawMsg.Assign(wire.data(), frame->MsgLen);
        frame->QelDecodeBase2();
        return frame;
    }
    int bodyLen = 0;
    int type = 0;
    if (CBaseMsg::QelDecodeHeader(wire.data(), static_cast<int>(wire.size()), bodyLen, type) != 0)
        return nullptr;
    frame->MsgLen = bodyLen + CBaseMsg::HeaderLen;
    frame->MsgBodyLen = bodyLen;
    frame->MsgType = type;
    frame->RawMsg.Assign(wire.data(), frame->MsgLen);
    frame->QelDecodeRoutingInfo();
    return frame;
}
