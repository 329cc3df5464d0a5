// Trades: one execution of an order as the server stores it. The item is an
// entry of the trade lists (trade list and query replies, basket order
// lists); the message tells a client of one trade. The trading programs read
// frames of types 20, 131 (futures), 145 (options) and 147 (forex) alike
// with CTradeUpdateMsg: its constructor from a received message keeps the
// received type.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"

// The members the trade entry and the trade message hold alike; the rows of
// both tables name them as members of their own class.
struct CTradeUpdateFields {
    CStringA Station;
    CStringA Acct;
    int SeqNo = 0;
    CStringA ClOrdId;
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
    char AcctType = 0;
    CStringA Dest;
    CStringA ExecBroker;
    CStringA Specialist;
    CStringA Contra;
    char Source = 0;
    bool PossDupe = false;
    CStringA OrderTime;
    CStringA TradeTime;
    CStringA UpdateTime;
    int OrderRecordId = 0;
    int RecordId = 0;
    bool ClearFlag = true; // tag 206 `Clear`
    bool EcnFee = true;
    char BillNoBill = 0;
    int TradeFlags = 0;
    double Discretion = 0;
    double PegDiff = 0;
    double CommRate = 0;
    char CommType = 0;
    CStringA CommName;
    bool CoverPos = false;
    int CoverQty = 0;
    CStringA OrderCreator;
    char Liquidity = 0;
    CStringA NativeLiq;
    CStringA EcnFlag;
    double EcnFeeAmt = 0;
    CStringA BatchId;
    CStringA AdvName;
    CStringA Strategy;
    int AllocId = 0;
    CStringA Acronym;
    int Flags2 = 0;
    int TradeFlags3 = 0;
    int TradeFlags4 = 0;
    CStringA LocateBroker;
    CStringA Giveup;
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
    CStringA LastMkt;
};

// One trade as a list entry ("25=14~" ... "26=14~").
class CTradeUpdateItem : public CTradeUpdateFields {
public:
    CTradeUpdateItem() { Clear(); }
    CTradeUpdateItem(const CTradeUpdateItem&) = default;
    explicit CTradeUpdateItem(const CTradeUpdateItem* other)
    {
        if (other)
            *this = *other;
    }
    CTradeUpdateItem& operator=(const CTradeUpdateItem&) = default;
    virtual ~CTradeUpdateItem() = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    // Characters appended (-1: a value that cannot travel); characters
    // consumed through the closing 26 field (-1: a malformed field).
    int QelEncode(CStringA& out) const { return EncodeItem(Fields(), *this, out.Std()); }
    int QelDecode(const char* p, const char* end = nullptr) { return DecodeItem(Fields(), *this, p, end); }

    char Instrument = 'E';
};

class CTradeUpdateMsg : public CBaseMsg, public CTradeUpdateFields {
public:
    CTradeUpdateMsg() : CBaseMsg(MsgTypes::TradeUpdateMsg) { Clear(); }
    explicit CTradeUpdateMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CTradeUpdateMsg(const CTradeUpdateMsg&) = default;
    CTradeUpdateMsg& operator=(const CTradeUpdateMsg&) = default;
    ~CTradeUpdateMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    // An empty Object is set to Acct (and stays so).
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    char Action = 'C'; // 'D' removes the trade; any other code adds or updates it
    CStringA LogMsg;
    int LogRecordId = 0;
    int DbsNo = 0; // the trade's 239; also takes the routing part's (see QelDecode)
    char Type = 0;
    char SubType = 0;
    int Flags = 0;
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;
    CStringA AcctUser1;
    CStringA AcctUser2;
    CStringA AcctUser3;
    CStringA AcctUser4;
    CStringA AcctUser5;
    int SharesBot = 0;
    int SharesSld = 0;
};
