// The chart control in a test frame of its own: panels, series, data access,
// scrolling, the recalculation pass and the mapping of its panels.
#include "ChartTestSupport.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using qel::chart::kNullValue;

TEST_F(ChartTest, PanelsStopAtTwentyFiveAndTheLayoutStays)
{
    for (int i = 0; i < 25; ++i)
        ASSERT_EQ(chart.AddPanel(), i);
    std::vector<double> tops;
    for (CChartPanel* p : chart.m_Panels)
        tops.push_back(p->top);
    EXPECT_EQ(chart.AddPanel(), -1);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(chart.m_Panels[i]->top, tops[i]);
    EXPECT_EQ(chart.AddSeriesToPanel(L"x", kSeriesLine, 30, false, 0), -1); // no panel left
    EXPECT_EQ(chart.AddSeriesToPanel(L"y", kSeriesLine, 24, false, 0), 24);  // one in use may be asked for
    EXPECT_EQ(chart.FindSeriesByName(L"x"), nullptr);
}

TEST_F(ChartTest, AnEmptyChartPaintsItsTopPanelAndAFlatWindowKeepsTheLayout)
{
    Paint();
    EXPECT_TRUE(chart.m_Panels[0]->inUse);
    EXPECT_GE(chart.m_ScaleWidth, 35);
    EXPECT_EQ(chart.m_BarSpacing, 0);
    // Two panels, then windows no higher than the date axis: nothing moves.
    chart.AddSeriesToPanel(L"a", kSeriesLine, 0, false, 0);
    ASSERT_EQ(chart.AddPanel(), 1);
    chart.AddSeriesToPanel(L"b", kSeriesLine, 1, false, 0);
    for (int i = 0; i < 30; ++i) {
        chart.AppendValue(L"a", 2460000.5 + i, 10 + i);
        chart.AppendValue(L"b", 2460000.5 + i, 5);
    }
    chart.Update();
    Paint();
    ASSERT_EQ(chart.GetUsedPanelCount(), 2);
    const double split = chart.m_Panels[0]->bottom, height = chart.m_PanelsHeight;
    for (int h : {chart.m_AxisHeight, chart.m_AxisHeight - 5, 0}) {
        chart.SetWindowPos(nullptr, 0, 0, kWidth, h, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_EQ(chart.m_Panels[0]->bottom, split) << h;
        EXPECT_EQ(chart.m_PanelsHeight, height) << h;
    }
    chart.SetWindowPos(nullptr, 0, 0, kWidth, kHeight / 2, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(chart.m_PanelsHeight, kHeight / 2 - chart.m_AxisHeight);
    EXPECT_NEAR(chart.m_Panels[1]->top / chart.m_PanelsHeight, split / height, 0.02);
}

TEST_F(ChartTest, ANewPanelTakesTheVolumeAndItsIndicators)
{
    AddPriceSeries();
    auto* sma = new CIndicator(L"vsma", chart.m_Panels[0], 87);
    chart.m_Panels[0]->seriesList.push_back(sma);
    auto* relative = new CIndicator(L"rvol", chart.m_Panels[0], 88);
    chart.m_Panels[0]->seriesList.push_back(relative);
    const int next = chart.AddPanel();
    EXPECT_EQ(next, 0); // the new series goes where the volume was
    EXPECT_EQ(chart.PanelOfSeries(L"SYM.volume"), 1);
    EXPECT_EQ(chart.PanelOfSeries(L"vsma"), 1);
    EXPECT_EQ(chart.PanelOfSeries(L"rvol"), 1);
    EXPECT_EQ(chart.PanelOfSeries(L"SYM.close"), 0);
    EXPECT_EQ(chart.GetPanelOfSeries(L"SYM.volume")->FindSeries(L"SYM.volume")->panel, chart.m_Panels[1]);
    EXPECT_EQ(chart.GetBottomPanel(), 1);
}

TEST_F(ChartTest, EmptiedPanelsGiveTheirSpaceBelow)
{
    ASSERT_EQ(chart.AddPanel(), 0);
    chart.AddSeriesToPanel(L"a", kSeriesLine, 0, false, 0);
    ASSERT_EQ(chart.AddPanel(), 1);
    chart.AddSeriesToPanel(L"b", kSeriesLine, 1, false, 0);
    ASSERT_EQ(chart.AddPanel(), 2);
    chart.AddSeriesToPanel(L"c", kSeriesLine, 2, false, 0);
    const double topOfB = chart.m_Panels[1]->top;
    chart.RemoveSeries(L"b");
    EXPECT_EQ(chart.GetUsedPanelCount(), 2);
    EXPECT_EQ(chart.PanelOfSeries(L"c"), 1);
    EXPECT_EQ(chart.m_Panels[1]->top, topOfB);
    // The only panel stays when it empties.
    chart.RemoveSeries(L"a");
    chart.RemoveSeries(L"c");
    EXPECT_EQ(chart.GetUsedPanelCount(), 1);
    EXPECT_EQ(chart.GetBottomPanel(), -1);
}

TEST_F(ChartTest, TwoEmptiedNeighboursGoInOnePass)
{
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(chart.AddPanel(), i);
        chart.AddSeriesToPanel(CString(L"s") + static_cast<wchar_t>(L'0' + i), kSeriesLine, i, false, 0);
    }
    chart.SetSuspendRecalc(true);
    chart.m_Panels[1]->RemoveSeries(L"s1");
    chart.m_Panels[2]->RemoveSeries(L"s2");
    chart.SetSuspendRecalc(false);
    chart.Update();
    EXPECT_EQ(chart.GetUsedPanelCount(), 2);
    EXPECT_EQ(chart.PanelOfSeries(L"s3"), 1);
    EXPECT_EQ(chart.m_Panels[1]->top, chart.m_Panels[0]->bottom);
}

TEST_F(ChartTest, RangesAndMappingOfAPanel)
{
    ASSERT_EQ(chart.AddPanel(), 0);
    chart.AddSeriesToPanel(L"line", kSeriesLine, 0, false, 0);
    chart.AppendValue(L"line", 1, 10);
    chart.AppendValue(L"line", 2, 20);
    chart.Update();
    CChartPanel& p = *chart.m_Panels[0];
    EXPECT_DOUBLE_EQ(p.maxValue, 21);
    EXPECT_DOUBLE_EQ(p.minValue, 9);
    p.titleInset = 0;
    EXPECT_DOUBLE_EQ(p.ValueToY(p.maxValue), p.top);
    EXPECT_DOUBLE_EQ(p.ValueToY(p.minValue), p.bottom - 1);
    // Empty: 1.1 to -0.1; a flat series maps to finite pixels.
    ASSERT_EQ(chart.AddPanel(), 1);
    chart.AddSeriesToPanel(L"flat", kSeriesLine, 1, false, 0);
    chart.m_Panels[1]->UpdateScaleRange();
    EXPECT_NEAR(chart.m_Panels[1]->maxValue, 1.1, 1e-12);
    EXPECT_NEAR(chart.m_Panels[1]->minValue, -0.1, 1e-12);
    CSeries* flat = chart.FindSeriesByName(L"flat");
    flat->shareScale = false;
    flat->records = {{1, 5}, {2, 5}};
    flat->displayRecords = flat->records;
    flat->ComputeOwnScale();
    EXPECT_TRUE(std::isfinite(flat->ValueToY(5)));
    chart.m_Panels[1]->maxValue = chart.m_Panels[1]->minValue = 5;
    EXPECT_TRUE(std::isfinite(chart.m_Panels[1]->ValueToY(5)));
    EXPECT_TRUE(std::isfinite(chart.m_Panels[1]->YToValue(100)));
}

TEST_F(ChartTest, VolumeOwnScaleAndSemiLog)
{
    AddPriceSeries();
    FeedDaily(3);
    chart.AddPanel();
    chart.Update();
    CChartPanel& vol = *chart.m_Panels[1];
    EXPECT_EQ(vol.minValue, 0); // no lower margin below the volume
    EXPECT_NEAR(vol.maxValue, 1800 * 1.1, 1e-9);
    // The own scale of 10, 9, 8 is 10.2 to 7.8.
    CSeries* own = chart.FindSeriesByName(L"SYM.volume");
    own->displayRecords = {{1, 10}, {2, 9}, {3, 8}};
    own->ComputeOwnScale();
    EXPECT_NEAR(own->scaleMax, 10.2, 1e-12);
    EXPECT_NEAR(own->scaleMin, 7.8, 1e-12);
    // Semi-log: a y whose value is below 1 reads back, not as 0.
    CChartPanel& price = *chart.m_Panels[0];
    chart.m_ScaleType = 1;
    price.maxValue = 100, price.minValue = 0.1, price.semiLog = true;
    price.logMax = 2, price.logMin = -1, price.titleInset = 0;
    EXPECT_NEAR(price.YToValue(price.ValueToY(0.5)), 0.5, 1e-9);
    EXPECT_NEAR(price.YToValue(price.ValueToY(50)), 50, 1e-9);
}

TEST_F(ChartTest, ValuesToRowsOnBothScales)
{
    // A plot 100 rows high: the bottom row is never the bottom edge itself,
    // and on the semi-log scale a value within 5 rows of the bottom sits on
    // it.
    CChartPanel& p = *chart.m_Panels[0];
    p.top = 0, p.bottom = 100, p.titleInset = 0;
    p.maxValue = 100, p.minValue = 1, p.logMax = 2, p.logMin = 0;
    const struct {
        bool semiLog;
        double value, y;
    } cases[] = {{false, 100, 0}, {false, 50.5, 50}, {false, 1, 99}, {false, 6.94, 94}, {false, 3.97, 97}, {false, 1.99, 99},
        {true, 100, 0}, {true, 10, 50}, {true, 1, 99}, {true, 1.2, 99}, {true, 1.3, 94.302832384658}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.semiLog << " " << c.value);
        chart.m_ScaleType = c.semiLog ? 1 : 0;
        p.semiLog = c.semiLog;
        EXPECT_NEAR(p.ValueToY(c.value), c.y, 1e-9);
        if (c.y != 99) {
            EXPECT_NEAR(p.ValueToFraction(c.semiLog ? std::log10(c.value) : c.value), (100 - c.y) / 100, 1e-9);
        }
    }
    // The bottom row is the one whose whole part is the bottom's, on both
    // sides of 0 (the rows from -1 to 1 share a whole part of 0).
    chart.m_ScaleType = 0;
    p.semiLog = false;
    const struct {
        double top, bottom, fraction, y;
    } edges[] = {{0, 100.5, 0, 99.5}, {0, 100.5, 0.001, 99.9}, {-50, -0.5, 0, -1}, {-50, -0.5, -6.0 / 490, -1.5},
        {-1.5, 0.5, 0, -0.5}, {-1.5, 0.5, 0.6, -0.5}, {-1.5, 0.5, 0.9, -1.3}};
    for (const auto& e : edges) {
        SCOPED_TRACE(testing::Message() << e.top << " " << e.bottom << " " << e.fraction);
        p.top = e.top, p.bottom = e.bottom;
        EXPECT_NEAR(p.ValueToY(1 + e.fraction * 99), e.y, 1e-9);
    }
}

