#include "Platform/Core/LocaleInfo.h"

#include "Platform/Core/LastError.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <langinfo.h>
#include <locale.h>
#include <string>

namespace {

const char* LocaleNameFor(const char* category)
{
    for (const char* name : {"LC_ALL", category, "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return value;
    }
    return "C";
}

// The separator of `item` in the user's locale, as wide text.
std::wstring Separator(nl_item item, const wchar_t* fallback)
{
    const bool money = item == CRNCYSTR;
    const char* name = LocaleNameFor(money ? "LC_MONETARY" : "LC_NUMERIC");
    if (std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0)
        return fallback;
    const locale_t loc = newlocale(money ? LC_MONETARY_MASK | LC_CTYPE_MASK : LC_NUMERIC_MASK, name,
        static_cast<locale_t>(nullptr));
    if (!loc)
        return fallback;
    const char* text = nl_langinfo_l(item, loc);
    std::wstring wide;
    if (text) {
        // The separators are one character in every locale, some of them
        // multibyte (a narrow no-break space).
        mbstate_t state{};
        const char* p = text;
        wchar_t buffer[8] = {};
        // The currency text starts with where the symbol stands ('-', '+'
        // or '.'): the symbol is the rest.
        if (money && (*p == '-' || *p == '+' || *p == '.'))
            ++p;
        const locale_t previous = uselocale(loc);
        const std::size_t n = std::mbsrtowcs(buffer, &p, 7, &state);
        uselocale(previous);
        if (n != static_cast<std::size_t>(-1))
            wide.assign(buffer, n);
    }
    freelocale(loc);
    // A locale without grouping still shows volumes grouped, as Windows has
    // a thousands separator in every locale.
    if (wide.empty() && item == THOUSEP)
        return fallback;
    return wide.empty() ? std::wstring(fallback) : wide;
}

// The time format (nl_langinfo's T_FMT) of the locale named for times;
// empty for "C", "POSIX" and a locale the system does not know.
std::string TimeLocaleFormat()
{
    const char* name = LocaleNameFor("LC_TIME");
    if (std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0)
        return std::string();
    const locale_t loc = newlocale(LC_TIME_MASK, name, static_cast<locale_t>(nullptr));
    if (!loc)
        return std::string();
    const char* text = nl_langinfo_l(T_FMT, loc);
    std::string format = text != nullptr ? text : "";
    freelocale(loc);
    return format;
}

// The locale's time format in the Windows picture letters: "%H" "HH", "%I"
// "hh", "%M" "mm", "%S" "ss", "%p" "tt".
std::wstring TimeFormat()
{
    constexpr const wchar_t* Fallback = L"h:mm:ss tt";
    const std::string text = TimeLocaleFormat();
    std::wstring picture;
    for (const char* p = text.c_str(); *p != 0; ++p) {
        if (*p != '%' || p[1] == 0) {
            picture += static_cast<wchar_t>(static_cast<unsigned char>(*p));
            continue;
        }
        switch (*++p) {
        case 'H': case 'k': picture += L"HH"; break;
        case 'I': case 'l': picture += L"hh"; break;
        case 'M': picture += L"mm"; break;
        case 'S': picture += L"ss"; break;
        case 'p': case 'P': picture += L"tt"; break;
        case 'T': picture += L"HH:mm:ss"; break;
        case 'R': picture += L"HH:mm"; break;
        case 'r': picture += L"hh:mm:ss tt"; break;
        default: break;
        }
    }
    return picture.empty() ? std::wstring(Fallback) : picture;
}

// "0" for a 12-hour clock (the time format's hour is "%I", "%l" or "%r"),
// "1" for a 24-hour one; the conversions decide, never a letter of the
// format's literal text. "0" where the time format is the fallback's.
std::wstring ClockKind()
{
    const std::string text = TimeLocaleFormat();
    bool hour = false;
    for (const char* p = text.c_str(); *p != 0; ++p) {
        if (*p != '%' || p[1] == 0)
            continue;
        switch (*++p) {
        case 'I': case 'l': case 'r': return L"0";
        case 'H': case 'k': case 'T': case 'R': hour = true; break;
        default: break;
        }
    }
    return hour ? L"1" : L"0";
}

// The order of day, month and year in the locale's date format (D_FMT):
// "0" month-day-year, "1" day-month-year, "2" year-month-day.
std::wstring DateOrder()
{
    const char* name = LocaleNameFor("LC_TIME");
    if (std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0)
        return L"0";
    const locale_t loc = newlocale(LC_TIME_MASK, name, static_cast<locale_t>(nullptr));
    if (!loc)
        return L"0";
    const char* text = nl_langinfo_l(D_FMT, loc);
    std::string order;
    for (const char* p = text != nullptr ? text : ""; *p != 0; ++p) {
        if (*p != '%' || p[1] == 0)
            continue;
        switch (*++p) {
        case 'd': case 'e': order += 'd'; break;
        case 'm': case 'b': case 'B': order += 'm'; break;
        case 'y': case 'Y': order += 'y'; break;
        case 'D': order += "mdy"; break;
        case 'F': order += "ymd"; break;
        default: break;
        }
    }
    freelocale(loc);
    if (order.rfind("dm", 0) == 0)
        return L"1";
    if (order.rfind("y", 0) == 0)
        return L"2";
    return L"0";
}

} // namespace

int GetLocaleInfo(LCID, LCTYPE type, LPTSTR data, int size)
{
    std::wstring value;
    switch (type) {
    case LOCALE_SDECIMAL: value = Separator(RADIXCHAR, L"."); break;
    case LOCALE_STHOUSAND: value = Separator(THOUSEP, L","); break;
    case LOCALE_SCURRENCY: value = Separator(CRNCYSTR, L"$"); break;
    case LOCALE_STIMEFORMAT: value = TimeFormat(); break;
    case LOCALE_IDATE: value = DateOrder(); break;
    case LOCALE_ITIME: value = ClockKind(); break;
    default: SetLastError(ERROR_INVALID_FLAGS); return 0;
    }
    const int needed = static_cast<int>(value.size()) + 1;
    if (size == 0)
        return needed;
    if (!data || size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::wmemcpy(data, value.c_str(), value.size() + 1);
    return needed;
}
