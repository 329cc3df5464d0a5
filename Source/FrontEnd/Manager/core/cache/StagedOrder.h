// A prepared order: a row of the list order entry window (and of the staged
// order entry, which grows it). Its text form is tagged text ("tag=value~")
// with the record's own tag numbers, given beside each field; an empty text
// is left out, the decimals are written "%.10lg" without the locale.
#pragma once

#include "Platform/Core/String.h"

class CStagedOrder {
public:
    CStagedOrder() { Reset(); }
    CStagedOrder(const CStagedOrder&) = default;
    CStagedOrder& operator=(const CStagedOrder&) = default;
    virtual ~CStagedOrder() = default;
    bool operator==(const CStagedOrder&) const = default;

    // Numbers 0, texts empty, time in force "DAY".
    void Reset();
    // The record as tagged text.
    void ToText(CString& out) const;
    // Reads tagged text over the current values; unknown tags are skipped.
    // False when a malformed field (a value over 1024 characters among them)
    // stopped the reading; the fields before it stay applied.
    bool FromText(const wchar_t* text);

    int Selected = 0;       // 1: the row is checked
    int Qty = 0;            // 2
    CString PriceText;      // 13: the price as the row shows it
    CString Acct;           // 14
    CString Sym;            // 17
    CString Dest;           // 18
    int PriceKind = 0;      // 24
    double PriceOffset = 0; // 25
    double StopLmtPrice = 0; // 26
    int StopType = 0;       // 27
    CString Tif;            // 28
};
