/*
 * Runs a non-blocking socket as a small state machine over the thread's event loop. The operations
 * call the system, record the outcome in flags and let UpdateWatch turn those flags into the
 * readiness the loop waits for. The loop then calls HandleEvents, which disarms an event before
 * calling its handler; Receive, Accept or a Send that would block arms it again. During a dispatch
 * the watch is left alone until the handlers are done. Handlers may close or destroy the socket,
 * so the dispatch checks for both after they return.
 */
#include "Platform/Core/AsyncSocket.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/LastError.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Shares one stored value with GetLastError, so setting either error changes what both report.
int WSAGetLastError()
{
    return static_cast<int>(GetLastError());
}

void WSASetLastError(int error)
{
    SetLastError(static_cast<DWORD>(error));
}

namespace qel {

// Lets callers compare against Windows codes only. Several errno values may fold into one code,
// and an unlisted value becomes WSAEINVAL.
int ErrnoToWsaError(int err)
{
    switch (err) {
    case 0: return 0;
    case EINTR: return WSAEINTR;
    // A descriptor that is not open is reported like a handle that is not a socket.
    case EBADF: return WSAENOTSOCK;
    case EACCES:
    case EPERM: return WSAEACCES;
    case EFAULT: return WSAEFAULT;
    case EINVAL: return WSAEINVAL;
    case EMFILE:
    case ENFILE: return WSAEMFILE;
#if EAGAIN != EWOULDBLOCK
    // Compiled only where the two values differ, since equal case labels in one switch are an
    // error.
    case EWOULDBLOCK:
#endif
    case EAGAIN:
    // A connect under way also reads as would-block, the code Windows programs expect from a
    // non-blocking connect.
    case EINPROGRESS: return WSAEWOULDBLOCK;
    case EALREADY: return WSAEALREADY;
    case ENOTSOCK: return WSAENOTSOCK;
    case EDESTADDRREQ: return WSAEDESTADDRREQ;
    case EMSGSIZE: return WSAEMSGSIZE;
    case EPROTOTYPE: return WSAEPROTOTYPE;
    case ENOPROTOOPT: return WSAENOPROTOOPT;
    case EPROTONOSUPPORT: return WSAEPROTONOSUPPORT;
    case ESOCKTNOSUPPORT: return WSAESOCKTNOSUPPORT;
    case EOPNOTSUPP: return WSAEOPNOTSUPP;
    case EPFNOSUPPORT: return WSAEPFNOSUPPORT;
    case EAFNOSUPPORT: return WSAEAFNOSUPPORT;
    case EADDRINUSE: return WSAEADDRINUSE;
    case EADDRNOTAVAIL: return WSAEADDRNOTAVAIL;
    case ENETDOWN: return WSAENETDOWN;
    case ENETUNREACH: return WSAENETUNREACH;
    case ENETRESET: return WSAENETRESET;
    case ECONNABORTED: return WSAECONNABORTED;
    case ECONNRESET:
    case EPIPE: return WSAECONNRESET; // a write after the peer's reset
    case ENOBUFS:
    case ENOMEM: return WSAENOBUFS;
    case EISCONN: return WSAEISCONN;
    case ENOTCONN: return WSAENOTCONN;
    case ESHUTDOWN: return WSAESHUTDOWN;
    case ETIMEDOUT: return WSAETIMEDOUT;
    case ECONNREFUSED: return WSAECONNREFUSED;
    case EHOSTDOWN: return WSAEHOSTDOWN;
    case EHOSTUNREACH: return WSAEHOSTUNREACH;
    default: return WSAEINVAL;
    }
}

CStringA LocalHostName()
{
    // One byte more than gethostname is told of, so a name that fills all 128 characters still
    // ends in a null.
    char name[129] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return CStringA();
    name[128] = '\0';
    return CStringA(name);
}

} // namespace qel

