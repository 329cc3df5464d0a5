// The group risk window's hot paths, each beside a hand-written baseline in
// the same run:
//  - 1,000 master group events (code 65) for 500 listed groups through the
//    frame's slot (each re-checks its row and re-sums the listed rows).
//    Baseline: a loop summing the same 17 fields over the same groups per
//    event.
//  - 40 rows drawn off-screen (DrawRow: background, the shown columns'
//    texts, grid lines, the copy to the target). Baseline: the same fills
//    and the same texts drawn through the device context by a plain loop.
#include "ProgramBench.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MasterGroup.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskFrame.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskView.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinApp.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// With 1,000 events over 500 groups, e % Groups in GroupEvents walks the list twice per iteration,
// so each group gets two events.
constexpr int Groups = 500;
constexpr int Events = 1000;
constexpr int DrawnRows = 40;

// Holds the one program instance that the four benchmarks share. Names[i] and Records[i] describe
// the same group, and GroupEvents passes them as a pair. Records keeps plain pointers found
// through the cache's map, so the groups must stay in the cache while the benchmarks run.
struct Window {
    Window()
    {
        Global = qel::bench::StartProgram("grisk");
        Main = qel::bench::OpenMainWindow(*Global);
        InstallGroupRiskWindow();
        RegisterStandInTemplates(App, *Global);
        for (int i = 0; i < Groups; ++i) {
            CString name;
            name.Format(_T("G%04d"), i);
            Global->Cache.SetMasterGroup(name, CStringList(), CMasterGroup::ByAccount, 100'000 + i, 0, 0, 0);
            CMasterGroup* group = nullptr;
            Global->Cache.m_mapMasterGroups.Lookup(name, group);
            // The values differ per group so that the sums have something to add: Real runs from
            // -250 to 249 and sums to -250, Balance runs from 0 to 499,000 and sums to
            // 124,750,000.
            group->BpUsed = group->MaxBpUsed = 500.0 * i;
            group->Real = i - 250.0;
            group->Balance = 1'000.0 * i;
            Names.push_back(name);
            Records.push_back(group);
        }
        Global->OpenGroupRisk();
        // The opened frame is expected at the tail of the list. If the tail is of another class
        // the cast gives null, View stays null and the constructor leaves early with Bounds empty,
        // which GroupEvents and DrawRows report as an error.
        Frame = dynamic_cast<CGroupRiskFrame*>(Global->Frames.GetTail());
        View = Frame != nullptr ? Frame->View : nullptr;
        if (View == nullptr)
            return;
        View->Look.HiliteBp = View->Look.HiliteBalance = true;
        View->Look.GridLines = true;
        // The frame gets the same 900 by 1000 pixels as the bitmap below, because the list's row
        // rectangles are reused unchanged as positions in that bitmap.
        Frame->MoveWindow(0, 0, 900, 1000);
        CListCtrl& list = View->GetListCtrl();
        CClientDC screen(View);
        Target.CreateCompatibleDC(&screen);
        Surface.CreateCompatibleBitmap(&screen, 900, 1000);
        // A new memory context has a bitmap of a single pixel, so without this selection nothing
        // of the rows would be drawn. The bitmap is made from the screen's context to get the
        // screen's colour format.
        Target.SelectObject(&Surface);
        for (int column = 0; column < grouprisk::ListColumns; ++column)
            Widths[static_cast<std::size_t>(column)] = list.GetColumnWidth(column);
        // A list with fewer than 40 rows ends the loop early. Bounds then has fewer than DrawnRows
        // entries and DrawRows refuses to run.
        for (int item = 0; item < DrawnRows && item < list.GetItemCount(); ++item) {
            CRect bounds;
            list.GetItemRect(item, &bounds, LVIR_BOUNDS);
            Bounds.push_back(bounds);
            // The cell texts are fetched here, ahead of the timing, so DrawBaseline pays for
            // drawing them and not for formatting them.
            std::vector<CString> texts;
            for (int column = 0; column < grouprisk::DataColumns; ++column)
                texts.push_back(View->GetCellText(View->RowAt(item), column));
            Texts.push_back(texts);
        }
        if (CFont* font = list.GetFont())
            Target.SelectObject(font);
    }
    CWinApp App{_T("GroupRiskBench")};
    std::unique_ptr<CGlobal> Global;
    CMainFrame* Main = nullptr;
    CGroupRiskFrame* Frame = nullptr;
    CGroupRiskView* View = nullptr;
    std::vector<CString> Names;
    std::vector<CMasterGroup*> Records;
    std::array<int, grouprisk::ListColumns> Widths{};
    std::vector<CRect> Bounds;
    std::vector<std::vector<CString>> Texts;
    CDC Target;
    CBitmap Surface;
};

// The first call builds the window, later calls return the same one. The benchmarks call this
// ahead of their timed loops, so the start of the program is not measured.
Window& TheWindow()
{
    static Window* window = new Window; // lives to the end of the program
    return *window;
}

void GroupEvents(benchmark::State& state)
{
    Window& w = TheWindow();
    // The cost of an event depends on how many rows are listed, so a list without exactly 500 rows
    // would not compare with the 500 records GroupSumBaseline adds up.
    if (w.View == nullptr || w.View->GetListCtrl().GetItemCount() != Groups) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state) {
        for (int e = 0; e < Events; ++e) {
            const int g = e % Groups;
            w.Frame->OnRiskItemEvent(&w.Names[static_cast<std::size_t>(g)], w.Records[static_cast<std::size_t>(g)], 65);
        }
        benchmark::DoNotOptimize(w.View->m_totalsRow.Extra);
    }
}

