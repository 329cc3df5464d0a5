// Index functions and bands against hand-computed values.
#include "AnalysisFixture.h"

#include "FrontEnd/Manager/chartengine/analysis/Bands.h"
#include "FrontEnd/Manager/chartengine/analysis/Index.h"
#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

const CString kOut(L"out");

void AddBars(AnalysisInput& in, const std::vector<double>& h, const std::vector<double>& l, const std::vector<double>& c)
{
    in.Add(L"High", h);
    in.Add(L"Low", l);
    in.Add(L"Close", c);
}

} // namespace

TEST(AnalysisIndex, StrengthIndexesAtTheEnds)
{
    CIndex index;
    struct Case {
        const char* what;
        std::vector<double> prices;
        double rsi, mfi; // at the last records
    };
    // Without losses the RSI is 100, without gains 0, without any change 50; the MFI of a
    // window whose flow only rose is 100, only fell 0, and without flow it keeps 0.
    const Case cases[] = {{"rising", Range(1, 6), 100, 100}, {"falling", {6, 5, 4, 3, 2, 1}, 0, 0},
        {"flat", {3, 3, 3, 3, 3, 3}, 50, 0}};
    for (const Case& c : cases) {
        AnalysisInput rsi;
        const CField& x = rsi.Add(L"Close", c.prices);
        const auto values = Values(index.RelativeStrengthIndex(rsi.cursor, x, 3, kOut).get(), L"out");
        ExpectRecords(values, {{4, 0}, {5, c.rsi}, {6, c.rsi}}, c.what);
        AnalysisInput mfi;
        AddBars(mfi, c.prices, c.prices, c.prices);
        mfi.Add(L"Volume", std::vector<double>(6, 0)); // volume below 1 counts as 1
        ExpectRecords(Values(index.MoneyFlowIndex(mfi.cursor, mfi.set, 3, kOut).get(), L"out"),
            {{3, 0}, {4, c.mfi}, {6, c.mfi}}, c.what);
    }
    {
        // MFI 2 on typical prices 1, 2, 1, 2: at 3 a rise of flow 2 and a fall of flow 1.
        AnalysisInput mfi;
        AddBars(mfi, {1, 2, 1, 2}, {1, 2, 1, 2}, {1, 2, 1, 2});
        mfi.Add(L"Volume", {1, 1, 1, 1});
        ExpectRecords(Values(index.MoneyFlowIndex(mfi.cursor, mfi.set, 2, kOut).get(), L"out"),
            {{2, 0}, {3, 100 - 100 / 3.0}, {4, 100 - 100 / 3.0}}, "MFI both ways");
    }
    // The Wilder RSI: p = 2 on 1, 2, 1, 2: AU = AD = 0.5 at 3, then (0.5 + 1) / 2 and 0.25 at 4.
    AnalysisInput in;
    const CField& x = in.Add(L"Close", {1, 2, 1, 2});
    ExpectRecords(Values(index.RelativeStrengthIndex(in.cursor, x, 2, kOut).get(), L"out"), {{3, 0}, {4, 75}}, "Wilder");
    AnalysisInput one;
    AddBars(one, {5}, {5}, {5});
    one.Add(L"Volume", {10});
    ExpectRecords(Values(index.MoneyFlowIndex(one.cursor, one.set, 1, kOut).get(), L"out"), {{1, 0}}, "n = 1");
}

