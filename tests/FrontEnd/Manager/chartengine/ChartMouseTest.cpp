// The chart control's input through its window messages: date-axis drags,
// the wheel over the scales, the select-data band, cursors by region, panel
// resizing, series moves, right clicks and timers.
#include "ChartTestSupport.h"

#include "Platform/Gui/Caret.h"

namespace {

// Keeps what the chart reports so that a test can compare counts and names afterwards. The event's
// flag is dropped; range changes and painted panels are recorded by the base class.
class CInputOwner : public CRecordingOwner {
public:
    void OnChartRightClick(int typeCode, const CString& name) override { rightClicks.emplace_back(typeCode, name); }
    void OnChartObjectEvent(int typeCode, const CString& name, int) override { objectEvents.emplace_back(typeCode, name); }
    void OnChartContextMenu() override { ++contextMenus; }
    void OnChartButtonDown() override { ++buttonDowns; }
    void OnChartButtonUp() override { ++buttonUps; }
    void OnChartDragEnd() override { ++dragEnds; }
    std::vector<std::pair<int, CString>> rightClicks, objectEvents;
    int contextMenus = 0, buttonDowns = 0, buttonUps = 0, dragEnds = 0;
};

// Starts each test with prices on panel 0, volume on panel 1 and 60 daily records, of which a
// middle part is visible.
class ChartMouseTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        // The owner must be in place before the series are added and painted, so that the
        // notifications of the setup already go to it. Tests therefore compare with an earlier
        // count or clear the record first.
        chart.m_pOwnerView = &input;
        AddPriceSeries();
        ASSERT_EQ(chart.AddPanel(), 0); // the volume goes to a panel of its own
        FeedDaily(60);
        // Starting at 20 with 60 records leaves hidden data on both sides, so a scroll can go
        // either way without meeting an end.
        chart.m_FirstVisible = 20;
        chart.m_LastVisible = 50;
        chart.Update();
        Paint(); // the first y-scale paint readies the mouse
        // A fatal failure here keeps the test body from running, so no test sends mouse input to a
        // chart that would not take it.
        ASSERT_TRUE(chart.m_ScaleReady);
    }
    // Sends straight to the window procedure and returns once the message is handled, so a test
    // can check the chart's state on the next line. Coordinates are client ones.
    void Send(UINT message, int x, int y, WPARAM w = 0)
    {
        ::SendMessage(chart.m_hWnd, message, w, MAKELPARAM(x, y));
    }
    // A drag with a single move in between. The release carries no MK_LBUTTON, as the button is no
    // longer down by then.
    void Drag(int x0, int y0, int x1, int y1)
    {
        Send(WM_LBUTTONDOWN, x0, y0, MK_LBUTTON);
        Send(WM_MOUSEMOVE, x1, y1, MK_LBUTTON);
        Send(WM_LBUTTONUP, x1, y1);
    }
    // Unlike the other mouse messages, WM_MOUSEWHEEL carries screen coordinates, so the client
    // point is converted first. The delta travels in the high word of wParam.
    void Wheel(int x, int y, short delta)
    {
        CPoint screen(x, y);
        chart.ClientToScreen(&screen);
        ::SendMessage(chart.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(screen.x, screen.y));
    }
    // A row just below the last panel: on the date axis for the pointer, and below all panels for
    // a series drop.
    int AxisY() const { return chart.m_PanelsHeight + 5; }
    CInputOwner input;
};

TEST_F(ChartMouseTest, ADateAxisDragOfOneRecordScrollsOneAndBack)
{
    // Whole pixels per record, so that one such distance stands for one record in either
    // direction.
    const int perRecord = chart.m_Width / chart.GetVisibleRecordCount();
    Send(WM_LBUTTONDOWN, 300, AxisY(), MK_LBUTTON);
    EXPECT_EQ(chart.m_Cursor, 4216);
    Send(WM_MOUSEMOVE, 300 + perRecord, AxisY(), MK_LBUTTON);
    EXPECT_EQ(chart.m_FirstVisible, 19); // right: towards older data
    Send(WM_MOUSEMOVE, 300, AxisY(), MK_LBUTTON);
    EXPECT_EQ(chart.m_FirstVisible, 20);
    Send(WM_MOUSEMOVE, 300 - perRecord, AxisY(), MK_LBUTTON);
    EXPECT_EQ(chart.m_FirstVisible, 21);
    Send(WM_LBUTTONUP, 300 - perRecord, AxisY());
    // -1 means that no scroll is under way.
    EXPECT_EQ(chart.m_ScrollStartX, -1);
    // Leaving the window ends a drag.
    Send(WM_LBUTTONDOWN, 300, AxisY(), MK_LBUTTON);
    ::SendMessage(chart.m_hWnd, WM_MOUSELEAVE, 0, 0);
    // The button flag is still set, but the drag ended when the mouse left, so even a move of
    // three records keeps the first visible record at 21.
    Send(WM_MOUSEMOVE, 300 + 3 * perRecord, AxisY(), MK_LBUTTON);
    EXPECT_EQ(chart.m_FirstVisible, 21);
}

