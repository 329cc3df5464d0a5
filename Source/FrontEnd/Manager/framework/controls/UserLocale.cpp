/*
 * Keeps the number separators and currency symbol in force as one published format that is not
 * changed afterwards. The first call of UserNumberFormat reads the platform's locale settings;
 * later calls load the current pointer without taking a lock. The setters build a new format from
 * the one in force and publish it, so a reader sees either the old or the new format whole.
 */
#include "FrontEnd/Manager/framework/controls/UserLocale.h"

#include "Platform/Core/LocaleInfo.h"

#include <atomic>
#include <cwchar>
#include <deque>
#include <mutex>

namespace {

// Keeps text, terminator and length in step: a six-character text gives length 4 with the
// terminator at index 4, an empty one gives length 0.
void Store(wchar_t (&field)[5], int& length, const CString& text)
{
    length = text.GetLength() < 4 ? text.GetLength() : 4;
    std::wmemcpy(field, text.GetString(), static_cast<std::size_t>(length));
    field[length] = L'\0';
}

CUserNumberFormat Make(const CString& decimal, const CString& thousands, CUserNumberFormat format = {})
{
    Store(format.Decimal, format.DecimalLength, decimal.IsEmpty() ? CString(L".") : decimal);
    Store(format.Thousands, format.ThousandsLength, thousands);
    return format;
}

// The user's separators as the platform's locale query reports them.
CUserNumberFormat FromEnvironment()
{
    TCHAR decimal[5] = {};
    TCHAR thousands[5] = {};
    CUserNumberFormat format;
    TCHAR currency[5] = {};
    // The returned count includes the terminator, so only a count above 1 means a symbol was read;
    // otherwise the struct's default stays.
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SCURRENCY, currency, 5) > 1)
        Store(format.Currency, format.CurrencyLength, currency);
    // One failed query drops both separators: a decimal comma kept beside the default thousands
    // comma would make the two alike. An empty thousands separator still counts 1 and passes.
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 5) <= 0 ||
        GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousands, 5) <= 0)
        return Make(L".", L",", format);
    return Make(decimal, thousands, format);
}

// Every format ever in force stays alive, so that a reader holding the
// previous one is never left with freed memory; only tests replace it, a
// handful of times.
std::mutex g_formatsMutex;
std::deque<CUserNumberFormat>& Formats()
{
    // push_back on a deque leaves the existing elements where they are, so published pointers stay
    // valid; the container itself is never deleted.
    static auto* formats = new std::deque<CUserNumberFormat>;
    return *formats;
}
std::atomic<const CUserNumberFormat*> g_current{nullptr};

const CUserNumberFormat* Publish(const CUserNumberFormat& format)
{
    std::lock_guard lock(g_formatsMutex);
    Formats().push_back(format);
    const CUserNumberFormat* made = &Formats().back();
    // The release pairs with the acquire loads in UserNumberFormat: a thread that sees the pointer
    // also sees the filled format.
    g_current.store(made, std::memory_order_release);
    return made;
}

} // namespace

const CUserNumberFormat& UserNumberFormat()
{
    if (const CUserNumberFormat* current = g_current.load(std::memory_order_acquire))
        return *current;
    static const CUserNumberFormat* first = [] {
        // SetUserNumberFormat can publish before anyone has read a format, and then the
        // environment is not consulted.
        const CUserNumberFormat* already = g_current.load(std::memory_order_acquire);
        return already ? already : Publish(FromEnvironment());
    }();
    const CUserNumberFormat* current = g_current.load(std::memory_order_acquire);
    return current ? *current : *first;
}

CUserNumberFormat SetUserNumberSeparators(const CString& decimal, const CString& thousands)
{
    const CUserNumberFormat previous = UserNumberFormat();
    Publish(Make(decimal, thousands, previous));
    return previous;
}

CString UserCurrencySymbol() { return CString(UserNumberFormat().Currency); }

CUserNumberFormat SetUserCurrencySymbol(const CString& symbol)
{
    const CUserNumberFormat previous = UserNumberFormat();
    CUserNumberFormat format = previous;
    Store(format.Currency, format.CurrencyLength, symbol.IsEmpty() ? CString(L"$") : symbol);
    Publish(format);
    return previous;
}

void SetUserNumberFormat(const CUserNumberFormat& format) { Publish(format); }
