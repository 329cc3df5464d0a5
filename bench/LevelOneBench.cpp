// The Level I window's per-quote work: every pushed quote of its symbol
// goes through CLevelOneFrame::OnQuote, in every Level I window of the
// symbol, and draws nothing. Baseline: a hand-written loop that shifts
// three ten-entry colour arrays and sets three counters for the same
// messages. The frame is made without its window, as the quotes find it
// between two refreshes.
#include "QuoteFill.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "Platform/Gui/WinApp.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Locale.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// One iteration goes through the whole stream, so a reported time is for 10,000 messages and not
// for one.
constexpr int Messages = 10000;

// Owns the one frame, its record and the messages that the benchmarks below share.
struct Window {
    Window()
    {
        // An already set platform is kept, and the variable must be in place before the toolkit
        // starts.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        qel::gui::EnsureToolkit();
        // Made before the frame and declared before it, so it also outlives the frame on
        // destruction.
        Global = std::make_unique<CGlobal>();
        Frame = std::make_unique<CLevelOneFrame>();
        Record.Sym = "AAPL";
        Record.QuoteSource = '*';
        Record.Change = 0.5;
        Record.BidTick = 'U';
        Record.AskTick = 'D';
        // The row holds the address of Record, so later changes to Record, such as those in Row's
        // constructor, are seen through the row as well.
        Frame->Row().Quote = &Record;
        Frame->Row().Hilite = 1;
        // The messages are made ahead, so the loops time only their handling.
        Quotes = RowQuoteStream("AAPL", Messages);
    }
    std::unique_ptr<CGlobal> Global;
    std::unique_ptr<CLevelOneFrame> Frame;
    CQuoteInfo Record;
    std::vector<CQuoteMsg> Quotes;
};

Window& TheWindow()
{
    static Window window;
    return window;
}

void LevelOneOnQuote(benchmark::State& state)
{
    Window& w = TheWindow();
    for (auto _ : state) {
        for (const CQuoteMsg& q : w.Quotes)
            w.Frame->OnQuote(&q);
        // Reading a result back from the row keeps the compiler from treating the loop's work as
        // unused.
        benchmark::DoNotOptimize(w.Frame->Row().Countdown(0));
    }
}

// The same with UpdatePrice and PriceAsNum on.
void LevelOneOnQuoteUpdatePrice(benchmark::State& state)
{
    Window& w = TheWindow();
    w.Frame->UpdatePrice = true;
    w.Frame->PriceAsNum = true;
    for (auto _ : state) {
        for (const CQuoteMsg& q : w.Quotes)
            w.Frame->OnQuote(&q);
        benchmark::DoNotOptimize(w.Frame->Row().Countdown(0));
    }
    w.Frame->UpdatePrice = false;
}

// Does the least work the same messages could need: for each part that a message carries, shift
// one array and set one counter.
void HandShiftBaseline(benchmark::State& state)
{
    Window& w = TheWindow();
    // The arrays live outside the loop, so each iteration goes on from the colours of the one
    // before.
    COLORREF trades[10] = {}, bids[10] = {}, asks[10] = {};
    int counters[3] = {};
    for (auto _ : state) {
        for (const CQuoteMsg& q : w.Quotes) {
            // A part counts as present if its flag is set or its size is not -1. With neither, its
            // array and counter stay as they are.
            if ((q.Valid1 & CQuoteMsg::LastValid) != 0 || q.LastSize != -1) {
                // Moves entries 0 to 8 to 1 to 9, which drops the oldest and frees slot 0. Source
                // and target overlap, so memcpy would not do.
                std::memmove(trades + 1, trades, 9 * sizeof(COLORREF));
                // A COLORREF keeps red in its lowest byte, so 0x0000FF is red and 0x008000 is
                // green. Every tick other than 'U' gets red.
                trades[0] = q.LastTick == 'U' ? 0x008000 : 0x0000FF;
                counters[0] = 3;
            }
            if ((q.Valid1 & CQuoteMsg::BidValid) != 0 || q.BidSize != -1) {
                std::memmove(bids + 1, bids, 9 * sizeof(COLORREF));
                bids[0] = 0x008000;
                counters[1] = 3;
            }
            if ((q.Valid1 & CQuoteMsg::AskValid) != 0 || q.AskSize != -1) {
                std::memmove(asks + 1, asks, 9 * sizeof(COLORREF));
                asks[0] = 0x0000FF;
                counters[2] = 3;
            }
        }
        benchmark::DoNotOptimize(trades);
        benchmark::DoNotOptimize(bids);
        benchmark::DoNotOptimize(asks);
        benchmark::DoNotOptimize(counters);
    }
}

