// Charts loaded and switched in the running program against Manager and
// the peers: chart files opened over a shown chart through the open-file
// command, the overlay's own scale, and the chart-kind commands after a
// chart chosen in the symbol entry, each waiting for the peers' replies.
#include "ChartProgramFixture.h"

#include "FrontEnd/Chart/ChartApp.h"
#include "FrontEnd/Chart/ChartCommandDialogs.h"
#include "FrontEnd/Chart/ChartDialogs.h"
#include "FrontEnd/Chart/ChartResource.h"
#include "FrontEnd/Chart/ChartView.h"
#include "FrontEnd/Chart/HubLogin.h"
#include "FrontEnd/Chart/MainFrame.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerMarket.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {


class ChartLoadProgram : public CChartProgramTest {
protected:
    // The chart shown with the peers' bars, an overlay's too when it has one.
    bool BarsShown()
    {
        CQELChartView* view = Frame->View();
        return H.PumpUntil([&] {
            if (!view->m_bReady || view->Chart().GetPointCount(0) < 10)
                return false;
            if (!view->m_bOverlay)
                return true;
            const int overlay = view->Chart().FindSeriesIndex(L"OL");
            return overlay >= 0 && view->Chart().GetPointCount(overlay) >= 10;
        });
    }
    // The chart file opened through the open-file command.
    void OpenFile(const CString& path)
    {
        CQELChartView* view = Frame->View();
        view->RunOpenDialog = [path](CString& chosen) {
            chosen = path;
            return true;
        };
        view->SendMessage(WM_COMMAND, ID_CHART_OPEN_FILE);
    }
    static void WriteChartFile(const CString& path, const std::vector<std::pair<const wchar_t*, const wchar_t*>>& keys)
    {
        for (const auto& [key, value] : keys)
            WritePrivateProfileString(L"Chart-X", key, value, path);
    }
};

// A chart file without an overlay opened over a chart with one: the
// overlay's quote is dropped at the peers, and the file's chart is drawn
// alone, with no overlay texts or scale left over.
TEST_F(ChartLoadProgram, AChartFileOpenedOverAnOverlaidChartShowsNoOverlay)
{
    ASSERT_NE(StartLoggedInChart(), nullptr);
    CQELChartView* view = Frame->View();
    view->SendMessage(WM_COMMAND, ID_CHART_DEBUG);
    TypeSymbol(L"IBM");
    ASSERT_TRUE(BarsShown()) << Trace();
    view->RunCommandDialog = [](CDialog& dialog) {
        auto& add = dynamic_cast<CQELDlgAddSymbol&>(dialog);
        add.m_strSymbol = L"MSFT.N";
        add.m_bRightAxis = false;
        return static_cast<INT_PTR>(IDOK);
    };
    view->SendMessage(WM_COMMAND, ID_CHART_OVERLAY);
    ASSERT_TRUE(view->m_bOverlay);
    ASSERT_TRUE(H.PumpUntil([&] {
        return view->m_bReady && view->Chart().FindSeriesIndex(L"OL") >= 0 && QuoteFrames("MSFT.N@", "1") > 0;
    })) << Trace();

    WriteChartFile(L".\\plain.chr", {{L"ChartRqstSym", L"SPY"}, {L"ChartRqstGranularity", L"3"},
                                    {L"ChartRqstInterval", L"1"}, {L"ChartRqstDuration", L"-1"},
                                    {L"ChartType", L"11"}, {L"BS_Live", L"1"}});
    OpenFile(L".\\plain.chr");
    EXPECT_FALSE(view->m_bOverlay);
    EXPECT_TRUE(view->m_strOverlaySym.IsEmpty());
    EXPECT_TRUE(view->m_strOverlayExch.IsEmpty());
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_chartRqst.Sym == "SPY" && view->m_bReady; })) << view->m_chartRqst.Sym.GetString() << "\n" << Trace();
    ASSERT_TRUE(BarsShown()) << Trace();
    EXPECT_EQ(view->Chart().FindSeriesIndex(L"OL"), -1);
    EXPECT_EQ(view->Chart().GetLeftLabelMargin(), 0);
    EXPECT_TRUE(H.PumpUntil([&] { return QuoteFrames("MSFT.N@", "0") > 0; })) << Trace();
}

