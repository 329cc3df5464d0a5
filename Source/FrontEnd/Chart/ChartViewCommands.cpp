// The view's commands that open dialogs or change the chart's style
// (another chart program, the chart dialog, the default settings, the
// settings and properties, data view, studies, pivot points, colours,
// sections, bar styles), the update rules of the menus and toolbar, the
// order hot keys' hook into the command routing and what the drop target
// hands over.
#include "FrontEnd/Chart/ChartView.h"

#include "FrontEnd/Chart/ChartResource.h"
#include "FrontEnd/Chart/MainFrame.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"

#include <algorithm>
#include <cmath>

namespace {

CString Text(UINT id) { return qel::gui::LoadResourceString(id); }

// Each channel is taken from 255, so RGB(10, 200, 0) gives RGB(245, 55, 255). Used twice it gives
// the first colour back.
COLORREF Inverse(COLORREF colour)
{
    return RGB(255 - GetRValue(colour), 255 - GetGValue(colour), 255 - GetBValue(colour));
}

} // namespace

// The colour goes in as the dialog's first choice and comes back changed only on OK. After a
// cancel the result is false and the caller's colour is untouched.
bool RunChartColourDialog(COLORREF& colour)
{
    CColorDialog dialog(colour, CC_FULLOPEN);
    if (dialog.DoModal() != IDOK)
        return false;
    colour = dialog.GetColor();
    return true;
}

// ------------------------------------------------------------- hot keys

bool CQELChartView::HotKeyCommand(UINT id)
{
    // With the hot keys switched off no id is claimed here, not even one inside the table's
    // ranges.
    if (!m_bHotKeysOn)
        return false;
    // -1 stands for "no hot key" until one of the two ranges claims the id.
    int hotKey = -1;
    // A hot key may arrive under two ids. One from the secondary range has SecondaryOffset taken
    // off, so both ids lead to the same row of the table.
    if (m_hotKeys.InPrimaryRange(static_cast<int>(id)))
        hotKey = static_cast<int>(id);
    else if (m_hotKeys.InSecondaryRange(static_cast<int>(id)))
        hotKey = static_cast<int>(id) - CHotKeyTable::SecondaryOffset;
    if (hotKey < 0)
        return false;
    // A row that is not found, or one of another kind than SpecialKind, starts no action here.
    const CHotKeyRow* row = m_hotKeys.GetRowById(hotKey);
    if (row != nullptr && row->Kind == CHotKeyRow::SpecialKind)
        HotKeySpecialAction(row->Action);
    // True says that the id belongs to the hot keys, not that an action was run.
    return true;
}

BOOL CQELChartView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word of wParam holds the command id. The result is not used: the base class gets the
    // command in either case, so a hot key's id also takes the normal routing.
    HotKeyCommand(LOWORD(wParam));
    return CView::OnCommand(wParam, lParam);
}

