/*
 * Maps the members of the risk limit and margin tier messages to their wire tags. Each Fields
 * builds its table on the first call as a function-local static and returns a reference to it, so
 * a table stays the same for the life of the process. The two requests share one table template
 * and one rule for an empty Object; the replies hold lists of items that have tables of their own.
 */
#include "FrontEnd/Messages/RiskMsgs.h"

using namespace qel::risk;

namespace {

// The requests' Object when none is set.
CStringA RequestObject(const CStringA& station, const CStringA& acct)
{
    // Station "AB" with Acct "X1" gives "AB-S", no Station gives "X1", and with both empty the
    // Object stays empty.
    return station.IsEmpty() ? acct : station + "-S";
}

// A template because member pointers are typed by class: M needs its own Station and Acct members.
template <class M> CFieldTable RequestFields()
{
    return {
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::Acct, &M::Acct),
    };
}

} // namespace

// ---------------------------------------------------------------------------
// Items

const CFieldTable& CRiskItem::Fields()
{
    using I = CRiskItem;
    // PositionCostLmt takes its default from the same constant as the member's initializer, so a
    // table reset and the initializer agree.
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &I::Acct),
        FieldString(MsgTags::Dest, &I::Dest),
        FieldString(MsgTags::Product, &I::Product),
        FieldChar(MsgTags::Type, &I::Type),
        FieldDouble(MsgTags::Margin, &I::Margin),
        FieldInt(MsgTags::MarginAdj, &I::MarginAdj),
        FieldInt(MsgTags::QtyLmt, &I::QtyLmt),
        FieldInt(MsgTags::PosLmt, &I::PosLmt),
        FieldDouble(MsgTags::DollarLmt, &I::DollarLmt),
        FieldDouble(MsgTags::DayMulti, &I::DayMulti),
        FieldDouble(MsgTags::NightMulti, &I::NightMulti),
        FieldDouble(MsgTags::PositionCostLmt, &I::PositionCostLmt)
            .DefaultDouble(DefaultPositionCostLmt)
            .OmitWhenDouble(0),
        FieldInt(MsgTags::OpenOrderLmt, &I::OpenOrderLmt),
    };
    return table;
}

const CFieldTable& CMarginTierItem::Fields()
{
    using I = CMarginTierItem;
    static const CFieldTable table = {
        FieldChar(MsgTags::Instrument, &I::Instrument),
        FieldString(MsgTags::Acct, &I::Acct),
        FieldChar(MsgTags::Side, &I::Side),
        FieldDouble(MsgTags::FloorPrice, &I::FloorPrice),
        FieldChar(MsgTags::Type1, &I::Type1),
        FieldDouble(MsgTags::Value1, &I::Value1),
        FieldChar(MsgTags::Type2, &I::Type2),
        FieldDouble(MsgTags::Value2, &I::Value2),
    };
    return table;
}

// ---------------------------------------------------------------------------
// Risk limits

const CFieldTable& CRiskListRqstMsg::Fields()
{
    static const CFieldTable table = RequestFields<CRiskListRqstMsg>();
    return table;
}

void CRiskListRqstMsg::PrepareEncode()
{
    // An Object already set is kept, including one filled by an earlier call: to send the message
    // again for another Station, empty Object first.
    if (Object.IsEmpty())
        Object = RequestObject(Station, Acct);
}

const CFieldTable& CRiskListRplyMsg::Fields()
{
    using M = CRiskListRplyMsg;
    // The reply's Acct is separate from the Acct in each row. The cap is 65536 rows.
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &M::Acct),
        // Any "25=n~" starts a row, whatever its n.
        FieldItems(ListTypes::RiskItem, &M::RiskItems).MaxItems(MaxRiskItems),
    };
    return table;
}

// ---------------------------------------------------------------------------
// Margin tiers

const CFieldTable& CMarginTierRqstMsg::Fields()
{
    static const CFieldTable table = RequestFields<CMarginTierRqstMsg>();
    return table;
}

void CMarginTierRqstMsg::PrepareEncode()
{
    // Same rule as in CRiskListRqstMsg, through the shared helper.
    if (Object.IsEmpty())
        Object = RequestObject(Station, Acct);
}

const CFieldTable& CMarginTierRplyMsg::Fields()
{
    using M = CMarginTierRplyMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::Acct, &M::Acct),
        // Any "25=n~" starts a tier, whatever its n.
        FieldItems(ListTypes::MarginTierItem, &M::MarginTierItems).MaxItems(MaxMarginTierItems),
    };
    return table;
}
