// The indicator classes of a symbol's bars (open, high, low, close and
// volume): values worked out by hand on small bar sets, leads, checks and
// the first missing source each reports.
#include "IndicatorTestSupport.h"

#include "FrontEnd/Manager/chartengine/indicators/IndPropDlg.h"

#include <tuple>

namespace {

const double kNull = std::nan("");

struct Bar {
    double open, high, low, close, volume;
};

// Bars whose open, high, low and close are one price.
std::vector<Bar> Flat(const std::vector<double>& prices, double volume = 1000)
{
    std::vector<Bar> bars;
    for (double p : prices)
        bars.push_back({p, p, p, p, volume});
    return bars;
}

// Bars of a gentle walk, with ranges and bodies that vary.
std::vector<Bar> Walked(int n)
{
    std::vector<Bar> bars;
    for (int i = 0; i < n; ++i) {
        const double c = 20 + 3 * std::sin(i / 5.0) + i * 0.05;
        bars.push_back({c - 0.3 + (i % 3) * 0.2, c + 0.5 + (i % 4) * 0.1, c - 0.6 - (i % 5) * 0.1, c,
            1000 + 50.0 * (i % 7)});
    }
    return bars;
}

class IndicatorBarsTest : public IndicatorTest {
protected:
    void FeedBars(const std::vector<Bar>& bars)
    {
        for (const Bar& b : bars) {
            const CDate d = JDateToCDate(m_NextJDate);
            chart.AddOHLCRecord(L"SYM", d.month, d.day, d.year, b.open, b.high, b.low, b.close);
            chart.AddSeriesValue(L"SYM.volume", m_NextJDate, b.volume, false, true);
            m_NextJDate += 1;
        }
    }
    // The class of the code with its parameter defaults, the sources naming
    // the symbol, its close, open and volume as each kind asks.
    CIndicator* AddWithDefaults(int code, const CString& name)
    {
        if (chart.AddIndicator(code, name, 0, false) != 1)
            return nullptr;
        CIndicator* ind = chart.FindIndicator(name);
        if (ind == nullptr)
            return nullptr;
        if (code == 84) {
            ind->paramTexts[0] = L"SYM.close";
            chart.SetCustomData(name, {1, 2, 3}, false);
            return ind;
        }
        auto* cls = dynamic_cast<CIndicatorClass*>(ind);
        if (cls == nullptr)
            return nullptr;
        for (size_t slot = 0; slot < cls->row.params.size(); ++slot) {
            const auto& p = cls->row.params[slot];
            const CString text(p.defaultText);
            if (p.kind == 2)
                ind->paramTexts[slot] = L"SYM";
            else if (p.kind == 3 || p.kind == 4)
                ind->paramTexts[slot] = slot == 0 ? L"SYM.close" : L"SYM.open";
            else if (p.kind == 5)
                ind->paramTexts[slot] = L"SYM.open";
            else if (p.kind == 8) // "Points" 1, "Percent" 2
                ind->paramKindList[slot] = text == L"Points" ? 1 : 2;
            else if (p.kind == 7)
                ind->paramTexts[slot] = L"SYM.volume";
            else if (p.kind == 0 || p.kind == 1)
                ind->paramKindList[slot] = static_cast<int16_t>(CIndicator::MaTypeFromName(text));
            else {
                ind->paramValues[slot] = std::wcstod(text.GetString(), nullptr);
                ind->paramKindList[slot] = static_cast<int16_t>(ind->paramValues[slot]);
            }
        }
        return ind;
    }
    // The class's volume parameter, where it has one, names the symbol's volume.
    CIndicatorClass* AddBars(int code, const std::vector<int>& ints = {}, const std::vector<double>& reals = {})
    {
        CIndicatorClass* ind = Add(code, L"I", L"SYM", ints, reals);
        if (ind != nullptr && ind->ParamCount > 1 && ind->row.params[1].kind == 7)
            ind->paramTexts[1] = L"SYM.volume";
        return ind;
    }
};

struct BarCase {
    const char* what;
    int code;
    std::vector<int> ints;
    std::vector<double> reals;
    std::vector<Bar> bars;
    const wchar_t* series; // the indicator's own line when null
    // Records from 0; NaN: a null record.
    std::vector<std::pair<int, double>> expected;
    double tolerance = 1e-9;
};

std::vector<Bar> FractalBars()
{
    const double highs[] = {1, 2, 5, 3, 2}, lows[] = {5, 4, 3, 2, 1};
    std::vector<Bar> bars;
    for (int i = 0; i < 5; ++i)
        bars.push_back({highs[i], highs[i], lows[i], lows[i], 1000});
    return bars;
}

// Bars whose median price is m (high m + 1, low m - 1).
std::vector<Bar> Medians(const std::vector<double>& medians)
{
    std::vector<Bar> bars;
    for (double m : medians)
        bars.push_back({m, m + 1, m - 1, m, 1000});
    return bars;
}

TEST_F(IndicatorBarsTest, ValuesOfSmallBarSets)
{
    // Bars of changing range (open = close) for the random walk index.
    const std::vector<Bar> rangy = {{10, 11, 9, 10, 1}, {11, 12, 10, 11, 1}, {12, 14, 10, 12, 1},
        {12.5, 13, 12, 12.5, 1}, {15, 16, 12, 15, 1}, {14.5, 15, 14, 14.5, 1}, {17, 18, 15, 17, 1},
        {14, 17, 13, 14, 1}};
    // Fisher 1 over medians 1..4 with the base-10 log: x1 = 0, x2 = x3 =
    // x4's inputs (m - lo) / (hi - lo) = 1 give x = 0.33 + 0.67 x.
    double x = 0, fisher = 0, before = 0;
    for (int r = 2; r <= 4; ++r) {
        x = 0.33 + 0.67 * x;
        before = fisher;
        fisher = 0.5 * std::log10((1 + x) / (1 - x)) + 0.5 * fisher;
    }
    // QStick 14 at record 15: the mean of high - low over records 2 to 15 (not close - open).
    std::vector<Bar> bodies;
    double bodySum = 0;
    for (int i = 0; i < 20; ++i) {
        bodies.push_back({10.0 + (i % 3), 15.0 + (i % 4), 9, 10.0 + (i % 5), 1000});
        if (i >= 1 && i <= 14)
            bodySum += 6 + (i % 4);
    }
    // Ultimate 1, 1, 1 on two bars: BP = close - min(low, previous close),
    // TR = max(high, previous close) - min(low, previous close).
    const std::vector<BarCase> cases = {
        {"fractal chaos oscillator: +1 on the record that confirms a fractal high", 58, {0, 1}, {}, FractalBars(),
            nullptr, {{0, kNull}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}},
        // Record 5: mean (4 + 6) / 2 = 5; deviation (|3 - 5| + |4 - 5| + |6 - 5|) / 2 = 2.
        {"CCI 2: the mean deviation runs over Periods + 1 typical prices, divided by Periods", 33, {0, 2}, {},
            Flat({1, 2, 3, 4, 6}), nullptr, {{3, kNull}, {4, 1 / (0.015 * 2)}}, 1e-6},
        {"Fisher 1 takes the base-10 log", 67, {0, 1}, {}, Medians({1, 2, 3, 4}), nullptr,
            {{2, kNull}, {3, fisher}}, 1e-9},
        {"Fisher 1's trigger is the record before", 67, {0, 1}, {}, Medians({1, 2, 3, 4}), L"I Trigger",
            {{3, before}}, 1e-9},
        {"Fisher 1 over medians 1..4 gives 0.5479, trigger 0.3437", 67, {0, 1}, {}, Medians({1, 2, 3, 4}), nullptr,
            {{3, 0.5479}}, 5e-5},
        {"accumulative swing index is 0 at record 1", 47, {}, {0, 12}, Walked(6), nullptr, {{0, 0}}},
        {"MFI 2 of rising typical prices is 100 (no falling flow)", 50, {0, 0, 2}, {}, Flat({1, 2, 3, 4, 5}), nullptr,
            {{1, kNull}, {2, 100}, {4, 100}}},
        {"MFI 2 of falling typical prices is 0 (no rising flow)", 50, {0, 0, 2}, {}, Flat({5, 4, 3, 2, 1}), nullptr,
            {{2, 0}, {4, 0}}},
        {"MFI 2 without a change is 0", 50, {0, 0, 2}, {}, Flat({3, 3, 3, 3}), nullptr, {{2, 0}, {3, 0}}},
        {"force index: V x (C-1 - C) / 1e6, null to 7", 65, {}, {}, Flat({1, 2, 3, 4, 5, 6, 7, 8, 10}, 2e6), nullptr,
            {{6, kNull}, {7, -2}, {8, -4}}},
        {"Chaikin volatility 14, 2: null to 14, 0 at 15", 24, {0, 14, 2, 0}, {}, Walked(20), nullptr,
            {{13, kNull}, {14, 0}}},
        {"true range null to 2, then the largest reach", 13, {}, {}, {{5, 6, 4, 5, 1}, {5, 6, 4, 5, 1}, {8, 9, 7, 8, 1}},
            nullptr, {{1, kNull}, {2, 4}}},
        {"QStick 14 at 15 averages high - low of records 2 to 15", 71, {0, 14, 0}, {}, bodies, nullptr,
            {{13, kNull}, {14, bodySum / 14}}},
        {"Williams %R: the close at the highest high is 0", 8, {0, 2}, {},
            {{5, 6, 4, 5, 1}, {5, 6, 4, 5, 1}, {5, 8, 4, 8, 1}}, nullptr, {{1, kNull}, {2, 0}}},
        {"Williams %R: the close at the lowest low is -100", 8, {0, 2}, {},
            {{5, 6, 4, 5, 1}, {5, 6, 4, 5, 1}, {5, 6, 3, 3, 1}}, nullptr, {{2, -100}}},
        {"IMI null to 3", 77, {}, {}, Walked(6), nullptr, {{2, kNull}}},
        {"SAR null to 2", 17, {}, {0, 0.02, 0.2}, Walked(6), nullptr, {{1, kNull}}},
        {"STARC 14 null to 15", 72, {0, 14, 0, 0}, {0, 0, 1.1}, Walked(20), nullptr, {{14, kNull}}},
        {"STARC 14's bottom null to 15", 72, {0, 14, 0, 0}, {0, 0, 1.1}, Walked(20), L"I Bottom", {{14, kNull}}},
        {"Aroon 14 null to 14", 25, {0, 14}, {}, Walked(30), nullptr, {{13, kNull}}},
        {"Aroon 14's down line null to 14", 25, {0, 14}, {}, Walked(30), L"I Down", {{13, kNull}}},
        {"DMS 14 null to 14", 21, {0, 14}, {}, Walked(30), nullptr, {{13, kNull}}},
        // A steady rise with a range of 2: DX is 100 from record 4, and ADX climbs from 0 at record 3:
        // floor(100 / 3 + 0.5) = 33, floor((100 + 66) / 3 + 0.5) = 55, floor((100 + 110) / 3 + 0.5) = 70.
        {"DMS 3 on a steady rise: ADX climbs from 0 at 3", 21, {0, 3}, {}, Medians({1, 2, 3, 4, 5, 6, 7, 8}), nullptr,
            {{2, kNull}, {3, 33}, {4, 55}, {5, 70}}},
        {"random walk 14: 28 nulls in the high line", 81, {0, 14}, {}, Walked(40), nullptr, {{27, kNull}}},
        {"random walk 14: 28 nulls in the low line", 81, {0, 14}, {}, Walked(40), L"I Low", {{27, kNull}}},
        // Random walk 3 over bars whose ranges differ: true ranges 0, 2, 4, 1, 4, 1, 3.5, 4 give
        // ATRs 2, 7/3, 3, 2, 17/6, 17/6 from record 3; each look-back j is scaled by its own ATR[j]
        // and sqrt(i - j). Record 7: highs 6 / (3 sqrt 2) and 4 / 2, lows 1 / (3 sqrt 2) and 0;
        // record 8: highs 3 / (2 sqrt 2) and 2 / (17/6), lows 2 / (2 sqrt 2) and 5 / (17/6).
        {"random walk 3 scales each look-back by its own ATR", 81, {0, 3}, {}, rangy, nullptr,
            {{5, kNull}, {6, 2}, {7, 3 / (2 * std::sqrt(2.0))}}},
        {"random walk 3's low line scales each look-back by its own ATR", 81, {0, 3}, {}, rangy, L"I Low",
            {{5, kNull}, {6, 1 / (3 * std::sqrt(2.0))}, {7, 30.0 / 17}}},
        // Record 2: BP 3 of TR 3; record 3: BP 0 of TR 2. The weights go by
        // position: the first cycle weighs 4 whether it is the longest or not.
        {"ultimate 2, 1, 1 weighs the 2-record cycle 4", 12, {0, 2, 1, 1}, {},
            {{5, 6, 4, 5, 1}, {5, 7, 4, 7, 1}, {5, 8, 6, 6, 1}}, nullptr, {{1, kNull}, {2, 4 * 0.6 / 7 * 100}}},
        {"ultimate 1, 1, 2 weighs the 2-record cycle 1", 12, {0, 1, 1, 2}, {},
            {{5, 6, 4, 5, 1}, {5, 7, 4, 7, 1}, {5, 8, 6, 6, 1}}, nullptr, {{1, kNull}, {2, 0.6 / 7 * 100}}},
        {"ultimate 28, 14, 7 over 20 records is null", 12, {0, 28, 14, 7}, {}, Walked(20), nullptr,
            {{0, kNull}, {19, kNull}}},
        {"GAPO null on a flat window", 76, {0, 2}, {}, Flat({5, 5, 5, 5}), nullptr, {{3, kNull}}},
        {"mass index 8 null to 24", 49, {0, 8}, {}, Walked(40), nullptr, {{23, kNull}}},
        {"high minus low", 41, {}, {}, {{5, 6, 4, 5, 1}, {5, 9, 4, 5, 1}}, nullptr, {{0, 2}, {1, 5}}},
        {"median price", 40, {}, {}, {{5, 6, 4, 5, 1}, {5, 9, 4, 5, 1}}, nullptr, {{0, 5}, {1, 6.5}}},
        {"typical price", 37, {}, {}, {{5, 6, 3, 6, 1}}, nullptr, {{0, 5}}},
        {"weighted close", 35, {}, {}, {{5, 6, 3, 6, 1}}, nullptr, {{0, 5.25}}},
        {"Williams A/D shows 0 at record 1", 9, {}, {}, Walked(4), nullptr, {{0, 0}}},
        // Up 5 to 7: + 7 - min(6, 5); unchanged: + 0; down 7 to 4: + 4 - max(6, 7).
        {"Williams A/D adds the close's move out of the true range", 9, {}, {},
            {{5, 6, 4, 5, 1}, {6, 8, 6, 7, 1}, {7, 8, 6, 7, 1}, {5, 6, 3, 4, 1}}, nullptr,
            {{0, 0}, {1, 2}, {2, 2}, {3, -1}}},
        {"ease of movement: a bar before any range counts 0", 20, {0, 0, 2, 0}, {},
            {{5, 5, 5, 5, 100}, {6, 6, 6, 6, 100}, {6, 7, 5, 6, 200}, {7, 8, 6, 7, 200}}, nullptr,
            {{1, kNull}, {2, (0 + 10000 * 0.0 / 100) / 2}, {3, (10000 * 1.0 / 100) / 2}}},
        // Record 2 has no range and keeps record 1's box ratio 100 / 2: raw 10000 x 1 / 50;
        // record 3: 10000 x 1 / (200 / 2).
        {"ease of movement: a bar without range keeps the first bar's box ratio", 20, {0, 0, 2, 0}, {},
            {{5, 6, 4, 5, 100}, {6, 6, 6, 6, 300}, {7, 8, 6, 7, 200}}, nullptr, {{1, kNull}, {2, (200.0 + 100) / 2}}},
        // Each bar its own close location: a midpoint close counts 0, its volume in the divisor.
        {"CMF 2: a midpoint close counts 0", 34, {0, 0, 2}, {},
            {{9, 10, 8, 9, 100}, {9, 10, 8, 9, 100}, {9, 10, 8, 10, 100}, {9, 10, 8, 9, 100}}, nullptr,
            {{1, kNull}, {2, 0.5}, {3, 0.5}}},
        // (300 x 0 + 100 x 1) / 400: the bar without range counts 0, not the newer bar's 1.
        {"CMF 2: a bar whose high equals its low counts 0", 34, {0, 0, 2}, {},
            {{9, 10, 8, 8, 100}, {9, 9, 9, 9, 300}, {9, 10, 8, 10, 100}}, nullptr, {{1, kNull}, {2, 0.25}}},
        {"market facilitation index: null to 2, the range per 1e8 shares, null without volume", 69, {}, {},
            {{5, 6, 4, 5, 1e8}, {5, 6, 4, 5, 1e8}, {5, 7, 4, 5, 2e8}, {5, 6, 4, 5, 0}}, nullptr,
            {{1, kNull}, {2, 1.5}, {3, kNull}}},
        {"Klinger with Long = Short is 0 once the lead of twice the signal ends", 78, {0, 3, 4, 4, 0}, {}, Walked(12),
            nullptr, {{5, kNull}, {6, 0}, {11, 0}}},
        {"Schaff with Long = Short stays 0", 70, {0, 3, 5, 5, 0}, {}, Walked(30), nullptr, {{2, kNull}, {10, 0},
            {29, 0}}},
    };
    for (const BarCase& k : cases) {
        SCOPED_TRACE(k.what);
        Reset();
        FeedBars(k.bars);
        CIndicatorClass* ind = AddBars(k.code, k.ints, k.reals);
        ASSERT_NE(ind, nullptr);
        Recalculate();
        EXPECT_TRUE(owner.errors.empty()) << Text(owner.errors);
        const std::vector<double> got = Values(k.series != nullptr ? CString(k.series) : CString(L"I"));
        ASSERT_EQ(got.size(), k.bars.size());
        ExpectRecords(got, k.expected, k.tolerance);
    }
}

TEST_F(IndicatorBarsTest, TheDirectionalMovementSystemShowsWholeDIsUnderTheTitleADX)
{
    FeedBars(Walked(40));
    CIndicatorClass* ind = AddBars(21, {0, 14});
    Recalculate();
    EXPECT_EQ(ind->title, CString(L"ADX"));
    for (const wchar_t* line : {L"I DI+", L"I DI-"}) {
        const std::vector<double> di = Values(line);
        ASSERT_EQ(di.size(), 40u);
        EXPECT_EQ(di[13], kNullValue);
        for (size_t i = 14; i < di.size(); ++i)
            EXPECT_EQ(di[i], std::floor(di[i])) << "record " << i;
    }
}

TEST_F(IndicatorBarsTest, ElderRayDrawsFiveWideAndBearPowerIsTheAverageLessTheLow)
{
    // Closes 10, a low of 8 below the average: bear power 2, bull power 1.
    FeedBars({{10, 11, 8, 10, 1}, {10, 11, 8, 10, 1}, {10, 11, 8, 10, 1}});
    CIndicatorClass* bull = Add(63, L"U", L"SYM", {0, 2, 0});
    CIndicatorClass* bear = Add(64, L"D", L"SYM", {0, 2, 0});
    bull->lineWidth = 2;
    Recalculate();
    EXPECT_EQ(bull->lineWidth, 5);
    EXPECT_EQ(bear->lineWidth, 5);
    EXPECT_EQ(Values(L"U"), (std::vector<double>{kNullValue, kNullValue, 1}));
    EXPECT_EQ(Values(L"D"), (std::vector<double>{kNullValue, kNullValue, 2}));
}

TEST_F(IndicatorBarsTest, TheSarAndTheStochasticMomentumIndexDrawDotted)
{
    FeedBars(Walked(60));
    CIndicatorClass* sar = Add(17, L"S", L"SYM", {}, {0, 0.02, 0.2});
    CIndicatorClass* smi = Add(57, L"M", L"SYM", {0, 5, 3, 2, 3, 1, 1});
    Recalculate();
    EXPECT_EQ(sar->lineStyle, 2);
    EXPECT_EQ(smi->lineStyle, 2);
    EXPECT_EQ(smi->title, CString(L"M %D"));
    const std::vector<double> d = Values(L"M"), k = Values(L"M %K");
    ASSERT_EQ(d.size(), 60u);
    EXPECT_EQ(d[9], kNullValue);
    EXPECT_NE(d[10], kNullValue);
    EXPECT_NE(d[59], k[59]);
}

TEST_F(IndicatorBarsTest, TheStochasticMomentumIndexWithOneDPeriodDrawsK)
{
    FeedBars(Walked(60));
    Add(57, L"M", L"SYM", {0, 5, 3, 2, 1, 1, 1});
    Recalculate();
    const std::vector<double> d = Values(L"M"), k = Values(L"M %K");
    ASSERT_EQ(d.size(), 60u);
    EXPECT_NE(d[20], kNullValue);
    EXPECT_EQ(d, k);
}

struct BarCheck {
    const char* what;
    int code;
    std::vector<int> ints;
    std::vector<double> reals;
    int records;
    const wchar_t* message; // null: nothing written and nothing shown; empty: it calculates
};

TEST_F(IndicatorBarsTest, ChecksEndSilentlyOrReportTheirMessage)
{
    const std::vector<BarCheck> cases = {
        {"Aroon 0", 25, {0, 0}, {}, 20, L"Invalid Periods for indicator I"},
        {"Aroon 21 on 20 records", 25, {0, 21}, {}, 20, nullptr},
        {"swing index limit 0", 46, {}, {0, 0}, 20, L"Invalid Limit Move Value for indicator I"},
        {"ASI limit 0", 47, {}, {0, 0}, 20, L"Invalid Limit Move Value for indicator I"},
        {"CMF 0", 34, {0, 0, 0}, {}, 20, L"Invalid Periods for indicator I"},
        {"CMF 30 on 20 records", 34, {0, 0, 30}, {}, 20, nullptr},
        {"MFI 1", 50, {0, 0, 1}, {}, 20, L"Invalid Periods (min 2) for indicator I"},
        {"EOM Weighted passes", 20, {0, 0, 8, 7}, {}, 20, L""},
        {"EOM MA Type 8", 20, {0, 0, 8, 8}, {}, 20, L"Invalid Moving Average Type for indicator I"},
        {"Klinger long 6 under short 8", 78, {0, 14, 8, 6, 0}, {}, 40, L"Invalid Long Cycle for indicator I"},
        {"Klinger long = short passes", 78, {0, 14, 8, 8, 0}, {}, 40, L""},
        {"Klinger signal 0", 78, {0, 0, 8, 12, 0}, {}, 40, L"Invalid Signal Periods for indicator I"},
        {"Chaikin volatility rate 0", 24, {0, 14, 0, 0}, {}, 20, L"Invalid Rate of Change for indicator I"},
        {"Chaikin volatility Weighted passes", 24, {0, 14, 2, 7}, {}, 20, L""},
        {"mass index 3", 49, {0, 3}, {}, 20, L"Invalid Periods (min 4) for indicator I"},
        {"mass index 8 on 7 records", 49, {0, 8}, {}, 7, nullptr},
        {"ultimate cycle 2 of 0", 12, {0, 7, 0, 28}, {}, 40, L"Invalid Cycle 2 for indicator I"},
        {"ultimate cycle 1 of -1", 12, {0, -1, 14, 28}, {}, 40, L"Invalid Cycle 1 for indicator I"},
        {"ultimate cycle 3 of 0", 12, {0, 7, 14, 0}, {}, 40, L"Invalid Cycle 3 for indicator I"},
        {"ultimate 28 on 20 records runs", 12, {0, 7, 14, 28}, {}, 20, L""},
        {"swing index limit -5", 46, {}, {0, -5}, 20, L"Invalid Limit Move Value for indicator I"},
        {"swing index limit 0.5 passes", 46, {}, {0, 0.5}, 20, L""},
        {"QStick 0", 71, {0, 0, 0}, {}, 20, L"Invalid Periods for indicator I"},
        {"QStick 30 on 20 records", 71, {0, 30, 0}, {}, 20, nullptr},
        {"pretty good 0", 79, {0, 0}, {}, 20, L"Invalid Periods for indicator I"},
        {"random walk 0", 81, {0, 0}, {}, 20, L"Invalid Periods for indicator I"},
        {"random walk 30 on 20 records", 81, {0, 30}, {}, 20, nullptr},
        {"Twiggs 30 on 20 records", 82, {0, 30}, {}, 20, nullptr},
        {"SMI %K smoothing 0", 57, {0, 13, 0, 2, 9, 1, 1}, {}, 40, L"Invalid %K Smoothing Periods for indicator I"},
        {"Schaff long under short", 70, {0, 14, 8, 6, 0}, {}, 40, L"Invalid Long Cycle for indicator I"},
        {"SAR Min AF 0", 17, {}, {0, 0, 0.2}, 20, L"Invalid Min AF for indicator I"},
        {"SAR Max AF 0", 17, {}, {0, 0.02, 0}, 20, L"Invalid Max AF for indicator I"},
        {"SAR Min 0.3 over Max 0.2 passes", 17, {}, {0, 0.3, 0.2}, 20, L""},
        {"STARC 0", 72, {0, 0, 0, 0}, {}, 20, L"Invalid Periods for indicator I"},
        {"Twiggs 0", 82, {0, 0}, {}, 20, L"Invalid Periods for indicator I"},
        {"%R 0", 8, {0, 0}, {}, 20, L"Invalid Periods for indicator I"},
    };
    for (const BarCheck& k : cases) {
        SCOPED_TRACE(k.what);
        Reset();
        FeedBars(Walked(k.records));
        CIndicatorClass* ind = AddBars(k.code, k.ints, k.reals);
        ASSERT_NE(ind, nullptr);
        Recalculate();
        ExpectOutcome(*ind, k.message, k.records);
    }
}

TEST_F(IndicatorBarsTest, EachClassReportsItsFirstMissingSource)
{
    // Without a volume series: the classes that copy the symbol's volume
    // report it, although several never read it.
    FeedBars(Walked(40));
    chart.RemoveSeries(L"SYM.volume");
    for (int code : {71, 79, 81, 65, 69, 66, 76, 77, 78, 82, 70}) {
        SCOPED_TRACE(code);
        owner.errors.clear();
        CString name;
        name.Format(L"V%d", code);
        // Periods 5; the Klinger and Schaff cycles 3 and 6.
        ASSERT_NE(Add(code, name, L"SYM", {0, 5, 3, 6, 0}), nullptr);
        Recalculate();
        EXPECT_EQ(owner.errors, (std::vector<CString>{L"Invalid source field SYM.volume for indicator " + name,
                                    L"Missing source field SYM.volume for indicator " + name}))
            << Text(owner.errors) << " / " << owner.errors.size();
        chart.RemoveSeries(name);
    }
}

TEST_F(IndicatorBarsTest, TheMassIndexWithoutACloseEndsSilently)
{
    FeedBars(Walked(40));
    chart.RemoveSeries(L"SYM.close");
    CIndicatorClass* ind = AddBars(49, {0, 8});
    Recalculate();
    EXPECT_TRUE(owner.errors.empty()) << Text(owner.errors);
    EXPECT_EQ(ind->GetCount(), 0);
}

TEST_F(IndicatorBarsTest, ANullHighNullsEaseOfMovement)
{
    FeedBars(Walked(20));
    const CSeries* high = chart.FindSeriesByName(L"SYM.high");
    chart.EditValueByDate(L"SYM.high", high->records[15].jdate, kNullValue);
    AddBars(20, {0, 0, 8, 0});
    Recalculate();
    const std::vector<double> v = Values(L"I");
    ASSERT_EQ(v.size(), 20u);
    EXPECT_EQ(v[15], kNullValue);
}

TEST_F(IndicatorBarsTest, HighMinusLowAndTheMedianFollowTheHighSeries)
{
    struct RangeCase {
        int code;
        double (*value)(double high, double low);
    };
    const RangeCase cases[] = {{41, [](double h, double l) { return h - l; }},
        {40, [](double h, double l) { return (l + h) * 0.5; }}};
    for (const RangeCase& k : cases) {
        SCOPED_TRACE(k.code);
        Reset();
        FeedBars({{5, 6, 4, 5, 1}, {5, 9, 4, 5, 1}, {5, 7, 3, 5, 1}, {5, 8, 5, 6, 1}});
        const CSeries* high = chart.FindSeriesByName(L"SYM.high");
        chart.EditValueByDate(L"SYM.high", high->records[1].jdate, kNullValue);
        CIndicatorClass* ind = AddBars(k.code);
        Recalculate();
        EXPECT_TRUE(owner.errors.empty()) << Text(owner.errors);
        EXPECT_EQ(Values(L"I"), (std::vector<double>{k.value(6, 4), kNullValue, k.value(7, 3), k.value(8, 5)}));
        // A live edit of the newest high: the newest record alone, no full pass.
        ind->records[0].value = 12345;
        chart.EditValueByDate(L"SYM.high", high->records.back().jdate, 10);
        Recalculate();
        EXPECT_EQ(Values(L"I"), (std::vector<double>{12345, kNullValue, k.value(7, 3), k.value(10, 5)}));
    }
}

TEST_F(IndicatorBarsTest, ALiveEditChangesOnlyTheNewestRecordOfTheWindowedClasses)
{
    for (int code : {8, 57, 70, 37}) {
        SCOPED_TRACE(code);
        Reset();
        FeedBars(Walked(120));
        std::vector<int> ints = {0, 5, 3, 2, 3, 1, 1};
        if (code == 70)
            ints = {0, 5, 3, 6, 0};
        AddBars(code, ints);
        Recalculate();
        std::vector<double> before = Values(L"I");
        // A mark a full calculation would overwrite.
        before[0] = 12345;
        chart.FindIndicator(L"I")->records[0].value = 12345;
        EditNewestClose(chart.FindSeriesByName(L"SYM.close")->records.back().value + 0.7);
        Recalculate();
        const std::vector<double> after = Values(L"I");
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i + 1 < after.size(); ++i)
            EXPECT_EQ(after[i], before[i]) << "record " << i;
        EXPECT_NE(after.back(), before.back());
    }
}

} // namespace

