#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"

#include "../ConnectServerLink.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

class GeneralCodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        Global.ActivityLogHook = [this](const CString& line) { Log.push_back(CStringA(line).GetString()); };
        Global.NoticeHook = [this](const CString&, const CString& text, const CString&) {
            Notices.push_back(CStringA(text).GetString());
        };
        Global.QuoteSendHook = [this](const CSocketThread*, const CBaseMsg& msg) {
            if (const auto* general = dynamic_cast<const CGeneralMsg*>(&msg))
                QuoteReplies.push_back({general->Action, general->Value.GetString()});
        };
        Client.Socket->State = LinkStates::Ok;
        Client.Socket->ThreadId = 555;
        Client.Socket->ProcessType = 143;
        Global.ClientSockets.AddTail(Client.Socket);
        Other.Socket->State = LinkStates::Ok;
        Other.Socket->ProcessType = 108;
        Global.ClientSockets.AddTail(Other.Socket);
        Worker = new CSocketThread(HWND{}, Global.InboundQueue);
        Worker->PeerHost = _T("qcs1");
        Worker->PeerPort = 7001;
        Global.SocketThreads.AddTail(Worker);
    }
    void TearDown() override
    {
        Global.ActivityLogHook = nullptr;
        Global.NoticeHook = nullptr;
    }

    enum From { Server, FromClient, Quote };
    void Deliver(int code, const char* text, From from, int sourceThread = 0)
    {
        CGeneralMsg msg;
        msg.Action = code;
        msg.Value = text;
        msg.SourceThreadId = sourceThread;
        auto frame = Receive(msg);
        ASSERT_TRUE(frame);
        if (from == Quote)
            Global.MsgHandler->HandleQuoteMsg(frame.get(), Worker);
        else
            Global.MsgHandler->HandleMsg(frame.get(), from == Server ? Global.ServerSocket : Client.Socket);
    }
    struct Reply {
        int code;
        std::string text;
        bool operator==(const Reply&) const = default;
    };
    std::vector<Reply> RepliesOf(FramePeer& peer)
    {
        std::vector<Reply> out;
        for (auto& msg : peer.TakeOf<CGeneralMsg>(MsgTypes::GeneralMsg))
            out.push_back({msg->Action, msg->Value.GetString()});
        return out;
    }
    bool Logged(const std::string& line) const { return std::find(Log.begin(), Log.end(), line) != Log.end(); }

    CGlobal Global;
    ConnectServerLink Server_{Global};
    FramePeer Client;
    FramePeer Other;
    CSocketThread* Worker = nullptr;
    std::vector<std::string> Log;
    std::vector<std::string> Notices;
    std::vector<Reply> QuoteReplies;
};

TEST_F(GeneralCodes, AClientsQueriesAreAnsweredOnItsSocket)
{
    // An account that is not cached has no position: 0.
    Deliver(6, "IBM,ACC9,E", FromClient, 555);
    Deliver(47, "IBM", FromClient, 555);
    Deliver(48, "IBM", FromClient, 555);
    auto replies = Client.TakeOf<CGeneralMsg>(MsgTypes::GeneralMsg);
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0]->Action, 6);
    EXPECT_EQ(replies[0]->Value, "IBM,ACC9,E,0,0");
    EXPECT_EQ(replies[0]->DestThreadId, 555);
    EXPECT_EQ(replies[1]->Action, 47);
    EXPECT_EQ(replies[2]->Action, 48);
    EXPECT_TRUE(RepliesOf(Other).empty());
}

TEST_F(GeneralCodes, APositionQueryForAFutureSumsTheRootsMonths)
{
    CAcctRplyMsg accounts;
    auto* account = new CAcctItem;
    account->Acct = "ACC1";
    accounts.AcctItems.Add(account);
    Global.Cache.LoadAccounts(accounts);
    Global.Cache.CreateAccountRiskItems(accounts);
    struct Held {
        const char* sym;
        char instrument;
        int qty;
    };
    for (const Held& held : {Held{"ESZ7", 'F', 10}, Held{"ESH8", 'F', 20}, Held{"NQZ7", 'F', 5}, Held{"IBM", 'E', 300}}) {
        CPositionMsg position;
        position.Acct = "ACC1";
        position.Sym = held.sym;
        position.Instrument = held.instrument;
        position.OpeningPosition = held.qty;
        ASSERT_NE(Global.Cache.StorePosition(position), nullptr) << held.sym;
    }
    Deliver(6, "ESZ7,ACC1,F", FromClient, 555);
    Deliver(6, "IBM,ACC1,E", FromClient, 555);
    std::vector<std::string> texts;
    for (const Reply& reply : RepliesOf(Client))
        texts.push_back(std::to_string(reply.code) + ":" + reply.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"6:ESZ7,ACC1,F,30,0", "6:IBM,ACC1,E,300,0"}));
}

