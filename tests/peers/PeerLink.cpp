/*
 * Moves bytes between an accepted socket and a handler that deals in whole frames. Socket events
 * drive the TLS handshake and the reads, which gather bytes in m_in until CutFrames can pass
 * complete frames on. Write appends to m_out, through deflate once that is on, and Flush sends
 * what the socket will take, leaving the rest for the next send event or write. m_open gates both
 * directions: AcceptFrom sets it, and End or Shut clears it before closing the socket, End also
 * reporting to the handler.
 */
#include "peers/PeerLink.h"

#include "FrontEnd/Manager/net/FrameCutter.h"
#include "FrontEnd/Manager/net/SocketBio.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <climits>

CPeerLink::CPeerLink(CPeerLinkHandler& handler, int id, ssl_ctx_st* tls)
    : Id(id), Tls(tls != nullptr), m_handler(handler)
{
    if (tls)
        m_ssl = SSL_new(tls);
}

CPeerLink::~CPeerLink()
{
    // Freed here, while the socket base still exists, because the BIO attached to the session
    // works through this socket.
    if (m_ssl)
        SSL_free(m_ssl);
    if (m_deflating)
        deflateEnd(&m_deflate);
}

bool CPeerLink::AcceptFrom(CAsyncSocket& listener)
{
    // SSL_new may have failed in the constructor. The other methods choose TLS by m_ssl, so going
    // on would turn a TLS link into a plain one.
    if (Tls && !m_ssl)
        return false;
    if (!listener.Accept(*this))
        return false;
    AsyncSelect(FD_READ | FD_WRITE | FD_CLOSE);
    const int on = 1;
    SetSockOpt(TCP_NODELAY, &on, sizeof on, IPPROTO_TCP);
    GetPeerName(PeerAddress, PeerPort);
    CStringA local;
    GetSockName(local, LocalPort);
    m_open = true;
    if (m_ssl) {
        if (!AttachSocketBio(m_ssl, *this))
            return false;
        // Sets the server role but exchanges nothing yet; the handshake starts with the first
        // receive or send event.
        SSL_set_accept_state(m_ssl);
    }
    return true;
}

void CPeerLink::Shut()
{
    if (!m_open)
        return;
    m_open = false;
    // OpenSSL treats a shutdown during the handshake as an error, so the closing alert is tried
    // only after it. The client's own alert is not waited for, and bytes still in m_out are
    // dropped.
    if (m_ssl && m_tlsReady) {
        ERR_clear_error();
        SSL_shutdown(m_ssl);
        ERR_clear_error();
    }
    Close();
}

void CPeerLink::End(bool byPeer)
{
    if (!m_open)
        return;
    // Cleared before the callback, so a nested End or Shut returns at once and the closing is
    // reported a single time.
    m_open = false;
    Close();
    m_handler.OnLinkClosed(*this, byPeer);
}

void CPeerLink::StartDeflate()
{
    // A second deflateInit would restart the stream in the middle of the client's inflate. Bytes
    // already queued in m_out stay uncompressed and go out ahead of the stream.
    if (m_deflating)
        return;
    if (deflateInit(&m_deflate, Z_DEFAULT_COMPRESSION) == Z_OK)
        m_deflating = true;
}

bool CPeerLink::WriteMsg(CBaseMsg& msg)
{
    CStringA frame;
    if (!msg.QelEncode(frame))
        return false;
    return Write(frame);
}

bool CPeerLink::Write(const char* data, int length)
{
    // An empty write succeeds on an open link and adds no flush marker to the compressed stream.
    if (!m_open || length <= 0)
        return m_open;
    if (!m_deflating) {
        m_out.append(data, static_cast<std::size_t>(length));
    } else {
        m_deflate.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        m_deflate.avail_in = static_cast<uInt>(length);
        unsigned char chunk[16384];
        // A full chunk means deflate may hold more output. For 40000 compressed bytes the passes
        // yield 16384, 16384 and 7232. The sync flush lets the client decode this write without
        // waiting for the next one.
        do {
            m_deflate.next_out = chunk;
            m_deflate.avail_out = sizeof chunk;
            if (deflate(&m_deflate, Z_SYNC_FLUSH) == Z_STREAM_ERROR) {
                End(false);
                return false;
            }
            m_out.append(reinterpret_cast<char*>(chunk), sizeof chunk - m_deflate.avail_out);
        } while (m_deflate.avail_out == 0);
    }
    Flush();
    return m_open;
}