TEST(AnalysisIndex, CorrectedForms)
{
    CIndex index;
    {
        // Elder force V (C[r-1] - C[r]) / 1,000,000: the previous close minus the close.
        AnalysisInput in;
        in.Add(L"Close", {10, 12});
        in.Add(L"Volume", {1e6, 1e6});
        ExpectRecords(Values(index.ElderForceIndex(in.cursor, in.set, kOut).get(), L"out"), {{2, -2}}, "force");
    }
    {
        // QStick averages High - Low (9, 8, 6), not Close - Open.
        AnalysisInput in;
        in.Add(L"Open", {1, 1, 1});
        in.Add(L"High", {9, 9, 9});
        in.Add(L"Low", {0, 1, 3});
        in.Add(L"Close", {2, 3, 4});
        ExpectRecords(Values(index.QStick(in.cursor, in.set, 2, 0, kOut).get(), L"out"), {{2, 8.5}, {3, 7}}, "QStick");
        EXPECT_EQ(index.QStick(in.cursor, in.set, 2, 8, kOut), nullptr);
    }
    {
        // RAVI on VIDYA averages (scale 0.65), which carry from 0. On the line 1..6 VIDYA 2 moves
        // from record 3: 1.95, 3.2825, 4.398875, 5.43960625; VIDYA 4 from record 5: 3.25, 5.0375.
        AnalysisInput in;
        const CField& x = in.Add(L"Close", Range(1, 6));
        ExpectRecords(Values(index.RAVI(in.cursor, x, 2, 4, kOut).get(), L"out"),
            {{4, 0}, {5, 100 * (4.398875 - 3.25) / 3.25}, {6, 100 * (5.43960625 - 5.0375) / 5.0375}}, "RAVI");
    }
    {
        // Chaikin: each bar its own close location, a close at mid-range 0 with its volume in
        // the divisor: (1 * 0 + 1 * 1) / 2 at 3 and (1 * 1 + 1 * 0) / 2 at 4.
        AnalysisInput in;
        AddBars(in, {10, 10, 10, 10}, {0, 0, 0, 0}, {0, 5, 10, 5});
        in.Add(L"Volume", {1, 1, 1, 1});
        ExpectRecords(Values(index.ChaikinMoneyFlow(in.cursor, in.set, 2, kOut).get(), L"out"),
            {{2, 0}, {3, 0.5}, {4, 0.5}}, "Chaikin");
        // A bar whose high equals its low counts 0, not the newer bar's location 1:
        // (3 * 0 + 1 * 1) / 4 at 3.
        AnalysisInput still;
        AddBars(still, {10, 5, 10}, {0, 5, 0}, {0, 5, 10});
        still.Add(L"Volume", {1, 3, 1});
        ExpectRecords(Values(index.ChaikinMoneyFlow(still.cursor, still.set, 2, kOut).get(), L"out"),
            {{2, 0}, {3, 0.25}}, "Chaikin H = L");
        AnalysisInput flat;
        AddBars(flat, {4, 4, 4}, {4, 4, 4}, {4, 4, 4});
        flat.Add(L"Volume", {1, 1, 1});
        ExpectRecords(Values(index.ChaikinMoneyFlow(flat.cursor, flat.set, 2, kOut).get(), L"out"), {{3, 0}}, "H = L");
    }
    {
        // SMI 2, smoothing 1: the first smoothing averages s + 1 = 2 records (CHHLL 2.5 and HHLL 2
        // at 3: 100 * 2.5 / 1); from 4 the close sits at the top of the smoothed range (2 = 4 / 2)
        // and %K repeats the value before.
        AnalysisInput in;
        AddBars(in, {2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5}, {2, 3, 4, 5, 6, 7});
        auto smi = index.StochasticMomentumIndex(in.cursor, in.set, 2, 1, 1, 1, 0, 0);
        ASSERT_NE(smi, nullptr);
        EXPECT_EQ(smi->GetFieldCount(), 1); // no %D for 1 %D period
        ExpectRecords(Values(smi.get(), L"%K"), {{2, 0}, {3, 250}, {4, 250}, {6, 250}}, "SMI");
        auto withD = index.StochasticMomentumIndex(in.cursor, in.set, 2, 1, 1, 2, 0, 0);
        ASSERT_EQ(withD->GetFieldCount(), 2);
        EXPECT_EQ(withD->GetFieldAt(1)->GetFieldName(), CString(L"%D"));
    }
    {
        // Random walk index: the largest look-back k, scaled by ATR[k] and sqrt(r - k).
        AnalysisInput in;
        AddBars(in, {2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5}, Range(1, 6));
        auto rwi = index.RandomWalkIndex(in.cursor, in.set, 3, kOut);
        ExpectRecords(Values(rwi.get(), L"out High"), {{5, 0}, {6, 1.5}}, "high");
        ExpectRecords(Values(rwi.get(), L"out Low"), {{5, 0}, {6, 0.5}}, "low");
    }
    {
        // Historical volatility with log10: ratios 10, 10, 100 give logs 1, 1, 2 and a deviation of
        // 0.5 at 4.
        AnalysisInput in;
        const CField& x = in.Add(L"Close", {1, 10, 100, 10000});
        ExpectRecords(Values(index.HistoricalVolatility(in.cursor, x, 2, 1, 1, kOut).get(), L"out"), {{3, 0}, {4, 0.5}},
            "volatility");
    }
}

