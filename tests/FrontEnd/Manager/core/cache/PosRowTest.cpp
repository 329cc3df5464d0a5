// The position row: its copy and clear, and SumMembers over a member row's
// trades and over a spread's member rows.
#include "CacheTestSupport.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/cache/WideKey.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace {

// Holds the cache and, apart from it, the trades that the rows list. The rows get plain pointers,
// so the fixture has to keep the trades alive as long as a row in the cache names them.
class PosRowSums : public ::testing::Test {
protected:
    void SetUp() override { cache = std::make_unique<CBaseCache>(); }
    // The cache goes first because its member rows still list trades owned here. Left to the
    // destructors the order would be the reverse: trades is declared after cache and would be
    // destroyed before it.
    void TearDown() override
    {
        cache.reset();
        trades.clear();
    }
    // The caller must not delete the result. It stays valid when the vector grows, since growth
    // moves the unique_ptrs and not the trades. The orderId ties the trade to an order filed by
    // Order, which carries the leg ratio of a spread's member.
    CTradeUpdateItem* Trade(char side, int qty, double price, int orderId = 0)
    {
        auto& trade = trades.emplace_back(std::make_unique<CTradeUpdateItem>());
        trade->Side = side;
        trade->Qty = qty;
        trade->ExecPrice = price;
        trade->OrderRecordId = orderId;
        return trade.get();
    }
    // A member row of the cache's spread `spread`, with its own record.
    CPosRow* Member(const CString& spread, const CString& sym, int position, int orderId)
    {
        CBaseCache::CStringMap<CPosRow>* rows = nullptr;
        // The first member of a spread makes the spread's map and later members join it, so two
        // calls with one key give a spread of two rows.
        if (!cache->m_mapPosRows.Lookup(spread, rows)) {
            rows = new CBaseCache::CStringMap<CPosRow>;
            cache->m_mapPosRows.SetAt(spread, rows);
        }
        auto* row = new CPosRow;
        row->FilterExempt = true;
        row->SpreadKey = spread;
        row->Item = new CPositionItemEx;
        row->Item->Position = position;
        row->Item->Real = 5;
        row->Item->Executions = 1;
        row->Trades.AddTail(Trade('B', 1, 1, orderId));
        rows->SetAt(sym, row);
        return row;
    }
    // A cached order (the cache frees it) with its leg ratio.
    void Order(int id, int ratio)
    {
        const CString key{qel::cache::CRecordKey(id)};
        COrderUpdateItem* order = nullptr;
        // Setting a key again would lose the pointer to the order filed before, so that one is
        // freed first. The spread test relies on it: its loop files orders 3 and 4 once per pass.
        if (cache->m_mapOrders[2].Lookup(key, order))
            delete order;
        order = new COrderUpdateItem;
        order->LegRatioQty = ratio;
        cache->m_mapOrders[2].SetAt(key, order);
    }
    std::unique_ptr<CBaseCache> cache;
    std::vector<std::unique_ptr<CTradeUpdateItem>> trades;
};

// The position is 100 - 40 = 60 and the traded quantity 100 + 40 = 140. A 'T' sale counts among
// the short sales, which leaves the long sales without shares; their average is then 0 and not the
// outcome of 0 / 0.
TEST_F(PosRowSums, AMemberRowSumsItsTradesIntoCountsDollarsAndAverages)
{
    CPosRow row;
    CPositionItemEx item;
    item.Sym = "IBM";
    item.Acct = "A1";
    row.Item = &item;
    row.Trades.AddTail(Trade('B', 100, 10.0));
    row.Trades.AddTail(Trade('T', 40, 11.0));
    row.SumMembers(*cache);
    EXPECT_EQ(item.Position, 60);
    EXPECT_EQ(item.DayPosition, 60);
    EXPECT_EQ(item.Executions, 2);
    EXPECT_EQ(item.TotalQty, 140);
    EXPECT_EQ(item.SharesBot, 100);
    EXPECT_DOUBLE_EQ(item.DollarsBot, 1000);
    EXPECT_EQ(item.SharesSld, 40);
    EXPECT_DOUBLE_EQ(item.DollarsSld, 440);
    EXPECT_EQ(item.SharesSldShort, 40);
    EXPECT_EQ(item.SharesSldLong, 0);
    EXPECT_DOUBLE_EQ(item.AvgPriceBot, 10);
    EXPECT_DOUBLE_EQ(item.AvgPriceSld, 11);
    EXPECT_DOUBLE_EQ(item.AvgPriceSldLong, 0);
    EXPECT_EQ(item.Sym, "IBM"); // what is not summed keeps its value

    // Summing again starts from nothing.
    row.SumMembers(*cache);
    EXPECT_EQ(item.TotalQty, 140);
    // The item is declared after the row and so is destroyed before it; without this the row would
    // still point to a dead record during its own destruction.
    row.Item = nullptr;
}

