// The server sessions: the directory (CSD) and connect server (CS) connection
// in ServerSocket, and one quote server (QCS) worker per region.
//
// Every server has a plain port P and a TLS port P+50; ports of 19050 and
// above run TLS. Directory connections always use TLS, connect server
// connections when the directory's reply asks for it.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"

#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Manager/core/app/login/LoginDlg.h"
#include "FrontEnd/Manager/core/app/login/PasswordHash.h"
#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "FrontEnd/Manager/core/app/startup/BrandResources.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/protocol/Version.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/AsyncSocket.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/PosixFile.h"
#include "Platform/Core/Profile.h"
#include "Platform/Core/Process.h"
#include "Platform/Core/SecureWipe.h"
#include "Platform/Core/TextEncoding.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <netdb.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

// Carries a login from the password prompt to connected servers, and takes the connections down
// again. StartLogin settles on a directory or the command line's server, PromptLogin gets the
// password, ConnectCS opens ServerSocket and OnServerConnect sends the login once the connection
// stands. ConnectQuoteServers fills Settings.QuoteEntries and starts workers kept in
// SocketThreads; entries and workers find each other by host and port, not by pointer. ConnectCS
// does nothing while ServerSocket is set, so a logout goes before a new connection. The timers
// pick up attempts that failed or fell silent.
QEL_USE_RESOURCES(SessionStrings);

namespace {
constexpr UINT TlsPortBase = CDataSocket::TlsPortBase;
constexpr UINT TlsPortOffset = 50;
// 2 MiB, asked for in each direction by SetSocketBuffers.
constexpr int ServerSocketBuffer = 0x200000;
constexpr LPCTSTR ValuesIni = _T(".\\$QelValues.ini");
// The order is fixed: index i here is ChosenEndpoints[ChosenNa + i] in SelectServer, and index 4
// (OPT) is the one ConnectQuoteServers ties to an entitlement.
constexpr LPCTSTR Regions[] = {_T("NA"), _T("LA"), _T("ASIA"), _T("EUROPE"), _T("OPT")};

CString Wide(const CStringA& text)
{
    return CString(text);
}

CStringA Ansi(const CString& text)
{
    return CStringA(text);
}
} // namespace

int ManagerProcessType()
{
    return ProcessTypes::Manager;
}

DWORD ResolveHostToIp(const wchar_t* host, bool resolve)
{
    if (host == nullptr)
        return 0;
    unsigned a = 0, b = 0, c = 0, d = 0;
    wchar_t tail = 0;
    // The tail character catches text after the fourth number: a plain address converts exactly 4
    // fields, one with a letter behind it 5, and so counts as a name. Octets 1, 2, 3, 4 give
    // 0x01020304.
    if (std::swscanf(host, L"%u.%u.%u.%u%lc", &a, &b, &c, &d, &tail) == 4 && a < 256 && b < 256 && c < 256 && d < 256)
        return (a << 24) | (b << 16) | (c << 8) | d;
    if (!resolve)
        return 0;
    // From here the call blocks until the name lookup is done. Asking for AF_INET alone is what
    // makes the cast to sockaddr_in below valid.
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(CStringA(host).GetString(), nullptr, &hints, &found) != 0 || found == nullptr)
        return 0;
    // ntohl brings the looked-up address into the same order as the dotted form above, so that
    // results of both paths can be compared. The value is taken before the list is freed.
    const DWORD ip = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return ip;
}

bool ParseHostPort(const CString& text, CString& host, int& port)
{
    const int colon = text.Find(L':');
    // Covers both a missing colon (-1) and an empty host (colon at 0).
    if (colon <= 0)
        return false;
    wchar_t* end = nullptr;
    const CString number = text.Mid(colon + 1);
    const long value = std::wcstol(number.GetString(), &end, 10);
    // No digit was read, so there is no port. Text behind the digits is let through: "host:19000x"
    // gives 19000.
    if (end == number.GetString())
        return false;
    // The outputs are written only after both parts have passed, which keeps the promise that a
    // false result changes nothing.
    host = text.Left(colon);
    port = static_cast<int>(value);
    return true;
}

CString MaskPasswordArguments(LPCTSTR commandLine)
{
    std::vector<CString> arguments = CommandLineToArgv(commandLine);
    // Argument 0 is the program itself and is left as it is.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        CString& argument = arguments[i];
        // One leading slash or dash is allowed for. "/Password:abc" has lead 1, its nine
        // characters from there match in any letter case, and Left(10) plus the stars gives
        // "/Password:***".
        const int lead = !argument.IsEmpty() && (argument[0] == L'/' || argument[0] == L'-') ? 1 : 0;
        if (argument.Mid(lead, 9).CompareNoCase(_T("Password:")) == 0)
            argument = argument.Left(lead + 9) + _T("***");
    }
    return BuildCommandLine(arguments);
}

void RecordPeerName(CDataSocket* socket)
{
    CStringA address;
    UINT port = 0;
    // When the peer cannot be read, the record keeps what ConnectCS put there: the host and port
    // that were asked for. OnServerConnect decides on TLS by this port.
    if (socket->GetPeerName(address, port)) {
        socket->PeerAddress = address;
        socket->PeerPort = port;
    }
}

