// The wall clock's whole second, for a hot path that asks it of each of
// many items: one load, no call. A thread of its own, started at the first
// read, takes the system clock at each second's turn, so the second read
// trails the clock by that thread's wake-up (a millisecond or so), as the
// kernel's coarse clock behind std::time trails its tick. Once the keeper
// is joined at exit, the second read stays at its last.
#pragma once

#include <atomic>
#include <ctime>

namespace qel {

namespace wallsecond {
inline std::atomic<std::time_t> kept{0};
// Starts the keeping thread once; the second as it is now.
std::time_t Start() noexcept;
} // namespace wallsecond

// The second as kept, 0 before the first WallSecond: for a path that
// goes the long way (and so reads WallSecond) whenever this differs from
// the second it last took.
inline std::time_t KeptWallSecond() noexcept { return wallsecond::kept.load(std::memory_order_relaxed); }

inline std::time_t WallSecond() noexcept
{
    const std::time_t second = wallsecond::kept.load(std::memory_order_relaxed);
    return second != 0 ? second : wallsecond::Start();
}

} // namespace qel
