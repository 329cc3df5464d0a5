#include "FrontEnd/Messages/BasketMsgs.h"

// ---------------------------------------------------------------------------
// CBasketItem

const CFieldTable& CBasketItem::Fields()
{
    using I = CBasketItem;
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

bool CBasketOrderMsg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = OriginPid + "-S";
    return EncodeMessage(frame, *this);
}

bool CBasketOrderMsg::QelDecode(const char*)
{
    return DecodeMessage(*this);
}

// ---------------------------------------------------------------------------
// CBasketUpdateMsg

const CFieldTable& CBasketUpdateMsg::Fields()
{
    using M = CBasketUpdateMsg;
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

bool CBasketUpdateMsg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = Station + "-S";
    return EncodeMessage(frame, *this);
}

bool CBasketUpdateMsg::QelDecode(const char*)
{
    return DecodeMessage(*this);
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

bool CBasketListRqstMsg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = Station + "-S";
    return EncodeMessage(frame, *this);
}

bool CBasketListRqstMsg::QelDecode(const char*)
{
    return DecodeMessage(*this);
}

// ---------------------------------------------------------------------------
// CBasketListRplyMsg

const CFieldTable& CBasketListRplyMsg::Fields()
{
    using M = CBasketListRplyMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::Date, &M::Date),
        FieldItems(ListTypes::BasketItem, &M::Items).MaxItems(MaxItems),
    };
    return table;
}

static constexpr CBodyOptions BasketListRplyCodec{.compressible = true, .itemReserve = 128};

bool CBasketListRplyMsg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = Station + "-S";
    return EncodeMessage(frame, *this, BasketListRplyCodec);
}

bool CBasketListRplyMsg::QelDecode(const char*)
{
    return DecodeMessage(*this, BasketListRplyCodec);
}

// ---------------------------------------------------------------------------
// CBasketOrderListRqstMsg

const CFieldTable& CBasketOrderListRqstMsg::Fields()
{
    using M = CBasketOrderListRqstMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldInt(MsgTags::BasketRecordId, &M::BasketRecordId),
        FieldBool(MsgTags::Orders, &M::Orders), // any value read means set ("519=0~" too)
        FieldBool(MsgTags::Trades, &M::Trades),
    };
    return table;
}

bool CBasketOrderListRqstMsg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = Station + "-S";
    return EncodeMessage(frame, *this);
}

bool CBasketOrderListRqstMsg::QelDecode(const char*)
{
    return DecodeMessage(*this);
}

// ---------------------------------------------------------------------------
// CBasketOrderListRplyMsg

const CFieldTable& CBasketOrderListRplyMsg::Fields()
{
    using M = CBasketOrderListRplyMsg;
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

// 256 characters per order or trade, and 256 for the rest of the body.
static constexpr CBodyOptions BasketOrderListRplyCodec{.compressible = true, .itemReserve = 256, .areaReserve = 256};

bool CBasketOrderListRplyMsg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = Station + "-S";
    return EncodeMessage(frame, *this, BasketOrderListRplyCodec);
}

bool CBasketOrderListRplyMsg::QelDecode(const char*)
{
    return DecodeMessage(*this, BasketOrderListRplyCodec);
}
