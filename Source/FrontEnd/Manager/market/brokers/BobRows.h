// The book of brokers' rows apart from the grid: one broker's (or, by
// broker, one symbol's) trades, quantities, values and averages on each
// side, filled from a reply item and moved by trades; the texts of the
// twelve column kinds on screen and in the export; the order of two rows.
// Quantities and their sums are 64-bit; an average is only taken over a
// quantity above 0, so a zero-size trade keeps it finite.
#pragma once

#include "Platform/Core/String.h"

#include <functional>

class CBOBRow {
public:
    virtual ~CBOBRow() = default;

    CString Symbol;
    CString BrokerName;
    CString BrokerCode;
    long long TotalQty = 0;
    int BuyTrades = 0;
    double BuyValue = 0;
    double BuyAverage = 0;
    int SellTrades = 0;
    double SellValue = 0;
    double SellAverage = 0;
    long long BalanceQty = 0;
    double BalanceValue = 0;
    long long BuyQty = 0;
    long long SellQty = 0;
};

namespace bob {

// Column kinds: 0 Symbol, 1 Broker Name, 2 Code, 3 Buy Nop, 4 Buy Vol,
// 5 Buy Avg, 6 Sell Nop, 7 Sell Vol, 8 Sell Avg, 9 Bal Qty, 10 Bal Vol, 11 Vol.
constexpr int KindCount = 12;

// Whether a reply item counts: the first character of its flag text has
// bit 1 or bit 2 (0x02, 0x04) set.
bool ItemCounts(const CStringA& flags);

// The figures of one side of a reply item.
struct Side {
    int trades = 0;
    double value = 0;
    double average = 0; // below 0: none
    long long qty = 0;
};
// The row's figures become the item's; the sums follow.
void CopyItem(CBOBRow& row, const Side& buy, const Side& sell);
// One trade of `size` at `price` on the buy or the sell side.
void AddTrade(CBOBRow& row, bool buySide, long long size, double price);

// How money and volumes are written (the application's options).
struct Formats {
    bool moneyDecimals = true;
    std::function<CString(long long)> volume; // the volume format
};
// The text of a kind on screen, and in the export and the clipboard.
CString GridText(int kind, const CBOBRow& row, const Formats& formats);
CString ExportText(int kind, const CBOBRow& row, const Formats& formats);

// Row 1 against row 2 in ascending order of the kind (-1, 0, 1): names by
// code unit, codes as integers, figures as numbers (a NaN equal).
int Compare(const CBOBRow& first, const CBOBRow& second, int kind);

} // namespace bob
