// Opening position and conversion messages: change an account's position
// record on the server outside trading. The position's instrument travels
// in the routing part.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

// Sets the opening position of an account in a symbol, with its closing
// price and mark-to-market value.
class COpeningPositionMaintRqstMsg : public CBaseMsg {
public:
    COpeningPositionMaintRqstMsg() : CBaseMsg(MsgTypes::OpeningPositionMaintRqstMsg) { Clear(); }
    explicit COpeningPositionMaintRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    COpeningPositionMaintRqstMsg(const COpeningPositionMaintRqstMsg&) = default;
    COpeningPositionMaintRqstMsg& operator=(const COpeningPositionMaintRqstMsg&) = default;
    ~COpeningPositionMaintRqstMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    // An empty Object is set to Acct.
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Acct;
    CStringA Sym;
    int Position = 0;
    double ClosePrice = 0;
    double MarkToMkt = 0;
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;
};

class COpeningPositionMaintRplyMsg : public CBaseMsg {
public:
    COpeningPositionMaintRplyMsg() : CBaseMsg(MsgTypes::OpeningPositionMaintRplyMsg) { Clear(); }
    explicit COpeningPositionMaintRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    COpeningPositionMaintRplyMsg(const COpeningPositionMaintRplyMsg&) = default;
    COpeningPositionMaintRplyMsg& operator=(const COpeningPositionMaintRplyMsg&) = default;
    ~COpeningPositionMaintRplyMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    // An empty Object is set to Acct.
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Acct;
    CStringA Sym;
};

// Converts an account's position in a symbol (the front end sends the
// opening position as the quantity).
class CConversionMaintRqstMsg : public CBaseMsg {
public:
    CConversionMaintRqstMsg() : CBaseMsg(MsgTypes::ConversionMaintRqstMsg) { Clear(); }
    explicit CConversionMaintRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CConversionMaintRqstMsg(const CConversionMaintRqstMsg&) = default;
    CConversionMaintRqstMsg& operator=(const CConversionMaintRqstMsg&) = default;
    ~CConversionMaintRqstMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    // An empty Object is set to Acct.
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Acct;
    CStringA Sym;
    int Conversion = 0;
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;
};

class CConversionMaintRplyMsg : public CTableMsg<CConversionMaintRplyMsg, MsgTypes::ConversionMaintRplyMsg> {
public:
    CConversionMaintRplyMsg() { Clear(); }
    explicit CConversionMaintRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CConversionMaintRplyMsg(const CConversionMaintRplyMsg&) = default;
    CConversionMaintRplyMsg& operator=(const CConversionMaintRplyMsg&) = default;

    static const CFieldTable& Fields();

    CStringA Text;
};
