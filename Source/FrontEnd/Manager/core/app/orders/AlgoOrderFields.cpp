// CGlobal::FillAlgoOrderParams: a broker algo order from its strategy's saved
// parameters, for the windows that send one without the algo dialog.
#include "FrontEnd/Manager/core/app/orders/AlgoVocabularies.h"
#include "FrontEnd/Manager/core/app/text/CodeTexts.h"
#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Messages/OrderMsgs.h"

#include <cwchar>
#include <cwctype>
#include <span>

namespace {

// "YYYYMMDDHHMMSS" of today and a time of day held as HHMMSS; empty at
// midnight, which stands for no time.
CStringA AlgoDateTime(__time64_t now, int hhmmss)
{
    if (hhmmss % 1000000 == 0)
        return CStringA();
    struct tm local = {};
    const time_t t = static_cast<time_t>(now);
    localtime_r(&t, &local);
    CStringA text;
    text.Format("%04d%02d%02d%06d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, hhmmss % 1000000);
    return text;
}

struct TextCode {
    LPCTSTR text;
    const char* code;
};

// The code of a text by its table, `other` for any other text; nothing is
// written for an empty text, nor for another text when `other` is null.
void SetMapped(CStringA& field, const CString& text, std::span<const TextCode> table, const char* other)
{
    if (text.IsEmpty())
        return;
    for (const TextCode& row : table)
        if (text == row.text) {
            field = row.code;
            return;
        }
    if (other)
        field = other;
}

void SetConverted(CStringA& field, const CString& text, CString (*convert)(const CString&))
{
    if (!text.IsEmpty())
        field = CStringA(convert(text));
}

void SetFirstChar(CStringA& field, const CString& text)
{
    if (!text.IsEmpty())
        field = CStringA(text.Left(1));
}

// "T + n" gives n + 1, "Today" 1, anything else 0.
CStringA MustFinishByCode(const CString& text)
{
    if (text == _T("Today"))
        return "1";
    const CString prefix = _T("T + ");
    if (text.Left(prefix.GetLength()) == prefix) {
        const CString number = text.Mid(prefix.GetLength());
        bool digits = !number.IsEmpty() && number.GetLength() <= 4;
        for (int i = 0; digits && i < number.GetLength(); ++i)
            digits = std::iswdigit(static_cast<wint_t>(number[i])) != 0;
        if (digits) {
            CStringA code;
            code.Format("%d", static_cast<int>(std::wcstol(number, nullptr, 10)) + 1);
            return code;
        }
    }
    return "0";
}

// One of 24 texts "group-style-level": groups AP, S&P, Sector, RefPx; styles
// Revert, Trend; levels Low, Med, High; numbered 1 to 24 in that order.
CStringA TrackingCode(const CString& text)
{
    static constexpr LPCTSTR groups[] = {_T("AP"), _T("S&P"), _T("Sector"), _T("RefPx")};
    static constexpr LPCTSTR styles[] = {_T("Revert"), _T("Trend")};
    static constexpr LPCTSTR levels[] = {_T("Low"), _T("Med"), _T("High")};
    int number = 1;
    for (LPCTSTR group : groups)
        for (LPCTSTR style : styles)
            for (LPCTSTR level : levels) {
                CString name;
                name.Format(_T("%s-%s-%s"), group, style, level);
                if (text == name) {
                    CStringA code;
                    code.Format("%d", number);
                    return code;
                }
                ++number;
            }
    return CStringA();
}

const TextCode WouldValueUnits[] = {{_T("BPS"), "1"}, {_T("SD"), "3"}};
const TextCode IalIndexes[] = {{_T("Country"), "-10"}, {_T("Sector"), "-11"}};
const TextCode IalStarts[] = {{_T("Open"), "-2"}, {_T("Previous Close"), "-3"}};
const TextCode IalOffsetUnits[] = {{_T("SD"), "2"}};
const TextCode ResidualsRisks[] = {{_T("Min total risk"), "1"}, {_T("Min cash risk"), "5"}, {_T("Min beta risk"), "6"}};
const TextCode CashConstraintCodes[] = {{_T("Ratio Neutral"), "1"}, {_T("Cash Neutral"), "2"}};
const TextCode CleanupTypes[] = {{_T("MKT"), "1"}, {_T("CONTRA"), "2"}, {_T("AVGPX"), "3"}};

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
    fix.MaxBuyImbPct = s.MaxBuyImbPct;
    fix.MaxSellImbPct = s.MaxSellImbPct;
    fix.ReferencePrice = s.ReferencePrice;
    fix.DarkPrice = s.DarkPrice;
    fix.SlowPrice = s.SlowPrice;
    fix.SlowPct = s.SlowPct;
    fix.FinishPrice = s.FinishPrice;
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

    SetMapped(fix.WouldValueUnit, s.WouldValueUnit, WouldValueUnits, "4");
    SetMapped(fix.IalIndex, s.IalIndex, IalIndexes, "0");
    SetMapped(fix.IalStart, s.IalStart, IalStarts, "-1");
    SetMapped(fix.IalOffsetUnit, s.IalOffsetUnit, IalOffsetUnits, "1");
    if (!s.MustFinishBy.IsEmpty())
        fix.MustFinishBy = MustFinishByCode(s.MustFinishBy);
    SetMapped(fix.ResidualsRisk, s.ResidualsRisk,
              ResidualsRisks, "0");
    SetMapped(fix.CashConstraints, s.CashConstraints,
              CashConstraintCodes, "0");
    SetMapped(fix.CleanupType, s.CleanupType,
              CleanupTypes, nullptr);
    if (const CStringA code = TrackingCode(s.Tracking); !code.IsEmpty())
        fix.Tracking = code;
}

// Auction participation: each broker reads the open and close texts its own
// way.
void SetAuctionParticipation(const CAlgoStrat& s, COrderMsg& order, const CString& dest, const CString& strategy)
{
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
        auto size = [](const CString& text, int& field, bool keep) {
            if (text == _T("Optimal"))
                field = -1;
            else if (text == _T("No"))
                field = 0;
            else if (!keep)
                field = static_cast<int>(std::wcstol(text, nullptr, 10));
        };
        size(s.OpenPart, order.SizeLow, strategy == _T("VOL PARTICIPATION"));
        size(s.ClosePart, order.SizeMax, false);
    } else if (dest == _T("LIME") || dest == _T("WEDBUSH") || dest == _T("CANTOR") || dest == _T("DASH")) {
        order.Moo = s.OpenPart == _T("Y");
        order.Moc = s.ClosePart == _T("Y");
    } else if (s.AuctionPart == _T("On Open")) {
        order.Moo = true;
    } else if (s.AuctionPart == _T("On Close") || s.AuctionPart == _T("Close Included")) {
        order.Moc = true;
    } else if (s.AuctionPart == _T("Both")) {
        order.Moo = order.Moc = true;
    } else if (s.AuctionPart == _T("MOC Only")) {
        order.OrderFlags2 |= 0x400;
    }
}

} // namespace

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

    o.StartTime = AlgoDateTime(Now(), s.StartTime);
    o.EndTime = AlgoDateTime(Now(), s.EndTime);

    o.MinPctVolume = s.MinPctVol;
    o.MaxPctVolume = s.MaxPctVol;
    o.MinCrossQty = s.MinCrossQty;
    o.MinQty = s.MinQty;
    o.OrderCompletion = s.FinishUpQty;
    o.TargetPctVolume = s.TargetPctVol;
    o.PctPerSlice = s.AuctionPct;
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

    o.Display = s.DisplayQty >= 0 ? s.DisplayQty : o.Qty;
    if (strategy == _T("ACTIVE"))
        o.Duration = s.MustFinish;

    CString user = s.CustomText;
    user.Trim();
    if (dest == _T("CITADEL")) {
        if (strategy == _T("SMART"))
            user.MakeUpper();
        else
            user = user.Left(8);
    }
    o.User = CStringA(user);

    SetAuctionParticipation(s, o, dest, strategy);

    COrderFix fix;
    FillOrderFix(s, fix);
    CStringA first, second;
    fix.Encode(first, second);
    o.Fix1 = first;
    o.Fix2 = second;
    return true;
}
