// The class frame on a hosted chart: the classes by type code, the first
// calculation, sources and dates with nulls, sources calculated first, the
// ends that keep the old records, removal after a cancelled error, the
// alert check of the newest values and the live edit of the newest bar.
#include "IndicatorTestSupport.h"

#include "FrontEnd/Manager/chartengine/indicators/IndPropDlg.h"

#include <algorithm>
#include <cwchar>
#include <functional>

namespace {

class CAlertOwner : public CRecordingOwner {
public:
    void OnChartAlertFired(const CString& line, const CString&, int direction, double, double) override
    {
        fired.emplace_back(line, direction);
    }
    std::vector<std::pair<CString, int>> fired;
};

const int kCodes[] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 14, 15, 16, 18, 19, 22, 23, 27, 28, 29, 30, 31, 32, 36, 38, 39,
    42, 43, 44, 45, 48, 51, 52, 53, 54, 55, 59, 61, 62, 68, 73, 74, 75, 80, 87, 88};

TEST_F(IndicatorTest, EachClassComesFromItsCodeWithItsKindsAndDefaults)
{
    static_assert(sizeof(kCodes) / sizeof(kCodes[0]) == 46);
    for (int code : kCodes) {
        SCOPED_TRACE(code);
        CString name;
        name.Format(L"I%d", code);
        ASSERT_EQ(chart.AddIndicator(code, name, 0, false), 1);
        auto* ind = dynamic_cast<CIndicatorClass*>(chart.FindIndicator(name));
        ASSERT_NE(ind, nullptr);
        EXPECT_EQ(ind->indicatorType, code);
        EXPECT_EQ(ind->row.typeCode, code);
        EXPECT_EQ(ind->seriesType, kSeriesIndicator);
        EXPECT_EQ(ind->ParamCount, static_cast<int>(ind->row.params.size()));
        EXPECT_EQ(ind->paramTexts.size(), ind->row.params.size());
        ind->SetParamDefaults();
        for (size_t i = 0; i < ind->row.params.size(); ++i) {
            EXPECT_EQ(ind->paramKinds[i], ind->row.params[i].kind);
            EXPECT_EQ(ind->paramDefaults[i], CString(ind->row.params[i].defaultText));
            EXPECT_FALSE(CIndicator::GetParamKindName(ind->paramKinds[i]).IsEmpty());
        }
        EXPECT_EQ(ind->paramKinds[ind->row.params.size()], -1);
    }
    // A few rows as written: kinds and defaults.
    const auto* macd = dynamic_cast<CIndicatorClass*>(chart.FindIndicator(L"I19"));
    const std::vector<std::pair<int, CString>> macdParams = {
        {3, L""}, {24, L"26"}, {23, L"13"}, {31, L"9"}, {0, L"Exponential"}};
    for (size_t i = 0; i < macdParams.size(); ++i) {
        EXPECT_EQ(macd->paramKinds[i], macdParams[i].first);
        EXPECT_EQ(macd->paramDefaults[i], macdParams[i].second);
    }
    const auto* hv = dynamic_cast<CIndicatorClass*>(chart.FindIndicator(L"I61"));
    EXPECT_EQ(hv->paramDefaults[2], L"365");
    EXPECT_EQ(CIndicator::GetParamKindName(hv->paramKinds[2]), L"Bar History");

    EXPECT_EQ(chart.AddIndicator(0, L"I0", 0, false), 0);
    EXPECT_EQ(chart.AddIndicator(89, L"new", 0, false), 0);
    EXPECT_EQ(owner.errors, (std::vector<CString>{L"Key not unique", L"Invalid technical indicator"}));
}

TEST_F(IndicatorTest, AUserIndicatorAsksFirstThenWritesItsRecordsBehindTheLead)
{
    Feed(Walk(30));
    const int panel = chart.AddPanel();
    ASSERT_EQ(chart.AddIndicator(0, L"SMA", panel, true), 1);
    Recalculate();
    auto* sma = dynamic_cast<CIndicatorClass*>(chart.FindIndicator(L"SMA"));
    ASSERT_NE(sma, nullptr);
    ASSERT_NE(sma->Dialog, nullptr);
    EXPECT_TRUE(sma->Dialog->IsVisible());
    EXPECT_EQ(sma->GetCount(), 0);
    CIndicator::SelectComboText(sma->Dialog->m_Combo[0], L"SYM.close");
    sma->Dialog->m_Edit[1].SetWindowText(L"4");
    sma->Dialog->OnApply();
    const std::vector<double> v = Values(L"SMA");
    ASSERT_EQ(v.size(), 30u);
    EXPECT_EQ(v[2], kNullValue);
    const std::vector<double> c = Values(L"SYM.close");
    EXPECT_NEAR(v[3], (c[0] + c[1] + c[2] + c[3]) / 4, 1e-12);
    EXPECT_NEAR(v[29], (c[26] + c[27] + c[28] + c[29]) / 4, 1e-12);
}

TEST_F(IndicatorTest, NullsInTheDatesAndTheSources)
{
    Feed({2, 4, 6, 8, 10});
    // A null close: the record is null. A null open (the second source) is
    // the first open that is neither null nor 0.
    chart.FindSeriesByName(L"SYM.close")->records[1].value = kNullValue;
    chart.FindSeriesByName(L"SYM.open")->records[3].value = kNullValue;
    CIndicatorClass* crs = Add(48, L"CRS", L"SYM.close");
    crs->paramTexts[1] = L"SYM.open";
    Recalculate();
    const std::vector<double> v = Values(L"CRS");
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[1], kNullValue);
    EXPECT_DOUBLE_EQ(v[3], 8 / 1.75);
    EXPECT_DOUBLE_EQ(v[4], 10 / 9.75);
}

TEST_F(IndicatorTest, ASourceIndicatorLaterInThePanelIsCalculatedFirst)
{
    Feed(Walk(30));
    Add(0, L"A", L"B", {0, 3});
    Add(1, L"B", L"SYM.close", {0, 5});
    Recalculate();
    const std::vector<double> a = Values(L"A"), b = Values(L"B");
    ASSERT_EQ(a.size(), 30u);
    ASSERT_EQ(b.size(), 30u);
    EXPECT_NEAR(a[29], (b[27] + b[28] + b[29]) / 3, 1e-12);
}

TEST_F(IndicatorTest, ShortParameterVectorsOfAChartFileStaySilent)
{
    Feed(Walk(30));
    CIndicatorClass* texts = Add(0, L"T", L"SYM.close", {0, 5});
    texts->paramTexts.resize(1);
    CIndicatorClass* ints = Add(42, L"B", L"SYM.close", {0, 5, 0, 0}, {0, 0, 2});
    ints->paramKindList.resize(2); // MA Type is absent
    Recalculate();
    EXPECT_EQ(texts->GetCount(), 0);
    EXPECT_EQ(ints->GetCount(), 0);
    EXPECT_TRUE(owner.errors.empty());
}

