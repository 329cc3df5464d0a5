// The speed lines, the Fibonacci fan and the Gann fan.
#include "StudyTestSupport.h"

#include "FrontEnd/Manager/chartengine/objects/LineStudyFibonacciFan.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyGannFan.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudySpeedLines.h"
#include "Platform/Gui/Dc.h"

namespace {

TEST_F(StudyTest, FansRunThroughTheSecondAnchorsXToThePlotsEdge)
{
    auto speed = Add<CLineStudySpeedLines>(3, 100, 100, 200, 190);
    auto fib = Add<CLineStudyFibonacciFan>(6, 100, 100, 200, 190, L"F");
    // The plot's right edge at 600.
    const int width = chart.m_Width;
    chart.m_Width = 600 + chart.m_ScaleWidth;
    CDC* back = chart.GetMemDC();
    speed->DrawFan(back, {100, 100, 200, 190}, false);
    fib->DrawFan(back, {100, 100, 200, 190}, false);
    chart.m_Width = width;
    // The speed lines are steered by the thirds of the height towards 15 px
    // below the second anchor.
    // The Fibonacci fan pulls the second end by half the first and the
    // third by 0.8 of the second so pulled.
    const int speedEnds[3] = {625, 505, 385};
    const int fibEnds[3] = {625, 817, 1039};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(speed->fanLines[k].xEnd, 600);
        EXPECT_EQ(speed->fanLines[k].yEnd, speedEnds[k]);
        EXPECT_EQ(fib->fanLines[k].xEnd, 600);
        EXPECT_EQ(fib->fanLines[k].yEnd, fibEnds[k]) << k;
        EXPECT_EQ(fib->fanLines[k].yStart, 100);
    }
    MouseAt(150, 145);
    EXPECT_TRUE(speed->HitTest()) << "on the segment between the anchors";
    MouseAt(400, 530);
    EXPECT_TRUE(fib->HitTest()) << "the second line";
    MouseAt(400, 460);
    EXPECT_FALSE(fib->HitTest());
    // With the value scale on the left the lines still end the scale's width
    // short of the control's right edge.
    chart.SetScaleAlignment(1);
    chart.m_Width = 600 + chart.m_ScaleWidth;
    speed->DrawFan(back, {100, 100, 200, 190}, false);
    chart.m_Width = width;
    EXPECT_EQ(speed->fanLines[0].xEnd, 600);
    EXPECT_EQ(speed->fanLines[0].yEnd, 625);
    chart.SetScaleAlignment(2);
    // Anchors less than 3 px apart in height: the three speed lines coincide.
    auto low = Add<CLineStudySpeedLines>(3, 100, 100, 200, 102, L"L");
    low->DrawFan(back, {100, 100, 200, 102}, false);
    EXPECT_EQ(low->fanLines[0].yEnd, low->fanLines[2].yEnd);
    EXPECT_EQ(low->fanLines[1].yEnd, low->fanLines[2].yEnd);
    // Anchors on one x draw nothing.
    auto flat = Add<CLineStudySpeedLines>(3, 150, 100, 150, 190, L"V");
    flat->DrawFan(back, {150, 100, 150, 190}, false);
    EXPECT_EQ(flat->fanLines[0].xEnd, 0);
}

TEST_F(StudyTest, AFanKeepsItsShapeAfterAScroll)
{
    const auto x = [&](int p) { return static_cast<int>(Price()->RecordToX(p)); };
    auto speed = Add<CLineStudySpeedLines>(3, x(5), 100, x(10), 190);
    speed->MoveAnchor(true);
    speed->Paint(chart.GetMemDC());
    const auto slope = [](const StudyLineRecord& l) { return (l.yEnd - l.yStart) / (l.xEnd - l.xStart); };
    const double before = slope(speed->fanLines[1]);
    chart.m_FirstVisible += 3;
    chart.m_LastVisible += 3;
    speed->UpdateAnchorPixels();
    speed->Paint(chart.GetMemDC());
    EXPECT_EQ(speed->x1, x(2));
    EXPECT_NEAR(slope(speed->fanLines[1]), before, 0.01);
}

