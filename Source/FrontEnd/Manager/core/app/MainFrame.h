// CMainFrame: the main window. It drives the sessions: its start-up (the
// hub's listener, the log, the login, the ping timer), the messages its
// sockets post to it (net/DataSocket.h: WM_APP connect results, WM_APP+1
// received messages and the inbound queue's wake-up, WM_APP+2 and +3 closes
// and errors, WM_APP+5 and +6 the hub listener's accepts and their errors)
// and the timers 1 (login time-out), 2 (quote servers) and 8 (ping).
#pragma once

#include "FrontEnd/Manager/core/app/AdminReplyDlg.h"

#include "FrontEnd/Manager/core/app/BannerBar.h"
#include "Platform/Core/WindowToken.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/ToolBar.h"

class CGlobal;

class CMainFrame : public CFrameWnd {
public:
    explicit CMainFrame(CGlobal& global);
    ~CMainFrame() override;

    // Creates the window and registers it with the global object.
    BOOL CreateMainWindow(LPCTSTR title);
    // The start-up of the sessions: false when the hub cannot listen (then
    // nothing else starts). `logFolder` overrides the log's folder.
    bool StartUp(LPCTSTR logFolder = nullptr);

    afx_msg LRESULT OnServerConnect(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMsgReady(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSocketClosed(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAccept(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAcceptError(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRouteTraceDone(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLogUploadDone(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUploadLogFile();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnAppExit();
    afx_msg void OnClose();
    afx_msg void OnDestroy();

    // The most entries one WM_APP+1 takes off the inbound queue.
    static constexpr int DrainBatch = 1001;

    // --- Menu and toolbars (MainFrameMenus.cpp) -----------------------------
    // Puts up fresh copies of the menu (resource 1) and of both toolbars, so
    // that a login prunes them from the full set; the old menu is destroyed.
    bool LoadMenusAndToolBars();
    CMenu MainMenu;
    CToolBar ToolBars[2];
    // The section of ".\$QelGlobal.ini" that holds the window's settings.
    CString SettingsSection = _T("MainFrame");

    // The main window's token, from the counter of every window's.
    const int WindowToken = qel::NextWindowToken();
    // Timer 6 ticks each second, 1 to 300 and round again; every 60th tick
    // runs the chart series' idle check.
    static constexpr UINT_PTR SecondTimer = 6;
    int SecondTicks = 0;
    void OnSecondTick();
    // The product banner along the top; hidden when the last-state ini's
    // ShowLogo (section "Dravon") is 0, unless the alternate banner is used.
    CBannerBar BannerBar;

    // The administration dialogs while open, null otherwise (AdminReplies.cpp).
    CAdminReplyDlg* CommissionDlg = nullptr;
    CAdminReplyDlg* AcctAllocDlg = nullptr;
    CAdminReplyDlg* TradePointListDlg = nullptr;
    CAdminReplyDlg* HtbListMaintDlg = nullptr;
    CAdminReplyDlg* EtbReloadDlg = nullptr;
    CAdminReplyDlg* VopNewsDlg = nullptr;
    CAdminReplyDlg* PropDestDlg = nullptr;

protected:
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    CGlobal& m_global;
};
