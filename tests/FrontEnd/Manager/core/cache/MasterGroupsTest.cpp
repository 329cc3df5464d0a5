/*
 * Checks how the cache sums buying power and exposure over master groups, which are named sets of
 * accounts, and how it keeps those groups in a text file in the working folder. A test puts
 * accounts, trades and open orders straight into the cache's maps, then calls SetMasterGroup,
 * which attaches the members, computes the sums and, once MasterGroupsLoaded is set, saves the
 * file. Accounts go in first, since members attach when a group is set or loaded. LoadMasterGroups
 * goes the other way, from file to groups, and hooks on the cache tell the tests what happened.
 */
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ClearPattern.h"

#include "CacheTestSupport.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/LogMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Core/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class MasterGroups : public cachetest::WorkingFolder {
protected:
    // The cache outlives the working folder: it must not save into the
    // folder the test started in.
    void TearDown() override
    {
        // With the flag down, setting a group writes no file. It has to drop before the base
        // TearDown, while the test's own folder is still in use.
        Cache.MasterGroupsLoaded = false;
        cachetest::WorkingFolder::TearDown();
    }

    // An account with its risk item, in account group `group` and
    // back-office group `boGroup`.
    CItemInfo* AddAccount(const char* id, const char* group, const char* boGroup)
    {
        auto* acct = new CAcctItem;
        acct->Acct = id;
        acct->GroupId = group;
        acct->BoGroupId = boGroup;
        Cache.m_mapAccounts.SetAt(CString(id), acct);
        auto* item = new CItemInfo;
        item->Acct = CString(id);
        item->Account = acct;
        Cache.m_mapItemInfo.SetAt(CString(id), item);
        return item;
    }
    // Goes into map 0, the one for instrument 'E'. Exposure is quantity times price, so 100 at
    // 10.0 counts 1,000. A repeated id would replace the earlier trade.
    void AddTrade(int id, const char* acct, int qty, double price)
    {
        auto* trade = new CTradeUpdateItem;
        trade->RecordId = id;
        trade->Acct = acct;
        trade->Qty = qty;
        trade->ExecPrice = price;
        Cache.m_mapTrades[0].SetAt(id, trade);
    }
    // A miss leaves the pointer null. Look the group up again after a reload or a deletion, as
    // either takes the old one out of the map.
    CMasterGroup* Group(const wchar_t* name) const
    {
        CMasterGroup* group = nullptr;
        Cache.m_mapMasterGroups.Lookup(name, group);
        return group;
    }
    // A CStringList cannot be copied, hence the pointer. In *Members(...) the list lives to the
    // end of the statement, long enough for SetMasterGroup but no longer.
    static std::unique_ptr<CStringList> Members(std::initializer_list<const wchar_t*> names)
    {
        auto list = std::make_unique<CStringList>();
        for (const wchar_t* name : names)
            list->AddTail(name);
        return list;
    }
    static std::wstring TodayText() { return std::wstring(CTime::GetCurrentTime().Format(_T("%Y%m%d")).GetString()); }

    CBaseCache Cache;
};

TEST_F(MasterGroups, KindsAttachByGroupBackOfficeGroupOrAccount)
{
    AddAccount("A1", "G1", "B1");
    AddAccount("A2", "G1", "B2");
    AddAccount("A3", "G2", "B2");
    Cache.MasterGroupsLoaded = true;
    struct Case {
        int kind;
        const wchar_t* member;
        int count;
    };
    // Kind 0 matches account groups: G1 holds A1 and A2. Kind 1 matches back-office groups: B2
    // holds A2 and A3. Kind 2 names the account itself, and 3 attaches nobody. Setting M again
    // each time also shows that earlier members are dropped, or the last count would not be 0.
    for (const Case& c : {Case{0, L"G1", 2}, Case{1, L"B2", 2}, Case{2, L"A3", 1}, Case{3, L"A3", 0}}) {
        Cache.SetMasterGroup(L"M", *Members({c.member}), c.kind, 0, 0, 0, 0);
        EXPECT_EQ(Group(L"M")->MemberItems.GetCount(), c.count) << c.kind;
    }
}

