#include "FrontEnd/Messages/OrderRecordMsgs.h"

// ---------------------------------------------------------------------------
// COrderRecordRqstMsg

const CFieldTable& COrderRecordRqstMsg::Fields()
{
    using M = COrderRecordRqstMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &M::Acct),
        FieldInt(MsgTags::RecordId, &M::RecordId),
    };
    return table;
}

bool COrderRecordRqstMsg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = Acct;
    return EncodeMessage(frame, *this);
}

bool COrderRecordRqstMsg::QelDecode(const char*)
{
    return DecodeMessage(*this, {.fromFrameStart = true});
}

// ---------------------------------------------------------------------------
// COrderRecordRplyMsg

const CFieldTable& COrderRecordRplyMsg::Fields()
{
    using M = COrderRecordRplyMsg;
    // A record fresh from Clear writes no field: the three members that
    // default to -1 are exactly the ones left out at -1.
    static const CFieldTable table = {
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
        FieldInt(MsgTags::ParentRecordId, &M::ParentRecordId),
        FieldChar(MsgTags::CommType, &M::CommType),
        FieldDouble(MsgTags::CommRate, &M::CommRate),
        FieldInt(MsgTags::OrderFlags, &M::OrderFlags),
        FieldInt(MsgTags::OrderFlags2, &M::OrderFlags2),
        FieldInt(MsgTags::OrderFlags3, &M::OrderFlags3),
        FieldInt(MsgTags::OrderFlags4, &M::OrderFlags4),
        FieldDouble(MsgTags::Discretion, &M::Discretion),
        FieldDouble(MsgTags::PegDiff, &M::PegDiff),
        FieldString(MsgTags::CommName, &M::CommName),
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::BatchId, &M::BatchId),
        FieldInt(MsgTags::AllocId, &M::AllocId),
        FieldString(MsgTags::User, &M::User),
        FieldDouble(MsgTags::TrailAmt, &M::TrailAmt),
        FieldDouble(MsgTags::TrailInc, &M::TrailInc),
        FieldInt(MsgTags::TrailId, &M::TrailId),
        FieldString(MsgTags::LocateBroker, &M::LocateBroker),
        FieldString(MsgTags::AdvName, &M::AdvName),
        FieldString(MsgTags::Strategy, &M::Strategy),
        FieldString(MsgTags::StartTime, &M::StartTime),
        FieldString(MsgTags::EndTime, &M::EndTime),
        FieldInt(MsgTags::Duration, &M::Duration),
        FieldInt(MsgTags::MaxPctVolume, &M::MaxPctVolume),
        FieldInt(MsgTags::MinPctVolume, &M::MinPctVolume),
        FieldInt(MsgTags::ExecAggression, &M::ExecAggression),
        FieldDouble(MsgTags::PctPerSlice, &M::PctPerSlice),
        FieldInt(MsgTags::PingInterval, &M::PingInterval),
        FieldInt(MsgTags::RefreshInterval, &M::RefreshInterval),
        FieldDouble(MsgTags::Premium, &M::Premium),
        FieldDouble(MsgTags::Ratio, &M::Ratio),
        FieldDouble(MsgTags::CashComponent, &M::CashComponent),
        FieldString(MsgTags::PairId, &M::PairId),
        FieldInt(MsgTags::IgnorePrintsSize, &M::IgnorePrintsSize),
        FieldInt(MsgTags::IgnorePrintsPct, &M::IgnorePrintsPct),
        FieldInt(MsgTags::PriceTolerance, &M::PriceTolerance),
        FieldDouble(MsgTags::Tilt, &M::Tilt).NoEpsilon(),
        FieldInt(MsgTags::QtyToleranceSize, &M::QtyToleranceSize),
        FieldInt(MsgTags::MarketStructure, &M::MarketStructure).Default(-1),
        FieldInt(MsgTags::OrderCompletion, &M::OrderCompletion).Default(-1),
        FieldInt(MsgTags::Auction, &M::Auction),
        FieldDouble(MsgTags::TargetPctVolume, &M::TargetPctVolume).DefaultDouble(-1.0).OmitNegative(),
        FieldDouble(MsgTags::TargetPrice, &M::TargetPrice),
        FieldString(MsgTags::EspAoePriceType, &M::EspAoePriceType),
        FieldDouble(MsgTags::ReactPrice, &M::ReactPrice),
        FieldInt(MsgTags::QtyTolerancePct, &M::QtyTolerancePct),
        FieldString(MsgTags::SorPreference, &M::SorPreference),
        FieldDouble(MsgTags::MaxHighPctDeviation, &M::MaxHighPctDeviation),
        FieldDouble(MsgTags::MaxLowPctDeviation, &M::MaxLowPctDeviation),
        FieldDouble(MsgTags::ExecPriceLmt, &M::ExecPriceLmt),
        FieldDouble(MsgTags::AvgPriceLmt, &M::AvgPriceLmt),
        FieldBool(MsgTags::Moo, &M::Moo),
        FieldBool(MsgTags::Moc, &M::Moc),
        FieldBool(MsgTags::OpportunisticTrade, &M::OpportunisticTrade),
        FieldBool(MsgTags::TakeLiquidity, &M::TakeLiquidity),
        FieldInt(MsgTags::SizeLow, &M::SizeLow),
        FieldInt(MsgTags::SizeMax, &M::SizeMax),
        FieldString(MsgTags::Underlying, &M::Underlying),
        FieldString(MsgTags::Maturity, &M::Maturity),
        FieldDouble(MsgTags::StrikePrice, &M::StrikePrice),
        FieldChar(MsgTags::OpenClose, &M::OpenClose),
        FieldChar(MsgTags::PutCall, &M::PutCall),
        FieldChar(MsgTags::CoverUncover, &M::CoverUncover),
        FieldInt(MsgTags::LegRatioQty, &M::LegRatioQty),
        FieldString(MsgTags::SpreadId, &M::SpreadId),
        FieldString(MsgTags::OrderRcvdTime, &M::OrderRcvdTime),
        FieldString(MsgTags::Currency, &M::Currency),
        FieldString(MsgTags::SettCurrency, &M::SettCurrency),
        FieldString(MsgTags::FutSettDate, &M::FutSettDate),
        FieldString(MsgTags::BasketName, &M::BasketName),
        FieldInt(MsgTags::BasketRecordId, &M::BasketRecordId),
        FieldDouble(MsgTags::LastPrice, &M::LastPrice),
        FieldDouble(MsgTags::BidPrice, &M::BidPrice),
        FieldDouble(MsgTags::AskPrice, &M::AskPrice),
        FieldString(MsgTags::RiskFactor, &M::RiskFactor),
        FieldInt(MsgTags::MinCrossQty, &M::MinCrossQty),
        FieldDouble(MsgTags::SpeedPrice, &M::SpeedPrice),
        FieldDouble(MsgTags::SpeedTarget, &M::SpeedTarget),
        FieldDouble(MsgTags::GetDonePrice, &M::GetDonePrice),
        FieldChar(MsgTags::Mode, &M::Mode),
        FieldChar(MsgTags::Scaling, &M::Scaling),
        FieldChar(MsgTags::CrossLmtPrice, &M::CrossLmtPrice),
        FieldString(MsgTags::BoAcct, &M::BoAcct),
        FieldDouble(MsgTags::Real, &M::Real),
        FieldInt(MsgTags::OcoId, &M::OcoId),
        FieldString(MsgTags::GoodTilDate, &M::GoodTilDate),
        FieldString(MsgTags::SettlementDate, &M::SettlementDate),
        FieldString(MsgTags::Fix1, &M::Fix1),
        FieldString(MsgTags::Fix2, &M::Fix2),
    };
    return table;
}

// The working area grows with the fields, so a record whose texts run past
// the usual 2,048 characters is still written whole.
bool COrderRecordRplyMsg::QelEncode(CStringA& frame)
{
    return EncodeMessage(frame, *this);
}

bool COrderRecordRplyMsg::QelDecode(const char*)
{
    return DecodeMessage(*this, {.fromFrameStart = true});
}
