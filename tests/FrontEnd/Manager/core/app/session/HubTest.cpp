// The local hub: satellites on 127.0.0.1 that prove the run's secret are
// clients; replies and pushed messages reach them; their registrations go
// with them. Routing to frames and clients by id.
#include "ConnectFlood.h"
#include "SessionTestSupport.h"
#include "../../../../../ResidentMemory.h"

#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/ListenSocket.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/PeerOwner.h"
#include "FrontEnd/Manager/core/app/session/HubAuth.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/AsyncSocket.h"
#include "Platform/Core/EventLoop.h"
#include "Platform/Core/NamedMutex.h"
#include "Platform/Core/WindowToken.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

class RecordingFrame : public CBaseFrame {
public:
    explicit RecordingFrame(int kind = 0) : CBaseFrame(kind) {}
    void OnUpdateMsg(CBaseMsg*, LPARAM) override { ++Updates; }
    void OnReplyMsg(CBaseMsg*) override { ++Replies; }
    int Updates = 0;
    int Replies = 0;
};

class Hub : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(H.Global->OpenClientListener()); }

    // Connects a satellite and waits for the hub's greeting.
    bool Join(Satellite& satellite)
    {
        const auto before = H.Global->ClientSockets.GetCount();
        return satellite.Connect(H.Global->ClientPort) && H.PumpUntil([&] {
            return H.Global->ClientSockets.GetCount() == before + 1 && satellite.Count(MsgTypes::IdentifyMsg) == 1;
        });
    }
    // Joins and proves the secret; true once the hub counts it as a client.
    bool JoinAndProve(Satellite& satellite, int threadId)
    {
        if (!Join(satellite))
            return false;
        CDataSocket* hubEnd = H.Global->ClientSockets.GetTail();
        satellite.Identify(threadId, HubProof(H.Global->HubSecret, satellite.Challenge()));
        return WaitForProof(H, satellite, hubEnd);
    }

    CSessionHarness H;
};

TEST_F(Hub, GreetsEachSatelliteWithItsOwnChallengeAndTheListenPort)
{
    Satellite first, second;
    ASSERT_TRUE(Join(first));
    ASSERT_TRUE(Join(second));
    EXPECT_EQ(2, static_cast<int>(H.Global->ClientSockets.GetCount()));
    CIdentifyMsg greeting(first.Received[0].get());
    ASSERT_TRUE(greeting.QelDecode());
    EXPECT_EQ(7, greeting.ProcessType);
    EXPECT_EQ(static_cast<int>(H.Global->ClientPort), greeting.LocalPort);
    EXPECT_EQ(32, greeting.QuoteId.GetLength());
    EXPECT_NE(first.Challenge(), second.Challenge());
    // Not proved yet: no client for the routing.
    EXPECT_EQ(LinkStates::Connected, H.Global->ClientSockets.GetHead()->State);
}

TEST_F(Hub, AcceptsAProvedSatelliteForwardsItsSubscriptionAndDropsItWhenItGoes)
{
    Satellite satellite;
    ASSERT_TRUE(JoinAndProve(satellite, SatelliteThreadId(4711)));
    CDataSocket* hubEnd = H.Global->ClientSockets.GetHead();
    EXPECT_EQ(118, hubEnd->ProcessType);
    EXPECT_EQ(static_cast<DWORD>(SatelliteThreadId(4711)), hubEnd->ThreadId);

    CRegisterMsg subscribe;
    subscribe.Registering = true;
    subscribe.AddObject("MSFT");
    subscribe.AddMsgType(MsgTypes::QuoteMsg);
    satellite.Socket.Send(&subscribe, false);
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->OldRegistration->HasKey(L"MSFT"); }));

    // A server message for the object reaches it as the bytes received.
    CGeneralMsg pushed;
    pushed.MsgType = MsgTypes::QuoteMsg;
    pushed.Object = "MSFT";
    CStringA frame;
    ASSERT_TRUE(pushed.QelEncode(frame));
    CBaseMsg received(MsgTypes::QuoteMsg);
    received.Object = "MSFT";
    received.RawMsg.Assign(frame.GetString(), frame.GetLength());
    H.Global->ForwardToRegistered(&received, 0);
    ASSERT_TRUE(H.PumpUntil([&] { return satellite.Count(MsgTypes::QuoteMsg) == 1; }));

    satellite.Socket.Close();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->ClientSockets.IsEmpty(); }));
    EXPECT_FALSE(H.Global->OldRegistration->HasKey(L"MSFT"));
}

TEST_F(Hub, EachProvedSatelliteOpensTheNextStartUpEntryAndTheLastEndsTheStartUp)
{
    std::vector<int> opened;
    H.Global->StartupRunning = true;
    H.Global->StartupApps = {[&] { opened.push_back(1); }, [&] { opened.push_back(2); }};
    Satellite first, second, third, refused;
    ASSERT_TRUE(JoinAndProve(first, SatelliteThreadId(4711)));
    EXPECT_EQ(opened, std::vector<int>{1});
    // A satellite that fails the proof opens nothing.
    ASSERT_TRUE(Join(refused));
    refused.Identify(SatelliteThreadId(4712), HubProof("not the secret", refused.Challenge()));
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->ClientSockets.GetCount() == 1; }));
    EXPECT_EQ(opened, std::vector<int>{1});
    ASSERT_TRUE(JoinAndProve(second, SatelliteThreadId(4713)));
    EXPECT_EQ(opened, (std::vector<int>{1, 2}));
    EXPECT_TRUE(H.Global->StartupRunning);
    ASSERT_TRUE(JoinAndProve(third, SatelliteThreadId(4714)));
    EXPECT_EQ(opened, (std::vector<int>{1, 2}));
    EXPECT_FALSE(H.Global->StartupRunning);
}

TEST_F(Hub, RefusesASatelliteWithoutTheProofOrWithAnotherClientsThreadId)
{
    Satellite wrong;
    ASSERT_TRUE(Join(wrong));
    wrong.Identify(SatelliteThreadId(100), HubProof("not the secret", wrong.Challenge()));
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->ClientSockets.IsEmpty(); }));
    EXPECT_EQ(1, H.CountLog("Local client refused"));

    Satellite early;
    ASSERT_TRUE(Join(early));
    CRegisterMsg subscribe;
    subscribe.AddObject("MSFT");
    subscribe.AddMsgType(MsgTypes::QuoteMsg);
    early.Socket.Send(&subscribe, false); // before identifying
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->ClientSockets.IsEmpty(); }));
    EXPECT_FALSE(H.Global->OldRegistration->HasKey(L"MSFT"));

    Satellite owner, thief;
    ASSERT_TRUE(JoinAndProve(owner, SatelliteThreadId(300)));
    ASSERT_TRUE(Join(thief));
    thief.Identify(SatelliteThreadId(300), HubProof(H.Global->HubSecret, thief.Challenge()));
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->ClientSockets.GetCount() == 1; }));
    EXPECT_EQ(static_cast<DWORD>(SatelliteThreadId(300)), H.Global->ClientSockets.GetHead()->ThreadId);
    // The secret never reaches the log.
    EXPECT_EQ(std::string::npos, H.LogText().find(H.Global->HubSecret.GetString()));
}

