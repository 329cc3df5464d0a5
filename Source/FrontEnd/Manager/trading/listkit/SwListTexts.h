// The quote texts the market list windows format into their rows when
// data arrives (painting never formats), and the linking of a row's
// exchange-alert indicators.
#pragma once

#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"

class CGlobal;

namespace qel::swlist {
// 'U' above zero, 'D' below, '?' otherwise.
inline char DirectionOf(double value) { return value > 0 ? 'U' : value < 0 ? 'D' : '?'; }
// Data of an exchange id the station may show (127 always).
bool ExchangePasses(const CGlobal& global, int exchangeId);
// The last price with `decimals`: the override price with "*" when it is
// above 0; "+ " or "- " before it by the last tick with the tick marks on.
CString FormatLast(const CGlobal& global, const CQuoteInfo& quote, int decimals);
// A change with `decimals`, the program's minimum precision kept.
CString FormatChange(const CGlobal& global, double value, int decimals);
// "%.2lf" into the row's text.
void SetPercent(CSwRow& row, CSwRow::Text which, double value);
// The last size with its share suffix, two blanks, the last price.
CString FormatSizeAndLast(const CGlobal& global, const CQuoteInfo& quote, int decimals);
// The row's indicators from the cache's exchange-alert record of its quote
// ("%s_%s": symbol, exchange): cleared first; linked only when the
// record's exchange passes.
void LinkStatusItem(CGlobal& global, CSwRow& row);
} // namespace qel::swlist
