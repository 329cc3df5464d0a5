#include "Platform/Core/WallSecond.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

namespace qel::wallsecond {

namespace {

using std::chrono::system_clock;

// Keeps `kept` at the system clock's second; stopped and joined at exit.
class Keeper {
public:
    Keeper()
    {
        kept.store(system_clock::to_time_t(system_clock::now()), std::memory_order_relaxed);
        m_thread = std::jthread([this](std::stop_token stop) { Run(stop); });
    }

private:
    void Run(const std::stop_token& stop)
    {
        std::unique_lock lock(m_mutex);
        while (!stop.stop_requested()) {
            const system_clock::time_point now = system_clock::now();
            kept.store(system_clock::to_time_t(now), std::memory_order_relaxed);
            const auto turn = std::chrono::floor<std::chrono::seconds>(now) + std::chrono::seconds(1);
            m_turn.wait_until(lock, stop, turn, [] { return false; });
        }
    }

    std::mutex m_mutex;
    std::condition_variable_any m_turn;
    std::jthread m_thread;
};

} // namespace

std::time_t Start() noexcept
{
    try {
        static Keeper keeper;
    } catch (...) {
        // No thread to be had: nothing is kept, so the clock is asked each
        // time (the keeper may have stored a second before its thread failed).
        kept.store(0, std::memory_order_relaxed);
        return system_clock::to_time_t(system_clock::now());
    }
    return kept.load(std::memory_order_relaxed);
}

} // namespace qel::wallsecond
