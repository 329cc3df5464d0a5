// The staged algo order window's sent orders: 1,000 order updates over
// 2,000 listed algo orders through OnOrderUpdateMsg (each touches one row:
// found through the index by record id, refilled, the totals moved by its
// old and new quantity), the window not shown. Baseline: a hand-written
// hash look-up of the same ids and snprintf of the same 59 texts.
#include "SideBySide.h"

#include "FrontEnd/Manager/algo/staged/AoeFrame.h"
#include "FrontEnd/Manager/algo/staged/AoeViews.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinApp.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

constexpr int Orders = 2000;
constexpr int Updates = 1000;

// The staged order window over 2,000 records. The orders are in the cache before the window is
// opened, so its list can be filled from them.
struct SentWindow {
    SentWindow()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // A writable array and not a pointer to a literal, because mkdtemp replaces the six X
        // characters in place. If it fails it returns null and the working folder stays as it was.
        char folder[] = "/tmp/qel-aoeordersbench-XXXXXX";
        if (::mkdtemp(folder) != nullptr)
            qel::SetWorkingFolder(qel::FromNativePath(folder));
        qel::gui::EnsureToolkit();
        Global = std::make_unique<CGlobal>();
        for (int i = 0; i < Orders; ++i) {
            auto* order = new COrderUpdateItem;
            char sym[16];
            std::snprintf(sym, sizeof sym, "S%04d", i);
            order->Acct = "DEMO-A1";
            order->Sym = sym;
            order->Instrument = 'E';
            order->Side = i % 3 == 0 ? 'S' : 'B';
            // Both benchmarks take one share at a time from these same records and never restore
            // them. Each order is touched once in two iterations, so its quantity lasts for
            // 200,000 iterations.
            order->Qty = 100000;
            order->LvsQty = 100000;
            order->Dest = "ALGOB";
            order->Strategy = "VWAP";
            order->OrderFlags = 0x4000;
            order->Status = 13;
            order->Tif = 'D';
            order->RecordId = 1 + i;
            CString key;
            // The map is keyed by the record id as decimal text, so order 1 is found under "1".
            key.Format(L"%d", order->RecordId);
            Global->Cache.GetOrderMap('E')->SetAt(key, order);
            Records.push_back(order);
        }
        Global->Cache.OrderListState('E')[1] = true;
        InstallAlgoStagedWindow();
        RegisterStandInTemplates(App, *Global);
        Global->OpenWindow(CAoeFrame::Kind, {});
        Frame = dynamic_cast<CAoeFrame*>(Global->FindWindowOfKind(CAoeFrame::Kind));
        if (Frame != nullptr)
            Frame->ShowWindow(SW_HIDE);
        // Numbers the rows in reverse: id 1 gets 2,000 and id 2,000 gets 1. HashAndFormat only
        // looks the entry up and does not use the number.
        for (int i = 0; i < Orders; ++i)
            Rows.emplace(1 + i, Orders - i);
    }
    CWinApp App{_T("AlgoOrdersBench")};
    std::unique_ptr<CGlobal> Global;
    CAoeFrame* Frame = nullptr;
    std::vector<COrderUpdateItem*> Records;
    std::unordered_map<int, int> Rows;
};

SentWindow& Window()
{
    static SentWindow window;
    return window;
}

void OrderUpdates(benchmark::State& state)
{
    SentWindow& w = Window();
    // The tests run from left to right, each making the next one valid. A list without exactly
    // 2,000 rows would measure something other than what the table says.
    if (w.Frame == nullptr || w.Frame->Orders() == nullptr || w.Frame->Orders()->RowCount() != Orders) {
        state.SkipWithError("no window or rows");
        return;
    }
    CAoeOrderView& view = *w.Frame->Orders();
    COrderUpdateMsg msg;
    msg.OrderFlags = 0x4000;
    int next = 0;
    for (auto _ : state) {
        for (int i = 0; i < Updates; ++i) {
            // Steps through the records seven apart: 0, 7, 14, and after 1,995 comes 2. As 7 and
            // 2,000 share no factor, two iterations touch each order once.
            COrderUpdateItem* order = w.Records[static_cast<size_t>((next++ * 7) % Orders)];
            // A fill of one share: leaves, executed and status change.
            order->CumExecQty += 1;
            order->LvsQty -= 1;
            order->Status = 10;
            // The record already holds its new figures here and msg carries none, so the view can
            // take the old quantity only from what it kept itself.
            view.OnOrderUpdateMsg(msg, order);
        }
    }
    benchmark::DoNotOptimize(view.BuyTotal());
    // Counts single updates, so the report also gives a rate per update and not only a time per
    // 1,000.
    state.SetItemsProcessed(state.iterations() * Updates);
}

void HashAndFormat(benchmark::State& state)
{
    SentWindow& w = Window();
    // One buffer for each text, reused for every update. snprintf cuts a text at 63 characters, so
    // a long one cannot run into the next buffer.
    char texts[59][64];
    int next = 0;
    for (auto _ : state) {
        for (int i = 0; i < Updates; ++i) {
            COrderUpdateItem* order = w.Records[static_cast<size_t>((next++ * 7) % Orders)];
            order->CumExecQty += 1;
            order->LvsQty -= 1;
            const auto row = w.Rows.find(order->RecordId);
            // The row found is not needed for the texts, so without this the compiler could drop
            // the look-up.
            benchmark::DoNotOptimize(row);
            // Mixes three kinds of text: 20 whole numbers, 20 prices with four decimals and 19
            // symbols. Adding the code makes the numbers differ: with 99,999 shares left, code 3
            // prints 100002.
            for (int code = 0; code < 59; ++code) {
                if (code % 3 == 0)
                    std::snprintf(texts[code], sizeof texts[code], "%d", order->LvsQty + code);
                else if (code % 3 == 1)
                    std::snprintf(texts[code], sizeof texts[code], "%.4lf", order->AvgExecPrice + code);
                else
                    std::snprintf(texts[code], sizeof texts[code], "%s", order->Sym.GetString());
            }
            benchmark::DoNotOptimize(texts);
        }
    }
    state.SetItemsProcessed(state.iterations() * Updates);
}

// The table in main looks for these two names, so a renamed function needs its string changed
// there as well.
BENCHMARK(OrderUpdates)->Unit(benchmark::kMillisecond);
BENCHMARK(HashAndFormat)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"measured ns", "baseline ns",
        "(1,000 order updates over 2,000 sent algo orders through OnOrderUpdateMsg over a hash look-up of the same ids "
        "and snprintf of the same 59 texts)",
        false,
        {{"1,000 updates over 2,000 orders", "OrderUpdates", "HashAndFormat", 3.0}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
