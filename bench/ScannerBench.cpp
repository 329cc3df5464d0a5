// The scanner's hot path.
//   OnScannerMsg 1,000 pushed hits (one flag each) through
//                CScannerView::OnScannerMsg, then one display pass
//                (CScannerView::RefreshRows: the filters, 150 grid rows
//                bound, the rest to the pool; the window not shown, so no
//                paint). Baseline: a hand-written loop making the same rows
//                (the same copies and texts) at the head of a deque, then
//                binding the first 150 and dropping the rest: target 2.
#include "SideBySide.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/market/scanner/ScannerFrame.h"
#include "FrontEnd/Manager/market/scanner/ScannerView.h"
#include "FrontEnd/Messages/ScannerMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinApp.h"

#include <array>
#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

namespace {

// This many messages are built once and replayed in each iteration, so a reported time covers all
// 1,000 hits and one display pass.
constexpr int Hits = 1000;

struct Window {
    Window()
    {
        // The last argument of 0 leaves a platform the caller has already chosen in place. It has
        // to be set before EnsureToolkit for the offscreen default to take effect.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        char folder[] = "/tmp/qel-scanbench-XXXXXX";
        // mkdtemp writes the new name into the array, which is why it is not a string literal. If
        // it fails, the working folder stays as it was.
        if (::mkdtemp(folder) != nullptr)
            qel::SetWorkingFolder(qel::FromNativePath(folder));
        qel::gui::EnsureToolkit();
        InitCommonControls();
        Global = std::make_unique<CGlobal>();
        InstallScannerWindow();
        RegisterStandInTemplates(App, *Global);
        // The cast gives null when no window came back or it is of another type. The constructor
        // then returns with View null and no messages, and the benchmarks check View before
        // running.
        Frame = dynamic_cast<CScannerFrame*>(Global->OpenWindow(scannerids::Kind, {}));
        if (Frame == nullptr || Frame->View == nullptr)
            return;
        View = Frame->View;
        // Rows, not painting, are measured.
        Frame->ShowWindow(SW_HIDE);
        static constexpr BYTE Flags[] = {ScannerPrices::High, ScannerPrices::Low, ScannerPrices::High52Week,
                                         ScannerPrices::Low52Week};
        // Symbols repeat after 400 hits, so S000 comes at 0, 400 and 800. As 400 is a multiple of
        // 4, a repeated symbol carries the same flag each time.
        for (int i = 0; i < Hits; ++i) {
            CScannerMsg& m = Messages.emplace_back();
            m.Sym.Format("S%03d", i % 400);
            m.ByteCode = 127;
            m.PriceFlags = Flags[i % 4];
            // Highs go from 10.00 to 34.00 in steps of 0.25; the other three prices follow from
            // the high, so a high of 10 has a 52-week high of 12 and a 52-week low of 7.
            m.HighPrice = 10 + (i % 97) * 0.25;
            m.LowPrice = m.HighPrice - 1;
            m.High52Week = m.HighPrice + 2;
            m.Low52Week = m.LowPrice - 2;
            // The text is hhmmss within the hour from nine: hit 61 gives "090101".
            m.Text.Format("09%02d%02d", (i / 60) % 60, i % 60);
        }
    }

    // Members are destroyed in reverse order, so App, declared first, outlives Global.
    CWinApp App{_T("ScannerBench")};
    std::unique_ptr<CGlobal> Global;
    CScannerFrame* Frame = nullptr;
    CScannerView* View = nullptr;
    std::vector<CScannerMsg> Messages;
};

// One window serves both benchmarks and is made when the first of them asks for it, ahead of its
// timed loop.
Window& TheWindow()
{
    static Window window;
    return window;
}

void ScannerOnScannerMsg(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr) {
        state.SkipWithError("no scanner window");
        return;
    }
    // The view is not cleared between iterations, so each one starts with what the previous
    // display pass left.
    for (auto _ : state) {
        for (const CScannerMsg& m : w.Messages)
            w.View->OnScannerMsg(m);
        w.View->RefreshRows();
    }
}

struct HandRow {
    CString Symbol, Time, TimeText, ValueText, TriggerText;
    double Prices[4] = {0, 0, 0, 0};
    int Kind = 0;
};

// The same rows by hand: copies, the time and price texts, the head of a
// deque; then the first 150 bound and the rest dropped.
void HandRowsBaseline(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr) {
        state.SkipWithError("no scanner window");
        return;
    }
    // These live across iterations. The first pass makes 1,000 rows, keeps 150 and pools 850; the
    // second makes the 150 it lacks. From then on the pool holds 1,000 and no row is allocated
    // anew.
    std::deque<std::unique_ptr<HandRow>> rows;
    std::vector<std::unique_ptr<HandRow>> pool;
    std::array<const HandRow*, scanner::GridRows> bound{};
    static const wchar_t* const Triggers[] = {L"", L"52 Wk High", L"High", L"52 Wk Low", L"Low"};
    for (auto _ : state) {
        for (const CScannerMsg& m : w.Messages) {
            std::unique_ptr<HandRow> row;
            if (pool.empty()) {
                row = std::make_unique<HandRow>();
            } else {
                row = std::move(pool.back());
                pool.pop_back();
                *row = HandRow();
            }
            row->Symbol = CString(m.Sym);
            row->Time = CString(m.Text);
            row->Prices[0] = m.HighPrice;
            row->Prices[1] = m.LowPrice;
            row->Prices[2] = m.High52Week;
            row->Prices[3] = m.Low52Week;
            // The flags are compared for equality, not tested as bits, which works because each
            // message carries a single flag. Anything that is not one of the first three counts as
            // a low.
            const int kind = m.PriceFlags == ScannerPrices::High52Week ? 1
                             : m.PriceFlags == ScannerPrices::High     ? 2
                             : m.PriceFlags == ScannerPrices::Low52Week ? 3
                                                                        : 4;
            row->Kind = kind;
            // This maps a kind to its index in Prices: kind 1, the 52-week high, reads Prices[2].
            // Entry 0 only fills the place of the unused kind 0.
            static constexpr int PriceOf[] = {0, 2, 0, 3, 1};
            row->TimeText = FormatHhmmss(row->Time);
            row->TriggerText = Triggers[kind];
            row->ValueText = w.Global->FormatPrice(row->Prices[PriceOf[kind]]);
            // The newest hit goes to the front, so the rows bound below are the latest ones.
            rows.push_front(std::move(row));
        }
        // The index outlives the loop because it is also the number of rows to keep.
        std::size_t i = 0;
        for (; i < rows.size() && i < bound.size(); ++i)
            bound[i] = rows[i].get();
        // Rows leave from the back, oldest first. The bound pointers stay good, since the rows
        // they point to remain in the deque.
        while (rows.size() > i) {
            pool.push_back(std::move(rows.back()));
            rows.pop_back();
        }
        benchmark::DoNotOptimize(bound.data());
    }
}

} // namespace

BENCHMARK(HandRowsBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScannerOnScannerMsg)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // If the window can't be opened, both sides report an error, the row prints without figures
    // and the program returns 1.
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(1,000 pushed hits through OnScannerMsg and one display pass against the same rows made and 150 bound by "
        "hand)",
        false, {{"OnScannerMsg", "ScannerOnScannerMsg", "HandRowsBaseline", 2}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
