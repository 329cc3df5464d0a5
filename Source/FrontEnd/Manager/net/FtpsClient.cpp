/*
 * Uploads files over a control connection that starts plain and switches to TLS before the account
 * is sent. Connect must succeed before ChangeFolder or Put, which refuse to run without the TLS
 * object. Commands go out one at a time, each waiting for its reply, whose first line stays in
 * m_lastReply for error texts and for the passive port. Put opens a fresh data connection for each
 * file and reads a second reply on the control connection once the data has ended.
 */
#include "FrontEnd/Manager/net/FtpsClient.h"

#include "FrontEnd/Manager/net/ProbeSocket.h"
#include "FrontEnd/Manager/net/TlsClient.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

void SetTimeouts(int fd, int timeoutMs)
{
    // 2500 ms becomes 2 s and 500000 us; the microsecond part must stay below one million.
    timeval t{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &t, sizeof t);
}

// A connected TCP socket, or -1. The connect waits at most timeoutMs.
int ConnectTcp(unsigned address, int port, int timeoutMs)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // Set before connect because on Linux the send time-out also bounds a blocking connect.
    SetTimeouts(fd, timeoutMs);
    sockaddr_in to = {};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = address;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// No command may carry a line break: a name with one would add commands.
bool IsSafeArgument(const CStringA& text) { return text.FindOneOf("\r\n") < 0; }

} // namespace

// Harmless after an explicit Quit: Close has reset the handles, so nothing is sent or freed twice.
CFtpsSession::~CFtpsSession() { Quit(); }

bool CFtpsSession::Fail(const char* what)
{
    m_error = what;
    if (!m_lastReply.IsEmpty())
        m_error += CStringA(" (") + m_lastReply + ")";
    // OpenSSL's error queue belongs to the thread, so entries left here could be mistaken for
    // errors of another TLS connection on it.
    ERR_clear_error();
    return false;
}

int CFtpsSession::ReadByte()
{
    if (m_at == m_have) {
        const int got = m_ssl ? SSL_read(m_ssl, m_buffer, sizeof m_buffer)
                              : static_cast<int>(::recv(m_fd, m_buffer, sizeof m_buffer, 0));
        // A closed peer (0) and an error or time-out (negative) both end as -1.
        if (got <= 0)
            return -1;
        m_have = got;
        m_at = 0;
    }
    // The cast keeps byte 0xFF at 255, apart from the -1 that means failure.
    return static_cast<unsigned char>(m_buffer[m_at++]);
}

int CFtpsSession::ReadReply()
{
    // "ddd text", or "ddd-text" lines up to "ddd text" of the same code.
    CStringA first;
    for (;;) {
        CStringA line;
        for (int c = ReadByte(); c != '\n'; c = ReadByte()) {
            // The length limit stops a peer that never sends a line feed from growing the string
            // without end.
            if (c < 0 || line.GetLength() > 8192)
                return 0;
            if (c != '\r')
                line.AppendChar(static_cast<char>(c));
        }
        if (first.IsEmpty()) {
            if (line.GetLength() < 3)
                return 0;
            first = line;
        }
        // "230-Welcome", "news", "230 Done" is one reply: only the third line has the same code
        // followed by a space. Stopping earlier would leave lines behind to be taken for the next
        // command's reply.
        if (line.GetLength() >= 4 && line.Left(3) == first.Left(3) && line[3] == ' ')
            break;
        if (first.GetLength() >= 4 && first[3] != '-')
            break;
    }
    m_lastReply = first;
    // Text that does not start with a number gives 0, the same as a failed read.
    return std::atoi(first.Left(3));
}

bool CFtpsSession::SendLine(const CStringA& line)
{
    const CStringA wire = line + "\r\n";
    const int n = m_ssl ? SSL_write(m_ssl, wire.GetString(), wire.GetLength())
                        : static_cast<int>(::send(m_fd, wire.GetString(), static_cast<std::size_t>(wire.GetLength()),
                                                  MSG_NOSIGNAL));
    // A partial write counts as failure, since the server would hold an unfinished command.
    return n == wire.GetLength();
}

