/*
 * Sends ICMP echo requests and picks up the replies on one non-blocking socket. After Open, the
 * caller sends, waits with WaitReadable and collects with ReceiveReply, matching answers by
 * sequence number and sender.
 */
#include "FrontEnd/Manager/net/IcmpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr unsigned char EchoRequest = 8;
constexpr unsigned char EchoReply = 0;
constexpr int HeaderLen = 8;
} // namespace

CIcmpSocket::~CIcmpSocket()
{
    Close();
}

bool CIcmpSocket::Open(CStringA& error)
{
    Close();
    // A datagram ICMP socket needs no raw-socket privilege on Linux, but the system's group
    // setting for ping must allow it.
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (m_fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

void CIcmpSocket::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool CIcmpSocket::SendEcho(const char* dottedAddress, std::uint16_t sequence)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    if (m_fd < 0 || dottedAddress == nullptr || ::inet_pton(AF_INET, dottedAddress, &to.sin_addr) != 1)
        return false;
    // Checksum and identifier stay zero because the kernel fills them in for this kind of socket.
    // Sequence 0x0102 travels as 1, 2.
    unsigned char packet[HeaderLen] = {EchoRequest, 0, 0, 0, 0, 0,
                                       static_cast<unsigned char>(sequence >> 8),
                                       static_cast<unsigned char>(sequence & 0xFF)};
    return ::sendto(m_fd, packet, sizeof packet, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), sizeof to)
           == static_cast<ssize_t>(sizeof packet);
}

bool CIcmpSocket::WaitReadable(int timeoutMs)
{
    if (m_fd < 0)
        return false;
    pollfd watch{m_fd, POLLIN, 0};
    // A time-out (0) and an error (-1) both give false.
    return ::poll(&watch, 1, timeoutMs) > 0;
}

bool CIcmpSocket::ReceiveReply(std::uint16_t& sequence, std::uint32_t& from)
{
    unsigned char packet[384];
    sockaddr_in sender{};
    socklen_t senderLen = sizeof sender;
    const ssize_t got =
        ::recvfrom(m_fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&sender), &senderLen);
    // The data starts at the ICMP header, without an IP header. An empty queue gives -1 and ends
    // here too.
    if (got < HeaderLen || packet[0] != EchoReply)
        return false;
    sequence = static_cast<std::uint16_t>((packet[6] << 8) | packet[7]);
    // Stays in network byte order, as inet_pton produces it.
    from = sender.sin_addr.s_addr;
    return true;
}
