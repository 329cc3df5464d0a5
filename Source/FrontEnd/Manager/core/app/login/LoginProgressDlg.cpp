#include "FrontEnd/Manager/core/app/login/LoginProgressDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/QelTheme.h"
#include "Platform/Core/Process.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Monitor.h"
#include "Platform/Gui/WinUser.h"

#include <ctime>

QEL_USE_RESOURCES(LoginDialogs);

BEGIN_MESSAGE_MAP(CLoginProgressDlg, CDialog)
    ON_COMMAND(IDC_PROGRESS_VIEW_LOG, &CLoginProgressDlg::OnViewLog)
    ON_WM_CLOSE()
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_PROGRESS_STEPS, &CLoginProgressDlg::OnCustomDrawSteps)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CLoginProgressDlg::CLoginProgressDlg(CWnd* pOwner, LPCTSTR heading)
    : CDialog(IDD, pOwner), m_strHeading(heading)
{
}

CLoginProgressDlg::~CLoginProgressDlg() = default;

void CLoginProgressDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROGRESS_STEPS, m_stepList);
    DDX_Control(pDX, IDC_PROGRESS_HEADING, m_headingLabel);
}

BOOL CLoginProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_headingLabel.SetWindowText(m_strHeading);

    // Centred on the work area of the screen the trader is looking at (the
    // foreground window's, else the mouse's), keeping the size.
    RECT work{};
    POINT at{};
    RECT foreground{};
    const HWND front = ::GetForegroundWindow();
    if (front != nullptr && front != m_hWnd && ::GetWindowRect(front, &foreground))
        at = {(foreground.left + foreground.right) / 2, (foreground.top + foreground.bottom) / 2};
    else
        ::GetCursorPos(&at);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    const bool found = ::GetMonitorInfo(::MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor) != FALSE;
    if (found)
        work = monitor.rcWork;
    if (found || SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0)) {
        RECT own{};
        GetWindowRect(&own);
        const int width = own.right - own.left;
        const int height = own.bottom - own.top;
        SetWindowPos(nullptr, work.left + (work.right - work.left - width) / 2,
                     work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    if (CMenu* system = GetSystemMenu(FALSE))
        system->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);

    if (CFont* font = m_stepList.GetFont()) {
        LOGFONT logFont{};
        font->GetLogFont(&logFont);
        m_normalFont.CreateFontIndirect(&logFont);
        logFont.lfWeight = FW_BOLD;
        m_boldFont.CreateFontIndirect(&logFont);
    }
    RECT client{};
    m_stepList.GetClientRect(&client);
    m_stepList.InsertColumn(0, _T(""), LVCFMT_LEFT, client.right - client.left - GetSystemMetrics(SM_CXVSCROLL));
    m_stepList.SetExtendedStyle(m_stepList.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    return TRUE;
}

CString CLoginProgressDlg::StepPrefix(__time64_t now)
{
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm parts{};
    localtime_r(&t, &parts);
    CString time;
    time.Format(_T("%02d:%02d:%02d"), parts.tm_hour, parts.tm_min, parts.tm_sec);
    return _T("[") + time + _T("] ");
}

void CLoginProgressDlg::AddStep(LPCTSTR text, bool success)
{
    if (m_stepList.GetSafeHwnd() == nullptr)
        return;
    CGlobal* global = CGlobal::Instance();
    const __time64_t now = global != nullptr ? global->Now() : _time64(nullptr);
    const int row = m_stepList.InsertItem(m_stepList.GetItemCount(), StepPrefix(now) + text);
    if (row < 0)
        return;
    m_stepList.SetItemData(row, success ? 1 : 0);
    // Shown at once, also while the connection work keeps the thread busy.
    m_stepList.EnsureVisible(row, FALSE);
    m_stepList.UpdateWindow();
}

void CLoginProgressDlg::OnCustomDrawSteps(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
    } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        const int row = static_cast<int>(draw->nmcd.dwItemSpec);
        draw->clrText = m_stepList.GetItemData(row) != 0 ? SuccessColour : StepColour;
        *pResult = CDRF_DODEFAULT;
    }
}

void CLoginProgressDlg::OnViewLog()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || global->LogFilePath.IsEmpty())
        return;
    // The text editor of the desktop, given the file as its one argument.
    StartProgram(BuildCommandLine({_T("xdg-open"), global->LogFilePath}));
}

void CLoginProgressDlg::OnOK()
{
    // Enter does not close the window.
}

void CLoginProgressDlg::OnClose()
{
    // Neither does the close item: only Cancel ends the login.
}

void CLoginProgressDlg::OnCancel()
{
    m_bCancelled = true;
    DestroyWindow();
}

void CLoginProgressDlg::PostNcDestroy()
{
    if (!m_detached) {
        if (CGlobal* global = CGlobal::Instance()) {
            if (m_bCancelled) {
                global->CloseWithSave = false;
                global->PostExit();
            }
            if (global->LoginProgressDlg == this)
                global->LoginProgressDlg = nullptr;
        }
    }
    delete this;
}

HBRUSH CLoginProgressDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return QelCtlColor(pDC, pWnd, nCtlColor);
}
