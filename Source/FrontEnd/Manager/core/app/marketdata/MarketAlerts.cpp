/*
 * Works out the seconds to the next open and close, sleeps on a thread until the nearer one,
 * reports it through a callback and starts over. Start ends an earlier thread before it launches
 * the next, and Stop sets a flag under the lock, wakes the sleeper and joins it. The settings are
 * read only when the main object plays the sound, so a changed choice needs no restart of the
 * thread.
 */
#include "FrontEnd/Manager/core/app/marketdata/MarketAlerts.h"

#include "FrontEnd/Manager/core/app/Global.h"

#include "Platform/Gui/Sound.h"
#include "Platform/Gui/WinUser.h"

#include <chrono>
#include <ctime>

namespace {
constexpr int OpenHour = 9, OpenMinute = 30;
constexpr int CloseHour = 16, CloseMinute = 0;
constexpr int BeepChoice = 2, BellsChoice = 4, FileChoice = 8;

__int64 SecondsUntil(__time64_t now, int hour, int minute)
{
    const time_t t = static_cast<time_t>(now);
    struct tm day = {};
    localtime_r(&t, &day);
    // Tries today first, then the following days. At 10:00 today's 09:30 is past, so tomorrow's is
    // taken, normally 84600 seconds ahead. mktime carries a day past the month's end into the next
    // month.
    for (int ahead = 0; ahead < 3; ++ahead) {
        struct tm target = day;
        target.tm_mday += ahead;
        target.tm_hour = hour;
        target.tm_min = minute;
        target.tm_sec = 0;
        // Lets mktime find out whether daylight saving holds on the target day, which may differ
        // from today.
        target.tm_isdst = -1;
        const time_t at = mktime(&target);
        if (at != static_cast<time_t>(-1) && at > t)
            return static_cast<__int64>(at - t);
    }
    return 24 * 3600;
}
} // namespace

MarketAlertDelays MarketAlertDelaysAt(__time64_t exchangeTime)
{
    return {SecondsUntil(exchangeTime, OpenHour, OpenMinute), SecondsUntil(exchangeTime, CloseHour, CloseMinute)};
}

void PlayMarketAlert(int choice, const CString& file)
{
    switch (choice) {
    case BeepChoice:
        MessageBeep(MB_ICONWARNING);
        break;
    case BellsChoice:
        // The bells are the program's own sound; the platform plays its
        // default one for a built-in sound.
        PlaySound(MAKEINTRESOURCE(2400), nullptr, SND_RESOURCE | SND_SYNC);
        break;
    case FileChoice:
        if (!file.IsEmpty())
            PlaySound(file, nullptr, SND_ASYNC | SND_FILENAME | SND_NODEFAULT);
        break;
    default:
        break;
    }
}

void CMarketAlerts::Start(Clock exchangeNow, Alert alert)
{
    // The old thread must be joined before m_stop is cleared, or it could miss its stop. Assigning
    // to a std::thread that is still joinable would also end the program.
    Stop();
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stop = false;
    }
    m_thread = std::thread([this, exchangeNow = std::move(exchangeNow), alert = std::move(alert)] {
        Run(exchangeNow, alert);
    });
}

// May be called again or without a Start. It must not be called from the alert callback, because
// the thread would then join itself.
void CMarketAlerts::Stop()
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CMarketAlerts::Run(Clock exchangeNow, Alert alert)
{
    std::unique_lock<std::mutex> hold(m_lock);
    // The wall clock may lag the wait a little: an alert that has sounded
    // counts as past even when the clock has not quite reached it.
    __time64_t floor = 0;
    while (!m_stop) {
        __time64_t now = exchangeNow();
        if (now < floor)
            now = floor;
        const MarketAlertDelays delays = MarketAlertDelaysAt(now);
        // At 12:00 the open is 77400 seconds away and the close 14400, so the close comes first
        // and the callback gets 1.
        const bool openFirst = delays.open <= delays.close;
        const __int64 delay = openFirst ? delays.open : delays.close;
        // The steady clock keeps the length of the wait when the wall clock is set.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(delay);
        if (m_wake.wait_until(hold, deadline, [this] { return m_stop; }))
            return;
        floor = now + delay;
        // The callback runs without the lock, so Stop can set its flag meanwhile; its join then
        // waits until the callback returns.
        hold.unlock();
        alert(openFirst ? 0 : 1);
        hold.lock();
    }
}

void CGlobal::SetupDailyTimers()
{
    // The thread reads its own copies: the members change on this thread.
    const __int64 shift = ServerTimeDelta + TimeZoneOffset;
    const HWND window = MainWnd;
    MarketAlerts.Start([shift] { return _time64(nullptr) + shift; },
                       [window](int which) { PostMessage(window, WM_MARKET_ALERT, static_cast<WPARAM>(which), 0); });
}

void CGlobal::PlayMarketAlert(int which) const
{
    if (which == 0)
        ::PlayMarketAlert(Settings.MarketOpenSounds, Settings.MarketOpenWavFile);
    else
        ::PlayMarketAlert(Settings.MarketCloseSounds, Settings.MarketCloseWavFile);
}
