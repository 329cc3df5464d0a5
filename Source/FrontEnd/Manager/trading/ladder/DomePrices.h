// The arithmetic of the futures ladder, free of any window: integer price
// keys, the step rules of centring, the depth levels with their cumulative
// totals, and the value forms of a ladder section ("WindowPos",
// "QtyButtons", colours).
//
// Price keys are 64-bit and rounded to the nearest unit of the last decimal,
// so negative prices (calendar spreads trade below zero) step like positive
// ones and large prices do not overflow 32 bits.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <cstdint>
#include <map>

using DomePrice = std::int64_t;

// 10^decimals x price, rounded to the nearest integer (0 for a price that
// is not a number; clamped far outside any real price).
DomePrice DomePriceKey(double price, int decimals);
// The price of a key.
double DomeKeyPrice(DomePrice key, int decimals);
// The largest multiple of `step` not above `key`, and the smallest not
// below it; `key` itself for a step of 0 or less.
DomePrice StepFloor(DomePrice key, DomePrice step);
DomePrice StepCeil(DomePrice key, DomePrice step);

// The top row that puts `centre` in the middle of `visible` rows:
// centre - (c - 2) / 2 - ((c - 2) mod 2), truncating toward zero.
int CentredTopRow(int centre, int visible);

// One depth level: its integer price, quantity and the quantity of this and
// every better level.
struct CDomeInfo {
    DomePrice m_Price = 0;
    int m_Qty = 0;
    int m_CumQty = 0;
};
// The levels of one side by level index (0 = best).
using DomeLevels = std::map<int, CDomeInfo>;
// Sets every level's m_CumQty to the sum of m_Qty of the levels whose index
// is not greater than its own (saturating at INT_MAX).
void SumDomeLevels(DomeLevels& levels);
// Depth indexes from the feed at or above this are dropped: a level is kept
// per index, and a book row list is padded up to it.
constexpr int MaxDepthIndex = 1000;

// "QtyButtons": quantities 1-5, the selected button's index, quantity 6.
struct CDomeQtyButtons {
    int Qty[6] = {1, 1, 1, 1, 1, 1};
    int Selected = 0;
};
constexpr const wchar_t* DefaultQtyButtons = L"100,50,20,10,5,5,1";
// Sets the leading members a value gives (up to seven numbers); a value
// that starts with no number changes nothing. A selection outside 0..5 is
// not taken.
void ParseQtyButtons(const CString& text, CDomeQtyButtons& buttons);
CString FormatQtyButtons(const CDomeQtyButtons& buttons);

// "WindowPos": four integers; false (and `rect` untouched) otherwise.
bool ParseWindowPos(const CString& text, int (&rect)[4]);
// A colour "%d %d %d"; false, leaving `colour` as it was, unless three
// numbers from 0 to 255 are given.
bool ParseDomeColour(const CString& text, COLORREF& colour);
CString FormatDomeColour(COLORREF colour);
