#include "ChartTestSupport.h"

#include "FrontEnd/Chart/ChartCommandDialogs.h"
#include "FrontEnd/Chart/ChartResource.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/WindowTesting.h"

#include <algorithm>
#include <cstdio>

namespace {

class ChartMouse : public ChartViewTest {
protected:
    // An intraday chart of `count` one-minute bars; every fourth one even.
    void ShowBars(int count)
    {
        std::vector<std::string> times;
        for (int i = 0; i < count; ++i) {
            char text[16];
            std::snprintf(text, sizeof text, "20261217%02d%02d", 9 + (count - 1 - i) / 60, (count - 1 - i) % 60);
            times.push_back(text);
        }
        std::vector<Bar> bars;
        for (int i = 0; i < count; ++i) {
            const double open = 10 + i % 7;
            bars.push_back({times[i].c_str(), open, open + 2, open - 2, i % 4 == 0 ? open : open + 1});
        }
        ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday, bars);
    }
    int TimeAxisY() { return View->Chart().TimeAxisY() + 5; }
    int ValueAxisX() { return View->Chart().ValueAxisX() + 5; }
};

TEST_F(ChartMouse, DraggingTheTimeAxisScrollsBySevenPointsOnlyPastTwoPixels)
{
    ShowBars(300);
    View->m_bAtRightEnd = View->m_bFollowLast = false;
    View->m_dRightEdge = 200;
    View->m_bAxisDrag = View->m_bButtonDown = true;
    View->m_nGrabX = 100;
    View->OnMouseMoveTChart(0, 102, TimeAxisY());
    EXPECT_EQ(View->m_dRightEdge, 200);
    View->OnMouseMoveTChart(0, 103, TimeAxisY());
    EXPECT_EQ(View->m_dRightEdge, 193);
    EXPECT_EQ(View->m_nGrabX, 103);
    // Back to the left: later bars.
    View->OnMouseMoveTChart(0, 100, TimeAxisY());
    EXPECT_EQ(View->m_dRightEdge, 200);

    // To the right until the visible range would start before the first point.
    const int w = static_cast<int>(View->Chart().GetBottomAxisWidth() * View->m_dlgChartProp.m_dZoomPointsPerPixel);
    View->m_dRightEdge = w + 3;
    for (int x = 110; x < 200; x += 3) {
        View->OnMouseMoveTChart(0, x, TimeAxisY());
        EXPECT_GE(View->m_dRightEdge, 0);
    }
    EXPECT_LE(View->m_dRightEdge, w);
    EXPECT_GE(View->m_dRightEdge, w - 7);
}

TEST_F(ChartMouse, TheMarginShrinksFromMinusPointThreeEightToMinusPointFourFourAndStops)
{
    ShowBars(50);
    View->m_dlgChartProp.m_dTopBottomBuffer = -0.38;
    View->m_bAxisDrag = View->m_bButtonDown = true;
    View->m_nGrabY = 100;
    View->OnMouseMoveTChart(0, ValueAxisX(), 102);
    EXPECT_DOUBLE_EQ(View->m_dlgChartProp.m_dTopBottomBuffer, -0.38);
    View->OnMouseMoveTChart(0, ValueAxisX(), 103);
    EXPECT_NEAR(View->m_dlgChartProp.m_dTopBottomBuffer, -0.44, 1e-9);
    View->OnMouseMoveTChart(0, ValueAxisX(), 110);
    EXPECT_NEAR(View->m_dlgChartProp.m_dTopBottomBuffer, -0.44, 1e-9);
    // Up again: it grows.
    View->OnMouseMoveTChart(0, ValueAxisX(), 100);
    EXPECT_NEAR(View->m_dlgChartProp.m_dTopBottomBuffer, -0.38, 1e-9);
}

TEST_F(ChartMouse, OnlyTheBordersOfTheLowerSectionsMoveAndADropAtFortyPercentEndsTheOneAboveAtThirtyEight)
{
    ShowBars(50);
    CQELTChart& chart = View->Chart();
    ASSERT_GE(chart.GetPanelCount(), 2);
    const int x = chart.PlotRect().CenterPoint().x;
    View->OnMouseMoveTChart(0, x, chart.PanelRect(0).top);
    EXPECT_EQ(View->m_nHoverSection, -1);
    View->OnMouseMoveTChart(0, x, chart.PanelRect(1).top + 1);
    EXPECT_EQ(View->m_nHoverSection, 1);

    // Dropped at 40 % of the plot's height.
    View->m_bSectionDrag = View->m_bButtonDown = true;
    const CRect plot = chart.PlotRect();
    View->OnMouseUpTChart(1, 0, x, plot.top + plot.Height() * 40 / 100);
    const auto positions = chart.GetPanelPositions();
    EXPECT_EQ(positions[0].second, 38);
    EXPECT_EQ(positions[1].first, 40);
    EXPECT_FALSE(View->m_bSectionDrag);
    EXPECT_EQ(View->m_nHoverSection, -1);

    // The overlay's section is never offered.
    const int ol = chart.AddSeries(L"OL", PlotKind::Candle, 1);
    ASSERT_GE(ol, 0);
    View->m_bOverlay = true;
    View->OnMouseMoveTChart(0, x, chart.PanelRect(1).top + 1);
    EXPECT_EQ(View->m_nHoverSection, -1);
}

// A chart control not shown (as from its creation until a reply has been
// drawn) draws no section axes, and the pointer where the volume section's
// border would be finds none to take.
TEST_F(ChartMouse, AChartNotShownOffersNoSectionBorder)
{
    ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday,
              {{"202612171705", 20, 21, 19, 20}, {"202612170800", 11, 12, 10, 11.5}});
    CQELTChart& chart = View->Chart();
    chart.SetShown(false);
    ASSERT_GT(chart.GetSeriesCount(), 0);
    ASSERT_GE(chart.GetPanelCount(), 2);
    ASSERT_FALSE(chart.IsShown());
    const auto positions = chart.GetPanelPositions();
    const CRect plot = chart.PlotRect();
    const int x = plot.CenterPoint().x, border = chart.PanelRect(1).top + 1;
    View->OnMouseMoveTChart(0, x, border);
    EXPECT_EQ(View->m_nHoverSection, -1);
    // A press there and a drag to 40 % of the height move nothing.
    View->OnMouseDownTChart(1, 0, x, border);
    EXPECT_FALSE(View->m_bSectionDrag);
    const int drop = plot.top + plot.Height() * 40 / 100;
    View->OnMouseMoveTChart(0, x, drop);
    View->OnMouseUpTChart(1, 0, x, drop);
    EXPECT_EQ(chart.GetPanelPositions(), positions);
    EXPECT_FALSE(View->m_bModified);
}

