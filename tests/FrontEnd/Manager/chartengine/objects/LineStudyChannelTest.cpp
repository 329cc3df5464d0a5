// The studies laid over a span of price bars: the error and Raff regression
// channels, the quadrant lines and the Tirone levels.
#include "StudyTestSupport.h"

#include "FrontEnd/Manager/chartengine/objects/LineStudyErrorChannel.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyQuadrantLines.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyRaffRegression.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyTironeLevels.h"
#include "Platform/Gui/Dc.h"

namespace {

// Gives the span studies known prices to work on and converts between records, values and pixels.
// Records here count from 0 over the whole series, while positions on the chart count from 1 at
// the first visible record: with 20 as the first, record 30 is position 11.
class SpanStudyTest : public StudyTest {
protected:
    // Records from first get these closes, highs and lows.
    void SetBars(int first, std::initializer_list<double> closes, double above = 1, double below = 1)
    {
        // Highs and lows are set relative to each close, so a negative distance can put the lows
        // above the closes.
        int j = first;
        for (const double c : closes) {
            chart.FindSeriesByName(L"SYM.close")->EditValue(j, c);
            chart.FindSeriesByName(L"SYM.high")->EditValue(j, c + above);
            chart.FindSeriesByName(L"SYM.low")->EditValue(j, c - below);
            ++j;
        }
    }
    void Edit(const wchar_t* series, int j, double v) { chart.FindSeriesByName(series)->EditValue(j, v); }
    // A pixel column inside record j's slot (0-based record).
    int ColumnOf(int j) { return ToPixel(Price()->RecordToX(j - chart.m_FirstVisible + 1, true)) + 1; }
    // Rounded to a pixel row, for levels that are stored as whole rows; Y below keeps the fraction
    // for the channel lines, which are compared to within 1e-6.
    int RowOf(double v) { return ToPixel(Price()->ValueToY(v)); }
    // The lines of a span study are worked out while it paints, so it is painted once here before
    // a test reads them. The heights 100 and 200 are arbitrary.
    template <class T>
    std::shared_ptr<T> Span(int code, int from, int to)
    {
        auto s = Add<T>(code, ColumnOf(from), 100, ColumnOf(to), 200);
        s->Paint(chart.GetMemDC());
        return s;
    }
    double Y(double v) { return Price()->ValueToY(v); }
};

TEST_F(SpanStudyTest, TheRegressionFitsTheSpansClosesButTheLast)
{
    SetBars(30, {10, 11, 12, 13, 14});
    // A close this far off would tilt the fit visibly if it were counted. The high of the same
    // record stays 15, so the range used for the width is not affected.
    Edit(L"SYM.close", 34, 50); // the last close of the span is left out
    auto c = Span<CLineStudyErrorChannel>(12, 30, 34);
    ASSERT_TRUE(c->linesDrawn);
    // Index 0 is the lower line, 1 the middle and 2 the upper.
    const StudyLineRecord& mid = c->lines[1];
    // n = 4 steps over closes 10..13: slope 1, start 11.5 - trunc(4 / 2) = 9.5, step 4/3 per
    // record, so the line ends at 9.5 + 16/3.
    EXPECT_NEAR(mid.yStart, Y(9.5), 1e-6);
    EXPECT_NEAR(mid.yEnd, Y(9.5 + 16.0 / 3), 1e-6);
    EXPECT_EQ(mid.xStart, ToPixel(Price()->RecordToX(30 - 20 + 1)));
    EXPECT_EQ(mid.xEnd, ToPixel(Price()->RecordToX(34 - 20 + 1)));
    // Highs 11..15 and lows 9..13: half the range 6 by default.
    EXPECT_NEAR(c->lines[2].yStart, Y(12.5), 1e-6);
    EXPECT_NEAR(c->lines[0].yEnd, Y(9.5 + 16.0 / 3 - 3), 1e-6);
    // The factor multiplies the range of 6 and the result is added to the start at 9.5: 1 gives
    // 15.5, 0.25 gives 11, and 0 lays the outer lines on the middle one. The earlier width of 3
    // matches a factor of 0.5.
    struct {
        double factor, upperStart;
    } const widths[] = {{1, 15.5}, {0, 9.5}, {0.25, 11}};
    for (const auto& w : widths) {
        c->levelValues[0] = w.factor;
        c->Paint(chart.GetMemDC());
        EXPECT_NEAR(c->lines[2].yStart, Y(w.upperStart), 1e-6) << w.factor;
    }
}

TEST_F(SpanStudyTest, RaffWidthIsTheFarthestHighAboveOrTheNearestLowBelow)
{
    // The line 9.5 + 4k/3 (k = 0..4); the first step does not count.
    const double end = 9.5 + 16.0 / 3;
    SetBars(30, {10, 11, 12, 13, 14});
    // At k = 2 the line is at about 12.17, so this low is 25/6 below it. The low at k = 1 is only
    // 5/6 below and is the one that counts; 7/6 from the highs is larger and sets the width.
    Edit(L"SYM.low", 32, 8); // deeper under the line than the others: not the nearest
    auto r = Span<CLineStudyRaffRegression>(11, 30, 34);
    // Highs 1 above the closes: 12 - (9.5 + 4/3) = 7/6 the highest; lows: 5/6 the nearest.
    EXPECT_NEAR(r->lines[2].yStart, Y(9.5 + 7.0 / 6), 1e-6);
    EXPECT_NEAR(r->lines[0].yStart, Y(9.5 - 7.0 / 6), 1e-6);
    // At k = 1 the line is at 9.5 + 4/3, so a high of 13.5 stands 8/3 above it and replaces 7/6 as
    // the width.
    Edit(L"SYM.high", 31, 13.5); // 8/3 above
    r->Paint(chart.GetMemDC());
    EXPECT_NEAR(r->lines[2].yEnd, Y(end + 8.0 / 3), 1e-6);
    // No low under the line: the first high of the series (20.5) stands.
    SetBars(30, {10, 11, 12, 13, 14}, 3, -2);
    // With -2 as the distance below, each low is 2 above its close: 13 at k = 1, over a line at
    // about 10.83. The highs reach only 19/6 above the line, so the result can only come from the
    // fallback.
    r->Paint(chart.GetMemDC());
    EXPECT_NEAR(r->lines[2].yEnd, Y(end + chart.FindSeriesByName(L"SYM.high")->GetValueAt(0)), 1e-6);
}

TEST_F(SpanStudyTest, SpansInEitherOrderAndPastTheData)
{
    SetBars(30, {10, 11, 12, 13, 14});
    auto a = Span<CLineStudyErrorChannel>(12, 30, 34);
    // Both the x order and the heights differ from the first study, so equal lines show that only
    // the span of records matters.
    auto b = Add<CLineStudyErrorChannel>(12, ColumnOf(34), 300, ColumnOf(30), 50, L"B");
    b->Paint(chart.GetMemDC());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a->lines[i].yStart, b->lines[i].yStart);
        EXPECT_EQ(a->lines[i].yEnd, b->lines[i].yEnd);
    }
    // The right anchor lies beyond the data, whose last record is 59, so the line must stop there
    // instead of at the anchor.
    auto cut = Span<CLineStudyRaffRegression>(11, 55, 75);
    EXPECT_EQ(cut->lines[1].xEnd, ToPixel(Price()->RecordToX(59 - 20 + 1))) << "cut at the last record";
    auto one = Span<CLineStudyErrorChannel>(12, 40, 40);
    EXPECT_FALSE(one->linesDrawn) << "a one-record span draws nothing";
    EXPECT_FALSE(Span<CLineStudyErrorChannel>(12, 40, 41)->linesDrawn) << "nor does a single step";
}

