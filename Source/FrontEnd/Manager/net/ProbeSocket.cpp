/*
 * Sends one packet with a limited time-to-live and waits for whoever answers it. SendProbe prefers
 * the echo socket and falls back to UDP, then polls in short slices until an answer, the time-out
 * or a cancel. ICMP errors come in through ReadErrorQueue, echo replies through the echo socket.
 * Addresses stay in network order throughout, as ResolveIpv4 gives them, and no state is kept
 * between calls.
 */
#include "FrontEnd/Manager/net/ProbeSocket.h"

#include "FrontEnd/Manager/net/IcmpSocket.h"

#include <arpa/inet.h>
#include <linux/errqueue.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

// The base of the UDP probes' destination ports, far above services.
constexpr int UdpBasePort = 33434;

// Closes its descriptor on every way out of the scope; a negative one stands for none. Not
// copyable, so that no descriptor is closed twice.
class CFd {
public:
    explicit CFd(int fd) : m_fd(fd) {}
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    ~CFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int Get() const { return m_fd; }

private:
    int m_fd;
};

CStringA Dotted(const in_addr& address)
{
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

// The answer waiting in the error queue, if any.
bool ReadErrorQueue(int fd, std::uint32_t destination, CProbeReply& reply)
{
    char control[512];
    char data[64];
    // Receives the destination of the packet that failed, not the sender of the error; that one is
    // taken from the control message below.
    sockaddr_in from = {};
    iovec io{data, sizeof data};
    msghdr msg = {};
    msg.msg_name = &from;
    msg.msg_namelen = sizeof from;
    msg.msg_iov = &io;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    if (::recvmsg(fd, &msg, MSG_ERRQUEUE | MSG_DONTWAIT) < 0)
        return false;
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_RECVERR)
            continue;
        const auto* error = reinterpret_cast<const sock_extended_err*>(CMSG_DATA(c));
        // Errors raised by the local system name no offending host. Such an entry is used up here,
        // and SendProbe goes on waiting.
        if (error->ee_origin != SO_EE_ORIGIN_ICMP)
            continue;
        const auto* offender = reinterpret_cast<const sockaddr_in*>(SO_EE_OFFENDER(error));
        reply.Answered = true;
        reply.Address = Dotted(offender->sin_addr);
        // Time exceeded comes from a hop; anything else (port or host
        // unreachable) ends the route.
        reply.Reached = error->ee_type != ICMP_TIME_EXCEEDED || offender->sin_addr.s_addr == destination;
        return true;
    }
    return false;
}

} // namespace

bool ResolveIpv4(const char* host, std::uint32_t& address)
{
    in_addr parsed = {};
    // A dotted address needs no name look-up. On failure `address` is left as it was.
    if (::inet_pton(AF_INET, host, &parsed) == 1) {
        address = parsed.s_addr;
        return true;
    }
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
        return false;
    // The first result is taken; the AF_INET hint is what makes this cast valid.
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    ::freeaddrinfo(found);
    return true;
}

bool ProbesUseIcmp()
{
    CIcmpSocket icmp;
    CStringA why;
    return icmp.Open(why);
}

CProbeReply SendProbe(std::uint32_t address, int ttl, int timeoutMs, const std::atomic<bool>* cancel, bool udpOnly)
{
    CProbeReply reply;
    CIcmpSocket echoSocket;
    CStringA why;
    const bool icmp = !udpOnly && echoSocket.Open(why);
    // Holds nothing when the echo socket is in use: `raw` is then borrowed from `echoSocket`,
    // which must not have its descriptor closed here.
    CFd udp(icmp ? -1 : ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    const int raw = icmp ? echoSocket.Descriptor() : udp.Get();
    if (raw < 0 || ttl < 1 || ttl > 255)
        return reply;
    const int on = 1;
    // Both must be set before sending: without IP_RECVERR the routers' answers would not reach the
    // error queue.
    if (::setsockopt(raw, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl) != 0
        || ::setsockopt(raw, IPPROTO_IP, IP_RECVERR, &on, sizeof on) != 0)
        return reply;

    sockaddr_in to = {};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = address;
    // The port follows the time-to-live: 1 gives 33435 and 255 gives 33689, within 16 bits thanks
    // to the range check above.
    to.sin_port = icmp ? 0 : htons(static_cast<std::uint16_t>(UdpBasePort + ttl));
    const auto start = std::chrono::steady_clock::now();
    const bool sent = icmp ? echoSocket.SendEcho(Dotted(to.sin_addr).GetString(), static_cast<std::uint16_t>(ttl))
                           : ::sendto(raw, "", 0, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) >= 0;
    if (!sent)
        return reply;

    auto elapsed = [&] {
        return static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    };
    // Short waits, so that a cancel is seen soon.
    constexpr int Slice = 100;
    // A `cancel` already set, or a time-out of 0, still lets the packet go out but skips the wait.
    while (elapsed() < timeoutMs && !(cancel && cancel->load())) {
        pollfd p{raw, POLLIN, 0};
        // A time-out of 250 ms is waited for as about 100, 100 and 50. The lower bound of 1
        // matters because time may run out after the loop's test, and a negative time-out would
        // make poll wait without limit.
        const int ready = ::poll(&p, 1, std::min(Slice, std::max(1, timeoutMs - elapsed())));
        if (ready <= 0)
            continue;
        if ((p.revents & POLLERR) && ReadErrorQueue(raw, address, reply)) {
            reply.RoundTripMs = elapsed();
            return reply;
        }
        if (p.revents & POLLIN) {
            std::uint16_t sequence = 0;
            in_addr from = {};
            if (icmp && echoSocket.ReceiveReply(sequence, from.s_addr)) {
                reply.Answered = reply.Reached = true;
                reply.Address = Dotted(from);
                reply.RoundTripMs = elapsed();
                return reply;
            }
            if (!icmp) {
                // Taken off the socket and dropped; left there, it would make the next poll return
                // at once and the loop spin.
                char data[128];
                ::recv(raw, data, sizeof data, MSG_DONTWAIT); // nothing answers a UDP probe on the socket itself
            }
        }
    }
    return reply;
}
