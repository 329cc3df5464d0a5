/*
 * Checks what the chart view lays over its price series: period separators and their labels,
 * reference lines, Fibonacci prices, the last tick box and the cross hair's value boxes. A test
 * loads bars through ShowReply, sets fields of the view by hand and then reads back either the
 * view's own results or the pixels of the chart window. The pixel tests need a visible parent
 * window and a finished repaint before they grab a picture. Replies carry the newest bar first,
 * while point 0 on the chart is the oldest bar.
 */
#include "ChartTestSupport.h"
#include "Platform/Gui/WindowTesting.h"
#include "FrontEnd/Chart/ChartResource.h"

#include <cstdio>
#include <string>

namespace {

class ChartOverlays : public ChartViewTest {
protected:
    // Bars of `granularity` dated by `times` (oldest first).
    void ShowDated(int granularity, int chartType, std::vector<const char*> times)
    {
        std::vector<Bar> bars;
        // Walked from the back to turn oldest-first dates into a newest-first reply: the last date
        // given becomes bars[0] but ends up as the highest point index.
        for (auto it = times.rbegin(); it != times.rend(); ++it)
            bars.push_back({*it, 10, 12, 8, 11});
        ShowReply("GLDX", granularity, 1, chartType, bars);
    }
    std::vector<std::pair<int, CString>> Marks()
    {
        // Index and text are copied into plain pairs so that a test can compare all marks, their
        // order included, with one EXPECT_EQ.
        std::vector<std::pair<int, CString>> out;
        for (const auto& mark : View->PeriodMarks(0, View->Chart().GetPointCount(0)))
            out.emplace_back(mark.index, mark.text);
        return out;
    }
};

TEST_F(ChartOverlays, OnADailyChartTheJanuaryLabelCarriesTheYear)
{
    View->m_dlgChartProp.m_dZoomPointsPerPixel = 0.05;
    ShowDated(5, CQELChartView::ChartDaily, {"20261230", "20261231", "20270104", "20270105", "20270201"});
    View->m_bDense = false;
    // 20270104 is point 2 and 20270201 is point 4, the first bars of their months. Point 0 opens
    // December on this chart but gets no mark; its label comes from FirstDateLabel instead.
    const std::vector<std::pair<int, CString>> expected = {{2, View->GetMonthName(1) + L"2027"},
                                                           {4, View->GetMonthName(2)}};
    EXPECT_EQ(Marks(), expected);
    EXPECT_EQ(View->FirstDateLabel(0), View->GetMonthName(12) + L"2026");
    // Dense: years only.
    View->m_bDense = true;
    // The February mark at point 4 goes away altogether here, not just its text.
    const std::vector<std::pair<int, CString>> dense = {{2, L"2027"}};
    EXPECT_EQ(Marks(), dense);
    // Without date labels the separators stay, unlabelled.
    View->m_bDense = false;
    View->m_bDateLabel = false;
    // Asserted rather than expected, because the next line indexes the result and must not run on
    // an empty vector.
    ASSERT_EQ(Marks().size(), 2u);
    EXPECT_TRUE(Marks()[0].second.IsEmpty());
}

TEST_F(ChartOverlays, ZoomedOutWeeklyAndMonthlyChartsLabelOnlyYearsDivisibleByFive)
{
    // Each bar after the first opens a new year, so at most eight marks can appear, 2019 to 2026.
    // The 2018 bar is point 0 and gets none.
    const std::vector<const char*> years = {"20181231", "20190107", "20200106", "20210104", "20220103",
                                            "20230102", "20240101", "20250106", "20260105"};
    // Each granularity is tried on both sides of its own threshold: weekly bars (6) thin out
    // somewhere between 0.3 and 0.5 points per pixel, monthly bars (7) between 0.05 and 0.2.
    const struct {
        int granularity;
        double zoom;
        std::vector<CString> labels;
    } cases[] = {
        {6, 0.5, {L"2020", L"2025"}},
        {6, 0.3, {L"2019", L"2020", L"2021", L"2022", L"2023", L"2024", L"2025", L"2026"}},
        {7, 0.2, {L"2020", L"2025"}},
        {7, 0.05, {L"2019", L"2020", L"2021", L"2022", L"2023", L"2024", L"2025", L"2026"}},
    };
    for (const auto& c : cases) {
        // Folds both inputs into one number that differs for each case: 60.5, 60.3, 70.2 and
        // 70.05.
        SCOPED_TRACE(c.granularity * 10 + c.zoom);
        ShowDated(c.granularity, CQELChartView::ChartDaily, years);
        // Set after the bars are loaded and with no repaint before Marks(), so the marks have to
        // follow the zoom in force at the moment of the call.
        View->m_dlgChartProp.m_dZoomPointsPerPixel = c.zoom;
        std::vector<CString> labels;
        for (const auto& [index, text] : Marks())
            labels.push_back(text);
        EXPECT_EQ(labels, c.labels);
    }
}

TEST_F(ChartOverlays, IntradayPeriodsChangeWithTheDay)
{
    ShowDated(3, CQELChartView::ChartIntraday, {"202612161550", "202612170930", "202612171000"});
    // Point 1 is the first bar of the 17th. Point 2 falls on the same day and adds no mark.
    const std::vector<std::pair<int, CString>> expected = {{1, View->GetMonthName(12) + L"17"}};
    EXPECT_EQ(Marks(), expected);
}

TEST_F(ChartOverlays, ReferenceLinesInPercentModeLieAtNoughtAndTheUnsetTradePointNeverShows)
{
    ShowDated(5, CQELChartView::ChartDaily, {"20261215", "20261216", "20261217"});
    View->Chart().SetAxisRange(0, 5, 15);
    EXPECT_TRUE(View->IsValueInView(10));
    // The upper end of the range counts as out of view.
    EXPECT_FALSE(View->IsValueInView(15));
    EXPECT_FALSE(View->IsValueInView(CQELChartView::NoLine));
    View->m_bPercent = true;
    EXPECT_EQ(View->ReferenceLineValue(10), 0);
    EXPECT_EQ(View->ReferenceLineValue(View->m_dTradePoint), 0);
    // A previous close of 0 makes every value 0.
    View->m_dPrevClose = 0;
    // 123 lies outside both this range and the next, so the differing answers can only come from
    // the 0 that replaces it: 0 is inside -1 to 1 and outside 1 to 2.
    View->Chart().SetAxisRange(0, -1, 1);
    EXPECT_TRUE(View->IsValueInView(123));
    View->Chart().SetAxisRange(0, 1, 2);
    EXPECT_FALSE(View->IsValueInView(123));
}

TEST_F(ChartOverlays, FibonacciLevelsFromTheHighOrTheLowAndOnePointGivesFiveEqualPrices)
{
    ShowReply("GLDX", 5, 1, CQELChartView::ChartDaily,
              {{"20261217", 10, 20, 12, 15}, {"20261216", 12, 12, 12, 12}, {"20261215", 10, 11, 9, 10}});
    // Points 0 to 2 cover all three bars. The high of 20 comes from point 2 and the low of 9 from
    // point 0, so the extremes are taken over the whole range and not from one bar.
    View->m_nFiboStart = 0;
    View->m_nFiboEnd = 2;
    View->m_bFiboFromHigh = true;
    View->ComputeFibonacci();
    EXPECT_TRUE(View->m_bFibo);
    const double high = 20, low = 9, d = high - low;
    // With d = 11 the prices are 20, 15.798, 14.5, 13.202 and 9.
    const double fromHigh[5] = {high, high - 0.382 * d, high - 0.5 * d, high - 0.618 * d, low};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(View->m_dFiboPrices[i], fromHigh[i]) << i;
    // The prices are stored results, so a changed flag or range takes effect with the next
    // ComputeFibonacci call.
    View->m_bFiboFromHigh = false;
    View->ComputeFibonacci();
    EXPECT_DOUBLE_EQ(View->m_dFiboPrices[0], low);
    // Counted from the low, 38.2% up is the same price as 61.8% down from the high: 9 + 4.202 = 20
    // - 6.798 = 13.202.
    EXPECT_DOUBLE_EQ(View->m_dFiboPrices[1], high - 0.618 * d);
    EXPECT_DOUBLE_EQ(View->m_dFiboPrices[4], high);
    EXPECT_DOUBLE_EQ(View->m_dFiboLevels[3], 0.618);

    // A range of one one-price bar: nothing between high and low.
    View->m_nFiboStart = View->m_nFiboEnd = 1;
    // High and low are both 12 here, so d is 0 and each level falls on 12.
    View->ComputeFibonacci();
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(View->m_dFiboPrices[i], 12) << i;
}

TEST_F(ChartOverlays, TheLastTickBoxSitsRightOfTheValueAxisAtThePrice)
{
    ShowDated(5, CQELChartView::ChartDaily, {"20261215", "20261216", "20261217"});
    View->Chart().SetAxisRange(0, 5, 15);
    View->DrawLastTickMark(10, 0);
    const CRect box = View->m_rcLastTick;
    EXPECT_EQ(box.left, View->Chart().ValueAxisX() + 6);
    // One pixel of slack, because the centre of a box of odd height is rounded to a whole
    // coordinate.
    EXPECT_NEAR(box.CenterPoint().y, View->Chart().YOf(0, 10), 1);
    // It moves with the price; a price out of view leaves it.
    View->DrawLastTickMark(12, 0);
    // Screen y grows downwards, so a higher price gives a smaller top.
    EXPECT_LT(View->m_rcLastTick.top, box.top);
    const CRect moved = View->m_rcLastTick;
    View->DrawLastTickMark(100, 0);
    EXPECT_EQ(View->m_rcLastTick, moved);
    // Price 10 is in view, yet with the box switched off the rectangle keeps its last place.
    // m_rcLastTick alone therefore does not tell whether a box is being drawn.
    View->m_bShowLastTickBox = false;
    View->DrawLastTickMark(10, 0);
    EXPECT_EQ(View->m_rcLastTick, moved);
}

} // namespace

