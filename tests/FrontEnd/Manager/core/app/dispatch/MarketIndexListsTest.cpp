// The quote servers' market index lists, exchange alerts, symbol lookups and
// futures list requests, through the quote dispatcher.
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"

#include "../ConnectServerLink.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dialogs/SymLookupDlg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/ExchAlertMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A frame that writes down the list texts of the index lists it is given.
class ListFrame : public CBaseFrame {
public:
    ListFrame() : CBaseFrame(122) {}
    void OnMdxListReply(CBaseMsg* msg) override
    {
        // The cast is unchecked, so whatever type reaches this method must have been built as a
        // CMdxListRply2Msg. The text is copied into a std::string and stays readable after the
        // message is freed.
        Lists.push_back(static_cast<CMdxListRply2Msg*>(msg)->Text.GetString());
    }
    std::vector<std::string> Lists;

protected:
    // Empty because the fixture holds the frame by value. A frame window that deletes itself in
    // PostNcDestroy, as MFC's do, would free memory that was not allocated on its own.
    void PostNcDestroy() override {}
};

// Counts the refreshes instead of redrawing a list control, so the dialog can stay a plain local
// object. Results is still filled by the code under test.
class LookupDlg : public CSymLookupDlg {
public:
    void RefreshList() override { ++Refreshes; }
    int Refreshes = 0;
};

class MarketIndexLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        Worker = new CSocketThread(HWND{}, Global.InboundQueue);
        Global.SocketThreads.AddTail(Worker);
        Client.Socket->State = LinkStates::Ok;
        // The id by which a message finds this client: a DestThreadId or SourceThreadId of 555 in
        // the tests below means this socket.
        Client.Socket->ThreadId = 555;
        Global.ClientSockets.AddTail(Client.Socket);
        Global.Frames.AddTail(&Frame);
        // Stands in for the delivery to registered windows and notes the type of what would have
        // been sent. It captures the fixture.
        Global.RegTable->SetUpdateHandler([this](RegWindowId, CBaseMsg* msg, LPARAM) {
            Forwarded.push_back(msg->MsgType);
        });
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, Frame before Global. Without this, Global's list
        // would hold a pointer to a dead frame while Global itself is torn down.
        Global.Frames.RemoveAll();
        // The dialog is a local of the test body and is already gone when TearDown runs.
        Global.SymLookupDlg = nullptr;
    }
    // Turns the message into a received frame and dispatches it as if Worker's quote connection
    // had read it. A nonzero type replaces the message's own, which lets one class stand for
    // several exchanges' lists. A failed ASSERT_TRUE leaves just this helper, not the calling
    // test.
    void FromQuote(CBaseMsg& msg, int type = 0)
    {
        auto frame = Receive(msg, type);
        ASSERT_TRUE(frame);
        Global.MsgHandler->HandleQuoteMsg(frame.get(), Worker);
    }
    // The key is the symbol, an underscore and the list's text, as in IBM_NYSE. The result is null
    // when no such record is kept.
    const CMdxInfo* Record(const wchar_t* key) const { return Global.Cache.FindMdxInfo(key); }

    CGlobal Global;
    CSocketThread* Worker = nullptr;
    FramePeer Client;
    ListFrame Frame;
    std::vector<int> Forwarded;
};

