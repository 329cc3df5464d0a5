// The client end of a directory or connect server connection for the
// peers' tests: the client's own CDataSocket on this thread's loop.
#pragma once

#include "peers/QelPeers.h"

#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/EventLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace peertest {

inline qel::PollEventLoop& Loop()
{
    return qel::PollEventLoop::ForThisThread();
}

inline std::string Str(const CStringA& s)
{
    return std::string(s.GetString(), static_cast<std::size_t>(s.GetLength()));
}

// The client end of a directory or connect server connection.
class Client {
public:
    Client()
    {
        socket.OnMsgCallback = [this](CDataSocket*, CBaseMsg* msg) {
            received.emplace_back(msg);
            ++total;
        };
        socket.OnCloseCallback = [this](CDataSocket*, const char*) { closed = true; };
        socket.OnErrorCallback = [this](CDataSocket*, const char*) { closed = true; };
    }

    bool Connect(unsigned port, bool tls)
    {
        if (!socket.Create(0, SOCK_STREAM, FD_ALL_EVENTS) || !socket.SyncConnect("127.0.0.1", port))
            return false;
        return !tls || socket.StartSsl();
    }

    void SendLogin(const CPeerStation& station, int loginFlags, const std::string& password)
    {
        CLoginMsg login;
        login.Pid = station.Pid.c_str();
        login.Password = password.c_str();
        login.ProcessType = 7;
        login.LoginFlags = loginFlags;
        login.Brand = "Velmora_ENG";
        login.Version = 1020304;
        login.Compressed = true;
        socket.SetSourceInfo(&login);
        login.SourceThreadId = 0;
        ASSERT_TRUE(socket.Send(&login, false));
    }

    // The next received message of `type`, decoded as M; null after the wait.
    template <class M> std::unique_ptr<M> Next(int type, int timeoutMs = 3000)
    {
        std::unique_ptr<M> found;
        Loop().RunUntil(
            [&] {
                for (auto it = received.begin(); it != received.end(); ++it) {
                    if ((*it)->MsgType != type)
                        continue;
                    found = std::make_unique<M>(it->get());
                    received.erase(it);
                    return true;
                }
                return false;
            },
            timeoutMs);
        if (found && !found->QelDecode())
            ADD_FAILURE() << "message of type " << type << " does not decode";
        return found;
    }

    // Runs this thread's loop until `count` messages have come in all told.
    bool WaitForTotal(std::size_t count, int timeoutMs = 3000)
    {
        return Loop().RunUntil([&] { return total >= count; }, timeoutMs);
    }

    CDataSocket socket{HWND{}};
    std::vector<std::unique_ptr<CBaseMsg>> received;
    std::size_t total = 0; // messages received, taken or not
    bool closed = false;
};

} // namespace peertest
