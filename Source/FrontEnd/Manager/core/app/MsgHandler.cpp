/*
 * Turns received messages into session changes, dialogs and forwarding. The connection a message
 * came on picks its path: the server link drives login, redirect and logout, a local client must
 * identify itself before it may register or ask for quotes, and quote workers enter through
 * HandleQuoteMsg. Server and worker messages without a case of their own go to PassOn, which
 * routes them by thread id or object key. A login reply goes through HandleLogin, which may end in
 * a reject, a password change, HandleServerList or HandleLoggedIn. The session state they share
 * lives in CGlobal.
 */
#include "FrontEnd/Manager/core/app/MsgHandler.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Manager/core/app/dialogs/LoginConnectionsDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/LoginRejectDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/NewPasswordDlg.h"
#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"
#include "Platform/Core/SecureWipe.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/WinUser.h"

#include <cstdio>
#include <stdexcept>

namespace {
// Client quote subscriptions are added and removed under this one type, so both calls must keep
// using it.
constexpr int QuoteMsgType = MsgTypes::QuoteMsg;

CString Wide(const CStringA& text)
{
    return CString(text);
}

// "YYYYMMDDHHMMSS" as local time; 0 when it is not that.
__time64_t ParseDateTime(const CStringA& text)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // Both the length and all six fields are required: "20240315093000" splits into 2024, 3, 15,
    // 9, 30 and 0. Text after the fourteenth digit is ignored.
    if (text.GetLength() < 14 || std::sscanf(text.GetString(), "%4d%2d%2d%2d%2d%2d", &y, &mo, &d, &h, &mi, &s) != 6)
        return 0;
    // Digits can parse and still be no date, such as month 13. An invalid_argument from CTime
    // becomes 0, which HandleLoggedIn reads as no server time.
    try {
        return CTime(y, mo, d, h, mi, s).GetTime();
    } catch (const std::invalid_argument&) {
        return 0;
    }
}
} // namespace

CMsgHandler::CMsgHandler(CGlobal& global) : m_global(global) {}

// Defined here because the header only forward-declares CLoginMsg, and destroying ServerListReply
// needs the complete type.
CMsgHandler::~CMsgHandler() = default;

void CMsgHandler::HandleMsg(CBaseMsg* msg, CDataSocket* socket)
{
    if (msg == nullptr || socket == nullptr)
        return;
    // A message whose socket is neither the current server link nor a listed client is dropped
    // without being decoded.
    if (socket == m_global.ServerSocket)
        HandleServerMsg(msg, socket);
    else if (ListHolds(m_global.ClientSockets, socket))
        HandleClientMsg(msg, socket);
}

void CMsgHandler::DecodeFailed(CBaseMsg* msg, CDataSocket* socket)
{
    CString text;
    text.Format(LoadResString(IDS_DECODE_ERROR).GetString(), Wide(MsgTypeToString(msg->MsgType)).GetString());
    // The session ends only if the socket is still the current server link.
    if (socket == m_global.ServerSocket)
        m_global.LogoutFromCS(8, -1, true, text);
}

void CMsgHandler::PassOn(CBaseMsg* msg)
{
    // A thread id wins over an object key: a message with both goes to that one client. With
    // neither it is dropped.
    if (msg->DestThreadId != 0)
        m_global.RouteToClient(msg);
    else if (!msg->Object.IsEmpty())
        m_global.ForwardToRegistered(msg, 0);
}

