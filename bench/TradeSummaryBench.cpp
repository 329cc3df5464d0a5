// The trade summary's hot paths, each beside a hand-written baseline in the
// same run:
//  - AttachCachedTrades: 100,000 cached trades (two orders a row) attached
//    to 20,000 rows and every row's commission computed (the account's
//    schedule, 0.005 a share, at least 1.00 an order). Baseline: a loop
//    grouping the same trades by their row key and order and applying the
//    same unit arithmetic and minimum.
//  - ComputeTotals of the 20,000 rows. Baseline: a loop summing the same
//    fields of the same rows.
#include "ProgramBench.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/trading/tradesummary/TradeSumFrame.h"
#include "FrontEnd/Manager/trading/tradesummary/TradeSumView.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Fills the cache with 200 accounts of 100 positions each and 100,000 trades, then times attaching
// the trades to the summary's rows and totalling the rows. One window serves all the benchmarks
// and is reopened whenever rows without trades are needed. The benchmarks run in the order they
// are registered, so the two totals benchmarks read the rows as the last attach left them. The
// hand-written loops read the same cache and the same rows.
constexpr int Rows = 20'000, Trades = 100'000, Accounts = 200, SymbolsPerAccount = Rows / Accounts;

// Starts the program, fills the cache and opens the summary window last, so that its rows are
// built from the positions already stored. The window kind and the templates are registered before
// anything opens it.
struct Window {
    Window()
    {
        Global = qel::bench::StartProgram("ts");
        Main = qel::bench::OpenMainWindow(*Global);
        InstallTradeSummaryWindow();
        RegisterStandInTemplates(App, *Global);
        CBaseCache& cache = Global->Cache;
        auto* schedule = new CCommItem;
        schedule->CommName = "STD";
        schedule->Unit = 'C';
        schedule->Rate = 0.005;
        schedule->Min = 1;
        cache.m_mapCommItems.SetAt(L"STD", schedule);
        for (int a = 0; a < Accounts; ++a) {
            CStringA name;
            name.Format("ACCT%03d", a);
            auto* account = new CAcctItem;
            account->Acct = name;
            account->CommName = "STD";
            cache.m_mapAccounts.SetAt(CString(name), account);
            auto* item = new CItemInfo;
            item->Acct = CString(name);
            item->Account = account;
            cache.m_mapItemInfo.SetAt(CString(name), item);
            for (int s = 0; s < SymbolsPerAccount; ++s) {
                auto* position = new CPositionItemEx;
                position->Acct = name;
                position->Sym.Format("S%03d", s);
                position->Instrument = 'E';
                // Agrees with the trades made below: five trades of 100 shares at 10 give 500
                // shares and 5,000 dollars per row.
                position->SharesBot = 500;
                position->DollarsBot = 5000;
                item->Positions.AddTail(position);
            }
        }
        for (int t = 0; t < Trades; ++t) {
            const int row = t % Rows;
            CTradeUpdateMsg trade;
            trade.RecordId = t + 1;
            // Row 12,345 belongs to account 123 and symbol 45, so its trades carry "ACCT123" and
            // "S045".
            trade.Acct.Format("ACCT%03d", row / SymbolsPerAccount);
            trade.Sym.Format("S%03d", row % SymbolsPerAccount);
            trade.Instrument = 'E';
            trade.Side = 'B';
            trade.Qty = 100;
            trade.ExecPrice = 10;
            // Gives each row two order ids of its own: row 0 has 1 and 2, row 1 has 3 and 4. The
            // five passes over the rows alternate between them, so the first order gets three
            // trades and the second gets two.
            trade.OrderRecordId = 1 + row * 2 + (t / Rows) % 2;
            cache.StoreTradeUpdate(trade);
        }
        Reopen();
    }
    // A window whose rows hold no trades yet: the list of trades counts as
    // not received while it builds.
    void Reopen()
    {
        if (Frame != nullptr)
            Frame->DestroyWindow();
        Global->Cache.TradeListState('E')[1] = false;
        Global->OpenTradeSummary();
        // The new window is taken from the end of the frame list. The cast gives null for a frame
        // of another type, which the benchmarks check before using it.
        Frame = dynamic_cast<CTradeSumFrame*>(Global->Frames.GetTail());
        Global->Cache.TradeListState('E')[1] = true;
    }
    CWinApp App{_T("TradeSummaryBench")};
    std::unique_ptr<CGlobal> Global;
    CMainFrame* Main = nullptr;
    CTradeSumFrame* Frame = nullptr;
};