namespace {

// Returns SOCKET_ERROR for the int operations. BOOL functions add ", FALSE" after the call,
// because -1 would count as true.
int SetErrno(int err)
{
    WSASetLastError(qel::ErrnoToWsaError(err));
    return SOCKET_ERROR;
}

BOOL Fail(int wsaError)
{
    WSASetLastError(wsaError);
    return FALSE;
}

// The errors a connect may end with once it is under way: Windows reports
// them by the connect notification, never by the call.
bool IsConnectOutcome(int err)
{
    // Connect delays these errors to OnConnect; other errors, such as a bad argument, fail the
    // call itself.
    return err == ECONNREFUSED || err == ENETUNREACH || err == EHOSTUNREACH || err == ETIMEDOUT ||
           err == ECONNRESET;
}

// Answers false when the text is not a dotted IPv4 address. Family and port are already filled in
// by then, which the name lookup in Connect relies on.
bool FillAddress(const char* address, UINT port, sockaddr_in& out)
{
    std::memset(&out, 0, sizeof out);
    out.sin_family = AF_INET;
    out.sin_port = htons(static_cast<uint16_t>(port));
    // No address means all local interfaces, as a bind wants; Connect by host refuses an empty
    // host before it gets here.
    if (!address || !*address) {
        out.sin_addr.s_addr = htonl(INADDR_ANY);
        return true;
    }
    return ::inet_pton(AF_INET, address, &out.sin_addr) == 1;
}

BOOL AddressText(const sockaddr_in& in, CStringA& address, UINT& port)
{
    char text[INET_ADDRSTRLEN] = {};
    if (!::inet_ntop(AF_INET, &in.sin_addr, text, sizeof text))
        return Fail(WSAEINVAL);
    address = text;
    port = ntohs(in.sin_port);
    return TRUE;
}

// The own (getsockname) or the peer's (getpeername) address of a socket.
BOOL SocketName(int fd, int (*query)(int, sockaddr*, socklen_t*), CStringA& address, UINT& port)
{
    sockaddr_in in{};
    socklen_t length = sizeof in;
    if (query(fd, reinterpret_cast<sockaddr*>(&in), &length) != 0)
        return SetErrno(errno), FALSE;
    return AddressText(in, address, port);
}

// Converts only after success, so a failed query leaves the caller's string as it was.
BOOL Widen(BOOL ok, const CStringA& narrow, CString& wide)
{
    if (ok)
        wide = CString(narrow);
    return ok;
}

} // namespace

CAsyncSocket::CAsyncSocket() = default;

CAsyncSocket::~CAsyncSocket()
{
    // Marks the guards from the innermost outwards before anything else, so a dispatch still on
    // the stack learns that it must not touch the object again.
    for (LifeGuard* guard = m_guards; guard; guard = guard->m_outer)
        guard->m_destroyed = true;
    // Derived parts are already destroyed here, so an override of Close is not run; a derived
    // class must release its own things in its destructor.
    CAsyncSocket::Close();
}

// Returns the connection state to that of a new object. m_inDispatch and m_guards stay, because a
// handler may close the socket while HandleEvents is still running, and m_connectHost stays
// readable after a close.
void CAsyncSocket::Reset()
{
    m_hSocket = INVALID_SOCKET;
    m_loop = nullptr;
    m_events = 0;
    m_watched = 0;
    m_isWatched = false;
    m_nonBlocking = false;
    m_connected = false;
    m_connecting = false;
    m_listening = false;
    m_readArmed = true;
    m_writeArmed = false;
    m_eof = false;
    m_closeReported = false;
    m_connectTimer = 0;
}

BOOL CAsyncSocket::Create(UINT port, int type, long events, const char* address)
{
    if (m_hSocket != INVALID_SOCKET)
        return Fail(WSAEINVAL);
    const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return SetErrno(errno), FALSE;
    m_hSocket = fd;
    m_loop = &qel::CurrentEventLoop();
    if ((port != 0 || (address && *address)) && !Bind(port, address)) {
        // Keeps the bind error, since Close is virtual and may change the last error on the way.
        const int error = WSAGetLastError();
        Close();
        return Fail(error);
    }
    return AsyncSelect(events);
}

BOOL CAsyncSocket::Create(UINT port, int type, long events, const wchar_t* address)
{
    const CStringA narrow(address ? CStringA(CString(address)) : CStringA());
    // A null address stays null, so it still means that none was given.
    return Create(port, type, events, address ? narrow.GetString() : nullptr);
}