TEST_F(SpanStudyTest, HandlesSitOnTheOuterLinesEnds)
{
    SetBars(30, {10, 11, 12, 13, 14});
    auto c = Span<CLineStudyErrorChannel>(12, 30, 34);
    // Moves the stored heights from where the mouse left them to the ends of the outer lines: y1
    // to the start of the upper line and y2 to the end of the lower one. The handles and corner
    // zones then follow the channel.
    c->MoveAnchor(true);
    EXPECT_EQ(c->y1, ToPixel(c->lines[2].yStart)) << "the upper line lies on top";
    EXPECT_EQ(c->y2, ToPixel(c->lines[0].yEnd));
    const auto h = c->Handles();
    EXPECT_EQ(h[0].x, c->x1);
    EXPECT_EQ(h[0].y, c->lines[2].yStart);
    EXPECT_EQ(h[2].y, c->lines[0].yEnd);
    EXPECT_EQ(h[2].mode, 5);
    // The corner names cross over: mode 4 belongs to the left end of the lower line and mode 3 to
    // the right end of the upper one. An offset of 14 px still counts.
    EXPECT_EQ(c->CornerMode(CPoint(c->x1 + 3, ToPixel(c->lines[0].yStart) - 14)), 4);
    EXPECT_EQ(c->CornerMode(CPoint(c->x2 - 14, ToPixel(c->lines[2].yEnd))), 3);
    MouseAt((c->x1 + c->x2) / 2, ToPixel((c->lines[1].yStart + c->lines[1].yEnd) / 2));
    EXPECT_TRUE(c->HitTest()) << "on the middle line";
}

TEST_F(SpanStudyTest, NoPriceSeriesNoChannel)
{
    ASSERT_EQ(chart.AddPanel(), 1);
    // The only series in this panel is not a close, high or low, so there is nothing to fit a
    // channel to.
    chart.AddSeriesToPanel(L"plain", kSeriesLine, 1, false, 0xFF);
    chart.AddSeriesValue(L"plain", chart.FindSeriesByName(L"SYM.close")->GetJDateAt(0, true), 5, false, true);
    chart.Update();
    auto c = CreateLineStudy(12, RGB(255, 0, 0), L"C", chart.m_Panels[1]);
    chart.m_Panels[1]->lineStudies.push_back(c);
    c->SetOwner(&chart);
    c->x1 = 100, c->x2 = 300, c->y1 = ToPixel(chart.m_Panels[1]->top) + 10, c->y2 = c->y1 + 40;
    c->Paint(chart.GetMemDC());
    auto* ch = dynamic_cast<CLineStudyErrorChannel*>(c.get());
    EXPECT_FALSE(ch->linesDrawn);
    // Without lines the hit test falls back to the rectangle between the anchors. It is 40 px
    // high, so its middle is 20 px from either edge and misses, while 2 px below the top hits.
    MouseAt(200, c->y1 + 20);
    EXPECT_FALSE(ch->HitTest()) << "inside the box, not on its edge";
    MouseAt(200, c->y1 + 2);
    EXPECT_TRUE(ch->HitTest()) << "its box still hits";
}

