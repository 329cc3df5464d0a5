// Trade maintenance: a stored trade record added, changed or deleted by
// hand, and the server's answer.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"

// The whole trade record. FlagsMask and FieldMask say which bits of Flags
// and which groups of fields the request sets: a new request sets all the
// bits the server knows; a received one has only the masks its frame
// carries.
class CTradeMaintRqstMsg : public CBaseMsg {
public:
    static constexpr int DefaultFlagsMask = 8388607; // bits 0-22
    static constexpr int DefaultFieldMask = 32767;   // bits 0-14

    CTradeMaintRqstMsg() : CBaseMsg(MsgTypes::TradeMaintRqstMsg) { Clear(); }
    explicit CTradeMaintRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CTradeMaintRqstMsg(const CTradeMaintRqstMsg&) = default;
    CTradeMaintRqstMsg& operator=(const CTradeMaintRqstMsg&) = default;
    ~CTradeMaintRqstMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    char Action = 0; // 'A' add, 'C' change, 'D' delete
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
    double CommAmt = 0;
    char Source = 0;
    bool PossDupe = false;
    int OrderRecordId = 0;
    int RecordId = 0;
    bool ClearFlag = true; // tag 206 `Clear`
    bool EcnFee = true;
    int TankIndexRecNo = 0;
    int FlagsMask = DefaultFlagsMask;
    int Flags = 0;
    int FieldMask = DefaultFieldMask;
    double Discretion = 0;
    double PegDiff = 0;
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;
    CStringA CommName;
    bool CoverPos = false;
    int CoverQty = 0;
    CStringA Station;
    CStringA Text;
    char Liquidity = 0;
    CStringA NativeLiq;
    CStringA EcnFlag;
    double EcnFeeAmt = 0;
    CStringA BatchId;
    CStringA AdvName;
    CStringA Acronym;
    int Flags2Mask = 0;
    int Flags2 = 0;
    CStringA LocateBroker;
    CStringA Underlying;
    CStringA Maturity;
    double StrikePrice = 0;
    char OpenClose = 0;
    char PutCall = 0;
    char CoverUncover = 0;
    CStringA OrderRcvdTime;
    CStringA Currency;
    CStringA SettCurrency;
    CStringA FutSettDate;
    double SettCurrAmt = 0;
    CStringA User1;
    CStringA User2;
    CStringA User3;
    CStringA User4;
    CStringA User5;
};

// The answer: the action repeated and the trade record named. Reject
// reasons in it mean the action failed.
class CTradeMaintRplyMsg : public CBaseMsg {
public:
    CTradeMaintRplyMsg() : CBaseMsg(MsgTypes::TradeMaintRplyMsg) { Clear(); }
    explicit CTradeMaintRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CTradeMaintRplyMsg(const CTradeMaintRplyMsg&) = default;
    CTradeMaintRplyMsg& operator=(const CTradeMaintRplyMsg&) = default;
    ~CTradeMaintRplyMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    char Action = 0;
    CStringA Acct;
    int SeqNo = 0;
    CStringA Date;
    int RecordId = 0;
    int TankIndexRecNo = 0;
};
