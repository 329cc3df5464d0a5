// The risk item: the warning and critical marks against the view's levels,
// and its recalculation over a small book (a long and a short equity, a
// future, an option and a pound-priced stock): P&L, market values, buying
// power by mode, the quote rules that keep a price, and the three loss
// controls with what they ask of the program.
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Bits of the account's Flags. Either of the first two gives an account an exposure state; the
// other two switch on the loss and the minimum balance controls.
constexpr int BuyingPowerFlag = 0x40000000, MarginFlag = 0x4000, PnlControl = 0x40000, BalanceControl = 0x800000;

TEST(ItemInfoMarks, ExposureIsTheWholePercentageOfBuyingPowerUsed)
{
    struct Case {
        const char* what;
        int flags;
        double used, buyingPower;
        bool warning, critical;
    };
    // The level is used over buying power in percent with the fraction cut off: 7499 of 10000 is
    // 74 and stays under the default 75. A critical item is not marked as warning as well. The row
    // with 1e12 over 1e-3 gives a percentage far beyond an int, so the value must be bounded
    // before any conversion.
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
    // The four levels are exposure warning, exposure critical, loss warning and loss critical.
    // With nothing used the exposure level is 0, which already meets a warning level of 0.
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
        // Set for each row but in force only with Flags3 0x4000. There the limit is the lower of
        // 1000 and 600, so a loss of 480 is 80% and a warning; against 1000 it would be 48% and no
        // mark.
        account.MaxLossLite = 600;
        account.MaxLossPct = c.maxLossPct;
        account.NetLiq = c.netLiq;
        CItemInfo item;
        item.Account = &account;
        item.TotalPl = c.totalPl;
        // With the percent limit the loss is first turned into a percentage of NetLiq. When NetLiq
        // is 0 the money amount is compared as it is, so -5 against a limit of 5 is 100% and
        // critical.
        item.UpdateLossLevel(CRiskLevels{});
        EXPECT_EQ(item.PnlWarning, c.warning);
        EXPECT_EQ(item.PnlCritical, c.critical);
    }
}

// A lite account (Flags3 0x4000) is held to the lower of its lite and its
// ordinary limits; any other account to its ordinary ones.
TEST(AccountLimits, ALiteAccountTakesTheLowerOfItsTwoLimits)
{
    struct Case {
        const char* what;
        int flags3;
        double maxLoss, maxLossLite, maxLossPct, maxLossPctLite;
        bool percent;
        double limit;
    };
    // The percentage bit is 0x400 for an ordinary account and 0x2000 for a lite one, and each is
    // ignored in the other mode. A limit of 0 is a number like any other here: a lite amount of 0
    // is the lower one and wins.
    const Case cases[] = {
        {"ordinary: the amount", 0, 1000, 10, 5, 1, false, 1000},
        {"ordinary: the percentage", 0x400, 1000, 10, 5, 1, true, 5},
        {"ordinary: the lite percentage bit does not count", 0x2000, 1000, 10, 5, 1, false, 1000},
        {"lite: the lower amount", 0x4000, 1000, 600, 5, 1, false, 600},
        {"lite: a lite amount of 0 wins", 0x4000, 1000, 0, 5, 1, false, 0},
        {"lite: the ordinary amount when lower", 0x4000, 400, 600, 5, 1, false, 400},
        {"lite: equal amounts", 0x4000, 500, 500, 5, 1, false, 500},
        {"lite: the lower percentage", 0x4000 | 0x2000, 1000, 600, 5, 2, true, 2},
        {"lite: the ordinary percentage bit does not count", 0x4000 | 0x400, 1000, 600, 5, 2, false, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAcctItem account;
        account.Flags3 = c.flags3;
        account.MaxLoss = c.maxLoss;
        account.MaxLossLite = c.maxLossLite;
        account.MaxLossPct = c.maxLossPct;
        account.MaxLossPctLite = c.maxLossPctLite;
        // The two calls belong together: the first tells whether the number from the second is a
        // percentage or an amount of money.
        EXPECT_EQ(IsAccountMaxLossPct(account), c.percent);
        EXPECT_DOUBLE_EQ(GetAccountMaxLoss(account), c.limit);
    }

    CAcctItem account;
    account.DayBuyPower = 50000;
    account.DayBuyPowerLite = 20000;
    account.NightBuyPower = 10000;
    account.NightBuyPowerLite = 30000;
    EXPECT_DOUBLE_EQ(GetAccountDayBuyingPower(account), 50000);
    EXPECT_DOUBLE_EQ(GetAccountNightBuyingPower(account), 10000);
    // With the bit set, day takes the lower 20000 and night keeps its ordinary 10000, because the
    // lite 30000 is higher. The lite value is not simply put in place of the other.
    account.Flags3 = 0x4000;
    EXPECT_DOUBLE_EQ(GetAccountDayBuyingPower(account), 20000);
    EXPECT_DOUBLE_EQ(GetAccountNightBuyingPower(account), 10000);
}

// The comparison is strict, so a balance equal to MinBal does not set the mark, and without the
// control bit a low balance is ignored.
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
    cache.m_cPositionListState[1] = true;
    auto* account = new CAcctItem;
    account->Acct = "A1";
    account->Flags = BuyingPowerFlag | PnlControl | BalanceControl | 0x80000;
    account->DayBuyPower = 10000;
    account->MaxLoss = 1000;
    account->MinBal = 10000;
    cache.m_mapAccounts.SetAt(L"A1", account);
    // A long bought today for 5000 and now worth 4500: 50% of the buying
    // power used, a loss of 500 of the 1000 allowed, a balance of -500.
    auto* quote = new CQuoteInfo;
    quote->Sym = "IBM";
    quote->LastPrice = 45;
    quote->BidPrice = 44.9;
    quote->AskPrice = 45.1;
    quote->ClosePrice = 50;
    quote->QuoteUsable = true;
    cache.m_mapQuoteInfo.SetAt(L"IBM", quote);
    CPositionItem record;
    record.Acct = "A1";
    record.Sym = "IBM";
    record.SharesBot = 100;
    record.DollarsBot = 5000;
    // Money paid counts as negative in the cost fields, while DollarsBot holds the same amount as
    // a positive figure.
    record.PositionCost = -5000;
    record.DayPositionCost = -5000;
    CItemInfo item;
    item.Acct = L"A1";
    item.Account = account;
    item.Positions.AddTail(new CPositionItemEx(record));
    // The recalculation derives the figures and then sets all three marks from the levels held by
    // the cache. New levels therefore show on the item only after another run, as below.
    item.RecalcUnrealized(cache, true, false, false, false, true);
    EXPECT_FALSE(item.ExpWarning) << "50% under the default 75";
    EXPECT_FALSE(item.PnlWarning);
    EXPECT_TRUE(item.BelowMinBalance);

    // Both percentages are 50. Between 40 and 60 this makes exposure a warning, and at the loss
    // critical level of 50 the loss is critical.
    cache.RiskLevels = CRiskLevels{40, 60, 30, 50};
    item.RecalcUnrealized(cache, true, false, false, false, true);
    EXPECT_TRUE(item.ExpWarning);
    EXPECT_TRUE(item.PnlCritical);
}

