// The activity monitor's hot paths, each beside a hand-written baseline in
// the same run:
//  - 20,000 order updates (1,000 orders over 200 accounts, one in five
//    unconfirmed) through CAmFrame::OnUpdateMsg into both panes. Baseline:
//    a hash map by record id updating its copies of the same records.
//  - A top pane refresh of 50 rows (bind, stripe). Baseline: a loop binding
//    the same 50 row objects to the same entries.
#include "ProgramBench.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/trading/activity/AmFrame.h"
#include "FrontEnd/Manager/trading/activity/AmView.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinApp.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int Updates = 20'000, Orders = 1'000, Accounts = 200, Rows = 50;

// The activity monitor window and the messages shared by the benchmarks. App has a member
// initializer, so it exists before the constructor body passes it to RegisterStandInTemplates.
struct Window {
    Window()
    {
        Global = qel::bench::StartProgram("am");
        Main = qel::bench::OpenMainWindow(*Global);
        InstallActivityWindow();
        RegisterStandInTemplates(App, *Global);
        Global->OpenActivityMonitor();
        // Takes the last frame in the list as the one just opened. The cast gives null if that is
        // some other kind of window, and the return below then leaves Messages empty.
        Frame = dynamic_cast<CAmFrame*>(Global->Frames.GetTail());
        if (Frame == nullptr || Frame->top == nullptr)
            return;
        // A fixed clock makes the results independent of when the benchmark runs.
        Frame->ServerClock = [] { return static_cast<__time64_t>(1'704'447'000); };
        for (int i = 0; i < Updates; ++i) {
            COrderUpdateMsg msg;
            msg.MsgType = 19;
            // 7 and 1,000 share no factor, so each run of 1,000 messages visits every id once in
            // scattered order: 1, 8, 15, and 2 at message 143. Quantity and price also repeat
            // within 1,000, so an order's 20 messages are alike.
            msg.RecordId = 1 + (i * 7) % Orders;
            // The remainder by 200 puts five orders on each account: ids 8, 208, 408, 608 and 808
            // all go to ACCT008.
            msg.Acct.Format("ACCT%03d", msg.RecordId % Accounts);
            msg.Sym = "IBM";
            msg.Side = 'B';
            msg.Qty = 100 + i % 50;
            msg.LvsQty = msg.Qty;
            msg.LmtPrice = 10 + (i % 100) * 0.01;
            msg.PriceType = 5;
            msg.Dest = "NSDQ";
            msg.Instrument = 'E';
            msg.MsgConfirm = msg.RecordId % 5 == 0 ? 'N' : 'X';
            Messages.push_back(msg);
        }
        // The first 50 messages have 50 different ids. TopRefresh runs only if the top pane then
        // has exactly 50 rows.
        for (int i = 0; i < Rows; ++i)
            Frame->OnUpdateMsg(&Messages[static_cast<std::size_t>(i)], 0);
        Frame->top->RefreshRows();
    }
    CWinApp App{_T("ActivityMonitorBench")};
    std::unique_ptr<CGlobal> Global;
    CMainFrame* Main = nullptr;
    CAmFrame* Frame = nullptr;
    std::vector<COrderUpdateMsg> Messages;
};

Window& TheWindow()
{
    static Window* window = new Window; // lives to the end of the program
    return *window;
}

void FrameUpdates(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.Frame == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    // The frame is kept between iterations and calls, so an order is new only the first time its
    // id arrives. After that the loop measures updates of known orders.
    for (auto _ : state) {
        for (COrderUpdateMsg& msg : w.Messages)
            w.Frame->OnUpdateMsg(&msg, 0);
        benchmark::DoNotOptimize(w.Frame->top->Orders().size());
    }
}

void MapBaseline(benchmark::State& state)
{
    Window& w = TheWindow();
    std::unordered_map<int, std::unique_ptr<COrderUpdateItem>> copies;
    // Reserved far beyond the 1,000 ids in use, so the map never rehashes in the timed loop.
    copies.reserve(100'007);
    for (auto _ : state) {
        for (const COrderUpdateMsg& msg : w.Messages) {
            // operator[] adds an empty pointer for an unknown id, and the test below creates the
            // record then. Only the first iteration of a call allocates the 1,000 records.
            auto& copy = copies[msg.RecordId];
            if (copy == nullptr)
                copy = std::make_unique<COrderUpdateItem>();
            CopyOrderFields(copy.get(), &msg);
        }
        benchmark::DoNotOptimize(copies.size());
    }
}

void TopRefresh(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.Frame == nullptr || w.Frame->top->Rows().size() != Rows) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state) {
        w.Frame->top->RefreshRows();
        benchmark::DoNotOptimize(w.Frame->top->Rows().front()->data);
    }
}

void BindBaseline(benchmark::State& state)
{
    Window& w = TheWindow();
    // References to the pane's own rows and orders, so the baseline binds the very objects that
    // RefreshRows works on.
    const auto& rows = w.Frame->top->Rows();
    const auto& orders = w.Frame->top->Orders();
    for (auto _ : state) {
        auto entry = orders.begin();
        for (const auto& row : rows) {
            // Rows beyond the last order are set to null and orders beyond the last row are left
            // out. With 3 orders, rows 3 to 49 would get null.
            row->data = entry != orders.end() ? entry->get() : nullptr;
            if (entry != orders.end())
                ++entry;
        }
        benchmark::DoNotOptimize(rows.front()->data);
    }
}

} // namespace

// By default the benchmarks run in this order, so both refresh benchmarks see the orders that
// FrameUpdates has put into the pane. The names are repeated as strings in the table below.
BENCHMARK(MapBaseline);
BENCHMARK(FrameUpdates);
BENCHMARK(BindBaseline);
BENCHMARK(TopRefresh);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(updates: 20,000 over 1,000 orders of 200 accounts into both panes; refresh: the top pane's 50 rows)", false,
        {{"20,000 order updates through the frame", "FrameUpdates", "MapBaseline", 3},
         {"top pane refresh of 50 rows", "TopRefresh", "BindBaseline", 2}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