// The multiplier enters the dollars, 100 * 10 * 100 = 100000 and 40 * 11 * 100 = 44000, while the
// averages stay per unit at 10 and 11. The currency rate of 2 enters the units, 60 * 100 * 2 =
// 12000, but not the dollars.
TEST_F(PosRowSums, AnOptionMemberMultipliesItsDollarsButNotItsAverages)
{
    CQuoteInfo quote;
    quote.Multiplier = 100;
    quote.Delta = 0.5;
    CPosRow row;
    CPositionItemEx item;
    item.Instrument = 'O';
    row.Item = &item;
    row.QuoteRecord = &quote;
    row.Trades.AddTail(Trade('B', 100, 10.0));
    row.Trades.AddTail(Trade('T', 40, 11.0));
    double rateAsked = 0;
    // The assignment inside the return leaves a trace in rateAsked, so the test can tell that the
    // rate was really asked for.
    cache->SymbolFxRate = [&](const CStringA&, char, const CStringA&, const CStringA&) { return rateAsked = 2.0; };
    row.SumMembers(*cache);
    EXPECT_DOUBLE_EQ(item.DollarsBot, 100000);
    EXPECT_DOUBLE_EQ(item.DollarsSld, 44000);
    EXPECT_DOUBLE_EQ(item.AvgPriceBot, 10);
    EXPECT_DOUBLE_EQ(item.AvgPriceSld, 11);
    EXPECT_DOUBLE_EQ(rateAsked, 2.0);
    EXPECT_DOUBLE_EQ(item.PositionUnits, 60 * 100 * 2.0);
    EXPECT_DOUBLE_EQ(item.PosDelta, 0.5 * 12000);
    row.Item = nullptr;
}

// The share is the row's traded quantity over that of the cached position with the same account
// and symbol: 100 / 300 gives a third of 300 and of 30. The close is a price, not an amount, and
// is taken whole.
TEST_F(PosRowSums, AMemberTakesItsShareOfTheCachedPositionsPnl)
{
    auto* info = new CItemInfo;
    auto* cached = new CPositionItemEx;
    cached->Sym = "IBM";
    cached->Acct = "A1";
    cached->TotalQty = 300;
    cached->Real = 300;
    cached->Unreal = 30;
    cached->ClosePrice = 9.5;
    info->Positions.AddTail(cached);
    cache->m_mapItemInfo.SetAt(L"A1", info);

    CPosRow row;
    CPositionItemEx item;
    item.Sym = "IBM";
    item.Acct = "A1";
    row.Item = &item;
    row.Trades.AddTail(Trade('B', 100, 10.0));
    row.SumMembers(*cache);
    EXPECT_DOUBLE_EQ(item.Real, 100);
    EXPECT_DOUBLE_EQ(item.Unreal, 10);
    EXPECT_DOUBLE_EQ(item.TotalPl, 110);
    EXPECT_DOUBLE_EQ(item.RealNc, 100);
    EXPECT_DOUBLE_EQ(item.ClosePrice, 9.5);

    // Without traded quantity the cached position gives no share: 0, not NaN.
    cached->TotalQty = 0;
    row.SumMembers(*cache);
    EXPECT_DOUBLE_EQ(item.Real, 0);
    EXPECT_DOUBLE_EQ(item.TotalPl, 0);
    row.Item = nullptr;
    // The item info stays in the cache until TearDown, so its list is emptied before the position
    // it names is deleted.
    info->Positions.RemoveAll();
    delete cached;
}

