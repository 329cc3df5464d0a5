// The view's hot keys, dropped file lists, context menu, styles, colours,
// sections, read-outs, update rules and dialog commands.
#include "ChartTestSupport.h"

#include "FrontEnd/Chart/ChartApp.h"
#include "FrontEnd/Chart/ChartResource.h"
#include "FrontEnd/Chart/MainFrame.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/Resource.h"

namespace {

// Adds a hot key file writer and a short view of the hub's general messages to the daily chart
// fixture. Neither helper clears anything, so tests empty Hub.General themselves between steps.
class ChartViewCommands : public ChartDailyTest {
protected:
    // Special hot key rows (kind 3): id and action code, keys F5, F6, ...
    static void WriteHotKeys(const std::vector<std::pair<int, int>>& rows)
    {
        HotKeyRows file;
        WORD key = VK_F5;
        for (const auto& [id, action] : rows) {
            auto row = std::make_unique<CHotKeyRow>();
            row->Id = static_cast<std::uint16_t>(id);
            row->Kind = CHotKeyRow::SpecialKind;
            row->Action = action;
            row->Key = key++;
            row->Name.Format(L"row %d", id);
            file.push_back(std::move(row));
        }
        // The path is relative and so falls in the fixture's folder. A failed assertion here
        // leaves only this helper; the calling test runs on.
        ASSERT_TRUE(WriteHotKeyFile(L".\\$QelHotKey.dat", file));
    }
    std::vector<int> GeneralCodes() const
    {
        // Keeps the order of sending, so a comparison checks the sequence as well as the codes.
        std::vector<int> codes;
        for (const auto& [code, text] : Hub.General)
            codes.push_back(code);
        return codes;
    }
};

// What an update rule asked of a menu item.
class RecordingCmdUI : public CCmdUI {
public:
    // Update handlers tell items apart by m_nID, so setting it is enough to ask about one item
    // without a menu.
    explicit RecordingCmdUI(UINT id) { m_nID = id; }
    void Enable(BOOL on) override { enabled = on != FALSE; }
    void SetCheck(int check) override { checked = check; }
    // Starts as true: a rule that never calls Enable reads as enabled.
    bool enabled = true;
    // -1 means SetCheck was never called, which differs from 0, an item explicitly unchecked.
    int checked = -1;
};

TEST_F(ChartViewCommands, HotKeysReachManagerThroughTheCommandRouting)
{
    WriteHotKeys({{11000, 38}, {11001, 42}, {11002, 61}, {11003, 45}});
    View->EnableChartHotKeys(true);
    ASSERT_NE(View->m_hotKeys.Accelerators(), nullptr);

    View->SendMessage(WM_COMMAND, 11000, 0);
    View->SendMessage(WM_COMMAND, 11002, 0);
    View->SendMessage(WM_COMMAND, 11003, 0);
    // In order of sending: action 38 gives code 56, action 61 gives 39 and action 45 gives 75.
    EXPECT_EQ(GeneralCodes(), (std::vector<int>{56, 39, 75}));
    // Action 42 has no effect in the chart; an id beyond the rows is no hot key.
    Hub.General.clear();
    View->SendMessage(WM_COMMAND, 11001, 0);
    View->SendMessage(WM_COMMAND, 11009, 0);
    EXPECT_TRUE(Hub.General.empty());

    // The row's key itself, as the key filter translates it.
    MSG key{View->GetSafeHwnd(), WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
    // F5 belongs to the first row, id 11000, so the key ends in the same code 56 as the command
    // did. A true result means the key was used up.
    EXPECT_TRUE(View->PreTranslateMessage(&key));
    EXPECT_EQ(GeneralCodes(), std::vector<int>{56});

    // Switched off, the same commands do nothing.
    Hub.General.clear();
    View->EnableChartHotKeys(false);
    EXPECT_EQ(View->m_hotKeys.Accelerators(), nullptr);
    View->SendMessage(WM_COMMAND, 11000, 0);
    // With the accelerator table gone the same F5 is no longer taken by the filter.
    EXPECT_FALSE(View->PreTranslateMessage(&key));
    EXPECT_TRUE(Hub.General.empty());
}

TEST_F(ChartViewCommands, AFileListDroppedOnTheViewGoesByTheChartFileRules)
{
    // Empties the record of earlier boxes, so that Boxes() below returns just those the drops
    // cause.
    qel::gui::TakeMessageBoxRecords();
    const struct {
        std::vector<CString> paths;
        UINT message;
    } cases[] = {
        {{L"/tmp/a.chr", L"/tmp/b.chr"}, IDS_DROP_MANY_FILES},
        {{L"/tmp/notes.txt"}, IDS_DROP_NOT_CHART},
    };
    for (const auto& c : cases) {
        // Queued before the drop because the box opens while the drop is being handled.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        qel::gui::DropFilesOnWindow(View->GetSafeHwnd(), POINT{100, 100}, c.paths, DROPEFFECT_COPY);
        // Exactly one box per drop: two chart files at once bring the first message, a single file
        // of another kind the second. Boxes() also empties the record for the next case.
        EXPECT_EQ(Boxes(), std::vector<CString>{Text(c.message)}) << c.message;
    }
    EXPECT_TRUE(Hub.Charts.empty());
}

TEST_F(ChartViewCommands, TheContextMenuHoldsItsItemsOnlyOnAShownChart)
{
    const auto ids = [](CMenu& menu) {
        std::vector<UINT> found;
        // GetMenuItemID gives no usable id for a sub-menu, so those are recognised by GetSubMenu
        // and noted as 1. A separator's id is 0 already.
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i)
            found.push_back(menu.GetSubMenu(static_cast<int>(i)) != nullptr ? 1u : menu.GetMenuItemID(static_cast<int>(i)));
        return found;
    };
    View->Chart().SetShown(false);
    CMenu hidden;
    // Even with the main menu asked for, a hidden chart offers just the one item that opens the
    // chart dialog.
    ASSERT_TRUE(View->BuildChartContextMenu(hidden, true));
    EXPECT_EQ(ids(hidden), std::vector<UINT>{ID_CHART_DIALOG});

    ShowDaily();
    ASSERT_TRUE(View->Chart().IsShown());
    // The build looks at the section the menu was opened on; any section but the main series' one
    // leaves the study removal usable.
    View->m_nMenuSection = 1;
    CMenu shown;
    ASSERT_TRUE(View->BuildChartContextMenu(shown, false));
    // Sub-menus as 1, separators as 0.
    const std::vector<UINT> expected = {ID_CHART_DIALOG, 0, 1, 1, 1, 0, ID_CHART_STUDY, ID_CHART_LINE_PERIODS,
                                        ID_CHART_OVERLAY, ID_CHART_HLINE_MODE, 1, 0, ID_CHART_FIBO_MODE,
                                        ID_CHART_FIBO_OFF, ID_CHART_PIVOT, 0, 1, 0, ID_CHART_RECT_MODE,
                                        ID_CHART_DATA_VIEW, 0, ID_CHART_DATA_WINDOW, 0, ID_CHART_SETTINGS, 0,
                                        ID_CHART_REMOVE_STUDY, ID_CHART_SECTION_UP, ID_CHART_SECTION_DOWN};
    EXPECT_EQ(ids(shown), expected);
    CString text;
    shown.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, Text(IDS_MENU_CHART_DIALOG));

