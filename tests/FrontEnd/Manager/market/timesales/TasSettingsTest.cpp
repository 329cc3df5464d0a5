// The window's keys in its section, and the value forms the view reads:
// the exception list, the symbol list, the column moves.
#include "FrontEnd/Manager/market/timesales/TasSettings.h"
#include "FrontEnd/Manager/framework/controls/SymbolTabs.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Gives a test its settings file in the temporary folder. The tests use the same path and section,
// so the file is removed both before and after each one: a key left behind would be read where a
// default is expected.
class TasSettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = ::testing::TempDir() + "tas-settings.ini";
        std::remove(path.c_str());
        file = qel::Utf8ToWide(path.c_str());
    }
    void TearDown() override { std::remove(path.c_str()); }
    // Writes the raw text of a key without going through Save, which is how values that Save would
    // not produce get into the file.
    void Set(LPCTSTR key, LPCTSTR value) { WritePrivateProfileString(_T("TimeAndSales-3"), key, value, file); }
    std::string path;
    CString file;
};

// Saves and loads through two separate objects, so a value can only arrive by way of the file.
// Values such as Mode 3 and ShowHeader false differ from the defaults 2 and true, so a key that is
// not written or not read shows up.
TEST_F(TasSettingsFile, EveryKeyRoundTrips)
{
    CTasSettings saved;
    saved.Mode = 3;
    saved.Market = 2;
    saved.FilterSize = 500;
    saved.LinkSym = 2;
    saved.ShowHeader = false;
    saved.ShowScroll = false;
    saved.UseExceptions = true;
    saved.GridLines = true;
    saved.UseLastTickForSnapshot = false;
    saved.SetBits(0x3F);
    saved.MarketList = _T("NcZ");
    saved.ExceptionList = {84, 7, 100};
    // Each colour gets its own value, RGB(10, 20, 30) for index 0 and RGB(11, 21, 31) for index 1,
    // so two colours exchanged in the file would not compare equal.
    for (int i = 0; i < tas::ColourCount; ++i)
        saved.Colours[static_cast<std::size_t>(i)] = RGB(10 + i, 20 + i, 30 + i);
    saved.Save(_T("TimeAndSales-3"), file);
    CTasSettings loaded;
    loaded.Load(_T("TimeAndSales-3"), file);
    EXPECT_EQ(loaded.Mode, 3);
    EXPECT_EQ(loaded.Market, 2);
    EXPECT_EQ(loaded.FilterSize, 500);
    EXPECT_EQ(loaded.LinkSym, 2);
    EXPECT_FALSE(loaded.ShowHeader);
    EXPECT_FALSE(loaded.ShowScroll);
    EXPECT_TRUE(loaded.UseExceptions);
    EXPECT_TRUE(loaded.GridLines);
    EXPECT_FALSE(loaded.UseLastTickForSnapshot);
    EXPECT_EQ(loaded.Bits(), 0x3F);
    EXPECT_EQ(loaded.MarketList, CString(_T("NcZ")));
    EXPECT_EQ(loaded.ExceptionList, (std::vector<int>{84, 7, 100}));
    EXPECT_EQ(loaded.Colours, saved.Colours);
    EXPECT_EQ(GetPrivateProfileString(_T("TimeAndSales-3"), _T("ExceptionList"), _T(""), file), CString(_T("84,7,100,")));
}

