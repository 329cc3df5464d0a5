// Line studies and price alerts on a GLDX chart after the demo login: a
// horizontal line's "Add/Edit Alert..." from its context menu, the alert
// dialog's sources and refusals, the market's walk crossing the line into a
// "Chart Alert" window, alerts removed after firing, stacked firings, the
// delete commands and the alert windows' lifetime; the grabs are kept as PNG
// beside the tests.
#include "ChartTestFixture.h"

#include "FrontEnd/Manager/chart/ChartAlertDlgs.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "Platform/Gui/Monitor.h"
#include "Platform/Gui/WinCtrl.h"

#include <functional>

namespace {
using namespace chart_test;

// Converts to a narrow string so that the checks can compare with plain literals and print
// readable text when they fail.
std::string Narrow(const CString& text) { return CStringA(text).GetString(); }

// A control that does not exist gives an empty string, so the comparison in the test fails instead
// of the call crashing.
std::string ItemText(CWnd& dialog, int id)
{
    CString text;
    if (CWnd* item = dialog.GetDlgItem(id))
        item->GetWindowText(text);
    return Narrow(text);
}

// Gives the tests one path for each action: placing a line with the mouse, opening its alert
// dialog from the menu, pressing OK in it, sending a trade and finding the window that a firing
// opened.
class ChartAlertsEndToEnd : public ChartSessionEndToEnd {
protected:
    void TearDown() override
    {
        // The hook and the queued answers are cleared before the base class closes things down, so
        // no window closing there can run a test's lambda or take a leftover answer.
        H.Global->ModalDialogHook = nullptr;
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::ClearPopupMenuAnswers();
        ChartSessionEndToEnd::TearDown();
    }
    // The price panel is the current one, as after the pointer moved over it.
    CChartView* OpenGldx()
    {
        CChartView* view = ChartSessionEndToEnd::OpenGldx();
        // The alert dialog takes its sources from the current panel, so this has to be set before
        // the dialog opens. A null view is passed on for the caller's ASSERT to report.
        if (view != nullptr)
            view->Chart.m_CurrentPanel = view->Chart.m_Panels[view->MainPanel];
        return view;
    }
    // Records are numbered from 1, so the record count is also the number of the last bar.
    double LastClose(CChartView& view) { return view.Chart.GetValue(L"GLDX.close", view.Chart.GetRecordCount()); }
    // A horizontal line placed with the mouse at the value's height, then
    // set to the value exactly.
    void PlaceHorizontal(CChartView& view, const CString& name, double value)
    {
        CPriceChartCtrl& chart = view.Chart;
        // A pixel row covers a range of prices, so a line placed by mouse lands only near `value`.
        // The handler is exercised with the click, and the exact value is written in afterwards so
        // that tests can rely on steps as small as 0.001.
        const int y = chart.GetYForValue(view.MainPanel, value);
        chart.BeginHorizontalLine(name);
        chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, y));
        chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, y));
        qel::gui::PumpPending();
        if (auto line = chart.FindLineStudy(name))
            line->value1 = line->value2 = value;
        // A newly drawn line may be left selected; later clicks and pictures should meet it in its
        // plain state.
        chart.UnselectAll();
        chart.Redraw();
        qel::gui::PumpPending();
    }
    // "Add/Edit Alert..." of the OBJECT menu on `line`, the dialog handed to
    // `act` while it is up; true when the dialog came.
    bool EditAlertOf(CChartView& view, const CString& line, const std::function<bool(CChartAlertDlg&)>& act)
    {
        bool shown = false;
        H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
            auto* alert = dynamic_cast<CChartAlertDlg*>(dialog);
            // A different dialog, or one that cannot be created, is answered with Cancel and
            // leaves `shown` false, so the caller's ASSERT fails.
            if (alert == nullptr || !alert->Create(CChartAlertDlg::TemplateId, &view))
                return IDCANCEL;
            shown = true;
            alert->ShowWindow(SW_SHOW);
            const bool ok = act(*alert);
            // EndDialog only hides a modeless dialog, so the window is destroyed here after an
            // accepted OK too.
            if (alert->GetSafeHwnd() != nullptr)
                alert->DestroyWindow();
            return ok ? IDOK : IDCANCEL;
        };
        qel::gui::QueuePopupMenuAnswer(chartwindow::CmdEditAlert);
        view.OnChartRightClick(604, line);
        qel::gui::PumpPending();
        H.Global->ModalDialogHook = nullptr;
        return shown;
    }
    // OK pressed; true when the dialog accepted it.
    static bool PressOk(CChartAlertDlg& dialog)
    {
        // A refusal puts up a message box, and this answer closes it. When OK is accepted no box
        // appears, and the unused answer is cleared below before another box can take it.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // A modeless run ends with EndDialog hiding the window.
        const bool ended = !dialog.IsWindowVisible();
        qel::gui::ClearMessageBoxAnswers();
        return ended;
    }
    static void Tick(CDialog& dialog, int id, bool on)
    {
        dialog.CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
    }
    // Hands the trade straight to the frame instead of going through the quote server, so its
    // effect on line and alert can be checked as soon as the call returns.
    void SendTrade(double price, const char* time = "110500")
    {
        CQuoteMsg trade = Trade(time, price, 100);
        m_frame->OnUpdateMsg(&trade, 0);
    }
    CChartTriggeredDlg* WindowOf(CChartView& view, const CString& line)
    {
        // Uses find, as operator[] would insert a null entry and spoil the tests that expect the
        // map to be empty.
        const auto it = view.TriggeredAlerts.find(line);
        return it != view.TriggeredAlerts.end() ? it->second : nullptr;
    }
};