TEST(AnalysisIndex, PartsValues)
{
    CIndex index;
    {
        AnalysisInput in;
        AddBars(in, Range(1, 6), Range(1, 6), Range(1, 6));
        const auto cci = Values(index.CommodityChannelIndex(in.cursor, in.set, 3, kOut).get(), L"out");
        // Record 6: mean 5, deviation (2 + 1 + 0 + 1) / 3 over records 3 to 6.
        ExpectRecords(cci, {{5, 0}, {6, 1 / (0.015 * 4 / 3)}}, "CCI 3");
    }
    {
        AnalysisInput in;
        const CField& price = in.Add(L"Close", {10, 11, 12, 11});
        const CField& volume = in.Add(L"Volume", {100, 200, 150, 300});
        ExpectRecords(Values(index.PositiveVolumeIndex(in.cursor, price, volume, kOut).get(), L"out"),
            {{1, 1}, {2, 1.1}, {3, 1.1}, {4, 1.1 * 11 / 12}}, "PVI");
        ExpectRecords(Values(index.NegativeVolumeIndex(in.cursor, price, volume, kOut).get(), L"out"),
            {{1, 1}, {3, 12.0 / 11}, {4, 12.0 / 11}}, "NVI");
        ExpectRecords(Values(index.OnBalanceVolume(in.cursor, price, volume, kOut).get(), L"out"),
            {{1, 0}, {2, 200}, {3, 350}, {4, 50}}, "OBV");
        ExpectRecords(Values(index.PerformanceIndex(in.cursor, price, kOut).get(), L"out"), {{1, 0}, {3, 20}},
            "performance");
        // A base given is taken as it stands, a negative one too.
        ExpectRecords(Values(index.PerformanceIndex(in.cursor, price, kOut, -20.0).get(), L"out"),
            {{1, 0}, {3, 100 * (12 + 20) / -20.0}}, "performance against a negative base");
        ExpectRecords(Values(index.ComparativeRelativeStrength(in.cursor, price, price, kOut).get(), L"out"),
            {{1, kAnalysisNull}, {4, kAnalysisNull}}, "CRS");
        ExpectRecords(Values(index.TradeVolumeIndex(in.cursor, price, volume, 5, kOut).get(), L"out"), {{4, 0}},
            "within the tick");
    }
    {
        AnalysisInput in;
        AddBars(in, {5, 5, 5}, {5, 5, 5}, {5, 5, 5});
        in.Add(L"Open", {5, 5, 5});
        EXPECT_EQ(index.SwingIndex(in.cursor, in.set, 0, kOut), nullptr);
        EXPECT_EQ(index.AccumulativeSwingIndex(in.cursor, in.set, -1, kOut), nullptr);
        ExpectRecords(Values(index.GopalakrishnanRangeIndex(in.cursor, in.set, 1, kOut).get(), L"out"), {{1, 0}, {2, kAnalysisNull}},
            "flat range");
    }
}

