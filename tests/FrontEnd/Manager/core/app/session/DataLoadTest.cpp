// The day's data load against the protocol peers: the account pages, the
// order and trade lists one after the other (station types other than 'T',
// the next chunk on timer 13) or all at once ('T'), the gate on updates
// while a list loads, the positions, and the pushed account, order and trade
// traffic with its notices.
#include "PeerLogin.h"
#include "SessionTestSupport.h"

#include "FrontEnd/Manager/core/app/dialogs/ExeReportDlg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "FrontEnd/Messages/VopMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerMarket.h"
#include "peers/QelPeers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

class DataLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string error = ConnectToPeers(H, Peers);
        ASSERT_TRUE(error.empty()) << error;
        const CPeerStation station = Peers.Station();
        H.Global->NoticeHook = [this](const CString& title, const CString&, const CString&) {
            Notices.push_back(CStringA(title).GetString());
        };
        // A busy day of equities: exactly one full chunk of each list.
        bool filled = false;
        Peers.Post([&] {
            Peers.Market().AddDayRecords(station.Pid, 'E', 250);
            filled = true;
        });
        ASSERT_TRUE(Peers.WaitFor([&] { return filled; }, 30000));
    }
    void TearDown() override { CDataSocket::SetCaFile(""); }

    bool LogIn()
    {
        if (!H.Frame->StartUp(CString(H.Folder.c_str())))
            return false;
        if (!H.PumpUntil([&] {
                return !H.Global->DirectoryPhase && H.Global->Settings.QuoteEntries.size() == 5
                       && H.Global->AllQuoteServersConnected();
            }))
            return false;
        // The timers tick only while the login still waits for them: the
        // quote servers' registrations may have moved it on already.
        if (H.Global->RestartLoginPending) {
            H.Global->OnLoginTimer();
            H.Global->OnQuoteServerTimer();
        }
        return H.PumpUntil([&] { return H.Global->LoggedIn; });
    }
    CPeerServer* Connect() const
    {
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            if (Peers.ConnectServer(i)->LoggedInCount() > 0)
                return Peers.ConnectServer(i);
        return nullptr;
    }
    // "O:E:0" for each order list request, "T:E:250" for each trade list request.
    std::vector<std::string> ListRequests(CPeerServer* cs) const
    {
        std::vector<std::string> out;
        for (const CPeerFrame& f : cs->Frames()) {
            if (f.Type == MsgTypes::OrderListRqstMsg || f.Type == MsgTypes::TradeListRqstMsg)
                out.push_back(std::string(f.Type == MsgTypes::OrderListRqstMsg ? "O:" : "T:") + f.Field("Instrument")
                              + ":" + f.Field("RecordId"));
        }
        return out;
    }
    template <class M> void Push(CPeerServer* cs, M& msg, int type = 0)
    {
        if (type != 0)
            msg.MsgType = type;
        CStringA bytes;
        ASSERT_TRUE(msg.QelEncode(bytes));
        cs->PushFrame(std::string(bytes.GetString(), static_cast<std::size_t>(bytes.GetLength())));
    }
    // The trade list 'X' is the last of the chain; with station type 'T' the
    // equity lists' second chunks may come after it.
    bool TradesDone() { return H.Global->Cache.IsTradeListDone('X'); }
    void LoadPositionsInTwoPages(const char* flagged);

    CQelPeers Peers;
    CSessionHarness H;
    std::vector<std::string> Notices;
};

// The registrations the connect server received, as "types: sorted objects".
std::vector<std::string> Registrations(const std::vector<CPeerFrame>& frames, std::size_t from)
{
    std::vector<std::string> out;
    for (std::size_t i = from; i < frames.size(); ++i) {
        if (frames[i].Type != MsgTypes::RegisterMsg)
            continue;
        std::vector<std::string> objects;
        std::string list = frames[i].Field("Objects");
        for (std::size_t start = 0; !list.empty() && start <= list.size();) {
            const std::size_t comma = std::min(list.find(',', start), list.size());
            objects.push_back(list.substr(start, comma - start));
            start = comma + 1;
        }
        std::sort(objects.begin(), objects.end());
        std::string line = (frames[i].Field("Registering") == "0" ? "-" : "") + frames[i].Field("Types") + ":";
        for (const std::string& object : objects)
            line += " " + object;
        out.push_back(line);
    }
    return out;
}

