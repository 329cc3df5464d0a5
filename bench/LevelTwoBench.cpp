// The cached level 2 book under market-data rates: 100,000 updates of levels
// already in a 50-level book, by participant (a new price and size) and by
// participant and price (a new size), beside a hand-written sorted vector
// that finds the level by a scan, takes it out and puts it back by the same
// order (price, the larger size first, ties behind). The aim is 2x the
// vector; an update of a level in the book allocates nothing (one pass is
// counted apart from the benchmark loop, and any allocation makes it an error).
#include "AllocationCount.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/core/cache/LevelTwoInfo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int BookLevels = 50;
constexpr int Updates = 100000;

struct Update {
    int level;
    L2Price price;
    int size;
};

const std::vector<std::wstring>& Names()
{
    static const std::vector<std::wstring> names = [] {
        std::vector<std::wstring> out;
        for (int i = 0; i < BookLevels; ++i)
            out.push_back(L"MM" + std::to_wstring(i));
        return out;
    }();
    return names;
}

L2Price StartPrice(int level)
{
    return 1000000 - level * 100;
}

// The same pseudo-random updates every run: a participant moves within 60
// ticks of the book and changes its size.
const std::vector<Update>& UpdateList()
{
    static const std::vector<Update> updates = [] {
        std::vector<Update> out;
        unsigned seed = 11;
        auto next = [&seed](unsigned range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 8) % range);
        };
        for (int i = 0; i < Updates; ++i) {
            const int level = next(BookLevels);
            out.push_back({level, 1000000 - next(60) * 100, 100 * (1 + next(20))});
        }
        return out;
    }();
    return updates;
}

// The baseline: one side as a sorted vector.
struct VectorLevel {
    std::wstring name;
    L2Price price;
    int size;
};

void VectorInsert(std::vector<VectorLevel>& side, VectorLevel level)
{
    auto at = std::find_if(side.begin(), side.end(), [&level](const VectorLevel& other) {
        return level.price != other.price ? level.price > other.price : level.size > other.size;
    });
    side.insert(at, std::move(level));
}

void VectorUpdate(std::vector<VectorLevel>& side, const std::wstring& name, L2Price price, int size, bool byPrice)
{
    auto found = std::find_if(side.begin(), side.end(), [&](const VectorLevel& level) {
        return level.name == name && (!byPrice || level.price == price);
    });
    if (found == side.end())
        return;
    VectorLevel level = std::move(*found);
    side.erase(found);
    if (!byPrice)
        level.price = price;
    level.size = size;
    VectorInsert(side, std::move(level));
}

std::vector<VectorLevel> VectorBook()
{
    std::vector<VectorLevel> side;
    side.reserve(BookLevels + 1);
    for (int i = 0; i < BookLevels; ++i)
        VectorInsert(side, {Names()[static_cast<std::size_t>(i)], StartPrice(i), 100});
    return side;
}

void ParticipantUpdatesVector(benchmark::State& state)
{
    std::vector<VectorLevel> side = VectorBook();
    const auto& names = Names();
    for (auto _ : state) {
        for (const Update& u : UpdateList())
            VectorUpdate(side, names[static_cast<std::size_t>(u.level)], u.price, u.size, false);
        benchmark::DoNotOptimize(side.front().price);
    }
}

void ParticipantUpdatesBook(benchmark::State& state)
{
    CLevelTwoInfo book;
    const auto& names = Names();
    for (int i = 0; i < BookLevels; ++i)
        book.UpdateFromBookEntry(true, names[static_cast<std::size_t>(i)], StartPrice(i), 100);
    // One pass counted by hand, apart from what the benchmark loop itself
    // may allocate.
    const std::vector<Update>& updates = UpdateList();
    const std::size_t before = g_allocations;
    for (const Update& u : updates)
        book.UpdateFromBookEntry(true, names[static_cast<std::size_t>(u.level)], u.price, u.size);
    const std::size_t allocated = g_allocations - before;
    CAllocationCount allocations(state);
    for (auto _ : state) {
        for (const Update& u : updates)
            book.UpdateFromBookEntry(true, names[static_cast<std::size_t>(u.level)], u.price, u.size);
        benchmark::DoNotOptimize(book.GetBestBid());
    }
    if (allocated != 0)
        state.SkipWithError("an update of a level in the book allocated");
    else if (book.Bids.GetCount() != BookLevels)
        state.SkipWithError("the book lost or gained levels");
}

// Per price: the level of each participant keeps its price, the size changes.
void PerPriceUpdatesVector(benchmark::State& state)
{
    std::vector<VectorLevel> side = VectorBook();
    const auto& names = Names();
    for (auto _ : state) {
        for (const Update& u : UpdateList())
            VectorUpdate(side, names[static_cast<std::size_t>(u.level)], StartPrice(u.level), u.size, true);
        benchmark::DoNotOptimize(side.front().size);
    }
}

void PerPriceUpdatesBook(benchmark::State& state)
{
    CLevelTwoInfo book;
    const auto& names = Names();
    for (int i = 0; i < BookLevels; ++i)
        book.ApplyBidOrderAction('A', names[static_cast<std::size_t>(i)], StartPrice(i), 100);
    // One pass counted by hand, apart from what the benchmark loop itself
    // may allocate.
    const std::vector<Update>& updates = UpdateList();
    const std::size_t before = g_allocations;
    for (const Update& u : updates)
        book.ApplyBidOrderAction('C', names[static_cast<std::size_t>(u.level)], StartPrice(u.level), u.size);
    const std::size_t allocated = g_allocations - before;
    CAllocationCount allocations(state);
    for (auto _ : state) {
        for (const Update& u : updates)
            book.ApplyBidOrderAction('C', names[static_cast<std::size_t>(u.level)], StartPrice(u.level), u.size);
        benchmark::DoNotOptimize(book.Bids.GetHead()->Size);
    }
    if (allocated != 0)
        state.SkipWithError("an update of a level in the book allocated");
    else if (book.Bids.GetCount() != BookLevels)
        state.SkipWithError("the book lost or gained levels");
}

} // namespace

BENCHMARK(ParticipantUpdatesVector)->Unit(benchmark::kMillisecond);
BENCHMARK(ParticipantUpdatesBook)->Unit(benchmark::kMillisecond);
BENCHMARK(PerPriceUpdatesVector)->Unit(benchmark::kMillisecond);
BENCHMARK(PerPriceUpdatesBook)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"book ns", "sorted vector ns",
        "(100,000 updates of levels in a 50-level bid side)", true,
        {{"participant updates", "ParticipantUpdatesBook", "ParticipantUpdatesVector", 2},
         {"per-price updates", "PerPriceUpdatesBook", "PerPriceUpdatesVector", 2}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
