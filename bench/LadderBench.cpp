// The futures ladder's hot paths, each beside a hand-written baseline of
// the same work in the same run:
//   DepthUpdates  20-level depth messages through OnQuoteUpdate, with one
//                 RebuildLevelRows per 100 messages, against a plain map of
//                 the same levels with the same totals and rows: target 3.
//   PaintLadder   a 60-row ladder drawn offscreen through its cells, against
//                 a loop of the same fills and texts on the same DC: target 2.
#include "GridCanvas.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/trading/ladder/DomeFrame.h"
#include "FrontEnd/Manager/trading/ladder/DomeView.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinApp.h"

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
// Level indexes run from 0 to 19 on each side, and Fill spends 20 messages on one side before it
// turns to the other.
constexpr int Levels = 20;
// One hundred messages are five runs of 20 that alternate between the sides, so one turn touches
// each level index five times.
constexpr int MessagesPerRebuild = 100;
constexpr int LadderRows = 60;

// The clock is steady, so a change of the system time during a run can't distort the elapsed time.
double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Report(benchmark::State& state, double measured, double baseline, double target)
{
    qel::bench::ReportTurns(state, measured, baseline, target);
}

// Holds one open ladder on fixed futures data, ready for both benchmarks. If the ladder can't be
// opened, View stays null, and a benchmark must test it before any use.
struct Window {
    Window()
    {
        // The last argument 0 keeps a platform that is already set in the environment. This has to
        // come before EnsureToolkit, because Qt reads the variable when its application object is
        // made.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // mkdtemp writes the final name over the six X characters, so this must be a writable
        // array and not a pointer to a literal. If it fails, the working folder is left as it was.
        char folder[] = "/tmp/qel-ladderbench-XXXXXX";
        if (::mkdtemp(folder) != nullptr)
            qel::SetWorkingFolder(qel::FromNativePath(folder));
        qel::gui::EnsureToolkit();
        InitCommonControls(); // the form's spin controls
        Global = std::make_unique<CGlobal>();
        Global->PriceLadderMode = true;
        Global->StationCfg.Features |= 0x1000; // the futures right
        InstallDomeWindow();
        RegisterStandInTemplates(App, *Global);
        Global->OpenDome(CString(), CString(), CString(), 0);
        // The frame is looked up at the tail of the list after OpenDome. An empty list or a frame
        // of another type gives null, which the next test catches.
        Frame = dynamic_cast<CDomeFrame*>(Global->Frames.IsEmpty() ? nullptr : Global->Frames.GetTail());
        if (Frame == nullptr || Frame->m_View == nullptr)
            return;
        View = Frame->m_View;
        Frame->ShowWindow(SW_SHOWNOACTIVATE);
        // The symbol is the one that Fill writes into each message and that the quote below
        // carries.
        Frame->m_Symbol = Frame->m_SubscribedSymbol = _T("ESH4");
        View->m_SymbolCombo.SetWindowText(Frame->m_Symbol);
        // Step and decimals fit Fill's quarter-point prices and the two decimals PlainLevels uses
        // for its price keys, so both sides of the comparison speak of the same prices.
        View->m_PriceStep = 0.25;
        View->m_PriceDecimals = 2;
        Quote.Sym = "ESH4";
        Quote.LastPrice = 4742.25;
        Quote.LastSize = 3;
        Quote.LastTick = 'U';
        // The view gets the address of a member, so Quote has to stay in place while the view uses
        // it.
        View->m_Quote = &Quote;
        View->m_HasL1Access = View->m_HasL2Access = true;
        // A grid of 60 rows' height: the ladder centres 60 price rows.
        const int height = View->m_LadderGrid.GetDefCellHeight();
        CRect rect;
        View->m_LadderGrid.GetWindowRect(&rect);
        // MoveWindow takes coordinates of the parent's client area, while GetWindowRect gives
        // screen coordinates. Without this conversion the grid would land at the wrong place.
        View->ScreenToClient(&rect);
        View->m_LadderGrid.MoveWindow(rect.left, rect.top, rect.Width(), height * LadderRows + height / 2);
        // Comes after the quote, the price step and the new grid height are set, since the ladder
        // is laid out from them. The pending events are then handled here and not inside a timed
        // loop.
        View->RebuildLadder();
        qel::gui::PumpPending();
    }
    // The i-th depth message: one level of one side, moving a tick now and
    // then.
    static void Fill(CQuoteMsg& msg, int i)
    {
        const int index = i % Levels;
        // The shift grows by one tick every 400 messages and starts again after 1600: message 0
        // has 0, message 400 has 0.25, message 1200 has 0.75 and message 1600 has 0 again.
        const double shift = ((i / 400) % 4) * 0.25;
        msg.Sym = "ESH4";
        msg.Level = 2;
        msg.ExchangeId = 127;
        msg.Int4 = index;
        // Both prices are always filled in, but only one side is flagged valid. Message 25 has
        // index 5 and 25 / 20 = 1, so it is an ask at 4742.5 + 1.25 = 4743.75.
        msg.Valid1 = (i / Levels) % 2 == 0 ? CQuoteMsg::BidValid : CQuoteMsg::AskValid;
        msg.BidPrice = 4742.0 - index * 0.25 + shift;
        msg.AskPrice = 4742.5 + index * 0.25 + shift;
        // Sizes stay between 1 and 50; message 25 gets 1 + 175 % 50 = 26.
        msg.BidSize = msg.AskSize = 1 + (i * 7) % 50;
    }
    // Declared first, so it exists before the constructor's body hands it to
    // RegisterStandInTemplates, and it is destroyed after the other members.
    CWinApp App{_T("LadderBench")};
    std::unique_ptr<CGlobal> Global;
    CQuoteInfo Quote;
    CDomeFrame* Frame = nullptr;
    CDomeView* View = nullptr;
};

