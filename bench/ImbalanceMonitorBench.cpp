// The imbalance monitor's hot paths over 5,000 records of the cache.
//   OnAlert  1,000 pushed alerts of known records through
//            CImbMonView::OnAlert: the key, the row map and the record's row,
//            the visibility test and at most one height change. Baseline: a
//            hand-written loop of the same key and the same two look-ups:
//            target 2.
//   Refresh  the 2-second refresh through CImbMonView::RefreshRows (sort by
//            the magnitude of the current imbalance, renumbering, the
//            totals). Baseline: std::sort of the same records by magnitude
//            and a summing loop: target 3.
#include "SideBySide.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/market/imbalance/ImbMonFrame.h"
#include "FrontEnd/Manager/market/imbalance/ImbMonView.h"
#include "FrontEnd/Manager/market/imbalance/ImbalanceIds.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinApp.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// The records also bound the alerts' stride below, and the four digits of the symbol format keep
// symbols of one length up to 10,000 records.
constexpr int Records = 5000;
constexpr int Alerts = 1000;

// One session for the whole run. The order of the constructor matters: the toolkit stands before
// the windows, the cache is filled before the view loads its rows, and Plain is filled before the
// window opens, so HandRefreshBaseline has its records even when no window comes up.
struct Window {
    Window()
    {
        // The last argument 0 keeps a platform already chosen in the environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char folder[] = "/tmp/qel-imbbench-XXXXXX";
        if (::mkdtemp(folder) != nullptr)
            qel::SetWorkingFolder(qel::FromNativePath(folder));
        qel::gui::EnsureToolkit();
        InitCommonControls();
        Global = std::make_unique<CGlobal>();
        for (int i = 0; i < Records; ++i) {
            auto* record = new CMdxInfo;
            record->Symbol.Format(_T("S%04d"), i);
            record->MarketText = _T("N");
            record->MarketCode = 127;
            // Even records are buys, odd ones sells: 1000, -8919, 16838 and so on, within 1000 to
            // 90999 in size. 7919 and 90000 share no factor, so no two of the 5,000 magnitudes are
            // equal and the sort has no ties. None is zero.
            record->NetImbalance = (i % 2 != 0 ? -1 : 1) * (1000 + (i * 7919) % 90000);
            // The key is symbol, underscore and market, such as S0037_N. HandAlertBaseline joins
            // the same key from Sym and Text2, so a change here has to be made there too.
            Global->Cache.m_mapMdxInfo.SetAt(record->Symbol + _T("_N"), record);
            Plain.push_back(record);
        }
        InstallImbalanceMonitorWindow();
        RegisterStandInTemplates(App, *Global);
        // Opening by kind comes after the two registrations. On failure View stays null, which is
        // what the benchmarks test before they skip.
        Frame = dynamic_cast<CImbMonFrame*>(Global->OpenWindow(imbmon::Kind, {}));
        if (Frame == nullptr || Frame->View == nullptr)
            return;
        View = Frame->View;
        View->ReloadRows(true);
        // 37 shares no factor with 5,000, so the 1,000 alerts name 1,000 different records,
        // scattered over the rows: 0, 37, 74 and, after the wrap at i = 136, 32.
        for (int i = 0; i < Alerts; ++i) {
            CAlert2Msg& alert = Messages.emplace_back();
            alert.Sym = CStringA(Plain[static_cast<std::size_t>(i * 37 % Records)]->Symbol);
            alert.Text2 = "N";
            alert.SourceCode = 127;
        }
        for (std::size_t i = 0; i < Plain.size(); ++i)
            RowOf.emplace(Plain[i], static_cast<int>(i) + 1);
    }

    CWinApp App{_T("ImbalanceMonitorBench")};
    std::unique_ptr<CGlobal> Global;
    CImbMonFrame* Frame = nullptr;
    CImbMonView* View = nullptr;
    std::vector<CMdxInfo*> Plain; // the cache's
    std::vector<CAlert2Msg> Messages;
    std::unordered_map<const CMdxInfo*, int> RowOf;
};

// The static is built at the first call. The benchmarks call this ahead of their timed loop, so
// the building is in no measured time.
Window& TheWindow()
{
    static Window window;
    return window;
}

void ImbMonOnAlert(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr) {
        state.SkipWithError("no imbalance monitor");
        return;
    }
    for (auto _ : state)
        for (const CAlert2Msg& alert : w.Messages)
            w.View->OnAlert(alert);
}

// The same key and the same two look-ups by hand.
void HandAlertBaseline(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr) {
        state.SkipWithError("no imbalance monitor");
        return;
    }
    // The count runs on over all turns and is handed to DoNotOptimize, so the compiler cannot drop
    // the look-ups.
    std::size_t found = 0;
    for (auto _ : state) {
        for (const CAlert2Msg& alert : w.Messages) {
            const CString key = qel::AnsiToWide(alert.Sym.GetString()) + _T("_") + qel::AnsiToWide(alert.Text2.GetString());
            CMdxInfo* record = nullptr;
            if (w.Global->Cache.m_mapMdxInfo.Lookup(key, record))
                found += w.RowOf.count(record);
        }
        benchmark::DoNotOptimize(found);
    }
}

void ImbMonRefresh(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr) {
        state.SkipWithError("no imbalance monitor");
        return;
    }
    bool ascending = false;
    for (auto _ : state) {
        // Each turn starts from the other order, as the baseline does.
        ascending = !ascending;
        w.View->Grid.SetSortAscending(ascending);
        w.View->RefreshRows();
    }
}

void HandRefreshBaseline(benchmark::State& state)
{
    Window& w = TheWindow();
    // A copy of the pointers, so that Plain keeps its order. Since it stays sorted from one turn
    // to the next, each later sort starts from the exact reverse of the order it has to make.
    std::vector<CMdxInfo*> records = w.Plain;
    bool ascending = false;
    for (auto _ : state) {
        ascending = !ascending;
        std::sort(records.begin(), records.end(), [ascending](const CMdxInfo* a, const CMdxInfo* b) {
            const long long x = imbmon::Magnitude(a->NetImbalance), y = imbmon::Magnitude(b->NetImbalance);
            return ascending ? x < y : y < x;
        });
        long long buy = 0, sell = 0;
        // The sign picks the sum, so sell gathers negative numbers.
        for (const CMdxInfo* r : records)
            (r->NetImbalance > 0 ? buy : sell) += r->NetImbalance;
        benchmark::DoNotOptimize(buy);
        benchmark::DoNotOptimize(sell);
    }
}

} // namespace

BENCHMARK(HandAlertBaseline);
BENCHMARK(ImbMonOnAlert);
BENCHMARK(HandRefreshBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(ImbMonRefresh)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Each row gives a label, the measured benchmark, its baseline and the highest ratio aimed at.
    // The two names have to match the functions registered above.
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(OnAlert: 1,000 alerts of known records over 5,000 rows against the same key and two look-ups by hand; "
        "refresh: the sort by magnitude and the totals against std::sort of the records and a summing loop)",
        false,
        {{"OnAlert", "ImbMonOnAlert", "HandAlertBaseline", 2}, {"Refresh", "ImbMonRefresh", "HandRefreshBaseline", 3}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
