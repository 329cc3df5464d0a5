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
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::Acct, &C::Acct),
        R::Int(MsgTags::SeqNo, &C::SeqNo),
        R::String(MsgTags::ClOrdId, &C::ClOrdId),
        R::String(MsgTags::ExchClOrdId, &C::ExchClOrdId),
        R::String(MsgTags::ExchOrderId, &C::ExchOrderId),
        R::String(MsgTags::ExchOrderId2, &C::ExchOrderId2),
        R::Char(MsgTags::Side, &C::Side),
    });
}

// A stored order record from its symbol to its record id (behind the ids):
// routing, execution state, record times, quantities, terms and dates.
template <class C> void AddStoredOrderRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::Sym, &C::Sym),
        R::Char(MsgTags::ListingExch, &C::ListingExch),
        R::String(MsgTags::Dest, &C::Dest),
        R::String(MsgTags::ExecBroker, &C::ExecBroker),
        R::String(MsgTags::Giveup, &C::Giveup),
        R::Double(MsgTags::UrStpdPrice, &C::UrStpdPrice),
        R::Int(MsgTags::CumExecQty, &C::CumExecQty),
        R::Double(MsgTags::AvgExecPrice, &C::AvgExecPrice).Form(Precision::G15),
        R::String(MsgTags::RecCreateTime, &C::RecCreateTime),
        R::String(MsgTags::ReplaceTime, &C::ReplaceTime),
        R::String(MsgTags::UpdateTime, &C::UpdateTime),
        R::Int(MsgTags::Status, &C::Status),
        // An order is open only for "197=1~" ("197=Y~" is not); the order
        // query request and reply read their Open flag by the default rule.
        R::Bool(MsgTags::Open, &C::Open).Read(BoolRead::Exactly1),
        R::Int(MsgTags::Qty, &C::Qty),
        R::Int(MsgTags::MinQty, &C::MinQty),
        R::Int(MsgTags::LvsQty, &C::LvsQty),
        R::Int(MsgTags::OrigLvsQty, &C::OrigLvsQty),
        R::Int(MsgTags::Display, &C::Display),
        R::Int(MsgTags::RefreshQty, &C::RefreshQty),
        R::Double(MsgTags::LmtPrice, &C::LmtPrice),
        R::Double(MsgTags::StpPrice, &C::StpPrice),
        R::Int(MsgTags::PriceType, &C::PriceType),
        R::Char(MsgTags::Tif, &C::Tif),
        R::Int(MsgTags::TifSeconds, &C::TifSeconds),
        R::String(MsgTags::ExecInst, &C::ExecInst),
        R::Char(MsgTags::AcctType, &C::AcctType),
        R::String(MsgTags::OrderDate, &C::OrderDate),
        R::String(MsgTags::OrderTime, &C::OrderTime),
        R::Int(MsgTags::RecordId, &C::RecordId),
    });
}

// The four order flag words.
template <class C> void AddOrderFlagRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::Int(MsgTags::OrderFlags, &C::OrderFlags),
        R::Int(MsgTags::OrderFlags2, &C::OrderFlags2),
        R::Int(MsgTags::OrderFlags3, &C::OrderFlags3),
        R::Int(MsgTags::OrderFlags4, &C::OrderFlags4),
    });
}

// The process, host and address the order came from.
template <class C> void AddOriginRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::OriginPid, &C::OriginPid),
        R::String(MsgTags::OriginHostName, &C::OriginHostName),
        R::String(MsgTags::OriginIp, &C::OriginIp),
    });
}

// The user and the trailing stop: amount, increment and id.
template <class C> void AddTrailRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::User, &C::User),
        R::Double(MsgTags::TrailAmt, &C::TrailAmt),
        R::Double(MsgTags::TrailInc, &C::TrailInc),
        R::Int(MsgTags::TrailId, &C::TrailId),
    });
}

// The terms before a replace: prices and time in force.
template <class C> void AddOldPriceRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::Double(MsgTags::OldLmtPrice, &C::OldLmtPrice),
        R::Double(MsgTags::OldStpPrice, &C::OldStpPrice),
        R::Int(MsgTags::OldPriceType, &C::OldPriceType),
        R::Char(MsgTags::OldTif, &C::OldTif),
        R::Int(MsgTags::OldTifSeconds, &C::OldTifSeconds),
    });
}

// The terms before a replace: instructions, account, discretion and peg,
// then the tank index record.
template <class C> void AddOldAcctRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::OldExecInst, &C::OldExecInst),
        R::Char(MsgTags::OldAcctType, &C::OldAcctType),
        R::String(MsgTags::OldAcct, &C::OldAcct),
        R::Double(MsgTags::OldDiscretion, &C::OldDiscretion),
        R::Double(MsgTags::OldPegDiff, &C::OldPegDiff),
        R::Int(MsgTags::TankIndexRecNo, &C::TankIndexRecNo),
    });
}

// The two fix texts, now and before a replace.
template <class C> void AddFixRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::Fix1, &C::Fix1),
        R::String(MsgTags::Fix2, &C::Fix2),
        R::String(MsgTags::OldFix1, &C::OldFix1),
        R::String(MsgTags::OldFix2, &C::OldFix2),
    });
}

// The account's five free texts.
template <class C> void AddAcctUserRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::AcctUser1, &C::AcctUser1),
        R::String(MsgTags::AcctUser2, &C::AcctUser2),
        R::String(MsgTags::AcctUser3, &C::AcctUser3),
        R::String(MsgTags::AcctUser4, &C::AcctUser4),
        R::String(MsgTags::AcctUser5, &C::AcctUser5),
    });
}

