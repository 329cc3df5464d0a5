// The oscillators against hand-computed values.
#include "AnalysisFixture.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const CString kOut(L"out");

// Bars whose high, low and close are one price each.
void AddFlatBars(AnalysisInput& in, const std::vector<double>& prices)
{
    in.Add(L"High", prices);
    in.Add(L"Low", prices);
    in.Add(L"Close", prices);
}

} // namespace

TEST(AnalysisOscillators, ChandeMomentum)
{
    COscillator osc;
    AnalysisInput rising, flat, falling;
    const CField& up = rising.Add(L"Close", Range(1, 6));
    const CField& same = flat.Add(L"Close", {4, 4, 4, 4, 4, 4});
    const CField& down = falling.Add(L"Close", {6, 5, 4, 3, 2, 1});
    ExpectRecords(Values(osc.ChandeMomentumOscillator(rising.cursor, up, 3, kOut).get(), L"out"),
        {{3, 0}, {4, 100}, {6, 100}}, "rising");
    ExpectRecords(Values(osc.ChandeMomentumOscillator(flat.cursor, same, 3, kOut).get(), L"out"),
        {{3, 0}, {4, kAnalysisNull}, {6, kAnalysisNull}}, "flat");
    ExpectRecords(Values(osc.ChandeMomentumOscillator(falling.cursor, down, 3, kOut).get(), L"out"), {{5, -100}},
        "falling");
    ExpectZeroThrough(Values(osc.ChandeMomentumOscillator(rising.cursor, up, 6, kOut).get(), L"out"), 6, "p = n");
}

TEST(AnalysisOscillators, PartsValues)
{
    COscillator osc;
    {
        AnalysisInput in;
        const CField& x = in.Add(L"Close", Range(1, 15));
        const auto m = Values(osc.Momentum(in.cursor, x, 10, kOut).get(), L"out");
        ExpectZeroThrough(m, 11, "momentum");
        ExpectRecords(m, {{12, 600}}, "momentum"); // 100 + percent from record 2
    }
    {
        AnalysisInput in;
        std::vector<double> h, l, c;
        for (int i = 1; i <= 30; ++i) {
            h.push_back(i + 1);
            l.push_back(i - 1);
            c.push_back(i);
        }
        in.Add(L"High", h);
        in.Add(L"Low", l);
        in.Add(L"Close", c);
        const auto u = Values(osc.UltimateOscillator(in.cursor, in.set, 7, 14, 28, kOut).get(), L"out");
        ExpectZeroThrough(u, 28, "ultimate");
        ExpectRecords(u, {{29, 50}, {30, 50}}, "ultimate");
    }
    {
        AnalysisInput in;
        const CField& x = in.Add(L"Close", {17.9, 5.5, 2, 0.5});
        ExpectRecords(Values(osc.PrimeNumberOscillator(in.cursor, x, kOut).get(), L"out"),
            {{1, 0}, {2, 3}, {3, 1}, {4, 0}}, "prime"); // 20: 19 and 23, 19 nearer; 0 has no prime below
    }
    {
        // A search from beyond a billion would pass 32 bits: null.
        AnalysisInput in;
        const CField& x = in.Add(L"Close", {3e9, -2e9, 13});
        ExpectRecords(Values(osc.PrimeNumberOscillator(in.cursor, x, kOut).get(), L"out"),
            {{1, kAnalysisNull}, {2, kAnalysisNull}, {3, 0}}, "prime beyond a billion");
    }
    {
        AnalysisInput in;
        const CField& x = in.Add(L"Close", Range(1, 30));
        const auto coppock = Values(osc.CoppockCurve(in.cursor, x, kOut).get(), L"out");
        ExpectZeroThrough(coppock, 10, "Coppock");
        EXPECT_NE(coppock[20], 0);
    }
    {
        // Stochastic: slowing 3 over the time series average keeps its columns; slowing 0 the raw %K.
        AnalysisInput in;
        AddFlatBars(in, Range(1, 12));
        auto slow = osc.StochasticOscillator(in.cursor, in.set, 5, 3, 3, 2);
        ASSERT_NE(slow, nullptr);
        const wchar_t* names[] = {L"Slope", L"Intercept", L"Forecast", L"RSquared", L"%K", L"%D"};
        ASSERT_EQ(slow->GetFieldCount(), 6);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(slow->GetFieldAt(i + 1)->GetFieldName(), CString(names[i]));
        auto raw = osc.StochasticOscillator(in.cursor, in.set, 5, 0, 3, 0);
        ASSERT_EQ(raw->GetFieldCount(), 2);
        ExpectRecords(Values(raw.get(), L"%K"), {{5, 0}, {6, 100}}, "raw %K");
        ExpectRecords(Values(raw.get(), L"%D"), {{8, 100}}, "%D");
    }
    {
        AnalysisInput in;
        const CField& x = in.Add(L"Close", Range(1, 10));
        auto same = osc.PriceOscillator(in.cursor, x, 5, 5, 0, kOut);
        ASSERT_NE(same, nullptr);
        EXPECT_EQ(same->GetFieldCount(), 0);
        // The variable average is the same for both cycles: 0 where it has values (from record
        // 10; before it both averages are 0 and the quotient is not a number).
        ExpectRecords(Values(osc.PriceOscillator(in.cursor, x, 5, 3, 4, kOut).get(), L"out"), {{5, 0}, {10, 0}},
            "variable");
    }
    {
        // Fractal chaos: highs 1, 2, 5, 3, 5: the middle 5 only has to be at least the later one.
        AnalysisInput in;
        in.Add(L"High", {1, 2, 5, 3, 5});
        in.Add(L"Low", {1, 1, 1, 1, 1});
        ExpectRecords(Values(osc.FractalChaosOscillator(in.cursor, in.set, kOut).get(), L"out"), {{4, 0}, {5, 1}},
            "fractal");
    }
    {
        // Aroon: the highest high on record r gives 100, on record r - p 0.
        AnalysisInput in;
        in.Add(L"High", {9, 1, 2, 3, 4});
        in.Add(L"Low", {1, 2, 3, 4, 0});
        auto aroon = osc.Aroon(in.cursor, in.set, 4);
        ExpectRecords(Values(aroon.get(), L"Aroon Up"), {{5, 0}}, "up");
        ExpectRecords(Values(aroon.get(), L"Aroon Down"), {{5, 100}}, "down");
        ExpectRecords(Values(aroon.get(), L"Aroon Oscillator"), {{5, -100}}, "oscillator");
    }
}

