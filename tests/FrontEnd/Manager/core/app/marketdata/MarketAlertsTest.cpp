#include "FrontEnd/Manager/core/app/marketdata/MarketAlerts.h"

#include "../LocalToday.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/Sound.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <unistd.h>

namespace {

TEST(MarketAlerts, TheNextOpenAndCloseCountFromTheExchangesTime)
{
    struct Case {
        int hour, minute, second;
        __int64 open, close;
    };
    // Days with a clock change move these by an hour; the test's day is
    // taken far from one in practice, so the plain arithmetic holds.
    const Case cases[] = {
        {17, 0, 0, 16 * 3600 + 1800, 23 * 3600}, // set at 17:00: both tomorrow
        {9, 29, 59, 1, 6 * 3600 + 1801},
        {9, 30, 0, 24 * 3600, 6 * 3600 + 1800}, // the open has come: tomorrow's
        {16, 0, 0, 17 * 3600 + 1800, 24 * 3600},
        {0, 0, 0, 9 * 3600 + 1800, 16 * 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour * 100 + c.minute);
        const MarketAlertDelays d = MarketAlertDelaysAt(LocalToday(c.hour, c.minute, c.second));
        EXPECT_EQ(d.open, c.open);
        EXPECT_EQ(d.close, c.close);
    }
}

TEST(MarketAlerts, TheThreadSoundsTheNextAlertAndStopsAtOnce)
{
    std::atomic<int> fired{-1};
    std::atomic<int> count{0};
    CMarketAlerts alerts;
    const __time64_t start = LocalToday(9, 29, 59);
    const auto begun = std::chrono::steady_clock::now();
    alerts.Start([&] { return start + std::chrono::duration_cast<std::chrono::seconds>(
                                          std::chrono::steady_clock::now() - begun).count(); },
                 [&](int which) {
                     fired = which;
                     ++count;
                 });
    for (int i = 0; i < 300 && count == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(fired, 0) << "the open at 09:30 comes first";
    // The close is hours away: stopping does not wait for it, and the open
    // does not sound twice.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    alerts.Stop();
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(alerts.Running());
}

TEST(MarketAlerts, EachChoicePlaysItsSound)
{
    qel::gui::EnsureToolkit();
    char path[] = "/tmp/qel-alert-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    const CString file = qel::FromNativePath(path);
    PlaySound(nullptr, nullptr, 0);
    PlayMarketAlert(8, file);
    EXPECT_EQ(qel::gui::LastSound().file, file);
    PlayMarketAlert(1, CString(L"/tmp/other.wav"));
    PlayMarketAlert(8, CString());
    EXPECT_EQ(qel::gui::LastSound().file, file) << "the default choice and an empty file play nothing";
    std::remove(path);
}

} // namespace
