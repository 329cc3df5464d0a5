// The trade monitor's hot paths: building All Orders from a cache of
// 100,000 orders, the cell texts of one visible page, and one order update
// on that tab. Baselines: a hand-written loop making the same rows into an
// unordered map; snprintf of the same fields; the cache's own store of the
// same update.
#include "MonitorBenchWindow.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinApp.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

constexpr int Orders = 100000;
constexpr int PageRows = 40;

// Fills the cache first and then opens the window on it. The orders stay when Open fails, so the
// two baselines that use only the cache run without testing View, while the others must test it.
struct Monitor : qel::bench::MonitorBenchWindow {
    Monitor() : MonitorBenchWindow(_T("TradeMonitorBench"))
    {
        auto* account = new CAcctItem;
        account->Acct = "A1";
        account->GroupId = "G1";
        // HandRowsBaseline dereferences the account it looks up without a test, so every order's
        // account must be in this map.
        Global->Cache.m_mapAccounts.SetAt(_T("A1"), account);
        auto* orders = Global->Cache.GetOrderMap('E');
        // Sized for twice the orders and done before the first SetAt, since a CMap's table may be
        // set up only while the map is empty.
        orders->InitHashTable(Orders * 2);
        // Ids start at 1. Order 12 is a sale of 112 MSFT at 10.12 with nothing left, as 12 divides
        // by 3 and by 4.
        for (int id = 1; id <= Orders; ++id) {
            auto* order = new COrderUpdateItem;
            order->RecordId = id;
            order->Acct = "A1";
            order->Sym = id % 2 != 0 ? "IBM" : "MSFT";
            order->Side = id % 3 != 0 ? 'B' : 'S';
            order->Qty = 100 + id % 900;
            order->LvsQty = id % 4 != 0 ? order->Qty : 0;
            // Needs LvsQty set first. Left and executed always add up to Qty; every fourth order
            // is fully executed.
            order->CumExecQty = order->Qty - order->LvsQty;
            order->PriceType = 5;
            order->LmtPrice = 10 + (id % 1000) / 100.0;
            order->Status = 13;
            order->Dest = "NSDQ";
            order->Real = 1234.5;
            order->OrderTime = "20260102093015";
            CString key;
            // The key is the id as decimal text, the same form HandRowsBaseline uses for its own
            // map.
            key.Format(_T("%d"), id);
            orders->SetAt(key, order);
        }
        if (!Open())
            return;
        // The default columns and $Real (Price and Status are among them).
        View->Columns[0][12].Set(219, 60);
        View->ShowTab(0);
    }
};

// The first call creates the 100,000 orders, so it has to stay outside the timed loops.
Monitor& TheMonitor()
{
    static Monitor monitor;
    return monitor;
}

void LoadAllOrders(benchmark::State& state)
{
    Monitor& m = TheMonitor();
    if (m.View == nullptr) {
        state.SkipWithError("no monitor window");
        return;
    }
    for (auto _ : state) {
        m.View->ShowTab(0);
        benchmark::DoNotOptimize(m.View->TodayOrders.size());
    }
}

// Walks the cache's order map and builds one heap row per order. The map of rows lives inside the
// iteration, so freeing 100,000 rows is timed along with making them.
void HandRowsBaseline(benchmark::State& state)
{
    Monitor& m = TheMonitor();
    auto* orders = m.Global->Cache.GetOrderMap('E');
    for (auto _ : state) {
        std::unordered_map<CString, std::unique_ptr<CTmOrderRow>> rows;
        rows.reserve(static_cast<std::size_t>(orders->GetCount()));
        // GetNextAssoc moves pos on and sets it to null after the last order, which ends the loop.
        for (POSITION pos = orders->GetStartPosition(); pos != nullptr;) {
            CString key;
            COrderUpdateItem* record = nullptr;
            orders->GetNextAssoc(pos, key, record);
            CAcctItem* account = m.Global->Cache.FindAccount(CString(record->Acct));
            // The same row as the view's: its account's texts and the
            // cache's code text.
            auto row = std::make_unique<CTmOrderRow>();
            row->Record = record;
            row->Group = CString(account->GroupId);
            row->BoGroup = CString(account->BoGroupId);
            // The order's own value wins; the account's is used only when the order has none.
            row->BoAcct = CString(!record->BoAcct.IsEmpty() ? record->BoAcct : account->BoAcct);
            row->CodeText = m.Global->Cache.GetCodeText(record->RecordId);
            CString id;
            id.Format(_T("%d"), record->RecordId);
            rows[id] = std::move(row);
        }
        benchmark::DoNotOptimize(rows.size());
    }
}