TEST_F(ChartMouse, ASectionBorderDraggedThroughARepaintLeavesNoStrayLine)
{
    ShowBars(50);
    Parent.ShowWindow(SW_SHOW);
    CQELTChart& chart = View->Chart();
    ASSERT_GE(chart.GetPanelCount(), 2);
    const CRect plot = chart.PlotRect();
    const int x = plot.CenterPoint().x;
    View->DoChartRepaint();
    qel::gui::PumpPending();
    const qel::gui::CWindowImage plain = qel::gui::GrabWindow(chart.GetSafeHwnd(), TRUE);
    const auto rowIs = [&](const qel::gui::CWindowImage& picture, int y, bool inverted) {
        int wrong = 0;
        for (int px = plot.left + 1; px < plot.right - 1; ++px) {
            const COLORREF before = plain.GetPixel(px, y);
            const COLORREF want = inverted ? RGB(255 - GetRValue(before), 255 - GetGValue(before), 255 - GetBValue(before))
                                           : before;
            if (picture.GetPixel(px, y) != want)
                ++wrong;
        }
        return wrong;
    };

    // The border of the volume section taken with the button, moved up.
    View->OnMouseMoveTChart(0, x, chart.PanelRect(1).top + 1);
    ASSERT_EQ(View->m_nHoverSection, 1);
    View->OnMouseDownTChart(1, 0, x, chart.PanelRect(1).top + 1);
    ASSERT_TRUE(View->m_bSectionDrag);
    const int y1 = plot.top + plot.Height() / 2, y2 = y1 - 20;
    View->OnMouseMoveTChart(0, x, y1);
    // A quote or the update timer repaints the chart meanwhile.
    View->DoChartRepaint();
    qel::gui::PumpPending();
    EXPECT_EQ(rowIs(qel::gui::GrabWindow(chart.GetSafeHwnd(), TRUE), y1, true), 0);
    View->OnMouseMoveTChart(0, x, y2);
    const qel::gui::CWindowImage moved = qel::gui::GrabWindow(chart.GetSafeHwnd(), TRUE);
    EXPECT_EQ(rowIs(moved, y1, false), 0);
    EXPECT_EQ(rowIs(moved, y2, true), 0);
}

TEST_F(ChartMouse, ABandDraggedRightToLeftMeasuresFromTheLow)
{
    ShowBars(50);
    for (const auto& [down, up, fromHigh] : {std::tuple{300, 200, false}, std::tuple{200, 300, true}}) {
        View->m_bRectDrag = true;
        View->m_nMouseDownX = down;
        View->OnMouseUpTChart(1, 0, up, 100);
        EXPECT_EQ(View->m_bFiboFromHigh, fromHigh);
        EXPECT_FALSE(View->m_bRectDrag);
    }
}

TEST_F(ChartMouse, APressInsideTheRangeBandGivesItsBarsToTheFibonacciLevelsOrTheDataView)
{
    ShowBars(50);
    CQELTChart& chart = View->Chart();
    const CRect plot = chart.PlotRect();
    const CRect band(chart.XOfIndex(10) - 1, plot.top, chart.XOfIndex(20) + 1, plot.bottom);
    View->OnFiboMode();
    View->m_rcZoom = band;
    View->m_bFiboFromHigh = false;
    View->OnLeftPress(0, band.CenterPoint().x, band.CenterPoint().y);
    EXPECT_TRUE(View->m_bFibo);
    EXPECT_EQ(View->m_nFiboStart, 10);
    EXPECT_EQ(View->m_nFiboEnd, 20);
    EXPECT_DOUBLE_EQ(View->m_dFiboPrices[0], 8);  // the range's low
    EXPECT_DOUBLE_EQ(View->m_dFiboPrices[4], 18); // its high
    EXPECT_FALSE(View->m_bRectMode || View->m_bFiboMode);
    EXPECT_EQ(View->m_rcZoom.left, -1);

    // Without the Fibonacci mode the data view shows the band's bars; a
    // press outside the band only ends the mode.
    View->OnRectMode();
    View->m_rcZoom = band;
    View->OnLeftPress(0, band.right + 40, band.CenterPoint().y);
    EXPECT_EQ(View->m_dataView, nullptr);
    EXPECT_FALSE(View->m_bRectMode);
    View->OnRectMode();
    View->m_rcZoom = band;
    View->OnLeftPress(0, band.CenterPoint().x, band.CenterPoint().y);
    ASSERT_NE(View->m_dataView, nullptr);
    EXPECT_EQ(View->m_dataView->rows.size(), 11u);
}

TEST_F(ChartMouse, AZoomBandShowsItsBars)
{
    ShowBars(300);
    CQELTChart& chart = View->Chart();
    View->m_bZoomMode = true;
    View->m_rcZoom = CRect(chart.XOfIndex(100), 0, chart.XOfIndex(160), 10);
    View->OnMouseUpTChart(1, 0, chart.XOfIndex(160), 10);
    EXPECT_FALSE(View->m_bZoomMode);
    EXPECT_NEAR(chart.GetBottomMax(), 160, 1.0);
    EXPECT_NEAR(chart.GetBottomMax() - chart.GetBottomMin(), 60, 2.0);
}

TEST_F(ChartMouse, AHorizontalLineOnASectionWithoutPointsTakesItsMidValue)
{
    ShowBars(50);
    CQELTChart& chart = View->Chart();
    chart.AddSeries(L"EMPTY", PlotKind::Line, 2);
    chart.SetAxisRange(2, 10, 20);
    View->m_bHLineMode = true;
    const CRect panel = chart.PanelRect(2);
    View->PlaceHorizontalLine(panel.top + 3);
    ASSERT_EQ(chart.HLines.size(), 1u);
    EXPECT_EQ(chart.HLines[0].section, 2);
    EXPECT_DOUBLE_EQ(chart.HLines[0].value, 15);
    EXPECT_EQ(chart.HLines[0].colour, RGB(255, 255, 0));
    EXPECT_FALSE(View->m_bHLineMode);
    EXPECT_TRUE(View->m_bModified);

    // On the price section: the value under the click.
    const int y = chart.PanelRect(0).CenterPoint().y;
    View->PlaceHorizontalLine(y);
    EXPECT_DOUBLE_EQ(chart.HLines[1].value, chart.ValueAt(0, y));
}