TEST_F(DataLoad, RegistersTheMainWindowForItsAccountsTrafficOnceTheAccountsAreIn)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // The session that loaded the accounts: the last one asked for them.
    CPeerServer* cs = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] {
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            for (const std::string& line : Registrations(Peers.ConnectServer(i)->Frames(), 0))
                if (line == "202: -VOP-")
                    cs = Peers.ConnectServer(i);
        return cs != nullptr;
    })) << H.LogText();
    const std::string pid = Peers.Station().Pid;
    // A session before this one may have been dropped at its first page:
    // its releases come first.
    std::vector<std::string> lines = Registrations(cs->Frames(), 0);
    std::erase_if(lines, [](const std::string& line) { return line[0] == '-'; });
    // Equities, futures and forex go out even with no account of their kind.
    EXPECT_EQ(lines, (std::vector<std::string>{"35,25,63,143,194,19,20,144,145,113: DEMO-A1 DEMO-A2 DEMO-A3 DEMO-A4",
                                                "35,25,63,143,194,130,131:", "35,25,63,143,194,146,147:",
                                                "60,153: " + pid, "202: -VOP-"}));

    // Two accounts of one back-office group give one group object; a
    // futures account moves to the futures registration; the newsletters,
    // registered before, are not asked again.
    CBaseCache& cache = H.Global->Cache;
    for (const wchar_t* name : {L"DEMO-A1", L"DEMO-A2"}) {
        CAcctItem* account = cache.FindAccount(name);
        ASSERT_NE(account, nullptr);
        account->Flags3 |= 0x8000;
        account->BoGroupId = "G1";
    }
    cache.FindAccount(L"DEMO-A3")->Instrument = 'F';
    const std::size_t before = cs->Frames().size();
    H.Global->RegisterAccountUpdates(true);
    ASSERT_TRUE(Peers.WaitFor([&] { return Registrations(cs->Frames(), before).size() >= 5; }, 30000));
    H.PumpUntil([&] { return false; }, 100);
    EXPECT_EQ(Registrations(cs->Frames(), before),
              (std::vector<std::string>{"35,25,63,143,194,19,20,144,145,113: DEMO-A1 DEMO-A2 DEMO-A4",
                                        "35,25,63,143,194,130,131: DEMO-A3", "35,25,63,143,194,146,147:",
                                        "60,153: " + pid, "35: G1-B"}));
}