TEST_F(MasterGroups, AnAccountInTwoGroupsAddsToBoth)
{
    AddAccount("A1", "G1", "B1");
    AddAccount("A2", "G2", "B1");
    AddTrade(1, "A1", 100, 10.0);
    AddTrade(2, "A2", 10, 5.0);
    // 20 left at a limit of 2.5 is 50 unrealised. The order stands in the map of all orders and in
    // that of the open ones under the same key.
    auto* order = new COrderUpdateItem;
    order->Acct = "A1";
    order->LvsQty = 20;
    order->LmtPrice = 2.5;
    Cache.m_mapOrders[0].SetAt(L"9", order);
    Cache.m_mapOpenOrders[0].SetAt(L"9", order);
    Cache.MasterGroupsLoaded = true;
    Cache.SetMasterGroup(L"ONE", *Members({L"A1"}), 2, 0, 0, 0, 0);
    Cache.SetMasterGroup(L"BOTH", *Members({L"A1", L"A2"}), 2, 0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(Group(L"ONE")->RealUsed, 1000);
    // A1 gives 100 x 10 = 1,000 and A2 gives 10 x 5 = 50. A1 counts in full in both groups; it is
    // not shared out between them.
    EXPECT_DOUBLE_EQ(Group(L"BOTH")->RealUsed, 1050);
    EXPECT_DOUBLE_EQ(Group(L"BOTH")->UnrealUsed, 50);
    EXPECT_DOUBLE_EQ(Group(L"BOTH")->TotalUsed, 1100);
}

// Every trade of the four trade maps counts once, at the rate of its map's
// instrument, however the map's buckets chain (fewer trades than buckets,
// as many, long chains); an empty slot and another account's trades add
// nothing.
TEST_F(MasterGroups, EveryTradeOfEachMapCountsOnceAtItsInstrumentsRate)
{
    AddAccount("A1", "G1", "B1");
    AddAccount("A2", "G1", "B1");
    // Powers of two and halves: every sum is exact, in any order.
    static constexpr double rates[] = {1, 2, 4, 8};
    // The letters follow the order of the maps 0 to 3, so rates[i] is the rate of map i. A trade
    // valued under the wrong instrument would get another rate, or 0, and spoil the sum.
    Cache.SymbolFxRate = [](const CStringA&, char instrument, const CStringA&, const CStringA&) {
        return instrument == 'E' ? 1.0 : instrument == 'F' ? 2.0 : instrument == 'O' ? 4.0 : instrument == 'X' ? 8.0 : 0.0;
    };
    Cache.MasterGroupsLoaded = true;
    // 17 is the default bucket count of an MFC CMap, so 17 makes as many trades as buckets and 18
    // one more.
    for (int perMap : {0, 1, 17, 18, 500}) {
        SCOPED_TRACE(perMap);
        double want = 0;
        int id = 0;
        for (int i = 0; i < 4; ++i) {
            // Each round starts with empty maps, or trades of the round before could still count.
            qel::cache::DeleteValues(Cache.m_mapTrades[i]);
            for (int t = 0; t < perMap; ++t) {
                auto* trade = new CTradeUpdateItem;
                trade->RecordId = ++id;
                // Of every five trades, four alternate between A1 and A2 and the fifth goes to A9,
                // which is in no group.
                const bool member = t % 5 != 4;
                trade->Acct = member ? (t % 2 == 0 ? "A1" : "A2") : "A9";
                // The trades come to 1 x 0.5, 2 x 1.5, 3 x 2.5 and so on. With one trade per map
                // the total is 0.5 x (1 + 2 + 4 + 8) = 7.5.
                trade->Qty = 1 + t;
                trade->ExecPrice = 0.5 + t % 3;
                Cache.m_mapTrades[i].SetAt(id, trade);
                if (member)
                    want += trade->Qty * trade->ExecPrice * rates[i];
            }
            // The null goes under a fresh id, so it replaces no trade; in the round of 0 trades it
            // is the map's sole entry.
            Cache.m_mapTrades[i].SetAt(++id, nullptr);
        }
        Cache.SetMasterGroup(L"M", *Members({L"A1", L"A2"}), 2, 0, 0, 0, 0);
        EXPECT_EQ(Group(L"M")->RealUsed, want);
        Cache.RecalcMasterGroupRealized();
        EXPECT_EQ(Group(L"M")->RealUsed, want) << "a second pass starts again from nothing";
        EXPECT_EQ(Group(L"M")->TotalUsed, want);
    }
}

// Groups of more members than the pass reads ahead, overlapping: each
// member's trades go to every group it is in, the first and the last
// members' too.
TEST_F(MasterGroups, EveryMemberOfLargeOverlappingGroupsCounts)
{
    constexpr int accounts = 40;
    for (int i = 0; i < accounts; ++i) {
        const CStringA id = "A" + CStringA(std::to_string(i).c_str());
        AddAccount(id, "G1", "B1");
        // Account number i trades i + 1 at 1.0, so each adds a different amount, and one left out
        // or counted twice shows in the sum.
        AddTrade(i + 1, id, i + 1, 1.0);
    }
    const auto range = [](int from, int to) {
        auto names = std::make_unique<CStringList>();
        for (int i = from; i < to; ++i)
            names->AddTail(CString(("A" + std::to_string(i)).c_str()));
        return names;
    };
    // The end is exclusive, as in range. LOW gives 21 x 20 / 2 = 210, HIGH 61 x 20 / 2 = 610, ALL
    // 41 x 40 / 2 = 820, which is both together, FIRST 1 and LAST 40.
    const auto sum = [](int from, int to) { return (from + 1 + to) * (to - from) / 2.0; };
    Cache.MasterGroupsLoaded = true;
    const struct {
        const wchar_t* name;
        int from, to;
    } groups[] = {{L"LOW", 0, 20}, {L"HIGH", 20, accounts}, {L"ALL", 0, accounts}, {L"FIRST", 0, 1}, {L"LAST", 39, 40}};
    for (const auto& g : groups)
        Cache.SetMasterGroup(g.name, *range(g.from, g.to), 2, 0, 0, 0, 0);
    // All five groups exist by now, so this one pass has to serve them together.
    Cache.RecalcMasterGroupRealized();
    for (const auto& g : groups)
        EXPECT_EQ(Group(g.name)->RealUsed, sum(g.from, g.to)) << g.name;
}

// Open orders are valued at their limit, else their stop, else what they
// would trade at: the ask for a buy, the bid for a sell, else the last.
TEST_F(MasterGroups, AnOpenOrderIsValuedAtItsRiskPrice)
{
    auto* quote = new CQuoteInfo;
    quote->BidPrice = 9.9;
    quote->AskPrice = 10.1;
    quote->LastPrice = 10;
    // The stock's quote is keyed by its bare symbol, which is how an order with that Sym and
    // instrument 'E' finds it.
    Cache.m_mapQuoteInfo.SetAt(L"IBM", quote);
    auto* noAsk = new CQuoteInfo;
    // NoAsk marks a missing ask and is not a price: a buy must pass over it and take the last, 4.
    noAsk->AskPrice = CQuoteInfo::NoAsk;
    noAsk->LastPrice = 4;
    Cache.m_mapQuoteInfo.SetAt(L"LAST", noAsk);
    struct Case {
        const char* what;
        const char* sym;
        char side;
        double limit, stop, want;
    };
    // A limit or stop of 0 means none. IBM's bid, ask and last all differ, so a result tells its
    // source. Side C takes the ask as a buy does, side T the bid as a sale does.
    const Case cases[] = {
        {"a limit", "IBM", 'B', 9.5, 9.8, 9.5},
        {"a stop without a limit", "IBM", 'S', 0, 9.8, 9.8},
        {"a market buy at the ask", "IBM", 'C', 0, 0, 10.1},
        {"a market short at the bid", "IBM", 'T', 0, 0, 9.9},
        {"no ask: the last", "LAST", 'B', 0, 0, 4},
        {"no quote: nothing", "MSFT", 'B', 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderUpdateItem order;
        order.Instrument = 'E';
        order.Sym = c.sym;
        order.Side = c.side;
        order.LmtPrice = c.limit;
        order.StpPrice = c.stop;
        EXPECT_DOUBLE_EQ(Cache.GetOrderRiskPrice(order), c.want);
    }
}

TEST_F(MasterGroups, PercentagesAreRightOnTheFirstPass)
{
    CItemInfo* item = AddAccount("A1", "G1", "B1");
    item->BpUsed = 500;
    AddTrade(1, "A1", 100, 20.0); // 2000 realised exposure
    Cache.MasterGroupsLoaded = true;
    // After the kind come the buying power and the limits on unrealised, realised and total use.
    // 500 of 1,000 is 50 percent, 2,000 of 4,000 is 50, and 2,000 of 8,000 is 25. The unrealised
    // limit of 0 gives 0 percent instead of a division by zero.
    Cache.SetMasterGroup(L"M", *Members({L"A1"}), 2, 1000, 0, 4000, 8000);
    const CMasterGroup& group = *Group(L"M");
    EXPECT_DOUBLE_EQ(group.PctBpUsed, 50);
    EXPECT_DOUBLE_EQ(group.MaxRealUsed, 2000);
    EXPECT_DOUBLE_EQ(group.PctRealUsed, 50);
    EXPECT_DOUBLE_EQ(group.PctTotalUsed, 25);
    EXPECT_DOUBLE_EQ(group.PctUnrealUsed, 0); // no limit
}

TEST_F(MasterGroups, FileRoundTripsInUtf16WithTheDateLine)
{
    Cache.MasterGroupsLoaded = true;
    Cache.SetMasterGroup(L"Grüße", *Members({L"A1", L"A2"}), 2, 1000.5, 1, 2, 3);
    // SetMasterGroup has saved already. This maximum is changed by hand afterwards, so it takes
    // another save to reach the file.
    Group(L"Grüße")->MaxTotalUsed = 77.25;
    Cache.SaveMasterGroups();
    const std::string bytes = Get("$QelMasterGroups.dat");
    // Each field is a number, =, a value and ~: 1 is the name, 8 the kind, 2 the buying power, 5
    // to 7 the unrealised, realised and total limits, 3 and 9 to 11 the maxima, and 4 comes once
    // per member. Amounts have two decimals.
    const std::wstring line = L"1=Grüße~8=2~2=1000.50~5=1.00~6=2.00~7=3.00~3=0.00~9=0.00~10=0.00~11=77.25~4=A1~4=A2~";
    // FF FE is the byte-order mark of little-endian UTF-16.
    EXPECT_EQ(bytes.substr(0, 2), "\xff\xfe");
    EXPECT_NE(bytes.find(cachetest::Utf16(L"~" + TodayText(), false)), std::string::npos);
    EXPECT_NE(bytes.find(cachetest::Utf16(line, false)), std::string::npos);

    // This cache holds no accounts, so the check below counts the members' names and not attached
    // items.
    CBaseCache reloaded;
    reloaded.LoadMasterGroups();
    CMasterGroup* group = nullptr;
    ASSERT_TRUE(reloaded.m_mapMasterGroups.Lookup(L"Grüße", group));
    EXPECT_DOUBLE_EQ(group->BuyingPower, 1000.5);
    EXPECT_DOUBLE_EQ(group->MaxTotalUsed, 77.25); // today's file keeps the maxima
    EXPECT_EQ(group->MemberNames.GetCount(), 2);
}

TEST_F(MasterGroups, AnotherDaysFileOrNoDateResetsTheMaxima)
{
    // The maxima belong to one day. The first file carries another day's date and the second has
    // no date line; in both cases the stored 5, 6, 7 and 8 must go while the buying power stays.
    for (const std::wstring& head : {std::wstring(L"~20000101\n"), std::wstring()}) {
        Put("$QelMasterGroups.dat", cachetest::Utf16(head + L"1=M~8=2~2=10.00~3=5.00~9=6.00~10=7.00~11=8.00~\n"));
        CBaseCache cache;
        cache.LoadMasterGroups();
        CMasterGroup* group = nullptr;
        ASSERT_TRUE(cache.m_mapMasterGroups.Lookup(L"M", group));
        EXPECT_EQ(group->MaxBpUsed + group->MaxUnrealUsed + group->MaxRealUsed + group->MaxTotalUsed, 0);
        EXPECT_DOUBLE_EQ(group->BuyingPower, 10);
    }
}

TEST_F(MasterGroups, ALineThatBreaksOffKeepsWhatWasReadBeforeTheBreak)
{
    // The word junk has no = and breaks off the first line after fields 1, 8, 2 and 4 were read.
    // The second line lacks field 1, the name. The third loads normally, so a bad line does not
    // stop the ones after it.
    Put("$QelMasterGroups.dat", cachetest::Utf16(L"~" + TodayText() + L"\n1=CUT~8=2~2=250.00~4=A1~junk\n"
                                                 L"8=2~2=10.00~\n1=WHOLE~8=2~\n"));
    // Added before the load, so that A1 can attach when the group is read.
    AddAccount("A1", "", "");
    CBaseCache& cache = Cache;
    cache.LoadMasterGroups();
    CMasterGroup* cut = Group(L"CUT");
    ASSERT_NE(cut, nullptr);
    EXPECT_DOUBLE_EQ(cut->BuyingPower, 250);
    EXPECT_EQ(cut->MemberItems.GetCount(), 1); // its member A1 attached
    EXPECT_NE(Group(L"WHOLE"), nullptr);
    EXPECT_EQ(cache.m_mapMasterGroups.GetCount(), 2); // a line without a name is no group
}

TEST_F(MasterGroups, ALoadedGroupAndAGroupSetAgainCarryTheClearedFlag)
{
    Put("$QelMasterGroups.dat", cachetest::Utf16(L"~" + TodayText() + L"\n1=M~8=2~2=10.00~\n"));
    Cache.LoadMasterGroups();
    ASSERT_NE(Group(L"M"), nullptr);
    EXPECT_EQ(Group(L"M")->Flag, 1);
    // Setting a name that exists takes over the new kind, 2 becoming 1, and leaves Flag at 1.
    Cache.SetMasterGroup(L"M", *Members({L"A1"}), 1, 5, 0, 0, 0);
    EXPECT_EQ(Group(L"M")->Flag, 1);
    EXPECT_EQ(Group(L"M")->Kind, 1);
}

TEST_F(MasterGroups, AnInstanceStartsFromACopyOfTheSharedFileOnce)
{
    Put("$QelMasterGroups.dat", cachetest::Utf16(L"~" + TodayText() + L"\n1=SHARED~8=2~\n"));
    CBaseCache cache;
    cache.MultiInstance = true;
    cache.InstanceName = L"desk-2_b";
    // Asking for the path is more than a query: the first call copies the shared file to the
    // instance's own, and later calls keep that copy.
    EXPECT_EQ(cache.GetMasterGroupsPath(), L".\\$QelMasterGroups_desk-2_b.dat");
    EXPECT_TRUE(Exists("$QelMasterGroups_desk-2_b.dat"));
    cache.LoadMasterGroups();
    EXPECT_NE(cache.m_mapMasterGroups.GetCount(), 0);
    // The load above has turned saving on, so this writes OWN to the instance's file.
    cache.SetMasterGroup(L"OWN", CStringList(), 2, 0, 0, 0, 0);
    // A second look does not copy over the instance's own groups.
    Put("$QelMasterGroups.dat", cachetest::Utf16(L"~" + TodayText() + L"\n"));
    cache.GetMasterGroupsPath();
    // Had the second look copied again, the shared file, now without groups, would have wiped out
    // OWN.
    CBaseCache again;
    again.MultiInstance = true;
    again.InstanceName = L"desk-2_b";
    again.LoadMasterGroups();
    CMasterGroup* group = nullptr;
    EXPECT_TRUE(again.m_mapMasterGroups.Lookup(L"OWN", group));
}

TEST_F(MasterGroups, AnInstanceNameBecomesAFileNameOfTheWorkingFolder)
{
    std::vector<std::string> lines;
    CBaseCache cache;
    cache.LogLine = [&](const CString& line) { lines.emplace_back(CStringA(line).GetString()); };
    cache.MultiInstance = true;
    struct Case {
        const wchar_t* name;
        const wchar_t* path;
    };
    // Slashes, backslashes and control characters are dropped, and of the two dots in ../x one
    // remains. Commas, spaces, single dots and letters such as é stay.
    const Case cases[] = {
        {L"CS,10.0.0.1,7000", L".\\$QelMasterGroups_CS,10.0.0.1,7000.dat"}, // the default label
        {L"a b", L".\\$QelMasterGroups_a b.dat"},
        {L"é", L".\\$QelMasterGroups_é.dat"},
        {L"../x", L".\\$QelMasterGroups_.x.dat"}, // no way into another folder
        {L"a\\b", L".\\$QelMasterGroups_ab.dat"},
        {L"a\tb\x01", L".\\$QelMasterGroups_ab.dat"},
        {L"/\\", L".\\$QelMasterGroups.dat"}, // nothing left: the shared file
    };
    for (const Case& c : cases) {
        cache.InstanceName = c.name;
        EXPECT_EQ(cache.GetMasterGroupsPath(), c.path) << CStringA(c.name).GetString();
    }
    EXPECT_EQ(lines.size(), 1u);
    // With MultiInstance off the name is ignored, even one that would do as a file name.
    cache.MultiInstance = false;
    cache.InstanceName = L"desk1";
    EXPECT_EQ(cache.GetMasterGroupsPath(), L".\\$QelMasterGroups.dat");
}

TEST_F(MasterGroups, ASaveThatCannotWriteReportsAndKeepsTheOldFile)
{
    std::vector<CString> reported;
    Cache.ReportGroupsFileUnwritable = [&](const CString& name) { reported.push_back(name); };
    Cache.SetMasterGroup(L"M", CStringList(), 2, 0, 0, 0, 0); // not loaded: nothing written
    EXPECT_FALSE(Exists("$QelMasterGroups.dat"));
    // A directory under the file's name cannot be opened for writing, so the save has to fail.
    std::filesystem::create_directory(m_folder + "/$QelMasterGroups.dat");
    // The load finds no group but still turns saving on, and it reports nothing itself: the single
    // report comes from the SetMasterGroup that follows.
    Cache.LoadMasterGroups();
    Cache.SetMasterGroup(L"M", CStringList(), 2, 0, 0, 0, 0);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], L".\\$QelMasterGroups.dat");
}

