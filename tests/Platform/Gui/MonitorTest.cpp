/*
 * Looks up monitors by point and reads their data back. A point on the virtual screen must yield a
 * monitor whose rectangle holds it, while a point far off the screens yields null, the nearest
 * monitor or the primary one, as the flag asks.
 */
#include "Platform/Gui/Monitor.h"

#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <gtest/gtest.h>

namespace {

TEST(Monitor, PointsOnAndOffTheScreens)
{
    qel::gui::EnsureToolkit();
    const POINT inside{GetSystemMetrics(SM_XVIRTUALSCREEN) + 5, GetSystemMetrics(SM_YVIRTUALSCREEN) + 5};
    HMONITOR monitor = MonitorFromPoint(inside, MONITOR_DEFAULTTONULL);
    ASSERT_NE(monitor, nullptr);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetMonitorInfo(monitor, &info));
    EXPECT_LE(info.rcMonitor.left, inside.x);
    EXPECT_GT(info.rcMonitor.right, inside.x);
    EXPECT_GT(info.rcMonitor.bottom, info.rcMonitor.top);
    EXPECT_GE(info.rcWork.left, info.rcMonitor.left);

    const POINT far{-100000, -100000};
    EXPECT_EQ(MonitorFromPoint(far, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_NE(MonitorFromPoint(far, MONITOR_DEFAULTTONEAREST), nullptr);
    HMONITOR primary = MonitorFromPoint(far, MONITOR_DEFAULTTOPRIMARY);
    ASSERT_NE(primary, nullptr);
    ASSERT_TRUE(GetMonitorInfo(primary, &info));
    EXPECT_EQ(info.dwFlags & MONITORINFOF_PRIMARY, static_cast<DWORD>(MONITORINFOF_PRIMARY));

    // GetMonitorInfo goes by cbSize to tell which structure it was given, so 4 must fail. The
    // right size is put back so that the next failure can come only from the bad handle.
    info.cbSize = 4;
    EXPECT_FALSE(GetMonitorInfo(primary, &info));
    info.cbSize = sizeof(info);
    EXPECT_FALSE(GetMonitorInfo(reinterpret_cast<HMONITOR>(std::uintptr_t{999}), &info));
}

} // namespace
