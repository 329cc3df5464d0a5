#include "FrontEnd/Manager/core/app/text/SymbolForms.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/marketdata/FuturesSymbols.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/SymbolKeys.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"

#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <string_view>

namespace {
bool IsMonthCode(wchar_t c)
{
    return IsFuturesMonth(c);
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Fixed-width decimal fields; false when a character is not a digit.
bool ReadFields(const char* p, std::initializer_list<int> widths, int* out)
{
    for (int width : widths) {
        int value = 0;
        for (int i = 0; i < width; ++i, ++p) {
            if (*p < '0' || *p > '9')
                return false;
            value = value * 10 + (*p - '0');
        }
        *out++ = value;
    }
    return true;
}

int DaysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Days since 1970-01-01 of a civil date, and back (the proleptic Gregorian
// calendar). The shift is one of wall-clock time: no zone rules are read, so
// it costs no call into the system per field.
__int64 DaysFromCivil(int y, int m, int d)
{
    y -= m <= 2 ? 1 : 0;
    const __int64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * static_cast<unsigned>(m > 2 ? m - 3 : m + 9) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<__int64>(doe) - 719468;
}

void CivilFromDays(__int64 z, int& y, int& m, int& d)
{
    z += 719468;
    const __int64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400) + (m <= 2 ? 1 : 0);
}

struct Field {
    int value;
    int width;
};

// The fields' digits, each `width` wide, from `out` on.
void WriteDigits(char* out, std::initializer_list<Field> fields)
{
    for (const Field& field : fields) {
        for (int i = field.width - 1, v = field.value; i >= 0; --i, v /= 10)
            out[i] = static_cast<char>('0' + v % 10);
        out += field.width;
    }
}

// "hhmmss" of a time of day, `clock` seconds after midnight (below 86400):
// unsigned 32-bit sums, whose divisions by constants are multiplications.
void WriteTime(char* out, unsigned clock)
{
    const unsigned hours = clock / 3600, minutes = clock / 60 % 60, seconds = clock % 60;
    out[0] = static_cast<char>('0' + hours / 10);
    out[1] = static_cast<char>('0' + hours % 10);
    out[2] = static_cast<char>('0' + minutes / 10);
    out[3] = static_cast<char>('0' + minutes % 10);
    out[4] = static_cast<char>('0' + seconds / 10);
    out[5] = static_cast<char>('0' + seconds % 10);
}

// The shifted text of a date-time or a time (ShiftDateTime) into `out`, as
// many characters as `text` has; false when `text` stays as it is.
bool ShiftFields(std::string_view text, __int64 seconds, char* out)
{
    // Past ten thousand years no four-digit year can hold the result, and
    // the sums below stay far from the 64-bit range.
    constexpr __int64 MaxShift = 10000LL * 366 * 86400;
    if (seconds == 0 || seconds > MaxShift || seconds < -MaxShift)
        return false;
    int f[6] = {};
    if (text.size() == 14) {
        if (!ReadFields(text.data(), {4, 2, 2, 2, 2, 2}, f) || f[1] < 1 || f[1] > 12 || f[2] < 1
            || f[2] > DaysInMonth(f[0], f[1]) || f[3] > 23 || f[4] > 59 || f[5] > 59)
            return false;
        const __int64 clock = f[3] * 3600 + f[4] * 60 + f[5] + seconds;
        if (clock >= 0 && clock < 86400) {
            // The same day: only the time of day changes.
            std::memcpy(out, text.data(), 8);
            WriteTime(out + 8, static_cast<unsigned>(clock));
            return true;
        }
        __int64 total = DaysFromCivil(f[0], f[1], f[2]) * 86400 + clock;
        __int64 days = total / 86400;
        __int64 rest = total % 86400;
        if (rest < 0) {
            rest += 86400;
            --days;
        }
        int year = 0, month = 0, day = 0;
        CivilFromDays(days, year, month, day);
        if (year < 0 || year > 9999)
            return false; // not a date of four digits
        WriteDigits(out, {{year, 4}, {month, 2}, {day, 2}});
        WriteTime(out + 8, static_cast<unsigned>(rest));
        return true;
    }
    if (text.size() == 6 && text != "000000") {
        if (!ReadFields(text.data(), {2, 2, 2}, f) || f[0] > 23 || f[1] > 59 || f[2] > 59)
            return false;
        __int64 rest = (f[0] * 3600 + f[1] * 60 + f[2] + seconds) % 86400;
        if (rest < 0)
            rest += 86400;
        // "000000" is no time: a time shifted to midnight exactly becomes
        // the second after it, the nearest time of that day the form holds,
        // so that it stays a time that later shifts move.
        if (rest == 0)
            rest = 1;
        WriteTime(out, static_cast<unsigned>(rest));
        return true;
    }
    return false;
}

template <class S> bool TwoLetterSuffix(const S& symbol)
{
    return qel::symbols::EndsInTwoLetterSuffix(std::basic_string_view<typename S::XCHAR>(symbol.Std()));
}

template <class S> S Apply(const S& symbol, const S& country)
{
    if (country.IsEmpty())
        return symbol;
    if (!symbol.IsEmpty() && !TwoLetterSuffix(symbol))
        return symbol + S(".") + country;
    if (symbol.GetLength() >= 4 && symbol.Right(3) == S(".US"))
        return symbol.Left(symbol.Find('.'));
    return symbol;
}

// The symbol in the user's form, written over the server's: its ".CC" of
// the country code dropped, ".US" added to one without a two-letter suffix.
// The symbol is the first `n` characters of `text`.
template <class Char>
void StripPart(std::basic_string<Char>& text, std::size_t n, std::basic_string_view<Char> country)
{
    const std::basic_string_view<Char> symbol(text.data(), n);
    if (n >= 4 && symbol[n - 3] == '.' && symbol.substr(n - 2) == country) {
        text.erase(n - 3, 3);
        return;
    }
    if (n > 0 && !qel::symbols::EndsInTwoLetterSuffix(symbol)) {
        const Char us[] = {'.', 'U', 'S'};
        text.insert(n, us, 3);
    }
}

template <class S> void StripInPlace(S& symbol, const S& country)
{
    if (!country.IsEmpty())
        StripPart(symbol.Std(), symbol.Std().size(), std::basic_string_view<typename S::XCHAR>(country.Std()));
}

template <class S> S Strip(const S& symbol, const S& country)
{
    S stripped(symbol);
    StripInPlace(stripped, country);
    return stripped;
}

// The last three characters of `symbol` are one of `suffixes`.
bool EndsInAny(const CString& symbol, std::initializer_list<LPCTSTR> suffixes)
{
    if (symbol.GetLength() < 3)
        return false;
    const CString tail = symbol.Right(3);
    for (LPCTSTR suffix : suffixes) {
        if (tail == suffix)
            return true;
    }
    return false;
}
} // namespace

namespace qel::forms {

bool HasTwoLetterSuffix(const CStringA& symbol) { return TwoLetterSuffix(symbol); }
bool HasTwoLetterSuffix(const CString& symbol) { return TwoLetterSuffix(symbol); }
CStringA ApplySuffix(const CStringA& symbol, const CStringA& country) { return Apply(symbol, country); }
CString ApplySuffix(const CString& symbol, const CString& country) { return Apply(symbol, country); }
CStringA StripSuffix(const CStringA& symbol, const CStringA& country) { return Strip(symbol, country); }
CString StripSuffix(const CString& symbol, const CString& country) { return Strip(symbol, country); }
void StripSuffixInPlace(CStringA& symbol, const CStringA& country) { StripInPlace(symbol, country); }

CStringA ShiftDateTime(const CStringA& text, __int64 seconds)
{
    char shifted[14];
    if (!ShiftFields(text.Std(), seconds, shifted))
        return text;
    return CStringA(shifted, text.GetLength());
}

void ShiftDateTimeInPlace(CStringA& text, __int64 seconds)
{
    char shifted[14];
    if (ShiftFields(text.Std(), seconds, shifted))
        std::memcpy(text.Std().data(), shifted, text.Std().size());
}

bool StripKeySymbol(CStringA& key, const CStringA& country)
{
    const int at = key.Find('@');
    if (at < 0)
        return false;
    if (!country.IsEmpty())
        StripPart(key.Std(), static_cast<std::size_t>(at), std::string_view(country.Std()));
    return true;
}

} // namespace qel::forms

bool IsFuturesSpreadSymbol(CString symbol)
{
    const int dot = symbol.Find(L'.');
    const CString root = dot >= 0 ? symbol.Left(dot) : symbol;
    const int n = root.GetLength();
    if (n < 7)
        return false;
    return IsMonthCode(root[n - 6]) && IsDigit(root[n - 5]) && IsDigit(root[n - 4]) && IsMonthCode(root[n - 3])
           && IsDigit(root[n - 2]) && IsDigit(root[n - 1]);
}

// ------------------------------------------------------------ CGlobal

void CGlobal::LoadCountryCode()
{
    TCHAR code[16] = {};
    ReadProfileValue(_T("General"), _T("CountryCode"), _T(""), code, 16, _T(".\\$QelGlobal.ini"));
    Settings.CountryCode = code;
    Settings.CountryCode.Trim();
}

CString CGlobal::ApplyDefaultSuffix(const CString& symbol) const
{
    return Apply(symbol, Settings.CountryCode);
}

CString CGlobal::StripDefaultSuffix(const CString& symbol) const
{
    return Strip(symbol, Settings.CountryCode);
}

CStringA CGlobal::ConvertMsgDateTime(const CStringA& text) const
{
    return qel::forms::ShiftDateTime(text, -TimeZoneOffset);
}

CStringA CGlobal::ConvertReceivedDateTime(const CStringA& text) const
{
    return qel::forms::ShiftDateTime(text, TimeZoneOffset);
}

bool CGlobal::IsFuturesSymbol(CString symbol, bool adjust) const
{
    return TwoLetterSuffix(adjust ? ApplyDefaultSuffix(symbol) : symbol);
}

bool CGlobal::ParseFuturesSymbol(CString symbol, bool adjust) const
{
    const int at = symbol.Find(L'@');
    if (at >= 0)
        symbol = symbol.Left(at);
    if (adjust)
        symbol = ApplyDefaultSuffix(symbol);
    // The futures lists' symbols, once they came; else the symbol's shape.
    if (!Cache.FuturesSymbols.empty())
        return Cache.FuturesSymbols.count(StripDefaultSuffix(symbol)) != 0;
    const int n = symbol.GetLength();
    if (IsFuturesSymbol(symbol, false))
        return n >= 7 && IsMonthCode(symbol[n - 6]) && IsDigit(symbol[n - 5]) && IsDigit(symbol[n - 4]);
    return n >= 3 && IsMonthCode(symbol[n - 2]) && IsDigit(symbol[n - 1]);
}

bool CGlobal::IsForexPairSymbol(CString symbol, bool adjust) const
{
    if (adjust)
        symbol = ApplyDefaultSuffix(symbol);
    const int at = symbol.Find(L'@');
    if (at >= 0)
        symbol = symbol.Left(at);
    if (symbol.GetLength() != 7 || symbol[3] != L'/')
        return false;
    // Both halves must be currencies the cache knows.
    CString unused;
    return Cache.m_mapCurrencies.Lookup(symbol.Left(3), unused) && Cache.m_mapCurrencies.Lookup(symbol.Right(3), unused);
}

bool CGlobal::IsCanadianSymbol(CString symbol) const
{
    return EndsInAny(ApplyDefaultSuffix(symbol), {_T(".CA"), _T(".TO"), _T(".TV"), _T(".TC")});
}
bool CGlobal::IsBrazilSymbol(CString symbol) const { return EndsInAny(ApplyDefaultSuffix(symbol), {_T(".BR")}); }
bool CGlobal::IsJapanSymbol(CString symbol) const { return EndsInAny(ApplyDefaultSuffix(symbol), {_T(".JP")}); }
bool CGlobal::IsAxSymbol(CString symbol) const { return EndsInAny(ApplyDefaultSuffix(symbol), {_T(".AX")}); }
bool CGlobal::IsHkSymbol(CString symbol) const { return EndsInAny(ApplyDefaultSuffix(symbol), {_T(".HK")}); }
bool CGlobal::IsMcSymbol(CString symbol) const { return EndsInAny(ApplyDefaultSuffix(symbol), {_T(".MC")}); }
bool CGlobal::IsShSzSymbol(CString symbol) const
{
    return EndsInAny(ApplyDefaultSuffix(symbol), {_T(".SH"), _T(".SZ")});
}
bool CGlobal::IsHkShSzSymbol(CString symbol) const
{
    return EndsInAny(ApplyDefaultSuffix(symbol), {_T(".HK"), _T(".SH"), _T(".SZ")});
}
bool CGlobal::IsHkJpSymbol(CString symbol) const
{
    return EndsInAny(ApplyDefaultSuffix(symbol), {_T(".HK"), _T(".JP")});
}

bool CGlobal::IsExchangeListed(CString symbol) const
{
    // A cached quote record's listing exchange decides: "T" is not listed.
    CQuoteInfo* record = nullptr;
    if (!symbol.IsEmpty() && Cache.m_mapQuoteInfo.Lookup(symbol, record) && record != nullptr)
        return record->ListingExch != 'T';
    if (symbol.IsEmpty() || (symbol.GetLength() == 7 && symbol[3] == L'/'))
        return false;
    int capitals = 0;
    while (capitals < symbol.GetLength() && symbol[capitals] >= L'A' && symbol[capitals] <= L'Z')
        ++capitals;
    if (capitals < 1 || capitals > 3)
        return false;
    if (capitals == symbol.GetLength())
        return true;
    return std::wcschr(L"./prw", symbol[capitals]) != nullptr;
}

bool CGlobal::SplitSymbolExchange(const CString& symbol, CString& base, CString& exchange) const
{
    return qel::symbols::SplitSymbolExchange(symbol, base, exchange);
}
