// The trader list's hot paths.
//   LoadSortPaint 10,000 stations in pages of 100 through
//                 CTraderListView::OnStationListReply (the replies made
//                 alike on both sides), the sort by Trader and the 32 texts
//                 of the first 40 rows, against a hand-written map insert,
//                 a sort of the records by Station and the same texts:
//                 target 3.
//   PushedChange  one pushed change among the 10,000 rows through
//                 CTraderListView::OnStationUpdate, against a hand-written
//                 re-sort of the 10,000 rows by Station: target 3.
#include "SideBySide.h"

#include "FrontEnd/Manager/admin/traders/TraderListCells.h"
#include "FrontEnd/Manager/admin/traders/TraderListFrame.h"
#include "FrontEnd/Manager/admin/traders/TraderListView.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/station/StationRights.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinApp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times the trader list with 10,000 generated stations: loading, sorting and preparing the first
// rows' texts, and then applying one pushed change. Each benchmark runs the view and a
// hand-written equivalent in turn within the same loop, adding up the seconds of each side with a
// steady clock. Making the input data stays outside those clock readings. The two sums go to
// ReportTurns at the end, and both benchmarks share one window that is created on first use.
constexpr int Stations = 10000, Page = 100, Shown = 40;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// 7919 has no common factor with 10,000, so the ids are all different: 0, 1 and 2 give T00000,
// T07919 and T05838. The zero padding makes text order equal to numeric order. The largest
// product, about 79 million, fits in an int.
CStringA IdOf(int i)
{
    char id[16];
    // Spread over the alphabet so that the sort has work to do.
    std::snprintf(id, sizeof id, "T%05d", (i * 7919) % Stations);
    return CStringA(id);
}

// Takes the field set that list items and update messages have in common, so the same i describes
// the same station in both.
void FillRecord(CStationRecordFields& r, int i)
{
    r.Station = IdOf(i);
    r.Description = "Generated trader";
    r.StationType = 'T';
    r.TraderType = 'B';
    r.Status = i % 3;
    r.ShareLimit = i;
    r.DollarLimit = i * 10.5;
    // Unsigned multiplication wraps by definition, so large values of i are no problem. The
    // multiplier is odd, so no two records get the same value.
    r.Features = static_cast<unsigned>(i) * 2654435761u;
    r.Firm = "DEMO";
}

// The pages of the whole list, and the empty page that ends it.
std::vector<std::unique_ptr<CStationListRplyMsg>> Pages()
{
    std::vector<std::unique_ptr<CStationListRplyMsg>> pages;
    // The "<=" adds the closing page: at first = 10,000 the inner loop has nothing to add, which
    // makes 101 pages in all.
    for (int first = 0; first <= Stations; first += Page) {
        auto& page = pages.emplace_back(std::make_unique<CStationListRplyMsg>());
        page->Station = "SUPER";
        // This is the page size, not the number of items added. The empty last page carries 100
        // too.
        page->RecordCnt = Page;
        for (int i = first; i < std::min(first + Page, Stations); ++i) {
            auto* r = new CStationItem;
            FillRecord(*r, i);
            page->AddStationItem(r);
        }
    }
    return pages;
}

struct Window {
    Window()
    {
        // Set before the toolkit starts, because Qt reads the variable when the application object
        // is created. The final 0 keeps a platform already chosen in the environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // mkdtemp writes the generated name into this buffer, so it has to be a writable array.
        // Each run gets a folder of its own.
        char folder[] = "/tmp/qel-tlbench-XXXXXX";
        if (::mkdtemp(folder) != nullptr)
            qel::SetWorkingFolder(qel::FromNativePath(folder));
        qel::gui::EnsureToolkit();
        InitCommonControls();
        Global = std::make_unique<CGlobal>();
        Global->LoginId = _T("SUPER");
        Global->StationType = _T('S');
        InstallTraderListWindow();
        RegisterStandInTemplates(App, *Global);
        Frame = dynamic_cast<CTraderListFrame*>(Global->OpenWindow(traderlist::Kind, {}));
        // View stays null here, and the benchmarks skip themselves when they see that.
        if (Frame == nullptr || Frame->View == nullptr)
            return;
        View = Frame->View;
        Frame->MoveWindow(0, 0, 1000, 700);
        Frame->ShowWindow(SW_SHOWNOACTIVATE);
    }
    // Members are destroyed in reverse order, so App, declared first, outlives Global and what it
    // holds.
    CWinApp App{_T("TraderListBench")};
    std::unique_ptr<CGlobal> Global;
    CTraderListFrame* Frame = nullptr;
    CTraderListView* View = nullptr;
};

