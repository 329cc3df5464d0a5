/*
 * Runs one TCP connection for a CSocketLink: opens or accepts it, queues what the kernel will not
 * take, and turns incoming bytes into messages. Incoming data ends up in m_recvBuffer, straight
 * from recv or through Inflate, and ProcessFrames cuts messages from its front and hands them to
 * the owner. ProcessFrames and Inflate call each other: a compression message makes ProcessFrames
 * start inflating, and Inflate calls ProcessFrames after each step that produced output, to free
 * room for the next. On the receive path a failure goes through Fail, which marks the owner dead,
 * while the send and connect calls only return false.
 */
#include "FrontEnd/Manager/net/BaseSocket.h"

#include "FrontEnd/Manager/net/FrameCutter.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Messages/CompressionMsg.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Reads errno, so it must run before any other call that could change it. The result is a Winsock
// code, which is why callers compare with WSAEWOULDBLOCK.
int LastSocketError()
{
    return qel::ErrnoToWsaError(errno);
}

// Errors of a connect that the system may report at once on a non-blocking
// socket and Windows always reports later, as the connect's outcome.
bool IsConnectOutcome(int err)
{
    return err == ECONNREFUSED || err == ENETUNREACH || err == EHOSTUNREACH || err == ETIMEDOUT;
}

bool SetOption(int fd, int level, int option, int value)
{
    return ::setsockopt(fd, level, option, &value, sizeof value) == 0;
}

// A dotted address is converted without a lookup. Anything else goes to getaddrinfo, which can
// block the calling thread while the name is resolved.
bool Resolve(const char* host, in_addr& out)
{
    if (::inet_pton(AF_INET, host, &out) == 1)
        return true;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
        return false;
    out = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return true;
}

} // namespace

// LastPingTime starts at the current time, so a ping age measured before the first ping counts
// from construction. The buffer is left uninitialised; only its first m_recvLength bytes are ever
// valid.
CBaseSocket::CBaseSocket(CSocketLink* owner)
    : LastPingTime(_time64(nullptr)), m_owner(owner), m_recvBuffer(new char[RecvBufferSize])
{
}

CBaseSocket::~CBaseSocket()
{
    if (m_socket != INVALID_SOCKET) {
        ::shutdown(m_socket, SHUT_WR);
        ::close(m_socket);
    }
    // inflateEnd may only follow a successful inflateInit, which is what m_inflateReady records.
    if (m_inflateReady)
        inflateEnd(&m_zstream);
}

bool CBaseSocket::Fail()
{
    if (m_owner)
        m_owner->MarkDead();
    return false;
}

// --- Connecting -------------------------------------------------------------

bool CBaseSocket::OpenSocket()
{
    if (m_socket != INVALID_SOCKET)
        ::close(m_socket);
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_socket == INVALID_SOCKET)
        return false;
    // Set before connect, because TCP settles its window scaling in the handshake from the receive
    // buffer size. If an option fails the handle stays in m_socket, and the next open or the
    // destructor closes it.
    return SetOption(m_socket, IPPROTO_TCP, TCP_NODELAY, 1)
        && SetOption(m_socket, SOL_SOCKET, SO_RCVBUF, SocketRecvBufferSize)
        && SetOption(m_socket, SOL_SOCKET, SO_SNDBUF, SocketSendBufferSize);
}

