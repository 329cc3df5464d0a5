// OCO messages (one cancels other): a group of open orders of one account is
// created or removed by a maintenance request; the reply returns the group's
// OcoId, which the orders of the group then carry in their order records.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

// One order of a group (its instrument and order record id), or the group
// itself (its OcoId) in a remove request ("25=36~" ... "26=36~").
class COcoItem : public CTableItem<COcoItem> {
public:
    COcoItem() { Clear(); }
    COcoItem(const COcoItem&) = default;
    // The same order for another group: OcoId is not taken over.
    explicit COcoItem(const COcoItem* other)
    {
        Clear();
        if (other) {
            Instrument = other->Instrument;
            OrderRecordId = other->OrderRecordId;
        }
    }
    COcoItem& operator=(const COcoItem&) = default;

    static const CFieldTable& Fields();

    char Instrument = 'E'; // written also for 'E'
    int OrderRecordId = 0;
    int OcoId = 0;
};

// Creates ('C') or removes ('D') a group. Compresses its body when
// Compressed is set (it is not by default).
class COcoMaintRqstMsg : public CTableMsg<COcoMaintRqstMsg, MsgTypes::OcoMaintRqstMsg,
                                          qel::codec::CompressibleItems(64)> {
public:
    // A group of more orders than this is refused rather than allocated.
    static constexpr int MaxItems = 1000;

    COcoMaintRqstMsg() { Clear(); }
    explicit COcoMaintRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    COcoMaintRqstMsg(const COcoMaintRqstMsg&) = delete;
    COcoMaintRqstMsg& operator=(const COcoMaintRqstMsg&) = delete;

    static const CFieldTable& Fields();
    // An empty Object is set to Acct.
    void PrepareEncode();

    CStringA Acct;
    char Action = 0;
    CItemList<COcoItem> Items; // owned
    int Flags = 0;
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;
};

class COcoMaintRplyMsg : public CTableMsg<COcoMaintRplyMsg, MsgTypes::OcoMaintRplyMsg> {
public:
    COcoMaintRplyMsg() { Clear(); }
    explicit COcoMaintRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    COcoMaintRplyMsg(const COcoMaintRplyMsg&) = default;
    COcoMaintRplyMsg& operator=(const COcoMaintRplyMsg&) = default;

    static const CFieldTable& Fields();

    char Action = 0;
    int Result = 0;
    int OcoId = 0;
    CStringA Text;
};
