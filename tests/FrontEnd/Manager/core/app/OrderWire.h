// A data socket whose other end a test reads as frames and order messages.
#pragma once

#include "ReceivedFrames.h"
#include "../cache/OrderTimes.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

// A data socket whose other end the test reads as order messages.
struct OrderWire {
    OrderWire()
    {
        ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
        Socket = new CDataSocket(HWND{});
        Socket->Attach(fds[0], FD_READ | FD_WRITE | FD_CLOSE);
        Socket->State = LinkStates::Ok;
    }
    ~OrderWire() { ::close(fds[1]); }
    // The types of the frames written since the last call.
    std::vector<int> Types()
    {
        std::vector<int> types;
        Read([&types](const std::string& frame) { types.push_back(std::atoi(frame.substr(11, 4).c_str())); });
        return types;
    }
    // The order messages written since the last call.
    std::vector<std::unique_ptr<COrderMsg>> Orders() { return Decoded<COrderMsg>(MsgTypes::OrderMsg); }
    // The messages of `type` written since the last call, decoded as T; the
    // others are dropped.
    template <class T> std::vector<std::unique_ptr<T>> Decoded(int type)
    {
        std::vector<std::unique_ptr<T>> decoded;
        Read([&decoded, type](const std::string& frame) {
            if (std::atoi(frame.substr(11, 4).c_str()) != type)
                return;
            // A long body comes compressed: the bytes, not a C string.
            std::unique_ptr<CBaseMsg> received = ReceiveText(CStringA(frame.data(), static_cast<int>(frame.size())));
            if (received == nullptr)
                return;
            auto msg = std::make_unique<T>(received.get());
            if (msg->QelDecode())
                decoded.push_back(std::move(msg));
        });
        return decoded;
    }
    void Read(const std::function<void(const std::string&)>& take)
    {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::recv(fds[1], buffer, sizeof buffer, MSG_DONTWAIT);
            if (got <= 0)
                break;
            pending.append(buffer, static_cast<std::size_t>(got));
        }
        while (pending.size() >= 14 && pending.compare(0, 2, "1=") == 0) {
            const std::size_t length = static_cast<std::size_t>(std::atoi(pending.substr(2, 6).c_str())) + CBaseMsg::HeaderLen;
            const std::string frame = pending.substr(0, length);
            pending.erase(0, length);
            take(frame);
        }
    }
    int fds[2] = {-1, -1};
    CDataSocket* Socket = nullptr; // owned by the global object's lists
    std::string pending;
};

// A global object in a folder of its own, logged in on a server wire, with
// a proved local client of thread id 555 on another wire.
class COrderDeskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        char pattern[] = "/tmp/qel-orders-XXXXXX";
        Folder = mkdtemp(pattern);
        m_previousFolder = qel::GetWorkingFolder();
        qel::SetWorkingFolder(CString(Folder.c_str()));
        Global = std::make_unique<CGlobal>();
        Global->ServerSocket = Server.Socket;
        Global->LoggedIn = true;
        Global->ClientSockets.AddTail(Client.Socket);
        Client.Socket->ThreadId = 555;
    }
    void TearDown() override
    {
        Global->ModalDialogHook = nullptr;
        delete Global->ServerSocket;
        Global->ServerSocket = nullptr;
        Global.reset();
        qel::SetWorkingFolder(m_previousFolder);
        const std::string command = "rm -rf '" + Folder + "'";
        [[maybe_unused]] const int rc = std::system(command.c_str());
    }

    std::string Folder;
    OrderWire Server, Client; // the client's socket is the global object's
    std::unique_ptr<CGlobal> Global;

private:
    CString m_previousFolder;
};
