/*
 * Handles both ends of a price alert: a modal form collects what to watch, and a modeless window
 * shows the firings. The form's public fields carry the data: the caller fills them before the
 * dialog runs and reads them after IDOK. The firing window works on two parallel stacks, icons and
 * line value texts, whose last entries are the ones on show. Its fields must be set before the
 * window is created, because initialisation already pushes the first firing. Once its window is
 * destroyed it leaves the view's records and then deletes itself.
 */
#include "FrontEnd/Manager/chart/ChartAlertDlgs.h"

#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/chartengine/indicators/Overlay.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Monitor.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

namespace {
// The slots of the application's shared 32 x 32 icons 703 (a rise) and 704
// (a fall) among CFamilyContext::Icons.
constexpr int RiseIcon = 3, FallIcon = 4;

// A direction of zero or below gets the fall icon. Without a family context the result is null,
// and PushAlert stacks that null like any other icon.
HICON DirectionIcon(int direction)
{
    const CFamilyContext* global = CFamilyContext::Instance();
    if (global == nullptr)
        return nullptr;
    return global->Icons[direction > 0 ? RiseIcon : FallIcon];
}
} // namespace

// ------------------------------------------------------------ CChartAlertDlg

CChartAlertDlg::CChartAlertDlg(CChartView* view) : CDialog(TemplateId, view), View(view) {}

std::vector<CString> CChartAlertDlg::SourceEntries(const CChartView& view)
{
    std::vector<CString> entries;
    const CPriceChartCtrl& chart = view.Chart;
    const CChartPanel* current = chart.m_CurrentPanel;
    // Upper-casing comes before the duplicate test, so "Abc" and "ABC" give one entry, spelt
    // "ABC".
    auto add = [&](const CString& name) {
        CString upper = name;
        upper.MakeUpper();
        if (std::find(entries.begin(), entries.end(), upper) == entries.end())
            entries.push_back(upper);
    };
    for (int i = 0; i < chart.GetSeriesCount(); ++i) {
        const CString name = chart.GetSeriesName(i);
        if (chart.GetPanelOfSeries(name) != current)
            continue;
        // The search starts at index 1, so a leading dot does not count. "ABC.open" is skipped
        // while "ABC.close" and a plain "RSI" stay. The test runs on the name as the chart spells
        // it, before upper-casing.
        const int dot = name.Find(_T('.'), 1);
        if (dot >= 1 && name.Find(_T(".volume")) < 0 && name.Find(_T(".close")) < 0)
            continue;
        add(name);
    }
    // The overlays drawn there are kept apart from the series.
    if (current != nullptr)
        for (const auto& overlay : current->overlays)
            add(overlay->name);
    return entries;
}

void CChartAlertDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, SourceId, SourceBox);
    DDX_Check(pDX, AboveId, OnRise);
    DDX_Check(pDX, BelowId, OnFall);
    DDX_Check(pDX, RemoveId, RemoveWhenTriggered);
    // Source has no DDX line, so it travels only from box to field here; OnInitDialog does the
    // other direction. Trimming makes a text of blanks fail the empty test in OnOK.
    if (pDX->m_bSaveAndValidate) {
        SourceBox.GetWindowText(Source);
        Source.Trim();
    }
}

BOOL CChartAlertDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches SourceBox to its control; the box cannot
    // be filled before that.
    CDialog::OnInitDialog();
    SourceBox.ResetContent();
    if (View != nullptr)
        for (const CString& entry : SourceEntries(*View))
            SourceBox.AddString(entry);
    if (Source.IsEmpty()) {
        if (SourceBox.GetCount() > 0)
            SourceBox.SetCurSel(0);
    } else {
        // The exact search of a combo box ignores case, so a stored "ABC.close" finds the entry
        // "ABC.CLOSE". A source that is not listed is put in as text, so editing an alert does not
        // lose it.
        const int at = SourceBox.FindStringExact(-1, Source);
        if (at >= 0)
            SourceBox.SetCurSel(at);
        else
            SourceBox.SetWindowText(Source);
    }
    return TRUE;
}

void CChartAlertDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (Source.IsEmpty()) {
        ShowAppMessageBox(this, _T("Please select a Source."), _T("Add Alert"), MB_ICONWARNING);
        SourceBox.SetFocus();
        return;
    }
    if (OnRise == 0 && OnFall == 0) {
        ShowAppMessageBox(this, _T("Please select when the alert shoud be triggered."), _T("Add Alert"),
            MB_ICONWARNING);
        if (CWnd* above = GetDlgItem(AboveId))
            above->SetFocus();
        return;
    }
    // The fields were already read by UpdateData above, so the dialog ends directly. Each failed
    // check returns earlier and leaves it open.
    EndDialog(IDOK);
}

// -------------------------------------------------------- CChartTriggeredDlg

