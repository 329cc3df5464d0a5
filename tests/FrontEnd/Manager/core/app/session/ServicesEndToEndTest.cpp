// The window services against the protocol peers after a real login: the
// progress window closes, the quote servers' registrations route requests,
// and chart replies come back to the window that asked.
#include "PeerLogin.h"

#include "FrontEnd/Manager/core/app/login/RegistrationTableDlg.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/MarketData.h"
#include "peers/QelPeers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

class ChartWindow : public CBaseFrame {
public:
    ChartWindow() : CBaseFrame(162) {}
    void OnReplyMsg(CBaseMsg* reply) override
    {
        if (auto* chart = dynamic_cast<CChartRplyMsg*>(reply))
            Bars.push_back(chart->GetChartItemCount());
    }
    std::vector<int> Bars;
};

// The window asks for IBM's 5-minute bars, as a chart window does.
void AskForFiveMinuteBars(CGlobal& global, ChartWindow& window)
{
    CChartRqstMsg chart;
    chart.Sym = "IBM@*";
    chart.Exch = '*';
    chart.Granularity = 3;
    chart.Interval = 5;
    chart.MinItems = 60;
    chart.SourceThreadId = window.GetFrameId();
    global.Services.RequestChart(&chart, &window);
}

class ServicesEndToEnd : public CPeerLoginTest {
protected:
    void TearDown() override
    {
        H.Global->Frames.RemoveAll();
        CPeerLoginTest::TearDown();
    }
    // The objects of the quote requests each quote server received.
    std::map<std::string, std::string> QuoteRequests(const char* server)
    {
        std::map<std::string, std::string> byObject;
        for (const CPeerFrame& frame : Peers.QuoteServer(server)->FramesOfType(MsgTypes::QuoteRqstMsg))
            byObject[frame.Field("Object")] += frame.Field("Syms");
        return byObject;
    }

};

TEST_F(ServicesEndToEnd, QuotesAndChartsReachThePeersThatRegisteredTheirObjects)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    EXPECT_EQ(H.Global->LoginProgressDlg, nullptr) << "the progress window closes after the login";
    ASSERT_TRUE(H.PumpUntil([&] {
        return H.Global->QuoteSockets.count(L"-QUOTES.AX-") != 0 && H.Global->QuoteSockets.count(L"-QUOTES-") != 0;
    }));

    CQuoteRqstMsg request;
    request.Registering = request.SnapQuote = true;
    for (const char* symbol : {"IBM@*", "EUR/USD@*", "ESZ5@*", "BHP.AX@*"})
        request.Syms.push_back(symbol);
    H.Global->Services.RequestQuotes(&request, nullptr, false);
    ASSERT_TRUE(H.PumpUntil([&] { return QuoteRequests("NA").size() == 3 && QuoteRequests("ASIA").size() == 1; }))
        << H.LogText();
    const auto na = QuoteRequests("NA");
    EXPECT_NE(na.at("-QUOTES-").find("IBM"), std::string::npos);
    EXPECT_NE(na.at("-QUOTES.FOR-").find("EUR/USD"), std::string::npos);
    EXPECT_NE(na.at("-QUOTES.FUT-").find("ESZ5"), std::string::npos);
    EXPECT_NE(QuoteRequests("ASIA").at("-QUOTES.AX-").find("BHP.AX"), std::string::npos);

    // Two 5-minute charts: one request upstream, both windows served.
    ChartWindow first, second;
    H.Global->Frames.AddTail(&first);
    H.Global->Frames.AddTail(&second);
    for (ChartWindow* window : {&first, &second})
        AskForFiveMinuteBars(*H.Global, *window);
    ASSERT_TRUE(H.PumpUntil([&] { return !first.Bars.empty() && !second.Bars.empty(); })) << H.LogText();
    EXPECT_EQ(Peers.QuoteServer("NA")->FramesOfType(MsgTypes::ChartRqstMsg).size(), 1u);
    EXPECT_EQ(first.Bars, second.Bars);
    EXPECT_GE(first.Bars[0], 12);
}

