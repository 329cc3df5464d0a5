#include "FrontEnd/Manager/net/PeerOwner.h"

#include <arpa/inet.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace qel::net {
namespace {

// The kernel's TCP states as both the tables and the diagnostics give them.
constexpr int StateEstablished = 1;
constexpr int StateTimeWait = 6;
constexpr int StateListen = 10;
// The longest the kernel may take to answer; it answers at once.
constexpr int AnswerTimeoutMs = 1000;

// Whether a socket in `state` with `inode` is held by a process: a socket
// no process holds (closed, in TIME_WAIT) has uid 0 in the kernel's answers
// and is no one's.
bool IsHeld(int state, unsigned long inode)
{
    return inode != 0 && state != StateTimeWait && state != StateListen;
}

// One end as the kernel's tables write it: the address's bytes (4 or 16, in
// the order they are in memory) and the port.
struct CEnd {
    std::array<unsigned char, 16> bytes{};
    int length = 0;
    unsigned port = 0;
};

// The IPv4 address of an end, mapped into IPv6 when it is one.
bool V4Of(const CEnd& end, std::array<unsigned char, 4>& out)
{
    static constexpr unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (end.length == 4) {
        std::memcpy(out.data(), end.bytes.data(), 4);
        return true;
    }
    if (end.length == 16 && std::memcmp(end.bytes.data(), mapped, sizeof mapped) == 0) {
        std::memcpy(out.data(), end.bytes.data() + 12, 4);
        return true;
    }
    return false;
}

bool SameEnd(const CEnd& a, const CEnd& b)
{
    if (a.port != b.port)
        return false;
    if (a.length == b.length)
        return std::memcmp(a.bytes.data(), b.bytes.data(), static_cast<std::size_t>(a.length)) == 0;
    std::array<unsigned char, 4> x{}, y{};
    return V4Of(a, x) && V4Of(b, y) && x == y;
}

CEnd EndOf(const sockaddr_storage& address)
{
    CEnd end;
    if (address.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(address);
        std::memcpy(end.bytes.data(), &in.sin_addr, 4);
        end.length = 4;
        end.port = ntohs(in.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
        std::memcpy(end.bytes.data(), &in6.sin6_addr, 16);
        end.length = 16;
        end.port = ntohs(in6.sin6_port);
    }
    return end;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "0100007F:1F90": the address as 32-bit words in the machine's order, each
// written in hex, then the port in hex.
bool ParseEnd(std::string_view text, CEnd& end)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || (colon != 8 && colon != 32))
        return false;
    end.length = static_cast<int>(colon / 2);
    for (int word = 0; word < end.length / 4; ++word) {
        std::uint32_t value = 0;
        for (int i = 0; i < 8; ++i) {
            const int d = HexDigit(text[static_cast<std::size_t>(word * 8 + i)]);
            if (d < 0)
                return false;
            value = value << 4 | static_cast<std::uint32_t>(d);
        }
        std::memcpy(end.bytes.data() + word * 4, &value, 4);
    }
    const std::string_view port = text.substr(colon + 1);
    const auto [ptr, ec] = std::from_chars(port.data(), port.data() + port.size(), end.port, 16);
    return ec == std::errc() && ptr == port.data() + port.size() && end.port <= 0xFFFF;
}

template <class Number> bool ParseNumber(std::string_view text, Number& value, int base = 10)
{
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// The owner that one line of a table gives the socket with the ends wanted;
// none when the line is of another socket, of one no process holds, or
// does not read.
// "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode ..."
std::optional<uid_t> LineOwner(std::string_view line, const CEnd& wantLocal, const CEnd& wantRemote)
{
    constexpr int Fields = 10;
    std::string_view fields[Fields];
    int count = 0;
    for (std::size_t pos = 0; count < Fields && pos < line.size();) {
        const std::size_t from = line.find_first_not_of(" \n", pos);
        if (from == std::string_view::npos)
            break;
        const std::size_t to = std::min(line.find_first_of(" \n", from), line.size());
        fields[count++] = line.substr(from, to - from);
        pos = to;
    }
    CEnd lineLocal, lineRemote;
    int state = 0;
    unsigned long inode = 0;
    uid_t uid = 0;
    if (count < Fields || !ParseEnd(fields[1], lineLocal) || !ParseEnd(fields[2], lineRemote)
        || !SameEnd(lineLocal, wantLocal) || !SameEnd(lineRemote, wantRemote) || !ParseNumber(fields[3], state, 16)
        || !ParseNumber(fields[9], inode) || !IsHeld(state, inode) || !ParseNumber(fields[7], uid))
        return std::nullopt;
    return uid;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::optional<uid_t> FileSocketOwner(const char* path, const CEnd& wantLocal, const CEnd& wantRemote)
{
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "re"));
    if (!file)
        return std::nullopt;
    char* line = nullptr;
    std::size_t capacity = 0;
    std::optional<uid_t> owner;
    bool heading = true;
    for (ssize_t length; !owner && (length = ::getline(&line, &capacity, file.get())) >= 0; heading = false) {
        if (!heading)
            owner = LineOwner(std::string_view(line, static_cast<std::size_t>(length)), wantLocal, wantRemote);
    }
    std::free(line);
    return owner;
}

// --- Netlink ---------------------------------------------------------------

struct DiagRequest {
    nlmsghdr header;
    inet_diag_req_v2 body;
};

DiagRequest MakeRequest(int family, unsigned sequence, bool dump)
{
    DiagRequest request{};
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    request.header.nlmsg_flags = static_cast<__u16>(NLM_F_REQUEST | (dump ? NLM_F_DUMP : 0));
    request.header.nlmsg_seq = sequence;
    request.body.sdiag_family = static_cast<__u8>(family);
    request.body.sdiag_protocol = IPPROTO_TCP;
    request.body.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    request.body.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    return request;
}

bool SendRequest(int fd, const DiagRequest& request)
{
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    ssize_t sent;
    do {
        sent = ::sendto(fd, &request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&kernel), sizeof kernel);
    } while (sent < 0 && errno == EINTR);
    return sent == static_cast<ssize_t>(sizeof request);
}

