/*
 * Routes the main window's Windows messages to the global object, which holds the session state
 * and does most of the work. Socket events, worker results and timer ticks arrive as posted
 * messages, go through the message map and end in short handlers that unpack wParam and lParam and
 * call on. Received messages take two paths, told apart by lParam: a pointer carried in the post
 * itself, or a bare wake-up that drains the shared inbound queue. Construction publishes this
 * frame in the global object, CreateMainWindow adds the window handle, and both destruction paths
 * withdraw them.
 */
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/app/station/LogUpload.h"
#include "FrontEnd/Manager/core/app/station/RouteTrace.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/ListenSocket.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Manager/core/app/login/LoginProgressDlg.h"
#include "FrontEnd/Manager/core/app/settings/GlobalSettingsHost.h"
#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "Platform/Core/Profile.h"
#include "Platform/Core/SecureWipe.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinApp.h"

namespace {
// Windows gives the same number for this string to every program of the session, so another
// process can register the name and post the message. It is known only at run time, so the map
// needs the registered-message entry, which refers to this variable, and not a constant.
UINT g_shutdownMessage = RegisterWindowMessage(_T("QelAppShutdown"));
} // namespace

UINT CMainFrame::ShutdownMessage()
{
    return g_shutdownMessage;
}

BEGIN_MESSAGE_MAP(CMainFrame, CBaseFrame)
    ON_WM_CREATE()
    ON_WM_SYSCOMMAND()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_ACTIVATE()
    ON_WM_GETMINMAXINFO()
    ON_REGISTERED_MESSAGE(g_shutdownMessage, &CMainFrame::OnAppShutdown)
    ON_UPDATE_COMMAND_UI(32772, &CMainFrame::OnUpdateLinkLamp)
    ON_UPDATE_COMMAND_UI(59154, &CMainFrame::OnUpdateQuoteLamp)
    ON_MESSAGE(WM_SOCKET_CONNECT, &CMainFrame::OnServerConnect)
    ON_MESSAGE(WM_SOCKET_MSG, &CMainFrame::OnMsgReady)
    ON_MESSAGE(WM_SOCKET_CLOSE, &CMainFrame::OnSocketClosed)
    ON_MESSAGE(WM_SOCKET_ERROR, &CMainFrame::OnSocketClosed)
    ON_MESSAGE(WM_SOCKET_ACCEPT, &CMainFrame::OnAccept)
    ON_MESSAGE(WM_SOCKET_ACCEPT_ERROR, &CMainFrame::OnAcceptError)
    ON_MESSAGE(WM_ROUTE_TRACE_DONE, &CMainFrame::OnRouteTraceDone)
    ON_MESSAGE(WM_LOG_UPLOAD_DONE, &CMainFrame::OnLogUploadDone)
    ON_MESSAGE(WM_MARKET_ALERT, &CMainFrame::OnMarketAlert)
    ON_COMMAND(ID_UPLOAD_LOG_FILE, &CMainFrame::OnUploadLogFile)
    ON_WM_TIMER()
    ON_COMMAND(ID_APP_EXIT, &CMainFrame::OnAppExit)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_MOVE()
END_MESSAGE_MAP()

CMainFrame::CMainFrame(CGlobal& global, bool loadSettings) : CBaseFrame(Kind), m_global(global)
{
    // No link group: the caption shows no link box.
    LinkBoxShown = false;
    IndicatorPane = 7;
    m_global.MainFrame = this;
    m_global.CreateSharedGdiObjects();
    // Without settings the frame is still published and the shared drawing objects exist, but no
    // layout, general options, cache settings or skin are loaded.
    if (!loadSettings)
        return;
    m_global.Settings.LoadTitleLabel();
    // The current name goes in and is replaced by the result, before the layout and the general
    // options are loaded.
    m_global.LastStateIni = m_global.Settings.GetLastIniName(m_global.LastStateIni);
    m_global.ApplyStartingLayout();
    m_global.Settings.LoadGeneral(false);
    TakeCacheSettings(m_global);
    LoadSkin();
}

