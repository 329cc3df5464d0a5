// Runs of order field rows that the order, its legs, the order updates, the
// order record, its maintenance request and the execution report share: the
// same tags, in the same order and form, on members of the same names. Each
// table puts its own rows between the runs; where one class differs in a
// single row, the run ends there. Members that several classes declare
// alike are held in the groups below.
#pragma once

#include "FrontEnd/Messages/FieldTable.h"
#include "FrontEnd/Messages/InstrumentRows.h"

#include <vector>

// Member groups that several order classes hold with the same names, types
// and defaults; a class takes them as bases, and the runs below write them
// (OwnMember makes a group's member a row of the class).

// The order's ids and side (AddOrderIdRows).
struct COrderIdFields {
    CStringA Acct;
    int SeqNo = 0;
    CStringA ClOrdId;
    CStringA ExchClOrdId;
    CStringA ExchOrderId;
    CStringA ExchOrderId2;
    char Side = 0;
};

// The stored order record from the ids to the record id, as the record reply
// and the maintenance request hold it (AddOrderIdRows, then AddStoredOrderRows).
struct COrderRecordFields : COrderIdFields {
    CStringA Sym;
    char ListingExch = 0;
    CStringA Dest;
    CStringA ExecBroker;
    CStringA Giveup;
    double UrStpdPrice = 0;
    int CumExecQty = 0;
    double AvgExecPrice = 0;
    CStringA RecCreateTime;
    CStringA ReplaceTime;
    CStringA UpdateTime;
    int Status = 0; // an OrderStatus value
    bool Open = false;
    int Qty = 0;
    int MinQty = 0;
    int LvsQty = 0;
    int OrigLvsQty = 0;
    int Display = 0;
    int RefreshQty = 0;
    double LmtPrice = 0;
    double StpPrice = 0;
    int PriceType = 0;
    char Tif = 0;
    int TifSeconds = 0;
    CStringA ExecInst;
    char AcctType = 0;
    CStringA OrderDate;
    CStringA OrderTime;
    int RecordId = 0;
};

// The broker-algorithm parameters (AddAlgoRows).
struct COrderAlgoFields {
    CStringA Strategy;
    CStringA StartTime;
    CStringA EndTime;
    int Duration = 0;
    int MaxPctVolume = 0;
    int MinPctVolume = 0;
    int ExecAggression = 0;
    double PctPerSlice = 0;
    int PingInterval = 0;
    int RefreshInterval = 0;
    double Premium = 0;
    double Ratio = 0;
    double CashComponent = 0;
    CStringA PairId;
    int IgnorePrintsSize = 0;
    int IgnorePrintsPct = 0;
    int PriceTolerance = 0;
    double Tilt = 0; // sent as it is, without the 1e-15
    int QtyToleranceSize = 0;
    int MarketStructure = -1;  // -1: none
    int OrderCompletion = -1;  // -1: none
    int Auction = 0;
    double TargetPctVolume = -1; // below zero: none (0 is sent)
    double TargetPrice = 0;
    CStringA EspAoePriceType;
    double ReactPrice = 0;
    int QtyTolerancePct = 0;
    CStringA SorPreference;
    double MaxHighPctDeviation = 0;
    double MaxLowPctDeviation = 0;
    double ExecPriceLmt = 0;
    double AvgPriceLmt = 0;
    bool Moo = false;
    bool Moc = false;
    bool OpportunisticTrade = false;
    bool TakeLiquidity = false;
    int SizeLow = 0;
    int SizeMax = 0;
};

// The option contract (AddOptionRows).
struct COrderOptionFields {
    CStringA Underlying;
    CStringA Maturity;
    double StrikePrice = 0;
    char OpenClose = 0;
    char PutCall = 0;
    char CoverUncover = 0;
};

// Risk factor, cross quantity, speed and get-done prices, mode, scaling and
// the cross limit price (AddSpeedRows).
struct COrderSpeedFields {
    CStringA RiskFactor;
    int MinCrossQty = 0;
    double SpeedPrice = 0;
    double SpeedTarget = 0;
    double GetDonePrice = 0;
    char Mode = 0;
    char Scaling = 0;
    char CrossLmtPrice = 0;
};

namespace qel::order {

using qel::instrument::AddCurrencyRows;
using qel::instrument::AddOptionRows;

// The order's ids at the client, the server and the exchange, and its side.
template <class C> void AddOrderIdRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Acct, OwnMember<C>(&C::Acct)),
        FieldInt(MsgTags::SeqNo, OwnMember<C>(&C::SeqNo)),
        FieldString(MsgTags::ClOrdId, OwnMember<C>(&C::ClOrdId)),
        FieldString(MsgTags::ExchClOrdId, OwnMember<C>(&C::ExchClOrdId)),
        FieldString(MsgTags::ExchOrderId, OwnMember<C>(&C::ExchOrderId)),
        FieldString(MsgTags::ExchOrderId2, OwnMember<C>(&C::ExchOrderId2)),
        FieldChar(MsgTags::Side, OwnMember<C>(&C::Side)),
    });
}

