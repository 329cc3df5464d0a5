// Line studies and price alerts: deleting and recolouring line studies and
// turning a horizontal line into an alert on a series; a firing opens (or
// stacks on) the line's "Chart Alert" window.
#include "FrontEnd/Manager/chart/ChartAlertDlgs.h"
#include "FrontEnd/Manager/chart/ChartIds.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/chartengine/indicators/Overlay.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <vector>

using namespace chartwindow;

namespace {
// Compared with the type the chart reports for a selected study; EditAlert and RemoveAlert act on
// no other type.
constexpr int HorizontalLine = 14;

// An empty symbol matches every study, which is why the caller for the symbol command first checks
// that Symbol is not empty.
bool AnyLineStudy(const CPriceChartCtrl& chart, const CString& symbol)
{
    for (const CChartPanel* p : chart.m_Panels)
        for (const auto& l : p->lineStudies)
            if (symbol.IsEmpty() || l->symbolTag == symbol)
                return true;
    return false;
}
} // namespace

// A selected object wins over the one last right-clicked. The type is written on every path and is
// 0 when there is no target, so callers can test it without checking the name first.
CString CChartView::TargetLine(int* type) const
{
    const CString selected = Chart.GetSelectedObjectName();
    if (!selected.IsEmpty() && Chart.GetSelectedObjectType() > 0) {
        *type = Chart.GetLineStudyType(selected);
        return selected;
    }
    if (ContextName.IsEmpty()) {
        *type = 0;
        return CString();
    }
    // The type of a right-clicked object is judged from its name: "Horizontal 2" gives
    // HorizontalLine, "Trend 1" gives 0. The upper-case copy serves this test only; the name is
    // returned as the chart spells it.
    CString upper = ContextName;
    upper.MakeUpper();
    *type = upper.Find(_T("HORIZONTAL")) >= 0 ? HorizontalLine : 0;
    return ContextName;
}

bool CChartView::LineStudyCommandEnabled(UINT id) const
{
    int type = 0;
    const CString target = TargetLine(&type);
    switch (id) {
    case CmdDeleteStudy:
    // Any named object will do here, whatever its type, unlike the alert commands below.
    case CmdColorStudy: return !Chart.GetSelectedObjectName().IsEmpty() || !ContextName.IsEmpty();
    case CmdDeleteAllStudies: return AnyLineStudy(Chart, CString());
    case CmdDeleteSymbolStudies: return !Symbol.IsEmpty() && AnyLineStudy(Chart, Symbol);
    case CmdEditAlert: return type == HorizontalLine && !target.IsEmpty();
    // Beyond a horizontal line, removal needs an alert on it: an empty series name counts as no
    // alert.
    case CmdRemoveAlert: return type == HorizontalLine && !target.IsEmpty() && !Chart.GetAlertSeries(target).IsEmpty();
    default: return false;
    }
}

// Does not ask LineStudyCommandEnabled itself. EditAlert and RemoveAlert look up the target again
// and check its type.
void CChartView::RunLineStudyCommand(UINT id)
{
    switch (id) {
    case CmdDeleteStudy: DeleteLineStudy(); break;
    // ColorObject applies 604 only to the right-clicked object; a selected one brings its own
    // type.
    case CmdColorStudy: ColorObject(604); break;
    case CmdDeleteAllStudies: DeleteAllLineStudies(false); break;
    case CmdDeleteSymbolStudies: DeleteAllLineStudies(true); break;
    case CmdEditAlert: EditAlert(); break;
    case CmdRemoveAlert: RemoveAlert(); break;
    default: break;
    }
}

// Two removals in turn: first the study with the right-clicked name, looked for in each panel,
// then whatever object is selected, through RemoveObject and with its own type.
void CChartView::DeleteLineStudy()
{
    for (CChartPanel* p : Chart.m_Panels) {
        auto& list = p->lineStudies;
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& l) { return l->name == ContextName; });
        if (it != list.end()) {
            // Erasing makes the iterator invalid, so it is not used again; the search stops at the
            // first match in a panel.
            list.erase(it);
            p->Invalidate();
        }
    }
    Chart.Redraw();
    const CString selected = Chart.GetSelectedObjectName();
    const int type = Chart.GetSelectedObjectType();
    if (type > 0 && !selected.IsEmpty()) {
        Chart.RemoveObject(type, selected);
        Chart.Redraw();
    }
}