TEST_F(DataLoad, AsksForTheReferenceListsInOrderAfterTheAccountsAndTheCommissionsAloneEveryFiveMinutes)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const std::vector<int> lists = {MsgTypes::PropDestListRqstMsg, MsgTypes::RiskListRqstMsg,
                                    MsgTypes::VopNewsListRqstMsg,  MsgTypes::MarginTierRqstMsg,
                                    MsgTypes::InterestRateRqstMsg, MsgTypes::CommListRqstMsg};
    CPeerServer* cs = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] {
        for (int i = 0; i < Peers.ConnectCount(); ++i) {
            if (Peers.ConnectServer(i)->CountFrames(MsgTypes::CommListRqstMsg) > 0)
                cs = Peers.ConnectServer(i);
        }
        return cs != nullptr;
    })) << H.LogText();
    const std::string pid = Peers.Station().Pid;
    // The six requests once, in order, all after the last account request.
    std::vector<int> asked;
    std::size_t lastAccountRequest = 0, firstList = 0;
    const std::vector<CPeerFrame> frames = cs->Frames();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].Sent)
            continue;
        if (frames[i].Type == MsgTypes::AcctRqstMsg)
            lastAccountRequest = i;
        if (std::find(lists.begin(), lists.end(), frames[i].Type) != lists.end()) {
            if (asked.empty())
                firstList = i;
            asked.push_back(frames[i].Type);
            if (frames[i].Type == MsgTypes::VopNewsListRqstMsg || frames[i].Type == MsgTypes::CommListRqstMsg) {
                EXPECT_NE(frames[i].Text.find(pid), std::string::npos) << frames[i].Text;
            }
        }
    }
    EXPECT_EQ(asked, lists);
    EXPECT_GT(firstList, lastAccountRequest);

    // The risk list, the newsletters and the margin tiers are emptied before
    // they are asked for again.
    CBaseCache& cache = H.Global->Cache;
    auto* risks = new CList<CRiskItem*, CRiskItem*>;
    risks->AddTail(new CRiskItem);
    cache.m_mapRiskItemLists.SetAt(L"MARK", risks);
    auto* parts = new CList<CVopPartItem*, CVopPartItem*>;
    parts->AddTail(new CVopPartItem);
    cache.m_mapVopPartLists.SetAt(L"MARK", parts);
    auto* tiers = new CList<CMarginTierItem*, CMarginTierItem*>;
    tiers->AddTail(new CMarginTierItem);
    cache.m_mapMarginTiersBuy.SetAt(L"MARK", tiers);
    H.Global->RequestRiskList();
    H.Global->RequestNewsletterList();
    H.Global->RequestMarginTiers();
    CList<CRiskItem*, CRiskItem*>* riskList = nullptr;
    CList<CVopPartItem*, CVopPartItem*>* partList = nullptr;
    CList<CMarginTierItem*, CMarginTierItem*>* tierList = nullptr;
    EXPECT_FALSE(cache.m_mapRiskItemLists.Lookup(L"MARK", riskList));
    EXPECT_FALSE(cache.m_mapVopPartLists.Lookup(L"MARK", partList));
    EXPECT_FALSE(cache.m_mapMarginTiersBuy.Lookup(L"MARK", tierList));

    // The five-minute tick asks for the commission schedules and nothing else.
    ASSERT_TRUE(H.PumpUntil([&] { return cs->CountFrames(MsgTypes::MarginTierRqstMsg) >= 2; }));
    H.PumpUntil([] { return false; }, 100);
    const std::size_t before = cs->Frames().size();
    H.Frame->SecondTicks = 299;
    H.Frame->OnSecondTick();
    ASSERT_TRUE(H.PumpUntil([&] { return cs->CountFrames(MsgTypes::CommListRqstMsg) == 2; })) << H.LogText();
    H.PumpUntil([] { return false; }, 200);
    std::vector<int> later;
    const std::vector<CPeerFrame> after = cs->Frames();
    for (std::size_t i = before; i < after.size(); ++i)
        if (!after[i].Sent && std::find(lists.begin(), lists.end(), after[i].Type) != lists.end())
            later.push_back(after[i].Type);
    EXPECT_EQ(later, (std::vector<int>{MsgTypes::CommListRqstMsg}));
    H.Global->StopRouteTrace();
}

