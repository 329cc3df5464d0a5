// Runs of order field rows that the order, its legs, the order updates, the
// order record, its maintenance request and the execution report share: the
// same tags, in the same order and form, on members of the same names. Each
// table puts its own rows between the runs; where one class differs in a
// single row, the run ends there. Members that several classes declare
// alike are held in the groups below.
#pragma once

#include "FrontEnd/Messages/FieldTable.h"

#include <vector>

// Member groups that several order classes hold with the same names, types
// and defaults; a class takes them as bases, and the runs below write them.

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

// A row's member as one of C itself, also where C takes the member from one
// of the groups above: the rows of a table name members of its own class.
template <class C, class B, class T> constexpr T C::*Own(T B::*m)
{
    return m;
}

// The order's ids at the client, the server and the exchange, and its side.
template <class C> void AddOrderIdRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Acct, Own<C>(&C::Acct)),
        FieldInt(MsgTags::SeqNo, Own<C>(&C::SeqNo)),
        FieldString(MsgTags::ClOrdId, Own<C>(&C::ClOrdId)),
        FieldString(MsgTags::ExchClOrdId, Own<C>(&C::ExchClOrdId)),
        FieldString(MsgTags::ExchOrderId, Own<C>(&C::ExchOrderId)),
        FieldString(MsgTags::ExchOrderId2, Own<C>(&C::ExchOrderId2)),
        FieldChar(MsgTags::Side, Own<C>(&C::Side)),
    });
}

// A stored order record from its symbol to its record id (behind the ids):
// routing, execution state, record times, quantities, terms and dates.
template <class C> void AddStoredOrderRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Sym, Own<C>(&C::Sym)),
        FieldChar(MsgTags::ListingExch, Own<C>(&C::ListingExch)),
        FieldString(MsgTags::Dest, Own<C>(&C::Dest)),
        FieldString(MsgTags::ExecBroker, Own<C>(&C::ExecBroker)),
        FieldString(MsgTags::Giveup, Own<C>(&C::Giveup)),
        FieldDouble(MsgTags::UrStpdPrice, Own<C>(&C::UrStpdPrice)),
        FieldInt(MsgTags::CumExecQty, Own<C>(&C::CumExecQty)),
        FieldDouble(MsgTags::AvgExecPrice, Own<C>(&C::AvgExecPrice)).Form(Precision::G15),
        FieldString(MsgTags::RecCreateTime, Own<C>(&C::RecCreateTime)),
        FieldString(MsgTags::ReplaceTime, Own<C>(&C::ReplaceTime)),
        FieldString(MsgTags::UpdateTime, Own<C>(&C::UpdateTime)),
        FieldInt(MsgTags::Status, Own<C>(&C::Status)),
        FieldBool(MsgTags::Open, Own<C>(&C::Open)).Read(BoolRead::Exactly1),
        FieldInt(MsgTags::Qty, Own<C>(&C::Qty)),
        FieldInt(MsgTags::MinQty, Own<C>(&C::MinQty)),
        FieldInt(MsgTags::LvsQty, Own<C>(&C::LvsQty)),
        FieldInt(MsgTags::OrigLvsQty, Own<C>(&C::OrigLvsQty)),
        FieldInt(MsgTags::Display, Own<C>(&C::Display)),
        FieldInt(MsgTags::RefreshQty, Own<C>(&C::RefreshQty)),
        FieldDouble(MsgTags::LmtPrice, Own<C>(&C::LmtPrice)),
        FieldDouble(MsgTags::StpPrice, Own<C>(&C::StpPrice)),
        FieldInt(MsgTags::PriceType, Own<C>(&C::PriceType)),
        FieldChar(MsgTags::Tif, Own<C>(&C::Tif)),
        FieldInt(MsgTags::TifSeconds, Own<C>(&C::TifSeconds)),
        FieldString(MsgTags::ExecInst, Own<C>(&C::ExecInst)),
        FieldChar(MsgTags::AcctType, Own<C>(&C::AcctType)),
        FieldString(MsgTags::OrderDate, Own<C>(&C::OrderDate)),
        FieldString(MsgTags::OrderTime, Own<C>(&C::OrderTime)),
        FieldInt(MsgTags::RecordId, Own<C>(&C::RecordId)),
    });
}

// The four order flag words.
template <class C> void AddOrderFlagRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldInt(MsgTags::OrderFlags, Own<C>(&C::OrderFlags)),
        FieldInt(MsgTags::OrderFlags2, Own<C>(&C::OrderFlags2)),
        FieldInt(MsgTags::OrderFlags3, Own<C>(&C::OrderFlags3)),
        FieldInt(MsgTags::OrderFlags4, Own<C>(&C::OrderFlags4)),
    });
}

// The process, host and address the order came from.
template <class C> void AddOriginRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::OriginPid, Own<C>(&C::OriginPid)),
        FieldString(MsgTags::OriginHostName, Own<C>(&C::OriginHostName)),
        FieldString(MsgTags::OriginIp, Own<C>(&C::OriginIp)),
    });
}

