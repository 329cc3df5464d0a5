// The peers against the client's own sockets: a CDataSocket on this
// thread's loop for the directory and connect servers (TLS against the test
// CA), a CSocketThread worker for the quote servers (compressed stream).
#include "peers/QelPeers.h"
#include "peers/tests/PeerClient.h"

#include "FrontEnd/Manager/core/base/InboundQueue.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "Platform/Core/EventLoop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using peertest::Client;
using peertest::Loop;
using peertest::Str;

// The flag words are joined with bitwise or: LoginBase | DirectoryFlag is 0x80 | 0x20 = 0xA0, so
// the recorded LoginFlags field must read "160". Directory logins here carry both bits. Connect
// server logins carry LoginBase, with extra low bits when they bring a new password.
constexpr int DirectoryFlag = 0x20;
constexpr int LoginBase = 0x80;

// GoogleTest builds a new fixture object for each test, so a script, a changed password or a
// record left on one set of peers does not reach the next test through this member. The CA file is
// different: it is a static setting of CDataSocket, shared by the sockets of the whole process, so
// the fixture has to set and clear it.
class PeersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp keeps the test body from running, so the tests can take the
        // peers as started. The CA path is read only after Start has succeeded.
        std::string error;
        ASSERT_TRUE(peers.Start(&error)) << error;
        CDataSocket::SetCaFile(peers.CaFile().c_str());
    }
    // This also runs after a test body that stopped at a fatal assertion, so a trust file set by
    // one test, such as the untrusted one in the failed TLS cases, does not stay in force for
    // later tests.
    void TearDown() override { CDataSocket::SetCaFile(nullptr); }

    // Static, because it runs in the initialiser of the peers member, before the fixture is fully
    // built. The 150 ms interval lets a test see a server ping within a short wait.
    static CPeerOptions FastPings()
    {
        CPeerOptions options;
        options.PingIntervalMs = 150;
        return options;
    }

    CQelPeers peers{FastPings()};
};

TEST_F(PeersTest, DirectoryOverTlsListsTheServersAndTheStation)
{
    // Null is ruled out with a fatal assertion because the pointer is dereferenced from here to
    // the end of the test.
    CPeerServer* csd = peers.Directory(0);
    ASSERT_NE(csd, nullptr);
    // Ports of the kernel's; the TLS port one that the client runs TLS on.
    EXPECT_GE(csd->TlsPort(), 19050u);
    EXPECT_NE(csd->TlsPort(), csd->PlainPort());

    Client client;
    ASSERT_TRUE(client.Connect(csd->TlsPort(), true));
    const CPeerStation station = peers.Station();
    // SendLogin returns void and asserts inside itself. If the send fails, the test is marked as
    // failed but only SendLogin is left; this body goes on and stops at the null reply below,
    // after the wait has run out.
    client.SendLogin(station, LoginBase | DirectoryFlag, station.Password);
    // Next runs this thread's loop until a login message is in, takes it out of the client's list
    // and decodes it. It gives null on timeout, hence the fatal check before the first
    // dereference.
    auto reply = client.Next<CLoginMsg>(MsgTypes::LoginMsg);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->IsReject());
    EXPECT_TRUE(reply->Flags & 0x40);
    EXPECT_TRUE(reply->Features4 & 2);
    EXPECT_TRUE(reply->QuoteEntitlement0 & 0x200);

    // A multiset, since both connect servers give the same key "CS/" with an empty region; a plain
    // set would fold them into one and hide a missing server. It also makes the comparison
    // independent of the order in which the servers are listed.
    std::multiset<std::string> listed;
    for (CLoginServerItem* item = reply->GetFirstLoginServerItem(); item; item = reply->GetNextLoginServerItem()) {
        listed.insert(Str(item->ServerType) + "/" + Str(item->Region));
        EXPECT_EQ(Str(item->Ip), "127.0.0.1");
        EXPECT_GE(item->PingTime, 0);
        if (Str(item->ServerType) == "CS") {
            const unsigned port = static_cast<unsigned>(item->Port);
            EXPECT_TRUE(port == peers.ConnectServer(0)->TlsPort() || port == peers.ConnectServer(1)->TlsPort())
                << port << ": connect servers are listed by their TLS port";
        }
    }
    const std::multiset<std::string> expected = {"CS/", "CS/", "QCS/NA", "QCS/LA", "QCS/ASIA", "QCS/EUROPE", "QCS/OPT"};
    EXPECT_EQ(listed, expected);

    // Having the reply does not prove that the record can be read yet, so the count is polled. The
    // wait also guards the at(0) below, which throws when there is no such frame.
    ASSERT_TRUE(peers.WaitFor([&] { return csd->CountFrames(MsgTypes::LoginMsg) == 1; }, 30000));
    const CPeerFrame login = csd->FramesOfType(MsgTypes::LoginMsg).at(0);
    EXPECT_TRUE(login.Tls);
    EXPECT_EQ(login.Field("Pid"), station.Pid);
    EXPECT_EQ(login.Field("LoginFlags"), std::to_string(LoginBase | DirectoryFlag));
    // The record keeps the password apart, in Secret, so that a test can compare it. The printable
    // Text has to show the mask instead, and none of the named fields may contain the password
    // either.
    EXPECT_EQ(login.Secret, station.Password);
    EXPECT_EQ(login.Text.find(station.Password), std::string::npos) << login.Text;
    EXPECT_NE(login.Text.find("Password=***"), std::string::npos) << login.Text;
    for (const auto& [name, value] : login.Fields)
        EXPECT_EQ(value.find(station.Password), std::string::npos) << name;
    EXPECT_EQ(csd->CountEvents("tls-ok"), 1);
}

