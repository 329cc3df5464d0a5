// The view's price styles, info panel modes, line-study tools, y-scale
// commands and the period box, with their check and enable rules.
#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartIds.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/chartengine/indicators/Overlay.h"
#include "Platform/Gui/WinUser.h"

#include <iterator>

using namespace chartwindow;

namespace {
// What a price style hands the control: its 3D style and the parameters
// it sets (index 0: none).
struct PriceStyleRow {
    bool ThreeD;
    // The test is on the parameter number, not its value: point and figure does set parameter 1 to
    // 0.
    int FirstParam;
    double FirstValue;
    int SecondParam;
    double SecondValue;
};
// The row index is the price style number and also the position in CmdPriceStyles, so both lists
// must keep one order. Kagi, style 3, clears the 3D flag and sets parameters 1 and 2 to 1.
constexpr PriceStyleRow PriceStyleRows[] = {
    {false, 0, 0, 0, 0}, // standard
    {false, 1, 0, 2, 3}, // point and figure
    {true, 1, 1, 0, 0},  // Renko
    {false, 1, 1, 2, 1}, // Kagi
    {true, 1, 3, 0, 0},  // three line break
    {true, 0, 0, 0, 0},  // EquiVolume
    {true, 0, 0, 0, 0},  // EquiVolume, variant 6
    {true, 0, 0, 0, 0},  // EquiVolume, variant 7
    {false, 0, 0, 0, 0}, // Heikin Ashi
};

// The position carries meaning for the callers: it becomes the price style or the tool type. An id
// that is not listed gives -1.
template <size_t N> int IndexIn(const UINT (&ids)[N], UINT id)
{
    for (size_t i = 0; i < N; ++i)
        if (ids[i] == id)
            return static_cast<int>(i);
    return -1;
}

// Any other id gives 0 as well, the same as CmdInfoOff, so IsInfoCommand has to be asked first.
int InfoModeOf(UINT id) { return id == CmdInfoFixed ? 1 : id == CmdInfoFloating ? 2 : 0; }
bool IsInfoCommand(UINT id) { return id == CmdInfoOff || id == CmdInfoFixed || id == CmdInfoFloating; }
} // namespace

// A style outside the nine rows, such as 9 or -1, falls back to 0 and is stored that way. The flag
// and parameters are set before the style, so Update works with the complete set.
void CChartView::ApplyPriceStyle()
{
    if (PriceStyle < 0 || PriceStyle >= static_cast<int>(std::size(PriceStyleRows)))
        PriceStyle = 0;
    const PriceStyleRow& row = PriceStyleRows[PriceStyle];
    Chart.SetPriceStyleFlag(row.ThreeD ? 1 : 0);
    // A row without parameters makes no call here, so going from Renko to standard does not reset
    // parameter 1.
    if (row.FirstParam > 0)
        Chart.SetPriceStyleParam(row.FirstParam, row.FirstValue);
    if (row.SecondParam > 0)
        Chart.SetPriceStyleParam(row.SecondParam, row.SecondValue);
    Chart.SetPriceStyle(PriceStyle);
    Chart.Update();
    Chart.Redraw();
}

// The mode is kept in Settings, where the menu check marks read it, and in the control; the panel
// switch itself is only on or off, 1 for both fixed and floating.
void CChartView::SetInfoPanelMode(int mode)
{
    Settings.InfoPanelMode = mode;
    Chart.m_ValueBoxMode = mode;
    Chart.SetInfoPanel(mode != 0 ? 1 : 0);
}

CString CChartView::MakeLineStudyName(int type) const
{
    // The callback reports whether a name is already used on any panel of this chart, not just the
    // current one.
    return chartwindow::MakeLineStudyName(type, [this](const CString& name) {
        for (const CChartPanel* panel : Chart.m_Panels)
            if (panel != nullptr)
                for (const auto& study : panel->lineStudies)
                    if (study && study->name == name)
                        return true;
        return false;
    });
}

// The type is the command's position in CmdTools, so reordering that array would start different
// tools. Types 2, 14 and 15 have begin calls of their own.
void CChartView::BeginTool(int type)
{
    const CString name = MakeLineStudyName(type);
    if (type == 2)
        Chart.BeginTrendLine(name);
    else if (type == 14)
        Chart.BeginHorizontalLine(name);
    else if (type == 15)
        Chart.BeginVerticalLine(name);
    else
        Chart.BeginLineStudy(type, name);
}