namespace {

// The Williams accumulation/distribution and the random walk index keep no
// window: a live edit of the newest bar rebuilds every record of every line.
TEST_F(IndicatorBarsTest, ALiveEditRebuildsEveryRecordOfTheClassesWithoutAWindow)
{
    for (int code : {9, 81}) {
        SCOPED_TRACE(code);
        Reset();
        FeedBars(Walked(60));
        AddBars(code, {0, 5});
        Recalculate();
        const std::vector<const wchar_t*> lines = code == 81 ? std::vector<const wchar_t*>{L"I", L"I Low"}
                                                             : std::vector<const wchar_t*>{L"I"};
        std::vector<std::vector<double>> before;
        for (const wchar_t* line : lines) {
            before.push_back(Values(line));
            // A mark only a full calculation overwrites.
            chart.FindSeriesByName(line)->records[0].value = 12345;
        }
        EditNewestClose(chart.FindSeriesByName(L"SYM.close")->records.back().value + 0.7);
        Recalculate();
        for (size_t l = 0; l < lines.size(); ++l) {
            const std::vector<double> after = Values(lines[l]);
            ASSERT_EQ(after.size(), before[l].size());
            EXPECT_EQ(after[0], before[l][0]) << lines[l];
        }
        if (code == 9) {
            EXPECT_NE(Values(L"I").back(), before[0].back()) << "the newest close moves the total";
        }
    }
}

TEST_F(IndicatorBarsTest, AFiveParameterStochasticGrowsToSevenWithZones80And20)
{
    FeedBars(Walked(40));
    CIndicatorClass* ind = AddBars(56, {0, 5, 3, 3, 0, 80, 20});
    ind->paramTexts.resize(5);
    ind->paramKindList.resize(5);
    ind->paramValues.resize(5);
    Recalculate();
    EXPECT_TRUE(owner.errors.empty()) << Text(owner.errors);
    ASSERT_EQ(ind->paramKindList.size(), 7u);
    EXPECT_EQ(ind->paramKindList[5], 80);
    EXPECT_EQ(ind->paramKindList[6], 20);
    EXPECT_EQ(ind->paramKinds[5], 36);
    EXPECT_EQ(ind->paramKinds[6], 37);
    EXPECT_EQ(ind->GetCount(), 40);
    EXPECT_EQ(ind->lineStyle, 2);
    EXPECT_EQ(ind->title, CString(L"I %D"));
}

TEST_F(IndicatorBarsTest, TheStochasticChecksItsZonesAndShowsAClosingLowAsAGap)
{
    const std::vector<BarCheck> cases = {
        {"Oversold 90 over Overbought 80", 56, {0, 5, 3, 3, 0, 80, 90}, {}, 20, L"Invalid Oversold Zone for indicator I"},
        {"Overbought 101", 56, {0, 5, 3, 3, 0, 101, 20}, {}, 20, L"Invalid Overbought Zone for indicator I"},
        {"Oversold -1", 56, {0, 5, 3, 3, 0, 80, -1}, {}, 20, L"Invalid Oversold Zone for indicator I"},
        {"%K Slowing 0", 56, {0, 5, 0, 3, 0, 80, 20}, {}, 20, L"Invalid %K Slowing Periods (min 1) for indicator I"},
        {"MA Type 6, which the operation has no average for", 56, {0, 5, 3, 3, 6, 80, 20}, {}, 20,
            L"Invalid Moving Average Type for indicator I"},
    };
    for (const BarCheck& k : cases) {
        SCOPED_TRACE(k.what);
        Reset();
        FeedBars(Walked(k.records));
        CIndicatorClass* ind = AddBars(k.code, k.ints, k.reals);
        Recalculate();
        EXPECT_EQ(owner.errors, (std::vector<CString>{k.message}));
        EXPECT_EQ(ind->GetCount(), 0);
    }
    // %K 2, slowing 1, %D 1: a close at the lowest low of two bars is 0,
    // a gap in both lines; the close back at the top of the range shows 100.
    Reset();
    FeedBars({{5, 6, 4, 5, 1}, {5, 6, 4, 5, 1}, {5, 6, 3, 3, 1}, {5, 6, 3, 6, 1}});
    AddBars(56, {0, 2, 1, 1, 0, 80, 20});
    Recalculate();
    EXPECT_TRUE(owner.errors.empty()) << Text(owner.errors);
    EXPECT_EQ(Values(L"I %K"), (std::vector<double>{kNullValue, kNullValue, kNullValue, 100}));
    EXPECT_EQ(Values(L"I"), (std::vector<double>{kNullValue, kNullValue, kNullValue, 100}));
}

class VwapTest : public IndicatorBarsTest {
protected:
    // One bar whose high, low and close are the typical price p.
    void Minute(int day, int hour, int minute, double p, double volume)
    {
        Intraday(day, hour, minute, {p, p, p, p, volume});
    }
    void Intraday(int day, int hour, int minute, const Bar& b)
    {
        const double jdate = CPriceChartCtrl::ToJDate(2024, 3, day, hour, minute, 0);
        chart.AddSeriesValue(L"SYM.open", jdate, b.open, false, true);
        chart.AddSeriesValue(L"SYM.high", jdate, b.high, false, true);
        chart.AddSeriesValue(L"SYM.low", jdate, b.low, false, true);
        chart.AddSeriesValue(L"SYM.close", jdate, b.close, false, true);
        chart.AddSeriesValue(L"SYM.volume", jdate, b.volume, false, true);
    }
};

TEST_F(VwapTest, EachDayStartsAtItsOwnTypicalPriceAndALiveEditContinuesTheKeptSums)
{
    Minute(4, 10, 0, 10, 1);
    Minute(4, 10, 1, 12, 1);
    Minute(4, 10, 2, 14, 2);
    Minute(5, 10, 0, 20, 1);
    Minute(5, 10, 1, 22, 0.4); // weighs 1
    AddBars(83);
    Recalculate();
    EXPECT_TRUE(owner.errors.empty()) << Text(owner.errors);
    EXPECT_EQ(Values(L"I"), (std::vector<double>{10, 11, 12.5, 20, 21}));
    // A mid-day edit, twice: both from the sums after the bar before.
    // A mark a full calculation would overwrite.
    chart.FindIndicator(L"I")->records[0].value = 12345;
    for (double close : {25.0, 28.0}) {
        EditNewestClose(close);
        Recalculate();
        const double p = (22 + 22 + close) / 3;
        EXPECT_NEAR(Values(L"I").back(), (20 + p) / 2, 1e-12) << close;
        EXPECT_EQ(Values(L"I")[0], 12345) << "calculated fully";
    }
    // Daily bars: every value is its bar's typical price.
    Reset();
    FeedBars({{5, 6, 3, 6, 100}, {5, 9, 3, 6, 300}});
    AddBars(83);
    Recalculate();
    EXPECT_EQ(Values(L"I"), (std::vector<double>{5, 6}));
}

// The bar before the newest moved to another time between two live edits of
// the newest close (every series' date of it): the second edit reads the
// dates as they stand, whether the newest bar now starts a day or not, and
// ends as a full calculation of the same data.
TEST_F(VwapTest, TheBarBeforeTheNewestMovedBetweenLiveEditsIsReadByTheNext)
{
    const struct {
        const char* what;
        int day, hour, minute;
        double newest; // after the second edit, to close 28
    } cases[] = {
        {"to the day before: the newest bar starts its own day", 4, 10, 1, (22 + 22 + 28) / 3.0},
        {"earlier the same day: the day goes on", 5, 9, 30, (20 + (22 + 22 + 28) / 3.0) / 2},
    };
    // The newest close edited live: the VWAP's records.
    const auto liveEdit = [this](double close) {
        EditNewestClose(close);
        Recalculate();
        return Values(L"I");
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Reset();
        // 4 March 10:00, 5 March 10:00 and 10:01.
        for (const auto& [day, minute, p] : {std::tuple{4, 0, 10.0}, {5, 0, 20.0}, {5, 1, 22.0}})
            Minute(day, 10, minute, p, 1);
        AddBars(83);
        Recalculate();
        ASSERT_EQ(Values(L"I"), (std::vector<double>{10, 20, 21}));
        // A mark a full calculation would overwrite.
        chart.FindIndicator(L"I")->records[0].value = 12345;
        EXPECT_NEAR(liveEdit(25).back(), (20 + (22 + 22 + 25) / 3.0) / 2, 1e-12);
        const double moved = CPriceChartCtrl::ToJDate(2024, 3, k.day, k.hour, k.minute, 0);
        for (const wchar_t* name : {L"SYM.open", L"SYM.high", L"SYM.low", L"SYM.close", L"SYM.volume"})
            chart.FindSeriesByName(name)->EditJDate(1, moved);
        // A redated older bar changes the day's sums: a full calculation.
        const std::vector<double> live = liveEdit(28);
        EXPECT_NE(live[0], 12345) << "updated the newest record alone";
        EXPECT_NEAR(live.back(), k.newest, 1e-12);
        ExpectNewestAsAFullCalculation(L"I", {L""});
    }
}

// A late trade for an older bar of the day between two live edits of the
// newest close (its high, close and volume written by date, as the chart
// window writes them): the next edit reads the day's sums as they stand.
TEST_F(VwapTest, ALateTradeForAnOlderBarOfTheDayIsReadByTheNextLiveEdit)
{
    for (const auto& [minute, p] : {std::pair{0, 10.0}, {1, 12.0}, {2, 14.0}, {3, 16.0}})
        Minute(4, 10, minute, p, 1);
    AddBars(83);
    Recalculate();
    EditNewestClose(17);
    Recalculate();
    const double second = chart.FindSeriesByName(L"SYM.close")->records[1].jdate;
    chart.EditValueByDate(L"SYM.high", second, 15);
    chart.EditValueByDate(L"SYM.close", second, 15);
    chart.EditValueByDate(L"SYM.volume", second, 3);
    EditNewestClose(18);
    Recalculate();
    // Typical prices 10, (15 + 12 + 15) / 3 = 14 x 3, 14 and (16 + 16 + 18) / 3.
    EXPECT_NEAR(Values(L"I").back(), (10 + 14 * 3 + 14 + 50 / 3.0) / 6, 1e-12);
    ExpectNewestAsAFullCalculation(L"I", {L""});
}

TEST_F(VwapTest, ANullCloseOneBarAndMissingSeries)
{
    // A null close: a null record at its date, and the day goes on past it.
    Minute(4, 10, 0, 10, 1);
    Minute(4, 10, 1, 12, 1);
    Minute(4, 10, 2, 14, 2);
    const double second = chart.FindSeriesByName(L"SYM.close")->records[1].jdate;
    chart.EditValueByDate(L"SYM.close", second, kNullValue);
    CIndicatorClass* ind = AddBars(83);
    Recalculate();
    EXPECT_TRUE(owner.errors.empty()) << Text(owner.errors);
    ASSERT_EQ(ind->GetCount(), 3);
    EXPECT_EQ(ind->records[1].jdate, second);
    EXPECT_EQ(ind->records[1].value, kNullValue);
    EXPECT_EQ(ind->records[0].value, 10);

    // A Volume parameter naming no series: the source message, the records
    // of the last calculation stay.
    const std::vector<double> before = Values(L"I");
    ind->paramTexts[1] = L"SYM.vol2";
    Recalculate();
    ASSERT_FALSE(owner.errors.empty());
    EXPECT_GE(owner.errors[0].Find(L"SYM.vol2 for indicator I"), 0) << Text(owner.errors);
    EXPECT_EQ(Values(L"I"), before);

    // One bar: its own typical price.
    Reset();
    Intraday(4, 10, 0, {9, 12, 6, 9, 50});
    AddBars(83);
    Recalculate();
    EXPECT_EQ(Values(L"I"), (std::vector<double>{9}));

    // Without the symbol's close: nothing written and nothing shown.
    Reset();
    Minute(4, 10, 0, 10, 1);
    chart.RemoveSeries(L"SYM.close");
    ind = AddBars(83);
    Recalculate();
    EXPECT_TRUE(owner.errors.empty()) << Text(owner.errors);
    EXPECT_EQ(ind->GetCount(), 0);
}

TEST_F(VwapTest, ANewDaysFirstBarEditedShowsItsOwnTypicalPrice)
{
    Minute(4, 10, 0, 10, 1);
    Minute(4, 10, 1, 12, 1);
    Minute(5, 10, 0, 20, 1);
    AddBars(83);
    Recalculate();
    EXPECT_EQ(Values(L"I"), (std::vector<double>{10, 11, 20}));
    chart.FindIndicator(L"I")->records[0].value = 12345;
    EditNewestClose(23);
    Recalculate();
    EXPECT_NEAR(Values(L"I").back(), 21, 1e-12);
    EXPECT_EQ(Values(L"I")[0], 12345) << "calculated fully";
    // A null volume on the newest bar calculates fully: still its own price.
    const CSeries* v = chart.FindSeriesByName(L"SYM.volume");
    chart.EditValueByDate(L"SYM.volume", v->records.back().jdate, kNullValue);
    EditNewestClose(26);
    Recalculate();
    EXPECT_NEAR(Values(L"I").back(), 22, 1e-12);
    EXPECT_EQ(Values(L"I")[0], 10) << "calculated fully";
}

} // namespace