TEST_F(ChartMouseTest, TheWheelOverTheScalesZoomsTheRange)
{
    chart.m_MouseWheelZoom = 1;
    CChartPanel* price = chart.m_Panels[0];
    const double maxV = price->maxValue, minV = price->minValue;
    // The step is a fraction of the larger absolute bound, so a range below zero is scaled by its
    // size too. Both ends move inwards by the same h on a forward notch.
    const double g = std::max(std::fabs(maxV), std::fabs(minV));
    const double h = CPriceChartCtrl::WheelStep(g) * g;
    const CPoint strip = price->scaleRect.CenterPoint();
    Wheel(strip.x, strip.y, 120);
    EXPECT_DOUBLE_EQ(price->maxValue, maxV - h);
    EXPECT_DOUBLE_EQ(price->minValue, minV + h);
    EXPECT_NE(price->fixedScale, 0);

    // The volume panel: only the top moves, by 100 times the step.
    const int v = chart.PanelOfSeries(L"SYM.volume");
    ASSERT_GT(v, 0);
    // The volume's bounds and strip are read after this paint, so the comparison below starts from
    // what the panel shows now.
    Paint();
    CChartPanel* volume = chart.m_Panels[v];
    const double vmax = volume->maxValue, vmin = volume->minValue;
    // With bounds of 0 and 5000 the fraction is 0.0002, so the step is 1 and a backward notch
    // lifts the top by 100 to 5100 while the bottom stays at 0.
    const double vh = CPriceChartCtrl::WheelStep(std::max(std::fabs(vmax), std::fabs(vmin)))
        * std::max(std::fabs(vmax), std::fabs(vmin));
    const CPoint vstrip = volume->scaleRect.CenterPoint();
    Wheel(vstrip.x, vstrip.y, -120);
    EXPECT_DOUBLE_EQ(volume->maxValue, vmax + 100 * vh);
    EXPECT_DOUBLE_EQ(volume->minValue, vmin);

    // Off the scales the wheel zooms the dates.
    const int span = chart.GetVisibleRecordCount();
    Wheel(200, 50, -120);
    EXPECT_GT(chart.GetVisibleRecordCount(), span);
}

TEST_F(ChartMouseTest, WheelStepsByMagnitude)
{
    // The fraction halves from row to row, from 0.0064 down to 0.0002, and stays there from 10
    // upwards. A range of 4 thus moves by 4 * 0.0016 = 0.0064.
    const std::vector<std::pair<double, double>> table = {
        {0.5, 0.0064}, {2, 0.0032}, {4, 0.0016}, {6, 0.0008}, {9, 0.0004}, {10, 0.0002}, {5000, 0.0002}};
    for (const auto& [range, step] : table)
        EXPECT_DOUBLE_EQ(CPriceChartCtrl::WheelStep(range), step) << range;
}

TEST_F(ChartMouseTest, ASelectDragOfThreeRecordsShowsFiveAndTellsTheOwner)
{
    CChartPanel* price = chart.m_Panels[0];
    const int x0 = static_cast<int>(price->RecordToX(5));
    const int x1 = static_cast<int>(price->RecordToX(8));
    // XToRecord counts within the visible part, so the first visible record, 20, is added. It is
    // worked out from the truncated pixel, the same one the drag starts on.
    const int expectedFirst = 20 + static_cast<int>(price->XToRecord(x0));
    chart.BeginSelectData();
    EXPECT_EQ(chart.m_Cursor, 4220);
    // The setup may already have reported range changes, so only the growth counts.
    const int before = input.rangeChanges;
    Drag(x0, 60, x1, 60);
    EXPECT_EQ(chart.GetVisibleRecordCount(), 5);
    EXPECT_EQ(chart.m_FirstVisible, expectedFirst);
    EXPECT_GT(input.rangeChanges, before);
    EXPECT_FALSE(chart.m_SelectingData);
    // The selection is used up by one drag: the flag is off and the mouse is back in the mode it
    // has without a tool.
    EXPECT_EQ(chart.m_MouseMode, 1);
}

