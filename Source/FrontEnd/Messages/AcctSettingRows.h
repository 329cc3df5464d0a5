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
    // The fields follow the order of the row functions below. A new setting needs a member here
    // and a row in one of them, or it stays in memory and never travels with these runs.
    CStringA BoAcct;
    // The four account kinds start at zero, and their rows name no default letter, unlike
    // MaxLossAction and MinBalAction further down.
    char AcctType = 0;
    char AcctClass = 0;
    char Origin = 0;
    char OatsAcctType = 0;
    int ShortSaleEnforcement = -1; // -1: not set; 0 and up are sent
    // The long-sale twin keeps the same rule: 0 is a real value that goes out, so the unset state
    // needs -1, while the other int settings start at 0.
    int LongSaleEnforcement = -1;
    // The stock schedule runs from here to PassThru. The options schedule repeats it member by
    // member under the prefix Options, except that PassThru has no options twin.
    CStringA CommName;
    double Rate = 0;
    char Unit = 0;
    double Min = 0;
    double Max = 0;
    double Addition = 0;
    // Its row is read with the BoolRead that the table's builder hands to
    // AddServerAndCommissionRows, so each of the two messages can choose how it takes the flag
    // from the wire.
    bool PassThru = false;
    CStringA OptionsCommName;
    double OptionsRate = 0;
    char OptionsUnit = 0;
    double OptionsMin = 0;
    double OptionsMax = 0;
    double OptionsAddition = 0;
    // Shares the BoolRead argument of PassThru, although it belongs to neither commission
    // schedule. Changing that argument changes how both flags are read.
    bool CarryOverPosition = false;
    double ExposureLmt = 0;

    // Hard-to-borrow, back-office group and aggregate, net liquidation value and
    // maintenance excess
    bool HardToBorrow = false;
    CStringA BoGroupId;
    CStringA AggregateId;
    // NetLiq and MaintExcess are written in the G12 form. Equity, further down, names no form and
    // so goes out in the writer's usual one.
    double NetLiq = 0;
    double MaintExcess = 0;

    // Free texts, equity and update time
    CStringA User1;
    CStringA User2;
    CStringA User3;
    CStringA User4;
    CStringA User5;
    double Equity = 0;
    // Between Equity and this member the user run also writes Instrument, which is not declared
    // here: each class that uses the run brings its own.
    CStringA UpdateTime;

    // Risk limits and buying power
    double MaxLoss = 0;
    double MaxLossLite = 0;
    // The initial 'N' repeats the Default('N') of the row in AddLimitRows, and MinBalAction does
    // the same. Change the member and the row together, or a fresh record no longer holds the
    // value that the row treats as default.
    char MaxLossAction = 'N';
    double MinBal = 0;
    char MinBalAction = 'N';
    int AcctStatus = 0;
    CStringA Notes;
    // A plain number that travels like the other int settings, not an accessor, in spite of its
    // name.
    int GetBuyPower = 0;
    double DayMulti = 0;
    double NightMulti = 0;
    // A member ending in Lite is a setting of its own with its own tag, sent right behind its full
    // counterpart. Neither value is derived from the other here.
    double DayBuyPower = 0;
    double DayBuyPowerLite = 0;
    double NightBuyPower = 0;
    double NightBuyPowerLite = 0;
    int MaxOptionsPos = 0;
    double ExchSurplus = 0;
    // Matches DefaultString("USD") in AddLimitRows. The two have to be changed together.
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
    // A double in spite of its name, written in the F12 form like the profit-and-loss limits.
    // Turning it into a bool would break its row, which needs a double member.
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
    // The ladder has three rungs, held as separate members and not as an array because each value
    // has its own tag. On the wire they go by kind: the three actions, then the three thresholds,
    // then the three percentages.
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
    using R = OwnRows<C>;
    // The rows are appended to what the vector already holds, so the order in which a table calls
    // these functions, with its own rows added in between, is the order of its rows. The members
    // are declared in the base, so &C::ServerId has the type of a CAcctSettingFields member. R
    // therefore has to name C, the class whose table this is.
    rows.insert(rows.end(), {
        R::String(MsgTags::ServerId, &C::ServerId),
        R::String(MsgTags::BoAcct, &C::BoAcct),
        R::Char(MsgTags::AcctType, &C::AcctType),
        R::Char(MsgTags::AcctClass, &C::AcctClass),
        R::Char(MsgTags::Origin, &C::Origin),
        R::Char(MsgTags::OatsAcctType, &C::OatsAcctType),
        R::Int(MsgTags::ShortSaleEnforcement, &C::ShortSaleEnforcement).Default(-1).OmitNegative(),
        R::Int(MsgTags::LongSaleEnforcement, &C::LongSaleEnforcement).Default(-1).OmitNegative(),
        R::String(MsgTags::CommName, &C::CommName),
        R::Double(MsgTags::Rate, &C::Rate),
        R::Char(MsgTags::Unit, &C::Unit),
        R::Double(MsgTags::Min, &C::Min),
        R::Double(MsgTags::Max, &C::Max),
        R::Double(MsgTags::Addition, &C::Addition),
        R::Bool(MsgTags::PassThru, &C::PassThru).Read(passThruRead),
        R::String(MsgTags::OptionsCommName, &C::OptionsCommName),
        R::Double(MsgTags::OptionsRate, &C::OptionsRate),
        R::Char(MsgTags::OptionsUnit, &C::OptionsUnit),
        R::Double(MsgTags::OptionsMin, &C::OptionsMin),
        R::Double(MsgTags::OptionsMax, &C::OptionsMax),
        R::Double(MsgTags::OptionsAddition, &C::OptionsAddition),
        R::Bool(MsgTags::CarryOverPosition, &C::CarryOverPosition).Read(passThruRead),
        R::Double(MsgTags::ExposureLmt, &C::ExposureLmt),
    });
}

