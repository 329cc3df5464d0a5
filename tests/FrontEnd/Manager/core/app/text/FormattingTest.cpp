/*
 * Checks how CGlobal turns prices, amounts, volumes and abbreviated numbers into text. The
 * formatting tests run once for each of two separator sets; expected texts are written with '.'
 * and ',' and passed through Want, which swaps in the set under test. The results also depend on
 * the fields of g.Settings, so a test sets those it relies on or leaves them at their defaults.
 * The last test covers where the separators come from when a CGlobal is built.
 */
#include "FrontEnd/Manager/core/app/Global.h"

#include "Platform/Core/LocaleInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

struct Separators {
    const wchar_t* decimal;
    const wchar_t* thousands;
};

// The user's '.' and ',' and the other way round: the same case written with
// '.' and ',' must come out with the separators swapped.
std::wstring Localized(const wchar_t* plain, const Separators& s)
{
    // Works one character at a time into a new string; replacing '.' and then ',' in the whole
    // text would turn swapped separators back again.
    std::wstring out;
    for (const wchar_t* p = plain; *p; ++p) {
        if (*p == L'.')
            out += s.decimal;
        else if (*p == L',')
            out += s.thousands;
        else
            out += *p;
    }
    return out;
}

class FormattingTest : public ::testing::TestWithParam<Separators> {
protected:
    void SetUp() override
    {
        // Overrides the separators that CGlobal took from the locale when it was built, so the
        // machine's settings do not matter.
        g.DecimalSeparator = GetParam().decimal;
        g.ThousandsSeparator = GetParam().thousands;
    }
    std::wstring Want(const wchar_t* plain) const { return Localized(plain, GetParam()); }

    CGlobal g;
};

