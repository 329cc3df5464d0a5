// One network probe with a chosen time-to-live, without privileges: an ICMP
// echo over an unprivileged ICMP datagram socket where the system's
// net.ipv4.ping_group_range lets this process open one, else an empty UDP
// datagram to a high port. The answer is read from the socket (the echo
// reply) or from its error queue (IP_RECVERR): a router's time-exceeded
// names a hop, the destination's port-unreachable (UDP) names the
// destination. The echo goes through CIcmpSocket, as the server list
// ping's does.
#pragma once

#include "Platform/Core/String.h"

#include <atomic>
#include <cstdint>

struct CProbeReply {
    bool Answered = false;  // someone answered within the time-out
    bool Reached = false;   // ... and it was the destination itself
    CStringA Address;       // dotted form of who answered
    int RoundTripMs = 0;
};

// The IPv4 address of a dotted address or host name; false when it has none.
bool ResolveIpv4(const char* host, std::uint32_t& address);

// Sends one probe to the IPv4 address (network order) with the time-to-live
// and waits up to timeoutMs for its answer. A set `cancel` ends the wait
// early, unanswered. `udpOnly` skips the ICMP socket.
CProbeReply SendProbe(std::uint32_t address, int ttl, int timeoutMs, const std::atomic<bool>* cancel = nullptr,
                      bool udpOnly = false);

// Whether SendProbe uses ICMP echo (true) or UDP (false) on this system.
bool ProbesUseIcmp();
