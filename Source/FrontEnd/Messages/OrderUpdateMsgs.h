// The state of an order as the connect server reports it: pushed as a
// message of its own when the order changes, and as the list item of the
// replies that list orders. Both shapes carry the same fields, with the
// meanings and forms of the order message.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/OrderRows.h"
#include "FrontEnd/Messages/TableMsg.h"

// The members the update item and the update message both hold, with the
// same names, types and defaults; the item adds its instrument and trigger
// price, the message its action, log, type, flags and origin fields.
struct COrderUpdateFields : COrderIdFields, COrderAlgoFields, COrderOptionFields, COrderSpeedFields {
    CStringA Station;
    int Qty = 0;
    int MinQty = 0;
    int LvsQty = 0;
    int Display = 0; // left out when 0, unlike the order's
    int RefreshQty = 0;
    char ListingExch = 0;
    CStringA Sym;
    double LmtPrice = 0;
    double StpPrice = 0;
    int PriceType = 0;
    double UrStpdPrice = 0;
    char Tif = 0;
    int TifSeconds = 0;
    CStringA ExecInst;
    CStringA Dest;
    CStringA ExecBroker;
    int Status = 0;
    int CumExecQty = 0;
    double AvgExecPrice = 0; // fifteen significant digits
    CStringA OrderTime;
    CStringA UpdateTime;
    char Source = 0;
    int RecordId = 0;
    int ParentRecordId = 0;
    char MsgConfirm = 0;
    int OrderFlags = 0;
    int OrderFlags2 = 0;
    int OrderFlags3 = 0;
    int OrderFlags4 = 0;
    double Discretion = 0;
    double PegDiff = 0;
    CStringA TempId;
    CStringA CommName;
    CStringA OrderCreator;
    CStringA GoodTilDate;
    CStringA BatchId;
    int AllocId = 0;
    CStringA User;
    double TrailAmt = 0;
    double TrailInc = 0;
    int TrailId = 0;
    CStringA LocateBroker;
    int LegRatioQty = 0;
    CStringA SpreadId;
    CStringA OrderRcvdTime;
    CStringA Currency;
    CStringA SettCurrency;
    CStringA FutSettDate;
    CStringA Giveup;
    CStringA BasketName;
    int BasketRecordId = 0;
    double LastPrice = 0;
    double BidPrice = 0;
    double AskPrice = 0;
    CStringA BoAcct;
    double Real = 0;
    int OcoId = 0;
    CStringA SenderPid;
    int OfferQty = 0;
    double OfferPrice = 0;
    CStringA SettlementDate;
    CStringA Fix1;
    CStringA Fix2;
    CStringA AdvName;
};

// One order's state inside a list reply (between "25=12~" and "26=12~",
// which the list writes).
class COrderUpdateItem : public CTableItem<COrderUpdateItem, CBaseMsg::WorkArea>, public COrderUpdateFields {
public:
    COrderUpdateItem() { Clear(); }
    COrderUpdateItem(const COrderUpdateItem&) = default;
    explicit COrderUpdateItem(const COrderUpdateItem* other) : COrderUpdateItem() { *this = other; }
    COrderUpdateItem& operator=(const COrderUpdateItem&) = default;
    using CTableItem::operator=;

    static const CFieldTable& Fields();

    char Instrument = 'E'; // not sent when 'E'
    double TriggerPrice = 0;
    // The margin this open order adds to its account, in hundredths (the
    // account's total margin works it out); local, never on the wire.
    int MarginCents = 0;
};

// One order's state as a message. The order's instrument is the base's.
class COrderUpdateMsg : public CTableMsg<COrderUpdateMsg, MsgTypes::OrderUpdateMsg, qel::codec::FromFrameStart>,
                        public COrderUpdateFields {
public:
    COrderUpdateMsg() { Clear(); }
    explicit COrderUpdateMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    COrderUpdateMsg(const COrderUpdateMsg&) = default;
    COrderUpdateMsg& operator=(const COrderUpdateMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    char Action = 'C';
    CStringA LogMsg;
    int LogRecordId = 0;
    int DbsNo = 0; // the message's own 239; the routing part's belongs to the base
    char Type = 0;
    char SubType = 0;
    int Flags = 0;
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;
    CStringA AdvTempId;
};
