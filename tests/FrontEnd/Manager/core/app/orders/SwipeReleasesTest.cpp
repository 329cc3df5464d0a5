// The end of a Smart Swipe releases its symbol's level 2 stream and books
// only as far as nobody else holds them: a level 2 window or a satellite on
// the same symbol keeps them subscribed upstream.
#include "../ServicesFixture.h"
#include "../CoreTestResources.h"
#include "SwipeBuy.h"

#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class SwipeReleases : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        UseCoreStrings();
        Global.MainFrame = &Main;
        Server = AddQuoteServer("quotes", {L"-QUOTES-", L"-BOOKARCA-"});
        Origin.From = CMsgOrigin::Quote;
        Origin.Worker = Server;
        // What goes upstream as a release: "IBM@2" for a stream, "IBM ARB"
        // for a book.
        Global.QuoteSendHook = [this](const CSocketThread*, const CBaseMsg& msg) {
            if (const auto* quotes = dynamic_cast<const CQuoteRqstMsg*>(&msg); quotes && !quotes->Registering) {
                for (const CStringA& sym : quotes->Syms)
                    Releases.push_back(sym.GetString());
            }
            if (const auto* book = dynamic_cast<const CBookRqstMsg*>(&msg); book && book->Registering == 0)
                Releases.push_back(std::string(book->Sym.GetString()) + " " + book->Origin.GetString());
        };
    }
    void TearDown() override
    {
        Global.MainFrame = nullptr;
        ServicesTest::TearDown();
    }

    // The level 2 quote reply and the ARCA book reply the quote server
    // gives a requester.
    void LevelTwoReply(int requester)
    {
        CQuoteRplyMsg reply;
        reply.Level = 2;
        reply.Registering = true;
        reply.Instrument = 'E';
        reply.DestThreadId = requester;
        auto* item = new CQuoteItem;
        item->Sym = "IBM";
        item->QuoteSource = 'P';
        item->BidPrice = 9.99;
        item->AskPrice = 10.01;
        item->BidSize = item->AskSize = 100;
        reply.AddQuoteItem(item);
        Global.MsgHandler->HandleQuoteRply(&reply, Origin);
    }
    void BookReply(int requester)
    {
        CBookRplyMsg reply;
        reply.Sym = "IBM";
        reply.Origin = "ARB";
        reply.Instrument = 'E';
        reply.DestThreadId = requester;
        Global.MsgHandler->HandleBookRply(&reply, Origin);
    }

    // A level 2 window on IBM: its stream, and the ARCA book.
    void OpenLevelTwoWindow(TestFrame& window)
    {
        CQuoteRqstMsg request;
        request.Level = 2;
        request.Registering = true;
        request.SnapQuote = true;
        request.Instrument = 'E';
        request.SourceThreadId = CGlobal::FrameIdOf(&window);
        request.AddSym("IBM", "2");
        Global.Services.RequestQuotes(&request, &window, false);
        LevelTwoReply(CGlobal::FrameIdOf(&window));
        CBookRqstMsg book;
        book.Object = "-BOOKARCA-";
        book.Origin = "ARB";
        book.Sym = "IBM";
        book.Registering = 1;
        book.SourceThreadId = CGlobal::FrameIdOf(&window);
        Global.Services.RegisterBook(&book, &window);
    }

    // A Smart Swipe buy of IBM over the ARCA list, its books received.
    void StartSwipe()
    {
        StartIbmSwipe(Global);
        LevelTwoReply(CGlobal::FrameIdOf(&Main));
        BookReply(CGlobal::FrameIdOf(&Main));
        CLevelTwoInfo* book = nullptr;
        ASSERT_TRUE(Global.Cache.m_mapLevelTwo.Lookup(L"IBM", book));
        CString unused;
        ASSERT_TRUE(book->Sources.Lookup(L"2", unused));
        ASSERT_TRUE(book->Sources.Lookup(L"ARB", unused));
    }

    std::vector<std::string> EndSwipe()
    {
        Releases.clear();
        Global.CancelAllSwipeOrders(nullptr, nullptr, false);
        EXPECT_TRUE(Global.Cache.m_mapSwipeOrders.IsEmpty());
        EXPECT_FALSE(Global.Cache.m_mapLevelTwo.Lookup(L"IBM", Book)) << "the swipe's book is deleted";
        std::vector<std::string> out = Releases;
        std::sort(out.begin(), out.end());
        return out;
    }

    CMainFrame Main{Global};
    CSocketThread* Server = nullptr;
    CMsgOrigin Origin;
    CLevelTwoInfo* Book = nullptr;
    std::vector<std::string> Releases;
};

TEST_F(SwipeReleases, WithNoOtherHolderTheStreamAndTheBookAreReleased)
{
    StartSwipe();
    EXPECT_EQ(EndSwipe(), (std::vector<std::string>{"IBM ARB", "IBM@2"}));
}

TEST_F(SwipeReleases, ALevelTwoWindowOnTheSymbolKeepsBothSubscribed)
{
    TestFrame& window = AddFrame();
    OpenLevelTwoWindow(window);
    StartSwipe();
    EXPECT_TRUE(EndSwipe().empty());

    // The window's own close is then the last release.
    Releases.clear();
    CQuoteRqstMsg drop;
    drop.Level = 2;
    drop.Instrument = 'E';
    drop.SourceThreadId = CGlobal::FrameIdOf(&window);
    drop.AddSym("IBM", "2");
    Global.Services.RequestQuotes(&drop, &window, false);
    EXPECT_EQ(Releases, (std::vector<std::string>{"IBM@2"}));
}

TEST_F(SwipeReleases, ASatelliteHoldingTheBookKeepsItSubscribed)
{
    CDataSocket* satellite = AddSatellite(162);
    ASSERT_TRUE(Global.OldRegistration->AddSubscriber(L"IBM@ARB-0", MsgTypes::BookUpdateMsg, satellite));
    StartSwipe();
    EXPECT_EQ(EndSwipe(), (std::vector<std::string>{"IBM@2"}));
}

} // namespace