// A chart file with an overlay on the left axis: the overlay's scale is
// labelled with the overlay symbol's decimals from its quote snapshot
// (four for the peers' prices), the price scale keeps its own.
TEST_F(ChartLoadProgram, AnOverlayOnTheLeftLabelsItsScaleWithTheOverlaysDecimals)
{
    ASSERT_NE(StartLoggedInChart(), nullptr);
    CQELChartView* view = Frame->View();
    TypeSymbol(L"IBM");
    ASSERT_TRUE(BarsShown()) << Trace();
    WriteChartFile(L".\\overlaid.chr", {{L"ChartRqstSym", L"IBM"}, {L"ChartRqstGranularity", L"3"},
                                       {L"ChartRqstInterval", L"1"}, {L"ChartRqstDuration", L"-1"},
                                       {L"ChartType", L"11"}, {L"BS_Live", L"1"}, {L"OL", L"1"},
                                       {L"OLSymbol", L"AAPL"}, {L"OLLeft", L"1"}});
    OpenFile(L".\\overlaid.chr");
    ASSERT_TRUE(view->m_bOverlay);
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_nOverlayTicks > 0; })) << Trace();
    ASSERT_TRUE(BarsShown()) << Trace();
    CQELTChart& chart = view->Chart();
    double low = 0, high = 0;
    ASSERT_TRUE(chart.GetAxisRange(CPlotChart::LeftAxis, low, high));
    EXPECT_EQ(chart.GetAxisDecimals(CPlotChart::LeftAxis), 4);
    const CString label = chart.AxisLabelText(CPlotChart::LeftAxis, high);
    const int point = label.Find(L'.');
    ASSERT_GE(point, 0) << CStringA(label).GetString();
    EXPECT_EQ(label.GetLength() - point - 1, 4) << CStringA(label).GetString();
    // The price scale keeps the chart's own decimals.
    EXPECT_EQ(chart.GetAxisDecimals(0), view->m_nPriceDecimals);
    // The margin fits the overlay's labels.
    EXPECT_GE(chart.GetLeftLabelMargin(), label.GetLength() * 7);
}

// The price scale of a chart is labelled with the decimals of the symbol's
// quote snapshot (four for the peers' prices), whatever the scale's span,
// for a bar chart and for a tick chart alike.
TEST_F(ChartLoadProgram, ThePriceScaleIsLabelledWithTheDecimalsOfTheSymbolsQuote)
{
    ASSERT_NE(StartLoggedInChart(), nullptr);
    CQELChartView* view = Frame->View();
    const auto decimalsShown = [&] {
        double low = 0, high = 0;
        if (!view->Chart().GetAxisRange(0, low, high))
            return -1;
        const CString label = view->Chart().AxisLabelText(0, high);
        const int point = label.Find(L'.');
        return point < 0 ? 0 : label.GetLength() - point - 1;
    };
    TypeSymbol(L"IBM");
    ASSERT_TRUE(BarsShown()) << Trace();
    ASSERT_EQ(view->m_nPriceDecimals, 4);
    EXPECT_EQ(decimalsShown(), 4);

    Frame->SendMessage(WM_COMMAND, ID_CHART_LINE);
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->m_nChartType == CQELChartView::ChartTick; })) << Trace();
    EXPECT_EQ(decimalsShown(), 4);
}

// Ticks of an earlier day chosen in the symbol entry, then the bar command
// and the line command, each once the peers' reply was drawn: the line
// asks for the day the entry chose and registers no quote for it.
TEST_F(ChartLoadProgram, ALineAfterBarsTakesTheEarlierDayChosenInTheSymbolEntry)
{
    ASSERT_NE(StartLoggedInChart(), nullptr);
    CQELChartView* view = Frame->View();
    const std::time_t earlier = std::time(nullptr) - 3 * 86400;
    std::tm local{};
    localtime_r(&earlier, &local);
    char day[9] = {};
    std::strftime(day, sizeof day, "%Y%m%d", &local);
    const CStringA start = CStringA(day) + "093000", end = CStringA(day) + "160000";
    EnterSymbol([&](CQELDlgBaseData& dialog) {
        dialog.m_strSymbol = L"IBM";
        dialog.m_nChartType = CQELChartView::ChartTick;
        dialog.m_nGranularity = 1;
        dialog.m_nInterval = 1;
        dialog.m_strStart = start;
        dialog.m_strEnd = end;
    });
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->m_chartRqst.Sym == "IBM"; })) << Trace();

    Frame->SendMessage(WM_COMMAND, ID_CHART_BARS);
    ASSERT_EQ(view->m_chartRqst.Granularity, 3);
    ASSERT_TRUE(BarsShown()) << Trace();
    EXPECT_EQ(view->m_chartRqst.EndTime.Right(6), "235959");

    const int registered = QuoteFrames("IBM", "1");
    Frame->SendMessage(WM_COMMAND, ID_CHART_LINE);
    EXPECT_EQ(view->m_chartRqst.Granularity, 1);
    EXPECT_EQ(view->m_chartRqst.StartTime, start);
    EXPECT_EQ(view->m_chartRqst.EndTime, end);
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady; })) << Trace();
    EXPECT_EQ(QuoteFrames("IBM", "1"), registered);
}

