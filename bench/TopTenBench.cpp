// The top ten's hot paths.
//   OnQuoteUpdate 10,000 pushed quotes over the 20 rows through
//                 CTopTenView::OnQuoteUpdate: one symbol-map lookup, the
//                 texts the message's flags name formatted into the row,
//                 one dirty-set insert. Baseline: a hand-written loop of one
//                 hash lookup and the same formatting calls over the same
//                 quotes: target 2.
//   DrawRow       the 20 rows painted through the view's DrawRow on a
//                 memory DC, against the same fills, texts and one blit a
//                 row by hand, timed in turns: target 2.
#include "SideBySide.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/market/topten/TopTenFrame.h"
#include "FrontEnd/Manager/market/topten/TopTenView.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/WinApp.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

// Taken from the view's own row count, so the setup fills exactly the rows it shows. The step of 7
// used for the messages reaches each row only while this count is not a multiple of 7; with 20
// rows each gets 500 messages a pass.
constexpr int Rows = topten::RowCount;
constexpr int Messages = 10000;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

CString SymbolOf(int i)
{
    CString symbol;
    symbol.Format(_T("T%02d"), i);
    return symbol;
}

// Opens the window once and fills its rows, and keeps the records and messages for the benchmarks.
// Any failure to open leaves View null, and the benchmarks then report an error instead of
// running.
struct Window {
    Window()
    {
        // Chosen before the toolkit starts, because Qt reads it then; the 0 lets a platform
        // already set in the environment win.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        char folder[] = "/tmp/qel-ttbench-XXXXXX";
        // On failure mkdtemp returns null and the working folder stays unchanged. On success
        // folder itself holds the finished name.
        if (::mkdtemp(folder) != nullptr)
            qel::SetWorkingFolder(qel::FromNativePath(folder));
        qel::gui::EnsureToolkit();
        InitCommonControls();
        Global = std::make_unique<CGlobal>();
        InstallTopTenWindow();
        RegisterStandInTemplates(App, *Global);
        // Comes after both registrations, as the window is asked for by its kind. A null result or
        // a frame of another class ends in the same early return.
        Frame = dynamic_cast<CTopTenFrame*>(Global->OpenWindow(topten::Kind, {}));
        if (Frame == nullptr || Frame->View == nullptr)
            return;
        View = Frame->View;
        Frame->MoveWindow(0, 0, 1000, 600);
        Frame->ShowWindow(SW_SHOWNOACTIVATE);
        View->Settings.FiniteHilite = true;
        View->Settings.HiliteDuration = 3;
        std::vector<CStringA> list;
        for (int i = 0; i < Rows; ++i)
            list.emplace_back(CStringA(SymbolOf(i)));
        // The list goes in before the loop below, which dereferences RowAt(i) for each i without a
        // test and so needs the rows to exist.
        Frame->OnListReply(list);
        for (int i = 0; i < Rows; ++i) {
            // Each record has its own allocation, so the pointer put into row.Quote survives the
            // growth of the vector. The rows do not own the records.
            auto& record = Records.emplace_back(std::make_unique<CQuoteInfo>());
            record->Sym = CStringA(SymbolOf(i));
            // Row 8 trades at 12.00, with a high of 13, a low of 11, a close of 11.50 and a quote
            // of 11.99 to 12.01.
            record->LastPrice = 10 + i * 0.25;
            record->HighPrice = record->LastPrice + 1;
            record->LowPrice = record->LastPrice - 1;
            record->ClosePrice = record->LastPrice - 0.5;
            record->Change = 0.5;
            record->BidPrice = record->LastPrice - 0.01;
            record->AskPrice = record->LastPrice + 0.01;
            record->BidSize = 300;
            record->AskSize = 500;
            record->LastSize = 100;
            record->CumVolume = 1000 + i;
            record->LastTick = (i % 2) != 0 ? 'U' : 'D';
            CSwRow& row = *View->RowAt(i);
            row.Symbol = SymbolOf(i);
            row.Quote = record.get();
            row.Hilite = 1;
            row.DirChg = 'U';
            // Called last, when the symbol, the record and the highlight fields are in place for
            // the texts.
            View->FillRow(row);
            // Gives the hand loop its lookup: the number found is the position in Records and also
            // selects the row's strings.
            Index.emplace(SymbolOf(i), i);
        }
        for (int i = 0; i < Messages; ++i) {
            CQuoteMsg& q = Quotes.emplace_back();
            q.Sym = CStringA(SymbolOf(i * 7 % Rows));
            q.ExchangeId = 127;
            // Every third message, starting with the first, is a trade; the others flag bid and
            // ask together.
            q.Valid1 = static_cast<BYTE>((i % 3) == 0 ? CQuoteMsg::LastValid : CQuoteMsg::BidValid | CQuoteMsg::AskValid);
        }
    }

    CWinApp App{_T("TopTenBench")};
    std::unique_ptr<CGlobal> Global;
    CTopTenFrame* Frame = nullptr;
    CTopTenView* View = nullptr;
    std::vector<std::unique_ptr<CQuoteInfo>> Records;
    std::unordered_map<CString, int> Index;
    std::vector<CQuoteMsg> Quotes;
};

// Constructed by whichever benchmark runs first, before its timed loop. The later ones find the
// same window in the state the earlier ones left.
Window& TheWindow()
{
    static Window window;
    return window;
}