// Hard-to-borrow, back-office group and aggregate, net liquidation value and maintenance excess.
template <class C> void AddBackOfficeRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    // HardToBorrow keeps the usual bool reading, unlike the two flags of the first run, so this
    // function needs no BoolRead argument.
    rows.insert(rows.end(), {
        R::Bool(MsgTags::HardToBorrow, &C::HardToBorrow),
        R::String(MsgTags::BoGroupId, &C::BoGroupId),
        R::String(MsgTags::AggregateId, &C::AggregateId),
        R::Double(MsgTags::NetLiq, &C::NetLiq).Form(Precision::G12),
        R::Double(MsgTags::MaintExcess, &C::MaintExcess).Form(Precision::G12),
    });
}

// Free texts, equity, instrument and update time.
template <class C> void AddUserRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    // C must declare a char member Instrument itself, as CAcctItem does with 'E', since
    // CAcctSettingFields has none. Without it the instantiation does not compile. 'E' and zero
    // both count as the default here, so neither is written.
    rows.insert(rows.end(), {
        R::String(MsgTags::User1, &C::User1),
        R::String(MsgTags::User2, &C::User2),
        R::String(MsgTags::User3, &C::User3),
        R::String(MsgTags::User4, &C::User4),
        R::String(MsgTags::User5, &C::User5),
        R::Double(MsgTags::Equity, &C::Equity),
        R::Char(MsgTags::Instrument, &C::Instrument).Default('E').AlsoOmitZero(),
        R::String(MsgTags::UpdateTime, &C::UpdateTime),
    });
}