// Half a cent, so two figures pass when they agree to the cent despite the rounding of binary
// fractions.
constexpr double Cent = 0.005;
constexpr int LmpControl = 0x80000; // Flags2

TEST(ItemInfoRecalc, QuotesAreCompleteOnlyWhenEveryPositionHadAUsableLastPrice)
{
    CBaseCache cache;
    auto* account = new CAcctItem;
    account->Acct = "ACC1";
    cache.m_mapAccounts.SetAt(L"ACC1", account);
    CItemInfo item;
    item.Acct = _T("ACC1");
    item.RecalcUnrealized(cache, true, false, false, false, false);
    EXPECT_TRUE(item.QuotesComplete) << "no positions: nothing missing";

    for (const char* sym : {"IBM", "MSFT"}) {
        auto* position = new CPositionItemEx;
        position->Acct = "ACC1";
        position->Sym = sym;
        position->Instrument = 'E';
        position->Position = 100;
        position->ClosePrice = 9;
        position->PositionCost = position->NativePositionCost = -900;
        // The pointer is shared with the item's list, and the loop below runs on these same
        // positions, changing only the quote of one of them.
        item.Positions.AddTail(position);
        auto* quote = new CQuoteInfo;
        quote->QuoteUsable = true;
        quote->LastPrice = 10;
        cache.m_mapQuoteInfo.SetAt(CBaseCache::MakeSymbolKey(position->Sym, 'E'), quote);
    }
    item.RecalcUnrealized(cache, true, false, false, false, false);
    EXPECT_TRUE(item.QuotesComplete);

    CQuoteInfo* msft = cache.FindQuoteInfo(_T("MSFT"));
    ASSERT_NE(msft, nullptr);
    struct Case {
        const char* what;
        bool usable;
        double last;
    };
    // Either defect alone is enough: a usable quote with no last price, or a good price on a quote
    // not marked usable.
    for (const Case& c : {Case{"no last price", true, 0}, Case{"a quote not usable", false, 10}}) {
        SCOPED_TRACE(c.what);
        msft->QuoteUsable = c.usable;
        msft->LastPrice = c.last;
        item.RecalcUnrealized(cache, true, false, false, false, false);
        EXPECT_FALSE(item.QuotesComplete);
        EXPECT_DOUBLE_EQ(item.NetMarketValue, 900 + 900) << "valued at cost all the same";
    }
    // The map holds plain pointers, so the key goes before the object is deleted; otherwise the
    // recalculation would find a dead quote.
    cache.m_mapQuoteInfo.RemoveKey(_T("MSFT"));
    delete msft;
    item.RecalcUnrealized(cache, true, false, false, false, false);
    EXPECT_FALSE(item.QuotesComplete) << "no quote at all";
}

