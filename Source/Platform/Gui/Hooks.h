// Message hooks of the UI thread's queue: WH_GETMESSAGE as the system has
// it. A hook sees each message GetMessage or PeekMessage takes (wParam
// PM_REMOVE, or PM_NOREMOVE for a look without removal; lParam the MSG,
// which it may change) before the caller does; the newest hook first, each
// passing on with CallNextHookEx. See Hooks.cpp.
#pragma once

#include "Platform/Core/Sync.h" // GetCurrentThreadId
#include "Platform/Gui/WinUser.h"

QEL_DECLARE_HANDLE(HHOOK);
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

#define WH_GETMESSAGE 3
#define HC_ACTION 0

// Only WH_GETMESSAGE, for the calling thread (dwThreadId 0 or its own id);
// null for anything else. hmod is not used.
HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId);
BOOL UnhookWindowsHookEx(HHOOK hhk);
// The next hook of the chain being run (hhk is not needed to find it); 0
// after the last one or outside a chain.
LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam);

namespace qel::gui::detail {
// Runs the calling thread's WH_GETMESSAGE chain over a message taken off
// the queue (removed) or looked at.
void RunGetMessageHooks(MSG& msg, bool removed);
} // namespace qel::gui::detail