// Trend lines stored for two symbols: the chart typed in the symbol entry
// shows its own symbol's line only, and the next symbol typed or dropped
// shows that symbol's line in its place.
TEST_F(ChartLoadProgram, ASymbolTypedShowsTheTrendLinesStoredForItAndNoneOfThePreviousOnes)
{
    // The peers' bar times, from a first run of the program.
    ASSERT_NE(StartLoggedInChart(), nullptr);
    TypeSymbol(L"IBM");
    ASSERT_TRUE(BarsShown()) << Trace();
    const PlotSeries* bars = Frame->View()->Chart().GetSeries(0);
    const std::size_t middle = bars->points.size() / 2;
    const CString start(bars->points[middle].label), end(bars->points[middle + 3].label);
    Frame->DestroyWindow();
    Frame = nullptr;
    qel::gui::PumpPending();
    Template.reset();

    std::vector<CString> stored;
    for (const auto& [key, value] : {std::pair{L"IBM", 101.25}, std::pair{L"MSFT", 202.5}}) {
        CQELTrendLineData line;
        line.m_strKey = key;
        line.m_nChartKind = CQELChartView::ChartIntraday;
        line.m_nUnits = 1;
        line.m_dStartX = 1;
        line.m_dEndX = 4;
        line.m_dStartValue = value;
        line.m_dEndValue = value + 1;
        line.m_strStartTime = start;
        line.m_strEndTime = end;
        CString text = line.ToText();
        text.TrimRight(L"\n");
        stored.push_back(text);
    }
    ASSERT_TRUE(WriteUnicodeTextLines(L"$TrendData.dat", stored));
    ASSERT_NE(StartLoggedInChart(), nullptr);
    CQELChartView* view = Frame->View();
    ASSERT_TRUE(view->m_bChartMutexOwner);
    ASSERT_EQ(view->m_trendLines.size(), 2u);
    const auto shownValues = [&] {
        std::vector<double> values;
        for (int i = 0; i < view->Chart().GetLineCount(); ++i)
            values.push_back(view->Chart().GetLine(i)->v1);
        return values;
    };
    for (const auto& [symbol, value] : {std::pair{L"IBM", 101.25}, std::pair{L"MSFT", 202.5}}) {
        SCOPED_TRACE(CStringA(symbol).GetString());
        TypeSymbol(symbol);
        ASSERT_TRUE(H.PumpUntil([&] { return view->m_chartRqst.Sym == CStringA(symbol) && view->m_bReady; }));
        ASSERT_TRUE(BarsShown()) << Trace();
        EXPECT_EQ(CStringA(view->m_strTrendSymbol).Std(), CStringA(symbol).Std());
        EXPECT_EQ(shownValues(), std::vector<double>{value});
    }
    // IBM dropped on the chart from another window: IBM's line again.
    CDragAndDropInfo dropped;
    dropped.m_SymList.AddTail(L"IBM");
    view->DropText(dropped.IncodeFixString());
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_chartRqst.Sym == "IBM" && view->m_bReady; })) << Trace();
    ASSERT_TRUE(BarsShown()) << Trace();
    EXPECT_EQ(CStringA(view->m_strTrendSymbol).Std(), "IBM");
    EXPECT_EQ(shownValues(), std::vector<double>{101.25});
    std::error_code ignored;
    std::filesystem::remove("$TrendData.dat", ignored);
}

} // namespace
