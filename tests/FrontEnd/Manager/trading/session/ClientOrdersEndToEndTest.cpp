// A satellite's orders through the hub against the protocol peers: the
// check answers the satellite itself, the connect server sees the
// satellite's proved id whatever the order said, and the server's ack
// comes back to the satellite by it.
#include "../../core/app/session/PeerLogin.h"

#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/SendOrder.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"

#include <gtest/gtest.h>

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
    // The SourceThreadId of every order the connect peers received.
    std::vector<std::string> ServerSources() const
    {
        std::vector<std::string> sources;
        for (int i = 0; i < Peers.ConnectCount(); ++i) {
            for (const CPeerFrame& frame : Peers.ConnectServer(i)->FramesOfType(MsgTypes::OrderMsg))
                sources.push_back(frame.Field("SourceThreadId"));
        }
        return sources;
    }
};

TEST_F(ClientOrdersEndToEnd, ASatellitesOrderIsAnsweredByTheCheckAndAckedByItsProvedId)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    InstallOrderSend(*H.Global);
    ASSERT_TRUE(H.Global->OpenClientListener());
    Satellite satellite;
    ASSERT_TRUE(JoinHub(H, satellite, 4242));

    for (int qty : {100, 0}) {
        COrderMsg order;
        order.AddReason(MsgReasons::Create);
        order.Acct = "DEMO-A1";
        order.Sym = "IBM";
        order.Side = 'B';
        order.Qty = qty;
        order.PriceType = PriceTypes::Lmt;
        order.LmtPrice = 1.0; // far below the market: it rests
        order.Tif = 'D';
        order.Dest = "NSDQ";
        order.SourceThreadId = 4343; // another client's id: not believed
        satellite.Socket.Send(&order, false);
    }

    ASSERT_TRUE(H.PumpUntil([&] { return satellite.Count(MsgTypes::AckMsg) == 1 && satellite.Count(MsgTypes::OrderMsg) == 2; }))
        << H.LogText();
    EXPECT_EQ(Answers(satellite),
              (std::vector<std::string>{"Order sent.", "Order refused: The order's quantity must be above 0."}));
    EXPECT_EQ(ServerSources(), std::vector<std::string>{"4242"});
    for (auto& msg : satellite.Received) {
        if (msg->MsgType != MsgTypes::AckMsg)
            continue;
        CAckMsg ack(msg.get());
        ASSERT_TRUE(ack.QelDecode());
        EXPECT_EQ(ack.Sym, "IBM");
        EXPECT_EQ(ack.DestThreadId, 4242);
    }
}

} // namespace