// Copies a finished study to the other chart windows of the same link group. A group below 1 means
// the window is not linked.
void CChartView::OnChartLineStudyFinished(const CCOL& study)
{
    const CFamilyContext* global = Global();
    if (global == nullptr || Frame == nullptr || Frame->LinkGroup < 1)
        return;
    for (POSITION at = global->Frames.GetHeadPosition(); at != nullptr;) {
        // GetNext moves the position on before the tests, so continue cannot stall the loop. The
        // cast passes over frames that are not chart windows.
        auto* other = dynamic_cast<CChartFrame*>(global->Frames.GetNext(at));
        if (other == nullptr || other == Frame || other->LinkGroup != Frame->LinkGroup || other->View == nullptr)
            continue;
        CPriceChartCtrl& chart = other->View->Chart;
        if (chart.GetUsedPanelCount() > 0)
            chart.AddLinkedLineStudy(study);
    }
}

// Does not redraw; the caller follows with a redraw or a new request.
void CChartView::ResetYScales()
{
    for (int i = 0; i < Chart.GetUsedPanelCount(); ++i)
        Chart.ResetPanelScale(i);
}

void CChartView::OnPeriodBoxChosen()
{
    if (Frame == nullptr || Frame->PeriodBox.GetSafeHwnd() == nullptr)
        return;
    const int at = Frame->PeriodBox.GetCurSel();
    if (at < 0)
        return;
    // The item data is the period that CChartToolbar::CreateBoxes stored with the entry, so the
    // entry's text is never parsed.
    Period = static_cast<int>(Frame->PeriodBox.GetItemData(at));
    // Every indicator and overlay calculates again for the new bars.
    Chart.ClearCalcFlags();
    // Overlays carry their own flag besides the control's. Both are cleared before the request, so
    // results for the old period do not pass as current.
    for (CChartPanel* panel : Chart.m_Panels)
        if (panel != nullptr)
            for (const auto& overlay : panel->overlays)
                overlay->computed = false;
    RequestAllCharts();
}

// Answers both the state query and the command for an id. True means the id belongs here, even
// when the command is disabled and nothing is done; false lets the caller try elsewhere.
bool CChartView::OnStyleCmdMsg(UINT id, int code, void* extra)
{
    const bool records = HasRecords();
    // Only in an update call is extra taken as a CCmdUI, so ui also tells the two kinds of call
    // apart below.
    auto* ui = code == CN_UPDATE_COMMAND_UI ? static_cast<CCmdUI*>(extra) : nullptr;
    if (const int style = IndexIn(CmdPriceStyles, id); style >= 0) {
        // The EquiVolume styles need the volume series.
        const bool enabled = style < 5 || style > 7 || Chart.PanelOfSeries(Symbol + _T(".volume")) >= 0;
        if (ui != nullptr) {
            ui->Enable(enabled ? TRUE : FALSE);
            ui->SetCheck(style == PriceStyle ? 1 : 0);
        } else if (code == CN_COMMAND && enabled) {
            PriceStyle = style;
            ApplyPriceStyle();
        }
        return true;
    }
    if (IsInfoCommand(id)) {
        if (ui != nullptr) {
            ui->Enable(records ? TRUE : FALSE);
            ui->SetCheck(InfoModeOf(id) == Settings.InfoPanelMode ? 1 : 0);
        } else if (code == CN_COMMAND && records) {
            SetInfoPanelMode(InfoModeOf(id));
        }
        return true;
    }
    if (const int type = IndexIn(CmdTools, id); type >= 0) {
        if (ui != nullptr)
            ui->Enable(records ? TRUE : FALSE);
        else if (code == CN_COMMAND && records)
            BeginTool(type);
        return true;
    }
    if (id == CmdResetYScale || id == CmdPercentChange) {
        if (ui != nullptr) {
            ui->Enable(records ? TRUE : FALSE);
            if (id == CmdPercentChange)
                ui->SetCheck(Settings.PctChange ? 1 : 0);
        } else if (code == CN_COMMAND && records) {
            // The flag flips before the scales are reset. Percent change then requests the charts
            // again, while a plain reset only needs a redraw.
            if (id == CmdPercentChange)
                Settings.PctChange = !Settings.PctChange;
            ResetYScales();
            if (id == CmdPercentChange)
                RequestAllCharts();
            else
                Chart.Redraw();
        }
        return true;
    }
    if (id == PeriodBoxId || id == IndicatorBoxId) {
        if (ui != nullptr) {
            ui->Enable(records ? TRUE : FALSE);
            return true;
        }
        // Only the period box's choice is handled here; notifications of the indicator box fall
        // through to false.
        if (id == PeriodBoxId && code == CBN_SELENDOK) {
            OnPeriodBoxChosen();
            return true;
        }
    }
    return false;
}
