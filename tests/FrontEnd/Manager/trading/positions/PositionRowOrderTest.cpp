// The position rows' order: each column kind as a table of cases, and a
// large random list whose sorted order the comparison agrees with pair by
// pair (a comparison that is no strict weak order fails it).
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/PosRow.h"
#include "FrontEnd/Manager/trading/positions/PositionRowOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

struct Rows {
    std::vector<std::unique_ptr<CPositionItemEx>> items;
    std::vector<std::unique_ptr<CQuoteInfo>> quotes;
    std::vector<std::unique_ptr<CPosRow>> rows;
    ~Rows()
    {
        for (auto& row : rows)
            row->Item = nullptr;
    }
    CPosRow* Add(int position, const char* sym = "", double ask = NAN, double exposure = 0, bool withItem = true)
    {
        auto row = std::make_unique<CPosRow>();
        if (withItem) {
            auto item = std::make_unique<CPositionItemEx>();
            item->Position = position;
            item->Sym = sym;
            item->MarketValue = exposure;
            row->Item = item.get();
            items.push_back(std::move(item));
        }
        if (!std::isnan(ask)) {
            auto quote = std::make_unique<CQuoteInfo>();
            quote->AskPrice = ask;
            row->QuoteRecord = quote.get();
            quotes.push_back(std::move(quote));
        }
        rows.push_back(std::move(row));
        return rows.back().get();
    }
};

// The rows sorted by `column`, as their positions, symbols or asks.
std::vector<const CPosRow*> Sorted(const Rows& rows, int column, bool ascending, bool absolute = false)
{
    std::vector<const CPosRow*> order;
    for (const auto& row : rows.rows)
        order.push_back(row.get());
    const CPsSortParams params{column, ascending, absolute};
    std::stable_sort(order.begin(), order.end(),
                     [&](const CPosRow* a, const CPosRow* b) { return ComparePosRows(a, b, &params) < 0; });
    return order;
}

std::vector<int> Positions(const std::vector<const CPosRow*>& order)
{
    std::vector<int> out;
    for (const CPosRow* row : order)
        out.push_back(row->Item != nullptr ? row->Item->Position : 9999);
    return out;
}

TEST(PositionRowOrder, PositionsSortBothWaysWithFlatsLast)
{
    Rows rows;
    for (int p : {0, 3, -5, 0, 10})
        rows.Add(p);
    EXPECT_EQ(Positions(Sorted(rows, 4, true)), (std::vector<int>{-5, 3, 10, 0, 0}));
    EXPECT_EQ(Positions(Sorted(rows, 4, false)), (std::vector<int>{10, 3, -5, 0, 0}));
    // Flat against flat is equal, both ways round.
    const CPsSortParams params{4, true, false};
    EXPECT_EQ(ComparePosRows(rows.rows[0].get(), rows.rows[3].get(), &params), 0);
    EXPECT_EQ(ComparePosRows(rows.rows[3].get(), rows.rows[0].get(), &params), 0);
}

TEST(PositionRowOrder, ColumnKindsCompareByTheirValues)
{
    Rows rows;
    CPosRow* upper = rows.Add(1, "IBM");
    CPosRow* lower = rows.Add(1, "ibm");
    CPosRow* z = rows.Add(1, "Z");
    CPosRow* a = rows.Add(1, "a");
    struct Case {
        const CPosRow* first;
        const CPosRow* second;
        int column;
        bool ascending;
        int expected;
    };
    Rows more;
    CPosRow* short500 = more.Add(1, "S", NAN, -500);
    CPosRow* long300 = more.Add(1, "L", NAN, 300);
    CPosRow* cheap = more.Add(1, "C", 10.0);
    CPosRow* dear = more.Add(1, "D", 11.0);
    CPosRow* noQuote = more.Add(1, "N");
    CPosRow* blank = more.Add(0, "", NAN, 0, false);
    const Case cases[] = {
        {upper, lower, 0, true, -1},   // code units: capitals first
        {z, a, 0, true, -1},           // "Z" before "a"
        {z, a, 0, false, 1},
        {short500, long300, 34, true, -1},  // signed exposure
        {cheap, dear, 41, true, -1},   // Ask (header position 42)
        {cheap, dear, 41, false, 1},
        {cheap, dear, 29, true, 0},    // Conver, Hedges and Size compare all equal
        {cheap, dear, 30, false, 0},
        {cheap, dear, 42, true, 0},
        {cheap, dear, 90, true, 0},    // the filler
        {cheap, dear, -1, true, 0},    // the marker
        {noQuote, cheap, 41, true, 1}, // no quote: after, both ways
        {noQuote, cheap, 41, false, 1},
        {noQuote, noQuote, 41, true, 0},
        {blank, cheap, 0, true, 1},    // no record: after, both ways
        {blank, cheap, 0, false, 1},
        {cheap, blank, 0, false, -1},
    };
    for (const Case& c : cases) {
        const CPsSortParams params{c.column, c.ascending, false};
        EXPECT_EQ(ComparePosRows(c.first, c.second, &params), c.expected) << "column " << c.column;
    }
    const CPsSortParams absolute{34, true, true};
    EXPECT_GT(ComparePosRows(short500, long300, &absolute), 0); // ExpAbs: -500 after 300
    EXPECT_EQ(ComparePosRows(nullptr, cheap, &absolute), 0);
    EXPECT_EQ(ComparePosRows(cheap, dear, nullptr), 0);
}

