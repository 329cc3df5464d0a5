// The cache's record of one position: the protocol's position item with the
// figures the position windows show, the money amounts as the server sent
// them in the instrument's currency, and the set of trades already counted.
#pragma once

#include "FrontEnd/Messages/PositionMsgs.h"
#include "Platform/Core/Collections.h"

#include <span>

class CPositionItemEx : public CPositionItem {
public:
    CPositionItemEx();
    // A saved position loaded back: its fields, its amounts as native, derived.
    explicit CPositionItemEx(const CPositionItem& item);
    CPositionItemEx(const CPositionItemEx& other);
    CPositionItemEx& operator=(const CPositionItemEx&) = delete;
    ~CPositionItemEx() override = default;

    // Every field back to nothing, the base's included (Instrument 'E').
    void ClearTotals();
    void SaveNativeAmounts(const CPositionItem& item);
    void LoadNativeAmounts(const CPositionMsg& msg);
    // The native amounts back into the base money fields.
    void RestoreNativeAmounts();
    void CopyItemFields(const CPositionItem& item);
    void Assign(const CPositionItemEx& src);
    // Counts and averages from the base counters; nothing else.
    void CalcDerived();

    bool Calculated = false;
    CMap<int, int, void*, void*> TradeIds; // the keys only carry meaning
    int Position = 0;
    int DayPosition = 0;
    int Executions = 0;
    int TotalQty = 0;
    double PosAvgPrice = 0;
    double AvgPriceBot = 0;
    double AvgPriceSld = 0;
    double AvgPriceSldLong = 0;
    double AvgPriceSldShort = 0;
    double PosDelta = 0;
    double PosGamma = 0;
    double PosTheta = 0;
    double DeltaExposure = 0;
    double DeltaLeverage = 0;
    double PositionUnits = 0;
    double LastPriceUsed = 0;
    double RealNc = 0;
    double UnrealNc = 0;
    double TotalPlNc = 0;
    double BpUsedNc = 0;
    double NetPlNc = 0;
    double DailyPlNc = 0;
    double ValueNc = 0;
    double Unreal = 0;
    double UnrealPrice = 0;
    double TotalPl = 0;
    double Exposure = 0;
    double DayExposure = 0;
    double BpUsed = 0;
    double MarketValue = 0;
    // Position x price x multiplier x rate: the holding at today's price,
    // in the account currency.
    double PositionValue = 0;
    double PlPerShare = 0;
    double PullBack = 0;
    double Leverage = 0;
    double DailyPl = 0;
    double BuyVariance = 0;
    double SellVariance = 0;
    double PosPctChange = 0;
    double Fees = 0;
    double NetPl = 0;
    double PctOfPortfolio = 0;
    double NativeReal = 0;
    double NativeDollarsBot = 0;
    double NativeDollarsSld = 0;
    double NativeDollarsSldLong = 0;
    double NativeDollarsSldShort = 0;
    double NativePositionCost = 0;
    double NativeDayPositionCost = 0;
    double NativeMarginReq = 0;
    double NativeMarginRelease = 0;
    // The plain requirements the margin model adds up for this position
    // (PositionMarginRequirement); local, never on the wire.
    double AccumMarginReq = 0;
};

// The nine money fields of a position (realized, dollars bought, sold, sold
// long and short, position cost, day position cost, margin requirement and
// release) paired with their amounts as the server sent them.
struct CPositionMoney {
    double CPositionFields::*base;
    double CPositionItemEx::*native;
};
std::span<const CPositionMoney> PositionMoneyFields();

// (last - PosAvgPrice) / PosAvgPrice x 100; 0 without an average price, so
// that a flat or cost-free position never shows a division by zero.
double PositionPctChange(double last, double posAvgPrice);
