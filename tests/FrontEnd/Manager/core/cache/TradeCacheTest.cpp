// The cache's trades: lists and updates, deletes that keep the record alive,
// spread rows, symbol currencies, the look-up order and the trade indexes
// behind the position links and the chart's executions.
#include "CacheTestSupport.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/TradeListMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

class TradeCache : public cachetest::WorkingFolder {
protected:
    void SetUp() override
    {
        WorkingFolder::SetUp();
        // The cache is made once the base class has set up the working folder, and TearDown goes
        // the other way round.
        cache = std::make_unique<CBaseCache>();
    }
    void TearDown() override
    {
        // The cache goes first, so that its destructor still runs while the base class's folder is
        // in place.
        cache.reset();
        WorkingFolder::TearDown();
    }
    // Makes a trade of account A1 on the heap. The tests hand each one to a list message and do
    // not delete it themselves.
    static CTradeUpdateItem* Item(int id, const char* sym, const char* spread = "", const char* currency = "USD")
    {
        auto* item = new CTradeUpdateItem;
        item->RecordId = id;
        item->Acct = "A1";
        item->Sym = sym;
        item->SpreadId = spread;
        item->Currency = currency;
        return item;
    }
    std::unique_ptr<CBaseCache> cache;
};

TEST_F(TradeCache, FilesListsAndUpdatesWithTheirSpreadRowsAndCurrencies)
{
    // The account has to be in the cache before the list is stored, because the spread row takes
    // its group, G1, from there.
    auto* account = new CAcctItem;
    account->Acct = "A1";
    account->GroupId = "G1";
    cache->m_mapAccounts.SetAt(L"A1", account);

    CTradeListRplyMsg list;
    list.Instrument = 'E';
    list.AddTradeUpdateItem(Item(1, "IBM", "SP1"));
    list.AddTradeUpdateItem(Item(2, "IBM", "SP1", "CAD"));
    list.AddTradeUpdateItem(Item(2, "IBM", "SP1", "CAD")); // listed twice: one record, two row entries
    // The result counts records and not items: three items come in, but the id 2 appears twice.
    EXPECT_EQ(cache->StoreTradeList(list), 2);
    EXPECT_EQ(cache->m_mapTrades[0].GetCount(), 2);
    // The trades of one symbol disagree, USD from the first and CAD from the second, and the one
    // stored last decides.
    EXPECT_EQ(cache->GetSymbolCurrency(CStringA("IBM")), L"CAD");
    CBaseCache::CStringMap<CPosRow>* rows = nullptr;
    // Rows are found in two steps, first by the spread id and then by the symbol.
    ASSERT_TRUE(cache->m_mapPosRows.Lookup(L"SP1", rows));
    CPosRow* row = nullptr;
    ASSERT_TRUE(rows->Lookup(L"IBM", row));
    EXPECT_TRUE(row->FilterExempt);
    EXPECT_EQ(row->SpreadKey, L"SP1");
    EXPECT_EQ(row->AcctGroup, L"G1");
    EXPECT_EQ(row->Trades.GetCount(), 3);
    EXPECT_EQ(row->Item->Flags & 1, 1);
    EXPECT_EQ(row->Item->Sym, "IBM");
    CString mark;
    EXPECT_TRUE(cache->m_mapTradeTexts.Lookup(L"SP1", mark));

    // An update of a known trade changes it in place; a new one is filed.
    CTradeUpdateMsg update;
    update.RecordId = 1;
    update.Acct = "A1";
    update.Sym = "IBM";
    update.SpreadId = "SP1";
    update.Qty = 300;
    CTradeUpdateItem* first = cache->StoreTradeUpdate(update);
    EXPECT_EQ(first->Qty, 300);
    // The message is used again with only the id and the currency changed, so trade 3 has the
    // account, symbol and spread of trade 1.
    update.RecordId = 3;
    update.Currency = "";
    EXPECT_NE(cache->StoreTradeUpdate(update), nullptr);
    EXPECT_EQ(cache->GetSymbolCurrency(CStringA("IBM")), L""); // an empty currency is unknown
    ASSERT_NE(cache->TradeIdsOf('E', "A1", "IBM"), nullptr);
    // The index holds a set of ids, so the trade listed twice counts once here, although its row
    // has two entries for it.
    EXPECT_EQ(cache->TradeIdsOf('E', "A1", "IBM")->size(), 3u);

    // A delete keeps the record alive and takes it off its row.
    update.RecordId = 1;
    update.Action = 'D';
    CTradeUpdateItem* deleted = cache->StoreTradeUpdate(update);
    // The same pointer as before the delete shows that the record was moved to the deleted trades
    // and not copied, so a pointer kept elsewhere stays valid.
    ASSERT_EQ(deleted, first);
    EXPECT_EQ(cache->m_listDeletedTrades.GetHead(), first);
    EXPECT_EQ(cache->FindTradeById(1), nullptr);
    EXPECT_EQ(row->Trades.Find(first), nullptr);
    EXPECT_EQ(cache->TradeIdsOf('E', "A1", "IBM")->size(), 2u);
    EXPECT_EQ(cache->StoreTradeUpdate(update), nullptr); // a delete of an unknown trade
    update.Instrument = 'Z';
    // The action is changed from 'D' as well, since a delete of the missing trade 1 would return
    // null anyway. Now only the unknown instrument can be the reason.
    update.Action = 'C';
    EXPECT_EQ(cache->StoreTradeUpdate(update), nullptr);
}

