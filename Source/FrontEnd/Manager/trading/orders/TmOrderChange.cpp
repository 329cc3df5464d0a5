/*
 * Validates an edited order against the values it opened with, before a change request is sent.
 * CheckOrderChange normalises the caller's new values in place, returns at the first failing rule
 * and runs its no-change test last, once the fields it compares are filled in. That test and
 * IsQuantityIncreaseOnly share one field-by-field comparison, which leaves prices to
 * SamePriceText. The functions keep no state between calls.
 */
#include "FrontEnd/Manager/trading/orders/TmOrderChange.h"

#include "FrontEnd/Manager/framework/controls/GuiFormat.h"

#include <cstdlib>

namespace {

constexpr int NegativePricesBit = 0x08; // OrderFlags2: a spread's price

double Number(const CString& text) { return StringToDouble(text); }

// The type list's "None" entry means no price type.
CString TypeOf(const CString& type) { return type.CompareNoCase(_T("NONE")) == 0 ? CString() : type; }

// The values equal apart from the quantity.
bool SameApartFromQuantity(const TmChangeValues& v, const TmChangeValues& o)
{
    // Prices and stop limits compare by value, so a stop limit of "1.5" against "1.50" is no
    // change. Price types pass through TypeOf on both sides, so "None" equals empty. Account and
    // Tif must match exactly.
    return SamePriceText(v.Price, o.Price) && v.Display == o.Display && v.Tif == o.Tif &&
           v.GoodTilDate == o.GoodTilDate && v.Account == o.Account && v.Aon == o.Aon && v.Dni == o.Dni &&
           v.Dnr == o.Dnr && TypeOf(v.PriceType) == TypeOf(o.PriceType) && v.TrailAmt == o.TrailAmt && v.TrailInc == o.TrailInc &&
           v.AutoTstp == o.AutoTstp && Number(v.StopLimit) == Number(o.StopLimit);
}

CString Trimmed(const CString& text)
{
    CString out = text;
    out.Trim();
    return out;
}

} // namespace

bool SamePriceText(const CString& a, const CString& b)
{
    if (a == b)
        return true;
    // Only the literal "0" pairs with an empty text; "0.00" against empty is a difference, because
    // the numeric rule below needs a value above zero.
    if ((a == _T("0") && b.IsEmpty()) || (b == _T("0") && a.IsEmpty()))
        return true;
    // Texts with any other character, such as a minus sign, are equal only when identical: "-1.5"
    // and "-1.50" count as different.
    const bool numbers = IsValidPrice(a, false) && IsValidPrice(b, false) && a.SpanIncluding(_T("0123456789.,")) == a &&
                         b.SpanIncluding(_T("0123456789.,")) == b;
    return numbers && Number(a) > 0 && Number(a) == Number(b);
}

TmChangeCheck CheckOrderChange(TmChangeValues& v, const TmChangeContext& context, const TmChangeValues& original)
{
    TmChangeCheck check;
    auto fail = [&](LPCTSTR message, TmChangeField field) {
        check.Message = message;
        check.Field = field;
        return check;
    };
    // An order opened at 1000 with 400 leaves has 600 filled. A new quantity of 599 is then
    // refused everywhere, and exactly 600 passes only when the real destination is DESK.
    const int filled = original.Qty - context.LeavesQty;
    if (v.Qty <= 0)
        return fail(_T("Quantity must be greater than zero."), TmChangeField::Quantity);
    if (v.Qty < filled || (v.Qty == filled && context.RealDest != _T("DESK")))
        return fail(_T("Quantity must be greater than amount already filled."), TmChangeField::Quantity);

    const CString displayText = Trimmed(context.DisplayText);
    // atoi gives 0 for an empty or non-numeric text, so such a display passes as 0 instead of
    // failing.
    int display = displayText == _T("Ordr qty") ? v.Qty : std::atoi(CStringA(displayText).GetString());
    if (display < 0)
        return fail(_T("Display quantity must not be negative."), TmChangeField::Display);
    // The no-change test compares what the combo shows; the cut value goes.
    v.Display = display;
    // With quantity 1000, 600 filled and a display of 500, 400 is sent while v.Display stays 500.
    check.DisplayToSend = display > v.Qty - filled ? v.Qty - filled : display;

    v.Price = Trimmed(v.Price);
    v.StopLimit = Trimmed(v.StopLimit);
    const bool spread = (context.OrderFlags2 & NegativePricesBit) != 0;
    // A price passes in one of three ways: it is valid by itself, the order has the spread bit, or
    // a non-zero stop limit accompanies a price that the second form of IsValidPrice accepts.
    if (!IsValidPrice(v.Price, false) && !spread && !(Number(v.StopLimit) != 0 && IsValidPrice(v.Price, true)))
        return fail(_T("Invalid price."), TmChangeField::Price);
    v.Account = Trimmed(v.Account);
    v.Tif = Trimmed(v.Tif);
    if (v.Tif.IsEmpty())
        return fail(_T("Please select a Tif."), TmChangeField::Tif);
    if (v.Tif == _T("GTD") && context.EquityDest != _T("BVMF"))
        return fail(_T("GTD is not a valid Tif for this destination."), TmChangeField::Tif);
    v.PriceType = Trimmed(v.PriceType);
    v.PriceType = TypeOf(v.PriceType);
    if ((v.PriceType == _T("STP LMT") || v.PriceType == _T("S-STP LMT")) && Number(v.StopLimit) <= 0 && !spread)
        return fail(_T("Invalid stop limit price."), TmChangeField::StopLimit);
    if (context.TrailAmtEnabled && v.TrailAmt <= 0)
        return fail(_T("Trail amount must be greater than zero."), TmChangeField::TrailAmt);
    if (context.TrailIncEnabled && v.TrailInc < 0)
        return fail(_T("Trail increment cannot be a negative number."), TmChangeField::TrailInc);
    // This has to follow the trimming and the display assignment above, since it compares those
    // results with the original values, which are used as they came.
    if (v.Qty == original.Qty && SameApartFromQuantity(v, original))
        return fail(_T("No changes were made to original order.  Change request not sent."), TmChangeField::None);
    return check;
}

bool IsQuantityIncreaseOnly(TmChangeValues values, const TmChangeValues& original)
{
    values.PriceType = TypeOf(values.PriceType);
    return values.Qty > original.Qty && SameApartFromQuantity(values, original);
}

int KeypadQuantity(int digit, int qtyUnits, bool shifted)
{
    int unit = 0;
    switch (qtyUnits) {
    case 0: unit = shifted ? 1000 : 100; break;
    case 1: unit = shifted ? 100 : 1000; break;
    case 2: unit = shifted ? 1000 : 10000; break;
    default: unit = 0; break;
    }
    // Digit 5 with units 0 gives 500, or 5000 shifted; digit 0 with units 1 gives 10000.
    return (digit == 0 ? 10 : digit) * unit;
}