TEST(AnalysisOscillators, Corrections)
{
    COscillator osc;
    {
        // MACD on 1..6, short 2, long 3, signal 2: ES = i - 0.5 from 2 (seeded with 1.5), EL =
        // i - 1 from 3 (seeded with 2); the line has a value only from 3, where both do, and the
        // signal averages it from there (seeded at 4 with the mean 0.5).
        AnalysisInput in;
        const CField& x = in.Add(L"Close", Range(1, 6));
        auto macd = osc.MACD(in.cursor, x, 2, 3, 2, 1, kOut);
        ExpectRecords(Values(macd.get(), L"out"), {{1, 0}, {2, 0}, {3, 0.5}, {4, 0.5}, {6, 0.5}}, "line");
        ExpectRecords(Values(macd.get(), L"outSignal"), {{2, 0}, {3, 0}, {4, 0.5}, {6, 0.5}}, "signal");
        AnalysisInput bars;
        bars.Add(L"Close", Range(1, 6));
        ExpectRecords(Values(osc.MACDHistogram(bars.cursor, bars.set, 2, 3, 2, kOut).get(), L"out"),
            {{2, 0}, {3, 0}, {4, 0}, {6, 0}}, "histogram");
    }
    {
        // DPO 4: X[r] - A[r - 3] from record 5, the first values against average records still 0.
        AnalysisInput in;
        const CField& x = in.Add(L"Close", Range(1, 10));
        const auto dpo = Values(osc.DetrendedPriceOscillator(in.cursor, x, 4, 0, kOut).get(), L"out");
        ExpectZeroThrough(dpo, 4, "DPO");
        ExpectRecords(dpo, {{5, 5}, {6, 6}, {7, 4.5}, {10, 4.5}}, "DPO");
    }
    {
        // Rainbow 3 with the simple average: every level subtracts the same A, (q - 1) / q (X - A),
        // with A still 0 on records 1 and 2.
        AnalysisInput in;
        const CField& x = in.Add(L"Close", Range(1, 8));
        const auto rainbow = Values(osc.RainbowOscillator(in.cursor, x, 3, 0, kOut).get(), L"out");
        ExpectRecords(rainbow, {{1, 2.0 / 3}, {2, 4.0 / 3}, {3, 2.0 / 3}, {8, 2.0 / 3}}, "rainbow");
        EXPECT_EQ(osc.RainbowOscillator(in.cursor, x, 3, 6, kOut), nullptr);
    }
    {
        // More levels than records: an average over q > n records writes nothing, so every
        // level adds X and the result is (q - 1) / q X, the divisor the levels asked.
        struct Levels {
            int levels;
            int type;
            double factor;
        };
        const Levels cases[] = {{4, 0, 3.0 / 4}, {5, 0, 4.0 / 5}, {10, 0, 9.0 / 10}, {10, 2, 9.0 / 10},
            {10, 3, 9.0 / 10}, {10, 7, 9.0 / 10}, {200, 0, 199.0 / 200}};
        for (const Levels& c : cases) {
            SCOPED_TRACE(testing::Message() << "levels " << c.levels << " type " << c.type);
            AnalysisInput in;
            const CField& x = in.Add(L"Close", Range(1, 3));
            const auto rainbow = Values(osc.RainbowOscillator(in.cursor, x, c.levels, c.type, kOut).get(), L"out");
            ExpectRecords(rainbow, {{1, c.factor}, {2, 2 * c.factor}, {3, 3 * c.factor}}, "rainbow");
        }
    }
    {
        // Centre of gravity over records r - 1 .. r - p + 1 weighted 2 .. p, record r left out:
        // -(2 * 3 + 3 * 2) / 5 at 4.
        AnalysisInput in;
        const CField& x = in.Add(L"Close", Range(1, 4));
        ExpectRecords(Values(osc.CenterOfGravity(in.cursor, x, 3, kOut).get(), L"out"), {{3, 0}, {4, -2.4}},
            "centre of gravity");
    }
    {
        // Elder bear power E - L, positive where the low lies under the average.
        AnalysisInput in;
        in.Add(L"High", {11, 12, 13});
        in.Add(L"Low", {9, 10, 11});
        in.Add(L"Close", {10, 11, 12});
        auto ray = osc.ElderRay(in.cursor, in.set, 2, 0, 0);
        ExpectRecords(Values(ray.get(), L"Bull Power"), {{2, 0}, {3, 1.5}}, "bull");
        ExpectRecords(Values(ray.get(), L"Bear Power"), {{3, 0.5}}, "bear");
    }
    {
        // Elder ray without periods takes 13: on closes 1..20 nothing before record 14, where the
        // simple average of 2..14 is 8 and the high 14.
        AnalysisInput in;
        AddFlatBars(in, Range(1, 20));
        const auto bull = Values(osc.ElderRay(in.cursor, in.set, 0, 0, 0).get(), L"Bull Power");
        ExpectZeroThrough(bull, 13, "bull without periods");
        ExpectRecords(bull, {{14, 6}, {20, 6}}, "bull over 13");
    }
    {
        // SAR: the factor grows by 0.02 while below 0.2, so 0.19999999999999998 grows to 0.22 and
        // stays; the SAR is not held at the previous lows (5.1 and 5.696, above L[1] = 5).
        AnalysisInput in;
        std::vector<double> h, l;
        for (int r = 1; r <= 14; ++r) {
            h.push_back(10.0 * r);
            l.push_back(10.0 * r - 5);
        }
        const CField& high = in.Add(L"High", h);
        const CField& low = in.Add(L"Low", l);
        const auto sar = Values(osc.ParabolicSAR(in.cursor, high, low, 0.02, 0.2, kOut).get(), L"out");
        ExpectRecords(sar, {{1, 0}, {2, 5.1}, {3, 5.696}}, "SAR");
        const auto factor = [&](int r) {
            const double before = sar[static_cast<std::size_t>(r - 2)];
            return (sar[static_cast<std::size_t>(r - 1)] - before) / (h[static_cast<std::size_t>(r - 2)] - before);
        };
        EXPECT_NEAR(factor(5), 0.08, 1e-12);
        EXPECT_NEAR(factor(11), 0.2, 1e-12);
        for (int r = 12; r <= 14; ++r)
            EXPECT_NEAR(factor(r), 0.22, 1e-12) << r;
        // The steady rise never reverses: every SAR lies under its own record's low.
        for (int r = 3; r <= 14; ++r)
            EXPECT_LT(sar[static_cast<std::size_t>(r - 1)], l[static_cast<std::size_t>(r - 1)]) << r;
    }
}

