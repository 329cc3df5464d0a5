// The averages, price functions and regression against hand-computed values.
#include "AnalysisFixture.h"

#include "FrontEnd/Manager/chartengine/analysis/General.h"
#include "FrontEnd/Manager/chartengine/analysis/LinearRegression.h"
#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"

#include <gtest/gtest.h>


namespace {

const CString kOut(L"out");

} // namespace

TEST(AnalysisAverages, PartsValues)
{
    CMovingAverage ma;
    {
        AnalysisInput in;
        const CField& x = in.Add(L"Close", {1, 2, 3});
        // N above n: the simple average writes nothing, the exponential one the mean at n.
        ExpectRecords(Values(ma.SimpleMovingAverage(in.cursor, x, 5, kOut).get(), L"out"), {{1, 0}, {2, 0}, {3, 0}},
            "SMA 5 on 3");
        ExpectRecords(Values(ma.ExponentialMovingAverage(in.cursor, x, 5, kOut).get(), L"out"), {{2, 0}, {3, 2}},
            "EMA 5 on 3");
        ExpectRecords(Values(ma.WeightedMovingAverage(in.cursor, x, 5, kOut).get(), L"out"), {{3, 0}}, "WMA 5 on 3");
        ExpectRecords(Values(ma.TriangularMovingAverage(in.cursor, x, 5, kOut).get(), L"out"), {{3, 0}}, "TMA 5 on 3");
    }
    {
        AnalysisInput in;
        const CField& x = in.Add(L"Close", {3, 6, 9, 12});
        // Code 6 is Welles Wilder smoothing of the closes from record 1 (seeded at 3 with the
        // mean of 3, 6, 9, then 6 + (12 - 6) / 3); 8 and -1 give nothing.
        ExpectRecords(Values(ma.MovingAverageByType(in.cursor, x, 3, 6, kOut).get(), L"out"),
            {{2, 0}, {3, 6}, {4, 8}}, "code 6");
        EXPECT_EQ(ma.MovingAverageByType(in.cursor, x, 3, 8, kOut), nullptr);
        EXPECT_EQ(ma.MovingAverageByType(in.cursor, x, 3, -1, kOut), nullptr);
        // SMA first at N, WMA one later.
        ExpectRecords(Values(ma.SimpleMovingAverage(in.cursor, x, 2, kOut).get(), L"out"), {{1, 0}, {2, 4.5}, {4, 10.5}},
            "SMA 2");
        ExpectRecords(Values(ma.WeightedMovingAverage(in.cursor, x, 2, kOut).get(), L"out"), {{2, 0}, {3, 8}, {4, 11}},
            "WMA 2");
    }
    {
        AnalysisInput in;
        const CField& x = in.Add(L"Close", {1, 2, 3, 4, 5});
        CLinearRegression regression;
        auto set = regression.Regression(in.cursor, x, 3);
        ExpectRecords(Values(set.get(), L"Slope"), {{3, 0}, {4, 1}, {5, 1}}, "slope");
        ExpectRecords(Values(set.get(), L"Intercept"), {{4, 2}, {5, 3}}, "intercept");
        ExpectRecords(Values(set.get(), L"Forecast"), {{4, 5}, {5, 6}}, "forecast");
        ExpectRecords(Values(set.get(), L"RSquared"), {{4, 1}, {5, 1}}, "R squared");
        // The time-series average is the forecast.
        ExpectRecords(Values(ma.TimeSeriesMovingAverage(in.cursor, x, 3, kOut).get(), L"out"), {{3, 0}, {4, 5}}, "TSMA");
    }
    {
        AnalysisInput in;
        const CField& x = in.Add(L"Close", {4, 4, 4, 4, 7});
        CLinearRegression regression;
        auto set = regression.Regression(in.cursor, x, 3);
        // A flat window: slope 0, intercept and forecast the value, R squared kept (0 before any).
        ExpectRecords(Values(set.get(), L"Slope"), {{4, 0}, {5, 1.5}}, "slope");
        ExpectRecords(Values(set.get(), L"Intercept"), {{4, 4}}, "intercept");
        ExpectRecords(Values(set.get(), L"Forecast"), {{4, 4}}, "forecast");
        ExpectRecords(Values(set.get(), L"RSquared"), {{4, 0}, {5, 0.75}}, "R squared");
    }
    {
        // A flat window after a sloped one keeps that window's R squared (3, 5, 5 give 0.75 at 5).
        AnalysisInput in;
        const CField& x = in.Add(L"Close", {1, 2, 3, 5, 5, 5});
        auto set = CLinearRegression().Regression(in.cursor, x, 3);
        ExpectRecords(Values(set.get(), L"Slope"), {{5, 1}, {6, 0}}, "slope after a slope");
        ExpectRecords(Values(set.get(), L"Forecast"), {{6, 5}}, "forecast of the flat window");
        ExpectRecords(Values(set.get(), L"RSquared"), {{5, 0.75}, {6, 0.75}}, "R squared kept");
    }
    {
        AnalysisInput in;
        const CField& x = in.Add(L"Close", {100, 110, 99});
        CGeneral general;
        ExpectRecords(Values(general.PriceROC(in.cursor, x, 1, kOut).get(), L"out"), {{1, 0}, {2, 10}, {3, -10}}, "ROC");
        AnalysisInput volumes;
        const CField& v = volumes.Add(L"Volume", {100, 0, 50, 75});
        ExpectRecords(Values(general.VolumeROC(volumes.cursor, v, 1, kOut).get(), L"out"),
            {{2, -100}, {3, -100}, {4, 50}}, "volume ROC over a 0 base");
    }
    {
        // The source holding the null value: the simple average takes it as it stands.
        AnalysisInput in;
        const CField& x = in.Add(L"Close", {1, kAnalysisNull, 3});
        ExpectRecords(Values(ma.SimpleMovingAverage(in.cursor, x, 3, kOut).get(), L"out"),
            {{3, (4 + kAnalysisNull) / 3}}, "SMA with a null record");
    }
}