// Bit 30 of lParam is set when the key was already down, so a key held down fires its hot key once
// and not at the repeat rate. TranslateAccelerator sends the matching command to this window,
// where OnCommand passes it to HotKeyCommand, and TRUE then ends the message.
BOOL CQELChartView::PreTranslateMessage(MSG* pMsg)
{
    // A key (not its repeat) is first looked up in the hot keys.
    if (pMsg != nullptr && pMsg->message >= WM_KEYDOWN && pMsg->message <= WM_KEYLAST && (pMsg->lParam & (1 << 30)) == 0
        && m_hotKeys.Accelerators() != nullptr && TranslateAccelerator(GetSafeHwnd(), m_hotKeys.Accelerators(), pMsg))
        return TRUE;
    // Repeats, keys without an accelerator and all other messages go the usual way.
    return CView::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- drops

BOOL CQELChartView::DropData(COleDataObject& data)
{
    // A file manager offers the list of its files (and often their names
    // as text too): the files decide.
    if (const std::vector<CString> files = data.GetFileList(); !files.empty()) {
        DropFiles(files);
        return TRUE;
    }
    // Text is read only when the data holds no files, so a dropped file is not taken a second time
    // by its name.
    CString text;
    if (ReadDroppedText(&data, text)) {
        DropText(text);
        return TRUE;
    }
    // Neither files nor text: the user is told, and FALSE reports that nothing was taken.
    AfxMessageBox(Text(IDS_DROP_NOT_CHART), MB_OK);
    return FALSE;
}

// ------------------------------------------------------------ commands

void CQELChartView::OnStartChartProgram()
{
    if (m_pHub != nullptr)
        m_pHub->StartHelperProgram(L"Chart", {});
}

void CQELChartView::OnChartDialog()
{
    if (m_pHub == nullptr)
        return;
    // The chart counts as modified only when the update reports success.
    if (ApplySymbolsUpdate(1, CString())) {
        m_bModified = true;
        UpdateWindowTitle();
    }
}

void CQELChartView::OnSaveAsDefault()
{
    // The leading ".\" matters: the profile functions look for a bare file name in the Windows
    // directory, but take this one from the current directory.
    const CString file = L".\\$QelLast.ini";
    SaveSettings(L"Chart-0", file);
    // The parent frame is preferred, then the top-level parent. With neither, the settings are
    // still saved, only without a position.
    CWnd* frame = GetParentFrame();
    if (frame == nullptr)
        frame = GetTopLevelParent();
    if (frame != nullptr) {
        CRect rect;
        frame->GetWindowRect(&rect);
        CString position;
        // The four numbers are the screen edges, not a size: a window at 100, 50 that is 800 wide
        // and 600 high is written as "100 50 900 650".
        position.Format(L"%d %d %d %d", rect.left, rect.top, rect.right, rect.bottom);
        WritePrivateProfileString(L"Chart-0", L"WindowPos", position, file);
    }
    MessageBox(Text(IDS_SAVED_AS_DEFAULT), Text(IDS_SAVED_AS_DEFAULT_CAPTION), MB_OK | MB_ICONINFORMATION);
}

void CQELChartView::OnChartSettings()
{
    // The colours and fonts are read from the chart window and written back to it, so there is
    // nothing to edit before it exists.
    if (m_chart.GetSafeHwnd() == nullptr)
        return;
    // The view's state is copied here for the sheet. The members are written only after IDOK, so a
    // cancel leaves the view and the chart as they were.
    ChartSettingsValues values;
    values.drawTitle = m_bDrawTitle;
    values.showSectionValue = m_bShowSectionValue;
    values.snapCrossHair = m_bSnapCrossHair;
    values.prevDayCloseLine = m_bPrevDayCloseLine;
    values.extendTrendlines = m_bExtendTrendlines;
    values.timeRange = m_bTimeRange;
    values.rangeStart = CString(m_strRangeStart);
    values.rangeEnd = CString(m_strRangeEnd);
    try {
        using V = ChartSettingsValues;
        // The order must match the colour indices of ChartSettingsValues (ValueAxis, TimeAxis,
        // Background and so on): the array is copied by position here but read back by name below.
        // A new colour needs its place in both.
        const COLORREF colours[V::Colours] = {m_chart.AxisColor,    m_chart.TimeAxisColor, m_chart.BackColor,
                                              m_chart.GridColor,    m_chart.BarUpColor,    m_chart.BarDownColor,
                                              m_chart.BarEvenColor, m_chart.PrevDayColor,  m_chart.TradePointColor};
        std::copy(std::begin(colours), std::end(colours), values.colours);
        values.useVolumeColor = m_chart.UseVolumeColor;
        values.drawBorders = m_chart.DrawBorders;
        values.theme = m_nTheme;
        values.axisPointSize = m_nPointSize;
        values.axisFace = m_strFaceName;
        values.titleBold = m_bTitleBold;
        values.titleItalic = m_bTitleItalic;
        std::copy(std::begin(m_bGeneral), std::end(m_bGeneral), values.titleOptions);
    } catch (...) {
        // A failure here is only logged. The sheet still opens with what was filled in so far.
        AddDebugLine(L"Init Settings Dialog(Color Page) with Chart Colors Failed!");
    }
    CQELChartSettingsPage sheet(values);
    sheet.PickColour = RunColourDialog;
    if (RunCommandDialog(sheet) != IDOK)
        return;
    // Compared before the members take the new values; further down both sides would be equal and
    // a changed range would go unnoticed.
    const bool rangeChanged = values.timeRange != m_bTimeRange || values.rangeStart != CString(m_strRangeStart)
                              || values.rangeEnd != CString(m_strRangeEnd);
    m_bDrawTitle = values.drawTitle;
    m_bShowSectionValue = values.showSectionValue;
    m_bSnapCrossHair = values.snapCrossHair;
    m_bPrevDayCloseLine = values.prevDayCloseLine;
    m_bExtendTrendlines = values.extendTrendlines;
    m_bTimeRange = values.timeRange;
    // The range is kept in narrow strings, while the sheet works with wide ones, hence the
    // conversion in both directions.
    m_strRangeStart = CStringA(values.rangeStart);
    m_strRangeEnd = CStringA(values.rangeEnd);
    using V = ChartSettingsValues;
    // Each colour is held twice, in the chart and in a member of the view. The chained assignments
    // keep the two equal, so a colour should not be set in one place alone.
    m_clrVertAxis = m_chart.AxisColor = values.colours[V::ValueAxis];
    m_clrHorzAxis = m_chart.TimeAxisColor = values.colours[V::TimeAxis];
    m_clrChartBack = m_chart.BackColor = values.colours[V::Background];
    m_clrGrid = m_chart.GridColor = values.colours[V::Grid];
    m_clrBarUp = m_chart.BarUpColor = values.colours[V::BarUp];
    m_clrBarDown = m_chart.BarDownColor = values.colours[V::BarDown];
    m_clrBarEven = m_chart.BarEvenColor = values.colours[V::BarEven];
    m_clrPrevDayLine = m_chart.PrevDayColor = values.colours[V::PrevDayLine];
    m_clrTradePtLine = m_chart.TradePointColor = values.colours[V::TradePointLine];
    m_bUseVolumeColor = m_chart.UseVolumeColor = values.useVolumeColor;
    m_bDrawBorders = m_chart.DrawBorders = values.drawBorders;
    m_nTheme = values.theme;
    m_nPointSize = m_chart.FontPointSize = values.axisPointSize;
    m_strFaceName = m_chart.FontFace = values.axisFace;
    std::copy(std::begin(values.titleOptions), std::end(values.titleOptions), m_bGeneral);
    // Only bold and italic come from the sheet; the title's face and size stay as they are.
    SetTitleFont(m_strTitleFace, m_nTitlePointSize, values.titleBold, values.titleItalic);
    if (m_bExtendTrendlines)
        ExtendLinesToLastPoint();
    m_bModified = true;
    UpdateWindowTitle();
    // Posted and not sent, so the size handling comes from the message queue and does not run in
    // the middle of this command.
    PostMessage(WM_SIZE, SIZE_RESTORED, 0);
    // An intraday chart builds its bars within the range: built again.
    if (rangeChanged && m_chartRqst.Granularity < 5)
        SwitchChartSymbol(CString(m_chartRqst.Sym), CString(static_cast<wchar_t>(m_chartRqst.Exch ? m_chartRqst.Exch : '*')),
                          false, true, true);
}

void CQELChartView::OnChartProperties()
{
    // The dialog is built on m_dlgChartProp, and the accepted values are read from that same
    // object below.
    CQELChartPropDlg dialog(m_dlgChartProp);
    dialog.m_nPointCount = m_chart.GetPointCount(0);
    if (RunCommandDialog(dialog) != IDOK)
        return;
    // The interval is entered in seconds and kept in whole milliseconds: 1.5 becomes 1500, and the
    // cast cuts off any fraction of a millisecond.
    m_nTimerPeriodMs = static_cast<int>(m_dlgChartProp.m_dUpdateInterval * 1000);
    // Setting a timer with an id already in use on the window replaces it, so the new period holds
    // at once and no second timer runs.
    if (GetSafeHwnd() != nullptr)
        SetTimer(UpdateTimerId, static_cast<UINT>(m_nTimerPeriodMs), nullptr);
    m_nStartDayHour = m_dlgChartProp.m_nStartDayHour;
    m_nStartDayMin = m_dlgChartProp.m_nStartDayMin;
    m_nEndDayHour = m_dlgChartProp.m_nEndDayHour;
    m_nEndDayMin = m_dlgChartProp.m_nEndDayMin;
    UpdateXRange(0);
}

void CQELChartView::OnDataViewDialog()
{
    int start = 0, end = 0;
    VisiblePoints(start, end);
    CQELDlgDataView dialog(this);
    // VisiblePoints gives an end one past the last point, while FillDataView takes the last point
    // itself: 40 and 100 mean points 40 to 99. If nothing could be filled, the dialog is not
    // shown.
    if (FillDataView(dialog, start, end - 1))
        RunCommandDialog(dialog);
    DoChartRepaint();
}

void CQELChartView::TakeRectangleRange(const CRect& band)
{
    // The drag ends here whatever the range turns out to be. These flags are cleared before the
    // early return below, so a band without points does not leave the selection half open.
    m_bRectFirstCorner = false;
    m_bButtonDown = false;
    DoChartRepaint();
    // The first point at or right of the band's left edge, the last at its right.
    int first = m_chart.IndexAtX(band.left);
    if (const PlotPoint* point = m_chart.GetPoint(0, first); point != nullptr && m_chart.XOfIndex(point->x) < band.left)
        ++first;
    // A band drawn past the newest point is cut back to it: with 120 points, an index of 130
    // becomes 119. An empty chart gives -1.
    const int last = std::min(m_chart.IndexAtX(band.right), m_chart.GetPointCount(0) - 1);
    // A narrow band can lie between two points. If both edges give index 7 and point 7 is left of
    // the band, first moves to 8 while last stays 7, and nothing is selected.
    if (last < first)
        return;
    // The same band serves two purposes: in Fibonacci mode it sets the range to compute, otherwise
    // it opens the data view on these points.
    if (m_bFiboMode) {
        m_nFiboStart = first;
        m_nFiboEnd = last;
        ComputeFibonacci();
    } else {
        ShowDataView(first, last);
    }
}

void CQELChartView::OnStudyDialog()
{
    CQELDlgStudy dialog;
    // At a granularity of 1 or below the chart must also allow the study's code on ticks; above
    // that, any code that is not empty is added.
    if (RunCommandDialog(dialog) == IDOK && !dialog.m_strCode.IsEmpty()
        && (m_chartRqst.Granularity > 1 || m_chart.IsTickStudyAllowed(dialog.m_strCode)))
        m_chart.AddStudySeries(dialog.m_strCode, 0, -1);
    m_bModified = true;
    UpdateWindowTitle();
    UpdateXRange(0);
}

void CQELChartView::OnAddSymbolDialog()
{
    CQELDlgAddSymbol dialog;
    RunCommandDialog(dialog);
}

void CQELChartView::OnPivotPoints()
{
    // The dialog is modeless and outlives this call, so the view owns it. Opening it again
    // replaces the former dialog object.
    m_pivot = std::make_unique<CQELDlgPivot>();
    const int n = m_chart.GetPointCount(0);
    // The values come from the bar before the newest one: with 250 points that is index 248, hence
    // the need for at least two. On charts other than daily bars the dialog opens without values.
    if (IsMultiUnitPeriod() && !m_bBarLine && m_nChartType == ChartDaily && n >= 2) {
        const PlotPoint* day = m_chart.GetPoint(0, n - 2);
        m_pivot->m_bHasValues = true;
        m_pivot->m_dHigh = day->high;
        m_pivot->m_dLow = day->low;
        m_pivot->m_dClose = day->close;
        m_pivot->m_strCaption = GetFullSymbol(CString(m_chartRqst.Sym), m_chartRqst.Exch);
    }
    if (m_pivot->Create(CQELDlgPivot::IDD, nullptr))
        m_pivot->ShowWindow(SW_SHOW);
}

void CQELChartView::OnSeriesColour()
{
    PlotSeries* series = m_chart.GetSeries(m_nMenuSeries);
    // Black is only a stand-by value: without a series the dialog is not opened.
    COLORREF colour = series != nullptr ? series->colour : RGB(0, 0, 0);
    if (series != nullptr && RunColourDialog && RunColourDialog(colour)) {
        m_bModified = true;
        UpdateWindowTitle();
        series->colour = colour;
        // The overlay is known by its title and must be tested before index 1, or an overlay in
        // that place would have its colour stored as the volume's.
        if (m_nMenuSeries > 0 && series->title == L"OL") {
            m_clrOverlay = colour;
            series->oneColour = series->kind == PlotKind::Candle && !m_bBarLine;
            // The overlay's scale in its colour.
            m_chart.SetAxisColour(CPlotChart::LeftAxis, colour);
        } else if (m_nMenuSeries == 0) {
            m_clrMain = colour;
            // With an overlay the main candles are one colour, the series',
            // and the study panels' scales take it.
            if (m_bOverlay && series->kind == PlotKind::Candle)
                for (PlotPoint& p : series->points)
                    p.hasColour = false;
            // The flag alone is not enough: the scales are refreshed only when the overlay's
            // series is really in the chart.
            if (m_bOverlay && m_chart.FindSeriesIndex(L"OL") >= 0)
                m_series.RefreshAxes(m_chart, colour, true);
        } else if (m_nMenuSeries == 1) {
            m_clrVolume = colour;
        }
        // The outline is the opposite of the background and not of the series' colour: black on a
        // white background, white on a black one.
        if (series->kind == PlotKind::Candle)
            series->outline = Inverse(m_chart.BackColor);
    }
    DoChartRepaint();
}

void CQELChartView::OnAxesColour()
{
    // For this command a section of 0 means the value axis, and any other number the time axis.
    COLORREF colour = m_nMenuSection != 0 ? m_chart.TimeAxisColor : m_chart.AxisColor;
    if (RunColourDialog && RunColourDialog(colour)) {
        m_nTheme = 0;
        m_bModified = true;
        UpdateWindowTitle();
        if (m_nMenuSection != 0) {
            m_clrHorzAxis = colour;
            m_chart.TimeAxisColor = colour;
        } else {
            // With an overlay the main value axis keeps the main series' colour, and the picked
            // colour goes only to RefreshAxes below. Without one the axis takes the picked colour
            // itself.
            const COLORREF axes = m_bOverlay ? m_clrMain : colour;
            m_clrVertAxis = axes;
            m_chart.AxisColor = axes;
            // The study panels hold their own axis colours.
            m_series.RefreshAxes(m_chart, colour, m_bOverlay && m_chart.FindSeriesIndex(L"OL") >= 0);
        }
    }
    DoChartRepaint();
}

void CQELChartView::OnToolColour()
{
    // Any drag of a tool line is ended first, even when the menu's index turns out to name no
    // line.
    m_nDragToolLine = -1;
    if (m_nMenuTool < 0 || m_nMenuTool >= static_cast<int>(m_chart.HLines.size()))
        return;
    COLORREF colour = m_chart.HLines[static_cast<std::size_t>(m_nMenuTool)].colour;
    if (RunColourDialog && RunColourDialog(colour)) {
        m_chart.HLines[static_cast<std::size_t>(m_nMenuTool)].colour = colour;
        DoChartRepaint();
    }
}

void CQELChartView::OnTrendColour()
{
    // White is what the dialog starts with when no line is selected. A colour picked then has no
    // effect, as the lookup below finds no line.
    COLORREF colour = RGB(255, 255, 255);
    if (const PlotLine* line = m_chart.GetLine(m_chart.SelectedLine))
        colour = line->pen;
    if (!RunColourDialog || !RunColourDialog(colour))
        return;
    // The line is looked up again after the dialog. A modal dialog keeps handling messages, so
    // lines may have come or gone and the earlier pointer may no longer hold.
    const int selected = m_chart.SelectedLine;
    PlotLine* line = m_chart.GetLine(selected);
    if (line == nullptr)
        return;
    line->pen = colour;
    // The colour stays with the line on this chart only: it is no part of
    // the record and is not sent.
    if (const auto it = m_toolLines.find(selected); it != m_toolLines.end())
        m_trendPens[it->second->m_nId] = colour;
    DoChartRepaint();
}

void CQELChartView::OnRemoveStudy()
{
    // Series 0 marks the price section, which cannot be removed this way. A negative section means
    // that the menu was opened on none.
    const PlotSeries* main = m_chart.GetSeries(0);
    if (main == nullptr || m_nMenuSection < 0 || m_nMenuSection == main->panel)
        return;
    for (int i = 0; i < m_chart.GetSeriesCount(); ++i) {
        if (m_chart.GetSeries(i)->panel != m_nMenuSection)
            continue;
        m_chart.RemoveSeries(i);
        // The section itself goes only when its last series has left it.
        if (m_chart.GetPanelSeriesCount(m_nMenuSection) == 0)
            m_chart.RemovePanel(m_nMenuSection);
        // The loop must stop here: the removal shifts the indices, and the section's number may no
        // longer stand for the same section.
        break;
    }
    m_bModified = true;
    UpdateWindowTitle();
    UpdateXRange(0);
}

void CQELChartView::MoveContextSection(int step)
{
    // The series of the two sections exchange their sections, with their
    // lines, fixed ranges and axis colours; the price section stays.
    const bool moved = step > 0 ? m_series.MovePanelDown(m_chart, m_nMenuSection)
                                : m_series.MovePanelUp(m_chart, m_nMenuSection);
    // If the section could not be moved, the picture is still right and needs no drawing.
    if (!moved)
        return;
    m_chart.Repaint();
    DoChartRepaint();
}

void CQELChartView::OnBarStyle(UINT id)
{
    // Bar styles apply to chart types above 10, or to bars now drawn as a line. For other charts
    // the command does nothing, which matches the greying in OnUpdateBarStyle.
    if (m_nChartType <= 10 && !m_bBarLine)
        return;
    const int style = id == ID_CHART_BAR_STYLE1 ? 1 : id == ID_CHART_BAR_STYLE2 ? 2 : 0;
    // All three members take the style together, as in OnBarsAsLine, so the current and the
    // pending style do not differ.
    m_nBarType = m_nChartKindBarType = m_nPendingBarType = style;
    if (m_bBarLine) {
        // Cleared before the switch, so that the chart is built again as bars and not once more as
        // a line. The exchange is passed as one character, with "*" for a zero code.
        m_bBarLine = false;
        SwitchChartSymbol(CString(m_chartRqst.Sym), CString(static_cast<wchar_t>(m_chartRqst.Exch ? m_chartRqst.Exch : '*')),
                          false, true, true);
        return;
    }
    // The main series, and the overlay's when there is one. An index that leads to no series is
    // skipped by the null test.
    for (const int i : {0, m_bOverlay ? m_chart.FindSeriesIndex(L"OL") : -1})
        if (PlotSeries* series = m_chart.GetSeries(i))
            series->kind = PlotKind::Candle;
    // The kind is Candle for styles 0, 1 and 2 alike; what tells them apart is m_nBarType, set
    // above.
    UpdateSeriesDisplay();
    m_bModified = true;
    UpdateWindowTitle();
    DoChartRepaint();
}

void CQELChartView::OnBarsAsLine()
{
    if (m_nChartType <= 10 && !m_bBarLine)
        return;
    m_bBarLine = true;
    // 3 is the line's own number beside the bar styles 0 to 2, so none of those entries is checked
    // while the line is shown.
    m_nBarType = m_nChartKindBarType = m_nPendingBarType = 3;
    SwitchChartSymbol(CString(m_chartRqst.Sym), CString(static_cast<wchar_t>(m_chartRqst.Exch ? m_chartRqst.Exch : '*')),
                      false, true, true);
    DoChartRepaint();
}

void CQELChartView::OnEdgeFix()
{
    // The right edge is fixed where the bottom axis ends now. The view then counts as being at the
    // right end, which also greys the commands to the latest point and one page right.
    m_dRightEdge = m_chart.GetBottomMax();
    m_bAtRightEnd = true;
    m_bCornerHover = false;
    // The box's colour turns: its next drawing is not taken for the last.
    if (m_clrLastCorner != CLR_INVALID)
        m_clrLastCorner = Inverse(m_clrLastCorner);
    UpdateXRange(0);
}

bool CQELChartView::DebugWindowOpen()
{
    // The user can close the window without the view being told. This check notices it late, by
    // the dead handle, and drops the log pointer, which otherwise serves as the sign that the
    // window is open.
    if (m_bDebugShown && !::IsWindow(m_debugFrame.GetSafeHwnd())) {
        m_bDebugShown = false;
        m_pDebugLog = nullptr;
    }
    return m_pDebugLog != nullptr;
}

void CQELChartView::OnDebugWindow()
{
    // Made once; a second use leaves the one there is.
    if (DebugWindowOpen())
        return;
    if (!m_debugFrame.CreateEx(0, AfxRegisterWndClass(0), L"Debug", WS_OVERLAPPEDWINDOW, 40, 40, 560, 380, nullptr, 0))
        return;
    CRect client;
    m_debugFrame.GetClientRect(&client);
    // The list fills the whole client area; LBS_NOINTEGRALHEIGHT keeps it from shrinking to full
    // lines. If it cannot be made, the frame is destroyed too, so the next use starts from
    // nothing.
    if (!m_debugList.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, client, &m_debugFrame, 1)) {
        m_debugFrame.DestroyWindow();
        return;
    }
    // The main frame's log is used when there is one, otherwise the view's own. Lines gathered
    // before the window was opened are put into the list first.
    CQELDebugWindow& log = m_pMainFrame != nullptr ? m_pMainFrame->DebugWindow() : m_debugLines;
    for (const CString& line : log.Lines())
        m_debugList.AddString(line);
    m_debugFrame.ShowWindow(SW_SHOW);
    // Set only after both windows exist: a failed attempt leaves DebugWindowOpen answering false.
    m_bDebugShown = true;
    m_pDebugLog = &log;
}