void GroupSumBaseline(benchmark::State& state)
{
    Window& w = TheWindow();
    CMasterGroup t;
    for (auto _ : state) {
        for (int e = 0; e < Events; ++e) {
            // The sums start from cleared fields for each event, otherwise they would keep growing
            // over the run. One iteration makes 1,000 x 500 x 17 = 8.5 million additions.
            t.Clear();
            for (const CMasterGroup* g : w.Records) {
                t.TotalQty += g->TotalQty;
                t.Real += g->Real;
                t.Balance += g->Balance;
                t.DailyPl += g->DailyPl;
                t.TotalExp += g->TotalExp;
                t.BpUsed += g->BpUsed;
                t.UnrealUsed += g->UnrealUsed;
                t.RealUsed += g->RealUsed;
                t.TotalUsed += g->TotalUsed;
                t.BuyingPower += g->BuyingPower;
                t.UnrealRisk += g->UnrealRisk;
                t.RealRisk += g->RealRisk;
                t.TotalRisk += g->TotalRisk;
                t.MaxBpUsed += g->MaxBpUsed;
                t.MaxUnrealUsed += g->MaxUnrealUsed;
                t.MaxRealUsed += g->MaxRealUsed;
                t.MaxTotalUsed += g->MaxTotalUsed;
            }
            benchmark::DoNotOptimize(t.Real);
        }
    }
}

void DrawRows(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr || w.Bounds.size() != DrawnRows) {
        state.SkipWithError("no window");
        return;
    }
    CListCtrl& list = w.View->GetListCtrl();
    for (auto _ : state) {
        for (int item = 0; item < DrawnRows; ++item)
            w.View->DrawRow(list, item, w.View->RowAt(item), w.Target.GetSafeHdc());
        benchmark::DoNotOptimize(w.Target.GetSafeHdc());
    }
}

void DrawBaseline(benchmark::State& state)
{
    Window& w = TheWindow();
    // The pen is created once outside the timed loop, so the baseline measures drawing with it and
    // not its creation.
    CPen pen(PS_SOLID, 1, RGB(45, 45, 45));
    for (auto _ : state) {
        for (std::size_t item = 0; item < w.Bounds.size(); ++item) {
            const CRect& b = w.Bounds[item];
            w.Target.FillSolidRect(b.left, b.top, 2, b.Height(), RGB(12, 12, 12));
            w.Target.FillSolidRect(b.left + 2, b.top, b.Width() - 2, b.Height(), RGB(24, 24, 24));
            // Text is drawn without a background of its own, so it leaves the fill beneath it
            // visible.
            w.Target.SetBkMode(TRANSPARENT);
            CPen* old = w.Target.SelectObject(&pen);
            int x = b.left;
            for (int column = 0; column < grouprisk::ListColumns; ++column) {
                const int width = w.Widths[static_cast<std::size_t>(column)];
                if (width > 0) {
                    w.Target.MoveTo(x, b.top);
                    w.Target.LineTo(x, b.bottom - 1);
                }
                // The text box is inset by 6 pixels on both sides, so a column needs more than 12
                // to have room for text. At x = 100 and width 80 the box runs from 106 to 174.
                // Columns from DataColumns on get a grid line but no text.
                if (column < grouprisk::DataColumns && width > 12) {
                    CRect box(x + 6, b.top, x + width - 6, b.bottom);
                    w.Target.SetTextColor(RGB(230, 230, 230));
                    w.Target.DrawText(w.Texts[item][static_cast<std::size_t>(column)], &box,
                                      (column == 0 ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX
                                          | DT_END_ELLIPSIS);
                }
                x += width;
            }
            w.Target.LineTo(b.right, b.bottom - 1);
            // The previous pen goes back before the local pen is destroyed at the end of the
            // function, since a pen must not be deleted while a context still has it selected.
            w.Target.SelectObject(old);
        }
        benchmark::DoNotOptimize(w.Target.GetSafeHdc());
    }
}

} // namespace

BENCHMARK(GroupSumBaseline);
BENCHMARK(GroupEvents);
BENCHMARK(DrawBaseline);
BENCHMARK(DrawRows);

int main(int argc, char** argv)
{
    // The second and third text of a row are benchmark names and must match the functions
    // registered above, as BENCHMARK registers a function under its own name.
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(events: 1,000 of code 65 over 500 listed groups; drawing: 40 rows off-screen)", false,
        {{"1,000 group events through the frame", "GroupEvents", "GroupSumBaseline", 2},
         {"40 rows drawn", "DrawRows", "DrawBaseline", 2}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