TEST_F(ChartMouse, WithoutBordersABarIsColouredByItsDirection)
{
    ShowBars(8);
    CQELTChart& chart = View->Chart();
    chart.DrawBorders = false;
    for (int i = 0; i < 8; ++i) {
        const PlotPoint* p = chart.GetPoint(0, i);
        COLORREF colour = 1;
        View->OnGetPointColorTChart(0, i, colour);
        const COLORREF expected = p->close > p->open ? chart.BarUpColor
                                  : p->close < p->open ? chart.BarDownColor
                                                       : chart.BarEvenColor;
        EXPECT_EQ(colour, expected) << i;
    }
    // An even bar exists among them.
    bool even = false;
    for (int i = 0; i < 8; ++i)
        even = even || chart.GetPoint(0, i)->close == chart.GetPoint(0, i)->open;
    EXPECT_TRUE(even);
    chart.DrawBorders = true;
    COLORREF untouched = 1;
    View->OnGetPointColorTChart(0, 0, untouched);
    EXPECT_EQ(untouched, 1u);
}

// The colour handler runs for every series' points: only the price bars
// take the direction colours, the volume bars (open equal to close) keep theirs.
TEST_F(ChartMouse, WithoutBordersTheVolumeBarsKeepTheirOwnColour)
{
    Parent.ShowWindow(SW_SHOW);
    ShowBars(30);
    CQELTChart& chart = View->Chart();
    chart.DrawBorders = false;
    View->DoChartRepaint();
    qel::gui::PumpPending();
    const qel::gui::CWindowImage picture = qel::gui::GrabWindow(chart.GetSafeHwnd(), TRUE);
    const PlotSeries* volume = chart.GetSeries(1);
    ASSERT_NE(volume, nullptr);
    ASSERT_EQ(volume->kind, PlotKind::Bar);
    const CRect plot = chart.PlotRect();
    const int y = chart.PanelRect(volume->panel).CenterPoint().y;
    int notEven = 0;
    for (const PlotPoint& p : volume->points) {
        const int x = chart.XOfIndex(p.x);
        if (x <= plot.left + 1 || x >= plot.right - 1)
            continue;
        // The bar's own colour, or the direction colour of its price bar.
        const COLORREF want = p.hasColour ? p.colour : volume->colour;
        const CRect foot(x - 1, y - 4, x + 2, y);
        EXPECT_GE(picture.CountPixels(foot, want), 6) << p.x;
        notEven += want != chart.BarEvenColor ? 1 : 0;
    }
    EXPECT_GT(notEven, 10);
}

// Bars whose colour the chart keeps with them (an even bar of the reply,
// the live bar the trades build) take the bar colours the settings sheet
// gives, when the bars are drawn without borders; with borders they keep
// the colour they were given.
TEST_F(ChartMouse, WithoutBordersTheBarsKeptColoursFollowTheSettingsSheet)
{
    const COLORREF newUp = RGB(0, 0, 255), newEven = RGB(255, 0, 255);
    const struct {
        bool drawBorders;
        bool follows;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawBorders ? "borders" : "no borders");
        Parent.ShowWindow(SW_SHOW);
        View->m_chartRqst.Sym = "GLDX";
        View->m_chartRqst.Exch = '*';
        ShowBars(30);
        View->UpdateChartWithQuote(TradeQuote("GLDX", "093010", 12));
        View->UpdateChartWithQuote(TradeQuote("GLDX", "093020", 12.5));
        View->OnUpdateTimer();
        CQELTChart& chart = View->Chart();
        const int last = chart.GetPointCount(0) - 1;
        ASSERT_EQ(last, 30);
        const COLORREF oldUp = chart.BarUpColor, oldEven = chart.BarEvenColor;
        ASSERT_TRUE(chart.GetPoint(0, last)->hasColour);
        ASSERT_EQ(chart.GetPoint(0, last)->colour, oldUp);
        ASSERT_TRUE(chart.GetPoint(0, 25)->hasColour); // 09:25, even
        ASSERT_EQ(chart.GetPoint(0, 25)->colour, oldEven);

        View->RunCommandDialog = [&](CDialog& dialog) {
            ChartSettingsValues& values = dynamic_cast<CQELChartSettingsPage&>(dialog).Values();
            values.colours[ChartSettingsValues::BarUp] = newUp;
            values.colours[ChartSettingsValues::BarEven] = newEven;
            values.drawBorders = c.drawBorders;
            return static_cast<INT_PTR>(IDOK);
        };
        View->SendMessage(WM_COMMAND, ID_CHART_SETTINGS);
        ASSERT_EQ(chart.BarUpColor, newUp);
        View->DoChartRepaint();
        qel::gui::PumpPending();
        const qel::gui::CWindowImage picture = qel::gui::GrabWindow(chart.GetSafeHwnd(), TRUE);
        // The bar from its high to its low, wick and body, in its colour.
        const auto barPixels = [&](int index, COLORREF colour) {
            const PlotPoint* p = chart.GetPoint(0, index);
            const int x = chart.XOfIndex(p->x);
            return picture.CountPixels(CRect(x - 3, chart.YOf(0, p->high), x + 4, chart.YOf(0, p->low)), colour);
        };
        EXPECT_GT(barPixels(25, c.follows ? newEven : oldEven), 10);
        EXPECT_EQ(barPixels(25, c.follows ? oldEven : newEven), 0);
        EXPECT_GT(barPixels(last, c.follows ? newUp : oldUp), 10);
        EXPECT_EQ(barPixels(last, c.follows ? oldUp : newUp), 0);
        View->DestroyWindow();
        OpenView();
    }
}

TEST_F(ChartMouse, TrendLinesSnapToWholeBarsAndAVerticalLineStays)
{
    ShowBars(10);
    CQELTChart& chart = View->Chart();
    chart.AddLine({2.4, 10, 5.5, 13});
    chart.AddLine({3.2, 10, 12.0, 19});
    chart.AddLine({4.4, 10, 4.2, 30});
    View->SnapTrendLine(0);
    View->SnapTrendLine(1);
    View->SnapTrendLine(2);
    EXPECT_EQ(chart.GetLine(0)->x1, 2);
    EXPECT_EQ(chart.GetLine(0)->x2, 6);
    // Beyond the last bar: its end slides back along it to bar 9.
    EXPECT_EQ(chart.GetLine(1)->x2, 9);
    EXPECT_DOUBLE_EQ(chart.GetLine(1)->v2, 10 + 9.0 / 9 * 6);
    EXPECT_EQ(chart.GetLine(2)->x1, 4);
    EXPECT_EQ(chart.GetLine(2)->x2, 4);
    EXPECT_DOUBLE_EQ(chart.GetLine(2)->v2, 30);
}

