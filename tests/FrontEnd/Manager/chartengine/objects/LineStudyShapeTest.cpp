// The ellipse, the rectangle and the freehand line.
#include "StudyTestSupport.h"

#include "FrontEnd/Manager/chartengine/objects/LineStudyEllipse.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyFreehand.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyRectangle.h"
#include "Platform/Gui/Dc.h"

namespace {

// Both shapes are painted before the hit checks because the paint itself changes them: the
// rectangle is added with y1 200 and y2 100 and leaves Paint with the two swapped. The checks then
// fix how far a hit reaches around each outline.
TEST_F(StudyTest, ShapesAreHitOnTheirRimNotInside)
{
    // The study code has to agree with the template type: 0 gives the ellipse and 1 the rectangle.
    // With a mismatch the cast in Add returns null, and the Paint calls below would go through a
    // null pointer.
    auto e = Add<CLineStudyEllipse>(0, 100, 100, 300, 200, L"E");
    auto r = Add<CLineStudyRectangle>(1, 400, 200, 600, 100, L"R"); // drawn bottom to top
    CDC* back = chart.GetMemDC();
    e->Paint(back);
    r->Paint(back);
    EXPECT_EQ(std::vector<int>({r->y1, r->y2}), std::vector<int>({100, 200})) << "ordered for drawing";
    // The ellipse has its centre at (200, 150) and half axes of 100 and 50. At x 140 the rim is at
    // y 150 - 50 * 0.8 = 110, so 106 lies 4 px outside it and 114 lies 4 px inside. For the
    // rectangle, 3 px in from an edge is a hit and 8 px in is not.
    struct {
        CCornerStudy* shape;
        int x, y;
        bool hit;
    } const cases[] = {
        {e.get(), 200, 150, false},  // the middle
        {e.get(), 200, 103, false},  // just inside the rim at the top
        {e.get(), 140, 106, true},   // outside the rim, inside the box
        {e.get(), 140, 114, false},  // just inside the rim
        {e.get(), 108, 108, true},   // near a corner
        {e.get(), 200, 90, false},   // above the box
        {r.get(), 500, 150, false},  // the middle
        {r.get(), 500, 103, true},   // the band inside the top edge
        {r.get(), 500, 197, true},   // and the bottom one
        {r.get(), 403, 150, true},   // and the left one
        {r.get(), 500, 108, false},
    };
    for (const auto& c : cases) {
        // This sets the chart's last pointer position directly. No mouse message is sent, so
        // nothing is selected or dragged between the cases.
        MouseAt(c.x, c.y);
        EXPECT_EQ(c.shape->HitTest(), c.hit) << c.shape->typeName.GetString() << " " << c.x << "," << c.y;
    }
}

// The chart window lets lines be smoothed at its set-up; the studies are
// smoothed only once "UseAntiAliasedLines" turns the control's switch on:
// until then a dashed shape, a fan, a channel and the Tirone levels paint
// as on a chart that smooths nothing.
TEST_F(StudyTest, StudiesAreSmoothedOnlyWithAntiAliasedLines)
{
    // RecordToX counts from the first visible record. With records 20 to 50 in view, 15 falls near
    // the middle of the plot.
    const int mid = ToPixel(Price()->RecordToX(15)), y = ToPixel((Price()->top + Price()->bottom) / 2);
    const struct {
        int code;
        // The rectangle only carries two anchors, (left, top) and (right, bottom). It may have no
        // height, as for codes 12 and 9, where both rows are 0.
        CRect at;
    } studies[] = {{0, {60, 40, 200, 120}}, {1, {240, y - 40, 380, y + 20}}, {3, {60, y, 160, y + 40}},
        {12, {mid, 0, mid + 120, 0}}, {9, {mid + 150, 0, mid + 250, 0}}};
    for (const auto& st : studies) {
        auto s = Add(st.code, st.at.left, st.at.top, st.at.right, st.at.bottom, L"S");
        s->penStyle = PS_DASH;
        s->MoveAnchor(true);
    }
    // This is the baseline for both comparisons. The studies stay untouched from here on, so a
    // differing pixel can come only from the two switches.
    const qel::gui::CWindowImage plain = Paint();
    chart.EnableSmoothLines();
    const qel::gui::CWindowImage unsmoothed = Paint();
    EXPECT_EQ(unsmoothed.CountDifferences(plain), 0);
    chart.m_AntiAliasedLines = true;
    chart.Update();
    const qel::gui::CWindowImage smoothed = Paint();
    smoothed.SavePng(qel::Utf8ToWide(PngNextToTests("chart-studies-anti-aliased.png").c_str()));
    // The threshold asks for a clear change, not for an exact picture, so small differences in how
    // edges are blended do not matter.
    EXPECT_GT(smoothed.CountDifferences(plain), 100);
}

TEST_F(StudyTest, AFilledShapeHasNoOutline)
{
    // Red comes from Add. The later steps change the colour to (0, 0, 250), which tells a new
    // paint apart from the red still on the same back buffer.
    auto r = Add<CLineStudyRectangle>(1, 100, 100, 200, 160, L"R");
    r->penStyle = PS_DOT;
    CDC* back = chart.GetMemDC();
    r->Paint(back);
    EXPECT_EQ(back->GetPixel(100, 130), RGB(255, 0, 0));
    EXPECT_NE(back->GetPixel(150, 130), RGB(255, 0, 0));
    // The tag chooses between outline and fill: with 0 the middle pixel was not in the study's
    // colour, with 1 it is.
    r->tag = 1;
    r->color = RGB(0, 0, 250);
    r->Paint(back);
    EXPECT_EQ(back->GetPixel(150, 130), RGB(0, 0, 250)) << "filled";
    r->selected = true;
    r->Paint(back);
    // A handle reaches from 3 px before its corner to 2 px after it, which makes 6. For the corner
    // (100, 100) that starts at 97, and for (200, 160) it ends at (202, 162). The pixel at 95
    // checked next is just outside.
    for (const CPoint& p : {CPoint(97, 97), CPoint(202, 162), CPoint(97, 162)})
        EXPECT_EQ(back->GetPixel(p.x, p.y), RGB(0, 0, 250)) << "the 6x6 handle at " << p.x << "," << p.y;
    EXPECT_NE(back->GetPixel(95, 95), RGB(0, 0, 250));
}

TEST_F(StudyTest, AShapePlacedRightToLeftIsPaintedOnItsOrderedBox)
{
    // Placing goes through real mouse messages. The release point becomes the first anchor, so x1
    // comes from 150 and x2 from the press at 300.
    chart.BeginLineStudy(0, L"Oval");
    Send(WM_LBUTTONDOWN, 300, 120, MK_LBUTTON);
    Send(WM_MOUSEMOVE, 200, 180, MK_LBUTTON);
    Send(WM_MOUSEMOVE, 150, 200, MK_LBUTTON);
    Send(WM_LBUTTONUP, 150, 200);
    auto e = chart.FindLineStudy(L"Oval");
    ASSERT_TRUE(e);
    EXPECT_NEAR(e->x1, 150, Spacing()) << "X1 is the release point";
    EXPECT_NEAR(e->x2, 300, Spacing());
    EXPECT_NEAR(e->y1, 120, 1) << "the painting put the rows in order";
    EXPECT_NEAR(e->y2, 200, 1);
    // Rows grow downwards and values upwards. value1 still belongs to the release at row 200, the
    // lower price, although y1 now holds 120. Code that pairs y1 with value1 after a paint would
    // therefore mix up the two anchors.
    EXPECT_LT(e->value1, e->value2) << "the values stay as placed";
    // With the box at 150 to 300 by 120 to 200, the half axes are 75 and 40. At x 180 the rim is
    // at y 160 - 40 * 0.8 = 128, so row 122 is 6 px outside and row 140 is 12 px inside.
    MouseAt(e->x1 + 30, 122); // outside the rim, 30 px from the corners
    EXPECT_TRUE(std::dynamic_pointer_cast<CLineStudyEllipse>(e)->HitTest()) << "the regions of the ordered box";
    MouseAt(e->x1 + 30, 140);
    EXPECT_FALSE(std::dynamic_pointer_cast<CLineStudyEllipse>(e)->HitTest()) << "inside the rim";
}

class FreehandTest : public StudyTest {
protected:
    // Draws a freehand line as a user would: press at the first point, a move to each point,
    // release at the last. The moves add the points, not the press or the release, so four moves
    // give four points. The list must not be empty, since its first and last elements are read
    // unchecked. The result is null if no freehand study of that name remains.
    std::shared_ptr<CLineStudyFreehand> Draw(std::initializer_list<CPoint> moves, const wchar_t* name = L"Free")
    {
        chart.BeginLineStudy(13, name);
        const CPoint first = *moves.begin();
        Send(WM_LBUTTONDOWN, first.x, first.y, MK_LBUTTON);
        for (const CPoint& p : moves)
            Send(WM_MOUSEMOVE, p.x, p.y, MK_LBUTTON);
        const CPoint last = *(moves.end() - 1);
        Send(WM_LBUTTONUP, last.x, last.y);
        return std::dynamic_pointer_cast<CLineStudyFreehand>(chart.FindLineStudy(name));
    }
};

TEST_F(FreehandTest, PointsFollowTheFirstAnchorUnscaled)
{
    auto f = Draw({{120, 120}, {140, 130}, {160, 110}, {180, 150}});
    ASSERT_TRUE(f);
    ASSERT_EQ(f->points.size(), 4u);
    EXPECT_EQ(std::vector<int>({f->minX, f->minY, f->maxX, f->maxY}), std::vector<int>({120, 110, 180, 150}));
    // A copy is needed because the paint shifts the study's own points.
    const std::vector<CPoint> drawn = f->points;
    // Zoom in: the anchors spread, the drawing keeps its size.
    chart.m_FirstVisible = 25;
    chart.Update();
    f->UpdateAnchorPixels();
    f->Paint(chart.GetMemDC());
    // The shift is measured on the first point and must hold for all the others. If the drawing
    // were scaled with the zoom, the later points would drift away from it.
    const int dx = f->points[0].x - drawn[0].x, dy = f->points[0].y - drawn[0].y;
    for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(f->points[i], CPoint(drawn[i].x + dx, drawn[i].y + dy)) << i;
    // 180 - 120 = 60, the width as drawn: the box moves along with the points and is not
    // stretched.
    EXPECT_EQ(f->maxX - f->minX, 60);
}

TEST_F(FreehandTest, APointDraggedOffTheLeftEdgeIsPulledBackInside)
{
    // The button held, the pointer leaves the control on its left.
    auto f = Draw({{120, 120}, {-20, 130}, {-3, 135}, {140, 140}});
    ASSERT_TRUE(f);
    ASSERT_EQ(f->points.size(), 4u);
    // Both x -20 and x -3 end up at 5, while the rows 130 and 135 are kept.
    EXPECT_EQ(f->points[1], CPoint(5, 130));
    EXPECT_EQ(f->points[2], CPoint(5, 135));
    EXPECT_EQ(f->minX, 5) << "no point left of the control";
    for (const CPoint& p : f->points)
        EXPECT_GT(p.x, 0) << "a point at x 0 or less would end a stroke or lie off the chart";
}

TEST_F(FreehandTest, APointWithXZeroEndsAStroke)
{
    auto f = Add<CLineStudyFreehand>(13, 100, 100, 300, 200);
    // The points are written directly, so the (0, 0) stays in the list as a separator between two
    // strokes.
    f->points = {{100, 100}, {300, 100}, {0, 0}, {100, 150}, {300, 150}};
    // The origin equals the first anchor given to Add, so the paint has no shift to apply and the
    // pixels can be checked at the coordinates above.
    f->origin = CPoint(100, 100);
    f->minX = 100, f->minY = 100, f->maxX = 300, f->maxY = 150;
    CDC* back = chart.GetMemDC();
    f->Paint(back);
    EXPECT_EQ(back->GetPixel(200, 100), RGB(255, 0, 0));
    EXPECT_EQ(back->GetPixel(200, 150), RGB(255, 0, 0));
    // (200, 125) is the midpoint between (300, 100) and (100, 150), so a line joining the two
    // strokes would colour it.
    EXPECT_NE(back->GetPixel(200, 125), RGB(255, 0, 0)) << "(300, 100) is not joined to (100, 150)";
}

TEST_F(FreehandTest, APressInTheBoxSelectsOnACornerWithoutMoving)
{
    auto f = Draw({{120, 120}, {140, 130}, {160, 110}, {180, 150}});
    ASSERT_TRUE(f);
    const std::vector<CPoint> before = f->points;
    // In the box, off the line: selects and moves.
    Send(WM_LBUTTONDOWN, 150, 140, MK_LBUTTON);
    EXPECT_TRUE(f->selected);
    // Mode 1 drags the whole drawing; the press on a corner below gives 0, which drags nothing.
    EXPECT_EQ(f->dragMode, 1);
    Send(WM_MOUSEMOVE, 170, 150, MK_LBUTTON);
    Send(WM_LBUTTONUP, 170, 150);
    EXPECT_NEAR(f->points[1].y, before[1].y + 10, 1) << "moved whole";
    EXPECT_EQ(f->points[2].y - f->points[1].y, before[2].y - before[1].y);
    // The sideways move may be off by about one record's width, taken here as the chart's width
    // over the 30 records in view. The row is held to 1 px.
    EXPECT_NEAR(f->points[1].x, before[1].x + 20, chart.m_Width / 30.0);
    // On a corner: selected, not resized nor moved.
    const std::vector<CPoint> moved = f->points;
    Send(WM_LBUTTONDOWN, f->minX + 1, f->minY + 1, MK_LBUTTON);
    EXPECT_EQ(f->dragMode, 0);
    Send(WM_MOUSEMOVE, f->minX - 30, f->minY - 30, MK_LBUTTON);
    Send(WM_LBUTTONUP, f->minX - 30, f->minY - 30);
    EXPECT_TRUE(f->selected);
    EXPECT_EQ(f->points, moved);
}

TEST_F(FreehandTest, APressAndReleaseWithoutAMoveLeavesNoStudy)
{
    // Without a move the study gets no points. The release then drops it, sends the owner no
    // finished report and still ends the placing mode.
    chart.BeginLineStudy(13, L"Dot");
    Send(WM_LBUTTONDOWN, 150, 150, MK_LBUTTON);
    Send(WM_LBUTTONUP, 150, 150);
    EXPECT_FALSE(chart.FindLineStudy(L"Dot"));
    EXPECT_TRUE(studyOwner.finished.empty()) << "not offered to the linked charts";
    EXPECT_FALSE(chart.m_PlacingObject);
}

TEST_F(FreehandTest, ACloneTakesThePointsOriginAndBox)
{
    auto f = Draw({{120, 120}, {140, 130}, {160, 110}});
    ASSERT_TRUE(f);
    auto copy = std::dynamic_pointer_cast<CLineStudyFreehand>(CopyLineStudy(f));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->points, f->points);
    EXPECT_EQ(copy->origin, f->origin);
    // 110 is the row of (160, 110), the topmost point drawn.
    EXPECT_EQ(copy->minY, 110);
}

} // namespace

