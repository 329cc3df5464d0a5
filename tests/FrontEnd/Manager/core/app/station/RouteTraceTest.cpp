/*
 * Checks that a route trace runs on its own thread, that one runs at a time, and that destroying
 * CGlobal ends it. GateProbe takes the place of the network: it holds the trace inside a probe
 * until the test sets open or the trace is cancelled. Meanwhile the test thread watches the atomic
 * counter, and it takes the lock to read the results that the trace thread fills.
 */
#include "FrontEnd/Manager/core/app/station/RouteTrace.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// A probe that blocks until released, then answers as the destination.
class GateProbe : public CRouteProbe {
public:
    // Cancelling leaves open false, so the reply is then neither answered nor reached. The pointer
    // may be null, in which case the gate alone ends the loop.
    CProbeReply Probe(const CStringA& host, int, int, const std::atomic<bool>* cancel) override
    {
        ++calls;
        while (!open.load() && !(cancel && cancel->load()))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        CProbeReply reply;
        reply.Answered = reply.Reached = open.load();
        reply.Address = host;
        reply.RoundTripMs = 1;
        return reply;
    }
    std::atomic<bool> open{false};
    std::atomic<int> calls{0};
};

class RouteTraceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        probe = std::make_shared<GateProbe>();
        global.RouteProbe = probe;
        global.ServerSocket = new CDataSocket(HWND{});
        global.ServerSocket->PeerAddress = "192.0.2.7";
    }
    // Gives up after 1000 waits of 5 ms, about five seconds, and one last call decides the result.
    template <class Pred> static bool WaitFor(Pred done)
    {
        for (int i = 0; i < 1000 && !done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return done();
    }
    CString Result()
    {
        std::lock_guard<std::mutex> lock(global.RouteTrace->Lock);
        return global.RouteTrace->Results[L"192.0.2.7"];
    }
    std::shared_ptr<GateProbe> probe;
    CGlobal global;
};

TEST_F(RouteTraceTest, StartsWithoutWaitingAndSkipsAStartWhileOneRuns)
{
    global.StartRouteTrace();
    ASSERT_TRUE(WaitFor([&] { return probe->calls.load() == 1; }));
    EXPECT_TRUE(global.IsRouteTraceRunning());
    EXPECT_TRUE(Result().IsEmpty()) << "the entry waits empty while the probe blocks";
    const std::thread::id running = global.TraceThread.get_id();
    global.StartRouteTrace();
    EXPECT_EQ(global.TraceThread.get_id(), running) << "a second start is skipped";

    probe->open = true;
    ASSERT_TRUE(WaitFor([&] { return !global.IsRouteTraceRunning(); }));
    // The probe echoes the host as the address and reports 1 ms, which make the last two fields.
    EXPECT_EQ(Result(), L",0,192.0.2.7,1");
    EXPECT_EQ(probe->calls.load(), 1);

    global.StartRouteTrace();
    ASSERT_TRUE(WaitFor([&] { return probe->calls.load() == 2 && !global.IsRouteTraceRunning(); }));
}

TEST_F(RouteTraceTest, TheProgramsEndStopsARunningTrace)
{
    auto doomed = std::make_unique<CGlobal>();
    doomed->RouteProbe = probe;
    doomed->ServerSocket = new CDataSocket(HWND{});
    doomed->ServerSocket->PeerAddress = "192.0.2.8";
    doomed->StartRouteTrace();
    ASSERT_TRUE(WaitFor([&] { return probe->calls.load() == 1; }));
    // The gate is still closed, so the destructor has to cancel the probe; joining without that
    // would hang.
    doomed.reset();
    EXPECT_EQ(probe->calls.load(), 1) << "stopped between probes, the thread joined";
}

} // namespace