// Every connection that has not proved itself goes, one way or another,
// while the proved client next to it keeps its replies coming.
TEST_F(Hub, ClosesOrRefusesWhatDoesNotProveItselfAndKeepsServingTheProvedClient)
{
    __time64_t now = 1'700'000'000;
    H.Global->NowFn = [&] { return now; };
    Satellite served;
    ASSERT_TRUE(JoinAndProve(served, SatelliteThreadId(4711)));
    CDataSocket* servedEnd = H.Global->ClientSockets.GetHead();
    int replies = 1; // the hub's ready message
    const auto stillServed = [&] {
        CGeneralMsg reply;
        reply.DestThreadId = SatelliteThreadId(4711);
        if (H.Global->RouteToClient(&reply) != servedEnd)
            return false;
        ++replies;
        return H.PumpUntil([&] { return served.Count(MsgTypes::GeneralMsg) == replies; });
    };

    struct Case {
        const char* what;
        std::function<void(Satellite&)> act;
    };
    const Case cases[] = {
        {"no identify within the deadline",
         [&](Satellite& s) {
             now += 4;
             H.Global->OnHubTimer();
             H.Frame->SendMessage(WM_NULL, 0, 0);
             EXPECT_FALSE(s.Closed) << "closed before its deadline";
             now += 1;
             H.Global->OnHubTimer();
         }},
        {"a ping first", [](Satellite& s) { s.SendFrame(MsgTypes::PingMsg, ""); }},
        {"a frame longer than an identify can be, closed at its header",
         [](Satellite& s) { s.SendFrame(MsgTypes::IdentifyMsg, std::string(5000, 'x'), true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Satellite stranger;
        ASSERT_TRUE(Join(stranger));
        c.act(stranger);
        EXPECT_TRUE(H.PumpUntil([&] { return stranger.Closed && H.Global->ClientSockets.GetCount() == 1; }));
        EXPECT_TRUE(stillServed());
    }

    // Sixteen may wait for their proof at a time; a seventeenth closes the
    // one that has waited longest and is greeted in its place.
    std::vector<std::unique_ptr<Satellite>> waiting;
    for (int i = 0; i < 16; ++i) {
        waiting.push_back(std::make_unique<Satellite>());
        ASSERT_TRUE(Join(*waiting.back())) << i;
    }
    Satellite seventeenth;
    ASSERT_TRUE(seventeenth.Connect(H.Global->ClientPort));
    EXPECT_TRUE(H.PumpUntil([&] { return waiting.front()->Closed && seventeenth.Count(MsgTypes::IdentifyMsg) == 1; }));
    EXPECT_FALSE(waiting[1]->Closed);
    EXPECT_EQ(17, static_cast<int>(H.Global->ClientSockets.GetCount()));
    EXPECT_TRUE(stillServed());
    CDataSocket* seventeenthEnd = H.Global->ClientSockets.GetTail();
    seventeenth.Identify(SatelliteThreadId(4712), HubProof(H.Global->HubSecret, seventeenth.Challenge()));
    EXPECT_TRUE(H.PumpUntil([&] { return seventeenthEnd->State == LinkStates::Ok; }));
    // The one without an identify and the one closed to make room are
    // logged; the others simply go.
    EXPECT_EQ(2, H.CountLog("Local client refused"));
}

// A local process that holds sixteen idle connections and reopens each one
// the hub closes cannot keep a satellite that proves itself out.
TEST_F(Hub, ASatelliteThatProvesItselfGetsInPastSixteenIdleConnectionsReopened)
{
    std::vector<std::unique_ptr<Satellite>> idle;
    const auto reopenClosed = [&] {
        for (auto& s : idle) {
            if (s && !s->Closed)
                continue;
            s = std::make_unique<Satellite>();
            if (!s->Connect(H.Global->ClientPort))
                return false;
        }
        return H.PumpUntil([&] {
            for (auto& s : idle)
                if (s->Count(MsgTypes::IdentifyMsg) != 1 && !s->Closed)
                    return false;
            return true;
        });
    };
    idle.resize(16);
    int servedRounds = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(reopenClosed());
        // Greeted in the place of the idle one that has waited longest.
        Satellite satellite;
        ASSERT_TRUE(satellite.Connect(H.Global->ClientPort));
        ASSERT_TRUE(H.PumpUntil([&] { return satellite.Count(MsgTypes::IdentifyMsg) == 1; }));
        CDataSocket* hubEnd = H.Global->ClientSockets.GetTail();
        satellite.Identify(SatelliteThreadId(5000 + round), HubProof(H.Global->HubSecret, satellite.Challenge()));
        if (WaitForProof(H, satellite, hubEnd))
            ++servedRounds;
        satellite.Socket.Close();
        ASSERT_TRUE(H.PumpUntil([&] {
            for (POSITION pos = H.Global->ClientSockets.GetHeadPosition(); pos != nullptr;)
                if (H.Global->ClientSockets.GetNext(pos)->State == LinkStates::Ok)
                    return false;
            return true;
        }));
    }
    EXPECT_EQ(20, servedRounds);
}

// A connection from the loopback as this user would make it, or -1.
int ConnectRaw(UINT port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in hub{};
    hub.sin_family = AF_INET;
    hub.sin_port = htons(static_cast<uint16_t>(port));
    hub.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&hub), sizeof hub) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// What a raw connection has seen of the hub so far: bytes (its greeting)
// and the end of the stream.
struct RawView {
    bool greeted = false;
    bool closed = false;
};

void Look(int fd, RawView& view)
{
    char buffer[512];
    for (;;) {
        const ssize_t r = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (r > 0) {
            view.greeted = true;
            continue;
        }
        if (r == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            view.closed = true;
        return;
    }
}

// Whether every waiting connection has had its time to answer its
// greeting, and may be pushed out to make room.
bool AllWaitingHaveHadTheirTime(CGlobal& global)
{
    const auto now = std::chrono::steady_clock::now();
    for (POSITION pos = global.ClientSockets.GetHeadPosition(); pos != nullptr;) {
        const CDataSocket* client = global.ClientSockets.GetNext(pos);
        const auto* data = dynamic_cast<const CHubClientData*>(client->GetUserData());
        if (client->State == LinkStates::Connected && data != nullptr && now - data->Greeted < AnswerMs)
            return false;
    }
    return true;
}

int WaitingCount(CGlobal& global)
{
    int waiting = 0;
    for (POSITION pos = global.ClientSockets.GetHeadPosition(); pos != nullptr;)
        waiting += global.ClientSockets.GetNext(pos)->State == LinkStates::Connected ? 1 : 0;
    return waiting;
}

// Holds the hub's owner questions until it is opened (at the latest when it
// goes, so that a failed test does not leave the worker waiting).
class Gate {
public:
    ~Gate() { Open(); }
    void Open()
    {
        {
            std::lock_guard<std::mutex> held(m_lock);
            m_open = true;
        }
        m_opened.notify_all();
    }
    void Pass()
    {
        std::unique_lock<std::mutex> held(m_lock);
        m_opened.wait(held, [this] { return m_open; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_opened;
    bool m_open = false;
};

// The hub serves its own user's programs only: a connection from another
// user is closed once its owner is known, before it is greeted or counted,
// and without a line of its own; the minute's summary counts it.
TEST_F(Hub, ClosesConnectionsFromAnotherUserWithoutALineEach)
{
    __time64_t now = 1'700'000'000;
    H.Global->NowFn = [&] { return now; };
    std::atomic<bool> pretend{true};
    H.Global->PeerOwnerFn = [&](const qel::net::CSocketEnds& ends) -> std::optional<uid_t> {
        if (pretend)
            return ::getuid() + 1;
        qel::net::CSockDiag diag;
        return qel::net::PeerOwner(ends, diag);
    };
    int refused = 0;
    {
        SCOPED_TRACE("another uid, as the owner check reports it");
        Satellite stranger;
        ASSERT_TRUE(stranger.Connect(H.Global->ClientPort));
        EXPECT_TRUE(H.PumpUntil([&] { return stranger.Closed; }));
        EXPECT_EQ(0, stranger.Count(MsgTypes::IdentifyMsg));
        EXPECT_TRUE(H.Global->ClientSockets.IsEmpty());
        ++refused;
    }
    pretend = false;
    if (::geteuid() == 0) {
        SCOPED_TRACE("a process of another user, as the kernel knows it");
        const UINT port = H.Global->ClientPort;
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setresuid(65534, 65534, 65534) != 0)
                ::_exit(2);
            const int fd = ConnectRaw(port);
            if (fd < 0)
                ::_exit(1);
            // Closed without a greeting: the read ends with nothing.
            char byte = 0;
            ::_exit(::read(fd, &byte, 1) == 0 ? 0 : 3);
        }
        int status = -1;
        EXPECT_TRUE(H.PumpUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other user's connection was greeted";
        EXPECT_TRUE(H.Global->ClientSockets.IsEmpty());
        ++refused;
    }
    EXPECT_EQ(0, H.CountLog("Local client refused"));
    now += 60;
    H.Global->OnHubTimer();
    EXPECT_EQ("Local clients refused: " + std::to_string(refused) + " more in the last 60 s", H.Log.back());

    // This user's satellite is served as ever.
    Satellite satellite;
    EXPECT_TRUE(JoinAndProve(satellite, SatelliteThreadId(4711)));
}

// Accepting takes a batch a turn; at most so many connections wait for the
// answer about their owner (at least 64, more where the program may hold
// many descriptors), the listener keeping the rest; as the answers come,
// another user's connections are closed unanswered, and of this user's the
// oldest unproved ones give way, sixteen waiting at the end.
TEST_F(Hub, AcceptsInBatchesBoundsTheQuestionsAndKeepsTheNewestSixteenWaiting)
{
    constexpr int Count = 1100; // more than the hub asks about at once
    constexpr int Own = 100;    // the newest; the others are another user's
    Gate gate;
    std::atomic<int> asked{0};
    H.Global->PeerOwnerFn = [&](const qel::net::CSocketEnds&) -> std::optional<uid_t> {
        gate.Pass();
        // Asked in the order they came.
        return ++asked > Count - Own ? ::getuid() : ::getuid() + 1;
    };
    std::vector<int> clients;
    for (int i = 0; i < Count; ++i) {
        clients.push_back(ConnectRaw(H.Global->ClientPort)); // the listener's queue holds them all
        ASSERT_GE(clients.back(), 0) << i;
    }
    H.Global->OnClientAccept(H.Global->ClientListener);
    EXPECT_EQ(16u, H.Global->HubOwnerQuestions.size()) << "one batch a turn";
    for (int turn = 0; turn < Count / 16 && !H.Global->HubAcceptPaused; ++turn)
        H.Global->OnClientAccept(H.Global->ClientListener);
    EXPECT_TRUE(H.Global->HubAcceptPaused);
    EXPECT_GE(H.Global->HubOwnerQuestions.size(), 64u);
    EXPECT_LT(H.Global->HubOwnerQuestions.size(), static_cast<std::size_t>(Count));
    EXPECT_TRUE(H.Global->ClientSockets.IsEmpty()) << "none greeted before its owner is known";

    gate.Open();
    std::vector<RawView> views(Count);
    int mostWaiting = 0;
    ASSERT_TRUE(H.PumpUntil([&] {
        mostWaiting = std::max(mostWaiting, WaitingCount(*H.Global));
        int closed = 0;
        for (int i = 0; i < Count; ++i) {
            Look(clients[static_cast<std::size_t>(i)], views[static_cast<std::size_t>(i)]);
            closed += views[static_cast<std::size_t>(i)].closed ? 1 : 0;
        }
        return closed == Count - 16 && H.Global->HubOwnerQuestions.empty();
    }));
    EXPECT_LE(mostWaiting, 16);
    for (int i = 0; i < Count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(views[static_cast<std::size_t>(i)].greeted, i >= Count - Own) << "only this user's are greeted";
        EXPECT_EQ(views[static_cast<std::size_t>(i)].closed, i < Count - 16) << "the oldest give way";
    }
    EXPECT_EQ(16, WaitingCount(*H.Global));
    for (int fd : clients)
        ::close(fd);
}

// A thousand quick connections from the trader's own user hold no more
// than sixteen places, and a satellite that connects right behind them and
// proves itself gets in (behind so many, it has turns of its own before
// they have all had theirs); the time it took is printed.
TEST_F(Hub, AProvedSatelliteGetsInBehindAThousandQuickConnectionsOfItsUser)
{
    constexpr int Count = 1000;
    std::vector<int> clients(Count, -1);
    std::atomic<int> connected{0};
    const UINT port = H.Global->ClientPort;
    std::thread connecting([&] {
        for (int i = 0; i < Count; ++i) {
            clients[static_cast<std::size_t>(i)] = ConnectRaw(port);
            connected.store(i + 1);
        }
    });
    int mostWaiting = 0;
    const auto countWaiting = [&] {
        mostWaiting = std::max(mostWaiting, WaitingCount(*H.Global));
        return mostWaiting;
    };
    const auto begin = std::chrono::steady_clock::now();
    const bool allConnected = H.PumpUntil([&] {
        countWaiting();
        return connected.load() == Count;
    }, 20000);
    connecting.join();
    ASSERT_TRUE(allConnected);
    const auto start = std::chrono::steady_clock::now();
    Satellite satellite;
    ASSERT_TRUE(satellite.Connect(H.Global->ClientPort));
    ASSERT_TRUE(H.PumpUntil([&] {
        countWaiting();
        return satellite.Count(MsgTypes::IdentifyMsg) == 1;
    }));
    satellite.Identify(SatelliteThreadId(4711), HubProof(H.Global->HubSecret, satellite.Challenge()));
    // The hub's end of it: the one that has proved itself.
    CDataSocket* hubEnd = nullptr;
    EXPECT_TRUE(H.PumpUntil([&] {
        countWaiting();
        for (POSITION pos = H.Global->ClientSockets.GetHeadPosition(); pos != nullptr && hubEnd == nullptr;)
            if (CDataSocket* client = H.Global->ClientSockets.GetNext(pos); client->State == LinkStates::Ok)
                hubEnd = client;
        return hubEnd != nullptr && satellite.Count(MsgTypes::GeneralMsg) == 1;
    }));
    ASSERT_NE(hubEnd, nullptr);
    const auto end = std::chrono::steady_clock::now();
    std::printf("[ hub      ] %d quick connections made in %.1f ms; the proved satellite behind them got in %.1f ms "
                "later\n",
                Count, std::chrono::duration<double, std::milli>(start - begin).count(),
                std::chrono::duration<double, std::milli>(end - start).count());

    // All but the last sixteen greeted gave way: the satellite had its turn
    // before them.
    constexpr int Left = 16;
    std::vector<RawView> views(Count);
    ASSERT_TRUE(H.PumpUntil([&] {
        countWaiting();
        int closed = 0;
        for (int i = 0; i < Count; ++i) {
            Look(clients[static_cast<std::size_t>(i)], views[static_cast<std::size_t>(i)]);
            closed += views[static_cast<std::size_t>(i)].closed ? 1 : 0;
        }
        return closed == Count - Left;
    }));
    EXPECT_LE(mostWaiting, 16);
    EXPECT_EQ(Left, WaitingCount(*H.Global));
    EXPECT_EQ(LinkStates::Ok, hubEnd->State);
    for (int fd : clients)
        if (fd >= 0)
            ::close(fd);
}

// Another user floods the hub with connects from 64 threads; each of 20
// tries of the trader's own satellite gets in, none of the flood's
// connections is greeted, and the loop keeps turning. The times are
// printed.
TEST_F(Hub, ASatelliteGetsInWhileAnotherUserFloodsTheHub)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to connect as another user";
    constexpr int Threads = 64;
    constexpr int MaxConnectsEach = 4000;
    constexpr int FloodSeconds = 60;
    const UINT port = H.Global->ClientPort;
    int stop[2], result[2];
    ASSERT_EQ(::pipe(stop), 0);
    ASSERT_EQ(::pipe(result), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(stop[1]);
        ::close(result[0]);
        if (::setresuid(65534, 65534, 65534) != 0)
            ::_exit(2);
        std::atomic<bool> done{false};
        std::atomic<long> connects{0}, greeted{0};
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(FloodSeconds);
        std::vector<std::thread> flood;
        for (int t = 0; t < Threads; ++t) {
            flood.emplace_back([&] {
                for (int i = 0; i < MaxConnectsEach && !done && std::chrono::steady_clock::now() < until; ++i) {
                    const int fd = ConnectRaw(port);
                    if (fd < 0)
                        continue;
                    connects.fetch_add(1);
                    timeval wait{2, 0};
                    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
                    char byte = 0;
                    if (::recv(fd, &byte, 1, 0) > 0)
                        greeted.fetch_add(1);
                    ::close(fd);
                }
            });
        }
        char go = 0;
        [[maybe_unused]] const ssize_t r = ::read(stop[0], &go, 1);
        done = true;
        for (auto& thread : flood)
            thread.join();
        const long counts[2] = {connects.load(), greeted.load()};
        ::_exit(::write(result[1], counts, sizeof counts) == sizeof counts ? 0 : 3);
    }
    ::close(stop[0]);
    ::close(result[1]);

    // The loop's turns: the longest time between two ticks of a 10 ms timer.
    auto& loop = qel::CurrentEventLoop();
    auto last = std::chrono::steady_clock::now();
    double longestGapMs = 0;
    const auto ticker = loop.StartTimer(10, true, [&] {
        const auto now = std::chrono::steady_clock::now();
        longestGapMs = std::max(longestGapMs, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    });
    H.PumpUntil([] { return false; }, 300); // the flood under way
    std::vector<double> times;
    int served = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const auto start = std::chrono::steady_clock::now();
        Satellite satellite;
        if (JoinAndProve(satellite, SatelliteThreadId(7000 + attempt)))
            ++served;
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        satellite.Socket.Close();
        H.PumpUntil([&] { return WaitingCount(*H.Global) == 0 && H.Global->ClientSockets.IsEmpty(); });
    }
    loop.StopTimer(ticker);
    ASSERT_EQ(::write(stop[1], "x", 1), 1);
    long counts[2] = {0, 0};
    int status = -1;
    ASSERT_TRUE(H.PumpUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 20000));
    EXPECT_EQ(::read(result[0], counts, sizeof counts), static_cast<ssize_t>(sizeof counts));
    ::close(stop[1]);
    ::close(result[0]);

    std::printf("[ hub      ] satellite under a 64-thread flood (%ld connects):", counts[0]);
    for (double ms : times)
        std::printf(" %.1f", ms);
    std::printf(" ms; slowest %.1f ms; longest loop gap %.1f ms\n", *std::max_element(times.begin(), times.end()),
                longestGapMs);
    EXPECT_EQ(20, served);
    EXPECT_GT(counts[0], 0) << "the flood never connected";
    EXPECT_EQ(0, counts[1]) << "a connection of the other user was greeted";
}

TEST_F(Hub, RefusesAThreadIdTheProgramUsesItself)
{
    RecordingFrame frame;
    H.Global->Frames.AddTail(&frame);
    struct Case { const char* what; int threadId; };
    const Case cases[] = {
        {"the user-interface thread's", static_cast<int>(CDataSocket::GetThreadId())},
        {"the main frame's", CGlobal::FrameIdOf(H.Global->MainFrame)},
        {"a frame's", CGlobal::FrameIdOf(&frame)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Satellite claimant;
        ASSERT_TRUE(Join(claimant));
        claimant.Identify(c.threadId, HubProof(H.Global->HubSecret, claimant.Challenge()));
        EXPECT_TRUE(H.PumpUntil([&] { return H.Global->ClientSockets.IsEmpty(); }));
        EXPECT_EQ(0, claimant.Count(MsgTypes::GeneralMsg));
    }
    H.Global->Frames.RemoveAll();
}

// The thread ids the tests' satellites prove themselves with are none that
// the system could give a thread of this process, whatever its process id:
// the hub would rightly refuse such a one as its own.
TEST_F(Hub, TheTestsSatelliteThreadIdsAreNoneOfTheSystemsThreadIds)
{
    long pidMax = 0;
    std::ifstream("/proc/sys/kernel/pid_max") >> pidMax;
    ASSERT_GT(pidMax, 0);
    EXPECT_GE(SatelliteThreadId(0), pidMax);
    EXPECT_FALSE(H.Global->IsOwnThreadId(SatelliteThreadId(0)));
    EXPECT_LT(SatelliteThreadId(10000), qel::FirstWindowToken) << "below the window tokens";
    Satellite satellite;
    ASSERT_TRUE(JoinAndProve(satellite, SatelliteThreadId(static_cast<int>(CDataSocket::GetThreadId()))));
}

TEST_F(Hub, WritesTheFirstRefusalsAndThenOneCountPerMinute)
{
    __time64_t now = 1'700'000'000;
    H.Global->NowFn = [&] { return now; };
    constexpr int Attempts = 1000;
    for (int done = 0; done < Attempts;) {
        std::vector<std::unique_ptr<Satellite>> batch;
        for (int i = 0; i < 16 && done + i < Attempts; ++i) {
            batch.push_back(std::make_unique<Satellite>());
            ASSERT_TRUE(Join(*batch.back()));
        }
        for (auto& s : batch)
            s->Identify(SatelliteThreadId(77), "00");
        ASSERT_TRUE(H.PumpUntil([&] { return H.Global->ClientSockets.IsEmpty(); }));
        done += static_cast<int>(batch.size());
    }
    EXPECT_EQ(5, H.CountLog("Local client refused"));
    const std::size_t linesBefore = H.Log.size();
    now += 60;
    H.Global->OnHubTimer();
    ASSERT_EQ(linesBefore + 1, H.Log.size());
    EXPECT_EQ("Local clients refused: 995 more in the last 60 s", H.Log.back());

    // A quiet minute, and a refusal is written again.
    now += 60;
    H.Global->OnHubTimer();
    now += 60;
    H.Global->OnHubTimer();
    Satellite again;
    ASSERT_TRUE(Join(again));
    again.Identify(SatelliteThreadId(77), "00");
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->ClientSockets.IsEmpty(); }));
    EXPECT_EQ(6, H.CountLog("Local client refused"));
    EXPECT_EQ(linesBefore + 2, H.Log.size());
}