void CQELChartView::OnControlFit()
{
    // Every value axis follows its points again.
    for (int axis = 0; axis < m_chart.GetPanelCount(); ++axis)
        m_chart.ClearAxisRange(axis);
    DoChartRepaint();
}

void CQELChartView::OnVertGridToggle()
{
    // The chart's flag is the one that is turned, and the view's member copies it, so the two
    // cannot drift apart here.
    m_chart.ShowVertGrid = !m_chart.ShowVertGrid;
    m_bVertGrid = m_chart.ShowVertGrid;
    m_chart.Repaint();
}

void CQELChartView::OnHorzGridToggle()
{
    // Unlike the vertical grid, this one is not turned while the chart is missing or hidden.
    if (m_chart.GetSafeHwnd() == nullptr || !m_chart.IsWindowVisible())
        return;
    m_chart.ShowGrid = !m_chart.ShowGrid;
    m_bHorzGrid = m_chart.ShowGrid;
    m_chart.Repaint();
}

// --------------------------------------------------------- update rules

void CQELChartView::OnUpdateCommand(CCmdUI* pCmdUI)
{
    const bool visible = m_chart.GetSafeHwnd() != nullptr && m_chart.IsWindowVisible();
    // The three period entries exclude each other: without bars only the line is checked, with
    // bars a granularity up to 4 checks the bars and 5 or more the days.
    const bool bars = IsMultiUnitPeriod();
    switch (pCmdUI->m_nID) {
    case ID_CHART_BARS:
        pCmdUI->Enable(visible);
        pCmdUI->SetCheck(bars && m_chartRqst.Granularity < 5);
        break;
    case ID_CHART_DAYS:
        pCmdUI->Enable(visible);
        pCmdUI->SetCheck(bars && m_chartRqst.Granularity > 4);
        break;
    case ID_CHART_LINE:
        pCmdUI->Enable(visible);
        pCmdUI->SetCheck(!bars);
        break;
    case ID_TREND_DELETE_ALL: pCmdUI->Enable(m_chart.GetLineCount() > 0); break;
    // Deleting one line needs a selected line, while deleting all needs only that there are lines.
    case ID_TREND_DELETE: pCmdUI->Enable(m_chart.GetLineCount() > 0 && m_chart.SelectedLine >= 0); break;
    case ID_CHART_FIBO_MODE:
    case ID_CHART_FIBO_OFF: pCmdUI->Enable(bars && !m_bBarLine); break;
    case ID_CHART_TO_LATEST:
    case ID_CHART_PAGE_RIGHT: pCmdUI->Enable(visible && !m_bAtRightEnd); break;
    case ID_CHART_CONTROL_ACTION: pCmdUI->Enable(m_chart.GetSafeHwnd() != nullptr); break;
    // Asking also clears the state of a window closed by hand, so the check mark disappears with
    // it.
    case ID_CHART_DEBUG_WINDOW: pCmdUI->SetCheck(DebugWindowOpen()); break;
    case ID_CHART_VERT_GRID:
        pCmdUI->Enable(visible);
        pCmdUI->SetCheck(m_chart.ShowVertGrid);
        break;
    default: pCmdUI->Enable(visible); break;
    }
}