TEST_F(MasterGroups, DeletingAGroupSavesWithoutIt)
{
    Cache.MasterGroupsLoaded = true;
    int gone = 0;
    // Counts code 68, which comes with a deletion, and leaves out events of other codes.
    Cache.MasterGroupEvent = [&](const CMasterGroup&, int code) { gone += code == 68 ? 1 : 0; };
    Cache.SetMasterGroup(L"M", CStringList(), 2, 0, 0, 0, 0);
    Cache.DeleteMasterGroup(L"M");
    // An unknown name is passed over without a deletion event, so the count stays at 1.
    Cache.DeleteMasterGroup(L"nobody");
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(Group(L"M"), nullptr);
    // SetMasterGroup had saved M, so its absence shows that the deletion rewrote the file.
    EXPECT_EQ(Get("$QelMasterGroups.dat").find(cachetest::Utf16(L"1=M~", false)), std::string::npos);
}

TEST_F(MasterGroups, AReloadTellsOfEachOldGroupOnceItIsOutOfTheMap)
{
    Cache.MasterGroupsLoaded = true;
    Cache.SetMasterGroup(L"A", CStringList(), 2, 0, 0, 0, 0);
    Cache.SetMasterGroup(L"B", CStringList(), 2, 0, 0, 0, 0);
    std::vector<std::wstring> gone;
    int leftInMap = -1;
    int loaded = 0;
    Cache.MasterGroupEvent = [&](const CMasterGroup& group, int code) {
        if (code == 68)
            gone.push_back(group.Name.GetString());
        // Taken on every event, whatever its code, so it ends as the map's size at the last one: 0
        // when the map is emptied before the events go out.
        leftInMap = static_cast<int>(Cache.m_mapMasterGroups.GetCount());
    };
    Cache.MasterGroupsLoadedHook = [&] { ++loaded; };
    // SetMasterGroup has saved A and B, so there is a file to read while the two groups in memory
    // are dropped.
    Cache.LoadMasterGroups();
    std::sort(gone.begin(), gone.end());
    EXPECT_EQ(gone, (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(leftInMap, 0);
    EXPECT_EQ(loaded, 1);
}

TEST_F(MasterGroups, GroupRiskLogsAreFiledByGroupAndRecordAndRecomputeTheirGroup)
{
    CItemInfo* member = AddAccount("ACC1", "G", "B");
    Cache.SetMasterGroup(L"Desk", *Members({L"ACC1"}), 2, 1000, 0, 0, 0);
    // Set after the group was computed, so the 250 can reach it through a recomputation alone.
    member->BpUsed = 250;
    // This hook copies just the text, so the group name and record number checked below are filled
    // in by StoreGroupRiskLog itself.
    Cache.CopyLogItem = [](CLogItem& to, const CLogMsg& from) { to.LogMsg = from.LogMsg; };
    CLogMsg log;
    log.Type = 'R';
    log.MasterGroupId = "Desk";
    log.RecordId = 7;
    log.LogMsg = "first";
    CLogItem* first = Cache.StoreGroupRiskLog(log);
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(Group(L"Desk")->BpUsed, 250) << "its group recomputed";
    EXPECT_DOUBLE_EQ(Group(L"Desk")->PctBpUsed, 25);

    log.LogMsg = "again";
    // The same group and record number find the stored item, which is updated in place and keeps
    // its address.
    EXPECT_EQ(Cache.StoreGroupRiskLog(log), first);
    EXPECT_EQ(first->LogMsg, "again");
    log.MasterGroupId = "Night";   // no such group: filed all the same
    // The record number is 7 again, yet this is a second item: the group is part of the key.
    CLogItem* other = Cache.StoreGroupRiskLog(log);
    EXPECT_NE(other, first);
    EXPECT_EQ(other->MasterGroupId, "Night");
    EXPECT_EQ(other->RecordId, 7);
    EXPECT_EQ(Cache.m_mapLogItems.GetCount(), 2);
    // Do not use first or other after this, as their items have left the map.
    Cache.ClearGroupRiskLogs();
    EXPECT_EQ(Cache.m_mapLogItems.GetCount(), 0);
}

} // namespace

namespace {

TEST_F(MasterGroups, DeletingEveryGroupRewritesTheFileSoNoneComesBackAtTheNextStart)
{
    Cache.MasterGroupsLoaded = true;
    Cache.SetMasterGroup(L"A", CStringList(), 2, 0, 0, 0, 0);
    Cache.SetMasterGroup(L"B", CStringList(), 2, 0, 0, 0, 0);
    std::vector<std::wstring> gone;
    Cache.MasterGroupEvent = [&](const CMasterGroup& group, int code) {
        if (code == 68)
            gone.push_back(group.Name.GetString());
    };
    Cache.DeleteAllMasterGroups();
    std::sort(gone.begin(), gone.end());
    EXPECT_EQ(gone, (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(Cache.m_mapMasterGroups.GetCount(), 0);
    Cache.MasterGroupEvent = nullptr;
    // Both groups were saved when they were set, so this load would bring them back had the
    // deletion not rewritten the file.
    Cache.LoadMasterGroups();
    EXPECT_EQ(Cache.m_mapMasterGroups.GetCount(), 0) << "the next start reads no group";
}

} // namespace
