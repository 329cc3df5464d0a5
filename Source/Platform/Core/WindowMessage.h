// Window messages for code below the window layer.
//
// The sockets and tables of the network code report to windows by posting
// (and, for a listener's accepts, sending) window messages, but link no
// toolkit. They go through these hooks: the window layer installs its
// PostMessage, SendMessage and main-window query at start-up; tests install
// recorders. Until a hook is installed, posting fails (FALSE), sending
// returns 0 and there is no main window.
//
// Posting may be called from any thread, so the installed poster must be
// thread-safe; sending and the main-window query are used from the
// user-interface thread only. The hooks themselves may be swapped at any
// time. The names live in namespace qel so that they never meet the window
// layer's own functions.
#pragma once

#include "Platform/Core/WinTypes.h"

#ifndef WM_APP
#define WM_APP 0x8000
#endif

namespace qel {

using WindowMessagePoster = BOOL (*)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
using WindowMessageSender = LRESULT (*)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
using MainWindowQuery = HWND (*)();

// Null puts the default back.
void SetWindowMessagePoster(WindowMessagePoster poster);
void SetWindowMessageSender(WindowMessageSender sender);
void SetMainWindowQuery(MainWindowQuery query);

// Queues the message for the window's thread. FALSE when it was not queued
// (no poster, no such window): a message that hands over ownership of an
// object in lParam must then be freed by the caller.
BOOL PostWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the window's handler before it returns.
LRESULT SendWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The application's main window, or null.
HWND MainWindow();

} // namespace qel
