/*
 * Maps points to screens, and screens to their rectangles, by way of a numeric handle.
 * MonitorFromPoint turns a position in the toolkit's screen list into a handle, and GetMonitorInfo
 * turns the handle back into a screen and fills in its geometry. Both read the list afresh, so
 * nothing is kept between calls.
 */
#include <QGuiApplication>
#include <QScreen>

#include "Platform/Gui/Monitor.h"

#include "Platform/Gui/WinApp.h"

#include <climits>
#include <cstdint>

namespace {

// Handles are the screen's position in the toolkit's list, plus one.
HMONITOR HandleOf(qsizetype index) { return reinterpret_cast<HMONITOR>(static_cast<std::uintptr_t>(index + 1)); }

QScreen* ScreenOf(HMONITOR monitor)
{
    // A null handle becomes index -1 here and fails the bounds check below, so it yields no
    // screen.
    const auto index = static_cast<qsizetype>(reinterpret_cast<std::uintptr_t>(monitor)) - 1;
    const QList<QScreen*> screens = QGuiApplication::screens();
    return index >= 0 && index < screens.size() ? screens[index] : nullptr;
}

// Right and bottom are exclusive in a RECT, while QRect::right() is the last column inside; left 0
// and width 1920 must give 1920, not 1919.
RECT ToRect(const QRect& r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// How far the point lies outside the rectangle (0 inside), squared.
long long DistanceSquared(const QRect& r, POINT pt)
{
    // The distance is measured to the last pixel inside: with left 0 and width 1920, x = 1925
    // gives 1925 - 1919 = 6.
    const long long dx = pt.x < r.left() ? r.left() - pt.x : (pt.x >= r.left() + r.width() ? pt.x - (r.left() + r.width() - 1) : 0);
    const long long dy = pt.y < r.top() ? r.top() - pt.y : (pt.y >= r.top() + r.height() ? pt.y - (r.top() + r.height() - 1) : 0);
    return dx * dx + dy * dy;
}

} // namespace

HMONITOR MonitorFromPoint(POINT pt, DWORD dwFlags)
{
    qel::gui::EnsureToolkit();
    const QList<QScreen*> screens = QGuiApplication::screens();
    qsizetype nearest = -1;
    long long best = LLONG_MAX;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const long long distance = DistanceSquared(screens[i]->geometry(), pt);
        if (distance == 0)
            return HandleOf(i);
        // The strict comparison keeps the earlier screen in the list when two are equally far.
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    if (dwFlags == MONITOR_DEFAULTTONEAREST && nearest >= 0)
        return HandleOf(nearest);
    if (dwFlags == MONITOR_DEFAULTTOPRIMARY) {
        const qsizetype primary = screens.indexOf(QGuiApplication::primaryScreen());
        if (primary >= 0)
            return HandleOf(primary);
    }
    return nullptr;
}

BOOL GetMonitorInfo(HMONITOR hMonitor, LPMONITORINFO lpmi)
{
    if (lpmi == nullptr || lpmi->cbSize < sizeof(MONITORINFO))
        return FALSE;
    QScreen* screen = ScreenOf(hMonitor);
    if (screen == nullptr)
        return FALSE;
    lpmi->rcMonitor = ToRect(screen->geometry());
    lpmi->rcWork = ToRect(screen->availableGeometry());
    lpmi->dwFlags = screen == QGuiApplication::primaryScreen() ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}
