/*
 * Keeps one position's figures and two sets of its money amounts: the base fields, which a
 * recalculation may convert, and the native ones, which stay as the server sent them. A message or
 * saved item is copied into the base fields first, its amounts are then stored as native, and
 * CalcDerived comes last because its average prices are taken from the native amounts. Two tables
 * of member pointers drive the bulk work, one for clearing and assigning the figures, the other
 * for moving money between the two sets.
 */
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"

namespace {

constexpr UINT TradeIdBuckets = 127;

// The added figures, copied together by Assign and zeroed by ClearTotals.
struct Figures {
    // A double added to the class must be listed here too, or Assign leaves the old value in the
    // target and ClearTotals does not reset it. The compiler does not notice an omission.
    static constexpr double CPositionItemEx::*doubles[] = {
        &CPositionItemEx::PosAvgPrice, &CPositionItemEx::AvgPriceBot, &CPositionItemEx::AvgPriceSld,
        &CPositionItemEx::AvgPriceSldLong, &CPositionItemEx::AvgPriceSldShort, &CPositionItemEx::PosDelta,
        &CPositionItemEx::PosGamma, &CPositionItemEx::PosTheta, &CPositionItemEx::DeltaExposure,
        &CPositionItemEx::DeltaLeverage, &CPositionItemEx::PositionUnits, &CPositionItemEx::LastPriceUsed,
        &CPositionItemEx::RealNc, &CPositionItemEx::UnrealNc, &CPositionItemEx::TotalPlNc,
        &CPositionItemEx::BpUsedNc, &CPositionItemEx::NetPlNc, &CPositionItemEx::DailyPlNc,
        &CPositionItemEx::ValueNc, &CPositionItemEx::Unreal, &CPositionItemEx::UnrealPrice,
        &CPositionItemEx::TotalPl, &CPositionItemEx::Exposure, &CPositionItemEx::DayExposure,
        &CPositionItemEx::BpUsed, &CPositionItemEx::MarketValue, &CPositionItemEx::PositionValue,
        &CPositionItemEx::PlPerShare,
        &CPositionItemEx::PullBack, &CPositionItemEx::Leverage, &CPositionItemEx::DailyPl,
        &CPositionItemEx::BuyVariance, &CPositionItemEx::SellVariance, &CPositionItemEx::PosPctChange,
        &CPositionItemEx::Fees, &CPositionItemEx::NetPl, &CPositionItemEx::PctOfPortfolio,
        &CPositionItemEx::NativeReal, &CPositionItemEx::NativeDollarsBot, &CPositionItemEx::NativeDollarsSld,
        &CPositionItemEx::NativeDollarsSldLong, &CPositionItemEx::NativeDollarsSldShort,
        &CPositionItemEx::NativePositionCost, &CPositionItemEx::NativeDayPositionCost,
        &CPositionItemEx::NativeMarginReq, &CPositionItemEx::NativeMarginRelease, &CPositionItemEx::AccumMarginReq,
    };
    static constexpr int CPositionItemEx::*ints[] = {
        &CPositionItemEx::Position, &CPositionItemEx::DayPosition, &CPositionItemEx::Executions,
        &CPositionItemEx::TotalQty,
    };
};

// The left side points into CPositionFields, which messages and items share, so one table serves
// loading from either and restoring. A pair left out would be skipped by all three.
constexpr CPositionMoney MoneyFields[] = {
    {&CPositionFields::Real, &CPositionItemEx::NativeReal},
    {&CPositionFields::DollarsBot, &CPositionItemEx::NativeDollarsBot},
    {&CPositionFields::DollarsSld, &CPositionItemEx::NativeDollarsSld},
    {&CPositionFields::DollarsSldLong, &CPositionItemEx::NativeDollarsSldLong},
    {&CPositionFields::DollarsSldShort, &CPositionItemEx::NativeDollarsSldShort},
    {&CPositionFields::PositionCost, &CPositionItemEx::NativePositionCost},
    {&CPositionFields::DayPositionCost, &CPositionItemEx::NativeDayPositionCost},
    {&CPositionFields::MarginReq, &CPositionItemEx::NativeMarginReq},
    {&CPositionFields::MarginRelease, &CPositionItemEx::NativeMarginRelease},
};

// No shares give 0 rather than a division by zero; 1,500 dollars over 100 shares give 15.
double Average(double dollars, int shares) { return shares > 0 ? dollars / shares : 0; }

} // namespace

