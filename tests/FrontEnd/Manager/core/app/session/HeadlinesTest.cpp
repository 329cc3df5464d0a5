/*
 * Fetches RSS headlines through CGlobal from a feed peer on this machine and checks which answers
 * become a CRssChannel and which give none. Each test starts a CFeedPeer built on the fixture's
 * CPeerCa, and Fetch then writes the peer's port into the settings and runs the event loop until
 * the callback came. The peer must therefore be started before Fetch is called. Failures are told
 * apart by the activity log lines, which the fixture's hook collects in `log`.
 */
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/marketdata/RssHeadlines.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "Platform/Gui/WinApp.h"
#include "peers/FeedPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const Feed = "<rss version=\"2.0\"><channel><title>Headlines</title>"
                         "<item><title>Up</title><pubDate>Wed, 16 Dec 2026 21:05:00 GMT</pubDate></item>"
                         "</channel></rss>";

class Headlines : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        // Set on the class, not on a socket, so it would outlast this fixture and the `ca` whose
        // file it names; TearDown sets it again for that reason.
        CDataSocket::SetCaFile(ca.CaFile().c_str());
        global.ActivityLogHook = [this](const CString& line) { log.push_back(CStringA(line).GetString()); };
    }
    void TearDown() override { CDataSocket::SetCaFile(""); }

    // Fetches and runs the loop until the answer came.
    std::unique_ptr<CRssChannel> Fetch(CFeedPeer& feed, const CString& symbol, DWORD timeoutMs = 15000)
    {
        global.Settings.HeadlineHost.Format(L"127.0.0.1:%u", feed.Port());
        bool answered = false;
        CRssChannel* got = nullptr;
        global.FetchRssHeadlines(symbol, [&](CRssChannel* channel) {
            answered = true;
            got = channel;
        });
        EXPECT_FALSE(answered) << "the fetch does not wait for the service";
        // The wait also ends at the timeout, so `answered` is checked on its own: a null channel
        // is a valid answer, no callback at all is not.
        qel::gui::PumpUntil([&] { return answered; }, timeoutMs);
        EXPECT_TRUE(answered);
        // The caller of Fetch owns the channel from here; null stands for a failed fetch.
        return std::unique_ptr<CRssChannel>(got);
    }

    CPeerCa ca;
    CGlobal global;
    std::vector<std::string> log;
};

TEST_F(Headlines, ArriveWithTheSymbolEncoded)
{
    CFeedPeer feed(ca);
    feed.SetFeed(Feed);
    ASSERT_TRUE(feed.Start());
    const auto channel = Fetch(feed, L"AT&T");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->title, L"Headlines");
    EXPECT_EQ(channel->itemList.GetCount(), 1);
    // An unencoded & would end the parameter and ask for AT alone. Comparing the whole list also
    // shows that just one request was made.
    EXPECT_EQ(feed.Requests(), (std::vector<std::string>{"/rss/headline?s=AT%26T"}));
    EXPECT_TRUE(log.empty());
}

// An answer past the feed limit is cut off by the download itself.
TEST_F(Headlines, AnAnswerPastTheLimitEndsTheDownload)
{
    CFeedPeer feed(ca);
    std::string huge = Feed;
    // The padding goes inside the channel, so the document stays well formed and only its size,
    // MaxFeedBytes plus the feed itself, can get it refused.
    huge.insert(huge.find("</channel>"), std::string(MaxFeedBytes, ' '));
    feed.SetFeed(huge);
    ASSERT_TRUE(feed.Start());
    const auto channel = Fetch(feed, L"IBM");
    EXPECT_EQ(channel, nullptr);
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.rfind("HTTP request error", 0) == 0;
    })) << "refused as a failed download, not read and then thrown away";
}

// An item whose date does not read is dated when it arrived, not in 1970.
TEST_F(Headlines, AnUnreadableDateKeepsTheTimeTheItemArrived)
{
    CFeedPeer feed(ca);
    // Two kinds of unreadable date: a word that is no date, and a well-formed one whose weekday is
    // wrong, as 16 December 1999 was a Thursday.
    feed.SetFeed("<rss version=\"2.0\"><channel><title>Headlines</title>"
                 "<item><title>Up</title><link>u</link><pubDate>yesterday</pubDate></item>"
                 "<item><title>Down</title><link>d</link><pubDate>Wed, 16 Dec 1999 21:05:00 GMT</pubDate></item>"
                 "</channel></rss>");
    ASSERT_TRUE(feed.Start());
    const std::time_t before = std::time(nullptr);
    const auto channel = Fetch(feed, L"IBM");
    const std::time_t after = std::time(nullptr);
    ASSERT_NE(channel, nullptr);
    ASSERT_EQ(channel->itemList.GetCount(), 2);
    for (POSITION pos = channel->itemList.GetHeadPosition(); pos != nullptr;) {
        const CRssFeedItem* item = channel->itemList.GetNext(pos);
        SCOPED_TRACE(CStringA(item->title).GetString());
        // Equality alone would hold for two equally wrong times; the bounds taken around the fetch
        // pin both to the moment of arrival.
        EXPECT_EQ(item->pubTime, item->timeAdded);
        EXPECT_GE(item->pubTime, before);
        EXPECT_LE(item->pubTime, after);
    }
}

TEST_F(Headlines, AnUntrustedCertificateGivesNoChannel)
{
    CFeedPeer feed(ca);
    feed.SetFeed(Feed);
    ASSERT_TRUE(feed.Start(true));
    EXPECT_EQ(Fetch(feed, L"IBM"), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"HTTP request error: 0", "Failed to get_responseXML"}));
}

TEST_F(Headlines, AnswersThatAreNoSafeFeedGiveNoChannel)
{
    CFeedPeer feed(ca);
    ASSERT_TRUE(feed.Start());
    struct Case {
        const wchar_t* symbol;
        std::string body;
        int status;
    } cases[] = {
        {L"ERR", Feed, 500},                                  // an error page, even one that reads as RSS
        {L"DTD", std::string("<!DOCTYPE rss [<!ENTITY a \"x\">]>") + Feed, 200}, // entities could expand
        {L"BIG", std::string(Feed) + std::string(MaxFeedBytes, ' '), 200},      // over 4 MiB
        {L"ATOM", "<feed><title>atom</title></feed>", 200},  // no rss root
    };
    for (const Case& c : cases) {
        // Each case has its own path, so one peer serves them all.
        feed.SetBody("/rss/headline?s=" + std::string(CStringA(c.symbol).GetString()), c.body, c.status);
        EXPECT_EQ(Fetch(feed, c.symbol), nullptr) << CStringA(c.symbol).GetString();
    }
}

TEST_F(Headlines, ASilentServerTimesOut)
{
    CFeedPeer feed(ca);
    feed.SetSilent(true);
    ASSERT_TRUE(feed.Start());
    // Waits five seconds longer than the fetch's own limit, so that the fetch gives up first and
    // its callback still arrives.
    EXPECT_EQ(Fetch(feed, L"IBM", RssFetchTimeoutMs + 5000), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"HTTP request error: 0", "Failed to get_responseXML"}));
    // The request did reach the peer, so the time ran out waiting for the answer, and it was not
    // sent a second time.
    EXPECT_EQ(feed.Requests().size(), 1u);
}

} // namespace