void SetSocketBuffers(CDataSocket* socket, int size)
{
    socket->SetSockOpt(SO_RCVBUF, &size, sizeof size);
    socket->SetSockOpt(SO_SNDBUF, &size, sizeof size);
}

// ---------------------------------------------------------------- login

void CGlobal::StartLogin()
{
    WriteActivityLog(_T("--- Starting Login Process ---"));
    // A direct connection takes its server from the command line and skips the directory phase;
    // otherwise the login begins with a directory server, whose reply lists the others.
    if (CmdLine.DirectConnect) {
        DirectoryPhase = false;
        Settings.SetConnectHost(CmdLine.m_strServerIP);
        Settings.ConnectPort = static_cast<UINT>(CmdLine.m_nServerPort);
    } else {
        DirectoryPhase = true;
        Settings.DirAttempts = 0;
        // Without a server list or a first directory there is nothing to connect to, so the trader
        // is not asked for a password either.
        if (!LoadServerList() || !NextServer())
            return;
    }
    PromptLogin(false);
}

void CGlobal::PromptLogin(bool force)
{
    // A password kept from an earlier login is used again without a dialog, which is how a
    // reconnect runs unattended; `force` asks regardless.
    if (SessionPassword.IsEmpty() || force) {
        if (!CmdLine.m_strPid.IsEmpty() && !CmdLine.Password.IsEmpty() && !force) {
            SessionPassword = CmdLine.Password;
            // One copy of the password is enough: the session keeps it.
            SecureWipe(CmdLine.Password);
        } else {
            CLoginDlg dialog;
            dialog.m_strTraderId = CmdLine.m_strPid;
            if (!CmdLine.UsePid) {
                // Room for 50 characters and the terminating null. A remembered trader replaces
                // the command line's one in the dialog, unless UsePid is set.
                TCHAR buffer[51] = {};
                ReadProfileValue(_T("General"), _T("LastTrader"), _T(""), buffer, 51, ValuesIni);
                if (buffer[0] != 0)
                    dialog.m_strTraderId = buffer;
            }
            // On cancel no connection is started and SessionPassword stays as it was; what was
            // typed is wiped on this path as well.
            if (DoModalDialog(&dialog, true) != IDOK) {
                PostExitAskingWhileInUse();
                SecureWipe(dialog.m_strPassword);
                return;
            }
            CmdLine.m_strPid = dialog.m_strTraderId;
            CString line;
            line.Format(_T("PID: %s"), CmdLine.m_strPid.GetString());
            WriteActivityLog(line);
            // Keeps the first trader id of the run; later logins under another id leave it alone.
            if (CmdLine.m_strOriginPid.IsEmpty())
                CmdLine.m_strOriginPid = CmdLine.m_strPid;
            ReplaceLogins = dialog.m_nDisconnectOthers != 0;
            SessionPassword = dialog.m_strPassword;
            SecureWipe(dialog.m_strPassword);
            WriteProfileValue(_T("General"), _T("LastTrader"), CmdLine.m_strPid, ValuesIni);
        }
    }
    LoginId = CmdLine.m_strPid;

    // A refresh logout may have put up the progress window already, with its own text; that one is
    // then kept.
    if (LoginProgressDlg == nullptr)
        ShowLoginProgress(LoadResString(IDS_LOGGING_IN));
    ReportLoginProgress(LoadResString(IDS_STARTING_LOGIN), false);

    // Needs both the trader id and SessionPassword, so it cannot move above the prompt.
    if (EditionFlag && IsSuperUserLogin())
        SuperUserMode = true;

    // A direct login begins with the quote servers: ConnectQuoteServers sets RestartLoginPending,
    // and the quote server timer carries the login on from there.
    if (CmdLine.DirectConnect) {
        ConnectQuoteServers();
    } else {
        // ConnectCS returns at once while ServerSocket is set, so the old connection has to go
        // first.
        LogoutFromCS(9, -1, false, _T("Starting login"));
        ConnectCS(false);
    }
}

