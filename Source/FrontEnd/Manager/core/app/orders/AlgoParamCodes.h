// The codes brokers expect for the words of their algo parameters, for the
// ones without a pair of conversions in AlgoVocabularies.h, and the times of
// day an algo order carries. Texts are compared exactly; each function gives
// the code its broker sends for any other text (empty where nothing is sent).
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"

// "YYYYMMDDHHMMSS" with its date part replaced by the local date of `now`;
// a text shorter than eight characters comes back unchanged.
CStringA ApplyTodayDate(const CStringA& dateTime, __time64_t now);
// A time of day held as HHMMSS as "YYYYMMDDHHMMSS" of the day of `now`;
// empty at midnight, which stands for no time.
CStringA AlgoTimeOfDay(int hhmmss, __time64_t now);

CStringA ItgWouldValueUnitCode(const CString& text);  // "BPS" 1, "SD" 3, else 4
CStringA ItgIalIndexCode(const CString& text);        // "Country" -10, "Sector" -11, else 0
CStringA ItgIalStartCode(const CString& text);        // "Open" -2, "Previous Close" -3, else -1
CStringA ItgIalOffsetUnitCode(const CString& text);   // "SD" 2, else 1
CStringA ItgMustFinishByCode(const CString& text);    // "Today" 1, "T + n" n + 1, else 0
CStringA ItgResidualsRiskCode(const CString& text);   // total 1, cash 5, beta 6, else 0
CStringA ItgCashConstraintsCode(const CString& text); // "Ratio Neutral" 1, "Cash Neutral" 2, else 0
CStringA LimeCleanupTypeCode(const CString& text);    // "MKT" 1, "CONTRA" 2, "AVGPX" 3, else empty
// "AP-Revert-Low" 1 to "RefPx-Trend-High" 24 (groups AP, S&P, Sector, RefPx;
// styles Revert, Trend; levels Low, Med, High); else empty.
CStringA LimeTrackingCode(const CString& text);