// The volume oscillator by its kind, and the two guarded quotients that
// repeat the record before where they have no divisor: the volume
// oscillator in percent and Chaikin volatility.
TEST(AnalysisOscillators, VolumeAndVolatilityOscillatorsRepeatWhereTheyHaveNoDivisor)
{
    COscillator osc;
    {
        // Short 1 (the volume itself), long 2: the long average 4, 2, 0, 0 from record 2.
        AnalysisInput in;
        const CField& v = in.Add(L"Volume", {4, 4, 0, 0, 0});
        struct Case {
            int kind;
            std::map<int, double> expected;
        };
        const Case cases[] = {
            {1, {{2, 0}, {3, -2}, {4, 0}, {5, 0}}},           // points: A1 - A2
            {2, {{1, 0}, {2, 0}, {3, -100}, {4, -100}, {5, -100}}}, // percent, repeated while A2 is 0
            {3, {{2, 0}, {3, 0}, {4, 0}}},                    // any other kind: 0
        };
        for (const Case& c : cases) {
            const auto values = Values(osc.VolumeOscillator(in.cursor, v, 1, 2, c.kind, kOut).get(), L"out");
            ExpectRecords(values, c.expected, c.kind == 1 ? "points" : c.kind == 2 ? "percent" : "other kind");
        }
    }
    {
        // Chaikin volatility 1, rate of change 1 over the ranges 2, 4, 0, 0, 3: the change from the
        // record before, repeated where either average is 0 (records 4 and 5), nothing at record 1.
        AnalysisInput in;
        in.Add(L"High", {3, 5, 1, 1, 4});
        in.Add(L"Low", {1, 1, 1, 1, 1});
        const auto values = Values(osc.ChaikinVolatility(in.cursor, in.set, 1, 1, 0, kOut).get(), L"out");
        ExpectRecords(values, {{1, 0}, {2, 100}, {3, 100}, {4, 100}, {5, 100}}, "Chaikin volatility");
    }
}

