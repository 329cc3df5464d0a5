/*
 * Builds the field tables of the trade maintenance request and its reply. The request's table is
 * put together from row groups shared through TradeRows.h, with the message's own rows in between.
 * Its two preset masks need matching care on both sides: they are always written, and they are
 * zeroed before a received frame is read.
 */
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
    using R = OwnRows<M>;
    // FlagsMask and FieldMask travel whatever their value; Flags2Mask only
    // when it is not zero.
    static const CFieldTable table = [] {
        // The rows are collected in a vector because the helpers append to it, and the order of
        // the calls becomes the order of the fields. Members declared in this class use the plain
        // Field functions. Inherited ones go through R, since in C++ a pointer such as &M::Source
        // has the type of the base class that declares the member.
        std::vector<CFieldDef> rows = {
            FieldChar(MsgTags::Action, &M::Action),
        };
        AddRecordHeadRows<M>(rows);
        AddRecordRouteRows<M>(rows);
        rows.insert(rows.end(), {
            FieldDouble(MsgTags::CommAmt, &M::CommAmt),
            R::Char(MsgTags::Source, &M::Source),
            R::Bool(MsgTags::PossDupe, &M::PossDupe).Read(BoolRead::Exactly1),
        });
        AddRecordIdRows<M>(rows);
        // Always() is needed because the defaults equal the presets. Without it a new request
        // would leave out FlagsMask 8388607, and the receiver, which starts from 0, would see no
        // bits set.
        rows.insert(rows.end(), {
            FieldInt(MsgTags::TankIndexRecNo, &M::TankIndexRecNo),
            FieldInt(MsgTags::FlagsMask, &M::FlagsMask).Default(M::DefaultFlagsMask).Always(),
            FieldInt(MsgTags::Flags, &M::Flags),
            FieldInt(MsgTags::FieldMask, &M::FieldMask).Default(M::DefaultFieldMask).Always(),
            R::Double(MsgTags::Discretion, &M::Discretion),
            R::Double(MsgTags::PegDiff, &M::PegDiff),
            FieldString(MsgTags::OriginPid, &M::OriginPid),
            FieldString(MsgTags::OriginHostName, &M::OriginHostName),
            FieldString(MsgTags::OriginIp, &M::OriginIp),
            R::String(MsgTags::CommName, &M::CommName),
            R::Bool(MsgTags::CoverPos, &M::CoverPos),
            R::Int(MsgTags::CoverQty, &M::CoverQty),
            R::String(MsgTags::Station, &M::Station),
            FieldString(MsgTags::Text, &M::Text),
        });
        AddLiquidityRows<M>(rows);
        rows.insert(rows.end(), {
            R::String(MsgTags::BatchId, &M::BatchId),
            R::String(MsgTags::AdvName, &M::AdvName),
            R::String(MsgTags::Acronym, &M::Acronym),
            FieldInt(MsgTags::Flags2Mask, &M::Flags2Mask),
            R::Int(MsgTags::Flags2, &M::Flags2),
            R::String(MsgTags::LocateBroker, &M::LocateBroker),
        });
        AddOptionRows<M>(rows);
        rows.push_back(FieldString(MsgTags::OrderRcvdTime, &M::OrderRcvdTime));
        AddCurrencyRows<M>(rows);
        AddSettlementAndUserRows<M>(rows);
        // The finished rows are moved into the table, which saves copying them.
        return CFieldTable(std::move(rows));
    }();
    return table;
}

void CTradeMaintRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = Acct;
}

// This has to run before the fields are read, or it would wipe masks the frame did carry.
// Flags2Mask needs no such step, as its initial value is 0.
void CTradeMaintRqstMsg::PrepareDecode()
{
    // A mask the frame does not carry sets no bits: the presets of a new
    // request must never survive into a received one.
    FlagsMask = FieldMask = 0;
}

// ---------------------------------------------------------------------------
// CTradeMaintRplyMsg

const CFieldTable& CTradeMaintRplyMsg::Fields()
{
    using M = CTradeMaintRplyMsg;
    // These rows keep the plain defaults: a RecordId of 0 is left out and reads back as the
    // initial 0.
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

