/*
 * Reads spread definitions through the base row and computes the live figures from the two legs'
 * quotes. CalcValue and CalcCloseValue each refresh one side of the difference, then share
 * UpdateChange, so either may run first. Until CalcCloseValue has run, Change is measured against
 * a CloseValue of 0.
 */
#include "FrontEnd/Manager/net/SpreadInfo.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Locale.h"

#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

void CSpreadInfo::Clear()
{
    CSpreadRow::Clear();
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

// Assigning through the base reference copies the twelve fields only; the figures, the legs and
// Windows keep what they hold.
void CSpreadInfo::TakeDefinition(const CSpreadRow& from) { static_cast<CSpreadRow&>(*this) = from; }

bool CSpreadInfo::ReadDefinitions(const std::function<bool(const CSpreadInfo&)>& take)
{
    CSpreadInfo scratch;
    // One scratch object serves every row, so `take` must copy whatever it needs beyond its own
    // call.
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

void CSpreadInfo::UpdateChange()
{
    // Value 10.5 against CloseValue 10.25 gives Change 0.25 and Tick 'U'.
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
    Value = Compute(SpreadPrice(*Leg1Quote, Data1), SpreadPrice(*Leg2Quote, Data2));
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
