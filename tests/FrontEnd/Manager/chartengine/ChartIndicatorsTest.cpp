// Series and indicator management: adding indicators by code, names,
// parameters, symbol changes, look-ups by date and value, and crossovers.
#include "ChartTestSupport.h"

#include "FrontEnd/Manager/chartengine/indicators/Overlay.h"

#include <algorithm>
#include <cfloat>
#include <functional>
#include <memory>

namespace {

using qel::chart::kNullInt;
using qel::chart::kNullValue;

// Starts each test with 20 daily bars of SYM in panel 0 and no paint. Tests add lines and
// indicators to these and compare the chart's answers with values worked out by hand.
class ChartIndicatorsTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        AddPriceSeries();
        ASSERT_EQ(chart.AddPanel(), 0);
        FeedDaily(20);
    }
    // Adds a line to panel 0 whose values take the dates of the closes in turn. Records are
    // numbered from 1, so values[0] goes to the date of record 1.
    void Line(const CString& name, const std::vector<double>& values)
    {
        chart.AddSeries(name, kSeriesLine, 0);
        for (size_t i = 0; i < values.size(); ++i)
            chart.AppendValue(name, chart.GetJDate(L"SYM.close", static_cast<int>(i) + 1, true), values[i]);
    }
};

// Walks through the reasons for a refusal: a name in use, a code out of range and a panel that
// does not exist. The first two report an error to the owner, the last returns 0 silently.
TEST_F(ChartIndicatorsTest, IndicatorsNeedAFreeNameAValidCodeAndAPanel)
{
    EXPECT_EQ(chart.AddIndicator(54, L"SYM.close", 0, true), 0);
    ASSERT_EQ(owner.errors.size(), 1u);
    EXPECT_EQ(owner.errors[0], CString(L"Key not unique"));
    // Also a name held by a panel not in use.
    chart.m_Panels[5]->seriesList.push_back(new CSeriesStandard(L"hidden", kSeriesLine, chart.m_Panels[5]));
    EXPECT_EQ(chart.AddIndicator(54, L"hidden", 0, true), 0);
    EXPECT_EQ(owner.errors.back(), CString(L"Key not unique"));
    chart.m_BulkLoad = true; // a chart file: no check
    EXPECT_EQ(chart.AddIndicator(54, L"hidden", 0, false), 1);
    chart.m_BulkLoad = false;
    // The codes just outside either end of the range; 0 itself is a valid code.
    for (int code : {89, -1}) {
        EXPECT_EQ(chart.AddIndicator(code, L"bad", 0, true), 0);
        EXPECT_EQ(owner.errors.back(), CString(L"Invalid technical indicator"));
    }
    // The count is kept to show that panel 30 adds no message.
    const size_t errors = owner.errors.size();
    EXPECT_EQ(chart.AddIndicator(54, L"rsi", 30, true), 0); // a chart file's bad panel: nothing
    EXPECT_EQ(owner.errors.size(), errors);
    EXPECT_EQ(chart.AddIndicator(54, L"rsi", 1, true), 1);
    EXPECT_EQ(chart.GetIndicatorType(L"rsi"), 54);
    EXPECT_NE(chart.FindIndicator(L"rsi"), nullptr);
}

TEST_F(ChartIndicatorsTest, TypeNames)
{
    EXPECT_EQ(CPriceChartCtrl::GetIndicatorTypeName(27), CString(L"Linear Regression R2"));
    EXPECT_EQ(CPriceChartCtrl::GetIndicatorTypeName(0), CString(L"SMA"));
    EXPECT_EQ(CPriceChartCtrl::GetIndicatorTypeName(86), CString(L"Camarilla Pivot Lines"));
    // 84, 87 and 88 have no name although they lie inside the range; 89 and -1 lie outside it. The
    // answer is the same empty text, so an empty name does not prove a code invalid.
    for (int code : {84, 87, 88, 89, -1})
        EXPECT_TRUE(CPriceChartCtrl::GetIndicatorTypeName(code).IsEmpty()) << code;
}

