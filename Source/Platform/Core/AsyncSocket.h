// CAsyncSocket: the class library's asynchronous socket over POSIX sockets
// and the thread's event loop (EventLoop.h).
//
// A socket belongs to the thread that created or attached it: its events
// arrive there as calls of the virtual handlers, from the loop, never nested
// inside a call of the socket's own operations. Errors are Windows Sockets
// codes (WSAEWOULDBLOCK, WSAECONNREFUSED ...), read with GetLastError or
// WSAGetLastError.
//
// How the Windows notifications are reproduced over level-triggered
// readiness:
// - FD_READ: OnReceive when data is there; after it fires it waits until
//   the handler calls Receive (or AsyncSelect), as Windows does, so a handler
//   that reads part of the data is called again and one that reads nothing
//   is not called in a loop.
// - FD_WRITE: OnSend once after the connection is made or accepted, after
//   AsyncSelect on a connected socket, and after a Send failed with
//   WSAEWOULDBLOCK, when the socket can take data again.
// - FD_CONNECT: OnConnect with 0 or the connect error (WSAECONNREFUSED,
//   WSAENETUNREACH, WSAEHOSTUNREACH, WSAETIMEDOUT); a non-blocking Connect
//   always answers FALSE with WSAEWOULDBLOCK, also when the system refused
//   the connection at once: the refusal then arrives by OnConnect.
// - FD_CLOSE: OnClose (0, or WSAECONNRESET after a reset) once the peer has
//   closed and the data before its close has been read.
// - FD_ACCEPT: OnAccept when a connection waits; again after Accept.
// - FD_OOB is accepted and never reported (nothing here sends urgent data).
//
// Writes never raise SIGPIPE: a write to a connection the peer has closed
// fails with an error code.
#pragma once

#include "Platform/Core/EventLoop.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

using SOCKET = int;
#define INVALID_SOCKET (-1)
#define SOCKET_ERROR (-1)

#define FD_READ 0x01
#define FD_WRITE 0x02
#define FD_OOB 0x04
#define FD_ACCEPT 0x08
#define FD_CONNECT 0x10
#define FD_CLOSE 0x20
#define FD_ALL_EVENTS (FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE)

// Windows Sockets error codes.
#define WSAEINTR 10004
#define WSAEBADF 10009
#define WSAEACCES 10013
#define WSAEFAULT 10014
#define WSAEINVAL 10022
#define WSAEMFILE 10024
#define WSAEWOULDBLOCK 10035
#define WSAEINPROGRESS 10036
#define WSAEALREADY 10037
#define WSAENOTSOCK 10038
#define WSAEDESTADDRREQ 10039
#define WSAEMSGSIZE 10040
#define WSAEPROTOTYPE 10041
#define WSAENOPROTOOPT 10042
#define WSAEPROTONOSUPPORT 10043
#define WSAESOCKTNOSUPPORT 10044
#define WSAEOPNOTSUPP 10045
#define WSAEPFNOSUPPORT 10046
#define WSAEAFNOSUPPORT 10047
#define WSAEADDRINUSE 10048
#define WSAEADDRNOTAVAIL 10049
#define WSAENETDOWN 10050
#define WSAENETUNREACH 10051
#define WSAENETRESET 10052
#define WSAECONNABORTED 10053
#define WSAECONNRESET 10054
#define WSAENOBUFS 10055
#define WSAEISCONN 10056
#define WSAENOTCONN 10057
#define WSAESHUTDOWN 10058
#define WSAETIMEDOUT 10060
#define WSAECONNREFUSED 10061
#define WSAEHOSTDOWN 10064
#define WSAEHOSTUNREACH 10065
#define WSAHOST_NOT_FOUND 11001
#define WSATRY_AGAIN 11002
#define WSANO_RECOVERY 11003
#define WSANO_DATA 11004

int WSAGetLastError();
void WSASetLastError(int error);

namespace qel {

// The Windows Sockets code closest to a POSIX errno value.
int ErrnoToWsaError(int err);
// This machine's host name (at most 128 characters), empty when unknown.
CStringA LocalHostName();

} // namespace qel

class CAsyncSocket {
public:
    enum { receives = 0, sends = 1, both = 2 }; // ShutDown

    CAsyncSocket();
    CAsyncSocket(const CAsyncSocket&) = delete;
    CAsyncSocket& operator=(const CAsyncSocket&) = delete;
    virtual ~CAsyncSocket();

    SOCKET m_hSocket = INVALID_SOCKET;
    operator SOCKET() const { return m_hSocket; }

