// A slow connect server (CPeerOptions::LoginReplyDelayMs): the login is
// recorded when it comes and answered only after the delay, its reply still
// ahead of the station configuration; a connection that ends meanwhile gets
// nothing, and the directory keeps answering at once.
#include "peers/QelPeers.h"
#include "peers/tests/PeerClient.h"

#include "FrontEnd/Messages/StationConfigMsg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using peertest::Client;

constexpr int LoginBase = 0x80;
constexpr int DirectoryFlag = 0x20;
constexpr int DelayMs = 800;

TEST(PeersLoginHold, TheConnectServerAnswersALoginOnlyAfterTheDelay)
{
    CPeerOptions options;
    options.DirectoryCount = 1;
    options.ConnectCount = 1;
    options.Regions.clear();
    options.LoginReplyDelayMs = DelayMs;
    CQelPeers peers(options);
    std::string error;
    ASSERT_TRUE(peers.Start(&error)) << error;
    const CPeerStation station = peers.Station();
    CPeerServer* cs = peers.ConnectServer(0);

    // The directory is not held.
    Client directory;
    ASSERT_TRUE(directory.Connect(peers.Directory(0)->PlainPort(), false));
    directory.SendLogin(station, LoginBase | DirectoryFlag, station.Password);
    EXPECT_TRUE(directory.Next<CLoginMsg>(MsgTypes::LoginMsg, DelayMs * 3 / 4)) << "the directory answers at once";

    // A login whose connection ends within the delay: nothing happens for it.
    {
        Client gone;
        ASSERT_TRUE(gone.Connect(cs->PlainPort(), false));
        gone.SendLogin(station, LoginBase, station.Password);
        ASSERT_TRUE(peers.WaitFor([&] { return cs->CountFrames(MsgTypes::LoginMsg) == 1; }, 30000));
    }
    ASSERT_TRUE(peers.WaitFor([&] { return cs->ConnectionCount() == 0; }, 30000));

    Client client;
    ASSERT_TRUE(client.Connect(cs->PlainPort(), false));
    const auto sent = std::chrono::steady_clock::now();
    client.SendLogin(station, LoginBase, station.Password);
    ASSERT_TRUE(peers.WaitFor([&] { return cs->CountFrames(MsgTypes::LoginMsg) == 2; }, 30000))
        << "the login is recorded when it comes";
    EXPECT_FALSE(client.WaitForTotal(1, DelayMs / 4)) << "but not answered yet";
    EXPECT_EQ(cs->LoggedInCount(), 0);

    ASSERT_TRUE(client.WaitForTotal(2, 5000));
    EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(DelayMs));
    ASSERT_EQ(client.received.at(0)->MsgType, MsgTypes::LoginMsg) << "the reply comes first";
    EXPECT_EQ(client.received.at(1)->MsgType, MsgTypes::StationConfigMsg);
    auto reply = client.Next<CLoginMsg>(MsgTypes::LoginMsg);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->IsReject()) << "the held login is read again in full, its password included";
    EXPECT_EQ(reply->LocalPort, static_cast<int>(client.socket.LocalPort));
    EXPECT_TRUE(peers.WaitFor([&] { return cs->LoggedInCount() == 1; }, 30000)) << "the ended connection never logged in";
    EXPECT_EQ(cs->CountEvents("logged-in"), 1);
    peers.Stop();
}

} // namespace
