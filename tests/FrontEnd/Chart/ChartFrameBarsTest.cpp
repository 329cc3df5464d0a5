// The main frame's bars and the windows around the chart: the toolbar's
// kind box and mode buttons, the status bar's point count, the toolbar's
// docking state, the caption colours, the data window (dialog 177), and
// the series bookkeeping with its panel moves and three-colour studies.
#include "ChartTestSupport.h"

#include "FrontEnd/Chart/ChartApp.h"
#include "FrontEnd/Chart/ChartResource.h"
#include "FrontEnd/Chart/MainFrame.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WindowTesting.h"

namespace {

// Every test here gets a real main frame joined to the fixture's view in both directions: the
// frame knows the view through SetView, and the view reports modes and chart kinds back through
// m_pMainFrame.
class ChartFrameBars : public ChartViewTest {
protected:
    // The base set-up runs first because the view must exist before it can be joined to the frame.
    // A failed ASSERT here skips the test body, yet TearDown still runs, so TearDown has to cope
    // with a half-made frame.
    void SetUp() override
    {
        ChartViewTest::SetUp();
        Frame = new CQELMainFrame;
        ASSERT_TRUE(Frame->LoadFrame(IDR_CHARTFRAME, WS_OVERLAPPEDWINDOW));
        Frame->SetView(View);
        View->m_pMainFrame = Frame;
    }
    // The view's pointer is cleared before the window goes, so nothing the view does during the
    // destruction can reach a frame that has deleted itself. The base, which owns the view, is
    // taken down last.
    void TearDown() override
    {
        View->m_pMainFrame = nullptr;
        // A frame deletes itself with its window.
        if (Frame != nullptr && Frame->GetSafeHwnd() != nullptr)
            Frame->DestroyWindow();
        ChartViewTest::TearDown();
    }
    // The rows go newest first, but the chart counts from the oldest: 14:30 becomes index 0 and
    // 14:31 index 1. Each row is time, open, high, low, close and volume, so the close at index 1
    // is 10.5.
    void ShowGldx(int granularity, int chartType)
    {
        ShowReply("GLDX", granularity, 1, chartType,
                  {{"202612171431", 10, 11, 9, 10.5, 300}, {"202612171430", 10, 10.5, 9.5, 10, 200}});
        View->m_chartRqst.Sym = "GLDX";
    }
    // Not owned by the fixture, since the object is deleted along with its window. A test that
    // closes the window itself must set this to null, or TearDown would call into a deleted
    // object.
    CQELMainFrame* Frame = nullptr;
};

TEST_F(ChartFrameBars, TheToolbarHoldsTheKindBoxAndTheModeButtons)
{
    CQELChartToolBar& bar = Frame->m_wndToolBar;
    ASSERT_NE(bar.GetSafeHwnd(), nullptr);
    // CommandToIndex answers -1 for a command that has no button on the bar, so an index of 0 or
    // more proves the button is there.
    for (UINT id : {ID_CHART_ZOOM_IN, ID_CHART_ZOOM_OUT, ID_CHART_ZOOM_MODE, ID_CHART_RECT_MODE, ID_CHART_HLINE_MODE,
                    ID_TREND_DRAW, ID_CHART_FIBO_MODE})
        EXPECT_GE(bar.CommandToIndex(id), 0) << id;
    CComboBox& box = bar.m_kindBox;
    ASSERT_NE(box.GetSafeHwnd(), nullptr);
    ASSERT_EQ(box.GetCount(), 3);
    // The position in the box is the kind number that SelectedChartKind and SelectChartKind use: 0
    // for Line, 1 for Bars, 2 for Days. Reordering the items would change what every one of those
    // numbers means.
    const wchar_t* kinds[] = {L"Line", L"Bars", L"Days"};
    for (int i = 0; i < 3; ++i) {
        CString text;
        box.GetLBText(i, text);
        EXPECT_EQ(text, kinds[i]);
    }
    // The box sits on its placeholder.
    CRect place, boxRect;
    // GetItemRect answers in the bar's client coordinates and GetWindowRect in screen coordinates,
    // so the box is converted before the two are compared. Only the left and right edges are held
    // to the placeholder; the height is not checked.
    bar.GetItemRect(bar.CommandToIndex(ID_CHART_KIND_BOX), &place);
    box.GetWindowRect(&boxRect);
    bar.ScreenToClient(&boxRect);
    EXPECT_GE(boxRect.left, place.left);
    EXPECT_LE(boxRect.right, place.right);
}

TEST_F(ChartFrameBars, WithoutTheLanguageModuleTheFrameOpensWithoutItsBarsContent)
{
    // A null resource handle makes the frame load while its resources cannot be found. The handle
    // is put back straight after LoadFrame and before the first ASSERT, so a failure cannot leave
    // the following tests without resources.
    const HINSTANCE module = AfxGetResourceHandle();
    AfxSetResourceHandle(nullptr);
    // A second frame is needed because the fixture's own was already loaded with the resources
    // present.
    auto* frame = new CQELMainFrame;
    const BOOL made = frame->LoadFrame(IDR_CHARTFRAME, WS_OVERLAPPEDWINDOW);
    AfxSetResourceHandle(module);
    ASSERT_TRUE(made);
    EXPECT_EQ(frame->m_wndToolBar.m_kindBox.GetSafeHwnd(), nullptr);
    EXPECT_EQ(frame->SelectedChartKind(), -1);
    // With neither a box nor buttons, these calls must simply do nothing: the kind stays unknown
    // (-1), a press is not remembered, and the point count has no visible place to go.
    frame->SelectChartKind(1);
    frame->SetButtonPressed(ID_CHART_ZOOM_MODE, true);
    EXPECT_FALSE(frame->IsButtonPressed(ID_CHART_ZOOM_MODE));
    frame->ShowPointCount(3);
    frame->DestroyWindow();
}

TEST_F(ChartFrameBars, TheModeButtonsArePressedByTheModesAndReleasedWhenTheyEnd)
{
    ShowGldx(3, CQELChartView::ChartIntraday);
    // The message carries the button's command in wParam and the wanted state in lParam, 1 for
    // pressed and 0 for released.
    Frame->SendMessage(WM_USER + 3, ID_CHART_ZOOM_MODE, 1);
    EXPECT_TRUE(Frame->IsButtonPressed(ID_CHART_ZOOM_MODE));
    Frame->SendMessage(WM_USER + 3, ID_CHART_ZOOM_MODE, 0);
    EXPECT_FALSE(Frame->IsButtonPressed(ID_CHART_ZOOM_MODE));

    struct Mode {
        UINT button;
        void (CQELChartView::*start)();
    };
    // The Fibonacci mode presses the rectangle's button and not one of its own, because it starts
    // by drawing the same band. Hence ID_CHART_RECT_MODE stands twice in the table.
    for (const Mode& mode : {Mode{ID_CHART_ZOOM_MODE, &CQELChartView::OnZoomMode},
                             Mode{ID_CHART_RECT_MODE, &CQELChartView::OnRectMode},
                             Mode{ID_CHART_RECT_MODE, &CQELChartView::OnFiboMode},
                             Mode{ID_CHART_HLINE_MODE, &CQELChartView::OnHLineMode},
                             Mode{ID_TREND_DRAW, &CQELChartView::OnTrendDraw}}) {
        (View->*mode.start)();
        EXPECT_TRUE(Frame->IsButtonPressed(mode.button)) << mode.button;
        // A right press on the chart ends any mode.
        View->OnMouseDownTChart(2, 0, 100, 100);
        EXPECT_FALSE(Frame->IsButtonPressed(mode.button)) << mode.button;
    }
    // Records that the right presses may have left are dropped here, so that a later count of
    // menus does not include them.
    qel::gui::TakePopupMenuRecords();

    // The click that completes a mode releases its button too.
    View->OnHLineMode();
    View->PlaceHorizontalLine(View->Chart().PanelRect(0).CenterPoint().y);
    EXPECT_FALSE(Frame->IsButtonPressed(ID_CHART_HLINE_MODE));
    View->OnTrendDraw();
    // The line is put into the chart by hand and the chart's notification is then called directly,
    // which takes the place of drawing it with the mouse.
    View->Chart().AddLine({0, 10, 1, 10.5});
    View->OnToolNewLineTChart();
    EXPECT_FALSE(Frame->IsButtonPressed(ID_TREND_DRAW));
}

TEST_F(ChartFrameBars, TheKindBoxFollowsTheChartAndSwitchesIt)
{
    // The order 0, 2, 1 makes each of the later checks differ from the selection before it, so a
    // box that did not follow the reply would be noticed.
    ShowGldx(1, CQELChartView::ChartTick);
    EXPECT_EQ(Frame->SelectedChartKind(), 0);
    ShowGldx(5, CQELChartView::ChartDaily);
    EXPECT_EQ(Frame->SelectedChartKind(), 2);
    ShowGldx(3, CQELChartView::ChartIntraday);
    EXPECT_EQ(Frame->SelectedChartKind(), 1);

    // Choosing "Days" in the box asks for the day chart.
    Hub.Charts.clear();
    CComboBox& box = Frame->m_wndToolBar.m_kindBox;
    // SetCurSel does not send a selection notice by itself, so the test sends the one a combo box
    // would: its id in the low word, CBN_SELCHANGE in the high word and its window handle in
    // lParam.
    box.SetCurSel(2);
    Frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CHART_KIND_BOX, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(box.GetSafeHwnd()));
    ASSERT_EQ(Hub.Charts.size(), 1u);
    EXPECT_EQ(Hub.Charts.back().Granularity, 5);
    // The menu's command selects the box's item first.
    View->m_bReady = true;
    Frame->SendMessage(WM_COMMAND, ID_CHART_BARS);
    EXPECT_EQ(Frame->SelectedChartKind(), 1);
    // The count goes from one to two: the menu command has to request the chart as well as move
    // the box, and it must do so exactly once even though it changes the selection.
    ASSERT_EQ(Hub.Charts.size(), 2u);
    EXPECT_EQ(Hub.Charts.back().Granularity, 3);
}

