// Horizontal and vertical lines: plot edges, handles, labels and hover.
#include "StudyTestSupport.h"

#include "FrontEnd/Manager/chartengine/objects/LineStudyHorizontal.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyVertical.h"
#include "Platform/Gui/Dc.h"

namespace {

TEST_F(StudyTest, AHorizontalLineSpansThePlotOnEitherScaleSide)
{
    // Alignment 1 has the value scale on the left, so the line runs from the scale's width to the
    // control's right edge; alignment 2 has it on the right, and the line runs from 0 to the
    // scale's width before that edge. Both lines stay on one chart, so each needs its own name to
    // be found.
    for (const int side : {1, 2}) {
        SCOPED_TRACE(side);
        chart.SetScaleAlignment(side);
        chart.Update();
        Paint();
        const CString name = side == 1 ? L"H1" : L"H2";
        chart.BeginHorizontalLine(name);
        Send(WM_LBUTTONDOWN, 300, 150, MK_LBUTTON);
        Send(WM_MOUSEMOVE, 300, 140, MK_LBUTTON);
        Send(WM_LBUTTONUP, 300, 140);
        auto h = chart.FindLineStudy(name);
        ASSERT_TRUE(h);
        h->Paint(chart.GetMemDC());
        EXPECT_EQ(h->x1, side == 1 ? chart.m_ScaleWidth : 0);
        EXPECT_EQ(h->x2, side == 1 ? chart.m_Width : chart.m_Width - chart.m_ScaleWidth);
        // The stored value decides the painted row, so the row must match the value exactly but
        // the release point only to within 3 px.
        EXPECT_EQ(h->y1, static_cast<int>(Price()->ValueToY(h->value1)));
        EXPECT_NEAR(h->y1, 140, 3);
        EXPECT_EQ(h->y1, h->y2);
    }
}

TEST_F(StudyTest, TheHorizontalHandlesStandAtQuartersOfTheSum)
{
    // The scale must be on the left: with x1 at 0, quarters of the sum and quarters of the line
    // would be the same points. With x1 = 60 and x2 = 600, say, the handles stand at 165, 330 and
    // 495, while a quarter of the line is at 195.
    chart.SetScaleAlignment(1);
    chart.Update();
    Paint();
    auto h = Add<CLineStudyHorizontal>(14, 0, 150, 0, 150);
    h->value1 = 21;
    h->selected = true;
    CDC* back = chart.GetMemDC();
    // A black ground leaves the study as the only source of red. The pixels are read on row 148,
    // beside the line's own row, so red there means a handle.
    back->FillSolidRect(0, 0, chart.m_Width, chart.m_PanelsHeight, RGB(0, 0, 0));
    h->Paint(back);
    const int sum = h->x1 + h->x2;
    for (const int q : {sum / 4, sum / 2, 3 * sum / 4})
        EXPECT_EQ(back->GetPixel(q + 2, 148), RGB(255, 0, 0)) << q;
    // Not at a quarter of the line itself.
    const int quarter = h->x1 + (h->x2 - h->x1) / 4;
    EXPECT_NE(back->GetPixel(quarter, 148), RGB(255, 0, 0));
}

TEST_F(StudyTest, TheHorizontalLabelShowsThePriceDecimalsAndOpensBelowNearTheTop)
{
    chart.SetDecimals(3);
    auto h = Add<CLineStudyHorizontal>(14, 0, 150, 0, 150);
    MouseAt(200, 150);
    h->ShowLabel(true);
    CString want;
    want.Format(L"%.3f", Price()->YToValue(150));
    EXPECT_EQ(h->valueView.labelText, want);
    EXPECT_LT(h->valueView.boxRect.bottom, 150) << "above the pointer";
    EXPECT_EQ(h->valueView.boxRect.left, 200);
    // Only the pointer moves and the line stays at 150, which shows that the box is placed from
    // the pointer. At y 10 it opens 4 px below and 14 px to the right, at 14 and 214.
    MouseAt(200, 10);
    h->ShowLabel(true);
    EXPECT_EQ(h->valueView.boxRect.top, 14);
    EXPECT_EQ(h->valueView.boxRect.left, 214);
}

TEST_F(StudyTest, TheHoverLabelShowsOnlyWhileThePointerIsStillOnTheLine)
{
    auto h = Add<CLineStudyHorizontal>(14, 0, 150, 0, 150);
    // No paint has run to stretch the line, and both its ends are still at x 0. Without the plot's
    // edges the pointer at 200 would not be over it.
    h->x1 = StudyDraw::PlotLeft(chart), h->x2 = StudyDraw::PlotRight(chart);
    MouseAt(200, 100);
    h->OnTimer(h->key, 601);
    EXPECT_TRUE(h->valueView.labelText.IsEmpty());
    MouseAt(200, 152);
    // At 152 the pointer is 2 px off the line and close enough, so these two calls can fail only
    // on the key or the event number. Both must match before the label appears.
    h->OnTimer(L"another key", 601);
    h->OnTimer(h->key, 602);
    EXPECT_TRUE(h->valueView.labelText.IsEmpty());
    h->OnTimer(h->key, 601);
    EXPECT_FALSE(h->valueView.labelText.IsEmpty());
    // The hover arms the event for 250 ms.
    chart.m_Cursor = 0;
    chart.m_ObjectHovered = false;
    h->OnMouseMove(CPoint(200, 152));
    // The time left is measured after the call, so it can be less than 250 ms but not more. The
    // lower limit allows a slow machine 100 ms.
    const auto due = chart.m_DelayedDue[1] - std::chrono::steady_clock::now();
    EXPECT_GT(due, std::chrono::milliseconds(150));
    EXPECT_LE(due, std::chrono::milliseconds(250));
}

TEST_F(StudyTest, TheHoverLabelGoesWithTheFirstMoveOffTheLine)
{
    chart.BeginHorizontalLine(L"H");
    Send(WM_LBUTTONDOWN, 300, 150, MK_LBUTTON);
    Send(WM_MOUSEMOVE, 300, 140, MK_LBUTTON);
    Send(WM_LBUTTONUP, 300, 140);
    auto h = std::dynamic_pointer_cast<CLineStudyHorizontal>(chart.FindLineStudy(L"H"));
    ASSERT_TRUE(h);
    ASSERT_FALSE(h->selected);
    const int y = h->y1;
    // Moves along the line arm the hover event and end the hover in turn;
    // the last one here ends it, and the event armed before still fires.
    Send(WM_MOUSEMOVE, 400, y);
    ASSERT_TRUE(h->hovering);
    Send(WM_MOUSEMOVE, 402, y);
    ASSERT_FALSE(h->hovering);
    // The wait of up to 5 seconds is only a ceiling for a 250 ms event; it ends as soon as the
    // label is shown.
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return h->valueView.shown; }, 5000)) << "the label shows on the line";
    // The box is copied while the label is up, because its area is compared after the label has
    // gone.
    const CRect box = h->valueView.boxRect;
    const qel::gui::CWindowImage labelled = qel::gui::GrabWindow(chart.m_hWnd, TRUE);
    Send(WM_MOUSEMOVE, 402, y + 30);
    EXPECT_FALSE(h->valueView.shown) << "off the line, the label is gone";
    EXPECT_FALSE(chart.m_ObjectHovered);
    // The window shows the chart again where the label was.
    const qel::gui::CWindowImage left = qel::gui::GrabWindow(chart.m_hWnd, TRUE);
    const qel::gui::CWindowImage clean = Paint();
    const auto differing = [&](const qel::gui::CWindowImage& image) {
        int n = 0;
        for (int py = box.top; py < box.bottom; ++py)
            for (int px = box.left; px < box.right; ++px)
                n += image.GetPixel(px, py) != clean.GetPixel(px, py);
        return n;
    };
    EXPECT_GT(differing(labelled), 20) << "the label was on the window";
    EXPECT_EQ(differing(left), 0);
}

