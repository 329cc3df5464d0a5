// Line and volume series as they are painted: direction colours, a lone
// record, bars from the zero line, bar widths and outlines, volume coloured
// by the price, and the marks and clicks of a selected line.
#include "ChartTestSupport.h"

#include "FrontEnd/Manager/chartengine/files/ChartXml.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using qel::gui::CWindowImage;

constexpr COLORREF kLineColour = 0x0040FF40;
constexpr double kFirstDay = 2460000.5;

class SeriesPaintTest : public ChartTest {
protected:
    // One panel with a series of the values, one record a day.
    CSeries& AddSeries(const wchar_t* name, int type, const std::vector<double>& values)
    {
        if (chart.m_Panels.empty() || !chart.m_Panels[0]->inUse) {
            EXPECT_EQ(chart.AddPanel(), 0);
        }
        chart.AddSeriesToPanel(name, type, 0, false, kLineColour);
        for (size_t i = 0; i < values.size(); ++i)
            chart.AppendValue(name, kFirstDay + static_cast<double>(i), values[i]);
        return *chart.FindSeriesByName(name);
    }
    CRect PlotOf(int i) const
    {
        const CChartPanel& p = *chart.m_Panels[i];
        return CRect(0, static_cast<int>(p.top) + 1, chart.m_Width - chart.m_ScaleWidth, static_cast<int>(p.bottom) - 1);
    }
    int X(int position) const { return static_cast<int>(chart.m_Panels[0]->RecordToX(position)); }
    int Y(const CSeries& s, double v) const { return static_cast<int>(s.ValueToY(v)); }
    void Send(UINT message, int x, int y, WPARAM w = 0) { ::SendMessage(chart.m_hWnd, message, w, MAKELPARAM(x, y)); }
};

// Segments take the up, down or line colour by direction only when the
// control's up/down option is on or the series has an up colour of its own.
TEST_F(SeriesPaintTest, LineSegmentsAreColouredByDirectionOnlyWhenAsked)
{
    const COLORREF ownUp = RGB(0, 0, 255);
    struct Case {
        const char* what;
        int lineUpDown;
        COLORREF upColor;
        COLORREF expectedUp; // 0: no rising colour at all
        bool expectDown;
    } const cases[] = {
        {"plain", 0, static_cast<COLORREF>(-1), 0, false},
        {"own up colour alone", 0, ownUp, ownUp, true},
        {"up/down option", 1, static_cast<COLORREF>(-1), RGB(0, 200, 0), true},
    };
    CSeries& line = AddSeries(L"line", kSeriesLine, {10, 14, 11, 15, 15, 12, 16, 13});
    for (const Case& c : cases) {
        chart.SetLineUpDown(c.lineUpDown);
        chart.SetSeriesUpDownColors(L"line", c.upColor, static_cast<COLORREF>(-1));
        chart.Update();
        const CWindowImage image = Paint();
        ASSERT_FALSE(image.IsNull());
        const CRect plot = PlotOf(0);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(image.CountPixels(plot, ownUp) > 0, c.expectedUp == ownUp);
        EXPECT_EQ(image.CountPixels(plot, chart.m_UpColor) > 0, c.expectedUp == chart.m_UpColor);
        EXPECT_EQ(image.CountPixels(plot, chart.m_DownColor) > 0, c.expectDown);
        // The flat segment between the two 15s keeps the line colour.
        const int flatY = Y(line, 15);
        const int midX = (X(4) + X(5)) / 2;
        EXPECT_EQ(image.GetPixel(midX, flatY), kLineColour);
        if (c.expectedUp != 0) {
            // Rising 10 -> 14 and falling 14 -> 11, halfway along each.
            EXPECT_EQ(image.GetPixel((X(1) + X(2)) / 2, Y(line, 12)), c.expectedUp);
            EXPECT_EQ(image.GetPixel((X(2) + X(3)) / 2, Y(line, 12.5)), chart.m_DownColor);
        }
    }
}