TEST_F(ChartFrameBars, ClosingTheWindowReleasesTheChartsQuotesUnlessTheCloseIsCancelled)
{
    ShowGldx(3, CQELChartView::ChartIntraday);
    // A chart kept in a chart file asks before it closes: cancelled, the
    // window stays and keeps its quotes.
    View->m_strSettingsFile = L".\\gold.chr";
    View->m_strSettingsSection = L"Chart-X";
    // The question is a replaceable function, so the test can give the person's answer without a
    // message box that would block it.
    View->AskQuestion = [](const CString&, UINT) { return IDCANCEL; };
    Hub.Quotes.clear();
    Frame->SendMessage(WM_CLOSE);
    ASSERT_NE(Frame->GetSafeHwnd(), nullptr);
    // The stop must be sent only after the question has been answered; sent before it, a cancelled
    // close would leave an open chart without live quotes.
    EXPECT_TRUE(Hub.Quotes.empty());
    // Closed: the hub is told to stop the symbol's quotes.
    View->AskQuestion = [](const CString&, UINT) { return IDNO; };
    Frame->SendMessage(WM_CLOSE);
    Frame = nullptr; // gone with its window
    ASSERT_EQ(Hub.Quotes.size(), 1u);
    EXPECT_EQ(Hub.Quotes[0].symbol, L"GLDX");
    // A flag of 0 is the request to stop. It is sent once for the chart's symbol.
    EXPECT_EQ(Hub.Quotes[0].flag, 0);
}

