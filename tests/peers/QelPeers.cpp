/*
 * Runs a set of in-process directory, connect and quote servers on loopback, driven by one event
 * loop that is either a thread of their own or the caller's. Test code changes a server's script
 * and reads its records under that server's mutex, while work on connections and the market is
 * posted to the loop. Start makes the certificates, loads the market data and then opens the
 * servers; Stop undoes this on the same loop. Each market step publishes its output to the connect
 * servers and then tells the quote servers which symbols moved. The last part writes settings
 * files and endpoint lines that point a client at these servers.
 */
#include "peers/QelPeers.h"

#include "peers/PeerCa.h"
#include "peers/PeerMarket.h"
#include "peers/PeerServers.h"

#include "Platform/Core/EventLoop.h"
#include "Platform/Core/String.h"
#include "Platform/Core/TextEncoding.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <future>
#include <map>
#include <stdexcept>
#include <thread>

// ---------------------------------------------------------------------------
// CPeerServer: the thread-safe half

CPeerServer::CPeerServer(CQelPeers& hub, PeerKind kind, std::string name, std::string region)
    : m_hub(hub), m_kind(kind), m_name(std::move(name)), m_region(std::move(region))
{
}

CPeerServer::~CPeerServer() = default;

// Falls back to the plain port when TLS is asked for but the TLS port is 0, so a server without
// TLS still gives a usable address.
std::string CPeerServer::Endpoint(bool tls) const
{
    return "127.0.0.1:" + std::to_string(tls && m_tlsPort ? m_tlsPort : m_plainPort);
}

// The change runs under the mutex and before the return, which is why callers may capture their
// arguments by reference and move from them. It must not call another locking method of this
// server: the mutex is not recursive.
void CPeerServer::Edit(const std::function<void(Script&)>& change)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    change(m_script);
}

// Sets the flag, the reasons and the text in one edit, so that no reader holding the mutex sees a
// rejection with half of its details.
void CPeerServer::RejectNextLogin(std::vector<int> rejectReasons, std::string text)
{
    Edit([&](Script& s) {
        s.reject = true;
        s.rejectReasons = std::move(rejectReasons);
        s.rejectText = std::move(text);
    });
}

// The flag is kept apart from the reason, so a demand with an empty reason still counts as one.
void CPeerServer::DemandPasswordChange(std::string reason)
{
    Edit([&](Script& s) {
        s.demand = true;
        s.demandChange = std::move(reason);
    });
}

void CPeerServer::RedirectNextLogin(std::string host, unsigned port)
{
    Edit([&](Script& s) {
        s.redirectHost = std::move(host);
        s.redirectPort = port;
    });
}

// Takes back what the three login methods above have set. Silence, delays, certificate choices and
// the reply hook stay as they are.
void CPeerServer::ForgetNextLogin()
{
    Edit([](Script& s) {
        s.reject = false;
        s.rejectReasons.clear();
        s.rejectText.clear();
        s.demand = false;
        s.demandChange.clear();
        s.redirectHost.clear();
        s.redirectPort = 0;
    });
}

void CPeerServer::SetSilent(bool silent)
{
    Edit([&](Script& s) { s.silent = silent; });
}

void CPeerServer::SetWithholdCharts(bool withhold)
{
    Edit([&](Script& s) { s.withholdCharts = withhold; });
}

void CPeerServer::SetRejectLogLists(bool reject)
{
    Edit([&](Script& s) { s.rejectLogLists = reject; });
}

void CPeerServer::SetReplyDelayMs(int ms)
{
    Edit([&](Script& s) { s.delayMs = ms; });
}

void CPeerServer::DropAfterFrames(int count)
{
    Edit([&](Script& s) { s.dropAfter = count; });
}

void CPeerServer::SetRefuseTls(bool refuse)
{
    Edit([&](Script& s) { s.refuseTls = refuse; });
}

void CPeerServer::SetUntrustedCertificate(bool untrusted)
{
    Edit([&](Script& s) { s.untrusted = untrusted; });
}

void CPeerServer::SetPingTime(int ms)
{
    Edit([&](Script& s) { s.pingTime = ms; });
}

