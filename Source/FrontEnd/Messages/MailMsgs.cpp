/*
 * Describes mail messages and the request and reply for stored mail as tables of tag and member,
 * which the shared table code uses in both directions. CMailMsg and CNewMailMsg each carry one
 * mail with a list of stations, and CMailListRplyMsg carries many as CMailItem entries. Only the
 * list request has a step of its own before encoding.
 */
#include "FrontEnd/Messages/MailMsgs.h"

using namespace qel::mail;

const CFieldTable& CMailItem::Fields()
{
    using I = CMailItem;
    static const CFieldTable table = {
        FieldString(MsgTags::Text, &I::Text),
        FieldString(MsgTags::Time, &I::Time),
        FieldString(MsgTags::Station, &I::Station),
        FieldChar(MsgTags::StationType, &I::StationType),
        FieldInt(MsgTags::RecordId, &I::RecordId),
        FieldString(MsgTags::OriginPid, &I::OriginPid),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CMailMsg

const CFieldTable& CMailMsg::Fields()
{
    using M = CMailMsg;
    // Station is a single text here and the list has its own tag, StationList. CNewMailMsg puts
    // its list under Station instead, so rows cannot be copied between the two.
    static const CFieldTable table = {
        FieldString(MsgTags::Text, &M::Text),
        FieldString(MsgTags::Time, &M::Time),
        FieldString(MsgTags::Station, &M::Station),
        FieldChar(MsgTags::StationType, &M::StationType),
        FieldString(MsgTags::OriginPid, &M::OriginPid),
        FieldInt(MsgTags::Flags, &M::Flags),
        FieldStringList(MsgTags::StationList, &M::Stations).MaxItems(MaxStations),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CNewMailMsg

const CFieldTable& CNewMailMsg::Fields()
{
    using M = CNewMailMsg;
    // Propagate starts as true, and Always keeps it on the wire even then, so the receiver sees
    // the value spelled out. The readable text ignores Always: there true is left out as the
    // default and false shows as "Propagate=0".
    static const CFieldTable table = {
        FieldString(MsgTags::Id, &M::Id),
        // The recipients, one 34 field each.
        FieldStringList(MsgTags::Station, &M::Stations).MaxItems(MaxStations),
        FieldChar(MsgTags::StationType, &M::StationType),
        FieldString(MsgTags::Text, &M::Text),
        FieldString(MsgTags::Time, &M::Time),
        FieldInt(MsgTags::Flags, &M::Flags),
        FieldBool(MsgTags::Propagate, &M::Propagate).Default(true).Always().Read(BoolRead::First1),
        FieldString(MsgTags::OriginPid, &M::OriginPid),
        FieldString(MsgTags::OriginHostName, &M::OriginHostName),
        FieldString(MsgTags::OriginIp, &M::OriginIp),
    };
    return table;
}

// ---------------------------------------------------------------------------
// Stored mail

const CFieldTable& CMailListRqstMsg::Fields()
{
    using M = CMailListRqstMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldChar(MsgTags::RqstType, &M::RqstType),
        FieldInt(MsgTags::RecordCnt, &M::RecordCnt),
        FieldInt(MsgTags::RecordId, &M::RecordId),
    };
    return table;
}

void CMailListRqstMsg::PrepareEncode()
{
    // Needs Station to be set first: "T1" becomes "T1-S", while an empty one leaves just "-S". An
    // Object the caller has set is kept.
    if (Object.IsEmpty())
        Object = Station + "-S";
}

const CFieldTable& CMailListRplyMsg::Fields()
{
    using M = CMailListRplyMsg;
    // Station is a tag of the reply and of each CMailItem, so the reply's own rows come before the
    // items.
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldChar(MsgTags::RqstType, &M::RqstType),
        FieldInt(MsgTags::RqstRecordCnt, &M::RqstRecordCnt),
        // Any "25=n~" starts a mail, whatever its n.
        FieldItems(ListTypes::MailItem, &M::MailItems).MaxItems(MaxMailItems),
    };
    return table;
}
