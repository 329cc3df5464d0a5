// A Smart Swipe against the protocol peers after a real login: the quote
// peer's level 2 stream and venue books feed the swipe, the connect peer
// fills its immediate-or-cancel children by script, and the swipe ends with
// its books released.
#include "PeerLogin.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "peers/PeerMarket.h"
#include "peers/QelPeers.h"

#include <gtest/gtest.h>

#include <algorithm>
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
};

TEST_F(SmartSwipeEndToEnd, ChildrenWorkTheBookUntilTheOrderIsDoneThenTheBooksAreReleased)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    auto* list = new CStringList;
    list->AddTail(L"ARCA");
    list->AddTail(L"NSDQ");
    global.Settings.SwipeLists.SetAt(L"FAST", list);
    // The pre-trade subsystem's submit routine, as it files and sends a child.
    global.Cache.Swipe.SendChild = [&global](COrderMsg& child) {
        global.Cache.StoreSentOrder(child);
        global.SendToServer(&child);
    };
    std::int64_t clock = 5000;
    global.Cache.Swipe.Now = [&clock] { return clock; };
    // 200 of the first child, nothing of the second, the rest of the third.
    Peers.Market().IocFills = {200, 0, 300};

    COrderMsg order;
    order.AddReason(MsgReasons::Create);
    order.Acct = "DEMO-A1";
    order.Sym = "IBM";
    order.Side = 'B';
    order.Qty = 500;
    order.LmtPrice = 0.05;
    order.PriceType = PriceTypes::Lmt;
    order.Dest = "SWIPE";
    order.ExecBroker = "FAST";
    order.TempId = "SW1";
    order.SourceThreadId = CGlobal::FrameIdOf(global.MainFrame);
    global.Cache.StartSmartSwipe(order);

    // The quote, the "2" stream and the ARCA and NSDQ venue books come in;
    // the station has no TotalView, so that book never does and the swipe
    // waits for the timer.
    ASSERT_TRUE(H.PumpUntil([&] { return BookSources(L"IBM") == 3; })) << H.LogText();
    EXPECT_TRUE(Children().empty());
    global.Cache.CheckSwipeTimeouts();
    EXPECT_TRUE(Children().empty()) << "not more than a second yet";
    clock += 2;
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

} // namespace