// Covers the whole path with simulated market data: place the line, set the alert through the menu
// and dialog, let prices move until one passes the line, then check the window that opens.
TEST_F(ChartAlertsEndToEnd, AHorizontalLinesAlertOnTheCloseOpensChartAlertWhenTheWalkCrossesIt)
{
    CChartView* view = OpenGldx();
    ASSERT_NE(view, nullptr) << H.LogText();
    const double close = LastClose(*view);
    PlaceHorizontal(*view, L"Horizontal", close + 0.001);
    ASSERT_TRUE(view->Chart.FindLineStudy(L"Horizontal"));

    // A right click on the line shows its OBJECT menu.
    CPriceChartCtrl& chart = view->Chart;
    const int y = chart.GetYForValue(view->MainPanel, close + 0.001);
    // Throws away earlier menu records, so that the one counted below belongs to this click.
    qel::gui::TakePopupMenuRecords();
    // An answer of 0 closes the menu without choosing anything; this step only looks at which
    // study was hit and what the menu offers.
    qel::gui::QueuePopupMenuAnswer(0);
    chart.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(200, y));
    chart.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(200, y));
    qel::gui::PumpPending();
    const auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u) << "the line's menu";
    EXPECT_EQ(menus[0].items.front().id, chartwindow::CmdDeleteStudy);
    EXPECT_EQ(Narrow(view->ContextName), "Horizontal");

    const bool shown = EditAlertOf(*view, L"Horizontal", [&](CChartAlertDlg& dialog) {
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(Narrow(caption), "Add/Edit Alert");
        const int at = dialog.SourceBox.FindStringExact(-1, L"GLDX.CLOSE");
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // lambda that returns bool.
        EXPECT_GE(at, 0);
        EXPECT_EQ(dialog.SourceBox.GetCurSel(), 0) << "a line without alert starts on the first entry";
        dialog.SourceBox.SetCurSel(at);
        Tick(dialog, CChartAlertDlg::AboveId, true);
        qel::gui::GrabWindow(dialog.m_hWnd).SavePng(qel::Utf8ToWide(PngPath("chart-alert-dialog.png").c_str()));
        return PressOk(dialog);
    });
    ASSERT_TRUE(shown);
    // The dialog lists the name in capitals, GLDX.CLOSE, yet the alert has to store the series'
    // own spelling, since that is the name the chart looks values up by.
    EXPECT_EQ(Narrow(chart.GetAlertSeries(L"Horizontal")), "GLDX.close") << "the series' own name is watched";
    // The flags are a sum of bits: 1 for above, 2 for below and 4 for removal after firing, as the
    // ticks in the next test confirm.
    EXPECT_EQ(chart.GetAlertFlags(L"Horizontal"), 1);

    // The market walks; the line stays just above the close until a trade
    // passes it.
    CChartTriggeredDlg* alert = nullptr;
    // The line is set to 0.001 above the latest close before every step. With a close of 50.00 it
    // stands at 50.001, so a trade at 50.01 crosses it; after a fall it follows the price down,
    // and the next rise can fire. The limit of 300 steps ends the test if nothing ever fires.
    for (int i = 0; i < 300 && alert == nullptr; ++i) {
        if (auto line = chart.FindLineStudy(L"Horizontal"))
            line->value1 = line->value2 = LastClose(*view) + 0.001;
        Peers.StepMarket(1);
        // Waits for the trade to arrive, for a bounded time because a step need not bring one,
        // then calls the timer handler by hand instead of waiting for the timer.
        H.PumpUntil([&] { return m_frame->RepaintPending; }, 200);
        m_frame->OnBlinkTimer();
        alert = WindowOf(*view, L"Horizontal");
    }
    ASSERT_NE(alert, nullptr) << "the walk crossed the line";
    CString caption;
    alert->GetWindowText(caption);
    EXPECT_EQ(Narrow(caption), "GLDX.close");
    EXPECT_EQ(ItemText(*alert, CChartTriggeredDlg::LineLabelId), "Line value:");
    // Compared with the value held by the window, because the line has moved during the walk and
    // no fixed price is known.
    EXPECT_EQ(ItemText(*alert, CChartTriggeredDlg::LineValueId), Narrow(H.Global->FormatPrice(alert->LineValue)));
    EXPECT_FALSE(alert->GetDlgItem(CChartTriggeredDlg::BidLabelId)->IsWindowVisible());
    EXPECT_FALSE(alert->GetDlgItem(CChartTriggeredDlg::BidValueId)->IsWindowVisible());
    EXPECT_EQ(alert->IconCtrl.GetIcon(), H.Global->Icons[3]) << "the rise icon, 703";
    EXPECT_NE(H.Global->Icons[3], nullptr);
    EXPECT_EQ(view->LastTriggered, alert);
    EXPECT_EQ(alert->Direction, 1);

    chart.Redraw();
    qel::gui::PumpPending();
    qel::gui::GrabWindow(m_frame->m_hWnd, TRUE).SavePng(qel::Utf8ToWide(PngPath("chart-alert-line.png").c_str()));
    const qel::gui::CWindowImage grab = qel::gui::GrabWindow(alert->m_hWnd);
    grab.SavePng(qel::Utf8ToWide(PngPath("chart-alert-triggered.png").c_str()));
    // Comparing with the screen needs a real display; elsewhere the saved pictures are all that is
    // produced.
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(alert->m_hWnd), 0) << "the screen shows the alert as drawn";
    }
}

