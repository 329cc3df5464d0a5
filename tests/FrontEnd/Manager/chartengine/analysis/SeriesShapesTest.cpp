// The seeded averages and what is built on them over flat, rising and
// falling series, against values worked by hand: on a straight line an
// exponential average over p records lags the price by (p - 1) / 2 from its
// first value on, and on a flat series every average is the price.
#include "AnalysisFixture.h"

#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"
#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

#include <gtest/gtest.h>

namespace {

const CString kOut(L"out");

std::vector<double> Line(int n, double first, double step)
{
    std::vector<double> out;
    for (int i = 0; i < n; ++i)
        out.push_back(first + step * i);
    return out;
}

} // namespace

TEST(AnalysisSeriesShapes, ExponentialAverageStartsAtTheMeanAndReadsNoLaterRecord)
{
    CMovingAverage ma;
    {
        // 30 records of a stock at 102, averaged over 30: 102, not 2 / 31 of it.
        AnalysisInput in;
        const CField& x = in.Add(L"Close", std::vector<double>(30, 102));
        ExpectRecords(Values(ma.ExponentialMovingAverage(in.cursor, x, 30, kOut).get(), L"out"), {{29, 0}, {30, 102}},
            "flat, p = n");
    }
    struct Case {
        const char* what;
        double step;
    };
    for (const Case& c : {Case{"rising", 1}, Case{"falling", -1}}) {
        // x = 100 + step (i - 1): EMA 10 = x - 4.5 step from record 10 on.
        AnalysisInput in;
        const CField& x = in.Add(L"Close", Line(20, 100, c.step));
        const auto ema = Values(ma.ExponentialMovingAverage(in.cursor, x, 10, kOut).get(), L"out");
        ExpectRecords(ema, {{9, 0}, {10, 100 + (9 - 4.5) * c.step}, {20, 100 + (19 - 4.5) * c.step}}, c.what);
        // One record more leaves the earlier values as they were.
        AnalysisInput longer;
        const CField& y = longer.Add(L"Close", Line(21, 100, c.step));
        const auto next = Values(ma.ExponentialMovingAverage(longer.cursor, y, 10, kOut).get(), L"out");
        ASSERT_EQ(next.size(), 21u);
        for (int r = 1; r <= 20; ++r)
            EXPECT_EQ(next[static_cast<std::size_t>(r - 1)], ema[static_cast<std::size_t>(r - 1)]) << c.what << " " << r;
    }
}

TEST(AnalysisSeriesShapes, MacdAndPriceOscillatorWaitForTheLongAverage)
{
    COscillator osc;
    struct Case {
        const char* what;
        double step;
    };
    for (const Case& c : {Case{"rising", 1}, Case{"falling", -1}, Case{"flat", 0}}) {
        SCOPED_TRACE(c.what);
        AnalysisInput in;
        const CField& x = in.Add(L"Close", Line(40, 200, c.step));
        // 12 / 26 / 9: the averages lag by 5.5 and 12.5 steps, so the line is 7 steps from 26 on
        // and 0 before; the signal, from the line's first record, is 7 steps from 26 + 8 = 34.
        auto macd = osc.MACD(in.cursor, x, 9, 26, 12, 1, kOut);
        const auto line = Values(macd.get(), L"out"), signal = Values(macd.get(), L"outSignal");
        ExpectZeroThrough(line, 25, "line");
        ExpectRecords(line, {{26, 7 * c.step}, {40, 7 * c.step}}, "line");
        ExpectZeroThrough(signal, 33, "signal");
        ExpectRecords(signal, {{34, 7 * c.step}, {40, 7 * c.step}}, "signal");
        AnalysisInput bars;
        bars.Add(L"Close", Line(40, 200, c.step));
        const auto histogram = Values(osc.MACDHistogram(bars.cursor, bars.set, 9, 26, 12, kOut).get(), L"out");
        ExpectZeroThrough(histogram, 33, "histogram");
        ExpectRecords(histogram, {{34, 0}, {40, 0}}, "histogram");
        // The exponential price oscillator: 100 (7 steps) / (x - 12.5 steps) at 27.
        const double x27 = 200 + 26 * c.step;
        ExpectRecords(Values(osc.PriceOscillator(in.cursor, x, 26, 12, 1, kOut).get(), L"out"),
            {{26, 0}, {27, 100 * 7 * c.step / (x27 - 12.5 * c.step)}}, "price oscillator");
    }
}

TEST(AnalysisSeriesShapes, WilderAndTriangularStartFromAFullWindow)
{
    {
        // Bars one step up each with a range of 2: the true range is 2 from record 2, the up move 1
        // and no down move, so with p = 14 ATR is 2 from 15, DI+ 50 and DX 100; ADX climbs from 0 at
        // 14 toward 100: floor(100 / 14 + 0.5) = 7 at 15, floor((100 + 7 x 13) / 14 + 0.5) = 14 at 16.
        AnalysisInput in;
        in.Add(L"High", Line(40, 101, 1));
        in.Add(L"Low", Line(40, 99, 1));
        in.Add(L"Close", Line(40, 100, 1));
        COscillator osc;
        auto dms = osc.DirectionalMovementSystem(in.cursor, in.set, 14);
        ASSERT_NE(dms, nullptr);
        ExpectRecords(Values(dms.get(), L"TRSum"), {{14, 0}, {15, 2}, {40, 2}}, "ATR");
        ExpectRecords(Values(dms.get(), L"DI+"), {{15, 50}, {40, 50}}, "DI+");
        ExpectRecords(Values(dms.get(), L"DI-"), {{15, 0}, {40, 0}}, "DI-");
        ExpectRecords(Values(dms.get(), L"ADX"), {{14, 0}, {15, 7}, {16, 14}, {28, 65}, {40, 85}}, "ADX");
    }
    {
        // The triangular average of prices at 55 is 55 from its first record, N + 1.
        AnalysisInput in;
        const CField& x = in.Add(L"Close", std::vector<double>(30, 55));
        CMovingAverage ma;
        for (const int p : {9, 10}) {
            const auto tma = Values(ma.TriangularMovingAverage(in.cursor, x, p, kOut).get(), L"out");
            ExpectRecords(tma, {{p, 0}, {p + 1, 55}, {30, 55}}, p == 9 ? "TMA 9" : "TMA 10");
        }
        // Welles Wilder's smoothing of it (from record 1) is 55 from 10.
        ExpectRecords(Values(ma.WellesWilderSmoothing(x, 10, kOut).get(), L"out"), {{9, 0}, {10, 55}, {30, 55}},
            "Wilder");
    }
}
