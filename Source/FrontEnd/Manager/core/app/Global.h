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
// It holds the services object (Services) but no hot key table and none of the flags,
// texts and pointers of the order-entry windows.
#pragma once

#include "FrontEnd/Manager/core/base/InboundQueue.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/text/Conversion.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/app/startup/QelCmdLineInfo.h"
#include "FrontEnd/Manager/core/app/marketdata/MarketAlerts.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/app/station/StationCfg.h"
#include "FrontEnd/Manager/core/app/station/UsageStats.h"
#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"
#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/WinTypes.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Menu.h"

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace qel::net {
class CPeerOwnerWorker;
class CPeerOwners;
struct CSocketEnds;
} // namespace qel::net

class CAcctItem;
class CBaseCache;
class CChartItem;
class CPropDestItemEx;
class CServerPing;
struct COrderCheckState;
class CQuoteInfo;
class CComboBox;
class CRiskItem;
class CPositionItemEx;
class CRouteProbe;
class CRssChannel;
struct CRouteTraceState;
class CAcctMaintRqstMsg;
class CAcctRplyMsg;
class CBaseFrame;
class CBookPriceResolver;
class CQuoteItem;
class CListExchInfo;
struct COrderUpdateFields;
class CBaseMsg;
class CFuturesSymListRplyMsg;
class CGeneralMsg;
class CLoginMsg;
class COrderLegItem;
class COrderMsg;
class COrderUpdateMsg;
class COrderUpdateItem;
class CQuoteRplyMsg;
class CQuoteRqstMsg;
class CMsgHandler;
class CMsgSpares;
class COldRegistration;
class CRegTable;
class CRegisterMsg;
struct CQuoteServerEntry;
class CDataSocket;
class CDialog;
class CDocTemplate;
class CDravonView;
class CExeReportDlg;
class CFrameBehaviourHost;
class CListenSocket;
class CLoginProgressDlg;
class CMainFrame;
class CPriceEdit;
struct MSG;
class CPropertySheet;
class CProgressWnd;
class CSocketThread;
class CSymLookupDlg;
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
    static constexpr int BitmapCount = 76;    // 5 general, 24 order-bar buttons, 47 Window menu
    static constexpr int WindowMenuImageBase = 29;
    static constexpr int MemoryDcCount = 5;
    static constexpr int OrderCheckValueCount = 5;
    // The slots of OrderCheckValues, by the account state log's labels:
    // Multi, the multiplier in force; Exp, the buying power total of the
    // regular run (or the futures exposure); SBP; SExp, the order symbol's
    // figure; FExp, the floating run's total.
    enum OrderCheckValue { CheckMulti, CheckExp, CheckSbp, CheckSExp, CheckFExp };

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
    // Whether NoSSL lets a connection to `host` go without TLS: only to a
    // server on this machine; for any other host it logs that TLS is used.
    bool AllowsPlainConnection(const CString& host);
    bool SelectServer(LPCTSTR type, LPCTSTR region, CString& host, int& port);
    void ConnectQuoteServers();
    void ConnectQCS(CQuoteServerEntry* entry, int port, CSocketThread* old);
    void RetryQuoteServers();
    // Timer 2's name for the retry: every entry not up connects again.
    void ReconnectQuoteServers() { RetryQuoteServers(); }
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
    // Sends the message on every quote-server worker (only the identified
    // ones with `identifiedOnly`); how many took it.
    int SendToQuoteServers(CBaseMsg* msg, bool identifiedOnly = false);
    bool SendQuoteModeToQuoteServers();
    bool IsMarketDataMode() const { return false; }
    // The main frame's timers 1 (login), 2 (quote servers) and 8 (ping).
    void OnLoginTimer();
    void OnQuoteServerTimer();
    void OnPingTimer();
    // The data refresh of every window and satellite; it also completes the
    // switch from the directory to the connect server.
    void BroadcastRefreshData();
    // Sends on the connect server connection after the outgoing rewriting:
    // logins and logouts always, anything else only while logged in. False,
    // with one log line naming the type, when the message was dropped.
    bool SendToServer(CBaseMsg* msg);
    // A locate request or offer answer to the connect server: the
    // connection's source and origin, the window's id as the source thread
    // (the current thread's without one) and the trader id; false without
    // a connection.
    bool SendLocateOrder(COrderMsg& order, int windowId);
    // The worker of a WM_APP message's wParam (its id), or null.
    CSocketThread* WorkerFromParam(WPARAM param) const;

    // The directory servers file and its rotation (CSettings::LoadServerList,
    // CSettings::SelectNextServer).
    bool LoadServerList() { return Settings.LoadServerList(); }
    bool NextServer() { return Settings.SelectNextServer(); }
    void AddQuoteEntry(LPCTSTR host, int port, LPCTSTR region);
    // An entry of the quote-server list (host, port, group), not yet up.
    void AddQuoteServerEntry(LPCTSTR host, int port, LPCTSTR group) { AddQuoteEntry(host, port, group); }
    bool AllQuoteServersConnected() const;

    // --- Local hub ----------------------------------------------------------
    bool OpenClientListener();
    bool OpenBridgeListener();
    // Takes a batch of the listener's waiting connections and asks who owns
    // each (OnClientOwner has the answer).
    void OnClientAccept(CListenSocket* listener);
    void OnBridgeAccept(CListenSocket* listener);
    // Drops a satellite connection: its registrations, the list entry and
    // the socket.
    void DropClient(CDataSocket* socket);
    // The kernel's answer about the owner of the accepted connection
    // `key`: this user's is served, any other closed.
    void OnClientOwner(std::uint64_t key, std::optional<uid_t> owner);
    // Makes room among the satellite connections that wait for their proof
    // for one more: when they are as many as may wait, what each has sent is
    // read, and of those that have had their time to answer the one that has
    // waited longest without sending anything is closed, else the one that
    // has waited longest with its identify begun. False when none may go
    // yet: each one either had its greeting only just now or has sent its
    // whole identify.
    bool MakeRoomToWait();
    // Greets the connections that wait for room among the waiting, oldest
    // first, as far as room can be made.
    void GreetWaitingForRoom();
    // Greets this user's accepted connection `fd` (now owned by the hub)
    // with a challenge and takes it among the waiting.
    void GreetClient(int fd);
    // Timer 9: closes the connections whose identify is late and writes the
    // minute's summary of refused clients.
    void OnHubTimer();
    // Writes a refused client's line to the activity log: the first few,
    // then one summary line a minute with their count.
    void LogHubRefusal(const CString& line);
    // Counts a refused client for the minute's summary without a line.
    void CountHubRefusal();
    // Closes the connections whose owner is being asked and stops the
    // worker that asks.
    void EndOwnerQuestions();
    // Whether a local client may add `adding` subscriptions to those it
    // holds (Settings.HubMaxClientKeys); a request past the limit is logged
    // as a refusal.
    bool AllowClientKeys(const CDataSocket* client, std::size_t adding);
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
    // The same for `program` of the program's own folder by its absolute
    // path, with exactly `arguments` (SatelliteLaunches.cpp).
    DWORD StartSatelliteProgram(LPCTSTR program, const std::vector<CString>& arguments) const;
    // Whether a satellite's identify proves the per-run secret for the
    // challenge that the hub's greeting gave this connection.
    bool CheckHubProof(CDataSocket* socket, const CStringA& proof) const;

    // --- Routing to local clients and frames --------------------------------
    void* RouteToClient(CBaseMsg* msg);
    void ForwardToRegistered(CBaseMsg* msg, LPARAM record);
    // Market data under its own type: the frame received (or, for a message
    // built here, its encoding) to the clients, the message with the cache
    // record to the frames.
    void ForwardToRegisteredTyped(CBaseMsg* msg, LPARAM record);
    void BroadcastToClients(CBaseMsg* msg, CDataSocket* except);
    void BroadcastRawToClients(CBaseMsg* msg, int exceptId, LPARAM record);
    void SendToClientsOfType(CBaseMsg* msg, int kind, LPARAM record);
    void SendGeneralMsg(int code, CDataSocket* socket = nullptr);
    void CloseDdeServer();
    CBaseFrame* FindFrameById(int id) const;
    bool IsFrameOpen(const CBaseFrame* frame) const;
    bool IsClientSocket(int id) const;
    // Window tokens (Platform/Core/WindowToken.h); 0 for none.
    static int FrameIdOf(const CBaseFrame* frame);
    static int FrameIdOf(const CDataSocket* client);
    static int FrameIdOf(const CMainFrame* frame);

    // --- Activity log and login progress ------------------------------------
    bool OpenLogFile(LPCTSTR folder = nullptr);
    // The start-up's opening of the log-manager file in the user's folder.
    void OpenLogManagerFile();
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
    // Posts the exit command to the main frame. The close asks the exit
    // question only when `mayAsk` is set (and saving is wanted, see
    // CloseWithSave); a close the program posts itself never asks otherwise.
    void PostExit(bool mayAsk = false) const;
    // The trader walked away from a login: posts the exit, which saves and
    // asks first only while windows are open and satellites are connected.
    void PostExitAskingWhileInUse();

    // Points the controls' service queries at this object and its settings.
    void InstallControlServices();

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
    // The window-state file the windows save their sections into.
    const CString& WindowStateFile() const { return LastStateIni; }
    // The account the need calculator is open for; empty while it is closed.
    CString NeedCalcAcct;
    CString LayoutFile;
    CString ProductTitle;
    CString DecimalPattern;                         // "(%s0123456789)" with the decimal separator
    CString DecimalSeparator;
    CString ThousandsSeparator;
    CString LanguageCode;
    COLORREF BannerColour = 0x2D2D2D;
    // The quantity step of quantity edits and spins; -1 while unset (a
    // step of 100).
    int QtyIncrement = -1;
    // Set while the open-window list of a layout or of the last run is
    // worked off (RestoreOpenWindows).
    bool LayoutOpening = false;
    int AckCount = 0;
    double OrderCheckValues[OrderCheckValueCount] = {};
    // The buying power used by the last buying power check; the order log
    // line shows it.
    double LastBuyingPowerUsed = 0;
    // The multiplier and buying power in force of the last buying power
    // check (the day or night figures, or the symbol setting's).
    double MultiplierInForce = 0;
    double BuyingPowerInForce = 0;
    void RecordBuyingPowerInForce(double multiplier, double buyingPower)
    {
        MultiplierInForce = multiplier;
        BuyingPowerInForce = buyingPower;
        OrderCheckValues[CheckMulti] = multiplier;
    }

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
    CMapStringToString& m_mapLabelToKeyword;
    CMapStringToString& m_mapKeywordToLabel;
    // Symbols whose information request is pending, and the tick count of
    // each symbol's last failed lookup.
    CMapStringToString PendingSymbols{10};
    CMap<CString, LPCTSTR, DWORD, DWORD> FailedSymbolTicks{10};
    std::thread TraceThread;                        // the route-trace worker

    CPen Pens[PenCount];
    CBrush* Brushes[BrushCount] = {};               // owned
    HICON Icons[IconCount] = {};                    // owned
    CMenu WindowMenu;
    CBitmap Bitmaps[BitmapCount];
    CDC MemoryDCs[MemoryDcCount];
    CFont* Font = nullptr;                          // owned
    HWND ConfirmOwner = nullptr;
    HWND OrderDialogOwner = nullptr;                // the window the exposure and liquidity dialogs centre over
    __int64 ServerTimeDelta = 0;                    // server time minus local time, seconds
    __int64 TimeZoneOffset = 0;                     // seconds

    CQelCmdLineInfo CmdLine;
    CSettings Settings;
    // The data cache. It is held through its owner so that this header needs
    // only its declaration; a file that reads it includes core/cache/BaseCache.h.
