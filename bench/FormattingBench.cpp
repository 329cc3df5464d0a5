// The number formatting of the windows against the platform's FormatDouble
// of the same value, in the same run: a price, a grouped amount, a volume
// and an abbreviated count. The program ends with a table of each against
// its baseline; each should stay within 3 times it (every cell of every
// window is formatted at each refresh).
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

class CSideBySide : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred)
                m_ns[r.benchmark_name()] = r.GetAdjustedRealTime();
    }

    void PrintTable() const
    {
        const char* names[] = {"FormatPrice", "FormatAmount", "FormatVolume", "FormatAbbrevNumber"};
        std::printf("\n%-20s %12s %16s %8s\n", "", "ns", "FormatDouble ns", "ratio");
        for (const char* name : names) {
            const auto l = m_ns.find(name);
            const auto b = m_ns.find(std::string(name) + "Baseline");
            if (l == m_ns.end() || b == m_ns.end() || b->second <= 0)
                continue;
            std::printf("%-20s %12.1f %16.1f %7.2fx\n", name, l->second, b->second, l->second / b->second);
        }
        std::printf("(ratio: the formatting's time over FormatDouble's of the same value; the aim is 3x or less)\n");
    }

private:
    std::map<std::string, double> m_ns;
};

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
    benchmark::Initialize(&argc, argv);
    CSideBySide reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTable();
    benchmark::Shutdown();
    return 0;
}