void TopTenOnQuoteUpdate(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr) {
        state.SkipWithError("no top ten window");
        return;
    }
    for (auto _ : state) {
        for (const CQuoteMsg& q : w.Quotes)
            w.View->OnQuoteUpdate(q);
        // Empties the set without painting, so the measured time holds no repaint, and each pass
        // has to insert its rows anew.
        w.View->DirtyRows.clear();
    }
}

// One lookup, the texts a trade rewrites, one insert.
void HandUpdateBaseline(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr) {
        state.SkipWithError("no top ten window");
        return;
    }
    std::set<int> dirty;
    std::vector<CString> texts(Rows * 5);
    // Read from the view, so both sides format prices to the same number of decimals.
    const int precision = w.View->PriceDecimals;
    for (auto _ : state) {
        for (const CQuoteMsg& q : w.Quotes) {
            const auto found = w.Index.find(CString(q.Sym));
            if (found == w.Index.end())
                continue;
            const CQuoteInfo& r = *w.Records[static_cast<std::size_t>(found->second)];
            // Five strings a row: row 3 owns texts 15 to 19.
            CString* t = &texts[static_cast<std::size_t>(found->second) * 5];
            if ((q.Valid1 & CQuoteMsg::LastValid) != 0) {
                t[0] = w.Global->FormatPriceEx(r.LastPrice, precision);
                t[1] = QuoteToString(r.Change, false, precision, 0, false, false);
                t[2].Format(_T("%.2lf"), r.PctChange);
                t[3] = QuoteToString(r.OpenChange, false, precision, 0, false, false);
                t[4].Format(_T("%.2lf"), r.OpenPctChange);
            }
            // After the first 20 different rows the set stops growing within a pass, and further
            // inserts only search.
            dirty.insert(found->second);
        }
        benchmark::DoNotOptimize(dirty.size());
        dirty.clear();
    }
}

// Paints all rows through the view and then by hand in every iteration, adding up the two times
// separately. Taking turns lets a change in machine speed fall on both sums.
void PaintTopTen(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr) {
        state.SkipWithError("no top ten window");
        return;
    }
    CListCtrl& list = w.View->GetListCtrl();
    CClientDC screen(&list);
    CRect row;
    list.GetItemRect(0, &row, LVIR_BOUNDS);
    // 11 columns of 60 and 70 spare pixels give 730. The height is the list's own, or 17 when the
    // item rectangle has none.
    const int shown = 11, width = shown * 60 + 70, height = row.Height() > 0 ? row.Height() : 17;
    CDC memory, scratch;
    CBitmap bitmap, scratchBitmap;
    memory.CreateCompatibleDC(&screen);
    bitmap.CreateCompatibleBitmap(&screen, width, height * Rows);
    // Remembered so it can be put back before the bitmaps are destroyed, which happens before the
    // DCs go, as they are declared later.
    CBitmap* old = memory.SelectObject(&bitmap);
    scratch.CreateCompatibleDC(&screen);
    scratchBitmap.CreateCompatibleBitmap(&screen, width, height);
    CBitmap* oldScratch = scratch.SelectObject(&scratchBitmap);
    // Lets the fill show behind the texts instead of a background box for each.
    scratch.SetBkMode(TRANSPARENT);
    // The columns the hand side paints, by data column number. The length must stay equal to
    // shown, which bounds the index: the eleventh cell, at 606 to 654, takes column 14.
    static constexpr int Shown[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14};
    double measured = 0, baseline = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (int item = 0; item < Rows; ++item) {
            // A fresh, zeroed structure for each row carries just the stage, the item number and
            // the target DC.
            NMLVCUSTOMDRAW draw{};
            draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
            draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(item);
            draw.nmcd.hdc = memory.GetSafeHdc();
            w.View->DrawRow(list, &draw);
        }
        measured += Seconds(start);
        start = Clock::now();
        for (int item = 0; item < Rows; ++item) {
            const CSwRow* r = w.View->RowAt(item);
            scratch.FillSolidRect(0, 0, width, height, RGB(24, 24, 24));
            for (int i = 0; i < shown; ++i) {
                // The texts come ready from the view, so the hand side times fetching, filling,
                // drawing and copying.
                const CString text = w.View->GetCellText(r, Shown[i]);
                CRect cell(i * 60 + 6, 0, i * 60 + 54, height);
                scratch.SetTextColor(RGB(230, 230, 230));
                scratch.DrawText(text, &cell, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            }
            memory.BitBlt(0, item * height, width, height, &scratch, 0, 0, SRCCOPY);
        }
        baseline += Seconds(start);
    }
    scratch.SelectObject(oldScratch);
    memory.SelectObject(old);
    // Reports its own pair of times against a target of 2, so the table in main needs no row for
    // it.
    qel::bench::ReportTurns(state, measured, baseline, 2);
}
BENCHMARK(PaintTopTen)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK(HandUpdateBaseline);
BENCHMARK(TopTenOnQuoteUpdate);

int main(int argc, char** argv)
{
    // The names in the row are those of the two registered functions and have to change with them.
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(OnQuoteUpdate: 10,000 quote messages over the 20 rows, a trade every third; paint: the 20 rows of 11 "
        "columns through DrawRow on a memory DC against the same fills, texts and blits by hand)", false,
        {{"OnQuoteUpdate", "TopTenOnQuoteUpdate", "HandUpdateBaseline", 2}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