// The kind of a parameter decides what a new symbol does to its text: kind 3 changes the part
// before the dot, kind 2 the whole text, and kind 7 is left alone.
TEST_F(ChartIndicatorsTest, ANewSymbolRenamesSourcesAndSymbols)
{
    ASSERT_EQ(chart.AddIndicator(48, L"crs", 0, true), 1);
    CIndicator* ind = chart.FindIndicator(L"crs");
    // Written straight into the indicator, so texts and kinds are known whatever the indicator
    // starts with.
    ind->paramTexts = {L"ABC.close", L"ABC", L"volume"};
    ind->paramKinds[0] = 3;
    ind->paramKinds[1] = 2;
    ind->paramKinds[2] = 7;
    chart.ChangeIndicatorSymbol(L"XYZ");
    EXPECT_EQ(ind->paramTexts[0], CString(L"XYZ.close"));
    EXPECT_EQ(ind->paramTexts[1], CString(L"XYZ"));
    EXPECT_EQ(ind->paramTexts[2], CString(L"volume"));
    // The setter and getter count from 1, so parameter 1 is paramTexts[0].
    chart.SetIndicatorParamText(L"crs", 1, L"Q.close");
    EXPECT_EQ(chart.GetIndicatorParamText(L"crs", 1), CString(L"Q.close"));
    // There are three texts; asking for a fourth gives an empty one and not a read past the end.
    EXPECT_TRUE(chart.GetIndicatorParamText(L"crs", 4).IsEmpty());
}

// Line a goes 1, 3 while b stays at 2, so a is below at record 1 and above at record 2. The answer
// is the later record of the pair.
TEST_F(ChartIndicatorsTest, CrossoversIncludeTheFirstTwoRecords)
{
    Line(L"a", {1, 3, 4, 5, 6});
    Line(L"b", {2, 2, 2, 2, 2});
    EXPECT_EQ(chart.GetCrossoverRecord(5, L"a", L"b"), 2); // between records 1 and 2
    // From 1 to 3 line a meets the flat 2 halfway, so the value of the crossing is 2.
    EXPECT_DOUBLE_EQ(chart.GetCrossoverValue(5, L"a", L"b"), 2);
    // Above b at all five records, so there is no crossing to find.
    Line(L"c", {5, 6, 7, 8, 9});
    EXPECT_EQ(chart.GetCrossoverRecord(5, L"c", L"b"), kNullInt);
    EXPECT_EQ(chart.GetCrossoverValue(5, L"c", L"b"), kNullValue); // nothing crossed
    // A missing series gives the same null value as no crossing, but it also reports an error;
    // that is how a caller can tell the two apart.
    EXPECT_EQ(chart.GetCrossoverValue(5, L"none", L"b"), kNullValue);
    EXPECT_EQ(owner.errors.back(), CString(L"Cannot find Series 1"));
}

// An exact look-up needs the date of a record, while the nearest one rounds to the closer
// neighbour: 0.3 of the gap after record 3 is still 3, 0.7 of it is 4.
TEST_F(ChartIndicatorsTest, LookUpsByDateAndValue)
{
    const double j3 = chart.GetJDate(L"SYM.close", 3, true), j4 = chart.GetJDate(L"SYM.close", 4, true);
    EXPECT_EQ(chart.GetRecordByJDate(j3), 3);
    EXPECT_EQ(chart.GetRecordByJDate(j3 + 0.3), kNullInt);
    EXPECT_EQ(chart.GetNearestRecord(j3 + 0.3 * (j4 - j3)), 3);
    EXPECT_EQ(chart.GetNearestRecord(j3 + 0.7 * (j4 - j3)), 4);
    Line(L"nulls", std::vector<double>(5, kNullValue));
    // With no value to compare, the minimum is 987654321 and not the null value, so a caller has
    // to test for that number.
    EXPECT_EQ(chart.GetSeriesMin(L"nulls", false, false), 987654321.0);
    Line(L"zeros", {0, kNullValue, 0});
    // The second argument leaves zeros out. Here only zeros and a null are left to look at, so the
    // result is again the one for no values.
    EXPECT_EQ(chart.GetSeriesMin(L"zeros", true, false), 987654321.0);
    EXPECT_EQ(chart.GetSeriesMin(L"zeros", false, false), 0);
    Line(L"vals", {3, 0, 5, 1});
    EXPECT_EQ(chart.GetSeriesMin(L"vals", false, false), 0);
    // Without the 0 the smallest of 3, 5 and 1 is 1.
    EXPECT_EQ(chart.GetSeriesMin(L"vals", true, false), 1);
    EXPECT_EQ(chart.GetSeriesMax(L"vals", false), 5);
    EXPECT_EQ(chart.GetSeriesMax(L"missing", false), kNullValue);
    // The count is one past the last index, which gives an empty name.
    EXPECT_TRUE(chart.GetSeriesName(chart.GetSeriesCount()).IsEmpty());
    // Colouring the close series also updates the colour the chart itself keeps for closes.
    chart.SetSeriesColor(L"SYM.close", 0x123456);
    EXPECT_EQ(chart.m_CloseSeriesColor, 0x123456u);
}

