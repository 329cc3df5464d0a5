// The corner-handle protocol and the Fibonacci retracements, arcs and time
// zones; the picture of the studies drawn, band included.
#include "StudyTestSupport.h"

#include "FrontEnd/Manager/chartengine/objects/LineStandard.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyFibonacciArcs.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyFibonacciRetracements.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyFibonacciTimeZones.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyHorizontal.h"
#include "Platform/Gui/Dc.h"

namespace {

using qel::chart::kNullValue;

// A level's label is the complement of its ratio unless CountsFromSecond() holds. With the default
// levels, Ratio(0) of 0.999924 leaves 0.000076 and reads 0.0%, while Ratio(6) of 0.055705 leaves
// 0.944295 and reads 94.4%.
TEST_F(StudyTest, RetracementLabelsCountFromTheFirstAnchor)
{
    auto r = Add<CLineStudyFibonacciRetracements>(7, 100, 100, 300, 200);
    const char* want[] = {"0.0%", "38.2%", "61.8%", "76.4%", "85.4%", "91.0%", "94.4%"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(CLineStudyFibonacciRetracements::LevelPercent(r->Ratio(i), r->CountsFromSecond()), CString(want[i]));
    EXPECT_NEAR(r->Ratio(0), 0.999924, 1e-6);
    EXPECT_NEAR(r->Ratio(6), 0.055705, 1e-6);
    // Rising values in the first two levels, 0.2 and then 0.5, turn the counting round to the
    // second anchor. The ratio is then shown as it is, and 1.7 is cut to 100.0% instead of reading
    // 170.0%.
    r->levelValues[0] = 0.2;
    r->levelValues[1] = 0.5;
    EXPECT_TRUE(r->CountsFromSecond());
    EXPECT_EQ(CLineStudyFibonacciRetracements::LevelPercent(0.5, true), CString(L"50.0%"));
    EXPECT_EQ(CLineStudyFibonacciRetracements::LevelPercent(1.7, true), CString(L"100.0%")) << "clamped";
}

TEST_F(StudyTest, RetracementLinesEndBeforeTheScaleWithRoomForLabels)
{
    auto r = Add<CLineStudyFibonacciRetracements>(7, 100, 100, 300, 200);
    CDC* back = chart.GetMemDC();
    r->Paint(back);
    const int right = chart.m_Width - chart.m_ScaleWidth;
    // Paint moves x2 itself, so the anchor at 300 is not where the lines end. At least 60 px stay
    // free before the scale, 35 plus five times 5, and each level has to end at the moved x2 for
    // its label to fit there.
    EXPECT_LT(r->x2, right - 35 - 5 * 5);
    EXPECT_EQ(r->levelLines[0].xEnd, r->x2);
    EXPECT_NEAR(r->levelLines[0].yStart, 100, 0.1) << "0% on the first anchor";
    EXPECT_NEAR(r->levelLines[1].yStart, 100 + 0.381895 * 100, 0.1);
    // The 61.8% level lies near y 161.8, so the pointer goes to 164, still within reach of the
    // line. The miss below is at 75, which is 25 px above the topmost level at 100.
    MouseAt(200, static_cast<int>(r->levelLines[2].yStart) + 3);
    EXPECT_TRUE(r->HitTest());
    MouseAt(200, 95 - 20);
    EXPECT_FALSE(r->HitTest());
}

// HitTest is compared with a plain reference: the corner box first, then HitSegment on each level
// in turn. Whatever shortcut HitTest takes for level lines must give the same answer at every
// probe, for layouts Paint produces and for ones it does not.
TEST_F(StudyTest, RetracementHitTestIsTheSegmentTestOfEachLevel)
{
    auto r = Add<CLineStudyFibonacciRetracements>(7, 100, 100, 300, 200);
    r->Paint(chart.GetMemDC());
    const auto bySegments = [&] {
        if (r->HitTestBox())
            return true;
        const CPoint m = chart.m_LastPoint;
        for (const StudyLineRecord& l : r->levelLines) {
            if (CCOL::HitSegment(m.x, m.y, l.xStart, l.yStart, l.xEnd, l.yEnd))
                return true;
        }
        return false;
    };
    const auto expectSame = [&](const char* layout) {
        int hits = 0;
        // The x probes are read from level 0 on each call, so they follow its current end through
        // the layouts. They fall left of the lines, on both ends and one pixel to either side, and
        // far to the right; the y probes crowd around 10 px above and below each level, where hit
        // turns to miss.
        for (int x : {0, 40, 99, 100, 101, 250, r->levelLines[0].xEnd - 1, r->levelLines[0].xEnd, r->levelLines[0].xEnd + 1, 590}) {
            for (const StudyLineRecord& l : r->levelLines) {
                const int y = static_cast<int>(l.yStart);
                for (int dy : {-12, -11, -10, -9, 0, 1, 9, 10, 11, 12}) {
                    MouseAt(x, y + dy);
                    EXPECT_EQ(r->HitTest(), bySegments()) << layout << " at " << x << ", " << y + dy;
                    hits += bySegments() ? 1 : 0;
                }
            }
        }
        // Two tests that both answer false everywhere would agree as well, so each layout must
        // give some hits.
        EXPECT_GT(hits, 0) << layout;
    };
    expectSame("as drawn");
    // A level on a whole pixel row: beyond its ends the row itself hits.
    r->levelLines[3].yStart = r->levelLines[3].yEnd = 150;
    expectSame("a whole row");
    MouseAt(40, 150);
    EXPECT_TRUE(r->HitTest()) << "on the row, left of the lines";
    // Ends of no length, then levels laid out otherwise: one slanted, one
    // shorter.
    for (StudyLineRecord& l : r->levelLines)
        l.xEnd = l.xStart;
    expectSame("no length");
    // Painting restores the levels that were shortened to nothing and the one put on row 150, so
    // the next layout differs from the drawn one only in levels 2 and 5.
    r->Paint(chart.GetMemDC());
    r->levelLines[2].yEnd += 30;
    // Level 5 now ends 40 px before level 0, so the probes around level 0's end lie beyond this
    // one's. A test that took one common right end for all levels would differ from the reference
    // here.
    r->levelLines[5].xEnd -= 40;
    expectSame("laid out otherwise");
}

// Modes 2 to 5 drag (X1, Y1), (X2, Y1), (X1, Y2) and (X2, Y2) in that order. When the pointer
// crosses the opposite side, the anchors are reordered so that x1 stays left of x2: in mode 2 a
// move to 250 past X2 at 200 gives x1 = 200 and x2 = 250.
TEST_F(StudyTest, TheCornerBandTable)
{
    auto r = Add<CLineStudyFibonacciTimeZones>(8, 100, 100, 200, 160);
    struct Case {
        int mode, x, y;
        int ax1, ay1, ax2, ay2;  // the anchors after the move
        StudyBand band;
    } const cases[] = {
        {2, 150, 90, 150, 90, 200, 160, {150, 90, 200, 160}},
        {2, 250, 90, 200, 100, 250, 160, {7, 100, 250, 160}},   // past X2: drawn left
        {3, 150, 90, 100, 90, 150, 160, {100, 90, 150, 160}},
        {3, 50, 90, 50, 100, 100, 160, {50, 100, 9, 160}},      // past X1: drawn right
        {4, 150, 170, 150, 100, 200, 170, {150, 100, 200, 170}},
        {4, 250, 170, 200, 170, 250, 100, {200, 170, 250, 100}},
        {5, 150, 170, 100, 100, 150, 170, {100, 100, 150, 170}},
        {5, 50, 170, 50, 170, 100, 100, {50, 170, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " to " << c.x);
        // CornerBand changes the anchors, so each case starts again from the same box. The last
        // drawn band gets four values found nowhere else in the table, which shows what is carried
        // over from it: the 7 in the second case is its x1 and the 9 in the fourth its x2.
        r->x1 = 100, r->y1 = 100, r->x2 = 200, r->y2 = 160;
        r->drawnLine = {7, 8, 9, 10};
        r->dragMode = c.mode;
        const StudyBand band = r->CornerBand(CPoint(c.x, c.y));
        EXPECT_EQ(std::vector<int>({r->x1, r->y1, r->x2, r->y2}), std::vector<int>({c.ax1, c.ay1, c.ax2, c.ay2}));
        EXPECT_EQ(std::vector<int>({band.x1, band.y1, band.x2, band.y2}),
            std::vector<int>({c.band.x1, c.band.y1, c.band.x2, c.band.y2}));
    }
    // A flat study: the press lies in two zones and takes the first.
    r->x1 = 100, r->y1 = 100, r->x2 = 110, r->y2 = 104;
    EXPECT_EQ(r->CornerMode(CPoint(105, 102)), 2);
    // The press is 12 px right of X2 but 22 px right of X1, out of reach of the first corner's
    // zone. It is level with Y2 and only 4 px below Y1, so the order of the tests decides between
    // modes 3 and 5.
    EXPECT_EQ(r->CornerMode(CPoint(122, 104)), 3) << "the zone of (X2, Y1) comes before that of (X2, Y2)";
}

// DrawArcs writes the squared rectangle back into the band it is given. The longer side is kept
// and the shorter one grows about its middle: 100 wide and 60 high becomes 100 by 100, with y
// running from 130 - 50 = 80 to 130 + 50 = 180.
TEST_F(StudyTest, ArcsSquareTheirRectangleOnItsSizes)
{
    auto a = Add<CLineStudyFibonacciArcs>(5, 0, 0, 0, 0);
    CDC* back = chart.GetMemDC();
    StudyBand rect{100, 100, 200, 160};
    a->DrawArcs(back, rect, nullptr, true);
    EXPECT_EQ(std::vector<int>({rect.x1, rect.y1, rect.x2, rect.y2}), std::vector<int>({100, 80, 200, 180}));
    // Each inner circle is inset equally on both axes, by 10 px at the left and top and 9 at the
    // right and bottom for the first, 18 and 17 for the second. So they stay round and share the
    // centre to within a pixel.
    const auto& r0 = a->arcRects[0];
    const auto& r1 = a->arcRects[1];
    EXPECT_EQ(std::vector<double>({double(r0.xStart), r0.yStart, double(r0.xEnd), r0.yEnd}),
        std::vector<double>({110, 90, 191, 171}));
    EXPECT_EQ(std::vector<double>({double(r1.xStart), r1.yStart, double(r1.xEnd), r1.yEnd}),
        std::vector<double>({118, 98, 183, 163}));
    // Dragged upwards or downwards: the same circles.
    StudyBand up{100, 300, 120, 100}, down{100, 100, 120, 300};
    a->DrawArcs(back, up, nullptr, true);
    a->DrawArcs(back, down, nullptr, true);
    // Here the height is the longer side, so the width grows from 20 to 200.
    EXPECT_EQ(up.x2 - up.x1, 200);
    EXPECT_EQ(std::vector<int>({up.x1, up.y1, up.x2, up.y2}), std::vector<int>({down.x1, down.y1, down.x2, down.y2}));
}

TEST_F(StudyTest, TimeZonesStandAtTheirRatios)
{
    auto z = Add<CLineStudyFibonacciTimeZones>(8, 100, 120, 300, 200);
    z->Paint(chart.GetMemDC());
    std::vector<int> xs;
    for (const auto& l : z->zoneLines)
        xs.push_back(l.xStart);
    // The positions are fractions of the 200 px between the anchors, counted from x1: 111 is 11 px
    // in, about 0.055 of the span, and 223 is 123 px in, about 0.615.
    EXPECT_EQ(xs, std::vector<int>({111, 118, 123, 129, 147, 176, 223}));
    // Drawn upwards, a dotted line is hit along its length.
    z->y1 = 200, z->y2 = 120;
    // The lines are painted again to take over the reversed ends, y 200 down to 120. The pointer
    // at (147, 160) is on the fifth line, halfway along it, and a test expecting the start above
    // the end would miss it.
    z->Paint(chart.GetMemDC());
    MouseAt(147, 160);
    EXPECT_TRUE(z->HitTest());
}

TEST_F(StudyTest, ADragMovesACornerAndTheReleaseCommitsIt)
{
    auto r = Add<CLineStudyFibonacciRetracements>(7, 0, 0, 0, 0);
    // The anchors are put on records and passed through MoveAnchor before the paint, so the drag
    // starts from a study whose corners belong to bars.
    r->x1 = static_cast<int>(Price()->RecordToX(5)), r->y1 = 60;
    r->x2 = static_cast<int>(Price()->RecordToX(15)), r->y2 = 150;
    r->MoveAnchor(true);
    r->Paint(chart.GetMemDC());
    const int x1 = r->x1;
    const int y2 = r->y2;
    // The pointer is 2 px right of and 1 px below (x1, y2), inside that corner's zone. The press
    // that follows both selects the study and starts the drag in mode 4; no earlier click is
    // needed.
    Send(WM_MOUSEMOVE, x1 + 2, y2 + 1);
    Send(WM_LBUTTONDOWN, x1 + 2, y2 + 1, MK_LBUTTON);
    ASSERT_TRUE(r->selected);
    EXPECT_EQ(r->dragMode, 4);
    EXPECT_EQ(chart.m_Cursor, 4216);
    Send(WM_MOUSEMOVE, x1 + 2, 180, MK_LBUTTON);
    Send(WM_LBUTTONUP, x1 + 2, 180);
    EXPECT_EQ(r->dragMode, 0);
    EXPECT_NEAR(r->y2, 180, 1);
    // Calling back() on an empty vector is undefined, so the test must stop here if the release
    // reported nothing.
    ASSERT_FALSE(studyOwner.events.empty());
    EXPECT_EQ(studyOwner.events.back(), std::make_pair(604, CString(L"S")));
    EXPECT_FALSE(chart.m_PlacingObject);
}

// What the studies draw, with smooth drawing off and on, and a band.
TEST_F(StudyTest, TheStudiesOnAChart)
{
    chart.m_ShowIndicatorValue = true;
    const auto x = [&](int p) { return static_cast<int>(Price()->RecordToX(p)); };
    const int lowY = static_cast<int>(Price()->ValueToY(18.5)), highY = static_cast<int>(Price()->ValueToY(23));
    auto trend = Add<CLineStandard>(2, x(2), lowY, x(12), highY, L"Trend Line");
    auto horizontal = Add<CLineStudyHorizontal>(14, 0, 0, 0, static_cast<int>(Price()->ValueToY(22)), L"Horizontal");
    // The line was added with only its second y at the value 22. Both ends must agree before
    // MoveAnchor runs for the studies below.
    horizontal->y1 = horizontal->y2;
    auto fib = Add<CLineStudyFibonacciRetracements>(7, x(14), highY, x(24), lowY, L"Fibonacci Retracements");
    fib->color = RGB(255, 200, 0);
    auto arcs = Add<CLineStudyFibonacciArcs>(5, x(20), lowY - 30, x(27), lowY, L"Fibonacci Arcs");
    arcs->color = RGB(0, 200, 255);
    for (const auto& s : Price()->lineStudies)
        s->MoveAnchor(true);
    trend->selected = true;
    for (const bool smooth : {false, true}) {
        chart.m_SmoothLines = chart.m_AntiAliasedLines = smooth;
        chart.Update();
        const qel::gui::CWindowImage image = Paint();
        image.SavePng(qel::Utf8ToWide(PngNextToTests(smooth ? "chart-studies-smooth.png" : "chart-studies.png").c_str()));
        const CRect plot(0, static_cast<int>(Price()->top), chart.m_Width - chart.m_ScaleWidth,
            static_cast<int>(Price()->bottom));
        // Two nearly equal reds are added up, so one threshold serves the passes with smooth
        // drawing off and on.
        EXPECT_GT(image.CountPixels(plot, RGB(255, 0, 0)) + image.CountPixels(plot, RGB(255, 1, 1)), 20);
        EXPECT_GT(image.CountPixels(plot, RGB(255, 200, 0)), 20) << "the dotted levels";
        const CRect scale(chart.m_Width - chart.m_ScaleWidth, 0, chart.m_Width, chart.m_PanelsHeight);
        EXPECT_GT(image.CountPixels(scale, RGB(255, 0, 0)), 20) << "the value boxes";
    }
    // A placement band, drawn on the window only.
    chart.m_SmoothLines = chart.m_AntiAliasedLines = false;
    chart.Update();
    // The reference is taken before placement begins, and the window is grabbed further down while
    // the button is still held, since the release ends the placement and its band.
    const qel::gui::CWindowImage clean = Paint();
    chart.BeginLineStudy(7, L"Band");
    Send(WM_LBUTTONDOWN, x(5), 60, MK_LBUTTON);
    Send(WM_MOUSEMOVE, x(18), 160, MK_LBUTTON);
    const qel::gui::CWindowImage banded = qel::gui::GrabWindow(chart.m_hWnd, TRUE);
    banded.SavePng(qel::Utf8ToWide(PngNextToTests("chart-studies-band.png").c_str()));
    EXPECT_GT(banded.CountDifferences(clean), 50);
    if (qel::gui::OnRealDisplay()) {
        // Drawn outside a paint, the band is on the screen too.
        qel::gui::PumpPending();
        CRect client;
        chart.GetClientRect(&client);
        chart.ClientToScreen(&client);
        const qel::gui::CWindowImage screen = qel::gui::GrabScreen(client);
        // Up to one percent of the pixels may differ from the window's picture, which could be
        // enough to hide a missing band. The comparison with the clean picture rules that out.
        EXPECT_LT(screen.CountDifferences(banded, 8), banded.Width() * banded.Height() / 100);
        EXPECT_GT(screen.CountDifferences(clean, 8), 50);
    }
    Send(WM_LBUTTONUP, x(18), 160);
    auto placed = chart.FindLineStudy(L"Band");
    ASSERT_TRUE(placed);
    EXPECT_FALSE(placed->creating);
}

// While a retracement, an arc or a time-zone study is placed or a corner
// is dragged, each band erases the one before: coming back to a point shows
// the window as it was at that point, and the release leaves no band.
TEST_F(StudyTest, EachBandErasesTheOneBefore)
{
    const auto window = [&] { return qel::gui::GrabWindow(chart.m_hWnd, TRUE); };
    const auto x = [&](int p) { return static_cast<int>(Price()->RecordToX(p)); };
    for (const int code : {7, 5, 8}) {
        SCOPED_TRACE(code);
        // Studies of the previous round would appear in the clean picture and also answer to the
        // name "Band", so each code starts without any.
        Price()->lineStudies.clear();
        chart.Update();
        const qel::gui::CWindowImage clean = Paint();
        chart.BeginLineStudy(code, L"Band");
        Send(WM_LBUTTONDOWN, x(5), 70, MK_LBUTTON);
        Send(WM_MOUSEMOVE, x(12), 150, MK_LBUTTON);
        const qel::gui::CWindowImage first = window();
        EXPECT_GT(first.CountDifferences(clean), 20);
        // Upwards and back.
        Send(WM_MOUSEMOVE, x(20), 40, MK_LBUTTON);
        Send(WM_MOUSEMOVE, x(12), 150, MK_LBUTTON);
        EXPECT_EQ(window().CountDifferences(first), 0);
        Send(WM_LBUTTONUP, x(12), 150);
        auto study = std::dynamic_pointer_cast<CCornerStudy>(chart.FindLineStudy(L"Band"));
        ASSERT_TRUE(study);
        EXPECT_FALSE(study->creating);

        // A drag of the first corner, out and back.
        MouseAt(study->x1, study->y1);
        Send(WM_MOUSEMOVE, study->x1, study->y1);
        Send(WM_LBUTTONDOWN, study->x1, study->y1, MK_LBUTTON);
        ASSERT_EQ(study->dragMode, 2);
        // The drag moves the study's own anchors, so the start is copied; all later points are
        // offsets from it.
        const int x1 = study->x1, y1 = study->y1;
        Send(WM_MOUSEMOVE, x1 + 3, y1 + 4, MK_LBUTTON);
        // The picture to return to is taken after the first step of the drag, with a band already
        // shown at that point.
        const qel::gui::CWindowImage near = window();
        Send(WM_MOUSEMOVE, x1 - 40, y1 - 30, MK_LBUTTON);
        Send(WM_MOUSEMOVE, x1 + 3, y1 + 4, MK_LBUTTON);
        EXPECT_EQ(window().CountDifferences(near), 0);
        Send(WM_LBUTTONUP, x1 + 3, y1 + 4);
        EXPECT_EQ(study->dragMode, 0);
        EXPECT_GT(Paint().CountDifferences(clean), 20) << "the study is drawn where it was dropped";
    }
}

} // namespace
