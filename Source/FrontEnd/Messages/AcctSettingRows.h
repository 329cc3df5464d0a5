// Runs of account-setting rows that the account record (CAcctItem) and the
// account maintenance request (CAcctMaintRqstMsg) share: the same tags, in
// the same order and form, on members of the same names. Each table puts its
// own rows between the runs.
#pragma once

#include "FrontEnd/Messages/FieldTable.h"

#include <vector>

namespace qel::acct {

// Server and back-office account, account kinds, sale enforcement, the stock and
// option commission schedules and the exposure limit.
template <class C> void AddServerAndCommissionRows(std::vector<CFieldDef>& rows, BoolRead passThruRead)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::ServerId, &C::ServerId),
        FieldString(MsgTags::BoAcct, &C::BoAcct),
        FieldChar(MsgTags::AcctType, &C::AcctType),
        FieldChar(MsgTags::AcctClass, &C::AcctClass),
        FieldChar(MsgTags::Origin, &C::Origin),
        FieldChar(MsgTags::OatsAcctType, &C::OatsAcctType),
        FieldInt(MsgTags::ShortSaleEnforcement, &C::ShortSaleEnforcement).Default(-1).OmitNegative(),
        FieldInt(MsgTags::LongSaleEnforcement, &C::LongSaleEnforcement).Default(-1).OmitNegative(),
        FieldString(MsgTags::CommName, &C::CommName),
        FieldDouble(MsgTags::Rate, &C::Rate),
        FieldChar(MsgTags::Unit, &C::Unit),
        FieldDouble(MsgTags::Min, &C::Min),
        FieldDouble(MsgTags::Max, &C::Max),
        FieldDouble(MsgTags::Addition, &C::Addition),
        FieldBool(MsgTags::PassThru, &C::PassThru).Read(passThruRead),
        FieldString(MsgTags::OptionsCommName, &C::OptionsCommName),
        FieldDouble(MsgTags::OptionsRate, &C::OptionsRate),
        FieldChar(MsgTags::OptionsUnit, &C::OptionsUnit),
        FieldDouble(MsgTags::OptionsMin, &C::OptionsMin),
        FieldDouble(MsgTags::OptionsMax, &C::OptionsMax),
        FieldDouble(MsgTags::OptionsAddition, &C::OptionsAddition),
        FieldBool(MsgTags::CarryOverPosition, &C::CarryOverPosition).Read(passThruRead),
        FieldDouble(MsgTags::ExposureLmt, &C::ExposureLmt),
    });
}

// Hard-to-borrow, back-office group and aggregate, net liquidation value and maintenance excess.
template <class C> void AddBackOfficeRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldBool(MsgTags::HardToBorrow, &C::HardToBorrow),
        FieldString(MsgTags::BoGroupId, &C::BoGroupId),
        FieldString(MsgTags::AggregateId, &C::AggregateId),
        FieldDouble(MsgTags::NetLiq, &C::NetLiq).Form(Precision::G12),
        FieldDouble(MsgTags::MaintExcess, &C::MaintExcess).Form(Precision::G12),
    });
}

// Free texts, equity, instrument and update time.
template <class C> void AddUserRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::User1, &C::User1),
        FieldString(MsgTags::User2, &C::User2),
        FieldString(MsgTags::User3, &C::User3),
        FieldString(MsgTags::User4, &C::User4),
        FieldString(MsgTags::User5, &C::User5),
        FieldDouble(MsgTags::Equity, &C::Equity),
        FieldChar(MsgTags::Instrument, &C::Instrument).Default('E').AlsoOmitZero(),
        FieldString(MsgTags::UpdateTime, &C::UpdateTime),
    });
}

