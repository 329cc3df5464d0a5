// Chart replies in the running program against Manager and the peers: a
// spread's legs merged in the order of its definition whatever their
// symbols look like, a spread's first candle leaving the chart request as
// it was, and a reply of which the time range keeps nothing.
#include "ChartProgramFixture.h"

#include "FrontEnd/Chart/ChartApp.h"
#include "FrontEnd/Chart/ChartDialogs.h"
#include "FrontEnd/Chart/ChartResource.h"
#include "FrontEnd/Chart/ChartView.h"
#include "FrontEnd/Chart/HubLogin.h"
#include "FrontEnd/Chart/MainFrame.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/net/SpreadRow.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerMarket.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {


class ChartReplyProgram : public CChartProgramTest {
protected:
    // "Classic Chart", then the program's window logged in to the hub, its
    // debug lines on.
    CQELMainFrame* StartChart()
    {
        if (StartLoggedInChart() == nullptr)
            return nullptr;
        Frame->View()->SendMessage(WM_COMMAND, ID_CHART_DEBUG);
        return Frame;
    }

    int DebugLines(const wchar_t* start) const
    {
        int count = 0;
        for (const CString& line : Frame->DebugWindow().Lines())
            count += line.Find(start) == 0 ? 1 : 0;
        return count;
    }

    // The local date today, "%Y%m%d".
    static CStringA Today()
    {
        const std::time_t now = std::time(nullptr);
        std::tm day{};
        localtime_r(&now, &day);
        char text[16];
        std::strftime(text, sizeof text, "%Y%m%d", &day);
        return CStringA(text);
    }
};

// A spread drawn as a line of bars (bar type 3 in the window's section)
// asks for both legs' history; its first leg is a listing of another
// country, asked under its whole symbol. Each bar is leg 1 minus leg 2:
// about 38 - 162.
TEST_F(ChartReplyProgram, ASpreadWhoseFirstLegHasACountrySuffixIsDrawnAsLegOneMinusLegTwo)
{
    WritePrivateProfileString(L"Chart-0", L"BarType", L"3", L".\\$QelLast.ini");
    ASSERT_NE(StartChart(), nullptr);
    CQELChartView* view = Frame->View();
    ASSERT_TRUE(DefineSpread(L"PETRPAIR", L"PETR4.BR", L"IBM"));
    TypeSymbol(L"PETRPAIR");
    ASSERT_TRUE(view->m_bSpread);
    ASSERT_TRUE(view->m_bBarLine);
    ASSERT_EQ(view->m_sentRqsts.size(), 2u);
    EXPECT_EQ(view->m_sentRqsts[0].Sym, "PETR4.BR");
    const CQELTChart& chart = view->Chart();
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && chart.GetPointCount(0) > 10; })) << Trace();
    EXPECT_EQ(chart.GetSeriesTitle(0), L"PETRPAIR");
    for (int i = 0; i < chart.GetPointCount(0); ++i) {
        const double value = chart.GetPoint(0, i)->close;
        ASSERT_TRUE(value < -80 && value > -160) << i << ": " << value;
    }
}

// A spread drawn as candles takes its first candle from its legs'
// snapshots: the chart request keeps the fields the chart before asked
// with (its duration, item count and request type).
TEST_F(ChartReplyProgram, ASpreadsFirstCandleLeavesTheChartRequestsFieldsAsTheyWere)
{
    ASSERT_NE(StartChart(), nullptr);
    CQELChartView* view = Frame->View();
    TypeSymbol(L"IBM");
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) > 10; })) << Trace();
    const CChartRqstMsg before = view->m_chartRqst;
    ASSERT_EQ(before.Duration, -1);
    ASSERT_NE(before.MinItems, CChartRqstMsg().MinItems);
    ASSERT_NE(before.RqstType, 0);

    ASSERT_TRUE(DefineSpread(L"IBMPAIR", L"IBM", L"AAPL"));
    const int snaps = DebugLines(L"Snap count:");
    TypeSymbol(L"IBMPAIR");
    ASSERT_TRUE(view->m_bSpread);
    ASSERT_FALSE(view->m_bBarLine);
    ASSERT_TRUE(H.PumpUntil([&] { return DebugLines(L"Snap count:") > snaps && view->m_bReady; })) << Trace();
    ASSERT_EQ(view->Chart().GetPointCount(0), 1);
    const CChartRqstMsg& after = view->m_chartRqst;
    EXPECT_EQ(after.Granularity, 3);
    EXPECT_EQ(after.Interval, 1);
    EXPECT_EQ(after.Duration, before.Duration);
    EXPECT_EQ(after.MinItems, before.MinItems);
    EXPECT_EQ(after.RqstType, before.RqstType);
    EXPECT_EQ(after.RecordId, before.RecordId);
    EXPECT_EQ(after.StartTime, before.StartTime);
    EXPECT_EQ(after.EndTime, before.EndTime);
}

