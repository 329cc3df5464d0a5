// Drawing outside the panels: the cross-hairs, the scale and last-price
// boxes, the image export and the smooth line.
#include "ChartTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Shortens numbers to thousands with a "k" and counts the calls, so that a test can tell a text
// the owner made from one the chart formatted itself.
class CAbbreviatingOwner : public CRecordingOwner {
public:
    CString FormatAbbrevNumber(double value) override
    {
        CString t;
        // 3250 / 1000 is 3.25, which gives "3.25k".
        t.Format(L"%.2fk", value / 1000);
        ++abbreviated;
        return t;
    }
    int abbreviated = 0;
};

// Puts 40 daily bars in panel 0 with the abbreviating owner in place, shows them all and paints
// once. The tests can then read window pixels, the memory DC and the scale's coordinates without a
// paint of their own.
class ChartDrawingTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        chart.m_pOwnerView = &abbrev;
        AddPriceSeries();
        // The price series belong to panel 0, so the first panel must get that index.
        ASSERT_EQ(chart.AddPanel(), 0);
        FeedDaily(40);
        chart.ShowAllRecords();
        Paint();
    }
    // Samples every third pixel of one row of the window itself, not of the memory DC. Two samples
    // of a row differ as soon as a horizontal line lies on it; a vertical line one pixel wide can
    // fall between the samples.
    std::vector<COLORREF> WindowRow(int y)
    {
        CClientDC dc(&chart);
        std::vector<COLORREF> row;
        for (int x = 0; x < chart.m_Width; x += 3)
            row.push_back(dc.GetPixel(x, y));
        return row;
    }
    CAbbreviatingOwner abbrev;
};

// Row 100 is the row of the horizontal line. It must change on the first call and be the same
// again, pixel for pixel, after the second.
TEST_F(ChartDrawingTest, CrossHairsDrawnTwiceLeaveTheWindowAsItWas)
{
    chart.m_CrossHairs = 1;
    const std::vector<COLORREF> before = WindowRow(100);
    chart.DrawCrossHairs(CPoint(200, 100), false);
    EXPECT_NE(WindowRow(100), before);
    // Element 0 keeps the y of the horizontal line on screen, and -1 when there is none.
    EXPECT_EQ(chart.m_CrossHairLines[0], 100);
    // The point passed here differs from the first one on purpose: row 100 can only be restored if
    // the erasing goes by the stored lines and not by the new point.
    chart.DrawCrossHairs(CPoint(250, 120), true); // erases the stored ones
    EXPECT_EQ(WindowRow(100), before);
    EXPECT_EQ(chart.m_CrossHairLines[0], -1);
}

// The paint takes the mouse position from the system cursor, so the test moves the real cursor,
// first into the window and later out of it.
TEST_F(ChartDrawingTest, CrossHairsAlwaysOnComeBackAfterEachPaint)
{
    chart.m_CrossHairs = 1;
    CPoint screen(200, 100);
    // SetCursorPos takes screen coordinates, while the expected row 100 is a client one.
    chart.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    // Taken before the lines are switched on; both later comparisons are made against this row.
    const std::vector<COLORREF> bare = WindowRow(100);
    chart.SetCrossHairsAlways(1);
    chart.Invalidate(FALSE);
    // Paints at once instead of waiting for the message loop, so the checks below see the finished
    // paint.
    chart.UpdateWindow();
    EXPECT_EQ(chart.m_CrossHairLines[0], 100);
    EXPECT_NE(WindowRow(100), bare);
    // Off, a paint leaves none; nor with the mouse outside the window.
    chart.SetCrossHairsAlways(0);
    chart.Invalidate(FALSE);
    chart.UpdateWindow();
    EXPECT_EQ(chart.m_CrossHairLines[0], -1);
    EXPECT_EQ(WindowRow(100), bare);
    chart.SetCrossHairsAlways(1);
    // 40 pixels to the right of the client area, still at height 100: only x puts the mouse
    // outside.
    CPoint outside(chart.m_Width + 40, 100);
    chart.ClientToScreen(&outside);
    ::SetCursorPos(outside.x, outside.y);
    chart.Invalidate(FALSE);
    chart.UpdateWindow();
    EXPECT_EQ(chart.m_CrossHairLines[0], -1);
}

