// The order change dialog's checks, apart from its controls: the Send
// validation of one order's new values against the values it opened with,
// the price text equality, the quantity-increase-only test and the keypad
// quantities.
#pragma once

#include "Platform/Core/String.h"

// The values the dialog edits, as texts and numbers; the dialog fills one
// from its inputs (the snapshot) and one from its controls at Send.
struct TmChangeValues {
    int Qty = 0;
    int Display = 0;
    CString Price;
    CString Account;
    int Aon = 0, Dni = 0, Dnr = 0, AutoTstp = 0;
    CString PriceType;
    CString StopLimit; // the stop limit price (or a trailing stop's increment)
    CString Tif;
    int GoodTilDate = 0; // YYYYMMDD
    double TrailAmt = 0, TrailInc = 0;
};

// What Send reads besides the values.
struct TmChangeContext {
    int LeavesQty = 0;
    CString DisplayText;  // the display combo's text: "Ordr qty" or a number
    CString RealDest;     // the order's real destination
    CString EquityDest;   // the real destination of the order's destination for equities
    int OrderFlags2 = 0;
    bool TrailAmtEnabled = false, TrailIncEnabled = false;
};

enum class TmChangeField { None, Quantity, Display, Price, Tif, StopLimit, TrailAmt, TrailInc };

struct TmChangeCheck {
    CString Message;     // empty when the change may be sent
    TmChangeField Field = TmChangeField::None;
    int DisplayToSend = 0;
    bool ok() const { return Message.IsEmpty(); }
};

// The Send validation: trims the texts of `values` (a price type "NONE"
// becomes empty) and answers the first failure with the field to focus,
// else the display quantity to send.
TmChangeCheck CheckOrderChange(TmChangeValues& values, const TmChangeContext& context,
                               const TmChangeValues& original);
// Equal texts, the same number above 0 (10.5 and 10.50), or "0" and empty.
bool SamePriceText(const CString& a, const CString& b);
// The quantity went up and nothing else changed.
bool IsQuantityIncreaseOnly(TmChangeValues values, const TmChangeValues& original);
// A keypad digit's quantity: the digit (0 counting as 10) times the unit of
// `QtyUnits` (0: 100, shifted 1000; 1: 1000, shifted 100; 2: 10000, shifted
// 1000; else 0).
int KeypadQuantity(int digit, int qtyUnits, bool shifted);
