// The trend line and the two-point protocol through the control's mouse
// messages: placement, selection, the drag modes, reports, hover, bands.
#include "StudyTestSupport.h"

#include "FrontEnd/Manager/chartengine/objects/LineStandard.h"
#include "Platform/Gui/Dc.h"

namespace {

// Drives the chart with the window messages a user's mouse produces, so the tests cover the
// control's routing as well as the line's own handlers.
class LineStandardTest : public StudyTest {
protected:
    // A trend line placed with the mouse from (ax, ay) to (bx, by).
    std::shared_ptr<CLineStandard> Place(int ax, int ay, int bx, int by, const wchar_t* name = L"Trend Line")
    {
        // BeginTrendLine only arms the placement. The press sets the first anchor, the moves drag
        // the second through the midpoint to its end, and the release completes the study. The
        // result is null if nothing was placed, which is why callers assert it first.
        chart.BeginTrendLine(name);
        Send(WM_LBUTTONDOWN, ax, ay, MK_LBUTTON);
        Send(WM_MOUSEMOVE, (ax + bx) / 2, (ay + by) / 2, MK_LBUTTON);
        Send(WM_MOUSEMOVE, bx, by, MK_LBUTTON);
        Send(WM_LBUTTONUP, bx, by);
        return std::dynamic_pointer_cast<CLineStandard>(chart.FindLineStudy(name));
    }
    int RecordX(int p) const { return static_cast<int>(chart.m_Panels[0]->RecordToX(p)); }
};

TEST_F(LineStandardTest, PlacedRightToLeftItsAnchorsSwap)
{
    // Drawn from record 20 back to record 5, the line must end with its left end as anchor 1, and
    // each y has to travel with its x: 160 goes to anchor 1 and 100 to anchor 2. The heights get a
    // pixel of tolerance, while the x values must match their records exactly.
    auto line = Place(RecordX(20), 100, RecordX(5), 160);
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->creating);
    EXPECT_EQ(line->x1, RecordX(5));
    EXPECT_NEAR(line->y1, 160, 1);
    EXPECT_EQ(line->x2, RecordX(20));
    EXPECT_NEAR(line->y2, 100, 1);
    EXPECT_EQ(line->typeName, CString(L"TrendLine"));
    EXPECT_EQ(line->color, RGB(32, 32, 255));
    EXPECT_EQ(line->symbolTag, chart.m_Symbol);
    EXPECT_FALSE(chart.m_PlacingObject);
    EXPECT_EQ(chart.m_MouseMode, 1);
    ASSERT_EQ(studyOwner.finished.size(), 1u) << "placed in panel 0: offered to the linked charts";
}

TEST_F(LineStandardTest, AnchorOneDraggedPastAnchorTwoGoesOnAsAnAnchorTwoDrag)
{
    auto line = Place(RecordX(5), 150, RecordX(10), 150);
    ASSERT_TRUE(line);
    const int oldX2 = line->x2;
    // HitTestLine takes no point, so the pointer has to be put in place before the press; the
    // message coordinates carry the drag itself.
    MouseAt(line->x1, line->y1);
    Send(WM_LBUTTONDOWN, line->x1, line->y1, MK_LBUTTON);
    ASSERT_TRUE(line->selected);
    ASSERT_TRUE(line->draggingAnchor1);
    // The pointer goes 60 px beyond the other anchor. The fixed end, the old x2, becomes anchor 1
    // and the pointer's end becomes anchor 2, so x1 stays left of x2 during the drag, not only
    // after the release.
    Send(WM_MOUSEMOVE, oldX2 + 60, 120, MK_LBUTTON);
    EXPECT_TRUE(line->draggingAnchor2);
    EXPECT_FALSE(line->draggingAnchor1);
    EXPECT_EQ(line->x1, oldX2);
    EXPECT_EQ(line->x2, oldX2 + 60);
    Send(WM_LBUTTONUP, oldX2 + 60, 120);
    EXPECT_LT(line->x1, line->x2);
    EXPECT_FALSE(chart.m_PlacingObject) << "the drag ended";
}