// One record: drawn half the plot to the right of the first position, with a
// level line coming in from the left of the plot; nothing right of it.
TEST_F(SeriesPaintTest, ALoneRecordSitsMidPlotWithALineFromTheLeft)
{
    CSeries& line = AddSeries(L"line", kSeriesLine, {10});
    chart.Update();
    const CWindowImage image = Paint();
    image.SavePng(qel::Utf8ToWide(PngNextToTests("chart-lone-record.png").c_str()));
    const int plotWidth = chart.m_Width - chart.m_ScaleWidth - chart.m_RightMargin;
    const int x = X(1) + plotWidth / 2;
    const int y = Y(line, 10);
    const CRect row(0, y, chart.m_Width - chart.m_ScaleWidth, y + 1);
    EXPECT_EQ(image.GetPixel(x - 1, y), kLineColour);
    EXPECT_EQ(image.GetPixel(X(1) + 5, y), kLineColour);
    EXPECT_EQ(image.CountPixels(CRect(x + 2, y, row.right, y + 1), kLineColour), 0);
    EXPECT_GE(image.CountPixels(row, kLineColour), plotWidth / 2 - 2);
    EXPECT_EQ(image.CountPixels(PlotOf(0), kLineColour), image.CountPixels(row, kLineColour));
}

// With the scale on the left the lone record moves right by the scale's
// width and 5 more, so it keeps the same place in the plot.
TEST_F(SeriesPaintTest, ALoneRecordBesideALeftScaleMovesPastTheScale)
{
    CSeries& line = AddSeries(L"line", kSeriesLine, {10});
    chart.SetScaleAlignment(1);
    chart.Update();
    const CWindowImage image = Paint();
    image.SavePng(qel::Utf8ToWide(PngNextToTests("chart-lone-record-left.png").c_str()));
    const int plotWidth = chart.m_Width - chart.m_ScaleWidth - chart.m_RightMargin;
    const int x = X(1) + plotWidth / 2 + chart.m_ScaleWidth + 5;
    const int y = Y(line, 10);
    EXPECT_EQ(image.GetPixel(x, y), kLineColour);
    EXPECT_EQ(image.CountPixels(CRect(x + 2, y - 1, chart.m_Width, y + 2), kLineColour), 0);
    EXPECT_EQ(image.CountPixels(CRect(0, y - 1, chart.m_ScaleWidth, y + 2), kLineColour), 0) << "nothing on the scale";
}

