// The login against the protocol peers: directory over TLS, one quote
// server per region, the switch to the connect server, and what goes wrong
// on the way. The timers' ticks are called directly; nothing sleeps.
#include "PeerLogin.h"
#include "SessionTestSupport.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Manager/core/app/login/EditPasswordDlg.h"
#include "FrontEnd/Manager/core/app/login/LoginConnectionsDlg.h"
#include "FrontEnd/Manager/core/app/login/LoginDialogIds.h"
#include "FrontEnd/Manager/core/app/login/LoginDlg.h"
#include "FrontEnd/Manager/core/app/login/LoginRejectDlg.h"
#include "FrontEnd/Manager/core/app/login/LoginProgressDlg.h"
#include "FrontEnd/Manager/core/app/login/NewPasswordDlg.h"
#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/ScannerMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "peers/PeerServers.h"
#include "peers/QelPeers.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/EventLoop.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include <algorithm>
#include <set>
#include <sstream>

namespace {

class LoginEndToEnd : public CPeerLoginTest {
protected:
    std::vector<CPeerFrame> DirectoryLogins() const
    {
        std::vector<CPeerFrame> logins;
        for (int i = 0; i < Peers.DirectoryCount(); ++i) {
            for (const CPeerFrame& frame : Peers.Directory(i)->FramesOfType(MsgTypes::LoginMsg))
                logins.push_back(frame);
        }
        return logins;
    }
    CPeerServer* LoggedInConnectServer() const
    {
        for (int i = 0; i < Peers.ConnectCount(); ++i) {
            if (Peers.ConnectServer(i)->LoggedInCount() > 0)
                return Peers.ConnectServer(i);
        }
        return nullptr;
    }

    // The connect server of the current session, once the one of an earlier
    // session has seen its connection close (the rotation may have chosen
    // another server for this one).
    CPeerServer* CurrentConnectServer()
    {
        auto loggedIn = [this] {
            int total = 0;
            for (int i = 0; i < Peers.ConnectCount(); ++i)
                total += Peers.ConnectServer(i)->LoggedInCount();
            return total;
        };
        return H.PumpUntil([&] { return loggedIn() == 1; }) ? LoggedInConnectServer() : nullptr;
    }

    // The station lets the user choose the connections; the dialog is
    // answered with `answer`. Counts the offers.
    const int& OfferConnections(INT_PTR answer)
    {
        CPeerStation station = Peers.Station();
        station.Features[1] = CStationCfg::ChooseConnections;
        Peers.SetStation(station);
        H.Global->ModalDialogHook = [this, answer](CDialog* dialog) -> INT_PTR {
            m_offers += dynamic_cast<CLoginConnectionsDlg*>(dialog) != nullptr ? 1 : 0;
            return answer;
        };
        return m_offers;
    }

private:
    int m_offers = 0;
};

TEST_F(LoginEndToEnd, LogsInThroughTheDirectoryTheQuoteServersAndTheConnectServer)
{
    ASSERT_TRUE(LogIn()) << H.LogText();

    // The activity log tells the steps in order.
    const char* steps[] = {"--- Starting Login Process ---", "Connecting to CSD... (127.0.0.1:",
                           "CSD connected (127.0.0.1:", "Server List Received(127.0.0.1:",
                           "Connecting to QCS...(127.0.0.1:", "QCS connected (127.0.0.1:",
                           "Logout from CS: Login in process", "Connecting to CS... (127.0.0.1:",
                           "CS connected (127.0.0.1:", "--- Logged in to DBS ---"};
    int at = 0;
    for (const char* step : steps) {
        at = H.FindLog(step, at);
        ASSERT_GE(at, 0) << "missing or out of order: " << step << "\n" << H.LogText();
    }
    EXPECT_EQ(5, H.CountLog("Connecting to QCS...("));
    EXPECT_EQ(5, H.CountLog("QCS connected ("));
    // The start-up after the login closes the progress window.
    ASSERT_FALSE(H.Progress.empty());
    EXPECT_EQ(H.Progress.back(), "  Initial data received");
    EXPECT_EQ(nullptr, H.Global->LoginProgressDlg);
    EXPECT_TRUE(H.Global->DataReady);

    // One quote server per region, the optional one included (entitled).
    std::set<std::string> regions;
    for (const auto& entry : H.Global->Settings.QuoteEntries)
        regions.insert(CStringA(entry->Region).GetString());
    EXPECT_EQ((std::set<std::string>{"ASIA", "EUROPE", "LA", "NA", "OPT"}), regions);
    EXPECT_EQ(1, Peers.QuoteServer("OPT")->LoggedInCount());

    // The directory login went over TLS with the directory flag; the
    // connect server's without it, over TLS because the station asks so.
    const std::vector<CPeerFrame> directory = DirectoryLogins();
    ASSERT_EQ(1u, directory.size());
    EXPECT_TRUE(directory[0].Tls);
    EXPECT_EQ(std::to_string(0x80 | 0x20), directory[0].Field("LoginFlags"));
    EXPECT_EQ("7", directory[0].Field("ProcessType"));
    EXPECT_TRUE(directory[0].Secret == Peers.Station().Password);
    CPeerServer* connect = LoggedInConnectServer();
    ASSERT_NE(nullptr, connect);
    const std::vector<CPeerFrame> logins = connect->FramesOfType(MsgTypes::LoginMsg);
    ASSERT_EQ(1u, logins.size());
    EXPECT_TRUE(logins[0].Tls);
    EXPECT_EQ(std::to_string(0x80), logins[0].Field("LoginFlags"));
    EXPECT_NE(std::string::npos, logins[0].Field("QcsIp").find("|NA"));
    EXPECT_EQ(0u, logins[0].Field("Brand").rfind("Velmora_", 0)) << "the maker's name, then the language";

    // The quote servers were identified with compression and binary frames,
    // and said who they are.
    EXPECT_EQ(1, Peers.QuoteServer("NA")->CountFrames(MsgTypes::IdentifyMsg));
    EXPECT_TRUE(H.Global->QuoteServerIdentified);
    EXPECT_EQ(LinkStates::Ok, H.Global->ServerSocket->State);

    // No password in the log, the progress lines or the kept server list.
    const std::string password = Peers.Station().Password;
    EXPECT_EQ(std::string::npos, H.LogText().find(password));
    for (const std::string& line : H.Progress)
        EXPECT_EQ(std::string::npos, line.find(password));
    ASSERT_TRUE(H.Global->MsgHandler->ServerListReply);
    EXPECT_TRUE(H.Global->MsgHandler->ServerListReply->Password.IsEmpty());
}

TEST_F(LoginEndToEnd, LeavesTheOptionalRegionOutWithoutTheEntitlement)
{
    CPeerStation station = Peers.Station();
    station.QuoteEntitlement[0] = 0;
    Peers.SetStation(station);
    ASSERT_TRUE(LogIn(4)) << H.LogText();
    for (const auto& entry : H.Global->Settings.QuoteEntries)
        EXPECT_NE(CString(_T("OPT")), entry->Region);
    EXPECT_EQ(0, Peers.QuoteServer("OPT")->CountFrames(MsgTypes::IdentifyMsg));
}

TEST_F(LoginEndToEnd, RotatesThroughTheDirectoriesAndGivesUpAfterEveryOneFailed)
{
    for (int i = 0; i < Peers.DirectoryCount(); ++i)
        Peers.Directory(i)->SetRefuseTls(true);
    ASSERT_TRUE(H.Frame->StartUp(CString(H.Folder.c_str())));
    ASSERT_TRUE(H.PumpUntil([&] { return H.CountLog("Connecting to CSD...") == 1; }));
    H.Global->OnLoginTimer(); // the login time-out in the directory phase
    EXPECT_EQ(2, H.CountLog("Connecting to CSD..."));
    EXPECT_EQ(1, H.CountLog("Logout from CS: Next CSD"));
    // Both directory servers were tried, one each.
    EXPECT_EQ(2u, std::set<std::string>({H.Log[static_cast<std::size_t>(H.FindLog("Connecting to CSD..."))],
                                         H.Log[static_cast<std::size_t>(H.FindLog("Connecting to CSD...",
                                             H.FindLog("Connecting to CSD...") + 1))]})
                      .size());

    qel::gui::QueueMessageBoxAnswer(IDOK);
    H.Global->OnLoginTimer();
    EXPECT_EQ(2, H.CountLog("Connecting to CSD..."));
    EXPECT_EQ(1, H.CountLog("Unable to connect to and/or redirect from SCSD (Trader ID?)"));
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(CString(_T("Error")), boxes[0].caption);
    EXPECT_TRUE(H.Global->ExitPosted);
    EXPECT_FALSE(H.Global->CloseWithSave);
    EXPECT_TRUE(DirectoryLogins().empty());
}

TEST_F(LoginEndToEnd, SendsNoLoginWhenTheDirectoryCertificateIsNotTrusted)
{
    for (int i = 0; i < Peers.DirectoryCount(); ++i)
        Peers.Directory(i)->SetUntrustedCertificate(true);
    ASSERT_TRUE(H.Frame->StartUp(CString(H.Folder.c_str())));
    ASSERT_TRUE(H.PumpUntil([&] {
        int failed = 0;
        for (int i = 0; i < Peers.DirectoryCount(); ++i)
            failed += Peers.Directory(i)->CountEvents("tls-failed") + Peers.Directory(i)->CountEvents("closed");
        return failed > 0;
    }));
    H.PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(DirectoryLogins().empty());
    EXPECT_EQ(0, H.CountLog("CSD connected"));
    EXPECT_TRUE(H.Global->DirectoryPhase);
}

TEST_F(LoginEndToEnd, WarnsAfterFortySilentSecondsAndLogsOutAfterFourMinutes)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const __time64_t start = H.Global->ServerSocket->LastRecvTime;
    H.Global->ServerSocket->StampRecvTime = false;
    H.Global->NowFn = [&] { return start + 41; };
    CPeerServer* connect = LoggedInConnectServer();
    ASSERT_NE(nullptr, connect);
    // The program's application object, whose idle processing updates the
    // lamps; the ping's tick is no idle message, so the timer runs it.
    CWinApp app(_T("ping"));
    H.Frame->ShowWindow(SW_SHOW);
    H.Frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    H.Frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    ASSERT_EQ(H.Frame->LampIcons[8], H.Global->Icons[CGlobal::LampOnIcon]) << "green while the server talks";
    H.Frame->SendMessage(WM_TIMER, PingTimer);
    EXPECT_EQ(2, H.Global->WarningState);
    EXPECT_EQ(H.Frame->LampIcons[8], H.Global->Icons[CGlobal::LampWarningIcon]) << "olive at once";
    EXPECT_EQ(H.Frame->StatusBar.GetBkgrndColor(8), RGB(192, 192, 0));
    EXPECT_TRUE(H.Global->LoggedIn);
    // The pings went to the connect server and to every quote server.
    EXPECT_TRUE(Peers.WaitFor([&] {
        return connect->CountFrames(MsgTypes::PingMsg) == 1 && Peers.QuoteServer("ASIA")->CountFrames(MsgTypes::PingMsg) >= 1;
    }, 30000));