// Loads twice: first with no file at all, which gives the defaults, then with keys that are short,
// empty or partly unreadable. Neither load reports an error; the values are the only result.
TEST_F(TasSettingsFile, DefaultsAndMalformedValues)
{
    CTasSettings fresh;
    fresh.Load(_T("TimeAndSales-3"), file);
    EXPECT_EQ(fresh.Mode, 2);
    EXPECT_EQ(fresh.Market, 0);
    EXPECT_TRUE(fresh.ShowHeader);
    EXPECT_FALSE(fresh.GridLines);
    EXPECT_EQ(fresh.Colour(tas::Background), RGB(24, 24, 24));
    const std::vector<CQelColumn> columns = CTasSettings::LoadColumns(_T("TimeAndSales-3"), file);
    ASSERT_EQ(columns.size(), 13u);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(columns[static_cast<std::size_t>(i)].Id, i);
        // Ids 1 to 4 start at 60; the others exist with width 0, which means hidden.
        EXPECT_EQ(columns[static_cast<std::size_t>(i)].Width, i >= 1 && i <= 4 ? 60 : 0) << i;
    }
    // Neutral colours absent: the tick colours read.
    Set(_T("SkinTickColors"), _T("1,2,3,4,5,6"));
    // Two numbers separated by a blank, where the tick colours above use commas: both separators
    // are read. The six tick numbers are two colours, the first three for up and the last three
    // for down.
    Set(_T("SkinOtherColor"), _T("7 8"));
    Set(_T("SkinBBOColor"), _T(""));
    // An unreadable width counts as 0 but keeps its place, so -5 still belongs to column 2, and a
    // negative width is passed on as it is. The exception list below differs: its empty piece is
    // dropped, while "abc" becomes 0.
    Set(_T("ColWidths"), _T("10 x -5"));
    Set(_T("ExceptionList"), _T("84,,abc,7"));
    CTasSettings read;
    read.Load(_T("TimeAndSales-3"), file);
    EXPECT_EQ(read.Colour(tas::UpNeutral), RGB(1, 2, 3));
    EXPECT_EQ(read.Colour(tas::DownNeutral), RGB(4, 5, 6));
    EXPECT_EQ(read.Colour(tas::Text), RGB(7, 8, 0)) << "missing numbers are 0";
    EXPECT_EQ(read.Colour(tas::BestBidOffer), RGB(0, 0, 0)) << "an empty colour is black";
    EXPECT_EQ(read.ExceptionList, (std::vector<int>{84, 0, 7}));
    const std::vector<CQelColumn> odd = CTasSettings::LoadColumns(_T("TimeAndSales-3"), file);
    EXPECT_EQ(odd[0].Width, 10);
    EXPECT_EQ(odd[1].Width, 0);
    EXPECT_EQ(odd[2].Width, -5);
}

TEST(TasValueForms, SymbolListsAndColumnMoves)
{
    struct Case {
        const wchar_t* text;
        std::vector<CString> symbols;
    } cases[] = {
        {L"IBM,AAPL.Q,", {_T("IBM"), _T("AAPL.Q")}},
        {L"IBM,AAPL", {_T("IBM")}},             // the last symbol without its comma is not read
        {L"IBM,,AAPL,", {_T("IBM")}},           // an empty piece ends the list
        {L",IBM,", {}},
        {L"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(symboltabs::ParseSymbolList(c.text), c.symbols) << CStringA(c.text).GetString();
    std::vector<CQelColumn> columns(6);
    // Id starts equal to the position, so after a move the Id found at a position tells where that
    // column came from.
    for (int i = 0; i < 6; ++i)
        columns[static_cast<std::size_t>(i)].Set(i, 60);
    std::vector<CQelColumn> right = columns;
    // The target counts positions before the column is taken out. Moving 2 to 5 gives 0, 1, 3, 4,
    // 2, 5; moving 5 to 2 gives 0, 1, 5, 2, 3, 4, where nothing before the target has shifted.
    tas::MoveColumn(right, 2, 5);
    EXPECT_EQ(right[4].Id, 2) << "moving 2 to 5 puts it at 4";
    std::vector<CQelColumn> left = columns;
    tas::MoveColumn(left, 5, 2);
    EXPECT_EQ(left[2].Id, 5) << "moving 5 to 2 puts it at 2";
    std::vector<CQelColumn> same = columns;
    tas::MoveColumn(same, 9, 1);
    EXPECT_EQ(same, columns) << "a position outside leaves the order";
}

} // namespace