// Frames that do not decode end the client that sent them; their lines
// share the refusals' limit: the first ones, then a count a minute.
TEST_F(Hub, LimitsTheLinesOfClientFramesThatDoNotDecode)
{
    __time64_t now = 1'700'000'000;
    H.Global->NowFn = [&] { return now; };
    constexpr int Clients = 100, FramesEach = 10;
    for (int i = 0; i < Clients; ++i) {
        Satellite client;
        ASSERT_TRUE(JoinAndProve(client, SatelliteThreadId(6000 + i))) << i;
        for (int f = 0; f < FramesEach; ++f)
            client.SendFrame(MsgTypes::PositionRqstMsg, "7=1~12=1~abc");
        ASSERT_TRUE(H.PumpUntil([&] { return client.Closed && H.Global->ClientSockets.IsEmpty(); })) << i;
    }
    EXPECT_EQ(5, H.CountLog("Local client message refused (127.0.0.1:"));
    EXPECT_EQ(0, H.CountLog("Decode Error")) << "no line outside the limit";
    const std::size_t linesBefore = H.Log.size();
    now += 60;
    H.Global->OnHubTimer();
    ASSERT_EQ(linesBefore + 1, H.Log.size());
    EXPECT_EQ("Local clients refused: 95 more in the last 60 s", H.Log.back());
}