TEST(AnalysisOscillators, DirectionalMovementSeedsItsSumsWithTheirFirstWindowAndAdxWithZero)
{
    AnalysisInput in;
    in.Add(L"High", {10, 11, 13, 12, 15, 14, 16, 18, 17, 19, 21, 20});
    in.Add(L"Low", {8, 9, 10, 10, 12, 11, 13, 15, 14, 16, 18, 17});
    in.Add(L"Close", {9, 10, 12, 11, 14, 13, 15, 17, 16, 18, 20, 19});
    COscillator osc;
    const int p = 3;
    auto dms = osc.DirectionalMovementSystem(in.cursor, in.set, p);
    ASSERT_NE(dms, nullptr);
    const wchar_t* names[] = {L"ADX", L"ADXR", L"DX", L"TRSum", L"DI-", L"DI+"};
    ASSERT_EQ(dms->GetFieldCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dms->GetFieldAt(i + 1)->GetFieldName(), CString(names[i]));
    const auto adx = Values(dms.get(), L"ADX"), adxr = Values(dms.get(), L"ADXR"), dx = Values(dms.get(), L"DX");
    // The sums start at p + 1 with the mean of records 2 to p + 1: TR 2, 3, 2 give 7 / 3, DM+
    // 1, 2, 0 give 1, so DI+ = floor(100 / (7 / 3)) = 42 and DX 100 (no down move yet).
    ExpectZeroThrough(Values(dms.get(), L"TRSum"), p, "TRSum lead");
    ExpectRecords(Values(dms.get(), L"TRSum"), {{4, 7.0 / 3}, {5, 7.0 / 3 + (4 - 7.0 / 3) / 3}}, "TRSum");
    ExpectZeroThrough(Values(dms.get(), L"DI+"), p, "DI+ lead");
    ExpectRecords(Values(dms.get(), L"DI+"), {{4, 42}, {5, 57}, {6, 37}}, "DI+");
    ExpectRecords(Values(dms.get(), L"DI-"), {{5, 0}, {6, 11}}, "DI-");
    ExpectRecords(dx, {{4, 100}, {5, 100}, {6, 54}, {12, 40}}, "DX");
    // ADX smooths DX from 0 at record p, floor((DX + ADX[r-1] (p - 1)) / p + 0.5): 100 / 3 gives 33
    // at 4, (100 + 66) / 3 gives 55 at 5, (54 + 110) / 3 again 55 at 6, (40 + 136) / 3 gives 59 at 12.
    ExpectZeroThrough(adx, p, "ADX lead");
    ExpectRecords(adx, {{4, 33}, {5, 55}, {6, 55}, {7, 61}, {8, 69}, {11, 68}, {12, 59}}, "ADX");
    // ADXR: the mean of ADX at r - 1 and r, rounded down, plus a half, from p + 1 on.
    ExpectZeroThrough(adxr, p, "ADXR lead");
    ExpectRecords(adxr, {{4, 16.5}, {5, 44.5}, {6, 55.5}, {12, 63.5}}, "ADXR");
    for (int r = p + 1; r <= 12; ++r) {
        const double value = adxr[static_cast<std::size_t>(r - 1)];
        EXPECT_EQ(value - std::floor(value), 0.5) << r;
        EXPECT_EQ(value, std::floor((adx[static_cast<std::size_t>(r - 1)] + adx[static_cast<std::size_t>(r - 2)]) / 2) + 0.5)
            << r;
    }
}

