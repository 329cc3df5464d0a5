#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/NewsMsgs.h"
#include "FrontEnd/Messages/TopTenMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int ClientThread = 555;

// A proved satellite and one quote server serving every chart object; what
// goes upstream is written down as "object from <requester>".
class ChartNewsHandlers : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        Client = new CDataSocket(HWND{});
        Client->State = LinkStates::Ok;
        Client->ThreadId = ClientThread;
        Global.ClientSockets.AddTail(Client);
        auto* worker = new CSocketThread(HWND{}, Global.InboundQueue);
        Global.SocketThreads.AddTail(worker);
        for (const wchar_t* object : {L"-CHARTS-", L"-CHARTS.FUT-", L"-CHARTS.OPT-", L"-CHARTS.AX-"})
            Global.QuoteSockets[object].push_back(worker);
        Global.QuoteSendHook = [this](const CSocketThread*, const CBaseMsg& msg) {
            Upstream.push_back(std::string(msg.Object.GetString()) + " from " + std::to_string(msg.SourceThreadId));
        };
        Global.RegTable->SetUpdateHandler([this](RegWindowId, CBaseMsg* msg, LPARAM) {
            Seen.push_back(std::string(msg->Object.GetString()) + " type " + std::to_string(msg->MsgType));
        });
    }
    void TearDown() override { Global.QuoteSendHook = nullptr; }

    CGlobal Global;
    CDataSocket* Client = nullptr;
    std::vector<std::string> Upstream;
    std::vector<std::string> Seen;
};

TEST_F(ChartNewsHandlers, ASatellitesChartRequestGoesToTheServerOfItsMarkedObject)
{
    struct Case {
        const char* what;
        const char* sym;
        char instrument;
        const char* object;
        const char* want;
    };
    const Case cases[] = {
        {"a future without an object", "ESZ5", 0, "", "-CHARTS.FUT- from 555"},
        {"a future in the charts object", "ESZ5@*", 0, "-CHARTS-", "-CHARTS.FUT- from 555"},
        {"an option", "IBM 250117C100", 'O', "-CHARTS-", "-CHARTS.OPT- from 555"},
        {"a region suffix without an object", "BHP.AX", 0, "", "-CHARTS.AX- from 555"},
        {"an equity keeps its object", "IBM@N", 0, "-CHARTS-", "-CHARTS- from 555"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Upstream.clear();
        CChartRqstMsg request;
        request.Sym = c.sym;
        request.Exch = c.instrument;
        request.Object = c.object;
        request.SourceThreadId = 9; // what the client claims counts for nothing
        Global.MsgHandler->HandleChartRqst(&request, CMsgOrigin{CMsgOrigin::Client, Client, nullptr});
        EXPECT_EQ(Upstream, std::vector<std::string>{c.want});
    }
}

TEST_F(ChartNewsHandlers, AChartReplyRemembersItsFeedUnlessItIsTheAnyFeed)
{
    CChartRplyMsg reply;
    reply.Sym = "IBM";
    reply.QuoteEntitlement0 = 12;
    CMsgOrigin quote;
    quote.From = CMsgOrigin::Quote;
    Global.MsgHandler->HandleChartRply(&reply, quote);
    reply.Sym = "MSFT";
    reply.QuoteEntitlement0 = 127;
    Global.MsgHandler->HandleChartRply(&reply, quote);
    int feed = 0;
    ASSERT_TRUE(Global.Cache.m_mapChartRplyInt.Lookup(L"IBM", feed));
    EXPECT_EQ(feed, 12);
    EXPECT_FALSE(Global.Cache.m_mapChartRplyInt.Lookup(L"MSFT", feed));
}

TEST_F(ChartNewsHandlers, HeadlinesAndTopTenReachTheirRegisteredWindowsEvenWithADestination)
{
    Global.RegTable->AddDest(L"-NEWS-", MsgTypes::NewsHeadlineMsg, 77);
    Global.RegTable->AddDest(L"-TOPTEN-", MsgTypes::TopTenMsg, 77);
    CMsgOrigin quote;
    quote.From = CMsgOrigin::Quote;
    CNewsHeadlineMsg headline;
    headline.Object = "-NEWS-";
    headline.DestThreadId = 4242; // nobody: still the registered window's
    Global.MsgHandler->HandleNewsHeadline(&headline, quote);
    CTopTenMsg topTen;
    topTen.Object = "-TOPTEN-";
    Global.MsgHandler->HandleTopTen(&topTen, quote);
    EXPECT_EQ(Seen, (std::vector<std::string>{"-NEWS- type 76", "-TOPTEN- type 123"}));
}

} // namespace