TEST_F(GeneralCodes, MalformedClientTextsDoNothing)
{
    const std::string longField(300, 'X');
    const std::string tooLong = "IBM," + longField + ",E";
    const char* texts[] = {"IBM,ACC9", "", ",,", tooLong.c_str()};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Deliver(6, text, FromClient, 555);
        Deliver(21, text, FromClient, 555);
        EXPECT_TRUE(RepliesOf(Client).empty());
        EXPECT_TRUE(RepliesOf(Other).empty());
    }
}

TEST_F(GeneralCodes, ALinkWithoutAGroupNumberLinksNothing)
{
    Deliver(21, "IBM,TXT,abc", FromClient, 555);
    EXPECT_TRUE(RepliesOf(Other).empty());
    Deliver(21, "IBM,TXT,1", FromClient, 555);
    const std::vector<Reply> linked = RepliesOf(Other);
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(linked[0].code, 21);
}

TEST_F(GeneralCodes, ServerCodesFromAClientAreRefused)
{
    Deliver(90004, "ping", FromClient, 555);
    Deliver(90002, "", FromClient, 555);
    EXPECT_TRUE(RepliesOf(Client).empty());
    EXPECT_TRUE(Global.DayBuyingPower);
    Global.DayBuyingPower = false;
    Deliver(90002, "", FromClient, 555);
    EXPECT_FALSE(Global.DayBuyingPower);
    EXPECT_EQ(std::count_if(Log.begin(), Log.end(),
                            [](const std::string& l) { return l.rfind("Local client message refused", 0) == 0; }),
              3);
}

TEST_F(GeneralCodes, ServersEchoAndSetTheBuyingPowerMode)
{
    Deliver(90004, "hello", Server, 42);
    auto echo = Server_.TakeOf<CGeneralMsg>(MsgTypes::GeneralMsg);
    ASSERT_EQ(echo.size(), 1u);
    EXPECT_EQ(echo[0]->Action, 90005);
    EXPECT_EQ(echo[0]->Value, "hello");
    EXPECT_EQ(echo[0]->DestThreadId, 42);
    Deliver(90004, "q", Quote);
    EXPECT_EQ(QuoteReplies, (std::vector<Reply>{{90005, "q"}}));

    Deliver(90003, "", Server);
    EXPECT_FALSE(Global.DayBuyingPower);
    EXPECT_TRUE(Logged("NightBP (GeneralMsg)"));
    Deliver(90002, "", Quote);
    EXPECT_TRUE(Global.DayBuyingPower);
    EXPECT_TRUE(Logged("DayBP (GeneralMsg)"));
}

TEST_F(GeneralCodes, QuoteServerRefusalDropsOnlyThatQuoteConnection)
{
    // From the connect server the same text is a notice, not a drop.
    Deliver(90001, "Max QCS connections has been exceeded", Server);
    EXPECT_EQ(Global.SocketThreads.GetCount(), 1);
    EXPECT_EQ(Notices.size(), 1u);
    // Another case or a trailing blank is a notice too.
    Deliver(90001, "max QCS connections has been exceeded", Quote);
    Deliver(90001, "QCS is not accepting new connections ", Quote);
    EXPECT_EQ(Global.SocketThreads.GetCount(), 1);
    EXPECT_EQ(Notices.size(), 3u);
    auto toNoticeClient = RepliesOf(Client);
    EXPECT_EQ(toNoticeClient.size(), 3u);
    EXPECT_TRUE(RepliesOf(Other).empty());

    Deliver(90001, "QCS is not accepting new connections", Quote);
    EXPECT_TRUE(Global.SocketThreads.IsEmpty());
    EXPECT_TRUE(Logged("Access denied to QCS(qcs1:7001)"));
    EXPECT_EQ(Global.DeniedQcsEndpoint.Host, _T("qcs1"));
    EXPECT_EQ(Global.DeniedQcsEndpoint.Port, 7001);
    EXPECT_EQ(Notices.size(), 3u);
}

TEST_F(GeneralCodes, RefreshCodeArmsTimer16AtWholeSeconds)
{
    std::set<UINT> seen;
    for (int i = 0; i < 100; ++i) {
        Global.RefreshDelayMs = 12345;
        Deliver(90020, "", Server);
        seen.insert(Global.RefreshDelayMs);
    }
    for (UINT ms : seen)
        EXPECT_TRUE(ms == 0 || ms == 1000 || ms == 2000 || ms == 3000) << ms;
    EXPECT_GE(seen.size(), 3u);
}

TEST_F(GeneralCodes, ForwardingCodesReachTheOtherClients)
{
    Deliver(44, "x", FromClient, 555);
    EXPECT_TRUE(RepliesOf(Client).empty());
    EXPECT_EQ(RepliesOf(Other), (std::vector<Reply>{{44, "x"}}));
    Deliver(18, "y", FromClient, 555);
    EXPECT_EQ(RepliesOf(Client), (std::vector<Reply>{{18, "y"}}));
    EXPECT_EQ(RepliesOf(Other), (std::vector<Reply>{{18, "y"}}));
}

} // namespace