TEST_F(DataLoad, LoadsTheListsOneAfterTheOtherOnTimer13WithTheGateOnUpdates)
{
    // In the middle of the first equity chunk's load the server pushes an
    // update of the last record loaded and one of a record beyond it.
    const auto pushMidLoad = [&](int type, char instrument, int recordId) {
        if (type != MsgTypes::OrderListRqstMsg || instrument != 'E' || recordId != 0)
            return;
        for (int id : {250, 251}) {
            COrderUpdateMsg update;
            update.Station = Peers.Station().Pid.c_str();
            update.Acct = "DEMO-A1";
            update.Sym = "PUSHED";
            update.RecordId = id;
            update.LvsQty = 5;
            CStringA bytes;
            update.QelEncode(bytes);
            for (int i = 0; i < Peers.ConnectCount(); ++i)
                Peers.ConnectServer(i)->PushFrame(std::string(bytes.GetString(), static_cast<std::size_t>(bytes.GetLength())));
        }
    };
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->SetAfterListReply(pushMidLoad);
    H.Global->AccountPageSize = 4; // the demo's four accounts: a full page, then an empty one
    ASSERT_TRUE(LogIn()) << H.LogText();
    CPeerServer* cs = Connect();
    ASSERT_NE(cs, nullptr);
    // The first equity chunk is full: the next waits for timer 13.
    ASSERT_TRUE(H.PumpUntil([&] { return *H.Global->Cache.OrderListMore('E'); })) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindOrderByNumber(250) != nullptr
                                          && H.Global->Cache.FindOrderByNumber(250)->Sym == "PUSHED"; }));
    EXPECT_EQ(H.Global->Cache.FindOrderByNumber(251), nullptr);
    EXPECT_EQ(ListRequests(cs), (std::vector<std::string>{"O:E:0"}));
    // The list timer's ticks, until the lists are in (a loaded machine may
    // need many).
    for (int tick = 0; tick < 300 && !TradesDone(); ++tick) {
        H.Frame->SendMessage(WM_TIMER, CGlobal::ListTimer);
        H.PumpUntil([&] { return TradesDone(); }, 100);
    }
    ASSERT_TRUE(TradesDone()) << H.LogText();
    EXPECT_EQ(ListRequests(cs), (std::vector<std::string>{"O:E:0", "O:E:250", "O:O:0", "O:F:0", "O:X:0", "O:B:0",
                                                           "T:E:0", "T:E:250", "T:O:0", "T:F:0", "T:X:0"}));
    // The update beyond the last record never entered the cache; the list brought none.
    EXPECT_EQ(H.Global->Cache.FindOrderByNumber(251), nullptr);
    EXPECT_EQ(H.Global->Cache.m_mapOrders[0].GetCount(), 250);
    EXPECT_EQ(H.Global->Cache.m_mapTrades[0].GetCount(), 250);
    // Each list request names the station, asks for the records after the
    // last one received, and comes from the connect-server connection
    // itself, no window (the trades of today).
    char today[16];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(today, sizeof today, "%Y%m%d", &local);
    const CDataSocket& link = *H.Global->ServerSocket;
    for (int type : {MsgTypes::OrderListRqstMsg, MsgTypes::TradeListRqstMsg}) {
        for (const CPeerFrame& f : cs->FramesOfType(type)) {
            SCOPED_TRACE(f.Text);
            EXPECT_EQ(f.Field("Station"), Peers.Station().Pid);
            EXPECT_EQ(f.Field("RqstType"), ">");
            EXPECT_EQ(f.Field("RecordCnt"), "250");
            EXPECT_EQ(f.Field("SourceHostName"), link.LocalHostName.GetString());
            EXPECT_EQ(f.Field("SourceIp"), link.LocalAddress.GetString());
            EXPECT_EQ(f.Field("SourcePort"), std::to_string(link.LocalPort));
            EXPECT_EQ(f.Field("SourceThreadId"), "");
            if (type == MsgTypes::TradeListRqstMsg) {
                EXPECT_EQ(f.Field("Date"), today);
            }
        }
    }

    // Accounts came in a full page and an empty one; the positions followed.
    std::vector<std::string> pages;
    for (const CPeerFrame& f : cs->FramesOfType(MsgTypes::AcctRqstMsg))
        pages.push_back(f.Field("LastAcct"));
    EXPECT_EQ(pages, (std::vector<std::string>{"", "DEMO-A4"}));
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.IsPositionListDone(); })) << H.LogText();
    EXPECT_NE(H.Global->Cache.FindPosition(L"DEMO-A2", "AAPL", 'E'), nullptr);
    for (const CPeerFrame& f : cs->FramesOfType(MsgTypes::PositionRqstMsg)) {
        SCOPED_TRACE(f.Text);
        EXPECT_EQ(f.Field("RecordCnt"), "1000");
        EXPECT_EQ(f.Field("SourceHostName"), link.LocalHostName.GetString());
        EXPECT_EQ(f.Field("SourcePort"), std::to_string(link.LocalPort));
    }
    EXPECT_EQ(cs->CountFrames(MsgTypes::MarginTierRqstMsg), 1);
    EXPECT_EQ(cs->CountFrames(MsgTypes::InterestRateRqstMsg), 1);
    // The margin accounts DEMO-A2, DEMO-A3 and DEMO-A4 have tiers.
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.m_mapMarginTiersBuy.GetCount() == 3; }));
}

