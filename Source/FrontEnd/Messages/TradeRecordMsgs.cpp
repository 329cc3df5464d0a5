#include "FrontEnd/Messages/TradeRecordMsgs.h"

#include "FrontEnd/Messages/TradeRows.h"

#include <utility>
#include <vector>

using namespace qel::trade;

// ---------------------------------------------------------------------------
// CTradeRecordRqstMsg

const CFieldTable& CTradeRecordRqstMsg::Fields()
{
    using M = CTradeRecordRqstMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &M::Acct),
        FieldInt(MsgTags::SeqNo, &M::SeqNo),
        FieldString(MsgTags::Date, &M::Date),
        FieldInt(MsgTags::RecordId, &M::RecordId),
    };
    return table;
}

bool CTradeRecordRqstMsg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = Acct;
    return EncodeMessage(frame, *this);
}

bool CTradeRecordRqstMsg::QelDecode(const char*)
{
    return DecodeMessage(*this, {.fromFrameStart = true});
}

// ---------------------------------------------------------------------------
// CTradeRecordRplyMsg

const CFieldTable& CTradeRecordRplyMsg::Fields()
{
    using M = CTradeRecordRplyMsg;
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows;
        AddRecordHeadRows<M>(rows);
        rows.push_back(FieldString(MsgTags::GoodTilDate, &M::GoodTilDate));
        AddRecordRouteRows<M>(rows);
        rows.insert(rows.end(), {
            FieldDouble(MsgTags::CommAmt, &M::CommAmt).DefaultDouble(-1).OmitWhenDouble(0),
            FieldChar(MsgTags::Source, OwnMember<M>(&M::Source)),
            FieldBool(MsgTags::PossDupe, OwnMember<M>(&M::PossDupe)).Read(BoolRead::Exactly1),
        });
        AddRecordIdRows<M>(rows);
        rows.insert(rows.end(), {
            FieldBool(MsgTags::Deleted, &M::Deleted).Read(BoolRead::Exactly1),
            FieldInt(MsgTags::TradeFlags, &M::TradeFlags),
            FieldDouble(MsgTags::Discretion, OwnMember<M>(&M::Discretion)),
            FieldDouble(MsgTags::PegDiff, OwnMember<M>(&M::PegDiff)),
            FieldString(MsgTags::CommName, OwnMember<M>(&M::CommName)),
            FieldBool(MsgTags::CoverPos, OwnMember<M>(&M::CoverPos)),
            FieldString(MsgTags::Station, OwnMember<M>(&M::Station)),
        });
        AddLiquidityRows<M>(rows);
        rows.insert(rows.end(), {
            FieldInt(MsgTags::CoverQty, OwnMember<M>(&M::CoverQty)),
            FieldString(MsgTags::BatchId, OwnMember<M>(&M::BatchId)),
            FieldString(MsgTags::AdvName, OwnMember<M>(&M::AdvName)),
            FieldInt(MsgTags::AllocId, &M::AllocId),
        });
        AddFlagWordRows<M>(rows);
        AddContractRows<M>(rows);
        return CFieldTable(std::move(rows));
    }();
    return table;
}

bool CTradeRecordRplyMsg::QelEncode(CStringA& frame)
{
    return EncodeMessage(frame, *this);
}

bool CTradeRecordRplyMsg::QelDecode(const char*)
{
    return DecodeMessage(*this, {.fromFrameStart = true});
}
