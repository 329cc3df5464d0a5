// The trade monitor's ordering and filtering: sorting 100,000 order rows by
// "Status", one order update with LiveSort on against the same update with
// it off on 20,000 rows sorted by "Time", and the filter's row test with
// conditions on Acct, Sym and Qty over 100,000 rows. Baselines: a stable
// sort of the same rows by precomputed status texts; the update with
// LiveSort off; a hand-written test of the same three fields.
#include "MonitorBenchWindow.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Builds one monitor window over 100,000 generated orders and times three kinds of work on it: a
// sort by status, one order update on a time-sorted tab, and a filter test over the rows. The
// window is created once, on first use, and shared, so the tab, sort order and settings left by
// one benchmark are what the next one finds. Each benchmark therefore selects its tab first and
// prepares its data before the timed loop. The results are then paired with their baselines by
// benchmark name.
constexpr int Orders = 100000;
// Every fifth order is open: 20,000 rows on Open Orders.
constexpr int OpenEvery = 5;
// Indexed by id % 7, so the array must keep exactly seven entries. Order 8 gives 8 % 7 = 1 and
// takes status 10.
constexpr int Statuses[] = {13, 10, 3, 8, 1, 2, 11};

// Fills the cache with accounts and orders, then opens the window over them. The base constructor
// has run by then, so Global can be used in the body.
struct Monitor : qel::bench::MonitorBenchWindow {
    Monitor() : MonitorBenchWindow(_T("TradeMonitorSortBench"))
    {
        for (const char* name : {"A1", "A2"}) {
            auto* account = new CAcctItem;
            account->Acct = name;
            Global->Cache.m_mapAccounts.SetAt(CString(name), account);
        }
        auto* orders = Global->Cache.GetOrderMap('E');
        // Sized before the first insert, because a CMap cannot be given another table size once it
        // holds elements. Two buckets per order keep the chains short.
        orders->InitHashTable(Orders * 2);
        for (int id = 1; id <= Orders; ++id) {
            auto* order = new COrderUpdateItem;
            order->RecordId = id;
            order->Acct = id % 3 != 0 ? "A1" : "A2";
            order->Sym = id % 2 != 0 ? "IBM" : "MSFT";
            order->Side = 'B';
            // Runs from 100 to 999, so the filter's "over 500" splits the rows: it needs id % 900
            // to be at least 401.
            order->Qty = 100 + id % 900;
            order->LvsQty = id % OpenEvery == 0 ? order->Qty : 0;
            order->PriceType = 5;
            order->LmtPrice = 10;
            order->Status = order->LvsQty > 0 ? 13 : Statuses[id % 7];
            char time[32];
            // Order 50,000 gets hour 9 + 6 = 15, minute 20 and second 833 % 60 = 53, which makes
            // "20260102152053". The pattern repeats every 25,200 ids, so some orders share a time
            // and the sort by time meets ties.
            std::snprintf(time, sizeof time, "20260102%02d%02d%02d", 9 + id % 7, id % 60, (id / 60) % 60);
            order->OrderTime = time;
            CString key;
            key.Format(_T("%d"), id);
            orders->SetAt(key, order);
        }
        Open();
    }
};

// Built by whichever benchmark asks first. All of them call this before their timed loops, so the
// setup is not measured.
Monitor& TheMonitor()
{
    static Monitor monitor;
    return monitor;
}

// Puts the shared window on the tab a benchmark needs. On false the run is already marked as
// skipped, and the caller must return without entering its loop.
bool OnTab(benchmark::State& state, int tab)
{
    Monitor& m = TheMonitor();
    if (m.View == nullptr) {
        state.SkipWithError("no monitor window");
        return false;
    }
    if (m.View->CurrentTab != tab)
        m.View->ShowTab(tab);
    return true;
}

void SortByStatus(benchmark::State& state)
{
    if (!OnTab(state, 0))
        return;
    CSingleMonitorView& view = *TheMonitor().View;
    // SortRows takes a column's position in the view, so the column id is translated first.
    const int status = view.GetColumnIndex(17);
    bool ascending = true;
    for (auto _ : state) {
        view.SortRows(status, ascending);
        // The direction flips so that each sort has to reorder the rows. With a fixed direction,
        // every sort after the first would get rows already in order.
        ascending = !ascending;
    }
}

// Computes the status texts once, outside the timing, so the loop measures only copying and
// sorting. Each pass sorts a fresh copy, which keeps the starting order the same.
void PrecomputedStatusSortBaseline(benchmark::State& state)
{
    if (!OnTab(state, 0))
        return;
    CListCtrl& list = TheMonitor().View->List();
    std::vector<std::pair<CString, const CTmOrderRow*>> keyed;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        // The item data is read as an order row, which relies on tab 0 having been selected above.
        const auto* row = reinterpret_cast<const CTmOrderRow*>(list.GetItemData(i));
        keyed.emplace_back(GetOrderStatusText(*row->Record), row);
    }
    bool ascending = true;
    for (auto _ : state) {
        std::vector<std::pair<CString, const CTmOrderRow*>> rows = keyed;
        std::stable_sort(rows.begin(), rows.end(), [ascending](const auto& a, const auto& b) {
            // Descending order swaps the operands instead of negating the result. Negation would
            // make equal texts compare as less, which breaks the strict ordering std::stable_sort
            // requires.
            return ascending ? a.first.Compare(b.first) < 0 : b.first.Compare(a.first) < 0;
        });
        benchmark::DoNotOptimize(rows.data());
        ascending = !ascending;
    }
}

