#include "FrontEnd/Manager/core/app/MainFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/MsgHandler.h"
#include "FrontEnd/Manager/core/app/LogUpload.h"
#include "FrontEnd/Manager/core/app/RouteTrace.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/ListenSocket.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Manager/core/app/dialogs/LoginProgressDlg.h"
#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "Platform/Core/Profile.h"
#include "Platform/Core/SecureWipe.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinApp.h"

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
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

CMainFrame::CMainFrame(CGlobal& global) : m_global(global) {}

CMainFrame::~CMainFrame()
{
    if (m_global.MainFrame == this) {
        m_global.MainFrame = nullptr;
        m_global.MainWnd = nullptr;
    }
}

BOOL CMainFrame::CreateMainWindow(LPCTSTR title)
{
    if (!Create(nullptr, title, WS_OVERLAPPEDWINDOW, rectDefault))
        return FALSE;
    m_global.MainFrame = this;
    m_global.MainWnd = GetSafeHwnd();
    LoadMenusAndToolBars();
    const bool alternate = m_global.CmdLine.AltBanner;
    if (BannerBar.CreateBar(this, alternate) && !alternate
        && GetPrivateProfileInt(_T("Dravon"), _T("ShowLogo"), 1, m_global.LastStateIni) == 0)
        BannerBar.ShowWindow(SW_HIDE);
    return TRUE;
}

bool CMainFrame::StartUp(LPCTSTR logFolder)
{
    if (!m_global.OpenClientListener())
        return false;
    m_global.LoadCountryCode();
    m_global.OpenLogFile(logFolder);
    m_global.StartLogin();
    SetTimer(PingTimer, PingTimerMs, nullptr);
    SetTimer(HubTimer, HubTimerMs, nullptr);
    SetTimer(SecondTimer, 1000, nullptr);
    SetTimer(RefreshTimer, m_global.RefreshPeriod, nullptr);
    return true;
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
    if (taken == DrainBatch)
        PostMessage(WM_SOCKET_MSG, 0, 0);
    return 0;
}

LRESULT CMainFrame::OnSocketClosed(WPARAM wParam, LPARAM)
{
    m_global.OnSocketClosed(wParam);
    return 0;
}

LRESULT CMainFrame::OnAccept(WPARAM wParam, LPARAM)
{
    auto* listener = reinterpret_cast<CListenSocket*>(wParam);
    if (listener != nullptr && listener == m_global.ClientListener)
        m_global.OnClientAccept(listener);
    else if (listener != nullptr && listener == m_global.BridgeListener)
        m_global.OnBridgeAccept(listener);
    return 0;
}

LRESULT CMainFrame::OnAcceptError(WPARAM wParam, LPARAM)
{
    auto* listener = reinterpret_cast<CListenSocket*>(wParam);
    if (listener != nullptr && listener == m_global.ClientListener)
        m_global.OpenClientListener();
    else if (listener != nullptr && listener == m_global.BridgeListener)
        m_global.OpenBridgeListener();
    return 0;
}

LRESULT CMainFrame::OnRouteTraceDone(WPARAM, LPARAM)
{
    m_global.SendRouteTraceResults();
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
    case PositionRequestTimer:
        m_global.RequestPositionsNow();
        break;
    case UsageTimerId:
        KillTimer(UsageTimerId);
        m_global.SampleUsage(false, false);
        break;
    case CGlobal::ListTimer:
        m_global.OnListTimer();
        break;
    case SecondTimer:
        OnSecondTick();
        break;
    case RefreshTimer:
        OnRefreshTimer();
        break;
    case CGlobal::LayoutSaveTimer:
        m_global.OnLayoutSaveTimeout();
        break;
    case CGlobal::RefreshDataTimer:
        m_global.OnRefreshDataTimer();
        break;
    default:
        CFrameWnd::OnTimer(nIDEvent);
        break;
    }
}

void CMainFrame::OnAppExit()
{
    OnClose();
}

void CMainFrame::OnClose()
{
    // The open windows go into the last-state file for the next start.
    if (m_global.LoggedIn && m_global.SaveOnExit && !m_global.Closing)
        m_global.SaveWindowsAndExit();
    m_global.Closing = true;
    KillTimer(LoginTimer);
    KillTimer(QuoteServerTimer);
    KillTimer(PingTimer);
    KillTimer(HubTimer);
    KillTimer(PositionRequestTimer);
    KillTimer(CGlobal::ListTimer);
    m_global.FlushMaxValues();
    KillTimer(SecondTimer);
    KillTimer(RefreshTimer);
    if (m_global.LoginProgressDlg != nullptr && m_global.LoginProgressDlg->GetSafeHwnd() != nullptr)
        m_global.LoginProgressDlg->DestroyWindow();
    m_global.LogoutFromCS(99, -1, false, _T("Exit"));
    // Kept for reconnects until now.
    SecureWipe(m_global.SessionPassword);
    m_global.DeleteSocketThreads();
    DestroyWindow();
}

void CMainFrame::OnDestroy()
{
    CFrameWnd::OnDestroy();
    if (AfxGetApp() != nullptr && AfxGetApp()->m_pMainWnd == this)
        PostQuitMessage(0);
}

void CMainFrame::PostNcDestroy()
{
    if (m_global.MainFrame == this) {
        m_global.MainFrame = nullptr;
        m_global.MainWnd = nullptr;
    }
    // Owned by whoever made it (the application or a test), not by the
    // window.
}
