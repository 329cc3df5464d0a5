// Against the peers, over their sockets: what the servers push of their
// own accord or answer (market index lists and exchange alerts from a quote server;
// destination lists, newsletter updates, administration replies and group
// risk logs from the connect server) reaches the cache, the frames and the
// open dialogs.
#include "PeerLogin.h"

#include "FrontEnd/Manager/core/app/dispatch/AdminReplyDlg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "FrontEnd/Messages/ExchAlertMsgs.h"
#include "FrontEnd/Messages/LogMsgs.h"
#include "FrontEnd/Messages/VopMsgs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A frame that writes down the index lists it is given.
class ListFrame : public CBaseFrame {
public:
    ListFrame() : CBaseFrame(122) {}
    void OnMdxListReply(CBaseMsg* msg) override { Lists.push_back(static_cast<CMdxListRply2Msg*>(msg)->Text.GetString()); }
    std::vector<std::string> Lists;

protected:
    void PostNcDestroy() override {}
};

class RecordingDlg : public CAdminReplyDlg {
public:
    void TakeReply(CBaseMsg& reply) override { Types.push_back(reply.MsgType); }
    std::vector<int> Types;
};

class ListPushesEndToEnd : public CPeerLoginTest {
protected:
    void TearDown() override
    {
        if (H.Global)
            H.Global->Frames.RemoveAll();
        if (H.Frame)
            H.Frame->CommissionDlg = nullptr;
        CPeerLoginTest::TearDown();
    }
    template <class M> static void Push(CPeerServer* server, M& msg)
    {
        CStringA bytes;
        ASSERT_TRUE(msg.QelEncode(bytes));
        server->PushFrame(std::string(bytes.GetString(), static_cast<std::size_t>(bytes.GetLength())));
    }
    int DestCount(const char* name, char instrument) const
    {
        int count = 0;
        const auto& list = H.Global->Cache.m_listPropDest;
        for (POSITION at = list.GetHeadPosition(); at != nullptr;) {
            const CPropDestItemEx* record = list.GetNext(at);
            count += record->Dest == name && record->Instrument == instrument ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ListPushesEndToEnd, AQuoteServersIndexListAndAlertReachTheCacheAndTheFrames)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    ListFrame frame;
    global.Frames.AddTail(&frame);

    CMdxListRply2Msg list;
    list.MsgType = MsgTypes::NasdaqMdxListRplyMsg;
    list.Text = "NSDQ";
    list.Value2 = 24;
    auto* entry = new CMdx2Item;
    entry->Sym = "AAPL";
    entry->FlagBits = 2 << 2;   // halted
    list.Items.Add(entry);
    Push(Peers.QuoteServer("NA"), list);
    CAlert2Msg alert;
    alert.MsgType = MsgTypes::ArcaAlertMsg;
    alert.Object = "-ALERT-";
    alert.Sym = "MSFT";
    alert.Text1 = "ARCA";
    alert.FlagBytes[CAlert2Data::RestrictionByte] = 2; // short sale restricted
    Push(Peers.QuoteServer("NA"), alert);

    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.FindMdxInfo(L"MSFT_ARCA") != nullptr; })) << H.LogText();
    const CMdxInfo* halted = global.Cache.FindMdxInfo(L"AAPL_NSDQ");
    ASSERT_NE(halted, nullptr);
    EXPECT_TRUE(halted->IsHalted());
    EXPECT_EQ(halted->MarketCode, 24);
    EXPECT_TRUE(global.Cache.FindMdxInfo(L"MSFT_ARCA")->IsShortSaleRestricted());
    EXPECT_EQ(frame.Lists, std::vector<std::string>{"NSDQ"});
}

TEST_F(ListPushesEndToEnd, AQuoteServerAnswersAnExchangesIndexListRequest)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    ListFrame frame;
    global.Frames.AddTail(&frame);
    ASSERT_FALSE(global.SocketThreads.IsEmpty());
    CMdxListRqst2Msg request;
    request.MsgType = MsgTypes::NasdaqMdxListRqstMsg;
    global.SendOnWorker(global.SocketThreads.GetHead(), &request, 0);
    ASSERT_TRUE(H.PumpUntil([&] { return !frame.Lists.empty(); })) << H.LogText();
    EXPECT_EQ(frame.Lists, std::vector<std::string>{"NSDQ"});
}

TEST_F(ListPushesEndToEnd, TheConnectServersListsRepliesAndLogsReachTheCacheAndTheOpenDialog)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    CPeerServer* cs = LoggedInConnectServer();
    ASSERT_NE(cs, nullptr);
    // The login's own lists first: they would replace what is pushed here.
    ASSERT_TRUE(H.PumpUntil([&] {
        return cs->CountFrames(MsgTypes::PropDestListRqstMsg) > 0 && cs->CountFrames(MsgTypes::CommListRqstMsg) > 0
               && DestCount("*", 'E') == 1;
    })) << H.LogText();
    H.PumpUntil([] { return false; }, 300);

    // Two destination lists: the second replaces the first.
    for (const char* name : {"FIRSTDEST", "SECONDDEST"}) {
        CPropDestListRplyMsg dests;
        dests.Station = CStringA(global.CmdLine.m_strPid);
        auto* item = new CPropDestItem;
        item->Dest = name;
        item->RealDest = "NSDQ";
        item->Instrument = 'E';
        dests.PropDestItems.Add(item);
        Push(cs, dests);
    }
    // A newsletter with one participant, then its removal.
    for (char action : {'A', 'D'}) {
        // The update travels in the maintenance request's layout.
        CVopNewsMaintRqstMsg news;
        news.MsgType = MsgTypes::VopNewsUpdateMsg;
        news.Action = action;
        news.NewsName = "Morning";
        auto* part = new CVopPartItem;
        part->Acct = "DEMO-A1";
        news.Parts.Add(part);
        Push(cs, news);
    }
    // A commission reply for the open dialog, then one while it is closed.
    RecordingDlg dialog;
    H.Frame->CommissionDlg = &dialog;
    CCommMaintRplyMsg commission;
    Push(cs, commission);
    ASSERT_TRUE(H.PumpUntil([&] { return !dialog.Types.empty(); })) << H.LogText();
    H.Frame->CommissionDlg = nullptr;
    Push(cs, commission);
    CLogMsg risk;
    risk.Object = "DEMO-A1";
    risk.Type = 'R';
    risk.MasterGroupId = "Desk";
    risk.RecordId = 31;
    risk.LogMsg = "Desk near its limit";
    Push(cs, risk);

    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.m_mapLogItems.GetCount() == 1; })) << H.LogText();
    EXPECT_EQ(DestCount("FIRSTDEST", 'E'), 0);
    EXPECT_EQ(DestCount("SECONDDEST", 'E'), 1);
    for (char instrument : {'E', 'F', 'O', 'X'})
        EXPECT_EQ(DestCount("*", instrument), 1) << instrument;
    CBaseCache::CPtrList<CVopPartItem>* parts = nullptr;
    EXPECT_FALSE(global.Cache.m_mapVopPartLists.Lookup(L"Morning", parts)) << "'D' freed the newsletter";
    EXPECT_EQ(dialog.Types, std::vector<int>{MsgTypes::CommMaintRplyMsg});
}

} // namespace
