// Trades: one execution of an order as the server stores it. The item is an
// entry of the trade lists (trade list and query replies, basket order
// lists); the message tells a client of one trade. The trading programs read
// frames of types 20, 131 (futures), 145 (options) and 147 (forex) alike
// with CTradeUpdateMsg: its constructor from a received message keeps the
// received type.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"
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
class CTradeUpdateItem : public CTableItem<CTradeUpdateItem>, public CTradeUpdateFields {
public:
    CTradeUpdateItem() { Clear(); }
    CTradeUpdateItem(const CTradeUpdateItem&) = default;
    explicit CTradeUpdateItem(const CTradeUpdateItem* other) : CTradeUpdateItem() { *this = other; }
    CTradeUpdateItem& operator=(const CTradeUpdateItem&) = default;
    using CTableItem::operator=;

    static const CFieldTable& Fields();

    char Instrument = 'E';
};

class CTradeUpdateMsg : public CTableMsg<CTradeUpdateMsg, MsgTypes::TradeUpdateMsg, qel::codec::FromFrameStart>,
                        public CTradeUpdateFields {
public:
    CTradeUpdateMsg() { Clear(); }
    explicit CTradeUpdateMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CTradeUpdateMsg(const CTradeUpdateMsg&) = default;
    CTradeUpdateMsg& operator=(const CTradeUpdateMsg&) = default;

    // Read from the header on: the routing part's 239 lands in the trade's own
    // DbsNo as well, and a 239 of the trade part, which comes later, wins.
    static const CFieldTable& Fields();
    // An empty Object is set to Acct (and stays so).
    void PrepareEncode();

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