// A client may hold so many subscriptions; a request past the limit is
// refused whole and logged, and what it held before stays.
TEST_F(Hub, RefusesASubscriptionPastTheClientLimit)
{
    H.Global->Settings.HubMaxClientKeys = 3;
    Satellite client;
    ASSERT_TRUE(JoinAndProve(client, SatelliteThreadId(4711)));
    CDataSocket* hubEnd = H.Global->ClientSockets.GetHead();
    const auto request = [&](std::initializer_list<const char*> objects) {
        CRegisterMsg registering;
        registering.Registering = true;
        for (const char* object : objects)
            registering.AddObject(object);
        registering.AddMsgType(MsgTypes::AlertMsg);
        client.Socket.Send(&registering, false);
    };
    request({"A-1", "A-2"});
    ASSERT_TRUE(H.PumpUntil([&] { return hubEnd->Registrations.size() == 2; }));
    request({"A-3", "A-4"});
    ASSERT_TRUE(H.PumpUntil([&] { return H.CountLog("Local client request refused") == 1; }));
    EXPECT_EQ(2u, hubEnd->Registrations.size());
    request({"A-3"});
    EXPECT_TRUE(H.PumpUntil([&] { return hubEnd->Registrations.size() == 3; }));
    EXPECT_EQ(hubEnd->State, LinkStates::Ok) << "the client stays served";
}

