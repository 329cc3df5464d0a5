// Trade maintenance: a stored trade record added, changed or deleted by
// hand, and the server's answer.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"
#include "FrontEnd/Messages/TradeRows.h"

// The whole trade record. FlagsMask and FieldMask say which bits of Flags
// and which groups of fields the request sets: a new request sets all the
// bits the server knows; a received one has only the masks its frame
// carries.
class CTradeMaintRqstMsg : public CTableMsg<CTradeMaintRqstMsg, MsgTypes::TradeMaintRqstMsg,
                                            qel::codec::FromFrameStart>,
                           public CTradeRecordFields {
public:
    static constexpr int DefaultFlagsMask = 8388607; // bits 0-22
    static constexpr int DefaultFieldMask = 32767;   // bits 0-14

    CTradeMaintRqstMsg() { Clear(); }
    explicit CTradeMaintRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CTradeMaintRqstMsg(const CTradeMaintRqstMsg&) = default;
    CTradeMaintRqstMsg& operator=(const CTradeMaintRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object
    void PrepareDecode(); // the masks to 0: presets of a new request must not survive

    char Action = 0; // 'A' add, 'C' change, 'D' delete
    double CommAmt = 0;
    int TankIndexRecNo = 0;
    int FlagsMask = DefaultFlagsMask;
    int Flags = 0;
    int FieldMask = DefaultFieldMask;
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;
    CStringA Text;
    int Flags2Mask = 0;
    CStringA OrderRcvdTime;
};

// The answer: the action repeated and the trade record named. Reject
// reasons in it mean the action failed.
class CTradeMaintRplyMsg : public CTableMsg<CTradeMaintRplyMsg, MsgTypes::TradeMaintRplyMsg,
                                            qel::codec::FromFrameStart> {
public:
    CTradeMaintRplyMsg() { Clear(); }
    explicit CTradeMaintRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CTradeMaintRplyMsg(const CTradeMaintRplyMsg&) = default;
    CTradeMaintRplyMsg& operator=(const CTradeMaintRplyMsg&) = default;

    static const CFieldTable& Fields();

    char Action = 0;
    CStringA Acct;
    int SeqNo = 0;
    CStringA Date;
    int RecordId = 0;
    int TankIndexRecNo = 0;
};