// Hand-worked values of the averages, each with its arithmetic in the comment.
TEST(AnalysisAverages, Corrections)
{
    CMovingAverage ma;
    {
        // EMA seeded at p with the mean of the first p: 4 at 3, then 0.5 * 4 + 0.5 * 8 and
        // 0.5 * 6 + 0.5 * 10.
        AnalysisInput in;
        const CField& x = in.Add(L"Close", {2, 4, 6, 8, 10});
        ExpectRecords(Values(ma.ExponentialMovingAverage(in.cursor, x, 3, kOut).get(), L"out"),
            {{2, 0}, {3, 4}, {4, 6}, {5, 8}}, "EMA");
        // p = n: the mean of all records at 5.
        ExpectRecords(Values(ma.ExponentialMovingAverage(in.cursor, x, 5, kOut).get(), L"out"), {{4, 0}, {5, 6}},
            "EMA over all records");
    }
    {
        // Triangular 4 (L1 = 2, L2 = 3): the first pass from record 2 (means i - 0.5), the
        // second from record 5 over full windows of it: (2.5 + 3.5 + 4.5) / 3 at 5.
        AnalysisInput in;
        const CField& x = in.Add(L"Close", Range(1, 8));
        ExpectRecords(Values(ma.TriangularMovingAverage(in.cursor, x, 4, kOut).get(), L"out"),
            {{4, 0}, {5, 3.5}, {6, 4.5}, {7, 5.5}, {8, 6.5}}, "triangular");
        // Odd N: L1 = L2 = 2 for N = 3: (2.5 + 3.5) / 2 at 4.
        ExpectRecords(Values(ma.TriangularMovingAverage(in.cursor, x, 3, kOut).get(), L"out"),
            {{3, 0}, {4, 3}, {5, 4}}, "triangular 3");
    }
    {
        // VIDYA carries its own value from 0 at record 1: (1 - r) VIDYA[i-1] + r x[i]. R-squared is
        // 0 to record N and 1 on the line after it: 0.65 * 4 at 4, then 0.35 * 2.6 + 0.65 * 5 and
        // 0.35 * 4.16 + 0.65 * 6.
        AnalysisInput in;
        const CField& x = in.Add(L"Close", Range(1, 6));
        ExpectRecords(Values(ma.VIDYA(in.cursor, x, 3, 0.65, kOut).get(), L"out"),
            {{1, 0}, {2, 0}, {3, 0}, {4, 2.6}, {5, 4.16}, {6, 5.356}}, "VIDYA");
        EXPECT_EQ(in.cursor.GetPosition(), 7);
        // Scale 0: nothing moves the average from its start.
        ExpectRecords(Values(ma.VIDYA(in.cursor, x, 3, 0, kOut).get(), L"out"), {{1, 0}, {2, 0}, {6, 0}}, "VIDYA scale 0");
    }
    {
        // Welles Wilder of closes from record 1, seeded at p with the mean of the first p:
        // 4.5 at 2 for p = 2, then 4.5 + (9 - 4.5) / 2, 6.75 + (12 - 6.75) / 2, ...
        AnalysisInput in;
        const CField& x = in.Add(L"Close", {3, 6, 9, 12, 15});
        ExpectRecords(Values(ma.WellesWilderSmoothing(x, 2, kOut).get(), L"out"),
            {{1, 0}, {2, 4.5}, {3, 6.75}, {4, 9.375}, {5, 12.1875}}, "Wilder");
        // From record 2 (the true range's and the moves' form): seeded at p + 1 with the
        // mean of records 2 to p + 1, 7.5 at 3, then 7.5 + (12 - 7.5) / 2 and 9.75 + (15 - 9.75) / 2.
        ExpectRecords(Values(ma.WellesWilderSmoothing(x, 2, kOut, 2).get(), L"out"),
            {{1, 0}, {2, 0}, {3, 7.5}, {4, 9.75}, {5, 12.375}}, "Wilder from 2");
        // p = n: one full window, its mean at n; beyond it no value.
        ExpectRecords(Values(ma.WellesWilderSmoothing(x, 5, kOut).get(), L"out"), {{4, 0}, {5, 9}}, "Wilder at n");
        ExpectRecords(Values(ma.WellesWilderSmoothing(x, 6, kOut).get(), L"out"), {{5, 0}}, "Wilder beyond");
        ExpectRecords(Values(ma.WellesWilderSmoothing(x, 5, kOut, 2).get(), L"out"), {{5, 0}}, "Wilder from 2 beyond");
    }
    {
        // Relative to the N records before i, from record N, whose window holds record 0 (0):
        // 4 / 2 at 2, 8 / 4 at 3.
        AnalysisInput in;
        const CField& x = in.Add(L"Volume", {4, 4, 8});
        ExpectRecords(Values(ma.RelativeToPriorAverage(in.cursor, x, 2, kOut).get(), L"out"), {{1, 0}, {2, 2}, {3, 2}},
            "relative to prior");
        AnalysisInput zeros;
        const CField& z = zeros.Add(L"Volume", {0, 0, 5});
        ExpectRecords(Values(ma.RelativeToPriorAverage(zeros.cursor, z, 2, kOut).get(), L"out"),
            {{2, kAnalysisNull}, {3, kAnalysisNull}},
            "relative to zeros");
    }
    {
        // Highest and lowest over the N + 1 records i - N .. i: windows 1-4 and 2-5.
        AnalysisInput in;
        const CField& x = in.Add(L"Close", {1, 5, 2, 3, 4});
        CGeneral general;
        ExpectRecords(Values(general.MaxOverPeriod(in.cursor, x, 3, kOut).get(), L"out"), {{3, 0}, {4, 5}, {5, 5}},
            "highest");
        ExpectRecords(Values(general.MinOverPeriod(in.cursor, x, 3, kOut).get(), L"out"), {{3, 0}, {4, 1}, {5, 2}},
            "lowest");
    }
    {
        // The variable average starts from 0; a flat window (null oscillator) holds it, and the
        // first move, at 12, has |CMO| = 100: the whole new value.
        AnalysisInput in;
        const CField& x = in.Add(L"Close", {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6});
        auto set = ma.VariableMovingAverage(in.cursor, x, kOut);
        ExpectRecords(Values(set.get(), L"out"), {{1, 0}, {10, 0}, {11, 0}, {12, 6}}, "variable");
        // The same for every N through the dispatcher.
        EXPECT_EQ(Values(ma.MovingAverageByType(in.cursor, x, 3, 4, kOut).get(), L"out"),
            Values(ma.MovingAverageByType(in.cursor, x, 30, 4, kOut).get(), L"out"));
    }
}