    H.Global->NowFn = [&] { return start + 241; };
    H.Frame->SendMessage(WM_TIMER, PingTimer);
    EXPECT_FALSE(H.Global->LoggedIn);
    EXPECT_EQ(H.Frame->LampIcons[8], H.Global->Icons[CGlobal::LampOffIcon]);
    EXPECT_EQ(nullptr, H.Global->ServerSocket);
    EXPECT_EQ(0, H.Global->WarningState);
    EXPECT_EQ(1, H.CountLog("Logout from CS: Connection timed out."));
    EXPECT_NE(nullptr, H.Global->LoginProgressDlg);
}

TEST_F(LoginEndToEnd, TheLinkLampTurnsOliveWhileTheServerIsSilentAndGreenOnceItIsHeardAgain)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CPeerServer* connect = LoggedInConnectServer();
    ASSERT_NE(nullptr, connect);
    // The clock runs `sinceHeard` seconds past the server's last word.
    H.Global->ServerSocket->StampRecvTime = false;
    int sinceHeard = 0;
    H.Global->NowFn = [&] {
        const CDataSocket* server = H.Global->ServerSocket;
        return (server != nullptr ? server->LastRecvTime : 0) + sinceHeard;
    };
    CWinApp app(_T("ping"));
    H.Frame->ShowWindow(SW_SHOW);
    // The lamp's icon and the colour painted over most of its pane.
    const auto ping = [&](int seconds) {
        sinceHeard = seconds;
        H.Frame->SendMessage(WM_TIMER, PingTimer);
        CRect pane;
        H.Frame->StatusBar.GetItemRect(8, &pane);
        const qel::gui::CWindowImage bar = qel::gui::GrabWindow(H.Frame->StatusBar.GetSafeHwnd(), TRUE);
        COLORREF painted = CLR_INVALID;
        for (COLORREF colour : {RGB(0, 128, 0), RGB(192, 192, 0)})
            if (bar.CountPixels(pane, colour) * 2 > pane.Width() * pane.Height())
                painted = colour;
        return std::make_pair(H.Frame->LampIcons[8], painted);
    };
    const auto green = std::make_pair(H.Global->Icons[CGlobal::LampOnIcon], RGB(0, 128, 0));
    const auto olive = std::make_pair(H.Global->Icons[CGlobal::LampWarningIcon], RGB(192, 192, 0));
    EXPECT_EQ(ping(40), green);
    EXPECT_EQ(ping(41), olive);
    EXPECT_EQ(ping(200), olive);
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(H.Frame->StatusBar.GetSafeHwnd(),
                                          qel::Utf8ToWide((folder + "link-lamp-silent.png").c_str())));

    // The server speaks again.
    H.Global->ServerSocket->StampRecvTime = true;
    connect->PushGeneral(90015);
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->MarketDataDelayed; })) << H.LogText();
    EXPECT_EQ(ping(3), green);
    EXPECT_TRUE(H.Global->LoggedIn);
}