int CPeerServer::PingTime() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_script.pingTime;
}

void CPeerServer::SetLoginReplyHook(std::function<void(CLoginMsg&)> hook)
{
    Edit([&](Script& s) { s.replyHook = std::move(hook); });
}

void CPeerServer::SetServerList(std::vector<CPeerListEntry> entries)
{
    Edit([&](Script& s) { s.serverList = std::move(entries); });
}

// Posted, so it returns before the logout is sent, and nothing happens when the peers are not
// running. The reasons move into the action because the caller's vector may be gone by the time it
// runs.
void CPeerServer::SendLogout(std::vector<int> reasons)
{
    m_hub.Post([this, reasons = std::move(reasons)] { LoopSendLogout(reasons); });
}

void CPeerServer::DropConnections()
{
    m_hub.Post([this] { LoopDropConnections(); });
}

void CPeerServer::SendRedirect(std::string host, unsigned port)
{
    m_hub.Post([this, host = std::move(host), port] { LoopSendRedirect(host, port); });
}

// Waits until the loop has made the change, so a caller can rely on the port's state afterwards.
// With a thread of their own the wait has no time limit, so it must not be called on that thread,
// which would wait for itself. On the caller's loop it gives up after five seconds.
void CPeerServer::SetListening(bool listening)
{
    if (!m_hub.IsRunning())
        return;
    // Shared with the action: an action dropped at the peers' end breaks the
    // promise, which ends the wait.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    m_hub.Post([this, listening, done] {
        LoopSetListening(listening);
        done->set_value();
    });
    // On the caller's loop a plain wait would never end, since the posted action needs that same
    // loop to run; WaitFor turns the loop meanwhile.
    if (m_hub.Options().OwnThread)
        finished.wait();
    else
        m_hub.WaitFor([&] { return finished.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 5000);
}

// Returns a copy, since the loop may go on adding frames once the mutex is released. The copy does
// not grow, so poll by calling again.
std::vector<CPeerFrame> CPeerServer::Frames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frames;
}

std::vector<CPeerFrame> CPeerServer::SentFrames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sent;
}

std::vector<CPeerFrame> CPeerServer::FramesOfType(int type) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<CPeerFrame> found;
    for (const CPeerFrame& f : m_frames)
        if (f.Type == type)
            found.push_back(f);
    return found;
}

// Adds the comparison as 0 or 1, which counts matches without copying frames as FramesOfType does.
int CPeerServer::CountFrames(int type) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int count = 0;
    for (const CPeerFrame& f : m_frames)
        count += f.Type == type;
    return count;
}

std::vector<CPeerEvent> CPeerServer::Events() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
}

int CPeerServer::CountEvents(const std::string& what) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int count = 0;
    for (const CPeerEvent& e : m_events)
        count += e.What == what;
    return count;
}

int CPeerServer::ConnectionCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_connections;
}

int CPeerServer::LoggedInCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loggedIn;
}

// Empties the records but leaves the connection and login counts, which describe the present state
// and not the history.
void CPeerServer::ClearRecords()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_frames.clear();
    m_sent.clear();
    m_events.clear();
}

// ---------------------------------------------------------------------------
// CQelPeers

struct CQelPeers::Impl {
    std::unique_ptr<CPeerCa> ca;
    // Owns the servers, in the order they were built. The three lists below hold plain pointers
    // into it by kind and must be cleared whenever it is.
    std::vector<std::unique_ptr<CPeerServerBase>> servers;
    std::vector<CPeerServer*> directories;
    std::vector<CPeerServer*> connects;
    std::vector<CPeerServer*> quotes;
    CMarketData data;
    std::unique_ptr<CPeerMarket> market;
    // 0 means that no timer runs, which lets the teardown be repeated without harm.
    qel::EventLoop::TimerId stepTimer = 0;

    std::thread thread;
    qel::PollEventLoop* loop = nullptr;
    // An eventfd that wakes the loop after a post; -1 while the peers have no thread of their own.
    int wakeFd = -1;
    // Guards the queue of posted actions, which any thread may fill and the peers' thread empties.
    std::mutex postMutex;
    std::deque<std::function<void()>> posted;
    std::vector<qel::EventLoop::TimerId> deferred; // caller-loop mode

