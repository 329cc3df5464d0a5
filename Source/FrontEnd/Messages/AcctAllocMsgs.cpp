#include "FrontEnd/Messages/AcctAllocMsgs.h"

// ---------------------------------------------------------------------------
// CAcctAllocItem

const CFieldTable& CAcctAllocItem::Fields()
{
    using I = CAcctAllocItem;
    static const CFieldTable table = {
        FieldString(MsgTags::Parent, &I::Parent), // starts an item of the list reply
        FieldString(MsgTags::Child, &I::Child),
        FieldDouble(MsgTags::Rate, &I::Rate),
    };
    return table;
}

int CAcctAllocItem::QelDecode(const char* p, const char* end)
{
    if (!p)
        return -1;
    if (!end)
        end = p + std::strlen(p);
    // The item codec stops at a 26 field; this item has no closing field and
    // reads on past one.
    CFieldCursor in(p, end);
    for (;;) {
        const char* before = in.Pos();
        if (!DecodeFields(Fields(), *this, in, nullptr))
            return -1;
        if (in.Pos() == before || in.Tag() != MsgTags::EndListItem)
            break;
    }
    return static_cast<int>(in.Pos() - p);
}

// ---------------------------------------------------------------------------
// CAcctAllocListRqstMsg

const CFieldTable& CAcctAllocListRqstMsg::Fields()
{
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &CAcctAllocListRqstMsg::Station),
    };
    return table;
}

void CAcctAllocListRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = Station + "-S";
}

// ---------------------------------------------------------------------------
// CAcctAllocListRplyMsg

const CFieldTable& CAcctAllocListRplyMsg::Fields()
{
    static const CFieldTable table = {
        // No markers: 333 Parent, the item table's first tag, starts an item.
        FieldItems(0, &CAcctAllocListRplyMsg::Items).Unbracketed().MaxItems(MaxItems),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CAcctAllocMaintRqstMsg

namespace {

using AllocMaint = CAcctAllocMaintRqstMsg;

// The children travel as 334 Child and 165 Rate pairs behind the message's
// own 333 Parent; the items' Parent members are not written.
bool EncodeChildren(const AllocMaint& m, CFieldWriter& w)
{
    w.Reserve(static_cast<std::size_t>(m.Items.GetCount()) * CAcctAllocItem::ReserveChars);
    for (const auto& item : m.Items) {
        if (!item->Child.IsEmpty())
            w.String(MsgTags::Child, item->Child.Std());
        if (item->Rate != 0)
            w.Double(MsgTags::Rate, item->Rate);
    }
    return w.Ok();
}

// A 334 starts a child of the Parent read so far.
bool DecodeChild(AllocMaint& m, CFieldCursor& in)
{
    if (m.Items.GetCount() >= AllocMaint::MaxItems)
        return false;
    auto* item = new CAcctAllocItem;
    item->Parent = m.Parent;
    item->Child = in.Value();
    m.Items.Add(item);
    return true;
}

// A 165 before the first child has nobody to belong to and is dropped.
bool DecodeRate(AllocMaint& m, CFieldCursor& in)
{
    if (!m.Items.IsEmpty())
        m.Items.At(m.Items.GetCount() - 1)->Rate = qel::fields::ParseDouble(in.Value());
    return true;
}

} // namespace

const CFieldTable& CAcctAllocMaintRqstMsg::Fields()
{
    using M = CAcctAllocMaintRqstMsg;
    static const CFieldTable table = {
        FieldChar(MsgTags::Action, &M::Action),
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::Parent, &M::Parent),
        FieldCustom<M>(MsgTags::Child, {&EncodeChildren, &DecodeChild, +[](M& m) { m.Items.RemoveAll(); }}),
        FieldCustom<M>(MsgTags::Rate, {nullptr, &DecodeRate, nullptr}),
    };
    return table;
}

void CAcctAllocMaintRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = Parent;
}

// ---------------------------------------------------------------------------
// CAcctAllocMaintRplyMsg

const CFieldTable& CAcctAllocMaintRplyMsg::Fields()
{
    using M = CAcctAllocMaintRplyMsg;
    static const CFieldTable table = {
        FieldInt(MsgTags::Result, &M::Result),
        FieldString(MsgTags::Text, &M::Text),
    };
    return table;
}

