/*
 * Drives the global object's sending paths, to the connect server and to the quote servers, and
 * its rule for connections without TLS. The fixture gives Global one end of a socketpair and
 * decodes the frames that come out of the other, while hooks record the log lines and the worker
 * chosen for a quote request. Reading the far end drains it, so consecutive checks see separate
 * batches of frames.
 */
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

class ServerSend : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        Global.ActivityLogHook = [this](const CString& line) { Log.push_back(CStringA(line).GetString()); };
        Global.QuoteSendHook = [this](const CSocketThread* worker, const CBaseMsg& msg) {
            Sent.push_back({worker, msg.SourceThreadId});
        };
    }
    void TearDown() override
    {
        // Global is declared before Log and so is destroyed after it; a line logged from its
        // destructor would otherwise be pushed into a dead vector.
        Global.ActivityLogHook = nullptr;
        if (Peer >= 0)
            ::close(Peer);
    }

    // A connect server connection whose far end the test reads.
    void Connect()
    {
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        Global.ServerSocket = new CDataSocket(HWND{});
        ASSERT_TRUE(Global.ServerSocket->Attach(ends[0]));
        // No handshake runs over the pair, so the state is set by hand. Connected is short of
        // logged in, which Global tracks separately in LoggedIn.
        Global.ServerSocket->State = LinkStates::Connected;
        Peer = ends[1];
    }
    // The types of the frames that reached the far end.
    std::vector<int> Received()
    {
        // The read never blocks: it ends once the socket is empty. The buffer is local, so a frame
        // is reported by one call and not again by the next.
        std::string bytes;
        char chunk[4096];
        ssize_t got = 0;
        while ((got = ::recv(Peer, chunk, sizeof chunk, MSG_DONTWAIT)) > 0)
            bytes.append(chunk, static_cast<std::size_t>(got));
        std::vector<int> types;
        for (std::size_t at = 0; at + CBaseMsg::HeaderLen <= bytes.size();) {
            int bodyLen = 0;
            int type = 0;
            if (CBaseMsg::QelDecodeHeader(bytes.data() + at, static_cast<int>(bytes.size() - at), bodyLen, type) != 0)
                break;
            types.push_back(type);
            // A frame spans its header plus the body length the header gives, so this lands on the
            // next header. A header that does not decode ends the walk, since the next boundary is
            // then unknown.
            at += static_cast<std::size_t>(CBaseMsg::HeaderLen + bodyLen);
        }
        return types;
    }
    CSocketThread* QuoteServer()
    {
        auto* worker = new CSocketThread(HWND{}, Global.InboundQueue);
        Global.SocketThreads.AddTail(worker);
        return worker;
    }

    struct SentRecord {
        const CSocketThread* worker;
        int source;
        bool operator==(const SentRecord&) const = default;
    };
    CGlobal Global;
    std::vector<std::string> Log;
    std::vector<SentRecord> Sent;
    int Peer = -1;
};

TEST_F(ServerSend, SendsLoginsAndLogoutsAlwaysAndTheRestOnlyLoggedIn)
{
    COrderMsg order;
    EXPECT_FALSE(Global.SendToServer(&order)); // no connection
    ASSERT_EQ(Log.size(), 1u);
    EXPECT_EQ(Log[0], "Not sent to CS (OrderMsg): no connection");

    Connect();
    CLoginMsg login;
    CLogoutMsg logout;
    EXPECT_TRUE(Global.SendToServer(&login));
    EXPECT_TRUE(Global.SendToServer(&logout));
    // The same connection has just taken a login and a logout, so LoggedIn alone stops the order.
    EXPECT_FALSE(Global.SendToServer(&order));
    EXPECT_EQ(Received(), (std::vector<int>{MsgTypes::LoginMsg, MsgTypes::LogoutMsg}));
    EXPECT_EQ(Log.back(), "Not sent to CS (OrderMsg): not logged in");

    Global.LoggedIn = true;
    EXPECT_TRUE(Global.SendToServer(&order));
    EXPECT_EQ(Received(), (std::vector<int>{MsgTypes::OrderMsg}));

    // The window notice goes whatever the state.
    Global.LoggedIn = false;
    Global.SendWindowOpenedNotice(101);
    EXPECT_EQ(Received(), (std::vector<int>{MsgTypes::GeneralMsg}));
}

