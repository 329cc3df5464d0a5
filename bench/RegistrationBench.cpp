// A local client that leaves with many subscriptions: taking its socket out
// of the satellites' registration table (every key released and the quote
// keys gathered into unsubscribes) beside building the same keys for it.
// Both grow with the number of keys: the whole removal stays within twice the
// building's time at every size (a removal that grew with the square of the
// keys took seconds at 400,000).
//
// The removal runs in slices between turns of the event loop: the socket is
// detached at once, the entries are freed and the keys released
// ReleaseSliceKeys at a time. The longest of these slices is how long the
// hub keeps the next client waiting; it stays a small fraction (a tenth at
// most) of building the 400,000 keys, timed in the same iteration.
#include "SideBySide.h"

#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <benchmark/benchmark.h>

#include "Platform/Core/EventLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> Keys(int count)
{
    std::vector<std::wstring> keys;
    keys.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        keys.push_back(L"S" + std::to_wstring(i) + L"@N");
    return keys;
}

void Subscribe(COldRegistration& table, const std::vector<std::wstring>& keys, CDataSocket& socket)
{
    for (const std::wstring& key : keys)
        table.AddSubscriber(key.c_str(), MsgTypes::QuoteMsg, &socket);
}

void BuildKeys(benchmark::State& state)
{
    const auto keys = Keys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        COldRegistration table;
        CDataSocket socket(HWND{});
        Subscribe(table, keys, socket);
        state.PauseTiming();
        table.RemoveSocket(&socket);
        table.FinishReleases();
        state.ResumeTiming();
    }
}

void RemoveClient(benchmark::State& state)
{
    const auto keys = Keys(static_cast<int>(state.range(0)));
    std::size_t released = 0;
    for (auto _ : state) {
        state.PauseTiming();
        COldRegistration table;
        table.SetQuoteReleaseHandler([&](CQuoteRqstMsg* request) { released += request->Syms.size(); });
        CDataSocket socket(HWND{});
        Subscribe(table, keys, socket);
        state.ResumeTiming();
        table.RemoveSocket(&socket);
        table.FinishReleases();
    }
    if (released != keys.size() * static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("not every key was released");
}

double Seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The longest single slice of the thread's work when the client leaves:
// RemoveSocket itself, then each turn of the event loop that carries on the
// release; beside building the same keys, in the same iteration.
void LongestSlice(benchmark::State& state)
{
    const auto keys = Keys(static_cast<int>(state.range(0)));
    qel::PollEventLoop& loop = qel::PollEventLoop::ForThisThread();
    std::size_t released = 0;
    double longest = 0;
    double building = 0;
    int turns = 0;
    for (auto _ : state) {
        COldRegistration table;
        table.SetQuoteReleaseHandler([&](CQuoteRqstMsg* request) { released += request->Syms.size(); });
        CDataSocket socket(HWND{});
        auto start = std::chrono::steady_clock::now();
        Subscribe(table, keys, socket);
        building += Seconds(start);
        start = std::chrono::steady_clock::now();
        table.RemoveSocket(&socket);
        double slice = Seconds(start);
        while (table.IsReleasing()) {
            start = std::chrono::steady_clock::now();
            loop.RunOnce(0);
            slice = std::max(slice, Seconds(start));
            ++turns;
        }
        longest += slice;
    }
    if (released != keys.size() * static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("not every key was released");
    const double iterations = static_cast<double>(state.iterations());
    state.counters["measured_ns"] = longest / iterations * 1e9;
    state.counters["baseline_ns"] = building / iterations * 1e9;
    state.counters["target"] = 0.1;
    state.counters["turns"] = turns / iterations;
}

} // namespace

BENCHMARK(BuildKeys)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RemoveClient)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LongestSlice)->Arg(400000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"remove ns", "build ns",
        "(ratio: a client's socket taken out of the satellites' table with all its keys, over subscribing it to the"
        " same keys; LongestSlice: the longest single turn of that removal with 400,000 keys over building them)",
        false,
        {{"client with 100,000 keys leaves", "RemoveClient/100000/iterations:3", "BuildKeys/100000/iterations:3", 2.0},
         {"client with 400,000 keys leaves", "RemoveClient/400000/iterations:3", "BuildKeys/400000/iterations:3", 2.0}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
