// Service messages: numbered commands, order-record events, acknowledgements
// of order requests, process status, the connect and load information of the
// servers, and the key message.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

// A numbered command with a text argument, between Manager, the satellite
// programs and the servers. The only class whose values may run to 131072
// characters.
namespace qel::general {
constexpr int ValueLimit = 131072;
} // namespace qel::general

class CGeneralMsg : public CTableMsg<CGeneralMsg, MsgTypes::GeneralMsg,
                                     CBodyOptions{.fromFrameStart = true, .valueLimit = qel::general::ValueLimit}> {
public:
    static constexpr int ValueLimit = qel::general::ValueLimit;

    CGeneralMsg() { Clear(); }
    explicit CGeneralMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CGeneralMsg(const CGeneralMsg&) = default;
    CGeneralMsg& operator=(const CGeneralMsg&) = default;

    static const CFieldTable& Fields();

    int Action = 0;
    CStringA Value;
};

// An event about an order record; bits of ValidFields say which of the
// optional fields hold a value (bit 0 OrderRecordId, bit 1 TriggerPrice).
class CGeneralEventMsg : public CTableMsg<CGeneralEventMsg, MsgTypes::GeneralEventMsg> {
public:
    static constexpr int OrderRecordIdValid = 1;
    static constexpr int TriggerPriceValid = 2;

    CGeneralEventMsg() { Clear(); }
    explicit CGeneralEventMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CGeneralEventMsg(const CGeneralEventMsg&) = default;
    CGeneralEventMsg& operator=(const CGeneralEventMsg&) = default;

    static const CFieldTable& Fields();

    int Event = 0;
    int ValidFields = 0;
    int OrderRecordId = 0;
    double TriggerPrice = 0;
};

// The acknowledgement of an order request.
class CAckMsg : public CTableMsg<CAckMsg, MsgTypes::AckMsg> {
public:
    CAckMsg() { Clear(); }
    explicit CAckMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CAckMsg(const CAckMsg&) = default;
    CAckMsg& operator=(const CAckMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    CStringA Acct;
    CStringA Sym;
    int SeqNo = 0;
    CStringA ClOrdId;
    CStringA ParentClOrdId;
    CStringA OldParentClOrdId;
    CStringA OrderId;
    CStringA OrderId2;
    int TankIndexRecNo = 0;
    int OrderRecordId = 0;
    char MsgConfirm = 0;
    int DbsNo = 0; // the body's 239; the routing part's belongs to the base
    CStringA Giveup;
    CStringA Time;
    CStringA Text;
    double LmtPrice = 0;
    CStringA OriginPid;
};

// The state of a server process.
class CStatusMsg : public CTableMsg<CStatusMsg, MsgTypes::StatusMsg, qel::codec::FromFrameStart> {
public:
    CStatusMsg() { Clear(); }
    explicit CStatusMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CStatusMsg(const CStatusMsg&) = default;
    CStatusMsg& operator=(const CStatusMsg&) = default;

    static const CFieldTable& Fields();

    int ProcessState = 0;
    LinkStates LinkState = LinkStates::Unknown;
    CStringA ProcessStartTime;
    int ActiveLinkCount = 0;
    CStringA Text;
    int Flags = 0;
    int Gaps = 0;
};

// The addresses of the connect server and the quote server.
class CConnectInfoMsg : public CTableMsg<CConnectInfoMsg, MsgTypes::ConnectInfoMsg> {
public:
    CConnectInfoMsg() { Clear(); }
    explicit CConnectInfoMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CConnectInfoMsg(const CConnectInfoMsg&) = default;
    CConnectInfoMsg& operator=(const CConnectInfoMsg&) = default;

    static const CFieldTable& Fields();

    CStringA CsIp;
    int CsPort = 0;
    CStringA QcsIp;
    int QcsPort = 0;
};

// The load of a server process.
class CLoadInfoMsg : public CTableMsg<CLoadInfoMsg, MsgTypes::LoadInfoMsg> {
public:
    static constexpr int DefaultStatus = 3;

    CLoadInfoMsg() { Clear(); }
    explicit CLoadInfoMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CLoadInfoMsg(const CLoadInfoMsg&) = default;
    CLoadInfoMsg& operator=(const CLoadInfoMsg&) = default;

    static const CFieldTable& Fields();

    CStringA DbsPid;
    int DbsNo = 0; // the body's 239; the routing part's belongs to the base
    int ProcessType = 0;
    int SubProcessType = 0;
    CStringA LocalIp;
    int LocalPort = 0;
    int DataRate = 0;
    int Clients = 0;
    int MaxClients = 0;
    int RegTableSize = 0;
    int Status = DefaultStatus;
};

// Carries a key as an ordinary text field; the class neither checks nor
// transforms it.
class CCryptKeyMsg : public CTableMsg<CCryptKeyMsg, MsgTypes::CryptKeyMsg> {
public:
    CCryptKeyMsg() { Clear(); }
    explicit CCryptKeyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CCryptKeyMsg(const CCryptKeyMsg&) = default;
    CCryptKeyMsg& operator=(const CCryptKeyMsg&) = default;

    static const CFieldTable& Fields();

    CStringA CryptKey;
};