// More positions than a page of 1000: the full first page is followed by a
// request from its last record, and the short second page ends the load.
// `flagged`: an account the server marks for requests of type 'B'
// (Flags3 0x8000), which every page then asks with.
void DataLoad::LoadPositionsInTwoPages(const char* flagged)
{
    struct Held {
        std::string acct, sym;
        char instrument;
    };
    std::vector<Held> secondPage;
    bool filled = false;
    Peers.Post([&] {
        CPeerMarket& market = Peers.Market();
        if (flagged != nullptr) {
            CAcctMaintRqstMsg change;
            change.Action = 'C';
            change.Acct = flagged;
            change.Flags3 = 0x8000;
            change.Flags3Mask = 0x8000;
            CAcctItem after;
            market.ChangeAccount(change, after);
        }
        market.AddDayPositions(1100);
        for (const CPositionItem* p : market.Positions("", 1000, 0))
            secondPage.push_back({p->Acct.GetString(), p->Sym.GetString(), p->Instrument});
        filled = true;
    });
    ASSERT_TRUE(Peers.WaitFor([&] { return filled; }, 30000));
    ASSERT_FALSE(secondPage.empty()) << "the market holds more than one page";

    ASSERT_TRUE(LogIn()) << H.LogText();
    CPeerServer* cs = Connect();
    ASSERT_NE(cs, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.IsPositionListDone(); }, 60000)) << H.LogText();
    std::vector<std::string> pages;
    for (const CPeerFrame& f : cs->FramesOfType(MsgTypes::PositionRqstMsg)) {
        EXPECT_EQ(f.Field("Station"), Peers.Station().Pid);
        EXPECT_EQ(f.Field("RqstType"), flagged != nullptr ? "B" : ">");
        EXPECT_EQ(f.Field("RecordCnt"), "1000");
        pages.push_back(f.Field("RecordId"));
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"0", "1000"}));
    // Every position of the second page of an account of the station's is in.
    int loaded = 0;
    for (const Held& h : secondPage) {
        if (!H.Global->Cache.HasAccount(CString(h.acct.c_str())))
            continue;
        EXPECT_NE(H.Global->Cache.FindPosition(CString(h.acct.c_str()), CStringA(h.sym.c_str()), h.instrument), nullptr)
            << h.acct << " " << h.sym;
        ++loaded;
    }
    EXPECT_GT(loaded, 0);
}

TEST_F(DataLoad, LoadsThePositionsPageByPageFromTheLastRecordOfAFullPage)
{
    LoadPositionsInTwoPages(nullptr);
}

TEST_F(DataLoad, AnAccountMarkedForTypeBRequestsMakesEveryPositionPageOfTypeB)
{
    LoadPositionsInTwoPages("DEMO-A3");
}

TEST_F(DataLoad, StationTypeTLoadsEveryListAtOnceAndChunksWithoutTheTimer)
{
    // The servers answer late enough for the station type to be set while
    // the account list still loads (a station of type 'T' is refused the
    // login itself).
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->SetReplyDelayMs(150);
    ASSERT_TRUE(LogIn()) << H.LogText();
    H.Global->StationType = _T('T');
    CPeerServer* cs = Connect();
    ASSERT_NE(cs, nullptr);
    const bool done = H.PumpUntil([&] {
        return TradesDone() && H.Global->Cache.IsOrderListDone('E') && H.Global->Cache.IsTradeListDone('E');
    });
    ASSERT_TRUE(done) << H.LogText();
    std::vector<std::string> requests = ListRequests(cs);
    EXPECT_EQ(requests, (std::vector<std::string>{"O:E:0", "O:O:0", "O:F:0", "O:X:0", "O:B:0", "T:E:0", "T:O:0",
                                                  "T:F:0", "T:X:0", "O:E:250", "T:E:250"}));
    EXPECT_FALSE(*H.Global->Cache.OrderListMore('E'));
}

TEST_F(DataLoad, WithoutOrderListsTheLoadAsksForNoneAndKeepsNone)
{
    H.Global->NoOrderListMode = true;
    ASSERT_TRUE(LogIn()) << H.LogText();
    // The positions come last in the load, after the futures lists.
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.IsPositionListDone(); })) << H.LogText();
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        EXPECT_TRUE(ListRequests(Peers.ConnectServer(i)).empty()) << "connect server " << i;
    for (char instrument : {'E', 'O', 'F', 'X'}) {
        EXPECT_FALSE(H.Global->Cache.IsOrderListRequested(instrument)) << instrument;
        EXPECT_FALSE(H.Global->Cache.IsOrderListDone(instrument)) << instrument;
    }
}

