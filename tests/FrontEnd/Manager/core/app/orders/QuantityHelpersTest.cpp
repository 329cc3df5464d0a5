/*
 * Checks how order quantities are derived, either as a part of a position or as a share of an
 * account's available amount. The part functions are plain calls that may round up to lots of 100.
 * The share is computed by CGlobal from cached accounts, quotes and margin records: available
 * amount times percent, divided by the cost of one unit, where the account's flags decide how that
 * cost is found. The expected quantities also fix the results for a missing account, a zero cost
 * and an overflow.
 */
#include "FrontEnd/Manager/core/app/orders/QuantityHelpers.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"

#include <gtest/gtest.h>

#include <climits>

#include <string>

namespace {

TEST(QuantityHelpers, PartsRoundUpToRoundLotsButNeverPastTheWhole)
{
    struct Case {
        const char* what;
        int (*calc)(int, bool);
        int qty;
        bool roundLots;
        int want;
    };
    // Half of 300 is 150 and goes up to 200; half of 201 is 100.5 and also goes to 200, so the
    // fraction counts. A quarter of 100 is 25 and becomes the whole 100. Below one lot nothing is
    // rounded: 99 gives 49. Short positions give positive quantities.
    const Case cases[] = {
        {"half of 300", CalcHalfQty, 300, true, 200},
        {"half of 400 stays", CalcHalfQty, 400, true, 200},
        {"half of 250", CalcHalfQty, 250, true, 200},
        {"half of 150", CalcHalfQty, 150, true, 100},
        {"half of 201", CalcHalfQty, 201, true, 200},
        {"below a lot: plain half", CalcHalfQty, 99, true, 49},
        {"a short position, no rounding", CalcHalfQty, -300, false, 150},
        {"a short position, rounded", CalcHalfQty, -300, true, 200},
        {"quarter of 500", CalcQuarterQty, 500, true, 200},
        {"quarter of 800", CalcQuarterQty, 800, true, 200},
        {"quarter of 100 is capped at 100", CalcQuarterQty, 100, true, 100},
        {"three quarters of 400", CalcThreeQuarterQty, 400, true, 300},
        {"three quarters of 500", CalcThreeQuarterQty, 500, true, 400},
        {"three quarters of 120", CalcThreeQuarterQty, 120, true, 100},
        {"three quarters of 500 unrounded", CalcThreeQuarterQty, 500, false, 375},
        {"nothing of nothing", CalcHalfQty, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.calc(c.qty, c.roundLots), c.want);
    }
}

// Starts with an empty cache; each test adds the accounts it needs.
class QtyFromPercent : public ::testing::Test {
protected:
    // The flags belong to the account and the available amount to its risk item, so both records
    // are needed and are filed under the same name.
    void AddAccount(const char* name, int flags, double available)
    {
        auto* account = new CAcctItem;
        account->Acct = name;
        account->Flags = flags;
        Global.Cache.m_mapAccounts.SetAt(CString(name), account);
        auto* item = new CItemInfo;
        item->Acct = name;
        item->Account = account;
        item->Available = available;
        Global.Cache.m_mapItemInfo.SetAt(CString(name), item);
    }
    CGlobal Global;
};

TEST_F(QtyFromPercent, TheShareOfTheAvailableAmountAtTheCostOfOneUnit)
{
    // CASH has neither flag, FX and BROKE use the currency rate, and MRG uses the margin
    // requirement.
    AddAccount("CASH", 0, 100000);
    AddAccount("FX", 0x40000000, 100000);
    AddAccount("MRG", 0x4000, 100000);
    AddAccount("BROKE", 0x40000000, 0);
    // VOD trades in pounds: 1.25 dollars each.
    for (const wchar_t* key : {L"VOD", L"GBP/USD"}) {
        auto* quote = new CQuoteInfo;
        quote->Sym = CStringA(key);
        quote->Currency = "GBP";
        quote->LastPrice = 1.25;
        quote->QuoteUsable = true;
        Global.Cache.m_mapQuoteInfo.SetAt(key, quote);
    }
    int marginQty = 0;
    // Stands in for the margin calculation: a buy needs half the limit price per unit and a sell
    // needs nothing. At 50 a unit costs 25, so 10% of 100000 buys 10000 / 25 = 400. The quantity
    // asked for is kept for the check after the loop.
    Global.OrderMarginEstimator = [&](const COrderMsg& order, int qty, const CRiskItem*) {
        marginQty = qty;
        return order.Side == 'B' ? order.LmtPrice / 2 : 0;
    };
    struct Case {
        const char* what;
        const wchar_t* account;
        const wchar_t* symbol;
        double price;
        int percent;
        TCHAR side, instrument;
        int want;
    };
    // In the rate branch 25% of 100000 is 25000: at 50 that is 500 shares, and at 50 x 1.25 for
    // VOD it is 400. 1000 / 30 is cut to 33. At 0.00001 the result would be 2.5 billion, more than
    // an int holds, so it stops at INT_MAX.
    const Case cases[] = {
        {"rate 1, 25% of 100000 at 50", L"FX", L"IBM", 50, 25, 'B', 'E', 500},
        {"the symbol's rate raises the cost", L"FX", L"VOD", 50, 25, 'B', 'E', 400},
        {"a price of 0 costs 0: nothing", L"FX", L"IBM", 0, 25, 'B', 'E', 0},
        {"the rate branch prices equities only", L"FX", L"IBM", 50, 25, 'B', 'O', 0},
        {"neither flag: nothing, whatever the price", L"CASH", L"IBM", 50, 25, 'B', 'E', 0},
        {"margin: the requirement of one unit", L"MRG", L"IBM", 50, 10, 'B', 'E', 400},
        {"margin for an option", L"MRG", L"IBM", 50, 10, 'B', 'O', 400},
        {"no requirement: nothing", L"MRG", L"IBM", 50, 10, 'S', 'E', 0},
        {"margin has no forex branch", L"MRG", L"EUR/USD", 50, 10, 'B', 'X', 0},
        {"nothing available", L"BROKE", L"IBM", 50, 25, 'B', 'E', 0},
        {"an unknown account", L"NONE", L"IBM", 50, 25, 'B', 'E', 0},
        {"truncated towards zero", L"FX", L"IBM", 30, 1, 'B', 'E', 33},
        {"more than a quantity holds: the largest", L"FX", L"IBM", 0.00001, 25, 'B', 'E', INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Global.CalcQtyFromPercent(c.percent, c.price, c.account, c.symbol, L"USD", c.side, c.instrument),
                  c.want);
    }
    // The estimator must be asked for a single unit, since its answer is used as the divisor.
    EXPECT_EQ(marginQty, 1);
}

// A futures contract costs its root's margin, adjusted by the account's
// setting for the contract; without either there is no cost to divide by.
TEST_F(QtyFromPercent, AFuturesContractCostsItsRootsAdjustedMargin)
{
    AddAccount("FUT", 0x4000, 100000);
    AddAccount("BARE", 0x4000, 100000);
    auto* root = new CSymItem;
    root->Sym = "ES";
    root->Margin = 5000;
    Global.Cache.m_mapSymItems.SetAt(L"ES", root);
    auto* list = new CBaseCache::CPtrList<CRiskItem>;
    auto* setting = new CRiskItem;
    // The adjustment is looked up under the account's name and then by type. Product "*" isn't the
    // root ES, yet the setting applies to it.
    setting->Acct = "FUT";
    setting->Product = "*";
    setting->Type = 'F';
    // A percentage: 5000 x 200% is 10000 per contract, and half of 100000 then pays for 5.
    setting->MarginAdj = 200;
    list->AddTail(setting);
    Global.Cache.m_mapRiskItemLists.SetAt(L"FUT", list);
    struct Case {
        const char* what;
        const wchar_t* account;
        const wchar_t* symbol;
        int want;
    };
    const Case cases[] = {
        {"half of 100000 at 5000 x 200%", L"FUT", L"ESZ6", 5},
        {"a root without a margin record", L"FUT", L"NQZ6", 0},
        {"no setting for the account", L"BARE", L"ESZ6", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The price of 4500 plays no part in the cost, and no OrderMarginEstimator is installed:
        // the margin comes from the cached root and setting alone.
        EXPECT_EQ(Global.CalcQtyFromPercent(50, 4500, c.account, c.symbol, L"USD", 'B', 'F'), c.want);
    }
}

} // namespace

TEST_F(QtyFromPercent, APositionsPercentRoundsByTheOneRoundLotSetting)
{
    struct Case {
        int qty, percent;
        bool roundLots;
        int want;
    };
    // With lots on, 40% of 250 is exactly 100 and still becomes 200, while CalcHalfQty leaves an
    // exact lot as it is. 25% of -1000 is 250 and becomes 300. 50% of 50 stays at 25, as it is
    // below one lot.
    const Case cases[] = {
        {250, 40, true, 200}, {250, 40, false, 100}, {-1000, 25, true, 300}, {50, 50, true, 25}, {-300, 100, false, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.qty) + " " + std::to_string(c.percent) + (c.roundLots ? " lots" : ""));
        // The hot keys' half quantity and the positions' closing orders
        // share the one round-lot setting, RoundUp.
        Global.Settings.RoundUp = c.roundLots;
        // Three entry points must agree, so a change to the rounding in one of them has to reach
        // the others.
        EXPECT_EQ(Global.PercentOfQuantity(c.qty, c.percent), c.want);
        EXPECT_EQ(Global.CalcPercentQty(c.qty, c.percent), c.want);
        EXPECT_EQ(Global.Cache.PositionOrders.PercentOfQuantity(c.qty, c.percent), c.want);
    }
}