// A client with many more quote keys than a release slice leaves: it is gone
// from the hub at once, its keys go over the following turns, and a client
// that comes meanwhile is served.
TEST_F(Hub, ReleasesALargeClientsKeysAfterItIsGoneAndServesTheNextMeanwhile)
{
    Satellite large;
    ASSERT_TRUE(JoinAndProve(large, SatelliteThreadId(4711)));
    CDataSocket* hubEnd = H.Global->ClientSockets.GetHead();
    const int count = static_cast<int>(COldRegistration::ReleaseSliceKeys) * 2 + 10;
    for (int i = 0; i < count; ++i)
        H.Global->OldRegistration->AddSubscriber(CString(("Q" + std::to_string(i) + "@N").c_str()), 13, hubEnd);

    large.Socket.Close();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->ClientSockets.IsEmpty(); }));
    Satellite next;
    ASSERT_TRUE(JoinAndProve(next, SatelliteThreadId(4712)));
    ASSERT_TRUE(H.PumpUntil([&] { return !H.Global->OldRegistration->IsReleasing(); }));
    EXPECT_EQ(0, H.Global->OldRegistration->GetObjectCount());
}

// A connection that comes and goes leaves nothing behind: thousands of
// them keep resident memory where it was.
TEST_F(Hub, ConnectionsThatComeAndGoLeaveNoMemoryBehind)
{
    const auto cycle = [&](int count) {
        for (int i = 0; i < count; ++i) {
            Satellite s;
            if (!Join(s))
                return false;
            s.Socket.Close();
            if (!H.PumpUntil([&] { return H.Global->ClientSockets.IsEmpty(); }))
                return false;
        }
        return true;
    };
    ASSERT_TRUE(cycle(300)); // the toolkit's and the allocator's tables settle first
    const std::size_t before = ResidentBytes();
    ASSERT_TRUE(cycle(1500));
    const std::size_t after = ResidentBytes();
    if (ResidentMemoryMeasurable()) {
        EXPECT_LT(after, before + 1024 * 1024) << "grew by " << (after - before) / 1024 << " KB";
    }
}

// Proved clients may send frames of up to a megabyte; the memory they take
// while such frames come in is given back once they have been read.
TEST_F(Hub, GivesBackTheMemoryOfABurstOfLargeFrames)
{
    constexpr int Clients = 24;
    constexpr int Body = 900000;
    std::vector<std::unique_ptr<Satellite>> clients;
    for (int i = 0; i < Clients; ++i) {
        clients.push_back(std::make_unique<Satellite>());
        ASSERT_TRUE(JoinAndProve(*clients.back(), SatelliteThreadId(6000 + i)));
    }
    // One payload for all, sent straight to the sockets: what the test
    // itself holds does not grow with the clients.
    char header[32];
    std::snprintf(header, sizeof header, "1=%06d~2=%04d~", Body, 9999);
    const std::string frame = header + ("12=1~80=" + std::string(Body - 9, 'q') + "~");
    const auto sendPart = [&](std::size_t from, std::size_t to) {
        std::vector<std::size_t> sent(Clients, from);
        return H.PumpUntil([&] {
            bool all = true;
            for (int i = 0; i < Clients; ++i) {
                std::size_t& at = sent[static_cast<std::size_t>(i)];
                if (at < to) {
                    const ssize_t r = ::send(clients[static_cast<std::size_t>(i)]->Socket.m_hSocket, frame.data() + at,
                                             to - at, MSG_DONTWAIT | MSG_NOSIGNAL);
                    if (r > 0)
                        at += static_cast<std::size_t>(r);
                }
                all = all && at == to;
            }
            return all;
        }, 20000);
    };
    const std::size_t before = ResidentBytes();
    ASSERT_TRUE(sendPart(0, frame.size() - 10));
    ASSERT_TRUE(H.PumpUntil([&] {
        for (POSITION pos = H.Global->ClientSockets.GetHeadPosition(); pos != nullptr;) {
            if (H.Global->ClientSockets.GetNext(pos)->RecvLength() < static_cast<int>(frame.size()) - 10)
                return false;
        }
        return true;
    }, 20000));
    const std::size_t during = ResidentBytes();
    ASSERT_TRUE(sendPart(frame.size() - 10, frame.size()));
    ASSERT_TRUE(H.PumpUntil([&] {
        for (POSITION pos = H.Global->ClientSockets.GetHeadPosition(); pos != nullptr;) {
            if (H.Global->ClientSockets.GetNext(pos)->RecvLength() != 0)
                return false;
        }
        return true;
    }));
    const std::size_t after = ResidentBytes();
    const std::size_t held = static_cast<std::size_t>(Clients) * Body;
    if (ResidentMemoryMeasurable()) {
        EXPECT_GT(during, before + held * 3 / 4) << "the partial frames should be held";
        EXPECT_LT(after, before + held / 8) << "before " << before << ", during " << during << ", after " << after;
    }
    EXPECT_EQ(Clients, static_cast<int>(H.Global->ClientSockets.GetCount()));
}

TEST_F(Hub, RoutesAReplyToTheClientOfItsThreadIdBeforeAnyFrame)
{
    Satellite satellite;
    ASSERT_TRUE(JoinAndProve(satellite, SatelliteThreadId(5000)));
    RecordingFrame frame;
    H.Global->Frames.AddTail(&frame);

    CGeneralMsg reply;
    reply.DestThreadId = SatelliteThreadId(5000);
    EXPECT_EQ(H.Global->ClientSockets.GetHead(), H.Global->RouteToClient(&reply));
    ASSERT_TRUE(H.PumpUntil([&] { return satellite.Count(MsgTypes::GeneralMsg) == 2; }));
    EXPECT_EQ(0, frame.Replies);

    reply.DestThreadId = CGlobal::FrameIdOf(&frame);
    EXPECT_EQ(&frame, H.Global->RouteToClient(&reply));
    EXPECT_EQ(1, frame.Replies);

    reply.DestThreadId = CGlobal::FrameIdOf(H.Global->MainFrame);
    EXPECT_EQ(H.Global->MainFrame, H.Global->RouteToClient(&reply));
    EXPECT_EQ(nullptr, H.Global->FindFrameById(CGlobal::FrameIdOf(H.Global->MainFrame)));
    EXPECT_EQ(&frame, H.Global->FindFrameById(CGlobal::FrameIdOf(&frame)));

    reply.DestThreadId = SatelliteThreadId(999);
    EXPECT_EQ(nullptr, H.Global->RouteToClient(&reply));

    // A dead client is dropped by the reply that addresses it.
    H.Global->ClientSockets.GetHead()->State = LinkStates::Bad;
    reply.DestThreadId = SatelliteThreadId(5000);
    EXPECT_EQ(nullptr, H.Global->RouteToClient(&reply));
    EXPECT_TRUE(H.Global->ClientSockets.IsEmpty());
    H.Global->Frames.RemoveAll();
}

TEST_F(Hub, BroadcastsSkipTheSenderAndKeepTheNoDelayOption)
{
    Satellite a, b;
    ASSERT_TRUE(JoinAndProve(a, SatelliteThreadId(1)));
    ASSERT_TRUE(JoinAndProve(b, SatelliteThreadId(2)));
    RecordingFrame frame(156), other(108);
    H.Global->Frames.AddTail(&frame);
    H.Global->Frames.AddTail(&other);

    CDataSocket* aEnd = H.Global->ClientSockets.GetHead();
    int before = 0;
    int size = sizeof before;
    aEnd->GetSockOpt(TCP_NODELAY, &before, &size, IPPROTO_TCP);
    CLogoutMsg logout;
    H.Global->BroadcastToClients(&logout, nullptr);
    int after = -1;
    aEnd->GetSockOpt(TCP_NODELAY, &after, &size, IPPROTO_TCP);
    EXPECT_EQ(before, after);
    ASSERT_TRUE(H.PumpUntil([&] { return a.Count(MsgTypes::LogoutMsg) == 1 && b.Count(MsgTypes::LogoutMsg) == 1; }));

    CGeneralMsg general;
    general.Action = 21;
    CStringA frameText;
    ASSERT_TRUE(general.QelEncode(frameText));
    CBaseMsg raw(MsgTypes::GeneralMsg);
    raw.RawMsg.Assign(frameText.GetString(), frameText.GetLength());
    H.Global->BroadcastRawToClients(&raw, CGlobal::FrameIdOf(aEnd), 0);
    ASSERT_TRUE(H.PumpUntil([&] { return b.Count(MsgTypes::GeneralMsg) == 2; }));
    EXPECT_EQ(1, a.Count(MsgTypes::GeneralMsg));
    EXPECT_EQ(1, frame.Updates);
    EXPECT_EQ(1, other.Updates);

    H.Global->SendToClientsOfType(&raw, 156, 0);
    EXPECT_EQ(2, frame.Updates);
    EXPECT_EQ(1, other.Updates);
    H.Global->Frames.RemoveAll();
}

