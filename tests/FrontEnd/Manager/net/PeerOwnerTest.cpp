// The owner of a loopback connection's other end: read from a table's
// text, and found for real connections made by this user and by another
// one, alike from the kernel's netlink answer and from its tables.
#include "FrontEnd/Manager/net/PeerOwner.h"
#include "FrontEnd/Manager/net/PeerOwnerWorker.h"
#include "Platform/Core/EventLoop.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

sockaddr_storage V4(const char* dotted, unsigned port)
{
    sockaddr_storage out{};
    auto& in = reinterpret_cast<sockaddr_in&>(out);
    in.sin_family = AF_INET;
    in.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, dotted, &in.sin_addr);
    return out;
}

sockaddr_storage V6(const char* text, unsigned port)
{
    sockaddr_storage out{};
    auto& in6 = reinterpret_cast<sockaddr_in6&>(out);
    in6.sin6_family = AF_INET6;
    in6.sin6_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET6, text, &in6.sin6_addr);
    return out;
}

const char* const Heading =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";

TEST(PeerOwner, ReadsTheOwnerOfTheLineWhoseEndsMatch)
{
    // 127.0.0.1:40000 -> 127.0.0.1:8080 owned by 1000; the accepted end owned by 0.
    const std::string v4 = std::string(Heading)
        + "   0: 0100007F:1F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 1 1\n"
          "   1: 0100007F:9C40 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  1000        0 2 1\n"
          "   2: 0100007F:1F90 0100007F:9C40 01 00000000:00000000 00:00000000 00000000     0        0 3 1\n"
          "   3: 0100007F:9C41 0100007F:1F90 06 00000000:00000000 03:00001000 00000000     0        0 0 3\n"
          "   4: garbage\n"
          "   5: 0100007F:9C42 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  12x        0 4 1\n"
          "   6: 0100007F:9C43 0100007F:1F90 04 00000000:00000000 00:00000000 00000000  1000        0 0 1\n";
    // The same client end as an IPv6 socket mapped to IPv4.
    const std::string v6 = std::string(Heading)
        + "   0: 0000000000000000FFFF00000100007F:9C40 0000000000000000FFFF00000100007F:1F90 01 "
          "00000000:00000000 00:00000000 00000000  1001        0 5 1\n";

    struct Case {
        const char* what;
        const std::string& table;
        sockaddr_storage local, remote;
        std::optional<uid_t> want;
    };
    const Case cases[] = {
        {"the client's end", v4, V4("127.0.0.1", 40000), V4("127.0.0.1", 8080), 1000},
        {"the ends swapped give the accepted socket", v4, V4("127.0.0.1", 8080), V4("127.0.0.1", 40000), 0},
        {"a socket in TIME_WAIT belongs to nobody", v4, V4("127.0.0.1", 40001), V4("127.0.0.1", 8080), std::nullopt},
        {"a malformed uid", v4, V4("127.0.0.1", 40002), V4("127.0.0.1", 8080), std::nullopt},
        {"a socket its process has closed (no inode) belongs to nobody", v4, V4("127.0.0.1", 40003),
         V4("127.0.0.1", 8080), std::nullopt},
        {"no such connection", v4, V4("127.0.0.1", 40004), V4("127.0.0.1", 8080), std::nullopt},
        {"an IPv4 end found in its mapped form", v6, V4("127.0.0.1", 40000), V4("127.0.0.1", 8080), 1001},
        {"a mapped end asked for as IPv6", v6, V6("::ffff:127.0.0.1", 40000), V6("::ffff:127.0.0.1", 8080), 1001},
        {"an empty table", std::string(), V4("127.0.0.1", 40000), V4("127.0.0.1", 8080), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qel::net::FindSocketOwner(c.table, c.local, c.remote), c.want);
    }
    // All of them at once, in one pass over both tables, where the IPv4
    // table's line of the client comes before its mapped twin.
    std::vector<qel::net::CSocketEnds> all;
    for (const Case& c : cases)
        all.push_back({c.local, c.remote});
    const std::vector<std::optional<uid_t>> want = {1000,         0,    std::nullopt, std::nullopt, std::nullopt,
                                                    std::nullopt, 1000, 1000,         1000};
    EXPECT_EQ(qel::net::FindSocketOwners(v4 + v6, all), want);
}

