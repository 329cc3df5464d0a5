// The price styles drawn by the close series: parameters put back in range,
// the walks of the column styles, the x table and its extension, and the
// pictures of each style.
#include "ChartTestSupport.h"

#include <set>

#include "FrontEnd/Manager/chartengine/PriceStyles.h"

namespace {

class PriceStyleTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        AddPriceSeries(kSeriesCandle);
        ASSERT_EQ(chart.AddPanel(), 0); // the volume below
    }
    // One daily record per close: open = previous close, high and low 0.5 around.
    void Feed(const std::vector<double>& closes, const std::vector<double>& volumes = {})
    {
        double jd = CPriceChartCtrl::ToJDate(2024, 1, 2, 0, 0, 0);
        for (size_t i = 0; i < closes.size(); ++i, jd += 1) {
            const double close = closes[i], open = i > 0 ? closes[i - 1] : close;
            const CDate d = JDateToCDate(jd);
            chart.AddOHLCRecord(L"SYM", d.month, d.day, d.year, open, std::max(open, close) + 0.5,
                std::min(open, close) - 0.5, close);
            chart.AddSeriesValue(L"SYM.volume", jd, volumes.empty() ? 1000 : volumes[i], false, true);
        }
        chart.m_FirstVisible = 0;
        chart.m_LastVisible = chart.RecordCount();
    }
    qel::gui::CWindowImage Draw(int style, double p0 = 0, double p1 = 0)
    {
        chart.m_PriceStyle = style;
        chart.m_StyleParams.assign(10, 0.0);
        chart.m_StyleParams[0] = p0;
        chart.m_StyleParams[1] = p1;
        chart.Update();
        return Paint();
    }
    static std::vector<double> Walk(int n)
    {
        std::vector<double> v;
        for (int i = 0; i < n; ++i)
            v.push_back(20 + 4 * std::sin(i / 5.0) + i * 0.03);
        return v;
    }
};

TEST_F(PriceStyleTest, OutOfRangeParametersComeBackAsDefaults)
{
    Feed(Walk(80));
    struct Case {
        int style;
        double given;
        double expected;
    };
    for (const Case& k : {Case{2, 0, 1}, Case{2, 100, 1}, Case{2, 0.5, 0.5}, Case{4, 0, 3}, Case{4, 60, 3},
             Case{4, 2, 2}, Case{3, 0, 1}}) {
        Draw(k.style, k.given);
        EXPECT_DOUBLE_EQ(chart.m_StyleParams[0], k.expected) << k.style << " " << k.given;
    }
    // Point and figure: a box of 0 is a twenty-fifth of the range, the reversal 3.
    Draw(1, 0, 0);
    double highest = -1e9, lowest = 1e9;
    for (int i = 0; i < chart.RecordCount(); ++i) {
        highest = std::max(highest, chart.FindSeriesByName(L"SYM.high")->GetValueAt(i));
        lowest = std::min(lowest, chart.FindSeriesByName(L"SYM.low")->GetValueAt(i));
    }
    EXPECT_NEAR(chart.m_StyleParams[0], (highest - lowest) / 25, 1e-9);
    EXPECT_DOUBLE_EQ(chart.m_StyleParams[1], 3);
}

TEST_F(PriceStyleTest, RenkoLaysAtMostOneBrickPerRecord)
{
    Feed({10, 10.5, 11.6, 17, 17.2, 17.1});
    Draw(2, 1);
    // The first box [10, 11]; the jump of five bricks at record 3 lays one,
    // the next record another.
    EXPECT_EQ(chart.m_XTableCount, 3);
    ASSERT_GE(chart.m_StyleTops.size(), 5u);
    EXPECT_DOUBLE_EQ(chart.m_StyleTops[2].value, 11);
    EXPECT_DOUBLE_EQ(chart.m_StyleTops[3].value, 12);
    EXPECT_DOUBLE_EQ(chart.m_StyleTops[4].value, 13);
    EXPECT_DOUBLE_EQ(chart.m_StyleDirections[3].value, 1);
}

TEST_F(PriceStyleTest, ThreeLineBreakNeedsTheStoredLinesToBreak)
{
    Feed({10, 9, 8, 7});
    Draw(4, 3);
    EXPECT_EQ(chart.m_XTableCount, 1); // the bottoms still at 0 stop the down lines
    Feed({6, 12, 13, 14}); // appended: rising closes break upwards
    chart.m_LastVisible = chart.RecordCount();
    Draw(4, 3);
    EXPECT_GT(chart.m_XTableCount, 1);
}

