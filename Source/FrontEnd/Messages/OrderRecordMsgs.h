// Order records: the request for one stored order record by account and
// record id, and the reply that carries the record whole.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"

class COrderRecordRqstMsg : public CBaseMsg {
public:
    COrderRecordRqstMsg() : CBaseMsg(MsgTypes::OrderRecordRqstMsg) { ResetFields(Fields(), *this); }
    explicit COrderRecordRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        ResetFields(Fields(), *this);
    }
    COrderRecordRqstMsg(const COrderRecordRqstMsg&) = default;
    COrderRecordRqstMsg& operator=(const COrderRecordRqstMsg&) = default;
    ~COrderRecordRqstMsg() override = default;

    static const CFieldTable& Fields();
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Acct;
    int RecordId = 0;
};

// One order record: the fields of the order and of its update item, with
// the times of creation and last replace, the open flag and the commission.
class COrderRecordRplyMsg : public CBaseMsg {
public:
    COrderRecordRplyMsg() : CBaseMsg(MsgTypes::OrderRecordRplyMsg) { Clear(); }
    explicit COrderRecordRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    COrderRecordRplyMsg(const COrderRecordRplyMsg&) = default;
    COrderRecordRplyMsg& operator=(const COrderRecordRplyMsg&) = default;
    ~COrderRecordRplyMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Acct;
    int SeqNo = 0;
    CStringA ClOrdId;
    CStringA ExchClOrdId;
    CStringA ExchOrderId;
    CStringA ExchOrderId2;
    char Side = 0;
    CStringA Sym;
    char ListingExch = 0;
    CStringA Dest;
    CStringA ExecBroker;
    CStringA Giveup;
    double UrStpdPrice = 0;
    int CumExecQty = 0;
    double AvgExecPrice = 0;
    CStringA RecCreateTime;
    CStringA ReplaceTime;
    CStringA UpdateTime;
    int Status = 0;
    bool Open = false;
    int Qty = 0;
    int MinQty = 0;
    int LvsQty = 0;
    int OrigLvsQty = 0;
    int Display = 0;
    int RefreshQty = 0;
    double LmtPrice = 0;
    double StpPrice = 0;
    int PriceType = 0;
    char Tif = 0;
    int TifSeconds = 0;
    CStringA ExecInst;
    char AcctType = 0;
    CStringA OrderDate;
    CStringA OrderTime;
    int RecordId = 0;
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
    CStringA Strategy;
    CStringA StartTime;
    CStringA EndTime;
    int Duration = 0;
    int MaxPctVolume = 0;
    int MinPctVolume = 0;
    int ExecAggression = 0;
    double PctPerSlice = 0;
    int PingInterval = 0;
    int RefreshInterval = 0;
    double Premium = 0;
    double Ratio = 0;
    double CashComponent = 0;
    CStringA PairId;
    int IgnorePrintsSize = 0;
    int IgnorePrintsPct = 0;
    int PriceTolerance = 0;
    double Tilt = 0;
    int QtyToleranceSize = 0;
    int MarketStructure = -1;
    int OrderCompletion = -1;
    int Auction = 0;
    double TargetPctVolume = -1.0;
    double TargetPrice = 0;
    CStringA EspAoePriceType;
    double ReactPrice = 0;
    int QtyTolerancePct = 0;
    CStringA SorPreference;
    double MaxHighPctDeviation = 0;
    double MaxLowPctDeviation = 0;
    double ExecPriceLmt = 0;
    double AvgPriceLmt = 0;
    bool Moo = false;
    bool Moc = false;
    bool OpportunisticTrade = false;
    bool TakeLiquidity = false;
    int SizeLow = 0;
    int SizeMax = 0;
    CStringA Underlying;
    CStringA Maturity;
    double StrikePrice = 0;
    char OpenClose = 0;
    char PutCall = 0;
    char CoverUncover = 0;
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
    CStringA RiskFactor;
    int MinCrossQty = 0;
    double SpeedPrice = 0;
    double SpeedTarget = 0;
    double GetDonePrice = 0;
    char Mode = 0;
    char Scaling = 0;
    char CrossLmtPrice = 0;
    CStringA BoAcct;
    double Real = 0;
    int OcoId = 0;
    CStringA GoodTilDate;
    CStringA SettlementDate;
    CStringA Fix1;
    CStringA Fix2;
};