// The window is built on the first call and then shared, so levels that one benchmark feeds into
// the view are still there when the next one starts.
Window& TheWindow()
{
    static Window window;
    return window;
}

// The same levels in plain maps: set or erased by index, then totals and
// the row of each level's price.
struct PlainLevels {
    // Keyed by level index, not by price, so walking a map goes from level 0 outwards, which is
    // the order the running totals need.
    std::map<int, CDomeInfo> bids, asks;
    // From ladder row to level index; Lay fills these afresh.
    std::map<int, int> bidRows, askRows;
    void Take(const CQuoteMsg& msg)
    {
        // A side whose flag is missing loses its level at this index. A message flagged only for
        // the bid therefore sets bids[index] and erases asks[index].
        const auto set = [&](std::map<int, CDomeInfo>& side, bool present, double price, int size) {
            if (present)
                side[msg.Int4] = CDomeInfo{DomePriceKey(price, 2), size, 0};
            else
                side.erase(msg.Int4);
        };
        set(bids, (msg.Valid1 & CQuoteMsg::BidValid) != 0, msg.BidPrice, msg.BidSize);
        set(asks, (msg.Valid1 & CQuoteMsg::AskValid) != 0, msg.AskPrice, msg.AskSize);
    }
    // Gives each level the sum of the sizes up to and including its own, then notes its row. Sizes
    // 5, 3 and 8 get the totals 5, 8 and 16.
    void Lay(const std::map<DomePrice, int>& rowByPrice)
    {
        // The pairs hold pointers, so the copies made by the loop still change the members
        // themselves.
        for (auto [side, rows] : {std::pair{&bids, &bidRows}, std::pair{&asks, &askRows}}) {
            // Levels may have moved or gone since the last call, and their old rows must not
            // remain.
            rows->clear();
            int total = 0;
            for (auto& [index, level] : *side) {
                total += level.m_Qty;
                level.m_CumQty = total;
                const auto row = rowByPrice.find(level.m_Price);
                // A level whose price has no row still counts in the totals. If two levels share a
                // price, the higher index keeps the row.
                if (row != rowByPrice.end())
                    (*rows)[row->second] = index;
            }
        }
    }
};

void DepthUpdates(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr) {
        state.SkipWithError("no ladder window");
        return;
    }
    CQuoteMsg msg;
    PlainLevels plain;
    // Copied before the timing starts, so the baseline lays its levels on the rows the ladder had
    // at that moment.
    const std::map<DomePrice, int> rows = w.View->m_RowByPrice;
    double measured = 0, baseline = 0;
    int i = 0;
    for (auto _ : state) {
        // Remembers where the turn began, so the baseline can replay the same messages. A turn
        // from 200 feeds 200 to 299 to the view, goes back to 200 for the plain maps, and leaves
        // 300 for the next turn. Fill is timed on both sides.
        const int first = i;
        auto start = Clock::now();
        for (int n = 0; n < MessagesPerRebuild; ++n) {
            Window::Fill(msg, i++);
            w.View->OnQuoteUpdate(msg);
        }
        w.View->RebuildLevelRows();
        measured += Seconds(start);
        i = first;
        start = Clock::now();
        for (int n = 0; n < MessagesPerRebuild; ++n) {
            Window::Fill(msg, i++);
            plain.Take(msg);
        }
        plain.Lay(rows);
        baseline += Seconds(start);
        benchmark::DoNotOptimize(plain.bidRows.size());
    }
    Report(state, measured, baseline, 3.0);
}
BENCHMARK(DepthUpdates)->Unit(benchmark::kMicrosecond);