// The user and the trailing stop: amount, increment and id.
template <class C> void AddTrailRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::User, Own<C>(&C::User)),
        FieldDouble(MsgTags::TrailAmt, Own<C>(&C::TrailAmt)),
        FieldDouble(MsgTags::TrailInc, Own<C>(&C::TrailInc)),
        FieldInt(MsgTags::TrailId, Own<C>(&C::TrailId)),
    });
}

// The terms before a replace: prices and time in force.
template <class C> void AddOldPriceRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldDouble(MsgTags::OldLmtPrice, Own<C>(&C::OldLmtPrice)),
        FieldDouble(MsgTags::OldStpPrice, Own<C>(&C::OldStpPrice)),
        FieldInt(MsgTags::OldPriceType, Own<C>(&C::OldPriceType)),
        FieldChar(MsgTags::OldTif, Own<C>(&C::OldTif)),
        FieldInt(MsgTags::OldTifSeconds, Own<C>(&C::OldTifSeconds)),
    });
}

// The terms before a replace: instructions, account, discretion and peg,
// then the tank index record.
template <class C> void AddOldAcctRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::OldExecInst, Own<C>(&C::OldExecInst)),
        FieldChar(MsgTags::OldAcctType, Own<C>(&C::OldAcctType)),
        FieldString(MsgTags::OldAcct, Own<C>(&C::OldAcct)),
        FieldDouble(MsgTags::OldDiscretion, Own<C>(&C::OldDiscretion)),
        FieldDouble(MsgTags::OldPegDiff, Own<C>(&C::OldPegDiff)),
        FieldInt(MsgTags::TankIndexRecNo, Own<C>(&C::TankIndexRecNo)),
    });
}

// The two fix texts, now and before a replace.
template <class C> void AddFixRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Fix1, Own<C>(&C::Fix1)),
        FieldString(MsgTags::Fix2, Own<C>(&C::Fix2)),
        FieldString(MsgTags::OldFix1, Own<C>(&C::OldFix1)),
        FieldString(MsgTags::OldFix2, Own<C>(&C::OldFix2)),
    });
}

// The account's five free texts.
template <class C> void AddAcctUserRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::AcctUser1, Own<C>(&C::AcctUser1)),
        FieldString(MsgTags::AcctUser2, Own<C>(&C::AcctUser2)),
        FieldString(MsgTags::AcctUser3, Own<C>(&C::AcctUser3)),
        FieldString(MsgTags::AcctUser4, Own<C>(&C::AcctUser4)),
        FieldString(MsgTags::AcctUser5, Own<C>(&C::AcctUser5)),
    });
}

// The broker-algorithm parameters, from the strategy to the size limits.
// The members that default to -1 are exactly the ones left out at -1 (a
// target volume below zero is none; 0 is sent); the tilt is sent as it is.
template <class C> void AddAlgoRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Strategy, Own<C>(&C::Strategy)),
        FieldString(MsgTags::StartTime, Own<C>(&C::StartTime)),
        FieldString(MsgTags::EndTime, Own<C>(&C::EndTime)),
        FieldInt(MsgTags::Duration, Own<C>(&C::Duration)),
        FieldInt(MsgTags::MaxPctVolume, Own<C>(&C::MaxPctVolume)),
        FieldInt(MsgTags::MinPctVolume, Own<C>(&C::MinPctVolume)),
        FieldInt(MsgTags::ExecAggression, Own<C>(&C::ExecAggression)),
        FieldDouble(MsgTags::PctPerSlice, Own<C>(&C::PctPerSlice)),
        FieldInt(MsgTags::PingInterval, Own<C>(&C::PingInterval)),
        FieldInt(MsgTags::RefreshInterval, Own<C>(&C::RefreshInterval)),
        FieldDouble(MsgTags::Premium, Own<C>(&C::Premium)),
        FieldDouble(MsgTags::Ratio, Own<C>(&C::Ratio)),
        FieldDouble(MsgTags::CashComponent, Own<C>(&C::CashComponent)),
        FieldString(MsgTags::PairId, Own<C>(&C::PairId)),
        FieldInt(MsgTags::IgnorePrintsSize, Own<C>(&C::IgnorePrintsSize)),
        FieldInt(MsgTags::IgnorePrintsPct, Own<C>(&C::IgnorePrintsPct)),
        FieldInt(MsgTags::PriceTolerance, Own<C>(&C::PriceTolerance)),
        FieldDouble(MsgTags::Tilt, Own<C>(&C::Tilt)).NoEpsilon(),
        FieldInt(MsgTags::QtyToleranceSize, Own<C>(&C::QtyToleranceSize)),
        FieldInt(MsgTags::MarketStructure, Own<C>(&C::MarketStructure)).Default(-1),
        FieldInt(MsgTags::OrderCompletion, Own<C>(&C::OrderCompletion)).Default(-1),
        FieldInt(MsgTags::Auction, Own<C>(&C::Auction)),
        FieldDouble(MsgTags::TargetPctVolume, Own<C>(&C::TargetPctVolume)).DefaultDouble(-1).OmitNegative(),
        FieldDouble(MsgTags::TargetPrice, Own<C>(&C::TargetPrice)),
        FieldString(MsgTags::EspAoePriceType, Own<C>(&C::EspAoePriceType)),
        FieldDouble(MsgTags::ReactPrice, Own<C>(&C::ReactPrice)),
        FieldInt(MsgTags::QtyTolerancePct, Own<C>(&C::QtyTolerancePct)),
        FieldString(MsgTags::SorPreference, Own<C>(&C::SorPreference)),
        FieldDouble(MsgTags::MaxHighPctDeviation, Own<C>(&C::MaxHighPctDeviation)),
        FieldDouble(MsgTags::MaxLowPctDeviation, Own<C>(&C::MaxLowPctDeviation)),
        FieldDouble(MsgTags::ExecPriceLmt, Own<C>(&C::ExecPriceLmt)),
        FieldDouble(MsgTags::AvgPriceLmt, Own<C>(&C::AvgPriceLmt)),
        FieldBool(MsgTags::Moo, Own<C>(&C::Moo)),
        FieldBool(MsgTags::Moc, Own<C>(&C::Moc)),
        FieldBool(MsgTags::OpportunisticTrade, Own<C>(&C::OpportunisticTrade)),
        FieldBool(MsgTags::TakeLiquidity, Own<C>(&C::TakeLiquidity)),
        FieldInt(MsgTags::SizeLow, Own<C>(&C::SizeLow)),
        FieldInt(MsgTags::SizeMax, Own<C>(&C::SizeMax)),
    });
}