TEST_F(ChartTest, DataAccessByName)
{
    AddPriceSeries();
    FeedDaily(80);
    chart.Update();
    const int n = chart.RecordCount();
    ASSERT_EQ(n, 80);
    const double first = chart.GetJDate(L"SYM.close", 1, false);
    const double last = chart.GetJDate(L"SYM.close", n, false);
    EXPECT_EQ(chart.GetJDate(L"SYM.close", 0, false), first);
    EXPECT_EQ(chart.GetJDate(L"SYM.close", n + 1, false), last); // clamped, not null
    EXPECT_EQ(chart.GetJDate(L"SYM.close", n + 2, false), last);
    EXPECT_EQ(chart.GetJDate(L"nothing", 1, false), kNullValue);
    EXPECT_EQ(chart.GetValue(L"SYM.close", 0), kNullValue);
    EXPECT_EQ(chart.GetValue(L"SYM.close", n + 1), kNullValue);
    // An absent date changes no value but marks the data changed.
    chart.Update();
    EXPECT_FALSE(chart.m_DataChanged);
    const double before = chart.GetValue(L"SYM.close", 1);
    chart.EditValueByDate(L"SYM.close", 1.25, 99);
    EXPECT_TRUE(chart.m_DataChanged);
    EXPECT_EQ(chart.GetValue(L"SYM.close", 1), before);
    chart.EditValue(L"SYM.close", 2, 42);
    EXPECT_EQ(chart.GetValue(L"SYM.close", 2), 42);
    EXPECT_EQ(chart.GetSeriesType(L"SYM.close"), kSeriesCandle);
    EXPECT_EQ(chart.GetSeriesType(L"nothing"), -1);
}