TEST_F(LoginEndToEnd, EveryFifthSecondTheConnectServersEventsAreSelectedAgain)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CPeerServer* connect = LoggedInConnectServer();
    ASSERT_NE(nullptr, connect);
    // As after a read notification that went unanswered: the socket is told
    // of nothing more until its events are selected again.
    H.Global->ServerSocket->AsyncSelect(0);
    connect->PushGeneral(90015);
    for (int second = 1; second <= 5; ++second)
        H.Frame->SendMessage(WM_TIMER, CMainFrame::SecondTimer);
    EXPECT_TRUE(H.PumpUntil([&] { return H.Global->MarketDataDelayed; })) << "the fifth second reads it";
    EXPECT_TRUE(H.Global->LoggedIn);
}

TEST_F(LoginEndToEnd, FollowsTheConnectServersRedirect)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CPeerServer* first = LoggedInConnectServer();
    ASSERT_NE(nullptr, first);
    CPeerServer* second = first == Peers.ConnectServer(0) ? Peers.ConnectServer(1) : Peers.ConnectServer(0);
    first->SendRedirect("127.0.0.1", second->TlsPort());
    ASSERT_TRUE(H.PumpUntil([&] { return H.CountLog("ConnectInfoMsg-CS(") == 1; })) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->LoggedIn && second->LoggedInCount() == 1; })) << H.LogText();
    // The redirect's TLS port is kept, as the station asks for TLS.
    EXPECT_EQ(second->TlsPort(), H.Global->ServerSocket->PeerPort);
    EXPECT_EQ(1, H.CountLog("Logout from CS:  ("));
}

TEST_F(LoginEndToEnd, AFrameThatDoesNotDecodeOnTheConnectSessionLogsOutAndLogsInAgain)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CPeerServer* cs = LoggedInConnectServer();
    ASSERT_NE(nullptr, cs);
    auto logins = [&] {
        int count = 0;
        for (int i = 0; i < Peers.DirectoryCount(); ++i)
            count += Peers.Directory(i)->CountFrames(MsgTypes::LoginMsg);
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            count += Peers.ConnectServer(i)->CountFrames(MsgTypes::LoginMsg);
        return count;
    };
    const int before = logins();
    // A quote reply whose body is not its class's.
    const std::string body = "7=1~12=1~abc";
    char header[32];
    std::snprintf(header, sizeof header, "1=%06d~2=%04d~", static_cast<int>(body.size()), int(MsgTypes::QuoteRplyMsg));
    cs->PushFrame(header + body);
    ASSERT_TRUE(H.PumpUntil([&] { return H.CountLog("Logout from CS: Decode Error (QuoteRplyMsg).") == 1; }))
        << H.LogText();
    EXPECT_FALSE(H.Global->LoggedIn);
    // The login timer (timer 1) finds no session and starts the login again.
    H.Global->OnLoginTimer();
    EXPECT_TRUE(H.PumpUntil([&] { return logins() > before; }, 30000)) << "a fresh login";
}

TEST_F(LoginEndToEnd, ReconnectsALostQuoteServer)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const int connects = H.CountLog("Connecting to QCS...(");
    Peers.QuoteServer("NA")->DropConnections();
    ASSERT_TRUE(H.PumpUntil([&] { return H.CountLog("Logout from QCS-") == 1; })) << H.LogText();
    EXPECT_FALSE(H.Global->AllQuoteServersConnected());
    EXPECT_EQ(4, static_cast<int>(H.Global->SocketThreads.GetCount()));

    H.Global->OnQuoteServerTimer(); // timer 2 while logged in
    EXPECT_TRUE(H.Global->ReconnectPending);
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->AllQuoteServersConnected(); })) << H.LogText();
    EXPECT_EQ(connects + 1, H.CountLog("Connecting to QCS...("));
    EXPECT_EQ(5, static_cast<int>(H.Global->SocketThreads.GetCount()));
    EXPECT_TRUE(H.Global->LoggedIn);
}

TEST_F(LoginEndToEnd, AQuoteServerThatGoesTakesItsQuotesAndItsKeysWithIt)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CQuoteRqstMsg request;
    request.Registering = request.SnapQuote = true;
    request.Syms.push_back("IBM@*");
    H.Global->Services.RequestQuotes(&request, nullptr, false);
    CQuoteInfo* record = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] {
        return H.Global->Cache.m_mapQuoteInfo.Lookup(L"IBM", record) && record->QuoteUsable;
    })) << H.LogText();
    const CQuoteServerEntry* serving = nullptr;
    for (const auto& entry : H.Global->Settings.QuoteEntries)
        if (H.Global->FindQuoteThread(entry.get()) == record->Source)
            serving = entry.get();
    ASSERT_NE(nullptr, serving);

    Peers.QuoteServer(CStringA(serving->Region).GetString())->DropConnections();
    ASSERT_TRUE(H.PumpUntil([&] { return H.CountLog("Logout from QCS-3") == 1; })) << H.LogText();
    // Asked for again on the next connection; no key is left to a
    // connection that is gone.
    EXPECT_FALSE(record->QuoteUsable);
    for (const auto& [object, workers] : H.Global->QuoteSockets)
        EXPECT_FALSE(workers.empty()) << CStringA(object).GetString();
}

TEST_F(LoginEndToEnd, ALostConnectServerEndsTheServerInfoTheTraderIsReading)
{
    constexpr UINT ServerInfoCommand = 32831;
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A1") != nullptr; }));
    CPeerServer* server = LoggedInConnectServer();
    ASSERT_NE(nullptr, server);
    // While "Server Info" is open the connect server goes. A dialog the
    // logout left open is closed here, so that the command returns.
    bool dropped = false, leftOpen = false;
    auto& loop = qel::CurrentEventLoop();
    const auto watcher = loop.StartTimer(20, true, [&] {
        const HWND info = ::FindWindow(nullptr, _T("Server Info"));
        if (info == nullptr)
            return;
        if (!dropped) {
            dropped = true;
            server->DropConnections();
        } else if (!H.Global->LoggedIn && !leftOpen) {
            leftOpen = true;
            ::PostMessage(info, WM_COMMAND, IDOK, 0);
        }
    });
    H.Frame->SendMessage(WM_COMMAND, ServerInfoCommand);
    loop.StopTimer(watcher);
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(leftOpen) << "the logout ends the dialog";
    EXPECT_EQ(1, H.CountLog("Logout from CS: Socket closed")) << H.LogText();
    EXPECT_EQ(nullptr, H.Global->Cache.FindAccount(L"DEMO-A1")) << "the next login fills the accounts anew";
}

// The connect server goes while the program is sending: the send that
// finds the link gone ends the session as the close would have.
TEST_F(LoginEndToEnd, ASendOnALinkTheConnectServerClosedEndsTheSession)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CPeerServer* server = LoggedInConnectServer();
    ASSERT_NE(nullptr, server);
    server->DropConnections();
    ASSERT_TRUE(Peers.WaitFor([&] { return server->LoggedInCount() == 0; }, 5000));
    // Orders go out before the program has read the close.
    bool sent = true;
    for (int i = 0; i < 100000 && sent; ++i)
        sent = SendLimitOrder("DEMO-A1", "MSFT", 'B', 100, 1.0);
    ASSERT_FALSE(sent) << "the closed link refuses a send";
    ASSERT_TRUE(H.PumpUntil([&] { return !H.Global->LoggedIn; })) << H.LogText();
    EXPECT_EQ(1, H.CountLog("Logout from CS: Socket closed")) << H.LogText();
    EXPECT_EQ(nullptr, H.Global->ServerSocket);
}

