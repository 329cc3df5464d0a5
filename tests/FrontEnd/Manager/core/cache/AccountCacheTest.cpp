// The cache's accounts and their risk data, the list requests of the data
// load, the maximum values reported back and the whole-cache passes.
#include "CacheTestSupport.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Gives every test a new cache whose link to the server is a recording function. What the cache
// tries to send ends up in sent, the tracking texts of account maintenance messages in tracking,
// and online decides whether the cache is told that the message went out.
class AccountCache : public cachetest::WorkingFolder {
protected:
    void SetUp() override
    {
        WorkingFolder::SetUp();
        cache = std::make_unique<CBaseCache>();
        // An attempt is recorded before the result is returned, so a message refused while offline
        // counts in sent as well. The tracking text is copied, since the message belongs to the
        // caller.
        cache->SendToServer = [this](CBaseMsg& msg) {
            sent.push_back(msg.MsgType);
            if (auto* maint = dynamic_cast<CAcctMaintRqstMsg*>(&msg))
                tracking.push_back(maint->Tracking.GetString());
            return online;
        };
    }
    void TearDown() override
    {
        // The cache is destroyed first, while the working folder is still set up.
        cache.reset();
        WorkingFolder::TearDown();
    }
    // Like the builders below, returns a heap object that the test hands to a message list or a
    // cache map and doesn't delete itself.
    static CAcctItem* Account(const char* acct, int seqNo = 0)
    {
        auto* item = new CAcctItem;
        item->Acct = acct;
        item->SeqNo = seqNo;
        return item;
    }
    // The quantity limit doubles as a label: the lookups tell by it which setting was found.
    static CRiskItem* Setting(const char* product, char type, int qtyLmt)
    {
        auto* item = new CRiskItem;
        item->Product = product;
        item->Type = type;
        item->QtyLmt = qtyLmt;
        return item;
    }
    static CMarginTierItem* Tier(char side, double floor)
    {
        auto* tier = new CMarginTierItem;
        tier->Instrument = 'E';
        tier->Side = side;
        tier->FloorPrice = floor;
        return tier;
    }

    std::unique_ptr<CBaseCache> cache;
    std::vector<int> sent;
    std::vector<std::string> tracking;
    bool online = true;
};

TEST_F(AccountCache, AccountsAndRiskItemsFiledTwiceAreUpdatedInPlace)
{
    CAcctRplyMsg chunk;
    chunk.AcctItems.Add(Account("A1", 1));
    chunk.AcctItems.Add(Account("A2", 2));
    // The return value is the last account of the chunk, and an empty chunk gives an empty text.
    EXPECT_EQ(cache->LoadAccounts(chunk), L"A2");
    // Runs after LoadAccounts because each risk item is linked to its stored account, as the check
    // on item->Account shows.
    cache->CreateAccountRiskItems(chunk);
    CAcctItem* a1 = cache->FindAccount(L"A1");
    CItemInfo* item = nullptr;
    ASSERT_TRUE(cache->m_mapItemInfo.Lookup(L"A1", item));
    EXPECT_EQ(item->Account, a1);
    // Queues the bare pointer, so replacing the item on the second load would leave the queue
    // pointing at a dead object.
    cache->m_listMaxValuesPending.AddTail(item);

    CAcctRplyMsg again;
    CAcctItem* changed = Account("A1", 9);
    changed->Flags3 = 0x8000;
    again.AcctItems.Add(changed);
    cache->LoadAccounts(again);
    cache->CreateAccountRiskItems(again);
    // The address is unchanged while SeqNo goes from 1 to 9: the new data is copied into the
    // stored account, and pointers held elsewhere stay valid.
    EXPECT_EQ(cache->FindAccount(L"A1"), a1);
    EXPECT_EQ(a1->SeqNo, 9);
    CItemInfo* same = nullptr;
    cache->m_mapItemInfo.Lookup(L"A1", same);
    EXPECT_EQ(same, item); // the queue's pointer stays good
    EXPECT_EQ(item->SeqNo, 9);
    EXPECT_TRUE(cache->m_bPositionRqstModeB);

    CAcctRplyMsg empty;
    EXPECT_EQ(cache->LoadAccounts(empty), L"");
    CAcctRplyMsg reply;
    cache->FillAccountListReply(reply);
    // Still two, although A1 has been loaded twice.
    EXPECT_EQ(reply.GetAcctCount(), 2);

    // A deleted account leaves the map and lives until the next fresh list.
    cache->RetireAccount(L"A1");
    EXPECT_FALSE(cache->HasAccount(L"A1"));
    // The risk item still points at the retired account, which is why the object can't be deleted
    // on the spot.
    EXPECT_EQ(item->Account, a1);
    EXPECT_EQ(a1->Acct, "A1");
    // The risk items go before the accounts they point to; ClearAccounts then also empties the
    // list of retired accounts.
    cache->ClearItemInfo();
    cache->ClearAccounts();
    EXPECT_TRUE(cache->m_listRetiredAccounts.IsEmpty());
}

