// The cache's small queries: quantities over a back-office account and a
// group, the greeks of an underlying's positions, quote records by key, and
// quote requests answered from a stored option chain.
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fills the maps of one CBaseCache by hand, asks it a query and compares the answer with sums that
// can be checked on paper. Positions go in through StorePosition, while accounts, greeks, quote
// records and chains are set straight into the maps. Objects made with new are handed to the cache
// and no test deletes them. The fixture is built anew for each test, so nothing stored by one is
// seen by another.
class CacheQueries : public ::testing::Test {
protected:
    // The map key and the Acct field must be the same text; BoAcct is what ties several accounts
    // to one back-office account.
    void AddAccount(const char* acct, const char* boAcct)
    {
        auto* account = new CAcctItem;
        account->Acct = acct;
        account->BoAcct = boAcct;
        cache.m_mapAccounts.SetAt(CString(acct), account);
    }
    CPositionItemEx* Hold(const char* acct, const char* sym, int qty, char instrument = 'E')
    {
        CPositionMsg msg;
        msg.Acct = acct;
        msg.Sym = sym;
        msg.OpeningPosition = qty;
        msg.Instrument = instrument;
        return cache.StorePosition(msg);
    }
    // The key is not built from the other arguments, so a caller has to keep it in step with them
    // and give each item its own, or SetAt replaces the earlier one.
    CItemInfo* Underlying(const wchar_t* key, const wchar_t* underlying, const wchar_t* acct, double delta,
                          double gamma, double theta)
    {
        auto* item = new CItemInfo;
        item->Underlying = underlying;
        item->Acct = acct;
        item->PosDelta = delta;
        item->PosGamma = gamma;
        item->PosTheta = theta;
        cache.m_mapUnderlyingItemInfo.SetAt(key, item);
        return item;
    }

    CBaseCache cache;
};

TEST_F(CacheQueries, PositionQuantitiesSumOverABackOfficeAccountAndAGroup)
{
    AddAccount("A1", "BO1");
    AddAccount("A2", "BO1");
    AddAccount("A3", "BO2");
    // A2 stays out of the group although it shares BO1 with A1, so a sum over the group cannot be
    // mistaken for one over the back-office account.
    cache.m_mapAcctGroupIds.SetAt(L"A1", L"G1");
    cache.m_mapAcctGroupIds.SetAt(L"A3", L"G1");
    // Only symbols of four characters have a root here: ESH4 and ESM4 both give ES, while IBM has
    // three and is matched by its full symbol.
    cache.FuturesRoot = [](const CString& symbol, CString& root) {
        root = symbol.Left(2);
        return symbol.GetLength() == 4;
    };
    Hold("A1", "IBM", 100);
    Hold("A2", "IBM", -30);
    Hold("A3", "IBM", 7);
    Hold("A1", "IBM", 5, 'O'); // another instrument
    Hold("A1", "ESH4", 2, 'F');
    Hold("A2", "ESM4", 3, 'F');

    struct Case {
        const char* what;
        const char* symbol;
        const char* boAcct;
        char instrument;
        int want;
    };
    // BO1 holds 100 in A1 and -30 in A2, which makes 70. Asking for ESH4 also counts the ESM4
    // position, 2 + 3 = 5, because both share the root ES.
    const Case cases[] = {
        {"the accounts of BO1", "IBM", "BO1", 'E', 70},
        {"BO2 alone", "IBM", "BO2", 'E', 7},
        {"options apart", "IBM", "BO1", 'O', 5},
        {"futures by their root", "ESH4", "BO1", 'F', 5},
        {"an unknown back-office account", "IBM", "BO9", 'E', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cache.SumBoAcctPositionQty(c.symbol, c.boAcct, c.instrument), c.want);
    }
    // 100 from A1 and 7 from A3; the -30 of A2 is not in G1.
    EXPECT_EQ(cache.GetGroupPositionQty("IBM", L"G1", 'E'), 107);
    EXPECT_EQ(cache.GetGroupPositionQty("IBM", L"G1", 'O'), 5);
    EXPECT_EQ(cache.GetGroupPositionQty("IBM", L"G9", 'E'), 0);
}

