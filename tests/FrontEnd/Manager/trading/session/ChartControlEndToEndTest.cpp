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

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

// Cuts the test program's path after its last slash and appends the name: "/build/tests/run" and
// "a.png" give "/build/tests/a.png". With no slash, rfind gives npos, npos + 1 wraps to 0 and the
// bare name is returned, which means the current directory.
std::string PngNextToTests(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

// Receives the chart replies and writes their bars into the control. It doesn't own the control,
// and both Chart and Daily must be set before the request goes out, because OnReplyMsg reads them
// when the reply arrives.
class CChartTestFrame : public CBaseFrame {
public:
    CChartTestFrame() : CBaseFrame(162) {}
    void OnReplyMsg(CBaseMsg* reply) override
    {
        auto* chartReply = dynamic_cast<CChartRplyMsg*>(reply);
        // Leaving here skips the count too, so a reply of another type doesn't end the wait in
        // Ask.
        if (chartReply == nullptr || Chart == nullptr)
            return;
        // Paired with the SetSuspendRecalc(false) after the loop. The early return stands above it
        // for that reason; a new return inside the loop would leave the chart suspended.
        Chart->SetSuspendRecalc(true);
        // The bars come newest first; the series take them oldest first.
        for (CChartItem* item = chartReply->GetLastChartItem(); item != nullptr;
             item = chartReply->GetPrevChartItem()) {
            // Fixed-width text, year first: "202501091430" gives 2025, 1, 9, 14 and 30. Shorter
            // text is skipped before the cuts, since substr throws when its start lies past the
            // end.
            const std::string t = item->DateTime.GetString();
            if (t.size() < 12)
                continue;
            const int y = std::atoi(t.substr(0, 4).c_str()), mo = std::atoi(t.substr(4, 2).c_str()),
                      d = std::atoi(t.substr(6, 2).c_str()), h = std::atoi(t.substr(8, 2).c_str()),
                      mi = std::atoi(t.substr(10, 2).c_str());
            if (Daily) {
                // The date goes in as month, day, year here, while ToJDate takes the year first.
                // AddOHLCRecord is given the symbol alone and no volume, so the volume follows in
                // a call of its own, stamped 12:30 whatever time the text holds.
                Chart->AddOHLCRecord(L"GLDX", mo, d, y, item->OpenPrice, item->HighPrice, item->LowPrice,
                    item->ClosePrice);
                Chart->AddSeriesValue(L"GLDX.volume", CPriceChartCtrl::ToJDate(y, mo, d, 12, 30, 0), item->Volume,
                    false, true);
            } else {
                // One date value is shared by all five appends, so the prices and the volume of a
                // bar belong to the same moment.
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
        // Counted last, so that when Ask sees the number rise the series are filled and the chart
        // is updated.
        ++Replies;
    }
    CPriceChartCtrl* Chart = nullptr;
    // Stays true for the monthly test as well, whose bars are stored by date without their time.
    bool Daily = true;
    int Replies = 0;
};

// Ten in the morning local time. tm_year counts from 1900, so 2025 is stored as 125, and tm_mon
// counts from 0.
std::time_t TenthOfJanuary()
{
    std::tm t{};
    t.tm_year = 2025 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 10;
    t.tm_hour = 10;
    // A negative value lets mktime work out whether summer time applies; 0 would state that it
    // doesn't.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// Puts a chart in a popup window and connects it to a test frame. Each test then logs in, adds the
// frame to the global frame list, adds the second panel and calls Ask, in that order; the windows
// exist before the login.
class ChartControlEndToEnd : public CPeerLoginTest {
protected:
    ChartControlEndToEnd() : CPeerLoginTest(Options()) {}
    // Static because it runs while the base class is still being constructed, when no member of
    // this class exists yet.
    static CPeerOptions Options()
    {
        CPeerOptions options;
        const std::time_t now = TenthOfJanuary();
        // Captured by value, since the local is gone by the time the peers call this. The clock
        // returns the same instant each time and doesn't advance.
        options.Clock = [now] { return now; };
        return options;
    }
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        ASSERT_TRUE(host.CreateEx(0, nullptr, L"Chart", WS_POPUP | WS_VISIBLE, 30, 30, 760, 460, nullptr, nullptr));
        // The child fills the host from 0,0, and the popup has no frame, so the mouse positions in
        // the tests are measured from the window's own corner.
        ASSERT_TRUE(chart.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 760, 460), &host, 100));
        chart.m_pOwnerView = &owner;
        chart.m_RightMargin = 10;
        chart.m_ValueBoxColor = 0x181818;
        chart.m_IgnoreLengthMismatch = 1;
        chart.SetBackColor(RGB(0, 0, 0));
        chart.SetAxisColor(RGB(210, 210, 210));
        chart.SetGridColor(RGB(45, 45, 45));
        // The daily test counts pixels of exactly these up and down colours; change them in both
        // places.
        chart.SetUpColor(RGB(0, 200, 90));
        chart.SetDownColor(RGB(230, 40, 40));
        ASSERT_EQ(chart.AddPanel(), 0);
        // These three hold the bar's prices but stay hidden, leaving the candle of the close
        // series as the picture of the price. The mouse test shows them again to get their lines
        // in the value box.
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
        // The list holds the address of a fixture member, so it is emptied before the windows go
        // and before the frame is destroyed. The child window goes before its parent, the pump
        // handles what is still queued, and the base, whose H is used here, comes last.
        H.Global->Frames.RemoveAll();
        chart.DestroyWindow();
        host.DestroyWindow();
        qel::gui::PumpPending();
        CPeerLoginTest::TearDown();
    }
    // Sends one request and pumps messages until one more reply has been counted than at entry, so
    // it can be called repeatedly. The tests pass 5, 1 for daily, 3, 5 for five-minute and 7, 1
    // for monthly bars.
    bool Ask(int granularity, int interval, int items)
    {
        const int before = frame.Replies;
        CChartRqstMsg request;
        request.Sym = "GLDX@*";
        request.Exch = '*';
        request.Granularity = granularity;
        request.Interval = interval;
        // A minimum, not the number of bars to expect: the daily test asks for 60 and requires
        // more than 200 records.
        request.MinItems = items;
        request.SourceThreadId = frame.GetFrameId();
        H.Global->Services.RequestChart(&request, &frame);
        return H.PumpUntil([&] { return frame.Replies > before; });
    }
    // Repaints the chart, keeps the picture under the given name and returns it for pixel checks.
    // The screen comparison is an EXPECT because gtest's ASSERT macros can't be used in a function
    // that returns a value.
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
    // Leaves out the value scale on the right and the panel below, so only the price area is
    // counted. The two colours are added together, so the check doesn't depend on how many bars
    // rose or fell.
    const CRect price(0, 0, chart.m_Width - chart.m_ScaleWidth, static_cast<int>(chart.m_Panels[0]->bottom));
    EXPECT_GT(image.CountPixels(price, RGB(0, 200, 90)) + image.CountPixels(price, RGB(230, 40, 40)), 200);
    // The single framed label is the step from 2024 to 2025; the month changes in the same window
    // don't count as major ticks.
    ASSERT_EQ(chart.m_MajorTicks.size(), 1u);
    // Records are numbered from 1, so RecordCount() itself is the last one.
    const CDate last = JDateToCDate(chart.GetJDate(L"GLDX.close", chart.RecordCount(), false));
    EXPECT_EQ(last.year, 2025);
    EXPECT_EQ(last.month, 1);
    EXPECT_EQ(last.day, 9); // the day before the clock's
}

TEST_F(ChartControlEndToEnd, FiveMinuteBarsShowTimesWithTheDayChangeFramed)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    H.Global->Frames.AddTail(&frame);
    // Must precede Ask: on the daily path the hour and minute would be dropped and a day's bars
    // would share one date.
    frame.Daily = false;
    chart.AddPanel();
    chart.SetRealTimeXLabels(1);
    ASSERT_TRUE(Ask(3, 5, 1000)) << H.LogText(); // from 1-minute bars
    ASSERT_GE(chart.RecordCount(), 150);
    // 150 bars of 5 minutes are 750 minutes. Unbroken up to 10:00 they start at 21:30 the evening
    // before, so midnight falls inside the window.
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
    // Starts at 2 because each record is compared with the one before it; two bars from the same
    // month would fail.
    for (int i = 2; i <= chart.RecordCount(); ++i) {
        const CDate a = JDateToCDate(chart.GetJDate(L"GLDX.close", i - 1, false));
        const CDate b = JDateToCDate(chart.GetJDate(L"GLDX.close", i, false));
        EXPECT_NE(a.month, b.month) << i; // one bar a calendar month
    }
    const qel::gui::CWindowImage image = Grab("chart-gldx-monthly.png");
    // The date strip below the panels. More than one colour there means that something was drawn
    // on it.
    const CRect axis(0, chart.m_PanelsHeight + 1, chart.m_Width, chart.m_PanelsHeight + chart.m_AxisHeight);
    EXPECT_FALSE(image.Part(axis).IsOneColour());
}

