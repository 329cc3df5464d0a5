// Runs of trade rows that the trade entry and message (CTradeUpdateItem,
// CTradeUpdateMsg), the stored trade record (CTradeRecordRplyMsg) and the
// trade maintenance request (CTradeMaintRqstMsg) share: the same tags, in the
// same order and form, on members of the same names. A run holds only rows
// that are alike in every table that uses it; each table puts its own rows
// between the runs.
#pragma once

#include "FrontEnd/Messages/FieldTable.h"

#include <vector>

namespace qel::trade {

// Exchange identifiers, side, quantities, symbol, prices, price type and
// time in force (all four tables).
template <class C> void AddExecutionRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::ExchClOrdId, &C::ExchClOrdId),
        FieldString(MsgTags::ExchOrderId, &C::ExchOrderId),
        FieldString(MsgTags::ExchOrderId2, &C::ExchOrderId2),
        FieldString(MsgTags::ExchExecId, &C::ExchExecId),
        FieldChar(MsgTags::Side, &C::Side),
        FieldInt(MsgTags::Qty, &C::Qty),
        FieldInt(MsgTags::LvsQty, &C::LvsQty),
        FieldString(MsgTags::Sym, &C::Sym),
        FieldDouble(MsgTags::ExecPrice, &C::ExecPrice),
        FieldDouble(MsgTags::LmtPrice, &C::LmtPrice),
        FieldDouble(MsgTags::StpPrice, &C::StpPrice),
        FieldInt(MsgTags::PriceType, &C::PriceType),
        FieldChar(MsgTags::Tif, &C::Tif),
        FieldInt(MsgTags::TifSeconds, &C::TifSeconds),
    });
}

// The trade update's head: station, account, order and execution, routing
// and the three times (entry and message).
template <class C> void AddUpdateHeadRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Station, &C::Station),
        FieldString(MsgTags::Acct, &C::Acct),
        FieldInt(MsgTags::SeqNo, &C::SeqNo),
        FieldString(MsgTags::ClOrdId, &C::ClOrdId),
    });
    AddExecutionRows<C>(rows);
    rows.insert(rows.end(), {
        FieldString(MsgTags::GoodTilDate, &C::GoodTilDate),
        FieldString(MsgTags::ExecInst, &C::ExecInst),
        FieldChar(MsgTags::AcctType, &C::AcctType),
        FieldString(MsgTags::Dest, &C::Dest),
        FieldString(MsgTags::ExecBroker, &C::ExecBroker),
        FieldString(MsgTags::Specialist, &C::Specialist),
        FieldString(MsgTags::Contra, &C::Contra),
        FieldChar(MsgTags::Source, &C::Source),
        FieldBool(MsgTags::PossDupe, &C::PossDupe).Read(BoolRead::Exactly1),
        FieldString(MsgTags::OrderTime, &C::OrderTime),
        FieldString(MsgTags::TradeTime, &C::TradeTime),
        FieldString(MsgTags::UpdateTime, &C::UpdateTime),
    });
}

// The stored record's head: account, order and execution identifiers
// (record reply and maintenance request).
template <class C> void AddRecordHeadRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Acct, &C::Acct),
        FieldInt(MsgTags::SeqNo, &C::SeqNo),
        FieldString(MsgTags::ClOrdId, &C::ClOrdId),
        FieldString(MsgTags::ExecId, &C::ExecId),
    });
    AddExecutionRows<C>(rows);
}

// The stored record's routing, times, billing and commission schedule
// (record reply and maintenance request).
template <class C> void AddRecordRouteRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::ExecInst, &C::ExecInst),
        FieldChar(MsgTags::Dif, &C::Dif),
        FieldChar(MsgTags::AcctType, &C::AcctType),
        FieldString(MsgTags::Dest, &C::Dest),
        FieldString(MsgTags::ExecBroker, &C::ExecBroker),
        FieldString(MsgTags::Giveup, &C::Giveup),
        FieldString(MsgTags::Specialist, &C::Specialist),
        FieldString(MsgTags::Contra, &C::Contra),
        FieldString(MsgTags::OrderTime, &C::OrderTime),
        FieldString(MsgTags::TradeTime, &C::TradeTime),
        FieldString(MsgTags::RecCreateTime, &C::RecCreateTime),
        FieldString(MsgTags::UpdateTime, &C::UpdateTime),
        FieldBool(MsgTags::Marketable, &C::Marketable).Read(BoolRead::Exactly1),
        FieldChar(MsgTags::BillNoBill, &C::BillNoBill),
        FieldDouble(MsgTags::CommRate, &C::CommRate),
        FieldChar(MsgTags::CommType, &C::CommType),
    });
}