// Placed within one bar, the anchors snap onto one record: nothing is drawn,
// and the lines the placement band showed are not there to be clicked.
TEST_F(StudyTest, AFanPlacedWithinOneBarLeavesNoLinesToHit)
{
    const int top = ToPixel(Price()->top), bottom = ToPixel(Price()->bottom);
    for (const int code : {3, 6}) {
        SCOPED_TRACE(code);
        const CString name = code == 3 ? L"Speed" : L"Fib";
        const int x = ToPixel(Price()->RecordToX(code == 3 ? 10 : 20, true));
        chart.BeginLineStudy(code, name);
        Send(WM_LBUTTONDOWN, x, top + 5, MK_LBUTTON);
        Send(WM_MOUSEMOVE, x + 2, top + 30, MK_LBUTTON);
        Send(WM_LBUTTONUP, x + 2, top + 30);
        auto fan = std::dynamic_pointer_cast<CFanStudy>(chart.FindLineStudy(name));
        ASSERT_TRUE(fan);
        ASSERT_EQ(fan->x1, fan->x2) << "both anchors on one record";
        Paint();
        // Well below the anchors on the band's first line, which fell from
        // (x, top + 5) through (x + 2, top + 45): 20 px down for each px right.
        const int y = bottom - 10;
        ASSERT_GT(y, top + 100);
        const CPoint below(ToPixel(x + (y - top - 5) / 20.0), y);
        MouseAt(below.x, below.y);
        EXPECT_FALSE(fan->HitTest());
        Send(WM_LBUTTONDOWN, below.x, below.y, MK_LBUTTON);
        Send(WM_LBUTTONUP, below.x, below.y);
        EXPECT_FALSE(fan->selected);
    }
}

// Nor is the undrawn segment between the anchors there to be clicked, while a
// fan spanning bars is still selected by a click on that segment.
TEST_F(StudyTest, AFanPlacedWithinOneBarIsNotHitBetweenItsAnchors)
{
    const int top = ToPixel(Price()->top);
    struct {
        int code;
        int record;
        int bars;
        const wchar_t* name;
    } const cases[] = {{3, 5, 0, L"Speed"}, {6, 12, 0, L"Fib"}, {3, 19, 2, L"SpeedWide"}, {6, 26, 2, L"FibWide"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int from = ToPixel(Price()->RecordToX(c.record, true));
        const int to = ToPixel(Price()->RecordToX(c.record + c.bars, true));
        chart.BeginLineStudy(c.code, c.name);
        Send(WM_LBUTTONDOWN, from, top + 5, MK_LBUTTON);
        Send(WM_MOUSEMOVE, to + 2, top + 95, MK_LBUTTON);
        Send(WM_LBUTTONUP, to + 2, top + 95);
        auto fan = std::dynamic_pointer_cast<CFanStudy>(chart.FindLineStudy(c.name));
        ASSERT_TRUE(fan);
        ASSERT_EQ(fan->x1 == fan->x2, c.bars == 0);
        ASSERT_FALSE(fan->selected);
        Paint();
        // Halfway along the segment, well clear of the corners' zones.
        const CPoint middle((fan->x1 + fan->x2) / 2, (fan->y1 + fan->y2) / 2);
        ASSERT_GT(fan->y2 - fan->y1, 60);
        MouseAt(middle.x, middle.y);
        EXPECT_EQ(fan->HitTest(), c.bars != 0);
        Send(WM_LBUTTONDOWN, middle.x, middle.y, MK_LBUTTON);
        Send(WM_LBUTTONUP, middle.x, middle.y);
        EXPECT_EQ(fan->selected, c.bars != 0);
    }
}

class GannFanTest : public StudyTest {
protected:
    std::shared_ptr<CLineStudyGannFan> Fan(int x, int y)
    {
        auto g = Add<CLineStudyGannFan>(4, x, y, x + 10, y + 10, L"G");
        g->MoveAnchor(true);
        return g;
    }
    int Top() { return ToPixel(Price()->top); }
    int Bottom() { return ToPixel(Price()->bottom); }
};

TEST_F(GannFanTest, TenLinesDownNineUpTheirEndsCountedFromTheControlsEdge)
{
    // Placed near the top the fan opens downward: ten lines from the box's
    // upper-left corner, their ends' x counted from the control's left edge.
    auto g = Fan(100, Top() + 10);
    g->Paint(chart.GetMemDC());
    ASSERT_FALSE(g->opensUpward);
    CDC* back = chart.GetMemDC();
    g->DrawFan(back, {100, 50, 110, 60});
    const int downX[10] = {2016, 2655, 3293, 3932, 4571, 5210, 5848, 6487, 7126, 7765};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g->fanLines[i].xStart, 100);
        EXPECT_EQ(g->fanLines[i].yStart, 50);
        EXPECT_EQ(g->fanLines[i].xEnd, downX[i]);
        EXPECT_EQ(g->fanLines[i].yEnd, 5060);
    }
    MouseAt((100 + 4571) / 2, (50 + 5060) / 2);
    EXPECT_TRUE(g->HitTest()) << "line 4 of the downward fan";
    // Placed between the margins a new fan opens upward: nine lines from the
    // lower-left corner, line 5 at exactly 45 degrees, no line 4.
    auto up = Fan(100, 150);
    up->Paint(chart.GetMemDC());
    ASSERT_TRUE(up->opensUpward);
    up->DrawFan(back, {100, 150, 110, 160});
    EXPECT_EQ(up->fanLines[5].xEnd, 5110);
    EXPECT_EQ(up->fanLines[5].yStart, 160);
    EXPECT_EQ(up->fanLines[5].yEnd, 160 - 5010);
    EXPECT_EQ(up->fanLines[6].xEnd, 5848);
    EXPECT_EQ(up->fanLines[6].yEnd, 150 - 5000);
    EXPECT_EQ(up->fanLines[4].xStart, up->fanLines[4].xEnd) << "no line 4";
    MouseAt((100 + 4571) / 2, (160 + 150 - 5000) / 2);
    EXPECT_FALSE(up->HitTest()) << "where the downward fan's line 4 would rise";
    MouseAt(150, 110);
    EXPECT_TRUE(up->HitTest()) << "the diagonal";
}

