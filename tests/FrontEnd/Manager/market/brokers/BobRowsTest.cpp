// The book of brokers' rows apart from the grid: which reply items count,
// a reply item's figures, trades on each side (a self-trade, a zero size,
// 64-bit sums), the texts on screen and in the export, and the order.
#include "FrontEnd/Manager/market/brokers/BobRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }

TEST(BobRowsTest, ItemsCountByFlagBitsOneAndTwo)
{
    struct Case {
        const char* flags;
        bool counts;
    } const cases[] = {{"\x02  ", true}, {"\x04  ", true}, {"\x06", true}, {"\x01  ", false}, {"\x08", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(bob::ItemCounts(c.flags), c.counts) << static_cast<int>(c.flags[0]);
}

TEST(BobRowsTest, AReplyItemThenTradesOnEachSide)
{
    CBOBRow row;
    bob::CopyItem(row, {3, 3000.0, 10.0, 300}, {1, 500.0, -1.0, 50});
    EXPECT_EQ(row.BuyQty, 300);
    EXPECT_EQ(row.SellAverage, 0.0) << "an absent price";
    EXPECT_EQ(row.BalanceQty, 250);
    EXPECT_EQ(row.TotalQty, 350);
    EXPECT_DOUBLE_EQ(row.BalanceValue, 2500.0);

    // A self-trade: both sides, the balance stays, the total grows twice.
    bob::AddTrade(row, true, 100, 12.0);
    bob::AddTrade(row, false, 100, 12.0);
    EXPECT_EQ(row.BuyTrades, 4);
    EXPECT_EQ(row.SellTrades, 2);
    EXPECT_EQ(row.BalanceQty, 250);
    EXPECT_EQ(row.TotalQty, 550);
    EXPECT_DOUBLE_EQ(row.BuyAverage, 4200.0 / 400);

    // A zero-size trade on a side without quantity keeps the average finite.
    CBOBRow fresh;
    bob::AddTrade(fresh, true, 0, 12.0);
    EXPECT_EQ(fresh.BuyTrades, 1);
    EXPECT_TRUE(std::isfinite(fresh.BuyAverage));
    EXPECT_EQ(fresh.BuyAverage, 0.0);

    // Quantities past the 32-bit range.
    CBOBRow big;
    for (int i = 0; i < 3; ++i)
        bob::AddTrade(big, true, 2000000000LL, 1.0);
    EXPECT_EQ(big.BuyQty, 6000000000LL);
    EXPECT_EQ(big.TotalQty, 6000000000LL);
}

TEST(BobRowsTest, TextsOnScreenAndInTheExport)
{
    bob::Formats formats;
    formats.moneyDecimals = true;
    CBOBRow row;
    EXPECT_EQ(Narrow(bob::GridText(11, row, formats)), "") << "Vol empty at 0";
    EXPECT_EQ(Narrow(bob::ExportText(11, row, formats)), "0");
    row.BalanceQty = -1234;
    row.BuyValue = 1234.5;
    row.SellValue = 1234.5;
    row.BalanceValue = -2500.25;
    row.BuyTrades = 7;
    row.BuyAverage = 10;
    EXPECT_EQ(Narrow(bob::GridText(9, row, formats)), "-1,234");
    EXPECT_EQ(Narrow(bob::ExportText(9, row, formats)), "-1,234");
    EXPECT_EQ(Narrow(bob::GridText(4, row, formats)), "1,234.50");
    EXPECT_EQ(Narrow(bob::GridText(7, row, formats)), "1,234.50");
    EXPECT_EQ(Narrow(bob::ExportText(4, row, formats)), "1234.50");
    EXPECT_EQ(Narrow(bob::ExportText(7, row, formats)), "1,234.50") << "Sell Vol leaves in the money format";
    EXPECT_EQ(Narrow(bob::GridText(10, row, formats)), "-2,500.25");
    EXPECT_EQ(Narrow(bob::GridText(3, row, formats)), "7");
    EXPECT_EQ(Narrow(bob::GridText(5, row, formats)), "10.00");
    row.TotalQty = 1500;
    EXPECT_EQ(Narrow(bob::GridText(11, row, formats)), "1,500");
}

TEST(BobRowsTest, OrderByKind)
{
    CBOBRow nine, ten;
    nine.BrokerCode = L"9";
    ten.BrokerCode = L"10";
    EXPECT_EQ(bob::Compare(nine, ten, 2), -1) << "code 9 before 10";
    nine.BrokerName = L"b";
    ten.BrokerName = L"B";
    EXPECT_EQ(bob::Compare(nine, ten, 1), 1) << "by code unit";
    nine.BuyValue = std::nan("");
    EXPECT_EQ(bob::Compare(nine, ten, 4), -1) << "a NaN before a number";
    nine.TotalQty = 5000000000LL;
    EXPECT_EQ(bob::Compare(nine, ten, 11), 1);
    EXPECT_EQ(bob::Compare(nine, ten, 12), 0);
}

// The grid sorts with the comparison, so over any values of a double column
// (a NaN or an infinity from the wire included) it must be a strict weak
// order: never less than itself, never both ways, and equality transitive.
TEST(BobRowsTest, DoubleColumnsOrderStrictlyWithNaNAndInfinities)
{
    const double values[] = {std::nan(""), -INFINITY, -1.5, 0.0, 2.0, INFINITY, std::nan("")};
    const auto row = [](double v, int kind) {
        CBOBRow r;
        (kind == 4 ? r.BuyValue : kind == 5 ? r.BuyAverage : kind == 7 ? r.SellValue : kind == 8 ? r.SellAverage
                                                                                       : r.BalanceValue) = v;
        return r;
    };
    for (const int kind : {4, 5, 7, 8, 10}) {
        for (const double a : values) {
            EXPECT_EQ(bob::Compare(row(a, kind), row(a, kind), kind), 0) << kind;
            for (const double b : values) {
                const int ab = bob::Compare(row(a, kind), row(b, kind), kind);
                EXPECT_EQ(ab, -bob::Compare(row(b, kind), row(a, kind), kind)) << kind << ' ' << a << ' ' << b;
                for (const double c : values) {
                    const int bc = bob::Compare(row(b, kind), row(c, kind), kind);
                    const int ac = bob::Compare(row(a, kind), row(c, kind), kind);
                    if (ab == 0 && bc == 0) {
                        EXPECT_EQ(ac, 0) << kind << ' ' << a << ' ' << b << ' ' << c;
                    }
                    if (ab < 0 && bc < 0) {
                        EXPECT_LT(ac, 0) << kind << ' ' << a << ' ' << b << ' ' << c;
                    }
                }
            }
        }
    }
}

} // namespace
