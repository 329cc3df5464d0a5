// The main window's child bars: both tool bars with their shared image list,
// the banner, the status bar's ten panes, and the window's icons.
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"

#include "FrontEnd/Manager/core/app/startup/BrandResources.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

namespace {

// The panes: the message line, the delay notice, the account view's five
// owner-drawn panes, and the lamps "M", "D" and "Q".
constexpr UINT Indicators[] = {ID_SEPARATOR, 59155, 32834, 32833, 59144, 59145, 59143, 59142, 32772, 59154};
constexpr int DelayNoticePane = 1;
// Pane numbers are indexes into Indicators, so a change to that array must move these constants
// too.
constexpr int FirstOwnerDrawn = 2;
constexpr int LastOwnerDrawn = 6;
// Room either side of the measured sample text.
constexpr int OwnerDrawnMargin = 8;
constexpr int FirstLamp = 7;
constexpr int LampWidth = 15;
constexpr LPCTSTR LampTexts[] = {_T("M"), _T("D"), _T("Q")};
constexpr UINT WindowsCaptionId = 3330;

} // namespace

// Returning -1 makes the window creation fail. The account view comes last, when the bars already
// exist.
int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!CreateBars())
        return -1;
    CreateAccountView();
    return 0;
}

bool CMainFrame::CreateBars()
{
    // One list of 31 images for both tool bars.
    if (ToolBarImageList.GetSafeHandle() == nullptr) {
        CBitmap strip;
        strip.Attach(static_cast<HGDIOBJ>(LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(ToolBarBitmap), IMAGE_BITMAP,
                                                    0, 0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS)));
        // A strip that fails to load does not fail the creation: the list stays empty and the bars
        // are still made.
        if (ToolBarImageList.Create(24, 24, ILC_COLOR32, ToolBarImages, ToolBarImages) && strip.GetSafeHandle() != nullptr)
            ToolBarImageList.Add(&strip, static_cast<CBitmap*>(nullptr));
    }
    if (!LoadMenusAndToolBars())
        return false;

    if (!BannerBar.CreateBar(this, m_global.CmdLine.PartnerBanner()))
        return false;
    // With a label the banner stays and ShowLogo is not read. Without one, a missing ShowLogo
    // counts as 1, so only a stored 0 hides the banner.
    const bool keepBanner = !m_global.CmdLine.Label.IsEmpty();
    if (!keepBanner && GetPrivateProfileInt(_T("Dravon"), _T("ShowLogo"), 1, m_global.LastStateIni) == 0)
        BannerBar.ShowWindow(SW_HIDE);

    if (!StatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, StatusBarId)
        || !StatusBar.SetIndicators(Indicators, static_cast<int>(std::size(Indicators))))
        return false;

    EnableDocking(0);
    ToolBars[1].EnableDocking(0);
    ToolBars[1].SetWindowText(LoadResString(WindowsCaptionId));
    ToolBars[1].ShowWindow(SW_HIDE);

    UINT id = 0, style = 0;
    int width = 0;
    // SetPaneInfo replaces id, style and width together, so the current values are read first and
    // those to be kept are passed back.
    StatusBar.GetPaneInfo(0, id, style, width);
    StatusBar.SetPaneInfo(0, id, SBPS_STRETCH | SBPS_NOBORDERS, width);
    for (int pane = FirstOwnerDrawn; pane <= LastOwnerDrawn; ++pane) {
        StatusBar.GetPaneInfo(pane, id, style, width);
        StatusBar.SetPaneInfo(pane, id, SBPS_OWNERDRAW, width + OwnerDrawnMargin);
    }
    // Panes 7, 8 and 9 take LampTexts 0, 1 and 2; the count of three here must match that array.
    for (int pane = FirstLamp; pane < FirstLamp + 3; ++pane) {
        StatusBar.GetPaneInfo(pane, id, style, width);
        StatusBar.SetPaneInfo(pane, id, SBPS_NORMAL, LampWidth);
        StatusBar.SetPaneText(pane, LampTexts[pane - FirstLamp]);
    }
    StatusBar.SetPaneText(DelayNoticePane, _T(""));

    const HINSTANCE resources = AfxGetResourceHandle();
    const LPCTSTR icon = MAKEINTRESOURCE(GetAppIconId());
    // LR_SHARED leaves the icons owned by the system, so nothing here destroys them.
    const HANDLE small = LoadImage(resources, icon, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED);
    const HANDLE large = LoadImage(resources, icon, IMAGE_ICON, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_SHARED);
    if (small != nullptr)
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    if (large != nullptr)
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));

    // Posted and not sent, so it is handled from the message loop after this function has
    // returned.
    PostMessage(WM_SYSCOLORCHANGE);
    DrawMenuBar();
    RecalcLayout();
    return true;
}

// Text that comes while there is no main frame or no status bar window is dropped. UpdateWindow
// paints at once, so the text shows even when the caller goes on working without returning to the
// message loop.
void CGlobal::SetMainStatusText(int pane, const CString& text)
{
    if (MainFrame == nullptr || MainFrame->StatusBar.GetSafeHwnd() == nullptr)
        return;
    CStatusBar& bar = MainFrame->StatusBar;
    bar.SetPaneText(pane, text);
    bar.Invalidate();
    bar.UpdateWindow();
}