TEST_F(LineStandardTest, APressFivePxFromAnAnchorMovesTheLine)
{
    auto line = Place(RecordX(5), 150, RecordX(15), 150);
    ASSERT_TRUE(line);
    // Five pixels along the line is already outside the anchor's grab zone but still on the line,
    // so the press picks up the whole line rather than one end.
    const int x = line->x1 + 5, y = line->y1;
    MouseAt(x, y);
    Send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    EXPECT_TRUE(line->movingLine);
    EXPECT_FALSE(line->draggingAnchor1);
    // Taken after the press and before the move, so the comparison during the drag shows that the
    // anchors wait for the release.
    const int x1 = line->x1, x2 = line->x2;
    Send(WM_MOUSEMOVE, x + 2 * static_cast<int>(Spacing()), y + 20, MK_LBUTTON);
    EXPECT_EQ(line->x1, x1) << "a move changes the anchors only at the release";
    Send(WM_LBUTTONUP, x + 2 * static_cast<int>(Spacing()), y + 20);
    // The length and the new height may differ by a pixel from rounding. For x only the direction
    // is checked, not an exact shift of two spacings.
    EXPECT_NEAR(line->x2 - line->x1, x2 - x1, 1);
    EXPECT_GT(line->x1, x1);
    EXPECT_NEAR(line->y1, y + 20, 1);
}

TEST_F(LineStandardTest, ReleasesWhileSelectedAreReportedAndAPressElsewhereIsNot)
{
    auto line = Place(RecordX(5), 150, RecordX(15), 150);
    ASSERT_TRUE(line);
    const int x = (line->x1 + line->x2) / 2;
    // The first press selects the line and the second finds it selected already; both releases
    // report event 604, giving two events.
    for (int i = 0; i < 2; ++i) {
        MouseAt(x, 150);
        Send(WM_LBUTTONDOWN, x, 150, MK_LBUTTON);
        Send(WM_LBUTTONUP, x, 150);
    }
    ASSERT_EQ(studyOwner.events.size(), 2u);
    EXPECT_EQ(studyOwner.events[0], std::make_pair(604, CString(L"Trend Line")));
    // The pointer is 110 px above the line, so this press clears the selection, and the release
    // that follows finds nothing selected to report.
    MouseAt(x, 40);
    Send(WM_LBUTTONDOWN, x, 40, MK_LBUTTON);
    Send(WM_LBUTTONUP, x, 40);
    EXPECT_EQ(studyOwner.events.size(), 2u);
    EXPECT_FALSE(line->selected);
    EXPECT_FALSE(chart.m_PlacingObject);
    // A right click reports only while selected.
    line->OnRButtonUp(CPoint(x, 150));
    // The list may already hold right clicks reported under other codes, so only the absence of a
    // 604 at its end is checked.
    EXPECT_TRUE(studyOwner.rightClicks.empty() || studyOwner.rightClicks.back().first != 604);
    line->selected = true;
    line->OnRButtonUp(CPoint(x, 150));
    EXPECT_EQ(studyOwner.rightClicks.back(), std::make_pair(604, CString(L"Trend Line")));
}

