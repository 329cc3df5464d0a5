// The spread pane's per-quote work: a pushed quote of a leg finds the
// spreads holding the symbol through the leg symbol map and marks them for
// the next refresh; a leg quote reply finds its legs by symbol key. Baselines:
// a hand-written lookup-and-mark loop over the same quotes, and 100 plain
// hash lookups.
#include "SideBySide.h"

#include "FrontEnd/Manager/market/optionchain/LegSymbolMap.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// 5,000 spreads of four legs make 20,000 leg entries over 2,500 symbols. The step of 3 in the
// constructor shares no factor with 2,500, so each symbol ends up in exactly eight spreads.
constexpr int Spreads = 5000;
constexpr int LegsPerSpread = 4;
constexpr int Options = 2500;
constexpr int Quotes = 10000;
constexpr int ReplyItems = 100;

// Even numbers give calls and odd ones puts, two to a strike: 0 and 1 both have strike 300, and 37
// gives SPY270115P318.O. Different numbers therefore never share a symbol.
CString OptionSymbol(int i)
{
    CString symbol;
    symbol.Format(_T("SPY270115%c%d.O"), (i % 2) != 0 ? _T('P') : _T('C'), 300 + i / 2);
    return symbol;
}

struct Pane {
    Pane()
    {
        std::vector<std::pair<CString, int>> legs;
        for (int s = 0; s < Spreads; ++s)
            for (int k = 0; k < LegsPerSpread; ++k) {
                // Spread 1, leg 2 takes option 3 + 34 = 37. The id 2 * s + 1 is odd and unique to
                // the spread, from 1 to 9999, and both maps get the same pairs.
                const CString symbol = OptionSymbol((s * 3 + k * 17) % Options);
                legs.emplace_back(symbol, 2 * s + 1);
                Hand[symbol].push_back(2 * s + 1);
            }
        Map.Rebuild(legs);
        // The range runs 100 past the held options, so about 4% of the quotes miss: i = 358 gives
        // option 2506, which no spread holds.
        for (int i = 0; i < Quotes; ++i)
            Pushed.push_back(OptionSymbol(i * 7 % (Options + 100)));
        for (int i = 0; i < ReplyItems; ++i)
            Reply.push_back(OptionSymbol(i * 13 % Options));
    }
    CLegSymbolMap Map;
    std::unordered_map<CString, std::vector<int>> Hand;
    std::vector<CString> Pushed;
    std::vector<CString> Reply;
};

// Built on the first call, which each benchmark makes before its loop, so the setup is never
// timed.
Pane& ThePane()
{
    static Pane pane;
    return pane;
}

void PaneOnQuoteUpdate(benchmark::State& state)
{
    Pane& p = ThePane();
    for (auto _ : state) {
        for (const CString& symbol : p.Pushed)
            p.Map.OnQuoteUpdate(symbol);
        benchmark::DoNotOptimize(p.Map.MarkedSpreads().size());
        // Marks must go after each pass, or the next one would start with spreads already marked.
        p.Map.ClearMarks();
    }
}

void HandMarkBaseline(benchmark::State& state)
{
    Pane& p = ThePane();
    std::unordered_set<int> marked;
    marked.reserve(CLegSymbolMap::HashSize);
    for (auto _ : state) {
        for (const CString& symbol : p.Pushed) {
            // find rather than operator[], which would add an empty entry for each missed symbol.
            const auto found = p.Hand.find(symbol);
            if (found != p.Hand.end())
                marked.insert(found->second.begin(), found->second.end());
        }
        benchmark::DoNotOptimize(marked.size());
        marked.clear();
    }
}

void PaneLegReply(benchmark::State& state)
{
    Pane& p = ThePane();
    for (auto _ : state) {
        std::size_t legs = 0;
        for (const CString& key : p.Reply)
            if (const std::vector<int>* rows = p.Map.Find(key))
                legs += rows->size();
        benchmark::DoNotOptimize(legs);
    }
}

void HandReplyBaseline(benchmark::State& state)
{
    Pane& p = ThePane();
    for (auto _ : state) {
        std::size_t found = 0;
        for (const CString& key : p.Reply)
            found += p.Hand.count(key);
        benchmark::DoNotOptimize(found);
    }
}

} // namespace

BENCHMARK(HandMarkBaseline);
BENCHMARK(PaneOnQuoteUpdate);
BENCHMARK(HandReplyBaseline);
BENCHMARK(PaneLegReply);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(OnQuoteUpdate: 10,000 pushed quotes over 5,000 spreads of four legs; leg reply: 100 items)", false,
        {{"OnQuoteUpdate", "PaneOnQuoteUpdate", "HandMarkBaseline", 2},
         {"leg reply", "PaneLegReply", "HandReplyBaseline", 3}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