// A date before the first record is turned into a position by dividing its distance by the
// smallest gap between records. The quotient can be far too large for an int, so it is limited
// before it becomes one.
TEST_F(ChartIndicatorsTest, ADateBeforeTheDataIsAPositionToTheLeftThatAnIntHolds)
{
    const double first = chart.GetJDate(L"SYM.close", 1, true);
    constexpr int kFar = -100000000;
    struct Case {
        const char* what;
        double jdate;
        int want;
    };
    // The bars are a day apart: 2.5 days before the first gives -2.5, cut to -2. 3e9 is more than
    // the 2147483647 an int can hold, so that position stops at kFar.
    const Case cases[] = {
        {"two and a half days before: the integer part", first - 2.5, -2},
        {"3e9 days before: past an int", first - 3e9, kFar},
        {"the most negative double", -DBL_MAX, kFar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(chart.GetNearestRecord(c.jdate), c.want);
    }
    // Two records of one date make the smallest gap 0.
    auto& records = chart.FindSeriesByName(L"SYM.open")->records;
    // Written in SYM.open, whose dates the look-up reads, so the gap between records 1 and 2
    // becomes 0.
    records[1].jdate = records[0].jdate;
    // One day divided by a gap of 0 is no finite number; the answer is the limit.
    EXPECT_EQ(chart.GetNearestRecord(first - 1), kFar);
    EXPECT_EQ(chart.GetNearestRecord(first), 2) << "the later of the two";
}

// A custom indicator holds nine parameters, counted with the one it starts with. Adding one
// returns its number, so the eight calls give 2 to 9.
TEST_F(ChartIndicatorsTest, TheCustomIndicatorTakesNineParameters)
{
    ASSERT_EQ(chart.AddIndicator(84, L"custom", 0, false), 1);
    // The indicator starts with its "Source" parameter.
    for (int i = 2; i <= 9; ++i)
        EXPECT_EQ(chart.AddCustomParamDouble(L"custom", 1, i), i);
    // The tenth is refused with -1 and a message, and the count checked below stays at nine.
    EXPECT_EQ(chart.AddCustomParamInt(L"custom", 1, 10), -1);
    ASSERT_EQ(owner.errors.size(), 1u);
    EXPECT_EQ(owner.errors.back(), CString(L"Index out of bounds. Maximum 9 custom parameters allowed."));
    EXPECT_EQ(chart.FindIndicator(L"custom")->paramTexts.size(), 9u);
    // The name exists but belongs to a plain series, which has no parameters.
    EXPECT_EQ(chart.AddCustomParamText(L"SYM.close", 1, L"x"), -1); // no indicator
    EXPECT_EQ(chart.SetCustomData(L"custom", {1, 2}, false), 1);
    // The last argument chooses between replacing the data and adding to it: {1, 2} and then {3}
    // make {1, 2, 3}.
    EXPECT_EQ(chart.SetCustomData(L"custom", {3}, true), 1);
    EXPECT_EQ(chart.FindIndicator(L"custom")->customData, (std::vector<double>{1, 2, 3}));
}

} // namespace

