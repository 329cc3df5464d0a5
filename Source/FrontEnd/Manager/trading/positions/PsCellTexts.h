// The cell texts and colours the two position views share: one function
// per column whose text follows the same rule in both (the position, the
// amounts, the last price, the description and the option columns), so
// that the position summary and the global position summary show a
// position's figures alike. Each view keeps its own column set and the
// columns only it has.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/WinGdi.h"

class CQuoteInfo;

// The quote record has a quote (a last price or a usable quote), or a
// bid or an ask.
bool PsHasQuote(const CQuoteInfo* quote);
bool PsHasBidAsk(const CQuoteInfo* quote);
// The option columns' condition: a quote record of an exchange the
// station may see.
bool PsOptionView(const CQuoteInfo* quote);

// A position: thousands separators, a negative one in parentheses.
CString PsPositionText(int position);
// An amount without a currency sign, with cents when "Decimals" is on;
// empty for a value not known (NaN).
CString PsMoneyText(double amount);
// The last price, "+ " or "- " before it after an up or down tick when
// ShowLastTick is on; empty without a quote.
CString PsLastText(const CQuoteInfo* quote);
// The quote record's description; empty without one.
CString PsDescriptionText(const CQuoteInfo* quote);
// The option columns, empty without the option condition: the expiration
// ("Jan 19, 24"), the underlying, and of an option the strike and the put
// or call character.
CString PsExpirationText(const CQuoteInfo* quote);
// The same date as eight digits (YYYYMMDD), for date conditions; empty
// where the cell is.
CString PsExpirationDate(const CQuoteInfo* quote);
CString PsUnderlyingText(const CQuoteInfo* quote);
CString PsStrikeText(const CQuoteInfo* quote);
CString PsPutCallText(const CQuoteInfo* quote);

// `above` for a value above 0, `below` under 0, `zero` at 0 (and for NaN).
COLORREF PsSignColour(double value, COLORREF above, COLORREF below, COLORREF zero);