TEST_P(FormattingTest, PricesFollowPrecisionMinPrecisionAndParentheses)
{
    struct Case {
        const char* what;
        double price;
        int decimals;
        bool minPrecision;
        bool parentheses;
        const wchar_t* want;
    };
    // With minimum precision the price is written with six decimals, then at most 6 minus the
    // asked decimals are dropped, and only zeros. 2.5 with 2 asked goes from 2.500000 to 2.50; 1.5
    // with 0 asked loses five zeros and stops at 1.5; 3.0 loses all six and then the separator.
    // With 7 asked there is nothing to drop.
    const Case cases[] = {
        {"asked decimals", 2.5, 2, false, false, L"2.50"},
        {"min precision drops four zeros only", 2.5, 2, true, false, L"2.50"},
        {"min precision shows six decimals", 1.2345678, 2, true, false, L"1.234568"},
        {"rounded to the asked decimals", 1.2345678, 2, false, false, L"1.23"},
        {"separator dropped with the zeros", 3.0, 0, true, false, L"3"},
        {"a needed decimal stays", 1.5, 0, true, false, L"1.5"},
        {"parentheses", -2.5, 2, false, true, L"(2.50)"},
        {"minus sign", -2.5, 2, false, false, L"-2.50"},
        {"parentheses with min precision", -2.5, 2, true, true, L"(2.50)"},
        {"six decimals or more drop nothing", 2.5, 7, true, false, L"2.500000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.Settings.MinPrecision = c.minPrecision;
        g.Settings.Parentheses = c.parentheses;
        EXPECT_EQ(g.FormatPriceEx(c.price, c.decimals).Std(), Want(c.want));
    }
    g.Settings.MinPrecision = false;
    g.Settings.Parentheses = false;
    // FormatPrice takes its decimals from Settings.Precision instead of an argument.
    g.Settings.Precision = 3;
    EXPECT_EQ(g.FormatPrice(1.5).Std(), Want(L"1.500"));
}

TEST_P(FormattingTest, FixedAmountsAndVolumes)
{
    g.Settings.Parentheses = true;
    EXPECT_EQ(g.FormatFixed(-0.125, 3).Std(), Want(L"(0.125)"));
    EXPECT_EQ(g.FormatFixed(2.0, 3).Std(), Want(L"2.000"));
    // Amounts never take parentheses.
    EXPECT_EQ(g.FormatAmount(-234.5, 2, 2, true).Std(), Want(L"-234.50"));
    // The second argument is the least number of decimals and the third the most: 0 and 2 leave
    // one decimal here, while 2 and 2 above pad to 50.
    EXPECT_EQ(g.FormatAmount(1234567.5, 0, 2, true).Std(), Want(L"1,234,567.5"));
    EXPECT_EQ(g.FormatAmount(-1234567.5, 0, 2, true).Std(), Want(L"-1,234,567.5"));
    EXPECT_EQ(g.FormatAmount(1000.0, 0, 2, false).Std(), Want(L"1000"));
    EXPECT_EQ(g.FormatAmount(1000.0, 0, 2, true).Std(), Want(L"1,000"));
    EXPECT_EQ(g.FormatAmount(100.0, 0, 0, true).Std(), Want(L"100"));

    EXPECT_EQ(g.FormatVolume(999999).Std(), Want(L"999,999"));
    EXPECT_EQ(g.FormatVolume(1000000).Std(), Want(L"1,000k"));
    // Thousands are cut, not rounded: 1234567 shows 1,234k. The short form starts at 1000000;
    // 999999 is still written out.
    EXPECT_EQ(g.FormatVolume(1234567).Std(), Want(L"1,234k"));
    EXPECT_EQ(g.FormatVolume(0xFFFFFFFFu).Std(), Want(L"4,294,967k"));
    g.Settings.VolThousands = false;
    EXPECT_EQ(g.FormatVolume(1000000).Std(), Want(L"1,000,000"));
}

TEST_P(FormattingTest, AbbreviatedNumbers)
{
    struct Case {
        double value;
        const wchar_t* want;
    };
    // Three significant digits are kept, and the unit is chosen before rounding. That is why
    // 999999 stays in thousands and shows 1000k rather than 1.00M.
    const Case cases[] = {
        {999.4, L"999"},      {1234.5, L"1.23k"},      {12345, L"12.3k"},       {999999, L"1000k"},
        {2500000, L"2.50M"},  {-2500, L"(2.50k)"},     {2.5e9, L"2.50B"},       {2.5e12, L"2.50T"},
        {9.99e14, L"999T"},
        // Beyond the last unit: scientific, under the same parentheses rule.
        {1e15, L"1.00e+15"},  {-3.5e20, L"(3.50e+20)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(g.FormatAbbrevNumber(c.value).Std(), Want(c.want));
    }
}

TEST_P(FormattingTest, HugeInfiniteAndNotANumberValuesFormatSafely)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    g.Settings.Parentheses = true;
    const CString huge = g.FormatPriceEx(1e300, 6);
    // 1e300 has 301 digits before the decimal separator, so a small fixed buffer would not hold
    // the text.
    EXPECT_EQ(huge.GetLength(), 301 + 6 + static_cast<int>(wcslen(GetParam().decimal)));
    EXPECT_EQ(g.FormatPriceEx(-1e308, 2).Left(2).Std(), L"(1");
    EXPECT_EQ(g.FormatPriceEx(-inf, 2).Std(), L"(inf)");
    EXPECT_EQ(g.FormatPriceEx(nan, 2).Std(), L"nan");
    EXPECT_EQ(g.FormatFixed(inf, 1000).Std(), L"inf");
    EXPECT_EQ(g.FormatAmount(-inf, 0, 2, true).Std(), L"-inf");
    // 301 digits take 100 group separators; the decimals are zeros and are dropped, as the minimum
    // is 0.
    EXPECT_EQ(g.FormatAmount(1e300, 0, 50, true).GetLength(), 301 + 100);
    EXPECT_EQ(g.FormatAbbrevNumber(inf).Std(), L"inf");
    EXPECT_EQ(g.FormatAbbrevNumber(-inf).Std(), L"(inf)");
    EXPECT_EQ(g.FormatAbbrevNumber(nan).Std(), L"nan");
    EXPECT_EQ(g.FormatAbbrevNumber(1e300).Std(), Want(L"1.00e+300"));
}

INSTANTIATE_TEST_SUITE_P(Separators, FormattingTest,
                         ::testing::Values(Separators{L".", L","}, Separators{L",", L"."}));

TEST(LocaleSeparators, ReadFromTheUsersLocaleAtStartUp)
{
    const char* saved = std::getenv("LC_ALL");
    // Copied at once, because a later setenv may invalidate the pointer that getenv returned.
    const std::string keep = saved ? saved : "";
    setenv("LC_ALL", "C", 1);
    // Has to be built after LC_ALL is set, since the constructor reads the locale.
    CGlobal g;
    EXPECT_EQ(g.DecimalSeparator.Std(), L".");
    // The POSIX "C" locale defines no thousands separator, so the comma is a fall-back.
    EXPECT_EQ(g.ThousandsSeparator.Std(), L",");
    EXPECT_EQ(g.DecimalPattern.Std(), L"(.0123456789)");

    TCHAR small[1];
    // Asked with size 0, the call returns the length needed including the terminating null. One
    // character is therefore too small below and gives 0, as does an unknown item.
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, nullptr, 0), 2);
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, small, 1), 0);
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, 0x77, small, 1), 0);
    // An unset variable is removed again, since an empty LC_ALL is not the same as none.
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

} // namespace
