// A fixture that logs in to the protocol peers as the demo station: the
// peers' CA, their directory file, the station's trader id and password,
// and the login driven through its timers without sleeping.
#pragma once

#include "SessionTestSupport.h"

#include "peers/QelPeers.h"

#include <gtest/gtest.h>

class CPeerLoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string error = ConnectToPeers(H, Peers);
        ASSERT_TRUE(error.empty()) << error;
    }

    void TearDown() override { CDataSocket::SetCaFile(""); }

    // Runs the login up to the quote servers, then the switch of timer 2.
    bool QuoteServersConnected(std::size_t regions)
    {
        return H.PumpUntil([&] {
            return !H.Global->DirectoryPhase && H.Global->Settings.QuoteEntries.size() == regions
                   && H.Global->AllQuoteServersConnected();
        });
    }
    bool LogIn(std::size_t regions = 5)
    {
        if (!H.Frame->StartUp(CString(H.Folder.c_str())) || !QuoteServersConnected(regions))
            return false;
        // The login timer, started before timer 2, ticks first: the login
        // waits for timer 2's switch to the connect server.
        H.Global->OnLoginTimer();
        if (H.CountLog("Logout from CS: Login timeout") != 0)
            return false;
        H.Global->OnQuoteServerTimer();
        return H.PumpUntil([&] { return H.Global->LoggedIn; });
    }
    // The connect peer the login ended on; null before it.
    CPeerServer* LoggedInConnectServer() const
    {
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            if (Peers.ConnectServer(i)->LoggedInCount() > 0)
                return Peers.ConnectServer(i);
        return nullptr;
    }

    CQelPeers Peers;
    CSessionHarness H;
};