// Loss, balance, buying power, order, quantity, dollar and away limits.
template <class C> void AddLimitRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    // Both messages take this list as it stands, so a row inserted, moved or dropped here changes
    // the two of them at once. The three rows with AlsoOmitZero have a default other than zero or
    // empty, and leave out the zero or empty value as well.
    rows.insert(rows.end(), {
        R::Double(MsgTags::MaxLoss, &C::MaxLoss),
        R::Double(MsgTags::MaxLossLite, &C::MaxLossLite),
        R::Char(MsgTags::MaxLossAction, &C::MaxLossAction).Default('N').AlsoOmitZero(),
        R::Double(MsgTags::MinBal, &C::MinBal),
        R::Char(MsgTags::MinBalAction, &C::MinBalAction).Default('N').AlsoOmitZero(),
        R::Int(MsgTags::AcctStatus, &C::AcctStatus),
        R::String(MsgTags::Notes, &C::Notes),
        R::Int(MsgTags::GetBuyPower, &C::GetBuyPower),
        R::Double(MsgTags::DayMulti, &C::DayMulti),
        R::Double(MsgTags::NightMulti, &C::NightMulti),
        R::Double(MsgTags::DayBuyPower, &C::DayBuyPower),
        R::Double(MsgTags::DayBuyPowerLite, &C::DayBuyPowerLite),
        R::Double(MsgTags::NightBuyPower, &C::NightBuyPower),
        R::Double(MsgTags::NightBuyPowerLite, &C::NightBuyPowerLite),
        R::Int(MsgTags::MaxOptionsPos, &C::MaxOptionsPos),
        R::Double(MsgTags::ExchSurplus, &C::ExchSurplus),
        R::String(MsgTags::BaseCurrency, &C::BaseCurrency).DefaultString("USD").AlsoOmitZero(),
        R::Double(MsgTags::MinSymPrice, &C::MinSymPrice),
        R::Double(MsgTags::MaxSymPrice, &C::MaxSymPrice),
        R::Int(MsgTags::MaxOpenOrders, &C::MaxOpenOrders),
        R::Int(MsgTags::MaxOpenOrdersLite, &C::MaxOpenOrdersLite),
        R::Int(MsgTags::MaxOpenQty, &C::MaxOpenQty),
        R::Double(MsgTags::DayFloatBp, &C::DayFloatBp),
        R::Double(MsgTags::NightFloatBp, &C::NightFloatBp),
        R::Double(MsgTags::MaxLossPct, &C::MaxLossPct),
        R::Double(MsgTags::MaxLossPctLite, &C::MaxLossPctLite),
        R::Int(MsgTags::MaxQty, &C::MaxQty),
        R::Int(MsgTags::MaxOptionsQty, &C::MaxOptionsQty),
        R::Double(MsgTags::MaxDollar, &C::MaxDollar),
        R::Double(MsgTags::MaxOptionsDollar, &C::MaxOptionsDollar),
        R::Double(MsgTags::AwayValue, &C::AwayValue),
        R::Double(MsgTags::OptionsAwayValue, &C::OptionsAwayValue),
        R::Int(MsgTags::AwayUnit, &C::AwayUnit),
        R::Int(MsgTags::OptionsAwayUnit, &C::OptionsAwayUnit),
        R::Char(MsgTags::LiteMode, &C::LiteMode),
        R::Int(MsgTags::MinAvgDailyVol, &C::MinAvgDailyVol),
    });
}

// Give-up, day-trade count, profit-and-loss limits and the loss-percentage ladder.
template <class C> void AddPlRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    // The doubles of this run carry Form(Precision::F12) and NoEpsilon, which the limits of the
    // previous run do not. A new amount placed here should follow its neighbours, as the form
    // decides the text that goes out.
    rows.insert(rows.end(), {
        R::String(MsgTags::ExtGiveup, &C::ExtGiveup),
        R::Int(MsgTags::PdtCount, &C::PdtCount),
        R::Double(MsgTags::MaxLossEnable, &C::MaxLossEnable).Form(Precision::F12).NoEpsilon(),
        R::Char(MsgTags::AcctType2, &C::AcctType2),
        R::Double(MsgTags::MarginTierThreshold, &C::MarginTierThreshold).Form(Precision::F12).NoEpsilon(),
        R::String(MsgTags::FdId, &C::FdId),
        R::String(MsgTags::DeptType, &C::DeptType),
        R::Double(MsgTags::MaxRealPl, &C::MaxRealPl).Form(Precision::F12).NoEpsilon(),
        R::Double(MsgTags::MaxTotalPl, &C::MaxTotalPl).Form(Precision::F12).NoEpsilon(),
        R::Double(MsgTags::MaxDailyPl, &C::MaxDailyPl).Form(Precision::F12).NoEpsilon(),
        R::Double(MsgTags::MaxBpUsed, &C::MaxBpUsed).Form(Precision::F12).NoEpsilon(),
        R::String(MsgTags::CqgPairAcct, &C::CqgPairAcct),
        R::Char(MsgTags::LmpAction, &C::LmpAction),
        R::Char(MsgTags::LmpAction2, &C::LmpAction2),
        R::Char(MsgTags::LmpAction3, &C::LmpAction3),
        R::Int(MsgTags::LmpThreshold, &C::LmpThreshold),
        R::Int(MsgTags::LmpThreshold2, &C::LmpThreshold2),
        R::Int(MsgTags::LmpThreshold3, &C::LmpThreshold3),
        R::Int(MsgTags::LmpPercent, &C::LmpPercent),
        R::Int(MsgTags::LmpPercent2, &C::LmpPercent2),
        R::Int(MsgTags::LmpPercent3, &C::LmpPercent3),
    });
}

} // namespace qel::acct
