// What the socket tests share: a recorder of the window messages the sockets
// post and send, the thread's poll loop, plain POSIX peers on 127.0.0.1 and
// frame builders.
#pragma once

#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/BaseMsg.h"
#include "Platform/Core/EventLoop.h"
#include "Platform/Core/WindowMessage.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace nettest {

inline qel::PollEventLoop& Loop()
{
    return qel::PollEventLoop::ForThisThread();
}

// Runs the loop until `done` or about two seconds.
inline bool Pump(const std::function<bool()>& done, int timeoutMs = 2000)
{
    return Loop().RunUntil(done, timeoutMs);
}

inline HWND TestWindow()
{
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1234));
}

// A socket without a connection that keeps what it is given to write.
class RecordingSocket : public CDataSocket {
public:
    RecordingSocket() : CDataSocket(TestWindow()) {}
    int Send(const void* data, int length, int) override
    {
        writes.emplace_back(static_cast<const char*>(data), static_cast<std::size_t>(length));
        return length;
    }
    std::vector<std::string> writes;
};

struct WindowMsg {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Installs itself as poster, sender and main window for its lifetime. The
// messages it took ownership of (WM_APP+1 and WM_APP+13) and that nobody
// took out are freed at the end. A sender handler may be set for WM_APP+5.
class MessageRecorder {
public:
    MessageRecorder()
    {
        Current() = this;
        qel::SetWindowMessagePoster(&Post);
        qel::SetWindowMessageSender(&SendFn);
        qel::SetMainWindowQuery(+[]() { return TestWindow(); });
    }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    ~MessageRecorder()
    {
        qel::SetWindowMessagePoster(nullptr);
        qel::SetWindowMessageSender(nullptr);
        qel::SetMainWindowQuery(nullptr);
        Current() = nullptr;
        for (const WindowMsg& m : posted)
            Free(m);
    }

    // Messages posted so far, taken out (the caller owns their objects).
    std::vector<WindowMsg> Take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<WindowMsg> out;
        out.swap(posted);
        return out;
    }
    int Count(UINT message) const
    {
        std::lock_guard<std::mutex> lock(mutex);
        int n = 0;
        for (const WindowMsg& m : posted)
            n += m.message == message;
        return n;
    }
    // Takes out the received messages (WM_APP+1) in order.
    std::vector<CBaseMsg*> TakeMsgs()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<CBaseMsg*> out;
        std::vector<WindowMsg> rest;
        for (const WindowMsg& m : posted) {
            if (m.message == WM_SOCKET_MSG)
                out.push_back(reinterpret_cast<CBaseMsg*>(m.lParam));
            else
                rest.push_back(m);
        }
        posted.swap(rest);
        return out;
    }

    std::function<LRESULT(const WindowMsg&)> onSend;
    std::vector<WindowMsg> sent;
    bool refusePosts = false;

private:
    static MessageRecorder*& Current()
    {
        static MessageRecorder* current = nullptr;
        return current;
    }
    static BOOL Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        MessageRecorder* r = Current();
        if (!r || r->refusePosts)
            return FALSE;
        std::lock_guard<std::mutex> lock(r->mutex);
        r->posted.push_back({hwnd, message, wParam, lParam});
        return TRUE;
    }
    static LRESULT SendFn(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        MessageRecorder* r = Current();
        if (!r)
            return 0;
        const WindowMsg m{hwnd, message, wParam, lParam};
        r->sent.push_back(m);
        return r->onSend ? r->onSend(m) : 0;
    }
    static void Free(const WindowMsg& m)
    {
        if (m.message == WM_SOCKET_MSG)
            delete reinterpret_cast<CBaseMsg*>(m.lParam);
        else if (m.message == WM_SOCKET_UNREGISTER)
            delete reinterpret_cast<CBaseMsg*>(m.wParam);
    }

    mutable std::mutex mutex;
    std::vector<WindowMsg> posted;
};