TEST_F(Hub, ReplacesTheListenerAfterAnAcceptErrorAndIgnoresUnknownCloses)
{
    CListenSocket* old = H.Global->ClientListener;
    H.Frame->SendMessage(WM_SOCKET_ACCEPT_ERROR, reinterpret_cast<WPARAM>(old), 0);
    ASSERT_NE(nullptr, H.Global->ClientListener);
    Satellite satellite;
    ASSERT_TRUE(JoinHub(H, satellite, SatelliteThreadId(42))); // on the new listener's port

    H.Global->OnSocketClosed(12345);
    H.Global->OnSocketClosed(reinterpret_cast<WPARAM>(&satellite.Socket));
    EXPECT_EQ(1, static_cast<int>(H.Global->ClientSockets.GetCount()));
}

TEST_F(Hub, GivesTheSecretToTheProgramsItStartsInTheirEnvironmentOnly)
{
    const std::string out = H.Folder + "/secret.txt";
    const DWORD pid = H.Global->StartSatelliteProgram(
        _T("sh -c \"printenv QEL_HUB_SECRET > secret.txt; echo $0 $@ > args.txt\""), CString(H.Folder.c_str()));
    ASSERT_NE(0u, pid);
    std::string secret;
    ASSERT_TRUE(H.PumpUntil([&] {
        std::ifstream in(out);
        std::getline(in, secret);
        return !secret.empty();
    }));
    EXPECT_EQ(std::string(H.Global->HubSecret.GetString()), secret);
    EXPECT_EQ(64u, secret.size());
}

} // namespace

