// The one state record of the pre-trade order checks, kept by the data cache
// for the program's life and shared by the check, the send step, the margin
// model and the order windows. Only the user-interface thread touches it;
// nothing is locked.
#pragma once

#include "Platform/Core/String.h"

#include <cstdint>
#include <utility>

struct COrderCheckState {
    // The per-second action budget of the send step: the actions sent in
    // `CurrentSecond` (whole seconds of the system time).
    int32_t ActionsThisSecond = 0;
    int64_t CurrentSecond = 0;

    // The minimum quantity defaults: `SkipMinQtyDefault` (set by a window
    // around a send) suppresses them; with `FullMinQtyDefault` cleared the
    // next order gets them only without the all-or-none instruction.
    bool FullMinQtyDefault = true;
    bool SkipMinQtyDefault = false;
    // One shot: the next options account check treats the order as closing
    // exactly when its OpenClose is 'C'; cleared when read.
    bool ClosingByOpenClose = false;
    // The automatic-liquidation block and its caption are the application
    // core's LiquidationFailed and LiquidationFailText, which the liquidation
    // sets while the check recalculates the account.

    // The check-only mode: no box is shown, every failed check appends its
    // fragment to `Reasons` (emptied at the start of every check).
    bool CheckOnly = false;
    CString Reasons;

    // The margin model's inputs and results.
    bool AccumulatePositionMargin = false; // also add each position's requirement to it
    bool BuildMarginText = false;          // append a line to MarginText per pair
    double TotalMargin = 0;                // the account's total margin
    double OrderMargin = 0;                // what the new order adds
    int RequiredOptionLevel = 0;           // the options level the order needs, 0 to 6
    int ShownOptionLevel = 0;              // the level the calculation text shows
    // Strategy pairs before and after the order, by options level 1 to 6.
    int CoveredBefore = 0, CoveredAfter = 0;
    int LongOptionBefore = 0, LongOptionAfter = 0;
    int SpreadBefore = 0, SpreadAfter = 0;
    int ShortPutBefore = 0, ShortPutAfter = 0;
    int NakedCallBefore = 0, NakedCallAfter = 0;
    int NakedIndexBefore = 0, NakedIndexAfter = 0;
    CString MarginText;

    // The one-shot attributes for the next order, from the order attributes
    // dialog: a window fills them, sets `AttributesPending`, sends the order
    // and then calls ClearAttributes.
    bool AttributesPending = false;
    int DisplayOverride = NoOverride;   // -1: the order quantity
    int MinQtyOverride = NoOverride;    // -1: all or none
    double PegDiffOverride = 0;
    double DiscretionOverride = 0;
    double PegPriceOverride = 0;        // the limit price of a pegged order
    char PegCodeOverride = 0;           // appended to the execution instructions
    CString LocateBrokerOverride;
    int LocateQtyOverride = 0;
    int64_t LocateTimeOverride = 0;     // seconds of the system time, 0 none
    bool ReceivedTimeSet = false;       // ReceivedTimeOverride applies
    int64_t ReceivedTimeOverride = 0;
    // The automatic trailing stop of the order, in place of the settings'.
    bool AutoTrailOverride = false;
    double TrailAmtOverride = 0;
    double TrailIncOverride = 0;

    // The token of the window whose order alone takes the attributes; 0:
    // the next order, whichever window sends it.
    int AttributesWindow = 0;

    static constexpr int NoOverride = -2;
    // The attributes apply to an order of the window with this token.
    bool AttributesFor(int windowToken) const
    {
        return AttributesPending && (AttributesWindow == 0 || AttributesWindow == windowToken);
    }
    // Exchanges the attribute fields alone with another record's (to set
    // them aside while another window's order is checked).
    void SwapAttributes(COrderCheckState& other)
    {
        std::swap(AttributesPending, other.AttributesPending);
        std::swap(AttributesWindow, other.AttributesWindow);
        std::swap(DisplayOverride, other.DisplayOverride);
        std::swap(MinQtyOverride, other.MinQtyOverride);
        std::swap(PegDiffOverride, other.PegDiffOverride);
        std::swap(DiscretionOverride, other.DiscretionOverride);
        std::swap(PegPriceOverride, other.PegPriceOverride);
        std::swap(PegCodeOverride, other.PegCodeOverride);
        std::swap(LocateBrokerOverride, other.LocateBrokerOverride);
        std::swap(LocateQtyOverride, other.LocateQtyOverride);
        std::swap(LocateTimeOverride, other.LocateTimeOverride);
        std::swap(ReceivedTimeSet, other.ReceivedTimeSet);
        std::swap(ReceivedTimeOverride, other.ReceivedTimeOverride);
        std::swap(AutoTrailOverride, other.AutoTrailOverride);
        std::swap(TrailAmtOverride, other.TrailAmtOverride);
        std::swap(TrailIncOverride, other.TrailIncOverride);
    }
    void ClearAttributes()
    {
        AttributesPending = false;
        AttributesWindow = 0;
        DisplayOverride = MinQtyOverride = NoOverride;
        PegDiffOverride = DiscretionOverride = PegPriceOverride = 0;
        PegCodeOverride = 0;
        LocateBrokerOverride.Empty();
        LocateQtyOverride = 0;
        LocateTimeOverride = 0;
        ReceivedTimeSet = false;
        ReceivedTimeOverride = 0;
        AutoTrailOverride = false;
        TrailAmtOverride = TrailIncOverride = 0;
    }
};
