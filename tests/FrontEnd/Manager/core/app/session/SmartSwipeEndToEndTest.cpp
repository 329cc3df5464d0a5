// A Smart Swipe against the protocol peers after a real login: the quote
// peer's level 2 stream and venue books feed the swipe, the connect peer
// fills its immediate-or-cancel children by script, and the swipe ends with
// its books released.
#include "PeerLogin.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "peers/QuoteWalk.h"
#include "peers/PeerLevelTwo.h"
#include "peers/PeerMarket.h"
#include "peers/QelPeers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace {

class SmartSwipeEndToEnd : public CPeerLoginTest {
protected:
    // The orders every connect peer received (the login may move to the second).
    std::vector<CPeerFrame> Children() const
    {
        std::vector<CPeerFrame> all;
        for (int i = 0; i < Peers.ConnectCount(); ++i) {
            for (CPeerFrame& frame : Peers.ConnectServer(i)->FramesOfType(MsgTypes::OrderMsg))
                all.push_back(std::move(frame));
        }
        return all;
    }
    std::vector<std::string> BookRequests(const char* registering) const
    {
        std::vector<std::string> out;
        for (const CPeerFrame& frame : Peers.QuoteServer("NA")->FramesOfType(MsgTypes::BookRqstMsg)) {
            if (frame.Field("Registering") == registering)
                out.push_back(frame.Field("Origin"));
        }
        return out;
    }
    std::size_t BookSources(const wchar_t* key) const
    {
        CLevelTwoInfo* book = nullptr;
        return H.Global->Cache.m_mapLevelTwo.Lookup(key, book) ? static_cast<std::size_t>(book->Sources.GetCount()) : 0;
    }
    // Starts a swipe of an IBM buy of `qty` limited at 0.05 over the venues
    // of swipe list `name`, its children sent as the pre-trade subsystem's
    // submit routine files and sends them, its time read from Clock.
    void StartSwipe(const wchar_t* name, std::initializer_list<const wchar_t*> venues, int qty, const char* tempId)
    {
        CGlobal& global = *H.Global;
        auto* list = new CStringList;
        for (const wchar_t* venue : venues)
            list->AddTail(venue);
        global.Settings.SwipeLists.SetAt(name, list);
        global.Cache.Swipe.SendChild = [&global](COrderMsg& child) {
            global.Cache.StoreSentOrder(child);
            global.SendToServer(&child);
        };
        global.Cache.Swipe.Now = [this] { return Clock; };
        COrderMsg order;
        order.AddReason(MsgReasons::Create);
        order.Acct = "DEMO-A1";
        order.Sym = "IBM";
        order.Side = 'B';
        order.Qty = qty;
        order.LmtPrice = 0.05;
        order.PriceType = PriceTypes::Lmt;
        order.Dest = "SWIPE";
        order.ExecBroker = CStringA(name);
        order.TempId = tempId;
        order.SourceThreadId = CGlobal::FrameIdOf(global.MainFrame);
        global.Cache.StartSmartSwipe(order);
    }

    std::int64_t Clock = 5000;
};

TEST_F(SmartSwipeEndToEnd, ChildrenWorkTheBookUntilTheOrderIsDoneThenTheBooksAreReleased)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    // 200 of the first child, nothing of the second, the rest of the third.
    Peers.Market().IocFills = {200, 0, 300};
    StartSwipe(L"FAST", {L"ARCA", L"NSDQ"}, 500, "SW1");

    // The quote, the "2" stream and the ARCA and NSDQ venue books come in;
    // the station has no TotalView, so that book never does and the swipe
    // waits for the timer.
    ASSERT_TRUE(H.PumpUntil([&] { return BookSources(L"IBM") == 3; })) << H.LogText();
    EXPECT_TRUE(Children().empty());
    global.Cache.CheckSwipeTimeouts();
    EXPECT_TRUE(Children().empty()) << "not more than a second yet";
    Clock += 2;
    global.Cache.CheckSwipeTimeouts();

    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.m_mapSwipeOrders.IsEmpty(); })) << H.LogText();
    // The releases and the frames the connect peer recorded may still be on their way.
    ASSERT_TRUE(H.PumpUntil([&] { return Children().size() >= 3 && BookRequests("0").size() >= 2; }))
        << H.LogText();
    const std::vector<CPeerFrame> children = Children();
    ASSERT_EQ(children.size(), 3u) << H.LogText();
    const std::vector<std::string> quantities = {"500", "300", "300"};
    for (std::size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(children[i].Field("Qty"), quantities[i]);
        EXPECT_EQ(children[i].Field("Tif"), "I");
        EXPECT_EQ(children[i].Field("BatchId"), "SW1");
    }
    // Two listed venues quote the ask: the first listed one gets the first child.
    EXPECT_EQ(children[0].Field("Dest"), "ARCA");
    // The swipe is gone and its books with it: the venue books released
    // upstream, the cached book deleted.
    EXPECT_EQ(BookSources(L"IBM"), 0u);
    std::vector<std::string> released = BookRequests("0");
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (std::vector<std::string>{"ARB", "ISB"}));
}

