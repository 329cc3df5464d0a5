// The locale query's currency symbol: "$" for the C locale, the locale's own
// symbol (without its position mark) where the environment names one.
#include "Platform/Core/LocaleInfo.h"

#include "../../TimeLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <locale.h>
#include <string>
#include <vector>

namespace {

// Sets one environment variable for the scope, and clears the others the
// query reads first.
class ScopedLocaleEnv {
public:
    explicit ScopedLocaleEnv(const char* value)
    {
        for (const char* name : kNames) {
            const char* old = std::getenv(name);
            m_saved.push_back(old ? std::string(old) : std::string("\x01"));
            unsetenv(name);
        }
        setenv("LC_MONETARY", value, 1);
    }
    ~ScopedLocaleEnv()
    {
        for (std::size_t i = 0; i < std::size(kNames); ++i)
            if (m_saved[i] == "\x01")
                unsetenv(kNames[i]);
            else
                setenv(kNames[i], m_saved[i].c_str(), 1);
    }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MONETARY", "LANG"};
    std::vector<std::string> m_saved;
};

std::wstring Currency()
{
    wchar_t buffer[5] = {};
    const int written = GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SCURRENCY, buffer, 5);
    return written > 0 ? std::wstring(buffer) : std::wstring(L"<failed>");
}

} // namespace

TEST(LocaleInfo, TheCurrencySymbolOfTheNamedMoneyLocale)
{
    {
        ScopedLocaleEnv env("C");
        EXPECT_EQ(Currency(), L"$");
        EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SCURRENCY, nullptr, 0), 2) << "the size with its zero";
    }
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"}) {
        if (locale_t l = newlocale(LC_MONETARY_MASK, name, static_cast<locale_t>(nullptr))) {
            freelocale(l);
            ScopedLocaleEnv env(name);
            EXPECT_EQ(Currency(), L"\u20ac") << name;
            return;
        }
    }
    GTEST_SKIP() << "no German locale installed";
}

// The time format in the Windows picture letters: 12-hour for the C locale,
// the locale's own (24-hour in German) where LC_TIME names one.
TEST(LocaleInfo, TheTimeFormatOfTheNamedTimeLocale)
{
    const char* saved[3] = {std::getenv("LC_ALL"), std::getenv("LC_TIME"), std::getenv("LANG")};
    const std::string kept[3] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "", saved[2] ? saved[2] : ""};
    unsetenv("LC_ALL");
    unsetenv("LANG");
    auto format = [] {
        wchar_t buffer[40] = {};
        return GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, buffer, 40) > 0 ? std::wstring(buffer)
                                                                                      : std::wstring(L"<failed>");
    };
    setenv("LC_TIME", "C", 1);
    EXPECT_EQ(format(), L"h:mm:ss tt");
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"}) {
        if (locale_t l = newlocale(LC_TIME_MASK, name, static_cast<locale_t>(nullptr))) {
            freelocale(l);
            setenv("LC_TIME", name, 1);
            EXPECT_EQ(format(), L"HH:mm:ss") << name;
            break;
        }
    }
    const char* names[3] = {"LC_ALL", "LC_TIME", "LANG"};
    for (int i = 0; i < 3; ++i)
        if (saved[i] != nullptr)
            setenv(names[i], kept[i].c_str(), 1);
        else
            unsetenv(names[i]);
}

// The clock of the named time locale: "0" for 12 hours, "1" for 24, read
// from the format's hour conversion (a literal "h" is not an hour).
TEST(LocaleInfo, TheClockOfTheNamedTimeLocale)
{
    auto clock = [] {
        wchar_t buffer[4] = {};
        return GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_ITIME, buffer, 4) > 0 ? std::wstring(buffer)
                                                                             : std::wstring(L"<failed>");
    };
    const struct {
        const char* format;
        const wchar_t* clock;
    } cases[] = {
        {"%H h %M", L"1"}, {"%T", L"1"}, {"%k:%M", L"1"}, {"%I:%M:%S %p", L"0"}, {"%r", L"0"}, {"%l.%M %p", L"0"},
    };
    for (const auto& c : cases) {
        const CTimeLocale locale(c.format);
        if (!locale.Ready())
            GTEST_SKIP() << "localedef cannot build a time locale here";
        EXPECT_EQ(clock(), c.clock) << c.format;
    }
    const CTimeLocale locale("%H:%M");
    setenv("LC_TIME", "C", 1);
    EXPECT_EQ(clock(), L"0") << "the C locale's clock is that of \"h:mm:ss tt\"";
}
