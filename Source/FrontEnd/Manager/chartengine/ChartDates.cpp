/*
 * Converts between calendar dates, day numbers and JDates, and turns dates into text. DayNumber
 * and DayNumberToDate are a pair built on the same base, 2299238, the day before 1 January 1583.
 * Reading a JDate goes through JDateToDateTime, which moves the half-day offset back to midnight
 * and leaves the date to DayNumberToDate; a value out of range comes back as all zeros, which
 * callers detect as an invalid date. FormatDateTime joins DateText and TimeText using the user's
 * locale settings.
 */
#include "FrontEnd/Manager/chartengine/ChartDates.h"

#include "Platform/Core/LocaleInfo.h"

#include <cmath>
#include <cwchar>

namespace {

const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The month must be 1 to 12, since it indexes the table directly; callers test it first.
int MonthLength(int year, int month)
{
    if (month == 2 && IsLeapYear(year))
        return 29;
    return kMonthDays[month - 1];
}

int YearLength(int year) { return IsLeapYear(year) ? 366 : 365; }

} // namespace

bool CDate::operator<(const CDate& o) const
{
    // Compared from the year down to the second, so the first difference decides. Equal dates give
    // false, which the header's <= and >= rely on.
    const int a[6] = {year, month, day, hour, minute, second};
    const int b[6] = {o.year, o.month, o.day, o.hour, o.minute, o.second};
    for (int i = 0; i < 6; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i];
    }
    return false;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

namespace {
// The leap years from 1 to `year` (1 or more).
long long LeapYearsThrough(long long year) { return year / 4 - year / 100 + year / 400; }
} // namespace

int DayNumber(int year, int month, int day)
{
    // The days of the whole years from 1583, leap days counted by rule
    // rather than year by year.
    int n = 0;
    // For 2000 this is 365 * 417 + (484 - 383) = 152306; adding day 1 and the base gives 2451545
    // for 1 January. Years up to 1583 add nothing.
    if (year > 1583)
        n = static_cast<int>(365LL * (year - 1583) + LeapYearsThrough(year - 1) - LeapYearsThrough(1582));
    for (int m = 1; m < month && m <= 12; ++m)
        n += kMonthDays[m - 1];
    // The table gives February 28 days, so the leap day is added from March on.
    if (month >= 3 && IsLeapYear(year))
        n += 1;
    // The day is not checked, so 32 January gives the same number as 1 February.
    return n + day + 2299238;
}

void DayNumberToDate(int dayNumber, int* yearOut, int* monthOut, int* dayOut)
{
    // k counts from 1, with 1 January 1583 as day 1.
    long long k = static_cast<long long>(dayNumber) - 2299238;
    int year = 1583;
    // Whole 400-year cycles first (146097 days each: 1583..1982 is one
    // cycle as long as any other), then the year walk.
    if (k > 146097 + 366) {
        // Dividing k - 1 keeps the remainder within 1 to 146097. For k = 292194, exactly two
        // cycles, it takes off one and leaves 146097, the last day of a cycle, instead of a day 0.
        const long long cycles = (k - 1) / 146097;
        k -= cycles * 146097;
        year += static_cast<int>(cycles * 400);
    }
    // The strict comparison leaves a k equal to the year's length in that year, as 31 December.
    while (YearLength(year) < k) {
        k -= YearLength(year);
        ++year;
    }
    int month = 1;
    while (month < 12 && MonthLength(year, month) < k) {
        k -= MonthLength(year, month);
        ++month;
    }
    *yearOut = year;
    *monthOut = month;
    *dayOut = static_cast<int>(k);
}

JDateFields JDateToDateTime(double x)
{
    JDateFields out;
    // The upper limit keeps the year near 31583 at most, within int16_t, and the day number within
    // int.
    if (!std::isfinite(x) || x < 2299238.5 - 1 || x > 2299238.5 + 365.25 * 30000)
        return out; // no calendar date (day 0: not valid)
    const double w = std::trunc(x);
    const double f = x - w;
    // A JDate's whole number changes at noon. 2451544.5 has f = 0.5, so the time is 0:00 and the
    // day moves up to 2451545; 2451545.25 gives 0.75, which is 18:00 on that same day.
    const double g = f < 0.5 ? f + 0.5 : f - 0.5;
    int year = 0, month = 0, day = 0;
    DayNumberToDate(static_cast<int>(w) + (f < 0.5 ? 0 : 1), &year, &month, &day);
    out.year = static_cast<int16_t>(year);
    out.month = static_cast<int16_t>(month);
    out.day = static_cast<int16_t>(day);
    const double hours = g * 24;
    const int hour = static_cast<int>(hours);
    const double minutes = (hours - hour) * 60;
    const int minute = static_cast<int>(minutes);
    const double seconds = (minutes - minute) * 60;
    const int second = static_cast<int>(seconds);
    const double ms = (seconds - second) * 1000;
    out.hour = static_cast<int16_t>(hour);
    out.minute = static_cast<int16_t>(minute);
    out.second = static_cast<int16_t>(second);
    // A remainder above 995 becomes 0 and the second is left as it is.
    out.millisecond = static_cast<int16_t>(ms > 995 ? 0 : static_cast<int>(ms));
    return out;
}