CPositionItemEx::CPositionItemEx() { ClearTotals(); }

CPositionItemEx::CPositionItemEx(const CPositionItem& item) : CPositionItemEx()
{
    CopyItemFields(item);
    SaveNativeAmounts(item);
    CalcDerived();
}

// The copy keeps the amounts as the server sent them: the other's base
// amounts may already carry a contract's multiplier and the currency rate.
CPositionItemEx::CPositionItemEx(const CPositionItemEx& other) : CPositionItemEx()
{
    Assign(other);
    CalcDerived();
}

void CPositionItemEx::ClearTotals()
{
    for (auto field : Figures::doubles)
        this->*field = 0;
    for (auto field : Figures::ints)
        this->*field = 0;
    Calculated = false;
    TradeIds.RemoveAll();
    // The table can be sized only while the map is empty, hence after RemoveAll. FALSE puts off
    // allocating the buckets until the first trade id is stored.
    TradeIds.InitHashTable(TradeIdBuckets, FALSE);
    CPositionItem::Clear();
    // Set after the base is cleared, so that 'E' holds whatever Clear leaves there.
    Instrument = 'E';
}

void CPositionItemEx::SaveNativeAmounts(const CPositionItem& item)
{
    for (const CPositionMoney& m : MoneyFields)
        this->*m.native = item.*m.base;
}

void CPositionItemEx::LoadNativeAmounts(const CPositionMsg& msg)
{
    for (const CPositionMoney& m : MoneyFields)
        this->*m.native = msg.*m.base;
}

// Undoes a conversion, so that a multiplier and rate can be applied afresh instead of on top of
// earlier ones. The derived figures are left alone.
void CPositionItemEx::RestoreNativeAmounts()
{
    for (const CPositionMoney& m : MoneyFields)
        this->*m.base = this->*m.native;
}

void CPositionItemEx::CopyItemFields(const CPositionItem& item) { CPositionItem::operator=(item); }

void CPositionItemEx::Assign(const CPositionItemEx& src)
{
    // Without this check, assigning a record to itself would empty its trade ids below before they
    // were copied.
    if (&src == this)
        return;
    CopyItemFields(src);
    for (auto field : Figures::doubles)
        this->*field = src.*field;
    for (auto field : Figures::ints)
        this->*field = src.*field;
    Calculated = src.Calculated;
    // Replaces the set instead of adding to it, so trades counted only in the old record are
    // forgotten. The values carry nothing and are stored as null.
    TradeIds.RemoveAll();
    POSITION pos = src.TradeIds.GetStartPosition();
    while (pos) {
        int id = 0;
        void* unused = nullptr;
        src.TradeIds.GetNextAssoc(pos, id, unused);
        TradeIds.SetAt(id, nullptr);
    }
}

void CPositionItemEx::CalcDerived()
{
    // Opening 100, bought 50 and sold 30 give a day position of 20, a total quantity of 80 and a
    // position of 120.
    DayPosition = SharesBot - SharesSld;
    Executions = TicketsSld + TicketsBot;
    TotalQty = SharesBot + SharesSld;
    Calculated = true;
    // Negative when short. Cost has the opposite sign, so the average price divides by minus this:
    // 100 held at a cost of -1,000 give 10, and -100 with a cost of 1,000 also give 10.
    Position = OpeningPosition + SharesBot - SharesSld;
    // Prices per unit in the symbol's own currency: from the amounts as the
    // server sent them, which the account recalculation never changes. The
    // base amounts it sets include a contract's multiplier and the currency
    // rate, so an average taken from them would be a future's price times
    // its point value.
    PosAvgPrice = Position != 0 ? NativePositionCost / -Position : 0;
    AvgPriceBot = Average(NativeDollarsBot, SharesBot);
    AvgPriceSld = Average(NativeDollarsSld, SharesSld);
    AvgPriceSldLong = Average(NativeDollarsSldLong, SharesSldLong);
    AvgPriceSldShort = Average(NativeDollarsSldShort, SharesSldShort);
}

double PositionPctChange(double last, double posAvgPrice)
{
    // Measures the price's move, not the holder's gain: a short position shows a positive figure
    // when the price has risen.
    return posAvgPrice != 0 ? (last - posAvgPrice) / posAvgPrice * 100.0 : 0;
}

// The span views a constant table that lives as long as the program, so callers may keep it.
std::span<const CPositionMoney> PositionMoneyFields() { return MoneyFields; }
