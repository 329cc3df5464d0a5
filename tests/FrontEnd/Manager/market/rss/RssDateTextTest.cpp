// The item list's date texts: the time of day and zone on the current day
// (24-hour and 12-hour clocks), the date in the locale's order otherwise,
// nothing without a date; an item whose own date does not read shows the
// local clock of its arrival; the user's time locale picks the clock.
#include "../../../../LocalZone.h"
#include "../../../../TimeLocale.h"
#include "FrontEnd/Manager/core/app/marketdata/RssHeadlines.h"
#include "FrontEnd/Manager/market/rss/RssViews.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace {

CRssFeedItem Published(const CString& date)
{
    __time64_t time = 0;
    CString zone;
    ParseRssDate(date, time, zone);
    return CRssFeedItem(_T("t"), CString(), _T("l"), CString(), date, time, zone, 0, false, false);
}

TEST(RssDateText, TodayShowsTheClockAndZoneAnotherDayTheDate)
{
    setenv("TZ", "UTC", 1);
    tzset();
    const CRssFeedItem today = Published(_T("Thu, 31 Dec 2026 14:05:00 GMT"));
    const std::int64_t now = today.pubTime + 3600;
    const CRssFeedItem earlier = Published(_T("Mon, 30 Nov 2026 14:05:00 GMT"));
    const CRssFeedItem none = Published(_T("not a date"));
    struct Case {
        const CRssFeedItem& item;
        bool twelveHour;
        std::time_base::dateorder order;
        const wchar_t* text;
    } cases[] = {
        {today, false, std::time_base::mdy, L"14:05 GMT"},
        {today, true, std::time_base::mdy, L"02:05 PM GMT"},
        {earlier, false, std::time_base::dmy, L"30/11/2026"},
        {earlier, false, std::time_base::mdy, L"11/30/2026"},
        {earlier, false, std::time_base::ymd, L"2026/11/30"},
        {earlier, false, std::time_base::ydm, L"2026/30/11"},
        {earlier, false, std::time_base::no_order, L"11/30/2026"},
        {none, false, std::time_base::mdy, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(RssDateText(c.item, now, c.twelveHour, c.order).GetString()), c.text)
            << CStringA(c.item.pubDate).GetString() << " " << c.twelveHour << " " << c.order;
    unsetenv("TZ");
    tzset();
}

// A downloaded feed whose one item's date does not read arrives today: the
// item is dated with its arrival, and the clock shown is that arrival's in
// local time, not a clock found in the channel's date or in the item's own
// text. An item with a feed date still shows its own clock and zone.
TEST(RssDateText, AnUndatedItemShowsTheLocalClockOfItsArrival)
{
    const CLocalZone zone("Asia/Kolkata"); // UTC+05:30, no summer time
    std::tm utc{};
    utc.tm_year = 2026 - 1900;
    utc.tm_mon = 11;
    utc.tm_mday = 31;
    utc.tm_hour = 12; // 17:30 in the zone
    const __time64_t arrived = static_cast<__time64_t>(timegm(&utc));
    const auto feed = [](const char* channelDates, const char* itemDate) {
        CStringA text = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Desk</title>";
        text += channelDates;
        text += "<item><title>One</title><link>https://feeds.example/1</link>";
        text += itemDate;
        text += "</item></channel></rss>";
        return text;
    };
    struct Case {
        const char* what;
        CStringA text;
        bool twelveHour;
        const wchar_t* shown;
    } cases[] = {
        {"the channel's date in its place", feed("<pubDate>Thu, 31 Dec 2026 09:10:00 GMT</pubDate>", "<pubDate>soon</pubDate>"),
         false, L"17:30"},
        {"an ISO date", feed("", "<pubDate>2026-12-31T14:05:00Z</pubDate>"), false, L"17:30"},
        {"no date, the channel's build date in its place",
         feed("<lastBuildDate>Thu, 31 Dec 2026 08:20:00 GMT</lastBuildDate>", ""), true, L"05:30 PM"},
        {"a dated item", feed("", "<pubDate>Thu, 31 Dec 2026 14:05:00 GMT</pubDate>"), false, L"14:05 GMT"},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<CRssChannel> channel(ParseRssDocument(c.text, arrived, nullptr));
        ASSERT_NE(channel, nullptr) << c.what;
        ASSERT_EQ(channel->itemList.GetCount(), 1) << c.what;
        const CRssFeedItem& item = *channel->itemList.GetHead();
        EXPECT_EQ(std::wstring(RssDateText(item, arrived + 60, c.twelveHour, std::time_base::dmy).GetString()),
                  c.shown)
            << c.what;
    }
}

// The clock of today's items follows the hour of the user's time format,
// not a letter h in its literal text.
TEST(RssDateText, TheLocalesHourDecidesTheClock)
{
    const struct {
        const char* format;
        const wchar_t* shown;
    } cases[] = {
        {"%H h %M", L"14:05 GMT"},
        {"%H:%M:%S", L"14:05 GMT"},
        {"%I:%M:%S %p", L"02:05 PM GMT"},
        {"%r", L"02:05 PM GMT"},
    };
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    const CRssFeedItem item(_T("t"), CString(), _T("l"), CString(), _T("Thu, 31 Dec 2026 14:05:00 GMT"), now,
                            _T("GMT"), now, false, false);
    for (const auto& c : cases) {
        const CTimeLocale locale(c.format);
        if (!locale.Ready())
            GTEST_SKIP() << "localedef cannot build a time locale here";
        EXPECT_EQ(std::wstring(RssDateText(item).GetString()), c.shown) << c.format;
    }
}

} // namespace
