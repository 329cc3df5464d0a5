// Basket messages: a named set of issues traded together, with running
// totals, values at last, bid and ask prices, and a log. The issues travel as
// ordinary orders carrying the basket's BasketName, BasketRecordId and
// BasketId; these classes carry the basket order, the basket's state, the
// baskets of a station and the orders and trades of one basket.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

// The state of one basket ("25=35~" ... "26=35~").
class CBasketItem {
public:
    static constexpr int DefaultStatus = 3;

    CBasketItem() { Clear(); }
    CBasketItem(const CBasketItem&) = default;
    CBasketItem& operator=(const CBasketItem&) = default;
    virtual ~CBasketItem() = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    // Characters appended (-1: a value that cannot travel); characters
    // consumed through the closing 26 field (-1: a malformed field).
    int QelEncode(CStringA& out) const { return EncodeItem(Fields(), *this, out.Std()); }
    int QelDecode(const char* p, const char* end = nullptr) { return DecodeItem(Fields(), *this, p, end); }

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
class CBasketOrderMsg : public CBaseMsg {
public:
    CBasketOrderMsg() : CBaseMsg(MsgTypes::BasketOrderMsg) { Clear(); }
    explicit CBasketOrderMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CBasketOrderMsg(const CBasketOrderMsg&) = default;
    CBasketOrderMsg& operator=(const CBasketOrderMsg&) = default;
    ~CBasketOrderMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    // An empty Object is set to OriginPid followed by "-S".
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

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
class CBasketUpdateMsg : public CBaseMsg {
public:
    CBasketUpdateMsg() : CBaseMsg(MsgTypes::BasketUpdateMsg) { Clear(); }
    explicit CBasketUpdateMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CBasketUpdateMsg(const CBasketUpdateMsg&) = default;
    CBasketUpdateMsg& operator=(const CBasketUpdateMsg&) = default;
    ~CBasketUpdateMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    // An empty Object is set to Station followed by "-S".
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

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

class CBasketListRqstMsg : public CBaseMsg {
public:
    CBasketListRqstMsg() : CBaseMsg(MsgTypes::BasketListRqstMsg) { Clear(); }
    explicit CBasketListRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CBasketListRqstMsg(const CBasketListRqstMsg&) = default;
    CBasketListRqstMsg& operator=(const CBasketListRqstMsg&) = default;
    ~CBasketListRqstMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    // An empty Object is set to Station followed by "-S".
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Station;
    CStringA Date;
};

// The baskets of a station for a date; compressed when Compressed is set, as
// it is by default.
class CBasketListRplyMsg : public CBaseMsg {
public:
    // A frame with more baskets than this is refused rather than allocated.
    static constexpr int MaxItems = 10000;

    CBasketListRplyMsg() : CBaseMsg(MsgTypes::BasketListRplyMsg)
    {
        Clear();
        Compressed = true;
    }
    explicit CBasketListRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CBasketListRplyMsg(const CBasketListRplyMsg&) = delete;
    CBasketListRplyMsg& operator=(const CBasketListRplyMsg&) = delete;
    ~CBasketListRplyMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    // An empty Object is set to Station followed by "-S".
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Station;
    CStringA Date;
    CItemList<CBasketItem> Items; // owned
};

// Asks for the orders and/or the trades of one basket.
class CBasketOrderListRqstMsg : public CBaseMsg {
public:
    CBasketOrderListRqstMsg() : CBaseMsg(MsgTypes::BasketOrderListRqstMsg) { Clear(); }
    explicit CBasketOrderListRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CBasketOrderListRqstMsg(const CBasketOrderListRqstMsg&) = default;
    CBasketOrderListRqstMsg& operator=(const CBasketOrderListRqstMsg&) = default;
    ~CBasketOrderListRqstMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    // An empty Object is set to Station followed by "-S".
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Station;
    int BasketRecordId = 0;
    bool Orders = false; // the basket's orders are wanted
    bool Trades = false; // its trades are wanted
};

// The orders ("25=12~") and trades ("25=14~") of one basket; compressed when
// Compressed is set, as it is by default.
class CBasketOrderListRplyMsg : public CBaseMsg {
public:
    // Frames with more orders or trades than this are refused rather than
    // allocated.
    static constexpr int MaxItems = 20000;

    CBasketOrderListRplyMsg() : CBaseMsg(MsgTypes::BasketOrderListRplyMsg)
    {
        Clear();
        Compressed = true;
    }
    explicit CBasketOrderListRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CBasketOrderListRplyMsg(const CBasketOrderListRplyMsg&) = delete;
    CBasketOrderListRplyMsg& operator=(const CBasketOrderListRplyMsg&) = delete;
    ~CBasketOrderListRplyMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); } // deletes the items
    // An empty Object is set to Station followed by "-S".
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Station;
    int BasketRecordId = 0;
    CItemList<COrderUpdateItem> OrderList; // owned
    CItemList<CTradeUpdateItem> TradeList; // owned
};