// Counts the chart's calls to its owner, so a test can tell that a drag was reported.
class CRangeOwner : public CChartOwner {
public:
    void OnChartVisibleRangeChanged() override { ++rangeChanges; }
    int rangeChanges = 0;
};

TEST_F(ChartControlEndToEnd, TheMouseScrollsZoomsSelectsAndReadsValues)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    H.Global->Frames.AddTail(&frame);
    CRangeOwner ranges;
    chart.m_pOwnerView = &ranges;
    EXPECT_EQ(chart.AddPanel(), 0);
    ASSERT_TRUE(Ask(5, 1, 60)) << H.LogText();
    chart.m_FirstVisible = chart.RecordCount() - 40;
    chart.m_LastVisible = chart.RecordCount();
    chart.Update();
    Grab("chart-gldx-mouse-before.png");
    // SendMessage returns only after the window has handled the message, so the chart's state can
    // be checked on the next line.
    auto send = [&](UINT message, int x, int y, WPARAM w = 0) {
        ::SendMessage(chart.m_hWnd, message, w, MAKELPARAM(x, y));
    };
    // A date-axis drag of one record width scrolls one, and back.
    const int start = chart.m_FirstVisible;
    // Whole pixels per record: a width of 760 with 40 records visible gives 19. Dragging right by
    // that much brings in one older record, so the first visible index drops by 1.
    const int perRecord = chart.m_Width / chart.GetVisibleRecordCount();
    const int axis = chart.m_PanelsHeight + 6;
    send(WM_LBUTTONDOWN, 300, axis, MK_LBUTTON);
    send(WM_MOUSEMOVE, 300 + perRecord, axis, MK_LBUTTON);
    EXPECT_EQ(chart.m_FirstVisible, start - 1);
    send(WM_MOUSEMOVE, 300, axis, MK_LBUTTON);
    EXPECT_EQ(chart.m_FirstVisible, start);
    send(WM_LBUTTONUP, 300, axis);

    // The wheel over the price scale, zoom on.
    chart.SetMouseWheelZoom(1);
    CChartPanel* price = chart.m_Panels[0];
    const double maxV = price->maxValue, minV = price->minValue;
    // The wheel step is a fraction of the larger absolute bound, and both ends move inwards by it.
    // For a scale of 200 to 250, a step of 0.01 would give h = 2.5 and a new scale of 202.5 to
    // 247.5.
    const double g = std::max(std::fabs(maxV), std::fabs(minV));
    const double h = CPriceChartCtrl::WheelStep(g) * g;
    CPoint strip = price->scaleRect.CenterPoint();
    // WM_MOUSEWHEEL carries screen coordinates, unlike the button and move messages above, which
    // carry client ones.
    chart.ClientToScreen(&strip);
    ::SendMessage(chart.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(strip.x, strip.y));
    EXPECT_DOUBLE_EQ(price->maxValue, maxV - h);
    EXPECT_DOUBLE_EQ(price->minValue, minV + h);
    // Over the volume scale only the top moves, by 100 times the step.
    CChartPanel* volume = chart.m_Panels[1];
    const double vmax = volume->maxValue, vmin = volume->minValue;
    const double vg = std::max(std::fabs(vmax), std::fabs(vmin));
    CPoint vstrip = volume->scaleRect.CenterPoint();
    chart.ClientToScreen(&vstrip);
    ::SendMessage(chart.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(vstrip.x, vstrip.y));
    EXPECT_DOUBLE_EQ(volume->maxValue, vmax - 100 * CPriceChartCtrl::WheelStep(vg) * vg);
    EXPECT_DOUBLE_EQ(volume->minValue, vmin);
    chart.ResetPanelScale(0);
    chart.ResetPanelScale(1);

    // With the button held the value box lists the date, Y, Volume, then
    // open, high, low and close.
    for (const wchar_t* s : {L"GLDX.open", L"GLDX.high", L"GLDX.low"})
        chart.FindSeriesByName(s)->visible = true;
    chart.m_ValueBoxMode = 2;
    // The pixel check on the held box looks for this exact colour, which differs from the black
    // background.
    chart.m_ValueBoxColor = RGB(255, 255, 210);
    chart.SetAxisColor(RGB(20, 20, 20));
    chart.Update();
    Grab("chart-gldx-mouse-scrolled.png");
    const int x = static_cast<int>(price->RecordToX(20));
    send(WM_LBUTTONDOWN, x, 80, MK_LBUTTON);
    send(WM_MOUSEMOVE, x + 4, 90, MK_LBUTTON);
    const CString text = chart.m_pValueView->shownText;
    const int date = text.Find(L"\r\n"), y = text.Find(L"Y  "), vol = text.Find(L"Volume ");
    const int o = text.Find(L"GLDX.open "), hi = text.Find(L"GLDX.high "), lo = text.Find(L"GLDX.low "),
              c = text.Find(L"GLDX.close ");
    // Find gives -1 for missing text. As each position must exceed the one before and the first
    // must exceed 0, the chain fails on a missing entry as well as on a wrong order.
    EXPECT_GT(date, 0);
    EXPECT_GT(y, date);
    EXPECT_GT(vol, y);
    EXPECT_GT(o, vol);
    EXPECT_GT(hi, o);
    EXPECT_GT(lo, hi);
    EXPECT_GT(c, lo);
    // The screen equals the window's drawing after the moves: the box is on
    // the window, not in the back buffer.
    const qel::gui::CWindowImage held = qel::gui::GrabWindow(chart.m_hWnd, TRUE);
    held.SavePng(qel::Utf8ToWide(PngNextToTests("chart-gldx-value-box.png").c_str()));
    const CRect box = chart.m_pValueView->lastRect;
    // A point 4 pixels in from the box's lower left corner. The picture must be taken before the
    // button is released, while the box is held open.
    EXPECT_EQ(held.GetPixel(box.left + 4, box.bottom - 4), RGB(255, 255, 210));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(chart.m_hWnd), 0);
    }
    send(WM_LBUTTONUP, x + 4, 90);

    // A select drag of 3 records shows 5 and tells the owner.
    const int before = ranges.rangeChanges;
    chart.BeginSelectData();
    const int x0 = static_cast<int>(price->RecordToX(10)), x1 = static_cast<int>(price->RecordToX(13));
    send(WM_LBUTTONDOWN, x0, 80, MK_LBUTTON);
    send(WM_MOUSEMOVE, x1, 80, MK_LBUTTON);
    send(WM_LBUTTONUP, x1, 80);
    EXPECT_EQ(chart.GetVisibleRecordCount(), 5);
    EXPECT_GT(ranges.rangeChanges, before);
    Grab("chart-gldx-selected.png");
    // The counting owner is local to this test and the chart outlives it, so the fixture's owner
    // is put back.
    chart.m_pOwnerView = &owner;
}