namespace {

// Day-based lines read local time: New York, with its DST changes.
class DayLevelsTest : public VwapTest {
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        m_hadTz = tz != nullptr;
        m_savedTz = tz ? tz : "";
        setenv("TZ", "America/New_York", 1);
        tzset();
        VwapTest::SetUp();
    }
    void TearDown() override
    {
        VwapTest::TearDown();
        if (m_hadTz)
            setenv("TZ", m_savedTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // The previous day (4 March): high `high`, low `low`, last close `close`;
    // then `bars` bars of 5 March from 9:31.
    void TwoDays(double high, double low, double close, int bars)
    {
        Intraday(4, 9, 45, {low + 1, high, low + 1, low + 2, 100});
        Intraday(4, 10, 0, {low + 1, low + 2, low, low + 1, 100});
        Intraday(4, 15, 59, {close, close, close, close, 100});
        for (int i = 0; i < bars; ++i)
            Intraday(5, 9, 31 + i, {close, close + 1, close - 1, close, 100});
    }
    COLORREF ColorOf(const wchar_t* series) const { return chart.FindSeriesByName(series)->lineColor; }

private:
    std::string m_savedTz;
    bool m_hadTz = false;
};

TEST_F(DayLevelsTest, CamarillaLevelsOfThePreviousDayOverTheNewestDaysBars)
{
    TwoDays(110, 100, 105, 12);
    CIndicatorClass* ind = AddBars(86);
    Recalculate();
    EXPECT_TRUE(owner.errors.empty()) << Text(owner.errors);
    EXPECT_EQ(ind->title, CString(L"I P"));
    const std::pair<const wchar_t*, double> levels[] = {{L"I", 105}, {L"I R3", 107.75}, {L"I R4", 110.5},
        {L"I S3", 102.25}, {L"I S4", 99.5}, {L"I R1", 105 + 11.0 / 12}, {L"I S2", 105 - 11.0 / 6}};
    for (const auto& [series, value] : levels) {
        const std::vector<double> v = Values(series);
        ASSERT_EQ(v.size(), 15u) << qel::WideToUtf8(series);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(v[i], kNullValue) << qel::WideToUtf8(series) << " record " << i;
        for (size_t i = 3; i < 15; ++i)
            EXPECT_NEAR(v[i], value, 1e-9) << qel::WideToUtf8(series) << " record " << i;
    }
    EXPECT_EQ(ColorOf(L"I R1"), static_cast<COLORREF>(0xB8EBB8));
    EXPECT_EQ(ColorOf(L"I S4"), static_cast<COLORREF>(0x2E2EFA));
    // A second calculation in the same pass changes nothing.
    ind->records[5].value = 12345;
    ind->Calculate();
    EXPECT_EQ(ind->records[5].value, 12345);
}

TEST_F(DayLevelsTest, PivotLinesOfThePreviousDayAndTheirColours)
{
    TwoDays(105, 95, 100, 4);
    AddBars(85);
    Recalculate();
    EXPECT_TRUE(owner.errors.empty()) << Text(owner.errors);
    const std::pair<const wchar_t*, double> levels[] = {
        {L"I", 100}, {L"I R1", 105}, {L"I S1", 95}, {L"I R2", 110}, {L"I S2", 90}};
    for (const auto& [series, value] : levels) {
        const std::vector<double> v = Values(series);
        ASSERT_EQ(v.size(), 7u) << qel::WideToUtf8(series);
        EXPECT_EQ(v[2], kNullValue) << qel::WideToUtf8(series);
        EXPECT_NEAR(v[3], value, 1e-9) << qel::WideToUtf8(series);
        EXPECT_NEAR(v[6], value, 1e-9) << qel::WideToUtf8(series);
    }
    EXPECT_EQ(ColorOf(L"I R1"), RGB(154, 238, 154));
    EXPECT_EQ(ColorOf(L"I S2"), RGB(246, 78, 78));
}

TEST_F(DayLevelsTest, ThePreviousDaysHighAndLowRunFromItsOpeningBarToFourOClock)
{
    struct Minute {
        int hour, minute;
        double high, low, close;
    };
    struct PivotCase {
        const char* what;
        std::vector<Minute> day;
        double high, low, close;
    };
    const std::vector<PivotCase> cases = {
        {"a 9:30 bar ends the walk, 9:31 is in, a 16:00 bar gives only the close",
            {{9, 30, 200, 1, 150}, {9, 31, 106, 96, 100}, {12, 0, 105, 95, 101}, {16, 0, 300, 0, 100}}, 106, 95, 100},
        {"an 8:45 bar is in while no bar up to 9:30 follows it",
            {{8, 45, 110, 90, 100}, {10, 0, 105, 95, 100}}, 110, 90, 100},
        {"an 8:45 bar before a 9:15 bar is out", {{8, 45, 110, 90, 100}, {9, 15, 101, 99, 100}, {10, 0, 105, 95, 100}},
            105, 95, 100},
        // A spread's day: every high below zero, so the day's high is its largest negative one.
        {"a day of negative highs", {{10, 0, -2, -5, -3}, {11, 0, -1, -4, -2}, {12, 0, -3, -6, -4}}, -1, -6, -4},
    };
    for (const PivotCase& k : cases) {
        SCOPED_TRACE(k.what);
        Reset();
        for (const Minute& m : k.day)
            Intraday(4, m.hour, m.minute, {m.close, m.high, m.low, m.close, 100});
        for (int i = 0; i < 3; ++i)
            Intraday(5, 10, i, {100, 101, 99, 100, 100});
        AddBars(85);
        Recalculate();
        EXPECT_TRUE(owner.errors.empty()) << Text(owner.errors);
        const double p = (k.high + k.low + k.close) / 3;
        const std::vector<double> pivot = Values(L"I"), r1 = Values(L"I R1"), s1 = Values(L"I S1");
        ASSERT_EQ(pivot.size(), k.day.size() + 3);
        EXPECT_EQ(pivot[k.day.size() - 1], kNullValue);
        EXPECT_NEAR(pivot.back(), p, 1e-9);
        EXPECT_NEAR(r1.back(), 2 * p - k.low, 1e-9);
        EXPECT_NEAR(s1.back(), 2 * p - k.high, 1e-9);
        chart.RemoveSeries(L"I");
    }
}

TEST_F(DayLevelsTest, OneDayOrDailyBarsShowNoLevels)
{
    for (int day : {0, 1}) {
        Reset();
        if (day == 0) {
            for (int i = 0; i < 5; ++i)
                Intraday(5, 10, i, {10, 11, 9, 10, 100});
        } else {
            for (int d = 1; d <= 6; ++d) // daily bars at local midnight
                Intraday(d, 0, 0, {10, 11.0 + d, 9, 10, 100});
        }
        AddBars(85);
        Add(86, L"C", L"SYM");
        Recalculate();
        EXPECT_FALSE(Values(L"I").empty());
        for (const wchar_t* series : {L"I", L"I S2", L"C", L"C R4"}) {
            for (double v : Values(series))
                EXPECT_EQ(v, kNullValue) << day << " " << qel::WideToUtf8(series);
        }
    }
}

} // namespace

#include "Platform/Core/DebugOutput.h"

namespace {

TEST_F(IndicatorBarsTest, PrimeBandsAndTheirRefreshTest)
{
    FeedBars({{23, 23.4, 21.7, 22, 1}, {5, 5.3, 4.8, 5, 1}, {10, 10, 10, 10, 1}, {0.6, 0.8, 0.5, 0.6, 1}});
    CIndicatorClass* ind = AddBars(60);
    Recalculate();
    EXPECT_TRUE(owner.errors.empty()) << Text(owner.errors);
    EXPECT_EQ(ind->title, CString(L"I Top"));
    EXPECT_EQ(Values(L"I"), (std::vector<double>{23, 53, 11, 11}));
    EXPECT_EQ(Values(L"I Bottom"), (std::vector<double>{19, 37, 7, 0}));
    // An edit inside the bands changes nothing; one above the top recalculates.
    ind->records[0].value = 12345;
    const CSeries* high = chart.FindSeriesByName(L"SYM.high");
    chart.EditValueByDate(L"SYM.high", high->records.back().jdate, 0.9);
    Recalculate();
    EXPECT_EQ(ind->records[0].value, 12345);
    chart.EditValueByDate(L"SYM.high", high->records.back().jdate, 12.5);
    Recalculate();
    EXPECT_EQ(Values(L"I"), (std::vector<double>{23, 53, 11, 13}));
}

TEST_F(IndicatorBarsTest, TheCustomIndicatorDrawsItsHostsValues)
{
    FeedBars(Walked(5));
    ASSERT_EQ(chart.AddIndicator(84, L"U", 0, false), 1);
    CIndicator* ind = chart.FindIndicator(L"U");
    ASSERT_NE(ind, nullptr);
    EXPECT_EQ(ind->paramTexts.size(), 1u);
    EXPECT_EQ(ind->paramKinds[0], 3);
    for (int k = 2; k <= 9; ++k)
        EXPECT_EQ(chart.AddCustomParamInt(L"U", 9, static_cast<int16_t>(k)), k);
    EXPECT_EQ(chart.AddCustomParamInt(L"U", 9, 10), -1);
    EXPECT_EQ(owner.errors, (std::vector<CString>{L"Index out of bounds. Maximum 9 custom parameters allowed."}));
    ind->paramTexts[0] = L"SYM.close";
    qel::RecordDebugOutput(true);
    EXPECT_EQ(chart.SetCustomData(L"U", {1, 2}, false), 1);
    Recalculate();
    EXPECT_EQ(Values(L"U"), (std::vector<double>{1, 2, kNullValue, kNullValue, kNullValue}));
    EXPECT_EQ(chart.SetCustomData(L"U", {3, 4}, false), 1);
    EXPECT_EQ(chart.SetCustomData(L"U", {5, 6, 7, 8}, true), 1);
    Recalculate();
    EXPECT_EQ(Values(L"U"), (std::vector<double>{3, 4, 5, 6, 7}));
    const std::vector<std::wstring> traces = qel::TakeDebugOutput();
    qel::RecordDebugOutput(false);
    EXPECT_EQ(traces, (std::vector<std::wstring>(2, L"CustomIndicator Need Data: U\n")));
}

TEST_F(IndicatorBarsTest, TheCustomIndicatorsParametersKeepTheirKindsAndValues)
{
    FeedBars(Walked(3));
    ASSERT_EQ(chart.AddIndicator(84, L"U", 0, false), 1);
    auto* u = dynamic_cast<CIndicatorCustom*>(chart.FindIndicator(L"U"));
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->CustomParamCount(), 1);
    EXPECT_EQ(u->AddTextParameter(4, L"SYM.open"), 2);
    EXPECT_EQ(u->AddRealParameter(25, 2.5), 3);
    EXPECT_EQ(chart.AddCustomParamInt(L"U", 9, 14), 4);
    EXPECT_EQ(u->CustomParamCount(), 4);
    EXPECT_EQ(u->ParamCount, 0) << "the frame's own count stays 0";
    EXPECT_EQ((std::vector<int>{u->paramKinds[0], u->paramKinds[1], u->paramKinds[2], u->paramKinds[3]}),
        (std::vector<int>{3, 4, 25, 9}));
    EXPECT_EQ(u->paramTexts[1], L"SYM.open");
    EXPECT_EQ(u->paramValues[2], 2.5);
    EXPECT_EQ(u->paramKindList[3], 14);
    EXPECT_EQ(u->paramTexts.size(), 4u);
    // Data that cannot be read changes nothing.
    EXPECT_EQ(u->SetData(std::vector<double>{1, 2}.data(), 2, false), 1);
    EXPECT_EQ(u->SetData(nullptr, 3, false), -1);
    EXPECT_EQ(u->customData, (std::vector<double>{1, 2}));
    // Another class of that name is no custom indicator.
    ASSERT_EQ(chart.AddIndicator(0, L"S", 0, false), 1);
    EXPECT_EQ(chart.AddCustomParamText(L"S", 3, L"x"), -1);
    EXPECT_EQ(chart.SetCustomData(L"S", {1}, false), -1);
    EXPECT_TRUE(owner.errors.empty());
}

TEST_F(IndicatorBarsTest, ANewCustomIndicatorAsksForTheParametersItsHostAdded)
{
    FeedBars(Walked(3));
    const int panel = chart.AddPanel();
    ASSERT_EQ(chart.AddIndicator(84, L"U", panel, true), 1);
    ASSERT_EQ(chart.AddCustomParamDouble(L"U", 25, 2.5), 2);
    ASSERT_EQ(chart.SetCustomData(L"U", {1, 2, 3}, false), 1);
    Recalculate();
    CIndicator* u = chart.FindIndicator(L"U");
    ASSERT_NE(u->Dialog, nullptr);
    CIndPropDlg& d = *u->Dialog;
    ASSERT_TRUE(d.IsVisible()) << "the empty Source is entered first";
    EXPECT_EQ(u->GetCount(), 0);
    // A row for the Source and one for the real, then the colour.
    const CString labels[] = {CIndicator::GetParamKindName(3), CIndicator::GetParamKindName(25), L"Color"};
    for (int row = 0; row < 3; ++row) {
        CString label;
        d.m_Label[row].GetWindowText(label);
        EXPECT_EQ(label, labels[row]) << row;
    }
    EXPECT_TRUE(d.m_Combo[0].IsWindowVisible());
    CString text;
    d.m_Edit[1].GetWindowText(text);
    EXPECT_EQ(text, L"2.500000");
    CRect r;
    d.GetWindowRect(&r);
    EXPECT_EQ(r.Height(), 206 + 23 * 2);
    const auto picture = qel::gui::GrabWindow(d.m_hWnd, TRUE);
    EXPECT_TRUE(picture.SavePng(qel::Utf8ToWide(PngNextToTests("custom-indicator-properties.png").c_str())));
    CIndicator::SelectComboText(d.m_Combo[0], L"SYM.close");
    d.m_Edit[1].SetWindowText(L"4.25");
    d.OnApply();
    EXPECT_EQ(std::wstring(u->paramTexts[0].GetString()), L"SYM.close");
    EXPECT_EQ(u->paramValues[1], 4.25);
    EXPECT_EQ(Values(L"U"), (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(owner.errors.empty()) << Text(owner.errors);
}

TEST_F(IndicatorBarsTest, TheCustomIndicatorIsDatedByTheTopmostPanelsFirstSeries)
{
    FeedBars(Walked(3));
    ASSERT_EQ(chart.AddIndicator(84, L"U", 0, false), 1);
    chart.FindIndicator(L"U")->paramTexts[0] = L"SYM.close";
    EXPECT_EQ(chart.SetCustomData(L"U", {1, 2, 3}, false), 1);
    Recalculate();
    EXPECT_EQ(Values(L"U"), (std::vector<double>{1, 2, 3}));
    // The volume in a panel of its own, moved above the price panel: its
    // series dates the records.
    ASSERT_EQ(chart.AddPanel(), 0);
    CChartPanel* volume = chart.GetPanelOfSeries(L"SYM.volume");
    ASSERT_NE(volume, chart.m_Panels[0]);
    chart.m_Panels[0]->top = volume->top;
    volume->top = 0;
    ASSERT_EQ(chart.GetTopPanel(), volume->index);
    Recalculate();
    const CSeries* dates = chart.FindSeriesByName(L"SYM.volume");
    const CSeries* custom = chart.FindSeriesByName(L"U");
    ASSERT_EQ(custom->GetCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(custom->records[static_cast<size_t>(i)].jdate, dates->records[static_cast<size_t>(i)].jdate);
    EXPECT_NE(dates->records[0].jdate, chart.FindSeriesByName(L"SYM.close")->records[0].jdate);
}

} // namespace

namespace {

TEST_F(DayLevelsTest, AChartWithTheStochasticSarElderRayAndPivotsShowsWhatItDraws)
{
    // Two sessions of minute bars: the pivots lie over the second.
    for (int day : {4, 5}) {
        for (int i = 0; i < 60; ++i) {
            const double c = 20 + 2 * std::sin((i + day * 7) / 6.0) + (day == 5 ? 1 : 0);
            Intraday(day, 9 + (31 + i) / 60, (31 + i) % 60, {c - 0.2, c + 0.4 + (i % 3) * 0.1, c - 0.5, c, 1000});
        }
    }
    Add(17, L"SAR", L"SYM", {}, {0, 0.02, 0.2});
    Add(85, L"PIV", L"SYM");
    int stochPanel = chart.AddPanel();
    if (stochPanel == 0)
        stochPanel = chart.AddPanel();
    Add(56, L"STO", L"SYM", {0, 9, 3, 9, 0, 80, 20}, {}, stochPanel);
    const int elderPanel = chart.AddPanel();
    Add(63, L"BULL", L"SYM", {0, 13, 1}, {}, elderPanel);
    Recalculate();
    chart.Update();
    ASSERT_TRUE(owner.errors.empty()) << Text(owner.errors);
    qel::gui::CWindowImage image = Paint();
    image = Paint(); // the first paint fixes the stochastic panel at 0..100
    ASSERT_FALSE(image.IsNull());
    image.SavePng(qel::Utf8ToWide(PngNextToTests("indicators-stochastic-sar-elder-pivots.png").c_str()));

    const CSeries* sto = chart.FindSeriesByName(L"STO");
    EXPECT_EQ(sto->lineStyle, 2);
    const CChartPanel* stoch = chart.m_Panels[static_cast<size_t>(stochPanel)];
    EXPECT_EQ(stoch->maxValue, 100);
    EXPECT_EQ(stoch->minValue, 0);
    const COLORREF guide = ToneTowardGray(sto->lineColor, 0.75);
    const int plotRight = chart.m_Width - chart.m_ScaleWidth;
    for (double level : {80.0, 20.0}) {
        const int y = static_cast<int>(sto->ValueToY(level));
        EXPECT_GT(image.CountPixels(CRect(0, y, plotRight, y + 1), guide), plotRight / 2) << level;
        // The default line colour (64, 255, 64), light on the whole, moved
        // three quarters of the way to 127: each channel c - (c - 127) x 0.75.
        EXPECT_GT(image.CountPixels(CRect(0, y, plotRight, y + 1), RGB(111, 159, 111)), plotRight / 2) << level;
    }
    const CChartPanel* price = chart.m_Panels[0];
    const CRect priceRect(0, static_cast<int>(price->top), plotRight, static_cast<int>(price->bottom));
    // The pivot's resistance line over the second session only.
    const COLORREF r1 = chart.FindSeriesByName(L"PIV R1")->lineColor;
    EXPECT_EQ(r1, RGB(154, 238, 154));
    EXPECT_GT(image.CountPixels(priceRect, r1), 10);
    EXPECT_GT(image.CountPixels(priceRect, chart.FindSeriesByName(L"SAR")->lineColor), 10);
    const CChartPanel* elder = chart.m_Panels[static_cast<size_t>(elderPanel)];
    EXPECT_EQ(chart.FindSeriesByName(L"BULL")->lineWidth, 5);
    EXPECT_GT(image.CountPixels(CRect(0, static_cast<int>(elder->top), plotRight, static_cast<int>(elder->bottom)),
                  chart.FindSeriesByName(L"BULL")->lineColor),
        50);
}

} // namespace

namespace {

// Every type code calculates with its parameter defaults: the sources name
// the symbol, its close, open and volume as each kind asks.
TEST_F(IndicatorBarsTest, EveryTypeCodeCalculatesWithItsDefaults)
{
    FeedBars(Walked(200));
    for (int code = 0; code <= 88; ++code) {
        SCOPED_TRACE(code);
        owner.errors.clear();
        CString name;
        name.Format(L"T%d", code);
        CIndicator* ind = AddWithDefaults(code, name);
        ASSERT_NE(ind, nullptr);
        Recalculate();
        EXPECT_TRUE(owner.errors.empty()) << Text(owner.errors);
        EXPECT_GT(ind->GetCount(), 0);
        chart.RemoveSeries(name);
    }
}

// Every line of the indicator: its own series, then its extra outputs.
std::vector<std::pair<CString, std::vector<double>>> Lines(const CPriceChartCtrl& chart, const CString& name)
{
    std::vector<std::pair<CString, std::vector<double>>> lines;
    for (const CChartPanel* p : chart.m_Panels) {
        for (const CSeries* s : p->seriesList) {
            if (s->name != name && s->ownerName != name)
                continue;
            std::vector<double> v;
            for (const ChartRecord& r : s->records)
                v.push_back(r.value);
            lines.emplace_back(s->name, std::move(v));
        }
    }
    return lines;
}

bool SameValue(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b || std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
}

// A live edit of the newest close, on bars that are few, flat or broken by
// empty bars, leaves every line of every class (with each moving average
// where it takes one) as a full calculation of the same bars gives it,
// record for record.
TEST_F(IndicatorBarsTest, EveryTypeCodesLiveEditMatchesAFullCalculationOnShortFlatAndGappedBars)
{
    std::vector<Bar> gapped = Walked(60);
    for (size_t at : {10u, 11u, 30u, 58u})
        gapped[at] = {kNullValue, kNullValue, kNullValue, kNullValue, kNullValue};
    const std::vector<std::pair<const char*, std::vector<Bar>>> sets = {
        {"three bars", Walked(3)},
        {"twenty bars", Walked(20)},
        {"flat", Flat(std::vector<double>(60, 25))},
        {"gapped", gapped},
    };
    for (const auto& [what, bars] : sets) {
        for (int code = 0; code <= 88; ++code) {
            // The host's values are not calculated; the directional movement
            // system's update smooths a window of the newest bars, not the
            // whole data, and comes near a full calculation only.
            if (code == 84 || code == 21)
                continue;
            for (int average : {-1, 1, 2, 3, 4, 5, 7}) { // -1: the defaults
                Reset();
                FeedBars(bars);
                CIndicator* ind = AddWithDefaults(code, L"T");
                ASSERT_NE(ind, nullptr);
                bool averaged = false;
                for (size_t slot = 0; slot < ind->paramKindList.size(); ++slot) {
                    if (average >= 0 && (ind->paramKinds[slot] == 0 || ind->paramKinds[slot] == 1)) {
                        ind->paramKindList[slot] = static_cast<int16_t>(average);
                        averaged = true;
                    }
                }
                if (average >= 0 && !averaged)
                    break;
                SCOPED_TRACE(testing::Message() << what << ", code " << code << ", average " << average);
                Recalculate();
                EditNewestClose(bars.back().close == kNullValue ? 26 : bars.back().close + 1.5);
                Recalculate();
                const auto live = Lines(chart, L"T");
                Recalculate();
                const auto full = Lines(chart, L"T");
                ASSERT_EQ(live.size(), full.size());
                // RAVI's update starts its VIDYA averages afresh at the window's first
                // record: its newest value is the window's, the records before it stand.
                const size_t newestLeftOut = code == 80 ? 1 : 0;
                for (size_t l = 0; l < full.size(); ++l) {
                    ASSERT_EQ(live[l].second.size(), full[l].second.size()) << qel::WideToUtf8(full[l].first);
                    for (size_t i = 0; i + newestLeftOut < full[l].second.size(); ++i) {
                        EXPECT_TRUE(SameValue(live[l].second[i], full[l].second[i]))
                            << qel::WideToUtf8(full[l].first) << " record " << i << ": live " << live[l].second[i]
                            << ", full " << full[l].second[i];
                    }
                }
                owner.errors.clear();
            }
        }
    }
}

} // namespace

namespace {

TEST_F(IndicatorBarsTest, TheKlingerSignalPeriodsSetOnlyTheLead)
{
    FeedBars(Walked(60));
    Add(78, L"K5", L"SYM", {0, 5, 8, 12, 0});
    Add(78, L"K10", L"SYM", {0, 10, 8, 12, 0});
    Recalculate();
    const std::vector<double> five = Values(L"K5"), ten = Values(L"K10");
    ASSERT_EQ(five.size(), 60u);
    EXPECT_EQ(ten[19], kNullValue);
    EXPECT_NE(five[19], kNullValue);
    for (size_t i = 20; i < 60; ++i)
        EXPECT_EQ(five[i], ten[i]) << "record " << i;
}

} // namespace

namespace {

// Twenty bars up and then four down, one volume: the signed volume is +1000
// to bar 20 and -1000 after, so over the last 12 bars the short (8) simple
// average is 0 and the long (12) one 1000 / 3: short less long is negative.
TEST_F(IndicatorBarsTest, TheKlingerOscillatorIsTheShortLessTheLongAverage)
{
    std::vector<double> prices;
    for (int i = 1; i <= 20; ++i)
        prices.push_back(10 + i);
    for (int i = 1; i <= 4; ++i)
        prices.push_back(30 - i);
    FeedBars(Flat(prices));
    Add(78, L"K", L"SYM", {0, 5, 8, 12, 0});
    Recalculate();
    const std::vector<double> k = Values(L"K");
    ASSERT_EQ(k.size(), 24u);
    EXPECT_NEAR(k[23], -1000.0 / 3, 1e-9);
    // Still rising at bar 20: both averages +1000.
    EXPECT_NEAR(k[19], 0, 1e-9);
}

} // namespace
