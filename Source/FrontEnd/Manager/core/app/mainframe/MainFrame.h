// CMainFrame: the main window. It drives the sessions: its start-up (the
// hub's listener, the log, the login, the ping timer), the messages its
// sockets post to it (net/DataSocket.h: WM_APP connect results, WM_APP+1
// received messages and the inbound queue's wake-up, WM_APP+2 and +3 closes
// and errors, WM_APP+5 and +6 the hub listener's accepts and their errors)
// and the timers 1 (login time-out), 2 (quote servers), 5 (refresh), 6 (the
// 1-second tick) and 8 (ping). It is a trading frame of kind 131 that stays
// out of the frame list; the broadcasts reach it after the frames. Its
// destructor is the program's shut-down.
#pragma once

#include "FrontEnd/Manager/core/app/dispatch/AdminReplyDlg.h"

#include "FrontEnd/Manager/core/app/mainframe/BannerBar.h"
#include "Platform/Core/Collections.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/WindowToken.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/QelStatusBar.h"
#include "FrontEnd/Manager/framework/controls/SkinControls.h"
#include "Platform/Gui/ImageList.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/ToolBar.h"

#include <functional>
#include <map>
#include <vector>

class CAccountView;
class CBitmap;
class CDataSocket;
class CHotKeyTable;
class CMlpccExRptDlg;
class CVopNewsMaintRqstMsg;
class CVopNewsMaintRplyMsg;
class CL2CacheDlg;
class CGlobal;

class CMainFrame : public CBaseFrame {
public:
    // Sets the global pointers, creates the shared drawing objects and, with
    // `loadSettings`, sets the title label and the last-state file, applies
    // the starting layout and loads the general options.
    explicit CMainFrame(CGlobal& global, bool loadSettings = false);
    ~CMainFrame() override;

    // Creates the window and registers it with the global object.
    BOOL CreateMainWindow(LPCTSTR title);
    // The start-up continuation (RegisterForUpdates) with the log's folder
    // `logFolder`: false when the hub cannot listen (then nothing else
    // starts).
    bool StartUp(LPCTSTR logFolder = nullptr);

