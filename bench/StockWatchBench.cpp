// The stock watch's hot paths.
//   OnQuoteMsg  10,000 pushed quotes over a 250-row list through
//               CStockWatchView::OnQuoteMsg: one symbol-map lookup, the texts
//               the message's flags name formatted into the row, the row's
//               position marked dirty. Baseline: a hand-written loop of one hash
//               lookup, the same formatting calls and one set insert over
//               the same quotes: target 3.
//   DrawRow     40 rows of 20 columns painted through CStockWatchView::DrawRow
//               on a memory DC, against the same fills, texts and one blit a
//               row by hand, timed in turns: target 2.
#include "SideBySide.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/market/stockwatch/StockWatchFrame.h"
#include "FrontEnd/Manager/market/stockwatch/StockWatchView.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/WinApp.h"

#include <chrono>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr int Rows = 250;
constexpr int Messages = 10000;
constexpr int PaintRows = 40;
constexpr int PaintColumns = 20;

using Clock = std::chrono::steady_clock;

// steady_clock never steps backwards, so a clock adjustment during a run cannot spoil a
// difference.
double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

CString SymbolOf(int i)
{
    CString symbol;
    symbol.Format(_T("S%03d"), i);
    return symbol;
}

// The window, its records and the messages, shared by the benchmarks below. If the window does not
// open, the constructor returns early and View stays null, which is why each benchmark tests it
// before touching anything else.
struct Watch {
    Watch()
    {
        // The last argument 0 keeps a value already set in the environment. This has to come
        // before EnsureToolkit, since Qt picks its platform when the application object is
        // created.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // A writable array, not a pointer to a literal: mkdtemp overwrites the six X characters in
        // place. If it fails, the working folder is left as it was.
        char folder[] = "/tmp/qel-swbench-XXXXXX";
        if (::mkdtemp(folder) != nullptr)
            qel::SetWorkingFolder(qel::FromNativePath(folder));
        qel::gui::EnsureToolkit();
        InitCommonControls();
        Global = std::make_unique<CGlobal>();
        Global->StationCfg.QuoteEntitlement0 = Global->StationCfg.QuoteEntitlement1 = ~0u;
        Global->StationCfg.QuoteEntitlement2 = Global->StationCfg.QuoteEntitlement3 = ~0u;
        InstallStockWatchWindow();
        RegisterStandInTemplates(App, *Global);
        // The window kind and the templates are registered before this call asks for the window by
        // kind. The cast gives null both for a null result and for a frame of another type.
        Frame = dynamic_cast<CStockWatchFrame*>(Global->OpenWindow(stockwatch::Kind, {}));
        if (Frame == nullptr || Frame->View == nullptr)
            return;
        View = Frame->View;
        Frame->MoveWindow(0, 0, 1400, 900);
        Frame->ShowWindow(SW_SHOWNOACTIVATE);
        View->Settings.FiniteHilite = true;
        View->Settings.HiliteDuration = 3;
        for (int i = 0; i < Rows; ++i) {
            // Held through unique_ptr because rows keep the raw pointer: the vector may move its
            // elements as it grows, but the records stay where they are. The reference itself is
            // good only until the next emplace_back.
            auto& record = Records.emplace_back(std::make_unique<CQuoteInfo>());
            record->Sym = CStringA(SymbolOf(i));
            // Prices follow from the row number: row 4 trades at 11.00 with a high of 12, a low of
            // 10, a close of 10.50 and a quote of 10.99 to 11.01.
            record->LastPrice = 10 + i * 0.25;
            record->HighPrice = record->LastPrice + 1;
            record->LowPrice = record->LastPrice - 1;
            record->ClosePrice = record->LastPrice - 0.5;
            record->Change = 0.5;
            record->BidPrice = record->LastPrice - 0.01;
            record->AskPrice = record->LastPrice + 0.01;
            record->BidSize = 300;
            record->AskSize = 500;
            record->CumVolume = 1000 + i;
            record->LastTick = (i % 2) != 0 ? 'U' : 'D';
            record->BidTick = '+';
            record->AskTick = '-';
            CSwRow source;
            source.Symbol = source.QuoteKey = source.BaseSymbol = SymbolOf(i);
            source.Hilite = 1;
            source.Quote = record.get();
            source.DirChg = 'U';
            // The texts are filled on the row AddRow returns, not on source, which is gone at the
            // end of the iteration.
            CSwRow* row = View->AddRow(&source, false, -1);
            View->FillRowTexts(*row);
            Index.emplace(SymbolOf(i), i);
        }
        // Done once after the last row is added, and before the first message, which finds its row
        // by symbol.
        View->RebuildRowIndex();
        View->RebuildSymbolMaps();
        for (int i = 0; i < Messages; ++i) {
            CQuoteMsg& q = Quotes.emplace_back();
            // 7 shares no factor with 250, so 250 messages in a row touch each row once, in
            // scattered order, and a full pass touches it 40 times.
            q.Sym = CStringA(SymbolOf(i * 7 % Rows));
            // Messages 0, 3, 6 and so on are trades, 3,334 of the 10,000; the rest carry both the
            // bid and the ask flag. Only the symbol and flags are set here, as the prices are in
            // the records.
            q.Valid1 = static_cast<BYTE>((i % 3) == 0 ? CQuoteMsg::LastValid : CQuoteMsg::BidValid | CQuoteMsg::AskValid);
        }
        // Twenty shown columns for the paint.
        CListCtrl& list = View->GetListCtrl();
        // Columns from the twentieth on get width 0. The 60 must agree with the cell arithmetic in
        // PaintRows40, or the two sides would paint different areas.
        for (int column = 0; column < CStockWatchView::DataColumns; ++column)
            list.SetColumnWidth(column, column < PaintColumns ? 60 : 0);
    }

