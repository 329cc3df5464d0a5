#include "FrontEnd/Manager/net/DataSocket.h"

#include "FrontEnd/Manager/net/FrameCutter.h"
#include "FrontEnd/Manager/net/SendBatch.h"
#include "Platform/Core/SecureWipe.h"
#include "FrontEnd/Manager/net/SocketBio.h"
#include "FrontEnd/Manager/net/TlsClient.h"

#include "Platform/Core/Sync.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <sys/time.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <unordered_set>

// ---------------------------------------------------------------------------
// CQelSendBuf

CQelSendBuf::~CQelSendBuf()
{
    if (m_block != nullptr) {
        SecureWipe(m_block, static_cast<std::size_t>(Length));
        delete[] m_block;
    } else {
        SecureWipe(m_data, static_cast<std::size_t>(Length));
    }
}

int CQelSendBuf::Add(const char* data, int length)
{
    if (m_block || length <= 0)
        return 0;
    const int count = std::min(length, Capacity - Length);
    std::memcpy(m_data + Length, data, static_cast<std::size_t>(count));
    Length += count;
    ToSend += count;
    return count;
}

bool CQelSendBuf::SetBlock(const char* data, int length)
{
    char* block = new (std::nothrow) char[static_cast<std::size_t>(length)];
    if (!block)
        return false;
    std::memcpy(block, data, static_cast<std::size_t>(length));
    if (m_block != nullptr)
        SecureWipe(m_block, static_cast<std::size_t>(Length));
    delete[] m_block;
    m_block = block;
    ReadPos = 0;
    Length = length;
    ToSend = -1;
    return true;
}

void CQelSendBuf::Consume(int count)
{
    ReadPos += count;
    if (!m_block)
        ToSend -= count;
}

// ---------------------------------------------------------------------------
// The live sockets and the trusted roots