// Opens the one server connection. With `choose` the endpoint comes from the directory's reply
// through SelectServer and is stored in Settings; without it the endpoint already in Settings is
// used.
void CGlobal::ConnectCS(bool choose)
{
    if (ServerSocket != nullptr)
        return;
    const HWND main = MainWindow();
    // The timer is restarted before anything can fail, so that this attempt gets its full 6
    // seconds and an early return below is still followed by OnLoginTimer.
    KillTimer(main, LoginTimer);
    SetTimer(main, LoginTimer, LoginTimerMs, nullptr);

    if (choose) {
        CString host;
        int port = 0;
        const bool found = SelectServer(_T("CS"), _T(""), host, port);
        // The endpoint that refused is avoided for a single selection. It is forgotten even when
        // nothing was found, so the next try may take it again.
        DeniedCsEndpoint.Clear();
        if (!found) {
            WriteActivityLog(_T("Missing CS connection parameters"));
            ReportLoginProgress(_T("Missing CS connection parameters"), false);
            return;
        }
        Settings.SetConnectHost(host);
        Settings.ConnectPort = static_cast<UINT>(port);
    }

    // A working copy: Settings.ConnectPort keeps the port as given, and the shift between plain
    // and TLS is worked out afresh for each connection.
    UINT port = Settings.ConnectPort;
    if (CmdLine.DirectConnect) {
        // Where a plain connection is allowed, a TLS port goes back to its plain partner: 19050
        // becomes 19000.
        if (AllowsPlainConnection(Settings.ConnectHost) && port >= TlsPortBase)
            port -= TlsPortOffset;
    } else if (DirectoryPhase || (StationCfg.Features4 & CStationCfg::TlsToConnectServer) != 0) {
        // The test keeps the offset from being added twice: 19000 becomes 19050, while 19050 stays
        // as it is.
        if (port < TlsPortBase)
            port += TlsPortOffset;
    } else if (port >= TlsPortBase) {
        // The directory's reply did not ask for TLS, so a TLS port is turned into the plain one,
        // 19060 into 19010.
        port -= TlsPortOffset;
    }

    const CString& host = Settings.ConnectHost;
    const LPCTSTR kind = DirectoryPhase ? _T("CSD") : _T("CS");
    CString line;
    line.Format(_T("Connecting to %s... (%s:%u)"), kind, host.GetString(), port);
    WriteActivityLog(line);
    line.Format(_T("Connecting to %s..."), kind);
    ReportLoginProgress(line, false);

    auto* socket = new CDataSocket(main);
    ServerSocket = socket;
    socket->Create(0, SOCK_STREAM, FD_ALL_EVENTS);
    // Recorded before connecting, so that a connection error can still be logged with the address
    // that was tried.
    socket->PeerAddress = Ansi(host);
    socket->PeerPort = port;
    socket->State = LinkStates::ConnectPending;
    SetSocketBuffers(socket, ServerSocketBuffer);
    // Until the connection stands only its result and a close are of interest; OnServerConnect
    // switches to reading and writing.
    socket->AsyncSelect(FD_CONNECT | FD_CLOSE);
    // A connection made at once brings the same handler into play as one reported later, with
    // error 0.
    if (socket->Connect(host.GetString(), port)) {
        OnServerConnect(reinterpret_cast<WPARAM>(socket), 0);
        return;
    }
    if (CAsyncSocket::GetLastError() == WSAEWOULDBLOCK)
        return; // the result comes as WM_APP
    line.Format(_T("Failed connecting to CS (%s:%d)"), host.GetString(), static_cast<int>(port));
    WriteActivityLog(line);
    ReportLoginProgress(_T("Failed connecting to CS"), false);
    // ServerSocket must be null again, or the guard at the top would turn away every later
    // attempt. The login timer is still running and takes it from here.
    delete socket;
    ServerSocket = nullptr;
}

// True when `host` may be reached without TLS. UseSsl on the command line rules that out for every
// host. The name is not looked up: apart from "localhost", only a numeric address whose first
// octet is 127 counts as this machine. A refusal is logged.
bool CGlobal::AllowsPlainConnection(const CString& host)
{
    if (CmdLine.UseSsl)
        return false;
    // The password goes out in the login: in clear only to this machine.
    if (host.CompareNoCase(_T("localhost")) == 0 || (ResolveHostToIp(host, false) >> 24) == 127)
        return true;
    CString line;
    line.Format(_T("NoSSL ignored for %s: only a server on this machine is reached without TLS"), host.GetString());
    WriteActivityLog(line);
    return false;
}

// Moves on to the next directory server; the argument is not used. When NextServer has none to
// offer, the present connection and state are left untouched.
void CGlobal::NextCSD(CString)
{
    if (NextServer()) {
        LogoutFromCS(7, -1, false, _T("Next CSD"));
        ConnectCS(false);
    }
}

// Finds the endpoint for a server type and region. An endpoint chosen explicitly wins over ping
// times and over an earlier refusal; otherwise the directory's list decides. On false, `host` and
// `port` are unchanged.
bool CGlobal::SelectServer(LPCTSTR type, LPCTSTR region, CString& host, int& port)
{
    const CString typeText = type;
    const CString regionText = region;
    if (typeText == _T("CS") && ChosenEndpoints[ChosenCs].IsSet()) {
        host = ChosenEndpoints[ChosenCs].Host;
        port = ChosenEndpoints[ChosenCs].Port;
        return true;
    }
    if (typeText == _T("QCS")) {
        for (int i = 0; i < 5; ++i) {
            const ServerEndpoint& chosen = ChosenEndpoints[ChosenNa + i];
            if (regionText == Regions[i]) {
                if (chosen.IsSet()) {
                    host = chosen.Host;
                    port = chosen.Port;
                    return true;
                }
                // The region is known but has no chosen endpoint, so the search goes on in the
                // server list below.
                break;
            }
        }
    }
    // The endpoint that last refused a login of this type, if there is one. The callers clear it
    // after selecting.
    const ServerEndpoint* avoid = nullptr;
    if (typeText == _T("CS"))
        avoid = &DeniedCsEndpoint;
    else if (typeText == _T("QCS"))
        avoid = &DeniedQcsEndpoint;

    // Before a directory has replied there is no list, and nothing can be selected.
    const CLoginMsg* list = MsgHandler ? MsgHandler->ServerListReply.get() : nullptr;
    if (list == nullptr)
        return false;
    const CStringA typeA = Ansi(typeText);
    const CStringA regionA = Ansi(regionText);
    auto eligible = [&](const CLoginServerItem& item) {
        // A negative time marks a server that did not answer the ping. PingLoginServers leaves the
        // times alone when pinging as a whole failed, so that such a failure does not rule out
        // every server here.
        if (item.ServerType != typeA || item.Region != regionA || item.PingTime < 0)
            return false;
        // Host and port must both match: another port on the same host remains eligible.
        return avoid == nullptr || !(Wide(item.Ip) == avoid->Host && item.Port == avoid->Port);
    };
    int best = 99999;
    for (const auto& owned : list->Servers) {
        const CLoginServerItem& item = *owned;
        if (eligible(item) && item.PingTime < best)
            best = item.PingTime;
    }
    std::vector<const CLoginServerItem*> candidates;
    for (const auto& owned : list->Servers) {
        const CLoginServerItem& item = *owned;
        // Servers within 5 ms of the fastest count as equal. With times of 12, 15, 17 and 18 the
        // limit is 17, and the first three are candidates.
        if (eligible(item) && item.PingTime <= best + 5)
            candidates.push_back(&item);
    }
    if (candidates.empty())
        return false;
    std::srand(static_cast<unsigned>(Now()));
    // Drawing among the near-equal servers spreads the logins instead of sending them all to the
    // fastest. The list is not empty here, which the remainder needs.
    const CLoginServerItem* chosen = candidates[static_cast<std::size_t>(std::rand()) % candidates.size()];
    host = Wide(chosen->Ip);
    port = chosen->Port;
    return true;
}

