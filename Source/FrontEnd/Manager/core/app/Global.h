// CGlobal: the one global application object. It owns, for the program's
// whole life, what more than one window or subsystem shares: the lists of
// frames and local client connections, the server connections and their
// workers, the inbound queue, the settings, the station configuration, the
// data cache, the shared drawing objects and the program-wide texts and
// flags. Windows and subsystems read and write its members directly.
//
// The program defines exactly one, as a static object in the same source
// file as the application object and right after it, so that it is built
// after the application object and destroyed before it. Start-up fills it
// (texts, drawing objects, listeners), the sessions fill the connections;
// the main frame's shut-down closes every frame and client connection before
// the application exits, so the destructor leaves those alone.
//
// Only the inbound queue is shared with the socket workers; every other
// member belongs to the user-interface thread.
//
// It holds no services object, no hot key table and none of the flags,
// texts and pointers of the order-entry windows.
#pragma once

#include "FrontEnd/Manager/core/InboundQueue.h"
#include "FrontEnd/Manager/core/app/BaseCache.h"
#include "FrontEnd/Manager/core/app/Conversion.h"
#include "FrontEnd/Manager/core/app/QelCmdLineInfo.h"
#include "FrontEnd/Manager/core/app/Settings.h"
#include "FrontEnd/Manager/core/app/StationCfg.h"
#include "FrontEnd/Manager/core/app/WindowKinds.h"
#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/WinTypes.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Menu.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CBaseFrame;
class CBaseMsg;
class CGeneralMsg;
class CLoginMsg;
class CMsgHandler;
class COldRegistration;
class CRegTable;
class CRegisterMsg;
struct CQuoteServerEntry;
class CDataSocket;
class CDialog;
class CDravonView;
class CExeReportDlg;
class CListenSocket;
class CLoginProgressDlg;
class CMainFrame;
class CProgressWnd;
class CSocketThread;
class CWinThread;
class CWnd;

// A server's host and port; an empty host means "not set".
struct ServerEndpoint {
    CString Host;
    int Port = 0;

    bool IsSet() const { return !Host.IsEmpty(); }
    void Clear()
    {
        Host.Empty();
        Port = 0;
    }
};

class CGlobal {
public:
    // The order of ChosenEndpoints: the connect server, then the quote servers
    // of the regions "NA", "LA", "ASIA", "EUROPE" and "OPT".
    enum { ChosenCs, ChosenNa, ChosenLa, ChosenAsia, ChosenEurope, ChosenOpt, ChosenCount };

    static constexpr int PenCount = 3;        // black, white, red
    static constexpr int BrushCount = 11;
    static constexpr int IconCount = 23;
    static constexpr int BitmapCount = 75;    // 5 general, 23 order-bar buttons, 47 Window menu
    static constexpr int MemoryDcCount = 5;
    static constexpr int OrderCheckValueCount = 5;

    CGlobal();
    CGlobal(const CGlobal&) = delete;
    CGlobal& operator=(const CGlobal&) = delete;
    virtual ~CGlobal();

    // The program's one global object (the first one constructed and not yet
    // destroyed); windows and dialogs reach the sessions through it.
    static CGlobal* Instance();

    // --- Server sessions ----------------------------------------------------
    void StartLogin();
    void PromptLogin(bool force);
    void ConnectCS(bool choose);
    void NextCSD(CString text);
    bool SelectServer(LPCTSTR type, LPCTSTR region, CString& host, int& port);
    void ConnectQuoteServers();
    void ConnectQCS(CQuoteServerEntry* entry, int port, CSocketThread* old);
    void RetryQuoteServers();
    CSocketThread* FindQuoteThread(const CQuoteServerEntry* entry) const;
    bool IsThreadSocket(const void* pointer) const;
    void OnServerConnect(WPARAM socket, int error);
    void SendLoginMsg(CDataSocket* socket, CString newPassword);
    void LogoutFromCS(int code, int reason, bool refresh, CString text);
    void LogoutFromQCS(CSocketThread* worker, int code);
    void DeleteSocketThreads();
    void OnSocketClosed(WPARAM pointer);
    CString BuildQcsList() const;
    CString RegionOfServer(CString address, int port) const;
    void SendToQuoteServers(CRegisterMsg* msg);
    bool SendQuoteModeToQuoteServers();
    bool IsMarketDataMode() const { return false; }
    // The main frame's timers 1 (login), 2 (quote servers) and 8 (ping).
    void OnLoginTimer();
    void OnQuoteServerTimer();
    void OnPingTimer();
    // The data refresh of every window and satellite; it also completes the
    // switch from the directory to the connect server.
    void BroadcastRefreshData();
    void SendToServer(CBaseMsg* msg);
    // The worker of a WM_APP message's wParam (its id), or null.
    CSocketThread* WorkerFromParam(WPARAM param) const;

