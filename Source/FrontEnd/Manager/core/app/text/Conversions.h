// Small conversions several windows and files share: instrument kinds as
// words and short codes, month abbreviations, colours as settings text,
// rounding to cents and IPv4 addresses as text. The words come from the
// string table, so a language module translates them.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

// The word of an instrument code ('E', 'F', 'O', 'X', 'B', 'A', 'S'); 'E' as
// "Equity/Options" with `equityAsEquityOptions`; "???" (or the empty text
// with `emptyWhenUnknown`) for other codes.
CString GetInstrumentText(wchar_t code, bool equityAsEquityOptions = false, bool emptyWhenUnknown = false);
// The code whose word equals `text` exactly; 0 when none does.
wchar_t ParseInstrumentText(const CString& text);
// "EQ", "FUT", "EQ-OPT", "FOR", "LOC"; empty whatever the code with `empty`;
// "???" for 'A' and 'S', which have no short code; "???" (or empty with
// `emptyWhenUnknown`) for a code that is no instrument.
CString GetInstrumentShortCode(wchar_t code, bool empty = false, bool emptyWhenUnknown = false);

// "JAN" to "DEC" for 1 to 12, "???" otherwise.
CString MonthToString(int month);
// 1 to 12 for the abbreviation (case ignored), 0 for any other text.
int MonthTextToNumber(const CString& text);
// "DEC-24" of the date text 20241220; empty for an empty text.
CString FormatExpiryMonthYear(const CString& date);
// The same text of an option's maturity, as the order texts name it.
CString FormatDashPair(const CString& maturity);
// "%d %d %d": red, green, blue.
CString ColorToText(COLORREF colour);
// Rounded to cents, halves away from zero for both signs.
double RoundTo2Decimals(double x);
// "%d.%d.%d.%d", the most significant byte first.
CString IpToText(DWORD address);
