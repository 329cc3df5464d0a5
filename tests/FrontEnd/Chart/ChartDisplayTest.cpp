// The chart's display: the visible x range by mode, the value axes'
// ranges, the zoom steps, the series' widths and the data window's values.
#include "ChartTestSupport.h"

#include "FrontEnd/Chart/ChartCommandDialogs.h"
#include "FrontEnd/Chart/ChartDataWindow.h"
#include "FrontEnd/Chart/ChartResource.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WindowTesting.h"

#include <map>

namespace {

// ShowBars sends a reply of one-minute bars and then fixes the zoom, so that the tests can reckon
// in points and indexes whatever the window's width is; Bottom gives the visible index range as a
// pair for a single comparison. Index 0 is the oldest bar, so index i closes at 10 + i.
class ChartDisplay : public ChartViewTest {
protected:
    // A chart of `count` one-minute bars, closes 10, 11, ... and w = 20
    // visible points with a right margin h of 20 (repaint buffer 0.5).
    void ShowBars(int count, int w = 20)
    {
        std::vector<Bar> bars;
        // The bars are given c_str() pointers into these strings. The vector is filled before the
        // first pointer is taken, since growing would move the strings, and the static storage
        // keeps them in place until the next ShowBars.
        static std::vector<std::string> times;
        times.clear();
        for (int i = 0; i < count; ++i) {
            char text[16];
            // Bars go newest first: with 100 bars i = 0 is minute 99, that is 10:39, closing at
            // 109. Twelve digits and the ending zero fit the 16 bytes.
            std::snprintf(text, sizeof text, "20261217%02d%02d", 9 + (count - 1 - i) / 60, (count - 1 - i) % 60);
            times.emplace_back(text);
        }
        for (int i = 0; i < count; ++i) {
            const double close = 10 + (count - 1 - i);
            bars.push_back({times[static_cast<std::size_t>(i)].c_str(), close, close + 0.5, close - 0.5, close, 100 + i});
        }
        ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday, bars);
        const int width = View->Chart().GetBottomAxisWidth();
        ASSERT_GT(width, 0);
        // The half point keeps width times zoom at about 20.5, so cutting it to a whole number
        // gives 20 however the division was rounded.
        View->m_dlgChartProp.m_dZoomPointsPerPixel = (w + 0.5) / width;
        View->m_dlgChartProp.m_dRepaintBuffer = 0.5;
    }
    std::pair<double, double> Bottom() const { return {View->Chart().GetBottomMin(), View->Chart().GetBottomMax()}; }
};

TEST_F(ChartDisplay, TheXRangeByMode)
{
    ShowBars(100);
    // w and h are both 20 and the last index is 99. At the end the range is 99 - 20 to 99 + 20.
    // Mode 3 moves the edge from 50 to 70; from 90 it would reach 110, past 99, so the end's range
    // is used. Mode 2 moves it back by 40, from 70 to 30.
    const struct {
        const char* what;
        double rightEdge;
        bool atEnd, press;
        int mode;
        double minimum, maximum;
    } cases[] = {
        {"at the right end", 10, true, false, 0, 79, 119},
        {"right by w", 50, false, false, 3, 50, 70},
        {"right past the end", 90, false, false, 3, 79, 119},
        {"left by 2w", 70, false, false, 2, 10, 30},
        {"held while pressing", 30.5, false, true, 0, 0, 30},
    };
    for (const auto& c : cases) {
        View->m_dRightEdge = c.rightEdge;
        View->m_bAtRightEnd = c.atEnd;
        View->m_bPressInPlot = c.press;
        View->UpdateXRange(c.mode);
        EXPECT_EQ(Bottom(), std::make_pair(c.minimum, c.maximum)) << c.what;
    }
    // Too far left: the range stays (older history is asked for later).
    View->m_bPressInPlot = false;
    // 30 - 40 would be below index 0, so neither the edge nor the range moves; 0 to 30 is what the
    // last row above left behind.
    View->m_dRightEdge = 30;
    View->UpdateXRange(2);
    EXPECT_EQ(Bottom(), std::make_pair(0.0, 30.0));
    EXPECT_DOUBLE_EQ(View->m_dRightEdge, 30);
}

