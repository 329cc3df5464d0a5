// The risk item's warning and critical marks: which accounts have them, the
// whole-percentage levels against the view's settings, percent-mode loss
// limits and the minimum balance.
#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Messages/AcctMsgs.h"

#include <gtest/gtest.h>

namespace {

constexpr int BuyingPowerFlag = 0x40000000, MarginFlag = 0x4000, PnlControl = 0x40000, BalanceControl = 0x800000;

TEST(ItemInfoMarks, ExposureIsTheWholePercentageOfBuyingPowerUsed)
{
    struct Case {
        const char* what;
        int flags;
        double used, buyingPower;
        bool warning, critical;
    };
    const Case cases[] = {
        {"below the warning level", BuyingPowerFlag, 7499, 10000, false, false},
        {"at the warning level", BuyingPowerFlag, 7500, 10000, true, false},
        {"94.99% is still 94", BuyingPowerFlag, 9499, 10000, true, false},
        {"at the critical level", BuyingPowerFlag, 9500, 10000, false, true},
        {"over the buying power", MarginFlag, 20000, 10000, false, true},
        {"a level past any int", BuyingPowerFlag, 1e12, 1e-3, false, true},
        {"no buying power: level 0", BuyingPowerFlag, 5000, -1, false, false},
        {"neither flag: no exposure state", 0, 9999, 10000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAcctItem account;
        account.Flags = c.flags;
        CItemInfo item;
        item.Account = &account;
        item.BpUsed = c.used;
        item.BuyingPower = c.buyingPower;
        item.UpdateExposureLevel(CRiskLevels{});
        EXPECT_EQ(item.ExpWarning, c.warning);
        EXPECT_EQ(item.ExpCritical, c.critical);
    }
    // A warning level of 0 marks every account that has an exposure state.
    CAcctItem account;
    account.Flags = BuyingPowerFlag;
    CItemInfo item;
    item.Account = &account;
    item.UpdateExposureLevel(CRiskLevels{0, 1, 75, 95});
    EXPECT_TRUE(item.ExpWarning);
}

TEST(ItemInfoMarks, LossIsTheWholePercentageOfTheMaximumLossInForce)
{
    struct Case {
        const char* what;
        int flags, flags3;
        double maxLoss, maxLossPct, netLiq, totalPl;
        bool warning, critical;
    };
    const Case cases[] = {
        {"a gain", PnlControl, 0, 1000, 0, 0, 500, false, false},
        {"74.9% of the limit", PnlControl, 0, 1000, 0, 0, -749, false, false},
        {"75%", PnlControl, 0, 1000, 0, 0, -750, true, false},
        {"95%", PnlControl, 0, 1000, 0, 0, -950, false, true},
        {"no P/L control", 0, 0, 1000, 0, 0, -950, false, false},
        {"no limit", PnlControl, 0, 0, 0, 0, -950, false, false},
        // -800 of a 20000 net liq is 4%, 80% of the 5% limit.
        {"percent limit", PnlControl, 0x400, 1000, 5, 20000, -800, true, false},
        {"percent limit without a base value", PnlControl, 0x400, 1000, 5, 0, -5, false, true},
        // Limit mode takes the lower of the limit and its lite value.
        {"limit mode's lower limit", PnlControl, 0x4000, 1000, 0, 0, -480, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAcctItem account;
        account.Flags = c.flags;
        account.Flags3 = c.flags3;
        account.MaxLoss = c.maxLoss;
        account.MaxLossLite = 600;
        account.MaxLossPct = c.maxLossPct;
        account.NetLiq = c.netLiq;
        CItemInfo item;
        item.Account = &account;
        item.TotalPl = c.totalPl;
        item.UpdateLossLevel(CRiskLevels{});
        EXPECT_EQ(item.PnlWarning, c.warning);
        EXPECT_EQ(item.PnlCritical, c.critical);
    }
}

TEST(ItemInfoMarks, TheBalanceMarkIsABalanceBelowTheMinimumOfAControlledAccount)
{
    struct Case {
        const char* what;
        int flags;
        double balance;
        bool below;
    };
    const Case cases[] = {
        {"below", BalanceControl, 2500, true},
        {"equal is no breach", BalanceControl, 10000, false},
        {"above", BalanceControl, 12000, false},
        {"no balance control", 0, 2500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAcctItem account;
        account.Flags = c.flags;
        account.MinBal = 10000;
        CItemInfo item;
        item.Account = &account;
        item.Balance = c.balance;
        item.UpdateBalanceMark();
        EXPECT_EQ(item.BelowMinBalance, c.below);
    }
}

TEST(ItemInfoMarks, TheRecalculationSetsTheMarksWithTheCachesLevels)
{
    CBaseCache cache;
    CAcctItem account;
    account.Flags = BuyingPowerFlag | PnlControl | BalanceControl;
    account.MaxLoss = 1000;
    account.MinBal = 10000;
    CItemInfo item;
    item.Account = &account;
    item.BpUsed = 5000;
    item.BuyingPower = 10000;
    item.TotalPl = -500;
    item.Balance = 9000;
    item.RecalcUnrealized(cache, true, false, false, false, true);
    EXPECT_FALSE(item.ExpWarning) << "50% under the default 75";
    EXPECT_FALSE(item.PnlWarning);
    EXPECT_TRUE(item.BelowMinBalance);

    cache.RiskLevels = CRiskLevels{40, 60, 30, 50};
    item.RecalcUnrealized(cache, true, false, false, false, true);
    EXPECT_TRUE(item.ExpWarning);
    EXPECT_TRUE(item.PnlCritical);
}

TEST(ItemInfoRecalc, QuotesAreCompleteOnlyWhenEveryPositionHadAUsableLastPrice)
{
    CBaseCache cache;
    CItemInfo item;
    item.Acct = _T("ACC1");
    item.RecalcUnrealized(cache, false, false, false, false, false);
    EXPECT_TRUE(item.QuotesComplete) << "no positions: nothing missing";

    for (const char* sym : {"IBM", "MSFT"}) {
        auto* position = new CPositionItemEx;
        position->Acct = "ACC1";
        position->Sym = sym;
        position->Instrument = 'E';
        position->Position = 100;
        position->ClosePrice = 9;
        item.Positions.AddTail(position);
        auto* quote = new CQuoteInfo;
        quote->QuoteUsable = true;
        quote->LastPrice = 10;
        cache.m_mapQuoteInfo.SetAt(CBaseCache::MakeSymbolKey(position->Sym, 'E'), quote);
    }
    item.RecalcUnrealized(cache, false, false, false, false, false);
    EXPECT_TRUE(item.QuotesComplete);

    CQuoteInfo* msft = cache.FindQuoteInfo(_T("MSFT"));
    ASSERT_NE(msft, nullptr);
    struct Case {
        const char* what;
        bool usable;
        double last;
    };
    for (const Case& c : {Case{"no last price", true, 0}, Case{"a quote not usable", false, 10}}) {
        SCOPED_TRACE(c.what);
        msft->QuoteUsable = c.usable;
        msft->LastPrice = c.last;
        item.RecalcUnrealized(cache, false, false, false, false, false);
        EXPECT_FALSE(item.QuotesComplete);
        EXPECT_DOUBLE_EQ(item.MarketValue, 1000 + 900) << "the close stands in";
    }
    cache.m_mapQuoteInfo.RemoveKey(_T("MSFT"));
    delete msft;
    item.RecalcUnrealized(cache, false, false, false, false, false);
    EXPECT_FALSE(item.QuotesComplete) << "no quote at all";
}

} // namespace