TEST_F(ChartMouseTest, TheReleaseThatEndsAToolShowsTheArrow)
{
    // The lambdas capture nothing, which lets them convert to the plain function pointer held
    // here.
    struct Case {
        const char* what;
        int toolCursor;
        void (*begin)(CPriceChartCtrl&);
    };
    const Case cases[] = {
        {"a trend line", 4212, [](CPriceChartCtrl& c) { c.BeginTrendLine(L"tl"); }},
        {"a select-data drag", 4220, [](CPriceChartCtrl& c) { c.BeginSelectData(); }},
    };
    const HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round presses elsewhere: no press makes a double click.
        const int shift = 40 * round++;
        // The simulated mouse works in screen coordinates, so both ends are converted before use,
        // unlike in Send.
        CPoint from(100 + shift, 60);
        CPoint to(200 + shift, 80);
        chart.ClientToScreen(&from);
        chart.ClientToScreen(&to);
        c.begin(chart);
        // The pointer over the chart shows the tool's cursor (asked for
        // before each mouse message).
        qel::gui::SimulateMouse(WM_MOUSEMOVE, from);
        // Simulated input takes effect only when the pending messages are handled, so each step is
        // pumped before anything is checked or sent.
        qel::gui::PumpPending();
        ASSERT_EQ(::GetCursor(), ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(c.toolCursor)));
        qel::gui::SimulateMouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
        qel::gui::PumpPending();
        qel::gui::SimulateMouse(WM_MOUSEMOVE, to, MK_LBUTTON);
        qel::gui::PumpPending();
        qel::gui::SimulateMouse(WM_LBUTTONUP, to);
        qel::gui::PumpPending();
        EXPECT_EQ(chart.m_MouseMode, 1);
        // The cursor is asked for before the release is handled, while the tool is still active,
        // and no move follows. The arrow can therefore only come from the handling of the release
        // itself.
        EXPECT_EQ(::GetCursor(), arrow);
        qel::gui::PumpPending();
    }
}

TEST_F(ChartMouseTest, RemovingLineStudiesTellsTheOwnerOfThePanelUnderTheMouse)
{
    CChartPanel* volume = chart.m_Panels[1];
    // Ten pixels inside both borders keeps the drag clear of the panel edge, where a press would
    // start a resize.
    const int y0 = static_cast<int>(volume->top) + 10, y1 = static_cast<int>(volume->bottom) - 10;
    chart.BeginTrendLine(L"tl");
    Drag(100, y0, 200, y1);
    ASSERT_EQ(volume->lineStudies.size(), 1u);
    // A move without a button puts the mouse over panel 1. The removal reports the panel found
    // this way, so without the move the expected number would have no basis.
    Send(WM_MOUSEMOVE, 150, y1);
    ASSERT_EQ(chart.GetChartId(), 1);
    // Drawing and hovering may have painted as well; after this only the paint caused by the
    // removal is left to compare.
    input.painted.clear();
    chart.RemoveLineStudies(1, CString());
    EXPECT_TRUE(volume->lineStudies.empty());
    EXPECT_EQ(input.painted, std::vector<int>{1});
}

TEST_F(ChartMouseTest, CursorsFollowTheRegion)
{
    const int edge = static_cast<int>(chart.m_Panels[0]->bottom);
    // Two pixels above the edge still count as the edge, ten pixels no longer do and give back the
    // plain cursor.
    Send(WM_MOUSEMOVE, 200, edge - 2);
    EXPECT_EQ(chart.m_Cursor, 4208);
    Send(WM_MOUSEMOVE, 200, edge - 10);
    EXPECT_EQ(chart.m_Cursor, 0);
    Send(WM_MOUSEMOVE, 200, AxisY());
    EXPECT_EQ(chart.m_Cursor, 4209);
    const CPoint strip = chart.m_Panels[0]->scaleRect.CenterPoint();
    Send(WM_MOUSEMOVE, strip.x, strip.y);
    EXPECT_EQ(chart.m_Cursor, 4209);
    // The same two places change their cursors with this flag: from one shared cursor to 4240 on
    // the date axis and 4238 on the value scale.
    chart.m_DragAxisToZoom = true;
    Send(WM_MOUSEMOVE, 200, AxisY());
    EXPECT_EQ(chart.m_Cursor, 4240);
    Send(WM_MOUSEMOVE, strip.x, strip.y);
    EXPECT_EQ(chart.m_Cursor, 4238);
}

// LoadCursor gives null for an id that has no resource, and the pointer would then vanish in that
// region. A cursor id added to the control belongs in this list too.
TEST_F(ChartMouseTest, EveryCursorOfTheControlLoads)
{
    for (int id : {4208, 4209, 4212, 4214, 4216, 4217, 4219, 4220, 4224, 4225, 4226, 4237, 4238, 4240, 1008})
        EXPECT_NE(::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id)), nullptr) << id;
}

// The chart window's part: copies a finished study into the linked chart.
class CLinkingOwner : public CInputOwner {
public:
    // Runs while the drawing chart is still handling the release. Without a linked chart the study
    // is ignored.
    void OnChartLineStudyFinished(const CCOL& study) override
    {
        if (linked != nullptr)
            linked->AddLinkedLineStudy(study);
    }
    CPriceChartCtrl* linked = nullptr;
};

