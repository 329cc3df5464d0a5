/*
 * Feeds login, register, logout and station configuration messages straight to the message
 * handlers and checks what comes out. Two socketpairs stand for the connect server and a local
 * client program; FromServer and FromClient set the matching origin and Handle picks the handler
 * by message type. Results are read from the frames on either wire, the recorded quote sends, the
 * log, the message boxes and an INI file. Each test gets a new global object and a temporary
 * working folder, and the reading helpers drain what they read.
 */
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/net/ServerPing.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "Platform/Core/EventLoop.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// A data socket whose other end the test reads: the types of the frames it
// was given, in order.
struct Wire {
    Wire()
    {
        ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
        // The socket takes over fds[0]; the destructor closes just the test's own end, fds[1].
        Socket = new CDataSocket(HWND{});
        Socket->Attach(fds[0], FD_READ | FD_WRITE | FD_CLOSE);
        Socket->State = LinkStates::Ok;
    }
    ~Wire() { ::close(fds[1]); }
    std::vector<int> Types()
    {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::recv(fds[1], buffer, sizeof buffer, MSG_DONTWAIT);
            if (got <= 0)
                break;
            pending.append(buffer, static_cast<std::size_t>(got));
        }
        std::vector<int> types;
        // The header is read by position: "1=", six characters of body length from offset 2, the
        // type from offset 11. A length field of 000050 removes 50 bytes plus HeaderLen. A header
        // still incomplete stays in pending for the next call.
        while (pending.size() >= 14 && pending.compare(0, 2, "1=") == 0) {
            const int body = std::atoi(pending.substr(2, 6).c_str());
            types.push_back(std::atoi(pending.substr(11, 4).c_str()));
            pending.erase(0, static_cast<std::size_t>(body) + CBaseMsg::HeaderLen);
        }
        return types;
    }
    // Everything received since the last call, as bytes.
    std::string Bytes()
    {
        char buffer[65536];
        for (ssize_t got; (got = ::recv(fds[1], buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
            pending.append(buffer, static_cast<std::size_t>(got));
        // Types() and Bytes() share pending, so a frame taken by one is gone for the other. The
        // swap returns the bytes and leaves the buffer empty.
        std::string all;
        all.swap(pending);
        return all;
    }
    int fds[2] = {-1, -1};
    CDataSocket* Socket = nullptr; // owned by the global object's lists
    std::string pending;
};

class SessionHandlers : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/qel-handlers-XXXXXX";
        Folder = mkdtemp(pattern);
        m_previousFolder = qel::GetWorkingFolder();
        // The folder changes before CGlobal is built, so relative paths used from its constructor
        // on, and the INI file that Value() reads, resolve inside the temporary folder.
        qel::SetWorkingFolder(CString(Folder.c_str()));
        Global = std::make_unique<CGlobal>();
        Global->ActivityLogHook = [this](const CString& line) { Log.push_back(CStringA(line).GetString()); };
        Global->ServerSocket = Server.Socket;
        Global->ClientSockets.AddTail(Client.Socket);
        // The configuration tests put this id in DestThreadId to address this one client.
        Client.Socket->ThreadId = 555;
        Worker = new CSocketThread(HWND{}, Global->InboundQueue);
        Global->SocketThreads.AddTail(Worker);
        Global->QuoteSendHook = [this](const CSocketThread*, const CBaseMsg& msg) {
            Quoted.push_back(msg.Object.GetString());
        };
        // Queued answers and recorded boxes live outside the fixture, so leftovers of an earlier
        // test are dropped before this one counts its own.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        Global->QuoteSendHook = nullptr;
        Global->ActivityLogHook = nullptr;
        // A logout deletes the connect server's socket itself.
        delete Global->ServerSocket;
        // Cleared so that the global object's destructor does not find a pointer to the deleted
        // socket. After a logout the pointer is already null, and deleting null does nothing.
        Global->ServerSocket = nullptr;
        // The global object goes before the working folder is switched back and the temporary one
        // removed, so its destructor still runs with the test's folder in place.
        Global.reset();
        qel::SetWorkingFolder(m_previousFolder);
        const std::string command = "rm -rf '" + Folder + "'";
        [[maybe_unused]] const int rc = std::system(command.c_str());
    }
    void FromServer(CBaseMsg& msg)
    {
        CMsgOrigin origin;
        origin.From = CMsgOrigin::Server;
        origin.Socket = Server.Socket;
        Handle(msg, origin);
    }
    void FromClient(CBaseMsg& msg)
    {
        CMsgOrigin origin;
        origin.From = CMsgOrigin::Client;
        origin.Socket = Client.Socket;
        Handle(msg, origin);
    }
    // A message of a type not listed here is dropped without a failure, so a test for another
    // handler needs a branch of its own first.
    void Handle(CBaseMsg& msg, const CMsgOrigin& origin)
    {
        if (msg.MsgType == MsgTypes::LoginMsg)
            Global->MsgHandler->HandleLogin(&msg, origin);
        else if (msg.MsgType == MsgTypes::RegisterMsg)
            Global->MsgHandler->HandleRegister(&msg, origin);
        else if (msg.MsgType == MsgTypes::LogoutMsg)
            Global->MsgHandler->HandleLogout(&msg, origin);
        else if (msg.MsgType == MsgTypes::StationConfigMsg)
            Global->MsgHandler->HandleStationConfig(&msg, origin);
    }
    bool Logged(const std::string& prefix) const
    {
        for (const std::string& line : Log) {
            if (line.rfind(prefix, 0) == 0)
                return true;
        }
        return false;
    }
    CString Value(LPCTSTR key) const
    {
        TCHAR buffer[64] = {};
        GetPrivateProfileString(_T("SpecialValues"), key, _T("<none>"), buffer, 64, _T(".\\$QelValues.ini"));
        return buffer;
    }

    std::string Folder;
    Wire Server;
    Wire Client;
    std::unique_ptr<CGlobal> Global;
    CSocketThread* Worker = nullptr;
    std::vector<std::string> Log;
    std::vector<std::string> Quoted;

private:
    CString m_previousFolder;
};

