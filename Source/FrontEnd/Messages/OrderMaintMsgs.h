// Order maintenance: a stored order record added, changed or deleted by hand
// (never sent to a market), and the server's answer.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"
#include "FrontEnd/Messages/OrderRows.h"

// The whole order record in the state it is to have. The flag masks say
// which bits of the flag words and which groups of fields the request sets:
// a new request sets all the bits the server knows; a received one has only
// the masks its frame carries.
class COrderMaintRqstMsg : public CTableMsg<COrderMaintRqstMsg, MsgTypes::OrderMaintRqstMsg,
                                            qel::codec::FromFrameStart>,
                           public COrderRecordFields {
public:
    static constexpr int DefaultFlagsMask = 2147483647;  // bits 0-30
    static constexpr int DefaultFlags2Mask = 2147483647; // bits 0-30
    static constexpr int DefaultFlags3Mask = 3;          // bits 0-1
    static constexpr int DefaultFlags4Mask = 0;
    static constexpr int DefaultFieldMask = 511;         // bits 0-8

    COrderMaintRqstMsg() { Clear(); }
    explicit COrderMaintRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    COrderMaintRqstMsg(const COrderMaintRqstMsg&) = default;
    COrderMaintRqstMsg& operator=(const COrderMaintRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object
    void PrepareDecode(); // the masks to 0: presets of a new request must not survive

    char Action = 0; // 'A' add, 'C' change, 'D' delete
    char CommType = 0;
    double CommRate = 0;
    int FlagsMask = DefaultFlagsMask;
    int Flags = 0;
    int Flags2Mask = DefaultFlags2Mask;
    int Flags2 = 0;
    int Flags3Mask = DefaultFlags3Mask;
    int Flags3 = 0;
    int Flags4Mask = DefaultFlags4Mask;
    int Flags4 = 0;
    int FieldMask = DefaultFieldMask;
    double Discretion = 0;
    double PegDiff = 0;
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;
    CStringA CommName;
    CStringA Station;
    CStringA User;
    double TrailAmt = 0;
    double TrailInc = 0;
    int TrailId = 0;
    CStringA LocateBroker;
    CStringA OrderRcvdTime;
    CStringA SettlementDate;
};

// The answer: the action repeated and the record named, with an optional
// text. Reject reasons in it mean the action failed.
class COrderMaintRplyMsg : public CTableMsg<COrderMaintRplyMsg, MsgTypes::OrderMaintRplyMsg,
                                            qel::codec::FromFrameStart> {
public:
    COrderMaintRplyMsg() { Clear(); }
    explicit COrderMaintRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    COrderMaintRplyMsg(const COrderMaintRplyMsg&) = default;
    COrderMaintRplyMsg& operator=(const COrderMaintRplyMsg&) = default;

    static const CFieldTable& Fields();

    char Action = 0;
    CStringA Acct;
    int SeqNo = 0;
    int RecordId = 0;
    CStringA Text;
};
