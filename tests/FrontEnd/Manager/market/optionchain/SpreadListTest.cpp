/*
 * Checks that saved spreads survive being written and read back, both as a comma-separated file
 * with one line per leg and as a single setting string whose records end in a tilde. Two sample
 * builders supply the spreads, ExpectSame compares the result with them, and the fixture gives the
 * file tests a temporary folder of their own. The remaining tests feed handwritten text straight
 * to the parsers to pin down limits, foreign input and what the load result reports.
 */
#include "FrontEnd/Manager/market/optionchain/SpreadList.h"

#include "Platform/Core/File.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// The price holds a comma, which is also the field separator, so a round trip fails unless that
// comma is kept apart from the separators.
CSavedSpread Vertical(const wchar_t* name = L"VERTICAL")
{
    CSavedSpread s;
    s.Strategy = 40913;
    s.SideCode = 'B';
    s.Name = name;
    s.Underlying = L"XYZ";
    s.Account = L"A1";
    s.Destination = L"OPTX";
    s.Tif = L"DAY";
    s.Price = L"1,25";
    s.PriceType = L"";
    s.StopLimitPrice = L"";
    s.Display = L"Ordr qty";
    s.Qty = 3;
    s.Legs = {{'B', 'O', 1, L"XYZ 240119C45.O", 0}, {'S', 'C', 1, L"XYZ 240119C50.O", 0}};
    return s;
}

CSavedSpread CoveredCall()
{
    // Account, Destination, Tif and the price texts stay as constructed. The legs are the mixed
    // case: an option with ratio 1 beside 100 of the stock, which has no open/close code.
    CSavedSpread s;
    s.Strategy = 40908;
    s.SideCode = 'B';
    s.Name = L"COVERED CALL";
    s.Underlying = L"XYZ";
    s.Qty = 1;
    s.Display = L"250";
    s.Legs = {{'S', 'O', 1, L"XYZ 240119C50.O", 0}, {'B', 0, 100, L"XYZ", 2}};
    return s;
}

void ExpectSame(const std::vector<CSavedSpread>& got, const std::vector<CSavedSpread>& want)
{
    // The fatal size check ends this helper before got could be indexed out of range. It returns
    // only from here, so the calling test carries on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].Strategy, want[i].Strategy);
        EXPECT_EQ(got[i].Name, want[i].Name);
        EXPECT_EQ(got[i].Underlying, want[i].Underlying);
        EXPECT_EQ(got[i].Qty, want[i].Qty);
        EXPECT_EQ(got[i].Price, want[i].Price);
        EXPECT_EQ(got[i].Display, want[i].Display);
        ASSERT_EQ(got[i].Legs.size(), want[i].Legs.size());
        for (std::size_t k = 0; k < want[i].Legs.size(); ++k) {
            EXPECT_EQ(got[i].Legs[k].Side, want[i].Legs[k].Side);
            EXPECT_EQ(got[i].Legs[k].OpenClose, want[i].Legs[k].OpenClose);
            EXPECT_EQ(got[i].Legs[k].Ratio, want[i].Legs[k].Ratio);
            EXPECT_EQ(got[i].Legs[k].Symbol, want[i].Legs[k].Symbol);
            EXPECT_EQ(got[i].Legs[k].EquityState, want[i].Legs[k].EquityState);
        }
    }
}

class SpreadListFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // array, not a pointer to a literal.
        char pattern[] = "/tmp/spreadlistXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::system(("rm -rf " + m_folder).c_str()); }
    CString Path(const char* name) const { return CString((m_folder + "/" + name).c_str()); }

private:
    std::string m_folder;
};

TEST_F(SpreadListFiles, AFileAndASettingKeepOrderNamesFieldsAndLegs)
{
    // The first name contains the field separator, the record separator and a backslash, so it
    // comes back whole only if writer and parser agree on how to carry them.
    const std::vector<CSavedSpread> spreads = {Vertical(L"A,B~C\\D"), CoveredCall(), Vertical()};
    ExpectSame(ParseSpreadListSetting(BuildSpreadListSetting(spreads)).Spreads, spreads);
    ASSERT_TRUE(WriteSpreadListFile(Path("list.txt"), spreads));
    const CSpreadListLoad load = ReadSpreadListFile(Path("list.txt"));
    EXPECT_TRUE(load.Opened);
    EXPECT_FALSE(load.Trimmed || load.TooMany);
    EXPECT_EQ(load.SkippedRecords + load.LongLines, 0);
    ExpectSame(load.Spreads, spreads);
    EXPECT_EQ(load.Spreads[1].Legs[1].EquityState, 2) << "an excluded stock leg comes back excluded";

    // A spread without legs writes no line.
    CSavedSpread empty = Vertical();
    empty.Legs.clear();
    ASSERT_TRUE(WriteSpreadListFile(Path("empty.txt"), {empty}));
    EXPECT_TRUE(ReadSpreadListFile(Path("empty.txt")).Spreads.empty());
}

TEST_F(SpreadListFiles, AMissingFileIsReportedAndReadsNothing)
{
    const CSpreadListLoad load = ReadSpreadListFile(Path("none.txt"));
    EXPECT_FALSE(load.Opened);
    EXPECT_TRUE(load.Spreads.empty());
    // The parent folders do not exist, and the writer returns false instead of creating them.
    EXPECT_FALSE(WriteSpreadListFile(Path("no/such/folder.txt"), {Vertical()}));
}

