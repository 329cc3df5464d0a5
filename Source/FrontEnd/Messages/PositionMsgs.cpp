/*
 * Describes to the tagged-field codec how the position list entry, the position message and the
 * paged position request and reply are laid out. Entry and message share two row templates,
 * instantiated on each concrete class, so a row added there reaches both tables; the precision of
 * five totals and the instrument row are what sets them apart. Each Fields() builds its table on
 * the first call and hands out the same one afterwards. The two PrepareEncode methods derive a
 * missing Object from the members and leave one that is already set alone.
 */
#include "FrontEnd/Messages/PositionMsgs.h"

#include <utility>
#include <vector>

// The rows the position entry and the position message share, on the
// members of CPositionFields. The item writes the five money totals with
// twelve digits, the message with ten (the default form); the long and short
// sale money has twelve in both.
template <class C> static void AddPositionRows(std::vector<CFieldDef>& rows, Precision totals)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::Acct, &C::Acct),
        R::String(MsgTags::Sym, &C::Sym),
        R::Int(MsgTags::SharesBot, &C::SharesBot),
        R::Int(MsgTags::SharesSld, &C::SharesSld),
        R::Int(MsgTags::TicketsBot, &C::TicketsBot),
        R::Int(MsgTags::TicketsSld, &C::TicketsSld),
        R::Double(MsgTags::DollarsBot, &C::DollarsBot).Form(totals),
        R::Double(MsgTags::DollarsSld, &C::DollarsSld).Form(totals),
        R::Double(MsgTags::Real, &C::Real).Form(totals),
        R::Int(MsgTags::DayOpeningPos, &C::DayOpeningPos),
        R::Double(MsgTags::PositionCost, &C::PositionCost).Form(totals),
        R::Double(MsgTags::DayPositionCost, &C::DayPositionCost).Form(totals),
        R::Int(MsgTags::RecordId, &C::RecordId),
        R::Int(MsgTags::OpeningPosition, &C::OpeningPosition),
        R::Double(MsgTags::ClosePrice, &C::ClosePrice),
        R::Int(MsgTags::SharesSldLong, &C::SharesSldLong),
        R::Int(MsgTags::SharesSldShort, &C::SharesSldShort),
        R::Int(MsgTags::TicketsSldLong, &C::TicketsSldLong),
        R::Int(MsgTags::TicketsSldShort, &C::TicketsSldShort),
        R::Double(MsgTags::DollarsSldLong, &C::DollarsSldLong).Form(Precision::G12),
        R::Double(MsgTags::DollarsSldShort, &C::DollarsSldShort).Form(Precision::G12),
        R::Int(MsgTags::Locate, &C::Locate),
        R::String(MsgTags::LocateBroker, &C::LocateBroker),
    });
}

// Mark to market, margin and flags, which close both tables.
template <class C> static void AddMarginRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    // Kept apart from AddPositionRows because the item puts its instrument row between the two
    // groups. Merging them would move that row in the item's table.
    rows.insert(rows.end(), {
        R::Double(MsgTags::MarkToMkt, &C::MarkToMkt),
        R::Double(MsgTags::MarginReq, &C::MarginReq),
        R::Double(MsgTags::MarginRelease, &C::MarginRelease),
        R::Int(MsgTags::Flags, &C::Flags),
    });
}

// ---------------------------------------------------------------------------
// CPositionItem

const CFieldTable& CPositionItem::Fields()
{
    using I = CPositionItem;
    // The lambda runs once, when the static is first initialized, which C++ makes safe between
    // threads. The returned reference stays valid until the program ends.
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows;
        AddPositionRows<I>(rows, Precision::G12);
        // Instrument is a member of the item itself and not of CPositionFields, so it cannot join
        // the shared templates, which are instantiated on the message as well.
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

void CPositionMsg::PrepareEncode()
{
    // If Acct is empty too, Object stays empty; nothing here reports that.
    if (Object.IsEmpty())
        Object = Acct;
}

// ---------------------------------------------------------------------------
// CPositionRqstMsg

const CFieldTable& CPositionRqstMsg::Fields()
{
    using M = CPositionRqstMsg;
    // Both defaults come from the class constants that the reply's table uses for its echoed
    // fields, so a change of either constant moves request and reply together.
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

void CPositionRqstMsg::PrepareEncode()
{
    // Station "ABC" gives the Object "ABC-S"; an empty Station gives just "-S".
    if (Object.IsEmpty())
        Object = Station + "-S";
}

// ---------------------------------------------------------------------------
// CPositionRplyMsg

const CFieldTable& CPositionRplyMsg::Fields()
{
    using M = CPositionRplyMsg;
    // The echoed page start and size have tags of their own, apart from the request's RecordId and
    // RecordCnt. MaxItems bounds the list when a frame is read.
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

