#include "FrontEnd/Messages/PositionMsgs.h"

#include <utility>
#include <vector>

// The rows the position entry and the position message share. The item
// writes the five money totals with twelve digits, the message with ten (the
// default form); the long and short sale money has twelve in both.
template <class C> static void AddPositionRows(std::vector<CFieldDef>& rows, Precision totals)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Acct, &C::Acct),
        FieldString(MsgTags::Sym, &C::Sym),
        FieldInt(MsgTags::SharesBot, &C::SharesBot),
        FieldInt(MsgTags::SharesSld, &C::SharesSld),
        FieldInt(MsgTags::TicketsBot, &C::TicketsBot),
        FieldInt(MsgTags::TicketsSld, &C::TicketsSld),
        FieldDouble(MsgTags::DollarsBot, &C::DollarsBot).Form(totals),
        FieldDouble(MsgTags::DollarsSld, &C::DollarsSld).Form(totals),
        FieldDouble(MsgTags::Real, &C::Real).Form(totals),
        FieldInt(MsgTags::DayOpeningPos, &C::DayOpeningPos),
        FieldDouble(MsgTags::PositionCost, &C::PositionCost).Form(totals),
        FieldDouble(MsgTags::DayPositionCost, &C::DayPositionCost).Form(totals),
        FieldInt(MsgTags::RecordId, &C::RecordId),
        FieldInt(MsgTags::OpeningPosition, &C::OpeningPosition),
        FieldDouble(MsgTags::ClosePrice, &C::ClosePrice),
        FieldInt(MsgTags::SharesSldLong, &C::SharesSldLong),
        FieldInt(MsgTags::SharesSldShort, &C::SharesSldShort),
        FieldInt(MsgTags::TicketsSldLong, &C::TicketsSldLong),
        FieldInt(MsgTags::TicketsSldShort, &C::TicketsSldShort),
        FieldDouble(MsgTags::DollarsSldLong, &C::DollarsSldLong).Form(Precision::G12),
        FieldDouble(MsgTags::DollarsSldShort, &C::DollarsSldShort).Form(Precision::G12),
        FieldInt(MsgTags::Locate, &C::Locate),
        FieldString(MsgTags::LocateBroker, &C::LocateBroker),
    });
}

// Mark to market, margin and flags, which close both tables.
template <class C> static void AddMarginRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldDouble(MsgTags::MarkToMkt, &C::MarkToMkt),
        FieldDouble(MsgTags::MarginReq, &C::MarginReq),
        FieldDouble(MsgTags::MarginRelease, &C::MarginRelease),
        FieldInt(MsgTags::Flags, &C::Flags),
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