Window& TheWindow()
{
    static Window* window = new Window; // lives to the end of the program
    return *window;
}

void AttachTrades(benchmark::State& state)
{
    Window& w = TheWindow();
    // A window with fewer or more rows would measure a different amount of work, so the run is
    // skipped.
    if (w.Frame == nullptr || w.Frame->Orders == nullptr || w.Frame->Orders->Rows().size() != Rows) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state) {
        // Attaching changes the rows, so every pass needs a new window. Building it is kept out of
        // the timing.
        state.PauseTiming();
        w.Reopen();
        state.ResumeTiming();
        w.Frame->Orders->AttachCachedTrades();
        benchmark::DoNotOptimize(w.Frame->Orders->Rows().size());
    }
}

// Groups the trades by row key and then by order, summing the commission per order before applying
// the minimum. An order's entry starts at zero when its first trade is met.
void GroupBaseline(benchmark::State& state)
{
    Window& w = TheWindow();
    struct Order {
        double sum = 0;
    };
    for (auto _ : state) {
        std::unordered_map<std::wstring, std::unordered_map<int, Order>> rows;
        rows.reserve(Rows);
        const auto& trades = w.Global->Cache.m_mapTrades[0];
        // The loop has no step of its own: GetNextAssoc moves pos on and sets it to null after the
        // last trade.
        for (POSITION pos = trades.GetStartPosition(); pos != nullptr;) {
            int id = 0;
            CTradeUpdateItem* trade = nullptr;
            trades.GetNextAssoc(pos, id, trade);
            CString key;
            // Gives keys such as "ACCT123_S045_B_E". The side is a constant because all the
            // generated trades are buys.
            key.Format(_T("%s_%s_%s_%c"), CString(trade->Acct).GetString(), CString(trade->Sym).GetString(), L"B",
                       static_cast<wchar_t>(trade->Instrument));
            rows[std::wstring(key.GetString())][trade->OrderRecordId].sum += trade->Qty * 0.005;
        }
        double total = 0;
        for (auto& [key, orders] : rows)
            for (auto& [id, order] : orders)
                total += order.sum <= 1 ? 1 : order.sum;
        benchmark::DoNotOptimize(total);
    }
}

void Totals(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.Frame == nullptr || w.Frame->Orders == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state) {
        w.Frame->Orders->ComputeTotals();
        benchmark::DoNotOptimize(w.Frame->Sums.SharesAll);
    }
}

// Sums only the buy and overall fields, since the generated positions hold no sales. A row without
// a position adds no cost.
void SumBaseline(benchmark::State& state)
{
    Window& w = TheWindow();
    for (auto _ : state) {
        CTsTotals sums;
        for (const auto& [key, row] : w.Frame->Orders->Rows()) {
            sums.SharesBuy += row->Shares;
            sums.CostBuy += row->Position != nullptr ? row->Position->DollarsBot : 0;
            sums.OrdersBuy += row->OrderCount();
            sums.SharesAll += row->Shares;
            sums.OrdersAll += row->OrderCount();
        }
        benchmark::DoNotOptimize(sums);
    }
}

} // namespace

// The count is fixed because the library otherwise picks it from the measured time, and the
// untimed reopening would make such a run very long. It also adds "/iterations:5" to the
// benchmark's name, which the table in main has to repeat.
BENCHMARK(GroupBaseline)->Iterations(5);
BENCHMARK(AttachTrades)->Iterations(5);
BENCHMARK(SumBaseline);
BENCHMARK(Totals);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(100,000 trades over 20,000 rows of 200 accounts, two orders a row; totals of the 20,000 rows)", false,
        {{"AttachCachedTrades with the commissions", "AttachTrades/iterations:5", "GroupBaseline/iterations:5", 3},
         {"ComputeTotals of 20,000 rows", "Totals", "SumBaseline", 2}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
