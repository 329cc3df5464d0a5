// The ids under which an order is known on the exchange side: for the order
// named by its account, client order id and record id, the exchange's client
// order id and its two order ids.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

class COrderIdMsg : public CTableMsg<COrderIdMsg, MsgTypes::OrderIdMsg,
                                     CBodyOptions{.areaReserve = 1024, .fromFrameStart = true}> {
public:
    COrderIdMsg() { Clear(); }
    explicit COrderIdMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    COrderIdMsg(const COrderIdMsg&) = default;
    COrderIdMsg& operator=(const COrderIdMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    CStringA Acct;
    CStringA ClOrdId;
    CStringA ExchClOrdId;
    CStringA ExchOrderId;
    CStringA ExchOrderId2;
    int RecordId = 0;
    char MsgConfirm = 0;
    CStringA SenderPid;
};