// What the channels, levels, fans, shapes, a freehand line and markers draw,
// with smooth drawing off and on; pixels far out of range give no crash.
#include "FrontEnd/Manager/chartengine/objects/LineStudyErrorChannel.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyFibonacciFan.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyGannFan.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyQuadrantLines.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyRaffRegression.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudySpeedLines.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyTironeLevels.h"
#include "FrontEnd/Manager/chartengine/objects/TextArea.h"

namespace {

TEST_F(StudyTest, TheOtherStudiesOnAChart)
{
    const auto x = [&](int p) { return static_cast<int>(Price()->RecordToX(p)); };
    const auto y = [&](double v) { return static_cast<int>(Price()->ValueToY(v)); };
    // Each study has a colour of its own, so its pixels can be counted even where studies share
    // anchors, as Quadrant and Tirone do. Records here count from the first visible one.
    const struct {
        int code;
        int p1;
        double v1;
        int p2;
        double v2;
        COLORREF colour;
        const wchar_t* name;
    } studies[] = {
        {11, 1, 22, 9, 18, RGB(255, 80, 80), L"Raff"},
        {12, 11, 22, 19, 18, RGB(80, 200, 255), L"Error"},
        {10, 21, 22, 29, 18, RGB(255, 200, 0), L"Quadrant"},
        {9, 21, 22, 29, 18, RGB(200, 120, 255), L"Tirone"},
        {3, 2, 23.5, 6, 22.5, RGB(0, 255, 160), L"Speed"},
        {6, 12, 17.5, 16, 18.5, RGB(255, 140, 0), L"FibFan"},
        {4, 24, 23, 24, 23, RGB(160, 160, 255), L"Gann"},
        {0, 3, 17.6, 8, 16.8, RGB(255, 255, 255), L"Ellipse"},
        {1, 13, 23.8, 18, 23.0, RGB(255, 0, 255), L"Rectangle"},
    };
    for (const auto& s : studies) {
        auto study = Add(s.code, x(s.p1), y(s.v1), x(s.p2), y(s.v2), s.name);
        study->color = s.colour;
        study->MoveAnchor(true);
    }
    auto rect = chart.FindLineStudy(L"Rectangle");
    rect->tag = 1;
    auto free = Add<CLineStudyFreehand>(13, 0, 0, 0, 0, L"Free");
    free->color = RGB(255, 255, 0);
    const auto stroke = [&](int i) { return CPoint(x(20) + 3 * i, y(17.3) + static_cast<int>(12 * std::sin(i / 5.0))); };
    // The steps stand for press, move and release and go in that order: 1 once, 2 for each point,
    // 3 at the end.
    free->OnCreateStep(1, stroke(0));
    for (int i = 0; i < 60; ++i)
        free->OnCreateStep(2, stroke(i));
    free->OnCreateStep(3, stroke(59));
    free->selected = true;
    chart.FindLineStudy(L"Raff")->selected = true;
    // Markers take the value before the record, and the record is absolute: 25 is the fifth after
    // the first visible one, not the 25th.
    chart.AddSymbolObject(0, 19.5, 25, 1, L"Trade_1", L"100 @ 19.50");
    chart.AddSymbolObject(0, 22.5, 28, 2, L"Trade_2", L"100 @ 22.50");
    chart.AddSymbolObject(0, 21, 33, 3, L"Exit", L"");
    chart.AddSymbolObject(0, 20, 36, 7, L"Signal", L"");
    // A note being typed (its caret) and a selected one.
    chart.m_LineStudyColor = RGB(230, 230, 230);
    chart.BeginTextArea(L"Typed");
    Send(WM_LBUTTONDOWN, x(3), y(19.2), MK_LBUTTON);
    Send(WM_LBUTTONUP, x(3), y(19.2));
    for (const UINT k : {UINT('B'), UINT('u'), UINT('y'), 13u, UINT('z'), UINT('o'), UINT('n'), UINT('e')})
        ::SendMessage(chart.m_hWnd, WM_CHAR, k, 0);
    auto* note = new CTextArea(x(10), y(23.6), Price());
    note->text = L"Selected note";
    note->placed = true;
    note->StoreAnchors();
    note->selected = true;
    Price()->textAreas.push_back(note);
    for (const bool smooth : {false, true}) {
        chart.m_SmoothLines = chart.m_AntiAliasedLines = smooth;
        chart.Update();
        const qel::gui::CWindowImage image = Paint();
        image.SavePng(qel::Utf8ToWide(PngNextToTests(smooth ? "chart-studies-2-smooth.png" : "chart-studies-2.png").c_str()));
        const CRect plot(0, static_cast<int>(Price()->top), chart.m_Width - chart.m_ScaleWidth, static_cast<int>(Price()->bottom));
        for (const COLORREF c : {RGB(255, 0, 255), RGB(32, 32, 255), RGB(255, 32, 32)})
            EXPECT_GT(image.CountPixels(plot, c), 10) << std::hex << c;
        // Smoothing blends a line's colour with the ground, so few pixels keep the exact value.
        // The studies' own colours are therefore counted only in the plain picture.
        if (!smooth) {
            for (const auto& s : studies)
                EXPECT_GT(image.CountPixels(plot, s.colour), 10) << s.name;
        }
    }
    // Anchors and points far out of range.
    for (const auto& s : Price()->lineStudies) {
        // The values fit a 32-bit int, and so does the span of 2,000,000,000, but doubling that
        // span would pass the limit of 2,147,483,647.
        s->x1 = -1000000000, s->x2 = 1000000000, s->y1 = 1000000000, s->y2 = -1000000000;
    }
    free->points.push_back(CPoint(1000000000, -1000000000));
    note->text = CString(L'w', 10000);
    note->x1 = 1000000000, note->startRecord = 1e300;
    chart.m_SmoothLines = chart.m_AntiAliasedLines = false;
    // There is nothing to compare here: the test passes if both paints, without and with
    // smoothing, return.
    Paint();
    chart.m_SmoothLines = chart.m_AntiAliasedLines = true;
    Paint();
}

} // namespace