// ---------------------------------------------------------- quote servers

void CGlobal::AddQuoteEntry(LPCTSTR host, int port, LPCTSTR region)
{
    // Each entry lives in its own allocation, so a pointer to it stays good when the vector grows;
    // it ends when the list is cleared.
    auto entry = std::make_unique<CQuoteServerEntry>();
    entry->Host = host;
    entry->Port = port;
    entry->Region = region;
    Settings.QuoteEntries.push_back(std::move(entry));
}

// An empty list counts as connected.
bool CGlobal::AllQuoteServersConnected() const
{
    for (const auto& entry : Settings.QuoteEntries) {
        if (!entry->Connected)
            return false;
    }
    return true;
}

// Starts the quote side from nothing: the old workers and entries go, an entry is made for each
// region that has a usable server (or for each address on the command line), and then the
// connections are started.
void CGlobal::ConnectQuoteServers()
{
    DeleteSocketThreads();
    MsgHandler->RegisterCount = 0;
    Settings.ClearQuoteServerEntries();
    if (!CmdLine.DirectConnect) {
        bool present[5] = {};
        const bool optAllowed = (StationCfg.QuoteEntitlement0 & CStationCfg::OptionQuoteServer) != 0;
        if (const CLoginMsg* list = MsgHandler ? MsgHandler->ServerListReply.get() : nullptr) {
            for (const auto& owned : list->Servers) {
        const CLoginServerItem& item = *owned;
                if (item.ServerType != "QCS")
                    continue;
                for (int i = 0; i < 5; ++i) {
                    // OPT servers are passed over unless the station is entitled to them, even
                    // when the directory lists some.
                    if (i == 4 && !optAllowed)
                        continue;
                    if (Wide(item.Region) == Regions[i])
                        present[i] = true;
                }
            }
        }
        for (int i = 0; i < 5; ++i) {
            CString host;
            int port = 0;
            // A listed region can still end up without an entry, when none of its servers answered
            // the ping or the only one is the endpoint that refused.
            if (present[i] && SelectServer(_T("QCS"), Regions[i], host, port))
                AddQuoteServerEntry(host, port, Regions[i]);
        }
        // Cleared after the loop, so that all regions avoid the refused endpoint and not just the
        // first.
        DeniedQcsEndpoint.Clear();
    } else {
        // Addresses and ports come as two lists; an address without a port, or a port without an
        // address, is dropped.
        const std::size_t count = std::min(CmdLine.QuoteServerIps.size(), CmdLine.QuoteServerPorts.size());
        // The empty region marks a fixed address: RetryQuoteServers then goes back to the same
        // server instead of selecting another.
        for (std::size_t i = 0; i < count; ++i)
            AddQuoteServerEntry(CmdLine.QuoteServerIps[i], CmdLine.QuoteServerPorts[i], _T(""));
    }
    const HWND main = MainWindow();
    KillTimer(main, QuoteServerTimer);
    SetTimer(main, QuoteServerTimer, QuoteServerTimerMs, nullptr);
    // While this is set OnLoginTimer holds back, and the next tick of the quote server timer moves
    // the login on.
    RestartLoginPending = true;
    // ConnectQCS may not change the list; the entries stay where they are.
    for (const auto& entry : Settings.QuoteEntries)
        ConnectQCS(entry.get(), entry->Port, nullptr);
}

