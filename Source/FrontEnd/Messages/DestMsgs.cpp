/*
 * Defines the wire layout of the destination and routing messages, again as tables built once per
 * class. Items describe a single entry, and the replies embed them as lists with an upper bound on
 * their count. Two requests derive an empty Object from their own key field before encoding. The
 * maintenance request for the firm's destinations wraps the table decode, because a missing mask
 * has a meaning there that differs from the sending default.
 */
#include "FrontEnd/Messages/DestMsgs.h"

#include <algorithm>

using namespace qel::dests;

// ---------------------------------------------------------------------------
// Items

const CFieldTable& CRoutingItem::Fields()
{
    using I = CRoutingItem;
    // An Instrument of 'E' and one of zero are both left out, so the receiver cannot tell them
    // apart.
    static const CFieldTable table = {
        FieldString(MsgTags::Dest, &I::Dest),
        FieldString(MsgTags::Giveup, &I::BulletDest), // tag 69 names the bullet destination here
        FieldChar(MsgTags::Instrument, &I::Instrument).Default('E').AlsoOmitZero(),
        FieldInt(MsgTags::RoutingFlags, &I::RoutingFlags),
    };
    return table;
}

const CFieldTable& CPropDestItem::Fields()
{
    using I = CPropDestItem;
    static const CFieldTable table = {
        FieldString(MsgTags::Dest, &I::Dest),
        FieldString(MsgTags::Description, &I::Description),
        FieldChar(MsgTags::Type, &I::Type),
        FieldChar(MsgTags::Instrument, &I::Instrument),
        FieldString(MsgTags::RealDest, &I::RealDest),
        FieldString(MsgTags::OrderTime, &I::OrderTime),
        FieldString(MsgTags::DestType, &I::DestType),
        FieldString(MsgTags::Currency, &I::Currency),
        FieldInt(MsgTags::Flags, &I::Flags),
        FieldInt(MsgTags::Region, &I::Region),
    };
    return table;
}

// ---------------------------------------------------------------------------
// Destination list

const CFieldTable& CDestListRqstMsg::Fields()
{
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &CDestListRqstMsg::Station),
    };
    return table;
}

void CDestListRqstMsg::PrepareEncode()
{
    // Only an empty Object is filled, so a caller can address the request elsewhere by setting it
    // first.
    if (Object.IsEmpty())
        Object = Station + "-S";
}

const CFieldTable& CDestListRplyMsg::Fields()
{
    using M = CDestListRplyMsg;
    // The two name lists are filled independently; decoding bypasses AddDest, so repeated names in
    // a frame stay repeated.
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldStringList(MsgTags::Dest, &M::Dests).MaxItems(MaxNames),
        FieldStringList(MsgTags::BulletDest, &M::BulletDests).MaxItems(MaxNames),
    };
    return table;
}

bool CDestListRplyMsg::AddDest(const char* dest)
{
    // A null pointer counts as the empty name, which is then stored once like any other. The
    // search is linear, so filling a long list this way takes time that grows with the square of
    // its length.
    const CStringA name(dest ? dest : "");
    if (std::find(Dests.begin(), Dests.end(), name) == Dests.end())
        Dests.push_back(name);
    return true;
}

// ---------------------------------------------------------------------------
// Routing table of an account

const CFieldTable& CRoutingRqstMsg::Fields()
{
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &CRoutingRqstMsg::Acct),
    };
    return table;
}

void CRoutingRqstMsg::PrepareEncode()
{
    // The account itself is the address, without the "-S" suffix that the station request adds.
    if (Object.IsEmpty())
        Object = Acct;
}

const CFieldTable& CRoutingRplyMsg::Fields()
{
    using M = CRoutingRplyMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &M::Acct),
        // Any "25=n~" starts an entry, whatever its n.
        FieldItems(ListTypes::RoutingItem, &M::RoutingItems).MaxItems(MaxRoutingItems),
    };
    return table;
}

// ---------------------------------------------------------------------------
// The firm's own destinations


const CFieldTable& CPropDestListRqstMsg::Fields()
{
    // Station is only a field here: this class adds no step that derives Object from it, unlike
    // the destination list request.
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &CPropDestListRqstMsg::Station),
    };
    return table;
}

const CFieldTable& CPropDestListRplyMsg::Fields()
{
    using M = CPropDestListRplyMsg;
    // An item opens only at this list's own type, whereas the routing reply accepts any.
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldItems(ListTypes::PropDestItem, &M::PropDestItems).ExactListType().MaxItems(MaxPropDestItems),
    };
    return table;
}

const CFieldTable& CPropDestListMaintRqstMsg::Fields()
{
    using M = CPropDestListMaintRqstMsg;
    // The mask is sent even at its default of 63, since a frame without it would be taken as 3 by
    // QelDecode.
    static const CFieldTable table = {
        FieldInt(MsgTags::FlagsMask, &M::FlagsMask).Default(DefaultFlagsMask).Always(),
        FieldItems(ListTypes::PropDestItem, &M::PropDestItems).ExactListType().MaxItems(MaxPropDestItems),
    };
    return table;
}

bool CPropDestListMaintRqstMsg::QelDecode(const char* text)
{
    // Zero marks "no mask seen". Without this reset the constructor's 63 could survive the decode
    // and the fallback to 3 would not apply.
    FlagsMask = 0;
    // The fields end cleanly or on a malformed field: a mask still zero
    // stands for 3. A failed item ends the decode at once.
    const bool ok = CTableMsg::QelDecode(text);
    if (!ok && ItemDecodeFailed)
        return false;
    // A frame with no mask or with mask 0 ends up as 3, while a mask of 5 stays 5. A sender
    // therefore cannot express "no flags" with 0.
    if (FlagsMask == 0)
        FlagsMask = ReceivedFlagsMask;
    // May still be false here, after a malformed field, although the mask has been settled.
    return ok;
}