TEST_F(DataLoad, KeepsAccountsOrdersAndTradesCurrentAndTellsTheTrader)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return TradesDone(); }, 20000)) << H.LogText();
    CPeerServer* cs = Connect();
    CAcctItem* a1 = H.Global->Cache.FindAccount(L"DEMO-A1");
    ASSERT_NE(a1, nullptr);
    const std::string pid = Peers.Station().Pid;

    // Account updates: A, C with a status change, D, and another trader's group.
    CAcctMaintRqstMsg add;
    add.Action = 'A';
    add.Acct = "DEMO-NEW";
    add.GroupId = "DEMO";
    add.OriginPid = pid.c_str();
    Push(cs, add, MsgTypes::AcctUpdateMsg);
    CAcctMaintRqstMsg futures;
    futures.Action = 'A';
    futures.Acct = "DEMO-FUT";
    futures.GroupId = "DEMO";
    futures.Instrument = 'F';
    futures.OriginPid = pid.c_str();
    Push(cs, futures, MsgTypes::AcctUpdateMsg);
    CAcctMaintRqstMsg status;
    status.Action = 'C';
    status.Acct = "DEMO-A1";
    status.AcctStatus = 2;
    status.Text = "Margin call";
    status.OriginPid = pid.c_str();
    Push(cs, status, MsgTypes::AcctUpdateMsg);
    CAcctMaintRqstMsg remove;
    remove.Action = 'D';
    remove.Acct = "DEMO-A3";
    remove.OriginPid = pid.c_str();
    Push(cs, remove, MsgTypes::AcctUpdateMsg);
    CAcctMaintRqstMsg foreign;
    foreign.Action = 'A';
    foreign.Acct = "THEIRS";
    foreign.GroupId = "OTHER";
    foreign.OriginPid = "SOMEONE";
    Push(cs, foreign, MsgTypes::AcctUpdateMsg);
    CGeneralMsg pdt;
    pdt.Object = "DEMO-A1";
    pdt.Value = "3";
    Push(cs, pdt, MsgTypes::PdtCountMsg);
    ASSERT_TRUE(H.PumpUntil([&] { return a1->PdtCount == 3; })) << H.LogText();
    EXPECT_TRUE(H.Global->Cache.HasAccount(L"DEMO-NEW"));
    // The main frame takes each new account's traffic by its instrument.
    std::map<std::string, std::string> types;
    ASSERT_TRUE(Peers.WaitFor(
        [&] {
            for (const CPeerFrame& f : cs->FramesOfType(MsgTypes::RegisterMsg))
                if (f.Field("Objects") == "DEMO-FUT")
                    return true;
            return false;
        },
        2000));
    for (const CPeerFrame& f : cs->FramesOfType(MsgTypes::RegisterMsg))
        types[f.Field("Objects")] = f.Field("Types");
    EXPECT_EQ(types["DEMO-NEW"], "35,25,63,143,19,20,144,145,113");
    EXPECT_EQ(types["DEMO-FUT"], "35,25,63,143,130,131");
    // Held in the main window's name: a local program that lets one of
    // them go leaves it subscribed.
    EXPECT_TRUE(H.Global->RegTable->HasKey(L"DEMO-NEW"));
    EXPECT_TRUE(H.Global->RegTable->HasKey(L"DEMO-FUT"));
    EXPECT_EQ(H.Global->Cache.FindAccount(L"DEMO-A1"), a1); // updated in place
    EXPECT_EQ(a1->AcctStatus, 2);
    EXPECT_FALSE(H.Global->Cache.HasAccount(L"DEMO-A3"));
    EXPECT_FALSE(H.Global->Cache.HasAccount(L"THEIRS"));
    EXPECT_EQ(Notices, (std::vector<std::string>{"Account Status Change"}));

    // Two rejects gather in one window; two executions open two.
    H.Global->Settings.TradePopup = true;
    for (int id : {900, 901}) {
        COrderUpdateMsg reject;
        reject.Acct = "DEMO-A1";
        reject.Sym = "AAPL";
        reject.RecordId = id;
        reject.Type = 'O';
        reject.SubType = 'J';
        reject.LogMsg = "Rejected: test";
        Push(cs, reject);
    }
    for (int id : {900, 901}) {
        CTradeUpdateMsg trade;
        trade.Acct = "DEMO-A1";
        trade.Sym = "AAPL";
        trade.RecordId = id;
        trade.Side = 'B';
        trade.SubType = 'N';
        trade.LogMsg = "Bought 100 AAPL";
        Push(cs, trade);
    }
    ASSERT_TRUE(H.PumpUntil([&] { return Notices.size() == 5; })) << H.LogText();
    EXPECT_EQ(Notices, (std::vector<std::string>{"Account Status Change", "Order Rejected", "Order Rejected",
                                                 "Execution Report", "Execution Report"}));
    ASSERT_NE(H.Global->ExeReportDlg, nullptr);
    EXPECT_EQ(H.Global->ExeReportDlg->Reports().size(), 2u);
    EXPECT_EQ(H.Global->ExeReportDlgs.size(), 3u); // the status change and the two executions
    EXPECT_NE(H.Global->Cache.FindTradeById(901), nullptr);
    EXPECT_NE(H.Global->Cache.FindOrderByNumber(901), nullptr);

    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(H.Global->ExeReportDlg->GetSafeHwnd(),
                                          qel::Utf8ToWide((folder + "order-rejected.png").c_str())));
}

