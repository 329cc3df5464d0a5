#include "FrontEnd/Manager/net/SocketThread.h"

#include "FrontEnd/Manager/core/base/InboundQueue.h"
#include "FrontEnd/Manager/net/SendBatch.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Sync.h"
#include "Platform/Core/WindowMessage.h"

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <new>
#include <system_error>
#include <unordered_map>

namespace {

constexpr int ConnectPending = 1;
constexpr int Connected = 2;

// The live workers by id. Ids are never reused within a run.
std::mutex g_workersMutex;
std::atomic<DWORD> g_lastId{0};

std::unordered_map<DWORD, CSocketThread*>& Workers()
{
    // Never destroyed: workers may outlive the statics of this file.
    static auto* workers = new std::unordered_map<DWORD, CSocketThread*>;
    return *workers;
}

DWORD NextId()
{
    DWORD id;
    do
        id = g_lastId.fetch_add(1) + 1;
    while (id == 0);
    return id;
}

} // namespace

// --- CSocketLink ------------------------------------------------------------

void CSocketLink::Post(UINT message, LPARAM lParam) const
{
    qel::PostWindowMessage(Owner, message, static_cast<WPARAM>(Id), lParam);
}

void CSocketLink::ReportEnd(UINT message, LPARAM lParam)
{
    MarkDead();
    if (EndReported)
        return;
    EndReported = true;
    Post(message, lParam);
}

void CSocketLink::Enqueue(std::unique_ptr<CBaseMsg> msg)
{
    if (Queue.QueueInboundMsg(std::move(msg), Id) == 1)
        Post(WM_SOCKET_MSG, 0);
}

// --- Construction and stop --------------------------------------------------

CSocketThread::CSocketThread(HWND owner, CInboundQueue& queue)
    : ComputerName(qel::LocalHostName()), m_link(std::make_shared<CSocketLink>(NextId(), owner, queue))
{
    std::lock_guard<std::mutex> lock(g_workersMutex);
    Workers()[m_link->Id] = this;
}

CSocketThread::~CSocketThread()
{
    {
        std::lock_guard<std::mutex> lock(g_workersMutex);
        Workers().erase(m_link->Id);
    }
    CSocketLink& link = *m_link;
    {
        std::lock_guard<std::mutex> lock(link.Lock);
        link.Stop = true;
        if (link.Socket)
            link.Socket->ShutDown(); // wakes the worker out of its wait
    }
    link.Wake.notify_all();
    if (m_thread.joinable()) {
        bool ended;
        {
            std::unique_lock<std::mutex> lock(link.Lock);
            ended = link.Ended.wait_for(lock, std::chrono::milliseconds(StopWaitMs), [&] { return link.ThreadEnded; });
        }
        if (ended)
            m_thread.join();
        else
            m_thread.detach(); // it ends on its own; it holds its own share of the link
    }
    std::unique_ptr<CBaseSocket> socket;
    {
        std::lock_guard<std::mutex> lock(link.Lock);
        socket = std::move(link.Socket);
    }
}

CSocketThread* CSocketThread::FromId(DWORD id)
{
    std::lock_guard<std::mutex> lock(g_workersMutex);
    const auto found = Workers().find(id);
    return found == Workers().end() ? nullptr : found->second;
}

int CSocketThread::DrainInboundQueue(CInboundQueue& queue, int maxCount,
                                     const std::function<void(CBaseMsg*, CSocketThread*)>& dispatch)
{
    // What the dispatch writes to sockets of this thread leaves once, at the
    // end of the batch.
    const CSendBatch batch;
    return queue.DrainTaking(maxCount, [&](std::unique_ptr<CBaseMsg>& msg, DWORD workerId) {
        // Looked up for every entry: a dispatch may delete a worker whose
        // further messages are still queued.
        CSocketThread* worker = FromId(workerId);
        if (!worker || !dispatch)
            return;
        dispatch(msg.get(), worker);
        if (CQuoteMsgPool::IsDecoded(msg.get()))
            if (CSocketThread* still = FromId(workerId))
                still->m_link->Quotes.GiveBack(msg);
    });
}

bool CSocketThread::StartThread()
{
    CSocketLink& link = *m_link;
    if (m_thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(link.Lock);
            if (!link.ThreadEnded)
                return true;
        }
        m_thread.join(); // it ended by itself after a failed wait
    }
    {
        std::lock_guard<std::mutex> lock(link.Lock);
        link.ThreadEnded = false;
    }
    try {
        m_thread = std::thread(&CSocketThread::Run, m_link);
    } catch (const std::system_error&) {
        std::lock_guard<std::mutex> lock(link.Lock);
        link.ThreadEnded = true;
        return false;
    }
    return true;
}

// --- Connecting -------------------------------------------------------------

bool CSocketThread::Install(std::unique_ptr<CBaseSocket> socket)
{
    CSocketLink& link = *m_link;
    {
        std::lock_guard<std::mutex> lock(link.Lock);
        if (!socket) {
            link.MarkDead();
            return false;
        }
        link.Socket = std::move(socket);
        link.EndReported = false;
        link.State.store(ConnectPending);
    }
    link.Wake.notify_all();
    return true;
}

bool CSocketThread::Connect(const wchar_t* host, int port)
{
    if (!StartThread())
        return false;
    {
        std::lock_guard<std::mutex> lock(m_link->Lock);
        if (m_link->Socket)
            return m_link->State.load() != CSocketLink::Dead;
    }
    PeerHost = host ? host : L"";
    PeerPort = port;
    // The connect (a name lookup among it) runs before the socket is
    // handed to the worker, so that the lock is not held meanwhile.
    auto socket = std::make_unique<CBaseSocket>(m_link.get());
    if (!host || !socket->Connect(qel::WideToAnsi(host).GetString(), port))
        socket.reset();
    return Install(std::move(socket));
}

