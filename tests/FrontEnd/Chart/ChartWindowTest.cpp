/*
 * Each test drives a chart view through window messages or direct calls, then checks the requests
 * recorded in Hub.Charts, the view's own members or the recorded popup menus. RunDialog is the
 * seam for the symbol entry: a test replaces it to fill in the dialog's fields and return a button
 * code, or to run the real dialog while a timer operates it. Popup menus are answered from a
 * queue, so the answer has to be queued before the press that opens the menu. The last test needs
 * a display that accepts typed keys and is skipped without one.
 */
#include "ChartTestSupport.h"

#include "FrontEnd/Chart/ChartApp.h"
#include "FrontEnd/Chart/ChartResource.h"
#include "FrontEnd/Chart/MainFrame.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <algorithm>

namespace {

using ChartWindow = ChartViewTest;

TEST_F(ChartWindow, TypingOnTheChartOpensTheSymbolEntry)
{
    // The handler only notes what the entry was opened with and cancels. 'a' has to arrive as the
    // capital "A", a space as an empty symbol, and neither may leave a request in the hub.
    std::vector<CString> opened;
    View->RunDialog = [&](CQELDlgBaseData& dialog) {
        opened.push_back(dialog.m_strSymbol);
        return static_cast<INT_PTR>(IDCANCEL);
    };
    View->SendMessage(WM_USER + 1, 'a', 0);
    View->SendMessage(WM_USER + 1, ' ', 0);
    // The count is asserted because the next two lines index the vector.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], L"A");
    EXPECT_EQ(opened[1], L"");
    EXPECT_TRUE(Hub.Charts.empty());
}

TEST_F(ChartWindow, AConfirmedSymbolEntryAsksForTheChart)
{
    View->RunDialog = [](CQELDlgBaseData& dialog) {
        dialog.m_strSymbol = L"GLDX";
        dialog.m_nChartType = CQELChartView::ChartIntraday;
        dialog.m_nGranularity = 3;
        dialog.m_nInterval = 5;
        return static_cast<INT_PTR>(IDOK);
    };
    View->SendMessage(WM_USER + 1, 'g', 0);
    ASSERT_EQ(Hub.Charts.size(), 1u);
    EXPECT_EQ(Hub.Charts[0].Sym, "GLDX");
    EXPECT_EQ(Hub.Charts[0].Interval, 5);
}

// The chart entry as the trader fills it: the kind chosen in its box, the
// minutes typed, OK pressed. "Line" with a minute a bar asks for one-minute
// bars and draws their closes; "Ticks" asks for the trades.
TEST_F(ChartWindow, TheChartEntrysLineIsALineOfBarsOfTheMinutesGiven)
{
    struct Case {
        const wchar_t* kind;
        const wchar_t* minutes;
        int granularity, interval, chartType, barType;
        bool barLine;
    };
    // The order of the rows matters: they all run on the same view, and each row after the first
    // checks that the entry opens on the kind the row before it left. "Bars" has to find "Line" in
    // the box, and "Ticks" has to find "Bars".
    const Case cases[] = {
        {L"Line", L"1", 3, 1, CQELChartView::ChartIntraday, 3, true},
        {L"Line", L"5", 3, 5, CQELChartView::ChartIntraday, 3, true},
        {L"Bars", L"1", 3, 1, CQELChartView::ChartIntraday, 1, false},
        {L"Ticks", L"1", 1, 1, CQELChartView::ChartTick, 1, false},
    };
    // SetTimer takes a plain function pointer, so its lambda can capture nothing. The current row
    // and the kind read from the box travel through statics instead.
    static const Case* now = nullptr;
    static CString shownKind;
    for (const Case& c : cases) {
        now = &c;
        // Emptying the string also re-arms the timer callback, which takes a non-empty kind as the
        // sign that this row's dialog is already filled in.
        shownKind.Empty();
        View->RunDialog = [](CQELDlgBaseData& dialog) {
            // DoModal does not return until the dialog ends, so the filling is done by a timer
            // that the dialog's own message loop dispatches. With a null window the system picks
            // the timer's id, and that returned id is the one to kill afterwards.
            const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
                const HWND active = ::GetActiveWindow();
                const HWND kinds = active != nullptr ? ::GetDlgItem(active, CQELDlgBaseData::KindCombo) : nullptr;
                // Ticks that come before the dialog is up find no combo box and wait for the next
                // one. Ticks that come after the filling stop here, so OK is posted once even if
                // the timer fires again before the dialog closes.
                if (kinds == nullptr || !shownKind.IsEmpty())
                    return;
                CComboBox* box = static_cast<CComboBox*>(CWnd::FromHandle(kinds));
                // The kind has to be read before the selection below changes it, since this is the
                // value the entry opened with.
                box->GetLBText(box->GetCurSel(), shownKind);
                ::SetDlgItemText(active, CQELDlgBaseData::SymbolEdit, L"GLDX");
                box->SetCurSel(box->FindStringExact(-1, now->kind));
                ::SetDlgItemText(active, CQELDlgBaseData::IntervalEdit, now->minutes);
                ::PostMessage(active, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                              reinterpret_cast<LPARAM>(::GetDlgItem(active, IDOK)));
            });
            const INT_PTR answer = dialog.DoModal();
            ::KillTimer(nullptr, timer);
            return answer;
        };
        // Requests pile up in the hub from row to row, so each row expects one more than before,
        // not a total of one.
        const std::size_t asked = Hub.Charts.size();
        View->SendMessage(WM_USER + 1, 'g', 0);
        ASSERT_EQ(Hub.Charts.size(), asked + 1) << qel::WideToUtf8(c.kind);
        const CChartRqstMsg& request = Hub.Charts.back();
        EXPECT_EQ(request.Granularity, c.granularity) << qel::WideToUtf8(c.kind);
        EXPECT_EQ(request.Interval, c.interval) << qel::WideToUtf8(c.kind);
        EXPECT_EQ(View->m_nChartType, c.chartType) << qel::WideToUtf8(c.kind);
        EXPECT_EQ(View->m_nBarType, c.barType) << qel::WideToUtf8(c.kind);
        EXPECT_EQ(View->m_bBarLine, c.barLine) << qel::WideToUtf8(c.kind);
        // The hub's answer: three bars of the minutes asked (a tick chart's
        // reply comes empty), each one point of the line.
        CChartRplyMsg reply;
        // The reply repeats the symbol, granularity and interval of the request, as an answer to
        // that very request would.
        reply.Sym = "GLDX";
        reply.Granularity = request.Granularity;
        reply.Interval = request.Interval;
        reply.QuoteEntitlement0 = 127;
        // Only the minute kinds get bars, listed newest first from 1032 back to 1030. The tick row
        // sends the reply without any, and so expects 0 points below instead of 3.
        if (c.granularity == 3)
            for (const Bar& bar : std::vector<Bar>{{"202612171032", 10, 11, 9, 10.5}, {"202612171031", 10, 11, 9, 10},
                                                    {"202612171030", 10, 11, 9, 9.5}})
                reply.AddChartItem(ItemOf(bar));
        View->UpdateChartWithReplySnap(reply);
        EXPECT_EQ(View->Chart().GetPointCount(0), c.granularity == 3 ? 3 : 0) << qel::WideToUtf8(c.kind);
        // Checked a second time because the reply has been applied since: it must not change how
        // the bars are drawn.
        EXPECT_EQ(View->m_bBarLine, c.barLine) << qel::WideToUtf8(c.kind);
        ASSERT_TRUE(View->m_bReady);
        // The chart's own entry opens on the kind it shows.
        if (&c != cases) {
            // c is a reference into the array, so the element before it is the previous row; the
            // first row has none and is left out.
            const CString previous = (&c - 1)->kind;
            EXPECT_EQ(shownKind, previous) << qel::WideToUtf8(c.kind);
        }
    }
}

