// The technical-analysis library over 100,000 bars of a deterministic walk:
// each indicator's operation through its columns, record set, cursor and
// result (the result column read back record by record), beside a
// hand-written loop over std::vector<double> with the same arithmetic, each
// window summed afresh as the library sums it. The allocation counter shows
// that nothing is allocated per record.
//
// Then the indicator classes on a chart control holding the same bars: the
// full calculations of SMA 14, EMA 14, RSI 14, Bollinger 20/2 and MACD
// 12/26/9 (sources copied, the operation, the records written) against the
// same loops (at most 3); a live edit of the newest close with the five on
// the chart against hand-written newest values (at most 3); and that edit
// on 100,000 bars against 1,000 (at most 1.5: its cost does not grow with
// the chart). Then the classes of the symbol's bars: DMS, CCI, the
// stochastic, the SAR, the VWAP and the pivot lines in full against loops
// of the same arithmetic (at most 3), and the same live edit with Aroon,
// CCI, SMI, %R, Twiggs and the VWAP against their hand-written newest
// values (at most 3; 100,000 against 1,000 bars at most 1.5).
#include "AllocationCount.h"
#include "Offscreen.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/chartengine/analysis/Bands.h"
#include "FrontEnd/Manager/chartengine/analysis/Index.h"
#include "FrontEnd/Manager/chartengine/analysis/LinearRegression.h"
#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"
#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/indicators/Indicator.h"
#include "Platform/Gui/WinApp.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

namespace {

// The length of every column and the number of the last record. Records count from 1 to Bars,
// vectors from 0, and most of the index arithmetic below goes between the two.
constexpr int Bars = 100000;

// Parallel columns: index i of each belongs to the same bar, which is record i + 1. There is no
// open column; the chart is given the close in its place.
struct Series {
    std::vector<double> high, low, close, volume, dates;
};

// One-minute bars, 390 a day, from a fixed seed.
const Series& Walk()
{
    // The lambda runs once, at the first call, so both sides of every row read the same numbers.
    // The unsigned state wraps at 32 bits, which is well defined and gives the same walk on each
    // run.
    static const Series series = [] {
        Series s;
        unsigned state = 12345;
        double price = 100;
        for (int i = 0; i < Bars; ++i) {
            state = state * 1103515245u + 12345u;
            // A step lies between -0.1 and 0.1. The first state is 3554416254; shifted by 8 and
            // taken modulo 2001 it gives 1500, so the first close is 100 + 500 / 10000 = 100.05.
            price += (static_cast<double>((state >> 8) % 2001) - 1000) / 10000;
            // From 0.05 to 0.099, so a bar's high is above its low and the loops that divide by a
            // range of highs and lows do not divide by zero. The first bar gets 0.065: high
            // 100.115, low 99.985.
            const double spread = 0.05 + static_cast<double>((state >> 4) % 50) / 1000;
            s.close.push_back(price);
            s.high.push_back(price + spread);
            s.low.push_back(price - spread);
            s.volume.push_back(static_cast<double>(100 + (state >> 12) % 5000));
            // i / 390 is a whole-number division that counts days. The minutes run from 570 (9:30)
            // to 959 (15:59), and a Julian date ending in .5 is a midnight. The 100,000 bars make
            // 256 full days and a last one of 160 bars.
            s.dates.push_back(2460000.5 + i / 390 + (570.0 + i % 390) / 1440);
        }
        return s;
    }();
    return series;
}

// The input record set and cursor an indicator builds.
struct Input {
    // The cursor is bound to the set, so the set is declared first and outlives it. The field
    // pointers stay valid because the set owns the fields for the life of this object.
    CRecordset set;
    CNavigator cursor;
    CField* close = nullptr;
    CField* high = nullptr;
    CField* low = nullptr;
    CField* dates = nullptr;