// A satellite's quote request through the hub reaches each quote server
// under the object that server registered, in the servers' form of the
// object, whether the satellite wrote it in that form or in the "-MD" form.
TEST_F(ServicesEndToEnd, ASatellitesQuoteRequestReachesThePeersThatRegisteredItsObjects)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] {
        return H.Global->QuoteSockets.count(L"-QUOTES.FOR-") != 0 && H.Global->QuoteSockets.count(L"-QUOTES.OPT-") != 0;
    }));
    Satellite satellite;
    const int thread = SatelliteThreadId(606);
    ASSERT_TRUE(JoinHub(H, satellite, thread)) << H.LogText();
    const std::string option = CMarketData::SeriesSymbol("AAPL+1C185");
    // The satellite's requests each server received: symbols by object.
    auto fromSatellite = [&](const char* server) {
        std::map<std::string, std::string> byObject;
        for (const CPeerFrame& frame : Peers.QuoteServer(server)->FramesOfType(MsgTypes::QuoteRqstMsg))
            if (frame.Field("SourceThreadId") == std::to_string(thread))
                byObject[frame.Field("Object")] += frame.Field("Syms");
        return byObject;
    };
    for (const char* object : {"-QUOTES-", "-MDQUOTES-"}) {
        SCOPED_TRACE(object);
        for (CPeerServer* server : Peers.Servers())
            server->ClearRecords();
        CQuoteRqstMsg request;
        request.Object = object;
        request.Registering = true;
        for (const std::string& symbol : {std::string("IBM@*"), std::string("EUR/USD@*"), std::string("ESZ5@*"),
                                          option + "@O"})
            request.Syms.emplace_back(symbol.c_str());
        satellite.Socket.Send(&request, false);
        ASSERT_TRUE(H.PumpUntil([&] { return fromSatellite("NA").size() >= 3 && !fromSatellite("OPT").empty(); }))
            << H.LogText();
        // Each kind under the object its server registered, and nothing to
        // a server that registered none of them.
        std::map<std::string, std::string> na = fromSatellite("NA");
        std::set<std::string> objects;
        for (const auto& [key, syms] : na)
            objects.insert(key);
        EXPECT_EQ(objects, (std::set<std::string>{"-QUOTES-", "-QUOTES.FOR-", "-QUOTES.FUT-"}));
        EXPECT_NE(na["-QUOTES-"].find("IBM"), std::string::npos);
        EXPECT_NE(na["-QUOTES.FOR-"].find("EUR/USD"), std::string::npos);
        EXPECT_NE(na["-QUOTES.FUT-"].find("ESZ5"), std::string::npos);
        std::map<std::string, std::string> opt = fromSatellite("OPT");
        ASSERT_EQ(opt.size(), 1u);
        EXPECT_EQ(opt.begin()->first, "-QUOTES.OPT-");
        EXPECT_NE(opt.begin()->second.find(option), std::string::npos);
        for (const char* other : {"LA", "ASIA", "EUROPE"})
            EXPECT_TRUE(fromSatellite(other).empty()) << other;
    }
}

// After the login the main window asks for the pairs that convert into each
// account's base currency and for the symbols the accounts hold.
TEST_F(ServicesEndToEnd, TheLoginAsksForTheCurrencyPairsOfTheBaseCurrenciesAndTheHeldSymbols)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const std::string main = std::to_string(CGlobal::FrameIdOf(H.Global->MainFrame));
    // Every symbol the main window's snapshots with fundamentals asked for.
    auto asked = [&] {
        std::set<std::string> syms;
        for (CPeerServer* server : Peers.Servers())
            for (const CPeerFrame& frame : server->FramesOfType(MsgTypes::QuoteRqstMsg))
                if (frame.Field("SourceThreadId") == main && frame.Field("Level") == "1"
                    && frame.Field("Registering") == "1" && frame.Field("SnapQuote") == "1"
                    && frame.Field("FundamentalData") == "1") {
                    std::stringstream list(frame.Field("Syms"));
                    for (std::string sym; std::getline(list, sym, ',');)
                        syms.insert(sym);
                }
        return syms;
    };
    // The demo desk: three accounts in USD, one in CAD; positions in AAPL,
    // MSFT and SPY, and in the CAD symbol MAPL held by the CAD account.
    std::set<std::string> want = {"AAPL@*", "MSFT@*", "SPY@*", "MAPL@*"};
    for (const char* currency : {"USD", "CAD", "GBP", "EUR", "CHF", "SEK", "DKK", "BRL", "JPY", "HKD", "CNY"}) {
        for (const char* base : {"USD", "CAD"})
            if (std::string(currency) != base)
                want.insert(std::string(currency) + "/" + base + "@*");
    }
    std::set<std::string> got;
    ASSERT_TRUE(H.PumpUntil([&] {
        got = asked();
        return std::includes(got.begin(), got.end(), want.begin(), want.end());
    })) << H.LogText();
    for (const char* never : {"USD/USD@*", "CAD/CAD@*", "MAPL/CAD@*"})
        EXPECT_EQ(got.count(never), 0u) << never;
}