// A live trade edits the volume by name; a chart without a volume series
// stays saved.
TEST_F(ChartTest, AnEditOfASeriesTheChartLacksLeavesItUnchanged)
{
    AddPriceSeries();
    FeedDaily(10);
    chart.Update();
    char folder[] = "/tmp/chartedit-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string file = std::string(folder) + "/edit.scx";
    ASSERT_EQ(chart.SaveFile(qel::AnsiToWide(file.c_str())), 1);
    std::remove(file.c_str());
    ::rmdir(folder);
    ASSERT_FALSE(chart.IsChanged());
    ASSERT_FALSE(chart.m_DataChanged);
    const double newest = chart.GetJDate(L"SYM.close", chart.RecordCount(), false);
    chart.EditValueByDate(L"SYM.nothing", newest, 500);
    EXPECT_FALSE(chart.IsChanged());
    EXPECT_FALSE(chart.m_DataChanged);
    EXPECT_FALSE(chart.m_LastValueOnly);
    // The same edit of a series it has marks it.
    chart.EditValueByDate(L"SYM.volume", newest, 500);
    EXPECT_TRUE(chart.IsChanged());
    EXPECT_TRUE(chart.m_DataChanged);
    EXPECT_EQ(chart.GetValueByDate(L"SYM.volume", newest), 500);
}