// 25.5 is formatted by the chart with two decimals and the owner is not asked; 3250 goes to the
// owner exactly once. The counter shows which way a text took.
TEST_F(ChartDrawingTest, ThePriceBoxAbbreviatesAbove3000)
{
    EXPECT_EQ(chart.CrossHairPriceText(25.5), CString(L"25.50"));
    EXPECT_EQ(abbrev.abbreviated, 0);
    EXPECT_EQ(chart.CrossHairPriceText(3250), CString(L"3.25k"));
    EXPECT_EQ(abbrev.abbreviated, 1);
}

TEST_F(ChartDrawingTest, TheLastTickBoxStaysInItsPanelAndPointsIntoThePlot)
{
    CChartPanel* price = chart.m_Panels[0];
    // Ten times the top of the scale has no place in the panel, so the box is refused instead of
    // being drawn over a neighbour.
    EXPECT_FALSE(chart.DrawLastTickBox(L"SYM.close", price->maxValue * 10, 1));
    EXPECT_FALSE(chart.DrawLastTickBox(L"nothing", 20, 1));
    // The middle of the scale lies inside the panel whatever prices were fed.
    const double mid = (price->maxValue + price->minValue) / 2;
    ASSERT_TRUE(chart.DrawLastTickBox(L"SYM.close", mid, -1));
    EXPECT_LT(chart.m_LastTickArrowTip.x, chart.m_Width - chart.m_ScaleWidth + 2); // right scale: points left
    chart.SetScaleAlignment(1);
    // The scale changes sides only with a new layout, so the chart is updated and painted before
    // the box is drawn again.
    chart.Update();
    Paint();
    ASSERT_TRUE(chart.DrawLastTickBox(L"SYM.close", mid, 0));
    EXPECT_GT(chart.m_LastTickArrowTip.x, chart.m_ScaleWidth); // left scale: points right
}

// The chart window draws the last-price box whenever the price panel has
// been painted; the value boxes of the lines come later in the same paint
// and must not hide it.
class CLastTickOwner : public CRecordingOwner {
public:
    // Keeps a reference to the chart, which must outlive this owner.
    explicit CLastTickOwner(CPriceChartCtrl& c) : chart(c) {}
    // Draws from inside the paint, right after panel 0 is done and before the later drawing that
    // could cover the box.
    void OnChartPanelPainted(int panelIndex) override
    {
        CRecordingOwner::OnChartPanelPainted(panelIndex);
        if (panelIndex == 0)
            chart.DrawLastTickBox(L"SYM.close", price, 1);
    }
    CPriceChartCtrl& chart;
    // Set by the test before it paints; read at each paint of panel 0.
    double price = 0;
};

// A line with the same values as the closes gets its value box at the very height of the
// last-price box. The two overlap fully, and the pixel colour tells which one was drawn last.
TEST_F(ChartDrawingTest, TheLastTickBoxStaysOverTheValueBoxesOfTheLines)
{
    CLastTickOwner owner(chart);
    chart.m_pOwnerView = &owner;
    chart.AddSeriesToPanel(L"avg", kSeriesLine, 0, false, 0x00DC00);
    for (int i = 1; i <= 40; ++i)
        chart.AppendValue(L"avg", chart.GetJDate(L"SYM.close", i, false), chart.GetValue(L"SYM.close", i));
    // Blue, to differ from the up colour of the last-price box.
    chart.FindSeriesByName(L"avg")->lineColor = RGB(0, 0, 255);
    owner.price = chart.GetValue(L"SYM.close", 40);
    chart.SetShowIndicatorValue(true);
    chart.Update();
    const qel::gui::CWindowImage image = Paint();
    image.SavePng(qel::Utf8ToWide(PngNextToTests("chart-last-tick-over-values.png").c_str()));
    const int h = chart.m_ScaleTextHeight;
    const int y = static_cast<int>(chart.m_Panels[0]->ValueToY(owner.price));
    // A patch 3 pixels wide and 2 high in the upper left corner of the box, half a text height
    // above the price.
    const CRect corner(chart.m_Width - chart.m_ScaleWidth + 3, y - h / 2, chart.m_Width - chart.m_ScaleWidth + 6,
        y - h / 2 + 2);
    // All 6 pixels must have the up colour; a single blue one would mean that the line's box came
    // on top.
    EXPECT_EQ(image.CountPixels(corner, chart.m_UpColor), corner.Width() * corner.Height());
}

