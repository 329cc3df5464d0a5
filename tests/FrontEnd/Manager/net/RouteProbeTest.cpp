/*
 * Checks the text that TraceRoute builds from a series of probes, first with scripted replies and
 * then with real probes to the loopback address. Each entry reads ",number,address,milliseconds"
 * and its probe has a time-to-live one above its number. The trace ends when the destination
 * answers, after thirty entries, or when the stop flag is seen between probes.
 */
#include "FrontEnd/Manager/net/RouteProbe.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Answers from a script: the hops by time-to-live, the destination at
// `reachAt` (0: never).
class ScriptedProbe : public CRouteProbe {
public:
    // The stop flag passed in is ignored here, so a trace that ends early shows TraceRoute itself
    // checking it. A hop without a script line returns the default reply, which counts as
    // unanswered.
    CProbeReply Probe(const CStringA& host, int ttl, int, const std::atomic<bool>*) override
    {
        ttls.push_back(ttl);
        CProbeReply reply;
        if (ttl == reachAt) {
            reply.Answered = reply.Reached = true;
            reply.Address = host;
            reply.RoundTripMs = 7;
        } else if (ttl == 2) {
            reply.Answered = true;
            reply.Address = "10.0.0.1";
            reply.RoundTripMs = 3;
        }
        // The flag goes up while this probe is under way, and its reply is still returned. A
        // stopAfter of 0 never stops.
        if (stopAfter && static_cast<int>(ttls.size()) == stopAfter)
            stop = true;
        return reply;
    }
    int reachAt = 0;
    int stopAfter = 0;
    std::atomic<bool> stop{false};
    std::vector<int> ttls;
};

TEST(RouteTrace, EntriesNumberFromZeroWithTtlOneHigher)
{
    ScriptedProbe probe;
    probe.reachAt = 3;
    EXPECT_EQ(TraceRoute(probe, "192.0.2.5"), ",0,,0,1,10.0.0.1,3,2,192.0.2.5,7");
    EXPECT_EQ(probe.ttls, (std::vector<int>{1, 2, 3})) << "no probe with TTL 0";
}

TEST(RouteTrace, AnUnreachableServerGivesThirtyEntries)
{
    ScriptedProbe probe;
    const CStringA text = TraceRoute(probe, "192.0.2.5");
    int commas = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        commas += text[i] == ',';
    // Thirty entries with three commas each; the last has number 29 and TTL 30.
    EXPECT_EQ(commas, 90);
    EXPECT_EQ(text.Right(6), ",29,,0");
    EXPECT_EQ(probe.ttls.back(), 30);
}

TEST(RouteTrace, AnswerAtOnceAndStopBetweenProbes)
{
    ScriptedProbe first;
    first.reachAt = 1;
    EXPECT_EQ(TraceRoute(first, "127.0.0.1"), ",0,127.0.0.1,7");

    ScriptedProbe stopped;
    stopped.stopAfter = 4;
    TraceRoute(stopped, "192.0.2.5", &stopped.stop);
    EXPECT_EQ(stopped.ttls.size(), 4u);
}

TEST(RouteTrace, TheRealProbeReachesThisMachineInOneStep)
{
    CSocketRouteProbe probe;
    const CStringA text = TraceRoute(probe, "127.0.0.1");
    // The time that follows varies from run to run, so only the 13 characters before it are
    // compared.
    ASSERT_EQ(text.Left(13), ",0,127.0.0.1,") << text.GetString() << (ProbesUseIcmp() ? " (ICMP)" : " (UDP)");
    EXPECT_EQ(text.Find(",1,"), -1);

    // The UDP probe, which every system allows, reaches it too.
    const CProbeReply udp = SendProbe(htonl(0x7F000001), 1, 2000, nullptr, true);
    EXPECT_TRUE(udp.Answered);
    EXPECT_TRUE(udp.Reached);
    EXPECT_EQ(udp.Address, "127.0.0.1");
}

TEST(RouteTrace, NamesThatDoNotResolveGetNoAnswer)
{
    std::uint32_t address = 0;
    EXPECT_TRUE(ResolveIpv4("127.0.0.1", address));
    // The address comes back in network byte order, as SendProbe takes it.
    EXPECT_EQ(address, htonl(0x7F000001));
    EXPECT_FALSE(ResolveIpv4("no-such-host.invalid", address));
    EXPECT_FALSE(SendProbe(htonl(0x7F000001), 0, 100).Answered) << "TTL 0 is refused";
}

} // namespace