TEST_F(ChartTest, SeveralSeriesEditedAtOneDate)
{
    AddPriceSeries();
    FeedDaily(80);
    chart.Update();
    const int n = chart.RecordCount();
    const double newest = chart.GetJDate(L"SYM.close", n, false);
    const double older = chart.GetJDate(L"SYM.close", 10, false);
    CSeries* series[5] = {chart.FindSeriesByName(L"SYM.open"), chart.FindSeriesByName(L"SYM.high"),
        chart.FindSeriesByName(L"SYM.low"), chart.FindSeriesByName(L"SYM.close"), nullptr};
    const double volume = chart.GetValue(L"SYM.volume", n);
    const double values[5] = {21, 23, 19, 22, 500};
    // The newest record and an older one: each series takes its value, the
    // null series is skipped.
    for (const double at : {newest, older}) {
        const int record = at == newest ? n : 10;
        chart.EditValuesByDate(series, values, 5, at);
        EXPECT_TRUE(chart.m_DataChanged && chart.m_Changed && chart.m_LastValueOnly);
        EXPECT_EQ(chart.GetValue(L"SYM.open", record), 21);
        EXPECT_EQ(chart.GetValue(L"SYM.high", record), 23);
        EXPECT_EQ(chart.GetValue(L"SYM.low", record), 19);
        EXPECT_EQ(chart.GetValue(L"SYM.close", record), 22);
    }
    EXPECT_EQ(chart.GetValue(L"SYM.volume", n), volume);
    // A date without a record changes nothing but marks the data changed.
    chart.Update();
    chart.EditValuesByDate(series, values + 1, 4, newest + 0.5);
    EXPECT_TRUE(chart.m_DataChanged);
    EXPECT_EQ(chart.GetValue(L"SYM.open", n), 21);
    // The same value again, then a smaller one: the largest value and the
    // display copy follow the records.
    CSeries& high = *series[1];
    chart.EditValueByDate(&high, newest, 900);
    chart.EditValueByDate(&high, newest, 900);
    EXPECT_EQ(high.LargestValue(), 900);
    chart.EditValueByDate(&high, newest, 24);
    double largest = 0;
    for (const ChartRecord& r : high.records)
        largest = std::max(largest, r.value);
    EXPECT_EQ(high.LargestValue(), largest);
    chart.Update();
    ASSERT_EQ(high.displayRecords.size(), high.records.size());
    EXPECT_EQ(high.displayRecords.back().value, 24);
}

