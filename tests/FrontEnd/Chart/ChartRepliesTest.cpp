#include "ChartTestSupport.h"

#include "Platform/Core/Profile.h"

#include "FrontEnd/Manager/net/SpreadRow.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The two replies of an overlay chart asked with AskOverlayChart, the main
// one's bars first: GLDX, then OVR.
void GiveOverlayPair(CQELChartView& view, const CChartRqstMsg& main, const CChartRqstMsg& overlay,
                     const std::vector<Bar>& mainBars, const std::vector<Bar>& overlayBars)
{
    view.m_sentRqsts = {main, overlay};
    for (const char* sym : {"GLDX", "OVR"}) {
        CChartRplyMsg reply;
        reply.Sym = sym;
        reply.Granularity = 3;
        reply.Interval = 1;
        reply.QuoteEntitlement0 = 127;
        for (const Bar& bar : std::strcmp(sym, "GLDX") == 0 ? mainBars : overlayBars)
            reply.AddChartItem(ItemOf(bar));
        view.UpdateChartWithReplySnap(reply);
    }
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

// An after-hours full time skipped by the range still dates the times of
// day after it: the kept bars, the active bar and the first-quote flag read
// that day.
TEST_F(ChartReplies, TimesOfDayAfterASkippedFullTimeKeepItsDate)
{
    WritePrivateProfileString(L"Chart-0", L"TimeRange", L"1", L".\\$QelLast.ini");
    ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday,
              {{"202612171605", 20, 21, 19, 20}, {"1559", 11, 12, 10, 11.5}, {"0945", 8, 9, 7, 8.5}});
    const CQELTChart& chart = View->Chart();
    ASSERT_EQ(chart.GetPointCount(0), 2);
    EXPECT_EQ(chart.GetPoint(0, 0)->label, "202612170945");
    EXPECT_EQ(chart.GetPoint(0, 1)->label, "202612171559");
    EXPECT_EQ(View->m_activeBar.DateTime, "202612171559");
    EXPECT_EQ(View->m_tActiveStart, View->BarStartTime("202612171559"));
    EXPECT_NE(View->m_tActiveStart, 0);
    EXPECT_FALSE(View->m_bFirstQuote);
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
    static char times[30][16];
    for (int i = 0; i < 30; ++i)
        std::snprintf(times[i], sizeof times[i], "2026121710%02d", 59 - i);
    const auto givePair = [&](double low, double high) {
        std::vector<Bar> bars;
        for (const char* time : times)
            bars.push_back({time, low + 1, high, low, low + 1});
        GiveOverlayPair(*View, main, overlay, bars, bars);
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
    ASSERT_TRUE(AskGldxSpreadChart(*View, L"GLDSPR"));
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

// The quote snapshot of two symbols, each item {symbol, exchange, last,
// time}.
struct SnapItem {
    const char* sym;
    char exchange;
    double last;
    const char* time;
};
void GiveQuoteSnapshot(CQELChartView& view, const std::vector<SnapItem>& items)
{
    CQuoteRplyMsg reply;
    for (const SnapItem& s : items) {
        auto* item = new CQuoteItem;
        item->Sym = s.sym;
        item->Exchange = s.exchange;
        item->LastPrice = s.last;
        item->HighPrice = s.last + 1;
        item->LowPrice = s.last - 1;
        item->OpenPrice = s.last;
        item->ClosePrice = s.last - 0.5;
        item->PriceDisplay = 12;
        item->LastTime = s.time;
        reply.AddQuoteItem(item);
    }
    view.UpdateChartWithRplyQuote(reply);
}

// A chart left open past midnight: the clock's date is the next day's
// while the view's start date stays.
TEST_F(ChartReplies, AfterMidnightTheRepliesCompareWithTheClocksNewDay)
{
    View->QuoteDate = [] { return CStringA("20261218"); };
    // The new day's bars: the first quote goes on with the newest.
    ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday,
              {{"202612180931", 11, 12, 10, 11.5}, {"202612180930", 10, 11, 9, 10}});
    EXPECT_FALSE(View->m_bFirstQuote);
    ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday, {{"202612171600", 11, 12, 10, 11.5}});
    EXPECT_TRUE(View->m_bFirstQuote);
}

// The bars a quote snapshot starts (a spread drawn as candles, an
// overlay's active bar) are of the clock's day, and of now when the item
// carries no time.
TEST_F(ChartReplies, SnapshotBarsAreOfTheClocksDayAndOfNowWithoutATime)
{
    View->QuoteDate = [] { return CStringA("20261218"); };
    ASSERT_TRUE(WriteGldxSpread(L"GLDSPR"));
    ASSERT_TRUE(View->LoadSpread(L"GLDSPR"));
    View->m_nChartType = CQELChartView::ChartIntraday;
    View->m_chartRqst.Granularity = 3;
    View->m_chartRqst.Interval = 1;
    GiveQuoteSnapshot(*View, {{"GLDX", 'N', 30, "093015"}, {"SLVX", 'N', 20, "093020"}});
    ASSERT_EQ(View->Chart().GetPointCount(0), 1);
    EXPECT_EQ(View->Chart().GetXLabel(0, 0), L"202612180930");
    EXPECT_DOUBLE_EQ(View->Chart().GetPoint(0, 0)->close, 10);

    OpenView();
    View->QuoteDate = [] { return CStringA("20261218"); };
    CChartRqstMsg main, overlay;
    AskOverlayChart(*View, main, overlay);
    GiveQuoteSnapshot(*View, {{"GLDX", 'N', 30, ""}, {"OVR", 'N', 50, ""}});
    const CStringA time = View->m_overlayBar.DateTime;
    ASSERT_EQ(time.GetLength(), 12) << time.GetString();
    EXPECT_EQ(time.Left(8), "20261218");
    const int hour = std::atoi(time.Mid(8, 2).GetString()), minute = std::atoi(time.Mid(10, 2).GetString());
    EXPECT_TRUE(hour < 24 && minute < 60) << time.GetString();
}