TEST_F(PeersTest, DirectoryRejectsWithReasonsAndRedirects)
{
    // One rejected login per case. The script is empty where the server's own checks must refuse
    // the login; it is tested before the call because calling an empty std::function throws.
    struct Case {
        const char* what;
        std::function<void(CPeerServer&)> script;
        std::string pid;
        std::string password;
        std::vector<int> reasons;
        std::string text;
    };
    const CPeerStation station = peers.Station();
    const std::vector<Case> cases = {
        {"unknown trader", nullptr, "NOBODY", station.Password, {MsgRejectReasons::UnknownPid}, ""},
        {"wrong password", nullptr, station.Pid, "wrong1234", {MsgRejectReasons::InvalidPassword}, ""},
        {"scripted reject",
         [](CPeerServer& s) { s.RejectNextLogin({MsgRejectReasons::Critical, MsgRejectReasons::MinVersion}, "Upgrade"); },
         station.Pid,
         station.Password,
         {MsgRejectReasons::Critical, MsgRejectReasons::MinVersion},
         "Upgrade"},
    };
    CPeerServer* csd = peers.Directory(1);
    // The cases share one directory server, but each has its own client and thus its own
    // connection. A script is set right before the login it is meant for, so it cannot be spent on
    // an earlier case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.script)
            c.script(*csd);
        Client client;
        ASSERT_TRUE(client.Connect(csd->TlsPort(), true));
        // Only the trader id is changed in this copy. SendLogin takes nothing but Pid from the
        // station and gets the password as its own argument, so the wrong password case needs no
        // change here.
        CPeerStation who = station;
        who.Pid = c.pid;
        client.SendLogin(who, LoginBase | DirectoryFlag, c.password);
        auto reply = client.Next<CLoginMsg>(MsgTypes::LoginMsg);
        ASSERT_TRUE(reply);
        // Comparing vectors checks the number and the order of the reasons as well as their
        // values: the scripted case must give Critical first, then MinVersion.
        std::vector<int> got(reply->RejectReasons.begin(), reply->RejectReasons.end());
        EXPECT_EQ(got, c.reasons);
        EXPECT_EQ(Str(reply->Text1), c.text);
        EXPECT_EQ(reply->GetLoginServerItemCount(), 0);
    }

    // A one-shot script is used up: the next login gets the list.
    csd->RedirectNextLogin("127.0.0.1", peers.Directory(0)->TlsPort());
    // Two logins go over this one connection. The first is answered with the address of the other
    // directory server, in a message of another type; the client does not follow it but logs in
    // again, and now gets the server list.
    Client redirected;
    ASSERT_TRUE(redirected.Connect(csd->TlsPort(), true));
    redirected.SendLogin(station, LoginBase | DirectoryFlag, station.Password);
    auto info = redirected.Next<CConnectInfoMsg>(MsgTypes::ConnectInfoMsg);
    ASSERT_TRUE(info);
    EXPECT_EQ(Str(info->CsIp), "127.0.0.1");
    EXPECT_EQ(info->CsPort, static_cast<int>(peers.Directory(0)->TlsPort()));
    redirected.SendLogin(station, LoginBase | DirectoryFlag, station.Password);
    auto reply = redirected.Next<CLoginMsg>(MsgTypes::LoginMsg);
    ASSERT_TRUE(reply);
    EXPECT_GT(reply->GetLoginServerItemCount(), 0);
}

