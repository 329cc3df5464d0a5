// Closing the main window in two passes, the shutdown request of another
// program, the program's shut-down when the frame goes, and the station
// configuration for a satellite program.
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"

#include "FrontEnd/Manager/core/app/startup/BrandResources.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/login/LoginProgressDlg.h"
#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/SecureWipe.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/WinCtrl.h"

#include <vector>

namespace {

constexpr UINT ExitQuestionId = 3350;
constexpr UINT ExitCaptionId = 5724;
constexpr int ShutdownLogoutCode = 101;

} // namespace

void CMainFrame::OnClose()
{
    if (!AskOnClose) {
        m_global.DeleteSocketThreads();
        m_global.Closing = true;
        KillTimer(LoginTimer);
        KillTimer(QuoteServerTimer);
        KillTimer(PingTimer);
        KillTimer(HubTimer);
        KillTimer(PositionRequestTimer);
        KillTimer(CGlobal::ListTimer);
        KillTimer(SecondTimer);
        KillTimer(RefreshTimer);
        if (m_global.LoginProgressDlg != nullptr && m_global.LoginProgressDlg->GetSafeHwnd() != nullptr)
            m_global.LoginProgressDlg->DestroyWindow();
        // Kept for reconnects until now.
        SecureWipe(m_global.SessionPassword);
        DestroyWindow();
        return;
    }
    if (IsIconic())
        ShowWindow(SW_RESTORE);
    SetForegroundWindow();
    // A login that cannot go on clears CloseWithSave: such a close neither
    // asks nor saves. When the program closes itself (PostExit) nobody is
    // asked either, unless the exit was posted as one that may ask (the
    // trader left a login while windows and satellites were in use).
    const bool saveOnExit = m_global.SaveOnExit && m_global.CloseWithSave;
    const bool mayAsk = !m_global.ExitPosted || m_global.ExitMayAsk;
    if (saveOnExit && m_global.Settings.ExitConfirm && mayAsk) {
        const CString product = m_global.ProductTitle.IsEmpty() ? GetProductTitle() : m_global.ProductTitle;
        CString question;
        question.Format(LoadResString(ExitQuestionId).GetString(), product.GetString());
        if (ShowAppMessageBox(this, question, LoadResString(ExitCaptionId), MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL)
            != IDYES)
            return;
    }
    KillTimer(PingTimer);
    KillTimer(LoginTimer);
    KillTimer(QuoteServerTimer);
    KillTimer(CGlobal::MailTimer);
    CloseAccountView();
    if (!IsIconic() && !IsZoomed())
        SaveWindowPos();
    m_global.FlushMaxValues();
    // Only a session whose data came in has windows to keep: a close before
    // that leaves the saved list as it is. A link lost since (the program
    // waiting to log in again) keeps the windows open, and they are saved.
    if ((saveOnExit || AutoShutdownStarted) && m_global.DataReady) {
        if (m_global.Settings.SaveExitLayout && !m_global.LayoutFile.IsEmpty())
            m_global.SaveLayout(m_global.LayoutFile, false);
        m_global.SaveWindowsAndExit();
    }
    AskOnClose = false;
    SendMessage(WM_CLOSE);
}

LRESULT CMainFrame::OnAppShutdown(WPARAM, LPARAM)
{
    AutoShutdownStarted = true;
    m_global.SaveOnExit = false;
    PostMessage(WM_COMMAND, ID_APP_EXIT, 0);
    return 0;
}

void CMainFrame::ShutDown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    DestroyBaseAccelerators();
    CLogoutMsg logout;
    logout.LogoutReason = ShutdownLogoutCode;
    CGeneralMsg noSave;
    noSave.Action = 1;
    noSave.Value = "NoSave";
    // Only satellites that identified themselves are told.
    while (!m_global.ClientSockets.IsEmpty()) {
        CDataSocket* client = m_global.ClientSockets.RemoveHead();
        if (client == nullptr)
            continue;
        if (client->State == LinkStates::Ok) {
            client->Send(&logout, false);
            client->Send(&noSave, false);
        }
        delete client;
    }
    std::vector<int> frames;
    for (POSITION pos = m_global.Frames.GetHeadPosition(); pos != nullptr;)
        if (const CBaseFrame* frame = m_global.Frames.GetNext(pos))
            frames.push_back(frame->GetFrameId());
    for (int id : frames)
        if (CBaseFrame* frame = m_global.FindFrameById(id))
            frame->CloseFrame();
    if (m_global.ServerSocket != nullptr) {
        m_global.Cache.CollectChangedMaxValues();
        m_global.Cache.SendAcctMaxValuesUpdates(true);
        m_global.SendToServer(&logout);
        CDataSocket* server = m_global.ServerSocket;
        m_global.ServerSocket = nullptr;
        delete server;
    }
    UnloadSkin();
    m_global.WriteActivityLog(_T("Shutdown\n"));
}

void CMainFrame::SendStationConfigToClient(CGlobal& global, CDataSocket* socket)
{
    // Unproved connections get nothing; the configuration built from the
    // cache never holds the external service's password.
    if (socket == nullptr || socket->State != LinkStates::Ok)
        return;
    global.SendStationConfig(socket);
}

void CMainFrame::OnLogout()
{
    CommissionDlg = nullptr;
    AcctAllocDlg = nullptr;
    TradePointListDlg = nullptr;
    HtbListMaintDlg = nullptr;
    EtbReloadDlg = nullptr;
    PropDestDlg = nullptr;
    VopNewsDlg = nullptr;
    // A rename still waiting belongs to the session that sent it.
    PendingNewsDeletes.clear();
}
