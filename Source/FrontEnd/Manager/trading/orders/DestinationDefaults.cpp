/*
 * Fills in what a new order leaves open, in place, before it is checked. ApplyDestinationDefaults
 * drives most of the steps: it takes the pending attributes from the check state, finds the
 * destination's record and hands its values to one step per field. In the steps that know an
 * override, the override wins over the record's value. The steps share the order's ExecInst, a
 * blank-separated list of one-character codes that some replace and others append to, so their
 * order matters. ApplyAutoTrailingStop stands apart from that run and takes its values from the
 * settings or the cache's own check state.
 */
#include "FrontEnd/Manager/trading/orders/DestinationDefaults.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"

#include <cmath>
#include <cstring>

namespace {

constexpr unsigned LocateEntryRight = 0x40;  // Features2: the trader may enter locates
constexpr unsigned TrailingStopRight = 0x10000; // Features
constexpr int TrailingStopOrder = 0x20000;     // OrderFlags: the order is a trailing stop
constexpr int AutoTrailing = 0x40000;          // OrderFlags: the trailing stop was added
constexpr int CarriesLocate = 0x2;          // OrderFlags
constexpr double PriceTolerance = 1e-10;
constexpr const char* AllOrNone = "G"; // the execution instruction

// Whether the blank-separated execution instructions hold one of `codes`.
bool HoldsExecCode(const CStringA& execInst, const char* codes)
{
    int at = 0;
    // Tokenize sets the position to -1 once no token is left, which ends the loop; an empty text
    // ends it at once.
    for (CStringA code = execInst.Tokenize(" ", at); at >= 0; code = execInst.Tokenize(" ", at)) {
        // Only one-character tokens count: "G 2" holds G, a longer token containing a G does not.
        if (code.GetLength() == 1 && std::strchr(codes, code[0]) != nullptr)
            return true;
    }
    return false;
}

// Appends " " and the code, trimmed. A code that is no printable letter or
// digit (an unset peg type is 0) adds nothing, so that the field stays
// sendable.
void AppendExecCode(COrderMsg& order, wchar_t code)
{
    if (code <= L' ' || code >= 0x7F || code == L'~')
        return;
    order.ExecInst += ' ';
    order.ExecInst += static_cast<char>(code);
    // The trim drops the blank put before the first code: an empty field plus R gives "R", while
    // "G" plus R gives "G R".
    order.ExecInst.Trim();
}

bool IsZeroPrice(double value) { return std::fabs(value) < PriceTolerance; }

} // namespace

// SkipMinQtyDefault beats everything, the override included. Otherwise an override replaces the
// record's value and is applied in full, even when the window had cleared FullMinQtyDefault.
void ApplyMinQtyDefault(COrderCheckState& state, COrderMsg& order, int minQty)
{
    if (state.SkipMinQtyDefault)
        return;
    if (state.MinQtyOverride > COrderCheckState::NoOverride) {
        minQty = state.MinQtyOverride;
        state.FullMinQtyDefault = true;
    }
    if (!state.FullMinQtyDefault) {
        // Cleared by the window for this one order: an all-or-none order
        // keeps its own minimum.
        state.FullMinQtyDefault = true;
        if (!HoldsExecCode(order.ExecInst, AllOrNone) && minQty > 0)
            order.MinQty = minQty;
        return;
    }
    // All or none replaces the whole ExecInst instead of appending, so codes added earlier would
    // be lost. An order for 500 gets a MinQty of 500 and "G".
    if (minQty == -1) {
        order.MinQty = order.Qty;
        order.ExecInst = CStringA(AllOrNone);
    } else if (minQty > 0) {
        order.MinQty = minQty;
    }
}

void ApplyDisplayDefault(COrderCheckState& state, COrderMsg& order, int display)
{
    // An override also replaces a display quantity the order already has. Values below -1 mean
    // that none is set.
    if (state.DisplayOverride >= -1) {
        order.Display = state.DisplayOverride == -1 ? order.Qty : state.DisplayOverride;
        return;
    }
    // A display of 0 or more is the order's own and stays. With -1 in an order for 300, a default
    // of 100 gives 100 and a default of -1 gives 300.
    if (order.Display < 0)
        order.Display = display < 0 ? order.Qty : display;
}