TEST(AnalysisAverages, PriceFunctionsAndDeviation)
{
    AnalysisInput in;
    in.Add(L"High", {10, 12});
    in.Add(L"Low", {8, 9});
    in.Add(L"Close", {9, 11});
    CGeneral general;
    ExpectRecords(Values(general.HighMinusLow(in.cursor, in.set, kOut).get(), L"out"), {{1, 2}, {2, 3}}, "H - L");
    ExpectRecords(Values(general.MedianPrice(in.cursor, in.set, kOut).get(), L"out"), {{2, 10.5}}, "median");
    ExpectRecords(Values(general.TypicalPrice(in.cursor, in.set, kOut).get(), L"out"), {{2, 32.0 / 3}}, "typical");
    ExpectRecords(Values(general.WeightedClose(in.cursor, in.set, kOut).get(), L"out"), {{2, 10.75}}, "weighted");

    AnalysisInput x;
    const CField& close = x.Add(L"Close", {2, 4, 4, 4, 5, 5, 7, 9});
    // Population deviation about the simple average at i, times k, from N + 1.
    auto set = general.StandardDeviation(x.cursor, close, 8, 2, 0, kOut);
    ExpectRecords(Values(set.get(), L"out"), {{8, 0}}, "deviation from N + 1 only");
    AnalysisInput y;
    const CField& c2 = y.Add(L"Close", {0, 2, 4, 4, 4, 5, 5, 7, 9});
    auto sd = general.StandardDeviation(y.cursor, c2, 8, 2, 0, kOut);
    ExpectRecords(Values(sd.get(), L"out"), {{8, 0}, {9, 4}}, "deviation");
    EXPECT_EQ(general.StandardDeviation(y.cursor, c2, 8, 2, 6, kOut), nullptr);
    EXPECT_EQ(general.StandardDeviation(y.cursor, c2, 0, 2, 0, kOut), nullptr);

    struct PrimeCase {
        int a;
        bool prime;
    };
    const PrimeCase primes[] = {{2, true}, {3, true}, {5, true}, {29, true}, {1, true}, {0, true}, {-7, true},
        {4, false}, {9, false}, {25, false}, {49, false}, {2147483647, true}};
    for (const PrimeCase& c : primes)
        EXPECT_EQ(general.IsPrime(c.a), c.prime) << c.a;
}

