// The key rules that the price and decimal fields share: where a digit, the
// decimal separator and a minus may be typed, given the field's text and
// selection at the key press and the user's decimal separator then.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/StdCtrl.h"

// Ctrl+C, Backspace, Ctrl+V and Ctrl+X: always passed to the edit.
bool IsEditingKey(UINT nChar);

struct CTypedNumber {
    explicit CTypedNumber(const CEdit& edit);

    // The selection covers the character at `at`.
    bool Covers(int at) const { return start <= at && at < end; }
    // A digit keeps the decimals within `precision` and stays behind a "-".
    bool DigitFits(int precision) const;
    // `nChar` ("." or ",") is the decimal separator (`exact`: the whole
    // separator, else its first character) and has a place.
    bool SeparatorFits(UINT nChar, int precision, bool exact) const;
    bool MinusFits(bool negative) const;

    CString text;
    CString separator;
    int length;
    int decimal;
    int minus;
    int start = 0;
    int end = 0;
};
