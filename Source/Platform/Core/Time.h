// Windows-shaped clock functions and the class library's time classes.
//
// Local time is the process's time zone as the C library sees it: the TZ
// environment variable when set, else the system zone. Every local
// conversion re-reads TZ, so a change made with setenv takes effect at once.
//
// CTime is a 64-bit count of seconds since 1970-01-01 UTC. COleDateTime is an
// automation date: days since 1899-12-30 as a double, the fraction being the
// time of day; it carries no zone and its fields are whatever it was given.
// Format takes strftime codes in the C locale, as the Windows C runtime does
// when the program never sets a locale, with the Windows '#' flag ("%#d" is
// the day without its leading zero, "%#x" the long date).
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <compare>
#include <ctime>

using __time64_t = std::int64_t;
using DATE = double;

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;     // 1 = January
    WORD wDayOfWeek; // 0 = Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using PSYSTEMTIME = SYSTEMTIME*;
using LPSYSTEMTIME = SYSTEMTIME*;

// 100-nanosecond intervals since 1601-01-01 UTC.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
using PFILETIME = FILETIME*;
using LPFILETIME = FILETIME*;

#ifndef VAR_TIMEVALUEONLY
#define VAR_TIMEVALUEONLY 0x00000001u
#endif
#ifndef VAR_DATEVALUEONLY
#define VAR_DATEVALUEONLY 0x00000002u
#endif

// Current local and UTC time, to the millisecond.
void GetLocalTime(LPSYSTEMTIME st);
void GetSystemTime(LPSYSTEMTIME st);
// SystemTimeToFileTime ignores wDayOfWeek and fails on a field out of range;
// FileTimeToSystemTime fails on values with the top bit set.
BOOL SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME ft);
BOOL FileTimeToSystemTime(const FILETIME* ft, LPSYSTEMTIME st);

// Milliseconds of a monotonic clock; the 32-bit form wraps after 49.7 days,
// so callers compare by unsigned difference.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
// Sleep(0) gives up the rest of the time slice; Sleep(INFINITE) never returns.
void Sleep(DWORD milliseconds);

// The current calendar time in seconds, stored through `t` when given.
__time64_t _time64(__time64_t* t);

class CTimeSpan {
public:
    CTimeSpan() = default;
    CTimeSpan(__time64_t seconds) : m_span(seconds) {}
    CTimeSpan(LONG days, int hours, int minutes, int seconds)
        : m_span(seconds + 60 * (minutes + 60 * (hours + 24 * static_cast<LONGLONG>(days))))
    {
    }

    // Totals truncate toward zero; the parts of a negative span are negative.
    LONGLONG GetDays() const { return m_span / 86400; }
    LONGLONG GetTotalHours() const { return m_span / 3600; }
    LONGLONG GetTotalMinutes() const { return m_span / 60; }
    LONGLONG GetTotalSeconds() const { return m_span; }
    LONG GetHours() const { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
    LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
    LONG GetSeconds() const { return static_cast<LONG>(m_span - GetTotalMinutes() * 60); }
    __time64_t GetTimeSpan() const { return m_span; }

    CTimeSpan operator+(CTimeSpan other) const { return CTimeSpan(m_span + other.m_span); }
    CTimeSpan operator-(CTimeSpan other) const { return CTimeSpan(m_span - other.m_span); }
    CTimeSpan operator-() const { return CTimeSpan(-m_span); }
    CTimeSpan& operator+=(CTimeSpan other) { m_span += other.m_span; return *this; }
    CTimeSpan& operator-=(CTimeSpan other) { m_span -= other.m_span; return *this; }
    friend bool operator==(CTimeSpan, CTimeSpan) = default;
    friend auto operator<=>(CTimeSpan, CTimeSpan) = default;

    // %D days, %H hours of the day, %M minutes, %S seconds (the last three in
    // two digits), %% a percent sign; anything else is copied as it stands.
    CString Format(LPCTSTR format) const;

private:
    __time64_t m_span = 0;
};

class CTime {
public:
    CTime() = default;
    CTime(__time64_t time) : m_time(time) {}
    // Local time; dst -1 lets the C library decide whether summer time applies,
    // and fields beyond their natural range roll over (31 February is early
    // March). Throws std::invalid_argument, as the class library throws its
    // invalid-argument error, for a year before 1900, a field outside its
    // range, or a time outside 1970-01-01 to 3000-12-31 UTC.
    CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);
    // A year before 1900 gives the zero time.
    CTime(const SYSTEMTIME& st, int dst = -1);
    CTime(const FILETIME& ft, int dst = -1);

    static CTime GetCurrentTime();

    __time64_t GetTime() const { return m_time; }
    // Null when the time cannot be broken down; without a buffer the result
    // lives in a per-thread buffer until the next call.
    struct tm* GetLocalTm(struct tm* ptm = nullptr) const;
    struct tm* GetGmtTm(struct tm* ptm = nullptr) const;
    bool GetAsSystemTime(SYSTEMTIME& st) const;

    // Local fields; 0 when the time cannot be broken down.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday

