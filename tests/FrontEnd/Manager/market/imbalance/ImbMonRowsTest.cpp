// The imbalance monitor's rows apart from the grid: the symbol restriction
// and the minimum quantity, the cells' texts, colours' sides and numbers,
// the order by column, the totals and their scale, the "SymbolList" key,
// and the dropped column's landing place.
#include "FrontEnd/Manager/market/imbalance/ImbMonRows.h"

#include "FrontEnd/Manager/framework/GridColumnMove.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace imbmon;

struct Record {
    const wchar_t* symbol;
    int current;
};

// Sets just the symbol, the market and the net imbalance. A test that needs another field sets it
// afterwards, and all the others keep what CMdxInfo starts with.
void Fill(CMdxInfo& r, const wchar_t* symbol, int current)
{
    r.Symbol = symbol;
    r.MarketText = L"N";
    r.NetImbalance = current;
}

std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }

TEST(ImbMonRowsTest, SymbolRestrictionAndMinimumQuantity)
{
    // The cases hold pointers to these two lists, so both must outlive the loop. An empty list and
    // a null one are separate inputs: null goes with the single-symbol cases, which match on the
    // symbol pattern alone.
    const std::vector<CString> empty, list = {L"AB*", L"IBM"};
    // In the last case the magnitude of INT_MIN is 2,147,483,648, one more than INT_MAX. The
    // record passes only if the magnitude is taken in a type wider than int.
    struct Case {
        bool multi;
        const wchar_t* symbol;
        const std::vector<CString>* list;
        int minQty;
        const wchar_t* recordSymbol;
        int current;
        bool passes;
    } const cases[] = {
        {false, L"AB*", nullptr, 1, L"AB", 5, true},
        {false, L"AB*", nullptr, 1, L"ABC", 5, true},
        {false, L"AB*", nullptr, 1, L"XAB", 5, false},
        {false, L"AB*", nullptr, 1, L"A", 5, false},
        {false, L"ab*", nullptr, 1, L"ABC", 5, false}, // case-sensitive
        {false, L"*", nullptr, 1, L"XAB", 5, true},
        {false, L"*X", nullptr, 1, L"Q", 5, true},     // a leading asterisk takes all
        {false, L"AB", nullptr, 1, L"ABC", 5, false},  // no asterisk: equal only
        {false, L"", nullptr, 1, L"ANY", -5, true},
        {true, L"AB*", &empty, 1, L"XAB", 5, true},    // an empty multiple list: all
        {true, L"", &list, 1, L"ABX", 5, true},
        {true, L"", &list, 1, L"IBMX", 5, false},
        {false, L"", nullptr, 1, L"Z", 0, false},      // MinQty 1 hides 0
        {false, L"", nullptr, 0, L"Z", 0, true},
        {false, L"", nullptr, 25000, L"Z", -25000, true}, // by magnitude
        {false, L"", nullptr, INT_MAX, L"Z", INT_MIN, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.symbol) + " " + Narrow(c.recordSymbol));
        CMdxInfo r;
        Fill(r, c.recordSymbol, c.current);
        Restriction restriction;
        restriction.multi = c.multi;
        restriction.symbol = c.symbol;
        restriction.list = c.list;
        restriction.minQty = c.minQty;
        EXPECT_EQ(Passes(r, restriction), c.passes);
    }
}

TEST(ImbMonRowsTest, ASellImbalanceShowsItsMagnitudeAndCopiesSigned)
{
    CMdxInfo r;
    Fill(r, L"IBM", -25000);
    r.MocImbalance = 1200;
    r.PriceE = 101.5;
    r.QuantityA = 7000;
    // Above INT_MAX (2,147,483,647), so a volume read as a signed int would come out negative in
    // the text expected below.
    r.QuantityB = 4000000000u;
    r.ImbalancePct = 12.5;
    // CellText leaves price formatting to its caller. This formatter gives two decimals, which is
    // why 101.5 is expected as "101.50" in column 5.
    const auto price = [](double value) {
        CString text;
        text.Format(L"%.2f", value);
        return text;
    };
    CString second;
    // The returned text is grouped and has no sign; the last argument receives the plain signed
    // number for copying. The side, -1 here, is then what still tells a sell from a buy.
    EXPECT_EQ(Narrow(CellText(ColCurImb, r, price, &second)), "25,000");
    EXPECT_EQ(Narrow(second), "-25000");
    EXPECT_EQ(CellSide(ColCurImb, r), -1);
    EXPECT_EQ(CellSide(ColRegImb, r), 1);
    EXPECT_EQ(CellNumber(ColCurImb, r), 25000.0);
    EXPECT_EQ(Narrow(CellText(ColRegImb, r, price, &second)), "1,200");
    EXPECT_EQ(Narrow(second), "1200");
    r.Time = L"093015";
    EXPECT_EQ(Narrow(CellText(ColTime, r, price, &second)), "09:30:15");
    // The previous call left "1200" in this string, so CellText has to clear it for a column that
    // has no separate copy text.
    EXPECT_TRUE(second.IsEmpty());
    r.Time = L"0930"; // not six digits: shown empty
    EXPECT_EQ(Narrow(CellText(ColTime, r, price, nullptr)), "");
    EXPECT_EQ(Narrow(CellText(5, r, price, nullptr)), "101.50");
    EXPECT_EQ(Narrow(CellText(ColPairQty, r, price, nullptr)), "7,000");
    EXPECT_EQ(Narrow(CellText(ColVolume, r, price, nullptr)), "4,000,000,000");
    EXPECT_EQ(Narrow(CellText(11, r, price, nullptr)), "12.50");
    r.NetImbalance = 0;
    EXPECT_EQ(Narrow(CellText(ColCurImb, r, price, nullptr)), "0");
    EXPECT_EQ(CellSide(ColCurImb, r), 0);
    // Negating INT_MIN overflows an int, so the magnitude must be widened before the sign is
    // dropped.
    r.NetImbalance = INT_MIN;
    EXPECT_EQ(Narrow(CellText(ColCurImb, r, price, nullptr)), "2,147,483,648");
}

