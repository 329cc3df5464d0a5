// The chart window's toolkit-free tables and texts: the chart files' period
// codes, the line-study names, the regular hours and the symbol test of
// the live bar.
#include "FrontEnd/Manager/chart/ChartPeriods.h"

#include <gtest/gtest.h>

#include <set>

using namespace chartwindow;

TEST(ChartPeriodCodes, EveryPeriodHasItsCodeAndOthersAreOne)
{
    const int periods[] = {1, 2, 3, 4, 5, 6, 10, 12, 15, 20, 30, 60, 500, 501, 502};
    for (int code = 1; code <= 15; ++code) {
        EXPECT_EQ(PeriodToCode(periods[code - 1]), code);
        EXPECT_EQ(CodeToPeriod(code), periods[code - 1]);
    }
    for (int other : {0, 7, 45, 90, 499, 503, -1})
        EXPECT_EQ(PeriodToCode(other), 1) << other;
    for (int other : {0, 16, 49, -3})
        EXPECT_EQ(CodeToPeriod(other), 1) << other;
}

TEST(ChartLineStudies, TypeNamesAndTheFirstFreeNumber)
{
    EXPECT_EQ(GetLineStudyTypeName(0), CString(L"Ellipse"));
    EXPECT_EQ(GetLineStudyTypeName(4), CString(L"Gann Fann"));
    EXPECT_EQ(GetLineStudyTypeName(8), CString(L"Time Zones"));
    EXPECT_EQ(GetLineStudyTypeName(15), CString(L"Vertical"));
    EXPECT_EQ(GetLineStudyTypeName(16), CString());
    EXPECT_EQ(GetLineStudyTypeName(-1), CString());

    std::set<CString> names;
    auto taken = [&](const CString& name) { return names.count(name) > 0; };
    EXPECT_EQ(MakeLineStudyName(6, taken), CString(L"Fibonacci Fan"));
    names = {L"Fibonacci Fan", L"Fibonacci Fan 2"};
    EXPECT_EQ(MakeLineStudyName(6, taken), CString(L"Fibonacci Fan 3"));
    // The first one deleted: its name is free again, and only it.
    names = {L"Horizontal 2"};
    EXPECT_EQ(MakeLineStudyName(14, taken), CString(L"Horizontal"));
    names = {L"Horizontal", L"Horizontal 3"};
    EXPECT_EQ(MakeLineStudyName(14, taken), CString(L"Horizontal 2"));
}

TEST(ChartLiveTexts, RegularHoursAndSymbols)
{
    struct Row {
        const char* time;
        bool in;
    } rows[] = {{"092959", false}, {"093000", true}, {"155959", true}, {"160000", false}, {"", false}};
    for (const Row& r : rows)
        EXPECT_EQ(InRegularHours(r.time, L"093000", L"160000"), r.in) << r.time;
    EXPECT_TRUE(SameText("GLDX", L"GLDX"));
    EXPECT_FALSE(SameText("GLDX", L"GLD"));
    EXPECT_FALSE(SameText("GLDY", L"GLDX"));
    // Beyond ASCII the text is converted as everywhere else.
    const CStringA narrow("\xC3\xA9X");
    EXPECT_EQ(SameText(narrow, CString(narrow)), true);
    // Bytes beyond ASCII compare as their conversion, whatever its length.
    const CStringA accent("\xC3\xA9");
    const CString converted(accent);
    EXPECT_TRUE(SameText(accent, converted));
    EXPECT_FALSE(SameText(accent, converted + L"x"));
    EXPECT_FALSE(SameText(accent, converted.Left(converted.GetLength() - 1)));
    EXPECT_FALSE(SameText(accent, L"e"));
    EXPECT_FALSE(SameText("", L"G"));
    EXPECT_TRUE(SameText("", L""));
}

TEST(ChartLiveTexts, BytesOfEveryShortLengthDifferingAnywhere)
{
    // Each length up to 40 (the word loads, the overlaps and the library
    // call beyond 32): the same bytes, and one byte changed at each place.
    unsigned char a[48], b[48];
    for (int i = 0; i < 48; ++i)
        a[i] = b[i] = static_cast<unsigned char>('A' + i % 26);
    for (std::size_t n = 0; n <= 40; ++n) {
        EXPECT_TRUE(SameBytes(a, b, n)) << n;
        for (std::size_t at = 0; at < n; ++at) {
            b[at] ^= 0x80;
            EXPECT_FALSE(SameBytes(a, b, n)) << n << " at " << at;
            b[at] ^= 0x80;
        }
        // A byte past the length does not count.
        b[n] ^= 1;
        EXPECT_TRUE(SameBytes(a, b, n)) << n;
        b[n] ^= 1;
    }
}