// The symbol entry changes the symbol, not the chart's bar type or its
// percent scale, which the dialog does not show.
TEST_F(ChartWindow, AConfirmedSymbolEntryKeepsTheBarTypeAndThePercentScale)
{
    ShowReply("GLDX", 3, 5, CQELChartView::ChartIntraday, {{"202612171430", 10, 11, 9, 10.5}});
    // Both are set after the chart is shown, so they stand for choices made on a chart already
    // open.
    View->m_nBarType = 2;
    View->m_bPercent = true;
    // Only the symbol is written. The other fields go back to the view as it filled them in.
    View->RunDialog = [](CQELDlgBaseData& dialog) {
        dialog.m_strSymbol = L"IBM";
        return static_cast<INT_PTR>(IDOK);
    };
    View->SendMessage(WM_USER + 1, 'i', 0);
    ASSERT_FALSE(Hub.Charts.empty());
    EXPECT_EQ(Hub.Charts.back().Sym, "IBM");
    EXPECT_EQ(View->m_nBarType, 2);
    EXPECT_TRUE(View->m_bPercent);
}

TEST_F(ChartWindow, ARightPressInZoomModeOnlyEndsTheMode)
{
    ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday, {{"202612171430", 10, 11, 9, 10.5}});
    View->m_bZoomMode = true;
    // Drops records left from earlier, so that the empty list expected below speaks for this press
    // alone.
    qel::gui::TakePopupMenuRecords();
    View->OnMouseDownTChart(2, 0, 100, 100);
    EXPECT_FALSE(View->m_bZoomMode);
    EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty());
}

