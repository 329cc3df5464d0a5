// The chain cells' texts and rules: strikes, expiry headers, dividends,
// sizes, in-the-money sides and the permission flags.
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainCells.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionChainCells, FormatsStrikesHeadersAndDividends)
{
    // The got column is worked out while the array is being built, before the loop starts, so the
    // trace in the loop labels a wrong text but not a formatter that fails outright.
    struct Case { const char* what; CString got; const wchar_t* want; };
    // Strikes are padded to two decimals and a third shows when the value needs it: 40 gives
    // 40.00, 42.125 stays whole. Expiries come as yyyymmdd text, and type 1 adds " Q", type 2 "
    // W". Text that is too short, or a month of 13, gives "?" instead of a date.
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

TEST(OptionChainCells, AStrikeRowShowsItsStrikeOnlyWithAQuoteAndTakesItsOptionsExpiry)
{
    // One quote serves both halves of the test: linked to the put it makes the strike visible, and
    // its expiry date is what SetExpiry falls back on when given no date.
    CQuoteInfo quote;
    qel::quote::ExpireDate(quote) = "20260116";
    // Just the put side is linked and the cell gets no call row, so one quoted side has to be
    // enough.
    CSwRow put;
    COcCpDescCell cell;
    cell.Strike = 42.5;
    cell.PutRow = &put;
    // The strike and the put row are already set here; the text is still empty because the put has
    // no quote yet.
    EXPECT_EQ(cell.DisplayedText(), CString()) << "neither side quoted";
    put.Quote = &quote;
    EXPECT_EQ(cell.DisplayedText(), CString(_T("42.50")));
    // No date: the option's expiry, the text left as it was; a date that
    // is none: "?" and the expiry kept.
    cell.SetExpiry(CString(), 0);
    // The date was reached through the put row's quote. DisplayText stays empty because it is the
    // stored header text, separate from the strike text DisplayedText() works out.
    EXPECT_EQ(cell.ExpiryDate, CString(_T("20260116")));
    EXPECT_EQ(cell.DisplayText, CString());
    // Month 13 is no date. The text turns into "?" and the type is still taken over as 2, while
    // the good expiry from the previous call survives.
    cell.SetExpiry(_T("20261399"), 2);
    EXPECT_EQ(cell.DisplayText, CString(_T("?")));
    EXPECT_EQ(cell.ExpiryDate, CString(_T("20260116")));
    EXPECT_EQ(cell.ExpiryType, 2);
    // A valid date replaces text, expiry and type together, so the earlier "?" does not stick.
    cell.SetExpiry(_T("20260220"), 1);
    EXPECT_EQ(cell.DisplayText, CString(_T("Feb 20, 26 Q")));
    EXPECT_EQ(cell.ExpiryDate, CString(_T("20260220")));
}

TEST(OptionChainCells, ACallIsInTheMoneyAboveItsStrikeAPutBelowNeitherAtEqual)
{
    // The arguments are the column kind, the underlying's price and the strike. Kind 4 is a call
    // column and 104 the same column on the put side, 100 higher.
    EXPECT_TRUE(COcCpCell::InTheMoney(4, 101, 100));
    EXPECT_FALSE(COcCpCell::InTheMoney(4, 99, 100));
    EXPECT_TRUE(COcCpCell::InTheMoney(104, 99, 100));
    EXPECT_FALSE(COcCpCell::InTheMoney(104, 101, 100));
    // The comparison is strict on both sides: with price and strike both 100, neither the call nor
    // the put counts as in the money.
    EXPECT_FALSE(COcCpCell::InTheMoney(4, 100, 100));
    EXPECT_FALSE(COcCpCell::InTheMoney(104, 100, 100));
    EXPECT_FALSE(COcCpCell::InTheMoney(99, 50, 100)) << "the description is neither side";
}

TEST(OptionChainCells, TextsFollowTheRecordAndThePermissions)
{
    CQuoteInfo quote;
    quote.Sym = "SYN260116C40";
    quote.BidPrice = 1.25;
    // Sizes are held in shares and shown in lots of SharesPerContract. 550 / 100 is 5.5, not
    // whole, so the raw 550 is shown with a star; 500 / 100 gives a plain 5.
    quote.BidSize = 550;
    quote.AskSize = 500;
    quote.BidMarket = 'X';
    qel::quote::SharesPerContract(quote) = 100;
    CSwRow row;
    row.Symbol = _T("SYN260116C40");
    row.BaseSymbol = _T("SYN");
    row.Quote = &quote;
    struct Case { const char* what; int kind; const wchar_t* want; };
    // Kinds of 100 and above are the put side's columns: 103 reads the same field as 3. A kind
    // with no column behind it, such as 30, gives empty text.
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
    // With the last argument true, kind 0 shows the row's BaseSymbol in place of the option's own
    // symbol.
    EXPECT_EQ(COcCpCell::CellText(0, &row, nullptr, true), CString(_T("SYN"))) << "SymRoot";
    // A denied permission blanks the cells of its data.
    row.BidAskPermitted = 0;
    // The bid size goes blank while the symbol, which is not bid or ask data, stays readable in
    // the next check.
    EXPECT_EQ(COcCpCell::CellText(3, &row, nullptr, false), CString());
    EXPECT_EQ(COcCpCell::CellText(0, &row, nullptr, false), CString(_T("SYN260116C40")));
    // The denials add up: BidAskPermitted is still 0 at this point.
    row.QuotesPermitted = 0;
    EXPECT_EQ(COcCpCell::CellText(1, &row, nullptr, false), CString());
    // Without a record nothing is shown.
    row.Quote = nullptr;
    // The row's own Symbol is still set, so an empty text here shows that the linked record
    // decides whether the symbol appears.
    EXPECT_EQ(COcCpCell::CellText(0, &row, nullptr, false), CString());
}

TEST(OptionChainCells, ANewRowIsEntitledUntilItsExchangeSaysOtherwise)
{
    // The text test above depends on these defaults, since it reads sizes from a row whose flags
    // it has not set. GridRow starts at -1 because 0 would be a real row.
    CSwRow row;
    EXPECT_TRUE(row.QuotesPermitted);
    EXPECT_TRUE(row.BidAskPermitted);
    EXPECT_EQ(row.GridRow, -1);
}

} // namespace

