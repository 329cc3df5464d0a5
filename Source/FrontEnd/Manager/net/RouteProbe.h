// The route to a server, hop by hop: one probe per time-to-live until the
// server itself answers or 30 probes went out. The result text is one entry
// ",%d,%s,%d" per probe: its number from 0 (sent with a time-to-live one
// higher), the address that answered and the round trip in milliseconds; a
// probe without an answer gives ",%d,,0".
#pragma once

#include "FrontEnd/Manager/net/ProbeSocket.h"

#include <atomic>

class CRouteProbe {
public:
    virtual ~CRouteProbe() = default;
    // One probe of the host (a dotted address or a name).
    virtual CProbeReply Probe(const CStringA& host, int ttl, int timeoutMs, const std::atomic<bool>* cancel) = 0;
};

// The probe of this machine's network (SendProbe).
class CSocketRouteProbe : public CRouteProbe {
public:
    CProbeReply Probe(const CStringA& host, int ttl, int timeoutMs, const std::atomic<bool>* cancel) override;
};

constexpr int RouteTraceMaxProbes = 30;
constexpr int RouteTraceProbeTimeoutMs = 2000;

// The result text of the route to `host`; a set `cancel` stops between
// probes and gives what was found so far.
CStringA TraceRoute(CRouteProbe& probe, const CStringA& host, const std::atomic<bool>* cancel = nullptr);