BOOL CAsyncSocket::Attach(SOCKET socket, long events)
{
    if (m_hSocket != INVALID_SOCKET || socket < 0)
        return Fail(WSAEINVAL);
    m_hSocket = socket;
    m_loop = &qel::CurrentEventLoop();
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    // Having a peer is the test for a connected socket. Such a socket can take data, so OnSend is
    // armed as well.
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &length) == 0) {
        m_connected = true;
        m_writeArmed = true;
    }
    int accepting = 0;
    socklen_t optLength = sizeof accepting;
    // Recognises a handle that was already listening when it was handed over, so that its
    // readiness means FD_ACCEPT and not FD_READ.
    if (::getsockopt(socket, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &optLength) == 0 && accepting)
        m_listening = true;
    return AsyncSelect(events);
}

// Removes the timer and the watch while the handle and loop are still known, then forgets them. On
// a socket without a handle it does nothing harmful and returns INVALID_SOCKET.
SOCKET CAsyncSocket::Detach()
{
    const SOCKET socket = m_hSocket;
    if (m_connectTimer)
        m_loop->StopTimer(m_connectTimer);
    if (m_isWatched)
        m_loop->Unwatch(socket);
    Reset();
    return socket;
}

void CAsyncSocket::Close()
{
    // Detaching first takes the descriptor out of the loop before its number is freed, as the
    // system may give that number to the next file opened.
    const SOCKET socket = Detach();
    if (socket != INVALID_SOCKET)
        ::close(socket);
}

BOOL CAsyncSocket::Bind(UINT port, const char* address)
{
    sockaddr_in in{};
    if (!FillAddress(address, port, in))
        return Fail(WSAEINVAL);
    if (::bind(m_hSocket, reinterpret_cast<const sockaddr*>(&in), sizeof in) != 0)
        return SetErrno(errno), FALSE;
    return TRUE;
}

BOOL CAsyncSocket::Listen(int backlog)
{
    if (::listen(m_hSocket, backlog) != 0)
        return SetErrno(errno), FALSE;
    m_listening = true;
    m_readArmed = true;
    UpdateWatch();
    return TRUE;
}

BOOL CAsyncSocket::Accept(CAsyncSocket& connected, sockaddr* address, int* addressLength)
{
    // The target must be empty, or the handle it holds would be lost.
    if (connected.m_hSocket != INVALID_SOCKET)
        return Fail(WSAEINVAL);
    socklen_t length = addressLength && *addressLength > 0 ? static_cast<socklen_t>(*addressLength) : 0;
    int fd;
    do {
        fd = ::accept4(m_hSocket, address && addressLength ? address : nullptr,
                       address && addressLength ? &length : nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    // Saved at once, because UpdateWatch may make system calls that overwrite errno.
    const int err = errno;
    m_readArmed = true; // as on Windows, an accept lets FD_ACCEPT fire again
    UpdateWatch();
    if (fd < 0)
        return SetErrno(err), FALSE;
    // As with accept, the length goes in as the buffer size and comes back as the address size.
    if (address && addressLength)
        *addressLength = static_cast<int>(length);
    if (!connected.Attach(fd, m_events)) {
        ::close(fd);
        return FALSE;
    }
    return TRUE;
}

BOOL CAsyncSocket::Connect(const char* host, UINT port)
{
    if (!host || !*host)
        return Fail(WSAEINVAL);
    sockaddr_in in{};
    // A dotted address skips the lookup. Otherwise getaddrinfo runs here and blocks the thread,
    // and with it the loop, until it answers.
    if (!FillAddress(host, port, in)) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const int r = ::getaddrinfo(host, nullptr, &hints, &found);
        if (r != 0 || !found) {
            if (found)
                ::freeaddrinfo(found);
            return Fail(r == EAI_AGAIN ? WSATRY_AGAIN : WSAHOST_NOT_FOUND);
        }
        // Takes the address of the first result only; the port set by FillAddress remains.
        in.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
        ::freeaddrinfo(found);
    }
    m_connectHost = host;
    return Connect(reinterpret_cast<const sockaddr*>(&in), sizeof in);
}

BOOL CAsyncSocket::Connect(const wchar_t* host, UINT port)
{
    if (!host)
        return Fail(WSAEINVAL);
    const CStringA narrow{CString(host)};
    return Connect(narrow.GetString(), port);
}

BOOL CAsyncSocket::Connect(const sockaddr* address, int addressLength)
{
    if (m_hSocket == INVALID_SOCKET)
        return Fail(WSAENOTSOCK);
    // Blocking mode is reached by AsyncSelect(0) followed by IOCtl with FIONBIO and 0; the result
    // then comes from the call itself and OnConnect is not called.
    if (!m_nonBlocking) {
        int r = ::connect(m_hSocket, address, static_cast<socklen_t>(addressLength));
        if (r != 0 && errno == EINTR) {
            // The connect goes on; wait for its end.
            pollfd p{m_hSocket, POLLOUT, 0};
            while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
            }
            int err = 0;
            socklen_t length = sizeof err;
            ::getsockopt(m_hSocket, SOL_SOCKET, SO_ERROR, &err, &length);
            r = err ? -1 : 0;
            // Puts the outcome where the check below looks for it, as if connect had returned it
            // directly.
            errno = err;
        }
        if (r != 0)
            return SetErrno(errno), FALSE;
        m_connected = true;
        m_writeArmed = true;
        UpdateWatch();
        return TRUE;
    }
    const int r = ::connect(m_hSocket, address, static_cast<socklen_t>(addressLength));
    const int err = r == 0 ? 0 : errno;
    // Even an immediate success is treated as pending, so callers see one sequence: WSAEWOULDBLOCK
    // now, OnConnect later from FinishConnect.
    if (r == 0 || err == EINPROGRESS || err == EINTR) {
        m_connecting = true;
        UpdateWatch();
        return Fail(WSAEWOULDBLOCK);
    }
    if (!IsConnectOutcome(err))
        return SetErrno(err), FALSE;
    const int code = qel::ErrnoToWsaError(err);
    // A zero timer brings the refusal from the loop after this call has returned. Detach stops it,
    // so the captured pointer is not used after a close or destruction. The id is cleared first,
    // because the handler may close the socket or connect again.
    m_connectTimer = m_loop->StartTimer(0, false, [this, code] {
        m_connectTimer = 0;
        if (m_events & FD_CONNECT)
            OnConnect(code);
    });
    return Fail(WSAEWOULDBLOCK);
}