CDate JDateToCDate(double jdate)
{
    const JDateFields f = JDateToDateTime(jdate);
    // The constructor takes month, day, year in that order. Milliseconds are dropped, and all-zero
    // fields make a CDate whose IsValid is false.
    return CDate(f.month, f.day, f.year, f.hour, f.minute, f.second);
}

double ToJDate(int year, int month, int day, int hour, int minute, int second)
{
    return DayNumberToJDate(DayNumber(year, month, day), hour, minute, second);
}

double ToJDateMs(int year, int month, int day, int hour, int minute, int second, int milliseconds)
{
    const int ms = milliseconds < 996 ? milliseconds : 0;
    // The half millisecond keeps the truncation in JDateToDateTime from falling back a unit when
    // the double lands slightly below the exact time.
    return DayNumber(year, month, day) + ((((ms + 0.5) / 1000 + second) / 60 + minute) / 60 + hour) / 24 - 0.5;
}

CString MonthName(int month, int width)
{
    static const wchar_t* const kFull[12] = {L"January", L"February", L"March", L"April", L"May", L"June", L"July",
        L"August", L"September", L"October", L"November", L"December"};
    if (month < 1 || month > 12)
        return CString();
    const CString full(kFull[month - 1]);
    if (width >= 4)
        return full;
    if (width == 3)
        return full.Left(3);
    if (width == 2)
        return CString();
    return full.Left(1);
}

CString TimeText(const CString& picture, int hour, int minute, int second)
{
    // Windows picture letters: h/hh 12-hour, H/HH 24-hour, m/mm, s/ss, t/tt
    // the AM/PM mark; text in single quotes stands as it is.
    CString out;
    const int len = picture.GetLength();
    // Works through runs of one repeated letter, so the run length tells h from hh; a run longer
    // than two formats like two.
    for (int i = 0; i < len;) {
        const wchar_t ch = picture[i];
        int run = 1;
        while (i + run < len && picture[i + run] == ch)
            ++run;
        if (ch == L'\'') {
            int end = i + 1;
            while (end < len && picture[end] != L'\'')
                out += picture[end++];
            // Continues after the closing quote, or ends the loop if there is none. H'h'mm at 9:05
            // gives 9h05.
            i = end + 1;
            continue;
        }
        CString part;
        const bool two = run >= 2;
        switch (ch) {
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        case L'h': part.Format(two ? L"%02d" : L"%d", hour % 12 == 0 ? 12 : hour % 12); break;
        case L'H': part.Format(two ? L"%02d" : L"%d", hour); break;
        case L'm': part.Format(two ? L"%02d" : L"%d", minute); break;
        case L's': part.Format(two ? L"%02d" : L"%d", second); break;
        case L't': part = two ? (hour < 12 ? L"AM" : L"PM") : (hour < 12 ? L"A" : L"P"); break;
        default:
            for (int k = 0; k < run; ++k)
                part += ch;
            break;
        }
        out += part;
        i += run;
    }
    return out;
}

CString DateText(int order, int month, int day, int year)
{
    CString text;
    if (order == 1)
        text.Format(L"%d/%d/%04d", day, month, year);
    else if (order == 2)
        text.Format(L"%04d/%d/%d", year, month, day);
    else
        text.Format(L"%d/%d/%04d", month, day, year);
    return text;
}

CString FormatDateTime(int month, int day, int year, int hour, int minute, int second, int milliseconds)
{
    (void)milliseconds;
    // Carry second, minute and hour overflows up through the date.
    if (second >= 60) {
        // Seconds go first so that each carry reaches the next unit: 31 December 2023 23:59:60
        // becomes minute 60, hour 24, day 32 and finally 1 January 2024 0:00:00.
        minute += second / 60;
        second %= 60;
    }
    if (minute >= 60) {
        hour += minute / 60;
        minute %= 60;
    }
    bool carried = false;
    if (hour >= 24) {
        carried = true;
        day += hour / 24;
        hour %= 24;
    }
    // A day past the month's end is moved on only when the hours carried into it; a day 32 passed
    // in directly stays impossible. The month is tested before MonthLength uses it as an index.
    const bool dayCarried = carried && day > 0 && month >= 1 && month <= 12 && year > 0 && day > MonthLength(year, month);
    if (dayCarried) {
        // Takes off one month at most: 31 January with hour 720 becomes 30 February and is refused
        // below.
        day -= MonthLength(year, month);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    if (month < 1 || month > 12 || year <= 0 || day < 1 || day > MonthLength(year, month) || hour < 0
        || minute < 0 || second < 0)
        return CString(L"No Date Time");
    // The user's time format and short date order.
    wchar_t picture[80] = {};
    // GetLocaleInfo returns 0 on failure, and the fixed picture then takes over.
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, picture, 80) == 0)
        std::wcscpy(picture, L"h:mm:ss tt");
    wchar_t order[5] = {};
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IDATE, order, 5) == 0)
        order[0] = L'0';
    return DateText(order[0] == L'1' ? 1 : order[0] == L'2' ? 2 : 0, month, day, year) + L" "
        + TimeText(picture, hour, minute, second);
}

CString FormatJDate(double jdate)
{
    const JDateFields f = JDateToDateTime(jdate);
    // Catches the zeros of an out-of-range JDate and the day 0 before 1583, giving empty text
    // instead of "No Date Time".
    if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31 || f.year <= 0)
        return CString();
    return FormatDateTime(f.month, f.day, f.year, f.hour, f.minute, f.second, f.millisecond);
}
