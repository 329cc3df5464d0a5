#include "FrontEnd/Messages/PositionMsgs.h"

// ---------------------------------------------------------------------------
// CPositionItem

const CFieldTable& CPositionItem::Fields()
{
    using I = CPositionItem;
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &I::Acct),
        FieldString(MsgTags::Sym, &I::Sym),
        FieldInt(MsgTags::SharesBot, &I::SharesBot),
        FieldInt(MsgTags::SharesSld, &I::SharesSld),
        FieldInt(MsgTags::TicketsBot, &I::TicketsBot),
        FieldInt(MsgTags::TicketsSld, &I::TicketsSld),
        FieldDouble(MsgTags::DollarsBot, &I::DollarsBot).Form(Precision::G12),
        FieldDouble(MsgTags::DollarsSld, &I::DollarsSld).Form(Precision::G12),
        FieldDouble(MsgTags::Real, &I::Real).Form(Precision::G12),
        FieldInt(MsgTags::DayOpeningPos, &I::DayOpeningPos),
        FieldDouble(MsgTags::PositionCost, &I::PositionCost).Form(Precision::G12),
        FieldDouble(MsgTags::DayPositionCost, &I::DayPositionCost).Form(Precision::G12),
        FieldInt(MsgTags::RecordId, &I::RecordId),
        FieldInt(MsgTags::OpeningPosition, &I::OpeningPosition),
        FieldDouble(MsgTags::ClosePrice, &I::ClosePrice),
        FieldInt(MsgTags::SharesSldLong, &I::SharesSldLong),
        FieldInt(MsgTags::SharesSldShort, &I::SharesSldShort),
        FieldInt(MsgTags::TicketsSldLong, &I::TicketsSldLong),
        FieldInt(MsgTags::TicketsSldShort, &I::TicketsSldShort),
        FieldDouble(MsgTags::DollarsSldLong, &I::DollarsSldLong).Form(Precision::G12),
        FieldDouble(MsgTags::DollarsSldShort, &I::DollarsSldShort).Form(Precision::G12),
        FieldInt(MsgTags::Locate, &I::Locate),
        FieldString(MsgTags::LocateBroker, &I::LocateBroker),
        FieldChar(MsgTags::Instrument, &I::Instrument).Default('E'),
        FieldDouble(MsgTags::MarkToMkt, &I::MarkToMkt),
        FieldDouble(MsgTags::MarginReq, &I::MarginReq),
        FieldDouble(MsgTags::MarginRelease, &I::MarginRelease),
        FieldInt(MsgTags::Flags, &I::Flags),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CPositionMsg

const CFieldTable& CPositionMsg::Fields()
{
    // The item's fields without 308 (the routing part carries the
    // instrument); the money totals have ten digits here, twelve in the item,
    // while the long and short sale money keeps twelve in both.
    using M = CPositionMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &M::Acct),
        FieldString(MsgTags::Sym, &M::Sym),
        FieldInt(MsgTags::SharesBot, &M::SharesBot),
        FieldInt(MsgTags::SharesSld, &M::SharesSld),
        FieldInt(MsgTags::TicketsBot, &M::TicketsBot),
        FieldInt(MsgTags::TicketsSld, &M::TicketsSld),
        FieldDouble(MsgTags::DollarsBot, &M::DollarsBot),
        FieldDouble(MsgTags::DollarsSld, &M::DollarsSld),
        FieldDouble(MsgTags::Real, &M::Real),
        FieldInt(MsgTags::DayOpeningPos, &M::DayOpeningPos),
        FieldDouble(MsgTags::PositionCost, &M::PositionCost),
        FieldDouble(MsgTags::DayPositionCost, &M::DayPositionCost),
        FieldInt(MsgTags::RecordId, &M::RecordId),
        FieldInt(MsgTags::OpeningPosition, &M::OpeningPosition),
        FieldDouble(MsgTags::ClosePrice, &M::ClosePrice),
        FieldInt(MsgTags::SharesSldLong, &M::SharesSldLong),
        FieldInt(MsgTags::SharesSldShort, &M::SharesSldShort),
        FieldInt(MsgTags::TicketsSldLong, &M::TicketsSldLong),
        FieldInt(MsgTags::TicketsSldShort, &M::TicketsSldShort),
        FieldDouble(MsgTags::DollarsSldLong, &M::DollarsSldLong).Form(Precision::G12),
        FieldDouble(MsgTags::DollarsSldShort, &M::DollarsSldShort).Form(Precision::G12),
        FieldInt(MsgTags::Locate, &M::Locate),
        FieldString(MsgTags::LocateBroker, &M::LocateBroker),
        FieldDouble(MsgTags::MarkToMkt, &M::MarkToMkt),
        FieldDouble(MsgTags::MarginReq, &M::MarginReq),
        FieldDouble(MsgTags::MarginRelease, &M::MarginRelease),
        FieldInt(MsgTags::Flags, &M::Flags),
    };
    return table;
}

bool CPositionMsg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = Acct;
    return EncodeMessage(frame, *this);
}

bool CPositionMsg::QelDecode(const char*)
{
    return DecodeMessage(*this);
}

// ---------------------------------------------------------------------------
// CPositionRqstMsg

const CFieldTable& CPositionRqstMsg::Fields()
{
    using M = CPositionRqstMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::Acct, &M::Acct),
        FieldString(MsgTags::Sym, &M::Sym),
        FieldChar(MsgTags::RqstType, &M::RqstType).Default(DefaultRqstType),
        FieldInt(MsgTags::RecordId, &M::RecordId),
        FieldInt(MsgTags::RecordCnt, &M::RecordCnt).Default(AllRecords),
    };
    return table;
}

bool CPositionRqstMsg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = Station + "-S";
    return EncodeMessage(frame, *this);
}

bool CPositionRqstMsg::QelDecode(const char*)
{
    return DecodeMessage(*this);
}

// ---------------------------------------------------------------------------
// CPositionRplyMsg

const CFieldTable& CPositionRplyMsg::Fields()
{
    using M = CPositionRplyMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::Acct, &M::Acct),
        FieldString(MsgTags::Sym, &M::Sym),
        FieldChar(MsgTags::RqstType, &M::RqstType).Default(CPositionRqstMsg::DefaultRqstType),
        FieldInt(MsgTags::RqstRecordId, &M::RqstRecordId),
        FieldInt(MsgTags::RqstRecordCnt, &M::RqstRecordCnt).Default(CPositionRqstMsg::AllRecords),
        FieldString(MsgTags::FileName, &M::FileName),
        FieldItems(ListTypes::PositionItem, &M::Items).MaxItems(MaxItems),
    };
    return table;
}

static constexpr CBodyOptions PositionRplyCodec{.compressible = true, .itemReserve = 140};

bool CPositionRplyMsg::QelEncode(CStringA& frame)
{
    return EncodeMessage(frame, *this, PositionRplyCodec);
}

bool CPositionRplyMsg::QelDecode(const char*)
{
    return DecodeMessage(*this, PositionRplyCodec);
}
