// Runs of account-setting rows that the account record (CAcctItem) and the
// account maintenance request (CAcctMaintRqstMsg) share: the same tags, in
// the same order and form, on members of the same names (CAcctSettingFields,
// which both classes derive from). Each table puts its own rows between the
// runs.
#pragma once

#include "FrontEnd/Messages/FieldTable.h"

#include <vector>

// The account settings the account record and the account maintenance
// request hold alike, as the runs below write them.
struct CAcctSettingFields {
    // Server and back-office account, kinds, sale enforcement, the stock and
    // option commission schedules and the exposure limit
    CStringA ServerId;
    CStringA BoAcct;
    char AcctType = 0;
    char AcctClass = 0;
    char Origin = 0;
    char OatsAcctType = 0;
    int ShortSaleEnforcement = -1; // -1: not set; 0 and up are sent
    int LongSaleEnforcement = -1;
    CStringA CommName;
    double Rate = 0;
    char Unit = 0;
    double Min = 0;
    double Max = 0;
    double Addition = 0;
    bool PassThru = false;
    CStringA OptionsCommName;
    double OptionsRate = 0;
    char OptionsUnit = 0;
    double OptionsMin = 0;
    double OptionsMax = 0;
    double OptionsAddition = 0;
    bool CarryOverPosition = false;
    double ExposureLmt = 0;

    // Hard-to-borrow, back-office group and aggregate, net liquidation value and
    // maintenance excess
    bool HardToBorrow = false;
    CStringA BoGroupId;
    CStringA AggregateId;
    double NetLiq = 0;
    double MaintExcess = 0;

    // Free texts, equity and update time
    CStringA User1;
    CStringA User2;
    CStringA User3;
    CStringA User4;
    CStringA User5;
    double Equity = 0;
    CStringA UpdateTime;

    // Risk limits and buying power
    double MaxLoss = 0;
    double MaxLossLite = 0;
    char MaxLossAction = 'N';
    double MinBal = 0;
    char MinBalAction = 'N';
    int AcctStatus = 0;
    CStringA Notes;
    int GetBuyPower = 0;
    double DayMulti = 0;
    double NightMulti = 0;
    double DayBuyPower = 0;
    double DayBuyPowerLite = 0;
    double NightBuyPower = 0;
    double NightBuyPowerLite = 0;
    int MaxOptionsPos = 0;
    double ExchSurplus = 0;
    CStringA BaseCurrency = "USD";
    double MinSymPrice = 0;
    double MaxSymPrice = 0;
    int MaxOpenOrders = 0;
    int MaxOpenOrdersLite = 0;
    int MaxOpenQty = 0;
    double DayFloatBp = 0;
    double NightFloatBp = 0;
    double MaxLossPct = 0;
    double MaxLossPctLite = 0;
    int MaxQty = 0;
    int MaxOptionsQty = 0;
    double MaxDollar = 0;
    double MaxOptionsDollar = 0;
    double AwayValue = 0;
    double OptionsAwayValue = 0;
    int AwayUnit = 0;
    int OptionsAwayUnit = 0;
    char LiteMode = 0;
    int MinAvgDailyVol = 0;

    // Give-up, day-trade count, profit-and-loss limits and the loss-percentage
    // ladder
    CStringA ExtGiveup;
    int PdtCount = 0;
    double MaxLossEnable = 0;
    char AcctType2 = 0;
    double MarginTierThreshold = 0;
    CStringA FdId;
    CStringA DeptType;
    double MaxRealPl = 0;
    double MaxTotalPl = 0;
    double MaxDailyPl = 0;
    double MaxBpUsed = 0;
    CStringA CqgPairAcct;
    char LmpAction = 0;
    char LmpAction2 = 0;
    char LmpAction3 = 0;
    int LmpThreshold = 0;
    int LmpThreshold2 = 0;
    int LmpThreshold3 = 0;
    int LmpPercent = 0;
    int LmpPercent2 = 0;
    int LmpPercent3 = 0;
};