    CTime operator+(CTimeSpan span) const { return CTime(m_time + span.GetTimeSpan()); }
    CTime operator-(CTimeSpan span) const { return CTime(m_time - span.GetTimeSpan()); }
    CTimeSpan operator-(CTime other) const { return CTimeSpan(m_time - other.m_time); }
    CTime& operator+=(CTimeSpan span) { m_time += span.GetTimeSpan(); return *this; }
    CTime& operator-=(CTimeSpan span) { m_time -= span.GetTimeSpan(); return *this; }
    friend bool operator==(CTime, CTime) = default;
    friend auto operator<=>(CTime, CTime) = default;

    // Empty when the time cannot be broken down.
    CString Format(LPCTSTR format) const;
    CString FormatGmt(LPCTSTR format) const;

private:
    __time64_t m_time = 0;
};

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double days) : m_span(days) {}
    COleDateTimeSpan(LONG days, int hours, int minutes, int seconds) { SetDateTimeSpan(days, hours, minutes, seconds); }

    void SetDateTimeSpan(LONG days, int hours, int minutes, int seconds);
    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const { return m_span * 24; }
    double GetTotalMinutes() const { return m_span * 24 * 60; }
    double GetTotalSeconds() const { return m_span * 24 * 60 * 60; }
    // The span rounded to the nearest second, then split; the parts of a
    // negative span are negative.
    LONG GetDays() const;
    LONG GetHours() const;
    LONG GetMinutes() const;
    LONG GetSeconds() const;

    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-() const;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& other) { return *this = *this + other; }
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& other) { return *this = *this - other; }
    bool operator==(const COleDateTimeSpan& other) const { return m_span == other.m_span; }
    bool operator<(const COleDateTimeSpan& other) const { return m_span < other.m_span; }
    bool operator>(const COleDateTimeSpan& other) const { return m_span > other.m_span; }
    bool operator<=(const COleDateTimeSpan& other) const { return m_span <= other.m_span; }
    bool operator>=(const COleDateTimeSpan& other) const { return m_span >= other.m_span; }

private:
    double m_span = 0;
    DateTimeSpanStatus m_status = valid;
};

class COleDateTime {
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    // Valid from 0100-01-01 to 9999-12-31 23:59:59; outside that, invalid.
    COleDateTime(DATE date);
    // The local time of `time`.
    COleDateTime(__time64_t time);
    // Milliseconds and the day of the week are ignored.
    COleDateTime(const SYSTEMTIME& st);
    COleDateTime(int year, int month, int day, int hour, int minute, int second)
    {
        SetDateTime(year, month, day, hour, minute, second);
    }

    static COleDateTime GetCurrentTime();

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // Each answers the status: 0 when the value was set, 1 (invalid) when a
    // field is out of range, which also leaves the object invalid. SetDate
    // gives midnight of that day; SetTime gives that time on the zero date
    // (1899-12-30).
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
    int SetTime(int hour, int minute, int second) { return SetDateTime(1899, 12, 30, hour, minute, second); }

    // Fields of the value rounded to the nearest second (so 23:59:59.5 is
    // midnight of the next day); -1 when the object is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday
    int GetDayOfYear() const; // 1 = 1 January
    bool GetAsSystemTime(SYSTEMTIME& st) const;

    operator DATE() const { return m_dt; }

    // Arithmetic and comparison follow the time line: a negative date counts
    // its fraction forward from the start of its day, so -1.25 (1899-12-29
    // 06:00) comes after -1.0 (that midnight) and before -1.5 (that noon).
    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTimeSpan operator-(const COleDateTime& other) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }
    bool operator==(const COleDateTime& other) const;
    bool operator!=(const COleDateTime& other) const { return !(*this == other); }
    bool operator<(const COleDateTime& other) const;
    bool operator>(const COleDateTime& other) const { return other < *this; }
    bool operator<=(const COleDateTime& other) const { return !(other < *this); }
    bool operator>=(const COleDateTime& other) const { return !(*this < other); }

    // strftime codes over the rounded fields. The default form is the US
    // short form "M/D/YYYY h:mm:ss AM", without the time at midnight and
    // without the date on the zero date; VAR_DATEVALUEONLY and
    // VAR_TIMEVALUEONLY ask for one half. Both give "" for a null object and
    // "Invalid DateTime" for an invalid one.
    CString Format(DWORD flags = 0) const;
    CString Format(LPCTSTR format) const;

    // Reads "M/D/YYYY", "YYYY-MM-DD", "H:MM[:SS]", or a date, white space and
    // a time; the time may end with AM or PM. Surrounding white space is
    // ignored. Anything else, or a field out of range, answers false and
    // leaves the object invalid. VAR_DATEVALUEONLY drops the time read and
    // VAR_TIMEVALUEONLY the date.
    bool ParseDateTime(LPCTSTR text, DWORD flags = 0);

private:
    DATE m_dt = 0;
    DateTimeStatus m_status = valid;
};

// For tests of code that measures time between events: GetTickCount answers
// what the hook answers (nullptr: the monotonic clock again).
void SetTickCountHook(DWORD (*hook)());

// For tests of clocks: _time64 (and so CTime::GetCurrentTime) answers what
// the hook answers (nullptr: the system's time again).
void SetTime64Hook(__time64_t (*hook)());
