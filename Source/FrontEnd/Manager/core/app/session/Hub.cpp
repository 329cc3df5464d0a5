// The local hub: the listeners for the satellite programs and the quote-feed
// bridge on 127.0.0.1, the accepts and the end of such connections.
//
// A satellite connection starts in state 2 (connected): the routing skips
// it, and the dispatcher takes nothing from it but its identify message,
// which must prove the run's secret (HubAuth.h). Only then is it set to 3
// and counted as a client. Until then it may send that one frame, no longer
// than an identify can be, within IdentifySeconds; a ping, a longer frame
// or the time passing closes it. Only connections of this program's own user
// are served (the kernel knows the owner of a loopback connection's other
// end); at most MaxWaitingClients of them wait at a time, so that local
// processes cannot tie up memory or descriptors nor keep a satellite out.
//
// Each one greeted has AnswerMs to answer before a newer one may push it
// out, however many press: a satellite answers its greeting far sooner, and
// no flood of connections evicts one that answers within that time. Past it, a
// newcomer makes room by closing the one that has waited longest without
// sending anything, else the one that has waited longest with its identify
// only begun (a part of a frame holds a place no longer than silence does);
// what the waiting have sent is read first, so that an identify that has
// come is taken, and a whole identify is never pushed out. While none may
// go, newcomers wait, not greeted, for room in the order they came
// (CGlobal::HubWaitingForRoom), and are greeted as room comes; nobody is
// refused for want of room. A local flood of connections thus costs the
// hub at most MaxWaitingClients greetings every AnswerMs. While more wait
// for room than NewestTurnPast (more than eight rounds of places), every
// NewestTurnEvery-th place that comes goes to the newest of them, the
// others to the one that came first: a satellite that comes behind a burst
// of connections gets in at once, not after the whole burst has had its
// turn, and one behind a steady flood waits for its turn in the order it
// came, not for luck. The hub takes in as many of this user's
// connections to wait for room as it may ask about at once, so that a
// burst does not stay in the listener's queue ahead of the satellite (nor
// fill it, which makes the system drop the satellite's connection request
// and try it again only seconds later).
//
// Accepting costs this thread only the accept: at most AcceptBatch
// connections a turn of the event loop are taken, each one's owner is asked
// on a worker (CPeerOwnerWorker), and the connection is greeted, closed or
// set to wait for room when the answer comes back, at most GreetingsPerTurn
// answers a turn, so that a flood of connections never holds the loop.
// Another user's connections are closed without a line each; they count in
// the minute's summary. At most MaxOwnerQuestions wait for their answer and
// MaxWaitingForRoom for room; past that, the listener keeps the rest.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/Wnd.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/ListenSocket.h"
#include "FrontEnd/Manager/net/PeerOwner.h"
#include "FrontEnd/Manager/net/PeerOwnerWorker.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Manager/core/app/session/HubAuth.h"
#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/AsyncSocket.h"
#include "Platform/Core/EventLoop.h"
#include "Platform/Core/Process.h"
#include "Platform/Gui/WinUser.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