    // Swaps the queue out so the actions run without the mutex. An action may therefore post again
    // without a deadlock; what it posts lands in the emptied queue and waits for the next wake.
    void RunPosted()
    {
        std::deque<std::function<void()>> now;
        {
            std::lock_guard<std::mutex> lock(postMutex);
            now.swap(posted);
        }
        for (auto& action : now)
            action();
    }
};

CQelPeers::CQelPeers(CPeerOptions options)
    : m_options(std::move(options)), m_impl(std::make_unique<Impl>()), m_station(m_options.Station)
{
}

CQelPeers::~CQelPeers()
{
    Stop();
}

// Call it between a successful Start and Stop only, since the pointer is null otherwise. The two
// file getters below accept any time and give an empty name then.
const CPeerCa& CQelPeers::Ca() const
{
    // Made when the peers start.
    return *m_impl->ca;
}

const std::string& CQelPeers::CaFile() const
{
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none;
    return m_impl->ca ? m_impl->ca->CaFile() : none;
}

const std::string& CQelPeers::UntrustedCaFile() const
{
    static const std::string none;
    return m_impl->ca ? m_impl->ca->UntrustedCaFile() : none;
}

// Takes the time from the options' clock when there is one, so a test can fix the time that the
// market and its data see.
std::time_t CQelPeers::Now() const
{
    return m_options.Clock ? m_options.Clock() : std::time(nullptr);
}

// The station has a mutex of its own and is handed out as a copy, so a later SetStation does not
// change what a caller already holds.
CPeerStation CQelPeers::Station() const
{
    std::lock_guard<std::mutex> lock(m_stationMutex);
    return m_station;
}

void CQelPeers::SetStation(const CPeerStation& station)
{
    std::lock_guard<std::mutex> lock(m_stationMutex);
    m_station = station;
}

int CQelPeers::DirectoryCount() const
{
    return static_cast<int>(m_impl->directories.size());
}

int CQelPeers::ConnectCount() const
{
    return static_cast<int>(m_impl->connects.size());
}

// Indexes start at 0 and an index out of range gives null, so callers can probe for a server.
// ConnectServer follows the same rule.
CPeerServer* CQelPeers::Directory(int index) const
{
    return index >= 0 && index < DirectoryCount() ? m_impl->directories[static_cast<std::size_t>(index)] : nullptr;
}

CPeerServer* CQelPeers::ConnectServer(int index) const
{
    return index >= 0 && index < ConnectCount() ? m_impl->connects[static_cast<std::size_t>(index)] : nullptr;
}

// Gives the first server whose region matches exactly, or null when there is none.
CPeerServer* CQelPeers::QuoteServer(const std::string& region) const
{
    for (CPeerServer* server : m_impl->quotes)
        if (server->Region() == region)
            return server;
    return nullptr;
}

std::vector<CPeerServer*> CQelPeers::Servers() const
{
    std::vector<CPeerServer*> all;
    for (const auto& server : m_impl->servers)
        all.push_back(server.get());
    return all;
}

namespace {

std::string NoPorts(const std::string& server)
{
    return "no listening ports for " + server + " (the TLS port must be of 19050 or more: see "
           "/proc/sys/net/ipv4/ip_local_port_range)";
}

} // namespace