    // On the main series' section the study removal is greyed and names no
    // command; asked for, the whole main menu comes before the section moves.
    View->m_nMenuSection = 0;
    CMenu main;
    ASSERT_TRUE(View->BuildChartContextMenu(main, true));
    const std::vector<UINT> got = ids(main);
    // The 28 entries become 30. The removal keeps position 25 but carries id 0, and the main menu
    // is the sub-menu at position 27.
    ASSERT_EQ(got.size(), expected.size() + 2);
    EXPECT_EQ(got[25], 0u);
    EXPECT_NE(main.GetMenuState(25, MF_BYPOSITION) & MF_GRAYED, 0u);
    EXPECT_EQ(got[27], 1u);
}

TEST_F(ChartViewCommands, BarStylesChangeTheBarsOrAskForThemAgain)
{
    ShowReply("GLDX", 1, 1, CQELChartView::ChartTick, {{"202612171430", 10, 10, 10, 10}});
    // Only requests made by the commands below are to count.
    Hub.Charts.clear();
    View->OnBarStyle(ID_CHART_BAR_STYLE1);
    View->OnBarsAsLine();
    EXPECT_EQ(View->m_nBarType, 0); // a tick chart has no bars
    EXPECT_TRUE(Hub.Charts.empty());

    ShowDaily();
    Hub.Charts.clear();
    View->OnBarStyle(ID_CHART_BAR_STYLE1);
    // All three settings follow: the current type, the one kept for this chart kind and the
    // pending one.
    EXPECT_EQ(View->m_nBarType, 1);
    EXPECT_EQ(View->m_nChartKindBarType, 1);
    EXPECT_EQ(View->m_nPendingBarType, 1);
    EXPECT_TRUE(Hub.Charts.empty()); // the bars shown take the style
    EXPECT_TRUE(View->m_bModified);

    View->OnBarsAsLine();
    EXPECT_TRUE(View->m_bBarLine);
    // The line counts as bar type 3 beside its own flag, and unlike a change from one bar style to
    // another it sends a request.
    EXPECT_EQ(View->m_nBarType, 3);
    ASSERT_EQ(Hub.Charts.size(), 1u);
    Hub.Charts.clear();
    // Back from a line to bars: asked for again.
    View->OnBarStyle(ID_CHART_BAR_STYLE2);
    EXPECT_FALSE(View->m_bBarLine);
    EXPECT_EQ(View->m_nBarType, 2);
    // Leaving the line costs one request as well, although style 1 above was taken without any.
    EXPECT_EQ(Hub.Charts.size(), 1u);
}

TEST_F(ChartViewCommands, ColourCommandsTakeTheDialogsColour)
{
    ShowDaily();
    COLORREF chosen = RGB(10, 20, 30);
    bool ok = true;
    // Takes the dialog's place. It captures both variables by reference, so assigning to chosen or
    // ok later changes what the next command gets.
    View->RunColourDialog = [&](COLORREF& colour) {
        colour = chosen;
        return ok;
    };
    // Axes: the time axis for any section but 0, the value axes for 0.
    View->m_nMenuSection = 1;
    View->m_nTheme = 2;
    View->OnAxesColour();
    EXPECT_EQ(View->Chart().TimeAxisColor, chosen);
    // Picking a single colour ends the theme: 2 falls back to 0.
    EXPECT_EQ(View->m_nTheme, 0);
    View->m_nMenuSection = 0;
    chosen = RGB(40, 50, 60);
    View->OnAxesColour();
    EXPECT_EQ(View->Chart().AxisColor, chosen);

    // A trend line keeps its colour over repaints; nothing is sent.
    View->Chart().AddLine({0, 10, 2, 12});
    View->OnToolNewLineTChart();
    // Drawing the line sent its record; cleared so that the check below sees only what the colour
    // change sends.
    Hub.General.clear();
    View->Chart().SelectedLine = 0;
    chosen = RGB(200, 100, 0);
    View->OnTrendColour();
    // A repaint puts the lines on the tool again from their records, so the colour survives only
    // if OnTrendColour stored it in the record and not just on the tool.
    View->DoChartRepaint();
    ASSERT_EQ(View->Chart().GetLineCount(), 1);
    EXPECT_EQ(View->Chart().GetLine(0)->pen, chosen);
    EXPECT_TRUE(Hub.General.empty());

    // Cancelled: the series keeps its colour.
    ok = false;
    View->m_nMenuSeries = 0;
    const COLORREF before = View->Chart().GetSeries(0)->colour;
    View->OnSeriesColour();
    EXPECT_EQ(View->Chart().GetSeries(0)->colour, before);
    ok = true;
    View->OnSeriesColour();
    EXPECT_EQ(View->Chart().GetSeries(0)->colour, chosen);
}