// An account with its item and a cache whose outside calls are replaced by recorders. Tests add
// quotes and positions, run Recalc and read either the figures on the item or the texts in Events.
class RiskBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Marks the position records as received. Without it the loss controls log "missing
        // position records" and do not act.
        Cache.m_cPositionListState[1] = true;
        Cache.LogLine = [this](const CString& line) { Log.push_back(line); };
        // Maps any symbol that begins with ES to one root, so ESZ5 and ESH6 share the point value
        // of 50 below and can be netted against each other.
        Cache.FuturesRoot = [](const CString& symbol, CString& root) {
            if (symbol.Left(2) != L"ES")
                return false;
            root = L"ES";
            return true;
        };
        auto es = std::make_unique<CSymItem>();
        es->Sym = "ES";
        es->PointValue = 50;
        Cache.FuturesRoots[L"ES"] = std::move(es);
        // Settings and Day are read at the time of the call, so a test can change either between
        // two runs without setting the callback again.
        Cache.Risk.UnrealSettings = [this] { return Settings; };
        Cache.Risk.DaySession = [this] { return Day; };
        Cache.Risk.ShowExecutionReport = [this](const CString& caption, const CString& text) {
            Events.push_back(L"alert " + caption);
            AlertText = text;
        };
        // The kind tells which control acted: 0 maximum loss, 1 minimum balance, 2 loss from
        // maximum profit. The tier is above 0 only for the last, so "action 2/1" is its first
        // tier.
        Cache.Risk.CheckAccountLossLimits = [this](CItemInfo&, CAcctItem&, int kind, int tier) {
            CString e;
            e.Format(L"action %d/%d", kind, tier);
            Events.push_back(e);
        };
        Cache.Risk.ChangeAccountStatus = [this](CItemInfo&, CAcctItem&, int status, const CString& reason) {
            CString e;
            e.Format(L"status %d %s", status, reason.GetString());
            Events.push_back(e);
        };
        Cache.Risk.ClearPnlEnableFlag = [this](CItemInfo&, CAcctItem&, const CString& reason) {
            Events.push_back(L"clear " + reason);
        };
        Account = new CAcctItem;
        Account->Acct = "A1";
        Account->NetLiq = 100000;
        Account->Equity = 90000;
        Account->Flags = BuyingPowerFlag;
        Account->DayBuyPower = 50000;
        Account->NightBuyPower = 25000;
        Cache.m_mapAccounts.SetAt(L"A1", Account);
        Item = new CItemInfo;
        Item->Acct = L"A1";
        Item->Account = Account;
        Cache.m_mapItemInfo.SetAt(L"A1", Item);
    }

    // Returns the stored quote itself, so a caller can still set the multiplier, currency or delta
    // after it was filed, and the next recalculation sees the change.
    CQuoteInfo& Quote(const char* symbol, char instrument, double last, double bid, double ask, double close)
    {
        auto* quote = new CQuoteInfo;
        quote->Sym = symbol;
        quote->Instrument = instrument;
        quote->LastPrice = last;
        quote->BidPrice = bid;
        quote->AskPrice = ask;
        quote->Mid = (bid + ask) / 2;
        quote->ClosePrice = close;
        quote->Multiplier = 1;
        quote->QuoteUsable = true;
        Cache.m_mapQuoteInfo.SetAt(CBaseCache::MakeSymbolKey(CString(symbol), instrument), quote);
        return *quote;
    }
    // Costs and dollars are per unit, before multiplier and currency rate, with money paid
    // negative and money received positive in the two cost fields. Two ES contracts from 4000 are
    // therefore -8000.
    CPositionItemEx& Position(const char* symbol, char instrument, int opening, int bought, int sold, double cost,
                              double dayCost, double dollarsBot, double dollarsSld, double real = 0)
    {
        CPositionItem record;
        record.Acct = "A1";
        record.Sym = symbol;
        record.Instrument = instrument;
        record.OpeningPosition = opening;
        record.SharesBot = bought;
        record.SharesSld = sold;
        // Sales count as short when they exceed what was held and bought. MSFT with 0 + 0 < 100
        // has 100 short; a position with 100 bought and 100 sold has none.
        record.SharesSldShort = opening + bought < sold ? sold : 0;
        record.PositionCost = cost;
        record.DayPositionCost = dayCost;
        record.DollarsBot = dollarsBot;
        record.DollarsSld = dollarsSld;
        record.Real = real;
        auto* position = new CPositionItemEx(record);
        Item->Positions.AddTail(position);
        return *position;
    }
    // The book: IBM 100 held from a 50 close plus 100 bought today at 52
    // (150 realized earlier), MSFT 100 sold short today at 30, two ES
    // contracts held from 4000, two IBM calls bought today at 3.00, and 100
    // VOD.L held from 2.10 GBP bought at 2.00 (10 GBP realized).
    void MakeBook()
    {
        CQuoteInfo& ibm = Quote("IBM", 'E', 55, 54.9, 55.1, 50);
        // The letter and the text differ on purpose. The test of the quote rules files a trading
        // status under each to see which one is looked up.
        ibm.ListingExch = 'N';
        ibm.ListingExchText = "NYSE";
        Quote("MSFT", 'E', 28, 27.9, 28.1, 29);
        Quote("ESZ5", 'F', 4010, 4009.75, 4010.25, 4000).Multiplier = 50;
        // The last of 3.3 is below the bid of 3.4. The expected figures use the mid of 3.50, so
        // they would not fit if the option were valued at its last.
        CQuoteInfo& call = Quote("IBM C50", 'O', 3.3, 3.4, 3.6, 3.0);
        call.Multiplier = 100;
        call.Delta = 0.6;
        // Names the underlying: the calls' delta is multiplied by the IBM price of 55 in the
        // expected underlying risk.
        call.Text2 = "IBM";
        Quote("VOD.L", 'E', 2.2, 2.19, 2.21, 2.1).Currency = "GBP";
        Quote("GBP/USD", 'E', 1.25, 1.2499, 1.2501, 1.25);
        // The cost is 100 at the 50 close plus 100 at 52, so -5000 - 5200. Only the second part is
        // today's, hence a day cost of -5200.
        Position("IBM", 'E', 100, 100, 0, -10200, -5200, 5200, 0, 150);
        Position("MSFT", 'E', 0, 0, 100, 3000, 3000, 0, 3000);
        Position("ESZ5", 'F', 2, 0, 0, -8000, 0, 0, 0);
        Position("IBM C50", 'O', 0, 2, 0, -6, -6, 6, 0);
        Position("VOD.L", 'E', 100, 0, 0, -200, 0, 0, 0, 10);
    }
    void Recalc() { Item->RecalcUnrealized(Cache, true, false, false, false, false); }
    // Counts whole lines that equal the text, so a message with another symbol or account is not
    // counted.
    int CountLog(const wchar_t* text) const
    {
        int n = 0;
        for (const CString& line : Log)
            n += line == text ? 1 : 0;
        return n;
    }

    CBaseCache Cache;
    CAcctItem* Account = nullptr;
    CItemInfo* Item = nullptr;
    CUnrealSettings Settings;
    bool Day = true;
    std::vector<CString> Log;
    std::vector<CString> Events;
    CString AlertText;
};