TEST(ImbMonRowsTest, OrderByColumn)
{
    CMdxInfo a, b;
    Fill(a, L"ABC", -25000);
    Fill(b, L"abc", 20000);
    // As signed values -25000 would come before 20000; by magnitude 25000 is the larger, hence 1.
    EXPECT_EQ(Compare(a, b, ColCurImb), 1) << "by magnitude";
    EXPECT_EQ(Compare(b, a, ColCurImb), -1);
    // 'A' (65) is less than 'a' (97), so symbols that differ only in case are not equal.
    EXPECT_EQ(Compare(a, b, ColSym), -1) << "by code unit";
    EXPECT_EQ(Compare(a, a, ColSym), 0);
    a.Time = L"093000";
    b.Time = L"160000";
    EXPECT_EQ(Compare(a, b, ColTime), -1) << "the time text";
    a.QuantityA = -5;
    b.QuantityA = 3;
    EXPECT_EQ(Compare(a, b, ColPairQty), -1) << "signed";
    // Read as a signed 32-bit number this would be -294,967,296 and would sort below 1.
    a.QuantityB = 4000000000u;
    b.QuantityB = 1;
    EXPECT_EQ(Compare(a, b, ColVolume), 1) << "unsigned";
    // NaN is neither less nor greater than 1, so the pair counts as equal.
    a.PriceE = std::nan("");
    b.PriceE = 1;
    EXPECT_EQ(Compare(a, b, 5), 0);
    // The columns run from 0 to 11; an index outside them orders nothing.
    EXPECT_EQ(Compare(a, b, 12), 0);
}

TEST(ImbMonRowsTest, TotalsAndTheirScale)
{
    // The scale is the larger of the two totals' magnitudes, but at least 50,000,000. In the third
    // case buy is 4,294,967,294 and sell is -4,294,967,296, so the scale is 4,294,967,296. With no
    // records it stays at 50,000,000 and not zero.
    struct Case {
        std::vector<int> imbalances;
        long long buy, sell, scale;
    } const cases[] = {
        {{30000000, -10000000, 0}, 30000000, -10000000, 50000000}, // 60 % and 20 %
        {{80000000}, 80000000, 0, 80000000},                       // fills pane 0
        {{INT_MAX, INT_MAX, INT_MIN, INT_MIN}, 2LL * INT_MAX, 2LL * INT_MIN, -2LL * INT_MIN}, // 64 bits
        {{}, 0, 0, 50000000},
    };
    for (const Case& c : cases) {
        Totals totals;
        for (int value : c.imbalances) {
            CMdxInfo r;
            r.NetImbalance = value;
            totals.Add(r);
        }
        EXPECT_EQ(totals.buy, c.buy);
        EXPECT_EQ(totals.sell, c.sell);
        EXPECT_EQ(totals.Scale(), c.scale);
    }
}

TEST(ImbMonRowsTest, TheSymbolListIsReadWhole)
{
    // An entry counts only once a comma ends it, so "A,B,C" loses C. Reading stops at the first
    // empty entry: "A,,B," gives A alone and ",A" gives nothing.
    struct Case {
        CString text;
        std::vector<std::string> symbols;
    } const cases[] = {
        {L"A,B,C", {"A", "B"}},
        {L"A,B,C,", {"A", "B", "C"}},
        {L",A", {}},
        {L"A,,B,", {"A"}},
        {L"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const CString& symbol : ParseSymbolList(c.text))
            got.push_back(Narrow(symbol));
        EXPECT_EQ(got, c.symbols) << Narrow(c.text);
    }
    // A list past 4096 characters comes back whole.
    std::vector<CString> many;
    // Each entry is five characters and a comma, so 1500 of them make about 9000 characters.
    for (int i = 0; i < 1500; ++i) {
        CString symbol;
        symbol.Format(L"S%04d", i);
        many.push_back(symbol);
    }
    const CString text = FormatSymbolList(many);
    ASSERT_GT(text.GetLength(), 4096);
    // The round trip holds only if FormatSymbolList also ends the last symbol with a comma, as the
    // parser drops an unterminated one.
    EXPECT_EQ(ParseSymbolList(text), many);
}

TEST(ImbMonRowsTest, ADroppedColumnLandsBeforeTheGapItWasDroppedIn)
{
    // The target is a gap numbered in the order before the move. Taking column 2 out shifts the
    // later ones left by one, so gap 5 becomes position 4; a move to the left, 5 to 1, needs no
    // such correction. With seven columns 7 is a valid gap, past the last, but not a valid source.
    struct Case {
        int from, to;
        std::vector<int> order;
    } const cases[] = {
        {2, 5, {0, 1, 3, 4, 2, 5, 6}}, // lands at 4
        {3, 7, {0, 1, 2, 4, 5, 6, 3}}, // lands at 6 (past the last)
        {5, 1, {0, 5, 1, 2, 3, 4, 6}},
        {2, 2, {0, 1, 2, 3, 4, 5, 6}},
        {7, 1, {0, 1, 2, 3, 4, 5, 6}}, // outside: nothing moves
    };
    for (const Case& c : cases) {
        std::vector<int> order = {0, 1, 2, 3, 4, 5, 6};
        MoveDroppedColumn(order, c.from, c.to);
        EXPECT_EQ(order, c.order) << c.from << " to " << c.to;
    }
}

} // namespace
