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
    rows.insert(rows.end(), {
        FieldString(MsgTags::ExchClOrdId, OwnMember<C>(&C::ExchClOrdId)),
        FieldString(MsgTags::ExchOrderId, OwnMember<C>(&C::ExchOrderId)),
        FieldString(MsgTags::ExchOrderId2, OwnMember<C>(&C::ExchOrderId2)),
        FieldString(MsgTags::ExchExecId, OwnMember<C>(&C::ExchExecId)),
        FieldChar(MsgTags::Side, OwnMember<C>(&C::Side)),
        FieldInt(MsgTags::Qty, OwnMember<C>(&C::Qty)),
        FieldInt(MsgTags::LvsQty, OwnMember<C>(&C::LvsQty)),
        FieldString(MsgTags::Sym, OwnMember<C>(&C::Sym)),
        FieldDouble(MsgTags::ExecPrice, OwnMember<C>(&C::ExecPrice)),
        FieldDouble(MsgTags::LmtPrice, OwnMember<C>(&C::LmtPrice)),
        FieldDouble(MsgTags::StpPrice, OwnMember<C>(&C::StpPrice)),
        FieldInt(MsgTags::PriceType, OwnMember<C>(&C::PriceType)),
        FieldChar(MsgTags::Tif, OwnMember<C>(&C::Tif)),
        FieldInt(MsgTags::TifSeconds, OwnMember<C>(&C::TifSeconds)),
    });
}

// The trade update's head: station, account, order and execution, routing
// and the three times (entry and message).
template <class C> void AddUpdateHeadRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Station, OwnMember<C>(&C::Station)),
        FieldString(MsgTags::Acct, OwnMember<C>(&C::Acct)),
        FieldInt(MsgTags::SeqNo, OwnMember<C>(&C::SeqNo)),
        FieldString(MsgTags::ClOrdId, OwnMember<C>(&C::ClOrdId)),
    });
    AddExecutionRows<C>(rows);
    rows.insert(rows.end(), {
        FieldString(MsgTags::GoodTilDate, OwnMember<C>(&C::GoodTilDate)),
        FieldString(MsgTags::ExecInst, OwnMember<C>(&C::ExecInst)),
        FieldChar(MsgTags::AcctType, OwnMember<C>(&C::AcctType)),
        FieldString(MsgTags::Dest, OwnMember<C>(&C::Dest)),
        FieldString(MsgTags::ExecBroker, OwnMember<C>(&C::ExecBroker)),
        FieldString(MsgTags::Specialist, OwnMember<C>(&C::Specialist)),
        FieldString(MsgTags::Contra, OwnMember<C>(&C::Contra)),
        FieldChar(MsgTags::Source, OwnMember<C>(&C::Source)),
        FieldBool(MsgTags::PossDupe, OwnMember<C>(&C::PossDupe)).Read(BoolRead::Exactly1),
        FieldString(MsgTags::OrderTime, OwnMember<C>(&C::OrderTime)),
        FieldString(MsgTags::TradeTime, OwnMember<C>(&C::TradeTime)),
        FieldString(MsgTags::UpdateTime, OwnMember<C>(&C::UpdateTime)),
    });
}

// The stored record's head: account, order and execution identifiers
// (record reply and maintenance request).
template <class C> void AddRecordHeadRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Acct, OwnMember<C>(&C::Acct)),
        FieldInt(MsgTags::SeqNo, OwnMember<C>(&C::SeqNo)),
        FieldString(MsgTags::ClOrdId, OwnMember<C>(&C::ClOrdId)),
        FieldString(MsgTags::ExecId, OwnMember<C>(&C::ExecId)),
    });
    AddExecutionRows<C>(rows);
}

// The stored record's routing, times, billing and commission schedule
// (record reply and maintenance request).
template <class C> void AddRecordRouteRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::ExecInst, OwnMember<C>(&C::ExecInst)),
        FieldChar(MsgTags::Dif, OwnMember<C>(&C::Dif)),
        FieldChar(MsgTags::AcctType, OwnMember<C>(&C::AcctType)),
        FieldString(MsgTags::Dest, OwnMember<C>(&C::Dest)),
        FieldString(MsgTags::ExecBroker, OwnMember<C>(&C::ExecBroker)),
        FieldString(MsgTags::Giveup, OwnMember<C>(&C::Giveup)),
        FieldString(MsgTags::Specialist, OwnMember<C>(&C::Specialist)),
        FieldString(MsgTags::Contra, OwnMember<C>(&C::Contra)),
        FieldString(MsgTags::OrderTime, OwnMember<C>(&C::OrderTime)),
        FieldString(MsgTags::TradeTime, OwnMember<C>(&C::TradeTime)),
        FieldString(MsgTags::RecCreateTime, OwnMember<C>(&C::RecCreateTime)),
        FieldString(MsgTags::UpdateTime, OwnMember<C>(&C::UpdateTime)),
        FieldBool(MsgTags::Marketable, OwnMember<C>(&C::Marketable)).Read(BoolRead::Exactly1),
        FieldChar(MsgTags::BillNoBill, OwnMember<C>(&C::BillNoBill)),
        FieldDouble(MsgTags::CommRate, OwnMember<C>(&C::CommRate)),
        FieldChar(MsgTags::CommType, OwnMember<C>(&C::CommType)),
    });
}