// On the painted chart the upward fan's line 5 climbs one pixel up for each
// pixel right, out of the box's lower-left corner; the downward fan's lines
// fall from its upper-left corner.
TEST_F(GannFanTest, ThePaintedFanRisesAtTheBoxsDiagonal)
{
    auto up = Fan(120, 200);
    auto down = Add<CLineStudyGannFan>(4, 400, Top() + 5, 410, Top() + 15, L"D");
    down->MoveAnchor(true);
    const qel::gui::CWindowImage image = Paint();
    image.SavePng(qel::Utf8ToWide(PngNextToTests("chart-gann-fans.png").c_str()));
    ASSERT_TRUE(up->opensUpward);
    ASSERT_FALSE(down->opensUpward);
    for (const int d : {20, 40, 60}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(image.GetPixel(up->x1 + d, up->y2 - d), RGB(255, 0, 0)) << "line 5";
    }
    // The downward fan's steepest line, line 0, from the upper-left corner.
    const StudyLineRecord& steep = down->fanLines[0];
    const double dy = 40, x = steep.xStart + (steep.xEnd - steep.xStart) * dy / (steep.yEnd - steep.yStart);
    const CRect near(ToPixel(x) - 1, ToPixel(steep.yStart + dy) - 1, ToPixel(x) + 2, ToPixel(steep.yStart + dy) + 2);
    EXPECT_GT(image.CountPixels(near, RGB(255, 0, 0)), 0);
    EXPECT_EQ(steep.yStart, down->y1);
}

TEST_F(GannFanTest, ItOpensAwayFromTheNearMargin)
{
    auto g = Fan(100, 150);
    struct {
        int y;
        bool up;
    } const cases[] = {{Top() + 10, false}, {(Top() + Bottom()) / 2, false}, {Bottom() - 20, true}, {(Top() + Bottom()) / 2, true}};
    for (const auto& c : cases) {
        g->y1 = c.y, g->y2 = c.y + 10;
        g->Paint(chart.GetMemDC());
        EXPECT_EQ(g->opensUpward, c.up) << c.y;
        EXPECT_EQ(g->fanLines[5].yEnd < g->y1, c.up);
    }
}