struct ReplyBuffer {
    alignas(nlmsghdr) char data[8192];
};

// What came back for one request.
struct Reply {
    bool received = false;  // a message of the request's sequence came
    bool done = false;      // the end of a dump
    int error = 0;          // an error message's code (positive)
    const inet_diag_msg* socket = nullptr;
};

// Reads until a message of `sequence` comes (earlier answers that came too
// late are passed over); false when none comes in time.
bool ReadReply(int fd, unsigned sequence, ReplyBuffer& buffer, Reply& reply)
{
    for (int reads = 0; reads < 16; ++reads) {
        ssize_t length;
        do {
            length = ::recv(fd, buffer.data, sizeof buffer.data, 0);
        } while (length < 0 && errno == EINTR);
        if (length <= 0)
            return false;
        auto remaining = static_cast<unsigned>(length);
        for (auto* header = reinterpret_cast<const nlmsghdr*>(buffer.data); NLMSG_OK(header, remaining);
             header = NLMSG_NEXT(header, remaining)) {
            if (header->nlmsg_seq != sequence)
                continue;
            reply.received = true;
            if (header->nlmsg_type == NLMSG_DONE) {
                // The dump's own result may follow the header.
                int result = 0;
                if (header->nlmsg_len >= NLMSG_LENGTH(sizeof result))
                    std::memcpy(&result, NLMSG_DATA(header), sizeof result);
                reply.done = true;
                reply.error = result < 0 ? -result : 0;
            } else if (header->nlmsg_type == NLMSG_ERROR) {
                if (header->nlmsg_len >= NLMSG_LENGTH(sizeof(nlmsgerr)))
                    reply.error = -static_cast<const nlmsgerr*>(NLMSG_DATA(header))->error;
                if (reply.error == 0)
                    reply.error = EPROTO;
            } else if (header->nlmsg_type == SOCK_DIAG_BY_FAMILY
                       && header->nlmsg_len >= NLMSG_LENGTH(sizeof(inet_diag_msg))) {
                reply.socket = static_cast<const inet_diag_msg*>(NLMSG_DATA(header));
            }
            return true;
        }
    }
    return false;
}

CEnd DiagEnd(int family, const __be32* address, __be16 port)
{
    CEnd end;
    end.length = family == AF_INET ? 4 : 16;
    std::memcpy(end.bytes.data(), address, static_cast<std::size_t>(end.length));
    end.port = ntohs(port);
    return end;
}

} // namespace

bool EndsOf(int fd, CSocketEnds& ends)
{
    socklen_t localLength = sizeof ends.local, remoteLength = sizeof ends.remote;
    return ::getsockname(fd, reinterpret_cast<sockaddr*>(&ends.local), &localLength) == 0
           && ::getpeername(fd, reinterpret_cast<sockaddr*>(&ends.remote), &remoteLength) == 0
           && (ends.local.ss_family == AF_INET || ends.local.ss_family == AF_INET6)
           && ends.local.ss_family == ends.remote.ss_family;
}