CMainFrame::~CMainFrame()
{
    // Runs while the global pointers can still name this frame; they are cleared only afterwards.
    ShutDown();
    // A frame constructed later has taken the pointer over, and then it must stay. It is also
    // already null when PostNcDestroy ran first.
    if (m_global.MainFrame == this) {
        m_global.MainFrame = nullptr;
        m_global.MainWnd = nullptr;
    }
}

BOOL CMainFrame::CreateMainWindow(LPCTSTR title)
{
    // Set again because PostNcDestroy clears it, and before Create because WM_CREATE is handled
    // inside that call. MainWnd follows only once creation has succeeded.
    m_global.MainFrame = this;
    if (!Create(nullptr, title, WS_OVERLAPPEDWINDOW, rectDefault))
        return FALSE;
    m_global.MainWnd = GetSafeHwnd();
    return TRUE;
}

LRESULT CMainFrame::OnServerConnect(WPARAM wParam, LPARAM lParam)
{
    m_global.OnServerConnect(wParam, static_cast<int>(lParam));
    return 0;
}

LRESULT CMainFrame::OnMsgReady(WPARAM wParam, LPARAM lParam)
{
    if (lParam != 0) {
        // From a socket of this thread: the message is ours to delete, also
        // when the socket has gone meanwhile.
        auto* socket = reinterpret_cast<CDataSocket*>(wParam);
        auto* msg = reinterpret_cast<CBaseMsg*>(lParam);
        // The socket may have been deleted while the post waited, so its pointer is checked before
        // use. Without a live socket or a handler the message is dropped unhandled. A handler must
        // not keep the pointer, as the message is deleted right after.
        if (CDataSocket::IsLive(socket) && m_global.MsgHandler)
            m_global.MsgHandler->HandleMsg(msg, socket);
        delete msg;
        return 0;
    }
    NoteQueuedPost();
    const int taken = CSocketThread::DrainInboundQueue(m_global.InboundQueue, DrainBatch,
        [this](CBaseMsg* msg, CSocketThread* worker) {
            if (m_global.MsgHandler)
                m_global.MsgHandler->HandleQuoteMsg(msg, worker);
        });
    // A full batch of 1001 may have left entries behind, so the window wakes itself again instead
    // of looping on, which lets other messages in between. With 2500 queued entries, two full
    // batches repost and the third takes 498 and stops.
    if (taken == DrainBatch)
        PostMessage(WM_SOCKET_MSG, 0, 0);
    return 0;
}

// Serves both the close and the error message; lParam is ignored, so the two are not told apart
// here.
LRESULT CMainFrame::OnSocketClosed(WPARAM wParam, LPARAM)
{
    m_global.OnSocketClosed(wParam);
    return 0;
}

LRESULT CMainFrame::OnAccept(WPARAM wParam, LPARAM)
{
    auto* listener = reinterpret_cast<CListenSocket*>(wParam);
    // The pointer is only compared, not dereferenced, until it matches a current listener; a late
    // post from one since replaced is ignored.
    if (listener != nullptr && listener == m_global.ClientListener)
        m_global.OnClientAccept(listener);
    else if (listener != nullptr && listener == m_global.BridgeListener)
        m_global.OnBridgeAccept(listener);
    return 0;
}

LRESULT CMainFrame::OnAcceptError(WPARAM wParam, LPARAM)
{
    auto* listener = reinterpret_cast<CListenSocket*>(wParam);
    // A failed accept leads to opening the same listener again, and an unknown one is ignored.
    if (listener != nullptr && listener == m_global.ClientListener)
        m_global.OpenClientListener();
    else if (listener != nullptr && listener == m_global.BridgeListener)
        m_global.OpenBridgeListener();
    return 0;
}