// The registration table after a real login: the quote servers' own
// registrations and a window's spread appear under their roots, and each use
// of the menu command opens another snapshot.
TEST_F(ServicesEndToEnd, TheRegistrationTableShowsTheQuoteServersAndTheSpreadWindows)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->QuoteSockets.count(L"-QUOTES-") != 0; }));
    ChartWindow chart;
    H.Global->Frames.AddTail(&chart);
    H.Global->Services.RequestSpreadQuote(true, L"PAIR", &chart);

    H.Frame->OnCmdMsg(32810, CN_COMMAND, nullptr, nullptr);
    auto* first = dynamic_cast<CRegistrationTableDlg*>(H.Global->RegistrationDlg);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetSafeHwnd(), nullptr);
    CTreeCtrl& tree = first->Tree();
    auto root = [&](const wchar_t* name) {
        for (HTREEITEM item = tree.GetRootItem(); item != nullptr; item = tree.GetNextSiblingItem(item))
            if (tree.GetItemText(item) == name)
                return item;
        return HTREEITEM{};
    };
    auto children = [&](HTREEITEM parent) {
        std::map<std::string, std::vector<std::string>> byText;
        for (HTREEITEM item = tree.GetChildItem(parent); item != nullptr; item = tree.GetNextSiblingItem(item)) {
            std::vector<std::string>& below = byText[std::string(CStringA(tree.GetItemText(item)))];
            for (HTREEITEM leaf = tree.GetChildItem(item); leaf != nullptr; leaf = tree.GetNextSiblingItem(leaf))
                below.push_back(std::string(CStringA(tree.GetItemText(leaf))));
        }
        return byText;
    };

    // The main frame's own registrations name it by its kind.
    const std::string manager(CStringA(GetWindowKindName(131)));
    bool mainFrameListed = false;
    for (HTREEITEM key = tree.GetChildItem(root(L"Frames")); key != nullptr; key = tree.GetNextSiblingItem(key))
        for (HTREEITEM type = tree.GetChildItem(key); type != nullptr; type = tree.GetNextSiblingItem(type))
            for (HTREEITEM leaf = tree.GetChildItem(type); leaf != nullptr; leaf = tree.GetNextSiblingItem(leaf)) {
                EXPECT_NE(tree.GetItemText(leaf), GetWindowKindName(0)) << "every registered window is known";
                mainFrameListed = mainFrameListed || std::string(CStringA(tree.GetItemText(leaf))) == manager;
            }
    EXPECT_TRUE(mainFrameListed);

    const auto spreads = children(root(L"Spreads"));
    ASSERT_EQ(spreads.size(), 1u);
    EXPECT_EQ(spreads.at("PAIR"), std::vector<std::string>{std::string(CStringA(GetWindowKindName(162)))});

    const auto quotes = children(root(L"QCS"));
    ASSERT_EQ(quotes.count("-QUOTES-"), 1u);
    const std::string na = ":" + std::to_string(Peers.QuoteServer("NA")->PlainPort());
    ASSERT_EQ(quotes.at("-QUOTES-").size(), 1u);
    const std::string endpoint = quotes.at("-QUOTES-")[0];
    EXPECT_EQ(endpoint.substr(endpoint.size() - na.size()), na) << endpoint;
    EXPECT_GT(endpoint.size(), na.size()) << "the connection's host comes first";
    ASSERT_EQ(quotes.count("-QUOTES.AX-"), 1u);
    EXPECT_NE(quotes.at("-QUOTES.AX-"), quotes.at("-QUOTES-")) << "each key names the server that registered it";

    H.Frame->OnCmdMsg(32810, CN_COMMAND, nullptr, nullptr);
    auto* second = dynamic_cast<CRegistrationTableDlg*>(H.Global->RegistrationDlg);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "a second use opens a second dialog";
    EXPECT_TRUE(::IsWindow(first->GetSafeHwnd())) << "the first stays open";
    second->SendMessage(WM_COMMAND, IDC_REGTABLE_EXPAND);
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(second->GetSafeHwnd(),
                                          qel::Utf8ToWide((folder + "registration-table.png").c_str())));
    first->SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_EQ(H.Global->RegistrationDlg, nullptr) << "closing either clears the shared pointer";
    second->SendMessage(WM_COMMAND, IDCANCEL);
}