// Records added one by one, at either end, appended in one block, or
// written in place over null records (which never were the largest, so
// the kept value is not rescanned) keep the same records and the same
// largest value as a scan of them finds.
TEST(SeriesRecords, TheLargestValueFollowsEveryWayOfAdding)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::vector<double>> cases = {
        {},
        {-5, -1},
        {3, kNullValue, 7, 2},
        {inf, 4, std::nan(""), 1},
        {1e308, -inf, 0},
    };
    for (const std::vector<double>& values : cases) {
        double scanned = 0;
        for (double v : values)
            if (v > scanned && v <= std::numeric_limits<double>::max() && v != kNullValue)
                scanned = v;
        CSeriesStandard back(L"back", kSeriesLine, nullptr), front(L"front", kSeriesLine, nullptr),
            block(L"block", kSeriesLine, nullptr), edited(L"edited", kSeriesLine, nullptr);
        block.AddValue(0, 1, false); // appended after a record already there
        block.ClearValues();
        for (size_t i = 0; i < values.size(); ++i) {
            back.AddValue(static_cast<double>(i), values[i], false);
            front.AddValue(static_cast<double>(values.size() - 1 - i), values[values.size() - 1 - i], true);
        }
        block.AppendRecords(values.size(), [&](size_t i) { return ChartRecord{static_cast<double>(i), values[i]}; });
        for (size_t i = 0; i < values.size(); ++i)
            edited.AddValue(static_cast<double>(i), kNullValue, false);
        for (size_t i = 0; i < values.size(); ++i)
            edited.EditValue(static_cast<int>(i), values[i]);
        for (const CSeries* s : {&back, &front, &block, &edited}) {
            SCOPED_TRACE(std::string(s == &back ? "back" : s == &front ? "front" : s == &block ? "block" : "edited")
                + " of " + std::to_string(values.size()));
            ASSERT_EQ(s->records.size(), values.size());
            for (size_t i = 0; i < values.size(); ++i) {
                EXPECT_EQ(s->records[i].jdate, static_cast<double>(i));
                EXPECT_EQ(std::bit_cast<uint64_t>(s->records[i].value), std::bit_cast<uint64_t>(values[i]));
            }
            EXPECT_EQ(s->LargestValue(), scanned);
            EXPECT_EQ(s->changedFrom, 0u);
        }
    }
}

// A result column appended under its dates (two records at a time, the
// odd one alone) gives each record as the rule does one by one: null below
// `from`, under a null date and for an infinity or NaN; the largest value
// continues the one from the records before.
TEST(SeriesRecords, AColumnAppendedUnderItsDatesKeepsTheRecordsAndTheLargestValue)
{
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> longer;
    for (int i = 0; i < 101; ++i)
        longer.push_back(i % 11 == 0 ? kNullValue : std::sin(i * 0.7) * i);
    struct Case {
        std::vector<double> values;
        size_t from;
        std::vector<size_t> undated;
    };
    const std::vector<Case> cases = {
        {{}, 0, {}},
        {{5}, 0, {}},
        {{1, 9, 2, 5, 8}, 0, {}},          // the largest in the second lane, an odd record after
        {{3, 7, 2, 4}, 2, {}},             // the lead nulls the largest
        {{inf, 4, std::nan(""), 1, 1e308, -inf}, 0, {4}},
        {{2, 30}, 5, {}},                  // a lead past the records
        {{12, 8, 20, 1}, 0, {2}},          // an undated largest
        {longer, 3, {7, 8, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.values.size()) + " values from " + std::to_string(c.from));
        const size_t n = c.values.size();
        std::vector<ChartRecord> dates;
        for (size_t i = 0; i < n; ++i) {
            const bool undated = std::find(c.undated.begin(), c.undated.end(), i) != c.undated.end();
            dates.push_back(ChartRecord{100.0 + static_cast<double>(i), undated ? kNullValue : 1.0});
        }
        CSeriesStandard s(L"column", kSeriesLine, nullptr);
        s.AddValue(99, 6, false);
        s.AppendColumn(n, dates.data(), c.values.data(), c.from);
        ASSERT_EQ(s.records.size(), n + 1);
        double scanned = 6;
        for (size_t i = 0; i < n; ++i) {
            const double v = c.values[i];
            const bool kept = i >= c.from && dates[i].value != kNullValue && std::fabs(v) <= std::numeric_limits<double>::max();
            const double expected = kept ? v : kNullValue;
            EXPECT_EQ(s.records[i + 1].jdate, dates[i].jdate) << i;
            EXPECT_EQ(std::bit_cast<uint64_t>(s.records[i + 1].value), std::bit_cast<uint64_t>(expected)) << i;
            if (kept && v > scanned)
                scanned = v;
        }
        EXPECT_EQ(s.LargestValue(), scanned);
    }
}

