/*
 * Ties the members of the Vop items and messages to wire tags and list types. Each Fields function
 * builds its table once, on its first call, and hands the same constant table to later callers.
 * Lists nest through these tables: a list reply holds entries, and an entry holds parts. The two
 * requests also fill in their destination before encoding.
 */
#include "FrontEnd/Messages/VopMsgs.h"

// Entries and parts start only at "25=41~" and "25=42~"; a 25 field of any
// other list type is skipped like an unknown tag.

// ---------------------------------------------------------------------------
// Items

const CFieldTable& CVopPartItem::Fields()
{
    using I = CVopPartItem;
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &I::Acct),
        FieldInt(MsgTags::Qty, &I::Qty),
        FieldDouble(MsgTags::Dollar, &I::Dollar),
        FieldInt(MsgTags::OptQty, &I::OptQty),
        FieldDouble(MsgTags::OptDollar, &I::OptDollar),
    };
    return table;
}

const CFieldTable& CVopNewsItem::Fields()
{
    // The table stores pointers to members rather than values, so one static table serves the
    // whole class.
    static const CFieldTable table = {
        FieldString(MsgTags::NewsName, &CVopNewsItem::NewsName),
        FieldItems(ListTypes::VopPartItem, &CVopNewsItem::Parts).ExactListType(),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CVopNewsListRqstMsg

const CFieldTable& CVopNewsListRqstMsg::Fields()
{
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &CVopNewsListRqstMsg::Station),
    };
    return table;
}

// Gives the request its default destination; an Object the caller has already set is kept.
void CVopNewsListRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = VopServiceObject;
}

// ---------------------------------------------------------------------------
// CVopNewsListRplyMsg

const CFieldTable& CVopNewsListRplyMsg::Fields()
{
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &CVopNewsListRplyMsg::Station),
        FieldItems(ListTypes::VopNewsItem, &CVopNewsListRplyMsg::Items).ExactListType(),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CVopNewsMaintRqstMsg

const CFieldTable& CVopNewsMaintRqstMsg::Fields()
{
    using M = CVopNewsMaintRqstMsg;
    // The parts travel under the same list type as in a news entry, so CVopPartItem::Fields
    // describes them in both places.
    static const CFieldTable table = {
        FieldChar(MsgTags::Action, &M::Action),
        FieldString(MsgTags::NewsName, &M::NewsName),
        FieldItems(ListTypes::VopPartItem, &M::Parts).ExactListType(),
    };
    return table;
}

void CVopNewsMaintRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = VopServiceObject;
}

// ---------------------------------------------------------------------------
// CVopNewsMaintRplyMsg

const CFieldTable& CVopNewsMaintRplyMsg::Fields()
{
    using M = CVopNewsMaintRplyMsg;
    // Action and NewsName use the request's tags; the parts are not carried back.
    static const CFieldTable table = {
        FieldChar(MsgTags::Action, &M::Action),
        FieldString(MsgTags::NewsName, &M::NewsName),
        FieldInt(MsgTags::Result, &M::Result),
        FieldString(MsgTags::Text, &M::Text),
    };
    return table;
}

