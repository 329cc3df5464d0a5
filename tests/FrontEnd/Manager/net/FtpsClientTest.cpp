/*
 * Checks that an FTPS session gives up before it sends an account to a server without TLS, and
 * that it rejects unusable arguments. A small server in its own thread answers each received chunk
 * with a fixed reply and records the bytes, so the test can compare the whole conversation. The
 * server's thread ends when the client closes, hence the session must go first.
 */
#include "FrontEnd/Manager/net/FtpsClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// A plain FTP server that refuses TLS: it greets, answers every line with
// `reply` and records what it was sent.
class PlainFtpServer {
public:
    explicit PlainFtpServer(std::string reply) : m_reply(std::move(reply))
    {
        // The port stays 0, so the system picks a free one and getsockname reports it. Listening
        // starts before the thread, so a client can connect at once.
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 1);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        Port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    // Waits for Serve, which returns only after the client has closed its connection.
    ~PlainFtpServer()
    {
        m_thread.join();
        ::close(m_listener);
    }
    int Port = 0;
    std::string Received;

private:
    void Serve()
    {
        const int fd = ::accept(m_listener, nullptr, nullptr);
        // A two-line greeting: "220-" announces more, and "220 " with a space ends it.
        const std::string greeting = "220-Welcome\r\n220 ready\r\n";
        ::send(fd, greeting.data(), greeting.size(), MSG_NOSIGNAL);
        char buffer[512];
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) {
            Received.append(buffer, static_cast<std::size_t>(n));
            ::send(fd, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
        }
        ::close(fd);
    }
    std::string m_reply;
    int m_listener = -1;
    std::thread m_thread;
};

TEST(FtpsClient, AServerWithoutTlsNeverSeesTheAccount)
{
    PlainFtpServer server("502 AUTH not understood\r\n");
    {
        CFtpsSession session;
        EXPECT_FALSE(session.Connect("127.0.0.1", server.Port, "support", "s3cret", "", 2000));
        EXPECT_EQ(session.LastError().Left(24), "The server offers no TLS") << session.LastError().GetString();
    }
    // Not one further command follows the refusal.
    EXPECT_EQ(server.Received, "AUTH TLS\r\n");
}

TEST(FtpsClient, RefusesLineBreaksAndMissingHosts)
{
    CFtpsSession session;
    EXPECT_FALSE(session.Connect("", 21, "u", "p", "", 500));
    // CR LF ends an FTP command, so this user name would carry a second one, DELE x.
    EXPECT_FALSE(session.Connect("127.0.0.1", 21, "u\r\nDELE x", "p", "", 500));
    EXPECT_FALSE(session.ChangeFolder("LOGS")) << "not connected";
    EXPECT_FALSE(session.Put("/dev/null", "name")) << "not connected";
}

} // namespace
