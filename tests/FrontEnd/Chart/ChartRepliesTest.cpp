#include "ChartTestSupport.h"

#include "Platform/Core/Profile.h"

#include "FrontEnd/Manager/net/SpreadRow.h"

#include <cstdio>
#include <ctime>

namespace {

using ChartReplies = ChartViewTest;

// A one-minute chart of GLDX with the overlay OVR, and its two requests.
void AskOverlayChart(CQELChartView& view, CChartRqstMsg& main, CChartRqstMsg& overlay)
{
    view.m_bOverlay = true;
    view.m_strOverlaySym = L"OVR";
    view.m_nChartType = CQELChartView::ChartIntraday;
    view.m_chartRqst.Granularity = 3;
    view.m_chartRqst.Interval = 1;
    main.Sym = "GLDX";
    overlay.Sym = "OVR";
    main.Granularity = overlay.Granularity = 3;
    main.Interval = overlay.Interval = 1;
}

TEST_F(ChartReplies, ShortTimesTakeTheDateOfTheFullTimeBeforeThem)
{
    View->m_chartRqst.Granularity = 3;
    const char* times[] = {"202612171429", "1430", "1431"};
    const char* expected[] = {"202612171429", "202612171430", "202612171431"};
    for (int i = 0; i < 3; ++i) {
        CChartItem item;
        item.DateTime = times[i];
        View->CompleteItemTime(item);
        EXPECT_EQ(item.DateTime, expected[i]);
    }
}

// One view through a run of times, each completed after those before it: a
// new date taken from a full time (with or without seconds) is the one the
// short times after it read, and a daily time leaves no date for them.
TEST_F(ChartReplies, ShortTimesReadTheDateOfTheLastFullTimeAcrossDays)
{
    struct Case {
        int granularity;
        const char* time;
        const char* completed;
    };
    const Case cases[] = {
        {3, "0930", "000000000930"},
        {3, "202612171429", "202612171429"},
        {3, "1430", "202612171430"},
        {3, "202612171431", "202612171431"},
        {3, "202612181000", "202612181000"},
        {3, "1001", "202612181001"},
        {3, "20261218100200", "202612181002"},
        {3, "1003", "202612181003"},
        {1, "20261219090030", "202612190900"},
        {1, "0901", "202612190901"},
        {1, "202612191000", "202612191000"},
        {1, "1002", "202612191002"},
        {5, "20261220", "20261220"},
        {3, "1100", "000000001100"},
        {3, "202612211200", "202612211200"},
        {3, "1201", "202612211201"},
    };
    for (const Case& c : cases) {
        View->m_chartRqst.Granularity = c.granularity;
        CChartItem item;
        item.DateTime = c.time;
        View->CompleteItemTime(item);
        EXPECT_EQ(item.DateTime, c.completed) << c.time;
    }
}

TEST_F(ChartReplies, IntradayTimesAreCutToTwelveAndDailyToEightShortDailyItemsRejected)
{
    ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday, {{"20261217142905", 10, 11, 9, 10.5}});
    ASSERT_EQ(View->Chart().GetPointCount(0), 1);
    EXPECT_EQ(View->Chart().GetXLabel(0, 0), L"202612171429");

    ShowReply("GLDX", 5, 1, CQELChartView::ChartDaily,
              {{"202612170000", 10, 11, 9, 10.5}, {"202612", 10, 11, 9, 10.5}, {"202612150000", 9, 10, 8, 9.5}});
    ASSERT_EQ(View->Chart().GetPointCount(0), 2);
    EXPECT_EQ(View->Chart().GetXLabel(0, 0), L"20261215");
    EXPECT_EQ(View->Chart().GetXLabel(0, 1), L"20261217");
}