// The swing index's range R by which of u = |H - Cp|, v = |L - Cp| and
// w = H - L leads, the larger of u and v as K, and R carried over a bar
// where none leads (u = v above w); the accumulative index sums them.
TEST(AnalysisIndex, SwingIndexRangeByTheLeadingDistance)
{
    CIndex index;
    struct Case {
        const char* what;
        std::vector<double> open, high, low, close;
        std::map<int, double> swing;
    };
    const Case cases[] = {
        // u 4 leads: R = 4 - 1 / 2 + |10 - 8| / 4 = 4, K = 4: 50 (3 + 1 / 2 + 1 / 2) / 4 * 4 / 2.
        {"u leads", {8, 12}, {10, 14}, {8, 11}, {10, 13}, {{1, 0}, {2, 100}}},
        // v 4 leads: R = 4 - 1 / 2 = 3.5, K = 4: 50 (-3 - 1 / 2) / 3.5 * 4 / 2.
        {"v leads", {10, 8}, {10, 9}, {10, 6}, {10, 7}, {{2, -100}}},
        // w 4 leads over u = v = 2: R = 4, K = 2: 50 (1 + 1) / 4 * 2 / 2.
        {"w leads", {10, 9}, {10, 12}, {10, 8}, {10, 11}, {{2, 25}}},
        // Record 3: u = v = 2 above w = 0, so R stays 3.5 from record 2 and K = 2:
        // 50 (2 + 0 + (13 - 12) / 4) / 3.5 * 2 / 2.
        {"R carried", {10, 12, 15}, {10, 14, 15}, {10, 11, 15}, {10, 13, 15}, {{2, 50.0 * 3.5 / 3.5 * 2}, {3, 50 * 2.25 / 3.5}}},
        // H = L = the previous close: u, v and w are 0, so K = 0 and the record is 0.
        {"no move", {10, 12, 13}, {10, 14, 13}, {10, 11, 13}, {10, 13, 13}, {{3, 0}}},
    };
    for (const Case& c : cases) {
        AnalysisInput in;
        in.Add(L"Open", c.open);
        AddBars(in, c.high, c.low, c.close);
        const auto swing = Values(index.SwingIndex(in.cursor, in.set, 2, kOut).get(), L"out");
        ExpectRecords(swing, c.swing, c.what);
        const auto sum = Values(index.AccumulativeSwingIndex(in.cursor, in.set, 2, kOut).get(), L"out");
        double total = 0;
        for (std::size_t r = 0; r < swing.size(); ++r) {
            total += swing[r];
            EXPECT_NEAR(sum[r], total, 1e-9) << c.what << " record " << r + 1;
        }
    }
}

// Twiggs: the accumulation of each bar against its true high and low (0.001
// in place of a range of 0), averaged exponentially as the volume is, the
// quotient of the two averages from record p + 1.
TEST(AnalysisIndex, TwiggsMoneyFlowIsTheRatioOfTwoExponentialAverages)
{
    AnalysisInput in;
    // Record 2: true range 12 - 9, ((12 - 9) - 0) / 3 * 200 = 200. Record 3 has no true range
    // (12 to 12, the close before 12): ((13 - 12) - (12 - 13)) / 0.001 * 300. Record 4: true range
    // 14 - 11, (0 - 3) / 3 * 100 = -100; record 5: true range 15 - 11, (3 - 1) / 4 * 50.
    AddBars(in, {10, 12, 12, 14, 15}, {8, 10, 12, 11, 12}, {9, 12, 13, 11, 14});
    in.Add(L"Volume", {100, 200, 300, 100, 50});
    AnalysisInput ad;
    const CField& accumulation = ad.Add(L"x", {0, 200, 2 / 0.001 * 300, -100, (3.0 - 1) / 4 * 50});
    CMovingAverage average;
    const auto ea = Values(average.ExponentialMovingAverage(ad.cursor, accumulation, 2, kOut).get(), L"out");
    const auto ev = Values(average.ExponentialMovingAverage(in.cursor, in.Field(L"Volume"), 2, kOut).get(), L"out");
    const auto twiggs = Values(CIndex().TwiggsMoneyFlow(in.cursor, in.set, 2, kOut).get(), L"out");
    ASSERT_EQ(twiggs.size(), 5u);
    ExpectZeroThrough(twiggs, 2, "lead");
    for (std::size_t r = 2; r < 5; ++r) {
        ASSERT_NE(ev[r], 0);
        EXPECT_NEAR(twiggs[r], ea[r] / ev[r], 1e-9) << "record " << r + 1;
    }
}

