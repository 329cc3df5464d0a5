/*
 * Lays down, as field tables, which members of the OCO item, request and reply travel under which
 * tags. The request's last row nests the item's own table, and its PrepareEncode completes the
 * Object before the body is written.
 */
#include "FrontEnd/Messages/OcoMsgs.h"

// ---------------------------------------------------------------------------
// COcoItem

const CFieldTable& COcoItem::Fields()
{
    using I = COcoItem;
    // An item whose Instrument is 0 is written without that field, whereas 'E' is written out.
    static const CFieldTable table = {
        // Unlike other records, the item names its instrument also for 'E'.
        FieldChar(MsgTags::Instrument, &I::Instrument).Default('E').OmitWhen(0),
        FieldInt(MsgTags::OrderRecordId, &I::OrderRecordId),
        FieldInt(MsgTags::OcoId, &I::OcoId),
    };
    return table;
}

// ---------------------------------------------------------------------------
// COcoMaintRqstMsg

const CFieldTable& COcoMaintRqstMsg::Fields()
{
    using M = COcoMaintRqstMsg;
    // The limit in the last row is this class's own MaxItems: 1000 orders pass, 1001 are refused.
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &M::Acct),
        FieldChar(MsgTags::Action, &M::Action),
        FieldInt(MsgTags::Flags, &M::Flags),
        FieldString(MsgTags::OriginPid, &M::OriginPid),
        FieldString(MsgTags::OriginHostName, &M::OriginHostName),
        FieldString(MsgTags::OriginIp, &M::OriginIp),
        FieldItems(ListTypes::OcoItem, &M::Items).MaxItems(MaxItems),
    };
    return table;
}

void COcoMaintRqstMsg::PrepareEncode()
{
    // An Object the caller has set is kept.
    if (Object.IsEmpty())
        Object = Acct;
}

// ---------------------------------------------------------------------------
// COcoMaintRplyMsg

const CFieldTable& COcoMaintRplyMsg::Fields()
{
    using M = COcoMaintRplyMsg;
    // A Result of 0 travels as no field, so its absence means 0.
    static const CFieldTable table = {
        FieldChar(MsgTags::Action, &M::Action),
        FieldInt(MsgTags::Result, &M::Result),
        FieldInt(MsgTags::OcoId, &M::OcoId),
        FieldString(MsgTags::Text, &M::Text),
    };
    return table;
}

