/*
 * Converts symbols between their forms with and without a country suffix, shifts message times,
 * and classifies symbols by their text alone or by the sets of known currencies and futures. The
 * templates serve narrow and wide strings alike; qel::forms exposes them with an explicit country,
 * while the CGlobal methods pass Settings.CountryCode. The country tests first add the default
 * suffix and then compare the last three characters, so their answer for a bare symbol depends on
 * that setting.
 */
#include "FrontEnd/Manager/core/app/SymbolForms.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/protocol/Dates.h"

#include <cwchar>

namespace {
constexpr LPCTSTR MonthCodes = _T("FGHJKMNQUVXZ");

bool IsMonthCode(wchar_t c)
{
    // The zero test is needed because wcschr also finds the terminating zero of the string.
    return c != 0 && std::wcschr(MonthCodes, c) != nullptr;
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Needs at least one character before the dot and two capitals after it: "A.US" passes, ".US" and
// "ABC.us" do not.
template <class S> bool TwoLetterSuffix(const S& symbol)
{
    const int n = symbol.GetLength();
    if (n < 4 || symbol[n - 3] != '.')
        return false;
    const auto upper = [](auto c) { return c >= 'A' && c <= 'Z'; };
    return upper(symbol[n - 2]) && upper(symbol[n - 1]);
}

// With country "CA", "ABC" becomes "ABC.CA", "ABC.US" becomes "ABC", and "ABC.TO" stays as it is.
// An empty country switches the conversion off.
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

// The way back from Apply: with country "CA", "ABC.CA" becomes "ABC", a bare "ABC" becomes
// "ABC.US", and "ABC.TO" stays as it is.
template <class S> S Strip(const S& symbol, const S& country)
{
    if (country.IsEmpty())
        return symbol;
    const int n = symbol.GetLength();
    // The last two characters are compared with the whole country, so only a two-character code
    // can match.
    if (n >= 4 && symbol[n - 3] == '.' && symbol.Right(2) == country)
        return symbol.Left(n - 3);
    if (!symbol.IsEmpty() && !TwoLetterSuffix(symbol))
        return symbol + S(".US");
    return symbol;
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

// The length picks the format: 14 characters are a date with time, 6 a time alone. Other lengths,
// and texts that do not parse, come back unchanged.
CStringA ShiftDateTime(const CStringA& text, __int64 seconds)
{
    if (seconds == 0)
        return text;
    // A text is shifted only when it reads back as itself: the parse would
    // otherwise carry a month 13 or a minute 75 into the next field.
    if (text.GetLength() == 14) {
        const __time64_t time = DateTimeStringToTime(text.GetString());
        return time != 0 && TimeToDateTimeString(time) == text ? TimeToDateTimeString(time + seconds) : text;
    }
    // Six zeros are passed through without a shift.
    if (text.GetLength() == 6 && text != "000000") {
        const __time64_t time = TimeStringToTime(text.GetString());
        return time != 0 && TimeToTimeString(time) == text ? TimeToTimeString(time + seconds) : text;
    }
    return text;
}

// Converts only the symbol before the '@' and keeps the rest: with country "CA", "ABC.CA@X"
// becomes "ABC@X". True tells that the key has an '@', even if an empty country left it unchanged.
bool StripKeySymbol(CStringA& key, const CStringA& country)
{
    const int at = key.Find('@');
    if (at < 0)
        return false;
    if (!country.IsEmpty())
        key = Strip(key.Left(at), country) + key.Mid(at);
    return true;
}

} // namespace qel::forms

std::set<CString>& KnownCurrencies()
{
    // Built at the first call and shared by reference, so a currency that a caller adds also
    // counts in IsForexPairSymbol from then on.
    static std::set<CString> currencies = {_T("USD"), _T("CAD"), _T("GBP"), _T("EUR"), _T("CHF"), _T("SEK"),
                                           _T("DKK"), _T("BRL"), _T("JPY"), _T("HKD"), _T("CNY")};
    return currencies;
}

// Looks for two contract codes, each a month letter and two digits, at the end of the part before
// the first dot: "ESH25M25" passes. Seven characters are the least, one for the root and three for
// each code.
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

CString CGlobal::ApplyDefaultSuffix(const CString& symbol) const
{
    return Apply(symbol, Settings.CountryCode);
}

CString CGlobal::StripDefaultSuffix(const CString& symbol) const
{
    return Strip(symbol, Settings.CountryCode);
}

// Subtracts the offset that ConvertReceivedDateTime adds: with a TimeZoneOffset of 3600, one moves
// a time back an hour and the other forward an hour.
CStringA CGlobal::ConvertMsgDateTime(const CStringA& text) const
{
    return qel::forms::ShiftDateTime(text, -TimeZoneOffset);
}

CStringA CGlobal::ConvertReceivedDateTime(const CStringA& text) const
{
    return qel::forms::ShiftDateTime(text, TimeZoneOffset);
}

// Tests the suffix only, so "ABC.CA" passes too; the contract month is looked at in
// ParseFuturesSymbol.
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
    // Once the set of futures symbols is filled it decides alone, by the stripped form; the text
    // patterns below serve only while it is empty.
    if (!FuturesSymbols.empty())
        return FuturesSymbols.count(StripDefaultSuffix(symbol)) != 0;
    const int n = symbol.GetLength();
    // Behind a suffix the code has a two-digit year: in "ESH25.CM" the characters before the dot
    // are H, 2 and 5.
    if (IsFuturesSymbol(symbol, false))
        return n >= 7 && IsMonthCode(symbol[n - 6]) && IsDigit(symbol[n - 5]) && IsDigit(symbol[n - 4]);
    // Without a suffix the year is a single digit, as in "ESH5".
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
    // Both halves must be known currencies: "EUR/USD" passes, "EUR/XYZ" does not.
    const std::set<CString>& known = KnownCurrencies();
    return known.count(symbol.Left(3)) != 0 && known.count(symbol.Right(3)) != 0;
}

// With CountryCode "CA" a bare "ABC" counts as Canadian; with an empty one, only a symbol that
// carries one of the suffixes does.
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
    // The cached quote record's listing exchange decides first once the
    // cache keeps quote records; until then the text alone does.
    if (symbol.IsEmpty() || (symbol.GetLength() == 7 && symbol[3] == L'/'))
        return false;
    // One to three leading capitals must make up the whole symbol or be followed by one of the
    // marks below: "IBM" and "BRK.A" pass, "ABCD" and "ABC1" do not.
    int capitals = 0;
    while (capitals < symbol.GetLength() && symbol[capitals] >= L'A' && symbol[capitals] <= L'Z')
        ++capitals;
    if (capitals < 1 || capitals > 3)
        return false;
    if (capitals == symbol.GetLength())
        return true;
    // The whole-symbol case has returned already, so wcschr is not asked about the terminating
    // zero, which it would find.
    return std::wcschr(L"./prw", symbol[capitals]) != nullptr;
}

bool CGlobal::SplitSymbolExchange(const CString& symbol, CString& base, CString& exchange) const
{
    const int dot = symbol.ReverseFind(L'.');
    // Exactly one character must follow the last dot and at least one precede it: "ABC.N" splits
    // into "ABC" and "N", while "ABC.TO" and ".N" fail and leave both outputs untouched.
    if (dot <= 0 || symbol.GetLength() - dot - 1 != 1)
        return false;
    base = symbol.Left(dot);
    exchange = symbol.Mid(dot + 1);
    return true;
}
