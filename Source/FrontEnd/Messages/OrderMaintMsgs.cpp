#include "FrontEnd/Messages/OrderMaintMsgs.h"

#include "FrontEnd/Messages/OrderRows.h"

using namespace qel::order;

// ---------------------------------------------------------------------------
// COrderMaintRqstMsg

const CFieldTable& COrderMaintRqstMsg::Fields()
{
    using M = COrderMaintRqstMsg;
    // The five masks travel whatever their value ("537=0~" included), so the
    // server never mistakes a mask left out for one with no bits.
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows = {FieldChar(MsgTags::Action, &M::Action)};
        AddOrderIdRows<M>(rows);
        AddStoredOrderRows<M>(rows);
        rows.insert(rows.end(), {
            FieldChar(MsgTags::CommType, &M::CommType),
            FieldDouble(MsgTags::CommRate, &M::CommRate),
            FieldInt(MsgTags::FlagsMask, &M::FlagsMask).Default(M::DefaultFlagsMask).Always(),
            FieldInt(MsgTags::Flags, &M::Flags),
            FieldInt(MsgTags::Flags2Mask, &M::Flags2Mask).Default(M::DefaultFlags2Mask).Always(),
            FieldInt(MsgTags::Flags2, &M::Flags2),
            FieldInt(MsgTags::Flags3Mask, &M::Flags3Mask).Default(M::DefaultFlags3Mask).Always(),
            FieldInt(MsgTags::Flags3, &M::Flags3),
            FieldInt(MsgTags::Flags4Mask, &M::Flags4Mask).Default(M::DefaultFlags4Mask).Always(),
            FieldInt(MsgTags::Flags4, &M::Flags4),
            FieldInt(MsgTags::FieldMask, &M::FieldMask).Default(M::DefaultFieldMask).Always(),
            FieldDouble(MsgTags::Discretion, &M::Discretion),
            FieldDouble(MsgTags::PegDiff, &M::PegDiff),
        });
        AddOriginRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::CommName, &M::CommName),
            FieldString(MsgTags::Station, &M::Station),
        });
        AddTrailRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::LocateBroker, &M::LocateBroker),
            FieldString(MsgTags::OrderRcvdTime, &M::OrderRcvdTime),
            FieldString(MsgTags::SettlementDate, &M::SettlementDate),
        });
        return CFieldTable(std::move(rows));
    }();
    return table;
}

void COrderMaintRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = Acct;
}

void COrderMaintRqstMsg::PrepareDecode()
{
    // A mask the frame does not carry sets no bits: the presets of a new
    // request must never survive into a received one.
    FlagsMask = Flags2Mask = Flags3Mask = Flags4Mask = FieldMask = 0;
}

// ---------------------------------------------------------------------------
// COrderMaintRplyMsg

const CFieldTable& COrderMaintRplyMsg::Fields()
{
    using M = COrderMaintRplyMsg;
    static const CFieldTable table = {
        FieldChar(MsgTags::Action, &M::Action),
        FieldString(MsgTags::Acct, &M::Acct),
        FieldInt(MsgTags::SeqNo, &M::SeqNo),
        FieldInt(MsgTags::RecordId, &M::RecordId),
        FieldString(MsgTags::Text, &M::Text),
    };
    return table;
}