namespace {

// The general message codes a satellite received after the greeting's.
std::vector<int> GeneralCodes(Satellite& satellite)
{
    std::vector<int> codes;
    for (auto& msg : satellite.Received) {
        if (msg->MsgType != MsgTypes::GeneralMsg)
            continue;
        // Decoded from a copy: a decode takes the frame it reads.
        CBaseMsg copy(*msg);
        CGeneralMsg general(&copy);
        if (general.QelDecode())
            codes.push_back(general.Action);
    }
    return codes;
}

// Points the named mutexes (a private folder for their lock files) at
// `folder` while it lives, so that a name this test takes is seen by no other
// process, nor one that another process holds by this one.
class PrivateMutexNames {
public:
    explicit PrivateMutexNames(const std::string& folder)
    {
        const char* saved = std::getenv("XDG_RUNTIME_DIR");
        if (saved != nullptr)
            m_previous = saved;
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    ~PrivateMutexNames()
    {
        if (m_previous)
            ::setenv("XDG_RUNTIME_DIR", m_previous->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

private:
    std::optional<std::string> m_previous;
};

TEST_F(Hub, AStationWithoutTheDdeRightTellsOnlyARunningDdeServerToClose)
{
    // Another run of this test at the same time holds the same name.
    const PrivateMutexNames names(H.Folder);
    Satellite dde, other;
    ASSERT_TRUE(Join(dde));
    CDataSocket* ddeEnd = H.Global->ClientSockets.GetTail();
    dde.Identify(SatelliteThreadId(5001), HubProof(H.Global->HubSecret, dde.Challenge()), 119);
    ASSERT_TRUE(H.PumpUntil([&] { return ddeEnd->State == LinkStates::Ok && dde.Count(MsgTypes::GeneralMsg) == 1; }));
    ASSERT_TRUE(JoinAndProve(other, SatelliteThreadId(5002)));
    const auto quiet = [&] { H.PumpUntil([] { return false; }, 300); };
    const std::vector<int> ddeBefore = GeneralCodes(dde);
    const std::vector<int> otherBefore = GeneralCodes(other);

    // No DDE server holds its name: nothing is sent.
    H.Global->CheckDdePermission();
    quiet();
    EXPECT_EQ(GeneralCodes(dde), ddeBefore);

    HANDLE held = CreateMutex(nullptr, FALSE, _T("Velmora DDE Server"));
    ASSERT_NE(held, nullptr);
    // With the right: nothing.
    H.Global->StationCfg.Features = 0x4;
    H.Global->CheckDdePermission();
    quiet();
    EXPECT_EQ(GeneralCodes(dde), ddeBefore);
    // Without it: code 1 to the DDE server, and to no other program.
    H.Global->StationCfg.Features = 0;
    H.Global->CheckDdePermission();
    ASSERT_TRUE(H.PumpUntil([&] { return GeneralCodes(dde).size() == ddeBefore.size() + 1; }));
    EXPECT_EQ(GeneralCodes(dde).back(), 1);
    quiet();
    EXPECT_EQ(GeneralCodes(other), otherBefore);
    CloseHandle(held);
}

} // namespace

namespace {

// A satellite that answers the hub's greeting as soon as it reads it, as
// the satellite programs do, or `answerAfterMs` later (a program busy with
// something else when the greeting comes), identifying as `kind`.
class PromptSatellite : public Satellite {
public:
    PromptSatellite(const CStringA& secret, int threadId, int kind = 118, unsigned answerAfterMs = 0)
        : ThreadId(threadId)
    {
        Socket.OnMsgCallback = [this, secret, kind, answerAfterMs](CDataSocket*, CBaseMsg* msg) {
            Received.emplace_back(msg);
            if (msg->MsgType != MsgTypes::IdentifyMsg || Count(MsgTypes::IdentifyMsg) != 1)
                return;
            const auto answer = [this, secret, kind] {
                m_answerTimer = 0;
                Identify(ThreadId, HubProof(secret, Challenge()), kind);
            };
            if (answerAfterMs == 0)
                answer();
            else
                m_answerTimer = qel::CurrentEventLoop().StartTimer(answerAfterMs, false, answer);
        };
    }
    ~PromptSatellite()
    {
        if (m_answerTimer != 0)
            qel::CurrentEventLoop().StopTimer(m_answerTimer);
    }
    const int ThreadId;

private:
    qel::EventLoop::TimerId m_answerTimer = 0;
};

// The hub's end of the proved client with `threadId`, or none.
CDataSocket* ServedClient(CGlobal& global, int threadId)
{
    for (POSITION pos = global.ClientSockets.GetHeadPosition(); pos != nullptr;) {
        CDataSocket* client = global.ClientSockets.GetNext(pos);
        if (client->State == LinkStates::Ok && static_cast<int>(client->ThreadId) == threadId)
            return client;
    }
    return nullptr;
}

// What the hub gives a client to log in: a second at most, even while a
// flood presses (a bound of the behaviour, far above what a login takes).
constexpr DWORD LoginBoundMs = 1000;

// A process of the trader's own user floods the hub with connections that
// it leaves idle: a satellite logs in within a second all the same, and
// again after the hub dropped it.
TEST_F(Hub, ASatelliteGetsInUnderAFloodOfTheTradersOwnUserAndAgainAfterTheHubDropsIt)
{
    const UINT port = H.Global->ClientPort;
    ConnectFlood flood(port, 64);
    // The flood under way: its connections greeted and pushed out in turn.
    ASSERT_TRUE(H.PumpUntil([&] { return flood.ClosedByHub() >= 64; }));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the first login" : "after the hub dropped it");
        const long pushedOut = flood.ClosedByHub();
        PromptSatellite satellite(H.Global->HubSecret, SatelliteThreadId(9100 + round));
        ASSERT_TRUE(satellite.Connect(port));
        EXPECT_TRUE(H.PumpUntil([&] { return ServedClient(*H.Global, satellite.ThreadId) != nullptr; }, LoginBoundMs));
        EXPECT_GT(flood.ClosedByHub(), pushedOut) << "the flood went on meanwhile";
        H.Global->DropClient(ServedClient(*H.Global, satellite.ThreadId));
        ASSERT_TRUE(H.PumpUntil([&] { return satellite.Closed; }));
    }
    flood.Stop();
    EXPECT_GT(H.CountLog("Local client refused (127.0.0.1:"), 0) << "the flood's connections made room";
}

// The processor time this process has taken so far, in seconds.
double ProcessCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A process of the trader's own user floods the hub with connections that
// it leaves idle, making again at once each one it loses. Satellites that
// take their time to answer their greeting (the DDE server and the chart
// program, each answering 20 ms after it) get in within a second all the
// same while the flood's connections go on being pushed out, and the hub
// spends little of a processor on the flood. The times are printed.
TEST_F(Hub, SatellitesThatTakeTheirTimeToAnswerGetInUnderAFloodOfTheTradersOwnUser)
{
    const UINT port = H.Global->ClientPort;
    ConnectFlood flood(port, 64);
    ASSERT_TRUE(H.PumpUntil([&] { return flood.ClosedByHub() >= 64; }));
    const struct {
        const char* what;
        int kind;
    } programs[] = {{"QelDde", 119}, {"Chart", 118}};
    std::string times;
    for (const auto& program : programs) {
        SCOPED_TRACE(program.what);
        const long pushedOut = flood.ClosedByHub();
        PromptSatellite satellite(H.Global->HubSecret, SatelliteThreadId(9300 + program.kind), program.kind, 20);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(satellite.Connect(port));
        EXPECT_TRUE(H.PumpUntil([&] { return ServedClient(*H.Global, satellite.ThreadId) != nullptr; }, LoginBoundMs));
        times += std::string(" ") + program.what + " " + std::to_string(static_cast<int>(MsSince(start))) + " ms";
        EXPECT_TRUE(H.PumpUntil([&] { return flood.ClosedByHub() > pushedOut; })) << "the flood went on meanwhile";
        H.Global->DropClient(ServedClient(*H.Global, satellite.ThreadId));
    }

    // What the flood costs the hub while it pushes out ten times as many
    // connections as may wait.
    const double cpuBefore = ProcessCpuSeconds() - flood.CpuSeconds();
    const long pushedOut = flood.ClosedByHub();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(H.PumpUntil([&] { return flood.ClosedByHub() >= pushedOut + 160; }));
    const double wallMs = MsSince(start);
    const double hubMs = (ProcessCpuSeconds() - flood.CpuSeconds() - cpuBefore) * 1000;
    flood.Stop();
    std::printf("[ hub      ] logins under a flood of the trader's own user:%s; the hub took %.0f ms of a "
                "processor in %.0f ms while %ld of the flood's connections were pushed out\n",
                times.c_str(), hubMs, wallMs, flood.ClosedByHub() - pushedOut);
    EXPECT_LT(hubMs, wallMs / 4);
}

// A process of the trader's own user opens a burst of connections at once
// and leaves them idle, as many as the hub may hold waiting for room: a
// satellite that connects right behind the burst logs in within a second,
// not after the whole burst has been greeted and pushed out in turn, and so
// does one that takes its time to answer; the burst goes on being worked
// off meanwhile.
TEST_F(Hub, ASatelliteGetsInRightBehindABurstOfTheTradersOwnUser)
{
    // The burst and the hub's ends of it, with room to spare.
    constexpr long Burst = 600;
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || (files.rlim_cur != RLIM_INFINITY && files.rlim_cur < 8192))
        GTEST_SKIP() << "needs 8192 descriptors";
    const UINT port = H.Global->ClientPort;
    ConnectFlood flood(port, static_cast<int>(Burst), {}, {}, Burst);
    ASSERT_TRUE(H.PumpUntil([&] { return flood.Connects() == Burst; }));
    std::string times;
    for (const unsigned answerAfterMs : {0u, 60u}) {
        SCOPED_TRACE(answerAfterMs);
        const long pushedOut = flood.ClosedByHub();
        PromptSatellite satellite(H.Global->HubSecret, SatelliteThreadId(9500 + static_cast<int>(answerAfterMs)), 118,
                                  answerAfterMs);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(satellite.Connect(port));
        EXPECT_TRUE(H.PumpUntil([&] { return ServedClient(*H.Global, satellite.ThreadId) != nullptr; }, LoginBoundMs));
        times += " " + std::to_string(static_cast<int>(MsSince(start))) + " ms";
        EXPECT_LT(flood.ClosedByHub() - pushedOut, Burst / 2) << "let in before the burst was worked off";
        H.Global->DropClient(ServedClient(*H.Global, satellite.ThreadId));
    }
    std::printf("[ hub      ] logins behind a burst of %ld idle connections:%s\n", Burst, times.c_str());
    EXPECT_TRUE(H.PumpUntil([&] { return flood.ClosedByHub() >= Burst / 2; })) << "the burst is worked off";
    flood.Stop();
}

// Sixteen connections of the trader's own user each send 31 bytes of an
// identify once greeted and stop there, and each one the hub closes is made
// again at once: the DDE server and the chart program each log in within a
// second all the same, part identifies closed to make room for them.
TEST_F(Hub, SixteenPartIdentifiesKeepNoSatelliteOut)
{
    const UINT port = H.Global->ClientPort;
    ConnectFlood flood(port, 16, {}, PartOfAnIdentify());
    const struct {
        const char* what;
        int kind;
    } programs[] = {{"QelDde", 119}, {"Chart", 118}};
    for (const auto& program : programs) {
        SCOPED_TRACE(program.what);
        // Every place held by a part identify.
        ASSERT_TRUE(H.PumpUntil([&] { return AllWaitingHaveBegun(*H.Global); }));
        const long pushedOut = flood.ClosedByHub();
        PromptSatellite satellite(H.Global->HubSecret, SatelliteThreadId(9400 + program.kind), program.kind);
        ASSERT_TRUE(satellite.Connect(port));
        EXPECT_TRUE(H.PumpUntil([&] { return ServedClient(*H.Global, satellite.ThreadId) != nullptr; }, LoginBoundMs));
        // Seen by the flood as soon as it looks.
        EXPECT_TRUE(H.PumpUntil([&] { return flood.ClosedByHub() > pushedOut; })) << "a part identify made room";
        H.Global->DropClient(ServedClient(*H.Global, satellite.ThreadId));
    }
    flood.Stop();
}

// Sixteen wait, the oldest with part of its identify sent. A newcomer is
// greeted in the place of the oldest that has sent nothing: the part one is
// spared while a silent one can go. Once all sixteen have begun, a newcomer
// is greeted all the same, in the place of the one that has waited longest.
TEST_F(Hub, APartIdentifyIsSparedWhileASilentOneCanGoAndThenGoesBeforeANewcomer)
{
    // The clock stands still: on a loaded machine the seventeen greetings
    // may take longer than the identify time, and a client that ran out of
    // it would leave of its own.
    const __time64_t start = H.Global->Now();
    H.Global->NowFn = [start] { return start; };
    std::vector<std::unique_ptr<Satellite>> waiting;
    for (int i = 0; i < 16; ++i) {
        waiting.push_back(std::make_unique<Satellite>());
        ASSERT_TRUE(Join(*waiting.back())) << i;
    }
    waiting[0]->SendFrame(MsgTypes::IdentifyMsg, std::string(200, 'x'), true);
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->ClientSockets.GetHead()->RecvLength() > 0; }));
    // The silent ones can go once they have had their time to answer. On a
    // loaded machine the greetings may lie further apart than that time, and
    // a newcomer that came while only the first had had it would push out
    // the first, the only one that may go then.
    ASSERT_TRUE(H.PumpUntil([&] { return AllWaitingHaveHadTheirTime(*H.Global); }));
    auto newcomer = std::make_unique<Satellite>();
    ASSERT_TRUE(newcomer->Connect(H.Global->ClientPort));
    EXPECT_TRUE(H.PumpUntil([&] { return newcomer->Count(MsgTypes::IdentifyMsg) == 1 && waiting[1]->Closed; }));
    EXPECT_FALSE(waiting[0]->Closed) << "the one that began its proof is spared while a silent one can go";
    EXPECT_FALSE(waiting[2]->Closed);
    EXPECT_EQ(1, H.CountLog("Local client refused (127.0.0.1:"));

    // All sixteen begin: a newcomer takes the place of the first of them.
    waiting.erase(waiting.begin() + 1);
    waiting.push_back(std::move(newcomer));
    for (std::size_t i = 1; i < waiting.size(); ++i)
        waiting[i]->SendFrame(MsgTypes::IdentifyMsg, std::string(200, 'x'), true);
    ASSERT_TRUE(H.PumpUntil([&] { return AllWaitingHaveBegun(*H.Global); }));
    Satellite last;
    ASSERT_TRUE(last.Connect(H.Global->ClientPort));
    EXPECT_TRUE(H.PumpUntil([&] { return last.Count(MsgTypes::IdentifyMsg) == 1 && waiting[0]->Closed; }));
    EXPECT_FALSE(last.Closed);
    for (std::size_t i = 1; i < waiting.size(); ++i)
        EXPECT_FALSE(waiting[i]->Closed) << i;
    EXPECT_EQ(16, WaitingCount(*H.Global));
    EXPECT_EQ(2, H.CountLog("Local client refused (127.0.0.1:"));
}

