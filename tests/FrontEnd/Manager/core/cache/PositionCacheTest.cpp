// The cache's positions: one record per account, symbol and instrument,
// shared by the account's and the group's risk items, and the quotes a new
// position asks for.
#include "CacheTestSupport.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class PositionCache : public cachetest::WorkingFolder {
protected:
    void SetUp() override
    {
        WorkingFolder::SetUp();
        cache = std::make_unique<CBaseCache>();
        cache->RequestMainQuotes = [this](CQuoteRqstMsg& request) {
            for (const CStringA& sym : request.Syms)
                requested.push_back(sym.GetString());
        };
        AddAccount("A1", "");
        AddAccount("A2", "USD");
        cache->m_mapAcctGroupIds.SetAt(L"A1", L"G1");
        cache->m_mapAcctGroupIds.SetAt(L"A2", L"G1");
    }
    void TearDown() override
    {
        cache.reset();
        WorkingFolder::TearDown();
    }
    void AddAccount(const char* acct, const char* base)
    {
        auto* account = new CAcctItem;
        account->Acct = acct;
        account->BaseCurrency = base;
        cache->m_mapAccounts.SetAt(CString(acct), account);
    }
    static CPositionMsg Msg(const char* acct, const char* sym, int opening, char instrument = 'E')
    {
        CPositionMsg msg;
        msg.Acct = acct;
        msg.Sym = sym;
        msg.OpeningPosition = opening;
        msg.Instrument = instrument;
        return msg;
    }
    CItemInfo* Item(CBaseCache::CStringMap<CItemInfo>& map, const wchar_t* key)
    {
        CItemInfo* item = nullptr;
        map.Lookup(key, item);
        return item;
    }

    std::unique_ptr<CBaseCache> cache;
    std::vector<std::string> requested;
};

TEST_F(PositionCache, OneRecordServesTheAccountAndItsGroupAndIsUpdatedInPlace)
{
    int told = 0;
    cache->PositionFiled = [&](CItemInfo&) { ++told; };
    CPositionItemEx* first = cache->StorePosition(Msg("A1", "IBM", 100));
    ASSERT_NE(first, nullptr);
    CItemInfo* account = Item(cache->m_mapItemInfo, L"A1");
    CItemInfo* group = Item(cache->m_mapGroupItemInfo, L"G1");
    ASSERT_NE(account, nullptr);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(account->Positions.GetHead(), first);
    EXPECT_EQ(group->Positions.GetHead(), first);
    EXPECT_EQ(told, 1);

    CPositionItemEx* again = cache->StorePosition(Msg("A1", "IBM", 250));
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->OpeningPosition, 250);
    EXPECT_EQ(account->Positions.GetCount(), 1);
    EXPECT_EQ(group->Positions.GetCount(), 1);

    // Another account of the group: its own record, listed in the group too.
    CPositionItemEx* other = cache->StorePosition(Msg("A2", "IBM", -50));
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(group->Positions.GetCount(), 2);

    // A record the group lists but the account lost (a fresh risk item) is
    // the one both list again, not a second copy.
    account->Positions.RemoveAll();
    auto* fresh = new CPositionItemEx;
    fresh->Acct = "A1";
    fresh->Sym = "IBM";
    fresh->OpeningPosition = 7;
    bool merged = false;
    EXPECT_EQ(cache->AddPosition(fresh, nullptr, merged), account);
    EXPECT_TRUE(merged);
    EXPECT_EQ(fresh, first);
    EXPECT_EQ(first->OpeningPosition, 7);
    EXPECT_EQ(account->Positions.GetHead(), first);
    EXPECT_EQ(group->Positions.GetCount(), 2);
    EXPECT_EQ(cache->FindPosition(L"A1", "IBM", 'E'), first);
    EXPECT_EQ(cache->FindPosition(L"A1", "IBM", 'O'), nullptr);
}

TEST_F(PositionCache, APositionOfAnUnknownAccountFilesNothing)
{
    EXPECT_EQ(cache->StorePosition(Msg("NOBODY", "IBM", 100)), nullptr);
    EXPECT_EQ(cache->m_mapItemInfo.GetCount(), 0);
    EXPECT_EQ(cache->m_mapPositionsAwaitingQuote.GetCount(), 0);
    EXPECT_TRUE(requested.empty());
}