// A listener on 127.0.0.1 and the accepted end of a connection made by
// `connect` (run in this process or a child).
class Loopback {
public:
    Loopback()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_storage address = V4("127.0.0.1", 0);
        socklen_t length = sizeof(sockaddr_in);
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(m_listener, 4) == 0
            && ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(reinterpret_cast<sockaddr_in&>(address).sin_port);
    }
    ~Loopback() { ::close(m_listener); }

    unsigned Port() const { return m_port; }
    int Accept() const { return ::accept(m_listener, nullptr, nullptr); }

    // From an IPv4 socket, or from an IPv6 one to the mapped address.
    static int Connect(unsigned port, bool v6 = false)
    {
        const int fd = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_storage address = v6 ? V6("::ffff:127.0.0.1", port) : V4("127.0.0.1", port);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), v6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in)) == 0)
            return fd;
        ::close(fd);
        return -1;
    }

private:
    int m_listener = -1;
    unsigned m_port = 0;
};

// The owner of the other end of `accepted` as the kernel's netlink answer
// and as its tables give it; the two must agree.
struct BothWays {
    std::optional<uid_t> netlink, tables;
};

BothWays OwnerBothWays(int accepted)
{
    qel::net::CSocketEnds ends;
    if (!qel::net::EndsOf(accepted, ends))
        return {};
    qel::net::CSockDiag diag;
    BothWays both;
    uid_t owner = 0;
    if (diag.Owner(ends.remote, ends.local, owner) == qel::net::CSockDiag::Answer::Owner)
        both.netlink = owner;
    both.tables = qel::net::TableSocketOwner(ends.remote, ends.local);
    return both;
}

TEST(PeerOwner, KnowsThisUserAtTheOtherEndFromTheKernelAndFromItsTables)
{
    if (!qel::net::CSockDiag().IsAvailable())
        GTEST_SKIP() << "the kernel answers no socket diagnostics here";
    Loopback loopback;
    ASSERT_NE(loopback.Port(), 0u);
    for (const bool v6 : {false, true}) {
        SCOPED_TRACE(v6 ? "an IPv6 socket on the mapped address" : "an IPv4 socket");
        const int client = Loopback::Connect(loopback.Port(), v6);
        ASSERT_GE(client, 0);
        const int accepted = loopback.Accept();
        ASSERT_GE(accepted, 0);
        const BothWays both = OwnerBothWays(accepted);
        EXPECT_EQ(both.netlink, ::getuid());
        EXPECT_EQ(both.tables, ::getuid());
        EXPECT_EQ(qel::net::PeerOwner(accepted), ::getuid());
        EXPECT_EQ(qel::net::PeerOwner(client), ::getuid()) << "either end of the connection";
        // Gone: the client's end, closed, is held by no process.
        ::close(client);
        char byte = 0;
        EXPECT_EQ(::read(accepted, &byte, 1), 0);
        const BothWays gone = OwnerBothWays(accepted);
        EXPECT_EQ(gone.netlink, std::nullopt);
        EXPECT_EQ(gone.tables, std::nullopt);
        ::close(accepted);
    }
    EXPECT_EQ(qel::net::PeerOwner(-1), std::nullopt);
}

TEST(PeerOwner, KnowsAnotherUserAtTheOtherEnd)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to connect as another user";
    Loopback loopback;
    ASSERT_NE(loopback.Port(), 0u);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        if (::setresuid(65534, 65534, 65534) != 0) ::_exit(2);
        const int fd = Loopback::Connect(loopback.Port());
        if (fd < 0) ::_exit(1);
        // Holds the connection until the parent has looked.
        char done = 0;
        if (::write(ready[1], "x", 1) != 1) ::_exit(3);
        ::close(ready[1]);
        ::_exit(::read(fd, &done, 1) >= 0 ? 0 : 4);
    }
    ::close(ready[1]);
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    const int accepted = loopback.Accept();
    ASSERT_GE(accepted, 0);
    EXPECT_EQ(qel::net::PeerOwner(accepted), static_cast<uid_t>(65534));
    if (qel::net::CSockDiag().IsAvailable()) {
        const BothWays both = OwnerBothWays(accepted);
        EXPECT_EQ(both.netlink, static_cast<uid_t>(65534));
        EXPECT_EQ(both.tables, static_cast<uid_t>(65534));
    }
    ::close(accepted); // the child reads the end of the stream and goes
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(ready[0]);
}

// A machine's kernel without the socket-diagnostics netlink family from
// `refuseFrom` on (the questions before it are answered as netlink would):
// the tables are read as they are, each read counted.
class NetlinkRefused : public qel::net::CPeerOwners {
public:
    explicit NetlinkRefused(int refuseFrom = 0) : m_refuseFrom(refuseFrom) {}
    int Reads() const { return m_reads; }
    int Questions() const { return m_questions; }
    // Holds the tables' reads until Open.
    void Hold() { m_held = true; }
    void Open()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_held = false;
        }
        m_opened.notify_all();
    }