TEST_F(IndicatorTest, AnErrorKeepsTheOldRecords)
{
    Feed(Walk(30));
    CIndicatorClass* b = Add(42, L"B", L"SYM.close", {0, 5, 0, 0}, {0, 0, 2});
    Recalculate();
    const std::vector<double> median = Values(L"B"), top = Values(L"B Top");
    ASSERT_EQ(median.size(), 30u);
    b->paramKindList[1] = 0;
    Recalculate();
    EXPECT_EQ(owner.errors, (std::vector<CString>{L"Invalid Periods for indicator B"}));
    EXPECT_EQ(Values(L"B"), median);
    EXPECT_EQ(Values(L"B Top"), top);
    // A missing source: the plain box names the series, then the check.
    owner.errors.clear();
    b->paramKindList[1] = 5;
    b->paramTexts[0] = L"NONE.close";
    Recalculate();
    EXPECT_EQ(owner.errors, (std::vector<CString>{L"Invalid source field NONE.close for indicator B",
                                L"Missing source field NONE.close for indicator B"}));
    EXPECT_EQ(Values(L"B"), median);
    // The standard deviation ends after the copy's own message.
    owner.errors.clear();
    Add(38, L"D", L"NONE.close", {0, 5, 0, 0}, {0, 0, 2});
    Recalculate();
    EXPECT_EQ(owner.errors, (std::vector<CString>{L"Invalid source field NONE.close for indicator B",
                                L"Missing source field NONE.close for indicator B",
                                L"Invalid source field NONE.close for indicator D"}));
}

TEST_F(IndicatorTest, CancelInTheErrorBoxRemovesTheOutputsAtOnceAndTheIndicatorOnTheNextPass)
{
    Feed(Walk(30));
    const int panel = chart.AddPanel();
    ASSERT_EQ(chart.AddIndicator(42, L"BB", panel, true), 1);
    Recalculate();
    auto* bb = dynamic_cast<CIndicatorClass*>(chart.FindIndicator(L"BB"));
    ASSERT_NE(bb->Dialog, nullptr);
    CIndicator::SelectComboText(bb->Dialog->m_Combo[0], L"SYM.close");
    bb->Dialog->m_Edit[1].SetWindowText(L"5");
    bb->Dialog->m_Edit[2].SetWindowText(L"2");
    bb->Dialog->OnApply();
    ASSERT_EQ(Values(L"BB Top").size(), 30u);
    bb->dialogRequested = true;
    bb->PrepareParameters();
    bb->Dialog->m_Edit[1].SetWindowText(L"0");
    qel::gui::QueueMessageBoxAnswer(IDCANCEL);
    bb->Dialog->OnApply();
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, L"Error:");
    EXPECT_EQ(boxes[0].text,
        L"Invalid Periods for indicator BB\nClick OK to fix the problem or click\nCancel to remove BB");
    EXPECT_EQ(chart.FindSeriesByName(L"BB Top"), nullptr);
    EXPECT_EQ(chart.FindSeriesByName(L"BB Bottom"), nullptr);
    EXPECT_TRUE(bb->removePending);
    ASSERT_NE(chart.FindIndicator(L"BB"), nullptr);
    Recalculate(); // event 3's pass
    EXPECT_EQ(chart.FindIndicator(L"BB"), nullptr);
}

TEST_F(IndicatorTest, TheFirstFullCalculationChecksNoAlertTheSecondPassesNewAndOld)
{
    CAlertOwner alerts;
    chart.m_pOwnerView = &alerts;
    Feed({10, 10, 10, 10});
    Add(0, L"I", L"SYM.close", {0, 3});
    chart.AddTrendLine(0, 5, 1, 5, 3, L"L");
    chart.FindLineStudy(L"L")->typeCode = 14;
    chart.SetAlertLine(L"L", L"I", 1, 1, 0);
    Recalculate();
    ASSERT_EQ(Values(L"I").back(), 10);
    EXPECT_TRUE(alerts.fired.empty()); // from nothing to 10 is no crossing
    Feed({-20});
    Recalculate();
    ASSERT_EQ(Values(L"I").back(), 0);
    ASSERT_EQ(alerts.fired.size(), 1u);
    EXPECT_EQ(alerts.fired[0].second, -1);
    chart.m_pOwnerView = &owner;
}

TEST_F(IndicatorTest, ALiveEditChecksTheAlertsOfTheExtraLinesOnly)
{
    CAlertOwner alerts;
    chart.m_pOwnerView = &alerts;
    Feed({10, 10, 10, 10, 10, 10});
    Add(42, L"B", L"SYM.close", {0, 3, 0, 0}, {0, 0, 2});
    Recalculate();
    ASSERT_EQ(Values(L"B").back(), 10);
    ASSERT_EQ(Values(L"B Top").back(), 10);
    chart.AddTrendLine(0, 12, 1, 12, 3, L"L");
    chart.FindLineStudy(L"L")->typeCode = 14;
    chart.SetAlertLine(L"L", L"B", 1, 1, 0);
    chart.AddTrendLine(0, 12, 1, 12, 3, L"T");
    chart.FindLineStudy(L"T")->typeCode = 14;
    chart.SetAlertLine(L"T", L"B Top", 1, 1, 0);
    EditNewestClose(40); // the median goes to 20, the top above it
    Recalculate();
    ASSERT_EQ(Values(L"B").back(), 20);
    ASSERT_EQ(alerts.fired.size(), 1u);
    EXPECT_EQ(alerts.fired[0], (std::pair<CString, int>{L"T", 1}));
    chart.m_pOwnerView = &owner;
}

// The relative strength index's newest value after a live edit is checked
// against its alert lines as a full calculation checks it: with the value
// before the edit, which the edited value then replaces.
TEST_F(IndicatorTest, ALiveEditOfTheNewestBarChecksTheRelativeStrengthIndexsAlerts)
{
    CAlertOwner alerts;
    chart.m_pOwnerView = &alerts;
    Feed({10, 11, 10.5, 11.5, 11, 12, 12.5, 13});
    CIndicatorClass* ind = Add(54, L"I", L"SYM.close", {0, 2});
    Recalculate();
    ASSERT_GT(Values(L"I").back(), 50);
    chart.AddTrendLine(0, 50, 1, 50, 3, L"L");
    chart.FindLineStudy(L"L")->typeCode = 14;
    chart.SetAlertLine(L"L", L"I", 1, 1, 0);
    const double jdate = ind->lastCalcJDate;
    struct Step {
        double close;
        bool below; // the newest value after the edit
        int direction;
    };
    const Step steps[] = {{9, true, -1}, {9.5, true, 0}, {14, false, 1}};
    size_t fired = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.close);
        EditNewestClose(s.close);
        Recalculate();
        ASSERT_EQ(Values(L"I").back() < 50, s.below);
        if (s.direction != 0) {
            ASSERT_EQ(alerts.fired.size(), ++fired);
            EXPECT_EQ(alerts.fired.back(), (std::pair<CString, int>{L"L", s.direction}));
        }
        EXPECT_EQ(alerts.fired.size(), fired);
        EXPECT_EQ(ind->LastValues[0], Values(L"I").back());
    }
    EXPECT_EQ(ind->lastCalcJDate, jdate);
    chart.m_pOwnerView = &owner;
}

TEST_F(IndicatorTest, ADateSeriesShorterThanTheChartDatesOnlyItsRecords)
{
    Feed(Walk(10));
    chart.AddSeries(L"X", kSeriesLine, 0);
    for (int i = 0; i < 6; ++i)
        chart.AppendValue(L"X", chart.FindSeriesByName(L"SYM.close")->records[static_cast<size_t>(i)].jdate, i + 1.0);
    Add(0, L"S", L"X", {0, 2});
    Recalculate();
    const std::vector<double> v = Values(L"S");
    ASSERT_EQ(v.size(), 6u);
    EXPECT_DOUBLE_EQ(v[5], 5.5);
}

