// The master group of the demo accounts against the protocol peers after a
// real login: its totals are the sums of its members' figures, its used
// values those of their trades and open orders; and a group outlives a
// lost session and the end of the program.
#include "PeerLogin.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "peers/QelPeers.h"

#include <gtest/gtest.h>

namespace {

class MasterGroupsEndToEnd : public CPeerLoginTest {
protected:
    void TearDown() override
    {
        // The group file stays out of the folder the tests run in.
        H.Global->Cache.MasterGroupsLoaded = false;
        CPeerLoginTest::TearDown();
    }
};

TEST_F(MasterGroupsEndToEnd, TheDemoGroupAddsUpItsAccountsFigures)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    CBaseCache& cache = global.Cache;
    ASSERT_TRUE(H.PumpUntil([&] {
        return cache.FindAccount(L"DEMO-A3") != nullptr && cache.IsPositionListDone() && cache.IsTradeListDone('E')
               && cache.IsOrderListDone('E');
    })) << H.LogText();

    // A fill of DEMO-A1 (a marketable buy) and a resting buy of DEMO-A3.
    ASSERT_TRUE(SendLimitOrder("DEMO-A1", "AAPL", 'B', 10, 1000));
    ASSERT_TRUE(SendLimitOrder("DEMO-A3", "IBM", 'B', 20, 1.5));
    ASSERT_TRUE(H.PumpUntil([&] {
        return cache.m_mapTrades[0].GetCount() >= 1 && cache.m_mapOpenOrders[0].GetCount() >= 1
               && cache.FindPosition(L"DEMO-A1", "AAPL", 'E') != nullptr;
    })) << H.LogText();
    cache.RecalcAll(false);

    // The demo accounts are the account groups DEMO and ACTIVE.
    cache.MasterGroupsLoaded = true;
    CStringList members;
    members.AddTail(L"DEMO");
    members.AddTail(L"ACTIVE");
    cache.SetMasterGroup(L"DESK", members, CMasterGroup::ByGroupId, 2'000'000, 100'000, 100'000, 100'000);
    CMasterGroup* group = nullptr;
    ASSERT_TRUE(cache.m_mapMasterGroups.Lookup(L"DESK", group));
    ASSERT_EQ(group->MemberItems.GetCount(), 4);

    int qty = 0;
    double real = 0, balance = 0, dailyPl = 0, exposure = 0, bpUsed = 0;
    for (const wchar_t* acct : {L"DEMO-A1", L"DEMO-A2", L"DEMO-A3", L"DEMO-A4"}) {
        CItemInfo* item = nullptr;
        ASSERT_TRUE(cache.m_mapItemInfo.Lookup(acct, item));
        qty += item->TotalQty;
        real += item->RealPl;
        balance += item->Balance;
        dailyPl += item->DailyPl;
        exposure += item->TotalExposure;
        bpUsed += item->BpUsed;
    }
    double realUsed = 0;
    for (POSITION pos = cache.m_mapTrades[0].GetStartPosition(); pos != nullptr;) {
        int id = 0;
        CTradeUpdateItem* trade = nullptr;
        cache.m_mapTrades[0].GetNextAssoc(pos, id, trade);
        realUsed += trade->Qty * trade->ExecPrice;
    }
    double unrealUsed = 0;
    for (POSITION pos = cache.m_mapOpenOrders[0].GetStartPosition(); pos != nullptr;) {
        CString key;
        COrderUpdateItem* order = nullptr;
        cache.m_mapOpenOrders[0].GetNextAssoc(pos, key, order);
        unrealUsed += order->LvsQty * cache.GetOrderRiskPrice(*order);
    }
    EXPECT_EQ(qty, 10) << "the shares traded today: the fill alone, not the demo's open positions";
    EXPECT_EQ(group->TotalQty, qty);
    EXPECT_DOUBLE_EQ(group->Real, real);
    EXPECT_DOUBLE_EQ(group->Balance, balance);
    EXPECT_DOUBLE_EQ(group->DailyPl, dailyPl);
    EXPECT_GT(exposure, 0);
    EXPECT_DOUBLE_EQ(group->TotalExp, exposure);
    EXPECT_DOUBLE_EQ(group->BpUsed, bpUsed);
    EXPECT_GE(group->MaxBpUsed, group->BpUsed);
    EXPECT_GT(realUsed, 0);
    EXPECT_DOUBLE_EQ(group->RealUsed, realUsed);
    EXPECT_DOUBLE_EQ(group->MaxRealUsed, realUsed);
    EXPECT_DOUBLE_EQ(unrealUsed, 20 * 1.5);
    EXPECT_DOUBLE_EQ(group->UnrealUsed, unrealUsed);
    EXPECT_DOUBLE_EQ(group->TotalUsed, realUsed + unrealUsed);
    EXPECT_DOUBLE_EQ(group->MaxTotalUsed, realUsed + unrealUsed);
    EXPECT_DOUBLE_EQ(group->PctTotalUsed, (realUsed + unrealUsed) / 100'000 * 100);
}

// The session ends (the connection dropped, the data to be refreshed) and
// the program is closed before the next login is done: the groups file
// still holds the trader's group, and the next start shows it again.
TEST_F(MasterGroupsEndToEnd, AGroupOutlivesADisconnectAndTheEndOfTheProgram)
{
    constexpr UINT DisconnectCommand = 33356;
    const auto listed = [&] {
        CBaseCache& cache = H.Global->Cache;
        return cache.MasterGroupsLoaded && cache.FindAccount(L"DEMO-A3") != nullptr && cache.IsPositionListDone();
    };
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil(listed)) << H.LogText();
    CStringList members;
    members.AddTail(L"DEMO");
    members.AddTail(L"ACTIVE");
    H.Global->Cache.SetMasterGroup(L"DESK", members, CMasterGroup::ByGroupId, 2'000'000, 100'000, 100'000, 100'000);

    H.Frame->SendMessage(WM_COMMAND, DisconnectCommand);
    ASSERT_FALSE(H.Global->LoggedIn);
    EXPECT_TRUE(H.Global->Cache.m_mapMasterGroups.IsEmpty()) << "the session's groups are let go of";

    ASSERT_TRUE(RestartAndLogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil(listed)) << H.LogText();
    CMasterGroup* group = nullptr;
    ASSERT_TRUE(H.Global->Cache.m_mapMasterGroups.Lookup(L"DESK", group)) << "the group came back from the file";
    EXPECT_EQ(group->Kind, CMasterGroup::ByGroupId);
    EXPECT_DOUBLE_EQ(group->BuyingPower, 2'000'000);
    EXPECT_EQ(group->MemberNames.GetCount(), 2);
    EXPECT_EQ(group->MemberItems.GetCount(), 4) << "the new login's accounts are its members";
}

} // namespace
