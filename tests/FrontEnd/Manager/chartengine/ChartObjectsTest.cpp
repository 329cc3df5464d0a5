// Objects by type and name, the selection, and the alert table.
#include "ChartTestSupport.h"
#include "FrontEnd/Manager/chartengine/objects/SymbolObject.h"

namespace {

// Stands in for the chart window's view and makes alerts visible to the tests. The chart reports a
// crossing to its m_pOwnerView, the override queues it in fired, and a test reads the queue after
// adding or editing series values. Error texts still land in the base class's errors.
class CAlertOwner : public CRecordingOwner {
public:
    void OnChartAlertFired(const CString& line, const CString&, int direction, double, double) override
    {
        // Only the line's name and the direction (1 up, -1 down) are kept, in the order of firing.
        fired.emplace_back(line, direction);
    }
    std::vector<std::pair<CString, int>> fired;
};

// Each test starts with price on panel 0, volume on panel 1, ten daily records, an empty series
// "ind" and a level line "L" at 50, which the alert cases cross.
class ChartObjectsTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        // Must follow ChartTest::SetUp, which installs the plain recording owner.
        chart.m_pOwnerView = &alerts;
        AddPriceSeries();
        // AddPriceSeries has already added one panel, yet this call also returns 0: price stays on
        // panel 0 and volume is found on panel 1 afterwards.
        ASSERT_EQ(chart.AddPanel(), 0);
        FeedDaily(10);
        chart.AddSeries(L"ind", kSeriesLine, 0);
        chart.AddTrendLine(0, 50, 1, 50, 5, L"L");
        // GetLineStudyType reads this code back, while lookups by object type still address the
        // line as 604.
        chart.FindLineStudy(L"L")->typeCode = 14;
    }
    CAlertOwner alerts;
};

TEST_F(ChartObjectsTest, MarkersGoOnlyToPanelsInUse)
{
    // The chart has only panels 0 and 1, so -1, 7 and 30 must each be turned away without leaving
    // an object.
    chart.AddSymbolObject(-1, 20, 3, 1, L"a", L"");
    chart.AddSymbolObject(7, 20, 3, 1, L"b", L"");
    chart.AddSymbolObject(30, 20, 3, 1, L"c", L"");
    EXPECT_EQ(chart.GetObjectCount(1), 0);
    chart.AddSymbolObject(0, 20, 3, 1, L"Trade_1", L"100 @ 20.00");
    chart.AddSymbolObject(0, 21, 4, 4, L"plain", L"");
    EXPECT_EQ(chart.GetObjectCount(1), 1);
    // Objects stand in the order they were added, so index 1 is "plain" only because the three
    // refused markers took no slot.
    auto* plain = dynamic_cast<CSymbolObject*>(chart.m_Panels[0]->objects[1]);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->imageId, 0);
    EXPECT_TRUE(plain->typeName.IsEmpty());
    EXPECT_EQ(plain->typeCode, 505);
    EXPECT_EQ(chart.GetObjectCount(505), 1) << "code 4 is kind 505";
    EXPECT_EQ(dynamic_cast<CSymbolObject*>(chart.m_Panels[0]->objects[0])->imageId, 4221);
    chart.RemoveSymbolObject(L"Trade_1");
    EXPECT_EQ(chart.GetObjectCount(1), 0);
}

// A name that no series has is looked up among the markers, then among the
// line studies; a series of the name wins over both.
TEST_F(ChartObjectsTest, ThePanelOfAMarkerOrAStudyIsFoundByItsName)
{
    const int volume = chart.PanelOfSeries(L"SYM.volume");
    ASSERT_EQ(volume, 1);
    chart.AddSymbolObject(volume, 1500, 3, 1, L"Trade_7", L"100 @ 20.00");
    chart.AddTrendLine(volume, 1200, 1, 1800, 5, L"rising");
    // This marker borrows a series's name on the other panel, so the answer 0 below, not 1, shows
    // that the series is preferred.
    chart.AddSymbolObject(volume, 1500, 4, 2, L"SYM.close", L"");
    EXPECT_EQ(chart.PanelOfSeries(L"Trade_7"), volume);
    EXPECT_EQ(chart.PanelOfSeries(L"rising"), volume);
    EXPECT_EQ(chart.PanelOfSeries(L"L"), 0);
    EXPECT_EQ(chart.GetPanelOfSeries(L"rising"), chart.m_Panels[volume]);
    EXPECT_EQ(chart.PanelOfSeries(L"SYM.close"), 0);
    EXPECT_EQ(chart.PanelOfSeries(L"nothing"), -1);
    // A series looking up a sibling of a marker's name finds no series.
    EXPECT_EQ(chart.FindSeriesByName(L"SYM.close")->FindSeries(L"Trade_7"), nullptr);
}

TEST_F(ChartObjectsTest, RemovingTheWatermarkClearsTheFlag)
{
    chart.AddWatermark(0, L"SYM", RGB(40, 40, 40));
    ASSERT_TRUE(chart.m_Panels[0]->hasWatermark);
    // The chart made up the name "Watermark_1"; "SYM" was only the text. The panel keeps
    // hasWatermark apart from its object list, so a removal has to update both.
    chart.RemoveObject(504, L"Watermark_1");
    EXPECT_FALSE(chart.m_Panels[0]->hasWatermark);
    EXPECT_EQ(chart.GetObjectCount(510), 0);
}