protected:
    qel::net::CSockDiag::Answer AskNetlink(const sockaddr_storage& local, const sockaddr_storage& remote,
                                           uid_t& owner) override
    {
        if (m_questions++ < m_refuseFrom)
            return CPeerOwners::AskNetlink(local, remote, owner);
        return qel::net::CSockDiag::Answer::Unavailable;
    }
    bool ReadTables(std::string& text) override
    {
        {
            std::unique_lock<std::mutex> lock(m_lock);
            m_opened.wait(lock, [this] { return !m_held; });
        }
        ++m_reads;
        return CPeerOwners::ReadTables(text);
    }

private:
    const int m_refuseFrom;
    std::atomic<int> m_reads{0}, m_questions{0};
    std::mutex m_lock;
    std::condition_variable m_opened;
    bool m_held = false;
};

// Loopback connections of this user: their accepted ends' ends, and one of
// a connection that has gone at `gone` (its owner is no one).
struct Connections {
    Connections(const Loopback& loopback, int count, int gone)
    {
        for (int i = 0; i < count; ++i) {
            fds.push_back(Loopback::Connect(loopback.Port(), i % 3 == 1));
            fds.push_back(loopback.Accept());
            ends.emplace_back();
            qel::net::EndsOf(fds.back(), ends.back());
            want.push_back(::getuid());
        }
        ends.insert(ends.begin() + gone, ends.front());
        reinterpret_cast<sockaddr_in&>(ends[static_cast<std::size_t>(gone)].remote).sin_port = htons(1);
        want.insert(want.begin() + gone, std::nullopt);
    }
    ~Connections()
    {
        for (int fd : fds)
            ::close(fd);
    }
    std::vector<int> fds;
    std::vector<qel::net::CSocketEnds> ends;
    std::vector<std::optional<uid_t>> want;
};