TEST_F(ChartDisplay, ValueAxesFollowTheVisiblePointsWithTheirBuffer)
{
    ShowBars(100);
    View->m_dlgChartProp.m_dTopBottomBuffer = 0.10;
    View->Chart().SetBottomRange(80, 89);
    View->SetLeftAxisMinMax();
    double low = 0, high = 0;
    ASSERT_TRUE(View->Chart().GetAxisRange(0, low, high));
    // Lows 89.5 to highs 99.5, range 10, buffer 1.
    EXPECT_DOUBLE_EQ(low, 88.5);
    EXPECT_DOUBLE_EQ(high, 100.5);
    // Axis 1 carries the volumes, which start at 0 and not at their lowest value less a buffer.
    ASSERT_TRUE(View->Chart().GetAxisRange(1, low, high));
    EXPECT_DOUBLE_EQ(low, 0);
    // A flat series: widened by 0.02.
    CQELTChart& chart = View->Chart();
    const int flat = chart.AddStudySeries(L"FLAT", 0, -1);
    for (int i = 0; i < 100; ++i)
        chart.AddPoint(flat, i, 5, L"", 0);
    // The values are all 5, so a tenth of their range would be 0 and the axis would have no
    // height; 0.02 to each side gives 4.98 to 5.02.
    View->SetLeftAxisMinMax();
    ASSERT_TRUE(chart.GetAxisRange(chart.GetSeries(flat)->panel, low, high));
    EXPECT_DOUBLE_EQ(low, 4.98);
    EXPECT_DOUBLE_EQ(high, 5.02);
}

TEST_F(ChartDisplay, ZoomStepsByOnePlusTheIncrementWithinItsBounds)
{
    ShowBars(100);
    View->m_dZoomInc = 0.25;
    // Fewer points per pixel is closer in: zooming in divides by 1.25 and zooming out multiplies
    // by it. One step in and two out therefore end at start * 1.25.
    const double start = View->m_dlgChartProp.m_dZoomPointsPerPixel;
    View->Zoom(true, false);
    EXPECT_DOUBLE_EQ(View->m_dlgChartProp.m_dZoomPointsPerPixel, start / 1.25);
    View->Zoom(false, false);
    View->Zoom(false, false);
    EXPECT_DOUBLE_EQ(View->m_dlgChartProp.m_dZoomPointsPerPixel, start * 1.25);
    // 200 free steps would multiply the value by more than 10 to the 19th, so the bound must be
    // what stops it. It has to stop exactly on the bound and not on the last full step before it.
    // The way back down to m_dZoomMin gets twice as many steps.
    for (int i = 0; i < 200; ++i)
        View->Zoom(false, false);
    EXPECT_DOUBLE_EQ(View->m_dlgChartProp.m_dZoomPointsPerPixel, View->m_dZoomMax);
    for (int i = 0; i < 400; ++i)
        View->Zoom(true, false);
    EXPECT_DOUBLE_EQ(View->m_dlgChartProp.m_dZoomPointsPerPixel, View->m_dZoomMin);
}

TEST_F(ChartDisplay, SeriesWidthsFollowTheZoomAndOnePointDividesByNothing)
{
    ShowBars(100);
    CQELTChart& chart = View->Chart();
    const int width = chart.GetBottomAxisWidth();
    chart.SetBottomRange(0, 99);
    View->m_dRightEdge = 99;
    View->m_nBarType = 1;
    View->UpdateSeriesDisplay();
    // One point's place is width / 99, as 100 points have 99 gaps. With 990 pixels that is 10: the
    // candle gets 10 / 3.75, cut to 2, the pen 10 / 3, cut to 3 (4 at most), and the volume bar 3.
    const double s = width / 99.0 / 3;
    EXPECT_EQ(chart.GetSeries(0)->barWidth, std::clamp(static_cast<int>(width / 99.0 / 3.75), 1, 10));
    EXPECT_EQ(chart.GetSeries(0)->penWidth, std::max(1, static_cast<int>(std::min(4.0, s))));
    EXPECT_EQ(chart.GetSeries(1)->barWidth, std::max(1, static_cast<int>(s)));
    // Right edge at the axis minimum (one point, or before a reply).
    View->m_dRightEdge = 0;
    // The span from the axis minimum to the right edge is now 0 and would be the divisor; the
    // widths come out as 1 instead.
    chart.SetBottomRange(0, 0);
    View->UpdateSeriesDisplay();
    EXPECT_EQ(chart.GetSeries(0)->barWidth, 1);
    EXPECT_EQ(chart.GetSeries(0)->penWidth, 1);
}