TEST_F(ChartDrawingTest, AnRsiGetsThreeScaleBoxes)
{
    ASSERT_EQ(chart.AddPanel(), 1);
    chart.AddSeriesToPanel(L"rsi", kSeriesLine, 1, false, 0x00FFFF);
    CSeries* rsi = chart.FindSeriesByName(L"rsi");
    // The values run from 40 to 59, so the level 70 checked below is a zone of the indicator and
    // not a value of the line.
    for (int i = 0; i < 40; ++i)
        chart.AppendValue(L"rsi", chart.GetJDate(L"SYM.close", i, true), 40 + i % 20);
    // Turns the plain line into an RSI for the scale's drawing, without the indicator's
    // calculation replacing the values above.
    rsi->indicatorType = 54;
    chart.Update();
    Paint();
    CDC* mem = chart.GetMemDC();
    // Cleared so that the count covers just the direct call below and not the paint before it.
    chart.m_ScaleBoxesDrawn = 0;
    CRect client;
    chart.GetClientRect(&client);
    chart.PaintScaleValues(mem, client);
    EXPECT_EQ(chart.m_ScaleBoxesDrawn, 1); // the rsi; the hidden open, high and low lines get none
    const int y70 = static_cast<int>(rsi->ValueToY(70));
    EXPECT_EQ(mem->GetPixel(chart.m_Width - chart.m_ScaleWidth + 4, y70), BlendToGray(rsi->lineColor, 0.75));
}

// The value boxes follow what the chart shows: the high of a line chart,
// hidden, has none on the painted scale until it is shown.
TEST_F(ChartDrawingTest, AHiddenLineHasNoValueBox)
{
    chart.SetShowIndicatorValue(true);
    chart.Update();
    const CSeries* high = chart.FindSeriesByName(L"SYM.high");
    ASSERT_NE(high, nullptr);
    ASSERT_FALSE(high->visible);
    const double last = chart.GetValue(L"SYM.high", chart.RecordCount());
    // Paints, keeps a picture and tests one pixel of the scale at the height of the last high. The
    // height is worked out after the paint, since showing the line can change the panel's scale.
    const auto boxAtHigh = [&](const char* png) {
        const qel::gui::CWindowImage image = Paint();
        image.SavePng(qel::Utf8ToWide(PngNextToTests(png).c_str()));
        const int y = static_cast<int>(high->ValueToY(last));
        return image.GetPixel(chart.m_Width - chart.m_ScaleWidth + 4, y) == high->lineColor;
    };
    EXPECT_FALSE(boxAtHigh("chart-hidden-line-no-box.png"));
    chart.SetSeriesVisible(L"SYM.high", true);
    chart.Update();
    EXPECT_TRUE(boxAtHigh("chart-shown-line-box.png"));
}

// With the indicator values shown, a stochastic oscillator's scale carries
// boxes at its overbought and oversold zones, as it is painted.
TEST_F(ChartDrawingTest, AStochasticShowsItsZoneBoxesOnTheScale)
{
    const int panel = chart.AddPanel();
    ASSERT_GT(panel, 0);
    ASSERT_EQ(chart.AddIndicator(56, L"Stoch", panel, false), 1);
    chart.SetIndicatorParamText(L"Stoch", 1, L"SYM");
    // %K periods, slowing, %D periods, simple average, the two zones.
    const int16_t ints[] = {9, 3, 9, 0, 40, 20};
    // Parameters are numbered from 1 and the first is the symbol, so number i takes ints[i - 2]:
    // number 6 gets ints[4], which is 40, and number 7 gets 20.
    for (int i = 2; i <= 7; ++i)
        chart.SetIndicatorParamInt(L"Stoch", i, ints[i - 2]);
    chart.SetShowIndicatorValue(true);
    chart.Update();
    const qel::gui::CWindowImage image = Paint();
    image.SavePng(qel::Utf8ToWide(PngNextToTests("chart-stochastic-zones.png").c_str()));
    const CSeries* stoch = chart.FindSeriesByName(L"Stoch");
    ASSERT_NE(stoch, nullptr);
    ASSERT_GT(stoch->GetCount(), 2);
    const COLORREF zone = BlendToGray(stoch->lineColor, 0.75);
    const int x = chart.m_Width - chart.m_ScaleWidth + 4;
    // The zone boxes have the line's colour blended towards gray, which sets them apart from the
    // box of the line's own value.
    for (double level : {40.0, 20.0})
        EXPECT_EQ(image.GetPixel(x, static_cast<int>(stoch->ValueToY(level))), zone) << level;
}

