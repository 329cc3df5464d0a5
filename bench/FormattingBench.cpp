// The number formatting of the windows against the platform's FormatDouble
// of the same value, in the same run: a price, a grouped amount, a volume
// and an abbreviated count. The program ends with a table of each against
// its baseline; each should stay within 3 times it (every cell of every
// window is formatted at each refresh).
#include "SideBySide.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "Platform/Core/Locale.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

CGlobal& Global()
{
    static CGlobal global;
    global.DecimalSeparator = _T(",");
    global.ThousandsSeparator = _T(".");
    return global;
}

// Values that move each iteration, so that nothing is formatted once.
double Value(std::size_t i, double base)
{
    return base + static_cast<double>(i % 997) * 0.01;
}

void FormatPrice(benchmark::State& state)
{
    CGlobal& g = Global();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(g.FormatPrice(Value(i++, 123.45)));
}

void FormatPriceBaseline(benchmark::State& state)
{
    char text[64];
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatDouble(text, Value(i++, 123.45), 2, 'f'));
}

void FormatAmount(benchmark::State& state)
{
    CGlobal& g = Global();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(g.FormatAmount(Value(i++, 1234567.5), 0, 2, true));
}

void FormatAmountBaseline(benchmark::State& state)
{
    char text[64];
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatDouble(text, Value(i++, 1234567.5), 2, 'f'));
}

void FormatVolume(benchmark::State& state)
{
    CGlobal& g = Global();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(g.FormatVolume(static_cast<UINT>(987654 + i++ % 997)));
}

void FormatVolumeBaseline(benchmark::State& state)
{
    char text[64];
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatDouble(text, static_cast<double>(987654 + i++ % 997), 0, 'f'));
}

void FormatAbbrevNumber(benchmark::State& state)
{
    CGlobal& g = Global();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(g.FormatAbbrevNumber(Value(i++, 2500000.0)));
}

void FormatAbbrevNumberBaseline(benchmark::State& state)
{
    char text[64];
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatDouble(text, Value(i++, 2500000.0) / 1e6, 2, 'f'));
}


} // namespace

BENCHMARK(FormatPrice);
BENCHMARK(FormatPriceBaseline);
BENCHMARK(FormatAmount);
BENCHMARK(FormatAmountBaseline);
BENCHMARK(FormatVolume);
BENCHMARK(FormatVolumeBaseline);
BENCHMARK(FormatAbbrevNumber);
BENCHMARK(FormatAbbrevNumberBaseline);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"format ns", "FormatDouble ns",
        "(ratio: the formatting's time over FormatDouble's of the same value)", false,
        {{"FormatPrice", "FormatPrice", "FormatPriceBaseline", 3},
         {"FormatAmount", "FormatAmount", "FormatAmountBaseline", 3},
         {"FormatVolume", "FormatVolume", "FormatVolumeBaseline", 3},
         {"FormatAbbrevNumber", "FormatAbbrevNumber", "FormatAbbrevNumberBaseline", 3}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
