// The window services against the protocol peers after a real login: the
// progress window closes, the quote servers' registrations route requests,
// and chart replies come back to the window that asked.
#include "PeerLogin.h"

#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "peers/QelPeers.h"

#include <gtest/gtest.h>

#include <map>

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
    for (ChartWindow* window : {&first, &second}) {
        CChartRqstMsg chart;
        chart.Sym = "IBM@*";
        chart.Exch = '*';
        chart.Granularity = 3;
        chart.Interval = 5;
        chart.MinItems = 60;
        chart.SourceThreadId = window->GetFrameId();
        H.Global->Services.RequestChart(&chart, window);
    }
    ASSERT_TRUE(H.PumpUntil([&] { return !first.Bars.empty() && !second.Bars.empty(); })) << H.LogText();
    EXPECT_EQ(Peers.QuoteServer("NA")->FramesOfType(MsgTypes::ChartRqstMsg).size(), 1u);
    EXPECT_EQ(first.Bars, second.Bars);
    EXPECT_GE(first.Bars[0], 12);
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

} // namespace
