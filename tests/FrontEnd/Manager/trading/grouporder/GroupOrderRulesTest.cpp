// The group order's rules without a window: a sub-account's quantity from
// its participation and the unit price, the violations text, the master
// position test and the accounts grid's order.
#include "FrontEnd/Manager/trading/grouporder/GroupOrderRules.h"

#include <gtest/gtest.h>

namespace {

// Checks the order rules as plain function calls, with no login and no window. A participation
// built by this first function goes into the quantity functions with a unit price, so the price
// cases and the quantity cases together follow the path from a quote to a number of shares or
// contracts. The other tests take the violations text, the position test, the grid's cell
// comparison and the strategy list one by one. The tests share no state, so their order does not
// matter.
CGoParticipation Part(int qty, long long dollar, int optQty, long long optDollar)
{
    CGoParticipation p;
    p.Qty = qty;
    p.Dollar = dollar;
    p.OptQty = optQty;
    p.OptDollar = optDollar;
    return p;
}

TEST(GroupOrderQuantities, FromEachKindOfParticipation)
{
    CGoUnitPrices market; // "MKT": a price text without a limit, the quote's ask
    market.PriceGiven = true;
    market.HasQuote = true;
    market.Ask = 33.00;
    market.Bid = 32.90;
    CGoUnitPrices empty = market; // no price text: no unit price at all
    empty.PriceGiven = false;
    CGoUnitPrices limit;
    limit.PriceGiven = true;
    limit.Limit = 2.50;
    // The quantities are whole numbers cut downwards: 10000 at the ask of 33.00 is 303.03, so 303
    // shares, and an option's 5000 over 100 times 2.50 is 20 contracts. The option flag picks the
    // second pair of participation fields, which is why 500 shares beside 7 contracts give 7.
    struct Case {
        const char* what;
        CGoParticipation part;
        bool option;
        int multiplier;
        double unit;
        int qty;
    } cases[] = {
        {"a fixed quantity wins over an amount", Part(300, 10000, 0, 0), false, 100, GroupUnitPrice(market, true), 300},
        {"an amount at the ask of a buy", Part(0, 10000, 0, 0), false, 100, GroupUnitPrice(market, true), 303},
        {"an amount without a price", Part(0, 10000, 0, 0), false, 100, GroupUnitPrice(empty, true), 0},
        {"an option amount over the multiplier and the limit", Part(0, 0, 0, 5000), true, 100, GroupUnitPrice(limit, true), 20},
        {"an option amount without a price", Part(0, 0, 0, 5000), true, 100, 0, 0},
        {"an option's fixed quantity", Part(500, 0, 7, 5000), true, 100, 2.5, 7},
        {"no participation", Part(0, 0, 0, 0), false, 100, 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SingleOrderQty(c.part, c.option, c.multiplier, c.unit), c.qty) << c.what;
    EXPECT_DOUBLE_EQ(GroupUnitPrice(market, false), 32.90) << "a sell counts at the bid";
}

TEST(GroupOrderQuantities, UnitPriceFallsBackFromTheLimitToTheClose)
{
    // Each row removes the price that won in the row before, so the next source shows: limit 2.5,
    // stop 3.0, then ask 9 for a buy or bid 8 for a sell, last 7, close 6. Both 0 and -1 count as
    // no price, and with nothing left the result is 0.
    struct Case {
        double limit, stop, ask, bid, last, close;
        bool buy;
        double unit;
    } cases[] = {
        {2.5, 3.0, 9, 8, 7, 6, true, 2.5}, {0, 3.0, 9, 8, 7, 6, true, 3.0},  {0, 0, 9, 8, 7, 6, true, 9},
        {0, 0, 9, 8, 7, 6, false, 8},      {0, 0, 0, 0, 7, 6, true, 7},      {0, 0, -1, -1, -1, 6, true, 6},
        {0, 0, -1, -1, -1, -1, true, 0},
    };
    for (const Case& c : cases) {
        CGoUnitPrices p;
        p.PriceGiven = true;
        p.HasQuote = true;
        p.Limit = c.limit;
        p.Stop = c.stop;
        p.Ask = c.ask;
        p.Bid = c.bid;
        p.Last = c.last;
        p.Close = c.close;
        EXPECT_DOUBLE_EQ(GroupUnitPrice(p, c.buy), c.unit) << c.limit << " " << c.stop << " " << c.ask;
    }
}

TEST(GroupOrderQuantities, SpreadsCountContractsOrMoney)
{
    // A covered call: the shares bound the contracts.
    EXPECT_EQ(SpreadQtyForContracts(Part(450, 0, 7, 0), true, true, 100), 4);
    // A share quantity of 0 sets no bound, so the 7 contracts stand; 450 shares would have cut
    // them to 4.
    EXPECT_EQ(SpreadQtyForContracts(Part(0, 0, 7, 0), true, true, 100), 7);
    EXPECT_EQ(SpreadQtyForContracts(Part(450, 0, 7, 0), true, false, 100), 7) << "no equity leg";
    EXPECT_EQ(SpreadQtyForContracts(Part(450, 0, 7, 0), false, true, 100), 7) << "no legs";
    // A record without shares per contract divides by 100, never by 0.
    EXPECT_EQ(SpreadQtyForContracts(Part(450, 0, 7, 0), true, true, 0), 4);
    // The amount is divided by the cost of one spread: 5000 / 250 = 20. With an equity leg the
    // 3000 for shares counts too, and 3000 / 250 = 12 is the lower result.
    EXPECT_EQ(SpreadQtyForAmount(Part(0, 0, 0, 5000), true, false, 250), 20);
    EXPECT_EQ(SpreadQtyForAmount(Part(0, 3000, 0, 5000), true, true, 250), 12) << "the smaller amount";
    EXPECT_EQ(SpreadQtyForAmount(Part(0, 0, 0, 5000), true, false, 0), 0) << "no cost";
    EXPECT_EQ(SpreadQtyForAmount(Part(0, 0, 0, 5000), false, false, 250), 0) << "no legs";
    // Fractions are cut, not rounded, and a negative amount gives 0 rather than a negative order.
    EXPECT_EQ(QtyForAmount(10000.75, 1), 10000);
    EXPECT_EQ(QtyForAmount(-10, 1), 0);
}

TEST(GroupOrderViolations, CleanedTextHasEachPieceOnce)
{
    // The texts are compared exactly, trailing blanks included. "Invalid qty," is dropped wherever
    // it stands, and when it was the sole piece a single blank remains, not an empty text.
    struct Case {
        const char* raw;
        const char* clean;
    } cases[] = {
        {"", ""},
        {"Invalid qty, ", " "},
        {"Account disabled, Account disabled, ", "Account disabled,"},
        {"Manual uncheck, ", "Manual uncheck,"},
        {"Manual uncheck, Master position check, Invalid qty, Close/cancel only, ",
         "Manual uncheck, Master position check, Close/cancel only, "},
        {"Master position check, Open/close enforcement, Open/close enforcement, ",
         "Master position check, Open/close enforcement,"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanViolations(CString(c.raw)), CString(c.clean)) << c.raw;
}

TEST(GroupOrderMasterPositions, ConsistencyBySideAndOpenClose)
{
    // Opening needs a position that is flat or already on the order's side; closing needs one on
    // the opposite side. A flat master therefore passes both opening rows and fails both closing
    // rows.
    struct Case {
        bool buy, open;
        int position;
        bool consistent;
    } cases[] = {
        {true, true, 0, true},    {true, true, -5, false}, {true, false, -5, true},  {true, false, 0, false},
        {false, true, 0, true},   {false, true, 5, false}, {false, false, 5, true},  {false, false, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPositionConsistent(c.buy, c.open, c.position), c.consistent)
            << c.buy << c.open << " " << c.position;
}

TEST(GroupOrderAccountsGrid, ComparesByTheColumnsKind)
{
    EXPECT_GT(CompareAccountCells(GoAccountColumn::Qty, _T("1,200"), _T("950"), 0, 0), 0);
    EXPECT_LT(CompareAccountCells(GoAccountColumn::SubAccount, _T("1,200"), _T("950"), 0, 0), 0) << "as text";
    // The check column ignores the two texts and compares the last two arguments, the check states
    // of the rows.
    EXPECT_LT(CompareAccountCells(GoAccountColumn::Check, _T(""), _T(""), 0, 1), 0) << "unchecked first";
    EXPECT_EQ(QtyTextValue(_T("12,345,678")), 12345678);
}

TEST(GroupOrderStrategies, KindsInListOrderWithTheirCommands)
{
    const auto& kinds = GoStrategies();
    // The size is asserted first because front() and back() on an empty list are undefined.
    ASSERT_EQ(kinds.size(), 12u);
    EXPECT_STREQ(kinds.front().Text, L"Backspread/Ratio");
    EXPECT_STREQ(kinds.back().Text, L"Custom");
    const CGoStrategy* call = FindGoStrategy(_T("Covered Call"));
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->SellCommand, 40908) << "a covered call is bought";
    ASSERT_EQ(call->Legs.size(), 2u);
    EXPECT_EQ(call->Legs[1].Ratio, 100);
    EXPECT_TRUE(call->Legs[1].Equity);
    EXPECT_EQ(FindGoStrategy(_T("")), nullptr);
    // The lookup respects case: "Custom" is in the list, "custom" is not found.
    EXPECT_EQ(FindGoStrategy(_T("custom")), nullptr);
}

} // namespace
