/*
 * Converts between the protocol's digit strings and the forms the controls show, with the empty
 * text as the answer to bad input. Dates going out are checked by digits, by range and then by a
 * trip through the C library's calendar; dates coming in are scanned as three numbers and
 * range-checked. No state is kept between calls.
 */
#include "FrontEnd/Manager/framework/GuiText.h"

#include <ctime>
#include <cwchar>

namespace {

// Checks only the first count characters; the length test keeps the indexing within the text.
bool AllDigits(const CString& text, int count)
{
    if (text.GetLength() < count)
        return false;
    for (int i = 0; i < count; ++i)
        if (text[i] < L'0' || text[i] > L'9')
            return false;
    return true;
}

// Expects digits only, as AllDigits has established: Number("20240131", 4, 2) gives 1.
int Number(const CString& text, int first, int count)
{
    int value = 0;
    for (int i = first; i < first + count; ++i)
        value = value * 10 + (text[i] - L'0');
    return value;
}

} // namespace

CString ToDateDisplayGui(const CString& text)
{
    if (text.GetLength() != 8 && text.GetLength() != 14)
        return CString();
    if (text.Left(8) == L"00000000" || text.Left(4) == L"1900" || !AllDigits(text, 8))
        return CString();
    const int year = Number(text, 0, 4);
    const int month = Number(text, 4, 2);
    const int day = Number(text, 6, 2);
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31)
        return CString();
    // Local midnight of that day and back: a day the month lacks comes back
    // as another date, and is as bad as any other.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    // -1 lets mktime work out whether daylight saving applies on that day.
    tm.tm_isdst = -1;
    const std::time_t when = std::mktime(&tm);
    std::tm back{};
    if (when == static_cast<std::time_t>(-1) || localtime_r(&when, &back) == nullptr)
        return CString();
    // 20240231 comes back from mktime as 2 March, so the month differs and the date is refused.
    if (back.tm_year != year - 1900 || back.tm_mon != month - 1 || back.tm_mday != day)
        return CString();
    CString shown;
    shown.Format(L"%02d/%02d/%02d", month, day, year % 100);
    return shown;
}

CString FromDateDisplayGui(const CString& text)
{
    if (text.GetLength() != 8)
        return CString();
    int month = 0;
    int day = 0;
    int year = 0;
    // Three numbers, or no date: a part missing or out of range would give
    // a date text of garbage.
    if (std::swscanf(text.GetString(), L"%d/%d/%d", &month, &day, &year) != 3)
        return CString();
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 0 || year > 99)
        return CString();
    // "01/31/24" becomes "20240131000000"; the century is fixed at 20.
    CString date;
    date.Format(L"20%02d%02d%02d000000", year, month, day);
    return date;
}

CString ToTimeDisplayGui(const CString& text)
{
    CString digits;
    if (text.GetLength() == 6)
        digits = text;
    else if (text.GetLength() == 14)
        digits = text.Right(6);
    else
        return CString();
    return digits.Left(2) + _T(":") + digits.Mid(2, 2) + _T(":") + digits.Mid(4, 2);
}
