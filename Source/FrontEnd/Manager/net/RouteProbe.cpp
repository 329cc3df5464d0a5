/*
 * Asks the probe for one hop after another and joins the replies into one text, in which every
 * entry starts with a comma.
 */
#include "FrontEnd/Manager/net/RouteProbe.h"

CProbeReply CSocketRouteProbe::Probe(const CStringA& host, int ttl, int timeoutMs, const std::atomic<bool>* cancel)
{
    std::uint32_t address = 0;
    // The host is resolved anew for each probe; a failed lookup returns a default reply and sends
    // nothing.
    if (!ResolveIpv4(host.GetString(), address))
        return CProbeReply();
    return SendProbe(address, ttl, timeoutMs, cancel);
}

CStringA TraceRoute(CRouteProbe& probe, const CStringA& host, const std::atomic<bool>* cancel)
{
    CStringA result;
    for (int entry = 0; entry < RouteTraceMaxProbes; ++entry) {
        if (cancel && cancel->load())
            break;
        const CProbeReply reply = probe.Probe(host, entry + 1, RouteTraceProbeTimeoutMs, cancel);
        if (reply.Answered)
            result.AppendFormat(",%d,%s,%d", entry, reply.Address.GetString(), reply.RoundTripMs);
        else
            result.AppendFormat(",%d,,0", entry);
        // Tested after the append, so the final hop is in the text.
        if (reply.Reached)
            break;
    }
    return result;
}