TEST_F(ChartFrameBars, TheKindBoxShowsWhatWasAskedForNotHowItIsDrawn)
{
    View->m_strSettingsFile = L"kind.chr";
    View->m_strSettingsSection = L"Chart-X";
    // The item follows from the granularity alone: 1 gives item 0, 3 gives item 1 and 6 gives item
    // 2. In the first case BarLine is 1, so the bars are drawn as a line, yet the box must still
    // say Bars and not Line.
    const struct {
        const char* what;
        const wchar_t *chartType, *granularity, *interval, *barLine;
        int item;
    } cases[] = {
        {"minute bars drawn as a line", L"11", L"3", L"5", L"1", 1},
        {"five ticks a point", L"6", L"1", L"5", L"0", 0},
        {"weeks", L"12", L"6", L"1", L"0", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty file, so that no key of the case before can take part in
        // the result.
        std::filesystem::remove("kind.chr");
        for (const auto& [key, value] : {std::pair{L"ChartRqstSym", L"GLDX"}, std::pair{L"ChartType", c.chartType},
                                         std::pair{L"ChartRqstGranularity", c.granularity},
                                         std::pair{L"ChartRqstInterval", c.interval},
                                         std::pair{L"BarLine", c.barLine}})
            WritePrivateProfileString(L"Chart-X", key, value, L"kind.chr");
        Hub.Charts.clear();
        // The box is first set to an item other than the expected one: 2 when 0 is expected,
        // otherwise 0. Without that, a box that never moved could pass.
        Frame->SelectChartKind(c.item == 0 ? 2 : 0);
        View->LoadChartFile(false);
        ASSERT_EQ(Hub.Charts.size(), 1u);
        // The reply repeats the symbol, granularity and interval of the request just recorded, so
        // that it answers what the view asked for; only the bar itself is invented.
        CChartRplyMsg reply;
        reply.Sym = Hub.Charts[0].Sym;
        reply.Granularity = Hub.Charts[0].Granularity;
        reply.Interval = Hub.Charts[0].Interval;
        reply.QuoteEntitlement0 = 127;
        reply.AddChartItem(ItemOf({"202612171430", 10, 11, 9, 10.5}));
        View->UpdateChartWithReplySnap(reply);
        EXPECT_EQ(Frame->SelectedChartKind(), c.item);
    }
}

TEST_F(ChartFrameBars, InAdministratorModeTheStatusBarCountsThePoints)
{
    ShowGldx(3, CQELChartView::ChartIntraday);
    CStatusBar& status = Frame->m_wndStatusBar;
    ASSERT_NE(status.GetSafeHwnd(), nullptr);
    // The count is shown only in administrator mode and is refreshed by the repaint. With the mode
    // off the pane stays empty; with it on, the two bars of ShowGldx give "2".
    Frame->m_bAdmin = false;
    View->DoChartRepaint();
    EXPECT_EQ(status.GetPaneText(1), L"");
    Frame->m_bAdmin = true;
    View->DoChartRepaint();
    EXPECT_EQ(status.GetPaneText(1), L"2");
    UINT id = 0, style = 0;
    int width = 0;
    status.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(width, 50);

    // ShowStatus of the section shows the bar, its absence hides it.
    Frame->ShowWindow(SW_SHOW);
    WritePrivateProfileString(L"Chart-X", L"ShowStatus", L"1", L".\\bars.chr");
    View->m_strSettingsFile = L".\\bars.chr";
    View->m_strSettingsSection = L"Chart-X";
    View->LoadViewSettings();
    EXPECT_TRUE(status.IsWindowVisible());
    // Writing a null value deletes the key, which is how its absence is tested after it was
    // present.
    WritePrivateProfileString(L"Chart-X", L"ShowStatus", nullptr, L".\\bars.chr");
    View->LoadViewSettings();
    EXPECT_FALSE(status.IsWindowVisible());
}

TEST_F(ChartFrameBars, TheToolbarsSideIsKeptWithTheChartAndAMoveMarksItModified)
{
    struct Case {
        const wchar_t* stored;
        int side;
        DWORD align;
    };
    // The stored numbers are 0 for top, 1 for left, 2 for right and 3 for bottom. A missing key, a
    // number out of range such as 7 and a text such as "x" all end at 0, the top.
    for (const Case& c : {Case{nullptr, 0, CBRS_ALIGN_TOP}, Case{L"3", 3, CBRS_ALIGN_BOTTOM},
                          Case{L"1", 1, CBRS_ALIGN_LEFT}, Case{L"2", 2, CBRS_ALIGN_RIGHT},
                          Case{L"7", 0, CBRS_ALIGN_TOP}, Case{L"x", 0, CBRS_ALIGN_TOP}}) {
        WritePrivateProfileString(L"Chart-X-Bar0", L"Docking", c.stored, L".\\dock.chr");
        Frame->LoadDockState(L"Chart-X", L".\\dock.chr");
        EXPECT_EQ(Frame->ToolbarDockSide(), c.side) << (c.stored ? CStringA(c.stored).GetString() : "none");
        EXPECT_NE(Frame->m_wndToolBar.GetBarStyle() & c.align, 0u);
        // Loading a side also makes it the one later compared against. So right after a load
        // nothing differs and the chart must not be marked, not even when the stored value was
        // unusable and the top was taken.
        View->m_bModified = false;
        View->CheckToolbarDockChanged();
        EXPECT_FALSE(View->m_bModified);
    }
    // Docked elsewhere than read: the chart needs saving; the save keeps it.
    Frame->m_wndToolBar.SetBarStyle((Frame->m_wndToolBar.GetBarStyle() & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_BOTTOM);
    View->CheckToolbarDockChanged();
    EXPECT_TRUE(View->m_bModified);
    ASSERT_TRUE(View->SaveSettings(L"Chart-X", L".\\saved.chr"));
    // The default of -1 tells a missing key apart from a stored 0, which would mean the top.
    EXPECT_EQ(GetPrivateProfileInt(L"Chart-X-Bar0", L"Docking", -1, L".\\saved.chr"), 3);
    // The bar is moved back to the top before the load, so the 3 read afterwards can only have
    // come from the saved file.
    Frame->m_wndToolBar.SetBarStyle((Frame->m_wndToolBar.GetBarStyle() & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_TOP);
    Frame->LoadDockState(L"Chart-X", L".\\saved.chr");
    EXPECT_EQ(Frame->ToolbarDockSide(), 3);
}

TEST_F(ChartFrameBars, AMultiModeLabelColoursTheCaption)
{
    Frame->MoveWindow(0, 0, 600, 300);
    Frame->ShowWindow(SW_SHOW);
    // The colours are set directly in the frame's members, so only the painting is tested here and
    // not the way a label leads to them.
    Frame->m_bCaptionColours = true;
    Frame->m_clrActiveCaption = RGB(200, 0, 0);
    Frame->m_clrInactiveCaption = RGB(0, 0, 200);
    Frame->SendMessage(WM_NCACTIVATE, TRUE);
    // Pending messages are handled before the picture is taken, so that the caption has been
    // painted in the new state.
    qel::gui::PumpPending();
    const qel::gui::CWindowImage active = qel::gui::GrabWindow(Frame->GetSafeHwnd(), FALSE);
    // The picture taken with FALSE includes the frame and caption, so the point is counted from
    // the window's outer corner: past the border and half way down the caption. Its x lies two
    // pixels inside the left border, clear of the title text.
    const int y = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    EXPECT_EQ(active.GetPixel(GetSystemMetrics(SM_CXFRAME) + 2, y), RGB(200, 0, 0));
    Frame->SendMessage(WM_NCACTIVATE, FALSE);
    qel::gui::PumpPending();
    const qel::gui::CWindowImage inactive = qel::gui::GrabWindow(Frame->GetSafeHwnd(), FALSE);
    EXPECT_EQ(inactive.GetPixel(GetSystemMetrics(SM_CXFRAME) + 2, y), RGB(0, 0, 200));
}

TEST_F(ChartFrameBars, ALinkedWindowOfTheDefaultNumberOpensAt82)
{
    qel::chart::CQelCmdLineInfo& cmd = ChartCommandLine();
    // The command line is shared by the whole test program, so its two numbers are kept here and
    // put back at the end; otherwise later frames would open as linked or numbered windows.
    const int group = cmd.m_nGroup, app = cmd.m_nAppID;
    struct Case {
        int group, app;
        bool placed;
    };
    // Both conditions are needed: a group other than 0 and the default window number 0. The second
    // case lacks the group and the third has a number of its own, so neither may open at 82, 82.
    for (const Case& c : {Case{3, 0, true}, Case{0, 0, false}, Case{3, 2, false}}) {
        cmd.m_nGroup = c.group;
        cmd.m_nAppID = c.app;
        auto* frame = new CQELMainFrame;
        ASSERT_TRUE(frame->LoadFrame(IDR_CHARTFRAME, WS_OVERLAPPEDWINDOW));
        CRect r;
        frame->GetWindowRect(&r);
        EXPECT_EQ(r.left == 82 && r.top == 82, c.placed) << c.group << " " << c.app;
        frame->DestroyWindow();
    }
    cmd.m_nGroup = group;
    cmd.m_nAppID = app;
}

// A numbered window opens where its section's WindowPos says; a value it
// cannot take leaves the window's own size and place.
TEST_F(ChartFrameBars, ANumberedWindowOpensAtItsSavedPlaceAndAnUnusableOneIsIgnored)
{
    qel::chart::CQelCmdLineInfo& cmd = ChartCommandLine();
    const int app = cmd.m_nAppID;
    // The window number chooses the section: number 4 reads its place from "Chart-4".
    cmd.m_nAppID = 4;
    struct Case {
        const wchar_t* value;
        CRect expected; // empty: the default size of 900 by 560
    };
    // The four numbers are left, top, right and bottom, so the first value gives a window of 700
    // by 450. A negative left edge is accepted. Refused are three numbers, a rectangle of only 5
    // by 5, letters, a number too large for a 32-bit integer and an empty text.
    for (const Case& c : {Case{L"30 40 730 490", CRect(30, 40, 730, 490)}, Case{L"-20 15 880 615", CRect(-20, 15, 880, 615)},
                          Case{L"30 40 730", CRect()}, Case{L"30 40 35 45", CRect()}, Case{L"a b c d", CRect()},
                          Case{L"30 40 730 99999999999", CRect()}, Case{L"", CRect()}}) {
        WritePrivateProfileString(L"Chart-4", L"WindowPos", c.value, L".\\$QelLast.ini");
        auto* frame = new CQELMainFrame;
        ASSERT_TRUE(frame->LoadFrame(IDR_CHARTFRAME, WS_OVERLAPPEDWINDOW));
        CRect r;
        frame->GetWindowRect(&r);
        // Only the size is checked for a refused value, because the place is then left to the
        // system and can differ from one window to the next.
        if (c.expected.IsRectEmpty()) {
            EXPECT_EQ(r.Width(), 900) << CStringA(c.value).GetString();
            EXPECT_EQ(r.Height(), 560) << CStringA(c.value).GetString();
        } else {
            EXPECT_EQ(r, c.expected) << CStringA(c.value).GetString();
        }
        frame->DestroyWindow();
    }
    // A null key deletes the whole section, so no saved place is left for another window numbered
    // 4.
    WritePrivateProfileString(L"Chart-4", nullptr, nullptr, L".\\$QelLast.ini");
    cmd.m_nAppID = app;
}

TEST_F(ChartFrameBars, TheValuesFileGivesEchoAndAdministratorModeAndTheRectangleIsWritten)
{
    // The fixture's frame was loaded before the two values are written, so it shows the defaults;
    // the second frame, loaded after them, has to pick them up.
    EXPECT_FALSE(Frame->m_bEcho);
    EXPECT_FALSE(Frame->IsAdminMode());
    WritePrivateProfileString(L"SpecialValues", L"Echo", L"1", L".\\$QelValues.ini");
    WritePrivateProfileString(L"SpecialValues", L"Admin", L"1", L".\\$QelValues.ini");
    auto* frame = new CQELMainFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_CHARTFRAME, WS_OVERLAPPEDWINDOW));
    EXPECT_TRUE(frame->m_bEcho);
    EXPECT_TRUE(frame->IsAdminMode());
    frame->MoveWindow(10, 20, 500, 300);
    ASSERT_TRUE(frame->WriteWindowPos(L"Chart-0", L".\\$QelLast.ini"));
    // What is written are the edges and not the size: 10 + 500 gives the right edge 510 and 20 +
    // 300 the bottom edge 320. This is the same form the frame reads back when it opens.
    EXPECT_EQ(GetPrivateProfileString(L"Chart-0", L"WindowPos", L"", L".\\$QelLast.ini"), L"10 20 510 320");
    frame->DestroyWindow();
}

TEST_F(ChartFrameBars, ManagersDelayedDataNoticeMarksTheTitle)
{
    ShowGldx(3, CQELChartView::ChartIntraday);
    // A reference to the flag of the shared command line. It is forced to false so that the notice
    // has something to change, and its former value is put back at the end.
    bool& delayed = ChartCommandLine().m_bDelay;
    const bool before = delayed;
    delayed = false;
    CGeneralMsg general;
    general.Action = 90015;
    CStringA text;
    // The message is encoded in full and wrapped as raw bytes, so the frame has to decode it just
    // as it would one from the hub. The length is passed along, so the copy does not depend on a
    // terminating zero.
    ASSERT_TRUE(general.QelEncode(text));
    ASSERT_TRUE(general.QelFinalEncode(text));
    CBaseMsg frame(MsgTypes::GeneralMsg);
    frame.RawMsg.Assign(text.GetString(), text.GetLength());
    Frame->OnHubMessage(&frame);
    EXPECT_TRUE(delayed);
    // Find must answer 0 and not just any position: the mark stands at the very start of the
    // title.
    EXPECT_EQ(View->WindowTitle().Find(L"DELAYED"), 0) << CStringA(View->WindowTitle()).GetString();
    delayed = before;
}

TEST_F(ChartFrameBars, TheDataWindowIsDialog177ShowingThePressedPoint)
{
    ShowGldx(3, CQELChartView::ChartIntraday);
    CQELTChart& chart = View->Chart();
    View->m_nDataView = 1;
    View->ShowDataWindow();
    CQELDataWindow* window = View->m_pDataWindow;
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetSafeHwnd(), nullptr);
    CString caption;
    window->GetWindowText(caption);
    EXPECT_EQ(caption, L"Chart (GLDX)");
    // The flag stands in for a mouse button held down on the chart, since no press is sent before
    // the values are asked for.
    View->m_bButtonDown = true;
    View->SetWindowDataView("202612171431", 1);
    EXPECT_TRUE(window->IsWindowVisible());
    CString text;
    window->GetDlgItemText(CQELDataWindow::TimeText, text);
    // The time comes from the last four digits of the bar's key, 202612171431. Prices are shown
    // with two decimals and the volume without any.
    EXPECT_EQ(text, L"14:31");
    window->GetDlgItemText(CQELDataWindow::CloseText, text);
    EXPECT_EQ(text, L"10.50");
    window->GetDlgItemText(CQELDataWindow::HighText, text);
    EXPECT_EQ(text, L"11.00");
    window->GetDlgItemText(CQELDataWindow::VolumeText, text);
    EXPECT_EQ(text, L"300");

    // A live quote moves the bar: the next timer tick shows its new close.
    View->m_activeBar.ClosePrice = 10.75;
    chart.SetCandle(0, 1, 10, 11, 9, 10.75);
    View->m_bMainChanged = true;
    View->m_nTimerPeriodMs = 100;
    View->OnUpdateTimer();
    EXPECT_EQ(window->FieldText(CQELDataWindow::CloseText), L"10.75");

    // Kind 1: the release destroys it; kind 0: only hides it.
    View->OnMouseUpTChart(1, 0, 10, 10);
    EXPECT_EQ(View->m_pDataWindow, nullptr);
    View->m_nDataView = 0;
    View->ShowDataWindow();
    window = View->m_pDataWindow;
    View->m_bButtonDown = true;
    View->SetWindowDataView("202612171431", 1);
    View->OnMouseUpTChart(1, 0, 10, 10);
    // The pointer must be the same as before the release: for kind 0 the window lives on and is
    // only shown again at the next press.
    ASSERT_EQ(View->m_pDataWindow, window);
    EXPECT_FALSE(window->IsWindowVisible());

    // Closed by the person: the view stops filling it.
    window->SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_EQ(View->m_pDataWindow, nullptr);
    // The window is gone by now, so this call has nothing to fill and must return without touching
    // it.
    View->SetWindowDataView("202612171431", 1);
}

