// The main frame's link to the hub: what it tells the hub of itself when
// greeted, and what it does when the hub drops it: it tries again
// by itself, after a pause that doubles with each try that fails and starts
// again from the shortest once a login is taken; after Manager's "NoSave"
// it tries no more. The hub here is a bare listener on the loopback that
// the test drives by hand.
#include "FrontEnd/Chart/HubLogin.h"
#include "FrontEnd/Chart/MainFrame.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/AsyncSocket.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace {

// A listener on 127.0.0.1 and the one connection it has taken.
class HandDrivenHub {
public:
    HandDrivenHub()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in in{};
        in.sin_family = AF_INET;
        in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof in;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&in), sizeof in) == 0 && ::listen(m_listener, 8) == 0
            && ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&in), &length) == 0)
            Port = ntohs(in.sin_port);
    }
    ~HandDrivenHub()
    {
        Drop();
        ::close(m_listener);
    }
    // Waits (the loop running) for the frame's next connection.
    bool Take()
    {
        Drop();
        return qel::gui::PumpUntil([&] { return (m_client = ::accept(m_listener, nullptr, nullptr)) >= 0; }, 20000)
               != FALSE;
    }
    void Drop()
    {
        if (m_client >= 0)
            ::close(m_client);
        m_client = -1;
    }
    void Send(CBaseMsg& msg)
    {
        CStringA frame;
        ASSERT_TRUE(msg.QelEncode(frame));
        ASSERT_EQ(::send(m_client, frame.GetString(), static_cast<std::size_t>(frame.GetLength()), MSG_NOSIGNAL),
                  frame.GetLength());
    }
    void Greet()
    {
        CIdentifyMsg greeting;
        greeting.QuoteId = "00112233445566778899aabbccddeeff";
        Send(greeting);
    }
    void General(int code, const char* value = "")
    {
        CGeneralMsg general;
        general.Action = code;
        general.Value = value;
        Send(general);
    }

    // Waits (the loop running) for the next whole text frame the frame
    // sends and reads it as the hub's socket does: header, routing part,
    // then the class's fields.
    std::unique_ptr<CIdentifyMsg> ReadIdentify()
    {
        std::string bytes;
        const auto whole = [&] {
            char buffer[4096];
            const ssize_t n = ::recv(m_client, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0)
                bytes.append(buffer, static_cast<std::size_t>(n));
            int bodyLen = 0;
            int type = 0;
            return CBaseMsg::QelDecodeHeader(bytes.data(), static_cast<int>(bytes.size()), bodyLen, type) == 0
                   && bytes.size() >= static_cast<std::size_t>(CBaseMsg::HeaderLen + bodyLen);
        };
        if (!qel::gui::PumpUntil(whole, 20000))
            return nullptr;
        CBaseMsg received;
        int bodyLen = 0;
        CBaseMsg::QelDecodeHeader(bytes.data(), static_cast<int>(bytes.size()), bodyLen, received.MsgType);
        received.RawMsg.Assign(bytes.data(), CBaseMsg::HeaderLen + bodyLen);
        if (received.MsgType != MsgTypes::IdentifyMsg || !received.QelDecodeRoutingInfo())
            return nullptr;
        auto identify = std::make_unique<CIdentifyMsg>(&received);
        return identify->QelDecode() ? std::move(identify) : nullptr;
    }
    // The port of the frame's end of the link.
    int ClientPort() const
    {
        sockaddr_in in{};
        socklen_t length = sizeof in;
        return ::getpeername(m_client, reinterpret_cast<sockaddr*>(&in), &length) == 0 ? ntohs(in.sin_port) : 0;
    }

    UINT Port = 0;

private:
    int m_listener = -1;
    int m_client = -1;
};