namespace qel::acct {

// Server and back-office account, account kinds, sale enforcement, the stock and
// option commission schedules and the exposure limit.
template <class C> void AddServerAndCommissionRows(std::vector<CFieldDef>& rows, BoolRead passThruRead)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::ServerId, OwnMember<C>(&C::ServerId)),
        FieldString(MsgTags::BoAcct, OwnMember<C>(&C::BoAcct)),
        FieldChar(MsgTags::AcctType, OwnMember<C>(&C::AcctType)),
        FieldChar(MsgTags::AcctClass, OwnMember<C>(&C::AcctClass)),
        FieldChar(MsgTags::Origin, OwnMember<C>(&C::Origin)),
        FieldChar(MsgTags::OatsAcctType, OwnMember<C>(&C::OatsAcctType)),
        FieldInt(MsgTags::ShortSaleEnforcement, OwnMember<C>(&C::ShortSaleEnforcement)).Default(-1).OmitNegative(),
        FieldInt(MsgTags::LongSaleEnforcement, OwnMember<C>(&C::LongSaleEnforcement)).Default(-1).OmitNegative(),
        FieldString(MsgTags::CommName, OwnMember<C>(&C::CommName)),
        FieldDouble(MsgTags::Rate, OwnMember<C>(&C::Rate)),
        FieldChar(MsgTags::Unit, OwnMember<C>(&C::Unit)),
        FieldDouble(MsgTags::Min, OwnMember<C>(&C::Min)),
        FieldDouble(MsgTags::Max, OwnMember<C>(&C::Max)),
        FieldDouble(MsgTags::Addition, OwnMember<C>(&C::Addition)),
        FieldBool(MsgTags::PassThru, OwnMember<C>(&C::PassThru)).Read(passThruRead),
        FieldString(MsgTags::OptionsCommName, OwnMember<C>(&C::OptionsCommName)),
        FieldDouble(MsgTags::OptionsRate, OwnMember<C>(&C::OptionsRate)),
        FieldChar(MsgTags::OptionsUnit, OwnMember<C>(&C::OptionsUnit)),
        FieldDouble(MsgTags::OptionsMin, OwnMember<C>(&C::OptionsMin)),
        FieldDouble(MsgTags::OptionsMax, OwnMember<C>(&C::OptionsMax)),
        FieldDouble(MsgTags::OptionsAddition, OwnMember<C>(&C::OptionsAddition)),
        FieldBool(MsgTags::CarryOverPosition, OwnMember<C>(&C::CarryOverPosition)).Read(passThruRead),
        FieldDouble(MsgTags::ExposureLmt, OwnMember<C>(&C::ExposureLmt)),
    });
}

// Hard-to-borrow, back-office group and aggregate, net liquidation value and maintenance excess.
template <class C> void AddBackOfficeRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldBool(MsgTags::HardToBorrow, OwnMember<C>(&C::HardToBorrow)),
        FieldString(MsgTags::BoGroupId, OwnMember<C>(&C::BoGroupId)),
        FieldString(MsgTags::AggregateId, OwnMember<C>(&C::AggregateId)),
        FieldDouble(MsgTags::NetLiq, OwnMember<C>(&C::NetLiq)).Form(Precision::G12),
        FieldDouble(MsgTags::MaintExcess, OwnMember<C>(&C::MaintExcess)).Form(Precision::G12),
    });
}

// Free texts, equity, instrument and update time.
template <class C> void AddUserRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::User1, OwnMember<C>(&C::User1)),
        FieldString(MsgTags::User2, OwnMember<C>(&C::User2)),
        FieldString(MsgTags::User3, OwnMember<C>(&C::User3)),
        FieldString(MsgTags::User4, OwnMember<C>(&C::User4)),
        FieldString(MsgTags::User5, OwnMember<C>(&C::User5)),
        FieldDouble(MsgTags::Equity, OwnMember<C>(&C::Equity)),
        FieldChar(MsgTags::Instrument, OwnMember<C>(&C::Instrument)).Default('E').AlsoOmitZero(),
        FieldString(MsgTags::UpdateTime, OwnMember<C>(&C::UpdateTime)),
    });
}