// Studies drawn with the mouse on the GLDX chart after the login stay on
// their dates when the chart scrolls.
TEST_F(ChartControlEndToEnd, StudiesDrawnWithTheMouseStayOnTheirDates)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    H.Global->Frames.AddTail(&frame);
    EXPECT_EQ(chart.AddPanel(), 0); // the volume moves to the new bottom panel
    ASSERT_TRUE(Ask(5, 1, 60)) << H.LogText();
    chart.m_FirstVisible = chart.RecordCount() - 45;
    chart.m_LastVisible = chart.RecordCount();
    chart.m_ShowIndicatorValue = true;
    chart.Update();
    Grab("chart-gldx-before-studies.png");
    for (CSeries* s : chart.m_Panels[0]->seriesList)
        s->selectable = false; // the presses below are meant for the studies
    const auto send = [&](UINT message, int x, int y, WPARAM w = 0) {
        ::SendMessage(chart.m_hWnd, message, w, MAKELPARAM(x, y));
    };
    // Presses, moves through the midpoint to the end and releases. Each Begin call before it
    // starts one study, which this drag then places; equal end points make it a plain click, as
    // for the horizontal line.
    const auto draw = [&](int x0, int y0, int x1, int y1) {
        send(WM_LBUTTONDOWN, x0, y0, MK_LBUTTON);
        send(WM_MOUSEMOVE, (x0 + x1) / 2, (y0 + y1) / 2, MK_LBUTTON);
        send(WM_MOUSEMOVE, x1, y1, MK_LBUTTON);
        send(WM_LBUTTONUP, x1, y1);
    };
    CChartPanel* price = chart.m_Panels[0];
    // Takes a position within the visible window, not a record number, and gives its pixel at the
    // time of the call. With 250 records and the window starting at 205, x(5) is record 210.
    const auto x = [&](int p) { return static_cast<int>(price->RecordToX(p)); };
    chart.BeginTrendLine(L"Trend Line");
    draw(x(5), 200, x(30), 80);
    chart.BeginHorizontalLine(L"Horizontal");
    draw(300, 120, 300, 120);
    chart.BeginLineStudy(7, L"Fibonacci Retracements");
    draw(x(10), 60, x(25), 180);
    const auto trend = chart.FindLineStudy(L"Trend Line");
    ASSERT_TRUE(trend);
    ASSERT_TRUE(chart.FindLineStudy(L"Horizontal"));
    ASSERT_TRUE(chart.FindLineStudy(L"Fibonacci Retracements"));
    EXPECT_EQ(trend->jDate1, chart.GetJDate(CString(), chart.m_FirstVisible + 5, false));
    const qel::gui::CWindowImage image = Grab("chart-gldx-studies.png");
    // SetUp gives this blue to nothing on the chart, so the pixels counted come from the studies.
    EXPECT_GT(image.CountPixels(CRect(0, 0, chart.m_Width, static_cast<int>(price->bottom)), RGB(32, 32, 255)), 100);

    // Five records on: the trend line moves five records left with its date.
    const int x1 = trend->x1;
    // Both ends move together, so 45 places stay visible and the record width is unchanged. With
    // 250 records, 205 to 250 becomes 210 to 255, which runs five places past the last bar.
    chart.m_FirstVisible += 5;
    chart.m_LastVisible += 5;
    chart.Update();
    // Five record widths to the left, measured between two neighbouring positions. Positions are
    // cut to whole pixels, hence the tolerance of 2.
    EXPECT_NEAR(trend->x1, x1 - 5 * (x(2) - x(1)), 2);
    Grab("chart-gldx-studies-scrolled.png");
}

} // namespace