TEST_F(PeersTest, ConnectServerLogsInAndServesTheSession)
{
    CPeerServer* cs = peers.ConnectServer(0);
    const CPeerStation station = peers.Station();
    Client client;
    ASSERT_TRUE(client.Connect(cs->TlsPort(), true));
    client.SendLogin(station, LoginBase, station.Password);
    auto reply = client.Next<CLoginMsg>(MsgTypes::LoginMsg);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->IsReject());
    EXPECT_EQ(reply->StationType, 'M');
    // Fourteen characters are four for the year and two each for month, day, hour, minute and
    // second.
    EXPECT_EQ(reply->Time.GetLength(), 14);
    EXPECT_EQ(Str(reply->LocalIp), "127.0.0.1");
    // The server reports the client's end of the connection as it sees it, so the port must equal
    // the one the client's socket holds.
    EXPECT_EQ(reply->LocalPort, static_cast<int>(client.socket.LocalPort));
    EXPECT_FALSE(reply->Flags & 0x10);
    auto config = client.Next<CStationConfigMsg>(MsgTypes::StationConfigMsg);
    ASSERT_TRUE(config);
    EXPECT_EQ(Str(config->Station), station.Pid);
    EXPECT_TRUE(config->Features4 & 2);
    ASSERT_TRUE(peers.WaitFor([&] { return cs->LoggedInCount() == 1; }, 30000));

    CAcctRqstMsg accounts;
    accounts.Station = station.Pid.c_str();
    // An arbitrary number that must come back as DestThreadId in the reply. This is how an answer
    // is matched to the thread that asked.
    accounts.SourceThreadId = 4711;
    ASSERT_TRUE(client.socket.Send(&accounts, false));
    auto acctReply = client.Next<CAcctRplyMsg>(MsgTypes::AcctRplyMsg);
    ASSERT_TRUE(acctReply);
    EXPECT_EQ(acctReply->DestThreadId, 4711);
    ASSERT_EQ(acctReply->GetAcctCount(), static_cast<int>(peers.Accounts().size()));
    EXPECT_EQ(Str(acctReply->GetFirstAcct()->Acct), peers.Accounts()[0]);

    // The server pings on its own and never echoes: an echo on both sides
    // would bounce for ever.
    client.socket.NotifyPing(true);
    CPingMsg ping;
    ASSERT_TRUE(client.socket.Send(&ping, false));
    // With pings every 150 ms, the 2000 ms wait spans about 13 intervals, so a late one does not
    // fail the test. The count below is of frames the server received, which is why the single
    // ping sent above must give exactly 1.
    EXPECT_TRUE(client.Next<CPingMsg>(MsgTypes::PingMsg, 2000)) << "the connect server pings";
    EXPECT_TRUE(peers.WaitFor([&] { return cs->CountFrames(MsgTypes::PingMsg) == 1; }, 30000));

    // Password change on the logged-in connection: the reply echoes the flags
    // and carries the new password, which the next login must use.
    client.SendLogin(station, LoginBase | 0x44, "newpass99");
    auto changed = client.Next<CLoginMsg>(MsgTypes::LoginMsg);
    ASSERT_TRUE(changed);
    EXPECT_FALSE(changed->IsReject());
    // Masking and comparing with 0x44 demands both bits, 0x40 and 0x04. A plain truth test would
    // pass with just one of them.
    EXPECT_EQ(changed->LoginFlags & 0x44, 0x44);
    EXPECT_EQ(Str(changed->Password), "newpass99");
    // The station is fetched again because the local variable is a copy taken before the change
    // and still holds the old password.
    EXPECT_EQ(peers.Station().Password, "newpass99");

    CLogoutMsg logout;
    logout.LogoutReason = 99;
    ASSERT_TRUE(client.socket.Send(&logout, false));
    ASSERT_TRUE(peers.WaitFor([&] { return cs->CountFrames(MsgTypes::LogoutMsg) == 1; }, 30000));
    EXPECT_EQ(cs->FramesOfType(MsgTypes::LogoutMsg).at(0).Field("LogoutReason"), "99");
    EXPECT_TRUE(peers.WaitFor([&] { return cs->LoggedInCount() == 0; }, 30000));
    // By now the records include the login that carried the new password, so this covers masking
    // in the password change as well as in an ordinary login.
    for (const CPeerFrame& f : cs->Frames())
        EXPECT_EQ(f.Text.find("newpass99"), std::string::npos) << f.Text;
}