TEST_F(LoginEndToEnd, DisconnectEndsTheSessionAndShowsTheRefresh)
{
    constexpr UINT DisconnectCommand = 33356;
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A1") != nullptr; }));
    ASSERT_EQ(nullptr, H.Global->LoginProgressDlg);
    H.Frame->SendMessage(WM_COMMAND, DisconnectCommand);
    EXPECT_FALSE(H.Global->LoggedIn);
    EXPECT_EQ(1, H.CountLog("Logout from CS: Admin disconnect")) << H.LogText();
    ASSERT_NE(nullptr, H.Global->LoginProgressDlg);
    CString heading;
    H.Global->LoginProgressDlg->GetDlgItemText(IDC_PROGRESS_HEADING, heading);
    EXPECT_EQ(CString(_T("Admin disconnect - Please wait... refreshing data.")), heading);
    EXPECT_EQ(nullptr, H.Global->Cache.FindAccount(L"DEMO-A1"));
}

// "Off-Line" during a session asks for nothing: the session's trader and
// password log in again at the connect server.
TEST_F(LoginEndToEnd, OffLineLogsInAgainWithTheSessionsPasswordAndAsksNothing)
{
    constexpr UINT OffLineCommand = 32771;
    ASSERT_TRUE(LogIn()) << H.LogText();
    int asked = 0;
    H.Global->ModalDialogHook = [&](CDialog*) -> INT_PTR {
        ++asked;
        return IDCANCEL;
    };
    H.Frame->SendMessage(WM_COMMAND, OffLineCommand);
    EXPECT_EQ(0, asked) << "no login dialog";
    EXPECT_FALSE(H.Global->ExitPosted);
    EXPECT_EQ(1, H.CountLog("Logout from CS: Starting login")) << H.LogText();
    ASSERT_NE(nullptr, H.Global->LoginProgressDlg);
    EXPECT_TRUE(H.PumpUntil([&] { return H.CountLog("CS connected (127.0.0.1:") == 2; })) << H.LogText();
    EXPECT_TRUE(H.PumpUntil([&] { return H.Global->LoggedIn; }));
}

TEST_F(LoginEndToEnd, StartsOverWhenTheConnectServerLoginTimesOut)
{
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->SetSilent(true);
    ASSERT_TRUE(H.Frame->StartUp(CString(H.Folder.c_str())));
    ASSERT_TRUE(QuoteServersConnected(5));
    H.Global->OnQuoteServerTimer();
    ASSERT_TRUE(H.PumpUntil([&] { return H.CountLog("CS connected (") == 1; })) << H.LogText();
    // A quote of the lost servers: no longer live after the time-out.
    auto* quote = new CQuoteInfo;
    quote->QuoteUsable = true;
    H.Global->Cache.m_mapQuoteInfo.SetAt(_T("IBM"), quote);
    H.Global->OnLoginTimer();
    EXPECT_EQ(1, H.CountLog("Logout from CS: Login timeout"));
    EXPECT_FALSE(quote->QuoteUsable);
    EXPECT_EQ(2, H.CountLog("--- Starting Login Process ---"));
    EXPECT_TRUE(H.Global->DirectoryPhase);
    EXPECT_FALSE(H.Global->ReconnectPending);
}

TEST_F(LoginEndToEnd, ASatelliteGetsItsQuoteReplyAndItsKeysAreReleasedWithOneUnsubscribe)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    Satellite satellite;
    ASSERT_TRUE(JoinHub(H, satellite, SatelliteThreadId(777)));
    CPeerServer* na = Peers.QuoteServer("NA");
    // The satellite's requests only, for a symbol no position or window of
    // the demo desk holds (the main window asks for the demo option
    // positions' quotes whenever the cache recalculates, and their
    // underlyings stay registered).
    const auto ibmRequests = [&] {
        std::vector<CPeerFrame> seen;
        for (const CPeerFrame& f : na->FramesOfType(MsgTypes::QuoteRqstMsg)) {
            std::stringstream all(f.Field("Syms"));
            for (std::string sym; std::getline(all, sym, ',');)
                if (sym == "IBM@*") {
                    seen.push_back(f);
                    break;
                }
        }
        return seen;
    };
    const std::size_t before = ibmRequests().size();

    CQuoteRqstMsg request;
    request.Registering = true;
    request.AddSym("IBM", "*");
    request.SourceThreadId = 12345; // whatever it claims, replies come back to it
    satellite.Socket.Send(&request, false);
    ASSERT_TRUE(H.PumpUntil([&] { return satellite.Count(MsgTypes::QuoteRplyMsg) >= 1; })) << H.LogText();
    ASSERT_TRUE(Peers.WaitFor([&] { return ibmRequests().size() == before + 1; }, 30000));
    EXPECT_EQ(std::to_string(SatelliteThreadId(777)), ibmRequests().back().Field("SourceThreadId"));

    satellite.Socket.Close();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->ClientSockets.IsEmpty(); }));
    ASSERT_TRUE(Peers.WaitFor([&] { return ibmRequests().size() == before + 2; }, 30000));
    H.PumpUntil([] { return false; }, 100);
    EXPECT_EQ(before + 2, ibmRequests().size());
    EXPECT_FALSE(H.Global->OldRegistration->HasKey(L"IBM@*"));
}

TEST_F(LoginEndToEnd, FollowsAQuoteServersRedirect)
{
    // The optional region's server is free when the station is not entitled
    // to it: the "NA" server sends the client there.
    CPeerStation station = Peers.Station();
    station.QuoteEntitlement[0] = 0;
    Peers.SetStation(station);
    CPeerServer* na = Peers.QuoteServer("NA");
    CPeerServer* spare = Peers.QuoteServer("OPT");
    na->RedirectNextLogin("127.0.0.1", spare->PlainPort());
    ASSERT_TRUE(H.Frame->StartUp(CString(H.Folder.c_str())));
    ASSERT_TRUE(H.PumpUntil([&] { return H.CountLog("ConnectInfoMsg-QCS(") == 1; })) << H.LogText();
    ASSERT_TRUE(QuoteServersConnected(4)) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return spare->LoggedInCount() == 1; })) << H.LogText();
    const auto& entry = H.Global->Settings.QuoteEntries.front();
    EXPECT_EQ(CString(_T("NA")), entry->Region);
    EXPECT_EQ(static_cast<int>(spare->PlainPort()), entry->AltPort);
    EXPECT_TRUE(entry->Connected);
    EXPECT_EQ(4, static_cast<int>(H.Global->SocketThreads.GetCount()));
}