// The date marker: the newest item of the oldest day of an intraday reply
// (its items newest first), or of the oldest month of a daily one. Either
// character of the day or the month alone tells a new one; the year does not.
// Until a new day or month is met it is the newest item's time as it came,
// before the time is cut.
TEST_F(ChartReplies, TheDateMarkerIsTheNewestItemOfTheOldestDayOrMonth)
{
    const struct {
        const char* what;
        int granularity, chartType;
        std::vector<const char*> times;
        const char* marker;
    } cases[] = {
        {"one day", 3, CQELChartView::ChartIntraday, {"202612171431", "202612171430"}, "202612171431"},
        {"the day's last digit", 3, CQELChartView::ChartIntraday,
         {"202612181001", "202612181000", "202612171431", "202612171430"}, "202612171431"},
        {"the day's first digit", 3, CQELChartView::ChartIntraday, {"202612271000", "202612171000"}, "202612171000"},
        {"times with seconds", 3, CQELChartView::ChartIntraday, {"20261218100105", "20261217143100"}, "202612171431"},
        {"the month's last digit", 5, CQELChartView::ChartDaily, {"202612170000", "202612150000", "202611300000"},
         "20261130"},
        {"the month's first digit", 5, CQELChartView::ChartDaily, {"202612170000", "202602170000"}, "20260217"},
        {"another year, the same month", 5, CQELChartView::ChartDaily, {"202612170000", "202512170000"},
         "202612170000"},
    };
    for (const auto& c : cases) {
        std::vector<Bar> bars;
        for (const char* time : c.times)
            bars.push_back({time, 10, 11, 9, 10.5});
        ShowReply("GLDX", c.granularity, 1, c.chartType, bars);
        ASSERT_EQ(View->Chart().GetPointCount(0), static_cast<int>(c.times.size())) << c.what;
        EXPECT_EQ(View->m_strDateMarker, c.marker) << c.what;
    }
}

TEST_F(ChartReplies, AMinuteBarStartsAtAWholeMinuteOfTheInterval)
{
    View->m_chartRqst.Granularity = 3;
    View->m_chartRqst.Interval = 5;
    std::tm expected{};
    expected.tm_year = 126;
    expected.tm_mon = 11;
    expected.tm_mday = 17;
    expected.tm_hour = 10;
    expected.tm_min = 5;
    expected.tm_isdst = -1;
    EXPECT_EQ(View->BarStartTime("20261217100730"), std::mktime(&expected));
    View->m_chartRqst.Interval = 90;
    expected.tm_min = 0;
    expected.tm_isdst = -1;
    EXPECT_EQ(View->BarStartTime("20261217104500"), std::mktime(&expected));
    EXPECT_EQ(View->BarStartTime(""), 0);
}

TEST_F(ChartReplies, TheNewestItemIsTheLastPointAndTheActiveBar)
{
    ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday,
              {{"202612171431", 11, 12, 10, 11.5, 300}, {"202612171430", 10, 11, 9, 10, 200}});
    CQELTChart& chart = View->Chart();
    ASSERT_EQ(chart.GetPointCount(0), 2);
    EXPECT_DOUBLE_EQ(chart.GetPoint(0, 1)->close, 11.5);
    EXPECT_DOUBLE_EQ(chart.GetPoint(1, 1)->close, 300);
    EXPECT_EQ(View->m_nMainTicks, 1);
    EXPECT_DOUBLE_EQ(View->m_activeBar.ClosePrice, 11.5);
    EXPECT_DOUBLE_EQ(View->m_main.last, 11.5);
    EXPECT_TRUE(View->m_bReady);
    EXPECT_TRUE(chart.IsShown());
    // Today's bar: the first quote goes on with it.
    EXPECT_FALSE(View->m_bFirstQuote);
    // Close equal to open: the even colour.
    EXPECT_TRUE(chart.GetPoint(0, 0)->hasColour);
    EXPECT_EQ(chart.GetPoint(0, 0)->colour, chart.BarEvenColor);
    EXPECT_FALSE(chart.GetPoint(0, 1)->hasColour);
}

TEST_F(ChartReplies, AnEntitlementTheStationLacksDrawsTheChartEmpty)
{
    ShowReply("NOENT", 3, 1, CQELChartView::ChartIntraday, {{"202612171430", 10, 11, 9, 10.5}}, 5);
    EXPECT_EQ(View->Chart().GetPointCount(0), 0);
    EXPECT_DOUBLE_EQ(View->m_main.last, 0);
    EXPECT_TRUE(View->m_bReady);
    ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday, {{"202612171430", 10, 11, 9, 10.5}}, 127);
    EXPECT_EQ(View->Chart().GetPointCount(0), 1);
}

TEST_F(ChartReplies, AReplyToAnotherRequestIsDroppedAndTheWaitEndsAfterTenSeconds)
{
    View->m_bReady = false;
    CChartRqstMsg sent;
    sent.Sym = "GLDX";
    sent.Granularity = 3;
    sent.Interval = 1;
    View->m_sentRqsts = {sent};
    CChartRplyMsg late;
    late.Sym = "MSFT";
    late.Granularity = 3;
    late.Interval = 1;
    late.AddChartItem(ItemOf({"202612171430", 10, 11, 9, 10.5}));
    View->UpdateChartWithReplySnap(late);
    EXPECT_EQ(View->Chart().GetPointCount(0), 0);
    EXPECT_FALSE(View->m_bReady);
    // A symbol of 10^5 characters answers nothing either.
    late.Sym = CStringA('A', 100000);
    View->UpdateChartWithReplySnap(late);
    EXPECT_EQ(View->Chart().GetPointCount(0), 0);
    View->OnReplyWaitOver();
    EXPECT_TRUE(View->m_bReady);
}