TEST_F(ChartMouse, TheCrossLinesDrawnTwiceRestoreEveryPixel)
{
    ShowBars(50);
    CQELTChart& chart = View->Chart();
    chart.UpdateWindow();
    CClientDC dc(&chart);
    const CRect plot = chart.PlotRect();
    const int y = plot.CenterPoint().y, x = plot.CenterPoint().x;
    std::vector<COLORREF> before;
    for (int i = plot.left; i < plot.right; i += 7)
        before.push_back(dc.GetPixel(i, y));
    View->DrawCrossLineY(y, &dc);
    const COLORREF inverted = dc.GetPixel(plot.left + 7, y);
    EXPECT_EQ(inverted, RGB(255, 255, 255) ^ before[1]);
    // The same line again: the old one is inverted back and the new drawn.
    View->m_nCrossY = -1;
    View->DrawCrossLineY(y, &dc);
    std::vector<COLORREF> after;
    for (int i = plot.left; i < plot.right; i += 7)
        after.push_back(dc.GetPixel(i, y));
    EXPECT_EQ(after, before);
    View->m_nCrossX = -1;
    View->DrawCrossLineX(x, &dc);
    EXPECT_EQ(View->m_nCrossX, x);
    View->DrawCrossLineY(plot.bottom + 50, &dc);
    EXPECT_EQ(View->m_nCrossY, y);
}

TEST_F(ChartMouse, TheCrossHairLeavesNoTrailWhenItMoves)
{
    ShowBars(50);
    CQELTChart& chart = View->Chart();
    chart.UpdateWindow();
    const CRect plot = chart.PlotRect();
    const int y1 = plot.top + plot.Height() / 3, y2 = plot.top + plot.Height() / 2;
    const int x1 = plot.left + plot.Width() / 3, x2 = plot.left + plot.Width() / 2;
    CClientDC dc(&chart);
    // Along the first lines, away from the value box at their crossing.
    const auto row = [&] {
        std::vector<COLORREF> pixels;
        for (int i = plot.left; i < x1 - 2; i += 5)
            pixels.push_back(dc.GetPixel(i, y1));
        for (int j = y1 + 2; j < plot.bottom; j += 5)
            pixels.push_back(dc.GetPixel(x1, j));
        return pixels;
    };
    const std::vector<COLORREF> before = row();
    View->m_bButtonDown = View->m_bPressInPlot = true;
    View->m_bSnapCrossHair = false;
    View->OnMouseMoveTChart(0, x1, y1);
    EXPECT_NE(row(), before);
    View->OnMouseMoveTChart(0, x2, y2);
    EXPECT_EQ(row(), before);
    EXPECT_EQ(View->m_nCrossY, y2);
    EXPECT_EQ(View->m_nCrossX, x2);
}

// Away from the newest bars the corner box offers the way back: a click on
// it, or command 32917, pins the newest point at the right edge instead of
// opening the data window.
TEST_F(ChartMouse, TheCornerBoxAndItsCommandGoBackToTheNewestPoint)
{
    // The command acts while the chart is visible.
    Parent.ShowWindow(SW_SHOW);
    for (const bool click : {true, false}) {
        ShowBars(300);
        // The time axis dragged to the right: older bars.
        const int axisY = TimeAxisY();
        View->Chart().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, axisY));
        for (int x = 103; x <= 160; x += 3)
            View->Chart().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, axisY));
        View->Chart().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(160, axisY));
        ASSERT_FALSE(View->m_bAtRightEnd);
        const PlotSeries* main = View->Chart().GetSeries(0);
        const double newest = std::max(main->points.front().x, main->points.back().x);
        ASSERT_LT(View->Chart().GetBottomMax(), newest);
        const CPoint centre = View->CornerBoxRect().CenterPoint();
        View->Chart().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
        ASSERT_TRUE(View->m_bCornerHover);
        const COLORREF drawn = View->m_clrLastCorner;
        if (click) {
            View->Chart().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
            View->Chart().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
        } else {
            View->SendMessage(WM_COMMAND, ID_CHART_EDGE_FIX);
        }
        EXPECT_TRUE(View->m_bAtRightEnd) << click;
        EXPECT_GE(View->Chart().GetBottomMax(), newest) << click;
        EXPECT_FALSE(View->m_bCornerHover) << click;
        EXPECT_EQ(View->m_clrLastCorner, RGB(255 - GetRValue(drawn), 255 - GetGValue(drawn), 255 - GetBValue(drawn)))
            << click;
        EXPECT_TRUE(View->m_pDataWindow == nullptr || !View->m_pDataWindow->shown) << click;
    }
}

TEST_F(ChartMouse, CancellingSaysWhetherAModeWasOn)
{
    ShowBars(10);
    EXPECT_FALSE(View->CancelMouseModes());
    View->m_bZoomMode = true;
    View->Chart().LineToolActive = true;
    EXPECT_TRUE(View->CancelMouseModes());
    EXPECT_FALSE(View->m_bZoomMode);
    EXPECT_FALSE(View->Chart().LineToolActive);
    EXPECT_EQ(View->m_rcZoom.left, -1);
}

// Trend lines with the mouse, through the toolkit: "Draw trend line", then a
// press, a move and a release in the price panel; a press on a line and a drag.
class ChartLineTool : public ChartMouse {
protected:
    void SetUp() override
    {
        ChartMouse::SetUp();
        Parent.ShowWindow(SW_SHOW);
        ShowBars(40);
        qel::gui::PumpPending();
    }
    CPoint Screen(CPoint client)
    {
        View->Chart().ClientToScreen(&client);
        return client;
    }
    void Drag(CPoint from, CPoint to)
    {
        qel::gui::SimulateMouse(WM_LBUTTONDOWN, Screen(from), MK_LBUTTON);
        qel::gui::SimulateMouse(WM_MOUSEMOVE, Screen(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2)), MK_LBUTTON);
        qel::gui::SimulateMouse(WM_MOUSEMOVE, Screen(to), MK_LBUTTON);
        qel::gui::SimulateMouse(WM_LBUTTONUP, Screen(to), 0);
        qel::gui::PumpPending();
    }
    // The point of bar `index` at `value` on the price panel.
    CPoint At(double index, double value) { return {View->Chart().XOfIndex(index), View->Chart().YOf(0, value)}; }
    // The line's texts sent to the other charts, as records.
    std::vector<CQELTrendLineData> Sent()
    {
        std::vector<CQELTrendLineData> records;
        for (const auto& [code, text] : Hub.General) {
            CString line = UnescapeTrendText(CString(text));
            line.TrimRight(L"\n");
            CQELTrendLineData r;
            if (code == 71 && r.FromText(line))
                records.push_back(r);
        }
        Hub.General.clear();
        return records;
    }
};

