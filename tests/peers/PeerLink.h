// One accepted connection of a peer server: plain or TLS (server side, the
// handshake driven by the socket's events), cut into frames with the
// client's own frame rules, and written through a queue that drains when
// the socket can take more. After StartDeflate every byte written is part
// of one zlib stream, flushed at the end of each write, as a quote server
// sends once compression is switched on.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "Platform/Core/AsyncSocket.h"

#include <memory>
#include <string>

#include <zlib.h>

struct ssl_st;
struct ssl_ctx_st;
class CPeerLink;

class CPeerLinkHandler {
public:
    virtual ~CPeerLinkHandler() = default;
    // A complete frame: a CBaseMsg of type 0 with its header, routing part
    // (or base block) and raw frame, as the client's sockets make them.
    virtual void OnLinkFrame(CPeerLink& link, std::unique_ptr<CBaseMsg> frame) = 0;
    // The TLS handshake ended (ok or not).
    virtual void OnLinkTls(CPeerLink& link, bool ok) = 0;
    // The connection ended: `byPeer` when the client closed it or it failed.
    // The link is closed already; its owner may delete it later, not inside
    // this call.
    virtual void OnLinkClosed(CPeerLink& link, bool byPeer) = 0;
    // Everything written so far has gone to the socket after it had to wait.
    virtual void OnLinkDrained(CPeerLink&) {}
};

class CPeerLink : public CAsyncSocket {
public:
    // `tls` is borrowed and outlives the link; null for a plain link.
    CPeerLink(CPeerLinkHandler& handler, int id, ssl_ctx_st* tls);
    CPeerLink(const CPeerLink&) = delete;
    CPeerLink& operator=(const CPeerLink&) = delete;
    ~CPeerLink() override;

    bool AcceptFrom(CAsyncSocket& listener);
    // Writes the bytes (deflated when compression is on); false once closed.
    bool Write(const char* data, int length);
    bool Write(const CStringA& bytes) { return Write(bytes.GetString(), bytes.GetLength()); }
    // Text form of the message; false when it does not encode.
    bool WriteMsg(CBaseMsg& msg);
    void StartDeflate();
    // Ends the connection from this side (no report to the handler).
    void Shut();

    const int Id;
    const bool Tls;
    bool Open() const { return m_open; }
    bool TlsReady() const { return m_tlsReady; }
    bool Deflating() const { return m_deflating; }
    std::size_t Pending() const { return m_out.size(); } // bytes waiting for the socket
    CStringA PeerAddress;
    UINT PeerPort = 0;
    UINT LocalPort = 0;
    int FramesReceived = 0;

    // Per-connection state of the server logic.
    bool LoggedIn = false;
    bool ChangeDemanded = false;
    bool BinaryQuotes = false;
    CStringA Pid;

protected:
    void OnReceive(int errorCode) override;
    void OnSend(int errorCode) override;
    void OnClose(int errorCode) override;

private:
    void Handshake();
    void ReadPlain();
    void ReadTls();
    void CutFrames();
    void Flush();
    void End(bool byPeer);

    CPeerLinkHandler& m_handler;
    ssl_st* m_ssl = nullptr;
    bool m_open = false;
    bool m_tlsReady = false;
    bool m_deflating = false;
    z_stream m_deflate{};
    std::string m_in;
    std::string m_out; // plain text waiting for the socket (TLS: for SSL_write)
};