TEST_F(MarketIndexLists, AListIsKeptPerSymbolAndListAndGoesToItsRequesterOrEveryFrame)
{
    for (int type : {MsgTypes::MdxListRply2Msg, MsgTypes::NasdaqMdxListRplyMsg, MsgTypes::ArcaMdxListRplyMsg}) {
        SCOPED_TRACE(type);
        CMdxListRply2Msg reply;
        reply.Text = type == MsgTypes::NasdaqMdxListRplyMsg ? "NSDQ" : "NYSE";
        reply.Value2 = 24;
        auto* item = new CMdx2Item;
        item->Sym = "IBM";
        item->FlagBits = 2;            // a sell-side closing imbalance
        item->SellVolume = 5000;
        item->Number3 = 20000;
        reply.Items.Add(item);
        FromQuote(reply, type);
    }
    const CMdxInfo* nyse = Record(L"IBM_NYSE");
    ASSERT_NE(nyse, nullptr);
    EXPECT_EQ(nyse->MarketCode, 24);
    EXPECT_EQ(nyse->MarketText, CString(L"NYSE"));
    // The item holds the volume unsigned; its side bit turns 5000 into -5000 in the record.
    EXPECT_EQ(nyse->MocImbalance, -5000);
    // 5000 of the 20000 in Number3, as a percent.
    EXPECT_DOUBLE_EQ(nyse->ImbalancePct, 25);
    EXPECT_NE(Record(L"IBM_NSDQ"), nullptr);
    // Three replies make two records: the first and the last both carry the text NYSE and meet
    // under one key, because the message type is not part of it.
    EXPECT_EQ(Global.Cache.m_mapMdxInfo.GetCount(), 2);
    // No destination was set, so the frame was given each of the three, in the order they were
    // dispatched.
    EXPECT_EQ(Frame.Lists, (std::vector<std::string>{"NYSE", "NSDQ", "NYSE"}));

    // A client's list: stored, and to the client alone.
    CMdxListRply2Msg asked;
    asked.Text = "TSX";
    // Matches the thread id given to the client's socket in SetUp, which turns the broadcast into
    // a routed reply.
    asked.DestThreadId = 555;
    auto* item = new CMdx2Item;
    item->Sym = "RY";
    asked.Items.Add(item);
    FromQuote(asked, MsgTypes::TmxMdxListRplyMsg);
    EXPECT_NE(Record(L"RY_TSX"), nullptr);
    // Still the three from the loop above: the frame did not see the routed list.
    EXPECT_EQ(Frame.Lists.size(), 3u);
    auto routed = Client.TakeOf<CMdxListRply2Msg>(MsgTypes::TmxMdxListRplyMsg);
    ASSERT_EQ(routed.size(), 1u);
    EXPECT_EQ(routed[0]->Text, "TSX");
}

TEST_F(MarketIndexLists, AnAlertUpdatesItsRecordAndGoesToThoseRegistered)
{
    // A registration is for an object and a type together, so the alert below has to carry both to
    // be forwarded.
    Global.RegTable->AddDest(L"-ALERT-", MsgTypes::BovespaAlertMsg, 77);
    CAlert2Msg alert;
    alert.Object = "-ALERT-";
    alert.Sym = "PETR4";
    alert.Text1 = "BOVESPA";
    alert.SourceCode = 31;
    // The value 2 sits above the two lowest bits, which makes the byte 8.
    alert.FlagBytes[0] = 2 << 2;   // halted
    FromQuote(alert, MsgTypes::BovespaAlertMsg);
    // For an alert the second half of the key comes from Text1, and SourceCode becomes the
    // record's MarketCode.
    const CMdxInfo* record = Record(L"PETR4_BOVESPA");
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsHalted());
    EXPECT_EQ(record->MarketCode, 31);
    EXPECT_EQ(Forwarded, std::vector<int>{MsgTypes::BovespaAlertMsg});
}

TEST_F(MarketIndexLists, ALookupReplacesTheResultsOfTheOpenDialogOnly)
{
    CSymLookupRplyMsg reply;
    auto add = [&](const char* sym, const char* name) {
        auto* item = new CSymItem;
        item->Sym = sym;
        item->CompanyName = name;
        reply.AddSymItem(item);
    };
    add("IBM", "International Business Machines");
    add("IBMX", "Another");
    FromQuote(reply);   // closed: dropped

    LookupDlg dialog;
    Global.SymLookupDlg = &dialog;
    FromQuote(reply);
    // One, although the reply was sent twice: the first sending found no dialog and was not held
    // back for it.
    EXPECT_EQ(dialog.Refreshes, 1);
    EXPECT_EQ(dialog.Results.GetCount(), 2);
    CString name;
    ASSERT_TRUE(dialog.Results.Lookup(L"IBM", name));
    EXPECT_EQ(name, CString(L"International Business Machines"));

    // The next reply replaces the results; of one symbol twice the later wins.
    CSymLookupRplyMsg next;
    for (const char* company : {"First", "Second"}) {
        auto* item = new CSymItem;
        item->Sym = "IBM";
        item->CompanyName = company;
        next.AddSymItem(item);
    }
    FromQuote(next);
    EXPECT_EQ(dialog.Refreshes, 2);
    // One entry shows two things: IBMX from the reply before is gone, and the two IBM items share
    // one key.
    EXPECT_EQ(dialog.Results.GetCount(), 1);
    ASSERT_TRUE(dialog.Results.Lookup(L"IBM", name));
    EXPECT_EQ(name, CString(L"Second"));
}