TEST_F(ChartReplies, AHugeReplyKeepsTheNewestPointsOnly)
{
    std::vector<Bar> bars;
    const int count = CQELChartView::MaxPoints + 5000;
    bars.reserve(count);
    static std::vector<std::string> times;
    times.clear();
    times.reserve(count);
    for (int i = 0; i < count; ++i)
        times.push_back("1430");
    for (int i = 0; i < count; ++i)
        bars.push_back({times[static_cast<std::size_t>(i)].c_str(), 10, 11, 9, 10.0 + i * 1e-6});
    ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday, bars);
    EXPECT_EQ(View->Chart().GetPointCount(0), CQELChartView::MaxPoints);
    EXPECT_DOUBLE_EQ(View->Chart().GetPoint(0, CQELChartView::MaxPoints - 1)->close, 10.0);
}

TEST_F(ChartReplies, TheTimeRangeSkipsLeadingItemsAndTheFirstKeptOneStartsTheBar)
{
    // The chart's set-up reads the time range from its section.
    WritePrivateProfileString(L"Chart-0", L"TimeRange", L"1", L".\\$QelLast.ini");
    ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday,
              {{"202612171705", 20, 21, 19, 20}, {"202612171559", 11, 12, 10, 11.5}, {"202612170929", 9, 10, 8, 9}});
    ASSERT_EQ(View->Chart().GetPointCount(0), 1);
    EXPECT_DOUBLE_EQ(View->m_activeBar.ClosePrice, 11.5);
}

TEST_F(ChartReplies, ItemsOutsideTheTimeRangeLeaveNoGapAndTheKeptOnesRunOldestFirst)
{
    WritePrivateProfileString(L"Chart-0", L"TimeRange", L"1", L".\\$QelLast.ini");
    ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday,
              {{"202612171705", 20, 21, 19, 20}, {"202612171559", 11, 12, 10, 11.5}, {"202612170800", 5, 6, 4, 5},
               {"202612171200", 10, 11, 9, 10.5}, {"202612170929", 9, 10, 8, 9}, {"202612170945", 8, 9, 7, 8.5}});
    const CQELTChart& chart = View->Chart();
    ASSERT_EQ(chart.GetPointCount(0), 3);
    ASSERT_EQ(chart.GetPointCount(1), 3);
    const char* times[] = {"202612170945", "202612171200", "202612171559"};
    const double closes[] = {8.5, 10.5, 11.5};
    for (int i = 0; i < 3; ++i) {
        const PlotPoint* p = chart.GetPoint(0, i);
        EXPECT_EQ(p->label, times[i]) << i;
        EXPECT_DOUBLE_EQ(p->close, closes[i]) << i;
        EXPECT_DOUBLE_EQ(p->x, i) << i;
        EXPECT_DOUBLE_EQ(chart.GetPoint(1, i)->x, i) << i;
    }
}

TEST_F(ChartReplies, TheOverlayMergePairsItemsByTimeAndStopsWhenAListRunsOut)
{
    CChartRqstMsg main, overlay;
    AskOverlayChart(*View, main, overlay);
    View->m_sentRqsts = {main, overlay};
    CChartRplyMsg first, second;
    first.Sym = "GLDX";
    second.Sym = "OVR";
    for (CChartRplyMsg* r : {&first, &second}) {
        r->Granularity = 3;
        r->Interval = 1;
    }
    // Equal times, the main one newer, the overlay one newer.
    first.AddChartItem(ItemOf({"202612171433", 10, 11, 9, 10.5}));
    first.AddChartItem(ItemOf({"202612171432", 10, 11, 9, 10.2}));
    first.AddChartItem(ItemOf({"202612171430", 10, 11, 9, 10.1}));
    second.AddChartItem(ItemOf({"202612171433", 50, 52, 49, 51}));
    second.AddChartItem(ItemOf({"202612171431", 50, 52, 49, 50.5}));
    second.AddChartItem(ItemOf({"202612171430", 50, 52, 49, 50}));
    View->UpdateChartWithReplySnap(first);
    EXPECT_EQ(View->Chart().GetPointCount(0), 0) << "the first reply is held";
    View->UpdateChartWithReplySnap(second);
    CQELTChart& chart = View->Chart();
    const int ol = chart.FindSeriesIndex(L"OL");
    ASSERT_GE(ol, 0);
    // 14:33 pair, 14:32 main (overlay at its close), 14:31 overlay (main
    // at its close), 14:30 pair: four points, no time twice.
    ASSERT_EQ(chart.GetPointCount(0), 4);
    ASSERT_EQ(chart.GetPointCount(ol), 4);
    EXPECT_EQ(chart.GetXLabel(0, 0), L"202612171430");
    EXPECT_EQ(chart.GetXLabel(0, 1), L"202612171431");
    EXPECT_DOUBLE_EQ(chart.GetPoint(0, 1)->close, 10.1);
    EXPECT_DOUBLE_EQ(chart.GetPoint(ol, 2)->close, 50.5);
    EXPECT_DOUBLE_EQ(chart.GetPoint(ol, 3)->close, 51);
}