// Follows one chart through the alert and delete commands. The steps build on each other: the
// window opened by the first firing is still open when the second alert is set, and the lines left
// over are what the delete commands work on.
TEST_F(ChartAlertsEndToEnd, AlertCommandsTakeHorizontalLinesOnlyAndARemovedAlertFiresOnce)
{
    CChartView* view = OpenGldx();
    ASSERT_NE(view, nullptr) << H.LogText();
    CPriceChartCtrl& chart = view->Chart;
    // With the quote server silent, only SendTrade moves the price, so `close` stays a valid base
    // for all the offsets below.
    Peers.QuoteServer("NA")->SetSilent(true);
    const double close = LastClose(*view);
    using trading_test::UpdateOf;

    // A trend line carries no alert.
    const int last = chart.GetRecordCount();
    chart.AddTrendLine(view->MainPanel, close - 0.05, last - 12, close + 0.05, last - 4, L"Trend Line");
    chart.FindLineStudy(L"Trend Line")->symbolTag = L"GLDX"; // drawn on this chart
    chart.Redraw();
    // The line's pixel coordinates are read next, so the drawing has to be finished first.
    qel::gui::PumpPending();
    const auto trend = chart.FindLineStudy(L"Trend Line");
    // The midpoint of a straight segment lies on it, so the click is sure to hit the line whatever
    // the chart's scale.
    const CPoint middle((trend->x1 + trend->x2) / 2, (trend->y1 + trend->y2) / 2);
    qel::gui::TakePopupMenuRecords();
    // The disabled command is queued as the answer on purpose: the record must show that 0 was
    // chosen, so no dialog can open.
    qel::gui::QueuePopupMenuAnswer(chartwindow::CmdEditAlert);
    chart.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(middle.x, middle.y));
    chart.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(middle.x, middle.y));
    qel::gui::PumpPending();
    EXPECT_EQ(Narrow(view->ContextName), "Trend Line");
    auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].chosen, 0u) << "a disabled item chooses nothing";
    EXPECT_EQ(UpdateOf(*m_frame, chartwindow::CmdEditAlert).enabled, 0);
    EXPECT_EQ(UpdateOf(*m_frame, chartwindow::CmdRemoveAlert).enabled, 0);
    EXPECT_EQ(UpdateOf(*m_frame, chartwindow::CmdDeleteStudy).enabled, 1);

    // A rise alert removed when triggered fires once.
    PlaceHorizontal(*view, L"Horizontal", close + 1);
    ASSERT_TRUE(EditAlertOf(*view, L"Horizontal", [&](CChartAlertDlg& dialog) {
        dialog.SourceBox.SetCurSel(dialog.SourceBox.FindStringExact(-1, L"GLDX.CLOSE"));
        Tick(dialog, CChartAlertDlg::AboveId, true);
        Tick(dialog, CChartAlertDlg::RemoveId, true);
        return PressOk(dialog);
    }));
    EXPECT_EQ(chart.GetAlertFlags(L"Horizontal"), 1 | 4);
    EXPECT_EQ(UpdateOf(*m_frame, chartwindow::CmdRemoveAlert).enabled, 1);
    // The line stands at close + 1, so this trade stays below it and only sets the side from which
    // the next one crosses.
    SendTrade(close + 0.5);
    EXPECT_EQ(WindowOf(*view, L"Horizontal"), nullptr) << "below the line";
    SendTrade(close + 1.5);
    CChartTriggeredDlg* alert = WindowOf(*view, L"Horizontal");
    ASSERT_NE(alert, nullptr);
    // Flags of 0 mean that the alert is gone; the line itself stays and can be given a new alert
    // below.
    EXPECT_EQ(chart.GetAlertFlags(L"Horizontal"), 0);
    // Crosses the line upwards a second time. The text count must stay at 1, as the alert was
    // removed by its first firing.
    SendTrade(close + 0.5);
    SendTrade(close + 1.5);
    EXPECT_EQ(alert->LineValueTexts.size(), 1u) << "fired once";
    EXPECT_EQ(UpdateOf(*m_frame, chartwindow::CmdRemoveAlert).enabled, 0);

    // An alert that stays: a second firing stacks in the open window.
    ASSERT_TRUE(EditAlertOf(*view, L"Horizontal", [&](CChartAlertDlg& dialog) {
        dialog.SourceBox.SetCurSel(dialog.SourceBox.FindStringExact(-1, L"GLDX.CLOSE"));
        Tick(dialog, CChartAlertDlg::BelowId, true);
        return PressOk(dialog);
    }));
    EXPECT_EQ(chart.GetAlertFlags(L"Horizontal"), 2);
    // From close + 1.5 down to close + 0.5 crosses the line and fires. The rise that follows does
    // not, and the fall to close + 0.25 fires again: with the earlier rise that makes 3 texts in
    // one window.
    SendTrade(close + 0.5);
    SendTrade(close + 1.5);
    SendTrade(close + 0.25);
    EXPECT_EQ(WindowOf(*view, L"Horizontal"), alert);
    EXPECT_EQ(alert->LineValueTexts.size(), 3u);
    EXPECT_EQ(alert->Direction, -1);
    EXPECT_EQ(alert->IconCtrl.GetIcon(), H.Global->Icons[4]) << "the fall icon, 704";
    // "Remove Alert" removes it and closes the line's window.
    view->ContextName = L"Horizontal";
    m_frame->SendMessage(WM_COMMAND, chartwindow::CmdRemoveAlert);
    EXPECT_TRUE(chart.GetAlertSeries(L"Horizontal").IsEmpty());
    EXPECT_TRUE(view->TriggeredAlerts.empty());
    EXPECT_EQ(view->LastTriggered, nullptr);

    // "Delete All Line Studies for This Symbol" keeps those drawn for THMS.
    chart.AddTrendLine(view->MainPanel, close, 3, close + 2, 9, L"Trend Line 2");
    // The tag decides which symbol a study belongs to, so this line counts as drawn for THMS
    // although it lies on the GLDX chart.
    chart.FindLineStudy(L"Trend Line 2")->symbolTag = L"THMS";
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDYES);
    m_frame->SendMessage(WM_COMMAND, chartwindow::CmdDeleteSymbolStudies);
    auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Narrow(boxes[0].text), "Are you sure you want to delete all of the line studies for selected symbol?");
    EXPECT_EQ(Narrow(boxes[0].caption), "Delete All Line Studies");
    EXPECT_FALSE(chart.FindLineStudy(L"Horizontal"));
    EXPECT_FALSE(chart.FindLineStudy(L"Trend Line"));
    EXPECT_TRUE(chart.FindLineStudy(L"Trend Line 2"));
    // Disabled although a line is left on the chart: none of those remaining carries this chart's
    // symbol.
    EXPECT_EQ(UpdateOf(*m_frame, chartwindow::CmdDeleteSymbolStudies).enabled, 0);
    // "Delete All Line Studies": No keeps them, Yes takes every one.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    m_frame->SendMessage(WM_COMMAND, chartwindow::CmdDeleteAllStudies);
    EXPECT_TRUE(chart.FindLineStudy(L"Trend Line 2"));
    qel::gui::QueueMessageBoxAnswer(IDYES);
    m_frame->SendMessage(WM_COMMAND, chartwindow::CmdDeleteAllStudies);
    EXPECT_FALSE(chart.FindLineStudy(L"Trend Line 2"));
    EXPECT_EQ(UpdateOf(*m_frame, chartwindow::CmdDeleteAllStudies).enabled, 0);

    // "Delete" takes the context name's study only.
    PlaceHorizontal(*view, L"Horizontal", close);
    PlaceHorizontal(*view, L"Horizontal 2", close + 1);
    view->ContextName = L"Horizontal 2";
    m_frame->SendMessage(WM_COMMAND, chartwindow::CmdDeleteStudy);
    EXPECT_FALSE(chart.FindLineStudy(L"Horizontal 2"));
    EXPECT_TRUE(chart.FindLineStudy(L"Horizontal"));
}

