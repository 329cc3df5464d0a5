// The item list's date texts: the time of day and zone on the current day
// (24-hour and 12-hour clocks), the date in the locale's order otherwise,
// nothing without a date.
#include "FrontEnd/Manager/core/app/marketdata/RssHeadlines.h"
#include "FrontEnd/Manager/market/rss/RssViews.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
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

} // namespace