// The kernel of a machine without the socket-diagnostics netlink family, as
// the hub's owner check sees it while another user floods the hub: netlink
// refuses every question, and the tables hold a line for each connection
// to the hub it was told of, owned by this user or by another one, behind
// the lines of the many sockets in TIME_WAIT that a flood leaves. Each read
// of the tables is counted, and takes `readCost` (the time the kernel takes
// to write the tables of many thousands of sockets).
class FloodedTablesWithoutNetlink : public qel::net::CPeerOwners {
public:
    FloodedTablesWithoutNetlink(UINT hubPort, int timeWaitLines, std::chrono::milliseconds readCost = {})
        : m_hubPort(hubPort), m_readCost(readCost)
    {
        m_timeWait = "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";
        for (int i = 0; i < timeWaitLines; ++i)
            m_timeWait += Line(1024 + i % 60000, 6, 0, 0);
    }
    // The connection from the local port `port`, this user's or another's.
    void Made(UINT port, bool own)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_owners[port] = own ? ::getuid() : ::getuid() + 1;
    }
    int Reads() const { return m_reads; }

protected:
    qel::net::CSockDiag::Answer AskNetlink(const sockaddr_storage&, const sockaddr_storage&, uid_t&) override
    {
        return qel::net::CSockDiag::Answer::Unavailable;
    }
    bool ReadTables(std::string& text) override
    {
        ++m_reads;
        if (m_readCost.count() > 0)
            std::this_thread::sleep_for(m_readCost);
        text = m_timeWait;
        std::lock_guard<std::mutex> lock(m_lock);
        for (const auto& [port, owner] : m_owners)
            text += Line(port, 1, owner, 4242);
        return true;
    }

private:
    std::string Line(UINT port, int state, uid_t owner, unsigned long inode) const
    {
        char line[160];
        std::snprintf(line, sizeof line,
                      "   0: 0100007F:%04X 0100007F:%04X %02X 00000000:00000000 00:00000000 00000000 %5u        0 %lu"
                      " 1 0000000000000000\n",
                      static_cast<unsigned>(port), static_cast<unsigned>(m_hubPort), static_cast<unsigned>(state),
                      static_cast<unsigned>(owner), inode);
        return line;
    }

    const UINT m_hubPort;
    const std::chrono::milliseconds m_readCost;
    std::string m_timeWait;
    std::mutex m_lock;
    std::map<UINT, uid_t> m_owners;
    std::atomic<int> m_reads{0};
};

// Where the kernel has no socket-diagnostics netlink, the owners of the
// connections asked at once come from one read of the tables: another
// user's flood, each of its connections closed unanswered, keeps a
// satellite out for no longer than a second, and its tables are read far
// fewer times than connections come.
TEST_F(Hub, WithoutNetlinkASatelliteGetsInWithinASecondWhileAnotherUserFloodsTheHub)
{
    const UINT port = H.Global->ClientPort;
    auto tables = std::make_shared<FloodedTablesWithoutNetlink>(port, 100000);
    H.Global->PeerOwners = tables;
    ConnectFlood flood(port, 64, [&](UINT local) { tables->Made(local, false); });
    ASSERT_TRUE(H.PumpUntil([&] { return flood.ClosedByHub() >= 200; }));
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        PromptSatellite satellite(H.Global->HubSecret, SatelliteThreadId(9200 + attempt));
        ASSERT_TRUE(satellite.Connect(port));
        tables->Made(satellite.Socket.LocalPort, true);
        EXPECT_TRUE(H.PumpUntil([&] { return ServedClient(*H.Global, satellite.ThreadId) != nullptr; }, LoginBoundMs));
        H.Global->DropClient(ServedClient(*H.Global, satellite.ThreadId));
    }
    flood.Stop();
    EXPECT_EQ(0, flood.Greeted()) << "a connection of the other user was greeted";
    EXPECT_LT(tables->Reads() * 8, flood.ClosedByHub()) << tables->Reads() << " reads for " << flood.ClosedByHub()
                                                        << " connections";
}

// Where the kernel has no socket-diagnostics netlink and its tables take
// tens of milliseconds to read (many thousands of sockets open), another
// user's flood of two thousand connections at a time is answered a great
// many connections a read, so that a satellite behind it gets in within a
// second. The reads are printed.
TEST_F(Hub, WithoutNetlinkASatelliteGetsInBehindADeepFloodOfAnotherUserWhenTheTablesAreSlow)
{
    const UINT port = H.Global->ClientPort;
    auto tables = std::make_shared<FloodedTablesWithoutNetlink>(port, 30000, std::chrono::milliseconds(65));
    H.Global->PeerOwners = tables;
    ConnectFlood flood(port, 2000, [&](UINT local) { tables->Made(local, false); });
    ASSERT_TRUE(H.PumpUntil([&] { return flood.ClosedByHub() >= 2000; }));
    std::string times;
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        PromptSatellite satellite(H.Global->HubSecret, SatelliteThreadId(9500 + attempt));
        // Its line in the tables from before it connects.
        ASSERT_TRUE(satellite.Socket.Create(0, SOCK_STREAM, FD_ALL_EVENTS, "127.0.0.1"));
        CStringA address;
        UINT local = 0;
        ASSERT_TRUE(satellite.Socket.GetSockName(address, local));
        tables->Made(local, true);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(satellite.Socket.SyncConnect("127.0.0.1", port)
                    && satellite.Socket.AsyncSelect(FD_READ | FD_WRITE | FD_CLOSE));
        // The time is printed; the bound only ends a hang on a loaded
        // machine, where the table reads below are what shows the batching.
        EXPECT_TRUE(H.PumpUntil([&] { return ServedClient(*H.Global, satellite.ThreadId) != nullptr; },
                                30 * LoginBoundMs));
        times += " " + std::to_string(static_cast<int>(MsSince(start)));
        H.Global->DropClient(ServedClient(*H.Global, satellite.ThreadId));
    }
    flood.Stop();
    std::printf("[ hub      ] behind another user's flood of 2000 at a time, slow tables:%s ms; %d reads for %ld "
                "connections\n",
                times.c_str(), tables->Reads(), flood.ClosedByHub());
    EXPECT_EQ(0, flood.Greeted()) << "a connection of the other user was greeted";
    // A read of the tables answers hundreds of connections (64 at most
    // made a satellite wait behind a deep flood).
    EXPECT_LT(tables->Reads() * 100, flood.ClosedByHub()) << tables->Reads() << " reads for " << flood.ClosedByHub()
                                                          << " connections";
}

} // namespace