void CQELChartView::OnUpdateBarStyle(CCmdUI* pCmdUI)
{
    // The same condition guards OnBarStyle and OnBarsAsLine, so the sub-menu is greyed exactly
    // when its commands would do nothing.
    const bool barChart = m_nChartType > 10 || m_bBarLine;
    // The id of a sub-menu's entry: the entry greyed by position.
    if (pCmdUI->m_pSubMenu != nullptr) {
        // A sub-menu's entry is addressed by its place in the menu and not by a command id, hence
        // MF_BYPOSITION.
        if (pCmdUI->m_pMenu != nullptr)
            pCmdUI->m_pMenu->EnableMenuItem(pCmdUI->m_nIndex, MF_BYPOSITION | (barChart ? MF_ENABLED : MF_GRAYED));
        // The checks below are for the single entries, not for the one that opens the sub-menu.
        return;
    }
    switch (pCmdUI->m_nID) {
    case ID_CHART_BAR_STYLE0: pCmdUI->SetCheck(m_nBarType == 0 && !m_bBarLine); break;
    case ID_CHART_BAR_STYLE1: pCmdUI->SetCheck(m_nBarType == 1 && !m_bBarLine); break;
    case ID_CHART_BAR_STYLE2: pCmdUI->SetCheck(m_nBarType == 2 && !m_bBarLine); break;
    case ID_CHART_BARS_AS_LINE: pCmdUI->SetCheck(m_bBarLine); break;
    default: break;
    }
}
