// The allocation dialog's work on a busy day, beside a hand-written
// baseline in the same run: the original positions of 20,000 executions
// over 500 positions (symbol, account, side, instrument and open/close)
// and a 10-entry percent template applied to each of them. Baseline: a
// loop grouping the same trades by the same key in an unordered_map and
// working out the same quantities.
#include "SideBySide.h"

#include "FrontEnd/Manager/trading/allocation/AllocationRules.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Day makes the trades and the percent template once, and both loops read them through TheDay
// without changing them. Allocation runs the dialog's own rules, grouping first and then applying
// the template to each position, while Baseline does the grouping and the rounding by hand. The
// position count is checked in the measured loop, so a change in the grouping key ends in an error
// and not in a misleading time.
constexpr int Executions = 20000;
constexpr int PositionCount = 500;

struct Day {
    Day()
    {
        for (int i = 0; i < Executions; ++i) {
            auto t = std::make_unique<CTradeUpdateItem>();
            // 7919 shares no factor with 500, so each run of 500 executions meets every position
            // once, and neighbours fall on different positions: execution 0 goes to position 0 and
            // execution 1 to 419. Each position ends up with 40 executions.
            const int position = (i * 7919) % PositionCount;
            // Two positions share a symbol and differ by account: 418 and 419 are both S209, in
            // ACCT-A and ACCT-B.
            t->Sym.Format("S%03d", position / 2);
            t->Acct = position % 2 == 0 ? "ACCT-A" : "ACCT-B";
            t->Side = 'B';
            t->Instrument = 'E';
            t->Qty = 100 + i % 7;
            t->ExecPrice = 10 + (i % 13) * 0.01;
            // Executions of one position lie 500 apart, and 500 is not a multiple of 3, so every
            // position gets trades from both destinations.
            t->Dest = i % 3 == 0 ? "ARCA" : "NSDQ";
            t->OrderRecordId = i;
            // The list holds bare pointers, and owned keeps the items alive; moving the unique_ptr
            // does not move the item.
            list.push_back(t.get());
            owned.push_back(std::move(t));
        }
        // Ten entries of 10 percent share out the whole position.
        for (int i = 0; i < 10; ++i) {
            qel::alloc::CAllocRow row;
            row.Value = 10;
            row.Account.Format(L"B%d", i);
            entries.Rows.push_back(row);
        }
    }
    std::vector<std::unique_ptr<CTradeUpdateItem>> owned;
    qel::alloc::TradeList list;
    qel::alloc::CAllocTemplate entries;
};

Day& TheDay()
{
    // Created with new and kept until the process ends, so no destructor runs at exit.
    static Day* day = new Day;
    return *day;
}

void Allocation(benchmark::State& state)
{
    Day& day = TheDay();
    for (auto _ : state) {
        const qel::alloc::Positions positions = qel::alloc::BuildOriginalPositions(day.list, false);
        qel::alloc::NewTrades trades;
        // Room for 500 positions times 10 entries, so up to 5,000 trades fit without the vector
        // growing.
        trades.reserve(positions.size() * day.entries.Rows.size());
        for (const auto& position : positions)
            qel::alloc::ApplyTemplateToPosition(*position, day.entries, L"NSDQ", false, trades);
        if (positions.size() != PositionCount) {
            state.SkipWithError("positions");
            return;
        }
        benchmark::DoNotOptimize(trades.data());
    }
}

void Baseline(benchmark::State& state)
{
    Day& day = TheDay();
    struct Row {
        std::string dest;
        int qty = 0;
        double value = 0, avg = 0;
        bool multiple = false;
    };
    for (auto _ : state) {
        std::unordered_map<std::string, Row> rows;
        for (const CTradeUpdateItem* t : day.list) {
            std::string key(t->Sym.GetString());
            key += '_';
            key += t->Acct.GetString();
            key += '_';
            key += t->Side;
            key += '_';
            key += t->Instrument;
            key += '_';
            key += t->OpenClose;
            Row& row = rows[key];
            // A quantity of 0 with no destination marks a row just made by the lookup. Its first
            // trade sets the destination, and a later one that differs only marks the row as
            // multiple.
            if (row.qty == 0 && row.dest.empty())
                row.dest = t->Dest.GetString();
            else if (row.dest != t->Dest.GetString())
                row.multiple = true;
            row.qty += t->Qty;
            row.value += t->Qty * t->ExecPrice;
            // Worked out again after each trade; the quantities are all at least 100, so the
            // divisor is never zero.
            row.avg = row.value / row.qty;
        }
        std::vector<int> quantities;
        quantities.reserve(rows.size() * day.entries.Rows.size());
        // Adding 0.5 before the cast rounds to the nearest whole share. Position 0 sums to 4,121
        // shares, so each 10 percent entry gets 412.
        for (const auto& [key, row] : rows)
            for (const auto& entry : day.entries.Rows)
                quantities.push_back(static_cast<int>(row.qty * entry.Value / 100 + 0.5));
        benchmark::DoNotOptimize(quantities.data());
    }
}

} // namespace

BENCHMARK(Baseline);
BENCHMARK(Allocation);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(20,000 executions over 500 positions, a 10-entry percent template)", false,
        {{"original positions and a template applied", "Allocation", "Baseline", 3}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
