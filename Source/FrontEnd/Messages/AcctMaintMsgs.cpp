/*
 * Describes, as tables of tagged fields, how an account change request and its reply are written
 * and read. The request's table mixes its own rows with blocks of setting rows shared with
 * CAcctItem, then adds the flag words with their masks and three item lists. PrepareEncode
 * completes the request's members for sending, while PrepareDecode clears the masks so that a
 * received request touches just what its frame names. The reply needs a plain table and no
 * preparation.
 */
#include "FrontEnd/Messages/AcctMaintMsgs.h"

#include "FrontEnd/Messages/AcctSettingRows.h"

#include <utility>
#include <vector>

using namespace qel::acct;

// ---------------------------------------------------------------------------
// CAcctMaintRqstMsg

const CFieldTable& CAcctMaintRqstMsg::Fields()
{
    using M = CAcctMaintRqstMsg;
    // The lambda runs once, on the first call, and later calls return the same table. A vector is
    // used because the shared Add...Rows helpers append to it, which a braced list could not take
    // in.
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows = {
            FieldString(MsgTags::RqstId, &M::RqstId),
            FieldChar(MsgTags::Action, &M::Action),
            FieldString(MsgTags::Acct, &M::Acct),
            FieldString(MsgTags::OldAcct, &M::OldAcct),
            FieldString(MsgTags::Description, &M::Description),
            FieldString(MsgTags::GroupId, &M::GroupId),
            FieldString(MsgTags::ClearId, &M::ClearId),
        };
        // Every flag of the request is true when its tag is present.
        AddServerAndCommissionRows<M>(rows, BoolRead::AnyValue);
        // This block and the user, limit and P&L blocks below are also used by CAcctItem::Fields,
        // so a change inside one of them alters the account record as well as this request.
        AddBackOfficeRows<M>(rows);
        rows.insert(rows.end(), {
            FieldInt(MsgTags::UpdateFields, &M::UpdateFields),
            FieldBool(MsgTags::NoRouting, &M::NoRouting),
            FieldString(MsgTags::OriginPid, &M::OriginPid),
            FieldString(MsgTags::OriginHostName, &M::OriginHostName),
            FieldString(MsgTags::OriginIp, &M::OriginIp),
        });
        AddUserRows<M>(rows);
        rows.push_back(FieldBool(MsgTags::NoRisk, &M::NoRisk));
        AddLimitRows<M>(rows);
        // SMA and CashAvailable carry the same G12 form as in CAcctItem::Fields; a change of form
        // belongs in both places.
        rows.insert(rows.end(), {
            FieldString(MsgTags::Text, &M::Text),
            FieldDouble(MsgTags::SMA, &M::SMA).Form(Precision::G12),
            FieldDouble(MsgTags::CashAvailable, &M::CashAvailable).Form(Precision::G12),
            FieldString(MsgTags::Tracking, &M::Tracking),
        });
        AddPlRows<M>(rows);
        // The masks of the first four flag words and FieldMask travel even
        // when 0: a 0 mask says "touch none of these bits".
        rows.insert(rows.end(), {
            FieldUInt(MsgTags::FieldMask, &M::FieldMask).Default(DefaultFieldMask).Always().SignedText(),
            FieldUInt(MsgTags::FieldMask2, &M::FieldMask2).Default(DefaultFieldMask2).OmitWhen(0).SignedText(),
            FieldInt(MsgTags::Flags, &M::Flags),
            FieldUInt(MsgTags::FlagsMask, &M::FlagsMask).Default(DefaultFlagsMask).Always().SignedText(),
            FieldInt(MsgTags::Flags2, &M::Flags2),
            FieldUInt(MsgTags::Flags2Mask, &M::Flags2Mask).Default(DefaultFlags2Mask).Always().SignedText(),
            FieldInt(MsgTags::Flags3, &M::Flags3),
            FieldUInt(MsgTags::Flags3Mask, &M::Flags3Mask).Default(DefaultFlags3Mask).Always().SignedText(),
            FieldInt(MsgTags::Flags4, &M::Flags4),
            FieldUInt(MsgTags::Flags4Mask, &M::Flags4Mask).Default(DefaultFlags4Mask).Always().SignedText(),
            FieldInt(MsgTags::Flags5, &M::Flags5),
            FieldUInt(MsgTags::Flags5Mask, &M::Flags5Mask).SignedText(),
            FieldInt(MsgTags::Flags6, &M::Flags6),
            FieldUInt(MsgTags::Flags6Mask, &M::Flags6Mask).SignedText(),
            FieldInt(MsgTags::Flags7, &M::Flags7),
            FieldUInt(MsgTags::Flags7Mask, &M::Flags7Mask).SignedText(),
            FieldInt(MsgTags::Flags8, &M::Flags8),
            FieldUInt(MsgTags::Flags8Mask, &M::Flags8Mask).SignedText(),
            // A 25 of another list kind opens nothing; what follows is read as
            // request fields.
            FieldItems(ListTypes::RoutingItem, &M::RoutingItems).ExactListType().MaxItems(MaxItems),
            FieldItems(ListTypes::RiskItem, &M::RiskItems).ExactListType().MaxItems(MaxItems),
            FieldItems(ListTypes::MarginTierItem, &M::MarginTierItems).ExactListType().MaxItems(MaxItems),
        });
        return CFieldTable(std::move(rows));
    }();
    return table;
}

// Changes the request itself, not a copy. With enforcement 3, Flags 4 becomes 5 and stays so
// afterwards. FlagsMask is left as the caller set it; its default 0x7FFFFFFF covers bit 0.
void CAcctMaintRqstMsg::PrepareEncode()
{
    // An Object the caller has set is kept.
    if (Object.IsEmpty())
        Object = "-ALLACCTS-";
    // Short-sale enforcement 3 travels with bit 0 of Flags; the request
    // keeps the bit.
    if (ShortSaleEnforcement == 3)
        Flags |= 1;
}

// The members' defaults suit a sender, not a receiver. FieldMask2, for example, is left out of the
// frame when 0; without this reset the receiver would keep the default 0x1F and take five bits as
// touched.
void CAcctMaintRqstMsg::PrepareDecode()
{
    // Only the masks the frame carries touch anything.
    FieldMask = FieldMask2 = 0;
    FlagsMask = Flags2Mask = Flags3Mask = Flags4Mask = 0;
    // These four default to 0 already, so the reset matters for an object that has held other
    // masks.
    Flags5Mask = Flags6Mask = Flags7Mask = Flags8Mask = 0;
}

// ---------------------------------------------------------------------------
// CAcctMaintRplyMsg

const CFieldTable& CAcctMaintRplyMsg::Fields()
{
    using M = CAcctMaintRplyMsg;
    // With no shared rows, masks or lists to add, this table can be written as one braced list.
    static const CFieldTable table = {
        FieldString(MsgTags::RqstId, &M::RqstId),
        FieldChar(MsgTags::Action, &M::Action),
        FieldString(MsgTags::Acct, &M::Acct),
        FieldString(MsgTags::Text, &M::Text),
    };
    return table;
}