TEST_F(ChartFrameBars, APressInThePlotOpensTheDataWindowAtThePressUnlessItsKindIsTwo)
{
    ShowGldx(3, CQELChartView::ChartIntraday);
    CQELTChart& chart = View->Chart();
    const int x = chart.XOfIndex(1), y = chart.PanelRect(0).CenterPoint().y;
    // Kind 2 suppresses only the window. The press itself is still recorded, so whatever depends
    // on a press in the plot goes on working.
    View->m_nDataView = 2;
    View->OnMouseDownTChart(1, 0, x, y);
    EXPECT_EQ(View->m_pDataWindow, nullptr);
    EXPECT_TRUE(View->m_bPressInPlot);
    View->OnMouseUpTChart(1, 0, x, y);

    View->m_nDataView = 1;
    View->OnMouseDownTChart(1, 0, x, y);
    ASSERT_NE(View->m_pDataWindow, nullptr);
    ASSERT_NE(View->m_pDataWindow->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(View->m_pDataWindow->IsWindowVisible());
    CPoint press(x, y);
    // The press is in the chart's client coordinates while GetWindowRect answers in screen
    // coordinates, so it is converted before the corners are compared.
    chart.ClientToScreen(&press);
    CRect place;
    View->m_pDataWindow->GetWindowRect(&place);
    EXPECT_EQ(place.TopLeft(), press);
    EXPECT_EQ(View->m_pDataWindow->FieldText(CQELDataWindow::CloseText), L"10.50");
    View->OnMouseUpTChart(1, 0, x, y);
    EXPECT_EQ(View->m_pDataWindow, nullptr);
}

TEST_F(ChartFrameBars, APressInHorizontalLineModePlacesALineThatFollowsThePointer)
{
    ShowGldx(3, CQELChartView::ChartIntraday);
    // Kind 2 keeps the data window out of this test, so the press concerns the line alone.
    View->m_nDataView = 2;
    CQELTChart& chart = View->Chart();
    const int y = chart.PanelRect(0).CenterPoint().y;
    View->OnHLineMode();
    View->OnMouseDownTChart(1, 0, chart.XOfIndex(0), y);
    ASSERT_EQ(chart.HLines.size(), 1u);
    EXPECT_FALSE(View->m_bHLineMode);
    // The value is the index in HLines of the line being dragged, so 0 is the line just placed and
    // -1 means none. The placing press thus also begins a drag, which the release has to end.
    EXPECT_EQ(View->m_nDragToolLine, 0);
    EXPECT_TRUE(View->m_bModified);
    View->OnMouseUpTChart(1, 0, chart.XOfIndex(0), y);
    EXPECT_EQ(View->m_nDragToolLine, -1);
}

TEST_F(ChartFrameBars, APressInsideTheFibonacciBandTakesItsBarsAsTheRange)
{
    // Again newest first, so 14:30 is index 0 and 14:33 is index 3. The outer bars hold the lowest
    // low, 8, and the highest high, 14; a range one bar too wide on either side would show in the
    // prices.
    ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday,
              {{"202612171433", 12, 14, 11, 13}, {"202612171432", 11, 12, 10, 11},
               {"202612171431", 10, 11, 9, 10.5}, {"202612171430", 10, 10.5, 8, 10}});
    CQELTChart& chart = View->Chart();
    const int y = chart.PanelRect(0).CenterPoint().y;
    View->OnFiboMode();
    // The band drawn over the second and third bars.
    View->m_rcZoom = CRect(chart.XOfIndex(1) - 2, chart.PlotRect().top, chart.XOfIndex(2) + 2, chart.PlotRect().bottom);
    View->OnMouseDownTChart(1, 0, chart.XOfIndex(1) + 1, y);
    // The band reaches two pixels past the centres of bars 1 and 2, which takes in exactly these
    // two. Their lows are 9 and 10 and their highs 11 and 12, hence 9 in the first price slot and
    // 12 in the last.
    EXPECT_EQ(View->m_nFiboStart, 1);
    EXPECT_EQ(View->m_nFiboEnd, 2);
    EXPECT_TRUE(View->m_bFibo);
    // The low and high of those two bars.
    EXPECT_DOUBLE_EQ(View->m_dFiboPrices[0], 9);
    EXPECT_DOUBLE_EQ(View->m_dFiboPrices[4], 12);
    EXPECT_FALSE(View->m_bRectMode);
    EXPECT_FALSE(View->m_bFiboMode);
    // A left edge of -1 means that there is no band; the press that uses the band also clears it.
    EXPECT_EQ(View->m_rcZoom.left, -1);

    // Without the Fibonacci mode, the band's bars go to the data view.
    View->OnRectMode();
    View->m_rcZoom = CRect(chart.XOfIndex(1) - 2, chart.PlotRect().top, chart.XOfIndex(2) + 2, chart.PlotRect().bottom);
    View->OnMouseDownTChart(1, 0, chart.XOfIndex(1) + 1, y);
    ASSERT_NE(View->m_dataView, nullptr);
    ASSERT_NE(View->m_dataView->GetSafeHwnd(), nullptr);
    auto* rows = static_cast<CListBox*>(View->m_dataView->GetDlgItem(CQELDlgDataView::RowList));
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->GetCount(), 2);
    CString row;
    rows->GetText(0, row);
    // The first row is the older of the two bars, index 1. The rows above give no volume, so the
    // 100 is the one the test support fills in.
    EXPECT_EQ(row, L"202612171431  O 10.00  H 11.00  L 9.00  C 10.50  V 100");
    EXPECT_FALSE(View->m_bRectMode);

    // A press outside the band only ends the mode.
    View->OnFiboMode();
    // The former range is reset first, so that an end still at 0 shows that the press at bar 3,
    // right of the band, took no new range.
    View->m_nFiboStart = View->m_nFiboEnd = 0;
    View->m_rcZoom = CRect(chart.XOfIndex(1) - 2, chart.PlotRect().top, chart.XOfIndex(2) + 2, chart.PlotRect().bottom);
    View->OnMouseDownTChart(1, 0, chart.XOfIndex(3) + 1, y);
    EXPECT_EQ(View->m_nFiboEnd, 0);
    EXPECT_FALSE(View->m_bRectMode);
}