TEST_F(PriceStyleTest, EquiVolumeWidthsFollowTheVolume)
{
    Feed(Walk(10), std::vector<double>(10, 500));
    Draw(5);
    const double plot = chart.m_Width - chart.m_ScaleWidth - chart.m_RightMargin;
    ASSERT_GE(chart.m_XTable.size(), 10u);
    for (int i = 1; i < 10; ++i)
        EXPECT_NEAR(chart.m_XTable[i] - chart.m_XTable[i - 1], plot / 10, 1e-6) << i;
}

TEST_F(PriceStyleTest, EquiVolumeWithoutVolumeDrawsNoBox)
{
    Feed(Walk(10), std::vector<double>(10, 0));
    const qel::gui::CWindowImage image = Draw(5);
    const CRect plot(0, 0, chart.m_Width - chart.m_ScaleWidth, static_cast<int>(chart.m_Panels[0]->bottom));
    EXPECT_EQ(image.CountPixels(plot, chart.m_UpColor), 0);
    EXPECT_EQ(image.CountPixels(plot, chart.m_DownColor), 0);
}

// With or without gradient bodies.
TEST_F(PriceStyleTest, FlatHeikinAshiDrawsOnePixelBodiesInTheLineColour)
{
    Feed(std::vector<double>(20, 15));
    chart.FindSeriesByName(L"SYM.close")->lineColor = RGB(10, 120, 250);
    for (const int gradient : {0, 1}) {
        SCOPED_TRACE(gradient ? "gradient bodies" : "plain bodies");
        chart.SetPriceStyleFlag(gradient);
        const qel::gui::CWindowImage image = Draw(8);
        const CRect plot(0, 0, chart.m_Width - chart.m_ScaleWidth, static_cast<int>(chart.m_Panels[0]->bottom));
        EXPECT_GT(image.CountPixels(plot, RGB(10, 120, 250)), 0);
        EXPECT_EQ(image.CountPixels(plot, chart.m_UpColor), 0);
        EXPECT_EQ(image.CountPixels(plot, chart.m_DownColor), 0);
        // One row only: the pixel below the body is not the line colour.
        const int x = static_cast<int>(chart.m_XTable[5]);
        int rows = 0;
        for (int y = 0; y < plot.bottom; ++y)
            rows += image.GetPixel(x + 1, y) == RGB(10, 120, 250) ? 1 : 0;
        EXPECT_EQ(rows, 1);
    }
}

TEST_F(PriceStyleTest, KagiTurnsUpAtOnceAfterAFirstCloseFarAbove)
{
    Feed({15, 10, 11, 12, 13, 12.5, 14});
    Draw(3, 1, 1);
    ASSERT_FALSE(chart.m_StyleDirections.empty());
    EXPECT_DOUBLE_EQ(chart.m_StyleDirections[0].value, 1); // an up line from the first record on
    EXPECT_DOUBLE_EQ(chart.m_StyleBottoms[0].value, 10);
    EXPECT_DOUBLE_EQ(chart.m_StyleTops[0].value, 15);
}

TEST_F(PriceStyleTest, DarvasBoxesStandOnTheStylesOwnColumns)
{
    // Volumes that differ, so EquiVolume's columns are not the plain spacing.
    std::vector<double> volumes;
    for (int i = 0; i < 60; ++i)
        volumes.push_back(300 + (i % 7) * 150);
    Feed(Walk(60), volumes);
    const COLORREF shadow = RGB(0x96, 0x96, 0x96), light = RGB(0xF0, 0xF0, 0xF0);
    const CRect plot(0, 0, chart.m_Width - chart.m_ScaleWidth, static_cast<int>(chart.m_Panels[0]->bottom));
    for (int style : {5, 8}) {
        chart.SetDarvasBoxes(false);
        const int without = Draw(style).CountPixels(plot, shadow);
        chart.SetDarvasBoxes(true);
        const qel::gui::CWindowImage image = Draw(style);
        EXPECT_GT(image.CountPixels(plot, shadow), without + 10) << style;
        // The boxes' left frames sit on x-table entries of the style.
        int framed = 0, onTable = 0;
        for (int x = plot.left; x < plot.right; ++x) {
            int run = 0;
            for (int y = plot.top; y < plot.bottom; ++y)
                run += image.GetPixel(x, y) == light ? 1 : 0;
            if (run < 3)
                continue;
            ++framed;
            for (double entry : chart.m_XTable)
                if (static_cast<int>(entry) == x) {
                    ++onTable;
                    break;
                }
        }
        EXPECT_GT(framed, 0) << style;
        EXPECT_EQ(onTable, framed) << style;
        image.SavePng(qel::Utf8ToWide(
            PngNextToTests(("chart-style-" + std::to_string(style) + "-darvas.png").c_str()).c_str()));
    }
}

