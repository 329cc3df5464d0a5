// The overlay series: another symbol's values mapped from their range over
// the visible dates onto the range of the chart's closes, one point per
// pixel column, no value taken from a later date.
#include "ChartTestSupport.h"

#include "FrontEnd/Manager/chartengine/indicators/Overlay.h"

#include <cmath>
#include <limits>

using qel::chart::kNullValue;

namespace {

class OverlayTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        AddPriceSeries();
        chart.SetSymbol(L"SYM");
        // Closes 100 to 110 on eleven days.
        for (int i = 0; i <= 10; ++i) {
            const double c = 100 + i;
            chart.AddOHLCRecord(L"SYM", 1, 2 + i, 2024, c, c, c, c);
        }
        chart.AddOverlay(L"OTHER", 0, RGB(255, 255, 0));
        overlay = chart.FindOverlay(L"OTHER");
    }
    static double Day(int i) { return CPriceChartCtrl::ToJDate(2024, 1, 2 + i, 0, 0, 0); }
    void Feed(const std::vector<double>& values, int firstDay = 0)
    {
        for (size_t i = 0; i < values.size(); ++i)
            chart.AddOverlayValue(L"OTHER", Day(firstDay + static_cast<int>(i)), values[i], false);
    }
    void Recalculate()
    {
        chart.m_FirstVisible = 0;
        chart.m_LastVisible = chart.GetRecordCount();
        chart.m_DataChanged = true;
        chart.Recalculate(true, true);
    }
    // How far the k-th point lies from the y of a value of the main scale.
    double PointOff(size_t k, double value) const
    {
        const PixelColumn& c = overlay->points.at(k);
        return std::fabs(c.sum / c.count - overlay->ValueToY(value));
    }
    COverlay* overlay = nullptr;
};

TEST_F(OverlayTest, ValuesMapOntoTheRangeOfTheCloses)
{
    Feed({10, 12, 11, 13, 14, 15, 16, 18, 17, 19, 20});
    Recalculate();
    EXPECT_DOUBLE_EQ(overlay->overlayMin, 9);
    EXPECT_DOUBLE_EQ(overlay->overlayMax, 21);
    EXPECT_DOUBLE_EQ(overlay->mainMin, 99);
    EXPECT_DOUBLE_EQ(overlay->mainMax, 111);
    EXPECT_DOUBLE_EQ(overlay->ScaleToMain(15), 105);
    ASSERT_EQ(overlay->points.size(), 11u);
    // Each point from the overlay record of its own date.
    EXPECT_LT(PointOff(0, 100), 1e-9);
    EXPECT_LT(PointOff(5, 105), 1e-9);
    const auto image = Paint();
    image.SavePng(qel::Utf8ToWide(PngNextToTests("chart-overlay.png").c_str()));

    // A second overlay of one name is none.
    chart.AddOverlay(L"OTHER", 0, 0);
    EXPECT_EQ(chart.m_Panels[0]->overlays.size(), 1u);
}

TEST_F(OverlayTest, FlatNullAndMissingDays)
{
    // Flat values lie in the middle; a null record gives no point; a day
    // the overlay lacks takes the day before, never the day after.
    Feed({5, 5, kNullValue});
    chart.AddOverlayValue(L"OTHER", Day(5), 5, false);
    chart.AddOverlayValue(L"OTHER", Day(6), 5, false);
    Recalculate();
    EXPECT_DOUBLE_EQ(overlay->ScaleToMain(5), 105);
    // Days 0, 1 (values), 2 null, 3 and 4 take day 2 (null), 5 to 10 take 5 and 6.
    EXPECT_EQ(overlay->points.size(), 2u + 6u);
    EXPECT_EQ(overlay->PositionOfDate(Day(4)), 2);
    EXPECT_EQ(overlay->PositionOfDate(Day(0) - 1), -1);
}

TEST_F(OverlayTest, AnOverlayEndingBeforeTheVisibleDatesRunsFlatThroughTheMiddle)
{
    chart.AddOverlayValue(L"OTHER", Day(0) - 3, 7, false);
    chart.AddOverlayValue(L"OTHER", Day(0) - 2, 9, false);
    Recalculate();
    ASSERT_EQ(overlay->points.size(), 11u);
    for (size_t k = 0; k < overlay->points.size(); ++k)
        EXPECT_LT(PointOff(k, 105), 1e-9) << k;
}

TEST_F(OverlayTest, RecordsOnOnePixelGiveOnePointAtTheirMean)
{
    // More records than pixel columns.
    for (int i = 0; i < 1500; ++i) {
        const double c = 100 + i % 11;
        chart.AddOHLCRecord(L"SYM", 1 + (i / 28) % 12, 1 + i % 28, 2025 + i / 336, c, c, c, c);
    }
    Feed({10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    Recalculate();
    EXPECT_LT(overlay->points.size(), static_cast<size_t>(chart.GetRecordCount()));
    int counted = 0;
    for (const PixelColumn& c : overlay->points)
        counted += c.count;
    EXPECT_GT(counted, static_cast<int>(overlay->points.size()));
}

TEST(PixelColumnTest, TheColumnOfXIsRoundedAsTheLibraryRoundsIt)
{
    const double justBelowHalf = std::nextafter(0.5, 0.0);
    const double cases[] = {0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, justBelowHalf, -justBelowHalf, 1 + justBelowHalf,
        999.4999999, 999.5, -999.5, 123456.5, 4503599627370495.5, 4503599627370497.0, -1e300,
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    for (double x : cases)
        EXPECT_EQ(ColumnOf(x), static_cast<int>(std::lround(x))) << x;
}

} // namespace