// The option contract: underlying, maturity, strike, open or close, put or
// call, covered or uncovered.
template <class C> void AddOptionRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Underlying, Own<C>(&C::Underlying)),
        FieldString(MsgTags::Maturity, Own<C>(&C::Maturity)),
        FieldDouble(MsgTags::StrikePrice, Own<C>(&C::StrikePrice)),
        FieldChar(MsgTags::OpenClose, Own<C>(&C::OpenClose)),
        FieldChar(MsgTags::PutCall, Own<C>(&C::PutCall)),
        FieldChar(MsgTags::CoverUncover, Own<C>(&C::CoverUncover)),
    });
}

// The trade and settlement currencies and the future settlement date.
template <class C> void AddCurrencyRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Currency, Own<C>(&C::Currency)),
        FieldString(MsgTags::SettCurrency, Own<C>(&C::SettCurrency)),
        FieldString(MsgTags::FutSettDate, Own<C>(&C::FutSettDate)),
    });
}

// The market when the order was made: last, bid and ask.
template <class C> void AddMarketPriceRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldDouble(MsgTags::LastPrice, Own<C>(&C::LastPrice)),
        FieldDouble(MsgTags::BidPrice, Own<C>(&C::BidPrice)),
        FieldDouble(MsgTags::AskPrice, Own<C>(&C::AskPrice)),
    });
}

// Risk factor, cross quantity, the speed and get-done prices, mode, scaling
// and the cross limit price.
template <class C> void AddSpeedRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::RiskFactor, Own<C>(&C::RiskFactor)),
        FieldInt(MsgTags::MinCrossQty, Own<C>(&C::MinCrossQty)),
        FieldDouble(MsgTags::SpeedPrice, Own<C>(&C::SpeedPrice)),
        FieldDouble(MsgTags::SpeedTarget, Own<C>(&C::SpeedTarget)),
        FieldDouble(MsgTags::GetDonePrice, Own<C>(&C::GetDonePrice)),
        FieldChar(MsgTags::Mode, Own<C>(&C::Mode)),
        FieldChar(MsgTags::Scaling, Own<C>(&C::Scaling)),
        FieldChar(MsgTags::CrossLmtPrice, Own<C>(&C::CrossLmtPrice)),
    });
}

// The order updates' and the record's contract tail, behind the option rows:
// leg ratio, spread, receipt time and currencies.
template <class C> void AddLegAndCurrencyRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldInt(MsgTags::LegRatioQty, Own<C>(&C::LegRatioQty)),
        FieldString(MsgTags::SpreadId, Own<C>(&C::SpreadId)),
        FieldString(MsgTags::OrderRcvdTime, Own<C>(&C::OrderRcvdTime)),
    });
    AddCurrencyRows<C>(rows);
}

// The order updates' and the record's basket, market and speed rows, with
// the back-office account, the real flag and the one-cancels-other id.
template <class C> void AddBasketToOcoRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::BasketName, Own<C>(&C::BasketName)),
        FieldInt(MsgTags::BasketRecordId, Own<C>(&C::BasketRecordId)),
    });
    AddMarketPriceRows<C>(rows);
    AddSpeedRows<C>(rows);
    rows.insert(rows.end(), {
        FieldString(MsgTags::BoAcct, Own<C>(&C::BoAcct)),
        FieldDouble(MsgTags::Real, Own<C>(&C::Real)),
        FieldInt(MsgTags::OcoId, Own<C>(&C::OcoId)),
    });
}

} // namespace qel::order
