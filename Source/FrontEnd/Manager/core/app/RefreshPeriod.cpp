/*
 * Maps a message rate to a refresh period, and that period to its post limit, through one table
 * that keeps the two matched.
 */
#include "FrontEnd/Manager/core/app/RefreshPeriod.h"

namespace {
struct Step {
    int aboveRate;
    int periodMs;
    int postLimit;
};
// Slowest first; 250 ms is the period below every step.
constexpr Step kSteps[] = {{10000, 500, 2000}, {7500, 430, 1750}, {5000, 370, 1500}, {2500, 310, 1250}};
constexpr int kFastestPeriod = 250;
constexpr int kFastestLimit = 1000;
} // namespace

int RefreshPeriodForRate(int messagesPerSecond)
{
    // The first hit wins, so the table must stay in descending order: 8000 gives 430 ms, while
    // exactly 7500 gives 370.
    for (const Step& step : kSteps)
        if (messagesPerSecond > step.aboveRate)
            return step.periodMs;
    return kFastestPeriod;
}

int PostLimitForPeriod(int periodMs)
{
    // Periods match exactly; 400 is in no step and gets 1000.
    for (const Step& step : kSteps)
        if (periodMs == step.periodMs)
            return step.postLimit;
    return kFastestLimit;
}