void Fill(CRegisterMsg& reg, std::initializer_list<const char*> objects, std::initializer_list<MsgTypes> types)
{
    reg.Registering = true;
    for (const char* object : objects)
        reg.AddObject(object);
    for (MsgTypes type : types)
        reg.AddMsgType(type);
}

TEST_F(SessionHandlers, ALocalClientsRegistrationGoesOnAsTheSubscribersAndTheSessionAllow)
{
    Global->LoggedIn = true;
    // Only news is announced: alert registrations go to every quote
    // connection all the same.
    Global->QuoteSockets[L"-NEWS-"] = {Worker};
    CRegisterMsg first;
    Fill(first, {"MSFT"}, {MsgTypes::QuoteMsg});
    // The pair of MSFT and QuoteMsg is new, so one registration goes up to the connect server.
    // Sending the same message again is recorded as another subscriber and produces no frame.
    FromClient(first);
    EXPECT_EQ(Server.Types(), std::vector<int>{MsgTypes::RegisterMsg});
    FromClient(first); // a second subscriber to the pair: nothing new upstream
    EXPECT_TRUE(Server.Types().empty());

    CRegisterMsg orders;
    // An account's order types stay local even though the session is logged in and the socket is
    // in its Ok state.
    Fill(orders, {"DEMO-A1"}, {MsgTypes::OrderMsg, MsgTypes::BasketOrderMsg});
    FromClient(orders);
    EXPECT_TRUE(Server.Types().empty());

    CRegisterMsg services;
    Fill(services, {"-NEWS-", "-ALERT-"}, {MsgTypes::NewsHeadlineMsg});
    FromClient(services);
    // Unlike the quote pair above, news and alert registrations are passed on again at each
    // request: two calls with two objects give four sends, and none of them reaches the connect
    // server.
    FromClient(services);
    EXPECT_EQ(Quoted, (std::vector<std::string>{"-NEWS-", "-ALERT-", "-NEWS-", "-ALERT-"}));
    EXPECT_TRUE(Server.Types().empty());

    // A window's news and alert registrations are addressed the same way.
    Quoted.clear();
    // The earlier sends are cleared first, so the two objects must come from this call.
    Global->Services.SendRegistrationFor(&services, 77, false);
    EXPECT_EQ(Quoted, (std::vector<std::string>{"-NEWS-", "-ALERT-"}));

    // Not in state 3: recorded here, not sent.
    Server.Socket->State = LinkStates::Connected;
    CRegisterMsg later;
    Fill(later, {"IBM"}, {MsgTypes::QuoteMsg});
    FromClient(later);
    EXPECT_TRUE(Server.Types().empty());
    EXPECT_TRUE(Global->OldRegistration->HasKey(L"IBM"));
}

