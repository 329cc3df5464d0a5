/*
 * Feeds RSS text held in memory to ParseRssDate, ParseRssDocument and PercentEncode and checks
 * what comes back, so it needs no network. The date test runs in a pinned time zone, which it puts
 * back at its end because the setting belongs to the whole process. The feed test parses one
 * document and walks its items in order. The last test covers input that gives no channel, and
 * which of those cases writes to the log.
 */
#include "FrontEnd/Manager/core/app/marketdata/RssHeadlines.h"

#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace {

TEST(RssDates, ReadsTheFormsAndHonoursTheZone)
{
    // 2026-12-16 21:05:00 UTC. A failed date is 1 January 1970 at local
    // midnight: 05:00 UTC five hours west.
    constexpr __time64_t base = 1797455100;
    constexpr __time64_t failed = 5 * 3600;
    const char* const tz = std::getenv("TZ");
    // The text is copied because setenv may invalidate the pointer getenv returned. Afterwards tz
    // is only compared with null, which tells an unset variable from an empty one.
    const std::string savedTz = tz != nullptr ? tz : "";
    setenv("TZ", "EST5", 1);
    tzset();
    struct Case {
        const wchar_t* text;
        int result;
        __time64_t time;
        const wchar_t* zone;
    };
    // The offset is taken off to reach UTC: 23:05 at +0200, 16:05 EST (+5 hours) and 14:05 PDT (+7
    // hours) are all 21:05. An unknown name such as XYZ counts as UTC and is still handed back,
    // while a missing zone is a failure.
    const Case cases[] = {
        {L"Wed, 16 Dec 2026 21:05:00 GMT", 0, base, L"GMT"},
        {L"16 Dec 2026 21:05:00 GMT", 0, base, L"GMT"},
        {L"Wed, 16 Dec 2026 21:05:00 UT", 0, base, L"UT"},
        {L"Wed, 16 Dec 2026 21:05:00 Z", 0, base, L"Z"},
        {L"Wed, 16 Dec 2026 23:05:00 +0200", 0, base, L"+0200"},
        {L"Wed, 16 Dec 2026 16:05:00 EST", 0, base, L"EST"},
        {L"Wed, 16 Dec 2026 14:05:00 PDT", 0, base, L"PDT"},
        {L"Wed, 16 Dec 2026 21:05:00 XYZ", 0, base, L"XYZ"},
        {L"Wed, 16 December 2026 21:05:00 GMT", 0, base, L"GMT"},
        {L"Mon, 2 March 2026 08:00:00 GMT", 0, 1772438400, L"GMT"},
        {L"Thu, 16 Dec 1999 21:05:00 GMT", -1, failed, L""},
        {L"Wed, 16 Dez 2026 21:05:00 GMT", -1, failed, L""},
        {L"Wed, 32 Dec 2026 21:05:00 GMT", -1, failed, L""},
        {L"Wed, 16 Dec 2026 24:00:00 GMT", -1, failed, L""},
        {L"Wed, 16 Dec 2026 21:05:00", -1, failed, L""},
        {L"", -1, failed, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.text).GetString());
        // A value that no case expects, so a parse that fails without writing the time is noticed.
        __time64_t time = 12345;
        CString zone;
        EXPECT_EQ(ParseRssDate(c.text, time, zone), c.result);
        EXPECT_EQ(time, c.time);
        EXPECT_EQ(zone, c.zone);
    }
    // The checks above are EXPECT, not ASSERT, so a failed one still reaches this restore.
    if (tz != nullptr)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

const char* const Feed = R"(<?xml version="1.0"?>
<rss version="2.0"><channel>
  <title>IBM headlines</title><description>News</description><link>https://news.example/ibm</link>
  <pubDate>Wed, 16 Dec 2026 20:00:00 GMT</pubDate><lastBuildDate>Wed, 16 Dec 2026 20:30:00 GMT</lastBuildDate>
  <item read="true" deleted="true" timeAdded="12/15/2026"><title>First</title><link>https://news.example/1</link>
    <author>A. Writer</author><pubDate>Wed, 16 Dec 2026 21:05:00 GMT</pubDate></item>
  <item read="yes"><title>Second</title><datePosted>16 Dec 2026 22:05:00 +0100</datePosted></item>
  <item timeAdded="13/40/2026"><title>Third</title><pubDate>yesterday</pubDate></item>
</channel></rss>)";

TEST(RssFeed, ParsesItemsFlagsAndDates)
{
    qel::gui::EnsureToolkit();
    CString log;
    std::unique_ptr<CRssChannel> channel(ParseRssDocument(Feed, 1000, &log));
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(log.IsEmpty());
    EXPECT_EQ(channel->title, L"IBM headlines");
    EXPECT_EQ(channel->link, L"https://news.example/ibm");
    ASSERT_EQ(channel->itemList.GetCount(), 3);
    EXPECT_EQ(channel->GetUnreadCount(), 2) << "only read=\"true\" is read";

    POSITION pos = channel->itemList.GetHeadPosition();
    const CRssFeedItem* first = channel->itemList.GetNext(pos);
    EXPECT_TRUE(first->read);
    EXPECT_TRUE(first->deleted);
    EXPECT_EQ(first->author, L"A. Writer");
    EXPECT_EQ(first->pubTime, 1797455100);
    EXPECT_EQ(first->zone, L"GMT");
    EXPECT_EQ(first->channel, channel.get());
    // tm counts years from 1900 and months from 0, so 126 and 11 are December 2026. The added date
    // has no zone and is read as local midnight, hence mktime here and a fixed number for pubTime.
    std::tm midnight = {};
    midnight.tm_year = 126;
    midnight.tm_mon = 11;
    midnight.tm_mday = 15;
    midnight.tm_isdst = -1;
    EXPECT_EQ(first->timeAdded, std::mktime(&midnight));

    const CRssFeedItem* second = channel->itemList.GetNext(pos);
    EXPECT_FALSE(second->read);
    EXPECT_EQ(second->pubDate, L"16 Dec 2026 22:05:00 +0100") << "datePosted stands in for pubDate";
    // 22:05 at +0100 is 21:05 UTC, the same moment as the first item.
    EXPECT_EQ(second->pubTime, 1797455100);
    EXPECT_EQ(second->timeAdded, 1000);

    const CRssFeedItem* third = channel->itemList.GetNext(pos);
    EXPECT_EQ(third->pubDate, L"Wed, 16 Dec 2026 20:00:00 GMT") << "a bad date takes the channel's";
    EXPECT_EQ(third->pubTime, 1000) << "an unreadable date keeps the time the item arrived";
    EXPECT_EQ(third->timeAdded, 1000) << "a bad timeAdded counts as none";
}

TEST(RssFeed, DocumentsWithoutAChannel)
{
    qel::gui::EnsureToolkit();
    CString log;
    EXPECT_EQ(ParseRssDocument("<feed><channel/></feed>", 0, &log), nullptr);
    EXPECT_TRUE(log.IsEmpty()) << "no rss root: no channel, nothing logged";
    EXPECT_EQ(ParseRssDocument("not xml <", 0, &log), nullptr);
    EXPECT_EQ(log, L"Failed to get_responseXML");
    // The dot stays as it is. The last letter is two bytes in UTF-8, so one character becomes two
    // escapes.
    EXPECT_EQ(PercentEncode(L"AT&T.N/é"), L"AT%26T.N%2F%C3%A9");
}

} // namespace
