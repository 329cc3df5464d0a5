#include "FrontEnd/Messages/PositionMsgs.h"

#include <utility>
#include <vector>

// The rows the position entry and the position message share, on the
// members of CPositionFields. The item writes the five money totals with
// twelve digits, the message with ten (the default form); the long and short
// sale money has twelve in both.
template <class C> static void AddPositionRows(std::vector<CFieldDef>& rows, Precision totals)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Acct, OwnMember<C>(&C::Acct)),
        FieldString(MsgTags::Sym, OwnMember<C>(&C::Sym)),
        FieldInt(MsgTags::SharesBot, OwnMember<C>(&C::SharesBot)),
        FieldInt(MsgTags::SharesSld, OwnMember<C>(&C::SharesSld)),
        FieldInt(MsgTags::TicketsBot, OwnMember<C>(&C::TicketsBot)),
        FieldInt(MsgTags::TicketsSld, OwnMember<C>(&C::TicketsSld)),
        FieldDouble(MsgTags::DollarsBot, OwnMember<C>(&C::DollarsBot)).Form(totals),
        FieldDouble(MsgTags::DollarsSld, OwnMember<C>(&C::DollarsSld)).Form(totals),
        FieldDouble(MsgTags::Real, OwnMember<C>(&C::Real)).Form(totals),
        FieldInt(MsgTags::DayOpeningPos, OwnMember<C>(&C::DayOpeningPos)),
        FieldDouble(MsgTags::PositionCost, OwnMember<C>(&C::PositionCost)).Form(totals),
        FieldDouble(MsgTags::DayPositionCost, OwnMember<C>(&C::DayPositionCost)).Form(totals),
        FieldInt(MsgTags::RecordId, OwnMember<C>(&C::RecordId)),
        FieldInt(MsgTags::OpeningPosition, OwnMember<C>(&C::OpeningPosition)),
        FieldDouble(MsgTags::ClosePrice, OwnMember<C>(&C::ClosePrice)),
        FieldInt(MsgTags::SharesSldLong, OwnMember<C>(&C::SharesSldLong)),
        FieldInt(MsgTags::SharesSldShort, OwnMember<C>(&C::SharesSldShort)),
        FieldInt(MsgTags::TicketsSldLong, OwnMember<C>(&C::TicketsSldLong)),
        FieldInt(MsgTags::TicketsSldShort, OwnMember<C>(&C::TicketsSldShort)),
        FieldDouble(MsgTags::DollarsSldLong, OwnMember<C>(&C::DollarsSldLong)).Form(Precision::G12),
        FieldDouble(MsgTags::DollarsSldShort, OwnMember<C>(&C::DollarsSldShort)).Form(Precision::G12),
        FieldInt(MsgTags::Locate, OwnMember<C>(&C::Locate)),
        FieldString(MsgTags::LocateBroker, OwnMember<C>(&C::LocateBroker)),
    });
}

// Mark to market, margin and flags, which close both tables.
template <class C> static void AddMarginRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldDouble(MsgTags::MarkToMkt, OwnMember<C>(&C::MarkToMkt)),
        FieldDouble(MsgTags::MarginReq, OwnMember<C>(&C::MarginReq)),
        FieldDouble(MsgTags::MarginRelease, OwnMember<C>(&C::MarginRelease)),
        FieldInt(MsgTags::Flags, OwnMember<C>(&C::Flags)),
    });
}

// ---------------------------------------------------------------------------
// CPositionItem

const CFieldTable& CPositionItem::Fields()
{
    using I = CPositionItem;
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows;
        AddPositionRows<I>(rows, Precision::G12);
        rows.push_back(FieldChar(MsgTags::Instrument, &I::Instrument).Default('E'));
        AddMarginRows<I>(rows);
        return CFieldTable(std::move(rows));
    }();
    return table;
}

// ---------------------------------------------------------------------------
// CPositionMsg

const CFieldTable& CPositionMsg::Fields()
{
    // The item's fields without 308 (the routing part carries the
    // instrument).
    using M = CPositionMsg;
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows;
        AddPositionRows<M>(rows, Precision::G10);
        AddMarginRows<M>(rows);
        return CFieldTable(std::move(rows));
    }();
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