void CMsgHandler::HandleServerMsg(CBaseMsg* msg, CDataSocket* socket)
{
    switch (msg->MsgType) {
    case MsgTypes::PingMsg:
        return;
    case MsgTypes::LoginMsg: {
        auto reply = DecodeAs<CLoginMsg>(msg);
        if (!reply)
            return DecodeFailed(msg, socket);
        // The wipe has to follow this call, since HandleLogin copies the password into
        // SessionPassword and lends the reply to its dialogs.
        HandleLogin(reply.get(), socket);
        // The reply held the password in clear.
        SecureWipe(reply->Password);
        return;
    }
    case MsgTypes::LogoutMsg: {
        auto logout = DecodeAs<CLogoutMsg>(msg);
        if (!logout)
            return DecodeFailed(msg, socket);
        // These two reasons end the program; the others only end the session. Wherever this
        // handler calls PostExit it sets CloseWithSave first.
        if (logout->IsReason(MsgReasons::ReplaceLogin) || logout->IsReason(MsgReasons::Shutdown)) {
            m_global.CloseWithSave = false;
            m_global.PostExit();
        } else if (logout->IsReason(MsgReasons::Reconnect)) {
            m_global.LogoutFromCS(10, -1, true, LoadResString(IDS_LOGGED_OUT_FOR_RECONNECT));
        } else {
            m_global.LogoutFromCS(11, -1, true, _T(""));
        }
        return;
    }
    case MsgTypes::ConnectInfoMsg: {
        auto info = DecodeAs<CConnectInfoMsg>(msg);
        if (!info)
            return DecodeFailed(msg, socket);
        // A redirect needs both address and port. With either missing the present connection
        // simply stays.
        if (info->CsIp.IsEmpty() || info->CsPort == 0)
            return;
        CString line;
        // The line names the old peer, so it is built while the socket is still the server link.
        line.Format(_T("ConnectInfoMsg-CS(%s:%d->%s:%d)"), Wide(socket->PeerAddress).GetString(),
                    static_cast<int>(socket->PeerPort), Wide(info->CsIp).GetString(), info->CsPort);
        m_global.WriteActivityLog(line);
        m_global.ReportLoginProgress(_T("Redirecting CS..."), false);
        m_global.LogoutFromCS(3, MsgReasons::LoginInProgress, false, _T(""));
        // ConnectCS gets no address as an argument, so the new host and port must be in Settings
        // before it is called.
        m_global.Settings.SetConnectHost(Wide(info->CsIp));
        m_global.Settings.ConnectPort = static_cast<UINT>(info->CsPort);
        m_global.ConnectCS(false);
        return;
    }
    case MsgTypes::IdentifyMsg: {
        auto identify = DecodeAs<CIdentifyMsg>(msg);
        if (!identify)
            return DecodeFailed(msg, socket);
        // The server's identity is only recorded here. The link becomes Ok later, in
        // HandleLoggedIn.
        socket->Pid = identify->Pid;
        socket->PeerHostName = identify->LocalHostName;
        socket->PeerReportedAddress = identify->LocalIp;
        socket->PeerReportedPort = identify->LocalPort;
        socket->ProcessType = identify->ProcessType;
        socket->ThreadId = static_cast<DWORD>(identify->ThreadId);
        return;
    }
    case MsgTypes::AcctRplyMsg:
        // The login's account reply: the futures tables load before the
        // positions are asked for.
        if (msg->DestThreadId == 0) {
            // Done before PassOn, so the requests are out when the receivers of the reply see it.
            // A reply meant for a client skips both calls.
            m_global.RequestFuturesSymbolLists();
            m_global.ApplyStationMenus();
        }
        PassOn(msg);
        return;
    case MsgTypes::StationConfigMsg:
        // Only a configuration without a destination thread becomes the station's own. The DDE
        // check runs for each one that decodes, and PassOn gets the message even if decoding
        // fails.
        if (auto config = DecodeAs<CStationConfigMsg>(msg)) {
            if (config->DestThreadId == 0)
                m_global.StationCfg.SetFromConfig(*config);
            m_global.CheckDdePermission();
        }
        PassOn(msg);
        return;
    default:
        PassOn(msg);
        return;
    }
}

// ------------------------------------------------------------ login reply

