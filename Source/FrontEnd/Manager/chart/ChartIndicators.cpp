// The view's indicators and overlays: the indicator list of the toolbar box
// and the "Add Indicator" picker, adding an indicator in its panel under a
// unique name, the properties dialog's notices (a cancelled new indicator
// is removed), the series and overlay commands of the context menus and the
// "Chart" menu, a panel's close box, and the overlay, volume and Darvas
// pickers' results.
#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartIds.h"
#include "FrontEnd/Manager/chart/ChartPickers.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/chartengine/indicators/Overlay.h"
#include "FrontEnd/Manager/chartengine/objects/COL.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cwchar>
#include <vector>

using namespace chartwindow;

namespace {
// Headings carry -1; "Volume" stands for the volume series.
struct IndicatorRow {
    LPCTSTR Text;
    int Code;
};
// The toolbar box is filled from these rows in this order. Text doubles as the base of the new
// series' name and Code goes to Chart.AddIndicator as the type, so editing a text changes the
// names given to new indicators.
constexpr IndicatorRow IndicatorList[] = {
    {_T("------  Moving Averages  ------"), -1}, {_T("EMA"), 1}, {_T("SMA"), 0}, {_T("TMA"), 3}, {_T("TSMA"), 2},
    {_T("VIDYA"), 5}, {_T("VMA"), 4}, {_T("Volume SMA"), 87}, {_T("Welles Wilder Smoothing"), 6}, {_T("WMA"), 7},
    {_T("------  Bands  ------"), -1}, {_T("Bollinger Bands"), 42}, {_T("Camarilla Pivot Lines"), 86},
    {_T("Fractal Chaos Bands"), 43}, {_T("High/Low Bands"), 44}, {_T("Keltner Channel"), 68},
    {_T("Moving Average Envelope"), 45}, {_T("Pivot Lines"), 85}, {_T("Prime Number Bands"), 60}, {_T("STARC"), 72},
    {_T("------  Oscillators  ------"), -1}, {_T("Aroon"), 25}, {_T("Aroon Oscillator"), 26},
    {_T("Center Of Gravity"), 73}, {_T("Chaikin Volatility"), 24}, {_T("Chande Forecast Oscillator"), 75},
    {_T("Chande Momentum Oscillator"), 23}, {_T("Coppock Curve"), 74}, {_T("Detrended Price Oscillator"), 22},
    {_T("Directional Movement System"), 21}, {_T("Ease Of Movement"), 20}, {_T("Ehler Fisher Transform"), 67},
    {_T("Elder Ray Bear Power"), 64}, {_T("Elder Ray Bull Power"), 63}, {_T("Fractal Chaos Oscillator"), 58},
    {_T("Klinger Volume Oscillator"), 78}, {_T("MACD"), 19}, {_T("Momentum Oscillator"), 18},
    {_T("Parabolic SAR"), 17}, {_T("Pretty Good Oscillator"), 79}, {_T("Price Oscillator"), 16},
    {_T("Prime Number Oscillator"), 59}, {_T("Rainbow Oscillator"), 15}, {_T("Schaff Trend Cycle"), 70},
    {_T("Stochastic Oscillator"), 56}, {_T("TRIX"), 14}, {_T("True Range"), 13}, {_T("Ultimate Oscillator"), 12},
    {_T("Vertical Horizontal Filter"), 11}, {_T("Volume Oscillator"), 10}, {_T("Williams %R"), 8},
    {_T("Williams Accumulation Dist"), 9},
    {_T("------  Indices  ------"), -1}, {_T("Accumulative Swing Index"), 47}, {_T("Chaikin Money Flow"), 34},
    {_T("Commodity Channel Index"), 33}, {_T("Comparative RSI"), 48}, {_T("Elder Force Index"), 65},
    {_T("Elder Thermometer"), 66}, {_T("Gopalakrishnan Range Index"), 76}, {_T("Historical Volatility"), 61},
    {_T("Intraday Momentum Index"), 77}, {_T("Market Facilitation Index"), 69}, {_T("Mass Index"), 49},
    {_T("Money Flow Index"), 50}, {_T("Negative Volume Index"), 51}, {_T("On Balance Volume"), 52},
    {_T("Performance Index"), 32}, {_T("Positive Volume Index"), 53}, {_T("Price Volume Trend"), 31},
    {_T("QStick"), 71}, {_T("Random Walk Index"), 81}, {_T("RAVI"), 80}, {_T("Relative Strength Index"), 54},
    {_T("Relative Volume"), 88}, {_T("Stochastic Momentum Index"), 57}, {_T("Swing Index"), 46},
    {_T("Trade Volume Index"), 55}, {_T("Twiggs Money Flow"), 82}, {_T("VWAP"), 83},
    {_T("------  Regressions  ------"), -1}, {_T("Linear Regression Forecast"), 28},
    {_T("Linear Regression Intercept"), 30}, {_T("Linear Regression R-Squared"), 27},
    {_T("Linear Regression Slope"), 29},
    {_T("------  General  ------"), -1}, {_T("High Minus Low"), 41}, {_T("Median Price"), 40}, {_T("Price ROC"), 39},
    {_T("Standard Deviation"), 38}, {_T("Typical Price"), 37}, {_T("Volume"), kSeriesVolume},
    {_T("Volume ROC"), 36}, {_T("Weighted Close"), 35}};

// Codes whose indicator is drawn in MainPanel. AddIndicator opens a new panel for a code that is
// neither here nor VolumeSma, so a new indicator that shares the price scale has to be entered
// here as well as in IndicatorList.
constexpr int PricePanelIndicators[] = {0, 1, 2, 3, 4, 6, 7, 17, 28, 30, 35, 37, 42, 43, 44, 45, 60, 83, 85, 86};
constexpr int VolumeSma = 87, RelativeVolume = 88;

// HandleIndicatorCommand refuses an id that is not listed here before it reaches its own switch,
// so a new command needs a case in both places.
bool IsIndicatorCommand(UINT id)
{
    switch (id) {
    case CmdAddIndicator:
    case CmdToolbarAddIndicator:
    case CmdAddOverlay:
    case CmdDarvasBoxes:
    case CmdDeleteSeries:
    case CmdDeleteAllIndicators:
    case CmdColorSeries:
    case CmdDeleteOverlay:
    case CmdDeleteAllOverlays:
    case CmdColorOverlay: return true;
    default: return false;
    }
}

// An indicator, or a line an indicator added for one of its outputs.
bool IsIndicatorSeries(const CSeries& s)
{
    // A line without an owner does not count, nor does the volume series, so "Delete All
    // Indicators" leaves both in the chart.
    return s.seriesType == kSeriesIndicator || (s.seriesType == kSeriesLine && !s.ownerName.IsEmpty());
}
} // namespace