    // The directory servers file and its rotation.
    bool LoadServerList();
    bool NextServer();
    void AddQuoteEntry(LPCTSTR host, int port, LPCTSTR region);
    bool AllQuoteServersConnected() const;

    // --- Local hub ----------------------------------------------------------
    bool OpenClientListener();
    bool OpenBridgeListener();
    void OnClientAccept(CListenSocket* listener);
    void OnBridgeAccept(CListenSocket* listener);
    // Drops a satellite connection: its registrations, the list entry and
    // the socket.
    void DropClient(CDataSocket* socket);
    // Timer 9: closes the connections whose identify is late and writes the
    // minute's summary of refused clients.
    void OnHubTimer();
    // Writes a refused client's line to the activity log: the first few,
    // then one summary line a minute with their count.
    void LogHubRefusal(const CString& line);
    // Whether the program itself uses `id` as a thread id in its requests:
    // the user-interface thread's, a frame's, a worker's.
    bool IsOwnThreadId(int id) const;
    bool IsQuoteBridgeInUse() const { return false; }
    void LaunchQuoteBridge();
    // The variables a satellite program started by Manager gets, so that it
    // can prove itself to the hub (the per-run secret never goes on a
    // command line).
    std::vector<std::pair<CString, CString>> HubEnvironment() const;
    // Starts a satellite program with that environment; its process id, 0
    // when it cannot be started.
    DWORD StartSatelliteProgram(LPCTSTR commandLine, LPCTSTR workingFolder = nullptr) const;
    // Whether a satellite's identify proves the per-run secret for the
    // challenge that the hub's greeting gave this connection.
    bool CheckHubProof(CDataSocket* socket, const CStringA& proof) const;

    // --- Routing to local clients and frames --------------------------------
    void* RouteToClient(CBaseMsg* msg);
    void ForwardToRegistered(CBaseMsg* msg, LPARAM record);
    void BroadcastToClients(CBaseMsg* msg, CDataSocket* except);
    void BroadcastRawToClients(CBaseMsg* msg, int exceptId, LPARAM record);
    void SendToClientsOfType(CBaseMsg* msg, int kind, LPARAM record);
    void SendGeneralMsg(int code, CDataSocket* socket = nullptr);
    void CloseDdeServer();
    CBaseFrame* FindFrameById(int id) const;
    bool IsFrameOpen(const CBaseFrame* frame) const;
    bool IsClientSocket(int id) const;
    static int FrameIdOf(const void* frame);