int CAsyncSocket::Receive(void* buffer, int length, int flags)
{
    if (m_hSocket == INVALID_SOCKET)
        return WSASetLastError(WSAENOTSOCK), SOCKET_ERROR;
    ssize_t r;
    do {
        r = ::recv(m_hSocket, buffer, length > 0 ? static_cast<size_t>(length) : 0, flags);
    } while (r < 0 && errno == EINTR);
    const int err = errno;
    // Arms reading whatever the result, so data left over, or the end of the stream, brings
    // another event.
    m_readArmed = true;
    // A request for zero bytes also returns 0 and says nothing about the end. After a real end,
    // m_eof makes the next dispatch look ahead and report OnClose.
    if (r == 0 && length > 0)
        m_eof = true;
    UpdateWatch();
    if (r < 0)
        return SetErrno(err);
    WSASetLastError(0);
    return static_cast<int>(r);
}

int CAsyncSocket::Send(const void* buffer, int length, int flags)
{
    if (m_hSocket == INVALID_SOCKET)
        return WSASetLastError(WSAENOTSOCK), SOCKET_ERROR;
    ssize_t r;
    do {
        r = ::send(m_hSocket, buffer, length > 0 ? static_cast<size_t>(length) : 0, flags | MSG_NOSIGNAL);
    } while (r < 0 && errno == EINTR);
    if (r < 0) {
        const int err = errno;
        // Only a full buffer arms OnSend. If Send takes 4000 of 10000 bytes it returns 4000 and
        // arms nothing, so the caller must go on sending the rest until it is done or gets
        // WSAEWOULDBLOCK.
        if (err == EAGAIN || err == EWOULDBLOCK) {
            m_writeArmed = true;
            UpdateWatch();
        }
        return SetErrno(err);
    }
    WSASetLastError(0);
    return static_cast<int>(r);
}

BOOL CAsyncSocket::ShutDown(int how)
{
    // The values receives, sends and both (0, 1, 2) equal SHUT_RD, SHUT_WR and SHUT_RDWR.
    if (::shutdown(m_hSocket, how) != 0)
        return SetErrno(errno), FALSE;
    return TRUE;
}