namespace {
// As deep as the system allows: a burst of connects waits in the queue
// rather than having its connection requests dropped (each one dropped is
// tried again only a second later), so a satellite that comes behind a
// burst or a flood is taken in its turn.
constexpr int ListenBacklog = SOMAXCONN;
// Connections taken from the listener in one turn of the event loop.
constexpr int AcceptBatch = 16;
// Owner answers taken in one turn of the event loop, each one greeting,
// closing or holding a connection.
constexpr std::size_t GreetingsPerTurn = 4;
// Of the places that come among the waiting, every so many goes to the
// newest connection that waits for room.
constexpr unsigned NewestTurnEvery = 4;
constexpr int ClientSocketBuffer = 65536;
constexpr int ChallengeBytes = 16;
constexpr int IdentifySeconds = 5;
constexpr int MaxWaitingClients = 16;
// While more wait for room than this, the newest of them has its turns too.
constexpr std::size_t NewestTurnPast = 8 * MaxWaitingClients;
// How often the connections that wait for room are looked at again.
constexpr unsigned RoomCheckMs = 10;
// Far above what the fields of an identify message take.
constexpr int MaxIdentifyFrameLen = 4096;
constexpr int RefusalLinesLogged = 5;
constexpr int RefusalSummarySeconds = 60;

// Accepted connections whose owner may be asked at once; past it the
// listener keeps the rest. Where the socket tables must be read, one read
// answers all that are asked together, so that the more a flood has asked
// at once the fewer reads it costs: a share of the descriptors the program
// may hold, at least 64 and at most 1024.
std::size_t MaxOwnerQuestions()
{
    static const std::size_t limit = [] {
        rlimit files{};
        const rlim_t soft = ::getrlimit(RLIMIT_NOFILE, &files) == 0 ? files.rlim_cur : 1024;
        return soft == RLIM_INFINITY ? std::size_t{1024} : std::clamp<std::size_t>(soft / 8, 64, 1024);
    }();
    return limit;
}

// Whether accepting must wait: too many asked about, or waiting for room
// (this user's accepted connections that may wait for room among the
// waiting are as many as may be asked about at once; past them the
// listener keeps the rest).
bool MustPauseAccepting(const CGlobal& global)
{
    return global.HubOwnerQuestions.size() >= MaxOwnerQuestions()
           || global.HubWaitingForRoom.size() >= MaxOwnerQuestions();
}

bool IsWaiting(const CDataSocket* socket)
{
    return socket != nullptr && socket->State == LinkStates::Connected;
}

// What a waiting client has sent of its identify: nothing, a part of the
// frame, or the whole frame (handed to the dispatcher, which lets it in or
// closes it).
enum class Sent { Nothing, Part, Whole };

Sent SentOf(const CDataSocket* socket)
{
    if (socket->FramesReceived > 0)
        return Sent::Whole;
    return socket->RecvLength() > 0 ? Sent::Part : Sent::Nothing;
}

// Whether a waiting client has had its time to answer by `now`.
bool HasHadItsTime(const CDataSocket* socket, std::chrono::steady_clock::time_point now)
{
    const auto* data = dynamic_cast<const CHubClientData*>(socket->GetUserData());
    return data == nullptr || now - data->Greeted >= AnswerMs;
}

// Whether the other end of the accepted connection `fd` has closed it or
// it failed.
bool HasGone(int fd)
{
    pollfd peer{fd, POLLIN | POLLRDHUP, 0};
    return ::poll(&peer, 1, 0) > 0 && (peer.revents & (POLLHUP | POLLERR | POLLRDHUP | POLLNVAL)) != 0;
}

// Takes in what a waiting client has sent and its read event has not yet
// taken, as that event would.
void ReadWhatCame(CDataSocket* socket)
{
    DWORD waiting = 0;
    if (socket->IOCtl(FIONREAD, &waiting) && waiting > 0)
        socket->OnReceive(0);
}

// "127.0.0.1:40000" of the other end of the connection `fd`.
CString PeerText(int fd)
{
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    char dotted[INET_ADDRSTRLEN] = {};
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0)
        inet_ntop(AF_INET, &peer.sin_addr, dotted, sizeof dotted);
    CString text;
    text.Format(_T("%s:%d"), CString(dotted).GetString(), static_cast<int>(ntohs(peer.sin_port)));
    return text;
}

// Opens a listener on 127.0.0.1 with a port the system chooses.
bool OpenListener(HWND owner, CListenSocket*& listener, UINT& port, bool selectOnAccept)
{
    delete listener;
    listener = new CListenSocket(owner);
    listener->SelectOnAccept = selectOnAccept;
    UINT error = 0;
    if (!listener->Create(0, SOCK_STREAM, FD_ACCEPT, "127.0.0.1"))
        error = IDS_CANNOT_OPEN_LISTEN;
    else if (!listener->Listen(ListenBacklog))
        error = IDS_CANNOT_LISTEN;
    if (error != 0) {
        delete listener;
        listener = nullptr;
        ShowAppMessageBox(CWnd::FromHandle(owner), LoadResString(error), LoadResString(IDS_ERROR_CAPTION),
                          MB_ICONERROR);
        return false;
    }
    CStringA address;
    listener->GetSockName(address, port);
    return true;
}
} // namespace

bool CGlobal::OpenClientListener()
{
    return OpenListener(MainWindow(), ClientListener, ClientPort, false);
}

bool CGlobal::OpenBridgeListener()
{
    return OpenListener(MainWindow(), BridgeListener, BridgePort, true);
}

