// The view's commands: navigation and zoom, the chart data and symbol
// commands, periods and bar styles, with their enabling.
#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartIds.h"
#include "FrontEnd/Manager/chart/ChartPickers.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/trading/listkit/SwListFrame.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

using namespace chartwindow;

namespace {
bool IsPeriodCommand(UINT id) { return id >= CmdPeriodFirst && id <= CmdPeriodLast; }
// The id must have passed IsPeriodCommand: it is used as an index with no check, and an id below
// CmdPeriodFirst would wrap round to a huge one. CmdPeriodFirst itself gives entry 0.
int PeriodOfCommand(UINT id) { return CommandPeriods[id - CmdPeriodFirst]; }

// Used twice: it makes these ids view commands, and CommandEnabled greys them while the chart has
// no records unless it has a case of its own for them.
bool IsNavigation(UINT id)
{
    switch (id) {
    case CmdZoomIn:
    case CmdZoomOut:
    case CmdZoomTool:
    case CmdScrollLeft:
    case CmdPageLeft:
    case CmdScrollRight:
    case CmdPageRight:
    case CmdScrollEnd:
    case CmdZoomOutMax:
    case CmdSelectData:
    case CmdAllData:
        return true;
    default:
        return false;
    }
}

// OnCmdMsg handles only ids accepted here. A new command needs an entry here as well as a case in
// HandleCommand, or it passes on to the base class.
bool IsViewCommand(UINT id)
{
    return IsPeriodCommand(id) || IsNavigation(id) || id == CmdNewChart || id == CmdEditSymbol
           || id == CmdLinkedWatchlist || id == CmdAddAlert || id == CmdCandle || id == CmdOhlc || id == CmdLinear;
}

// Meant for the three style commands; anything that is not OHLC or linear counts as candle.
int StyleOfCommand(UINT id)
{
    switch (id) {
    case CmdOhlc: return kSeriesStock;
    case CmdLinear: return kSeriesLine;
    default: return kSeriesCandle;
    }
}
} // namespace

bool CChartView::HasRecords() const { return Chart.HasRecords(); }

std::vector<CSwListFrame*> CChartView::LinkedWatchlists() const
{
    std::vector<CSwListFrame*> lists;
    const CFamilyContext* global = Global();
    // A link group below 1 means the chart is not linked, and the list stays empty.
    if (global == nullptr || Frame == nullptr || Frame->LinkGroup < 1)
        return lists;
    for (POSITION at = global->Frames.GetHeadPosition(); at != nullptr;) {
        CBaseFrame* frame = global->Frames.GetNext(at);
        // GetNext has already moved the position on, so skipping a frame here cannot stall the
        // loop. The pointers handed back are borrowed from the frame list.
        if (frame != nullptr && frame->WindowKind == StockWatchKind && frame->LinkGroup == Frame->LinkGroup)
            if (auto* list = dynamic_cast<CSwListFrame*>(frame))
                lists.push_back(list);
    }
    return lists;
}

// Records count from 1, and a step is allowed only if it can be made in full. With record 11
// first, 10 back leads to record 1 and is allowed; with record 10 first it is not.
bool CChartView::CanScrollBack(int n) const { return Chart.GetFirstVisibleRecord() - n > 0; }

CString CChartView::GetPeriodText(bool withKind) const
{
    CString text;
    // The named periods are tested first, or they would be printed as a number of minutes or
    // hours. Below 60 the number is shown as minutes, so 15 stays 15; from 60 on it is divided, so
    // 240 becomes 4 with the hour text.
    if (Period == Daily)
        text = LoadResString(TextDaily);
    else if (Period == Weekly)
        text = LoadResString(TextWeekly);
    else if (Period == Monthly)
        text = LoadResString(TextMonthly);
    else if (Period < 60)
        text.Format(_T("%d%s"), Period, LoadResString(TextMinute).GetString());
    else
        text.Format(_T("%d%s"), Period / 60, LoadResString(TextHour).GetString());
    if (withKind)
        text += LoadResString(IsDailyPeriod(Period) ? TextDayChart : TextBarChart);
    return text;
}

// Period is stored first because SyncPeriodBox selects the entry that matches it.
void CChartView::SetPeriod(int period)
{
    Period = period;
    SyncPeriodBox();
    RequestAllCharts();
}

