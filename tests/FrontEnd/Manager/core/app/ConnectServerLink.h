// A connect server connection whose far end the test reads: the global
// object sends on one end of a socket pair, and the test takes the frames
// off the other, decoded into their classes by the message factory.
#pragma once

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "ReceivedFrames.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

// One end of a socket pair behind a CDataSocket; the test reads what the
// socket sends from the other end.
class FramePeer {
public:
    FramePeer()
    {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
            return;
        Socket = new CDataSocket(HWND{});
        Socket->Attach(ends[0]);
        m_peer = ends[1];
    }
    ~FramePeer()
    {
        if (m_peer >= 0)
            ::close(m_peer);
    }
    FramePeer(const FramePeer&) = delete;
    FramePeer& operator=(const FramePeer&) = delete;

    CDataSocket* Socket = nullptr; // its owner's to delete

    // The frames sent since the last call, header and routing part read.
    std::vector<std::unique_ptr<CBaseMsg>> Take()
    {
        char chunk[8192];
        ssize_t got = 0;
        while ((got = ::recv(m_peer, chunk, sizeof chunk, MSG_DONTWAIT)) > 0)
            m_bytes.append(chunk, static_cast<std::size_t>(got));
        std::vector<std::unique_ptr<CBaseMsg>> frames;
        std::size_t at = 0;
        while (at + CBaseMsg::HeaderLen <= m_bytes.size()) {
            int bodyLen = 0;
            int type = 0;
            if (CBaseMsg::QelDecodeHeader(m_bytes.data() + at, static_cast<int>(m_bytes.size() - at), bodyLen, type) != 0)
                break;
            const std::size_t length = CBaseMsg::HeaderLen + static_cast<std::size_t>(bodyLen);
            if (at + length > m_bytes.size())
                break;
            if (auto frame = ReceiveText(CStringA(m_bytes.data() + at, static_cast<int>(length))))
                frames.push_back(std::move(frame));
            at += length;
        }
        m_bytes.erase(0, at);
        return frames;
    }
    // The frames of `type` sent since the last call, decoded as T; the
    // others are dropped.
    template <class T> std::vector<std::unique_ptr<T>> TakeOf(int type)
    {
        std::vector<std::unique_ptr<T>> out;
        for (auto& frame : Take()) {
            if (frame->MsgType != type)
                continue;
            auto msg = std::make_unique<T>(frame.get());
            EXPECT_TRUE(msg->QelDecode()) << "type " << type;
            out.push_back(std::move(msg));
        }
        return out;
    }

private:
    int m_peer = -1;
    std::string m_bytes;
};

// The connect server's connection, logged in.
class ConnectServerLink : public FramePeer {
public:
    explicit ConnectServerLink(CGlobal& global)
    {
        global.ServerSocket = Socket;
        Socket->State = LinkStates::Connected;
        Socket->LocalHostName = "desk7";
        Socket->LocalAddress = "10.1.2.3";
        Socket->LocalPort = 40001;
        global.LoggedIn = true;
    }
};
