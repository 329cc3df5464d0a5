#include "Platform/Core/WallSecond.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

std::time_t ClockSecond()
{
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

// The kept second is the clock's, trailing it by at most the keeper's
// wake-up at a second's turn; and it moves on with the clock.
TEST(WallSecond, FollowsTheClocksSecond)
{
    const std::time_t before = ClockSecond();
    const std::time_t first = qel::WallSecond();
    const std::time_t after = ClockSecond();
    EXPECT_GE(first, before - 1);
    EXPECT_LE(first, after);

    std::time_t now = first;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (now == first && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        now = qel::WallSecond();
    }
    EXPECT_GT(now, first) << "the second moves on without being asked for";
    const std::time_t clock = ClockSecond();
    EXPECT_GE(now, clock - 1);
    EXPECT_LE(now, clock);
}

} // namespace
