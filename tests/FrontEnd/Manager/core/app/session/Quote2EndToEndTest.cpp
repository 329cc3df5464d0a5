// Quote2Msg frames of the protocol peers through a real login: every flag
// byte of the peers' cycle reaches the keys it names, the cached record
// follows the composite stream, and a satellite subscribed through the hub
// gets the composite quotes.
#include "PeerLogin.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "peers/MarketData.h"
#include "peers/Quote2Feed.h"
#include "peers/QelPeers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// DEMO-A3's AAPL call, as the demo market lists it today.
const std::string OptionSymbol = CMarketData::SeriesSymbol("AAPL+1C185");
const char* const Option = OptionSymbol.c_str();

CPeerOptions Quote2Options()
{
    CPeerOptions options;
    options.MarketStepMs = 0; // the test moves the market
    options.Quote2Symbols = {"IBM", Option};
    return options;
}

// What a window registered for a key saw of one quote.
struct Seen {
    std::string key;
    BYTE valid1;
    BYTE tradeFlags;
    char mark;
    int level;
    double last;
    double bid;
};

class Quote2EndToEnd : public CPeerLoginTest {
protected:
    Quote2EndToEnd() : CPeerLoginTest(Quote2Options()) {}

    void WatchKeys()
    {
        H.Global->RegTable->SetUpstream(nullptr);
        H.Global->RegTable->SetUpdateHandler([this](RegWindowId, CBaseMsg* msg, LPARAM) {
            if (msg->MsgType != MsgTypes::QuoteMsg)
                return;
            const auto& q = *static_cast<CQuoteMsg*>(msg);
            window.push_back({q.Object.GetString(), q.Valid1, q.TradeFlags, q.TradePosition, q.Level, q.LastPrice,
                              q.BidPrice});
        });
        for (const wchar_t* key : {L"IBM@*", L"IBM@N", L"IBM@&", L"IBM@t", L"IBM@2"})
            H.Global->RegTable->AddDest(key, MsgTypes::QuoteMsg, 1);
        for (const char* source : {"@O", "@^"})
            H.Global->RegTable->AddDest(CString((std::string(Option) + source).c_str()), MsgTypes::QuoteMsg, 1);
    }
    int Count(const std::string& key) const
    {
        int n = 0;
        for (const Seen& s : window)
            n += s.key == key;
        return n;
    }
    bool Any(const std::string& key, bool (*test)(const Seen&)) const
    {
        for (const Seen& s : window)
            if (s.key == key && test(s))
                return true;
        return false;
    }
    // The IBM frames the peers sent, by their readable text's object.
    int SentIbm(const std::string& object, BYTE thirdMask = 0, bool maskSet = false) const
    {
        int n = 0;
        for (const CPeerFrame& f : Peers.QuoteServer("NA")->SentFrames()) {
            if (f.Type != MsgTypes::Quote2Msg || f.Text.find(" " + object + " ") == std::string::npos)
                continue;
            const unsigned third = std::stoul(f.Text.substr(f.Text.size() - 2), nullptr, 16);
            n += thirdMask == 0 || ((third & thirdMask) != 0) == maskSet;
        }
        return n;
    }
    // Steps the market until `done` or `steps` steps, pumping between.
    bool StepUntil(const std::function<bool()>& done, int steps = 80)
    {
        for (int i = 0; i < steps && !done(); ++i) {
            Peers.StepMarket();
            H.PumpUntil([] { return false; }, 20);
        }
        return H.PumpUntil(done, 30000);
    }
    // A satellite joins the hub as `id` and subscribes IBM through it; true
    // once the reply is back.
    bool SubscribeIbmThroughHub(Satellite& satellite, int id)
    {
        if (!JoinHub(H, satellite, id))
            return false;
        CQuoteRqstMsg request;
        request.Registering = true;
        request.AddSym("IBM", "*");
        satellite.Socket.Send(&request, false);
        return H.PumpUntil([&] { return satellite.Count(MsgTypes::QuoteRplyMsg) >= 1; }, 30000);
    }

    std::vector<Seen> window;
};