void CMsgHandler::HandleLogin(CLoginMsg* reply, CDataSocket* socket)
{
    // The order of the tests below matters: the result of a password change, then rejects, then a
    // demand for a new password, then the server list, and last the plain login. Each branch
    // returns, so a reply takes just one of them.
    CWnd* owner = CWnd::FromHandle(m_global.MainWindow());
    if ((reply->LoginFlags & 0x40) != 0) {
        // The new password replaces SessionPassword only once the server has taken it; otherwise
        // the old one stays and the server's text is shown.
        if (!reply->IsReject() && (reply->Flags & 0x10) == 0) {
            m_global.SessionPassword = reply->Password;
            ShowAppMessageBox(owner, _T("Password changed successfully."), LoadResString(IDS_LOGIN_CAPTION),
                              MB_OK | MB_ICONINFORMATION);
        } else {
            ShowAppMessageBox(owner, Wide(reply->Text1), LoadResString(IDS_LOGIN_CAPTION), MB_OK | MB_ICONWARNING);
        }
        return;
    }
    // The change request built further down sets this same 0x04 bit in its LoginFlags.
    if ((reply->LoginFlags & 0x04) != 0 && (reply->Flags & 0x10) == 0)
        m_global.SessionPassword = reply->Password;

    if (reply->IsReject()) {
        // Tested before DirectoryPhase, so a critical reject ends the program in either phase
        // instead of trying another server.
        if (reply->IsRejectReason(MsgRejectReasons::Critical)) {
            if (reply->IsRejectReason(MsgRejectReasons::MinVersion)
                || reply->IsRejectReason(MsgRejectReasons::EntitlementStatus)) {
                CLoginRejectDlg dialog(reply, owner);
                m_global.DoModalDialog(&dialog, true);
            } else {
                ShowAppMessageBox(owner, Wide(reply->Text1), LoadResString(IDS_ERROR_CAPTION), MB_OK | MB_ICONERROR);
            }
            m_global.CloseWithSave = false;
            m_global.PostExit();
            return;
        }
        // During the directory phase a reject opens no dialog here: its text goes to NextCSD,
        // which decides how the login continues. HandleServerList ends the phase.
        if (m_global.DirectoryPhase) {
            m_global.NextCSD(Wide(reply->Text1));
            return;
        }
        if (reply->IsRejectReason(MsgRejectReasons::AccessDenied)) {
            CString text = Wide(reply->Text1);
            if (text.IsEmpty())
                text = _T("Access denied to CS");
            m_global.ReportLoginProgress(text, false);
            CString line;
            line.Format(_T("%s(%s:%d)"), text.GetString(), Wide(socket->PeerAddress).GetString(),
                        static_cast<int>(socket->PeerPort));
            m_global.WriteActivityLog(line);
            // What is remembered is the endpoint from Settings, not the socket's peer address, and
            // it is stored before the logout.
            m_global.DeniedCsEndpoint.Host = m_global.Settings.ConnectHost;
            m_global.DeniedCsEndpoint.Port = static_cast<int>(m_global.Settings.ConnectPort);
            m_global.LogoutFromCS(16, -1, false, _T("Access denied"));
            return;
        }
        CLoginRejectDlg dialog(reply, owner);
        // OK drops this session and prompts again; any other answer ends the program. Only a
        // duplicate login gives the logout the LoginInProgress reason, other rejects pass -1.
        if (m_global.DoModalDialog(&dialog, true) == IDOK) {
            const bool dupe = reply->IsRejectReason(MsgRejectReasons::DupeLogin);
            m_global.LogoutFromCS(5, dupe ? MsgReasons::LoginInProgress : -1, false, _T("Login reject"));
            m_global.PromptLogin(true);
        } else {
            // Saving is asked for only if there are both open frames and client sockets: two
            // frames and no client give false.
            m_global.CloseWithSave = !m_global.Frames.IsEmpty() && !m_global.ClientSockets.IsEmpty();
            m_global.PostExit();
        }
        return;
    }

    if ((reply->Flags & 0x10) != 0) {
        // The login timer must not run out while the user is typing. It starts again once the
        // change request has been sent.
        KillTimer(m_global.MainWindow(), LoginTimer);
        CNewPasswordDlg dialog(reply, owner);
        if (m_global.DoModalDialog(&dialog, true) != IDOK) {
            m_global.CloseWithSave = !m_global.Frames.IsEmpty() && !m_global.ClientSockets.IsEmpty();
            m_global.PostExit();
            return;
        }
        CLoginMsg change;
        change.Compressed = true;
        change.Pid = reply->Pid;
        change.ProcessType = ManagerProcessType();
        change.Password = CStringA(dialog.NewPassword);
        // Clears 0x20 and sets 0x04, keeping the other bits: 0x21 becomes 0x05.
        change.LoginFlags = (reply->LoginFlags & ~0x20) | 0x04;
        change.SourceHostName = socket->LocalHostName;
        change.SourceIp = socket->LocalAddress;
        change.SourcePort = static_cast<int>(socket->LocalPort);
        m_global.SendToServer(&change);
        // This object holds its own copy of the password, so it is wiped separately from the
        // reply, which HandleServerMsg wipes.
        SecureWipe(change.Password);
        SetTimer(m_global.MainWindow(), LoginTimer, LoginTimerMs, nullptr);
        // Flags still has 0x10 here, so this call can take over time, station type and address but
        // returns before marking the session logged in. That is left to a later reply without the
        // bit.
        HandleLoggedIn(reply, socket);
        return;
    }
    if ((reply->Flags & 0x40) != 0) {
        HandleServerList(reply, socket);
        return;
    }
    HandleLoggedIn(reply, socket);
}

