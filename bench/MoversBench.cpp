// The movers lists' hot paths (the risers and fallers window).
//   FillFromReply a 200-item reply of which 100 pass the filter into the
//                 100 rows of the last reply through
//                 CMoversView::FillFromReply: the filter, the fifteen cells
//                 formatted into the reused rows, the surplus deleted.
//                 Baseline: a hand-written loop of the same test and the
//                 same formatting calls into the same row buffers: target 2.
//   PaintMovers   40 rows painted through the view's DrawRow on a memory
//                 DC, against the same fills, texts and one blit a row by
//                 hand, timed in turns: target 2.
#include "SideBySide.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/market/movers/RisersAndFallers.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/WinApp.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Half of the 200 items pass the filter, so 100 rows exist and the 40 painted ones are always
// there.
constexpr int Items = 200, PaintRows = 40;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct Window {
    Window()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        char folder[] = "/tmp/qel-moversbench-XXXXXX";
        if (::mkdtemp(folder) != nullptr)
            qel::SetWorkingFolder(qel::FromNativePath(folder));
        qel::gui::EnsureToolkit();
        InitCommonControls();
        Global = std::make_unique<CGlobal>();
        InstallRisersAndFallersWindow();
        RegisterStandInTemplates(App, *Global);
        // A failed open or a frame of another class gives null here. View then stays null, and
        // each benchmark checks that before it touches the window.
        Frame = dynamic_cast<CRisersAndFallersFrame*>(Global->OpenWindow(rnf::Kind, {}));
        if (Frame == nullptr || Frame->View == nullptr)
            return;
        View = static_cast<CRisersAndFallersView*>(Frame->View);
        Frame->MoveWindow(0, 0, 1100, 900);
        Frame->ShowWindow(SW_SHOWNOACTIVATE);
        for (int i = 0; i < Items; ++i) {
            auto* item = new CRnfItem;
            CStringA symbol;
            symbol.Format("M%03d", i);
            item->Sym = symbol;
            item->Code = 127;
            item->Primary = "N";
            // Prices rise by a quarter per item, from 10 to 59.75, and the fields below are
            // offsets from Last. Close is never under 9.50, so the percentage has no division by
            // zero. Item 1 has Last 10.25, Close 9.75 and a change of 0.5, about 5.13 percent.
            item->Last = 10 + i * 0.25;
            item->Close = item->Last - 0.5;
            item->Open = item->Last - 0.25;
            item->TodayClose = item->Last;
            item->Bid = item->Last - 0.01;
            item->Ask = item->Last + 0.01;
            item->Change = i % 2 != 0 ? 0.5 : -0.5;
            item->PctChange = item->Change / item->Close * 100;
            // Every other item is below the minimum volume.
            item->Vol = i % 2 != 0 ? 100000 + i : 5;
            item->PrevVol = 90000;
            item->AvgVol30 = 95000;
            item->ExtSessionVol = 1200;
            item->LowPrice = item->Last - 1;
            item->HighPrice = item->Last + 1;
            item->TradeCnt = 300 + i;
            Reply.AddRnfItem(item);
        }
        // This first fill creates the rows, so every timed fill finds those of an equal reply to
        // reuse. Painting needs them as well.
        View->FillFromReply(Reply);
        // Sized for all items, the most that could pass, so the baseline's cursor cannot run past
        // the end and no allocation of rows is timed.
        Hand.resize(Items);
    }

    // Declared first and so destroyed last, after the global object that was set up with it.
    CWinApp App{_T("MoversBench")};
    std::unique_ptr<CGlobal> Global;
    CRisersAndFallersFrame* Frame = nullptr;
    CRisersAndFallersView* View = nullptr;
    CRnfRplyMsg Reply;
    std::vector<CMoversRow> Hand;
};

// The window and its reply are built once, on the first call, and shared by all three benchmarks;
// otherwise each would time rows of its own.
Window& TheWindow()
{
    static Window window;
    return window;
}

void MoversFillFromReply(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr) {
        state.SkipWithError("no risers and fallers window");
        return;
    }
    for (auto _ : state) {
        // The reply is the same in each pass, so the number of rows stays at 100 and the figure
        // shows the steady state, not growth.
        w.View->FillFromReply(w.Reply);
        benchmark::DoNotOptimize(w.View->RowCount());
    }
}