TEST_F(ChartTest, TheVisibleRange)
{
    AddPriceSeries();
    FeedDaily(80);
    chart.Update();
    EXPECT_EQ(chart.m_FirstVisible, 0);
    EXPECT_EQ(chart.m_LastVisible, 80);
    // A record added with 50 the most shown keeps the last 50.
    chart.m_MaxVisible = 50;
    FeedDaily(1, 2024, 6, 1);
    EXPECT_EQ(chart.m_LastVisible, 81);
    EXPECT_EQ(chart.m_FirstVisible, 31);
    chart.m_MaxVisible = 0;
    chart.m_FirstVisible = 10, chart.m_LastVisible = 60;
    chart.ScrollForward(40); // past the end: widens
    EXPECT_EQ(chart.m_FirstVisible, 10);
    EXPECT_EQ(chart.m_LastVisible, chart.RecordCount());
    chart.m_FirstVisible = 20, chart.m_LastVisible = 40;
    chart.ZoomIn(10); // 20 records, 2n: nothing
    EXPECT_EQ(chart.m_FirstVisible, 20);
    EXPECT_EQ(chart.m_LastVisible, 40);
    EXPECT_EQ(owner.rangeChanges, 1);
    chart.ScrollBack(30);
    EXPECT_EQ(chart.m_FirstVisible, 0);
    EXPECT_EQ(chart.m_LastVisible, 20);
    // Nothing visible: XToRecord answers -1 instead of dividing by 0.
    chart.m_FirstVisible = chart.m_LastVisible = 0;
    EXPECT_EQ(chart.m_Panels[0]->XToRecord(100), -1);
}

TEST_F(ChartTest, RecalculateGuardsAndTheLengthBox)
{
    AddPriceSeries();
    FeedDaily(10);
    chart.Update();
    ASSERT_TRUE(owner.errors.empty());
    chart.AppendValue(L"SYM.close", 1e9, 5); // one longer
    chart.Update();
    chart.Update();
    ASSERT_EQ(owner.errors.size(), 1u); // once per mismatch
    EXPECT_EQ(owner.errors[0], CString(L"Not all series are same length"));
    for (const wchar_t* s : {L"SYM.open", L"SYM.high", L"SYM.low", L"SYM.volume"})
        chart.AppendValue(s, 1e9, 5);
    chart.Update();
    EXPECT_EQ(owner.errors.size(), 1u);
    chart.AppendValue(L"SYM.close", 1e9 + 1, 5); // a new mismatch: a new box
    chart.Update();
    EXPECT_EQ(owner.errors.size(), 2u);
    chart.m_IgnoreLengthMismatch = 1;
    chart.Update();
    EXPECT_EQ(owner.errors.size(), 2u);
    // Suspended, busy or with the button down nothing runs.
    chart.m_DataChanged = true;
    for (int which = 0; which < 3; ++which) {
        chart.m_SuspendRecalc = which == 0;
        chart.m_EditingText = which == 1;
        chart.m_ButtonState = which == 2 ? -1 : 1;
        chart.Update();
        EXPECT_TRUE(chart.m_DataChanged) << which;
    }
}

// An indicator that counts its calculations.
class CCountingIndicator : public CIndicator {
public:
    CCountingIndicator(const CString& name, CChartPanel* panel, int* runs) : CIndicator(name, panel, 54), m_runs(runs)
    {
    }
    int Calculate() override { return ++*m_runs; }

private:
    int* m_runs;
};

TEST_F(ChartTest, MarkedIndicatorsGoAndTheOthersCompute)
{
    AddPriceSeries();
    FeedDaily(5);
    int runs[3] = {};
    for (int i = 0; i < 3; ++i) {
        auto* ind = new CCountingIndicator(CString(L"ind") + static_cast<wchar_t>(L'0' + i), chart.m_Panels[0], &runs[i]);
        ind->SetOwner(&chart);
        chart.m_Panels[0]->seriesList.push_back(ind);
    }
    chart.FindSeriesByName(L"ind0")->removePending = true;
    chart.FindSeriesByName(L"ind1")->removePending = true;
    chart.m_DataChanged = true;
    chart.Update();
    EXPECT_EQ(chart.FindSeriesByName(L"ind0"), nullptr);
    EXPECT_EQ(chart.FindSeriesByName(L"ind1"), nullptr);
    EXPECT_EQ(runs[2], 1);
}