TEST(AnalysisOscillators, FisherTransformUsesTheBase10Logarithm)
{
    AnalysisInput in;
    in.Add(L"High", {1, 2, 3, 4});
    in.Add(L"Low", {1, 2, 3, 4});
    COscillator osc;
    auto fisher = osc.EhlerFisherTransform(in.cursor, in.set, 2, kOut);
    // Record 3: the median 3 at the top of the range 2..3: v = 0.66 * 0.5 = 0.33.
    const double f3 = 0.5 * std::log10(1.33 / 0.67);
    ExpectRecords(Values(fisher.get(), L"out"), {{1, 0}, {2, 0}, {3, f3}}, "Fisher");
    ExpectRecords(Values(fisher.get(), L"out Trigger"), {{3, 0}, {4, f3}}, "trigger");
    // The range runs over periods + 1 medians: 1 over 1..4 moves from record 2.
    auto one = osc.EhlerFisherTransform(in.cursor, in.set, 1, kOut);
    double v = 0, f = 0, before = 0;
    for (int r = 2; r <= 4; ++r) {
        v = 0.33 + 0.67 * v; // the median at the top of its range
        before = f;
        f = 0.5 * std::log10((1 + v) / (1 - v)) + 0.5 * f;
    }
    EXPECT_NEAR(f, 0.5479, 5e-5);
    ExpectRecords(Values(one.get(), L"out"), {{1, 0}, {4, f}}, "Fisher 1");
    ExpectRecords(Values(one.get(), L"out Trigger"), {{4, before}}, "Fisher 1 trigger");
    // A flat price: v = 0 and F halves toward 0.
    AnalysisInput flat;
    flat.Add(L"High", {5, 5, 5, 5});
    flat.Add(L"Low", {5, 5, 5, 5});
    ExpectRecords(Values(osc.EhlerFisherTransform(flat.cursor, flat.set, 2, kOut).get(), L"out"), {{4, 0}}, "flat");
}