TEST_F(ChartDisplay, ANewReplyDrawsTheCandlesInTheBarTypesStyle)
{
    // Style 1 draws narrower bodies than styles 0 and 2; a chart asked for
    // again keeps the style it was given.
    std::map<int, int> bodies;
    // The style is set before the first reply and the width read after the second, so what is
    // measured is the update of a chart that already exists.
    for (const int style : {0, 1, 2}) {
        View->m_nBarType = style;
        ShowBars(100);
        ShowBars(100); // the second reply goes through UpdateChartProperties
        const PlotSeries* main = View->Chart().GetSeries(0);
        ASSERT_EQ(main->kind, PlotKind::Candle);
        bodies[style] = main->barWidth;
    }
    EXPECT_LT(bodies[1], bodies[0]);
    EXPECT_EQ(bodies[2], bodies[0]);
}

TEST_F(ChartDisplay, TheDataWindowShowsTheTimeForIntradayAndTheDateForDaily)
{
    ShowBars(3);
    View->ShowDataWindow();
    ASSERT_NE(View->m_pDataWindow, nullptr);
    View->m_bButtonDown = true;
    // The time is cut from the text passed in, while the values are those of index 1: close 10 + 1
    // and volume 100 + 1. That bar itself stands at 09:01, so 09:31 can only come from the text.
    View->SetWindowDataView("202612170931", 1);
    EXPECT_EQ(View->m_pDataWindow->time, L"09:31");
    EXPECT_DOUBLE_EQ(View->m_pDataWindow->close, 11);
    EXPECT_DOUBLE_EQ(View->m_pDataWindow->volume, 101);
    // The request is changed by hand, without a new reply, to make the window take the daily form;
    // date order 0 puts the month first, then the day.
    View->m_chartRqst.Granularity = 5;
    View->m_nDateOrder = 0;
    View->SetWindowDataView("20261217", 0);
    EXPECT_EQ(View->m_pDataWindow->time, L"12/17/26");
}

TEST_F(ChartDisplay, TheDataWindowNamesTheSymbolOfEachNewReply)
{
    ShowBars(3);
    Parent.ShowWindow(SW_SHOW);
    View->SendMessage(WM_COMMAND, ID_DATA_WINDOW_PRESSED);
    View->OpenDataWindowAt(20, 20);
    ASSERT_NE(View->m_pDataWindow, nullptr);
    ASSERT_NE(View->m_pDataWindow->GetSafeHwnd(), nullptr);
    CString caption;
    View->m_pDataWindow->GetWindowText(caption);
    EXPECT_NE(caption.Find(L"(GLDX)"), -1) << CStringA(caption).GetString();
    ShowReply("SLVX", 3, 1, CQELChartView::ChartIntraday, {{"202612170931", 20, 21, 19, 20.5}});
    View->m_pDataWindow->GetWindowText(caption);
    EXPECT_NE(caption.Find(L"(SLVX)"), -1) << CStringA(caption).GetString();
}

