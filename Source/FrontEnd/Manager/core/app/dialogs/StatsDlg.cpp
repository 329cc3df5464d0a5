/*
 * Runs the statistics window, a modeless dialog that owns itself and shows numbers handed to it
 * from outside. ShowStatisticsDialog creates it on the heap and names it in the global object;
 * PostNcDestroy clears that name and deletes the object when the window goes. In between, the Show
 * methods write into the fields through SetNumber. On opening, the window fills the two rates from
 * the global object and asks it for the usage figures.
 */
#include "FrontEnd/Manager/core/app/dialogs/StatsDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

QEL_USE_RESOURCES(WindowToolDialogs);

namespace {

constexpr UINT ValueFields[] = {
    IDC_STATS_SYSTEM_CPU, IDC_STATS_SYSTEM_RAM, IDC_STATS_PROCESS_CPU, IDC_STATS_WINDOWS,
    IDC_STATS_QUOTE_RATE, IDC_STATS_REFRESH_RATE, IDC_STATS_EQUITY_L1, IDC_STATS_EQUITY_L2,
    IDC_STATS_EQUITY_TS, IDC_STATS_OPTIONS_L1, IDC_STATS_OPTIONS_L2,
};

} // namespace

BEGIN_MESSAGE_MAP(CStatsDlg, CDialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CStatsDlg::CStatsDlg(CGlobal& global) : CDialog(IDD, nullptr), m_global(global) {}

BOOL CStatsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // SS_CENTERIMAGE centres the text vertically in its field; a field the template lacks is
    // skipped.
    for (const UINT id : ValueFields)
        if (CWnd* field = GetDlgItem(static_cast<int>(id)))
            field->ModifyStyle(0, SS_CENTERIMAGE);
    ShowQuoteRate(m_global.QueuedInFiveSeconds);
    ShowRefreshRate(m_global.RefreshPeriod);
    m_global.UpdateUsageStats(false);
    return TRUE;
}

void CStatsDlg::SetNumber(UINT id, LPCTSTR format, int value)
{
    CString text;
    text.Format(format, value);
    SetDlgItemText(static_cast<int>(id), text);
}

void CStatsDlg::ShowQuoteRate(UINT queuedInFiveSeconds)
{
    // Integer division drops the remainder: 1234 messages in five seconds show as "246/s".
    SetNumber(IDC_STATS_QUOTE_RATE, _T("%d/s"), static_cast<int>(queuedInFiveSeconds / 5));
}

void CStatsDlg::ShowRefreshRate(UINT periodMs)
{
    SetNumber(IDC_STATS_REFRESH_RATE, _T("%d ms"), static_cast<int>(periodMs));
}

void CStatsDlg::ShowUsage(int processCpu, int systemCpu, int memoryLoad)
{
    SetNumber(IDC_STATS_PROCESS_CPU, _T("%d%%"), processCpu);
    SetNumber(IDC_STATS_SYSTEM_CPU, _T("%d%%"), systemCpu);
    SetNumber(IDC_STATS_SYSTEM_RAM, _T("%d%%"), memoryLoad);
}

void CStatsDlg::ShowCounts(int windows, const CSubscriptionCounts& counts)
{
    SetNumber(IDC_STATS_WINDOWS, _T("%d"), windows);
    SetNumber(IDC_STATS_EQUITY_L1, _T("%d"), counts.EquityL1);
    SetNumber(IDC_STATS_EQUITY_L2, _T("%d"), counts.EquityL2);
    SetNumber(IDC_STATS_EQUITY_TS, _T("%d"), counts.EquityTimeSales);
    SetNumber(IDC_STATS_OPTIONS_L1, _T("%d"), counts.OptionL1);
    SetNumber(IDC_STATS_OPTIONS_L2, _T("%d"), counts.OptionL2);
}

void CStatsDlg::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    // Cleared before the delete so that the global object never names a dead dialog. The
    // comparison leaves the pointer alone if it names another one.
    if (m_global.StatsDlg == this)
        m_global.StatsDlg = nullptr;
    // The object must come from new, as in ShowStatisticsDialog, and nothing may touch a member
    // after this.
    delete this;
}

void ShowStatisticsDialog(CGlobal& global)
{
    if (global.StatsDlg != nullptr && ::IsWindow(global.StatsDlg->GetSafeHwnd())) {
        global.StatsDlg->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        global.StatsDlg->SetActiveWindow();
        return;
    }
    auto* dialog = new CStatsDlg(global);
    // Named before Create, because a failed Create may already have run PostNcDestroy; the pointer
    // then tells below whether the object still exists.
    global.StatsDlg = dialog;
    if (!dialog->Create(CStatsDlg::IDD, nullptr)) {
        // A window that was made and destroyed again took the object with it
        // (PostNcDestroy) and cleared the pointer.
        if (global.StatsDlg == dialog) {
            global.StatsDlg = nullptr;
            delete dialog;
        }
        return;
    }
    dialog->ShowWindow(SW_SHOW);
}