void CGlobal::OnClientAccept(CListenSocket* listener)
{
    if (listener == nullptr)
        return;
    if (!HubOwners) {
        HubOwners = std::make_unique<qel::net::CPeerOwnerWorker>(
            [this](std::uint64_t key, std::optional<uid_t> owner) { OnClientOwner(key, owner); }, PeerOwnerFn,
            PeerOwners, GreetingsPerTurn);
    }
    // A batch a turn: the rest wait in the listener's queue while the loop
    // serves everything else, and come in the next turns.
    for (int taken = 0; taken < AcceptBatch; ++taken) {
        if (MustPauseAccepting(*this)) {
            HubAcceptPaused = true; // the answers and the greetings start the accepting again
            return;
        }
        CAsyncSocket accepted;
        sockaddr_in peer{};
        int length = sizeof peer;
        if (!listener->Accept(accepted, reinterpret_cast<sockaddr*>(&peer), &length)) {
            const int error = WSAGetLastError();
            if (error == WSAEWOULDBLOCK || error == WSAECONNABORTED)
                return; // none waits, or it went before it was taken
            char dotted[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &peer.sin_addr, dotted, sizeof dotted);
            CString text;
            text.Format(LoadResString(IDS_ACCEPT_ERROR).GetString(), CString(dotted).GetString(),
                        static_cast<unsigned short>(ntohs(peer.sin_port)));
            ShowAppMessageBox(nullptr, text, LoadResString(IDS_ERROR_CAPTION), MB_ICONERROR);
            return;
        }
        // Nothing of it is read or written until its owner is known.
        const int fd = static_cast<int>(accepted.Detach());
        qel::net::CSocketEnds ends;
        const std::uint64_t key = NextHubQuestion++;
        if (!qel::net::EndsOf(fd, ends) || !HubOwners->Ask(key, ends)) {
            ::close(fd);
            CountHubRefusal();
            continue;
        }
        HubOwnerQuestions.push_back({key, fd});
    }
}

void CGlobal::OnClientOwner(std::uint64_t key, std::optional<uid_t> owner)
{
    const auto question = std::find_if(HubOwnerQuestions.begin(), HubOwnerQuestions.end(),
                                       [key](const HubOwnerQuestion& q) { return q.Key == key; });
    if (question == HubOwnerQuestions.end())
        return;
    const int fd = question->Fd;
    HubOwnerQuestions.erase(question);
    // Only this user's programs are served: another user's connection goes
    // before it takes a place among the waiting, counted but not written
    // one by one.
    if (owner && *owner != ::getuid()) {
        ::close(fd);
        CountHubRefusal();
    } else if (!owner) {
        CString line;
        line.Format(_T("Local client refused (%s): its user is not known"), PeerText(fd).GetString());
        ::close(fd);
        LogHubRefusal(line);
    } else {
        // Behind those that wait for room already, greeted in its turn.
        HubWaitingForRoom.push_back(fd);
    }
    GreetWaitingForRoom();
}

void CGlobal::GreetWaitingForRoom()
{
    for (int greeted = 0; !HubWaitingForRoom.empty() && greeted < MaxWaitingClients;) {
        const bool newest = HubWaitingForRoom.size() > NewestTurnPast
                            && HubRoomTurns % NewestTurnEvery == NewestTurnEvery - 1;
        const int fd = newest ? HubWaitingForRoom.back() : HubWaitingForRoom.front();
        const auto take = [this, newest] {
            if (newest)
                HubWaitingForRoom.pop_back();
            else
                HubWaitingForRoom.pop_front();
        };
        if (HasGone(fd)) {
            // It went while it waited: nothing to greet.
            take();
            ::close(fd);
            continue;
        }
        if (!MakeRoomToWait())
            break;
        take();
        ++HubRoomTurns;
        GreetClient(fd);
        ++greeted;
    }
    auto& loop = qel::CurrentEventLoop();
    if (HubWaitingForRoom.empty() && HubRoomTimer != 0) {
        loop.StopTimer(HubRoomTimer);
        HubRoomTimer = 0;
    } else if (!HubWaitingForRoom.empty() && HubRoomTimer == 0) {
        // Room comes as the waiting have had their time, prove themselves
        // or go.
        HubRoomTimer = loop.StartTimer(RoomCheckMs, true, [this] { GreetWaitingForRoom(); });
    }
    if (HubAcceptPaused && !MustPauseAccepting(*this) && ClientListener != nullptr) {
        HubAcceptPaused = false;
        ClientListener->AsyncSelect(FD_ACCEPT);
    }
}

