// Sorting a grid's rows, each figure a ratio to a baseline of the same run:
//   GridSortRandom    a ranged sort of 100,000 rows on a text column of
//                     random texts, against std::sort of the same texts with
//                     the same comparison: at most 5
//   GridSortSorted,   the same grid sort of already sorted, reversed and
//   GridSortReversed, all-equal texts, against the random one: at most 3
//   GridSortEqual     each (no input may fall to quadratic time)
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "Platform/Gui/WinApp.h"
#include "SideBySide.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <random>
#include <vector>

namespace {

const bool offscreen = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return true;
}();

constexpr int kRows = 100000;

enum class Order { Random, Sorted, Reversed, Equal };

std::vector<CString> Texts(Order order)
{
    std::mt19937 random(36);
    std::vector<CString> texts(kRows);
    for (CString& text : texts) {
        TCHAR letters[9] = {};
        for (int i = 0; i < 8; ++i)
            letters[i] = static_cast<TCHAR>('a' + random() % 26);
        text = order == Order::Equal ? CString(_T("same")) : CString(letters);
    }
    if (order == Order::Sorted || order == Order::Reversed)
        std::sort(texts.begin(), texts.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    if (order == Order::Reversed)
        std::reverse(texts.begin(), texts.end());
    return texts;
}

// The comparison both sides make: the texts' code units in order.
int CompareTexts(LPCTSTR a, LPCTSTR b)
{
    return std::wcscmp(a, b);
}

int CompareCells(LPARAM a, LPARAM b, LPARAM)
{
    return CompareTexts(reinterpret_cast<CGridCellBase*>(a)->GetText(), reinterpret_cast<CGridCellBase*>(b)->GetText());
}

struct SortGrid {
    CWnd owner;
    CGridCtrl grid;

    SortGrid()
    {
        qel::gui::EnsureToolkit();
        owner.CreateEx(0, nullptr, L"Grid sort bench", WS_POPUP, 0, 0, 400, 400, nullptr, nullptr);
        grid.Create(CRect(0, 0, 300, 300), &owner, 42, WS_CHILD);
        grid.SetRedraw(FALSE);
        grid.SetColumnCount(3);
        grid.SetRowCount(kRows + 1);
        grid.SetFixedRowCount(1);
    }

    void Fill(const std::vector<CString>& texts)
    {
        for (int row = 0; row < kRows; ++row)
            grid.SetItemText(row + 1, 1, texts[static_cast<std::size_t>(row)]);
    }
};

SortGrid& Shared()
{
    static SortGrid* grid = new SortGrid; // lives to the end of the program
    return *grid;
}

void GridSort(benchmark::State& state, Order order)
{
    const std::vector<CString> texts = Texts(order);
    SortGrid& page = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        page.Fill(texts);
        state.ResumeTiming();
        page.grid.SortItems(CompareCells, 1, TRUE, 0, 1, -1);
    }
}

void GridSortRandom(benchmark::State& state) { GridSort(state, Order::Random); }
void GridSortSorted(benchmark::State& state) { GridSort(state, Order::Sorted); }
void GridSortReversed(benchmark::State& state) { GridSort(state, Order::Reversed); }
void GridSortEqual(benchmark::State& state) { GridSort(state, Order::Equal); }

void StdSortRandom(benchmark::State& state)
{
    const std::vector<CString> texts = Texts(Order::Random);
    std::vector<CString> work;
    for (auto _ : state) {
        state.PauseTiming();
        work = texts;
        state.ResumeTiming();
        std::sort(work.begin(), work.end(),
            [](const CString& a, const CString& b) { return CompareTexts(a.GetString(), b.GetString()) < 0; });
        benchmark::DoNotOptimize(work.data());
    }
}

BENCHMARK(GridSortRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(StdSortRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(GridSortSorted)->Unit(benchmark::kMillisecond);
BENCHMARK(GridSortReversed)->Unit(benchmark::kMillisecond);
BENCHMARK(GridSortEqual)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"grid sort ns", "baseline ns",
        "(random: over std::sort of the same texts; the others: over the grid's random sort)", false,
        {{"random texts", "GridSortRandom", "StdSortRandom", 5},
         {"sorted texts", "GridSortSorted", "GridSortRandom", 3},
         {"reversed texts", "GridSortReversed", "GridSortRandom", 3},
         {"all-equal texts", "GridSortEqual", "GridSortRandom", 3}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
