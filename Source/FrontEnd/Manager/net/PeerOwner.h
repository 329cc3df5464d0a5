// The user that owns the other end of a TCP connection on this machine.
//
// The hub serves only its own user's programs. For a connection over the
// loopback interface the kernel knows the socket at the other end, and with
// it its owner: the connecting socket is the one whose local address is the
// accepted connection's peer and whose remote address is its local one.
#pragma once

#include <netinet/in.h>
#include <sys/types.h>

#include <optional>
#include <string_view>

namespace qel::net {

// The owner of the socket at the other end of the connection `fd` (an
// accepted or connected TCP socket over IPv4 or IPv6); none when it cannot be
// told, e.g. the peer is not on this machine or has already gone.
std::optional<uid_t> PeerOwner(int fd);

// The owner of the socket whose local end is `local` and remote end `remote`
// in a table of the form of /proc/net/tcp or /proc/net/tcp6 (an IPv4 end is
// also found as its mapped IPv6 form); none when no line matches.
std::optional<uid_t> FindSocketOwner(std::string_view table, const sockaddr_storage& local,
                                     const sockaddr_storage& remote);

} // namespace qel::net