TEST_F(IndicatorTest, NoPassRunsWhileAnErrorBoxIsOpen)
{
    Feed(Walk(30));
    CIndicatorClass* s = Add(0, L"S", L"SYM.close", {0, 5});
    Recalculate();
    ASSERT_EQ(s->GetCount(), 30);
    s->removePending = true;
    Feed({25});
    chart.m_ErrorBoxShown = true; // the box of a calculation on the stack
    Recalculate();
    EXPECT_EQ(chart.FindIndicator(L"S"), s);
    EXPECT_EQ(s->GetCount(), 30);
    chart.m_ErrorBoxShown = false;
    s->removePending = false;
    Recalculate();
    EXPECT_EQ(s->GetCount(), 31);
}

struct LiveCase {
    int code;
    const wchar_t* source;
    std::vector<int> ints;
    std::vector<double> reals;
    std::vector<const wchar_t*> lines;
    // The newest records equal a full calculation's bit for bit (else within 1e-9).
    bool exact = false;
};

// Rows whose update of the newest record reads the source series directly
// or continues what the full calculation carried: the averages, the RSI,
// the bands, the MACD (its exponential averages), Aroon, CCI, SMI (its
// exponential smoothings), %R, Twiggs and the VWAP.
const std::vector<LiveCase> kExactCases = {
    {0, L"SYM.close", {0, 5}, {}, {L""}, true},
    {1, L"SYM.close", {0, 5}, {}, {L""}, true},
    {54, L"SYM.close", {0, 5}, {}, {L""}, true},
    {42, L"SYM.close", {0, 5, 0, 0}, {0, 0, 2}, {L"", L" Top", L" Bottom"}, true},
    {19, L"SYM.close", {0, 8, 4, 3, 1}, {}, {L"", L" Signal", L" Histogram"}, true},
    {25, L"SYM", {0, 5}, {}, {L"", L" Down"}, true},
    {33, L"SYM", {0, 5}, {}, {L""}, true},
    {57, L"SYM", {0, 3, 3, 2, 2, 1, 1}, {}, {L"", L" %K"}, true},
    {57, L"SYM", {0, 3, 3, 2, 1, 1, 1}, {}, {L"", L" %K"}, true},
    {8, L"SYM", {0, 5}, {}, {L""}, true},
    {82, L"SYM", {0, 5}, {}, {L""}, true},
    {83, L"SYM", {}, {}, {L""}, true},
};

TEST_F(IndicatorTest, ALiveEditChangesOnlyTheNewestRecordsAsAFullCalculationWould)
{
    std::vector<LiveCase> cases = {
        {2, L"SYM.close", {0, 5}, {}, {L""}},
        {3, L"SYM.close", {0, 6}, {}, {L""}},
        {4, L"SYM.close", {0, 5}, {}, {L""}},
        {5, L"SYM.close", {0, 5}, {0, 0, 0.65}, {L""}},
        {6, L"SYM.close", {0, 5}, {}, {L""}},
        {7, L"SYM.close", {0, 5}, {}, {L""}},
        {18, L"SYM.close", {0, 5}, {}, {L""}},
        {23, L"SYM.close", {0, 5}, {}, {L""}},
        {27, L"SYM.close", {0, 5}, {}, {L""}},
        {38, L"SYM.close", {0, 5, 0, 0}, {0, 0, 2}, {L""}},
        {39, L"SYM.close", {0, 5}, {}, {L""}},
        {59, L"SYM.close", {}, {}, {L""}},
        {31, L"SYM.close", {}, {}, {L""}},
        {32, L"SYM.close", {}, {}, {L""}},
        {73, L"SYM.close", {0, 5}, {}, {L""}},
        {74, L"SYM.close", {}, {}, {L""}},
        {45, L"SYM.close", {0, 5, 0, 0}, {0, 0, 0, 5}, {L"", L" Top"}},
        {68, L"SYM", {0, 5, 0, 0}, {0, 0, 1.1}, {L"", L" Bottom"}},
    };
    cases.insert(cases.end(), kExactCases.begin(), kExactCases.end());
    for (const LiveCase& k : cases) {
        SCOPED_TRACE(k.code);
        Reset();
        Feed(Walk(60));
        CIndicatorClass* ind = Add(k.code, L"I", k.source, k.ints, k.reals);
        if (k.code == 31 || k.code == 83)
            ind->paramTexts[1] = L"SYM.volume";
        Recalculate();
        ASSERT_EQ(ind->GetCount(), 60);
        const double jdate = ind->lastCalcJDate;
        const auto lastValues = ind->LastValues;
        ASSERT_EQ(jdate, NewestJDate());
        // A mark a full calculation would overwrite.
        ind->records[0].value = 12345;
        std::vector<std::vector<double>> before;
        for (const wchar_t* line : k.lines)
            before.push_back(Values(CString(L"I") + line));
        EditNewestClose(Values(L"SYM.close").back() + 1.5);
        Recalculate();
        EXPECT_EQ(ind->records[0].value, 12345) << "calculated fully";
        EXPECT_EQ(ind->lastCalcJDate, jdate);
        // The relative strength index's newest value becomes its last value,
        // as in a full calculation.
        auto lastValuesNow = lastValues;
        if (k.code == 54)
            lastValuesNow[0] = Values(L"I").back();
        EXPECT_EQ(ind->LastValues, lastValuesNow);
        std::vector<std::vector<double>> live;
        for (size_t l = 0; l < k.lines.size(); ++l) {
            live.push_back(Values(CString(L"I") + k.lines[l]));
            ASSERT_EQ(live[l].size(), 60u);
            for (size_t i = 0; i + 1 < 60; ++i)
                EXPECT_EQ(live[l][i], before[l][i]) << "line " << l << " record " << i;
        }
        // Aroon reads the highs and lows alone; the centre of gravity the records before the newest.
        if (k.code != 25 && k.code != 73) {
            EXPECT_NE(live[0].back(), before[0].back());
        }
        // The same data calculated fully.
        Recalculate();
        for (size_t l = 0; l < k.lines.size(); ++l) {
            const double full = Values(CString(L"I") + k.lines[l]).back();
            if (k.exact)
                EXPECT_EQ(full, live[l].back()) << "line " << l;
            else
                EXPECT_NEAR(full, live[l].back(), 1e-9) << "line " << l;
        }
    }
}

// The performance index's live edit measures the newest close against the
// first close of the chart, also where that close is negative (it was taken
// for "no base" and the window's first record used instead).
TEST_F(IndicatorTest, APerformanceIndexLiveEditMeasuresAgainstANegativeFirstClose)
{
    Feed({-50, -40, -45, -30, -35, -20, -25});
    Add(32, L"I", L"SYM.close");
    Recalculate();
    ASSERT_DOUBLE_EQ(Values(L"I").back(), 100 * (-25 + 50) / -50.0);
    EditNewestClose(-10);
    Recalculate();
    const double live = Values(L"I").back();
    EXPECT_DOUBLE_EQ(live, 100 * (-10 + 50) / -50.0);
    Recalculate();
    EXPECT_EQ(Values(L"I").back(), live) << "as a full calculation";
}