CSockDiag::CSockDiag()
{
    m_fd = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (m_fd < 0)
        return;
    timeval timeout{AnswerTimeoutMs / 1000, (AnswerTimeoutMs % 1000) * 1000};
    ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    // A dump of no states: the kernel walks no table and answers with the
    // end of the dump where it knows TCP, with an error where it does not.
    const unsigned sequence = ++m_sequence;
    ReplyBuffer buffer;
    Reply reply;
    if (!SendRequest(m_fd, MakeRequest(AF_INET, sequence, true)) || !ReadReply(m_fd, sequence, buffer, reply)
        || !reply.done || reply.error != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

CSockDiag::~CSockDiag()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

CSockDiag::Answer CSockDiag::Owner(const sockaddr_storage& local, const sockaddr_storage& remote, uid_t& owner)
{
    if (m_fd < 0)
        return Answer::Unavailable;
    const CEnd wantLocal = EndOf(local), wantRemote = EndOf(remote);
    if (wantLocal.length == 0 || wantLocal.length != wantRemote.length)
        return Answer::NoOwner;
    const int family = local.ss_family;
    const unsigned sequence = ++m_sequence;
    DiagRequest request = MakeRequest(family, sequence, false);
    // The kernel's look-up of one socket finds it in whatever state; the
    // state is checked in its answer.
    request.body.idiag_states = 1u << StateEstablished;
    request.body.id.idiag_sport = htons(static_cast<std::uint16_t>(wantLocal.port));
    request.body.id.idiag_dport = htons(static_cast<std::uint16_t>(wantRemote.port));
    std::memcpy(request.body.id.idiag_src, wantLocal.bytes.data(), static_cast<std::size_t>(wantLocal.length));
    std::memcpy(request.body.id.idiag_dst, wantRemote.bytes.data(), static_cast<std::size_t>(wantRemote.length));
    ReplyBuffer buffer;
    Reply reply;
    if (!SendRequest(m_fd, request) || !ReadReply(m_fd, sequence, buffer, reply))
        return Answer::Unavailable;
    if (reply.error == ENOENT)
        return Answer::NoOwner;
    if (reply.error != 0 || reply.socket == nullptr)
        return Answer::Unavailable;
    const inet_diag_msg& found = *reply.socket;
    // Where no connection matches, the kernel may answer with a listener on
    // the port: only the socket with both ends counts.
    if (found.idiag_family != AF_INET && found.idiag_family != AF_INET6)
        return Answer::NoOwner;
    if (!SameEnd(DiagEnd(found.idiag_family, found.id.idiag_src, found.id.idiag_sport), wantLocal)
        || !SameEnd(DiagEnd(found.idiag_family, found.id.idiag_dst, found.id.idiag_dport), wantRemote)
        || !IsHeld(found.idiag_state, found.idiag_inode))
        return Answer::NoOwner;
    owner = found.idiag_uid;
    return Answer::Owner;
}

std::optional<uid_t> FindSocketOwner(std::string_view table, const sockaddr_storage& local,
                                     const sockaddr_storage& remote)
{
    const CEnd wantLocal = EndOf(local), wantRemote = EndOf(remote);
    if (wantLocal.length == 0 || wantRemote.length == 0)
        return std::nullopt;
    std::size_t start = table.find('\n'); // past the heading
    while (start != std::string_view::npos && start < table.size()) {
        const std::size_t end = table.find('\n', start + 1);
        const std::string_view line = table.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
        start = end;
        if (auto owner = LineOwner(line, wantLocal, wantRemote))
            return owner;
    }
    return std::nullopt;
}

std::optional<uid_t> TableSocketOwner(const sockaddr_storage& local, const sockaddr_storage& remote)
{
    const CEnd wantLocal = EndOf(local), wantRemote = EndOf(remote);
    if (wantLocal.length == 0 || wantRemote.length == 0)
        return std::nullopt;
    // An IPv4 socket may also sit in the IPv6 table, in its mapped form.
    for (const char* path : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        if (auto owner = FileSocketOwner(path, wantLocal, wantRemote))
            return owner;
    }
    return std::nullopt;
}

std::optional<uid_t> PeerOwner(const CSocketEnds& ends, CSockDiag& diag)
{
    // The other end's socket has the peer as its local end and us as its
    // remote end.
    uid_t owner = 0;
    switch (diag.Owner(ends.remote, ends.local, owner)) {
    case CSockDiag::Answer::Owner:
        return owner;
    case CSockDiag::Answer::NoOwner:
        return std::nullopt;
    case CSockDiag::Answer::Unavailable:
        break;
    }
    return TableSocketOwner(ends.remote, ends.local);
}

std::optional<uid_t> PeerOwner(int fd)
{
    CSocketEnds ends;
    if (!EndsOf(fd, ends))
        return std::nullopt;
    CSockDiag diag;
    return PeerOwner(ends, diag);
}

} // namespace qel::net
