// CGlobal::FillAlgoOrderParams: a broker algo order from its strategy's saved
// parameters, for the windows that send one without the algo dialog.
#include "FrontEnd/Manager/core/app/orders/AlgoParamCodes.h"
#include "FrontEnd/Manager/core/app/orders/AlgoVocabularies.h"
#include "FrontEnd/Manager/core/app/text/CodeTexts.h"
#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/OrderMsgs.h"

#include <cwchar>

namespace {

// The code of a non-empty text; nothing for an empty one, nor for a text
// whose code is empty.
void SetCode(CStringA& field, const CString& text, CStringA (*code)(const CString&))
{
    // An empty text means the parameter was never chosen, so the field keeps what it held.
    if (text.IsEmpty())
        return;
    // The converter decides what an unlisted text does. LimeCleanupTypeCode gives an empty code
    // for one, so the field stays as it was, while ItgIalIndexCode gives "0", which is written.
    if (CStringA value = code(text); !value.IsEmpty())
        field = value;
}

// Unlike SetCode, this does not test the result. The AlgoVocabularies converters hand back a text
// they don't list unchanged, so such a text reaches the field as it stands.
void SetConverted(CStringA& field, const CString& text, CString (*convert)(const CString&))
{
    if (!text.IsEmpty())
        field = CStringA(convert(text));
}

// For parameters whose code is simply the first letter of the text; no table is consulted, so two
// texts with the same initial give the same code.
void SetFirstChar(CStringA& field, const CString& text)
{
    if (!text.IsEmpty())
        field = CStringA(text.Left(1));
}

// Numbers are copied even when zero, but most texts are written only when non-empty, so `fix` must
// arrive freshly constructed for the skipped fields to hold their defaults.
void FillOrderFix(const CAlgoStrat& s, COrderFix& fix)
{
    fix.Rule10b18 = s.Rule10b18;
    fix.BlockReact = s.BlockReact;
    fix.AlphaSeek = s.AlphaSeek;
    fix.HiddenFlag = s.HiddenFlag;
    fix.IncludeAllVol = s.IncludeAllVol;
    fix.MinQtyFirst = s.MinQtyFirst;
    fix.OpenQty = s.OpenQty;
    fix.CloseQty = s.CloseQty;
    fix.CleanupQty = s.CleanupQty;
    fix.PostQty = s.PostQty;
    fix.RefillQty = s.RefillQty;
    fix.BlockLimit = s.BlockLimit;
    fix.FinishQty = s.FinishQty;
    fix.DarkQty = s.DarkQty;
    fix.AuctionOpenQty = s.AuctionOpenQty;
    fix.CloseSizePct = s.CloseSizePct;
    fix.MinTargetQty = s.MinTargetQty;
    fix.ParticipationLevel = s.ParticipationLevel;
    fix.MinFillQty = s.MinFillQty;
    fix.MinFirstFillQty = s.MinFirstFillQty;
    fix.ItgWouldPct = s.WouldPct;
    fix.IalOffset = s.IalOffset;
    // An offset of 0 therefore counts as no offset at all.
    fix.HasIalOffset = s.IalOffset != 0; // a saved offset goes out, as the other numbers do
    fix.MaxBuyImbPct = s.MaxBuyImbPct;
    fix.MaxSellImbPct = s.MaxSellImbPct;
    fix.ReferencePrice = s.ReferencePrice;
    fix.DarkPrice = s.DarkPrice;
    fix.SlowPrice = s.SlowPrice;
    fix.SlowPct = s.SlowPct;
    fix.FinishPrice = s.FinishPrice;
    // These two go out as saved, without a code, and an empty text is copied too.
    fix.FeeSensitivity = CStringA(s.FeeSensitivity);
    fix.MustComplete = CStringA(s.MustComplete);
    SetFirstChar(fix.PriceQtyType, s.PriceQtyType);
    SetFirstChar(fix.PriceQtyUnit, s.PriceQtyUnit);
    SetFirstChar(fix.SweepStyle, s.SweepStyle);
    SetFirstChar(fix.ExecutionStyle, s.ExecutionStyle);
    SetConverted(fix.CloseAggression, s.CloseAggression, AlgoUrgencyStringToCode);
    SetConverted(fix.CloseSizeOption, s.CloseSizeOption, AlgoBenchmarkStringToCode);
    SetConverted(fix.PreOpenAction, s.PreOpenAction, AlgoOpeningStringToCode);
    SetConverted(fix.Aggression, s.Aggression, AlgoAggressionStringToCode);
    SetConverted(fix.DarkPeg, s.DarkPeg, AlgoPriceStringToCode);
    SetConverted(fix.ExtOrderType, s.ExtOrderType, AlgoAuctionStringToCode);
    SetConverted(fix.PrimaryExch, s.PrimaryExch, AlgoVenueStringToCode);
    SetConverted(fix.PostingExch, s.PostingExch, AlgoVenueListStringToCode);

    // Most of these converters have a fallback code, so any non-empty text sets the field: "BPS"
    // gives "1" for WouldValueUnit, and a text outside its table gives "4".
    SetCode(fix.WouldValueUnit, s.WouldValueUnit, ItgWouldValueUnitCode);
    SetCode(fix.IalIndex, s.IalIndex, ItgIalIndexCode);
    SetCode(fix.IalStart, s.IalStart, ItgIalStartCode);
    SetCode(fix.IalOffsetUnit, s.IalOffsetUnit, ItgIalOffsetUnitCode);
    SetCode(fix.MustFinishBy, s.MustFinishBy, ItgMustFinishByCode);
    SetCode(fix.ResidualsRisk, s.ResidualsRisk, ItgResidualsRiskCode);
    SetCode(fix.CashConstraints, s.CashConstraints, ItgCashConstraintsCode);
    SetCode(fix.CleanupType, s.CleanupType, LimeCleanupTypeCode);
    SetCode(fix.Tracking, s.Tracking, LimeTrackingCode);
}

// Auction participation: each broker reads the open and close texts its own
// way.
void SetAuctionParticipation(const CAlgoStrat& s, COrderMsg& order, const CString& dest, const CString& strategy)
{
    // Three states here: "Y" and "N" set the flag, while any other text, an empty one included,
    // leaves the flag alone and raises a bit of its own, 0x4000 for the open and 0x8000 for the
    // close.
    if (dest == _T("CLEARPOOL")) {
        if (s.OpenPart == _T("Y"))
            order.Moo = true;
        else if (s.OpenPart == _T("N"))
            order.Moo = false;
        else
            order.OrderFlags2 |= 0x4000;
        if (s.ClosePart == _T("Y"))
            order.Moc = true;
        else if (s.ClosePart == _T("N"))
            order.Moc = false;
        else
            order.OrderFlags2 |= 0x8000;
    } else if (dest == _T("ITG")) {
        // ITG takes a size instead of a yes or no: "Optimal" becomes -1, "No" becomes 0 and "25"
        // becomes 25. A text that doesn't start with a number reads as 0. With `keep` set,
        // anything but the two words leaves the field as it is.
        auto size = [](const CString& text, int& field, bool keep) {
            if (text == _T("Optimal"))
                field = -1;
            else if (text == _T("No"))
                field = 0;
            else if (!keep)
                field = static_cast<int>(std::wcstol(text, nullptr, 10));
        };
        // This replaces the SizeLow and SizeMax that FillAlgoOrderParams took from the volume
        // percentages. Only VOL PARTICIPATION keeps its lower percentage, unless the open text is
        // "Optimal" or "No".
        size(s.OpenPart, order.SizeLow, strategy == _T("VOL PARTICIPATION"));
        size(s.ClosePart, order.SizeMax, false);
    } else if (dest == _T("LIME") || dest == _T("WEDBUSH") || dest == _T("CANTOR") || dest == _T("DASH")) {
        // Both flags are assigned, so any text but "Y" clears them; the AuctionPart branches below
        // only ever set a flag.
        order.Moo = s.OpenPart == _T("Y");
        order.Moc = s.ClosePart == _T("Y");
    } else if (s.AuctionPart == _T("On Open")) {
        order.Moo = true;
    } else if (s.AuctionPart == _T("On Close") || s.AuctionPart == _T("Close Included")) {
        order.Moc = true;
    } else if (s.AuctionPart == _T("Both")) {
        order.Moo = order.Moc = true;
    } else if (s.AuctionPart == _T("MOC Only")) {
        // Marked by a bit alone; Moc itself is not set here.
        order.OrderFlags2 |= 0x400;
    }
}

} // namespace