TEST_F(LoginEndToEnd, ChangesADemandedPasswordAndThenLogsIn)
{
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->DemandPasswordChange("Your password has expired.");
    int asked = 0;
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* change = dynamic_cast<CNewPasswordDlg*>(dialog);
        if (change == nullptr)
            return IDCANCEL;
        ++asked;
        change->NewPassword = _T("fresh5678");
        return IDOK;
    };
    ASSERT_TRUE(LogIn()) << H.LogText();
    EXPECT_EQ(1, asked);
    CPeerServer* connect = LoggedInConnectServer();
    ASSERT_NE(nullptr, connect);
    const std::vector<CPeerFrame> logins = connect->FramesOfType(MsgTypes::LoginMsg);
    ASSERT_EQ(2u, logins.size());
    EXPECT_NE(0, std::stoi(logins[1].Field("LoginFlags")) & 0x04);
    EXPECT_TRUE(logins[1].Secret == "fresh5678");
    // The second login is the server's answer sent back: the same program,
    // version and brand as the first.
    for (const char* field : {"Pid", "ProcessType", "Version", "Brand", "LocalHostName"})
        EXPECT_EQ(logins[1].Field(field), logins[0].Field(field)) << field;
    EXPECT_NE(logins[1].Field("Version"), "0");
    EXPECT_EQ(CString(_T("fresh5678")), H.Global->SessionPassword);
    EXPECT_EQ(1, H.CountLog("--- Logged in to DBS ---"));
    EXPECT_EQ(std::string::npos, H.LogText().find("fresh5678"));
}

// A change the connect server refuses shows its reason and opens the
// password editor again; one it takes is kept and confirmed.
TEST_F(LoginEndToEnd, ARefusedPasswordChangeOpensTheEditorAgain)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CPeerServer* connect = LoggedInConnectServer();
    ASSERT_NE(nullptr, connect);
    qel::gui::TakeMessageBoxRecords();
    std::vector<CString> tried;
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* edit = dynamic_cast<CEditPasswordDlg*>(dialog);
        if (edit == nullptr)
            return IDCANCEL;
        edit->NewPassword = tried.empty() ? _T("short1") : _T("longer5678");
        tried.push_back(edit->NewPassword);
        return IDOK;
    };
    connect->RejectNextLogin({static_cast<int>(MsgRejectReasons::AccessDenied)}, "Password too short.");
    qel::gui::QueueMessageBoxAnswer(IDOK);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    H.Frame->SendMessage(WM_COMMAND, 33376, 0);
    ASSERT_TRUE(H.PumpUntil([&] { return tried.size() == 2 && H.Global->SessionPassword == _T("longer5678"); }))
        << tried.size();
    std::vector<CString> texts;
    for (const auto& box : qel::gui::TakeMessageBoxRecords())
        texts.push_back(box.text);
    EXPECT_EQ(texts, (std::vector<CString>{_T("Password too short."), _T("Password changed successfully.")}));
    EXPECT_EQ(connect->FramesOfType(MsgTypes::LoginMsg).size(), 3u);
}

// The trader is logged in elsewhere: the refusal is confirmed, the session
// ends as a login in progress, and the login dialog asks again; the next
// login goes through.
TEST_F(LoginEndToEnd, ALoginRefusedAsASecondLoginAsksAgainAndLogsIn)
{
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->RejectNextLogin({MsgRejectReasons::DupeLogin}, "Trader already logged in");
    int refusals = 0;
    int asked = 0;
    const CPeerStation station = Peers.Station();
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        if (dynamic_cast<CLoginRejectDlg*>(dialog) != nullptr) {
            ++refusals;
            return IDOK;
        }
        auto* login = dynamic_cast<CLoginDlg*>(dialog);
        if (login == nullptr)
            return IDCANCEL;
        ++asked;
        login->m_strTraderId = CString(station.Pid.c_str());
        login->m_strPassword = CString(station.Password.c_str());
        return IDOK;
    };
    ASSERT_TRUE(H.Frame->StartUp(CString(H.Folder.c_str())));
    ASSERT_TRUE(QuoteServersConnected(5)) << H.LogText();
    H.Global->OnQuoteServerTimer();
    ASSERT_TRUE(H.PumpUntil([&] { return refusals == 1 && asked == 1; })) << H.LogText();
    EXPECT_TRUE(H.Global->LastRejectWasDupeLogin);
    EXPECT_EQ(1, H.CountLog("Logout from CS: Login reject"));
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->LoggedIn; })) << H.LogText();
    EXPECT_EQ(1, refusals);
    // The logout told the refusing server that a login is under way.
    int inProgress = 0;
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        for (const CPeerFrame& logout : Peers.ConnectServer(i)->FramesOfType(MsgTypes::LogoutMsg))
            inProgress += logout.Field("LogoutReason") == "5" && logout.Field("Reasons") == "43" ? 1 : 0;
    EXPECT_EQ(1, inProgress);
}

TEST_F(LoginEndToEnd, AvoidsTheConnectServerThatDeniedAccessOnTheNextLogin)
{
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->RejectNextLogin({MsgRejectReasons::AccessDenied});
    ASSERT_TRUE(H.Frame->StartUp(CString(H.Folder.c_str())));
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(QuoteServersConnected(5)) << H.LogText();
        H.Global->OnQuoteServerTimer();
        ASSERT_TRUE(H.PumpUntil([&] { return H.CountLog("Logout from CS: Access denied") == round; }))
            << H.LogText();
        EXPECT_FALSE(H.Global->LoggedIn);
        EXPECT_EQ(static_cast<int>(H.Global->Settings.ConnectPort), H.Global->DeniedCsEndpoint.Port);
        H.Global->OnLoginTimer(); // starts over
    }
    const int first = H.FindLog("Access denied to CS(127.0.0.1:");
    const int second = H.FindLog("Access denied to CS(127.0.0.1:", first + 1);
    ASSERT_GE(second, 0) << H.LogText();
    EXPECT_NE(H.Log[static_cast<std::size_t>(first)], H.Log[static_cast<std::size_t>(second)]);
}

TEST_F(LoginEndToEnd, EndsTheSessionAsTheConnectServerSays)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    LoggedInConnectServer()->SendLogout({MsgReasons::Reconnect});
    ASSERT_TRUE(H.PumpUntil([&] { return !H.Global->LoggedIn; })) << H.LogText();
    EXPECT_EQ(1, H.CountLog("Logout from CS: Logged out by manager for reconnection."));
    EXPECT_FALSE(H.Global->ExitPosted);

    H.Global->OnLoginTimer(); // starts over
    ASSERT_TRUE(QuoteServersConnected(5)) << H.LogText();
    H.Global->OnQuoteServerTimer();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->LoggedIn; })) << H.LogText();
    CPeerServer* second = CurrentConnectServer();
    ASSERT_NE(nullptr, second) << H.LogText();
    second->DropConnections();
    ASSERT_TRUE(H.PumpUntil([&] { return !H.Global->LoggedIn; })) << H.LogText();
    EXPECT_EQ(1, H.CountLog("Logout from CS: Socket closed"));

    H.Global->OnLoginTimer();
    ASSERT_TRUE(QuoteServersConnected(5)) << H.LogText();
    H.Global->OnQuoteServerTimer();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->LoggedIn; })) << H.LogText();
    // The trader logged in elsewhere: the program closes without asking.
    CPeerServer* third = CurrentConnectServer();
    ASSERT_NE(nullptr, third) << H.LogText();
    third->SendLogout({MsgReasons::ReplaceLogin});
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->ExitPosted; })) << H.LogText();
    EXPECT_FALSE(H.Global->CloseWithSave);
}

