/*
 * Describes the wire form of the basket messages as tables that pair a tag with the member holding
 * its value. The CTableMsg and CTableItem bases take the concrete class as a template argument,
 * which lets them reach its Fields() and, for messages, PrepareEncode(). A new value needs both a
 * member in the class and an entry here. The tables of the basket item and of the update message
 * overlap and must be changed together.
 */
#include "FrontEnd/Messages/BasketMsgs.h"

// ---------------------------------------------------------------------------
// CBasketItem

const CFieldTable& CBasketItem::Fields()
{
    using I = CBasketItem;
    // Built once, on the first call, and shared from then on; C++ makes that initialisation
    // thread-safe. The entries hold pointers to members, not values, so one table serves any
    // number of baskets. Status has a default other than zero: 3 goes out as a missing tag, so
    // changing DefaultStatus changes what a missing tag means to the other side.
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &I::Station),
        FieldString(MsgTags::BasketName, &I::BasketName),
        FieldString(MsgTags::Time, &I::Time),
        FieldInt(MsgTags::Issues, &I::Issues),
        FieldInt(MsgTags::OpenIssues, &I::OpenIssues),
        FieldInt(MsgTags::Qty, &I::Qty),
        FieldInt(MsgTags::LvsQty, &I::LvsQty),
        FieldInt(MsgTags::CumExecQty, &I::CumExecQty),
        FieldDouble(MsgTags::DollarsBot, &I::DollarsBot),
        FieldDouble(MsgTags::DollarsSld, &I::DollarsSld),
        FieldInt(MsgTags::Status, &I::Status).Default(DefaultStatus),
        FieldDouble(MsgTags::ValueLast, &I::ValueLast),
        FieldDouble(MsgTags::ValueBid, &I::ValueBid),
        FieldDouble(MsgTags::ValueAsk, &I::ValueAsk),
        FieldString(MsgTags::Index, &I::Index),
        FieldInt(MsgTags::RecordId, &I::RecordId),
        FieldInt(MsgTags::Flags, &I::Flags),
        FieldInt(MsgTags::Delta, &I::Delta),
        FieldDouble(MsgTags::Multiplier, &I::Multiplier),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CBasketOrderMsg

const CFieldTable& CBasketOrderMsg::Fields()
{
    using M = CBasketOrderMsg;
    // Issues and Qty carry a condition the other numbers here lack: a Qty of 250 is written, while
    // 0 and -5 are both left out, so the far side cannot tell those two apart. The entries do not
    // follow the order of the members in the class: RecordId and Text stand last here.
    static const CFieldTable table = {
        FieldString(MsgTags::BasketName, &M::BasketName),
        // Sent only when positive; a negative value received is kept.
        FieldInt(MsgTags::Issues, &M::Issues).OmitNotPositive(),
        FieldInt(MsgTags::Qty, &M::Qty).OmitNotPositive(),
        FieldInt(MsgTags::Delta, &M::Delta),
        FieldDouble(MsgTags::Multiplier, &M::Multiplier),
        FieldInt(MsgTags::PriceType, &M::PriceType),
        FieldDouble(MsgTags::PriceModifier, &M::PriceModifier),
        FieldDouble(MsgTags::ValueLast, &M::ValueLast),
        FieldDouble(MsgTags::ValueBid, &M::ValueBid),
        FieldDouble(MsgTags::ValueAsk, &M::ValueAsk),
        FieldString(MsgTags::Index, &M::Index),
        FieldString(MsgTags::BasketId, &M::BasketId),
        FieldString(MsgTags::ListedCoverDest, &M::ListedCoverDest),
        FieldString(MsgTags::OtcCoverDest, &M::OtcCoverDest),
        FieldString(MsgTags::OriginPid, &M::OriginPid),
        FieldString(MsgTags::OriginHostName, &M::OriginHostName),
        FieldString(MsgTags::OriginIp, &M::OriginIp),
        FieldInt(MsgTags::RecordId, &M::RecordId),
        FieldString(MsgTags::Text, &M::Text),
    };
    return table;
}

void CBasketOrderMsg::PrepareEncode()
{
    // This class declares no Station, so OriginPid forms the default: "P1" gives "P1-S". An Object
    // the caller has set is kept.
    if (Object.IsEmpty())
        Object = OriginPid + "-S";
}

// ---------------------------------------------------------------------------
// CBasketUpdateMsg