namespace {

// A daily chart over New Year with its quote snapshot, painted on the screen.
class ChartOverlaysPainted : public ChartOverlays {
protected:
    // Loads the bars, then the quote snapshot, and shows the parent last, since the tests compare
    // pixels of a visible window.
    void ShowPainted()
    {
        std::vector<Bar> bars;
        const char* days[] = {"20261221", "20261222", "20261223", "20261228", "20261229", "20261230",
                              "20261231", "20270104", "20270105", "20270106", "20270107", "20270108"};
        int i = 0;
        for (const char* day : days) {
            // The base runs 10, 10.5, 11, 11.5, 12 and starts over, so the bars span 9 to 13 and
            // both quote prices below fall inside that span.
            const double base = 10 + (i++ % 5) * 0.5;
            bars.insert(bars.begin(), Bar{day, base, base + 1, base - 1, base + 0.5});
        }
        View->m_dlgChartProp.m_dZoomPointsPerPixel = 0.02;
        ShowReply("GLDX", 5, 1, CQELChartView::ChartDaily, bars);
        CQuoteRplyMsg quote;
        auto* item = new CQuoteItem;
        item->Sym = "GLDX";
        item->LastPrice = 11.2;
        // This becomes the previous close, at whose height the dotted line is looked for.
        item->ClosePrice = 11.0;
        item->PriceDisplay = 12; // two decimals
        quote.AddQuoteItem(item);
        View->UpdateChartWithRplyQuote(quote);
        Parent.ShowWindow(SW_SHOW);
    }
    qel::gui::CWindowImage Painted()
    {
        // The repaint leaves messages waiting; they are pumped before the grab so that the picture
        // shows the current settings and not the previous paint.
        View->DoChartRepaint();
        qel::gui::PumpPending();
        return qel::gui::GrabWindow(View->Chart().GetSafeHwnd(), TRUE);
    }
    // The x of the separator before the first January bar.
    int JanuarySeparatorX()
    {
        // The mark is found by its year text, so date labels have to be on. The separator stands
        // five pixels left of the bar's own x.
        for (const auto& mark : View->PeriodMarks(0, View->Chart().GetPointCount(0)))
            if (mark.text.Find(L"2027") >= 0)
                return View->Chart().XOfIndex(mark.index) - 5;
        // No such mark: -1 lies left of the plot, and the caller's check against the plot's left
        // edge stops the test.
        return -1;
    }
};

TEST_F(ChartOverlaysPainted, TheLastTickBoxShowsTheSnapshotsLastPriceAndStaysThroughAPlainPaint)
{
    ShowPainted();
    const qel::gui::CWindowImage picture = Painted();
    CQELTChart& chart = View->Chart();
    // A white box right of the value axis, at the last price's height,
    // joined to the axis by a white tick.
    const CRect box = View->m_rcLastTick;
    ASSERT_FALSE(box.IsRectEmpty());
    EXPECT_EQ(box.left, chart.ValueAxisX() + 6);
    const int y = chart.YOf(0, 11.2);
    EXPECT_NEAR(box.CenterPoint().y, y, 1);
    // The digits cover part of the box, so a third of its pixels is enough to prove the white
    // ground.
    EXPECT_GT(picture.CountPixels(box, RGB(255, 255, 255)), box.Width() * box.Height() / 3);
    // Three pixels right of the axis is the middle of the gap before the box, which begins at six.
    EXPECT_EQ(picture.GetPixel(chart.ValueAxisX() + 3, y), RGB(255, 255, 255));
    // The chart painted again by itself (uncovered, say) keeps the box.
    chart.Invalidate(FALSE);
    // DoChartRepaint is left out on purpose of the check: the box has to survive a paint that the
    // view did not start.
    const qel::gui::CWindowImage again = qel::gui::GrabWindow(chart.GetSafeHwnd(), TRUE);
    EXPECT_EQ(View->m_rcLastTick, box);
    EXPECT_GT(again.CountPixels(box, RGB(255, 255, 255)), box.Width() * box.Height() / 3);
}

TEST_F(ChartOverlaysPainted, SeparatorsRunUpThePlotWithTheDailyLineAndAreShortTicksWithout)
{
    ShowPainted();
    CQELTChart& chart = View->Chart();
    // Separators are drawn in the inverse of the background: black gives white and white gives
    // black. The mask drops the top byte of the COLORREF, which a pixel's colour does not carry.
    const COLORREF inverse = RGB(255, 255, 255) ^ (chart.BackColor & 0xFFFFFF);
    const int x = JanuarySeparatorX();
    ASSERT_GT(x, chart.PlotRect().left);
    const int axis = chart.TimeAxisY();
    // Both samples are one pixel wide. This one is 10 rows high near the top of the plot; the next
    // takes the 4 rows from 18 to 15 pixels above the time axis, which a short tick must still
    // reach.
    const CRect nearTop(x, chart.PlotRect().top + 5, x + 1, chart.PlotRect().top + 15);
    const CRect aboveAxis(x, axis - 18, x + 1, axis - 14);
    const qel::gui::CWindowImage daily = Painted();
    EXPECT_EQ(daily.CountPixels(nearTop, inverse), nearTop.Height());
    EXPECT_EQ(daily.CountPixels(aboveAxis, inverse), aboveAxis.Height());
    View->m_bDailyLine = false;
    const qel::gui::CWindowImage ticks = Painted();
    EXPECT_EQ(ticks.CountPixels(nearTop, inverse), 0);
    EXPECT_EQ(ticks.CountPixels(aboveAxis, inverse), aboveAxis.Height());
}

TEST_F(ChartOverlaysPainted, ThePreviousCloseLineCrossesThePlotAtThePreviousClose)
{
    ShowPainted();
    CQELTChart& chart = View->Chart();
    const qel::gui::CWindowImage shown = Painted();
    const int y = chart.YOf(0, 11.0);
    const CRect plot = chart.PlotRect();
    const CRect row(plot.left, y, plot.right, y + 1);
    // A dotted line in the previous-day colour across the plot.
    EXPECT_GT(shown.CountPixels(row, chart.PrevDayColor), plot.Width() / 3);
    View->m_bPrevDayCloseLine = false;
    // A sixth and not zero, which leaves room for stray pixels of the same colour in this row.
    EXPECT_LT(Painted().CountPixels(row, chart.PrevDayColor), plot.Width() / 6);
}

TEST_F(ChartOverlaysPainted, FibonacciLevelsTakeTheTimeAxisColour)
{
    ShowPainted();
    CQELTChart& chart = View->Chart();
    // The time axis recoloured from its context menu.
    qel::gui::QueuePopupMenuAnswer(0);
    // The click lands eight pixels below the time axis. The menu's answer has to be queued before
    // it, because the menu opens while the click is handled.
    View->OnMouseDownTChart(2, 0, chart.PlotRect().CenterPoint().x, chart.TimeAxisY() + 8);
    qel::gui::TakePopupMenuRecords();
    const COLORREF orange = RGB(255, 160, 0);
    // Stands in for the modal colour dialog: it fills in the colour and returns true, as if the
    // choice had been confirmed.
    View->RunColourDialog = [orange](COLORREF& colour) {
        colour = orange;
        return true;
    };
    // The command names no axis; the click before it settled on the time axis. SendMessage returns
    // after the handler has run, so the colour can be checked at once.
    View->SendMessage(WM_COMMAND, ID_CHART_AXES_COLOUR);
    ASSERT_EQ(chart.TimeAxisColor, orange);
    // Points 2 to 8 have the bases 11, 11.5, 12, 10, 10.5, 11 and 11.5. That makes the high 13 and
    // the low 9, and the 50% level exactly 11.0, the previous close.
    View->m_nFiboStart = 2;
    View->m_nFiboEnd = 8;
    View->m_bFiboFromHigh = true;
    View->ComputeFibonacci();
    const qel::gui::CWindowImage picture = Painted();
    const int x1 = chart.XOfIndex(2), x2 = chart.XOfIndex(8);
    // The 50% level lies under the previous close's line here.
    for (int level : {0, 1, 3, 4}) {
        SCOPED_TRACE(level);
        const int y = chart.YOf(0, View->m_dFiboPrices[level]);
        EXPECT_GT(picture.CountPixels(CRect(x1, y, x2, y + 1), orange), (x2 - x1) / 2);
    }
}

// GLDX with SLVX laid over it on the left scale, both replies in, no quote
// reply yet (so no decimals of the symbol's own).
class ChartWithOverlay : public ChartViewTest {
protected:
    void SetUp() override
    {
        ChartViewTest::SetUp();
        Parent.ShowWindow(SW_SHOW);
        // The overlay and its symbol are set before any reply arrives, so that the SLVX bars can
        // be told from the main series.
        View->m_bOverlay = true;
        View->m_strOverlaySym = L"SLVX";
        std::vector<std::string> times;
        for (int i = 0; i < 40; ++i) {
            char time[16];
            // One bar a minute, newest first: i = 0 gives 10:39 and i = 39 gives 10:00. The 12
            // digits and the terminator fit the 16 bytes.
            std::snprintf(time, sizeof time, "20261217%02d%02d", 10 + (39 - i) / 60, (39 - i) % 60);
            times.push_back(time);
        }
        std::vector<Bar> main, over;
        // Runs after times is complete, because growing that vector would invalidate the c_str()
        // pointers used here. Of the overlay bars just the newest closes at 50.75, which
        // identifies it in the readout.
        for (int i = 0; i < 40; ++i) {
            const double step = i % 5;
            main.push_back({times[i].c_str(), 10 + step, 12 + step, 8 + step, 11 + step});
            over.push_back({times[i].c_str(), 50.25, 51.5, 49.75, i == 0 ? 50.75 : 50.25});
        }
        ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday, main);
        ShowReply("SLVX", 3, 1, CQELChartView::ChartIntraday, over);
        View->DoChartRepaint();
        qel::gui::PumpPending();
    }
};

