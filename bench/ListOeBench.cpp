// The list order entry window's hot path: pushed level 1 quotes only mark
// the rows of their symbol (through the map by symbol text), and one
// refresh tick redraws the marked rows. 10,000 quotes over 300 rows of 100
// symbols through OnQuoteUpdate, then one RedrawMarkedRows, the window not
// shown. Baseline: a hand-written hash lookup of the same keys and set
// insertion of the same rows.
#include "SideBySide.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/listoe/LoeFrame.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinApp.h"

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Times how pushed quotes find and mark the rows of an order entry window, against a plain hash
// lookup with a set of row numbers. One shared Window holds the application, the cache with its
// quote records, the opened frame and the baseline's map, and is built when the first benchmark
// asks for it. Both benchmarks fill their messages through the same Fill, so that cost is in both
// times. The window's benchmark first checks that the rows exist and that one quote marks them, so
// it cannot time quotes that reach nothing.
constexpr int Symbols = 100;
constexpr int RowsPerSymbol = 3;
constexpr int Quotes = 10000;

CStringA SymbolName(int i)
{
    CStringA name;
    name.Format("S%03d", i);
    return name;
}

struct Window {
    Window()
    {
        // This must come before the toolkit starts, which reads the platform name then. The final
        // 0 keeps a value already set in the environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // A writable array is needed because mkdtemp replaces the X's in place. If it fails, the
        // working folder stays as it was.
        char folder[] = "/tmp/qel-loebench-XXXXXX";
        if (::mkdtemp(folder) != nullptr)
            qel::SetWorkingFolder(qel::FromNativePath(folder));
        qel::gui::EnsureToolkit();
        Global = std::make_unique<CGlobal>();
        Global->CmdLine.ListOe = true;
        InstallListOeWindow();
        RegisterStandInTemplates(App, *Global);
        CStringList symbols;
        for (int i = 0; i < Symbols; ++i) {
            auto* record = new CQuoteInfo;
            // The records go into the cache before the window opens, so its symbols have quotes
            // from the start.
            record->Sym = SymbolName(i);
            record->QuoteSource = '*';
            record->BidPrice = 10 + i;
            record->AskPrice = 10.05 + i;
            Global->Cache.m_mapQuoteInfo.SetAt(qel::AnsiToWide(record->Sym), record);
        }
        // The copies form the outer loop, so the rows of one symbol lie 100 apart and not side by
        // side. The row numbers of the baseline rest on this order.
        for (int copy = 0; copy < RowsPerSymbol; ++copy)
            for (int i = 0; i < Symbols; ++i)
                symbols.AddTail(qel::AnsiToWide(SymbolName(i)));
        // The cast gives null when another kind of frame, or none, comes back. The constructor
        // then leaves early with the baseline map empty.
        Frame = dynamic_cast<CLoeFrame*>(Global->OpenListOrderEntry(_T("BUY"), &symbols, nullptr));
        if (Frame == nullptr || Frame->View() == nullptr)
            return;
        Frame->ShowWindow(SW_HIDE);
        for (int i = 0; i < Symbols; ++i) {
            const CString key = Global->JoinSymbolExchange(qel::AnsiToWide(SymbolName(i)), _T('*'));
            auto& rows = Baseline[std::wstring(key.GetString())];
            // Rows count from 1 here: S007 gets rows 8, 108 and 208.
            for (int copy = 0; copy < RowsPerSymbol; ++copy)
                rows.push_back(1 + copy * Symbols + i);
        }
    }
    void Fill(CQuoteMsg& msg, int i) const
    {
        // Quote i goes to symbol i % 100, so 10,000 quotes reach each symbol 100 times. The price
        // follows the same remainder: quotes 7 and 107 both give S007 a bid of 10.07 and an ask of
        // 10.12.
        msg.Sym = SymbolName(i % Symbols);
        msg.QuoteSource = '*';
        msg.ExchangeId = 127;
        msg.Valid1 = CQuoteMsg::BidValid | CQuoteMsg::AskValid;
        msg.BidPrice = 10 + (i % 100) / 100.0;
        msg.AskPrice = msg.BidPrice + 0.05;
    }
    // Members are destroyed in reverse order, so the application object outlives Global.
    CWinApp App{_T("ListOeBench")};
    std::unique_ptr<CGlobal> Global;
    CLoeFrame* Frame = nullptr;
    std::unordered_map<std::wstring, std::vector<int>> Baseline;
};

Window& TheWindow()
{
    static Window window;
    return window;
}

void QuotesAndTick(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.Frame == nullptr || w.Frame->View()->DataRowCount() != Symbols * RowsPerSymbol) {
        state.SkipWithError("no list order entry window with its rows");
        return;
    }
    CLoeView& view = *w.Frame->View();
    CQuoteMsg msg;
    w.Fill(msg, 0);
    view.OnQuoteUpdate(&msg);
    // Exactly three marks also shows that no other row was marked beforehand. The redraw after
    // this check keeps the trial quote's work out of the timed loop.
    if (view.MarkedRowCount() != RowsPerSymbol) {
        state.SkipWithError("a quote marks no rows");
        return;
    }
    view.RedrawMarkedRows();
    for (auto _ : state) {
        for (int i = 0; i < Quotes; ++i) {
            w.Fill(msg, i);
            view.OnQuoteUpdate(&msg);
        }
        // One redraw follows the whole batch, so its cost is spread over 10,000 quotes.
        view.RedrawMarkedRows();
    }
}

void LookupBaseline(benchmark::State& state)
{
    Window& w = TheWindow();
    CQuoteMsg msg;
    std::set<int> marked;
    for (auto _ : state) {
        for (int i = 0; i < Quotes; ++i) {
            w.Fill(msg, i);
            const CString key = w.Global->JoinSymbolExchange(qel::AnsiToWide(msg.Sym), static_cast<TCHAR>(msg.QuoteSource));
            const auto found = w.Baseline.find(std::wstring(key.GetString()));
            // The set drops repeats: 10,000 quotes insert 30,000 row numbers and leave 300.
            if (found != w.Baseline.end())
                marked.insert(found->second.begin(), found->second.end());
        }
        benchmark::DoNotOptimize(marked.size());
        // Clearing makes the next iteration insert the rows anew, where otherwise it would just
        // meet ones already there.
        marked.clear();
    }
}

} // namespace

BENCHMARK(LookupBaseline);
BENCHMARK(QuotesAndTick);

int main(int argc, char** argv)
{
    // The ratio aimed at is 3, with the redraw counted on the measured side alone.
    const qel::bench::SideBySideTable table{"measured ns", "baseline ns",
        "(10,000 level 1 quotes over 300 rows of 100 symbols marking rows, then one refresh tick, the window not shown)",
        false, {{"quotes and tick", "QuotesAndTick", "LookupBaseline", 3}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