// Order and trade record ids and the clearing and fee flags, both true by
// default and sent only when false (all four tables).
template <class C> void AddRecordIdRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldInt(MsgTags::OrderRecordId, &C::OrderRecordId),
        FieldInt(MsgTags::RecordId, &C::RecordId),
        FieldBool(MsgTags::Clear, &C::ClearFlag).Default(true).Read(BoolRead::Exactly1),
        FieldBool(MsgTags::EcnFee, &C::EcnFee).Default(true).Read(BoolRead::Exactly1),
    });
}

// Liquidity and the venue's fee (all four tables).
template <class C> void AddLiquidityRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldChar(MsgTags::Liquidity, &C::Liquidity),
        FieldString(MsgTags::NativeLiq, &C::NativeLiq),
        FieldString(MsgTags::EcnFlag, &C::EcnFlag),
        FieldDouble(MsgTags::EcnFeeAmt, &C::EcnFeeAmt),
    });
}

// The trade update's commission, cover, creator, liquidity, batch, strategy
// and allocation (entry and message).
template <class C> void AddUpdateCommissionRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldDouble(MsgTags::CommRate, &C::CommRate),
        FieldChar(MsgTags::CommType, &C::CommType),
        FieldString(MsgTags::CommName, &C::CommName),
        FieldBool(MsgTags::CoverPos, &C::CoverPos),
        FieldInt(MsgTags::CoverQty, &C::CoverQty),
        FieldString(MsgTags::OrderCreator, &C::OrderCreator),
    });
    AddLiquidityRows<C>(rows);
    rows.insert(rows.end(), {
        FieldString(MsgTags::BatchId, &C::BatchId),
        FieldString(MsgTags::AdvName, &C::AdvName),
        FieldString(MsgTags::Strategy, &C::Strategy),
        FieldInt(MsgTags::AllocId, &C::AllocId),
    });
}

// Acronym, the later flag words and the locate broker (entry, message and
// record reply; the maintenance request sends a mask in between).
template <class C> void AddFlagWordRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Acronym, &C::Acronym),
        FieldInt(MsgTags::Flags2, &C::Flags2),
        FieldInt(MsgTags::TradeFlags3, &C::TradeFlags3),
        FieldInt(MsgTags::TradeFlags4, &C::TradeFlags4),
        FieldString(MsgTags::LocateBroker, &C::LocateBroker),
    });
}

// Option contract: underlying, maturity, strike, open/close, put/call and
// covered (all four tables).
template <class C> void AddOptionRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Underlying, &C::Underlying),
        FieldString(MsgTags::Maturity, &C::Maturity),
        FieldDouble(MsgTags::StrikePrice, &C::StrikePrice),
        FieldChar(MsgTags::OpenClose, &C::OpenClose),
        FieldChar(MsgTags::PutCall, &C::PutCall),
        FieldChar(MsgTags::CoverUncover, &C::CoverUncover),
    });
}

// Trade and settlement currencies and the forward settlement date (all four
// tables).
template <class C> void AddCurrencyRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Currency, &C::Currency),
        FieldString(MsgTags::SettCurrency, &C::SettCurrency),
        FieldString(MsgTags::FutSettDate, &C::FutSettDate),
    });
}

// Settlement amount and the five free texts (all four tables).
template <class C> void AddSettlementAndUserRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldDouble(MsgTags::SettCurrAmt, &C::SettCurrAmt),
        FieldString(MsgTags::User1, &C::User1),
        FieldString(MsgTags::User2, &C::User2),
        FieldString(MsgTags::User3, &C::User3),
        FieldString(MsgTags::User4, &C::User4),
        FieldString(MsgTags::User5, &C::User5),
    });
}

// The contract tail: option, spread, currencies, basket, settlement and free
// texts (entry, message and record reply; the maintenance request sends the
// order's receipt time in place of the spread and no basket).
template <class C> void AddContractRows(std::vector<CFieldDef>& rows)
{
    AddOptionRows<C>(rows);
    rows.push_back(FieldString(MsgTags::SpreadId, &C::SpreadId));
    AddCurrencyRows<C>(rows);
    rows.insert(rows.end(), {
        FieldString(MsgTags::BasketName, &C::BasketName),
        FieldInt(MsgTags::BasketRecordId, &C::BasketRecordId),
    });
    AddSettlementAndUserRows<C>(rows);
}

} // namespace qel::trade
