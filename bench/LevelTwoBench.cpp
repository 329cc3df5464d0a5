// The cached level 2 book under market-data rates: 100,000 updates of levels
// already in a 50-level book, by participant (a new price and size) and by
// participant and price (a new size), beside a hand-written sorted vector
// that finds the level by a scan, takes it out and puts it back by the same
// order (price, the larger size first, ties behind). The aim is 2x the
// vector; an update of a level in the book allocates nothing (one pass is
// counted apart from the benchmark loop, and any allocation makes it an error).
#include "AllocationCount.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"
#include "FrontEnd/Manager/core/cache/LevelTwoInfo.h"
#include "FrontEnd/Messages/BookMsgs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Times bid-side work of two book classes against hand-written containers doing the same. The
// benchmarks come in pairs: both halves start from the same generated rows and replay the same
// fixed list, so the table in main can set one time beside the other. In the update pairs the book
// half first replays the list once outside the timed loop to count allocations, and after timing
// it checks that the row count has not changed. Those sides live on from pass to pass, while the
// reply pair fills its side anew in each iteration.
constexpr int BookLevels = 50;
constexpr int Updates = 100000;

// The level indexes both Names() and StartPrice(). The per-price benchmarks leave the price unread
// and take StartPrice(level) instead, so one list serves both kinds of update.
struct Update {
    int level;
    L2Price price;
    int size;
};

// Built on first use and then kept, so the update loops pass ready strings and spend no time
// making them.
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

// Level 0 is the best bid at 1000000 and level 49 the worst at 1000000 - 4900 = 995100. The prices
// are distinct, which lets name and price together pick out one level.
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
        // Unsigned arithmetic wraps by definition, so the sequence repeats from run to run. The
        // shift drops the low bits, the weakest ones of such a generator. From seed 11 the first
        // new seed is 3548745448, shifted 13862286, and modulo 50 that picks level 36.
        auto next = [&seed](unsigned range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 8) % range);
        };
        for (int i = 0; i < Updates; ++i) {
            const int level = next(BookLevels);
            // Braced initialisers are evaluated left to right, so the price is drawn before the
            // size; as plain call arguments their order would be open. Prices run from 1000000
            // down to 994100, ten ticks below the worst start price, and sizes from 100 to 2000.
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
    // The scan stops at the first level the new one must precede: a lower price, or the same price
    // with a smaller size. An exact tie does not stop it. With sizes 500, 300 and 100 at one
    // price, a new 300 lands between the old 300 and the 100; with no such level it goes to the
    // end.
    auto at = std::find_if(side.begin(), side.end(), [&level](const VectorLevel& other) {
        return level.price != other.price ? level.price > other.price : level.size > other.size;
    });
    side.insert(at, std::move(level));
}

void VectorUpdate(std::vector<VectorLevel>& side, const std::wstring& name, L2Price price, int size, bool byPrice)
{
    // By participant the name alone decides, as the stored price is about to change. By price both
    // must match, so a name at another price is passed over. A level that is not found is ignored,
    // not added.
    auto found = std::find_if(side.begin(), side.end(), [&](const VectorLevel& level) {
        return level.name == name && (!byPrice || level.price == price);
    });
    if (found == side.end())
        return;
    // The level is moved out before the erase closes its slot. It must be gone from the vector
    // before it goes back, or it would be there twice and the scan could stop at its own old
    // entry.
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
    // An update erases before it inserts, so the side does not outgrow this capacity and the timed
    // loop does not reallocate the vector.
    side.reserve(BookLevels + 1);
    for (int i = 0; i < BookLevels; ++i)
        VectorInsert(side, {Names()[static_cast<std::size_t>(i)], StartPrice(i), 100});
    return side;
}

// The side is built once and carries over from pass to pass, so later passes start from the prices
// the one before left behind, as in the book's half of the pair.
void ParticipantUpdatesVector(benchmark::State& state)
{
    std::vector<VectorLevel> side = VectorBook();
    const auto& names = Names();
    for (auto _ : state) {
        for (const Update& u : UpdateList())
            VectorUpdate(side, names[static_cast<std::size_t>(u.level)], u.price, u.size, false);
        // Using a value from the side keeps the compiler from dropping the updates as work without
        // a result.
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
    // The names and the update list exist by now, so the difference of the two readings holds just
    // what the book allocates during the updates. The pass also brings the book into the
    // moved-about state that the timed passes work on.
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
    // The results are judged after the loop so the checks cost no measured time. A count other
    // than 50 means that an update added a second level for a participant or lost one, and the
    // time would then belong to different work.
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
        // The price passed is the one the level already has, so the match on name and price holds
        // in each pass. As the start prices differ, the level goes back to the slot it came from.
        for (const Update& u : UpdateList())
            VectorUpdate(side, names[static_cast<std::size_t>(u.level)], StartPrice(u.level), u.size, true);
        benchmark::DoNotOptimize(side.front().size);
    }
}