TEST_F(ChartMouseTest, ATrendLineShowsInALinkedChart)
{
    CPriceChartCtrl second;
    // The second chart is a sibling in the same frame, with a child id of its own. It needs a
    // panel with a series before it can take a study.
    ASSERT_TRUE(second.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &frame, 101));
    ASSERT_EQ(second.AddPanel(), 0);
    second.AddSeriesToPanel(L"SYM.close", kSeriesLine, 0, false, 0);
    CLinkingOwner linking;
    linking.linked = &second;
    chart.m_pOwnerView = &linking;
    chart.BeginTrendLine(L"tl");
    Send(WM_LBUTTONDOWN, 100, 60, MK_LBUTTON);
    Send(WM_MOUSEMOVE, 200, 80, MK_LBUTTON);
    Send(WM_LBUTTONUP, 200, 80);
    ASSERT_EQ(chart.m_Panels[0]->lineStudies.size(), 1u);
    ASSERT_EQ(second.m_Panels[0]->lineStudies.size(), 1u);
    EXPECT_EQ(second.m_Panels[0]->lineStudies[0]->name, CString(L"tl"));
    // The copy must belong to the chart that shows it, because studies send their notifications
    // through their owner.
    EXPECT_EQ(second.m_Panels[0]->lineStudies[0]->owner, &second);
    EXPECT_EQ(chart.m_MouseMode, 1);
    // The window goes while the chart object is still whole, before it and its owner leave the
    // scope.
    second.DestroyWindow();
}

TEST_F(ChartMouseTest, TheTextCaretShowsOnTheWindowAndGoes)
{
    // Reads the window itself rather than the chart's memory image, at a point one pixel right of
    // and five below the corner where the caret is placed.
    auto pixel = [&] {
        CClientDC dc(&chart);
        return dc.GetPixel(101, 105);
    };
    const COLORREF before = pixel();
    chart.ShowTextCaret(100, 100);
    EXPECT_EQ(pixel(), before); // not before its timer
    ::SendMessage(chart.m_hWnd, WM_TIMER, 1, 0);
    // The caret inverts what lies under it: a white pixel of 255, 255, 255 turns black. Inverting
    // a second time restores it, which is why hiding needs no repaint to bring back the old
    // colour.
    EXPECT_EQ(pixel(), RGB(255 - GetRValue(before), 255 - GetGValue(before), 255 - GetBValue(before)));
    chart.HideTextCaret();
    EXPECT_EQ(pixel(), before);
    ::DestroyCaret();
}

TEST_F(ChartMouseTest, DraggingAPanelEdgeResizesIt)
{
    const int edge = static_cast<int>(chart.m_Panels[0]->bottom);
    Send(WM_MOUSEMOVE, 200, edge - 1);
    ASSERT_EQ(chart.m_Cursor, 4208);
    Send(WM_LBUTTONDOWN, 200, edge - 1, MK_LBUTTON);
    EXPECT_TRUE(chart.m_ResizingPanel);
    Send(WM_MOUSEMOVE, 200, edge - 40, MK_LBUTTON);
    Send(WM_LBUTTONUP, 200, edge - 40);
    // The edge goes to the pointer's row and does not keep the one pixel between the press and the
    // edge. Both neighbours must take the same value, or a gap or an overlap would appear.
    EXPECT_EQ(chart.m_Panels[0]->bottom, edge - 40);
    EXPECT_EQ(chart.m_Panels[1]->top, edge - 40);
}

TEST_F(ChartMouseTest, TheLastTwoPanelsResize)
{
    // One statement a step: the order in which a call's arguments are
    // made is the compiler's.
    while (chart.GetUsedPanelCount() < 25) {
        // Read before AddPanel, which changes the count. Each new panel also gets a series, so
        // that it counts as used and the loop comes to an end.
        const int last = chart.GetUsedPanelCount() - 1;
        const int added = chart.AddPanel();
        chart.AddSeriesToPanel(L"p" + std::to_wstring(added), kSeriesLine, last, false, 0);
    }
    // Gives every panel a known height of 12 pixels, with the last one reaching down to the end of
    // the panel area.
    for (int i = 0; i < 25; ++i) {
        chart.m_Panels[i]->top = i * 12;
        chart.m_Panels[i]->bottom = i == 24 ? chart.m_PanelsHeight : (i + 1) * 12;
    }
    // Sets the resize state by hand, so no press has to hit a 12 pixel panel. Panel 23 is the last
    // one with a neighbour below; an index limit set one too low would skip this pair.
    chart.m_ResizePanel = 23;
    chart.m_ResizingPanel = true;
    // 23 * 12 + 30 = 306, which is 30 pixels below the top of panel 23. The release alone has to
    // apply it, as no move is sent.
    const int target = 23 * 12 + 30;
    Send(WM_LBUTTONUP, 100, target);
    EXPECT_EQ(chart.m_Panels[23]->bottom, target);
    EXPECT_EQ(chart.m_Panels[24]->top, target);
}

TEST_F(ChartMouseTest, SeriesDroppedBelowThePanelsShareOneNewPanel)
{
    for (const wchar_t* s : {L"SYM.open", L"SYM.high", L"SYM.low", L"SYM.close"})
        chart.m_DragSeriesNames.push_back(s);
    // Calls the handler directly with the names filled in by hand, so only the drop is tested and
    // not the grab.
    chart.OnLButtonUp(static_cast<UINT>(-1), CPoint(100, chart.m_PanelsHeight + 5));
    const int p = chart.PanelOfSeries(L"SYM.close");
    // There were two panels; the drop adds one and the emptied price panel disappears, so two
    // remain. The first series makes the new panel and the other three must join it rather than
    // make their own.
    EXPECT_EQ(chart.GetUsedPanelCount(), 2); // the emptied price panel went
    EXPECT_NE(chart.PanelOfSeries(L"SYM.volume"), p);
    for (const wchar_t* s : {L"SYM.open", L"SYM.high", L"SYM.low"})
        EXPECT_EQ(chart.PanelOfSeries(s), p) << CStringA(s).GetString();
    EXPECT_EQ(chart.FindSeriesByName(L"SYM.close")->GetCount(), 60);
    EXPECT_GE(input.dragEnds, 1);
}

