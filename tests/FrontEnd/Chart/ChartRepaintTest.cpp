/*
 * Checks how the chart view fetches older history, puts it in front of the points it has and
 * places trend lines and labels again afterwards, along with request sizes, the request log and
 * the release of quotes. Hub records what the view sends, and GiveOlder plays the answer to
 * GetMoreDataLeft. Trend line records are kept by date, so their positions on the chart are worked
 * out anew whenever the points change.
 */
#include "ChartTestSupport.h"

#include <algorithm>
#include <cmath>

namespace {

class ChartRepaint : public ChartViewTest {
protected:
    // A daily chart whose oldest point lies on 14 May 2012.
    void ShowDaily()
    {
        // Newest first in the reply, so 14, 15 and 16 May become points 0, 1 and 2, which the line
        // positions in the tests count from.
        ShowReply("GLDX", 5, 1, CQELChartView::ChartDaily,
                  {{"20120516", 12, 13, 11, 12.5}, {"20120515", 11, 12, 10, 11.5}, {"20120514", 10, 11, 9, 10.5}});
    }
    // The reply to the request for older history.
    void GiveOlder(const std::vector<Bar>& bars)
    {
        CChartRplyMsg reply;
        reply.Sym = "GLDX";
        reply.Granularity = 5;
        reply.Interval = 1;
        // The same mark that the request for older history carries. An empty bar list gives a
        // reply without items.
        reply.RqstType = '<';
        reply.QuoteEntitlement0 = 127;
        for (const Bar& bar : bars)
            reply.AddChartItem(ItemOf(bar));
        View->UpdateChartWithReplySnap(reply);
    }
    // Copies the symbol and the chart kind from the view as they are now, so the chart has to be
    // shown and m_strTrendSymbol set before the call. Otherwise the record would not match the
    // chart.
    std::unique_ptr<CQELTrendLineData> Record(const wchar_t* start, double v1, const wchar_t* end, double v2)
    {
        auto record = std::make_unique<CQELTrendLineData>();
        record->m_strKey = View->m_strTrendSymbol;
        record->m_nChartKind = View->m_nChartKind;
        record->m_nPercent = View->m_nChartKindPercent;
        record->m_nUnits = View->m_nChartKindUnits;
        record->m_strStartTime = start;
        record->m_strEndTime = end;
        record->m_dStartValue = v1;
        record->m_dEndValue = v2;
        return record;
    }
};

TEST_F(ChartRepaint, OlderHistoryAsksForTheWholeDayBeforeTheOldestPointOnce)
{
    ShowDaily();
    // Drops whatever loading the chart has sent, so that the counts below start from nothing.
    Hub.Charts.clear();
    View->GetMoreDataLeft(50, 2);
    ASSERT_EQ(Hub.Charts.size(), 1u);
    // A reference into the hub's list, so it is read before the later calls that may add to that
    // list.
    const CChartRqstMsg& sent = Hub.Charts.back();
    EXPECT_EQ(sent.Sym, "GLDX");
    // The oldest point is 14 May, so the request spans 13 May from its first second to its last.
    EXPECT_EQ(sent.StartTime, "20120513000000");
    EXPECT_EQ(sent.EndTime, "20120513235959");
    EXPECT_EQ(sent.RqstType, '<');
    EXPECT_EQ(sent.MinItems, 100);
    EXPECT_EQ(sent.Granularity, 5);
    EXPECT_EQ(View->m_nWaitingSnap, 2);
    EXPECT_TRUE(View->m_bModified);

    // A second scroll while the first is unanswered sends nothing.
    View->GetMoreDataLeft(50, 2);
    EXPECT_EQ(Hub.Charts.size(), 1u);
    // No answer in time: scrolling back works again.
    View->OnReplyWaitOver();
    // A waiting count other than 0 holds back further requests. The timeout clears it, as a reply
    // would, or the chart could not ask again.
    EXPECT_EQ(View->m_nWaitingSnap, 0);
    View->GetMoreDataLeft(50, 2);
    EXPECT_EQ(Hub.Charts.size(), 2u);
}

TEST_F(ChartRepaint, ATickChartAsksForNoOlderHistory)
{
    ShowReply("GLDX", 1, 1, CQELChartView::ChartTick, {{"202612171430", 10, 10, 10, 10}});
    Hub.Charts.clear();
    View->GetMoreDataLeft(50, 2);
    EXPECT_TRUE(Hub.Charts.empty());
    // Nothing was sent, so no wait may begin either; no reply would come to end it.
    EXPECT_EQ(View->m_nWaitingSnap, 0);
}

TEST_F(ChartRepaint, OlderBarsGoInFrontAndATrendLineShowsOnceTheyCoverIt)
{
    ShowDaily();
    View->m_strTrendSymbol = L"GLDX";
    // This line starts on 10 May, before the oldest bar, and is left out for now. The other one
    // runs from point 0 to point 2.
    View->m_trendLines[0] = Record(L"20120510", 9.0, L"20120515", 11.0);
    View->m_trendLines[1] = Record(L"20120514", 10.0, L"20120516", 12.0);
    View->DoChartRepaint();
    ASSERT_EQ(View->Chart().GetLineCount(), 1);
    EXPECT_EQ(View->Chart().GetLine(0)->x1, 0);
    EXPECT_EQ(View->Chart().GetLine(0)->x2, 2);

    View->GetMoreDataLeft(50, 2);
    // A copy, taken before the reply, because bars added in front must not change which bar is the
    // active one.
    const CStringA activeTime = View->m_activeBar.DateTime;
    GiveOlder({{"20120511", 9, 10, 8, 9.5}, {"20120510", 8, 9, 7, 8.5}});
    EXPECT_EQ(View->m_nWaitingSnap, 0);
    // 10 and 11 May are now points 0 and 1 and the old bars have moved up by two. The first line
    // runs from 0 to 3 and the second from 2 to 4, without a repaint asked for by the test.
    ASSERT_EQ(View->Chart().GetPointCount(0), 5);
    EXPECT_EQ(View->Chart().GetXLabel(0, 0), L"20120510");
    EXPECT_EQ(View->Chart().GetXLabel(0, 4), L"20120516");
    EXPECT_EQ(View->m_activeBar.DateTime, activeTime);
    EXPECT_EQ(View->m_strOldestTime, "20120510");

    // Both lines now, each at its bars' new places.
    ASSERT_EQ(View->Chart().GetLineCount(), 2);
    ASSERT_EQ(View->m_toolLines.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const PlotLine* line = View->Chart().GetLine(i);
        // m_toolLines leads from a line's index on the chart to its record. The labels at both
        // ends are compared with the record's dates, which holds whatever the order of the lines.
        const CQELTrendLineData* record = View->m_toolLines.at(i);
        EXPECT_EQ(View->Chart().GetXLabel(0, static_cast<int>(line->x1)), record->m_strStartTime);
        EXPECT_EQ(View->Chart().GetXLabel(0, static_cast<int>(line->x2)), record->m_strEndTime);
    }
}

TEST_F(ChartRepaint, AnEmptyOlderReplyEndsTheWaitAndKeepsThePoints)
{
    ShowDaily();
    View->GetMoreDataLeft(50, 2);
    GiveOlder({});
    EXPECT_EQ(View->m_nWaitingSnap, 0);
    EXPECT_EQ(View->Chart().GetPointCount(0), 3);
}

TEST_F(ChartRepaint, TheSelectedLineStaysSelectedAndOtherKindsAreNotPlaced)
{
    ShowDaily();
    View->m_strTrendSymbol = L"GLDX";
    View->m_trendLines[0] = Record(L"20120514", 10.0, L"20120515", 11.0);
    View->m_trendLines[1] = Record(L"20120515", 11.0, L"20120516", 12.0);
    auto other = Record(L"20120514", 10.0, L"20120516", 12.0);
    // Differs from the chart in its units alone, so nothing else can keep it off the chart; the
    // next record differs in its symbol alone.
    other->m_nUnits = 5;
    View->m_trendLines[2] = std::move(other);
    auto otherSymbol = Record(L"20120514", 10.0, L"20120516", 12.0);
    otherSymbol->m_strKey = L"SLVX";
    View->m_trendLines[3] = std::move(otherSymbol);
    View->DoChartRepaint();
    ASSERT_EQ(View->Chart().GetLineCount(), 2);
    View->Chart().SelectedLine = 1;
    View->DoChartRepaint();
    EXPECT_EQ(View->Chart().SelectedLine, 1);
    // The repaint places the lines again, so the kept index is worth something only if it still
    // leads to the same record.
    EXPECT_EQ(View->m_toolLines.at(1), View->m_trendLines.at(1).get());
}

TEST_F(ChartRepaint, TheLabelIndexFollowsNewPointsAndARebuiltSeries)
{
    ShowDaily();
    View->m_strTrendSymbol = L"GLDX";
    View->m_trendLines[0] = Record(L"20120514", 10.0, L"20120515", 11.0);
    View->DoChartRepaint();
    EXPECT_EQ(View->m_labelIndex.size(), 3u);
    // Added straight to the chart, so the index learns of the new label with the next repaint.
    View->Chart().AddCandle(0, 3, 12, 13, 11, 12.5, L"20120517");
    View->DoChartRepaint();
    // Asserted first, because at() throws for a missing label.
    ASSERT_EQ(View->m_labelIndex.count(L"20120517"), 1u);
    EXPECT_EQ(View->m_labelIndex.at(L"20120517"), 3);
    // Another chart: the old labels go.
    ShowReply("GLDX", 5, 1, CQELChartView::ChartDaily, {{"20130102", 10, 11, 9, 10.5}});
    View->DoChartRepaint();
    EXPECT_EQ(View->m_labelIndex.size(), 1u);
    EXPECT_EQ(View->m_labelIndex.at(L"20130102"), 0);
    // Built again with the same first bar but other bars after it.
    ShowReply("GLDX", 5, 1, CQELChartView::ChartDaily, {{"20130104", 10, 11, 9, 10.5}, {"20130102", 10, 11, 9, 10.5}});
    View->DoChartRepaint();
    // The first label is unchanged and the count grows from 2 to 3, which looks just like an added
    // bar. Point 1 is now 20130103, though, so the entry for 20130104 has to go.
    ShowReply("GLDX", 5, 1, CQELChartView::ChartDaily,
              {{"20130108", 10, 11, 9, 10.5}, {"20130103", 10, 11, 9, 10.5}, {"20130102", 10, 11, 9, 10.5}});
    View->DoChartRepaint();
    EXPECT_EQ(View->m_labelIndex.count(L"20130104"), 0u);
    EXPECT_EQ(View->m_labelIndex.at(L"20130103"), 1);
}

TEST_F(ChartRepaint, TheRequestSizeFollowsTheCanvasAndTheZoom)
{
    // Without a visible chart window there is no axis to measure, and a width of 800 is expected
    // instead.
    const int width = View->Chart().GetSafeHwnd() != nullptr && View->Chart().IsShown()
                          ? View->Chart().GetBottomAxisWidth()
                          : 800;
    View->m_dlgChartProp.m_dZoomPointsPerPixel = 0.3;
    // At a width of 800 the product is 360, and the least count applies. On a wide window the
    // product can pass the limit, and the check is skipped.
    if (1.5 * 0.3 * width < 403) {
        EXPECT_EQ(View->GetRequestItemCount(), CQELChartView::LeastRequestItems);
    }
    View->m_dlgChartProp.m_dZoomPointsPerPixel = 2;
    // At a width of 800 this is 2400 items.
    EXPECT_EQ(View->GetRequestItemCount(), static_cast<int>(1.5 * 2 * width));
}

TEST_F(ChartRepaint, TheRepaintBufferStaysWithinNoneAndAHalf)
{
    ShowDaily();
    // Enough steps to run past the limit, which tests the clamping. Both ends are reached only
    // while a step is at least 0.5 / 80 = 0.00625.
    for (int i = 0; i < 80; ++i)
        View->StepRepaintBuffer(true);
    EXPECT_DOUBLE_EQ(View->m_dlgChartProp.m_dRepaintBuffer, 0.5);
    for (int i = 0; i < 80; ++i)
        View->StepRepaintBuffer(false);
    EXPECT_DOUBLE_EQ(View->m_dlgChartProp.m_dRepaintBuffer, 0.0);
}

TEST_F(ChartRepaint, TheRequestLogWritesEveryField)
{
    CQELDebugWindow log;
    View->m_pDebugLog = &log;
    // A null request is accepted and leaves no line, not even the heading.
    View->LogChartRequest(nullptr);
    EXPECT_TRUE(log.Lines().empty());
    CChartRqstMsg request;
    request.Sym = "GLDX";
    request.Exch = 'A';
    // Written to the log by name: -1 appears as F_ALL, and granularity 5 below as CG_DAY.
    request.RqstFields = -1;
    request.Duration = 3;
    request.StartTime = "20120513000000";
    request.EndTime = "20120513235959";
    request.Granularity = 5;
    request.Interval = 1;
    request.MinItems = 100;
    request.RqstType = '<';
    request.RecordId = 7;
    request.Id = "X9";
    View->LogChartRequest(&request);
    const std::vector<CString> expected = {
        L"**************Chart Information Sent****************", L"Symbol: GLDX", L"Exchange: A",
        L"Request Field: F_ALL", L"Duration: 3", L"Start Time: 20120513000000", L"End Time: 20120513235959",
        L"Granularity: CG_DAY", L"Interval: 1", L"MinItems: 100", L"RqstType: <", L"RecordId: 7", L"Id: X9",
        L"**************End Chart Information****************"};
    EXPECT_EQ(std::vector<CString>(log.Lines().begin(), log.Lines().end()), expected);
    // The log is local to this test and the view outlives it, so the pointer is cleared before the
    // log is destroyed.
    View->m_pDebugLog = nullptr;
}

TEST_F(ChartRepaint, LinesReachTheLastPointAndAVerticalLineStaysAsItIs)
{
    ShowDaily();
    // Rises by 1 for each point, so carried on to the last point, 2, it reaches 12.
    View->Chart().AddLine({0, 10, 1, 11});
    // Both ends share x = 1, so a slope would mean dividing by zero. The line has to keep its end
    // instead of getting an infinite value.
    View->Chart().AddLine({1, 10, 1, 12});
    View->ExtendLinesToLastPoint();
    const PlotLine* sloped = View->Chart().GetLine(0);
    EXPECT_EQ(sloped->x2, 2);
    EXPECT_DOUBLE_EQ(sloped->v2, 12);
    const PlotLine* vertical = View->Chart().GetLine(1);
    EXPECT_EQ(vertical->x2, 1);
    EXPECT_EQ(vertical->v2, 12);
    EXPECT_TRUE(std::isfinite(vertical->v2));
}

TEST_F(ChartRepaint, LeavingAChartReleasesItsQuotes)
{
    View->m_chartRqst.Sym = "GLDX";
    View->m_chartRqst.Exch = 'A';
    View->m_strOverlaySym = L"SLVX";
    Hub.Quotes.clear();
    // No chart is loaded: the symbols set above are all that the two calls go by. Their order
    // decides which entry comes first in the hub's list.
    View->DeregisterChartQuote();
    View->DeregisterOverlayPair();
    ASSERT_EQ(Hub.Quotes.size(), 2u);
    EXPECT_EQ(Hub.Quotes[0].symbol, L"GLDX");
    EXPECT_EQ(Hub.Quotes[0].exchange, L"A");
    EXPECT_EQ(Hub.Quotes[0].flag, 0);
    EXPECT_EQ(Hub.Quotes[1].symbol, L"SLVX");
}

} // namespace