const CFieldTable& CBasketUpdateMsg::Fields()
{
    using M = CBasketUpdateMsg;
    // The first nineteen entries match CBasketItem::Fields() tag for tag. Status borrows the
    // item's default so that a missing tag means the same status in a list reply and in an update.
    // LogRecordId and LogFlags need tags of their own because RecordId and Flags already belong to
    // the basket.
    static const CFieldTable table = {
        // The basket's state, as CBasketItem writes it ...
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::BasketName, &M::BasketName),
        FieldString(MsgTags::Time, &M::Time),
        FieldInt(MsgTags::Issues, &M::Issues),
        FieldInt(MsgTags::OpenIssues, &M::OpenIssues),
        FieldInt(MsgTags::Qty, &M::Qty),
        FieldInt(MsgTags::LvsQty, &M::LvsQty),
        FieldInt(MsgTags::CumExecQty, &M::CumExecQty),
        FieldDouble(MsgTags::DollarsBot, &M::DollarsBot),
        FieldDouble(MsgTags::DollarsSld, &M::DollarsSld),
        FieldInt(MsgTags::Status, &M::Status).Default(CBasketItem::DefaultStatus),
        FieldDouble(MsgTags::ValueLast, &M::ValueLast),
        FieldDouble(MsgTags::ValueBid, &M::ValueBid),
        FieldDouble(MsgTags::ValueAsk, &M::ValueAsk),
        FieldString(MsgTags::Index, &M::Index),
        FieldInt(MsgTags::RecordId, &M::RecordId),
        FieldInt(MsgTags::Flags, &M::Flags),
        FieldInt(MsgTags::Delta, &M::Delta),
        FieldDouble(MsgTags::Multiplier, &M::Multiplier),
        // ... then the log entry and its origin.
        FieldString(MsgTags::LogMsg, &M::LogMsg),
        FieldInt(MsgTags::LogRecordId, &M::LogRecordId),
        FieldChar(MsgTags::Type, &M::Type),
        FieldChar(MsgTags::SubType, &M::SubType),
        FieldInt(MsgTags::LogFlags, &M::LogFlags),
        FieldString(MsgTags::OriginPid, &M::OriginPid),
        FieldString(MsgTags::OriginHostName, &M::OriginHostName),
        FieldString(MsgTags::OriginIp, &M::OriginIp),
    };
    return table;
}

void CBasketUpdateMsg::PrepareEncode()
{
    // Once this has run, Object is no longer empty, so a message encoded again with another
    // Station keeps the first value unless Object is cleared. Station "NY" gives "NY-S"; an empty
    // Station gives just "-S".
    if (Object.IsEmpty())
        Object = Station + "-S";
}

// ---------------------------------------------------------------------------
// CBasketListRqstMsg

const CFieldTable& CBasketListRqstMsg::Fields()
{
    using M = CBasketListRqstMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::Date, &M::Date),
    };
    return table;
}

void CBasketListRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = Station + "-S";
}

// ---------------------------------------------------------------------------
// CBasketListRplyMsg

const CFieldTable& CBasketListRplyMsg::Fields()
{
    using M = CBasketListRplyMsg;
    // The fields inside each basket come from CBasketItem::Fields(), so an entry added there
    // changes this reply too.
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::Date, &M::Date),
        FieldItems(ListTypes::BasketItem, &M::Items).MaxItems(MaxItems),
    };
    return table;
}

void CBasketListRplyMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = Station + "-S";
}

// ---------------------------------------------------------------------------
// CBasketOrderListRqstMsg

const CFieldTable& CBasketOrderListRqstMsg::Fields()
{
    using M = CBasketOrderListRqstMsg;
    // The flags are independent: a request can name orders, trades, both or neither. As any value
    // reads as true, false can only be conveyed by leaving the tag out.
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldInt(MsgTags::BasketRecordId, &M::BasketRecordId),
        FieldBool(MsgTags::Orders, &M::Orders), // any value read means set ("519=0~" too)
        FieldBool(MsgTags::Trades, &M::Trades),
    };
    return table;
}

void CBasketOrderListRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = Station + "-S";
}

// ---------------------------------------------------------------------------
// CBasketOrderListRplyMsg

const CFieldTable& CBasketOrderListRplyMsg::Fields()
{
    using M = CBasketOrderListRplyMsg;
    // The list type decides whether an item belongs to OrderList or TradeList. The limit applies
    // to each list separately, so one reply may hold 20000 orders and 20000 trades.
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldInt(MsgTags::BasketRecordId, &M::BasketRecordId),
        // A "25=n~" of another list type creates nothing: the fields behind
        // it are read as the reply's own.
        FieldItems(ListTypes::OrderUpdateItem, &M::OrderList).ExactListType().MaxItems(MaxItems),
        FieldItems(ListTypes::TradeUpdateItem, &M::TradeList).ExactListType().MaxItems(MaxItems),
    };
    return table;
}

void CBasketOrderListRplyMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = Station + "-S";
}
