// The movers lists' rules without a window: the list codes and titles, the
// filter, the feed rule, the float bounds' texts and the decimals.
#include "FrontEnd/Manager/core/app/station/StationCfg.h"
#include "FrontEnd/Manager/market/movers/OptionsMostActive.h"
#include "FrontEnd/Manager/market/movers/RisersAndFallers.h"
#include "FrontEnd/Messages/FirmListMsgs.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// The rules are called directly as free functions, with no fixture, login or peers. Most of the
// checks run a table of inputs through one function and print the inputs when a row fails. The
// tests share nothing but the process locale, which one of them changes and puts back.
TEST(MoversRules, CodesAndTitles)
{
    struct Case {
        int type, interval;
        const wchar_t* code;
        const wchar_t* title;
    } cases[] = {
        {3, 1, L">PCU-15", L"% Gainers 15 Minutes"}, {2, 0, L">NCD", L"$ Losers Intraday"},
        {1, 2, L">NCU-60", L"$ Gainers 60 Minutes"}, {4, 3, L">PCD-EXT", L"% Losers Extended"},
        {0, 0, L">ACT", L"Most Active"},             {0, 3, L">ACT", L"Most Active"},
        {3, 7, L">PCU", L"% Gainers"},               {5, 0, L"", L""},
        {-1, 1, L"", L""},
    };
    // Type picks the base and interval adds a suffix to both texts: 3 and 1 give ">PCU" with "-15"
    // and "% Gainers" with " 15 Minutes". Interval 0 adds "Intraday" to the title but nothing to
    // the code, type 0 ignores the interval, and an unknown interval such as 7 leaves the bare
    // texts. Types outside 0 to 4 give two empty strings.
    for (const Case& c : cases) {
        CString title, code;
        rnf::ListTypeToCode(c.type, c.interval, title, code);
        EXPECT_EQ(std::wstring(code.GetString()), c.code) << c.type << " " << c.interval;
        EXPECT_EQ(std::wstring(title.GetString()), c.title) << c.type << " " << c.interval;
    }
    struct OmaCase {
        int type;
        const wchar_t* code;
        const wchar_t* title;
    } oma[] = {{0, L">ACTO", L"Most Active Options"}, {1, L">ACTU", L"Most Active Underliers"}, {5, L"", L""}};
    for (const OmaCase& c : oma) {
        CString title, code;
        oma::ListTypeToCode(c.type, title, code);
        EXPECT_EQ(std::wstring(code.GetString()), c.code) << c.type;
        EXPECT_EQ(std::wstring(title.GetString()), c.title) << c.type;
    }
}

TEST(MoversRules, FilterBoundsAndExchanges)
{
    movers::CFilter all;
    movers::CFilter nyse;
    // With these four flags off, "N" is the one exchange text in the table that still passes; "NQ"
    // and "NY" show that it is matched whole, not by its first letter.
    nyse.IncludeExchAll = nyse.IncludeNasdaq = nyse.IncludeNYSEAmerican = nyse.IncludeNYSEArca = false;
    struct Case {
        const movers::CFilter* filter;
        double last;
        std::uint32_t volume;
        const wchar_t* exchange;
        bool passes;
    } cases[] = {
        {&all, 0, 10, L"Q", true},           {&all, 10000, 999999999, L"", true},
        {&all, 10000.01, 100, L"Q", false},  {&all, -0.01, 100, L"Q", false},
        {&all, 5, 9, L"Q", false},           {&all, 5, 1000000000, L"Q", false},
        {&nyse, 5, 100, L"N", true},         {&nyse, 5, 100, L"NQ", false},
        {&nyse, 5, 100, L"", false},         {&nyse, 5, 100, L"Q", false},
        {&nyse, 5, 100, L"NY", false},
    };
    // Both ends of the default bounds are inside: price 10000 passes and 10000.01 fails, volume 10
    // passes and 9 fails. An empty exchange passes when all exchanges are included.
    for (const Case& c : cases)
        EXPECT_EQ(movers::PassesFilter(*c.filter, c.last, c.volume, c.exchange), c.passes)
            << c.last << " " << c.volume << " " << std::wstring(c.exchange);
}

