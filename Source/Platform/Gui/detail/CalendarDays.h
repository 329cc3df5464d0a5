// Dates as day numbers (Platform/Core/Calendar.h) for the month calendar and
// the date-time picker: SYSTEMTIME and the class library's times as days, the
// messages that carry days, and the names of months and days. Only code under
// Source/Platform includes it.
#pragma once

#include "Platform/Core/Calendar.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <stdexcept>

namespace qel::gui::detail {

using qel::CivilDate;
using qel::CivilFromDays;
using qel::DayOfWeek;
using qel::DaysFromCivil;
using qel::DaysInMonth;
using qel::IsLeapYear;

// The years SYSTEMTIME values may hold.
constexpr int kFirstYear = 1601;
constexpr int kLastYear = 9999;

constexpr bool IsValidDate(int year, int month, int day)
{
    return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1
        && day <= DaysInMonth(year, month);
}

inline bool IsValidDate(const SYSTEMTIME& st) { return IsValidDate(st.wYear, st.wMonth, st.wDay); }
inline long long DayOf(const SYSTEMTIME& st) { return DaysFromCivil(st.wYear, st.wMonth, st.wDay); }

// Midnight of the day, with its day of the week.
inline SYSTEMTIME SystemTimeOfDay(long long days)
{
    const CivilDate date = CivilFromDays(days);
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(date.year);
    st.wMonth = static_cast<WORD>(date.month);
    st.wDay = static_cast<WORD>(date.day);
    st.wDayOfWeek = static_cast<WORD>(DayOfWeek(days));
    return st;
}

// Today in local time.
inline long long Today()
{
    SYSTEMTIME st{};
    GetLocalTime(&st);
    return DayOf(st);
}

// The class library's times as SYSTEMTIME and back; false for what is not
// a time (a null or invalid COleDateTime, a CTime out of its range).
inline bool ToSystemTime(const COleDateTime& t, SYSTEMTIME& st)
{
    return t.GetStatus() == COleDateTime::valid && t.GetAsSystemTime(st);
}
inline bool ToSystemTime(const CTime& t, SYSTEMTIME& st) { return t.GetAsSystemTime(st); }
inline bool FromSystemTime(const SYSTEMTIME& st, COleDateTime& out)
{
    if (!IsValidDate(st))
        return false;
    out = COleDateTime(st);
    return out.GetStatus() == COleDateTime::valid;
}
inline bool FromSystemTime(const SYSTEMTIME& st, CTime& out)
{
    if (!IsValidDate(st))
        return false;
    try {
        out = CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

inline bool ToSystemTime(const SYSTEMTIME& t, SYSTEMTIME& st)
{
    st = t;
    return true;
}
inline bool FromSystemTime(const SYSTEMTIME& st, SYSTEMTIME& out)
{
    out = st;
    return true;
}

// The wrappers' forms of the messages that carry days, in any of the time
// types above. A day (MCM_SETCURSEL, MCM_GETTODAY ...): the answer, FALSE
// when the value is not a time.
template <typename T> BOOL SendDay(HWND hwnd, UINT msg, const T& day)
{
    SYSTEMTIME st{};
    return ToSystemTime(day, st) ? static_cast<BOOL>(SendMessage(hwnd, msg, 0, reinterpret_cast<LPARAM>(&st))) : FALSE;
}
template <typename T> BOOL ReadDay(HWND hwnd, UINT msg, T& day)
{
    SYSTEMTIME st{};
    return SendMessage(hwnd, msg, 0, reinterpret_cast<LPARAM>(&st)) && FromSystemTime(st, day);
}
// Two days (MCM_SETSELRANGE, MCM_GETSELRANGE).
template <typename T> BOOL SendDays(HWND hwnd, UINT msg, const T& first, const T& last)
{
    SYSTEMTIME st[2] = {};
    if (!ToSystemTime(first, st[0]) || !ToSystemTime(last, st[1]))
        return FALSE;
    return static_cast<BOOL>(SendMessage(hwnd, msg, 0, reinterpret_cast<LPARAM>(st)));
}
template <typename T> BOOL ReadDays(HWND hwnd, UINT msg, T& first, T& last)
{
    SYSTEMTIME st[2] = {};
    return SendMessage(hwnd, msg, 0, reinterpret_cast<LPARAM>(st)) && FromSystemTime(st[0], first)
        && FromSystemTime(st[1], last);
}
// A range (DTM_SETRANGE, MCM_SETRANGE): a null end, or one that is not a
// time, stays open.
template <typename T> BOOL SendRange(HWND hwnd, UINT msg, const T* low, const T* high)
{
    SYSTEMTIME st[2] = {};
    DWORD flags = 0;
    if (low && ToSystemTime(*low, st[0]))
        flags |= GDTR_MIN;
    if (high && ToSystemTime(*high, st[1]))
        flags |= GDTR_MAX;
    return static_cast<BOOL>(SendMessage(hwnd, msg, flags, reinterpret_cast<LPARAM>(st)));
}
// DTM_GETRANGE, MCM_GETRANGE: GDTR_MIN | GDTR_MAX for the ends that are set
// and could be given.
template <typename T> DWORD ReadRange(HWND hwnd, UINT msg, T* low, T* high)
{
    SYSTEMTIME st[2] = {};
    DWORD flags = static_cast<DWORD>(SendMessage(hwnd, msg, 0, reinterpret_cast<LPARAM>(st)));
    if ((flags & GDTR_MIN) && low && !FromSystemTime(st[0], *low))
        flags &= ~static_cast<DWORD>(GDTR_MIN);
    if ((flags & GDTR_MAX) && high && !FromSystemTime(st[1], *high))
        flags &= ~static_cast<DWORD>(GDTR_MAX);
    return flags;
}

inline const wchar_t* MonthName(int month)
{
    static const wchar_t* const kNames[12] = {L"January", L"February", L"March", L"April", L"May", L"June", L"July",
        L"August", L"September", L"October", L"November", L"December"};
    return month >= 1 && month <= 12 ? kNames[month - 1] : L"";
}

// 0 = Sunday.
inline const wchar_t* DayName(int dayOfWeek)
{
    static const wchar_t* const kNames[7] = {
        L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday"};
    return dayOfWeek >= 0 && dayOfWeek < 7 ? kNames[dayOfWeek] : L"";
}

} // namespace qel::gui::detail

namespace qel::gui::detail {
// A date-time picker's drop-down calendar is a pop-up, whose parent is the
// top-level window; the picker tells it (wParam: the picker) to send its
// notifications, and its DTM_CLOSEMONTHCAL request, to the picker instead.
constexpr UINT kMcmSetNotifyWindow = 0x1000 + 0x7F;
} // namespace qel::gui::detail
