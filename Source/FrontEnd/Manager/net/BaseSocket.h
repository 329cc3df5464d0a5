// CBaseSocket: the socket of a quote server or quote-bridge connection, used
// by its worker thread (SocketThread.h) and, for sends, by the user-interface
// thread through the worker. Every call is made under the worker's lock.
//
// A plain non-blocking TCP socket with its own 1 MiB receive buffer, cut into
// frames as the user-interface socket cuts them ("1=%06d~2=%04d~" text
// frames, '2' binary frames). Each decoded message (header, routing part or
// base block read) goes to the inbound queue with the worker's id. A ping is
// written back whole and then queued like any other message.
//
// A CCompressionMsg whose CompressMsgs is set switches the connection over
// for good: every byte behind it is one zlib stream, inflated with
// Z_SYNC_FLUSH into the free room of the receive buffer and cut into frames
// as it comes. The bytes that followed the switch in the same read are
// inflated at once. Output is bounded per step by that room (a frame is at
// most 1,000,015 bytes, so a full buffer always holds a frame to take out)
// and per input by deflate's own ratio; nothing grows with the stream. A
// corrupt stream, or any byte after the stream's end, ends the connection
// with an error.
//
// Outgoing bytes go straight out while nothing waits; what the socket does
// not take waits in 64 KiB buffers, drained when the worker finds the socket
// writable. A queue of more than 200 buffers (about 13 MB the server has not
// read) refuses further bytes: the send fails and the connection is ended,
// rather than losing a message while reporting success.
#pragma once

#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/BaseMsg.h"
#include "Platform/Core/AsyncSocket.h"
#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"

#include <deque>
#include <memory>

#include <zlib.h>

class CSocketLink;

// The worker's send buffers are the user-interface socket's (64 KiB each).
using CSendBuf = CQelSendBuf;

class CBaseSocket {
public:
    static constexpr int RecvBufferSize = 0x100000;
    static constexpr int CompressedInputSize = 10240;
    static constexpr int SocketRecvBufferSize = 0x100000;
    static constexpr int SocketSendBufferSize = 65536;
    static constexpr int MaxQueuedBuffers = 200;

    // `owner` receives the messages and the state changes; it outlives the
    // socket.
    explicit CBaseSocket(CSocketLink* owner);
    CBaseSocket(const CBaseSocket&) = delete;
    CBaseSocket& operator=(const CBaseSocket&) = delete;
    // Shuts the sending side down, closes the handle and frees the queue.
    virtual ~CBaseSocket();

    // Starts a non-blocking connect to a dotted address or a host name
    // (resolved here, IPv4, first address). False when the socket, its
    // options or the name fail. A refusal the system knows at once is kept
    // and reported like a later one, as the connect's outcome.
    bool Connect(const char* host, int port);
    // Takes a waiting connection from the listener; records the peer.
    bool Accept(CAsyncSocket& listener);

    // `length` below 1 means up to the zero byte. True when written or
    // queued; false on a write error or a full queue.
    bool SendRaw(const char* data, int length);
    // Writes queued bytes until the socket would block; false on an error.
    bool SendQueued();

    // Reads what the socket holds and delivers the frames it completes.
    // False when the connection ended: `bytesRead` 0 and `socketError` 0
    // for a close by the peer, `socketError` set for a read error, else a
    // bad frame or a bad compressed stream. A read that would block counts
    // as 0 bytes and is no failure.
    bool Receive(int& bytesRead, int& socketError);
    // Cuts the receive buffer into frames; false on a bad frame.
    bool ProcessFrames();

    // Both directions: wakes a wait on the socket, which then reads its end.
    void ShutDown();

    int QueuedBuffers() const { return static_cast<int>(m_sendQueue.size()); }
    SOCKET Handle() const { return m_socket; }
    bool IsInflating() const { return m_inflating; }
    // The error of a connect that has failed (0 while none is known); asks
    // the system once a connect is under way.
    int ConnectError();
    // The local end: dotted address (empty when the system gives none) and
    // port.
    void GetLocalName(CStringA& address, int& port) const;

    __time64_t LastPingTime = 0;
    CStringA PeerAddress; // of an accepted connection
    int PeerPort = 0;

private:
    bool Fail(); // the connection is dead: marks the owner and answers false
    bool OpenSocket();
    bool QueueBytes(const char* data, int length);
    bool Deliver(std::unique_ptr<CBaseMsg> msg);
    bool SwitchToInflation(const char* rest, int length);
    // Inflates `count` bytes at `input` into the receive buffer, cutting
    // frames as they complete; `consumed` says how many were taken.
    bool Inflate(const unsigned char* input, int count, int& consumed);

    CSocketLink* m_owner;
    SOCKET m_socket = INVALID_SOCKET;
    int m_connectError = 0;
    std::deque<std::unique_ptr<CSendBuf>> m_sendQueue;
    bool m_inflating = false;
    bool m_inflateReady = false;
    bool m_streamEnded = false;
    z_stream m_zstream{};
    std::unique_ptr<unsigned char[]> m_compressed;
    int m_compressedCount = 0;
    std::unique_ptr<char[]> m_recvBuffer;
    int m_recvLength = 0;
};