LRESULT CMainFrame::OnRouteTraceDone(WPARAM, LPARAM)
{
    m_global.SendRoundTripReport();
    return 0;
}

LRESULT CMainFrame::OnLogUploadDone(WPARAM wParam, LPARAM)
{
    m_global.ShowLogUploadResult(wParam != 0);
    return 0;
}

LRESULT CMainFrame::OnMarketAlert(WPARAM wParam, LPARAM)
{
    m_global.PlayMarketAlert(static_cast<int>(wParam));
    return 0;
}

void CMainFrame::OnUploadLogFile()
{
    m_global.UploadLogFile();
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case LoginTimer:
        m_global.OnLoginTimer();
        break;
    case QuoteServerTimer:
        m_global.OnQuoteServerTimer();
        break;
    case PingTimer:
        m_global.OnPingTimer();
        break;
    case HubTimer:
        m_global.OnHubTimer();
        break;
    case CGlobal::MailTimer:
        m_global.OnMailTimer();
        break;
    case PositionRequestTimer:
        m_global.Services.RequestPositionsNow();
        break;
    case UsageTimerId:
        // A Windows timer repeats until it is killed, so this makes it run once per arming.
        KillTimer(UsageTimerId);
        m_global.SampleCpuUsage(false);
        break;
    case CGlobal::ListTimer:
        m_global.OnListTimer();
        break;
    case SecondTimer:
        OnSecondTick();
        break;
    case AccountUpdateTimer:
    case AccountSortTimer:
        OnAccountTimer(nIDEvent);
        break;
    case RefreshTimer:
        OnRefreshTimer();
        break;
    case UsageLogTimer:
        // Killed first as well, so the statistics are logged once.
        KillTimer(UsageLogTimer);
        m_global.UpdateUsageStats(true);
        break;
    case CGlobal::LayoutSaveTimer:
        m_global.OnLayoutSaveTimeout();
        break;
    case CGlobal::ChartWaitTimer:
        m_global.OnChartWaitTimeout();
        break;
    case CGlobal::RefreshDataTimer:
        m_global.OnRefreshDataTimer();
        break;
    default:
        // Timer ids not listed above belong to the base frame.
        CBaseFrame::OnTimer(nIDEvent);
        break;
    }
}

void CMainFrame::OnAppExit()
{
    // The exit command takes the same path as closing the window, with its question and saving.
    OnClose();
}

void CMainFrame::OnDestroy()
{
    CBaseFrame::OnDestroy();
    // Has to happen while the window handle still exists, since the queued posts are found by it.
    DropReceivedMessages();
    // Only the application's main window ends the message loop; a frame created beside another one
    // does not. The quit is posted after the queue is emptied because PeekMessage returns WM_QUIT
    // whatever its filter, and the loop there would swallow it.
    if (AfxGetApp() != nullptr && AfxGetApp()->m_pMainWnd == this)
        PostQuitMessage(0);
}

void CMainFrame::DropReceivedMessages()
{
    // A received message waits in the queue as the pointer it was posted
    // with; the queue forgets what goes with a window, so those that were
    // never handled are deleted here.
    MSG msg;
    // Wake-ups for the inbound queue carry a zero lParam, and deleting null does nothing, so both
    // kinds of post can be removed alike.
    while (::PeekMessage(&msg, m_hWnd, WM_SOCKET_MSG, WM_SOCKET_MSG, PM_REMOVE | PM_NOYIELD))
        delete reinterpret_cast<CBaseMsg*>(msg.lParam);
}

void CMainFrame::PostNcDestroy()
{
    // The base version is not called: MFC's frame window deletes itself at this point, and the
    // owner would then delete it a second time.
    if (m_global.MainFrame == this) {
        m_global.MainFrame = nullptr;
        m_global.MainWnd = nullptr;
    }
    // Owned by whoever made it (the application or a test), not by the
    // window.
}
