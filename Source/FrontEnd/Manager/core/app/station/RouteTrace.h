// What the route-trace worker shares with the user-interface thread: the
// table of server addresses and their result texts under one lock, the
// targets the worker traces and its stop flag. The worker traces its own
// copy of the targets without the lock and stores each result under it.
#pragma once

#include "FrontEnd/Manager/net/RouteProbe.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

// The main window's message: the trace has finished.
constexpr UINT WM_ROUTE_TRACE_DONE = 0x8000 + 526;

struct CRouteTraceState {
    std::mutex Lock;
    std::map<CString, CString> Results; // address text -> result text
    std::vector<CString> Targets;       // the worker's own copy
    std::atomic<bool> Stop{false};
    std::atomic<bool> Running{false};
    std::shared_ptr<CRouteProbe> Probe;
    HWND NotifyWindow = nullptr;
};
