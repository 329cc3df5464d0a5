/*
 * Lets the user pick one past day or a span of days, and keeps the dialog open on OK while the
 * choice breaks its date limit. OnInitDialog narrows what the control offers and OnOK checks the
 * result again before EndDialog, so the date members are meant to be read after IDOK. Both dialogs
 * take the present from NowOf and compare days as date strings, which leaves the time of day out.
 */
#include "FrontEnd/Manager/trading/monitor/TmDateDlgs.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

namespace {

__time64_t NowOf(const CGlobal* global) { return global != nullptr ? global->Now() : _time64(nullptr); }

} // namespace

// ------------------------------------------------------------- prior date

CTmPriorDateDlg::CTmPriorDateDlg(CGlobal* global, CWnd* parent) : CDialog(IDD, parent), m_global(global)
{
    InitCommonControls();
    Date = CTime(NowOf(global));
}

BEGIN_MESSAGE_MAP(CTmPriorDateDlg, CDialog)
END_MESSAGE_MAP()

CTime CTmPriorDateDlg::PriorDay() const
{
    return CTime(DateStringToTime(qel::WideToAnsi(PriorBusinessDate).GetString()));
}

void CTmPriorDateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TMPD_DATE, m_date);
    DDX_DateTimeCtrl(pDX, IDC_TMPD_DATE, Date);
}

BOOL CTmPriorDateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    // PriorBusinessDate must be set before the dialog is shown, since the radio choice and the
    // picker's upper limit both come from it here.
    const CTime prior = PriorDay();
    const bool isPrior = TimeToDateString(Date.GetTime()) == TimeToDateString(prior.GetTime());
    CheckRadioButton(IDC_TMPD_PRIOR_DAY, IDC_TMPD_OTHER_DAY, isPrior ? IDC_TMPD_PRIOR_DAY : IDC_TMPD_OTHER_DAY);
    m_date.SetRange(nullptr, &prior);
    m_date.SetTime(Date);
    m_date.EnableWindow(!isPrior);
    return TRUE;
}

BOOL CTmPriorDateDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const BOOL handled = CDialog::OnCommand(wParam, lParam);
    const UINT id = LOWORD(wParam);
    // WM_COMMAND can arrive before DoDataExchange has attached m_date; the handle test skips the
    // picker until then.
    if ((id == IDC_TMPD_PRIOR_DAY || id == IDC_TMPD_OTHER_DAY) && m_date.GetSafeHwnd() != nullptr)
        m_date.EnableWindow(IsDlgButtonChecked(IDC_TMPD_OTHER_DAY) == BST_CHECKED);
    return handled;
}

void CTmPriorDateDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // UpdateData has just put the picker's day into Date, so the prior day has to replace it after
    // that call, not before.
    if (IsDlgButtonChecked(IDC_TMPD_PRIOR_DAY) == BST_CHECKED) {
        Date = PriorDay();
        m_date.SetTime(Date);
    }
    // Today itself is refused: on 20240612 the day 20240611 passes and 20240612 does not.
    if (TimeToDateString(Date.GetTime()) >= TimeToDateString(NowOf(m_global))) {
        ShowAppMessageBox(this, LoadResString(4401), LoadResString(4402), MB_OK | MB_ICONWARNING);
        m_date.SetFocus();
        return;
    }
    EndDialog(IDOK);
}

// ------------------------------------------------------------- date range

CTmDateRangeDlg::CTmDateRangeDlg(CGlobal* global, CWnd* parent) : CDialog(IDD, parent), m_global(global)
{
    InitCommonControls();
}

BEGIN_MESSAGE_MAP(CTmDateRangeDlg, CDialog)
END_MESSAGE_MAP()

void CTmDateRangeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TMDR_CALENDAR, m_calendar);
}

BOOL CTmDateRangeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    const CTime today(NowOf(m_global));
    m_calendar.SetRange(nullptr, &today);
    // The control honours this only with its multi-select style, which GetSelRange in OnOK needs
    // as well.
    m_calendar.SetMaxSelCount(MaxDays);
    return TRUE;
}

void CTmDateRangeDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_calendar.GetSelRange(First, Last);
    // Today is allowed here, hence > and not >=. Testing Last is enough, as First is never later.
    if (TimeToDateString(Last.GetTime()) > TimeToDateString(NowOf(m_global))) {
        ShowAppMessageBox(this, _T("Dates must be today or earlier."), _T("Invalid Range"), MB_OK | MB_ICONWARNING);
        m_calendar.SetFocus();
        return;
    }
    EndDialog(IDOK);
}