// With the time range on (the window's section, 09:30 to 16:00), a reply
// whose every bar is before the range (a chart of today opened early) is
// shown as an empty chart, and the chart is ready: the first trade within
// the range opens its first bar.
TEST_F(ChartReplyProgram, AReplyTheTimeRangeKeepsNothingOfShowsAnEmptyChartThatTakesTheNextTrade)
{
    WritePrivateProfileString(L"Chart-0", L"TimeRange", L"1", L".\\$QelLast.ini");
    ASSERT_NE(StartChart(), nullptr);
    CQELChartView* view = Frame->View();
    CPeerServer* quote = Peers.QuoteServer("NA");
    ASSERT_NE(quote, nullptr);
    quote->SetWithholdCharts(true);
    TypeSymbol(L"ZQXT");
    ASSERT_TRUE(H.PumpUntil([&] { return !view->m_sentRqsts.empty(); })) << Trace();
    CDataSocket* hubEnd = HubEndOf(Frame);
    ASSERT_NE(hubEnd, nullptr);

    // The reply as the hub hands it on: two bars of this morning.
    const int snaps = DebugLines(L"Snap count:");
    ASSERT_TRUE(HubHandsOnReply("ZQXT", {{Today() + "0916", 10, 10, 10, 10}, {Today() + "0915", 10, 10, 10, 10}}));
    ASSERT_TRUE(H.PumpUntil([&] { return DebugLines(L"Snap count:") > snaps; })) << Trace();
    qel::gui::PumpPending();
    EXPECT_TRUE(view->m_bReady);
    EXPECT_TRUE(view->Chart().IsShown());
    EXPECT_EQ(view->Chart().GetPointCount(0), 0);

    CQuoteMsg trade;
    trade.Sym = "ZQXT";
    trade.QuoteSource = '*';
    trade.UpdateTime = "100000";
    trade.LastPrice = 12.5;
    trade.LastSize = 100;
    trade.Valid1 = CQuoteMsg::LastValid;
    ASSERT_TRUE(hubEnd->Send(&trade, false));
    ASSERT_TRUE(H.PumpUntil([&] { return view->Chart().GetPointCount(0) == 1; })) << Trace();
    EXPECT_DOUBLE_EQ(view->m_activeBar.ClosePrice, 12.5);
    EXPECT_EQ(view->m_activeBar.DateTime.Left(12), Today() + "1000");
    quote->SetWithholdCharts(false);
}

} // namespace