TEST_F(ChartReplies, FibonacciLevelsShownOnAnOverlayChartFollowEachNewPairOfReplies)
{
    CChartRqstMsg main, overlay;
    AskOverlayChart(*View, main, overlay);
    const auto givePair = [&](double low, double high) {
        View->m_sentRqsts = {main, overlay};
        for (const char* sym : {"GLDX", "OVR"}) {
            CChartRplyMsg reply;
            reply.Sym = sym;
            reply.Granularity = 3;
            reply.Interval = 1;
            reply.QuoteEntitlement0 = 127;
            for (int i = 0; i < 30; ++i) {
                char time[16];
                std::snprintf(time, sizeof time, "2026121710%02d", 59 - i);
                reply.AddChartItem(ItemOf({time, low + 1, high, low, low + 1}));
            }
            View->UpdateChartWithReplySnap(reply);
        }
    };
    givePair(9, 11);
    ASSERT_EQ(View->Chart().GetPointCount(0), 30);
    // Levels over bars 5 to 15, chosen with the range band.
    Parent.ShowWindow(SW_SHOW);
    CQELTChart& chart = View->Chart();
    const CRect plot = chart.PlotRect();
    const CRect band(chart.XOfIndex(5) - 1, plot.top, chart.XOfIndex(15) + 1, plot.bottom);
    View->OnFiboMode();
    View->m_rcZoom = band;
    View->m_bFiboFromHigh = false;
    View->OnLeftPress(0, band.CenterPoint().x, band.CenterPoint().y);
    ASSERT_TRUE(View->m_bFibo);
    EXPECT_DOUBLE_EQ(View->m_dFiboPrices[0], 9);
    EXPECT_DOUBLE_EQ(View->m_dFiboPrices[4], 11);

    // The symbol's history asked again: the levels are those of the new bars.
    givePair(20, 24);
    EXPECT_DOUBLE_EQ(View->m_dFiboPrices[0], 20);
    EXPECT_DOUBLE_EQ(View->m_dFiboPrices[2], 22);
    EXPECT_DOUBLE_EQ(View->m_dFiboPrices[4], 24);
}

TEST_F(ChartReplies, ASpreadIsDrawnFromItsTwoLegs)
{
    ASSERT_TRUE(WriteGldxSpread(L"GLDSPR"));
    ASSERT_TRUE(View->LoadSpread(L"GLDSPR"));
    View->m_nChartType = CQELChartView::ChartIntraday;
    View->m_chartRqst.Granularity = 3;
    View->m_chartRqst.Interval = 1;
    CChartRqstMsg leg1, leg2;
    leg1.Sym = "GLDX";
    leg2.Sym = "SLVX";
    leg1.Granularity = leg2.Granularity = 3;
    leg1.Interval = leg2.Interval = 1;
    View->m_sentRqsts = {leg1, leg2};
    CChartRplyMsg a, b;
    a.Sym = "SLVX";
    b.Sym = "GLDX";
    for (CChartRplyMsg* r : {&a, &b}) {
        r->Granularity = 3;
        r->Interval = 1;
    }
    a.AddChartItem(ItemOf({"202612171431", 20, 21, 19, 20}));
    a.AddChartItem(ItemOf({"202612171430", 20, 21, 19, 19.5}));
    b.AddChartItem(ItemOf({"202612171431", 30, 31, 29, 30.5}));
    b.AddChartItem(ItemOf({"202612171430", 30, 31, 29, 30}));
    View->UpdateChartWithReplySnap(a);
    View->UpdateChartWithReplySnap(b);
    ASSERT_EQ(View->Chart().GetPointCount(0), 2);
    EXPECT_DOUBLE_EQ(View->Chart().GetPoint(0, 0)->close, 10.5);
    EXPECT_DOUBLE_EQ(View->Chart().GetPoint(0, 1)->close, 10.5);
    EXPECT_EQ(View->Chart().GetSeriesTitle(0), L"GLDSPR");
}

} // namespace