TEST_F(LineStandardTest, HoverArmsTheDelayedEventWithItsKey)
{
    auto line = Place(RecordX(5), 150, RecordX(15), 150);
    ASSERT_TRUE(line);
    // Start from a neutral cursor and a pointer one pixel below the line, well within its hit
    // distance.
    chart.m_Cursor = 0;
    const int x = (line->x1 + line->x2) / 2;
    MouseAt(x, 151);
    line->OnMouseMove(CPoint(x, 151));
    EXPECT_TRUE(line->hovering);
    EXPECT_TRUE(chart.m_ObjectHovered);
    EXPECT_EQ(chart.m_DelayedObjectName, line->key);
    // The clock is read after the event was armed, so the remaining time cannot exceed 1000 ms.
    // The lower bound leaves 100 ms for a slow test run.
    const auto due = chart.m_DelayedDue[1] - std::chrono::steady_clock::now();
    EXPECT_GT(due, std::chrono::milliseconds(900)) << "event 601 in 1000 ms";
    EXPECT_LE(due, std::chrono::milliseconds(1000));
    line->OnMouseMove(CPoint(x, 151));
    EXPECT_FALSE(chart.m_ObjectHovered) << "moves alternate: the next one arms again";
    line->OnMouseMove(CPoint(x, 151));
    EXPECT_TRUE(chart.m_ObjectHovered);
    // Moving 100 px below the line clears both the line's own hover flag and the chart's,
    // whichever turn of the alternation it is.
    MouseAt(x, 250);
    line->OnMouseMove(CPoint(x, 250));
    EXPECT_FALSE(line->hovering);
    EXPECT_FALSE(chart.m_ObjectHovered);
}

TEST_F(LineStandardTest, TheValueBoxTextAndItsSide)
{
    // The short form starts above 3000, not at it: 3000 keeps two decimals, while 3000.5 is
    // divided by 1000 and printed as 3.00k.
    EXPECT_EQ(chart.CrossHairPriceText(3000), CString(L"3000.00"));
    EXPECT_EQ(chart.CrossHairPriceText(3000.5), CString(L"3.00k"));
    chart.m_ShowIndicatorValue = true;
    chart.SetScaleAlignment(1);
    chart.Update();
    Paint();
    auto line = Add<CLineStandard>(2, static_cast<int>(Price()->RecordToX(5)), 150,
        static_cast<int>(Price()->RecordToX(15)), 150);
    CDC* back = chart.GetMemDC();
    ASSERT_NE(back, nullptr);
    // On a black ground a red pixel can only come from the line or its box, so single pixels are
    // enough to tell where each was painted.
    back->FillSolidRect(0, 0, chart.m_Width, chart.m_PanelsHeight, RGB(0, 0, 0));
    line->Paint(back);
    // The line runs to the control's right edge, the box fills the left scale.
    EXPECT_EQ(back->GetPixel(chart.m_Width - 2, 150), RGB(255, 0, 0));
    // The box is centred on the line's row and as tall as the scale text. Sampling two pixels
    // below its top edge stays clear of the line itself at row 150, and the same row just past the
    // scale's width shows that the box stops there.
    EXPECT_EQ(back->GetPixel(2, 150 - chart.m_ScaleTextHeight / 2 + 2), RGB(255, 0, 0));
    EXPECT_NE(back->GetPixel(chart.m_ScaleWidth + 1, 150 - chart.m_ScaleTextHeight / 2 + 2), RGB(255, 0, 0));
}

TEST_F(LineStandardTest, NoSecondHandleAtThePlotsRightEdge)
{
    // The plot ends where the right scale begins. An anchor exactly on that edge gets no handle,
    // while one 10 px inside does. The samples lie off the line, so a red pixel there means a
    // handle.
    const int right = chart.m_Width - chart.m_ScaleWidth;
    auto line = Add<CLineStandard>(2, 100, 100, right, 200);
    line->selected = true;
    CDC* back = chart.GetMemDC();
    back->FillSolidRect(0, 0, chart.m_Width, chart.m_PanelsHeight, RGB(0, 0, 0));
    line->Paint(back);
    EXPECT_EQ(back->GetPixel(97, 97), RGB(255, 0, 0)) << "the first handle";
    EXPECT_NE(back->GetPixel(right - 2, 197), RGB(255, 0, 0));
    line->x2 = right - 10;
    line->Paint(back);
    EXPECT_EQ(back->GetPixel(right - 12, line->y2 - 2), RGB(255, 0, 0));
}