// A firm whose accounts belong to back-office groups: the account pages are
// followed by the request for the list's end marker, whose group ids come
// with the accounts-loaded step, and the main window takes the group's
// positions.
class BackOfficeDataLoad : public CPeerLoginTest {
protected:
    BackOfficeDataLoad() : CPeerLoginTest(Options()) {}
    ~BackOfficeDataLoad() override { std::remove(MarketPath().c_str()); }
    static std::string MarketPath() { return "/tmp/qel-bo-data-load-" + std::to_string(::getpid()) + ".txt"; }
    static CPeerOptions Options()
    {
        std::ofstream(MarketPath()) << "seed 5\n"
                                       "account BO-1 type=cash cash=100000 bp=100000 bogroup=G1 flags3=0x8000\n"
                                       "account BO-2 type=margin cash=50000 bp=200000 bogroup=G1 flags3=0x8000\n"
                                       "account PLAIN type=cash cash=10000 bp=10000 bogroup=G2\n"
                                       "equity IBM exch=N price=162.40\n"
                                       "dest NSDQ instruments=E\n";
        CPeerOptions options;
        options.MarketFile = MarketPath();
        return options;
    }
    // The account requests the connect servers received, as "Flags:LastAcct".
    std::vector<std::string> AccountRequests() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            for (const CPeerFrame& f : Peers.ConnectServer(i)->FramesOfType(MsgTypes::AcctRqstMsg))
                if (!f.Sent)
                    out.push_back(f.Field("Flags") + ":" + f.Field("LastAcct"));
        return out;
    }
};

TEST_F(BackOfficeDataLoad, AccountsOfABackOfficeGroupAskForTheListsEndAndRegisterTheGroup)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CBaseCache& cache = H.Global->Cache;
    ASSERT_TRUE(H.PumpUntil([&] { return cache.m_mapAcctGroupIds.GetCount() == 3; })) << H.LogText();
    CString group;
    EXPECT_TRUE(cache.m_mapAcctGroupIds.Lookup(_T("BO-1"), group));
    EXPECT_EQ(group, CString(_T("G1")));

    const std::vector<std::string> requests = AccountRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front(), "1:") << "the first page";
    EXPECT_EQ(requests.back(), "2:") << "then the list's end";

    std::vector<std::string> registrations;
    ASSERT_TRUE(H.PumpUntil([&] {
        registrations.clear();
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            for (const std::string& line : Registrations(Peers.ConnectServer(i)->Frames(), 0))
                registrations.push_back(line);
        return std::find(registrations.begin(), registrations.end(), "202: -VOP-") != registrations.end();
    })) << H.LogText();
    EXPECT_NE(std::find(registrations.begin(), registrations.end(), "35: G1-B"), registrations.end())
        << "one object for the two accounts of the group";
}

} // namespace
