// A satellite's orders through the hub against the protocol peers: the
// check answers the satellite itself, the connect server sees the
// satellite's proved id whatever the order said, and the server's ack
// comes back to the satellite by it.
#include "../../core/app/session/PeerLogin.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "peers/PeerMarket.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

class ClientOrdersEndToEnd : public CPeerLoginTest {
protected:
    ClientOrdersEndToEnd() = default;
    explicit ClientOrdersEndToEnd(CPeerOptions options) : CPeerLoginTest(std::move(options)) {}

    // "Text" of the order messages the satellite got back (decoding takes
    // the frames: once).
    static std::vector<std::string> Answers(Satellite& satellite)
    {
        std::vector<std::string> answers;
        for (auto& msg : satellite.Received) {
            if (msg->MsgType != MsgTypes::OrderMsg)
                continue;
            COrderMsg answer(msg.get());
            if (answer.QelDecode())
                answers.push_back(answer.Text.GetString());
        }
        return answers;
    }
    // The SourceThreadId of every order the connect peers received, after
    // its instrument and tracking when asked.
    std::vector<std::string> ServerSources(bool described = false) const
    {
        std::vector<std::string> sources;
        for (int i = 0; i < Peers.ConnectCount(); ++i) {
            for (const CPeerFrame& frame : Peers.ConnectServer(i)->FramesOfType(MsgTypes::OrderMsg))
                sources.push_back(described ? frame.Field("Instrument") + " " + frame.Field("Tracking") + " "
                                                  + frame.Field("SourceThreadId")
                                            : frame.Field("SourceThreadId"));
        }
        return sources;
    }
    static void SendOrder(Satellite& satellite, char side, int qty, int type, double price,
                          const char* acct = "DEMO-A1")
    {
        COrderMsg order;
        order.AddReason(MsgReasons::Create);
        order.Acct = acct;
        order.Sym = "IBM";
        order.Side = side;
        order.Qty = qty;
        order.PriceType = type;
        order.LmtPrice = price;
        order.Tif = 'D';
        order.Dest = "NSDQ";
        order.SourceThreadId = SatelliteThreadId(4343); // another client's id: not believed
        satellite.Socket.Send(&order, false);
    }
};

TEST_F(ClientOrdersEndToEnd, ASatellitesOrderIsAnsweredByTheCheckAndAckedByItsProvedId)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    InstallOrderSend(*H.Global);
    ASSERT_TRUE(H.Global->OpenClientListener());
    Satellite satellite;
    ASSERT_TRUE(JoinHub(H, satellite, SatelliteThreadId(4242)));

    // A limit far below the market rests.
    for (int qty : {100, 0})
        SendOrder(satellite, 'B', qty, PriceTypes::Lmt, 1.0);

    ASSERT_TRUE(H.PumpUntil([&] { return satellite.Count(MsgTypes::AckMsg) == 1 && satellite.Count(MsgTypes::OrderMsg) == 2; }))
        << H.LogText();
    EXPECT_EQ(Answers(satellite),
              (std::vector<std::string>{"Order sent.", "Order refused: Invalid Quantity"}));
    EXPECT_EQ(ServerSources(), std::vector<std::string>{std::to_string(SatelliteThreadId(4242))});
    for (auto& msg : satellite.Received) {
        if (msg->MsgType != MsgTypes::AckMsg)
            continue;
        CAckMsg ack(msg.get());
        ASSERT_TRUE(ack.QelDecode());
        EXPECT_EQ(ack.Sym, "IBM");
        EXPECT_EQ(ack.DestThreadId, SatelliteThreadId(4242));
    }
}

TEST_F(ClientOrdersEndToEnd, ASatellitesShortHeldForItsLocateGoesAgainForThatSatellite)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    InstallOrderSend(*H.Global);
    CGlobal& global = *H.Global;
    ASSERT_TRUE(EnableDemoAutoLocates()) << H.LogText();
    ASSERT_TRUE(global.OpenClientListener());
    Satellite satellite;
    ASSERT_TRUE(JoinHub(H, satellite, SatelliteThreadId(4242)));
    Peers.Market().ReturnReasons = {MsgRejectReasons::HardToBorrow};

    SendOrder(satellite, 'T', 300, PriceTypes::Mkt, 0);
    ASSERT_TRUE(H.PumpUntil([&] { return ServerSources().size() >= 4 && satellite.Count(MsgTypes::AckMsg) >= 1; }))
        << H.LogText();
    // The locate is the program's own; the short goes both times as the
    // satellite's, and the satellite hears of both sends.
    const std::vector<std::string> described = ServerSources(true);
    ASSERT_EQ(described.size(), 4u);
    // Each went with its tracking text at the head of the account snapshot.
    EXPECT_EQ(described[0].rfind("E Order(Socket),DEMO-A1,IBM,", 0), 0u) << described[0];
    EXPECT_TRUE(described[0].ends_with(" " + std::to_string(SatelliteThreadId(4242)))) << described[0];
    EXPECT_EQ(described[3].rfind("E Order(AutoLocate),DEMO-A1,IBM,", 0), 0u) << described[3];
    EXPECT_TRUE(described[3].ends_with(" " + std::to_string(SatelliteThreadId(4242)))) << described[3];
    const std::vector<std::string> answers = Answers(satellite);
    EXPECT_EQ(std::count(answers.begin(), answers.end(), "Order sent."), 2) << answers.size();
    EXPECT_TRUE(global.Cache.m_listLocateHeldOrders.IsEmpty());
}

