// A row filter's test over a list of 100,000 imbalance rows with three
// conditions (a list of 500 symbols, a list of two exchanges and an
// absolute imbalance of at least 1000), against a hand-written loop making
// the same comparisons on the same rows in the same order, in the same run.
// Target: within 2 times the loop.
//
// The position filter the same way: 20,000 position rows, a list of 500
// symbols and Pos > 0.
//
// The program ends with a table: filter time, loop time, their ratio.
#include "SideBySide.h"

#include "FrontEnd/Manager/framework/PsFilter.h"
#include "FrontEnd/Manager/framework/RowFilters.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

// The table's label and note in main spell this count out as text, so they change with it.
constexpr int kRows = 100000;
constexpr int kSymbols = 1000; // half of them in the list

// The row holds just the values the three conditions need plus a time, and the remaining columns
// answer 0. The text getters return references to members, valid only as long as the row stays in
// place. The hand-written loop reads the members directly instead of through these getters.
struct Row final : CImbMonFilterRow {
    CString TimeText, Sym, Exch;
    double Cur = 0;

    const CString& Time() const override { return TimeText; }
    const CString& Symbol() const override { return Sym; }
    const CString& Exchange() const override { return Exch; }
    double CurrentImbalance() const override { return Cur; }
    double RegulatoryImbalance() const override { return 0; }
    double ClearingPrice() const override { return 0; }
    double ReferencePrice() const override { return 0; }
    double PairedQty() const override { return 0; }
    double NearPrice() const override { return 0; }
    double FarPrice() const override { return 0; }
    double Volume() const override { return 0; }
    double VolumePercent() const override { return 0; }
};

// The letters cycle with i and the number is i itself, so no two values share a name: 0 gives
// "SAA000" and 27 gives "SBB027".
CString SymbolName(int i)
{
    CString s;
    s.Format(L"S%c%c%03d", L'A' + i % 26, L'A' + (i / 26) % 26, i);
    return s;
}

struct Data {
    std::vector<Row> rows;
    std::vector<CString> listed;
    // These are two of the four exchanges the rows are dealt from, so about half the rows pass
    // this condition.
    const wchar_t* exchanges[2] = {L"NYSE", L"ARCA"};
    Data()
    {
        const wchar_t* allExchanges[] = {L"NYSE", L"ARCA", L"NSDQ", L"BATS"};
        rows.resize(kRows);
        // A fixed seed makes the same rows on every run, which keeps runs comparable. The unsigned
        // multiplication below wraps around by definition, so overflow is harmless.
        unsigned seed = 12345;
        for (int i = 0; i < kRows; ++i) {
            seed = seed * 1103515245u + 12345u;
            // After the shift at most 24 bits are left, so the cast to int can't go negative and
            // the index stays within 0 to 999.
            rows[i].Sym = SymbolName(static_cast<int>(seed >> 8) % kSymbols);
            rows[i].Exch = allExchanges[(seed >> 4) % 4];
            // The cast to int comes before the subtraction because an unsigned value below 3000
            // would wrap. The range is -3000 to 2999; a remainder of 500 becomes -2500, which
            // passes on its absolute value. About two thirds of the rows reach 1000.
            rows[i].Cur = static_cast<double>(static_cast<int>((seed >> 12) % 6000) - 3000);
            rows[i].TimeText = L"093000";
        }
        // Taking every second number lists the 500 even symbols, half of those the rows can hold.
        for (int i = 0; i < kSymbols; i += 2)
            listed.push_back(SymbolName(i));
    }
};
// Both imbalance benchmarks call this before their timed loops, so building the rows is not
// measured. The position benchmarks use only the listed symbols from it.
const Data& TheData()
{
    static const Data data;
    return data;
}