// Order and trade record ids and the clearing and fee flags, both true by
// default and sent only when false (all four tables).
template <class C> void AddRecordIdRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldInt(MsgTags::OrderRecordId, OwnMember<C>(&C::OrderRecordId)),
        FieldInt(MsgTags::RecordId, OwnMember<C>(&C::RecordId)),
        FieldBool(MsgTags::Clear, OwnMember<C>(&C::ClearFlag)).Default(true).Read(BoolRead::Exactly1),
        FieldBool(MsgTags::EcnFee, OwnMember<C>(&C::EcnFee)).Default(true).Read(BoolRead::Exactly1),
    });
}

// Liquidity and the venue's fee (all four tables).
template <class C> void AddLiquidityRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldChar(MsgTags::Liquidity, OwnMember<C>(&C::Liquidity)),
        FieldString(MsgTags::NativeLiq, OwnMember<C>(&C::NativeLiq)),
        FieldString(MsgTags::EcnFlag, OwnMember<C>(&C::EcnFlag)),
        FieldDouble(MsgTags::EcnFeeAmt, OwnMember<C>(&C::EcnFeeAmt)),
    });
}

// The trade update's commission, cover, creator, liquidity, batch, strategy
// and allocation (entry and message).
template <class C> void AddUpdateCommissionRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldDouble(MsgTags::CommRate, OwnMember<C>(&C::CommRate)),
        FieldChar(MsgTags::CommType, OwnMember<C>(&C::CommType)),
        FieldString(MsgTags::CommName, OwnMember<C>(&C::CommName)),
        FieldBool(MsgTags::CoverPos, OwnMember<C>(&C::CoverPos)),
        FieldInt(MsgTags::CoverQty, OwnMember<C>(&C::CoverQty)),
        FieldString(MsgTags::OrderCreator, OwnMember<C>(&C::OrderCreator)),
    });
    AddLiquidityRows<C>(rows);
    rows.insert(rows.end(), {
        FieldString(MsgTags::BatchId, OwnMember<C>(&C::BatchId)),
        FieldString(MsgTags::AdvName, OwnMember<C>(&C::AdvName)),
        FieldString(MsgTags::Strategy, OwnMember<C>(&C::Strategy)),
        FieldInt(MsgTags::AllocId, OwnMember<C>(&C::AllocId)),
    });
}

// Acronym, the later flag words and the locate broker (entry, message and
// record reply; the maintenance request sends a mask in between).
template <class C> void AddFlagWordRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Acronym, OwnMember<C>(&C::Acronym)),
        FieldInt(MsgTags::Flags2, OwnMember<C>(&C::Flags2)),
        FieldInt(MsgTags::TradeFlags3, OwnMember<C>(&C::TradeFlags3)),
        FieldInt(MsgTags::TradeFlags4, OwnMember<C>(&C::TradeFlags4)),
        FieldString(MsgTags::LocateBroker, OwnMember<C>(&C::LocateBroker)),
    });
}

// Settlement amount and the five free texts (all four tables).
template <class C> void AddSettlementAndUserRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldDouble(MsgTags::SettCurrAmt, OwnMember<C>(&C::SettCurrAmt)),
        FieldString(MsgTags::User1, OwnMember<C>(&C::User1)),
        FieldString(MsgTags::User2, OwnMember<C>(&C::User2)),
        FieldString(MsgTags::User3, OwnMember<C>(&C::User3)),
        FieldString(MsgTags::User4, OwnMember<C>(&C::User4)),
        FieldString(MsgTags::User5, OwnMember<C>(&C::User5)),
    });
}

// The contract tail: option, spread, currencies, basket, settlement and free
// texts (entry, message and record reply; the maintenance request sends the
// order's receipt time in place of the spread and no basket).
template <class C> void AddContractRows(std::vector<CFieldDef>& rows)
{
    AddOptionRows<C>(rows);
    rows.push_back(FieldString(MsgTags::SpreadId, OwnMember<C>(&C::SpreadId)));
    AddCurrencyRows<C>(rows);
    rows.insert(rows.end(), {
        FieldString(MsgTags::BasketName, OwnMember<C>(&C::BasketName)),
        FieldInt(MsgTags::BasketRecordId, OwnMember<C>(&C::BasketRecordId)),
    });
    AddSettlementAndUserRows<C>(rows);
}

} // namespace qel::trade