TEST_F(RiskBook, TheBookAddsUpToTheCent)
{
    MakeBook();
    Recalc();
    const CItemInfo& i = *Item;
    EXPECT_TRUE(i.QuotesComplete);
    // Realized: 150 + 10 GBP at 1.25.
    EXPECT_NEAR(i.RealPl, 162.50, Cent);
    // Unrealized: IBM 200x55-10200, MSFT -100x28+3000, ES 2x4010x50-400000,
    // the calls 2x3.50(mid)x100-600, VOD 100x2.20x1.25-250.
    EXPECT_NEAR(i.UnrealPl, 800 + 200 + 1000 + 100 + 25, Cent);
    // Daily: as unrealized, but VOD from its 2.10 close: 10 GBP.
    EXPECT_NEAR(i.DailyPl, 800 + 200 + 1000 + 100 + 12.50, Cent);
    // Realized 162.50 plus unrealized 2125. The balance below is NetLiq plus this total.
    EXPECT_NEAR(i.TotalPl, 2287.50, Cent);
    // Equities at cost, the calls at 3.00 x 100, the future not in an
    // equity account's market value.
    EXPECT_NEAR(i.LongMarketValue, 10200 + 600 + 250, Cent);
    EXPECT_NEAR(i.ShortMarketValue, 3000, Cent);
    // Gross adds long 11050 and short 3000, net subtracts them.
    EXPECT_NEAR(i.GrossMarketValue, 14050, Cent);
    EXPECT_NEAR(i.NetMarketValue, 8050, Cent);
    EXPECT_NEAR(i.Balance, 102287.50, Cent);
    // Equity moves by the daily P&L of 2112.50, not by the unrealized 2125; the two differ by the
    // 12.50 VOD.L gained before its last close.
    EXPECT_NEAR(i.CurrentEquity, 90000 + 2112.50, Cent);
    EXPECT_EQ(i.NetPosition, 200 - 100 + 2 + 2 + 100);
    EXPECT_EQ(i.TotalAbsPosition, 200 + 100 + 2 + 2 + 100);
    // Long contracts count as units next to shares: 200 IBM, 2 ES, 2 calls and 100 VOD.L.
    EXPECT_EQ(i.LongShares, 304);
    EXPECT_EQ(i.ShortShares, 100);
    // Only what was traded today: 100 IBM bought, 100 MSFT sold and 2 calls bought.
    EXPECT_EQ(i.TotalQty, 100 + 100 + 2);
    // Units times delta (1 for a stock): 200 - 100 + 100 x 1.25 for the
    // stocks, 2 x 100 x 0.6 for the calls; each on its underlying's price.
    EXPECT_NEAR(i.PosDelta, 200 - 100 + 125 + 120, Cent);
    EXPECT_NEAR(i.UnderlyingRisk, 200 * 55 - 100 * 28 + 125 * 2.2 + 120 * 55, Cent);
    // Buying power used: the day costs (5200, 3000, 600) and the future's
    // value (2 x 50).
    EXPECT_NEAR(i.BpUsed, 8900, Cent);
    EXPECT_NEAR(i.BuyingPower, 50000, Cent);
    // 50000 less the 8900 used, and the usage is 8900 / 50000.
    EXPECT_NEAR(i.Available, 41100, Cent);
    EXPECT_NEAR(i.BpUsage, 0.178, 1e-9);
    EXPECT_NEAR(i.MaxBpUsed, 8900, Cent);
}

