/*
 * Checks the step table that turns a message rate into a refresh period, and the post limit that
 * belongs to each period.
 */
#include <gtest/gtest.h>

#include "FrontEnd/Manager/core/app/mainframe/RefreshPeriod.h"

namespace {

TEST(RefreshPeriod, FollowsTheRateStrictlyAboveEachStep)
{
    struct Case { int rate; int period; int limit; };
    // A rate of 2500 still gives 250 and 2501 gives 310; a negative rate falls to the fastest
    // period.
    const Case cases[] = {
        {0, 250, 1000},    {2500, 250, 1000},  {2501, 310, 1250}, {5000, 310, 1250}, {5001, 370, 1500},
        {7501, 430, 1750}, {10000, 430, 1750}, {10001, 500, 2000}, {-5, 250, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(RefreshPeriodForRate(c.rate), c.period);
        EXPECT_EQ(PostLimitForPeriod(c.period), c.limit);
    }
    EXPECT_EQ(PostLimitForPeriod(999), 1000) << "an unknown period gets the fastest period's limit";
}

} // namespace