BOOL CAsyncSocket::AsyncSelect(long events)
{
    if (m_hSocket == INVALID_SOCKET)
        return Fail(WSAENOTSOCK);
    const int flags = ::fcntl(m_hSocket, F_GETFL);
    if (flags < 0 || ::fcntl(m_hSocket, F_SETFL, flags | O_NONBLOCK) != 0)
        return SetErrno(errno), FALSE;
    m_nonBlocking = true;
    m_events = events;
    // Selecting again also revives a read event whose handler did not call Receive.
    m_readArmed = true;
    if (m_connected && (events & FD_WRITE))
        m_writeArmed = true; // Windows tells a writable socket at once
    UpdateWatch();
    return TRUE;
}

BOOL CAsyncSocket::IOCtl(long command, DWORD* argument)
{
    if (m_hSocket == INVALID_SOCKET)
        return Fail(WSAENOTSOCK);
    if (!argument)
        return Fail(WSAEFAULT);
    if (static_cast<unsigned long>(command) == static_cast<unsigned long>(FIONBIO)) {
        const bool nonBlocking = *argument != 0;
        // Handlers depend on calls that do not block, so events must be deselected before blocking
        // mode is allowed.
        if (!nonBlocking && m_events != 0)
            return Fail(WSAEINVAL);
        const int flags = ::fcntl(m_hSocket, F_GETFL);
        if (flags < 0 || ::fcntl(m_hSocket, F_SETFL, nonBlocking ? flags | O_NONBLOCK : flags & ~O_NONBLOCK) != 0)
            return SetErrno(errno), FALSE;
        m_nonBlocking = nonBlocking;
        return TRUE;
    }
    if (static_cast<unsigned long>(command) == static_cast<unsigned long>(FIONREAD)) {
        int count = 0;
        if (::ioctl(m_hSocket, FIONREAD, &count) != 0)
            return SetErrno(errno), FALSE;
        *argument = static_cast<DWORD>(count);
        return TRUE;
    }
    return Fail(WSAEINVAL);
}

BOOL CAsyncSocket::SetSockOpt(int option, const void* value, int length, int level)
{
    if (::setsockopt(m_hSocket, level, option, value, static_cast<socklen_t>(length)) != 0)
        return SetErrno(errno), FALSE;
    return TRUE;
}

BOOL CAsyncSocket::GetSockOpt(int option, void* value, int* length, int level)
{
    if (!length)
        return Fail(WSAEFAULT);
    // The length is the buffer size going in and the size of the value coming out.
    socklen_t l = static_cast<socklen_t>(*length);
    if (::getsockopt(m_hSocket, level, option, value, &l) != 0)
        return SetErrno(errno), FALSE;
    *length = static_cast<int>(l);
    return TRUE;
}

BOOL CAsyncSocket::GetSockName(CStringA& address, UINT& port)
{
    return SocketName(m_hSocket, ::getsockname, address, port);
}

BOOL CAsyncSocket::GetSockName(CString& address, UINT& port)
{
    CStringA narrow;
    return Widen(GetSockName(narrow, port), narrow, address);
}

BOOL CAsyncSocket::GetPeerName(CStringA& address, UINT& port)
{
    return SocketName(m_hSocket, ::getpeername, address, port);
}

BOOL CAsyncSocket::GetPeerName(CString& address, UINT& port)
{
    CStringA narrow;
    return Widen(GetPeerName(narrow, port), narrow, address);
}

// Derives the wanted readiness from the flags and tells the loop only about a change. Operations
// that alter a flag outside a dispatch must call it, or the loop goes on waiting for the old set.
void CAsyncSocket::UpdateWatch()
{
    // Inside a dispatch the flags settle first; HandleEvents updates once.
    if (m_inDispatch || m_hSocket == INVALID_SOCKET || !m_loop)
        return;
    unsigned want = 0;
    if (m_connecting) {
        // FD_WRITE alone is reason enough to wait: OnSend cannot come until FinishConnect has
        // marked the socket connected.
        if (m_events & (FD_CONNECT | FD_WRITE))
            want |= qel::IoWrite;
    } else {
        const long readEvents = m_listening ? FD_ACCEPT : (FD_READ | FD_CLOSE);
        // A closed connection stays readable for good, so once the close is reported the read
        // watch is dropped to keep the loop from spinning.
        if (m_readArmed && !m_closeReported && (m_connected || m_listening) && (m_events & readEvents))
            want |= qel::IoRead;
        if (m_writeArmed && m_connected && (m_events & FD_WRITE))
            want |= qel::IoWrite;
    }
    if (!m_isWatched) {
        // An unregistered socket with nothing to wait for stays out of the loop. One already
        // registered stays in it with an empty set until Detach.
        if (!want)
            return;
        m_loop->Watch(m_hSocket, want, [this](unsigned ready) { HandleEvents(ready); });
        m_isWatched = true;
    } else if (want != m_watched) {
        m_loop->SetEvents(m_hSocket, want);
    }
    m_watched = want;
}