TEST_F(PeersTest, ConnectServerDemandsAPasswordChange)
{
    CPeerServer* cs = peers.ConnectServer(1);
    // The demand must be set before the login it is to answer. That login has the right password,
    // yet it gets flag 0x10 and the text, and the session does not count as logged in until a
    // second login on the same connection brings a new password.
    cs->DemandPasswordChange("Password expired");
    const CPeerStation station = peers.Station();
    Client client;
    ASSERT_TRUE(client.Connect(cs->PlainPort(), false));
    client.SendLogin(station, LoginBase, station.Password);
    auto demand = client.Next<CLoginMsg>(MsgTypes::LoginMsg);
    ASSERT_TRUE(demand);
    EXPECT_TRUE(demand->Flags & 0x10);
    EXPECT_EQ(Str(demand->Text1), "Password expired");
    EXPECT_EQ(Str(demand->Password), station.Password);
    EXPECT_EQ(cs->LoggedInCount(), 0);

    // The flags are 0x80 | 0x04 = 0x84. The password sent is the new one; the old one is not
    // repeated.
    client.SendLogin(station, LoginBase | 0x04, "fresh2026");
    auto done = client.Next<CLoginMsg>(MsgTypes::LoginMsg);
    ASSERT_TRUE(done);
    EXPECT_FALSE(done->IsReject());
    EXPECT_FALSE(done->Flags & 0x10);
    EXPECT_TRUE(client.Next<CStationConfigMsg>(MsgTypes::StationConfigMsg));
    EXPECT_TRUE(peers.WaitFor([&] { return cs->LoggedInCount() == 1; }, 30000));
    EXPECT_EQ(peers.Station().Password, "fresh2026");
}

TEST_F(PeersTest, TheStationsFeatureWordsAreTheTestsOwnFromTheNextLogin)
{
    // The station is read, changed and written back as a whole, so the trader id and password stay
    // as they were. This has to happen before the login, whose station config message carries the
    // words.
    CPeerStation station = peers.Station();
    // The trading rights a test gives the trader: Features .. Features5.
    const unsigned words[5] = {0x80020, 0x202000, 0x40000, 0x60000002, 0x100080};
    for (int i = 0; i < 5; ++i)
        station.Features[i] = words[i];
    peers.SetStation(station);
    Client client;
    ASSERT_TRUE(client.Connect(peers.ConnectServer(0)->PlainPort(), false));
    client.SendLogin(station, LoginBase, station.Password);
    ASSERT_TRUE(client.Next<CLoginMsg>(MsgTypes::LoginMsg));
    auto config = client.Next<CStationConfigMsg>(MsgTypes::StationConfigMsg);
    ASSERT_TRUE(config);
    const unsigned sent[5] = {config->Features, config->Features2, config->Features3, config->Features4,
                              config->Features5};
    // Index i stands for word i + 1: words[3], 0x60000002, must arrive as Features4. The sixth
    // word is not among those set here and must be zero.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sent[i], words[i]) << "Features word " << i + 1;
    EXPECT_EQ(config->Features6, 0u);
}

TEST_F(PeersTest, ScriptsSilenceDropAndLogout)
{
    CPeerServer* cs = peers.ConnectServer(0);
    const CPeerStation station = peers.Station();

    // The scripts act on the server and not on one connection, so each is switched off again
    // before the next step connects.
    cs->SetSilent(true);
    {
        Client client;
        ASSERT_TRUE(client.Connect(cs->PlainPort(), false));
        client.SendLogin(station, LoginBase, station.Password);
        // This wait is expected to run out, so its full 400 ms are spent on every run; it is kept
        // short for that reason.
        EXPECT_FALSE(client.Next<CLoginMsg>(MsgTypes::LoginMsg, 400)) << "a silent server answers nothing";
        EXPECT_EQ(cs->CountFrames(MsgTypes::LoginMsg), 1) << "but records what it got";
    }
    cs->SetSilent(false);

    // With a limit of one frame the login itself uses it up: the connection ends, and the client
    // must have received no message at all. Zero, set below, lifts the limit.
    cs->DropAfterFrames(1);
    {
        Client client;
        ASSERT_TRUE(client.Connect(cs->PlainPort(), false));
        client.SendLogin(station, LoginBase, station.Password);
        // The closed flag is set by socket callbacks on this thread's loop, so the loop has to run
        // for the flag to change. A close and an error both set it, and the test accepts either.
        EXPECT_TRUE(Loop().RunUntil([&] { return client.closed; }, 30000));
        EXPECT_TRUE(client.received.empty());
    }
    cs->DropAfterFrames(0);

    Client client;
    ASSERT_TRUE(client.Connect(cs->PlainPort(), false));
    client.SendLogin(station, LoginBase, station.Password);
    ASSERT_TRUE(client.Next<CLoginMsg>(MsgTypes::LoginMsg));
    // The server must count the session as logged in before it is told to send a logout, so that
    // the script has a session to act on.
    ASSERT_TRUE(peers.WaitFor([&] { return cs->LoggedInCount() == 1; }, 30000));
    cs->SendLogout({MsgReasons::Reconnect});
    auto logout = client.Next<CLogoutMsg>(MsgTypes::LogoutMsg);
    ASSERT_TRUE(logout);
    EXPECT_TRUE(logout->IsReason(MsgReasons::Reconnect));
    cs->DropConnections();
    EXPECT_TRUE(Loop().RunUntil([&] { return client.closed; }, 30000));
}

