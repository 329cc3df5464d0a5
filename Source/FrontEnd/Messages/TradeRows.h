// Runs of trade rows that the trade entry and message (CTradeUpdateItem,
// CTradeUpdateMsg), the stored trade record (CTradeRecordRplyMsg) and the
// trade maintenance request (CTradeMaintRqstMsg) share: the same tags, in the
// same order and form, on members of the same names. A run holds only rows
// that are alike in every table that uses it; each table puts its own rows
// between the runs. The classes hold their common members in CTradeFields and
// the structs derived from it, so every row names its member through
// OwnMember.
#pragma once

#include "FrontEnd/Messages/FieldTable.h"
#include "FrontEnd/Messages/InstrumentRows.h"

#include <vector>

// The members every trade class here holds alike: the trade entry and
// message, the stored record and the maintenance request.
struct CTradeFields {
    CStringA Station;
    CStringA Acct;
    int SeqNo = 0;
    CStringA ClOrdId;
    CStringA ExchClOrdId;
    CStringA ExchOrderId;
    CStringA ExchOrderId2;
    CStringA ExchExecId;
    char Side = 0;
    int Qty = 0;
    int LvsQty = 0;
    CStringA Sym;
    double ExecPrice = 0;
    double LmtPrice = 0;
    double StpPrice = 0;
    int PriceType = 0;
    char Tif = 0;
    int TifSeconds = 0;
    CStringA ExecInst;
    char AcctType = 0;
    CStringA Dest;
    CStringA ExecBroker;
    CStringA Specialist;
    CStringA Contra;
    char Source = 0;
    bool PossDupe = false;
    CStringA OrderTime;
    CStringA TradeTime;
    CStringA UpdateTime;
    int OrderRecordId = 0;
    int RecordId = 0;
    bool ClearFlag = true; // tag 206 `Clear`
    bool EcnFee = true;
    char BillNoBill = 0;
    double Discretion = 0;
    double PegDiff = 0;
    double CommRate = 0;
    char CommType = 0;
    CStringA CommName;
    bool CoverPos = false;
    int CoverQty = 0;
    char Liquidity = 0;
    CStringA NativeLiq;
    CStringA EcnFlag;
    double EcnFeeAmt = 0;
    CStringA BatchId;
    CStringA AdvName;
    CStringA Acronym;
    int Flags2 = 0;
    CStringA LocateBroker;
    CStringA Giveup;
    CStringA Underlying;
    CStringA Maturity;
    double StrikePrice = 0;
    char OpenClose = 0;
    char PutCall = 0;
    char CoverUncover = 0;
    CStringA Currency;
    CStringA SettCurrency;
    CStringA FutSettDate;
    double SettCurrAmt = 0;
    CStringA User1;
    CStringA User2;
    CStringA User3;
    CStringA User4;
    CStringA User5;
};

// The further members the stored record and the maintenance request hold
// alike.
struct CTradeRecordFields : CTradeFields {
    CStringA ExecId;
    char Dif = 0;
    CStringA RecCreateTime;
    bool Marketable = false;
};

namespace qel::trade {

using qel::instrument::AddCurrencyRows;
using qel::instrument::AddOptionRows;

// Exchange identifiers, side, quantities, symbol, prices, price type and
// time in force (all four tables).
template <class C> void AddExecutionRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::ExchClOrdId, &C::ExchClOrdId),
        R::String(MsgTags::ExchOrderId, &C::ExchOrderId),
        R::String(MsgTags::ExchOrderId2, &C::ExchOrderId2),
        R::String(MsgTags::ExchExecId, &C::ExchExecId),
        R::Char(MsgTags::Side, &C::Side),
        R::Int(MsgTags::Qty, &C::Qty),
        R::Int(MsgTags::LvsQty, &C::LvsQty),
        R::String(MsgTags::Sym, &C::Sym),
        R::Double(MsgTags::ExecPrice, &C::ExecPrice),
        R::Double(MsgTags::LmtPrice, &C::LmtPrice),
        R::Double(MsgTags::StpPrice, &C::StpPrice),
        R::Int(MsgTags::PriceType, &C::PriceType),
        R::Char(MsgTags::Tif, &C::Tif),
        R::Int(MsgTags::TifSeconds, &C::TifSeconds),
    });
}

// The trade update's head: station, account, order and execution, routing
// and the three times (entry and message).
template <class C> void AddUpdateHeadRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::Station, &C::Station),
        R::String(MsgTags::Acct, &C::Acct),
        R::Int(MsgTags::SeqNo, &C::SeqNo),
        R::String(MsgTags::ClOrdId, &C::ClOrdId),
    });
    AddExecutionRows<C>(rows);
    rows.insert(rows.end(), {
        R::String(MsgTags::GoodTilDate, &C::GoodTilDate),
        R::String(MsgTags::ExecInst, &C::ExecInst),
        R::Char(MsgTags::AcctType, &C::AcctType),
        R::String(MsgTags::Dest, &C::Dest),
        R::String(MsgTags::ExecBroker, &C::ExecBroker),
        R::String(MsgTags::Specialist, &C::Specialist),
        R::String(MsgTags::Contra, &C::Contra),
        R::Char(MsgTags::Source, &C::Source),
        R::Bool(MsgTags::PossDupe, &C::PossDupe).Read(BoolRead::Exactly1),
        R::String(MsgTags::OrderTime, &C::OrderTime),
        R::String(MsgTags::TradeTime, &C::TradeTime),
        R::String(MsgTags::UpdateTime, &C::UpdateTime),
    });
}