TEST_F(SessionHandlers, TheConnectServersLogoutReasonsTakeEffectInTheirOrder)
{
    struct Case {
        const char* what;
        std::vector<MsgReasons> reasons;
        bool notice; // the shutdown notice and its five seconds
        bool exits;
        const char* logged;
    };
    // The table pairs reasons to show which one wins. ReplaceLogin with Shutdown exits without the
    // five second wait, Shutdown with Reconnect exits after it, and Reconnect alone does not exit.
    // With no reason the log text is empty, hence the two spaces before the bracket.
    const Case cases[] = {
        {"another login closes at once", {MsgReasons::Shutdown, MsgReasons::ReplaceLogin}, false, true, nullptr},
        {"a shutdown wins over a reconnect", {MsgReasons::Reconnect, MsgReasons::Shutdown}, true, true, nullptr},
        {"a reconnect logs out and starts again", {MsgReasons::Reconnect}, false, false,
         "Logout from CS: Logged out by manager for reconnection."},
        {"no reason", {}, false, false, "Logout from CS:  ("},
    };
    std::vector<std::unique_ptr<Wire>> servers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log.clear();
        Global->ExitPosted = false;
        // A logout can leave no connect server socket, so the next case needs a new pair.
        // Server.Socket is updated along with the global pointer because FromServer takes the
        // message's origin from it. The vector keeps the new far ends open until the test ends.
        if (Global->ServerSocket == nullptr) {
            servers.push_back(std::make_unique<Wire>());
            Server.Socket = servers.back()->Socket;
            Global->ServerSocket = Server.Socket;
        }
        std::vector<DWORD> pumps;
        // The hook takes the place of the real wait and notes its length, so the test checks for
        // 5000 ms without spending them.
        Global->PumpMessagesFor = [&pumps](DWORD ms) { pumps.push_back(ms); };
        CLogoutMsg logout;
        for (MsgReasons reason : c.reasons)
            logout.AddReason(reason);
        FromServer(logout);
        EXPECT_EQ(pumps, c.notice ? std::vector<DWORD>{5000} : std::vector<DWORD>{});
        EXPECT_EQ(Global->ExitPosted, c.exits);
        if (c.logged != nullptr) {
            EXPECT_TRUE(Logged(c.logged)) << c.logged;
        }
    }
}

// Builds a reply that is accepted unless the caller's flags or reject reasons say otherwise. Tests
// change single fields afterwards, such as the station type.
void FillReply(CLoginMsg& reply, int loginFlags, int flags, std::vector<MsgRejectReasons> rejects = {})
{
    reply.LoginFlags = loginFlags;
    reply.Flags = flags;
    for (MsgRejectReasons reason : rejects)
        reply.AddRejectReason(reason);
    // The first eight digits are the trading day: the login test expects TradingDate 20261219 from
    // this value. The settlement and prior dates differ from it and from each other, so a mix-up
    // between the three would show.
    reply.Time = "20261219093000";
    reply.SettlementDate = "20261221";
    reply.PriorTradingDate = "20261218";
    reply.MarketOpenTime = "093000";
    reply.MarketCloseTime = "160000";
    reply.StationType = 'S';
    reply.AllowAcctMaint = true;
}

