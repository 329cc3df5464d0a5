// An unprivileged ICMP echo socket (a datagram socket of protocol ICMP, which
// Linux gives to the groups in net.ipv4.ping_group_range): echo requests
// out, echo replies in, matched by sequence number. The kernel sets the
// identifier and the checksum of what goes out and hands over only the
// replies to this socket's requests, without their IP header.
#pragma once

#include "Platform/Core/String.h"

#include <cstdint>

class CIcmpSocket {
public:
    CIcmpSocket() = default;
    CIcmpSocket(const CIcmpSocket&) = delete;
    CIcmpSocket& operator=(const CIcmpSocket&) = delete;
    virtual ~CIcmpSocket();

    // False, with the system's reason in `error`, when the system forbids
    // the socket.
    virtual bool Open(CStringA& error);
    void Close();
    int Descriptor() const { return m_fd; }

    // Sends an echo request without data to a dotted IPv4 address; false for
    // an address that does not parse or a send that fails.
    virtual bool SendEcho(const char* dottedAddress, std::uint16_t sequence);
    // Waits at most `timeoutMs` for a datagram; true when one is waiting.
    virtual bool WaitReadable(int timeoutMs);
    // Reads one waiting datagram: true for an echo reply, with its sequence
    // number and the sender's IPv4 address (network order). False when
    // nothing is waiting or what came is not an echo reply.
    virtual bool ReceiveReply(std::uint16_t& sequence, std::uint32_t& from);

private:
    int m_fd = -1;
};
