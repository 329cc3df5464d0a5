// One stored trade record, asked for by account, sequence number, date and
// record id (the trade maintenance window asks with the record id of the
// trade it shows) and returned whole. The record's instrument travels in the
// reply's routing part.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"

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

class CTradeRecordRplyMsg : public CBaseMsg {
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

    CStringA Acct;
    int SeqNo = 0;
    CStringA ClOrdId;
    CStringA ExecId;
    CStringA ExchClOrdId;
    CStringA ExchOrderId;
    CStringA ExchOrderId2;
    CStringA ExchExecId;
    char Side = 0;
    int Qty = 0;
    int LvsQty = 0;
    CStringA Sym;
    double ExecPrice = 0;
    double LmtPrice = 0;
    double StpPrice = 0;
    int PriceType = 0;
    char Tif = 0;
    int TifSeconds = 0;
    CStringA GoodTilDate;
    CStringA ExecInst;
    char Dif = 0;
    char AcctType = 0;
    CStringA Dest;
    CStringA ExecBroker;
    CStringA Giveup;
    CStringA Specialist;
    CStringA Contra;
    CStringA OrderTime;
    CStringA TradeTime;
    CStringA RecCreateTime;
    CStringA UpdateTime;
    bool Marketable = false;
    char BillNoBill = 0;
    double CommRate = 0;
    char CommType = 0;
    double CommAmt = -1; // "not set", and sent as "198=-1~"
    char Source = 0;
    bool PossDupe = false;
    int OrderRecordId = 0;
    int RecordId = 0;
    bool ClearFlag = true; // tag 206 `Clear`
    bool EcnFee = true;
    bool Deleted = false;
    int TradeFlags = 0;
    double Discretion = 0;
    double PegDiff = 0;
    CStringA CommName;
    bool CoverPos = false;
    CStringA Station;
    char Liquidity = 0;
    CStringA NativeLiq;
    CStringA EcnFlag;
    double EcnFeeAmt = 0;
    int CoverQty = 0;
    CStringA BatchId;
    CStringA AdvName;
    int AllocId = 0;
    CStringA Acronym;
    int Flags2 = 0;
    int TradeFlags3 = 0;
    int TradeFlags4 = 0;
    CStringA LocateBroker;
    CStringA Underlying;
    CStringA Maturity;
    double StrikePrice = 0;
    char OpenClose = 0;
    char PutCall = 0;
    char CoverUncover = 0;
    CStringA SpreadId;
    CStringA Currency;
    CStringA SettCurrency;
    CStringA FutSettDate;
    CStringA BasketName;
    int BasketRecordId = 0;
    double SettCurrAmt = 0;
    CStringA User1;
    CStringA User2;
    CStringA User3;
    CStringA User4;
    CStringA User5;
};
