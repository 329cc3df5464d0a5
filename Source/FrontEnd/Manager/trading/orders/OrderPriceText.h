// The price fields of an order from the texts of an order window's price
// and order-type fields.
#pragma once

#include "Platform/Core/String.h"

class CGlobal;
class COrderMsg;
class CQuoteItem;

// Sets `PriceType`, `LmtPrice`, `StpPrice` and the stop bits of `OrderFlags`
// (0x4 server stop, 0x20000 trailing stop; for a trailing stop also
// `TrailAmt` and `TrailInc`) from the price text ("MKT", "PEG", a number or a
// price keyword priced for the order's `Acct`), the type text ("STP",
// "S-STP LMT", "T-STP" ...; empty for none) and the second price (the limit
// of a stop limit, the price of a peg, the increment of a trailing stop).
// The words are compared whole and case-sensitively in the current
// language. Every other field is left as it was.
void SetOrderPriceFromText(CGlobal& global, COrderMsg& order, CString priceText, CString typeText,
                           double secondPrice, const CQuoteItem* quote);

// Points the global object's order pricing at SetOrderPriceFromText.
void InstallOrderPriceText(CGlobal& global);

// True when the price text holds none of the price-type words "MKT",
// "PEG", "CLO", "MTL", "No Delta" (in the current language): a price or
// price keyword to evaluate. HasNoPriceTypeWord is the same test under the
// name some order windows' code knows it by.
bool ParsePriceType(const CString& text);
bool HasNoPriceTypeWord(const CString& text);
// A text the order's tag=value~ fields can carry: no '~', '=' or control
// character.
bool IsSafeFieldText(const CString& text);