void CChartView::DeleteAllLineStudies(bool chartSymbolOnly)
{
    const LPCTSTR question = chartSymbolOnly
                                 ? _T("Are you sure you want to delete all of the line studies for selected symbol?")
                                 : _T("Are you sure you want to delete all of the line studies?");
    // Any answer but Yes, including a closed box, leaves the studies alone.
    if (ShowAppMessageBox(this, question, _T("Delete All Line Studies"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (chartSymbolOnly) {
        Chart.RemoveLineStudies(0, Symbol);
    } else {
        for (int i = 0; i < static_cast<int>(Chart.m_Panels.size()); ++i)
            Chart.RemoveLineStudies(i, CString());
    }
    Chart.Redraw();
}

void CChartView::EditAlert()
{
    int type = 0;
    const CString line = TargetLine(&type);
    if (type != HorizontalLine || line.IsEmpty())
        return;
    CChartAlertDlg dialog(this);
    dialog.Source = Chart.GetAlertSeries(line);
    const int flags = Chart.GetAlertFlags(line);
    // The flags are bits: 1 for a rise, 2 for a fall, 4 for removal after firing. Flags of 5 tick
    // the rise and removal boxes and leave the fall box clear.
    dialog.OnRise = (flags & 1) != 0 ? 1 : 0;
    dialog.OnFall = (flags & 2) != 0 ? 1 : 0;
    dialog.RemoveWhenTriggered = (flags & 4) != 0 ? 1 : 0;
    CFamilyContext* global = Global();
    const INT_PTR result = global != nullptr ? global->DoModalDialog(&dialog, true) : dialog.DoModal();
    if (result == IDOK) {
        // The box offers names in upper case; the alert watches the series
        // of that name (a name typed by hand stays as it is).
        CString series = dialog.Source;
        // Choosing "ABC.CLOSE" thus stores "ABC.close" if the chart has a series of that name.
        for (int i = 0; i < Chart.GetSeriesCount(); ++i)
            if (Chart.GetSeriesName(i).CompareNoCase(series) == 0) {
                series = Chart.GetSeriesName(i);
                break;
            }
        // An overlay's spelling is taken only when no series is found under the name, so a series
        // goes before an overlay with the same name.
        for (const COverlay* overlay : Overlays())
            if (overlay->name.CompareNoCase(series) == 0 && Chart.FindSeriesByName(series) == nullptr)
                series = overlay->name;
        Chart.SetAlertLine(line, series, dialog.OnRise, dialog.OnFall, dialog.RemoveWhenTriggered);
    }
    // Reached after Cancel as well, so the line loses its selection either way.
    Chart.UnselectAll();
    Chart.Redraw();
}

void CChartView::RemoveAlert()
{
    int type = 0;
    const CString line = TargetLine(&type);
    const CString series = line.IsEmpty() ? CString() : Chart.GetAlertSeries(line);
    if (type == HorizontalLine && !series.IsEmpty()) {
        Chart.RemoveAlertLine(line, series);
        const auto it = TriggeredAlerts.find(line);
        // Destroying the window discards all its stacked firings at once, without PopAlert. It
        // also leads to ForgetTriggeredAlert, which erases this map entry, so the iterator must
        // not be used afterwards.
        if (it != TriggeredAlerts.end() && it->second->GetSafeHwnd() != nullptr)
            it->second->DestroyWindow();
    }
    Chart.UnselectAll();
    Chart.Redraw();
}

// Keeps one window per line, keyed by the line's name. A repeated firing goes onto the open
// window's stack; otherwise a new window is made.
void CChartView::ShowTriggeredAlert(const CString& line, const CString& series, int direction, double value,
    double lineValue)
{
    const auto it = TriggeredAlerts.find(line);
    if (it != TriggeredAlerts.end() && it->second->GetSafeHwnd() != nullptr) {
        CChartTriggeredDlg* dialog = it->second;
        const CFamilyContext* global = Global();
        CWnd* main = global != nullptr ? static_cast<CWnd*>(global->MainFrame) : nullptr;
        // The window is raised without being activated, and left where it is if it is already the
        // main window's last active popup.
        if (main == nullptr || main->GetSafeHwnd() == nullptr || main->GetLastActivePopup() != dialog)
            dialog->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        LastTriggered = dialog;
        // PushAlert takes the firing from these fields, so they are set before the call.
        dialog->Direction = direction;
        dialog->Value = value;
        dialog->LineValue = lineValue;
        dialog->PushAlert();
        return;
    }
    // Allocated with new because the dialog deletes itself in PostNcDestroy. Its fields are filled
    // before Create, whose OnInitDialog already shows them.
    auto* dialog = new CChartTriggeredDlg(this);
    dialog->LineName = line;
    dialog->SeriesName = series;
    dialog->Direction = direction;
    dialog->Value = value;
    dialog->LineValue = lineValue;
    // A window that could not be made is not deleted here: a half-made one
    // deletes itself when it goes.
    if (!dialog->Create(CChartTriggeredDlg::TemplateId, this))
        return;
    dialog->ShowWindow(SW_SHOWNOACTIVATE);
    // Recorded only after Create, so that PlaceWindow could step from the previous window.
    TriggeredAlerts[line] = dialog;
    LastTriggered = dialog;
}

// Called from the dialog's OnDestroy while the object still exists. Entries are found by pointer,
// not by line name, and erase hands back the next valid iterator.
void CChartView::ForgetTriggeredAlert(CChartTriggeredDlg* dialog)
{
    for (auto it = TriggeredAlerts.begin(); it != TriggeredAlerts.end();) {
        if (it->second == dialog)
            it = TriggeredAlerts.erase(it);
        else
            ++it;
    }
    // PlaceWindow reads LastTriggered, so it must not outlive the dialog.
    if (LastTriggered == dialog)
        LastTriggered = nullptr;
}

void CChartView::CloseTriggeredAlerts()
{
    // The dialogs are copied out and the map emptied first, so destroying them cannot change a
    // container that is being walked.
    std::vector<CChartTriggeredDlg*> open;
    for (const auto& [line, dialog] : TriggeredAlerts)
        open.push_back(dialog);
    TriggeredAlerts.clear();
    LastTriggered = nullptr;
    for (CChartTriggeredDlg* dialog : open) {
        // With View null, the dialog's OnDestroy does not call back into this view. It has to be
        // set before DestroyWindow, after which the dialog is deleted.
        dialog->View = nullptr;
        if (dialog->GetSafeHwnd() != nullptr)
            dialog->DestroyWindow();
    }
}

void CChartView::OnDestroy()
{
    // Alert windows hold a plain pointer to this view, so they are closed before the view's own
    // teardown goes on.
    CloseTriggeredAlerts();
    CFormView::OnDestroy();
}