TEST_F(StudyTest, TheVerticalLabelReadsTheRecordsDateAndNothingWithoutOne)
{
    chart.AddSeriesValue(L"SYM.close", CPriceChartCtrl::ToJDate(2024, 3, 5, 9, 7, 0), 22, false, true);
    const int last = chart.GetRecordCount();
    // Thirty records are in view and the last is the one just added, so position 30 gives the x of
    // the record whose date is known.
    chart.m_FirstVisible = last - 30;
    chart.m_LastVisible = last;
    chart.Update();
    auto v = Add<CLineStudyVertical>(15, 0, 0, 0, 0);
    const int x = static_cast<int>(Price()->RecordToX(30));
    v->x1 = v->x2 = x;
    MouseAt(x, 200);
    v->ShowLabel(true);
    EXPECT_EQ(v->valueView.labelText, CString(L"03/05/2024 09:07"));
    EXPECT_EQ(v->valueView.boxRect.left, x + 4);

    // An empty chart has no dates: no label, no -987654321.
    chart.FreePanels(false);
    for (CChartPanel* p : chart.m_Panels)
        for (CSeries* s : p->seriesList)
            s->records.clear();
    Price()->lineStudies.push_back(v);
    // The text of the first label would otherwise still be there, and the check could not tell
    // whether ShowLabel had written one.
    v->valueView.labelText.Empty();
    v->ShowLabel(true);
    EXPECT_TRUE(v->valueView.labelText.IsEmpty());
}

TEST_F(StudyTest, AVerticalLineDrawnUpwardsIsHitAlongItsLength)
{
    auto v = Add<CLineStudyVertical>(15, 300, 0, 300, 0);
    // The line starts at the bottom and ends at 0, so its y falls from start to end. The pointer
    // is 3 px beside its middle, and the hit must not depend on which end comes first.
    v->y1 = chart.m_PanelsHeight, v->y2 = 0;
    MouseAt(303, chart.m_PanelsHeight / 2);
    EXPECT_TRUE(v->HitTestLine(v->x1, v->y1, v->x2, v->y2));
}

} // namespace
