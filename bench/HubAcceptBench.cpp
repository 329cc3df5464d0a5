// The hub's owner check of one accepted loopback connection (its ends and
// the kernel's netlink answer about the socket at the other end), with
// 10,000 other TCP sockets open on the machine against the same check with
// none open: the answer is one look-up, whatever the number of sockets.
// Beside it, for comparison and without a target, the scan of
// /proc/net/tcp that serves where netlink is missing (it stops at the first
// matching line, so it still grows with the sockets before it).
//
// The other sockets are 5,000 loopback connections of this process, both
// ends open; they are reset when they go, so that nothing stays behind in
// TIME_WAIT. The open-file limit is raised to its hard limit for them.
#include "SideBySide.h"

#include "FrontEnd/Manager/net/PeerOwner.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int OtherSockets = 10000;

int Listener(unsigned& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof in;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&in), sizeof in) != 0 || ::listen(fd, 1024) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&in), &length) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    port = ntohs(in.sin_port);
    return fd;
}

int Connect(unsigned port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_port = htons(static_cast<uint16_t>(port));
    in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&in), sizeof in) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

void CloseWithReset(int fd)
{
    const linger reset{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::close(fd);
}

// `count` loopback sockets (count / 2 connections, both ends).
class Crowd {
public:
    explicit Crowd(int count)
    {
        unsigned port = 0;
        const int listener = Listener(port);
        if (listener < 0)
            return;
        for (int i = 0; i + 1 < count; i += 2) {
            const int client = Connect(port);
            const int accepted = client >= 0 ? ::accept(listener, nullptr, nullptr) : -1;
            if (accepted < 0) {
                if (client >= 0)
                    CloseWithReset(client);
                break;
            }
            m_fds.push_back(client);
            m_fds.push_back(accepted);
        }
        ::close(listener);
    }
    ~Crowd()
    {
        for (int fd : m_fds)
            CloseWithReset(fd);
    }
    std::size_t Size() const { return m_fds.size(); }

private:
    std::vector<int> m_fds;
};

// The crowd of the running benchmark: kept from one run to the next with
// the same number of sockets, gone for the runs with none.
std::unique_ptr<Crowd>& TheCrowd()
{
    static std::unique_ptr<Crowd> crowd;
    return crowd;
}

// One accepted connection whose other end is checked.
struct Checked {
    Checked()
    {
        unsigned port = 0;
        listener = Listener(port);
        client = listener >= 0 ? Connect(port) : -1;
        accepted = client >= 0 ? ::accept(listener, nullptr, nullptr) : -1;
    }
    ~Checked()
    {
        for (int fd : {accepted, client, listener})
            if (fd >= 0)
                CloseWithReset(fd);
    }
    int listener = -1, client = -1, accepted = -1;
};

bool SetUpCrowd(benchmark::State& state)
{
    const auto wanted = static_cast<std::size_t>(state.range(0));
    std::unique_ptr<Crowd>& crowd = TheCrowd();
    if (wanted == 0) {
        crowd.reset();
        return true;
    }
    if (!crowd || crowd->Size() != wanted) {
        crowd.reset();
        crowd = std::make_unique<Crowd>(static_cast<int>(wanted));
    }
    if (crowd->Size() != wanted) {
        state.SkipWithError("could not open the other sockets");
        return false;
    }
    return true;
}

void BM_OwnerCheck(benchmark::State& state)
{
    if (!SetUpCrowd(state))
        return;
    Checked checked;
    qel::net::CSockDiag diag;
    if (checked.accepted < 0 || !diag.IsAvailable()) {
        state.SkipWithError(checked.accepted < 0 ? "no loopback connection" : "no netlink socket diagnostics");
        return;
    }
    const uid_t me = ::getuid();
    for (auto _ : state) {
        qel::net::CSocketEnds ends;
        std::optional<uid_t> owner;
        if (qel::net::EndsOf(checked.accepted, ends))
            owner = qel::net::PeerOwner(ends, diag);
        if (owner != me) {
            state.SkipWithError("the owner was not found");
            return;
        }
        benchmark::DoNotOptimize(owner);
    }
}
BENCHMARK(BM_OwnerCheck)->Arg(0)->Arg(OtherSockets);

void BM_TableCheck(benchmark::State& state)
{
    if (!SetUpCrowd(state))
        return;
    Checked checked;
    qel::net::CSocketEnds ends;
    if (checked.accepted < 0 || !qel::net::EndsOf(checked.accepted, ends)) {
        state.SkipWithError("no loopback connection");
        return;
    }
    const uid_t me = ::getuid();
    for (auto _ : state) {
        const std::optional<uid_t> owner = qel::net::TableSocketOwner(ends.remote, ends.local);
        if (owner != me) {
            state.SkipWithError("the owner was not found");
            return;
        }
        benchmark::DoNotOptimize(owner);
    }
}
BENCHMARK(BM_TableCheck)->Arg(0)->Arg(OtherSockets);

} // namespace

int main(int argc, char** argv)
{
    // Room for the other sockets.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    qel::bench::SideBySideTable table;
    table.note = "the other sockets: 5,000 loopback connections, both ends open";
    table.rows = {
        {"owner check, 10,000 sockets open", "BM_OwnerCheck/10000", "BM_OwnerCheck/0", 1.5},
        {"table scan fallback, 10,000 open", "BM_TableCheck/10000", "BM_TableCheck/0", 0},
    };
    const int status = qel::bench::RunSideBySide(argc, argv, table);
    TheCrowd().reset();
    return status;
}