TEST_F(ChartWindow, InTheMainSeriesColumnDeletingTheSeriesIsGreyed)
{
    ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday, {{"202612171430", 10, 11, 9, 10.5}});
    // Two active series (price and volume): two columns.
    CMenu main, volume;
    // The second argument is a horizontal position: 10 falls in the first column and selects
    // series 0, 790 falls in the second and selects series 1.
    ASSERT_TRUE(View->BuildViewContextMenu(main, 10));
    EXPECT_EQ(View->m_nMenuSeries, 0);
    EXPECT_NE(main.GetMenuState(ID_CHART_DELETE_SERIES, MF_BYCOMMAND) & MF_GRAYED, 0u);
    ASSERT_TRUE(View->BuildViewContextMenu(volume, 790));
    EXPECT_EQ(View->m_nMenuSeries, 1);
    // GetMenuState returns all bits set for a command the menu lacks, so a clear grey bit also
    // shows that the command is there.
    EXPECT_EQ(volume.GetMenuState(ID_CHART_DELETE_SERIES, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

// A right press on the view itself: its window sub-menu names each system
// command by the string of that command.
TEST_F(ChartWindow, TheViewsWindowMenuLabelsEachSystemCommandWithItsOwnString)
{
    ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday, {{"202612171430", 10, 11, 9, 10.5}});
    qel::gui::TakePopupMenuRecords();
    // An answer of 0 closes the menu with nothing chosen. It is queued first because SendMessage
    // returns only when the press has been handled.
    qel::gui::QueuePopupMenuAnswer(0);
    View->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(300, 300));
    const auto shown = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(shown.size(), 1u);
    // The string numbers do not run in step with the commands: maximize has 59467 and minimize
    // 59468, while size sits apart at 59503. Each pair is therefore spelled out.
    const struct {
        UINT command, text;
    } items[] = {{SC_RESTORE, 59465}, {SC_MOVE, 59466}, {SC_SIZE, 59503},
                 {SC_MINIMIZE, 59468}, {SC_MAXIMIZE, 59467}, {SC_CLOSE, 59469}};
    for (const auto& item : items) {
        const auto it = std::find_if(shown[0].nested.begin(), shown[0].nested.end(),
                                     [&](const qel::gui::PopupMenuItemRecord& r) { return r.id == item.command; });
        ASSERT_NE(it, shown[0].nested.end()) << item.command;
        EXPECT_EQ(it->text, qel::gui::LoadResourceString(item.text)) << item.command;
    }
    const auto minimise = std::find_if(shown[0].nested.begin(), shown[0].nested.end(),
                                       [](const qel::gui::PopupMenuItemRecord& r) { return r.id == SC_MINIMIZE; });
    // The iterator needs no check of its own, as the loop above has already asserted that
    // SC_MINIMIZE is present. The literal text pins the label itself, where the loop only compares
    // it with the loaded string.
    EXPECT_EQ(minimise->text, L"Mi&nimize");
}