// Live edits one after another: the update reads the newest records of its
// sources again each time, whether only the newest close moved since the
// last one or an older record of a source was edited too (through the
// control, which then updates the newest records alone). The rows whose
// newest value depends on their window alone (no carried values) match a
// full calculation after an older edit as well; the rows whose averages or
// sums carry every record before (RSI, MACD, SMI, Twiggs, VWAP) calculate
// fully at the pass after an older edit and so match too.
TEST_F(IndicatorTest, LiveEditsInARowReadTheSourcesAsTheyStand)
{
    struct Step {
        const wchar_t* series; // null: the newest close alone
        int record;            // from 1
        double by;
    };
    const Step steps[] = {{nullptr, 0, 0.75}, {nullptr, 0, -2}, {L"SYM.close", 59, 1.25}, {nullptr, 0, 0.5},
        {L"SYM.high", 58, 3}, {L"SYM.low", 57, -3}, {nullptr, 0, 0.25}, {L"SYM.close", 56, -1}, {nullptr, 0, 1}};
    const auto windowAlone = [](int code) { return code == 0 || code == 42 || code == 25 || code == 33 || code == 8; };
    // The rows that continue what their full calculation carried: the RSI
    // reads the close alone, the others the symbol's bars.
    const auto carries = [](int code) { return code == 54 || code == 19 || code == 57 || code == 82 || code == 83; };
    for (const LiveCase& k : kExactCases) {
        SCOPED_TRACE(k.code);
        Reset();
        Feed(Walk(60));
        CIndicatorClass* ind = Add(k.code, L"I", k.source, k.ints, k.reals);
        if (k.code == 83)
            ind->paramTexts[1] = L"SYM.volume";
        Recalculate();
        ASSERT_EQ(ind->GetCount(), 60);
        bool olderEdited = false;
        for (size_t at = 0; at < std::size(steps); ++at) {
            SCOPED_TRACE(at);
            const Step& step = steps[at];
            if (step.series != nullptr) {
                const CSeries* s = chart.FindSeriesByName(step.series);
                chart.EditValue(step.series, step.record, s->records[static_cast<size_t>(step.record - 1)].value + step.by);
                olderEdited = true;
            }
            EditNewestClose(Values(L"SYM.close").back() + step.by);
            ind->records[0].value = 12345;
            Recalculate();
            // An older record of a source of a row that carries values.
            if (carries(k.code) && step.series != nullptr && (k.code != 54 || std::wcscmp(step.series, k.source) == 0))
                ASSERT_NE(ind->records[0].value, 12345) << "updated the newest record alone";
            else
                ASSERT_EQ(ind->records[0].value, 12345) << "calculated fully";
            std::vector<double> live;
            for (const wchar_t* line : k.lines)
                live.push_back(Values(CString(L"I") + line).back());
            Recalculate();
            if (olderEdited && !windowAlone(k.code) && !carries(k.code))
                continue;
            for (size_t l = 0; l < k.lines.size(); ++l)
                EXPECT_EQ(Values(CString(L"I") + k.lines[l]).back(), live[l]) << "line " << l;
        }
    }
}

// Live edits in a row whose newest close turns null, then takes a value
// again: the lines of an undated newest record are null and come back with
// its value, as a full calculation of the same data writes them. The null
// comes at the second live edit and again at the fourth, which repeats the
// update of the one before.
TEST_F(IndicatorTest, ANullNewestCloseBetweenLiveEditsEndsAsAFullCalculation)
{
    const double steps[] = {0.5, kNullValue, -0.5, kNullValue, 0.25};
    for (const LiveCase& k : kExactCases) {
        for (size_t checked = 1; checked < std::size(steps); ++checked) {
            SCOPED_TRACE(std::to_string(k.code) + ", live edit " + std::to_string(checked + 1));
            CIndicatorClass* ind = AddCalculated(k.code, k.source, k.ints, k.reals, 60);
            ASSERT_EQ(ind->GetCount(), 60);
            const double close = Values(L"SYM.close").back();
            for (size_t at = 0; at <= checked; ++at) {
                EditNewestClose(steps[at] == kNullValue ? kNullValue : close + steps[at]);
                ind->records[0].value = 12345;
                Recalculate();
                // The VWAP's kept sums take no null value: it calculates
                // fully there; every other row stays live.
                if (k.code != 83 || steps[at] != kNullValue) {
                    EXPECT_EQ(ind->records[0].value, 12345) << "calculated fully, step " << at;
                }
            }
            ExpectNewestAsAFullCalculation(L"I", k.lines);
        }
    }
}

// A live edit marks the chart changed when it writes an extra line, as the
// control's edit by date of that line would, and not for the own line
// alone: live edits in a row (repeats among them) of the newest close
// edited on its series, as the live bar edits it, for the lines the edit
// finds, also after the extra lines' series were removed.
TEST_F(IndicatorTest, ALiveEditMarksTheChartChangedForTheExtraLinesItWrites)
{
    const struct {
        const char* what;
        LiveCase row;
        std::vector<const wchar_t*> removed;
        bool changed;
    } cases[] = {
        {"the average, its own line alone", {0, L"SYM.close", {0, 5}, {}, {L""}}, {}, false},
        {"the bands", {42, L"SYM.close", {0, 5, 0, 0}, {0, 0, 2}, {L""}}, {}, true},
        {"the bands, one extra line removed", {42, L"SYM.close", {0, 5, 0, 0}, {0, 0, 2}, {L""}}, {L"I Top"}, true},
        {"the bands, both extra lines removed", {42, L"SYM.close", {0, 5, 0, 0}, {0, 0, 2}, {L""}},
            {L"I Top", L"I Bottom"}, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        CIndicatorClass* ind = AddCalculated(k.row.code, k.row.source, k.row.ints, k.row.reals, 60);
        ASSERT_EQ(ind->GetCount(), 60);
        // The first live edit with every line, so that the removal comes
        // after lines were found.
        EditNewestClose(Values(L"SYM.close").back() + 0.5);
        Recalculate();
        for (const wchar_t* line : k.removed)
            chart.RemoveSeries(line);
        CSeries* close = chart.FindSeriesByName(L"SYM.close");
        for (double by : {-0.75, 0.25, 0.5}) {
            close->EditValue(close->GetCount() - 1, close->records.back().value + by);
            chart.m_Changed = false;
            ind->records[0].value = 12345;
            chart.ClearCalculatedFlags();
            chart.m_LastValueOnly = true;
            chart.m_CalculatingIndicators = true;
            ind->Calculate();
            chart.m_LastValueOnly = false;
            ASSERT_EQ(ind->records[0].value, 12345) << "calculated fully";
            EXPECT_EQ(chart.m_Changed, k.changed) << "edit by " << by;
        }
    }
}

// A line whose lead ends past the newest record while the window fits the
// chart (the MACD's signal of a long cycle of 20, a short one of 2 and a
// signal of 1: a window of 44, the signal's lead 45): live edits in a row,
// repeats among them, leave its newest record null until the chart reaches
// the lead, as a full calculation does.
TEST_F(IndicatorTest, LiveEditsInARowNullALineUntilTheChartReachesItsLead)
{
    const struct {
        int bars;
        bool signalNull;
    } cases[] = {{44, true}, {45, true}, {46, false}, {47, false}};
    const LiveCase macd{19, L"SYM.close", {0, 20, 2, 1, 1}, {}, {L"", L" Signal", L" Histogram"}, true};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.bars);
        CIndicatorClass* ind = AddCalculated(macd.code, macd.source, macd.ints, macd.reals, k.bars);
        ASSERT_EQ(ind->GetCount(), k.bars);
        // The third repeats the second's update as it stands.
        for (double by : {0.5, -0.75, 0.25}) {
            EditNewestClose(Values(L"SYM.close").back() + by);
            ind->records[0].value = 12345;
            Recalculate();
            ASSERT_EQ(ind->records[0].value, 12345) << "calculated fully";
        }
        const std::vector<double> live = ExpectNewestAsAFullCalculation(L"I", macd.lines);
        EXPECT_EQ(live[1] == kNullValue, k.signalNull);
    }
}

