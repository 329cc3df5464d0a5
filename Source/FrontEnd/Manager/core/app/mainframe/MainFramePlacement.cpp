// The main window's place: WindowPos of the last-state file when it is
// created and when it is saved, the system menu's minimise and maximise, the
// smallest size, and its activation.
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/FrameBehaviour.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>

namespace {

constexpr LPCTSTR Section = _T("Dravon");
constexpr LPCTSTR PositionKey = _T("WindowPos");
constexpr LPCTSTR ValuesIni = _T(".\\$QelValues.ini");
constexpr int MinTrackWidth = 240;
constexpr int MinTrackHeight = 52;

} // namespace

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    TCHAR text[81] = {};
    GetPrivateProfileString(Section, PositionKey, _T(""), text, 80, m_global.LastStateIni);
    if (m_global.CmdLine.Multi && m_global.LayoutFile.IsEmpty()) {
        const CString first = text;
        GetPrivateProfileString(m_global.Settings.TitleLabel, PositionKey, first, text, 80, ValuesIni);
    }
    int left = 0, top = 0, right = 0, bottom = 0;
    wchar_t rest = 0;
    // Four integers and nothing else; any other text leaves the default
    // placement.
    if (std::swscanf(text, L"%d %d %d %d %lc", &left, &top, &right, &bottom, &rest) == 4) {
        const CRect place = KeepOnScreen(CRect(left, top, right, bottom));
        cs.x = place.left;
        cs.y = place.top;
        cs.cx = place.Width();
        cs.cy = place.Height();
    }
    if (!m_global.CmdLine.Label.IsEmpty())
        cs.style &= ~static_cast<LONG>(WS_MINIMIZEBOX);
    return CBaseFrame::PreCreateWindow(cs);
}

void CMainFrame::SaveWindowPos()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect r;
    GetWindowRect(&r);
    // What the window system took off the size asked for at creation goes
    // back on, so that the next start asks for the same size again.
    r.right += WidthAdjust;
    r.bottom += HeightAdjust;
    CString text;
    text.Format(_T("%d %d %d %d"), r.left, r.top, r.right, r.bottom);
    WritePrivateProfileString(Section, PositionKey, text, m_global.LastStateIni);
    if (m_global.CmdLine.Multi)
        WritePrivateProfileString(m_global.Settings.TitleLabel, PositionKey, text, ValuesIni);
}

void CMainFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Minimising all windows sends the main window its own minimise again.
    static bool allWindows = false;
    const UINT command = nID & 0xFFF0;
    const bool plain = !IsIconic() && !IsZoomed();
    if ((command == SC_MINIMIZE || command == SC_MAXIMIZE) && plain)
        SaveWindowPos();
    if (!allWindows && m_global.Settings.MainWndCtrl && (command == SC_MINIMIZE || command == SC_RESTORE)) {
        allWindows = true;
        if (command == SC_MINIMIZE)
            m_global.Services.MinimizeAllWindows(this);
        else
            m_global.Services.RestoreAllWindows(this);
        allWindows = false;
    }
    CBaseFrame::OnSysCommand(nID, lParam);
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    lpMMI->ptMinTrackSize.x = MinTrackWidth;
    lpMMI->ptMinTrackSize.y = MinTrackHeight;
    CBaseFrame::OnGetMinMaxInfo(lpMMI);
    if (GetSafeHwnd() != nullptr)
        SendMessage(WM_NCPAINT, 1);
}

void CMainFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    // Every frame's activation first (an open box or dialog takes the focus
    // back), then the account view repaints at once.
    CBaseFrame::OnActivate(nState, pWndOther, bMinimized);
    if (CWnd* view = GetDlgItem(AFX_IDW_PANE_FIRST)) {
        view->Invalidate();
        view->UpdateWindow();
    }
}