TEST_F(TradeCache, FindsAnEquityTradeBeforeAFuturesTradeOfTheSameId)
{
    // The futures trade is filed first, so finding the equity trade cannot come from the order of
    // arrival.
    for (char instrument : {'F', 'E'}) {
        CTradeListRplyMsg list;
        list.Instrument = instrument;
        list.AddTradeUpdateItem(Item(9, instrument == 'E' ? "IBM" : "ESH4"));
        cache->StoreTradeList(list);
    }
    ASSERT_NE(cache->FindTradeById(9), nullptr);
    EXPECT_EQ(cache->FindTradeById(9)->Sym, "IBM");
    cache->ClearTrades('E');
    EXPECT_EQ(cache->FindTradeById(9)->Sym, "ESH4");
    EXPECT_EQ(cache->TradeIdsOf('E', "A1", "IBM"), nullptr);
}

// The two indexes (account and symbol, symbol alone) follow a trade listed
// or updated under another account or symbol, a delete and a clear.
TEST_F(TradeCache, KeepsBothIndexesWhenATradeMovesIsDeletedOrCleared)
{
    const auto symbolIds = [this](const char* symbol) {
        std::vector<int> ids;
        // A symbol without trades gives a null pointer, which becomes an empty list here. The
        // order is kept as the index has it, so the comparisons below check the order too.
        if (const std::vector<CTradeUpdateItem*>* trades = cache->TradesOfSymbol('E', symbol))
            for (const CTradeUpdateItem* t : *trades)
                ids.push_back(t->RecordId);
        return ids;
    };
    const auto ids = [](const std::set<int>* set) { return set == nullptr ? std::set<int>{} : *set; };
    CTradeListRplyMsg list;
    list.Instrument = 'E';
    list.AddTradeUpdateItem(Item(1, "IBM"));
    list.AddTradeUpdateItem(Item(2, "IBM"));
    CTradeUpdateItem* other = Item(3, "IBM");
    other->Acct = "A2";
    list.AddTradeUpdateItem(other);
    list.AddTradeUpdateItem(Item(4, "MSFT"));
    cache->StoreTradeList(list);
    EXPECT_EQ(symbolIds("IBM"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(symbolIds("MSFT"), (std::vector<int>{4}));
    EXPECT_EQ(cache->TradesOfSymbol('F', "IBM"), nullptr);
    EXPECT_EQ(cache->TradesOfSymbol('Z', "IBM"), nullptr);

    // Listed again under another symbol.
    CTradeListRplyMsg again;
    again.Instrument = 'E';
    again.AddTradeUpdateItem(Item(2, "MSFT"));
    cache->StoreTradeList(again);
    EXPECT_EQ(symbolIds("IBM"), (std::vector<int>{1, 3}));
    // Trade 2 reaches MSFT after trade 4 but stands before it: the list of a symbol is ordered by
    // record id, not by arrival.
    EXPECT_EQ(symbolIds("MSFT"), (std::vector<int>{2, 4}));
    EXPECT_EQ(ids(cache->TradeIdsOf('E', "A1", "IBM")), (std::set<int>{1}));
    EXPECT_EQ(ids(cache->TradeIdsOf('E', "A1", "MSFT")), (std::set<int>{2, 4}));

    // Updated under another account.
    CTradeUpdateMsg update;
    update.Instrument = 'E';
    update.RecordId = 3;
    update.Acct = "A1";
    update.Sym = "IBM";
    cache->StoreTradeUpdate(update);
    // Trade 3 was the only one of A2 in IBM. Once it moves, the entry itself is gone, so callers
    // get null and not an empty set.
    EXPECT_EQ(cache->TradeIdsOf('E', "A2", "IBM"), nullptr);
    EXPECT_EQ(ids(cache->TradeIdsOf('E', "A1", "IBM")), (std::set<int>{1, 3}));
    EXPECT_EQ(symbolIds("IBM"), (std::vector<int>{1, 3}));

    update.Action = 'D';
    cache->StoreTradeUpdate(update);
    // The first delete still carried the id 3 from the update above. With 1 deleted too, no IBM
    // trade is left and the symbol's entry disappears.
    update.RecordId = 1;
    cache->StoreTradeUpdate(update);
    EXPECT_EQ(cache->TradesOfSymbol('E', "IBM"), nullptr);
    cache->ClearTrades('E');
    EXPECT_EQ(cache->TradesOfSymbol('E', "MSFT"), nullptr);
}

TEST_F(TradeCache, ResetsAPositionsTradeKeysFromTheIndexAlone)
{
    CTradeListRplyMsg list;
    list.Instrument = 'E';
    list.AddTradeUpdateItem(Item(1, "IBM"));
    list.AddTradeUpdateItem(Item(2, "MSFT"));
    list.AddTradeUpdateItem(Item(3, "IBM"));
    cache->StoreTradeList(list);
    CPositionItemEx position;
    position.Acct = "A1";
    position.Sym = "IBM";
    cache->ResetPositionTradeKeys(position);
    EXPECT_EQ(position.TradeIds.GetCount(), 2);
    // Starts as something other than null, so that the null found after the look-up is known to
    // come from the map. The keys hold ids only, without a pointer to the trade.
    void* trade = reinterpret_cast<void*>(1);
    EXPECT_TRUE(position.TradeIds.Lookup(1, trade));
    EXPECT_EQ(trade, nullptr);
    position.Instrument = 'B';
    // Emptied first, so the count below shows what the call adds for this instrument: nothing,
    // although the account and symbol still match trades 1 and 3.
    position.TradeIds.RemoveAll();
    cache->ResetPositionTradeKeys(position);
    EXPECT_EQ(position.TradeIds.GetCount(), 0);
}

} // namespace