void CMsgHandler::HandleServerList(CLoginMsg* reply, CDataSocket* socket)
{
    // With this switch the list is discarded: the session is dropped and the login starts again,
    // leaving ServerListReply and FirstServerList untouched.
    if (m_global.CmdLine.Tarnwick) {
        m_global.LogoutFromCS(99, MsgReasons::LoginInProgress, false, _T("Tarnwick"));
        m_global.StartLogin();
        return;
    }
    CString line;
    line.Format(_T("Server List Received(%s:%d)"), Wide(socket->PeerAddress).GetString(),
                static_cast<int>(socket->PeerPort));
    m_global.WriteActivityLog(line);
    // From here on a reject no longer goes to NextCSD but to the access denied or dialog branches
    // of HandleLogin.
    m_global.DirectoryPhase = false;
    m_global.StationCfg.SetFromLogin(*reply);
    m_global.OptionQuoteSource = _T("O");

    // The kept copy: the server list and what the dialogs show of it, never
    // the password.
    auto copy = std::make_unique<CLoginMsg>();
    // The items are cloned because the reply still owns the originals and is gone once
    // HandleServerMsg returns, while this copy is kept.
    for (const auto& owned : reply->Servers)
        copy->AddLoginServerItem(new CLoginServerItem(*owned));
    copy->Pid = reply->Pid;
    copy->Features2 = reply->Features2;
    copy->Features4 = reply->Features4;
    copy->QuoteEntitlement0 = reply->QuoteEntitlement0;
    // Stored before the dialog below, which borrows the pointer.
    ServerListReply = std::move(copy);

    if (FirstServerList) {
        // Cleared before the feature test, so the one chance is used up even when the station may
        // not choose its connections.
        FirstServerList = false;
        if ((reply->Features2 & CStationCfg::ChooseConnections) != 0) {
            CLoginConnectionsDlg dialog(ServerListReply.get(), CWnd::FromHandle(m_global.MainWindow()));
            // Cancelling ends the program before any quote server is connected.
            if (m_global.DoModalDialog(&dialog, true) != IDOK) {
                m_global.CloseWithSave = false;
                m_global.PostExit();
                return;
            }
            for (int i = 0; i < CGlobal::ChosenCount; ++i)
                ParseHostPort(dialog.GetEndpointText(i), m_global.ChosenEndpoints[i].Host,
                              m_global.ChosenEndpoints[i].Port);
        }
    }
    m_global.ConnectQuoteServers();
}