bool CBaseSocket::Connect(const char* host, int port)
{
    m_connectError = 0;
    if (!host || port <= 0 || port > 65535 || !OpenSocket())
        return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    if (!Resolve(host, to.sin_addr))
        return false;
    // EINPROGRESS is the normal answer of a non-blocking connect, so true means started, not
    // connected; ConnectError gives the outcome.
    if (::connect(m_socket, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 || errno == EINPROGRESS)
        return true;
    if (IsConnectOutcome(errno)) {
        m_connectError = LastSocketError();
        return true;
    }
    return false;
}

bool CBaseSocket::Accept(CAsyncSocket& listener)
{
    if (m_socket != INVALID_SOCKET)
        ::close(m_socket);
    sockaddr_in from{};
    socklen_t length = sizeof from;
    // On Linux an accepted socket does not inherit the listener's non-blocking flag, so it is
    // requested here.
    m_socket = ::accept4(listener.m_hSocket, reinterpret_cast<sockaddr*>(&from), &length,
                         SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (m_socket == INVALID_SOCKET)
        return false;
    if (!SetOption(m_socket, IPPROTO_TCP, TCP_NODELAY, 1)
        || !SetOption(m_socket, SOL_SOCKET, SO_RCVBUF, SocketRecvBufferSize)
        || !SetOption(m_socket, SOL_SOCKET, SO_SNDBUF, SocketSendBufferSize))
        return false;
    char dotted[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &from.sin_addr, dotted, sizeof dotted);
    PeerAddress = dotted;
    PeerPort = ntohs(from.sin_port);
    return true;
}

int CBaseSocket::ConnectError()
{
    // Reading SO_ERROR also clears it in the kernel, so the first error found is kept in
    // m_connectError for later calls. A result of 0 can also mean that the connect is still in
    // progress.
    if (m_connectError == 0 && m_socket != INVALID_SOCKET) {
        int err = 0;
        socklen_t length = sizeof err;
        if (::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &err, &length) == 0 && err != 0)
            m_connectError = qel::ErrnoToWsaError(err);
    }
    return m_connectError;
}

void CBaseSocket::GetLocalName(CStringA& address, int& port) const
{
    address.Empty();
    port = 0;
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (m_socket == INVALID_SOCKET || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return;
    char dotted[INET_ADDRSTRLEN] = {};
    if (local.sin_addr.s_addr != 0 && ::inet_ntop(AF_INET, &local.sin_addr, dotted, sizeof dotted))
        address = dotted;
    port = ntohs(local.sin_port);
}

// The handle stays open, so its number cannot be reused by another descriptor while a thread still
// waits on it.
void CBaseSocket::ShutDown()
{
    if (m_socket != INVALID_SOCKET)
        ::shutdown(m_socket, SHUT_RDWR);
}

// --- Sending ----------------------------------------------------------------

bool CBaseSocket::SendRaw(const char* data, int length)
{
    if (!data || m_socket == INVALID_SOCKET)
        return false;
    // Binary data needs its real length, since a zero byte inside it would cut it short here.
    if (length < 1)
        length = static_cast<int>(std::strlen(data));
    // New bytes must go behind the queued ones; sent directly, they could land in the middle of a
    // message that is only partly written.
    if (!m_sendQueue.empty())
        return QueueBytes(data, length);
    while (length > 0) {
        const ssize_t r = ::send(m_socket, data, static_cast<std::size_t>(length), MSG_NOSIGNAL);
        if (r > 0) {
            data += r;
            length -= static_cast<int>(r);
            continue;
        }
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0 && LastSocketError() != WSAEWOULDBLOCK)
            return false;
        // Only the unsent tail is queued: if the kernel took 600 of 1000 bytes, data and length
        // now describe the last 400.
        return QueueBytes(data, length);
    }
    return true;
}

bool CBaseSocket::QueueBytes(const char* data, int length)
{
    // Tested once, before anything is added, so a message is queued whole or not at all. With 200
    // buffers waiting a 100,000-byte message is still accepted and takes the queue past the limit;
    // the next call is refused.
    if (static_cast<int>(m_sendQueue.size()) > MaxQueuedBuffers)
        return false;
    while (length > 0) {
        if (m_sendQueue.empty() || m_sendQueue.back()->IsFull())
            m_sendQueue.push_back(std::make_unique<CSendBuf>());
        const int taken = m_sendQueue.back()->Add(data, length);
        data += taken;
        length -= taken;
    }
    return true;
}

bool CBaseSocket::SendQueued()
{
    while (!m_sendQueue.empty()) {
        CSendBuf& buffer = *m_sendQueue.front();
        if (buffer.Remaining() <= 0) {
            m_sendQueue.pop_front();
            continue;
        }
        const ssize_t r = ::send(m_socket, buffer.Data(), static_cast<std::size_t>(buffer.Remaining()), MSG_NOSIGNAL);
        if (r > 0) {
            buffer.Consume(static_cast<int>(r));
            continue;
        }
        if (r < 0 && errno == EINTR)
            continue;
        // True leaves the rest queued for the next writable moment.
        return r < 0 && LastSocketError() == WSAEWOULDBLOCK;
    }
    return true;
}

// --- Receiving --------------------------------------------------------------

bool CBaseSocket::Receive(int& bytesRead, int& socketError)
{
    bytesRead = 0;
    socketError = 0;
    char* into;
    int room;
    if (m_inflating) {
        into = reinterpret_cast<char*>(m_compressed.get()) + m_compressedCount;
        room = CompressedInputSize - m_compressedCount;
    } else {
        into = m_recvBuffer.get() + m_recvLength;
        room = RecvBufferSize - m_recvLength;
    }
    // The buffers never fill: a frame always fits behind the part of one
    // that waits, and inflation takes all the input it is given.
    if (room <= 0)
        return Fail();
    ssize_t r;
    do
        r = ::recv(m_socket, into, static_cast<std::size_t>(room), 0);
    while (r < 0 && errno == EINTR);
    if (r < 0) {
        socketError = LastSocketError();
        // A read that would block returns true but leaves WSAEWOULDBLOCK in socketError, so
        // callers must judge failure by the return value.
        if (socketError != WSAEWOULDBLOCK)
            return Fail();
        r = 0;
    } else if (r == 0) {
        return Fail();
    }
    bytesRead = static_cast<int>(r);
    if (!m_inflating) {
        m_recvLength += bytesRead;
        return ProcessFrames();
    }
    m_compressedCount += bytesRead;
    int consumed = 0;
    if (!Inflate(m_compressed.get(), m_compressedCount, consumed))
        return false;
    m_compressedCount -= consumed;
    // Input that zlib did not take moves to the front, where the next read appends to it.
    std::memmove(m_compressed.get(), m_compressed.get() + consumed, static_cast<std::size_t>(m_compressedCount));
    return true;
}

bool CBaseSocket::Inflate(const unsigned char* input, int count, int& consumed)
{
    consumed = 0;
    m_zstream.next_in = const_cast<Bytef*>(input);
    m_zstream.avail_in = static_cast<uInt>(count);
    for (;;) {
        // m_streamEnded outlasts this call, so a byte arriving in a later read fails here too.
        if (m_streamEnded) {
            // What may follow the end of the stream is not defined; nothing
            // can be framed from it.
            if (m_zstream.avail_in > 0)
                return Fail();
            break;
        }
        const int room = RecvBufferSize - m_recvLength;
        if (room <= 0)
            return Fail();
        const uInt inBefore = m_zstream.avail_in;
        m_zstream.next_out = reinterpret_cast<Bytef*>(m_recvBuffer.get() + m_recvLength);
        m_zstream.avail_out = static_cast<uInt>(room);
        const int rc = inflate(&m_zstream, Z_SYNC_FLUSH);
        const int produced = room - static_cast<int>(m_zstream.avail_out);
        m_recvLength += produced;
        if (rc == Z_STREAM_END)
            m_streamEnded = true;
        else if (rc != Z_OK && rc != Z_BUF_ERROR)
            return Fail(); // a corrupt stream, a dictionary we do not have, no memory
        // Cutting frames now moves the remainder to the front of the buffer, so the next pass has
        // room again.
        if (produced > 0 && !ProcessFrames())
            return false;
        // A completely filled output may mean zlib still holds more, even with no input left, so
        // the loop runs again. If 5,000 bytes came out of a room of 1,048,576 and the input is
        // used up, everything is out and the loop ends.
        const bool outputFull = produced == room;
        if (rc == Z_BUF_ERROR || (!outputFull && m_zstream.avail_in == 0))
            break;
        if (produced == 0 && m_zstream.avail_in == inBefore && !m_streamEnded)
            break; // no progress at all: wait for more input
    }
    consumed = count - static_cast<int>(m_zstream.avail_in);
    return true;
}

bool CBaseSocket::SwitchToInflation(const char* rest, int length)
{
    if (!m_inflateReady) {
        if (inflateInit(&m_zstream) != Z_OK)
            return Fail();
        m_inflateReady = true;
        m_compressed.reset(new unsigned char[CompressedInputSize]);
        m_compressedCount = 0;
    }
    m_inflating = true;
    // The bytes behind the switch leave the receive buffer, which becomes
    // the output of the inflation.
    std::unique_ptr<unsigned char[]> pending(new unsigned char[length > 0 ? length : 1]);
    // This copy must come before Inflate, which writes its output over the same receive buffer
    // that rest points into.
    std::memcpy(pending.get(), rest, static_cast<std::size_t>(length));
    m_recvLength = 0;
    int consumed = 0;
    if (!Inflate(pending.get(), length, consumed))
        return false;
    const int left = length - consumed;
    if (left > CompressedInputSize)
        return Fail(); // cannot happen: inflation takes all its input while there is room
    std::memcpy(m_compressed.get(), pending.get() + consumed, static_cast<std::size_t>(left));
    m_compressedCount = left;
    return true;
}

bool CBaseSocket::Deliver(std::unique_ptr<CBaseMsg> msg)
{
    if (m_owner)
        m_owner->Enqueue(std::move(msg));
    return true;
}

bool CBaseSocket::ProcessFrames()
{
    char* const buffer = m_recvBuffer.get();
    int pos = 0;
    while (pos < m_recvLength) {
        // A partial frame stays in the buffer until more bytes arrive. With 300 bytes holding
        // frames of 120 and 130, pos ends at 250 and the last 50 move to the front.
        CFrameHeader header;
        std::unique_ptr<CBaseMsg> msg;
        // A bad base block is the receiver's to find; a bad routing part ends
        // the connection.
        const FrameCut cut =
            CutFrame(buffer + pos, m_recvLength - pos, header, msg, m_owner ? &m_owner->Quotes : nullptr);
        if (cut == FrameCut::ShortHeader || cut == FrameCut::ShortBody)
            break;
        if (cut != FrameCut::Frame)
            return Fail();
        const int frameLen = header.FrameLen();
        const int msgType = header.MsgType;
        pos += frameLen;

        if (msgType == MsgTypes::CompressionMsg) {
            // Not passed on. One that does not read leaves it unknown whether
            // the stream behind it is compressed: nothing further can be
            // trusted.
            CCompressionMsg switchMsg(msg.get());
            if (!switchMsg.QelDecode())
                return Fail();
            // Returns without the compaction below, because SwitchToInflation has taken over the
            // remaining bytes and reset m_recvLength. m_inflating is already set when frames are
            // cut from the inflated data, so a repeated switch message there is skipped and the
            // nesting goes no deeper.
            if (switchMsg.CompressMsgs && !m_inflating)
                return SwitchToInflation(buffer + pos, m_recvLength - pos);
            continue;
        }
        if (msgType == MsgTypes::PingMsg) {
            LastPingTime = _time64(nullptr);
            // The reply must be sent before Deliver, which moves msg away.
            if (!SendRaw(msg->RawMsg.Data(), frameLen))
                return Fail();
        }
        Deliver(std::move(msg));
    }
    if (pos > 0) {
        m_recvLength -= pos;
        std::memmove(buffer, buffer + pos, static_cast<std::size_t>(m_recvLength));
    }
    return true;
}
