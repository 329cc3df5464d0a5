// What the spread pane reads of a spread's legs, and the rules that work on
// those readings alone: the strategy names and sides, the strategy shape
// checks and the implied prices. The pane fills one `CSpreadLeg` per legs
// grid row; nothing here knows the grid.
#pragma once

#include "Platform/Core/String.h"

#include <vector>

struct CSpreadLeg {
    CString Side;       // the leg's whole "Side" text
    CString Ratio;      // the leg's "Ratio" text
    bool Equity = false;
    bool Included = true; // the legs grid is editable and the Side cell is not read-only
    bool HasRow = true;   // the Side cell holds a quote row
    bool HasQuote = false;
    // From the quote record, when there is one.
    CString Symbol;
    CString Underlying;
    CString Maturity; // "YYYYMMDD"
    TCHAR PutCall = 0;
    double Strike = 0;
    double Bid = 0;
    double Ask = 0;
    double Last = 0;
    int SharesPerContract = 0;
    // What a spread order reads besides.
    CString OpenClose;      // the leg's "O/C" text
    CString OpenCloseByPosition; // what the account's position in the leg's symbol makes it
    char ListingExch = 0;
    double Multiplier = 0;  // contract multiplier of the quote record
};

using CSpreadLegs = std::vector<CSpreadLeg>;

// The side words of the checks, as the string table gives them.
struct CSideWords {
    CString Buy = _T("BUY");
    CString Sell = _T("SELL");
    CString ShortSell = _T("SSHRT");
};

// The first word of a leg's or spread's "Side" text, and a "Ratio" or
// "Qty" text as the leading integer it starts with (0 when none).
CString FirstSideWord(const CString& side);
int LeadingInteger(const CString& text);

// --- Strategy commands of the "BUY Spread" and "SELL Spread" menus
namespace spread {
constexpr int CustomBuy = 40936;
constexpr int CustomSell = 40937;
}
CString GetStrategyName(int commandId);
// "BUY" or "SELL" (the side words given), empty for any other command.
CString GetStrategySide(int commandId, const CSideWords& words = {});
bool IsCustomStrategy(int commandId);
bool IsCoveredCallStrategy(int commandId);
bool IsBuyStrategy(int commandId);

// --- Shape checks: true when the legs have the strategy's shape. `buy`
// tells whether the spread's "Side" text contains "BUY".
bool LegsMatchStrategy(int strategy, bool buy, const CSpreadLegs& legs, const CSideWords& words = {});
bool IsVerticalShape(bool buy, const CSpreadLegs& legs, const CSideWords& words = {});
bool IsCalendarShape(bool buy, const CSpreadLegs& legs, const CSideWords& words = {});
bool IsStraddleShape(bool buy, const CSpreadLegs& legs, const CSideWords& words = {});
bool IsStrangleShape(bool buy, const CSpreadLegs& legs, const CSideWords& words = {});
bool IsBackspreadShape(bool buy, const CSpreadLegs& legs, const CSideWords& words = {});
bool IsDiagonalShape(bool buy, const CSpreadLegs& legs, const CSideWords& words = {});
bool IsCollarShape(bool buy, const CSpreadLegs& legs, const CSideWords& words = {});
bool IsCoveredCallShape(bool buy, const CSpreadLegs& legs, const CSideWords& words = {});
bool IsButterflyShape(bool buy, const CSpreadLegs& legs, const CSideWords& words = {});
bool IsCondorShape(bool buy, const CSpreadLegs& legs, const CSideWords& words = {});
bool IsIronCondorShape(const CSpreadLegs& legs);

// --- Implied prices of the legs that are included, bound and have a side.
// Without a contributing option leg there is no divisor: `Valid` is false
// and the cells stay empty. The chain's form weighs each leg by its shares
// per contract and puts the smaller total first; the group order's form
// (`groupForm`) weighs by the contract multiplier, keeps the totals as they
// are and, without an option leg, divides by nothing with a mid of 0.
struct CImpliedPrices {
    bool Valid = false;
    double Low = 0;
    double High = 0;
    double Mid = 0;
};
CImpliedPrices ComputeImpliedPrices(const CSpreadLegs& legs, bool groupForm = false);
