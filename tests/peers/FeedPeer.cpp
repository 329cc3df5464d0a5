/*
 * Answers HTTP requests on a loopback port, over TLS or in plain text, for tests that need a
 * server. Start opens the listener and starts one thread, which accepts a connection, serves it to
 * its end and only then takes the next. The test's thread sets the answers and reads the recorded
 * requests while that thread runs, so these are shared under m_lock.
 */
#include "peers/FeedPeer.h"

#include <openssl/ssl.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// The thread is joined before anything is closed, because it uses the listener, the TLS context
// and m_held until it ends. After the join m_held can be read without a lock.
CFeedPeer::~CFeedPeer()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    for (int fd : m_held)
        ::close(fd);
    if (m_listener >= 0)
        ::close(m_listener);
    if (m_ctx)
        SSL_CTX_free(m_ctx);
}

bool CFeedPeer::StartPlain()
{
    // Must be set before Start, which makes a TLS context only when it is false.
    m_plain = true;
    return Start(false);
}

bool CFeedPeer::Start(bool untrusted)
{
    if (!m_plain)
        m_ctx = m_ca.NewServerContext(untrusted);
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if ((!m_plain && !m_ctx) || m_listener < 0)
        return false;
    // The port stays 0, so the system picks a free one and getsockname reads it back into m_port.
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listener, 8) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return false;
    m_port = ntohs(address.sin_port);
    // Started last, so that the context and the listener are ready before the thread uses them.
    m_thread = std::thread([this] { Run(); });
    return true;
}

// The feed answers any target without a body of its own. m_hasFeed keeps an empty feed, answered
// with 200, apart from no feed, answered with 404.
void CFeedPeer::SetFeed(const std::string& body)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_feed = body;
    m_hasFeed = true;
}

// A status of 0 sends no answer at all: Serve then holds the connection open.
void CFeedPeer::SetBody(const std::string& path, const std::string& body, int status)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_bodies[path] = Answer{status, body};
}

std::vector<std::string> CFeedPeer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests;
}

void CFeedPeer::Run()
{
    while (!m_stop) {
        pollfd p{m_listener, POLLIN, 0};
        // The 50 ms limit lets the loop see m_stop even when no client connects.
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0)
            Serve(fd);
    }
}

void CFeedPeer::Serve(int fd)
{
    // A client that sends nothing would otherwise block the only thread, and with it the join in
    // the destructor.
    timeval wait{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    SSL* ssl = nullptr;
    bool open = true;
    if (!m_plain) {
        ssl = SSL_new(m_ctx);
        SSL_set_fd(ssl, fd);
        // After a failed handshake, as when the client rejects the certificate, the request stays
        // empty, so nothing is recorded or answered.
        open = SSL_accept(ssl) == 1;
    }
    auto receive = [&](char* buffer, int size) {
        return ssl != nullptr ? SSL_read(ssl, buffer, size) : static_cast<int>(::recv(fd, buffer, static_cast<std::size_t>(size), 0));
    };
    // All of it: a large answer goes out in several writes.
    auto send = [&](const std::string& data) {
        std::size_t sent = 0;
        while (sent < data.size()) {
            // A body of 40000 bytes would go out as 16384, 16384 and 7232 when each write takes
            // its whole chunk.
            const int chunk = static_cast<int>(std::min<std::size_t>(data.size() - sent, 16384));
            const int wrote = ssl != nullptr ? SSL_write(ssl, data.data() + sent, chunk)
                                             : static_cast<int>(::send(fd, data.data() + sent, static_cast<std::size_t>(chunk), MSG_NOSIGNAL));
            if (wrote <= 0)
                return;
            sent += static_cast<std::size_t>(wrote);
        }
    };
    std::string request;
    if (open) {
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            const int got = receive(buffer, sizeof buffer);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
    }
    const std::size_t first = request.find(' ');
    const std::size_t second = first == std::string::npos ? first : request.find(' ', first + 1);
    std::string target;
    if (second != std::string::npos) {
        // For "GET /rss?s=IBM HTTP/1.1" the spaces are at 3 and 14, so ten characters from 4 on
        // give "/rss?s=IBM".
        target = request.substr(first + 1, second - first - 1);
        std::lock_guard<std::mutex> lock(m_lock);
        m_requests.push_back(target);
    }
    Answer answer{404, "not found"};
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // The whole target first ("/rss/headline?s=IBM"), then its path.
        auto found = m_bodies.find(target);
        if (found == m_bodies.end())
            found = m_bodies.find(target.substr(0, target.find('?')));
        if (found != m_bodies.end())
            answer = found->second;
        else if (m_hasFeed)
            answer = Answer{200, m_feed};
    }
    if ((m_silent || answer.Status == 0) && second != std::string::npos) {
        // Keeps the connection open and unanswered until the end.
        if (ssl != nullptr)
            SSL_free(ssl);
        // Freeing the TLS object leaves the socket open, since SSL_set_fd does not hand over its
        // ownership; the destructor closes it.
        m_held.push_back(fd);
        return;
    }
    // Checking m_stop as well lets the destructor end a held answer.
    while (m_hold && !m_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (second != std::string::npos) {
        const std::string reason = answer.Status == 200 ? "OK" : answer.Status == 404 ? "Not Found" : "Error";
        send("HTTP/1.1 " + std::to_string(answer.Status) + " " + reason
             + "\r\nContent-Type: application/rss+xml\r\nContent-Length: " + std::to_string(answer.Body.size())
             + "\r\nConnection: close\r\n\r\n" + answer.Body);
        if (ssl != nullptr)
            SSL_shutdown(ssl);
        // The client reads all before the connection goes: closing with
        // its bytes unread would reset the connection under the answer.
        ::shutdown(fd, SHUT_WR);
        char drain[4096];
        timeval brief{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &brief, sizeof brief);
        while (::recv(fd, drain, sizeof drain, 0) > 0) {
        }
    }
    if (ssl != nullptr)
        SSL_free(ssl);
    ::close(fd);
}
