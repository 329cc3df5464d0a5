// The mini order entry window's hot path: level 1 quotes of the shown
// symbol through ShowQuoteUpdate with the statics offscreen (the window is
// not shown, so the changed texts are set and nothing is painted). Baseline: a hand-written loop formatting the same
// prices and sizes with FormatPrice and ConvertSize.
#include "SideBySide.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/trading/minioe/MiniOeFrame.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinApp.h"

#include <cstdlib>
#include <memory>

namespace {

// The order of the constructor matters: the platform is chosen before the toolkit starts, the
// global object exists before templates are registered on it, and the quote record is in the cache
// before the window opens.
struct Window {
    Window()
    {
        // The last argument 0 keeps a platform already set in the environment, so the benchmark
        // can still be run on a real display.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal. If it fails, the working folder is left as it was.
        char folder[] = "/tmp/qel-moebench-XXXXXX";
        if (::mkdtemp(folder) != nullptr)
            qel::SetWorkingFolder(qel::FromNativePath(folder));
        qel::gui::EnsureToolkit();
        Global = std::make_unique<CGlobal>();
        InstallMiniOeWindow();
        RegisterStandInTemplates(App, *Global);
        Record = new CQuoteInfo;
        Record->Sym = "IBM";
        Record->QuoteSource = '*';
        Record->BidPrice = 150.25;
        Record->AskPrice = 150.30;
        Global->Cache.m_mapQuoteInfo.SetAt(_T("IBM"), Record);
        Global->OpenMiniOrderEntry(CString(), CString());
        // The opened frame is looked up as the last one in the list. An empty list or a frame of
        // another class leaves Frame null, which the benchmarks test for.
        Frame = dynamic_cast<CMiniOeFrame*>(Global->Frames.IsEmpty() ? nullptr : Global->Frames.GetTail());
        if (Frame == nullptr || Frame->View() == nullptr)
            return;
        // The statics offscreen: the window is opened but not shown.
        Frame->ShowWindow(SW_HIDE);
        // The row is tied to the record and symbol by hand, so that the IBM messages concern the
        // symbol the window shows.
        Frame->View()->m_pQuoteRow->Quote = Record;
        Frame->View()->m_pQuoteRow->Symbol = _T("IBM");
    }
    // The i-th quote: bid and ask prices moved, both sizes given.
    void Fill(CQuoteMsg& msg, int i) const
    {
        msg.Sym = "IBM";
        msg.QuoteSource = '*';
        msg.Valid1 = CQuoteMsg::BidValid | CQuoteMsg::AskValid;
        msg.BidPrice = Record->BidPrice = 150 + (i % 100) / 100.0;
        msg.AskPrice = Record->AskPrice = Record->BidPrice + 0.05;
        msg.BidSize = 100 * (1 + i % 7);
        msg.AskSize = 100 * (1 + i % 5);
    }
    // Members are destroyed in reverse order, so the application object declared first outlives
    // the global object that was set up with it.
    CWinApp App{_T("MiniOeBench")};
    std::unique_ptr<CGlobal> Global;
    // Kept as a plain pointer to the record entered in the cache's map; this struct does not
    // delete it.
    CQuoteInfo* Record = nullptr;
    CMiniOeFrame* Frame = nullptr;
};

// One window serves both benchmarks, created by whichever runs first.
Window& TheWindow()
{
    static Window window;
    return window;
}

void ShowQuoteUpdate(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.Frame == nullptr) {
        state.SkipWithError("no mini order entry window");
        return;
    }
    CQuoteMsg msg;
    int i = 0;
    for (auto _ : state) {
        // Filling the message is timed here and in the baseline alike, so its cost weighs on both
        // sides.
        w.Fill(msg, i++);
        w.Frame->View()->ShowQuoteUpdate(&msg);
    }
}

void FormatBaseline(benchmark::State& state)
{
    Window& w = TheWindow();
    CQuoteMsg msg;
    int i = 0;
    const bool lots = w.Global->Settings.SizeHundreds;
    for (auto _ : state) {
        w.Fill(msg, i++);
        // Adding up the lengths gives one value that depends on all four strings, which keeps the
        // compiler from dropping the formatting.
        std::size_t length = 0;
        length += static_cast<std::size_t>(w.Global->FormatPrice(w.Record->BidPrice).GetLength());
        length += static_cast<std::size_t>(w.Global->FormatPrice(w.Record->AskPrice).GetLength());
        length += static_cast<std::size_t>(ConvertSize(msg.BidSize, lots, false).GetLength());
        length += static_cast<std::size_t>(ConvertSize(msg.AskSize, lots, false).GetLength());
        benchmark::DoNotOptimize(length);
    }
}

} // namespace

BENCHMARK(FormatBaseline);
BENCHMARK(ShowQuoteUpdate);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"measured ns", "baseline ns",
        "(a level 1 quote of the shown symbol: four statics formatted and set, the window not shown)", false,
        {{"quote update", "ShowQuoteUpdate", "FormatBaseline", 2}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
