// Exchange alerts and market index lists of the protocol peers through a
// real login and the hub: the login registers the main window for the five
// alert types and asks for the five markets' index lists, whose replies fill
// the cache; a satellite that registers "-ALERT-" gets the alert types it
// registered, and its index list requests come back answered to it.
#include "PeerLogin.h"

#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/ExchAlertMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "peers/QelPeers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class MarketAlertsEndToEnd : public CPeerLoginTest {};

TEST_F(MarketAlertsEndToEnd, TheLoginRegistersForAlertsAndAsksForEveryMarketsIndexList)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // No window is open: what the quote servers see comes from the login.
    const std::vector<int> requests = {MsgTypes::MdxListRqst2Msg, MsgTypes::NasdaqMdxListRqstMsg,
                                       MsgTypes::BovespaMdxListRqstMsg, MsgTypes::TmxMdxListRqstMsg,
                                       MsgTypes::ArcaMdxListRqstMsg};
    const auto requestsOf = [&](int type) {
        std::vector<CPeerFrame> seen;
        for (CPeerServer* server : Peers.Servers())
            for (const CPeerFrame& f : server->FramesOfType(type))
                if (f.Server.rfind("QCS-", 0) == 0)
                    seen.push_back(f);
        return seen;
    };
    ASSERT_TRUE(H.PumpUntil([&] {
        for (int type : requests)
            if (requestsOf(type).empty())
                return false;
        return true;
    })) << H.LogText();
    for (int type : requests) {
        SCOPED_TRACE(type);
        for (const CPeerFrame& f : requestsOf(type)) {
            EXPECT_EQ(f.Field("Object"), "-ALERT-");
            EXPECT_EQ(f.Field("TextList"), "") << "a request with its default members";
        }
    }
    bool registered = false;
    for (CPeerServer* server : Peers.Servers())
        for (const CPeerFrame& f : server->FramesOfType(MsgTypes::RegisterMsg))
            registered = registered || (f.Field("Objects") == "-ALERT-" && f.Field("Types") == "90,167,181,190,193");
    EXPECT_TRUE(registered) << H.LogText();
    // The general list's reply reaches the cache's market index records.
    EXPECT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindMdxInfo(L"IBM_ALL") != nullptr; })) << H.LogText();
}

TEST_F(MarketAlertsEndToEnd, ASatelliteGetsTheAlertTypesItRegisteredAndItsIndexLists)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    Satellite satellite;
    ASSERT_TRUE(JoinHub(H, satellite, SatelliteThreadId(781)));
    CRegisterMsg reg;
    reg.Registering = true;
    reg.AddObject("-ALERT-");
    reg.AddMsgType(MsgTypes::Alert2Msg);
    reg.AddMsgType(MsgTypes::NasdaqAlertMsg);
    satellite.Socket.Send(&reg, false);
    // A Nasdaq equity's halt and resumption come on the Nasdaq type, its
    // other events on the general one, as a NYSE equity's all do.
    ASSERT_TRUE(H.PumpUntil([&] {
        return satellite.Count(MsgTypes::Alert2Msg) >= 2 && satellite.Count(MsgTypes::NasdaqAlertMsg) >= 2;
    }, 30000)) << H.LogText();
    EXPECT_EQ(satellite.Count(MsgTypes::ArcaAlertMsg), 0) << "a type not registered";
    std::set<int> codes;
    for (auto& frame : satellite.Received) {
        if (frame->MsgType != MsgTypes::Alert2Msg)
            continue;
        CAlert2Msg alert(frame.get());
        ASSERT_TRUE(alert.QelDecode());
        EXPECT_FALSE(alert.Sym.IsEmpty());
        codes.insert(alert.StatusCode);
    }
    EXPECT_EQ(codes.count(0) + codes.count(2) + codes.count(5) + codes.count(17), codes.size())
        << "security, halt, indication, ready";

    // The hub passes on the general list request (type 91).
    CMdxListRqst2Msg request;
    // The reply comes back to the client that asked, whatever id the request
    // names.
    request.SourceThreadId = 999;
    satellite.Socket.Send(&request, false);
    ASSERT_TRUE(H.PumpUntil([&] { return satellite.Count(MsgTypes::MdxListRply2Msg) == 1; })) << H.LogText();
    for (auto& frame : satellite.Received) {
        if (frame->MsgType != MsgTypes::MdxListRply2Msg)
            continue;
        CMdxListRply2Msg list(frame.get());
        ASSERT_TRUE(list.QelDecode());
        EXPECT_EQ(list.Text, "ALL");
        std::set<std::string> symbols;
        int halted = 0;
        for (const CMdx2Item* item = list.Items.GetFirst(); item != nullptr; item = list.Items.GetNext()) {
            symbols.insert(item->Sym.GetString());
            halted += item->StatusCode == 2;
        }
        EXPECT_GT(symbols.size(), 20u);
        EXPECT_EQ(symbols.count("IBM"), 1u);
        EXPECT_LE(halted, 1);
    }
}

// Only the options' quote server: no connection announces "-ALERT-".
CPeerOptions OptionsServerOnly()
{
    CPeerOptions options;
    options.Regions = {"OPT"};
    return options;
}

class AlertsWithoutAnAlertServer : public CPeerLoginTest {
protected:
    AlertsWithoutAnAlertServer() : CPeerLoginTest(OptionsServerOnly()) {}

    // The "-ALERT-" registrations of the given types the quote peer got.
    int AlertRegistrations(const std::string& types)
    {
        int seen = 0;
        for (CPeerServer* server : Peers.Servers())
            for (const CPeerFrame& f : server->FramesOfType(MsgTypes::RegisterMsg))
                seen += f.Server.rfind("QCS-", 0) == 0 && f.Field("Objects") == "-ALERT-" && f.Field("Types") == types;
        return seen;
    }
};

// A satellite's alert registrations reach the quote servers as the windows'
// do, whether or not a quote server has said it serves alerts; each
// subscriber's is passed on.
TEST_F(AlertsWithoutAnAlertServer, ASatellitesAlertRegistrationStillReachesTheQuoteServer)
{
    ASSERT_TRUE(LogIn(1)) << H.LogText();
    ASSERT_EQ(H.Global->QuoteSockets.count(L"-ALERT-"), 0u);
    Satellite first, second;
    ASSERT_TRUE(JoinHub(H, first, SatelliteThreadId(781)));
    ASSERT_TRUE(JoinHub(H, second, SatelliteThreadId(782)));
    CRegisterMsg reg;
    reg.Registering = true;
    reg.AddObject("-ALERT-");
    reg.AddMsgType(MsgTypes::TmxAlertMsg);
    first.Socket.Send(&reg, false);
    ASSERT_TRUE(H.PumpUntil([&] { return AlertRegistrations("190") == 1; })) << H.LogText();
    second.Socket.Send(&reg, false);
    EXPECT_TRUE(H.PumpUntil([&] { return AlertRegistrations("190") == 2; })) << H.LogText();
}

} // namespace
