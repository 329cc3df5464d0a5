// Display forms of dates and times for the controls.
#pragma once

#include "Platform/Core/String.h"

// A date text whose first eight characters are year, month and day, in the
// user's short-date order (the empty text when those are not digits).
CString ToDateDisplayGui(const CString& text);
// Six digits (hours, minutes, seconds) or fourteen whose last six are used,
// as "HH:MM:SS"; any other length gives the empty text.
CString ToTimeDisplayGui(const CString& text);