TEST(MoversRules, AnItemShowsOnlyWhenItPassesAndItsFeedIsEntitled)
{
    CStationCfg station;
    // A feed's bit is its code within 32-bit words: code 1 is bit 1 of the first word, code 32 is
    // bit 0 of the second.
    station.QuoteEntitlement0 = 0x2; // feed 1
    station.QuoteEntitlement1 = 0x1; // feed 32
    movers::CFilter filter;
    struct Case {
        int code;
        double last;
        bool shown;
    } cases[] = {{1, 5, true},    {32, 5, true},  {2, 5, false},   {127, 5, true}, {126, 5, true},
                 {1, 20000, false}, {2, 20000, false}, {127, 20000, false}, {-3, 5, false}, {300, 5, false}};
    // Codes 126 and 127 show without an entitlement, while -3 and 300 are refused. A price of
    // 20000 is over the default bound of 10000 and hides the item whatever its feed.
    for (const Case& c : cases) {
        CRnfItem item;
        item.Code = c.code;
        item.Last = c.last;
        item.Vol = 100;
        item.Primary = "N";
        EXPECT_EQ(movers::ShowsItem(filter, station, item), c.shown) << c.code << " " << c.last;
    }
}

TEST(MoversRules, BoundsKeepTheirFractionsUnderAnyLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because the next setlocale call may overwrite the string that the pointer
    // refers to.
    const std::string saved = previous != nullptr ? previous : "C";
    // A comma locale where the machine has one; the texts stay the same.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(std::wstring(movers::BoundText(1.5).GetString()), L"1.5");
    EXPECT_EQ(std::wstring(movers::BoundText(2.75f).GetString()), L"2.75");
    EXPECT_EQ(std::wstring(movers::BoundText(10000).GetString()), L"10000");
    EXPECT_EQ(std::wstring(movers::BoundText(999999999u).GetString()), L"999999999");
    EXPECT_FLOAT_EQ(movers::ParseBound(_T("1.5"), 0), 1.5f);
    EXPECT_FLOAT_EQ(movers::ParseBound(_T(" 2.75 "), 0), 2.75f);
    // The second argument is the fallback. A comma makes the whole text invalid, so the result is
    // 7 and not 1; using 7 also tells the fallback from a parsed 0.
    EXPECT_FLOAT_EQ(movers::ParseBound(_T("1,5"), 7), 7.0f);
    EXPECT_FLOAT_EQ(movers::ParseBound(_T(""), 7), 7.0f);
    EXPECT_FLOAT_EQ(movers::ParseBound(_T("abc"), 7), 7.0f);
    // The locale belongs to the whole process, and EXPECT failures don't leave the test early, so
    // this line is reached even then.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(MoversRules, DecimalsAndCells)
{
    // The first argument is the stored choice, the second the global precision. Choices 0 to 4
    // stand for 2 to 6 places, and 5 takes the global value but at most 6: 8 gives 6, 3 gives 3.
    EXPECT_EQ(movers::DisplayDecimals(0, 8), 2);
    EXPECT_EQ(movers::DisplayDecimals(4, 8), 6);
    EXPECT_EQ(movers::DisplayDecimals(5, 8), 6);
    EXPECT_EQ(movers::DisplayDecimals(5, 3), 3);
    CMoversRow row;
    row.SetCell(5, CString(L'x', 40));
    EXPECT_EQ(std::wstring(row.Cell(5)).size(), 30u) << "a 40-character text is cut";
    row.SetCell(0, _T("nothing"));
    // The last column is 16, so text written to 17 is dropped and reading it gives an empty
    // string.
    row.SetCell(17, _T("nothing"));
    EXPECT_EQ(std::wstring(row.Cell(17)), L"");
}

} // namespace