// A session that ends with a refresh empties the accounts; the next session
// downloads them again, once, whether the server asked for the reconnection
// or the connection closed.
TEST_F(LoginEndToEnd, EverySessionDownloadsTheAccountsOnceAndAReconnectBringsThemBack)
{
    // The first pages of account downloads the connect servers were asked for.
    auto downloads = [&] {
        int count = 0;
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            for (const CPeerFrame& f : Peers.ConnectServer(i)->FramesOfType(MsgTypes::AcctRqstMsg))
                count += !f.Sent && f.Field("LastAcct").empty() ? 1 : 0;
        return count;
    };
    CBaseCache& cache = H.Global->Cache;
    auto dataIn = [&] {
        return H.PumpUntil([&] { return cache.FindAccount(L"DEMO-A1") != nullptr && cache.IsPositionListDone(); });
    };
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(dataIn()) << H.LogText();
    EXPECT_EQ(1, downloads());
    // A configuration the server sends again within the session asks for
    // nothing more.
    CPeerStation station = Peers.Station();
    station.SymbolLimit = 77;
    CStationConfigMsg config;
    FillStationSettings(config, station);
    CStringA bytes;
    ASSERT_TRUE(config.QelEncode(bytes));
    CurrentConnectServer()->PushFrame(std::string(bytes.GetString(), static_cast<std::size_t>(bytes.GetLength())));
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->StationCfg.SymbolLimit == 77; })) << H.LogText();
    ASSERT_TRUE(dataIn()) << H.LogText();
    EXPECT_EQ(1, downloads());

    const std::function<void(CPeerServer&)> endings[] = {
        [](CPeerServer& cs) { cs.SendLogout({MsgReasons::Reconnect}); },
        [](CPeerServer& cs) { cs.DropConnections(); },
    };
    int session = 1;
    for (const auto& end : endings) {
        SCOPED_TRACE(session);
        CPeerServer* cs = CurrentConnectServer();
        ASSERT_NE(nullptr, cs) << H.LogText();
        end(*cs);
        ASSERT_TRUE(H.PumpUntil([&] { return !H.Global->LoggedIn; })) << H.LogText();
        EXPECT_EQ(nullptr, cache.FindAccount(L"DEMO-A1")) << "the ended session's accounts go";

        H.Global->OnLoginTimer();
        ASSERT_TRUE(QuoteServersConnected(5)) << H.LogText();
        H.Global->OnQuoteServerTimer();
        ASSERT_TRUE(H.PumpUntil([&] { return H.Global->LoggedIn && H.Global->MsgHandler->StationConfigSeen; }))
            << H.LogText();
        ASSERT_TRUE(dataIn()) << H.LogText();
        ++session;
        EXPECT_EQ(session, downloads()) << "one download a session";
    }
}

TEST_F(LoginEndToEnd, ClosesWhenTheOfferedConnectionsAreCancelled)
{
    const int& offered = OfferConnections(IDCANCEL);
    ASSERT_TRUE(H.Frame->StartUp(CString(H.Folder.c_str())));
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->ExitPosted; })) << H.LogText();
    EXPECT_EQ(1, offered);
    EXPECT_FALSE(H.Global->CloseWithSave);
    EXPECT_EQ(0, H.CountLog("Connecting to QCS"));
}

// Walking away from a refused login, a demanded password change or the login
// dialog closes the program; while windows are open and a satellite is
// connected the close asks first (answered No, everything keeps running),
// otherwise it goes without a question.
TEST_F(LoginEndToEnd, LeavingALoginAsksBeforeClosingOnlyWhileWindowsAndSatellitesAreInUse)
{
    enum Left { AtRefusal, AtPasswordChange, AtLoginDialog }; // the dialog cancelled
    struct Case {
        const char* what;
        Left left;
        bool window;
        bool satellite;
        bool asks;
    };
    const Case cases[] = {
        {"refused, window and satellite", AtRefusal, true, true, true},
        {"password change, window and satellite", AtPasswordChange, true, true, true},
        {"login dialog after a refusal, window and satellite", AtLoginDialog, true, true, true},
        {"refused, window only", AtRefusal, true, false, false},
        {"password change, nothing open", AtPasswordChange, false, false, false},
        {"login dialog after a refusal, satellite only", AtLoginDialog, false, true, false},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(first ? LogIn() : RestartAndLogIn()) << H.LogText();
        first = false;
        CGlobal& global = *H.Global;
        CBaseFrame window(101);
        if (c.window)
            global.Frames.AddTail(&window);
        Satellite satellite;
        if (c.satellite) {
            ASSERT_TRUE(JoinHub(H, satellite, SatelliteThreadId(901)));
        }
        global.Settings.ExitConfirm = true;
        int cancelled = 0;
        global.ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
            const bool refusal = dynamic_cast<CLoginRejectDlg*>(dialog) != nullptr;
            if (refusal && c.left == AtLoginDialog)
                return IDOK; // log in again: the login dialog asks
            const bool left = c.left == AtPasswordChange ? dynamic_cast<CNewPasswordDlg*>(dialog) != nullptr
                              : c.left == AtRefusal      ? refusal
                                                         : dynamic_cast<CLoginDlg*>(dialog) != nullptr;
            cancelled += left ? 1 : 0;
            return IDCANCEL;
        };
        for (int i = 0; i < Peers.ConnectCount(); ++i) {
            if (c.left == AtPasswordChange)
                Peers.ConnectServer(i)->DemandPasswordChange("Your password has expired.");
            else
                Peers.ConnectServer(i)->RejectNextLogin({MsgRejectReasons::DupeLogin}, "Trader already logged in");
        }
        LoggedInConnectServer()->SendLogout({MsgReasons::Reconnect});
        ASSERT_TRUE(H.PumpUntil([&] { return !global.LoggedIn; })) << H.LogText();
        qel::gui::TakeMessageBoxRecords();
        qel::gui::QueueMessageBoxAnswer(IDNO);
        global.OnLoginTimer(); // starts over
        // The quote servers' registrations or timer 2 move the login on to
        // the connect server.
        ASSERT_TRUE(H.PumpUntil([&] {
            return cancelled == 1
                   || (!global.DirectoryPhase && global.Settings.QuoteEntries.size() == 5
                       && global.AllQuoteServersConnected());
        })) << H.LogText();
        if (cancelled == 0)
            global.OnQuoteServerTimer();
        ASSERT_TRUE(H.PumpUntil([&] { return cancelled == 1 && global.ExitPosted; })) << H.LogText();
        // The posted exit reaches the main frame's close: the question, or
        // the main window gone.
        std::vector<qel::gui::MessageBoxRecord> boxes;
        const auto asked = [&] {
            for (const auto& box : boxes)
                if (box.caption == _T("Exit Confirmation") && box.text.Find(_T("Are you sure you want to exit ")) == 0)
                    return true;
            return false;
        };
        ASSERT_TRUE(H.PumpUntil([&] {
            for (auto& box : qel::gui::TakeMessageBoxRecords())
                boxes.push_back(box);
            return asked() || H.Frame->GetSafeHwnd() == nullptr;
        })) << H.LogText();
        qel::gui::ClearMessageBoxAnswers();
        EXPECT_EQ(c.asks, asked());
        if (c.asks) {
            ASSERT_NE(nullptr, H.Frame->GetSafeHwnd()) << "No keeps the program running";
            EXPECT_TRUE(H.Frame->AskOnClose);
            EXPECT_EQ(1, global.Frames.GetCount());
            EXPECT_FALSE(global.ClientSockets.IsEmpty());
        } else {
            EXPECT_TRUE(boxes.empty()) << "no question";
        }
        if (POSITION pos = global.Frames.Find(&window))
            global.Frames.RemoveAt(pos);
        // The connect servers the program did not log in to keep their
        // script for the next case's login otherwise.
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            Peers.ConnectServer(i)->ForgetNextLogin();
    }
}