// Loss, balance, buying power, order, quantity, dollar and away limits.
template <class C> void AddLimitRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldDouble(MsgTags::MaxLoss, OwnMember<C>(&C::MaxLoss)),
        FieldDouble(MsgTags::MaxLossLite, OwnMember<C>(&C::MaxLossLite)),
        FieldChar(MsgTags::MaxLossAction, OwnMember<C>(&C::MaxLossAction)).Default('N').AlsoOmitZero(),
        FieldDouble(MsgTags::MinBal, OwnMember<C>(&C::MinBal)),
        FieldChar(MsgTags::MinBalAction, OwnMember<C>(&C::MinBalAction)).Default('N').AlsoOmitZero(),
        FieldInt(MsgTags::AcctStatus, OwnMember<C>(&C::AcctStatus)),
        FieldString(MsgTags::Notes, OwnMember<C>(&C::Notes)),
        FieldInt(MsgTags::GetBuyPower, OwnMember<C>(&C::GetBuyPower)),
        FieldDouble(MsgTags::DayMulti, OwnMember<C>(&C::DayMulti)),
        FieldDouble(MsgTags::NightMulti, OwnMember<C>(&C::NightMulti)),
        FieldDouble(MsgTags::DayBuyPower, OwnMember<C>(&C::DayBuyPower)),
        FieldDouble(MsgTags::DayBuyPowerLite, OwnMember<C>(&C::DayBuyPowerLite)),
        FieldDouble(MsgTags::NightBuyPower, OwnMember<C>(&C::NightBuyPower)),
        FieldDouble(MsgTags::NightBuyPowerLite, OwnMember<C>(&C::NightBuyPowerLite)),
        FieldInt(MsgTags::MaxOptionsPos, OwnMember<C>(&C::MaxOptionsPos)),
        FieldDouble(MsgTags::ExchSurplus, OwnMember<C>(&C::ExchSurplus)),
        FieldString(MsgTags::BaseCurrency, OwnMember<C>(&C::BaseCurrency)).DefaultString("USD").AlsoOmitZero(),
        FieldDouble(MsgTags::MinSymPrice, OwnMember<C>(&C::MinSymPrice)),
        FieldDouble(MsgTags::MaxSymPrice, OwnMember<C>(&C::MaxSymPrice)),
        FieldInt(MsgTags::MaxOpenOrders, OwnMember<C>(&C::MaxOpenOrders)),
        FieldInt(MsgTags::MaxOpenOrdersLite, OwnMember<C>(&C::MaxOpenOrdersLite)),
        FieldInt(MsgTags::MaxOpenQty, OwnMember<C>(&C::MaxOpenQty)),
        FieldDouble(MsgTags::DayFloatBp, OwnMember<C>(&C::DayFloatBp)),
        FieldDouble(MsgTags::NightFloatBp, OwnMember<C>(&C::NightFloatBp)),
        FieldDouble(MsgTags::MaxLossPct, OwnMember<C>(&C::MaxLossPct)),
        FieldDouble(MsgTags::MaxLossPctLite, OwnMember<C>(&C::MaxLossPctLite)),
        FieldInt(MsgTags::MaxQty, OwnMember<C>(&C::MaxQty)),
        FieldInt(MsgTags::MaxOptionsQty, OwnMember<C>(&C::MaxOptionsQty)),
        FieldDouble(MsgTags::MaxDollar, OwnMember<C>(&C::MaxDollar)),
        FieldDouble(MsgTags::MaxOptionsDollar, OwnMember<C>(&C::MaxOptionsDollar)),
        FieldDouble(MsgTags::AwayValue, OwnMember<C>(&C::AwayValue)),
        FieldDouble(MsgTags::OptionsAwayValue, OwnMember<C>(&C::OptionsAwayValue)),
        FieldInt(MsgTags::AwayUnit, OwnMember<C>(&C::AwayUnit)),
        FieldInt(MsgTags::OptionsAwayUnit, OwnMember<C>(&C::OptionsAwayUnit)),
        FieldChar(MsgTags::LiteMode, OwnMember<C>(&C::LiteMode)),
        FieldInt(MsgTags::MinAvgDailyVol, OwnMember<C>(&C::MinAvgDailyVol)),
    });
}

// Give-up, day-trade count, profit-and-loss limits and the loss-percentage ladder.
template <class C> void AddPlRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::ExtGiveup, OwnMember<C>(&C::ExtGiveup)),
        FieldInt(MsgTags::PdtCount, OwnMember<C>(&C::PdtCount)),
        FieldDouble(MsgTags::MaxLossEnable, OwnMember<C>(&C::MaxLossEnable)).Form(Precision::F12).NoEpsilon(),
        FieldChar(MsgTags::AcctType2, OwnMember<C>(&C::AcctType2)),
        FieldDouble(MsgTags::MarginTierThreshold, OwnMember<C>(&C::MarginTierThreshold)).Form(Precision::F12).NoEpsilon(),
        FieldString(MsgTags::FdId, OwnMember<C>(&C::FdId)),
        FieldString(MsgTags::DeptType, OwnMember<C>(&C::DeptType)),
        FieldDouble(MsgTags::MaxRealPl, OwnMember<C>(&C::MaxRealPl)).Form(Precision::F12).NoEpsilon(),
        FieldDouble(MsgTags::MaxTotalPl, OwnMember<C>(&C::MaxTotalPl)).Form(Precision::F12).NoEpsilon(),
        FieldDouble(MsgTags::MaxDailyPl, OwnMember<C>(&C::MaxDailyPl)).Form(Precision::F12).NoEpsilon(),
        FieldDouble(MsgTags::MaxBpUsed, OwnMember<C>(&C::MaxBpUsed)).Form(Precision::F12).NoEpsilon(),
        FieldString(MsgTags::CqgPairAcct, OwnMember<C>(&C::CqgPairAcct)),
        FieldChar(MsgTags::LmpAction, OwnMember<C>(&C::LmpAction)),
        FieldChar(MsgTags::LmpAction2, OwnMember<C>(&C::LmpAction2)),
        FieldChar(MsgTags::LmpAction3, OwnMember<C>(&C::LmpAction3)),
        FieldInt(MsgTags::LmpThreshold, OwnMember<C>(&C::LmpThreshold)),
        FieldInt(MsgTags::LmpThreshold2, OwnMember<C>(&C::LmpThreshold2)),
        FieldInt(MsgTags::LmpThreshold3, OwnMember<C>(&C::LmpThreshold3)),
        FieldInt(MsgTags::LmpPercent, OwnMember<C>(&C::LmpPercent)),
        FieldInt(MsgTags::LmpPercent2, OwnMember<C>(&C::LmpPercent2)),
        FieldInt(MsgTags::LmpPercent3, OwnMember<C>(&C::LmpPercent3)),
    });
}

} // namespace qel::acct
