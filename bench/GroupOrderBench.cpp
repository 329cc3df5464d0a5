// The group order window's hot paths, each beside a hand-written baseline in
// the same run:
//  - LoadSubAccounts of a newsletter of 5,000 sub-accounts counted by amount
//    at the ask (rows, quantities, the sort by sub-account). Baseline: a
//    loop computing the same quantities and sorting the same names.
//  - "Update Qtys" over the same rows. Baseline: the same quantities
//    formatted with FormatQty by a plain loop.
#include "SideBySide.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/grouporder/GroupOrderFrame.h"
#include "FrontEnd/Manager/trading/grouporder/GroupOrderIds.h"
#include "FrontEnd/Manager/trading/grouporder/GroupOrderView.h"
#include "FrontEnd/Messages/VopMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinApp.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Also the modulus that scrambles the names and the row count checked after loading, so these stay
// in step when it changes.
constexpr int SubAccounts = 5000;
constexpr double Ask = 33.00;

// Built once and shared by the benchmarks. The constructor puts the newsletter and the quote in
// the cache before it opens the window and fills in the form. Parts points at the same items as
// the cached list, so it is valid only while those items live.
struct Window {
    Window()
    {
        // The last argument 0 keeps a platform already set in the environment. It must come before
        // EnsureToolkit, since Qt reads the variable as it starts.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        qel::gui::EnsureToolkit();
        // The process id in the name keeps two runs at the same time out of each other's folder.
        const auto folder = std::filesystem::temp_directory_path() / ("qel-gorder-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        qel::SetWorkingFolder(CString(folder.c_str()));
        Global = std::make_unique<CGlobal>();
        Global->LastStateIni = _T(".\\$QelLast.ini");
        Main = new CMainFrame(*Global);
        Main->CreateMainWindow(_T("Manager"));
        // The window is offered under the brand that keeps newsletters.
        Global->ProductTitle = _T("Brindlecourt Trader");
        InstallVopGroupOrderWindow();
        RegisterStandInTemplates(App, *Global);
        auto* list = new CBaseCache::CPtrList<CVopPartItem>;
        for (int i = 0; i < SubAccounts; ++i) {
            auto* part = new CVopPartItem;
            // 7919 shares no factor with 5,000, so each name occurs exactly once but out of order:
            // i = 0, 1, 2 give SUB00000, SUB02919, SUB00838. Both sorts therefore have real work
            // to do.
            part->Acct.Format("SUB%05d", (i * 7919) % SubAccounts);
            part->Dollar = 1000.0 + 37.0 * i;
            list->AddTail(part);
            Parts.push_back(part);
            Names.push_back(CString(part->Acct));
        }
        Global->Cache.m_mapVopPartLists.SetAt(_T("BIG"), list);
        auto* quote = new CQuoteInfo;
        quote->Sym = "XYZ";
        quote->AskPrice = Ask;
        quote->BidPrice = Ask - 0.1;
        Global->Cache.m_mapQuoteInfo.SetAt(_T("XYZ"), quote);
        Global->OpenVopGroupOrder();
        // The cast gives null if the last frame is of another type. View then stays null and the
        // benchmarks that need it skip with an error.
        Frame = dynamic_cast<CVopGroupOrderFrame*>(Global->Frames.GetTail());
        View = Frame != nullptr ? Frame->View : nullptr;
        if (View == nullptr)
            return;
        // The list is filled first so that BIG is there to be selected.
        View->FillNewsletterList();
        View->SelectExact(IDC_GO_NEWSLETTER, _T("BIG"));
        View->SelectExact(IDC_GO_SIDE, _T("BUY"));
        View->SetText(IDC_GO_SYMBOL, _T("XYZ"));
        View->SetPriceText(_T("MKT"));
    }
    CWinApp App{_T("GroupOrderBench")};
    std::unique_ptr<CGlobal> Global;
    CMainFrame* Main = nullptr;
    CVopGroupOrderFrame* Frame = nullptr;
    CVopGroupOrderView* View = nullptr;
    std::vector<const CVopPartItem*> Parts;
    std::vector<CString> Names;
};

// Never deleted, so no window is torn down during static destruction. The first caller pays for
// the setup, ahead of its timed loop.
Window& TheWindow()
{
    static Window* window = new Window; // lives to the end of the program
    return *window;
}

// Cents are dropped first, then the part share: 1,037.00 at 33.00 gives 31.42, so 31. Zero or
// negative results become 0.
int HandQty(const CVopPartItem& part)
{
    const double qty = std::trunc(std::trunc(part.Dollar) / Ask);
    return qty > 0 ? static_cast<int>(qty) : 0;
}

void LoadSubAccounts(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state) {
        w.View->LoadSubAccounts();
        benchmark::DoNotOptimize(w.View->AccountRows());
    }
    // Checked once, outside the timing: a fast run counts only if every row arrived and the lowest
    // name sorted to row 1.
    if (w.View->AccountRows() != SubAccounts || w.View->m_Accounts.GetItemText(1, CVopGroupOrderView::AcctName) != _T("SUB00000"))
        state.SkipWithError("rows not loaded in order");
}

// Needs only Parts, which is filled before the window opens, so it runs even when View is null.
void LoadBaseline(benchmark::State& state)
{
    Window& w = TheWindow();
    for (auto _ : state) {
        // Built anew each turn, so the allocation and the name copies are part of the measured
        // time.
        std::vector<std::pair<CString, int>> rows;
        rows.reserve(w.Parts.size());
        for (const CVopPartItem* part : w.Parts)
            rows.emplace_back(CString(part->Acct), HandQty(*part));
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first.Compare(b.first) < 0; });
        benchmark::DoNotOptimize(rows.data());
    }
}

void UpdateQtys(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    // When a filter runs this benchmark alone, nothing has loaded the rows yet; loading here keeps
    // that cost out of the loop.
    if (w.View->AccountRows() != SubAccounts)
        w.View->LoadSubAccounts();
    for (auto _ : state) {
        w.View->OnUpdateQtys();
        benchmark::DoNotOptimize(w.View->AccountRows());
    }
}

void UpdateBaseline(benchmark::State& state)
{
    Window& w = TheWindow();
    // Allocated once outside the loop, so the turns measure the quantities and their formatting.
    std::vector<CString> texts(w.Parts.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < w.Parts.size(); ++i)
            texts[i] = FormatQty(HandQty(*w.Parts[i]), true, false);
        benchmark::DoNotOptimize(texts.data());
    }
}

} // namespace

BENCHMARK(LoadBaseline);
BENCHMARK(LoadSubAccounts);
BENCHMARK(UpdateBaseline);
BENCHMARK(UpdateQtys);

int main(int argc, char** argv)
{
    // The second and third strings of each entry must match the registered function names; the
    // last number is the target ratio of the first to the second.
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(5,000 sub-accounts by amount at the ask of 33.00)", false,
        {{"LoadSubAccounts: rows, quantities, sort", "LoadSubAccounts", "LoadBaseline", 5},
         {"Update Qtys", "UpdateQtys", "UpdateBaseline", 3}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