namespace {

std::mutex g_liveMutex;

std::unordered_set<const CDataSocket*>& LiveSockets()
{
    // Never destroyed: sockets may outlive the statics of this file.
    static auto* live = [] {
        auto* set = new std::unordered_set<const CDataSocket*>;
        set->reserve(503);
        return set;
    }();
    return *live;
}

std::mutex g_caMutex;
std::string g_caFile;

void InitTls()
{
    static std::once_flag once;
    std::call_once(once, [] {
        OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
    });
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

CDataSocket::CDataSocket(HWND owner, bool notifySendReady, bool echoPings)
    : m_recv(RecvBufferSize)
{
    ThreadId = GetCurrentThreadId();
    LastRecvTime = static_cast<__int64>(std::time(nullptr));
    EchoPings = echoPings;
    NotifySendReady = notifySendReady;
    OwnerWnd = owner;
    Registrations.reserve(10);
    std::lock_guard<std::mutex> lock(g_liveMutex);
    LiveSockets().insert(this);
}

CDataSocket::~CDataSocket()
{
    {
        std::lock_guard<std::mutex> lock(g_liveMutex);
        LiveSockets().erase(this);
    }
    if (m_gathering)
        CSendBatch::Forget(this);
    if (m_hSocket != INVALID_SOCKET)
        AsyncSelect(0);
    FreeSsl();
    if (m_hSocket != INVALID_SOCKET)
        ShutDown(both);
    m_sendQueue.clear();
    m_userData.reset();
}

bool CDataSocket::IsLive(const CDataSocket* socket)
{
    std::lock_guard<std::mutex> lock(g_liveMutex);
    return LiveSockets().count(socket) != 0;
}

DWORD CDataSocket::GetThreadId()
{
    return GetCurrentThreadId();
}

void CDataSocket::SetSourceInfo(CBaseMsg* msg)
{
    if (!msg)
        return;
    msg->SourceHostName = LocalHostName;
    msg->SourceIp = LocalAddress;
    msg->SourcePort = static_cast<int>(LocalPort);
    if (msg->SourceThreadId == 0)
        msg->SourceThreadId = static_cast<int>(GetThreadId());
}

void CDataSocket::RecordEndpoints()
{
    LocalHostName = qel::LocalHostName();
    GetSockName(LocalAddress, LocalPort);
    GetPeerName(PeerAddress, PeerPort);
}

// ---------------------------------------------------------------------------
// Reporting

void CDataSocket::Fail(const char* text, bool useCallback)
{
    State = Dead;
    if (useCallback && OnErrorCallback) {
        const ErrorCallback callback = OnErrorCallback; // the socket may go inside
        callback(this, text);
        return;
    }
    qel::PostWindowMessage(OwnerWnd, WM_SOCKET_ERROR, reinterpret_cast<WPARAM>(this),
                           reinterpret_cast<LPARAM>(text));
}

void CDataSocket::FailFormatted(const char* text, const CStringA& detail)
{
    State = Dead;
    if (OnErrorCallback) {
        const ErrorCallback callback = OnErrorCallback;
        callback(this, detail.GetString());
        return;
    }
    qel::PostWindowMessage(OwnerWnd, WM_SOCKET_ERROR, reinterpret_cast<WPARAM>(this),
                           reinterpret_cast<LPARAM>(text));
}

void CDataSocket::ReportClose(const char* text)
{
    State = Dead;
    if (OnCloseCallback) {
        const CloseCallback callback = OnCloseCallback;
        callback(this, text);
        return;
    }
    qel::PostWindowMessage(OwnerWnd, WM_SOCKET_CLOSE, reinterpret_cast<WPARAM>(this),
                           reinterpret_cast<LPARAM>(text));
}

void CDataSocket::Deliver(CBaseMsg* msg)
{
    if (OnMsgCallback) {
        const MsgCallback callback = OnMsgCallback;
        callback(this, msg);
        return;
    }
    // A message nobody will receive would never be freed.
    if (!qel::PostWindowMessage(OwnerWnd, WM_SOCKET_MSG, reinterpret_cast<WPARAM>(this),
                                reinterpret_cast<LPARAM>(msg)))
        delete msg;
}

// ---------------------------------------------------------------------------
// Receiving

void CDataSocket::OnReceive(int)
{
    if (IsDead())
        return;
    if (m_tls) {
        if (!SslReady)
            return;
        LifeGuard guard(this);
        ReadTls();
        // Selecting again lets the socket be told of data that is already
        // waiting; data already inside the TLS object ReadTls has taken.
        if (!guard.Destroyed() && !IsDead())
            AsyncSelect(FD_ALL_EVENTS);
        return;
    }
    if (StampRecvTime)
        LastRecvTime = static_cast<__int64>(std::time(nullptr));
    const int want = MakeReadRoom();
    if (want <= 0)
        return;
    const int r = Receive(m_recv.Data() + m_recvLength, want);
    if (r == 0) {
        ReportClose(nullptr);
        return;
    }
    if (r < 0) {
        if (WSAGetLastError() != WSAEWOULDBLOCK)
            Fail(TextReceiveError);
        return;
    }
    m_recvLength += r;
    m_recv.Data()[m_recvLength] = '\0';
    ProcessMsg();
}

int CDataSocket::MakeReadRoom()
{
    // After a partial frame exactly its missing part, so that the buffer
    // grows to what the frame holds; else what the buffer has free, and at
    // least MinRead.
    const int free = m_recv.Size() - 1 - m_recvLength;
    const int want = std::min(m_bytesMissing > 0 ? m_bytesMissing : std::max(free, MinRead), MaxRecvData - m_recvLength);
    if (want <= 0 || !m_recv.Reserve(m_recvLength + want, m_recvLength)) {
        Fail(TextReceiveError); // out of memory: a frame always fits behind a partial one
        return 0;
    }
    return want;
}

bool CDataSocket::ProcessMsg()
{
    LifeGuard guard(this);
    int pos = 0;
    while (!IsDead() && pos < m_recvLength) {
        const int held = m_recvLength - pos;
        CFrameHeader header;
        std::unique_ptr<CBaseMsg> msg;
        const FrameCut cut = CutFrame(m_recv.Data() + pos, held, header, msg);
        if (cut == FrameCut::ShortHeader)
            break;
        if (cut == FrameCut::BadHeader) {
            Fail(TextHeaderError);
            return false;
        }
        const int frameLen = header.FrameLen();
        if (frameLen > MaxFrameLen) {
            Fail(TextFrameTooLong);
            return false;
        }
        if (cut == FrameCut::ShortBody) {
            m_bytesMissing = frameLen - held;
            break;
        }
        m_bytesMissing = 0;
        if (cut == FrameCut::BadRouting) {
            Fail(TextRoutingError);
            return false;
        }
        pos += frameLen;
        ++FramesReceived;

        if (header.MsgType == MsgTypes::PingMsg) {
            if (EchoPings && !IsDead()) {
                Send(msg->RawMsg.Data(), frameLen, true);
                if (guard.Destroyed())
                    return false;
            }
            if (!DeliverPings)
                continue;
        }
        Deliver(msg.release());
        if (guard.Destroyed())
            return false;
    }
    if (pos > 0) {
        char* const buffer = m_recv.Data();
        m_recvLength -= pos;
        std::memmove(buffer, buffer + pos, static_cast<std::size_t>(m_recvLength));
        buffer[m_recvLength] = '\0';
    }
    m_recv.Shrink(m_recvLength + m_bytesMissing);
    return !IsDead();
}

// ---------------------------------------------------------------------------
// Sending

bool CDataSocket::Send(CBaseMsg* msg, bool)
{
    if (IsDead() || !msg)
        return false;
    CStringA text;
    text.Preallocate(1024);
    if (!msg->QelEncode(text))
        return false;
    if (msg->MsgType != MsgTypes::LogoutMsg)
        return Send(text.GetString(), text.GetLength(), false);
    // A logout leaves at once, behind what the socket gathered.
    FlushGathered();
    const bool gatherWas = m_writeAtOnce;
    m_writeAtOnce = true;
    int old = 0;
    int size = sizeof old;
    const bool haveOld = GetSockOpt(TCP_NODELAY, &old, &size, IPPROTO_TCP) != FALSE;
    const int on = 1;
    SetSockOpt(TCP_NODELAY, &on, sizeof on, IPPROTO_TCP);
    const bool sent = Send(text.GetString(), text.GetLength(), false);
    if (haveOld && m_hSocket != INVALID_SOCKET)
        SetSockOpt(TCP_NODELAY, &old, sizeof old, IPPROTO_TCP);
    m_writeAtOnce = gatherWas;
    return sent;
}

bool CDataSocket::Send(const char* data, int length, bool report)
{
    if (!data)
        length = 0;
    else if (length < 1)
        length = static_cast<int>(std::strlen(data));
    if (IsDead())
        return true;
    if (m_tls)
        return WriteTls(data, length, report);
    // Behind what waits (what a batch gathers, most often): straight into
    // the last buffer when the bytes fit there.
    if (!m_sendQueue.empty() && static_cast<int>(m_sendQueue.size()) <= QueueLimit && length > 0
        && m_sendQueue.back()->Append(data, length)) {
        ++FramesSent;
        return true;
    }
    if (m_sendQueue.empty() && !StartGathering()) {
        int sent = 0;
        while (sent < length) {
            const int r = Base()->Send(data + sent, length - sent, 0);
            if (r < 0) {
                if (WSAGetLastError() != WSAEWOULDBLOCK) {
                    State = Dead;
                    if (report)
                        Fail(TextSendError);
                    return false;
                }
                break;
            }
            sent += r;
        }
        if (sent == length) {
            ++FramesSent;
            return true;
        }
        data += sent;
        length -= sent;
        OnSendWouldBlock();
    }
    // Behind what waits, even when the socket could take it now: the bytes
    // must reach the wire in order.
    if (!QueueMsg(data, length)) {
        Fail(TextQueueTooLong);
        return false;
    }
    ++FramesSent;
    return true;
}

bool CDataSocket::QueueMsg(const char* data, int length)
{
    if (static_cast<int>(m_sendQueue.size()) > QueueLimit)
        return false;
    if (!data || length <= 0)
        return true;
    if (m_tls && m_sendQueue.empty()) {
        // One buffer of exactly these bytes: a write that must be repeated
        // is repeated with the same data and length.
        std::unique_ptr<CQelSendBuf> buffer(new (std::nothrow) CQelSendBuf);
        if (!buffer)
            return false;
        if (length <= CQelSendBuf::Capacity)
            buffer->Add(data, length);
        else if (!buffer->SetBlock(data, length))
            return false;
        m_sendQueue.push_back(std::move(buffer));
        return true;
    }
    const auto append = [this]() -> CQelSendBuf* {
        std::unique_ptr<CQelSendBuf> buffer(new (std::nothrow) CQelSendBuf);
        if (!buffer)
            return nullptr;
        m_sendQueue.push_back(std::move(buffer));
        return m_sendQueue.back().get();
    };
    // The head of a TLS queue may hold a write to be repeated: never extend it.
    if (m_tls && m_sendQueue.size() == 1 && !append())
        return false;
    while (length > 0) {
        CQelSendBuf* buffer =
            m_sendQueue.empty() || m_sendQueue.back()->IsFull() ? append() : m_sendQueue.back().get();
        if (!buffer)
            return false;
        const int taken = buffer->Add(data, length);
        data += taken;
        length -= taken;
    }
    return true;
}

bool CDataSocket::StartGathering()
{
    if (m_writeAtOnce || !CSendBatch::IsOpen())
        return false;
    if (!m_gathering) {
        m_gathering = true;
        CSendBatch::Hold(this);
    }
    return true;
}

void CDataSocket::FlushGathered()
{
    if (!m_gathering)
        return;
    m_gathering = false;
    CSendBatch::Forget(this);
    // The writers were told their bytes were taken and can no longer act on
    // a failure: the owner is told, whatever they asked, and ends the link.
    if (!IsDead())
        DrainQueue(true);
}

bool CDataSocket::SendQueuedData()
{
    if (IsDead())
        return false;
    if (m_tls)
        return SendQueuedDataSsl();
    return DrainQueue(true);
}

bool CDataSocket::DrainQueue(bool report)
{
    while (!m_sendQueue.empty()) {
        CQelSendBuf* buffer = m_sendQueue.front().get();
        while (buffer->Remaining() > 0) {
            const int r = Base()->Send(buffer->Data(), buffer->Remaining(), 0);
            if (r < 0) {
                if (WSAGetLastError() == WSAEWOULDBLOCK) {
                    OnSendWouldBlock();
                    return true;
                }
                m_sendQueue.pop_front();
                State = Dead;
                if (report)
                    Fail(TextSendError);
                return false;
            }
            buffer->Consume(r);
        }
        m_sendQueue.pop_front();
    }
    OnSendFlushed();
    return true;
}

void CDataSocket::OnSend(int errorCode)
{
    if (IsDead())
        return;
    if (!NotifySendReady) {
        SendQueuedData();
        return;
    }
    if (OnSendReadyCallback) {
        const SendReadyCallback callback = OnSendReadyCallback;
        callback(this, errorCode);
        return;
    }
    qel::PostWindowMessage(OwnerWnd, WM_SOCKET_SEND_READY, reinterpret_cast<WPARAM>(this),
                           static_cast<LPARAM>(errorCode));
}

// ---------------------------------------------------------------------------
// Connection events

void CDataSocket::OnConnect(int errorCode)
{
    if (errorCode == 0) {
        RecordEndpoints();
        // Closing the socket resets the connection.
        const linger reset{1, 0};
        SetSockOpt(SO_LINGER, &reset, sizeof reset);
        AsyncSelect(FD_READ | FD_WRITE | FD_CLOSE);
    }
    if (OnConnectCallback) {
        const ConnectCallback callback = OnConnectCallback; // the socket may go inside
        callback(this, errorCode);
        return;
    }
    qel::PostWindowMessage(OwnerWnd, WM_SOCKET_CONNECT, reinterpret_cast<WPARAM>(this),
                           static_cast<LPARAM>(errorCode));
}

void CDataSocket::OnClose(int)
{
    if (IsDead())
        return; // a read already saw the end and told the owner
    try {
        ReportClose(nullptr);
    } catch (...) {
        // what the owner's close handler throws ends here
    }
}

bool CDataSocket::SyncConnect(const char* host, unsigned port)
{
    AsyncSelect(0);
    DWORD blocking = 0;
    IOCtl(FIONBIO, &blocking);
    const bool connected = Connect(host, port) != FALSE;
    if (connected)
        RecordEndpoints();
    AsyncSelect(FD_READ | FD_WRITE | FD_CLOSE);
    return connected;
}

// ---------------------------------------------------------------------------
// TLS

void CDataSocket::SetCaFile(const char* path)
{
    std::lock_guard<std::mutex> lock(g_caMutex);
    g_caFile = path ? path : "";
}

CStringA CDataSocket::GetCaFile()
{
    std::lock_guard<std::mutex> lock(g_caMutex);
    return CStringA(g_caFile.c_str());
}

bool CDataSocket::StartSsl()
{
    FlushGathered(); // plain bytes leave before the handshake
    SslReady = false;
    InitTls();
    FreeSsl();
    // From here on the connection is a TLS one: what is sent waits for the
    // handshake, also when the handshake never succeeds.
    m_tls = true;

    m_sslCtx = NewVerifyingClientContext(GetCaFile());
    if (!m_sslCtx)
        return false;
    // One read takes every record the socket holds; what stays inside the
    // TLS object is read before the socket is waited on again (ReadTls).
    SSL_CTX_set_read_ahead(m_sslCtx, 1);
    // A write that must be repeated is repeated from the send queue, not
    // from the caller's buffer.
    SSL_CTX_set_mode(m_sslCtx, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);

    // The certificate must name the host this socket connected to.
    m_ssl = SSL_new(m_sslCtx);
    if (!m_ssl || !RequirePeerName(m_ssl, ConnectHost()))
        return false;
    if (!AttachSocketBio(m_ssl, *this))
        return false;

    AsyncSelect(0);
    DWORD blocking = 0;
    IOCtl(FIONBIO, &blocking);
    // The handshake blocks the calling thread (the user-interface thread):
    // a peer that stalls it may hold it no longer than the login time-out.
    timeval deadline{HandshakeTimeoutMs / 1000, (HandshakeTimeoutMs % 1000) * 1000};
    SetSockOpt(SO_RCVTIMEO, &deadline, sizeof deadline);
    SetSockOpt(SO_SNDTIMEO, &deadline, sizeof deadline);
    ERR_clear_error();
    const int r = SSL_connect(m_ssl);
    timeval none{0, 0};
    SetSockOpt(SO_RCVTIMEO, &none, sizeof none);
    SetSockOpt(SO_SNDTIMEO, &none, sizeof none);
    if (r != 1) {
        LastSslError = SSL_get_error(m_ssl, r);
        ERR_clear_error();
        return false;
    }
    SslReady = true;
    AsyncSelect(FD_ALL_EVENTS);
    return true;
}

void CDataSocket::FreeSsl()
{
    if (m_ssl) {
        ERR_clear_error();
        SSL_shutdown(m_ssl);
        SSL_free(m_ssl); // frees the BIO too
        m_ssl = nullptr;
        ERR_clear_error();
    }
    if (m_sslCtx) {
        SSL_CTX_free(m_sslCtx);
        m_sslCtx = nullptr;
    }
    SslReady = false;
}

void CDataSocket::StopSsl()
{
    FreeSsl();
    m_tls = false;
}

bool CDataSocket::SendSsl(const char* data, int length, bool report)
{
    if (!data)
        length = 0;
    else if (length < 1)
        length = static_cast<int>(std::strlen(data));
    if (IsDead())
        return false;
    return WriteTls(data, length, report);
}

bool CDataSocket::WriteTls(const char* data, int length, bool report)
{
    // TLS failures are posted, whatever callbacks the owner set.
    const auto fail = [&](const char* text) {
        State = Dead;
        if (report)
            qel::PostWindowMessage(OwnerWnd, WM_SOCKET_ERROR, reinterpret_cast<WPARAM>(this),
                                   reinterpret_cast<LPARAM>(text));
        return false;
    };
    if (!SslReady || !m_ssl) {
        // Bytes the queue refused are lost: never report them sent.
        if (!QueueMsg(data, length))
            return fail(TextQueueTooLong);
        return true;
    }
    if (m_sendQueue.empty()) {
        if (length == 0)
            return true;
        ERR_clear_error();
        const int r = SSL_write(m_ssl, data, length);
        if (r == length)
            return true;
        const int error = SSL_get_error(m_ssl, r);
        ERR_clear_error();
        if (!(r < 0 && IsWantIo(error))) {
            LastSslError = error;
            return fail(TextSslSendError);
        }
        OnSendWouldBlock();
    }
    if (!QueueMsg(data, length))
        return fail(TextQueueTooLong);
    return true;
}

bool CDataSocket::SendQueuedDataSsl()
{
    if (IsDead())
        return false;
    if (!SslReady || !m_ssl || m_sendQueue.empty())
        return true;
    while (!m_sendQueue.empty()) {
        CQelSendBuf* buffer = m_sendQueue.front().get();
        const int length = buffer->Remaining();
        if (length <= 0) {
            m_sendQueue.pop_front();
            continue;
        }
        ERR_clear_error();
        const int r = SSL_write(m_ssl, buffer->Data(), length);
        if (r == length) {
            m_sendQueue.pop_front();
            continue;
        }
        const int error = SSL_get_error(m_ssl, r);
        ERR_clear_error();
        if (r < 0 && IsWantIo(error)) {
            OnSendWouldBlock();
            return true;
        }
        CStringA detail;
        detail.Format("SendQueuedDataSsl: %d/%d/%d", length, r, error);
        m_sendQueue.pop_front();
        LastSslError = error;
        FailFormatted(TextSslDrainError, detail);
        return false;
    }
    OnSendFlushed();
    return true;
}

bool CDataSocket::ReceiveSsl()
{
    if (IsDead() || !SslReady || !m_ssl)
        return false;
    return ReadTls();
}

bool CDataSocket::ReadTls()
{
    if (StampRecvTime)
        LastRecvTime = static_cast<__int64>(std::time(nullptr));
    for (;;) {
        const int room = MakeReadRoom();
        if (room <= 0)
            return false;
        ERR_clear_error();
        const int r = SSL_read(m_ssl, m_recv.Data() + m_recvLength, room);
        if (r > 0) {
            m_recvLength += r;
            m_recv.Data()[m_recvLength] = '\0';
            if (!ProcessMsg())
                return false; // dead, or deleted by its owner
            // Records the TLS object read ahead are not announced by the
            // socket any more: take them now.
            if (!SSL_has_pending(m_ssl))
                return true;
            continue;
        }
        const int error = SSL_get_error(m_ssl, r);
        const int socketError = WSAGetLastError();
        ERR_clear_error();
        if (r == 0 && error == SSL_ERROR_ZERO_RETURN) {
            LastSslError = error;
            ReportClose(TextSslClosed);
            return false;
        }
        // A read that only took TLS 1.3 session tickets returns 0 and
        // asks to be repeated once more data comes.
        if (IsWantIo(error) || (r < 0 && error == SSL_ERROR_SSL && socketError == WSAEWOULDBLOCK))
            return true;
        LastSslError = error;
        CStringA detail;
        detail.Format("SSL read error: %d/%d/%d", r, error, socketError);
        FailFormatted(TextSslReadError, detail);
        return false;
    }
}
