/*
 * Checks the bar-time functions of the charts against calendar dates in New York time, a zone with
 * daylight saving. The fixture sets TZ before a test and puts the old state back after it. A test
 * builds its moments with Local, passes one as `now`, and reads the returned times back through
 * localtime_r, so both directions use the same zone.
 */
#include "peers/PeerChartBars.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// The test's zone for the duration of one test.
class NewYorkTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* zone = std::getenv("TZ"))
            m_old = zone;
        // An unset TZ and an empty one both leave m_old empty; this flag tells them apart in
        // TearDown.
        m_had = std::getenv("TZ") != nullptr;
        ::setenv("TZ", "America/New_York", 1);
        ::tzset();
    }
    void TearDown() override
    {
        if (m_had)
            ::setenv("TZ", m_old.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    static std::time_t Local(int y, int mo, int d, int h)
    {
        std::tm t{};
        t.tm_year = y - 1900;
        t.tm_mon = mo - 1;
        t.tm_mday = d;
        t.tm_hour = h;
        // -1 lets mktime work out daylight saving; 0 would move a summer midnight by an hour.
        t.tm_isdst = -1;
        return std::mktime(&t);
    }

private:
    std::string m_old;
    bool m_had = false;
};

TEST_F(NewYorkTime, DailyBarsAreAYearOfWeekdaysAtLocalMidnightAcrossBothClockChanges)
{
    const std::time_t now = Local(2026, 6, 15, 12); // a Monday in summer time
    const std::vector<std::time_t> days = DailyBarTimes(now, 30);
    // 52 weeks of five weekdays, although only 30 bars were asked for.
    ASSERT_EQ(days.size(), 260u); // 2025-06-16 to 2026-06-12
    bool winter = false, summer = false;
    for (std::size_t i = 0; i < days.size(); ++i) {
        std::tm t{};
        localtime_r(&days[i], &t);
        SCOPED_TRACE(std::to_string(t.tm_year + 1900) + "-" + std::to_string(t.tm_mon + 1) + "-"
                     + std::to_string(t.tm_mday));
        EXPECT_EQ(t.tm_hour * 60 + t.tm_min, 0);
        EXPECT_NE(t.tm_wday, 0);
        EXPECT_NE(t.tm_wday, 6);
        (t.tm_isdst > 0 ? summer : winter) = true;
        if (i > 0) {
            EXPECT_GT(days[i], days[i - 1]);
        }
    }
    EXPECT_TRUE(winter && summer);
    EXPECT_EQ(days.front(), Local(2025, 6, 16, 0));
    EXPECT_EQ(days.back(), Local(2026, 6, 12, 0)) << "today's bar is still forming";
}

TEST_F(NewYorkTime, MoreDailyBarsThanAYearReachFurtherBack)
{
    const std::vector<std::time_t> days = DailyBarTimes(Local(2026, 6, 15, 12), 400);
    ASSERT_EQ(days.size(), 400u);
    EXPECT_EQ(days.back(), Local(2026, 6, 12, 0));
    // 400 weekdays are 80 weeks, so the first bar is Monday 2 December 2024.
    EXPECT_LT(days.front(), Local(2025, 1, 1, 0));
}

TEST_F(NewYorkTime, WeeklyAndMonthlyBarsFallOnThePeriodsFirstWeekday)
{
    const std::time_t now = Local(2025, 1, 10, 10); // a Friday
    const std::vector<std::time_t> months = MonthlyBarTimes(now, 14);
    ASSERT_EQ(months.size(), 14u);
    for (std::size_t i = 0; i < months.size(); ++i) {
        std::tm t{};
        localtime_r(&months[i], &t);
        EXPECT_EQ(t.tm_hour * 60 + t.tm_min, 0);
        EXPECT_NE(t.tm_wday, 0);
        EXPECT_NE(t.tm_wday, 6);
        EXPECT_LE(t.tm_mday, 3); // the month's first weekday
        // i = 0 gives 11 % 12 + 1 = 12, and i = 13 gives 24 % 12 + 1 = 1.
        EXPECT_EQ(t.tm_mon + 1, static_cast<int>((11 + i) % 12) + 1) << i; // December 2023 first
    }
    std::tm last{};
    localtime_r(&months.back(), &last);
    EXPECT_EQ(last.tm_mon, 0); // 1 January 2025, a Wednesday
    EXPECT_EQ(last.tm_mday, 1);
    std::tm june{};
    localtime_r(&months[6], &june); // 1 June 2024 is a Saturday
    EXPECT_EQ(june.tm_mday, 3);
    const std::vector<std::time_t> weeks = WeeklyBarTimes(now, 10);
    ASSERT_EQ(weeks.size(), 10u);
    for (std::size_t i = 0; i < weeks.size(); ++i) {
        std::tm t{};
        localtime_r(&weeks[i], &t);
        EXPECT_EQ(t.tm_wday, 1);
        EXPECT_EQ(t.tm_hour, 0);
    }
    // The running week is listed, unlike today's daily bar.
    EXPECT_EQ(weeks.back(), Local(2025, 1, 6, 0));
}

} // namespace
