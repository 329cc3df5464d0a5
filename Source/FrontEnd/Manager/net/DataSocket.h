// CDataSocket: the message socket of the user-interface thread, used for the
// directory and connect server connections, for every satellite program the
// hub accepts, and by the satellite programs for their link to Manager.
//
// Received bytes gather in a buffer that grows to what a frame holds (up to
// 1 MiB) and shrinks back after it, and are cut into frames: text
// frames "1=%06d~2=%04d~" + body (body length 0..999999) and binary frames
// '2', body length byte, type byte + body. Each complete frame becomes a
// CBaseMsg of type 0 with its header fields, raw frame and routing part (text)
// or base block (binary) decoded, and goes to the owner: by the message
// callback or as WM_APP+1 (the receiver deletes it). Pings (type 1) are
// echoed when EchoPings is set and handed on only after NotifyPing(true).
//
// Outgoing bytes go straight to the socket while nothing waits; whatever the
// socket cannot take, and everything behind it, waits in a queue of 64 KiB
// buffers (CQelSendBuf) that drains when the socket becomes writable, so the
// bytes keep their order on the wire. While a CSendBatch is open on the
// socket's thread (the inbound queue's drain), plain writes gather in the
// queue and leave when the batch closes (SendBatch.h). A connection may run TLS (1.2 or
// 1.3, forward-secret suites only): the owner calls StartSsl right after
// the connection is made; the server's
// certificate chain and its name (the host the socket connected to) are
// verified, and until the handshake has succeeded nothing is written. The
// handshake blocks, at most HandshakeTimeoutMs.
//
// Every failure sets State to 4 (dead), is reported once to the owner and
// leaves the socket for the owner to delete; a dead socket does nothing.
// Window messages (wParam is the socket; lParam texts are constants that the
// receiver must not free):
//   WM_APP      connect result (lParam: 0 or the error code; the connect
//               callback takes it instead when there is one)
//   WM_APP+1    a received message (lParam: CBaseMsg*, the receiver owns it)
//   WM_APP+2    the peer closed (lParam: 0 or "SSL socket closed")
//   WM_APP+3    an error ended the connection (lParam: its text)
//   WM_APP+14   writable, when NotifySendReady is set (lParam: error code)
//
// Everything runs on the thread that owns the socket; nothing here locks
// except the process-wide set of live sockets.
#pragma once

#include "FrontEnd/Manager/net/RecvBuffer.h"
#include "FrontEnd/Manager/protocol/SeqNo.h"
#include "FrontEnd/Messages/BaseMsg.h"
#include "Platform/Core/AsyncSocket.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WindowMessage.h"
#include "Platform/Core/WindowToken.h"

#include <ctime>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class CMsgType;
struct ssl_st;
struct ssl_ctx_st;

// The window messages of the socket layer.
constexpr UINT WM_SOCKET_CONNECT = WM_APP;
constexpr UINT WM_SOCKET_MSG = WM_APP + 1;
constexpr UINT WM_SOCKET_CLOSE = WM_APP + 2;
constexpr UINT WM_SOCKET_ERROR = WM_APP + 3;
constexpr UINT WM_SOCKET_ACCEPT = WM_APP + 5;
constexpr UINT WM_SOCKET_ACCEPT_ERROR = WM_APP + 6;
constexpr UINT WM_SOCKET_UNREGISTER = WM_APP + 13;
constexpr UINT WM_SOCKET_SEND_READY = WM_APP + 14;

// One buffer of the send queue: up to 65,536 bytes in place, or, for a
// single TLS write longer than that, a separate block of exactly its size
// (then ToSend is -1).
class CQelSendBuf {
public:
    static constexpr int Capacity = 65536;

    CQelSendBuf() = default;
    CQelSendBuf(const CQelSendBuf&) = delete;
    CQelSendBuf& operator=(const CQelSendBuf&) = delete;
    // What it held may be a login's password: wiped before the memory goes.
    virtual ~CQelSendBuf();

    // Copies as many bytes as fit; returns how many.
    int Add(const char* data, int length);
    // Copies all the bytes when they fit behind what it holds; false when
    // they do not (nothing copied).
    bool Append(const char* data, int length)
    {
        if (m_block || length > Capacity - Length)
            return false;
        std::memcpy(m_data + Length, data, static_cast<std::size_t>(length));
        Length += length;
        ToSend += length;
        return true;
    }
    // Holds `length` bytes (more than Capacity) in a block of their own.
    // False when the block cannot be allocated.
    bool SetBlock(const char* data, int length);