// The stored record's head: account, order and execution identifiers
// (record reply and maintenance request).
template <class C> void AddRecordHeadRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::Acct, &C::Acct),
        R::Int(MsgTags::SeqNo, &C::SeqNo),
        R::String(MsgTags::ClOrdId, &C::ClOrdId),
        R::String(MsgTags::ExecId, &C::ExecId),
    });
    AddExecutionRows<C>(rows);
}

// The stored record's routing, times, billing and commission schedule
// (record reply and maintenance request).
template <class C> void AddRecordRouteRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::ExecInst, &C::ExecInst),
        R::Char(MsgTags::Dif, &C::Dif),
        R::Char(MsgTags::AcctType, &C::AcctType),
        R::String(MsgTags::Dest, &C::Dest),
        R::String(MsgTags::ExecBroker, &C::ExecBroker),
        R::String(MsgTags::Giveup, &C::Giveup),
        R::String(MsgTags::Specialist, &C::Specialist),
        R::String(MsgTags::Contra, &C::Contra),
        R::String(MsgTags::OrderTime, &C::OrderTime),
        R::String(MsgTags::TradeTime, &C::TradeTime),
        R::String(MsgTags::RecCreateTime, &C::RecCreateTime),
        R::String(MsgTags::UpdateTime, &C::UpdateTime),
        R::Bool(MsgTags::Marketable, &C::Marketable).Read(BoolRead::Exactly1),
        R::Char(MsgTags::BillNoBill, &C::BillNoBill),
        R::Double(MsgTags::CommRate, &C::CommRate),
        R::Char(MsgTags::CommType, &C::CommType),
    });
}

// Order and trade record ids and the clearing and fee flags, both true by
// default and sent only when false (all four tables).
template <class C> void AddRecordIdRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::Int(MsgTags::OrderRecordId, &C::OrderRecordId),
        R::Int(MsgTags::RecordId, &C::RecordId),
        R::Bool(MsgTags::Clear, &C::ClearFlag).Default(true).Read(BoolRead::Exactly1),
        R::Bool(MsgTags::EcnFee, &C::EcnFee).Default(true).Read(BoolRead::Exactly1),
    });
}

// Liquidity and the venue's fee (all four tables).
template <class C> void AddLiquidityRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::Char(MsgTags::Liquidity, &C::Liquidity),
        R::String(MsgTags::NativeLiq, &C::NativeLiq),
        R::String(MsgTags::EcnFlag, &C::EcnFlag),
        R::Double(MsgTags::EcnFeeAmt, &C::EcnFeeAmt),
    });
}

// The trade update's commission, cover, creator, liquidity, batch, strategy
// and allocation (entry and message).
template <class C> void AddUpdateCommissionRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::Double(MsgTags::CommRate, &C::CommRate),
        R::Char(MsgTags::CommType, &C::CommType),
        R::String(MsgTags::CommName, &C::CommName),
        R::Bool(MsgTags::CoverPos, &C::CoverPos),
        R::Int(MsgTags::CoverQty, &C::CoverQty),
        R::String(MsgTags::OrderCreator, &C::OrderCreator),
    });
    AddLiquidityRows<C>(rows);
    rows.insert(rows.end(), {
        R::String(MsgTags::BatchId, &C::BatchId),
        R::String(MsgTags::AdvName, &C::AdvName),
        R::String(MsgTags::Strategy, &C::Strategy),
        R::Int(MsgTags::AllocId, &C::AllocId),
    });
}

// Acronym, the later flag words and the locate broker (entry, message and
// record reply; the maintenance request sends a mask in between).
template <class C> void AddFlagWordRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::Acronym, &C::Acronym),
        R::Int(MsgTags::Flags2, &C::Flags2),
        R::Int(MsgTags::TradeFlags3, &C::TradeFlags3),
        R::Int(MsgTags::TradeFlags4, &C::TradeFlags4),
        R::String(MsgTags::LocateBroker, &C::LocateBroker),
    });
}

// Settlement amount and the five free texts (all four tables).
template <class C> void AddSettlementAndUserRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::Double(MsgTags::SettCurrAmt, &C::SettCurrAmt),
        R::String(MsgTags::User1, &C::User1),
        R::String(MsgTags::User2, &C::User2),
        R::String(MsgTags::User3, &C::User3),
        R::String(MsgTags::User4, &C::User4),
        R::String(MsgTags::User5, &C::User5),
    });
}

// The contract tail: option, spread, currencies, basket, settlement and free
// texts (entry, message and record reply; the maintenance request sends the
// order's receipt time in place of the spread and no basket).
template <class C> void AddContractRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    AddOptionRows<C>(rows);
    rows.push_back(R::String(MsgTags::SpreadId, &C::SpreadId));
    AddCurrencyRows<C>(rows);
    rows.insert(rows.end(), {
        R::String(MsgTags::BasketName, &C::BasketName),
        R::Int(MsgTags::BasketRecordId, &C::BasketRecordId),
    });
    AddSettlementAndUserRows<C>(rows);
}

} // namespace qel::trade