// A spread leg's "?" stands for the item's exchange character, and a leg
// of one exchange takes no item of another.
TEST_F(ChartReplies, SpreadLegsMatchTheirItemsBySymbolAndExchange)
{
    const struct {
        const char* what;
        const wchar_t *leg1, *leg2;
        std::vector<SnapItem> items;
        double last; // the spread's
        bool leg2Taken;
    } cases[] = {
        {"a ? of the symbol", L"GLD?", L"SLVX", {{"GLDN", 'N', 30, "093000"}, {"SLVX", 'N', 20, "093000"}}, 10, true},
        {"the leg's exchange", L"GLDX", L"SLVX.N", {{"GLDX", 'N', 30, "093000"}, {"SLVX", 'N', 20, "093000"}}, 10,
         true},
        {"another exchange", L"GLDX", L"SLVX.N", {{"GLDX", 'N', 30, "093000"}, {"SLVX", 'A', 20, "093000"}}, 31,
         false},
    };
    for (const auto& c : cases) {
        OpenView();
        CSpreadRow row;
        row.Name = L"LEGSPR";
        row.Symbol1 = c.leg1;
        row.Symbol2 = c.leg2;
        row.Operator = CSpreadRow::Minus;
        row.ResultOperation = CSpreadRow::MultiplyBy;
        row.Constant = 1;
        ASSERT_TRUE(CSpreadRow::WriteDefinitions({row})) << c.what;
        ASSERT_TRUE(View->LoadSpread(L"LEGSPR")) << c.what;
        View->m_bBarLine = true;
        GiveQuoteSnapshot(*View, c.items);
        EXPECT_DOUBLE_EQ(View->m_main.last, c.last) << c.what;
        EXPECT_EQ(!View->m_legQuote2.Sym.IsEmpty(), c.leg2Taken) << c.what;
    }
}

// A reply that lists times of day after a full time is merged with one of
// full times by the date the short ones read: each pair meets.
TEST_F(ChartReplies, MergedRepliesOfShortAndFullTimesPairByTheDateTheShortOnesRead)
{
    const std::vector<Bar> shortTimes = {
        {"202612171431", 10, 11, 9, 10.5, 300}, {"1430", 10, 12, 8, 10.2, 200}, {"1429", 10, 13, 7, 10.1, 100}};
    const std::vector<Bar> fullTimes = {{"202612171431", 50, 52, 49, 51, 1},
                                        {"202612171430", 50, 53, 48, 50.5, 1},
                                        {"202612171429", 50, 54, 47, 50, 1}};
    for (bool mainShort : {true, false}) {
        OpenView();
        CChartRqstMsg main, overlay;
        AskOverlayChart(*View, main, overlay);
        const std::vector<Bar>& mainBars = mainShort ? shortTimes : fullTimes;
        const std::vector<Bar>& overlayBars = mainShort ? fullTimes : shortTimes;
        GiveOverlayPair(*View, main, overlay, mainBars, overlayBars);
        CQELTChart& chart = View->Chart();
        const int ol = chart.FindSeriesIndex(L"OL");
        ASSERT_GE(ol, 0);
        ASSERT_EQ(chart.GetPointCount(0), 3) << mainShort;
        ASSERT_EQ(chart.GetPointCount(ol), 3) << mainShort;
        for (int i = 0; i < 3; ++i) {
            const Bar& m = mainBars[static_cast<std::size_t>(2 - i)];
            const Bar& o = overlayBars[static_cast<std::size_t>(2 - i)];
            EXPECT_EQ(chart.GetXLabel(0, i), CString(fullTimes[static_cast<std::size_t>(2 - i)].time)) << i;
            EXPECT_DOUBLE_EQ(chart.GetPoint(0, i)->high, m.high) << mainShort << i;
            EXPECT_DOUBLE_EQ(chart.GetPoint(1, i)->close, m.volume) << mainShort << i;
            EXPECT_DOUBLE_EQ(chart.GetPoint(ol, i)->high, o.high) << mainShort << i;
        }
    }
}

using ChartRepliesDaily = ChartDailyTest;

// Zoomed out past the bars loaded, the server has no older ones: the zoom
// fits the bars there are.
TEST_F(ChartRepliesDaily, NoOlderHistoryAfterAZoomOutFitsTheZoomToTheBars)
{
    ShowDaily();
    View->OnZoomOut();
    ASSERT_EQ(View->m_nWaitingSnap, 1);
    ShowReply("GLDX", 5, 1, CQELChartView::ChartDaily, {});
    const int width = View->Chart().GetBottomAxisWidth();
    ASSERT_GT(width, 0);
    EXPECT_DOUBLE_EQ(View->m_dlgChartProp.m_dZoomPointsPerPixel,
                     std::clamp(3.0 / width, View->m_dZoomMin, View->m_dZoomMax));
    EXPECT_EQ(View->m_nWaitingSnap, 0);
    EXPECT_EQ(View->Chart().GetPointCount(0), 3);
}

} // namespace