TEST_F(ChartFrameBars, ALineChartsDataWindowLeavesTheCandleFieldsEmpty)
{
    ShowGldx(1, CQELChartView::ChartTick);
    View->ShowDataWindow();
    View->m_bButtonDown = true;
    // Index 0 is the 14:30 point, whose close is 10. A tick chart has one price a point, so only
    // the close may be filled, even though the reply carried an open and a low.
    View->SetWindowDataView("202612171430", 0);
    ASSERT_NE(View->m_pDataWindow, nullptr);
    EXPECT_EQ(View->m_pDataWindow->FieldText(CQELDataWindow::OpenText), L"");
    EXPECT_EQ(View->m_pDataWindow->FieldText(CQELDataWindow::LowText), L"");
    EXPECT_EQ(View->m_pDataWindow->FieldText(CQELDataWindow::CloseText), L"10.00");
}

TEST_F(ChartFrameBars, TheZoomBandIsADragFrameThatReplacesTheLastOne)
{
    ShowGldx(3, CQELChartView::ChartIntraday);
    CQELTChart& chart = View->Chart();
    chart.Repaint();
    qel::gui::PumpPending();
    // This picture of the chart without a band is what the pixels are compared with afterwards, so
    // it is taken only after the repaint has been carried out.
    const qel::gui::CWindowImage before = qel::gui::GrabWindow(chart.GetSafeHwnd(), TRUE);
    View->m_bZoomMode = true;
    View->m_bButtonDown = true;
    View->m_nMouseDownX = 100;
    const CRect plot = chart.PlotRect();
    // The first move is to the x of the press, which gives a band of no width. The second widens
    // it to 220 and has to undo the first before it draws its own frame.
    View->OnMouseMoveTChart(0, 100, plot.top + 20);
    View->OnMouseMoveTChart(0, 220, plot.top + 20);
    const qel::gui::CWindowImage band = qel::gui::GrabWindow(chart.GetSafeHwnd(), TRUE);
    EXPECT_EQ(View->m_rcZoom, CRect(100, plot.top, 220, plot.bottom));
    const int y = (plot.top + plot.bottom) / 2;
    // The frame's edges are inverted, its inside is as it was, and the
    // first (empty) band left nothing behind.
    EXPECT_NE(band.GetPixel(100, y), before.GetPixel(100, y));
    // The right edge of a CRect is exclusive, so a band from 100 to 220 has its last column at
    // 219. Column 160 lies inside the band and 300 beyond it.
    EXPECT_NE(band.GetPixel(219, y), before.GetPixel(219, y));
    EXPECT_EQ(band.GetPixel(160, y), before.GetPixel(160, y));
    EXPECT_EQ(band.GetPixel(300, y), before.GetPixel(300, y));
    View->CancelMouseModes();
}

