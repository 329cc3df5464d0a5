// One stored trade record, asked for by account, sequence number, date and
// record id (the trade maintenance window asks with the record id of the
// trade it shows) and returned whole. The record's instrument travels in the
// reply's routing part.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"
#include "FrontEnd/Messages/TradeRows.h"

class CTradeRecordRqstMsg : public CTableMsg<CTradeRecordRqstMsg, MsgTypes::TradeRecordRqstMsg,
                                             qel::codec::FromFrameStart> {
public:
    CTradeRecordRqstMsg() { Clear(); }
    explicit CTradeRecordRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CTradeRecordRqstMsg(const CTradeRecordRqstMsg&) = default;
    CTradeRecordRqstMsg& operator=(const CTradeRecordRqstMsg&) = delete;

    static const CFieldTable& Fields();
    // An empty Object is set to Acct (and stays so).
    void PrepareEncode();

    CStringA Acct;
    int SeqNo = 0;
    CStringA Date; // trading date "%Y%m%d"
    int RecordId = 0;
};

class CTradeRecordRplyMsg : public CTableMsg<CTradeRecordRplyMsg, MsgTypes::TradeRecordRplyMsg,
                                             qel::codec::FromFrameStart>,
                            public CTradeRecordFields {
public:
    CTradeRecordRplyMsg() { Clear(); }
    explicit CTradeRecordRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CTradeRecordRplyMsg(const CTradeRecordRplyMsg&) = default;
    CTradeRecordRplyMsg& operator=(const CTradeRecordRplyMsg&) = default;

    static const CFieldTable& Fields();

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
