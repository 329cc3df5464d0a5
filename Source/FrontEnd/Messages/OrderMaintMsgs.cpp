#include "FrontEnd/Messages/OrderMaintMsgs.h"

// ---------------------------------------------------------------------------
// COrderMaintRqstMsg

const CFieldTable& COrderMaintRqstMsg::Fields()
{
    using M = COrderMaintRqstMsg;
    // The five masks travel whatever their value ("537=0~" included), so the
    // server never mistakes a mask left out for one with no bits.
    static const CFieldTable table = {
        FieldChar(MsgTags::Action, &M::Action),
        FieldString(MsgTags::Acct, &M::Acct),
        FieldInt(MsgTags::SeqNo, &M::SeqNo),
        FieldString(MsgTags::ClOrdId, &M::ClOrdId),
        FieldString(MsgTags::ExchClOrdId, &M::ExchClOrdId),
        FieldString(MsgTags::ExchOrderId, &M::ExchOrderId),
        FieldString(MsgTags::ExchOrderId2, &M::ExchOrderId2),
        FieldChar(MsgTags::Side, &M::Side),
        FieldString(MsgTags::Sym, &M::Sym),
        FieldChar(MsgTags::ListingExch, &M::ListingExch),
        FieldString(MsgTags::Dest, &M::Dest),
        FieldString(MsgTags::ExecBroker, &M::ExecBroker),
        FieldString(MsgTags::Giveup, &M::Giveup),
        FieldDouble(MsgTags::UrStpdPrice, &M::UrStpdPrice),
        FieldInt(MsgTags::CumExecQty, &M::CumExecQty),
        FieldDouble(MsgTags::AvgExecPrice, &M::AvgExecPrice).Form(Precision::G15),
        FieldString(MsgTags::RecCreateTime, &M::RecCreateTime),
        FieldString(MsgTags::ReplaceTime, &M::ReplaceTime),
        FieldString(MsgTags::UpdateTime, &M::UpdateTime),
        FieldInt(MsgTags::Status, &M::Status),
        FieldBool(MsgTags::Open, &M::Open).Read(BoolRead::Exactly1),
        FieldInt(MsgTags::Qty, &M::Qty),
        FieldInt(MsgTags::MinQty, &M::MinQty),
        FieldInt(MsgTags::LvsQty, &M::LvsQty),
        FieldInt(MsgTags::OrigLvsQty, &M::OrigLvsQty),
        FieldInt(MsgTags::Display, &M::Display),
        FieldInt(MsgTags::RefreshQty, &M::RefreshQty),
        FieldDouble(MsgTags::LmtPrice, &M::LmtPrice),
        FieldDouble(MsgTags::StpPrice, &M::StpPrice),
        FieldInt(MsgTags::PriceType, &M::PriceType),
        FieldChar(MsgTags::Tif, &M::Tif),
        FieldInt(MsgTags::TifSeconds, &M::TifSeconds),
        FieldString(MsgTags::ExecInst, &M::ExecInst),
        FieldChar(MsgTags::AcctType, &M::AcctType),
        FieldString(MsgTags::OrderDate, &M::OrderDate),
        FieldString(MsgTags::OrderTime, &M::OrderTime),
        FieldInt(MsgTags::RecordId, &M::RecordId),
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
        FieldString(MsgTags::OriginPid, &M::OriginPid),
        FieldString(MsgTags::OriginHostName, &M::OriginHostName),
        FieldString(MsgTags::OriginIp, &M::OriginIp),
        FieldString(MsgTags::CommName, &M::CommName),
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::User, &M::User),
        FieldDouble(MsgTags::TrailAmt, &M::TrailAmt),
        FieldDouble(MsgTags::TrailInc, &M::TrailInc),
        FieldInt(MsgTags::TrailId, &M::TrailId),
        FieldString(MsgTags::LocateBroker, &M::LocateBroker),
        FieldString(MsgTags::OrderRcvdTime, &M::OrderRcvdTime),
        FieldString(MsgTags::SettlementDate, &M::SettlementDate),
    };
    return table;
}

bool COrderMaintRqstMsg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = Acct;
    return EncodeMessage(frame, *this);
}

bool COrderMaintRqstMsg::QelDecode(const char*)
{
    // A mask the frame does not carry sets no bits: the presets of a new
    // request must never survive into a received one.
    FlagsMask = Flags2Mask = Flags3Mask = Flags4Mask = FieldMask = 0;
    return DecodeMessage(*this, {.fromFrameStart = true});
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

bool COrderMaintRplyMsg::QelEncode(CStringA& frame)
{
    return EncodeMessage(frame, *this);
}

bool COrderMaintRplyMsg::QelDecode(const char*)
{
    return DecodeMessage(*this, {.fromFrameStart = true});
}