    // An IPv4 socket of `type`, bound when a port or an address is given,
    // selecting `events`.
    BOOL Create(UINT port = 0, int type = SOCK_STREAM, long events = FD_ALL_EVENTS, const char* address = nullptr);
    BOOL Create(UINT port, int type, long events, const wchar_t* address);
    // Takes over a socket handle (the socket closes it), selecting `events`.
    BOOL Attach(SOCKET socket, long events = FD_ALL_EVENTS);
    // Gives the handle up without closing it.
    SOCKET Detach();
    virtual void Close();

    BOOL Bind(UINT port, const char* address = nullptr);
    BOOL Listen(int backlog = 5);
    // Accepts a waiting connection into `connected`, which gets the events
    // this socket selects.
    virtual BOOL Accept(CAsyncSocket& connected, sockaddr* address = nullptr, int* addressLength = nullptr);
    // `host` is a dotted address or a name (resolved at once, IPv4). The
    // name is kept for the TLS name check (ConnectHost).
    BOOL Connect(const char* host, UINT port);
    BOOL Connect(const wchar_t* host, UINT port);
    BOOL Connect(const sockaddr* address, int addressLength);

    virtual int Receive(void* buffer, int length, int flags = 0);
    virtual int Send(const void* buffer, int length, int flags = 0);
    BOOL ShutDown(int how = sends);

    // Selects the events to be told of, and makes the socket non-blocking
    // (also with 0, which stops the notifications).
    BOOL AsyncSelect(long events = FD_ALL_EVENTS);
    // FIONBIO (0 makes the socket blocking; refused with WSAEINVAL while
    // events are selected) and FIONREAD.
    BOOL IOCtl(long command, DWORD* argument);
    BOOL SetSockOpt(int option, const void* value, int length, int level = SOL_SOCKET);
    BOOL GetSockOpt(int option, void* value, int* length, int level = SOL_SOCKET);
    BOOL GetSockName(CStringA& address, UINT& port);
    BOOL GetSockName(CString& address, UINT& port);
    BOOL GetPeerName(CStringA& address, UINT& port);
    BOOL GetPeerName(CString& address, UINT& port);

    static int GetLastError() { return WSAGetLastError(); }

    // The host text of the last Connect by name or address.
    const CStringA& ConnectHost() const { return m_connectHost; }

protected:
    virtual void OnReceive(int errorCode) {}
    virtual void OnSend(int errorCode) {}
    virtual void OnOutOfBandData(int errorCode) {}
    virtual void OnAccept(int errorCode) {}
    virtual void OnConnect(int errorCode) {}
    virtual void OnClose(int errorCode) {}

    // Tells code that called out (a handler, a callback) whether the object
    // was destroyed meanwhile:
    //     LifeGuard guard(this); OnSomething(); if (guard.Destroyed()) return;
    // Guards nest; the destructor marks every live one.
    class LifeGuard {
    public:
        explicit LifeGuard(CAsyncSocket* socket) : m_socket(socket), m_outer(socket->m_guards)
        {
            socket->m_guards = this;
        }
        LifeGuard(const LifeGuard&) = delete;
        LifeGuard& operator=(const LifeGuard&) = delete;
        ~LifeGuard()
        {
            if (!m_destroyed)
                m_socket->m_guards = m_outer;
        }
        bool Destroyed() const { return m_destroyed; }

    private:
        friend class CAsyncSocket;
        CAsyncSocket* m_socket;
        LifeGuard* m_outer;
        bool m_destroyed = false;
    };

private:
    void Reset();
    void UpdateWatch();
    void HandleEvents(unsigned ready);
    void FinishConnect();

    qel::EventLoop* m_loop = nullptr;
    long m_events = 0;
    unsigned m_watched = 0;     // what the loop watches for
    bool m_isWatched = false;
    bool m_nonBlocking = false;
    bool m_connected = false;   // a stream that can carry data
    bool m_connecting = false;  // a non-blocking connect in progress
    bool m_listening = false;
    bool m_readArmed = true;    // FD_READ, FD_ACCEPT and FD_CLOSE may fire
    bool m_writeArmed = false;  // FD_WRITE may fire
    bool m_eof = false;         // a Receive returned 0
    bool m_closeReported = false;
    bool m_inDispatch = false;
    qel::EventLoop::TimerId m_connectTimer = 0; // an early connect result on its way
    CStringA m_connectHost;
    LifeGuard* m_guards = nullptr;
};