// Live edits in a row, repeats among them, of the rows with nulls of their
// own: the RSI's record right after one written as exactly 0 (closes that
// only fall), the variable average's value outside half to twice the close
// before it (the newest close ten times the others). Each live edit stays live
// and ends as a full calculation of the same data would, the newest record
// null.
TEST_F(IndicatorTest, ARowsOwnNullsStandThroughLiveEditsInARow)
{
    const auto falling = [](int n) {
        std::vector<double> v = Ramp(n, 41);
        std::reverse(v.begin(), v.end());
        return v;
    };
    const auto jumped = [](int n) {
        std::vector<double> v = Walk(n);
        v.back() *= 10;
        return v;
    };
    const struct {
        const char* what;
        int code;
        std::vector<double> closes;
    } cases[] = {
        {"the RSI after an RSI of 0", 54, falling(60)},
        {"the variable average beyond twice the close before", 4, jumped(60)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Reset();
        Feed(k.closes);
        CIndicatorClass* ind = Add(k.code, L"I", L"SYM.close", {0, 5});
        Recalculate();
        ASSERT_EQ(ind->GetCount(), static_cast<int>(k.closes.size()));
        // Each edit a little below the close before, as the closes run.
        for (double by : {-0.25, -0.5, -0.125, -0.375}) {
            EditNewestClose(k.closes.back() + by);
            ind->records[0].value = 12345;
            Recalculate();
            ASSERT_EQ(ind->records[0].value, 12345) << "calculated fully";
        }
        EXPECT_EQ(ExpectNewestAsAFullCalculation(L"I", {L""})[0], kNullValue);
    }
}

// The rows whose newest record keeps what it read of the older records of
// its window (the average's and the median's sums, the typical prices, the
// extremes and where they lie), and the RSI, the exponential MACD, SMI and
// Twiggs, whose newest record continues the averages of every record
// before: an older record changed between two live edits, by any way a
// chart changes its records, is read by the next one, which ends as a full
// calculation of the same data would. The older records of the rows that
// continue averages are their full calculation's too, and so is the record
// of the bar appended next.
TEST_F(IndicatorTest, AnOlderRecordChangedBetweenLiveEditsIsReadByTheNext)
{
    enum class Older { BeforeNewest, WindowFirst, Appended, LateTrade };
    const std::pair<Older, const char*> changes[] = {{Older::BeforeNewest, "the record before the newest, through the control"},
        {Older::WindowFirst, "the first record the newest value reads, on the series"}, {Older::Appended, "a bar appended"},
        {Older::LateTrade, "a late trade for a bar before the window, by date through the control"}};
    // Highs up, lows down, closes up; `reads`: the newest records the row's
    // newest value reads.
    const auto change = [this](Older older, int reads) {
        if (older == Older::Appended) {
            Feed({21});
            return;
        }
        if (older == Older::LateTrade) {
            // As the chart window writes a trade for an older bar.
            const double at = chart.FindSeriesByName(L"SYM.close")->records[40].jdate;
            const double price = chart.GetValueByDate(L"SYM.high", at) + 3;
            chart.EditValueByDate(L"SYM.high", at, price);
            chart.EditValueByDate(L"SYM.close", at, price);
            return;
        }
        for (const wchar_t* name : {L"SYM.high", L"SYM.low", L"SYM.close"}) {
            CSeries* s = chart.FindSeriesByName(name);
            const int i = older == Older::BeforeNewest ? 58 : 60 - reads;
            const double v = s->records[static_cast<size_t>(i)].value + (name[4] == L'l' ? -5 : 5);
            if (older == Older::BeforeNewest)
                chart.EditValue(name, i + 1, v);
            else
                s->EditValue(i, v);
        }
    };
    // `everyRecord`: every record of the own line is the full calculation's.
    struct KeptRow {
        LiveCase row;
        int reads;
        bool everyRecord = false;
    };
    const KeptRow rows[] = {
        {{0, L"SYM.close", {0, 5}, {}, {L""}, true}, 5},
        {{42, L"SYM.close", {0, 5, 0, 0}, {0, 0, 2}, {L"", L" Top", L" Bottom"}, true}, 5},
        {{25, L"SYM", {0, 5}, {}, {L"", L" Down"}, true}, 6},
        {{33, L"SYM", {0, 5}, {}, {L""}, true}, 5},
        {{8, L"SYM", {0, 5}, {}, {L""}, true}, 5},
        {{54, L"SYM.close", {0, 5}, {}, {L""}, true}, 2, true},
        {{19, L"SYM.close", {0, 8, 4, 3, 1}, {}, {L"", L" Signal", L" Histogram"}, true}, 2, true},
        {{57, L"SYM", {0, 3, 3, 2, 2, 1, 1}, {}, {L"", L" %K"}, true}, 4, true},
        {{82, L"SYM", {0, 5}, {}, {L""}, true}, 2, true},
    };
    for (const KeptRow& kept : rows) {
        const LiveCase& k = kept.row;
        for (const auto& [older, what] : changes) {
            SCOPED_TRACE(std::to_string(k.code) + ", " + what);
            Reset();
            Feed(Walk(60));
            CIndicatorClass* ind = Add(k.code, L"I", k.source, k.ints, k.reals);
            Recalculate();
            ASSERT_EQ(ind->GetCount(), 60);
            // Two live edits: the second reads what the first kept.
            for (double by : {0.5, -0.75}) {
                EditNewestClose(Values(L"SYM.close").back() + by);
                Recalculate();
            }
            change(older, kept.reads);
            EditNewestClose(Values(L"SYM.close").back() + 1.25);
            Recalculate();
            std::vector<double> live;
            for (const wchar_t* line : k.lines)
                live.push_back(Values(CString(L"I") + line).back());
            const std::vector<double> records = Values(L"I");
            // The same data calculated fully.
            Recalculate();
            for (size_t l = 0; l < k.lines.size(); ++l)
                EXPECT_EQ(Values(CString(L"I") + k.lines[l]).back(), live[l]) << "line " << l;
            if (!kept.everyRecord)
                continue;
            EXPECT_EQ(records, Values(L"I"));
            // A bar appended after the next such live edit (whose pass made
            // the drawing caches again).
            EditNewestClose(Values(L"SYM.close").back() - 0.5);
            change(older, kept.reads);
            Recalculate();
            Feed({Values(L"SYM.close").back() + 0.75});
            Recalculate();
            const std::vector<double> appended = Values(L"I");
            Recalculate();
            EXPECT_EQ(appended, Values(L"I")) << "after an appended bar";
        }
    }
}

// A parameter written in place between two live edits (as a chart file's
// loader or a script writes it): the next live edit prepares and checks
// again, finds its sources by the new texts and ends as a full calculation
// of the same data would, its message included.
TEST_F(IndicatorTest, AParameterWrittenBetweenLiveEditsIsReadByTheNext)
{
    struct ChangeCase {
        const char* what;
        LiveCase row;
        void (*change)(CIndicatorClass& ind);
    };
    const LiveCase sma{0, L"SYM.close", {0, 5}, {}, {L""}, true};
    const ChangeCase cases[] = {
        {"periods", sma, [](CIndicatorClass& ind) { ind.paramKindList[1] = 8; }},
        {"integers replaced", sma, [](CIndicatorClass& ind) { ind.paramKindList = {0, 8}; }},
        {"source", sma, [](CIndicatorClass& ind) { ind.paramTexts[0] = L"SYM.open"; }},
        {"missing source", sma, [](CIndicatorClass& ind) { ind.paramTexts[0] = L"OTHER.close"; }},
        {"failing check", sma, [](CIndicatorClass& ind) { ind.paramKindList[1] = 0; }},
        {"more periods than records", sma, [](CIndicatorClass& ind) { ind.paramKindList[1] = 61; }},
        {"parameter kinds", sma, [](CIndicatorClass& ind) { ind.paramKinds[0] = ind.paramKinds[1] = -1; }},
        {"defaults reset", sma, [](CIndicatorClass& ind) { ind.ResetDefaults(); }},
        {"deviations", {42, L"SYM.close", {0, 5, 0, 0}, {0, 0, 2}, {L"", L" Top", L" Bottom"}, true},
            [](CIndicatorClass& ind) { ind.paramValues[2] = 1.5; }},
        {"symbol", {33, L"SYM", {0, 5}, {}, {L""}, true}, [](CIndicatorClass& ind) { ind.paramTexts[0] = L"OTHER"; }},
        {"window", {8, L"SYM", {0, 5}, {}, {L""}, true}, [](CIndicatorClass& ind) { ind.paramKindList[1] = 3; }},
    };
    for (const ChangeCase& k : cases) {
        SCOPED_TRACE(k.what);
        Reset();
        Feed(Walk(60));
        CIndicatorClass* ind = Add(k.row.code, L"I", k.row.source, k.row.ints, k.row.reals);
        Recalculate();
        ASSERT_EQ(ind->GetCount(), 60);
        EditNewestClose(Values(L"SYM.close").back() + 0.5);
        Recalculate();
        const std::array<int, 10> kinds = ind->paramKinds;
        k.change(*ind);
        ind->records[0].value = 12345;
        owner.errors.clear();
        chart.m_ErrorBoxShown = false;
        EditNewestClose(Values(L"SYM.close").back() + 1.5);
        Recalculate();
        EXPECT_EQ(ind->records[0].value, 12345) << "calculated fully";
        EXPECT_EQ(ind->paramKinds, kinds);
        const std::vector<CString> liveErrors = owner.errors;
        std::vector<double> live;
        for (const wchar_t* line : k.row.lines)
            live.push_back(Values(CString(L"I") + line).back());
        // The same data calculated fully.
        owner.errors.clear();
        chart.m_ErrorBoxShown = false;
        Recalculate();
        EXPECT_EQ(liveErrors, owner.errors);
        for (size_t l = 0; l < k.row.lines.size(); ++l)
            EXPECT_EQ(Values(CString(L"I") + k.row.lines[l]).back(), live[l]) << "line " << l;
    }
}

// Live edits past the second (each one after it repeats the last update as
// it stands) with something changed in between that the repeat must see:
// the parameters written in place (for the rows whose newest value depends
// on their window alone: the others continue what the last full
// calculation carried), the sources' records moved to new storage (the
// newest close then edited there), the last calculation's date forgotten
// (the next one calculates fully). Each ends as a full calculation of the
// same data would.
TEST_F(IndicatorTest, ALiveEditAfterRepeatsReadsWhatChangedSinceTheLast)
{
    struct Change {
        const char* what;
        void (*change)(CIndicatorClass& ind, CPriceChartCtrl& chart);
        bool full;
        bool windowAlone = false;
    };
    const Change changes[] = {
        {"a parameter written in place",
            [](CIndicatorClass& ind, CPriceChartCtrl&) { ind.paramKindList[1] = static_cast<int16_t>(ind.Int(1) + 1); },
            false, true},
        {"the sources' records moved",
            [](CIndicatorClass&, CPriceChartCtrl& chart) {
                for (const wchar_t* name : {L"SYM.open", L"SYM.high", L"SYM.low", L"SYM.close", L"SYM.volume"}) {
                    std::vector<ChartRecord>& records = chart.FindSeriesByName(name)->records;
                    records.reserve(2 * records.capacity() + 16);
                }
            },
            false},
        {"the last calculation's date forgotten", [](CIndicatorClass& ind, CPriceChartCtrl&) { ind.lastCalcJDate = 0; },
            true},
    };
    for (const LiveCase& k : kExactCases) {
        const bool windowAlone = k.code == 0 || k.code == 42 || k.code == 25 || k.code == 33 || k.code == 8;
        for (const Change& change : changes) {
            if (change.windowAlone && !windowAlone)
                continue;
            SCOPED_TRACE(std::to_string(k.code) + ", " + change.what);
            CIndicatorClass* ind = AddCalculated(k.code, k.source, k.ints, k.reals, 60);
            ASSERT_EQ(ind->GetCount(), 60);
            for (double by : {0.5, -0.75, 0.25}) {
                EditNewestClose(Values(L"SYM.close").back() + by);
                Recalculate();
            }
            change.change(*ind, chart);
            ind->records[0].value = 12345;
            EditNewestClose(Values(L"SYM.close").back() + 1.25);
            Recalculate();
            EXPECT_EQ(ind->records[0].value != 12345, change.full) << "calculated fully";
            ExpectNewestAsAFullCalculation(L"I", k.lines);
        }
    }
}

// The MACD's newest values of the close read the close alone; the symbol's
// other members serve the histogram of another Source. Between repeated
// live edits those members change (an older record of the open and the
// high, the open's records moved to new storage): the next edit stays a
// live edit and ends as a full calculation of the same data would.
TEST_F(IndicatorTest, TheMacdsRepeatsReadTheMembersItsLinesTakeAsTheyStand)
{
    const std::pair<const char*, void (*)(CPriceChartCtrl&)> changes[] = {
        {"older records of the open and the high",
            [](CPriceChartCtrl& chart) {
                for (const wchar_t* name : {L"SYM.open", L"SYM.high"}) {
                    CSeries* s = chart.FindSeriesByName(name);
                    s->EditValue(55, s->records[55].value + 3);
                }
            }},
        {"the open's records moved",
            [](CPriceChartCtrl& chart) {
                std::vector<ChartRecord>& records = chart.FindSeriesByName(L"SYM.open")->records;
                records.reserve(2 * records.capacity() + 16);
            }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        CIndicatorClass* ind = AddCalculated(19, L"SYM.close", {0, 8, 4, 3, 1}, {}, 60);
        ASSERT_EQ(ind->GetCount(), 60);
        for (double by : {0.5, -0.75, 0.25}) {
            EditNewestClose(Values(L"SYM.close").back() + by);
            Recalculate();
        }
        change(chart);
        ind->records[0].value = 12345;
        EditNewestClose(Values(L"SYM.close").back() + 1.25);
        Recalculate();
        EXPECT_EQ(ind->records[0].value, 12345) << "a live edit";
        ExpectNewestAsAFullCalculation(L"I", {L"", L" Signal", L" Histogram"});
    }
}

// An indicator renamed in place between live edits past the second (its
// name is a public field): the next edit stays a live edit, writes its lines
// to the series of the new name (made by an earlier full calculation under
// that name) as a full calculation of the same data would, and leaves those
// of the old name as they were.
TEST_F(IndicatorTest, ARenamedIndicatorsLiveEditWritesTheLinesOfItsNewName)
{
    for (const LiveCase& k : kExactCases) {
        SCOPED_TRACE(k.code);
        CIndicatorClass* ind = AddCalculated(k.code, k.source, k.ints, k.reals, 60);
        ASSERT_EQ(ind->GetCount(), 60);
        // The new name's lines made, then the old name's calculated again.
        ind->name = L"J";
        Recalculate();
        ind->name = L"I";
        Recalculate();
        for (size_t l = 1; l < k.lines.size(); ++l)
            ASSERT_NE(chart.FindSeriesByName(CString(L"J") + k.lines[l]), nullptr) << "line " << l;
        for (double by : {0.5, -0.75, 0.25}) {
            EditNewestClose(Values(L"SYM.close").back() + by);
            Recalculate();
        }
        std::vector<double> before;
        for (const wchar_t* line : k.lines)
            before.push_back(Values(CString(L"I") + line).back());
        ind->name = L"J";
        ind->records[0].value = 12345;
        EditNewestClose(Values(L"SYM.close").back() + 1.25);
        Recalculate();
        EXPECT_EQ(ind->records[0].value, 12345) << "calculated fully";
        for (size_t l = 1; l < k.lines.size(); ++l)
            EXPECT_EQ(Values(CString(L"I") + k.lines[l]).back(), before[l]) << "line " << l;
        ExpectNewestAsAFullCalculation(L"J", k.lines);
    }
}

TEST_F(IndicatorTest, AnAppendedBarAddsTheRecordsAFullCalculationWouldWrite)
{
    // Rows of the window operation (and the RSI, whose averages move over
    // the bar before) add the new bar's records alone; formula rows with
    // nothing to move (the exponential averages) and the regression lines
    // that wait for a bar of a new date calculate fully.
    struct AppendCase {
        LiveCase row;
        bool alone;
    };
    const std::vector<AppendCase> cases = {
        {{0, L"SYM.close", {0, 5}, {}, {L""}}, true},
        {{54, L"SYM.close", {0, 5}, {}, {L""}}, true},
        {{18, L"SYM.close", {0, 5}, {}, {L""}}, true},
        {{42, L"SYM.close", {0, 5, 0, 0}, {0, 0, 2}, {L"", L" Top", L" Bottom"}}, true},
        {{68, L"SYM", {0, 5, 0, 0}, {0, 0, 1.1}, {L"", L" Bottom"}}, true},
        {{1, L"SYM.close", {0, 5}, {}, {L""}}, false},
        {{2, L"SYM.close", {0, 5}, {}, {L""}}, true},
        {{3, L"SYM.close", {0, 6}, {}, {L""}}, true},
        {{4, L"SYM.close", {0, 5}, {}, {L""}}, false},
        {{5, L"SYM.close", {0, 5}, {0, 0, 0.65}, {L""}}, false},
        {{6, L"SYM.close", {0, 5}, {}, {L""}}, false},
        {{7, L"SYM.close", {0, 5}, {}, {L""}}, true},
        {{23, L"SYM.close", {0, 5}, {}, {L""}}, true},
        {{27, L"SYM.close", {0, 5}, {}, {L""}}, true},
        {{28, L"SYM.close", {0, 5}, {}, {L""}}, false},
        {{38, L"SYM.close", {0, 5, 0, 0}, {0, 0, 2}, {L""}}, true},
        {{39, L"SYM.close", {0, 5}, {}, {L""}}, true},
        {{59, L"SYM.close", {}, {}, {L""}}, true},
        {{73, L"SYM.close", {0, 5}, {}, {L""}}, true},
        {{74, L"SYM.close", {}, {}, {L""}}, true},
        {{45, L"SYM.close", {0, 5, 0, 0}, {0, 0, 0, 5}, {L"", L" Top"}}, true},
        {kExactCases[4], true},
        // The MACD steps its carried exponential averages only for the close
        // with MA Type Exponential; another Source or type (whose histogram of
        // the close is exponential still) calculates fully, and so does the
        // histogram alone.
        {{19, L"SYM.open", {0, 8, 4, 3, 1}, {}, {L"", L" Signal", L" Histogram"}}, false},
        {{19, L"SYM.close", {0, 8, 4, 3, 0}, {}, {L"", L" Signal", L" Histogram"}}, false},
        {{62, L"SYM", {0, 8, 4, 3}, {}, {L""}}, false},
        {kExactCases[5], true},
        {kExactCases[6], true},
        {kExactCases[7], true},
        {kExactCases[8], true},
        {kExactCases[9], true},
        {kExactCases[10], true},
        // Rows of an MA Type: the averages over a finite window alone; the
        // exponential, variable and VIDYA averages carry every record before
        // the window and calculate fully.
        {{22, L"SYM.close", {0, 5, 0}, {}, {L""}}, true},
        {{22, L"SYM.close", {0, 5, 7}, {}, {L""}}, true},
        {{22, L"SYM.close", {0, 5, 1}, {}, {L""}}, false},
        {{22, L"SYM.close", {0, 5, 4}, {}, {L""}}, false},
        {{22, L"SYM.close", {0, 5, 5}, {}, {L""}}, false},
        {{42, L"SYM.close", {0, 5, 0, 1}, {0, 0, 2}, {L"", L" Top", L" Bottom"}}, false},
        {{45, L"SYM.close", {0, 5, 4, 0}, {0, 0, 0, 5}, {L"", L" Top"}}, false},
        {{68, L"SYM", {0, 5, 0, 5}, {0, 0, 1.1}, {L"", L" Bottom"}}, false},
        // A window row whose operation carries its own averages from the
        // first record (the triple exponential average).
        {{14, L"SYM.close", {0, 5}, {}, {L""}}, false},
    };
    for (const AppendCase& k : cases) {
        SCOPED_TRACE(k.row.code);
        Reset();
        Feed(Walk(60));
        CIndicatorClass* ind = Add(k.row.code, L"I", k.row.source, k.row.ints, k.row.reals);
        Recalculate();
        ASSERT_EQ(ind->GetCount(), 60);
        for (int bar = 0; bar < 3; ++bar) {
            ind->records[0].value = 12345;
            Feed({Walk(64)[static_cast<size_t>(60 + bar)]});
            Recalculate();
            EXPECT_EQ(ind->records[0].value == 12345, k.alone) << "bar " << bar;
            EXPECT_EQ(ind->lastCalcJDate, NewestJDate());
        }
        const auto lastValues = ind->LastValues;
        std::vector<std::vector<double>> appended;
        for (const wchar_t* line : k.row.lines)
            appended.push_back(Values(CString(L"I") + line));
        // The same records calculated fully, bit for bit.
        Recalculate();
        EXPECT_EQ(ind->LastValues, lastValues);
        for (size_t l = 0; l < k.row.lines.size(); ++l) {
            const std::vector<double> full = Values(CString(L"I") + k.row.lines[l]);
            ASSERT_EQ(appended[l].size(), 63u);
            ASSERT_EQ(full.size(), 63u);
            for (size_t i = l == 0 ? 1 : 0; i < full.size(); ++i)
                EXPECT_EQ(appended[l][i], full[i]) << "line " << l << " record " << i;
        }
    }
}

TEST_F(IndicatorTest, AnAppendedBarAfterOtherChangesCalculatesFully)
{
    Feed(Walk(40));
    CIndicatorClass* sma = Add(0, L"SMA", L"SYM.close", {0, 5});
    Recalculate();
    const auto appendAfter = [&](const std::function<void()>& change) {
        sma->records[0].value = 12345;
        change();
        Feed({21.5});
        Recalculate();
        return sma->records[0].value == 12345;
    };
    EXPECT_TRUE(appendAfter([] {})) << "the bar alone";
    // An older close edited: the averages over it change.
    EXPECT_FALSE(appendAfter([&] { chart.EditValue(L"SYM.close", 30, 25); }));
    // The periods changed.
    EXPECT_FALSE(appendAfter([&] { sma->paramKindList[1] = 6; }));
    // Two bars at once.
    EXPECT_FALSE(appendAfter([&] { Feed({21}); }));
    // A bar inserted before the others.
    EXPECT_FALSE(appendAfter([&] {
        for (const wchar_t* s : {L"SYM.open", L"SYM.high", L"SYM.low", L"SYM.close", L"SYM.volume"})
            chart.AddSeriesValue(s, CPriceChartCtrl::ToJDate(2023, 12, 1, 0, 0, 0), 20, true, true);
    }));
    const std::vector<double> c = Values(L"SYM.close");
    const std::vector<double> v = Values(L"SMA");
    ASSERT_EQ(v.size(), c.size());
    EXPECT_NEAR(v.back(), (c[c.size() - 1] + c[c.size() - 2] + c[c.size() - 3] + c[c.size() - 4] + c[c.size() - 5] + c[c.size() - 6]) / 6, 1e-12);
}

TEST_F(IndicatorTest, AChartShorterThanTheWindowCalculatesFullyAndAnAppendedBarGetsItsRecord)
{
    // Momentum 8's window is 20 records: on 19 it calculates fully.
    Feed(Walk(19));
    CIndicatorClass* m = Add(18, L"M", L"SYM.close", {0, 8});
    CIndicatorClass* e = Add(1, L"E", L"SYM.close", {0, 5});
    Recalculate();
    const double a = 2.0 / 6;
    const double eBefore = Values(L"E")[17];
    m->records[0].value = 12345;
    EditNewestClose(30);
    Recalculate();
    EXPECT_EQ(m->records[0].value, kNullValue) << "a full calculation";
    const std::vector<double> c = Values(L"SYM.close");
    EXPECT_NEAR(Values(L"M").back(), 100 * 30 / c[10], 1e-9);
    // The exponential average's newest value follows from the one before.
    EXPECT_NEAR(Values(L"E").back(), (1 - a) * eBefore + a * 30, 1e-12);
    Feed({31});
    Recalculate();
    EXPECT_EQ(m->GetCount(), 20);
    EXPECT_EQ(m->lastCalcJDate, NewestJDate());
    EXPECT_EQ(e->lastCalcJDate, NewestJDate());
}

} // namespace

// The rows of kExactCases together on one chart, as a live chart holds
// them, through rounds of live edits of the newest close (the first, the
// second and the repeats after it), some with something changed before the
// round's last edit that what a live edit keeps must not outlive: every
// record of every line then equals, bit for bit, what a full calculation of
// the same data writes (after a parameter written in place, the newest of
// the rows whose newest value depends on their window alone: a live edit
// leaves the older records to the next full calculation, and the other rows
// continue what the last one carried).
TEST_F(IndicatorTest, LiveEditsOfAllTheRowsTogetherStayAsAFullCalculation)
{
    struct Round {
        const char* what;
        int edits;
        // Only the newest records of the rows of their window alone compared.
        bool newestAlone;
        // Done before the round's last edit (null: nothing).
        void (*change)(CPriceChartCtrl& chart, std::vector<CIndicatorClass*>& inds);
    };
    const Round rounds[] = {
        {"one edit", 1, false, nullptr},
        {"two edits", 2, false, nullptr},
        {"repeats", 5, false, nullptr},
        {"periods written", 4, true,
            [](CPriceChartCtrl&, std::vector<CIndicatorClass*>& inds) {
                for (CIndicatorClass* ind : inds) {
                    if (ind->paramKindList.size() > 1 && ind->Int(1) > 2)
                        ind->paramKindList[1] = static_cast<int16_t>(ind->Int(1) - 1);
                }
            }},
        {"the bands' deviations written", 4, true,
            [](CPriceChartCtrl&, std::vector<CIndicatorClass*>& inds) { inds[3]->paramValues[2] = 1.25; }},
        {"the price series replaced by new ones of the same names", 4, false,
            [](CPriceChartCtrl& chart, std::vector<CIndicatorClass*>&) {
                for (const wchar_t* name : {L"SYM.close", L"SYM.high", L"SYM.volume"}) {
                    std::vector<ChartRecord> records = chart.FindSeriesByName(name)->records;
                    chart.RemoveSeries(name);
                    chart.AddSeriesToPanel(name, kSeriesLine, 0, false, 0x00DC00);
                    for (size_t i = 0; i < records.size(); ++i)
                        chart.AppendValue(name, records[i].jdate, records[i].value);
                }
            }},
    };
    const auto windowAlone = [](int code) { return code == 0 || code == 42 || code == 25 || code == 33 || code == 8; };
    std::vector<CIndicatorClass*> inds;
    std::vector<std::vector<CString>> lines;
    Reset();
    Feed(Walk(60));
    for (size_t k = 0; k < kExactCases.size(); ++k) {
        const LiveCase& row = kExactCases[k];
        const CString name = CString(L"I") + CString(std::to_wstring(k).c_str());
        inds.push_back(Add(row.code, name, row.source, row.ints, row.reals));
        ASSERT_NE(inds.back(), nullptr);
        if (row.code == 83)
            inds.back()->paramTexts[1] = L"SYM.volume";
        lines.emplace_back();
        for (const wchar_t* line : row.lines)
            lines.back().push_back(name + line);
    }
    Recalculate();
    double by = 0.5;
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.what);
        for (int e = 0; e < round.edits; ++e) {
            if (e + 1 == round.edits && round.change != nullptr)
                round.change(chart, inds);
            by = by > 0 ? -0.625 : 0.5;
            EditNewestClose(Values(L"SYM.close").back() + by);
            Recalculate();
        }
        std::vector<std::vector<std::vector<double>>> live;
        for (const std::vector<CString>& ofRow : lines) {
            live.emplace_back();
            for (const CString& line : ofRow)
                live.back().push_back(Values(line));
        }
        // The same data calculated fully.
        Recalculate();
        for (size_t k = 0; k < lines.size(); ++k) {
            SCOPED_TRACE(kExactCases[k].code);
            if (round.newestAlone && !windowAlone(kExactCases[k].code))
                continue;
            for (size_t l = 0; l < lines[k].size(); ++l) {
                const std::vector<double> full = Values(lines[k][l]);
                ASSERT_EQ(full.size(), 60u) << "line " << l;
                ASSERT_EQ(live[k][l].size(), full.size()) << "line " << l;
                for (size_t i = round.newestAlone ? full.size() - 1 : 0; i < full.size(); ++i)
                    EXPECT_EQ(live[k][l][i], full[i]) << "line " << l << " record " << i;
            }
        }
    }
}