TEST_F(ChartLineTool, APressDragAndReleaseDrawsALineSnappedToBarsAndSendsIt)
{
    CQELTChart& chart = View->Chart();
    View->SendMessage(WM_COMMAND, ID_TREND_DRAW);
    ASSERT_TRUE(chart.LineToolActive);
    // Between bars: the line is snapped to whole ones.
    const CPoint from = At(20.3, 12), to = At(30.4, 15);
    Drag(from, to);
    ASSERT_EQ(View->m_trendLines.size(), 1u);
    EXPECT_FALSE(chart.LineToolActive);
    EXPECT_FALSE(View->m_bToolDragging);
    const CQELTrendLineData& record = *View->m_trendLines.begin()->second;
    EXPECT_EQ(record.m_dStartX, 20);
    EXPECT_EQ(record.m_dEndX, 30);
    EXPECT_NEAR(record.m_dStartValue, chart.ValueAt(0, from.y), 1e-9);
    EXPECT_NEAR(record.m_dEndValue, chart.ValueAt(0, to.y), 1e-9);
    EXPECT_EQ(record.m_strStartTime, CString(chart.GetPoint(0, 20)->label));
    ASSERT_EQ(chart.GetLineCount(), 1);
    EXPECT_EQ(chart.GetLine(0)->pen, RGB(255, 255, 255) ^ (chart.BackColor & 0xFFFFFF));
    const std::vector<CQELTrendLineData> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].m_nId, record.m_nId);
}

TEST_F(ChartLineTool, AClickOrAPressOffThePricePanelDrawsNothingAndARightPressEndsTheTool)
{
    CQELTChart& chart = View->Chart();
    View->SendMessage(WM_COMMAND, ID_TREND_DRAW);
    const CPoint p = At(22, 12);
    Drag(p, p + CPoint(1, 1));
    const CPoint onTimeAxis(p.x, chart.TimeAxisY() + 5);
    Drag(onTimeAxis, onTimeAxis + CPoint(60, 0));
    EXPECT_EQ(chart.GetLineCount(), 0);
    EXPECT_TRUE(View->m_trendLines.empty());
    EXPECT_TRUE(chart.LineToolActive);

    // A right press while a line is half drawn ends the tool: no line.
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, Screen(p), MK_LBUTTON);
    qel::gui::SimulateMouse(WM_MOUSEMOVE, Screen(p + CPoint(40, -20)), MK_LBUTTON);
    qel::gui::SimulateMouse(WM_RBUTTONDOWN, Screen(p + CPoint(40, -20)), MK_LBUTTON | MK_RBUTTON);
    qel::gui::SimulateMouse(WM_RBUTTONUP, Screen(p + CPoint(40, -20)), MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, Screen(p + CPoint(60, -30)), 0);
    qel::gui::PumpPending();
    EXPECT_FALSE(chart.LineToolActive);
    EXPECT_EQ(chart.GetLineCount(), 0);
    EXPECT_TRUE(View->m_trendLines.empty());

    // Taken again, a drag gives one line: the dropped one does not come back.
    View->SendMessage(WM_COMMAND, ID_TREND_DRAW);
    Drag(p, p + CPoint(60, -30));
    EXPECT_EQ(chart.GetLineCount(), 1);
    EXPECT_EQ(View->m_trendLines.size(), 1u);
}

TEST_F(ChartLineTool, APressOnALineSelectsItAndADragMovesItOrOnlyTheEndItHeld)
{
    CQELTChart& chart = View->Chart();
    View->SendMessage(WM_COMMAND, ID_TREND_DRAW);
    Drag(At(20, 12), At(30, 14));
    ASSERT_EQ(View->m_trendLines.size(), 1u);
    Sent();
    const CQELTrendLineData& record = *View->m_trendLines.begin()->second;

    // Beside the line: nothing selected, nothing moves.
    const CPoint middle = At(25, 13);
    Drag(middle + CPoint(0, 12), middle + CPoint(40, 30));
    EXPECT_EQ(chart.SelectedLine, -1);
    EXPECT_EQ(record.m_dStartX, 20);
    EXPECT_TRUE(Sent().empty());

    // On it: the whole line goes three bars right and down by the pointer's way.
    const int step = chart.XOfIndex(1) - chart.XOfIndex(0);
    const CPoint to = middle + CPoint(3 * step, 20);
    Drag(middle, to);
    EXPECT_EQ(chart.SelectedLine, 0);
    EXPECT_EQ(chart.GetProperty(CPlotChart::PropertyPressTarget), CPlotChart::PressOnToolLine);
    EXPECT_FALSE(View->m_bToolDragging);
    const double dv = chart.ValueAt(0, to.y) - chart.ValueAt(0, middle.y);
    EXPECT_EQ(record.m_dStartX, 23);
    EXPECT_EQ(record.m_dEndX, 33);
    EXPECT_NEAR(record.m_dStartValue, 12 + dv, 0.05);
    EXPECT_NEAR(record.m_dEndValue, 14 + dv, 0.05);
    std::vector<CQELTrendLineData> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].m_dStartX, 23);

    // By its end: only the end moves.
    const double startValue = record.m_dStartValue;
    Drag(At(33, record.m_dEndValue), At(37, record.m_dEndValue));
    EXPECT_EQ(record.m_dStartX, 23);
    EXPECT_DOUBLE_EQ(record.m_dStartValue, startValue);
    EXPECT_EQ(record.m_dEndX, 37);
    ASSERT_EQ(Sent().size(), 1u);
}

