// The value forms of the Level 2 section: number lists, the specific-ECN and
// ECN-colour records, the default prices and the maker filter's name.
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoValues.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// These tests pin the text forms in which Level 2 settings are stored. Each one parses a literal
// text, checks the values read and, for the ECN lists, the ECN colours and the default prices,
// also covers the formatter, so a change to one side of a pair shows up here. The parsed maps hold
// pointers to lists or colour pairs, which the tests release through the matching Free functions.
TEST(LevelTwoValues, NumberListsStopAtTheFirstNonNumber)
{
    struct Case {
        const wchar_t* text;
        wchar_t separator;
        int want[4];
        int read;
    };
    const Case cases[] = {
        {L"1,0", L',', {1, 0, 0, 0}, 2},
        {L"10 20 150 100", L' ', {10, 20, 150, 100}, 4},
        {L"1, 2 ,3,x", L',', {1, 2, 3, 0}, 3},
        {L"a b", L' ', {0, 0, 0, 0}, 0},
        {L"", L',', {0, 0, 0, 0}, 0},
        {L"99999999999,-5", L',', {2147483647, -5, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        // The slots start at 7, so an expected 0 proves that the parser clears the entries it did
        // not read. In "1, 2 ,3,x" three numbers are read and the fourth slot must turn from 7 to
        // 0.
        int out[4] = {7, 7, 7, 7};
        EXPECT_EQ(ParseIntList(c.text, c.separator, out, 4), c.read);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(out[i], c.want[i]) << i;
    }
    // A colour text without numbers gives 0, which is black, rather than an error.
    EXPECT_EQ(ParseColorText(L"a b"), 0u);
    EXPECT_EQ(ParseColorText(L"255 0 16"), RGB(255, 0, 16));
}

std::wstring ListOf(const SymbolMakerMap& map, const wchar_t* key)
{
    CStringList* list = nullptr;
    if (!map.Lookup(key, list))
        return L"<none>";
    std::wstring text;
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
        text += std::wstring(list->GetNext(pos).GetString()) + L";";
    return text;
}

TEST(LevelTwoValues, SpecEcnsRecordsAndTheOlderForm)
{
    SymbolMakerMap map;
    // The return value reports which form was read: true for the plain list, false for the records
    // that start with a tilde.
    EXPECT_TRUE(ParseSpecEcns(L"ARCA, NSDQ", map)) << "the older plain list";
    EXPECT_EQ(ListOf(map, L"*"), L"ARCA;NSDQ;");
    // Formatting writes the record form even after a plain list was read; the ids then stand under
    // the key "*".
    EXPECT_EQ(FormatSpecEcns(map), CString(L"~*,ARCA,NSDQ,"));

    EXPECT_FALSE(ParseSpecEcns(L"~MSFT,ARCA,~*,NSDQ,~EMPTY,,", map));
    // The same map is parsed into again without being freed first. "*" now holds NSDQ alone, so a
    // parse replaces the earlier contents instead of adding to them.
    EXPECT_EQ(ListOf(map, L"MSFT"), L"ARCA;");
    EXPECT_EQ(ListOf(map, L"*"), L"NSDQ;");
    EXPECT_EQ(ListOf(map, L"EMPTY"), L"") << "a key without ids keeps its empty list";
    EXPECT_EQ(ListOf(map, L"IBM"), L"<none>");
    SymbolMakerMap again;
    ParseSpecEcns(FormatSpecEcns(map), again);
    EXPECT_EQ(ListOf(again, L"EMPTY"), L"");
    EXPECT_EQ(ListOf(again, L"MSFT"), L"ARCA;");

    // A key given twice: the later list wins.
    ParseSpecEcns(L"~X,A,~X,B,", map);
    EXPECT_EQ(ListOf(map, L"X"), L"B;");

    // A value far beyond the old 4,096-character buffer is read whole.
    CString big;
    for (int i = 0; i < 1000; ++i)
        big.AppendFormat(L"~S%d,M%d,", i, i);
    // Records take 7, 9 or 11 characters depending on the digits of i, which makes 10,780 in
    // total, well past the old limit.
    ASSERT_GT(big.GetLength(), 6000);
    ParseSpecEcns(big, map);
    // Exactly 1000 keys also shows that X from the previous parse is gone.
    EXPECT_EQ(map.GetCount(), 1000);
    EXPECT_EQ(ListOf(map, L"S999"), L"M999;");
    FreeSymbolMakers(map);
    FreeSymbolMakers(again);
    ParseSpecEcns(L"", map);
    EXPECT_EQ(FormatSpecEcns(map), CString());
}

TEST(LevelTwoValues, EcnColorRecords)
{
    MakerColorMap map;
    ParseEcnColors(L"~ARCA,255,16777215,~NSDQ,1,2,3,~NONE,", map);
    COLORPAIR* pair = nullptr;
    ASSERT_TRUE(map.Lookup(L"ARCA", pair));
    // A COLORREF keeps red in its lowest byte, so decimal 255 is pure red and 16777215, with all
    // three bytes full, is white.
    EXPECT_EQ(pair->Back, RGB(255, 0, 0)) << "red";
    EXPECT_EQ(pair->Text, RGB(255, 255, 255)) << "on white";
    ASSERT_TRUE(map.Lookup(L"NSDQ", pair));
    EXPECT_EQ(pair->Back, 1u);
    EXPECT_EQ(pair->Text, 3u) << "with three numbers the third wins";
    ASSERT_TRUE(map.Lookup(L"NONE", pair));
    EXPECT_EQ(pair->Back, 0u);
    EXPECT_EQ(pair->Text, 0u) << "black on black";

    MakerColorMap again;
    ParseEcnColors(FormatEcnColors(map), again);
    ASSERT_TRUE(again.Lookup(L"ARCA", pair));
    EXPECT_EQ(pair->Text, RGB(255, 255, 255));
    FreeMakerColors(map);
    FreeMakerColors(again);
}

TEST(LevelTwoValues, DefaultPricesKeepTheirTextsWholeInAnyLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The text is copied because a later setlocale call may overwrite the string that the pointer
    // refers to.
    const std::string saved = previous != nullptr ? previous : "C";
    // Where this locale is not installed the call returns null and changes nothing; the checks
    // then run in the current locale.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    CDefPrices prices{L"MKT CLO", L"Bid", L"A123456789012345678", 0.05, -0.1, 1, 2, true};
    const CString text = FormatDefPrices(prices);
    // The comma separates fields, so the decimals must use a point even where the locale writes a
    // comma. The 19-character sell text is cut to 15, and each text gets a leading blank, which
    // parsing removes again while keeping the blank inside "MKT CLO".
    EXPECT_EQ(text, CString(L" MKT CLO, Bid, A12345678901234,0.050000,-0.100000,1,2,1"));
    CDefPrices read;
    ASSERT_TRUE(ParseDefPrices(text, read));
    EXPECT_EQ(read.FlatPrice, CString(L"MKT CLO"));
    EXPECT_EQ(read.BuyPrice, CString(L"Bid"));
    EXPECT_EQ(read.SellPrice.GetLength(), 15);
    EXPECT_DOUBLE_EQ(read.BuyInc, 0.05);
    EXPECT_DOUBLE_EQ(read.SellInc, -0.1);
    EXPECT_EQ(read.BuyStp, 1);
    EXPECT_EQ(read.SellStp, 2);
    EXPECT_TRUE(read.PriceAsNum);
    EXPECT_FALSE(ParseDefPrices(L" a, b", read)) << "too few fields";
    std::setlocale(LC_NUMERIC, saved.c_str());
    (void)comma;
}

TEST(LevelTwoValues, OnlyAPlainNameNamesAFilterFile)
{
    // Refused are the empty name, the parent directory, both slashes, a colon and a line break;
    // blanks and hyphens inside a name pass.
    for (const wchar_t* bad : {L"", L"../x", L"..", L"a/b", L"a\\b", L"c:x", L"a\nb"})
        EXPECT_FALSE(IsPlainFilterName(bad)) << testing::PrintToString(std::wstring(bad));
    for (const wchar_t* good : {L"Mine", L"my filter", L"ARCA-only"})
        EXPECT_TRUE(IsPlainFilterName(good));
}

} // namespace
