// The index of the cache's orders by symbol: made at its first use, kept by
// the filing of orders, a sent order seen once after it takes its record id,
// a deleted order gone, a cleared instrument made again.
#include "CacheTestSupport.h"

#include "FrontEnd/Manager/core/cache/OrderSymbolIndex.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class OrderSymbolIndex : public cachetest::WorkingFolder {
protected:
    void SetUp() override
    {
        WorkingFolder::SetUp();
        cache = std::make_unique<CBaseCache>();
        cache->CopyOrderToItem = [](COrderUpdateItem* item, const COrderMsg* order) {
            item->Acct = order->Acct;
            item->Sym = order->Sym;
            item->Qty = order->Qty;
            item->TempId = order->TempId;
        };
        cache->OrderListState('E')[1] = true;
    }
    void TearDown() override
    {
        cache.reset();
        WorkingFolder::TearDown();
    }
    void File(int recordId, const char* symbol, const char* tempId = "", char action = 'C')
    {
        COrderUpdateMsg u;
        u.RecordId = recordId;
        u.Sym = symbol;
        u.Acct = "A1";
        u.Qty = u.LvsQty = 100;
        u.TempId = tempId;
        u.Action = action;
        cache->StoreOrderUpdate(u, 'E');
    }
    std::vector<int> Ids(const char* symbol)
    {
        std::vector<int> ids;
        for (COrderUpdateItem* o : qel::cache::OrdersOfSymbol(*cache, 'E', symbol))
            ids.push_back(o->RecordId);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    std::unique_ptr<CBaseCache> cache;
};

TEST_F(OrderSymbolIndex, KeptByTheFilingOfOrders)
{
    File(1, "GLDX");
    File(2, "MAPL");
    File(3, "GLDX");
    EXPECT_EQ(Ids("GLDX"), (std::vector<int>{1, 3})) << "made by one walk at its first use";
    EXPECT_TRUE(Ids("GLDXX").empty());

    File(4, "GLDX");
    COrderListRplyMsg list;
    list.Instrument = 'E';
    auto* item = new COrderUpdateItem;
    item->RecordId = 5;
    item->Sym = "GLDX";
    item->LvsQty = 100;
    list.AddOrderUpdateItem(item);
    cache->StoreOrderList(list);
    EXPECT_EQ(Ids("GLDX"), (std::vector<int>{1, 3, 4, 5})) << "an update and a list page add theirs";

    // A sent order under its temporary id, then under its record id: once.
    COrderMsg sent;
    sent.Acct = "A1";
    sent.Sym = "GLDX";
    sent.Qty = 100;
    sent.Instrument = 'E';
    sent.TempId = "T-1";
    cache->StoreSentOrder(sent);
    EXPECT_EQ(Ids("GLDX").size(), 5u);
    File(6, "GLDX", "T-1");
    EXPECT_EQ(Ids("GLDX"), (std::vector<int>{1, 3, 4, 5, 6}));

    File(3, "GLDX", "", 'D');
    EXPECT_EQ(Ids("GLDX"), (std::vector<int>{1, 4, 5, 6})) << "a deleted order is gone";
    EXPECT_EQ(Ids("MAPL"), (std::vector<int>{2}));

    cache->ClearOrders('E');
    EXPECT_TRUE(Ids("GLDX").empty());
    File(7, "GLDX");
    EXPECT_EQ(Ids("GLDX"), (std::vector<int>{7})) << "made again after a clear";
}

// The open children of a parent, filed by lists and updates: an order
// without a parent is not among them, one that is done leaves them.
TEST_F(OrderSymbolIndex, OpenChildrenFollowListsAndUpdates)
{
    COrderListRplyMsg list;
    list.Instrument = 'E';
    for (int id : {10, 11, 12}) {
        auto* item = new COrderUpdateItem;
        item->RecordId = id;
        item->Sym = "GLDX";
        item->Qty = item->LvsQty = id;
        item->ParentRecordId = id == 12 ? 0 : 9;
        list.AddOrderUpdateItem(item);
    }
    cache->StoreOrderList(list);
    EXPECT_EQ(cache->SumOpenOrderQty(9, 'E'), 21);

    COrderUpdateMsg u;
    u.RecordId = 123456;
    u.Sym = "GLDX";
    u.Qty = u.LvsQty = 300;
    u.ParentRecordId = 9;
    cache->StoreOrderUpdate(u, 'E');
    EXPECT_EQ(cache->SumOpenOrderQty(9, 'E'), 321) << "a key too long for a short string";
    u.LvsQty = 0;
    cache->StoreOrderUpdate(u, 'E');
    EXPECT_EQ(cache->SumOpenOrderQty(9, 'E'), 21);
    EXPECT_EQ(cache->SumOpenOrderQty(0, 'E'), 0) << "no parent is no one's child";
}

} // namespace
