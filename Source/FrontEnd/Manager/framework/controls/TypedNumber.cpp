/*
 * Captures an edit field's text, selection and decimal separator once, then answers from that
 * snapshot whether a typed character has a place; the field itself is not changed.
 */
#include "FrontEnd/Manager/framework/controls/TypedNumber.h"

#include "FrontEnd/Manager/framework/controls/UserLocale.h"

// Ctrl+A (select all), Ctrl+C, back space, Ctrl+V and Ctrl+X.
bool IsEditingKey(UINT nChar) { return nChar == 1 || nChar == 3 || nChar == 8 || nChar == 22 || nChar == 24; }

CTypedNumber::CTypedNumber(const CEdit& edit) : separator(UserNumberFormat().Decimal)
{
    edit.GetWindowText(text);
    length = text.GetLength();
    decimal = text.Find(separator);
    minus = text.Find(L'-');
    edit.GetSel(start, end);
}

// With precision 2, "1.25" takes no digit at its end (1 + 2 < 4), but does before the separator or
// over a selection.
bool CTypedNumber::DigitFits(int precision) const
{
    const bool decimals = decimal < 0 || decimal + precision >= length || start <= decimal || start != end;
    return decimals && (minus < 0 || start > 0 || end > 0);
}

// At most `precision` characters may follow a new separator: "12345" with 2 takes it from position
// 3 on.
bool CTypedNumber::SeparatorFits(UINT nChar, int precision, bool exact) const
{
    const bool isSeparator = exact ? separator == CString(static_cast<wchar_t>(nChar)) : separator[0] == static_cast<wchar_t>(nChar);
    if (!isSeparator || precision <= 0)
        return false;
    return (decimal < 0 && start + precision >= length) || Covers(decimal);
}

bool CTypedNumber::MinusFits(bool negative) const { return negative && start == 0 && (minus < 0 || end > 0); }
