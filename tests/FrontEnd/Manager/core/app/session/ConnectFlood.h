// A local connect flood against the hub, for the tests of the hub and of
// the satellites that log in to it.
#pragma once

#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/WinTypes.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Connections to the hub from a thread of their own, as a local flood makes
// them: up to `window` open at a time, each one sending `answer` (when
// given) once greeted and then left idle until the hub closes it, and a new
// one for each the hub closed. Each one's local port is told to `made`, when
// given, before it connects. It stops when told, after `maxConnects`
// connections (at most MaxConnects) or after MaxSeconds; with `maxConnects`
// no more than `window`, it makes its connections at once and no more, as a
// process does that has run out of descriptors.
class ConnectFlood {
public:
    static constexpr long MaxConnects = 400000;
    static constexpr int MaxSeconds = 30;

    ConnectFlood(UINT port, int window, std::function<void(UINT)> made = {}, std::string answer = {},
                 long maxConnects = MaxConnects)
        : m_made(std::move(made)), m_answer(std::move(answer)), m_maxConnects(std::min(maxConnects, MaxConnects)),
          m_thread([this, port, window] { Run(port, window); })
    {
    }
    ~ConnectFlood() { Stop(); }
    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    long Connects() const { return m_connects; }
    long Greeted() const { return m_greeted; }
    long ClosedByHub() const { return m_closed; }
    // The processor time the flood's own thread has taken so far.
    double CpuSeconds() const { return static_cast<double>(m_cpuNs.load()) / 1e9; }

private:
    int Connect(UINT port) const
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof local;
        sockaddr_in hub = local;
        hub.sin_port = htons(static_cast<uint16_t>(port));
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0
            && ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0) {
            if (m_made)
                m_made(ntohs(local.sin_port));
            if (::connect(fd, reinterpret_cast<sockaddr*>(&hub), sizeof hub) == 0)
                return fd;
        }
        if (fd >= 0)
            ::close(fd);
        return -1;
    }

    void Run(UINT port, int window)
    {
        std::vector<pollfd> open;
        std::vector<bool> greeted;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(MaxSeconds);
        while (!m_stop && std::chrono::steady_clock::now() < until) {
            while (static_cast<int>(open.size()) < window && m_connects < m_maxConnects) {
                const int fd = Connect(port);
                if (fd < 0)
                    break;
                open.push_back({fd, POLLIN, 0});
                greeted.push_back(false);
                ++m_connects;
            }
            timespec cpu{};
            if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu) == 0)
                m_cpuNs = static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec;
            if (::poll(open.data(), open.size(), 10) <= 0)
                continue;
            for (std::size_t i = open.size(); i-- > 0;) {
                if (open[i].revents == 0)
                    continue;
                char buffer[512];
                const ssize_t r = ::recv(open[i].fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (r > 0) {
                    if (!greeted[i]) {
                        ++m_greeted;
                        if (!m_answer.empty()) {
                            [[maybe_unused]] const ssize_t sent =
                                ::send(open[i].fd, m_answer.data(), m_answer.size(), MSG_NOSIGNAL);
                        }
                    }
                    greeted[i] = true;
                    continue;
                }
                if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                    continue;
                ::close(open[i].fd);
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
                greeted.erase(greeted.begin() + static_cast<std::ptrdiff_t>(i));
                ++m_closed;
            }
        }
        for (const pollfd& p : open)
            ::close(p.fd);
    }

    const std::function<void(UINT)> m_made;
    const std::string m_answer;
    const long m_maxConnects;
    std::atomic<bool> m_stop{false};
    std::atomic<long long> m_cpuNs{0};
    std::atomic<long> m_connects{0}, m_greeted{0}, m_closed{0};
    std::thread m_thread;
};

// 31 bytes of an identify, as a flood sends them: its header and the start
// of its fields.
inline std::string PartOfAnIdentify()
{
    CIdentifyMsg identify;
    identify.Pid = "DEMO1";
    identify.ProcessType = 118;
    identify.ThreadId = 4711;
    identify.QuoteId = CStringA('0', 64);
    CStringA frame;
    identify.QelEncode(frame);
    return std::string(frame.GetString(), static_cast<std::size_t>(std::min(frame.GetLength(), 31)));
}