namespace {

// An overlay chart whose overlay reply came alone: a symbol dropped on it
// next asks for a new pair, and the chart shows that pair's bars only, none of
// the reply of the symbol before.
TEST_F(ChartReplyProgram, AnOverlayChartSwitchedWhileHalfItsPairIsInShowsOnlyTheNewPair)
{
    ASSERT_NE(StartChart(), nullptr);
    CQELChartView* view = Frame->View();
    CPeerServer* quote = Peers.QuoteServer("NA");
    ASSERT_NE(quote, nullptr);
    quote->SetWithholdCharts(true);
    CDataSocket* hubEnd = HubEndOf(Frame->m_nThreadId);
    ASSERT_NE(hubEnd, nullptr);
    const CStringA today = Today();
    const int snapCalls = DebugLines(L"Update Chart With Reply Snap Called");
    // The reply as the hub hands it on, for the request sent for `sym`:
    // one bar a time, all at `price`.
    const auto handOn = [&](const char* sym, const std::vector<const char*>& times, double price) {
        for (const CChartRqstMsg& asked : view->m_sentRqsts) {
            if (asked.Sym != sym)
                continue;
            CChartRplyMsg reply;
            reply.Sym = asked.Sym;
            reply.Exch = asked.Exch;
            reply.Granularity = asked.Granularity;
            reply.Interval = asked.Interval;
            reply.MinItems = asked.MinItems;
            reply.RqstType = asked.RqstType;
            reply.RecordId = asked.RecordId;
            reply.QuoteEntitlement0 = 127;
            for (const char* time : times) {
                auto* item = new CChartItem;
                item->DateTime = today + time;
                item->OpenPrice = item->HighPrice = item->LowPrice = item->ClosePrice = price;
                item->Volume = 100;
                reply.AddChartItem(item);
            }
            return hubEnd->Send(&reply, false);
        }
        return false;
    };
    const auto snaps = [&] { return DebugLines(L"Update Chart With Reply Snap Called") - snapCalls; };

    TypeSymbol(L"ZQXT");
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_sentRqsts.size() == 1; })) << Trace();
    ASSERT_TRUE(handOn("ZQXT", {"0931"}, 10));
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) == 1; })) << Trace();
    view->RunCommandDialog = [](CDialog& dialog) {
        dynamic_cast<CQELDlgAddSymbol&>(dialog).m_strSymbol = L"ZQXU";
        return static_cast<INT_PTR>(IDOK);
    };
    view->SendMessage(WM_COMMAND, ID_CHART_OVERLAY);
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_sentRqsts.size() == 2 && view->m_bOverlay; })) << Trace();
    // Only the overlay's half of the pair comes in.
    ASSERT_TRUE(handOn("ZQXU", {"0941", "0940"}, 5));
    ASSERT_TRUE(H.PumpUntil([&] { return snaps() == 2; })) << Trace();

    CDragAndDropInfo dropped;
    dropped.m_SymList.AddTail(L"ZQXV");
    CRect client;
    view->GetClientRect(&client);
    qel::gui::DropTextOnWindow(view->GetSafeHwnd(), client.CenterPoint(), dropped.IncodeFixString(), DROPEFFECT_COPY);
    ASSERT_TRUE(H.PumpUntil([&] {
        return view->m_bOverlay && view->m_sentRqsts.size() == 2 && view->m_sentRqsts[0].Sym == "ZQXV";
    })) << Trace();
    ASSERT_TRUE(handOn("ZQXV", {"1431", "1430"}, 70));
    ASSERT_TRUE(handOn("ZQXU", {"1431", "1430"}, 50));
    ASSERT_TRUE(H.PumpUntil([&] { return snaps() == 4; })) << Trace();
    CQELTChart& chart = view->Chart();
    ASSERT_TRUE(H.PumpUntil([&] {
        const int ol = chart.FindSeriesIndex(L"OL");
        return view->m_bReady && ol >= 0 && chart.GetPointCount(ol) > 0;
    })) << Trace();
    const int ol = chart.FindSeriesIndex(L"OL");
    ASSERT_EQ(chart.GetPointCount(0), 2) << Trace();
    ASSERT_EQ(chart.GetPointCount(ol), 2) << Trace();
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(chart.GetPoint(0, i)->close, 70) << i;
        EXPECT_DOUBLE_EQ(chart.GetPoint(ol, i)->close, 50) << i;
    }
    quote->SetWithholdCharts(false);
}

} // namespace

namespace {

// A symbol's snapshot that never comes (the server drops the answer to a
// request the trader has moved on from): the next symbol's snapshot and
// history still show, and none of the bars of the symbol before.
TEST_F(ChartReplyProgram, AChartSwitchedWhileItsSnapshotNeverCameShowsTheNextSymbolsBars)
{
    ASSERT_NE(StartChart(), nullptr);
    CQELChartView* view = Frame->View();
    CPeerServer* quote = Peers.QuoteServer("NA");
    ASSERT_NE(quote, nullptr);
    quote->SetWithholdCharts(true);
    quote->HoldRequests([](const CPeerFrame& f) {
        return f.Type == MsgTypes::QuoteRqstMsg && f.Field("Syms").find("ZQXT") != std::string::npos;
    });
    const CStringA today = Today();

    TypeSymbol(L"ZQXT");
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_sentRqsts.size() == 1 && view->m_sentRqsts[0].Sym == "ZQXT"; }))
        << Trace();
    ASSERT_TRUE(HubHandsOnReply("ZQXT", {{today + "0931", 10, 10, 10, 10}}));

    TypeSymbol(L"ZQXV");
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_sentRqsts.size() == 1 && view->m_sentRqsts[0].Sym == "ZQXV"; }))
        << Trace();
    ASSERT_TRUE(HubHandsOnReply("ZQXV", {{today + "1431", 70, 70, 70, 70}, {today + "1430", 70, 70, 70, 70}}));
    ASSERT_TRUE(H.PumpUntil([&] {
        return view->m_bReady && view->Chart().GetPointCount(0) == 2;
    })) << Trace();
    for (int i = 0; i < 2; ++i)
        EXPECT_DOUBLE_EQ(view->Chart().GetPoint(0, i)->close, 70) << i;
    quote->HoldRequests(nullptr);
    quote->SetWithholdCharts(false);
}

} // namespace