// The same test and the same formatting into the same kind of buffers.
void HandFillBaseline(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr) {
        state.SkipWithError("no risers and fallers window");
        return;
    }
    const CGlobal& g = *w.Global;
    // Taken from the view, so both sides format prices with the same number of decimals.
    const int decimals = w.View->Decimals;
    for (auto _ : state) {
        int cursor = 0;
        for (int i = 0; i < w.Reply.GetRnfItemCount(); ++i) {
            const CRnfItem& item = *w.Reply.RnfItems.At(i);
            // The limits are written out as numbers. All prices lie within them, so the volume
            // decides: even items have 5 and fail, odd ones have 100,001 and more and pass.
            if (item.Last < 0 || item.Last > 10000 || item.Vol < 10 || item.Vol > 999999999)
                continue;
            // The cursor moves only for items that pass, which packs the rows without gaps: item 1
            // goes to row 0, item 3 to row 1 and item 199 to row 99.
            CMoversRow& row = w.Hand[static_cast<std::size_t>(cursor++)];
            row.Symbol = CString(item.Sym);
            row.Exchange = CString(item.Primary);
            // The order of this array is the order of cells 1 to 8, so a change to it moves values
            // to other columns.
            const double prices[] = {item.Change, item.PctChange, item.Last, item.Close,
                                     item.Open,   item.TodayClose, item.Bid, item.Ask};
            for (int c = 0; c < 8; ++c)
                row.SetCell(c + 1, g.FormatPriceEx(prices[c], decimals));
            row.SetCell(9, g.FormatVolume(static_cast<UINT>(item.Vol)));
            row.SetCell(10, row.Exchange);
            row.SetCell(11, g.FormatVolume(static_cast<UINT>(item.PrevVol)));
            row.SetCell(12, g.FormatVolume(static_cast<UINT>(item.AvgVol30)));
            CString extended;
            // This volume is written as plain digits, 1200, without FormatVolume, unlike the other
            // volumes of the row.
            extended.Format(_T("%u"), static_cast<unsigned>(item.ExtSessionVol));
            row.SetCell(13, extended);
            row.SetCell(14, g.FormatPriceEx(item.LowPrice, decimals));
            row.SetCell(15, g.FormatPriceEx(item.HighPrice, decimals));
            row.SetCell(16, g.FormatVolume(static_cast<UINT>(item.TradeCnt)));
        }
        benchmark::DoNotOptimize(cursor);
    }
}

// Both ways of painting run inside each iteration and are timed apart, so a change in machine
// speed during the run falls on both. The two sums go to ReportTurns, and this benchmark therefore
// has no row in the table in main.
void PaintMovers(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr) {
        state.SkipWithError("no risers and fallers window");
        return;
    }
    CListCtrl& list = w.View->GetListCtrl();
    CClientDC screen(&list);
    CRect row;
    list.GetItemRect(0, &row, LVIR_BOUNDS);
    // The height comes from the list's first row, with 17 pixels when the list reports none. The
    // width gives each column 60 pixels plus 70 over: 1,090 for 17 columns.
    const int columns = movers::DataColumns, width = columns * 60 + 70, height = row.Height() > 0 ? row.Height() : 17;
    CDC memory, scratch;
    CBitmap bitmap, scratchBitmap;
    memory.CreateCompatibleDC(&screen);
    bitmap.CreateCompatibleBitmap(&screen, width, height * PaintRows);
    // The bitmap selected before is kept so that it can be put back at the end. The memory bitmap
    // is tall enough for all 40 rows, while the scratch one holds a single row and is drawn over
    // for each.
    CBitmap* old = memory.SelectObject(&bitmap);
    scratch.CreateCompatibleDC(&screen);
    scratchBitmap.CreateCompatibleBitmap(&screen, width, height);
    CBitmap* oldScratch = scratch.SelectObject(&scratchBitmap);
    // Without this, each text would paint its own background over the row's fill.
    scratch.SetBkMode(TRANSPARENT);
    double measured = 0, baseline = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (int item = 0; item < PaintRows; ++item) {
            // Cleared for every row, then given just what a paint notification would carry here:
            // the stage, the row index and the DC to draw on.
            NMLVCUSTOMDRAW draw{};
            draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
            draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(item);
            draw.nmcd.hdc = memory.GetSafeHdc();
            w.View->DrawRow(list, &draw);
        }
        measured += Seconds(start);
        start = Clock::now();
        for (int item = 0; item < PaintRows; ++item) {
            const CMoversRow* r = w.View->MoverAt(item);
            scratch.FillSolidRect(0, 0, width, height, item % 2 != 0 ? RGB(12, 12, 12) : RGB(24, 24, 24));
            for (int c = 0; c < columns; ++c) {
                // The text is fetched through the view's own GetCellText, so both sides show the
                // same cell contents.
                const CString text = w.View->GetCellText(r, c);
                // Each cell keeps 6 pixels free on both sides of its 60: column 2 spans 126 to
                // 174.
                CRect cell(c * 60 + 6, 0, c * 60 + 54, height);
                scratch.SetTextColor(RGB(230, 230, 230));
                scratch.DrawText(text, &cell, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            }
            // Each finished row is copied to its own band: with a height of 17, row 3 lands at y =
            // 51.
            memory.BitBlt(0, item * height, width, height, &scratch, 0, 0, SRCCOPY);
        }
        baseline += Seconds(start);
    }
    // The bitmaps must be out of the DCs before the locals are destroyed, since GDI does not
    // delete a bitmap that is still selected.
    scratch.SelectObject(oldScratch);
    memory.SelectObject(old);
    qel::bench::ReportTurns(state, measured, baseline, 2);
}
BENCHMARK(PaintMovers)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK(HandFillBaseline);
BENCHMARK(MoversFillFromReply);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(FillFromReply: a 200-item reply of which 100 pass into the 100 rows of the last one; paint: 40 rows of "
        "17 columns through DrawRow on a memory DC against the same fills, texts and blits by hand)", false,
        {{"FillFromReply", "MoversFillFromReply", "HandFillBaseline", 2}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