TEST_F(ChartViewCommands, SectionsMoveAndLoseTheirStudiesButTheMainOneStays)
{
    ShowDaily();
    // Passing -1 gives the study a section of its own; removing it later lowers the number of
    // panels by one.
    const int study = View->Chart().AddStudySeries(L"MA", 0, -1);
    ASSERT_GE(study, 0);
    const int panel = View->Chart().GetSeries(study)->panel;
    const int panels = View->Chart().GetPanelCount();

    View->m_nMenuSection = View->Chart().GetSeries(0)->panel;
    View->OnRemoveStudy();
    // The study is the last series, so study + 1 is the full count: nothing was removed from the
    // main section.
    EXPECT_EQ(View->Chart().GetSeriesCount(), study + 1);

    View->m_nMenuSection = panel;
    View->OnSectionUp();
    // Moving up swaps two neighbours: the study takes panel - 1 and series 1, which was there,
    // takes the study's old place.
    EXPECT_EQ(View->Chart().GetSeries(study)->panel, panel - 1);
    EXPECT_EQ(View->Chart().GetSeries(1)->panel, panel);
    // The section commands act on m_nMenuSection, so it has to name the study's new place before
    // the move back.
    View->m_nMenuSection = panel - 1;
    View->OnSectionDown();
    EXPECT_EQ(View->Chart().GetSeries(study)->panel, panel);

    View->m_nMenuSection = panel;
    View->OnRemoveStudy();
    EXPECT_EQ(View->Chart().GetSeriesCount(), study);
    EXPECT_EQ(View->Chart().GetPanelCount(), panels - 1);
}

TEST_F(ChartViewCommands, SectionReadoutsNameTheSeriesAndTheirLastValues)
{
    ShowDaily();
    View->m_bShowSectionValue = false;
    // With values switched off the read-out is the bare title.
    EXPECT_EQ(View->SectionReadout(0), View->Chart().GetSeriesTitle(0));
    View->m_bShowSectionValue = true;
    const CString main = View->SectionReadout(0);
    EXPECT_NE(main.Find(View->Chart().GetSeriesTitle(0)), -1) << main.GetString();
    // 12.5 is the close of the newest bar. The expected text comes from the view's own formatter
    // and settings, so the check does not depend on the decimals or the comma in force.
    EXPECT_NE(main.Find(View->FormatDecimal(12.5, View->Chart().UseComma, View->m_nPriceDecimals)), -1)
        << main.GetString();
    // Series 1 holds the volume; 100 is the default volume of a Bar. The text begins with a space
    // here.
    EXPECT_EQ(View->SectionReadout(1), L" " + View->Chart().GetSeriesTitle(1) + L" " + View->FormatThousands(100, View->m_bVolThousands, View->m_nVolThreshold));
    // A section number beyond those on the chart gives an empty text, not an error.
    EXPECT_TRUE(View->SectionReadout(7).IsEmpty());
}

TEST_F(ChartViewCommands, UpdateRulesFollowTheChart)
{
    ShowDaily();
    // Runs one item through the view's rules and returns the answers as a copy, fresh for each
    // question, so no state carries over between checks.
    const auto rule = [&](UINT id) {
        RecordingCmdUI ui(id);
        View->OnUpdateCommand(&ui);
        return ui;
    };
    EXPECT_FALSE(rule(ID_TREND_DELETE).enabled);
    EXPECT_FALSE(rule(ID_TREND_DELETE_ALL).enabled);
    // Put on the tool without a record: the rules look at the lines shown. One line is enough for
    // deleting all, while deleting one also needs a selection.
    View->Chart().AddLine({0, 10, 2, 12});
    EXPECT_TRUE(rule(ID_TREND_DELETE_ALL).enabled);
    EXPECT_FALSE(rule(ID_TREND_DELETE).enabled);
    View->Chart().SelectedLine = 0;
    EXPECT_TRUE(rule(ID_TREND_DELETE).enabled);
    EXPECT_EQ(rule(ID_CHART_DAYS).checked, 1);
    EXPECT_EQ(rule(ID_CHART_BARS).checked, 0);
    EXPECT_EQ(rule(ID_CHART_LINE).checked, 0);
    EXPECT_TRUE(rule(ID_CHART_FIBO_MODE).enabled);
    View->m_bBarLine = true;
    // The Fibonacci mode is offered for bars but not while the daily chart is drawn as a line.
    EXPECT_FALSE(rule(ID_CHART_FIBO_MODE).enabled);

    RecordingCmdUI style(ID_CHART_BAR_STYLE1);
    View->m_bBarLine = false;
    View->m_nBarType = 1;
    // Bar styles have an update handler of their own, apart from OnUpdateCommand.
    View->OnUpdateBarStyle(&style);
    EXPECT_EQ(style.checked, 1);
}