TEST_F(PositionCache, AsksForTheQuotesAndTheCurrencyPairAPositionNeeds)
{
    // A CAD symbol in an account without a base currency: it becomes USD and
    // CAD/USD is asked for (by the account's recalculation) with the symbol,
    // each once.
    cache->m_mapSymbolCurrency.SetAt(L"RY.T", L"CAD");
    cache->StorePosition(Msg("A1", "RY.T", 100));
    EXPECT_EQ(requested, (std::vector<std::string>{"CAD/USD@*", "RY@T"}));
    EXPECT_EQ(cache->FindAccount(L"A1")->BaseCurrency, "USD");

    // A usable cached quote is kept live instead of asked for again.
    requested.clear();
    std::vector<CString> kept;
    cache->RegisterMainQuote = [&](const CString& key) { kept.push_back(key); };
    auto* quote = new CQuoteInfo;
    quote->QuoteUsable = true;
    cache->m_mapQuoteInfo.SetAt(L"MSFT", quote);
    cache->StorePosition(Msg("A2", "MSFT", 10));
    EXPECT_TRUE(requested.empty());
    EXPECT_EQ(kept, (std::vector<CString>{L"MSFT@*"}));

    // With NoQuote only the accounts asked for get quotes.
    cache->NoQuote = true;
    cache->StorePosition(Msg("A2", "AAPL", 10));
    EXPECT_TRUE(requested.empty());
    cache->m_mapQuotedAccounts.SetAt(L"A2", L"");
    cache->StorePosition(Msg("A2", "ORCL", 10));
    EXPECT_EQ(requested, (std::vector<std::string>{"ORCL@*"}));
}

TEST_F(PositionCache, AnOptionPositionWaitsForItsQuoteAndIsFiledUnderItsUnderlying)
{
    std::vector<std::pair<CString, CItemInfo*>> announced;
    cache->AnnounceNewItem = [&](const CString& key, CItemInfo& item) { announced.emplace_back(key, &item); };
    CPositionItemEx* option = cache->StorePosition(Msg("A1", "IBM240119C150", 5, 'O'));
    ASSERT_NE(option, nullptr);
    CBaseCache::CPtrList<CPositionItemEx>* waiting = nullptr;
    ASSERT_TRUE(cache->m_mapPositionsAwaitingQuote.Lookup(L"IBM240119C150-O", waiting));
    EXPECT_EQ(waiting->GetHead(), option);

    // Two more wait: one whose quote never came, one whose quote names no
    // underlying.
    CPositionItemEx* unquoted = cache->StorePosition(Msg("A1", "MSFT240119C300", 2, 'O'));
    CPositionItemEx* orphan = cache->StorePosition(Msg("A2", "XYZ240119P10", 3, 'O'));
    auto* quote = new CQuoteInfo;
    quote->Instrument = 'O';
    qel::quote::Underlying(*quote) = "IBM";
    cache->m_mapQuoteInfo.SetAt(CBaseCache::MakeSymbolKey("IBM240119C150", 'O'), quote);
    auto* bare = new CQuoteInfo;
    bare->Instrument = 'O';
    cache->m_mapQuoteInfo.SetAt(CBaseCache::MakeSymbolKey("XYZ240119P10", 'O'), bare);

    cache->FileWaitingOptionPositions();
    EXPECT_FALSE(cache->m_mapPositionsAwaitingQuote.Lookup(L"IBM240119C150-O", waiting)) << "its list is gone";
    CItemInfo* underlying = Item(cache->m_mapUnderlyingItemInfo, L"IBM-A1");
    ASSERT_NE(underlying, nullptr);
    EXPECT_EQ(underlying->Positions.GetHead(), option);
    EXPECT_EQ(underlying->Account, cache->FindAccount(L"A1"));
    ASSERT_EQ(announced.size(), 1u) << "the new item is announced once";
    EXPECT_EQ(announced[0].first, L"IBM-A1");
    EXPECT_EQ(announced[0].second, underlying);
    // A second option of the same underlying joins the item without a new announcement.
    cache->StorePosition(Msg("A1", "IBM240119P140", 1, 'O'));
    auto* put = new CQuoteInfo;
    put->Instrument = 'O';
    qel::quote::Underlying(*put) = "IBM";
    cache->m_mapQuoteInfo.SetAt(CBaseCache::MakeSymbolKey("IBM240119P140", 'O'), put);
    cache->FileWaitingOptionPositions();
    EXPECT_EQ(underlying->Positions.GetCount(), 2);
    EXPECT_EQ(announced.size(), 1u);
    ASSERT_TRUE(cache->m_mapPositionsAwaitingQuote.Lookup(L"MSFT240119C300-O", waiting));
    EXPECT_EQ(waiting->GetHead(), unquoted);
    ASSERT_TRUE(cache->m_mapPositionsAwaitingQuote.Lookup(L"XYZ240119P10-O", waiting));
    EXPECT_EQ(waiting->GetHead(), orphan);
    EXPECT_EQ(Item(cache->m_mapUnderlyingItemInfo, L"-A2"), nullptr) << "no item without an underlying";
}