// These setters differ in the flags they raise: colours mark the chart as changed, sharing the
// scale does not, and a new date marks the data as changed.
TEST_F(ChartIndicatorsTest, SeriesColoursScalesAndDatesBySetter)
{
    // Cleared first, because building the chart may have set it already.
    chart.m_Changed = false;
    chart.SetSeriesUpDownColors(L"SYM.close", 0x0000FF, static_cast<COLORREF>(-1));
    CSeries* close = chart.FindSeriesByName(L"SYM.close");
    EXPECT_EQ(close->upColor, 0x0000FFu);
    EXPECT_EQ(close->downColor, static_cast<COLORREF>(-1)); // the control's down colour when drawn
    EXPECT_TRUE(chart.m_Changed);

    // Sharing the scale: any panel, in use or not, no flag set.
    chart.m_Changed = false;
    chart.SetSeriesShareScale(L"SYM.close", false);
    EXPECT_FALSE(close->shareScale);
    chart.m_Panels[0]->inUse = false;
    chart.SetSeriesShareScale(L"SYM.close", true);
    // Put back at once, since the date setter below looks for the first panel in use.
    chart.m_Panels[0]->inUse = true;
    EXPECT_TRUE(close->shareScale);
    EXPECT_FALSE(chart.m_Changed);

    // The date of record n of the first series of the first panel in use.
    chart.m_LastValueOnly = true;
    // Record 2 is records[1]. Only the first series of the panel gets the new date, so the closes
    // keep theirs.
    chart.SetRecordJDate(2, 1234.5);
    const CSeries* first = chart.m_Panels[0]->seriesList[0];
    EXPECT_EQ(first->records[1].jdate, 1234.5);
    EXPECT_NE(close->records[1].jdate, 1234.5);
    EXPECT_TRUE(chart.m_DataChanged);
    EXPECT_FALSE(chart.m_LastValueOnly);
    chart.SetRecordJDate(0, 1.0); // no record 0: nothing moves
    // One past the last record is ignored in the same way as 0.
    chart.SetRecordJDate(first->GetCount() + 1, 1.0);
    EXPECT_NE(first->records[0].jdate, 1.0);
}

// Series and overlays have separate clears. The general one must leave the overlay's mark
// standing, or overlays would lose it with each pass.
TEST_F(ChartIndicatorsTest, CalcFlagsClearForSeriesAndOverlays)
{
    chart.AddOverlay(L"OTHER", 0, 0x00FFFF);
    COverlay* overlay = chart.FindOverlay(L"OTHER");
    ASSERT_NE(overlay, nullptr);
    CSeries* close = chart.FindSeriesByName(L"SYM.close");
    close->SetCalculated(true);
    overlay->SetCalculated(true);
    chart.m_Panels[0]->inUse = false; // every panel, in use or not
    chart.ClearCalcFlags();
    EXPECT_FALSE(close->IsCalculated());
    EXPECT_TRUE(overlay->IsCalculated());
    chart.ClearOverlayCalcFlags();
    EXPECT_FALSE(overlay->IsCalculated());
    chart.m_Panels[0]->inUse = true;
}

// ClearCalcFlags opens a pass, in which the record count is kept instead of being worked out at
// each call. The series' own methods, and adding or removing a series, must still change the kept
// count.
TEST_F(ChartIndicatorsTest, APassKeepsItsRecordCountWhileNoSeriesChanges)
{
    CSeries* close = chart.FindSeriesByName(L"SYM.close");
    // Goes past the series' methods straight into the vector, a change that a count kept during a
    // pass would not notice.
    const auto pushed = [close] { close->records.push_back({close->records.back().jdate + 1, 1}); };
    // Outside a pass the series are walked at every call, records pushed by hand too.
    pushed();
    EXPECT_EQ(chart.PassRecordCount(), 21);
    close->records.pop_back();
    // In one: what the series' methods change and the series made or removed.
    chart.ClearCalcFlags();
    EXPECT_EQ(chart.PassRecordCount(), 20);
    Line(L"LONGER", std::vector<double>(25, 1.0));
    EXPECT_EQ(chart.PassRecordCount(), 25);
    chart.FindSeriesByName(L"LONGER")->ClearValues();
    EXPECT_EQ(chart.PassRecordCount(), 20);
    // The function gets the index k of the new record and returns it, so 30 records are made in
    // one call.
    chart.FindSeriesByName(L"LONGER")->AppendRecords(30, [](size_t k) { return ChartRecord{double(k), 1}; });
    EXPECT_EQ(chart.PassRecordCount(), 30);
    chart.RemoveSeries(L"LONGER");
    EXPECT_EQ(chart.PassRecordCount(), 20);
    // An indicator's own records are not counted.
    ASSERT_EQ(chart.AddIndicator(54, L"rsi", 0, false), 1);
    // Adds a record to the indicator itself; the count must stay that of the data series.
    chart.FindIndicator(L"rsi")->AddValue(1, 1, false);
    EXPECT_EQ(chart.PassRecordCount(), 20);
    // Recalculate's pass ends with its indicators: the series are walked again after it.
    chart.m_DataChanged = true;
    chart.Recalculate(true, true);
    // A record pushed by hand is counted only if the pass is over: 21 shows that the kept 20 is no
    // longer used.
    pushed();
    EXPECT_EQ(chart.PassRecordCount(), 21);
    EXPECT_EQ(chart.PassRecordCount(), chart.GetRecordCount());
}