void ApplyDiscretionDefault(COrderCheckState& state, COrderMsg& order, double amount, bool apply)
{
    // These price types take no discretion here; a pegged order can still get the pending one in
    // ApplyPegDefaults.
    switch (order.PriceType) {
    case PriceTypes::Mkt:
    case PriceTypes::MktClo:
    case PriceTypes::MktOb:
    case PriceTypes::MktWow:
    case PriceTypes::Pegged:
    case PriceTypes::Mtl:
        return;
    default:
        break;
    }
    // Pending attributes count whatever `apply` says, and an override of 0 clears the order's
    // discretion.
    if (state.AttributesPending)
        order.Discretion = state.DiscretionOverride;
    else if (apply)
        order.Discretion = amount;
}

void ApplyPegDefaults(COrderCheckState& state, COrderMsg& order, wchar_t pegCode, double pegOffset, double pegLimit)
{
    if (order.PriceType != PriceTypes::Pegged)
        return;
    // Pending attributes replace all peg values, zeros included, and the record's defaults are not
    // looked at. Without them, only what the order leaves at zero is filled.
    if (state.AttributesPending) {
        order.Discretion = state.DiscretionOverride;
        order.PegDiff = state.PegDiffOverride;
        order.LmtPrice = state.PegPriceOverride;
        AppendExecCode(order, static_cast<unsigned char>(state.PegCodeOverride));
        return;
    }
    // An order that already names its peg kind keeps it.
    if (!HoldsExecCode(order.ExecInst, "RPMT"))
        AppendExecCode(order, pegCode);
    if (IsZeroPrice(order.PegDiff))
        order.PegDiff = pegOffset;
    if (IsZeroPrice(order.LmtPrice))
        order.LmtPrice = pegLimit;
}

void ApplyAutoTrailingStop(const CGlobal& global, COrderMsg& order, bool fromAttributes)
{
    const CSettings& settings = global.Settings;
    const COrderCheckState& attributes = global.Cache.OrderCheckState;
    const bool autoTrail = fromAttributes ? attributes.AutoTrailOverride : settings.AutoTstp;
    // An order that is already a trailing stop keeps its own amounts and does not get the
    // AutoTrailing mark.
    if ((order.OrderFlags & TrailingStopOrder) != 0 || !autoTrail
        || (global.StationCfg.Features & TrailingStopRight) == 0)
        return;
    order.TrailAmt = fromAttributes ? attributes.TrailAmtOverride : settings.TrailAmt;
    order.TrailInc = fromAttributes ? attributes.TrailIncOverride : settings.TrailInc;
    order.OrderFlags |= AutoTrailing;
}

void AppendExecInst2(COrderMsg& order, bool append)
{
    if (append)
        AppendExecCode(order, L'2');
}

void AppendExecInst6(COrderMsg& order, bool append)
{
    if (append)
        AppendExecCode(order, L'6');
}

void ApplyDestinationDefaults(CGlobal& global, COrderCheckState& state, COrderMsg& order)
{
    if (order.IsReason(MsgReasons::Replace) || order.IsReason(MsgReasons::Cancel))
        return;
    if (state.AttributesPending) {
        if ((global.StationCfg.Features2 & LocateEntryRight) != 0) {
            order.LocateBroker = CStringA(state.LocateBrokerOverride);
            order.LocateQty = state.LocateQtyOverride;
            order.LocateTime = TimeToTimeString(state.LocateTimeOverride);
        }
        if (state.ReceivedTimeSet)
            order.OrderRcvdTime = TimeToTimeString(state.ReceivedTimeOverride);
    }
    // The flag is set or cleared to match the broker field, so it has to come after the attributes
    // may have changed that field, and before the return for a destination without a record.
    if (order.LocateBroker.IsEmpty())
        order.OrderFlags &= ~CarriesLocate;
    else
        order.OrderFlags |= CarriesLocate;

    const CPropDestItemEx* dest = global.FindPropDest(CString(order.Dest), static_cast<TCHAR>(order.Instrument));
    if (dest == nullptr)
        return;
    const CQuoteInfo* quote = global.Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(order.Sym, order.Instrument));
    // The minimum quantity goes first because its all-or-none case overwrites ExecInst; run later,
    // it would wipe the peg code and the 2 and 6 appended below.
    ApplyMinQtyDefault(state, order, dest->MinQty);
    ApplyDiscretionDefault(state, order, dest->PriceDisc, dest->AllDisc);
    const double pegLimit = global.ResolvePriceKeyword(dest->PegLmtBase, dest->PegLmtInc, quote, CString(order.Acct));
    ApplyPegDefaults(state, order, dest->PegType, dest->PegDiff, pegLimit);
    AppendExecInst2(order, dest->SweepReserve);
    AppendExecInst6(order, dest->KeepOnBook);
    ApplyDisplayDefault(state, order, dest->DisplayQty);
}