// First asks SourceEntries directly what would be offered for each panel, then opens the dialog to
// check its refusals and how it loads an existing alert.
TEST_F(ChartAlertsEndToEnd, TheAlertDialogOffersTheCurrentPanelsSeriesAndRefusesWithoutSourceOrDirection)
{
    CChartView* view = OpenGldx();
    ASSERT_NE(view, nullptr) << H.LogText();
    CPriceChartCtrl& chart = view->Chart;
    // An indicator and an overlay in the price panel, an indicator panel.
    chart.AddIndicator(0, L"SMA", view->MainPanel, false);
    chart.AddOverlay(L"THMS", view->MainPanel, RGB(0, 255, 0));
    const int lower = chart.AddPanel();
    chart.AddIndicator(54, L"Relative Strength Index", lower, false);
    chart.Update();
    // Works from the view alone and needs no open dialog, so the list can be checked for several
    // panels in turn.
    const std::vector<CString> entries = CChartAlertDlg::SourceEntries(*view);
    std::vector<std::string> texts;
    for (const CString& e : entries)
        texts.push_back(Narrow(e));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "GLDX.CLOSE"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "SMA"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "THMS"), texts.end());
    // The price series is offered by its close only, and an indicator in another panel not at all.
    for (const char* never : {"GLDX.OPEN", "GLDX.HIGH", "GLDX.LOW", "RELATIVE STRENGTH INDEX"})
        EXPECT_EQ(std::find(texts.begin(), texts.end(), never), texts.end()) << never;
    // A count of exactly 1 for each entry shows that no series is listed twice.
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(std::count(texts.begin(), texts.end(), texts[i]), 1) << texts[i];
    // The indicator panel offers its indicator only.
    chart.m_CurrentPanel = chart.m_Panels[lower];
    const std::vector<CString> lowerEntries = CChartAlertDlg::SourceEntries(*view);
    ASSERT_EQ(lowerEntries.size(), 1u);
    EXPECT_EQ(Narrow(lowerEntries[0]), "RELATIVE STRENGTH INDEX");
    // Back to the price panel, or the dialog opened below would not have GLDX.CLOSE among its
    // sources.
    chart.m_CurrentPanel = chart.m_Panels[view->MainPanel];

    // The refusals keep the dialog open.
    PlaceHorizontal(*view, L"Horizontal", LastClose(*view));
    ASSERT_TRUE(EditAlertOf(*view, L"Horizontal", [&](CChartAlertDlg& dialog) {
        qel::gui::TakeMessageBoxRecords();
        // Both the selection and the text are emptied, as the box may hold a text without a
        // selected entry. A direction is ticked, so the missing source is the only ground for
        // refusal.
        dialog.SourceBox.SetCurSel(-1);
        dialog.SourceBox.SetWindowText(L"");
        Tick(dialog, CChartAlertDlg::AboveId, true);
        EXPECT_FALSE(PressOk(dialog));
        auto boxes = qel::gui::TakeMessageBoxRecords();
        EXPECT_EQ(boxes.size(), 1u);
        if (!boxes.empty()) {
            EXPECT_EQ(Narrow(boxes[0].text), "Please select a Source.");
            EXPECT_EQ(Narrow(boxes[0].caption), "Add Alert");
            EXPECT_NE(boxes[0].type & MB_ICONWARNING, 0u);
        }
        dialog.SourceBox.SetCurSel(dialog.SourceBox.FindStringExact(-1, L"GLDX.CLOSE"));
        // Now the source is present and the direction missing, which isolates the second refusal.
        Tick(dialog, CChartAlertDlg::AboveId, false);
        EXPECT_FALSE(PressOk(dialog));
        boxes = qel::gui::TakeMessageBoxRecords();
        EXPECT_EQ(boxes.size(), 1u);
        if (!boxes.empty()) {
            EXPECT_EQ(Narrow(boxes[0].text), "Please select when the alert shoud be triggered.");
        }
        // The refusal leaves the focus on the first direction box, where the trader has to act.
        EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), static_cast<int>(CChartAlertDlg::AboveId));
        // False makes the hook return Cancel, and the check after the call proves that the refused
        // attempts stored nothing.
        return false;
    }));
    EXPECT_TRUE(chart.GetAlertSeries(L"Horizontal").IsEmpty()) << "cancelled";
    // An existing alert opens with its series and flags.
    chart.SetAlertLine(L"Horizontal", L"GLDX.close", 0, 1, 1);
    ASSERT_TRUE(EditAlertOf(*view, L"Horizontal", [&](CChartAlertDlg& dialog) {
        CString source;
        dialog.SourceBox.GetWindowText(source);
        EXPECT_EQ(Narrow(source), "GLDX.CLOSE");
        EXPECT_EQ(dialog.IsDlgButtonChecked(CChartAlertDlg::AboveId), 0u);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CChartAlertDlg::BelowId), 1u);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CChartAlertDlg::RemoveId), 1u);
        return false;
    }));
}