TEST_F(ChartFrameBars, ARightPressOnTheSelectedTrendLineOpensItsMenu)
{
    ShowGldx(3, CQELChartView::ChartIntraday);
    CQELTChart& chart = View->Chart();
    // Without a selected line the chart reports no press target, so the later value is due to the
    // selection alone.
    EXPECT_EQ(chart.GetProperty(CPlotChart::PropertyPressTarget), 0);
    chart.AddLine({0, 10, 1, 10.5});
    chart.SelectedLine = 0;
    EXPECT_EQ(chart.GetProperty(CPlotChart::PropertyPressTarget), CPlotChart::PressOnToolLine);
    qel::gui::TakePopupMenuRecords();
    // The menus belong to the view's frame; the test dismisses this one.
    qel::gui::QueuePopupMenuAnswer(0);
    View->SetParent(Frame);
    View->OnMouseDownTChart(2, 0, 100, chart.PanelRect(0).CenterPoint().y);
    // The view goes back to its own parent before the frame is destroyed; a child window is
    // destroyed together with its parent.
    View->SetParent(&Parent);
    const auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    ASSERT_FALSE(menus[0].items.empty());
    EXPECT_EQ(menus[0].items[0].id, 32908u); // the trend-line menu
}

// ------------------------------------------------------ series bookkeeping

