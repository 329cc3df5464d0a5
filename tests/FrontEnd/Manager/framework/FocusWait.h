// Gives a window the keyboard focus and waits until it has it with its
// top-level window active. On a real display the activation comes later
// through the X server and may move the focus to the window's first control,
// so a key sent at once could land elsewhere; the focus is set again until
// the activation has come. The bound only ends a hang.
#pragma once

#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

inline bool FocusAndWait(HWND window, DWORD timeoutMs = 30000)
{
    const HWND top = ::GetAncestor(window, GA_ROOT);
    ::SetFocus(window);
    return qel::gui::PumpUntil(
               [&] {
                   if (::GetFocus() != window)
                       ::SetFocus(window);
                   return ::GetFocus() == window && ::GetActiveWindow() == top;
               },
               timeoutMs)
           != FALSE;
}