TEST(SpreadListLines, OneSpreadNumberOnEveryLineTrimsToFourOptionsAndOneStock)
{
    CString text;
    // All eight lines carry the number 1 and so form one spread. Four of the six options and one
    // of the two stock lines stay, giving 4 + 1 = 5 legs.
    for (int i = 0; i < 6; ++i)
        text.AppendFormat(L"1,N,B,XYZ,A1,OPTX,DAY,1.00,,,B,O,1,XYZ C%d,0,1,40936,,\n", i);
    text += L"1,N,B,XYZ,A1,OPTX,DAY,1.00,,,B,,100,XYZ,1,1,40936,,\n";
    text += L"1,N,B,XYZ,A1,OPTX,DAY,1.00,,,B,,100,XYZ,1,1,40936,,\n";
    const CSpreadListLoad load = ParseSpreadListLines(text);
    ASSERT_EQ(load.Spreads.size(), 1u);
    EXPECT_EQ(load.Spreads[0].Legs.size(), 5u);
    EXPECT_TRUE(load.Trimmed);
}

TEST(SpreadListLines, ForeignLinesReadAsFarAsTheyGoAndOverlongOnesAreSkipped)
{
    // The leading number groups the lines. A 0 at the start gives nothing, the two lines with 1
    // share GOOD, garbage reads as 0 after a 1 and stands alone, and 2 opens the third spread.
    CString text = L"\n";
    text += L"0,N,B,XYZ,,,,,,,B,O,1,DROPPED,0,1,40913,,\n";      // numbered 0: starts no spread
    text += L"1,GOOD,B,XYZ,A1,OPTX,DAY,1.00,,,B,O,1,XYZ C1,0,2,40913,,\r\n";
    text += L"1;GOOD;B;XYZ;A1;OPTX;DAY;1.00;;;S;O;1;XYZ C2;0;2;40913;;\n"; // another separator: field 1 alone
    text += CString(L'x', 1100) + L"\n";                                   // too long
    text += L"garbage\n";                                                  // number 0: a spread of its own
    text += L"2,NEXT,S,XYZ,A1,OPTX,DAY,1.00,,,S,O,1,XYZ P1,0,0,0,,\n";
    const CSpreadListLoad load = ParseSpreadListLines(text);
    ASSERT_EQ(load.Spreads.size(), 3u);
    EXPECT_EQ(load.Spreads[0].Name, _T("GOOD"));
    ASSERT_EQ(load.Spreads[0].Legs.size(), 2u);
    // The line holds only XYZ C1; reading adds the .O ending to an option symbol.
    EXPECT_EQ(load.Spreads[0].Legs[0].Symbol, _T("XYZ C1.O"));
    // The semicolon line yields just its leading 1, enough to join GOOD as a second leg but with
    // an empty symbol.
    EXPECT_TRUE(load.Spreads[0].Legs[1].Symbol.IsEmpty());
    EXPECT_TRUE(load.Spreads[1].Name.IsEmpty());
    EXPECT_EQ(load.Spreads[1].Legs.size(), 1u);
    EXPECT_EQ(load.Spreads[2].Strategy, 40937) << "strategy 0 of a sell spread";
    // The numbers after the symbol are all 0 on this line, yet the quantity comes back as 1.
    EXPECT_EQ(load.Spreads[2].Qty, 1);
    // Neither the blank line nor the dropped 0 line counts as a skipped record, and the overlong
    // one has its own counter.
    EXPECT_EQ(load.SkippedRecords, 0);
    EXPECT_EQ(load.LongLines, 1);
}

TEST(SpreadListLines, The5001stSpreadEndsTheLoad)
{
    CString text;
    // Going three spreads past the limit shows that the load keeps the first MaxSpreads and
    // reports the excess through TooMany.
    for (int n = 1; n <= MaxSpreads + 3; ++n)
        text.AppendFormat(L"%d,N,B,XYZ,A1,OPTX,DAY,1.00,,,B,O,1,XYZ C,0,1,40913,,\n", n);
    const CSpreadListLoad load = ParseSpreadListLines(text);
    EXPECT_EQ(load.Spreads.size(), static_cast<std::size_t>(MaxSpreads));
    EXPECT_TRUE(load.TooMany);

    CString setting;
    // These records carry a strategy but an empty leg part and still count as spreads, so one past
    // the limit is enough.
    for (int n = 1; n <= MaxSpreads + 1; ++n)
        setting += L"40913,N,XYZ,1,A1,OPTX,DAY,1.00,,,,,0,,0,,~";
    const CSpreadListLoad fromSetting = ParseSpreadListSetting(setting);
    EXPECT_EQ(fromSetting.Spreads.size(), static_cast<std::size_t>(MaxSpreads));
    EXPECT_TRUE(fromSetting.TooMany);
}

TEST(SpreadListSetting, ALegBeforeAnySpreadIsDroppedAndALongValueReadsWhole)
{
    // A record with strategy 0 and empty header fields is a leg of the spread before it. Nothing
    // comes before this one, so LOST has no owner.
    CString value = L"0,,,0,,,,,,,B,O,1,LOST,0,,~";
    // Identical neighbours must stay 400 separate spreads, and two legs on the last one show that
    // the end of the string was read.
    std::vector<CSavedSpread> many(400, Vertical());
    value += BuildSpreadListSetting(many);
    EXPECT_GT(value.GetLength(), 40960) << "no cut at 40,960 characters";
    const CSpreadListLoad load = ParseSpreadListSetting(value);
    ASSERT_EQ(load.Spreads.size(), 400u);
    EXPECT_EQ(load.Spreads.back().Legs.size(), 2u);
}

} // namespace
