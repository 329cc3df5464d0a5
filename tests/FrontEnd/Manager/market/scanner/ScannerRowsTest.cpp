// The scanner's windowless rows: the rows a hit makes and their order, the
// filters (price against the row's own price, kinds, symbols), the 150
// shown and the pool behind them, the bound on the row list.
#include "FrontEnd/Manager/market/scanner/ScannerRows.h"

#include "FrontEnd/Messages/ScannerMsgs.h"

#include <gtest/gtest.h>

#include <set>

#include <string>

namespace {

std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

// The formatter given to the rows: 10.5 becomes "10.50" and -1.5 becomes "(1.50)".
CString Price(double value)
{
    CString text;
    // Negative prices in parentheses, as the price format shows them.
    if (value < 0)
        text.Format(_T("(%.2f)"), -value);
    else
        text.Format(_T("%.2f"), value);
    return text;
}

// The defaults give every kind of row its own price: high 10.50, low 9.50, 52-week high 11.50 and
// 52-week low 8.50. A row that took the wrong field therefore shows in its text.
CScannerMsg Hit(const char* sym, BYTE flags, double high = 10.5, double low = 9.5)
{
    CScannerMsg msg;
    msg.Sym = sym;
    msg.ByteCode = 2;
    msg.PriceFlags = flags;
    msg.HighPrice = high;
    msg.LowPrice = low;
    msg.High52Week = high + 1;
    msg.Low52Week = low - 1;
    msg.Text = "093005";
    return msg;
}

class ScannerRows : public ::testing::Test {
protected:
    // CreateRows fills the list with GridRows blank rows, which the counts in the tests below
    // include.
    void SetUp() override { Rows.CreateRows(); }
    CScannerRows Rows{Price};
    CScannerFilter Filter;
};

TEST_F(ScannerRows, APushedHitMakesARowPerFlagNewestOnTop)
{
    Rows.AddPushed(Hit("IBM", ScannerPrices::High | ScannerPrices::High52Week));
    Rows.AddPushed(Hit("MSFT", ScannerPrices::Low | ScannerPrices::Low52Week));
    // Two hits with two flags each make four rows. The later hit stands on top, and within a hit
    // the day's row stands above its 52-week row.
    const std::vector<const CScannerRow*> shown = Rows.Pass(Filter);
    ASSERT_EQ(shown.size(), 4u) << "blank rows never pass";
    EXPECT_EQ(W(shown[0]->TriggerText), L"Low");
    EXPECT_EQ(W(shown[1]->TriggerText), L"52 Wk Low");
    EXPECT_EQ(W(shown[2]->TriggerText), L"High");
    EXPECT_EQ(W(shown[3]->TriggerText), L"52 Wk High");
    EXPECT_EQ(W(shown[2]->Symbol), L"IBM");
    EXPECT_EQ(W(shown[2]->TimeText), L"09:30:05");
    EXPECT_EQ(W(shown[2]->ValueText), L"10.50");
    EXPECT_EQ(W(shown[3]->ValueText), L"11.50");
}

TEST_F(ScannerRows, RepliedHitsGoBelowInTheirOwnOrder)
{
    CScannerItem item;
    item.Sym = "AAPL";
    item.PriceFlags = ScannerPrices::High | ScannerPrices::Low;
    item.HighPrice = 20;
    item.LowPrice = 18;
    item.Text = "100000";
    Rows.AddPushed(Hit("IBM", ScannerPrices::High));
    // Replied hits are added at the bottom, and one item puts its Low above its High, so the order
    // is IBM, then AAPL Low, then AAPL High.
    Rows.AddReplied(item);
    const std::vector<const CScannerRow*> shown = Rows.Pass(Filter);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(W(shown[0]->Symbol), L"IBM");
    EXPECT_EQ(W(shown[1]->TriggerText), L"Low");
    EXPECT_EQ(W(shown[2]->TriggerText), L"High");
    EXPECT_EQ(W(shown[2]->ValueText), L"20.00");

    // An exchange the station may not see: the rows stay, at the zero price.
    Rows.AddReplied(item, false);
    // The two unpriced rows go below the three already there, at indexes 3 and 4. Pass is called
    // again, as the earlier result does not include them.
    const std::vector<const CScannerRow*> unpriced = Rows.Pass(Filter);
    ASSERT_EQ(unpriced.size(), 5u);
    EXPECT_EQ(W(unpriced[3]->TriggerText), L"Low");
    EXPECT_EQ(W(unpriced[3]->ValueText), L"0.00");
    EXPECT_EQ(W(unpriced[4]->ValueText), L"0.00");
}

TEST_F(ScannerRows, ThePriceFilterComparesTheRowsPrice)
{
    // hl is the comparison: 0 passes prices below the threshold, 1 those above it, and 2 passes
    // nothing. Both are strict, so 10 fails either way. 10.001 would be formatted as "10.00", so
    // its case shows that the exact price is compared and not the text.
    struct Case {
        const char* name;
        int hl;
        double price;
        bool shown;
    } cases[] = {
        {"< 10 shows 9.50", 0, 9.5, true},   {"< 10 hides 10.50", 0, 10.5, false}, {"> 10 hides 9.50", 1, 9.5, false},
        {"> 10 shows 10.50", 1, 10.5, true}, {"< 10 not 10", 0, 10, false},         {"> 10 not 10", 1, 10, false},
        {"a negative price is below", 0, -1.5, true}, {"a negative price is not above", 1, -1.5, false},
        {"> 10 and 10.001 above it", 1, 10.001, true}, {"another comparison passes none", 2, 50, false},
    };
    for (const Case& c : cases) {
        CScannerRows rows(Price);
        rows.CreateRows();
        rows.AddPushed(Hit("IBM", ScannerPrices::High, c.price));
        CScannerFilter filter;
        filter.PriceOn = true;
        filter.PriceHL = c.hl;
        filter.Threshold = 10;
        EXPECT_EQ(rows.Pass(filter).size(), c.shown ? 1u : 0u) << c.name;
    }
}

TEST_F(ScannerRows, KindAndSymbolFilters)
{
    Rows.AddPushed(Hit("IBM", ScannerPrices::High | ScannerPrices::Low));
    Rows.AddPushed(Hit("MSFT", ScannerPrices::High));
    Filter.Kinds[scanner::Low] = false;
    // Of IBM High, IBM Low and MSFT High, the two highs are left.
    EXPECT_EQ(Rows.Pass(Filter).size(), 2u);
    for (bool& kind : Filter.Kinds)
        kind = false;
    EXPECT_TRUE(Rows.Pass(Filter).empty());
    EXPECT_EQ(Rows.Count(), static_cast<std::size_t>(scanner::GridRows) + 3) << "the list keeps every event";
    CScannerFilter symbols;
    // The filter holds a pointer to this set, so the set has to outlive the Pass call.
    const std::set<CString> set{_T("MSFT")};
    symbols.MultiSym = true;
    symbols.Symbols = &set;
    const std::vector<const CScannerRow*> shown = Rows.Pass(symbols);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(W(shown[0]->Symbol), L"MSFT");
}

TEST_F(ScannerRows, RowsBehindTheHundredAndFiftiethGoToThePool)
{
    // Pushes S0 to S150, one more than the grid can show; S0, the oldest, ends up at the bottom.
    for (int i = 0; i < scanner::GridRows + 1; ++i)
        Rows.AddPushed(Hit(("S" + std::to_string(i)).c_str(), ScannerPrices::High));
    // A hidden row above the 150th passing one stays.
    Rows.AddPushed(Hit("LOWONLY", ScannerPrices::Low));
    Filter.Kinds[scanner::Low] = false;
    const std::vector<const CScannerRow*> shown = Rows.Pass(Filter);
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(scanner::GridRows));
    EXPECT_EQ(W(shown.front()->Symbol), L"S150");
    EXPECT_EQ(W(shown.back()->Symbol), L"S1");
    // The 150 rows that pass and the hidden LOWONLY above them. Hiding a row does not remove it;
    // standing behind the last shown row does.
    EXPECT_EQ(Rows.Count(), static_cast<std::size_t>(scanner::GridRows) + 1);
    EXPECT_EQ(Rows.Pooled(), static_cast<std::size_t>(scanner::GridRows) + 1) << "S0 and the 150 blank rows";
    Filter.Kinds[scanner::Low] = true;
    EXPECT_EQ(W(Rows.Pass(Filter).front()->Symbol), L"LOWONLY");
    // A new row comes from the pool.
    const std::size_t pooled = Rows.Pooled();
    Rows.AddPushed(Hit("NEW", ScannerPrices::High));
    EXPECT_EQ(Rows.Pooled(), pooled - 1);
}

TEST_F(ScannerRows, TheRowListIsBounded)
{
    // With every kind hidden, no 150th passing row is ever reached, so the list can be cut by
    // MaxRows alone.
    for (bool& kind : Filter.Kinds)
        kind = false;
    for (std::size_t i = 0; i < scanner::MaxRows + 50; ++i)
        Rows.AddPushed(Hit("IBM", ScannerPrices::High));
    Rows.Pass(Filter);
    EXPECT_EQ(Rows.Count(), scanner::MaxRows);
    Rows.ResetRows();
    EXPECT_EQ(Rows.Count(), scanner::MaxRows) << "blanked where they stand";
    // Highs are let through again and still nothing shows, which proves that the rows were blanked
    // and not merely hidden.
    Filter.Kinds[scanner::High] = true;
    EXPECT_TRUE(Rows.Pass(Filter).empty());
}

} // namespace