void CPeerLink::Flush()
{
    if (!m_open || m_out.empty())
        return;
    if (m_ssl) {
        if (!m_tlsReady)
            return; // waits for the handshake
        while (!m_out.empty()) {
            // SSL_get_error also looks at the thread's error queue, so an entry left by another
            // call would make a mere wait look like a failure.
            ERR_clear_error();
            const int r = SSL_write(m_ssl, m_out.data(), static_cast<int>(std::min<std::size_t>(m_out.size(), INT_MAX)));
            if (r > 0) {
                m_out.erase(0, static_cast<std::size_t>(r));
                continue;
            }
            const int error = SSL_get_error(m_ssl, r);
            ERR_clear_error();
            if (IsWantIo(error))
                return;
            End(true);
            return;
        }
        return;
    }
    while (!m_out.empty()) {
        const int r = Send(m_out.data(), static_cast<int>(std::min<std::size_t>(m_out.size(), INT_MAX)));
        if (r > 0) {
            m_out.erase(0, static_cast<std::size_t>(r));
            continue;
        }
        // A full socket buffer keeps the rest in m_out for OnSend; other results end the link.
        if (r < 0 && WSAGetLastError() == WSAEWOULDBLOCK)
            return;
        End(true);
        return;
    }
}

void CPeerLink::Handshake()
{
    ERR_clear_error();
    const int r = SSL_do_handshake(m_ssl);
    if (r == 1) {
        m_tlsReady = true;
        // The handler may delete or shut the link inside the callback, so both are tested before a
        // member is used again.
        LifeGuard guard(this);
        m_handler.OnLinkTls(*this, true);
        if (guard.Destroyed() || !m_open)
            return;
        // Sends what was written during the handshake, which Flush had held back.
        Flush();
        if (m_open)
            ReadTls(); // the client may have written behind its last handshake record
        return;
    }
    const int error = SSL_get_error(m_ssl, r);
    ERR_clear_error();
    if (IsWantIo(error))
        return;
    LifeGuard guard(this);
    m_handler.OnLinkTls(*this, false);
    if (!guard.Destroyed())
        End(true);
}

void CPeerLink::OnReceive(int)
{
    if (!m_open)
        return;
    if (m_ssl) {
        if (!m_tlsReady)
            Handshake();
        else
            ReadTls();
        return;
    }
    ReadPlain();
}

void CPeerLink::OnSend(int)
{
    if (!m_open)
        return;
    if (m_ssl && !m_tlsReady) {
        Handshake();
        return;
    }
    // Remembered before the flush, so a send event that finds an empty queue is not reported as a
    // drain.
    const bool waited = !m_out.empty();
    Flush();
    if (waited && m_open && m_out.empty())
        m_handler.OnLinkDrained(*this);
}

void CPeerLink::OnClose(int)
{
    if (!m_open)
        return;
    if (m_ssl && m_tlsReady) {
        // Records that came before the close are still to be read.
        ReadTls();
        if (!m_open)
            return;
    } else if (!m_ssl) {
        ReadPlain();
        if (!m_open)
            return;
    }
    End(true);
}

void CPeerLink::ReadPlain()
{
    char buffer[16384];
    for (;;) {
        const int r = Receive(buffer, sizeof buffer);
        if (r > 0) {
            m_in.append(buffer, static_cast<std::size_t>(r));
            continue;
        }
        // The client has closed its side: the frames it sent last are handed on before the closing
        // is reported.
        if (r == 0) {
            CutFrames();
            End(true);
            return;
        }
        if (WSAGetLastError() != WSAEWOULDBLOCK) {
            End(true);
            return;
        }
        break;
    }
    CutFrames();
}

void CPeerLink::ReadTls()
{
    char buffer[16384];
    for (;;) {
        ERR_clear_error();
        const int r = SSL_read(m_ssl, buffer, sizeof buffer);
        if (r > 0) {
            m_in.append(buffer, static_cast<std::size_t>(r));
            continue;
        }
        const int error = SSL_get_error(m_ssl, r);
        ERR_clear_error();
        if (IsWantIo(error))
            break;
        // Covers the client's closing alert as well as errors; what was decrypted before it is
        // still cut into frames.
        CutFrames();
        End(true);
        return;
    }
    CutFrames();
}

void CPeerLink::CutFrames()
{
    // OnLinkFrame may delete the link, and m_in with it, so the guard is checked before the loop
    // or the erase touches either.
    LifeGuard guard(this);
    std::size_t pos = 0;
    while (m_open && pos < m_in.size()) {
        CFrameHeader header;
        std::unique_ptr<CBaseMsg> msg;
        const FrameCut cut = CutFrame(m_in.data() + pos, static_cast<int>(m_in.size() - pos), header, msg);
        if (cut == FrameCut::ShortHeader || cut == FrameCut::ShortBody)
            break;
        if (cut != FrameCut::Frame) {
            End(true); // not the protocol: nothing further can be framed
            return;
        }
        pos += static_cast<std::size_t>(header.FrameLen());
        ++FramesReceived;
        m_handler.OnLinkFrame(*this, std::move(msg));
        if (guard.Destroyed())
            return;
    }
    // Removes the consumed frames in one go. With frames of 100 and 60 bytes and 25 bytes of a
    // third, pos is 160 and the 25 bytes stay at the front for the next read.
    m_in.erase(0, pos);
}