// A selected candle series: the hand shows over its closes, a press
// anywhere on a bar from its high to its low grabs the four series, and
// after the drop the hand shows again.
TEST_F(ChartMouseTest, ASelectedCandleSeriesIsGrabbedOnItsBarsAndShowsTheHandAfterADrop)
{
    CSeries* close = chart.FindSeriesByName(L"SYM.close");
    const CSeries* high = chart.FindSeriesByName(L"SYM.high");
    CChartPanel* price = chart.m_Panels[0];
    // The visible bar whose high stands farthest above its close.
    const auto rowOf = [&](const CSeries* s, int i) { return static_cast<int>(close->ValueToY(s->GetValueAt(i))); };
    int k = 0;
    for (int j = 1; j < chart.GetVisibleRecordCount(); ++j) {
        const int i = chart.m_FirstVisible + j, best = chart.m_FirstVisible + k;
        if (rowOf(close, i) - rowOf(high, i) > rowOf(close, best) - rowOf(high, best))
            k = j;
    }
    const int index = chart.m_FirstVisible + k;
    // RecordToX counts visible records from 1 and XToRecord from 0, hence k + 1 here and plain k
    // in the check below.
    const int x = static_cast<int>(price->RecordToX(k + 1));
    ASSERT_EQ(static_cast<int>(price->XToRecord(x)), k);
    const int yClose = rowOf(close, index), yHigh = rowOf(high, index);
    const int yOnBar = yHigh + 2;
    // Without this distance a press could grab the series merely for being near the close line,
    // and the test would say nothing about the rest of the bar.
    ASSERT_GT(yClose - yOnBar, 10) << "the point on the bar lies away from the close";
    // A click on the bar selects the series.
    Send(WM_LBUTTONDOWN, x, yClose, MK_LBUTTON);
    Send(WM_LBUTTONUP, x, yClose);
    ASSERT_TRUE(close->selected);
    chart.m_DragSeriesNames.clear();
    // The second round shows that the drop of the first has left no state behind that hides the
    // hand or blocks the next grab.
    for (int round = 0; round < 2; ++round) {
        // Cleared so that the hand found below must come from this round's move and not from an
        // earlier one.
        chart.m_Cursor = 0;
        Send(WM_MOUSEMOVE, x, yClose);
        EXPECT_EQ(chart.m_Cursor, 4209) << "round " << round;
        EXPECT_EQ(chart.m_SeriesMouseState, 2) << "round " << round;
        // 30 pixels above the grab point is off the line, so the state falls back from 2 to 1
        // before the press comes.
        Send(WM_MOUSEMOVE, x, yOnBar - 30);
        EXPECT_EQ(chart.m_SeriesMouseState, 1) << "off the line, round " << round;
        Send(WM_LBUTTONDOWN, x, yOnBar, MK_LBUTTON);
        EXPECT_EQ(chart.m_DragSeriesNames,
            (std::vector<CString>{L"SYM.open", L"SYM.high", L"SYM.low", L"SYM.close"}))
            << "round " << round;
        Send(WM_LBUTTONUP, x, yOnBar);
        // Dropped on the panel it came from, the set stays where it is. The names are used up,
        // while the selection survives for the next round.
        EXPECT_EQ(chart.PanelOfSeries(L"SYM.close"), 0);
        EXPECT_TRUE(chart.m_DragSeriesNames.empty());
        ASSERT_TRUE(close->selected);
    }
    // Above the bar's band the press grabs nothing.
    Send(WM_LBUTTONDOWN, x, yHigh - 12, MK_LBUTTON);
    EXPECT_TRUE(chart.m_DragSeriesNames.empty());
    Send(WM_LBUTTONUP, x, yHigh - 12);
}