TEST_F(ChartFrameBars, PanelMovesSwapTheSeriesLinesAndRangesOfTwoStudyPanels)
{
    ShowGldx(3, CQELChartView::ChartIntraday);
    CQELTChart& chart = View->Chart();
    // A panel of -1 asks for a new one, so the two studies land in panels 2 and 3. The horizontal
    // line belongs to the first study's panel and the fixed range to the second's, which lets the
    // test see each of them move.
    const int rsi = chart.AddStudySeries(L"RSI14", 0, -1);
    const int mac = chart.AddStudySeries(L"MACD", 0, -1);
    chart.HLines.push_back({70, 2, RGB(255, 255, 0)});
    chart.SetAxisRange(3, -1, 1);
    CQELSeries& series = View->m_series;
    // The series were added straight to the chart, so the bookkeeping must read series and panels
    // again before it can move anything.
    series.RefreshSeries(chart);
    series.RefreshPanels(chart);
    ASSERT_EQ(series.Panels().size(), 4u);
    EXPECT_EQ(series.Panels()[2], std::vector<int>{rsi});

    EXPECT_TRUE(series.MovePanelDown(chart, 2));
    EXPECT_EQ(chart.GetSeries(rsi)->panel, 3);
    EXPECT_EQ(chart.GetSeries(mac)->panel, 2);
    EXPECT_EQ(chart.HLines[0].section, 3);
    double low = 0, high = 0;
    // The range went along from panel 3 to 2. Panel 2 had none, so panel 3 must have none now: the
    // lack of a range is swapped too.
    EXPECT_TRUE(chart.GetAxisRange(2, low, high));
    EXPECT_FALSE(chart.GetAxisRange(3, low, high));
    EXPECT_EQ(series.Panels()[3], std::vector<int>{rsi});
    EXPECT_TRUE(series.MovePanelUp(chart, 3));
    EXPECT_EQ(chart.GetSeries(rsi)->panel, 2);

    // The price panel stays; a panel without a neighbour does not move.
    EXPECT_FALSE(series.MovePanelUp(chart, 1));
    EXPECT_FALSE(series.MovePanelDown(chart, 3));
    EXPECT_FALSE(series.MovePanelDown(chart, 0));
    EXPECT_EQ(chart.GetSeries(0)->panel, 0);
}