TEST_F(PosRowSums, ASpreadTakesItsPositionFromTheFirstMemberWithWholeUnits)
{
    // Leg ratios 1 and 2: +10 gives 10, -20 gives 10; whichever member the
    // map visits first decides, and the members' positions are not added.
    Member(L"SP_C_A1_1", L"X", 10, 1);
    Member(L"SP_C_A1_1", L"Y", -20, 2);
    Order(1, 1);
    Order(2, 2);
    CPosRow spread;
    spread.IsSpread = true;
    spread.SpreadKey = L"SP_C_A1_1";
    spread.Item = new CPositionItemEx;
    spread.SumMembers(*cache);
    EXPECT_EQ(spread.Item->Position, 10);
    // Unlike the position, these are added over both members: 1 + 1 executions and 5 + 5 realized.
    EXPECT_EQ(spread.Item->Executions, 2);
    EXPECT_DOUBLE_EQ(spread.Item->Real, 10);

    // A quotient of 0 (1 at ratio 2) and a ratio of 0 leave it to the next.
    for (const auto& [first, second, expected] : std::vector<std::tuple<int, int, int>>{{1, 1, 7}, {0, 1, 7}}) {
        cache->ClearPosRows();
        Member(L"SP2_C_A1_1", L"X", 1, 3);
        Member(L"SP2_C_A1_1", L"Y", 7, 4);
        // In the first pass X has ratio 2, and 1 / 2 is 0 in whole units; in the second its ratio
        // is 0 and cannot divide. Either way X settles nothing and Y gives 7 / 1 = 7, whatever
        // order the map visits them in.
        Order(3, first == 1 ? 2 : 0);
        Order(4, second);
        spread.SpreadKey = L"SP2_C_A1_1";
        spread.SumMembers(*cache);
        EXPECT_EQ(spread.Item->Position, expected);
    }

    // An unknown spread leaves the record reset.
    spread.SpreadKey = L"none";
    // The record still holds the sums of the last pass, so the zeros below show that it is reset
    // even when no member rows are found.
    spread.SumMembers(*cache);
    EXPECT_EQ(spread.Item->Executions, 0);
    EXPECT_EQ(spread.Item->Position, 0);
}

TEST_F(PosRowSums, ClearKeepsThePointersAndACopyKeepsTheTrades)
{
    CQuoteInfo quote;
    CPositionItemEx item;
    CPosRow row;
    row.Item = &item;
    row.QuoteRecord = &quote;
    // The test compares this pointer with null and nothing more, so the address of another object
    // will do.
    row.ItemInfo = reinterpret_cast<CItemInfo*>(&quote);
    row.Extra = &item;
    row.Visible = true;
    row.SymbolKey = L"IBM";
    row.Trades.AddTail(Trade('B', 1, 1));
    // The copy shares the item and lists the same trade; neither is cloned.
    const CPosRow copy(row);
    EXPECT_EQ(copy.Trades.GetCount(), 1);
    EXPECT_EQ(copy.Item, &item);
    row.Clear();
    EXPECT_EQ(row.ListIndex, -1);
    EXPECT_FALSE(row.Visible);
    EXPECT_TRUE(row.SymbolKey.IsEmpty());
    EXPECT_TRUE(row.Trades.IsEmpty());
    EXPECT_EQ(row.Item, &item);
    EXPECT_EQ(row.QuoteRecord, &quote);
    EXPECT_NE(row.ItemInfo, nullptr);
    EXPECT_EQ(row.Extra, &item);
    row.Item = nullptr;
}

TEST_F(PosRowSums, TheCacheTellsBeforeItFreesTheMemberRows)
{
    Member(L"SP_C_A1_1", L"X", 1, 1);
    int told = 0;
    // Whoever keeps pointers to member rows can drop them in this callback, while the rows still
    // exist. The count of 1 is the number of spreads in the map, not of rows.
    cache->PosRowsClearing = [&] {
        ++told;
        EXPECT_EQ(cache->m_mapPosRows.GetCount(), 1); // still alive while told
    };
    cache->ClearPosRows();
    EXPECT_EQ(told, 1);
    cache->ClearPosRows(); // nothing left: nobody told
    EXPECT_EQ(told, 1);
}

} // namespace