TEST_F(ChartMouseTest, ASeriesNamedNullSurvivesAMove)
{
    ASSERT_EQ(chart.AddPanel(), 1); // the volume moves down again
    // The name is the literal text NULL, which must be treated as an ordinary name and not as a
    // sign that there is no series.
    chart.AddSeriesToPanel(L"NULL", kSeriesLine, 1, false, 0);
    chart.AddSeriesToPanel(L"other", kSeriesLine, 1, false, 0);
    for (int i = 0; i < 60; ++i) {
        // Takes the dates from the close series, so both new series line up with the existing 60
        // records.
        chart.AppendValue(L"NULL", chart.GetJDate(L"SYM.close", i, true), i);
        chart.AppendValue(L"other", chart.GetJDate(L"SYM.close", i, true), i);
    }
    // Moves the neighbour first: NULL stays behind on the panel and must keep its data. Only then
    // is it moved itself.
    chart.MoveSeriesToPanel(L"other", 0);
    EXPECT_EQ(chart.PanelOfSeries(L"other"), 0);
    ASSERT_NE(chart.FindSeriesByName(L"NULL"), nullptr);
    EXPECT_EQ(chart.FindSeriesByName(L"NULL")->GetCount(), 60);
    chart.MoveSeriesToPanel(L"NULL", 0);
    EXPECT_EQ(chart.PanelOfSeries(L"NULL"), 0);
    EXPECT_EQ(chart.FindSeriesByName(L"NULL")->GetCount(), 60);
}

TEST_F(ChartMouseTest, AFullChartMovesNothingBelowThePanels)
{
    // Fills all 25 panels, so that a drop below them finds no room for a new one.
    while (chart.GetUsedPanelCount() < 25) {
        const int added = chart.AddPanel();
        chart.AddSeriesToPanel(L"p" + std::to_wstring(added), kSeriesLine, chart.GetUsedPanelCount() - 1, false, 0);
    }
    for (int i = 0; i < 25; ++i) { CString names; for (auto* s : chart.m_Panels[i]->seriesList) names += s->name + L" "; printf("%d: %ls\n", i, names.GetString()); }
    const int before = chart.PanelOfSeries(L"SYM.close");
    chart.m_DragSeriesNames = {L"SYM.open", L"SYM.close"};
    chart.OnLButtonUp(static_cast<UINT>(-1), CPoint(100, chart.m_PanelsHeight + 5));
    // The series must not be taken off its old panel before a new one is certain, or it would be
    // lost along with its 60 values.
    EXPECT_EQ(chart.PanelOfSeries(L"SYM.close"), before);
    EXPECT_EQ(chart.FindSeriesByName(L"SYM.close")->GetCount(), 60);
}

TEST_F(ChartMouseTest, RightClicksReportWhatWasHit)
{
    const CPoint strip = chart.m_Panels[0]->scaleRect.CenterPoint();
    // The place hit decides the code: 1002 for a value scale, 1000 for a series title, 604 for a
    // line study. The chart's own menu comes only when nothing was reported.
    Send(WM_RBUTTONUP, strip.x, strip.y);
    ASSERT_EQ(input.rightClicks.size(), 1u);
    EXPECT_EQ(input.rightClicks[0].first, 1002);
    EXPECT_EQ(input.contextMenus, 0);

    const CRect title = chart.FindSeriesByName(L"SYM.close")->titleRect;
    ASSERT_FALSE(title.IsRectEmpty());
    Send(WM_RBUTTONUP, title.CenterPoint().x, title.CenterPoint().y);
    ASSERT_EQ(input.rightClicks.size(), 2u);
    EXPECT_EQ(input.rightClicks[1], std::make_pair(1000, CString(L"SYM.close")));

    auto mine = std::make_shared<CCOL>();
    mine->name = L"mine";
    mine->symbolTag = L"";
    // The hit areas are set by hand, and nothing is painted before the clicks that could compute
    // them anew.
    mine->hitRect = CRect(100, 150, 140, 190);
    auto theirs = std::make_shared<CCOL>();
    // The tag names a symbol this chart does not show, so the study is passed over even though the
    // click lies inside its rectangle. The empty tag of the other study does not exclude it.
    theirs->name = L"theirs";
    theirs->symbolTag = L"OTHER";
    theirs->hitRect = CRect(200, 150, 240, 190);
    chart.m_Panels[0]->lineStudies = {mine, theirs};
    Send(WM_RBUTTONUP, 120, 170);
    EXPECT_EQ(input.rightClicks.back(), std::make_pair(604, CString(L"mine")));
    const size_t n = input.rightClicks.size();
    Send(WM_RBUTTONUP, 220, 170); // another symbol's study: the context menu
    EXPECT_EQ(input.rightClicks.size(), n);
    EXPECT_EQ(input.contextMenus, 1);
}

namespace {
// A study that reports its own right click while selected, as the line
// studies do.
class CSelfReportingStudy : public CCOL {
public:
    // Ignores the point: a selected study reports wherever the button was released. That is how
    // one click can be reported from two sides.
    void OnRButtonUp(CPoint) override
    {
        if (selected && owner != nullptr)
            owner->NotifyRightClick(604, name);
    }
};
} // namespace

TEST_F(ChartMouseTest, ASelectedStudyHitByTheClickIsReportedOnce)
{
    auto study = std::make_shared<CSelfReportingStudy>();
    study->name = L"sel";
    study->owner = &chart;
    study->selected = true;
    study->hitRect = CRect(100, 150, 140, 190);
    chart.m_Panels[0]->lineStudies = {study};
    Send(WM_RBUTTONUP, 120, 170); // the control's walk and the study's own release
    // Both the walk, through hitRect, and the study itself report this click; the flag set by the
    // first lets the second drop out.
    ASSERT_EQ(input.rightClicks.size(), 1u);
    EXPECT_EQ(input.rightClicks[0], std::make_pair(604, CString(L"sel")));
    EXPECT_TRUE(chart.m_RightClickReported);
    // No press comes in between, so the flag left by the first release must not silence this one.
    // The total goes from 1 to 2, not to 3.
    Send(WM_RBUTTONUP, 300, 170); // off the study: the selected study still reports, once
    EXPECT_EQ(input.rightClicks.size(), 2u);
}

