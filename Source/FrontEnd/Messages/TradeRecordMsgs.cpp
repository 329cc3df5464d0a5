/*
 * Builds the tables that tie message tags to the members of the trade record request and reply.
 * Each is made on the first Fields() call and then shared read-only by every message of its class;
 * it holds member pointers, no message data. The reply mixes shared runs with rows of its own in
 * wire order, so moving a row changes the frame.
 */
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

void CTradeRecordRqstMsg::PrepareEncode()
{
    // Once filled, Object no longer follows Acct: a request encoded for "A1" and reused with Acct
    // "B2" keeps Object "A1".
    if (Object.IsEmpty())
        Object = Acct;
}

// ---------------------------------------------------------------------------
// CTradeRecordRplyMsg

const CFieldTable& CTradeRecordRplyMsg::Fields()
{
    using M = CTradeRecordRplyMsg;
    using R = OwnRows<M>;
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows;
        AddRecordHeadRows<M>(rows);
        rows.push_back(FieldString(MsgTags::GoodTilDate, &M::GoodTilDate));
        AddRecordRouteRows<M>(rows);
        // For CommAmt the default -1 is sent, while 0 leaves the tag out. Source is inherited, so
        // &M::Source is a pointer into CTradeFields and needs R; CommAmt is declared by M itself
        // and does not.
        rows.insert(rows.end(), {
            FieldDouble(MsgTags::CommAmt, &M::CommAmt).DefaultDouble(-1).OmitWhenDouble(0),
            R::Char(MsgTags::Source, &M::Source),
            R::Bool(MsgTags::PossDupe, &M::PossDupe).Read(BoolRead::Exactly1),
        });
        AddRecordIdRows<M>(rows);
        rows.insert(rows.end(), {
            FieldBool(MsgTags::Deleted, &M::Deleted).Read(BoolRead::Exactly1),
            FieldInt(MsgTags::TradeFlags, &M::TradeFlags),
            R::Double(MsgTags::Discretion, &M::Discretion),
            R::Double(MsgTags::PegDiff, &M::PegDiff),
            R::String(MsgTags::CommName, &M::CommName),
            R::Bool(MsgTags::CoverPos, &M::CoverPos),
            R::String(MsgTags::Station, &M::Station),
        });
        AddLiquidityRows<M>(rows);
        rows.insert(rows.end(), {
            R::Int(MsgTags::CoverQty, &M::CoverQty),
            R::String(MsgTags::BatchId, &M::BatchId),
            R::String(MsgTags::AdvName, &M::AdvName),
            FieldInt(MsgTags::AllocId, &M::AllocId),
        });
        // This run and the next also name members that M declares itself, such as TradeFlags3 and
        // SpreadId; renaming one there stops the template from compiling.
        AddFlagWordRows<M>(rows);
        AddContractRows<M>(rows);
        return CFieldTable(std::move(rows));
    }();
    return table;
}
