// Basket messages: a named set of issues traded together, with running
// totals, values at last, bid and ask prices, and a log. The issues travel as
// ordinary orders carrying the basket's BasketName, BasketRecordId and
// BasketId; these classes carry the basket order, the basket's state, the
// baskets of a station and the orders and trades of one basket.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TableMsg.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

// The state of one basket ("25=35~" ... "26=35~").
class CBasketItem : public CTableItem<CBasketItem> {
public:
    static constexpr int DefaultStatus = 3;

    CBasketItem() { Clear(); }
    CBasketItem(const CBasketItem&) = default;
    CBasketItem& operator=(const CBasketItem&) = default;

    static const CFieldTable& Fields();

    CStringA Station;
    CStringA BasketName;
    CStringA Time;
    int Issues = 0;
    int OpenIssues = 0;
    int Qty = 0;
    int LvsQty = 0;
    int CumExecQty = 0;
    double DollarsBot = 0;
    double DollarsSld = 0;
    int Status = DefaultStatus; // not sent when 3
    double ValueLast = 0;
    double ValueBid = 0;
    double ValueAsk = 0;
    CStringA Index;
    int RecordId = 0;
    int Flags = 0;
    int Delta = 0;
    double Multiplier = 0;
};

// A basket order: the basket's name, size, pricing and cover destinations.
class CBasketOrderMsg : public CTableMsg<CBasketOrderMsg, MsgTypes::BasketOrderMsg> {
public:
    CBasketOrderMsg() { Clear(); }
    explicit CBasketOrderMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CBasketOrderMsg(const CBasketOrderMsg&) = default;
    CBasketOrderMsg& operator=(const CBasketOrderMsg&) = default;

    static const CFieldTable& Fields();
    // An empty Object is set to OriginPid followed by "-S".
    void PrepareEncode();

    CStringA BasketName;
    int Issues = 0; // sent only when positive; read as it stands
    int Qty = 0;    // likewise
    int Delta = 0;
    double Multiplier = 0;
    int PriceType = 0;
    double PriceModifier = 0;
    double ValueLast = 0;
    double ValueBid = 0;
    double ValueAsk = 0;
    CStringA Index;
    int RecordId = 0;
    CStringA BasketId;
    CStringA Text;
    CStringA ListedCoverDest;
    CStringA OtcCoverDest;
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;
};

// The state of one basket with one log entry and who caused it.
class CBasketUpdateMsg : public CTableMsg<CBasketUpdateMsg, MsgTypes::BasketUpdateMsg> {
public:
    CBasketUpdateMsg() { Clear(); }
    explicit CBasketUpdateMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CBasketUpdateMsg(const CBasketUpdateMsg&) = default;
    CBasketUpdateMsg& operator=(const CBasketUpdateMsg&) = default;

    static const CFieldTable& Fields();
    // An empty Object is set to Station followed by "-S".
    void PrepareEncode();

    CStringA Station;
    CStringA BasketName;
    CStringA Time;
    int Issues = 0;
    int OpenIssues = 0;
    int Qty = 0;
    int LvsQty = 0;
    int CumExecQty = 0;
    double DollarsBot = 0;
    double DollarsSld = 0;
    int Status = CBasketItem::DefaultStatus;
    double ValueLast = 0;
    double ValueBid = 0;
    double ValueAsk = 0;
    CStringA Index;
    int RecordId = 0;
    int Flags = 0;
    int Delta = 0;
    double Multiplier = 0;
    CStringA LogMsg;
    int LogRecordId = 0;
    char Type = 0;
    char SubType = 0;
    int LogFlags = 0;
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;
};

class CBasketListRqstMsg : public CTableMsg<CBasketListRqstMsg, MsgTypes::BasketListRqstMsg> {
public:
    CBasketListRqstMsg() { Clear(); }
    explicit CBasketListRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CBasketListRqstMsg(const CBasketListRqstMsg&) = default;
    CBasketListRqstMsg& operator=(const CBasketListRqstMsg&) = default;

    static const CFieldTable& Fields();
    // An empty Object is set to Station followed by "-S".
    void PrepareEncode();

    CStringA Station;
    CStringA Date;
};

// The baskets of a station for a date; compressed when Compressed is set, as
// it is by default.
class CBasketListRplyMsg : public CTableMsg<CBasketListRplyMsg, MsgTypes::BasketListRplyMsg,
                                            qel::codec::CompressibleItems(128)> {
public:
    // A frame with more baskets than this is refused rather than allocated.
    static constexpr int MaxItems = 10000;

    CBasketListRplyMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CBasketListRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CBasketListRplyMsg(const CBasketListRplyMsg&) = delete;
    CBasketListRplyMsg& operator=(const CBasketListRplyMsg&) = delete;

    static const CFieldTable& Fields();
    // An empty Object is set to Station followed by "-S".
    void PrepareEncode();

    CStringA Station;
    CStringA Date;
    CItemList<CBasketItem> Items; // owned
};

// Asks for the orders and/or the trades of one basket.
class CBasketOrderListRqstMsg : public CTableMsg<CBasketOrderListRqstMsg, MsgTypes::BasketOrderListRqstMsg> {
public:
    CBasketOrderListRqstMsg() { Clear(); }
    explicit CBasketOrderListRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CBasketOrderListRqstMsg(const CBasketOrderListRqstMsg&) = default;
    CBasketOrderListRqstMsg& operator=(const CBasketOrderListRqstMsg&) = default;

    static const CFieldTable& Fields();
    // An empty Object is set to Station followed by "-S".
    void PrepareEncode();

    CStringA Station;
    int BasketRecordId = 0;
    bool Orders = false; // the basket's orders are wanted
    bool Trades = false; // its trades are wanted
};

// The orders ("25=12~") and trades ("25=14~") of one basket; compressed when
// Compressed is set, as it is by default. The encoder reserves 256
// characters per order or trade, and 256 for the rest of the body.
class CBasketOrderListRplyMsg : public CTableMsg<CBasketOrderListRplyMsg, MsgTypes::BasketOrderListRplyMsg,
                                                 CBodyOptions{.compressible = true, .itemReserve = 256, .areaReserve = 256}> {
public:
    // Frames with more orders or trades than this are refused rather than
    // allocated.
    static constexpr int MaxItems = 20000;

    CBasketOrderListRplyMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CBasketOrderListRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CBasketOrderListRplyMsg(const CBasketOrderListRplyMsg&) = delete;
    CBasketOrderListRplyMsg& operator=(const CBasketOrderListRplyMsg&) = delete;

    static const CFieldTable& Fields();
    // An empty Object is set to Station followed by "-S".
    void PrepareEncode();

    CStringA Station;
    int BasketRecordId = 0;
    CItemList<COrderUpdateItem> OrderList; // owned
    CItemList<CTradeUpdateItem> TradeList; // owned
};