// A series' calculated mark reads for the pass open on the chart it is on
// now; overlays' marks stand until the overlays' own clear.
TEST_F(ChartIndicatorsTest, CalculatedMarksHoldForThePassOpenOnTheirChart)
{
    // A second chart with its own passes, a child of the same frame under another control number.
    CPriceChartCtrl other;
    ASSERT_TRUE(other.Create(nullptr, L"", WS_CHILD, CRect(0, 0, 200, 100), &frame, 101));
    ASSERT_EQ(other.AddPanel(), 0);
    chart.AddOverlay(L"OTHER", 0, 0x00FFFF);
    COverlay* overlay = chart.FindOverlay(L"OTHER");
    ASSERT_NE(overlay, nullptr);
    // Owns the series that are on no chart, so that those left at the end of the test are freed.
    std::vector<std::unique_ptr<CSeries>> offChart;
    // Takes a series out of its panel's list and clears both pointers back to the chart. Ownership
    // passes from the panel to offChart.
    const auto detach = [&](CSeries* s) {
        std::vector<CSeries*>& list = s->panel->seriesList;
        list.erase(std::find(list.begin(), list.end(), s));
        s->panel = nullptr;
        s->owner = nullptr;
        offChart.emplace_back(s);
    };
    // Puts a series into panel 0 of the given chart. It always goes through offChart, so a series
    // has one owner at any moment.
    const auto moveTo = [&](CSeries* s, CPriceChartCtrl& to) {
        if (s->panel != nullptr)
            detach(s);
        const auto it = std::find_if(offChart.begin(), offChart.end(), [s](const auto& p) { return p.get() == s; });
        // Released before the erase, which would otherwise delete the series that is about to be
        // added to the panel.
        it->release();
        offChart.erase(it);
        to.m_Panels[0]->seriesList.push_back(s);
        s->panel = to.m_Panels[0];
        // Goes through the setter, after the panel is set, since a mark made elsewhere has to be
        // carried over to the passes of the new chart.
        s->SetOwner(&to);
    };
    int lines = 0;
    // The counter runs on over both charts, so a line moved from one to the other never meets its
    // own name there.
    const auto made = [&](CPriceChartCtrl& on) {
        CString name;
        name.Format(L"LINE%d", ++lines);
        on.AddSeries(name, kSeriesLine, 0);
        return on.FindSeriesByName(name);
    };
    const auto mark = [](CSeries* s) {
        s->SetCalculated(true);
        return s;
    };
    // "Here" is the chart, "there" the other one.
    const auto markedHere = [&] { return mark(made(chart)); };
    // Detached before it is marked, so the mark is set while the series has no chart and no pass
    // to refer to.
    const auto markedOff = [&] {
        CSeries* s = made(chart);
        detach(s);
        return mark(s);
    };
    const auto markedOffPutThere = [&] {
        CSeries* s = markedOff();
        moveTo(s, other);
        return s;
    };
    const auto markedHereMovedThere = [&] {
        CSeries* s = markedHere();
        moveTo(s, other);
        return s;
    };
    const auto markedThereMovedHere = [&] {
        CSeries* s = mark(made(other));
        moveTo(s, chart);
        return s;
    };
    const auto markedOverlay = [&] { return mark(overlay); };
    const std::function<void()> nothing = [] {};
    const std::function<void()> passHere = [&] { chart.ClearCalcFlags(); };
    const std::function<void()> passThere = [&] { other.ClearCalcFlags(); };
    const std::function<void()> overlaysCleared = [&] { chart.ClearOverlayCalcFlags(); };
    struct Case {
        const char* what;
        std::function<CSeries*()> series;
        // A reference to one of the four functions above, which outlive the table.
        const std::function<void()>& then;
        bool calculated;
    };
    // For example, a line marked here and moved there keeps its mark through a pass here, as it is
    // no longer on this chart; a pass there clears it.
    const Case cases[] = {
        {"marked here", markedHere, nothing, true},
        {"marked here, a pass here", markedHere, passHere, false},
        {"marked here, the overlays cleared", markedHere, overlaysCleared, true},
        {"marked here, a pass there", markedHere, passThere, true},
        {"marked here, cleared by hand", [&] {
             CSeries* s = markedHere();
             s->SetCalculated(false);
             return s;
         }, nothing, false},
        {"made here after a pass, not marked", [&] {
             passHere();
             return made(chart);
         }, nothing, false},
        {"marked off any chart, a pass here", markedOff, passHere, true},
        {"marked off any chart, put there", markedOffPutThere, nothing, true},
        {"marked off any chart, put there, a pass there", markedOffPutThere, passThere, false},
        {"marked here, moved there, a pass here", markedHereMovedThere, passHere, true},
        {"marked here, moved there, a pass there", markedHereMovedThere, passThere, false},
        {"marked there, moved here", markedThereMovedHere, nothing, true},
        {"marked there, moved here, a pass here", markedThereMovedHere, passHere, false},
        {"an overlay marked, a pass here", markedOverlay, passHere, true},
        {"an overlay marked, the overlays cleared", markedOverlay, overlaysCleared, false},
    };
    for (const Case& c : cases) {
        // The series is made and marked first and the clear comes after it; the other way round,
        // the mark would be newer than the pass and stand in every case.
        CSeries* s = c.series();
        c.then();
        EXPECT_EQ(s->IsCalculated(), c.calculated) << c.what;
    }
    other.DestroyWindow();
}