TEST_F(ChartViewCommands, DialogCommandsTakeWhatTheDialogsGive)
{
    ShowDaily();
    // Another chart program.
    View->OnStartChartProgram();
    // The hub only notes the name, so no program is started.
    EXPECT_EQ(Hub.Started, std::vector<CString>{L"Chart"});

    // Chart properties: the timer's period and the trading day.
    View->RunCommandDialog = [this](CDialog&) {
        View->m_dlgChartProp.m_dUpdateInterval = 0.5;
        View->m_dlgChartProp.m_nStartDayHour = 9;
        return static_cast<INT_PTR>(IDOK);
    };
    View->OnChartProperties();
    // The interval is given in seconds and kept in milliseconds: 0.5 becomes 500.
    EXPECT_EQ(View->m_nTimerPeriodMs, 500);
    EXPECT_EQ(View->m_nStartDayHour, 9);

    // Settings: extending the lines takes effect at once.
    View->Chart().AddLine({0, 10, 1, 11});
    View->OnToolNewLineTChart();
    View->RunCommandDialog = [](CDialog& dialog) {
        // Casting to a reference throws if another dialog turns up, so a wrong dialog fails the
        // test instead of passing unnoticed.
        ChartSettingsValues& values = dynamic_cast<CQELChartSettingsPage&>(dialog).Values();
        values.extendTrendlines = true;
        values.colours[ChartSettingsValues::Background] = RGB(1, 2, 3);
        values.drawBorders = false;
        return static_cast<INT_PTR>(IDOK);
    };
    // Taken beforehand to show that changing the background leaves the colours not touched in the
    // dialog alone.
    const COLORREF grid = View->Chart().GridColor;
    View->OnChartSettings();
    EXPECT_TRUE(View->m_bExtendTrendlines);
    EXPECT_EQ(View->Chart().BackColor, RGB(1, 2, 3));
    EXPECT_EQ(View->m_clrChartBack, RGB(1, 2, 3));
    EXPECT_EQ(View->Chart().GridColor, grid); // the others as they were
    EXPECT_FALSE(View->Chart().DrawBorders);
    ASSERT_EQ(View->Chart().GetLineCount(), 1);
    // The line drawn from 0 to 1 now reaches x = 2, the last bar.
    EXPECT_DOUBLE_EQ(View->Chart().GetLine(0)->x2, 2);

    // The pivot window gets the day before the last.
    View->OnPivotPoints();
    ASSERT_NE(View->m_pivot, nullptr);
    EXPECT_TRUE(View->m_pivot->m_bHasValues);
    // The values are those of 20120515, the middle bar: high 12, low 10, close 11.5. The newest
    // day is left out.
    EXPECT_DOUBLE_EQ(View->m_pivot->m_dHigh, 12);
    EXPECT_DOUBLE_EQ(View->m_pivot->m_dLow, 10);
    EXPECT_DOUBLE_EQ(View->m_pivot->m_dClose, 11.5);
    // Closed here because the pivot window stays open after the command returns.
    View->m_pivot->DestroyWindow();

    // Save as default: the section Chart-0 with the window's place, and a word.
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    View->OnSaveAsDefault();
    EXPECT_EQ(Boxes(), std::vector<CString>{Text(IDS_SAVED_AS_DEFAULT)});
    TCHAR text[64] = {};
    GetPrivateProfileString(L"Chart-0", L"WindowPos", L"", text, 64, L".\\$QelLast.ini");
    // The default passed above is empty, so any text proves that the key was written to the file
    // in the test's folder.
    EXPECT_NE(CString(text), CString());
}