void PerPriceUpdatesBook(benchmark::State& state)
{
    // The levels are entered with 'A' and then updated with 'C' under the same name and price. A
    // 'C' with u.price would name a level that may not exist, hence StartPrice(u.level) in both
    // loops.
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
        // The size is read here, as the head's price stays the same throughout this benchmark.
        benchmark::DoNotOptimize(book.Bids.GetHead()->Size);
    }
    // An allocation is reported before a wrong count, so one error is set at most.
    if (allocated != 0)
        state.SkipWithError("an update of a level in the book allocated");
    else if (book.Bids.GetCount() != BookLevels)
        state.SkipWithError("the book lost or gained levels");
}

// The level 2 window's book: 10,000 updates of a 500-row bid side through
// its update handlers, price-level rows (a new size, the key holding the
// price) and participant rows (a new price and size), beside a hand-written
// hash index over a sorted vector doing the same: the key finds the row,
// the row leaves its place and goes back by price, then time.
constexpr int WindowRows = 500;
constexpr int WindowUpdates = 10000;

// The row indexes WindowNames(). The price counts just for participant rows; price-level rows keep
// 1000000 - row * 100, because their key contains it.
struct WindowUpdate {
    int row;
    L2Price price;
    int size;
};

const std::vector<WindowUpdate>& WindowUpdateList()
{
    static const std::vector<WindowUpdate> updates = [] {
        std::vector<WindowUpdate> out;
        unsigned seed = 23;
        // The same generator as in UpdateList with another seed, giving this list a sequence of
        // its own.
        auto next = [&seed](unsigned range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 8) % range);
        };
        for (int i = 0; i < WindowUpdates; ++i) {
            const int row = next(WindowRows);
            // The draw covers 560 ticks, from 1000000 down to 944100, while the 500 rows start
            // between 1000000 and 950100. Rows therefore often share a price, which puts the order
            // among ties to work.
            out.push_back({row, 1000000 - next(WindowRows + 60) * 100, 100 * (1 + next(20))});
        }
        return out;
    }();
    return updates;
}

// The reply benchmarks index this list too, so ReplyEntries must not exceed WindowRows.
const std::vector<CString>& WindowNames()
{
    static const std::vector<CString> names = [] {
        std::vector<CString> out;
        for (int i = 0; i < WindowRows; ++i) {
            CString name;
            name.Format(L"MM%d", i);
            out.push_back(name);
        }
        return out;
    }();
    return names;
}

// Both price fields get the same value and the time is the same in each entry, so among rows of
// one price the time decides nothing. The kind is 0 for price-level rows and 1 for participant
// rows, matching the handler the caller uses.
CL2BookMsg WindowEntry(const CString& who, wchar_t action, L2Price price, int size, int kind)
{
    CL2BookMsg msg;
    msg.ParticipantId = who;
    msg.Action = action;
    msg.Price = msg.LevelPrice = price;
    msg.Size = size;
    msg.BookKind = kind;
    msg.LineIndex = -1;
    msg.Time = L"093000";
    return msg;
}

struct IndexedRow {
    std::wstring key;
    L2Price price;
    int size;
    std::wstring time;
};

// The baseline: rows by key in a hash map, their order a sorted vector.
class CIndexedSide {
public:
    void Insert(std::wstring key, L2Price price, int size)
    {
        // The key is copied into the row here, before it is moved into the map below. The plain
        // pointer is also taken before the move, which leaves the unique_ptr empty.
        auto row = std::make_unique<IndexedRow>(IndexedRow{key, price, size, L"093000"});
        IndexedRow* raw = row.get();
        // The map owns the row and the order vector just points at it. Keys must be new to the
        // side: emplace keeps an existing entry, and the pointer would then not be to a row the
        // map holds. The callers number their names, so no key repeats.
        m_rows.emplace(std::move(key), std::move(row));
        Place(raw);
    }
    // A row of the key takes a price and size and goes to its place.
    void Update(const std::wstring& key, L2Price price, int size, const wchar_t* time)
    {
        auto found = m_rows.find(key);
        if (found == m_rows.end())
            return;
        IndexedRow* row = found->second.get();
        // The row is looked up under its old price, so this has to come before the fields change.
        // The search gives the first row of the same price and time, and the walk then goes on to
        // this very pointer. With three rows tied at 990000, the third is found after two steps.
        auto at = std::lower_bound(m_order.begin(), m_order.end(), row, Before);
        while (at != m_order.end() && *at != row)
            ++at;
        if (at == m_order.end())
            return;
        m_order.erase(at);
        row->price = price;
        row->size = size;
        // An unchanged time is left alone, which saves copying the text; in these benchmarks it is
        // the same text throughout.
        if (row->time != time)
            row->time = time;
        Place(row);
    }
    // An empty side gives 0, so the caller needs no check of its own.
    L2Price Best() const { return m_order.empty() ? 0 : m_order.front()->price; }
    std::size_t Count() const { return m_order.size(); }

private:
    // A higher price comes first, then the earlier time. The times are texts of equal length, so
    // comparing them as text orders them by time.
    static bool Before(const IndexedRow* a, const IndexedRow* b)
    {
        return a->price != b->price ? a->price > b->price : a->time < b->time;
    }
    void Place(IndexedRow* row)
    {
        // The upper bound puts the row behind those of equal price and time. The vector must
        // already be sorted and must not hold the row yet.
        m_order.insert(std::upper_bound(m_order.begin(), m_order.end(), row, Before), row);
    }
    // Rows are held by pointer, so their addresses stay good for m_order when the map grows.
    std::unordered_map<std::wstring, std::unique_ptr<IndexedRow>> m_rows;
    std::vector<IndexedRow*> m_order;
};