// A stored order record from its symbol to its record id (behind the ids):
// routing, execution state, record times, quantities, terms and dates.
template <class C> void AddStoredOrderRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Sym, OwnMember<C>(&C::Sym)),
        FieldChar(MsgTags::ListingExch, OwnMember<C>(&C::ListingExch)),
        FieldString(MsgTags::Dest, OwnMember<C>(&C::Dest)),
        FieldString(MsgTags::ExecBroker, OwnMember<C>(&C::ExecBroker)),
        FieldString(MsgTags::Giveup, OwnMember<C>(&C::Giveup)),
        FieldDouble(MsgTags::UrStpdPrice, OwnMember<C>(&C::UrStpdPrice)),
        FieldInt(MsgTags::CumExecQty, OwnMember<C>(&C::CumExecQty)),
        FieldDouble(MsgTags::AvgExecPrice, OwnMember<C>(&C::AvgExecPrice)).Form(Precision::G15),
        FieldString(MsgTags::RecCreateTime, OwnMember<C>(&C::RecCreateTime)),
        FieldString(MsgTags::ReplaceTime, OwnMember<C>(&C::ReplaceTime)),
        FieldString(MsgTags::UpdateTime, OwnMember<C>(&C::UpdateTime)),
        FieldInt(MsgTags::Status, OwnMember<C>(&C::Status)),
        // An order is open only for "197=1~" ("197=Y~" is not); the order
        // query request and reply read their Open flag by the default rule.
        FieldBool(MsgTags::Open, OwnMember<C>(&C::Open)).Read(BoolRead::Exactly1),
        FieldInt(MsgTags::Qty, OwnMember<C>(&C::Qty)),
        FieldInt(MsgTags::MinQty, OwnMember<C>(&C::MinQty)),
        FieldInt(MsgTags::LvsQty, OwnMember<C>(&C::LvsQty)),
        FieldInt(MsgTags::OrigLvsQty, OwnMember<C>(&C::OrigLvsQty)),
        FieldInt(MsgTags::Display, OwnMember<C>(&C::Display)),
        FieldInt(MsgTags::RefreshQty, OwnMember<C>(&C::RefreshQty)),
        FieldDouble(MsgTags::LmtPrice, OwnMember<C>(&C::LmtPrice)),
        FieldDouble(MsgTags::StpPrice, OwnMember<C>(&C::StpPrice)),
        FieldInt(MsgTags::PriceType, OwnMember<C>(&C::PriceType)),
        FieldChar(MsgTags::Tif, OwnMember<C>(&C::Tif)),
        FieldInt(MsgTags::TifSeconds, OwnMember<C>(&C::TifSeconds)),
        FieldString(MsgTags::ExecInst, OwnMember<C>(&C::ExecInst)),
        FieldChar(MsgTags::AcctType, OwnMember<C>(&C::AcctType)),
        FieldString(MsgTags::OrderDate, OwnMember<C>(&C::OrderDate)),
        FieldString(MsgTags::OrderTime, OwnMember<C>(&C::OrderTime)),
        FieldInt(MsgTags::RecordId, OwnMember<C>(&C::RecordId)),
    });
}

// The four order flag words.
template <class C> void AddOrderFlagRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldInt(MsgTags::OrderFlags, OwnMember<C>(&C::OrderFlags)),
        FieldInt(MsgTags::OrderFlags2, OwnMember<C>(&C::OrderFlags2)),
        FieldInt(MsgTags::OrderFlags3, OwnMember<C>(&C::OrderFlags3)),
        FieldInt(MsgTags::OrderFlags4, OwnMember<C>(&C::OrderFlags4)),
    });
}

// The process, host and address the order came from.
template <class C> void AddOriginRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::OriginPid, OwnMember<C>(&C::OriginPid)),
        FieldString(MsgTags::OriginHostName, OwnMember<C>(&C::OriginHostName)),
        FieldString(MsgTags::OriginIp, OwnMember<C>(&C::OriginIp)),
    });
}

// The user and the trailing stop: amount, increment and id.
template <class C> void AddTrailRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::User, OwnMember<C>(&C::User)),
        FieldDouble(MsgTags::TrailAmt, OwnMember<C>(&C::TrailAmt)),
        FieldDouble(MsgTags::TrailInc, OwnMember<C>(&C::TrailInc)),
        FieldInt(MsgTags::TrailId, OwnMember<C>(&C::TrailId)),
    });
}