// Reads the file back byte by byte and compares its header, its size and three pixels with the
// chart's memory DC.
TEST_F(ChartDrawingTest, SaveImageWritesABitmapFileOfRegularFilesOnly)
{
    const std::string path = PngNextToTests("chart-export.bmp");
    ::unlink(path.c_str());
    ASSERT_EQ(chart.SaveImage(qel::Utf8ToWide(path.c_str())), 0);
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<unsigned char> bytes;
    // c is an int so that a byte of 255 is not taken for EOF.
    for (int c; (c = std::fgetc(f)) != EOF;)
        bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
    // 54 bytes are the 14-byte file header and the 40-byte info header; byte 10 holds the offset
    // of the pixels and byte 28 the bits per pixel.
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(bytes[10], 54);
    EXPECT_EQ(bytes[28], 24);
    // Little-endian, low byte first. Two of the four bytes are enough for sizes up to 65535.
    const int w = bytes[18] | bytes[19] << 8, h = bytes[22] | bytes[23] << 8;
    EXPECT_EQ(w, chart.m_Width);
    // Rows are padded to a multiple of 4 bytes: a width of 10 needs 30 bytes and takes (240 + 31)
    // / 32 * 4 = 32.
    const int stride = ((24 * w + 31) / 32) * 4;
    EXPECT_EQ(bytes.size(), 54u + static_cast<size_t>(stride) * h);
    // Rows bottom-up, blue first: the file holds the chart's pixels.
    CDC* mem = chart.GetMemDC();
    for (const CPoint p : {CPoint(10, 10), CPoint(300, 150), CPoint(w - 5, h - 5)}) {
        const size_t at = 54 + static_cast<size_t>(h - 1 - p.y) * stride + p.x * 3;
        EXPECT_EQ(RGB(bytes[at + 2], bytes[at + 1], bytes[at]), mem->GetPixel(p.x, p.y)) << p.x << "," << p.y;
    }
    EXPECT_EQ(chart.SaveImage(L""), 5);
    EXPECT_EQ(chart.SaveImage(L"/dev/null"), 4); // no disk file
    struct stat st {};
    // The device must still be there as a character device: the refused save has neither removed
    // nor replaced it.
    EXPECT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// A file of the old temporary name, left by a save that never finished,
// neither stops a save to that name nor is touched by it; the save leaves
// no temporary file of its own behind.
TEST_F(ChartDrawingTest, ALeftoverTemporaryFileDoesNotStopASave)
{
    namespace fs = std::filesystem;
    // The process number keeps test runs at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("chart-save-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path target = folder / "chart.bmp";
    // The stream is a temporary and closes at the end of the statement, so the 9 bytes are on disk
    // before the first save.
    std::ofstream(folder / "chart.bmp.tmp") << "left over";
    // The first save makes the target, the second one has to replace it.
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save);
        ASSERT_EQ(chart.SaveImage(qel::Utf8ToWide(target.string().c_str())), 0);
        EXPECT_GT(fs::file_size(target), 54u);
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"chart.bmp", "chart.bmp.tmp"}));
    EXPECT_EQ(fs::file_size(folder / "chart.bmp.tmp"), 9u);
    fs::remove_all(folder);
}

TEST_F(ChartDrawingTest, SmoothLinesSkipNegativeCoordinates)
{
    CDC* mem = chart.GetMemDC();
    mem->FillSolidRect(0, 0, 60, 60, RGB(0, 0, 0));
    // One negative coordinate drops the whole line, so even its end point, well inside the patch,
    // stays black.
    DrawSmoothLine(mem, -1, 5, 40, 30, RGB(255, 255, 255));
    EXPECT_EQ(mem->GetPixel(40, 30), RGB(0, 0, 0));
    DrawSmoothLine(mem, 5, 5, 40, 30, RGB(255, 255, 255));
    EXPECT_EQ(mem->GetPixel(5, 5), RGB(255, 255, 255));
    EXPECT_EQ(mem->GetPixel(40, 30), RGB(255, 255, 255));
    int lit = 0;
    for (int x = 6; x < 40; ++x)
        for (int y = 5; y <= 31; ++y)
            lit += mem->GetPixel(x, y) != RGB(0, 0, 0) ? 1 : 0;
    // Columns 6 to 39 are 34 columns. More than 34 lit pixels means that some columns have more
    // than one, as a smoothed line has.
    EXPECT_GT(lit, 34);
}

} // namespace