TEST_F(RiskBook, EachPositionIsValuedAtItsPriceInTheAccountCurrency)
{
    MakeBook();
    Recalc();
    // Position x price x multiplier x rate, whatever the cost: IBM 200 x 55,
    // MSFT -100 x 28, ES 2 x 4010 x 50, the calls 2 x 3.50 x 100 and VOD
    // 100 x 2.20 x 1.25.
    const double expected[] = {11000, -2800, 401000, 700, 275};
    int i = 0;
    for (POSITION at = Item->Positions.GetHeadPosition(); at != nullptr; ++i) {
        const CPositionItemEx* p = Item->Positions.GetNext(at);
        // Stops before an extra position could read past the table, and the check after the loop
        // catches a missing one. The order of the table is the order in which MakeBook appends.
        ASSERT_LT(i, 5);
        EXPECT_NEAR(p->PositionValue, expected[i], Cent) << "position " << i;
    }
    EXPECT_EQ(i, 5);
    EXPECT_NEAR(Item->Positions.GetHead()->MarketValue, 10200, Cent) << "the cost stays the market value";
}

TEST_F(RiskBook, AFuturesAccountNetsItsContractsByRoot)
{
    Account->Instrument = 'F';
    Account->Flags = MarginFlag | 0x20000;
    Account->ExposureLmt = 20000;
    Quote("ESZ5", 'F', 4010, 4009.75, 4010.25, 4000).Multiplier = 50;
    Quote("ESH6", 'F', 4050, 4049.75, 4050.25, 4040).Multiplier = 50;
    Position("ESZ5", 'F', 3, 0, 0, -12000, 0, 0, 0);
    Position("ESH6", 'F', -1, 0, 0, 4040, 0, 0, 0);
    Recalc();
    // The market value uses the net of the root, 3 - 1 = 2 contracts at 50 each. Buying power used
    // further down counts the contracts gross, 3 + 1 = 4.
    EXPECT_NEAR(Item->LongMarketValue, 2 * 50, Cent) << "3 long and 1 short of one root";
    EXPECT_NEAR(Item->ShortMarketValue, 0, Cent);
    // 3 x 10 x 50 and -1 x 10 x 50.
    EXPECT_NEAR(Item->UnrealPl, 1500 - 500, Cent);
    // The exposure limit plus the unrealized 1000. Flags 0x20000 brings the unrealized P&L into
    // the buying power.
    EXPECT_NEAR(Item->DayBuyingPower, 20000 + 1000, Cent);
    EXPECT_NEAR(Item->BpUsed, 4 * 50, Cent);
}