TEST_F(LoginEndToEnd, OffersTheConnectionsWithTheFirstServerListOnly)
{
    const int& offered = OfferConnections(IDOK); // no choice made: the directory's choice stands
    ASSERT_TRUE(LogIn()) << H.LogText();
    EXPECT_EQ(1, offered);
    LoggedInConnectServer()->SendLogout({MsgReasons::Reconnect});
    ASSERT_TRUE(H.PumpUntil([&] { return !H.Global->LoggedIn; })) << H.LogText();
    H.Global->OnLoginTimer(); // starts over: a second server list
    ASSERT_TRUE(H.PumpUntil([&] { return H.CountLog("Server List Received(") == 2; })) << H.LogText();
    ASSERT_TRUE(QuoteServersConnected(5)) << H.LogText();
    EXPECT_EQ(1, offered);
}

} // namespace

namespace {

TEST_F(LoginEndToEnd, FuturesListsLoadBeforeThePositionsAreAskedFor)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // The login's own data load ends with the positions.
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.IsPositionListDone(); })) << H.LogText();
    CPeerServer* connect = LoggedInConnectServer();
    ASSERT_NE(nullptr, connect);
    // The login's own account download goes first (its reply asks for the
    // lists the station's rights allow).
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->PositionsRequested; })) << H.LogText();
    const int positionsBefore = connect->CountFrames(MsgTypes::PositionRqstMsg);
    const int listsAtStart = Peers.QuoteServer("NA")->CountFrames(MsgTypes::FuturesSymListRqstMsg);
    // The other regions' servers serve no futures lists and are not asked.
    const auto otherLists = [&] {
        int count = 0;
        for (const char* region : {"LA", "ASIA", "EUROPE", "OPT"})
            count += Peers.QuoteServer(region)->CountFrames(MsgTypes::FuturesSymListRqstMsg);
        return count;
    };
    const int otherListsAtStart = otherLists();

    // Futures and the Brazilian region: two lists, each taken by the quote
    // servers; the positions wait for the replies.
    H.Global->StationCfg.Features |= 0x1000;
    H.Global->StationCfg.RegionFlags |= 0x8;
    H.Global->RequestFuturesSymbolLists();
    EXPECT_EQ(2, H.Global->PositionRequestLimit);
    EXPECT_FALSE(H.Global->PositionsRequested);
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->PositionsRequested; }));
    ASSERT_TRUE(H.PumpUntil([&] { return connect->CountFrames(MsgTypes::PositionRqstMsg) == positionsBefore + 1; }));
    // On a loaded machine the positions may go on timer 12 before the peer
    // has recorded the second list's request.
    EXPECT_TRUE(Peers.WaitFor(
        [&] { return Peers.QuoteServer("NA")->CountFrames(MsgTypes::FuturesSymListRqstMsg) == listsAtStart + 2; },
        30000));
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FuturesRoots.count(L"ES") == 1; })) << H.LogText();
    EXPECT_DOUBLE_EQ(H.Global->Cache.FuturesRoots[L"ES"]->TickInc, 0.25);
    EXPECT_EQ(H.Global->GetTickIncrement(L"ESH4"), 0.25);
    EXPECT_EQ(H.Global->DetectInstrumentType(L"ESH4", L'E'), L'F');

    // A reply that does not come in time: timer 12 asks for the positions.
    H.Global->RequestFuturesSymbolLists();
    EXPECT_FALSE(H.Global->PositionsRequested);
    H.Frame->SendMessage(WM_TIMER, 12);
    EXPECT_TRUE(H.Global->PositionsRequested);
    ASSERT_TRUE(H.PumpUntil([&] { return connect->CountFrames(MsgTypes::PositionRqstMsg) == positionsBefore + 2; }));
    // The late replies neither ask again nor break the tables.
    H.PumpUntil([] { return false; }, 300);
    EXPECT_EQ(connect->CountFrames(MsgTypes::PositionRqstMsg), positionsBefore + 2);
    EXPECT_EQ(otherLists(), otherListsAtStart);

    // Without the futures right no list is asked for.
    const int listsBefore = Peers.QuoteServer("NA")->CountFrames(MsgTypes::FuturesSymListRqstMsg);
    H.Global->StationCfg.Features &= ~0x1000;
    H.Global->RequestFuturesSymbolLists();
    EXPECT_TRUE(H.Global->PositionsRequested);
    H.PumpUntil([] { return false; }, 200);
    EXPECT_EQ(Peers.QuoteServer("NA")->CountFrames(MsgTypes::FuturesSymListRqstMsg), listsBefore);
}

TEST_F(LoginEndToEnd, TheRouteTraceGoesToTheConnectServerOfTheSharedAddress)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    H.Global->StartRouteTrace();
    CPeerServer* cs = LoggedInConnectServer();
    ASSERT_NE(cs, nullptr);
    auto traces = [](const CPeerServer* server) {
        int count = 0;
        for (const CPeerFrame& frame : server->FramesOfType(MsgTypes::GeneralMsg))
            count += frame.Field("Action") == "90017";
        return count;
    };
    ASSERT_TRUE(H.PumpUntil([&] { return traces(cs) == 1; }, 10000)) << H.LogText();
    for (const CPeerFrame& frame : cs->FramesOfType(MsgTypes::GeneralMsg)) {
        if (frame.Field("Action") != "90017")
            continue;
        EXPECT_EQ(frame.Field("Value").rfind(",0,127.0.0.1,", 0), 0u) << frame.Field("Value");
    }
    // Every server listens on 127.0.0.1: one entry, sent to the connect
    // server only.
    for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
        EXPECT_EQ(traces(Peers.QuoteServer(region)), 0) << region;
}

TEST_F(LoginEndToEnd, AWindowGetsTheScannerHitsOfTheStationsFeedsOnly)
{
    std::vector<std::string> hits;
    H.Global->RegTable->SetUpdateHandler([&](RegWindowId window, CBaseMsg* msg, LPARAM) {
        if (msg->MsgType == MsgTypes::ScannerMsg && window == 9002)
            hits.push_back(static_cast<CScannerMsg*>(msg)->Sym.GetString());
    });
    H.Global->RegTable->AddDest(L"-SCANNER-", MsgTypes::ScannerMsg, 9002);
    ASSERT_TRUE(LogIn()) << H.LogText();
    // Each server sends the unentitled hit first: once the entitled one of
    // every server is in, the others have been dropped.
    ASSERT_TRUE(H.PumpUntil([&] { return hits.size() >= H.Global->Settings.QuoteEntries.size(); }, 30000))
        << H.LogText();
    for (const std::string& sym : hits)
        EXPECT_EQ(sym, "AAPL");
}