    Input()
    {
        const Series& s = Walk();
        close = Add(L"Close", s.close);
        high = Add(L"High", s.high);
        low = Add(L"Low", s.low);
        Add(L"Volume", s.volume);
        dates = Add(L"Date", s.dates);
        cursor.SetRecordset(&set);
    }
    // The set takes over the field; the pointer returned is the one it holds. Value i goes to
    // record i + 1.
    CField* Add(const wchar_t* name, const std::vector<double>& values)
    {
        auto field = std::make_unique<CField>(Bars, CString(name));
        for (int i = 0; i < Bars; ++i)
            field->SetValue(i + 1, values[static_cast<std::size_t>(i)]);
        return set.AddField(std::move(field));
    }
};

Input& TheInput()
{
    // One input for all library rows. The cursor's position is therefore shared between
    // benchmarks, and Measure moves it back to the first record before each call.
    static Input input;
    return input;
}

// The result column read back as an indicator copies it into its series.
void ReadBack(benchmark::State& state, const CRecordset* result, const CString& name, std::vector<double>& out)
{
    // A missing result and a missing column end the same way, in an error on the benchmark, so a
    // misspelt column name cannot pass for a fast run.
    const CField* field = result ? result->FindField(name) : nullptr;
    if (!field) {
        state.SkipWithError("no result column");
        return;
    }
    for (int r = 1; r <= Bars; ++r)
        out[static_cast<std::size_t>(r - 1)] = field->GetValue(r);
    benchmark::DoNotOptimize(out.data());
}

// Runs one library operation per turn and copies the named column out. The result goes out of
// scope inside the turn, so freeing it is timed as well, just as Baseline's vector is. The output
// vector and the name are made before the counter, outside the timed loop.
template <typename Call> void Measure(benchmark::State& state, const wchar_t* column, Call call)
{
    Input& in = TheInput();
    std::vector<double> out(Bars);
    const CString name(column);
    CAllocationCount allocations(state);
    for (auto _ : state) {
        in.cursor.MoveFirst();
        const std::unique_ptr<CRecordset> result = call(in);
        ReadBack(state, result.get(), name, out);
    }
}

// The loop makes its result and working vectors afresh, as a hand-written
// indicator function would for each calculation.
template <typename Loop> void Baseline(benchmark::State& state, Loop loop)
{
    // Two elements more than bars: the loops write out[1] to out[Bars] by record number and leave
    // element 0 alone. The vector starts at zero, which is what records before an indicator's
    // first value keep.
    const Series& s = Walk();
    for (auto _ : state) {
        std::vector<double> out(Bars + 2);
        loop(s, out);
        benchmark::DoNotOptimize(out.data());
    }
}

// A period as the loop receives it at run time (as an indicator passes its
// parameters), so that the compiler does not fold it into the loop.
int Period(int p)
{
    // Takes p by value and returns it after the compiler has had to assume that it may have
    // changed. Without this a period of 20 could be unrolled as a constant, which the library,
    // given its period as an argument, may not get.
    benchmark::DoNotOptimize(p);
    return p;
}

// x[i] for i from 1.
inline double At(const std::vector<double>& v, int i) { return v[static_cast<std::size_t>(i - 1)]; }

// Sums the whole window for each record, with no running sum, so the work is length times period.
// With p = 3 and the values 1, 2, 3, 4 it writes 2 at record 3 and 3 at record 4. Records before
// the first full window are left as they were, and out needs at least one element more than x.
void Sma(const std::vector<double>& x, int p, std::vector<double>& out, int from = 1)
{
    const int n = static_cast<int>(x.size());
    for (int i = std::max(p, from); i <= n; ++i) {
        double sum = 0;
        for (int k = i - p + 1; k <= i; ++k)
            sum += At(x, k);
        out[static_cast<std::size_t>(i)] = sum / p;
    }
}

// The seed is the plain mean of the p values starting at `from`, written at from + p - 1; after
// that each value leans on the one before. With p = 3, k is 0.5: the values 1, 2, 3, 6 give 2 at
// record 3 and 2 * 0.5 + 6 * 0.5 = 4 at record 4. x has to hold at least from + p - 1 values.
void Ema(const std::vector<double>& x, int p, std::vector<double>& out, int from = 1)
{
    const int n = static_cast<int>(x.size());
    const double k = 2.0 / (p + 1);
    double sum = 0;
    for (int i = from; i < from + p; ++i)
        sum += At(x, i);
    double value = sum / p;
    out[static_cast<std::size_t>(from + p - 1)] = value;
    for (int i = from + p; i <= n; ++i) {
        value = value * (1 - k) + At(x, i) * k;
        out[static_cast<std::size_t>(i)] = value;
    }
}

// Made once, before main, so that no timed call builds the name. Measure finds the same column by
// its own literal, so the two have to agree.
const CString kOut(L"out");

void Library_SMA20(benchmark::State& state)
{
    Measure(state, L"out", [](Input& in) { return CMovingAverage().SimpleMovingAverage(in.cursor, *in.close, 20, kOut); });
}
void Loop_SMA20(benchmark::State& state)
{
    Baseline(state, [](const Series& s, std::vector<double>& out) { Sma(s.close, Period(20), out); });
}

void Library_EMA20(benchmark::State& state)
{
    Measure(state, L"out", [](Input& in) { return CMovingAverage().ExponentialMovingAverage(in.cursor, *in.close, 20, kOut); });
}
void Loop_EMA20(benchmark::State& state)
{
    Baseline(state, [](const Series& s, std::vector<double>& out) { Ema(s.close, Period(20), out); });
}

void Library_WMA20(benchmark::State& state)
{
    Measure(state, L"out", [](Input& in) { return CMovingAverage().WeightedMovingAverage(in.cursor, *in.close, 20, kOut); });
}
void Loop_WMA20(benchmark::State& state)
{
    Baseline(state, [](const Series& s, std::vector<double>& out) {
        // The newest value weighs p and the oldest 1. For a period of 20 the weights add up to
        // 210, the divisor d. The first value is written at record 21, not 20.
        const int p = Period(20);
        const double d = p * (p + 1.0) / 2;
        for (int i = p + 1; i <= Bars; ++i) {
            double sum = 0;
            for (int w = 1; w <= p; ++w)
                sum += w * At(s.close, i - p + w);
            out[static_cast<std::size_t>(i)] = sum / d;
        }
    });
}

void Library_Regression20(benchmark::State& state)
{
    Measure(state, L"Forecast", [](Input& in) { return CLinearRegression().Regression(in.cursor, *in.close, 20); });
}
void Loop_Regression20(benchmark::State& state)
{
    Baseline(state, [](const Series& s, std::vector<double>& out) {
        const int N = Period(20);
        // A least-squares line through each window, with t from 1 to N as the time. For N = 20, st
        // is 210 and stt is 2870, so the slope's divisor is 2870 - 2205 = 665 and cannot be zero.
        // The first window is worked out in full, but only records after N are stored.
        for (int i = N; i <= Bars; ++i) {
            double sy = 0, st = 0, syy = 0, sty = 0, stt = 0;
            for (int t = 1; t <= N; ++t) {
                const double y = At(s.close, i - N + t);
                sy += y;
                st += t;
                syy += y * y;
                sty += t * y;
                stt += static_cast<double>(t) * t;
            }
            const double slope = (sty - sy * st / N) / (stt - st * st / N);
            const double intercept = sy / N - slope * (N / 2);
            // The squares of y play no part in the forecast. This keeps their sum from being
            // dropped, so the loop does the same five sums throughout.
            benchmark::DoNotOptimize(syy);
            if (i > N)
                out[static_cast<std::size_t>(i)] = intercept + slope * N;
        }
    });
}

void Library_Bollinger(benchmark::State& state)
{
    Measure(state, L"Bollinger Band Top", [](Input& in) { return CBands().BollingerBands(in.cursor, *in.close, 20, 2, 0); });
}
// Two passes over each window: the mean from Sma, then the squared distances from that mean,
// divided by p and not p - 1. Only the top band is made, two deviations above the mean, as that is
// the column the library row reads back. The chart row is measured against this loop too.
void BollingerLoop(const std::vector<double>& close, int p, std::vector<double>& out)
{
    const int n = static_cast<int>(close.size());
    std::vector<double> mean(static_cast<std::size_t>(n) + 2);
    Sma(close, p, mean);
    for (int i = p + 1; i <= n; ++i) {
        const double m = mean[static_cast<std::size_t>(i)];
        double sum = 0;
        for (int k = i - p + 1; k <= i; ++k)
            sum += (At(close, k) - m) * (At(close, k) - m);
        out[static_cast<std::size_t>(i)] = m + 2 * std::sqrt(sum / p);
    }
}
void Loop_Bollinger(benchmark::State& state)
{
    Baseline(state, [](const Series& s, std::vector<double>& out) { BollingerLoop(s.close, Period(20), out); });
}

void Library_Stochastic(benchmark::State& state)
{
    Measure(state, L"%D", [](Input& in) { return COscillator().StochasticOscillator(in.cursor, in.set, 14, 3, 3, 0); });
}
void Loop_Stochastic(benchmark::State& state)
{
    Baseline(state, [](const Series& s, std::vector<double>& out) {
        // raw and k are inputs to Sma and so count from 0, while out counts by record. Records up
        // to q stay zero in raw, and the first smoothed values take those zeros in.
        std::vector<double> raw(Bars), k(Bars);
        const int q = Period(14), slowing = Period(3), d = Period(3);
        for (int r = q + 1; r <= Bars; ++r) {
            // The search starts from the oldest bar of the window and goes over the other q - 1,
            // for each record anew.
            double highest = At(s.high, r - q + 1), lowest = At(s.low, r - q + 1);
            for (int j = r - q + 2; j <= r; ++j) {
                highest = std::max(highest, At(s.high, j));
                lowest = std::min(lowest, At(s.low, j));
            }
            raw[static_cast<std::size_t>(r - 1)] = 100 * (At(s.close, r) - lowest) / (highest - lowest);
        }
        // out serves as the store for %K and then for %D. The copy into k has to come between the
        // two: Sma reads its window while it writes, so smoothing out in place would feed finished
        // averages back into later ones.
        std::vector<double>& slowed = out; // %K into out[1..], then %D over it
        Sma(raw, slowing, slowed);
        for (int r = 1; r <= Bars; ++r)
            k[static_cast<std::size_t>(r - 1)] = slowed[static_cast<std::size_t>(r)];
        Sma(k, d, out);
    });
}

void Library_MACD(benchmark::State& state)
{
    // The cycles go in as signal 9, long 26, short 12, the reverse of MacdLoop's order of short,
    // long, signal. The column read is the signal line, the last thing either side works out.
    Measure(state, L"outSignal", [](Input& in) { return COscillator().MACD(in.cursor, *in.close, 9, 26, 12, 1, kOut); });
}
// Two averages of the close, their difference, then an average of that. The difference is formed
// from longCycle on, where both averages exist; earlier entries of line stay zero.
void MacdLoop(const std::vector<double>& close, int shortCycle, int longCycle, int signal, std::vector<double>& out)
{
    const int n = static_cast<int>(close.size());
    std::vector<double> fast(static_cast<std::size_t>(n) + 2), slow(static_cast<std::size_t>(n) + 2);
    std::vector<double> line(static_cast<std::size_t>(n));
    Ema(close, shortCycle, fast);
    Ema(close, longCycle, slow);
    for (int r = longCycle; r <= n; ++r)
        line[static_cast<std::size_t>(r - 1)] = fast[static_cast<std::size_t>(r)] - slow[static_cast<std::size_t>(r)];
    // Starting at longCycle keeps those zeros out of the seed. For 12/26/9 the seed is the mean of
    // records 26 to 34, and the first signal value stands at 34.
    Ema(line, signal, out, longCycle);
}
void Loop_MACD(benchmark::State& state)
{
    Baseline(state, [](const Series& s, std::vector<double>& out) {
        MacdLoop(s.close, Period(12), Period(26), Period(9), out);
    });
}

void Library_RSI(benchmark::State& state)
{
    Measure(state, L"out", [](Input& in) { return CIndex().RelativeStrengthIndex(in.cursor, *in.close, 14, kOut); });
}
// Seeds the average gain and loss from the p changes that end at record p + 1, then smooths both;
// the first value is written at p + 2. Example with p = 14, both averages 0.1 and a rise of 0.14:
// au is 1.44 / 14, ad is 1.3 / 14, and the result about 52.6.
void RsiLoop(const std::vector<double>& close, int p, std::vector<double>& out)
{
    const int n = static_cast<int>(close.size());
    double gains = 0, losses = 0;
    for (int k = 2; k <= p + 1; ++k) {
        const double d = At(close, k) - At(close, k - 1);
        (d > 0 ? gains : losses) += std::fabs(d);
    }
    double au = gains / p, ad = losses / p;
    for (int r = p + 2; r <= n; ++r) {
        const double d = At(close, r) - At(close, r - 1);
        au = (au * (p - 1) + (d > 0 ? d : 0)) / p;
        ad = (ad * (p - 1) + (d < 0 ? -d : 0)) / p;
        // With no losses the ratio has no divisor; 50 is written instead.
        out[static_cast<std::size_t>(r)] = ad == 0 ? 50 : 100 - 100 / (1 + au / ad);
    }
}
void Loop_RSI(benchmark::State& state)
{
    Baseline(state, [](const Series& s, std::vector<double>& out) { RsiLoop(s.close, Period(14), out); });
}

void Library_DMS(benchmark::State& state)
{
    Measure(state, L"ADX", [](Input& in) { return COscillator().DirectionalMovementSystem(in.cursor, in.set, 14); });
}
void Loop_DMS(benchmark::State& state)
{
    Baseline(state, [](const Series& s, std::vector<double>& out) {
        // The three raw columns count from 0, because the smoothing reads them through At; the
        // smoothed ones count by record.
        std::vector<double> tr(Bars), up(Bars), dn(Bars), trs(Bars + 2), ups(Bars + 2), dns(Bars + 2), dx(Bars + 2);
        std::vector<double> diPlus(Bars + 2), diMinus(Bars + 2), adxr(Bars + 2);
        const int p = Period(14);
        for (int r = 2; r <= Bars; ++r) {
            const double before = At(s.close, r - 1);
            // The true range: the largest of the bar's own range and the distances of its low and
            // high from the close before. It needs that earlier close, so the loop starts at 2 and
            // record 1 keeps a zero, which the seed of the smoothing then includes.
            tr[static_cast<std::size_t>(r - 1)] = std::max({std::fabs(before - At(s.low, r)),
                std::fabs(At(s.high, r) - before), std::max(At(s.high, r) - At(s.low, r), 0.0)});
            const double u = At(s.high, r) - At(s.high, r - 1), d = At(s.low, r - 1) - At(s.low, r);
            // Only the larger of the two moves counts, and only if it is positive. A high up by
            // 0.3 with a low down by 0.1 gives 0.3 and 0; equal moves give 0 on both sides.
            up[static_cast<std::size_t>(r - 1)] = u > d && u > 0 ? u : 0;
            dn[static_cast<std::size_t>(r - 1)] = d > u && d > 0 ? d : 0;
        }
        // Seeds with the mean of the first p values, then moves a p-th of the way to each new one,
        // which equals (value * (p - 1) + x) / p. Used for all three columns so that their records
        // line up.
        const auto wilder = [&](const std::vector<double>& x, std::vector<double>& o) {
            double sum = 0;
            for (int i = 1; i <= p; ++i)
                sum += At(x, i);
            double value = sum / p;
            o[static_cast<std::size_t>(p)] = value;
            for (int i = p + 1; i <= Bars; ++i) {
                value += (At(x, i) - value) / p;
                o[static_cast<std::size_t>(i)] = value;
            }
        };
        wilder(tr, trs);
        wilder(up, ups);
        wilder(dn, dns);
        for (int r = 2; r <= Bars; ++r) {
            // Zero before record p, where nothing has been smoothed yet. Skipping those records
            // leaves zeros and avoids the division.
            const double range = trs[static_cast<std::size_t>(r)];
            if (range == 0)
                continue;
            const double plus = std::floor(100 * ups[static_cast<std::size_t>(r)] / range);
            const double minus = std::floor(100 * dns[static_cast<std::size_t>(r)] / range);
            diPlus[static_cast<std::size_t>(r)] = plus;
            diMinus[static_cast<std::size_t>(r)] = minus;
            // Works on the already floored lines: 30 and 20 give 100 * 10 / 50 = 20. The test also
            // covers both lines being zero, where the sum could not divide.
            dx[static_cast<std::size_t>(r)] = std::fabs(plus - minus) > 0 && plus + minus > 0
                ? std::floor(100 * std::fabs(plus - minus) / (plus + minus))
                : 0;
        }
        // The ADX starts as the mean of the p values from p to 2p - 1, records 14 to 27 for a
        // period of 14, rounded to a whole number by adding 0.5 before the floor.
        const int seed = 2 * p - 1;
        double sum = 0;
        for (int r = p; r <= seed; ++r)
            sum += dx[static_cast<std::size_t>(r)];
        out[static_cast<std::size_t>(seed)] = std::floor(sum / p + 0.5);
        // Each step uses the rounded value of the record before, not an exact running one, so the
        // records have to be made in order.
        for (int r = seed + 1; r <= Bars; ++r)
            out[static_cast<std::size_t>(r)]
                = std::floor((dx[static_cast<std::size_t>(r)] + out[static_cast<std::size_t>(r - 1)] * (p - 1)) / p + 0.5);
        // ADXR from ADX at r and r - p, as the operation returns it.
        for (int r = seed + p; r <= Bars; ++r)
            adxr[static_cast<std::size_t>(r)]
                = std::floor((out[static_cast<std::size_t>(r)] + out[static_cast<std::size_t>(r - p)]) / 2) + 0.5;
        // Baseline looks at out alone. These three keep the work on the other result columns from
        // being removed.
        benchmark::DoNotOptimize(adxr.data());
        benchmark::DoNotOptimize(diPlus.data());
        benchmark::DoNotOptimize(diMinus.data());
    });
}

void Library_SAR(benchmark::State& state)
{
    Measure(state, L"out", [](Input& in) { return COscillator().ParabolicSAR(in.cursor, *in.high, *in.low, 0.02, 0.2, kOut); });
}
void Loop_SAR(benchmark::State& state)
{
    Baseline(state, [](const Series& s, std::vector<double>& out) {
        // The first two bars choose the direction: up when the high rose at least as much as the
        // low did. The stop then starts at the first bar's low for up, or its high for down.
        bool up = At(s.high, 2) - At(s.high, 1) >= At(s.low, 2) - At(s.low, 1);
        double sar = up ? At(s.low, 1) : At(s.high, 1), eph = At(s.high, 1), epl = At(s.low, 1);
        // Two factors, because a new extreme on this bar may speed up the stop only from the next
        // bar on: af is used now, afNext is what the bar leaves behind.
        double af = 0.02, afNext = 0.02;
        for (int r = 2; r <= Bars; ++r) {
            const double h = At(s.high, r), l = At(s.low, r);
            double next = 0;
            if (up) {
                // Taken before this bar can change it, so the stop for a bar rests on earlier bars
                // only. With a stop of 100, an extreme of 102 and a factor of 0.02 the next stop
                // is 100.04.
                const double extreme = eph;
                if (h > eph) {
                    eph = h;
                    afNext = std::min(afNext + 0.02, 0.2);
                }
                // The stop may not rise above the lows of the two bars before. At record 2 there
                // is only one such bar; HUGE_VAL takes the other's place in the minimum without
                // affecting it, and record 0 is never read.
                next = std::min({sar + af * (extreme - sar), At(s.low, r - 1), r > 2 ? At(s.low, r - 2) : HUGE_VAL});
                // The bar traded below the stop, so the direction turns: the stop jumps to the
                // highest high so far and the factor starts over. eph is not read while the
                // direction is down, and the turn back up sets it from that bar's high.
                if (next > l) {
                    up = false;
                    next = extreme;
                    afNext = 0.02;
                    eph = 0;
                    epl = l;
                }
            } else {
                const double extreme = epl;
                if (l < epl) {
                    epl = l;
                    afNext = std::min(afNext + 0.02, 0.2);
                }
                // The mirror of the rising case: the stop may not fall below the two highs before,
                // and -HUGE_VAL drops out of the maximum at record 2.
                next = std::max({sar + af * (extreme - sar), At(s.high, r - 1), r > 2 ? At(s.high, r - 2) : -HUGE_VAL});
                if (h > next) {
                    up = true;
                    next = extreme;
                    afNext = 0.02;
                    epl = 0;
                    eph = h;
                }
            }
            out[static_cast<std::size_t>(r)] = next;
            // Carried over only after the record is written; a turn's new stop and factor thus
            // take effect on the next bar.
            sar = next;
            af = afNext;
        }
    });
}

void Library_CCI(benchmark::State& state)
{
    Measure(state, L"out", [](Input& in) { return CIndex().CommodityChannelIndex(in.cursor, in.set, 20, kOut); });
}
void Loop_CCI(benchmark::State& state)
{
    Baseline(state, [](const Series& s, std::vector<double>& out) {
        std::vector<double> tp(Bars), tpma(Bars + 2);
        const int p = Period(20);
        // The typical price, the mean of low, high and close, kept from index 0 so that Sma and At
        // can read it by record.
        for (int r = 1; r <= Bars; ++r)
            tp[static_cast<std::size_t>(r - 1)] = (At(s.low, r) + At(s.high, r) + At(s.close, r)) / 3;
        Sma(tp, p, tpma);
        // Starts at record 40 for a period of 20, well inside both columns: the mean exists from
        // 20 on, and the oldest typical price read is that of record 20.
        for (int r = 2 * p; r <= Bars; ++r) {
            const double mean = tpma[static_cast<std::size_t>(r)];
            double deviation = 0;
            // The p + 1 typical prices r - p .. r, divided by p.
            for (int k = r - p; k <= r; ++k)
                deviation += std::fabs(At(tp, k) - mean);
            deviation /= p;
            out[static_cast<std::size_t>(r)] = (At(tp, r) - mean) / (0.015 * deviation);
        }
    });
}

void Library_VWAP(benchmark::State& state)
{
    Measure(state, L"out", [](Input& in) {
        // Fresh zeros for each call, so that no run starts from the sums of the one before.
        double spv = 0, sv = 0;
        return CIndex().VWAP(in.cursor, in.set, 0, *in.dates, spv, sv, kOut);
    });
}
void Loop_VWAP(benchmark::State& state)
{
    Baseline(state, [](const Series& s, std::vector<double>& out) {
        double sv = 0, spv = 0;
        long long day = 0;
        for (int r = 1; r <= Bars; ++r) {
            // A Julian day begins at noon. Adding a half moves the change to midnight: 9:30 and
            // 15:59 of the first day both give 2460001, and the next day's first bar gives
            // 2460002.
            const long long number = static_cast<long long>(std::floor(At(s.dates, r) + 0.5));
            // The sums start again on each new day, so a record's value covers the bars of its own
            // day up to itself.
            if (r > 1 && number != day)
                sv = spv = 0;
            day = number;
            // A volume below 1 counts as 1, which keeps the division by sv from meeting zero on
            // the first bar of a day.
            const double v = std::max(1.0, At(s.volume, r));
            sv += v;
            spv += v * (At(s.high, r) + At(s.low, r) + At(s.close, r)) / 3;
            out[static_cast<std::size_t>(r)] = spv / sv;
        }
    });
}


// A chart control with the first `bars` bars of the walk and the five
// indicators, as a chart file loads them.
class IndicatorChart {
public:
    // The order is load first, calculate once: the series and their values, then the indicators
    // with their parameters, then one full recalculation with the suspension lifted. The host is
    // created before the chart, which is its child. bars may not exceed Bars, as the values come
    // from the walk.
    explicit IndicatorChart(int bars)
    {
        qel::gui::EnsureToolkit();
        host.CreateEx(0, nullptr, L"Bench", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr);
        chart.Create(nullptr, L"", WS_CHILD, CRect(0, 0, 800, 600), &host, 1);
        chart.m_IgnoreLengthMismatch = 1;
        chart.AddPanel();
        for (const wchar_t* name : {L"SYM.open", L"SYM.high", L"SYM.low", L"SYM.close", L"SYM.volume"})
            chart.AddSeriesToPanel(name, kSeriesLine, 0, false, 0);
        const Series& s = Walk();
        // Held until each indicator has its parameters, so that none of them is worked out on half
        // a chart or on unset parameters.
        chart.SetSuspendRecalc(true);
        for (int i = 0; i < bars; ++i) {
            const auto k = static_cast<std::size_t>(i);
            chart.AppendValue(L"SYM.open", s.dates[k], s.close[k]);
            chart.AppendValue(L"SYM.high", s.dates[k], s.high[k]);
            chart.AppendValue(L"SYM.low", s.dates[k], s.low[k]);
            chart.AppendValue(L"SYM.close", s.dates[k], s.close[k]);
            chart.AppendValue(L"SYM.volume", s.dates[k], s.volume[k]);
        }
        // A parameter has one number across the text, whole-number and real lists. Number 0 is the
        // source's name, set in Add and AddBars, which is why these lists begin with a 0 that only
        // holds the place; the period of 14 is parameter 1.
        Add(0, L"SMA", {0, 14});
        Add(1, L"EMA", {0, 14});
        Add(54, L"RSI", {0, 14});
        // The 20 is parameter 1. Parameter 2, the deviations, is a real number and so is passed
        // apart; its place in the whole-number list stays 0.
        Add(42, L"BB", {0, 20, 0, 0}, 2);
        Add(19, L"MACD", {0, 26, 12, 9, 1});
        // Classes of the symbol's bars, outside the five of the live edit.
        AddBars(21, L"DMS", {0, 14});
        AddBars(33, L"CCI", {0, 20});
        AddBars(56, L"STO", {0, 14, 3, 3, 0, 80, 20});
        AddBars(17, L"SAR", {}, {0, 0.02, 0.2});
        AddBars(83, L"VWAP", {});
        // The VWAP has a second source, the volume, which AddBars does not set. It has to be given
        // before the recalculation below.
        chart.FindIndicator(L"VWAP")->paramTexts[1] = L"SYM.volume";
        AddBars(85, L"PIV", {});
        // The six of the second live edit: CCI and VWAP above, and these.
        AddBars(25, L"AROON", {0, 14});
        AddBars(57, L"SMI", {0, 13, 25, 2, 9, 1, 1});
        AddBars(8, L"WPR", {0, 14});
        AddBars(82, L"TWIGGS", {0, 14});
        for (const wchar_t* name : {L"AROON", L"CCI", L"SMI", L"WPR", L"TWIGGS", L"VWAP"})
            six.push_back(chart.FindIndicator(name));
        chart.SetSuspendRecalc(false);
        chart.m_DataChanged = true;
        // Leaves every indicator with a full set of records. The live edit asks for the last value
        // only and builds on these.
        chart.Recalculate(true, true);
        close = chart.FindSeriesByName(L"SYM.close");
        // The unedited close. Each edit is measured from it, so thousands of edits do not drift
        // away from the walk.
        newest = close->records.back().value;
    }
    ~IndicatorChart()
    {
        chart.DestroyWindow();
        host.DestroyWindow();
        qel::gui::PumpPending();
    }
    // For indicators that read one series, the close. It also puts them among the five of the
    // first live edit, so another call here changes what that row measures. The name has to be
    // unique on the chart, since the indicator is looked up by it.
    CIndicator* Add(int code, const wchar_t* name, std::vector<int> ints, double deviations = 0)
    {
        chart.AddIndicator(code, name, 0, false);
        CIndicator* ind = chart.FindIndicator(name);
        ind->paramTexts[0] = L"SYM.close";
        for (std::size_t i = 0; i < ints.size(); ++i)
            ind->paramKindList[i] = static_cast<int16_t>(ints[i]);
        // A zero means that the indicator has no such parameter, and its value is left alone.
        if (deviations != 0)
            ind->paramValues[2] = deviations;
        five.push_back(ind);
        return ind;
    }
    // For indicators that read several of the symbol's series: the source is the bare symbol,
    // without a suffix such as .close. It does not add to the five; the six are gathered by name
    // in the constructor.
    void AddBars(int code, const wchar_t* name, std::vector<int> ints, std::vector<double> reals = {})
    {
        chart.AddIndicator(code, name, 0, false);
        CIndicator* ind = chart.FindIndicator(name);
        ind->paramTexts[0] = L"SYM";
        for (std::size_t i = 0; i < ints.size(); ++i)
            ind->paramKindList[i] = static_cast<int16_t>(ints[i]);
        for (std::size_t i = 0; i < reals.size(); ++i)
            ind->paramValues[i] = reals[i];
    }
    // The newest close edited in place, then the given indicators
    // calculated as the control's pass calculates them.
    void LiveEdit(const std::vector<CIndicator*>& indicators)
    {
        // Alternates between 0.01 above and below, so that each edit really changes the stored
        // value.
        flip = !flip;
        // By index: the control's edit by date finds the record by a walk
        // from the first, which is not the indicators' cost.
        close->EditValue(close->GetCount() - 1, newest + (flip ? 0.01 : -0.01));
        chart.ClearCalculatedFlags();
        for (CIndicator* ind : indicators) {
            // Both flags are set again before each indicator, so that each one starts from the
            // same state whatever the calculation before it left.
            chart.m_LastValueOnly = true;
            chart.m_CalculatingIndicators = true;
            ind->Calculate();
        }
        // Put back so that a later pass on this chart is not limited to the last value.
        chart.m_LastValueOnly = false;
    }

