/*
 * Defines the wire layout of the commission schedule messages as tables that pair each tag with
 * the member it fills. Every Fields() builds its table on the first call and returns that same
 * table afterwards. The charges come from one shared template, so a row added there reaches the
 * list record and both maintenance messages at once. The Prepare methods cover what a table
 * cannot: an Object derived from other values, and masks that must start at zero before a frame is
 * read.
 */
#include "FrontEnd/Messages/CommissionMsgs.h"

#include <utility>
#include <vector>

namespace {

// The charges of a schedule, the same rows in the record and both
// maintenance messages. `passThruRead`: the record takes PassThru only from
// "1", the maintenance messages from the tag's presence.
template <class C> void AddScheduleRows(std::vector<CFieldDef>& rows, BoolRead passThruRead)
{
    // Appends rather than assigns, so each caller chooses which rows stand before and after the
    // charges. C needs members of exactly these names, or the instantiation does not compile.
    rows.insert(rows.end(), {
        FieldString(MsgTags::CommName, &C::CommName),
        FieldString(MsgTags::CommGroupId, &C::CommGroupId),
        FieldString(MsgTags::Description, &C::Description),
        FieldDouble(MsgTags::Rate, &C::Rate),
        FieldChar(MsgTags::Unit, &C::Unit),
        FieldDouble(MsgTags::Min, &C::Min),
        FieldDouble(MsgTags::Max, &C::Max),
        FieldDouble(MsgTags::Addition, &C::Addition),
        FieldBool(MsgTags::PassThru, &C::PassThru).Read(passThruRead),
    });
}

} // namespace

// ---------------------------------------------------------------------------
// CCommItem

const CFieldTable& CCommItem::Fields()
{
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows;
        // A PassThru sent as 0 reads as false here but as true in a maintenance message, where the
        // tag alone sets it.
        AddScheduleRows<CCommItem>(rows, BoolRead::Exactly1);
        rows.push_back(FieldInt(MsgTags::Flags, &CCommItem::Flags));
        return CFieldTable(std::move(rows));
    }();
    return table;
}

// ---------------------------------------------------------------------------
// CCommListRqstMsg

const CFieldTable& CCommListRqstMsg::Fields()
{
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &CCommListRqstMsg::Station),
    };
    return table;
}

void CCommListRqstMsg::PrepareEncode()
{
    // A Station of ABC gives ABC-S, while an Object set by the caller is kept. The result is
    // stored in the member, so a later change of Station does not alter it.
    if (Object.IsEmpty())
        Object = Station + "-S";
}

// ---------------------------------------------------------------------------
// CCommListRplyMsg

const CFieldTable& CCommListRplyMsg::Fields()
{
    using M = CCommListRplyMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldItems(ListTypes::CommItem, &M::CommItems).MaxItems(MaxCommItems), // a 25 of any kind opens a schedule
    };
    return table;
}

// ---------------------------------------------------------------------------
// CCommMaintRqstMsg

const CFieldTable& CCommMaintRqstMsg::Fields()
{
    using M = CCommMaintRqstMsg;
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows = {FieldChar(MsgTags::Action, &M::Action)};
        AddScheduleRows<M>(rows, BoolRead::AnyValue);
        // Both masks are written even at their defaults of 1 and 3. A receiver starts them at 0,
        // so a mask left out for being the default would arrive as "touch nothing".
        rows.insert(rows.end(), {
            FieldUInt(MsgTags::FieldMask, &M::FieldMask).Default(DefaultFieldMask).Always().SignedText(),
            FieldUInt(MsgTags::FlagsMask, &M::FlagsMask).Default(DefaultFlagsMask).Always().SignedText(),
            FieldInt(MsgTags::Flags, &M::Flags),
            FieldString(MsgTags::OriginPid, &M::OriginPid),
            FieldString(MsgTags::OriginHostName, &M::OriginHostName),
            FieldString(MsgTags::OriginIp, &M::OriginIp),
        });
        return CFieldTable(std::move(rows));
    }();
    return table;
}

void CCommMaintRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = "-ALLCOMMS-";
}

// Must run before the fields are read: later it would wipe masks just received, and without it the
// sending defaults 1 and 3 could pass for masks from the frame.
void CCommMaintRqstMsg::PrepareDecode()
{
    // Only the masks the frame carries touch anything.
    FieldMask = 0;
    FlagsMask = 0;
}

// ---------------------------------------------------------------------------
// CCommMaintRplyMsg

const CFieldTable& CCommMaintRplyMsg::Fields()
{
    using M = CCommMaintRplyMsg;
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows = {
            FieldInt(MsgTags::Result, &M::Result),
            FieldChar(MsgTags::Action, &M::Action),
        };
        AddScheduleRows<M>(rows, BoolRead::AnyValue);
        // The reply carries Flags without the two masks.
        rows.insert(rows.end(), {
            FieldInt(MsgTags::Flags, &M::Flags),
            FieldString(MsgTags::Text, &M::Text),
        });
        return CFieldTable(std::move(rows));
    }();
    return table;
}
