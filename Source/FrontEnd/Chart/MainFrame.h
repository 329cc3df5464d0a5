// CQELMainFrame: the chart program's main window and its link to Manager's
// hub. It connects only to a hub on this machine, answers the greeting's
// challenge with the run's secret, and from then on carries the view's
// quote registrations and chart requests to the hub and the hub's replies
// and quotes to the view: a chart reply waits until the quote reply of the
// same request has been delivered. A refused or lost link leaves the window
// open with what it shows, and the frame tries the hub again after a pause
// that grows with each try that fails (CHubRetryPause, HubLogin.h), without
// blocking the window: a later login asks for the chart shown again.
// Manager's "NoSave" ends the program without questions, and tries no more;
// its code 8 saves the chart and the window's place under the window number
// first, and the section "Chart-%d" of that number brings them back.
#pragma once

#include "FrontEnd/Chart/ChartDialogs.h"
#include "FrontEnd/Chart/ChartHubLink.h"
#include "FrontEnd/Chart/ChartToolbar.h"
#include "FrontEnd/Chart/HubLogin.h"
#include "FrontEnd/Manager/core/station/StationCfg.h"
#include "Platform/Core/EventLoop.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/StatusBar.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class CBaseMsg;
class CChartRplyMsg;
class CDataSocket;
class CQELChartView;

class CQELMainFrame : public CFrameWnd, public CChartHubLink {
    DECLARE_DYNCREATE(CQELMainFrame)
public:
    static constexpr UINT IdentifyTimerId = 7;
    static constexpr UINT IdentifyWaitMs = 10000;

    CQELMainFrame();
    ~CQELMainFrame() override;

    // Connects to the hub of the command line ("ServerIP:", "ServerPort:").
    bool ConnectToHub();
    bool ConnectToHub(const CString& address, int port);
    // Whether a try to reach the hub again waits for its pause, and the
    // pause the try after it would wait.
    bool IsHubRetryPending() const { return m_retryTimer != 0; }
    unsigned NextHubRetryPauseMs() const { return m_retryPause.Coming(); }

    void RegisterChart(const CChartRqstMsg& request) override;
    bool RegisterQuote(const CString& symbol, const CString& exchange, int flag) override;
    void SendGeneralMsg(int code, const CStringA& text) override;
    bool HasSocket() const override;
    int LinkGroup() const override { return m_nLinkGroup; }
    bool IsBusy() const override { return m_bBusy; }
    // General's Precision of .\$QelLast.ini: the decimals of the prices the
    // frame's format gives (study values, the title strip's change, the
    // label margin). Read when the window is made and whenever the view
    // reads its settings again.
    int PriceDecimals() const override { return m_nPriceDecimals; }
    void LoadPriceFormat();
    // --- other window programs started from this one (ChartHelperPrograms.cpp)
    bool StartHelperProgram(const CString& program, const std::vector<CString>& switches) override;
    // The common switches (trader, origin, hub, settings file), then `switches`.
    std::vector<CString> HelperProgramArguments(const std::vector<CString>& switches) const;
    // Replaces the process start in tests: the absolute path and the arguments.
    std::function<DWORD(const CString& path, const std::vector<CString>& arguments)> StartProgramHook;

    // One message from the hub (the socket's callback; tests call it).
    void OnHubMessage(CBaseMsg* msg);
    void OnHubLost(const char* reason);

    // The section's ShowMenu and ShowTitle: the menu bar and the caption.
    void ApplyViewSettings(bool showMenu, bool showTitle);
    // Tabstop and Topmost, and the window placed above all others or not.
    void ApplyTopmost(bool tabstop, bool topmost);
    // What a close and a layout save write (the view's questions first);
    // false when the person cancelled.
    bool SaveChartOnClose();
    void SaveForLayout(int windowNumber);
    // Manager's code 8: saved under the window number, then the program ends.
    void SaveAndEnd(int windowNumber);

    void SetView(CQELChartView* view) { m_pView = view; }
    CQELChartView* View() const { return m_pView; }
    bool IsIdentified() const { return m_bIdentified; }
    CQELDebugWindow& DebugWindow() { return m_debug; }

