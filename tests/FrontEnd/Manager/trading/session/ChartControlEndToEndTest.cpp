// The chart control fed from the quote peer after the demo login, with the
// peers' clock at 10 January: a test frame of its own asks for GLDX's daily
// and 5-minute bars through the window services and feeds them as the chart
// window will (the symbol's ".open" to ".volume" series, AddOHLCRecord,
// the volume by AddSeriesValue, Update); the pictures are kept as PNG.
#include "../../core/app/session/PeerLogin.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/QelPeers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

std::string PngNextToTests(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

class CChartTestFrame : public CBaseFrame {
public:
    CChartTestFrame() : CBaseFrame(162) {}
    void OnReplyMsg(CBaseMsg* reply) override
    {
        auto* chartReply = dynamic_cast<CChartRplyMsg*>(reply);
        if (chartReply == nullptr || Chart == nullptr)
            return;
        Chart->SetSuspendRecalc(true);
        // The bars come newest first; the series take them oldest first.
        for (CChartItem* item = chartReply->GetLastChartItem(); item != nullptr;
             item = chartReply->GetPrevChartItem()) {
            const std::string t = item->DateTime.GetString();
            if (t.size() < 12)
                continue;
            const int y = std::atoi(t.substr(0, 4).c_str()), mo = std::atoi(t.substr(4, 2).c_str()),
                      d = std::atoi(t.substr(6, 2).c_str()), h = std::atoi(t.substr(8, 2).c_str()),
                      mi = std::atoi(t.substr(10, 2).c_str());
            if (Daily) {
                Chart->AddOHLCRecord(L"GLDX", mo, d, y, item->OpenPrice, item->HighPrice, item->LowPrice,
                    item->ClosePrice);
                Chart->AddSeriesValue(L"GLDX.volume", CPriceChartCtrl::ToJDate(y, mo, d, 12, 30, 0), item->Volume,
                    false, true);
            } else {
                const double jd = CPriceChartCtrl::ToJDate(y, mo, d, h, mi, 0);
                Chart->AppendValue(L"GLDX.open", jd, item->OpenPrice);
                Chart->AppendValue(L"GLDX.high", jd, item->HighPrice);
                Chart->AppendValue(L"GLDX.low", jd, item->LowPrice);
                Chart->AppendValue(L"GLDX.close", jd, item->ClosePrice);
                Chart->AppendValue(L"GLDX.volume", jd, item->Volume);
            }
        }
        Chart->SetSuspendRecalc(false);
        Chart->Update();
        ++Replies;
    }
    CPriceChartCtrl* Chart = nullptr;
    bool Daily = true;
    int Replies = 0;
};

std::time_t TenthOfJanuary()
{
    std::tm t{};
    t.tm_year = 2025 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 10;
    t.tm_hour = 10;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

class ChartControlEndToEnd : public CPeerLoginTest {
protected:
    ChartControlEndToEnd() : CPeerLoginTest(Options()) {}
    static CPeerOptions Options()
    {
        CPeerOptions options;
        const std::time_t now = TenthOfJanuary();
        options.Clock = [now] { return now; };
        return options;
    }
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        ASSERT_TRUE(host.CreateEx(0, nullptr, L"Chart", WS_POPUP | WS_VISIBLE, 30, 30, 760, 460, nullptr, nullptr));
        ASSERT_TRUE(chart.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 760, 460), &host, 100));
        chart.m_pOwnerView = &owner;
        chart.m_RightMargin = 10;
        chart.m_ValueBoxColor = 0x181818;
        chart.m_IgnoreLengthMismatch = 1;
        chart.SetBackColor(RGB(0, 0, 0));
        chart.SetAxisColor(RGB(210, 210, 210));
        chart.SetGridColor(RGB(45, 45, 45));
        chart.SetUpColor(RGB(0, 200, 90));
        chart.SetDownColor(RGB(230, 40, 40));
        ASSERT_EQ(chart.AddPanel(), 0);
        for (const wchar_t* s : {L"GLDX.open", L"GLDX.high", L"GLDX.low"}) {
            chart.AddSeriesToPanel(s, kSeriesLine, 0, false, 0x00DC00);
            chart.FindSeriesByName(s)->visible = false;
        }
        chart.AddSeriesToPanel(L"GLDX.close", kSeriesCandle, 0, false, 0x00DC00);
        chart.AddSeriesToPanel(L"GLDX.volume", kSeriesVolume, 0, false, 0x00DC00);
        chart.SetSymbol(L"GLDX");
        frame.Chart = &chart;
    }
    void TearDown() override
    {
        H.Global->Frames.RemoveAll();
        chart.DestroyWindow();
        host.DestroyWindow();
        qel::gui::PumpPending();
        CPeerLoginTest::TearDown();
    }
    bool Ask(int granularity, int interval, int items)
    {
        const int before = frame.Replies;
        CChartRqstMsg request;
        request.Sym = "GLDX@*";
        request.Exch = '*';
        request.Granularity = granularity;
        request.Interval = interval;
        request.MinItems = items;
        request.SourceThreadId = frame.GetFrameId();
        H.Global->Services.RequestChart(&request, &frame);
        return H.PumpUntil([&] { return frame.Replies > before; });
    }
    qel::gui::CWindowImage Grab(const char* png)
    {
        chart.Invalidate(FALSE);
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(chart.m_hWnd, TRUE);
        image.SavePng(qel::Utf8ToWide(PngNextToTests(png).c_str()));
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(chart.m_hWnd), 0) << "the screen shows the control's drawing";
        }
        return image;
    }

    CWnd host;
    CPriceChartCtrl chart;
    CChartOwner owner;
    CChartTestFrame frame;
};

