// Display forms of the protocol's dates and times for the controls.
#pragma once

#include "Platform/Core/String.h"

// "YYYYMMDD", optionally followed by the time ("YYYYMMDDhhmmss"), as
// "MM/DD/YY". The empty text for any other length, for no date (00000000, a
// year 1900) and for a bad date: a year before 1970, a month or day out of
// range, or a day the month does not have (20240231).
CString ToDateDisplayGui(const CString& text);
// "MM/DD/YY" (exactly eight characters) as "20YYMMDD000000"; the empty text
// for any other text.
CString FromDateDisplayGui(const CString& text);
// Six digits (hours, minutes, seconds) or fourteen whose last six are used,
// as "HH:MM:SS"; any other length gives the empty text.
CString ToTimeDisplayGui(const CString& text);