TEST_F(SpanStudyTest, LevelsOfTheSpansRange)
{
    // With the two edits the span runs from a low of 100 to a high of 120, which gives quarters of
    // 5 and thirds of 20/3.
    SetBars(30, {110, 110, 110});
    Edit(L"SYM.high", 31, 120);
    Edit(L"SYM.low", 32, 100);
    auto q = Span<CLineStudyQuadrantLines>(10, 30, 32);
    const double quads[] = {120, 115, 110, 105, 100};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(q->lines[k].yStart, RowOf(quads[k])) << k;
    // The anchors run from right to left, so the levels must not depend on their order. The middle
    // line is the centre of the range, 110, between the two thirds.
    auto t = Span<CLineStudyTironeLevels>(9, 32, 30);
    const double thirds[] = {120 - 20.0 / 3, 110, 100 + 20.0 / 3};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(t->lines[k].yStart, RowOf(thirds[k])) << k;
    t->MoveAnchor(true);
    EXPECT_EQ(t->y1, RowOf(thirds[0]));
    EXPECT_EQ(t->y2, RowOf(thirds[2]));
    // One record; then highs all negative (a spread).
    auto one = Span<CLineStudyQuadrantLines>(10, 31, 31);
    // Record 31 alone has a high of 120 and a low of 109, so a single bar is enough for levels,
    // unlike the regression channels.
    EXPECT_EQ(one->lines[0].yStart, RowOf(120));
    EXPECT_EQ(one->lines[4].yStart, RowOf(109));
    // The highs are -5 to -2 and the lows -7 to -4. A search for the highest high that began at 0
    // would never find -2.
    SetBars(40, {-6, -5, -4, -3});
    auto neg = Span<CLineStudyQuadrantLines>(10, 40, 43);
    EXPECT_EQ(neg->lines[0].yStart, RowOf(-2)) << "HH -2, not 0";
    EXPECT_EQ(neg->lines[4].yStart, RowOf(-7));
}

TEST_F(SpanStudyTest, LevelsWithoutHighsDrawNothing)
{
    ASSERT_EQ(chart.AddPanel(), 1);
    // The high and low series exist but hold no values, so finding them by name is not enough for
    // drawing.
    chart.AddSeriesToPanel(L"E.high", kSeriesLine, 1, false, 0xFF);
    chart.AddSeriesToPanel(L"E.low", kSeriesLine, 1, false, 0xFF);
    for (int code : {9, 10}) {
        auto s = std::dynamic_pointer_cast<CPriceSpanStudy>(CreateLineStudy(code, RGB(255, 0, 0), L"L", chart.m_Panels[1]));
        s->SetOwner(&chart);
        s->x1 = 100, s->x2 = 300, s->y1 = 10, s->y2 = 40;
        s->Paint(chart.GetMemDC());
        EXPECT_FALSE(s->linesDrawn) << code;
        // Snapping the anchors must also cope with levels that were never worked out, and must
        // leave them as they are.
        s->MoveAnchor(true);
        EXPECT_EQ(s->lines[0].yStart, 0) << "no five lines at 0";
    }
}

TEST_F(SpanStudyTest, LevelCursorAndPressZones)
{
    auto q = Span<CLineStudyQuadrantLines>(10, 30, 40);
    // Puts y1 and y2 on the outer levels first, because the test points are offsets from those
    // corners.
    q->MoveAnchor(true);
    q->selected = true;
    // The cursor zone is smaller than the press zone and differs by corner: 7 px still shows the
    // handle cursor at the upper left and 8 does not, while at the lower left 4 does and 5 does
    // not. CornerMode accepts all four points.
    const struct {
        int dx, dy;
        bool bottomLeft, handle;
    } cases[] = {{7, 7, false, true}, {8, 0, false, false}, {4, -4, true, true}, {5, 0, true, false}};
    for (const auto& c : cases) {
        const CPoint p(q->x1 + c.dx, (c.bottomLeft ? q->y2 : q->y1) + c.dy);
        // Cleared for each case, so a handle cursor left by the previous point cannot pass for a
        // new one.
        chart.m_Cursor = 0;
        MouseAt(p.x, p.y);
        q->OnMouseMove(p);
        EXPECT_EQ(chart.m_Cursor == 4209, c.handle) << c.dx << "," << c.dy << (c.bottomLeft ? " lower" : " upper");
        EXPECT_EQ(q->CornerMode(p), c.bottomLeft ? 4 : 2) << "the press zone is 15 px";
    }
}

} // namespace