// While a swipe waits for its books, the "2" stream's quotes keep the
// cached book: each market maker's quote under its own name, following the
// market as it moves, none filed under the stream's source.
TEST_F(SmartSwipeEndToEnd, TheStreamFilesEachMarketMakersQuoteUnderItsName)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    Peers.Market().IocFills = {100};
    StartSwipe(L"ONE", {L"ARCA"}, 100, "SW2");
    ASSERT_TRUE(H.PumpUntil([&] { return BookSources(L"IBM") >= 2; })) << H.LogText();

    CLevelTwoInfo* book = nullptr;
    ASSERT_TRUE(global.Cache.m_mapLevelTwo.Lookup(L"IBM", book) && book != nullptr);
    // IBM's level 1 record, under whatever key its source gave it.
    const CQuoteInfo* quote = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] {
        for (POSITION pos = global.Cache.m_mapQuoteInfo.GetStartPosition(); pos != nullptr && quote == nullptr;) {
            CString key;
            CQuoteInfo* record = nullptr;
            global.Cache.m_mapQuoteInfo.GetNextAssoc(pos, key, record);
            if (record != nullptr && record->Sym == "IBM" && record->BidPrice > 0)
                quote = record;
        }
        return quote != nullptr;
    }));
    const auto names = [&] {
        std::set<std::string> seen;
        for (const CLevelTwoInfo::Levels* side : {&book->Bids, &book->Asks})
            for (POSITION pos = side->GetHeadPosition(); pos != nullptr;)
                seen.insert(std::string(CStringA(side->GetNext(pos)->ParticipantId).GetString()));
        return seen;
    };
    // EDGX quotes in the "2" stream only: no venue book of its own.
    const auto edgxBid = [&]() -> long {
        for (POSITION pos = book->Bids.GetHeadPosition(); pos != nullptr;)
            if (const CLevelTwoItem* level = book->Bids.GetNext(pos); level->ParticipantId == L"EDGX")
                return level->Price;
        return -1;
    };
    const auto inside = [&] { return static_cast<long>((quote->BidPrice + 1e-10) * 10000); };
    ASSERT_NE(edgxBid(), -1) << "the reply's entry";
    const long first = inside();
    bool followed = false;
    for (int step = 0; step < 20 && !followed; ++step) {
        Peers.StepMarket();
        followed = H.PumpUntil([&] { return edgxBid() == inside(); }, 1000) && inside() != first;
    }
    EXPECT_TRUE(followed) << "EDGX's entry carries the moved inside bid";
    for (const char* venue : qel::peers::LevelTwoVenues)
        EXPECT_EQ(names().count(venue), 1u) << venue;
    EXPECT_EQ(names().count("2"), 0u) << "nothing under the stream's source";

    // The swipe goes its way once its timer runs out.
    Clock += 2;
    global.Cache.CheckSwipeTimeouts();
    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.m_mapSwipeOrders.IsEmpty(); })) << H.LogText();
}

// A book snapshot the main window registered for: the quote server pushes
// the book again on each move of the symbol, and each push goes into the
// cached book.
TEST_F(SmartSwipeEndToEnd, TheMainWindowsBookSnapshotsKeepTheCachedBook)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    Peers.HoldMarket(true);
    CBookRqstMsg request;
    request.Object = CStringA(CBaseCache::BookObjectForCode(L"ARB"));
    request.Origin = "ARB";
    request.Sym = "IBM";
    request.SnapQuote = true;
    request.Registering = 1;
    request.SourceThreadId = CGlobal::FrameIdOf(global.MainFrame);
    global.Services.RegisterBookSnapshot(&request, global.MainFrame);

    const auto bids = [&] {
        std::set<long> prices;
        CLevelTwoInfo* book = nullptr;
        if (global.Cache.m_mapLevelTwo.Lookup(L"IBM", book) && book != nullptr)
            for (POSITION pos = book->Bids.GetHeadPosition(); pos != nullptr;)
                if (const CLevelTwoItem* level = book->Bids.GetNext(pos); level->ParticipantId == L"ARB")
                    prices.insert(level->Price);
        return prices;
    };
    // The answer to the request files the book as it stood.
    ASSERT_TRUE(H.PumpUntil([&] { return !bids().empty(); })) << H.LogText();
    CWalkQuote inside;
    const auto insideBid = [&] { return static_cast<long>((inside.Bid + 1e-10) * 10000); };
    bool moved = false;
    for (int step = 0; step < 50 && !moved; ++step) {
        Peers.StepMarket();
        ASSERT_TRUE(Peers.WalkQuote("IBM", inside));
        moved = bids().count(insideBid()) == 0;
    }
    ASSERT_TRUE(moved) << "the market never left the first book's prices";
    EXPECT_TRUE(H.PumpUntil([&] { return bids().count(insideBid()) == 1; })) << "the pushed snapshot's best bid";
    Peers.HoldMarket(false);
}

} // namespace