void CMsgHandler::HandleLoggedIn(CLoginMsg* reply, CDataSocket* socket)
{
    // Skipped when the 0x04 bit is set, so such a reply leaves the time delta, station type and
    // local address as they are.
    if ((reply->LoginFlags & 0x04) == 0) {
        if (reply->StationType == 'T') {
            ShowAppMessageBox(CWnd::FromHandle(m_global.MainWindow()), _T("Access denied. Managers only."),
                              LoadResString(IDS_ERROR_CAPTION), MB_OK | MB_ICONERROR);
            m_global.CloseWithSave = false;
            m_global.PostExit();
            return;
        }
        if (const __time64_t serverTime = ParseDateTime(reply->Time); serverTime != 0) {
            // Server time minus Now(): 1000 against 940 gives 60, logged as one minute. A time
            // that does not parse leaves the old delta in place.
            m_global.ServerTimeDelta = serverTime - m_global.Now();
            const CTimeSpan delta(m_global.ServerTimeDelta);
            CString line;
            line.Format(_T("Server time delta updated (%s)"), delta.Format(_T("%Dd, %Hh, %Mm, %Ss")).GetString());
            m_global.WriteActivityLog(line);
        }
        m_global.StationType = static_cast<TCHAR>(reply->StationType);
        // The three local fields change together; an empty address in the reply leaves them all
        // alone.
        if (!reply->LocalIp.IsEmpty()) {
            socket->LocalHostName = reply->LocalHostName;
            socket->LocalAddress = reply->LocalIp;
            socket->LocalPort = static_cast<UINT>(reply->LocalPort);
        }
    }
    // A new password is still due, so the session must not count as logged in yet.
    if ((reply->Flags & 0x10) != 0)
        return;
    m_global.OptionQuoteSource = m_global.IsMarketDataMode() ? _T("*") : _T("O");
    // HandleClientRegister sends upstream only while this state is Ok. It and LoggedIn are set
    // before the frames are told, so a frame finds the session ready.
    socket->State = LinkStates::Ok;
    m_global.LoggedIn = true;
    m_global.WriteActivityLog(_T("--- Logged in to DBS ---"));
    m_global.ReportLoginProgress(_T("--- Logged in to DBS ---"), true);
    // GetNext moves pos on before the frame is called, so the loop does not depend on the current
    // entry staying in the list.
    for (POSITION pos = m_global.Frames.GetHeadPosition(); pos != nullptr;) {
        if (CBaseFrame* frame = m_global.Frames.GetNext(pos))
            frame->OnLoggedIn();
    }
}

// ------------------------------------------------------------ local clients

void CMsgHandler::HandleClientMsg(CBaseMsg* msg, CDataSocket* socket)
{
    if (socket->State != LinkStates::Ok) {
        // Until it has proved itself a client may only identify.
        if (msg->MsgType == MsgTypes::IdentifyMsg) {
            // An identify message that does not decode falls through and drops the client, like
            // any other message at this stage.
            if (auto identify = DecodeAs<CIdentifyMsg>(msg)) {
                HandleClientIdentify(identify.get(), socket);
                return;
            }
        }
        m_global.DropClient(socket);
        return;
    }
    switch (msg->MsgType) {
    case MsgTypes::PingMsg:
    case MsgTypes::IdentifyMsg: // a proved client keeps the identity it proved
        return;
    case MsgTypes::LogoutMsg:
        m_global.DropClient(socket);
        return;
    case MsgTypes::RegisterMsg:
        // A proved client is not dropped for a request that does not decode; the request is just
        // ignored.
        if (auto request = DecodeAs<CRegisterMsg>(msg))
            HandleClientRegister(request.get(), socket);
        return;
    case MsgTypes::QuoteRqstMsg:
        if (auto request = DecodeAs<CQuoteRqstMsg>(msg))
            HandleClientQuoteRqst(request.get(), socket);
        return;
    default:
        // Other requests of satellite programs come with their subsystems.
        return;
    }
}

void CMsgHandler::HandleClientIdentify(CIdentifyMsg* identify, CDataSocket* socket)
{
    // QuoteId carries the proof. Nothing of the message is copied to the socket until this and the
    // thread id checks below have passed.
    bool accepted = m_global.CheckHubProof(socket, identify->QuoteId);
    // A thread id names the client that replies go to: it must be its own,
    // neither another client's nor one the program uses itself.
    const int threadId = identify->ThreadId;
    // Zero cannot name a client: PassOn reads a DestThreadId of 0 as no destination.
    if (threadId == 0 || m_global.IsOwnThreadId(threadId))
        accepted = false;
    // Only clients already accepted count as holders of an id, and the loop stops at the first
    // clash. Two clients both claiming 500 would otherwise compete for the same replies.
    for (POSITION pos = m_global.ClientSockets.GetHeadPosition(); accepted && pos != nullptr;) {
        const CDataSocket* other = m_global.ClientSockets.GetNext(pos);
        if (other != nullptr && other != socket && other->State == LinkStates::Ok
            && static_cast<int>(other->ThreadId) == threadId)
            accepted = false;
    }
    if (!accepted) {
        // Built before DropClient, while the socket's peer address can still be read.
        CString line;
        line.Format(_T("Local client refused (%s:%d)"), Wide(socket->PeerAddress).GetString(),
                    static_cast<int>(socket->PeerPort));
        m_global.LogHubRefusal(line);
        m_global.DropClient(socket);
        return;
    }
    socket->Pid = identify->Pid;
    socket->PeerHostName = identify->LocalHostName;
    socket->PeerReportedAddress = identify->LocalIp;
    socket->PeerReportedPort = identify->LocalPort;
    socket->ProcessType = identify->ProcessType;
    socket->ThreadId = static_cast<DWORD>(threadId);
    // Opens the other cases of HandleClientMsg to this client.
    socket->State = LinkStates::Ok;
    socket->MaxFrameLen = CDataSocket::MaxRecvData;
    socket->NotifyPing(false);
    // Sent last, so a client that answers it at once with a register message is already accepted.
    CGeneralMsg ready;
    ready.Action = 26;
    ready.Value = CStringA("1", 1);
    socket->Send(&ready, false);
}

