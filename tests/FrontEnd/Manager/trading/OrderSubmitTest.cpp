/*
 * Runs orders through CheckOrderBeforeSend and compares the text it returns with what reaches the
 * far end of a local socket pair. The fixture hands one end to the global object's server socket
 * and keeps the other as Peer, which Received drains and splits into message types. Each test
 * therefore sees both the caller's result and the actual traffic.
 */
#include "TradingFixture.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// The connect server's connection on a socket pair whose far end the test reads.
class OrderSubmit : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        Server = new CDataSocket(HWND{});
        ASSERT_TRUE(Server->Attach(ends[0]));
        Server->State = LinkStates::Ok;
        Peer = ends[1];
        Global.ServerSocket = Server;
        Global.LoggedIn = true;
        AddTestAccount(Global, "DEMO-A1");
    }
    void TearDown() override
    {
        // Global is a fixture member and outlives this body, so its pointer is cleared before the
        // socket is deleted.
        Global.ServerSocket = nullptr;
        delete Server;
        ::close(Peer);
    }
    // The message types the server received since the last call.
    std::vector<int> Received()
    {
        std::string bytes;
        char chunk[4096];
        ssize_t got = 0;
        // MSG_DONTWAIT makes recv fail once the buffer is empty, so the loop ends instead of
        // blocking when nothing was sent.
        while ((got = ::recv(Peer, chunk, sizeof chunk, MSG_DONTWAIT)) > 0)
            bytes.append(chunk, static_cast<std::size_t>(got));
        std::vector<int> types;
        // Each step skips one header and its body; leftover bytes shorter than a header are
        // ignored.
        for (std::size_t at = 0; at + CBaseMsg::HeaderLen <= bytes.size();) {
            int bodyLen = 0;
            int type = 0;
            if (CBaseMsg::QelDecodeHeader(bytes.data() + at, static_cast<int>(bytes.size() - at), bodyLen, type) != 0)
                break;
            types.push_back(type);
            at += static_cast<std::size_t>(CBaseMsg::HeaderLen + bodyLen);
        }
        return types;
    }
    static void Fill(COrderMsg& order, const char* account)
    {
        FillTestOrder(order, account);
        order.TempId = "T-17";
    }

    CGlobal Global;
    CDataSocket* Server = nullptr;
    int Peer = -1;
};

TEST_F(OrderSubmit, ACheckedOrderIsSentAndNamedByItsTemporaryId)
{
    COrderMsg order;
    Fill(order, "DEMO-A1");
    EXPECT_EQ(Global.Services.CheckOrderBeforeSend(&order, nullptr), CString(L"T-17"));
    EXPECT_EQ(Received(), std::vector<int>{order.MsgType});
}

TEST_F(OrderSubmit, AStoppedOrderGivesAnEmptyTextAndSendsNothing)
{
    COrderMsg order;
    Fill(order, "");
    EXPECT_EQ(Global.Services.CheckOrderBeforeSend(&order, nullptr), CString());
    EXPECT_EQ(Global.Services.CheckOrderBeforeSend(nullptr, nullptr), CString());
    // The account is valid here, so only the login state differs from the order that is sent.
    Global.LoggedIn = false;
    COrderMsg offline;
    Fill(offline, "DEMO-A1");
    EXPECT_EQ(Global.Services.CheckOrderBeforeSend(&offline, nullptr), CString()) << "not sent is not success";
    EXPECT_TRUE(Received().empty());
}

} // namespace