// Dest, Strategy and Qty must be set on the order beforehand: the first two select the saved
// strategy, and Qty is the fallback for Display. False means a null order or no such strategy, and
// the order is then unchanged.
bool CGlobal::FillAlgoOrderParams(COrderMsg* order)
{
    if (!order)
        return false;
    const CString dest(order->Dest);
    const CString strategy(order->Strategy);
    const CAlgoStrat* strat = Cache.GetAlgoStrategy(dest, strategy);
    if (!strat)
        return false;
    const CAlgoStrat& s = *strat;
    COrderMsg& o = *order;

    // A saved time of 93000 becomes today's date followed by "093000"; a time of 0 gives an empty
    // string, which clears whatever the order held.
    o.StartTime = AlgoTimeOfDay(s.StartTime, Now());
    o.EndTime = AlgoTimeOfDay(s.EndTime, Now());

    o.MinPctVolume = s.MinPctVol;
    o.MaxPctVolume = s.MaxPctVol;
    o.MinCrossQty = s.MinCrossQty;
    o.MinQty = s.MinQty;
    o.OrderCompletion = s.FinishUpQty;
    o.TargetPctVolume = s.TargetPctVol;
    o.PctPerSlice = s.AuctionPct;
    // Provisional for ITG, whose auction sizes share these two fields and are written by
    // SetAuctionParticipation further down.
    o.SizeLow = static_cast<int>(s.LowerPctVol);
    o.SizeMax = static_cast<int>(s.UpperPctVol);
    o.Discretion = s.DiscretionOffset;
    o.PegDiff = s.PegOffset;
    o.SpeedPrice = s.SpeedPrice;
    o.SpeedTarget = s.SpeedPct;
    o.GetDonePrice = s.WouldPrice;
    o.MaxLowPctDeviation = s.LowerPrice;
    o.MaxHighPctDeviation = s.UpperPrice;

    struct FlagBit {
        int value;
        int bit;
    };
    // Bits are only added, so one already set in OrderFlags2 stays set even when the saved option
    // is off.
    const FlagBit flags[] = {{s.PreOpenIncluded, 0x80}, {s.CrossingOnly, 0x100}, {s.AllowPost, 0x200},
                             {s.BuyBack, 0x1000},       {s.SingleFill, 0x800},   {s.ExcludeBlocks, 0x2000},
                             {s.AuctionOnly, 0x200000}};
    for (const FlagBit& f : flags)
        if (f.value)
            o.OrderFlags2 |= f.bit;
    if (s.PositMarketplace == _T("In Line"))
        o.OrderFlags2 |= 0x40000;
    else if (s.PositMarketplace == _T("All Residuals"))
        o.OrderFlags2 |= 0x80000;
    else if (s.PositMarketplace == _T("On"))
        o.OrderFlags2 |= 0x100000;

    if (!s.Scaling.IsEmpty())
        o.Scaling = static_cast<char>(CStringA(s.Scaling.Left(1))[0]);
    if (!s.Mode.IsEmpty())
        o.Mode = static_cast<char>(AlgoStyleTextToCode(s.Mode));
    // Both ITG texts begin with "P", so the first letter can't tell them apart and they are
    // matched in full. Other destinations take the first letter.
    if (!s.PegTo.IsEmpty()) {
        if (dest != _T("ITG"))
            o.CrossLmtPrice = CStringA(s.PegTo.Left(1))[0];
        else if (s.PegTo == _T("Peg Market"))
            o.CrossLmtPrice = 'P';
        else if (s.PegTo == _T("Peg Mid"))
            o.CrossLmtPrice = 'M';
    }

    if (!s.DirectedVenue.IsEmpty())
        o.ExecBroker = CStringA(s.DirectedVenue);
    if (!s.SettlementType.IsEmpty())
        o.SettlementDate = CStringA(CString(SettlementTextToCode(s.SettlementType), 1));
    if (!s.Urgency.IsEmpty())
        o.RiskFactor = CStringA(GetAlgoParamCode(s.Urgency, strategy, dest));

    // A negative DisplayQty means no display size was saved and shows the whole order: -1 on an
    // order for 5000 gives 5000. Zero is kept as zero.
    o.Display = s.DisplayQty >= 0 ? s.DisplayQty : o.Qty;
    if (strategy == _T("ACTIVE"))
        o.Duration = s.MustFinish;

    // Trimmed before the cut, so that leading blanks don't use up any of the eight characters. For
    // CITADEL, SMART gets the text in capitals at full length, and its other strategies get the
    // first eight characters.
    CString user = s.CustomText;
    user.Trim();
    if (dest == _T("CITADEL")) {
        if (strategy == _T("SMART"))
            user.MakeUpper();
        else
            user = user.Left(8);
    }
    o.User = CStringA(user);

    // Must follow the SizeLow and SizeMax assignments above, or they would overwrite the ITG
    // auction sizes.
    SetAuctionParticipation(s, o, dest, strategy);

    // Built from scratch and encoded into two strings, which replace Fix1 and Fix2 whole; nothing
    // the order carried there before is merged in.
    COrderFix fix;
    FillOrderFix(s, fix);
    CStringA first, second;
    fix.Encode(first, second);
    o.Fix1 = first;
    o.Fix2 = second;
    return true;
}