// A tick chart shown before its first trade holds no points: no column of
// the view names a series, and the chart's own menu shows instead.
TEST_F(ChartWindow, ARightPressOnAChartWithoutPointsShowsTheChartsMenu)
{
    ShowReply("GLDX", 1, 1, CQELChartView::ChartTick, {});
    // These three set the scene: the chart is up and has series, yet none of them is active.
    ASSERT_TRUE(View->Chart().IsShown());
    ASSERT_GT(View->Chart().GetSeriesCount(), 0);
    ASSERT_EQ(View->Chart().GetActiveSeriesCount(), 0);
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(0);
    View->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(300, 300));
    const auto shown = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(shown.size(), 1u);
    const auto has = [&](UINT id) {
        return std::any_of(shown[0].items.begin(), shown[0].items.end(),
                           [&](const qel::gui::PopupMenuItemRecord& r) { return r.id == id; });
    };
    EXPECT_TRUE(has(ID_CHART_SECTION_UP));
    EXPECT_FALSE(has(ID_APP_EXIT_ALL));
}

// "Exit All" at the end of the chart's menu is the program's exit: the
// main window closes as its close box closes it, and the program ends.
TEST_F(ChartWindow, TheMenusExitAllClosesTheProgramsWindow)
{
    CQELChartApp app;
    app.AddDocTemplate(new CSingleDocTemplate(IDR_CHARTFRAME, RUNTIME_CLASS(CQELChartDoc), RUNTIME_CLASS(CQELMainFrame),
                                              RUNTIME_CLASS(CQELChartView)));
    app.OnFileNew();
    auto* frame = dynamic_cast<CQELMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->View(), nullptr);
    // The handle is kept because the frame is expected to be gone after the menu command, and a
    // handle can still be tested then.
    const HWND window = frame->GetSafeHwnd();
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(ID_APP_EXIT_ALL);
    frame->View()->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(100, 100));
    // Lets messages posted by the command run before the window and the quit message are checked.
    qel::gui::PumpPending();
    const auto shown = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].owner, window);
    EXPECT_EQ(shown[0].chosen, ID_APP_EXIT_ALL);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    MSG quit;
    // The quit message is taken off the queue as well as looked for; left there, it would end the
    // message loop of a later test on this thread.
    EXPECT_TRUE(::PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    // The checks above do not stop the test, so a window that failed to close is destroyed here.
    if (::IsWindow(window))
        ::DestroyWindow(window);
    qel::gui::ReleaseDocTemplates(&app);
}

TEST_F(ChartWindow, TheCursorFollowsTheMode)
{
    struct Case {
        // Setters take both objects because the busy state lives in the hub and the modes in the
        // view. Without captures, the lambdas convert to plain function pointers.
        void (*set)(CQELChartView&, CRecordingHub&);
        int cursor;
    } cases[] = {
        {[](CQELChartView&, CRecordingHub& h) { h.Busy = true; }, -1},
        {[](CQELChartView& v, CRecordingHub&) { v.m_bOverValueAxis = true; }, CursorValueAxis},
        {[](CQELChartView& v, CRecordingHub&) { v.m_bOverTimeAxis = true; }, CursorTimeAxis},
        {[](CQELChartView& v, CRecordingHub&) { v.m_nHoverSection = 1; }, CursorSection},
        {[](CQELChartView& v, CRecordingHub&) { v.m_bRectMode = v.m_bRectFirstCorner = true; }, CursorRectFirst},
        {[](CQELChartView& v, CRecordingHub&) { v.m_bRectMode = v.m_bInRect = true; }, CursorRectInside},
        {[](CQELChartView& v, CRecordingHub&) { v.m_bRectMode = true; }, CursorRect},
        {[](CQELChartView& v, CRecordingHub&) { v.m_bZoomMode = true; }, CursorZoom},
        {[](CQELChartView&, CRecordingHub&) {}, 0},
    };
    // A new view and hub for each row keep one row's mode out of the next. For the rectangle mode
    // the rows also fix precedence: the flag alone gives CursorRect, while a first corner or a
    // position inside gives its own cursor.
    for (const Case& c : cases) {
        CQELChartView view;
        CRecordingHub hub;
        view.SetHubLink(&hub);
        c.set(view, hub);
        EXPECT_EQ(view.CursorForModes(), c.cursor);
    }
}

} // namespace