TEST_F(SessionHandlers, ALoginReplyEndsByItsFlagsAndRejectReasons)
{
    struct Case {
        const char* what;
        int loginFlags;
        int flags;
        std::vector<MsgRejectReasons> rejects;
        const char* text1;
        char stationType;
        const wchar_t* box; // the text of the box shown, when one is
        bool exits;
        bool loggedIn;
        std::vector<int> sent; // to the connect server
    };
    // With login flag 0x40 the reply answers a password change: Text1 is shown if there is one,
    // otherwise the standard confirmation. A null box means that the boxes are not checked for
    // that case, not that none may appear. The plain login comes last because the checks after the
    // loop read the values it leaves behind.
    const Case cases[] = {
        {"a password change confirmed", 0x40, 0, {}, "", 'S', L"Password changed successfully.", false, false, {}},
        {"a password change refused", 0x40, 0, {MsgRejectReasons::AccessDenied}, "Too short", 'S', L"Too short",
         false, false, {}},
        {"critical with a minimum version closes whatever the answer", 0, 0,
         {MsgRejectReasons::Critical, MsgRejectReasons::MinVersion}, "", 'S', nullptr, true, false, {}},
        {"critical alone", 0, 0, {MsgRejectReasons::Critical}, "Go away", 'S', L"Go away", true, false, {}},
        {"a trainee station", 0, 0, {}, "", 'T', L"Access denied. Managers only.", true, false, {}},
        {"a forced password change sends the new login, no logged-in step", 0, 0x10, {}, "", 'S', nullptr, false,
         false, {MsgTypes::LoginMsg}},
        {"a login", 0, 0x01, {}, "", 'S', nullptr, false, true, {MsgTypes::GeneralMsg}},
    };
    // Answers each modal dialog with OK, so the forced password change runs through to sending its
    // new login without a user.
    Global->ModalDialogHook = [](CDialog*) -> INT_PTR { return IDOK; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global->ExitPosted = false;
        Global->LoggedIn = false;
        CLoginMsg reply;
        FillReply(reply, c.loginFlags, c.flags, c.rejects);
        reply.Text1 = c.text1;
        reply.StationType = c.stationType;
        // One answer is queued whether or not the case shows a box. It is cleared after the call,
        // or a case without a box would pass its answer on to the next.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        FromServer(reply);
        qel::gui::ClearMessageBoxAnswers();
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        if (c.box != nullptr) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.box);
        }
        EXPECT_EQ(Global->ExitPosted, c.exits);
        EXPECT_EQ(Global->LoggedIn, c.loggedIn);
        // Reading the frames also empties the wire, so the next case compares only what it caused
        // itself.
        EXPECT_EQ(Server.Types(), c.sent);
    }
    // The last login's values: the trading day, the dates and switches, and
    // the keys the satellite programs read.
    EXPECT_EQ(Global->TradingDate, L"20261219");
    EXPECT_EQ(Global->SettlementDate, L"20261221");
    EXPECT_TRUE(Global->AllowAcctMaint);
    // Expected after the last case, whose flags are 0x01; the INI key checked next must agree with
    // the member.
    EXPECT_TRUE(Global->ServerStop);
    EXPECT_EQ(Value(_T("ServerStop")), L"1");
    EXPECT_EQ(Value(_T("PriorDate")), L"20261218");
    EXPECT_EQ(Value(_T("IniDataXch")), L"<none>");
}

// The application's idle updates: how many ran.
class IdleApp : public CWinApp {
public:
    IdleApp() : CWinApp(L"QelIdle") {}
    BOOL OnIdle(LONG count) override
    {
        // Counts the pass and still runs the base class, which does the actual idle work and
        // decides whether more is wanted.
        ++Updates;
        return CWinApp::OnIdle(count);
    }
    int Updates = 0;
};

// The menus and bars follow a login and a configuration at once: one idle
// update each time, a forced password change included; a refusal runs none.
TEST_F(SessionHandlers, ALoginAndAConfigurationUpdateTheCommandStatesOnce)
{
    // A CWinApp registers itself as the application when constructed, so none may exist yet. The
    // local object ends with the test body, before TearDown runs.
    ASSERT_EQ(AfxGetApp(), nullptr);
    IdleApp app;
    Global->ModalDialogHook = [](CDialog*) -> INT_PTR { return IDOK; };
    struct Case {
        const char* what;
        int flags;
        char stationType;
        int updates;
    };
    const Case cases[] = {
        {"a login", 0, 'S', 1},
        {"a forced password change, the new login sent", 0x10, 'S', 1},
        {"a trainee station is refused", 0, 'T', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.Updates = 0;
        // An accepted login sets this flag, so it is reset to let the next reply start from a
        // logged-out session.
        Global->LoggedIn = false;
        CLoginMsg reply;
        FillReply(reply, 0, c.flags);
        reply.StationType = c.stationType;
        qel::gui::QueueMessageBoxAnswer(IDOK);
        FromServer(reply);
        qel::gui::ClearMessageBoxAnswers();
        // Taken just to empty the record; the refused trainee station shows a box that this test
        // does not check.
        qel::gui::TakeMessageBoxRecords();
        EXPECT_EQ(app.Updates, c.updates);
    }
    // The second round repeats the same configuration: it must again run exactly one update, so an
    // unchanged configuration is not skipped.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        app.Updates = 0;
        CStationConfigMsg config;
        config.Station = "DEMO1";
        FromServer(config);
        EXPECT_EQ(app.Updates, 1);
    }
}

