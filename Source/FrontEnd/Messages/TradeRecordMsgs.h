// One stored trade record, asked for by account, sequence number, date and
// record id (the trade maintenance window asks with the record id of the
// trade it shows) and returned whole. The record's instrument travels in the
// reply's routing part.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TradeRows.h"

class CTradeRecordRqstMsg : public CBaseMsg {
public:
    CTradeRecordRqstMsg() : CBaseMsg(MsgTypes::TradeRecordRqstMsg) { Clear(); }
    explicit CTradeRecordRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CTradeRecordRqstMsg(const CTradeRecordRqstMsg&) = default;
    CTradeRecordRqstMsg& operator=(const CTradeRecordRqstMsg&) = delete;
    ~CTradeRecordRqstMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    // An empty Object is set to Acct (and stays so).
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Acct;
    int SeqNo = 0;
    CStringA Date; // trading date "%Y%m%d"
    int RecordId = 0;
};

class CTradeRecordRplyMsg : public CBaseMsg, public CTradeRecordFields {
public:
    CTradeRecordRplyMsg() : CBaseMsg(MsgTypes::TradeRecordRplyMsg) { Clear(); }
    explicit CTradeRecordRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CTradeRecordRplyMsg(const CTradeRecordRplyMsg&) = default;
    CTradeRecordRplyMsg& operator=(const CTradeRecordRplyMsg&) = default;
    ~CTradeRecordRplyMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA GoodTilDate;
    double CommAmt = -1; // "not set", and sent as "198=-1~"
    bool Deleted = false;
    int TradeFlags = 0;
    int AllocId = 0;
    int TradeFlags3 = 0;
    int TradeFlags4 = 0;
    CStringA SpreadId;
    CStringA BasketName;
    int BasketRecordId = 0;
};