// A daily chart of GLDX with an RSI panel and SLVX laid over it: the colour
// picked for the overlay colours its scale; the colour picked for the main
// series colours the study panel's scale.
TEST_F(ChartViewCommands, ASeriesColourPickedFromTheMenuColoursTheScalesThatFollowIt)
{
    ShowDaily();
    Parent.ShowWindow(SW_SHOW);
    // ShowReply puts the symbol into the sent request and the reply, but not into m_chartRqst, so
    // it is filled in here.
    View->m_chartRqst.Sym = "GLDX";
    // One hook serves both commands. A pointer cast gives null for the other dialog type, so each
    // dialog gets only its own entry.
    View->RunCommandDialog = [](CDialog& dialog) {
        if (auto* study = dynamic_cast<CQELDlgStudy*>(&dialog))
            study->m_strCode = L"RSI";
        if (auto* add = dynamic_cast<CQELDlgAddSymbol*>(&dialog))
            add->m_strSymbol = L"SLVX";
        return static_cast<INT_PTR>(IDOK);
    };
    View->SendMessage(WM_COMMAND, ID_CHART_STUDY);
    View->SendMessage(WM_COMMAND, ID_CHART_OVERLAY);
    ASSERT_TRUE(View->m_bOverlay);
    // The hub answers both symbols' requests.
    for (const char* sym : {"GLDX", "SLVX"}) {
        // Symbol, granularity and interval are set as in the daily chart's request; the symbol
        // tells the main reply from the overlay's.
        CChartRplyMsg reply;
        reply.Sym = sym;
        reply.Granularity = 5;
        reply.Interval = 1;
        reply.QuoteEntitlement0 = 127;
        for (const Bar& bar : std::vector<Bar>{{"20120516", 22, 23, 21, 22.5}, {"20120515", 21, 22, 20, 21.5},
                                                {"20120514", 20, 21, 19, 20.5}})
            reply.AddChartItem(ItemOf(bar));
        View->UpdateChartWithReplySnap(reply);
    }
    CQELTChart& chart = View->Chart();
    // The overlay is found by its name OL; a negative index would mean that it was never added.
    const int overlay = chart.FindSeriesIndex(L"OL");
    ASSERT_GE(overlay, 0);
    ASSERT_GE(chart.GetPanelCount(), 2);

    COLORREF chosen = 0;
    View->RunColourDialog = [&](COLORREF& colour) {
        colour = chosen;
        return true;
    };
    // Leaves no earlier answer in the queue that could be taken by the menus opened below.
    qel::gui::ClearPopupMenuAnswers();
    // The right press on the view in a series' column, then its colour command.
    const auto pickColour = [&](int series) {
        // Columns follow the order of the active series, which need not match the series numbers,
        // so the column is searched for. It stays -1 for a series that is not active.
        int column = -1;
        for (int i = 0; i < chart.GetActiveSeriesCount(); ++i)
            if (chart.GetActiveSeriesIndex(i) == series)
                column = i;
        // A failed assertion leaves just the lambda; the checks after the call still run.
        ASSERT_GE(column, 0);
        CRect client;
        View->GetClientRect(&client);
        // The middle of the column: for column 1 of 4 in a client area 800 wide this is 3 * 800 /
        // 8 = 300, well away from both neighbours.
        const int x = (2 * column + 1) * client.Width() / (2 * chart.GetActiveSeriesCount());
        // Must be queued before the press, since the press is what opens the menu.
        qel::gui::QueuePopupMenuAnswer(ID_CHART_SERIES_COLOUR);
        View->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, 20));
        // Handles whatever the press left in the message queue before the results are looked at.
        qel::gui::PumpPending();
        // The press itself has to settle which series the colour command will act on.
        ASSERT_EQ(View->m_nMenuSeries, series);
    };
    chosen = RGB(200, 120, 40);
    pickColour(overlay);
    EXPECT_EQ(chart.GetSeries(overlay)->colour, chosen);
    // The overlay is measured on the left axis, so that scale takes its colour.
    EXPECT_EQ(chart.GetAxisColour(CPlotChart::LeftAxis), chosen);

    chosen = RGB(30, 160, 220);
    pickColour(0);
    EXPECT_EQ(chart.GetSeries(0)->colour, chosen);
    // Panel 0 belongs to the main series; the scales of the panels below it follow the main
    // colour.
    for (int panel = 1; panel < chart.GetPanelCount(); ++panel)
        EXPECT_EQ(chart.GetAxisColour(panel), chosen) << panel;
    // Still the colour of the first pick: the main series does not reach the overlay's scale.
    EXPECT_EQ(chart.GetAxisColour(CPlotChart::LeftAxis), RGB(200, 120, 40));
}

// The debug window: none at first, so nothing is logged; command 32832 opens
// it once and the view's lines go to it; closed, the logging stops again.
TEST_F(ChartViewCommands, TheDebugWindowOpensOnceAndTakesTheLinesOnlyWhileItIsOpen)
{
    const auto checked = [&] {
        RecordingCmdUI item(ID_CHART_DEBUG_WINDOW);
        View->OnUpdateCommand(&item);
        return item.checked;
    };
    // An action that writes debug lines when there is a window for them; repeated in each state to
    // see whether anything is logged.
    const auto switchChart = [&] {
        View->SwitchChartSymbol(L"GLDX", L"*", false, true, false);
    };
    switchChart();
    EXPECT_EQ(checked(), 0);
    EXPECT_TRUE(View->m_debugLines.Lines().empty());

    View->SendMessage(WM_COMMAND, ID_CHART_DEBUG);
    const HWND shown = View->m_debugFrame.GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(shown));
    EXPECT_TRUE(::IsWindowVisible(shown));
    EXPECT_EQ(checked(), 1);
    switchChart();
    const std::size_t logged = View->m_debugLines.Lines().size();
    EXPECT_GT(logged, 0u);
    // The lines are kept both in m_debugLines and in the window's list, and the two must agree in
    // number.
    EXPECT_EQ(View->m_debugList.GetCount(), static_cast<int>(logged));
    // A second use keeps the window there is.
    View->SendMessage(WM_COMMAND, ID_CHART_DEBUG);
    EXPECT_EQ(View->m_debugFrame.GetSafeHwnd(), shown);

    ::SendMessage(shown, WM_CLOSE, 0, 0);
    ASSERT_FALSE(::IsWindow(shown));
    EXPECT_EQ(checked(), 0);
    switchChart();
    // Closing keeps the lines logged so far; the count only has to stop growing.
    EXPECT_EQ(View->m_debugLines.Lines().size(), logged);
}