void CChartView::FillIndicatorList(CComboBox& box) const
{
    box.ResetContent();
    for (const IndicatorRow& row : IndicatorList) {
        // The code is stored at the index AddString returned, which keeps text and code paired
        // wherever the box puts the row. A heading's -1 is widened with its sign and reads back as
        // -1 in AddIndicatorFromToolbar.
        const int at = box.AddString(row.Text);
        if (at >= 0)
            box.SetItemData(at, static_cast<DWORD_PTR>(static_cast<INT_PTR>(row.Code)));
    }
    box.SetCurSel(0);
}

bool CChartView::IsPricePanelIndicator(int type)
{
    return std::find(std::begin(PricePanelIndicators), std::end(PricePanelIndicators), type)
           != std::end(PricePanelIndicators);
}

// Tries the bare name, then " 2", " 3" and so on. With three series, two of them "EMA" and "EMA
// 2", the result is "EMA 3". If as many names are taken as there are series, the number after the
// count is used. With no series at all the loop is skipped and the result is "EMA 1".
CString CChartView::MakeUniqueSeriesName(const CString& base) const
{
    const int tries = Chart.GetSeriesCount();
    for (int i = 1; i <= tries; ++i) {
        CString name = base;
        if (i > 1)
            name.AppendFormat(_T(" %d"), i);
        if (Chart.FindSeriesByName(name) == nullptr)
            return name;
    }
    CString name;
    name.Format(_T("%s %d"), base.GetString(), tries + 1);
    return name;
}

// Runs the dialog through the family context when there is one, otherwise directly. Both ways are
// modal, so callers read the dialog's fields after the return, and only on IDOK.
INT_PTR CChartView::RunPicker(CDialog& dialog)
{
    CFamilyContext* global = Global();
    return global != nullptr ? global->DoModalDialog(&dialog, true) : dialog.DoModal();
}