// The channel index of the last record alone against the full calculation's
// newest record, bit for bit: the distances from the mean are added in the
// window's record order whatever the period (below four, a multiple of four,
// between), over typical prices whose sums round differently by order.
TEST(AnalysisIndex, TheLastChannelIndexIsTheFullCalculationsNewestBitForBit)
{
    for (int periods : {1, 2, 3, 4, 5, 7, 8, 9, 12, 20}) {
        SCOPED_TRACE(periods);
        const int n = 2 * periods + 3;
        std::vector<double> high, low, close;
        for (int i = 0; i < n; ++i) {
            // Tenths, a large value now and then and a tiny one beside it.
            const double c = (i % 5 == 3 ? 1e7 : 0.1 * (i % 7)) + (i % 3 == 1 ? 1e-9 : 0.3);
            close.push_back(c);
            high.push_back(c + 0.2 * (i % 4));
            low.push_back(c - 0.1 * (i % 6));
        }
        AnalysisInput in;
        AddBars(in, high, low, close);
        const auto full = Values(CIndex().CommodityChannelIndex(in.cursor, in.set, periods, kOut).get(), L"out");
        ASSERT_EQ(full.size(), static_cast<size_t>(n));
        double last = 0;
        ASSERT_TRUE(CIndex::LastCommodityChannel(in.Field(L"High"), in.Field(L"Low"), in.Field(L"Close"), periods, last));
        // As the column keeps it (a single period's 0 / 0 is null).
        last = CField::Stored(last);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(full.back()), std::bit_cast<std::uint64_t>(last))
            << full.back() << " against " << last;
    }
}