// The broker-algorithm parameters, from the strategy to the size limits.
// The members that default to -1 are exactly the ones left out at -1 (a
// target volume below zero is none; 0 is sent); the tilt is sent as it is.
template <class C> void AddAlgoRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::Strategy, &C::Strategy),
        R::String(MsgTags::StartTime, &C::StartTime),
        R::String(MsgTags::EndTime, &C::EndTime),
        R::Int(MsgTags::Duration, &C::Duration),
        R::Int(MsgTags::MaxPctVolume, &C::MaxPctVolume),
        R::Int(MsgTags::MinPctVolume, &C::MinPctVolume),
        R::Int(MsgTags::ExecAggression, &C::ExecAggression),
        R::Double(MsgTags::PctPerSlice, &C::PctPerSlice),
        R::Int(MsgTags::PingInterval, &C::PingInterval),
        R::Int(MsgTags::RefreshInterval, &C::RefreshInterval),
        R::Double(MsgTags::Premium, &C::Premium),
        R::Double(MsgTags::Ratio, &C::Ratio),
        R::Double(MsgTags::CashComponent, &C::CashComponent),
        R::String(MsgTags::PairId, &C::PairId),
        R::Int(MsgTags::IgnorePrintsSize, &C::IgnorePrintsSize),
        R::Int(MsgTags::IgnorePrintsPct, &C::IgnorePrintsPct),
        R::Int(MsgTags::PriceTolerance, &C::PriceTolerance),
        R::Double(MsgTags::Tilt, &C::Tilt).NoEpsilon(),
        R::Int(MsgTags::QtyToleranceSize, &C::QtyToleranceSize),
        R::Int(MsgTags::MarketStructure, &C::MarketStructure).Default(-1),
        R::Int(MsgTags::OrderCompletion, &C::OrderCompletion).Default(-1),
        R::Int(MsgTags::Auction, &C::Auction),
        R::Double(MsgTags::TargetPctVolume, &C::TargetPctVolume).DefaultDouble(-1).OmitNegative(),
        R::Double(MsgTags::TargetPrice, &C::TargetPrice),
        R::String(MsgTags::EspAoePriceType, &C::EspAoePriceType),
        R::Double(MsgTags::ReactPrice, &C::ReactPrice),
        R::Int(MsgTags::QtyTolerancePct, &C::QtyTolerancePct),
        R::String(MsgTags::SorPreference, &C::SorPreference),
        R::Double(MsgTags::MaxHighPctDeviation, &C::MaxHighPctDeviation),
        R::Double(MsgTags::MaxLowPctDeviation, &C::MaxLowPctDeviation),
        R::Double(MsgTags::ExecPriceLmt, &C::ExecPriceLmt),
        R::Double(MsgTags::AvgPriceLmt, &C::AvgPriceLmt),
        R::Bool(MsgTags::Moo, &C::Moo),
        R::Bool(MsgTags::Moc, &C::Moc),
        R::Bool(MsgTags::OpportunisticTrade, &C::OpportunisticTrade),
        R::Bool(MsgTags::TakeLiquidity, &C::TakeLiquidity),
        R::Int(MsgTags::SizeLow, &C::SizeLow),
        R::Int(MsgTags::SizeMax, &C::SizeMax),
    });
}

// The market when the order was made: last, bid and ask.
template <class C> void AddMarketPriceRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::Double(MsgTags::LastPrice, &C::LastPrice),
        R::Double(MsgTags::BidPrice, &C::BidPrice),
        R::Double(MsgTags::AskPrice, &C::AskPrice),
    });
}

// Risk factor, cross quantity, the speed and get-done prices, mode, scaling
// and the cross limit price.
template <class C> void AddSpeedRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::RiskFactor, &C::RiskFactor),
        R::Int(MsgTags::MinCrossQty, &C::MinCrossQty),
        R::Double(MsgTags::SpeedPrice, &C::SpeedPrice),
        R::Double(MsgTags::SpeedTarget, &C::SpeedTarget),
        R::Double(MsgTags::GetDonePrice, &C::GetDonePrice),
        R::Char(MsgTags::Mode, &C::Mode),
        R::Char(MsgTags::Scaling, &C::Scaling),
        R::Char(MsgTags::CrossLmtPrice, &C::CrossLmtPrice),
    });
}

// The order updates' and the record's contract tail, behind the option rows:
// leg ratio, spread, receipt time and currencies.
template <class C> void AddLegAndCurrencyRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::Int(MsgTags::LegRatioQty, &C::LegRatioQty),
        R::String(MsgTags::SpreadId, &C::SpreadId),
        R::String(MsgTags::OrderRcvdTime, &C::OrderRcvdTime),
    });
    AddCurrencyRows<C>(rows);
}

// The order updates' and the record's basket, market and speed rows, with
// the back-office account, the real flag and the one-cancels-other id.
template <class C> void AddBasketToOcoRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::BasketName, &C::BasketName),
        R::Int(MsgTags::BasketRecordId, &C::BasketRecordId),
    });
    AddMarketPriceRows<C>(rows);
    AddSpeedRows<C>(rows);
    rows.insert(rows.end(), {
        R::String(MsgTags::BoAcct, &C::BoAcct),
        R::Double(MsgTags::Real, &C::Real),
        R::Int(MsgTags::OcoId, &C::OcoId),
    });
}

} // namespace qel::order
