// The algo order window's per-quote work: every pushed quote (type 13) of
// its symbol goes through CAlgoFrame::OnUpdateMsg, which shifts the quote
// row's tick histories, restarts its highlight countdowns and marks the
// quote bar; nothing draws until the window's tick. Baseline: a hand-written
// loop of the same shifts and countdowns on a CSwRow for the same messages.
// The frame is made without its window, as the quotes find it between two
// ticks.
#include "QuoteFill.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoFrame.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int Messages = 10000;

struct Window {
    Window()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        qel::gui::EnsureToolkit();
        Global = std::make_unique<CGlobal>();
        Frame = std::make_unique<CAlgoFrame>();
        Frame->FiniteHilite = true;
        Frame->HiliteDuration = 3;
        Record.Sym = "AAPL";
        Record.QuoteSource = '*';
        Record.Change = 0.5;
        Record.OpenChange = -0.25;
        Record.BidTick = 'U';
        Record.AskTick = 'D';
        CSwRow& row = Frame->QuoteRow();
        row.Symbol = L"AAPL";
        row.Quote = &Record;
        row.Hilite = 1;
        Quotes = RowQuoteStream("AAPL", Messages);
    }
    std::unique_ptr<CGlobal> Global;
    std::unique_ptr<CAlgoFrame> Frame;
    CQuoteInfo Record;
    std::vector<CQuoteMsg> Quotes;
};

Window& TheWindow()
{
    static Window window;
    return window;
}

void AlgoOnUpdateMsg(benchmark::State& state)
{
    Window& w = TheWindow();
    for (auto _ : state) {
        for (CQuoteMsg& q : w.Quotes)
            w.Frame->OnUpdateMsg(&q, 0);
        benchmark::DoNotOptimize(w.Frame->QuoteRow().Countdown(0));
    }
}

void HandRowBaseline(benchmark::State& state)
{
    Window& w = TheWindow();
    CSwRow row;
    row.Quote = &w.Record;
    bool dirty = false;
    const auto push = [](COLORREF (&trend)[CSwRow::TrendCount], COLORREF colour) {
        std::memmove(trend + 1, trend, (CSwRow::TrendCount - 1) * sizeof(COLORREF));
        trend[0] = colour;
    };
    for (auto _ : state) {
        for (const CQuoteMsg& q : w.Quotes) {
            if (q.Sym != w.Record.Sym || q.QuoteSource != w.Record.QuoteSource)
                continue;
            const bool trade = (q.Valid1 & CQuoteMsg::LastValid) != 0;
            if (trade || q.LastSize != -1) {
                push(row.LastTrend, q.LastTick == 'U' ? 0x008000 : 0x0000FF);
                row.LastHilite = 3;
                if (trade)
                    row.DirChg = w.Record.Change > 0 ? 'U' : 'D';
            }
            if ((q.Valid1 & CQuoteMsg::BidValid) != 0 || q.BidSize != -1) {
                push(row.BidTrend, 0x008000);
                row.BidHilite = 3;
            }
            if ((q.Valid1 & CQuoteMsg::AskValid) != 0 || q.AskSize != -1) {
                push(row.AskTrend, 0x0000FF);
                row.AskHilite = 3;
            }
            if (trade)
                row.DirOpnChg = w.Record.OpenChange > 0 ? 'U' : 'D';
            dirty = true;
        }
        benchmark::DoNotOptimize(row);
        benchmark::DoNotOptimize(dirty);
    }
}

} // namespace

BENCHMARK(HandRowBaseline);
BENCHMARK(AlgoOnUpdateMsg);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(10,000 type-13 quotes into the algo window's quote row)", false,
        {{"algo window OnUpdateMsg", "AlgoOnUpdateMsg", "HandRowBaseline", 2}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