TEST(AnalysisBands, PartsValues)
{
    CBands bands;
    {
        AnalysisInput in;
        const CField& x = in.Add(L"Close", Range(1, 20));
        auto bb = bands.BollingerBands(in.cursor, x, 20, 2, 0);
        ASSERT_NE(bb, nullptr);
        ExpectRecords(Values(bb.get(), L"Bollinger Band Median"), {{20, 10.5}}, "median at 20");
        ExpectRecords(Values(bb.get(), L"Bollinger Band Top"), {{20, 0}}, "no band at 20");
        EXPECT_EQ(in.cursor.GetPosition(), 21);
        for (int code : {6, 8, -1})
            EXPECT_EQ(bands.BollingerBands(in.cursor, x, 20, 2, code), nullptr) << code;
        EXPECT_EQ(bands.BollingerBands(in.cursor, x, 21, 2, 0), nullptr);
        EXPECT_EQ(bands.BollingerBands(in.cursor, x, 5, -1, 0), nullptr);
        EXPECT_EQ(bands.BollingerBands(in.cursor, x, 5, std::nan(""), 0), nullptr);
    }
    {
        // Population deviation: 2, 4, 4, 4, 5, 5, 7, 9 about 5 is 2.
        AnalysisInput in;
        const CField& x = in.Add(L"Close", {0, 2, 4, 4, 4, 5, 5, 7, 9});
        auto bb = bands.BollingerBands(in.cursor, x, 8, 2, 0);
        ExpectRecords(Values(bb.get(), L"Bollinger Band Top"), {{9, 9}}, "top");
        ExpectRecords(Values(bb.get(), L"Bollinger Band Bottom"), {{9, 1}}, "bottom");
    }
    {
        AnalysisInput in;
        const CField& x = in.Add(L"Close", std::vector<double>(5, 50));
        auto envelope = bands.MovingAverageEnvelope(in.cursor, x, 3, 0, 10);
        ExpectRecords(Values(envelope.get(), L"Envelope Top"), {{2, 0}, {3, 55}}, "top");
        ExpectRecords(Values(envelope.get(), L"Envelope Bottom"), {{3, 45}}, "bottom");
        EXPECT_EQ(bands.MovingAverageEnvelope(in.cursor, x, 3, 6, 10), nullptr);
    }
    {
        AnalysisInput in;
        const CField& h = in.Add(L"High", std::vector<double>(8, 10));
        const CField& l = in.Add(L"Low", std::vector<double>(8, 9));
        const CField& c = in.Add(L"Close", std::vector<double>(8, 9.5));
        EXPECT_EQ(bands.HighLowBands(in.cursor, h, l, c, 5), nullptr);
        auto hl = bands.HighLowBands(in.cursor, h, l, c, 7);
        ASSERT_NE(hl, nullptr);
        // A flat close has no R-squared: the median's VIDYA never leaves its start at 0.
        ExpectRecords(Values(hl.get(), L"High Low Bands Median"), {{8, 0}}, "median");
    }
    {
        AnalysisInput in;
        const CField& h = in.Add(L"High", {24.3, 5.5});
        const CField& l = in.Add(L"Low", {24.3, 5.5});
        auto prime = bands.PrimeNumberBands(in.cursor, h, l);
        ExpectRecords(Values(prime.get(), L"Prime Bands Top"), {{1, 29}, {2, 53}}, "top");
        ExpectRecords(Values(prime.get(), L"Prime Bands Bottom"), {{1, 23}, {2, 47}}, "bottom");
        // A start of 3 or less is its own bottom; a top start of 0 repeats the top before.
        AnalysisInput low;
        const CField& h2 = low.Add(L"High", {10, 0.8, -2});
        const CField& l2 = low.Add(L"Low", {10, 0.5, -2});
        auto small = bands.PrimeNumberBands(low.cursor, h2, l2);
        ExpectRecords(Values(small.get(), L"Prime Bands Top"), {{1, 11}, {2, 11}, {3, -20}}, "small top");
        ExpectRecords(Values(small.get(), L"Prime Bands Bottom"), {{1, 7}, {2, 0}, {3, -20}}, "small bottom");
    }
    {
        // A fractal high at record 3 is confirmed at record 5.
        AnalysisInput in;
        in.Add(L"High", {1, 2, 9, 2, 1, 1});
        in.Add(L"Low", {1, 1, 1, 1, 1, 1});
        auto fractal = bands.FractalChaosBands(in.cursor, in.set, 1);
        ExpectRecords(Values(fractal.get(), L"Fractal High"), {{5, 9}, {6, 9}}, "upper");
        AnalysisInput few;
        few.Add(L"High", {1, 2, 3});
        few.Add(L"Low", {1, 1, 1});
        ExpectRecords(Values(bands.FractalChaosBands(few.cursor, few.set, 2).get(), L"Fractal High"),
            {{2, kAnalysisNull}, {3, kAnalysisNull}}, "fewer than 5");
    }
    {
        AnalysisInput in;
        AddBars(in, {11, 12, 13}, {9, 10, 11}, {10, 11, 12});
        auto keltner = bands.KeltnerChannel(in.cursor, in.set, 2, 1.5, 0, kOut);
        // TR 0, 2, 2: ATR 1 at 2 and 2 at 3; the median 10.5 and 11.5.
        ExpectRecords(Values(keltner.get(), L"out Top"), {{2, 12}, {3, 14.5}}, "top");
        ExpectRecords(Values(keltner.get(), L"out Bottom"), {{3, 8.5}}, "bottom");
        EXPECT_EQ(keltner->GetFieldCount(), 2);
    }
}
