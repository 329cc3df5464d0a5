// The user that owns the other end of a TCP connection on this machine.
//
// The hub serves only its own user's programs. For a connection over the
// loopback interface the kernel knows the socket at the other end, and with
// it its owner: the connecting socket is the one whose local address is the
// accepted connection's peer and whose remote address is its local one.
//
// The kernel is asked about that one socket through its socket-diagnostics
// netlink family (an exact look-up: the same cost whatever the number of
// sockets on the machine). Where that family is missing, /proc/net/tcp and
// /proc/net/tcp6 are read; a batch of connections (CPeerOwners) is looked
// for in one pass over them, so that a batch costs one read of the tables
// however many connections it holds. Both ways answer alike: a socket that
// no process holds any more (closed, in TIME_WAIT; the kernel gives it
// uid 0) has no owner.
//
// An answer is sound while the asker holds its end of the connection open:
// no other connection can then have the same two ends.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qel::net {

// The two ends of a connected socket, as getsockname and getpeername give
// them.
struct CSocketEnds {
    sockaddr_storage local{};
    sockaddr_storage remote{};
};

// False when `fd` is not a connected IPv4 or IPv6 socket.
bool EndsOf(int fd, CSocketEnds& ends);

// One netlink socket for questions to the kernel's TCP socket diagnostics.
// Used by one thread at a time.
class CSockDiag {
public:
    enum class Answer {
        Owner,       // the socket is there and held: its owner is given
        NoOwner,     // no such socket, or none that a process holds
        Unavailable, // the kernel could not be asked: ask the tables
    };

    // Opens the socket and makes sure the kernel answers TCP questions on
    // it; where it does not, every question answers Unavailable.
    CSockDiag();
    CSockDiag(const CSockDiag&) = delete;
    CSockDiag& operator=(const CSockDiag&) = delete;
    ~CSockDiag();

    bool IsAvailable() const { return m_fd >= 0; }
    // The owner of the TCP socket whose local end is `local` and remote end
    // `remote` (both of one family; an IPv4 end also finds a socket of the
    // IPv6 family that uses its mapped form).
    Answer Owner(const sockaddr_storage& local, const sockaddr_storage& remote, uid_t& owner);

private:
    int m_fd = -1;
    unsigned m_sequence = 0;
};

// The owner of the socket whose local end is `local` and remote end
// `remote`, read from /proc/net/tcp and then /proc/net/tcp6 up to the first
// matching line.
std::optional<uid_t> TableSocketOwner(const sockaddr_storage& local, const sockaddr_storage& remote);

// The owners of the sockets with the ends `sockets`, from the text of
// tables of the form of /proc/net/tcp or /proc/net/tcp6 (their heading
// lines included, one table after the other; an IPv4 end is also found as
// its mapped IPv6 form): one answer a socket, in order, none for a socket
// no line gives. One pass over the text, whatever the number of sockets.
std::vector<std::optional<uid_t>> FindSocketOwners(std::string_view tables,
                                                   const std::vector<CSocketEnds>& sockets);
// The same for one socket.
std::optional<uid_t> FindSocketOwner(std::string_view table, const sockaddr_storage& local,
                                     const sockaddr_storage& remote);

// The text of /proc/net/tcp followed by that of /proc/net/tcp6; false when
// neither can be read.
bool ReadSocketTables(std::string& text);

// The owner of the socket at the other end of the connection with `ends`:
// asked of `diag`, or of the tables where the kernel cannot be asked.
std::optional<uid_t> PeerOwner(const CSocketEnds& ends, CSockDiag& diag);

// The same for the connection `fd` (an accepted or connected TCP socket),
// with a netlink socket of its own; none when it cannot be told, e.g. the
// peer is not on this machine or has already gone.
std::optional<uid_t> PeerOwner(int fd);

// The owners of the other ends of a batch of connections: each is asked of
// the kernel's netlink, and all that netlink cannot answer are found in one
// read of the tables for the whole batch. Used by one thread at a time. The
// two ways to the kernel are virtual, so that a test can put its own in
// their place (a machine without the netlink family, say).
class CPeerOwners {
public:
    CPeerOwners();
    CPeerOwners(const CPeerOwners&) = delete;
    CPeerOwners& operator=(const CPeerOwners&) = delete;
    virtual ~CPeerOwners();

    // One answer a connection, in the order of `connections`.
    std::vector<std::optional<uid_t>> Owners(const std::vector<CSocketEnds>& connections);

protected:
    // The owner of the socket with the ends `local` and `remote`, asked of
    // the netlink family (opened at the first question).
    virtual CSockDiag::Answer AskNetlink(const sockaddr_storage& local, const sockaddr_storage& remote,
                                         uid_t& owner);
    // The tables' text (ReadSocketTables).
    virtual bool ReadTables(std::string& text);

private:
    std::unique_ptr<CSockDiag> m_diag;
};

} // namespace qel::net
