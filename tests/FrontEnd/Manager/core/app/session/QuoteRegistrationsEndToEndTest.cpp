// The quote servers' registrations against the protocol peers: the data
// refresh once every quote server has registered (which moves a login on to
// the connect server without timer 2), at once after a reconnect, and a count
// that starts again with each login; a registration after timer 2 moved the
// login on refreshes without a second connect-server login.
#include "PeerLogin.h"

#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "peers/PeerServers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A window that writes down the register count at each data refresh.
class RefreshFrame : public CBaseFrame {
public:
    RefreshFrame(CGlobal& global, std::vector<int>& counts) : CBaseFrame(135), m_global(global), m_counts(counts) {}
    void RefreshData() override { m_counts.push_back(m_global.MsgHandler->RegisterCount); }

private:
    CGlobal& m_global;
    std::vector<int>& m_counts;
};

class QuoteRegistrations : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        H.Global->Frames.AddTail(&m_frame);
    }
    void TearDown() override
    {
        H.Global->Frames.RemoveAll();
        CPeerLoginTest::TearDown();
    }
    CPeerServer* ConnectServer() const
    {
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            if (Peers.ConnectServer(i)->LoggedInCount() > 0)
                return Peers.ConnectServer(i);
        return nullptr;
    }

    std::vector<int> Refreshes;

private:
    RefreshFrame m_frame{*H.Global, Refreshes};
};

TEST_F(QuoteRegistrations, RefreshOnceAllRegisteredAtOnceAfterAReconnectAndCountAgainWithEachLogin)
{
    // No timer ticks: the fifth registration moves the login on.
    ASSERT_TRUE(H.Frame->StartUp(CString(H.Folder.c_str())));
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->LoggedIn; })) << H.LogText();
    EXPECT_EQ(5, static_cast<int>(H.Global->SocketThreads.GetCount()));
    EXPECT_EQ(Refreshes, (std::vector<int>{5}));
    EXPECT_EQ(1, H.CountLog("Logout from CS: Login in process"));
    EXPECT_FALSE(H.Global->RestartLoginPending);

    // A quote server's reconnect: its registration alone refreshes.
    Peers.QuoteServer("NA")->DropConnections();
    ASSERT_TRUE(H.PumpUntil([&] { return H.CountLog("Logout from QCS-") == 1; })) << H.LogText();
    H.Global->OnQuoteServerTimer();
    ASSERT_TRUE(H.PumpUntil([&] { return Refreshes.size() == 2; })) << H.LogText();
    EXPECT_EQ(Refreshes.back(), 6);
    EXPECT_EQ(1, H.CountLog("Logout from CS: Login in process")) << "a refresh outside a login keeps the session";
    EXPECT_TRUE(H.Global->LoggedIn);

    // The next login counts from 0 again; the reconnect flag an earlier
    // session left does not move it on before every quote server is in.
    ConnectServer()->SendLogout({MsgReasons::Reconnect});
    ASSERT_TRUE(H.PumpUntil([&] { return !H.Global->LoggedIn; })) << H.LogText();
    H.Global->OnLoginTimer(); // starts over
    H.Global->ReconnectPending = true;
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->LoggedIn; })) << H.LogText();
    EXPECT_EQ(Refreshes, (std::vector<int>{5, 6, 5}));
    EXPECT_EQ(2, H.CountLog("Logout from CS: Login in process"));
}

TEST_F(QuoteRegistrations, ALateRegistrationAfterTimer2sSwitchRefreshesWithoutASecondConnectServerLogin)
{
    // One quote server answers slowly: timer 2 moves the login on with four
    // registrations in; the fifth, during or after the connect server's
    // login, refreshes the data and leaves that login alone.
    Peers.QuoteServer("EUROPE")->SetReplyDelayMs(1000);
    ASSERT_TRUE(H.Frame->StartUp(CString(H.Folder.c_str())));
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->MsgHandler->RegisterCount == 4; })) << H.LogText();
    ASSERT_TRUE(H.Global->RestartLoginPending);
    H.Global->OnLoginTimer();
    H.Global->OnQuoteServerTimer();
    EXPECT_FALSE(H.Global->RestartLoginPending);
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->LoggedIn && H.Global->MsgHandler->RegisterCount == 5; }))
        << H.LogText();
    H.PumpUntil([] { return false; }, 200);
    EXPECT_EQ(Refreshes, (std::vector<int>{4, 5}));
    EXPECT_EQ(1, H.CountLog("Logout from CS: Login in process"));
    EXPECT_TRUE(H.Global->LoggedIn);
    ASSERT_NE(nullptr, ConnectServer());
    EXPECT_EQ(1, ConnectServer()->CountFrames(MsgTypes::LoginMsg)) << "one login to the connect server";
}

} // namespace