void UpdateOnTimeSortedOpenOrders(benchmark::State& state, bool liveSort)
{
    if (!OnTab(state, 1))
        return;
    CSingleMonitorView& view = *TheMonitor().View;
    view.Settings.LiveSort = liveSort;
    // Sorts only when the view is not yet sorted by this column, so the second of the two update
    // benchmarks reuses the order made by the first.
    if (view.GetColumnIndex(1) != view.SortColumn) {
        view.SortColumn = view.GetColumnIndex(1);
        view.SortAscending = true;
        view.SortRows(view.SortColumn, true);
    }
    // Rounded down to a multiple of OpenEvery, so the order is an open one with a row on this tab:
    // 100,000 / 2 / 5 * 5 = 50,000.
    const int recordId = (Orders / 2 / OpenEvery) * OpenEvery;
    COrderUpdateItem* record = TheMonitor().Global->Cache.FindOrderByNumber(recordId);
    COrderUpdateMsg msg;
    msg.RecordId = recordId;
    msg.Acct = record->Acct;
    // Quantity and status repeat what the record already has, so the order stays open and each
    // pass applies the same update.
    msg.LvsQty = record->LvsQty;
    msg.Status = 13;
    msg.Instrument = 'E';
    for (auto _ : state)
        view.ApplyOrderUpdate(msg, record);
    // The view is shared, so the setting must not leak into later benchmarks.
    view.Settings.LiveSort = false;
}

void UpdateLiveSort(benchmark::State& state) { UpdateOnTimeSortedOpenOrders(state, true); }
void UpdateWithoutLiveSortBaseline(benchmark::State& state) { UpdateOnTimeSortedOpenOrders(state, false); }

void FilterRows(benchmark::State& state)
{
    if (!OnTab(state, 0))
        return;
    CSingleMonitorView& view = *TheMonitor().View;
    CTmFilter filter;
    auto account = std::make_unique<CFilterItem>();
    account->Kind = CFilterItem::KindList;
    account->AddListValue(_T("A1"));
    filter.AddFilter(15, std::move(account));
    auto symbol = std::make_unique<CFilterItem>();
    symbol->Kind = CFilterItem::KindText;
    // The counterpart of the baseline's test that the symbol starts with "IB".
    symbol->Text = _T("IB*");
    filter.AddFilter(8, std::move(symbol));
    auto quantity = std::make_unique<CFilterItem>();
    quantity->Kind = CFilterItem::KindNumber;
    quantity->Operator = CFilterItem::OpGreater;
    quantity->Number = 500;
    filter.AddFilter(6, std::move(quantity));
    for (auto _ : state) {
        int passed = 0;
        for (auto& [key, row] : view.TodayOrders)
            passed += filter.MatchOrderRow(*row) ? 1 : 0;
        benchmark::DoNotOptimize(passed);
    }
}

void HandFilterBaseline(benchmark::State& state)
{
    if (!OnTab(state, 0))
        return;
    CSingleMonitorView& view = *TheMonitor().View;
    for (auto _ : state) {
        int passed = 0;
        for (auto& [key, row] : view.TodayOrders) {
            const COrderUpdateItem& o = *row->Record;
            // Of every 900 consecutive ids 167 pass: odd, not divisible by 3, and with a remainder
            // of 401 or more. For 100,000 orders that makes 111 * 167 = 18,537.
            const bool pass = CString(o.Acct) == _T("A1") && o.Sym.Left(2) == "IB" && o.Qty > 500;
            row->Shown = pass;
            passed += pass ? 1 : 0;
        }
        benchmark::DoNotOptimize(passed);
    }
}

} // namespace

BENCHMARK(PrecomputedStatusSortBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(SortByStatus)->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateWithoutLiveSortBaseline);
BENCHMARK(UpdateLiveSort);
BENCHMARK(HandFilterBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterRows)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The second and third strings of each entry must match the registered benchmark names, since
    // the results are paired by them.
    const qel::bench::SideBySideTable table{"measured ns", "baseline ns",
        "(sort: 100,000 order rows by Status; live sort: one update on 20,000 rows sorted by Time; filter: Acct, Sym "
        "and Qty over 100,000 rows)",
        false,
        {{"sort by Status", "SortByStatus", "PrecomputedStatusSortBaseline", 2},
         {"update with LiveSort", "UpdateLiveSort", "UpdateWithoutLiveSortBaseline", 3},
         {"filter rows", "FilterRows", "HandFilterBaseline", 2}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