void CAsyncSocket::FinishConnect()
{
    int err = 0;
    socklen_t length = sizeof err;
    // Writability only says that the connect has ended; SO_ERROR tells how, with 0 for success.
    if (::getsockopt(m_hSocket, SOL_SOCKET, SO_ERROR, &err, &length) != 0)
        err = errno;
    m_connecting = false;
    if (err == 0) {
        m_connected = true;
        m_writeArmed = true;
    }
    // The flags are settled before this call so that the handler can send or close. It may also
    // destroy the socket, so no member is touched afterwards.
    if (m_events & FD_CONNECT)
        OnConnect(qel::ErrnoToWsaError(err));
}

void CAsyncSocket::HandleEvents(unsigned ready)
{
    LifeGuard guard(this);
    m_inDispatch = true;
    // Runs on each way out: allows watch updates again and applies in one step what the handlers
    // changed. It leaves a destroyed object alone.
    const auto settle = [&] {
        if (guard.Destroyed())
            return;
        m_inDispatch = false;
        UpdateWatch();
    };

    if (m_connecting) {
        FinishConnect();
        // Goes on only with a live, connected socket. OnSend may then follow OnConnect in the same
        // dispatch, as FinishConnect has armed it.
        if (guard.Destroyed() || m_hSocket == INVALID_SOCKET || !m_connected)
            return settle();
    } else if ((ready & qel::IoRead) && m_readArmed) {
        if (m_listening) {
            if (m_events & FD_ACCEPT) {
                // Cleared before the handler runs, so that an Accept inside it can set the flag
                // again; clearing it afterwards would undo that.
                m_readArmed = false;
                OnAccept(0);
            }
        } else {
            bool data = true;
            // Only a hang-up, an earlier end of data or a socket that is told
            // of its close alone need the look ahead; plain data goes straight
            // to OnReceive, whose Receive sees an end itself.
            if ((ready & qel::IoHangup) || m_eof || !(m_events & FD_READ)) {
                char c;
                // MSG_PEEK leaves the byte in place for Receive, and MSG_DONTWAIT keeps the look
                // from blocking. One byte means data is still to be read before the close, 0 means
                // the end, and an error such as ECONNRESET is passed to OnClose.
                const ssize_t r = ::recv(m_hSocket, &c, 1, MSG_PEEK | MSG_DONTWAIT);
                const int err = errno;
                if (r == 0 || (r < 0 && err != EAGAIN && err != EWOULDBLOCK && err != EINTR)) {
                    data = false;
                    m_closeReported = true;
                    if (m_events & FD_CLOSE)
                        OnClose(r == 0 ? 0 : qel::ErrnoToWsaError(err));
                } else if (r < 0) {
                    // Nothing to read after all: reading stays armed and the loop waits for the
                    // next readiness.
                    data = false;
                }
            }
            if (data) {
                // Disarmed even when FD_READ is not selected; otherwise unread bytes would wake a
                // socket watching only for its close over and over.
                m_readArmed = false;
                if (m_events & FD_READ)
                    OnReceive(0);
            }
        }
        if (guard.Destroyed() || m_hSocket == INVALID_SOCKET)
            return settle();
    }

    // Tests the current flags, since OnReceive or OnClose may have changed the selected events or
    // the connection just before.
    if ((ready & qel::IoWrite) && m_writeArmed && m_connected && (m_events & FD_WRITE)) {
        m_writeArmed = false;
        OnSend(0);
    }
    settle();
}