    // --- Activity log and login progress ------------------------------------
    bool OpenLogFile(LPCTSTR folder = nullptr);
    void WriteActivityLog(LPCTSTR text);
    void ShowLoginProgress(LPCTSTR heading);
    void ReportLoginProgress(LPCTSTR text, bool success = false);
    // Runs a dialog modally; with `track` the windows are disabled meanwhile
    // and a logout can end it.
    INT_PTR DoModalDialog(CDialog* dialog, bool track);
    // The current time in seconds; tests replace the clock.
    __time64_t Now() const { return NowFn ? NowFn() : _time64(nullptr); }
    std::function<__time64_t()> NowFn;
    // Tests watch the log and progress lines and answer modal dialogs.
    std::function<void(const CString&)> ActivityLogHook;
    std::function<void(const CString&, bool)> ProgressHook;
    std::function<INT_PTR(CDialog*)> ModalDialogHook;
    // The main frame's window (owner of sockets, timers and boxes), or null.
    HWND MainWindow() const;
    void PostToMainFrame(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void PostExit() const;

    // The language of the resource module in use ("ENG", "POR", "CHI"); the
    // profile helpers read it too, so it is set here and nowhere else.
    void SetLanguageCode(LPCTSTR code);

    void ClearOrderCheckValues();
    // Points the data cache's hooks at this object's services (the server
    // clock, the message box); the constructor calls it.
    void ConnectCache();

    // The window number last given to a window of `kind`, which names its
    // settings section ("OrderEntry-%d"); null for a number outside 101..175.
    int* KindCounter(int kind);

    CDravonView* MainView = nullptr;                // not owned
    CDataSocket* ServerSocket = nullptr;            // the directory or connect server
    CSocketThread* BridgeThread = nullptr;          // owned
    CListenSocket* ClientListener = nullptr;
    CListenSocket* BridgeListener = nullptr;
    CList<CSocketThread*, CSocketThread*> SocketThreads;   // one per quote server; owned
    CList<CBaseFrame*, CBaseFrame*> Frames;         // opening order, main frame excluded; not owned
    CList<CBaseFrame*, CBaseFrame*> BlinkFrames;    // not owned
    CList<CDataSocket*, CDataSocket*> ClientSockets;   // owned by the hub
    CStringList ServerList{10};                     // the lines of ".\$QelScsd.dat"
    // Entries are (message, worker) pairs; the producers' lock lives with
    // the queue, so that no producer can take the two locks out of order.
    CInboundQueue InboundQueue;

    ServerEndpoint DeniedCsEndpoint;
    ServerEndpoint DeniedQcsEndpoint;
    ServerEndpoint ChosenEndpoints[ChosenCount];

    __time64_t StartTime = 0;
    int PostCount = 0;
    UINT MsgsPerSecond = 0;
    UINT RefreshPeriod = 250;                       // ms
    UINT ClientPort = 0;
    UINT BridgePort = 0;
    bool LoginComplete = false;
    bool DayBuyingPower = true;
    bool GroupMoveEnabled = true;
    bool EditionFlag = false;
    bool SuperUserMode = false;
    bool DirectoryPhase = false;
    TCHAR StationType = 0;
    bool IsWindows10 = false;
    bool IsWindows11 = false;
    bool RestartLoginPending = false;
    bool ReconnectPending = false;

    CString OptionQuoteSource;
    CString LastStateIni;
    CString LayoutFile;
    CString ProductTitle;
    CString DecimalPattern;                         // "(%s0123456789)" with the decimal separator
    CString DecimalSeparator;
    CString ThousandsSeparator;
    CString LanguageCode;
    COLORREF BannerColour = 0x2D2D2D;
    bool LayoutOpening = false;
    int AckCount = 0;
    double OrderCheckValues[OrderCheckValueCount] = {};

    CBaseFrame* LinkTarget = nullptr;
    CBaseFrame* BlankFrame = nullptr;               // the hidden frame of kind 154
    HWND RefocusWindow = nullptr;
    CProgressWnd* LayoutProgress = nullptr;         // owned
    CLoginProgressDlg* LoginProgressDlg = nullptr;
    CWnd* ModalWindow = nullptr;
    CDialog* ModalDialog = nullptr;
    CWnd* RegistrationDlg = nullptr;                // owned
    CWnd* StatsDlg = nullptr;                       // owned
    int KindCounters[WindowKindCount] = {};
    int PositionRequestLimit = 0;
    int PositionRequestCount = 0;

    // Translated text -> English, and back; the profile read and write
    // helpers use them while the language is not "ENG".
    CMapStringToString& LanguageMapOut;
    CMapStringToString& LanguageMapIn;
    // Symbols whose information request is pending, and the tick count of
    // each symbol's last failed lookup.
    CMapStringToString PendingSymbols{10};
    CMap<CString, LPCTSTR, DWORD, DWORD> FailedSymbolTicks{10};
    CWinThread* TraceThread = nullptr;

    CPen Pens[PenCount];
    CBrush* Brushes[BrushCount] = {};               // owned
    HICON Icons[IconCount] = {};                    // owned
    CMenu WindowMenu;
    CBitmap Bitmaps[BitmapCount];
    CDC MemoryDCs[MemoryDcCount];
    CFont* Font = nullptr;                          // owned
    HWND ConfirmOwner = nullptr;
    __int64 ServerTimeDelta = 0;                    // server time minus local time, seconds
    __int64 TimeZoneOffset = 0;                     // seconds

    CQelCmdLineInfo CmdLine;
    CSettings Settings;
    CBaseCache Cache;
    CStationCfg StationCfg;
    CConversion Conversion;
    FILE* LogFile = nullptr;
    CExeReportDlg* ExeReportDlg = nullptr;
    CMainFrame* MainFrame = nullptr;
    // The main frame's window: owner of the sockets, the timers and boxes.
    HWND MainWnd = nullptr;
    mutable bool ExitPosted = false;

    // Session state that the main frame keeps in the full program; here it
    // lives with the sessions so that they run without a window too.
    CString SessionPassword;
    bool ReplaceLogins = false;
    bool CloseWithSave = true;
    bool LoggedIn = false;
    int WarningState = 0;
    bool Closing = false;
    char QuoteProvider = 0;
    CString LoginId;
    CString LogFilePath;
    // The super-user trader id and password (settings; empty: none).
    CString SuperUserPid;
    CString SuperUserPassword;
    // The password-recovery pages of the login dialog (settings).
    CString RecoveryUrl = _T("https://www.velmora.example/recovery?ex=qel");
    CString PartnerRecoveryUrl = _T("https://www.tamberlyn.example/recovery?ex=qel");
    // The heading of the last progress dialog (tests read it).
    CString LastProgressHeading;

    std::unique_ptr<COldRegistration> OldRegistration;
    std::unique_ptr<CRegTable> RegTable;
    std::unique_ptr<CMsgHandler> MsgHandler;
    // The secret of this run that the satellite programs prove; never logged.
    CStringA HubSecret;
    struct HubRefusalCount {
        int Logged = 0;       // lines written since it was quiet
        int Unlogged = 0;     // refusals since the last line
        __time64_t Since = 0; // start of the minute being counted
    } HubRefusals;
    bool NextServerBusy = false;
};