TEST_F(RiskBook, BuyingPowerByMode)
{
    MakeBook();
    struct Case {
        const char* what;
        int flags, flags3, flags4;
        double dayMulti;
        bool day;
        double buyingPower, available;
    };
    // Flags 0x10000 adds the realized and 0x20000 the unrealized P&L. With both and a multiplier
    // of 2 the power is 50000 + 2 x 2287.50 = 54575; Flags4 0x80 leaves the unrealized gain out,
    // so 50000 + 2 x 162.50 = 50325. Available is that less 8900, or less 100 in the equity-based
    // row.
    const Case cases[] = {
        {"day buying power", BuyingPowerFlag, 0, 0, 0, true, 50000, 41100},
        {"night buying power", BuyingPowerFlag, 0, 0, 0, false, 25000, 16100},
        // Realized and unrealized, twice over: 2 x 2287.50.
        {"P&L times the day multiplier", BuyingPowerFlag | 0x30000, 0, 0, 2, true, 54575, 45675},
        {"an unrealized gain left out", BuyingPowerFlag | 0x30000, 0, 0x80, 2, true, 50325, 41425},
        // The base value 100000 plus realized; used is the margin
        // requirement of each position (none set here) and the future's 100.
        {"equity-based", MarginFlag | 0x10000, 0, 0, 0, true, 100162.50, 100062.50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Account->Flags = c.flags;
        Account->Flags3 = c.flags3;
        Account->Flags4 = c.flags4;
        Account->DayMulti = c.dayMulti;
        Day = c.day;
        Recalc();
        EXPECT_NEAR(Item->BuyingPower, c.buyingPower, Cent);
        EXPECT_NEAR(Item->Available, c.available, Cent);
    }
    // Neither mode: nothing computed.
    Account->Flags = 0;
    Recalc();
    // -1 marks a figure that was not computed, which a reader must tell apart from an account with
    // 0 left.
    EXPECT_EQ(Item->Available, -1);
    EXPECT_EQ(Item->BpUsage, 0);
}

TEST_F(RiskBook, QuoteRulesKeepAPriceOrMarkTheItemIncomplete)
{
    MakeBook();
    Recalc();
    CQuoteInfo* ibm = Cache.FindQuoteInfo(L"IBM");
    ASSERT_NE(ibm, nullptr);

    // A last outside bid and ask keeps the old mark with NoOutsideLast.
    ibm->LastPrice = 56;
    Settings.NoOutsideLast = true;
    Recalc();
    EXPECT_NEAR(Item->UnrealPl, 2125, Cent);
    Settings.NoOutsideLast = false;
    Recalc();
    EXPECT_NEAR(Item->UnrealPl, 2125 + 200, Cent) << "200 shares one dollar higher";

    // A halted symbol is valued at its mark, never at the bid the setting
    // would compute. Bid and ask: IBM -220, MSFT -10, ES -25, VOD -1.25.
    Settings.UnrealPrice = 1;
    Recalc();
    EXPECT_NEAR(Item->UnrealPl, 2325 - 256.25, Cent);
    // The status record is filed under the quote's record exchange (its
    // listing exchange text), not its one-letter code.
    Cache.GetRecordExchange = [](const CQuoteInfo& quote) { return CString(quote.ListingExchText); };
    Cache.MdxRecord(L"IBM", L"N").TradingStatus = 1;
    Recalc();
    EXPECT_NEAR(Item->UnrealPl, 2325 - 256.25, Cent) << "a record under the letter is another market's";
    Cache.MdxRecord(L"IBM", L"NYSE").TradingStatus = 1;
    Recalc();
    // Of the 256.25 only IBM's 220 comes back, since the halt concerns that one symbol.
    EXPECT_NEAR(Item->UnrealPl, 2325 - 36.25, Cent) << "IBM halted at its 56 mark";
    EXPECT_TRUE(Item->QuotesComplete);

    // A quote that went missing: the previous price stays, the item is
    // incomplete and the log says which.
    CQuoteInfo* msft = Cache.FindQuoteInfo(L"MSFT");
    Cache.m_mapQuoteInfo.RemoveKey(L"MSFT");
    delete msft;
    // Clears the lines of the earlier runs so that the count below belongs to the next one.
    Log.clear();
    Recalc();
    EXPECT_FALSE(Item->QuotesComplete);
    EXPECT_EQ(CountLog(L"Missing quote for Unreal (MSFT,A1)"), 1);
    EXPECT_NEAR(Item->UnrealPl, 2325 - 36.25, Cent) << "MSFT still at its 28.10 ask";
}

TEST_F(RiskBook, AMissingRateIsAskedForOnceAndCountsAsAMissingQuote)
{
    MakeBook();
    CQuoteInfo* pair = Cache.FindQuoteInfo(L"GBP/USD");
    Cache.m_mapQuoteInfo.RemoveKey(L"GBP/USD");
    delete pair;
    std::vector<std::string> asked;
    Cache.RequestMainQuotes = [&](CQuoteRqstMsg& request) {
        for (const CStringA& s : request.Syms)
            asked.emplace_back(s.GetString());
    };
    // Two runs with the rate missing. The log gets its line in both, but the quote is requested
    // only in the first, so a rate that stays away does not cause a request on each recalculation.
    Recalc();
    Recalc();
    EXPECT_FALSE(Item->QuotesComplete);
    EXPECT_EQ(asked, std::vector<std::string>{"GBP/USD@*"});
    EXPECT_EQ(CountLog(L"Missing quote for Unreal (GBP/USD,A1)"), 2);
}

TEST_F(RiskBook, ExposureMarksAtTheViewsLevels)
{
    MakeBook();
    struct Case {
        double dayBuyingPower;
        bool warning, critical;
    };
    // 8900 used.
    const Case cases[] = {{11867, false, false}, {11866, true, false}, {9369, true, false}, {9368, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayBuyingPower);
        Account->DayBuyPower = c.dayBuyingPower;
        Recalc();
        EXPECT_EQ(Item->ExpWarning, c.warning);
        EXPECT_EQ(Item->ExpCritical, c.critical);
    }
}

// One flat position with only realized P&L, priced so that the figures are
// complete.
class LossControls : public RiskBook {
protected:
    void SetUp() override
    {
        // Must come first, since it creates the Account and Item that the lines below fill in.
        RiskBook::SetUp();
        Account->Flags = PnlControl;
        Account->MaxLoss = 1000;
        Account->MaxLossAction = 'D';
        Quote("IBM", 'E', 10, 9.99, 10.01, 10);
        // 100 bought and 100 sold leave no shares, so price changes add nothing and the total P&L
        // is just what Realized sets.
        Flat = &Position("IBM", 'E', 0, 100, 100, 0, 0, 1000, 0, 0);
    }
    void Realized(double value)
    {
        Flat->NativeReal = value;
        // Cleared before the run, so a test that compares Events sees what this one recalculation
        // asked for and nothing older.
        Events.clear();
        Recalc();
    }
    CPositionItemEx* Flat = nullptr;
};

TEST_F(LossControls, MaxLossActsOnlyPastTheLimit)
{
    struct Case {
        const char* what;
        double real;
        int status;
        char action;
        std::vector<CString> events;
        bool critical;
    };
    // The mark and the action have different limits. A loss of exactly 1000 is 100% and critical,
    // but the control acts only beyond it. Status 1 or 2 keeps it from asking again, and action
    // 'N' does not ask at any loss.
    const Case cases[] = {
        {"equal to the maximum", -1000, 0, 'D', {}, true},
        {"a cent more", -1000.01, 0, 'D', {L"action 0/0"}, true},
        {"disabled: marks only", -1000.01, 1, 'D', {}, true},
        {"already close only", -1000.01, 2, 'C', {}, true},
        {"do nothing", -5000, 0, 'N', {}, true},
        {"within", -500, 0, 'D', {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Account->AcctStatus = c.status;
        Account->MaxLossAction = c.action;
        Realized(c.real);
        EXPECT_EQ(Events, c.events);
        EXPECT_EQ(Item->PnlCritical, c.critical);
    }
    // In percent of the base value: -1.5% of 100000 against 1%.
    Account->Flags3 = 0x400;
    Account->MaxLossPct = 1;
    Account->AcctStatus = 0;
    Account->MaxLossAction = 'D';
    Realized(-1500);
    EXPECT_EQ(Events, std::vector<CString>{L"action 0/0"});
    // Without a base value the money loss meets the percent limit as it is.
    Account->NetLiq = 0;
    Realized(-0.5);
    EXPECT_TRUE(Events.empty());
    Realized(-1.5);
    EXPECT_EQ(Events, std::vector<CString>{L"action 0/0"});
}

TEST_F(LossControls, AMessageShowsOncePerReset)
{
    Account->MaxLossAction = 'M';
    Realized(-2000);
    EXPECT_EQ(Events, std::vector<CString>{L"alert Maximum Loss Exceeded"});
    EXPECT_EQ(AlertText,
              L"The maximimum loss for account A1 has been exceeded.\n\nCurrent value: $-2000.00\n\n");
    // The same loss again stays silent because the item remembers that the message was shown.
    // Reset clears that memory.
    Realized(-2000);
    EXPECT_TRUE(Events.empty());
    Item->Reset();
    // The position goes back on the item's list after the reset, so that the next run has the loss
    // to find.
    Item->Positions.AddTail(Flat);
    Realized(-2000);
    EXPECT_EQ(Events, std::vector<CString>{L"alert Maximum Loss Exceeded"});
}

TEST_F(LossControls, MinBalanceAndLossFromMaxProfitClearTheMarkOfAnAccountAlreadyInTheStatus)
{
    Account->Flags = BalanceControl;
    Account->MinBal = 99500;
    Account->MinBalAction = 'C';
    Account->AcctStatus = 2;
    // The balance is 100000 - 600 = 99400, under 99500. The account already has status 2, which
    // action 'C' would give it, so the control asks for the enable flag to be cleared instead of
    // acting. The maximum loss control does nothing in that position.
    Realized(-600);
    EXPECT_EQ(Events, std::vector<CString>{L"clear Min Balance"});
    EXPECT_TRUE(Item->BelowMinBalance);
    Account->AcctStatus = 0;
    Realized(-600);
    EXPECT_EQ(Events, std::vector<CString>{L"action 1/0"});
    Realized(-500);
    EXPECT_TRUE(Events.empty()) << "a balance equal to the minimum";

    Account->Flags = 0;
    Account->Flags2 = LmpControl;
    Account->LmpThreshold = 1000;
    Account->LmpPercent = 20;
    Account->LmpAction = 'C';
    Account->AcctStatus = 2;
    // A peak of 2000 is above the threshold of 1000, and 1500 now is 25% below it, more than the
    // 20 allowed.
    Item->MaxRealPl = 2000;
    Realized(1500);
    EXPECT_EQ(Events, std::vector<CString>{L"clear Loss From Max Profit"});
}

TEST_F(LossControls, TheTierOfAPeakAtItsThresholdIsTheLowerOne)
{
    Account->Flags = 0;
    Account->Flags2 = LmpControl;
    Account->Flags4 = 0x4000;
    Account->LmpThreshold = 1000;
    Account->LmpPercent = 50;
    Account->LmpAction = 'D';
    Account->LmpThreshold2 = 2000;
    Account->LmpPercent2 = 20;
    Account->LmpAction2 = 'D';
    struct Case {
        const char* what;
        double peak, real;
        std::vector<CString> events;
    };
    // A tier applies only when the peak is above its threshold, and a breach needs a fall greater
    // than its percentage. From 2001 to 1500.75 is 25%, past the 20% of tier 2; from 2500 to 2000
    // is exactly 20% and passes; from 1500 to 700 is 53%, past the 50% of tier 1.
    const Case cases[] = {
        {"at the second threshold: tier 1, 25% within 50%", 2000, 1500, {}},
        {"above it: tier 2, 25% past 20%", 2001, 1500.75, {L"action 2/2"}},
        {"exactly the percent is no breach", 2500, 2000, {}},
        {"tier 1 past its percent", 1500, 700, {L"action 2/1"}},
        {"no peak above 0", 0, -300, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Item->MaxRealPl = c.peak;
        Realized(c.real);
        EXPECT_EQ(Events, c.events);
    }
    // A peak equal to the first threshold is in no tier, the same strict rule as at the second.
    EXPECT_EQ(GetLmpTier(*Account, 1000).Tier, 0);
}

TEST_F(LossControls, MaxLossReenablesOnlyFromCloseOnlyWithBothBits)
{
    struct Case {
        const char* what;
        int status, flags3, flags4;
        double real;
        bool reenabled;
    };
    // Re-enabling needs status 2, both bits of 0x3000 in Flags4, no limit mode, and a loss no
    // greater than MaxLossEnable. Between 500 and the maximum of 1000 the account stays as it is,
    // so it does not switch back and forth around one limit.
    const Case cases[] = {
        {"back within the re-enable loss", 2, 0, 0x3000, -400, true},
        {"at the re-enable loss", 2, 0, 0x3000, -500, true},
        {"still beyond it", 2, 0, 0x3000, -600, false},
        {"one bit only", 2, 0, 0x2000, -400, false},
        {"limit mode", 2, 0x4000, 0x3000, -400, false},
        {"not close only", 0, 0, 0x3000, -400, false},
    };
    Account->MaxLossEnable = 500;
    // Equal to MaxLoss, so the limit mode row is also held to 1000 and its loss of 400 is within
    // the limit. Its empty event list then comes from the mode alone.
    Account->MaxLossLite = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Account->AcctStatus = c.status;
        Account->Flags3 = c.flags3;
        Account->Flags4 = c.flags4;
        Realized(c.real);
        EXPECT_EQ(Events, c.reenabled ? std::vector<CString>{L"status 0 Max Loss Re-enable"} : std::vector<CString>{});
    }
}

TEST_F(LossControls, ControlsThatCannotTrustTheirFiguresLogWhyEveryRunAndNeverAct)
{
    Account->Flags = PnlControl | BalanceControl;
    Account->Flags2 = LmpControl;
    // Far above any balance this test reaches, so both the loss and the balance would call for an
    // action if the controls ran.
    Account->MinBal = 200000;
    Account->MinBalAction = 'D';
    Cache.NoQuote = true;
    // Two runs show that the reason is logged each time; it has no once-only rule like the message
    // of action 'M'.
    for (int run = 0; run < 2; ++run)
        Realized(-5000);
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(CountLog(L"Max Loss check cancelled(A1): command line"), 2);
    EXPECT_EQ(CountLog(L"Min Balance check cancelled(A1): command line"), 2);
    EXPECT_EQ(CountLog(L"Loss from Max Profit check cancelled(A1): command line"), 2);
    EXPECT_TRUE(Item->PnlCritical) << "the marks are still computed";
    EXPECT_TRUE(Item->BelowMinBalance);

    // Quotes are allowed again but the position records count as missing, which blocks the control
    // for a different reason and gives a different log line.
    Cache.NoQuote = false;
    Cache.m_cPositionListState[1] = false;
    Log.clear();
    Realized(-5000);
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(CountLog(L"Max Loss check cancelled(A1): missing position records"), 1);
}

} // namespace