// Starts a worker for `entry` and, when `old` is given, replaces that one. `old` is deleted here
// whether or not the new connection succeeds, so the caller must not use it afterwards.
void CGlobal::ConnectQCS(CQuoteServerEntry* entry, int port, CSocketThread* old)
{
    // An entry that a server redirected connects to its alternate address.
    const CString host =
        entry->AltPort != 0 && port == entry->AltPort && !entry->AltHost.IsEmpty() ? entry->AltHost : entry->Host;
    CString line;
    line.Format(_T("Connecting to QCS...(%s:%d)"), host.GetString(), port);
    WriteActivityLog(line);
    ReportLoginProgress(_T("Connecting to QCS..."), false);
    auto* worker = new CSocketThread(MainWindow(), InboundQueue);
    if (old != nullptr) {
        // The old worker leaves the list and the other records before it is deleted, or they would
        // hold a pointer to freed memory.
        RemoveFromList(SocketThreads, old);
        ForgetQuoteWorker(old);
        delete old;
    }
    if (worker->Connect(host.GetString(), port)) {
        // The list takes the worker over only now. OnServerConnect ignores results from workers
        // that are not on it.
        SocketThreads.AddTail(worker);
        return;
    }
    line.Format(_T("Failed connecting to QCS (%s:%d)"), host.GetString(), port);
    WriteActivityLog(line);
    ReportLoginProgress(_T("Failed connecting to QCS"), false);
    // The entry remains, not connected, so RetryQuoteServers can try it again.
    delete worker;
}

// Reconnects the entries that are down and leaves the connected ones alone. An entry with a region
// may move to another server; one from the command line keeps its address.
void CGlobal::RetryQuoteServers()
{
    for (const auto& owned : Settings.QuoteEntries) {
        CQuoteServerEntry* entry = owned.get();
        if (entry->Connected)
            continue;
        if (!entry->Region.IsEmpty()) {
            CString host;
            int port = 0;
            // With no eligible server the entry and its old worker are left as they are until the
            // next retry.
            if (!SelectServer(_T("QCS"), entry->Region, host, port))
                continue;
            // The old worker is found by the address it was made for.
            CSocketThread* old = FindQuoteThread(entry);
            entry->Host = host;
            entry->Port = port;
            // The alternate address belonged to the server just given up. Left in place, it could
            // match a worker of that server to this entry.
            entry->AltHost.Empty();
            entry->AltPort = 0;
            ConnectQCS(entry, entry->Port, old);
        } else {
            ConnectQCS(entry, entry->Port, FindQuoteThread(entry));
        }
    }
    DeniedQcsEndpoint.Clear();
}

// The worker connected, or connecting, to the entry's address; null when there is none, which
// ConnectQCS takes as nothing to replace.
CSocketThread* CGlobal::FindQuoteThread(const CQuoteServerEntry* entry) const
{
    for (POSITION pos = SocketThreads.GetHeadPosition(); pos != nullptr;) {
        CSocketThread* worker = SocketThreads.GetNext(pos);
        if (worker != nullptr && entry->Matches(worker->PeerHost, worker->PeerPort))
            return worker;
    }
    return nullptr;
}

// Compares addresses only and does not look into `pointer`.
bool CGlobal::IsThreadSocket(const void* pointer) const
{
    for (POSITION pos = SocketThreads.GetHeadPosition(); pos != nullptr;) {
        if (SocketThreads.GetNext(pos) == pointer)
            return true;
    }
    return false;
}

// Window messages name a worker by its 32-bit id, while plain sockets are named by their pointer.
// A value beyond 32 bits can therefore be no worker, and zero is none.
CSocketThread* CGlobal::WorkerFromParam(WPARAM param) const
{
    if (param == 0 || param > 0xFFFFFFFFu)
        return nullptr;
    return CSocketThread::FromId(static_cast<DWORD>(param));
}

// -------------------------------------------------------- connect results