void CMsgHandler::HandleClientRegister(CRegisterMsg* request, CDataSocket* socket)
{
    if (!m_global.OldRegistration)
        return;
    // Collects only what the server still has to hear. If the table calls for sending B but not A,
    // the upstream message names B alone.
    CRegisterMsg upstream;
    upstream.Registering = request->Registering;
    for (const CStringA& object : request->ObjectList) {
        const CString key(object);
        bool objectAdded = false;
        for (MsgTypes type : request->MsgTypeList) {
            bool send = false;
            if (request->Registering) {
                send = m_global.OldRegistration->AddSubscriber(key, static_cast<unsigned>(type), socket);
            } else {
                // The subscriber is removed in any case, but the server is told only if RegTable
                // does not hold the key as well; otherwise the program would lose updates it still
                // uses.
                send = m_global.OldRegistration->RemoveSubscriber(key, type, socket)
                       && !(m_global.RegTable && m_global.RegTable->HasKey(key));
            }
            if (!send)
                continue;
            // An object is listed once, however many of its types have to be sent.
            if (!objectAdded) {
                upstream.AddObject(object);
                objectAdded = true;
            }
            bool known = false;
            for (MsgTypes have : upstream.MsgTypeList)
                known = known || have == type;
            if (!known)
                upstream.AddMsgType(type);
        }
    }
    // Without a logged-in server the local subscriptions still stand; only the upstream message is
    // left out.
    if (!upstream.ObjectList.empty() && m_global.ServerSocket != nullptr
        && m_global.ServerSocket->State == LinkStates::Ok)
        m_global.SendToServer(&upstream);
}

void CMsgHandler::HandleClientQuoteRqst(CQuoteRqstMsg* request, CDataSocket* origin)
{
    // Other code can call this directly, so the pointers are checked here too.
    if (request == nullptr || origin == nullptr || !m_global.OldRegistration)
        return;
    // Replies find the client by the thread id it proved, whatever the
    // request claims.
    request->SourceThreadId = static_cast<int>(origin->ThreadId);
    // A copy, because unregistering empties the request's own list and refills it from this one.
    std::vector<CStringA> symbols = request->Syms;
    if (request->Registering) {
        // The result is not used: when registering, the workers get the whole request, even for
        // symbols that already have subscribers.
        for (const CStringA& symbol : symbols)
            m_global.OldRegistration->AddSubscriber(CString(symbol), QuoteMsgType, origin);
    } else {
        request->RemoveAllSyms();
        for (const CStringA& symbol : symbols) {
            const CString key(symbol);
            // Only symbols that nobody needs any more go back into the request. If X is still in
            // RegTable and Y is not, at most Y is passed on.
            if (m_global.OldRegistration->RemoveSubscriber(key, QuoteMsgType, origin)
                && !(m_global.RegTable && m_global.RegTable->HasKey(key)))
                request->Syms.push_back(symbol);
        }
        // Every symbol is still in use, so the workers hear nothing.
        if (request->Syms.empty())
            return;
    }
    for (POSITION pos = m_global.SocketThreads.GetHeadPosition(); pos != nullptr;) {
        if (CSocketThread* worker = m_global.SocketThreads.GetNext(pos)) {
            // Set again for each worker, since they all get the same request object and SendMsg
            // can write to it.
            request->SourceThreadId = static_cast<int>(origin->ThreadId);
            worker->SendMsg(request);
        }
    }
}