// The record count each pass takes reads the data series' counts afresh
// (records written in place too) and the panels' inUse, and follows the
// series made, destroyed or moved between panels.
TEST_F(ChartIndicatorsTest, EachPassCountsTheRecordsTheDataSeriesHoldThen)
{
    CSeries* close = chart.FindSeriesByName(L"SYM.close");
    CSeries* volume = chart.FindSeriesByName(L"SYM.volume");
    // Adds n records, each a day after the one before, without the series' methods knowing of it.
    const auto pushed = [](CSeries* s, int n) {
        for (int k = 0; k < n; ++k)
            s->records.push_back({s->records.back().jdate + 1, 1});
    };
    const auto popped = [](CSeries* s, int n) { s->records.resize(s->records.size() - static_cast<size_t>(n)); };
    // Filled in by the step that makes the panel and used by the two steps after it.
    CChartPanel* second = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        int count;
    };
    const Step steps[] = {
        {"as fed", [] {}, 20},
        {"a close pushed by hand", [&] { pushed(close, 1); }, 21},
        {"and taken back by hand", [&] { popped(close, 1); }, 20},
        {"an indicator's own records, never counted", [&] {
             ASSERT_EQ(chart.AddIndicator(54, L"rsi", 0, false), 1);
             // With the 30 pushed below, the indicator holds more records than the closes, so
             // counting it would show as more than 20.
             chart.FindIndicator(L"rsi")->AddValue(1, 1, false);
             pushed(chart.FindIndicator(L"rsi"), 30);
         }, 20},
        {"a longer line made beside the closes", [&] {
             chart.AddSeries(L"LONGER", kSeriesLine, 0);
             chart.FindSeriesByName(L"LONGER")->AppendRecords(30, [](size_t k) { return ChartRecord{double(k), 1}; });
         }, 30},
        {"the line made an indicator's", [&] { chart.FindSeriesByName(L"LONGER")->indicatorType = 54; }, 20},
        {"and a line again", [&] { chart.FindSeriesByName(L"LONGER")->indicatorType = -1; }, 30},
        {"then removed", [&] { chart.RemoveSeries(L"LONGER"); }, 20},
        {"a longer line made an indicator's before a pass", [&] {
             chart.AddSeries(L"LATE", kSeriesLine, 0);
             CSeries* late = chart.FindSeriesByName(L"LATE");
             late->AppendRecords(30, [](size_t k) { return ChartRecord{double(k), 1}; });
             // An indicatorType other than -1 makes the series an indicator's, and its 30 records
             // drop out of the count.
             late->indicatorType = 54;
         }, 20},
        {"and a line after it", [&] { chart.FindSeriesByName(L"LATE")->indicatorType = -1; }, 30},
        {"then removed too", [&] { chart.RemoveSeries(L"LATE"); }, 20},
        {"a longer line made in a panel of its own", [&] {
             const int p = chart.AddPanel();
             ASSERT_GE(p, 0);
             second = chart.m_Panels[static_cast<size_t>(p)];
             chart.AddSeries(L"SIDE", kSeriesLine, p);
             chart.FindSeriesByName(L"SIDE")->AppendRecords(30, [](size_t k) { return ChartRecord{double(k), 1}; });
         }, 30},
        {"its panel out of use", [&] { second->inUse = false; }, 20},
        {"and in use again", [&] { second->inUse = true; }, 30},
        {"the line removed", [&] { chart.RemoveSeries(L"SIDE"); }, 20},
        {"the volume pushed by hand", [&] { pushed(volume, 5); }, 25},
        {"the volume's panel out of use", [&] { volume->panel->inUse = false; }, 20},
        {"the volume moved to a new panel, its old one out of use", [&] {
             // Back in use after the step before, so that this step starts with the volume's panel
             // as it normally is.
             volume->panel->inUse = true;
             CChartPanel* from = volume->panel;
             // Adding a panel moves the volume into another one, as the check below confirms. Its
             // 25 records therefore still count when the old panel goes out of use.
             ASSERT_GE(chart.AddPanel(), 0);
             ASSERT_NE(volume->panel, from);
             from->inUse = false;
         }, 25},
    };
    for (const Step& s : steps) {
        s.change();
        // A new pass for each step: within one pass, changes made by hand or through inUse need
        // not show.
        chart.ClearCalcFlags();
        EXPECT_EQ(chart.PassRecordCount(), s.count) << s.what;
        // This count is walked outside the pass, so the two ways of counting check each other.
        EXPECT_EQ(chart.GetRecordCount(), s.count) << s.what;
    }
}