private:
    std::unique_ptr<CBaseCache> CacheOwner;
public:
    CBaseCache& Cache;
    CStationCfg StationCfg;
    CConversion Conversion;
    // The settings object's view of this object (GlobalSettingsHost.cpp).
    std::unique_ptr<CSettingsHost> SettingsHost;
    // The program runs for a manager: order windows keep their hot keys off,
    // chart windows register no trade updates and draw no orders, orders
    // without a source go as 'M', the ladder tracks no own orders and shows
    // no hot key buttons. Set for the whole run; the settings host answers
    // with it.
    bool ManagerMode = true;
    // Hand-corrected chart bars, keyed "%s_%d_%s" (symbol, period, the bar's
    // 12- or 14-digit time text); owned here, edited by the chart data dialog.
    std::map<CString, std::unique_ptr<CChartItem>> EditedBars;
    // Takes Mode and Override of "OES-HotKeys" into the hot key table.
    std::function<void(int mode, int overrideKey)> HotKeyModes;
    // Loads the hot key file and builds its accelerators; run after each login.
    std::function<void()> BuildHotKeys;
    FILE* LogFile = nullptr;
    CExeReportDlg* ExeReportDlg = nullptr;
    CMainFrame* MainFrame = nullptr;
    // The main frame's window: owner of the sockets, the timers and boxes.
    HWND MainWnd = nullptr;
    mutable bool ExitPosted = false;
    // The last posted exit may still ask the exit question.
    mutable bool ExitMayAsk = false;

    // Session state that the main frame keeps in the full program; here it
    // lives with the sessions so that they run without a window too.
    CString SessionPassword;
    bool ReplaceLogins = false;
    bool CloseWithSave = true;
    bool LoggedIn = false;
    int WarningState = 0;
    bool Closing = false;
    char QuoteProvider = 0;
    bool QuoteServerIdentified = false; // a quote server has said who it is
    bool LastRejectWasDupeLogin = false; // the last refused login was refused as a second login
    CString LoginId;
    // The trader the orders are placed for: the command line's OriginPid,
    // else the login trader id (Pid:).
    CString EffectiveTraderId() const { return CmdLine.m_strOriginPid.IsEmpty() ? CmdLine.m_strPid : CmdLine.m_strOriginPid; }
    CString LogFilePath;
    // The super-user login: trader id `SuperUserPid` (compared exactly) and
    // the hash of the password in capital letters `SuperUserPassword`
    // (compared without regard to case), section General of
    // ".\$QelGlobal.ini"; without them no login is a super-user's.
    bool IsSuperUserLogin() const;
    // The password-recovery pages of the login dialog (settings).
    CString RecoveryUrl = _T("https://www.velmora.example/recovery?ex=qel");
    CString PartnerRecoveryUrl = _T("https://www.tamberlyn.example/recovery?ex=qel");
    // The heading of the last progress dialog (tests read it).
    CString LastProgressHeading;

    // --- Number and price formatting (Formatting.cpp) -----------------------
    // Each call reads the settings as they are; the separators are the
    // user's locale's, read once by ReadLocaleSeparators at start-up.
    CString FormatPrice(double price) const;
    CString FormatPriceEx(double price, int decimals) const;
    CString FormatFixed(double value, int decimals) const;
    CString FormatAmount(double value, int minDecimals, int maxDecimals, bool group) const;
    CString FormatVolume(UINT volume) const;
    CString FormatAbbrevNumber(double value) const;
    void ReadLocaleSeparators();

    // --- Record copies (RecordCopy.cpp; the other operations are free
    // functions in RecordCopy.h). The destination comes first; a missing
    // record changes nothing. A whole copy takes the source's base part and
    // received frame, which the source loses.
    void CopyQuoteRequest(CQuoteRqstMsg* to, CQuoteRqstMsg* from);
    void QuoteRequestFromReply(CQuoteRqstMsg* to, CQuoteRplyMsg* from);
    // Every field but the password and the server's download and sign-on
    // data; the server list is replaced by copies.
    void CopyLoginMsg(CLoginMsg* to, CLoginMsg* from);
    void FillOrderMsg(COrderMsg* to, COrderMsg* from);
    void CopyOrderUpdateMsg(COrderUpdateMsg* to, COrderUpdateMsg* from);
    // The order for one leg of `parent`: false (Qty 0, no Create reason) when
    // the leg's quantity does not fit 32 bits.
    bool FillOrderFromLeg(COrderMsg* order, const COrderLegItem* leg, const COrderMsg* parent);
    // The account record from an update, re-arming the account's risk alerts
    // unless the update changes its status to one other than 0.
    void CopyAcctToItem(CAcctItem* account, CAcctMaintRqstMsg* update);

    // --- Futures roots, ticks and instrument types (FuturesRequests.cpp) ---
    // Empties the futures tables and asks every quote server for the lists;
    // positions are asked for when all replies came, or by timer 12.
    void RequestFuturesSymbolLists();
    // A futures list reply: fills the tables and counts the reply.
    void OnFuturesSymbolList(const CFuturesSymListRplyMsg& reply);
    bool GetFuturesRoot(const CString& symbol, CString& root) const;
    double GetTickIncrement(const CString& symbol) const;
    void GetFuturesTickInfo(const CString& symbol, double& tickInc, int& decimals) const;
    TCHAR DetectInstrumentType(const CString& symbol, TCHAR letter) const;
    // The position request went out this login (Services.RequestPositionsNow).
    bool PositionsRequested = false;
    // The options and futures rights of the station.
    bool GetStationPermission1() const;
    bool GetStationPermission2() const;
    // The station's window rights: in lite mode each reads its bit of
    // Features3, otherwise it passes.
    bool IsLevelOneEnabled() const { return StationCfg.IsLevelOneEnabled(); }
    bool IsLevelTwoEnabled() const { return StationCfg.IsLevelTwoAllowed(); }
    bool IsMiniOrderEntryEnabled() const { return StationCfg.IsMiniOrderEntryAllowed(); }
    bool IsWatchlistEnabled() const { return StationCfg.IsWatchlistAllowed(); }
    bool IsTimeAndSalesEnabled() const { return StationCfg.IsTimeAndSalesAllowed(); }
    bool IsChartProgramAllowed() const { return StationCfg.IsChartProgramAllowed(); }
    bool IsChartWindowAllowed() const { return StationCfg.IsChartWindowAllowed(); }
    bool IsImbalanceMonitorAllowed() const { return StationCfg.IsStationBit28Allowed(); }
    bool IsExchangeAlertsAllowed() const { return StationCfg.IsExchangeAlertsAllowed(); }
    // The station's right to algo orders (the bits of CanViewAllAccounts).
    bool HasAlgoOrderRight() const { return StationCfg.CanViewAllAccounts(); }
    // The station's LiteMode letter in lite (limit) mode, else 0.
    wchar_t GetStationRiskLevel() const { return StationCfg.GetStationLiteMode(); }

    // --- Station menus and toolbar buttons (StationMenus.cpp) ------------
    // At every login: the buttons the station may use, the commands it may
    // not use removed, the Window menu's images, and the buttons the user
    // hid. The first adjustment works on the menu and toolbars made at
    // start-up; once MenusAdjusted is set, a later login (another trader,
    // other rights) starts from fresh copies of them. The server still
    // decides every right; this only fits the menus to it.
    void ApplyStationMenus();
    bool MenusAdjusted = false;

    // --- DDE permission (DdePermission.cpp) -------------------------------
    // For every station configuration: a running DDE server that the station
    // may not use is told to close.
    void CheckDdePermission();

    // --- Price keywords of order templates (PriceKeywords.cpp) ------------
    // "(Bid) + 0.05", "(YClo%)", "(PosAvgPx)" or a plain number; 0 when no
    // price can be found. A level 2 view prices the book keywords itself.
    double ResolveBookPriceKeyword(const CString& text, const CQuoteItem* quote, CBookPriceResolver* view,
                                   const CString& account);
    double ResolvePriceKeyword(const CString& keyword, double offset, const CQuoteItem* quote,
                               const CString& account);

    // --- Execution reports and alert boxes (ExecutionReports.cpp) --------
    // A modeless report shown without activation: with `reuse` the shared
    // window takes the second text onto its stack, else a new window opens.
    CExeReportDlg* ShowExecutionReport(CWnd* owner, const CString& caption, const CString& text,
                                       const CString& second, int iconId, TCHAR letter, COLORREF colour, bool reuse);
    void ShowOrderMessageBox(CDataSocket* connection, CWnd* window, const CString& caption, const CString& text,
                             const CString& second, int iconId, const CString& unused, COLORREF colour);
    // Nothing while SuppressAlerts or the check-only mode of the pre-trade
    // checks (Cache.OrderCheckState.CheckOnly) is set.
    void ShowAlertBox(CDataSocket* connection, CWnd* window, const CString& caption, const CString& text,
                      const CString& second, int iconId);
    void ShowReportModal(CWnd* owner, const CString& caption, const CString& text, const CString& second, int iconId);
    // Without a connection the window given; with one (a satellite's
    // request) the main frame, brought forward, while the satellite shows a
    // top-level window, else null (nothing is shown).
    CWnd* GetMessageOwner(CDataSocket* connection, CWnd* window);
    std::vector<CExeReportDlg*> ExeReportDlgs;      // the per-report windows; each deletes itself
    // Posts WM_CLOSE to every per-report window, empties their list and
    // destroys the shared one.
    void CloseExeReportDialogs();
    bool SuppressAlerts = false;                    // set while the group-order window sends a batch
    bool SuppressQuoteRequestEvents = false;        // no quote-request event reaches the windows

    std::unique_ptr<COldRegistration> OldRegistration;
    std::unique_ptr<CRegTable> RegTable;
    std::unique_ptr<CMsgHandler> MsgHandler;
    // The secret of this run that the satellite programs prove; never logged.
    CStringA HubSecret;
    // Accepted satellite connections whose owner the kernel is being asked
    // about, in the order they came: not yet greeted, their events not
    // selected.
    struct HubOwnerQuestion {
        std::uint64_t Key = 0;
        int Fd = -1;
    };
    std::deque<HubOwnerQuestion> HubOwnerQuestions;
    std::unique_ptr<qel::net::CPeerOwnerWorker> HubOwners;
    std::uint64_t NextHubQuestion = 1;
    bool HubAcceptPaused = false; // too many questions open: accepting waits for answers
    // This user's connections that wait for room among the waiting, not yet
    // greeted, in the order they came (at most as many as the questions).
    std::deque<int> HubWaitingForRoom;
    std::uint64_t HubRoomTimer = 0; // runs while some wait for room
    unsigned HubRoomTurns = 0;      // the places given to those waiting for room so far
    // Who owns the other end of an accepted connection; unset, the kernel
    // is asked. Runs on the asking worker (tests set it before the first
    // accept).
    std::function<std::optional<uid_t>(const qel::net::CSocketEnds&)> PeerOwnerFn;
    // Where the asking worker reads the owners, a batch of connections at a
    // time, when PeerOwnerFn is unset; unset, the kernel's (netlink, else
    // one read of the socket tables a batch). Used on the worker only, from
    // the first accept on (tests set it before).
    std::shared_ptr<qel::net::CPeerOwners> PeerOwners;
    struct HubRefusalCount {
        int Logged = 0;       // lines written since it was quiet
        int Unlogged = 0;     // refusals since the last line
        __time64_t Since = 0; // start of the minute being counted
    } HubRefusals;

    // --- Symbol and time forms, outgoing rewriting, message factory ---------
    // (SymbolForms.cpp, OutgoingRewrite.cpp, MsgFactory.cpp)
    // Reads the country code (key CountryCode of section General in
    // ".\$QelGlobal.ini"); start-up calls it once.
    void LoadCountryCode();
    CString ApplyDefaultSuffix(const CString& symbol) const;
    CString StripDefaultSuffix(const CString& symbol) const;
    CStringA ConvertMsgDateTime(const CStringA& text) const;
    CStringA ConvertReceivedDateTime(const CStringA& text) const;
    bool IsFuturesSymbol(CString symbol, bool adjust) const;
    bool ParseFuturesSymbol(CString symbol, bool adjust) const;
    bool IsForexPairSymbol(CString symbol, bool adjust) const;
    bool IsCanadianSymbol(CString symbol) const;
    bool IsBrazilSymbol(CString symbol) const;
    bool IsJapanSymbol(CString symbol) const;
    bool IsAxSymbol(CString symbol) const;
    bool IsHkSymbol(CString symbol) const;
    bool IsShSzSymbol(CString symbol) const;
    bool IsHkShSzSymbol(CString symbol) const;
    bool IsHkJpSymbol(CString symbol) const;
    // The markets that enforce price ticks (".HK", ".JP") and board lots
    // (".HK", ".SH", ".SZ"), after the default suffix.
    bool IsPriceTickMarket(CString symbol) const { return IsHkJpSymbol(symbol); }
    bool IsBoardLotMarket(CString symbol) const { return IsHkShSzSymbol(symbol); }
    bool IsMcSymbol(CString symbol) const;
    bool IsExchangeListed(CString symbol) const;
    // The exchange each exchange-listed symbol was last seen on, by symbol:
    // where the send step finds the quote record of a symbol typed without
    // its exchange.
    std::map<CString, CString> SymbolExchanges;
    // A one-character exchange code after the last "." (IBM.N), or before a
    // region suffix (VOD.L.LN gives VOD.LN and L); false, with the symbol as
    // the base and "*" as the exchange, when there is none.
    bool SplitSymbolExchange(const CString& symbol, CString& base, CString& exchange) const;
    // Rewrites an outgoing message in place into the servers' forms.
    void PrepareOutgoingMsg(CBaseMsg* msg);
    // Whether the factory builds a class of its own for the type.
    static bool HasMsgClass(int type);
    // The object of the frame's class, decoded and in the user's forms, or
    // the frame itself for a type without a class. `decoded` is false when
    // the body did not decode; the object is then not adjusted.
    // A dispatcher's spares serve before a new object is built.
    CBaseMsg* CreateMsg(CBaseMsg* frame, bool& decoded, CMsgSpares* spares = nullptr);
    // A frame that did not decode: logs "Decode Error (%s)." (the type's
    // name, "Unknown" past the named types) and ends the connection it came
    // on: the connect server's (logout code 8, then a fresh login), a quote
    // server's (code 4), or a local client's.
    void OnDecodeError(CDataSocket* socket, CSocketThread* worker, const CBaseMsg* frame);

    // --- Market-data send path (ServerSend.cpp) ------------------------------
    // Sends to the quote bridge when the object's region is bridged for this
    // station, else to every quote server registered for the object; false
    // when there is no route. `requesterId` goes into SourceThreadId after
    // the connection's stamp.
    bool SendToQuoteServer(CBaseMsg* msg, const CString& object, int requesterId, bool prepare);
    // Tells the connect server that a window of `windowKind` opened.
    void SendWindowOpenedNotice(int windowKind);
    // The quote servers registered for each object (not owned).
    std::map<CString, std::vector<CSocketThread*>> QuoteSockets;
    // A quote server's registration of the objects it serves: the map above
    // gains (or, unregistering, loses) the connection under each.
    void NoteQuoteObjects(const CRegisterMsg& msg, CSocketThread* worker);
    // Removes a quote connection from every object it served.
    void ForgetQuoteWorker(const CSocketThread* worker);
    // Stamps the connection's source, then the requester, and sends.
    void SendOnWorker(CSocketThread* worker, CBaseMsg* msg, int requesterId);
    // Tests see each market-data send with its connection.
    std::function<void(const CSocketThread*, const CBaseMsg&)> QuoteSendHook;

    // --- The day's accounts, orders, trades and positions (AccountLoad.cpp,
    // Notices.cpp; the handlers are CMsgHandler's) -------------------------
    // Asks for the accounts from `account` on (empty: from the start).
    void RequestAccount(const CString& account);
    // The end of the account list: the group ids of `reply` (when given),
    // the order and trade lists, the reference lists, then the positions.
    void OnAccountListComplete(CAcctRplyMsg* reply);
    // The account list's second phase: the end marker when a follow-up is
    // due (an account of a back-office group), else the completion at once.
    void RequestAccountsSecondPhase();
    // Main frame timer 13: the next chunk of every list with one pending,
    // and the accounts' risen maximum values, three a tick.
    static constexpr UINT_PTR ListTimer = 13;
    static constexpr UINT ListTimerMs = 1000;
    void OnListTimer();
    // At shut-down: every risen maximum value at once.
    void FlushMaxValues();
    // The cache's hooks into the send path (ConnectCache calls it).
    void ConnectCacheLists();
    // The main frame's registration for the order, trade, position and risk
    // traffic of every cached account (by instrument), its station's
    // configuration and baskets, its back-office groups' positions and the
    // newsletters.
    void RegisterAccountUpdates(bool registering);
    // Keeps a symbol's quotes flowing to the main window: registers it on a
    // live cached record (never a futures one), else asks upstream in its name.
    void EnsureQuoteSubscription(const CString& symbol);
    // The reference lists of the logged-in station, asked for in this order
    // once the accounts are loaded; the risk list, the newsletters and the
    // margin tiers are emptied first. Nothing without a connect server.
    void RequestDestinations();
    void RequestRiskList();
    void RequestNewsletterList();
    void RequestMarginTiers();
    void RequestInterestRates();
    void RequestCommissionList();
    // The send step of the pre-trade checks: the order's temporary id when
    // it went (or waits for the next second's budget), "OK" for OrderFlags2
    // 0x10, empty when refused or not sent. The order services run it
    // (SendOrderStep, which InstallOrderSend fills); empty without them.
    CString SendOrder(COrderCheckState& state, COrderMsg& order, CDataSocket* socket, CWnd* window, bool send);
    std::function<CString(COrderCheckState& state, COrderMsg& order, CDataSocket* socket, CWnd* window, bool send)>
        SendOrderStep;
    // The order windows' submit check (CAppServices::CheckOrderBeforeSend),
    // which InstallOrderSend fills.
    std::function<CString(COrderMsg& order, CWnd* window, const CQuoteInfo* quote, bool send)> CheckOrderBeforeSendStep;
    // The order actions waiting for the next second's budget; the send step
    // keeps them (trading/orders/SendOrder.cpp) and stops their timer when it goes.
    std::shared_ptr<void> QueuedOrderActions;
    // A notice of the handlers in an execution report window, with the beep
    // and the sound its settings ask for; tests see each one.
    void ShowNotice(const CString& title, const CString& text, const CString& detail, int kind, TCHAR side,
                    COLORREF colour, bool reuse);
    void AlertSound(bool beep, bool sound, const CString& file);
    std::function<void(const CString& title, const CString& text, const CString& detail)> NoticeHook;
    bool AccountFollowUp = false;     // the account list ends with the server's end marker
    bool AccountsRequested = false;   // the account download was started (once a connection)
    int AccountPageSize = 500;

    // --- Symbol, exchange and currency helpers (SymbolHelpers.cpp) ---------
    // The text before the first blank; for a Brazilian symbol the text
    // before the first "."; otherwise that text less its last three
    // characters (empty when it has three or fewer).
    CString GetUnderlyingRoot(const CString& symbol) const;
    // The factor that turns an amount in the symbol's currency into the
    // account's: 1 for one currency, else the pair's cached price (kept
    // subscribed for the main window), pence counted as hundredths. Without
    // a usable rate it is 1, `ok` turns false and the pair joins `request`.
    // An account without a currency is stored as "USD".
    double GetFxRate(const CString& symbol, char instrument, CAcctItem& account, CQuoteInfo* quote,
                     CQuoteRqstMsg* request, bool* ok, const CString& defaultCurrency);
    double GetSymbolFxRate(const CString& symbol, char instrument, const CString& account, CQuoteInfo* quote,
                           const CString& defaultCurrency);
    // Whether a cancel-all of this station touches an order of `station`.
    bool MatchesCxlAllByTrader(const CString& station) const;
    bool IsStationTypeS() const { return StationType == _T('S'); }

    // --- The daily market-open and market-close alerts (MarketAlerts.cpp) ---
    // Set up, or set up again, whenever the time-zone offset is known; the
    // main window plays each alert (WM_MARKET_ALERT).
    void SetupDailyTimers();
    void PlayMarketAlert(int which) const;
    CMarketAlerts MarketAlerts;

    // --- Login session values and the server list ping (LoginValues.cpp) ---
    // Pings every server of a directory's list at once (at most 3 seconds)
    // and logs and stores each round trip, -1 for no answer.
    void PingLoginServers(CLoginMsg& reply);
    // The session values of a successful login to the connect server.
    void ApplyLoginValues(const CLoginMsg& reply);
    std::unique_ptr<CServerPing> ServerPinger;      // tests put in a fake
    __time64_t MarketOpenTime = 0;                  // today's, local
    __time64_t MarketCloseTime = 0;
    bool AllowAcctMaint = false;
    CString TradingDate;                            // "YYYYMMDD"
    CString SettlementDate;
    CString PriorTradingDate;
    bool ServerStop = false;                        // login Flags 0x01
    bool SessionFlag20 = false;                     // login Flags 0x20
    // A manager's shutdown: the notice, the login and quote timers stop, the
    // window messages run for five seconds, then the program closes.
    void ShowShutdownNotice();
    // Runs the window messages for `ms`: through PumpMessagesFor when set
    // (tests replace the clock's wait), else for that long.
    void PumpMessages(DWORD ms);
    std::function<void(DWORD ms)> PumpMessagesFor;
    // A quote server's identify: the values the satellite programs read.
    void WriteQuoteProviderValues();
    // A local client's copy of the station configuration from the cache's
    // items, for the station of the command line.
    void SendStationConfig(CDataSocket* socket);

    // --- The trader's profile (StationProfile.cpp) ---
    // The id this object stamps on its own requests: odd, so that no frame's
    // id (the low bits of an aligned address) is it, and refused as a local
    // client's thread id.
    static constexpr int RequesterId = 0x51A7E001;
    // Runs the profile dialog (mandatory the first time) over the station
    // configuration's profile texts; on OK keeps the new texts and sends them
    // to the connect server as a station maintenance request.
    void EditProfile(bool firstTime);

    // --- Quote symbol limit and client quote requests (SymbolLimit.cpp) ---
    // While the station's limit is enforced, new symbols are admitted while
    // the subscribed and recently admitted ones stay below the limit; the
    // rest leave the request, and the user is told in a box owned by the
    // frame (the main frame without one).
    void ApplySymbolLimit(CQuoteRqstMsg& request, CBaseFrame* frame);
    // One symbol of a local client: true when refused (the clients of kind
    // 143 are then told with general code 90001).
    bool CheckSymbolLimit(const CString& symbol);
    // The recently admitted symbols are the cache's m_mapQuoteRqstPending
    // (symbol key -> when admitted or last asked for), which a quote reply
    // empties of its symbols.
    void PurgeAdmittedSymbols();

    // --- The start-up list (StartupList.cpp): the windows and satellite
    // programs opened one after another, each satellite once the one before
    // has identified. Opening the next entry of an empty list ends the start-up.
    void OpenNextStartupApp();
    std::vector<std::function<void()>> StartupApps;
    bool StartupRunning = false;

    // --- Station configuration reactions (StationReactions.cpp): the
    // futures ladders reopen when their feature bit changes, the level 2
    // windows when their settings do, each numbered in the walk; the start-up
    // stops waiting for the quote bridge once a configuration is applied.
    void OnStationConfigApplied();
    void ReopenDomesOnFlagChange();
    void ReopenLevelTwoWindows();
    bool BridgePhaseDone = false;
    // Set: every ladder window is a price ladder; clear: a book of two grids.
    bool PriceLadderMode = false;
    int ReopenLadderNo = 0;
    // Futures contract -> its path in the ladders' contract tree ("|"
    // between the levels), filled by the first tree build of the program's
    // life; and that build's flag.
    std::map<CString, CString> ContractTreePaths;
    bool ContractTreeBuilt = false;
    int ReopenLevelTwoNo = 0;

    // --- Window services (AppServices.h; WindowServices.cpp) -----------------
    CAppServices Services{*this};
    // Writes the general message to every live satellite except those of
    // the origin's kind, and every order-entry satellite when the origin is
    // an order-entry window.
    void SendToClientsExceptKind(CGeneralMsg* msg, int originKind);
    // The main frame, then every frame but the requester, then the
    // requester, to the top of the window order without activation.
    void RestackWindows(CBaseFrame* requester);
    // The same with `last` (may be null) ending in front.
    void BringAllWindowsToTop(CBaseFrame* last);
    // Whether a proved local client holds `id` as its thread id.
    bool IsClientThreadId(int id) const;
    CString JoinSymbolExchange(const CString& base, TCHAR exchange) const;
    // Typed numbers with grouping: "1,234,567"; "$1,234.50" with the user's
    // thousands separator and currency sign.
    static int ParseGroupedInteger(const CString& text);
    double ParseGroupedAmount(const CString& text) const;
    // The proprietary destinations of the data cache by name and
    // instrument; the "*" record of an instrument holds its defaults.
    const CPropDestItemEx* FindPropDest(const CString& dest, TCHAR instrument) const;
    CString GetRealDestination(const CString& dest, TCHAR instrument) const;
    CString GetPropDestForRealDest(const CString& realDest, TCHAR instrument) const;
    // The selected proprietary destination whose real destination is
    // `realDest` for the instrument ("AMEX" gives the carded destination);
    // empty when none is.
    CString FindDestNameByRealDest(const CString& realDest, TCHAR instrument) const
    {
        return GetPropDestForRealDest(realDest, instrument);
    }
    // The code of an instrument word of the string table (ParseInstrumentText:
    // "Equity" 'E', "Futures" 'F', "Options" 'O', "Forex" 'X', "Locate" 'B',
    // "Algorithmic" 'A', "Spread" 'S'); 0 for another text.
    static TCHAR InstrumentTextToCode(const CString& text);
    static TCHAR GetInstrumentCode(const CString& text) { return InstrumentTextToCode(text); }
    // The short instrument text of a list's "Inst Code" column: empty on an
    // account row; 'B' "LOC", 'E' "EQ", 'F' "FUT", 'O' "EQ-OPT", 'X' "FOR";
    // another code empty on a total row, else "???".
    static void GetInstrumentCode(CString& text, TCHAR code, bool accountRow, bool totalRow);
    // The first enabled destination for the instrument routing to the
    // exchange name ("NSDQ" gives "NSDQ"); empty when none does.
    CString FindOptionsDestinationForExchange(const CString& exchange, TCHAR instrument = _T('O')) const
    {
        return GetPropDestForRealDest(exchange, instrument);
    }
    // The default account: the trader's only account, else the record's,
    // else the "*" record's.
    CString GetDestInfoField3(const CString& dest, TCHAR instrument) const;
    CString GetDestInfoField4(const CString& dest, TCHAR instrument) const;
    CString GetDestCurrency(const CString& dest, TCHAR instrument) const;
    // Listing-exchange defaults and record currencies (ListExchLookups.cpp).
    // The record of an exchange text ("*": the defaults) and instrument.
    const CListExchInfo* FindListExchInfo(const CString& exchange, TCHAR instrument) const;
    // The destination a listing-exchange text names for an instrument: "NSDQ"
    // itself for "NSDQ", else the destination of the table's entry of that
    // exchange and instrument (no "*" fall-back); empty when none matches.
    CString GetListingExchangeText(const CString& exchange, TCHAR instrument) const;
    // The quote's exchange text unless empty or "*", else its exchange code
    // (with `second`, its listing exchange); empty without a quote.
    CString GetRecordExchange(const CQuoteItem* quote, bool second) const;
    // The destination and cover destination of the quote's listing
    // exchange, else of the instrument's "*" record.
    CString GetListExchField3(const CQuoteItem* quote, TCHAR instrument) const;
    CString GetListExchField4(const CQuoteItem* quote, TCHAR instrument) const;
    // The order's own currency when it has one, else the destination's.
    CString GetRecordCurrency(const CString& dest, TCHAR instrument, const COrderUpdateFields* order) const;

    // --- Log-manager file (ActivityLog.cpp) ----------------------------------
    // The disk, memory, processor and system lines of the log's header.
    void LogSystemInfo();

    // --- Algo order fields, settings lists and reference lookups -----------
    // (AlgoOrderFields.cpp, ReferenceLookups.cpp, KeywordMaps.cpp,
    // DestinationLists.cpp, TifLists.cpp)
    // Fills a broker algo order from its strategy's saved parameters; false,
    // the order unchanged, when there is no parameter record.
    bool FillAlgoOrderParams(COrderMsg* order);
    // The broker of a participant code on the symbol's exchange suffix.
    CString LookupBrokerName(const CString& symbol, const CString& brokerCode) const;
    // The same under the name the time and sales window calls it by.
    CString GetBrokerName(const CString& symbol, const CString& brokerCode) const
    {
        return LookupBrokerName(symbol, brokerCode);
    }
    // The quote record's second lot size; 0 when unknown.
    int GetSymbolLotSizeAlt(const CString& symbol) const;
    // The instrument code of an instrument word ("Equity" 'E' ... "Spread"
    // 'S'); 0 for any other text.
    static wchar_t InstrumentCodeFromText(const CString& text);
    // --- Quote-record lookups (QuoteLookups.cpp) ---
    // The symbol's cover destination from its quote record; without one,
    // under the SymCode switch, the symbol-code table's text for the part
    // after the symbol's last blank or '.'.
    CString GetQuoteInfoText(const CString& symbol) const;
    // The record's second text; empty without a record.
    CString GetQuoteInfoText2(const CString& symbol) const;
    // The record's lot size; 0 without a record.
    int GetSymbolLotSize(const CString& symbol) const;
    // The record's multiplier for a future or an option, else 1.
    double GetContractMultiplier(const CString& symbol, TCHAR instrument) const;
    // The display quantity preset of the order's destination; -1 when none.
    int GetDestDisplayQty(const COrderMsg& order) const;
    // The increment of the symbol's market ladder at its previous close.
    double GetTickSize(const CString& symbol, double defaultTick) const;
    // A price step for the symbol: its market's tick, else `defaultTick`.
    double CalcPriceForSymbol(const CString& symbol, double defaultTick) const
    {
        return GetTickSize(symbol, defaultTick);
    }
    // Fills m_mapLabelToKeyword and m_mapKeywordToLabel once the language
    // module is chosen.
    void BuildKeywordMaps();
    // The region of a symbol's destinations, -1 when the station does not
    // filter destinations by region.
    int GetSymbolRegion(const CString& symbol) const;
    // Adds the names of the instrument's multi-destination lists ('E', 'O').
    void FillDestinationCombo(CComboBox& combo, TCHAR instrument) const;
    // The times in force of the order-entry settings' list, in the combo's
    // and in the array's order of the standard codes; never "GTD".
    void FillTifCombo(CComboBox& combo) const;
    void GetTifList(CStringArray& array) const;

    // --- Usage statistics and window checks (UsageStats.cpp,
    // OffScreenWindows.cpp) ---------------------------------------------------
    // With `start` the base point and timer 22; else the usage since the
    // base point, logged with `log`; the open statistics dialog starts the
    // next interval.
    void SampleUsage(bool start, bool log);
    // The post-login start-up's and timer 22's name for it.
    void UpdateLoadStatistics(bool start, bool log) { SampleUsage(start, log); }
    // The main frame's samples: the first (every 300th tick, starting timer
    // 22) and the second (timer 22).
    void SampleCpuUsage(bool first, bool log = false) { SampleUsage(first, log); }
    // The windows' subscriptions by kind, logged with `log`.
    void UpdateUsageStats(bool log);
    std::function<CUsageSample()> UsageSampler; // tests give their samples
    CUsageSample UsageBase;
    CUsage LastUsage;
    CSubscriptionCounts LastSubscriptions;
    // Asks to move the frames (and the main frame) that lie outside the
    // desktop back onto it; true when they were moved.
    bool RelocateOffScreenWindows();
    bool OffScreenChecked = false;
    // "%d " of every frame's link group above 0, in list order.
    CString GetLinkGroupsInUse() const;

    // --- Window groups, window behaviour and the chart programs
    // (WindowGroups.cpp, FrameBehaviourHost.cpp) ------------------------------
    static constexpr int ChartProgramKind = 118;
    // What the frames' window behaviour reads of this object; installed with
    // the control services.
    std::unique_ptr<CFrameBehaviourHost> FrameHost;
    // Points the frames at FrameHost (with `install` false: takes it away).
    void InstallFrameBehaviour(bool install);
    // A general message, encoded once, to every live local client of `kind`.
    void SendGeneralToClients(int kind, int code, const CStringA& value);
    // Code 22 "%d,%d" (old colour, new colour) to the chart programs.
    void SendGroupRenumber(int oldColour, int newColour);

    // --- Statistics, tick-size and toolbar-button dialogs (dialogs/StatsDlg.cpp,
    // TickSizeDlg.cpp, ToolbarButtonsDlg.cpp) ---------------------------------
    // The messages the socket threads queued in the last five seconds, as the
    // main frame's timer last counted them; the statistics window shows a
    // fifth of it as the rate per second.
    UINT QueuedInFiveSeconds = 0;

    // --- Server route trace (RouteTrace.cpp) --------------------------------
    // Traces the route to the connect server and every quote server on
    // TraceThread; skipped while a trace runs. The worker posts
    // WM_ROUTE_TRACE_DONE, whose handler sends each server its result.
    void StartRouteTrace();
    // The main frame's names: the probe every 300th tick, the report when
    // the probe's thread posted that it is done.
    void StartRoundTripProbe() { StartRouteTrace(); }
    void SendRoundTripReport() { SendRouteTraceResults(); }
    void SendRouteTraceResults();
    // Stops a running trace between probes and waits for its thread.
    void StopRouteTrace();
    bool IsRouteTraceRunning() const;
    // The connect server's connection when its address is `address`, else
    // the first quote connection of that address.
    // A quote connection is a worker here, so it comes back in `worker`.
    void FindServerSocketByAddress(const CString& address, CDataSocket*& server, CSocketThread*& worker) const;
    std::shared_ptr<CRouteProbe> RouteProbe;       // tests give their own
    std::unique_ptr<CRouteTraceState> RouteTrace;

    // --- Headlines (RssHeadlines.cpp) ----------------------------------------
    // Fetches the symbol's headline feed without waiting; `done` gets the
    // channel (the caller's to delete) or null, later, on this thread.
    void FetchRssHeadlines(const CString& symbol, std::function<void(CRssChannel*)> done);

    // --- Log upload (LogUpload.cpp) ------------------------------------------
    // Asks, then uploads the log on UploadThread; false when nothing was
    // started. The worker posts WM_LOG_UPLOAD_DONE, whose handler shows the
    // outcome.
    bool UploadLogFile();
    void ShowLogUploadResult(bool uploaded);
    // Waits for a running upload (each of its steps has a time-out).
    void StopLogUpload();
    std::thread UploadThread;
    std::atomic<bool> UploadRunning{false};

    // --- Modal dialogs, frame commands, order confirmation, quantities,
    // order-entry keys and the satellites' group cancels (ModalDialogs.cpp,
    // FrameCommands.cpp, OrderConfirmation.cpp, QuantityHelpers.cpp,
    // OrderEntryKeys.cpp, GroupCancelRequests.cpp)
    // Enables or disables every frame that has a window, then the main frame.
    void EnableAllWindows(bool enable);
    // Always exclusive: every window waits, the sheet is the current modal
    // window meanwhile (a logout ends it), and it has no Apply button.
    INT_PTR DoModalSheet(CPropertySheet& sheet);
    std::function<INT_PTR(CPropertySheet*)> ModalSheetHook;   // tests answer sheets
    // WM_NCPAINT to every frame and the main frame.
    void RepaintAllCaptions();
    // The caption-mark word of every frame and of the main frame: 0 (a
    // frame's activation), or bits 0 to 3 (only frames that have a window).
    void ClearCaptionMarks();
    void SetAllCaptionMarks();
    // Asks "Send this order?" with every window disabled; IDYES or IDNO.
    // Without a positive cost, and unless `costGiven`, the cost is the
    // order's estimated amount.
    int ShowOrderConfirmation(COrderMsg* order, CWnd* parent, CString extraText, double estimatedCost, bool costGiven);
    CString OrderConfirmationText(COrderMsg* order, CString extraText, double estimatedCost, bool costGiven);
    // The confirmations' order line: side, quantity, symbol, the note in
    // parentheses when there is one, price text, account, destination and
    // executing broker.
    CString OrderConfirmationLine(const COrderMsg& order, const CString& note);
    // The amount of `qty` of the order into its ApproxPrice; false when no
    // price was found. The pre-trade checks install their estimator.
    bool EstimateOrderAmount(COrderMsg& order, int qty);
    std::function<bool(COrderMsg& order, int qty)> OrderAmountEstimator;
    // `pattern` with "$%s" of the grouped absolute amount, "-$%s" below 0.
    CString FormatSignedDollars(const CString& pattern, double amount) const;
    // The quantity that `percent` of the account's available amount buys
    // at the price; 0 when it cannot be worked out.
    int CalcQtyFromPercent(int percent, double price, const CString& account, const CString& symbol,
                           const CString& currency, TCHAR side, TCHAR instrument);
    // The margin requirement of `qty` of the order under the account's
    // symbol setting (may be null), from the pre-trade checks; none
    // installed: 0.
    std::function<double(const COrderMsg& order, int qty, const CRiskItem* setting)> OrderMarginEstimator;
    // The frames' key filter: `letterCombo`, `letterEdit` and `qtyCombo2`
    // may be null.
    void HandleOrderHotKey(MSG* msg, CWnd* qtyEdit, CPriceEdit* priceEdit, CBaseFrame* frame, CComboBox* letterCombo,
                           CWnd* letterEdit, int positionQty, CComboBox* qtyCombo2);
    // A keypad digit that arrives as its navigation key (NumLock on, Shift
    // held): the quantity field gets that many large units.
    bool HandleKeypadKey(MSG* msg, CWnd* qtyEdit);
    CString GetQtyStepText(int n, bool large) const;
    static CString GetDigitText(int n);
    CString GetNextListEntry(const CString& text) const;
    CString GetPrevListEntry(const CString& text) const;
    // The entry after (or, backwards, before) the first one equal to the
    // text, wrapping round; the first entry of the walk when none is equal.
    static CString StepListEntry(const CStringList& list, const CString& text, bool forwards);
    // The modifier and NumLock states at the time of the key message; tests
    // give their own.
    bool IsKeyHeld(int key) const;
    bool IsNumLockOn() const;
    std::function<bool(int key)> KeyHeldHook;
    std::function<bool()> NumLockHook;
    // A satellite's group cancels: codes 59 to 63 (the code is the side
    // group, the text "symbol_account_instrument") and 73 (all orders).
    void HandleClientCancelBySide(const CGeneralMsg& msg, CDataSocket* socket);
    void HandleClientCancelAll(const CGeneralMsg& msg, CDataSocket* socket);
    // The main frame to the foreground as the owner of a question.
    CWnd* RaiseMainForQuestion();
    // Runs the window command that a hot key's code names (30, 36, 37, 43
    // to 45, 47, 60, 67) on the frame the key was pressed in; other codes
    // do nothing.
    void ExecuteFrameCommand(int code, CBaseFrame* frame);
    // --- Window openers, layouts and the Window menu's tools (WindowOpeners.cpp,
    // Layouts.cpp, SatelliteLaunches.cpp, SettingsBackup.cpp, LogConversion.cpp) ---
    // What a caller hands a new window; the kind's opener stores the values
    // its window takes.
    struct OpenValues {
        CString Symbol, Account, Text;
        int WindowGroup = 0;    // 0 or less: the frame keeps its own
        bool FromLayout = false;
        // Run on the new frame before (Setup) or after (Load) its initial
        // update; the window kinds' own values go in through them.
        std::function<void(CBaseFrame*)> Setup, Load;
        // Asked right after the frame is made; false destroys it at once,
        // without a message.
        std::function<bool(CBaseFrame*)> Keep;
    };
    // Frames of the kind in the frame list plus satellites of the kind.
    int CountWindowsOfKind(int kind) const;
    // The first frame of the kind in the frame list; satellites are not searched.
    CBaseFrame* FindWindowOfKind(int kind) const;
    // Rights, limits, then the template's document and frame; the frame is
    // listed, announced, given its menu entry and subscribed only once its
    // document initialised. Null when nothing opened.
    CBaseFrame* OpenWindow(int kind, const OpenValues& values);
    void OpenLevelOne(bool fromLayout, CString symbol, CString account, COrderMsg* order = nullptr,
                      CBaseFrame* centreOver = nullptr);
    // What an opener hands a new Level I window. The windows that opened it
    // and the one to centre on go by their tokens (0: none), never by
    // address; the order is a copy the window takes over.
    using LevelOneOpening = CLevelOneOpening;
    void OpenLevelOne(bool fromLayout, const LevelOneOpening& opening);
    // Read by a Level I frame while the framework creates it; emptied right
    // after.
    LevelOneOpening PendingLevelOne;
    // The point where the Level I windows a window opens go, by the
    // opener's token; a closing Level I window writes its corner back.
    std::map<int, POINT> LevelOneOpenerPoints;
    void OpenLevelTwo(bool fromLayout, CString symbol, CString account);
    void OpenTimeAndSales(int windowGroup, CString symbol);
    void OpenChart(int windowGroup, CString symbol);
    // A side text and a quantity (a position's cover) go to the new window
    // as the opener's text and PendingOptionsQty.
    void OpenOptionsOrderEntry(bool fromLayout, CString symbol, CString account, CString side = CString(),
                               int qty = 0);
    // The quantity handed to the options order entry being opened (0: none).
    int PendingOptionsQty = 0;
    // What an opener hands a new options order entry window besides its
    // symbol and account: the side text, a price with the side it was
    // taken from and its exchange code letter, further order text (which
    // marks the window pre-filled) and the quantity.
    using OptionsOeOpening = COptionsOeOpening;
    void OpenOptionsOrderEntry(bool fromLayout, const OptionsOeOpening& opening);
    // The presets of the options order entry being opened; the frame copies
    // them when it takes its opener's values.
    OptionsOeOpening PendingOptionsOe;
    void OpenMiniOrderEntry(CString symbol, CString account);
    void OpenDome(CString symbol, CString text, CString account, int qty = 0);
    // The quantity handed to the ladder being opened (0: none).
    int PendingDomeQty = 0;
    void OpenWatchlist(bool marketWatch);
    void OpenTradingMonitor(CString account, CString symbol, short instrument);
    // The trade monitor (kind 156) of the position windows' Details: the
    // opener above, under the window-kind limit.
    void OpenFrameOfKind(CString account, CString symbol, short instrument);
    // The lists become the new window's initial filter conditions on the
    // Acct and Underlying columns (PendingPositionAccounts and
    // PendingPositionUnderlyings hold them while the window is made).
    void OpenPositionSummary(const CStringList* accounts, const CStringList* underlyings = nullptr);
    const CStringList* PendingPositionAccounts = nullptr;
    const CStringList* PendingPositionUnderlyings = nullptr;
    void OpenNews(CString text);
    void OpenExchangeAlerts(CString text);
    void OpenOptionsRisk(CString text);
    void OpenTradeMaintenance(int number, CString text, short code);
    void OpenOrderMaintenance(int number, CString text, short code);
    void OpenOrderHistory(int number, int second, short code);
    CBaseFrame* OpenListOrderEntry(CString name, const CStringList* symbols, const POINT* position);
    void OpenAlgoOrderEntry(COrderMsg* order);
    // An algo order window (kind 163) on an existing order, to change it:
    // the new frame gets the order's account, symbol and record number (as
    // text) through its opener values before its initial update. False when
    // the station may not change orders or nothing opened.
    bool OpenAlgoChangeWindow(const COrderUpdateItem& order);
    // The trade monitor's change of an algo order: the change window above
    // (kind 163 opens only for a station that may view all accounts).
    void OpenAlgoOrderWindow(const COrderUpdateItem& order);
    void OpenMessenger(bool fromLayout);
    void OpenClock(bool fromLayout);
    void OpenNotificationLog(bool fromLayout);
    // The openers without start-up values (OpenTraderList and
    // OpenAccountList are free functions, WindowOpeners.h). The symbol that
    // some callers pass is not used.
    void OpenImbalanceMonitor();
    void OpenScanner();
    void OpenRssFeeds();
    void OpenBookOfBrokers();
    void OpenLocateMonitor(CString symbol = CString());
    void OpenGlobalPositionSummary();
    void OpenOptionsChain(CString symbol = CString());
    void OpenRisersAndFallers(CString symbol = CString());
    void OpenOptionsMostActive(CString symbol = CString());
    void OpenCardedTradeEntry();
    void OpenFundamentalData();
    void OpenTopTen();
    void OpenGroupRisk();
    void OpenActivityMonitor();
    void OpenTradeSummary();
    void OpenVopGroupOrder();
    // The core's hidden frame of kind 154: never listed, counted or announced.
    CBaseFrame* OpenBlankFrame();
    // The document template of each kind (not owned: the application's).
    std::map<int, CDocTemplate*> WindowTemplates;
    // Read by a frame while the framework creates it: its kind, the
    // market-watch and notification-log variants, the list order entry
    // position and the trading monitor's section.
    int PendingFrameKind = 0;
    bool PendingMarketWatch = false;
    bool PendingNotificationLog = false;
    POINT PendingListPosition{-1, -1};
    CString PendingMonitorSection;
    // Layouts and the open-window list (Layouts.cpp). LayoutFile is the
    // current layout.
    void ApplyStartingLayout();
    CString GetStartingLayout() const;
    // The settings migration over the last-state file, then (copyBack) its
    // copy back over the current layout file.
    void MigrateLastState(bool copyBack);
    void LoadLayout(const CString& path);
    void SaveLayout(const CString& path, bool showMessage);
    void SaveOpenWindows(bool showMessage);
    // True when a satellite was told to close.
    bool CloseAllWindows();
    void SaveWindowsAndExit();
    void RestoreOpenWindows();
    void OpenNextListedWindow();
    void OpenWindowOfKind(int kind);
    void AddToOpenWindowsList(int kind);
    void ResetWindowNumbers();
    // A satellite's code 28 (its windows are saved), its disconnect, the
    // identify of a started satellite, and the save's 10-second end.
    void OnLayoutSaveAnswer(CDataSocket* satellite);
    void OnLayoutClientGone(CDataSocket* satellite);
    void OnSatelliteIdentified(CDataSocket* satellite);
    void OnLayoutSaveTimeout();
    // After login: the DDE server when the station and StartDDE ask for it,
    // then the open-window list, once a run; then the data-ready flag.
    void RunWindowStartUp();
    // The main window's title with the layout's file name.
    void ShowLayoutTitle();
    static constexpr UINT_PTR LayoutSaveTimer = 31;
    static constexpr UINT LayoutSaveTimeoutMs = 10000;
    // A chart program started by the restore that has not identified
    // within this time no longer holds back the windows listed after it.
    static constexpr UINT_PTR ChartWaitTimer = 32;
    static constexpr UINT ChartWaitTimeoutMs = 10000;
    void OnChartWaitTimeout();
    CString OpenWindowList;
    bool RestoreFinished = false;
    bool LayoutBusy = false;
    bool DataReady = false;
    bool SaveOnExit = true;
    bool WaitingForSatellite = false;
    std::vector<CDataSocket*> LayoutSilent;   // asked for code 28, not answered yet
    // Satellite launches (SatelliteLaunches.cpp): the chart program and the
    // DDE server, by absolute path from the program's folder with an
    // argument vector; a symbol or label with control characters or quotes
    // starts nothing.
    // True when a program was started. A window number above 0 (a chart
    // program reopened from the open-window list) goes as its "AppID:", so
    // that it takes the section "Chart-%d" it saved into; otherwise the
    // core's application id goes.
    bool LaunchChart(CString symbol, int windowNumber = 0);
    // The chart program's arguments (after the program) and the line the
    // activity log shows for them.
    std::vector<CString> ChartArguments(const CString& symbol, int windowNumber = 0) const;
    static CString LaunchLogLine(LPCTSTR program, const std::vector<CString>& arguments);
    bool ToggleDdeServer();
    bool IsDdeServerRunning() const;
    std::function<DWORD(const CString& path, const std::vector<CString>& arguments)> StartSatelliteHook;
    CString ProgramFolder;    // empty: the running program's folder
    CString ApplicationCode;  // the core's code text, passed on as it is
    bool DemoFlag = false;    // the login reply's demo flag
    // Backup and restore of the settings files (SettingsBackup.cpp).
    bool CreateBackup(const CString& folder);
    bool RestoreBackup(const CString& folder);
    // Log conversion (LogConversion.cpp): guarded by the salted PBKDF2 hash
    // of key LogConversionPassword, section General of ".\$QelGlobal.ini".
    bool CheckLogConversionPassword(const CString& password) const;
    // The output name, or empty when the file is refused.
    void ConvertLogFile(const CString& path);
    // The exercise report (ExerciseReport.cpp).
    CString ExerciseCompany, ExerciseFirm;
    bool WriteExerciseReport(const CString& path);
    // The last Features bits the openers test.
    static constexpr unsigned MaintenanceRight = 0x8;     // Features bit 3
    static constexpr unsigned TraderListRight = 0x400;    // Features2 bit 10
    static constexpr unsigned AccountListRight = 0x200;   // Features2 bit 9
    static constexpr unsigned LocateMonitorRight = 0x80000;   // Features2 bit 19
    static constexpr unsigned CardedTradeRight = 0x2000000;   // Features5 bit 25
    // --- Smart Swipe, returned orders, locates and held orders (SwipeLinks.cpp,
    // ReturnedOrders.cpp, HeldOrders.cpp) ---
    // The cache's swipe hooks (the child send is the pre-trade subsystem's).
    void ConnectSwipeHooks();
    // Drops every swipe parent order, after the trader's Yes when `confirm`
    // and MultiCxlConfirm; a satellite's request (socket) always gets code 15.
    void CancelAllSwipeOrders(CDataSocket* socket, CWnd* window, bool confirm);
    // The pre-trade check and send of an order for a client or window
    // (InstallOrderSend fills it); false when it did not go.
    std::function<bool(COrderMsg& order, CDataSocket* socket, CWnd* window)> ResubmitOrder;
    // The pre-trade check of an order for the local client or window that
    // placed it, sent when it passes in send mode; `fromSocket`: it just
    // came in on the client's connection (InstallOrderSend fills it).
    std::function<bool(COrderMsg& order, CDataSocket* socket, CWnd* window, bool sendMode, bool fromSocket)>
        CheckOrderFor;
    // Works out an order's own margin for the pre-trade check, as an order
    // window does before it checks (InstallOrderSend fills it): an order
    // that comes without a window's calculation must not be checked against
    // what another window's order left.
    std::function<void(COrderMsg& order)> MarginOrderByItself;
    // Who placed an order, by the id in its routing (OrderPlacers.cpp): a
    // proved local client by its thread id, a frame or the main frame by its
    // token; null when gone. Kept orders hold the id, never a pointer.
    CDataSocket* FindClientSocketById(int id) const;
    CWnd* FindOrderWindowById(int id) const;
    // A frame's or the main frame's token; 0 for any other window.
    int OrderWindowId(const CWnd* window) const;
    // Every field of an order into another; both keep their own frames.
    void CopyOrderFields(COrderMsg& to, const COrderMsg& from);
    // Tells the local clients of pending orders (type 156) of a pending
    // record: an order update with `action` (PendingOrders.cpp).
    void BroadcastPendingOrderUpdate(const COrderUpdateItem& record, char action);
    // A locate update of the trader's that needs the trader: CLocateOfferDlg.
    std::function<void(const COrderUpdateMsg& update)> OpenLocateOfferDialog;
    // The default of the one above, the cache's locate confirmation (the
    // locate form of CNysePlusCfrmDlg fills LocateBroker, LocateQty and
    // LocateTime) and its "Locate Not Found" box.
    void ConnectLocateHooks();
    // The order as the NYSE+ and locate dialogs show it: side, quantity,
    // symbol, price ("MKT" without one), the account when asked, the route.
    CString NysePlusOrderLine(const COrderMsg& order, bool withAccount) const;
    // A percentage of the absolute quantity, rounded up to lots of 100 by
    // the order-entry keys' round-lot option, never more than the whole; and
    // the cache's position order hooks (PositionOrderLinks.cpp).
    int PercentOfQuantity(int qty, int percent) const;
    // The quantity of a close-out by a percentage, rounded up to lots with
    // the setting RoundUp (section OES-Misc).
    int CalcPercentQty(int qty, int percent) const;
    void ConnectPositionOrderHooks();
    // The risk items' settings, session, alerts and account actions.
    void ConnectRiskHooks();
    // The default prices of an order: the keyword price plus its increment
    // (before the open the "Pre" keys) and the stop type's order type,
    // priced by SetOrderPriceFromText below.
    void PriceOrderByDefaults(COrderMsg& order, const CQuoteInfo* quote);
    // The order type text of a settings stop type: 1 "STP", 2 "S-STP",
    // 3 "STP LMT", 4 "S-STP LMT", 5 "T-STP"; empty for any other.
    static CString StopTypeText(int stopType);
    // How an order window shows an order's price: the price field's text
    // (the price word of a market, on-close or pegged order, else its stop
    // or limit price), the order type's text of a stop ("STP", "S-STP",
    // "STP LMT", "S-STP LMT") and the second price (a stop limit's limit).
    // Fields it has no text for are left as they are.
    static void GetOrderPriceTexts(const COrderMsg& order, CString& price, CString& type, CString& second);
    // --- Order prices from a window's texts (trading/orders/OrderPriceText.cpp
    // installs it; empty without the trading layer: nothing is priced) ---
    std::function<void(COrderMsg& order, const CString& priceText, const CString& typeText, double secondPrice,
                       const CQuoteItem* quote)>
        SetOrderPriceFromText;
    // --- Loss-limit actions, liquidation, account state log and session
    // helpers (AccountActions.cpp, AutoLiquidation.cpp, AccountStateLog.cpp)
    static CString LimitName(int kind);
    // The action letter of a limit kind and sub-kind; 0 for none.
    static char LimitAction(const CAcctItem& acct, int kind, int subKind);
    static int LimitActionToStatus(char letter);
    void CheckAccountLossLimits(CItemInfo* riskItem, CAcctItem& acct, int kind, int subKind);
    // A loss control breached by an order: the alert (the text, then whether
    // the order goes on, the order and `extraText` below) and the action of
    // the kind's letter: 'C' and 'D' stop the order and ask for their status
    // unless the account is disabled or has it already (then a Min Balance or
    // Loss From Max Profit breach clears the Max Loss re-enable mark), 'L'
    // stops it and liquidates, any other letter lets it go on. True when the
    // order may go on.
    // `symbol` is the one the check ran for (a futures order's root).
    bool ApplyOrderLossAction(const CString& symbol, COrderMsg& order, CAcctItem& acct, int kind, int tier,
                              const CString& text, const CString& caption, CDataSocket* socket, CWnd* window,
                              const CString& extraText = CString());
    // The same, captioned with the kind's name; `message` is a text, or a
    // string id when below 0x10000.
    bool ApplyOrderLimitBreach(COrderMsg& order, CAcctItem& acct, CDataSocket* socket, CWnd* window,
                               LPCTSTR message, const CString& extraText, int kind, int subKind);
    // False when the request was not sent (no connection, or dropped).
    bool ChangeAccountStatus(CAcctItem& acct, int newStatus, bool markDelete, CString text, CString tracking,
                             bool setPnlFlag);
    bool ClearPnlEnableFlag(CItemInfo* riskItem, CAcctItem& acct, CString limitName);
    // The limit dialog of the buying power, margin and exposure checks: the
    // order, the amount used and the limit, and what chooses its wording.
    // Empty: the texts in the application message box.
    struct ExposureLimitWording {
        bool SymbolScope = false;    // "symbol's", else "account's"
        bool Margin = false;         // "Margin"
        bool Floating = false;       // "Floating BP", else "Buying Power"
        bool IncludingOrder = false; // the order would exceed it, else it is exceeded
    };
    std::function<void(CWnd* owner, const COrderMsg& order, double used, double limit,
                       const ExposureLimitWording& wording)>
        ShowExposureLimitDialog;
    // The level 2 cache window (brought forward when open; no menu item).
    void OpenLevelTwoCache();
    // The trade point form: adding one after the other, or changing the
    // point `point` (its id and the values the form starts with).
    struct TradePointFields {
        int Id = 0;
        CString Sym;
        double Price = 0;
        CString Type, Sector, Subsector, Comment;
    };
    void OpenTradePointEditor(bool adding, const TradePointFields& point);
    // The limit-breach alert, before it is shown; tests read it.
    std::function<void(const CString& text, const CString& second, int code)> LimitAlertHook;
    // Step one cancels the account's open orders, step two, 1900 ms after
    // they are gone, closes its positions.
    static constexpr DWORD LiquidationDelayMs = 1900;
    void AutoLiquidateOne(CString acct, CString limitName, CItemInfo* riskItem);
    bool HasCoverDestForAllPositions(CItemInfo* riskItem);
    void CheckPendingLiquidations();
    // The 1-second tick's name for it: the second steps whose delay passed.
    void SendDueAutoLiquidations() { CheckPendingLiquidations(); }
    void AutoLiquidateTwo(CString acct);
    // The position's cover destination (symbol's quote record, else its
    // listing exchange's record), trailing blanks removed.
    CString GetPositionCoverDest(const CPositionItemEx& position) const;
    // Step two sent: no new liquidation of the account until the server has
    // shown it triggered and then enabled again.
    std::map<CString, int> LiquidationDone;   // account -> 1 sent, 2 seen triggered
    void NoteLiquidationAccountUpdate(const CAcctItem& acct);
    // The pre-trade check's liquidation-failure flag and text.
    bool LiquidationFailed = false;
    CString LiquidationFailText;
    // The order's activity log line (with details: its text, position and
    // the account's buying power or margin); the account state snapshot
    // goes into the order's Tracking.
    void LogOrderWithAccountState(COrderMsg& order, bool withDetails);
    // The account state line; the five last-check values are cleared.
    CString FormatAccountStateLog(CString prefix, CItemInfo* item, COrderMsg* order);
    void LogAccountPnl(CItemInfo* item);
    bool IsMorningSession() const;
    int IsAccountSessionEnabled(const CAcctItem& account) const;
    // A new temporary order id, "%s-%s-%d": the trader id of Pid:, the date
    // and time of GetNowDateTime less its first three digits, and the main
    // window's counter, which runs from 0 to 999999 and round again.
    CString NewTempOrderId();
    // The single-leg order of one leg of a spread order (orders/TempOrderIds.cpp):
    // the leg's instrument, symbol, option fields, side, prices and temporary
    // id, its ratio times the spread's quantity (what a replace leaves), and
    // the spread's underlying, account, destination and time in force.
    void BuildLegOrder(COrderMsg* out, const COrderLegItem* leg, const COrderMsg* spread) const;
    // Among an option chain's contracts (each with its expiration text) of
    // the expiration text given, the strike nearest the underlying's last
    // price (the first on ties) with two decimals (core/app/marketdata/
    // ChainStrikes.cpp); empty when the underlying has no quote record or
    // the strike found is not above 0.
    CString FindAtTheMoneyStrike(const std::vector<std::pair<const CQuoteItem*, CString>>& chain,
                                 const CString& underlying, const CString& expiration) const;
    // True when the order with the record id (0 or less: any) was not acted
    // on in the current second; the second is stamped either way. Seconds
    // older than the current one are dropped.
    bool CheckOneActionPerSecond(int recordId);
    // The same test without stamping (a check that sends nothing).
    bool MayActThisSecond(int recordId) const;
    std::map<CString, __time64_t> ActionSeconds; // "%d" of the record id -> whole second
    // General codes 90002/90015/90020 (GeneralCodes.cpp): main frame timer
    // 16 refreshes every window once, 0 to 3 s after a server asked.
    static constexpr UINT_PTR RefreshDataTimer = 16;
    void ArmRefreshDataTimer(UINT ms);
    void OnRefreshDataTimer();
    UINT RefreshDelayMs = 0;         // the last delay drawn
    // Set by the server's delay notice (general code 90015): the titles say
    // so and the chart program starts with /Delay.
    bool MarketDataDelayed = false;
    // While set (from construction), a click on a list row's custom-alert
    // icon leaves the alert set.
    bool CustomAlertHold = true;
    // Reference lists and mail (ReferenceListHandlers.cpp, MailHandlers.cpp):
    // the two-digit expiry year of each futures symbol of a list reply.
    void NoteFuturesExpiryYears(const CFuturesSymListRplyMsg& reply);
    // Main frame timer 3 drives the new-mail indicator; the first ordinary
    // mail after it was shown restarts it.
    static constexpr UINT_PTR MailTimer = 3;
    void RestartMailTimer();
    bool NewMailShown = false;
    // Toggled by timer 3 while a mail arrival is signalled; the frames'
    // indicator panes show its phase.
    bool MailBlink = false;
    void OnMailTimer();
    int MailTimerRestarts = 0;
    // Start-up values (DravonApp.cpp): the language, the resource module in
    // use, the brand flags of the product title, and the echo flag that the
    // connect server's login reply sets (Flags 0x02, LoginValues.cpp).
    int LanguageIndex = 0;
    HINSTANCE ResourceModule = nullptr;
    bool Brindlecourt = false, Norcastle = false, Halvenor = false, Tamberlyn = false, Wyncrest = false;
    // The third brand flag, as the position windows' column titles test it.
    bool IsHalvenorBrand() const { return Halvenor; }
    bool EchoFlag = false;
    // Set while the cache neither asks for nor keeps the order and
    // execution lists: the windows keep an order's ids from its order-id
    // messages themselves.
    bool NoOrderListMode = false;
    // Sets the five brand flags from ProductTitle (case-sensitive).
    void SetBrandFlags();
    // --- Local clients' windows, symbol lookups and master group events
    // (ClientWindowOpeners.cpp, MarketIndexLists.cpp, MasterGroupEvents.cpp) ---
    // The exchange alerts window for a symbol, or the open one to the front.
    void OpenIndexWindow(CString symbol);
    // The open symbol lookup dialog (not owned), null while it is closed.
    CSymLookupDlg* SymLookupDlg = nullptr;
    // A master group set, rebuilt (65) or going (68) reaches every frame's
    // risk item event with its name and record; the end of a load, their
    // groups-loaded operation. The group risk logs are filled by the
    // log-item copy.
    void ConnectMasterGroupEvents();
    // The groups of the instance's file: with Multi, the one named after the
    // title label (the shared file for a label that is no plain name).
    void LoadMasterGroups();
    // --- Shared drawing objects and the main window's lamps
    // (SharedGdiObjects.cpp, MainFrameLamps.cpp) ---
    // Creates the hidden blank frame (when the window templates are
    // registered), the brushes, pens, icons, bitmaps, list font and memory
    // device contexts, in that order; a resource that cannot be loaded
    // leaves its member empty. The destructor frees them.
    void CreateSharedGdiObjects();
    // The status lamps' icons among Icons: "off", "on" and "warning".
    static constexpr int LampOffIcon = 6;
    static constexpr int LampOnIcon = 7;
    static constexpr int LampWarningIcon = 8;
    // The mail indicator's icons among Icons: 612 and 613.
    static constexpr int MailNormalIcon = 14;
    static constexpr int MailAlternateIcon = 15;
    // True when no quote-server entry is down, so also for an empty list.
    bool AllQuoteServersUp() const;
    // A pane of the main window's status bar (0 the message line, 1 the
    // delay notice), painted at once so that it shows while the caller keeps
    // this thread busy.
    void SetMainStatusText(int pane, const CString& text);

    // What the window families see of this object (FamilyContext.h); built
    // last, after every member it refers to.
    CFamilyContext Family{*this};
};

// The two-digit expiry year of a futures symbol in the current year's
// decade (a one-digit year before the current year is the next decade's);
// empty for a root of two characters or fewer.
CString FuturesExpiryYear(const CString& symbol, int currentYear);

// "HH:MM:SS" of a 14-character date-time or a 6-character time text; any
// other text unchanged.
CString FormatHhmmss(const CString& text);
