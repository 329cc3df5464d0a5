// The grid at scale, each figure a ratio to a baseline measured in the same
// run and printed beside it:
//   PaintPage         the visible page (50 rows by 12 columns) of a
//                     100,000-row virtual grid at row 50,000, against filling
//                     the same rectangles and drawing the same texts with
//                     plain GDI calls on the same DC: target at most 2
//   RefreshTick       250 SetItemText calls at random rows of a 100,000-row
//                     grid and that paint, against the paint alone: at most
//                     1.25 (a tick every 250 ms is 1,000 updates a second)
//   EnsureVisibleLast EnsureVisible of the last row from the top, against the
//                     paint: at most 1
#include "SideBySide.h"

#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/WinApp.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

// The benchmarks draw off screen.
const bool offscreen = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return true;
}();

constexpr int kRows = 100000;
constexpr int kCols = 12;
constexpr int kPageRows = 50;
constexpr int kRowHeight = 20;
constexpr int kColWidth = 80;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// The texts of the cells: a few per column, as prices and sizes repeat.
const CString& CellText(int row, int col)
{
    static const std::vector<CString> texts = [] {
        std::vector<CString> t;
        for (int i = 0; i < 64; ++i) {
            CString s;
            s.Format(_T("%d.%02d"), 10 + i, (i * 37) % 100);
            t.push_back(s);
        }
        return t;
    }();
    return texts[static_cast<std::size_t>((row * 7 + col * 13) % 64)];
}

BOOL FillVirtualCell(tagGV_DISPINFO* info, LPARAM)
{
    info->item.text = CellText(info->item.row, info->item.col);
    return TRUE;
}

// A window holding a grid of a page's size, with a memory DC of its client
// size to paint into.
struct Page {
    CWnd owner;
    CGridCtrl grid;
    CClientDC* screen = nullptr;
    CDC memory;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    CRect client;

    explicit Page(bool virtualMode)
    {
        qel::gui::EnsureToolkit();
        owner.CreateEx(0, nullptr, L"Grid bench", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 1200, nullptr, nullptr);
        grid.SetClientEdge(FALSE);
        grid.SetDefCellHeight(kRowHeight);
        grid.SetDefCellWidth(kColWidth);
        const int width = kCols * kColWidth + GetSystemMetrics(SM_CXVSCROLL);
        const int height = (kPageRows + 1) * kRowHeight;
        grid.Create(CRect(0, 0, width, height), &owner, 42, WS_CHILD | WS_VISIBLE);
        if (virtualMode) {
            grid.SetVirtualMode(TRUE);
            grid.SetCallbackFunc(&FillVirtualCell, 0);
        }
        grid.SetRedraw(FALSE);
        grid.SetColumnCount(kCols);
        grid.SetRowCount(kRows + 1);
        grid.SetFixedRowCount(1);
        if (!virtualMode)
            for (int row = 0; row <= kRows; ++row)
                for (int col = 0; col < kCols; ++col)
                    grid.SetItemText(row, col, CellText(row, col));
        grid.SetRedraw(TRUE, TRUE);
        grid.GetClientRect(&client);
        screen = new CClientDC(&grid);
        memory.CreateCompatibleDC(screen);
        bitmap.CreateCompatibleBitmap(screen, client.Width(), client.Height());
        old = memory.SelectObject(&bitmap);
        memory.SelectObject(grid.GetDefaultCell(FALSE, FALSE)->GetFontObject());
        qel::gui::PumpPending();
    }
    ~Page()
    {
        memory.SelectObject(old);
        delete screen;
        grid.DestroyWindow();
        owner.DestroyWindow();
        qel::gui::PumpPending();
    }

    void ScrollToRow(int row) { grid.SetScrollPos32(SB_VERT, (row - 1) * kRowHeight); }

    void PaintGrid() { grid.OnDraw(&memory); }

    // The same rectangles and texts with plain GDI calls.
    void PaintPlain()
    {
        const int top = grid.GetTopleftNonFixedCell().row;
        for (int r = -1; r < kPageRows; ++r) {
            const int row = r < 0 ? 0 : top + r;
            const int y = (r + 1) * kRowHeight;
            for (int col = 0; col < kCols; ++col) {
                const CRect rect(col * kColWidth, y, (col + 1) * kColWidth, y + kRowHeight);
                memory.FillSolidRect(&rect, r < 0 ? 0x343434 : 0x181818);
                memory.SetTextColor(0xE6E6E6);
                memory.SetBkMode(TRANSPARENT);
                memory.ExtTextOut(rect.left + 3, rect.top + 3, ETO_CLIPPED, &rect, CellText(row, col), nullptr);
            }
        }
    }
};

void Report(benchmark::State& state, double measured, double baseline, double target)
{
    qel::bench::ReportTurns(state, measured, baseline, target);
}

void PaintPage(benchmark::State& state)
{
    Page page(true);
    page.ScrollToRow(50000);
    double grid = 0, plain = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        page.PaintGrid();
        grid += Seconds(start);
        start = Clock::now();
        page.PaintPlain();
        plain += Seconds(start);
    }
    Report(state, grid, plain, 2.0);
}
BENCHMARK(PaintPage)->Unit(benchmark::kMicrosecond);

void RefreshTick(benchmark::State& state)
{
    Page page(false);
    page.ScrollToRow(50000);
    std::mt19937 random(11);
    double tick = 0, paint = 0;
    CString text;
    for (auto _ : state) {
        auto start = Clock::now();
        for (int i = 0; i < 250; ++i) {
            const int row = 1 + static_cast<int>(random() % kRows);
            text.Format(_T("%d"), static_cast<int>(random() % 100000));
            page.grid.SetItemText(row, static_cast<int>(random() % kCols), text);
        }
        page.PaintGrid();
        tick += Seconds(start);
        start = Clock::now();
        page.PaintGrid();
        paint += Seconds(start);
    }
    Report(state, tick, paint, 1.25);
}
BENCHMARK(RefreshTick)->Unit(benchmark::kMicrosecond);

void EnsureVisibleLast(benchmark::State& state)
{
    Page page(false);
    double ensure = 0, paint = 0;
    for (auto _ : state) {
        page.grid.SetScrollPos32(SB_VERT, 0);
        auto start = Clock::now();
        page.grid.EnsureVisible(kRows, 0);
        ensure += Seconds(start);
        start = Clock::now();
        page.PaintGrid();
        paint += Seconds(start);
        state.PauseTiming();
        qel::gui::PumpPending(); // the owner's copies and the repaint
        state.ResumeTiming();
    }
    Report(state, ensure, paint, 1.0);
}
BENCHMARK(EnsureVisibleLast)->Unit(benchmark::kMicrosecond);

} // namespace
