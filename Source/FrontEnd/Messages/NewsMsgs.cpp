#include "FrontEnd/Messages/NewsMsgs.h"

namespace {

// Far more than a headline or story concerns, and few enough that a forged
// frame cannot make the receiver allocate without bound.
constexpr int MaxKeys = 1024;

// A headline's fields, for the item and the message alike; they differ only
// in the form of the entitlement (`entitlement`, the first row).
template <class C> CFieldTable HeadlineFields(CFieldDef entitlement)
{
    return {
        entitlement,
        FieldString(MsgTags::Service, &C::Service),
        FieldString(MsgTags::Date, &C::Date),
        FieldString(MsgTags::SeqNo, &C::SeqNo),
        FieldString(MsgTags::Time, &C::Time),
        FieldBool(MsgTags::Hot, &C::Hot),
        FieldStringList(MsgTags::Key, &C::Keys).MaxItems(MaxKeys),
        FieldChar(MsgTags::QuoteType, &C::QuoteType),
        FieldString(MsgTags::Text, &C::Text),
    };
}

// The selection of a headline request, which its reply echoes; `more` are
// the rows that follow it.
template <class C, class... More> CFieldTable SelectionFields(More... more)
{
    return {
        FieldString(MsgTags::Key, &C::Key),
        FieldChar(MsgTags::QuoteType, &C::QuoteType),
        FieldString(MsgTags::Service, &C::Service),
        FieldString(MsgTags::Date, &C::Date),
        FieldString(MsgTags::NewsSource, &C::NewsSource),
        FieldBool(MsgTags::Hot, &C::Hot),
        FieldInt(MsgTags::RqstRecordCnt, &C::RqstRecordCnt),
        more...,
    };
}

// Far more headlines than a reply holds, and few enough that a forged list
// in a small compressed frame cannot make the receiver allocate without bound.
constexpr int MaxHeadlines = 1 << 16;

} // namespace

// ---------------------------------------------------------------------------
// Headlines

const CFieldTable& CNewsHeadlineItem::Fields()
{
    using M = CNewsHeadlineItem;
    static const CFieldTable table =
        HeadlineFields<M>(FieldInt(MsgTags::QuoteEntitlement0, &M::QuoteEntitlement0).Default(127).Always());
    return table;
}

const CFieldTable& CNewsHeadlineMsg::Fields()
{
    using M = CNewsHeadlineMsg;
    static const CFieldTable table =
        HeadlineFields<M>(FieldUInt(MsgTags::QuoteEntitlement0, &M::QuoteEntitlement0).Default(127).Always());
    return table;
}

void CNewsHeadlineMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = "-NEWS-";
}

// ---------------------------------------------------------------------------
// Headline request and reply

const CFieldTable& CNewsHeadlineRqstMsg::Fields()
{
    static const CFieldTable table = SelectionFields<CNewsHeadlineRqstMsg>();
    return table;
}

void CNewsHeadlineRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = "-NEWS-";
}

const CFieldTable& CNewsHeadlineRplyMsg::Fields()
{
    using M = CNewsHeadlineRplyMsg;
    static const CFieldTable table = SelectionFields<M>(FieldItems(ListTypes::NewsHeadlineItem, &M::Items).MaxItems(MaxHeadlines));
    return table;
}

// ---------------------------------------------------------------------------
// Stories

const CFieldTable& CNewsStoryRqstMsg::Fields()
{
    using M = CNewsStoryRqstMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Service, &M::Service),
        FieldString(MsgTags::Date, &M::Date),
        FieldString(MsgTags::SeqNo, &M::SeqNo),
        FieldInt(MsgTags::Flags, &M::Flags),
    };
    return table;
}

void CNewsStoryRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = "-NEWS-";
}

const CFieldTable& CNewsStoryRplyMsg::Fields()
{
    using M = CNewsStoryRplyMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Service, &M::Service),
        FieldString(MsgTags::Date, &M::Date),
        FieldString(MsgTags::SeqNo, &M::SeqNo),
        FieldString(MsgTags::Time, &M::Time),
        FieldBool(MsgTags::Hot, &M::Hot),
        FieldString(MsgTags::NewsSource, &M::NewsSource),
        FieldString(MsgTags::OrigSource, &M::OrigSource),
        FieldChar(MsgTags::TempPerm, &M::TempPerm),
        FieldInt(MsgTags::HeadlineLen, &M::HeadlineLen),
        FieldStringList(MsgTags::Key, &M::Keys).MaxItems(MaxKeys),
        FieldString(MsgTags::Text, &M::Text),
        FieldInt(MsgTags::Flags, &M::Flags),
    };
    return table;
}