TEST_F(PeersTest, ServersGoDownSlowDownAndComeBack)
{
    CPeerServer* csd = peers.Directory(0);
    csd->SetListening(false);
    {
        Client client;
        // Passing false leaves out StartSsl even though this is the TLS port. The failure can then
        // only come from creating or connecting the socket, not from a handshake.
        EXPECT_FALSE(client.Connect(csd->TlsPort(), false)) << "a server that is down refuses the connection";
    }
    csd->SetListening(true);
    const CPeerStation station = peers.Station();
    Client client;
    ASSERT_TRUE(client.Connect(csd->TlsPort(), true));

    csd->SetReplyDelayMs(400);
    client.SendLogin(station, LoginBase | DirectoryFlag, station.Password);
    // Both waits are for the answer to the one login above. The first ends at 200 ms, before the
    // 400 ms delay is over, and takes nothing from the list; the second then picks up the late
    // reply.
    EXPECT_FALSE(client.Next<CLoginMsg>(MsgTypes::LoginMsg, 200)) << "not before the delay";
    EXPECT_TRUE(client.Next<CLoginMsg>(MsgTypes::LoginMsg, 3000)) << "but after it";
}

TEST(PeersOnTheCallersLoop, ServeAPlainLoginWithoutAThread)
{
    CPeerOptions options;
    // Without a thread of their own the peers are served by the caller's loop, so the waits that
    // run this loop for the client move the server along too. A blocking wait that does not run
    // the loop would stall both ends.
    options.OwnThread = false;
    options.DirectoryCount = 1;
    options.ConnectCount = 1;
    options.Regions.clear();
    CQelPeers peers(options);
    std::string error;
    ASSERT_TRUE(peers.Start(&error)) << error;
    CPeerServer* cs = peers.ConnectServer(0);
    Client client;
    ASSERT_TRUE(client.Connect(cs->PlainPort(), false));
    client.SendLogin(peers.Station(), LoginBase, peers.Station().Password);
    auto reply = client.Next<CLoginMsg>(MsgTypes::LoginMsg);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->IsReject());
    EXPECT_TRUE(peers.WaitFor([&] { return cs->LoggedInCount() == 1; }, 30000));
    cs->DropConnections();
    EXPECT_TRUE(Loop().RunUntil([&] { return client.closed; }, 30000));
    peers.Stop();
}