TEST_F(ChartTest, LevelsKeepAUsedFlag)
{
    ASSERT_EQ(chart.AddPanel(), 0);
    CChartPanel& p = *chart.m_Panels[0];
    p.AddLevel(-1, 1); // a level at -1 is a level, not a free slot
    p.AddLevel(5, 2);
    ASSERT_EQ(p.levels.size(), 2u);
    EXPECT_TRUE(p.levels[0].used);
    p.RemoveLevel(-1);
    p.AddLevel(7, 1);
    EXPECT_EQ(p.levels.size(), 2u);
    EXPECT_EQ(p.levels[0].value, 7);
    p.ClearLevels();
    p.AddLevel(3, 1);
    EXPECT_EQ(p.levels[0].value, 3);
}

TEST_F(ChartTest, TitlesOfSeries)
{
    AddPriceSeries();
    FeedDaily(3);
    chart.EditValue(L"SYM.close", 3, 27.5);
    chart.Update();
    bool isClose = false;
    EXPECT_EQ(SeriesTitleText(*chart.FindSeriesByName(L"SYM.close"), chart, 2, &isClose), CString(L"SYM = 27.50"));
    EXPECT_TRUE(isClose);
    EXPECT_EQ(SeriesTitleText(*chart.FindSeriesByName(L"SYM.open"), chart, 2, &isClose), CString());
    CIndicator rsi(L"RSI", chart.m_Panels[0], 54);
    // The period is an integer parameter; the doubles do not count.
    rsi.paramKindList = {0, 14};
    rsi.paramValues = {0, 3};
    EXPECT_EQ(FormatIndicatorPeriod(rsi), CString(L" (14)"));
    CIndicator other(L"X", chart.m_Panels[0], 20);
    other.paramKindList = {0, 14, 9};
    EXPECT_EQ(FormatIndicatorPeriod(other), CString(L" (9)"));
}

TEST_F(ChartTest, ResetLeavesACleanChart)
{
    AddPriceSeries();
    FeedDaily(30);
    chart.Update();
    chart.ResetChart();
    EXPECT_EQ(chart.GetUsedPanelCount(), 0);
    EXPECT_EQ(chart.FindSeriesByName(L"SYM.close"), nullptr);
    AddPriceSeries();
    FeedDaily(5);
    chart.Update();
    EXPECT_EQ(chart.RecordCount(), 5);
}

// The chart window parks its placeholders before any panel is in use (a
// fresh chart): deleting a symbol's series then ends, and takes only what
// the chart shows.
TEST_F(ChartTest, DeletingASymbolPassesOverSeriesOfAPanelOutOfUse)
{
    chart.AddSeriesToPanel(L"fake.main", kSeriesLine, 0, false, 0x00DC00);
    chart.AddSeriesToPanel(L"fake.vol", kSeriesLine, 0, false, 0x00DC00);
    ASSERT_EQ(chart.GetUsedPanelCount(), 0);
    chart.DeleteSelection(L"fake");
    EXPECT_TRUE(chart.m_Panels[0]->FindSeries(L"fake.main") != nullptr);
    EXPECT_EQ(chart.m_MouseMode, 1);
}

// A series made before its panel is in use takes the values appended to it
// by name, and is found by name.
TEST_F(ChartTest, ValuesAppendedBeforeThePanelIsInUseAreKept)
{
    chart.AddSeriesToPanel(L"early.close", kSeriesLine, 0, false, 0x00DC00);
    ASSERT_EQ(chart.GetUsedPanelCount(), 0);
    chart.AppendValue(L"early.close", 2460000.5, 12.5);
    chart.AppendValue(L"early.close", 2460001.5, 13.5);
    const CSeries* series = chart.m_Panels[0]->FindSeries(L"early.close");
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(chart.FindSeriesByName(L"early.close"), series);
    ASSERT_EQ(series->GetCount(), 2);
    EXPECT_EQ(series->GetValueAt(0), 12.5);
    EXPECT_EQ(series->GetValueAt(1), 13.5);
    EXPECT_EQ(chart.FindSeriesByName(L"early.open"), nullptr);
}

