// Announces that the rest of a quote connection's byte stream is one zlib
// stream (the socket inflates it before cutting frames).
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"

class CCompressionMsg : public CBaseMsg {
public:
    CCompressionMsg() : CBaseMsg(MsgTypes::CompressionMsg) { Clear(); }
    explicit CCompressionMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CCompressionMsg(const CCompressionMsg&) = default;
    CCompressionMsg& operator=(const CCompressionMsg&) = default;
    ~CCompressionMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    bool CompressMsgs = false;
};
