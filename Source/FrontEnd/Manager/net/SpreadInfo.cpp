#include "FrontEnd/Manager/net/SpreadInfo.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Locale.h"

#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

namespace {

double Price(const CQuoteInfo& quote, int data)
{
    switch (data) {
    case CSpreadInfo::Last: return quote.LastPrice;
    case CSpreadInfo::Bid: return quote.BidPrice;
    case CSpreadInfo::Ask: return quote.AskPrice;
    case CSpreadInfo::High: return quote.HighPrice;
    case CSpreadInfo::Low: return quote.LowPrice;
    case CSpreadInfo::Open: return quote.OpenPrice;
    case CSpreadInfo::Close: return quote.ClosePrice;
    default: return 0;
    }
}

// A zero divisor leaves the price as it is.
double Adjust(double price, int op, double constant)
{
    switch (op) {
    case CSpreadInfo::Minus: return price - constant;
    case CSpreadInfo::Plus: return price + constant;
    case CSpreadInfo::Times: return price * constant;
    case CSpreadInfo::DividedBy: return constant != 0 ? price / constant : price;
    default: return price;
    }
}

} // namespace

void CSpreadInfo::Clear()
{
    ClearRow();
    Tick = 0;
    Value = CloseValue = Change = 0;
}

bool CSpreadInfo::ParseLine(const CString& line, CSpreadInfo& out)
{
    CSpreadRow read;
    if (!CSpreadRow::ParseLine(line, read))
        return false;
    out.TakeDefinition(read);
    return true;
}

void CSpreadInfo::TakeDefinition(const CSpreadRow& from) { static_cast<CSpreadRow&>(*this) = from; }

bool CSpreadInfo::ReadDefinitions(const std::function<bool(const CSpreadInfo&)>& take)
{
    CSpreadInfo scratch;
    return CSpreadRow::ReadDefinitions([&](const CSpreadRow& row) {
        scratch.TakeDefinition(row);
        return take(scratch);
    });
}

bool CSpreadInfo::LoadByName(const wchar_t* name)
{
    Clear();
    return CSpreadRow::LoadByName(name);
}

bool CSpreadInfo::LegsUsable(const CQuoteEntitlements& entitlements) const
{
    return Leg1Quote && Leg2Quote && entitlements.IsEntitled(Leg1Quote->ExchangeId)
        && entitlements.IsEntitled(Leg2Quote->ExchangeId);
}

double CSpreadInfo::Compute(double price1, double price2) const
{
    const double leg1 = Adjust(price1, Operator1, Constant1);
    const double leg2 = Adjust(price2, Operator2, Constant2);
    double result = 0;
    switch (Operator) {
    case Minus: result = leg1 - leg2; break;
    case Plus: result = leg1 + leg2; break;
    case Times: result = leg1 * leg2; break;
    case DividedBy: result = leg2 != 0 ? leg1 / leg2 : leg1; break;
    default: break;
    }
    switch (ResultOperation) {
    case MultiplyBy: return result * Constant;
    case MultiplyReciprocalBy: return result != 0 ? Constant / result : 0;
    case Add: return result + Constant;
    case Subtract: return result - Constant;
    default: return 0;
    }
}

void CSpreadInfo::UpdateChange()
{
    Change = Value - CloseValue;
    // Not a number falls through to '?' as well.
    if (Change > TickBand)
        Tick = 'U';
    else if (Change < -TickBand)
        Tick = 'D';
    else
        Tick = '?';
}

void CSpreadInfo::CalcValue(const CQuoteEntitlements& entitlements)
{
    Value = 0;
    Change = 0;
    if (!LegsUsable(entitlements))
        return;
    Value = Compute(Price(*Leg1Quote, Data1), Price(*Leg2Quote, Data2));
    UpdateChange();
}

void CSpreadInfo::CalcCloseValue(const CQuoteEntitlements& entitlements)
{
    CloseValue = 0;
    if (!LegsUsable(entitlements)) {
        Change = 0;
        return;
    }
    CloseValue = Compute(Leg1Quote->ClosePrice, Leg2Quote->ClosePrice);
    UpdateChange();
}