// The window loops fold two neighbouring windows side by side: each record
// holds exactly its own window's sum in record order, at odd and even record
// counts (the last window alone) and over a column shorter than the cursor
// (records beyond it read null, one window at a time).
TEST(AnalysisAverages, WindowsFoldedSideBySideHoldTheirOwnSums)
{
    CMovingAverage ma;
    CLinearRegression lr;
    for (const int n : {9, 10}) {
        for (const bool shorter : {false, true}) {
            SCOPED_TRACE(testing::Message() << n << (shorter ? " shorter" : ""));
            AnalysisInput in;
            std::vector<double> v;
            for (int i = 1; i <= n; ++i)
                v.push_back(100 + 0.37 * i - 0.011 * i * i + (i % 3 == 0 ? 0.21 : -0.13));
            in.Add(L"Cursor", v);
            CField x(shorter ? n - 2 : n, CString(L"x"));
            for (int r = 1; r <= x.GetRecordCount(); ++r)
                x.SetValue(r, v[static_cast<std::size_t>(r - 1)]);
            const int p = 4;
            const auto value = [&](int r) { return x.GetValue(r); };
            const std::vector<double> sma = Values(ma.SimpleMovingAverage(in.cursor, x, p, kOut).get(), L"out");
            const std::vector<double> wma = Values(ma.WeightedMovingAverage(in.cursor, x, p, kOut).get(), L"out");
            const std::vector<double> slope = Values(lr.Regression(in.cursor, x, p).get(), L"Slope");
            for (int i = p; i <= n; ++i) {
                double sum = 0, weighted = 0, sy = 0, sty = 0, st = 0, stt = 0;
                for (int k = i - p + 1, t = 1; k <= i; ++k, ++t) {
                    sum += value(k);
                    weighted += t * value(k);
                    sy += value(k);
                    sty += t * value(k);
                    st += t;
                    stt += static_cast<double>(t) * t;
                }
                const auto at = static_cast<std::size_t>(i - 1);
                EXPECT_EQ(sma[at], sum / p) << i;
                if (i > p) {
                    EXPECT_EQ(wma[at], weighted / (p * (p + 1.0) / 2)) << i;
                    EXPECT_EQ(slope[at], (sty - sy * st / p) / (stt - st * st / p)) << i;
                }
            }
        }
    }
}
