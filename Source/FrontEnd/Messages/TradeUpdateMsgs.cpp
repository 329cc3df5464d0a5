#include "FrontEnd/Messages/TradeUpdateMsgs.h"

// ---------------------------------------------------------------------------
// CTradeUpdateItem

const CFieldTable& CTradeUpdateItem::Fields()
{
    using M = CTradeUpdateItem;
    static const CFieldTable table = {
        // The message carries the instrument in its routing part; the item
        // carries it itself, left out for equities and for no code at all.
        FieldCustom<M>(MsgTags::Instrument, {+[](const M& m, CFieldWriter& w) {
                                                 if (m.Instrument != 'E' && m.Instrument != '\0')
                                                     w.Char(MsgTags::Instrument, m.Instrument);
                                                 return true;
                                             },
                                             +[](M& m, CFieldCursor& in) {
                                                 m.Instrument = in.Value()[0];
                                                 return true;
                                             },
                                             +[](M& m) { m.Instrument = 'E'; }}),
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::Acct, &M::Acct),
        FieldInt(MsgTags::SeqNo, &M::SeqNo),
        FieldString(MsgTags::ClOrdId, &M::ClOrdId),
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
        FieldString(MsgTags::GoodTilDate, &M::GoodTilDate),
        FieldString(MsgTags::ExecInst, &M::ExecInst),
        FieldChar(MsgTags::AcctType, &M::AcctType),
        FieldString(MsgTags::Dest, &M::Dest),
        FieldString(MsgTags::ExecBroker, &M::ExecBroker),
        FieldString(MsgTags::Specialist, &M::Specialist),
        FieldString(MsgTags::Contra, &M::Contra),
        FieldChar(MsgTags::Source, &M::Source),
        FieldBool(MsgTags::PossDupe, &M::PossDupe).Read(BoolRead::Exactly1),
        FieldString(MsgTags::OrderTime, &M::OrderTime),
        FieldString(MsgTags::TradeTime, &M::TradeTime),
        FieldString(MsgTags::UpdateTime, &M::UpdateTime),
        FieldInt(MsgTags::OrderRecordId, &M::OrderRecordId),
        FieldInt(MsgTags::RecordId, &M::RecordId),
        FieldBool(MsgTags::Clear, &M::ClearFlag).Default(true).Read(BoolRead::Exactly1),
        FieldBool(MsgTags::EcnFee, &M::EcnFee).Default(true).Read(BoolRead::Exactly1),
        FieldChar(MsgTags::BillNoBill, &M::BillNoBill),
        FieldInt(MsgTags::TradeFlags, &M::TradeFlags),
        FieldDouble(MsgTags::Discretion, &M::Discretion),
        FieldDouble(MsgTags::PegDiff, &M::PegDiff),
        FieldDouble(MsgTags::CommRate, &M::CommRate),
        FieldChar(MsgTags::CommType, &M::CommType),
        FieldString(MsgTags::CommName, &M::CommName),
        FieldBool(MsgTags::CoverPos, &M::CoverPos),
        FieldInt(MsgTags::CoverQty, &M::CoverQty),
        FieldString(MsgTags::OrderCreator, &M::OrderCreator),
        FieldChar(MsgTags::Liquidity, &M::Liquidity),
        FieldString(MsgTags::NativeLiq, &M::NativeLiq),
        FieldString(MsgTags::EcnFlag, &M::EcnFlag),
        FieldDouble(MsgTags::EcnFeeAmt, &M::EcnFeeAmt),
        FieldString(MsgTags::BatchId, &M::BatchId),
        FieldString(MsgTags::AdvName, &M::AdvName),
        FieldString(MsgTags::Strategy, &M::Strategy),
        FieldInt(MsgTags::AllocId, &M::AllocId),
        FieldString(MsgTags::Acronym, &M::Acronym),
        FieldInt(MsgTags::Flags2, &M::Flags2),
        FieldInt(MsgTags::TradeFlags3, &M::TradeFlags3),
        FieldInt(MsgTags::TradeFlags4, &M::TradeFlags4),
        FieldString(MsgTags::LocateBroker, &M::LocateBroker),
        FieldString(MsgTags::Giveup, &M::Giveup),
        FieldString(MsgTags::Underlying, &M::Underlying),
        FieldString(MsgTags::Maturity, &M::Maturity),
        FieldDouble(MsgTags::StrikePrice, &M::StrikePrice),
        FieldChar(MsgTags::OpenClose, &M::OpenClose),
        FieldChar(MsgTags::PutCall, &M::PutCall),
        FieldChar(MsgTags::CoverUncover, &M::CoverUncover),
        FieldString(MsgTags::SpreadId, &M::SpreadId),
        FieldString(MsgTags::Currency, &M::Currency),
        FieldString(MsgTags::SettCurrency, &M::SettCurrency),
        FieldString(MsgTags::FutSettDate, &M::FutSettDate),
        FieldString(MsgTags::BasketName, &M::BasketName),
        FieldInt(MsgTags::BasketRecordId, &M::BasketRecordId),
        FieldDouble(MsgTags::SettCurrAmt, &M::SettCurrAmt),
        FieldString(MsgTags::User1, &M::User1),
        FieldString(MsgTags::User2, &M::User2),
        FieldString(MsgTags::User3, &M::User3),
        FieldString(MsgTags::User4, &M::User4),
        FieldString(MsgTags::User5, &M::User5),
        FieldString(MsgTags::LastMkt, &M::LastMkt),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CTradeUpdateMsg

const CFieldTable& CTradeUpdateMsg::Fields()
{
    using M = CTradeUpdateMsg;
    static const CFieldTable table = {
        FieldChar(MsgTags::Action, &M::Action).Default('C').OmitWhen(0),
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::Acct, &M::Acct),
        FieldInt(MsgTags::SeqNo, &M::SeqNo),
        FieldString(MsgTags::ClOrdId, &M::ClOrdId),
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
        FieldString(MsgTags::GoodTilDate, &M::GoodTilDate),
        FieldString(MsgTags::ExecInst, &M::ExecInst),
        FieldChar(MsgTags::AcctType, &M::AcctType),
        FieldString(MsgTags::Dest, &M::Dest),
        FieldString(MsgTags::ExecBroker, &M::ExecBroker),
        FieldString(MsgTags::Specialist, &M::Specialist),
        FieldString(MsgTags::Contra, &M::Contra),
        FieldChar(MsgTags::Source, &M::Source),
        FieldBool(MsgTags::PossDupe, &M::PossDupe).Read(BoolRead::Exactly1),
        FieldString(MsgTags::OrderTime, &M::OrderTime),
        FieldString(MsgTags::TradeTime, &M::TradeTime),
        FieldString(MsgTags::UpdateTime, &M::UpdateTime),
        FieldString(MsgTags::LogMsg, &M::LogMsg),
        FieldInt(MsgTags::LogRecordId, &M::LogRecordId),
        FieldInt(MsgTags::OrderRecordId, &M::OrderRecordId),
        FieldInt(MsgTags::RecordId, &M::RecordId),
        FieldBool(MsgTags::Clear, &M::ClearFlag).Default(true).Read(BoolRead::Exactly1),
        FieldBool(MsgTags::EcnFee, &M::EcnFee).Default(true).Read(BoolRead::Exactly1),
        FieldInt(MsgTags::DbsNo, &M::DbsNo),
        FieldChar(MsgTags::BillNoBill, &M::BillNoBill),
        FieldChar(MsgTags::Type, &M::Type),
        FieldChar(MsgTags::SubType, &M::SubType),
        FieldInt(MsgTags::Flags, &M::Flags),
        FieldInt(MsgTags::TradeFlags, &M::TradeFlags),
        FieldDouble(MsgTags::Discretion, &M::Discretion),
        FieldDouble(MsgTags::PegDiff, &M::PegDiff),
        FieldString(MsgTags::OriginPid, &M::OriginPid),
        FieldString(MsgTags::OriginHostName, &M::OriginHostName),
        FieldString(MsgTags::OriginIp, &M::OriginIp),
        FieldDouble(MsgTags::CommRate, &M::CommRate),
        FieldChar(MsgTags::CommType, &M::CommType),
        FieldString(MsgTags::CommName, &M::CommName),
        FieldBool(MsgTags::CoverPos, &M::CoverPos),
        FieldInt(MsgTags::CoverQty, &M::CoverQty),
        FieldString(MsgTags::OrderCreator, &M::OrderCreator),
        FieldChar(MsgTags::Liquidity, &M::Liquidity),
        FieldString(MsgTags::NativeLiq, &M::NativeLiq),
        FieldString(MsgTags::EcnFlag, &M::EcnFlag),
        FieldDouble(MsgTags::EcnFeeAmt, &M::EcnFeeAmt),
        FieldString(MsgTags::BatchId, &M::BatchId),
        FieldString(MsgTags::AdvName, &M::AdvName),
        FieldString(MsgTags::Strategy, &M::Strategy),
        FieldInt(MsgTags::AllocId, &M::AllocId),
        FieldString(MsgTags::AcctUser1, &M::AcctUser1),
        FieldString(MsgTags::AcctUser2, &M::AcctUser2),
        FieldString(MsgTags::AcctUser3, &M::AcctUser3),
        FieldString(MsgTags::AcctUser4, &M::AcctUser4),
        FieldString(MsgTags::AcctUser5, &M::AcctUser5),
        FieldString(MsgTags::Acronym, &M::Acronym),
        FieldInt(MsgTags::Flags2, &M::Flags2),
        FieldInt(MsgTags::TradeFlags3, &M::TradeFlags3),
        FieldInt(MsgTags::TradeFlags4, &M::TradeFlags4),
        FieldString(MsgTags::LocateBroker, &M::LocateBroker),
        FieldString(MsgTags::Giveup, &M::Giveup),
        FieldString(MsgTags::Underlying, &M::Underlying),
        FieldString(MsgTags::Maturity, &M::Maturity),
        FieldDouble(MsgTags::StrikePrice, &M::StrikePrice),
        FieldChar(MsgTags::OpenClose, &M::OpenClose),
        FieldChar(MsgTags::PutCall, &M::PutCall),
        FieldChar(MsgTags::CoverUncover, &M::CoverUncover),
        FieldString(MsgTags::SpreadId, &M::SpreadId),
        FieldString(MsgTags::Currency, &M::Currency),
        FieldString(MsgTags::SettCurrency, &M::SettCurrency),
        FieldString(MsgTags::FutSettDate, &M::FutSettDate),
        FieldString(MsgTags::BasketName, &M::BasketName),
        FieldInt(MsgTags::BasketRecordId, &M::BasketRecordId),
        FieldDouble(MsgTags::SettCurrAmt, &M::SettCurrAmt),
        FieldString(MsgTags::User1, &M::User1),
        FieldString(MsgTags::User2, &M::User2),
        FieldString(MsgTags::User3, &M::User3),
        FieldString(MsgTags::User4, &M::User4),
        FieldString(MsgTags::User5, &M::User5),
        FieldString(MsgTags::LastMkt, &M::LastMkt),
        FieldInt(MsgTags::SharesBot, &M::SharesBot),
        FieldInt(MsgTags::SharesSld, &M::SharesSld),
    };
    return table;
}

bool CTradeUpdateMsg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = Acct;
    return EncodeMessage(frame, *this);
}

bool CTradeUpdateMsg::QelDecode(const char*)
{
    // From the header on: the routing part's 239 lands in the trade's own
    // DbsNo as well, and a 239 of the trade part, which comes later, wins.
    return DecodeMessage(*this, {.fromFrameStart = true});
}