TEST_F(CacheQueries, GreeksSumOverTheUnderlyingItemsOfOneOrEveryAccount)
{
    Underlying(L"IBM-ACC1", L"IBM", L"ACC1", 10, 1, -2);
    Underlying(L"IBM-ACC2", L"IBM", L"ACC2", 5, 0.5, -1);
    // Its name starts with IBM, so a match by prefix would add 100 to each sum.
    Underlying(L"IBMX-ACC1", L"IBMX", L"ACC1", 100, 100, 100); // another underlying
    struct Case {
        const wchar_t* symbol;
        const wchar_t* account;
        double delta, gamma, theta;
    };
    // An empty account means all of them: delta 10 + 5, gamma 1 + 0.5, theta -2 - 1. An unknown
    // account or symbol gives zero.
    const Case cases[] = {
        {L"IBM", L"", 15, 1.5, -3},
        {L"IBM", L"ACC1", 10, 1, -2},
        {L"IBM", L"ACC9", 0, 0, 0},
        {L"MSFT", L"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The CString in the middle is needed, since two plain character pointers cannot be added.
        SCOPED_TRACE(CStringA(c.symbol + CString(L"/") + c.account).GetString());
        EXPECT_DOUBLE_EQ(cache.SumPositionDelta(c.symbol, c.account), c.delta);
        EXPECT_DOUBLE_EQ(cache.SumPositionGamma(c.symbol, c.account), c.gamma);
        EXPECT_DOUBLE_EQ(cache.SumPositionTheta(c.symbol, c.account), c.theta);
    }
}

TEST_F(CacheQueries, FindsAQuoteRecordByItsKeyOnly)
{
    auto* record = new CQuoteInfo;
    cache.m_mapQuoteInfo.SetAt(L"IBM.N", record);
    EXPECT_EQ(cache.FindQuoteInfo(L"IBM.N"), record);
    // The part before the dot is not enough; the key has to match in full.
    EXPECT_EQ(cache.FindQuoteInfo(L"IBM"), nullptr);
    EXPECT_TRUE(cache.m_mapQuoteInfo.GetCount() == 1); // a lookup makes nothing
}

TEST_F(CacheQueries, AnswersARequestFromTheStoredChainOfItsUnderlying)
{
    // Stored once and used by every case below, so no case may change or free its items.
    auto* chain = new CBaseCache::CPtrList<CQuoteItem>;
    for (const char* sym : {"IBM 240119C150", "IBM 240119P150"}) {
        auto* item = new CQuoteItem;
        item->Sym = sym;
        chain->AddTail(item);
    }
    cache.m_mapQuoteItemLists.SetAt(L"IBM", chain);

    struct Case {
        const char* what;
        std::vector<const char*> syms;
        bool answered;
    };
    // "IBM@C" is looked up by the text before the @. MSFT has no chain, yet the request that also
    // names it counts as answered.
    const Case cases[] = {
        {"IBM@C is IBM's chain", {"IBM@C", "MSFT@*"}, true},
        {"a symbol without @", {"IBM"}, true},
        {"no chain stored", {"MSFT@*"}, false},
        {"no symbols: the empty text, stored by no one", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQuoteRqstMsg request;
        for (const char* sym : c.syms)
            request.Syms.emplace_back(sym);
        CQuoteRplyMsg reply;
        EXPECT_EQ(cache.AnswerFromChainQuoteItems(reply, request), c.answered);
        // An answered request is emptied, MSFT@* included; one that is not answered keeps its
        // symbols.
        EXPECT_EQ(request.GetSymCount(), c.answered ? 0 : static_cast<int>(c.syms.size()));
        ASSERT_EQ(reply.GetQuoteItemCount(), c.answered ? 2 : 0);
        if (c.answered) {
            EXPECT_EQ(reply.Underlying, "IBM");
            EXPECT_EQ(reply.GetFirstQuoteItem(), chain->GetHead()); // the cached item, not a copy
        }
        // Must come before reply goes out of scope in each pass, since the next case is answered
        // from the same items.
        reply.Items.ReleaseAll(); // the items stay the cache's
    }

    // A list stored under the empty text answers a request without symbols.
    cache.m_mapQuoteItemLists.SetAt(L"", new CBaseCache::CPtrList<CQuoteItem>);
    CQuoteRqstMsg empty;
    CQuoteRplyMsg reply;
    // The list has no items, so it is the stored list and not its length that makes the answer
    // true. The same request failed in the table, before this list was set.
    EXPECT_TRUE(cache.AnswerFromChainQuoteItems(reply, empty));
}

} // namespace