void FilterMatchRow(benchmark::State& state)
{
    const Data& data = TheData();
    CImbMonFilter filter;
    auto symbols = std::make_unique<CFilterItem>();
    symbols->Kind = CFilterItem::KindList;
    for (const CString& s : data.listed)
        symbols->AddListValue(s);
    auto exchanges = std::make_unique<CFilterItem>();
    exchanges->Kind = CFilterItem::KindList;
    for (const wchar_t* e : data.exchanges)
        exchanges->AddListValue(e);
    auto imbalance = std::make_unique<CFilterItem>();
    imbalance->Kind = CFilterItem::KindNumber;
    // Operator and bound must stay equal to the test on fabs(row.Cur) in HandWrittenLoop, or the
    // two sides no longer do the same work.
    imbalance->Operator = CFilterItem::OpGreaterEqual;
    imbalance->Number = 1000;
    // The moves hand the conditions over and leave the local pointers empty, so each one has to be
    // filled in before this point.
    filter.SetCondition(1, std::move(symbols));
    filter.SetCondition(2, std::move(exchanges));
    filter.SetCondition(3, std::move(imbalance));
    for (auto _ : state) {
        int passed = 0;
        for (const Row& row : data.rows)
            passed += filter.MatchRow(row) ? 1 : 0;
        benchmark::DoNotOptimize(passed);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void HandWrittenLoop(benchmark::State& state)
{
    const Data& data = TheData();
    // The sets are built once ahead of the timing, so the loop pays for hashed look-ups only.
    std::unordered_set<CString> symbols(data.listed.begin(), data.listed.end());
    std::unordered_set<CString> exchanges(std::begin(data.exchanges), std::end(data.exchanges));
    for (auto _ : state) {
        int passed = 0;
        // The && chain stops at the first failed test: a row with an unlisted symbol never reaches
        // the exchange or the imbalance.
        for (const Row& row : data.rows)
            passed += symbols.count(row.Sym) != 0 && exchanges.count(row.Exch) != 0 && std::fabs(row.Cur) >= 1000;
        benchmark::DoNotOptimize(passed);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

constexpr int kPositionRows = 20000;

// Keys 0 and 4 are the ones PsFilterMatchRow sets its conditions on; other keys give an empty text
// or 0. Text returns a copy of the symbol, a cost the hand-written loop bears as well by calling
// it.
struct PositionRow final : CPsFilterRow {
    CString Sym;
    double Pos = 0;
    bool Visible = false;

    bool HasItem() const override { return true; }
    bool IsExempt() const override { return false; }
    void SetVisible(bool visible) override { Visible = visible; }
    CString Text(int key) const override { return key == 0 ? Sym : CString(); }
    double Number(int key) const override { return key == 4 ? Pos : 0; }
    bool HasBoGroupRight() const override { return true; }
};

// The rows are returned without const because SetVisible writes to them. Both position benchmarks
// share them, and Visible keeps its last value from one pass to the next.
std::vector<PositionRow>& PositionRows()
{
    static std::vector<PositionRow> rows = [] {
        std::vector<PositionRow> made(kPositionRows);
        unsigned seed = 54321;
        for (PositionRow& row : made) {
            seed = seed * 1103515245u + 12345u;
            row.Sym = SymbolName(static_cast<int>(seed >> 8) % kSymbols);
            // Positions run from -1000 to 999, again cast before subtracting, so just under half
            // are above 0.
            row.Pos = static_cast<double>(static_cast<int>((seed >> 12) % 2000) - 1000);
        }
        return made;
    }();
    return rows;
}

void PsFilterMatchRow(benchmark::State& state)
{
    const Data& data = TheData();
    std::vector<PositionRow>& rows = PositionRows();
    CPsFilter filter;
    auto symbols = std::make_unique<CFilterItem>();
    symbols->Kind = CFilterItem::KindList;
    for (const CString& s : data.listed)
        symbols->AddListValue(s);
    auto position = std::make_unique<CFilterItem>();
    position->Kind = CFilterItem::KindNumber;
    // The comparison is strict, so a position of exactly 0 fails, as it does in PsHandWrittenLoop.
    position->Operator = CFilterItem::OpGreater;
    position->Number = 0;
    filter.SetCondition(0, std::move(symbols));
    filter.SetCondition(4, std::move(position));
    for (auto _ : state) {
        int passed = 0;
        for (PositionRow& row : rows)
            passed += filter.MatchRow(row) ? 1 : 0;
        benchmark::DoNotOptimize(passed);
    }
    state.SetItemsProcessed(state.iterations() * kPositionRows);
}

// The same comparisons through the same row interface, written out.
void PsHandWrittenLoop(benchmark::State& state)
{
    const Data& data = TheData();
    std::vector<PositionRow>& rows = PositionRows();
    std::unordered_set<CString> symbols(data.listed.begin(), data.listed.end());
    for (auto _ : state) {
        int passed = 0;
        for (PositionRow& row : rows) {
            // Reading through the base class keeps the loop on the row interface rather than on
            // the members.
            const CPsFilterRow& shown = row;
            const bool pass = symbols.count(shown.Text(0)) != 0 && shown.Number(4) > 0;
            // This stands outside the && chain, so rows that fail are marked too and a verdict
            // from an earlier pass can't linger.
            row.SetVisible(pass);
            passed += pass;
        }
        benchmark::DoNotOptimize(passed);
    }
    state.SetItemsProcessed(state.iterations() * kPositionRows);
}

// The order of registration doesn't matter to the table, which pairs results by function name.
BENCHMARK(FilterMatchRow)->Unit(benchmark::kMillisecond);
BENCHMARK(PsFilterMatchRow)->Unit(benchmark::kMillisecond);
BENCHMARK(PsHandWrittenLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(HandWrittenLoop)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qel::bench::SideBySideTable table;
    table.measuredLabel = "MatchRow ns";
    table.baselineLabel = "loop ns";
    table.note = "100,000 imbalance rows, three conditions (500 symbols, two exchanges, |imbalance| >= 1000); "
                 "20,000 position rows, two conditions (500 symbols, Pos > 0)";
    // The last figure is the highest ratio that still prints as ok. If a filter on the command
    // line selects only one side of a row, the row shows an error in place of a ratio.
    table.rows = {{"imbalance filter, 100,000 rows", "FilterMatchRow", "HandWrittenLoop", 2.0},
                  {"position filter, 20,000 rows", "PsFilterMatchRow", "PsHandWrittenLoop", 2.0}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