    CWinApp App{_T("StockWatchBench")};
    std::unique_ptr<CGlobal> Global;
    CStockWatchFrame* Frame = nullptr;
    CStockWatchView* View = nullptr;
    std::vector<std::unique_ptr<CQuoteInfo>> Records;
    std::unordered_map<CString, int> Index;
    std::vector<CQuoteMsg> Quotes;
};

Watch& TheWatch()
{
    static Watch watch;
    return watch;
}

void WatchOnQuoteMsg(benchmark::State& state)
{
    Watch& w = TheWatch();
    if (w.View == nullptr) {
        state.SkipWithError("no stock watch window");
        return;
    }
    for (auto _ : state) {
        for (const CQuoteMsg& q : w.Quotes)
            w.View->OnQuoteMsg(q);
        // One repaint for the whole pass, inside the timed loop, so its cost is spread over 10,000
        // messages.
        w.View->RepaintDirtyRows();
    }
}

// One lookup, the texts a trade or a quote rewrites, one insert.
void HandQuoteBaseline(benchmark::State& state)
{
    Watch& w = TheWatch();
    if (w.View == nullptr) {
        state.SkipWithError("no stock watch window");
        return;
    }
    std::unordered_set<int> dirty;
    dirty.reserve(127);
    std::vector<CString> texts(Rows * 8);
    const int precision = 2;
    for (auto _ : state) {
        for (const CQuoteMsg& q : w.Quotes) {
            const auto found = w.Index.find(CString(q.Sym));
            if (found == w.Index.end())
                continue;
            const CQuoteInfo& r = *w.Records[static_cast<std::size_t>(found->second)];
            // Eight strings a row: row 3 owns texts 24 to 31.
            CString* t = &texts[static_cast<std::size_t>(found->second) * 8];
            if ((q.Valid1 & CQuoteMsg::LastValid) != 0) {
                t[0] = _T("+ ") + w.Global->FormatPriceEx(r.LastPrice, precision);
                t[1] = QuoteToString(r.Change, false, precision, 0, false, false);
                t[2].Format(_T("%.2lf"), r.PctChange);
                t[3] = QuoteToString(r.OpenChange, false, precision, 0, false, false);
                t[4].Format(_T("%.2lf"), r.OpenPctChange);
                t[5] = QuoteToString(r.RefChange, false, precision, 0, false, false);
                t[6].Format(_T("%.2lf"), r.RefPctChange);
                // High and low share the last string. It is assigned first and appended to
                // afterwards; appending alone would make it longer with every trade.
                t[7] = QuoteToString(r.HighChange, false, precision, 0, false, false);
                t[7] += QuoteToString(r.LowChange, false, precision, 0, false, false);
                t[7].AppendFormat(_T("%.2lf%.2lf"), r.HighPctChange, r.LowPctChange);
            }
            dirty.insert(found->second);
        }
        benchmark::DoNotOptimize(dirty.size());
        dirty.clear();
    }
}

