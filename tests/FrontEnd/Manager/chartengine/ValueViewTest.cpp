// The value box: its text and size under the cursor, beyond the data, with
// many series, the row order, label boxes and its place at the edges.
#include "ChartTestSupport.h"

namespace {

// Lays the value box out over a chart of 40 daily candles and checks its text, height and place,
// by direct layout calls and by mouse messages sent to the chart window. SetUp builds and paints
// the chart, keeps a pointer to the view the chart owns, and measures L, the height of one text
// line. LayOut stands in for a mouse move: it stores the cursor point, puts the box corner beside
// it and returns the rectangle the view settles on. The text and height read from the view
// afterwards belong to that last layout.
class ValueViewTest : public ChartTest {
protected:
    // A fatal failure in here keeps the test body from running, so the tests use panel 0 and view
    // without checking them again.
    void SetUp() override
    {
        ChartTest::SetUp();
        AddPriceSeries(kSeriesCandle);
        ASSERT_EQ(chart.AddPanel(), 0);
        FeedDaily(40);
        for (const wchar_t* s : {L"SYM.open", L"SYM.high", L"SYM.low"})
            chart.FindSeriesByName(s)->visible = true;
        chart.m_FirstVisible = 0;
        chart.m_LastVisible = 40;
        chart.Update();
        Paint();
        view = chart.m_pValueView.get();
        ASSERT_NE(view, nullptr);
        CDC* dc = chart.GetMemDC();
        CFont* old = dc->SelectObject(chart.GetTitleFont());
        TEXTMETRIC tm{};
        dc->GetTextMetrics(&tm);
        // One text line takes the title font's height plus one pixel. The font is selected into
        // the chart's own memory DC for this measurement, so the old one has to go back
        // afterwards.
        L = tm.tmHeight + 1;
        dc->SelectObject(old);
    }
    CRect LayOut(CPoint at)
    {
        chart.m_LastPoint = at;
        view->boxRect.left = at.x + 10;
        view->boxRect.top = at.y + 21;
        return view->GetBoxRect();
    }
    CValueView* view = nullptr;
    int L = 0;
};

TEST_F(ValueViewTest, UnderTheCursorItListsDateYAndTheSeries)
{
    const int x = static_cast<int>(chart.m_Panels[0]->RecordToX(10));
    LayOut(CPoint(x, 60));
    EXPECT_TRUE(view->hasContent);
    const CString text = view->shownText;
    // Find gives -1 for missing text, so the chain of comparisons proves presence as well as
    // order: the break lies past 0, Y at or after it, Volume after Y, and so on down to close.
    const int date = text.Find(L"\r\n");
    EXPECT_GT(date, 0);
    EXPECT_GE(text.Find(L"Y  "), date);
    EXPECT_GT(text.Find(L"Volume "), text.Find(L"Y  "));
    // The open, high, low and close rows follow, high before low.
    const int open = text.Find(L"SYM.open "), high = text.Find(L"SYM.high "), low = text.Find(L"SYM.low ");
    const int close = text.Find(L"SYM.close ");
    EXPECT_GT(open, text.Find(L"Volume "));
    EXPECT_LT(open, high);
    EXPECT_LT(high, low);
    EXPECT_LT(low, close);
}

TEST_F(ValueViewTest, BeyondTheDataShowsTheRecordNumber)
{
    chart.m_LastVisible = 50; // room right of the last record
    chart.m_FirstVisible = 10;
    // Slot 35 counts from the first visible record, so the cursor stands at 10 + 35 = 45, past the
    // 40 records fed, and X takes the place of the date.
    const int x = static_cast<int>(chart.m_Panels[0]->RecordToX(35));
    LayOut(CPoint(x, 60));
    EXPECT_EQ(view->shownText.Find(L"X  "), 0);
    EXPECT_GE(view->shownText.Find(L"Y  "), 0);
    EXPECT_LT(view->shownText.Find(L"SYM.close"), 0);
    EXPECT_EQ(view->boxHeight, 2 * L + 10);
}

TEST_F(ValueViewTest, TwelveSeriesGiveNineRows)
{
    // Eight lines join the four price series to make twelve, so three of them must be left out of
    // the box.
    for (int i = 0; i < 8; ++i) {
        const CString name = L"line" + std::to_wstring(i);
        chart.AddSeriesToPanel(name, kSeriesLine, 0, false, 0);
        for (int r = 0; r < 40; ++r)
            chart.AppendValue(name, chart.GetJDate(L"SYM.close", r, true), r);
    }
    chart.Update();
    LayOut(CPoint(static_cast<int>(chart.m_Panels[0]->RecordToX(5)), 20));
    int rows = 0;
    for (int i = 0; i < view->shownText.GetLength(); ++i)
        rows += view->shownText[i] == L'\n' ? 1 : 0;
    EXPECT_EQ(rows, 3 + 9); // date, Y and volume lines, then 9 rows
}

TEST(ValueViewTexts, DigitsAreGroupedAndHighGoesAboveLow)
{
    EXPECT_EQ(GroupDigits(1234567), CString(L"1,234,567"));
    // The sign is not a digit: six digits make two full groups, and no comma may follow the minus.
    EXPECT_EQ(GroupDigits(-123456), CString(L"-123,456"));
    EXPECT_EQ(GroupDigits(999), CString(L"999"));
    // Low comes in before high, and that pair alone has to change places.
    std::vector<std::pair<CString, CString>> rows = {
        {L"ABC.open", L"1"}, {L"ABC.low", L"2"}, {L"ABC.high", L"3"}, {L"ABC.close", L"4"}};
    OrderValueRows(rows);
    EXPECT_EQ(rows[0].first, CString(L"ABC.open"));
    EXPECT_EQ(rows[1].first, CString(L"ABC.high"));
    EXPECT_EQ(rows[2].first, CString(L"ABC.low"));
    EXPECT_EQ(rows[3].first, CString(L"ABC.close"));
}

TEST_F(ValueViewTest, ALabelBoxMeasuresItsLines)
{
    view->labelText = L"a\nbcd";
    // The rectangle starts empty, so the height can only come from the two lines of text.
    view->boxRect = CRect(100, 100, 100, 100);
    view->GetBoxRect();
    EXPECT_EQ(view->boxHeight, 2 * L + 11);
}

TEST_F(ValueViewTest, TheBoxGoesAboveTheCursorNearTheBottomAndStopsAtTheRightEdge)
{
    // Left where LayOut puts it, the box would start 13 below the panels (-8 + 21) and 5 beyond
    // the right edge (-5 + 10), so both corrections are needed.
    const int y = chart.m_PanelsHeight - 8;
    const CRect r = LayOut(CPoint(chart.m_Width - 5, y));
    EXPECT_LT(r.bottom, y);
    EXPECT_EQ(r.right, chart.m_Width);
}

TEST_F(ValueViewTest, HoldingTheButtonShowsTheBoxOnTheWindowOnly)
{
    chart.m_ValueBoxMode = 2;
    chart.m_ValueBoxColor = RGB(250, 250, 200);
    const int x = static_cast<int>(chart.m_Panels[0]->RecordToX(10));
    ::SendMessage(chart.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 60));
    ::SendMessage(chart.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 30, 70));
    // SendMessage returns once the window has handled the message, so the state can be read at
    // once.
    EXPECT_TRUE(view->shown);
    const CRect box = view->lastRect;
    ASSERT_GT(box.Width(), 0);
    // The back buffer is untouched: the box lives on the window.
    EXPECT_NE(chart.GetMemDC()->GetPixel(box.left + 3, box.top + 3), RGB(250, 250, 200));
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(chart.m_hWnd, FALSE);
    image.SavePng(qel::Utf8ToWide(PngNextToTests("chart-value-box.png").c_str()));
    ::SendMessage(chart.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x + 30, 70));
    EXPECT_FALSE(view->shown);
}

