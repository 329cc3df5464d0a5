// The options order entry window's level 1 bars, beside a hand-written
// baseline of the same work in the same run:
//   LevelOneBars  one refresh of both level 1 bars (the contract's and the
//                 underlying's: 22 texts with their colours, no repaint)
//                 from their quote records, against a loop formatting the
//                 same values with FormatPriceEx, FormatVolume and
//                 FormatFixed and choosing the same colours: target 2.
#include "SideBySide.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeView.h"
#include "Platform/Gui/WinApp.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int RefreshesPerTurn = 100;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every value follows from i and base alone, so running the same range of i again gives the second
// side exactly the quotes the first one had. With i = 9 and base 6.0: last 6.02, bid 5.97, ask
// 6.07, sizes 100 by 300, change +0.02 and a last tick of 'U'.
void Quote(CQuoteInfo& quote, int i, double base)
{
    quote.LastPrice = base + 0.01 * (i % 7);
    quote.BidPrice = quote.LastPrice - 0.05;
    quote.AskPrice = quote.LastPrice + 0.05;
    quote.BidSize = 100 + 100 * (i % 3);
    quote.AskSize = 200 + 100 * (i % 2);
    quote.HighPrice = base + 1;
    quote.LowPrice = base - 1;
    quote.OpenPrice = base;
    quote.CumVolume = 100000 + i;
    // Runs from -0.02 to +0.02 and is zero at one i in five, so the rising, falling and unchanged
    // colours all come up.
    quote.Change = 0.01 * ((i % 5) - 2);
    quote.PctChange = quote.Change / base * 100;
    quote.LastTick = (i & 1) != 0 ? 'U' : 'D';
    quote.BidTick = 'U';
    quote.AskTick = 'D';
}

// The baseline's field: text and colours.
struct PlainField {
    CString Text;
    COLORREF Back = 0, Fore = 0;
};

COLORREF TickBack(char tick)
{
    return tick == 'U' ? RGB(0, 128, 0) : tick == 'D' ? RGB(128, 0, 0) : 0x2D2D2D;
}

// sizes holds this bar's bid and ask size from the call before and is both read and rewritten, so
// each bar needs a pair of its own. Bid sizes of 100, 200, 300 and 100 after a starting 0 colour
// green, green, green and red.
void PlainBar(const CGlobal& global, const CQuoteInfo& q, std::array<PlainField, 11>& f, int (&sizes)[2], int decimals)
{
    f[0].Text = q.LastPrice < 0 ? CString() : global.FormatPriceEx(q.LastPrice, decimals);
    f[0].Back = TickBack(q.LastTick);
    // '?' is neither of the ticks TickBack knows, so an unchanged price gets the neutral grey.
    const char direction = q.Change > 0 ? 'U' : q.Change < 0 ? 'D' : '?';
    f[1].Text = global.FormatFixed(q.Change, decimals);
    f[1].Back = TickBack(direction);
    f[2].Text = global.FormatFixed(q.PctChange, 2) + L"%";
    f[2].Back = TickBack(direction);
    f[3].Text = direction == 'U' ? CString(L"\u25B2") : CString(L"\u25BC");
    f[4].Text = global.FormatPriceEx(q.HighPrice, decimals);
    f[5].Text = global.FormatPriceEx(q.LowPrice, decimals);
    f[6].Text = global.FormatVolume(static_cast<UINT>(q.CumVolume));
    f[7].Text = global.FormatPriceEx(q.BidPrice, decimals);
    f[7].Back = TickBack(q.BidTick);
    f[8].Text = global.FormatPriceEx(q.AskPrice, decimals);
    f[8].Back = TickBack(q.AskTick);
    f[9].Text.Format(L"%d", q.BidSize);
    f[9].Back = q.BidSize > sizes[0] ? RGB(0, 128, 0) : q.BidSize < sizes[0] ? RGB(128, 0, 0) : 0x2D2D2D;
    f[10].Text.Format(L"%d", q.AskSize);
    f[10].Back = q.AskSize > sizes[1] ? RGB(0, 128, 0) : q.AskSize < sizes[1] ? RGB(128, 0, 0) : 0x2D2D2D;
    // Kept only after f[9] and f[10] have their colours; stored earlier, each size would be
    // compared with itself and come out neutral.
    sizes[0] = q.BidSize;
    sizes[1] = q.AskSize;
}

void LevelOneBars(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qel::gui::EnsureToolkit();
    auto global = std::make_unique<CGlobal>();
    auto view = std::make_unique<COptionsOeView>();
    CQuoteInfo contract, underlying;
    view->m_ContractRow.Quote = &contract;
    view->m_UnderlyingRow.Quote = &underlying;
    view->Settings.LevelOneHilite.fill(true);
    for (CSwRow* row : {&view->m_ContractRow, &view->m_UnderlyingRow}) {
        row->QuotesPermitted = 1;
        row->BidAskPermitted = 1;
    }
    std::array<PlainField, 11> plain[2];
    int sizes[2][2] = {};
    double measured = 0, baseline = 0;
    int i = 0;
    for (auto _ : state) {
        // The baseline replays the turn's indices: the first turn runs i over 0 to 99 on the view,
        // goes back to 0 and runs 0 to 99 again by hand, so the next turn starts at 100 for both.
        const int first = i;
        auto start = Clock::now();
        for (int n = 0; n < RefreshesPerTurn; ++n, ++i) {
            Quote(contract, i, 6.0);
            Quote(underlying, i, 470.0);
            view->RefreshLevelOneBars();
        }
        measured += Seconds(start);
        i = first;
        start = Clock::now();
        for (int n = 0; n < RefreshesPerTurn; ++n, ++i) {
            Quote(contract, i, 6.0);
            Quote(underlying, i, 470.0);
            PlainBar(*global, contract, plain[0], sizes[0], 2);
            PlainBar(*global, underlying, plain[1], sizes[1], 2);
        }
        baseline += Seconds(start);
        benchmark::DoNotOptimize(plain[0][0].Text.GetLength());
    }
    qel::bench::ReportTurns(state, measured, baseline, 2.0);
    // A view that left the field blank would look fast for having done nothing, so such a run is
    // marked as an error.
    if (view->Field(1039).Text.IsEmpty())
        state.SkipWithError("the contract's last price was not written");
    // The two records are declared after the view and so destroyed before it. The rows let go of
    // them here, or the view would be destroyed holding dangling pointers.
    view->m_ContractRow.Quote = nullptr;
    view->m_UnderlyingRow.Quote = nullptr;
}
BENCHMARK(LevelOneBars)->Unit(benchmark::kMicrosecond);

} // namespace