TEST_F(ServicesEndToEnd, AClosingWindowReleasesItsBookUnderTheBooksOwnObject)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->QuoteSockets.count(L"-BOOKARCA-") != 0; }));
    // The book requests of all quote servers, by their registering value.
    auto books = [&](const char* registering) {
        std::vector<CPeerFrame> found;
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
            for (const CPeerFrame& frame : Peers.QuoteServer(region)->FramesOfType(MsgTypes::BookRqstMsg))
                if (frame.Field("Sym") == "IBM" && frame.Field("Registering") == registering)
                    found.push_back(frame);
        return found;
    };

    // A window asks for the ARCA book as the Level 2 window does.
    auto window = std::make_unique<ChartWindow>();
    H.Global->Frames.AddTail(window.get());
    CBookRqstMsg request;
    request.Object = "-BOOKARCA-";
    request.Origin = "ARB";
    request.Sym = "IBM";
    request.SnapQuote = true;
    request.Registering = 1;
    request.SourceThreadId = window->GetFrameId();
    H.Global->Services.RegisterBook(&request, window.get());
    ASSERT_TRUE(H.PumpUntil([&] { return books("1").size() == 1; })) << H.LogText();

    window.reset(); // the window closes
    ASSERT_TRUE(H.PumpUntil([&] { return books("0").size() == 1; })) << H.LogText();
    const CPeerFrame release = books("0").front();
    EXPECT_EQ(release.Field("Object"), "-BOOKARCA-");
    EXPECT_EQ(release.Field("Origin"), "ARB");
}

// Like the chart window, it asks for its bars again on a data refresh.
class RestoringChart : public ChartWindow {
public:
    explicit RestoringChart(CGlobal& global) : m_global(global) {}
    void Ask() { AskForFiveMinuteBars(m_global, *this); }
    void RefreshData() override { Ask(); }

private:
    CGlobal& m_global;
};

// A chart is asked for while the quote server holds back its bars, and then
// the session is cut. The data refresh of the reconnect or of the next login
// lets go of the series on their way, so the window's request after it goes
// upstream again and is served (and a second window is served from the
// fresh series).
class PendingChart : public ServicesEndToEnd {
protected:
    std::size_t Charts() const { return Peers.QuoteServer("NA")->FramesOfType(MsgTypes::ChartRqstMsg).size(); }
    // Logs in and leaves the window's request unanswered upstream.
    void AskWithheld(RestoringChart& window)
    {
        ASSERT_TRUE(LogIn()) << H.LogText();
        ASSERT_TRUE(H.PumpUntil([&] { return H.Global->QuoteSockets.count(L"-CHARTS-") != 0; })) << H.LogText();
        H.Global->Frames.AddTail(&window);
        Peers.QuoteServer("NA")->SetWithholdCharts(true);
        Before = Charts();
        window.Ask();
        ASSERT_TRUE(H.PumpUntil([&] { return Charts() == Before + 1; })) << H.LogText();
    }
    void ExpectServedAgain(RestoringChart& first)
    {
        ASSERT_TRUE(H.PumpUntil([&] { return !first.Bars.empty(); })) << H.LogText();
        EXPECT_EQ(Charts(), Before + 2) << "one fresh request upstream";
        EXPECT_GE(first.Bars[0], 12);
        RestoringChart second(*H.Global);
        H.Global->Frames.AddTail(&second);
        second.Ask();
        EXPECT_EQ(second.Bars, first.Bars) << "served from the fresh series";
        EXPECT_EQ(Charts(), Before + 2);
        H.Global->Frames.RemoveAll();
    }
    std::size_t Before = 0;
};

TEST_F(PendingChart, IsAskedForAgainAfterTheQuoteServersReconnect)
{
    RestoringChart first(*H.Global);
    ASSERT_NO_FATAL_FAILURE(AskWithheld(first));
    CPeerServer& na = *Peers.QuoteServer("NA");
    na.DropConnections();
    ASSERT_TRUE(H.PumpUntil([&] { return H.CountLog("Logout from QCS-") == 1; })) << H.LogText();
    na.SetWithholdCharts(false);
    H.Global->OnQuoteServerTimer(); // timer 2 reconnects
    ExpectServedAgain(first);
}

TEST_F(PendingChart, IsAskedForAgainAfterTheNextLogin)
{
    RestoringChart first(*H.Global);
    ASSERT_NO_FATAL_FAILURE(AskWithheld(first));
    LoggedInConnectServer()->SendLogout({MsgReasons::Reconnect});
    ASSERT_TRUE(H.PumpUntil([&] { return !H.Global->LoggedIn; })) << H.LogText();
    Peers.QuoteServer("NA")->SetWithholdCharts(false);
    H.Global->OnLoginTimer(); // timer 1 starts over
    ASSERT_TRUE(QuoteServersConnected(5)) << H.LogText();
    // As a login does: the quote servers' registrations move it on, and
    // only what is still missing then is left to timer 2 (a tick before
    // them would refresh the data once more for each late registration).
    H.PumpUntil([&] { return !H.Global->RestartLoginPending || QuoteServersRegistered(); });
    if (H.Global->RestartLoginPending)
        H.Global->OnQuoteServerTimer();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->LoggedIn; })) << H.LogText();
    ExpectServedAgain(first);
}

} // namespace
