// Monitors: the screen a point lies on and its rectangles, as Windows'
// MonitorFromPoint and GetMonitorInfo give them. A monitor handle stands for
// one of the toolkit's screens while that screen exists.
#pragma once

#include "Platform/Core/WinTypes.h"
#include "Platform/Gui/Geometry.h"

QEL_DECLARE_HANDLE(HMONITOR);

#define MONITOR_DEFAULTTONULL 0x00000000
#define MONITOR_DEFAULTTOPRIMARY 0x00000001
#define MONITOR_DEFAULTTONEAREST 0x00000002

#define MONITORINFOF_PRIMARY 0x00000001

struct tagMONITORINFO {
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
};
using MONITORINFO = tagMONITORINFO;
using LPMONITORINFO = MONITORINFO*;

// The monitor holding the point; outside every monitor, by dwFlags: none,
// the primary one or the nearest one.
HMONITOR MonitorFromPoint(POINT pt, DWORD dwFlags);
// FALSE for a handle of no current monitor or a cbSize too small.
BOOL GetMonitorInfo(HMONITOR hMonitor, LPMONITORINFO lpmi);
inline BOOL GetMonitorInfoW(HMONITOR hMonitor, LPMONITORINFO lpmi) { return GetMonitorInfo(hMonitor, lpmi); }