    bool IsBlock() const { return ToSend < 0; }
    const char* Data() const { return (m_block ? m_block : m_data) + ReadPos; }
    // Bytes not yet sent.
    int Remaining() const { return m_block ? Length - ReadPos : ToSend; }
    bool IsFull() const { return m_block || Length >= Capacity; }
    void Consume(int count);

    int ReadPos = 0;
    int Length = 0; // bytes placed
    int ToSend = 0; // bytes placed and not sent; -1 for a block

private:
    char m_data[Capacity];
    char* m_block = nullptr;
};

// What an owner attaches to a socket (owned: deleted with it).
class CDataSocketUserData {
public:
    CDataSocketUserData() = default;
    virtual ~CDataSocketUserData() = default;
};

// Attached by the hub to every satellite connection it accepts: what the
// window services read of it when cycling through windows.
class CSocketData : public CDataSocketUserData {
public:
    int LinkGroup = 0;
    bool TabStop = false;
};

class CDataSocket : public CAsyncSocket {
public:
    using MsgCallback = std::function<void(CDataSocket*, CBaseMsg*)>;       // owns the message
    using CloseCallback = std::function<void(CDataSocket*, const char*)>;   // text or null
    using ErrorCallback = std::function<void(CDataSocket*, const char*)>;
    using SendReadyCallback = std::function<void(CDataSocket*, int)>;       // error code
    using ConnectCallback = std::function<void(CDataSocket*, int)>;         // 0 or the connect error

    static constexpr int RecvBufferSize = 0x100000;   // 1 MiB, a zero byte behind the data
    static constexpr int MaxRecvData = RecvBufferSize - 1;
    static constexpr int MinRead = 4096;
    static constexpr int DefaultQueueLimit = 320;      // buffers
    // Server connections on this port or above run TLS; below it they are
    // plain (the session decides; the socket only offers StartSsl).
    static constexpr unsigned TlsPortBase = 19050;
    // The longest a TLS handshake may block its thread: the login time-out
    // (tests shorten it).
    static inline int HandshakeTimeoutMs = 6000;

    // The message texts, exactly as the owner receives them.
    static constexpr const char* TextReceiveError = "Receive error";
    static constexpr const char* TextHeaderError = "Msg header decode error";
    static constexpr const char* TextFrameTooLong = "Msg too long";
    static constexpr const char* TextRoutingError = "Error decoding routing info";
    static constexpr const char* TextSendError = "Send error";
    static constexpr const char* TextQueueTooLong = "Msg queue too long";
    static constexpr const char* TextSslSendError = "SSL send error";
    static constexpr const char* TextSslReadError = "SSL read error";
    static constexpr const char* TextSslClosed = "SSL socket closed";
    static constexpr const char* TextSslDrainError = "SendQueuedDataSsl";

    explicit CDataSocket(HWND owner, bool notifySendReady = false, bool echoPings = false);
    // The class library's form: the owner is a window object (CWnd* or a
    // class derived from it); only its handle is kept.
    template <class Wnd, class = decltype(static_cast<Wnd*>(nullptr)->GetSafeHwnd())>
    explicit CDataSocket(Wnd* owner, bool notifySendReady = false, bool echoPings = false)
        : CDataSocket(owner ? static_cast<HWND>(owner->GetSafeHwnd()) : HWND{}, notifySendReady, echoPings)
    {
    }
    CDataSocket(const CDataSocket&) = delete;
    CDataSocket& operator=(const CDataSocket&) = delete;
    ~CDataSocket() override;

    // Whether `socket` is a CDataSocket that has not been destroyed: a
    // receiver of WM_APP+1 asks before it uses the socket in wParam.
    static bool IsLive(const CDataSocket* socket);

    // Encodes the message as text and writes it (the flag is not used: the
    // write reports nothing). False on a dead socket, when the message does
    // not encode or the write failed. A logout leaves with TCP_NODELAY on.
    bool Send(CBaseMsg* msg, bool notify);
    // Writes bytes, queueing what the socket does not take; `length` below 1
    // means up to the zero byte. True when written or queued, and on a dead
    // socket (nothing written); false after a failure, which kills the
    // socket and, with `report` (always for a full queue), tells the owner.
    bool Send(const char* data, int length, bool report);
    // Appends bytes to the send queue; false when it is past its limit or
    // memory runs out.
    bool QueueMsg(const char* data, int length);
    // Drains the queue as far as the socket takes it; false on a failure.
    bool SendQueuedData();
    // Cuts the receive buffer into frames and delivers them; false when the
    // socket died or was deleted on the way (then nothing of it may be used).
    bool ProcessMsg();

    void SetSourceInfo(CBaseMsg* msg);
    // A blocking connect; the socket is non-blocking again afterwards.
    bool SyncConnect(const char* host, unsigned port);
    void NotifyPing(bool deliver) { DeliverPings = deliver; }
    static DWORD GetThreadId();

