// Trades: one execution of an order as the server stores it. The item is an
// entry of the trade lists (trade list and query replies, basket order
// lists); the message tells a client of one trade. The trading programs read
// frames of types 20, 131 (futures), 145 (options) and 147 (forex) alike
// with CTradeUpdateMsg: its constructor from a received message keeps the
// received type.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TradeRows.h"

// The further members the trade entry and the trade message hold alike; the
// rows of both tables name them as members of their own class.
struct CTradeUpdateFields : CTradeFields {
    CStringA GoodTilDate;
    int TradeFlags = 0;
    CStringA OrderCreator;
    CStringA Strategy;
    int AllocId = 0;
    int TradeFlags3 = 0;
    int TradeFlags4 = 0;
    CStringA SpreadId;
    CStringA BasketName;
    int BasketRecordId = 0;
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