TEST_F(ChartDisplay, TheCornerBoxShowsOnlyAwayFromTheRightEndAndFollowsTheMouse)
{
    ShowBars(100);
    const CRect box = View->CornerBoxRect();
    EXPECT_EQ(box.Width(), 29);
    EXPECT_EQ(box.Height(), 13);
    View->m_bAtRightEnd = true;
    // The point lies inside the box, so it is being at the right end that keeps the highlight off.
    View->DrawCornerBox(box.left + 2, box.top + 2, true);
    EXPECT_FALSE(View->m_bCornerHover);
    View->m_bAtRightEnd = false;
    View->DrawCornerBox(box.left + 2, box.top + 2, false);
    EXPECT_TRUE(View->m_bCornerHover);
    const COLORREF highlight = View->m_clrLastCorner;
    View->DrawCornerBox(box.left - 5, box.top, false);
    EXPECT_FALSE(View->m_bCornerHover);
    EXPECT_NE(View->m_clrLastCorner, highlight);
}

TEST_F(ChartDisplay, TheSectionsColoursPaintTheCandlesAndTheirOutlinesInverseToTheBackground)
{
    View->m_strSettingsFile = L"paint.chr";
    View->m_strSettingsSection = L"Chart-X";
    const struct {
        const wchar_t* key;
        const wchar_t* value;
    } keys[] = {{L"BKColor", L"20 40 60"},         {L"BarUpColor", L"0 200 0"}, {L"BarDownColor", L"200 0 0"},
                {L"BarEvenColor", L"0 0 200"},     {L"DrawBorders", L"1"},      {L"BarType", L"0"},
                {L"HorzGridVisable", L"0"},        {L"VertGridVisable", L"0"}};
    for (const auto& k : keys)
        WritePrivateProfileString(L"Chart-X", k.key, k.value, L"paint.chr");
    // Up, down and even bars, newest first, with tall bodies.
    ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday,
              {{"202612170935", 10, 20, 0, 10},
               {"202612170934", 18, 19, 1, 2},
               {"202612170933", 2, 19, 1, 18},
               {"202612170932", 18, 19, 1, 2},
               {"202612170931", 2, 19, 1, 18}});
    CQELTChart& chart = View->Chart();
    chart.SetAutoRepaint(true);
    View->m_dlgChartProp.m_dZoomPointsPerPixel = 8.0 / chart.GetBottomAxisWidth();
    View->m_bAtRightEnd = true;
    View->UpdateXRange(0);
    Parent.ShowWindow(SW_SHOW);
    chart.Repaint();
    qel::gui::PumpPending();
    const qel::gui::CWindowImage picture = qel::gui::GrabWindow(chart.GetSafeHwnd(), TRUE);
    // The frame's colour is 255 less each part of 20 40 60, so 235 215 195. Its lower bound counts
    // the four up and down bodies, two upright sides each, 50 pixels high. The even bar opens and
    // closes at 10 and has no body; its blue is looked for among the volumes.
    const CRect panel = chart.PanelRect(0);
    EXPECT_GT(picture.CountPixels(panel, RGB(20, 40, 60)), panel.Width() * panel.Height() / 2);
    EXPECT_GT(picture.CountPixels(panel, RGB(0, 200, 0)), 100);
    EXPECT_GT(picture.CountPixels(panel, RGB(200, 0, 0)), 100);
    // Each body framed in the background's inverse.
    EXPECT_GT(picture.CountPixels(panel, RGB(235, 215, 195)), 4 * 2 * 50);
    // The volumes follow their bars' direction.
    const CRect volumes = chart.PanelRect(1);
    for (const COLORREF colour : {RGB(0, 200, 0), RGB(200, 0, 0), RGB(0, 0, 200)})
        EXPECT_GT(picture.CountPixels(volumes, colour), 100) << std::hex << colour;
}