TEST_F(PositionCache, PicksTheDefaultAccountOfASymbol)
{
    CPositionItemEx* a1 = cache->StorePosition(Msg("A1", "IBM", -500));
    CPositionItemEx* a2 = cache->StorePosition(Msg("A2", "IBM", 300));
    a1->TicketsBot = 1;
    a2->TicketsBot = 3;
    EXPECT_EQ(cache->FindAccountLargestOpening("IBM"), L"A1");
    EXPECT_EQ(cache->FindAccountMostExecutions("IBM"), L"A2");
    EXPECT_EQ(cache->FindAccountMostExecutions("MSFT"), L"");

    // The typed symbol's base picks by the AcctByPos setting: -1 (its
    // default) and 1 by opening position, 0 by executions.
    struct Case {
        const char* what;
        int acctByPos;
        const wchar_t* symbol;
        const wchar_t* want;
    };
    const Case cases[] = {
        {"by opening position", 1, L"IBM", L"A1"},
        {"by executions", 0, L"IBM", L"A2"},
        {"an exchange suffix is matched by its base", 0, L"IBM.N", L"A2"},
        {"a symbol no account holds", 1, L"MSFT", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cache->AcctByPos = [&c] { return c.acctByPos; };
        EXPECT_EQ(cache->FindTopPositionAccount(c.symbol), c.want);
    }
    cache->AcctByPos = nullptr;
    EXPECT_EQ(cache->FindTopPositionAccount(L"IBM"), L"A1");

    CString sole = L"kept";
    EXPECT_FALSE(cache->GetSoleAccount(sole));
    EXPECT_EQ(sole, L"kept");
}

TEST_F(PositionCache, FuturesSumOverTheirRootWhenAsked)
{
    // A root is the symbol without its two-character month code.
    cache->FuturesRoot = [](const CString& symbol, CString& root) {
        if (symbol.GetLength() <= 2 || symbol.Left(2) != L"ES")
            return false;
        root = symbol.Left(symbol.GetLength() - 2);
        return true;
    };
    cache->StorePosition(Msg("A1", "ESH4", 2, 'F'));
    cache->StorePosition(Msg("A1", "ESM4", -5, 'F'));
    cache->StorePosition(Msg("A1", "ESU4", 7, 'E')); // whatever its instrument says
    cache->StorePosition(Msg("A1", "NQH4", 11, 'F'));
    cache->StorePosition(Msg("A2", "ESH4", 100, 'F'));

    struct Case {
        const char* what;
        const char* symbol;
        const wchar_t* account;
        char instrument;
        bool byRoot;
        int want;
    };
    const Case cases[] = {
        {"one month", "ESH4", L"A1", 'F', false, 2},
        {"every month of the root", "ESH4", L"A1", 'F', true, 4},
        {"byRoot counts only for futures", "ESU4", L"A1", 'E', true, 7},
        {"another instrument is another position", "ESH4", L"A1", 'E', false, 0},
        {"an account without positions", "ESH4", L"A9", 'F', true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cache->GetPositionQty(c.symbol, c.account, c.instrument, c.byRoot), c.want);
    }
    EXPECT_EQ(cache->SumRootPositionQty(L"ES", L"A2"), 100);
    EXPECT_EQ(cache->SumRootPositionQty(L"NQ", L"A1"), 0); // the test's root rule knows no NQ
}

// A copy of a recalculated position (what a total row starts from) keeps
// the prices per unit: a future's amounts then carry its point value, its
// average and the average of its buys do not.
TEST_F(PositionCache, ACopyOfARecalculatedFutureKeepsItsAveragesAtThePrice)
{
    CPositionMsg msg = Msg("A1", "ESH4", 2, 'F');
    msg.PositionCost = -2 * 4740.5;
    msg.SharesBot = 1;
    msg.DollarsBot = 4742.25;
    cache->StorePosition(msg);
    auto* quote = new CQuoteInfo;
    quote->Sym = "ESH4";
    quote->Multiplier = 50;
    quote->LastPrice = quote->BidPrice = quote->AskPrice = 4745;
    cache->m_mapQuoteInfo.SetAt(CBaseCache::MakeSymbolKey(CStringA("ESH4"), 'F'), quote);
    cache->RecalcAll(false);
    const CPositionItemEx* held = cache->FindPosition(L"A1", "ESH4", 'F');
    ASSERT_NE(held, nullptr);
    ASSERT_DOUBLE_EQ(held->PositionCost, 50 * held->NativePositionCost) << "the recalculation applies the point value";
    const CPositionItemEx copy(*held);
    EXPECT_EQ(copy.Position, 3);
    EXPECT_DOUBLE_EQ(copy.PosAvgPrice, held->PosAvgPrice);
    EXPECT_DOUBLE_EQ(copy.AvgPriceBot, 4742.25);
    EXPECT_DOUBLE_EQ(copy.NativePositionCost, held->NativePositionCost);
    EXPECT_DOUBLE_EQ(copy.PositionCost, held->PositionCost);
}

} // namespace
