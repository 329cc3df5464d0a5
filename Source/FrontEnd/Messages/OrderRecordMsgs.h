// Order records: the request for one stored order record by account and
// record id, and the reply that carries the record whole.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/OrderRows.h"
#include "FrontEnd/Messages/TableMsg.h"

class COrderRecordRqstMsg : public CTableMsg<COrderRecordRqstMsg, MsgTypes::OrderRecordRqstMsg,
                                             qel::codec::FromFrameStart> {
public:
    COrderRecordRqstMsg() { Clear(); }
    explicit COrderRecordRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    COrderRecordRqstMsg(const COrderRecordRqstMsg&) = default;
    COrderRecordRqstMsg& operator=(const COrderRecordRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    CStringA Acct;
    int RecordId = 0;
};

// One order record: the fields of the order and of its update item, with
// the times of creation and last replace, the open flag and the commission.
class COrderRecordRplyMsg : public CTableMsg<COrderRecordRplyMsg, MsgTypes::OrderRecordRplyMsg,
                                             qel::codec::FromFrameStart>,
                            public COrderRecordFields,
                            public COrderAlgoFields,
                            public COrderOptionFields,
                            public COrderSpeedFields {
public:
    COrderRecordRplyMsg() { Clear(); }
    explicit COrderRecordRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    COrderRecordRplyMsg(const COrderRecordRplyMsg&) = default;
    COrderRecordRplyMsg& operator=(const COrderRecordRplyMsg&) = default;

    static const CFieldTable& Fields();

    int ParentRecordId = 0;
    char CommType = 0;
    double CommRate = 0;
    int OrderFlags = 0;
    int OrderFlags2 = 0;
    int OrderFlags3 = 0;
    int OrderFlags4 = 0;
    double Discretion = 0;
    double PegDiff = 0;
    CStringA CommName;
    CStringA Station;
    CStringA BatchId;
    int AllocId = 0;
    CStringA User;
    double TrailAmt = 0;
    double TrailInc = 0;
    int TrailId = 0;
    CStringA LocateBroker;
    CStringA AdvName;
    int LegRatioQty = 0;
    CStringA SpreadId;
    CStringA OrderRcvdTime;
    CStringA Currency;
    CStringA SettCurrency;
    CStringA FutSettDate;
    CStringA BasketName;
    int BasketRecordId = 0;
    double LastPrice = 0;
    double BidPrice = 0;
    double AskPrice = 0;
    CStringA BoAcct;
    double Real = 0;
    int OcoId = 0;
    CStringA GoodTilDate;
    CStringA SettlementDate;
    CStringA Fix1;
    CStringA Fix2;
};
