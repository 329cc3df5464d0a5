// Announces that the rest of a quote connection's byte stream is one zlib
// stream (the socket inflates it before cutting frames).
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

class CCompressionMsg : public CTableMsg<CCompressionMsg, MsgTypes::CompressionMsg> {
public:
    CCompressionMsg() { Clear(); }
    explicit CCompressionMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CCompressionMsg(const CCompressionMsg&) = default;
    CCompressionMsg& operator=(const CCompressionMsg&) = default;

    static const CFieldTable& Fields();

    bool CompressMsgs = false;
};
