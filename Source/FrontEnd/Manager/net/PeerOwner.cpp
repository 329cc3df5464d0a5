#include "FrontEnd/Manager/net/PeerOwner.h"

#include <arpa/inet.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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

// The canonical bytes of a socket's two ends: an IPv4 end and its mapped
// IPv6 form give the same.
std::string KeyOf(const CEnd& local, const CEnd& remote)
{
    std::string key;
    key.reserve(2 * 19);
    for (const CEnd* end : {&local, &remote}) {
        std::array<unsigned char, 4> v4{};
        if (V4Of(*end, v4)) {
            key.push_back('4');
            key.append(reinterpret_cast<const char*>(v4.data()), v4.size());
        } else {
            key.push_back('6');
            key.append(reinterpret_cast<const char*>(end->bytes.data()), static_cast<std::size_t>(end->length));
        }
        key.push_back(static_cast<char>(end->port >> 8));
        key.push_back(static_cast<char>(end->port & 0xFF));
    }
    return key;
}

// The sockets one pass over the tables looks for, found line by line.
// "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode ..."
class CWantedSockets {
public:
    explicit CWantedSockets(const std::vector<CSocketEnds>& sockets) : m_owners(sockets.size())
    {
        for (std::size_t i = 0; i < sockets.size(); ++i) {
            const CEnd local = EndOf(sockets[i].local), remote = EndOf(sockets[i].remote);
            if (local.length == 0 || remote.length == 0)
                continue;
            m_index[KeyOf(local, remote)].push_back(i);
            ++m_left;
        }
    }

    bool Done() const { return m_left == 0; }

    // One line of a table: the owner it gives a socket looked for, when it
    // is of one and a process holds it (a line of a socket in TIME_WAIT, of
    // one its process has closed, or that does not read gives none).
    void Take(std::string_view line)
    {
        // The fields up to `last` (from 0), split at blanks, as far as the
        // line has them; only a line of a socket looked for is split past
        // its two ends.
        constexpr int Fields = 10;
        std::string_view fields[Fields];
        int count = 0;
        std::size_t pos = 0;
        const auto splitTo = [&](int last) {
            while (count <= last && pos < line.size()) {
                const std::size_t from = line.find_first_not_of(" \n", pos);
                if (from == std::string_view::npos) {
                    pos = line.size();
                    break;
                }
                const std::size_t to = std::min(line.find_first_of(" \n", from), line.size());
                fields[count++] = line.substr(from, to - from);
                pos = to;
            }
            return count > last;
        };
        CEnd local, remote;
        if (!splitTo(2) || !ParseEnd(fields[1], local) || !ParseEnd(fields[2], remote))
            return;
        const auto found = m_index.find(KeyOf(local, remote));
        if (found == m_index.end() || !splitTo(Fields - 1))
            return;
        int state = 0;
        unsigned long inode = 0;
        uid_t uid = 0;
        if (!ParseNumber(fields[3], state, 16) || !ParseNumber(fields[9], inode) || !IsHeld(state, inode)
            || !ParseNumber(fields[7], uid))
            return;
        for (const std::size_t i : found->second)
            m_owners[i] = uid;
        m_left -= found->second.size();
        m_index.erase(found);
    }

    std::vector<std::optional<uid_t>> TakeOwners() { return std::move(m_owners); }

private:
    std::unordered_map<std::string, std::vector<std::size_t>> m_index;
    std::vector<std::optional<uid_t>> m_owners;
    std::size_t m_left = 0;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The lines of the table at `path` until every socket wanted is found.
void ScanTableFile(const char* path, CWantedSockets& wanted)
{
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "re"));
    if (!file)
        return;
    char* line = nullptr;
    std::size_t capacity = 0;
    for (ssize_t length; !wanted.Done() && (length = ::getline(&line, &capacity, file.get())) >= 0;)
        wanted.Take(std::string_view(line, static_cast<std::size_t>(length)));
    std::free(line);
}

// Appends the whole file at `path` to `text`; false when it cannot be read.
bool AppendFile(const char* path, std::string& text)
{
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "re"));
    if (!file)
        return false;
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;)
        text.append(buffer, got);
    return std::ferror(file.get()) == 0;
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

std::vector<std::optional<uid_t>> FindSocketOwners(std::string_view tables, const std::vector<CSocketEnds>& sockets)
{
    CWantedSockets wanted(sockets);
    for (std::size_t start = 0; !wanted.Done() && start < tables.size();) {
        const std::size_t end = std::min(tables.find('\n', start), tables.size());
        wanted.Take(tables.substr(start, end - start));
        start = end + 1;
    }
    return wanted.TakeOwners();
}

std::optional<uid_t> FindSocketOwner(std::string_view table, const sockaddr_storage& local,
                                     const sockaddr_storage& remote)
{
    return FindSocketOwners(table, {CSocketEnds{local, remote}}).front();
}

std::optional<uid_t> TableSocketOwner(const sockaddr_storage& local, const sockaddr_storage& remote)
{
    CWantedSockets wanted({CSocketEnds{local, remote}});
    // An IPv4 socket may also sit in the IPv6 table, in its mapped form.
    for (const char* path : {"/proc/net/tcp", "/proc/net/tcp6"})
        ScanTableFile(path, wanted);
    return wanted.TakeOwners().front();
}

bool ReadSocketTables(std::string& text)
{
    text.clear();
    const bool v4 = AppendFile("/proc/net/tcp", text);
    if (!text.empty() && text.back() != '\n')
        text.push_back('\n');
    const bool v6 = AppendFile("/proc/net/tcp6", text);
    return v4 || v6;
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

CPeerOwners::CPeerOwners() = default;
CPeerOwners::~CPeerOwners() = default;

std::vector<std::optional<uid_t>> CPeerOwners::Owners(const std::vector<CSocketEnds>& connections)
{
    std::vector<std::optional<uid_t>> owners(connections.size());
    // The socket at the other end of each connection has the peer as its
    // local end and us as its remote end.
    std::vector<std::size_t> fromTables;
    std::vector<CSocketEnds> others;
    bool netlink = true;
    for (std::size_t i = 0; i < connections.size(); ++i) {
        const CSocketEnds other{connections[i].remote, connections[i].local};
        uid_t owner = 0;
        // Once netlink has failed, the rest of the batch goes to the
        // tables, which answer them all in one read.
        const CSockDiag::Answer answer =
            netlink ? AskNetlink(other.local, other.remote, owner) : CSockDiag::Answer::Unavailable;
        if (answer == CSockDiag::Answer::Owner)
            owners[i] = owner;
        if (answer != CSockDiag::Answer::Unavailable)
            continue;
        netlink = false;
        fromTables.push_back(i);
        others.push_back(other);
    }
    std::string tables;
    if (fromTables.empty() || !ReadTables(tables))
        return owners;
    const std::vector<std::optional<uid_t>> found = FindSocketOwners(tables, others);
    for (std::size_t k = 0; k < fromTables.size(); ++k)
        owners[fromTables[k]] = found[k];
    return owners;
}

CSockDiag::Answer CPeerOwners::AskNetlink(const sockaddr_storage& local, const sockaddr_storage& remote,
                                          uid_t& owner)
{
    if (!m_diag)
        m_diag = std::make_unique<CSockDiag>();
    return m_diag->Owner(local, remote, owner);
}

bool CPeerOwners::ReadTables(std::string& text) { return ReadSocketTables(text); }

} // namespace qel::net