// Adds the volume series or an indicator. Volume is finished here, with its own dialog and a data
// request. For an indicator this only starts the work: the notices of its properties dialog later
// decide, through AddingIndicator and PendingIndicatorName, whether it stays.
void CChartView::AddIndicator(int type, const CString& name)
{
    // Taken before panels or series change, because RestoreLastVisible puts the view back from
    // these two values.
    RememberedLastVisible = Chart.GetLastVisibleRecord();
    WasAtEnd = RememberedLastVisible == Chart.GetRecordCount();
    const CString volume = Symbol + _T(".volume");
    if (type == kSeriesVolume) {
        if (Chart.FindSeriesByName(volume) != nullptr)
            return;
        CAddVolumeDialog dialog(this);
        if (RunPicker(dialog) != IDOK)
            return;
        // The panel is made only after the picker was accepted, so a cancel leaves no empty panel
        // behind.
        const int panel = Chart.AddPanel();
        if (panel < 0)
            return;
        HasVolume = true;
        Chart.AddSeriesToPanel(volume, kSeriesVolume, panel, false, 0xDC00);
        Chart.SetSeriesColor(volume, dialog.Colour);
        RequestAllCharts();
        return;
    }
    int panel = MainPanel;
    if (type == VolumeSma || type == RelativeVolume) {
        const int volumePanel = Chart.PanelOfSeries(volume);
        if (volumePanel >= 0)
            panel = volumePanel;
    }
    // Examples: EMA (1) is in the price list and stays in MainPanel; Relative Strength Index (54)
    // is not and gets a panel of its own; Volume SMA (87) shares the volume series' panel, or
    // MainPanel when there is no volume.
    if (!IsPricePanelIndicator(type) && type != VolumeSma) {
        panel = Chart.AddPanel();
        if (panel < 0)
            return;
    }
    // Both are set before the call, so that a dialog notice arriving during it already finds them.
    // OnIndicatorDialogCancelled tells a new indicator from an edited one by this flag alone.
    AddingIndicator = true;
    PendingIndicatorName = MakeUniqueSeriesName(name);
    if (Chart.AddIndicator(type, PendingIndicatorName, panel, true) == 0) {
        // Refused (the control said why): no dialog will come.
        AddingIndicator = false;
        // Left set, these would make the next cancelled edit of an existing indicator look like
        // the cancel of a new one.
        PendingIndicatorName.Empty();
    }
    Chart.Update();
}

void CChartView::RestoreLastVisible()
{
    // A view that stood at the end follows the end: remembered at 200 of 200, it goes to 210 once
    // there are 210 records. One that stood at 150 of 200 goes back to 150.
    Chart.SetLastVisibleRecord(WasAtEnd ? Chart.GetRecordCount() : RememberedLastVisible);
}

// Cancelling the edit of an existing indicator only restores the visible range. For a new one the
// cancel is merely noted; OnIndicatorDialogDone acts on it when the dialog closes.
void CChartView::OnIndicatorDialogCancelled()
{
    if (!AddingIndicator)
        RestoreLastVisible();
    else
        IndicatorCancelled = true;
}

void CChartView::OnIndicatorDialogDone()
{
    if (IndicatorCancelled) {
        // The closing notice can come again before the message is handled:
        // the name to remove is kept apart from the pending one.
        CancelledIndicatorName = PendingIndicatorName;
        // Posted, not called, so the series is removed from the message loop after the dialog's
        // closing notice has returned.
        PostMessage(MsgRemoveCancelledIndicator);
        if (RestoreDeferred)
            RestoreLastVisible();
    } else {
        RestoreLastVisible();
    }
    PendingIndicatorName.Empty();
    // With the flags cleared, a repeated closing notice takes the other branch and just restores
    // the range; CancelledIndicatorName still holds the name for the posted message.
    AddingIndicator = IndicatorCancelled = IndicatorDialogOpen = RestoreDeferred = false;
}

LRESULT CChartView::OnRemoveCancelledIndicator(WPARAM, LPARAM)
{
    // The series may be gone by the time the message arrives, hence the lookup. Emptying the name
    // afterwards makes a second message remove nothing.
    if (!CancelledIndicatorName.IsEmpty() && Chart.FindSeriesByName(CancelledIndicatorName) != nullptr)
        Chart.RemoveSeries(CancelledIndicatorName);
    CancelledIndicatorName.Empty();
    Chart.Redraw();
    return 0;
}

void CChartView::OnChartDialogOpened() { IndicatorDialogOpen = true; }
void CChartView::OnChartDialogClosed() { OnIndicatorDialogDone(); }
void CChartView::OnChartDialogCancelled() { OnIndicatorDialogCancelled(); }
void CChartView::OnChartRestoreLastVisible() { RestoreLastVisible(); }