namespace {
// An object that reports every right click on itself, selected or not, as
// the markers do; the control's own walk does not look for it.
class CMarkerLikeStudy : public CCOL {
public:
    // Tests the point against its own area and leaves hitRect alone, so the report comes from the
    // object and not from the control's walk.
    void OnRButtonUp(CPoint point) override
    {
        if (area.PtInRect(point) && owner != nullptr)
            owner->NotifyRightClick(505, name);
    }
    CRect area;
};
} // namespace

TEST_F(ChartMouseTest, AnObjectsOwnRightClickReportLeavesOutTheChartMenu)
{
    auto marker = std::make_shared<CMarkerLikeStudy>();
    marker->name = L"Buy 1";
    marker->owner = &chart;
    marker->area = CRect(100, 150, 140, 190);
    chart.m_Panels[0]->lineStudies = {marker};
    Send(WM_RBUTTONDOWN, 120, 170);
    Send(WM_RBUTTONUP, 120, 170);
    ASSERT_EQ(input.rightClicks.size(), 1u);
    EXPECT_EQ(input.rightClicks[0], std::make_pair(505, CString(L"Buy 1")));
    // The object reports during the release, and the chart has to look at the flag after that,
    // before it opens its own menu.
    EXPECT_EQ(input.contextMenus, 0) << "one menu for one click";
    EXPECT_TRUE(chart.m_RightClickReported);
    // Beside it: the chart's menu, and no object reported.
    Send(WM_RBUTTONDOWN, 300, 170);
    EXPECT_FALSE(chart.m_RightClickReported);
    Send(WM_RBUTTONUP, 300, 170);
    EXPECT_EQ(input.contextMenus, 1);
    EXPECT_FALSE(chart.m_RightClickReported);
    // Every press clears the flag, a drawing tool pending too.
    chart.m_RightClickReported = true;
    // Sets the tool mode directly, so the press goes through the handling for a pending tool. The
    // mode is put back to 1 at the end.
    chart.m_MouseMode = 4;
    Send(WM_RBUTTONDOWN, 300, 170);
    EXPECT_FALSE(chart.m_RightClickReported);
    chart.m_MouseMode = 1;
}

TEST_F(ChartMouseTest, ButtonsNotifyTheOwnerAndCloseButtonsReport)
{
    Send(WM_LBUTTONDOWN, 200, 100, MK_LBUTTON);
    Send(WM_LBUTTONUP, 200, 100);
    EXPECT_EQ(input.buttonDowns, 1);
    EXPECT_EQ(input.buttonUps, 1);
    const CRect close = chart.m_Panels[1]->closeRect;
    ASSERT_FALSE(close.IsRectEmpty());
    // The release alone triggers the report. The panel's index travels as text, here "1", in the
    // place of a name.
    Send(WM_LBUTTONUP, close.CenterPoint().x, close.CenterPoint().y);
    ASSERT_EQ(input.objectEvents.size(), 1u);
    EXPECT_EQ(input.objectEvents[0], std::make_pair(1001, CString(L"1")));
}

// A click on a close button ends the press like any other: the chart
// window then empties the panel, and the data that follows still shows.
TEST_F(ChartMouseTest, AClickOnACloseButtonLeavesTheChartFollowingItsData)
{
    // Plays the chart window: it removes the panel's series and updates the chart from inside the
    // notification, while the chart is still busy with the release.
    struct CClosingOwner : CInputOwner {
        CPriceChartCtrl* chart = nullptr;
        void OnChartObjectEvent(int typeCode, const CString& name, int flag) override
        {
            CInputOwner::OnChartObjectEvent(typeCode, name, flag);
            const int panel = std::wcstol(name.GetString(), nullptr, 10);
            // The names are copied first, because each removal changes the list being walked.
            std::vector<CString> names;
            for (const CSeries* s : chart->m_Panels[panel]->seriesList)
                names.push_back(s->name);
            for (const CString& n : names)
                chart->RemoveSeries(n);
            chart->Update();
        }
    } closing;
    closing.chart = &chart;
    chart.m_pOwnerView = &closing;
    const CRect close = chart.m_Panels[1]->closeRect;
    ASSERT_FALSE(close.IsRectEmpty());
    Send(WM_MOUSEMOVE, close.CenterPoint().x, close.CenterPoint().y);
    Send(WM_LBUTTONDOWN, close.CenterPoint().x, close.CenterPoint().y, MK_LBUTTON);
    Send(WM_LBUTTONUP, close.CenterPoint().x, close.CenterPoint().y);
    ASSERT_EQ(closing.objectEvents.size(), 1u);
    // Every press told to the owner needs its release told as well, even when the panel under the
    // mouse has gone in the meantime.
    EXPECT_EQ(closing.buttonUps, closing.buttonDowns);
    ASSERT_EQ(chart.GetUsedPanelCount(), 1);
    // New bars far above the others reach the window without any other
    // repaint.
    const qel::gui::CWindowImage before = qel::gui::GrabWindow(chart.m_hWnd, TRUE);
    const double top = chart.m_Panels[0]->maxValue;
    // One day after the last record, so the new values are appended behind the existing dates.
    const double jd = chart.GetJDate(L"SYM.close", chart.RecordCount(), false) + 1;
    // All four series get the same dates and a value 10 above the present top. The scale has to
    // grow, which moves the older bars and changes many pixels.
    for (int i = 0; i < 3; ++i)
        for (const wchar_t* s : {L"SYM.open", L"SYM.high", L"SYM.low", L"SYM.close"})
            chart.AppendValue(s, jd + i, top + 10);
    chart.Update();
    const qel::gui::CWindowImage after = qel::gui::GrabWindow(chart.m_hWnd, TRUE);
    EXPECT_GT(after.CountDifferences(before), 100);
}