// The live bar asks whether the chart has records at every trade: the answer
// is the record count's, read up to the first series that counts.
TEST_F(ChartIndicatorsTest, HasRecordsAnswersAsTheRecordCountDoes)
{
    CChartPanel* side = nullptr;
    const struct {
        const char* what;
        std::function<void()> change;
        bool has;
    } steps[] = {
        {"as fed", [] {}, true},
        {"an indicator with records of its own", [&] {
             ASSERT_EQ(chart.AddIndicator(54, L"rsi", 0, false), 1);
             chart.FindIndicator(L"rsi")->AddValue(1, 1, false);
         }, true},
        {"every bar taken out by hand", [&] {
             // All five price and volume series are emptied, while the indicator keeps its record.
             // That record alone must not make the answer true.
             for (const wchar_t* name : {L"SYM.open", L"SYM.high", L"SYM.low", L"SYM.close", L"SYM.volume"})
                 chart.FindSeriesByName(name)->records.clear();
         }, false},
        {"a line with records in a panel out of use", [&] {
             const int p = chart.AddPanel();
             ASSERT_GE(p, 0);
             side = chart.m_Panels[static_cast<size_t>(p)];
             chart.AddSeries(L"SIDE", kSeriesLine, p);
             chart.FindSeriesByName(L"SIDE")->AppendRecords(3, [](size_t k) { return ChartRecord{double(k), 1}; });
             // The only data series with records is now in a panel out of use, so the chart counts
             // as empty until the next step.
             side->inUse = false;
         }, false},
        {"its panel in use", [&] { side->inUse = true; }, true},
        {"the line made an indicator's", [&] { chart.FindSeriesByName(L"SIDE")->indicatorType = 54; }, false},
    };
    for (const auto& s : steps) {
        s.change();
        EXPECT_EQ(chart.HasRecords(), s.has) << s.what;
        // The fixed answer above could be wrong in the same way as the method; this ties it to the
        // record count as well.
        EXPECT_EQ(chart.HasRecords(), chart.GetRecordCount() > 0) << s.what;
    }
}
