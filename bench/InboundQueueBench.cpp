// The inbound queue's hand-over beside a plain locked deque over the same
// messages in the same run: a burst of 1001 messages queued (each append
// under the producer lock and the list's lock, the count read back) and then
// drained one entry per hold, as the main window's WM_APP+1 does. Both sides
// allocate and free the same messages. The aim: at most 2 times the plain
// loop.
#include "SideBySide.h"

#include "FrontEnd/Manager/core/base/InboundQueue.h"
#include "FrontEnd/Messages/SessionMsgs.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <mutex>
#include <utility>

namespace {

constexpr int Burst = 1001;

void QueueAndDrain(benchmark::State& state)
{
    CInboundQueue queue;
    long long handled = 0;
    for (auto _ : state) {
        for (int i = 0; i < Burst; ++i)
            benchmark::DoNotOptimize(queue.QueueInboundMsg(std::make_unique<CPingMsg>(), 7));
        queue.Drain(Burst, [&](CBaseMsg* msg, DWORD worker) {
            handled += msg->MsgType + static_cast<int>(worker);
        });
    }
    benchmark::DoNotOptimize(handled);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * Burst);
}

void PlainLockedDeque(benchmark::State& state)
{
    std::mutex lock;
    std::deque<std::pair<std::unique_ptr<CBaseMsg>, DWORD>> entries;
    long long handled = 0;
    for (auto _ : state) {
        for (int i = 0; i < Burst; ++i) {
            std::lock_guard<std::mutex> hold(lock);
            entries.emplace_back(std::make_unique<CPingMsg>(), 7);
            benchmark::DoNotOptimize(entries.size());
        }
        for (;;) {
            std::pair<std::unique_ptr<CBaseMsg>, DWORD> entry;
            {
                std::lock_guard<std::mutex> hold(lock);
                if (entries.empty())
                    break;
                entry = std::move(entries.front());
                entries.pop_front();
            }
            handled += entry.first->MsgType + static_cast<int>(entry.second);
        }
    }
    benchmark::DoNotOptimize(handled);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * Burst);
}

} // namespace

BENCHMARK(QueueAndDrain);
BENCHMARK(PlainLockedDeque);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"queue ns", "deque ns",
        "(ratio: 1001 messages queued and drained, over the same through a locked deque)", false,
        {{"burst of 1001", "QueueAndDrain", "PlainLockedDeque", 2.0}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