void CGlobal::OnServerConnect(WPARAM param, int error)
{
    CString line;
    // A result for a socket that has since been replaced does not match here, falls through to the
    // worker lookup and is normally dropped there.
    if (ServerSocket != nullptr && param == reinterpret_cast<WPARAM>(ServerSocket)) {
        CDataSocket* socket = ServerSocket;
        if (error != 0) {
            line.Format(_T("CS connection error-%d (%s:%d)"), error, Wide(socket->PeerAddress).GetString(),
                        static_cast<int>(socket->PeerPort));
            WriteActivityLog(line);
            ReportLoginProgress(_T("CS connection error"), false);
            // A directory that cannot be reached gives way to the next one; for a connect server
            // the attempt ends and the login timer starts over. Either way `socket` may be deleted
            // by now and must not be touched.
            if (DirectoryPhase)
                NextCSD(_T(""));
            else
                LogoutFromCS(13, -1, false, _T("Connection error"));
            return;
        }
        int noDelay = 1;
        // Small messages go out at once instead of being held back to be joined with later ones.
        socket->SetSockOpt(TCP_NODELAY, &noDelay, sizeof noDelay, IPPROTO_TCP);
        socket->AsyncSelect(FD_READ | FD_WRITE | FD_CLOSE);
        RecordPeerName(socket);
        socket->State = LinkStates::Connected;
        // Silence is counted from the connection, so OnPingTimer does not measure from a time
        // before it.
        socket->LastRecvTime = Now();
        // Each connection is a session of its own: its login downloads the
        // accounts once more (a refresh logout emptied them), behind the
        // configuration this session brings.
        AccountsRequested = false;
        MsgHandler->StationConfigSeen = false;
        // The port alone decides on TLS. The handshake is started before SendLoginMsg, because the
        // login carries the password.
        if (socket->PeerPort >= TlsPortBase && !socket->StartSsl()) {
            // No login goes out: the login timer ends the attempt.
            socket->AsyncSelect(0);
            return;
        }
        const LPCTSTR kind = DirectoryPhase ? _T("CSD") : _T("CS");
        line.Format(_T("%s connected (%s:%d)"), kind, Wide(socket->PeerAddress).GetString(),
                    static_cast<int>(socket->PeerPort));
        WriteActivityLog(line);
        line.Format(_T("%s connected"), kind);
        ReportLoginProgress(line, true);
        // The empty text makes this an ordinary login with SessionPassword, not a change of
        // password.
        SendLoginMsg(socket, _T(""));
        return;
    }

    CSocketThread* worker = WorkerFromParam(param);
    // Only workers on the list are ours to handle here; a result from one already dropped, or from
    // the bridge's thread, ends here.
    if (worker == nullptr || !IsThreadSocket(worker))
        return;
    if (error != 0) {
        line.Format(_T("QCS connection error-%d (%s:%d)"), error, worker->PeerHost.GetString(), worker->PeerPort);
        WriteActivityLog(line);
        ReportLoginProgress(_T("QCS connection error"), false);
        // Deletes the worker, so nothing below may use it.
        LogoutFromQCS(worker, 5);
        return;
    }
    for (const auto& entry : Settings.QuoteEntries) {
        if (entry->Matches(worker->PeerHost, worker->PeerPort)) {
            // From here RetryQuoteServers leaves this entry alone, until LogoutFromQCS takes the
            // mark back.
            entry->Connected = true;
            break;
        }
    }
    line.Format(_T("QCS connected (%s:%d)"), worker->PeerHost.GetString(), worker->PeerPort);
    WriteActivityLog(line);
    ReportLoginProgress(_T("QCS connected"), true);

    CIdentifyMsg identify;
    const CStringA pid = Ansi(CmdLine.m_strPid);
    identify.Object = pid;
    identify.Pid = pid;
    identify.ThreadId = static_cast<int>(CDataSocket::GetThreadId());
    identify.ProcessType = ManagerProcessType();
    // Has to come before the local address and port are set, since those are copied from the
    // message's source fields.
    worker->SetSourceInfo(&identify);
    identify.LocalHostName = worker->ComputerName;
    identify.LocalIp = identify.SourceIp;
    identify.LocalPort = identify.SourcePort;
    identify.Version = VersionToNumber(Ansi(GetAppVersionText()));
    identify.CompressMsgs = true;
    identify.SetReason(MsgReasons::PropagateRegistration);
    identify.Encoding = '2';
    worker->SendMsg(&identify);
}

bool CGlobal::IsSuperUserLogin() const
{
    const CString pid = GetPrivateProfileString(_T("General"), _T("SuperUserPid"), _T(""), _T(".\\$QelGlobal.ini"));
    // Without a configured super user nobody is one; the id must match exactly.
    if (pid.IsEmpty() || CmdLine.m_strPid != pid)
        return false;
    CString password = SessionPassword;
    // The hash is checked against the upper-case form, so letter case in the password makes no
    // difference. The work is done on a copy, wiped below, and SessionPassword keeps its spelling.
    password.MakeUpper();
    const bool matches = MatchesPasswordHash(
        GetPrivateProfileString(_T("General"), _T("SuperUserPassword"), _T(""), _T(".\\$QelGlobal.ini")), password);
    SecureWipe(password);
    return matches;
}

void CGlobal::SendLoginMsg(CDataSocket* socket, CString newPassword)
{
    if (socket == nullptr)
        return;
    CLoginMsg login;
    login.Compressed = true;
    login.Pid = Ansi(CmdLine.m_strPid);
    // A new password is sent in place of the session's and also changes the flags below;
    // SessionPassword itself is not updated here.
    login.Password = Ansi(newPassword.IsEmpty() ? SessionPassword : newPassword);
    login.ProcessType = ManagerProcessType();
    CStringA localAddress;
    UINT localPort = 0;
    socket->GetSockName(localAddress, localPort);
    const CStringA hostName = qel::LocalHostName();
    login.LocalHostName = hostName;
    login.LocalIp = localAddress;
    login.LocalPort = static_cast<int>(localPort);
    login.SourceHostName = hostName;
    login.SourceIp = localAddress;
    login.SourcePort = static_cast<int>(localPort);
    login.QuoteProvider = QuoteProvider;
    login.Version = VersionToNumber(Ansi(GetAppVersionText()));
    login.QcsIp = Ansi(BuildQcsList());
    login.ReplaceLogin = ReplaceLogins;
    // A directory login with the session's password gives 0x80 | 0x20 = 0xA0; a connect server
    // login with a new password gives 0x80 | 0x44 = 0xC4.
    login.LoginFlags = 0x80 | (DirectoryPhase ? 0x20 : 0) | (newPassword.IsEmpty() ? 0 : 0x44);
    login.Brand = Ansi(GetMakerName()) + "_" + Ansi(LanguageCode);
    CStringA frame;
    // Encoding here keeps the frame in reach of the wipe below. If it fails nothing is sent, and
    // the login timer ends the attempt.
    if (login.QelEncode(frame))
        socket->Send(frame.GetString(), frame.GetLength(), false);
    // The encoded frame and the message held the password in clear.
    SecureWipe(frame);
    SecureWipe(login.Password);
    SecureWipe(newPassword);
}