// A frame linked to a hub of its own.
class ChartMainFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        ASSERT_NE(hub.Port, 0u);
        frame = std::make_unique<CQELMainFrame>();
        ASSERT_TRUE(frame->ConnectToHub(L"127.0.0.1", static_cast<int>(hub.Port)));
    }

    HandDrivenHub hub;
    std::unique_ptr<CQELMainFrame> frame;
};

TEST_F(ChartMainFrame, IdentifiesWithItsKindThreadHostAndItsEndOfTheLink)
{
    ASSERT_TRUE(hub.Take());
    hub.Greet();
    const std::unique_ptr<CIdentifyMsg> identify = hub.ReadIdentify();
    ASSERT_TRUE(identify);
    EXPECT_EQ(identify->ProcessType, 118);
    EXPECT_NE(identify->ThreadId, 0);
    EXPECT_EQ(identify->LocalHostName, qel::LocalHostName());
    EXPECT_FALSE(identify->LocalHostName.IsEmpty());
    EXPECT_EQ(identify->LocalIp, "127.0.0.1");
    EXPECT_EQ(identify->LocalPort, hub.ClientPort());
    EXPECT_NE(identify->LocalPort, 0);
}

// The frame is busy (the chart shows the wait cursor) from the connect until
// the hub takes its login, and again while a new try logs in.
TEST_F(ChartMainFrame, IsBusyOnlyWhileItsLoginWaitsForTheHub)
{
    EXPECT_TRUE(frame->IsBusy());
    ASSERT_TRUE(hub.Take());
    hub.Greet();
    ASSERT_TRUE(hub.ReadIdentify());
    EXPECT_TRUE(frame->IsBusy());
    hub.General(26, "1");
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return frame->IsIdentified(); }, 20000));
    EXPECT_FALSE(frame->IsBusy());
    // The link lost: not busy while the frame waits to try again.
    hub.Drop();
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return frame->IsHubRetryPending(); }, 20000));
    EXPECT_FALSE(frame->IsBusy());
    // The next try: busy until its login is taken.
    ASSERT_TRUE(hub.Take());
    EXPECT_TRUE(frame->IsBusy());
    hub.Greet();
    hub.General(26, "1");
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return frame->IsIdentified(); }, 20000));
    EXPECT_FALSE(frame->IsBusy());
}

TEST_F(ChartMainFrame, TriesTheHubAgainAfterAPauseThatGrowsUntilALoginIsTakenAndNoMoreAfterNoSave)
{
    EXPECT_FALSE(frame->IsHubRetryPending());
    // Dropped before any greeting, three times: each try waits twice as long.
    unsigned pause = qel::chart::CHubRetryPause::FirstMs;
    for (int drop = 0; drop < 3; ++drop) {
        SCOPED_TRACE(drop);
        ASSERT_TRUE(hub.Take());
        hub.Drop();
        ASSERT_TRUE(qel::gui::PumpUntil([&] { return frame->IsHubRetryPending(); }, 20000));
        pause *= 2;
        EXPECT_EQ(frame->NextHubRetryPauseMs(), pause);
    }
    // A login taken: the pause starts again from the shortest.
    ASSERT_TRUE(hub.Take());
    hub.Greet();
    hub.General(26, "1");
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return frame->IsIdentified(); }, 20000));
    EXPECT_EQ(frame->NextHubRetryPauseMs(), qel::chart::CHubRetryPause::FirstMs);
    hub.Drop();
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return !frame->IsIdentified() && frame->IsHubRetryPending(); }, 20000));
    // The next login, then Manager ends the program: no try after it.
    ASSERT_TRUE(hub.Take());
    hub.Greet();
    hub.General(26, "1");
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return frame->IsIdentified(); }, 20000));
    // The frame reads the "NoSave" before the end of the stream behind it,
    // and a try would be set at that end.
    hub.General(1, "NoSave");
    hub.Drop();
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return !frame->IsIdentified(); }, 20000));
    EXPECT_FALSE(frame->IsHubRetryPending());
}

} // namespace