TEST_F(LoginEndToEnd, TheQuoteServersHeadlineReachesTheWindowRegisteredForNews)
{
    std::vector<std::string> headlines;
    H.Global->RegTable->SetUpdateHandler([&](RegWindowId window, CBaseMsg* msg, LPARAM) {
        if (msg->MsgType == MsgTypes::NewsHeadlineMsg && window == 9001)
            headlines.push_back(msg->Object.GetString());
    });
    H.Global->RegTable->AddDest(L"-NEWS-", MsgTypes::NewsHeadlineMsg, 9001);
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return !headlines.empty(); }, 30000)) << H.LogText();
    EXPECT_EQ(headlines.front(), "-NEWS-");
}

TEST_F(LoginEndToEnd, ALiteStationsConfigurationBringsItsSymbolLimit)
{
    CPeerStation station = Peers.Station();
    station.Features[2] = CStationCfg::LimitMode | 0x10; // lite, the limit enforced
    station.SymbolLimit = 500;
    station.SymbolLimitLite = 40;
    station.LiteMode = 'L';
    Peers.SetStation(station);
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->MsgHandler->StationConfigSeen; })) << H.LogText();
    const CStationCfg& config = H.Global->StationCfg;
    EXPECT_TRUE(config.IsLite());
    EXPECT_TRUE(config.IsSymbolLimitEnforced());
    EXPECT_EQ(config.GetSymbolLimit(), 40);
    EXPECT_EQ(config.GetStationLiteMode(), L'L');
}

// A futures ladder that writes down the index it was saved under and leaves
// the frame list, as a closed window does.
class LadderFrame : public CBaseFrame {
public:
    LadderFrame(CGlobal& global, std::vector<int>& saved) : CBaseFrame(135), m_global(global), m_saved(saved) {}
    void SaveAndClose(int index) override
    {
        m_saved.push_back(index);
        if (POSITION pos = m_global.Frames.Find(this))
            m_global.Frames.RemoveAt(pos);
    }

private:
    CGlobal& m_global;
    std::vector<int>& m_saved;
};

TEST_F(LoginEndToEnd, AStationUpdateThatTurnsTheLadderBitReopensTheLadders)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    std::vector<int> saved;
    LadderFrame first(*H.Global, saved), second(*H.Global, saved);
    H.Global->Frames.AddTail(&first);
    H.Global->Frames.AddTail(&second);

    CPeerStation station = Peers.Station();
    station.Features[3] |= 0x1000000;
    station.SymbolLimit = 77;
    const std::string frame = StationUpdateFrame(station);
    ASSERT_FALSE(frame.empty());
    Peers.ConnectServer(0)->PushFrame(frame);
    if (Peers.ConnectCount() > 1)
        Peers.ConnectServer(1)->PushFrame(frame);
    ASSERT_TRUE(H.PumpUntil([&] { return saved.size() == 2; }, 30000)) << H.LogText();
    EXPECT_EQ(saved, (std::vector<int>{1, 2}));
    EXPECT_EQ(H.Global->StationCfg.SymbolLimit, 77);
    H.Global->Frames.RemoveAll();
}

// The order windows' times in force follow a station update that grants or
// takes away good-till orders.
TEST_F(LoginEndToEnd, AStationUpdateChangesTheTimesInForceOffered)
{
    CPeerStation station = Peers.Station();
    station.Features[0] &= ~0x20;
    Peers.SetStation(station);
    ASSERT_TRUE(LogIn()) << H.LogText();
    const auto offersGoodTill = [this] {
        CStringArray tifs;
        H.Global->GetTifList(tifs);
        for (int i = 0; i < tifs.GetSize(); ++i)
            if (tifs[i] == _T("GTC"))
                return true;
        return false;
    };
    ASSERT_FALSE(offersGoodTill());
    station.Features[0] |= 0x20;
    const std::string frame = StationUpdateFrame(station);
    ASSERT_FALSE(frame.empty());
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->PushFrame(frame);
    EXPECT_TRUE(H.PumpUntil(offersGoodTill)) << H.LogText();
}

// The times in force the trader kept on the price types page (the settings
// file's list) are what the order windows offer after the login, in their
// own order and without "GTD".
TEST_F(LoginEndToEnd, TheTimesInForceTheTraderKeptAreTheOnesOffered)
{
    CPeerStation station = Peers.Station();
    station.Features[0] |= 0x20; // good-till orders
    Peers.SetStation(station);
    ASSERT_TRUE(WritePrivateProfileString(L"OES-PriceTypes", L"Tifs", L"IOC,GTD,GTC,DAY", H.Global->LastStateIni));
    ASSERT_TRUE(LogIn()) << H.LogText();
    CStringArray tifs;
    H.Global->GetTifList(tifs);
    std::vector<std::string> offered;
    for (int i = 0; i < tifs.GetSize(); ++i)
        offered.emplace_back(CStringA(tifs[i]).GetString());
    EXPECT_EQ(offered, (std::vector<std::string>{"DAY", "GTC", "IOC"}));

    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Order", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), &parent, 20));
    H.Global->FillTifCombo(combo);
    offered.clear();
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        offered.emplace_back(CStringA(text).GetString());
    }
    EXPECT_EQ(offered, (std::vector<std::string>{"DAY", "IOC", "GTC"}));
}

} // namespace

TEST_F(LoginEndToEnd, ASatelliteGetsTheQuotesOfTheStationsFeedsAndTheCachedRecordFollowsThem)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    Satellite satellite;
    ASSERT_TRUE(JoinHub(H, satellite, SatelliteThreadId(778)));
    CQuoteRqstMsg request;
    request.Registering = true;
    request.AddSym("AAPL", "*");
    request.AddSym("GLDX", "*"); // feed 40, which the demo station lacks
    satellite.Socket.Send(&request, false);
    ASSERT_TRUE(H.PumpUntil([&] { return satellite.Count(MsgTypes::QuoteMsg) >= 3; }, 10000)) << H.LogText();

    // Each frame is read once: decoding takes it over.
    std::size_t read = 0;
    CStringA lastSym;
    double last = -1;
    auto readQuotes = [&] {
        for (; read < satellite.Received.size(); ++read) {
            CBaseMsg* frame = satellite.Received[read].get();
            if (frame->MsgType != MsgTypes::QuoteMsg)
                continue;
            CQuoteMsg quote(frame);
            EXPECT_TRUE(quote.QelDecode());
            EXPECT_NE(quote.Sym, "GLDX");
            lastSym = quote.Sym;
            last = quote.LastPrice;
        }
    };
    CQuoteInfo* record = nullptr;
    ASSERT_TRUE(H.Global->Cache.m_mapQuoteInfo.Lookup(L"AAPL", record));
    EXPECT_TRUE(H.PumpUntil([&] {
        readQuotes();
        return lastSym == "AAPL" && std::abs(record->LastPrice - last) < 1e-9;
    }, 30000)) << record->LastPrice << " " << last;
}