TEST_F(AccountCache, FindsTheRiskSettingExactThenBySuffixThenStar)
{
    CAcctMaintRqstMsg update;
    update.Action = 'A';
    update.Acct = "A1";
    // The catch-all is filed first on purpose of the lookup order: an exact product must win over
    // "*.TO", and that over "*", wherever they stand in the list.
    update.RiskItems.Add(Setting("*", 'E', 1));
    update.RiskItems.Add(Setting("*.TO", 'E', 2));
    update.RiskItems.Add(Setting("IBM", 'E', 3));
    update.RiskItems.Add(Setting("IBM", 'O', 4));
    cache->UpdateRiskItemList(update);
    struct Case {
        const char* what;
        const char* sym;
        char instrument;
        bool exactOnly;
        int want; // QtyLmt; 0 for none
    };
    const Case cases[] = {
        {"its own setting", "IBM", 'E', false, 3},
        {"by instrument", "IBM", 'O', false, 4},
        {"a symbol ending in the suffix", "RY.TO", 'E', false, 2},
        {"a symbol shorter than the suffix", "TO", 'E', false, 1},
        {"any other symbol", "MSFT", 'E', false, 1},
        {"exact only", "MSFT", 'E', true, 0},
        {"no setting of the instrument", "MSFT", 'F', false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CRiskItem* found = cache->FindAcctSymbolSetting(c.sym, L"A1", c.instrument, c.exactOnly);
        EXPECT_EQ(found != nullptr ? found->QtyLmt : 0, c.want);
        // An order's Sym, Acct and instrument find the same setting.
        COrderMsg order;
        order.Sym = c.sym;
        order.Acct = "A1";
        order.Instrument = c.instrument;
        // Compares pointers, so both lookups must return the very same object, or both null.
        EXPECT_EQ(cache->FindAcctSymbolSettingForOrder(order, c.exactOnly), found);
    }
    // A change without a list keeps them; with the list marked present it empties them.
    CAcctMaintRqstMsg change;
    change.Action = 'C';
    change.Acct = "A1";
    cache->UpdateRiskItemList(change);
    EXPECT_NE(cache->FindAcctSymbolSetting("IBM", L"A1", 'E', true), nullptr);
    // An empty list alone means that the message says nothing about risk settings. This flag makes
    // the emptiness itself the news, and even the star setting goes.
    change.NoRisk = true;
    cache->UpdateRiskItemList(change);
    EXPECT_EQ(cache->FindAcctSymbolSetting("IBM", L"A1", 'E', false), nullptr);

    // A risk update replaces the setting of the same product, type and all.
    CAcctMaintRqstMsg risk;
    risk.Acct = "A1";
    risk.RiskItems.Add(Setting("IBM", 'O', 8));
    CRiskItem* stored = cache->UpdateRiskItem(risk);
    risk.RiskItems.RemoveAll();
    risk.RiskItems.Add(Setting("IBM", 'E', 9));
    // Only the product matches here, the type changes from 'O' to 'E'. The stored object is reused
    // and overwritten, so a pointer to it stays good but may now describe another instrument.
    EXPECT_EQ(cache->UpdateRiskItem(risk), stored);
    EXPECT_EQ(stored->Type, 'E');
}

TEST_F(AccountCache, NamesItsOnlyAccount)
{
    CString only = L"untouched";
    EXPECT_FALSE(cache->IsOnlyAccount(only));
    // On false the caller's text is left as it was.
    EXPECT_EQ(only, CString(L"untouched"));
    for (const char* name : {"A1", "A2"}) {
        auto* account = new CAcctItem;
        account->Acct = name;
        cache->m_mapAccounts.SetAt(CString(name), account);
        const bool single = cache->IsOnlyAccount(only);
        // True only in the first pass, when A1 is alone; adding A2 makes it false.
        EXPECT_EQ(single, CString(name) == L"A1") << name;
        if (single) {
            EXPECT_EQ(only, CString(L"A1"));
        }
    }
}

TEST_F(AccountCache, TakesTheFirstMarginTierInListOrderUnlessTheThresholdHoldsThemOff)
{
    auto* account = Account("A1");
    account->NetLiq = 1000;
    cache->m_mapAccounts.SetAt(L"A1", account);
    CAcctMaintRqstMsg update;
    update.Action = 'C';
    update.Acct = "A1";
    // Buying tiers are listed from the highest floor down and selling tiers from the lowest up, so
    // that the two sides show what list order does.
    for (double floor : {10.0, 5.0, 0.0})
        update.MarginTierItems.Add(Tier('B', floor));
    for (double floor : {0.0, 5.0, 10.0})
        update.MarginTierItems.Add(Tier('S', floor));
    cache->UpdateMarginTiers(update);
    // At a price of 7 the floor of 10 is too high and 5 is the first that fits. 'C' is looked up
    // among the 'B' tiers.
    EXPECT_DOUBLE_EQ(cache->FindMarginTier('E', L"A1", 7, 'C')->FloorPrice, 5);  // a buying side
    // The floor of 0 comes first and already fits, so the closer floor of 5 is not reached. Lists
    // must therefore arrive in the order in which they are to be tried.
    EXPECT_DOUBLE_EQ(cache->FindMarginTier('E', L"A1", 7, 'S')->FloorPrice, 0);  // first in list order
    // A price short of the floor by 1e-11 still counts as having reached it, which absorbs
    // rounding in the price.
    EXPECT_DOUBLE_EQ(cache->FindMarginTier('E', L"A1", 5 - 1e-11, 'B')->FloorPrice, 5);
    EXPECT_EQ(cache->FindMarginTier('F', L"A1", 7, 'B'), nullptr);
    // Above the account's base value the threshold holds the tiers off.
    account->Flags4 = 0x10000;
    account->MarginTierThreshold = 1000;
    EXPECT_NE(cache->FindMarginTier('E', L"A1", 7, 'B'), nullptr);
    account->MarginTierThreshold = 1000.01;
    EXPECT_EQ(cache->FindMarginTier('E', L"A1", 7, 'B'), nullptr);
    // An update always replaces both lists.
    CAcctMaintRqstMsg none;
    none.Action = 'C';
    none.Acct = "A1";
    cache->UpdateMarginTiers(none);
    // Switches the threshold off again, so that the null below can only come from the emptied
    // lists.
    account->Flags4 = 0;
    EXPECT_EQ(cache->FindMarginTier('E', L"A1", 7, 'B'), nullptr);
}

TEST_F(AccountCache, AFirstListRequestCountsAsMadeOnlyWhenItWentOut)
{
    online = false;
    // This attempt fails, so it must not mark the list as requested; otherwise the data load would
    // never ask for it again.
    cache->RequestOrderList(0, 'E');
    EXPECT_FALSE(cache->IsOrderListRequested('E'));
    online = true;
    cache->RequestOrderList(0, 'E'); // made again
    cache->RequestOrderList(0, 'E'); // and only once
    EXPECT_TRUE(cache->IsOrderListRequested('E'));
    cache->RequestOrderList(500, 'E'); // continuations always
    // Four calls leave three entries: the offline attempt, the first one online and the
    // continuation from 500. The repeated first request isn't sent.
    EXPECT_EQ(sent, (std::vector<int>(3, MsgTypes::OrderListRqstMsg))); // dropped, made, continued
    cache->RequestTradeList(0, 'B');
    cache->RequestTradeList(0, 'B'); // no flag for 'B' trades
    // Drops the order and trade requests, so that the count below covers positions alone.
    sent.clear();
    online = false;
    cache->RequestPositions(0);
    online = true;
    cache->RequestPositions(0);
    cache->RequestPositions(0);
    // The offline attempt and the first online one; the third call finds the request already made.
    EXPECT_EQ(sent.size(), 2u);
    // Clearing the orders also clears the mark, so the list can be requested afresh.
    cache->ClearOrdersAndTrades();
    EXPECT_FALSE(cache->IsOrderListRequested('E'));
}

TEST_F(AccountCache, ReportsMaximumValuesThatRoseByMoreThanOne)
{
    for (int i = 0; i < 5; ++i) {
        auto* item = new CItemInfo;
        item->Acct.Format(L"A%d", i);
        // A0 rises by exactly 1 and must stay out of the queue; the other four are just over the
        // limit.
        item->MaxRealPl = i == 0 ? 1.0 : 1.01;
        cache->m_mapItemInfo.SetAt(item->Acct, item);
    }
    auto* sixth = new CItemInfo;
    sixth->Acct = L"A5";
    // Rises through another of the maximum values, to show that real P&L isn't the only one
    // watched.
    sixth->MaxBpUsed = 1.01;
    cache->m_mapItemInfo.SetAt(sixth->Acct, sixth);
    cache->QueueChangedMaxValues();
    EXPECT_EQ(cache->m_listMaxValuesPending.GetCount(), 5); // A0 rose by exactly 1
    // One ordinary call sends three of the five and returns false with two still waiting.
    EXPECT_FALSE(cache->SendAcctMaxValuesUpdates(false));
    EXPECT_EQ(sent.size(), 3u);
    cache->SendAcctMaxValuesUpdates(true); // shut-down: all the rest
    EXPECT_EQ(sent.size(), 5u);
    EXPECT_TRUE(cache->m_listMaxValuesPending.IsEmpty());
    bool found = false;
    // Searches the whole list, because the order of the reports follows the map and isn't fixed.
    for (const std::string& t : tracking)
        found |= t == "AcctMaintRqstMsg(MaxValues update),A5,R:0.00,T:0.00,D:0.00,BP:1.01";
    EXPECT_TRUE(found);
    // The values already queued have become the new base, so an unchanged maximum isn't reported
    // twice.
    cache->QueueChangedMaxValues(); // nothing rose again
    EXPECT_TRUE(cache->m_listMaxValuesPending.IsEmpty());
}

TEST_F(AccountCache, RecalculatesSharesOfThePortfolioRatesAndOptions)
{
    auto* record = new CAcctItem;
    record->Acct = "A1";
    cache->m_mapAccounts.SetAt(L"A1", record);
    auto* item = new CItemInfo;
    item->Acct = L"A1";
    cache->m_mapItemInfo.SetAt(L"A1", item);
    for (int qty : {3, -1}) {
        auto* position = new CPositionItemEx;
        position->Acct = "A1";
        position->Sym = qty > 0 ? "IBM" : "MSFT";
        position->Position = qty;
        position->ClosePrice = 100;
        // Valued at cost: 100 a share.
        position->PositionCost = position->NativePositionCost = -qty * 100.0;
        item->Positions.AddTail(position);
    }
    cache->RecalcAll(false);
    EXPECT_DOUBLE_EQ(item->Positions.GetHead()->MarketValue, 300);
    // Shares are taken of the absolute total, so the short position adds to it: 300 / (300 + 100)
    // is 75 percent and 100 / 400 is 25.
    EXPECT_DOUBLE_EQ(item->Positions.GetHead()->PctOfPortfolio, 75);
    EXPECT_DOUBLE_EQ(item->Positions.GetTail()->PctOfPortfolio, 25);
    EXPECT_DOUBLE_EQ(cache->m_dTotalAbsExposure, 400);
    CItemInfo* perSymbol = nullptr;
    // The key is the symbol, a dash and the instrument. The pointer is read again after the second
    // pass, so the item must be kept and reset, not replaced.
    ASSERT_TRUE(cache->m_mapSymbolItemInfo.Lookup(L"IBM-E", perSymbol));
    EXPECT_EQ(perSymbol->NetPosition, 3);
    cache->RecalcAll(false); // the per-symbol items are summed afresh, not twice
    EXPECT_EQ(perSymbol->NetPosition, 3);

    // Server rates replace the local ones, or with the setting off only fill gaps.
    cache->m_mapIntRates.SetAt(L"202601", 0.01);
    cache->m_mapServerIntRates.SetAt(L"202601", 0.05);
    cache->m_mapServerIntRates.SetAt(L"202607", 0.06);
    // With the setting off the local 0.01 for 202601 stands, and only the missing 202607 is taken
    // from the server.
    cache->ServerIntRates = false;
    cache->MergeServerIntRates();
    double rate = 0;
    cache->m_mapIntRates.Lookup(L"202601", rate);
    EXPECT_DOUBLE_EQ(rate, 0.01);
    cache->m_mapIntRates.Lookup(L"202607", rate);
    EXPECT_DOUBLE_EQ(rate, 0.06);
    cache->ServerIntRates = true;
    // A month the server doesn't have. With the setting on the merge must remove it and not merely
    // overwrite the shared months.
    cache->m_mapIntRates.SetAt(L"209912", 0.09);
    cache->MergeServerIntRates();
    cache->m_mapIntRates.Lookup(L"202601", rate);
    EXPECT_DOUBLE_EQ(rate, 0.05);
    EXPECT_FALSE(cache->m_mapIntRates.Lookup(L"209912", rate));

    // An option whose underlying has not moved by 1e-10 is skipped unless forced.
    auto* underlying = new CQuoteInfo;
    underlying->LastPrice = 100;
    cache->m_mapQuoteInfo.SetAt(L"IBM", underlying);
    auto* option = new CQuoteInfo;
    option->Instrument = 'O';
    qel::quote::Underlying(*option) = "IBM";
    cache->m_mapQuoteInfo.SetAt(L"IBM240119C150.O", option);
    // An empty symbol covers the options of every underlying; the second argument forces the
    // calculation.
    cache->RecalcOptionValues("", false);
    EXPECT_DOUBLE_EQ(option->UnderlyingPriceUsed, 100);
    // The move is compared with the price used last time. 1e-11 is under the limit, so
    // UnderlyingPriceUsed stays at 100 until the forced pass.
    underlying->LastPrice = 100 + 1e-11;
    cache->RecalcOptionValues("", false);
    EXPECT_DOUBLE_EQ(option->UnderlyingPriceUsed, 100);
    cache->RecalcOptionValues("", true);
    EXPECT_DOUBLE_EQ(option->UnderlyingPriceUsed, 100 + 1e-11);
    underlying->LastPrice = 101;
    // The underlying has now moved by almost 1, but a pass for MSFT must leave an IBM option
    // alone.
    cache->RecalcOptionValues("MSFT", false); // another underlying's pass
    EXPECT_DOUBLE_EQ(option->UnderlyingPriceUsed, 100 + 1e-11);
}

// A future's averages stay prices per contract unit after the account
// recalculation has put its amounts in the account's money (times the
// point value) and the trades are counted again.
TEST_F(AccountCache, AFuturesAveragePriceStaysAPriceAfterTheRecalculation)
{
    auto* record = new CAcctItem;
    record->Acct = "A1";
    cache->m_mapAccounts.SetAt(L"A1", record);
    CPositionMsg msg;
    msg.Acct = "A1";
    msg.Sym = "ESH4";
    msg.Instrument = 'F';
    msg.SharesBot = 2;
    msg.TicketsBot = 1;
    // Two contracts at 4742.5 make 9485, still without the point value.
    msg.DollarsBot = 9485;
    msg.PositionCost = -9485;
    CPositionItemEx* position = cache->StorePosition(msg);
    ASSERT_NE(position, nullptr);
    EXPECT_DOUBLE_EQ(position->PosAvgPrice, 4742.5);
    // Filed only after the position was stored, so the first average is worked out before any
    // multiplier is known.
    auto* quote = new CQuoteInfo;
    quote->Sym = "ESH4";
    quote->Instrument = 'F';
    quote->Multiplier = 50;
    cache->m_mapQuoteInfo.SetAt(CBaseCache::MakeSymbolKey("ESH4", 'F'), quote);
    cache->RecalcAll(false);
    EXPECT_DOUBLE_EQ(position->PositionCost, -9485.0 * 50) << "the account's money";
    // The stored amounts now carry the factor 50. The averages have to take it out again, or
    // 474250 / 2 would give 237125 in place of 4742.5.
    cache->RecalcAllPositions();
    EXPECT_DOUBLE_EQ(position->PosAvgPrice, 4742.5);
    EXPECT_DOUBLE_EQ(position->AvgPriceBot, 4742.5);
}

} // namespace