    // The chart is declared after its host and so is destroyed before it. The indicator and series
    // pointers below point into the chart and are not freed here.
    CWnd host;
    CPriceChartCtrl chart;
    std::vector<CIndicator*> five;
    std::vector<CIndicator*> six;
    CSeries* close = nullptr;
    double newest = 0;
    bool flip = false;
};

// The first call builds both charts, whichever was asked for. The callers make it before their
// timed loop, so that cost is not measured. They share the two charts, so each benchmark finds
// them as the one before left them.
IndicatorChart& ChartOf(int bars)
{
    static IndicatorChart big(Bars);
    static IndicatorChart small(1000);
    return bars == Bars ? big : small;
}

// One indicator's full calculation on the chart of 100,000 bars.
void FullOnChart(benchmark::State& state, const wchar_t* name)
{
    IndicatorChart& c = ChartOf(Bars);
    CIndicator* ind = c.chart.FindIndicator(name);
    for (auto _ : state) {
        // Asks for all records, whatever ran before on the shared chart. The look-up of the
        // indicator by name stays outside the loop.
        c.chart.m_LastValueOnly = false;
        c.chart.m_CalculatingIndicators = true;
        benchmark::DoNotOptimize(ind->Calculate());
    }
    // A calculation that gave up early would look fast. One record per bar shows that the
    // indicator filled its series.
    if (ind->GetCount() != Bars)
        state.SkipWithError("no records");
}

void Chart_SMA14(benchmark::State& state) { FullOnChart(state, L"SMA"); }
void Loop_SMA14(benchmark::State& state)
{
    Baseline(state, [](const Series& s, std::vector<double>& out) { Sma(s.close, Period(14), out); });
}
void Chart_EMA14(benchmark::State& state) { FullOnChart(state, L"EMA"); }
void Loop_EMA14(benchmark::State& state)
{
    Baseline(state, [](const Series& s, std::vector<double>& out) { Ema(s.close, Period(14), out); });
}
void Chart_RSI14(benchmark::State& state) { FullOnChart(state, L"RSI"); }
void Chart_Bollinger(benchmark::State& state) { FullOnChart(state, L"BB"); }
void Chart_MACD(benchmark::State& state) { FullOnChart(state, L"MACD"); }
void Chart_DMS(benchmark::State& state) { FullOnChart(state, L"DMS"); }
void Chart_CCI(benchmark::State& state) { FullOnChart(state, L"CCI"); }
void Chart_Stochastic(benchmark::State& state) { FullOnChart(state, L"STO"); }
void Chart_SAR(benchmark::State& state) { FullOnChart(state, L"SAR"); }
void Chart_VWAP(benchmark::State& state) { FullOnChart(state, L"VWAP"); }

void Chart_Pivots(benchmark::State& state) { FullOnChart(state, L"PIV"); }

// A chart date's local day of month and minutes after midnight, through the
// C library's clock (mktime, then localtime_r) as the chart reads its dates.
struct Clock {
    // The day is the day of the month alone, which is enough to tell neighbouring days apart.
    int day = 0;
    int minutes = -1;
};
Clock LocalClock(double jdate)
{
    // 2440587.5 is the Julian date of the start of 1970. A date of this size held in a double is
    // only good to some tens of microseconds, so without the rounding 9:30 could come out as a
    // second earlier and fall in the minute before.
    const auto seconds = static_cast<std::time_t>(std::floor((jdate - 2440587.5) * 86400 + 0.5));
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    // The broken-down UTC fields are read again as local time, and -1 lets mktime find out about
    // summer time. A chart date of 9:30 therefore comes back as 570 minutes whatever the machine's
    // zone, and the two library calls are part of the measured work.
    fields.tm_isdst = -1;
    const std::time_t t = std::mktime(&fields);
    localtime_r(&t, &fields);
    return {fields.tm_mday, fields.tm_hour * 60 + fields.tm_min};
}

// The previous day's pivot point, two resistance and two support levels
// (its bars after 9:30 and before 16:00) over the newest day's bars.
void Loop_Pivots(benchmark::State& state)
{
    Baseline(state, [](const Series& s, std::vector<double>& out) {
        std::vector<double> r1(Bars + 2), r2(Bars + 2), s1(Bars + 2), s2(Bars + 2);
        const int lastDay = LocalClock(At(s.dates, Bars)).day;
        int k = Bars;
        // Walks back to the last bar of the day before. The newest day has 160 bars, so k stops at
        // 99840 and first is 99841.
        while (k >= 1 && LocalClock(At(s.dates, k)).day == lastDay)
            --k;
        const int first = k + 1;
        double high = -HUGE_VAL, low = HUGE_VAL;
        // The close is that of the day's last bar, at 15:59 here, taken before the walk below
        // moves k.
        const double close = k >= 1 ? At(s.close, k) : 0;
        const int previousDay = k >= 1 ? LocalClock(At(s.dates, k)).day : 0;
        // Goes on backwards from that bar. Bars from 16:00 on are passed over, and the first bar
        // at or before 9:30 or of another day ends the walk. Here it takes the 389 bars from 15:59
        // back to 9:31; the 9:30 bar is left out.
        for (; k >= 1; --k) {
            const Clock t = LocalClock(At(s.dates, k));
            if (t.minutes >= 16 * 60)
                continue;
            if (t.day != previousDay || t.minutes <= 9 * 60 + 30)
                break;
            high = std::max(high, At(s.high, k));
            low = std::min(low, At(s.low, k));
        }
        // Example: high 103, low 98 and close 102 give a pivot of 101, first levels of 104 and 99,
        // and second levels of 106 and 96, which lie the day's range of 5 above and below the
        // pivot.
        const double p = (high + low + close) / 3, up1 = 2 * p - low, down1 = 2 * p - high;
        const double up2 = up1 + p - down1, down2 = p - (up1 - down1);
        for (int r = 1; r <= Bars; ++r) {
            // All five lines have one value over the newest day and zero before it, so a full
            // column is still written for each.
            const bool on = r >= first;
            const auto i = static_cast<std::size_t>(r);
            out[i] = on ? p : 0;
            r1[i] = on ? up1 : 0;
            r2[i] = on ? up2 : 0;
            s1[i] = on ? down1 : 0;
            s2[i] = on ? down2 : 0;
        }
        // Baseline sees the pivot line only; this keeps the other four.
        for (const std::vector<double>* v : {&r1, &r2, &s1, &s2})
            benchmark::DoNotOptimize(v->data());
    });
}

void LiveEdit(benchmark::State& state, int bars, bool six)
{
    IndicatorChart& c = ChartOf(bars);
    // One turn is one edit together with the calculation of the five or six indicators; the edit
    // itself is part of the time.
    for (auto _ : state)
        c.LiveEdit(six ? c.six : c.five);
}
void Chart_LiveEdit(benchmark::State& state) { LiveEdit(state, Bars, false); }
void Chart_LiveEdit1000(benchmark::State& state) { LiveEdit(state, 1000, false); }
void Chart_LiveEditSix(benchmark::State& state) { LiveEdit(state, Bars, true); }
void Chart_LiveEditSix1000(benchmark::State& state) { LiveEdit(state, 1000, true); }

// The newest values of the five by hand, from the values before the newest
// kept as a hand-written live chart would keep them.
void Loop_Newest(benchmark::State& state)
{
    const std::vector<double>& x = Walk().close;
    const int n = Bars;
    // The vector counts from 0, so n - 2 is the bar before the newest. The kept values are
    // constants read by each turn and not carried forward: every turn edits the same newest bar,
    // as the chart does.
    const double emaBefore = x[static_cast<std::size_t>(n - 2)], fastBefore = emaBefore, slowBefore = emaBefore;
    const double signalBefore = 0, au = 0.1, ad = 0.1;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        const double now = x[static_cast<std::size_t>(n - 1)] + (flip ? 0.01 : -0.01);
        const int p = Period(14), q = Period(20);
        double sum = 0;
        // The p - 1 closes before the newest, indices 99986 to 99998 for a period of 14. The
        // edited close is added afterwards as the fourteenth.
        for (int k = n - p; k < n - 1; ++k)
            sum += x[static_cast<std::size_t>(k)];
        const double sma = (sum + now) / p;
        const double a = 2.0 / (p + 1);
        const double ema = (1 - a) * emaBefore + a * now;
        const double d = now - x[static_cast<std::size_t>(n - 2)];
        const double up = (au * (p - 1) + (d > 0 ? d : 0)) / p, down = (ad * (p - 1) + (d < 0 ? -d : 0)) / p;
        const double rsi = down == 0 ? 50 : 100 - 100 / (1 + up / down);
        double mean = now;
        for (int k = n - q; k < n - 1; ++k)
            mean += x[static_cast<std::size_t>(k)];
        mean /= q;
        // The mean already contains the edited close, so the squares of the whole window have to
        // be summed again; a kept sum would not do.
        double squares = (now - mean) * (now - mean);
        for (int k = n - q; k < n - 1; ++k)
            squares += (x[static_cast<std::size_t>(k)] - mean) * (x[static_cast<std::size_t>(k)] - mean);
        const double top = mean + 2 * std::sqrt(squares / q), bottom = mean - 2 * std::sqrt(squares / q);
        // The factors are 2 / (period + 1) for 12 and 26, and 0.2 is the same for the signal's 9.
        const double fast = (1 - 2.0 / 13) * fastBefore + 2.0 / 13 * now;
        const double slow = (1 - 2.0 / 27) * slowBefore + 2.0 / 27 * now;
        const double line = fast - slow, signal = (1 - 0.2) * signalBefore + 0.2 * line;
        // One sum of all eight results, so that none of them can be left out by the compiler.
        benchmark::DoNotOptimize(sma + ema + rsi + top + bottom + line + signal + (line - signal));
    }
}

