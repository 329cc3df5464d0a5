// CSocketThread: one quote server or quote-bridge connection on a worker
// thread of its own, so that a heavy quote stream never stalls the windows.
//
// The worker waits on its socket at most 100 ms per cycle, reads, inflates
// and cuts frames, and puts every message on the inbound queue
// (FrontEnd/Manager/core/base/InboundQueue.h); the user-interface thread drains
// the queue on WM_APP+1. Sends happen on the user-interface thread under the
// worker's lock, which is also taken for every use of the socket by the
// worker and never held across the wait.
//
// Window messages posted to the owner window; wParam is the worker's id
// (GetId), never its address, so that a message that arrives after the
// worker was deleted finds nothing (FromId answers null) instead of a freed
// object:
//   WM_APP    lParam 0: connected; -1: the connect failed
//   WM_APP+1  the inbound queue went from empty to one entry
//   WM_APP+2  the peer closed the connection
//   WM_APP+3  an error ended the connection
// A connection reports its end exactly once (WM_APP -1, WM_APP+2 or
// WM_APP+3) and then stays in state 4 (dead), doing nothing, until its owner
// deletes the worker. A send from the user-interface thread that fails
// answers false and ends the connection, reported as WM_APP+3.
//
// Stopping is cooperative: the destructor sets the stop flag and shuts the
// socket down, which wakes the worker out of its wait; the worker ends at
// the end of that cycle and is joined. A worker that has not ended within
// StopWaitMs (it never blocks, so only a starved machine gets there) is left
// to end on its own: everything it touches lives in a shared CSocketLink,
// and with the socket gone it can no longer queue or post anything.
#pragma once

#include "FrontEnd/Manager/net/BaseSocket.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/QuoteMsgPool.h"
#include "FrontEnd/Messages/BaseMsg.h"
#include "Platform/Core/AsyncSocket.h"
#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/WinTypes.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class CInboundQueue;

// What the worker thread shares with the user-interface thread. Members
// other than the atomics and the constants are guarded by Lock.
class CSocketLink {
public:
    CSocketLink(DWORD id, HWND owner, CInboundQueue& queue) : Id(id), Owner(owner), Queue(queue) {}
    CSocketLink(const CSocketLink&) = delete;
    CSocketLink& operator=(const CSocketLink&) = delete;

    // Posts one of the connection's end reports (WM_APP -1, WM_APP+2,
    // WM_APP+3) unless one went already; marks the connection dead.
    void ReportEnd(UINT message, LPARAM lParam);
    void Post(UINT message, LPARAM lParam) const;
    // Hands a message to the inbound queue; the producer that finds the
    // queue empty posts WM_APP+1.
    void Enqueue(std::unique_ptr<CBaseMsg> msg);
    void MarkDead() { State.store(Dead); }

    static constexpr int Dead = 4;

    const DWORD Id;
    const HWND Owner;
    CInboundQueue& Queue;

    std::mutex Lock;
    std::condition_variable Wake; // the idle worker: a socket arrived, or stop
    std::condition_variable Ended;
    std::unique_ptr<CBaseSocket> Socket;
    std::atomic<int> State{0};
    std::atomic<DWORD> ThreadId{0}; // the worker thread's, once it runs
    bool Stop = false;
    bool ThreadEnded = false;
    bool EndReported = false;
    CStringA LocalAddress;
    int LocalPort = 0;

    // Quotes decoded in place: taken by the worker, given back by the
    // user-interface thread once dispatched (its own lock).
    CQuoteMsgPool Quotes;
};

class CSocketThread {
public:
    static constexpr int CycleWaitMs = 100;
    static constexpr int StopWaitMs = 1000;

    // `owner` receives the window messages; `queue` (which outlives the
    // worker) receives the messages.
    CSocketThread(HWND owner, CInboundQueue& queue);
    // The class library's form: the owner is a window object; only its
    // handle is kept.
    template <class Wnd, class = decltype(static_cast<Wnd*>(nullptr)->GetSafeHwnd())>
    CSocketThread(Wnd* owner, CInboundQueue& queue)
        : CSocketThread(owner ? static_cast<HWND>(owner->GetSafeHwnd()) : HWND{}, queue)
    {
    }
    CSocketThread(const CSocketThread&) = delete;
    CSocketThread& operator=(const CSocketThread&) = delete;
    virtual ~CSocketThread();

    // Starts the thread when there is none and, when there is no socket
    // yet, a connect to the host (converted to the ANSI code page) and port.
    // The outcome arrives as WM_APP. False when the thread cannot start or
    // the connect cannot begin (state 4, no socket; nothing is posted), and
    // for a worker whose connection is dead.
    bool Connect(const wchar_t* host, int port);
    // The same for a connection waiting on `listener`.
    bool Accept(CAsyncSocket& listener);

    // Encodes the message as text and sends it under the lock. False
    // without a socket, on a dead connection, for a message that does not
    // encode (nothing is sent; the connection goes on), and when the send
    // fails, which ends the connection.
    bool SendMsg(CBaseMsg* msg);
    // `length` below 1 means up to the zero byte.
    bool SendRaw(const char* data, int length);

    // Source host name := this machine's name, source address and port :=
    // the local end, source thread id := the calling thread's when it is 0.
    void SetSourceInfo(CBaseMsg* msg);
    // The time of the last ping received; 0 without a socket.
    __time64_t GetLastPingTime();

    DWORD GetId() const { return m_link->Id; }
    // The worker thread's system id; 0 before it runs.
    DWORD GetThreadId() const { return m_link->ThreadId.load(); }
    int GetState() const { return m_link->State.load(); }
    // Sets a live connection's state (the dispatcher sets 3 when the
    // server has identified itself); a dead connection stays dead.
    void SetState(int state);

    // The worker of an id, or null once it is deleted. User-interface
    // thread: the answer is valid until that thread deletes the worker.
    static CSocketThread* FromId(DWORD id);
    // Drains up to `maxCount` entries of the queue, handing each message
    // with its worker to `dispatch` (which borrows it); messages of workers
    // that are gone are dropped unseen. A quote its worker decoded in place
    // goes back to that worker's pool; what the dispatch writes to this
    // thread's sockets is written once the batch ends (CSendBatch).
    // Returns the entries taken.
    static int DrainInboundQueue(CInboundQueue& queue, int maxCount,
                                 const std::function<void(CBaseMsg*, CSocketThread*)>& dispatch);

    // This machine's name, read at construction.
    const CStringA ComputerName;
    // The host and port connected to; for an accepted connection the peer's
    // dotted address and port.
    CString PeerHost;
    int PeerPort = 0;
    // As the server states them in its identify message.
    CStringA ServerHostName;
    CStringA ServerAddress;
    CStringA ServerPid;

private:
    bool StartThread();
    bool Install(std::unique_ptr<CBaseSocket> socket);
    static void Run(std::shared_ptr<CSocketLink> link);

    std::shared_ptr<CSocketLink> m_link;
    std::thread m_thread;
};
