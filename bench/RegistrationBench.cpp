// A local client that leaves with many subscriptions: taking its socket out
// of the satellites' registration table (every key released and the quote
// keys gathered into one unsubscribe) beside building the same keys for it.
// Both grow with the number of keys: the removal stays within twice the
// building's time at every size (a removal that grew with the square of the
// keys took seconds at 400,000). The removal's time of the larger client is
// how long the hub keeps the next client waiting.
#include "SideBySide.h"

#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <benchmark/benchmark.h>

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
        table.SetQuoteRqstHandler([&](CQuoteRqstMsg* request, CDataSocket*) { released += request->Syms.size(); });
        CDataSocket socket(HWND{});
        Subscribe(table, keys, socket);
        state.ResumeTiming();
        table.RemoveSocket(&socket);
    }
    if (released != keys.size() * static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("not every key was released");
}

} // namespace

BENCHMARK(BuildKeys)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RemoveClient)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"remove ns", "build ns",
        "(ratio: a client's socket taken out of the satellites' table with all its keys, over subscribing it to the"
        " same keys)",
        false,
        {{"client with 100,000 keys leaves", "RemoveClient/100000/iterations:3", "BuildKeys/100000/iterations:3", 2.0},
         {"client with 400,000 keys leaves", "RemoveClient/400000/iterations:3", "BuildKeys/400000/iterations:3", 2.0}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
