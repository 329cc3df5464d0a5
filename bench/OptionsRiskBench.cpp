// The options risk window's recalculation A at size: a window over 20,000
// risk items (one option position each) with 1% of the positions marked
// changed: OnRecalc without all, the changed rows re-filtered (those whose
// quote record or a position carries its mark) and the listed rows totalled
// in one pass, then the list repainted. Baseline: a hand-written loop summing the same fields of the
// same items.
#include "ProgramBench.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskFrame.h"
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskView.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinApp.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Rows = 20000;

// Fills the cache first and opens the risk window last, so that the window opens on items already
// filed. If no such window comes up, View stays null and RecalcA reports an error instead of
// running; HandSumBaseline needs only Items.
struct Window {
    Window()
    {
        Global = qel::bench::StartProgram("optrisk");
        Global->Cache.NoQuote = true;
        Global->StationCfg.Features |= 0x100000;
        Main = qel::bench::OpenMainWindow(*Global);
        InstallOptionsRiskWindow();
        RegisterStandInTemplates(App, *Global);
        // Sized before the first SetAt; with about one bucket per item, the 20,000 keys do not
        // pile up in long chains.
        Global->Cache.m_mapUnderlyingItemInfo.InitHashTable(20011, FALSE);
        // Every underlying's quote record is known, so that only the marks
        // choose the rows re-filtered.
        for (int i = 0; i < Rows / 100; ++i) {
            auto* quote = new CQuoteInfo;
            quote->Sym = CStringA(Name(_T("U"), i));
            quote->LastPrice = 100 + i;
            Global->Cache.m_mapQuoteInfo.SetAt(CBaseCache::MakeSymbolKey(Name(_T("U"), i), 'E'), quote);
        }
        for (int i = 0; i < Rows; ++i) {
            auto* item = new CItemInfo;
            // There are 100 accounts under each of 200 underlyings, so each pair, and with it each
            // key, occurs once: i = 12345 is filed as "U123-ACC45" with a net position of 12345 %
            // 7 - 3 = 1.
            item->Underlying = Name(_T("U"), i / 100);
            item->Acct = Name(_T("ACC"), i % 100);
            item->PosDelta = i * 0.5;
            item->PosGamma = i * 0.01;
            item->PosTheta = -i * 0.02;
            item->RealPl = i;
            item->UnrealPl = i * 0.25;
            item->TotalPl = i * 1.25;
            item->DailyPl = i * 0.1;
            item->NetPosition = (i % 7) - 3;
            auto* position = new CPositionItemEx;
            position->Instrument = 'O';
            item->Positions.AddTail(position);
            // The same pointer the item's list holds, kept so that RecalcA can mark positions by
            // index without walking the items.
            Positions.push_back(position);
            Items.push_back(item);
            Global->Cache.m_mapUnderlyingItemInfo.SetAt(item->Underlying + _T("-") + item->Acct, item);
        }
        Global->OpenOptionsRisk(CString());
        Frame = dynamic_cast<COptionsRiskFrame*>(Global->Frames.GetTail());
        View = Frame != nullptr ? Frame->View : nullptr;
        if (View != nullptr) {
            View->m_totalRowPos = 0;
            // The rows' quote records looked up once, as painting does.
            for (int i = 0; i < View->GetListCtrl().GetItemCount(); ++i)
                View->QuoteOf(*View->RowAt(i));
            // A record left marked would bring in all 100 rows of its underlying, half as many
            // again as the 200 a round means to change, so the marks are cleared before any
            // timing.
            for (POSITION at = Global->Cache.m_mapQuoteInfo.GetStartPosition(); at != nullptr;) {
                CString key;
                CQuoteInfo* quote = nullptr;
                Global->Cache.m_mapQuoteInfo.GetNextAssoc(at, key, quote);
                quote->Updated = false;
            }
        }
    }
    static CString Name(LPCTSTR prefix, int i)
    {
        CString name;
        name.Format(_T("%s%d"), prefix, i);
        return name;
    }
    CWinApp App{_T("OptionsRiskBench")};
    std::unique_ptr<CGlobal> Global;
    CMainFrame* Main = nullptr;
    COptionsRiskFrame* Frame = nullptr;
    COptionsRiskView* View = nullptr;
    std::vector<CItemInfo*> Items;
    std::vector<CPositionItemEx*> Positions;
};

// Built at the first call, which both benchmarks make ahead of their loops, so the set-up stays
// out of the timings.
Window& TheWindow()
{
    static Window* window = new Window; // lives to the end of the program
    return *window;
}

void RecalcA(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr || w.View->GetListCtrl().GetItemCount() != Rows) {
        state.SkipWithError("no window of 20,000 rows");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        // Marking walks all 20,000 positions, which is no part of the recalculation, so the clock
        // stands still for it.
        state.PauseTiming();
        ++round;
        // Every position is assigned, so the last round's marks go as the new ones come: round 1
        // marks indices 99, 199 up to 19999, round 2 marks 98, 198 and so on. That makes 200
        // positions a round, one under each underlying, and never the same ones twice running.
        for (std::size_t i = 0; i < w.Positions.size(); ++i)
            w.Positions[i]->Calculated = (static_cast<int>(i) + round) % 100 == 0;
        state.ResumeTiming();
        w.View->OnRecalc(false);
        benchmark::DoNotOptimize(w.View->m_totalsItem->PosDelta);
    }
}

// Sums eight fields straight from the items, with no filtering, list or repaint. The totals start
// afresh in each pass, so they do not grow with the number of iterations.
void HandSumBaseline(benchmark::State& state)
{
    Window& w = TheWindow();
    for (auto _ : state) {
        CItemInfo t;
        for (const CItemInfo* item : w.Items) {
            t.NetPosition += item->NetPosition;
            t.PosDelta += item->PosDelta;
            t.PosGamma += item->PosGamma;
            t.PosTheta += item->PosTheta;
            t.RealPl += item->RealPl;
            t.UnrealPl += item->UnrealPl;
            t.TotalPl += item->TotalPl;
            t.DailyPl += item->DailyPl;
        }
        benchmark::DoNotOptimize(t.PosDelta);
    }
}

} // namespace

BENCHMARK(HandSumBaseline);
BENCHMARK(RecalcA);

int main(int argc, char** argv)
{
    // The strings repeat the names the benchmarks are registered under, so renaming either
    // function means changing its string here too; 3 is the ratio aimed at.
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns", "(20,000 risk items, 1% marked changed)",
        false, {{"recalculation A (changed rows re-filtered, totals)", "RecalcA", "HandSumBaseline", 3}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