// A horizontal line placed in its mode and then taken with the mouse: it
// follows the pointer while the button is down, and one dropped above its
// section stays just inside it.
TEST_F(ChartLineTool, AHorizontalLineTakenWithTheMouseFollowsThePointer)
{
    CQELTChart& chart = View->Chart();
    const CRect plot = chart.PlotRect();
    const COLORREF yellow = RGB(255, 255, 0);
    const auto rowOf = [&](const qel::gui::CWindowImage& picture, int y) {
        return picture.CountPixels(CRect(plot.left, y, plot.right, y + 1), yellow);
    };
    struct Case {
        const char* what;
        int section;
        int dy; // the pointer's way up from the press
    };
    for (const Case& c : {Case{"within the price section", 0, 40}, Case{"above the volume section", 1, 60}}) {
        SCOPED_TRACE(c.what);
        chart.HLines.clear();
        const CRect panel = chart.PanelRect(c.section);
        // Left of the middle: the data window opens at a press, to its right.
        const CPoint from(plot.left + plot.Width() / 2, panel.top + panel.Height() * 3 / 4), to(from.x - 30, from.y - c.dy);
        View->SendMessage(WM_COMMAND, ID_CHART_HLINE_MODE);
        qel::gui::SimulateMouse(WM_LBUTTONDOWN, Screen(from), MK_LBUTTON);
        qel::gui::SimulateMouse(WM_LBUTTONUP, Screen(from), 0);
        qel::gui::PumpPending();
        ASSERT_EQ(chart.HLines.size(), 1u);
        ASSERT_EQ(chart.HLines[0].section, c.section);
        View->m_bModified = false;

        qel::gui::SimulateMouse(WM_LBUTTONDOWN, Screen(from), MK_LBUTTON);
        qel::gui::SimulateMouse(WM_MOUSEMOVE, Screen(to), MK_LBUTTON);
        qel::gui::PumpPending();
        EXPECT_EQ(View->m_nDragToolLine, 0);
        EXPECT_DOUBLE_EQ(chart.HLines[0].value, chart.ValueAt(c.section, to.y));
        // Gone from where it was (at the pointer the cross line inverts it).
        EXPECT_LT(rowOf(qel::gui::GrabWindow(chart.GetSafeHwnd(), TRUE), from.y), plot.Width() / 4);
        qel::gui::SimulateMouse(WM_LBUTTONUP, Screen(to), 0);
        qel::gui::PumpPending();
        EXPECT_EQ(View->m_nDragToolLine, -1);
        EXPECT_TRUE(View->m_bModified);
        const int y = to.y >= panel.top ? to.y : panel.top + 5;
        EXPECT_DOUBLE_EQ(chart.HLines[0].value, chart.ValueAt(c.section, y));
        EXPECT_GT(rowOf(qel::gui::GrabWindow(chart.GetSafeHwnd(), TRUE), y), plot.Width() / 2);
    }
}

// A zoom band being dragged while the chart is painted again (a quote, the
// update timer): the paint shows the band, and the next move leaves no frame
// behind.
TEST_F(ChartLineTool, AZoomBandDraggedThroughARepaintStaysAndLeavesNoFrame)
{
    CQELTChart& chart = View->Chart();
    const CRect plot = chart.PlotRect();
    View->DoChartRepaint();
    qel::gui::PumpPending();
    const qel::gui::CWindowImage plain = qel::gui::GrabWindow(chart.GetSafeHwnd(), TRUE);
    // The pixels changed in a narrow strip of the plot's height about x.
    const auto changedAt = [&](const qel::gui::CWindowImage& picture, int x) {
        const CRect strip(x - 2, plot.top + 2, x + 3, plot.bottom - 2);
        return picture.Part(strip).CountDifferences(plain.Part(strip));
    };
    const int y = plot.CenterPoint().y, x0 = plot.left + 60, x1 = x0 + 80, x2 = x1 + 60;
    // No data window under the pointer.
    View->SendMessage(WM_COMMAND, ID_DATA_WINDOW_NONE);
    View->SendMessage(WM_COMMAND, ID_CHART_ZOOM_MODE);
    ASSERT_TRUE(View->m_bZoomMode);
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, Screen(CPoint(x0, y)), MK_LBUTTON);
    // One move at a time: the first starts the band at the pointer.
    qel::gui::SimulateMouse(WM_MOUSEMOVE, Screen(CPoint(x0 + 10, y)), MK_LBUTTON);
    qel::gui::PumpPending();
    qel::gui::SimulateMouse(WM_MOUSEMOVE, Screen(CPoint(x1, y)), MK_LBUTTON);
    qel::gui::PumpPending();
    ASSERT_TRUE(View->m_bRectDrag);
    EXPECT_GT(changedAt(qel::gui::GrabWindow(chart.GetSafeHwnd(), TRUE), x1), plot.Height() / 2);

    View->DoChartRepaint();
    qel::gui::PumpPending();
    EXPECT_GT(changedAt(qel::gui::GrabWindow(chart.GetSafeHwnd(), TRUE), x1), plot.Height() / 2);
    qel::gui::SimulateMouse(WM_MOUSEMOVE, Screen(CPoint(x2, y)), MK_LBUTTON);
    qel::gui::PumpPending();
    const qel::gui::CWindowImage moved = qel::gui::GrabWindow(chart.GetSafeHwnd(), TRUE);
    EXPECT_EQ(changedAt(moved, x1), 0);
    EXPECT_GT(changedAt(moved, x2), plot.Height() / 2);
    EXPECT_GT(changedAt(moved, x0), plot.Height() / 2);
    qel::gui::SimulateMouse(WM_LBUTTONUP, Screen(CPoint(x2, y)), 0);
    qel::gui::PumpPending();
    EXPECT_FALSE(View->m_bZoomMode);
}

} // namespace

