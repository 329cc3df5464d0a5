#include "peers/FeedPeer.h"

#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

bool CFeedPeer::Start(bool untrusted)
{
    m_ctx = m_ca.NewServerContext(untrusted);
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (!m_ctx || m_listener < 0)
        return false;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listener, 8) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return false;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Run(); });
    return true;
}

void CFeedPeer::SetFeed(const std::string& body)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_feed = body;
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
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0)
            Serve(fd);
    }
}

void CFeedPeer::Serve(int fd)
{
    timeval wait{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    SSL* ssl = SSL_new(m_ctx);
    SSL_set_fd(ssl, fd);
    std::string request;
    if (SSL_accept(ssl) == 1) {
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            const int got = SSL_read(ssl, buffer, sizeof buffer);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
    }
    const std::size_t first = request.find(' ');
    const std::size_t second = first == std::string::npos ? first : request.find(' ', first + 1);
    if (second != std::string::npos) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_requests.push_back(request.substr(first + 1, second - first - 1));
    }
    if (m_silent && second != std::string::npos) {
        // Keeps the connection open and unanswered until the end.
        SSL_free(ssl);
        m_held.push_back(fd);
        return;
    }
    if (second != std::string::npos) {
        std::string body;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            body = m_feed;
        }
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml\r\nContent-Length: "
                                  + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        SSL_write(ssl, reply.data(), static_cast<int>(reply.size()));
        SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    ::close(fd);
}