// Asks the view for the text of each cell on the first 40 rows. The lengths are added up so that
// the calls have a used result.
void PageTexts(benchmark::State& state)
{
    Monitor& m = TheMonitor();
    if (m.View == nullptr) {
        state.SkipWithError("no monitor window");
        return;
    }
    CListCtrl& list = m.View->List();
    const int columns = list.GetHeaderCtrl()->GetItemCount();
    for (auto _ : state) {
        std::size_t length = 0;
        for (int item = 0; item < PageRows; ++item) {
            // The item data is the address of the row object, turned back into a pointer here;
            // SnprintfPageBaseline relies on the same.
            const auto* row = reinterpret_cast<const CTmOrderRow*>(list.GetItemData(item));
            // Starts at 1, so the column at position 0 is left out.
            for (int position = 1; position < columns; ++position)
                length += static_cast<std::size_t>(m.View->GetOrderCellText(row, position).GetLength());
        }
        benchmark::DoNotOptimize(length);
    }
}

// Prints eleven fields a row straight from the order record into one reused buffer. snprintf
// returns the length of the full text, so the sum would count even what did not fit in 64 bytes.
void SnprintfPageBaseline(benchmark::State& state)
{
    Monitor& m = TheMonitor();
    if (m.View == nullptr) {
        state.SkipWithError("no monitor window");
        return;
    }
    CListCtrl& list = m.View->List();
    for (auto _ : state) {
        std::size_t length = 0;
        char buffer[64];
        for (int item = 0; item < PageRows; ++item) {
            const COrderUpdateItem& o = *reinterpret_cast<const CTmOrderRow*>(list.GetItemData(item))->Record;
            const char* t = o.OrderTime.GetString();
            // The time starts after the eight date digits: 20260102093015 gives 09:30:15. The
            // offsets need a text of 14 characters.
            length += static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.2s:%.2s:%.2s", t + 8, t + 10, t + 12));
            length += static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%s", o.Sym.GetString()));
            length += static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%s", o.Side == 'B' ? "BUY" : "SELL"));
            length += static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%d", o.Qty));
            length += static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%d", o.LvsQty));
            length += static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.10g", o.LmtPrice));
            length += static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%d", o.CumExecQty));
            length += static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%s", o.Acct.GetString()));
            length += static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%s", o.Dest.GetString()));
            // A fixed text will do, as the setup gives every order the same Status.
            length += static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%s", "New"));
            length += static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.2f", o.Real));
        }
        benchmark::DoNotOptimize(length);
    }
}

// Makes an update for an existing IBM order. The id passed in should be odd, because the setup
// gives the even ones MSFT.
COrderUpdateMsg UpdateOf(int recordId, int leaves)
{
    COrderUpdateMsg msg;
    msg.RecordId = recordId;
    msg.Acct = "A1";
    msg.Sym = "IBM";
    msg.Qty = 500;
    msg.LvsQty = leaves;
    msg.PriceType = 5;
    msg.LmtPrice = 10;
    msg.Status = 13;
    msg.Instrument = 'E';
    return msg;
}

void OrderUpdate(benchmark::State& state)
{
    Monitor& m = TheMonitor();
    if (m.View == nullptr) {
        state.SkipWithError("no monitor window");
        return;
    }
    // Id 50,001 lies in the middle of the cached range and is odd. Message and record are prepared
    // before the loop, so only ApplyOrderUpdate is timed.
    const COrderUpdateMsg msg = UpdateOf(Orders / 2 + 1, 300);
    COrderUpdateItem* record = m.Global->Cache.FindOrderByNumber(msg.RecordId);
    for (auto _ : state)
        m.View->ApplyOrderUpdate(msg, record);
}

// Sends the cache the same message OrderUpdate gives the view, for the cost of the store alone.
void CacheStoreBaseline(benchmark::State& state)
{
    Monitor& m = TheMonitor();
    const COrderUpdateMsg msg = UpdateOf(Orders / 2 + 1, 300);
    for (auto _ : state)
        benchmark::DoNotOptimize(m.Global->Cache.StoreOrderUpdate(msg, 'E'));
}

} // namespace

// Benchmarks run in the order registered unless told otherwise, and they share one cache, so the
// store baseline has already written to order 50,001 when OrderUpdate starts.
BENCHMARK(HandRowsBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadAllOrders)->Unit(benchmark::kMillisecond);
BENCHMARK(SnprintfPageBaseline);
BENCHMARK(PageTexts);
BENCHMARK(CacheStoreBaseline);
BENCHMARK(OrderUpdate);

int main(int argc, char** argv)
{
    // Each row pairs a measured function with its baseline by registered name and ends with the
    // target ratio.
    const qel::bench::SideBySideTable table{"measured ns", "baseline ns",
        "(load: All Orders from 100,000 cached orders; page: the texts of 40 rows of 12 columns; update: one order update)",
        false,
        {{"load All Orders", "LoadAllOrders", "HandRowsBaseline", 3},
         {"page texts", "PageTexts", "SnprintfPageBaseline", 2.5},
         {"order update", "OrderUpdate", "CacheStoreBaseline", 2}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
