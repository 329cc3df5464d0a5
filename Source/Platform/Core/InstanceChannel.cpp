/*
 * Passes one-line commands between processes over a Unix stream socket whose path comes from the
 * named mutex's file. Listen binds the socket and has the current event loop call AcceptPending,
 * which checks each peer's user, reads up to a newline and runs a handler. Send connects, writes
 * the line and closes, with no reply. Listen removes whatever socket file is in its way, so its
 * caller must already own the mutex. Close unwatches through the current event loop, so it belongs
 * on the loop that Listen used.
 */
#include "Platform/Core/InstanceChannel.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "Platform/Core/EventLoop.h"
#include "Platform/Core/NamedMutex.h"

namespace qel {
namespace {
// Bytes read from one connection, newline included; a longer line is handed on cut to this length.
constexpr std::size_t kMaxCommand = 256;

// A socket's address. The runtime folder may lie deeper than sun_path
// reaches (one made inside a build tree, say); the socket is then reached
// through the folder: an O_PATH descriptor of it, named
// /proc/self/fd/<n>/<file>. The socket stays the same file either way, so
// every instance of the user still finds it.
class CSocketAddress {
public:
    explicit CSocketAddress(const std::string& path)
    {
        // The zeros also terminate the path, since Fill copies the characters alone.
        std::memset(&m_address, 0, sizeof m_address);
        m_address.sun_family = AF_UNIX;
        if (path.empty())
            return;
        // Strictly smaller, to leave room for the terminator.
        if (path.size() < sizeof m_address.sun_path) {
            m_valid = Fill(path);
            return;
        }
        const std::size_t slash = path.rfind('/');
        if (slash == std::string::npos || slash == 0)
            return;
        // The descriptor must stay open until bind or connect has used the path, so the address
        // object has to outlive that call. With descriptor 7, a path ending in "/app.sock" becomes
        // "/proc/self/fd/7/app.sock".
        m_folder = ::open(path.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (m_folder >= 0)
            m_valid = Fill("/proc/self/fd/" + std::to_string(m_folder) + path.substr(slash));
    }
    // A copy would close the same folder descriptor twice.
    CSocketAddress(const CSocketAddress&) = delete;
    CSocketAddress& operator=(const CSocketAddress&) = delete;
    ~CSocketAddress()
    {
        if (m_folder >= 0)
            ::close(m_folder);
    }

    bool IsValid() const { return m_valid; }
    const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&m_address); }
    static constexpr socklen_t Size() { return sizeof(sockaddr_un); }

private:
    bool Fill(const std::string& path)
    {
        // Even the route through the folder can be too long if the file name is; the address then
        // stays invalid.
        if (path.size() >= sizeof m_address.sun_path)
            return false;
        std::memcpy(m_address.sun_path, path.c_str(), path.size());
        return true;
    }

    sockaddr_un m_address;
    int m_folder = -1;
    bool m_valid = false;
};
} // namespace

CInstanceChannel::~CInstanceChannel()
{
    Close();
}

std::string CInstanceChannel::SocketPath(LPCTSTR name)
{
    // An empty path is passed on as it is, and CSocketAddress turns it into an invalid address.
    const std::string lock = NamedMutexFilePath(name);
    return lock.empty() ? lock : lock + ".sock";
}

bool CInstanceChannel::Listen(LPCTSTR name, Handler onCommand, Handler onRefused)
{
    Close();
    const std::string path = SocketPath(name);
    const CSocketAddress address(path);
    if (!address.IsValid())
        return false;
    // Non-blocking, so that accept4 in AcceptPending fails once the queue is empty instead of
    // stalling the event loop.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    ::unlink(path.c_str()); // a socket left by an instance that died; the mutex says we are the one
    if (::bind(fd, address.Get(), address.Size()) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    m_onCommand = std::move(onCommand);
    m_onRefused = std::move(onRefused);
    // The callback holds this, so the watch must end before the object does; the destructor's
    // Close sees to that.
    CurrentEventLoop().Watch(m_fd, IoRead, [this](unsigned) { AcceptPending(); });
    return true;
}

void CInstanceChannel::Close()
{
    if (m_fd < 0)
        return;
    // Unwatched before closing, because the descriptor number may be reused as soon as it is
    // closed.
    CurrentEventLoop().Unwatch(m_fd);
    ::close(m_fd);
    ::unlink(m_path.c_str());
    m_fd = -1;
    m_path.clear();
}

void CInstanceChannel::AcceptPending()
{
    // m_fd is tested on every turn because a handler may call Close.
    while (m_fd >= 0) {
        const int peer = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0)
            return;
        ucred cred{};
        socklen_t length = sizeof cred;
        if (::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 || cred.uid != ::geteuid()) {
            ::close(peer);
            if (m_onRefused)
                m_onRefused("refused a command from uid " + std::to_string(cred.uid) + ", pid " +
                            std::to_string(cred.pid));
            continue;
        }
        // The sender writes its one line at once and closes; a slow one is cut off.
        timeval wait{1, 0};
        ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        std::string command;
        char buffer[kMaxCommand];
        // End of stream, an error or the one-second limit on a read ends the loop, and whatever
        // arrived by then is still used.
        while (command.size() < kMaxCommand) {
            const ssize_t got = ::read(peer, buffer, kMaxCommand - command.size());
            if (got <= 0)
                break;
            command.append(buffer, static_cast<std::size_t>(got));
            if (command.find('\n') != std::string::npos)
                break;
        }
        ::close(peer);
        if (const std::size_t end = command.find('\n'); end != std::string::npos)
            command.resize(end);
        // The peer is already closed here, so a slow handler does not hold the sender's
        // connection. An empty line is dropped.
        if (!command.empty() && m_onCommand)
            m_onCommand(command);
    }
}

bool CInstanceChannel::Send(LPCTSTR name, const std::string& command)
{
    const CSocketAddress address(SocketPath(name));
    if (!address.IsValid())
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool sent = ::connect(fd, address.Get(), address.Size()) == 0;
    const std::string line = command + "\n";
    // MSG_NOSIGNAL turns a vanished listener into a failed send rather than a SIGPIPE. True means
    // the whole line was queued, not that the command was carried out.
    sent = sent && ::send(fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size());
    ::close(fd);
    return sent;
}

} // namespace qel
