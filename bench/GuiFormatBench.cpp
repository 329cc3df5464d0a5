// The formatters that run for every grid cell at every refresh, each against
// swprintf of the same value with the same format into a stack buffer, in
// the same run. The formatters group digits and write the user's separators
// (a comma as the decimal separator here, so that every text is localized);
// the baseline does neither. Target: within 3 times the baseline.
//
// The program ends with a table: formatter time, baseline time, their ratio.
#include "SideBySide.h"

#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

namespace {

// A spread of values like a monitor's columns.
constexpr int kValues = 64;

struct Values {
    int qty[kValues];
    unsigned volume[kValues];
    double money[kValues];
    double price[kValues];
    Values()
    {
        for (int i = 0; i < kValues; ++i) {
            qty[i] = (i * 7919) % 250000 - 50000;
            volume[i] = 1000u + static_cast<unsigned>(i) * 1234567u;
            money[i] = (i - 20) * 12345.678;
            price[i] = 10.0 + i * 3.14159;
        }
    }
};
const Values& TheValues()
{
    static const Values values;
    return values;
}

void UseCommaDecimal()
{
    static const bool set = (SetUserNumberSeparators(L",", L"."), true);
    (void)set;
}

template <class Format> void RunFormatter(benchmark::State& state, Format format)
{
    UseCommaDecimal();
    int i = 0;
    for (auto _ : state) {
        CString text = format(i);
        benchmark::DoNotOptimize(text.GetString());
        i = (i + 1) % kValues;
    }
}

template <class Format> void RunBaseline(benchmark::State& state, Format format)
{
    int i = 0;
    for (auto _ : state) {
        wchar_t buffer[64];
        const int n = format(buffer, i);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(buffer);
        i = (i + 1) % kValues;
    }
}

void FormatQty(benchmark::State& s) { RunFormatter(s, [](int i) { return ::FormatQty(TheValues().qty[i], true, true); }); }
void FormatQtyBaseline(benchmark::State& s)
{
    RunBaseline(s, [](wchar_t* b, int i) { return std::swprintf(b, 64, L"%d", TheValues().qty[i]); });
}
void FormatVolume(benchmark::State& s)
{
    RunFormatter(s, [](int i) { return ::FormatVolume(TheValues().volume[i], true, 1000000); });
}
void FormatVolumeBaseline(benchmark::State& s)
{
    RunBaseline(s, [](wchar_t* b, int i) { return std::swprintf(b, 64, L"%u", TheValues().volume[i]); });
}
void FormatCurrency(benchmark::State& s)
{
    RunFormatter(s, [](int i) { return ::FormatCurrency(TheValues().money[i], true, true); });
}
void FormatCurrencyBaseline(benchmark::State& s)
{
    RunBaseline(s, [](wchar_t* b, int i) { return std::swprintf(b, 64, L"%.2lf", TheValues().money[i]); });
}
void QuoteToString(benchmark::State& s)
{
    RunFormatter(s, [](int i) { return ::QuoteToString(TheValues().price[i], false, 2, 0, false, true); });
}
void QuoteToStringBaseline(benchmark::State& s)
{
    RunBaseline(s, [](wchar_t* b, int i) { return std::swprintf(b, 64, L"%.6lf", TheValues().price[i]); });
}
void DoubleToString(benchmark::State& s)
{
    RunFormatter(s, [](int i) { return ::DoubleToString(TheValues().money[i], true); });
}
void DoubleToStringBaseline(benchmark::State& s)
{
    RunBaseline(s, [](wchar_t* b, int i) { return std::swprintf(b, 64, L"%.10lg", TheValues().money[i]); });
}


} // namespace

BENCHMARK(FormatQty);
BENCHMARK(FormatQtyBaseline);
BENCHMARK(FormatVolume);
BENCHMARK(FormatVolumeBaseline);
BENCHMARK(FormatCurrency);
BENCHMARK(FormatCurrencyBaseline);
BENCHMARK(QuoteToString);
BENCHMARK(QuoteToStringBaseline);
BENCHMARK(DoubleToString);
BENCHMARK(DoubleToStringBaseline);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"formatter ns", "swprintf ns",
        "(ratio: formatter time over swprintf time of the same values)", false,
        {{"FormatQty", "FormatQty", "FormatQtyBaseline", 3},
         {"FormatVolume", "FormatVolume", "FormatVolumeBaseline", 3},
         {"FormatCurrency", "FormatCurrency", "FormatCurrencyBaseline", 3},
         {"QuoteToString", "QuoteToString", "QuoteToStringBaseline", 3},
         {"DoubleToString", "DoubleToString", "DoubleToStringBaseline", 3}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