namespace {

// The position, Greek, volatility, change and multiplier columns of one
// option whose account position is linked, and of the same option unlinked.
TEST(OptionChainCells, PositionAndGreekColumnsFollowTheLinkedPosition)
{
    CQuoteInfo quote;
    quote.Sym = "SYN260116C40";
    // The net change is last minus close: 2 - 1.5 = 0.50, with or without a position.
    quote.LastPrice = 2;
    quote.ClosePrice = 1.5;
    quote.Delta = 0.5;
    quote.Gamma = 0.02;
    quote.Theta = 0.1;
    // Volatilities are stored as fractions and shown as percentages: 0.25 reads 25.00, and the
    // underlying's 0.3 reads 30.00.
    quote.ImpVol = 0.25;
    quote.Multiplier = 100;
    qel::quote::OpenInterest(quote) = 1234;
    CQuoteInfo under;
    under.Sym = "SYN";
    qel::quote::ServerVolatility(under) = 0.3;
    CSwRow underlying;
    underlying.Quote = &under;
    CPositionItemEx position;
    position.Position = -3;
    // Short 3 contracts of 100 make -300 shares, which scale the Greeks: 0.5 x -300 = -150, 0.02 x
    // -300 = -6 and 0.1 x -300 = -30. Negative results are shown in parentheses.
    position.PositionUnits = -300;
    CSwRow row;
    row.Quote = &quote;
    row.AcctPosition = &position;
    struct Case { const char* what; int kind; const wchar_t* linked; const wchar_t* unlinked; };
    // Without a position the position column is blank, but the Greek columns show 0.00.
    const Case cases[] = {
        {"open interest", 8, L"1,234", L"1,234"},
        {"a short position in parentheses", 11, L"(3)", L""},
        {"delta times the shares", 20, L"(150.00)", L"0.00"},
        {"gamma times the shares", 26, L"(6.00)", L"0.00"},
        {"theta times the shares", 129, L"(30.00)", L"0.00"},
        {"net change", 22, L"0.50", L"0.50"},
        {"the underlying's historical volatility", 25, L"30.00", L"30.00"},
        {"the pricing (implied) volatility", 19, L"25.00", L"25.00"},
        {"the premium multiplier", 28, L"100", L"100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Linked again on each pass, because the previous one ended with the position unlinked.
        row.AcctPosition = &position;
        EXPECT_EQ(COcCpCell::CellText(c.kind, &row, nullptr, false, &underlying), CString(c.linked));
        row.AcctPosition = nullptr;
        EXPECT_EQ(COcCpCell::CellText(c.kind, &row, nullptr, false, &underlying), CString(c.unlinked));
    }
    // Without the underlying's row the volatilities are blank.
    EXPECT_EQ(COcCpCell::CellText(25, &row, nullptr, false), CString());
    // Kind 19 shows the option's own implied volatility, yet it too needs the underlying's row to
    // be passed in.
    EXPECT_EQ(COcCpCell::CellText(19, &row, nullptr, false), CString());
    // Colours follow the position's sign and the change's.
    row.AcctPosition = &position;
    // Kind 111 is the put side's column 11, the position of -3, so its colour value is negative.
    EXPECT_LT(COcCpCell::ColourValue(111, &row), 0);
    EXPECT_LT(COcCpCell::ColourValue(20, &row), 0);
    EXPECT_GT(COcCpCell::ColourValue(22, &row), 0);
    EXPECT_EQ(COcCpCell::ColourValue(4, &row), 0) << "the bid has no sign colour";
}

TEST(OptionChainCells, TheLevel1RowShowsItsPositionAndProfits)
{
    CQuoteInfo quote;
    quote.Sym = "SYN";
    CPositionItemEx position;
    position.Position = 200;
    position.Real = -12.5;
    position.Unreal = 40;
    position.TotalPl = 27.5;
    CSwRow row;
    row.Quote = &quote;
    struct Case { int kind; const wchar_t* linked; };
    // These kinds are numbered apart from the chain cells' kinds: 11 is the realized profit here
    // but the position there. The total is 40 - 12.5 = 27.50.
    const Case cases[] = {{10, L"200"}, {11, L"(12.50)"}, {12, L"40.00"}, {13, L"27.50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        row.AcctPosition = nullptr;
        EXPECT_EQ(COcL1Cell::CellText(c.kind, &row, nullptr), CString()) << "no position linked";
        row.AcctPosition = &position;
        EXPECT_EQ(COcL1Cell::CellText(c.kind, &row, nullptr), CString(c.linked));
    }
}

TEST(OptionChainCells, HighlightStylesFrameRecolourTheTextOrFillSolid)
{
    // The two tick colours passed in are used by the text style. The border and solid styles have
    // fixed colours of their own.
    const COLORREF up = RGB(64, 255, 64), down = RGB(255, 72, 72);
    struct Case { const char* what; int style; bool upTick; bool text, back, frame; COLORREF textColour, backColour; };
    const Case cases[] = {
        {"border, down", 1, false, true, true, true, RGB(255, 255, 255), RGB(64, 0, 0)},
        {"border, up", 1, true, true, true, true, RGB(255, 255, 255), RGB(0, 64, 0)},
        {"text, up", 3, true, true, false, false, up, 0},
        {"text, down", 3, false, true, false, false, down, 0},
        {"solid, up", 2, true, true, true, false, RGB(0, 0, 0), RGB(0, 255, 0)},
        {"solid, down", 2, false, true, true, false, RGB(255, 255, 255), RGB(255, 0, 0)},
        {"any other value is solid", 7, true, true, true, false, RGB(0, 0, 0), RGB(0, 255, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const COcTickColours got = TickColours(c.style, c.upTick, up, down);
        EXPECT_EQ(got.SetText, c.text);
        EXPECT_EQ(got.SetBack, c.back);
        EXPECT_EQ(got.Frame, c.frame);
        EXPECT_EQ(got.Text, c.textColour);
        // The text style sets no background, so the 0 in its table rows is a filler and Back is
        // not compared.
        if (c.back) {
            EXPECT_EQ(got.Back, c.backColour);
        }
    }
    // The frame is the bright shade of the background it surrounds: 255 red around 64 red, and the
    // same in green.
    EXPECT_EQ(TickColours(1, false, up, down).FrameColour, RGB(255, 0, 0));
    EXPECT_EQ(TickColours(1, true, up, down).FrameColour, RGB(0, 255, 0));
}

} // namespace