    // The command line's symbol, shown once the hub has taken the program.
    CString m_strPendingSymbol;
    int m_nLinkGroup = 0;
    int m_nThreadId = 0;
    CString m_strSection = L"Chart-0";
    CString m_strIniFile = L".\\$QelLast.ini";

    // --- toolbar, status bar, docking and caption colours (MainFrameBars.cpp)
    // The chart-kind box's item (0 line, 1 bars, 2 days); -1 without a box.
    void SelectChartKind(int item);
    int SelectedChartKind() const;
    // A toolbar button shown pressed or released (WM_USER+3 does the same).
    void SetButtonPressed(UINT id, bool pressed);
    bool IsButtonPressed(UINT id) const;
    void ShowStatusBar(bool show);
    // In administrator mode, the main series' point count in pane 1.
    void ShowPointCount(int count);
    // The toolbar's side (0 top, 1 left, 2 right, 3 bottom) and whether it
    // shows, kept in the section "<section>-Bar0" of the chart's file; the
    // side read is remembered.
    void LoadDockState(const CString& section, const CString& file);
    void SaveDockState(const CString& section, const CString& file);
    int ToolbarDockSide() const;
    int m_nDockSideRead = 0;
    bool IsAdminMode() const { return m_bAdmin; }
    // The window rectangle as `WindowPos`, "%d %d %d %d" (left, top, right,
    // bottom), into `section` of `file`.
    bool WriteWindowPos(const CString& section, const CString& file) const;
    // SpecialValues' Echo of .\$QelValues.ini: the trade-point line shows.
    bool m_bEcho = false;
    CQELChartToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    bool m_bAdmin = false;
    bool m_bCaptionColours = false, m_bCaptionActive = true;
    COLORREF m_clrActiveCaption = RGB(0, 0, 128), m_clrInactiveCaption = RGB(128, 128, 128);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClose();
    afx_msg void OnChartBars();
    afx_msg void OnChartDays();
    afx_msg void OnChartLine();
    // --- toolbar, status bar, docking and caption colours (MainFrameBars.cpp)
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnToolbarButtonState(WPARAM wParam, LPARAM lParam);
    afx_msg void OnKindBoxChange();
    afx_msg void OnNcPaint();
    afx_msg BOOL OnNcActivate(BOOL bActive);
    void PlaceLinkedWindow(CREATESTRUCT& cs) const;
    // The window's `WindowPos` of its section; the default window's only for
    // the first chart program, so that a second one does not cover it.
    void PlaceSavedWindow(CREATESTRUCT& cs) const;
    void LoadCaptionColours();
    CRect CaptionTextRect() const;
    void PaintCaption();
    HIMAGELIST m_hToolImages = nullptr;
    DECLARE_MESSAGE_MAP()

private:
    void Identify(const CStringA& challenge);
    // The view's workspace and the window's place into the window's section.
    void KeepWorkspace();
    // A window number above 0 names the window's section from now on; the
    // chart and the place are saved there.
    void SaveUnderWindowNumber(int windowNumber);
    void DeliverChartReply(std::unique_ptr<CChartRplyMsg> reply);
    void Drop();
    // A socket whose events come to this frame.
    std::unique_ptr<CDataSocket> NewHubSocket();
    // The link is gone: a new try after the pause, unless the program ends.
    void ScheduleHubRetry();
    void StopHubRetry();
    // A non-blocking connect to the hub of the last ConnectToHub.
    void RetryHub();

    std::unique_ptr<CDataSocket> m_socket;
    CQELChartView* m_pView = nullptr;
    CQELDebugWindow m_debug;
    bool m_bGreeted = false;
    bool m_bIdentified = false;
    bool m_bWasIdentified = false; // the hub took a login of this window before
    CString m_hubAddress;
    int m_hubPort = 0;
    qel::chart::CHubRetryPause m_retryPause;
    qel::EventLoop::TimerId m_retryTimer = 0;
    bool m_bBusy = false;
    bool m_bNoSave = false;
    int m_nPriceDecimals = 2;
    bool m_bTabstop = false, m_bTopmost = false;
    HMENU m_hMenuBar = nullptr; // the menu bar while it is removed
    int m_nQuoteRepliesPending = 0;
    std::deque<std::unique_ptr<CChartRplyMsg>> m_heldReplies;
};