TEST_F(ChartViewCommands, TheOverlayDialogAddsMovesAndRemovesTheOverlay)
{
    ShowDaily();
    View->m_chartRqst.Sym = "GLDX";
    CString symbol;
    bool right = false, remove = false;
    // Reads the three variables at the time of each call, so the steps below just change them and
    // run the command again.
    View->RunCommandDialog = [&](CDialog& dialog) {
        auto& add = dynamic_cast<CQELDlgAddSymbol&>(dialog);
        add.m_strSymbol = symbol;
        add.m_bRightAxis = right;
        add.m_bRemove = remove;
        return static_cast<INT_PTR>(IDOK);
    };
    // The chart's own symbol, an empty one and a text of no symbol's form change nothing.
    for (const wchar_t* text : {L"GLDX", L"", L"A B;C"}) {
        symbol = text;
        Hub.Charts.clear();
        View->OnOverlaySymbol();
        EXPECT_FALSE(View->m_bOverlay) << CStringA(text).GetString();
        EXPECT_TRUE(Hub.Charts.empty());
    }

    symbol = L"SLVX";
    View->OnOverlaySymbol();
    EXPECT_TRUE(View->m_bOverlay);
    EXPECT_EQ(View->m_strOverlaySym, L"SLVX");
    // With the right axis not chosen the overlay goes to the left one.
    EXPECT_TRUE(View->m_bOverlayLeft);
    // One request goes out, for the overlay alone; the chart's own symbol is not fetched again.
    ASSERT_EQ(Hub.Charts.size(), 1u);
    EXPECT_EQ(Hub.Charts[0].RqstType, '<');
    EXPECT_GE(Hub.Charts[0].MinItems, CQELChartView::LeastRequestItems);
    // The list of requests sent holds both symbols, the overlay's second.
    ASSERT_EQ(View->m_sentRqsts.size(), 2u);
    EXPECT_EQ(View->m_sentRqsts[1].Sym, "SLVX");
    ASSERT_FALSE(Hub.Quotes.empty());
    // The overlay also needs running quotes, registered with flag 1.
    EXPECT_EQ(Hub.Quotes.back().flag, 1);

    // The same symbol again: only the axis side changes.
    Hub.Charts.clear();
    right = true;
    View->OnOverlaySymbol();
    EXPECT_FALSE(View->m_bOverlayLeft);
    // The data is there already, so changing the side needs no request.
    EXPECT_TRUE(Hub.Charts.empty());

    // Removed: the main symbol alone is asked for again.
    remove = true;
    View->OnOverlaySymbol();
    EXPECT_FALSE(View->m_bOverlay);
    EXPECT_TRUE(View->m_strOverlaySym.IsEmpty());
    ASSERT_EQ(Hub.Charts.size(), 1u);
    EXPECT_EQ(Hub.Charts[0].Sym, "GLDX");
}

TEST_F(ChartViewCommands, EveryModesCursorIsTheProgramsOwn)
{
    // Looks in the module that the fixture set as resource handle; a missing cursor would come
    // back as null.
    for (int id : {CursorValueAxis, CursorTimeAxis, CursorSection, CursorRectFirst, CursorRectInside, CursorRect,
                   CursorZoom, CursorTrend})
        EXPECT_NE(::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id)), nullptr) << id;
    ShowDaily();
    View->OnZoomMode();
    EXPECT_EQ(View->CursorForModes(), CursorZoom);
    View->m_bOverValueAxis = true;
    // The value axis takes precedence over a mode that is switched on: the zoom is still active
    // here.
    EXPECT_EQ(View->CursorForModes(), CursorValueAxis);
    View->m_bOverValueAxis = false;
    View->CancelMouseModes();
    // 0 means that no mode or axis claims the cursor.
    EXPECT_EQ(View->CursorForModes(), 0);
}

TEST_F(ChartViewCommands, AnotherChartStartsFromTheProgramsFolderWithTheCommonSwitches)
{
    // ChartCommandLine() gives access to one object shared by the whole process, so the values set
    // here are taken back at the end of the test.
    ChartCommandLine().m_strPid = L"TRADER1";
    ChartCommandLine().m_strServerIP = L"127.0.0.1";
    ChartCommandLine().m_nServerPort = 19001;
    CQELMainFrame frame;
    CString path;
    std::vector<CString> arguments;
    // Catches the start and keeps path and arguments; no process is launched. The 77 it returns is
    // taken as success.
    frame.StartProgramHook = [&](const CString& p, const std::vector<CString>& a) {
        path = p;
        arguments = a;
        return static_cast<DWORD>(77);
    };
    ASSERT_TRUE(frame.StartHelperProgram(L"Chart", {}));
    // The folder of the running program as the system names it.
    const std::string self = qel::ToNativePath(qel::GetModulePath());
    ASSERT_EQ(self.front(), '/');
    // The last part of the running program's path is replaced: /a/b/prog gives /a/b/Chart.
    EXPECT_EQ(qel::WideToUtf8(path), self.substr(0, self.rfind('/')) + "/Chart");
    // No origin id was set, yet its switch is passed on with an empty value. The order of the
    // switches is checked too.
    const std::vector<CString> expected = {L"/Pid:TRADER1", L"/OriginPid:", L"/ServerIp:127.0.0.1", L"/ServerPort:19001",
                                           L"/IniFile:.\\$QelLast.ini"};
    EXPECT_EQ(arguments, expected);
    // A name only: nothing of another folder starts.
    path.Empty();
    EXPECT_FALSE(frame.StartHelperProgram(L"../Chart", {}));
    EXPECT_FALSE(frame.StartHelperProgram(L"", {}));
    // Emptied before the two refused names, so a call of the hook would have left a path here.
    EXPECT_TRUE(path.IsEmpty());
    // Later tests in the same process would otherwise see these values.
    ChartCommandLine().m_strPid.Empty();
    ChartCommandLine().m_strServerIP.Empty();
    ChartCommandLine().m_nServerPort = 0;
}

// ------------------------------------- fonts, theme and title parts; data window kinds; grid