// Where netlink cannot answer, a batch of connections costs one read of
// the tables, however many connections it holds; the connections netlink
// answered before it failed keep their answers.
TEST(PeerOwners, ReadTheTablesOnceForTheConnectionsOfABatchThatNetlinkCannotAnswer)
{
    Loopback loopback;
    ASSERT_NE(loopback.Port(), 0u);
    const bool netlink = qel::net::CSockDiag().IsAvailable();
    // Without the family on this machine every case is the first.
    struct Case {
        const char* what;
        int refuseFrom;
        int questions, reads;
    };
    const Case cases[] = {
        {"netlink refused from the first question", 0, 1, 1},
        {"netlink failing after five answers", 5, netlink ? 6 : 1, 1},
        {"netlink answering all", 1000, netlink ? 41 : 1, netlink ? 0 : 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Connections connections(loopback, 40, 17);
        NetlinkRefused owners(c.refuseFrom);
        EXPECT_EQ(owners.Owners(connections.ends), connections.want);
        EXPECT_EQ(owners.Reads(), c.reads);
        EXPECT_EQ(owners.Questions(), c.questions) << "once netlink has failed, the rest of the batch goes to the tables";
    }
    NetlinkRefused owners;
    EXPECT_TRUE(owners.Owners({}).empty());
    EXPECT_EQ(owners.Reads(), 0) << "nothing asked, nothing read";
}

// Questions asked while a batch is under way make the next batch: a
// hundred questions cost two reads of the tables. The answers come back in
// the order asked, at most so many in a turn of the loop.
TEST(PeerOwnerWorker, AsksABatchAtATimeAndHandsOverAtMostSoManyAnswersATurn)
{
    Loopback loopback;
    ASSERT_NE(loopback.Port(), 0u);
    const Connections connections(loopback, 99, 50);
    auto owners = std::make_shared<NetlinkRefused>();
    owners->Hold();
    std::vector<std::uint64_t> keys;
    std::vector<std::optional<uid_t>> answers;
    constexpr std::size_t PerTurn = 8;
    qel::net::CPeerOwnerWorker worker(
        [&](std::uint64_t key, std::optional<uid_t> owner) {
            keys.push_back(key);
            answers.push_back(owner);
        },
        {}, owners, PerTurn);
    ASSERT_TRUE(worker.Ask(0, connections.ends[0]));
    // The first batch is under way (held at its read) before the rest come.
    auto& loop = qel::PollEventLoop::ForThisThread();
    ASSERT_TRUE(loop.RunUntil([&] { return owners->Questions() == 1; }, 30000));
    for (std::size_t i = 1; i < connections.ends.size(); ++i)
        ASSERT_TRUE(worker.Ask(i, connections.ends[i]));
    owners->Open();
    std::size_t mostInATurn = 0;
    const auto start = std::chrono::steady_clock::now();
    while (answers.size() < connections.ends.size() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        const std::size_t before = answers.size();
        loop.RunOnce(100);
        mostInATurn = std::max(mostInATurn, answers.size() - before);
    }
    ASSERT_EQ(answers.size(), connections.ends.size());
    EXPECT_EQ(owners->Reads(), 2);
    EXPECT_EQ(mostInATurn, PerTurn);
    EXPECT_EQ(answers, connections.want);
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(keys[i], i);
    EXPECT_EQ(worker.Outstanding(), 0u);
}

// The worker answers on the loop of the thread that made it, one answer a
// question, in the order asked.
TEST(PeerOwnerWorker, AnswersOnTheAskingThreadInTheOrderAsked)
{
    Loopback loopback;
    ASSERT_NE(loopback.Port(), 0u);
    std::vector<int> fds;
    std::vector<qel::net::CSocketEnds> ends(4);
    for (int i = 0; i < 3; ++i) {
        fds.push_back(Loopback::Connect(loopback.Port(), i == 1));
        fds.push_back(loopback.Accept());
        ASSERT_TRUE(qel::net::EndsOf(fds.back(), ends[static_cast<std::size_t>(i)]));
    }
    // The ends of a connection that has gone.
    ends[3] = ends[0];
    reinterpret_cast<sockaddr_in&>(ends[3].remote).sin_port = htons(1);

    struct Answer {
        std::uint64_t key;
        std::optional<uid_t> owner;
        std::thread::id thread;
    };
    std::vector<Answer> answers;
    qel::net::CPeerOwnerWorker worker([&](std::uint64_t key, std::optional<uid_t> owner) {
        answers.push_back({key, owner, std::this_thread::get_id()});
    });
    for (std::uint64_t key = 0; key < ends.size(); ++key)
        ASSERT_TRUE(worker.Ask(key + 10, ends[key]));
    EXPECT_EQ(worker.Outstanding(), 4u);
    auto& loop = qel::PollEventLoop::ForThisThread();
    ASSERT_TRUE(loop.RunUntil([&] { return answers.size() == 4; }, 30000));
    EXPECT_EQ(worker.Outstanding(), 0u);
    const std::optional<uid_t> want[] = {::getuid(), ::getuid(), ::getuid(), std::nullopt};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(answers[i].key, i + 10);
        EXPECT_EQ(answers[i].owner, want[i]);
        EXPECT_EQ(answers[i].thread, std::this_thread::get_id());
    }
    for (int fd : fds)
        ::close(fd);
}

TEST(PeerOwnerWorker, AsksTheLookupItIsGivenAndMayGoFromAnAnswerOrWithQuestionsOpen)
{
    auto& loop = qel::PollEventLoop::ForThisThread();
    const qel::net::CSocketEnds ends;
    std::vector<std::uint64_t> keys;
    std::vector<std::optional<uid_t>> owners;
    std::unique_ptr<qel::net::CPeerOwnerWorker> worker;
    worker = std::make_unique<qel::net::CPeerOwnerWorker>(
        [&](std::uint64_t key, std::optional<uid_t> owner) {
            keys.push_back(key);
            owners.push_back(owner);
            worker.reset(); // the answers still to come are dropped
        },
        [](const qel::net::CSocketEnds&) { return std::optional<uid_t>(4242); });
    for (std::uint64_t key = 1; key <= 3; ++key)
        worker->Ask(key, ends);
    ASSERT_TRUE(loop.RunUntil([&] { return worker == nullptr; }, 30000));
    loop.RunUntil([] { return false; }, 50);
    EXPECT_EQ(keys, std::vector<std::uint64_t>{1});
    EXPECT_EQ(owners, std::vector<std::optional<uid_t>>{4242});

    // Many questions open, each slow: the worker goes after the one under
    // way, and no answer comes after it.
    int answered = 0;
    worker = std::make_unique<qel::net::CPeerOwnerWorker>(
        [&](std::uint64_t, std::optional<uid_t>) { ++answered; },
        [](const qel::net::CSocketEnds&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return std::optional<uid_t>();
        });
    for (std::uint64_t key = 1; key <= 200; ++key)
        worker->Ask(key, ends);
    const auto start = std::chrono::steady_clock::now();
    worker.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    loop.RunUntil([] { return false; }, 50);
    EXPECT_EQ(answered, 0);
}

} // namespace