namespace {

// A border hovered before a line or band mode is taken is not dragged by the
// mode's press: the sections stay and the mode does its own work.
TEST_F(ChartLineTool, AModeTakenOverASectionBorderLeavesTheSectionsAlone)
{
    CQELTChart& chart = View->Chart();
    ASSERT_GE(chart.GetPanelCount(), 2);
    View->SendMessage(WM_COMMAND, ID_DATA_WINDOW_NONE);
    const CRect plot = chart.PlotRect();
    const int x = plot.CenterPoint().x;
    const auto panels = chart.GetPanelPositions();
    struct Case {
        unsigned command;
        bool pressBeforeMove; // the press comes with no move in the mode
    };
    // The horizontal-line and zoom modes end with their press or release;
    // the range mode, which stays on, comes last.
    const Case cases[] = {
        {ID_CHART_ZOOM_MODE, true},  {ID_CHART_ZOOM_MODE, false}, {ID_CHART_HLINE_MODE, true},
        {ID_CHART_HLINE_MODE, false}, {ID_CHART_RECT_MODE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << (c.pressBeforeMove ? " press first" : " move first"));
        const int border = chart.PanelRect(1).top + 1;
        qel::gui::SimulateMouse(WM_MOUSEMOVE, Screen(CPoint(x, plot.top + 10)), 0);
        qel::gui::SimulateMouse(WM_MOUSEMOVE, Screen(CPoint(x, border)), 0);
        qel::gui::PumpPending();
        ASSERT_EQ(View->m_nHoverSection, 1);
        const std::size_t lines = chart.HLines.size();
        View->SendMessage(WM_COMMAND, c.command);
        if (!c.pressBeforeMove) {
            qel::gui::SimulateMouse(WM_MOUSEMOVE, Screen(CPoint(x + 1, border)), 0);
            qel::gui::PumpPending();
            EXPECT_EQ(View->m_nHoverSection, -1);
        }
        const CPoint from(x + 1, border), to(x + 80, plot.top + plot.Height() / 3);
        qel::gui::SimulateMouse(WM_LBUTTONDOWN, Screen(from), MK_LBUTTON);
        qel::gui::PumpPending();
        EXPECT_FALSE(View->m_bSectionDrag);
        qel::gui::SimulateMouse(WM_MOUSEMOVE, Screen(CPoint(x + 40, to.y)), MK_LBUTTON);
        qel::gui::PumpPending();
        qel::gui::SimulateMouse(WM_MOUSEMOVE, Screen(to), MK_LBUTTON);
        qel::gui::PumpPending();
        qel::gui::SimulateMouse(WM_LBUTTONUP, Screen(to), 0);
        qel::gui::PumpPending();
        EXPECT_EQ(chart.GetPanelPositions(), panels);
        if (c.command == ID_CHART_HLINE_MODE) {
            EXPECT_EQ(chart.HLines.size(), lines + 1);
            EXPECT_FALSE(View->m_bHLineMode);
        } else if (c.command == ID_CHART_ZOOM_MODE) {
            EXPECT_FALSE(View->m_bZoomMode);
        } else {
            EXPECT_TRUE(View->m_bRectMode);
            EXPECT_NE(View->m_rcZoom.left, -1);
        }
    }
}

} // namespace

namespace {

// A horizontal line dragged in the volume section shows its value in the
// last-tick box at the pointer's height, on that section's scale.
TEST_F(ChartLineTool, TheValueBoxOfALineDraggedInALowerSectionSitsAtThePointer)
{
    CQELTChart& chart = View->Chart();
    const CRect plot = chart.PlotRect(), panel = chart.PanelRect(1);
    const CPoint from(plot.left + plot.Width() / 2, panel.top + panel.Height() * 3 / 4), to(from.x - 30, from.y - 10);
    ASSERT_GT(to.y, panel.top);
    View->SendMessage(WM_COMMAND, ID_CHART_HLINE_MODE);
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, Screen(from), MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, Screen(from), 0);
    qel::gui::PumpPending();
    ASSERT_EQ(chart.HLines.size(), 1u);
    ASSERT_EQ(chart.HLines[0].section, 1);

    qel::gui::SimulateMouse(WM_LBUTTONDOWN, Screen(from), MK_LBUTTON);
    qel::gui::SimulateMouse(WM_MOUSEMOVE, Screen(to), MK_LBUTTON);
    qel::gui::PumpPending();
    ASSERT_EQ(View->m_nDragToolLine, 0);
    const CRect box = View->m_rcLastTick;
    qel::gui::SimulateMouse(WM_LBUTTONUP, Screen(to), 0);
    qel::gui::PumpPending();
    EXPECT_EQ(box.left, chart.ValueAxisX() + 6);
    EXPECT_NEAR(box.CenterPoint().y, to.y, 2);
}

} // namespace

namespace {

// A horizontal line on the price panel taken with the mouse shows its own
// value in the last-tick box, at its height on the press and at the
// pointer's while dragged: on a percent scale, and on prices below 1.
class ChartLineValueBox : public ChartMouse {
protected:
    void SetUp() override
    {
        ChartMouse::SetUp();
        Parent.ShowWindow(SW_SHOW);
    }
    // A new chart asked for through the symbol entry (its percent scale from
    // the defaults), its quote, then its bars around `base`.
    void ShowChart(bool percent, double base, double step, double last, double close)
    {
        WritePrivateProfileString(L"Chart-0", L"Percent", percent ? L"1" : L"0", L".\\$QelLast.ini");
        View->RunDialog = [](CQELDlgBaseData& dialog) {
            dialog.m_strSymbol = L"GLDX";
            return static_cast<INT_PTR>(IDOK);
        };
        View->SendMessage(WM_USER + 1, 0, 0);
        ASSERT_EQ(View->m_bPercent, percent);
        CQuoteRplyMsg quote;
        auto* item = new CQuoteItem;
        item->Sym = "GLDX";
        item->LastPrice = last;
        item->ClosePrice = close;
        item->PriceDisplay = 12; // two decimals
        quote.AddQuoteItem(item);
        View->UpdateChartWithRplyQuote(quote);
        std::vector<Bar> bars;
        for (int i = 0; i < 30; ++i) {
            char time[16];
            std::snprintf(time, sizeof time, "20261217%02d%02d", 9 + (29 - i) / 60, (29 - i) % 60);
            const double open = base + (i % 5) * step;
            bars.push_back({time, open, open + step, open - step, open + step / 2});
        }
        ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday, bars);
        qel::gui::PumpPending();
    }
    CPoint Screen(CPoint client)
    {
        View->Chart().ClientToScreen(&client);
        return client;
    }
};

TEST_F(ChartLineValueBox, ALinesBoxShowsItsOwnValueOnAPercentScaleAndBelowOne)
{
    const struct {
        const char* what;
        bool percent;
        double base, step, last, close;
    } cases[] = {
        // 11 to 13 over a close of 10: 10 to 30 percent.
        {"percent", true, 11, 0.5, 12.9, 10},
        {"prices below one", false, 0.45, 0.03, 0.58, 0.5},
        // -5 to +5 percent: the line's value lies below 1.
        {"percent about nought", true, 9.5, 0.25, 10.4, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShowChart(c.percent, c.base, c.step, c.last, c.close);
        CQELTChart& chart = View->Chart();
        ASSERT_GT(chart.GetPointCount(0), 0);
        chart.HLines.clear();
        const CRect plot = chart.PlotRect(), panel = chart.PanelRect(0);
        // Low in the panel, far from the last price near its top.
        const CPoint from(plot.left + plot.Width() / 2, panel.top + panel.Height() * 3 / 4), to(from.x - 30, from.y - 20);
        View->SendMessage(WM_COMMAND, ID_CHART_HLINE_MODE);
        qel::gui::SimulateMouse(WM_LBUTTONDOWN, Screen(from), MK_LBUTTON);
        qel::gui::SimulateMouse(WM_LBUTTONUP, Screen(from), 0);
        qel::gui::PumpPending();
        ASSERT_EQ(chart.HLines.size(), 1u);
        ASSERT_EQ(chart.HLines[0].section, 0);
        const int lineY = chart.YOf(0, chart.HLines[0].value);

        qel::gui::SimulateMouse(WM_LBUTTONDOWN, Screen(from), MK_LBUTTON);
        qel::gui::PumpPending();
        EXPECT_NEAR(View->m_rcLastTick.CenterPoint().y, lineY, 2);
        qel::gui::SimulateMouse(WM_MOUSEMOVE, Screen(to), MK_LBUTTON);
        qel::gui::PumpPending();
        ASSERT_EQ(View->m_nDragToolLine, 0);
        const CRect box = View->m_rcLastTick;
        qel::gui::SimulateMouse(WM_LBUTTONUP, Screen(to), 0);
        qel::gui::PumpPending();
        EXPECT_EQ(box.left, chart.ValueAxisX() + 6);
        EXPECT_NEAR(box.CenterPoint().y, to.y, 2);
    }
}

} // namespace