    // TLS. The trusted roots come from a file of PEM certificates when one
    // is set (a setting of the program), else from the system's store.
    static void SetCaFile(const char* path);
    static CStringA GetCaFile();
    bool StartSsl();
    void StopSsl();
    bool SendSsl(const char* data, int length, bool report);
    bool SendQueuedDataSsl();
    bool ReceiveSsl();
    bool IsSsl() const { return m_tls; }

    int QueuedBuffers() const { return static_cast<int>(m_sendQueue.size()); }
    // Bytes held in the receive buffer (a frame still incomplete).
    int RecvLength() const { return m_recvLength; }
    int BytesMissing() const { return m_bytesMissing; }

    // The connection's window token (Platform/Core/WindowToken.h): how
    // general-message texts name a satellite's window.
    const int WindowToken = qel::NextWindowToken();

    // --- What the owner records of the peer --------------------------------
    CStringA Pid;
    int ProcessType = 0;
    DWORD ThreadId = 0;
    CStringA LocalHostName;
    CStringA LocalAddress;
    UINT LocalPort = 0;
    CStringA PeerAddress;
    UINT PeerPort = 0;
    CStringA PeerHostName;        // as the peer states them in its identify message
    CStringA PeerReportedAddress;
    int PeerReportedPort = 0;
    int State = 0;                // LinkStates; the socket itself only sets 4
    __int64 LastRecvTime = 0;     // seconds since 1970
    bool EchoPings = false;
    bool DeliverPings = false;
    bool NotifySendReady = false;
    HWND OwnerWnd = nullptr;
    // Entries of a registration table that hold this socket (not owned).
    std::vector<CMsgType*> Registrations;
    bool StampRecvTime = true;
    int QueueLimit = DefaultQueueLimit;
    // The longest frame taken (header included); a longer one ends the
    // connection as TextFrameTooLong as soon as its header has come.
    int MaxFrameLen = MaxRecvData;
    int FramesSent = 0;
    int FramesReceived = 0;
    CSeqNo SeqNo;

    MsgCallback OnMsgCallback;
    CloseCallback OnCloseCallback;
    ErrorCallback OnErrorCallback;
    SendReadyCallback OnSendReadyCallback;
    // The end of a non-blocking connect; without it, WM_APP goes to the owner.
    ConnectCallback OnConnectCallback;
    // Owned; a new one replaces (and deletes) the old.
    void SetUserData(CDataSocketUserData* data) { m_userData.reset(data); }
    CDataSocketUserData* GetUserData() const { return m_userData.get(); }

    bool SslReady = false;
    int LastSslError = 0;

    void OnReceive(int errorCode) override;
    void OnSend(int errorCode) override;
    void OnConnect(int errorCode) override;
    void OnClose(int errorCode) override;

protected:
    virtual void OnSendFlushed() {}
    virtual void OnSendWouldBlock() {}

private:
    static constexpr int Dead = 4;

    friend class CSendBatch;

    bool IsDead() const { return State == Dead; }
    // Gathering writes for an open batch (SendBatch.h): whether this write
    // gathers; and the batch's flush of what gathered.
    bool StartGathering();
    void FlushGathered();
    // Writes the plain send queue as far as the socket takes it; a failure
    // kills the socket and tells the owner when `report`.
    bool DrainQueue(bool report);
    // The socket's own write, reached past this class's Send overloads.
    CAsyncSocket* Base() { return this; }
    void RecordEndpoints();
    // Kills the socket and tells the owner: the error callback when there is
    // one and `useCallback`, else WM_APP+3 with the constant `text`.
    void Fail(const char* text, bool useCallback = true);
    void FailFormatted(const char* text, const CStringA& detail);
    void Deliver(CBaseMsg* msg);
    void ReportClose(const char* text);
    bool WriteTls(const char* data, int length, bool report);
    bool ReadTls();
    // Makes room for the next read; its size, or 0 after a failure.
    int MakeReadRoom();
    void FreeSsl();

    CRecvBuffer m_recv;
    int m_recvLength = 0;
    int m_bytesMissing = 0;
    std::deque<std::unique_ptr<CQelSendBuf>> m_sendQueue;
    std::unique_ptr<CDataSocketUserData> m_userData;
    ssl_ctx_st* m_sslCtx = nullptr;
    ssl_st* m_ssl = nullptr;
    bool m_tls = false; // TLS was started: never a plain byte until StopSsl
    bool m_gathering = false;   // held by the open batch
    bool m_writeAtOnce = false;  // a logout on its way
};