// Returns true at once when the peers already run. Otherwise it blocks until the servers listen or
// one step has failed; on failure it closes what was opened, fills the error if one was passed,
// and leaves the peers stopped so that Start can be tried again.
bool CQelPeers::Start(std::string* error)
{
    if (m_running)
        return true;
    const auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    // Comes before the servers are built because each one is given a reference to it.
    try {
        m_impl->ca = std::make_unique<CPeerCa>();
    } catch (const std::exception& e) {
        return fail(e.what());
    }

    // Builds and opens the servers on the calling thread's loop.
    auto build = [this]() -> std::string {
        Impl& impl = *m_impl;
        // The lambda returns the reason for a failure, and an empty string for success.
        std::string bad;
        // Relative expiries are read against the peers' clock.
        if (!m_options.MarketFile.empty()) {
            if (!impl.data.Load(m_options.MarketFile, &bad, Now()))
                return bad;
        } else {
            try {
                // With a clock set, the demo data is made for that clock's time; without one the
                // default data serves.
                impl.data = m_options.Clock ? CMarketData::Demo(Now()) : CMarketData::Default();
            } catch (const std::exception& e) {
                return e.what();
            }
        }
        // A seed of 0 in the options means the seed of the market data. The market is made before
        // the servers open, so it exists by the time a connection can ask for it.
        impl.market = std::make_unique<CPeerMarket>(impl.data, m_options.Seed ? m_options.Seed : impl.data.Seed,
                                                    [this] { return Now(); });
        // A step time of 0 or less starts no timer, and the market then moves through StepMarket
        // alone. The timer keeps ticking while the market is held and skips its step; StepMarket
        // does not look at the hold.
        if (m_options.MarketStepMs > 0)
            impl.stepTimer = qel::CurrentEventLoop().StartTimer(static_cast<unsigned>(m_options.MarketStepMs), true,
                                                                [this] {
                                                                    if (!m_marketHeld)
                                                                        LoopStep();
                                                                });
        for (int i = 0; i < m_options.DirectoryCount; ++i) {
            auto server = std::make_unique<CDirectoryPeer>(*this, *impl.ca, PeerKind::Directory,
                                                           "CSD" + std::to_string(i + 1), std::string());
            // On failure this server is not in the lists yet and goes with its pointer, while
            // those opened earlier are closed by the teardown.
            if (!server->Listen(true))
                return NoPorts(server->Name());
            impl.directories.push_back(server.get());
            impl.servers.push_back(std::move(server));
        }
        for (int i = 0; i < m_options.ConnectCount; ++i) {
            auto server = std::make_unique<CConnectPeer>(*this, *impl.ca, PeerKind::Connect,
                                                         "CS" + std::to_string(i + 1), std::string());
            if (!server->Listen(true))
                return NoPorts(server->Name());
            // Gives each connect server its own ping time: the first has 10 ms, the second 12 and
            // the third 14.
            server->SetPingTime(10 + 2 * i);
            impl.connects.push_back(server.get());
            impl.servers.push_back(std::move(server));
        }
        for (const std::string& region : m_options.Regions) {
            auto server = std::make_unique<CQuotePeer>(*this, *impl.ca, "QCS-" + region, region);
            if (!server->Listen(false))
                return NoPorts(server->Name());
            // Round trips of servers near and far, as the connections dialog shows them.
            const std::map<std::string, int> pings = {{"NA", 12}, {"LA", 48}, {"ASIA", 175}, {"EUROPE", 86}, {"OPT", 14}};
            const auto ping = pings.find(region);
            // A region missing from the table gets 30 ms.
            server->SetPingTime(ping != pings.end() ? ping->second : 30);
            impl.quotes.push_back(server.get());
            impl.servers.push_back(std::move(server));
        }
        return {};
    };
    // Must run on the thread that ran the build, because the timer belongs to that thread's loop.
    // The servers close their connections before they are destroyed.
    auto teardown = [this] {
        Impl& impl = *m_impl;
        if (impl.stepTimer)
            qel::CurrentEventLoop().StopTimer(impl.stepTimer);
        impl.stepTimer = 0;
        for (auto& server : impl.servers)
            server->CloseAll();
        impl.servers.clear();
        impl.directories.clear();
        impl.connects.clear();
        impl.quotes.clear();
    };

    std::string problem;
    if (m_options.OwnThread) {
        std::promise<std::string> ready;
        std::future<std::string> result = ready.get_future();
        m_impl->thread = std::thread([this, build, teardown, &ready] {
            Impl& impl = *m_impl;
            impl.loop = &qel::PollEventLoop::ForThisThread();
            impl.wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
            if (impl.wakeFd < 0) {
                ready.set_value("no event descriptor");
                return;
            }
            // The descriptor does not block, so the read loop ends once the counter is drained.
            // Draining comes before the actions: a post made while they run then raises the
            // counter again and is not lost.
            impl.loop->Watch(impl.wakeFd, qel::IoRead, [&impl](unsigned) {
                std::uint64_t count = 0;
                while (::read(impl.wakeFd, &count, sizeof count) > 0) {
                }
                impl.RunPosted();
            });
            const std::string built = build();
            const bool ok = built.empty();
            // Cleans up before the result is handed over, so the caller learns of the failure when
            // the ports are already closed.
            if (!ok)
                teardown();
            ready.set_value(built);
            if (ok)
                impl.loop->Run();
            // Follows the end of the loop, and also a failed build, where it finds empty lists and
            // a timer of 0 and does nothing.
            teardown();
            impl.loop->Unwatch(impl.wakeFd);
            ::close(impl.wakeFd);
            impl.wakeFd = -1;
            // Actions posted too late would run against servers that are gone.
            std::lock_guard<std::mutex> lock(impl.postMutex);
            // Destroying the actions also breaks the promises they hold, which releases callers
            // still waiting on them.
            impl.posted.clear();
        });
        // Waits for the build on the other thread. After a failure that thread ends by itself, so
        // the join does not need a Quit.
        problem = result.get();
        if (!problem.empty()) {
            m_impl->thread.join();
            m_impl->ca.reset();
            return fail(problem);
        }
    } else {
        problem = build();
        if (!problem.empty()) {
            teardown();
            m_impl->ca.reset();
            return fail(problem);
        }
    }
    m_running = true;
    return true;
}

