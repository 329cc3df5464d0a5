/*
 * Checks that a CLegInfo record keeps its fields when written to text and read back, in a spread
 * list form ended by "~" and in a file form with another field order. The separator comes from the
 * static pointer CLegInfo::DelimiterSetting, which the fixture aims at a string of its own. Each
 * fixture test sets the separator first, then writes or reads under it, and TearDown clears the
 * pointer again. The last test needs no setting, since records are split at "~" alone.
 */
#include "FrontEnd/Manager/market/optionchain/LegInfo.h"

#include <gtest/gtest.h>

namespace {

class LegInfoRecords : public ::testing::Test {
protected:
    // The static pointer outlives the fixture, so it must be cleared before m_delimiter is
    // destroyed, or the next test would read a dead string.
    void TearDown() override { CLegInfo::DelimiterSetting = nullptr; }
    void UseDelimiter(const CString& text)
    {
        // The text is copied into the member first because DelimiterSetting keeps only an address,
        // and the argument is often a temporary made from a literal.
        m_delimiter = text;
        CLegInfo::DelimiterSetting = &m_delimiter;
    }
    // A record that starts a spread: Strategy is not 0 and the leg fields stay unset, which the
    // writers show as empty text or 0.
    static CLegInfo Spread()
    {
        CLegInfo r;
        r.Strategy = 40913;
        r.Name = _T("VERTICAL");
        r.Underlying = _T("XYZ");
        r.Qty = 3;
        r.Account = _T("A1");
        r.Destination = _T("OPTX");
        r.Tif = _T("DAY");
        r.Price = _T("(Ask)");
        r.PriceType = _T("STP");
        r.StopLimitPrice = _T("1.5");
        r.Display = _T("250");
        return r;
    }
    // A leg record leaves Strategy at 0, and that leading 0 tells it from the start of a spread.
    static CLegInfo Leg()
    {
        CLegInfo r;
        r.LegSide = 'S';
        r.OpenClose = 'O';
        r.Ratio = 2;
        r.LegSymbol = _T("XYZ 24C50.O");
        return r;
    }

private:
    CString m_delimiter;
};

TEST_F(LegInfoRecords, WritesBothFormsWithTheSettingsSeparator)
{
    struct Case {
        const char* what;
        const wchar_t* delimiter; // null: no setting at all
        const wchar_t* spreadList;
        const wchar_t* file;
    };
    // The two forms order the same fields differently. The list form starts with strategy 40913
    // and has quantity 3 as field 4 of 16; the file form starts with the spread number and ends
    // with 3, 40913 and 250 as fields 16 to 18. A separator that is also the record end or the
    // escape falls back to a comma.
    const Case cases[] = {
        {"comma", L",", L"40913,VERTICAL,XYZ,3,A1,OPTX,DAY,(Ask),STP,1.5,,,0,,0,250,~",
         L"0,VERTICAL,,XYZ,A1,OPTX,DAY,(Ask),STP,1.5,,,0,,0,3,40913,250,"},
        {"semicolon, still ending with ~", L";", L"40913;VERTICAL;XYZ;3;A1;OPTX;DAY;(Ask);STP;1.5;;;0;;0;250;~",
         L"0;VERTICAL;;XYZ;A1;OPTX;DAY;(Ask);STP;1.5;;;0;;0;3;40913;250;"},
        {"a record end is no separator", L"~", L"40913,VERTICAL,XYZ,3,A1,OPTX,DAY,(Ask),STP,1.5,,,0,,0,250,~",
         L"0,VERTICAL,,XYZ,A1,OPTX,DAY,(Ask),STP,1.5,,,0,,0,3,40913,250,"},
        {"nor is the escape", L"\\", L"40913,VERTICAL,XYZ,3,A1,OPTX,DAY,(Ask),STP,1.5,,,0,,0,250,~",
         L"0,VERTICAL,,XYZ,A1,OPTX,DAY,(Ask),STP,1.5,,,0,,0,3,40913,250,"},
        {"an empty setting is a comma", L"", L"40913,VERTICAL,XYZ,3,A1,OPTX,DAY,(Ask),STP,1.5,,,0,,0,250,~",
         L"0,VERTICAL,,XYZ,A1,OPTX,DAY,(Ask),STP,1.5,,,0,,0,3,40913,250,"},
        {"no setting is a comma", nullptr, L"40913,VERTICAL,XYZ,3,A1,OPTX,DAY,(Ask),STP,1.5,,,0,,0,250,~",
         L"0,VERTICAL,,XYZ,A1,OPTX,DAY,(Ask),STP,1.5,,,0,,0,3,40913,250,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Null must be set explicitly, since the pointer would otherwise still hold the separator
        // of the case before.
        if (c.delimiter != nullptr)
            UseDelimiter(c.delimiter);
        else
            CLegInfo::DelimiterSetting = nullptr;
        const CLegInfo spread = Spread();
        EXPECT_STREQ(spread.ToSpreadListText().GetString(), c.spreadList);
        EXPECT_STREQ(spread.ToFileText().GetString(), c.file);

        CLegInfo back;
        EXPECT_TRUE(back.FromSpreadListText(c.spreadList));
        EXPECT_EQ(back.Strategy, 40913);
        EXPECT_EQ(back.Qty, 3);
        EXPECT_EQ(back.Name, _T("VERTICAL"));
        EXPECT_EQ(back.StopLimitPrice, _T("1.5"));
        EXPECT_EQ(back.Display, _T("250"));
        EXPECT_EQ(back.LegSide, 0);
        EXPECT_TRUE(back.LegSymbol.IsEmpty()) << "no .O on an empty symbol";
    }
}

TEST_F(LegInfoRecords, ReadingConvertsQuantityStrategySymbolAndDisplay)
{
    struct Case {
        const char* what;
        const wchar_t* line;
        int qty, strategy;
        const wchar_t* symbol;
        const wchar_t* display;
    };
    // Quantities 0 and -2 both read as 1, and strategies 0 and -1 become 40937 for a sell or 40936
    // for a buy. An option symbol gains ".O" once, while a line with 1 or 2 in field 15 is an
    // equity leg whose symbol stays bare. An empty field 18 reads as "Ordr qty".
    const Case cases[] = {
        {"quantity and strategy 0 of a sell spread", L"1,N,S,XYZ,,,,,,,S,O,1,XYZ 24C50,0,0,0,,", 1, 40937,
         L"XYZ 24C50.O", L"Ordr qty"},
        {"... of a buy spread", L"1,N,B,XYZ,,,,,,,B,O,1,XYZ 24C50,0,0,0,5,", 1, 40936, L"XYZ 24C50.O", L"5"},
        {"BUY CVR is a buy", L"1,N,C,XYZ,,,,,,,B,O,1,,0,-2,-1,,", 1, 40936, L"", L"Ordr qty"},
        {"an option symbol holding .O is kept", L"1,N,B,XYZ,,,,,,,B,O,1,XYZ 24C50.O,0,4,40913,,", 4, 40913,
         L"XYZ 24C50.O", L"Ordr qty"},
        {"an included equity leg keeps its symbol", L"1,N,B,XYZ,,,,,,,B,,100,XYZ,1,1,40908,,", 1, 40908, L"XYZ",
         L"Ordr qty"},
        {"an excluded equity leg keeps its symbol", L"1,N,B,XYZ,,,,,,,B,,100,XYZ,2,1,40908,,", 1, 40908, L"XYZ",
         L"Ordr qty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLegInfo r;
        EXPECT_TRUE(r.FromFileText(c.line));
        EXPECT_EQ(r.Qty, c.qty);
        EXPECT_EQ(r.Strategy, c.strategy);
        EXPECT_STREQ(r.LegSymbol.GetString(), c.symbol);
        EXPECT_STREQ(r.Display.GetString(), c.display);
    }
}

TEST_F(LegInfoRecords, ALegRoundTripsAndAZeroCharacterIsAnEmptyField)
{
    CLegInfo leg = Leg();
    leg.OpenClose = 0;
    const CString text = leg.ToSpreadListText();
    EXPECT_STREQ(text.GetString(), L"0,,,0,,,,,,,S,,2,XYZ 24C50.O,0,,~");
    CLegInfo back;
    // Preset so that the check below proves the empty field overwrites the old value with 0
    // instead of leaving it alone.
    back.OpenClose = 'C';
    EXPECT_TRUE(back.FromSpreadListText(text));
    EXPECT_EQ(back.OpenClose, 0);
    EXPECT_EQ(back.LegSide, 'S');
    EXPECT_EQ(back.Ratio, 2);
    EXPECT_EQ(back.LegSymbol, _T("XYZ 24C50.O"));
    EXPECT_EQ(back.Strategy, 0) << "a leg record starts no spread";
}

TEST_F(LegInfoRecords, FieldsHoldingTheSeparatorTildeOrBackslashReadBackWhole)
{
    for (const wchar_t* delimiter : {L",", L";"}) {
        SCOPED_TRACE(CStringA(delimiter).GetString());
        UseDelimiter(delimiter);
        CLegInfo spread = Spread();
        // The name holds both tested separators, the record end and the escape, so under either
        // setting something in it must be escaped.
        spread.Name = _T("A,B;C~D\\E");
        spread.Price = _T("1,25");
        // A lone backslash stands right before the separator. Written unescaped it would swallow
        // that separator and shift Destination and everything after it.
        spread.Account = _T("\\");
        for (bool file : {false, true}) {
            const CString text = file ? spread.ToFileText() : spread.ToSpreadListText();
            CLegInfo back;
            EXPECT_TRUE(file ? back.FromFileText(text) : back.FromSpreadListText(text)) << CStringA(text).GetString();
            EXPECT_EQ(back.Name, spread.Name);
            EXPECT_EQ(back.Price, spread.Price);
            EXPECT_EQ(back.Account, spread.Account);
            EXPECT_EQ(back.Destination, _T("OPTX")) << "later fields keep their places";
            EXPECT_EQ(back.Display, _T("250"));
        }
        // A whole setting value splits only at unescaped "~".
        const std::vector<CString> records =
            CLegInfo::SplitSpreadList(spread.ToSpreadListText() + Leg().ToSpreadListText());
        // The "~" inside the first record's name must not count as a record end, so the joined
        // text gives two records, not three.
        ASSERT_EQ(records.size(), 2u);
        CLegInfo first;
        EXPECT_TRUE(first.FromSpreadListText(records[0]));
        EXPECT_EQ(first.Name, spread.Name);
    }
}

TEST_F(LegInfoRecords, ARecordOfAnotherFieldCountIsReportedAsSuch)
{
    UseDelimiter(_T(";"));
    // Saved under "," and read under ";": one field only.
    CLegInfo r;
    EXPECT_FALSE(r.FromFileText(L"1,N,S,XYZ,,,,,,,S,O,1,XYZ 24C50,0,0,0,,"));
    EXPECT_FALSE(r.FromSpreadListText(L"40913,VERTICAL,XYZ,3,A1,OPTX,DAY,(Ask),STP,1.5,,,0,,0,250,~"));
    UseDelimiter(_T(","));
    EXPECT_FALSE(r.FromFileText(L"1,N,S,XYZ,,,")) << "a short line";
    // This line has 20 fields where the file form takes 18.
    EXPECT_FALSE(r.FromFileText(L"1,N,S,XYZ,,,,,,,S,O,1,XYZ 24C50,0,0,0,,,extra,")) << "a long line";
    EXPECT_FALSE(r.FromSpreadListText(L"40913,VERTICAL"));
    // A text without a separator is field 1 alone.
    CLegInfo single;
    // A refused read may still have filled fields, here SpreadNumber, so the result has to be
    // checked before the record is used.
    EXPECT_FALSE(single.FromFileText(L"7"));
    EXPECT_EQ(single.SpreadNumber, 7);
}

TEST(LegInfoSplit, SkipsEmptyPieces)
{
    // The pieces before "a,", between the two records and after the last "~" are empty and
    // dropped; the kept ones come back without their "~".
    const std::vector<CString> records = CLegInfo::SplitSpreadList(L"~~a,~~b,~");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], _T("a,"));
    EXPECT_EQ(records[1], _T("b,"));
    EXPECT_TRUE(CLegInfo::SplitSpreadList(L"").empty());
}

} // namespace
