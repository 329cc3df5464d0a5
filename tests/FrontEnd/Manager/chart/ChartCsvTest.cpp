// The CSV bar lines of the chart window's import.
#include "FrontEnd/Manager/chart/ChartCsv.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "Platform/Core/Convert.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale.h>
#include <string>

using namespace chartwindow;

// Feeds single text lines to ParseCsvBarLine and checks the return value and the CCsvBar it fills,
// from symbol and date through prices and volume to the panel/value pairs in Extras. The tests
// cover malformed lines, the length limits of the fields and parsing under a locale with a decimal
// comma. The last test checks the number PeriodToCode gives for a period.
TEST(ChartCsv, LinesAreReadOrSkipped)
{
    struct Row {
        const wchar_t* line;
        bool parses;
        // Compared only when the line parses, so the 0 in a refused row says nothing about Extras.
        // "1,2.5,1,NULL" makes 2 pairs: a value of NULL still counts.
        size_t pairs;
    } rows[] = {
        {L"ABC,20250110000000,1.5,2,1,1.75,300,1,2.5,1,NULL", true, 2},
        {L"ABC,20250110000000,1.5,2,1,1.75,300", false, 0},        // ends after the volume
        {L"ABC,20250110000000,1.5,2,1,1.75,300,", false, 0},       // an empty extra part
        {L",20250110000000,1.5,2,1,1.75,300,1,2", false, 0},       // no symbol
        {L"ABC,20250110000000,1.5,x,1,1.75,300,1,2", false, 0},    // a price that is no number
        {L"ABC,20250110000000,1.5,2,1,1.75,3.5,1,2", false, 0},    // a volume that is no integer
        {L"  ABC,20250110000000,1.5,2,1,1.75,300,1,2", true, 1},   // leading blanks
        {L"ABC,20250110000000,1.5,2,1,1.75,300,1,2,", true, 1},    // a trailing comma
        {L"ABC,20250110,1.5,2,1,1.75,300,0,,1,5", true, 2},        // two commas count as one
        {L"ABC,20250110,1.5,2,1,1.75,300,,,", true, 0},            // an extra part of commas only
    };
    for (const Row& r : rows) {
        CCsvBar bar;
        EXPECT_EQ(ParseCsvBarLine(r.line, bar), r.parses) << qel::WideToUtf8(r.line);
        if (r.parses) {
            EXPECT_EQ(bar.Extras.size(), r.pairs) << qel::WideToUtf8(r.line);
        }
    }

    CCsvBar bar;
    ASSERT_TRUE(ParseCsvBarLine(L"ABC,20250110000000,18.20,2,1,1.75,300,0,,1,5", bar));
    EXPECT_EQ(bar.Symbol, CString(L"ABC"));
    EXPECT_EQ(bar.DateTime, CStringA("20250110000000"));
    EXPECT_DOUBLE_EQ(bar.Open, 18.2);
    EXPECT_EQ(bar.Volume, 300);
    // The empty part is dropped, so the alternation shifts: panel 0 with
    // value 1, then panel 5 without a value.
    EXPECT_EQ(bar.Extras[0].Panel, 0);
    EXPECT_TRUE(bar.Extras[0].HasValue);
    EXPECT_DOUBLE_EQ(bar.Extras[0].Value, 1);
    EXPECT_EQ(bar.Extras[1].Panel, 5);
    EXPECT_FALSE(bar.Extras[1].HasValue);
    // The bar is reused on purpose: the previous line left HasValue true in Extras[0], so the
    // false below shows that a second parse replaces the old pairs.
    ASSERT_TRUE(ParseCsvBarLine(L"ABC,1,1,1,1,1,1,x,NULL", bar));
    EXPECT_EQ(bar.Extras[0].Panel, 0) << "a panel text that is no number";
    EXPECT_FALSE(bar.Extras[0].HasValue);
}

TEST(ChartCsv, FieldBounds)
{
    // Five numbers for the prices and the volume, then "1,1" as one extra pair.
    const std::wstring tail = L",1,1,1,1,1,1,1";
    CCsvBar bar;
    // The limits are inclusive: CsvMaxSymbol characters pass, one more is refused.
    EXPECT_TRUE(ParseCsvBarLine((std::wstring(CsvMaxSymbol, L'S') + L",20250110" + tail).c_str(), bar));
    EXPECT_FALSE(ParseCsvBarLine((std::wstring(CsvMaxSymbol + 1, L'S') + L",20250110" + tail).c_str(), bar));
    EXPECT_FALSE(ParseCsvBarLine((L"ABC," + std::wstring(CsvMaxDate + 1, L'2') + tail).c_str(), bar));
    const std::wstring head = L"ABC,20250110,1,1,1,1,1,";
    // Grows to exactly CsvMaxExtra characters, the comma included, so a single further digit
    // crosses the limit.
    std::wstring extra = L"1,";
    while (extra.size() < static_cast<size_t>(CsvMaxExtra))
        extra += L'5';
    EXPECT_TRUE(ParseCsvBarLine((head + extra).c_str(), bar));
    EXPECT_FALSE(ParseCsvBarLine((head + extra + L"5").c_str(), bar));
    // The 23 characters of the head come on top of CsvMaxLine, so the whole line is too long.
    EXPECT_FALSE(ParseCsvBarLine((head + std::wstring(CsvMaxLine, L'1')).c_str(), bar));
}

TEST(ChartCsv, NumbersKeepThePointUnderADecimalCommaLocale)
{
    locale_t german = ::newlocale(LC_ALL_MASK, "de_DE.UTF-8", nullptr);
    if (german == nullptr)
        GTEST_SKIP() << "no de_DE locale";
    // Switches this thread only. The old locale has to be back before the new one is freed, and
    // before ASSERT_TRUE, which leaves the test on failure.
    const locale_t previous = ::uselocale(german);
    CCsvBar bar;
    const bool parsed = ParseCsvBarLine(L"ABC,20250110,18.20,18.5,18,18.25,10,1,2.5", bar);
    ::uselocale(previous);
    ::freelocale(german);
    ASSERT_TRUE(parsed);
    // A parser that follows the locale would stop at the point and give 18.
    EXPECT_DOUBLE_EQ(bar.Open, 18.2);
    EXPECT_DOUBLE_EQ(bar.Extras[0].Value, 2.5);
}

TEST(ChartCsv, PeriodCodes)
{
    EXPECT_EQ(PeriodToCode(1), 1);
    EXPECT_EQ(PeriodToCode(10), 7);
    EXPECT_EQ(PeriodToCode(60), 12);
    EXPECT_EQ(PeriodToCode(502), 15);
    // 7 gets the same code as period 1.
    EXPECT_EQ(PeriodToCode(7), 1);
}
