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

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ClientOrdersEndToEnd : public CPeerLoginTest {
protected:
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
    static void SendOrder(Satellite& satellite, char side, int qty, int type, double price)
    {
        COrderMsg order;
        order.AddReason(MsgReasons::Create);
        order.Acct = "DEMO-A1";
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

} // namespace