TEST(PositionRowOrder, ARandomListSortsIntoAnOrderTheComparisonAgreesWith)
{
    std::mt19937 random(63);
    Rows rows;
    for (int i = 0; i < 5000; ++i) {
        const int kind = static_cast<int>(random() % 10);
        const int position = kind < 3 ? 0 : static_cast<int>(random() % 200) - 100;
        const double ask = kind == 4 ? NAN : static_cast<double>(random() % 50);
        rows.Add(position, kind == 5 ? "" : "S", kind == 6 ? std::nan("") : ask, 0, kind != 7);
    }
    for (int column : {4, 41, 12}) {
        for (bool ascending : {true, false}) {
            const std::vector<const CPosRow*> order = Sorted(rows, column, ascending);
            const CPsSortParams params{column, ascending, false};
            // Every later row is at least as late as every earlier one.
            for (std::size_t i = 0; i + 1 < order.size(); ++i)
                ASSERT_LE(ComparePosRows(order[i], order[i + 1], &params), 0) << column << " at " << i;
            for (int probe = 0; probe < 20000; ++probe) {
                std::size_t i = random() % order.size(), j = random() % order.size();
                if (i > j)
                    std::swap(i, j);
                ASSERT_LE(ComparePosRows(order[i], order[j], &params), 0);
                ASSERT_GE(ComparePosRows(order[j], order[i], &params), 0);
            }
        }
    }
}

// The global window's order by list position: the same kinds of value, the
// alias and instrument code as their cells show them, the quote columns
// and the flat positions last both ways, the marker and the filler equal.
TEST(PositionRowOrder, TheGlobalWindowComparesByListPosition)
{
    Rows rows;
    CPosRow* upper = rows.Add(5, "IBM");
    CPosRow* lower = rows.Add(-3, "ibm");
    CPosRow* flat = rows.Add(0, "FLAT");
    CPosRow* cheap = rows.Add(1, "C", 10.0);
    CPosRow* blank = rows.Add(0, "", NAN, 0, false);
    cheap->QuoteRecord->LastPrice = 10;
    upper->BaseCurValue = 200;
    lower->BaseCurValue = -500;
    // Alias cells: the row's symbol reversed, so that the cell text and not
    // the account decides.
    const auto cell = [](const void*, const CPosRow& row, int position) {
        CString text = row.Item != nullptr ? CString(row.Item->Sym) : CString();
        if (position == 2)
            text.MakeReverse();
        return text;
    };
    struct Case {
        const char* what;
        const CPosRow* first;
        const CPosRow* second;
        int position;
        bool ascending;
        int expected;
    } const cases[] = {
        {"Sym: capitals first", upper, lower, 6, true, -1},
        {"Sym descending", upper, lower, 6, false, 1},
        {"Pos by value", lower, upper, 7, true, -1},
        {"Pos: flat last ascending", flat, lower, 7, true, 1},
        {"Pos: flat last descending", flat, lower, 7, false, 1},
        {"Base Cur Val signed", lower, upper, 10, true, -1},
        {"Last without a quote goes last", upper, cheap, 9, true, 1},
        {"... in both directions", upper, cheap, 9, false, 1},
        {"no record goes last", blank, upper, 6, true, 1},
        {"Alias by its cell", upper, cheap, 2, true, 1},   // "MBI" after "C"
        {"the marker", upper, lower, 0, true, 0},
        {"the filler", upper, lower, 19, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CGlobalPsSortParams params{c.position, c.ascending, cell, nullptr};
        EXPECT_EQ(CompareGlobalPosRows(c.first, c.second, &params), c.expected);
    }
    const CGlobalPsSortParams sym{6, true, cell, nullptr};
    EXPECT_EQ(CompareGlobalPosRows(nullptr, upper, &sym), 0);
    EXPECT_EQ(CompareGlobalPosRows(upper, lower, nullptr), 0);
}

} // namespace
