/*
 * Turns codes and numbers into short display texts and reads two of them back: an instrument word
 * to its code and a month abbreviation to its number. The instrument functions share one table, so
 * word, code and short code stay in step, and the month functions share a table of string ids.
 * Words are looked up on each call, and nothing is kept between calls.
 */
#include "FrontEnd/Manager/core/app/text/Conversions.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "Platform/Gui/Resource.h"

#include <cmath>
#include <cwchar>

QEL_USE_RESOURCES(ConversionTexts);

namespace {
constexpr UINT UnknownText = 2886;

struct InstrumentKind {
    wchar_t code;
    UINT word;
    LPCTSTR shortCode; // null: none
};

// In the order a word is parsed.
constexpr InstrumentKind Kinds[] = {
    {L'E', 3080, L"EQ"},   {L'F', 3081, L"FUT"}, {L'O', 3082, L"EQ-OPT"}, {L'X', 3083, L"FOR"},
    {L'B', 6091, L"LOC"},  {L'A', 3084, nullptr}, {L'S', 3719, nullptr},
};
constexpr UINT EquityOptionsText = 7104;

// The ids are not consecutive (6575 is followed by 5726), so a month has to go through this table,
// not through a base id plus an offset.
constexpr UINT MonthTexts[12] = {6573, 6574, 6575, 5726, 5727, 5728, 5729, 5730, 5731, 5732, 5733, 5734};

const InstrumentKind* FindKind(wchar_t code)
{
    for (const InstrumentKind& kind : Kinds) {
        if (kind.code == code)
            return &kind;
    }
    return nullptr;
}
} // namespace

CString GetInstrumentText(wchar_t code, bool equityAsEquityOptions, bool emptyWhenUnknown)
{
    if (code == L'E' && equityAsEquityOptions)
        return LoadResString(EquityOptionsText);
    if (const InstrumentKind* kind = FindKind(code))
        return LoadResString(kind->word);
    return emptyWhenUnknown ? CString() : LoadResString(UnknownText);
}

// The combined text that GetInstrumentText gives for 'E' with equityAsEquityOptions has no row in
// Kinds, so it is not among the words compared here.
wchar_t ParseInstrumentText(const CString& text)
{
    for (const InstrumentKind& kind : Kinds) {
        if (text == LoadResString(kind.word))
            return kind.code;
    }
    return 0;
}

CString GetInstrumentShortCode(wchar_t code, bool empty, bool emptyWhenUnknown)
{
    if (empty)
        return CString();
    const InstrumentKind* kind = FindKind(code);
    // A known kind without a short code gives the unknown text even with emptyWhenUnknown; that
    // flag counts only for codes missing from Kinds.
    if (kind != nullptr)
        return kind->shortCode != nullptr ? CString(kind->shortCode) : LoadResString(UnknownText);
    return emptyWhenUnknown ? CString() : LoadResString(UnknownText);
}

CString MonthToString(int month)
{
    return LoadResString(month >= 1 && month <= 12 ? MonthTexts[month - 1] : UnknownText);
}

int MonthTextToNumber(const CString& text)
{
    for (int month = 1; month <= 12; ++month) {
        if (text.CompareNoCase(LoadResString(MonthTexts[month - 1])) == 0)
            return month;
    }
    return 0;
}

CString FormatExpiryMonthYear(const CString& date)
{
    if (date.IsEmpty())
        return CString();
    // For 20241220, Mid(4, 2) is "12" and Mid(2, 2) is "24". A month part that is not a number
    // parses as 0, which MonthToString turns into the unknown text.
    const int month = static_cast<int>(std::wcstol(date.Mid(4, 2).GetString(), nullptr, 10));
    CString text;
    text.Format(_T("%s-%s"), MonthToString(month).GetString(), date.Mid(2, 2).GetString());
    return text;
}

CString FormatDashPair(const CString& maturity)
{
    return FormatExpiryMonthYear(maturity);
}

CString ColorToText(COLORREF colour)
{
    // A COLORREF holds red in its lowest byte: 0x00FF8000 gives "0 128 255".
    CString text;
    text.Format(_T("%d %d %d"), static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
    return text;
}

double RoundTo2Decimals(double x)
{
    // Adding a half and cutting toward zero rounds negative halves the wrong
    // way (-2.5 to -2.49); the sign is taken off first.
    const double m = 100.0;
    const double magnitude = std::trunc(std::fabs(x) * m + 0.5) / m;
    // A negative value that rounds to nothing is 0, not -0 (shown "-0").
    return x < 0 && magnitude != 0 ? -magnitude : magnitude;
}

CString IpToText(DWORD address)
{
    CString text;
    text.Format(_T("%d.%d.%d.%d"), static_cast<int>((address >> 24) & 0xFF), static_cast<int>((address >> 16) & 0xFF),
                static_cast<int>((address >> 8) & 0xFF), static_cast<int>(address & 0xFF));
    return text;
}
