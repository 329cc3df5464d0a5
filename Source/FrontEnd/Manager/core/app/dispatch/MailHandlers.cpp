// Mail between stations: a delivered mail alerts the trader as the settings
// say and goes to the local clients that show mail; a local client's new mail
// goes on to the connect server in this program's name.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/MailMsgs.h"
#include "Platform/Gui/WinUser.h"

namespace {
constexpr int AlertClientKind = 143;
constexpr int MailClientKind = 108;
constexpr int NewMailCode = 16;
constexpr UINT MailTimerMs = 500;
// "New message has arrived from %s."
constexpr UINT NewMailText = 3385;
bool MessengerIsActive(const CGlobal& global)
{
    const HWND active = ::GetActiveWindow();
    for (POSITION pos = global.Frames.GetHeadPosition(); pos != nullptr && active != nullptr;) {
        const CBaseFrame* frame = global.Frames.GetNext(pos);
        if (frame != nullptr && frame->WindowKind == MailClientKind && frame->GetSafeHwnd() == active)
            return true;
    }
    return false;
}
} // namespace

void CGlobal::RestartMailTimer()
{
    ++MailTimerRestarts;
    if (HWND main = MainWindow()) {
        ::KillTimer(main, MailTimer);
        ::SetTimer(main, MailTimer, MailTimerMs, nullptr);
    }
}

void CGlobal::OnMailTimer()
{
    MailBlink = !MailBlink;
    if (MainFrame != nullptr && MainFrame->StatusBar.GetSafeHwnd() != nullptr) {
        MainFrame->StatusBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        MainFrame->StatusBar.Invalidate();
        MainFrame->StatusBar.UpdateWindow();
    }
    Services.RefreshAllStatusBars();
}

void CMsgHandler::HandleMail(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* mail = static_cast<CMailMsg*>(msg);
    if (mail->Text.IsEmpty())
        return;
    const CString sender(mail->OriginPid);
    const bool own = sender == m_global.CmdLine.m_strPid;
    if ((mail->Flags & 1) != 0) {
        if (own)
            return;
        m_global.SendToClientsOfType(mail, AlertClientKind, 0);
        CString title;
        title.Format(_T("Message From %s"), sender.GetString());
        // The main frame owns the box: an alert box without an owner is not
        // shown.
        m_global.ShowAlertBox(nullptr, m_global.MainFrame, title, CString(mail->Text), CString(), 170);
        return;
    }
    m_global.SendToClientsOfType(mail, MailClientKind, 0);
    if (own)
        return;
    // The trader is reading the active messenger: no signal goes up (the
    // messenger took down any earlier one as the mail reached it).
    if (!m_global.NewMailShown && !MessengerIsActive(m_global)) {
        m_global.NewMailShown = true;
        m_global.SendGeneralMsg(NewMailCode);
        m_global.RestartMailTimer();
    }
    const CSettings& settings = m_global.Settings;
    m_global.AlertSound(settings.MailBeep, settings.MailSound, settings.MsgWavFile);
    if (settings.MailPopup) {
        CString text;
        text.Format(LoadResString(NewMailText), sender.GetString());
        m_global.ShowNotice(m_global.ProductTitle, text, CString(), 170, 0, static_cast<COLORREF>(-1), false);
    }
}

void CMsgHandler::HandleNewMail(CBaseMsg* msg, const CMsgOrigin& origin)
{
    if (origin.From != CMsgOrigin::Client) {
        ReplyToSender(msg);
        return;
    }
    CDataSocket* server = m_global.ServerSocket;
    if (server == nullptr)
        return;
    // It leaves in this program's name: the connect server answers us.
    msg->SourceHostName = server->LocalHostName;
    msg->SourceIp = server->LocalAddress;
    msg->SourcePort = static_cast<int>(server->LocalPort);
    if (msg->SourceThreadId == 0)
        msg->SourceThreadId = CGlobal::RequesterId;
    auto* mail = static_cast<CNewMailMsg*>(msg);
    mail->OriginHostName = server->LocalHostName;
    mail->OriginIp = server->LocalAddress;
    m_global.SendToServer(mail);
}
