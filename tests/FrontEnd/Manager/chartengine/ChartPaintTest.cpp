// The chart control painted through its back buffer: candles, bars, lines,
// volume and the date axis, read back as pixels and kept as PNG pictures
// beside the test program.
#include "ChartTestSupport.h"

namespace {

// Lets the tests feed the chart's own marker for a missing value.
inline double kNullValueOf() { return qel::chart::kNullValue; }

using qel::gui::CWindowImage;

int CountIn(const CWindowImage& image, const CRect& rect, COLORREF colour) { return image.CountPixels(rect, colour); }

// Covers the plot of one panel without the scale at the right, so scale labels never enter the
// pixel counts. Call it after a paint or layout, since it reads the panel's current top and
// bottom.
CRect PanelRect(const CPriceChartCtrl& chart, int i)
{
    return CRect(0, static_cast<int>(chart.m_Panels[i]->top), chart.m_Width - chart.m_ScaleWidth,
        static_cast<int>(chart.m_Panels[i]->bottom));
}

TEST_F(ChartTest, CandlesAboveVolumeBelow)
{
    AddPriceSeries(kSeriesCandle);
    // Sixty days from 20 November 2023 end on 18 January 2024, so exactly one new year falls in
    // the range; that is the single major tick expected below.
    FeedDaily(60, 2023, 11, 20);
    ASSERT_EQ(chart.AddPanel(), 0);
    chart.Update();
    const CWindowImage image = Paint();
    ASSERT_FALSE(image.IsNull());
    image.SavePng(qel::Utf8ToWide(PngNextToTests("chart-candles.png").c_str()));
    const CRect price = PanelRect(chart, 0);
    const CRect volume = PanelRect(chart, 1);
    EXPECT_GT(CountIn(image, price, chart.m_UpColor), 100);
    EXPECT_GT(CountIn(image, price, chart.m_DownColor), 100);
    EXPECT_GT(CountIn(image, volume, 0x0040FF40), 100); // the volume bars in their line colour
    // The up colour belongs to the candles; finding it here would mean that price drawing had
    // spilled into the volume panel.
    EXPECT_EQ(CountIn(image, volume, chart.m_UpColor), 0);
    // The new year is framed on the axis, and the axis has its labels.
    const CRect axis(0, chart.m_PanelsHeight + 1, chart.m_Width, chart.m_PanelsHeight + chart.m_AxisHeight);
    EXPECT_GT(CountIn(image, axis, RGB(92, 92, 92)), 20);
    EXPECT_GT(image.Part(axis).Width(), 0);
    // Three pixels are left out at the top and bottom, so the border lines there cannot pass for
    // labels.
    EXPECT_FALSE(image.Part(CRect(0, axis.top + 3, chart.m_Width, axis.bottom - 3)).IsOneColour()); // labels
    EXPECT_EQ(chart.m_MajorTicks.size(), 1u);
    EXPECT_FALSE(owner.painted.empty());
}

TEST_F(ChartTest, BarsAndTheirTicks)
{
    AddPriceSeries(kSeriesStock);
    FeedDaily(40);
    chart.AddPanel();
    chart.Update();
    const CWindowImage image = Paint();
    image.SavePng(qel::Utf8ToWide(PngNextToTests("chart-bars.png").c_str()));
    const CRect price = PanelRect(chart, 0);
    // FeedDaily sets the open 0.4 below the close, equal to it and 0.4 above it in turn, so rising
    // and falling bars both occur.
    EXPECT_GT(CountIn(image, price, chart.m_UpColor), 50);
    EXPECT_GT(CountIn(image, price, chart.m_DownColor), 50);
    EXPECT_GT(chart.m_BarWidth, 0);
}

TEST_F(ChartTest, ADojiIsOnePixelInTheAxisColourAndNullHighsAreSkipped)
{
    AddPriceSeries(kSeriesCandle);
    // Open and close are both 10, so the body has no height and must still show as a line one
    // pixel high.
    chart.AddOHLCRecord(L"SYM", 3, 4, 2024, 10, 11, 9, 10);              // doji
    // With a close of 10.5 over an open of 10 this would be a rising candle, so a count of the up
    // colour would reveal it if it were drawn.
    chart.AddOHLCRecord(L"SYM", 3, 5, 2024, 10, kNullValueOf(), 9, 10.5); // null high
    chart.AddOHLCRecord(L"SYM", 3, 6, 2024, 10, 12, 8, 11);
    for (int d = 4; d <= 6; ++d)
        chart.AddSeriesValue(L"SYM.volume", CPriceChartCtrl::ToJDate(2024, 3, d, 12, 30, 0), 100, false, true);
    chart.AddPanel();
    // A colour used nowhere else in the fixture, so that a match at the doji can only come from
    // the axis colour.
    chart.m_AxisColor = RGB(10, 120, 250);
    chart.Update();
    const CWindowImage image = Paint();
    const CPriceChartCtrl& c = chart;
    CChartPanel& p = *c.m_Panels[0];
    // RecordToX counts records from 1, so the doji is 1 and the null high is 2.
    const int xDoji = static_cast<int>(p.RecordToX(1));
    const int xNull = static_cast<int>(p.RecordToX(2));
    const int yDoji = static_cast<int>(chart.FindSeriesByName(L"SYM.close")->ValueToY(10));
    // Two pixels to the side avoids the vertical line from high to low at the record's centre; the
    // pixel below must differ, which proves the height of one.
    EXPECT_EQ(image.GetPixel(xDoji + 2, yDoji), RGB(10, 120, 250));
    EXPECT_NE(image.GetPixel(xDoji + 2, yDoji + 1), RGB(10, 120, 250));
    // Nothing of the candle with the null high is drawn; nor of the bar, nor a Darvas box.
    const CRect column(xNull - 3, static_cast<int>(p.top), xNull + 4, static_cast<int>(p.bottom));
    EXPECT_EQ(CountIn(image, column, chart.m_UpColor), 0);
    chart.SetSeriesType(L"SYM.close", kSeriesStock);
    chart.m_DarvasBoxes = 1;
    chart.Update();
    const CWindowImage bars = Paint();
    EXPECT_EQ(CountIn(bars, column, chart.m_UpColor), 0);
    EXPECT_EQ(CountIn(bars, column, chart.m_DownColor), 0);
    // The record after the gap must still be drawn, otherwise the empty column would prove
    // nothing.
    EXPECT_GT(CountIn(bars, CRect(static_cast<int>(p.RecordToX(3)) - 2, static_cast<int>(p.top),
                                   static_cast<int>(p.RecordToX(3)) + 30, static_cast<int>(p.bottom)),
                  chart.m_UpColor),
        5);
}

TEST_F(ChartTest, NoDataKeepsTheTicks)
{
    AddPriceSeries(kSeriesCandle);
    FeedDaily(60, 2023, 11, 20);
    chart.AddPanel();
    chart.m_ShowVertGrid = true;
    chart.Update();
    Paint();
    // Copies are taken before the values are cleared, because the members themselves are compared
    // again after the second paint.
    const std::vector<int> ticks = chart.m_CalendarTicks;
    const std::set<int> majors = chart.m_MajorTicks;
    // Guards the comparison below, which would pass trivially if there had been no ticks at all.
    ASSERT_GT(ticks.size(), 2u);
    for (const wchar_t* s : {L"SYM.open", L"SYM.high", L"SYM.low", L"SYM.close", L"SYM.volume"})
        chart.ClearSeriesValues(s);
    chart.Update();
    Paint();
    EXPECT_EQ(chart.m_CalendarTicks, ticks);
    EXPECT_EQ(chart.m_MajorTicks, majors);
}

TEST_F(ChartTest, ANullBreaksALine)
{
    ASSERT_EQ(chart.AddPanel(), 0);
    chart.AddSeriesToPanel(L"line", kSeriesLine, 0, false, 0);
    for (int i = 0; i < 9; ++i)
        chart.AppendValue(L"line", 2460000.5 + i, i == 4 ? kNullValueOf() : 10 + i);
    chart.Update();
    const CWindowImage image = Paint();
    image.SavePng(qel::Utf8ToWide(PngNextToTests("chart-line.png").c_str()));
    CChartPanel& p = *chart.m_Panels[0];
    // The names count from 0 like the loop, but RecordToX counts from 1: the null at i 4 is record
    // 5, and its neighbours are records 4 and 6.
    const int x3 = static_cast<int>(p.RecordToX(4));
    const int x5 = static_cast<int>(p.RecordToX(6));
    const int x4 = static_cast<int>(p.RecordToX(5));
    // Both strips stop short of the neighbouring records, so the width of the line's ends there is
    // not mistaken for a line across the gap.
    const CRect gapLeft(x3 + 2, static_cast<int>(p.top), x4 - 1, static_cast<int>(p.bottom));
    const CRect gapRight(x4 + 1, static_cast<int>(p.top), x5 - 2, static_cast<int>(p.bottom));
    EXPECT_EQ(CountIn(image, gapLeft, 0x0040FF40), 0);
    EXPECT_EQ(CountIn(image, gapRight, 0x0040FF40), 0);
    // Checks that the line is drawn at all; with nothing painted, the two empty strips would pass
    // as well.
    const CRect before(0, static_cast<int>(p.top), x3, static_cast<int>(p.bottom));
    EXPECT_GT(CountIn(image, before, 0x0040FF40), 20);
}

TEST_F(ChartTest, FiveMinuteBarsShowTimesAndFrameTheDay)
{
    AddPriceSeries(kSeriesCandle);
    chart.SetRealTimeXLabels(1);
    chart.m_MarketHoursBackground = true;
    chart.m_BackGradientTop = RGB(30, 30, 60);
    chart.m_BackGradientBottom = RGB(10, 10, 20);
    int i = 0;
    for (int day = 4; day <= 5; ++day) {
        // Both ends are included, so 8:00 to 17:00 gives 109 bars a day and 218 in all. The index
        // runs on across the days, which keeps the sine wave unbroken overnight.
        for (int m = 8 * 60; m <= 17 * 60; m += 5, ++i) {
            const double jd = CPriceChartCtrl::ToJDate(2024, 3, day, m / 60, m % 60, 0);
            const double close = 50 + 2 * std::sin(i / 9.0);
            chart.AppendValue(L"SYM.open", jd, close - 0.1);
            chart.AppendValue(L"SYM.high", jd, close + 0.3);
            chart.AppendValue(L"SYM.low", jd, close - 0.3);
            chart.AppendValue(L"SYM.close", jd, close);
            chart.AppendValue(L"SYM.volume", jd, 500 + (i % 11) * 90);
        }
    }
    chart.AddPanel();
    chart.m_ShowVertGrid = true;
    chart.Update();
    const CWindowImage image = Paint();
    image.SavePng(qel::Utf8ToWide(PngNextToTests("chart-5min.png").c_str()));
    // Two days have one change of day between them; the first day gets no major tick.
    EXPECT_EQ(chart.m_MajorTicks.size(), 1u);
    // The grid draws no line at x 0 (tick entry 0 is none).
    const CRect leftEdge(0, 30, 1, chart.m_PanelsHeight - 30);
    EXPECT_EQ(CountIn(image, leftEdge, RGB(80, 80, 80)), 0);
}

TEST_F(ChartTest, ABufferThatCannotBeMadeDrawsNothingAndTheNextPaintRetries)
{
    AddPriceSeries(kSeriesCandle);
    FeedDaily(20);
    chart.AddPanel();
    chart.Update();
    // A window of size zero is what makes the back buffer fail. The buffer is then marked stale by
    // hand so that the next paint has to build a new one.
    chart.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
    chart.m_BackBufferStale = true;
    {
        // PaintChart is called directly, as an empty window has no area to be painted by the
        // system. The inner scope releases the DC before the window is resized.
        CClientDC dc(&chart);
        chart.PaintChart(&dc);
    }
    // The flag must survive the failure, since it is what makes the later paint try again.
    EXPECT_TRUE(chart.m_BackBufferStale);
    EXPECT_EQ(chart.GetMemDC(), nullptr);
    chart.SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
    const CWindowImage image = Paint();
    EXPECT_FALSE(chart.m_BackBufferStale);
    EXPECT_GT(CountIn(image, PanelRect(chart, 0), chart.m_UpColor), 20);
}

TEST_F(ChartTest, BadValuesAndDatesDrawWithoutACrash)
{
    AddPriceSeries(kSeriesCandle);
    const double bad[] = {std::nan(""), INFINITY, -INFINITY, 1e308, -1e308, 0};
    for (int i = 0; i < 6; ++i) {
        // Even entries share the date 0 while odd ones get valid dates, so bad values meet both
        // repeated zero dates and ordinary ones.
        const double jd = i % 2 == 0 ? 0 : 2460000.5 + i;
        for (const wchar_t* s : {L"SYM.open", L"SYM.high", L"SYM.low", L"SYM.close", L"SYM.volume"})
            chart.AppendValue(s, jd, bad[i]);
    }
    chart.AddPanel();
    chart.Update();
    const CWindowImage image = Paint();
    EXPECT_FALSE(image.IsNull());
    // Time labels take the same bad dates through the other way of labelling the axis.
    chart.SetRealTimeXLabels(1);
    chart.Update();
    EXPECT_FALSE(Paint().IsNull());
}

TEST_F(ChartTest, ThePaintIsTheBackBuffer)
{
    AddPriceSeries(kSeriesCandle);
    FeedDaily(30);
    chart.AddPanel();
    chart.Update();
    const CWindowImage first = Paint();
    // Nothing changed between the two paints, so they must match pixel for pixel.
    const CWindowImage second = Paint();
    EXPECT_EQ(first.CountDifferences(second), 0);
    // A paint asked for inside a paint pass is a no-op.
    chart.m_Painting = true;
    chart.Redraw();
    chart.ScrollBack(5);
    EXPECT_EQ(chart.m_FirstVisible, 0);
    chart.m_Painting = false;
}

} // namespace

namespace {

// The smooth mode has no setter of its own: the owner's anti-alias member
// and the smooth flag together turn it on.
TEST_F(ChartTest, TheSmoothModeDrawsThroughPaths)
{
    AddPriceSeries(kSeriesCandle);
    FeedDaily(40);
    chart.AddPanel();
    // Both flags are needed; either one alone leaves the smooth mode off.
    chart.m_AntiAliasedLines = true;
    chart.m_SmoothLines = true;
    chart.Update();
    const CWindowImage image = Paint();
    image.SavePng(qel::Utf8ToWide(PngNextToTests("chart-smooth.png").c_str()));
    const CRect price = PanelRect(chart, 0);
    // Candles and volume must still show their own colours in quantity when drawn through paths.
    EXPECT_GT(CountIn(image, price, chart.m_UpColor), 50);
    EXPECT_GT(CountIn(image, price, chart.m_DownColor), 50);
    EXPECT_GT(CountIn(image, PanelRect(chart, 1), 0x0040FF40), 100);
}

} // namespace