TEST_F(LineStandardTest, ASharedXDrawsTheSegmentWithoutABox)
{
    chart.m_ShowIndicatorValue = true;
    // With both anchors at x 200 there is no slope to extend. Only the piece between rows 100 and
    // 180 is drawn, so row 140 is red and row 60 is not, and no price is shown at the right edge
    // although indicator values are switched on.
    auto line = Add<CLineStandard>(2, 200, 100, 200, 180);
    CDC* back = chart.GetMemDC();
    back->FillSolidRect(0, 0, chart.m_Width, chart.m_PanelsHeight, RGB(0, 0, 0));
    line->Paint(back);
    EXPECT_EQ(back->GetPixel(200, 140), RGB(255, 0, 0));
    EXPECT_NE(back->GetPixel(200, 60), RGB(255, 0, 0));
    EXPECT_NE(back->GetPixel(chart.m_Width - 3, 140), RGB(255, 0, 0)) << "no value box";
}

TEST_F(LineStandardTest, DrawingTheBandTwiceRestoresEveryPixel)
{
    const qel::gui::CWindowImage before = Paint();
    // Added after the first image and never painted, so the differences counted below come from
    // the band alone.
    auto line = Add<CLineStandard>(2, 100, 100, 300, 200);
    StudyBand band{100, 100, 400, 60};
    const auto draw = [&](CDC* dc) {
        dc->MoveTo(band.x1, band.y1);
        dc->LineTo(band.x2, band.y2);
    };
    // The band inverts the pixels it covers, so a second call with the same coordinates takes it
    // away without a repaint. Erasing therefore depends on the end points being unchanged between
    // the two calls.
    InvertStudyBand(*line, false, [](CDC*) {}, [] {}, draw, nullptr);
    const qel::gui::CWindowImage banded = qel::gui::GrabWindow(chart.m_hWnd, TRUE);
    EXPECT_GT(banded.CountDifferences(before), 100);
    InvertStudyBand(*line, false, [](CDC*) {}, [] {}, draw, nullptr);
    const qel::gui::CWindowImage after = qel::gui::GrabWindow(chart.m_hWnd, TRUE);
    EXPECT_EQ(after.CountDifferences(before), 0);
}

} // namespace

TEST_F(LineStandardTest, APressOnALineOverASelectedSeriesMovesTheLineAlone)
{
    CSeries* close = chart.FindSeriesByName(L"SYM.close");
    ASSERT_NE(close, nullptr);
    // A horizontal line through the close at record 15 of the visible range.
    const int x = RecordX(15);
    // XToRecord gives a position in the visible range, so the first visible record is added to
    // reach into the series. The line then passes through the close at this very column, and one
    // press is on both objects.
    const int record = chart.m_FirstVisible + static_cast<int>(Price()->XToRecord(x));
    const int y = static_cast<int>(close->ValueToY(close->displayRecords[static_cast<size_t>(record)].value));
    auto line = Place(RecordX(10), y, RecordX(20), y);
    ASSERT_TRUE(line);
    // The series is made eligible to be dragged to another panel, so only the line's precedence
    // keeps it where it is.
    close->selectable = true;
    close->selected = true;
    MouseAt(x, y);
    Send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    EXPECT_TRUE(line->selected);
    EXPECT_FALSE(close->selected);
    EXPECT_TRUE(chart.m_DragSeriesNames.empty()) << "the series under the line does not follow the press";
    const int panelBefore = chart.PanelOfSeries(L"SYM.close");
    // Releasing over another panel is what would move a dragged series there; the unchanged panel
    // index shows that only the line took part.
    const int dropY = static_cast<int>(chart.m_Panels[1]->top) + 20; // over the volume panel
    Send(WM_MOUSEMOVE, x, dropY, MK_LBUTTON);
    Send(WM_LBUTTONUP, x, dropY);
    EXPECT_EQ(chart.PanelOfSeries(L"SYM.close"), panelBefore);
}
