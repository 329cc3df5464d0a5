// A fixture that logs in to the protocol peers as the demo station: the
// peers' CA, their directory file, the station's trader id and password,
// and the login driven through its timers without sleeping.
#pragma once

#include "SessionTestSupport.h"

#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "peers/QelPeers.h"

#include <gtest/gtest.h>

#include <functional>

// Peers whose market moves only when the test steps it (StepMarket).
inline CPeerOptions SteppedMarket()
{
    CPeerOptions options;
    options.MarketStepMs = 0;
    return options;
}

class CPeerLoginTest : public ::testing::Test {
protected:
    CPeerLoginTest() = default;
    // Peers with options of the test's own (a fixture's constructor).
    explicit CPeerLoginTest(CPeerOptions options) : Peers(std::move(options)) {}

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
    // Whether every quote server connection is identified and the login
    // has counted a registration for each (a quote server registers right
    // behind its identify reply).
    bool QuoteServersRegistered() const
    {
        int identified = 0;
        for (POSITION pos = H.Global->SocketThreads.GetHeadPosition(); pos != nullptr;) {
            const CSocketThread* worker = H.Global->SocketThreads.GetNext(pos);
            if (worker->GetState() != LinkStates::Ok)
                return false;
            ++identified;
        }
        return H.Global->MsgHandler->RegisterCount >= identified;
    }
    bool LogIn(std::size_t regions = 5)
    {
        if (!H.Frame->StartUp(CString(H.Folder.c_str())) || !QuoteServersConnected(regions))
            return false;
        // Once every quote server has registered, the data refresh moves
        // the login on to the connect server (and the login timer starts
        // again). A quote server counts as connected once its connection is
        // made, and on a loaded machine its identify reply and the
        // registration behind it may come a while later: the login waits
        // for those. What is still missing then is left to timer 2's switch,
        // and the login timer, started before timer 2, ticks first.
        H.PumpUntil([&] { return !H.Global->RestartLoginPending || QuoteServersRegistered(); });
        if (H.Global->RestartLoginPending) {
            H.Global->OnLoginTimer();
            if (H.CountLog("Logout from CS: Login timeout") != 0)
                return false;
            H.Global->OnQuoteServerTimer();
        }
        // Logged in, the station configuration that follows the login reply
        // applied (windows opened before it would ask for their quotes again
        // when it comes, as a loaded machine now and then has it), and the
        // first data in: the window commands wait for the positions.
        return H.PumpUntil([&] {
            return H.Global->LoggedIn && H.Global->MsgHandler->StationConfigSeen && H.Global->DataReady;
        });
    }
    // The program ends and starts again in the same folder, and logs in;
    // `prepare` sees the new core before the login.
    bool RestartAndLogIn(const std::function<void(CGlobal&)>& prepare = {})
    {
        const CPeerStation station = Peers.Station();
        H.Frame->DestroyWindow();
        qel::gui::PumpPending();
        H.Frame.reset();
        H.Global.reset();
        qel::gui::PumpPending();
        H.Global = std::make_unique<CGlobal>();
        H.Global->ActivityLogHook = [this](const CString& line) { H.Log.push_back(CStringA(line).GetString()); };
        H.Global->Settings.ExitConfirm = false;
        H.Global->CmdLine.m_strPid = CString(station.Pid.c_str());
        H.Global->CmdLine.Password = CString(station.Password.c_str());
        if (prepare)
            prepare(*H.Global);
        H.Frame = std::make_unique<CMainFrame>(*H.Global);
        H.Frame->CreateMainWindow(_T("Manager"));
        return LogIn();
    }
    // A day limit order of the main window to NSDQ, sent as a window sends it.
    bool SendLimitOrder(const char* acct, const char* sym, char side, int qty, double limit)
    {
        COrderMsg order;
        order.AddReason(MsgReasons::Create);
        order.Acct = acct;
        order.Sym = sym;
        order.Side = side;
        order.Qty = qty;
        order.PriceType = PriceTypes::Lmt;
        order.LmtPrice = limit;
        order.Tif = 'D';
        order.Dest = "NSDQ";
        order.SourceThreadId = CGlobal::FrameIdOf(H.Global->MainFrame);
        return H.Global->SendToServer(&order);
    }
    // The connect peer the login ended on; null before it.
    CPeerServer* LoggedInConnectServer() const
    {
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            if (Peers.ConnectServer(i)->LoggedInCount() > 0)
                return Peers.ConnectServer(i);
        return nullptr;
    }

    // Automatic locates for the demo account DEMO-A1 (routed to "NSDQ", at
    // most 0.01 a share), once the day's data is in: the locate update and
    // the position pass the gates of lists still loading only for records
    // already loaded. False when the data did not come.
    bool EnableDemoAutoLocates()
    {
        CGlobal& global = *H.Global;
        global.Settings.AutoLocate = true;
        global.Settings.AutoLocateCost = 0.01;
        global.Settings.AutoLocateDest = L"NSDQ";
        global.StationCfg.Features5 |= 0x2000;
        if (!H.PumpUntil([&] {
                return global.Cache.FindAccount(L"DEMO-A1") != nullptr && global.Cache.IsPositionListDone()
                       && global.Cache.IsOrderListDone('B');
            }))
            return false;
        global.Cache.FindAccount(L"DEMO-A1")->Flags2 |= 0x40000000;
        return true;
    }

    CQelPeers Peers;
    CSessionHarness H;
};