void CChartView::OnChartDialogApplied()
{
    // While the dialog is open the range is not touched; OnIndicatorDialogDone restores it. The
    // deferred flag matters only after a cancel, since the other path restores in any case.
    if (IndicatorDialogOpen)
        RestoreDeferred = true;
    else
        RestoreLastVisible();
}

void CChartView::OnChartObjectEvent(int typeCode, const CString& name, int flag)
{
    (void)flag;
    // With this code the name carries a panel index in decimal. Text that does not start with a
    // number gives 0, which RemovePanelSeries ignores.
    if (typeCode == 1001)
        RemovePanelSeries(static_cast<int>(std::wcstol(name.GetString(), nullptr, 10)));
}

// The chart's own panel id counts only while it lies within the used panels; otherwise the panel
// holding the ContextName series is taken. The result can still be out of range, so callers check
// it before indexing.
int CChartView::CurrentPanel() const
{
    const int panel = Chart.GetChartId();
    return panel >= 0 && panel < Chart.GetUsedPanelCount() ? panel : Chart.PanelOfSeries(ContextName);
}

// Looks only in the current panel, so a series of the same name elsewhere is not found. The walk
// from the back lets the last one in the list win.
CSeries* CChartView::ContextSeries() const
{
    const int panel = CurrentPanel();
    if (panel < 0 || panel >= static_cast<int>(Chart.m_Panels.size()))
        return nullptr;
    const auto& list = Chart.m_Panels[panel]->seriesList;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->name == ContextName)
            return *it;
    return nullptr;
}

void CChartView::UpdateVolumeFlag() { HasVolume = Chart.FindSeriesByName(Symbol + _T(".volume")) != nullptr; }

void CChartView::DeleteSeries()
{
    const CSeries* context = ContextSeries();
    if (context == nullptr)
        return;
    // An indicator goes with every line it made for its outputs, found by
    // their link to it; a plain series goes alone.
    const CString root = context->ownerName.IsEmpty() ? context->name : context->ownerName;
    // Going down keeps the indexes still to be visited valid while series are removed. Each one is
    // looked up afresh by name, and root is a copy because the context series itself is among
    // those removed. For a line owned by "MACD", root is "MACD": the indicator and all its lines
    // go.
    for (int n = Chart.GetSeriesCount() - 1; n >= 0; --n) {
        const CString name = Chart.GetSeriesName(n);
        const CSeries* s = Chart.FindSeriesByName(name);
        if (s != nullptr && (s->name == root || s->ownerName == root))
            Chart.RemoveSeries(name);
    }
    Chart.Redraw();
    Chart.Update();
    UpdateVolumeFlag();
}

// The closing price series can't be deleted, and the volume series can't while the chart has a
// VWAP. RemovePanelSeries keeps the volume under the same condition.
bool CChartView::CanDeleteSeries() const
{
    if (ContextName.Find(_T(".close")) >= 0)
        return false;
    return !(ContextName.Find(_T(".volume")) >= 0 && Chart.GetVWAPCount() > 0);
}

bool CChartView::HasIndicators() const
{
    for (const CChartPanel* p : Chart.m_Panels)
        if (p->inUse)
            for (const CSeries* s : p->seriesList)
                if (IsIndicatorSeries(*s))
                    return true;
    return false;
}