TEST_F(ValueViewTest, RedrawingOrRecalculatingTakesTheBoxOffTheWindowAtOnce)
{
    // While the button is held: a data reply redraws the chart, a new scale
    // recalculates it; the box over the old picture goes before the repaint.
    struct Case {
        const char* what;
        void (*operation)(CPriceChartCtrl&);
    };
    const Case cases[] = {
        {"redrawing", [](CPriceChartCtrl& c) { c.Redraw(); }},
        // Last: the new scale may bring a series under the press point.
        {"recalculating for a new scale",
            [](CPriceChartCtrl& c) {
                CChartPanel* p = c.m_Panels[0];
                // Raising the maximum by 1 makes the new scale differ from the one in use.
                c.SetPanelScale(0, p->maxValue + 1, p->minValue);
            }},
    };
    chart.m_ValueBoxMode = 2;
    const int x = static_cast<int>(chart.m_Panels[0]->RecordToX(10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::SendMessage(chart.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 60));
        ::SendMessage(chart.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 30, 70));
        ASSERT_TRUE(view->shown);
        ASSERT_GT(view->lastRect.Width(), 0);
        c.operation(chart);
        // No Paint comes between the operation and these checks, so the box must be gone by the
        // time the call returns.
        EXPECT_FALSE(view->shown);
        EXPECT_EQ(view->lastRect, CRect(-1, -1, -1, -1));
        ::SendMessage(chart.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x + 30, 70));
        Paint();
    }
}

} // namespace
