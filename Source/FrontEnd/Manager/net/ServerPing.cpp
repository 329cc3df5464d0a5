#include "FrontEnd/Manager/net/ServerPing.h"

#include "FrontEnd/Manager/net/IcmpSocket.h"

#include <arpa/inet.h>
#include <chrono>
#include <poll.h>

std::vector<int> CIcmpServerPing::Ping(const std::vector<CStringA>& addresses, int deadlineMs, CStringA& error)
{
    using Clock = std::chrono::steady_clock;
    std::vector<int> times(addresses.size(), -1);
    error.Empty();
    if (addresses.empty())
        return times;
    CIcmpSocket socket;
    if (!socket.Open(error))
        return times;
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + std::chrono::milliseconds(deadlineMs);
    std::vector<std::uint32_t> targets(addresses.size(), 0);
    std::vector<Clock::time_point> sent(addresses.size());
    std::size_t waiting = 0;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        in_addr parsed{};
        if (::inet_pton(AF_INET, addresses[i].GetString(), &parsed) != 1)
            continue;
        targets[i] = parsed.s_addr;
        sent[i] = Clock::now();
        // Sequence numbers are the entries' places, from 1.
        if (socket.SendEcho(addresses[i].GetString(), static_cast<std::uint16_t>(i + 1)))
            ++waiting;
        else
            targets[i] = 0;
    }
    while (waiting > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        pollfd watch{socket.Descriptor(), POLLIN, 0};
        if (::poll(&watch, 1, static_cast<int>(left)) <= 0)
            break;
        std::uint16_t sequence = 0;
        std::uint32_t from = 0;
        while (socket.ReceiveReply(sequence, from)) {
            const std::size_t i = static_cast<std::size_t>(sequence) - 1;
            if (sequence == 0 || i >= times.size() || times[i] >= 0 || targets[i] != from)
                continue;
            times[i] = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent[i]).count());
            --waiting;
        }
    }
    return times;
}