// Flat, negative and gapped series: the averages inside an oscillator start at
// their source's first value and leave null records out.
TEST(AnalysisOscillators, FlatNegativeAndMissingRecords)
{
    COscillator osc;
    {
        // TRIX of a flat series: no change at all, from its first value to the last.
        AnalysisInput in;
        const CField& x = in.Add(L"Close", std::vector<double>(60, 100));
        const auto trix = Values(osc.TRIX(in.cursor, x, 4, kOut).get(), L"out");
        for (int r = 1; r <= 60; ++r)
            EXPECT_EQ(trix[static_cast<std::size_t>(r - 1)], 0) << "flat TRIX at " << r;
        // A short series (fewer records than three averages need) writes nothing.
        AnalysisInput shortIn;
        const CField& few = shortIn.Add(L"Close", {5, 6, 7});
        ExpectZeroThrough(Values(osc.TRIX(shortIn.cursor, few, 4, kOut).get(), L"out"), 3, "short TRIX");
    }
    {
        // A missing price in a rising series: TRIX null there, the change across it next.
        AnalysisInput in;
        std::vector<double> prices(40, 50);
        prices[29] = kAnalysisNull;
        const CField& x = in.Add(L"Close", prices);
        const auto trix = Values(osc.TRIX(in.cursor, x, 3, kOut).get(), L"out");
        ExpectRecords(trix, {{29, 0}, {30, kAnalysisNull}, {31, 0}, {40, 0}}, "TRIX gap");
    }
    {
        // %R over a spread below zero: the highest high of records 2 to 4 is -1, not 0.
        AnalysisInput in;
        in.Add(L"High", {-4, -3, -1, -2});
        in.Add(L"Low", {-6, -5, -4, -5});
        in.Add(L"Close", {-5, -4, -2, -3});
        ExpectRecords(Values(osc.WilliamsPctR(in.cursor, in.set, 3, kOut).get(), L"out"), {{4, -50}}, "%R below 0");
        double last = 0;
        const CField& h = *in.set.GetField(CString(L"High"));
        const CField& l = *in.set.GetField(CString(L"Low"));
        const CField& c = *in.set.GetField(CString(L"Close"));
        CKeptOlder older;
        ASSERT_TRUE(COscillator::LastWilliamsPctR(h, l, c, 3, last, &older));
        EXPECT_DOUBLE_EQ(last, -50);
        // The vertical horizontal filter over the same closes: range 2 over changes 1 + 2 + 1.
        ExpectRecords(Values(osc.VerticalHorizontalFilter(in.cursor, c, 3, kOut).get(), L"out"), {{4, 0.5}},
            "VHF below 0");
    }
    {
        // The exponential stochastic across a flat stretch: null there, 0 to 100 elsewhere.
        AnalysisInput in;
        std::vector<double> prices;
        for (int r = 1; r <= 30; ++r)
            prices.push_back(r >= 10 && r <= 14 ? 10 : r);
        AddFlatBars(in, prices);
        auto stochastic = osc.StochasticOscillator(in.cursor, in.set, 3, 3, 3, 1);
        for (const wchar_t* name : {L"%K", L"%D"}) {
            const auto v = Values(stochastic.get(), name);
            for (int r = 1; r <= 30; ++r) {
                const double value = v[static_cast<std::size_t>(r - 1)];
                EXPECT_TRUE(value == kAnalysisNull || (value >= 0 && value <= 100))
                    << "stochastic at " << r << ": " << value;
            }
            EXPECT_EQ(v[13], kAnalysisNull) << "flat record 14";
            EXPECT_NEAR(v[29], 100, 1e-3) << "rising again";
        }
    }
    {
        // Coppock over a missing price: null where a rate of change reads it, real values elsewhere.
        AnalysisInput in;
        std::vector<double> prices;
        for (int r = 1; r <= 60; ++r)
            prices.push_back(200 + r);
        prices[19] = kAnalysisNull;
        const CField& x = in.Add(L"Close", prices);
        const auto coppock = Values(osc.CoppockCurve(in.cursor, x, kOut).get(), L"out");
        ExpectZeroThrough(coppock, 10, "Coppock lead");
        for (int r : {20, 31, 34})
            EXPECT_EQ(coppock[static_cast<std::size_t>(r - 1)], kAnalysisNull) << r;
        for (int r = 11; r <= 60; ++r) {
            const double value = coppock[static_cast<std::size_t>(r - 1)];
            EXPECT_TRUE(value == kAnalysisNull || (value > -1 && value < 20)) << "Coppock at " << r << ": " << value;
        }
    }
}