// Volume bars stand on the bottom of the scale; when one value is negative
// every bar stands on the zero line instead, and a negative one hangs below.
TEST_F(SeriesPaintTest, VolumeBarsStandOnTheZeroLineWhenAValueIsNegative)
{
    struct Case {
        const char* what;
        std::vector<double> values;
    } const cases[] = {
        {"all positive", {5, 3, 4, 6}},
        {"one negative", {5, -3, 4, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!chart.m_Panels.empty())
            chart.ResetChart();
        CSeries& vol = AddSeries(L"V.volume", kSeriesVolume, c.values);
        // A scale of its own, so that the bottom of the scale and the zero
        // line differ in both cases.
        chart.SetSeriesShareScale(L"V.volume", false);
        chart.Update();
        ASSERT_NE(Y(vol, 0), Y(vol, vol.scaleMin));
        const CWindowImage image = Paint();
        const bool negative = c.values[1] < 0;
        const int zeroY = Y(vol, 0);
        const int baseY = negative ? zeroY : Y(vol, vol.scaleMin);
        const int x1 = X(1);
        // The first bar (5) runs from its value to its base, and no further.
        for (int y = Y(vol, 5) + 1; y < std::min(baseY, static_cast<int>(chart.m_Panels[0]->bottom) - 1); ++y)
            ASSERT_EQ(image.GetPixel(x1, y), kLineColour) << y;
        if (negative) {
            EXPECT_NE(image.GetPixel(x1, zeroY + 3), kLineColour);
            // The negative bar hangs from the zero line down to -3.
            EXPECT_EQ(image.GetPixel(X(2), (zeroY + Y(vol, -3)) / 2), kLineColour);
            EXPECT_NE(image.GetPixel(X(2), zeroY - 3), kLineColour);
        }
    }
}

// Ten visible bars over a plot of 600 are 29 pixels wide; the candle box
// option outlines each bar in the axis colour.
TEST_F(SeriesPaintTest, VolumeBarsHaveTheirWidthAndOptionalOutline)
{
    CSeries& vol = AddSeries(L"V.volume", kSeriesVolume, {5, 6, 7, 8, 9, 8, 7, 6, 5, 6});
    ASSERT_GE(chart.m_Width - chart.m_ScaleWidth - chart.m_RightMargin, 400); // e is clamped to 40
    chart.Update();
    CWindowImage image = Paint();
    const int y = Y(vol, 4.5);
    const int x = X(5);
    EXPECT_EQ(image.CountPixels(CRect(x - 20, y, x + 21, y + 1), kLineColour), 29);
    const CRect plot = PlotOf(0);
    const int axisBefore = image.CountPixels(plot, chart.m_AxisColor);
    chart.SetDrawCandleBoxes(true);
    chart.Update();
    image = Paint();
    image.SavePng(qel::Utf8ToWide(PngNextToTests("chart-volume-boxes.png").c_str()));
    // Each outline has two sides the height of its bar.
    EXPECT_GT(image.CountPixels(plot, chart.m_AxisColor) - axisBefore, 10 * 2 * (Y(vol, vol.scaleMin) - Y(vol, 5)) / 2);
    EXPECT_EQ(image.GetPixel(x, Y(vol, 9)), chart.m_AxisColor); // the top of the box of 9
}

// With the volume style on, each volume bar takes the colour of its close:
// the up colour for a higher close, the down colour for a lower one, and the
// line colour for an unchanged close (the price panel's first series is a line).
TEST_F(SeriesPaintTest, VolumeBarsTakeTheDirectionOfTheClose)
{
    AddPriceSeries(kSeriesCandle);
    FeedDaily(30);
    ASSERT_EQ(chart.AddPanel(), 0); // the volume moves to a panel of its own
    chart.EnableVolumeBarStyle();
    chart.Update();
    const CWindowImage image = Paint();
    image.SavePng(qel::Utf8ToWide(PngNextToTests("chart-volume-by-price.png").c_str()));
    const int volumePanel = chart.PanelOfSeries(L"SYM.volume");
    ASSERT_GT(volumePanel, 0);
    const CSeries& close = *chart.FindSeriesByName(L"SYM.close");
    const CChartPanel& panel = *chart.m_Panels[volumePanel];
    const int y = static_cast<int>(panel.bottom) - 4;
    int ups = 0, downs = 0;
    for (int i = std::max(1, chart.m_FirstVisible); i < chart.m_LastVisible; ++i) {
        const double now = close.GetValueAt(i), before = close.GetValueAt(i - 1);
        const COLORREF expected = now > before ? chart.m_UpColor : now < before ? chart.m_DownColor : kLineColour;
        const int x = static_cast<int>(panel.RecordToX(i - chart.m_FirstVisible + 1));
        EXPECT_EQ(image.GetPixel(x, y), expected) << "bar " << i;
        ups += expected == chart.m_UpColor, downs += expected == chart.m_DownColor;
    }
    EXPECT_GT(ups, 3);
    EXPECT_GT(downs, 3);
}

// A price series kept on a scale of its own (as a chart file may keep it)
// shares its panel with the volume, whose range the scale shows; a click on
// the candles labels the scale with the price series' own range, and a click
// off them brings the panel's range back.
TEST_F(SeriesPaintTest, AClickOnThePriceSeriesLabelsTheScaleWithItsOwnRange)
{
    AddPriceSeries(kSeriesCandle);
    FeedDaily(30);
    chart.Update();
    {
        char folder[] = "/tmp/chart-own-scale-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        const std::string file = std::string(folder) + "/chart.xml";
        const CString path = qel::Utf8ToWide(file.c_str());
        ASSERT_EQ(SaveChartXml(&chart, path), 1);
        std::string text;
        {
            std::ifstream in(file, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const size_t close = text.find("SYM.close");
        ASSERT_NE(close, std::string::npos);
        const std::string shared = "<ShareScale>True</ShareScale>";
        const size_t at = text.find(shared, close);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, shared.size(), "<ShareScale>False</ShareScale>");
        std::ofstream(file, std::ios::binary) << text;
        ASSERT_EQ(LoadChartXml(&chart, path), 1);
        std::filesystem::remove_all(folder);
    }
    ASSERT_EQ(chart.RecordCount(), 30);
    chart.Update();
    Paint();
    const CChartPanel& panel = *chart.m_Panels[0];
    const CSeries& close = *chart.FindSeriesByName(L"SYM.close");
    ASSERT_FALSE(close.shareScale);
    ASSERT_GT(panel.maxValue, close.scaleMax * 10) << "the volume widens the panel's range";
    const int scaleLeft = chart.m_Width - chart.m_ScaleWidth;
    const CRect scale(scaleLeft + 2, static_cast<int>(panel.top) + 1, chart.m_Width, static_cast<int>(panel.bottom) - 1);
    auto scaleRows = [&](const CWindowImage& image) {
        std::vector<int> rows; // the rows of the scale that hold label pixels
        const COLORREF back = image.GetPixel(chart.m_Width - 1, scale.top);
        for (int y = scale.top; y < scale.bottom; ++y)
            if (image.CountPixels(CRect(scale.left, y, scale.right, y + 1), back) < scale.Width())
                rows.push_back(y);
        return rows;
    };
    const std::vector<int> panelRange = scaleRows(Paint());
    ASSERT_FALSE(panelRange.empty());
    const int i = 15;
    const int x = X(i - chart.m_FirstVisible + 1);
    const int y = (Y(close, chart.FindSeriesByName(L"SYM.high")->GetValueAt(i))
                      + Y(close, chart.FindSeriesByName(L"SYM.low")->GetValueAt(i)))
                  / 2;
    Send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    Send(WM_LBUTTONUP, x, y);
    ASSERT_TRUE(close.selected);
    EXPECT_EQ(panel.activeSeries, &close);
    const CWindowImage own = Paint();
    own.SavePng(qel::Utf8ToWide(PngNextToTests("chart-scale-own-range.png").c_str()));
    EXPECT_NE(scaleRows(own), panelRange);
    // Off the candles: unselected, the panel's labels again.
    const int off = static_cast<int>(panel.top) + 5;
    Send(WM_LBUTTONDOWN, x, off, MK_LBUTTON);
    Send(WM_LBUTTONUP, x, off);
    EXPECT_FALSE(close.selected);
    EXPECT_EQ(panel.activeSeries, nullptr);
    EXPECT_EQ(scaleRows(Paint()), panelRange);
}

// A click strictly within 10 pixels of a line point selects the series; the
// selected line shows 8-pixel marks at least 45 pixels apart.
TEST_F(SeriesPaintTest, AClickNearTheLineSelectsItAndItsMarksShow)
{
    std::vector<double> flat(30, 10.0);
    flat[0] = 5, flat[29] = 15; // a scale with room above and below
    CSeries& line = AddSeries(L"line", kSeriesLine, flat);
    chart.Update();
    Paint(); // readies the mouse
    const int x = X(12);
    const int y = Y(line, 10);
    struct Case {
        int above;
        bool selects;
    } const cases[] = {{10, false}, {9, true}};
    for (const Case& c : cases) {
        Send(WM_LBUTTONDOWN, x, y - c.above, MK_LBUTTON);
        Send(WM_LBUTTONUP, x, y - c.above);
        EXPECT_EQ(line.selected, c.selects) << c.above;
    }
    ASSERT_TRUE(line.selected);
    const CWindowImage image = Paint();
    image.SavePng(qel::Utf8ToWide(PngNextToTests("chart-line-selected.png").c_str()));
    // The marks invert the black background to white.
    const COLORREF white = RGB(255, 255, 255);
    std::vector<int> marks;
    for (int p = 2; p < 29; ++p) {
        const int mx = X(p);
        const int inBox = image.CountPixels(CRect(mx - 3, y - 3, mx + 5, y + 5), white);
        if (inBox > 0) {
            EXPECT_EQ(image.CountPixels(CRect(mx - 4, y - 4, mx + 6, y + 6), white), inBox) << "mark at " << p;
            EXPECT_GE(inBox, 40) << "mark at " << p;
            marks.push_back(mx);
        }
    }
    ASSERT_GE(marks.size(), 3u);
    for (size_t k = 1; k < marks.size(); ++k)
        EXPECT_GE(marks[k] - 3 - (marks[k - 1] + 5), 45);
}

} // namespace