// Does nothing when the peers are not running, so the destructor can call it after an explicit
// Stop. With the caller's loop it must be called on the thread that called Start, whose loop holds
// the timers.
void CQelPeers::Stop()
{
    if (!m_running)
        return;
    Impl& impl = *m_impl;
    if (m_options.OwnThread) {
        // The loop is told to quit from inside, behind the actions already queued. m_running must
        // still be true here, as Post would otherwise drop the action and the join would wait for
        // ever.
        Post([&impl] { impl.loop->Quit(); });
        if (impl.thread.joinable())
            impl.thread.join();
    } else {
        qel::EventLoop& loop = qel::CurrentEventLoop();
        // Cancels posted actions that have not run yet, since they refer to servers about to be
        // destroyed.
        for (auto id : impl.deferred)
            loop.StopTimer(id);
        impl.deferred.clear();
        if (impl.stepTimer)
            loop.StopTimer(impl.stepTimer);
        impl.stepTimer = 0;
        for (auto& server : impl.servers)
            server->CloseAll();
        impl.servers.clear();
        impl.directories.clear();
        impl.connects.clear();
        impl.quotes.clear();
    }
    m_running = false;
    impl.ca.reset();
}

// Hands an action to the loop and returns without waiting for it. The action is dropped silently
// when the peers are not running, so callers that wait check this first.
void CQelPeers::Post(std::function<void()> action)
{
    Impl& impl = *m_impl;
    if (!m_running)
        return;
    if (!m_options.OwnThread) {
        // Deferred to the caller's loop, never run inside the caller's call.
        auto id = std::make_shared<qel::EventLoop::TimerId>(0);
        *id = qel::CurrentEventLoop().StartTimer(0, false, [&impl, id, action = std::move(action)] {
            // The id is shared because StartTimer returns it only after this lambda is made.
            // Removing it leaves in the list just the timers still pending, the ones Stop has to
            // cancel.
            std::erase(impl.deferred, *id);
            action();
        });
        impl.deferred.push_back(*id);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(impl.postMutex);
        impl.posted.push_back(std::move(action));
    }
    // The wake follows the push, so the woken loop finds the action in the queue.
    if (impl.wakeFd >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t r = ::write(impl.wakeFd, &one, sizeof one);
    }
}