TEST_F(MarketIndexLists, AFuturesListRequestOnAQuoteConnectionGoesBackToItsRequester)
{
    CFuturesSymListRqstMsg request;
    // The requester is named as the source, not the destination; the quote side sends the message
    // back to that thread.
    request.SourceThreadId = 555;
    FromQuote(request);
    EXPECT_EQ(Client.TakeOf<CFuturesSymListRqstMsg>(MsgTypes::FuturesSymListRqstMsg).size(), 1u);

    // From a local client it goes nowhere.
    auto frame = Receive(request);
    ASSERT_TRUE(frame);
    Global.MsgHandler->HandleMsg(frame.get(), Client.Socket);
    EXPECT_TRUE(Client.Take().empty());
}

TEST_F(MarketIndexLists, FuturesListRecordsReplaceTheirRootsUntilTheListsAreAskedForAgain)
{
    // Builds a reply in which each pair gives a contract name in Syms (ES becomes ESZ7) and a root
    // record with its margin in Items.
    auto reply = [](std::initializer_list<std::pair<const char*, double>> roots) {
        auto msg = std::make_unique<CFuturesSymListRplyMsg>();
        for (const auto& [root, margin] : roots) {
            msg->Syms.emplace_back((std::string(root) + "Z7").c_str());
            auto* item = new CSymItem;
            item->Sym = root;
            item->Margin = margin;
            msg->Items.Add(item);
        }
        return msg;
    };
    // Gives -1 for a root that is not cached, which no margin used here can be mistaken for.
    auto margin = [&](const wchar_t* root) {
        CSymItem* record = nullptr;
        return Global.Cache.m_mapSymItems.Lookup(root, record) && record != nullptr ? record->Margin : -1.0;
    };
    auto first = reply({{"ES", 5000}, {"NQ", 8000}});
    FromQuote(*first);
    EXPECT_EQ(margin(L"ES"), 5000);
    EXPECT_EQ(margin(L"NQ"), 8000);
    // The second list's root takes the place of the first's; the others stay.
    auto second = reply({{"ES", 6000}, {"CL", 4000}});
    FromQuote(*second);
    EXPECT_EQ(margin(L"ES"), 6000);
    EXPECT_EQ(margin(L"NQ"), 8000);
    EXPECT_EQ(margin(L"CL"), 4000);
    // ES, NQ and CL: the second ES took the first one's place instead of adding a fourth record.
    EXPECT_EQ(Global.Cache.m_mapSymItems.GetCount(), 3);

    // A margin account buys a percent of its buying power at the root's
    // margin, as its futures setting adjusts it (half here).
    auto* account = new CAcctItem;
    account->Acct = "MRG";
    account->Flags = 0x4000;
    Global.Cache.m_mapAccounts.SetAt(L"MRG", account);
    auto* item = new CItemInfo;
    item->Acct = L"MRG";
    item->Account = account;
    item->Available = 100000;
    Global.Cache.m_mapItemInfo.SetAt(L"MRG", item);
    auto* setting = new CRiskItem;
    // The asterisk names no product, yet the setting applies to ES below.
    setting->Product = "*";
    setting->Type = 'F';
    setting->MarginAdj = 50;
    auto* settings = new CBaseCache::CPtrList<CRiskItem>;
    settings->AddTail(setting);
    Global.Cache.m_mapRiskItemLists.SetAt(L"MRG", settings);
    // 10 percent of 100000 is 10000. The root's margin is 6000 from the second list, halved to
    // 3000, and 10000 / 3000 is cut to 3. Dividing by the 4000 passed in would have given 2, so
    // the result shows that the margin was used.
    EXPECT_EQ(Global.CalcQtyFromPercent(10, 4000, L"MRG", L"ESZ7", L"USD", 'B', 'F'), 3); // 10000 / 3000

    Global.RequestFuturesSymbolLists();
    // The records go as soon as the request is made, before a reply has come in.
    EXPECT_TRUE(Global.Cache.m_mapSymItems.IsEmpty());
    // With no margin known for the root the quantity is 0, so a percent order cannot be sized
    // until new lists arrive.
    EXPECT_EQ(Global.CalcQtyFromPercent(10, 4000, L"MRG", L"ESZ7", L"USD", 'B', 'F'), 0);
}

} // namespace