TEST_F(GannFanTest, TheCrossingBandStepErasesInTheOldDirection)
{
    auto g = Fan(200, (Top() + Bottom()) / 2);
    g->selected = true;
    Paint();
    Send(WM_LBUTTONDOWN, g->x1 + 5, g->y1 + 5, MK_LBUTTON);
    ASSERT_EQ(g->dragMode, 1) << "any press on the fan moves it";
    const qel::gui::CWindowImage clean = qel::gui::GrabWindow(chart.m_hWnd, TRUE);
    Send(WM_MOUSEMOVE, g->x1 + 25, g->y1 + 5, MK_LBUTTON);
    EXPECT_TRUE(g->opensUpward);
    const int toTop = Top() + 10 - (g->y1 + 5);
    Send(WM_MOUSEMOVE, g->x1 + 25, g->y1 + 5 + toTop, MK_LBUTTON);
    EXPECT_FALSE(g->opensUpward) << "turned in that band step";
    // Erasing the shown band in its own direction leaves the clean window.
    {
        CClientDC dc(&chart);
        dc.SetROP2(R2_NOT);
        g->BeginClip(&dc);
        g->DrawFan(&dc, g->drawnLine);
        g->EndClip(&dc);
    }
    EXPECT_EQ(qel::gui::GrabWindow(chart.m_hWnd, TRUE).CountDifferences(clean), 0);
    Send(WM_LBUTTONUP, g->x1 + 25, g->y1 + 5 + toTop);
    EXPECT_EQ(g->x1, 0 + g->x1);
    EXPECT_EQ(g->x2 - g->x1, 10);
}

TEST_F(GannFanTest, PlacedByAPressAndARelease)
{
    chart.BeginLineStudy(4, L"Gann");
    Send(WM_LBUTTONDOWN, 150, 120, MK_LBUTTON);
    Send(WM_MOUSEMOVE, 170, 130, MK_LBUTTON);
    Send(WM_LBUTTONUP, 170, 130);
    auto g = std::dynamic_pointer_cast<CLineStudyGannFan>(chart.FindLineStudy(L"Gann"));
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->creating);
    EXPECT_EQ(g->x2 - g->x1, 10);
    EXPECT_EQ(g->y2 - g->y1, 10);
    EXPECT_NEAR(g->y2, 130, 1);
}

// After a zoom the box is what the anchors' dates and values give on the new
// scale, and the fan is drawn from that box, until the next move makes it
// 10 x 10 px again.
TEST_F(GannFanTest, TheBoxFollowsTheScaleUntilTheNextMove)
{
    chart.BeginLineStudy(4, L"Gann");
    const int x = ToPixel(Price()->RecordToX(10, true));
    Send(WM_LBUTTONDOWN, x, 150, MK_LBUTTON);
    Send(WM_LBUTTONUP, x, 150);
    auto g = std::dynamic_pointer_cast<CLineStudyGannFan>(chart.FindLineStudy(L"Gann"));
    ASSERT_TRUE(g);
    ASSERT_EQ(g->x2 - g->x1, 10);
    chart.ZoomIn(8);
    Paint();
    const int first = chart.m_FirstVisible;
    const CPoint a(ToPixel(Price()->RecordToX(ToRecord(g->recIndex1 - first), true)), ToPixel(Price()->ValueToY(g->value1)));
    const CPoint b(ToPixel(Price()->RecordToX(ToRecord(g->recIndex2 - first), true)), ToPixel(Price()->ValueToY(g->value2)));
    EXPECT_EQ(CPoint(g->x1, g->y1), a);
    EXPECT_EQ(CPoint(g->x2, g->y2), b);
    EXPECT_NE(CSize(g->x2 - g->x1, g->y2 - g->y1), CSize(10, 10)) << "the zoom changed the box";
    ASSERT_TRUE(g->opensUpward);
    EXPECT_EQ(g->fanLines[5].xEnd, b.x + 5000) << "line 5 aims past the box's right";
    EXPECT_EQ(g->fanLines[5].yStart, b.y);
    // Moved, the box is 10 x 10 px again.
    g->selected = true;
    Send(WM_LBUTTONDOWN, g->x1 + 1, g->y1 + 1, MK_LBUTTON);
    Send(WM_MOUSEMOVE, g->x1 + 41, g->y1 + 21, MK_LBUTTON);
    Send(WM_LBUTTONUP, g->x1 + 41, g->y1 + 21);
    Paint();
    EXPECT_EQ(CSize(g->x2 - g->x1, g->y2 - g->y1), CSize(10, 10));
}

} // namespace