bool CFtpsSession::Connect(const CStringA& host, int port, const CStringA& user, const CStringA& password,
                           const CStringA& caFile, int timeoutMs)
{
    Close();
    m_host = host;
    m_timeoutMs = timeoutMs;
    if (host.IsEmpty() || !IsSafeArgument(user) || !IsSafeArgument(password))
        return Fail("No upload host or a bad account");
    if (!ResolveIpv4(host, m_peer))
        return Fail("Unknown host");
    m_fd = ConnectTcp(m_peer, port, timeoutMs);
    if (m_fd < 0)
        return Fail("Cannot connect");
    if (ReadReply() != 220)
        return Fail("No greeting");
    if (Command("AUTH TLS") != 234)
        return Fail("The server offers no TLS");
    m_ctx = NewVerifyingClientContext(caFile);
    if (!m_ctx)
        return Fail("No TLS context");
    SSL_CTX_set_session_cache_mode(m_ctx, SSL_SESS_CACHE_CLIENT);
    m_ssl = SSL_new(m_ctx);
    if (!m_ssl || !RequirePeerName(m_ssl, host) || SSL_set_fd(m_ssl, m_fd) != 1 || SSL_connect(m_ssl) != 1)
        return Fail("The server's certificate is not trusted");
    // Drops whatever arrived in plain text behind the 234 reply. Kept, those bytes would be read
    // as replies that came through TLS.
    m_have = m_at = 0;
    const int userReply = Command("USER " + user);
    // 331 asks for the password, which must then bring 230; a 230 straight after USER is a login
    // without one. Any other code refuses.
    if (userReply == 331 ? Command("PASS " + password) != 230 : userReply != 230)
        return Fail("Login refused");
    // PBSZ has to precede PROT; its size is 0 because TLS does its own framing.
    if (Command("PBSZ 0") != 200 || Command("PROT P") != 200)
        return Fail("The server refuses protected data");
    if (Command("TYPE I") != 200)
        return Fail("The server refuses binary transfers");
    return true;
}

bool CFtpsSession::ChangeFolder(const CStringA& folder)
{
    if (!m_ssl || !IsSafeArgument(folder))
        return Fail("Bad folder");
    const int reply = Command("CWD " + folder);
    return reply >= 200 && reply < 300 ? true : Fail("Cannot change folder");
}

bool CFtpsSession::Put(const char* localPath, const CStringA& remoteName)
{
    if (!m_ssl || remoteName.IsEmpty() || !IsSafeArgument(remoteName))
        return Fail("Bad remote name");
    FILE* file = std::fopen(localPath, "rb");
    if (!file)
        return Fail("Cannot read the file");
    if (Command("PASV") != 227) {
        std::fclose(file);
        return Fail("No passive mode");
    }
    // The data port of "227 ... (h1,h2,h3,h4,p1,p2)"; the address is always
    // the control connection's, so that no reply can point the data
    // elsewhere.
    unsigned h[4] = {}, p1 = 0, p2 = 0;
    const int open = m_lastReply.Find('(');
    if (open < 0 || std::sscanf(m_lastReply.GetString() + open + 1, "%u,%u,%u,%u,%u,%u", &h[0], &h[1], &h[2], &h[3], &p1, &p2) != 6
        || p1 > 255 || p2 > 255) {
        std::fclose(file);
        return Fail("Bad passive reply");
    }
    // A reply ending in 195,80 means port 195 * 256 + 80 = 50000.
    const int dataFd = ConnectTcp(m_peer, static_cast<int>(p1 * 256 + p2), m_timeoutMs);
    if (dataFd < 0) {
        std::fclose(file);
        return Fail("Cannot open the data connection");
    }
    // Any 1xx reply, such as 150, says the server is ready for the data. The TLS handshake on the
    // data connection starts only after it.
    bool ok = Command("STOR " + remoteName) / 100 == 1;
    SSL* data = ok ? SSL_new(m_ctx) : nullptr;
    // Takes a reference of its own, which is released below whether or not the handshake
    // succeeded.
    SSL_SESSION* session = SSL_get1_session(m_ssl);
    ok = data && RequirePeerName(data, m_host) && SSL_set_fd(data, dataFd) == 1
         && (!session || SSL_set_session(data, session) == 1) && SSL_connect(data) == 1;
    if (session)
        SSL_SESSION_free(session);
    char chunk[16384];
    while (ok) {
        const std::size_t n = std::fread(chunk, 1, sizeof chunk, file);
        // fread returns 0 at the end and on an error alike; ferror tells them apart, so a file
        // read halfway does not pass as complete.
        if (n == 0) {
            ok = !std::ferror(file);
            break;
        }
        ok = SSL_write(data, chunk, static_cast<int>(n)) == static_cast<int>(n);
    }
    std::fclose(file);
    // The end of the data connection marks the end of the file, so it is shut down and closed
    // before the final reply is awaited.
    if (data) {
        SSL_shutdown(data);
        SSL_free(data);
    }
    ::close(dataFd);
    if (!ok)
        return Fail("The transfer failed");
    const int done = ReadReply();
    return done == 226 || done == 250 ? true : Fail("The server did not store the file");
}

void CFtpsSession::Quit()
{
    if (m_ssl)
        Command("QUIT");
    Close();
}

void CFtpsSession::Close()
{
    // The TLS shutdown still writes to the socket, so the descriptor goes last. SSL_set_fd does
    // not hand over its ownership, hence the separate close.
    if (m_ssl) {
        SSL_shutdown(m_ssl);
        SSL_free(m_ssl);
        m_ssl = nullptr;
    }
    if (m_ctx) {
        SSL_CTX_free(m_ctx);
        m_ctx = nullptr;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_have = m_at = 0;
    ERR_clear_error();
}