namespace {

// "Data of a range": the pointer shows the first-corner cursor until a band
// is dragged, then the inside cursor over the band and the mode's cursor
// elsewhere; the band's use ends the mode and its cursors.
TEST_F(ChartLineTool, TheRangeModesCursorFollowsTheBand)
{
    const CRect plot = View->Chart().PlotRect();
    const int y = plot.CenterPoint().y, x0 = plot.left + 60, x1 = x0 + 120;
    const auto cursorAt = [&](CPoint p) {
        // The cursor is asked for before each move is handled: the second
        // move shows what the first left.
        qel::gui::SimulateMouse(WM_MOUSEMOVE, Screen(p), 0);
        qel::gui::PumpPending();
        qel::gui::SimulateMouse(WM_MOUSEMOVE, Screen(p + CPoint(1, 0)), 0);
        qel::gui::PumpPending();
        return ::GetCursor();
    };
    const auto resource = [](int id) { return ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id)); };
    // No data view comes up when the band is used.
    View->RunDialog = [](CQELDlgBaseData&) { return static_cast<INT_PTR>(IDCANCEL); };
    View->SendMessage(WM_COMMAND, ID_CHART_RECT_MODE);
    ASSERT_TRUE(View->m_bRectMode);
    EXPECT_EQ(cursorAt(CPoint(x0, y)), resource(CursorRectFirst));

    // One move at a time: the first starts the band at the pointer.
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, Screen(CPoint(x0, y)), MK_LBUTTON);
    qel::gui::SimulateMouse(WM_MOUSEMOVE, Screen(CPoint(x0 + 10, y)), MK_LBUTTON);
    qel::gui::PumpPending();
    qel::gui::SimulateMouse(WM_MOUSEMOVE, Screen(CPoint(x1, y)), MK_LBUTTON);
    qel::gui::PumpPending();
    qel::gui::SimulateMouse(WM_LBUTTONUP, Screen(CPoint(x1, y)), 0);
    qel::gui::PumpPending();
    ASSERT_TRUE(View->m_bRectMode);

    EXPECT_EQ(cursorAt(CPoint((x0 + x1) / 2, y)), resource(CursorRectInside));
    EXPECT_EQ(cursorAt(CPoint(x1 + 40, y)), resource(CursorRect));
    EXPECT_EQ(cursorAt(CPoint((x0 + x1) / 2, y + 20)), resource(CursorRectInside));

    // A press inside uses the band and ends the mode.
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, Screen(CPoint((x0 + x1) / 2, y)), MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, Screen(CPoint((x0 + x1) / 2, y)), 0);
    qel::gui::PumpPending();
    EXPECT_FALSE(View->m_bRectMode);
    EXPECT_NE(cursorAt(CPoint((x0 + x1) / 2, y)), resource(CursorRectInside));

    // Taken again, the first corner is pending once more.
    View->SendMessage(WM_COMMAND, ID_CHART_RECT_MODE);
    EXPECT_EQ(cursorAt(CPoint(x0, y)), resource(CursorRectFirst));
}

} // namespace

namespace {

// A right press in the plot shows the chart's context menu: its "Tools"
// item opens the Chart menu's tools (the line and range modes, Fibonacci
// and pivots), not the kinds of data window.
TEST_F(ChartLineTool, TheContextMenusToolsOpenTheChartMenusTools)
{
    const CRect plot = View->Chart().PlotRect();
    const CPoint p(plot.left + plot.Width() / 3, plot.top + plot.Height() / 3);
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(0);
    qel::gui::SimulateMouse(WM_RBUTTONDOWN, Screen(p), MK_RBUTTON);
    qel::gui::SimulateMouse(WM_RBUTTONUP, Screen(p), 0);
    qel::gui::PumpPending();
    const auto shown = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(shown.size(), 1u);
    const auto& items = shown[0].items;
    const auto tools = std::find_if(items.begin(), items.end(), [](const qel::gui::PopupMenuItemRecord& r) {
        return r.text == qel::gui::LoadResourceString(IDS_MENU_CHART_DIALOG + 9);
    });
    ASSERT_NE(tools, items.end());
    EXPECT_NE(tools->state & MF_POPUP, 0u);
    // The pop-ups' items, depth first: the chart kinds, bar styles and zoom,
    // the trend lines, then the tools.
    std::vector<UINT> nested;
    for (const auto& r : shown[0].nested)
        nested.push_back(r.id);
    const std::vector<UINT> toolIds = {ID_CHART_HLINE_MODE, ID_CHART_RECT_MODE, ID_CHART_FIBO_MODE, ID_CHART_FIBO_OFF,
                                       0, ID_CHART_PIVOT};
    ASSERT_GE(nested.size(), toolIds.size());
    EXPECT_EQ(std::vector<UINT>(nested.end() - static_cast<std::ptrdiff_t>(toolIds.size()), nested.end()), toolIds);
    for (const UINT kind : {ID_DATA_WINDOW_FLOATING, ID_DATA_WINDOW_PRESSED, ID_DATA_WINDOW_NONE})
        EXPECT_EQ(std::count(nested.begin(), nested.end(), kind), 0) << kind;
    // The chart kinds, bar styles and zoom come first, as in the Chart menu.
    ASSERT_FALSE(nested.empty());
    EXPECT_EQ(nested.front(), ID_CHART_LINE);
}

} // namespace