TEST_F(PeersTest, AFailedTlsStartLetsNoLoginThrough)
{
    CPeerServer* csd = peers.Directory(0);
    const CPeerStation station = peers.Station();
    struct Case {
        const char* what;
        bool untrustedClientCa;
        bool untrustedServerCert;
        bool refuseTls;
        const char* event;
    };
    const Case cases[] = {
        {"client trusts the other authority", true, false, false, "tls-failed"},
        {"server shows the untrusted certificate", false, true, false, "tls-failed"},
        {"server closes before the handshake", false, false, true, "tls-refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The event counts are meant per case. The first two cases both expect one "tls-failed",
        // so without clearing, the second would find two.
        csd->ClearRecords();
        csd->SetUntrustedCertificate(c.untrustedServerCert);
        csd->SetRefuseTls(c.refuseTls);
        // The trust file is set anew in each case and before the client connects, so the other
        // authority of the first case does not carry over into the next ones.
        CDataSocket::SetCaFile((c.untrustedClientCa ? peers.UntrustedCaFile() : peers.CaFile()).c_str());
        Client client;
        EXPECT_FALSE(client.Connect(csd->TlsPort(), true));
        // What the session does after a failed start: it sends its login anyway
        // through the socket, which must hold it back.
        client.SendLogin(station, LoginBase | DirectoryFlag, station.Password);
        // Gives the client's loop a turn, so that a login let through by mistake could leave
        // before the counts are checked. The wait for the failure event comes first, because a
        // count of zero proves little while the server has not yet dealt with the connection.
        Loop().RunOnce(50);
        EXPECT_TRUE(peers.WaitFor([&] { return csd->CountEvents(c.event) == 1; }, 30000));
        EXPECT_EQ(csd->CountEvents("tls-ok"), 0);
        EXPECT_EQ(csd->CountFrames(MsgTypes::LoginMsg), 0);
    }
    csd->SetUntrustedCertificate(false);
    csd->SetRefuseTls(false);
}

TEST_F(PeersTest, BytesThatAreNotTheProtocolEndTheConnectionNotTheServer)
{
    CPeerServer* cs = peers.ConnectServer(0);
    {
        Client client;
        ASSERT_TRUE(client.Connect(cs->PlainPort(), false));
        ASSERT_TRUE(client.socket.Send("GET / HTTP/1.0\r\n\r\n", -1, true));
        EXPECT_TRUE(Loop().RunUntil([&] { return client.closed; }, 30000));
    }
    {
        // A frame header whose body is not a routing part.
        Client client;
        ASSERT_TRUE(client.Connect(cs->PlainPort(), false));
        ASSERT_TRUE(client.socket.Send("1=000004~2=0002~abcd", -1, true));
        EXPECT_TRUE(Loop().RunUntil([&] { return client.closed; }, 30000));
    }
    // Neither piece of input may have been recorded as a login. The fresh client below then shows
    // that the server still takes connections and answers.
    EXPECT_EQ(cs->CountFrames(MsgTypes::LoginMsg), 0);
    Client client;
    ASSERT_TRUE(client.Connect(cs->PlainPort(), false));
    client.SendLogin(peers.Station(), LoginBase, peers.Station().Password);
    EXPECT_TRUE(client.Next<CLoginMsg>(MsgTypes::LoginMsg));
}

TEST_F(PeersTest, QuoteServerIdentifiesCompressesAndStreamsQuotes)
{
    CPeerServer* qcs = peers.QuoteServer("NA");
    ASSERT_NE(qcs, nullptr);
    // Declared before the worker and so destroyed after it, since the worker is handed a reference
    // to this queue.
    CInboundQueue queue;
    CSocketThread worker(HWND{}, queue);
    ASSERT_TRUE(worker.Connect(L"127.0.0.1", static_cast<int>(qcs->PlainPort())));
    ASSERT_TRUE(Loop().RunUntil([&] { return worker.GetState() == 2; }, 30000));

    CIdentifyMsg identify;
    identify.Object = "DEMO1";
    identify.Pid = "DEMO1";
    identify.ProcessType = 7;
    identify.CompressMsgs = true;
    identify.Encoding = '2';
    identify.AddReason(MsgReasons::PropagateRegistration);
    ASSERT_TRUE(worker.SendMsg(&identify));

    std::vector<std::unique_ptr<CBaseMsg>> got;
    // The received message is only dealt with inside the callback, so its content is moved into a
    // message the test owns. The new object starts as Unknown and is later picked out by MsgType,
    // so TransferData has to bring the type along.
    const auto drain = [&] {
        CSocketThread::DrainInboundQueue(queue, 1000, [&](CBaseMsg* msg, CSocketThread*) {
            auto copy = std::make_unique<CBaseMsg>(MsgTypes::Unknown);
            copy->TransferData(msg);
            got.push_back(std::move(copy));
        });
    };
    // Unlike Client::Next, this takes nothing out: it counts every message of the type gathered
    // since the start of the test. Asking for 8 quotes means 8 in total, including those that came
    // in during earlier waits.
    const auto wait = [&](int type, int count, int ms) {
        return Loop().RunUntil(
            [&] {
                drain();
                int n = 0;
                for (const auto& m : got)
                    n += m->MsgType == type;
                return n >= count;
            },
            ms);
    };
    ASSERT_TRUE(wait(MsgTypes::IdentifyMsg, 1, 3000));
    ASSERT_TRUE(wait(MsgTypes::RegisterMsg, 1, 3000)) << "the register message comes inside the zlib stream";
    for (const auto& m : got) {
        if (m->MsgType == MsgTypes::IdentifyMsg) {
            CIdentifyMsg reply(m.get());
            ASSERT_TRUE(reply.QelDecode());
            EXPECT_EQ(Str(reply.Pid), "QCS-NA");
            EXPECT_EQ(reply.ProcessType, 11);
            EXPECT_FALSE(reply.IsReject());
        }
    }

    CQuoteRqstMsg request;
    request.AddSym("AAPL", "*");
    request.AddSym("MSFT", "*");
    request.Registering = true;
    request.SourceThreadId = 99;
    ASSERT_TRUE(worker.SendMsg(&request));
    ASSERT_TRUE(wait(MsgTypes::QuoteRplyMsg, 1, 3000));
    for (const auto& m : got) {
        if (m->MsgType != MsgTypes::QuoteRplyMsg)
            continue;
        CQuoteRplyMsg reply(m.get());
        ASSERT_TRUE(reply.QelDecode());
        EXPECT_EQ(reply.DestThreadId, 99);
        // Both symbols are answered in one reply, in the order they were added, so AAPL is the
        // first item.
        ASSERT_EQ(reply.GetQuoteItemCount(), 2);
        EXPECT_EQ(Str(reply.GetFirstQuoteItem()->Sym), "AAPL");
        EXPECT_GT(reply.GetFirstQuoteItem()->LastPrice, 0);
    }
    ASSERT_TRUE(wait(MsgTypes::QuoteMsg, 8, 5000));
    std::set<std::string> symbols;
    // A set keeps distinct values only, so a size above 1 means that at least two different AAPL
    // prices were streamed.
    std::set<double> prices;
    for (const auto& m : got) {
        if (m->MsgType != MsgTypes::QuoteMsg)
            continue;
        CQuoteMsg quote(m.get());
        ASSERT_TRUE(quote.QelDecode());
        symbols.insert(Str(quote.Sym));
        if (Str(quote.Sym) == "AAPL")
            prices.insert(quote.LastPrice);
    }
    EXPECT_EQ(symbols, (std::set<std::string>{"AAPL", "MSFT"}));
    EXPECT_GT(prices.size(), 1u) << "prices move";

    CBookRqstMsg book;
    book.Sym = "IBM";
    book.Origin = "NSDQ";
    book.Registering = 2;
    ASSERT_TRUE(worker.SendMsg(&book));
    ASSERT_TRUE(wait(MsgTypes::BookRplyMsg, 1, 3000));
    for (const auto& m : got) {
        if (m->MsgType != MsgTypes::BookRplyMsg)
            continue;
        CBookRplyMsg reply(m.get());
        ASSERT_TRUE(reply.QelDecode());
        EXPECT_EQ(Str(reply.Sym), "IBM");
        EXPECT_EQ(reply.GetBookItemCount(), 10);
    }

    ASSERT_TRUE(peers.WaitFor([&] { return qcs->CountFrames(MsgTypes::IdentifyMsg) == 1; }, 30000));
    const CPeerFrame frame = qcs->FramesOfType(MsgTypes::IdentifyMsg).at(0);
    // These are the identify message's fields as recorded text: true became "1", the encoding
    // character '2' stayed "2", and the single reason added above reads "2".
    EXPECT_EQ(frame.Field("CompressMsgs"), "1");
    EXPECT_EQ(frame.Field("Encoding"), "2");
    EXPECT_EQ(frame.Field("Reasons"), "2");
    EXPECT_EQ(qcs->LoggedInCount(), 1);
}

TEST_F(PeersTest, QuoteServerRefusesAnIdentifyOnRequest)
{
    CPeerServer* qcs = peers.QuoteServer("EUROPE");
    // The script for the next login also applies to an identify message on a quote server. No
    // reasons are given here, and the client must then see AccessDenied.
    qcs->RejectNextLogin({});
    CInboundQueue queue;
    CSocketThread worker(HWND{}, queue);
    ASSERT_TRUE(worker.Connect(L"127.0.0.1", static_cast<int>(qcs->PlainPort())));
    ASSERT_TRUE(Loop().RunUntil([&] { return worker.GetState() == 2; }, 30000));
    CIdentifyMsg identify;
    identify.Pid = "DEMO1";
    ASSERT_TRUE(worker.SendMsg(&identify));
    std::unique_ptr<CIdentifyMsg> reply;
    // The loop is run until the drain callback has stored an identify reply. The pointer lives
    // outside the lambdas so that it is still there for decoding afterwards.
    ASSERT_TRUE(Loop().RunUntil(
        [&] {
            CSocketThread::DrainInboundQueue(queue, 100, [&](CBaseMsg* msg, CSocketThread*) {
                if (msg->MsgType == MsgTypes::IdentifyMsg)
                    reply = std::make_unique<CIdentifyMsg>(msg);
            });
            return reply != nullptr;
        },
        30000));
    ASSERT_TRUE(reply->QelDecode());
    EXPECT_TRUE(reply->IsRejectReason(MsgRejectReasons::AccessDenied));
    EXPECT_EQ(qcs->LoggedInCount(), 0);
}

TEST(PeersRecords, KeepTheNewestWithinTheirLimit)
{
    CPeerOptions options;
    options.MaxRecords = 10;
    options.Regions.clear();
    CQelPeers peers(options);
    std::string error;
    ASSERT_TRUE(peers.Start(&error)) << error;
    CPeerServer* cs = peers.ConnectServer(0);
    Client client;
    ASSERT_TRUE(client.Connect(cs->PlainPort(), false));
    CPingMsg ping;
    // 25 pings and one logout make 26 frames against a limit of 10, so the oldest have to go. The
    // logout is sent last on an ordered stream: once it is recorded, the pings before it have been
    // handled too.
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(client.socket.Send(&ping, false));
    CLogoutMsg logout;
    logout.LogoutReason = 42;
    ASSERT_TRUE(client.socket.Send(&logout, false));
    ASSERT_TRUE(peers.WaitFor([&] { return cs->CountFrames(MsgTypes::LogoutMsg) == 1; }, 30000));
    const std::vector<CPeerFrame> frames = cs->Frames();
    EXPECT_LE(frames.size(), 10u);
    EXPECT_GE(frames.size(), 9u);
    EXPECT_EQ(frames.back().Field("LogoutReason"), "42");
}

TEST(PeersFiles, DirectoryFileIsUtf16WithOneLinePerDirectoryServer)
{
    // The clock lambda holds a reference to this variable, so it is declared before the peers and
    // outlives them.
    std::time_t fixed = 1767225600; // a controllable clock: peer times come from it
    CPeerOptions options;
    options.Clock = [&fixed] { return fixed; };
    options.Regions = {"NA"};
    CQelPeers peers(options);
    std::string error;
    ASSERT_TRUE(peers.Start(&error)) << error;
    EXPECT_EQ(peers.Now(), fixed);

    // A writable array and not a string literal, because mkdtemp replaces the X characters in
    // place.
    char folder[] = "/tmp/qel-peers-test-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    ASSERT_TRUE(peers.WriteDirectoryFile(folder, true, &error)) << error;
    const std::string path = std::string(folder) + "/$QelScsd.dat";
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The expected file starts with the little-endian UTF-16 byte order mark, and each ASCII
    // character follows as its byte and a zero: "1" becomes 31 00. The lines end in CR LF, which
    // is why the file is read in binary mode.
    std::string expected = "\xFF\xFE";
    for (int i = 0; i < peers.DirectoryCount(); ++i)
        for (char c : "127.0.0.1," + std::to_string(peers.Directory(i)->TlsPort()) + "\r\n")
            expected += std::string{c, '\0'};
    EXPECT_EQ(bytes, expected);
    // The file goes first, since rmdir removes only an empty directory. The comparison above is
    // not fatal, so this cleanup also runs when the bytes differ.
    std::remove(path.c_str());
    ::rmdir(folder);

    const std::vector<std::string> lines = peers.DescribeLines();
    EXPECT_EQ(lines.at(0), "CA_FILE=" + peers.CaFile());
    // Names in the description count from 1 while the accessors count from 0, so CSD1 is
    // Directory(0). Only the CA file line has a fixed place; the others are searched for.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "CSD1=" + peers.Directory(0)->Endpoint(true)), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "QCS_NA=" + peers.QuoteServer("NA")->Endpoint(false)), lines.end());

    // This test does not use the fixture, so it sets the trust file itself before the TLS
    // connection and clears it at the end.
    CDataSocket::SetCaFile(peers.CaFile().c_str());
    Client client;
    ASSERT_TRUE(client.Connect(peers.ConnectServer(0)->TlsPort(), true));
    client.SendLogin(peers.Station(), LoginBase, peers.Station().Password);
    auto reply = client.Next<CLoginMsg>(MsgTypes::LoginMsg);
    ASSERT_TRUE(reply);
    std::tm parts{};
    // The wanted text is made from the same fixed time in the local time zone, so the test holds
    // in whatever zone it runs; comparing with UTC would fail outside it.
    localtime_r(&fixed, &parts);
    char want[32];
    std::strftime(want, sizeof want, "%Y%m%d%H%M%S", &parts);
    EXPECT_EQ(Str(reply->Time), want);
    CDataSocket::SetCaFile(nullptr);
}

} // namespace