TEST_F(ChartMouseTest, AMoveRedrawsTheCloseButtonItEntersOrLeaves)
{
    const CRect close = chart.m_Panels[1]->closeRect;
    ASSERT_FALSE(close.IsRectEmpty());
    const CPoint inside(close.left + 1, close.top + 1); // the margin round the cross
    // Reads the window without painting first, so a changed pixel shows that the move itself did
    // the drawing.
    const auto windowPixel = [&](CPoint p) {
        CClientDC dc(&chart);
        return dc.GetPixel(p.x, p.y);
    };
    Send(WM_MOUSEMOVE, inside.x, inside.y);
    EXPECT_TRUE(chart.m_Panels[1]->closeHot);
    EXPECT_EQ(windowPixel(inside), RGB(232, 17, 35));
    EXPECT_EQ(chart.GetMemDC()->GetPixel(inside.x, inside.y), RGB(232, 17, 35)); // a later blit agrees
    Send(WM_MOUSEMOVE, 200, 100);
    EXPECT_FALSE(chart.m_Panels[1]->closeHot);
    EXPECT_EQ(windowPixel(inside), chart.m_BackColor);
}

TEST_F(ChartMouseTest, AnIndicatorInADraggedSetMovesAsItself)
{
    ASSERT_EQ(chart.AddIndicator(0, L"avg", 0, false), 1);
    CIndicator* avg = chart.FindIndicator(L"avg");
    avg->paramTexts = {L"SYM.close"};
    // Mixes a plain series with an indicator. The high, low and close stay behind, so the price
    // panel is not emptied and keeps index 0.
    chart.m_DragSeriesNames = {L"SYM.open", L"avg"};
    const int dragEnds = input.dragEnds;
    chart.OnLButtonUp(static_cast<UINT>(-1), CPoint(100, chart.m_PanelsHeight + 5));
    const int p = chart.PanelOfSeries(L"avg");
    EXPECT_NE(p, 0);
    // Comparing pointers shows that the indicator was moved and not built again from its name,
    // which would lose its parameters. Its link to the panel has to follow.
    EXPECT_EQ(chart.FindIndicator(L"avg"), avg); // the same object, parameters and all
    EXPECT_EQ(avg->paramTexts, std::vector<CString>{L"SYM.close"});
    EXPECT_EQ(avg->panel, chart.m_Panels[p]);
    // The owner hears of one finished drag for each of the two names.
    EXPECT_EQ(input.dragEnds, dragEnds + 2);
}

TEST_F(ChartMouseTest, TimersRepaintOrRecalculate)
{
    // The pointer goes straight into the panel's list and is not deleted here; the chart takes the
    // indicator out at the recalculation below.
    auto* ind = new CIndicator(L"ind", chart.m_Panels[0], 1);
    chart.m_Panels[0]->seriesList.push_back(ind);
    ind->removePending = true;
    ::SendMessage(chart.m_hWnd, WM_TIMER, 2, 0);
    EXPECT_NE(chart.FindSeriesByName(L"ind"), nullptr); // a repaint leaves the indicators
    ::SendMessage(chart.m_hWnd, WM_TIMER, 3, 0);
    EXPECT_EQ(chart.FindSeriesByName(L"ind"), nullptr); // a recalculation removes the marked one
}

TEST_F(ChartMouseTest, DeleteSelectionRemovesASymbolsSeries)
{
    // The argument is a symbol and not a series name. It matches whatever belongs to that symbol,
    // on the price panel as well as on the volume panel.
    chart.DeleteSelection(L"SYM");
    EXPECT_EQ(chart.FindSeriesByName(L"SYM.close"), nullptr);
    EXPECT_EQ(chart.FindSeriesByName(L"SYM.volume"), nullptr);
}

} // namespace
