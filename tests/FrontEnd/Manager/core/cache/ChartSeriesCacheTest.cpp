/*
 * Checks the chart cache's two stores, the lists of waiting windows and the stored replies, which
 * are both looked up by kind and key, and what a closing window and a full clear leave in them.
 */
#include "FrontEnd/Manager/core/cache/ChartSeriesCache.h"

#include <gtest/gtest.h>

using Kind = CChartSeriesCache::Kind;

TEST(ChartSeriesCache, AClosingWindowLeavesEveryWaitingListAndKeysStopAtTheFirstAt)
{
    EXPECT_EQ(CChartSeriesCache::KeyOf("IBM@*"), "IBM");
    EXPECT_EQ(CChartSeriesCache::KeyOf("IBM"), "IBM");
    EXPECT_EQ(CChartSeriesCache::KeyOf("@N"), "");

    CChartSeriesCache cache;
    EXPECT_EQ(cache.Waiters(Kind::Minute, "IBM"), nullptr);
    // Window 7 is listed twice, so its removal has to take out both entries and leave only 8.
    cache.AddWaiters(Kind::Minute, "IBM").Windows = {7, 8, 7};
    cache.AddWaiters(Kind::Daily, "IBM").Windows = {7};
    cache.RemoveWindow(7);
    ASSERT_NE(cache.Waiters(Kind::Minute, "IBM"), nullptr);
    EXPECT_EQ(cache.Waiters(Kind::Minute, "IBM")->Windows, std::vector<int>{8});
    // The list stays (its request is still on its way), empty.
    ASSERT_NE(cache.Waiters(Kind::Daily, "IBM"), nullptr);
    EXPECT_TRUE(cache.Waiters(Kind::Daily, "IBM")->Windows.empty());

    // A reply belongs to its kind as well as its key: the same key under Minute finds nothing.
    cache.Store(Kind::QuarterHour, "IBM", std::make_unique<CChartRplyMsg>(), 100);
    EXPECT_NE(cache.FindReply(Kind::QuarterHour, "IBM"), nullptr);
    EXPECT_EQ(cache.FindReply(Kind::Minute, "IBM"), nullptr);
    EXPECT_EQ(cache.Keys(Kind::QuarterHour), std::vector<std::string>{"IBM"});
    cache.Clear();
    EXPECT_EQ(cache.FindReply(Kind::QuarterHour, "IBM"), nullptr);
    EXPECT_EQ(cache.Waiters(Kind::Minute, "IBM"), nullptr);
}