TEST_F(ChartViewCommands, TheSettingsSheetShowsAndTakesFontsThemeAndTitleParts)
{
    ShowDaily();
    View->m_nTheme = 2;
    View->m_nPointSize = 9;
    View->m_strFaceName = L"Arial";
    View->m_bTitleBold = false;
    View->m_bTitleItalic = true;
    // Differs from the sheet's later state at positions 1 and 3, so a mix-up of the parts shows.
    const bool parts[7] = {true, true, true, false, false, true, false};
    std::copy(std::begin(parts), std::end(parts), View->m_bGeneral);
    using Page = CQELChartSettingsPage;
    // The real page, filled from the chart; then the trader's entries and OK.
    struct Entry {
        const wchar_t *theme, *size, *face;
    };
    Entry entry{};
    std::vector<CString> shown;
    std::vector<int> shownChecks;
    View->RunCommandDialog = [&](CDialog& dialog) {
        // Created without a modal loop, so that the hook can read and fill the real controls
        // before it presses OK itself.
        if (!dialog.Create(Page::IDD, View))
            return static_cast<INT_PTR>(IDCANCEL);
        shown.clear();
        shownChecks.clear();
        for (const int id : {Page::ThemeEdit, Page::AxisSizeEdit, Page::AxisFaceEdit}) {
            CString text;
            dialog.GetDlgItemText(id, text);
            shown.push_back(text);
        }
        // Relies on the check boxes having consecutive ids: bold, italic, then the seven title
        // parts, nine in all.
        for (int id = Page::TitleBoldCheck; id < Page::FirstTitleOptionCheck + 7; ++id)
            shownChecks.push_back(dialog.IsDlgButtonChecked(id));
        dialog.SetDlgItemText(Page::ThemeEdit, entry.theme);
        dialog.SetDlgItemText(Page::AxisSizeEdit, entry.size);
        dialog.SetDlgItemText(Page::AxisFaceEdit, entry.face);
        dialog.CheckDlgButton(Page::TitleBoldCheck, BST_CHECKED);
        dialog.CheckDlgButton(Page::TitleItalicCheck, BST_UNCHECKED);
        dialog.CheckDlgButton(Page::FirstTitleOptionCheck + 1, BST_UNCHECKED);
        dialog.CheckDlgButton(Page::FirstTitleOptionCheck + 3, BST_CHECKED);
        // OK has to be sent while the controls still exist, because this is when the page takes
        // over the entries.
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        dialog.DestroyWindow();
        return static_cast<INT_PTR>(IDOK);
    };
    // The face name has blanks around it, which must be gone when it is taken.
    entry = {L"3", L"12", L"  Courier New "};
    View->m_bModified = false;
    const CString stripBefore = View->TitleStripText();
    View->OnChartSettings();
    // The title strip follows its parts at once (the last price off, bid and ask on).
    EXPECT_NE(View->TitleStripText(), stripBefore);
    EXPECT_EQ(shown, (std::vector<CString>{L"2", L"9", L"Arial"}));
    // Bold off and italic on, followed by the seven parts exactly as set in the view.
    EXPECT_EQ(shownChecks, (std::vector<int>{0, 1, 1, 1, 1, 0, 0, 1, 0}));
    EXPECT_EQ(View->m_nTheme, 3);
    EXPECT_EQ(View->m_nPointSize, 12);
    EXPECT_EQ(View->Chart().FontPointSize, 12);
    EXPECT_EQ(View->m_strFaceName, L"Courier New");
    EXPECT_EQ(View->Chart().FontFace, L"Courier New");
    EXPECT_TRUE(View->m_bTitleBold);
    EXPECT_FALSE(View->m_bTitleItalic);
    // Against the start, part 1 went off and part 3 came on; the other five were left alone and
    // must be unchanged.
    const bool taken[7] = {true, false, true, true, false, true, false};
    EXPECT_TRUE(std::equal(std::begin(taken), std::end(taken), View->m_bGeneral));
    EXPECT_TRUE(View->m_bModified);

    // Out of bounds, empty or over-long: the old values stay.
    for (const Entry& bad : {Entry{L"101", L"0", L""}, Entry{L"", L"101", L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456"},
                             Entry{L"x", L"-5", L"   "}}) {
        // The hook reads entry by reference, so this decides what the next run types. Together the
        // cases try a theme of 101, sizes of 0, 101 and -5, and a face name of 33 characters; each
        // field is judged by itself.
        entry = bad;
        View->OnChartSettings();
        EXPECT_EQ(View->m_nTheme, 3) << CString(bad.theme).GetString();
        EXPECT_EQ(View->m_nPointSize, 12) << CString(bad.size).GetString();
        EXPECT_EQ(View->m_strFaceName, L"Courier New") << CString(bad.face).GetString();
    }
}

TEST_F(ChartViewCommands, DataWindowKindsOpenCloseAndCheck)
{
    ShowDaily();
    View->m_bModified = false;
    const auto checks = [&] {
        std::vector<int> marks;
        for (UINT id = ID_DATA_WINDOW_FLOATING; id <= ID_DATA_WINDOW_NONE; ++id) {
            RecordingCmdUI ui(id);
            // Goes through the command routing, so the check also covers the entries that lead
            // each id to its handler.
            View->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
            marks.push_back(ui.checked);
        }
        return marks;
    };
    View->SendMessage(WM_COMMAND, ID_DATA_WINDOW_FLOATING, 0);
    EXPECT_EQ(View->m_nDataView, 0);
    ASSERT_NE(View->m_pDataWindow, nullptr);
    EXPECT_NE(View->m_pDataWindow->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(View->m_bModified);
    // The three ids follow one another, and the mark sits on the one matching m_nDataView.
    EXPECT_EQ(checks(), (std::vector<int>{1, 0, 0}));
    // A second use keeps the one window there is.
    CQELDataWindow* const first = View->m_pDataWindow;
    View->SendMessage(WM_COMMAND, ID_DATA_WINDOW_FLOATING, 0);
    // The same pointer shows that the window was kept, not closed and opened anew.
    EXPECT_EQ(View->m_pDataWindow, first);

    for (const UINT id : {ID_DATA_WINDOW_PRESSED, ID_DATA_WINDOW_NONE}) {
        // Opens the window again in each round, so that there is one for the other kind to close.
        View->SendMessage(WM_COMMAND, ID_DATA_WINDOW_FLOATING, 0);
        // Cleared after the opening, which sets the flag itself.
        View->m_bModified = false;
        View->SendMessage(WM_COMMAND, id, 0);
        EXPECT_EQ(View->m_pDataWindow, nullptr) << id;
        // The kind is the distance from the first id: 1 for pressed, 2 for none.
        EXPECT_EQ(View->m_nDataView, static_cast<int>(id - ID_DATA_WINDOW_FLOATING));
        EXPECT_TRUE(View->m_bModified);
    }
    EXPECT_EQ(checks(), (std::vector<int>{0, 0, 1}));
}

// The data view of the visible bars runs modally over the view's window,
// which takes no input until it is closed, and leaves no window behind.
TEST_F(ChartViewCommands, TheDataViewCommandShowsTheVisibleBarsModallyOverTheView)
{
    ShowDaily();
    Parent.ShowWindow(SW_SHOW);
    // Static because a timer callback is a plain function pointer: its lambda can capture nothing,
    // but it can reach these.
    static HWND top = nullptr;
    static std::vector<CString> rows;
    static bool seen = false, ownedByTop = false, topEnabled = true;
    top = View->GetTopLevelParent()->GetSafeHwnd();
    // Statics outlive the test, so they are reset in case it is run again in the same process.
    rows.clear();
    seen = false;
    int runs = 0;
    View->RunCommandDialog = [&](CDialog& dialog) {
        ++runs;
        // DoModal does not return until the dialog closes, so the dialog is looked at from a timer
        // that its message loop serves. The timer fires every 10 ms until the list is there, then
        // posts the Cancel that ends the loop.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
            const HWND active = ::GetActiveWindow();
            const HWND list = active != nullptr ? ::GetDlgItem(active, CQELDlgDataView::RowList) : nullptr;
            // Either the dialog is not up yet or its rows were read already; a later tick must not
            // read them twice.
            if (list == nullptr || seen)
                return;
            seen = true;
            ownedByTop = ::GetWindow(active, GW_OWNER) == top;
            // Must be read while the dialog is open: a modal dialog disables its owner and enables
            // it again on closing.
            topEnabled = ::IsWindowEnabled(top) != FALSE;
            auto* box = static_cast<CListBox*>(CWnd::FromHandle(list));
            for (int i = 0; i < box->GetCount(); ++i) {
                CString row;
                box->GetText(i, row);
                rows.push_back(row);
            }
            ::PostMessage(active, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        const INT_PTR answer = dialog.DoModal();
        ::KillTimer(nullptr, timer);
        return answer;
    };
    View->SendMessage(WM_COMMAND, ID_CHART_DATA_VIEW, 0);
    ASSERT_EQ(runs, 1);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(ownedByTop);
    EXPECT_FALSE(topEnabled);
    ASSERT_EQ(rows.size(), 3u);
    // The rows run from the oldest bar to the newest, the reverse of the reply.
    EXPECT_EQ(rows.front().Left(8), L"20120514");
    EXPECT_EQ(rows.back().Left(8), L"20120516");
    // Closed, the window takes input again and no data view stays open.
    EXPECT_TRUE(::IsWindowEnabled(top));
    EXPECT_TRUE(View->m_dataView == nullptr || View->m_dataView->GetSafeHwnd() == nullptr);
}

TEST_F(ChartViewCommands, TheHorizontalGridCommandTogglesOnlyOnAShownChart)
{
    ShowDaily();
    Parent.ShowWindow(SW_SHOW);
    View->Chart().ShowWindow(SW_SHOW);
    // A window counts as visible only if its parents are shown too, which is why the parent window
    // is shown first.
    ASSERT_TRUE(View->Chart().IsWindowVisible());
    const bool before = View->Chart().ShowGrid;
    View->SendMessage(WM_COMMAND, ID_CHART_HORZ_GRID, 0);
    EXPECT_EQ(View->Chart().ShowGrid, !before);
    // The view's own setting changes together with the chart's, so the two never differ after the
    // command.
    EXPECT_EQ(View->m_bHorzGrid, !before);
    View->SendMessage(WM_COMMAND, ID_CHART_HORZ_GRID, 0);
    EXPECT_EQ(View->Chart().ShowGrid, before);
    View->Chart().ShowWindow(SW_HIDE);
    View->SendMessage(WM_COMMAND, ID_CHART_HORZ_GRID, 0);
    // On a hidden chart the command leaves the grid alone even when sent directly, without relying
    // on the greyed menu item.
    EXPECT_EQ(View->Chart().ShowGrid, before);
    RecordingCmdUI ui(ID_CHART_HORZ_GRID);
    View->OnUpdateCommand(&ui);
    EXPECT_FALSE(ui.enabled);
}

} // namespace