// Loss, balance, buying power, order, quantity, dollar and away limits.
template <class C> void AddLimitRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldDouble(MsgTags::MaxLoss, &C::MaxLoss),
        FieldDouble(MsgTags::MaxLossLite, &C::MaxLossLite),
        FieldChar(MsgTags::MaxLossAction, &C::MaxLossAction).Default('N').AlsoOmitZero(),
        FieldDouble(MsgTags::MinBal, &C::MinBal),
        FieldChar(MsgTags::MinBalAction, &C::MinBalAction).Default('N').AlsoOmitZero(),
        FieldInt(MsgTags::AcctStatus, &C::AcctStatus),
        FieldString(MsgTags::Notes, &C::Notes),
        FieldInt(MsgTags::GetBuyPower, &C::GetBuyPower),
        FieldDouble(MsgTags::DayMulti, &C::DayMulti),
        FieldDouble(MsgTags::NightMulti, &C::NightMulti),
        FieldDouble(MsgTags::DayBuyPower, &C::DayBuyPower),
        FieldDouble(MsgTags::DayBuyPowerLite, &C::DayBuyPowerLite),
        FieldDouble(MsgTags::NightBuyPower, &C::NightBuyPower),
        FieldDouble(MsgTags::NightBuyPowerLite, &C::NightBuyPowerLite),
        FieldInt(MsgTags::MaxOptionsPos, &C::MaxOptionsPos),
        FieldDouble(MsgTags::ExchSurplus, &C::ExchSurplus),
        FieldString(MsgTags::BaseCurrency, &C::BaseCurrency).DefaultString("USD").AlsoOmitZero(),
        FieldDouble(MsgTags::MinSymPrice, &C::MinSymPrice),
        FieldDouble(MsgTags::MaxSymPrice, &C::MaxSymPrice),
        FieldInt(MsgTags::MaxOpenOrders, &C::MaxOpenOrders),
        FieldInt(MsgTags::MaxOpenOrdersLite, &C::MaxOpenOrdersLite),
        FieldInt(MsgTags::MaxOpenQty, &C::MaxOpenQty),
        FieldDouble(MsgTags::DayFloatBp, &C::DayFloatBp),
        FieldDouble(MsgTags::NightFloatBp, &C::NightFloatBp),
        FieldDouble(MsgTags::MaxLossPct, &C::MaxLossPct),
        FieldDouble(MsgTags::MaxLossPctLite, &C::MaxLossPctLite),
        FieldInt(MsgTags::MaxQty, &C::MaxQty),
        FieldInt(MsgTags::MaxOptionsQty, &C::MaxOptionsQty),
        FieldDouble(MsgTags::MaxDollar, &C::MaxDollar),
        FieldDouble(MsgTags::MaxOptionsDollar, &C::MaxOptionsDollar),
        FieldDouble(MsgTags::AwayValue, &C::AwayValue),
        FieldDouble(MsgTags::OptionsAwayValue, &C::OptionsAwayValue),
        FieldInt(MsgTags::AwayUnit, &C::AwayUnit),
        FieldInt(MsgTags::OptionsAwayUnit, &C::OptionsAwayUnit),
        FieldChar(MsgTags::LiteMode, &C::LiteMode),
        FieldInt(MsgTags::MinAvgDailyVol, &C::MinAvgDailyVol),
    });
}

// Give-up, day-trade count, profit-and-loss limits and the loss-percentage ladder.
template <class C> void AddPlRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::ExtGiveup, &C::ExtGiveup),
        FieldInt(MsgTags::PdtCount, &C::PdtCount),
        FieldDouble(MsgTags::MaxLossEnable, &C::MaxLossEnable).Form(Precision::F12).NoEpsilon(),
        FieldChar(MsgTags::AcctType2, &C::AcctType2),
        FieldDouble(MsgTags::MarginTierThreshold, &C::MarginTierThreshold).Form(Precision::F12).NoEpsilon(),
        FieldString(MsgTags::FdId, &C::FdId),
        FieldString(MsgTags::DeptType, &C::DeptType),
        FieldDouble(MsgTags::MaxRealPl, &C::MaxRealPl).Form(Precision::F12).NoEpsilon(),
        FieldDouble(MsgTags::MaxTotalPl, &C::MaxTotalPl).Form(Precision::F12).NoEpsilon(),
        FieldDouble(MsgTags::MaxDailyPl, &C::MaxDailyPl).Form(Precision::F12).NoEpsilon(),
        FieldDouble(MsgTags::MaxBpUsed, &C::MaxBpUsed).Form(Precision::F12).NoEpsilon(),
        FieldString(MsgTags::CqgPairAcct, &C::CqgPairAcct),
        FieldChar(MsgTags::LmpAction, &C::LmpAction),
        FieldChar(MsgTags::LmpAction2, &C::LmpAction2),
        FieldChar(MsgTags::LmpAction3, &C::LmpAction3),
        FieldInt(MsgTags::LmpThreshold, &C::LmpThreshold),
        FieldInt(MsgTags::LmpThreshold2, &C::LmpThreshold2),
        FieldInt(MsgTags::LmpThreshold3, &C::LmpThreshold3),
        FieldInt(MsgTags::LmpPercent, &C::LmpPercent),
        FieldInt(MsgTags::LmpPercent2, &C::LmpPercent2),
        FieldInt(MsgTags::LmpPercent3, &C::LmpPercent3),
    });
}

} // namespace qel::acct
