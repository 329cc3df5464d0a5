// The round trip to each server of a login's server list. The ping waits
// once for all servers together, never longer than the deadline, so a list
// of silent servers costs the login that deadline and no more.
#pragma once

#include "Platform/Core/String.h"

#include <vector>

class CServerPing {
public:
    virtual ~CServerPing() = default;
    // One time in milliseconds per address, -1 for no answer or an address
    // that cannot be pinged. `error` says why nothing could be pinged at all
    // (the system forbids the sockets); empty otherwise.
    virtual std::vector<int> Ping(const std::vector<CStringA>& addresses, int deadlineMs, CStringA& error) = 0;
};

// Echo requests over an unprivileged ICMP socket, one poll for all replies.
class CIcmpServerPing : public CServerPing {
public:
    std::vector<int> Ping(const std::vector<CStringA>& addresses, int deadlineMs, CStringA& error) override;
};