// The terms before a replace: prices and time in force.
template <class C> void AddOldPriceRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldDouble(MsgTags::OldLmtPrice, OwnMember<C>(&C::OldLmtPrice)),
        FieldDouble(MsgTags::OldStpPrice, OwnMember<C>(&C::OldStpPrice)),
        FieldInt(MsgTags::OldPriceType, OwnMember<C>(&C::OldPriceType)),
        FieldChar(MsgTags::OldTif, OwnMember<C>(&C::OldTif)),
        FieldInt(MsgTags::OldTifSeconds, OwnMember<C>(&C::OldTifSeconds)),
    });
}

// The terms before a replace: instructions, account, discretion and peg,
// then the tank index record.
template <class C> void AddOldAcctRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::OldExecInst, OwnMember<C>(&C::OldExecInst)),
        FieldChar(MsgTags::OldAcctType, OwnMember<C>(&C::OldAcctType)),
        FieldString(MsgTags::OldAcct, OwnMember<C>(&C::OldAcct)),
        FieldDouble(MsgTags::OldDiscretion, OwnMember<C>(&C::OldDiscretion)),
        FieldDouble(MsgTags::OldPegDiff, OwnMember<C>(&C::OldPegDiff)),
        FieldInt(MsgTags::TankIndexRecNo, OwnMember<C>(&C::TankIndexRecNo)),
    });
}

// The two fix texts, now and before a replace.
template <class C> void AddFixRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Fix1, OwnMember<C>(&C::Fix1)),
        FieldString(MsgTags::Fix2, OwnMember<C>(&C::Fix2)),
        FieldString(MsgTags::OldFix1, OwnMember<C>(&C::OldFix1)),
        FieldString(MsgTags::OldFix2, OwnMember<C>(&C::OldFix2)),
    });
}

// The account's five free texts.
template <class C> void AddAcctUserRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::AcctUser1, OwnMember<C>(&C::AcctUser1)),
        FieldString(MsgTags::AcctUser2, OwnMember<C>(&C::AcctUser2)),
        FieldString(MsgTags::AcctUser3, OwnMember<C>(&C::AcctUser3)),
        FieldString(MsgTags::AcctUser4, OwnMember<C>(&C::AcctUser4)),
        FieldString(MsgTags::AcctUser5, OwnMember<C>(&C::AcctUser5)),
    });
}

// The broker-algorithm parameters, from the strategy to the size limits.
// The members that default to -1 are exactly the ones left out at -1 (a
// target volume below zero is none; 0 is sent); the tilt is sent as it is.
template <class C> void AddAlgoRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Strategy, OwnMember<C>(&C::Strategy)),
        FieldString(MsgTags::StartTime, OwnMember<C>(&C::StartTime)),
        FieldString(MsgTags::EndTime, OwnMember<C>(&C::EndTime)),
        FieldInt(MsgTags::Duration, OwnMember<C>(&C::Duration)),
        FieldInt(MsgTags::MaxPctVolume, OwnMember<C>(&C::MaxPctVolume)),
        FieldInt(MsgTags::MinPctVolume, OwnMember<C>(&C::MinPctVolume)),
        FieldInt(MsgTags::ExecAggression, OwnMember<C>(&C::ExecAggression)),
        FieldDouble(MsgTags::PctPerSlice, OwnMember<C>(&C::PctPerSlice)),
        FieldInt(MsgTags::PingInterval, OwnMember<C>(&C::PingInterval)),
        FieldInt(MsgTags::RefreshInterval, OwnMember<C>(&C::RefreshInterval)),
        FieldDouble(MsgTags::Premium, OwnMember<C>(&C::Premium)),
        FieldDouble(MsgTags::Ratio, OwnMember<C>(&C::Ratio)),
        FieldDouble(MsgTags::CashComponent, OwnMember<C>(&C::CashComponent)),
        FieldString(MsgTags::PairId, OwnMember<C>(&C::PairId)),
        FieldInt(MsgTags::IgnorePrintsSize, OwnMember<C>(&C::IgnorePrintsSize)),
        FieldInt(MsgTags::IgnorePrintsPct, OwnMember<C>(&C::IgnorePrintsPct)),
        FieldInt(MsgTags::PriceTolerance, OwnMember<C>(&C::PriceTolerance)),
        FieldDouble(MsgTags::Tilt, OwnMember<C>(&C::Tilt)).NoEpsilon(),
        FieldInt(MsgTags::QtyToleranceSize, OwnMember<C>(&C::QtyToleranceSize)),
        FieldInt(MsgTags::MarketStructure, OwnMember<C>(&C::MarketStructure)).Default(-1),
        FieldInt(MsgTags::OrderCompletion, OwnMember<C>(&C::OrderCompletion)).Default(-1),
        FieldInt(MsgTags::Auction, OwnMember<C>(&C::Auction)),
        FieldDouble(MsgTags::TargetPctVolume, OwnMember<C>(&C::TargetPctVolume)).DefaultDouble(-1).OmitNegative(),
        FieldDouble(MsgTags::TargetPrice, OwnMember<C>(&C::TargetPrice)),
        FieldString(MsgTags::EspAoePriceType, OwnMember<C>(&C::EspAoePriceType)),
        FieldDouble(MsgTags::ReactPrice, OwnMember<C>(&C::ReactPrice)),
        FieldInt(MsgTags::QtyTolerancePct, OwnMember<C>(&C::QtyTolerancePct)),
        FieldString(MsgTags::SorPreference, OwnMember<C>(&C::SorPreference)),
        FieldDouble(MsgTags::MaxHighPctDeviation, OwnMember<C>(&C::MaxHighPctDeviation)),
        FieldDouble(MsgTags::MaxLowPctDeviation, OwnMember<C>(&C::MaxLowPctDeviation)),
        FieldDouble(MsgTags::ExecPriceLmt, OwnMember<C>(&C::ExecPriceLmt)),
        FieldDouble(MsgTags::AvgPriceLmt, OwnMember<C>(&C::AvgPriceLmt)),
        FieldBool(MsgTags::Moo, OwnMember<C>(&C::Moo)),
        FieldBool(MsgTags::Moc, OwnMember<C>(&C::Moc)),
        FieldBool(MsgTags::OpportunisticTrade, OwnMember<C>(&C::OpportunisticTrade)),
        FieldBool(MsgTags::TakeLiquidity, OwnMember<C>(&C::TakeLiquidity)),
        FieldInt(MsgTags::SizeLow, OwnMember<C>(&C::SizeLow)),
        FieldInt(MsgTags::SizeMax, OwnMember<C>(&C::SizeMax)),
    });
}

