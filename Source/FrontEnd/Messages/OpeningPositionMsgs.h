// Opening position and conversion messages: change an account's position
// record on the server outside trading. The position's instrument travels
// in the routing part.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

// Sets the opening position of an account in a symbol, with its closing
// price and mark-to-market value.
class COpeningPositionMaintRqstMsg : public CTableMsg<COpeningPositionMaintRqstMsg, MsgTypes::OpeningPositionMaintRqstMsg> {
public:
    COpeningPositionMaintRqstMsg() { Clear(); }
    explicit COpeningPositionMaintRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    COpeningPositionMaintRqstMsg(const COpeningPositionMaintRqstMsg&) = default;
    COpeningPositionMaintRqstMsg& operator=(const COpeningPositionMaintRqstMsg&) = default;

    static const CFieldTable& Fields();
    // An empty Object is set to Acct.
    void PrepareEncode();

    CStringA Acct;
    CStringA Sym;
    int Position = 0;
    double ClosePrice = 0;
    double MarkToMkt = 0;
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;
};

class COpeningPositionMaintRplyMsg : public CTableMsg<COpeningPositionMaintRplyMsg, MsgTypes::OpeningPositionMaintRplyMsg> {
public:
    COpeningPositionMaintRplyMsg() { Clear(); }
    explicit COpeningPositionMaintRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    COpeningPositionMaintRplyMsg(const COpeningPositionMaintRplyMsg&) = default;
    COpeningPositionMaintRplyMsg& operator=(const COpeningPositionMaintRplyMsg&) = default;

    static const CFieldTable& Fields();
    // An empty Object is set to Acct.
    void PrepareEncode();

    CStringA Acct;
    CStringA Sym;
};

// Converts an account's position in a symbol (the front end sends the
// opening position as the quantity).
class CConversionMaintRqstMsg : public CTableMsg<CConversionMaintRqstMsg, MsgTypes::ConversionMaintRqstMsg> {
public:
    CConversionMaintRqstMsg() { Clear(); }
    explicit CConversionMaintRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CConversionMaintRqstMsg(const CConversionMaintRqstMsg&) = default;
    CConversionMaintRqstMsg& operator=(const CConversionMaintRqstMsg&) = default;

    static const CFieldTable& Fields();
    // An empty Object is set to Acct.
    void PrepareEncode();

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