// One paint of the quote bar's row: the 26 texts the list asks for and the
// custom-draw colours of every cell, the bar without its window.
struct Row {
    // Fills the shared window's record and row and holds no data itself. It must run before the
    // bar is asked for texts, which is why both row benchmarks call TheRow first.
    Row()
    {
        Window& w = TheWindow();
        CSwRow& row = w.Frame->Row();
        row.Symbol = _T("AAPL");
        row.QuotesPermitted = 1;
        row.BidAskPermitted = 1;
        CQuoteInfo& q = w.Record;
        q.LastPrice = 187.25;
        q.BidPrice = 187.24;
        q.AskPrice = 187.26;
        q.HighPrice = 188.1;
        q.LowPrice = 185.9;
        q.OpenPrice = 186.0;
        q.ClosePrice = 186.5;
        q.OpenChange = 1.25;
        q.Spread = 0.02;
        q.LastSize = 300;
        q.BidSize = 500;
        q.AskSize = 700;
        q.CumVolume = 1234567;
        q.UpdateTime = "15:59:59";
        // Two decimals, the same as the baseline passes to FormatDouble.
        w.Frame->Global().Settings.Precision = 2;
        w.Frame->HiliteType = 3;
        w.Frame->HiliteLast = true;
        w.Frame->HiliteHiLow = true;
        // The bar is given its frame by hand, since no window is created here.
        w.Frame->QuoteBar().SetFrame(w.Frame.get());
    }
    // Gives the number for a column, with 0 where the baseline has none; column 11, for example,
    // gives LastSize, 300. The column must lie between 0 and ColumnCount - 1, as it is not
    // checked. The table is built on each call, so its cost is part of the baseline.
    double Values(int column) const
    {
        const CQuoteInfo& q = TheWindow().Record;
        const double values[CL1QuoteDlgBar::ColumnCount] = {0, q.LastPrice, q.Change, q.BidPrice, q.AskPrice,
            double(q.BidSize), q.HighPrice, q.LowPrice, double(q.CumVolume), q.PctChange, q.OpenPrice,
            double(q.LastSize), 0, 0, 0, 0, q.ClosePrice, q.LastPrice, 0, q.Spread, q.OpenChange, q.OpenPctChange, 0, 0,
            double(q.BidSize), double(q.AskSize)};
        return values[column];
    }
};

Row& TheRow()
{
    static Row row;
    return row;
}

void QuoteBarRowPaint(benchmark::State& state)
{
    // Called only for its effect on the shared frame; the result is not needed.
    TheRow();
    CL1QuoteDlgBar& bar = TheWindow().Frame->QuoteBar();
    wchar_t text[260];
    COLORREF ink = 0;
    for (auto _ : state) {
        for (int column = 0; column < CL1QuoteDlgBar::ColumnCount; ++column) {
            bar.CellText(column, text, 260);
            const CL1QuoteDlgBar::CellColours c = bar.SubItemColours(column);
            // Folding both colours of every cell into one value makes each of them count, so no
            // colour lookup can be optimised away.
            ink ^= c.Text ^ c.Back;
        }
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(ink);
    }
}

void HandFormatBaseline(benchmark::State& state)
{
    const Row& row = TheRow();
    char text[64];
    for (auto _ : state) {
        // Formats one number for every column, including those that are 0, so the count of texts
        // equals the bar's.
        for (int column = 0; column < CL1QuoteDlgBar::ColumnCount; ++column) {
            FormatDouble(text, row.Values(column), 2, 'f');
            benchmark::DoNotOptimize(text);
        }
    }
}

} // namespace

// By default the library runs these in the order of registration, so the settings made by TheRow
// are on the shared frame before the OnQuote benchmarks start, unless a filter leaves the row
// benchmarks out.
BENCHMARK(HandFormatBaseline);
BENCHMARK(QuoteBarRowPaint);
BENCHMARK(HandShiftBaseline);
BENCHMARK(LevelOneOnQuote);
BENCHMARK(LevelOneOnQuoteUpdatePrice);

int main(int argc, char** argv)
{
    // The second and third strings of each entry are the names of the registered functions, so
    // renaming a benchmark means changing them here too. HandShiftBaseline serves two of the
    // entries.
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(OnQuote: 10,000 quote messages into one window's row; row paint: one paint of the quote bar's row)", false,
        {{"OnQuote", "LevelOneOnQuote", "HandShiftBaseline", 3},
         {"OnQuote, UpdatePrice and PriceAsNum", "LevelOneOnQuoteUpdatePrice", "HandShiftBaseline", 0},
         {"quote bar row paint (26 texts and colours)", "QuoteBarRowPaint", "HandFormatBaseline", 3}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
