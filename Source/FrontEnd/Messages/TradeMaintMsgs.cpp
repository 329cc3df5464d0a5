#include "FrontEnd/Messages/TradeMaintMsgs.h"

#include "FrontEnd/Messages/TradeRows.h"

#include <utility>
#include <vector>

using namespace qel::trade;

// ---------------------------------------------------------------------------
// CTradeMaintRqstMsg

const CFieldTable& CTradeMaintRqstMsg::Fields()
{
    using M = CTradeMaintRqstMsg;
    // FlagsMask and FieldMask travel whatever their value; Flags2Mask only
    // when it is not zero.
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows = {
            FieldChar(MsgTags::Action, &M::Action),
        };
        AddRecordHeadRows<M>(rows);
        AddRecordRouteRows<M>(rows);
        rows.insert(rows.end(), {
            FieldDouble(MsgTags::CommAmt, &M::CommAmt),
            FieldChar(MsgTags::Source, OwnMember<M>(&M::Source)),
            FieldBool(MsgTags::PossDupe, OwnMember<M>(&M::PossDupe)).Read(BoolRead::Exactly1),
        });
        AddRecordIdRows<M>(rows);
        rows.insert(rows.end(), {
            FieldInt(MsgTags::TankIndexRecNo, &M::TankIndexRecNo),
            FieldInt(MsgTags::FlagsMask, &M::FlagsMask).Default(M::DefaultFlagsMask).Always(),
            FieldInt(MsgTags::Flags, &M::Flags),
            FieldInt(MsgTags::FieldMask, &M::FieldMask).Default(M::DefaultFieldMask).Always(),
            FieldDouble(MsgTags::Discretion, OwnMember<M>(&M::Discretion)),
            FieldDouble(MsgTags::PegDiff, OwnMember<M>(&M::PegDiff)),
            FieldString(MsgTags::OriginPid, &M::OriginPid),
            FieldString(MsgTags::OriginHostName, &M::OriginHostName),
            FieldString(MsgTags::OriginIp, &M::OriginIp),
            FieldString(MsgTags::CommName, OwnMember<M>(&M::CommName)),
            FieldBool(MsgTags::CoverPos, OwnMember<M>(&M::CoverPos)),
            FieldInt(MsgTags::CoverQty, OwnMember<M>(&M::CoverQty)),
            FieldString(MsgTags::Station, OwnMember<M>(&M::Station)),
            FieldString(MsgTags::Text, &M::Text),
        });
        AddLiquidityRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::BatchId, OwnMember<M>(&M::BatchId)),
            FieldString(MsgTags::AdvName, OwnMember<M>(&M::AdvName)),
            FieldString(MsgTags::Acronym, OwnMember<M>(&M::Acronym)),
            FieldInt(MsgTags::Flags2Mask, &M::Flags2Mask),
            FieldInt(MsgTags::Flags2, OwnMember<M>(&M::Flags2)),
            FieldString(MsgTags::LocateBroker, OwnMember<M>(&M::LocateBroker)),
        });
        AddOptionRows<M>(rows);
        rows.push_back(FieldString(MsgTags::OrderRcvdTime, &M::OrderRcvdTime));
        AddCurrencyRows<M>(rows);
        AddSettlementAndUserRows<M>(rows);
        return CFieldTable(std::move(rows));
    }();
    return table;
}

bool CTradeMaintRqstMsg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = Acct;
    return EncodeMessage(frame, *this);
}

bool CTradeMaintRqstMsg::QelDecode(const char*)
{
    // A mask the frame does not carry sets no bits: the presets of a new
    // request must never survive into a received one.
    FlagsMask = FieldMask = 0;
    return DecodeMessage(*this, {.fromFrameStart = true});
}

// ---------------------------------------------------------------------------
// CTradeMaintRplyMsg

const CFieldTable& CTradeMaintRplyMsg::Fields()
{
    using M = CTradeMaintRplyMsg;
    static const CFieldTable table = {
        FieldChar(MsgTags::Action, &M::Action),
        FieldString(MsgTags::Acct, &M::Acct),
        FieldInt(MsgTags::SeqNo, &M::SeqNo),
        FieldString(MsgTags::Date, &M::Date),
        FieldInt(MsgTags::RecordId, &M::RecordId),
        FieldInt(MsgTags::TankIndexRecNo, &M::TankIndexRecNo),
    };
    return table;
}