void PaintLadder(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr) {
        state.SkipWithError("no ladder window");
        return;
    }
    CDomeView& view = *w.View;
    CGridCtrl& grid = view.m_LadderGrid;
    // Depth on the rows, as after a refresh tick.
    CQuoteMsg msg;
    // Forty messages cover each of the 20 indexes once as a bid and once as an ask, all with a
    // shift of 0.
    for (int i = 0; i < 2 * Levels; ++i) {
        Window::Fill(msg, i);
        view.OnQuoteUpdate(msg);
    }
    view.RebuildLevelRows();
    qel::bench::CGridCanvas canvas(grid);
    const int top = grid.GetTopleftNonFixedCell().row;
    // Near the end of the grid there may be fewer rows than 60; the baseline must not ask for rows
    // beyond the last.
    const int rows = std::min(LadderRows, grid.GetRowCount() - top);
    const int cols = grid.GetColumnCount();
    double measured = 0, baseline = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        grid.OnDraw(&canvas.memory);
        measured += Seconds(start);
        // The same fills and texts: each visible cell's back, then its text.
        start = Clock::now();
        // Row 0 is the header, so the body starts below it.
        int y = grid.GetRowHeight(0);
        for (int r = 0; r < rows; ++r) {
            const int row = top + r;
            const int height = grid.GetRowHeight(row);
            int x = 0;
            const DomePrice key = view.RowPrice(row);
            const CDomeInfo* bid = view.BidLevelOfRow(row);
            const CDomeInfo* ask = view.AskLevelOfRow(row);
            for (int col = 0; col < cols; ++col) {
                const int width = grid.GetColumnWidth(col);
                const CRect rect(x, y, x + width, y + height);
                const int kind = view.LadderColumnKind(col);
                // A bid or ask column on a row without such a level falls through the tests and
                // keeps an empty text and the plain background, but it is still filled and drawn.
                CString text;
                COLORREF back = view.m_SkinGridBack1;
                if (kind == CDomeView::KindPrice) {
                    text = w.Global->FormatFixed(DomeKeyPrice(key, 2), 2);
                    back = view.m_SkinGridLastBack;
                } else if ((kind == CDomeView::KindBid || kind == CDomeView::KindBidTot) && bid != nullptr) {
                    text.Format(_T("%d"), kind == CDomeView::KindBid ? bid->m_Qty : bid->m_CumQty);
                    back = view.m_SkinGridBidBack;
                } else if ((kind == CDomeView::KindAsk || kind == CDomeView::KindAskTot) && ask != nullptr) {
                    text.Format(_T("%d"), kind == CDomeView::KindAsk ? ask->m_Qty : ask->m_CumQty);
                    back = view.m_SkinGridAskBack;
                }
                // The fill has to come before the text, which is drawn with a transparent
                // background and would otherwise be covered.
                canvas.memory.FillSolidRect(&rect, back);
                canvas.memory.SetTextColor(view.m_SkinGridText);
                canvas.memory.SetBkMode(TRANSPARENT);
                // Without DT_CALCRECT the call only reads the rectangle, so casting the const away
                // changes nothing.
                canvas.memory.DrawText(text, const_cast<CRect*>(&rect), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
                x += width;
            }
            y += height;
        }
        baseline += Seconds(start);
    }
    Report(state, measured, baseline, 2.0);
}
BENCHMARK(PaintLadder)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The list of pairs is empty because both benchmarks time their own baseline in the same loop
    // and report it through ReportTurns.
    const qel::bench::SideBySideTable table{"measured ns", "baseline ns",
        "(depth: 100 messages of 20 levels and one rebuild of the rows; paint: a 60-row ladder on a memory DC)",
        false, {}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