TEST_F(ServerSend, RoutesMarketDataToTheBridgeByRegionOrToTheObjectsQuoteServers)
{
    Global.BridgeThread = new CSocketThread(HWND{}, Global.InboundQueue);
    CSocketThread* first = QuoteServer();
    CSocketThread* second = QuoteServer();
    Global.QuoteSockets[L"BHP.AX"] = {first, second};
    // XYZ.FP has a server of its own, so the case with bit 0x10 shows that the bridge wins over a
    // listed server. XYZ.AXE has none and can only succeed through the bridge.
    Global.QuoteSockets[L"XYZ.FP"] = {first};
    CSocketThread* bridge = Global.BridgeThread;

    struct Case {
        const char* what;
        const wchar_t* object;
        char instrument;
        int features4;
        bool routed;
        std::vector<const CSocketThread*> to;
    };
    const Case cases[] = {
        {"the region bit sends to the bridge only", L"BHP.AX", 'E', 0x400, true, {bridge}},
        {"without it the object's servers, in order", L"BHP.AX", 'E', 0, true, {first, second}},
        {"a suffix anywhere in the object counts", L"XYZ.AXE", 'E', 0x400, true, {bridge}},
        {"four suffixes share one bit", L"XYZ.FP", 'E', 0x10, true, {bridge}},
        {"options never take the bridge", L"BHP.AX", 'O', 0x400, true, {first, second}},
        {"no route", L"NOPE", 'E', 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global.StationCfg.Features4 = c.features4;
        Sent.clear();
        // A fresh request for each case: the call sets bit 0x100 in the message itself, and a
        // reused one would pass that check without being touched.
        CQuoteRqstMsg request;
        request.Instrument = c.instrument;
        // A stamp unlike the requester 0 passed below, so a send that kept the old value would
        // show up as 99.
        request.SourceThreadId = 99;
        EXPECT_EQ(Global.SendToQuoteServer(&request, c.object, 0, true), c.routed);
        EXPECT_NE(request.SpecialInst & 0x100, 0); // on every route, and without one
        std::vector<const CSocketThread*> to;
        for (const SentRecord& record : Sent) {
            to.push_back(record.worker);
            EXPECT_EQ(record.source, 0); // the requester replaces the stamp
        }
        EXPECT_EQ(to, c.to);
    }
}

TEST_F(ServerSend, ForgetsAQuoteServerThatLogsOut)
{
    CSocketThread* worker = QuoteServer();
    // This worker is the key's only server, so forgetting it must remove the key as well, not
    // leave an empty list behind.
    Global.QuoteSockets[L"IBM"] = {worker};
    Global.LogoutFromQCS(worker, 3);
    // No connection serves the key any more: nobody takes the request.
    EXPECT_EQ(Global.QuoteSockets.count(L"IBM"), 0u);
    CQuoteRqstMsg request;
    EXPECT_FALSE(Global.SendToQuoteServer(&request, L"IBM", 0, false));
    EXPECT_TRUE(Sent.empty());
}

TEST_F(ServerSend, AnObjectEveryQuoteServerWithdrewIsNotTakenForSent)
{
    CSocketThread* first = QuoteServer();
    CSocketThread* second = QuoteServer();
    for (CSocketThread* worker : {first, second}) {
        CRegisterMsg reg;
        reg.AddObject("-CMEFQUOTE-");
        Global.NoteQuoteObjects(reg, worker);
    }
    CRegisterMsg withdraw;
    withdraw.Registering = false;
    withdraw.AddObject("-CMEFQUOTE-");
    CFuturesSymListRqstMsg request;
    // With the first server gone the second still takes the request, so a withdrawal must drop one
    // worker and not the whole object. Only after the second withdrawal does the send report
    // false.
    Global.NoteQuoteObjects(withdraw, first);
    EXPECT_TRUE(Global.SendToQuoteServer(&request, L"-CMEFQUOTE-", 0, false));
    EXPECT_EQ(Sent, (std::vector<SentRecord>{{second, 0}}));
    Global.NoteQuoteObjects(withdraw, second);
    Sent.clear();
    EXPECT_FALSE(Global.SendToQuoteServer(&request, L"-CMEFQUOTE-", 0, false));
    EXPECT_TRUE(Sent.empty());
}

TEST_F(ServerSend, LetsNoSslGoWithoutTlsToThisMachineOnly)
{
    EXPECT_FALSE(Global.AllowsPlainConnection(L"127.0.0.1")); // TLS unless NoSSL
    Global.CmdLine.UseSsl = false;
    EXPECT_TRUE(Global.AllowsPlainConnection(L"127.0.0.1"));
    EXPECT_TRUE(Global.AllowsPlainConnection(L"LocalHost"));
    // Neither the accepted addresses nor the earlier refusal, made while TLS was on, writes a
    // line. The two refusals below write one each.
    EXPECT_TRUE(Log.empty());
    EXPECT_FALSE(Global.AllowsPlainConnection(L"10.1.1.1"));
    // The host name merely begins with the loopback address, so the comparison has to cover the
    // whole text.
    EXPECT_FALSE(Global.AllowsPlainConnection(L"127.0.0.1.example.com"));
    ASSERT_EQ(Log.size(), 2u);
    EXPECT_EQ(Log[0].rfind("NoSSL ignored for 10.1.1.1", 0), 0u);
}

} // namespace
