#include "FrontEnd/Messages/TradeMaintMsgs.h"

// ---------------------------------------------------------------------------
// CTradeMaintRqstMsg

const CFieldTable& CTradeMaintRqstMsg::Fields()
{
    using M = CTradeMaintRqstMsg;
    // FlagsMask and FieldMask travel whatever their value; Flags2Mask only
    // when it is not zero.
    static const CFieldTable table = {
        FieldChar(MsgTags::Action, &M::Action),
        FieldString(MsgTags::Acct, &M::Acct),
        FieldInt(MsgTags::SeqNo, &M::SeqNo),
        FieldString(MsgTags::ClOrdId, &M::ClOrdId),
        FieldString(MsgTags::ExecId, &M::ExecId),
        FieldString(MsgTags::ExchClOrdId, &M::ExchClOrdId),
        FieldString(MsgTags::ExchOrderId, &M::ExchOrderId),
        FieldString(MsgTags::ExchOrderId2, &M::ExchOrderId2),
        FieldString(MsgTags::ExchExecId, &M::ExchExecId),
        FieldChar(MsgTags::Side, &M::Side),
        FieldInt(MsgTags::Qty, &M::Qty),
        FieldInt(MsgTags::LvsQty, &M::LvsQty),
        FieldString(MsgTags::Sym, &M::Sym),
        FieldDouble(MsgTags::ExecPrice, &M::ExecPrice),
        FieldDouble(MsgTags::LmtPrice, &M::LmtPrice),
        FieldDouble(MsgTags::StpPrice, &M::StpPrice),
        FieldInt(MsgTags::PriceType, &M::PriceType),
        FieldChar(MsgTags::Tif, &M::Tif),
        FieldInt(MsgTags::TifSeconds, &M::TifSeconds),
        FieldString(MsgTags::ExecInst, &M::ExecInst),
        FieldChar(MsgTags::Dif, &M::Dif),
        FieldChar(MsgTags::AcctType, &M::AcctType),
        FieldString(MsgTags::Dest, &M::Dest),
        FieldString(MsgTags::ExecBroker, &M::ExecBroker),
        FieldString(MsgTags::Giveup, &M::Giveup),
        FieldString(MsgTags::Specialist, &M::Specialist),
        FieldString(MsgTags::Contra, &M::Contra),
        FieldString(MsgTags::OrderTime, &M::OrderTime),
        FieldString(MsgTags::TradeTime, &M::TradeTime),
        FieldString(MsgTags::RecCreateTime, &M::RecCreateTime),
        FieldString(MsgTags::UpdateTime, &M::UpdateTime),
        FieldBool(MsgTags::Marketable, &M::Marketable).Read(BoolRead::Exactly1),
        FieldChar(MsgTags::BillNoBill, &M::BillNoBill),
        FieldDouble(MsgTags::CommRate, &M::CommRate),
        FieldChar(MsgTags::CommType, &M::CommType),
        FieldDouble(MsgTags::CommAmt, &M::CommAmt),
        FieldChar(MsgTags::Source, &M::Source),
        FieldBool(MsgTags::PossDupe, &M::PossDupe).Read(BoolRead::Exactly1),
        FieldInt(MsgTags::OrderRecordId, &M::OrderRecordId),
        FieldInt(MsgTags::RecordId, &M::RecordId),
        FieldBool(MsgTags::Clear, &M::ClearFlag).Default(true).Read(BoolRead::Exactly1),
        FieldBool(MsgTags::EcnFee, &M::EcnFee).Default(true).Read(BoolRead::Exactly1),
        FieldInt(MsgTags::TankIndexRecNo, &M::TankIndexRecNo),
        FieldInt(MsgTags::FlagsMask, &M::FlagsMask).Default(M::DefaultFlagsMask).Always(),
        FieldInt(MsgTags::Flags, &M::Flags),
        FieldInt(MsgTags::FieldMask, &M::FieldMask).Default(M::DefaultFieldMask).Always(),
        FieldDouble(MsgTags::Discretion, &M::Discretion),
        FieldDouble(MsgTags::PegDiff, &M::PegDiff),
        FieldString(MsgTags::OriginPid, &M::OriginPid),
        FieldString(MsgTags::OriginHostName, &M::OriginHostName),
        FieldString(MsgTags::OriginIp, &M::OriginIp),
        FieldString(MsgTags::CommName, &M::CommName),
        FieldBool(MsgTags::CoverPos, &M::CoverPos),
        FieldInt(MsgTags::CoverQty, &M::CoverQty),
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::Text, &M::Text),
        FieldChar(MsgTags::Liquidity, &M::Liquidity),
        FieldString(MsgTags::NativeLiq, &M::NativeLiq),
        FieldString(MsgTags::EcnFlag, &M::EcnFlag),
        FieldDouble(MsgTags::EcnFeeAmt, &M::EcnFeeAmt),
        FieldString(MsgTags::BatchId, &M::BatchId),
        FieldString(MsgTags::AdvName, &M::AdvName),
        FieldString(MsgTags::Acronym, &M::Acronym),
        FieldInt(MsgTags::Flags2Mask, &M::Flags2Mask),
        FieldInt(MsgTags::Flags2, &M::Flags2),
        FieldString(MsgTags::LocateBroker, &M::LocateBroker),
        FieldString(MsgTags::Underlying, &M::Underlying),
        FieldString(MsgTags::Maturity, &M::Maturity),
        FieldDouble(MsgTags::StrikePrice, &M::StrikePrice),
        FieldChar(MsgTags::OpenClose, &M::OpenClose),
        FieldChar(MsgTags::PutCall, &M::PutCall),
        FieldChar(MsgTags::CoverUncover, &M::CoverUncover),
        FieldString(MsgTags::OrderRcvdTime, &M::OrderRcvdTime),
        FieldString(MsgTags::Currency, &M::Currency),
        FieldString(MsgTags::SettCurrency, &M::SettCurrency),
        FieldString(MsgTags::FutSettDate, &M::FutSettDate),
        FieldDouble(MsgTags::SettCurrAmt, &M::SettCurrAmt),
        FieldString(MsgTags::User1, &M::User1),
        FieldString(MsgTags::User2, &M::User2),
        FieldString(MsgTags::User3, &M::User3),
        FieldString(MsgTags::User4, &M::User4),
        FieldString(MsgTags::User5, &M::User5),
    };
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

bool CTradeMaintRplyMsg::QelEncode(CStringA& frame)
{
    return EncodeMessage(frame, *this);
}

bool CTradeMaintRplyMsg::QelDecode(const char*)
{
    return DecodeMessage(*this, {.fromFrameStart = true});
}
