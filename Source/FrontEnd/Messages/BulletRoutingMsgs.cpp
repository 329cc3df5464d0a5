#include "FrontEnd/Messages/BulletRoutingMsgs.h"

// ---------------------------------------------------------------------------
// CBulletRoutingItem

const CFieldTable& CBulletRoutingItem::Fields()
{
    using I = CBulletRoutingItem;
    static const CFieldTable table = {
        FieldInt(MsgTags::Qty, &I::Qty).Always(), // starts each pair of a table body, also when 0
        FieldString(MsgTags::Giveup, &I::Giveup),
    };
    return table;
}

// On its own the pair leaves out a quantity of zero or less, unlike the
// table body.
int CBulletRoutingItem::QelEncode(CStringA& out) const
{
    std::string& s = out.Std();
    const std::size_t before = s.size();
    CFieldWriter w(s);
    if (Qty > 0)
        w.Int(MsgTags::Qty, Qty);
    if (!Giveup.IsEmpty())
        w.String(MsgTags::Giveup, Giveup.Std());
    if (!w.Ok()) {
        s.resize(before);
        return -1;
    }
    return static_cast<int>(s.size() - before);
}

// ---------------------------------------------------------------------------
// Table bodies: the list reply and the maintenance request carry the pairs
// in the same form, with no list markers.

const CFieldTable& CBulletRoutingListRplyMsg::Fields()
{
    static const CFieldTable table = {
        FieldItems(0, &CBulletRoutingListRplyMsg::BulletRoutingItems).Unbracketed().MaxItems(MaxBulletRoutingItems),
    };
    return table;
}

const CFieldTable& CBulletRoutingMaintRqstMsg::Fields()
{
    static const CFieldTable table = {
        FieldItems(0, &CBulletRoutingMaintRqstMsg::BulletRoutingItems).Unbracketed().MaxItems(MaxBulletRoutingItems),
    };
    return table;
}

void CBulletRoutingMaintRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = "-BULLETDB-";
}

// ---------------------------------------------------------------------------
// CBulletRoutingListRqstMsg

const CFieldTable& CBulletRoutingListRqstMsg::Fields()
{
    using M = CBulletRoutingListRqstMsg;
    // The request writes nothing; a station (34) that a peer sends is taken
    // and dropped.
    static const CFieldTable table = {
        FieldCustom<M>(MsgTags::Station, {nullptr, +[](M&, CFieldCursor&) { return true; }, nullptr}),
    };
    return table;
}

void CBulletRoutingListRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = "-BULLETDB-";
}

// ---------------------------------------------------------------------------
// CBulletRoutingMaintRplyMsg

const CFieldTable& CBulletRoutingMaintRplyMsg::Fields()
{
    static const CFieldTable table = {
        FieldString(MsgTags::Text, &CBulletRoutingMaintRplyMsg::Text),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CBulletMaintRqstMsg

const CFieldTable& CBulletMaintRqstMsg::Fields()
{
    using M = CBulletMaintRqstMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &M::Acct),
        FieldString(MsgTags::Sym, &M::Sym),
        FieldInt(MsgTags::Locate, &M::Locate),
        FieldString(MsgTags::LocateBroker, &M::LocateBroker),
        FieldString(MsgTags::OriginPid, &M::OriginPid),
        FieldString(MsgTags::OriginHostName, &M::OriginHostName),
        FieldString(MsgTags::OriginIp, &M::OriginIp),
    };
    return table;
}

void CBulletMaintRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = Acct;
}

// ---------------------------------------------------------------------------
// CBulletMaintRplyMsg

const CFieldTable& CBulletMaintRplyMsg::Fields()
{
    static const CFieldTable table = {
        FieldString(MsgTags::Text, &CBulletMaintRplyMsg::Text),
    };
    return table;
}

