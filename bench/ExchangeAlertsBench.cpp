// The exchange alerts window's hot path.
//   AddAlert 10,000 alerts through CMdxRows::AddAlert (rows filled, texts
//            built, the 10,000-row cap), then one display pass
//            (AssignDisplayRows: the filters, 1,000 slots) and the time
//            sort. Baseline: a hand-written loop filling the same rows
//            (the same fill and texts) at the head of a deque, the same
//            filter over them into 1,000 slots, and a sort of the same
//            pointers by time, exchange and sequence: target 2.
#include "SideBySide.h"

#include "FrontEnd/Manager/market/alerts/MdxRows.h"
#include "FrontEnd/Messages/AlertMsg.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace {

constexpr int Alerts = 10000;

const std::vector<CAlert2Msg>& Messages()
{
    static const std::vector<CAlert2Msg> messages = [] {
        std::vector<CAlert2Msg> out(Alerts);
        static const char* const Exchanges[] = {"N", "A", "Q", "P"};
        for (int i = 0; i < Alerts; ++i) {
            CAlert2Msg& a = out[static_cast<std::size_t>(i)];
            a.Sym.Format("S%03d", i % 400);
            a.Number1 = i;
            a.Text2 = Exchanges[i % 4];
            a.Time2.Format("09%02d%02d", (i / 60) % 60, i % 60);
            switch (i % 4) {
            case 0: a.FlagBytes[0] = 2 << 2, a.HaltReason = 'P'; break;
            case 1: a.FlagBytes[0] = 0x20, a.StatusCode = 5, a.HighPrice = 10.5, a.LowPrice = 10.25; break;
            case 2: a.FlagBytes[0] = 1, a.BuyVolume = 25000; break;
            default: a.FlagBytes[0] = 3 << 2; break;
            }
        }
        return out;
    }();
    return messages;
}

void MdxAddAlerts(benchmark::State& state)
{
    const std::vector<CAlert2Msg>& messages = Messages();
    CMdxRows rows;
    for (auto _ : state) {
        for (const CAlert2Msg& m : messages)
            rows.AddAlert(m, {});
        rows.AssignDisplayRows(false);
        rows.SortRows(0, false);
        benchmark::DoNotOptimize(rows.Slots().data());
    }
}

// The same rows by hand: filled at the head of a deque (the oldest reused
// at 10,000), the filter into 1,000 slots, the pointers sorted by time.
void HandRowsBaseline(benchmark::State& state)
{
    const std::vector<CAlert2Msg>& messages = Messages();
    std::deque<std::unique_ptr<CMdxRow>> rows;
    std::vector<const CMdxRow*> slots(mdx::DisplayRows, nullptr);
    CMdxFilter filter;
    for (auto _ : state) {
        for (const CAlert2Msg& m : messages) {
            std::unique_ptr<CMdxRow> row;
            if (rows.size() < mdx::MaxRows) {
                row = std::make_unique<CMdxRow>();
            } else {
                row = std::move(rows.back());
                rows.pop_back();
            }
            row->FillFromAlert(m, {});
            rows.push_front(std::move(row));
        }
        std::size_t slot = 0;
        for (std::size_t i = 0; i < rows.size() && slot < slots.size(); ++i)
            if (!filter.IsRowFiltered(*rows[i]))
                slots[slot++] = rows[i].get();
        std::vector<CMdxRow*> sorted;
        sorted.reserve(rows.size());
        for (auto& row : rows)
            sorted.push_back(row.get());
        std::sort(sorted.begin(), sorted.end(), [](const CMdxRow* a, const CMdxRow* b) {
            if (const int c = a->Time.Compare(b->Time))
                return c > 0;
            if (const int c = a->Exchange.Compare(b->Exchange))
                return c > 0;
            return a->Item.Number1 > b->Item.Number1;
        });
        slot = 0;
        for (std::size_t i = 0; i < sorted.size() && slot < slots.size(); ++i)
            if (!filter.IsRowFiltered(*sorted[i]))
                slots[slot++] = sorted[i];
        benchmark::DoNotOptimize(slots.data());
    }
}

} // namespace

BENCHMARK(HandRowsBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(MdxAddAlerts)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(10,000 alerts through AddAlert, one display pass and the time sort against the same rows filled, "
        "filtered and sorted by hand)",
        false, {{"AddAlert", "MdxAddAlerts", "HandRowsBaseline", 2}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