BEGIN_MESSAGE_MAP(CChartTriggeredDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CChartTriggeredDlg::CChartTriggeredDlg(CChartView* view) : CDialog(TemplateId, view), View(view) {}

void CChartTriggeredDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IconId, IconCtrl);
    DDX_Control(pDX, LineLabelId, LineLabel);
    DDX_Control(pDX, LineValueId, LineValueText);
    DDX_Control(pDX, BidLabelId, BidLabel);
    DDX_Control(pDX, BidValueId, BidValueText);
    DDX_Check(pDX, DismissAllId, DismissAll);
    DDX_Check(pDX, DisableId, DisableAlert);
}

// Runs inside Create, before ShowTriggeredAlert records this window, so PlaceWindow still sees the
// previous one as LastTriggered. Returning FALSE keeps the dialog manager from setting the
// keyboard focus.
BOOL CChartTriggeredDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(SeriesName);
    LineLabel.SetWindowText(_T("Line value:"));
    Texts1.clear();
    Texts2.clear();
    LineValueTexts.clear();
    Texts4.clear();
    Icons.clear();
    PlaceWindow();
    PushAlert();
    return FALSE;
}

void CChartTriggeredDlg::PlaceWindow()
{
    CChartTriggeredDlg* last = View != nullptr ? View->LastTriggered : nullptr;
    if (View != nullptr && !View->TriggeredAlerts.empty() && last != nullptr && last != this
        && last->GetSafeHwnd() != nullptr) {
        CRect r;
        last->GetWindowRect(&r);
        // The probe point lies 10 pixels beyond the last window's lower right corner. If that
        // window spans (100,100) to (400,300), the point (410,310) must be on a monitor, and the
        // new window goes to (130,130). Otherwise it is centred on the view.
        if (MonitorFromPoint(CPoint(r.right + 10, r.bottom + 10), MONITOR_DEFAULTTONULL) != nullptr) {
            SetWindowPos(nullptr, r.left + CascadeStep, r.top + CascadeStep, 0, 0,
                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return;
        }
    }
    CenterWindow(View);
}

void CChartTriggeredDlg::PushAlert()
{
    HICON icon = DirectionIcon(Direction);
    if (IconCtrl.GetSafeHwnd() != nullptr)
        IconCtrl.SetIcon(icon);
    // One icon and one text are pushed for each firing, even when the icon is null, so both stacks
    // keep the same length.
    Icons.push_back(icon);
    const CFamilyContext* global = CFamilyContext::Instance();
    CString text;
    if (global != nullptr)
        text = global->FormatPrice(LineValue);
    else
        text.Format(_T("%.2f"), LineValue);
    LineValueTexts.push_back(text);
    if (LineValueText.GetSafeHwnd() != nullptr)
        LineValueText.SetWindowText(text);
    if (BidLabel.GetSafeHwnd() != nullptr)
        BidLabel.ShowWindow(SW_HIDE);
    if (BidValueText.GetSafeHwnd() != nullptr)
        BidValueText.ShowWindow(SW_HIDE);
}

// With two firings stacked, the first call shows the older one and returns true. The second
// empties the stacks and returns false without touching the controls, and the callers then destroy
// the window.
bool CChartTriggeredDlg::PopAlert()
{
    bool remains = false;
    if (!Icons.empty()) {
        Icons.pop_back();
        if (!Icons.empty()) {
            if (IconCtrl.GetSafeHwnd() != nullptr)
                IconCtrl.SetIcon(Icons.back());
            remains = true;
        }
    }
    if (!LineValueTexts.empty()) {
        LineValueTexts.pop_back();
        if (!LineValueTexts.empty()) {
            if (LineValueText.GetSafeHwnd() != nullptr)
                LineValueText.SetWindowText(LineValueTexts.back());
            remains = true;
        }
    }
    return remains;
}

void CChartTriggeredDlg::OnOK()
{
    UpdateData(TRUE);
    // This must precede DestroyWindow, which clears View in OnDestroy and then deletes the object.
    if (DisableAlert != 0 && View != nullptr)
        View->Chart.RemoveAlertLine(LineName, SeriesName);
    // With DismissAll ticked, PopAlert is not called and the window goes with its whole stack.
    if (DismissAll == 0 && PopAlert())
        return;
    DestroyWindow();
}

// Replaces the base version, whose EndDialog would only hide a modeless dialog. Closing the window
// from its title bar comes here too, so it drops one firing at a time.
void CChartTriggeredDlg::OnCancel()
{
    if (!PopAlert())
        DestroyWindow();
}

void CChartTriggeredDlg::OnClose() { OnCancel(); }

void CChartTriggeredDlg::OnDestroy()
{
    CDialog::OnDestroy();
    // The view's map and LastTriggered hold plain pointers to this object, so they are cleared
    // before PostNcDestroy deletes it. View is already null when CloseTriggeredAlerts is closing
    // the window.
    if (View != nullptr)
        View->ForgetTriggeredAlert(this);
    View = nullptr;
}

// Runs after the window's last message. The object must therefore come from new, and nothing may
// touch it after DestroyWindow.
void CChartTriggeredDlg::PostNcDestroy() { delete this; }