    afx_msg LRESULT OnServerConnect(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMsgReady(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSocketClosed(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAccept(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAcceptError(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRouteTraceDone(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLogUploadDone(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMarketAlert(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUploadLogFile();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnAppExit();
    afx_msg void OnClose();
    afx_msg void OnDestroy();

    // The most entries one WM_APP+1 takes off the inbound queue.
    static constexpr int DrainBatch = 1001;

    // --- Window behaviour (MainFrameMoves.cpp) --------------------------------
    // A move of the main window at its size drags every frame and the chart
    // programs' windows along (unless Ctrl is held or MainWndCtrl is off).
    afx_msg void OnMove(int x, int y);
    CRect MovedWindowRect;      // screen coordinates, as last moved

    // --- Menu and toolbars (MainFrameMenus.cpp) -----------------------------
    // Puts up fresh copies of the menu (resource 1) and of both toolbars, so
    // that a login prunes them from the full set; the old menu is destroyed.
    bool LoadMenusAndToolBars();
    CMenu MainMenu;
    CQelToolBar ToolBars[2];
    // The section of ".\$QelGlobal.ini" that holds the window's settings.
    CString SettingsSection = _T("MainFrame");

    // The main window's token, from the counter of every window's.
    const int WindowToken = GetFrameId();
    // The numbers of the temporary order ids (CGlobal::NewTempOrderId).
    int TempIdCounter = 0;
    // --- The clock (MainFrameTimers.cpp) -------------------------------------
    // Timer 6 ticks each second, 1 to 300 and round again, and runs the
    // periodic work of the cache, the sessions and the frames' tick classes.
    static constexpr UINT_PTR SecondTimer = 6;
    int SecondTicks = 0;
    void OnSecondTick();
    // Timer 5 redraws the frames at the refresh period; a burst of queued
    // posts past the period's limit forces a refresh at once.
    static constexpr UINT_PTR RefreshTimer = 5;
    // Timer 15 runs once, 5 seconds after the windows of a layout are
    // restored, and logs the usage statistics.
    static constexpr UINT_PTR UsageLogTimer = 15;
    static constexpr UINT UsageLogDelayMs = 5000;
    bool BlinkOn = false;
    int PostsSinceRefresh = 0;
    void OnRefreshTimer();
    void NoteQueuedPost();
    void RunFrameTicks(int tick);
    // The automatic shutdown near the settings' exit time (every 30th tick):
    // asked once per 60-second window; Yes disarms it for the run.
    bool AutoShutdownArmed = true;
    bool AutoShutdownAskable = true;
    bool AutoShutdownStarted = false;
    void CheckAutoShutdown(__time64_t now);
    // The queue total at the last 5-second count.
    unsigned long long QueuedAtLastCount = 0;
    // The product banner along the top; hidden when the last-state ini's
    // ShowLogo (section "Dravon") is 0, unless the Label: switch is given.
    CBannerBar BannerBar;

    // --- Open windows menu and the menu's commands (OpenWindowsMenu.cpp,
    // MainFrameCommands.cpp) ---
    // The position of the top-level "&Open Windows" menu, or -1.
    int FindOpenWindowsMenu();
    // Lists the frame in "&Open Windows" under a free slot 1..199 (its
    // WindowId; the slot's commands are base + slot). Past 199 open windows
    // the entry is listed with its commands disabled and WindowId stays 0.
    void AddOpenWindowItem(CBaseFrame* frame, const CString& text, CBitmap* bitmap);
    void SetWindowMenuText(CBaseFrame* frame, const CString& text);
    // Drops the frame's entry and frees its slot (a closing frame's).
    void RemoveOpenWindowItem(CBaseFrame* frame);
    // A fresh copy of the menu lists the open frames again, in list order.
    void RebuildOpenWindowItems();
    // The frame that holds a slot, or null.
    CBaseFrame* FrameOfSlot(int slot) const;
    // The seven window commands, their ids base + slot.
    static constexpr UINT OpenWindowBases[] = {1224, 1424, 1624, 1824, 2424, 2024, 2224};
    static constexpr int LastSlot = 199;
    // The frame's idle-time command states and the commands, before the
    // message map.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // True when the id is a window command (whether or not its slot holds
    // a frame).
    bool OnOpenWindowCommand(UINT id);
    // Runs one of the menu's commands; false for an id that is not one.
    bool RunMenuCommand(UINT id);
    // Whether a command of the menu is enabled now (and checked), or -1 for
    // an id that is not one of them.
    int MenuCommandState(UINT id, bool* checked = nullptr);
    // The file and folder dialogs of the commands; tests answer them. The
    // path is the initial one on entry and the chosen one on true.
    std::function<bool(bool open, UINT filterId, CString& path)> FileDialogHook;
    std::function<bool(UINT titleId, CString& folder)> FolderDialogHook;
    // The rows selected in the account view (its menu's commands).
    std::function<std::vector<CString>()> SelectedAccounts;
    // The frame a window command acts on (null when its slot is free) and
    // the command's base (0 when the id is none of them).
    CBaseFrame* OpenWindowCommandTarget(UINT id, UINT& base) const;
    // The administration dialogs while open, null otherwise (AdminReplies.cpp).
    CAdminReplyDlg* CommissionDlg = nullptr;
    CAdminReplyDlg* AcctAllocDlg = nullptr;
    CAdminReplyDlg* TradePointListDlg = nullptr;
    CAdminReplyDlg* HtbListMaintDlg = nullptr;
    CAdminReplyDlg* EtbReloadDlg = nullptr;
    CAdminReplyDlg* VopNewsDlg = nullptr;
    // "Newsletters..." (33480): the dialog a window family installs
    // (main.cpp), run modally; VopNewsDlg points at it meanwhile.
    static std::function<void(CMainFrame& frame)>& NewslettersRunner();
    // A newsletter request routed back to this frame; false (nothing sent)
    // without the connect server's login.
    bool SendNewsletterRequest(CVopNewsMaintRqstMsg& request);
    // A renamed newsletter's old name by its new name: the old one is
    // deleted when the server's update (202) adds the new one, forgotten
    // when the server refuses that add (201) or the session ends.
    std::map<CStringA, CStringA> PendingNewsDeletes;
    // Called with each newsletter update after the cache took it.
    void OnNewsletterUpdate(const CVopNewsMaintRqstMsg& update);
    // Called with the server's answer to a newsletter request.
    void OnNewsletterReply(const CVopNewsMaintRplyMsg& reply);
    CAdminReplyDlg* PropDestDlg = nullptr;
    CAdminReplyDlg* TraderStatusDlg = nullptr; // takes the station lists without an account
    CL2CacheDlg* L2CacheDlg = nullptr;         // the open level 2 cache window, which resets it

    // --- The frame: placement, bars, lamps, start-up, title, accelerators,
    // closing and shut-down (MainFramePlacement.cpp, MainFrameBars.cpp,
    // MainFrameLamps.cpp, MainFrameStartUp.cpp, MainFrameShutdown.cpp) ---
    static constexpr int Kind = 131;
    static constexpr UINT MainToolBarId = 59392;
    static constexpr UINT WindowsToolBarId = 1724;
    static constexpr UINT StatusBarId = 59393;
    static constexpr UINT ToolBarResource = 1;
    static constexpr UINT ToolBarBitmap = 799;
    static constexpr int ToolBarImages = 31;
    static constexpr UINT MessengerCommand = 32775;
    // The "M&essenger" command (MessengerCommand, through its rule): the
    // messenger window; the status bars' messenger fields run it too.
    void OnMessenger();
    // The exercise report into the file the report's settings dialog names,
    // under a wait cursor; true when it was written.
    bool WriteExerciseReport(const CMlpccExRptDlg& dialog);
    // Buttons that start hidden on both bars.
    static constexpr UINT HiddenButtons[] = {32971, 32786, 33329, 32930, 33109, 33359, 32929, 33169, 33167, 33259};
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The window's rectangle, its right and bottom moved by the size
    // corrections (WidthAdjust, HeightAdjust), as "left top right bottom"
    // into WindowPos of
    // section "Dravon" of the last-state file (and, with Multi, of the
    // title label's section of ".\$QelValues.ini").
    void SaveWindowPos();
    // The start-up continuation, once: the title, the hub's listener, the
    // accelerators, the symbol file, the log, the login and timers 5, 6, 8.
    void RegisterForUpdates() override;
    CString StartUpLogFolder;
    bool StartedUp = false;
    // Alt+R gives 18; ToggleHKCode with the ToggleHKModifier bits (Shift 1,
    // Ctrl 2, Alt 4) of the last-state file gives 32880. The frame keeps
    // its own table of them, and the hot key table, through which every
    // window translates keys, holds them too, so the toggle reaches the
    // window that has the focus.
    void BuildBaseAccelerators();
    HACCEL BaseAccelerators = nullptr;
    WORD ToggleKeyCode = 0;
    WORD ToggleKeyModifier = 0;
    // The caption: label, delayed data, demo, `title`, the product title.
    void SetWindowTitle(const CString& title) override;
    // The caption again with the prefixes as they stand now.
    void RefreshWindowTitle() { SetWindowTitle(m_windowTitle); }
    // The status bar is the base frame's (StatusBar), its pane 7 the mail
    // indicator (IndicatorPane).
    CImageList ToolBarImageList;
    // The lamps: "D" follows the connect server's link state (0 none, 1
    // logged in, 2 silent), "Q" the quote servers. A pane changes only when
    // its icon does; true when it did.
    int LinkState() const;
    bool UpdateLinkLamp();
    bool UpdateQuoteLamp();
    // The icon each lamp pane shows now (not owned).
    HICON LampIcons[10] = {};
    int LampRepaints = 0;
    // Closing: the first pass asks (ExitConfirm), stops the clock, saves and
    // closes the other windows, the second (AskOnClose clear) closes this.
    bool AskOnClose = true;
    // The registered message "QelAppShutdown": close with saving and
    // without a question.
    static UINT ShutdownMessage();
    afx_msg LRESULT OnAppShutdown(WPARAM wParam, LPARAM lParam);
    // The station configuration for a proved satellite (the chart program
    // and the DDE server get it without the vendor service's password).
    static void SendStationConfigToClient(CGlobal& global, CDataSocket* socket);
    void OnLogout() override;
    // Of the pushed messages only the book snapshot (184) is the main
    // window's: it goes into the cached book, and the swipes working in its
    // symbol (an option's joined with 'O') go on.
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    // The satellite socket whose id is `id`, or null; whether `socket` was
    // on `list` (it is taken off); every pending message of the thread
    // dispatched (MainFrameHelpers.cpp).
    static CDataSocket* FindClientSocketById(const CGlobal& global, int id);
    static bool RemoveClientSocket(CDataSocket* socket, CList<CDataSocket*, CDataSocket*>& list);
    static void PumpMessages();
    // Loading through a template makes this the application's main window
    // when there is none yet.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    // The skin (MainFrameSkin.cpp): the program's frame loads the dark
    // theme with its settings and unloads it when it goes; tests keep the
    // classic look unless they ask for the skin. Nothing in the Classic build.
    static void UseSkin(bool use);
    bool SkinLoaded = false;
    void LoadSkin();
    void UnloadSkin();

    // --- The account view (MainFrameAccountView.cpp): the window's client,
    // made by the windows layer's factory when the window is created; its
    // update timer (9) and sort timer (10) run on this window.
    static std::function<CAccountView*(CMainFrame& frame)>& AccountViewFactory();
    CAccountView* AccountView = nullptr;   // owned by its window
    static constexpr UINT_PTR AccountUpdateTimer = 9;
    static constexpr UINT_PTR AccountSortTimer = 10;
    // 7, 10, 15, 20, 30, 60 or 300 s for the update choices 1 to 7, else 4 s;
    // 5, 10, 15, 30, 60 or 300 s for the sort codes 0 to 5, else 0 (none).
    static UINT AccountUpdatePeriod(int choice);
    static UINT AccountSortPeriod(int code);
    // Restarts both timers (the sort timer only for a listed code).
    void ArmAccountTimers(int updateChoice, int sortCode);
    void OnAccountTimer(UINT_PTR id);
    // The close's part: both timers stopped, the filter and the view saved.
    void CloseAccountView();
    void CreateAccountView();
    void OnAccountReply() override;

protected:
    void PostNcDestroy() override;
    // Deletes the received messages still queued for this window.
    void DropReceivedMessages();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnUpdateLinkLamp(CCmdUI* pCmdUI);
    afx_msg void OnUpdateQuoteLamp(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CString m_windowTitle; // the last title given to SetWindowTitle
    bool CreateBars();
    void ShutDown();
    void DestroyBaseAccelerators();
    // The hot key table given the start-up keys; null while none is.
    CHotKeyTable* m_baseTable = nullptr;
    bool SetLamp(int pane, HICON icon, COLORREF background, COLORREF text);
    bool m_shutDown = false;
    CGlobal& m_global;
    // Open windows menu: slot -> frame, and each listed frame's pop-up.
    CBaseFrame* m_slotFrames[LastSlot + 1] = {};
    std::map<CBaseFrame*, HMENU> m_windowMenus;
    std::map<CBaseFrame*, CBitmap*> m_windowBitmaps;
};
