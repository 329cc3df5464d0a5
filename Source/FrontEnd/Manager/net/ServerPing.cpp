/*
 * Sends one echo request per address, then alternates between one shared wait and collecting
 * replies until no request is out or the deadline has passed. Three arrays indexed by the
 * address's place hold the state: the result, the target still awaited and its send time. A reply
 * finds its place through its sequence number.
 */
#include "FrontEnd/Manager/net/ServerPing.h"

#include "FrontEnd/Manager/net/IcmpSocket.h"
#include "Platform/Core/Time.h"

#include <arpa/inet.h>
#include <algorithm>

CIcmpServerPing::CIcmpServerPing() : m_socket(std::make_unique<CIcmpSocket>()) {}

CIcmpServerPing::CIcmpServerPing(std::unique_ptr<CIcmpSocket> socket) : m_socket(std::move(socket)) {}

CIcmpServerPing::~CIcmpServerPing() = default;

std::vector<int> CIcmpServerPing::Ping(const std::vector<CStringA>& addresses, int deadlineMs, CStringA& error)
{
    std::vector<int> times(addresses.size(), -1);
    error.Empty();
    if (addresses.empty() || !m_socket)
        return times;
    if (!m_socket->Open(error))
        return times;
    // Tick differences are unsigned, so a wrap of the tick count in between
    // changes nothing.
    const DWORD start = GetTickCount();
    std::vector<std::uint32_t> targets(addresses.size(), 0); // 0: no request out, or answered or timed out
    std::vector<DWORD> sent(addresses.size(), 0);
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        in_addr parsed{};
        // Only dotted IPv4 text passes; a host name is not looked up and keeps -1.
        if (::inet_pton(AF_INET, addresses[i].GetString(), &parsed) != 1)
            continue;
        sent[i] = GetTickCount();
        // Sequence numbers are the entries' places, from 1.
        if (m_socket->SendEcho(addresses[i].GetString(), static_cast<std::uint16_t>(i + 1)))
            targets[i] = parsed.s_addr;
    }
    for (;;) {
        const DWORD now = GetTickCount();
        // The wait lasts until the last request still out times out, and
        // never beyond the deadline.
        long long wait = 0;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (targets[i] == 0)
                continue;
            // Sent at tick 100 with now at 600, a request has 2000 - 500 = 1500 ms left.
            const long long left = static_cast<long long>(EchoTimeoutMs) - static_cast<DWORD>(now - sent[i]);
            if (left <= 0)
                targets[i] = 0; // timed out
            else
                wait = std::max(wait, left);
        }
        wait = std::min(wait, static_cast<long long>(deadlineMs) - static_cast<DWORD>(now - start));
        if (wait <= 0 || !m_socket->WaitReadable(static_cast<int>(wait)))
            break;
        std::uint16_t sequence = 0;
        std::uint32_t from = 0;
        while (m_socket->ReceiveReply(sequence, from)) {
            const std::size_t i = static_cast<std::size_t>(sequence) - 1;
            // The sender must match the address asked at that place. A duplicate reply finds its
            // target already 0 and is dropped, so the first time stands.
            if (sequence == 0 || i >= times.size() || targets[i] == 0 || targets[i] != from)
                continue;
            targets[i] = 0;
            const DWORD elapsed = GetTickCount() - sent[i];
            // Time has passed since the timeouts were last checked, so a reply after 2001 ms still
            // leaves -1 here.
            if (elapsed <= static_cast<DWORD>(EchoTimeoutMs))
                times[i] = static_cast<int>(elapsed);
        }
    }
    return times;
}