// Row 7 at 999300 becomes "MM7-999300". The text is assigned into the caller's string, so a loop
// that keeps one string can reuse its memory.
void LevelKeyText(std::wstring& out, const CString& who, L2Price price)
{
    out.assign(who.GetString());
    out += L'-';
    out += std::to_wstring(price);
}

void WindowLevelUpdatesIndex(benchmark::State& state)
{
    CIndexedSide side;
    const auto& names = WindowNames();
    std::wstring key;
    for (int i = 0; i < WindowRows; ++i) {
        LevelKeyText(key, names[static_cast<std::size_t>(i)], 1000000 - i * 100);
        side.Insert(key, 1000000 - i * 100, 100);
    }
    for (auto _ : state) {
        for (const WindowUpdate& u : WindowUpdateList()) {
            const L2Price price = 1000000 - u.row * 100;
            // The key is written anew for each update, so the baseline's time includes making the
            // key as well as looking it up.
            LevelKeyText(key, names[static_cast<std::size_t>(u.row)], price);
            side.Update(key, price, u.size, L"093000");
        }
        benchmark::DoNotOptimize(side.Best());
    }
}

void WindowLevelUpdatesBook(benchmark::State& state)
{
    CLevelTwoBook book;
    const auto& names = WindowNames();
    for (int i = 0; i < WindowRows; ++i)
        book.ApplyLevelUpdateBid(WindowEntry(names[static_cast<std::size_t>(i)], L'A', 1000000 - i * 100, 100, 0),
                                 false);
    // The messages are made ahead of both the counted pass and the timed loop, so neither includes
    // the cost of filling their strings.
    std::vector<CL2BookMsg> messages;
    for (const WindowUpdate& u : WindowUpdateList())
        messages.push_back(
            WindowEntry(names[static_cast<std::size_t>(u.row)], L'C', 1000000 - u.row * 100, u.size, 0));
    const std::size_t before = g_allocations;
    for (const CL2BookMsg& m : messages)
        book.ApplyLevelUpdateBid(m, false);
    const std::size_t allocated = g_allocations - before;
    CAllocationCount allocations(state);
    for (auto _ : state) {
        for (const CL2BookMsg& m : messages)
            book.ApplyLevelUpdateBid(m, false);
        benchmark::DoNotOptimize(book.BidBook.GetHead()->Size);
    }
    // The price stays part of the row's identity here, so a 'C' that missed its row and added
    // another would show up as more than 500 rows.
    if (allocated != 0)
        state.SkipWithError("an update of a row in the book allocated");
    else if (book.BidBook.GetCount() != WindowRows)
        state.SkipWithError("the book lost or gained rows");
}

void WindowParticipantUpdatesIndex(benchmark::State& state)
{
    CIndexedSide side;
    const auto& names = WindowNames();
    // The key is the name alone, since the price changes with the updates; a key holding the price
    // would go stale after the first move.
    for (int i = 0; i < WindowRows; ++i)
        side.Insert(names[static_cast<std::size_t>(i)].GetString(), 1000000 - i * 100, 100);
    for (auto _ : state) {
        for (const WindowUpdate& u : WindowUpdateList())
            side.Update(names[static_cast<std::size_t>(u.row)].GetString(), u.price, u.size, L"093000");
        benchmark::DoNotOptimize(side.Best());
    }
}

