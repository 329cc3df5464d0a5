// Dates and times as the protocol writes them: dates "YYYYMMDD" (tag 57
// `OrderDate`, tag 106 `Date`), times "HHMMSS" (tag 50 `UpdateTime`, tag 88
// `TradeTime`) and date-times of 14 digits; their display forms HH:MM:SS and
// MM/DD/YY; and date templates, placeholders in angle brackets inside file
// names and titles that stand for the current date or time.
//
// Calendar times are seconds since 1970 UTC, 0 meaning "no time". All
// conversions use the local time zone and the current clock. The overloads
// that take `now` use that time in place of the clock.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"

// A date and time of day as six 16-bit fields.
struct DateTimeRecord {
    SHORT Year;
    USHORT Month;
    USHORT Day;
    USHORT Hour;
    USHORT Minute;
    USHORT Second;
};

CStringA GetTodayDate();     // "%Y%m%d"
CStringA GetNowTime();       // "%H%M%S"
CStringA GetNowDateTime();   // both, from one reading of the clock

// Now in the fixed zone six hours behind the machine's standard time offset
// (daylight saving does not count), "%Y%m%d%H%M%S".
CStringA GetCentralDateTime();
CStringA GetCentralDateTime(CTime now);

// "%Y%m%d", "%H%M%S" or both of a calendar time; empty for time 0.
CStringA TimeToDateString(__time64_t time);
CStringA TimeToTimeString(__time64_t time);
CStringA TimeToDateTimeString(__time64_t time);

// "%04d%02d%02d", "%02d%02d%02d" or both of a record.
CStringA RecordToDateString(const DateTimeRecord& record);
CStringA RecordToTimeString(const DateTimeRecord& record);
CStringA RecordToDateTimeString(const DateTimeRecord& record);

// Digit texts to calendar time. Fields out of range are replaced rather than
// refused: a year outside 1970-2037 by the current year, a month or day out
// of range by 1, an hour of 24 or more, a minute or second of 60 or more by
// 0. The second is always the last two characters. A text too short for its
// form, or a time the calendar cannot hold, gives 0.
__time64_t DateStringToTime(const char* text);      // "YYYYMMDD", at local midnight
__time64_t TimeStringToTime(const char* text);      // "HHMMSS", today
__time64_t DateTimeStringToTime(const char* text);  // YYYYMMDDHHMMSS

// Display forms; a text of another length gives an empty text.
CStringA ToTimeDisplay(const char* text);          // "HHMMSS" or 14 digits -> HH:MM:SS
CStringA ToDateDisplay(const char* text);          // "YYYYMMDD" or 14 digits -> MM/DD/YY
CStringA DisplayDateToDateTime(const char* text);  // MM/DD/YY -> 20YYMMDD000000
inline CStringA DateDisplayToDateTime(const char* text) { return DisplayDateToDateTime(text); }
CStringA DisplayTimeToDateTime(const char* text);  // HH:MM:SS -> today's date and HHMMSS

// Replaces the first of the fixed templates that occurs in the text
// ("<TODAY>", "<YYYYMMDD>", "<MMDDYY>", "<MMDDYYYY>", "<MMDD>", "<TIME>",
// "<HHMMSS>", then the same with "-1" for 24 hours ago), wherever it occurs;
// the others stay. Changes the text in place and returns a copy.
CStringA ExpandDateTemplates(CStringA& text);
CString ExpandDateTemplates(CString& text);
CStringA ExpandDateTemplates(CStringA& text, CTime now);
CString ExpandDateTemplates(CString& text, CTime now);

// Expands every bracketed token: "<YYYYMMDD-1>" is the previous weekday's
// date, "<hh.mm>" the time, "<Mon DD>" the month name and day. A sign and a
// number of days move the date, and a Saturday or Sunday reached moves on to
// the nearest weekday (back for a number of 0 or less, forward for a positive
// one); letters that name no field stay as they are ("<abc>" gives abc).
CStringA ExpandDateTokens(const char* text);
CString ExpandDateTokens(const wchar_t* text);
CStringA ExpandDateTokens(const char* text, CTime now);
CString ExpandDateTokens(const wchar_t* text, CTime now);