void CChartView::SetSeriesStyle(int style)
{
    // The same style again rebuilds the series too.
    SeriesStyle = style;
    // Set before the request, so that the flag is already up when the charts are asked for.
    Rebuild = true;
    RequestAllCharts();
}

void CChartView::SyncPeriodBox()
{
    if (Frame == nullptr || Frame->PeriodBox.GetSafeHwnd() == nullptr)
        return;
    // No entry selected when none lists the period.
    Frame->PeriodBox.SetCurSel(-1);
    // The match is made on each entry's item data, not on its text.
    for (int i = 0; i < Frame->PeriodBox.GetCount(); ++i)
        if (static_cast<int>(Frame->PeriodBox.GetItemData(i)) == Period) {
            Frame->PeriodBox.SetCurSel(i);
            return;
        }
}

void CChartView::ShowHint(UINT textId)
{
    // The text is kept even when there is no popup or chart window to show it.
    LastHint = LoadResString(textId);
    if (PopupText.GetSafeHwnd() == nullptr || Chart.GetSafeHwnd() == nullptr)
        return;
    PopupText.Cancel();
    PopupText.SetWindowText(LastHint);
    // Its own size, its right edge and top on the chart's.
    CRect chart, popup;
    Chart.GetWindowRect(&chart);
    PopupText.GetWindowRect(&popup);
    // Both rectangles are in screen coordinates. A chart ending at 900 and a popup 200 wide put
    // the popup's left edge at 700.
    PopupText.SetWindowPos(nullptr, chart.right - popup.Width(), chart.top, 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PopupText.SetTimeout(static_cast<int>(HintMs));
    PopupText.Show();
}

// Ends both uses of the selection tool. After a plain zoom the new range stays and only its record
// count is noted; after CmdSelectData the range serves the data display and is then undone.
void CChartView::OnZoomChanged()
{
    if (!SelectingData) {
        VisibleCount = Chart.GetVisibleRecordCount();
        return;
    }
    // Cleared first, so a zoom notice raised while the old range is being put back would take the
    // plain branch above. ShowChartData comes before the restore, while the chart still has the
    // chosen range.
    SelectingData = false;
    ShowChartData(false);
    // The range shown before the command comes back.
    Chart.SetSuspendRecalc(true);
    Chart.SetFirstVisibleRecord(StoredFirst, true);
    Chart.SetSuspendRecalc(false);
    Chart.SetLastVisibleRecord(StoredLast);
    Chart.Redraw();
}

// Does not check whether the command makes sense now; OnCmdMsg asks CommandEnabled first.
void CChartView::HandleCommand(UINT id)
{
    if (IsPeriodCommand(id)) {
        SetPeriod(PeriodOfCommand(id));
        return;
    }
    switch (id) {
    case CmdZoomIn: Chart.ZoomIn(10); break;
    case CmdZoomOut:
        // Does nothing unless at least 10 records, and the first one beyond them, lie in reach:
        // record 11 or later must be the first visible.
        if (CanScrollBack(10))
            Chart.ZoomOut(10);
        break;
    case CmdZoomTool:
        ShowHint(TextZoomHint);
        Chart.BeginSelectData();
        break;
    case CmdScrollLeft:
        if (CanScrollBack(1))
            Chart.ScrollBack(1);
        break;
    case CmdPageLeft: {
        // Read once, so the check and the step use the same page size.
        const int n = Chart.GetVisibleRecordCount();
        if (CanScrollBack(n))
            Chart.ScrollBack(n);
        break;
    }
    case CmdScrollRight: Chart.ScrollForward(1); break;
    case CmdPageRight: Chart.ScrollForward(Chart.GetVisibleRecordCount()); break;
    // The distance is the number of records after the last visible one: with 500 records and 420
    // last, it scrolls 80.
    case CmdScrollEnd: Chart.ScrollForward(Chart.GetRecordCount() - Chart.GetLastVisibleRecord()); break;
    case CmdZoomOutMax:
        Chart.SetSuspendRecalc(true);
        Chart.SetFirstVisibleRecord(1, true);
        Chart.SetLastVisibleRecord(Chart.GetRecordCount());
        Chart.SetSuspendRecalc(false);
        Chart.SetFirstVisibleRecord(1, true);
        // Taken after the full range is set, so it holds the widened count.
        VisibleCount = Chart.GetVisibleRecordCount();
        Chart.Update();
        Chart.Redraw();
        break;
    case CmdSelectData:
        // The range is saved before the selection starts, because OnZoomChanged puts it back from
        // these two fields. CmdZoomTool saves nothing, as its zoom is meant to stay.
        StoredFirst = Chart.GetFirstVisibleRecord();
        StoredLast = Chart.GetLastVisibleRecord();
        SelectingData = true;
        ShowHint(TextSelectHint);
        Chart.BeginSelectData();
        break;
    case CmdNewChart:
        if (CFamilyContext* global = Global())
            global->OpenChart(0, CString());
        break;
    case CmdEditSymbol: {
        CEditChartDlg dialog(Frame);
        // A pending character replaces the current symbol as the starting text and asks for the
        // caret to be placed.
        if (PendingChar != 0) {
            dialog.Symbol = CString(PendingChar);
            dialog.PlaceCaret = true;
        } else {
            dialog.Symbol = Symbol;
        }
        // Cleared before the dialog runs, so even after Cancel the next opening starts from the
        // chart's symbol.
        PendingChar = 0;
        if (RunPicker(dialog) == IDOK)
            ChangeSymbol(dialog.Symbol, true);
        break;
    }
    case CmdLinkedWatchlist:
        for (CSwListFrame* list : LinkedWatchlists())
            list->AddSymbolRow(Symbol);
        break;
    case CmdCandle:
    case CmdOhlc:
    case CmdLinear: SetSeriesStyle(StyleOfCommand(id)); break;
    default: break;
    }
}

bool CChartView::CommandEnabled(UINT id) const
{
    const bool records = HasRecords();
    if (IsPeriodCommand(id))
        return records;
    switch (id) {
    case CmdScrollRight:
    case CmdPageRight:
    // Forward moves need records beyond the last visible one, so they grey out at the end of the
    // data.
    case CmdScrollEnd: return records && Chart.GetLastVisibleRecord() < Chart.GetRecordCount();
    case CmdSelectData: return records && !Settings.PctChange;
    case CmdCandle:
    case CmdOhlc:
    case CmdLinear:
    case CmdNewChart:
    case CmdEditSymbol: return true;
    // Shown for a symbol outside manager mode; Manager always runs in it.
    case CmdAddAlert: {
        const CFamilyContext* global = Global();
        return !Symbol.IsEmpty() && global != nullptr && !global->ManagerMode;
    }
    case CmdLinkedWatchlist: return !LinkedWatchlists().empty();
    // Other navigation needs records; the remaining ids are enabled.
    default: return IsNavigation(id) ? records : true;
    }
}

BOOL CChartView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Periods, styles and tools (ChartStyles.cpp).
    if (pHandlerInfo == nullptr && OnStyleCmdMsg(nID, nCode, pExtra))
        return TRUE;
    // Settings, chart data dialog and chart files.
    if (OnSettingsDataFileCommand(nID, nCode, pExtra))
        return TRUE;
    // Indicators and overlays.
    if (HandleIndicatorCommand(nID, nCode, pExtra))
        return TRUE;
    // Context menus, symbol tabs, line studies and alerts.
    if (OnContextCommand(nID, nCode, pExtra))
        return TRUE;
    if (IsViewCommand(nID)) {
        // The framework asks for a command's state through this code. Returning TRUE marks it as
        // answered, so the base class is not asked.
        if (nCode == CN_UPDATE_COMMAND_UI) {
            auto* ui = static_cast<CCmdUI*>(pExtra);
            ui->Enable(CommandEnabled(nID) ? TRUE : FALSE);
            if (IsPeriodCommand(nID))
                ui->SetCheck(PeriodOfCommand(nID) == Period ? 1 : 0);
            if (nID == CmdCandle || nID == CmdOhlc || nID == CmdLinear)
                ui->SetCheck(StyleOfCommand(nID) == SeriesStyle ? 1 : 0);
            return TRUE;
        }
        if (nCode == CN_COMMAND) {
            // Checked again because a command can arrive without its menu or button having been
            // updated. A disabled one is still claimed, so no later handler runs it.
            if (CommandEnabled(nID))
                HandleCommand(nID);
            return TRUE;
        }
    }
    // Ids that are not view commands, and other notification codes for those that are, go on to
    // the base class.
    return CFormView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
