/*
 * Stateless table lookups that turn the message rate into a timer period, the period into a post
 * limit and a tick number into mask bits.
 */
#include "FrontEnd/Manager/core/app/mainframe/RefreshPeriod.h"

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

// The bounds are exclusive: 2500 still gives 250 ms, 2501 gives 310.
int RefreshPeriodForRate(int messagesPerSecond)
{
    for (const Step& step : kSteps)
        if (messagesPerSecond > step.aboveRate)
            return step.periodMs;
    return kFastestPeriod;
}

// Matches the period exactly; any value outside the table gets 1000.
int PostLimitForPeriod(int periodMs)
{
    for (const Step& step : kSteps)
        if (periodMs == step.periodMs)
            return step.postLimit;
    return kFastestLimit;
}

// Tick 30 gives 0x0BE, the bits for 1, 2, 5, 10, 15 and 30; zero or less gives 0.
int TickClassesDue(int tick)
{
    struct Class {
        int divisor;
        int bit;
    };
    static constexpr Class classes[] = {{1, 0x002},  {2, 0x004},  {5, 0x008},  {10, 0x010}, {15, 0x020},
                                        {20, 0x040}, {30, 0x080}, {60, 0x100}, {300, 0x200}};
    int due = 0;
    for (const Class& c : classes)
        if (tick > 0 && tick % c.divisor == 0)
            due |= c.bit;
    return due;
}