TEST_F(SessionHandlers, TheAccountsAreAskedForOnceAConfigurationWasSeen)
{
    Global->MsgHandler->StationConfigSeen = true;
    CLoginMsg login;
    FillReply(login, 0, 0);
    FromServer(login);
    EXPECT_EQ(Server.Types(), (std::vector<int>{MsgTypes::GeneralMsg, MsgTypes::AcctRqstMsg}));
    // The second login is treated like a first one, yet only the general message follows: the
    // account request is not repeated.
    Global->LoggedIn = false;
    FromServer(login);
    EXPECT_EQ(Server.Types(), std::vector<int>{MsgTypes::GeneralMsg});
}

TEST_F(SessionHandlers, ALocalProgramGetsTheConfigurationWithoutTheExternalServicePassword)
{
    CStationConfigMsg config;
    config.Station = "DEMO1";
    config.EqpUserName = "vendor-user";
    config.EqpPassword = "s3cret-675";
    config.DestThreadId = 555;
    CStringA received;
    ASSERT_TRUE(config.QelEncode(received));
    // Shows that the password really is in the encoded bytes. Without this, its absence at the
    // client would prove nothing.
    ASSERT_NE(std::string(received.GetString()).find("s3cret-675"), std::string::npos);
    // The raw bytes are filled in as for a message off the network, so a handler that passed them
    // on unchanged would leak the password to the client and fail the check below.
    config.RawMsg.Assign(received.GetString(), received.GetLength());
    FromServer(config);
    // Wait for what the socket may still hold queued.
    std::string bytes;
    // No event loop drives the socket here, so queued data is pushed by hand. Fifty tries bound
    // the wait if nothing arrives.
    for (int i = 0; i < 50 && bytes.empty(); ++i) {
        bytes = Client.Bytes();
        if (bytes.empty())
            Client.Socket->SendQueuedData();
    }
    EXPECT_EQ(bytes.find("s3cret-675"), std::string::npos);
    // The user name must arrive; an empty or cut-off message would otherwise pass the password
    // check too.
    EXPECT_NE(bytes.find("vendor-user"), std::string::npos);
    // The handled message itself has lost the password as well, not just the copy sent on.
    EXPECT_TRUE(config.EqpPassword.IsEmpty());
}

// A window that records the pushed messages it is given.
class UpdatedFrame : public CBaseFrame {
public:
    void OnUpdateMsg(CBaseMsg* msg, LPARAM) override { Updates.push_back(msg->MsgType); }
    std::vector<int> Updates;
};

TEST_F(SessionHandlers, APushedConfigurationReachesEveryProgramAndWindowThenTheReadyCode)
{
    UpdatedFrame window;
    Global->Frames.AddTail(&window);
    CStationConfigMsg config;
    config.Station = "DEMO1";
    config.Features = 0x20;
    CStringA received;
    ASSERT_TRUE(config.QelEncode(received));
    config.RawMsg.Assign(received.GetString(), received.GetLength());
    FromServer(config);
    std::vector<int> types;
    // The two frames may arrive in different passes, so the types are collected until there are
    // two. Their order matters: the configuration comes before the ready code.
    for (int i = 0; i < 50 && types.size() < 2; ++i) {
        Client.Socket->SendQueuedData();
        for (int type : Client.Types())
            types.push_back(type);
    }
    // The program has not registered for the station's configuration.
    EXPECT_EQ(types, (std::vector<int>{MsgTypes::StationConfigMsg, MsgTypes::GeneralMsg}));
    EXPECT_EQ(window.Updates, std::vector<int>{MsgTypes::StationConfigMsg});

    // A configuration answering one program's request goes to that one only.
    config.DestThreadId = 555;
    FromServer(config);
    types.clear();
    for (int i = 0; i < 50 && types.empty(); ++i) {
        Client.Socket->SendQueuedData();
        types = Client.Types();
    }
    EXPECT_EQ(types, std::vector<int>{MsgTypes::StationConfigMsg});
    EXPECT_EQ(window.Updates.size(), 1u);
    // The list holds a pointer to a local window that ends with this test, while the global object
    // lives on until TearDown.
    Global->Frames.RemoveAll();
}

