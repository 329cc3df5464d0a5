// Account maintenance: the request that adds ('A'), changes ('C') or deletes
// ('D') one account, and its reply.
//
// The request carries the account's settings as fields of its own (the tags
// and forms of CAcctItem), the mask words that say which settings and flag
// bits it touches, and three framed item lists: routing entries 25=23~,
// risk limits 25=31~ and margin tiers 25=38~.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"

class CAcctMaintRqstMsg : public CBaseMsg {
public:
    // Every bit in use marked as touched.
    static constexpr unsigned DefaultFieldMask = 0xFFFFFFFFu;
    static constexpr unsigned DefaultFieldMask2 = 0x1F;
    static constexpr unsigned DefaultFlagsMask = 0x7FFFFFFF;
    static constexpr unsigned DefaultFlags2Mask = 0x7FFFFFFF;
    static constexpr unsigned DefaultFlags3Mask = 0x7FFFFFFF;
    static constexpr unsigned DefaultFlags4Mask = 0x7FFFFF;
    static constexpr int Version = 502;
    // Items of one list a request may hold; a frame with more is refused.
    static constexpr int MaxItems = 1000;

    CAcctMaintRqstMsg() : CBaseMsg(MsgTypes::AcctMaintRqstMsg)
    {
        Clear();
        Compressed = true;
        MsgVersion = Version;
    }
    // Compression flag and MsgVersion are those of the received message.
    explicit CAcctMaintRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CAcctMaintRqstMsg(const CAcctMaintRqstMsg&) = delete;
    CAcctMaintRqstMsg& operator=(const CAcctMaintRqstMsg&) = delete;
    ~CAcctMaintRqstMsg() override = default;

    static const CFieldTable& Fields();
    // Every field to its default; the items of the three lists are deleted.
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    // The request
    CStringA RqstId;
    char Action = 0;
    CStringA Acct;
    CStringA OldAcct; // the account's name before a rename

    CStringA Description;
    CStringA GroupId;
    CStringA ClearId;
    CStringA ServerId;
    CStringA BoAcct;
    char AcctType = 0;
    char AcctClass = 0;
    char Origin = 0;
    char OatsAcctType = 0;
    int ShortSaleEnforcement = -1; // -1: not set; 3 also sets bit 0 of Flags when sent
    char LiteMode = 0;

    // Stock and option commission schedules
    CStringA CommName;
    double Rate = 0;
    char Unit = 0;
    double Min = 0;
    double Max = 0;
    double Addition = 0;
    bool PassThru = false;
    CStringA OptionsCommName;
    double OptionsRate = 0;
    char OptionsUnit = 0;
    double OptionsMin = 0;
    double OptionsMax = 0;
    double OptionsAddition = 0;
    bool CarryOverPosition = false;

    double ExposureLmt = 0;
    bool HardToBorrow = false;
    CStringA BoGroupId;
    CStringA AggregateId;
    bool NoRouting = false;
    CItemList<CRoutingItem> RoutingItems;
    bool NoRisk = false;
    CItemList<CRiskItem> RiskItems;
    // Who asked
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;
    int LongSaleEnforcement = -1;
    double NetLiq = 0;
    double MaintExcess = 0;

    CStringA User1;
    CStringA User2;
    CStringA User3;
    CStringA User4;
    CStringA User5;
    double Equity = 0;
    char Instrument = 'E';
    CStringA UpdateTime;

    // Risk limits and buying power
    double MaxLoss = 0;
    double MaxLossLite = 0;
    char MaxLossAction = 'N';
    double MinBal = 0;
    char MinBalAction = 'N';
    int AcctStatus = 0;
    CStringA Notes;
    int GetBuyPower = 0;
    double DayMulti = 0;
    double NightMulti = 0;
    double DayBuyPower = 0;
    double DayBuyPowerLite = 0;
    double NightBuyPower = 0;
    double NightBuyPowerLite = 0;
    int MaxOptionsPos = 0;
    double ExchSurplus = 0;
    CStringA BaseCurrency = "USD";
    double MinSymPrice = 0;
    double MaxSymPrice = 0;
    int MaxOpenOrders = 0;
    int MaxOpenOrdersLite = 0;
    int MaxOpenQty = 0;
    double DayFloatBp = 0;
    double NightFloatBp = 0;
    double MaxLossPct = 0;
    double MaxLossPctLite = 0;
    int MaxQty = 0;
    int MaxOptionsQty = 0;
    double MaxDollar = 0;
    double MaxOptionsDollar = 0;
    double AwayValue = 0;
    double OptionsAwayValue = 0;
    int AwayUnit = 0;
    int OptionsAwayUnit = 0;
    int MinAvgDailyVol = 0;
    CStringA Text;
    double SMA = 0;
    double CashAvailable = 0;
    CStringA Tracking;
    CStringA ExtGiveup;
    int PdtCount = 0;
    double MaxLossEnable = 0;
    char AcctType2 = 0;
    double MarginTierThreshold = 0;
    CStringA FdId;
    CStringA DeptType;
    double MaxRealPl = 0;
    double MaxTotalPl = 0;
    double MaxDailyPl = 0;
    double MaxBpUsed = 0;
    CStringA CqgPairAcct;

    // The three-step loss-percentage ladder
    char LmpAction = 0;
    char LmpAction2 = 0;
    char LmpAction3 = 0;
    int LmpThreshold = 0;
    int LmpThreshold2 = 0;
    int LmpThreshold3 = 0;
    int LmpPercent = 0;
    int LmpPercent2 = 0;
    int LmpPercent3 = 0;

    // Flag words, each with the mask of the bits the request touches. A
    // received request holds only the masks its frame carries (0 otherwise).
    unsigned FieldMask = DefaultFieldMask;
    unsigned FieldMask2 = DefaultFieldMask2;
    int Flags = 0;
    unsigned FlagsMask = DefaultFlagsMask;
    int Flags2 = 0;
    unsigned Flags2Mask = DefaultFlags2Mask;
    int Flags3 = 0;
    unsigned Flags3Mask = DefaultFlags3Mask;
    int Flags4 = 0;
    unsigned Flags4Mask = DefaultFlags4Mask;
    int Flags5 = 0;
    unsigned Flags5Mask = 0;
    int Flags6 = 0;
    unsigned Flags6Mask = 0;
    int Flags7 = 0;
    unsigned Flags7Mask = 0;
    int Flags8 = 0;
    unsigned Flags8Mask = 0;
    CItemList<CMarginTierItem> MarginTierItems;
    int UpdateFields = 0;
};

// The answer to an account maintenance request.
class CAcctMaintRplyMsg : public CBaseMsg {
public:
    CAcctMaintRplyMsg() : CBaseMsg(MsgTypes::AcctMaintRplyMsg) { Clear(); }
    explicit CAcctMaintRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CAcctMaintRplyMsg(const CAcctMaintRplyMsg&) = default;
    CAcctMaintRplyMsg& operator=(const CAcctMaintRplyMsg&) = default;
    ~CAcctMaintRplyMsg() override = default;

    static const CFieldTable& Fields();
    // Action, Acct and Text to their defaults; RqstId is kept.
    void Clear()
    {
        Action = 0;
        Acct.Empty();
        Text.Empty();
    }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA RqstId;
    char Action = 0;
    CStringA Acct;
    CStringA Text;
};