bool CSocketThread::Accept(CAsyncSocket& listener)
{
    if (!StartThread())
        return false;
    {
        std::lock_guard<std::mutex> lock(m_link->Lock);
        if (m_link->Socket)
            return m_link->State.load() != CSocketLink::Dead;
    }
    auto socket = std::make_unique<CBaseSocket>(m_link.get());
    if (socket->Accept(listener)) {
        PeerHost = qel::AnsiToWide(socket->PeerAddress.GetString());
        PeerPort = socket->PeerPort;
    } else {
        socket.reset();
    }
    return Install(std::move(socket));
}

// --- The user-interface thread's side ---------------------------------------

bool CSocketThread::SendMsg(CBaseMsg* msg)
{
    // A message that does not encode is refused before anything reaches
    // the wire, so the connection goes on.
    if (!msg)
        return false;
    CStringA text;
    text.Preallocate(1024);
    if (!msg->QelEncode(text) || text.IsEmpty())
        return false;
    return SendRaw(text.GetString(), text.GetLength());
}

bool CSocketThread::SendRaw(const char* data, int length)
{
    CSocketLink& link = *m_link;
    std::lock_guard<std::mutex> lock(link.Lock);
    if (!link.Socket || link.State.load() == CSocketLink::Dead)
        return false;
    if (link.Socket->SendRaw(data, length))
        return true;
    link.ReportEnd(WM_SOCKET_ERROR, 0);
    return false;
}

void CSocketThread::SetSourceInfo(CBaseMsg* msg)
{
    if (!msg)
        return;
    msg->SourceHostName = ComputerName;
    {
        std::lock_guard<std::mutex> lock(m_link->Lock);
        msg->SourceIp = m_link->LocalAddress;
        msg->SourcePort = m_link->LocalPort;
    }
    if (msg->SourceThreadId == 0)
        msg->SourceThreadId = static_cast<int>(GetCurrentThreadId());
}

__time64_t CSocketThread::GetLastPingTime()
{
    std::lock_guard<std::mutex> lock(m_link->Lock);
    return m_link->Socket ? m_link->Socket->LastPingTime : 0;
}

void CSocketThread::SetState(int state)
{
    std::lock_guard<std::mutex> lock(m_link->Lock);
    if (m_link->State.load() != CSocketLink::Dead)
        m_link->State.store(state);
}

// --- The worker thread ------------------------------------------------------

namespace {

enum class Cycle { Next, End };

// One ready socket, under the lock.
Cycle HandleReady(CSocketLink& link, short ready)
{
    CBaseSocket& socket = *link.Socket;
    if (link.State.load() == ConnectPending) {
        const bool failed = (ready & (POLLERR | POLLHUP)) || socket.ConnectError() != 0;
        if (failed) {
            link.ReportEnd(WM_SOCKET_CONNECT, -1);
            return Cycle::Next;
        }
        if (!(ready & POLLOUT))
            return Cycle::Next;
        link.State.store(Connected);
        socket.GetLocalName(link.LocalAddress, link.LocalPort);
        link.Post(WM_SOCKET_CONNECT, 0);
        ready &= ~POLLOUT; // the connect took the write readiness
    }
    if (ready & POLLOUT) {
        if (!socket.SendQueued()) {
            link.ReportEnd(WM_SOCKET_ERROR, 0);
            return Cycle::End;
        }
    }
    // An error or hang-up is read like data: the read returns the error or
    // the end. Urgent data is never sent to this program and is not waited
    // for.
    if (ready & (POLLIN | POLLERR | POLLHUP)) {
        int bytesRead = 0;
        int socketError = 0;
        if (!socket.Receive(bytesRead, socketError)) {
            link.ReportEnd(bytesRead == 0 && socketError == 0 ? WM_SOCKET_CLOSE : WM_SOCKET_ERROR, 0);
            if (socketError != 0 && socketError != WSAEWOULDBLOCK)
                return Cycle::End;
        }
    }
    return Cycle::Next;
}

} // namespace

void CSocketThread::Run(std::shared_ptr<CSocketLink> shared)
{
    CSocketLink& link = *shared;
    link.ThreadId.store(GetCurrentThreadId());
    for (;;) {
        pollfd wait{INVALID_SOCKET, 0, 0};
        {
            std::unique_lock<std::mutex> lock(link.Lock);
            if (link.Stop)
                break;
            if (!link.Socket || link.State.load() == CSocketLink::Dead) {
                link.Wake.wait_for(lock, std::chrono::milliseconds(CycleWaitMs));
                continue;
            }
            wait.fd = link.Socket->Handle();
            wait.events = POLLIN;
            if (link.State.load() == ConnectPending || link.Socket->QueuedBuffers() > 0)
                wait.events |= POLLOUT;
        }
        const int n = ::poll(&wait, 1, CycleWaitMs);
        if (n < 0 && errno == EINTR)
            continue;
        std::lock_guard<std::mutex> lock(link.Lock);
        if (link.Stop)
            break;
        if (n < 0) {
            if (link.Socket)
                link.ReportEnd(WM_SOCKET_ERROR, 0);
            break;
        }
        // The socket may have changed hands while the lock was free.
        if (n == 0 || !link.Socket || link.Socket->Handle() != wait.fd || link.State.load() == CSocketLink::Dead)
            continue;
        try {
            if (HandleReady(link, wait.revents) == Cycle::End)
                break;
        } catch (const std::bad_alloc&) {
            link.ReportEnd(WM_SOCKET_ERROR, 0);
        }
    }
    {
        std::lock_guard<std::mutex> lock(link.Lock);
        link.ThreadEnded = true;
    }
    link.Ended.notify_all();
}