TEST_F(ChartControlEndToEnd, DailyCandlesOverVolumeWithTheNewYearFramed)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    H.Global->Frames.AddTail(&frame);
    EXPECT_EQ(chart.AddPanel(), 0); // the volume moves to the new bottom panel
    ASSERT_TRUE(Ask(5, 1, 60)) << H.LogText();
    ASSERT_GT(chart.RecordCount(), 200);
    EXPECT_EQ(chart.PanelOfSeries(L"GLDX.volume"), 1);
    EXPECT_EQ(chart.PanelOfSeries(L"GLDX.close"), 0);
    // The last two months: December and January, the year framed.
    chart.m_FirstVisible = chart.RecordCount() - 45;
    chart.m_LastVisible = chart.RecordCount();
    chart.Update();
    const qel::gui::CWindowImage image = Grab("chart-gldx-daily.png");
    const CRect price(0, 0, chart.m_Width - chart.m_ScaleWidth, static_cast<int>(chart.m_Panels[0]->bottom));
    EXPECT_GT(image.CountPixels(price, RGB(0, 200, 90)) + image.CountPixels(price, RGB(230, 40, 40)), 200);
    ASSERT_EQ(chart.m_MajorTicks.size(), 1u);
    const CDate last = JDateToCDate(chart.GetJDate(L"GLDX.close", chart.RecordCount(), false));
    EXPECT_EQ(last.year, 2025);
    EXPECT_EQ(last.month, 1);
    EXPECT_EQ(last.day, 9); // the day before the clock's
}

TEST_F(ChartControlEndToEnd, FiveMinuteBarsShowTimesWithTheDayChangeFramed)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    H.Global->Frames.AddTail(&frame);
    frame.Daily = false;
    chart.AddPanel();
    chart.SetRealTimeXLabels(1);
    ASSERT_TRUE(Ask(3, 5, 1000)) << H.LogText(); // from 1-minute bars
    ASSERT_GE(chart.RecordCount(), 150);
    chart.m_FirstVisible = chart.RecordCount() - 150;
    chart.m_LastVisible = chart.RecordCount();
    chart.Update();
    Grab("chart-gldx-5min.png");
    EXPECT_EQ(chart.m_MajorTicks.size(), 1u); // midnight of 10 January
}

TEST_F(ChartControlEndToEnd, MonthlyBarsAreNeverLabelledAsDays)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    H.Global->Frames.AddTail(&frame);
    chart.AddPanel();
    ASSERT_TRUE(Ask(7, 1, 520)) << H.LogText(); // from two years of daily bars
    ASSERT_GE(chart.RecordCount(), 24);
    for (int i = 2; i <= chart.RecordCount(); ++i) {
        const CDate a = JDateToCDate(chart.GetJDate(L"GLDX.close", i - 1, false));
        const CDate b = JDateToCDate(chart.GetJDate(L"GLDX.close", i, false));
        EXPECT_NE(a.month, b.month) << i; // one bar a calendar month
    }
    const qel::gui::CWindowImage image = Grab("chart-gldx-monthly.png");
    const CRect axis(0, chart.m_PanelsHeight + 1, chart.m_Width, chart.m_PanelsHeight + chart.m_AxisHeight);
    EXPECT_FALSE(image.Part(axis).IsOneColour());
}

} // namespace