// ---------------------------------------------------------------- logouts

void CGlobal::LogoutFromCS(int code, int reason, bool refresh, CString text)
{
    // May be called without a connection: the farewell is skipped, and the login state below is
    // reset all the same.
    if (ServerSocket != nullptr) {
        CLogoutMsg logout;
        logout.LogoutReason = code;
        // A negative `reason` leaves the message's reason as it is.
        if (reason >= 0)
            logout.SetReason(static_cast<MsgReasons>(reason));
        SendToServer(&logout);
        CString line;
        line.Format(_T("Logout from CS: %s (%s:%d)"), text.GetString(), Wide(ServerSocket->PeerAddress).GetString(),
                    static_cast<int>(ServerSocket->PeerPort));
        WriteActivityLog(line);
        ReportLoginProgress(_T("Logout from CS"), false);
        CDataSocket* socket = ServerSocket;
        // Cleared before the delete, so that code running during the destruction finds no
        // connection rather than one half gone.
        ServerSocket = nullptr;
        delete socket;
    }
    LoggedIn = false;
    WarningState = 0;
    // No child of a swipe can go out any more: the swipes end, their books released.
    CancelAllSwipeOrders(nullptr, nullptr, false);
    SendGeneralMsg(3);
    // The menus and tool bars show the logout at once.
    if (CWinApp* app = AfxGetApp())
        app->OnIdle(0);
    // With the progress window already up a login is under way, and the data has been dealt with;
    // a second refresh logout then clears nothing.
    if (refresh && LoginProgressDlg == nullptr) {
        // A dialog waiting for the trader ends, the windows let go of this
        // session's data, and the next login's replies fill the cache anew.
        Services.BroadcastLogout();
        Services.CloseMaintenanceWindows();
        Cache.ResetLoginData();
        text += _T(" - Please wait... refreshing data.");
        // With an empty `text` the joined line would begin with a space.
        text.Trim();
        ShowLoginProgress(text);
    }
}

// Ends one quote connection; the others and ServerSocket stay up. The worker is deleted, so the
// caller's pointer is dead afterwards.
void CGlobal::LogoutFromQCS(CSocketThread* worker, int code)
{
    if (worker == nullptr)
        return;
    CString line;
    line.Format(_T("Logout from QCS-%d (%s:%d)"), code, worker->PeerHost.GetString(), worker->PeerPort);
    WriteActivityLog(line);
    ReportLoginProgress(_T("Logout from QCS"), false);
    // All references to the worker go before the delete at the end, and its host and port are
    // still needed for finding the entry below.
    RemoveFromList(SocketThreads, worker);
    ForgetQuoteWorker(worker);
    // The quotes it delivered are stale from here: the risk figures stop
    // using them, and the next position update asks for them again.
    Cache.ClearQuoteSocketData(worker);
    for (const auto& entry : Settings.QuoteEntries) {
        if (entry->Matches(worker->PeerHost, worker->PeerPort)) {
            // Marks the entry as one for RetryQuoteServers to pick up.
            entry->Connected = false;
            break;
        }
    }
    delete worker;
}

// Ends all quote workers at once, without a logout for each. Settings.QuoteEntries is not touched;
// ConnectQuoteServers rebuilds it after calling this.
void CGlobal::DeleteSocketThreads()
{
    // The workers stop before the queue is emptied, so that none can queue
    // behind the clearing.
    while (!SocketThreads.IsEmpty())
        delete SocketThreads.RemoveHead();
    // The cache's lists of connections by object point to the workers gone.
    Cache.ClearSocketThreadLists();
    QuoteSockets.clear();
    InboundQueue.Clear();
}

void CGlobal::OnSocketClosed(WPARAM param)
{
    if (param == 0)
        return;
    if (ServerSocket != nullptr && param == reinterpret_cast<WPARAM>(ServerSocket)) {
        // A lost server connection is a refresh logout: the windows let go of their data, and the
        // next login loads it again.
        LogoutFromCS(11, -1, true, _T("Socket closed"));
        return;
    }
    for (POSITION pos = ClientSockets.GetHeadPosition(); pos != nullptr;) {
        CDataSocket* client = ClientSockets.GetNext(pos);
        if (client != nullptr && param == reinterpret_cast<WPARAM>(client)) {
            // The loop is left straight after this, so it does not matter what dropping the client
            // does to the list being walked.
            DropClient(client);
            return;
        }
    }
    CSocketThread* worker = WorkerFromParam(param);
    if (worker == nullptr)
        return;
    if (IsThreadSocket(worker)) {
        LogoutFromQCS(worker, 3);
    } else if (worker == BridgeThread) {
        // The bridge's thread is not in SocketThreads. When its connection closes the bridge is
        // launched again, with no logout.
        LaunchQuoteBridge();
    }
}

// ------------------------------------------------------------------ texts