void WindowParticipantUpdatesBook(benchmark::State& state)
{
    CLevelTwoBook book;
    const auto& names = WindowNames();
    for (int i = 0; i < WindowRows; ++i)
        book.ApplyParticipantUpdateBid(
            WindowEntry(names[static_cast<std::size_t>(i)], L'A', 1000000 - i * 100, 100, 1), false);
    std::vector<CL2BookMsg> messages;
    // Unlike the price-level messages these carry u.price, so a row can travel far through the
    // side, for example from the top to tick 559.
    for (const WindowUpdate& u : WindowUpdateList())
        messages.push_back(WindowEntry(names[static_cast<std::size_t>(u.row)], L'C', u.price, u.size, 1));
    const std::size_t before = g_allocations;
    for (const CL2BookMsg& m : messages)
        book.ApplyParticipantUpdateBid(m, false);
    const std::size_t allocated = g_allocations - before;
    CAllocationCount allocations(state);
    for (auto _ : state) {
        for (const CL2BookMsg& m : messages)
            book.ApplyParticipantUpdateBid(m, false);
        benchmark::DoNotOptimize(book.BidBook.GetHead()->Price);
    }
    if (allocated != 0)
        state.SkipWithError("an update of a row in the book allocated");
    else if (book.BidBook.GetCount() != WindowRows)
        state.SkipWithError("the book lost or gained rows");
}

// A 500-entry book reply into an empty side, then the crossing check,
// beside the index built from the same entries.
constexpr int ReplyEntries = 500;

void WindowReplyIndex(benchmark::State& state)
{
    const auto& names = WindowNames();
    std::wstring key;
    for (auto _ : state) {
        // The side is made and destroyed inside the loop, so its allocations and their release
        // belong to the measured time. Prices fall with i, so each row is placed at the end of the
        // order.
        CIndexedSide side;
        for (int i = 0; i < ReplyEntries; ++i) {
            LevelKeyText(key, names[static_cast<std::size_t>(i)], 1000000 - i * 100);
            side.Insert(key, 1000000 - i * 100, 100);
        }
        benchmark::DoNotOptimize(side.Best());
    }
}

void WindowReplyBook(benchmark::State& state)
{
    const auto& names = WindowNames();
    CBookRplyMsg reply;
    reply.Origin = "ARB";
    reply.DisplayType = 0;
    for (int i = 0; i < ReplyEntries; ++i) {
        auto* item = new CBookItem;
        item->Side = 'B';
        item->Origin = CStringA(names[static_cast<std::size_t>(i)]);
        // The reply holds prices as decimals, 10,000 book units to one: entry 0 is 100.0 and entry
        // 499 is 950100 / 10000 = 95.01.
        item->Price = (1000000 - i * 100) / 10000.0;
        item->Size = 100;
        item->Time = "093000";
        reply.AddBookItem(item);
    }
    CLevelTwoBook book;
    for (auto _ : state) {
        // The name has to match the Origin of the reply. The rows of the previous iteration go
        // first, so each reply meets an empty side; the first time there is nothing to remove.
        book.RemoveBookRows(L"ARB");
        book.ApplyBookReply(reply);
        book.FixCrossedBook(true);
        benchmark::DoNotOptimize(book.BidBook.GetHead()->Price);
    }
    // The last reply stays in the book after the loop. Fewer than 500 rows means entries were
    // lost, more means rows of earlier iterations were left over.
    if (book.BidBook.GetCount() != ReplyEntries)
        state.SkipWithError("the reply did not fill the side");
}

} // namespace

// The table in main refers to these functions by name, so a renamed benchmark needs its text there
// changed too. The unit affects how times are shown, not what is measured.
BENCHMARK(WindowReplyIndex)->Unit(benchmark::kMicrosecond);
BENCHMARK(WindowReplyBook)->Unit(benchmark::kMicrosecond);
BENCHMARK(WindowLevelUpdatesIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowLevelUpdatesBook)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowParticipantUpdatesIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowParticipantUpdatesBook)->Unit(benchmark::kMillisecond);
BENCHMARK(ParticipantUpdatesVector)->Unit(benchmark::kMillisecond);
BENCHMARK(ParticipantUpdatesBook)->Unit(benchmark::kMillisecond);
BENCHMARK(PerPriceUpdatesVector)->Unit(benchmark::kMillisecond);
BENCHMARK(PerPriceUpdatesBook)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // A row gives its label, the measured benchmark, its baseline and the ratio aimed at: 2 for
    // the 50-level book, 3 for the window's book.
    const qel::bench::SideBySideTable table{"book ns", "sorted vector ns",
        "(100,000 updates of levels in a 50-level bid side)", true,
        {{"participant updates", "ParticipantUpdatesBook", "ParticipantUpdatesVector", 2},
         {"per-price updates", "PerPriceUpdatesBook", "PerPriceUpdatesVector", 2},
         {"window price-level updates (10,000 on 500 rows)", "WindowLevelUpdatesBook", "WindowLevelUpdatesIndex", 3},
         {"window participant updates (10,000 on 500 rows)", "WindowParticipantUpdatesBook",
          "WindowParticipantUpdatesIndex", 3},
         {"window 500-entry reply and crossing check", "WindowReplyBook", "WindowReplyIndex", 3}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
