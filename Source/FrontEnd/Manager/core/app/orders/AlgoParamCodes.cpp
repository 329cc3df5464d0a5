/*
 * Turns the texts and times saved with an algo strategy into the strings an order carries. Most
 * converters are a small table handed to one shared lookup, along with the code to use when no row
 * matches. The finish day and the tracking code are worked out instead, from a number in the text
 * and from a position in a fixed sequence. Nothing is kept between calls, and the current time is
 * always passed in.
 */
#include "FrontEnd/Manager/core/app/orders/AlgoParamCodes.h"

#include <ctime>
#include <cwchar>
#include <cwctype>
#include <span>

namespace {

struct TextCode {
    const wchar_t* text;
    const char* code;
};

// The first row equal to the whole text wins; case and spacing count. `other` also answers an
// empty text, so callers that want empty to mean "not set" must test for it first, as SetCode
// does.
CStringA CodeOf(const CString& text, std::span<const TextCode> table, const char* other)
{
    for (const TextCode& row : table)
        if (text == row.text)
            return row.code;
    return other;
}

} // namespace

CStringA ApplyTodayDate(const CStringA& dateTime, __time64_t now)
{
    if (dateTime.GetLength() < 8)
        return dateTime;
    struct tm local = {};
    const time_t t = static_cast<time_t>(now);
    localtime_r(&t, &local);
    CStringA date;
    // tm counts years from 1900 and months from 0. The result is eight characters wide, matching
    // the part that Mid(8) drops.
    date.Format("%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return date + dateTime.Mid(8);
}

CStringA AlgoTimeOfDay(int hhmmss, __time64_t now)
{
    // The remainder test also catches values such as 1000000, whose last six digits are all zero.
    if (hhmmss <= 0 || hhmmss % 1000000 == 0)
        return CStringA();
    CStringA text;
    // Eight zeros hold the date's place until ApplyTodayDate replaces them; the padding turns
    // 93000 into "093000".
    text.Format("00000000%06d", hhmmss % 1000000);
    return ApplyTodayDate(text, now);
}

CStringA ItgWouldValueUnitCode(const CString& text)
{
    static constexpr TextCode table[] = {{L"BPS", "1"}, {L"SD", "3"}};
    return CodeOf(text, table, "4");
}

CStringA ItgIalIndexCode(const CString& text)
{
    static constexpr TextCode table[] = {{L"Country", "-10"}, {L"Sector", "-11"}};
    return CodeOf(text, table, "0");
}

CStringA ItgIalStartCode(const CString& text)
{
    static constexpr TextCode table[] = {{L"Open", "-2"}, {L"Previous Close", "-3"}};
    return CodeOf(text, table, "-1");
}

CStringA ItgIalOffsetUnitCode(const CString& text)
{
    static constexpr TextCode table[] = {{L"SD", "2"}};
    return CodeOf(text, table, "1");
}

CStringA ItgMustFinishByCode(const CString& text)
{
    if (text == L"Today")
        return "1";
    const CString prefix = L"T + ";
    if (text.Left(prefix.GetLength()) == prefix) {
        const CString number = text.Mid(prefix.GetLength());
        // At most four digits, which keeps the number plus one well inside an int; "T + " with
        // nothing after it falls through to "0".
        bool digits = !number.IsEmpty() && number.GetLength() <= 4;
        for (int i = 0; digits && i < number.GetLength(); ++i)
            digits = std::iswdigit(static_cast<wint_t>(number[i])) != 0;
        if (digits) {
            CStringA code;
            // "T + 2" gives "3", and "T + 0" gives "1", the same as "Today".
            code.Format("%d", static_cast<int>(std::wcstol(number, nullptr, 10)) + 1);
            return code;
        }
    }
    return "0";
}

CStringA ItgResidualsRiskCode(const CString& text)
{
    static constexpr TextCode table[] = {{L"Min total risk", "1"}, {L"Min cash risk", "5"}, {L"Min beta risk", "6"}};
    return CodeOf(text, table, "0");
}

CStringA ItgCashConstraintsCode(const CString& text)
{
    static constexpr TextCode table[] = {{L"Ratio Neutral", "1"}, {L"Cash Neutral", "2"}};
    return CodeOf(text, table, "0");
}

CStringA LimeCleanupTypeCode(const CString& text)
{
    static constexpr TextCode table[] = {{L"MKT", "1"}, {L"CONTRA", "2"}, {L"AVGPX", "3"}};
    return CodeOf(text, table, "");
}

CStringA LimeTrackingCode(const CString& text)
{
    static constexpr const wchar_t* groups[] = {L"AP", L"S&P", L"Sector", L"RefPx"};
    static constexpr const wchar_t* styles[] = {L"Revert", L"Trend"};
    static constexpr const wchar_t* levels[] = {L"Low", L"Med", L"High"};
    // The code is the position in this nesting, six per group and three per style: "S&P-Trend-Med"
    // is 6 + 3 + 2 = 11. Reordering or inserting a word would renumber the codes after it.
    int number = 1;
    for (const wchar_t* group : groups)
        for (const wchar_t* style : styles)
            for (const wchar_t* level : levels) {
                CString name;
                name.Format(L"%s-%s-%s", group, style, level);
                if (text == name) {
                    CStringA code;
                    code.Format("%d", number);
                    return code;
                }
                ++number;
            }
    return CStringA();
}