TEST_F(ChartDisplay, TheBarStyleCommandsDrawWideAndNarrowCandleBodies)
{
    View->m_strSettingsFile = L"style.chr";
    View->m_strSettingsSection = L"Chart-X";
    for (const auto& [key, value] : {std::pair{L"BKColor", L"20 40 60"}, std::pair{L"BarUpColor", L"0 200 0"},
                                     std::pair{L"BarDownColor", L"200 0 0"}, std::pair{L"BarType", L"0"},
                                     std::pair{L"HorzGridVisable", L"0"}, std::pair{L"VertGridVisable", L"0"}})
        WritePrivateProfileString(L"Chart-X", key, value, L"style.chr");
    ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday,
              {{"202612170933", 2, 19, 1, 18}, {"202612170932", 18, 19, 1, 2}, {"202612170931", 2, 19, 1, 18}});
    CQELTChart& chart = View->Chart();
    View->m_dlgChartProp.m_dZoomPointsPerPixel = 8.0 / chart.GetBottomAxisWidth();
    View->m_bAtRightEnd = true;
    View->UpdateXRange(0);
    Parent.ShowWindow(SW_SHOW);
    // The pixels of the up bodies (and their wicks) in the price section
    // after each command of the Bar Style menu.
    std::map<UINT, int> up;
    for (const UINT id : {ID_CHART_BAR_STYLE0, ID_CHART_BAR_STYLE1, ID_CHART_BAR_STYLE2}) {
        View->SendMessage(WM_COMMAND, id);
        chart.Repaint();
        qel::gui::PumpPending();
        const qel::gui::CWindowImage picture = qel::gui::GrabWindow(chart.GetSafeHwnd(), TRUE);
        up[id] = picture.CountPixels(chart.PanelRect(0), RGB(0, 200, 0));
    }
    // Ratios are used because the counts themselves depend on the window's size. The product is
    // taken first: 101 * 3 / 2 is 151, while 3 / 2 alone would be 1.
    EXPECT_GT(up[ID_CHART_BAR_STYLE1], up[ID_CHART_BAR_STYLE0] * 3 / 2);
    EXPECT_LT(up[ID_CHART_BAR_STYLE2], up[ID_CHART_BAR_STYLE0] * 2 / 3);
    EXPECT_GT(up[ID_CHART_BAR_STYLE2], 0);
    // The style is the chart's own: a new reply keeps it.
    ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday, {{"202612170933", 2, 19, 1, 18}});
    // Style 2 was the last command sent; the BarType 0 the section began with does not come back
    // with the reply.
    EXPECT_EQ(chart.GetSeries(0)->style, 2);
}

TEST_F(ChartDisplay, AnOverlayOnTheLeftLabelsItsScaleInAMarginOfItsOwn)
{
    View->m_strSettingsFile = L"overlay.chr";
    View->m_strSettingsSection = L"Chart-X";
    for (const auto& [key, value] : {std::pair{L"BKColor", L"20 40 60"}, std::pair{L"HorzGridVisable", L"0"},
                                     std::pair{L"VertGridVisable", L"0"}})
        WritePrivateProfileString(L"Chart-X", key, value, L"overlay.chr");
    View->m_chartRqst.Sym = "GLDX";
    ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday, {{"202612170932", 10, 11, 9, 10.5}});
    CQELTChart& chart = View->Chart();
    EXPECT_EQ(chart.GetLeftLabelMargin(), 0);
    // SLVX added on the left axis, at prices whose labels are long.
    CString symbol = L"SLVX";
    // The hook reads this by reference, so changing it later turns the same command from adding
    // into removing.
    bool remove = false;
    View->RunCommandDialog = [&](CDialog& dialog) {
        auto& add = dynamic_cast<CQELDlgAddSymbol&>(dialog);
        add.m_strSymbol = symbol;
        add.m_bRightAxis = false;
        add.m_bRemove = remove;
        return static_cast<INT_PTR>(IDOK);
    };
    View->OnOverlaySymbol();
    ASSERT_TRUE(View->m_bOverlay);
    // Both symbols have to be answered: GLDX around 10 for the chart, SLVX around 12345 for the
    // overlay, whose long labels need the margin.
    for (const char* sym : {"GLDX", "SLVX"}) {
        CChartRplyMsg reply;
        reply.Sym = sym;
        reply.Granularity = 3;
        reply.Interval = 1;
        reply.QuoteEntitlement0 = 127;
        const double base = sym[0] == 'G' ? 10 : 12345;
        for (const char* time : {"202612170933", "202612170932", "202612170931"})
            reply.AddChartItem(ItemOf({time, base, base + 1, base - 1, base + 0.5}));
        View->UpdateChartWithReplySnap(reply);
    }
    ASSERT_GE(chart.FindSeriesIndex(L"OL"), 0);
    Parent.ShowWindow(SW_SHOW);
    View->DoChartRepaint();
    qel::gui::PumpPending();
    const int margin = chart.GetLeftLabelMargin();
    EXPECT_GE(margin, 7 * 8); // "12346.xx" and more
    EXPECT_EQ(chart.PlotRect().left, margin);
    // The overlay's labels stand in the margin, left of every bar.
    const qel::gui::CWindowImage picture = qel::gui::GrabWindow(chart.GetSafeHwnd(), TRUE);
    const CRect panel = chart.PanelRect(0);
    EXPECT_GT(picture.CountPixels(CRect(0, panel.top, margin, panel.bottom), chart.GetAxisColour(CPlotChart::LeftAxis)), 20);
    // A bar is drawn around its x, so half the width of the leftmost one has to clear the margin
    // too.
    EXPECT_GT(chart.XOfIndex(chart.GetBottomMin()) - chart.GetSeries(0)->barWidth / 2, margin);
    // Without the overlay the margin goes.
    remove = true;
    View->OnOverlaySymbol();
    View->DoChartRepaint();
    EXPECT_EQ(chart.GetLeftLabelMargin(), 0);
}

