#include "FrontEnd/Manager/net/PeerOwner.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace qel::net {
namespace {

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

std::string ReadAll(const char* path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::optional<uid_t> FindSocketOwner(std::string_view table, const sockaddr_storage& local,
                                     const sockaddr_storage& remote)
{
    const CEnd wantLocal = EndOf(local), wantRemote = EndOf(remote);
    if (wantLocal.length == 0 || wantRemote.length == 0)
        return std::nullopt;
    // "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid ..."
    std::size_t start = table.find('\n'); // the heading
    while (start != std::string_view::npos && start < table.size()) {
        const std::size_t end = table.find('\n', start + 1);
        const std::string_view line = table.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
        start = end;
        std::string_view fields[8];
        int count = 0;
        for (std::size_t pos = 0; count < 8 && pos < line.size();) {
            const std::size_t from = line.find_first_not_of(' ', pos);
            if (from == std::string_view::npos)
                break;
            const std::size_t to = std::min(line.find(' ', from), line.size());
            fields[count++] = line.substr(from, to - from);
            pos = to;
        }
        CEnd lineLocal, lineRemote;
        if (count < 8 || !ParseEnd(fields[1], lineLocal) || !ParseEnd(fields[2], lineRemote))
            continue;
        // A socket in TIME_WAIT (state 06) is no one's any more: the table
        // gives it uid 0.
        if (fields[3] == "06" || !SameEnd(lineLocal, wantLocal) || !SameEnd(lineRemote, wantRemote))
            continue;
        uid_t uid = 0;
        const std::string_view text = fields[7];
        const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), uid);
        if (ec == std::errc() && ptr == text.data() + text.size())
            return uid;
    }
    return std::nullopt;
}

std::optional<uid_t> PeerOwner(int fd)
{
    sockaddr_storage mine{}, theirs{};
    socklen_t mineLength = sizeof mine, theirsLength = sizeof theirs;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&mine), &mineLength) != 0
        || ::getpeername(fd, reinterpret_cast<sockaddr*>(&theirs), &theirsLength) != 0)
        return std::nullopt;
    // The other end's socket has the peer as its local end and us as its
    // remote end; an IPv4 peer may sit in either table.
    for (const char* path : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        if (auto owner = FindSocketOwner(ReadAll(path), theirs, mine))
            return owner;
    }
    return std::nullopt;
}

} // namespace qel::net