namespace {

TEST_F(ChartViewTest, TheCaptionCarriesTheDemoMarkAndTheSymbol)
{
    View->m_strDescription = L"Intl Bus Mach";
    EXPECT_EQ(View->WindowTitle(), L"Chart - Intl Bus Mach");
    ShowReply("IBM", 3, 5, CQELChartView::ChartIntraday, {{"202612171430", 10, 11, 9, 10.5}});
    EXPECT_EQ(View->WindowTitle(), L"(IBM) Intl Bus Mach - 5 Minute Bars");
    ChartCommandLine().m_bDemo = true;
    EXPECT_EQ(View->WindowTitle(), L"DEMO (IBM) Intl Bus Mach - 5 Minute Bars");
    // The command line object is shared beyond this test, so the mark is taken back for the tests
    // that follow.
    ChartCommandLine().m_bDemo = false;
}

} // namespace

namespace {

TEST_F(ChartViewTest, ALetterTypedOnTheChartOpensTheSymbolEntryWithIt)
{
    std::vector<CString> opened;
    View->RunDialog = [&](CQELDlgBaseData& dialog) {
        opened.push_back(dialog.m_strSymbol);
        return static_cast<INT_PTR>(IDCANCEL);
    };
    // The characters go to the chart's own window, not to the view. Of the two, only the letter
    // may open the entry; the tab must not.
    View->Chart().SendMessage(WM_CHAR, 'i', 0);
    View->Chart().SendMessage(WM_CHAR, '\t', 0);
    qel::gui::PumpPending();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], L"I");
}

} // namespace

namespace {

// A symbol typed on the chart through the display goes whole into the
// symbol entry: the first letter opens it, the letters after it follow the
// first instead of replacing it.
TEST_F(ChartViewTest, ASymbolTypedOnTheChartReachesTheSymbolEntryWhole)
{
    if (!qel::gui::CanTypeOnDisplay())
        GTEST_SKIP() << "no X display with the test extension";
    static std::string typed;
    static HWND dialogWnd = nullptr;
    // Statics outlive one run of the test, so they are reset for a repeated run.
    typed.clear();
    dialogWnd = nullptr;
    int opened = 0;
    View->RunDialog = [&](CQELDlgBaseData& dialog) {
        ++opened;
        // Once the entry is up, the rest of the symbol is typed into it and
        // Escape ends it; the box's text is read first.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
            const HWND active = ::GetActiveWindow();
            if (dialogWnd != nullptr || active == nullptr || ::GetDlgItem(active, CQELDlgBaseData::SymbolEdit) == nullptr)
                return;
            // Set before any typing, because PumpUntil below dispatches messages, the timer's
            // among them. The callback can be entered again while it waits, and the guard above
            // then turns it away.
            dialogWnd = active;
            const HWND edit = ::GetDlgItem(active, CQELDlgBaseData::SymbolEdit);
            qel::gui::TypeOnDisplay(L"sft");
            qel::gui::PumpUntil([&] { return ::GetWindowTextLength(edit) >= 3; }, 5000);
            wchar_t text[32] = {};
            ::GetWindowText(edit, text, 32);
            typed = qel::WideToUtf8(CString(text));
            qel::gui::PressKeysOnDisplay("Escape");
        });
        const INT_PTR answer = dialog.DoModal();
        ::KillTimer(nullptr, timer);
        return answer;
    };
    Parent.ShowWindow(SW_SHOW);
    Parent.SetForegroundWindow();
    qel::gui::PumpFor(100);
    RECT r{};
    View->GetWindowRect(&r);
    // A real click in the middle of the view gives it the keyboard focus, and the next line waits
    // for that, since keys typed on the display go to the focused window.
    ASSERT_TRUE(qel::gui::ClickThroughDisplay(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return ::IsChild(View->GetSafeHwnd(), ::GetFocus()) || ::GetFocus() == View->GetSafeHwnd(); }, 5000));
    ASSERT_TRUE(qel::gui::TypeOnDisplay(L"m"));
    // The whole dialog runs inside this wait, which ends once the entry has been seen and its
    // window is gone.
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return dialogWnd != nullptr && !::IsWindow(dialogWnd); }, 20000));
    EXPECT_EQ(opened, 1);
    // "m" opens the entry and "sft" is typed into it. Had the later letters replaced the first,
    // the text would read "SFT".
    EXPECT_EQ(typed, "MSFT");
}

} // namespace
