// The ids under which an order is known on the exchange side: for the order
// named by its account, client order id and record id, the exchange's client
// order id and its two order ids.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"

class COrderIdMsg : public CBaseMsg {
public:
    COrderIdMsg() : CBaseMsg(MsgTypes::OrderIdMsg) { Clear(); }
    explicit COrderIdMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    COrderIdMsg(const COrderIdMsg&) = default;
    COrderIdMsg& operator=(const COrderIdMsg&) = default;
    ~COrderIdMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Acct;
    CStringA ClOrdId;
    CStringA ExchClOrdId;
    CStringA ExchOrderId;
    CStringA ExchOrderId2;
    int RecordId = 0;
    char MsgConfirm = 0;
    CStringA SenderPid;
};