// The newest values of Aroon 14, CCI 20, SMI 13/25/2/9 (exponential), %R
// 14, Twiggs 14 and the VWAP by hand: each window over the newest bars with
// the edited close, the averages and sums from values kept before the newest.
void Loop_NewestSix(benchmark::State& state)
{
    const Series& s = Walk();
    const int n = Bars;
    const double centredBefore = 0.1, centredTwiceBefore = 0.1, rangeBefore = 1, rangeTwiceBefore = 1, smiDBefore = 0;
    const double moneyBefore = 10, volumeBefore = 1000, spvBefore = 1e6, svBefore = 1e4;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        // Only the close is edited; high and low keep their values. The shift of 0.01 is smaller
        // than the least spread of 0.05, so the close stays between them.
        const double now = At(s.close, n) + (flip ? 0.01 : -0.01);
        const double h = At(s.high, n), l = At(s.low, n), v = At(s.volume, n), before = At(s.close, n - 1);
        // The usual average written as a step from the kept value: 10 kept, 20 new and a period of
        // 9 give 10 + 10 * 2 / 10 = 12.
        const auto ema = [](double kept, double x, int p) { return kept + (x - kept) * 2 / (p + 1); };
        // The newest p bars, starting from the newest high and looking back over p - 1 more.
        const auto highest = [&](int p) {
            double value = h;
            for (int k = n - p + 1; k < n; ++k)
                value = std::max(value, At(s.high, k));
            return value;
        };
        const auto lowest = [&](int p) {
            double value = l;
            for (int k = n - p + 1; k < n; ++k)
                value = std::min(value, At(s.low, k));
            return value;
        };
        // Aroon: the bars since the highest high and the lowest low of p + 1.
        const int p = Period(14);
        int hi = n, lo = n;
        // Looks at p bars before the newest, p + 1 in all. The strict comparisons keep the later
        // bar when two are equal.
        for (int k = n - 1; k >= n - p; --k) {
            if (At(s.high, k) > At(s.high, hi))
                hi = k;
            if (At(s.low, k) < At(s.low, lo))
                lo = k;
        }
        // A high on the newest bar gives 100, one 7 bars back gives 50, and one 14 bars back gives
        // 0.
        const double aroonUp = 100.0 * (p - (n - hi)) / p, aroonDown = 100.0 * (p - (n - lo)) / p;
        // CCI: the mean of the last q typical prices and their mean
        // deviation over the q + 1 from q records back.
        const int q = Period(20);
        // Holds q + 1 typical prices, 21 for the period of 20. A period above 32 would not fit.
        double tp[33];
        double mean = 0;
        for (int k = 0; k <= q; ++k) {
            const int r = n - q + k;
            tp[k] = r == n ? (h + l + now) / 3 : (At(s.high, r) + At(s.low, r) + At(s.close, r)) / 3;
            // Entry 0 is the extra bar q records back: it counts in the deviation but not in the
            // mean.
            if (k > 0)
                mean += tp[k];
        }
        mean /= q;
        double deviation = 0;
        for (int k = 0; k <= q; ++k)
            deviation += std::fabs(tp[k] - mean);
        const double cci = (tp[q] - mean) / (0.015 * deviation / q);
        // SMI: the close's distance from the range's middle, smoothed twice.
        const int kp = Period(13);
        const double hh = highest(kp), ll = lowest(kp);
        const double centred = ema(ema(centredBefore, now - (hh + ll) / 2, 25), centredTwiceBefore, 2);
        const double range = ema(ema(rangeBefore, hh - ll, 25), rangeTwiceBefore, 2);
        // Divided by half the range, so that a close held at the top of its range gives 100 and
        // one at the bottom -100. A zero range gives 0 and no division.
        const double smiK = range != 0 ? 100 * centred / (range / 2) : 0, smiD = ema(smiDBefore, smiK, 9);
        // %R.
        const double h14 = highest(p), l14 = lowest(p);
        // 0 with the close at the highest high, -100 with it at the lowest low.
        const double pctR = -100 * (h14 - now) / (h14 - l14);
        // Twiggs: the true range's money flow over the averaged volume.
        const double trh = std::max(h, before), trl = std::min(l, before);
        // The range is widened to take in the close before. If it is still empty, 0.001 stands as
        // the divisor.
        const double spread = trh == trl ? 0.001 : trh - trl;
        // The close's place in the range runs from -1 at the bottom to 1 at the top and weighs the
        // volume. Both averages move by the same period before they are divided.
        const double twiggs = ema(moneyBefore, ((now - trl) - (trh - now)) / spread * v, p) / ema(volumeBefore, v, p);
        // VWAP from the day's kept sums.
        const double volume = std::max(1.0, v);
        const double vwap = (spvBefore + volume * (h + l + now) / 3) / (svBefore + volume);
        benchmark::DoNotOptimize(aroonUp + aroonDown + cci + smiK + smiD + pctR + twiggs + vwap);
    }
}