// The ping of a server list, with the round trips a test decides.
class FixedPing : public CServerPing {
public:
    explicit FixedPing(std::vector<int> times, const char* error = "") : m_times(std::move(times)), m_error(error) {}
    // Records the arguments and returns the prepared times at once. During runs inside the call,
    // which lets a test look at the application's state while a ping is in progress. A time of -1
    // stands for no answer.
    std::vector<int> Ping(const std::vector<CStringA>& addresses, int deadlineMs, CStringA& error) override
    {
        Deadline = deadlineMs;
        Asked = addresses;
        error = m_error;
        if (During)
            During();
        return m_times;
    }
    int Deadline = 0;
    std::function<void()> During;
    std::vector<CStringA> Asked;

private:
    std::vector<int> m_times;
    CStringA m_error;
};

void FillServerList(CLoginMsg& list)
{
    for (const char* ip : {"10.0.0.1", "10.0.0.2"}) {
        // The item is handed to the list and not deleted here.
        auto* item = new CLoginServerItem;
        item->ServerType = "QCS";
        item->Region = "NA";
        item->Ip = ip;
        item->Port = 7000;
        list.AddLoginServerItem(item);
    }
}

// The application's wait cursor: how deep it is now.
class CursorApp : public CWinApp {
public:
    CursorApp() : CWinApp(L"QelCursor") {}
    void DoWaitCursor(int code) override
    {
        // MFC passes 1 to begin a wait, -1 to end it and 0 to restore the cursor, so the sum is
        // the current nesting depth and must return to 0.
        Depth += code;
        CWinApp::DoWaitCursor(code);
    }
    int Depth = 0;
};

TEST_F(SessionHandlers, PingsTheListedServersOnceWithinThreeSeconds)
{
    ASSERT_EQ(AfxGetApp(), nullptr);
    CursorApp app;
    auto* ping = new FixedPing({12, -1});
    int waitDuringPing = 0;
    ping->During = [&] { waitDuringPing = app.Depth; };
    // The global object owns the ping from here on. The raw pointer stays usable for the checks
    // until another ping replaces this one further down.
    Global->ServerPinger.reset(ping);
    CLoginMsg list;
    FillServerList(list);
    Global->PingLoginServers(list);
    // The trader sees the wait cursor while the servers are pinged, and the
    // arrow again afterwards.
    EXPECT_EQ(waitDuringPing, 1);
    EXPECT_EQ(app.Depth, 0);
    EXPECT_EQ(ping->Deadline, 3000);
    EXPECT_EQ(ping->Asked, (std::vector<CStringA>{"10.0.0.1", "10.0.0.2"}));
    EXPECT_TRUE(Logged("RTT:QCS,NA,10.0.0.1:7000->12 ms"));
    EXPECT_TRUE(Logged("RTT:QCS,NA,10.0.0.2:7000->Unable to ping"));
    EXPECT_EQ(list.GetFirstLoginServerItem()->PingTime, 12);
    EXPECT_EQ(list.GetNextLoginServerItem()->PingTime, -1);

    // Forbidden by the system: one line says why, and the times stay unknown.
    Log.clear();
    Global->ServerPinger = std::make_unique<FixedPing>(std::vector<int>{-1, -1}, "Permission denied");
    CLoginMsg again;
    FillServerList(again);
    Global->PingLoginServers(again);
    EXPECT_TRUE(Logged("Servers not pinged: Permission denied"));
    EXPECT_TRUE(Logged("RTT:QCS,NA,10.0.0.1:7000->Unable to ping"));
    // After a system error the item keeps 0, while a server that did not answer gets -1 as above.
    // The log line reads "Unable to ping" in both situations.
    EXPECT_EQ(again.GetFirstLoginServerItem()->PingTime, 0);
}

} // namespace