Window& TheWindow()
{
    static Window window;
    return window;
}

void LoadSortPaint(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr) {
        state.SkipWithError("no trader list window");
        return;
    }
    const traderlist::CViewer viewer{true, false, TodayDateText()};
    double measured = 0, baseline = 0;
    // Both sides keep the records of the previous run until the new ones
    // replace them.
    std::map<std::string, std::shared_ptr<CStationItem>> store;
    for (auto _ : state) {
        auto pages = Pages();
        auto start = Clock::now();
        // Dropping the previous rows is timed, as the baseline also pays for freeing its old
        // records when the new ones replace them.
        w.View->ClearRows();
        for (auto& page : pages)
            w.View->OnStationListReply(*page);
        for (int row = 0; row < Shown; ++row)
            w.View->FillRowCache(row);
        measured += Seconds(start);
        benchmark::DoNotOptimize(w.View->CachedText(0, 0).GetLength());

        // Made again before the clock restarts, so that the baseline receives untouched records
        // and their creation is not counted.
        pages = Pages();
        start = Clock::now();
        std::vector<CStationItem*> rows;
        for (auto& page : pages) {
            for (const auto& item : page->StationItems) {
                // The page still holds the record at this point. ReleaseAll below ends that hold
                // before the page is destroyed; without it the record would be deleted twice.
                std::shared_ptr<CStationItem> kept(item.get());
                // The ids repeat on every run, so this assignment frees the record kept from the
                // previous one. The rows vector is rebuilt each time and holds no pointers to
                // freed records.
                store[std::string(kept->Station.GetString())] = kept;
                rows.push_back(kept.get());
            }
            page->StationItems.ReleaseAll();
        }
        // The ids are unique, so an unstable sort still gives one definite order.
        std::sort(rows.begin(), rows.end(), [](const CStationItem* a, const CStationItem* b) {
            return std::strcmp(a->Station.GetString(), b->Station.GetString()) < 0;
        });
        std::vector<traderlist::RowTexts> texts(Shown);
        for (int row = 0; row < Shown; ++row)
            traderlist::FillTexts(*rows[static_cast<std::size_t>(row)], viewer, texts[static_cast<std::size_t>(row)]);
        baseline += Seconds(start);
        benchmark::DoNotOptimize(texts[0][0].GetLength());
    }
    qel::bench::ReportTurns(state, measured, baseline, 3);
}
BENCHMARK(LoadSortPaint)->Unit(benchmark::kMillisecond);

// Loads the view once, then pushes a change to the same station on each pass. The baseline changes
// its own copy of that record and sorts all the rows again.
void PushedChange(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr) {
        state.SkipWithError("no trader list window");
        return;
    }
    w.View->ClearRows();
    for (auto& page : Pages())
        w.View->OnStationListReply(*page);
    // The rows in the order they arrived, as the view keeps its filtered rows.
    std::vector<CStationItem*> arrival, rows;
    // Owns the baseline's records, while arrival and rows only point into it. It must therefore
    // live as long as they are used.
    std::vector<std::unique_ptr<CStationItem>> own;
    for (int i = 0; i < Stations; ++i) {
        own.push_back(std::make_unique<CStationItem>());
        FillRecord(*own.back(), i);
        arrival.push_back(own.back().get());
    }
    CStationMaintRqstMsg update;
    // Record 5,000 has the id T05000, which is already loaded, so the update refers to an existing
    // row.
    FillRecord(update, Stations / 2);
    update.Action = 'C';
    update.OriginPid = "SUPER";
    double measured = 0, baseline = 0;
    int turn = 0;
    for (auto _ : state) {
        // A new value on every pass, so that each push really changes the record.
        update.ShareLimit = ++turn;
        auto start = Clock::now();
        w.View->OnStationUpdate(update);
        measured += Seconds(start);
        // Restores the arrival order before the clock starts. Otherwise the sort would find the
        // rows already sorted after the first pass.
        rows = arrival;
        start = Clock::now();
        // Before sorting, position and record number agree, so this is the station the update
        // names.
        rows[Stations / 2]->ShareLimit = turn;
        std::stable_sort(rows.begin(), rows.end(), [](const CStationItem* a, const CStationItem* b) {
            return std::strcmp(a->Station.GetString(), b->Station.GetString()) < 0;
        });
        baseline += Seconds(start);
        benchmark::DoNotOptimize(rows.front());
    }
    qel::bench::ReportTurns(state, measured, baseline, 3);
}
BENCHMARK(PushedChange)->Unit(benchmark::kMicrosecond);

} // namespace
