// The chain cells' texts and rules: strikes, expiry headers, dividends,
// sizes, in-the-money sides and the permission flags.
#include "FrontEnd/Manager/core/QuoteFields.h"
#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/market/SwRow.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainCells.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionChainCells, FormatsStrikesHeadersAndDividends)
{
    struct Case { const char* what; CString got; const wchar_t* want; };
    const Case cases[] = {
        {"strike with two decimals", FormatStrike(42.5), L"42.50"},
        {"strike with three", FormatStrike(42.125), L"42.125"},
        {"whole strike", FormatStrike(40), L"40.00"},
        {"standard expiry", FormatExpiryHeader(_T("20260116"), 0), L"Jan 16, 26"},
        {"quarterly", FormatExpiryHeader(_T("20260331"), 1), L"Mar 31, 26 Q"},
        {"weekly", FormatExpiryHeader(_T("20260109"), 2), L"Jan 09, 26 W"},
        {"invalid expiry", FormatExpiryHeader(_T("2026"), 0), L"?"},
        {"month 13", FormatExpiryHeader(_T("20261301"), 0), L"?"},
        {"no dividend", FormatDividend(_T("20260301"), 0), L"N/A"},
        {"other type", GetExpiryTypeSuffix(7), L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, CString(c.want));
    }
}

TEST(OptionChainCells, ACallIsInTheMoneyAboveItsStrikeAPutBelowNeitherAtEqual)
{
    EXPECT_TRUE(COcCpCell::InTheMoney(4, 101, 100));
    EXPECT_FALSE(COcCpCell::InTheMoney(4, 99, 100));
    EXPECT_TRUE(COcCpCell::InTheMoney(104, 99, 100));
    EXPECT_FALSE(COcCpCell::InTheMoney(104, 101, 100));
    EXPECT_FALSE(COcCpCell::InTheMoney(4, 100, 100));
    EXPECT_FALSE(COcCpCell::InTheMoney(104, 100, 100));
    EXPECT_FALSE(COcCpCell::InTheMoney(99, 50, 100)) << "the description is neither side";
}

TEST(OptionChainCells, TextsFollowTheRecordAndThePermissions)
{
    CQuoteInfo quote;
    quote.Sym = "SYN260116C40";
    quote.BidPrice = 1.25;
    quote.BidSize = 550;
    quote.AskSize = 500;
    quote.BidMarket = 'X';
    qel::quote::SharesPerContract(quote) = 100;
    CSwRow row;
    row.Symbol = _T("SYN260116C40");
    row.RootSymbol = _T("SYN");
    row.Quote = &quote;
    struct Case { const char* what; int kind; const wchar_t* want; };
    const Case cases[] = {
        {"Sym", 0, L"SYN260116C40"},
        {"a size in lots that is not whole", 3, L"550*"},
        {"a whole number of lots", 6, L"5"},
        {"the bid exchange", 9, L"X"},
        {"the put side's kind reads the same row", 103, L"550*"},
        {"shares per contract", 27, L"100"},
        {"no kind 30", 30, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(COcCpCell::CellText(c.kind, &row, nullptr, false), CString(c.want));
    }
    EXPECT_EQ(COcCpCell::CellText(0, &row, nullptr, true), CString(_T("SYN"))) << "SymRoot";
    // A denied permission blanks the cells of its data.
    row.State2 = 0;
    EXPECT_EQ(COcCpCell::CellText(3, &row, nullptr, false), CString());
    EXPECT_EQ(COcCpCell::CellText(0, &row, nullptr, false), CString(_T("SYN260116C40")));
    row.State = 0;
    EXPECT_EQ(COcCpCell::CellText(1, &row, nullptr, false), CString());
    // Without a record nothing is shown.
    row.Quote = nullptr;
    EXPECT_EQ(COcCpCell::CellText(0, &row, nullptr, false), CString());
}

TEST(OptionChainCells, ANewRowIsEntitledUntilItsExchangeSaysOtherwise)
{
    CSwRow row;
    EXPECT_EQ(row.State, 0x80);
    EXPECT_EQ(row.State2 & 0x01, 0x01);
    EXPECT_EQ(row.GridRow, -1);
}

} // namespace
