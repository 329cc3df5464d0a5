// The local socket beside a program's one-instance mutex: a later instance,
// or another program of the same user, sends the running one a short command
// ("Restore", "QelAppShutdown"). The socket lives in the user's private (0700)
// runtime folder, and every connection's peer is checked to be this user
// (SO_PEERCRED); commands from anyone else are refused and reported.
#pragma once

#include <functional>
#include <string>

#include "Platform/Core/WinTypes.h"

namespace qel {

class CInstanceChannel {
public:
    using Handler = std::function<void(const std::string& command)>;

    CInstanceChannel() = default;
    CInstanceChannel(const CInstanceChannel&) = delete;
    CInstanceChannel& operator=(const CInstanceChannel&) = delete;
    ~CInstanceChannel();

    // Listens on the socket of the mutex `name`, replacing a stale socket
    // file; accepted commands go to `onCommand`, refused peers to `onRefused`
    // (with a line saying why). The current event loop watches the socket.
    bool Listen(LPCTSTR name, Handler onCommand, Handler onRefused);
    void Close();
    bool IsListening() const { return m_fd >= 0; }

    // Accepts every pending connection and hands on its command.
    void AcceptPending();

    // Sends one command to the instance listening for `name`; false when none
    // listens.
    static bool Send(LPCTSTR name, const std::string& command);
    static std::string SocketPath(LPCTSTR name);

private:
    int m_fd = -1;
    std::string m_path;
    Handler m_onCommand, m_onRefused;
};

} // namespace qel