void CGlobal::GreetClient(int fd)
{
    auto* socket = new CDataSocket(MainWindow());
    if (!socket->Attach(fd, FD_READ | FD_WRITE | FD_CLOSE)) {
        delete socket; // it holds the descriptor and closes it
        return;
    }
    RecordPeerName(socket);
    SetSocketBuffers(socket, ClientSocketBuffer);
    ClientSockets.AddTail(socket);
    // Live for the routing only once its identify has proved the secret.
    socket->State = LinkStates::Connected;
    socket->MaxFrameLen = MaxIdentifyFrameLen;
    // A ping is handed on, to be refused like anything but the identify.
    socket->NotifyPing(true);
    auto* data = new CHubClientData;
    data->Challenge = MakeHubRandom(ChallengeBytes);
    data->IdentifyDeadline = Now() + IdentifySeconds;
    socket->SetUserData(data);

    CIdentifyMsg greeting;
    greeting.Pid = CStringA(CmdLine.m_strPid);
    greeting.ProcessType = ManagerProcessType();
    greeting.LocalHostName = qel::LocalHostName().Left(79);
    CStringA localAddress;
    UINT localPort = 0;
    socket->GetSockName(localAddress, localPort);
    greeting.LocalIp = localAddress;
    greeting.LocalPort = static_cast<int>(localPort);
    greeting.QuoteId = data->Challenge;
    data->Greeted = std::chrono::steady_clock::now();
    socket->Send(&greeting, false);
}

bool CGlobal::MakeRoomToWait()
{
    const auto countWaiting = [this] {
        int waiting = 0;
        for (POSITION pos = ClientSockets.GetHeadPosition(); pos != nullptr;)
            waiting += IsWaiting(ClientSockets.GetNext(pos)) ? 1 : 0;
        return waiting;
    };
    if (countWaiting() < MaxWaitingClients)
        return true;
    // A read hands what came to the dispatcher by a posted message, or ends
    // the connection by one: no client leaves the list here.
    for (POSITION pos = ClientSockets.GetHeadPosition(); pos != nullptr;) {
        CDataSocket* client = ClientSockets.GetNext(pos);
        if (IsWaiting(client))
            ReadWhatCame(client);
    }
    if (countWaiting() < MaxWaitingClients)
        return true;
    // The list keeps the order they came in: the first of each kind has
    // waited longest.
    const auto now = std::chrono::steady_clock::now();
    CDataSocket* silent = nullptr;
    CDataSocket* begun = nullptr;
    for (POSITION pos = ClientSockets.GetHeadPosition(); pos != nullptr && silent == nullptr;) {
        CDataSocket* client = ClientSockets.GetNext(pos);
        if (!IsWaiting(client) || !HasHadItsTime(client, now))
            continue;
        const Sent sent = SentOf(client);
        if (sent == Sent::Nothing)
            silent = client;
        else if (sent == Sent::Part && begun == nullptr)
            begun = client;
    }
    CDataSocket* const leaving = silent != nullptr ? silent : begun;
    if (leaving == nullptr)
        return false;
    CString line;
    line.Format(_T("Local client refused (%s:%d): too many waiting"), CString(leaving->PeerAddress).GetString(),
                static_cast<int>(leaving->PeerPort));
    LogHubRefusal(line);
    DropClient(leaving);
    return true;
}

void CGlobal::EndOwnerQuestions()
{
    HubOwners.reset();
    for (const HubOwnerQuestion& question : HubOwnerQuestions)
        ::close(question.Fd);
    HubOwnerQuestions.clear();
    for (const int fd : HubWaitingForRoom)
        ::close(fd);
    HubWaitingForRoom.clear();
    if (HubRoomTimer != 0)
        qel::CurrentEventLoop().StopTimer(HubRoomTimer);
    HubRoomTimer = 0;
    HubAcceptPaused = false;
}

void CGlobal::OnBridgeAccept(CListenSocket* listener)
{
    if (listener == nullptr)
        return;
    delete BridgeThread;
    BridgeThread = new CSocketThread(MainWindow(), InboundQueue);
    if (BridgeThread->Accept(*listener)) {
        WriteActivityLog(_T("Vendor socket connected"));
        ReportLoginProgress(_T("Vendor socket connected"), true);
        return;
    }
    delete BridgeThread;
    BridgeThread = nullptr;
    ShowAppMessageBox(nullptr, _T("Error accepting connection from Vendor"), LoadResString(IDS_ERROR_CAPTION),
                      MB_ICONERROR);
}

