// Dates of the chart engine. A JDate is the astronomical Julian date: the
// Gregorian day number (1 January 2000 = 2451545) plus the time of day as a
// fraction, minus 0.5, so midnight falls on the half. These are pure
// functions, free of drawing.
#pragma once

#include "FrontEnd/Manager/chartengine/analysis/AnalysisDates.h"
#include "Platform/Core/String.h"

#include <array>
#include <cstdint>

class CDate {
public:
    CDate() = default;
    CDate(int month_, int day_, int year_, int hour_, int minute_, int second_)
        : day(day_), month(month_), year(year_), hour(hour_), minute(minute_), second(second_)
    {
    }
    CDate(const CDate&) = default;
    CDate& operator=(const CDate&) = default;
    virtual ~CDate() = default;

    bool IsValid() const { return month > 0 && day > 0 && year > 0 && hour >= 0 && minute >= 0 && second >= 0; }
    bool operator<(const CDate& o) const;
    bool operator<=(const CDate& o) const { return !(o < *this); }
    bool operator>=(const CDate& o) const { return !(*this < o); }

    int day = 0;
    int month = 0;
    int year = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

struct JDateFields {
    int16_t year = 0;
    int16_t month = 0;
    int16_t day = 0;
    int16_t hour = 0;
    int16_t minute = 0;
    int16_t second = 0;
    int16_t millisecond = 0;
};

// The calendar form of a JDate: year, month, day, hour, minute, second,
// millisecond.
using ChartDateTime = JDateFields;

bool IsLeapYear(int year);
int DayNumber(int year, int month, int day);
// The calendar day of a day number (2299239 is 1 January 1583); a day
// number before that gives year 1583, month 1 and a day of 0 or less.
void DayNumberToDate(int dayNumber, int* year, int* month, int* day);
// The calendar split of a JDate: the day of DayNumberToDate, the time of day
// truncated at every step (no rounding, no carry); dates before 1583 give a
// day of 0 or less.
JDateFields JDateToDateTime(double jdate);
// The local time of a JDate (seconds since 1970, daylight saving left to the
// system); nothing for a year before 1970 or a time the system cannot
// represent. One body with the technical-analysis library's.
using analysis::JDateToTime;
CDate JDateToCDate(double jdate);
double ToJDate(int year, int month, int day, int hour, int minute, int second);
// The part of a day a time of day is (the seconds with half a millisecond).
constexpr double DayFraction(int hour, int minute, int second)
{
    return (((second + 0.0005) / 60 + minute) / 60 + hour) / 24;
}
// DayFraction of each whole minute of the day, worked out by the compiler:
// a chart turns thousands of bar times into dates at a time.
inline constexpr std::array<double, 1440> kMinuteFractions = [] {
    std::array<double, 1440> f{};
    for (int m = 0; m < 1440; ++m)
        f[static_cast<size_t>(m)] = DayFraction(m / 60, m % 60, 0);
    return f;
}();
// ToJDate of a day already turned into its DayNumber (a caller converting
// many times of one day looks the day up once).
inline double DayNumberToJDate(int dayNumber, int hour, int minute, int second)
{
    if (second == 0 && hour >= 0 && hour < 24 && minute >= 0 && minute < 60)
        return dayNumber + kMinuteFractions[static_cast<size_t>(hour * 60 + minute)] - 0.5;
    return dayNumber + DayFraction(hour, minute, second) - 0.5;
}
double ToJDateMs(int year, int month, int day, int hour, int minute, int second, int milliseconds);
// "January".."December" for width 4 and above, "Jan" for 3, empty for 2,
// the initial for 1 and below; empty outside 1..12.
CString MonthName(int month, int width);
// A time by a Windows time picture ("HH:mm:ss", "h:mm:ss tt").
CString TimeText(const CString& picture, int hour, int minute, int second);
// The short date in the order 0 month-day-year, 1 day-month-year, 2
// year-month-day.
CString DateText(int order, int month, int day, int year);
// The date and time text in the user's short date order and time format
// ("M/D/YYYY h:mm:ss AM" where the locale gives none); hour 24, minute 60 and
// second 60 carry into the next unit. "No Date Time" for an impossible date.
CString FormatDateTime(int month, int day, int year, int hour, int minute, int second, int milliseconds);
// FormatDateTime of a JDate whose parts are a date; empty otherwise.
CString FormatJDate(double jdate);
