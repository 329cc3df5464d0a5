/*
 * Describes a log entry, the request for stored entries and the reply that lists them, each as a
 * table of tag and member that the shared table code writes and reads. CLogItem is the stored form
 * of an entry and travels inside CLogListRplyMsg through its items row. The entry and the request
 * also fill an empty Object just before encoding, from members the caller has to set first.
 */
#include "FrontEnd/Messages/LogMsgs.h"

// ---------------------------------------------------------------------------
// CLogMsg

const CFieldTable& CLogMsg::Fields()
{
    using M = CLogMsg;
    // The default of Entitlement comes from the same constant as the member's initial value, so
    // the two cannot drift apart. With OmitWhen(0), an entry holding 127 carries the field and one
    // holding 0 does not.
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &M::Acct),
        FieldString(MsgTags::Time, &M::Time),
        FieldString(MsgTags::LogMsg, &M::LogMsg),
        FieldInt(MsgTags::OrderRecordId, &M::OrderRecordId),
        FieldInt(MsgTags::RecordId, &M::RecordId),
        FieldString(MsgTags::Station, &M::Station),
        FieldChar(MsgTags::StationType, &M::StationType),
        FieldString(MsgTags::OriginPid, &M::OriginPid),
        FieldString(MsgTags::OriginHostName, &M::OriginHostName),
        FieldString(MsgTags::OriginIp, &M::OriginIp),
        FieldChar(MsgTags::Type, &M::Type),
        FieldChar(MsgTags::SubType, &M::SubType),
        FieldChar(MsgTags::Side, &M::Side),
        FieldString(MsgTags::Dest, &M::Dest),
        FieldInt(MsgTags::Flags, &M::Flags),
        // A new entry carries "338=127~"; only 0 is left out.
        FieldInt(MsgTags::Entitlement, &M::Entitlement).Default(DefaultEntitlement).OmitWhen(0),
        FieldInt(MsgTags::BasketRecordId, &M::BasketRecordId),
        FieldChar(MsgTags::Action, &M::Action),
        FieldString(MsgTags::MasterGroupId, &M::MasterGroupId),
    };
    return table;
}

void CLogMsg::PrepareEncode()
{
    // Set Acct before encoding: if it is empty too, the Object stays empty.
    if (Object.IsEmpty())
        Object = Acct;
}

// ---------------------------------------------------------------------------
// CLogListRqstMsg

const CFieldTable& CLogListRqstMsg::Fields()
{
    using M = CLogListRqstMsg;
    // Origin uses the Exactly1 read rule, while Propagate in CNewMailMsg uses First1. The two rows
    // are not interchangeable.
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::Date, &M::Date),
        FieldChar(MsgTags::RqstType, &M::RqstType),
        FieldInt(MsgTags::LogRecordId, &M::LogRecordId),
        FieldInt(MsgTags::RecordCnt, &M::RecordCnt),
        FieldInt(MsgTags::OrderRecordId, &M::OrderRecordId),
        FieldBool(MsgTags::Origin, &M::Origin).Read(BoolRead::Exactly1),
        FieldInt(MsgTags::BasketRecordId, &M::BasketRecordId),
        FieldInt(MsgTags::Flags, &M::Flags),
    };
    return table;
}

void CLogListRqstMsg::PrepareEncode()
{
    // Station "T1" gives "T1-S". An empty Station still gives "-S", so the Object is never empty
    // after this step, but it then names no station.
    if (Object.IsEmpty())
        Object = Station + "-S";
}

// ---------------------------------------------------------------------------
// CLogItem

const CFieldTable& CLogItem::Fields()
{
    using I = CLogItem;
    // Close to the table of CLogMsg but not equal: Instrument is added, while Station,
    // StationType, Entitlement and Action are absent. A field added to the entry reaches the lists
    // only if it also gets a member and a row here.
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &I::Acct),
        FieldString(MsgTags::Time, &I::Time),
        FieldString(MsgTags::LogMsg, &I::LogMsg),
        FieldInt(MsgTags::OrderRecordId, &I::OrderRecordId),
        FieldInt(MsgTags::RecordId, &I::RecordId),
        FieldString(MsgTags::OriginPid, &I::OriginPid),
        FieldString(MsgTags::OriginHostName, &I::OriginHostName),
        FieldString(MsgTags::OriginIp, &I::OriginIp),
        FieldChar(MsgTags::Instrument, &I::Instrument),
        FieldChar(MsgTags::Type, &I::Type),
        FieldChar(MsgTags::SubType, &I::SubType),
        FieldChar(MsgTags::Side, &I::Side),
        FieldString(MsgTags::Dest, &I::Dest),
        FieldInt(MsgTags::Flags, &I::Flags),
        FieldInt(MsgTags::BasketRecordId, &I::BasketRecordId),
        FieldString(MsgTags::MasterGroupId, &I::MasterGroupId),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CLogListRplyMsg

const CFieldTable& CLogListRplyMsg::Fields()
{
    using M = CLogListRplyMsg;
    // The request's LogRecordId and RecordCnt have counterparts here under tags of their own,
    // RqstLogRecordId and RqstRecordCnt; Origin has none. OrderRecordId, BasketRecordId and Flags
    // use the same tags as in CLogItem, so keep the reply's own rows ahead of the items, where
    // they cannot be taken for an item's fields.
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::Date, &M::Date),
        FieldChar(MsgTags::RqstType, &M::RqstType),
        FieldInt(MsgTags::RqstLogRecordId, &M::RqstLogRecordId),
        FieldInt(MsgTags::RqstRecordCnt, &M::RqstRecordCnt),
        FieldInt(MsgTags::OrderRecordId, &M::OrderRecordId),
        FieldInt(MsgTags::BasketRecordId, &M::BasketRecordId),
        FieldInt(MsgTags::Flags, &M::Flags),
        FieldItems(ListTypes::LogItem, &M::Items),
    };
    return table;
}

