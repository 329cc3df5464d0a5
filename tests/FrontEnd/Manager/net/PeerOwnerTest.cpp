// The owner of a loopback connection's other end, from the kernel's socket
// tables: read from a table's text, and found for real connections made by
// this user and by another one.
#include "FrontEnd/Manager/net/PeerOwner.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

sockaddr_storage V4(const char* dotted, unsigned port)
{
    sockaddr_storage out{};
    auto& in = reinterpret_cast<sockaddr_in&>(out);
    in.sin_family = AF_INET;
    in.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, dotted, &in.sin_addr);
    return out;
}

sockaddr_storage V6(const char* text, unsigned port)
{
    sockaddr_storage out{};
    auto& in6 = reinterpret_cast<sockaddr_in6&>(out);
    in6.sin6_family = AF_INET6;
    in6.sin6_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET6, text, &in6.sin6_addr);
    return out;
}

const char* const Heading =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";

TEST(PeerOwner, ReadsTheOwnerOfTheLineWhoseEndsMatch)
{
    // 127.0.0.1:40000 -> 127.0.0.1:8080 owned by 1000; the accepted end owned by 0.
    const std::string v4 = std::string(Heading)
        + "   0: 0100007F:1F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 1 1\n"
          "   1: 0100007F:9C40 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  1000        0 2 1\n"
          "   2: 0100007F:1F90 0100007F:9C40 01 00000000:00000000 00:00000000 00000000     0        0 3 1\n"
          "   3: 0100007F:9C41 0100007F:1F90 06 00000000:00000000 03:00001000 00000000     0        0 0 3\n"
          "   4: garbage\n"
          "   5: 0100007F:9C42 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  12x        0 4 1\n";
    // The same client end as an IPv6 socket mapped to IPv4.
    const std::string v6 = std::string(Heading)
        + "   0: 0000000000000000FFFF00000100007F:9C40 0000000000000000FFFF00000100007F:1F90 01 "
          "00000000:00000000 00:00000000 00000000  1001        0 5 1\n";

    struct Case {
        const char* what;
        const std::string& table;
        sockaddr_storage local, remote;
        std::optional<uid_t> want;
    };
    const Case cases[] = {
        {"the client's end", v4, V4("127.0.0.1", 40000), V4("127.0.0.1", 8080), 1000},
        {"the ends swapped give the accepted socket", v4, V4("127.0.0.1", 8080), V4("127.0.0.1", 40000), 0},
        {"a socket in TIME_WAIT belongs to nobody", v4, V4("127.0.0.1", 40001), V4("127.0.0.1", 8080), std::nullopt},
        {"a malformed uid", v4, V4("127.0.0.1", 40002), V4("127.0.0.1", 8080), std::nullopt},
        {"no such connection", v4, V4("127.0.0.1", 40003), V4("127.0.0.1", 8080), std::nullopt},
        {"an IPv4 end found in its mapped form", v6, V4("127.0.0.1", 40000), V4("127.0.0.1", 8080), 1001},
        {"a mapped end asked for as IPv6", v6, V6("::ffff:127.0.0.1", 40000), V6("::ffff:127.0.0.1", 8080), 1001},
        {"an empty table", std::string(), V4("127.0.0.1", 40000), V4("127.0.0.1", 8080), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qel::net::FindSocketOwner(c.table, c.local, c.remote), c.want);
    }
}

// A listener on 127.0.0.1 and the accepted end of a connection made by
// `connect` (run in this process or a child).
class Loopback {
public:
    Loopback()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_storage address = V4("127.0.0.1", 0);
        socklen_t length = sizeof(sockaddr_in);
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(m_listener, 4) == 0
            && ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(reinterpret_cast<sockaddr_in&>(address).sin_port);
    }
    ~Loopback() { ::close(m_listener); }

    unsigned Port() const { return m_port; }
    int Accept() const { return ::accept(m_listener, nullptr, nullptr); }

    static int Connect(unsigned port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_storage address = V4("127.0.0.1", port);
        return ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(sockaddr_in)) == 0 ? fd : -1;
    }

private:
    int m_listener = -1;
    unsigned m_port = 0;
};

TEST(PeerOwner, KnowsThisUserAtTheOtherEnd)
{
    Loopback loopback;
    ASSERT_NE(loopback.Port(), 0u);
    const int client = Loopback::Connect(loopback.Port());
    ASSERT_GE(client, 0);
    const int accepted = loopback.Accept();
    ASSERT_GE(accepted, 0);
    EXPECT_EQ(qel::net::PeerOwner(accepted), ::geteuid());
    EXPECT_EQ(qel::net::PeerOwner(client), ::geteuid()) << "either end of the connection";
    ::close(client);
    ::close(accepted);
    EXPECT_EQ(qel::net::PeerOwner(-1), std::nullopt);
}

TEST(PeerOwner, KnowsAnotherUserAtTheOtherEnd)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to connect as another user";
    Loopback loopback;
    ASSERT_NE(loopback.Port(), 0u);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        if (::setresuid(65534, 65534, 65534) != 0) ::_exit(2);
        const int fd = Loopback::Connect(loopback.Port());
        if (fd < 0) ::_exit(1);
        // Holds the connection until the parent has looked.
        char done = 0;
        if (::write(ready[1], "x", 1) != 1) ::_exit(3);
        ::close(ready[1]);
        ::_exit(::read(fd, &done, 1) >= 0 ? 0 : 4);
    }
    ::close(ready[1]);
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    const int accepted = loopback.Accept();
    ASSERT_GE(accepted, 0);
    EXPECT_EQ(qel::net::PeerOwner(accepted), static_cast<uid_t>(65534));
    ::close(accepted); // the child reads the end of the stream and goes
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(ready[0]);
}

} // namespace