// Opens the alert windows directly through ShowTriggeredAlert, without trades, so that stacking,
// placement and lifetime can be tested with chosen values. Firings of one line share a window;
// another line gets its own.
TEST_F(ChartAlertsEndToEnd, AlertWindowsStackDismissDisableCascadeAndCloseWithTheChart)
{
    CChartView* view = OpenGldx();
    ASSERT_NE(view, nullptr) << H.LogText();
    CPriceChartCtrl& chart = view->Chart;
    // Formatted with the same function as the window uses, so the test holds whatever the price
    // format is.
    const CString price1 = H.Global->FormatPrice(10), price2 = H.Global->FormatPrice(11),
                  price3 = H.Global->FormatPrice(12);
    auto fire = [&](const CString& line, double lineValue) {
        // The price passed is 0.1 above the line value, which fits the direction 1 for a rise.
        view->ShowTriggeredAlert(line, L"GLDX.close", 1, lineValue + 0.1, lineValue);
    };
    auto pressOk = [](CChartTriggeredDlg* dialog) {
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        qel::gui::PumpPending();
    };

    // Three firings stack; each OK shows the one before, the third closes.
    fire(L"H1", 10);
    fire(L"H1", 11);
    fire(L"H1", 12);
    ASSERT_EQ(view->TriggeredAlerts.size(), 1u);
    CChartTriggeredDlg* alert = WindowOf(*view, L"H1");
    // Once the window closes, the dialog object may no longer be used, so the raw handle is kept
    // for asking whether it still exists.
    HWND hwnd = alert->m_hWnd;
    EXPECT_EQ(ItemText(*alert, CChartTriggeredDlg::LineValueId), Narrow(price3));
    // The newest firing is on top: the window goes from 12 to 11 to 10, and the OK on 10 has
    // nothing left to show and closes it.
    pressOk(alert);
    EXPECT_EQ(ItemText(*alert, CChartTriggeredDlg::LineValueId), Narrow(price2));
    pressOk(alert);
    EXPECT_EQ(ItemText(*alert, CChartTriggeredDlg::LineValueId), Narrow(price1));
    pressOk(alert);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_TRUE(view->TriggeredAlerts.empty());
    EXPECT_EQ(view->LastTriggered, nullptr);

    // "Dismiss all messages": the first OK closes.
    fire(L"H1", 10);
    fire(L"H1", 11);
    alert = WindowOf(*view, L"H1");
    hwnd = alert->m_hWnd;
    alert->CheckDlgButton(CChartTriggeredDlg::DismissAllId, BST_CHECKED);
    pressOk(alert);
    EXPECT_FALSE(::IsWindow(hwnd));

    // "Disable alert" removes the alert and still shows the stack; Esc
    // shows the one before too.
    chart.SetAlertLine(L"H1", L"GLDX.close", 1, 0, 0);
    fire(L"H1", 10);
    fire(L"H1", 11);
    fire(L"H1", 12);
    alert = WindowOf(*view, L"H1");
    alert->CheckDlgButton(CChartTriggeredDlg::DisableId, BST_CHECKED);
    pressOk(alert);
    EXPECT_TRUE(chart.GetAlertSeries(L"H1").IsEmpty());
    ASSERT_EQ(WindowOf(*view, L"H1"), alert);
    EXPECT_EQ(ItemText(*alert, CChartTriggeredDlg::LineValueId), Narrow(price2));
    // Cancel goes back from 11 to 10 and leaves the window open on its last entry, so it can serve
    // as the reference for placing the next one.
    alert->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_EQ(ItemText(*alert, CChartTriggeredDlg::LineValueId), Narrow(price1));

    // A second line's window opens 30 pixels down and right of the first,
    // where a monitor lies beyond its corner, else centred over the chart.
    CRect first;
    alert->GetWindowRect(&first);
    fire(L"H2", 20);
    CChartTriggeredDlg* second = WindowOf(*view, L"H2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(view->LastTriggered, second);
    CRect r;
    second->GetWindowRect(&r);
    // Repeats the placement condition: only if a monitor lies 10 pixels beyond the first window's
    // corner is the 30 pixel step expected. On a small screen the position is not checked here.
    if (MonitorFromPoint(CPoint(first.right + 10, first.bottom + 10), MONITOR_DEFAULTTONULL) != nullptr) {
        EXPECT_EQ(r.left, first.left + 30);
        EXPECT_EQ(r.top, first.top + 30);
    }
    EXPECT_EQ(r.Size(), first.Size());
    // Far off the screen: centred over the chart.
    alert->SetWindowPos(nullptr, 30000, 30000, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // H2 opened last and would be the reference, so the window that was moved away is named as the
    // latest again.
    view->LastTriggered = alert;
    fire(L"H3", 30);
    CChartTriggeredDlg* third = WindowOf(*view, L"H3");
    ASSERT_NE(third, nullptr);
    CRect chartRect, thirdRect;
    view->GetWindowRect(&chartRect);
    third->GetWindowRect(&thirdRect);
    // A tolerance of 2 pixels covers the rounding when odd widths and heights are halved.
    EXPECT_NEAR(thirdRect.CenterPoint().x, chartRect.CenterPoint().x, 2);
    EXPECT_NEAR(thirdRect.CenterPoint().y, chartRect.CenterPoint().y, 2);

    // Closing the chart with its alert windows open leaves none.
    const HWND windows[] = {alert->m_hWnd, second->m_hWnd, third->m_hWnd};
    m_frame->DestroyWindow();
    qel::gui::PumpPending();
    for (HWND w : windows)
        EXPECT_FALSE(::IsWindow(w));
}

} // namespace
