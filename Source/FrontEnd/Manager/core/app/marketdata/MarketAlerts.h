// The daily market-open (09:30) and market-close (16:00) alerts at the
// exchange's time (local time plus the server time delta and the time-zone
// offset). A thread of its own waits for the next of the two, hands it to
// the sound callback and waits for the next day's; the callback runs on that
// thread, so the program's callback only posts WM_MARKET_ALERT to the main
// window, which plays the sound the settings choose.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

constexpr UINT WM_MARKET_ALERT = 0x8000 + 528; // wParam: 0 open, 1 close

// Seconds from `exchangeTime` to the next 09:30:00 and the next 16:00:00 of
// the local calendar; a time that has come (or is now) counts for tomorrow.
struct MarketAlertDelays {
    __int64 open = 0;
    __int64 close = 0;
};
MarketAlertDelays MarketAlertDelaysAt(__time64_t exchangeTime);

// Plays a market alert as its setting chooses: 2 a warning beep, 4 the bells,
// 8 the wave file (nothing without one); any other value nothing.
void PlayMarketAlert(int choice, const CString& file);

class CMarketAlerts {
public:
    using Clock = std::function<__time64_t()>;   // the exchange's time now
    using Alert = std::function<void(int which)>; // 0 open, 1 close

    CMarketAlerts() = default;
    CMarketAlerts(const CMarketAlerts&) = delete;
    CMarketAlerts& operator=(const CMarketAlerts&) = delete;
    ~CMarketAlerts() { Stop(); }

    // Starts the schedule from the clock's time, replacing one under way.
    void Start(Clock exchangeNow, Alert alert);
    void Stop();
    bool Running() const { return m_thread.joinable(); }

private:
    void Run(Clock exchangeNow, Alert alert);

    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};
