// The chart series' hot paths against baselines from the same run:
// - a live trade inside the newest bars of three cached series, against
//   three look-ups of its key; a trade for a symbol with nothing cached,
//   against the same look-ups;
// - a 5-minute series built from 5,000 1-minute bars, against one time
//   conversion per bar.
#include "SideBySide.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using Kind = CChartSeriesCache::Kind;

// Makes the one CGlobal that the benchmarks here share, on first use and after the toolkit is up.
// It is held by pointer and never deleted, so its destructor does not run at exit. What one
// benchmark does to the cache is still there for the next.
CGlobal& Global()
{
    static CGlobal* global = [] {
        qel::gui::EnsureToolkit();
        return new CGlobal;
    }();
    return *global;
}

// "%Y%m%d%H%M%S" of a local time.
std::string Stamp(std::time_t t)
{
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return text;
}

// A series with one open bar that runs to the end of today.
std::unique_ptr<CChartRplyMsg> OpenSeries(int granularity, int interval)
{
    auto series = std::make_unique<CChartRplyMsg>();
    series->Granularity = granularity;
    series->Interval = interval;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Clearing hour, minute and second makes mktime return the start of the local day.
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    const std::time_t midnight = std::mktime(&local);
    auto* bar = new CChartItem;
    bar->DateTime = Stamp(midnight).c_str();
    // This stamp is 48 hours after midnight, well past the end of today, so a trade of today falls
    // before it.
    bar->ExtraText = Stamp(midnight + 2 * 86400).c_str();
    bar->OpenPrice = bar->HighPrice = bar->LowPrice = bar->ClosePrice = 10;
    series->AddChartItem(bar);
    return series;
}

// The price of 10.5 lies above the 10 that OpenSeries gives its bars.
CQuoteMsg Trade(const char* sym)
{
    CQuoteMsg quote;
    quote.Sym = sym;
    quote.Valid1 = CQuoteMsg::LastValid;
    quote.TradeFlags = 0x02;
    quote.LastPrice = 10.5;
    // One share a trade: millions of iterations stay within the bar's volume.
    quote.LastSize = 1;
    // A time of day just passed, so the trade is today's.
    const std::time_t now = std::time(nullptr) - 60;
    std::tm local{};
    localtime_r(&now, &local);
    // Six digits and the terminator need 7 bytes.
    char clock[8];
    std::strftime(clock, sizeof clock, "%H%M%S", &local);
    quote.UpdateTime = clock;
    return quote;
}

void Cached()
{
    // The library may call a benchmark function several times with growing iteration counts, so
    // the flag keeps the 1,500 series from being stored anew.
    static bool done = false;
    if (done)
        return;
    done = true;
    CChartSeriesCache& cache = Global().Cache.ChartSeries;
    for (int i = 0; i < 500; ++i) {
        const std::string key = "S" + std::to_string(i);
        // Store takes over the series. Granularity and interval have to go with the kind on the
        // same line: 3 with 1, 3 with 15, 5 with 1.
        cache.Store(Kind::Minute, key, OpenSeries(3, 1), 0);
        cache.Store(Kind::QuarterHour, key, OpenSeries(3, 15), 0);
        cache.Store(Kind::Daily, key, OpenSeries(5, 1), 0);
    }
}

void Trades(benchmark::State& state, const char* sym)
{
    Cached();
    // Built once, ahead of the loop, so the iterations apply the same trade over and over and its
    // formatting is not timed.
    const CQuoteMsg quote = Trade(sym);
    CAppServices& services = Global().Services;
    for (auto _ : state)
        services.UpdateChartSeriesFromQuote(&quote);
}

// S250 is among the keys S0 to S499 that Cached stores.
void TradeInsideNewestBars(benchmark::State& state) { Trades(state, "S250"); }
// Cached stores nothing under this name, so the trade finds no series to change.
void TradeNothingCached(benchmark::State& state) { Trades(state, "NONE@*"); }

void ThreeLookups(benchmark::State& state, const char* sym)
{
    Cached();
    CChartSeriesCache& cache = Global().Cache.ChartSeries;
    // Has to outlive the loop body's use of key, because a string_view does not own its
    // characters.
    const CStringA text(sym);
    for (auto _ : state) {
        const std::string_view key = CChartSeriesCache::KeyOf(text.GetString());
        benchmark::DoNotOptimize(cache.Find(Kind::Minute, key));
        benchmark::DoNotOptimize(cache.Find(Kind::QuarterHour, key));
        benchmark::DoNotOptimize(cache.Find(Kind::Daily, key));
    }
}

void ThreeLookupsCached(benchmark::State& state) { ThreeLookups(state, "S250"); }
void ThreeLookupsMissing(benchmark::State& state) { ThreeLookups(state, "NONE@*"); }

std::vector<std::string> MinuteBars()
{
    std::vector<std::string> times;
    const std::time_t start = std::time(nullptr) - 5000 * 60;
    // Rounded down to a whole minute, oldest first. A run at 12:00:37 ends with the bar of 11:59.
    for (int i = 0; i < 5000; ++i)
        times.push_back(Stamp(start - start % 60 + i * 60));
    return times;
}

void FiveMinutesFromMinuteBars(benchmark::State& state)
{
    const std::vector<std::string> times = MinuteBars();
    std::vector<std::unique_ptr<CChartItem>> bars;
    for (const std::string& t : times) {
        bars.push_back(std::make_unique<CChartItem>());
        bars.back()->DateTime = t.c_str();
    }
    for (auto _ : state) {
        // A new series per iteration, so the merging starts from nothing each time. The bars are
        // passed as raw pointers and stay owned by the vector, which lets them serve again.
        CChartRplyMsg derived;
        derived.Granularity = 3;
        derived.Interval = 5;
        for (const auto& bar : bars)
            CAppServices::MergeMinuteBar(&derived, bar.get());
        benchmark::DoNotOptimize(derived.GetChartItemCount());
    }
}

void OneConversionPerBar(benchmark::State& state)
{
    const std::vector<std::string> times = MinuteBars();
    for (auto _ : state) {
        // The sum gives the conversions a use, so they cannot be optimised away.
        __time64_t sum = 0;
        for (const std::string& t : times)
            sum += DateTimeStringToTime(t.c_str());
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

BENCHMARK(TradeInsideNewestBars);
BENCHMARK(ThreeLookupsCached);
BENCHMARK(TradeNothingCached);
BENCHMARK(ThreeLookupsMissing);
BENCHMARK(FiveMinutesFromMinuteBars);
BENCHMARK(OneConversionPerBar);

int main(int argc, char** argv)
{
    // The second and third strings of a row repeat the names of functions registered above, the
    // measured one first and its baseline next. A function that is renamed has to be renamed here
    // too.
    const qel::bench::SideBySideTable table{"measured ns", "baseline ns",
        "(live trades against three look-ups of their key; 5-minute bars against one time conversion per bar)",
        false,
        {{"trade inside three cached series", "TradeInsideNewestBars", "ThreeLookupsCached", 10},
         {"trade with nothing cached", "TradeNothingCached", "ThreeLookupsMissing", 2},
         {"5-minute series of 5,000 bars", "FiveMinutesFromMinuteBars", "OneConversionPerBar", 3}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