// Registers both sides of a row from one name by pasting the prefixes, so a new indicator needs a
// Library_ and a Loop_ function with the same ending.
#define QEL_INDICATOR_BENCH(name)                                          \
    BENCHMARK(Library_##name)->Unit(benchmark::kMicrosecond);             \
    BENCHMARK(Loop_##name)->Unit(benchmark::kMicrosecond);

QEL_INDICATOR_BENCH(SMA20)
QEL_INDICATOR_BENCH(EMA20)
QEL_INDICATOR_BENCH(WMA20)
QEL_INDICATOR_BENCH(Regression20)
QEL_INDICATOR_BENCH(Bollinger)
QEL_INDICATOR_BENCH(Stochastic)
QEL_INDICATOR_BENCH(MACD)
QEL_INDICATOR_BENCH(RSI)
QEL_INDICATOR_BENCH(DMS)
QEL_INDICATOR_BENCH(SAR)
QEL_INDICATOR_BENCH(CCI)
QEL_INDICATOR_BENCH(VWAP)
BENCHMARK(Chart_SMA14)->Unit(benchmark::kMicrosecond);
// SMA and EMA have loops of their own here because the library rows use a period of 20. The other
// full chart calculations, except the pivots, reuse the loops already registered above, which have
// the same parameters.
BENCHMARK(Loop_SMA14)->Unit(benchmark::kMicrosecond);
BENCHMARK(Chart_EMA14)->Unit(benchmark::kMicrosecond);
BENCHMARK(Loop_EMA14)->Unit(benchmark::kMicrosecond);
BENCHMARK(Chart_RSI14)->Unit(benchmark::kMicrosecond);
BENCHMARK(Chart_Bollinger)->Unit(benchmark::kMicrosecond);
BENCHMARK(Chart_MACD)->Unit(benchmark::kMicrosecond);
BENCHMARK(Chart_DMS)->Unit(benchmark::kMicrosecond);
BENCHMARK(Chart_CCI)->Unit(benchmark::kMicrosecond);
BENCHMARK(Chart_Stochastic)->Unit(benchmark::kMicrosecond);
BENCHMARK(Chart_SAR)->Unit(benchmark::kMicrosecond);
BENCHMARK(Chart_VWAP)->Unit(benchmark::kMicrosecond);
BENCHMARK(Chart_Pivots)->Unit(benchmark::kMicrosecond);
BENCHMARK(Loop_Pivots)->Unit(benchmark::kMicrosecond);
// The live edit on the large chart is registered once and read by two rows of the table: against
// the values by hand, and against the same edit on 1,000 bars.
BENCHMARK(Chart_LiveEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(Chart_LiveEdit1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Loop_Newest)->Unit(benchmark::kMicrosecond);
BENCHMARK(Chart_LiveEditSix)->Unit(benchmark::kMicrosecond);
BENCHMARK(Chart_LiveEditSix1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Loop_NewestSix)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The loops make their vectors afresh each run (800 KB and more each),
    // the chart's lines and columns are of that size too. Under the C
    // library's own thresholds the pages of a run's freed blocks go back to
    // the system once the free top of the heap passes the trim threshold
    // (twice the largest mapped block freed so far), and the next run
    // faults them in again: whether a run pays for that depends on what ran
    // before it, so a row's two sides would differ by it from run to run.
    // Both thresholds fixed far above the largest block keep every freed
    // block in the heap, for both sides of every row alike: each run still
    // allocates and fills its vectors afresh.
    constexpr int kHeld = 256 << 20;
    // mallopt returns 1 when it takes a value. A refusal costs only steadiness, so the run goes on
    // after a warning. This comes before the benchmarks run, as it has to hold for the blocks that
    // both sides allocate.
    if (mallopt(M_MMAP_THRESHOLD, kHeld) != 1 || mallopt(M_TRIM_THRESHOLD, kHeld) != 1)
        std::fprintf(stderr, "the allocator's thresholds could not be set: the times may vary from run to run\n");
    // Each row names its two benchmarks by their registered names, then the highest ratio aimed
    // at. Several rows may share one loop, as the library and chart rows of the RSI do.
    const qel::bench::SideBySideTable table{"library ns", "loop ns",
        "(100,000 bars: the operation through columns, record set, cursor and result, against a loop over "
        "std::vector<double> with the same arithmetic)",
        true,
        {{"SMA 20", "Library_SMA20", "Loop_SMA20", 1.5}, {"EMA 20", "Library_EMA20", "Loop_EMA20", 1.5},
            {"WMA 20", "Library_WMA20", "Loop_WMA20", 1.5},
            {"regression 20", "Library_Regression20", "Loop_Regression20", 1.5},
            {"Bollinger 20/2", "Library_Bollinger", "Loop_Bollinger", 1.5},
            {"stochastic 14/3/3", "Library_Stochastic", "Loop_Stochastic", 1.5},
            {"MACD 12/26/9", "Library_MACD", "Loop_MACD", 1.5}, {"RSI 14", "Library_RSI", "Loop_RSI", 1.5},
            {"DMS 14", "Library_DMS", "Loop_DMS", 1.5}, {"SAR 0.02/0.2", "Library_SAR", "Loop_SAR", 1.5},
            {"CCI 20", "Library_CCI", "Loop_CCI", 1.5}, {"VWAP", "Library_VWAP", "Loop_VWAP", 1.5},
            {"chart: SMA 14", "Chart_SMA14", "Loop_SMA14", 3}, {"chart: EMA 14", "Chart_EMA14", "Loop_EMA14", 3},
            {"chart: RSI 14", "Chart_RSI14", "Loop_RSI", 3},
            {"chart: Bollinger 20/2", "Chart_Bollinger", "Loop_Bollinger", 3},
            {"chart: MACD 12/26/9", "Chart_MACD", "Loop_MACD", 3}, {"chart: DMS 14", "Chart_DMS", "Loop_DMS", 3},
            {"chart: CCI 20", "Chart_CCI", "Loop_CCI", 3},
            {"chart: stochastic 14/3/3", "Chart_Stochastic", "Loop_Stochastic", 3},
            {"chart: SAR 0.02/0.2", "Chart_SAR", "Loop_SAR", 3}, {"chart: VWAP", "Chart_VWAP", "Loop_VWAP", 3},
            {"chart: pivot lines", "Chart_Pivots", "Loop_Pivots", 3},
            {"chart: live edit, five", "Chart_LiveEdit", "Loop_Newest", 3},
            {"chart: live edit, 100,000 / 1,000 bars", "Chart_LiveEdit", "Chart_LiveEdit1000", 1.5},
            {"chart: live edit, six of the bars", "Chart_LiveEditSix", "Loop_NewestSix", 3},
            {"chart: live edit six, 100,000 / 1,000 bars", "Chart_LiveEditSix", "Chart_LiveEditSix1000", 1.5}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