// Accounts long 300 IBM whose sells beyond the position the sale rules
// convert (mode 3): SPLIT-A1 splits such a sell into two orders; HOLD-A1
// first cancels its open sells (Flags2 0x4000000) and holds the sell until
// the cancels are done.
class ClientSaleRulesEndToEnd : public ClientOrdersEndToEnd {
protected:
    ClientSaleRulesEndToEnd() : ClientOrdersEndToEnd(Options()) {}
    ~ClientSaleRulesEndToEnd() override { std::remove(MarketPath().c_str()); }

    static std::string MarketPath() { return "/tmp/qel-sale-market-" + std::to_string(::getpid()) + ".txt"; }
    static CPeerOptions Options()
    {
        std::ofstream(MarketPath()) << "seed 7\n"
                                       "account DEMO-A1 type=cash cash=1000000 bp=1000000 comm=STD\n"
                                       "account SPLIT-A1 type=cash cash=1000000 bp=1000000 comm=STD sse=3\n"
                                       "account HOLD-A1 type=cash cash=1000000 bp=1000000 comm=STD sse=3 "
                                       "flags2=0x4000000\n"
                                       "position SPLIT-A1 IBM qty=300 cost=150\n"
                                       "position HOLD-A1 IBM qty=300 cost=150\n"
                                       "equity IBM exch=N price=162.40\n"
                                       "dest NSDQ instruments=E\n"
                                       "route DEMO-A1 dests=NSDQ\n"
                                       "route SPLIT-A1 dests=NSDQ\n"
                                       "route HOLD-A1 dests=NSDQ\n"
                                       "comm STD rate=0.005 unit=S min=1 max=25\n";
        CPeerOptions options;
        options.MarketFile = MarketPath();
        return options;
    }
    // Side, quantity and reason of each order the connect peers received.
    std::vector<std::string> ServerOrders() const
    {
        std::vector<std::string> orders;
        for (const CPeerFrame& frame : Peers.ReceivedOrders())
            orders.push_back(frame.Field("Side") + " " + frame.Field("Qty") + " " + frame.Field("Reasons"));
        return orders;
    }
    bool StartHub(Satellite& satellite)
    {
        if (!LogIn())
            return false;
        CGlobal& global = *H.Global;
        InstallOrderSend(global);
        global.Settings.PriceWarnConfirm = false;
        return global.OpenClientListener() && JoinHub(H, satellite, SatelliteThreadId(4242)) &&
               H.PumpUntil([&] {
                   return global.Cache.FindAccount(L"SPLIT-A1") != nullptr &&
                          global.Cache.FindAccount(L"HOLD-A1") != nullptr && global.Cache.IsOrderListDone('E');
               });
    }
};

TEST_F(ClientSaleRulesEndToEnd, ASatellitesSellSplitIntoTwoOrdersIsAnsweredAsSent)
{
    Satellite satellite;
    ASSERT_TRUE(StartHub(satellite)) << H.LogText();

    SendOrder(satellite, 'S', 500, PriceTypes::Mkt, 0, "SPLIT-A1");
    ASSERT_TRUE(H.PumpUntil([&] { return satellite.Count(MsgTypes::OrderMsg) >= 1 && Peers.ReceivedOrders().size() >= 2; }))
        << H.LogText();
    EXPECT_EQ(ServerOrders(), (std::vector<std::string>{"S 300 3", "T 200 3"}));
    EXPECT_EQ(Answers(satellite), std::vector<std::string>{"Order sent."});
    EXPECT_EQ(H.CountLog("Order not sent"), 0) << H.LogText();
}

TEST_F(ClientSaleRulesEndToEnd, ASatellitesSellHeldBehindTheCancelsIsAnsweredOnceWhenItGoes)
{
    Satellite satellite;
    ASSERT_TRUE(StartHub(satellite)) << H.LogText();
    CGlobal& global = *H.Global;

    // A sell of 200 far above the market that the server has not yet
    // answered; 300 more leaves too little room beside it, so the sell of
    // 300 waits for its cancel.
    CPeerServer* server = LoggedInConnectServer();
    ASSERT_NE(server, nullptr);
    server->HoldRequests([](const CPeerFrame& frame) { return frame.Type == MsgTypes::OrderMsg; });
    SendOrder(satellite, 'S', 200, PriceTypes::Lmt, 900.0, "HOLD-A1");
    ASSERT_TRUE(H.PumpUntil([&] { return satellite.Count(MsgTypes::OrderMsg) == 1; })) << H.LogText();
    SendOrder(satellite, 'S', 300, PriceTypes::Mkt, 0, "HOLD-A1");
    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.m_listSwipeOrderMsgs.GetCount() == 1; })) << H.LogText();
    server->HoldRequests(nullptr);
    server->ReleaseHeldRequests();
    ASSERT_TRUE(H.PumpUntil([&] { return satellite.Count(MsgTypes::OrderMsg) >= 2 && Peers.ReceivedOrders().size() >= 3; }))
        << H.LogText();
    // The open sell, its cancel, then the held sell once the cancel is done.
    EXPECT_EQ(ServerOrders(), (std::vector<std::string>{"S 200 3", " 0 4", "S 300 3"}));
    EXPECT_EQ(Answers(satellite), (std::vector<std::string>{"Order sent.", "Order sent."}));
    EXPECT_EQ(H.CountLog("Order not sent"), 0) << H.LogText();
}

} // namespace
