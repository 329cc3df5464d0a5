// The round trip to each server of a login's server list. The ping waits
// once for all servers together, never longer than the deadline, so a list
// of silent servers costs the login that deadline and no more.
#pragma once

#include "Platform/Core/String.h"

#include <memory>
#include <vector>

class CIcmpSocket;

class CServerPing {
public:
    virtual ~CServerPing() = default;
    // One time in milliseconds per address, -1 for no answer or an address
    // that cannot be pinged. `error` says why nothing could be pinged at all
    // (the system forbids the sockets); empty otherwise.
    virtual std::vector<int> Ping(const std::vector<CStringA>& addresses, int deadlineMs, CStringA& error) = 0;
};

// Echo requests over an unprivileged ICMP socket, one wait for all replies.
// Each request times out on its own: a reply later than EchoTimeoutMs after
// its request counts as no answer. Times come from GetTickCount.
class CIcmpServerPing : public CServerPing {
public:
    static constexpr int EchoTimeoutMs = 2000;

    CIcmpServerPing();
    // Over the given socket (tests hand in one of their own).
    explicit CIcmpServerPing(std::unique_ptr<CIcmpSocket> socket);
    ~CIcmpServerPing() override;

    std::vector<int> Ping(const std::vector<CStringA>& addresses, int deadlineMs, CStringA& error) override;

private:
    std::unique_ptr<CIcmpSocket> m_socket;
};