TEST_F(ChartFrameBars, AThreeColourStudyKeepsItsTwoFurtherColoursThroughTheSection)
{
    ShowGldx(3, CQELChartView::ChartIntraday);
    // Studies are separated by a bar and their fields by colons; the last field holds up to three
    // colours joined by carets. BOL20 is of a kind with three colours, while MA5 uses only the
    // first of its three.
    WritePrivateProfileString(L"Chart-X", L"Studies", L"ID_DATA1:0:0:65280|BOL20:0:0:255^16711680^-1|MA5:0:0:128^1^2|",
                              L".\\three.chr");
    View->m_strSettingsFile = L".\\three.chr";
    View->m_strSettingsSection = L"Chart-X";
    View->LoadStudies();
    CQELTChart& chart = View->Chart();
    const int bands = chart.FindSeriesIndex(L"BOL20"), average = chart.FindSeriesIndex(L"MA5");
    ASSERT_GE(bands, 0);
    ASSERT_GE(average, 0);
    EXPECT_EQ(GetStudyKind(chart, bands), 12);
    EXPECT_EQ(GetStudyKind(chart, average), 0);
    const CQELTChart::Study* study = nullptr;
    for (const CQELTChart::Study& one : chart.Studies())
        if (one.series == bands)
            study = &one;
    ASSERT_NE(study, nullptr);
    // The first colour goes to the series itself and the further ones to the study's entries 1 and
    // 2, so all three are found in two places.
    EXPECT_EQ(chart.GetSeries(bands)->colour, 255u);
    EXPECT_EQ(study->colours[1], 16711680u);
    EXPECT_EQ(study->colours[2], RGB(0, 128, 0)); // -1: its own colour stays
    // The bookkeeping saw the new series.
    ASSERT_EQ(View->m_series.Entries().size(), static_cast<std::size_t>(chart.GetSeriesCount()));
    // Entries are kept in the order of the chart's series, so an index from FindSeriesIndex is
    // valid in both.
    EXPECT_EQ(View->m_series.Entries()[bands].kind, 12);

    // Saved are the series with points.
    chart.AddPoint(bands, 0, 10, CStringA(), 255);
    chart.AddPoint(average, 0, 10, CStringA(), 128);
    ASSERT_TRUE(View->SaveSettings(L"Chart-X", L".\\again.chr"));
    const CString saved = GetPrivateProfileString(L"Chart-X", L"Studies", L"", L".\\again.chr");
    // The -1 is not written back; the study's own colour takes its place, and RGB(0, 128, 0) is
    // 128 * 256 = 32768. MA5 is saved with its single colour, so the unused 1 and 2 are dropped.
    EXPECT_NE(saved.Find(L"BOL20:0:0:255^16711680^32768|"), -1) << CStringA(saved).GetString();
    EXPECT_NE(saved.Find(L"MA5:0:0:128|"), -1) << CStringA(saved).GetString();
}

TEST_F(ChartFrameBars, AnOverlayOnTheLeftHasAScaleOfItsOwn)
{
    ShowGldx(3, CQELChartView::ChartIntraday);
    CQELTChart& chart = View->Chart();
    const int overlay = chart.AddSeries(L"OL", PlotKind::Line, 0);
    chart.AddPoint(overlay, 0, 500, CStringA(), RGB(200, 200, 0));
    chart.AddPoint(overlay, 1, 510, CStringA(), RGB(200, 200, 0));
    chart.GetSeries(overlay)->colour = RGB(200, 200, 0);
    chart.GetSeries(overlay)->penWidth = 3;
    View->m_bOverlay = true;
    View->m_dlgChartProp.m_dTopBottomBuffer = 0.10;
    // Both points of the overlay must lie in the visible range for its lowest and highest values
    // to be 500 and 510.
    chart.SetBottomRange(0, 1);

    // On the left: its own range; the price panel keeps the main series'.
    chart.GetSeries(overlay)->leftAxis = true;
    View->SetLeftAxisMinMax();
    double low = 0, high = 0;
    ASSERT_TRUE(chart.GetAxisRange(CPlotChart::LeftAxis, low, high));
    // The span is 510 - 500 = 10 and the buffer a tenth of it, so the range gets 1 on either side:
    // 499 to 511. The price panel must stay below 12, as the highest main bar is 11.
    EXPECT_DOUBLE_EQ(low, 499);
    EXPECT_DOUBLE_EQ(high, 511);
    ASSERT_TRUE(chart.GetAxisRange(0, low, high));
    EXPECT_LT(high, 12);
    // Drawn inside the price panel, in its colour.
    Parent.ShowWindow(SW_SHOW);
    chart.Repaint();
    qel::gui::PumpPending();
    const qel::gui::CWindowImage picture = qel::gui::GrabWindow(chart.GetSafeHwnd(), TRUE);
    // The colour is used by nothing else in this test, so counting its pixels finds the overlay;
    // the pen width of 3 gives the line enough of them.
    EXPECT_GT(picture.CountPixels(chart.PanelRect(0), RGB(200, 200, 0)), 10);

    // On the main series' axis: one range for both, no left scale.
    chart.GetSeries(overlay)->leftAxis = false;
    // The left range from before has to be removed and not just left unused. The shared one now
    // spans from the bars near 10 up past 510.
    View->SetLeftAxisMinMax();
    EXPECT_FALSE(chart.GetAxisRange(CPlotChart::LeftAxis, low, high));
    ASSERT_TRUE(chart.GetAxisRange(0, low, high));
    EXPECT_GT(high, 510);
}

TEST_F(ChartFrameBars, RemovingTheOverlayGivesTheStudyAxesTheMainSeriesColour)
{
    ShowGldx(3, CQELChartView::ChartIntraday);
    CQELTChart& chart = View->Chart();
    chart.AddStudySeries(L"RSI14", 0, -1);
    // The main series and the axes get different colours, so that the loop can tell a panel that
    // took the series' green from one that kept the white. Panel 0 has to keep it.
    chart.GetSeries(0)->colour = RGB(0, 200, 0);
    chart.AxisColor = RGB(255, 255, 255);
    const int overlay = chart.AddSeries(L"OL", PlotKind::Candle, 0);
    ASSERT_GE(overlay, 0);
    View->m_strOverlaySym = L"SLVX";
    View->RemoveOverlay();
    EXPECT_LT(chart.FindSeriesIndex(L"OL"), 0);
    for (int panel = 1; panel < chart.GetPanelCount(); ++panel)
        EXPECT_EQ(chart.GetAxisColour(panel), RGB(0, 200, 0)) << panel;
    EXPECT_EQ(chart.GetAxisColour(0), RGB(255, 255, 255));
}

} // namespace