TEST_F(ChartWithOverlay, TheOverlaysReadoutShowsTheFramesTwoDecimals)
{
    const CQELTChart& chart = View->Chart();
    const int ol = chart.FindSeriesIndex(L"OL");
    ASSERT_GE(ol, 2);
    ASSERT_GT(chart.GetPointCount(ol), 0);
    // Makes sure that the two decimals expected below do not come from the symbol.
    ASSERT_EQ(View->m_nPriceDecimals, 0);
    View->m_bShowSectionValue = true;
    EXPECT_EQ(View->SectionReadout(ol), L" OL 50.75");
}

TEST_F(ChartWithOverlay, TheCrossHairsLeftValueSitsOnTheLeftScalesColour)
{
    CQELTChart& chart = View->Chart();
    ASSERT_TRUE(View->m_bOverlayLeft);
    const COLORREF left = chart.GetAxisColour(CPlotChart::LeftAxis);
    // With equal colours the pixel counts at the end could not tell the two boxes apart.
    ASSERT_NE(left, chart.AxisColor);
    const CRect plot = chart.PanelRect(0);
    // Up and left of the press: the data window opens at the press, to its right.
    CPoint from = plot.CenterPoint(), to = from + CPoint(-30, -10);
    // The simulated mouse takes screen coordinates, whereas the panel rectangle is in client
    // coordinates.
    chart.ClientToScreen(&from);
    chart.ClientToScreen(&to);
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
    qel::gui::SimulateMouse(WM_MOUSEMOVE, to, MK_LBUTTON);
    qel::gui::PumpPending();
    // Despite their names both boxes hold values: box1 has the right scale's colour and box2 the
    // left one's. They are copied, and the picture is grabbed, while the button is still down.
    const CRect box1 = View->m_rcReadoutY, box2 = View->m_rcReadoutX;
    const qel::gui::CWindowImage picture = qel::gui::GrabWindow(chart.GetSafeHwnd(), TRUE);
    qel::gui::SimulateMouse(WM_LBUTTONUP, to, 0);
    qel::gui::PumpPending();
    ASSERT_FALSE(box2.IsRectEmpty());
    // The left value's box ends one pixel short of the other, so the two stand side by side
    // without overlapping.
    EXPECT_EQ(box2.right, box1.left - 1);
    // Mostly background behind the digits.
    EXPECT_GT(picture.CountPixels(box2, left), box2.Width() * box2.Height() / 3);
    EXPECT_GT(picture.CountPixels(box1, chart.AxisColor), box1.Width() * box1.Height() / 3);
}

} // namespace