// The market when the order was made: last, bid and ask.
template <class C> void AddMarketPriceRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldDouble(MsgTags::LastPrice, OwnMember<C>(&C::LastPrice)),
        FieldDouble(MsgTags::BidPrice, OwnMember<C>(&C::BidPrice)),
        FieldDouble(MsgTags::AskPrice, OwnMember<C>(&C::AskPrice)),
    });
}

// Risk factor, cross quantity, the speed and get-done prices, mode, scaling
// and the cross limit price.
template <class C> void AddSpeedRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::RiskFactor, OwnMember<C>(&C::RiskFactor)),
        FieldInt(MsgTags::MinCrossQty, OwnMember<C>(&C::MinCrossQty)),
        FieldDouble(MsgTags::SpeedPrice, OwnMember<C>(&C::SpeedPrice)),
        FieldDouble(MsgTags::SpeedTarget, OwnMember<C>(&C::SpeedTarget)),
        FieldDouble(MsgTags::GetDonePrice, OwnMember<C>(&C::GetDonePrice)),
        FieldChar(MsgTags::Mode, OwnMember<C>(&C::Mode)),
        FieldChar(MsgTags::Scaling, OwnMember<C>(&C::Scaling)),
        FieldChar(MsgTags::CrossLmtPrice, OwnMember<C>(&C::CrossLmtPrice)),
    });
}

// The order updates' and the record's contract tail, behind the option rows:
// leg ratio, spread, receipt time and currencies.
template <class C> void AddLegAndCurrencyRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldInt(MsgTags::LegRatioQty, OwnMember<C>(&C::LegRatioQty)),
        FieldString(MsgTags::SpreadId, OwnMember<C>(&C::SpreadId)),
        FieldString(MsgTags::OrderRcvdTime, OwnMember<C>(&C::OrderRcvdTime)),
    });
    AddCurrencyRows<C>(rows);
}

// The order updates' and the record's basket, market and speed rows, with
// the back-office account, the real flag and the one-cancels-other id.
template <class C> void AddBasketToOcoRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::BasketName, OwnMember<C>(&C::BasketName)),
        FieldInt(MsgTags::BasketRecordId, OwnMember<C>(&C::BasketRecordId)),
    });
    AddMarketPriceRows<C>(rows);
    AddSpeedRows<C>(rows);
    rows.insert(rows.end(), {
        FieldString(MsgTags::BoAcct, OwnMember<C>(&C::BoAcct)),
        FieldDouble(MsgTags::Real, OwnMember<C>(&C::Real)),
        FieldInt(MsgTags::OcoId, OwnMember<C>(&C::OcoId)),
    });
}

} // namespace qel::order