// Runs on the loop. Connect servers get the step's output first, then the quote servers hear which
// symbols moved.
void CQelPeers::LoopStep()
{
    Impl& impl = *m_impl;
    std::vector<std::string> moved;
    const std::vector<CMarketOut> out = impl.market->Step(&moved);
    Publish(out);
    for (CPeerServer* server : impl.quotes)
        static_cast<CQuotePeer*>(server)->OnMarketMoved(moved);
}

// Posts the steps as one action, so no other action comes between them, and waits up to 30
// seconds. The promise is shared because the action may still finish after the wait has given up.
void CQelPeers::StepMarket(int steps)
{
    if (!m_running || steps <= 0)
        return;
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    Post([this, steps, done] {
        for (int i = 0; i < steps; ++i)
            LoopStep();
        done->set_value();
    });
    WaitFor([&] { return finished.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30000);
}

void CQelPeers::SetRisk(const CMarketRisk& risk)
{
    if (!m_running)
        return;
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    Post([this, risk, done] {
        // Changed on the loop, so the new risk takes effect between market steps and not in the
        // middle of one.
        m_impl->data.SetRisk(risk);
        done->set_value();
    });
    WaitFor([&] { return finished.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30000);
}

// Copies the quote on the loop, where the walk moves, so the fields belong to one step. An unknown
// symbol or a timeout gives false and leaves the caller's quote untouched.
bool CQelPeers::WalkQuote(const std::string& sym, CWalkQuote& quote)
{
    if (!m_running)
        return false;
    // The copy lives with the answer, for a loop that answers after a wait
    // gave up.
    struct Answer {
        std::promise<bool> Found;
        CWalkQuote Quote;
    };
    auto answer = std::make_shared<Answer>();
    std::future<bool> found = answer->Found.get_future();
    Post([this, sym, answer] {
        const CWalkQuote* q = m_impl->market->Walk().Find(sym);
        if (q != nullptr)
            answer->Quote = *q;
        answer->Found.set_value(q != nullptr);
    });
    // The order of the two tests matters: after a timeout the future is not ready, and calling get
    // would block.
    if (!WaitFor([&] { return found.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30000)
        || !found.get())
        return false;
    quote = answer->Quote;
    return true;
}

// Needs a market built by Start, as the pointer is null before that.
CPeerMarket& CQelPeers::Market() const
{
    return *m_impl->market;
}

std::vector<std::string> CQelPeers::Accounts() const
{
    std::vector<std::string> accounts;
    for (const CMarketAccount& a : m_impl->data.Accounts)
        accounts.push_back(a.Acct);
    return accounts;
}

// Collects the order frames server by server, so the list is not sorted by time across servers. A
// limit of 0 keeps them all; with five orders and a limit of 2, the first three are removed.
std::vector<CPeerFrame> CQelPeers::ReceivedOrders(std::size_t last) const
{
    std::vector<CPeerFrame> orders;
    for (CPeerServer* server : m_impl->connects)
        for (CPeerFrame& frame : server->FramesOfType(MsgTypes::OrderMsg))
            orders.push_back(std::move(frame));
    if (last > 0 && orders.size() > last)
        orders.erase(orders.begin(), orders.end() - static_cast<std::ptrdiff_t>(last));
    return orders;
}

void CQelPeers::Publish(const std::vector<CMarketOut>& out)
{
    if (out.empty())
        return;
    for (CPeerServer* server : m_impl->connects)
        static_cast<CConnectPeer*>(server)->Deliver(out);
}

// Returns whether the condition was met in time. On the caller's loop it runs that loop meanwhile,
// which lets posted work proceed; otherwise it sleeps 5 ms between checks, and the condition runs
// on the calling thread while the peers work on theirs.
bool CQelPeers::WaitFor(const std::function<bool()>& done, int timeoutMs) const
{
    if (!m_options.OwnThread)
        return qel::PollEventLoop::ForThisThread().RunUntil(done, timeoutMs);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        // Asks once more at the deadline, so a condition met during the last sleep still counts.
        if (std::chrono::steady_clock::now() >= until)
            return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

namespace {

// `text` as UTF-16 with its mark into `path`, through a temporary file.
bool WriteUtf16File(const std::string& path, const CString& text, std::string* error)
{
    using qel::detail::TextEncoding;
    std::string bytes(qel::detail::ByteOrderMark(TextEncoding::Utf16Le));
    bytes += qel::detail::EncodeText(TextEncoding::Utf16Le, text);
    const std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f != nullptr;
    if (f) {
        ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        // The file is closed even after a short write, and a failed close counts as an error
        // because buffered bytes may be written only then.
        ok = std::fclose(f) == 0 && ok;
    }
    // The rename puts the finished file in place in one step, so a reader sees either the old
    // content or the whole new one.
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(temp.c_str());
        if (error)
            *error = "cannot write " + path;
    }
    return ok;
}

} // namespace

// Writes one line per directory server, the address and the chosen port, in the order the servers
// were built. Call it while the peers run, since the list is empty otherwise.
bool CQelPeers::WriteDirectoryFile(const std::string& folder, bool tlsPorts, std::string* error) const
{
    CString text;
    for (CPeerServer* server : m_impl->directories) {
        CString line;
        line.Format(L"127.0.0.1,%u\r\n", tlsPorts ? server->TlsPort() : server->PlainPort());
        text += line;
    }
    return WriteUtf16File(folder + "/$QelScsd.dat", text, error);
}

bool CQelPeers::WriteDeskDefaults(const std::string& folder, std::string* error) const
{
    // The records in the program's own text form: the marker line, then the
    // default ("*") record of each instrument with a blank account and DAY.
    CString dests = L"*SelectDests\n";
    for (const wchar_t instrument : {L'E', L'F', L'O', L'X'}) {
        CString line;
        line.Format(L"1=*~3= ~4=DAY~2=%c~10=0.000000~12=0.000000~13=0.000000~5=0~6=-1~8=0~14=0~15=0~16=1~\n",
                    instrument);
        dests += line;
    }
    // Each listing exchange to the demo destination of that exchange (Nasdaq's
    // Q to NSDQ); OTC symbols (T) as the settings' own defaults: no
    // destination, covers at ARCA.
    CString exchanges;
    const struct {
        const wchar_t *exchange, *dest, *cover;
    } rows[] = {{L"A", L"NYSE", L"NYSE"}, {L"N", L"NYSE", L"NYSE"}, {L"P", L"ARCA", L"ARCA"},
                {L"Q", L"NSDQ", L"NSDQ"}, {L"T", L"", L"ARCA"}};
    for (const auto& row : rows) {
        CString line = CString(L"1=") + row.exchange + L"~";
        // A row without a destination leaves field 3 out altogether: Q gives
        // "1=Q~3=NSDQ~4=NSDQ~2=E~", while T gives "1=T~4=ARCA~2=E~".
        if (*row.dest)
            line += CString(L"3=") + row.dest + L"~";
        line += CString(L"4=") + row.cover + L"~2=E~\n";
        exchanges += line;
    }
    // If the first file fails, the second is not tried, and the error names the first.
    return WriteUtf16File(folder + "/$QelDestInfo.dat", dests, error)
           && WriteUtf16File(folder + "/$QelListExchInfo.dat", exchanges, error);
}

std::vector<std::string> CQelPeers::DescribeLines() const
{
    std::vector<std::string> lines;
    lines.push_back("CA_FILE=" + CaFile());
    lines.push_back("UNTRUSTED_CA_FILE=" + UntrustedCaFile());
    for (CPeerServer* server : Servers()) {
        // The unmarked name stands for a different port by kind: TLS for a directory server, plain
        // for a connect server. Quote servers listen without TLS and get a single line.
        switch (server->Kind()) {
        case PeerKind::Directory:
            lines.push_back(server->Name() + "=" + server->Endpoint(true));
            lines.push_back(server->Name() + "_PLAIN=" + server->Endpoint(false));
            break;
        case PeerKind::Connect:
            lines.push_back(server->Name() + "=" + server->Endpoint(false));
            lines.push_back(server->Name() + "_TLS=" + server->Endpoint(true));
            break;
        case PeerKind::Quote:
            lines.push_back("QCS_" + server->Region() + "=" + server->Endpoint(false));
            break;
        }
    }
    return lines;
}