// --- Plain POSIX peers ------------------------------------------------------

// A listening socket on 127.0.0.1 and a system-chosen port.
class RawListener {
public:
    RawListener()
    {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in in{};
        in.sin_family = AF_INET;
        in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&in), sizeof in);
        ::listen(fd, 16);
        socklen_t length = sizeof in;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&in), &length);
        port = ntohs(in.sin_port);
    }
    RawListener(const RawListener&) = delete;
    RawListener& operator=(const RawListener&) = delete;
    ~RawListener() { Close(); }
    void Close()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    // Waits for a connection (the bound only ends a hang); -1 when none came.
    int Accept(int timeoutMs = 30000) const
    {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            return -1;
        return ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    }

    int fd = -1;
    unsigned port = 0;
};

// A port on which nothing listens: bound by the program for its whole life
// and never listened on, so that a connect to it is refused and no other
// program can take it meanwhile.
inline unsigned UnusedPort()
{
    static const unsigned port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in in{};
        in.sin_family = AF_INET;
        in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof in;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&in), sizeof in) != 0
            || ::getsockname(fd, reinterpret_cast<sockaddr*>(&in), &length) != 0)
            return 0u;
        return static_cast<unsigned>(ntohs(in.sin_port));
    }();
    return port;
}

inline void WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t r = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        ASSERT_GT(r, 0) << "peer write failed";
        done += static_cast<std::size_t>(r);
    }
}

// What `fd` holds now, without waiting.
inline std::string ReadAvailable(int fd)
{
    std::string out;
    char buffer[65536];
    for (;;) {
        const ssize_t r = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (r <= 0)
            break;
        out.append(buffer, static_cast<std::size_t>(r));
    }
    return out;
}

inline int PendingBytes(int fd)
{
    int n = 0;
    ::ioctl(fd, FIONREAD, &n);
    return n;
}

// A CDataSocket connected (synchronously) to a raw peer socket.
struct SocketPair {
    // Takes `made` (or a new CDataSocket) and connects it.
    explicit SocketPair(CDataSocket* made = nullptr)
    {
        socket = made ? made : new CDataSocket(TestWindow());
        EXPECT_TRUE(socket->Create(0, SOCK_STREAM, FD_ALL_EVENTS));
        EXPECT_TRUE(socket->SyncConnect("127.0.0.1", listener.port));
        peer = listener.Accept();
        EXPECT_GE(peer, 0);
    }
    SocketPair(const SocketPair&) = delete;
    SocketPair& operator=(const SocketPair&) = delete;
    ~SocketPair()
    {
        delete socket;
        if (peer >= 0)
            ::close(peer);
    }
    // Writes `bytes` from the peer and runs the loop until the socket has
    // read them all.
    void Feed(const std::string& bytes)
    {
        WriteAll(peer, bytes);
        Pump([&] { return !CDataSocket::IsLive(socket) || socket->State == 4 || PendingBytes(socket->m_hSocket) == 0; });
        Loop().RunOnce(0);
    }

    RawListener listener;
    CDataSocket* socket = nullptr;
    int peer = -1;
};

// --- Frames -------------------------------------------------------------------

inline std::string TextFrame(int type, const std::string& body)
{
    char header[32];
    std::snprintf(header, sizeof header, "1=%06d~2=%04d~", static_cast<int>(body.size()), type);
    return header + body;
}

inline std::string BinaryFrame(int type, const std::string& body)
{
    std::string frame = "2";
    frame += static_cast<char>(static_cast<unsigned char>(body.size()));
    frame += static_cast<char>(static_cast<unsigned char>(type));
    return frame + body;
}

// Closes the peer's end with a reset, so that the socket's writes soon fail.
inline void ResetPeer(SocketPair& pair)
{
    const linger abort{1, 0};
    ::setsockopt(pair.peer, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    ::close(pair.peer);
    pair.peer = -1;
    ::usleep(20000);
}

} // namespace nettest
