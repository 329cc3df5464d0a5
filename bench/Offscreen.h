// What the window benchmarks that time two sides in turns share: Qt's
// offscreen platform, chosen before the toolkit starts (a platform given in
// the environment stays), and the clock of the turns.
#pragma once

#include <chrono>
#include <cstdlib>

namespace qel::bench {

inline const bool kOffscreen = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return true;
}();

using Clock = std::chrono::steady_clock;
inline double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

} // namespace qel::bench