TEST_F(Quote2EndToEnd, EveryFlagByteReachesItsKeysAndTheRecordFollowsTheComposite)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    WatchKeys();
    Satellite satellite;
    ASSERT_TRUE(JoinHub(H, satellite, SatelliteThreadId(779)));
    CQuoteRqstMsg request;
    request.Registering = true;
    request.AddSym("IBM", "*");
    request.AddSym(Option, "O");
    satellite.Socket.Send(&request, false);
    ASSERT_TRUE(H.PumpUntil([&] { return satellite.Count(MsgTypes::QuoteRplyMsg) >= 2; }, 30000)) << H.LogText();

    const auto composite = [](const Seen& s) { return (s.valid1 & CQuoteMsg::LastValid) != 0; };
    ASSERT_TRUE(StepUntil([&] {
        return Any("IBM@*", [](const Seen& s) { return (s.valid1 & CQuoteMsg::OpenValid) != 0; })
               && Any("IBM@*", [](const Seen& s) { return (s.valid1 & CQuoteMsg::HighValid) != 0; })
               && Any("IBM@*", [](const Seen& s) { return (s.valid1 & CQuoteMsg::LowValid) != 0; })
               && Any("IBM@*", [](const Seen& s) { return (s.valid1 & CQuoteMsg::ExtTradeValid) != 0; })
               && Any("IBM@*", [](const Seen& s) { return (s.tradeFlags & 0x01) != 0; })
               && Any("IBM@N", [](const Seen& s) { return (s.valid1 & CQuoteMsg::LastValid) != 0; })
               && Any("IBM@&", [](const Seen& s) { return s.mark == 'X'; })
               && Any("IBM@&", [](const Seen& s) { return s.mark == 'B'; })
               && Any("IBM@&", [](const Seen& s) { return s.mark == 'A'; })
               && Any("IBM@2", [](const Seen& s) { return s.level == 2; }) && Count("IBM@t") > 0
               && Count(std::string(Option) + "@O") > 0 && Count(std::string(Option) + "@^") > 0;
    })) << "steps: " << window.size() << " quotes seen\n" << H.LogText();

    // Quiet: every bid/ask frame gave one '&' quote and every trade one 't'.
    ASSERT_TRUE(H.PumpUntil([&] {
        return Count("IBM@&") == SentIbm("IBM@b") + SentIbm("IBM@e") + SentIbm("IBM@x") && Count("IBM@t") == SentIbm("IBM@x");
    }));
    // Level 2 copies: each bid/ask change without 0x10, and each level 2 change.
    EXPECT_EQ(Count("IBM@2"), SentIbm("IBM@b", 0x10, false) + SentIbm("IBM@e", 0x10, false) + SentIbm("IBM@2"));
    for (const Seen& s : window) {
        if (s.key == "IBM@2") {
            EXPECT_EQ(s.level, 2);
        }
    }

    // The cached record is the composite stream's.
    CQuoteInfo* record = nullptr;
    ASSERT_TRUE(H.Global->Cache.m_mapQuoteInfo.Lookup(L"IBM", record));
    double last = -1, bid = -1;
    for (const Seen& s : window) {
        if (s.key != "IBM@*")
            continue;
        if (composite(s))
            last = s.last;
        if ((s.valid1 & CQuoteMsg::BidValid) != 0)
            bid = s.bid;
    }
    EXPECT_DOUBLE_EQ(record->LastPrice, last);
    EXPECT_DOUBLE_EQ(record->BidPrice, bid);

    // The satellite subscribed through the hub: the composite stream.
    std::set<std::string> objects;
    for (auto& frame : satellite.Received) {
        if (frame->MsgType != MsgTypes::QuoteMsg)
            continue;
        CQuoteMsg quote(frame.get());
        ASSERT_TRUE(quote.QelDecode());
        objects.insert(quote.Object.GetString());
    }
    EXPECT_EQ(objects.count("IBM@*"), 1u);
    EXPECT_EQ(objects.count(std::string(Option) + "@O"), 1u);
}

TEST_F(Quote2EndToEnd, ExtendedHoursTradesAreDroppedWhenTheyMayNotUpdateTheQuote)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    WatchKeys();
    H.Global->Cache.QuoteSettings.PrePostTrades = false;
    Satellite satellite;
    ASSERT_TRUE(SubscribeIbmThroughHub(satellite, SatelliteThreadId(780))) << H.LogText();
    // Two rounds of the trade rows.
    const int rows = static_cast<int>(qel::peers::Quote2TradeRows().size());
    ASSERT_TRUE(StepUntil([&] { return SentIbm("IBM@x") >= 2 * rows && Count("IBM@t") == SentIbm("IBM@x"); }, 200));
    EXPECT_GE(SentIbm("IBM@x", 0x04, true), 2);
    EXPECT_FALSE(Any("IBM@*", [](const Seen& s) { return (s.valid1 & CQuoteMsg::ExtTradeValid) != 0; }));
    EXPECT_TRUE(Any("IBM@*", [](const Seen& s) { return (s.valid1 & CQuoteMsg::LastValid) != 0; }));
}

// As the market walks, the cached quote is never crossed: each step's bid
// and ask reach it together, whichever flag bytes carry them.
TEST_F(Quote2EndToEnd, TheCachedQuoteIsNeverCrossed)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    WatchKeys();
    Satellite satellite;
    ASSERT_TRUE(SubscribeIbmThroughHub(satellite, SatelliteThreadId(782))) << H.LogText();
    const int rows = static_cast<int>(qel::peers::Quote2QuoteRows().size());
    int crossed = 0;
    for (int step = 0; step < 12 * rows; ++step) {
        Peers.StepMarket();
        // Every bid, ask and trade frame of the step taken in (each gives
        // one '&' quote) before the record is read.
        ASSERT_TRUE(H.PumpUntil([&] {
            return Count("IBM@&") == SentIbm("IBM@b") + SentIbm("IBM@e") + SentIbm("IBM@x");
        }, 3000));
        CQuoteInfo* record = nullptr;
        if (H.Global->Cache.m_mapQuoteInfo.Lookup(L"IBM", record) && record->BidPrice > record->AskPrice) {
            ++crossed;
            ADD_FAILURE() << "step " << step << ": bid " << record->BidPrice << " over ask " << record->AskPrice;
        }
    }
    EXPECT_EQ(crossed, 0);
}

} // namespace