// ----------------------------------------------------------- quote servers

void CMsgHandler::HandleQuoteMsg(CBaseMsg* msg, CSocketThread* worker)
{
    // A message can still be waiting in the queue when its worker is gone, so membership is
    // checked before the pointer is used.
    if (msg == nullptr || worker == nullptr || !m_global.IsThreadSocket(worker))
        return;
    // Tested before the type, so a denial counts on any message. The endpoint is copied before
    // LogoutFromQCS ends the worker's session.
    if (msg->IsRejectReason(MsgRejectReasons::AccessDenied)) {
        CString line;
        line.Format(_T("Access denied to QCS(%s:%d)"), worker->PeerHost.GetString(), worker->PeerPort);
        m_global.WriteActivityLog(line);
        m_global.DeniedQcsEndpoint.Host = worker->PeerHost;
        m_global.DeniedQcsEndpoint.Port = worker->PeerPort;
        m_global.LogoutFromQCS(worker, 7);
        return;
    }
    switch (msg->MsgType) {
    case MsgTypes::PingMsg:
        return;
    case MsgTypes::IdentifyMsg: {
        auto identify = DecodeAs<CIdentifyMsg>(msg);
        // A quote server that cannot be identified is logged out; redirects and symbol lists that
        // do not decode are only ignored.
        if (!identify) {
            m_global.LogoutFromQCS(worker, 4);
            return;
        }
        worker->ServerPid = identify->Pid;
        worker->ServerHostName = identify->LocalHostName;
        worker->ServerAddress = identify->LocalIp;
        worker->SetState(LinkStates::Ok);
        // Zero means the server named no provider, and the present one stays.
        if (identify->QuoteProvider != 0)
            m_global.QuoteProvider = identify->QuoteProvider;
        return;
    }
    case MsgTypes::LogoutMsg:
        m_global.LogoutFromQCS(worker, 6);
        return;
    case MsgTypes::ConnectInfoMsg: {
        auto info = DecodeAs<CConnectInfoMsg>(msg);
        if (!info || info->QcsIp.IsEmpty() || info->QcsPort == 0)
            return;
        const CString host = Wide(info->QcsIp);
        CString line;
        line.Format(_T("ConnectInfoMsg-QCS(%s:%d->%s:%d)"), worker->PeerHost.GetString(), worker->PeerPort,
                    host.GetString(), info->QcsPort);
        m_global.WriteActivityLog(line);
        m_global.ReportLoginProgress(_T("Redirecting QCS..."), false);
        for (const auto& owned : m_global.Settings.QuoteEntries) {
            CQuoteServerEntry* entry = owned.get();
            if (!entry->Matches(worker->PeerHost, worker->PeerPort))
                continue;
            // The redirect goes into the Alt fields, so the entry keeps its configured host and
            // port. They are set before ConnectQCS is given the entry.
            entry->AltHost = host;
            entry->AltPort = info->QcsPort;
            entry->Connected = false;
            // The new connection replaces the worker that brought this.
            m_global.ConnectQCS(entry, info->QcsPort, worker);
            return;
        }
        // No configured entry matches this worker, so a temporary one carries the new address and
        // QuoteEntries stays unchanged.
        CQuoteServerEntry unknown;
        unknown.Host = host;
        unknown.Port = info->QcsPort;
        m_global.ConnectQCS(&unknown, info->QcsPort, worker);
        return;
    }
    case MsgTypes::RegisterMsg: {
        CString line;
        line.Format(_T("Register msg from QCS (%s:%d)"), worker->PeerHost.GetString(), worker->PeerPort);
        // Only logged: a quote server's register message changes no subscription here.
        m_global.WriteActivityLog(line);
        return;
    }
    case MsgTypes::FuturesSymListRplyMsg:
        if (auto reply = DecodeAs<CFuturesSymListRplyMsg>(msg))
            m_global.OnFuturesSymbolList(*reply);
        return;
    default:
        // Quotes take this way too: to one client by thread id, or to those registered for the
        // object.
        PassOn(msg);
        return;
    }
}