TEST_F(ChartDisplay, TheTitleStripIsCentredAndFramedInTheMainColourAboveTheChart)
{
    View->m_strSettingsFile = L"title.chr";
    View->m_strSettingsSection = L"Chart-X";
    for (const auto& [key, value] : {std::pair{L"BKColor", L"20 40 60"}, std::pair{L"MainColor", L"0 200 0"},
                                     std::pair{L"DrawTitle", L"1"}, std::pair{L"GeneralSettings", L"1100000"},
                                     std::pair{L"TitlePointSize", L"12"}})
        WritePrivateProfileString(L"Chart-X", key, value, L"title.chr");
    ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday, {{"202612170931", 10, 11, 9, 10.5}});
    Parent.ShowWindow(SW_SHOW);
    View->Invalidate();
    // The view is grabbed and not the chart, as the strip is drawn by the view and lies above the
    // chart's window.
    const qel::gui::CWindowImage picture = qel::gui::GrabWindow(View->GetSafeHwnd(), TRUE);
    const int height = View->m_nTitleHeight;
    ASSERT_GT(height, 8);
    CRect chartPlace;
    View->Chart().GetWindowRect(&chartPlace);
    View->ScreenToClient(&chartPlace);
    EXPECT_EQ(chartPlace.top, height);
    // The frame's top line, in the main colour, centred in the view's width.
    int left = -1, right = -1;
    // The top row is searched for the main colour: left keeps the first match, right ends on the
    // last. Both stay -1 if there is none, which the ASSERT catches before the positions are used.
    for (int x = 0; x < picture.Width(); ++x)
        if (picture.GetPixel(x, 0) == RGB(0, 200, 0)) {
            right = x;
            if (left < 0)
                left = x;
        }
    ASSERT_GE(left, 0);
    EXPECT_GT(right - left, 40);
    // The free space is the same on both sides: with 600 pixels, a frame from 200 to 399 leaves
    // 200 on the left and 600 - 1 - 399 = 200 on the right. Two pixels are allowed for rounding.
    EXPECT_NEAR(left, picture.Width() - 1 - right, 2);
    EXPECT_EQ(picture.GetPixel(left, height - 1), RGB(0, 200, 0));
    EXPECT_EQ(picture.GetPixel(right, height / 2), RGB(0, 200, 0));
    // Halfway between the view's edge and the frame the background shows, so the frame does not
    // span the whole width.
    EXPECT_EQ(picture.GetPixel(left / 2, height / 2), RGB(20, 40, 60));
}

} // namespace