TEST_F(PriceStyleTest, EveryStyleDrawsAndExtendsItsXTable)
{
    Feed(Walk(120));
    for (int style = 1; style <= 8; ++style) {
        const qel::gui::CWindowImage image = Draw(style);
        const CRect plot(0, 0, chart.m_Width - chart.m_ScaleWidth, static_cast<int>(chart.m_Panels[0]->bottom));
        EXPECT_GT(image.CountPixels(plot, chart.m_UpColor) + image.CountPixels(plot, chart.m_DownColor), 20)
            << "style " << style;
        if (style <= 4) {
            EXPECT_GT(chart.m_XTableCount, 0) << style;
        }
        image.SavePng(qel::Utf8ToWide(PngNextToTests(("chart-style-" + std::to_string(style) + ".png").c_str()).c_str()));
    }
}

// Without a price style the candles are drawn by the close series itself.
// A doji in the smooth mode with a down outline colour gets its axis-colour
// frame and, with candle boxes on, the axis pen's outline around it (here of
// width 2, so it reaches past the frame).
TEST_F(PriceStyleTest, SmoothDojiWithCandleBoxesIsOutlinedWithTheAxisPen)
{
    Feed(std::vector<double>(10, 15)); // open = previous close: every candle a doji
    chart.m_AntiAliasedLines = true;
    chart.EnableSmoothLines();
    chart.m_DownOutlineColor = RGB(200, 0, 200);
    chart.SetDrawCandleBoxes(true);
    chart.SetSeriesThickLine(L"SYM.close");
    const qel::gui::CWindowImage image = Draw(0);
    image.SavePng(qel::Utf8ToWide(PngNextToTests("chart-doji-boxes.png").c_str()));
    const CSeries& close = *chart.FindSeriesByName(L"SYM.close");
    const int x = static_cast<int>(chart.m_Panels[0]->RecordToX(5));
    const int y = static_cast<int>(close.ValueToY(15));
    const int b = std::max((chart.m_Width - chart.m_ScaleWidth - chart.m_RightMargin) / chart.GetVisibleSpan() / 4, 1);
    EXPECT_EQ(image.GetPixel(x - b, y), chart.m_AxisColor); // the frame
    // The outline widens the body's edges beyond the frame, above or below it.
    const int outside = image.CountPixels(CRect(x - b + 3, y - 2, x - 3, y), chart.m_AxisColor)
        + image.CountPixels(CRect(x - b + 3, y + 1, x - 3, y + 3), chart.m_AxisColor);
    EXPECT_GT(outside, 0);
}

// A spread's lows are below zero: its Darvas boxes break on lower lows as
// those of the same prices above zero do.
TEST_F(PriceStyleTest, DarvasBoxesOfNegativePricesBreakOnLowerLows)
{
    const COLORREF light = RGB(0xF0, 0xF0, 0xF0);
    // The row of each column's box top (its light upper frame), -1 where none.
    auto boxTops = [&](double offset) {
        // A rise, a box that holds, a lower low that ends it, a second box.
        std::vector<double> closes = {10, 12, 14, 13, 13, 13, 13, 13, 11, 11, 11, 11, 11, 11};
        for (double& v : closes)
            v += offset;
        chart.ClearAllValues();
        Feed(closes);
        chart.SetDarvasBoxes(true);
        const qel::gui::CWindowImage image = Draw(0);
        const CRect plot(0, 0, chart.m_Width - chart.m_ScaleWidth, static_cast<int>(chart.m_Panels[0]->bottom));
        std::vector<int> tops;
        for (int x = plot.left; x < plot.right; ++x) {
            int top = -1;
            for (int y = plot.top; y < plot.bottom && top < 0; ++y)
                top = image.GetPixel(x, y) == light ? y : -1;
            tops.push_back(top);
        }
        return tops;
    };
    const std::vector<int> above = boxTops(0);
    std::set<int> levels(above.begin(), above.end());
    levels.erase(-1);
    ASSERT_EQ(levels.size(), 2u); // two boxes
    EXPECT_EQ(boxTops(-100), above);
}

TEST(PriceStyleXTable, ExtensionAddsAsManyEntriesAsItHolds)
{
    std::vector<double> table = {10, 10, 20, 20, 30, 30};
    ExtendXTable(table);
    ASSERT_EQ(table.size(), 12u);
    EXPECT_DOUBLE_EQ(table[6], 40);
    EXPECT_GE(table.back(), table[6]);
    std::vector<double> flat = {5, 5, 5};
    ExtendXTable(flat);
    EXPECT_EQ(flat.size(), 3u); // no change: nothing to extrapolate
    EXPECT_EQ(MakePriceStyle(0), nullptr);
    EXPECT_EQ(MakePriceStyle(9), nullptr);
    EXPECT_EQ(MakePriceStyle(6)->variant, 6);
}

} // namespace