CString CGlobal::BuildQcsList() const
{
    // Builds one item per worker whose server address is known, as pid(address:port)|region, with
    // a comma and a space between items. The result is empty when there is none, as in a first
    // login to a directory.
    CString text;
    for (POSITION pos = SocketThreads.GetHeadPosition(); pos != nullptr;) {
        const CSocketThread* worker = SocketThreads.GetNext(pos);
        if (worker == nullptr || worker->ServerAddress.IsEmpty())
            continue;
        if (!text.IsEmpty())
            text += _T(", ");
        const CString address = Wide(worker->ServerAddress);
        CString item;
        item.Format(_T("%s(%s:%d)|%s"), Wide(worker->ServerPid).GetString(), address.GetString(), worker->PeerPort,
                    RegionOfServer(address, worker->PeerPort).GetString());
        text += item;
    }
    return text;
}

// Finds the region by comparing resolved addresses, so an entry holding a host name still matches
// a server known by number. The lookups may block; testing the port first spares those for entries
// that cannot match.
CString CGlobal::RegionOfServer(CString address, int port) const
{
    const DWORD ip = ResolveHostToIp(address, true);
    for (const auto& entry : Settings.QuoteEntries) {
        // An `ip` of 0 means the lookup failed. Without this test two names that both fail to
        // resolve would count as the same server.
        if (port == entry->Port && ip != 0 && ResolveHostToIp(entry->Host, true) == ip)
            return entry->Region;
        if (!entry->AltHost.IsEmpty() && port == entry->AltPort && ip != 0
            && ResolveHostToIp(entry->AltHost, true) == ip)
            return entry->Region;
    }
    return _T("?");
}

// Sends to the quote workers and returns how many took the message. With `identifiedOnly` those
// whose state is not Ok are passed over.
int CGlobal::SendToQuoteServers(CBaseMsg* msg, bool identifiedOnly)
{
    int taken = 0;
    for (POSITION pos = SocketThreads.GetHeadPosition(); pos != nullptr;) {
        CSocketThread* worker = SocketThreads.GetNext(pos);
        if (worker == nullptr || (identifiedOnly && worker->GetState() != LinkStates::Ok))
            continue;
        // The hook runs before the send, so it also sees messages that the worker then fails to
        // take.
        if (QuoteSendHook)
            QuoteSendHook(worker, *msg);
        if (worker->SendMsg(msg))
            ++taken;
    }
    return taken;
}

bool CGlobal::SendQuoteModeToQuoteServers()
{
    return false;
}

// ----------------------------------------------------------------- timers

void CGlobal::OnLoginTimer()
{
    // In the directory phase a tick means that this directory led nowhere in 6 seconds, and the
    // next one gets its turn.
    if (DirectoryPhase) {
        NextCSD(_T(""));
        return;
    }
    // Between the server list and timer 2's switch to the connect server
    // the session waits for the quote servers; both timers run 6 seconds,
    // and this one was started first, so it would otherwise always end a
    // login that is on its way.
    if (RestartLoginPending)
        return;
    // Any state short of Ok counts as a failed login. Both kinds of connection are taken down
    // before StartLogin, which asks nothing while SessionPassword is still held.
    if (ServerSocket == nullptr || ServerSocket->State != LinkStates::Ok) {
        LogoutFromCS(15, -1, true, _T("Login timeout"));
        DeleteSocketThreads();
        Services.BroadcastLoginTimeout();
        ReconnectPending = false;
        StartLogin();
    }
}

void CGlobal::OnQuoteServerTimer()
{
    if (RestartLoginPending) {
        BroadcastRefreshData();
        ReconnectPending = true;
        return;
    }
    // Outside a login in progress, missing quote servers are reconnected only while the connect
    // server session is fully up.
    if (!DirectoryPhase && ServerSocket != nullptr && ServerSocket->State == LinkStates::Ok
        && !AllQuoteServersUp()) {
        ReconnectPending = true;
        ReconnectQuoteServers();
    }
}

void CGlobal::OnPingTimer()
{
    CPingMsg ping;
    for (POSITION pos = SocketThreads.GetHeadPosition(); pos != nullptr;) {
        if (CSocketThread* worker = SocketThreads.GetNext(pos))
            worker->SendMsg(&ping);
    }
    // Before the login the ping would only be dropped.
    if (LoggedIn)
        SendToServer(&ping);
    // Relies on the order of LinkStates: everything from Connected upward has a LastRecvTime worth
    // measuring.
    if (ServerSocket != nullptr && ServerSocket->State >= LinkStates::Connected) {
        const __time64_t silent = Now() - ServerSocket->LastRecvTime;
        // Both limits are exclusive: 40 seconds of silence still pass, 41 set the warning, and 241
        // log out with a refresh. The check runs every 20 seconds, so either may come that much
        // later than its limit.
        if (silent > SilenceLogoutSeconds)
            LogoutFromCS(12, -1, true, LoadResString(IDS_CONNECTION_TIMED_OUT));
        else if (silent > SilenceWarningSeconds)
            WarningState = 2;
        else
            WarningState = 0; // heard again: the lamp goes back to green
    }
    // A timer tick is no idle message: the lamps show the silence now, not
    // at the next key or mouse move.
    if (CWinApp* app = AfxGetApp())
        app->OnIdle(0);
}

void CGlobal::BroadcastRefreshData()
{
    Services.BroadcastRefreshData();
}

// ------------------------------------------------------ directory servers