void CGlobal::DropClient(CDataSocket* socket)
{
    if (socket == nullptr || !RemoveFromList(ClientSockets, socket))
        return;
    if (OldRegistration)
        OldRegistration->RemoveSocket(socket);
    OnLayoutClientGone(socket);
    delete socket;
}

void CGlobal::OnHubTimer()
{
    const __time64_t now = Now();
    for (POSITION pos = ClientSockets.GetHeadPosition(); pos != nullptr;) {
        CDataSocket* client = ClientSockets.GetNext(pos); // pos stays valid when this one goes
        const auto* data = IsWaiting(client) ? dynamic_cast<const CHubClientData*>(client->GetUserData()) : nullptr;
        if (data == nullptr || now < data->IdentifyDeadline)
            continue;
        CString line;
        line.Format(_T("Local client refused (%s:%d): no identify"), CString(client->PeerAddress).GetString(),
                    static_cast<int>(client->PeerPort));
        LogHubRefusal(line);
        DropClient(client);
    }
    if (HubRefusals.Since != 0 && now - HubRefusals.Since >= RefusalSummarySeconds) {
        if (HubRefusals.Unlogged > 0) {
            CString line;
            line.Format(_T("Local clients refused: %d more in the last %d s"), HubRefusals.Unlogged,
                        static_cast<int>(now - HubRefusals.Since));
            WriteActivityLog(line);
            HubRefusals.Unlogged = 0;
            HubRefusals.Since = now;
        } else {
            HubRefusals = {}; // a quiet minute: the next refusals are written again
        }
    }
}

void CGlobal::CountHubRefusal()
{
    if (HubRefusals.Since == 0)
        HubRefusals.Since = Now();
    ++HubRefusals.Unlogged;
}

void CGlobal::LogHubRefusal(const CString& line)
{
    if (HubRefusals.Since == 0)
        HubRefusals.Since = Now();
    if (HubRefusals.Logged < RefusalLinesLogged) {
        ++HubRefusals.Logged;
        WriteActivityLog(line);
        return;
    }
    ++HubRefusals.Unlogged;
}

bool CGlobal::AllowClientKeys(const CDataSocket* client, std::size_t adding)
{
    if (client == nullptr)
        return false;
    const auto limit = static_cast<std::size_t>(std::max(1, Settings.HubMaxClientKeys));
    if (client->Registrations.size() + adding <= limit)
        return true;
    CString line;
    line.Format(_T("Local client request refused (%s:%d): more than %d subscriptions"),
                CString(client->PeerAddress).GetString(), static_cast<int>(client->PeerPort), static_cast<int>(limit));
    LogHubRefusal(line);
    return false;
}

bool CGlobal::IsOwnThreadId(int id) const
{
    if (id == RequesterId || id == static_cast<int>(CDataSocket::GetThreadId()) || FindFrameById(id) != nullptr
        || (MainFrame != nullptr && FrameIdOf(MainFrame) == id) || IsClientSocket(id))
        return true;
    for (POSITION pos = SocketThreads.GetHeadPosition(); pos != nullptr;) {
        const CSocketThread* worker = SocketThreads.GetNext(pos);
        if (worker != nullptr && static_cast<int>(worker->GetThreadId()) == id)
            return true;
    }
    return BridgeThread != nullptr && static_cast<int>(BridgeThread->GetThreadId()) == id;
}

void CGlobal::LaunchQuoteBridge()
{
    delete BridgeThread;
    BridgeThread = nullptr;
    // The quote bridge is not in use in this system: nothing to start.
}

std::vector<std::pair<CString, CString>> CGlobal::HubEnvironment() const
{
    return {{CString(HubSecretVariable), CString(HubSecret)}};
}

DWORD CGlobal::StartSatelliteProgram(LPCTSTR commandLine, LPCTSTR workingFolder) const
{
    return StartProgram(commandLine, workingFolder, HubEnvironment());
}

bool CGlobal::CheckHubProof(CDataSocket* socket, const CStringA& proof) const
{
    if (socket == nullptr)
        return false;
    const auto* data = dynamic_cast<const CHubClientData*>(socket->GetUserData());
    if (data == nullptr)
        return false;
    return HubProofMatches(HubProof(HubSecret, data->Challenge), proof);
}