TEST_F(ChartObjectsTest, ASelectedSeriesWins)
{
    // No selection is cleared during this test, so each later answer shows precedence: a series
    // beats a marker, and a marker beats a line study.
    chart.FindLineStudy(L"L")->selected = true;
    EXPECT_EQ(chart.GetSelectedObjectType(), 604);
    chart.AddSymbolObject(0, 20, 3, 2, L"m", L"");
    chart.m_Panels[0]->objects[0]->selected = true;
    EXPECT_EQ(chart.GetSelectedObjectType(), 505);
    chart.FindSeriesByName(L"ind")->selected = true;
    EXPECT_EQ(chart.GetSelectedObjectType(), kSeriesLine);
    EXPECT_EQ(chart.GetSelectedObjectName(), CString(L"ind"));
}

TEST_F(ChartObjectsTest, FillStyleOnlyForLineStudies)
{
    EXPECT_EQ(chart.GetObjectFillStyle(1, L"m"), 0);
    ASSERT_FALSE(alerts.errors.empty());
    EXPECT_EQ(alerts.errors.back(), CString(L"Invalid type"));
    // Type 1 yields 0 with an error, type 508 yields 0 silently; the count taken here tells the
    // two apart.
    const size_t n = alerts.errors.size();
    EXPECT_EQ(chart.GetObjectFillStyle(508, L"m"), 0);
    EXPECT_EQ(alerts.errors.size(), n);
    chart.SetObjectFillStyle(604, L"L", 1);
    EXPECT_EQ(chart.GetObjectFillStyle(604, L"L"), 1);
    EXPECT_EQ(chart.GetLineStudyType(L"L"), 14);
    EXPECT_EQ(chart.GetLineStudyType(L"none"), -1);
}

// An alert fires when a value leaves the line's level, not when it reaches it: 50 to 51 fires 1,
// but 49 to 50 fires nothing. Falling values mirror this.
TEST_F(ChartObjectsTest, AlertsFireOnCrossingsOnly)
{
    struct Case {
        const char* what;
        int rise, fall;
        double before, after;
        int expected; // direction, 0 none
        bool atFront = false; // the second value an older record
    };
    const Case cases[] = {
        {"from the line up", 1, 1, 50, 51, 1},
        {"below up to the line", 1, 1, 49, 50, 0},
        {"from the line down", 1, 1, 50, 49, -1},
        {"above down to the line", 1, 1, 51, 50, 0},
        {"up without on-rise", 0, 1, 49, 51, 0},
        {"an older record across the line", 1, 1, 40, 60, 0, true},
    };
    for (const Case& k : cases) {
        alerts.fired.clear();
        // Without the clearing, the last value of the previous case would be the predecessor of
        // this case's first one and could fire.
        chart.ClearSeriesValues(L"ind");
        chart.SetAlertLine(L"L", L"ind", k.rise, k.fall, 0);
        chart.AddSeriesValue(L"ind", 2460000, k.before, false, false); // a first value: no check
        EXPECT_TRUE(alerts.fired.empty()) << k.what;
        chart.AddSeriesValue(L"ind", k.atFront ? 2459999 : 2460001, k.after, k.atFront, false);
        if (k.expected == 0) {
            EXPECT_TRUE(alerts.fired.empty()) << k.what;
        } else {
            ASSERT_EQ(alerts.fired.size(), 1u) << k.what;
            EXPECT_EQ(alerts.fired[0].second, k.expected) << k.what;
        }
    }
}

TEST_F(ChartObjectsTest, OnceRemovesTwoEntriesFireAndDeletedLinesGo)
{
    chart.AddTrendLine(0, 50, 1, 50, 5, L"M");
    chart.SetAlertLine(L"L", L"ind", 1, 1, 1);
    chart.SetAlertLine(L"M", L"ind", 1, 1, 0);
    // Rise, fall and once are all on, which gives 7.
    EXPECT_EQ(chart.GetAlertFlags(L"L"), 7);
    chart.AddSeriesValue(L"ind", 2460000, 40, false, false);
    // 40 to 60 crosses both lines at 50. L's entry is removed during this same check, and M's must
    // still be reached.
    chart.AddSeriesValue(L"ind", 2460001, 60, false, false);
    ASSERT_EQ(alerts.fired.size(), 2u);
    EXPECT_TRUE(chart.GetAlertSeries(L"L").IsEmpty()); // once: gone
    EXPECT_EQ(chart.GetAlertSeries(L"M"), CString(L"ind"));
    chart.RemoveObject(604, L"M");
    alerts.fired.clear();
    // 60 to 40 would fire for M if its entry had outlived the line.
    chart.AddSeriesValue(L"ind", 2460002, 40, false, false);
    EXPECT_TRUE(alerts.fired.empty());
    EXPECT_TRUE(chart.GetAlertSeries(L"M").IsEmpty()); // the deleted line's entry went
    // An edit that replaced nothing checks nothing.
    chart.AddTrendLine(0, 50, 1, 50, 5, L"N");
    chart.SetAlertLine(L"N", L"ind", 1, 1, 0);
    chart.EditValueByDate(L"ind", 2470000, 90);
    EXPECT_TRUE(alerts.fired.empty());
    // The record held 40 and now holds 90, so the edit itself crosses 50; the record before it, at
    // 60, was already above.
    chart.EditValueByDate(L"ind", 2460002, 90);
    EXPECT_EQ(alerts.fired.size(), 1u);
}

} // namespace