TEST_F(ChartTest, AClickWithinTenPixelsSelectsALine)
{
    ASSERT_EQ(chart.AddPanel(), 0);
    chart.AddSeriesToPanel(L"line", kSeriesLine, 0, false, 0);
    for (int i = 0; i < 10; ++i)
        chart.AppendValue(L"line", 2460000.5 + i, 10 + i);
    chart.Update();
    CSeries* line = chart.FindSeriesByName(L"line");
    CChartPanel& p = *chart.m_Panels[0];
    const int x = static_cast<int>(p.RecordToX(5));
    const double y = line->ValueToY(line->displayRecords[4].value);
    line->OnLButtonUp(CPoint(x, static_cast<int>(std::floor(y)) - 10)); // 10 pixels and more
    EXPECT_FALSE(line->selected);
    line->OnLButtonUp(CPoint(x, static_cast<int>(std::floor(y)) - 9)); // under 10 pixels
    EXPECT_TRUE(line->selected);
    EXPECT_EQ(chart.GetSelectedCount(), 1);
    chart.Update(); // every recalculation ends with nothing selected
    EXPECT_EQ(chart.GetSelectedCount(), 0);
}

TEST_F(ChartTest, AnIndicatorsErrorMarksItAndItsOutputsAreOwned)
{
    AddPriceSeries();
    FeedDaily(5);
    auto* ind = new CIndicator(L"ind", chart.m_Panels[0], 54);
    ind->SetOwner(&chart);
    chart.m_Panels[0]->seriesList.push_back(ind);
    CSeries* out = ind->GetOutputSeries(L"ind.signal");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->ownerName, CString(L"ind"));
    EXPECT_TRUE(out->isNewOutput);
    EXPECT_EQ(ind->GetOutputSeries(L"ind.signal"), out); // found again, emptied
    EXPECT_FALSE(out->isNewOutput);
    // A loaded indicator's error is shown and it stays; one the user added
    // (without its dialog) goes with its outputs.
    ind->ReportError(L"Invalid technical indicator");
    ASSERT_EQ(owner.errors.size(), 1u);
    EXPECT_FALSE(ind->removePending);
    ind->paramsConfirmed = true;
    ind->ReportError(L"Invalid technical indicator");
    EXPECT_EQ(owner.errors.size(), 1u);
    EXPECT_EQ(chart.FindSeriesByName(L"ind.signal"), nullptr);
    chart.m_DataChanged = true;
    chart.Update();
    EXPECT_EQ(chart.FindSeriesByName(L"ind"), nullptr);
}

TEST_F(ChartTest, SwitchingTheVerticalGridPaintsAtOnceAndEndsAPendingSelection)
{
    AddPriceSeries();
    FeedDaily(60, 2023, 11, 20);
    chart.AddPanel();
    chart.Update();
    Paint();
    chart.BeginSelectData();
    const size_t reported = owner.painted.size();
    chart.SetVertGrid(1);
    // Painted within the call, the grid drawn from the date labels.
    EXPECT_GT(owner.painted.size(), reported);
    EXPECT_GT(chart.m_CalendarTicks.size(), 2u);
    // The select-data tool no longer waits for its drag.
    EXPECT_EQ(chart.m_MouseMode, 1);
    EXPECT_EQ(chart.m_Cursor, 0);
    EXPECT_FALSE(chart.m_SelectingData);
}

TEST_F(ChartTest, SwitchingTheVerticalGridBeforeTheFirstPaintLeavesTheGridToIt)
{
    AddPriceSeries();
    FeedDaily(60, 2023, 11, 20);
    chart.AddPanel();
    chart.Update();
    chart.BeginSelectData();
    const size_t reported = owner.painted.size();
    chart.SetVertGrid(1);
    // Nothing painted within the call and no back buffer made for it; the
    // pending selection ends all the same.
    EXPECT_EQ(owner.painted.size(), reported);
    EXPECT_EQ(chart.GetMemDC(), nullptr);
    EXPECT_EQ(chart.m_MouseMode, 1);
    EXPECT_FALSE(chart.m_SelectingData);
    // The first paint draws the grid from its date labels.
    Paint();
    EXPECT_GT(owner.painted.size(), reported);
    EXPECT_GT(chart.m_CalendarTicks.size(), 2u);
}

} // namespace