void CChartView::DeleteAllIndicators()
{
    if (ShowAppMessageBox(this, _T("Are you sure you want to delete all of the indicators?"),
            _T("Delete All Indicators"), MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return;
    for (int n = Chart.GetSeriesCount() - 1; n >= 0; --n) {
        const CString name = Chart.GetSeriesName(n);
        const CSeries* s = Chart.FindSeriesByName(name);
        if (s != nullptr && IsIndicatorSeries(*s))
            Chart.RemoveSeries(name);
    }
    Chart.Redraw();
    Chart.Update();
    UpdateVolumeFlag();
}

// On a cancel this returns false and leaves chosen untouched, so callers must not use it then.
bool CChartView::PickColour(COLORREF initial, COLORREF& chosen)
{
    CColorDialog dialog(initial, CC_RGBINIT, this);
    if (dialog.DoModal() != IDOK)
        return false;
    chosen = dialog.GetColor();
    return true;
}

// Gives the study only if it lies in the current panel; a study without a panel counts as not
// found.
std::shared_ptr<CCOL> CChartView::ContextLineStudy() const
{
    std::shared_ptr<CCOL> study = ContextName.IsEmpty() ? nullptr : Chart.FindLineStudy(ContextName);
    const int panel = CurrentPanel();
    if (study == nullptr || study->panel == nullptr || study->panel->index != panel)
        return nullptr;
    return study;
}

bool CChartView::CanColorSeries() const
{
    if (const CSeries* s = ContextSeries()) {
        const int t = s->seriesType;
        if (t == kSeriesIndicator || t == kSeriesLine || t == kSeriesVolume || t == kSeriesOverlay)
            return true;
    }
    return ContextLineStudy() != nullptr;
}

void CChartView::ColorSeries()
{
    COLORREF colour = 0;
    if (const CSeries* s = ContextSeries()) {
        const int t = s->seriesType;
        if (t != kSeriesIndicator && t != kSeriesLine && t != kSeriesVolume)
            return;
        if (!PickColour(Chart.GetSeriesColor(ContextName), colour))
            return;
        Chart.SetSeriesColor(ContextName, colour);
        Chart.Redraw();
        return;
    }
    if (std::shared_ptr<CCOL> study = ContextLineStudy()) {
        if (!PickColour(Chart.GetSeriesColor(ContextName), colour))
            return;
        // The colour is written straight into the study instead of through a chart setter, so the
        // chart is marked as changed here.
        study->color = colour;
        Chart.SetChanged(true);
        Chart.Redraw();
    }
}

void CChartView::ReleaseOverlayQuote(const CString& name)
{
    // The chart's own symbol keeps its subscription.
    if (Frame != nullptr && !name.IsEmpty() && name != Symbol)
        Frame->RequestSymbolQuote(name, false, true);
}

void CChartView::DeleteOverlay()
{
    for (CChartPanel* panel : Chart.m_Panels) {
        auto& list = panel->overlays;
        for (auto it = list.begin(); it != list.end();) {
            if ((*it)->name == ContextName) {
                // Copied first, because erasing may destroy the overlay that holds the name. erase
                // returns the next element, which is why the iterator advances only in the other
                // branch.
                const CString name = (*it)->name;
                it = list.erase(it);
                ReleaseOverlayQuote(name);
            } else {
                ++it;
            }
        }
    }
    Chart.Redraw();
    Chart.Update();
}

void CChartView::DeleteAllOverlays()
{
    if (ShowAppMessageBox(this, _T("Are you sure you want to delete all of the overlays?"),
            _T("Delete All Overlays"), MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return;
    // The names are gathered before the lists are cleared, as they are still needed to release the
    // quotes.
    std::vector<CString> names;
    for (CChartPanel* panel : Chart.m_Panels) {
        for (const auto& overlay : panel->overlays)
            names.push_back(overlay->name);
        panel->overlays.clear();
    }
    for (const CString& name : names)
        ReleaseOverlayQuote(name);
    Chart.Redraw();
    Chart.Update();
}

// The object selected in the chart wins, with its own type; type is used only with ContextName
// when nothing is selected. An overlay command can therefore recolour another kind of object if
// that one is selected.
void CChartView::ColorObject(int type)
{
    CString name = Chart.GetSelectedObjectName();
    int objectType = Chart.GetSelectedObjectType();
    if (name.IsEmpty() || objectType <= 0) {
        if (ContextName.IsEmpty())
            return;
        name = ContextName;
        objectType = type;
    }
    COLORREF colour = 0;
    if (!PickColour(Chart.GetObjectColor(objectType, name), colour))
        return;
    Chart.SetObjectColor(objectType, name, colour);
    // For this object type, and with the setting on, the colour is also kept in the settings and
    // set as the chart's line study colour.
    if (objectType == 604 && Settings.RememberLineStudy) {
        Settings.LineStudyColor = colour;
        Chart.SetLineStudyColor(colour);
    }
    Chart.Redraw();
}

void CChartView::RemovePanelSeries(int panel)
{
    // Panel 0 is never emptied, and an index beyond the used panels is ignored.
    if (panel <= 0 || panel >= Chart.GetUsedPanelCount())
        return;
    const CString volume = Symbol + _T(".volume");
    const bool keepVolume = Chart.GetVWAPCount() > 0;
    // Removing a series changes the list being walked, so the names are collected first and
    // removed in a second loop.
    std::vector<CString> names;
    for (const CSeries* s : Chart.m_Panels[panel]->seriesList)
        if (!(keepVolume && s->name == volume))
            names.push_back(s->name);
    for (const CString& name : names) {
        Chart.RemoveSeries(name);
        Chart.Redraw();
    }
    Chart.Update();
    UpdateVolumeFlag();
}

void CChartView::AddOverlayFromPicker()
{
    AddOverlayDlg dialog(this);
    if (RunPicker(dialog) != IDOK)
        return;
    CString symbol = dialog.Symbol;
    symbol.Trim();
    // An overlay without a symbol would never get data.
    if (symbol.IsEmpty())
        return;
    Chart.AddOverlay(symbol, Chart.GetChartId(), dialog.LineColour);
    if (Frame != nullptr)
        Frame->RequestSymbolQuote(symbol, true, false);
    RequestAllCharts();
}

// Works as a switch: boxes that are shown are turned off without a dialog. Otherwise the picker
// starts from the stored percentage, and a cancel changes neither that nor the chart.
void CChartView::AddDarvasBoxes()
{
    if (Chart.GetDarvasBoxes()) {
        Chart.SetDarvasBoxes(false);
        return;
    }
    CDarvasBoxDlg dialog;
    dialog.Percent = Settings.DarvasPct;
    if (RunPicker(dialog) != IDOK)
        return;
    Settings.DarvasPct = dialog.Percent;
    // The percentage is set before the boxes are switched on, so they start with the chosen value.
    Chart.SetDarvasPercent(dialog.Percent);
    Chart.SetDarvasBoxes(true);
}

void CChartView::AddIndicatorFromToolbar()
{
    if (Frame == nullptr || Frame->IndicatorBox.GetSafeHwnd() == nullptr)
        return;
    CQelCombo& box = Frame->IndicatorBox;
    const int row = box.GetCurSel();
    const int code = row >= 0 ? static_cast<int>(static_cast<INT_PTR>(box.GetItemData(row))) : -1;
    // Catches an empty selection and the headings alike, both being -1. Codes of real entries,
    // kSeriesVolume included, must therefore not be negative.
    if (code < 0) {
        ShowAppMessageBox(this, _T("Please select an indicator."), _T("Add Indicator"), MB_ICONWARNING);
        return;
    }
    CString name;
    box.GetLBText(row, name);
    AddIndicator(code, name);
}

// Serves both the greying of the menu entries and the check before a command runs. Adding,
// deleting or colouring a single overlay falls to the default and is always enabled.
bool CChartView::IndicatorCommandEnabled(UINT id) const
{
    switch (id) {
    case CmdAddIndicator:
    case CmdToolbarAddIndicator:
    case CmdDarvasBoxes: return HasRecords();
    case CmdDeleteSeries: return CanDeleteSeries();
    case CmdDeleteAllIndicators: return HasIndicators();
    case CmdColorSeries: return CanColorSeries();
    case CmdDeleteAllOverlays: return !Overlays().empty();
    default: return true;
    }
}

// True means the message was taken here; false leaves it to other handlers, as for foreign ids and
// for codes other than the update and the command itself.
bool CChartView::HandleIndicatorCommand(UINT id, int code, void* extra)
{
    if (!IsIndicatorCommand(id))
        return false;
    if (code == CN_UPDATE_COMMAND_UI) {
        auto* ui = static_cast<CCmdUI*>(extra);
        ui->Enable(IndicatorCommandEnabled(id) ? TRUE : FALSE);
        if (id == CmdDarvasBoxes)
            ui->SetCheck(Chart.GetDarvasBoxes() ? 1 : 0);
        return true;
    }
    if (code != CN_COMMAND)
        return false;
    // A command can arrive without its menu entry having been updated, so the state is checked
    // again. A disabled command is swallowed and not passed on.
    if (!IndicatorCommandEnabled(id))
        return true;
    switch (id) {
    case CmdAddIndicator: {
        CAddStudyDlg dialog(this);
        if (RunPicker(dialog) == IDOK)
            AddIndicator(dialog.Code, dialog.Name);
        break;
    }
    case CmdToolbarAddIndicator: AddIndicatorFromToolbar(); break;
    case CmdAddOverlay: AddOverlayFromPicker(); break;
    case CmdDarvasBoxes: AddDarvasBoxes(); break;
    case CmdDeleteSeries: DeleteSeries(); break;
    case CmdDeleteAllIndicators: DeleteAllIndicators(); break;
    case CmdColorSeries: ColorSeries(); break;
    case CmdDeleteOverlay: DeleteOverlay(); break;
    case CmdDeleteAllOverlays: DeleteAllOverlays(); break;
    case CmdColorOverlay: ColorObject(kSeriesOverlay); break;
    default: break;
    }
    return true;
}