// Times both sides within each iteration, the view's rows and then the hand-painted ones, so a
// machine that slows down during the run affects both. The two sums go to ReportTurns, which is
// why this benchmark has no partner in the table in main.
void PaintRows40(benchmark::State& state)
{
    Watch& w = TheWatch();
    if (w.View == nullptr) {
        state.SkipWithError("no stock watch window");
        return;
    }
    CListCtrl& list = w.View->GetListCtrl();
    CClientDC screen(&list);
    CDC memory;
    CBitmap bitmap;
    CRect row;
    list.GetItemRect(0, &row, LVIR_BOUNDS);
    // 20 columns of 60 and 70 spare pixels make 1,270. A row rectangle without height falls back
    // to 17, because a bitmap needs a positive height.
    const int width = PaintColumns * 60 + 70, height = row.Height() > 0 ? row.Height() : 17;
    memory.CreateCompatibleDC(&screen);
    bitmap.CreateCompatibleBitmap(&screen, width, height * PaintRows);
    // The previous bitmap is kept for the end: bitmap is declared after memory and so destroyed
    // first, and a GDI bitmap must not be deleted while selected into a DC.
    CBitmap* old = memory.SelectObject(&bitmap);
    CDC scratch;
    CBitmap scratchBitmap;
    scratch.CreateCompatibleDC(&screen);
    // One row high, as each hand-made row is composed here and then copied to its place in the
    // tall bitmap.
    scratchBitmap.CreateCompatibleBitmap(&screen, width, height);
    CBitmap* oldScratch = scratch.SelectObject(&scratchBitmap);
    // Without this each text would paint its own background over the row's fill.
    scratch.SetBkMode(TRANSPARENT);
    double measured = 0, baseline = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (int item = 0; item < PaintRows; ++item) {
            // Zeroed for each row, so DrawRow sees only the stage, the item and the DC set here,
            // and nothing left from the row before.
            NMLVCUSTOMDRAW draw{};
            draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
            draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(item);
            draw.nmcd.hdc = memory.GetSafeHdc();
            w.View->DrawRow(list, &draw);
        }
        measured += Seconds(start);
        start = Clock::now();
        for (int item = 0; item < PaintRows; ++item) {
            const CSwRow* r = w.View->RowAt(item);
            scratch.FillSolidRect(0, 0, width, height, RGB(24, 24, 24));
            for (int column = 0; column < PaintColumns; ++column) {
                const CString text = w.View->GetCellText(r, column);
                // Six pixels are left free on each side of a column: column 3 spans 180 to 240 and
                // its text 186 to 234.
                CRect cell(column * 60 + 6, 0, column * 60 + 54, height);
                scratch.SetTextColor(RGB(230, 230, 230));
                scratch.DrawText(text, &cell, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            }
            memory.BitBlt(0, item * height, width, height, &scratch, 0, 0, SRCCOPY);
        }
        baseline += Seconds(start);
    }
    scratch.SelectObject(oldScratch);
    memory.SelectObject(old);
    qel::bench::ReportTurns(state, measured, baseline, 2);
}
BENCHMARK(PaintRows40)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK(HandQuoteBaseline);
BENCHMARK(WatchOnQuoteMsg);

int main(int argc, char** argv)
{
    // The strings in a row are the function names BENCHMARK registers, so renaming a function
    // means changing its row too. The number is the target ratio.
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(OnQuoteMsg: 10,000 quote messages over a 250-row list, a trade every third; paint: 40 rows of 20 columns "
        "through DrawRow on a memory DC against the same fills, texts and blits by hand)", false,
        {{"OnQuoteMsg", "WatchOnQuoteMsg", "HandQuoteBaseline", 3}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
